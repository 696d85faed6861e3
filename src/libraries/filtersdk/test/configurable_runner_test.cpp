// The configurable runner: its four trigger groups as the description
// generator reads them, the pin lists, the exclusive kinds and what it
// answers as a component object.
#include <vexofiltersdk/configurable_runner.h>

#include "support/property_reading.h"
#include "support/result_code.h"

#include <vexobase/configuration.h>
#include <vexobase/runnable_intf.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::filter::ant::ITriggerConfiguration;
using vexo::filter::private_implementations::cConfigurableRunner;
using vexo_streaming_test::code;
using vexo_streaming_test::stored;
using vexo_streaming_test::tStored;

typedef ITriggerConfiguration::tKindOfConfiguration tKind;

// Expected readings, each a value type and a text. Comparing the whole tStored checks the type
// too, so a string property with the text true does not pass for an active flag. The first one
// stands for a property that is not there.
const tStored s_oMissing{"<missing>", ""};
const tStored s_oInactive{"tBool", "false"};
const tStored s_oActive{"tBool", "true"};

// Keeps a kind without a group ("<no group>") apart from a group without the property
// ("<missing>"), so that the tests can compare readings without a null check of their own.
tStored at(const cConfigurableRunner& oRunner, tKind eKind, const char* strName)
{
    const vexo::base::ant::IConfiguration* pConfiguration = oRunner.GetConfiguration(eKind);
    return pConfiguration != nullptr ? stored(*pConfiguration, strName) : tStored{"<no group>", ""};
}

// Reads the is_active flags in a fixed order, which the expected vectors of ExclusiveKinds follow:
// data in, data out, timer, thread. Only an exact match with s_oActive gives true, so a missing
// group or flag reads as inactive.
std::vector<bool> activity(const cConfigurableRunner& oRunner)
{
    std::vector<bool> vecActive;
    for (tKind eKind : {ITriggerConfiguration::DataIn, ITriggerConfiguration::DataOut,
                        ITriggerConfiguration::Timer, ITriggerConfiguration::Thread})
    {
        vecActive.push_back(at(oRunner, eKind, "is_active") == s_oActive);
    }
    return vecActive;
}

// A setting comes into being only when it is first made. A new runner therefore shows is_active as
// false in each group and no entry yet for pins, period or cyclic.
TEST(ConfigurableRunner, ANewRunnerHasFourInactiveGroupsAndNothingElse)
{
    const cConfigurableRunner oRunner("r");
    const struct
    {
        tKind eKind;
        const char* strSetting;
    } aGroups[] = {{ITriggerConfiguration::DataIn, "data_in_triggered"},
                   {ITriggerConfiguration::DataOut, "data_out_trigger"},
                   {ITriggerConfiguration::Timer, "timer_period_micro_sec"},
                   {ITriggerConfiguration::Thread, "thread_is_cyclic"}};
    for (const auto& sGroup : aGroups)
    {
        SCOPED_TRACE(sGroup.strSetting);
        EXPECT_EQ(at(oRunner, sGroup.eKind, "is_active"), s_oInactive);
        EXPECT_EQ(at(oRunner, sGroup.eKind, sGroup.strSetting), s_oMissing);
        object_ptr<const vexo::base::ant::IProperties> pProperties;
        oRunner.GetConfiguration(sGroup.eKind)->GetProperties(pProperties);
        // The one property is is_active, so nothing else was created early under another name
        // either.
        EXPECT_EQ(pProperties->GetSize(), 1u);
    }
    // Neither number names one of the four kinds. The second has all 32 bits set and would be -1
    // if taken as signed, so the range check has to hold at both ends.
    EXPECT_EQ(oRunner.GetConfiguration(static_cast<tKind>(4)), nullptr);
    EXPECT_EQ(oRunner.GetConfiguration(static_cast<tKind>(0xffffffffu)), nullptr);
}

// Both lists are rebuilt the same way: split at ',' and ';', the new name
// appended, every entry trimmed and joined by ", ".
TEST(ConfigurableRunner, PinListsAreJoinedInAppendOrder)
{
    // Names are appended one call at a time, each call working on the list the one before left.
    // With "a;b" stored, appending c splits off a and b, adds c and stores "a, b, c". An empty
    // piece counts as an entry: "a," gives a, an empty name and c, written "a, , c". Only a wholly
    // empty list has no entry, hence "x" and not ", x".
    const struct
    {
        const char* strCase;
        const char* strStored; // nullptr: nothing stored before
        std::vector<const char*> vecAppended;
        const char* strExpected;
    } aCases[] = {
        {"one name", nullptr, {"in"}, "in"},
        {"two names", nullptr, {"in", "b"}, "in, b"},
        {"a repeated name is added again", nullptr, {"in", "b", "in"}, "in, b, in"},
        {"semicolons become commas", "a;b", {"c"}, "a, b, c"},
        {"blanks around names go", " a ,b ", {" c "}, "a, b, c"},
        {"a trailing comma keeps an empty entry", "a,", {"c"}, "a, , c"},
        {"a leading separator keeps an empty entry", ";a", {"c"}, ", a, c"},
        {"an empty stored list has no entry", "", {"x"}, "x"},
    };
    // Each case runs for both lists, since data in and data out differ in property name and append
    // function but must join alike.
    for (const tKind eKind : {ITriggerConfiguration::DataIn, ITriggerConfiguration::DataOut})
    {
        const char* strList =
            eKind == ITriggerConfiguration::DataIn ? "data_in_triggered" : "data_out_trigger";
        for (const auto& sCase : aCases)
        {
            SCOPED_TRACE(std::string(strList) + ": " + sCase.strCase);
            cConfigurableRunner oRunner("r");
            // Null leaves the property out altogether, while an empty string stores an empty list;
            // both have to count as no entry.
            if (sCase.strStored != nullptr)
            {
                // Ends the test if the list cannot be stored, as the checks after it would then be
                // testing a different case.
                ASSERT_EQ(code(ERR_NOERROR),
                          code(vexo::base::ant::set_property<vexo_util::cString>(
                              *oRunner.GetConfiguration(eKind), strList, sCase.strStored)));
            }
            for (const char* strName : sCase.vecAppended)
            {
                const tResult oResult = eKind == ITriggerConfiguration::DataIn
                                            ? oRunner.AppendDataIn(strName)
                                            : oRunner.AppendDataOut(strName);
                EXPECT_EQ(code(ERR_NOERROR), code(oResult));
            }
            EXPECT_EQ(at(oRunner, eKind, strList), (tStored{"cString", sCase.strExpected}));
            EXPECT_EQ(at(oRunner, eKind, "is_active"), s_oActive);
        }
    }
}

// Data-in, timer and thread exclude each other, the last one set wins and
// the settings of the others stay; data-out only ever becomes active.
TEST(ConfigurableRunner, ExclusiveKinds)
{
    // Each step is one call that must succeed by itself, so a case is just an order of steps.
    // fnCyclic and fnOnce both select the thread kind: false is a value of its setting and does
    // not switch the thread off.
    typedef std::function<void(cConfigurableRunner&)> tStep;
    const tStep fnIn = [](cConfigurableRunner& o)
    { EXPECT_EQ(code(ERR_NOERROR), code(o.AppendDataIn("p"))); };
    const tStep fnOut = [](cConfigurableRunner& o)
    { EXPECT_EQ(code(ERR_NOERROR), code(o.AppendDataOut("o"))); };
    const tStep fnTimer = [](cConfigurableRunner& o)
    { EXPECT_EQ(code(ERR_NOERROR), code(o.AddTimerConfig(100000))); };
    const tStep fnCyclic = [](cConfigurableRunner& o)
    { EXPECT_EQ(code(ERR_NOERROR), code(o.AddThreadConfig(true))); };
    const tStep fnOnce = [](cConfigurableRunner& o)
    { EXPECT_EQ(code(ERR_NOERROR), code(o.AddThreadConfig(false))); };
    // vecActive is the state after the last step. In the last case data out comes on first, data
    // in joins it, the timer takes over from data in and the thread from the timer, which leaves
    // {false, true, false, true}.
    const struct
    {
        const char* strCase;
        std::vector<tStep> vecSteps;
        std::vector<bool> vecActive; // data in, data out, timer, thread
    } aCases[] = {
        {"data in", {fnIn}, {true, false, false, false}},
        {"timer after data in", {fnIn, fnTimer}, {false, false, true, false}},
        {"data in after timer", {fnTimer, fnIn}, {true, false, false, false}},
        {"thread after timer", {fnTimer, fnCyclic}, {false, false, false, true}},
        {"data out beside thread", {fnCyclic, fnOut}, {false, true, false, true}},
        {"data out stays active", {fnOut, fnIn, fnTimer, fnOnce}, {false, true, false, true}},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        // A fresh runner for each case, so that no flag is carried over from the case before.
        cConfigurableRunner oRunner("r");
        for (const tStep& fnStep : sCase.vecSteps)
        {
            fnStep(oRunner);
        }
        EXPECT_EQ(activity(oRunner), sCase.vecActive);
    }

    // The flags alone do not show whether a change of kind wipes the stored values, so these
    // checks read the settings themselves.
    cConfigurableRunner oRunner("r");
    oRunner.AppendDataIn("p");
    oRunner.AddTimerConfig(100000);
    EXPECT_EQ(at(oRunner, ITriggerConfiguration::Timer, "timer_period_micro_sec"),
              (tStored{"tInt64", "100000"}));
    EXPECT_EQ(at(oRunner, ITriggerConfiguration::DataIn, "data_in_triggered"),
              (tStored{"cString", "p"}))
        << "an inactive kind keeps its setting";
    // The negative period is stored as given, without a check or a limit. It replaces 100000 and
    // must still be there after the thread has taken over from the timer.
    oRunner.AddTimerConfig(-7);
    oRunner.AddThreadConfig(false);
    EXPECT_EQ(at(oRunner, ITriggerConfiguration::Timer, "timer_period_micro_sec"),
              (tStored{"tInt64", "-7"}));
    EXPECT_EQ(at(oRunner, ITriggerConfiguration::Thread, "thread_is_cyclic"),
              (tStored{"tBool", "false"}));
}

TEST(ConfigurableRunner, AnswersBothConfigurationsAndTheRunnersInterfaces)
{
    // The queries start from the ITriggerConfiguration base through a const pointer. This uses the
    // const GetInterface and shows that the other interfaces can be reached from that base.
    const auto pRunner = make_object_ptr<cConfigurableRunner>("r");
    const vexo::dava::ant::IObject* pObject =
        static_cast<const ITriggerConfiguration*>(pRunner.Get());
    for (const char* strIid :
         {"internal_triggerconfiguration.ant.streaming.vexo.iid",
          "triggerconfiguration.ant.streaming.vexo.iid", "runner.ant.streaming.vexo.iid",
          "runnable.flash.base.vexo.iid", "object.ant.dava.vexo.iid",
          "namedgraphobject.ant.streaming.vexo.iid", "trigger_pipe_item.ant.streaming.vexo.iid",
          "trigger_pipe_source.ant.streaming.vexo.iid", "runnable.ant.base.vexo.iid"})
    {
        SCOPED_TRACE(strIid);
        // Set to null for each id, so that the check below cannot pass on a pointer left from an
        // earlier query.
        const tVoid* pInterface = nullptr;
        EXPECT_EQ(code(ERR_NOERROR), code(pObject->GetInterface(strIid, pInterface)));
        EXPECT_NE(pInterface, nullptr);
    }
    // The runner holds a configuration for each kind but is not one itself, so a query for that
    // interface has to fail.
    const tVoid* pInterface = nullptr;
    EXPECT_EQ(code(ERR_NO_INTERFACE),
              code(pObject->GetInterface("configuration.ant.base.vexo.iid", pInterface)));

    // A void pointer may only be cast back to the type it was made from. The internal one is
    // therefore cast to IInternalTriggerConfiguration first and then up to ITriggerConfiguration,
    // which must give the same address as the public query.
    const tVoid* pInternal = nullptr;
    const tVoid* pPublic = nullptr;
    pObject->GetInterface("internal_triggerconfiguration.ant.streaming.vexo.iid", pInternal);
    pObject->GetInterface("triggerconfiguration.ant.streaming.vexo.iid", pPublic);
    EXPECT_EQ(static_cast<const ITriggerConfiguration*>(
                  static_cast<
                      const vexo::filter::private_implementations::IInternalTriggerConfiguration*>(
                      pInternal)),
              pPublic);
    std::string strName;
    pRunner->GetName(vexo::base::ant::vexo_string<std::string>(&strName));
    EXPECT_EQ(strName, "r");
}

/// A runnable of either generation noting the time it is run with.
struct tRecordingRunnable : vexo::base::ant::IRunnable, vexo::base::flash::IRunnable
{
    virtual ~tRecordingRunnable() = default;
    tResult Run(tTimeStamp tmTime, tActivationType, const tVoid*, tSize) override
    {
        vecTimes.push_back(tmTime);
        return ERR_NOERROR;
    }
    tResult Run(tNanoSeconds tmTime, tActivationType, const tVoid*, tSize) override
    {
        vecTimes.push_back(tmTime.nCount);
        return ERR_NOERROR;
    }
    // Both Run overloads write here without a unit, so the number tells which one was called: for
    // 5000 ns it is 5000 in nanoseconds and 5 in microseconds.
    std::vector<tInt64> vecTimes;
};

TEST(ConfigurableRunner, EachConstructorRunsItsCallbackInItsUnit)
{
    tRecordingRunnable oRunnable;
    std::vector<tInt64> vecTimes;
    // Two runners take a callback and two take a runnable, each once in nanoseconds and once in
    // microseconds. The casts choose one of the two runnable bases of oRunnable, and the named
    // std::function type chooses the callback in microseconds.
    const object_ptr<cConfigurableRunner> aRunners[] = {
        make_object_ptr<cConfigurableRunner>("ns",
                                             [&](tNanoSeconds t)
                                             {
                                                 vecTimes.push_back(t.nCount);
                                                 return tResult(ERR_NOERROR);
                                             }),
        make_object_ptr<cConfigurableRunner>("us", std::function<tResult(tInt64)>(
                                                       [&](tInt64 t)
                                                       {
                                                           vecTimes.push_back(t);
                                                           return tResult(ERR_NOERROR);
                                                       })),
        make_object_ptr<cConfigurableRunner>("flash",
                                             static_cast<vexo::base::flash::IRunnable&>(oRunnable)),
        make_object_ptr<cConfigurableRunner>("ant",
                                             static_cast<vexo::base::ant::IRunnable&>(oRunnable)),
    };
    for (const auto& pRunner : aRunners)
    {
        // All four are called through the same nanosecond interface, so a conversion to
        // microseconds has to happen inside the runner.
        vexo::base::flash::IRunnable& oRun = *pRunner;
        EXPECT_EQ(code(ERR_NOERROR),
                  code(oRun.Run(tNanoSeconds(5000), vexo::base::ant::IRunnable::RUN_TRIGGER,
                                nullptr, 0)));
    }
    // The entries follow the order of aRunners: 5000 from the nanosecond callback, then 5000 /
    // 1000 = 5 from the other. The exact vectors also show that each callback ran just once.
    EXPECT_EQ(vecTimes, (std::vector<tInt64>{5000, 5}));
    // The same pair from the one shared runnable, first through its flash base and then through
    // its ant base.
    EXPECT_EQ(oRunnable.vecTimes, (std::vector<tInt64>{5000, 5}));
}

} // namespace
