// The signal providers over a recording registry, real sample streams with
// flash writers and request brokers, and a stand-in session.
#include "support/signal_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace media_description_test
{
namespace
{

using vexo::services::ant::cSignalProviders;
using vexo::services::ant::sAllowBlockList;

/// How many entries of @p vecJournal are @p strEntry.
size_t CountOf(const std::vector<std::string>& vecJournal, const std::string& strEntry)
{
    // Equal entries are counted in full, so a result of 1 proves both that the entry is there and
    // that it was not repeated.
    return static_cast<size_t>(std::count(vecJournal.begin(), vecJournal.end(), strEntry));
}

/// The position of @p strEntry in @p vecJournal, or the size.
size_t IndexOf(const std::vector<std::string>& vecJournal, const std::string& strEntry)
{
    // A missing entry gives the size, which is greater than every real position. A check that A
    // comes before B therefore also passes when B is missing, so B's presence needs a check of its
    // own.
    return static_cast<size_t>(std::find(vecJournal.begin(), vecJournal.end(), strEntry) - vecJournal.begin());
}

// The fixture for the tests that need one stand and one set of providers. Tests add streams to the
// stand, start the session and then call Create(). After that the stream provider's worker handles
// types and samples on its own thread, so a test has to wait for a journal entry, a published
// value or an idle worker before it looks at results.
class cSignalProvidersTest : public ::testing::Test
{
protected:
    tResult Create(const char* strAllow = "*", const char* strBlock = "")
    {
        return m_oProviders.Create(std::make_shared<const sAllowBlockList>(strAllow, strBlock));
    }

    /// Waits until every stream provider's worker has handled what it was
    /// given: a write delivers on the writing thread, so what was written
    /// before has reached the worker.
    tVoid WaitIdle()
    {
        // One deadline covers all the providers together, not each one. ASSERT_LT leaves only this
        // helper, so the calling test goes on to its own checks after a timeout.
        const auto tmEnd = std::chrono::steady_clock::now() + s_oLimit;
        for (const auto& oProvider : m_oProviders.GetProviders())
        {
            while (!oProvider.GetWorker().IsIdle())
            {
                ASSERT_LT(std::chrono::steady_clock::now(), tmEnd) << "the worker stays busy";
                std::this_thread::yield();
            }
        }
    }

    cFakeRegistry& Registry() { return m_oStand.Registry(); }

    // The order of these three members matters: they are destroyed in reverse, so the providers go
    // first, while the registry and the streams of the stand still exist, and the log capture goes
    // last.
    cLogCapture m_oLog;
    cSignalStand m_oStand;
    cSignalProviders m_oProviders;
};

TEST_F(cSignalProvidersTest, AStreamWithoutSubstreamsAnnouncesEveryStaticElementOnItsWorker)
{
    cStreamStand& oStream = m_oStand.AddStream("s");
    const auto pType = DefaultType("tNested", NestedDdl());
    oStream.ChangeType(pType);
    m_oStand.StartSession();
    ASSERT_EQ(Code(Create()), 0);
    EXPECT_EQ(m_oLog.Count(vexo_util::log::Dump, "Creating signal provider for g/s"), 1u);
    // Ids count the static elements in declaration order with arrays unrolled: a/b is 0, the four
    // values are 1 to 4 and the three x of the inner array are 5 to 7. Id 7 is the last one, so
    // the journal is complete once it appears.
    ASSERT_TRUE(Registry().WaitForEntry("announce g/s 7 inner/values[2]/x 0000"));
    EXPECT_EQ(Registry().Journal(), (std::vector<std::string>{
                                        "register g/s",
                                        "announce g/s 0 a/b 0000",
                                        "announce g/s 1 values[0] 0000",
                                        "announce g/s 2 values[1] 0000",
                                        "announce g/s 3 values[2] 0000",
                                        "announce g/s 4 values[3] 0000",
                                        "announce g/s 5 inner/values[0]/x 0000",
                                        "announce g/s 6 inner/values[1]/x 0000",
                                        "announce g/s 7 inner/values[2]/x 0000",
                                    }));
    // All registry calls came from a single thread that is not the test's own, which shows that
    // the providers are built on the worker and not inside Create() or ChangeType().
    const std::set<std::thread::id> setThreads = Registry().Threads();
    ASSERT_EQ(setThreads.size(), 1u);
    EXPECT_NE(*setThreads.begin(), std::this_thread::get_id());

    // There is no wait after Destroy(), so the release has to be in the journal by the time it
    // returns.
    m_oProviders.Destroy();
    EXPECT_EQ(Registry().Journal().back(), "release g/s");
}

TEST_F(cSignalProvidersTest, EnabledSignalsArePublishedInIdOrderWithTheSampleTime)
{
    cStreamStand& oStream = m_oStand.AddStream("s");
    const auto pType = DefaultType("tNested", NestedDdl());
    oStream.ChangeType(pType);
    m_oStand.StartSession();
    ASSERT_EQ(Code(Create()), 0);
    ASSERT_TRUE(Registry().WaitForEntry("announce g/s 7 inner/values[2]/x 0000"));

    // Nothing enabled: not decoded, nothing published.
    oStream.Write(MakeSample(pType, 1000, {1, 2, 3, 4, 5, 6.5, 7, 8}));
    // The first sample must be handled before anything is enabled. Without this wait the worker
    // could reach it after the Enable() calls below and publish values at time 1000.
    WaitIdle();
    // Id 5 is enabled before id 2, yet 2 is expected first below: the order follows the ids and
    // not the calls.
    ASSERT_TRUE(Registry().Enable("g/s", 5));
    ASSERT_TRUE(Registry().Enable("g/s", 2));
    // Enabling is a state, not a count: after two enables a single disable turns id 1 off, so its
    // value 9 is missing from the expected list.
    ASSERT_TRUE(Registry().Enable("g/s", 1) && Registry().Enable("g/s", 1));
    Registry().Enable("g/s", 1, false);
    oStream.Write(MakeSample(pType, 2000000123, {-3, 9, 10, 11, 12, 13.25, 14, 15}));
    // A sample too short for the struct publishes nothing.
    oStream.Write(MakeSample(pType, 3000, {}, 0, vexo_ddl::deserialized, 4));
    WaitIdle();
    // The values sit in id order in the sample {-3, 9, 10, 11, 12, 13.25, 14, 15}, so id 2 reads
    // 10 and id 5 reads 13.25. The time is that of the sample, not of the publishing.
    EXPECT_EQ(ValuesOf(Registry().Published(), "g/s"),
              (std::vector<std::string>{"2:10@2000000123", "5:13.25@2000000123"}));
    // Requests: none for a stream without substreams.
    EXPECT_TRUE(oStream.Requests().empty());
}

TEST_F(cSignalProvidersTest, AnIdBeyondTheElementsPublishesZero)
{
    cStreamStand& oStream = m_oStand.AddStream("s");
    const auto pType = DefaultType("tPair", PairDdl());
    oStream.ChangeType(pType);
    // Only id 1 is switched on, during its own announcement. The value 7 of id 0 is therefore
    // never expected.
    Registry().fnEnableOnAnnounce = [](const std::string&, tUInt64 ui64Id) { return ui64Id == 1; };
    m_oStand.StartSession();
    ASSERT_EQ(Code(Create()), 0);
    ASSERT_TRUE(Registry().WaitForEntry("announce g/s 1 second 0000"));
    // Id 9 is no element: enabled all the same, published as 0.
    ASSERT_TRUE(Registry().EnableVia("g/s", 0, 9));
    oStream.Write(MakeSample(pType, 5, {7, 2.5}));
    // The two values arrive as separate entries, so waiting for the first alone could read the
    // list before id 9 is in it.
    ASSERT_TRUE(Registry().WaitFor([](const std::vector<tPublished>& v) { return v.size() >= 2; }));
    EXPECT_EQ(ValuesOf(Registry().Published(), "g/s"), (std::vector<std::string>{"1:2.5@5", "9:0@5"}));
}

TEST_F(cSignalProvidersTest, SubstreamsGetAProviderEachAndOneRequestPerNonEmptySet)
{
    cStreamStand& oStream = m_oStand.AddStream("s");
    const auto pPair = DefaultType("tPair", PairDdl());
    const auto pNested = DefaultType("tNested", NestedDdl());
    // The number is the substream id that samples and requests carry, and the name becomes the
    // last part of the provider's name: substream 3 is g/s/a, substream 4 is g/s/b.
    const auto pType = SubStreamType({{"a", 3, pPair}, {"b", 4, pNested}});
    oStream.ChangeType(pType);
    m_oStand.StartSession();
    ASSERT_EQ(Code(Create()), 0);
    ASSERT_TRUE(Registry().WaitForEntry("announce g/s/a 1 second 0000"));
    ASSERT_TRUE(Registry().WaitForEntry("announce g/s/b 7 inner/values[2]/x 0000"));
    EXPECT_EQ(CountOf(Registry().Journal(), "register g/s/a"), 1u);
    EXPECT_EQ(CountOf(Registry().Journal(), "register g/s/b"), 1u);

    // The request follows the set of enabled ids: it is made when the set gets its first id, and
    // neither the repeated 1 nor the added 0 makes another. It is read without a wait, so it must
    // be made before Enable() returns.
    ASSERT_TRUE(Registry().Enable("g/s/a", 1));
    ASSERT_TRUE(Registry().Enable("g/s/a", 1));
    ASSERT_TRUE(Registry().Enable("g/s/a", 0));
    EXPECT_EQ(oStream.Requests(), (std::vector<std::string>{"enable 3"}));
    // Removing id 1 leaves {0} and the request stays. Removing id 0 empties the set and gives the
    // one "disable 3". Id 1 was enabled twice but needs only one disable here as well.
    Registry().Enable("g/s/a", 1, false);
    Registry().Enable("g/s/a", 0, false);
    EXPECT_EQ(oStream.Requests(), (std::vector<std::string>{"enable 3", "disable 3"}));
    // Disabling what was never enabled: the empty request is released again.
    Registry().Enable("g/s/b", 2, false);
    EXPECT_EQ(oStream.Requests(), (std::vector<std::string>{"enable 3", "disable 3"}));

    ASSERT_TRUE(Registry().Enable("g/s/a", 1));
    // Of the three samples only this one has both a matching substream and an enabled id, so
    // 1:1.5@10 is the only value expected.
    oStream.Write(MakeSample(pPair, 10, {1, 1.5}, 3));
    oStream.Write(MakeSample(pPair, 11, {1, 9.5}, 9)); // no such substream
    oStream.Write(MakeSample(pNested, 12, {5}, 4));     // b has nothing enabled
    WaitIdle();
    EXPECT_EQ(ValuesOf(Registry().Published(), "g/s/a"), (std::vector<std::string>{"1:1.5@10"}));
    EXPECT_TRUE(ValuesOf(Registry().Published(), "g/s/b").empty());
}

TEST_F(cSignalProvidersTest, TypeChangesKeepReplaceOrReleaseTheProviders)
{
    cStreamStand& oStream = m_oStand.AddStream("s");
    const auto pPair = DefaultType("tPair", PairDdl());
    const auto pNested = DefaultType("tNested", NestedDdl());
    oStream.ChangeType(SubStreamType({{"a", 3, pPair}, {"b", 4, pPair}}));
    m_oStand.StartSession();
    ASSERT_EQ(Code(Create()), 0);
    ASSERT_TRUE(Registry().WaitForEntry("announce g/s/b 1 second 0000"));
    // This makes the request for substream 3 that has to outlive the type changes below. It is the
    // only enabled signal in the test, so each request seen later belongs to a.
    ASSERT_TRUE(Registry().Enable("g/s/a", 1));
    // Journal and requests start empty here, and the journal is not cleared again. The counts
    // below therefore cover every type change from this point on.
    Registry().Clear();
    oStream.ClearRequests();

    // a keeps its type (another representation), b gets another struct,
    // c is new; then b goes.
    oStream.ChangeType(SubStreamType(
        {{"a", 3, DefaultType("tPair", PairDdl(), vexo_ddl::serialized)}, {"b", 4, pNested}, {"c", 5, pPair}}));
    ASSERT_TRUE(Registry().WaitForEntry("announce g/s/c 1 second 0000"));
    std::vector<std::string> vecJournal = Registry().Journal();
    EXPECT_EQ(CountOf(vecJournal, "register g/s/a"), 0u);
    EXPECT_EQ(CountOf(vecJournal, "release g/s/a"), 0u);
    // The old b has to give up its name before the new b registers under the same one.
    EXPECT_LT(IndexOf(vecJournal, "release g/s/b"), IndexOf(vecJournal, "register g/s/b"));
    // Without this check the comparison above would also pass if b were never registered again, as
    // its position would then be the size of the journal.
    EXPECT_LT(IndexOf(vecJournal, "register g/s/b"), vecJournal.size());
    EXPECT_TRUE(oStream.Requests().empty()) << "a keeps its request";

    oStream.ChangeType(SubStreamType({{"a", 3, pPair}, {"c", 5, pPair}}));
    ASSERT_TRUE(Registry().WaitForEntry("release g/s/b"));
    vecJournal = Registry().Journal();
    EXPECT_EQ(CountOf(vecJournal, "register g/s/a"), 0u);
    // Still one registration after two type changes: c was made by the first and kept by the
    // second, although its neighbour b went away.
    EXPECT_EQ(CountOf(vecJournal, "register g/s/c"), 1u);

    // From substreams to none: the single provider under the stream name.
    oStream.ChangeType(pPair);
    // The last enabled signal goes with provider a, which withdraws the request. The test waits
    // for that because it happens on the worker, after ChangeType() has returned.
    ASSERT_TRUE(oStream.WaitForRequest("disable 3"));
    vecJournal = Registry().Journal();
    // Here the new provider comes before the old ones are released, the reverse of the replacement
    // of b. The names g/s and g/s/a differ, so both can be registered at once.
    EXPECT_LT(IndexOf(vecJournal, "register g/s"), IndexOf(vecJournal, "release g/s/a"));
    EXPECT_EQ(oStream.Requests(), (std::vector<std::string>{"disable 3"}));
}

TEST_F(cSignalProvidersTest, AKeptProviderDecodesWithTheNewRepresentation)
{
    cStreamStand& oStream = m_oStand.AddStream("s");
    const auto pDeserialized = DefaultType("tPair", PairDdl());
    const auto pSerialized = DefaultType("tPair", PairDdl(), vexo_ddl::serialized);
    oStream.ChangeType(pDeserialized);
    // Signals are switched on while they are announced. The sample written right after Create() is
    // thus published without waiting for the announcements, as its type is handled before it.
    Registry().fnEnableOnAnnounce = [](const std::string&, tUInt64) { return true; };
    m_oStand.StartSession();
    ASSERT_EQ(Code(Create()), 0);
    // 258 is 0x0102 and 515 below is 0x0203. Both have two different bytes, so a value read with
    // its bytes swapped would show up as another number.
    oStream.Write(MakeSample(pDeserialized, 1, {258, 0.5}));
    oStream.ChangeType(pSerialized);
    oStream.Write(MakeSample(pSerialized, 2, {515, 1.25}, 0, vexo_ddl::serialized));
    // Two samples with two elements each give four values.
    ASSERT_TRUE(Registry().WaitFor([](const std::vector<tPublished>& v) { return v.size() >= 4; }));
    // The order shows that the type change took its place between the two samples: the first was
    // still decoded with the old representation, the second with the new one.
    EXPECT_EQ(ValuesOf(Registry().Published(), "g/s"),
              (std::vector<std::string>{"0:258@1", "1:0.5@1", "0:515@2", "1:1.25@2"}));
    // The struct stayed the same, so the provider was kept and not registered a second time.
    EXPECT_EQ(CountOf(Registry().Journal(), "register g/s"), 1u);
}

TEST_F(cSignalProvidersTest, TheListsPickStreamsAndSubstreams)
{
    struct tCase
    {
        const char* strAllow;
        const char* strBlock;
        // Must be sorted by name, because it is compared with a sorted list below.
        std::vector<std::string> vecRegistered;
        // Whether the whole stream g/s is left out, which is logged. It stays false when only a
        // substream is blocked.
        bool bFiltered;
    };
    // The lists write names with dots, the registry with slashes. Blocking g.s takes out the
    // stream with both substreams, while blocking g.s.a leaves b in place. Allowing only g.s.a
    // still lets the stream g/s through, since a substream of it can match.
    const std::vector<tCase> vecCases = {
        {"*", "", {"g/s/a", "g/s/b", "g/t"}, false},
        {"*", "g.s", {"g/t"}, true},
        {"*", "g.s.a", {"g/s/b", "g/t"}, false},
        {"g.s.a", "", {"g/s/a"}, false},
        {"*", "*", {}, true},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(std::string(sCase.strAllow) + " / " + sCase.strBlock);
        cLogCapture oLog;
        cSignalStand oStand;
        const auto pPair = DefaultType("tPair", PairDdl());
        oStand.AddStream("s").ChangeType(SubStreamType({{"a", 1, pPair}, {"b", 2, pPair}}));
        oStand.AddStream("t").ChangeType(pPair);
        oStand.StartSession();
        cSignalProviders oProviders;
        ASSERT_EQ(Code(oProviders.Create(std::make_shared<const sAllowBlockList>(sCase.strAllow, sCase.strBlock))), 0);
        EXPECT_EQ(oLog.Count(vexo_util::log::Dump, "Filtered signal provider for g/s"), sCase.bFiltered ? 1u : 0u);
        // Starts from the two streams s and t, less one if s is filtered and one more if
        // everything is blocked: 2 - 1 = 1 for g.s and 2 - 1 - 1 = 0 for "*". With only g.s.a
        // allowed it stays 2, so t has a stream provider that registers nothing.
        EXPECT_EQ(oProviders.GetProviders().size(),
                  2u - (sCase.bFiltered ? 1u : 0u) - (std::string(sCase.strBlock) == "*" ? 1u : 0u));
        // Every stream provider has seen its type once its worker is idle.
        for (const std::string& strRegistered : sCase.vecRegistered)
        {
            EXPECT_TRUE(oStand.Registry().WaitForEntry("announce " + strRegistered + " 1 second 0000"));
        }
        oProviders.Destroy();
        std::vector<std::string> vecRegistered;
        for (const std::string& strEntry : oStand.Registry().Journal())
        {
            // Finding the text at position 0 makes this a test for a leading "register ", whose
            // nine characters are cut off to leave the provider's name.
            if (strEntry.rfind("register ", 0) == 0)
            {
                vecRegistered.push_back(strEntry.substr(9));
            }
        }
        std::sort(vecRegistered.begin(), vecRegistered.end());
        EXPECT_EQ(vecRegistered, sCase.vecRegistered);
    }
}

TEST(SignalProvidersSessionTest, NoSessionGraphMakesNoProviders)
{
    struct tCase
    {
        const char* strName;
        bool bManager;
        tSessionStage eStage;
    };
    // Each row gets one step further towards a usable session. The first never starts one, so its
    // stage is not read.
    const tCase aCases[] = {{"no session manager", false, tSessionStage::NoSession},
                            {"no session", true, tSessionStage::NoSession},
                            {"no streaming graph", true, tSessionStage::NoStreamingGraph}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        cSignalStand oStand;
        oStand.AddStream("s").ChangeType(DefaultType("tPair", PairDdl()));
        if (sCase.bManager)
        {
            oStand.StartSession(sCase.eStage);
        }
        cSignalProviders oProviders;
        // A session without a graph is no error: Create() reports success and simply has nothing
        // to provide.
        ASSERT_EQ(Code(oProviders.Create(std::make_shared<const sAllowBlockList>("*", ""))), 0);
        EXPECT_TRUE(oProviders.GetProviders().empty());
        EXPECT_TRUE(oStand.Registry().Journal().empty());
    }
}

TEST_F(cSignalProvidersTest, UnusableTypesGetNoProviderAndTheNextTypeTriesAgain)
{
    // Each row fails for another reason. In "cyclic" tA holds tB, which holds tA again, and in
    // "self" tA holds itself, so unrolling them would never end. "huge array" ends, but only after
    // 4000000000 elements.
    const std::vector<std::pair<const char*, std::string>> vecHostile = {
        {"broken", "<vexo:ddl"},
        {"unknown struct", PairDdl()},
        {"cyclic", Ddl(Struct("tA", Elem("b", "tB", 0)) + Struct("tB", Elem("a", "tA", 0)))},
        {"self", Ddl(Struct("tA", Elem("a", "tA", 0)))},
        {"huge array", Ddl(Struct("tA", Elem("x", "tUInt8", 0, 4000000000u)))},
        {"unknown type", Ddl(Struct("tA", Elem("x", "tNoSuchType", 0)))},
    };
    cStreamStand& oStream = m_oStand.AddStream("s");
    m_oStand.StartSession();
    // The stream has no type yet, and Create() succeeds all the same. Each type below then reaches
    // a stream provider that is already running.
    ASSERT_EQ(Code(Create()), 0);
    for (const auto& oHostile : vecHostile)
    {
        SCOPED_TRACE(oHostile.first);
        object_ptr<IStreamType> pType;
        // The DDL text of "unknown struct" is the one that works further down. Only the struct
        // name tNone, which it does not contain, makes that row unusable.
        vexo::mediadescription::ant::create_vexo_default_stream_type(
            std::string(oHostile.first) == "unknown struct" ? "tNone" : "tA", oHostile.second.c_str(), pType,
            vexo_ddl::deserialized);
        // The stream type itself can be made from any of these texts, so it is up to the provider
        // to turn the type down.
        ASSERT_TRUE(pType);
        oStream.ChangeType(pType);
    }
    const auto pPair = DefaultType("tPair", PairDdl());
    oStream.ChangeType(pPair);
    // Types are handled in the order they were set, so once this entry appears all the unusable
    // ones are done with.
    ASSERT_TRUE(Registry().WaitForEntry("announce g/s 1 second 0000"));
    // As the first entry belongs to the usable type, none of the others got as far as the
    // registry.
    EXPECT_EQ(Registry().Journal().front(), "register g/s");
    EXPECT_EQ(CountOf(Registry().Journal(), "register g/s"), 1u);
}

TEST_F(cSignalProvidersTest, AFailedConstructionReleasesTheRegistrationAndMakesNoProvider)
{
    cStreamStand& oStream = m_oStand.AddStream("s");
    const auto pPair = DefaultType("tPair", PairDdl());
    oStream.ChangeType(pPair);
    Registry().fnEnableOnAnnounce = [](const std::string&, tUInt64) { return true; };
    // Id 0 is announced and enabled before id 1 fails, so the construction breaks off halfway with
    // something to take back.
    Registry().ui64FailingAnnounce = 1;
    m_oStand.StartSession();
    ASSERT_EQ(Code(Create()), 0);
    ASSERT_TRUE(Registry().WaitForEntry("release g/s"));
    EXPECT_EQ(Registry().Journal(),
              (std::vector<std::string>{"register g/s", "announce g/s 0 first 0000", "announce g/s 1 second 0000",
                                        "release g/s"}));
    // The signal of id 0, already announced and enabled, went away together with the registration.
    EXPECT_TRUE(Registry().Signals().empty());
    // No provider: nothing published; a refusing registry gets asked again
    // at the next type.
    Registry().ui64FailingAnnounce = ~tUInt64(0);
    oStream.ChangeType(DefaultType("tNested", NestedDdl()));
    ASSERT_TRUE(Registry().WaitForEntry("announce g/s 7 inner/values[2]/x 0000"));
    Registry().oRegisterAnswer = tResult(ERR_NOT_FOUND, "no", __LINE__, __FILE__, "RegisterProvider");
    oStream.ChangeType(pPair);
    ASSERT_TRUE(Registry().WaitForEntry("release g/s"));
}

} // namespace
} // namespace media_description_test
