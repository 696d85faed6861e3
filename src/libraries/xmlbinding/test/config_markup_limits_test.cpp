// The limits on the markup of configuration files: the element depth and
// the attributes of an element are followed on the bytes, each kind of file
// is refused with its file, line and limit within the first blocks of a
// document that passes one, and a FIFO is refused instead of waited on.
#include "system_test_support.h"

#include <vexoxsdruntime/xml_input_limits.h>

#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/sax/SAXParseException.hpp>

#include <sys/stat.h>
#include <fcntl.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

using xsd_runtime::cLimitedInput;
using xsd_runtime::g_nMaxAttributes;
using xsd_runtime::g_nMaxElementDepth;

// Nested(2, "x") gives "<e><e>x</e></e>", and a depth of 0 gives strInner alone. The tags add no
// line breaks, so the line on which a limit is passed depends on what the caller puts in front.
std::string Nested(unsigned nDepth, const std::string& strInner = "")
{
    std::string strText;
    for (unsigned nLevel = 0; nLevel < nDepth; ++nLevel)
    {
        strText += "<e>";
    }
    strText += strInner;
    for (unsigned nLevel = 0; nLevel < nDepth; ++nLevel)
    {
        strText += "</e>";
    }
    return strText;
}

// Attributes(2) gives "<e a0='1' a1='1'/>". The running number keeps the names distinct, since XML
// forbids a repeated attribute name in one element.
std::string Attributes(unsigned nCount)
{
    std::string strText = "<e";
    for (unsigned nAttribute = 0; nAttribute < nCount; ++nAttribute)
    {
        strText += " a" + std::to_string(nAttribute) + "='1'";
    }
    return strText + "/>";
}

// Puts a byte order mark in front and widens each char with a zero byte, so it holds for ASCII
// text only: "<" becomes 3C 00 in little endian and 00 3C in big endian.
std::string Utf16(const std::string& strText, bool bLittle)
{
    std::string strWide = bLittle ? std::string("\xFF\xFE") : std::string("\xFE\xFF");
    for (const char cChar : strText)
    {
        // The zero byte is added as a char or as a counted string; a literal "\0" would be read as
        // an empty C string and the byte would be lost.
        strWide += bLittle ? std::string(1, cChar) + '\0' : std::string(1, '\0') + cChar;
    }
    return strWide;
}

// Each document goes through a fresh cLimitedInput three times, cut into different pieces, and
// must end the same each time. The state of the scan therefore has to carry over between calls of
// Scan, even in the middle of a tag, a comment end or a UTF-16 unit.
TEST(XmlInputLimits, DepthAndAttributesAreFollowedOnTheBytes)
{
    struct tCase
    {
        const char* strCase;
        std::string strText;
        bool bRefused;
        // Line of the tag that passes the limit, counted from 1. It is 0 for documents within the
        // limits, where it is not compared.
        std::uint64_t nLine;
    };
    const std::string strDeclaration = "<?xml version='1.0'?>\n";
    const tCase aCases[] = {
        {"at the depth limit", strDeclaration + Nested(g_nMaxElementDepth), false, 0},
        {"one level deeper", strDeclaration + Nested(g_nMaxElementDepth + 1), true, 2},
        {"deeper on a later line", "<r>\n\n" + Nested(g_nMaxElementDepth) + "</r>", true, 3},
        {"siblings do not nest",
         "<r>" +
             []
             {
                 // Empty elements and elements with an end tag alternate, and both must bring the
                 // depth back to that of <r>. The slash in a='/' belongs to the value and does not
                 // make the tag an empty element.
                 std::string strSiblings;
                 for (int n = 0; n < 100000; ++n)
                 {
                     strSiblings += n % 2 == 0 ? "<e/>" : "<e a='/'></e>";
                 }
                 return strSiblings;
             }() +
             "</r>",
         false, 0},
        {"at the attribute limit", "<r>" + Attributes(g_nMaxAttributes) + "</r>", false, 0},
        {"one attribute more", "<r>\n" + Attributes(g_nMaxAttributes + 1) + "</r>", true, 2},
        {"markup inside values, comments, sections and instructions",
         "<r a='<e><e>=' b=\"=>\">" +
             []
             {
                 // Each round holds three <e> that are not elements, and there are more rounds
                 // than levels allowed, so counting even one of them per round would pass the
                 // limit. "- ->" does not end the comment, while "]]]>" ends the section with one
                 // bracket left as content.
                 std::string strQuiet;
                 for (unsigned n = 0; n < g_nMaxElementDepth + 10; ++n)
                 {
                     strQuiet += "<!-- <e> - -> --><![CDATA[<e>]]]><?pi <e> ?>";
                 }
                 return strQuiet;
             }() +
             "</r>",
         false, 0},
        {"a declaration", "<!DOCTYPE r [<!ELEMENT r ANY>]>" + Nested(10), false, 0},
        {"UTF-16 little endian", Utf16(Nested(g_nMaxElementDepth + 1), true), true, 1},
        {"UTF-16 big endian", Utf16(Nested(g_nMaxElementDepth + 1), false), true, 1},
        {"UTF-16 at the limit", Utf16(Nested(g_nMaxElementDepth), true), false, 0},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        // The odd lengths 1 and 7 split two-byte units between calls; the last piece is the whole
        // text in one call. The text must not be empty, or the step of the loop below would be 0.
        for (const std::size_t nPiece : {std::size_t{1}, std::size_t{7}, sCase.strText.size()})
        {
            SCOPED_TRACE(nPiece);
            cLimitedInput oLimits("doc.xml");
            const unsigned char* pBytes =
                reinterpret_cast<const unsigned char*>(sCase.strText.data());
            bool bPassed = true;
            for (std::size_t nAt = 0; nAt < sCase.strText.size(); nAt += nPiece)
            {
                // Scan stands left of the && so that the pieces after a refusal are scanned too:
                // with the operands swapped they would be skipped. IsRefused below thus also shows
                // that later input does not undo a refusal.
                bPassed =
                    oLimits.Scan(pBytes + nAt, std::min(nPiece, sCase.strText.size() - nAt)) &&
                    bPassed;
            }
            EXPECT_EQ(oLimits.IsRefused(), sCase.bRefused);
            EXPECT_EQ(bPassed, !sCase.bRefused);
            if (sCase.bRefused)
            {
                EXPECT_EQ(oLimits.GetRefusedLine(), sCase.nLine);
                EXPECT_EQ(
                    oLimits.GetRefusal().compare(0, 8 + std::to_string(sCase.nLine).size() + 2,
                                                 "doc.xml:" + std::to_string(sCase.nLine) + ": "),
                    0)
                    << oLimits.GetRefusal();
            }
        }
    }
}

/// Counts the bytes the parser takes from a text.
class cCountingBuffer : public std::streambuf
{
public:
    explicit cCountingBuffer(const std::string& strText) : m_strText(strText) {}
    // Counts what was handed out, whole blocks included, so it is an upper bound for what the
    // parser has worked on.
    std::size_t Taken() const { return m_nTaken; }

protected:
    // Giving at most what is left keeps m_nTaken within the text, so the subtraction cannot wrap.
    // At the end it gives 0 bytes, which the stream takes as the end of the file.
    std::streamsize xsgetn(char* pTarget, std::streamsize nCount) override
    {
        const std::size_t nGiven =
            std::min<std::size_t>(static_cast<std::size_t>(nCount), m_strText.size() - m_nTaken);
        m_strText.copy(pTarget, nGiven, m_nTaken);
        m_nTaken += nGiven;
        return static_cast<std::streamsize>(nGiven);
    }
    // Only looks at the next byte and must not count it. No get area is ever set, so each
    // single-character access of the stream arrives here or in uflow; to_int_type keeps a byte
    // 0xFF apart from eof.
    int_type underflow() override
    {
        return m_nTaken < m_strText.size() ? traits_type::to_int_type(m_strText[m_nTaken])
                                           : traits_type::eof();
    }
    // The inherited uflow advances through the get area, which this buffer does not have, so
    // taking one byte needs its own version.
    int_type uflow() override
    {
        return m_nTaken < m_strText.size() ? traits_type::to_int_type(m_strText[m_nTaken++])
                                           : traits_type::eof();
    }

private:
    // Refers to the caller's text, which must outlive the buffer.
    const std::string& m_strText;
    std::size_t m_nTaken = 0;
};

std::string GraphDocument(const std::string& strBody)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<graph_file xmlns=\"vexo/xsd/graph\">\n" +
           strBody + "</graph_file>\n";
}

// The parser's cost grows with the square of the depth and of the
// attributes of an element; it never sees more than the first blocks of a
// document that passes a limit.
TEST(ConfigMarkupLimits, TheParserStopsWithinTheFirstBlocksOfADocumentPastALimit)
{
    InitXml();
    struct tCase
    {
        const char* strCase;
        std::string strText;
        std::string strReason;
        unsigned long long nLine;
    };
    const tCase aCases[] = {
        {"30,000 levels", GraphDocument(Nested(30000)), "elements nested deeper than 256 levels",
         3},
        {"20,000 attributes", GraphDocument("\n" + Attributes(20000)),
         "an element with more than 1024 attributes", 4},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        // Gives the bound on the taken bytes its meaning: 30000 levels of "<e>" and "</e>" are
        // 210000 bytes, well above 128 KiB, so a parser that read everything would fail below.
        ASSERT_GT(sCase.strText.size(), std::size_t{200000});
        cCountingBuffer oBuffer(sCase.strText);
        std::istream oInput(&oBuffer);
        std::string strError;
        unsigned long long nLine = 0;
        // If nothing is thrown, strError stays empty and nLine 0, and the comparisons below fail.
        try
        {
            vexo::xsd::graph::parseGraph_file(oInput, "deep.vexograph", ant::g_nBindingReadFlags);
        }
        catch (const ::xsd::cxx::tree::parsing<char>& oError)
        {
            ASSERT_FALSE(oError.diagnostics().empty());
            strError = oError.diagnostics().front().message();
            nLine = oError.diagnostics().front().line();
        }
        EXPECT_EQ(strError, sCase.strReason);
        EXPECT_EQ(nLine, sCase.nLine);
        // 131072 bytes leave room for reading in blocks, well past the point where the limit is
        // hit.
        EXPECT_LT(oBuffer.Taken(), std::size_t{128} * 1024);
    }
}

template <typename TRepository>
std::function<std::shared_ptr<ant::cBaseModelRepository>()> Make()
{
    // Returns a maker instead of an instance, so each Load starts on a new repository and no state
    // of the first document reaches the second. The common base type lets all kinds share one
    // table.
    return [] { return std::make_shared<TRepository>(); };
}

TEST(ConfigMarkupLimits, EveryKindOfConfigurationFileIsRefusedWithItsFileLineAndLimit)
{
    InitXml();
    const std::vector<
        std::pair<const char*, std::function<std::shared_ptr<ant::cBaseModelRepository>()>>>
        vecKinds = {
            {"a.vexosystem", Make<cSystemModelRepository>()},
            {"a.vexosession", Make<cSessionModelRepository>()},
            {"a.vexograph", Make<cGraphModelRepository>()},
            {"a.vexoenvironment", Make<environment::cEnvironmentModelRepository>()},
            {"a.vexoproperties", Make<cPropertiesModelRepository>()},
            {"a.vexoconfiglayout", Make<cLayoutModelRepository>()},
            {"a.vexosettings", Make<cesettings::cCesettingsModelRepository>()},
            {"remote_connections.xml", Make<cRemoteModelRepository>()},
            {"a.vexoplugindescription", Make<cPlugindescriptionModelRepository>()},
        };
    const std::vector<std::pair<std::string, std::string>> vecDocuments = {
        {"<r>\n" + Nested(100000) + "</r>\n", "elements nested deeper than 256 levels"},
        {"<r>\n\n" + Attributes(100000) + "</r>\n", "an element with more than 1024 attributes"},
    };
    const cTempDir oDir;
    for (const auto& oKind : vecKinds)
    {
        SCOPED_TRACE(oKind.first);
        const std::string strPath = oDir.File(oKind.first);
        for (std::size_t nDocument = 0; nDocument < vecDocuments.size(); ++nDocument)
        {
            WriteFile(strPath, vecDocuments[nDocument].first);
            const tResult oResult = oKind.second()->Load(strPath, false);
            ASSERT_TRUE(oResult.IsFailed());
            const std::string strText = oResult.GetDescription();
            EXPECT_NE(strText.find(vecDocuments[nDocument].second), std::string::npos) << strText;
            EXPECT_NE(strText.find(strPath), std::string::npos) << strText;
            // The index gives the line: document 0 must be reported with ":2:" and document 1 with
            // ":3:".
            EXPECT_NE(strText.find(":" + std::to_string(nDocument + 2) + ":"), std::string::npos)
                << strText;
        }
    }
}

// A writer opens the FIFO after each generous bound until the read returned,
// so that a reader that waits for one (once or more) ends all the same.
class cFifo
{
public:
    explicit cFifo(const std::string& strPath) : m_strPath(strPath)
    {
        // False also when the path already exists, so a FIFO left by an earlier case would show
        // here.
        m_bMade = ::mkfifo(strPath.c_str(), 0600) == 0;
        // Started in the constructor body, when the mutex, the condition and the flags that the
        // thread uses are initialised.
        m_oWriter = std::thread(
            [this]
            {
                std::unique_lock<std::mutex> oLock(m_oMutex);
                // wait_for releases the mutex while it waits and returns the value of m_bDone:
                // false after 20 seconds runs the body, true ends the thread. A read that is
                // refused at once therefore never meets a writer.
                while (
                    !m_oDone.wait_for(oLock, std::chrono::seconds(20), [this] { return m_bDone; }))
                {
                    // Opens only while a reader waits; never waits itself.
                    const int nFile = ::open(m_strPath.c_str(), O_WRONLY | O_NONBLOCK);
                    if (nFile >= 0)
                    {
                        // Opening a FIFO for writing with O_NONBLOCK fails while nobody has it
                        // open for reading, so a valid descriptor proves a reader. The close that
                        // follows gives that reader the end of the file. The flag is written with
                        // the mutex held.
                        m_bWaited = true;
                        ::close(nFile);
                    }
                }
            });
    }
    ~cFifo()
    {
        {
            // Setting the flag under the mutex keeps the writer from missing it between its check
            // and its wait. The lock must end before the join, because the writer needs the mutex
            // to wake up and leave.
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_bDone = true;
        }
        m_oDone.notify_all();
        m_oWriter.join();
    }
    bool IsMade() const { return m_bMade; }
    // Conclusive only after the read has returned: a reader that blocked could not return before
    // the writer opened the FIFO and set the flag.
    bool ReaderWaited()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_bWaited;
    }

private:
    std::string m_strPath;
    bool m_bMade = false;
    std::mutex m_oMutex;
    std::condition_variable m_oDone;
    bool m_bDone = false;
    bool m_bWaited = false;
    std::thread m_oWriter;
};

TEST(ConfigMarkupLimits, AFifoIsRefusedInsteadOfWaitedOn)
{
    InitXml();
    const cTempDir oDir;
    const std::string strPath = oDir.File("main.vexograph");
    struct tCase
    {
        const char* strCase;
        // Returns the text of the error, or an empty string when the read raises none, which then
        // fails the search for the message.
        std::function<std::string()> fnRead;
    };
    const tCase aCases[] = {
        {"graph repository", [&]
         { return std::string(cGraphModelRepository().Load(strPath, false).GetDescription()); }},
        {"binding",
         [&]
         {
             try
             {
                 // Passes the path instead of a stream, so that opening the file is left to the
                 // binding.
                 vexo::xsd::graph::parseGraph_file(strPath, ant::g_nBindingReadFlags);
             }
             catch (const ::xsd::cxx::tree::parsing<char>& oError)
             {
                 return oError.diagnostics().empty() ? std::string()
                                                     : oError.diagnostics().front().message();
             }
             return std::string();
         }},
        {"DOM parser",
         [&]
         {
             try
             {
                 ant::cXmlDomParser().ParseFile(strPath);
             }
             catch (const xercesc::SAXParseException& oError)
             {
                 return ant::XmlToUtf8(oError.getMessage());
             }
             return std::string();
         }},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        std::string strText;
        {
            // The block destroys oFifo, and so joins its writer, before the path is removed. The
            // removal is needed because the next case makes its FIFO at the same path.
            cFifo oFifo(strPath);
            ASSERT_TRUE(oFifo.IsMade());
            strText = sCase.fnRead();
            EXPECT_FALSE(oFifo.ReaderWaited());
        }
        ::unlink(strPath.c_str());
        EXPECT_NE(strText.find(strPath + ": not a regular file"), std::string::npos) << strText;
    }
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
