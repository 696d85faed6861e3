// The core's macro access: binding once to the runtime's resolver (or never,
// on the private table), the overwrite of SetMacro against the keeping
// registration of the system SDK helper, the file macros and the
// object-local macros. Each case that touches the process-wide resolver runs
// in a process of its own.
#include <vexocore/cached_macro_resolver.h>
#include <vexocore/this_object_macro_resolver.h>

#include "own_process.h"

#include <vexobase/macro_resolver.h>
#include <vexobase/vexo_string.h>
#include <vexosystemsdk/macro_helpers.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/testing/installed_runtime.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>

using vexo::base::ant::cVEXOMacroResolver;
using vexo::base::ant::IString;
using vexo::base::ant::vexo_string;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::dava::testing::cInstalledRuntime;
using vexo::services::ant::cCachedMacroResolver;
using vexo::services::ant::cThisObjectMacroResolver;
using vexo::services::ant::IMacroResolver;
using vexo::services::ant::set_graph_macros;
using vexo::services::ant::set_session_macros;
using vexo::services::ant::set_system_macros;
using vexo::services::ant::vexo_register_macro;
using vexo::services::ant::vexo_resolve_macros;
using vexo_test::run_in_own_process;
using vexo_util::cFilename;
using vexo_util::cString;

namespace
{

std::string Resolve(const char* strText)
{
    return cCachedMacroResolver::ResolveMacros(strText).GetPtr();
}

std::string Environment(const char* strName)
{
    const char* strValue = std::getenv(strName);
    return strValue != nullptr ? strValue : "<unset>";
}

/// The runtime's resolver object, registered as the launcher does, with
/// @p lstMacros in its table.
object_ptr<IMacroResolver>
InstallResolver(cInstalledRuntime& oRuntime,
                std::initializer_list<std::pair<const char*, const char*>> lstMacros)
{
    object_ptr<IMacroResolver> pResolver = make_object_ptr<cVEXOMacroResolver>();
    EXPECT_TRUE(oRuntime.AddObject(pResolver, "macro_resolver.system.vexo", 99).IsOk());
    for (const auto& oMacro : lstMacros)
    {
        EXPECT_TRUE(
            pResolver->RegisterMacro(oMacro.first, oMacro.second, IMacroResolver::MRF_None).IsOk());
    }
    return pResolver;
}

std::string ResolveWith(IMacroResolver& oResolver, const char* strText)
{
    std::string strResult;
    EXPECT_TRUE(oResolver.ResolveMacros(strText, vexo_string<std::string>(&strResult)).IsOk());
    return strResult;
}

/// A resolver that fails every resolution without writing.
class cFailingResolver : public vexo::dava::catwo::object<IMacroResolver>
{
public:
    tResult ResolveMacros(const tChar*, IString&&) override { return ERR_FAILED; }
    tResult RegisterMacro(const tChar*, const tChar*, tUInt32) override { return ERR_NOERROR; }
    tResult UnregisterMacro(const tChar*) override { return ERR_NOERROR; }
    tVoid Clear() override {}
};

TEST(CachedMacroResolverTest, FirstUseWithoutRuntimeStaysUnboundOnItsPrivateTable)
{
    run_in_own_process(
        []
        {
            ASSERT_EQ(nullptr, _runtime);
            ::unsetenv("VEXO_CORE_TEST_A");
            // Formerly the first use dereferenced the missing runtime.
            cCachedMacroResolver::SetMacro("VEXO_CORE_TEST_A", "private");
            EXPECT_EQ("private/x", Resolve("$(VEXO_CORE_TEST_A)/x"));
            EXPECT_EQ("private", Environment("VEXO_CORE_TEST_A"));

            // A resolver that appears later is never bound.
            cInstalledRuntime oRuntime;
            const object_ptr<IMacroResolver> pResolver = InstallResolver(
                oRuntime, {{"VEXO_CORE_TEST_A", "runtime"}, {"VEXO_CORE_TEST_B", "runtime"}});
            EXPECT_EQ("private|", Resolve("$(VEXO_CORE_TEST_A)|$VEXO_CORE_TEST_B$"));
            cCachedMacroResolver::SetMacro("VEXO_CORE_TEST_A", "again");
            EXPECT_EQ("again", Resolve("$(VEXO_CORE_TEST_A)"));
            EXPECT_EQ("runtime", ResolveWith(*pResolver, "$(VEXO_CORE_TEST_A)"));
        });
}

TEST(CachedMacroResolverTest, RuntimeWithoutResolverLeavesItUnbound)
{
    run_in_own_process(
        []
        {
            cInstalledRuntime oRuntime;
            cCachedMacroResolver::SetMacro("VEXO_CORE_TEST_C", "c");
            EXPECT_EQ("c", Resolve("$VEXO_CORE_TEST_C$"));
            EXPECT_EQ("c", Environment("VEXO_CORE_TEST_C"));
        });
}

TEST(CachedMacroResolverTest, BindsOnceAndSetMacroReplacesWhereRegisterKeeps)
{
    run_in_own_process(
        []
        {
            ::unsetenv("VEXO_CORE_TEST_D");
            {
                cInstalledRuntime oRuntime;
                const object_ptr<IMacroResolver> pResolver =
                    InstallResolver(oRuntime, {{"VEXO_CORE_TEST_D", "old"}});
                EXPECT_EQ("old/x", Resolve("$(VEXO_CORE_TEST_D)/x"));

                // The system SDK helper keeps a registered value ...
                vexo_register_macro("VEXO_CORE_TEST_D", "kept");
                EXPECT_EQ("old", ResolveWith(*pResolver, "$(VEXO_CORE_TEST_D)"));
                EXPECT_EQ("old", std::string(vexo_resolve_macros("$(VEXO_CORE_TEST_D)").GetPtr()));
                // ... the cached resolver replaces it, in the runtime's table.
                cCachedMacroResolver::SetMacro("VEXO_CORE_TEST_D", "new");
                EXPECT_EQ("new", ResolveWith(*pResolver, "$(VEXO_CORE_TEST_D)"));
                EXPECT_EQ("new", Resolve("$(VEXO_CORE_TEST_D)"));
                EXPECT_EQ("<unset>", Environment("VEXO_CORE_TEST_D"));
            }

            // The runtime and its resolver are gone: the private table serves,
            // and a new runtime's resolver is not bound.
            cInstalledRuntime oSecond;
            const object_ptr<IMacroResolver> pSecond =
                InstallResolver(oSecond, {{"VEXO_CORE_TEST_D", "second"}});
            EXPECT_EQ("", Resolve("$(VEXO_CORE_TEST_D)"));
            cCachedMacroResolver::SetMacro("VEXO_CORE_TEST_D", "unbound");
            EXPECT_EQ("unbound", Resolve("$(VEXO_CORE_TEST_D)"));
            EXPECT_EQ("unbound", Environment("VEXO_CORE_TEST_D"));
            EXPECT_EQ("second", ResolveWith(*pSecond, "$(VEXO_CORE_TEST_D)"));
        });
}

TEST(CachedMacroResolverTest, FailingRuntimeResolverGivesTheInputUnchanged)
{
    run_in_own_process(
        []
        {
            cInstalledRuntime oRuntime;
            const object_ptr<IMacroResolver> pResolver = make_object_ptr<cFailingResolver>();
            ASSERT_TRUE(oRuntime.AddObject(pResolver, "macro_resolver.system.vexo", 99).IsOk());
            EXPECT_EQ("$(VEXO_DIR)/bin", Resolve("$(VEXO_DIR)/bin"));
        });
}

TEST(FileMacrosTest, DirectoryNameAndNameWithoutExtensionOfEachGroup)
{
    run_in_own_process(
        []
        {
            struct tCase
            {
                const char* strFile;
                const char* strExpected;
            };
            const tCase aCases[] = {
                {"/data/run/test.vexosession", "/data/run|test.vexosession|test"},
                {"test.vexosession", "|test.vexosession|test"},
                {"/test.vexosession", "/|test.vexosession|test"},
                {"", "||"},
            };
            typedef void (*tSetter)(const cFilename&);
            const std::pair<const char*, tSetter> aGroups[] = {
                {"VEXO_SESSION_", &set_session_macros},
                {"VEXO_SYSTEM_", &set_system_macros},
                {"VEXO_GRAPH_", &set_graph_macros},
            };
            for (const auto& oGroup : aGroups)
            {
                const std::string strPrefix = oGroup.first;
                const std::string strText = "$(" + strPrefix + "DIR)|$(" + strPrefix +
                                            "FILE_NAME)|$(" + strPrefix + "FILE_NAME_NOEXT)";
                for (const tCase& sCase : aCases)
                {
                    SCOPED_TRACE(strPrefix + sCase.strFile);
                    oGroup.second(cFilename(sCase.strFile));
                    EXPECT_EQ(sCase.strExpected, Resolve(strText.c_str()));
                }
            }
        });
}

TEST(ThisObjectMacroResolverTest, ReplacesTheThreeObjectMacrosOnly)
{
    struct tCase
    {
        const char* strParent;
        const char* strName;
        const char* strText;
        const char* strExpected;
    };
    const tCase aCases[] = {
        {"graph", "f1", "$(THIS_OBJECT_NAME)-$THIS_OBJECT_NAME$-$(THIS_OBJECT_NAME)", "f1-f1-f1"},
        {"graph.sub", "f1", "$(THIS_OBJECT_FULL_NAME)", "graph.sub.f1"},
        {"graph.sub", "f1", "$THIS_OBJECT_PARENT$/$(THIS_OBJECT_NAME).log", "graph.sub/f1.log"},
        {"", "f1", "$(THIS_OBJECT_FULL_NAME)", ".f1"},
        {"", "f1", "[$(THIS_OBJECT_PARENT)]", "[]"},
        {"graph", "f1", "$(this_object_name)", "$(this_object_name)"},
        {"graph", "f1", "$(THIS_OBJECT_OTHER)", "$(THIS_OBJECT_OTHER)"},
        {"graph", "f1", "$(VEXO_DIR)/x", "$(VEXO_DIR)/x"},
        {"graph", "f1", "", ""},
        // A value holding a later macro form is processed by the later steps.
        {"$(THIS_OBJECT_FULL_NAME)", "f1", "$(THIS_OBJECT_PARENT)", "$(THIS_OBJECT_FULL_NAME).f1"},
        {"p", "$(THIS_OBJECT_PARENT)", "$(THIS_OBJECT_NAME)", "p"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strText);
        const cString strParent(sCase.strParent);
        const cString strName(sCase.strName);
        const cThisObjectMacroResolver oResolver(strParent, strName);
        cString strText(sCase.strText);
        oResolver.Resolve(strText);
        EXPECT_STREQ(sCase.strExpected, strText.GetPtr());
    }
}

} // namespace
