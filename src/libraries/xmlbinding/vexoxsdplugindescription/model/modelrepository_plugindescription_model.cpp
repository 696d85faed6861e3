#include <vexoxmlbinding/vexoxsdplugindescription/model/modelrepository_plugindescription_model.h>

#include <vexoxmlbinding/vexoxsdplugindescription/model/plugindescription_model.h>

#include <vexoxmlbinding/common/binding_document.h>
#include <vexoxmlbinding/common/bounded_file_input.h>
#include <vexoxmlbinding/common/document_repository.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/plugindescription_model_helper.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/filesystem.h>

#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <exception>
#include <istream>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdpd = vexo::xsd::plugindescription;

const char* const s_strNamespace = "vexo/xsd/plugindescription";
const char* const s_strKind = "a plug-in description";

tResult NotImplemented(const std::string& strText, const tChar* strFunction, tInt nLine)
{
    return tResult(ERR_NOT_IMPL, strText.c_str(), nLine, __FILE__, strFunction);
}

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

    /// The root model over @p pDocument, made and registered before the held
    /// document is replaced, so a failed build or a sink that throws at the
    /// registration leaves everything as it was.
    std::shared_ptr<IModel> Hold(std::unique_ptr<xsdpd::Plugindescription> pDocument,
                                 cPlugindescriptionModelRepository& oRepository)
    {
        const std::shared_ptr<IModel> pRoot = std::make_shared<cPlugindescriptionModel>(
            pDocument.get(), nullptr,
            std::weak_ptr<IModelRepository>(
                std::static_pointer_cast<IModelRepository>(oRepository.shared_from_this())));
        oRepository.RegisterModel(pRoot);
        m_oDocument.Replace(std::move(pDocument));
        m_oDocument.SetRoot(pRoot);
        return pRoot;
    }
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
        pModel = _d->Hold(std::move(pDocument), *this);
    }
    catch (...)
    {
        return OpenFailure();
    }
    return ERR_NOERROR;
}

std::shared_ptr<IModel> cPlugindescriptionModelRepository::CreateEmptyModel()
{
    return _d->Hold(std::unique_ptr<xsdpd::Plugindescription>(new xsdpd::Plugindescription(
                        cPlugindescriptionModelHelper::CreateEmptyDataObject())),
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

cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository::
    cMultiPluginDescriptionModelRepository()
    : m_pList(std::make_shared<cPlugindescriptionlistModel>())
{
}

cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository::
    ~cMultiPluginDescriptionModelRepository() = default;

std::shared_ptr<IModelRepository>
cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository::CreateRepository()
{
    return std::make_shared<cPlugindescriptionModelRepository>();
}

tResult cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository::InitModel(
    const std::shared_ptr<IModel>&, const std::shared_ptr<IModelRepository>&)
{
    return NotImplemented("Merging plug-in descriptions is not implemented", "InitModel", __LINE__);
}

tBool cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository::IsFileSupported(
    const vexo_util::cFilename& strFile)
{
    const vexo_util::cString strExtension = strFile.GetExtension();
    if (strExtension == "vexoplugindescription" || strExtension == "plugindescription")
    {
        return true;
    }
    if (strExtension == "vexoplugin")
    {
        vexo_util::cFilename strDescription = strFile;
        strDescription.SetExtension("plugindescription");
        return vexo_util::cFileSystem::Exists(strDescription);
    }
    return false;
}

std::string
cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository::GetFileExtension()
{
    return "plugindescription";
}

std::string cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository::GetUrl()
{
    return std::string();
}

std::shared_ptr<IModel>
cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository::GetModel()
{
    return m_pList;
}

tVoid cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository::
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol)
{
    m_pValidationProtocol = pProtocol;
}

std::shared_ptr<IValidationProtocolModel>
cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository::GetValidationProtocol()
    const
{
    return m_pValidationProtocol;
}

} // namespace model
} // namespace vexo
