/*
 * Loads, saves and checks single environment files, and gathers several of them, with their
 * includes, into one list. For each file, InitModel stores its URL, adds it to the list, collects
 * its macros and then follows its includes through AddIncludes and AddIncluded to AddFile. A
 * registered callback offers the macros collected so far to the path utility, so the order of
 * these steps matters. A chain of canonical paths marks the files whose includes are being
 * followed and stops an environment from including itself.
 */
#include <vexoxmlbinding/vexoxsdenvironment/model/modelrepository_environment_model.h>

#include <vexoxmlbinding/common/binding_document.h>
#include <vexoxmlbinding/vexoxsdenvironment/model/environment_file_model.h>
#include <vexoxmlbinding/vexoxsdenvironment/model/environment_file_model_helper.h>

#include <vexoxsdenvironment/vexoxsdenvironment.hxx>

#include <vexo_util/core/filesystem.h>
#include <vexo_util/core/string_list.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

namespace vexo
{
namespace model
{
namespace environment
{

namespace
{

namespace xsdenv = vexo::xsd::environment;
typedef ant::cPathUtil tPathUtil;

const char* const s_strEnvironmentNamespace = "vexo/xsd/environment";

const std::set<tPathUtil::tDomain>& MacroDomains()
{
    static const std::set<tPathUtil::tDomain> s_setDomains{
        tPathUtil::DOMAIN_ENVIRONMENT, tPathUtil::DOMAIN_LAYOUT, tPathUtil::DOMAIN_SETTINGS,
        tPathUtil::DOMAIN_SESSION,     tPathUtil::DOMAIN_SYSTEM, tPathUtil::DOMAIN_GRAPH};
    return s_setDomains;
}

tPathUtil::cMacroDefinition Definition(const std::string& strName, const std::string& strPath)
{
    return tPathUtil::cMacroDefinition(strName.c_str(), strPath.c_str(), MacroDomains(), false);
}

/// @p strPath with its links resolved (as far as it exists).
std::string CanonicalPath(const std::string& strPath)
{
    // The error_code overload reports trouble without throwing; the given path is then used
    // unchanged. Two links to the same file yield the same text, which the include check depends
    // on.
    std::error_code oError;
    const std::filesystem::path oCanonical = std::filesystem::weakly_canonical(strPath, oError);
    return oError ? strPath : oCanonical.string();
}

/// The file being wired stays in the include chain while it lives.
class cChainLink
{
public:
    // Pushes on construction and pops on destruction, so the chain is restored on early returns
    // too. Links must end in reverse order of creation, because the destructor removes whatever
    // entry is last.
    cChainLink(std::vector<std::string>& vecChain, const std::string& strPath)
        : m_vecChain(vecChain)
    {
        m_vecChain.push_back(strPath);
    }
    ~cChainLink() { m_vecChain.pop_back(); }
    // A copy would pop a second entry for a single push.
    cChainLink(const cChainLink&) = delete;
    cChainLink& operator=(const cChainLink&) = delete;

private:
    std::vector<std::string>& m_vecChain;
};

} // namespace

class cEnvironmentModelRepository::cEnvironmentModelRepositoryPrivate
    : public vexo_util::d_ptr_impl<cEnvironmentModelRepository, cEnvironmentModelRepositoryPrivate>
{
public:
    // Owns the document that SaveModel writes; LoadModel and CreateEmptyModel fill it.
    ant::cHeldDocument<xsdenv::Environment_file> m_oDocument;
};

cEnvironmentModelRepository::cEnvironmentModelRepository()
{
    _d = new cEnvironmentModelRepositoryPrivate();
    _d.Set_p(this);
}

cEnvironmentModelRepository::~cEnvironmentModelRepository()
{
    _d->m_oDocument.Replace(nullptr);
    ClearModel();
}

tResult cEnvironmentModelRepository::SaveModel(std::ofstream& oStream)
{
    const xsdenv::Environment_file* pDocument = _d->m_oDocument.Get();
    // No document is held, so the stream is left untouched.
    if (pDocument == nullptr)
    {
        return tResult(ERR_NOT_INITIALIZED, "No environment document to save", __LINE__, __FILE__,
                       __func__);
    }
    return ant::WriteBindingDocument(
        [&]()
        {
            xsdenv::serializeEnvironment_file(oStream, *pDocument,
                                              ant::DefaultNamespaceMap(s_strEnvironmentNamespace),
                                              "UTF-8", ant::g_nBindingWriteFlags);
        });
}

tResult cEnvironmentModelRepository::LoadModel(const std::string& strUrl,
                                               std::shared_ptr<IModel>& pModel)
{
    std::unique_ptr<xsdenv::Environment_file> pDocument;
    const tResult oResult = ant::ReadBindingDocument(
        strUrl, __FILE__,
        [&]()
        {
            // Two parsers are supplied: one for an already parsed DOM document, one that reads
            // from the URL.
            pDocument = ant::ReadKeptOrFile(
                *this, strUrl,
                [](const xercesc::DOMDocument& oParsed)
                { return xsdenv::parseEnvironment_file(oParsed, ant::g_nBindingReadFlags); },
                [&]() { return xsdenv::parseEnvironment_file(strUrl, ant::g_nBindingReadFlags); });
        });
    // On failure neither pModel nor the held document has been changed.
    if (oResult.IsFailed())
    {
        return oResult;
    }
    // Ownership of the document moves into m_oDocument, and the caller gets the root model.
    pModel = _d->m_oDocument.HoldWithRoot<cEnvironmentFileModel>(std::move(pDocument), *this);
    return ERR_NOERROR;
}

std::shared_ptr<IModel> cEnvironmentModelRepository::CreateEmptyModel()
{
    return _d->m_oDocument.HoldWithRoot<cEnvironmentFileModel>(
        std::unique_ptr<xsdenv::Environment_file>(
            new xsdenv::Environment_file(cEnvironmentFileModelHelper::CreateEmptyDataObject())),
        *this);
}

tResult cEnvironmentModelRepository::ParseFileVersion(const std::string& strPath,
                                                      tFileVersion& sVersion)
{
    // The check gets two steps: the base class reads the version into sVersion, and a full parse
    // runs whose document is thrown away, so it matters only by succeeding or throwing.
    return ant::CheckFileVersion(
        *this, [&]() { return cBaseModelRepository::ParseFileVersion(strPath, sVersion); }, strPath,
        __FILE__, [&]() { xsdenv::parseEnvironment_file(strPath, ant::g_nBindingReadFlags); });
}

cEnvironmentModelRepository::cMultiEnvironmentModelRepository::cMultiEnvironmentModelRepository()
    : m_pFileList(std::make_shared<cEnvironmentfilelistModel>())
{
    // The callback captures this, so it must not outlive the object. It reads the macros at call
    // time, which lets it see those InitModel adds later, and it appends without removing
    // definitions already in the vector.
    m_pMacroResolverCallback = std::make_shared<tMacroResolverCallback>(
        [this](std::vector<tPathUtil::cMacroDefinition>& vecDefinitions)
        {
            vecDefinitions.insert(vecDefinitions.end(), m_vecEnvironmentMacros.begin(),
                                  m_vecEnvironmentMacros.end());
            return tResult(ERR_NOERROR);
        });
    tPathUtil::AddAdditionalMacroResolver(m_pMacroResolverCallback);
}

cEnvironmentModelRepository::cMultiEnvironmentModelRepository::~cMultiEnvironmentModelRepository()
{
    // The resolver skips the callback from now on.
    m_pMacroResolverCallback.reset();
}

std::shared_ptr<IModelRepository>
cEnvironmentModelRepository::cMultiEnvironmentModelRepository::CreateRepository()
{
    return std::make_shared<cEnvironmentModelRepository>();
}

tResult cEnvironmentModelRepository::cMultiEnvironmentModelRepository::InitModel(
    const std::shared_ptr<IModel>& pModel, const std::shared_ptr<IModelRepository>& pRepository)
{
    const std::shared_ptr<IEnvironmentFileModel> pFile =
        std::dynamic_pointer_cast<IEnvironmentFileModel>(pModel);
    // A model of another type makes the cast yield null and is refused before any state changes.
    if (!pFile || !pRepository)
    {
        return tResult(ERR_UNEXPECTED, "Model is not loaded", __LINE__, __FILE__, "InitModel");
    }
    const std::string strUrl = pRepository->GetUrl();
    // AddIncludes takes its base directory from this URL, so it has to be set before the includes
    // are followed.
    pFile->SetUrl(strUrl);
    m_pFileList->AddEnvironmentFile(pFile);

    const vexo_util::cFilename strDirectory = vexo_util::cFilename(strUrl.c_str()).GetPath();
    // The directory macro and the file's own macros are stored before the includes are followed,
    // so the callback can already offer them while included paths are worked out.
    m_vecEnvironmentMacros.push_back(
        Definition(pFile->GetEnvironmentDirectoryMacro(), vexo_to_std_string(strDirectory)));
    pFile->GetMacros()->ForEach(
        [&](std::shared_ptr<IMacroModel>& pMacro)
        {
            m_vecEnvironmentMacros.push_back(Definition(pMacro->GetName(), pMacro->GetValue()));
            return tResult(ERR_NOERROR);
        });

    // The link lasts until AddIncludes returns, so the chain holds just the files being followed
    // at that moment. If A includes B and C, and both include D, the chain on reaching D is A, B
    // and later A, C, so D is not taken for recursion.
    const cChainLink oLink(m_vecIncludeChain, CanonicalPath(strUrl));
    return AddIncludes(*pFile);
}

tResult cEnvironmentModelRepository::cMultiEnvironmentModelRepository::AddIncludes(
    IEnvironmentFileModel& oFile)
{
    const vexo_util::cFilename strBase = vexo_util::cFilename(oFile.GetUrl().c_str()).GetPath();
    return oFile.GetIncludes()->ForEach(
        [&](std::shared_ptr<IIncludeModel>& pInclude) -> tResult
        {
            const vexo_util::cFilename strPath =
                tPathUtil::ConvertToAbsolutePath(pInclude->GetUrl().c_str(), strBase);
            // A star anywhere in the absolute path, folder names included, makes it a search
            // pattern.
            if (vexo_to_std_string(strPath).find('*') == std::string::npos)
            {
                return AddIncluded(vexo_to_std_string(strPath));
            }
            vexo_util::cStringList lstFiles;
            // A failed search is skipped without an error, unlike a plain path, which goes
            // straight to AddIncluded.
            if (vexo_util::cFileSystem::FindFiles(strPath, lstFiles).IsFailed())
            {
                return ERR_NOERROR;
            }
            for (tSize nFile = 0; nFile < lstFiles.GetItemCount(); ++nFile)
            {
                // With three matches and a failure on the second, the first stays added and the
                // third is not tried.
                const tResult oResult = AddIncluded(vexo_to_std_string(lstFiles[nFile]));
                if (oResult.IsFailed())
                {
                    return oResult;
                }
            }
            return ERR_NOERROR;
        });
}

tResult cEnvironmentModelRepository::cMultiEnvironmentModelRepository::AddIncluded(
    const std::string& strPath)
{
    // Both sides are canonical, so another spelling or a link does not hide a file. With A and B
    // in the chain, a further include of A fails with ERR_OPEN_FAILED.
    if (std::find(m_vecIncludeChain.begin(), m_vecIncludeChain.end(), CanonicalPath(strPath)) !=
        m_vecIncludeChain.end())
    {
        const vexo_util::cString strMessage = vexo_util::cString::Format(
            "Environment include recursion detected. Environment '%s' is already included",
            strPath.c_str());
        return tResult(ERR_OPEN_FAILED, strMessage.GetPtr(), __LINE__, __FILE__, "InitModel");
    }
    return AddFile(vexo_util::cFilename(strPath.c_str()));
}

tBool cEnvironmentModelRepository::cMultiEnvironmentModelRepository::IsFileSupported(
    const vexo_util::cFilename& strFile)
{
    // Both extensions are accepted, while GetFileExtension returns just the first.
    const vexo_util::cString strExtension = strFile.GetExtension();
    return strExtension == "vexoenvironment" || strExtension == "environment";
}

std::string cEnvironmentModelRepository::cMultiEnvironmentModelRepository::GetFileExtension()
{
    return "vexoenvironment";
}

tResult cEnvironmentModelRepository::cMultiEnvironmentModelRepository::Clear()
{
    // The list object itself survives, so pointers from GetModel and GetEnvironmentfileList stay
    // usable. The include chain needs no reset, as each link removes its own entry.
    m_vecEnvironmentMacros.clear();
    m_pFileList->GetEnvironmentfiles()->Clear();
    return cMultiFileRepositoryContainer::Clear();
}

std::string cEnvironmentModelRepository::cMultiEnvironmentModelRepository::GetUrl()
{
    return std::string();
}

std::shared_ptr<IModel> cEnvironmentModelRepository::cMultiEnvironmentModelRepository::GetModel()
{
    return m_pFileList;
}

std::shared_ptr<cEnvironmentfilelistModel>
cEnvironmentModelRepository::cMultiEnvironmentModelRepository::GetEnvironmentfileList()
{
    return m_pFileList;
}

std::shared_ptr<IValidationProtocolModel>
cEnvironmentModelRepository::cMultiEnvironmentModelRepository::GetValidationProtocol()
{
    return m_pValidationProtocol;
}

tVoid cEnvironmentModelRepository::cMultiEnvironmentModelRepository::SetValidationProtocol(
    std::shared_ptr<IValidationProtocolModel> pProtocol)
{
    m_pValidationProtocol = std::move(pProtocol);
}

tVoid cEnvironmentModelRepository::cMultiEnvironmentModelRepository::ClearValidationProtocol()
{
    // Without a protocol there is nothing to do; otherwise it is cleared but the same object stays
    // set.
    if (m_pValidationProtocol)
    {
        m_pValidationProtocol->Clear();
    }
}

const std::vector<ant::cPathUtil::cMacroDefinition>&
cEnvironmentModelRepository::cMultiEnvironmentModelRepository::GetEnvironmentMacros()
{
    // Refers to the live vector, so copy it if the content must outlast a later InitModel or
    // Clear.
    return m_vecEnvironmentMacros;
}

} // namespace environment
} // namespace model
} // namespace vexo
