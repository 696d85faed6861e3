// The runtime behaviour registry: runners by name, inner pipes, counted
// references, and the runners it makes for plain runnables.
#include <vexostreaming3/runtime_behaviour.h>

#include <vexostreaming3/runner.h>
#include <vexostreaming3/triggerpipe.h>

#include "support/behaviour_filter.h"
#include "support/result_code.h"

#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace vexo_streaming_test;
using vexo::base::ant::IRunnable;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::cRuntimeBehaviour;
using vexo::streaming::ant::IRunner;
using vexo::streaming::ant::IRuntimeBehaviour;
using vexo::streaming::ant::ITriggerPipe;
using vexo::streaming::ant::ITriggerPipeItem;
using vexo::streaming::flash::cRunner;

// Cuts the description before " [File:", so "x [File: y" gives "x" and the expected messages need
// no file or line. Without that marker find returns npos, and substr then keeps the whole text.
std::string first_line(const tResult& nResult)
{
    const std::string strDescription = nResult.GetDescription();
    return strDescription.substr(0, strDescription.find(" [File:"));
}

// The result of GetName is dropped, so a runner whose name cannot be read, such as
// cUnreadableRunner, comes out as an empty string.
std::string name_of(const IRunner& oRunner)
{
    std::string strName;
    oRunner.GetName(vexo::base::ant::vexo_string<std::string>(&strName));
    return strName;
}

// Each call makes a new object. Two calls with the same text give runners equal by name but
// different by address, which the duplicate and unregister tests rely on.
object_ptr<IRunner> runner(const char* strName)
{
    return make_object_ptr<cRunner>(strName);
}

// Starts from a fresh list on each call because GetRunners appends to what it is given. EXPECT is
// used since the ASSERT macros need a function that returns void.
std::vector<std::string> runner_names(const cRuntimeBehaviour& oBehaviour)
{
    object_enum<IRunner> lstRunners;
    EXPECT_EQ(code(oBehaviour.GetRunners(lstRunners)), 0);
    std::vector<std::string> vecNames;
    for (const auto& pRunner : lstRunners)
    {
        vecNames.push_back(name_of(*pRunner));
    }
    return vecNames;
}

/// The runner found under @p strName, empty when the search failed.
object_ptr<IRunner> find(const cRuntimeBehaviour& oBehaviour, const char* strName)
{
    // The pointer starts empty and a failed search leaves it that way, so callers can test the
    // pointer alone. Tests that need the error code call FindRunner themselves.
    object_ptr<IRunner> pRunner;
    oBehaviour.FindRunner(strName, pRunner);
    return pRunner;
}

/// A runner that tells when it is destroyed.
class cTrackedRunner : public cRunner
{
public:
    // The flag is only pointed to, so it must outlive the last reference to this runner. The
    // destructor writes through the pointer.
    cTrackedRunner(const char* strName, bool* pDestroyed) : cRunner(strName), m_pDestroyed(pDestroyed)
    {
    }
    ~cTrackedRunner() override { *m_pDestroyed = true; }

private:
    bool* m_pDestroyed;
};

/// A runner whose name cannot be read.
class cUnreadableRunner : public cRunner
{
public:
    using cRunner::cRunner;
    // Fails without writing to the string, so the caller's string keeps its earlier content.
    tResult GetName(vexo::base::ant::IString&&) const override
    {
        return tResult(ERR_FAILED, "name unreadable", __LINE__, __FILE__, "GetName");
    }
};

// Names only tell the pipes apart for the reader; the tests compare pipes by address. A failed
// creation is reported here, and the pointer is returned all the same.
object_ptr<ITriggerPipe> make_pipe(const char* strName)
{
    object_ptr<ITriggerPipe> pPipe;
    EXPECT_EQ(code(vexo::streaming::ant::create_trigger_pipe(strName, pPipe, {})), 0);
    return pPipe;
}

TEST(RuntimeBehaviourTest, ListsRunnersInRegistrationOrderAndAccumulates)
{
    cRuntimeBehaviour oBehaviour;
    for (const char* strName : {"a", "b", "c"})
    {
        // The runner is a temporary, so after this statement the registry holds the only reference
        // to it.
        ASSERT_EQ(code(oBehaviour.RegisterRunner(runner(strName))), 0);
    }
    EXPECT_EQ(runner_names(oBehaviour), (std::vector<std::string>{"a", "b", "c"}));

    // The same list is passed twice without being cleared: 3 entries from the first call and 3
    // more from the second give the 6 names below.
    object_enum<IRunner> lstRunners;
    EXPECT_EQ(code(oBehaviour.GetRunners(lstRunners)), 0);
    EXPECT_EQ(code(oBehaviour.GetRunners(lstRunners)), 0);
    std::vector<std::string> vecNames;
    for (const auto& pRunner : lstRunners)
    {
        vecNames.push_back(name_of(*pRunner));
    }
    EXPECT_EQ(vecNames, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));
}

TEST(RuntimeBehaviourTest, RefusesAnEmptyPointerAndASecondRunnerOfTheSameName)
{
    cRuntimeBehaviour oBehaviour;
    EXPECT_EQ(code(oBehaviour.RegisterRunner(object_ptr<IRunner>())), code(ERR_INVALID_INTERFACE));
    // The refused pointer must leave no entry behind; a null entry would also break each later
    // walk that dereferences the runners.
    EXPECT_TRUE(runner_names(oBehaviour).empty());

    // Kept in a variable so that the address can be compared after the second registration has
    // been refused.
    const object_ptr<IRunner> pFirst = runner("a");
    ASSERT_EQ(code(oBehaviour.RegisterRunner(pFirst)), 0);
    const tResult nResult = oBehaviour.RegisterRunner(runner("a"));
    EXPECT_EQ(code(nResult), code(ERR_RESOURCE_IN_USE));
    EXPECT_EQ(first_line(nResult), "There is already a runner with the name 'a' registered.");
    EXPECT_STREQ(nResult.GetFunction(), "RegisterRunner");
    EXPECT_EQ(runner_names(oBehaviour), (std::vector<std::string>{"a"}));
    // The name list alone could not show whether the second runner had replaced the first, since
    // both are called "a". The address can.
    EXPECT_EQ(find(oBehaviour, "a").Get(), pFirst.Get());

    // The same object again is a duplicate name too.
    EXPECT_EQ(code(oBehaviour.RegisterRunner(pFirst)), code(ERR_RESOURCE_IN_USE));
}

TEST(RuntimeBehaviourTest, ComparesWholeNamesCaseSensitively)
{
    cRuntimeBehaviour oBehaviour;
    // The names cover the ways a sloppy comparison would go wrong: "Run" and "run" differ in case
    // only, "ru" is a prefix of "run", "run2" extends it, and the empty name is a prefix of them
    // all.
    for (const char* strName : {"Run", "run", "ru", "run2", ""})
    {
        SCOPED_TRACE(strName);
        ASSERT_EQ(code(oBehaviour.RegisterRunner(runner(strName))), 0);
    }
    for (const char* strName : {"Run", "run", "ru", "run2", ""})
    {
        SCOPED_TRACE(strName);
        const object_ptr<IRunner> pFound = find(oBehaviour, strName);
        // Stops here when nothing was found, as the next line dereferences the pointer.
        ASSERT_TRUE(pFound);
        EXPECT_EQ(name_of(*pFound), strName);
    }
    // Neither is registered: "RUN" matches "run" only if case is ignored, and "r" matches only as
    // a prefix.
    EXPECT_FALSE(find(oBehaviour, "RUN"));
    EXPECT_FALSE(find(oBehaviour, "r"));
}

TEST(RuntimeBehaviourTest, FindRunnerReportsAnUnknownNameAndLeavesThePointer)
{
    struct tCase
    {
        std::vector<const char*> vecRegistered;
        const char* strSearched;
    };
    // An empty registry, a name missing among others, and a name with format characters. The last
    // must show up unchanged in the message, so it must not be taken as a format string itself.
    const tCase aCases[] = {{{}, "x"}, {{"a", "b"}, "x"}, {{"a"}, "100%s%d"}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strSearched);
        cRuntimeBehaviour oBehaviour;
        for (const char* strName : sCase.vecRegistered)
        {
            ASSERT_EQ(code(oBehaviour.RegisterRunner(runner(strName))), 0);
        }
        // The pointer is filled before the search, so that leaving it alone can be told from
        // clearing it.
        const object_ptr<IRunner> pBefore = runner("before");
        object_ptr<IRunner> pRunner = pBefore;
        const tResult nResult = oBehaviour.FindRunner(sCase.strSearched, pRunner);
        EXPECT_EQ(code(nResult), code(ERR_NOT_FOUND));
        EXPECT_EQ(first_line(nResult),
                  std::string("Unable to find runner with name '") + sCase.strSearched + "'");
        EXPECT_STREQ(nResult.GetFunction(), "FindRunner");
        EXPECT_EQ(pRunner.Get(), pBefore.Get());
    }
}

TEST(RuntimeBehaviourTest, FindRunnerFillsUntypedAndTypedPointers)
{
    cRuntimeBehaviour oBehaviour;
    const object_ptr<IRunner> pRunner = runner("a");
    ASSERT_EQ(code(oBehaviour.RegisterRunner(pRunner)), 0);

    // The untyped pointer is converted back to IRunner before comparing, because the IObject and
    // IRunner parts of one object need not share an address.
    object_ptr<IObject> pObject;
    ASSERT_EQ(code(oBehaviour.FindRunner("a", pObject)), 0);
    ASSERT_TRUE(pObject);
    EXPECT_EQ(object_ptr<IRunner>(pObject).Get(), pRunner.Get());

    // A pointer of an interface the runner lacks gives the pointer's answer.
    object_ptr<ITriggerPipe> pPipe;
    // The name does match here. ERR_NO_INTERFACE instead of ERR_NOT_FOUND shows that the search
    // succeeded and only the assignment to the pointer failed.
    EXPECT_EQ(code(oBehaviour.FindRunner("a", pPipe)), code(ERR_NO_INTERFACE));
    EXPECT_FALSE(pPipe);
}

TEST(RuntimeBehaviourTest, FindRunnerRefusesANullName)
{
    cRuntimeBehaviour oBehaviour;
    // With an entry present there is a name to compare against, so the null name is not refused
    // merely because the registry is empty.
    ASSERT_EQ(code(oBehaviour.RegisterRunner(runner("a"))), 0);
    object_ptr<IRunner> pRunner;
    EXPECT_EQ(code(oBehaviour.FindRunner(nullptr, pRunner)), code(ERR_POINTER));
    EXPECT_FALSE(pRunner);
}

TEST(RuntimeBehaviourTest, ARenamedRunnerIsFoundUnderItsNewName)
{
    cRuntimeBehaviour oBehaviour;
    const object_ptr<IRunner> pRunner = runner("a");
    ASSERT_EQ(code(oBehaviour.RegisterRunner(pRunner)), 0);
    // The name changes on the runner itself and the registry is not told. Lookup therefore has to
    // read the current names; a key stored at registration would still answer to "a".
    ASSERT_EQ(code(pRunner->SetName("b")), 0);

    EXPECT_EQ(find(oBehaviour, "b").Get(), pRunner.Get());
    EXPECT_FALSE(find(oBehaviour, "a"));
    // The duplicate check follows the current names as well: "b" is now taken and "a" is free
    // again.
    EXPECT_EQ(code(oBehaviour.RegisterRunner(runner("b"))), code(ERR_RESOURCE_IN_USE));
    EXPECT_EQ(code(oBehaviour.RegisterRunner(runner("a"))), 0);
}

TEST(RuntimeBehaviourTest, TheFirstOfRunnersRenamedToOneNameIsFound)
{
    cRuntimeBehaviour oBehaviour;
    const object_ptr<IRunner> pFirst = runner("a");
    const object_ptr<IRunner> pSecond = runner("b");
    ASSERT_EQ(code(oBehaviour.RegisterRunner(pFirst)), 0);
    ASSERT_EQ(code(oBehaviour.RegisterRunner(pSecond)), 0);
    // Registration would refuse a second "c", but renaming passes by that check. Two entries can
    // then share a name, and the search takes the one registered first.
    ASSERT_EQ(code(pFirst->SetName("c")), 0);
    ASSERT_EQ(code(pSecond->SetName("c")), 0);
    EXPECT_EQ(find(oBehaviour, "c").Get(), pFirst.Get());
}

TEST(RuntimeBehaviourTest, ARunnerWhoseNameCannotBeRead)
{
    cRuntimeBehaviour oBehaviour;
    ASSERT_EQ(code(oBehaviour.RegisterRunner(runner("a"))), 0);
    // Its empty name is free, so it registers.
    ASSERT_EQ(code(oBehaviour.RegisterRunner(object_ptr<IRunner>(make_object_ptr<cUnreadableRunner>("x")))), 0);

    // Before it the search succeeds, at it the search stops with its failure.
    EXPECT_TRUE(find(oBehaviour, "a"));
    // "b" does not match the first entry, so the search goes on to the unreadable runner.
    object_ptr<IRunner> pRunner;
    const tResult nResult = oBehaviour.FindRunner("b", pRunner);
    EXPECT_EQ(code(nResult), code(ERR_FAILED));
    EXPECT_EQ(first_line(nResult), "name unreadable");
    // The message and code come from the runner's GetName, yet the function named is FindRunner:
    // the failure is passed on with the place of the search.
    EXPECT_STREQ(nResult.GetFunction(), "FindRunner");
    EXPECT_FALSE(pRunner);

    // Registration counts that stop as not found.
    EXPECT_EQ(code(oBehaviour.RegisterRunner(runner("b"))), 0);
    // Holds "a", the unreadable runner and "b".
    EXPECT_EQ(runner_names(oBehaviour).size(), 3u);
}

TEST(RuntimeBehaviourTest, UnregisterRunnerRemovesTheFirstEntryOfThatObjectOnly)
{
    cRuntimeBehaviour oBehaviour;
    const object_ptr<IRunner> pA = runner("a");
    const object_ptr<IRunner> pB = runner("b");
    ASSERT_EQ(code(oBehaviour.RegisterRunner(pA)), 0);
    ASSERT_EQ(code(oBehaviour.RegisterRunner(pB)), 0);

    // Another object of the same name is not the registered one.
    EXPECT_EQ(code(oBehaviour.UnregisterRunner(runner("a"))), 0);
    // Unregistering something that is not there, be it a stranger or an empty pointer, counts as
    // success and changes nothing.
    EXPECT_EQ(code(oBehaviour.UnregisterRunner(object_ptr<IRunner>())), 0);
    EXPECT_EQ(runner_names(oBehaviour), (std::vector<std::string>{"a", "b"}));

    EXPECT_EQ(code(oBehaviour.UnregisterRunner(pA)), 0);
    EXPECT_EQ(runner_names(oBehaviour), (std::vector<std::string>{"b"}));
    EXPECT_FALSE(find(oBehaviour, "a"));
    // After removal the name is free, and the runner goes to the end: the order is now "b", "a",
    // not the earlier "a", "b".
    EXPECT_EQ(code(oBehaviour.RegisterRunner(pA)), 0);
    EXPECT_EQ(runner_names(oBehaviour), (std::vector<std::string>{"b", "a"}));
}

TEST(RuntimeBehaviourTest, HoldsCountedReferencesUntilReleased)
{
    // The flags live outside the inner block because the runners write to them while that block is
    // being left.
    bool bKept = false;
    bool bReleased = false;
    bool bWithRegistry = false;
    {
        cRuntimeBehaviour oBehaviour;
        const object_ptr<IRunner> pKept = make_object_ptr<cTrackedRunner>("kept", &bKept);
        ASSERT_EQ(code(oBehaviour.RegisterRunner(pKept)), 0);
        // The temporary pointer ends with this statement, which leaves the registry as the sole
        // owner. The flag must still be false afterwards, which shows that the registry took a
        // counted reference.
        ASSERT_EQ(code(oBehaviour.RegisterRunner(
                      object_ptr<IRunner>(make_object_ptr<cTrackedRunner>("released", &bReleased)))),
                  0);
        EXPECT_FALSE(bReleased);
        EXPECT_TRUE(find(oBehaviour, "released"));

        // Drops the registry's references at once. "released" had no other owner and is destroyed
        // here, while "kept" lives on through pKept.
        EXPECT_EQ(code(oBehaviour.ReleaseRunners()), 0);
        EXPECT_TRUE(bReleased);
        EXPECT_FALSE(bKept);
        EXPECT_TRUE(runner_names(oBehaviour).empty());
        // After the release, names that were once registered fail just like "x", which never was.
        for (const char* strName : {"kept", "released", "x"})
        {
            object_ptr<IRunner> pRunner;
            EXPECT_EQ(code(oBehaviour.FindRunner(strName, pRunner)), code(ERR_NOT_FOUND));
        }

        // The registry can still be used after ReleaseRunners. This runner belongs to it alone, so
        // it must end with the registry at the close of the block.
        ASSERT_EQ(code(oBehaviour.RegisterRunner(object_ptr<IRunner>(
                      make_object_ptr<cTrackedRunner>("with registry", &bWithRegistry)))),
                  0);
    }
    EXPECT_TRUE(bWithRegistry);
    // pKept was the last owner and went out of scope with the block.
    EXPECT_TRUE(bKept);
}

TEST(RuntimeBehaviourTest, InnerPipesKeepOrderAndDuplicates)
{
    cRuntimeBehaviour oBehaviour;
    EXPECT_EQ(code(oBehaviour.RegisterInnerPipe(object_ptr<ITriggerPipe>())),
              code(ERR_INVALID_INTERFACE));

    const object_ptr<ITriggerPipe> pFirst = make_pipe("first");
    const object_ptr<ITriggerPipe> pSecond = make_pipe("second");
    ASSERT_EQ(code(oBehaviour.RegisterInnerPipe(pFirst)), 0);
    ASSERT_EQ(code(oBehaviour.RegisterInnerPipe(pSecond)), 0);
    // Unlike runners, pipes are not checked for duplicates: the same object gets a second entry.
    ASSERT_EQ(code(oBehaviour.RegisterInnerPipe(pFirst)), 0);

    // Reads the list anew on each call and returns addresses, which stay valid because pFirst and
    // pSecond hold the pipes until the test ends.
    auto pipes = [&oBehaviour]() {
        object_enum<ITriggerPipe> lstPipes;
        EXPECT_EQ(code(oBehaviour.GetInnerPipes(lstPipes)), 0);
        std::vector<ITriggerPipe*> vecPipes;
        for (const auto& pPipe : lstPipes)
        {
            vecPipes.push_back(pPipe.Get());
        }
        return vecPipes;
    };
    EXPECT_EQ(pipes(), (std::vector<ITriggerPipe*>{pFirst.Get(), pSecond.Get(), pFirst.Get()}));

    EXPECT_EQ(code(oBehaviour.UnregisterInnerPipe(make_pipe("other"))), 0);
    // Only the first matching entry goes: first, second, first becomes second, first.
    EXPECT_EQ(code(oBehaviour.UnregisterInnerPipe(pFirst)), 0);
    EXPECT_EQ(pipes(), (std::vector<ITriggerPipe*>{pSecond.Get(), pFirst.Get()}));

    // Releasing the pipes leaves the runners alone.
    ASSERT_EQ(code(oBehaviour.RegisterRunner(runner("a"))), 0);
    EXPECT_EQ(code(oBehaviour.ReleaseTriggerPipes()), 0);
    EXPECT_TRUE(pipes().empty());
    EXPECT_TRUE(find(oBehaviour, "a"));
}

TEST(RuntimeBehaviourTest, WrapsARunnableInTheRunnerOfItsGeneration)
{
    cRuntimeBehaviour oBehaviour;
    // The runners made from these objects call them directly, so the runs below can be read back
    // through Calls().
    cRecordingRunnable oOlder;
    cRecordingRunnableNs oBoth;
    ASSERT_EQ(code(oBehaviour.RegisterRunner("older", oOlder)), 0);
    ASSERT_EQ(code(oBehaviour.RegisterRunner("both", oBoth)), 0);
    EXPECT_EQ(runner_names(oBehaviour), (std::vector<std::string>{"older", "both"}));

    const object_ptr<IRunner> pOlder = find(oBehaviour, "older");
    const object_ptr<IRunner> pBoth = find(oBehaviour, "both");
    ASSERT_TRUE(pOlder);
    ASSERT_TRUE(pBoth);

    // Only the newer runner answers the newer runnable, and only it refuses
    // any activation type but RUN_TRIGGER.
    const tVoid* pvRunnable = nullptr;
    const ITriggerPipeItem& oOlderItem = *pOlder;
    const ITriggerPipeItem& oBothItem = *pBoth;
    EXPECT_EQ(code(oOlderItem.GetInterface("runnable.flash.base.vexo.iid", pvRunnable)),
              code(ERR_NO_INTERFACE));
    EXPECT_EQ(code(oBothItem.GetInterface("runnable.flash.base.vexo.iid", pvRunnable)), 0);

    const int nData = 7;
    // The older runner passes RUN_TIMER on to its runnable; the newer one refuses the same call on
    // the next line.
    EXPECT_EQ(code(pOlder->Run(5, IRunnable::RUN_TIMER, &nData, sizeof(nData))), 0);
    EXPECT_EQ(code(pBoth->Run(5, IRunnable::RUN_TIMER, &nData, sizeof(nData))),
              code(ERR_INVALID_ARG));
    EXPECT_EQ(code(pBoth->Run(5, IRunnable::RUN_TRIGGER, &nData, sizeof(nData))), 0);

    const std::vector<tRunnableCall> vecOlder = oOlder.Calls();
    ASSERT_EQ(vecOlder.size(), 1u);
    EXPECT_EQ(vecOlder[0].nTime, 5);
    EXPECT_FALSE(vecOlder[0].bNanoseconds);
    EXPECT_EQ(vecOlder[0].nType, static_cast<std::uint32_t>(IRunnable::RUN_TIMER));
    EXPECT_EQ(vecOlder[0].pvData, &nData);
    EXPECT_EQ(vecOlder[0].nSize, sizeof(nData));

    const std::vector<tRunnableCall> vecBoth = oBoth.Calls();
    // Two runs were requested but one is recorded: the refused RUN_TIMER call never reached the
    // runnable.
    ASSERT_EQ(vecBoth.size(), 1u);
    // Run was given 5 microseconds, and the newer runnable receives nanoseconds: 5 * 1000 = 5000.
    // The older one above got the 5 unchanged.
    EXPECT_EQ(vecBoth[0].nTime, 5000);
    EXPECT_TRUE(vecBoth[0].bNanoseconds);
    EXPECT_EQ(vecBoth[0].nType, static_cast<std::uint32_t>(IRunnable::RUN_TRIGGER));
    EXPECT_EQ(vecBoth[0].pvData, &nData);
}

TEST(RuntimeBehaviourTest, ARunnableUnderATakenNameIsRefused)
{
    cRuntimeBehaviour oBehaviour;
    cRecordingRunnable oFirst;
    cRecordingRunnable oSecond;
    ASSERT_EQ(code(oBehaviour.RegisterRunner("a", oFirst)), 0);
    const tResult nResult = oBehaviour.RegisterRunner("a", oSecond);
    EXPECT_EQ(code(nResult), code(ERR_RESOURCE_IN_USE));
    EXPECT_EQ(first_line(nResult), "There is already a runner with the name 'a' registered.");
    EXPECT_EQ(runner_names(oBehaviour), (std::vector<std::string>{"a"}));

    // Both runnables were offered under "a", so running that runner shows which of them is behind
    // it.
    find(oBehaviour, "a")->Run(1, IRunnable::RUN_TRIGGER, nullptr, 0);
    EXPECT_EQ(oFirst.Calls().size(), 1u);
    EXPECT_TRUE(oSecond.Calls().empty());
}

/// An owner that watches the registrations.
class cWatchingBehaviour : public cRuntimeBehaviour
{
public:
    using cRuntimeBehaviour::RegisterRunner;

    // This override would hide the base class overloads of the same name; the using declaration
    // above keeps the one taking a name and a runnable callable.
    tResult RegisterRunner(const vexo::dava::ant::iobject_ptr<IRunner>& pRunner) override
    {
        // Records the name before the base class decides, so refused runners would be listed too.
        // The pointer is dereferenced, so it must not be empty.
        m_vecSeen.push_back(name_of(*pRunner.Get()));
        // The qualified call goes to the base version; an unqualified one would recurse into this
        // override.
        return cRuntimeBehaviour::RegisterRunner(pRunner);
    }

    std::vector<std::string> m_vecSeen;
};

TEST(RuntimeBehaviourTest, RegisteringARunnableGoesThroughTheVirtualRegistration)
{
    cWatchingBehaviour oBehaviour;
    cRecordingRunnable oRunnable;
    // Calls the inherited overload, which is not overridden here. "a" can reach m_vecSeen only if
    // that overload hands its new runner to the virtual one.
    ASSERT_EQ(code(oBehaviour.RegisterRunner("a", oRunnable)), 0);
    EXPECT_EQ(oBehaviour.m_vecSeen, (std::vector<std::string>{"a"}));
}

TEST(RuntimeBehaviourTest, TheCarryingObjectAnswersTheInterface)
{
    const object_ptr<cBehaviourFilter> pFilter = make_object_ptr<cBehaviourFilter>();
    ASSERT_EQ(code(pFilter->Behaviour().RegisterRunner(runner("a"))), 0);

    const object_ptr<IObject> pObject(pFilter);
    tVoid* pvBehaviour = nullptr;
    ASSERT_EQ(code(pObject->GetInterface("runtime_behaviour.ant.streaming.vexo.iid", pvBehaviour)),
              0);
    // The cast from the untyped pointer is valid only for the very interface that was asked for by
    // its identifier. pFilter and pObject keep the object alive while the reference is in use.
    IRuntimeBehaviour& oBehaviour = *static_cast<IRuntimeBehaviour*>(pvBehaviour);
    object_ptr<IRunner> pRunner;
    // The runner was registered through Behaviour(), so finding it here shows that the interface
    // leads to the same registry.
    EXPECT_EQ(code(oBehaviour.FindRunner("a", pRunner)), 0);
    EXPECT_TRUE(pRunner);
    object_enum<IRunner> lstRunners;
    EXPECT_EQ(code(oBehaviour.GetRunners(lstRunners)), 0);
    EXPECT_EQ(lstRunners.GetSize(), 1u);
}

} // namespace
