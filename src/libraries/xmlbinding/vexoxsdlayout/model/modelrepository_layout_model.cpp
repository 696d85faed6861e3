#include <vexoxmlbinding/vexoxsdlayout/model/modelrepository_layout_model.h>

#include <vexoxmlbinding/common/document_repository.h>
#include <vexoxmlbinding/vexoxsdlayout/model/layout_file_model.h>
#include <vexoxmlbinding/vexoxsdlayout/model/layout_file_model_helper.h>

#include <vexoxsdlayout/layout.hxx>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdlayout = vexo::xsd::layout;

} // namespace

class cLayoutModelRepository::cLayoutModelRepositoryPrivate
    : public vexo_util::d_ptr_impl<cLayoutModelRepository, cLayoutModelRepositoryPrivate>
{
public:
    ant::cHeldDocument<xsdlayout::Layout_file> m_oDocument;
};

cLayoutModelRepository::cLayoutModelRepository()
{
    _d = new cLayoutModelRepositoryPrivate();
    _d.Set_p(this);
}

cLayoutModelRepository::~cLayoutModelRepository()
{
    _d->m_oDocument.Replace(nullptr);
    ClearModel();
}

tResult cLayoutModelRepository::SaveModel(std::ofstream& oStream)
{
    return ant::SaveDocument<xsdlayout::Layout_file>(
        _d->m_oDocument, "layout", __FILE__,
        [&](const xsdlayout::Layout_file& oDocument)
        {
            xsdlayout::serializeLayout_file(oStream, oDocument, ant::DefaultNamespaceMap("vexo/xsd/layout"),
                                  "UTF-8", ant::g_nBindingWriteFlags);
        });
}

tResult cLayoutModelRepository::LoadModel(const std::string& strUrl,
                                         std::shared_ptr<IModel>& pModel)
{
    return ant::LoadDocument<cLayoutFileModel, xsdlayout::Layout_file>(
        *this, _d->m_oDocument, strUrl, __FILE__,
        [&]()
        {
            return ant::ReadKeptOrFile(
                *this, strUrl,
                [](const xercesc::DOMDocument& oParsed)
                { return xsdlayout::parseLayout_file(oParsed, ant::g_nBindingReadFlags); },
                [&]() { return xsdlayout::parseLayout_file(strUrl, ant::g_nBindingReadFlags); });
        },
        pModel);
}

std::shared_ptr<IModel> cLayoutModelRepository::CreateEmptyModel()
{
    return ant::CreateDocument<cLayoutFileModel>(*this, _d->m_oDocument,
                                             cLayoutFileModelHelper::CreateEmptyDataObject());
}

tResult cLayoutModelRepository::ParseFileVersion(const std::string& strPath,
                                                tFileVersion& sVersion)
{
    return ant::CheckFileVersion(
        *this, [&]() { return cBaseModelRepository::ParseFileVersion(strPath, sVersion); }, strPath,
        __FILE__, [&]() { xsdlayout::parseLayout_file(strPath, ant::g_nBindingReadFlags); });
}

} // namespace model
} // namespace vexo
