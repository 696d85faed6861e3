// Event buffers of the remote object "system" over real event sources: a
// runtime object and a sample stream of the current session's streaming
// graph, a DDL struct with an enum, the bounds on buffers, their memory and
// event size, and events whose memory cannot be read.
#include <vexocore/rpc_system_event_buffer.h>
#include <vexocore/rpc_system_object.h>

#include "support/peak_memory.h"
#include "support/rpc_system_test_support.h"

#include "fake_reference_clock.h"

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/testing/installed_runtime.h>

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::services::ant::cVEXORPCSystemImpl;
using vexo_core_test::cEventStream;
using vexo_core_test::cGraphSession;
using vexo_core_test::cGraphSessionManager;
using vexo_core_test::cTestEventSource;
using vexo_core_test::Result;

// One event as a source hands it over: nCounter at offset 0, eMode at 4, a padding byte at 5 and
// nDelta at 6. Tests pass its address to Fire, so this native layout is what the buffers read.
struct tEvent
{
    std::uint32_t nCounter;
    std::uint8_t eMode;
    std::int16_t nDelta;
};
// 4 + 1 + 1 padding + 2 bytes. A changed field that alters the size stops the build here, before
// any test reads values from wrong places.
static_assert(sizeof(tEvent) == 8, "the layout the DDL describes");

// Wraps struct descriptions in a complete document. The text is pasted in as it is, so it must
// already be valid XML. The enum tMode comes with every document and names only 0 and 1, which
// leaves other values such as 7 without a name.
std::string Ddl(const std::string& strStructs)
{
    return "<?xml version=\"1.0\" encoding=\"iso-8859-1\" standalone=\"no\"?>\n"
           "<vexo:ddl xmlns:vexo=\"vexo\">\n"
           " <header><language_version>4.00</language_version><author>core</author>"
           "<date_creation>01.01.2024</date_creation><date_change>01.01.2024</date_change>"
           "<description>events</description></header>\n"
           " <enums><enum name='tMode' type='tUInt8'><element name='IDLE' value='0'/>"
           "<element name='RUN' value='1'/></enum></enums>\n"
           " <structs>" +
           strStructs + "</structs>\n</vexo:ddl>\n";
}

// The array size is text because it may be a count or the name of an earlier element: "1000" makes
// a fixed array, "n" one whose length depends on the event.
std::string Element(const std::string& strName, const std::string& strType, unsigned nBytePos,
                    unsigned nAlignment, const std::string& strArraySize = "1")
{
    return "<element name='" + strName + "' type='" + strType + "' arraysize='" + strArraySize +
           "' bytepos='" + std::to_string(nBytePos) + "' byteorder='LE' alignment='" +
           std::to_string(nAlignment) + "'/>";
}

// The byte position of nDelta is 5, directly behind eMode, while the struct in memory has it at 6.
// The alignment of 2 accounts for the difference: 5 rounded up to a multiple of 2 is 6.
const std::string s_strEventDdl =
    Ddl("<struct name='tEvent' version='1' alignment='4'>" + Element("nCounter", "tUInt32", 0, 4) +
        Element("eMode", "tMode", 4, 1) + Element("nDelta", "tInt16", 5, 2) + "</struct>");

/// The struct "tBig" of @p nValues 64-bit values.
std::string BigDdl(unsigned nValues)
{
    // The struct takes 8 * nValues bytes, which lets a test choose its size exactly: 8192 values
    // are 65536 bytes, 8193 are 65544.
    return Ddl("<struct name='tBig' version='1' alignment='8'>" +
               Element("aValues", "tInt64", 0, 8, std::to_string(nValues)) + "</struct>");
}

// Each test gets a fresh runtime with one event source named "events" and one system object.
// Members are destroyed in reverse order, so the system object lets go of its buffers while the
// sources and the runtime still exist.
class RpcSystemEventBuffer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Only the runtime object is registered here. The stream stays unknown until a test calls
        // AddSession, so "main/stream" cannot be found before that.
        ASSERT_TRUE(m_oRuntime.AddObject(m_pSource, "events").IsOk());
    }

    int Create(const std::string& strObject, const std::string& strStruct = "tEvent",
               const std::string& strDDL = s_strEventDdl)
    {
        // Calls the method directly, with the arguments in C++ order. The order used for a JSON
        // request has its own test, CreateTakesItsValuesInTheOrderOfTheKeys.
        return m_pSystem->CreateEventBuffer(strObject, strStruct, strDDL);
    }

    std::string Retrieve(int nBufferID) { return m_pSystem->RetrieveEvents(nBufferID); }

    // A failed ASSERT leaves only this helper, not the test that called it; the test then goes on
    // and fails at its own comparison as well.
    tVoid Fire(const tEvent& sEvent) { ASSERT_TRUE(m_pSource->Fire(&sEvent).IsOk()); }

    /// A session manager whose session's streaming graph "main" holds the
    /// event stream "stream" and the plain stream "plain".
    tVoid AddSession()
    {
        const object_ptr<vexo::streaming::ant::cStreamingGraph> pGraph =
            make_object_ptr<vexo::streaming::ant::cStreamingGraph>();
        // The graph's name is the first part of the path, the stream's name the second: together
        // they give "main/stream".
        pGraph->SetName("main");
        m_pStream->SetName("stream");
        ASSERT_TRUE(pGraph
                        ->AddNamedGraphObject(
                            object_ptr<vexo::streaming::ant::INamedGraphObject>(m_pStream), 0)
                        .IsOk());
        // This stream can be found by its path but offers no events, so a refusal for it differs
        // from one for a name that does not exist.
        const object_ptr<vexo::streaming::flash::cSampleStream> pPlain =
            make_object_ptr<vexo::streaming::flash::cSampleStream>();
        pPlain->SetName("plain");
        ASSERT_TRUE(
            pGraph
                ->AddNamedGraphObject(object_ptr<vexo::streaming::ant::INamedGraphObject>(pPlain), 0)
                .IsOk());
        const object_ptr<vexo::services::ant::ISession> pSession(
            make_object_ptr<cGraphSession>(object_ptr<vexo::streaming::ant::IStreamingGraph>(pGraph)));
        // The session is reached through the runtime object "session_manager", so the graph counts
        // as the current one only once this is registered.
        ASSERT_TRUE(
            m_oRuntime.AddObject(make_object_ptr<cGraphSessionManager>(pSession), "session_manager")
                .IsOk());
    }

    // Declared first because it has to outlive the sources and the system object below it.
    vexo::dava::testing::cInstalledRuntime m_oRuntime;
    object_ptr<cTestEventSource> m_pSource = make_object_ptr<cTestEventSource>();
    object_ptr<cEventStream> m_pStream = make_object_ptr<cEventStream>();
    object_ptr<cVEXORPCSystemImpl> m_pSystem =
        make_object_ptr<cVEXORPCSystemImpl>("system.catwo.remote.vexo");
};

// Follows events from the source to the text, at the ends of each value's range: 4294967295 is the
// largest 32-bit counter, 32767 and -32768 are the limits of nDelta.
TEST_F(RpcSystemEventBuffer, EventsBecomeLinesOfTimeStampAndValues)
{
    const int nBuffer = Create("[events]");
    ASSERT_EQ(nBuffer, 0);
    Fire({5, 1, -3});
    Fire({4294967295u, 7, 32767});
    Fire({0, 0, -32768});
    // Without reference clock every line starts with -1; an enum value
    // without an element is written as the number.
    EXPECT_EQ(Retrieve(nBuffer), "-1:5,RUN,-3\n-1:4294967295,7,32767\n-1:0,IDLE,-32768\n");
    // Retrieving hands the text over and empties the buffer, so a second call without new events
    // gives nothing.
    EXPECT_EQ(Retrieve(nBuffer), "");
    // The clock is registered after the buffer was created. That the next line carries its time
    // shows that a buffer does not settle for -1 when it is made.
    const object_ptr<vexo_streaming_test::cFakeReferenceClock> pClock =
        vexo_streaming_test::make_fake_reference_clock();
    ASSERT_TRUE(m_oRuntime.AddObject(pClock, "reference_clock").IsOk());
    pClock->SetStreamTime(123456789012);
    Fire({1, 1, 1});
    EXPECT_EQ(Retrieve(nBuffer), "123456789012:1,RUN,1\n");
}

// Walks through good and bad sources, structs and descriptions on one system object. Only a
// successful creation takes an id, so the expected ids run 0, 1, 2, 3 across the refusals in
// between.
TEST_F(RpcSystemEventBuffer, IdsCountUpAndFailuresUseNone)
{
    AddSession();
    // A session without a graph serves here as an object that is registered but has no events to
    // offer.
    const object_ptr<vexo::dava::ant::IObject> pNoSource(make_object_ptr<vexo_core_test::cGraphSession>(
        object_ptr<vexo::streaming::ant::IStreamingGraph>()));
    ASSERT_TRUE(m_oRuntime.AddObject(pNoSource, "no_source").IsOk());
    struct tCase
    {
        const char* strCase;
        std::string strObject;
        std::string strStruct;
        std::string strDDL;
        int nID;
    };
    // The length of "a" is the value of "n" in each event, so this struct has no fixed size that
    // could be checked when the buffer is made.
    const std::string strDynamic =
        Ddl("<struct name='tDyn' version='1' alignment='4'>" + Element("n", "tUInt32", 0, 4) +
            Element("a", "tUInt8", 4, 1, "n") + "</struct>");
    // The order of the rows matters: another successful row in the middle would shift the later
    // ids and with them the buffers read below. A name in brackets is looked up in the runtime,
    // one without in the streaming graph, and neither falls back to the other.
    const tCase aCases[] = {
        {"runtime object", "[events]", "tEvent", s_strEventDdl, 0},
        {"graph object", "main/stream", "tEvent", s_strEventDdl, 1},
        {"runtime name looked up in the graph", "events", "tEvent", s_strEventDdl, -1},
        {"graph name looked up in the runtime", "[main/stream]", "tEvent", s_strEventDdl, -1},
        {"graph object without events", "main/plain", "tEvent", s_strEventDdl, -1},
        {"graph object by its own name only", "stream", "tEvent", s_strEventDdl, -1},
        {"runtime object without events", "[no_source]", "tEvent", s_strEventDdl, -1},
        {"unknown runtime object", "[nothing]", "tEvent", s_strEventDdl, -1},
        {"bracket alone", "[", "tEvent", s_strEventDdl, -1},
        {"brackets alone", "[]", "tEvent", s_strEventDdl, -1},
        {"empty name", "", "tEvent", s_strEventDdl, -1},
        {"unknown struct", "[events]", "tOther", s_strEventDdl, -1},
        {"no DDL", "[events]", "tEvent", "<ddl", -1},
        {"dynamic array", "[events]", "tDyn", strDynamic, -1},
        {"struct of 64 KiB", "[events]", "tBig", BigDdl(8192), 2},
        {"struct above 64 KiB", "[events]", "tBig", BigDdl(8193), -1},
        {"again", "main/stream", "tEvent", s_strEventDdl, 3},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        EXPECT_EQ(Create(sCase.strObject, sCase.strStruct, sCase.strDDL), sCase.nID);
    }
    // The graph object's buffers get its events, the others do not.
    const tEvent sEvent{9, 0, 2};
    // Ids 1 and 3 were made for this stream and both get the event, since reading one does not
    // take it from the other. Id 0 listens to the runtime object, which has not fired.
    ASSERT_TRUE(m_pStream->Fire(&sEvent).IsOk());
    EXPECT_EQ(Retrieve(1), "-1:9,IDLE,2\n");
    EXPECT_EQ(Retrieve(3), "-1:9,IDLE,2\n");
    EXPECT_EQ(Retrieve(0), "");
    // Each instance has its own table.
    const object_ptr<cVEXORPCSystemImpl> pOther =
        make_object_ptr<cVEXORPCSystemImpl>("system.devil.remote.vexo");
    // Id 1 exists in the first instance only. An unknown id gives empty text, not an error.
    EXPECT_EQ(pOther->RetrieveEvents(1), "");
    // Ids start at 0 again for each instance, and a source that already feeds one instance accepts
    // another.
    EXPECT_EQ(pOther->CreateEventBuffer("[events]", "tEvent", s_strEventDdl), 0);
}

// A few hundred bytes of DDL describe millions of elements: the layout's
// size is known before it is made, and such a struct costs no more memory
// than the refusal.
TEST_F(RpcSystemEventBuffer, HugeStructsOfSmallDescriptionsAreRefusedBeforeTheirLayout)
{
    struct tCase
    {
        const char* strCase;
        std::string strStruct;
        std::string strDDL;
    };
    // One row is 1000 bytes, well within the limit by itself. The table of 200 rows comes to
    // 200000 bytes, so the check has to multiply through the nesting.
    const std::string strRow = "<struct name='tRow' version='1' alignment='1'>" +
                               Element("aCells", "tUInt8", 0, 1, "1000") + "</struct>";
    std::string strWide = "<struct name='tWide' version='1' alignment='1'>";
    for (unsigned nElement = 0; nElement < 20; ++nElement)
    {
        // Each array starts where the one before it ends, at 0, 10000, 20000 and so on. Each is
        // below 64 KiB; only the sum of 200000 bytes is too large.
        strWide += Element("a" + std::to_string(nElement), "tUInt8", nElement * 10000, 1, "10000");
    }
    strWide += "</struct>";
    const tCase aCases[] = {
        {"nested arrays", "tTable",
         Ddl(strRow + "<struct name='tTable' version='1' alignment='1'>" +
             Element("aRows", "tRow", 0, 1, "200") + "</struct>")},
        {"many arrays", "tWide", Ddl(strWide)},
        {"more elements than bytes allowed", "tBig", BigDdl(1u << 17)},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        // Starts at a valid id, so the -1 expected below can only come from the call.
        int nID = 0;
        // The descriptions are finished before this point, which leaves only the call itself
        // inside the measurement.
        const std::size_t nGrowth = vexo_core_test::PeakGrowthOf(
            [&] { nID = Create("[events]", sCase.strStruct, sCase.strDDL); });
        EXPECT_EQ(nID, -1);
        // The layouts would take hundreds of MiB.
        EXPECT_LT(nGrowth, std::size_t{48} << 20);
    }
    // The first id is still free after three refusals, and the source can still be used.
    EXPECT_EQ(Create("[events]"), 0);
}

TEST_F(RpcSystemEventBuffer, CreateTakesItsValuesInTheOrderOfTheKeys)
{
    // Json::Value keeps its members sorted by key: strDDL, strObject, strStructName. The method
    // takes the values in that order as source, struct and description, which is why each value
    // stands under a seemingly foreign key.
    Json::Value oParams;
    oParams["strDDL"] = "[events]";
    oParams["strObject"] = "tEvent";
    oParams["strStructName"] = s_strEventDdl;
    EXPECT_EQ(Result(*m_pSystem, "CreateEventBuffer", Json::FastWriter().write(oParams)),
              Json::Value(0));
    // Named as the keys say, the source's name would be the DDL text.
    Json::Value oByName;
    oByName["strObject"] = "[events]";
    oByName["strStructName"] = "tEvent";
    oByName["strDDL"] = s_strEventDdl;
    // In sorted order the DDL text now arrives as the source's name and "[events]" as the struct's
    // name, so nothing is found. The order of the assignments above has no influence.
    EXPECT_EQ(Result(*m_pSystem, "CreateEventBuffer", Json::FastWriter().write(oByName)),
              Json::Value(-1));
    Fire({2, 1, 0});
    EXPECT_EQ(Result(*m_pSystem, "RetrieveEvents", R"({"nBufferID": 0})"),
              Json::Value("-1:2,RUN,0\n"));
    EXPECT_TRUE(vexo_core_test::IsSuccessObject(
        Result(*m_pSystem, "ReleaseEventBuffer", R"({"nBufferID": 0})")));
    Fire({3, 1, 0});
    // After the release the id is unknown, and the answer is empty text as a normal result.
    EXPECT_EQ(Result(*m_pSystem, "RetrieveEvents", R"({"nBufferID": 0})"), Json::Value(""));
}

TEST_F(RpcSystemEventBuffer, ReleasedBuffersGetNoEventsAndIdsAreNotReused)
{
    ASSERT_EQ(Create("[events]"), 0);
    ASSERT_EQ(Create("[events]"), 1);
    // Releasing the first buffer must neither disturb the second, which listens to the same
    // source, nor free the number 0 for the next creation.
    m_pSystem->ReleaseEventBuffer(0);
    Fire({1, 0, 0});
    EXPECT_EQ(Retrieve(0), "");
    EXPECT_EQ(Retrieve(1), "-1:1,IDLE,0\n");
    EXPECT_EQ(Create("[events]"), 2);
    m_pSystem->ReleaseAllEventBuffers();
    Fire({2, 0, 0});
    EXPECT_EQ(Retrieve(1), "");
    EXPECT_EQ(Retrieve(2), "");
    // The count goes on even when the table has become empty, so an old id cannot reach a newer
    // buffer.
    EXPECT_EQ(Create("[events]"), 3);
}

// The limit applies to buffers that exist at the same time, not to the ids given out.
TEST_F(RpcSystemEventBuffer, AtMostTwoHundredFiftySixBuffersPerInstance)
{
    for (int nBuffer = 0; nBuffer < 256; ++nBuffer)
    {
        ASSERT_EQ(Create("[events]"), nBuffer);
    }
    EXPECT_EQ(Create("[events]"), -1);
    // Makes room for exactly one. The next buffer gets id 256, not the freed 17, and after it the
    // table is full again.
    m_pSystem->ReleaseEventBuffer(17);
    EXPECT_EQ(Create("[events]"), 256);
    EXPECT_EQ(Create("[events]"), -1);
    Fire({8, 1, 8});
    EXPECT_EQ(Retrieve(256), "-1:8,RUN,8\n");
}

TEST_F(RpcSystemEventBuffer, UnregisteredSourceDetachesTheBufferWhichKeepsItsText)
{
    const int nBuffer = Create("[events]");
    ASSERT_EQ(nBuffer, 0);
    Fire({1, 1, 1});
    // The fixture still holds the source, so it stays alive and can fire after leaving the
    // runtime. The second event succeeds at the source but must not reach the buffer.
    ASSERT_TRUE(m_oRuntime.Runtime().UnregisterObject(m_pSource, "events").IsOk());
    Fire({2, 1, 1});
    EXPECT_EQ(Retrieve(nBuffer), "-1:1,RUN,1\n");
    EXPECT_EQ(Retrieve(nBuffer), "");
}

TEST_F(RpcSystemEventBuffer, EventsWhoseMemoryCannotBeReadAreDropped)
{
    const int nBuffer = Create("[events]");
    ASSERT_EQ(nBuffer, 0);
    const long nPage = sysconf(_SC_PAGESIZE);
    // Two neighbouring pages, of which the second loses all access below. That gives an exact
    // border behind which a plain read would end the process with a signal.
    void* pvPages = mmap(nullptr, 2 * nPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                         -1, 0);
    ASSERT_NE(pvPages, MAP_FAILED);
    char* pPages = static_cast<char*>(pvPages);
    ASSERT_EQ(mprotect(pPages + nPage, nPage, PROT_NONE), 0);
    const tEvent sEvent{6, 1, 6};
    // The last four bytes of the readable page: the struct reaches past it.
    std::memcpy(pPages + nPage - 4, &sEvent, 4);
    // The counter is readable but the other four bytes lie in the closed page. The event has to be
    // dropped as a whole, without a line for the readable half, and the source still sees success.
    ASSERT_TRUE(m_pSource->Fire(pPages + nPage - 4).IsOk());
    ASSERT_TRUE(m_pSource->Fire(pPages + nPage).IsOk());
    ASSERT_TRUE(m_pSource->Fire(nullptr).IsOk());
    // The counterpart: all eight bytes end exactly at the border. This line must appear, which
    // also shows that nothing behind the struct is read.
    std::memcpy(pPages + nPage - 8, &sEvent, sizeof(sEvent));
    ASSERT_TRUE(m_pSource->Fire(pPages + nPage - 8).IsOk());
    EXPECT_EQ(Retrieve(nBuffer), "-1:6,RUN,6\n");
    munmap(pvPages, 2 * nPage);
}

TEST_F(RpcSystemEventBuffer, TheBufferKeepsAtMostSixteenMebibytesOfWholeLines)
{
    // 4096 values of 20 characters and a comma each: about 84 KiB a line,
    // each in a block of its own.
    const unsigned nValues = 4096;
    // Made directly, without a system object, to reach the counters for dropped lines and held
    // memory. It finds the source through the fixture's runtime.
    cVEXORPCSystemImpl::cEventBuffer oBuffer("[events]", "tBig", BigDdl(nValues));
    std::vector<std::int64_t> vecValues(nValues, std::numeric_limits<std::int64_t>::min());
    // The smallest 64-bit value has 20 characters, and each value is followed by a comma or, for
    // the last, the line feed: 3 + 4096 * 21 = 86019 bytes.
    const size_t nLine = std::string("-1:").size() + nValues * 21;
    // The limit counts whole blocks, not characters, so the number of lines that fit follows from
    // the block size for one line.
    const size_t nFits = cVEXORPCSystemImpl::cEventBuffer::s_nMaxTextSize /
                         vexo::services::ant::cLineBlocks::NewBlockSize(nLine);
    const size_t nFired = nFits + 5;
    for (size_t nEvent = 0; nEvent < nFired; ++nEvent)
    {
        // Numbers the lines without changing their length: a minus sign and 19 digits are again 20
        // characters.
        vecValues[0] = -1000000000000000000 - static_cast<std::int64_t>(nEvent);
        ASSERT_TRUE(m_pSource->Fire(vecValues.data()).IsOk());
    }
    EXPECT_EQ(oBuffer.GetDroppedLineCount(), nFired - nFits);
    EXPECT_LE(oBuffer.GetHeldSize(), cVEXORPCSystemImpl::cEventBuffer::s_nMaxTextSize);
    const std::string strText = oBuffer.Retrieve();
    EXPECT_EQ(oBuffer.GetHeldSize(), 0u);
    EXPECT_EQ(strText.size(), nFits * nLine);
    // The oldest lines went, whole: the text starts with the first kept one.
    const std::string strFirstKept =
        "-1:" + std::to_string(-1000000000000000000 - static_cast<std::int64_t>(nFired - nFits)) +
        ",";
    EXPECT_EQ(strText.compare(0, strFirstKept.size(), strFirstKept), 0) << strText.substr(0, 40);
    EXPECT_EQ(strText.back(), '\n');
    EXPECT_EQ(oBuffer.Retrieve(), "");
}

// Lines built by appending hold up to twice their text: what a buffer keeps
// is counted as memory, and full buffers take no more than their limit.
TEST_F(RpcSystemEventBuffer, FullBuffersTakeNoMoreMemoryThanTheirLimit)
{
    // 100 values of 20 characters and a comma each: about 2 KiB a line.
    const unsigned nValues = 100;
    const size_t nBuffers = 2;
    for (size_t nBuffer = 0; nBuffer < nBuffers; ++nBuffer)
    {
        ASSERT_EQ(Create("[events]", "tBig", BigDdl(nValues)), static_cast<int>(nBuffer));
    }
    const std::vector<std::int64_t> vecValues(nValues, std::numeric_limits<std::int64_t>::min());
    const size_t nLine = std::string("-1:").size() + nValues * 21;
    const size_t nLimit = nBuffers * cVEXORPCSystemImpl::cEventBuffer::s_nMaxTextSize;
    // Taken after the buffers and the values exist, so that only the stored lines count as growth.
    const std::size_t nHeapBefore = vexo_core_test::LiveHeapBytes();
    const std::size_t nBefore = vexo_core_test::LiveResidentBytes();
    // 20 MiB of lines through each buffer.
    const size_t nEvents = (size_t{20} << 20) / nLine;
    for (size_t nEvent = 0; nEvent < nEvents; ++nEvent)
    {
        ASSERT_TRUE(m_pSource->Fire(vecValues.data()).IsOk());
    }
    const std::size_t nHeapAfter = vexo_core_test::LiveHeapBytes();
    const std::size_t nAfter = vexo_core_test::LiveResidentBytes();
    // What the heap counts, and what the system counts with the allocator's
    // own overhead.
    const std::size_t nResidentLimit = vexo_core_test::ResidentBoundFor(nLimit);
    // The sizes are unsigned: a smaller value afterwards would wrap round to a huge one, so it
    // counts as no growth.
    EXPECT_LE(nHeapAfter > nHeapBefore ? nHeapAfter - nHeapBefore : 0, nLimit)
        << "heap before " << nHeapBefore << ", after " << nHeapAfter;
    EXPECT_LT(nAfter > nBefore ? nAfter - nBefore : 0, nResidentLimit)
        << "resident before " << nBefore << ", after " << nAfter;
    for (size_t nBuffer = 0; nBuffer < nBuffers; ++nBuffer)
    {
        const std::string strText = Retrieve(static_cast<int>(nBuffer));
        // Guards against keeping the limit by storing too little: each buffer must still hold more
        // than half of its own. A remainder in the next check would mean a cut line.
        EXPECT_GT(strText.size(), nLimit / nBuffers / 2);
        EXPECT_EQ(strText.size() % nLine, 0u);
    }
}

// All event buffers of the process share one limit: when it is reached the
// fullest buffer gives way, and a retrieved buffer gives its memory back.
TEST_F(RpcSystemEventBuffer, AllBuffersTogetherKeepOneLimitAndTheFullestGivesWay)
{
    using vexo::services::ant::cLineBlocks;
    using tBuffer = cVEXORPCSystemImpl::cEventBuffer;
    // The number of full buffers that fit into the common limit. Four more are made below, so the
    // common limit is reached before each buffer can fill its own.
    constexpr size_t nPerBuffer = tBuffer::s_nMaxTotalSize / tBuffer::s_nMaxTextSize;
    // 8192 values: lines of about 168 KiB, each in a block of its own.
    const unsigned nValues = 8192;
    const std::vector<std::int64_t> vecValues(nValues, std::numeric_limits<std::int64_t>::min());
    const size_t nBlock = cLineBlocks::NewBlockSize(std::string("-1:").size() + nValues * 21);
    const size_t nBuffers = nPerBuffer + 4;
    // Held by pointer, so a growing vector moves the pointers and the buffers stay where they are.
    std::vector<std::unique_ptr<tBuffer>> vecBuffers;
    for (size_t nBuffer = 0; nBuffer < nBuffers; ++nBuffer)
    {
        vecBuffers.emplace_back(new tBuffer("[events]", "tBig", BigDdl(nValues)));
    }
    // Enough for every buffer's own limit: together they are beyond theirs.
    const size_t nEvents = tBuffer::s_nMaxTextSize / nBlock + 2;
    for (size_t nEvent = 0; nEvent < nEvents; ++nEvent)
    {
        ASSERT_TRUE(m_pSource->Fire(vecValues.data()).IsOk());
    }
    EXPECT_LE(tBuffer::GetTotalHeldSize(), tBuffer::s_nMaxTotalSize);
    // The total may stay below the limit only by a rest of less than one block per buffer;
    // dropping much more than needed would fail here.
    EXPECT_GT(tBuffer::GetTotalHeldSize(), tBuffer::s_nMaxTotalSize - nBuffers * nBlock);
    size_t nHeld = 0;
    for (size_t nBuffer = 0; nBuffer < nBuffers; ++nBuffer)
    {
        SCOPED_TRACE(nBuffer);
        const tBuffer& oBuffer = *vecBuffers[nBuffer];
        // Evenly shared: no buffer is more than a block above another.
        EXPECT_GE(oBuffer.GetHeldSize(), tBuffer::s_nMaxTotalSize / nBuffers - 2 * nBlock);
        EXPECT_LE(oBuffer.GetHeldSize(), tBuffer::s_nMaxTotalSize / nBuffers + 2 * nBlock);
        EXPECT_GT(oBuffer.GetDroppedLineCount(), 0u);
        nHeld += oBuffer.GetHeldSize();
    }
    // The common count covers the whole process, so this equality needs every other buffer to be
    // gone by now.
    EXPECT_EQ(nHeld, tBuffer::GetTotalHeldSize());
    // Read before retrieving, because that sets the held size back to 0.
    const size_t nFirst = vecBuffers[0]->GetHeldSize();
    EXPECT_FALSE(vecBuffers[0]->Retrieve().empty());
    EXPECT_EQ(tBuffer::GetTotalHeldSize(), nHeld - nFirst);
    // Destroying a buffer has to give back its share even when its text was never retrieved.
    vecBuffers.clear();
    EXPECT_EQ(tBuffer::GetTotalHeldSize(), 0u);
}

} // namespace
