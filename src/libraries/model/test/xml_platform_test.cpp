// The one Xerces set-up, from several threads at once.
#include <vexomodel.h>

#include <gtest/gtest.h>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace vexo::model::ant;

TEST(ModelXmlPlatform, InitialisesOnceAndParsesOnEveryThread)
{
    constexpr int s_nThreads = 8;
    std::atomic<int> nReady{0};
    std::atomic<int> nParsed{0};
    std::vector<std::thread> vecThreads;
    for (int nThread = 0; nThread < s_nThreads; ++nThread)
    {
        // The thread number is captured by value because the loop variable moves on while the
        // threads run. The counters are captured by reference and must outlive every thread, which
        // the joins below ensure.
        vecThreads.emplace_back(
            [&, nThread]
            {
                ++nReady;
                // Holds each thread until all eight have arrived, so that their calls to
                // InitializeXmlPlatform overlap instead of running one after another.
                while (nReady.load() < s_nThreads)
                {
                    std::this_thread::yield();
                }
                // Leaving early keeps nParsed below eight, so the check after the joins reports
                // the failure.
                if (InitializeXmlPlatform().IsFailed())
                {
                    return;
                }
                cXmlDomParser oParser;
                const std::string strText = "<r n=\"" + std::to_string(nThread) + "\"/>";
                const auto pDocument = oParser.ParseMemory(strText.data(), strText.size(), "thread");
                // Thread 3 parses <r n="3"/> and must read back "3", so a document mixed up
                // between threads is not counted.
                if (pDocument && XmlToUtf8(pDocument->getDocumentElement()->getAttribute(Utf8ToXml("n").c_str())) ==
                                     std::to_string(nThread))
                {
                    ++nParsed;
                }
            });
    }
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }
    EXPECT_EQ(nParsed.load(), s_nThreads);
    EXPECT_EQ(InitializeXmlPlatform(), ERR_NOERROR);
}

TEST(ModelXmlPlatform, TextsRoundTripThroughUtf8)
{
    ASSERT_EQ(InitializeXmlPlatform(), ERR_NOERROR);
    // One to four bytes per character; the last one takes two UTF-16 units.
    const std::string strText = "a\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80";
    const std::basic_string<XMLCh> strXml = Utf8ToXml(strText);
    // The last character, U+1F600, becomes a surrogate pair: 0x1F600 - 0x10000 = 0xF600, whose
    // upper ten bits give 0xD83D and lower ten 0xDE00.
    EXPECT_EQ(strXml, (std::basic_string<XMLCh>{u'a', 0xe4, 0x20ac, 0xd83d, 0xde00}));
    EXPECT_EQ(XmlToUtf8(strXml.c_str()), strText);
    EXPECT_EQ(XmlToUtf8(nullptr), "");
    EXPECT_TRUE(Utf8ToXml("").empty());
    // ASCII alone, with a NUL inside, and followed by a character beyond it.
    EXPECT_EQ(Utf8ToXml("az~\x7f"), (std::basic_string<XMLCh>{u'a', u'z', u'~', 0x7f}));
    // The explicit length keeps the text after the NUL; built from the literal alone, the string
    // would end at "a".
    EXPECT_EQ(Utf8ToXml(std::string("a\0b", 3)), (std::basic_string<XMLCh>{u'a', 0, u'b'}));
    for (const std::string& strCase : {std::string("plain ~ text"), std::string("ascii then \xc3\xa4")})
    {
        SCOPED_TRACE(strCase);
        EXPECT_EQ(XmlToUtf8(Utf8ToXml(strCase).c_str()), strCase);
    }
}

TEST(ModelXmlPlatform, ParseMemoryThrowsOnFatalErrors)
{
    cXmlDomParser oParser;
    const std::string strText = "<r><unclosed></r>";
    EXPECT_ANY_THROW(oParser.ParseMemory(strText.data(), strText.size(), "broken"));
    const std::string strGood = "<r/>";
    // The same parser must still work after the fatal error above.
    EXPECT_NE(oParser.ParseMemory(strGood.data(), strGood.size(), "good"), nullptr);
}
