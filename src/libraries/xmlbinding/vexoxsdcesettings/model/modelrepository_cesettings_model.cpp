#include <vexoxmlbinding/vexoxsdcesettings/model/modelrepository_cesettings_model.h>

#include <vexoxmlbinding/common/binding_document.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/settings_model.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/settings_model_helper.h>

#include <vexoxsdcesettings/vexoxsdcesettings.hxx>

namespace vexo
{
namespace model
{
namespace cesettings
{

namespace
{

namespace xsdset = vexo::xsd::cesettings;

const char* const s_strSettingsNamespace = "vexo/xsd/cesettings";

} // namespace

class cCesettingsModelRepository::cCesettingsModelRepositoryPrivate
    : public vexo_util::d_ptr_impl<cCesettingsModelRepository, cCesettingsModelRepositoryPrivate>
{
public:
    ant::cHeldDocument<xsdset::Settings> m_oDocument;
};

cCesettingsModelRepository::cCesettingsModelRepository()
{
    _d = new cCesettingsModelRepositoryPrivate();
    _d.Set_p(this);
}

cCesettingsModelRepository::~cCesettingsModelRepository()
{
    _d->m_oDocument.Replace(nullptr);
    ClearModel();
}

tResult cCesettingsModelRepository::SaveModel(std::ofstream& oStream)
{
    const xsdset::Settings* pDocument = _d->m_oDocument.Get();
    if (pDocument == nullptr)
    {
        return tResult(ERR_NOT_INITIALIZED, "No settings document to save", __LINE__, __FILE__,
                       __func__);
    }
    return ant::WriteBindingDocument(
        [&]()
        {
            xsdset::serializeSettings(oStream, *pDocument,
                                      ant::DefaultNamespaceMap(s_strSettingsNamespace), "UTF-8",
                                      ant::g_nBindingWriteFlags);
        });
}

tResult cCesettingsModelRepository::LoadModel(const std::string& strUrl,
                                              std::shared_ptr<IModel>& pModel)
{
    std::unique_ptr<xsdset::Settings> pDocument;
    const tResult oResult = ant::ReadBindingDocument(
        strUrl, __FILE__,
        [&]()
        {
            pDocument = ant::ReadKeptOrFile(
                *this, strUrl,
                [](const xercesc::DOMDocument& oParsed)
                { return xsdset::parseSettings(oParsed, ant::g_nBindingReadFlags); },
                [&]() { return xsdset::parseSettings(strUrl, ant::g_nBindingReadFlags); });
        });
    if (oResult.IsFailed())
    {
        return oResult;
    }
    pModel = _d->m_oDocument.HoldWithRoot<cSettingsModel>(std::move(pDocument), *this);
    return ERR_NOERROR;
}

std::shared_ptr<IModel> cCesettingsModelRepository::CreateEmptyModel()
{
    return _d->m_oDocument.HoldWithRoot<cSettingsModel>(
        std::unique_ptr<xsdset::Settings>(
            new xsdset::Settings(cSettingsModelHelper::CreateEmptyDataObject())),
        *this);
}

tResult cCesettingsModelRepository::ParseFileVersion(const std::string& strPath,
                                                     tFileVersion& sVersion)
{
    return ant::CheckFileVersion(
        *this, [&]() { return cBaseModelRepository::ParseFileVersion(strPath, sVersion); }, strPath,
        __FILE__, [&]() { xsdset::parseSettings(strPath, ant::g_nBindingReadFlags); });
}

} // namespace cesettings
} // namespace model
} // namespace vexo
