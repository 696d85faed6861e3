/*
 * Checks the plug-in base class and the plug-in templates within the test program itself, without
 * loading a plug-in file. Tests create an object and drive it mostly through IPlugin, so the calls
 * take the path a host's calls would take. A counting subclass notes its steps in a record owned
 * by the test, which therefore has to outlive the object. Version lists are copied into plain rows
 * and compared in order. The log hook belongs to the whole module and not to one plug-in object,
 * so the logging test has to set it back before its logger goes.
 */
#include <vexo_dava/plugin.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/std/log.h>
#include <vexobase/vexo_base_version.h>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace ant = vexo::dava::ant;
namespace catwo = vexo::dava::catwo;
namespace vlog = vexo_util::log;

namespace
{

// The name is a std::string so that comparing goes by the text and not by the address of a
// literal. The numbers stand in the order major, minor, patch, tweak.
struct tExpectedVersion
{
    std::string strName;
    tUInt32 aNumbers[4];
};

// Copies the reported versions into rows of the expected type and compares them position by
// position, so the same entries in another order fail.
void ExpectVersions(const ant::IPlugin& oPlugin, const std::vector<tExpectedVersion>& vecExpected)
{
    std::vector<tExpectedVersion> vecVersions;
    for (const ant::tNamedVersion& sVersion : oPlugin.GetVersions())
    {
        vecVersions.push_back({sVersion.m_strName,
                               {sVersion.m_sVersion.m_ui32MajorVersion,
                                sVersion.m_sVersion.m_ui32MinorVersion,
                                sVersion.m_sVersion.m_ui32PatchVersion,
                                sVersion.m_sVersion.m_ui32TweakVersion}});
    }
    // Stops before the loop, which would otherwise index past the end of a shorter list. The
    // assertion leaves only this helper; the calling test goes on.
    ASSERT_EQ(vecExpected.size(), vecVersions.size());
    for (size_t nIndex = 0; nIndex < vecExpected.size(); ++nIndex)
    {
        SCOPED_TRACE(vecExpected[nIndex].strName);
        EXPECT_EQ(vecExpected[nIndex].strName, vecVersions[nIndex].strName);
        for (int nPart = 0; nPart < 4; ++nPart)
        {
            EXPECT_EQ(vecExpected[nIndex].aNumbers[nPart], vecVersions[nIndex].aNumbers[nPart]);
        }
    }
}

// What the steps of a plug-in did; lives outside the plug-in objects so that
// it can be read after they are gone.
struct tSteps
{
    int nInitialize = 0;
    int nDeinitialize = 0;
    int nDestroyed = 0;
    tResult oInitializeResult;
    tResult oDeinitializeResult;
};

// Counts the calls of each step and returns whatever result the record holds at that moment. A
// test can thus turn a step into a failing one after the object has been created.
class cCountingPlugin : public ant::cPlugin
{
public:
    explicit cCountingPlugin(tSteps& sSteps) : ant::cPlugin("counting"), m_sSteps(sSteps)
    {
    }

    ~cCountingPlugin() override
    {
        ++m_sSteps.nDestroyed;
    }

    tResult Initialize() override
    {
        ++m_sSteps.nInitialize;
        return m_sSteps.oInitializeResult;
    }

    tResult Deinitialize() override
    {
        ++m_sSteps.nDeinitialize;
        return m_sSteps.oDeinitializeResult;
    }

private:
    // A reference, as the destructor still writes to the record. Declare the record before the
    // object pointer, so that the object goes first.
    tSteps& m_sSteps;
};

TEST(Plugin, NewPluginObjectHoldsItsLabelAndNoHandle)
{
    std::string strLabel = "VEXO Test Plugin";
    ant::object_ptr<ant::IPlugin> pPlugin = ant::make_object_ptr<ant::cPlugin>(strLabel.c_str());
    ASSERT_TRUE(pPlugin);
    // Overwrites the caller's text after construction: the label has to be a copy.
    strLabel.assign("changed");

    EXPECT_STREQ("VEXO Test Plugin", pPlugin->GetLabel());
    // Compares the two pointers, not the text: repeated calls give the same address and no new
    // string each time.
    EXPECT_EQ(pPlugin->GetLabel(), pPlugin->GetLabel());
    EXPECT_EQ(ant::IPlugin::Deinitialized, pPlugin->GetState());
    EXPECT_EQ(nullptr, pPlugin->GetHandle());
    // A null label reads as an empty string. The temporary object lives until the end of the full
    // expression, so its label can still be read during the comparison.
    EXPECT_STREQ("", ant::make_object_ptr<ant::cPlugin>(nullptr)->GetLabel());

    int nHandle = 0;
    pPlugin->SetHandle(&nHandle);
    EXPECT_EQ(&nHandle, pPlugin->GetHandle());
    // Null is an accepted value and clears the handle again.
    pPlugin->SetHandle(nullptr);
    EXPECT_EQ(nullptr, pPlugin->GetHandle());

    // The build type of this library, which the tests share.
#ifdef NDEBUG
    EXPECT_EQ(0, pPlugin->GetBuildType());
#else
    EXPECT_NE(0, pPlugin->GetBuildType());
#endif
}

TEST(Plugin, AnswersItsTwoInterfacesAndTheObjectRoot)
{
    ant::object_ptr<ant::IPlugin> pPlugin = ant::make_object_ptr<ant::cPlugin>("bare");
    ant::IPlugin* pRaw = pPlugin.Get();

    struct tCase
    {
        const char* strIID;
        bool bAnswers;
    };
    // The last row differs from the first by its capitals only, so identifiers are compared with
    // regard to case.
    const tCase aCases[] = {
        {"plugin.ant.dava.vexo.iid", true},
        {"plugin_logging.ant.dava.vexo.iid", true},
        {"object.ant.dava.vexo.iid", true},
        {"class_factory.ant.dava.vexo.iid", false},
        {"PLUGIN.ant.dava.vexo.iid", false},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strIID);
        tVoid* pInterface = nullptr;
        EXPECT_EQ(sCase.bAnswers, pRaw->GetInterface(sCase.strIID, pInterface).IsOk());
        // The pointer starts as null and has to stay null when the interface is refused.
        EXPECT_EQ(sCase.bAnswers, pInterface != nullptr);
    }

    // IPlugin is the first base: the plug-in object's IPlugin pointer, which
    // the load entry hands out, is also an IObject pointer of it.
    EXPECT_EQ(static_cast<tVoid*>(pRaw), static_cast<tVoid*>(static_cast<ant::IObject*>(pRaw)));
    // The way back from the root has to end at the very pointer it started from.
    EXPECT_EQ(pRaw, ant::dava_cast<ant::IPlugin*>(static_cast<ant::IObject*>(pRaw)));
    EXPECT_NE(nullptr, ant::dava_cast<ant::IPluginLogging*>(pRaw));
}

TEST(Plugin, BarePluginReportsTheComponentModelVersionAndNoFactory)
{
    ant::object_ptr<ant::IPlugin> pPlugin = ant::make_object_ptr<ant::cPlugin>("bare");
    ExpectVersions(*pPlugin, {{"vexo::dava", {3, 1, 0, 0}}});

    ant::object_ptr<const ant::IClassFactory> pFactory;
    const tResult oResult = pPlugin->GetClassFactory(pFactory);
    // A bare plug-in has no classes to offer and says so with an error. A plug-in template with an
    // empty class list behaves differently and hands out a factory that knows no class.
    EXPECT_EQ(ERR_NOT_SUPPORTED.error_code, oResult.GetErrorCode().value);
    EXPECT_EQ(-1, oResult.GetLine());
    EXPECT_FALSE(pFactory);
}

TEST(Plugin, StateChangesRunTheStepsOnce)
{
    tSteps sSteps;
    ant::object_ptr<ant::IPlugin> pPlugin = ant::make_object_ptr<cCountingPlugin>(sSteps);

    EXPECT_TRUE(pPlugin->SetState(ant::IPlugin::Initialized).IsOk());
    EXPECT_EQ(ant::IPlugin::Initialized, pPlugin->GetState());
    // Asking for the state the plug-in is already in succeeds without running the step again, so
    // the count stays at 1.
    EXPECT_TRUE(pPlugin->SetState(ant::IPlugin::Initialized).IsOk());
    EXPECT_EQ(1, sSteps.nInitialize);

    EXPECT_TRUE(pPlugin->SetState(ant::IPlugin::Deinitialized).IsOk());
    EXPECT_EQ(ant::IPlugin::Deinitialized, pPlugin->GetState());
    EXPECT_TRUE(pPlugin->SetState(ant::IPlugin::Deinitialized).IsOk());
    EXPECT_EQ(1, sSteps.nDeinitialize);
    // Going back to Deinitialized must not have run the first step once more.
    EXPECT_EQ(1, sSteps.nInitialize);
}

TEST(Plugin, FailingStepLeavesTheStateAsItWas)
{
    // One row for each direction. The flag selects which of the two steps is made to fail.
    struct tCase
    {
        const char* strName;
        bool bFailInitialize;
        ant::IPlugin::tPluginState eFrom;
        ant::IPlugin::tPluginState eTo;
    };
    const tCase aCases[] = {
        {"initialisation fails", true, ant::IPlugin::Deinitialized, ant::IPlugin::Initialized},
        {"deinitialisation refused", false, ant::IPlugin::Initialized, ant::IPlugin::Deinitialized},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        tSteps sSteps;
        ant::object_ptr<ant::IPlugin> pPlugin = ant::make_object_ptr<cCountingPlugin>(sSteps);
        // The starting state is reached before the failure is set, while both steps still succeed.
        // For the first row this changes nothing, as a new object is already Deinitialized.
        ASSERT_TRUE(pPlugin->SetState(sCase.eFrom).IsOk());
        (sCase.bFailInitialize ? sSteps.oInitializeResult : sSteps.oDeinitializeResult) =
            tResult(ERR_CANCELED, "not now", 7, "plugin.cpp", "Step");

        const tResult oResult = pPlugin->SetState(sCase.eTo);

        EXPECT_EQ(ERR_CANCELED.error_code, oResult.GetErrorCode().value);
        // Position 0 means that the description begins with the text; anything that follows it is
        // accepted.
        EXPECT_EQ(0, std::string(oResult.GetDescription()).find("not now")) << oResult.GetDescription();
        // The step ran and failed, so the state must still be the one from before the call.
        EXPECT_EQ(sCase.eFrom, pPlugin->GetState());
    }
}

TEST(Plugin, DestructionDeinitialisesWithoutTheOverride)
{
    // Declared outside the block, so that the counts can be read after the object is gone.
    tSteps sSteps;
    {
        ant::object_ptr<ant::IPlugin> pPlugin = ant::make_object_ptr<cCountingPlugin>(sSteps);
        ASSERT_TRUE(pPlugin->SetState(ant::IPlugin::Initialized).IsOk());
        // Even a refusing override would not keep the object.
        sSteps.oDeinitializeResult = ERR_CANCELED;
    }
    // Dropping the last reference destroyed the object although its step would have refused.
    EXPECT_EQ(1, sSteps.nDestroyed);
    // When the base class destructor runs, the derived part is already gone, and a virtual call
    // from there cannot reach the override. A plug-in whose override has work to do must be set to
    // Deinitialized before it is released.
    EXPECT_EQ(0, sSteps.nDeinitialize);
}

// A class for the plug-in template's factory.
class cTemplateClass : public catwo::object<>
{
public:
    // The identifier given here is the text that CreateInstance() is called with further down.
    VEXO_DAVA_CLASS_INFO(cTemplateClass, "template_class.test.vexo.cid", "Template Class");
};

// A version provider for the template: a type with a static GetVersions(), so no object of it is
// needed.
struct tTestVersions
{
    static ant::iterator_adapter<const ant::tNamedVersion, ant::pointer_iterator> GetVersions()
    {
        // Static, because the returned range only points into the table and is read after this
        // function has returned.
        static const ant::tNamedVersion s_aVersions[] = {{"first", {1, 2, 3, 4}},
                                                          {"second", {5, 6, 7, 8}},
                                                          {"third", {9, 10, 11, 12}}};
        // The end is one past the last row, so the 3 has to change together with the number of
        // rows.
        return ant::iterator_adapter<const ant::tNamedVersion, ant::pointer_iterator>::create(
            s_aVersions, s_aVersions + 3);
    }
};

TEST(PluginTemplate, ReportsTheVersionsOfItsProvider)
{
    ant::object_ptr<ant::IPlugin> pPlugin =
        ant::make_object_ptr<ant::plugin_template<tTestVersions, cTemplateClass>>("template");
    // The list is the provider's alone: no "vexo::dava" entry is added to it, unlike the bare
    // plug-in, which reports that one by itself.
    ExpectVersions(*pPlugin, {{"first", {1, 2, 3, 4}}, {"second", {5, 6, 7, 8}},
                              {"third", {9, 10, 11, 12}}});

    ant::object_ptr<ant::IPlugin> pFramework =
        ant::make_object_ptr<ant::plugin_template<vexo::base::ant::vexo_version_default,
                                                  cTemplateClass>>("framework");
    ExpectVersions(*pFramework, {{"vexo", {3, 13, 2, 0}}, {"vexo::dava", {3, 1, 0, 0}}});
    EXPECT_STREQ("framework", pFramework->GetLabel());
    EXPECT_EQ(ant::IPlugin::Deinitialized, pFramework->GetState());
}

TEST(PluginTemplate, HandsOutItsOneFactoryWhichOutlivesThePlugin)
{
    ant::object_ptr<ant::IPlugin> pPlugin =
        ant::make_object_ptr<ant::plugin_template<tTestVersions, cTemplateClass>>("template");

    ant::object_ptr<const ant::IClassFactory> pFirst;
    ant::object_ptr<const ant::IClassFactory> pSecond;
    ASSERT_TRUE(pPlugin->GetClassFactory(pFirst).IsOk());
    ASSERT_TRUE(pPlugin->GetClassFactory(pSecond).IsOk());
    ASSERT_TRUE(pFirst);
    // The same address twice: the plug-in keeps one factory and does not make a new one for each
    // call.
    EXPECT_EQ(pFirst.Get(), pSecond.Get());

    // Lets go of the plug-in while the factory is still held. Creating an object afterwards shows
    // that the factory does not need the plug-in to be alive.
    pPlugin.Reset();
    ant::object_ptr<ant::IObject> pCreated;
    EXPECT_TRUE(pFirst->CreateInstance("template_class.test.vexo.cid", pCreated, "name").IsOk());
    EXPECT_TRUE(pCreated);
}

TEST(PluginTemplate, ClassListApartFromTheVersionsMayBeEmpty)
{
    // Naming the classes first and the versions later has to give the very same type, not merely a
    // similar one, so both spellings can be mixed freely.
    static_assert(std::is_same<ant::plugin_classes<cTemplateClass>::plugin<tTestVersions>,
                               ant::plugin_template<tTestVersions, cTemplateClass>>::value,
                  "the same plug-in class");
    ant::object_ptr<ant::IPlugin> pPlugin =
        ant::make_object_ptr<ant::plugin_classes<>::plugin<tTestVersions>>("empty");
    EXPECT_STREQ("empty", pPlugin->GetLabel());
    ExpectVersions(*pPlugin, {{"first", {1, 2, 3, 4}}, {"second", {5, 6, 7, 8}},
                              {"third", {9, 10, 11, 12}}});

    ant::object_ptr<const ant::IClassFactory> pFactory;
    ASSERT_TRUE(pPlugin->GetClassFactory(pFactory).IsOk());
    ASSERT_TRUE(pFactory);
    ant::object_enum<const ant::IClassInfo> oClasses;
    EXPECT_TRUE(pFactory->GetClasses(oClasses).IsOk());
    // No classes is a valid answer: the call succeeds and the list is empty.
    EXPECT_EQ(oClasses.GetSize(), 0u);
    ant::object_ptr<ant::IObject> pCreated;
    // With an empty list even the identifier of a class that exists in this program is unknown to
    // the factory.
    EXPECT_EQ(pFactory->CreateInstance("template_class.test.vexo.cid", pCreated, "")
                  .GetErrorCode()
                  .value,
              ERR_NO_CLASS.error_code);
    EXPECT_FALSE(pCreated);
}

// Keeps level, message and source of each entry, so that a test can check that all three arrive
// unchanged.
class cCapturingLogger : public ant::ILogger
{
public:
    virtual ~cCapturingLogger() = default;

    tVoid AddEntry(const vlog::tLogEntry& sEntry) override
    {
        // Null texts are kept as empty strings, since a std::string must not be built from a null
        // pointer.
        m_vecEntries.push_back({sEntry.nLogLevel, sEntry.strMessage != nullptr ? sEntry.strMessage : "",
                                sEntry.strSource != nullptr ? sEntry.strSource : ""});
    }

    struct tEntry
    {
        tUInt8 nLevel;
        std::string strMessage;
        std::string strSource;
    };
    std::vector<tEntry> m_vecEntries;
};

TEST(Plugin, SetLoggerRoutesTheModulesLogAndNullRestoresTheDefaultLine)
{
    ant::object_ptr<ant::IPlugin> pPlugin = ant::make_object_ptr<ant::cPlugin>("logging");
    ant::IPluginLogging* pLogging = ant::dava_cast<ant::IPluginLogging*>(pPlugin.Get());
    ASSERT_NE(nullptr, pLogging);

    cCapturingLogger oLogger;
    pLogging->SetLogger(&oLogger);
    // The entry is written through the module's log function, which is told nothing about a
    // plug-in. That it arrives at oLogger shows that SetLogger() changed the hook of the whole
    // module.
    vlog::add_entry(vlog::Warning, "to the host", "plugin_test.cpp(1)");
    // An assertion, because the next lines read the first element.
    ASSERT_EQ(1u, oLogger.m_vecEntries.size());
    EXPECT_EQ(vlog::Warning, oLogger.m_vecEntries[0].nLevel);
    EXPECT_EQ("to the host", oLogger.m_vecEntries[0].strMessage);
    EXPECT_EQ("plugin_test.cpp(1)", oLogger.m_vecEntries[0].strSource);

    // Brings back the default line and also detaches the local logger before it goes out of scope.
    pLogging->SetLogger(nullptr);
    testing::internal::CaptureStdout();
    vlog::add_entry(vlog::Error, "to the default line", "plugin_test.cpp(2)");
    const std::string strOutput = testing::internal::GetCapturedStdout();
    // Still one entry: the second line went to the output and not to the old logger as well.
    EXPECT_EQ(1u, oLogger.m_vecEntries.size());
    // The default line holds level, message and source in this order, with the source in brackets
    // at the end.
    EXPECT_NE(std::string::npos, strOutput.find("[ERROR]: to the default line [plugin_test.cpp(2)]"))
        << strOutput;
}

} // namespace
