/*
 * Starts and ends the Xerces platform, converts text between UTF-8 and XMLCh, and parses XML from
 * a file or from memory into DOM documents. A cXmlDomParser first makes sure the platform is
 * running, then ParseFile and ParseMemory wrap their input in a source and hand it to one shared
 * Parse, which applies the input limits. Malformed, refused and unopenable input surfaces as a
 * SAXParseException, while a platform that did not start is thrown as a tResult. Converting
 * non-ASCII text also needs the platform to be running.
 */
#include <vexomodel/model_essentials/xml_platform.h>

#include "model_log.h"

#include <vexoxsdruntime/xml_input_limits.h>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/util/XMLEntityResolver.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>

#include <algorithm>
#include <memory>
#include <mutex>

namespace vexo
{
namespace model
{
namespace ant
{

namespace
{

/// The block size that the transcoding helpers ask for by name.
constexpr XMLSize_t s_nTranscodeBlockSize = 2048;

std::once_flag s_oXmlPlatformOnce;
// Written once inside the call_once and only read after it, so later callers get the first outcome
// without further locking.
tResult s_oXmlPlatformResult;

/// Terminates the XML platform when destroyed.
struct cXmlPlatformRelease
{
    ~cXmlPlatformRelease() { xercesc::XMLPlatformUtils::Terminate(); }
};

/// A fatal error of the parser's own kind, for inputs refused before or
/// beside it.
[[noreturn]] tVoid ThrowParseError(const std::string& strName, const std::string& strMessage,
                                  tUInt64 nLine)
{
    // Locals are enough here, because the exception makes its own copies of both texts.
    const std::basic_string<XMLCh> strXmlName = Utf8ToXml(strName);
    const std::basic_string<XMLCh> strXmlMessage = Utf8ToXml(strMessage);
    throw xercesc::SAXParseException(strXmlMessage.c_str(), nullptr, strXmlName.c_str(),
                                     static_cast<XMLFileLoc>(nLine), 0);
}

/// Every external entity and DTD reads as an empty document.
class cEmptyEntityResolver final : public xercesc::XMLEntityResolver
{
public:
    // The parser takes ownership of the returned source, hence the new. The bytes are static and
    // not adopted (the final false), so deleting the source leaves them alone.
    xercesc::InputSource* resolveEntity(xercesc::XMLResourceIdentifier* pIdentifier) override
    {
        static const XMLByte s_aEmpty[1] = {0};
        const XMLCh* strId = pIdentifier != nullptr ? pIdentifier->getSystemId() : nullptr;
        static const XMLCh s_strEmptyName[] = {0};
        return new xercesc::MemBufInputSource(s_aEmpty, 0, strId != nullptr ? strId : s_strEmptyName, false);
    }
};

/// A fatal error ends the parse with the parser's exception; the others are
/// ignored.
class cFatalErrorHandler final : public xercesc::ErrorHandler
{
public:
    void warning(const xercesc::SAXParseException&) override {}
    void error(const xercesc::SAXParseException&) override {}
    void fatalError(const xercesc::SAXParseException& oError) override
    {
        // Leaves the running parse() call at once; Parse decides whether the exception goes on to
        // the caller or gives way to a limit refusal.
        throw oError;
    }
    void resetErrors() override {}
};

std::shared_ptr<xercesc::DOMDocument> Own(xercesc::DOMDocument* pDocument)
{
    return std::shared_ptr<xercesc::DOMDocument>(pDocument,
                                                 [](xercesc::DOMDocument* p)
                                                 {
                                                     // A shared_ptr built from a null pointer with a
                                                     // deleter still calls that deleter, so the test is
                                                     // needed. Xerces documents are freed with release(),
                                                     // not delete, and must be let go before the platform
                                                     // terminates.
                                                     if (p != nullptr)
                                                     {
                                                         p->release();
                                                     }
                                                 });
}

/**
 * A new UTF-8 transcoder, asked for by the encoding's XMLCh name: the char
 * name would be converted through the local code page on every call. Null
 * when the service gives none.
 */
std::unique_ptr<xercesc::XMLTranscoder> NewUtf8Transcoder()
{
    xercesc::XMLTransService::Codes eResult = xercesc::XMLTransService::Ok;
    // fgTransService is set up by Initialize, so this must not run before it. A null result, not
    // eResult, is what callers test.
    return std::unique_ptr<xercesc::XMLTranscoder>(xercesc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor(
        xercesc::XMLUni::fgUTF8EncodingString, eResult, s_nTranscodeBlockSize));
}

} // namespace

tResult InitializeXmlPlatform()
{
    // No exception leaves the callable, so the flag counts as done after a failure too: Initialize
    // is not tried again and later calls return the same error.
    std::call_once(s_oXmlPlatformOnce,
                   []()
                   {
                       try
                       {
                           xercesc::XMLPlatformUtils::Initialize();
                           // Released when the program ends or the plug-in
                           // holding this library is unloaded (with it the
                           // parser library and its own state), after every
                           // static made later.
                           static const cXmlPlatformRelease s_oRelease;
                           // Reached only when Initialize did not throw. In the other case the
                           // static above is never constructed, so Terminate is not called for a
                           // platform that did not start.
                           s_oXmlPlatformResult = ERR_NOERROR;
                       }
                       catch (const xercesc::XMLException& oError)
                       {
                           const std::string strMessage =
                               "Can not initialise the XML parser: " + XmlToUtf8(oError.getMessage());
                           s_oXmlPlatformResult = VEXOMODEL_ERROR(ERR_NOT_INITIALIZED, strMessage.c_str());
                       }
                       catch (...)
                       {
                           s_oXmlPlatformResult =
                               VEXOMODEL_ERROR(ERR_NOT_INITIALIZED, "Can not initialise the XML parser");
                       }
                   });
    return s_oXmlPlatformResult;
}

std::string XmlToUtf8(const XMLCh* strText)
{
    if (strText == nullptr || *strText == 0)
    {
        return std::string();
    }
    // ASCII is its own UTF-8: no transcoder is made for it.
    const XMLCh* pEnd = strText;
    // Stops at the terminator or at the first non-ASCII unit. For "ab" it ends on the terminator
    // and two units are narrowed to char without loss; for "aé" it stops at index 1 and the whole
    // text, not just the rest, is transcoded. Null, empty and ASCII texts thus work without the
    // platform.
    while (*pEnd != 0 && *pEnd < 0x80)
    {
        ++pEnd;
    }
    if (*pEnd == 0)
    {
        return std::string(strText, pEnd);
    }
    const std::unique_ptr<xercesc::XMLTranscoder> pTranscoder = NewUtf8Transcoder();
    if (!pTranscoder)
    {
        // Fails as the helper by name does.
        xercesc::TranscodeToStr oText(strText, "UTF-8");
        return std::string(reinterpret_cast<const char*>(oText.str()), oText.length());
    }
    xercesc::TranscodeToStr oText(strText, pTranscoder.get());
    // oText owns the buffer, so the bytes are copied out before it goes out of scope.
    return std::string(reinterpret_cast<const char*>(oText.str()), oText.length());
}

std::basic_string<XMLCh> Utf8ToXml(const std::string& strText)
{
    if (strText.empty())
    {
        return std::basic_string<XMLCh>();
    }
    // The cast matters where char is signed: the byte 0xC3 would read as -61 and pass for ASCII.
    if (std::all_of(strText.begin(), strText.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    {
        return std::basic_string<XMLCh>(strText.begin(), strText.end());
    }
    const XMLByte* pData = reinterpret_cast<const XMLByte*>(strText.data());
    const std::unique_ptr<xercesc::XMLTranscoder> pTranscoder = NewUtf8Transcoder();
    if (!pTranscoder)
    {
        xercesc::TranscodeFromStr oText(pData, strText.size(), "UTF-8");
        return std::basic_string<XMLCh>(oText.str(), oText.length());
    }
    xercesc::TranscodeFromStr oText(pData, strText.size(), pTranscoder.get());
    return std::basic_string<XMLCh>(oText.str(), oText.length());
}

class cXmlDomParser::cXmlDomParserPrivate : public vexo_util::d_ptr_impl<cXmlDomParser, cXmlDomParserPrivate>
{
public:
    cXmlDomParserPrivate()
    {
        // The parser's settings stay the same for later documents. Nothing is validated and no
        // schema or external DTD is loaded; external entities go to the empty resolver, and
        // internal ones expand up to the set limit, with their text placed directly in the tree.
        m_oSecurity.setEntityExpansionLimit(g_ui32XmlEntityExpansionLimit);
        m_oParser.setValidationScheme(xercesc::XercesDOMParser::Val_Never);
        m_oParser.setDoNamespaces(true);
        m_oParser.setDoSchema(false);
        m_oParser.setLoadSchema(false);
        m_oParser.setValidationSchemaFullChecking(false);
        m_oParser.setLoadExternalDTD(false);
        m_oParser.setSkipDTDValidation(true);
        m_oParser.setCreateEntityReferenceNodes(false);
        m_oParser.setDisableDefaultEntityResolution(true);
        m_oParser.setXMLEntityResolver(&m_oResolver);
        m_oParser.setSecurityManager(&m_oSecurity);
        m_oParser.setErrorHandler(&m_oErrors);
    }

    /// @p strName names the document in a refusal at a limit.
    std::shared_ptr<xercesc::DOMDocument> Parse(xercesc::InputSource& oSource,
                                                const std::string& strName)
    {
        // oLimits notes a refusal while oLimited feeds the parser. A limit cuts the input, so the
        // parser usually fails with an error about the cut; that error is swallowed and replaced
        // by the real reason. Without a refusal the parser's exception passes through unchanged.
        xsd_runtime::cLimitedInput oLimits(strName);
        xsd_runtime::cLimitedSource oLimited(oSource, oLimits);
        try
        {
            m_oParser.parse(oLimited);
        }
        catch (...)
        {
            // The parser's end-of-input error after the input was cut.
            if (!oLimits.IsRefused())
            {
                throw;
            }
        }
        // Tested after a normal return as well, so a document whose input was cut is not handed
        // out even if the parser accepted what it got.
        if (oLimits.IsRefused())
        {
            // The parser still owns the partial document; this frees it before the throw.
            m_oParser.resetDocumentPool();
            ThrowParseError(strName, oLimits.GetReason(), oLimits.GetRefusedLine());
        }
        // Adopting takes the document away from the parser, so it can outlive the parser and later
        // parses.
        return Own(m_oParser.adoptDocument());
    }

    cEmptyEntityResolver m_oResolver;
    cFatalErrorHandler m_oErrors;
    xercesc::SecurityManager m_oSecurity;
    // Declared last and so destroyed first: the parser holds plain pointers to the three members
    // above, which must outlive it.
    xercesc::XercesDOMParser m_oParser;
};

cXmlDomParser::cXmlDomParser()
{
    // Must come before the private part is made, since constructing a Xerces parser needs a
    // running platform.
    const tResult oInit = InitializeXmlPlatform();
    if (oInit.IsFailed())
    {
        throw oInit;
    }
    _d = new cXmlDomParserPrivate();
    _d.Set_p(this);
}

cXmlDomParser::~cXmlDomParser() = default;

std::shared_ptr<xercesc::DOMDocument> cXmlDomParser::ParseFile(const std::string& strPath)
{
    std::string strError;
    const std::unique_ptr<xercesc::InputSource> pSource =
        xsd_runtime::OpenRegularFile(strPath, strError);
    if (!pSource)
    {
        ThrowParseError(strPath, strError, 0);
    }
    return _d->Parse(*pSource, strPath);
}

std::shared_ptr<xercesc::DOMDocument> cXmlDomParser::ParseMemory(const tVoid* pData, tSize nSize,
                                                                 const std::string& strName)
{
    const std::basic_string<XMLCh> strXmlName = Utf8ToXml(strName);
    static const XMLByte s_aNoData[1] = {0};
    // A null pData is read as empty input whatever nSize says, and ends in the parser's fatal
    // error, since an empty text is no XML document. The buffer is not copied or adopted; it has
    // to stay valid only during this call.
    xercesc::MemBufInputSource oSource(pData != nullptr ? static_cast<const XMLByte*>(pData) : s_aNoData,
                                       pData != nullptr ? nSize : 0, strXmlName.c_str(), false);
    return _d->Parse(oSource, strName);
}

} // namespace ant
} // namespace model
} // namespace vexo
