// The router of the graph ports over both of its kinds (sample streams and
// binding proxies): which attach and detach calls each change of a side
// makes, what is refused, and how a failed attach is held and retried.
#include <vexostreaming3/port_router.h>

#include "support/call_journal.h"
#include "support/recording_routing.h"
#include "support/result_code.h"
#include "support/result_text.h"

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/weak_object_ptr.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace vexo_streaming_test;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::detail::port_router;

// The kinds differ only in these two typedefs, which the fixture reads by name, so another kind of
// port needs the same pair: the interface that the router holds and a recording class that can
// stand for it.
struct tStreams
{
    typedef vexo::streaming::ant::ISampleStream tInterface;
    typedef cRoutingRecordingStream tRecording;
};

struct tProxies
{
    typedef vexo::streaming::ant::IBindingProxy tInterface;
    typedef cRoutingRecordingProxy tRecording;
};

/// One step: "from a", "to x", "from -" (clear), "end" (the router goes),
/// or a script change of a: "a refuses", "a throws", "a accepts",
/// "a detach refuses", "a detach throws".
struct tStep
{
    // Matched as plain text: script changes as whole strings, the rest by the verb in front and
    // the object name after the space.
    std::string strStep;
    // The result code of the router call, 0 for success. Script changes do not reach the router
    // and carry 0; for "end" the value is not looked at.
    tInt32 nResult;
    // The calls of this step alone, in order. An empty list is a claim too: the step must not
    // touch the objects.
    std::vector<std::string> vecCalls;
};

struct tCase
{
    const char* strName;
    std::vector<tStep> vecSteps;
};

// Two different outcomes share this code. With an empty call list the router itself refused a
// second from object; with an AttachRouting in the list the router tried and the object a answered
// so.
const tInt32 g_nInUse = code(ERR_DEVICE_IN_USE);
const tInt32 g_nFailed = code(ERR_FAILED);
const std::vector<std::string> g_vecNone;

// Here a and b are from objects, x and y are to objects, and only a can be scripted. A step after
// "end" is not possible, because the router is gone by then.
const std::vector<tCase>& state_table()
{
    // A failed pair traced: with a refusing, "to x" then "from a" tries a.AttachRouting(x) and
    // gives g_nInUse, yet both objects stay stored. "from b" is therefore refused without a call,
    // "to y" first detaches x although it never attached and then fails on y, and "to -" detaches
    // y and succeeds. Setting a stored object again makes a call only while the pair is not
    // routed.
    static const std::vector<tCase> vecCases = {
        {"from first: the second side attaches, the end detaches",
         {{"from a", 0, {}}, {"to x", 0, {"a.AttachRouting(x)"}}, {"end", 0, {"a.DetachRouting(x)"}}}},
        {"to first: the same single attach",
         {{"to x", 0, {}}, {"from a", 0, {"a.AttachRouting(x)"}}, {"end", 0, {"a.DetachRouting(x)"}}}},
        {"the stored objects again change nothing, empty sides stay empty",
         {{"from -", 0, {}},
          {"to -", 0, {}},
          {"from a", 0, {}},
          {"from a", 0, {}},
          {"to x", 0, {"a.AttachRouting(x)"}},
          {"from a", 0, {}},
          {"to x", 0, {}}}},
        {"a second from object is refused and the routing stays",
         {{"from a", 0, {}},
          {"to x", 0, {"a.AttachRouting(x)"}},
          {"from b", g_nInUse, {}},
          {"to y", 0, {"a.DetachRouting(x)", "a.AttachRouting(y)"}},
          {"end", 0, {"a.DetachRouting(y)"}}}},
        {"from only refuses another from object until it is cleared",
         {{"from a", 0, {}},
          {"from b", g_nInUse, {}},
          {"from -", 0, {}},
          {"from b", 0, {}},
          {"to x", 0, {"b.AttachRouting(x)"}}}},
        {"clearing the from side detaches, a new from object routes alone",
         {{"from a", 0, {}},
          {"to x", 0, {"a.AttachRouting(x)"}},
          {"from -", 0, {"a.DetachRouting(x)"}},
          {"from b", 0, {"b.AttachRouting(x)"}},
          {"end", 0, {"b.DetachRouting(x)"}}}},
        {"clearing the to side detaches, then both sides empty",
         {{"from a", 0, {}},
          {"to x", 0, {"a.AttachRouting(x)"}},
          {"to -", 0, {"a.DetachRouting(x)"}},
          {"to -", 0, {}},
          {"from -", 0, {}},
          {"end", 0, {}}}},
        {"a new to object detaches the old pair before attaching the new one",
         {{"from a", 0, {}},
          {"to x", 0, {"a.AttachRouting(x)"}},
          {"to y", 0, {"a.DetachRouting(x)", "a.AttachRouting(y)"}},
          {"to x", 0, {"a.DetachRouting(y)", "a.AttachRouting(x)"}}}},
        {"a failed attach is kept and setting it again retries",
         {{"a refuses", 0, {}},
          {"from a", 0, {}},
          {"to x", g_nInUse, {"a.AttachRouting(x)"}},
          {"to x", g_nInUse, {"a.AttachRouting(x)"}},
          {"a accepts", 0, {}},
          {"from a", 0, {"a.AttachRouting(x)"}},
          {"from a", 0, {}},
          {"to x", 0, {}},
          {"end", 0, {"a.DetachRouting(x)"}}}},
        {"a failed pair still refuses a second from object and can be undone",
         {{"a refuses", 0, {}},
          {"to x", 0, {}},
          {"from a", g_nInUse, {"a.AttachRouting(x)"}},
          {"from b", g_nInUse, {}},
          {"to y", g_nInUse, {"a.DetachRouting(x)", "a.AttachRouting(y)"}},
          {"to -", 0, {"a.DetachRouting(y)"}},
          {"from -", 0, {}}}},
        {"a thrown attach stays in the router as a failure",
         {{"a throws", 0, {}},
          {"from a", 0, {}},
          {"to x", g_nFailed, {"a.AttachRouting(x)"}},
          {"a accepts", 0, {}},
          {"to x", 0, {"a.AttachRouting(x)"}},
          {"from -", 0, {"a.DetachRouting(x)"}}}},
        {"failed and thrown detaches are ignored",
         {{"from a", 0, {}},
          {"to x", 0, {"a.AttachRouting(x)"}},
          {"a detach refuses", 0, {}},
          {"to y", 0, {"a.DetachRouting(x)", "a.AttachRouting(y)"}},
          {"a detach throws", 0, {}},
          {"from -", 0, {"a.DetachRouting(y)"}},
          {"from a", 0, {"a.AttachRouting(y)"}},
          {"end", 0, {"a.DetachRouting(y)"}}}},
        {"the end detaches a failed pair as well",
         {{"a refuses", 0, {}},
          {"from a", 0, {}},
          {"to x", g_nInUse, {"a.AttachRouting(x)"}},
          {"end", 0, {"a.DetachRouting(x)"}}}},
    };
    return vecCases;
}

// Runs the same tests for both kinds. The members come from a base class that depends on the
// template parameter, which is why the test bodies reach them through this-> and TestFixture.
template <typename KIND>
class PortRouter : public ::testing::Test
{
protected:
    typedef typename KIND::tInterface tInterface;
    typedef typename KIND::tRecording tRecording;
    typedef port_router<tInterface, tInterface> tRouter;

    // The name given here is the one that shows up in the recorded calls, as in
    // "a.AttachRouting(x)", and every object made by one fixture writes to the same journal, so
    // the order across objects is kept.
    object_ptr<tRecording> Make(const char* strName)
    {
        return make_object_ptr<tRecording>(strName, m_pJournal);
    }

    /// The object named by the second word of @p strStep; empty for "-".
    object_ptr<tInterface> Side(const std::string& strStep)
    {
        // For "from a" the space is at 4 and the name starts at 5, giving "a"; "to -" gives "-".
        const std::string strName = strStep.substr(strStep.find(' ') + 1);
        // A name missing from the map makes at() throw, so a mistyped object in the table fails
        // the test instead of quietly clearing the side.
        return strName == "-" ? object_ptr<tInterface>() : object_ptr<tInterface>(m_mapObjects.at(strName));
    }

    // Carries out one step other than "end", which the caller has to handle itself since it
    // destroys the router.
    tResult Do(tRouter& oRouter, const std::string& strStep)
    {
        // The key is the whole step, so "from a" cannot be taken for a script change. The setter
        // picks between the attach and the detach answer; the answer itself is read from the text
        // further down.
        const std::map<std::string, void (cRoutingScript::*)(cRoutingScript::tAnswer)> mapSetters = {
            {"a refuses", &cRoutingScript::SetAttach},       {"a throws", &cRoutingScript::SetAttach},
            {"a accepts", &cRoutingScript::SetAttach},       {"a detach refuses", &cRoutingScript::SetDetach},
            {"a detach throws", &cRoutingScript::SetDetach},
        };
        const auto itSetter = mapSetters.find(strStep);
        if (itSetter != mapSetters.end())
        {
            // "a detach refuses" contains "refuses" and gives Refuse, which goes to SetDetach
            // through the map. Accept is what remains, so a new answer word needs its own branch
            // here as well as a key in the map.
            const cRoutingScript::tAnswer eAnswer =
                strStep.find("refuses") != std::string::npos ? cRoutingScript::Refuse
                : strStep.find("throws") != std::string::npos ? cRoutingScript::Throw
                                                               : cRoutingScript::Accept;
            (m_mapObjects.at("a")->Routing().*(itSetter->second))(eAnswer);
            // A default result stands for success and matches the 0 of the script steps in the
            // table.
            return tResult();
        }
        // Whatever does not start with "from " is taken as a change of the to side, so a new verb
        // must be caught before this point.
        if (strStep.compare(0, 5, "from ") == 0)
        {
            return oRouter.ResetFrom(Side(strStep));
        }
        return oRouter.ResetTo(Side(strStep));
    }

    // Has to stay declared ahead of m_mapObjects: members are initialised in declaration order,
    // and Make hands this pointer to the objects created there.
    tCallJournal m_pJournal = std::make_shared<cCallJournal>();
    std::map<std::string, object_ptr<tRecording>> m_mapObjects = {
        {"a", Make("a")}, {"b", Make("b")}, {"x", Make("x")}, {"y", Make("y")}};
};

typedef ::testing::Types<tStreams, tProxies> tRouterKinds;
TYPED_TEST_SUITE(PortRouter, tRouterKinds);

} // namespace

TYPED_TEST(PortRouter, StateTable)
{
    // Cases are independent of each other: each gets new objects, a new router and an empty
    // journal.
    for (const tCase& sCase : state_table())
    {
        SCOPED_TRACE(sCase.strName);
        // New objects also reset the script. Without this, a case that leaves a refusing or
        // throwing would change the results of the next one.
        this->m_mapObjects = {{"a", this->Make("a")},
                              {"b", this->Make("b")},
                              {"x", this->Make("x")},
                              {"y", this->Make("y")}};
        // Held by pointer so that "end" can destroy the router in the middle of the loop and the
        // calls made by its destructor can be compared like those of other steps.
        auto pRouter = std::make_unique<typename TestFixture::tRouter>();
        for (const tStep& sStep : sCase.vecSteps)
        {
            SCOPED_TRACE(sStep.strStep);
            if (sStep.strStep == "end")
            {
                pRouter.reset();
            }
            else
            {
                EXPECT_EQ(code(this->Do(*pRouter, sStep.strStep)), sStep.nResult);
            }
            // Taking the calls must also empty the journal, as the next step expects only its own.
            // The lists are compared whole, so an extra call or a detach after the attach fails.
            EXPECT_EQ(this->m_pJournal->Take(), sStep.vecCalls);
        }
        // What a router left routed is detached here, outside the table.
        pRouter.reset();
        // Comes after the reset, because the destructor may just have recorded a DetachRouting
        // that would otherwise count against the first step of the next case.
        this->m_pJournal->Clear();
    }
}

TYPED_TEST(PortRouter, RefusalTextAndAnnotatedAttachFailures)
{
    typename TestFixture::tRouter oRouter;
    auto pA = this->m_mapObjects.at("a");
    ASSERT_EQ(code(oRouter.ResetFrom(this->Side("from a"))), 0);
    const tResult nRefused = oRouter.ResetFrom(this->Side("from b"));
    EXPECT_EQ(code(nRefused), g_nInUse);
    EXPECT_STREQ(nRefused.GetDescription(),
                 "This port is already connected to a sample stream / binding proxy.");
    // The refusal leaves the stored object as it was: still a, not b and not empty.
    EXPECT_EQ(oRouter.GetFrom().Get(), this->Side("from a").Get());

    // The side that completed the pair passes the failure on with its place.
    pA->Routing().SetAttach(cRoutingScript::Refuse);
    // The from side is already filled, so this call completes the pair and makes the attach. The
    // code equals that of the refusal above; the function name and the message tell that this one
    // came from the object.
    const tResult nFailed = oRouter.ResetTo(this->Side("to x"));
    EXPECT_EQ(code(nFailed), g_nInUse);
    EXPECT_STREQ(nFailed.GetFunction(), "ResetTo");
    EXPECT_EQ(first_message(nFailed), "the target has a writer already");
    // The to object is stored despite the failure, which is what makes the retry below possible.
    EXPECT_EQ(oRouter.GetTo().Get(), this->Side("to x").Get());

    pA->Routing().SetAttach(cRoutingScript::Throw);
    // Setting a again is a retry because the pair is not routed. The failure now names ResetFrom,
    // the call that made this attempt, and the thrown text ends up in the description.
    const tResult nThrown = oRouter.ResetFrom(this->Side("from a"));
    EXPECT_EQ(code(nThrown), g_nFailed);
    EXPECT_STREQ(nThrown.GetFunction(), "ResetFrom");
    EXPECT_NE(std::string(nThrown.GetDescription()).find("routing broke"), std::string::npos);
    // One refused and one thrown attempt: failed attaches are counted too.
    EXPECT_EQ(pA->Routing().Attaches("x"), 2);

    // Undone without a word although nothing was routed.
    EXPECT_EQ(code(oRouter.ResetFrom(object_ptr<typename TestFixture::tInterface>())), 0);
    // The router detaches a pair it has tried to attach, whatever the attach answered, and does so
    // once for both attempts.
    EXPECT_EQ(pA->Routing().Detaches("x"), 1);
}

TYPED_TEST(PortRouter, HoldsItsObjectsUntilItEnds)
{
    // Made apart from m_mapObjects, whose references would keep the objects alive and hide whether
    // the router does.
    auto pA = this->Make("held_a");
    auto pX = this->Make("held_x");
    vexo::dava::ant::weak_object_ptr<typename TestFixture::tRecording> pWeakA(pA);
    vexo::dava::ant::weak_object_ptr<typename TestFixture::tRecording> pWeakX(pX);
    {
        typename TestFixture::tRouter oRouter;
        ASSERT_EQ(code(oRouter.ResetFrom(object_ptr<typename TestFixture::tInterface>(pA))), 0);
        ASSERT_EQ(code(oRouter.ResetTo(object_ptr<typename TestFixture::tInterface>(pX))), 0);
        // From here on the router has the only strong references, so a successful Lock proves that
        // it owns both sides and not just points to them.
        pA.Reset();
        pX.Reset();
        EXPECT_TRUE(pWeakA.Lock());
        EXPECT_TRUE(pWeakX.Lock());
    }
    // The inner scope has ended the router, and its final detach must not leave a reference behind
    // either.
    EXPECT_FALSE(pWeakA.Lock());
    EXPECT_FALSE(pWeakX.Lock());
}
