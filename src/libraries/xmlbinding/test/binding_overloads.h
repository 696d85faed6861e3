// The parse and serialise overloads that every generated binding has, for
// the tests of each format. A format passes its function as a generic
// lambda:
//
//   Readers<xsdset::Settings>(strFile, [](auto&&... a)
//       { return xsdset::parseSettings(std::forward<decltype(a)>(a)...); });
#ifndef VEXOXMLBINDING_TEST_BINDING_OVERLOADS_H
#define VEXOXMLBINDING_TEST_BINDING_OVERLOADS_H

#include "system_test_support.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMErrorHandler.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{

/// Collects what the parser reports, for the overloads with a runtime handler.
class cCollectingHandler : public ::xsd::cxx::xml::error_handler<char>
{
public:
    bool handle(const std::string& /*strId*/, unsigned long /*nLine*/, unsigned long /*nColumn*/,
                severity /*eSeverity*/, const std::string& strMessage) override
    {
        // Only the message text is kept, without place or severity.
        m_vecMessages.push_back(strMessage);
        // False asks the parser to stop at this report.
        return false;
    }
    // Grows with each report and is not cleared here, so a test that expects silence needs a fresh
    // handler.
    std::vector<std::string> m_vecMessages;
};

/// The same for the overloads with a Xerces-C handler.
class cDomHandler : public xercesc::DOMErrorHandler
{
public:
    bool handleError(const xercesc::DOMError& /*oError*/) override
    {
        // Counts each report whatever its severity, since the error object is not looked at.
        ++m_nErrors;
        return false;
    }
    int m_nErrors = 0;
};

// Pairs of a label for the test trace and a function that turns document text into the parsed
// root.
template <typename TRoot>
using tReaders =
    std::vector<std::pair<std::string, std::function<std::unique_ptr<TRoot>(const std::string&)>>>;

/// The 14 reading overloads of @p fnParse, each given the document text
/// (the file overloads through @p strFile).
template <typename TRoot, typename TParse>
tReaders<TRoot> Readers(const std::string& strFile, TParse fnParse)
{
    const unsigned long nFlags = ant::g_nBindingReadFlags;
    // The returned functions run after this one has ended, so the handlers must be static. A
    // static is not captured by [=], which also lets the lambdas pass it on as a non-const
    // reference; a captured copy would be const.
    static cCollectingHandler s_oHandler;
    static cDomHandler s_oDomHandler;
    // Writes the text to the one shared path before each parse, so the file overloads can be
    // driven by text like the others.
    const auto fnFile = [strFile](const std::string& strText)
    {
        WriteFile(strFile, strText);
        return strFile;
    };
    const auto fnSource = [](const std::string& strText)
    {
        // The source refers to the bytes of the text and does not copy them, so it must not
        // outlive the string. Each caller below uses it up within the parse expression.
        return std::make_shared<xercesc::MemBufInputSource>(
            reinterpret_cast<const XMLByte*>(strText.data()), strText.size(), "memory");
    };
    const auto fnDom = [](const std::string& strText)
    {
        // Static, so the parser still exists when the caller works with the returned document.
        static ant::cXmlDomParser s_oParser;
        return s_oParser.ParseMemory(strText.data(), strText.size(), "memory");
    };
    // Each lambda copies the parse function and the file path, so the list stays usable after this
    // function returns. Temporaries such as the input source live until the parse call is
    // complete.
    return {
        {"1 file", [=](const std::string& s) { return fnParse(fnFile(s), nFlags); }},
        {"2 file, handler",
         [=](const std::string& s) { return fnParse(fnFile(s), s_oHandler, nFlags); }},
        {"3 file, DOM handler",
         [=](const std::string& s) { return fnParse(fnFile(s), s_oDomHandler, nFlags); }},
        {"4 stream",
         [=](const std::string& s)
         {
             // A named stream is needed, because a temporary does not bind to a non-const
             // reference.
             std::istringstream oIn(s);
             return fnParse(oIn, nFlags);
         }},
        {"5 stream, handler",
         [=](const std::string& s)
         {
             std::istringstream oIn(s);
             return fnParse(oIn, s_oHandler, nFlags);
         }},
        {"6 stream, DOM handler",
         [=](const std::string& s)
         {
             std::istringstream oIn(s);
             return fnParse(oIn, s_oDomHandler, nFlags);
         }},
        {"7 stream, id",
         [=](const std::string& s)
         {
             std::istringstream oIn(s);
             // The extra argument is an id for the document, which a stream does not have by
             // itself.
             return fnParse(oIn, "memory", nFlags);
         }},
        {"8 stream, id, handler",
         [=](const std::string& s)
         {
             std::istringstream oIn(s);
             return fnParse(oIn, "memory", s_oHandler, nFlags);
         }},
        {"9 stream, id, DOM handler",
         [=](const std::string& s)
         {
             std::istringstream oIn(s);
             return fnParse(oIn, "memory", s_oDomHandler, nFlags);
         }},
        {"10 input source", [=](const std::string& s) { return fnParse(*fnSource(s), nFlags); }},
        {"11 input source, handler",
         [=](const std::string& s) { return fnParse(*fnSource(s), s_oHandler, nFlags); }},
        {"12 input source, DOM handler",
         [=](const std::string& s) { return fnParse(*fnSource(s), s_oDomHandler, nFlags); }},
        {"13 DOM document", [=](const std::string& s) { return fnParse(*fnDom(s), nFlags); }},
        {"14 DOM document handed over",
         [=](const std::string& s)
         {
             // This overload takes over the document, while the parsed one is held by a shared
             // pointer. A deep clone gives it a document of its own; cloneNode() returns a plain
             // node, hence the cast.
             const std::shared_ptr<xercesc::DOMDocument> pParsed = fnDom(s);
             ::xml_schema::dom::unique_ptr<xercesc::DOMDocument> pOwned(
                 static_cast<xercesc::DOMDocument*>(pParsed->cloneNode(true)));
             return fnParse(std::move(pOwned), nFlags);
         }},
    };
}

/**
 * What the six stream and format-target overloads of @p fnSerialize write
 * of @p oRoot with @p oMap ("UTF-8"); @p oHandler and @p oDomHandler are
 * given to the overloads that take them.
 */
template <typename TRoot, typename TSerialize>
std::vector<std::pair<std::string, std::string>>
Written(const TRoot& oRoot, const ::xsd::cxx::xml::dom::namespace_infomap<char>& oMap,
        TSerialize fnSerialize, cCollectingHandler& oHandler, cDomHandler& oDomHandler)
{
    const unsigned long nFlags = ant::g_nBindingWriteFlags;
    std::vector<std::pair<std::string, std::string>> vecWritten;
    // One output per overload, so a difference can be traced to the overload that caused it.
    std::ostringstream oOut1, oOut2, oOut3;
    fnSerialize(oOut1, oRoot, oMap, "UTF-8", nFlags);
    // The handler goes between the root and the namespace map.
    fnSerialize(oOut2, oRoot, oHandler, oMap, "UTF-8", nFlags);
    fnSerialize(oOut3, oRoot, oDomHandler, oMap, "UTF-8", nFlags);
    vecWritten.emplace_back("1 stream", oOut1.str());
    vecWritten.emplace_back("2 stream, handler", oOut2.str());
    vecWritten.emplace_back("3 stream, DOM handler", oOut3.str());
    xercesc::MemBufFormatTarget oTarget4, oTarget5, oTarget6;
    fnSerialize(oTarget4, oRoot, oMap, "UTF-8", nFlags);
    fnSerialize(oTarget5, oRoot, oHandler, oMap, "UTF-8", nFlags);
    fnSerialize(oTarget6, oRoot, oDomHandler, oMap, "UTF-8", nFlags);
    // make_pair() turns the labels of different lengths into plain character pointers, which gives
    // the three entries one type, as the list requires.
    for (const auto& oTarget :
         {std::make_pair("4 target", &oTarget4), std::make_pair("5 target, handler", &oTarget5),
          std::make_pair("6 target, DOM handler", &oTarget6)})
    {
        // The bytes are taken by count and not up to a zero byte.
        vecWritten.emplace_back(oTarget.first, std::string(reinterpret_cast<const char*>(
                                                               oTarget.second->getRawBuffer()),
                                                           oTarget.second->getLen()));
    }
    return vecWritten;
}

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_TEST_BINDING_OVERLOADS_H
