// Raising and lowering run levels: the order of hooks, service events and
// service calls, the fallback of a failed raise, and refused changes.
#include "runlevel_test_support.h"

#include <vexo_dava/interfaces/plugin_info_intf.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <thread>

namespace runlevel_test
{
namespace
{

// One string per journal entry, in the order written. Most tests compare whole lists, so a
// missing, extra or swapped entry fails, not only a wrong one.
typedef std::vector<std::string> tEntries;

// The journal is both a hook of the runtime and the target of the services made by Register. Hook
// calls and service calls therefore land in one list, and their order relative to each other can
// be checked.
class RunLevelTest : public ::testing::Test
{
protected:
    RunLevelTest()
    {
        // Hooked in before any test body runs, so the "h1" of the first raise is recorded too.
        m_oRuntime.RegisterHook(m_oJournal);
    }

    ~RunLevelTest() override
    {
        // The destructor body runs before the members go, so the hook is taken out while journal
        // and runtime both still exist.
        m_oRuntime.UnregisterHook(m_oJournal);
    }

    // The codes are what the service's initialisation and shutdown return; 0 means success. A
    // failing ASSERT leaves only this helper, so the calling test carries on with the failure
    // already recorded.
    tVoid Register(const std::string& i_strName, tInt8 i_nRunLevel, tInt32 i_nInitCode = 0,
                   tInt32 i_nShutdownCode = 0)
    {
        ASSERT_EQ(register_service(m_oRuntime, m_oJournal, i_strName, i_nRunLevel, i_nInitCode,
                                   i_nShutdownCode),
                  ERR_NOERROR);
    }

    // An object that is not a service. A raise leaves no entry for it, and lowering gives a lone
    // "h5:X(2)" without h14, shutdown or h15.
    tVoid RegisterPlain(const std::string& i_strName, tInt8 i_nRunLevel)
    {
        ASSERT_EQ(m_oRuntime.RegisterObject(make_object_ptr<runtime_test::cClassA>(),
                                            i_strName.c_str(), i_nRunLevel, 0),
                  ERR_NOERROR);
    }

    runtime_test::cCapturedLog m_oLog;
    cJournal m_oJournal;
    // Declared last and so destroyed first. Services still held by the runtime keep a raw pointer
    // to m_oJournal, which must outlive them.
    tRuntime m_oRuntime;
};

TEST_F(RunLevelTest, RaisingRunsHooksEventsAndInitialisationsInOrder)
{
    Register("S1", 1);
    RegisterPlain("X", 1);
    Register("S2", 2);
    // Drops whatever the registrations wrote, so the expected list starts with the change itself.
    m_oJournal.Clear();

    // From level 0 this runs level 1 completely before level 2. Each level gives h16, e5(level,1)
    // and h20, then h12, e1, init, h13 and e2 for each of its services, and at last e5(level,2)
    // and h17. S2 already hears the events of level 1, before its own initialisation.
    ASSERT_EQ(m_oRuntime.ChangeRunLevel(2), ERR_NOERROR);
    EXPECT_EQ(m_oRuntime.GetRunLevel(), 2);
    // Every event reaches every service, not only the one it names.
    const tEntries vecExpected = {
        "h1",
        "h16(1)", "S1.e5(1,1)", "S2.e5(1,1)", "h20(1)",
        "h12:S1", "S1.e1(0,0,S1)", "S2.e1(0,0,S1)", "S1.init", "h13:S1",
        "S1.e2(0,0,S1)", "S2.e2(0,0,S1)",
        "S1.e5(1,2)", "S2.e5(1,2)", "h17(1)",
        "h16(2)", "S1.e5(2,1)", "S2.e5(2,1)", "h20(2)",
        "h12:S2", "S1.e1(0,0,S2)", "S2.e1(0,0,S2)", "S2.init", "h13:S2",
        "S1.e2(0,0,S2)", "S2.e2(0,0,S2)",
        "S1.e5(2,2)", "S2.e5(2,2)", "h17(2)"};
    EXPECT_EQ(m_oJournal.Entries(), vecExpected);
    EXPECT_EQ(m_oLog.LevelOf("Started DAVA runtime"), 30);
    EXPECT_EQ(m_oLog.LevelOf("Initializing service \"S1\""), 30);
    EXPECT_EQ(m_oLog.LevelOf("Initialized service \"S2\""), 30);
}

TEST_F(RunLevelTest, LoweringShutsServicesDownInReverseOrderAndRemovesThem)
{
    Register("S1", 1);
    RegisterPlain("X", 1);
    Register("S2", 2);
    // Registered after S2 but for level 1. The level decides first, then the reverse order of
    // registration, so the sequence is S2, S3, X, S1.
    Register("S3", 1);
    // Never initialised (level 3 is not reached), so they only observe.
    Register("O1", 3);
    Register("O2", 3);
    ASSERT_EQ(m_oRuntime.ChangeRunLevel(2), ERR_NOERROR);
    m_oJournal.Clear();

    ASSERT_EQ(m_oRuntime.ChangeRunLevel(0), ERR_NOERROR);
    EXPECT_EQ(m_oRuntime.GetRunLevel(), 0);
    // Level events go last registered first, the per-service events first
    // registered first.
    const tEntries vecExpected = {
        "h18(2)", "O2.e5(2,4)", "O1.e5(2,4)",
        "h14:S2", "O1.e3(0,0,S2)", "O2.e3(0,0,S2)", "S2.shutdown", "h15:S2(0)",
        "O1.e4(0,0,S2)", "O2.e4(0,0,S2)", "h5:S2(2)",
        "h21(2)", "O2.e5(2,8)", "O1.e5(2,8)", "h19(2)",
        "h18(1)", "O2.e5(1,4)", "O1.e5(1,4)",
        "h14:S3", "O1.e3(0,0,S3)", "O2.e3(0,0,S3)", "S3.shutdown", "h15:S3(0)",
        "O1.e4(0,0,S3)", "O2.e4(0,0,S3)", "h5:S3(2)",
        "h5:X(2)",
        "h14:S1", "O1.e3(0,0,S1)", "O2.e3(0,0,S1)", "S1.shutdown", "h15:S1(0)",
        "O1.e4(0,0,S1)", "O2.e4(0,0,S1)", "h5:S1(2)",
        "h21(1)", "O2.e5(1,8)", "O1.e5(1,8)", "h19(1)",
        "h2"};
    // Leaves out only the events received by the named services, which disappear one by one during
    // the change. Their shutdown entries stay in the list, and O1 and O2 show when each event was
    // sent.
    EXPECT_EQ(m_oJournal.EntriesWithoutEventsOf({"S1", "S2", "S3"}), vecExpected);
    for (const tChar* strGone : {"S1", "X", "S2", "S3"})
    {
        EXPECT_FALSE(is_registered(m_oRuntime, strGone)) << strGone;
    }
    EXPECT_TRUE(is_registered(m_oRuntime, "O1"));
    EXPECT_EQ(m_oLog.LevelOf("Stopping service \"S3\""), 30);
}

TEST_F(RunLevelTest, LevelsAreRaisedAndLoweredOneAtATime)
{
    // With nothing registered only the bare hook sequence remains: h16, h20, h17 for each level
    // going up and h18, h21, h19 going down. h1 comes once before level 1, h2 once after level 1
    // has been left.
    ASSERT_EQ(m_oRuntime.ChangeRunLevel(3), ERR_NOERROR);
    ASSERT_EQ(m_oRuntime.ChangeRunLevel(0), ERR_NOERROR);
    const tEntries vecExpected = {"h1",     "h16(1)", "h20(1)", "h17(1)", "h16(2)", "h20(2)",
                                  "h17(2)", "h16(3)", "h20(3)", "h17(3)", "h18(3)", "h21(3)",
                                  "h19(3)", "h18(2)", "h21(2)", "h19(2)", "h18(1)", "h21(1)",
                                  "h19(1)", "h2"};
    EXPECT_EQ(m_oJournal.Entries(), vecExpected);

    // Started and stopped again.
    m_oJournal.Clear();
    // h1 appears again because the runtime had gone back to level 0.
    ASSERT_EQ(m_oRuntime.ChangeRunLevel(1), ERR_NOERROR);
    EXPECT_EQ(m_oJournal.Entries(), (tEntries{"h1", "h16(1)", "h20(1)", "h17(1)"}));
}

TEST_F(RunLevelTest, FailingInitialisationFallsBackToLastStableLevel)
{
    Register("S1", 1);
    Register("S2", 2);
    // The order at level 2 is S2, F, N: S2 has been initialised when F refuses, and N is never
    // tried.
    Register("F", 2, ERR_DEVICE_IN_USE.error_code);
    Register("N", 2);
    // Registered by the raise of level 2 itself, behind the failing service.
    m_oJournal.m_fnOnHook = [this](const std::string& i_strEntry) {
        // Matches only the raise to level 2, so the earlier change to level 1 does not register R.
        // The raise stops at F before it gets to R, and the fallback removes R first, with h5
        // alone.
        if (i_strEntry == "h16(2)")
        {
            register_service(m_oRuntime, m_oJournal, "R", 2);
        }
    };
    ASSERT_EQ(m_oRuntime.ChangeRunLevel(1), ERR_NOERROR);
    m_oJournal.Clear();

    const tResult oResult = m_oRuntime.ChangeRunLevel(2);
    // Code and description are those F gave from SetState. The fallback itself succeeds, but the
    // caller still gets the error that caused it.
    EXPECT_EQ(oResult.GetErrorCode().value, ERR_DEVICE_IN_USE.error_code);
    EXPECT_STREQ(oResult.GetDescription(), "init refused");
    EXPECT_EQ(m_oRuntime.GetRunLevel(), 1);
    const tEntries vecExpected = {
        "h16(2)", "h20(2)",
        "h12:S2", "S2.init", "h13:S2",
        "h12:F", "F.init",
        // Fallback: the level in progress is lowered again.
        "h18(2)",
        "h5:R(2)",
        "h14:F", "F.shutdown", "h15:F(0)", "h5:F(2)",
        "h14:S2", "S2.shutdown", "h15:S2(0)", "h5:S2(2)",
        "h21(2)", "h19(2)"};
    // F.shutdown is expected although F.init was refused: the fallback also shuts down the service
    // whose initialisation failed.
    EXPECT_EQ(m_oJournal.EntriesWithoutEventsOf({"S1", "S2", "F", "N", "R"}), vecExpected);
    // Only what the raise registered goes; N was registered beforehand.
    EXPECT_TRUE(is_registered(m_oRuntime, "S1"));
    EXPECT_TRUE(is_registered(m_oRuntime, "N"));
    // S2 and F were registered before the raise as well, but the raise had got to them, so the
    // fallback removes them. N stays because it was never reached.
    EXPECT_FALSE(is_registered(m_oRuntime, "S2"));
    EXPECT_FALSE(is_registered(m_oRuntime, "F"));
    EXPECT_FALSE(is_registered(m_oRuntime, "R"));

    EXPECT_EQ(m_oLog.LevelOf("Could not initialize service \"F\""), 10);
    EXPECT_EQ(m_oLog.LevelOf("runlevel \"\" could not be reached! try to fall back to last stable "
                             "runlevel \"\""),
              10);
    EXPECT_EQ(m_oLog.LevelOf("fall back to runlevel \"\" succeeded! Return with error anyway!"), 30);
}

TEST_F(RunLevelTest, FailingRaiseStepEndsTheRaiseAndFallsBack)
{
    // strFailing is the journal entry at which the hook returns an error. The other two fields
    // tell whether S2 had been initialised by then and whether it is still registered after the
    // fallback.
    struct tCase
    {
        const tChar* strFailing;
        tBool bInitialised;
        tBool bStaysRegistered;
    };
    // Listed in the order the raise runs them. S2.init lies between h12 and h13, so a failure at
    // "h12:S2" leaves S2 untouched and registered, while one at "h13:S2" means it is shut down and
    // removed.
    const tCase aCases[] = {
        {"h16(2)", false, true},
        {"h20(2)", false, true},
        {"h12:S2", false, true},
        {"h13:S2", true, false},
        {"h17(2)", true, false},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strFailing);
        // Journal and runtime are new for each case, so no entry, service or level carries over.
        // The runtime is declared second and is destroyed before the journal its service writes
        // to.
        cJournal oJournal;
        tRuntime oRuntime;
        oRuntime.RegisterHook(oJournal);
        ASSERT_EQ(register_service(oRuntime, oJournal, "S2", 2), ERR_NOERROR);
        ASSERT_EQ(oRuntime.ChangeRunLevel(1), ERR_NOERROR);
        // Set once level 1 is stable, so the fallback has a level above 0 to return to.
        oJournal.m_strFailing = sCase.strFailing;

        const tResult oResult = oRuntime.ChangeRunLevel(2);
        EXPECT_EQ(oResult.GetErrorCode().value, ERR_DEVICE_IN_USE.error_code);
        EXPECT_EQ(oRuntime.GetRunLevel(), 1);
        EXPECT_EQ(oJournal.Contains("S2.init"), sCase.bInitialised);
        // What was initialised is shut down again.
        EXPECT_EQ(oJournal.Contains("S2.shutdown"), sCase.bInitialised);
        // h19 ends the lowering of a level, so the fallback ran to its end even when the very
        // first step, "h16(2)", had failed.
        EXPECT_TRUE(oJournal.Contains("h19(2)"));
        EXPECT_EQ(is_registered(oRuntime, "S2"), sCase.bStaysRegistered);
        oRuntime.UnregisterHook(oJournal);
    }
}

TEST_F(RunLevelTest, FailingShutdownHookSkipsTheShutdownButStillRemoves)
{
    Register("S", 1);
    Register("O", 3);
    ASSERT_EQ(m_oRuntime.ChangeRunLevel(1), ERR_NOERROR);
    m_oJournal.m_strFailing = "h14:S";
    m_oJournal.Clear();

    // Lowering succeeds despite the refused h14. The refusal drops e3, the shutdown, h15 and e4
    // for S, but h5 still follows and the level's closing steps run as usual.
    ASSERT_EQ(m_oRuntime.ChangeRunLevel(0), ERR_NOERROR);
    const tEntries vecExpected = {"h18(1)", "O.e5(1,4)", "h14:S", "h5:S(2)",
                                  "h21(1)",  "O.e5(1,8)", "h19(1)", "h2"};
    EXPECT_EQ(m_oJournal.EntriesWithoutEventsOf({"S"}), vecExpected);
    EXPECT_FALSE(is_registered(m_oRuntime, "S"));
}

TEST_F(RunLevelTest, FailingShutdownIsLoggedAndTheLevelStillLowered)
{
    Register("S", 1, 0, ERR_FAILED.error_code);
    Register("O", 3);
    ASSERT_EQ(m_oRuntime.ChangeRunLevel(1), ERR_NOERROR);
    m_oJournal.Clear();

    ASSERT_EQ(m_oRuntime.ChangeRunLevel(0), ERR_NOERROR);
    EXPECT_EQ(m_oRuntime.GetRunLevel(), 0);
    // Hook and event carry the code as an unsigned 32-bit number, while the log shows it signed:
    // -38 becomes 4294967296 - 38 = 4294967258.
    const std::string strCode = std::to_string(static_cast<tUInt32>(ERR_FAILED.error_code));
    EXPECT_TRUE(m_oJournal.Contains("h15:S(" + strCode + ")"));
    EXPECT_TRUE(m_oJournal.Contains("O.e4(" + strCode + ",0,S)"));
    EXPECT_TRUE(m_oJournal.Contains("h5:S(2)"));
    EXPECT_EQ(m_oLog.LevelOf("Service shutdown of \"S\" returned with error code \"-38\",but will "
                             "decrement the runlevel any way !"),
              20);
}

TEST_F(RunLevelTest, ServiceRegisteredByTheRaiseHookIsInitialisedInTheSameStep)
{
    // h16(1) runs before the first service of the level is initialised. A service added there is
    // picked up by the same raise and does not have to wait for another change.
    m_oJournal.m_fnOnHook = [this](const std::string& i_strEntry) {
        if (i_strEntry == "h16(1)")
        {
            register_service(m_oRuntime, m_oJournal, "Late", 1);
        }
    };
    ASSERT_EQ(m_oRuntime.ChangeRunLevel(1), ERR_NOERROR);
    EXPECT_TRUE(m_oJournal.Contains("Late.init"));
    EXPECT_TRUE(m_oJournal.Contains("h13:Late"));
}

TEST_F(RunLevelTest, ServiceRegisteredBelowTheCurrentLevelIsOnlyShutDown)
{
    ASSERT_EQ(m_oRuntime.ChangeRunLevel(3), ERR_NOERROR);
    // Level 2 has already been passed when L2 is registered for it. The change from 3 to 1 then
    // leaves level 2 and shuts L2 down without any initialisation in between.
    Register("L2", 2);
    m_oJournal.Clear();

    ASSERT_EQ(m_oRuntime.ChangeRunLevel(1), ERR_NOERROR);
    EXPECT_FALSE(m_oJournal.Contains("L2.init"));
    const tEntries vecExpected = {
        "h18(3)", "L2.e5(3,4)", "h21(3)", "L2.e5(3,8)", "h19(3)",
        "h18(2)", "L2.e5(2,4)", "h14:L2", "L2.e3(0,0,L2)", "L2.shutdown", "h15:L2(0)",
        "L2.e4(0,0,L2)", "h5:L2(2)", "h21(2)", "h19(2)"};
    // L2 is the only service, so it receives its own e3 and e4. It is removed at "h5:L2(2)", which
    // is why level 2 has no "L2.e5(2,8)" although level 3 has its "L2.e5(3,8)".
    EXPECT_EQ(m_oJournal.Entries(), vecExpected);
}

TEST_F(RunLevelTest, InternalLevelObjectsAreNeverInitialisedByChanges)
{
    Register("I", IRuntime::RL_Internal);
    // 5 is the highest level accepted, so the two changes together enter and leave every level
    // that can be asked for.
    ASSERT_EQ(m_oRuntime.ChangeRunLevel(5), ERR_NOERROR);
    ASSERT_EQ(m_oRuntime.ChangeRunLevel(0), ERR_NOERROR);
    EXPECT_FALSE(m_oJournal.Contains("I.init"));
    EXPECT_FALSE(m_oJournal.Contains("I.shutdown"));
    EXPECT_TRUE(is_registered(m_oRuntime, "I"));
}

TEST_F(RunLevelTest, RefusedChangesChangeNothing)
{
    struct tCase
    {
        tInt8 nLevel;
        tInt32 nCode;
    };
    // -1 and 6 lie just outside the accepted range of 0 to 5. 0 is the level the runtime already
    // has, which counts as success but does no work.
    const tCase aCases[] = {{-1, ERR_INVALID_ARG.error_code}, {6, ERR_INVALID_ARG.error_code},
                            {0, ERR_NOERROR.error_code}};
    // Taken before the loop, so that a log line written by a refused change would be noticed as
    // well.
    const tSize szLogLines = m_oLog.Entries().size();
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(static_cast<tInt32>(sCase.nLevel));
        const tResult oResult = m_oRuntime.ChangeRunLevel(sCase.nLevel);
        EXPECT_EQ(oResult.GetErrorCode().value, sCase.nCode);
        EXPECT_STREQ(oResult.GetDescription(), oResult.IsOk() ? "No error occurred" : "");
    }
    EXPECT_TRUE(m_oJournal.Entries().empty());
    EXPECT_EQ(m_oLog.Entries().size(), szLogLines);

    ASSERT_EQ(m_oRuntime.ChangeRunLevel(2), ERR_NOERROR);
    m_oJournal.Clear();
    // Asking for the current level succeeds at once, above level 0 too, and calls no hook or
    // service.
    EXPECT_EQ(m_oRuntime.ChangeRunLevel(2), ERR_NOERROR);
    EXPECT_TRUE(m_oJournal.Entries().empty());

    tResult oOtherThread;
    std::thread oThread([&] { oOtherThread = m_oRuntime.ChangeRunLevel(3); });
    // The join comes before the result is read, so the other thread has finished writing it.
    oThread.join();
    EXPECT_EQ(oOtherThread.GetErrorCode().value, ERR_ACCESS_DENIED.error_code);
    EXPECT_STREQ(oOtherThread.GetDescription(), "Runlevel change are only valid within main thread");
    EXPECT_EQ(m_oRuntime.GetRunLevel(), 2);
    EXPECT_TRUE(m_oJournal.Entries().empty());
}

// Supplies a class id of its own, by which the test can tell whether the factory is still
// registered. The test needs no instance of it.
class cLevelClass : public vexo::dava::catwo::object<runtime_test::IValueA>
{
public:
    VEXO_DAVA_CLASS_INFO(cLevelClass, "level_class.runlevel_test.vexo.cid", "Level Class");
    tInt32 ValueA() const override
    {
        return 7;
    }
};

TEST_F(RunLevelTest, LeavingALevelTakesOutItsClassesAndPlugins)
{
    ASSERT_EQ(m_oRuntime.ChangeRunLevel(1), ERR_NOERROR);
    // No level is passed here. The factory is registered while level 1 is current, stays when
    // level 2 is left and is gone once level 1 is left.
    ASSERT_EQ(m_oRuntime.RegisterClassFactory(
                  runtime_test::make_factory<vexo::dava::ant::class_factory<cLevelClass>>(), 0),
              ERR_NOERROR);
    object_ptr<vexo::dava::ant::IPluginInfo> pInfo;
    ASSERT_EQ(m_oRuntime.RegisterPlugin(VEXO_DAVA_TEST_PLUGIN_RUNLEVEL_SERVICE, 1, pInfo, 0),
              ERR_NOERROR);
    // Gives up the reference to the plug-in's information early, as the plug-in's library is
    // expected to be unloaded at the end.
    pInfo.Reset();

    // A service from the plug-in follows the levels across the border.
    {
        // The block ends the life of both pointers. Otherwise the test would still hold an object
        // whose code lies in the plug-in when the levels are lowered.
        object_ptr<IObject> pObject;
        ASSERT_EQ(m_oRuntime.CreateInstance(cJournalledService::class_info<>::CID(), pObject,
                                            "P"),
                  ERR_NOERROR);
        object_ptr<IJournalled> pJournalled(pObject);
        ASSERT_TRUE(pJournalled);
        // Done before the registration, so that the journal is in place for the first event or
        // state change.
        pJournalled->Setup(&m_oJournal, "P");
        // Level 2 is above the current level 1, so P is initialised by the next raise.
        ASSERT_EQ(m_oRuntime.RegisterObject(pObject, "P", 2, 0), ERR_NOERROR);
    }
    ASSERT_EQ(m_oRuntime.ChangeRunLevel(2), ERR_NOERROR);
    ASSERT_EQ(m_oRuntime.ChangeRunLevel(1), ERR_NOERROR);
    EXPECT_TRUE(m_oJournal.Contains("P.init"));
    EXPECT_TRUE(m_oJournal.Contains("P.e5(2,4)"));
    EXPECT_TRUE(m_oJournal.Contains("P.shutdown"));
    EXPECT_FALSE(is_registered(m_oRuntime, "P"));

    // Level 1 is kept: its class and plug-in stay.
    std::vector<std::string> vecClasses = runtime_test::class_ids(m_oRuntime);
    EXPECT_EQ(std::count(vecClasses.begin(), vecClasses.end(), "level_class.runlevel_test.vexo.cid"),
              1);
    EXPECT_EQ(std::count(vecClasses.begin(), vecClasses.end(),
                         cJournalledService::class_info<>::CID()),
              1);

    ASSERT_EQ(m_oRuntime.ChangeRunLevel(0), ERR_NOERROR);
    EXPECT_TRUE(runtime_test::class_ids(m_oRuntime).empty());
    vexo::dava::ant::object_enum<const vexo::dava::ant::IPluginInfo> oPlugins;
    ASSERT_EQ(m_oRuntime.GetPlugins(oPlugins), ERR_NOERROR);
    // The runtime's own plug-in record is all that is left.
    EXPECT_EQ(std::distance(oPlugins.begin(), oPlugins.end()), 1);
    // Checks the loaded library itself, not only the runtime's records. Anything that pins the
    // plug-in in memory fails here, which is why ServiceEvent in runlevel_test_service.h formats
    // with snprintf.
    EXPECT_FALSE(runtime_test::is_library_loaded(VEXO_DAVA_TEST_PLUGIN_RUNLEVEL_SERVICE));
}

} // namespace
} // namespace runlevel_test
