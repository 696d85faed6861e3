// Platform dependencies of plug-in descriptions: which entries apply on the
// running platform, the libraries they load (fresh copies of a probe library
// per test, so loads of one test never show in another) and the entries the
// command line adds.
#include "description_builder.h"
#include "platform_dependencies.h"

#include <vexosystemsdk/platform_names.h>
#include <vexotoolsdk_testing/program_runner.h>

#include <vexo_util/std/log.h>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <cctype>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

using namespace vexo::model;
using namespace description_builder;
using namespace plugin_description_generator;
using vexo::tool::testing::cTemporaryFolder;

/// The running platform's two names (the second with the build type).
std::string base_name()
{
    return vexo::services::ant::running_platform_names()[0].GetPtr();
}
std::string debug_name()
{
    return vexo::services::ant::running_platform_names()[1].GetPtr();
}

bool is_loaded(const std::string& strPath)
{
    void* pHandle = ::dlopen(strPath.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (pHandle == nullptr)
    {
        return false;
    }
    ::dlclose(pHandle);
    return true;
}

class PlatformDependenciesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_oFormer = vexo_util::log::get_logger();
        vexo_util::log::set_logger(
            [this](const vexo_util::log::tLogEntry& sEntry)
            {
                if (sEntry.nLogLevel == vexo_util::log::Dump && sEntry.strMessage != nullptr)
                {
                    m_vecLoads.emplace_back(sEntry.strMessage);
                }
            });
    }
    void TearDown() override { vexo_util::log::set_logger(m_oFormer); }

    /// A fresh copy of the probe library at @p strRelative below the folder.
    std::string library(const std::string& strRelative)
    {
        const std::filesystem::path oPath =
            std::filesystem::path(m_oFolder.GetPath()) / strRelative;
        std::filesystem::create_directories(oPath.parent_path());
        std::filesystem::copy_file(PROBE_LIBRARY, oPath);
        return oPath.string();
    }

    cTemporaryFolder m_oFolder;
    std::vector<std::string> m_vecLoads;
    vexo_util::log::logger m_oFormer;
};

TEST_F(PlatformDependenciesTest, OnlyTheBaseNameAndTheDebugNameApplyExactly)
{
    EXPECT_TRUE(platform_applies(base_name()));
    EXPECT_TRUE(platform_applies(debug_name()));
    EXPECT_FALSE(platform_applies(base_name() + "_release"));
    EXPECT_FALSE(platform_applies(""));
    std::string strUpper = base_name();
    for (char& cCharacter : strUpper)
    {
        cCharacter = static_cast<char>(::toupper(cCharacter));
    }
    EXPECT_FALSE(platform_applies(strUpper));
    EXPECT_FALSE(platform_applies(base_name() + " "));
    EXPECT_EQ(base_name(), platform_base_name().GetPtr());
#if defined(__x86_64__)
    EXPECT_EQ("linux64", base_name());
    EXPECT_EQ("linux64_debug", debug_name());
#else
    EXPECT_EQ("linux_aarch64", base_name());
    EXPECT_EQ("linux_aarch64_debug", debug_name());
#endif
}

TEST_F(PlatformDependenciesTest, EntriesOfOtherPlatformsOrBuildTypesLoadNothing)
{
    std::string strUpper = base_name();
    strUpper[0] = static_cast<char>(::toupper(strUpper[0]));
    for (const std::string& strName :
         {base_name() + "_release", strUpper, std::string("windows_x64")})
    {
        SCOPED_TRACE(strName);
        tDescription oDescription = make_description("demo");
        const std::string strLibrary = library(strName + "/probe.so");
        add_dependency(*oDescription.pRoot, strName, {strLibrary, "missing.so"});
        EXPECT_TRUE(load_dependencies(oDescription.pRoot).IsOk());
        EXPECT_FALSE(is_loaded(strLibrary));
    }
    EXPECT_TRUE(m_vecLoads.empty());
}

TEST_F(PlatformDependenciesTest, ApplyingEntriesLoadInDocumentOrderUpToTheFirstFailure)
{
    tDescription oDescription = make_description("demo");
    const std::string strFirst = library("first.so");
    const std::string strMissing = m_oFolder / "missing.so";
    const std::string strLater = library("later.so");
    const std::string strLast = library("last.so");
    add_dependency(*oDescription.pRoot, base_name(), {strFirst, strMissing, strLater});
    add_dependency(*oDescription.pRoot, debug_name(), {strLast});

    const tResult oResult = load_dependencies(oDescription.pRoot);
    EXPECT_EQ(oResult, ERR_INVALID_FILE);
    EXPECT_EQ("Unable to load library " + strMissing, std::string(oResult.GetDescription()));
    EXPECT_TRUE(is_loaded(strFirst));
    EXPECT_FALSE(is_loaded(strLater));
    EXPECT_FALSE(is_loaded(strLast));
    EXPECT_EQ((std::vector<std::string>{"Load library url " + strFirst,
                                        "Load library url " + strMissing}),
              m_vecLoads);
}

TEST_F(PlatformDependenciesTest, EveryApplyingLibraryLoads)
{
    tDescription oDescription = make_description("demo");
    const std::string strFirst = library("a/first.so");
    const std::string strSecond = library("b/second.so");
    add_dependency(*oDescription.pRoot, debug_name(), {strFirst});
    add_dependency(*oDescription.pRoot, base_name(), {strSecond});
    ASSERT_TRUE(load_dependencies(oDescription.pRoot).IsOk());
    EXPECT_TRUE(is_loaded(strFirst));
    EXPECT_TRUE(is_loaded(strSecond));
    EXPECT_EQ(
        (std::vector<std::string>{"Load library url " + strFirst, "Load library url " + strSecond}),
        m_vecLoads);
}

TEST_F(PlatformDependenciesTest, RelativeUrlsStartFromTheFolderOfTheDescription)
{
    // The root names the description file or the plug-in file beside it;
    // without a URL of its own the repository's file counts.
    for (const std::string& strRootUrl :
         {std::string("demo.plugindescription"), std::string("demo.vexoplugin"), std::string()})
    {
        SCOPED_TRACE(strRootUrl.empty() ? "repository" : strRootUrl);
        const std::string strSub = strRootUrl.empty() ? "repository" : strRootUrl.substr(5);
        const std::string strLibrary = library("plugins/" + strSub + "/libs/probe.so");
        tDescription oDescription = make_description("demo");
        add_dependency(*oDescription.pRoot, base_name(), {strSub + "/libs/probe.so"});
        const std::string strFolder = m_oFolder / "plugins";
        if (strRootUrl.empty())
        {
            ASSERT_TRUE(
                oDescription.pRepository->Save(strFolder + "/demo.plugindescription").IsOk());
            ASSERT_TRUE(
                load_description(strFolder + "/demo.plugindescription", oDescription).IsOk());
        }
        else
        {
            oDescription.pRoot->SetUrl(strFolder + "/" + strRootUrl);
        }
        ASSERT_TRUE(load_dependencies(oDescription.pRoot).IsOk());
        EXPECT_TRUE(is_loaded(strLibrary));
        EXPECT_EQ(std::vector<std::string>{"Load library url " + strLibrary}, m_vecLoads);
        m_vecLoads.clear();
    }
}

TEST_F(PlatformDependenciesTest, MacrosInUrlsAreResolvedBeforeLoading)
{
    const std::string strLibrary = library("macro/probe.so");
    ::setenv("VEXO_GENERATOR_TEST_FOLDER", m_oFolder.GetPath().c_str(), 1);
    tDescription oDescription = make_description("demo");
    add_dependency(*oDescription.pRoot, base_name(),
                   {"$(VEXO_GENERATOR_TEST_FOLDER)/macro/probe.so"});
    EXPECT_TRUE(load_dependencies(oDescription.pRoot).IsOk());
    ::unsetenv("VEXO_GENERATOR_TEST_FOLDER");
    EXPECT_TRUE(is_loaded(strLibrary));
}

TEST_F(PlatformDependenciesTest, NoDescriptionIsRefused)
{
    EXPECT_EQ(load_dependencies(nullptr), ERR_POINTER);
    tDescription oDescription = make_description("demo");
    EXPECT_TRUE(load_dependencies(oDescription.pRoot).IsOk());
}

TEST(AddPlatformDependenciesTest, OneNewEntryPerNonEmptyListWithItsLibrariesAsGiven)
{
    tDescription oDescription = make_description("demo");
    add_dependency(*oDescription.pRoot, base_name(), {"merged.so"});

    add_platform_dependencies(*oDescription.pRoot, "", {});
    EXPECT_EQ(1u, dependencies_of(*oDescription.pRoot).size());

    add_platform_dependencies(*oDescription.pRoot, "", {"$(VEXO_DIR)/lib/a.so", "relative/b.so"});
    add_platform_dependencies(*oDescription.pRoot, "_release", {"r.so"});
    add_platform_dependencies(*oDescription.pRoot, "_debug", {"d.so"});
    const std::vector<std::pair<std::string, std::vector<std::string>>> vecExpected = {
        {base_name(), {"merged.so"}},
        {base_name(), {"$(VEXO_DIR)/lib/a.so", "relative/b.so"}},
        {base_name() + "_release", {"r.so"}},
        {base_name() + "_debug", {"d.so"}}};
    EXPECT_EQ(vecExpected, dependencies_of(*oDescription.pRoot));
}

} // namespace
