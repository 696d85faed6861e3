// The trigger-pipe templates over ITriggerPipeItem itself, whose objects are
// no named graph objects: the interfaces they answer, the run order of their
// sub-items, the registration's log line and its loop check.
#include <vexostreaming3/triggerpipe.h>

#include "support/log_capture.h"
#include "support/result_code.h"

#include <vexobase/runnable.h>

#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

namespace ant = vexo::streaming::ant;
using vexo::base::ant::IRunnable;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;
using vexo_streaming_test::code;

// Tags in the order in which the items ran.
typedef std::vector<std::string> tRuns;

// Lets the tests pass plain numbers such as 1, 50 and 100 where the interface wants its
// enumeration; a higher number runs earlier.
constexpr ant::ITriggerPipeSource::tPriority prio(int nPriority)
{
    return static_cast<ant::ITriggerPipeSource::tPriority>(nPriority);
}

/// Notes its tag in a shared list, then runs as the plain item does.
class cTaggedItem : public ant::trigger_pipe_item<ant::ITriggerPipeItem>
{
public:
    cTaggedItem(std::string strTag, std::shared_ptr<tRuns> pRuns)
        : m_strTag(std::move(strTag)), m_pRuns(std::move(pRuns))
    {
    }

    // The tag is noted before the base class runs the sub-items, so a parent stands ahead of its
    // children in the list: a chain a -> b gives {"a", "b"}.
    tResult Run(tTimeStamp tmTime, IRunnable::tActivationType eType, const tVoid* pvData,
                tSize nSize) override
    {
        m_pRuns->push_back(m_strTag);
        return trigger_pipe_item::Run(tmTime, eType, pvData, nSize);
    }

private:
    std::string m_strTag;
    // Shared with the test, so the list lives as long as any item that may still write to it.
    std::shared_ptr<tRuns> m_pRuns;
};

// A source with no runnable: a run goes straight on to the sub-items with its arguments unchanged.
class cPlainSource : public ant::trigger_pipe_source<ant::ITriggerPipeItem>
{
public:
    tResult Run(tTimeStamp tmTime, IRunnable::tActivationType eType, const tVoid* pvData,
                tSize nSize) override
    {
        return RunSubs(tmTime, eType, pvData, nSize);
    }
};

class cFailingRunnable : public vexo::base::ant::cRunnable
{
public:
    tResult Run(tTimeStamp, tActivationType, const tVoid*, tSize) override { return ERR_FAILED; }
};

// Returns the interface pointer, the type that RegisterSubItem and the other registration calls
// take.
object_ptr<ant::ITriggerPipeItem> item(const std::string& strTag, const std::shared_ptr<tRuns>& pRuns)
{
    return object_ptr<ant::ITriggerPipeItem>(make_object_ptr<cTaggedItem>(strTag, pRuns));
}

// Clears the list first, so the result holds the tags of this one run. pRuns must be the list the
// items were made with, or the result stays empty. The copy returned is not touched by later runs.
tRuns run(ant::ITriggerPipeItem& oItem, const std::shared_ptr<tRuns>& pRuns)
{
    pRuns->clear();
    EXPECT_EQ(code(oItem.Run(7, IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
    return *pRuns;
}

template <typename T>
void expect_three_interfaces(const object_ptr<T>& pObject)
{
    // Takes the way to IObject through ITriggerPipeItem, and as const, so the queries below use
    // the const form of GetInterface.
    const IObject& oObject = *static_cast<ant::ITriggerPipeItem*>(pObject.Get());
    // The answer comes back as an untyped pointer, so it must be the exact address of the
    // interface asked for; the casts work out that address. A null entry means that any non-null
    // answer will do.
    const std::vector<std::pair<std::string, const void*>> vecAnswers = {
        {"trigger_pipe_item.ant.streaming.vexo.iid", static_cast<ant::ITriggerPipeItem*>(pObject.Get())},
        {"trigger_pipe_source.ant.streaming.vexo.iid",
         static_cast<ant::ITriggerPipeSource*>(static_cast<ant::ITriggerPipeItem*>(pObject.Get()))},
        {"object.ant.dava.vexo.iid", nullptr},
    };
    for (const auto& sAnswer : vecAnswers)
    {
        SCOPED_TRACE(sAnswer.first);
        const void* pvInterface = nullptr;
        EXPECT_EQ(code(oObject.GetInterface(sAnswer.first.c_str(), pvInterface)), 0);
        EXPECT_NE(pvInterface, nullptr);
        if (sAnswer.second != nullptr)
        {
            EXPECT_EQ(pvInterface, sAnswer.second);
        }
    }
    for (const char* strIID : {"runnable.ant.base.vexo.iid", "namedgraphobject.ant.streaming.vexo.iid",
                               "runner.ant.streaming.vexo.iid", "pin.ant.streaming.vexo.iid"})
    {
        SCOPED_TRACE(strIID);
        // Starts non-null, so the null check below shows that a refused query resets the pointer.
        const void* pvInterface = &oObject;
        EXPECT_EQ(code(oObject.GetInterface(strIID, pvInterface)), code(ERR_NO_INTERFACE));
        EXPECT_EQ(pvInterface, nullptr);
    }
}

TEST(PlainTriggerPipeItem, AnswersItsItemSourceAndObjectFacesOnly)
{
    expect_three_interfaces(make_object_ptr<ant::trigger_pipe_item<ant::ITriggerPipeItem>>());
    expect_three_interfaces(make_object_ptr<cPlainSource>());
}

TEST(PlainTriggerPipeItem, RunsItsSubItemsByPriorityThenInTheOrderRegistered)
{
    auto pRuns = std::make_shared<tRuns>();
    auto pHead = make_object_ptr<ant::trigger_pipe_item<ant::ITriggerPipeItem>>();
    // A head without runnable or sub-items still runs successfully and notes nothing.
    EXPECT_EQ(run(*pHead, pRuns), tRuns{});

    const auto pFirst = item("first 50", pRuns);
    const auto pHighest = item("100", pRuns);
    const auto pSecond = item("second 50", pRuns);
    const auto pLowest = item("1", pRuns);
    // Registered as 50, 100, 50, 1, so neither the order of registration nor its reverse gives the
    // expected run order.
    EXPECT_EQ(code(pHead->RegisterSubItem(pFirst, prio(50))), 0);
    EXPECT_EQ(code(pHead->RegisterSubItem(pHighest, prio(100))), 0);
    EXPECT_EQ(code(pHead->RegisterSubItem(pSecond, prio(50))), 0);
    EXPECT_EQ(code(pHead->RegisterSubItem(pLowest, prio(1))), 0);
    // Once only, at its first priority.
    EXPECT_EQ(code(pHead->RegisterSubItem(pFirst, prio(100))), 0);
    // 100 comes first, the two items at 50 keep the order they were registered in, and 1 comes
    // last. The repeated registration succeeded but adds no second "first 50".
    EXPECT_EQ(run(*pHead, pRuns), (tRuns{"100", "first 50", "second 50", "1"}));

    object_enum<const ant::ITriggerPipeItem> lstItems;
    EXPECT_EQ(code(pHead->GetSubItems(lstItems)), 0);
    std::vector<const ant::ITriggerPipeItem*> vecListed;
    for (const auto& pItem : lstItems)
    {
        vecListed.push_back(pItem.Get());
    }
    // The listing follows the run order, not the order of registration.
    EXPECT_EQ(vecListed, (std::vector<const ant::ITriggerPipeItem*>{pHighest.Get(), pFirst.Get(),
                                                                    pSecond.Get(), pLowest.Get()}));

    // The same priority again puts the item behind its peers.
    EXPECT_EQ(code(pHead->ChangePriority(pFirst, prio(50))), 0);
    EXPECT_EQ(run(*pHead, pRuns), (tRuns{"100", "second 50", "first 50", "1"}));
    EXPECT_EQ(code(pHead->UnregisterSubItem(pHighest)), 0);
    // Taking out an item that is already gone counts as success.
    EXPECT_EQ(code(pHead->UnregisterSubItem(pHighest)), 0);
    EXPECT_EQ(run(*pHead, pRuns), (tRuns{"second 50", "first 50", "1"}));
}

TEST(PlainTriggerPipeItem, AFailingRunnableWithoutErrorHandlerStillRunsTheSubItems)
{
    auto pRuns = std::make_shared<tRuns>();
    // Declared before the head and therefore destroyed after it, so the head does not outlive the
    // runnable it was handed.
    cFailingRunnable oFailing;
    auto pHead = make_object_ptr<ant::trigger_pipe_item<ant::ITriggerPipeItem>>();
    pHead->SetRunnable(oFailing);
    ASSERT_EQ(code(pHead->RegisterSubItem(item("sub", pRuns), prio(50))), 0);
    // run() also expects the result 0: the runnable's ERR_FAILED neither reaches the caller nor
    // stops the sub-items.
    EXPECT_EQ(run(*pHead, pRuns), tRuns{"sub"});
}

TEST(PlainTriggerPipeItem, LogsItsConnectionsWithUnnamedEndsAsUnkonwn)
{
    auto pRuns = std::make_shared<tRuns>();
    // Set up ahead of the registrations, whose lines it has to hold.
    vexo_streaming_test::cLogCapture oLog;
    auto pHead = make_object_ptr<ant::trigger_pipe_item<ant::ITriggerPipeItem>>();
    ASSERT_EQ(code(pHead->RegisterSubItem(item("sub", pRuns), prio(50))), 0);
    auto pSource = make_object_ptr<cPlainSource>();
    ASSERT_EQ(code(pSource->RegisterSubItem(item("sub", pRuns), prio(50))), 0);
    std::vector<std::string> vecLines;
    for (const auto& sEntry : oLog.Entries())
    {
        // Connection lines come at level 40; entries at other levels are left out of the exact
        // comparison below.
        if (sEntry.nLevel == 40)
        {
            vecLines.push_back(sEntry.strMessage);
        }
    }
    // One line from the item template and one from the source template. The text is compared
    // letter by letter, with its two spaces and the spelling "unkonwn".
    EXPECT_EQ(vecLines, (std::vector<std::string>{"Runner connecting:  unkonwn -> unkonwn",
                                                  "Runner connecting:  unkonwn -> unkonwn"}));
}

TEST(PlainTriggerPipeItem, RefusesTheRegistrationThatClosesALoop)
{
    auto pRuns = std::make_shared<tRuns>();
    const auto pA = item("a", pRuns);
    const auto pB = item("b", pRuns);
    ASSERT_EQ(code(pA->RegisterSubItem(pB, prio(50))), 0);
    // The shortest loop: an item made its own sub-item.
    const tResult nSelf = pA->RegisterSubItem(pA, prio(50));
    EXPECT_EQ(code(nSelf), code(ERR_OUT_OF_RANGE));
    EXPECT_NE(std::string(nSelf.GetDescription()).find("Endless Recursion found"), std::string::npos);
    EXPECT_EQ(code(pB->RegisterSubItem(pA, prio(50))), code(ERR_OUT_OF_RANGE));
    // The refused registrations left no link behind. Had b taken a as a sub-item, this run would
    // go round without end.
    EXPECT_EQ(run(*pA, pRuns), (tRuns{"a", "b"}));
}

} // namespace
