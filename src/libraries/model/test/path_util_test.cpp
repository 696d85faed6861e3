// Path utilities and file macros.
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <vexo_util/core/filesystem.h>
#include <vexo_util/sys/system.h>

#include <cstdlib>

using namespace vexo::model;
using namespace vexo::model::ant;
using vexo::model::test::cLogCapture;
using vexo_util::cFilename;
using vexo_util::cString;

namespace
{

typedef cPathUtil::cMacroDefinition tDefinition;
typedef std::set<cPathUtil::tDomain> tDomains;

/// Extra definitions registered at a resolver for the time of one test.
class cDefinitions
{
public:
    // The callback reaches the definitions through this, so an instance must stay where it was
    // built: a copy would share a resolver that still reads from the old object.
    explicit cDefinitions(std::vector<tDefinition> vecDefinitions)
        : m_vecDefinitions(std::move(vecDefinitions)),
          m_pResolver(std::make_shared<cPathUtil::tAdditionalMacroResolver>(
              [this](std::vector<tDefinition>& vecOut)
              {
                  // Appends and keeps what is already in vecOut. The order matters, since of two
                  // macros for the same folder the later one wins.
                  vecOut.insert(vecOut.end(), m_vecDefinitions.begin(), m_vecDefinitions.end());
                  return tResult(ERR_NOERROR);
              }))
    {
    }

    const std::shared_ptr<cPathUtil::tAdditionalMacroResolver>& Get() const { return m_pResolver; }

private:
    std::vector<tDefinition> m_vecDefinitions;
    // Holds the resolver for as long as this object lives. Registering does not prolong that: once
    // the object is gone, its macros are no longer found.
    std::shared_ptr<cPathUtil::tAdditionalMacroResolver> m_pResolver;
};

std::string Str(const cString& strText)
{
    return vexo_to_std_string(strText);
}

} // namespace

TEST(ModelPathUtil, TheDeepestFittingMacroWinsWhateverTheOrder)
{
    const tDefinition oM1("M1", "/opt/x", {cPathUtil::DOMAIN_SESSION}, false);
    const tDefinition oM2("M2", "/opt/x/lib", {cPathUtil::DOMAIN_SESSION, cPathUtil::DOMAIN_SYSTEM}, false);
    // Runs both orders of registration, so a result that depends on the order fails in one of
    // them.
    for (const auto& vecOrder : {std::vector<tDefinition>{oM1, oM2}, std::vector<tDefinition>{oM2, oM1}})
    {
        cDefinitions oDefinitions(vecOrder);
        auto pResolver = cPathUtil::CreateMacroResolver();
        pResolver->AddAdditionalMacroResolver(oDefinitions.Get());
        cString strOut;
        // Only M2 belongs to the system domain, so M1 is no candidate here.
        EXPECT_TRUE(pResolver->ReplaceWithMacros("/opt/x/lib/p.so", strOut, {cPathUtil::DOMAIN_SYSTEM}));
        EXPECT_EQ(Str(strOut), "$(M2)/p.so");
        // Both macros fit in the session domain. The longer folder wins, giving $(M2)/p.so and not
        // $(M1)/lib/p.so.
        EXPECT_TRUE(pResolver->ReplaceWithMacros("/opt/x/lib/p.so", strOut, {cPathUtil::DOMAIN_SESSION}));
        EXPECT_EQ(Str(strOut), "$(M2)/p.so");
        // This path lies outside the folder of M2, so the shorter M1 is used.
        EXPECT_TRUE(pResolver->ReplaceWithMacros("/opt/x/bin/tool", strOut, {cPathUtil::DOMAIN_SESSION}));
        EXPECT_EQ(Str(strOut), "$(M1)/bin/tool");
        // When no macro of the domain fits, the call returns false but still writes the unchanged
        // path to the output.
        EXPECT_FALSE(pResolver->ReplaceWithMacros("/opt/x/lib/p.so", strOut, {cPathUtil::DOMAIN_PROPERTIES}));
        EXPECT_EQ(Str(strOut), "/opt/x/lib/p.so");
    }
}

TEST(ModelPathUtil, MacroFormsOfPaths)
{
    // SAME and LATER stand for one folder, so /s/file shows which of two equal matches is taken.
    cDefinitions oDefinitions({tDefinition("D", "/a/b", {cPathUtil::DOMAIN_GRAPH}, false),
                               tDefinition("SAME", "/s", {cPathUtil::DOMAIN_GRAPH}, false),
                               tDefinition("LATER", "/s", {cPathUtil::DOMAIN_GRAPH}, false)});
    auto pResolver = cPathUtil::CreateMacroResolver();
    pResolver->AddAdditionalMacroResolver(oDefinitions.Get());
    struct tCase
    {
        std::string strPath;
        std::string strMacroForm;
    };
    // The folder itself becomes $(D)/. with a closing dot. /a/bc only shares letters with /a/b, so
    // the result climbs out with "..". Dots are folded first: /a/b/./x/../y is /a/b/y and gives
    // $(D)/y. A path already in macro form stays as it is and counts as success.
    const std::vector<tCase> vecCases = {
        {"/a/b", "$(D)/."},          {"/a/b/c/d.txt", "$(D)/c/d.txt"}, {"/a/bc/d", "$(D)/../bc/d"},
        {"/a/b/./x/../y", "$(D)/y"}, {"/s/file", "$(LATER)/file"},     {"$(D)/z", "$(D)/z"}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strPath);
        cString strOut;
        EXPECT_TRUE(pResolver->ReplaceWithMacros(sCase.strPath.c_str(), strOut, {cPathUtil::DOMAIN_GRAPH}));
        EXPECT_EQ(Str(strOut), sCase.strMacroForm);
    }
    // A trailing slash on one of the two folders does not matter.
    EXPECT_EQ(Str(cPathUtil::ReplacePathWithMacro("/a/b", "/a/b/", "D")), "$(D)/.");
}

TEST(ModelPathUtil, TheProcessWideResolverAndItsExtraResolvers)
{
    // Held by pointer so that the test can end its life midway. The resolver is shared by the
    // whole process, so this also takes the macro out of use for later tests.
    auto pDefinitions = std::make_unique<cDefinitions>(
        std::vector<tDefinition>{tDefinition("MODEL_TEST_SYSTEM_DIR", "/etc/test_system", {cPathUtil::DOMAIN_SYSTEM}, false)});
    cPathUtil::AddAdditionalMacroResolver(pDefinitions->Get());
    EXPECT_EQ(Str(cPathUtil::ResolveMacros("$(MODEL_TEST_SYSTEM_DIR)/a")), "/etc/test_system/a");
    EXPECT_EQ(Str(cPathUtil::ConvertToRelativeMacroPath("/etc/test_system/plugins/p.vexoplugin", "/etc",
                                                        {cPathUtil::DOMAIN_SYSTEM})),
              "$(MODEL_TEST_SYSTEM_DIR)/plugins/p.vexoplugin");
    // The macro is not in the graph domain, so the path is written relative to the base /etc
    // instead.
    EXPECT_EQ(Str(cPathUtil::ConvertToRelativeMacroPath("/etc/test_system/p", "/etc", {cPathUtil::DOMAIN_GRAPH})),
              "./test_system/p");
    {
        // A later macro of the same folder wins the tie, unless the base names
        // its own macro; a base of another folder changes nothing.
        auto pSameFolder = std::make_unique<cDefinitions>(std::vector<tDefinition>{
            tDefinition("MODEL_TEST_GRAPH_DIR", "/etc/test_system/", {cPathUtil::DOMAIN_SYSTEM}, false)});
        cPathUtil::AddAdditionalMacroResolver(pSameFolder->Get());
        const cFilename strPlugin("/etc/test_system/plugins/p.vexoplugin");
        EXPECT_EQ(Str(cPathUtil::ConvertToRelativeMacroPath(strPlugin, "/etc", {cPathUtil::DOMAIN_SYSTEM})),
                  "$(MODEL_TEST_GRAPH_DIR)/plugins/p.vexoplugin");
        EXPECT_EQ(Str(cPathUtil::ConvertToRelativeMacroPath(strPlugin, "$(MODEL_TEST_SYSTEM_DIR)",
                                                            {cPathUtil::DOMAIN_SYSTEM})),
                  "$(MODEL_TEST_SYSTEM_DIR)/plugins/p.vexoplugin");
        EXPECT_EQ(Str(cPathUtil::ConvertToRelativeMacroPath(strPlugin, "$(MODEL_TEST_UNDEFINED_DIR)",
                                                            {cPathUtil::DOMAIN_SYSTEM})),
                  "$(MODEL_TEST_GRAPH_DIR)/plugins/p.vexoplugin");
    }
    cFilename strOut;
    // pSameFolder was destroyed at the end of the block, so the first macro has no rival left.
    EXPECT_TRUE(cPathUtil::ReplaceWithMacros("/etc/test_system/x", strOut, {cPathUtil::DOMAIN_SYSTEM}));
    EXPECT_EQ(Str(strOut), "$(MODEL_TEST_SYSTEM_DIR)/x");
    // A new instance asks the process-wide one, with its own extras first.
    auto pResolver = cPathUtil::CreateMacroResolver();
    cDefinitions oOwn({tDefinition("MODEL_TEST_SYSTEM_DIR", "/own", {cPathUtil::DOMAIN_SYSTEM}, false)});
    // oOwn exists but is not registered yet, so the value still comes from the process-wide
    // resolver.
    EXPECT_EQ(Str(pResolver->GetValue("MODEL_TEST_SYSTEM_DIR")), "/etc/test_system");
    EXPECT_TRUE(pResolver->ReplaceWithMacros("/etc/test_system/y", strOut, {cPathUtil::DOMAIN_SYSTEM}));
    EXPECT_EQ(Str(strOut), "$(MODEL_TEST_SYSTEM_DIR)/y");
    pResolver->AddAdditionalMacroResolver(oOwn.Get());
    // After registration the instance's own definition hides the process-wide one of the same
    // name.
    EXPECT_EQ(Str(pResolver->GetValue("MODEL_TEST_SYSTEM_DIR")), "/own");
    // A gone owner's resolver is skipped without error.
    pDefinitions.reset();
    // The name is unknown now and resolves to an empty text, which leaves just "/a".
    EXPECT_EQ(Str(cPathUtil::ResolveMacros("$(MODEL_TEST_SYSTEM_DIR)/a")), "/a");
    EXPECT_FALSE(cPathUtil::ReplaceWithMacros("/etc/test_system/x", strOut, {cPathUtil::DOMAIN_SYSTEM}));
}

TEST(ModelPathUtil, ValuesComeFromDefinitionsTheTopLevelTheTableAndTheEnvironment)
{
    // The environment belongs to the whole process, so the variable is removed again at the end.
    // The last argument makes setenv overwrite an existing value.
    ASSERT_EQ(::setenv("MODEL_TEST_ONLY_ENV", "from env", 1), 0);
    auto pResolver = cPathUtil::CreateMacroResolver();
    EXPECT_EQ(Str(pResolver->GetValue("MODEL_TEST_ONLY_ENV")), "from env");
    // An undefined macro yields an empty text and no error; the text around it is kept, as the
    // brackets show.
    EXPECT_EQ(Str(pResolver->GetValue("MODEL_TEST_UNDEFINED_MACRO")), "");
    EXPECT_EQ(Str(pResolver->Resolve("[$(MODEL_TEST_UNDEFINED_MACRO)]")), "[]");
    // The form with a dollar sign on both ends is resolved as well, and the character behind it
    // stays.
    EXPECT_EQ(Str(pResolver->Resolve("$MODEL_TEST_ONLY_ENV$!")), "from env!");
    pResolver->SetValue("MODEL_TEST_OWN", "own");
    // A value set at the instance is used for a name that the process-wide resolver cannot answer.
    EXPECT_EQ(Str(pResolver->GetValue("MODEL_TEST_OWN")), "own");
    // The process-wide resolver answers first, also from the environment.
    pResolver->SetValue("MODEL_TEST_ONLY_ENV", "table");
    EXPECT_EQ(Str(pResolver->GetValue("MODEL_TEST_ONLY_ENV")), "from env");
    ::unsetenv("MODEL_TEST_ONLY_ENV");
}

TEST(ModelPathUtil, ResolveRepeatsUntilNothingChangesAndEndsOnSelfReference)
{
    auto pResolver = cPathUtil::CreateMacroResolver();
    // The definitions have no domains, which does not keep them from being resolved by name. SELF
    // contains itself, while P and Q point at each other.
    cDefinitions oDefinitions({tDefinition("A", "$(B)/y", {}, false), tDefinition("B", "/r", {}, false),
                               tDefinition("SELF", "$(SELF)x", {}, false), tDefinition("P", "$(Q)", {}, false),
                               tDefinition("Q", "$(P)", {}, false)});
    pResolver->AddAdditionalMacroResolver(oDefinitions.Get());
    // One pass turns $(A)/x into $(B)/y/x, the next into /r/y/x, and then nothing is left to
    // replace.
    EXPECT_EQ(Str(pResolver->Resolve("$(A)/x")), "/r/y/x");
    cLogCapture oLog;
    const std::string strSelf = Str(pResolver->Resolve("$(SELF)"));
    EXPECT_EQ(strSelf.rfind("$(SELF)", 0), 0u);
    // Each pass turns $(SELF) into $(SELF)x and so adds one character. "$(SELF)" has 7, so three
    // passes would give 10, and the limit ends the growth at 7 plus its own value.
    EXPECT_EQ(strSelf.size(), 7u + vexo::base::joker::g_nMacroPassLimit);
    const std::string strCycle = Str(pResolver->Resolve("$(P)"));
    // P and Q swap places with each pass, so the name left at the end depends on whether the limit
    // is odd or even. Both are accepted.
    EXPECT_TRUE(strCycle == "$(P)" || strCycle == "$(Q)") << strCycle;
    const std::vector<std::string> vecErrors = oLog.At(vexo_util::log::Error);
    // Each of the two endless cases logs one error, in the order of the calls. The assertion stops
    // the test before an entry that is not there is read.
    ASSERT_EQ(vecErrors.size(), 2u);
    EXPECT_NE(vecErrors[0].find("macro 'SELF' refers to itself"), std::string::npos) << vecErrors[0];
}

TEST(ModelPathUtil, OSDefinitionsPreferTheEnvironment)
{
    // The last argument lets an environment variable of the same name override the stored path. It
    // is read on each GetPath call, so this one constant object gives different answers below.
    const tDefinition oDefinition("MODEL_TEST_OS_DIR", "/stored", {}, true);
    ::unsetenv("MODEL_TEST_OS_DIR");
    EXPECT_EQ(Str(oDefinition.GetPath()), "/stored");
    ::setenv("MODEL_TEST_OS_DIR", "", 1);
    // A variable that is set but empty counts as not set.
    EXPECT_EQ(Str(oDefinition.GetPath()), "/stored");
    ::setenv("MODEL_TEST_OS_DIR", "  /from/env \t", 1);
    // Blanks and tabs around the value are cut off.
    EXPECT_EQ(Str(oDefinition.GetPath()), "/from/env");
    // Without the flag the variable is ignored, even though it is set at this point.
    EXPECT_EQ(Str(tDefinition("MODEL_TEST_OS_DIR", "/stored", {}, false).GetPath()), "/stored");
    ::unsetenv("MODEL_TEST_OS_DIR");
    EXPECT_TRUE(oDefinition.GetOS());
    EXPECT_EQ(Str(oDefinition.GetName()), "MODEL_TEST_OS_DIR");
    EXPECT_TRUE(oDefinition.GetDomains().empty());
}

TEST(ModelPathUtil, AbsoluteRelativeAndComparisons)
{
    // A relative path is joined to the base and its dots are folded: /r/b/../c becomes /r/c. An
    // absolute path ignores the base, and its backslashes become slashes.
    EXPECT_EQ(Str(cPathUtil::ConvertToAbsolutePath("b/../c", "/r")), "/r/c");
    EXPECT_EQ(Str(cPathUtil::ConvertToAbsolutePath("/abs\\x", "/r")), "/abs/x");
    EXPECT_EQ(Str(cPathUtil::ConvertToRelativePath("/r/a/b", "/r")), "./a/b");
    // The common folder is /r, two levels above the base /r/s/t, hence two steps up and then q/a.
    EXPECT_EQ(Str(cPathUtil::ConvertToRelativePath("/r/q/a", "/r/s/t")), "../../q/a");
    // Names under another first directory stay absolute.
    EXPECT_EQ(Str(cPathUtil::ConvertToRelativePath("/q/a", "/r/s")), "/q/a");
    // With three arguments the second completes the relative path and the third is the folder to
    // start from: /base/a/b seen from /base/a is ./b.
    EXPECT_EQ(Str(cPathUtil::ConvertToRelativePath("a/b", "/base", "/base/a")), "./b");
    // Each path is completed with its own base before comparing, so both become /r/b. Upper and
    // lower case count as different.
    EXPECT_TRUE(cPathUtil::ComparePaths("a/../b", "b", "/r", "/r"));
    EXPECT_FALSE(cPathUtil::ComparePaths("b", "B", "/r", "/r"));
    // Only the last part of each path is compared; the folders may differ.
    EXPECT_TRUE(cPathUtil::CompareFilenames("/x/name.txt", "y/name.txt"));
    EXPECT_FALSE(cPathUtil::CompareFilenames("/x/name.txt", "/x/Name.txt"));
    // The number says how many levels to go up, and 0 returns the path unchanged.
    EXPECT_EQ(Str(cPathUtil::GetParent("/a/b/c", 2)), "/a");
    EXPECT_EQ(Str(cPathUtil::GetParent("/a/b/c", 0)), "/a/b/c");
    // The path to examine comes first and the supposed parent second.
    EXPECT_TRUE(cPathUtil::IsParentPath("/a/b/c", "/a/b"));
    EXPECT_TRUE(cPathUtil::IsParentPath("/a/bc", "/a/b"));
    EXPECT_FALSE(cPathUtil::IsParentPath("/a", "/a/b"));
    EXPECT_FALSE(cPathUtil::IsParentPath("/a", ""));
    const std::string strCurrent = Str(vexo_util::cFileSystem::GetCurDirectory());
    // A relative path is completed with the current directory, which therefore is its parent.
    EXPECT_TRUE(cPathUtil::IsParentPath("sub/file", strCurrent.c_str()));
}
