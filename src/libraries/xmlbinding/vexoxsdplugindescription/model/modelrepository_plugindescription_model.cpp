#include <vexoxmlbinding/vexoxsdplugindescription/model/modelrepository_plugindescription_model.h>

#include <vexoxmlbinding/vexoxsdplugindescription/model/plugindescription_model.h>

#include <vexoxmlbinding/common/binding_document.h>
#include <vexoxmlbinding/common/bounded_file_input.h>
#include <vexoxmlbinding/common/document_repository.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/plugindescription_model_helper.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/filesystem.h>

#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <algorithm>
#include <exception>
#include <functional>
#include <istream>
#include <vector>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdpd = vexo::xsd::plugindescription;

const char* const s_strNamespace = "vexo/xsd/plugindescription";
const char* const s_strKind = "a plug-in description";

tResult RefuseFile(const std::string& strPath, const tChar* strFunction)
{
    return ant::RefuseIrregularOrLarge(strPath, s_strKind,
                                       cPlugindescriptionModelRepository::GetMaximumFileSize(),
                                       __FILE__, strFunction);
}

/// Whether a bounded read stopped at the cap, and the line it reached.
struct tCut
{
    tBool bCut = false;
    tUInt64 ui64Line = 0;
};

/**
 * Parses @p strUrl with the binding through an input bounded to the cap;
 * @p sCut tells, also when the parse throws, whether the file held more.
 */
std::unique_ptr<xsdpd::Plugindescription> ParseBounded(const std::string& strUrl, tCut& sCut)
{
    ant::cBoundedFileInput oInput(strUrl, cPlugindescriptionModelRepository::GetMaximumFileSize());
    if (!oInput.IsOpen())
    {
        // The binding names a file it cannot open.
        return xsdpd::parsePlugindescription(strUrl, ant::g_nBindingReadFlags);
    }
    struct tRecord
    {
        const ant::cBoundedFileInput& oInput;
        tCut& sCut;
        ~tRecord()
        {
            sCut.bCut = oInput.IsCut();
            sCut.ui64Line = oInput.GetLine();
        }
    } sRecord{oInput, sCut};
    std::istream oStream(&oInput);
    return xsdpd::parsePlugindescription(oStream, strUrl, ant::g_nBindingReadFlags);
}

/// "<file>: a plug-in description may have at most <cap> bytes (cut at line <n>)".
tResult CutFailure(const std::string& strUrl, const tCut& sCut, const tChar* strFunction)
{
    const std::string strText =
        ant::DescribeSizeCap(strUrl, s_strKind,
                             cPlugindescriptionModelRepository::GetMaximumFileSize()) +
        " (cut at line " + std::to_string(sCut.ui64Line) + ")";
    return tResult(ERR_OPEN_FAILED, strText.c_str(), __LINE__, __FILE__, strFunction);
}

/// The exception in flight as ERR_OPEN_FAILED with its text.
tResult OpenFailure()
{
    std::string strText = "unknown exception";
    try
    {
        throw;
    }
    catch (const tResult& oResult)
    {
        strText = oResult.GetDescription();
    }
    catch (const std::exception& oError)
    {
        strText = oError.what();
    }
    catch (...)
    {
    }
    return tResult(ERR_OPEN_FAILED, strText.c_str(), __LINE__, __FILE__, "LoadModel");
}

} // namespace

class cPlugindescriptionModelRepository::cPlugindescriptionModelRepositoryPrivate
    : public vexo_util::d_ptr_impl<cPlugindescriptionModelRepository,
                                   cPlugindescriptionModelRepositoryPrivate>
{
public:
    ant::cHeldDocument<xsdpd::Plugindescription> m_oDocument;
};

cPlugindescriptionModelRepository::cPlugindescriptionModelRepository()
{
    _d = new cPlugindescriptionModelRepositoryPrivate();
    _d.Set_p(this);
}

cPlugindescriptionModelRepository::~cPlugindescriptionModelRepository()
{
    _d->m_oDocument.Replace(nullptr);
    ClearModel();
}

tResult cPlugindescriptionModelRepository::SaveModel(std::ofstream& oStream)
{
    return ant::SaveDocument<xsdpd::Plugindescription>(
        _d->m_oDocument, "plug-in description", __FILE__,
        [&](const xsdpd::Plugindescription& oDocument)
        {
            xsdpd::serializePlugindescription(oStream, oDocument,
                                              ant::DefaultNamespaceMap(s_strNamespace), "UTF-8",
                                              ant::g_nBindingWriteFlags);
        });
}

tResult cPlugindescriptionModelRepository::LoadModel(const std::string& strUrl,
                                                     std::shared_ptr<IModel>& pModel)
{
    try
    {
        const tResult oRefused = RefuseFile(strUrl, "LoadModel");
        if (oRefused.IsFailed())
        {
            return oRefused;
        }
        std::unique_ptr<xsdpd::Plugindescription> pDocument;
        tCut sCut;
        const tResult oResult = ant::ReadBindingDocument(
            strUrl, __FILE__, [&]() { pDocument = ParseBounded(strUrl, sCut); });
        if (sCut.bCut)
        {
            return CutFailure(strUrl, sCut, "LoadModel");
        }
        if (oResult.IsFailed())
        {
            return oResult;
        }
        pModel = _d->m_oDocument.HoldWithRoot<cPlugindescriptionModel>(std::move(pDocument), *this);
    }
    catch (...)
    {
        return OpenFailure();
    }
    return ERR_NOERROR;
}

std::shared_ptr<IModel> cPlugindescriptionModelRepository::CreateEmptyModel()
{
    return _d->m_oDocument.HoldWithRoot<cPlugindescriptionModel>(
        std::unique_ptr<xsdpd::Plugindescription>(
            new xsdpd::Plugindescription(cPlugindescriptionModelHelper::CreateEmptyDataObject())),
        *this);
}

tResult cPlugindescriptionModelRepository::ParseFileVersion(const std::string& strPath,
                                                            tFileVersion& sVersion)
{
    const tResult oRefused = RefuseFile(strPath, "ParseFileVersion");
    if (oRefused.IsFailed())
    {
        return oRefused;
    }
    // The binding reads through the bounded input here too: a file that grew
    // since the check is cut at the cap.
    tCut sCut;
    auto fnParse = [&]() { ParseBounded(strPath, sCut); };
    const tResult oResult = ant::CheckFileVersion(
        [&]() { return cBaseModelRepository::ParseFileVersion(strPath, sVersion); }, strPath,
        __FILE__, fnParse);
    if (sCut.bCut)
    {
        return CutFailure(strPath, sCut, "ParseFileVersion");
    }
    if (oResult.IsFailed() && oResult != ERR_OPEN_FAILED)
    {
        // The binding's refusal names the file and line (a DOCTYPE, for one,
        // hides the version from the version read).
        const tResult oBinding = ant::ReadBindingDocument(strPath, __FILE__, fnParse);
        if (sCut.bCut)
        {
            return CutFailure(strPath, sCut, "ParseFileVersion");
        }
        if (oBinding.IsFailed())
        {
            return oBinding;
        }
    }
    return oResult;
}

vexo_util::cString get_url_of_plugindescription_modelrepo(IModelRepository& oRepository)
{
    const vexo_util::cFilename strFile(oRepository.GetUrl().c_str());
    const vexo_util::cString strDirectory = strFile.GetPath();
    vexo_util::cString strResult;
    if (!strDirectory.IsEmpty())
    {
        // A file at the root has the directory "/": no second separator.
        const tChar cLast = strDirectory.GetPtr()[strDirectory.GetLength() - 1];
        strResult = (cLast == '/' || cLast == '\\') ? strDirectory : strDirectory + "/";
    }
    return strResult + strFile.GetNameWithoutExtension() + ".vexoplugin";
}

namespace
{

typedef cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository tCollection;
typedef std::function<tVoid(const std::shared_ptr<IPlugindescriptionModel>&,
                            const std::shared_ptr<IModel>&)>
    tMatch;

/// The description x.plugindescription beside the plug-in file x.vexoplugin.
vexo_util::cFilename DescriptionBeside(const vexo_util::cFilename& strPlugin)
{
    vexo_util::cString strPrefix;
    const vexo_util::cFilename strDirectory = strPlugin.GetPath();
    if (!strDirectory.IsEmpty())
    {
        strPrefix = strDirectory.CreateAbsolutePath(".");
        const tChar cLast =
            strPrefix.IsEmpty() ? '\0' : strPrefix.GetPtr()[strPrefix.GetLength() - 1];
        if (cLast != '/' && cLast != '\\')
        {
            strPrefix = strPrefix + "/";
        }
    }
    return strPrefix + strPlugin.GetNameWithoutExtension() + ".plugindescription";
}

/// @p fnMatch on every item of @p pList named @p strCid, in list order.
template <typename I>
tVoid MatchIn(const std::shared_ptr<ant::IEventObjectList<I>>& pList, const std::string& strCid,
              const std::shared_ptr<IPlugindescriptionModel>& pDescription, const tMatch& fnMatch)
{
    if (!pList)
    {
        return;
    }
    pList->ForEach(
        [&](std::shared_ptr<I>& pItem) -> tResult
        {
            if (pItem && pItem->GetName() == strCid)
            {
                fnMatch(pDescription, pItem);
            }
            return ERR_NOERROR;
        });
}

/// @p fnMatch on every component named @p strCid: seven passes over the
/// listed descriptions, one per component kind.
tVoid ForEachDeclaration(const cPlugindescriptionlistModel& oList, const std::string& strCid,
                         const tMatch& fnMatch)
{
    const auto pDescriptions = oList.GetPlugindescriptions();
    for (int nPass = 0; nPass < 7; ++nPass)
    {
        pDescriptions->ForEach(
            [&](std::shared_ptr<IPlugindescriptionModel>& pDescription) -> tResult
            {
                if (!pDescription)
                {
                    return ERR_NOERROR;
                }
                switch (nPass)
                {
                case 0:
                    MatchIn(pDescription->GetActiverunnerDescriptions(), strCid, pDescription,
                            fnMatch);
                    break;
                case 1:
                    MatchIn(pDescription->GetBindingproxyDescriptions(), strCid, pDescription,
                            fnMatch);
                    break;
                case 2:
                    MatchIn(pDescription->GetSamplestreamDescriptions(), strCid, pDescription,
                            fnMatch);
                    break;
                case 3:
                    MatchIn(pDescription->GetFilterDescriptions(), strCid, pDescription, fnMatch);
                    break;
                case 4:
                    MatchIn(pDescription->GetServiceDescriptions(), strCid, pDescription, fnMatch);
                    break;
                case 5:
                    MatchIn(pDescription->GetStreamingSinkDescriptions(), strCid, pDescription,
                            fnMatch);
                    break;
                default:
                    MatchIn(pDescription->GetStreamingSourceDescriptions(), strCid, pDescription,
                            fnMatch);
                    break;
                }
                return ERR_NOERROR;
            });
    }
}

tResult NoPlugin(const std::string& strCid, const tChar* strFunction)
{
    const std::string strText = "Could not find plugin for classid " + strCid;
    return tResult(ERR_NOT_FOUND, strText.c_str(), __LINE__, __FILE__, strFunction);
}

/// The models whose dependency walk is in progress, by identity.
typedef std::vector<const IModel*> tInProgress;

tBool Holds(const tInProgress& vecModels, const IModel* pModel)
{
    return std::find(vecModels.begin(), vecModels.end(), pModel) != vecModels.end();
}

tBool Holds(const tCollection::tServiceList& lstServices,
            const std::shared_ptr<IServiceDescriptionModel>& pService)
{
    return std::find(lstServices.begin(), lstServices.end(), pService) != lstServices.end();
}

/// Appends the services @p pElement needs, depth first; @p vecInProgress
/// already holds @p pElement.
tVoid AppendDependencies(const tCollection& oCollection, const std::shared_ptr<IModel>& pElement,
                         tCollection::tServiceList& lstServices, tInProgress& vecInProgress)
{
    const auto pDependencies = std::dynamic_pointer_cast<IDependencies>(pElement);
    const auto pRequired = pDependencies ? pDependencies->GetRequiredInterfaces() : nullptr;
    if (!pRequired)
    {
        return;
    }
    pRequired->ForEach(
        [&](std::shared_ptr<IInterfaceDescriptionModel>& pInterface) -> tResult
        {
            if (!pInterface)
            {
                return ERR_NOERROR;
            }
            tCollection::tServiceList lstProviders;
            oCollection.FindServicesByProvidedIID(pInterface->GetIid(), lstProviders);
            if (lstProviders.empty())
            {
                return ERR_NOERROR;
            }
            const std::shared_ptr<IServiceDescriptionModel> pProvider = lstProviders.front();
            const IModel* pProviderModel = pProvider.get();
            // A provider whose walk is in progress is appended when it returns.
            if (Holds(lstServices, pProvider) || Holds(vecInProgress, pProviderModel))
            {
                return ERR_NOERROR;
            }
            vecInProgress.push_back(pProviderModel);
            std::shared_ptr<IModel> pDeclared;
            if (oCollection.FindElementDescriptionByCID(pProvider->GetName(), pDeclared).IsOk() &&
                pDeclared)
            {
                if (pDeclared.get() == pProviderModel)
                {
                    AppendDependencies(oCollection, pDeclared, lstServices, vecInProgress);
                }
                else if (!Holds(vecInProgress, pDeclared.get()))
                {
                    // The class identifier is declared again later: that
                    // declaration's needs count.
                    vecInProgress.push_back(pDeclared.get());
                    AppendDependencies(oCollection, pDeclared, lstServices, vecInProgress);
                    vecInProgress.pop_back();
                }
            }
            vecInProgress.pop_back();
            if (!Holds(lstServices, pProvider))
            {
                lstServices.push_back(pProvider);
            }
            return ERR_NOERROR;
        });
}

} // namespace

tCollection::cMultiPluginDescriptionModelRepository()
    : m_pList(std::make_shared<cPlugindescriptionlistModel>(std::string(), nullptr))
{
}

tCollection::~cMultiPluginDescriptionModelRepository() = default;

std::shared_ptr<IModelRepository> tCollection::CreateRepository()
{
    return std::make_shared<cPlugindescriptionModelRepository>();
}

tResult tCollection::InitModel(const std::shared_ptr<IModel>& pModel,
                               const std::shared_ptr<IModelRepository>& pRepository)
{
    const auto pDescription = std::dynamic_pointer_cast<IPlugindescriptionModel>(pModel);
    if (!pDescription)
    {
        return tResult(ERR_UNEXPECTED, "Model is not loaded", __LINE__, __FILE__, "InitModel");
    }
    if (!pRepository)
    {
        return tResult(ERR_POINTER, "No repository of the description", __LINE__, __FILE__,
                       "InitModel");
    }
    pDescription->SetUrl(get_url_of_plugindescription_modelrepo(*pRepository).GetPtr());
    const std::string strFileName =
        vexo_util::cFilename(pDescription->GetUrl().c_str()).GetName().GetPtr();

    std::shared_ptr<IPlugindescriptionModel> pOther;
    m_pList->GetPlugindescriptions()->ForEach(
        [&](std::shared_ptr<IPlugindescriptionModel>& pListed) -> tResult
        {
            if (pListed && pListed != pDescription &&
                strFileName == vexo_util::cFilename(pListed->GetUrl().c_str()).GetName().GetPtr())
            {
                pOther = pListed;
            }
            return ERR_NOERROR;
        });

    pDescription->SetName(pDescription->GetDebug() ? strFileName + " (Debug)" : strFileName);
    if (pOther)
    {
        pOther->SetOtherBuildType(pDescription);
        pOther->Dirty();
        pDescription->SetOtherBuildType(pOther);
        pDescription->Dirty();
    }
    else
    {
        m_pList->AddPluginDescription(pDescription);
    }

    init_description_list(pDescription->GetServiceDescriptions(), pDescription);
    init_description_list(pDescription->GetFilterDescriptions(), pDescription);
    init_description_list(pDescription->GetActiverunnerDescriptions(), pDescription);
    init_description_list(pDescription->GetSamplestreamDescriptions(), pDescription);
    init_description_list(pDescription->GetBindingproxyDescriptions(), pDescription);
    init_description_list(pDescription->GetStreamingSinkDescriptions(), pDescription);
    init_description_list(pDescription->GetStreamingSourceDescriptions(), pDescription);

    m_pList->EmitChanges();
    m_pList->GetPlugindescriptions()->Dirty();
    return ERR_NOERROR;
}

tBool tCollection::IsFileSupported(const vexo_util::cFilename& strFile)
{
    const vexo_util::cString strExtension = strFile.GetExtension();
    if (strExtension == "vexoplugindescription" || strExtension == "plugindescription")
    {
        return true;
    }
    if (strExtension == "vexoplugin")
    {
        return vexo_util::cFileSystem::Exists(DescriptionBeside(strFile));
    }
    return false;
}

std::string tCollection::GetFileExtension()
{
    return "plugindescription";
}

tResult tCollection::AddFile(const vexo_util::cFilename& strFile)
{
    // A plug-in file is no XML: its description beside it is read instead.
    if (strFile.GetExtension() == "vexoplugin" && vexo_util::cFileSystem::Exists(strFile))
    {
        const vexo_util::cFilename strDescription = DescriptionBeside(strFile);
        if (!vexo_util::cFileSystem::Exists(strDescription))
        {
            const vexo_util::cString strText = vexo_util::cString::Format(
                "No plug-in description '%s' beside the plug-in file '%s'", strDescription.GetPtr(),
                strFile.GetPtr());
            return tResult(ERR_NOT_SUPPORTED, strText.GetPtr(), __LINE__, __FILE__, "AddFile");
        }
        return cMultiFileRepositoryContainer::AddFile(strDescription);
    }
    return cMultiFileRepositoryContainer::AddFile(strFile);
}

tResult tCollection::Load(const std::string& strUrl, tBool /*bAcceptMismatch*/)
{
    return AddFile(vexo_util::cFilename(strUrl.c_str()));
}

tResult tCollection::Clear()
{
    m_pList->GetPlugindescriptions()->Clear();
    return cMultiFileRepositoryContainer::Clear();
}

tResult tCollection::Reload()
{
    std::vector<std::string> vecFiles;
    ForEachModel(
        [&](std::shared_ptr<IModel> pModel) -> tResult
        {
            const auto pRepository = pModel ? pModel->GetRepository().lock() : nullptr;
            if (pRepository)
            {
                vecFiles.push_back(pRepository->GetUrl());
            }
            return ERR_NOERROR;
        });
    Clear();
    tResult oFirstFailure = ERR_NOERROR;
    for (const std::string& strFile : vecFiles)
    {
        const tResult oAdded = AddFile(vexo_util::cFilename(strFile.c_str()));
        if (oAdded.IsFailed() && !oFirstFailure.IsFailed())
        {
            oFirstFailure = oAdded;
        }
    }
    EmitUpdate();
    return oFirstFailure;
}

std::string tCollection::GetUrl()
{
    return std::string();
}

std::shared_ptr<IModel> tCollection::GetModel()
{
    return m_pList;
}

std::shared_ptr<cPlugindescriptionlistModel> tCollection::GetEnvironmentfileList() const
{
    return m_pList;
}

tVoid tCollection::SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol)
{
    m_pValidationProtocol = pProtocol;
}

std::shared_ptr<IValidationProtocolModel> tCollection::GetValidationProtocol() const
{
    return m_pValidationProtocol;
}

tVoid tCollection::ClearValidationProtocol()
{
    if (m_pValidationProtocol)
    {
        m_pValidationProtocol->Clear();
    }
}

tResult tCollection::FindElementDescriptionByCID(const std::string& strCid,
                                                 std::shared_ptr<IModel>& pElement) const
{
    std::shared_ptr<IModel> pFound;
    ForEachDeclaration(*m_pList, strCid,
                       [&](const std::shared_ptr<IPlugindescriptionModel>&,
                           const std::shared_ptr<IModel>& pComponent) { pFound = pComponent; });
    if (!pFound)
    {
        return NoPlugin(strCid, "FindElementDescriptionByCID");
    }
    pElement = pFound;
    return ERR_NOERROR;
}

tResult tCollection::FindPluginByCID(const std::string& strCid,
                                     std::shared_ptr<IPlugindescriptionModel>& pPlugin) const
{
    std::shared_ptr<IPlugindescriptionModel> pFound;
    ForEachDeclaration(*m_pList, strCid,
                       [&](const std::shared_ptr<IPlugindescriptionModel>& pDescription,
                           const std::shared_ptr<IModel>&) { pFound = pDescription; });
    if (!pFound)
    {
        return NoPlugin(strCid, "FindPluginByCID");
    }
    pPlugin = pFound;
    return ERR_NOERROR;
}

tResult tCollection::FindServiceByCID(const std::string& strCid,
                                      std::shared_ptr<IServiceDescriptionModel>& pService) const
{
    std::shared_ptr<IModel> pElement;
    const tResult oFound = FindElementDescriptionByCID(strCid, pElement);
    if (oFound.IsFailed())
    {
        return oFound;
    }
    pService = std::dynamic_pointer_cast<IServiceDescriptionModel>(pElement);
    if (!pService)
    {
        const std::string strText = "Could not find service for CID: " + strCid;
        return tResult(ERR_NOT_FOUND, strText.c_str(), __LINE__, __FILE__, "FindServiceByCID");
    }
    return ERR_NOERROR;
}

tResult
tCollection::FindGraphObjectByCID(const std::string& strCid,
                                  std::shared_ptr<IGraphObjectDescriptionModel>& pGraphObject) const
{
    std::shared_ptr<IPlugindescriptionModel> pPlugin;
    const tResult oFound = FindPluginByCID(strCid, pPlugin);
    if (oFound.IsFailed())
    {
        return oFound;
    }
    pGraphObject.reset();
    MatchIn(
        pPlugin->GetFilterDescriptions(), strCid, pPlugin,
        [&](const std::shared_ptr<IPlugindescriptionModel>&, const std::shared_ptr<IModel>& pFilter)
        { pGraphObject = std::dynamic_pointer_cast<IGraphObjectDescriptionModel>(pFilter); });
    if (!pGraphObject)
    {
        const std::string strText = "Could not find filter for CID: " + strCid;
        return tResult(ERR_NOT_FOUND, strText.c_str(), __LINE__, __FILE__, "FindGraphObjectByCID");
    }
    return ERR_NOERROR;
}

tResult tCollection::FindServicesByProvidedIID(const std::string& strIid,
                                               tServiceList& lstServices) const
{
    m_pList->GetPlugindescriptions()->ForEach(
        [&](std::shared_ptr<IPlugindescriptionModel>& pDescription) -> tResult
        {
            const auto pServices = pDescription ? pDescription->GetServiceDescriptions() : nullptr;
            if (!pServices)
            {
                return ERR_NOERROR;
            }
            return pServices->ForEach(
                [&](std::shared_ptr<IServiceDescriptionModel>& pService) -> tResult
                {
                    const auto pProvided = pService ? pService->GetProvidedInterfaces() : nullptr;
                    if (!pProvided)
                    {
                        return ERR_NOERROR;
                    }
                    return pProvided->ForEach(
                        [&](std::shared_ptr<IInterfaceDescriptionModel>& pInterface) -> tResult
                        {
                            if (pInterface && pInterface->GetIid() == strIid)
                            {
                                lstServices.push_back(pService);
                            }
                            return ERR_NOERROR;
                        });
                });
        });
    return ERR_NOERROR;
}

tResult tCollection::FindAllDependenciesRecursive(const std::string& strCid,
                                                  tServiceList& lstServices) const
{
    std::shared_ptr<IModel> pElement;
    if (FindElementDescriptionByCID(strCid, pElement).IsFailed() || !pElement)
    {
        return ERR_NOERROR;
    }
    tInProgress vecInProgress{pElement.get()};
    AppendDependencies(*this, pElement, lstServices, vecInProgress);
    return ERR_NOERROR;
}

} // namespace model
} // namespace vexo
