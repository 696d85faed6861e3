/*
 * Holds one model tree with its URL and moves it between file and memory, while derived classes
 * supply the reading and writing through LoadModel and SaveModel. Load runs the full path through
 * LoadTree: file checks, version check, then ReadTree, which swaps the root only after the new
 * tree is complete. Reload and LoadCopy go straight to ReadTree and skip the version check.
 * Changes of the tree are announced as repository events. Elements also register here by address,
 * and a registration never keeps an element alive.
 */
#include <vexomodel/model_essentials/basemodelrepository.h>

#include <vexomodel/model_essentials/config_file_size_limit.h>
#include <vexomodel/model_essentials/modelutil.h>
#include <vexomodel/model_essentials/xml_platform.h>

#include <vexo_util/core/filename.h>
#include <vexo_util/core/filesystem.h>

#include "model_log.h"
#include "safe_file_write.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeList.hpp>

#include <fstream>

namespace vexo
{
namespace model
{
namespace ant
{

cModelRepositoryEvent::cModelRepositoryEvent(tInt32 nEventCode, const std::shared_ptr<IModel>& pModel)
    : cObjectChangeEvent(nEventCode), m_pModel(pModel)
{
}

const std::shared_ptr<IModel>& cModelRepositoryEvent::GetModel() const
{
    return m_pModel;
}

// The state behind the repository: the root, its URL and what a running load keeps for itself.
class cBaseModelRepository::cBaseModelRepositoryPrivate
    : public vexo_util::d_ptr_impl<cBaseModelRepository, cBaseModelRepositoryPrivate>
{
public:
    std::shared_ptr<IModel> m_pRoot;
    std::string m_strUrl;
    // Set by a successful Load and reset by Clear; Reload and LoadCopy leave it as it was.
    tBool m_bValid = false;
    // True only while LoadTree runs its version check and ReadTree; KeepParsedDocument depends on
    // it.
    tBool m_bLoading = false;
    /// The document that the version check of this Load parsed, and its path.
    std::shared_ptr<xercesc::DOMDocument> m_pParsed;
    std::string m_strParsedPath;
};

namespace
{

/**
 * The leading decimal number of a text (after blanks and a sign, 0 without
 * digits) cut to 8 bits; wraps instead of overflowing, which gives the same
 * low bits.
 */
tUInt8 ParseVersionNumber(const std::string& strText)
{
    std::size_t nPos = 0;
    // The range from tab to carriage return also covers line feed, vertical tab and form feed, so
    // line breaks around the number in the XML do no harm.
    while (nPos < strText.size() && (strText[nPos] == ' ' || (strText[nPos] >= '\t' && strText[nPos] <= '\r')))
    {
        ++nPos;
    }
    tBool bNegative = false;
    if (nPos < strText.size() && (strText[nPos] == '+' || strText[nPos] == '-'))
    {
        bNegative = strText[nPos] == '-';
        ++nPos;
    }
    tUInt64 ui64Value = 0;
    for (; nPos < strText.size() && strText[nPos] >= '0' && strText[nPos] <= '9'; ++nPos)
    {
        ui64Value = ui64Value * 10u + static_cast<tUInt64>(strText[nPos] - '0');
    }
    if (bNegative)
    {
        // Two's complement by hand on the unsigned value. The text "-1" becomes all ones and is
        // cut to 255; "258" without a sign is cut to 2.
        ui64Value = ~ui64Value + 1u;
    }
    return static_cast<tUInt8>(ui64Value & 0xFFu);
}

xercesc::DOMElement* FirstElementChild(xercesc::DOMElement* pElement)
{
    return pElement->getFirstElementChild();
}

} // namespace

cBaseModelRepository::cBaseModelRepository()
{
    _d = new cBaseModelRepositoryPrivate();
    _d.Set_p(this);
}

cBaseModelRepository::~cBaseModelRepository()
{
    // By the time the last shared_ptr to the repository is gone, the elements' weak pointers to it
    // no longer lock, so they die here without calling UnregisterModel.
    ClearModel();
}

tResult cBaseModelRepository::FindObject(const cModelPath& oPath, std::shared_ptr<IModel>& pModel)
{
    if (!_d->m_pRoot)
    {
        // An empty repository counts as success and leaves pModel untouched, so callers have to
        // check the pointer as well as the result. FindObjectList does the same with its vector.
        return ERR_NOERROR;
    }
    return cModelUtil::FindObject(_d->m_pRoot, oPath, pModel);
}

tResult cBaseModelRepository::FindObjectList(const cModelPath& oPath, std::vector<std::shared_ptr<IModel>>& vecModels)
{
    if (!_d->m_pRoot)
    {
        return ERR_NOERROR;
    }
    return cModelUtil::FindObjectList(_d->m_pRoot, oPath, vecModels);
}

tResult cBaseModelRepository::Save(const std::string& strUrl)
{
    if (!strUrl.empty())
    {
        // A given URL becomes the repository's own and is what a later Reload reads; an empty one
        // saves to the current URL. SaveCopy is the way to write elsewhere without this change.
        _d->m_strUrl = strUrl;
    }
    const std::string strTarget = _d->m_strUrl;
    const vexo_util::cFilename strFile(strTarget.c_str());
    const tUInt32 ui32Attributes = vexo_util::cFileSystem::GetFileAttrib(strFile);
    if (ui32Attributes != 0xFFFFFFFFu && (ui32Attributes & 0x1u) != 0)
    {
        // Checked before any writing, so that the caller gets ERR_ACCESS_DENIED with the file's
        // name.
        const vexo_util::cString strMessage =
            vexo_util::cString::Format("Can not write to write protected file: '%s'", strTarget.c_str());
        return VEXOMODEL_ERROR(ERR_ACCESS_DENIED, strMessage.GetPtr());
    }
    const tResult oResult =
        detail::WriteFileReplacing(strTarget, [this](std::ofstream& oStream) { return SaveModel(oStream); });
    if (oResult.IsFailed())
    {
        return VEXOMODEL_ANNOTATE(oResult);
    }
    return ERR_NOERROR;
}

tResult cBaseModelRepository::Load(const std::string& strUrl, tBool bAcceptMismatch)
{
    // Until the new tree stands, the old one, its document and its URL stay.
    const std::string strOldUrl = _d->m_strUrl;
    if (!strUrl.empty())
    {
        // Set before the load because LoadTree takes its path from this member and CompareVersion
        // prints it in its messages. A failed load puts the old URL back.
        _d->m_strUrl = strUrl;
    }
    const tResult oResult = LoadTree(bAcceptMismatch);
    if (oResult.IsFailed())
    {
        _d->m_strUrl = strOldUrl;
        return oResult;
    }
    _d->m_bValid = true;
    const tResult oFire = FireRepositoryEvent(IModelRepositoryEvent::EVENT_Loaded, _d->m_pRoot);
    if (oFire.IsFailed())
    {
        VEXOMODEL_LOG(vexo_util::log::Error, vexo_util::to_string(oFire).GetPtr());
        // The new tree, its URL and the valid flag already stand at this point. A failure with
        // this text therefore means that a listener failed, not that the old tree was kept.
        return tResult(oFire.GetErrorCode().value, "Error while fire EVENT_Loaded event", __LINE__, __FILE__,
                       __func__);
    }
    return ERR_NOERROR;
}

tResult cBaseModelRepository::LoadTree(tBool bAcceptMismatch)
{
    if (_d->m_strUrl.empty())
    {
        return ERR_FILE_NOT_FOUND;
    }
    vexo_util::cFilename strNative(_d->m_strUrl.c_str());
    strNative.MakeNativeSlashes();
    const std::string strPath = vexo_to_std_string(strNative);
    if (!vexo_util::cFileSystem::Exists(strNative))
    {
        const vexo_util::cString strMessage = vexo_util::cString::Format("File not found: %s", strPath.c_str());
        return VEXOMODEL_ERROR(ERR_FILE_NOT_FOUND, strMessage.GetPtr());
    }
    // Comes before the parser touches the file, so an oversized one is turned away without
    // building a document.
    tResult oResult = CheckConfigFileSize(strPath);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    // Xerces needs its platform set up before the first parse.
    oResult = InitializeXmlPlatform();
    if (oResult.IsFailed())
    {
        return VEXOMODEL_ANNOTATE(oResult);
    }

    // A document that the version check keeps for LoadModel lives only as
    // long as this load; a load from within a sink keeps its own.
    struct tLoading
    {
        // The outer load's values are moved into this object before the body clears them. With a
        // load inside a load, the inner one starts without a document, and the destructor hands
        // the outer one its document back.
        explicit tLoading(cBaseModelRepositoryPrivate& oPrivate)
            : m_oPrivate(oPrivate), m_bOuter(oPrivate.m_bLoading),
              m_pOuter(std::move(oPrivate.m_pParsed)),
              m_strOuter(std::move(oPrivate.m_strParsedPath))
        {
            m_oPrivate.m_bLoading = true;
            m_oPrivate.m_pParsed.reset();
            m_oPrivate.m_strParsedPath.clear();
        }
        // Runs on every way out of LoadTree, so a document that LoadModel didn't take is released
        // after a failed version check too.
        ~tLoading()
        {
            m_oPrivate.m_bLoading = m_bOuter;
            m_oPrivate.m_pParsed = std::move(m_pOuter);
            m_oPrivate.m_strParsedPath = std::move(m_strOuter);
        }
        cBaseModelRepositoryPrivate& m_oPrivate;
        tBool m_bOuter;
        std::shared_ptr<xercesc::DOMDocument> m_pOuter;
        std::string m_strOuter;
    };
    const tLoading oLoading(*_d);

    // This value stands if the file has a version element without children, since ParseFileVersion
    // then writes nothing to it.
    tFileVersion sVersion{1, 0};
    oResult = model::detail::Guarded([&]() { return ParseFileVersion(strPath, sVersion); });
    if (oResult.IsFailed())
    {
        return VEXOMODEL_ANNOTATE(oResult);
    }
    oResult = model::detail::Guarded([&]() { return CompareVersion(GetExpectedFileVersion(), sVersion, bAcceptMismatch); });
    if (oResult.IsFailed())
    {
        return VEXOMODEL_ANNOTATE(oResult);
    }
    return ReadTree(strPath);
}

tResult cBaseModelRepository::ReadTree(const std::string& strPath)
{
    std::shared_ptr<IModel> pRoot;
    // The tree is built into a local pointer, so a failure or an exception leaves the current root
    // in place.
    const tResult oResult = model::detail::Guarded([&]() { return LoadModel(strPath, pRoot); });
    if (oResult.IsFailed())
    {
        return VEXOMODEL_ANNOTATE(oResult);
    }
    if (!pRoot)
    {
        return VEXOMODEL_ERROR(ERR_POINTER, ("No model was made from " + strPath).c_str());
    }
    // The old tree is held until the end of the method. Its elements thus die after the new root
    // is set, and a listener that reacts to their unregistration sees the new tree through
    // GetModel.
    std::shared_ptr<IModel> pOld = std::move(_d->m_pRoot);
    _d->m_pRoot = std::move(pRoot);
    const long nUsers = pOld.use_count();
    // One user is pOld itself. A count of 3 means two holders outside and logs a usage of 2; the
    // old tree then lives on with them. Without an old tree the count is 0.
    if (nUsers > 1)
    {
        const vexo_util::cString strMessage =
            vexo_util::cString::Format("!!! Model in use !!! Usage: %d", static_cast<int>(nUsers - 1));
        VEXOMODEL_LOG(vexo_util::log::Error, strMessage.GetPtr());
    }
    return ERR_NOERROR;
}

tResult cBaseModelRepository::Clear()
{
    // Gives up the old root before the empty model is made, so this repository doesn't hold both
    // at once.
    ClearModel();
    try
    {
        _d->m_pRoot = CreateEmptyModel();
    }
    catch (...)
    {
        return VEXOMODEL_CURRENT_EXCEPTION();
    }
    _d->m_bValid = false;
    _d->m_strUrl.clear();
    // The hook fills the empty model before EVENT_Cleared, so listeners see the predefined
    // content. If it fails, the event isn't sent.
    if (m_fnPredefineModel)
    {
        const tResult oResult = m_fnPredefineModel(_d->m_pRoot);
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    Fire(IModelRepositoryEvent::EVENT_Cleared, _d->m_pRoot, "Error while sending cleared event (EVENT_Cleared)");
    return ERR_NOERROR;
}

tResult cBaseModelRepository::Reload()
{
    if (_d->m_strUrl.empty())
    {
        // Without a URL there is no file to read again, so the repository starts over with an
        // empty model and sends EVENT_Cleared in place of EVENT_Updated.
        Clear();
        return ERR_NOERROR;
    }
    tResult oResult = CheckConfigFileSize(_d->m_strUrl);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    // Outside LoadTree the loading flag isn't set by this call, so a document offered to
    // KeepParsedDocument is normally not kept and LoadModel has to get its own.
    oResult = ReadTree(_d->m_strUrl);
    if (oResult.IsFailed())
    {
        return VEXOMODEL_ANNOTATE(oResult);
    }
    Fire(IModelRepositoryEvent::EVENT_Updated, _d->m_pRoot, "Error while sending update event (EVENT_Updated)");
    return ERR_NOERROR;
}

tResult cBaseModelRepository::SaveCopy(const std::string& strPath)
{
    std::ofstream oStream(strPath, std::ios::binary | std::ios::trunc);
    if (!oStream)
    {
        const std::string strMessage = "Can not write the copy " + strPath;
        return VEXOMODEL_ERROR(ERR_OPEN_FAILED, strMessage.c_str());
    }
    tResult oResult = model::detail::Guarded([&]() { return SaveModel(oStream); });
    if (oResult.IsOk())
    {
        // A small document may sit in the buffer until now, so a write error can show up only
        // after closing.
        oStream.close();
        if (!oStream)
        {
            const std::string strMessage = "Can not write the copy " + strPath;
            oResult = VEXOMODEL_ERROR(ERR_FAILED, strMessage.c_str());
        }
    }
    return oResult;
}

tResult cBaseModelRepository::LoadCopy(const std::string& strPath)
{
    // Same swap as in Reload but from the given path; the URL stays, so the next Save still goes
    // to the repository's own file.
    const tResult oResult = ReadTree(strPath);
    if (oResult.IsFailed())
    {
        return VEXOMODEL_ANNOTATE(oResult);
    }
    Fire(IModelRepositoryEvent::EVENT_Updated, _d->m_pRoot, "Error while sending update event (EVENT_Updated)");
    return ERR_NOERROR;
}

std::shared_ptr<IModel> cBaseModelRepository::GetModel()
{
    return _d->m_pRoot;
}

std::string cBaseModelRepository::GetUrl()
{
    return _d->m_strUrl;
}

cBaseModelRepository::tFileVersion cBaseModelRepository::GetExpectedFileVersion()
{
    return tFileVersion{1, 0};
}

tResult cBaseModelRepository::ParseFileVersion(const std::string& strPath, tFileVersion& sVersion)
{
    std::shared_ptr<xercesc::DOMDocument> pDocument;
    // Reuses the document only if it was kept under exactly this path; otherwise the file is
    // parsed here.
    if (_d->m_pParsed && _d->m_strParsedPath == strPath)
    {
        pDocument = _d->m_pParsed;
    }
    else
    {
        cXmlDomParser oParser;
        pDocument = oParser.ParseFile(strPath);
    }
    if (!pDocument)
    {
        const vexo_util::cString strMessage =
            vexo_util::cString::Format("Couldn't get xml document after parsing %s", strPath.c_str());
        return VEXOMODEL_ERROR(ERR_POINTER, strMessage.GetPtr());
    }
    // Xerces compares names as XMLCh strings, so the tag is converted first.
    const std::basic_string<XMLCh> strTag = Utf8ToXml("file_version");
    xercesc::DOMNodeList* pVersions = pDocument->getElementsByTagName(strTag.c_str());
    if (pVersions == nullptr)
    {
        const vexo_util::cString strMessage =
            vexo_util::cString::Format("Couldn't get 'file_version' tag after parsing %s", strPath.c_str());
        return VEXOMODEL_ERROR(ERR_POINTER, strMessage.GetPtr());
    }
    // The list is live: its length walks the whole document, the first
    // item only up to the first match.
    xercesc::DOMElement* pVersion = static_cast<xercesc::DOMElement*>(pVersions->item(0));
    if (pVersion == nullptr)
    {
        const std::string strMessage = "No file version found in " + strPath + "\n";
        return VEXOMODEL_ERROR(ERR_INVALID_VERSION, strMessage.c_str());
    }
    xercesc::DOMElement* pFirst = FirstElementChild(pVersion);
    if (pFirst != nullptr)
    {
        // The first child element is the major number and the last one the minor, whatever their
        // names. Children with 2 and 5 give 2.5; a single child with 3 is both first and last and
        // gives 3.3. As a first child exists, the last one can't be null.
        sVersion.ui8Major = ParseVersionNumber(XmlToUtf8(pFirst->getTextContent()));
        sVersion.ui8Minor = ParseVersionNumber(XmlToUtf8(pVersion->getLastElementChild()->getTextContent()));
    }
    return ERR_NOERROR;
}

tResult cBaseModelRepository::CompareVersion(const tFileVersion& sExpected, const tFileVersion& sFound,
                                             tBool bAcceptMismatch)
{
    std::string strMessage;
    // The major number has to be equal, while the minor one may be lower than expected. With 1.3
    // expected, 1.1 passes, 1.4 fails on the minor and 2.0 on the major number, unless
    // bAcceptMismatch turns the failure into a warning.
    if (sFound.ui8Major != sExpected.ui8Major)
    {
        strMessage += "file major version " + std::to_string(sFound.ui8Major) +
                      " differs from expected major version " + std::to_string(sExpected.ui8Major) +
                      " in file" + GetUrl() + "\n";
        if (!bAcceptMismatch)
        {
            return VEXOMODEL_ERROR(ERR_INVALID_VERSION, strMessage.c_str());
        }
        VEXOMODEL_LOG(vexo_util::log::Warning, strMessage.c_str());
    }
    if (sFound.ui8Minor > sExpected.ui8Minor)
    {
        // Appended to the text from above: with 1.0 expected and 2.1 accepted, the second warning
        // repeats the one about the major version.
        strMessage += "file minor version " + std::to_string(sFound.ui8Minor) +
                      " is higher than the expected minor version " + std::to_string(sExpected.ui8Minor) +
                      ". This can leed to unexpected behavior. Its not recommanded to load this file version. (" +
                      GetUrl() + ")\n";
        if (!bAcceptMismatch)
        {
            return VEXOMODEL_ERROR(ERR_INVALID_VERSION, strMessage.c_str());
        }
        VEXOMODEL_LOG(vexo_util::log::Warning, strMessage.c_str());
    }
    return ERR_NOERROR;
}

tResult cBaseModelRepository::FireRepositoryEvent(tInt32 nCode, const std::shared_ptr<IModel>& pModel)
{
    // The event lives on the stack, so a listener must not keep a pointer to it after the call.
    cModelRepositoryEvent oEvent(nCode, pModel);
    IModelRepositoryEvent* pEvent = &oEvent;
    return FireEvent(pEvent);
}

// For events whose failure must not change the caller's result: it is logged and dropped. Load
// calls FireRepositoryEvent directly because it does report the failure.
tVoid cBaseModelRepository::Fire(tInt32 nCode, const std::shared_ptr<IModel>& pModel, const tChar* strFailure)
{
    if (FireRepositoryEvent(nCode, pModel).IsFailed())
    {
        VEXOMODEL_LOG(vexo_util::log::Error, strFailure);
    }
}

tResult cBaseModelRepository::FireUpdate()
{
    Fire(IModelRepositoryEvent::EVENT_Updated, _d->m_pRoot, "Error while sending update event (EVENT_Updated)");
    return ERR_NOERROR;
}

tResult cBaseModelRepository::RegisterModel(std::shared_ptr<IModel> pModel)
{
    // The address is the key and the value is a weak pointer, so a dying element can still be
    // found by its address. Registering the same address again replaces the entry.
    m_mapRegisteredModels[pModel.get()] = pModel;
    Fire(IModelRepositoryEvent::EVENT_RegisteredModel, pModel,
         "Error while sending registermodel event (EVENT_RegisteredModel)");
    return ERR_NOERROR;
}

tResult cBaseModelRepository::UnregisterModel(IModel* pModel)
{
    std::shared_ptr<IModel> pAlive;
    const auto it = m_mapRegisteredModels.find(pModel);
    if (it != m_mapRegisteredModels.end())
    {
        // Null when the call comes from the element's destructor, as its weak pointers have
        // expired by then; listeners of EVENT_UnregisteredModel must expect that. For an element
        // still alive, the pointer keeps it so during the event.
        pAlive = it->second.lock();
    }
    Fire(IModelRepositoryEvent::EVENT_UnregisteredModel, pAlive,
         "Error while sending unregistermodel event (EVENT_UnregisteredModel)");
    // Erased by key and not through the iterator, because a listener may have changed the map
    // during the event. Until then the entry is still there for listeners to find.
    m_mapRegisteredModels.erase(pModel);
    return ERR_NOERROR;
}

tVoid cBaseModelRepository::KeepParsedDocument(const std::string& strPath,
                                               std::shared_ptr<xercesc::DOMDocument> pDocument)
{
    // Only LoadTree cleans the kept document up, so outside of it a document would stay in memory
    // and could be mistaken for the current file later.
    if (!_d->m_bLoading)
    {
        return;
    }
    _d->m_pParsed = std::move(pDocument);
    _d->m_strParsedPath = strPath;
}

std::shared_ptr<xercesc::DOMDocument>
cBaseModelRepository::TakeParsedDocument(const std::string& strPath)
{
    if (!_d->m_pParsed || _d->m_strParsedPath != strPath)
    {
        return nullptr;
    }
    _d->m_strParsedPath.clear();
    // Hands the document over: the member is null afterwards, and a second call for the same path
    // gets nullptr.
    return std::move(_d->m_pParsed);
}

tBool cBaseModelRepository::IsLoading() const
{
    return _d->m_bLoading;
}

tBool cBaseModelRepository::IsValid() const
{
    return _d->m_bValid;
}

tVoid cBaseModelRepository::SetPredefineModel(const tPredefineModel& fnPredefine)
{
    // Stored only; it takes effect with the next Clear, not on the current model.
    m_fnPredefineModel = fnPredefine;
}

tResult cBaseModelRepository::ClearModel()
{
    // Read before the reset, as the count includes this repository's own hold. It is 0 without a
    // root, and nothing is logged then.
    const long nUsers = _d->m_pRoot.use_count();
    if (nUsers > 1)
    {
        const vexo_util::cString strMessage =
            vexo_util::cString::Format("!!! Model in use !!! Usage: %d", static_cast<int>(nUsers - 1));
        VEXOMODEL_LOG(vexo_util::log::Error, strMessage.GetPtr());
    }
    _d->m_pRoot.reset();
    tBool bRemaining = false;
    for (const auto& oEntry : m_mapRegisteredModels)
    {
        // Locks only if someone still holds the element. Each survivor is logged by name, followed
        // by a single error for all of them; none is removed from the map here.
        const std::shared_ptr<IModel> pModel = oEntry.second.lock();
        if (pModel)
        {
            bRemaining = true;
            VEXOMODEL_LOG(vexo_util::log::Info, pModel->GetObjectName().c_str());
        }
    }
    if (bRemaining)
    {
        VEXOMODEL_LOG(vexo_util::log::Error, "Found remaining models during a destruction of repository");
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace model
} // namespace vexo
