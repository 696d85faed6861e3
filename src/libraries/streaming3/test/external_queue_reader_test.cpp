// The push-mode reader that hands every item to external queues, and the
// search for the sample streams of nested graphs.
#include <vexostreaming3/external_queue_reader.h>
#include <vexostreaming3/graph.h>
#include <vexostreaming3/interface_binding_proxy.h>
#include <vexostreaming3/sample_stream_search.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplewriter_flash.h>
#include <vexostreaming3/streamitem.h>
#include <vexostreaming3/streamtype.h>

#include "support/fake_graph_connection.h"
#include "support/recording_sink.h"
#include "support/result_code.h"
#include "support/test_graphs.h"

#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace vexo::streaming;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo_streaming_test::code;
using vexo_streaming_test::sample_at;

/// A queue that records what reaches it into a shared journal.
class cJournalQueue : public ant::ISampleReaderQueue
{
public:
    // Keeps the journal by reference, so several queues can write into one list and the order
    // across queues stays visible. The journal must therefore outlive the queue.
    cJournalQueue(std::string strName, std::vector<std::string>& vecJournal)
        : m_strName(std::move(strName)), m_vecJournal(vecJournal)
    {
    }
    virtual ~cJournalQueue() = default;

    // Records the item before it throws or answers, so a round that ends here still shows that
    // this queue was reached. With m_bThrow set, m_oAnswer never comes into play.
    tResult Push(const ant::IStreamItem& oItem, tTimeStamp tmTime) override
    {
        m_vecJournal.push_back(m_strName + " " + Describe(oItem) + " @" + std::to_string(tmTime));
        if (m_bThrow)
        {
            throw std::runtime_error("queue broke");
        }
        return m_oAnswer;
    }
    tVoid Clear() override { m_vecJournal.push_back(m_strName + " clear"); }
    // Leaves no journal entry, so a Pop that was passed on to this queue would not show up in the
    // expected lists.
    tResult Pop(ant::IStreamItem&) override { return ERR_EMPTY; }

    tResult m_oAnswer = ERR_NOERROR;
    bool m_bThrow = false;

private:
    // Gives the part of a journal line between the queue's name and the time: "type", "sample"
    // with the sample's own time, or "other".
    static std::string Describe(const ant::IStreamItem& oItem)
    {
        if (oItem.GetType() == ant::IStreamItem::StreamType)
        {
            return "type";
        }
        // An item that calls itself a sample but cannot hand one out ends as "other", just like an
        // item of another type.
        object_ptr<const ant::ISample> pSample;
        if (oItem.GetType() == ant::IStreamItem::Sample && oItem.GetSample(pSample).IsOk())
        {
            return "sample " + std::to_string(pSample->GetTime());
        }
        return "other";
    }

    std::string m_strName;
    std::vector<std::string>& m_vecJournal;
};

object_ptr<const ant::IStreamType> anonymous_type()
{
    return make_object_ptr<ant::cStreamType>(ant::stream_meta_type_anonymous());
}

/// Two journal queues at ascending addresses.
struct tQueues
{
    // Both queues bind a reference to this member, so it stands before them: it is constructed
    // first and destroyed last.
    std::vector<std::string> vecJournal;
    cJournalQueue aQueues[2] = {{"low", vecJournal}, {"high", vecJournal}};
};

// Registration order and repeats must not matter. The wrapper calls the queues by ascending
// address, once each, which the array in tQueues makes predictable: element 0 always lies below
// element 1.
TEST(ExternalQueuesWrapper, HandsEachItemToEveryQueueInAddressOrderAndKeepsNone)
{
    tQueues oQueues;
    flash::cExternalQueuesWrapper oWrapper;
    // Registered high first, twice; delivered low first, once each.
    oWrapper.RegisterExternalQueue(&oQueues.aQueues[1]);
    oWrapper.RegisterExternalQueue(&oQueues.aQueues[0]);
    oWrapper.RegisterExternalQueue(&oQueues.aQueues[1]);
    const ant::cStreamItem oItem(anonymous_type());
    EXPECT_EQ(code(oWrapper.Push(oItem, 7)), 0);
    oWrapper.Clear();
    ant::cStreamItem oOut;
    // The item pushed above does not come back: the wrapper only passes items on and stores
    // nothing to pop.
    EXPECT_EQ(code(oWrapper.Pop(oOut)), code(ERR_EMPTY));
    EXPECT_EQ(oQueues.vecJournal,
              (std::vector<std::string>{"low type @7", "high type @7", "low clear", "high clear"}));

    oQueues.vecJournal.clear();
    // The second call names a queue that is no longer registered. It must change nothing, and the
    // high queue must still get the next item.
    oWrapper.UnregisterExternalQueue(&oQueues.aQueues[0]);
    oWrapper.UnregisterExternalQueue(&oQueues.aQueues[0]);
    EXPECT_EQ(code(oWrapper.Push(oItem, 8)), 0);
    EXPECT_EQ(oQueues.vecJournal, (std::vector<std::string>{"high type @8"}));
}

// Runs the same round twice, once with a low queue that returns an error and once with one that
// throws. In both, Push must turn the failure into a result, and the high queue must see nothing.
TEST(ExternalQueuesWrapper, TheFirstFailingQueueEndsTheRoundWithItsCodeFromPush)
{
    for (const bool bThrow : {false, true})
    {
        SCOPED_TRACE(bThrow ? "throws" : "fails");
        tQueues oQueues;
        flash::cExternalQueuesWrapper oWrapper;
        oWrapper.RegisterExternalQueue(&oQueues.aQueues[0]);
        oWrapper.RegisterExternalQueue(&oQueues.aQueues[1]);
        oQueues.aQueues[0].m_bThrow = bThrow;
        // Set in both runs. In the throwing run it is never returned, so getting ERR_FAILED
        // instead of ERR_MEMORY there shows that the code comes from the caught exception.
        oQueues.aQueues[0].m_oAnswer = tResult(ERR_MEMORY, "full", 1, "q", "Push");
        const tResult oPushed = oWrapper.Push(ant::cStreamItem(), 1);
        EXPECT_EQ(code(oPushed), bThrow ? code(ERR_FAILED) : code(ERR_MEMORY));
        EXPECT_STREQ(oPushed.GetFunction(), "Push");
        if (bThrow)
        {
            EXPECT_STREQ(oPushed.GetDescription(), "exception: queue broke");
        }
        // A default-constructed item is journaled as "other". The single line proves that the
        // round stopped at the low queue, since there is no "high other @1".
        EXPECT_EQ(oQueues.vecJournal, (std::vector<std::string>{"low other @1"}));
    }
}

TEST(ExternalQueueSampleReader, EveryRegisteredQueueGetsTheStreamsItemsInOrder)
{
    tQueues oQueues;
    auto pStream = make_object_ptr<flash::cSampleStream>("s");
    flash::cSampleWriter oWriter;
    ASSERT_EQ(code(oWriter.BeginStreaming(*pStream)), 0);
    {
        // The block ends the reader's life before that of the stream and the writer, so that the
        // writes after it meet a stream whose reader is gone.
        flash::cExternalQueueSampleReader oReader;
        flash::IExternalReaderQueues& oRegistration = oReader;
        oRegistration.RegisterExternalQueue(&oQueues.aQueues[1]);
        oRegistration.RegisterExternalQueue(&oQueues.aQueues[0]);
        ASSERT_EQ(code(oReader.BeginStreaming(*pStream)), 0);
        // Drops whatever the start of streaming put into the journal, so that the count below
        // covers only what the writer sends.
        oQueues.vecJournal.clear();
        oWriter.ChangeType(anonymous_type());
        oWriter.Write(sample_at(1));
        oWriter.Write(sample_at(2));
        oWriter.Flush();
        const std::vector<std::string> vecFirst = oQueues.vecJournal;
        // Three items (the type and two samples) times two queues. The lines come in pairs: even
        // indices from the low queue, odd ones from the high queue.
        ASSERT_EQ(vecFirst.size(), 6u);
        for (tSize nItem = 0; nItem < 3; ++nItem)
        {
            // Cuts out the item's text. In "low sample 1 @5" the name and its space take 4
            // characters and " @" is found at 12, so 8 characters from position 4 give "sample 1".
            // The high line of the pair must name the same item.
            const std::string strWhat = vecFirst[2 * nItem].substr(4, vecFirst[2 * nItem].find(" @") - 4);
            // A search with rfind from position 0 can only match at the start, so a result of 0
            // means "begins with". The push time after the "@" is left unchecked.
            EXPECT_EQ(vecFirst[2 * nItem].rfind("low ", 0), 0u) << vecFirst[2 * nItem];
            EXPECT_EQ(vecFirst[2 * nItem + 1].rfind("high " + strWhat, 0), 0u) << vecFirst[2 * nItem + 1];
        }
        EXPECT_EQ(vecFirst[0].rfind("low type", 0), 0u);
        EXPECT_EQ(vecFirst[2].rfind("low sample 1", 0), 0u);
        EXPECT_EQ(vecFirst[4].rfind("low sample 2", 0), 0u);
        // A reader without the queues' registration: no items, and the
        // reader goes while the stream stays.
        oReader.UnregisterExternalQueue(&oQueues.aQueues[0]);
        // The high queue is still registered at this point, so its silence after the next write is
        // due to the end of streaming and not to the call above.
        oReader.EndStreaming();
        oQueues.vecJournal.clear();
        oWriter.Write(sample_at(3));
        oWriter.Flush();
        EXPECT_TRUE(oQueues.vecJournal.empty());
    }
    oWriter.Write(sample_at(4));
    oWriter.Flush();
    EXPECT_TRUE(oQueues.vecJournal.empty());
}

typedef vexo_streaming_test::cRegistryStreamingGraph cTestGraph;

// Converts a pointer to a concrete object into the interface pointer that AddNamedGraphObject is
// given throughout these tests.
template <typename T>
object_ptr<ant::INamedGraphObject> named(const object_ptr<T>& pObject)
{
    return object_ptr<ant::INamedGraphObject>(pObject);
}

// Turns the streams into full names joined by "/", so one comparison checks both which streams
// were found and their order.
std::vector<std::string> names(vexo::dava::ant::object_enum<ant::ISampleStream> lstStreams)
{
    std::vector<std::string> vecNames;
    for (const auto& pStream : lstStreams)
    {
        vecNames.push_back(ant::get_named_graph_object_full_name(*pStream, "/").GetPtr());
    }
    return vecNames;
}

// The numbers passed with the objects set the order within a graph, not the order of adding: s2 is
// added with 2 before s1 with 1, yet s1 comes first. Subgraph "a" has 0 and still follows both
// streams, because a graph's own streams precede those of its subgraphs. The same holds one level
// down, where "t" with 1 precedes "deep/u". The proxy "x" is no stream and must not appear.
TEST(FindSampleStreams, OwnStreamsInGraphOrderThenEachSubgraphDepthFirst)
{
    auto pRoot = make_object_ptr<cTestGraph>("g");
    auto pFirst = make_object_ptr<cTestGraph>("a");
    auto pDeep = make_object_ptr<cTestGraph>("deep");
    auto pSecond = make_object_ptr<cTestGraph>("b");
    ASSERT_EQ(code(pRoot->AddNamedGraphObject(named(pFirst), 0)), 0);
    ASSERT_EQ(code(pRoot->AddNamedGraphObject(named(make_object_ptr<flash::cSampleStream>("s2")), 2)), 0);
    ASSERT_EQ(code(pRoot->AddNamedGraphObject(named(make_object_ptr<ant::cDefaultBindingProxy>("x")), 1)), 0);
    ASSERT_EQ(code(pRoot->AddNamedGraphObject(named(make_object_ptr<flash::cSampleStream>("s1")), 1)), 0);
    ASSERT_EQ(code(pRoot->AddNamedGraphObject(named(pSecond), 3)), 0);
    ASSERT_EQ(code(pFirst->AddNamedGraphObject(named(pDeep), 0)), 0);
    ASSERT_EQ(code(pFirst->AddNamedGraphObject(named(make_object_ptr<flash::cSampleStream>("t")), 1)), 0);
    ASSERT_EQ(code(pDeep->AddNamedGraphObject(named(make_object_ptr<flash::cSampleStream>("u")), 0)), 0);
    ASSERT_EQ(code(pSecond->AddNamedGraphObject(named(make_object_ptr<flash::cSampleStream>("v")), 0)), 0);
    EXPECT_EQ(names(flash::find_sample_streams(*pRoot)),
              (std::vector<std::string>{"g/s1", "g/s2", "g/a/t", "g/a/deep/u", "g/b/v"}));
    EXPECT_TRUE(flash::find_sample_streams(*make_object_ptr<cTestGraph>("empty")).GetSize() == 0);
}

// Without a memory of the graphs already visited, the search would go from g to inner and back
// without end, or report "s" more than once.
TEST(FindSampleStreams, AGraphThatHoldsItselfIsSearchedOnce)
{
    auto pRoot = make_object_ptr<cTestGraph>("g");
    ASSERT_EQ(code(pRoot->AddNamedGraphObject(named(make_object_ptr<flash::cSampleStream>("s")), 0)), 0);
    auto pInner = make_object_ptr<cTestGraph>("inner");
    ASSERT_EQ(code(pRoot->AddNamedGraphObject(named(pInner), 1)), 0);
    // A cycle of references: inner lists g again (under another name).
    ASSERT_EQ(code(pInner->cGraph::AddNamedGraphObject(named(pRoot), 0)), 0);
    EXPECT_EQ(flash::find_sample_streams(*pRoot).GetSize(), 1u);
    // Opens the cycle again, since two graphs that hold counted references to each other would
    // never be released.
    pInner->RemoveNamedGraphObject("g");
}

// The type of the destination decides whether a connection is found. "to_proxy" ends in a proxy
// and "gone" has no destination at all, so both are left out, although they share the order number
// 1 with "early".
TEST(FindConnectionsToSampleStreams, OnlyConnectionsIntoStreamsInGraphOrderThenSubgraphs)
{
    using vexo_streaming_test::cFakeGraphConnection;
    auto pRoot = make_object_ptr<cTestGraph>("g");
    auto pSub = make_object_ptr<cTestGraph>("sub");
    auto pStream = named(make_object_ptr<flash::cSampleStream>("s"));
    auto pInner = named(make_object_ptr<flash::cSampleStream>("t"));
    auto pProxy = named(make_object_ptr<ant::cDefaultBindingProxy>("x"));
    const object_ptr<ant::INamedGraphObject> pNone;
    // Builds a connection with an empty source, so that a search which looked at the source could
    // not find the expected ones.
    auto connection = [](const char* strName, const object_ptr<ant::INamedGraphObject>& pDestination)
    { return named(make_object_ptr<cFakeGraphConnection>(strName, object_ptr<ant::INamedGraphObject>(), "out", pDestination, "in")); };
    ASSERT_EQ(code(pRoot->AddNamedGraphObject(pStream, 0)), 0);
    // The subgraph has order 0, before every connection of the root, and its "inner" must still
    // come last.
    ASSERT_EQ(code(pRoot->AddNamedGraphObject(named(pSub), 0)), 0);
    ASSERT_EQ(code(pRoot->AddNamedGraphObject(connection("late", pStream), 2)), 0);
    ASSERT_EQ(code(pRoot->AddNamedGraphObject(connection("to_proxy", pProxy), 1)), 0);
    ASSERT_EQ(code(pRoot->AddNamedGraphObject(connection("early", pStream), 1)), 0);
    ASSERT_EQ(code(pRoot->AddNamedGraphObject(connection("gone", pNone), 1)), 0);
    ASSERT_EQ(code(pSub->AddNamedGraphObject(pInner, 0)), 0);
    ASSERT_EQ(code(pSub->AddNamedGraphObject(connection("inner", pInner), 0)), 0);
    std::vector<std::string> vecNames;
    for (const auto& pConnection : flash::find_connections_to_sample_streams(*pRoot))
    {
        vecNames.push_back(ant::get_named_graph_object_full_name(*pConnection, "/").GetPtr());
    }
    EXPECT_EQ(vecNames, (std::vector<std::string>{"g/early", "g/late", "g/sub/inner"}));
    EXPECT_EQ(flash::find_connections_to_sample_streams(*make_object_ptr<cTestGraph>("empty")).GetSize(),
              0u);
}

} // namespace
