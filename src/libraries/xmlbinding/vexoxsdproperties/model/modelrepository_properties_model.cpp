/*
 * Loads, saves and creates property file documents and keeps the current one in a single holder.
 * Loading and creating pass that holder to shared helpers together with the model type to build,
 * and saving serializes what the holder contains. The type-specific work, parsing and serializing,
 * is handed to those helpers as callbacks. The destructor empties the holder before it clears the
 * model.
 */
#include <vexoxmlbinding/vexoxsdproperties/model/modelrepository_properties_model.h>

#include <vexoxmlbinding/common/document_repository.h>
#include <vexoxmlbinding/vexoxsdproperties/model/property_file_model.h>
#include <vexoxmlbinding/vexoxsdproperties/model/property_file_model_helper.h>

#include <vexoxsdproperties/properties.hxx>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdproperties = vexo::xsd::properties;

} // namespace

class cPropertiesModelRepository::cPropertiesModelRepositoryPrivate
    : public vexo_util::d_ptr_impl<cPropertiesModelRepository, cPropertiesModelRepositoryPrivate>
{
public:
    // The one document this repository works on; LoadModel(), CreateEmptyModel() and SaveModel()
    // share it.
    ant::cHeldDocument<xsdproperties::Property_file> m_oDocument;
};

cPropertiesModelRepository::cPropertiesModelRepository()
{
    _d = new cPropertiesModelRepositoryPrivate();
    _d.Set_p(this);
}

// The holder is emptied explicitly while the private object still exists, and only then is the
// model cleared. Keep this order when adding cleanup.
cPropertiesModelRepository::~cPropertiesModelRepository()
{
    _d->m_oDocument.Replace(nullptr);
    ClearModel();
}

// The callback captures the stream by reference, so it may run only during this call. It writes
// the document as UTF-8.
tResult cPropertiesModelRepository::SaveModel(std::ofstream& oStream)
{
    return ant::SaveDocument<xsdproperties::Property_file>(
        _d->m_oDocument, "property", __FILE__,
        [&](const xsdproperties::Property_file& oDocument)
        {
            xsdproperties::serializeProperty_file(oStream, oDocument, ant::DefaultNamespaceMap("vexo/xsd/properties"),
                                  "UTF-8", ant::g_nBindingWriteFlags);
        });
}

tResult cPropertiesModelRepository::LoadModel(const std::string& strUrl,
                                         std::shared_ptr<IModel>& pModel)
{
    return ant::LoadDocument<cPropertyFileModel, xsdproperties::Property_file>(
        *this, _d->m_oDocument, strUrl, __FILE__,
        [&]()
        {
            // Two parsers are offered for the same content: one takes an already parsed DOM
            // document, the other reads the file at strUrl. Both use the same read flags, so the
            // source does not change how the content is parsed.
            return ant::ReadKeptOrFile(
                *this, strUrl,
                [](const xercesc::DOMDocument& oParsed)
                { return xsdproperties::parseProperty_file(oParsed, ant::g_nBindingReadFlags); },
                [&]()
                { return xsdproperties::parseProperty_file(strUrl, ant::g_nBindingReadFlags); });
        },
        pModel);
}

std::shared_ptr<IModel> cPropertiesModelRepository::CreateEmptyModel()
{
    return ant::CreateDocument<cPropertyFileModel>(*this, _d->m_oDocument,
                                             cPropertyFileModelHelper::CreateEmptyDataObject());
}

// Combines the base class's version parsing with a full parse of the same file. The second
// callback discards the parsed document, so it serves only to find out whether the file can be
// parsed.
tResult cPropertiesModelRepository::ParseFileVersion(const std::string& strPath,
                                                tFileVersion& sVersion)
{
    return ant::CheckFileVersion(
        *this, [&]() { return cBaseModelRepository::ParseFileVersion(strPath, sVersion); }, strPath,
        __FILE__, [&]() { xsdproperties::parseProperty_file(strPath, ant::g_nBindingReadFlags); });
}

} // namespace model
} // namespace vexo
