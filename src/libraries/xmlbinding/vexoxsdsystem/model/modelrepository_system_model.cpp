/*
 * Loads, saves and creates system documents and hands out the cSystemModel that works on them.
 * Loading first parses into a local document and moves it into the holder in the private object
 * after the read has succeeded. Saving serializes whatever that holder has at the time, so a
 * document must have been loaded or created before.
 */
#include <vexoxmlbinding/vexoxsdsystem/model/modelrepository_system_model.h>

#include <vexoxmlbinding/common/binding_document.h>
#include <vexoxmlbinding/vexoxsdsystem/model/system_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/system_model_helper.h>

#include <vexoxsdsystem/system.hxx>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdsystem = vexo::xsd::system;

const char* const s_strSystemNamespace = "vexo/xsd/system";

} // namespace

class cSystemModelRepository::cSystemModelRepositoryPrivate
    : public vexo_util::d_ptr_impl<cSystemModelRepository, cSystemModelRepositoryPrivate>
{
public:
    ant::cHeldDocument<xsdsystem::System> m_oDocument;
};

cSystemModelRepository::cSystemModelRepository()
{
    _d = new cSystemModelRepositoryPrivate();
    _d.Set_p(this);
}

cSystemModelRepository::~cSystemModelRepository()
{
    // Done here because _d still exists in the destructor body; the document goes first, then
    // ClearModel() runs.
    _d->m_oDocument.Replace(nullptr);
    ClearModel();
}

tResult cSystemModelRepository::SaveModel(std::ofstream& oStream)
{
    const xsdsystem::System* pDocument = _d->m_oDocument.Get();
    // Without a held document the call ends with ERR_NOT_INITIALIZED before anything is written to
    // the stream.
    if (pDocument == nullptr)
    {
        return tResult(ERR_NOT_INITIALIZED, "No system document to save", __LINE__, __FILE__,
                       __func__);
    }
    return ant::WriteBindingDocument(
        [&]()
        {
            xsdsystem::serializeSystem(oStream, *pDocument,
                                       ant::DefaultNamespaceMap(s_strSystemNamespace), "UTF-8",
                                       ant::g_nBindingWriteFlags);
        });
}

tResult cSystemModelRepository::LoadModel(const std::string& strUrl,
                                          std::shared_ptr<IModel>& pModel)
{
    // Filled inside the lambda, which captures it by reference, because ReadBindingDocument()
    // returns the result code and not the document.
    std::unique_ptr<xsdsystem::System> pDocument;
    const tResult oResult = ant::ReadBindingDocument(
        strUrl, __FILE__,
        [&]()
        {
            pDocument = ant::ReadKeptOrFile(
                *this, strUrl,
                [](const xercesc::DOMDocument& oParsed)
                { return xsdsystem::parseSystem(oParsed, ant::g_nBindingReadFlags); },
                [&]() { return xsdsystem::parseSystem(strUrl, ant::g_nBindingReadFlags); });
        });
    // A failed read ends here: pModel keeps the value the caller passed in, and HoldWithRoot() is
    // not reached.
    if (oResult.IsFailed())
    {
        return oResult;
    }
    // Ownership of the parsed document moves to the holder; pDocument is empty afterwards.
    pModel = _d->m_oDocument.HoldWithRoot<cSystemModel>(std::move(pDocument), *this);
    return ERR_NOERROR;
}

std::shared_ptr<IModel> cSystemModelRepository::CreateEmptyModel()
{
    // The helper returns the system by value, while the holder takes a unique_ptr, so the object
    // is put on the heap first.
    return _d->m_oDocument.HoldWithRoot<cSystemModel>(
        std::unique_ptr<xsdsystem::System>(
            new xsdsystem::System(cSystemModelHelper::CreateEmptyDataObject())),
        *this);
}

tResult cSystemModelRepository::ParseFileVersion(const std::string& strPath, tFileVersion& sVersion)
{
    // sVersion is filled by the base class call. The parse result is dropped; parseSystem() is
    // there for the exception it throws when the document cannot be read.
    return ant::CheckFileVersion(
        *this, [&]() { return cBaseModelRepository::ParseFileVersion(strPath, sVersion); }, strPath,
        __FILE__, [&]() { xsdsystem::parseSystem(strPath, ant::g_nBindingReadFlags); });
}

} // namespace model
} // namespace vexo
