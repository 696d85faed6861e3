// Trigger discovery, the loop check, trigger pipes and the first-generation
// trigger mixins.
#include <vexostreaming3/testing/discover_runners.h>
#include <vexostreaming3/triggerpipe.h>

#include "support/counting_trigger_item.h"
#include "support/log_capture.h"
#include "support/recording_trigger_item.h"
#include "support/result_code.h"

#include <vexobase/runnable.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace vexo_streaming_test;
using vexo::base::ant::IRunnable;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::INamedGraphObject;
using vexo::streaming::ant::ITriggerPipe;
using vexo::streaming::ant::ITriggerPipeItem;
using vexo::streaming::ant::ITriggerPipeSource;

// The loop check appends the name of the reporting item and a space, as in "... as child : A ".
const std::string g_strLoopMessage = "Endless Recursion found, try to add myself as child : ";

// Asks for the naming interface at run time, since a source need not have one; "?" stands for a
// source without it.
std::string name_of(const ITriggerPipeSource* pSource)
{
    const tVoid* pvNamed = nullptr;
    if (pSource->GetInterface(vexo::dava::ant::get_iid<INamedGraphObject>(), pvNamed).IsFailed())
    {
        return "?";
    }
    std::string strName;
    static_cast<const INamedGraphObject*>(pvNamed)->GetName(
        vexo::base::ant::vexo_string<std::string>(&strName));
    return strName;
}

// Gives the names found in discovery order and passes the call's own result out through nResult,
// so a test can check both. A failed discovery shows as an empty vector next to an error code.
std::vector<std::string> discover(const object_ptr<ITriggerPipeItem>& pStart, tResult& nResult)
{
    object_enum<const ITriggerPipeSource> lstItems;
    nResult = vexo::streaming::testing::discover_trigger_item(
        object_ptr<const ITriggerPipeSource>(pStart), lstItems);
    std::vector<std::string> vecNames;
    for (const auto& pItem : lstItems)
    {
        vecNames.push_back(name_of(pItem.Get()));
    }
    return vecNames;
}

// Cuts off the source position that follows the message. The cut falls on the space just before
// "[File:", so the message's own trailing space stays and the expected texts end in one. Without
// that marker find gives npos and the whole description is returned.
std::string first_line(const tResult& nResult)
{
    const std::string strDescription = nResult.GetDescription();
    return strDescription.substr(0, strDescription.find(" [File:"));
}

/// A trigger-pipe item that is no named graph object.
class cUnnamed : public vexo_streaming_test::trigger_source_item<>
{
public:
    tResult Run(tTimeStamp, IRunnable::tActivationType, const tVoid*, tSize) override
    {
        return ERR_NOERROR;
    }
};

class TriggerDiscoveryTest : public ::testing::Test
{
protected:
    // Makes a named item with no journal, since the discovery tests look at links and do not run
    // the items.
    object_ptr<ITriggerPipeItem> Item(const char* strName)
    {
        return as_item(make_recording_item(strName, nullptr));
    }
};

TEST_F(TriggerDiscoveryTest, ListsInCallOrder)
{
    auto pA = Item("A"), pB = Item("B"), pC = Item("C"), pD = Item("D");
    pA->RegisterSubItem(pC, ITriggerPipeSource::Normal);
    pA->RegisterSubItem(pB, ITriggerPipeSource::Higher);
    pB->RegisterSubItem(pD, ITriggerPipeSource::Normal);
    tResult nResult;
    // B was registered after C but has the higher priority, so it comes first. D, the child of B,
    // is listed before C: each branch is followed to its end before the next one starts.
    EXPECT_EQ(discover(pA, nResult), (std::vector<std::string>{"A", "B", "D", "C"}));
    EXPECT_EQ(code(nResult), 0);
    // The start item is part of the list, so a leaf yields itself.
    EXPECT_EQ(discover(pD, nResult), (std::vector<std::string>{"D"}));
}

TEST_F(TriggerDiscoveryTest, DiamondIsListedPerPath)
{
    auto pA = Item("A"), pB = Item("B"), pC = Item("C"), pD = Item("D");
    pA->RegisterSubItem(pB, ITriggerPipeSource::Normal);
    pA->RegisterSubItem(pC, ITriggerPipeSource::Normal);
    pB->RegisterSubItem(pD, ITriggerPipeSource::Normal);
    pC->RegisterSubItem(pD, ITriggerPipeSource::Normal);
    tResult nResult;
    // D is reached through B and again through C, so it appears twice. Meeting an item again on
    // another path is no loop; a loop needs an item that is reached from itself.
    EXPECT_EQ(discover(pA, nResult), (std::vector<std::string>{"A", "B", "D", "C", "D"}));
    EXPECT_EQ(code(nResult), 0);
    EXPECT_EQ(code(vexo::streaming::ant::check_loop_call_in_trigger_pipe(*pA)), 0);
}

TEST_F(TriggerDiscoveryTest, LoopsFailAndLeaveTheListUntouched)
{
    // A null first name selects the unnamed item, which is reported as "unknown". The name with
    // percent signs must come back unchanged, so it may not be taken as a format string. In the
    // self-loop case strSecond is not read.
    const struct
    {
        const char* strFirst;
        const char* strSecond;
        bool bSelfLoop;
        const char* strReported;
    } aCases[] = {{"A", "B", false, "A"}, {nullptr, "B", false, "unknown"}, {"50%s%d", "B", false, "50%s%d"},
                  {"S", nullptr, true, "S"}};
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strReported);
        auto pFirst = sCase.strFirst != nullptr
                          ? Item(sCase.strFirst)
                          : as_item(vexo::dava::ant::make_object_ptr<cUnnamed>());
        if (sCase.bSelfLoop)
        {
            // These test items accept a registration that closes a loop, which the
            // trigger_pipe_item mixin refuses. That is how the loop comes to exist for discovery
            // to find.
            pFirst->RegisterSubItem(pFirst, ITriggerPipeSource::Normal);
        }
        else
        {
            auto pSecond = Item(sCase.strSecond);
            pFirst->RegisterSubItem(pSecond, ITriggerPipeSource::Normal);
            pSecond->RegisterSubItem(pFirst, ITriggerPipeSource::Normal);
        }
        tResult nResult;
        // Items met before the loop was noticed are not handed out either.
        EXPECT_TRUE(discover(pFirst, nResult).empty());
        EXPECT_EQ(code(nResult), code(ERR_OUT_OF_RANGE));
        EXPECT_EQ(first_line(nResult), g_strLoopMessage + sCase.strReported + " ");

        // The check used at registration must agree with discovery on both the code and the text.
        const tResult nCheck = vexo::streaming::ant::check_loop_call_in_trigger_pipe(*pFirst);
        EXPECT_EQ(code(nCheck), code(ERR_OUT_OF_RANGE));
        EXPECT_EQ(first_line(nCheck), g_strLoopMessage + sCase.strReported + " ");
        // Break the cycle so that the items can end.
        object_enum<const ITriggerPipeItem> lstSubs;
        // The items hold each other through the loop, so it has to be undone by hand. The list
        // also keeps the sub-items alive while they are being unlinked.
        pFirst->GetSubItems(lstSubs);
        for (const auto& pSub : lstSubs)
        {
            // The listing gives const items, but unregistering changes them. For the self-loop
            // this is pFirst itself, so its link is already gone when the second pass gets there.
            ITriggerPipeItem* pMutable = const_cast<ITriggerPipeItem*>(pSub.Get());
            object_enum<const ITriggerPipeItem> lstInner;
            pMutable->GetSubItems(lstInner);
            pMutable->UnregisterSubItem(pFirst);
        }
        for (const auto& pSub : lstSubs)
        {
            // UnregisterSubItem takes a pointer to a non-const item, so one is built from the
            // const list entry.
            pFirst->UnregisterSubItem(object_ptr<ITriggerPipeItem>(
                object_ptr<const ITriggerPipeItem>(pSub), const_cast<ITriggerPipeItem*>(pSub.Get())));
        }
    }
}

TEST_F(TriggerDiscoveryTest, EmptyStartIsRefused)
{
    object_enum<const ITriggerPipeSource> lstItems;
    // A missing start item gives an error code instead of an empty list with success.
    EXPECT_EQ(code(vexo::streaming::testing::discover_trigger_item(
                  object_ptr<const ITriggerPipeSource>(), lstItems)),
              code(ERR_POINTER));
}

TEST_F(TriggerDiscoveryTest, LoopCheckWalksChains)
{
    auto pA = Item("A"), pB = Item("B"), pC = Item("C");
    EXPECT_EQ(code(vexo::streaming::ant::check_loop_call_in_trigger_pipe(*pA)), 0);
    pA->RegisterSubItem(pB, ITriggerPipeSource::Normal);
    pB->RegisterSubItem(pC, ITriggerPipeSource::Normal);
    EXPECT_EQ(code(vexo::streaming::ant::check_loop_call_in_trigger_pipe(*pA)), 0);
    // Counting the new item in finds the loop before it is made.
    const tResult nResult = vexo::streaming::ant::check_loop_call_in_trigger_pipe(*pC, pA);
    EXPECT_EQ(code(nResult), code(ERR_OUT_OF_RANGE));
    // C is named because the check started there: with A counted in, the path runs C -> A -> B ->
    // C.
    EXPECT_EQ(first_line(nResult), g_strLoopMessage + "C ");
    // Now the loop is really made, and the same check started at A names A instead.
    pC->RegisterSubItem(pA, ITriggerPipeSource::Normal);
    const tResult nLoop = vexo::streaming::ant::check_loop_call_in_trigger_pipe(*pA);
    EXPECT_EQ(code(nLoop), code(ERR_OUT_OF_RANGE));
    EXPECT_EQ(first_line(nLoop), g_strLoopMessage + "A ");
    // Opens the ring again so that the three items can be released.
    pC->UnregisterSubItem(pA);
}

// The first-generation mixins over a runner-like interface.
class IProbeRunner : public ITriggerPipeItem, public INamedGraphObject
{
public:
    VEXO_DAVA_IID(IProbeRunner, "probe_runner.test.streaming.vexo.iid");
    typedef ITriggerPipeItem hierarchy_type;

protected:
    // Protected, so an object cannot be deleted through a pointer to this interface.
    ~IProbeRunner() = default;
};

// Stacks the naming mixin on the trigger-pipe mixin, so its log lines and loop messages can carry
// a name. Unlike the recording items, it checks for loops when a sub-item is registered.
class cProbeRunner
    : public vexo::streaming::ant::named_graph_object<vexo::streaming::ant::trigger_pipe_item<IProbeRunner>>
{
public:
    explicit cProbeRunner(const char* strName) { SetName(strName); }
    using trigger_pipe_item::SetFullName;
    using trigger_pipe_item::SetRunnable;
};

object_ptr<cProbeRunner> make_runner(const char* strName)
{
    return vexo::dava::ant::make_object_ptr<cProbeRunner>(strName);
}

// The recording items write into the journal through a plain pointer. They are locals of the test
// body and end before the fixture's members do.
class TriggerPipeMixinTest : public ::testing::Test
{
protected:
    cLogCapture m_oLog;
    cRunJournal m_oJournal;
};

TEST_F(TriggerPipeMixinTest, RunWithoutRunnableRunsSubItemsUnchanged)
{
    auto pPin = make_runner("pin");
    pPin->RegisterSubItem(as_item(make_recording_item_ns("sub", &m_oJournal)),
                          ITriggerPipeSource::Normal);
    // Time 7 and the timer activation must reach the sub-item as they were given, with the record
    // not marked as nanoseconds.
    EXPECT_EQ(code(pPin->Run(7, IRunnable::RUN_TIMER, nullptr, 0)), 0);
    const auto vecRecords = m_oJournal.Records();
    ASSERT_EQ(vecRecords.size(), 1u);
    EXPECT_EQ(vecRecords[0].nTime, 7);
    EXPECT_FALSE(vecRecords[0].bNanoseconds);
    EXPECT_EQ(vecRecords[0].nType, IRunnable::RUN_TIMER);
    // With no runnable set there is no activation type to report.
    EXPECT_EQ(pPin->GetActivationType(), IRunnable::RUN_UNSPECIFIED);
}

TEST_F(TriggerPipeMixinTest, FailingRunnableGoesToHandlerWhenThereIsOne)
{
    // Made outside the loop, so it outlives the runners of both passes.
    vexo::base::ant::runnable<IRunnable::RUN_TIMER, IRunnable> oFailing(
        [](tTimeStamp) -> tResult { return ERR_FAILED; });
    // Both passes expect the result 0 and a sub-item that ran. They differ in the log: the error
    // line with the name and category appears once a full name has been set.
    for (const bool bNamed : {false, true})
    {
        SCOPED_TRACE(bNamed);
        // Log and journal belong to the fixture, so the second pass would otherwise also see what
        // the first one left.
        m_oLog.Clear();
        m_oJournal.Clear();
        auto pRunner = make_runner("runner");
        pRunner->SetRunnable(oFailing);
        if (bNamed)
        {
            EXPECT_EQ(code(pRunner->SetFullName("graph.runner")), 0);
        }
        pRunner->RegisterSubItem(as_item(make_recording_item("sub", &m_oJournal)),
                                 ITriggerPipeSource::Normal);
        EXPECT_EQ(code(pRunner->Run(1, IRunnable::RUN_TIMER, nullptr, 0)), 0);
        EXPECT_EQ(m_oJournal.Names(), std::vector<std::string>{"sub"});
        EXPECT_EQ(m_oLog.Contains(10, "error occured in 'graph.runner' (category: 'runner_pipe_error')"),
                  bNamed);
    }
}

TEST_F(TriggerPipeMixinTest, RegistrationLogsTheLink)
{
    auto pGraph = make_recording_item("graph", nullptr);
    auto pRunner = make_runner("runner");
    const INamedGraphObject* pNamedGraph = pGraph.Get();
    // The parent's name becomes the first part of the runner's logged name, "graph.runner". The
    // sub-item has no parent and is logged as plain "sub".
    pRunner->SetParent(pNamedGraph);
    auto pSub = make_runner("sub");


    EXPECT_EQ(code(pRunner->RegisterSubItem(as_item(pSub), ITriggerPipeSource::Normal)), 0);
    EXPECT_TRUE(m_oLog.Contains(40, "Runner connecting:  graph.runner -> sub"));
    EXPECT_EQ(code(pRunner->RegisterSubItem(
                  as_item(vexo::dava::ant::make_object_ptr<cUnnamed>()), ITriggerPipeSource::Normal)),
              0);
    EXPECT_TRUE(m_oLog.Contains(40, "Runner connecting:  graph.runner -> unkonwn"));
    // A priority change registers without a log line.
    m_oLog.Clear();
    // "late" was not registered before; changing its priority succeeds all the same.
    EXPECT_EQ(code(pRunner->ChangePriority(as_item(make_runner("late")), ITriggerPipeSource::Lowest)),
              0);
    EXPECT_TRUE(m_oLog.Entries().empty());
}

TEST_F(TriggerPipeMixinTest, RegistrationThatClosesALoopIsRefused)
{
    auto pA = make_runner("A");
    auto pB = make_runner("B");
    auto pC = make_runner("C");

    // Made its own sub-item.
    tResult nResult = pA->RegisterSubItem(as_item(pA), ITriggerPipeSource::Normal);
    EXPECT_EQ(code(nResult), code(ERR_OUT_OF_RANGE));
    EXPECT_EQ(first_line(nResult), g_strLoopMessage + "A ");
    // The error names the method the caller used, not the loop check that found the problem.
    EXPECT_STREQ(nResult.GetFunction(), "RegisterSubItem");

    // A -> B -> C, then C -> A.
    EXPECT_EQ(code(pA->RegisterSubItem(as_item(pB), ITriggerPipeSource::Normal)), 0);
    EXPECT_EQ(code(pB->RegisterSubItem(as_item(pC), ITriggerPipeSource::Normal)), 0);
    nResult = pC->RegisterSubItem(as_item(pA), ITriggerPipeSource::Normal);
    EXPECT_EQ(code(nResult), code(ERR_OUT_OF_RANGE));
    // The check runs from the item that is to take the new child, so C is named here although A is
    // the one being added.
    EXPECT_EQ(first_line(nResult), g_strLoopMessage + "C ");

    object_enum<const ITriggerPipeItem> lstSubs;
    pC->GetSubItems(lstSubs);
    // A refused registration leaves the list of C as it was, while A keeps its valid link to B.
    EXPECT_EQ(lstSubs.GetSize(), 0u);
    pA->GetSubItems(lstSubs);
    EXPECT_EQ(lstSubs.GetSize(), 1u);

    // The chain still runs to its end.
    EXPECT_EQ(code(pA->Run(0, IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
    // Unregistering an unknown item succeeds.
    EXPECT_EQ(code(pC->UnregisterSubItem(as_item(pA))), 0);
}

TEST_F(TriggerPipeMixinTest, NameAndParent)
{
    auto pRunner = make_runner("r");
    const vexo::dava::ant::IObject* pParent = nullptr;
    // A missing parent is an error, not a success with a null pointer.
    EXPECT_EQ(code(pRunner->GetParent(pParent)), code(ERR_NOT_INITIALIZED));
    auto pOther = make_runner("p");
    const INamedGraphObject* pNamed = pOther.Get();
    pRunner->SetParent(pNamed);
    EXPECT_EQ(code(pRunner->GetParent(pParent)), 0);
    // Passing null takes the parent away again, and the query fails as it did at the start.
    pRunner->SetParent(nullptr);
    EXPECT_EQ(code(pRunner->GetParent(pParent)), code(ERR_NOT_INITIALIZED));

    // The interfaces the stack answers.
    for (const char* strIID : {"trigger_pipe_source.ant.streaming.vexo.iid",
                               "trigger_pipe_item.ant.streaming.vexo.iid",
                               "namedgraphobject.ant.streaming.vexo.iid",
                               "probe_runner.test.streaming.vexo.iid", "object.ant.dava.vexo.iid"})
    {
        SCOPED_TRACE(strIID);
        tVoid* pvInterface = nullptr;
        const ITriggerPipeItem* pItem = pRunner.Get();
        // Each identifier is asked for through the item interface, so the naming and probe
        // interfaces must also be found from there.
        EXPECT_EQ(code(const_cast<ITriggerPipeItem*>(pItem)->GetInterface(strIID, pvInterface)), 0);
        EXPECT_NE(pvInterface, nullptr);
    }
}

// Trigger pipes.
class TriggerPipeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* strName : {"A", "B", "C"})
        {
            // Kept in pipe order: A, B, C.
            m_vecItems.push_back(make_runner(strName));
        }
    }

    // Hands the fixture's items over in their present order, so a test changes m_vecItems first to
    // get a different pipe. The pipe comes back closed, with no links made yet.
    object_ptr<ITriggerPipe> MakePipe(const char* strName)
    {
        object_enum<ITriggerPipeItem> lstItems;
        for (const auto& pItem : m_vecItems)
        {
            lstItems.PushObject(as_item(pItem));
        }
        object_ptr<ITriggerPipe> pPipe;
        EXPECT_EQ(code(vexo::streaming::ant::create_trigger_pipe(strName, pPipe, lstItems)), 0);
        return pPipe;
    }

    // Counts the sub-items of each item, in the order of m_vecItems. An open pipe of three gives
    // {1, 1, 0}, since each item leads to the next and the last leads nowhere; a closed one gives
    // {0, 0, 0}.
    std::vector<size_t> LinkCounts() const
    {
        std::vector<size_t> vecCounts;
        for (const auto& pItem : m_vecItems)
        {
            object_enum<const ITriggerPipeItem> lstSubs;
            pItem->GetSubItems(lstSubs);
            vecCounts.push_back(lstSubs.GetSize());
        }
        return vecCounts;
    }

    cLogCapture m_oLog;
    // Holds the items independently of any pipe, so their links can still be counted after the
    // pipe is gone.
    std::vector<object_ptr<cProbeRunner>> m_vecItems;
};

TEST_F(TriggerPipeTest, CreatedClosedAndOpenedOnRequest)
{
    auto pPipe = MakePipe("generated_pipe");
    std::string strName;
    EXPECT_EQ(code(pPipe->GetName(vexo::base::ant::vexo_string<std::string>(&strName))), 0);
    EXPECT_EQ(strName, "generated_pipe");
    object_ptr<const ITriggerPipeSource> pFirst;
    // The first item is known even while the pipe is closed.
    EXPECT_EQ(code(pPipe->GetFirstItem(pFirst)), 0);
    EXPECT_EQ(name_of(pFirst.Get()), "A");
    EXPECT_EQ(LinkCounts(), (std::vector<size_t>{0, 0, 0}));

    // Opening an open pipe succeeds and adds no second link; the counts stay at {1, 1, 0}.
    for (int nOpen = 0; nOpen < 2; ++nOpen)
    {
        EXPECT_EQ(code(pPipe->Open()), 0);
        EXPECT_EQ(LinkCounts(), (std::vector<size_t>{1, 1, 0}));
    }
    tResult nResult;
    EXPECT_EQ(discover(as_item(m_vecItems[0]), nResult), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(code(pPipe->Close()), 0);
    EXPECT_EQ(LinkCounts(), (std::vector<size_t>{0, 0, 0}));
    // Closing a closed pipe succeeds as well.
    EXPECT_EQ(code(pPipe->Close()), 0);
}

TEST_F(TriggerPipeTest, AppendToOpenPipeLinksAtOnce)
{
    // The flag makes the pipe start open, so each Append links the new item behind the last one
    // without a call to Open.
    vexo::streaming::ant::detail::cTriggerPipe oPipe("p", true);
    for (const auto& pItem : m_vecItems)
    {
        EXPECT_EQ(code(oPipe.Append(as_item(pItem))), 0);
    }
    auto pD = make_runner("D");
    // Added to the fixture's list as well, so that LinkCounts covers D.
    m_vecItems.push_back(pD);
    EXPECT_EQ(code(oPipe.Append(as_item(pD))), 0);
    EXPECT_EQ(LinkCounts(), (std::vector<size_t>{1, 1, 1, 0}));
    // Closing the loop back to the first item is refused and D stays last.
    const tResult nResult = oPipe.Append(as_item(m_vecItems[0]));
    EXPECT_EQ(code(nResult), code(ERR_OUT_OF_RANGE));
    EXPECT_STREQ(nResult.GetFunction(), "Append");
    EXPECT_EQ(LinkCounts(), (std::vector<size_t>{1, 1, 1, 0}));
    // Removes the links made by Append, just as it does for those made by Open.
    oPipe.Close();
    EXPECT_EQ(LinkCounts(), (std::vector<size_t>{0, 0, 0, 0}));
}

TEST_F(TriggerPipeTest, EmptyPipe)
{
    m_vecItems.clear();
    auto pPipe = MakePipe("empty");
    object_ptr<const ITriggerPipeSource> pFirst;
    // An empty pipe has no first item to give, which is an error and leaves the pointer empty.
    // Opening and closing it still succeed, as there is nothing to link.
    EXPECT_EQ(code(pPipe->GetFirstItem(pFirst)), code(ERR_EMPTY));
    EXPECT_FALSE(pFirst);
    EXPECT_EQ(code(pPipe->Open()), 0);
    EXPECT_EQ(code(pPipe->Close()), 0);
}

TEST_F(TriggerPipeTest, DestructionUnlinks)
{
    {
        // The pipe is held by this one pointer, so leaving the block destroys it while still open,
        // and its links must go with it.
        auto pPipe = MakePipe("p");
        pPipe->Open();
        EXPECT_EQ(LinkCounts(), (std::vector<size_t>{1, 1, 0}));
    }
    EXPECT_EQ(LinkCounts(), (std::vector<size_t>{0, 0, 0}));
}

TEST_F(TriggerPipeTest, FailedLinkDuringOpenIsReported)
{
    // C already leads back to A: the link B -> C closes the loop.
    m_vecItems[2]->RegisterSubItem(as_item(m_vecItems[0]), ITriggerPipeSource::Normal);
    auto pPipe = MakePipe("p");
    const tResult nResult = pPipe->Open();
    EXPECT_EQ(code(nResult), code(ERR_OUT_OF_RANGE));
    EXPECT_STREQ(nResult.GetFunction(), "Open");
    // Open links in order: A -> B succeeds, then B -> C is refused. A keeps the link already made,
    // B has none, and the 1 for C is its own link to A from above. A failed Open does not undo its
    // earlier links.
    EXPECT_EQ(LinkCounts(), (std::vector<size_t>{1, 0, 1}));
    // Close takes out the link that the failed Open left. The link C -> A was not made by the
    // pipe, so the test removes it itself.
    pPipe->Close();
    m_vecItems[2]->UnregisterSubItem(as_item(m_vecItems[0]));
}

} // namespace
