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

/// Whether the exception in flight comes from a well-formed document; only
/// Xerces' own parse errors (no std::exception, no result) say it is not.
tBool IsReadError()
{
    try
    {
        throw;
    }
    catch (const tResult&)
    {
        return false;
    }
    catch (const std::exception&)
    {
        return false;
    }
    catch (...)
    {
        return true;
    }
}

} // namespace

class cSystemModelRepository::cSystemModelRepositoryPrivate
    : public vexo_util::d_ptr_impl<cSystemModelRepository, cSystemModelRepositoryPrivate>
{
public:
    /// Unbinds the root made over the held document, then replaces it.
    tVoid Replace(std::unique_ptr<xsdsystem::System> pDocument)
    {
        const std::shared_ptr<IModel> pRoot = m_pRoot.lock();
        if (pRoot)
        {
            pRoot->SetData(nullptr);
        }
        m_pRoot.reset();
        m_pDocument = std::move(pDocument);
    }

    std::unique_ptr<xsdsystem::System> m_pDocument;
    std::weak_ptr<IModel> m_pRoot;
};

cSystemModelRepository::cSystemModelRepository()
{
    _d = new cSystemModelRepositoryPrivate();
    _d.Set_p(this);
}

cSystemModelRepository::~cSystemModelRepository()
{
    _d->Replace(nullptr);
    ClearModel();
}

tResult cSystemModelRepository::SaveModel(std::ofstream& oStream)
{
    const xsdsystem::System* pDocument = _d->m_pDocument.get();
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
    std::unique_ptr<xsdsystem::System> pDocument;
    const tResult oResult = ant::ReadBindingDocument(
        strUrl, __FILE__,
        [&]() { pDocument = xsdsystem::parseSystem(strUrl, ant::g_nBindingReadFlags); });
    if (oResult.IsFailed())
    {
        return oResult;
    }
    _d->Replace(std::move(pDocument));
    const std::shared_ptr<IModel> pRoot = std::make_shared<cSystemModel>(
        _d->m_pDocument.get(), nullptr,
        std::weak_ptr<IModelRepository>(
            std::static_pointer_cast<IModelRepository>(shared_from_this())));
    _d->m_pRoot = pRoot;
    pModel = pRoot;
    RegisterModel(pRoot);
    return ERR_NOERROR;
}

std::shared_ptr<IModel> cSystemModelRepository::CreateEmptyModel()
{
    _d->Replace(std::unique_ptr<xsdsystem::System>(
        new xsdsystem::System(cSystemModelHelper::CreateEmptyDataObject())));
    const std::shared_ptr<IModel> pRoot = std::make_shared<cSystemModel>(
        _d->m_pDocument.get(), nullptr,
        std::weak_ptr<IModelRepository>(
            std::static_pointer_cast<IModelRepository>(shared_from_this())));
    _d->m_pRoot = pRoot;
    RegisterModel(pRoot);
    return pRoot;
}

tResult cSystemModelRepository::ParseFileVersion(const std::string& strPath, tFileVersion& sVersion)
{
    try
    {
        return cBaseModelRepository::ParseFileVersion(strPath, sVersion);
    }
    catch (...)
    {
        if (!IsReadError())
        {
            throw;
        }
    }
    std::unique_ptr<xsdsystem::System> pDocument;
    const tResult oResult = ant::ReadBindingDocument(
        strPath, __FILE__,
        [&]() { pDocument = xsdsystem::parseSystem(strPath, ant::g_nBindingReadFlags); });
    if (oResult.IsFailed())
    {
        return oResult;
    }
    return tResult(ERR_OPEN_FAILED, ("Can not read " + strPath).c_str(), __LINE__, __FILE__,
                   __func__);
}

} // namespace model
} // namespace vexo
