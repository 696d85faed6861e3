// Runnables: the activation types, both runnable templates over the plain
// interfaces and over the reader's push sink, and the do-nothing runnable.
#include <vexobase/runnable.h>

#include <vexostreaming3/samplestream_intf.h>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

using vexo::base::ant::cRunnable;
using vexo::base::ant::IRunnable;
using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::get_iid;
using vexo::dava::ant::IObject;
using vexo::streaming::ant::ISampleStream;
namespace flash = vexo::base::flash;

namespace
{

// Checks how runnables gate and forward a call: Run compares the activation type, then looks for a
// bound function, then calls it and hands back its result, with exceptions turned into results.
// The older entry counts in microseconds and the flash entry in nanoseconds; an older call is
// multiplied by 1000 and passed on through the newer virtual Run. Most test functions write into a
// vector the test owns, so an empty vector proves that the function was not reached. Interface
// queries compare exact addresses, because one object can hold several interfaces.
typedef IRunnable::tActivationType tActivation;

// The activation type is an argument of the virtual Run, so its width belongs to the binary
// interface just as its values do.
static_assert(std::is_same<std::underlying_type_t<tActivation>, tUInt32>::value, "unsigned 32-bit");
// The numbering has gaps: 4 has no name, and RUN_USER jumps from 9 to 4096. Inserting or
// reordering an enumerator fails the build here.
static_assert(IRunnable::RUN_UNSPECIFIED == 0 && IRunnable::RUN_TIMER == 1 &&
                  IRunnable::RUN_SIGNAL == 2 && IRunnable::RUN_EXCEPTION == 3 &&
                  IRunnable::RUN_MESSAGE == 5 && IRunnable::RUN_THREAD == 6 &&
                  IRunnable::RUN_JOB == 7 && IRunnable::RUN_TRIGGER == 8 &&
                  IRunnable::RUN_PUSH == 9 && IRunnable::RUN_USER == 4096,
              "activation values cross plug-in borders");
static_assert(std::has_virtual_destructor<cRunnable>::value, "cRunnable is deleted through itself");

// Holds each activation value asserted above, so a loop over it tries the matching type and all
// the named mismatches. A new enumerator has to be added here by hand to be covered.
const tActivation s_aAllActivations[] = {
    IRunnable::RUN_UNSPECIFIED, IRunnable::RUN_TIMER,   IRunnable::RUN_SIGNAL,
    IRunnable::RUN_EXCEPTION,   IRunnable::RUN_MESSAGE, IRunnable::RUN_THREAD,
    IRunnable::RUN_JOB,         IRunnable::RUN_TRIGGER, IRunnable::RUN_PUSH,
    IRunnable::RUN_USER,
};

// What the function of a runnable saw.
struct tCalls
{
    // One entry per call in call order; the loops clear it before each round so that a refused
    // call leaves it empty.
    std::vector<tInt64> oTimes;
    tResult nReturn;
};

typedef vexo::base::ant::runnable<IRunnable::RUN_TRIGGER, IRunnable> tTriggerRunnable;

// Asks for an interface by identifier the way a caller without the concrete type would.
tResult Query(IObject& oObject, const tChar* strIID, tVoid*& pInterface)
{
    // A non-null start value makes a failed query observable: the tests expect nullptr after
    // ERR_NO_INTERFACE, which an untouched pointer would not give.
    pInterface = reinterpret_cast<tVoid*>(1);
    return oObject.GetInterface(strIID, pInterface);
}

// The identifier spells the namespaces from the inside out, so the ant and flash interfaces of the
// same name stay distinguishable in a query.
TEST(RunnableInterfaceTest, Identifiers)
{
    EXPECT_STREQ("runnable.ant.base.vexo.iid", get_iid<IRunnable>());
    EXPECT_STREQ("runnable.flash.base.vexo.iid", get_iid<flash::IRunnable>());
}

TEST(RunnableInterfaceTest, OwnActivationTypeIsUnspecified)
{
    // Overrides nothing but Run, so the activation type asked for below comes from the default in
    // IRunnable itself.
    struct cOnlyRun final : public IRunnable
    {
        tResult Run(tTimeStamp, tActivationType, const tVoid*, tSize) override
        {
            return ERR_NOERROR;
        }
    } oRunnable;
    // Through a const reference the call also compiles only while GetActivationType is const.
    const IRunnable& oInterface = oRunnable;
    EXPECT_EQ(IRunnable::RUN_UNSPECIFIED, oInterface.GetActivationType());
}

// For RUN_TRIGGER the function must run exactly once with time 123; for the nine other values Run
// must return ERR_INVALID_ARG before the function is touched.
TEST(RunnableTest, OnlyItsOwnActivationTypeRunsTheFunction)
{
    tCalls oCalls{{}, ERR_NOERROR};
    // The lambda keeps a reference to oCalls, so oCalls has to be declared first and outlive the
    // runnable.
    tTriggerRunnable oRunnable(
        [&oCalls](tTimeStamp tmTime)
        {
            oCalls.oTimes.push_back(tmTime);
            return oCalls.nReturn;
        });
    IRunnable& oInterface = oRunnable;
    EXPECT_EQ(IRunnable::RUN_TRIGGER, oInterface.GetActivationType());

    for (tActivation eActivation : s_aAllActivations)
    {
        SCOPED_TRACE(eActivation);
        oCalls.oTimes.clear();
        // The user data is valid here, so a refusal can only come from the activation type. The
        // function itself receives just the time.
        const tResult nResult = oInterface.Run(123, eActivation, "data", 5);
        if (eActivation == IRunnable::RUN_TRIGGER)
        {
            EXPECT_EQ(ERR_NOERROR, nResult);
            EXPECT_EQ(std::vector<tInt64>{123}, oCalls.oTimes);
        }
        else
        {
            EXPECT_EQ(ERR_INVALID_ARG, nResult);
            EXPECT_TRUE(oCalls.oTimes.empty());
        }
    }
    // A value without a name is refused as well.
    EXPECT_EQ(ERR_INVALID_ARG, oInterface.Run(0, static_cast<tActivation>(4), nullptr, 0));
}

TEST(RunnableTest, FunctionResultIsPassedThroughUnchanged)
{
    // The third entry carries a description, line and function name besides its code; a Run that
    // rebuilt the result from the code alone would lose them.
    const tResult aReturns[] = {
        ERR_NOERROR,
        ERR_NOT_FOUND,
        tResult(ERR_FAILED, "the trigger failed", 17, "stream.cpp", "RunTrigger"),
    };
    for (const tResult& nReturn : aReturns)
    {
        SCOPED_TRACE(nReturn.GetErrorCode().value);
        tTriggerRunnable oRunnable([&nReturn](tTimeStamp) { return nReturn; });
        // A negative time is passed on purpose: the time is no ground for refusal.
        const tResult nResult = oRunnable.Run(-7, IRunnable::RUN_TRIGGER, nullptr, 0);
        EXPECT_EQ(nReturn.GetErrorCode().value, nResult.GetErrorCode().value);
        EXPECT_STREQ(nReturn.GetDescription(), nResult.GetDescription());
        EXPECT_EQ(nReturn.GetLine(), nResult.GetLine());
        EXPECT_STREQ(nReturn.GetFunction(), nResult.GetFunction());
    }
}

// Default construction and an explicitly empty function object must behave alike: both report
// ERR_NOT_INITIALIZED instead of calling an empty function. RUN_TIMER on the same runnable gives
// ERR_INVALID_ARG, which fixes the order of the two checks.
TEST(RunnableTest, WithoutFunctionNotInitialized)
{
    tTriggerRunnable oRunnable;
    EXPECT_EQ(ERR_NOT_INITIALIZED, oRunnable.Run(1, IRunnable::RUN_TRIGGER, nullptr, 0));
    // The activation type is checked first.
    EXPECT_EQ(ERR_INVALID_ARG, oRunnable.Run(1, IRunnable::RUN_TIMER, nullptr, 0));
    tTriggerRunnable oEmptyFunction{IRunnable::tRunFunction()};
    EXPECT_EQ(ERR_NOT_INITIALIZED, oEmptyFunction.Run(1, IRunnable::RUN_TRIGGER, nullptr, 0));
}

TEST(RunnableTest, CopyRunsTheSameFunction)
{
    tCalls oCalls{{}, ERR_NOERROR};
    const tTriggerRunnable oOriginal(
        [&oCalls](tTimeStamp tmTime)
        {
            oCalls.oTimes.push_back(tmTime);
            return ERR_NOERROR;
        });
    // The copied function still refers to the same oCalls, so the 9 sent through the copy shows up
    // there. The original is const, so copying must not need to change it.
    tTriggerRunnable oCopy(oOriginal);
    EXPECT_EQ(ERR_NOERROR, oCopy.Run(9, IRunnable::RUN_TRIGGER, nullptr, 0));
    EXPECT_EQ(std::vector<tInt64>{9}, oCalls.oTimes);
}

TEST(RunnableTest, ExceptionsOfTheFunctionBecomeResults)
{
    // Only the code and a piece of the description are compared.
    struct tCase
    {
        IRunnable::tRunFunction fcThrow;
        tInt32 nExpected;
        const tChar* strInDescription;
    };
    // Three kinds of throw take three routes: a std::exception gives ERR_FAILED with its what()
    // text, a thrown tResult keeps its own code and description, and anything else, here an int,
    // gives ERR_FAILED with a fixed text.
    const tCase aCases[] = {
        {[](tTimeStamp) -> tResult { throw std::runtime_error("trigger broke"); },
         ERR_FAILED.error_code, "trigger broke"},
        {[](tTimeStamp) -> tResult { throw tResult(ERR_INVALID_STATE, "thrown", 3, "f.cpp", "f"); },
         ERR_INVALID_STATE.error_code, "thrown"},
        {[](tTimeStamp) -> tResult { throw 1; }, ERR_FAILED.error_code, "unknown exception"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strInDescription);
        tTriggerRunnable oRunnable(oCase.fcThrow);
        const tResult nResult = oRunnable.Run(0, IRunnable::RUN_TRIGGER, nullptr, 0);
        EXPECT_EQ(oCase.nExpected, nResult.GetErrorCode().value);
        // A substring search leaves the runnable free to put text of its own around the message.
        EXPECT_NE(nullptr, std::strstr(nResult.GetDescription(), oCase.strInDescription))
            << nResult.GetDescription();
    }
}

TEST(RunnableTest, AnswersTheOlderRunnableAndObject)
{
    tTriggerRunnable oRunnable([](tTimeStamp) { return ERR_NOERROR; });
    IObject& oObject = oRunnable;
    tVoid* pInterface = nullptr;
    ASSERT_EQ(ERR_NOERROR, Query(oObject, "runnable.ant.base.vexo.iid", pInterface));
    // The cast yields the address of the IRunnable part, which need not equal the address of the
    // whole object when there are several bases. A plain cast to tVoid* could therefore compare
    // the wrong address.
    EXPECT_EQ(static_cast<IRunnable*>(&oRunnable), pInterface);
    ASSERT_EQ(ERR_NOERROR, Query(oObject, "object.ant.dava.vexo.iid", pInterface));
    EXPECT_EQ(&oObject, pInterface);
    // This template was given only the older interface, so the flash identifier is unknown to it
    // and the pointer must come back null.
    EXPECT_EQ(ERR_NO_INTERFACE, Query(oObject, "runnable.flash.base.vexo.iid", pInterface));
    EXPECT_EQ(nullptr, pInterface);
}

// The sample readers' base: the push sink's Reset comes from the reader.
class cPushSink
    : public vexo::base::ant::runnable<IRunnable::RUN_PUSH, ISampleStream::IPushReadEventSink>
{
public:
    // The captured tCalls belongs to the test and must live as long as the sink. The lambda runs
    // from the base class and touches no member of the sink.
    explicit cPushSink(tCalls& oCalls)
        : runnable(
              [&oCalls](tTimeStamp tmTime)
              {
                  oCalls.oTimes.push_back(tmTime);
                  return ERR_NOERROR;
              })
    {
    }

    tResult Reset() override
    {
        ++m_nResets;
        return ERR_NOERROR;
    }

    tInt32 m_nResets = 0;
};

TEST(RunnableTest, PushSinkRunsOnlyForPush)
{
    tCalls oCalls{{}, ERR_NOERROR};
    cPushSink oSink(oCalls);
    // Calls go through the interface a reader would hold, so they reach the template's Run and
    // this class's Reset by virtual dispatch.
    ISampleStream::IPushReadEventSink& oInterface = oSink;
    EXPECT_EQ(IRunnable::RUN_PUSH, oInterface.GetActivationType());
    EXPECT_EQ(ERR_NOERROR, oInterface.Run(77, IRunnable::RUN_PUSH, nullptr, 0));
    EXPECT_EQ(ERR_INVALID_ARG, oInterface.Run(78, IRunnable::RUN_TRIGGER, nullptr, 0));
    // Only 77 is recorded; 78 arrived with RUN_TRIGGER and was refused before the function.
    EXPECT_EQ(std::vector<tInt64>{77}, oCalls.oTimes);
    EXPECT_EQ(ERR_NOERROR, oInterface.Reset());
    EXPECT_EQ(1, oSink.m_nResets);

    // The sink has no identifier: the object answers for IRunnable.
    tVoid* pInterface = nullptr;
    ASSERT_EQ(ERR_NOERROR, Query(oSink, "runnable.ant.base.vexo.iid", pInterface));
    EXPECT_EQ(static_cast<IRunnable*>(&oInterface), pInterface);
    ASSERT_EQ(ERR_NOERROR, Query(oSink, "object.ant.dava.vexo.iid", pInterface));
    EXPECT_EQ(static_cast<IObject*>(&oSink), pInterface);
}

// The listener of a sample-stream tracer: both generations, any activation.
class cTraceListener : public flash::runnable<IRunnable::RUN_UNSPECIFIED,
                                              ISampleStream::IPushReadEventSink, flash::IRunnable>
{
public:
    // The function takes nanoseconds whichever entry was called, and the vector must outlive the
    // listener.
    explicit cTraceListener(std::vector<tInt64>& oTimes)
        : runnable(
              [&oTimes](tNanoSeconds tmTime)
              {
                  oTimes.push_back(tmTime.nCount);
                  return ERR_NOERROR;
              })
    {
    }

    // Declaring the constructor above suppresses the implicit default one; the tests of a listener
    // without function need it back.
    cTraceListener() = default;

    tResult Reset() override { return ERR_NOERROR; }
};

// RUN_UNSPECIFIED as the bound type switches the type check off, for both entries alike.
TEST(FlashRunnableTest, UnspecifiedAcceptsEveryActivationOnBothEntries)
{
    std::vector<tInt64> oTimes;
    cTraceListener oListener(oTimes);
    IRunnable& oOlder = oListener;
    flash::IRunnable& oNewer = oListener;
    EXPECT_EQ(IRunnable::RUN_UNSPECIFIED, oOlder.GetActivationType());
    for (tActivation eActivation : s_aAllActivations)
    {
        SCOPED_TRACE(eActivation);
        oTimes.clear();
        EXPECT_EQ(ERR_NOERROR, oNewer.Run(tNanoSeconds(1234), eActivation, nullptr, 0));
        EXPECT_EQ(ERR_NOERROR, oOlder.Run(5, eActivation, "x", 1));
        // The newer call comes first and keeps its 1234; the older call's 5 microseconds arrive as
        // 5000.
        EXPECT_EQ((std::vector<tInt64>{1234, 5000}), oTimes);
    }
}

TEST(FlashRunnableTest, OlderEntryConvertsMicroseconds)
{
    struct tCase
    {
        tTimeStamp tmMicroseconds;
        tInt64 nNanoseconds;
    };
    // The last row fixes the behaviour at the limit: 2^63 - 1 times 1000 is 500 * 2^64 - 1000,
    // which wraps to -1000 in 64 bits. The call still succeeds.
    const tCase aCases[] = {{0, 0}, {5, 5000}, {-3, -3000}, {9223372036854775807, -1000}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.tmMicroseconds);
        std::vector<tInt64> oTimes;
        cTraceListener oListener(oTimes);
        IRunnable& oOlder = oListener;
        EXPECT_EQ(ERR_NOERROR, oOlder.Run(oCase.tmMicroseconds, IRunnable::RUN_PUSH, nullptr, 0));
        EXPECT_EQ(std::vector<tInt64>{oCase.nNanoseconds}, oTimes);
    }
}

// The two calls use different activation types, since this listener accepts either; the missing
// function is then the sole reason for the error.
TEST(FlashRunnableTest, WithoutFunctionNotInitialized)
{
    cTraceListener oListener;
    IRunnable& oOlder = oListener;
    flash::IRunnable& oNewer = oListener;
    EXPECT_EQ(ERR_NOT_INITIALIZED, oOlder.Run(1, IRunnable::RUN_PUSH, nullptr, 0));
    EXPECT_EQ(ERR_NOT_INITIALIZED, oNewer.Run(tNanoSeconds(1), IRunnable::RUN_TIMER, nullptr, 0));
}

TEST(FlashRunnableTest, AnswersBothGenerationsAndObject)
{
    // Needs no function, as a query does not depend on one.
    cTraceListener oListener;
    tVoid* pInterface = nullptr;
    ASSERT_EQ(ERR_NOERROR, Query(oListener, "runnable.ant.base.vexo.iid", pInterface));
    EXPECT_EQ(static_cast<IRunnable*>(&oListener), pInterface);
    ASSERT_EQ(ERR_NOERROR, Query(oListener, "runnable.flash.base.vexo.iid", pInterface));
    EXPECT_EQ(static_cast<flash::IRunnable*>(&oListener), pInterface);
    ASSERT_EQ(ERR_NOERROR, Query(oListener, "object.ant.dava.vexo.iid", pInterface));
    EXPECT_EQ(static_cast<IObject*>(&oListener), pInterface);
    // An identifier that is merely the beginning of a known one must not match.
    EXPECT_EQ(ERR_NO_INTERFACE, Query(oListener, "runnable.ant.base.vexo", pInterface));
    EXPECT_EQ(nullptr, pInterface);

    // The const overload must find the same interfaces and hand them out as pointers to const.
    const IObject& oConst = oListener;
    const tVoid* pConstInterface = nullptr;
    ASSERT_EQ(ERR_NOERROR, oConst.GetInterface("runnable.flash.base.vexo.iid", pConstInterface));
    EXPECT_EQ(static_cast<const flash::IRunnable*>(&oListener), pConstInterface);
}

// Answers to both generations but is bound to one type, unlike the listener above.
typedef flash::runnable<IRunnable::RUN_TIMER, IRunnable, flash::IRunnable> tTimerRunnable;

TEST(FlashRunnableTest, BoundTypeIsCheckedOnBothEntries)
{
    std::vector<tInt64> oTimes;
    tTimerRunnable oRunnable(
        [&oTimes](tNanoSeconds tmTime)
        {
            oTimes.push_back(tmTime.nCount);
            return ERR_NOERROR;
        });
    IRunnable& oOlder = oRunnable;
    flash::IRunnable& oNewer = oRunnable;
    EXPECT_EQ(IRunnable::RUN_TIMER, oOlder.GetActivationType());
    for (tActivation eActivation : s_aAllActivations)
    {
        SCOPED_TRACE(eActivation);
        oTimes.clear();
        // Wrapping both sides in tResult gives the conditional one common type.
        const tResult nExpected =
            eActivation == IRunnable::RUN_TIMER ? tResult(ERR_NOERROR) : tResult(ERR_INVALID_ARG);
        EXPECT_EQ(nExpected.GetErrorCode().value,
                  oNewer.Run(tNanoSeconds(8), eActivation, nullptr, 0).GetErrorCode().value);
        EXPECT_EQ(nExpected.GetErrorCode().value,
                  oOlder.Run(8, eActivation, nullptr, 0).GetErrorCode().value);
        if (eActivation == IRunnable::RUN_TIMER)
        {
            // The same number 8 enters twice, newer entry first: as nanoseconds it stays 8, as
            // microseconds it becomes 8000.
            EXPECT_EQ((std::vector<tInt64>{8, 8000}), oTimes);
        }
        else
        {
            EXPECT_TRUE(oTimes.empty());
        }
    }
}

// Overrides only the newer entry: the older one must reach it.
class cNewerOverride : public tTimerRunnable
{
public:
    using tTimerRunnable::Run;

    // IRunnable alone would name both generations here.
    tResult Run(tNanoSeconds tmTimeofActivation, tActivation ui32ActivationType,
                const tVoid* pvUserData, tSize nUserDataSize) override
    {
        // Recorded before the base is called, so the call leaves a trace even when the base then
        // returns an error.
        m_oSeen.push_back(tmTimeofActivation.nCount);
        m_pvLastData = pvUserData;
        m_nLastSize = nUserDataSize;
        // The qualified name calls the base version directly; through virtual dispatch this
        // override would call itself without end.
        return tTimerRunnable::Run(tmTimeofActivation, ui32ActivationType, pvUserData,
                                   nUserDataSize);
    }

    std::vector<tInt64> m_oSeen;
    const tVoid* m_pvLastData = nullptr;
    tSize m_nLastSize = 0;
};

// If the older entry called the function directly, a class overriding just the newer Run would
// miss all older calls. The 2 microseconds must reach the override as 2000, with the data pointer
// and its size of 10 unchanged.
TEST(FlashRunnableTest, OlderEntryGoesThroughTheNewerInterface)
{
    cNewerOverride oRunnable;
    IRunnable& oOlder = oRunnable;
    const tChar aData[] = "user data";
    // Without a function, but the override sees the call with everything.
    EXPECT_EQ(ERR_NOT_INITIALIZED, oOlder.Run(2, IRunnable::RUN_TIMER, aData, sizeof(aData)));
    EXPECT_EQ(std::vector<tInt64>{2000}, oRunnable.m_oSeen);
    EXPECT_EQ(aData, oRunnable.m_pvLastData);
    EXPECT_EQ(sizeof(aData), oRunnable.m_nLastSize);
}

// cRunnable accepts any activation type and succeeds, so it can stand where a runnable is required
// but no work is due.
TEST(NothingToDoRunnableTest, EveryRunSucceeds)
{
    cRunnable oRunnable;
    IRunnable& oInterface = oRunnable;
    EXPECT_EQ(IRunnable::RUN_UNSPECIFIED, oInterface.GetActivationType());
    const tChar aData[] = "data";
    struct tCase
    {
        tTimeStamp tmTime;
        const tVoid* pvData;
        tSize nSize;
    };
    // Null with size 100 and the largest possible size do not describe real memory, so a Run that
    // read the data would go out of bounds.
    const tCase aCases[] = {
        {0, nullptr, 0}, {-1, nullptr, 100}, {1, aData, sizeof(aData)}, {1, aData, ~tSize(0)}};
    for (tActivation eActivation : s_aAllActivations)
    {
        for (const tCase& oCase : aCases)
        {
            SCOPED_TRACE(::testing::Message()
                         << eActivation << " " << oCase.tmTime << " " << oCase.nSize);
            EXPECT_EQ(ERR_NOERROR,
                      oInterface.Run(oCase.tmTime, eActivation, oCase.pvData, oCase.nSize));
        }
    }
    // Deletion through the class's own type relies on the virtual destructor asserted at the top.
    cRunnable* pHeap = new cRunnable();
    EXPECT_EQ(ERR_NOERROR, pHeap->Run(0, IRunnable::RUN_USER, nullptr, 0));
    delete pHeap;
}

} // namespace
