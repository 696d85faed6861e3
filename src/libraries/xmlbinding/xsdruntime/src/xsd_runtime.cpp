/*
 * Parses XML into DOM documents for the XSD tree runtime and reads numbers from the front of
 * loosely formed text. The parse specialisations at the end stand in for the library's own for
 * char: those taking a URI go through ParseLocalFile, and all of them end in ParseSafely, which
 * sets up a fresh Xerces parser and runs it over a source with limits. Problems reach the caller
 * in two ways: parser errors go to the caller's handler and give an empty document, while refusals
 * are thrown as a parsing exception. Nothing here initialises Xerces, so that must happen before a
 * parse.
 */
#include <vexoxsdruntime/xsd_runtime.h>

#include <vexoxsdruntime/xml_input_limits.h>

#include <xsd/cxx/tree/exceptions.hxx>
#include <xsd/cxx/xml/dom/bits/error-handler-proxy.hxx>

#include <xercesc/dom/DOMConfiguration.hpp>
#include <xercesc/dom/DOMError.hpp>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationLS.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMLSException.hpp>
#include <xercesc/dom/DOMLSParser.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/sax/InputSource.hpp>
#include <xercesc/util/BinInputStream.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <cctype>
#include <charconv>
#include <limits>
#include <memory>
#include <system_error>

namespace vexo
{
namespace xsd_runtime
{

// Skips white space, takes one optional sign and then digits up to the first other character, so "
// -12px" gives -12. Text without a digit gives 0 before the bounds are looked at. The clamping
// expects nMin not to be above nMax.
long long ParseLeadingInteger(const std::string& strText, long long nMin, long long nMax)
{
    std::size_t nPos = 0;
    // isspace is defined only for unsigned char values and EOF, so a negative plain char has to be
    // cast first.
    while (nPos < strText.size() && std::isspace(static_cast<unsigned char>(strText[nPos])) != 0)
    {
        ++nPos;
    }
    bool bNegative = false;
    if (nPos < strText.size() && (strText[nPos] == '+' || strText[nPos] == '-'))
    {
        bNegative = strText[nPos] == '-';
        ++nPos;
    }
    // Saturates far beyond every 32-bit bound, then clamps.
    const unsigned long long nCap = 1ULL << 40;
    unsigned long long nMagnitude = 0;
    bool bDigits = false;
    for (; nPos < strText.size() && strText[nPos] >= '0' && strText[nPos] <= '9'; ++nPos)
    {
        bDigits = true;
        // Digits after the cap is reached are passed over. The last step starts below 2^40, so the
        // magnitude stays near 1.1e13 at most and the later cast to signed cannot overflow.
        // Fourteen nines stop growing at 9999999999999, after the thirteenth, and then clamp; this
        // works for bounds below 2^40 in magnitude.
        if (nMagnitude < nCap)
        {
            nMagnitude = nMagnitude * 10u + static_cast<unsigned long long>(strText[nPos] - '0');
        }
    }
    if (!bDigits)
    {
        return 0;
    }
    const long long nValue =
        bNegative ? -static_cast<long long>(nMagnitude) : static_cast<long long>(nMagnitude);
    if (nValue < nMin)
    {
        return nMin;
    }
    return nValue > nMax ? nMax : nValue;
}

// Finds the extent of the number by hand and leaves the conversion to from_chars, which does not
// depend on the locale. An exponent is not part of the extent, so "1.5e3" gives 1.5.
double ParseLeadingDecimal(const std::string& strText)
{
    std::size_t nPos = 0;
    while (nPos < strText.size() && std::isspace(static_cast<unsigned char>(strText[nPos])) != 0)
    {
        ++nPos;
    }
    bool bNegative = false;
    if (nPos < strText.size() && (strText[nPos] == '+' || strText[nPos] == '-'))
    {
        bNegative = strText[nPos] == '-';
        ++nPos;
    }
    // The range for the conversion starts after the sign because from_chars does not accept a
    // leading plus.
    const std::size_t nBegin = nPos;
    bool bDigits = false;
    bool bLarge = false; // a non-zero digit before the point
    for (; nPos < strText.size() && strText[nPos] >= '0' && strText[nPos] <= '9'; ++nPos)
    {
        bDigits = true;
        bLarge = bLarge || strText[nPos] != '0';
    }
    if (nPos < strText.size() && strText[nPos] == '.')
    {
        ++nPos;
        for (; nPos < strText.size() && strText[nPos] >= '0' && strText[nPos] <= '9'; ++nPos)
        {
            bDigits = true;
        }
    }
    // A lone sign or point ends here, as do words such as "inf"; "5." and ".5" each hold a digit
    // and go on.
    if (!bDigits)
    {
        return 0.0;
    }
    double dMagnitude = 0.0;
    const char* pBegin = strText.data() + nBegin;
    const std::from_chars_result sResult =
        std::from_chars(pBegin, strText.data() + nPos, dMagnitude, std::chars_format::fixed);
    // from_chars leaves dMagnitude unchanged on a range error and does not tell which end was
    // passed, so bLarge decides: a 1 followed by 400 zeros gives the largest double, while a
    // point, 400 zeros and a 1 give 0.
    if (sResult.ec == std::errc::result_out_of_range)
    {
        // Too many digits before the point, or too small a fraction.
        dMagnitude = bLarge ? std::numeric_limits<double>::max() : 0.0;
    }
    else if (sResult.ec != std::errc())
    {
        dMagnitude = 0.0;
    }
    return bNegative ? -dMagnitude : dMagnitude;
}

namespace
{

namespace dom = ::xsd::cxx::xml::dom;

typedef XSD_DOM_AUTO_PTR<xercesc::DOMDocument> tDocument;

/// A parsing error with one diagnostic, for inputs that the parser refuses
/// by an exception or that are refused before it runs.
[[noreturn]] void Refuse(const std::string& strUri, const std::string& strMessage,
                         unsigned long long nLine = 0)
{
    ::xsd::cxx::tree::diagnostics<char> oDiagnostics;
    // The column is always 0, and the line is 0 when the caller knows none.
    oDiagnostics.push_back(::xsd::cxx::tree::error<char>(::xsd::cxx::tree::severity::error, strUri,
                                                         nLine, 0, strMessage));
    throw ::xsd::cxx::tree::parsing<char>(oDiagnostics);
}

/// The local path a URI or file name names; refuses every other scheme.
std::string LocalPath(const std::string& strUri)
{
    // A scheme is a letter, then letters, digits, '+', '-' or '.', up to a colon. In "dir/a:b.xml"
    // the scan stops at the slash, so the whole text is returned as a path.
    std::size_t nPos = 0;
    if (!strUri.empty() && std::isalpha(static_cast<unsigned char>(strUri[0])) != 0)
    {
        nPos = 1;
        while (nPos < strUri.size() &&
               (std::isalnum(static_cast<unsigned char>(strUri[nPos])) != 0 ||
                strUri[nPos] == '+' || strUri[nPos] == '-' || strUri[nPos] == '.'))
        {
            ++nPos;
        }
    }
    if (nPos == 0 || nPos >= strUri.size() || strUri[nPos] != ':')
    {
        return strUri;
    }
    std::string strScheme = strUri.substr(0, nPos);
    for (char& c : strScheme)
    {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (strScheme != "file")
    {
        Refuse(strUri, "only local files are read, not '" + strScheme + "' resources");
    }
    std::string strPath = strUri.substr(nPos + 1);
    if (strPath.compare(0, 2, "//") == 0)
    {
        const std::size_t nSlash = strPath.find('/', 2);
        const std::string strHost =
            strPath.substr(2, nSlash == std::string::npos ? std::string::npos : nSlash - 2);
        if (!strHost.empty() && strHost != "localhost")
        {
            Refuse(strUri, "only local files are read, not files of host '" + strHost + "'");
        }
        strPath = nSlash == std::string::npos ? std::string("/") : strPath.substr(nSlash);
    }
    return strPath;
}

/// The parser's own words for a refused DOCTYPE are "invalid document
/// structure", which it says of other inputs too (empty ones, text); when
/// the input holds a DOCTYPE the handler is told so.
class cExplainingErrorHandler final : public xercesc::DOMErrorHandler
{
public:
    cExplainingErrorHandler(xercesc::DOMErrorHandler& oInner, const cLimitedInput& oLimits)
        : m_oInner(oInner), m_oLimits(oLimits)
    {
    }

    // Returning false asks the parser to stop; otherwise the inner handler's answer is passed on.
    bool handleError(const xercesc::DOMError& oError) override
    {
        if (m_oLimits.IsRefused())
        {
            // The input was cut at a limit; the refusal tells why.
            return false;
        }
        if (::xsd::cxx::xml::transcode<char>(oError.getMessage()) != "invalid document structure" ||
            !m_oLimits.BeginsWith("<!DOCTYPE"))
        {
            return m_oInner.handleError(oError);
        }
        // The replacement error is a temporary that lives only until the inner handler returns, so
        // that handler must not keep a reference to it.
        return m_oInner.handleError(cExplainedError(oError));
    }

private:
    // Changes the message alone; severity, location and the rest come from the parser's error, so
    // the inner handler still sees where and how badly the parse failed.
    class cExplainedError final : public xercesc::DOMError
    {
    public:
        explicit cExplainedError(const xercesc::DOMError& oError)
            : m_oError(oError),
              m_oMessage("a DOCTYPE is not accepted (no DTD, no entity declarations)")
        {
        }
        ErrorSeverity getSeverity() const override { return m_oError.getSeverity(); }
        const XMLCh* getMessage() const override { return m_oMessage.c_str(); }
        xercesc::DOMLocator* getLocation() const override { return m_oError.getLocation(); }
        void* getRelatedException() const override { return m_oError.getRelatedException(); }
        const XMLCh* getType() const override { return m_oError.getType(); }
        void* getRelatedData() const override { return m_oError.getRelatedData(); }

    private:
        const xercesc::DOMError& m_oError;
        ::xsd::cxx::xml::string m_oMessage;
    };

    // Neither object is owned; both must outlive the parse that reports to this handler.
    xercesc::DOMErrorHandler& m_oInner;
    const cLimitedInput& m_oLimits;
};

// Returns an empty pointer when the parse failed and the handler has been told, and throws when
// the input itself is refused. The source and the handler are only borrowed for the call.
tDocument ParseSafely(xercesc::InputSource& oSource, xercesc::DOMErrorHandler& oHandler,
                      const ::xsd::cxx::xml::properties<char>& oProperties, unsigned long nFlags)
{
    using namespace xercesc;
    static const XMLCh s_strLs[] = {chLatin_L, chLatin_S, chNull};
    DOMImplementation* pImplementation = DOMImplementationRegistry::getDOMImplementation(s_strLs);
    XSD_DOM_AUTO_PTR<DOMLSParser> pParser(
        pImplementation->createLSParser(DOMImplementationLS::MODE_SYNCHRONOUS, 0));
    DOMConfiguration* pConfig = pParser->getDomConfig();

    // As the tree runtime sets the parser up.
    pConfig->setParameter(XMLUni::fgDOMComments, false);
    pConfig->setParameter(XMLUni::fgDOMDatatypeNormalization, true);
    pConfig->setParameter(XMLUni::fgDOMEntities, false);
    pConfig->setParameter(XMLUni::fgDOMNamespaces, true);
    pConfig->setParameter(XMLUni::fgDOMElementContentWhitespace, false);
    const bool bValidate = (nFlags & dom::dont_validate) == 0;
    pConfig->setParameter(XMLUni::fgDOMValidate, bValidate);
    pConfig->setParameter(XMLUni::fgXercesSchema, bValidate);
    pConfig->setParameter(XMLUni::fgXercesSchemaFullChecking, false);
    // Lets one namespace be imported from several schema documents; it matters only when
    // validating.
    if (bValidate && (nFlags & dom::no_muliple_imports) == 0)
    {
        pConfig->setParameter(XMLUni::fgXercesHandleMultipleImports, true);
    }
    // The parser is released when this function returns. Without this setting it would take the
    // document with it, and the caller would get a dangling pointer.
    pConfig->setParameter(XMLUni::fgXercesUserAdoptsDOMDocument, true);
    ::xsd::cxx::xml::string oSchemaLocation(oProperties.schema_location());
    // The converted text is a named local because the parser is given a raw pointer to it, which
    // must stay valid during the parse.
    if (!oProperties.schema_location().empty())
    {
        pConfig->setParameter(XMLUni::fgXercesSchemaExternalSchemaLocation,
                              const_cast<void*>(static_cast<const void*>(oSchemaLocation.c_str())));
    }
    ::xsd::cxx::xml::string oNoNamespaceLocation(oProperties.no_namespace_schema_location());
    if (!oProperties.no_namespace_schema_location().empty())
    {
        pConfig->setParameter(
            XMLUni::fgXercesSchemaExternalNoNameSpaceSchemaLocation,
            const_cast<void*>(static_cast<const void*>(oNoNamespaceLocation.c_str())));
    }

    // What outside input must not do: declare a DTD or entities, load any
    // other resource, expand entities without bound.
    pConfig->setParameter(XMLUni::fgDOMDisallowDoctype, true);
    pConfig->setParameter(XMLUni::fgXercesLoadExternalDTD, false);
    pConfig->setParameter(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    pConfig->setParameter(XMLUni::fgXercesLoadSchema, false);
    // Passed by address as well, so it has to stay in scope until the parse is over.
    SecurityManager oSecurity;
    oSecurity.setEntityExpansionLimit(g_nEntityExpansionLimit);
    pConfig->setParameter(XMLUni::fgXercesSecurityManager, &oSecurity);

    const XMLCh* strSourceId = oSource.getSystemId();
    const std::string strId =
        strSourceId != nullptr ? ::xsd::cxx::xml::transcode<char>(strSourceId) : std::string();
    // Errors travel from the parser to oProxy, then oExplaining, then the caller's handler. The
    // proxy sits outermost so that it can record a failure for the check after the parse.
    cLimitedInput oLimits(strId);
    cLimitedSource oLimitedSource(oSource, oLimits);
    cExplainingErrorHandler oExplaining(oHandler, oLimits);
    dom::bits::error_handler_proxy<char> oProxy(oExplaining);
    pConfig->setParameter(XMLUni::fgDOMErrorHandler, &oProxy);
    // The false keeps the wrapper from adopting oLimitedSource, which is on the stack and must not
    // be deleted.
    Wrapper4InputSource oWrapper(&oLimitedSource, false);
    tDocument pDocument;
    // DOMLSException has to be caught before its base DOMException. It means the parse was stopped
    // after an error went through the handler, so nothing is added and pDocument stays empty.
    try
    {
        pDocument.reset(pParser->parse(&oWrapper));
    }
    catch (const DOMLSException&)
    {
    }
    catch (const DOMException& oError)
    {
        // Thrown from within the parse, for example for an XML declaration
        // of an unknown version.
        Refuse(strId, "the document can not be read (an unsupported XML declaration?): " +
                          ::xsd::cxx::xml::transcode<char>(oError.getMessage()));
    }
    // Comes before the check for failure: the explaining handler holds back parser errors once a
    // limit is hit, so without this throw the caller would get an empty document and no reason.
    if (oLimits.IsRefused())
    {
        Refuse(strId, oLimits.GetReason(), oLimits.GetRefusedLine());
    }
    // A parser that went on after an error may still deliver a document; it is dropped so that a
    // partial tree is not taken for a good one.
    if (oProxy.failed())
    {
        pDocument.reset();
    }
    return pDocument;
}

tDocument ParseLocalFile(const std::string& strUri, xercesc::DOMErrorHandler& oHandler,
                         const ::xsd::cxx::xml::properties<char>& oProperties, unsigned long nFlags)
{
    const std::string strPath = LocalPath(strUri);
    std::string strError;
    // Owned here until ParseSafely returns, since that function reads from the source without
    // taking it over.
    const std::unique_ptr<xercesc::InputSource> pSource = OpenRegularFile(strPath, strError);
    if (!pSource)
    {
        Refuse(strUri, strError);
    }
    return ParseSafely(*pSource, oHandler, oProperties, nFlags);
}

} // namespace
} // namespace xsd_runtime
} // namespace vexo

namespace xsd
{
namespace cxx
{
namespace xml
{
namespace dom
{

// An explicit specialisation must be declared before anything instantiates the template for char,
// so code calling these functions needs to see their declarations first.
template <>
XSD_DOM_AUTO_PTR<xercesc::DOMDocument>
parse<char>(xercesc::InputSource& oSource, error_handler<char>& oHandler,
            const properties<char>& oProperties, unsigned long nFlags)
{
    // Only adapts the library's handler to the Xerces interface; ParseSafely keeps its own proxy
    // to notice failures.
    bits::error_handler_proxy<char> oProxy(oHandler);
    return vexo::xsd_runtime::ParseSafely(oSource, oProxy, oProperties, nFlags);
}

template <>
XSD_DOM_AUTO_PTR<xercesc::DOMDocument>
parse<char>(xercesc::InputSource& oSource, xercesc::DOMErrorHandler& oHandler,
            const properties<char>& oProperties, unsigned long nFlags)
{
    return vexo::xsd_runtime::ParseSafely(oSource, oHandler, oProperties, nFlags);
}

template <>
XSD_DOM_AUTO_PTR<xercesc::DOMDocument>
parse<char>(const std::basic_string<char>& strUri, error_handler<char>& oHandler,
            const properties<char>& oProperties, unsigned long nFlags)
{
    bits::error_handler_proxy<char> oProxy(oHandler);
    return vexo::xsd_runtime::ParseLocalFile(strUri, oProxy, oProperties, nFlags);
}

template <>
XSD_DOM_AUTO_PTR<xercesc::DOMDocument>
parse<char>(const std::basic_string<char>& strUri, xercesc::DOMErrorHandler& oHandler,
            const properties<char>& oProperties, unsigned long nFlags)
{
    return vexo::xsd_runtime::ParseLocalFile(strUri, oHandler, oProperties, nFlags);
}

} // namespace dom
} // namespace xml
} // namespace cxx
} // namespace xsd
