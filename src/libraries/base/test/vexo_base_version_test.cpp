// Version information of the base library.
#include <vexobase/vexo_base_version.h>

#include <vexo_util/std/macro_resolver.h>

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using vexo::base::get_vexo_version_information;
using vexo::base::get_vexo_version_string;
using vexo::base::ant::vexo_version_default;
using vexo::dava::ant::tNamedVersion;

namespace
{

// Compares the version of the base library in its three forms: a list of named entries, a plain
// number set and a text, which must all say 3.13.2. The helper checks one version part by part, so
// a failure names the part that differs. The list is a single array shared by all callers, and the
// concurrent test has to run before any other use of it, because only then do its threads compete
// for the first call.
void expect_version(const vexo_util::tVersion& i_sVersion, tUInt32 i_ui32Major, tUInt32 i_ui32Minor,
                    tUInt32 i_ui32Patch, tUInt32 i_ui32Tweak)
{
    EXPECT_EQ(i_sVersion.m_ui32MajorVersion, i_ui32Major);
    EXPECT_EQ(i_sVersion.m_ui32MinorVersion, i_ui32Minor);
    EXPECT_EQ(i_sVersion.m_ui32PatchVersion, i_ui32Patch);
    EXPECT_EQ(i_sVersion.m_ui32TweakVersion, i_ui32Tweak);
}

} // namespace

// First in this program: the threads make the first calls of GetVersions.
TEST(BaseVersion, ConcurrentFirstCallsSeeTheListFilled)
{
    constexpr int nThreads = 8;
    // Holds the threads back until all are created; otherwise the early ones could finish before
    // the last one starts and the first calls would not overlap.
    std::atomic<bool> bGo{false};
    std::vector<std::thread> aThreads;
    // Each thread writes only the slot of its own index, so the vectors need no lock; they are
    // sized up front and never grow.
    std::vector<const tNamedVersion*> aFirst(nThreads, nullptr);
    std::vector<tUInt32> aMinor(nThreads, 0);
    for (int nThread = 0; nThread < nThreads; ++nThread)
    {
        aThreads.emplace_back(
            [&, nThread]
            {
                while (!bGo.load())
                {
                    std::this_thread::yield();
                }
                const auto oVersions = vexo_version_default::GetVersions();
                aFirst[nThread] = oVersions.begin();
                aMinor[nThread] = oVersions.begin()[0].m_sVersion.m_ui32MinorVersion;
            });
    }
    bGo = true;
    for (std::thread& oThread : aThreads)
    {
        // Joining makes the slots written by the threads visible here, so they are read only
        // afterwards.
        oThread.join();
    }
    for (int nThread = 0; nThread < nThreads; ++nThread)
    {
        // Equal addresses mean one shared array; the 13 below shows that no thread got it before
        // it was filled.
        EXPECT_EQ(aFirst[nThread], aFirst.front());
        EXPECT_EQ(aMinor[nThread], 13u);
    }
}

TEST(BaseVersion, VersionListHoldsFrameworkThenComponentModel)
{
    const auto oVersions = vexo_version_default::GetVersions();
    // Stops the test on a wrong length, since the lines below index entries 0 and 1 directly.
    ASSERT_EQ(oVersions.end() - oVersions.begin(), 2);
    EXPECT_STREQ(oVersions.begin()[0].m_strName, "vexo");
    expect_version(oVersions.begin()[0].m_sVersion, 3, 13, 2, 0);
    EXPECT_STREQ(oVersions.begin()[1].m_strName, "vexo::dava");
    expect_version(oVersions.begin()[1].m_sVersion, 3, 1, 0, 0);

    // The same array on every call.
    const auto oAgain = vexo_version_default::GetVersions();
    EXPECT_EQ(oAgain.begin(), oVersions.begin());
    EXPECT_EQ(oAgain.end(), oVersions.end());
}

TEST(BaseVersion, VersionNumbers)
{
    expect_version(get_vexo_version_information(), 3, 13, 2, 0);
}

TEST(BaseVersion, VersionTextHasFourBlankSeparatedParts)
{
    // The text is copied into a std::string at once, because the returned temporary is gone after
    // this statement.
    const std::string strText = get_vexo_version_string().GetPtr();
    // The build type is resolved at run time, so the expected text fits whichever configuration
    // was built.
    const std::string strBuildType = vexo_util::cMacroResolver().Resolve("$(BUILD_TYPE)").GetPtr();
    ASSERT_FALSE(strBuildType.empty());
    EXPECT_EQ(strText, "vexo 3.13.2 linux_aarch64 " + strBuildType);

    // Single blanks only, none at either end.
    EXPECT_NE(strText.front(), ' ');
    EXPECT_NE(strText.back(), ' ');
    EXPECT_EQ(strText.find("  "), std::string::npos);
    // Splitting at blanks gives name, number, platform and build type; a build type containing a
    // blank would make five parts.
    std::istringstream oStream(strText);
    std::vector<std::string> aParts;
    for (std::string strPart; oStream >> strPart;)
    {
        aParts.push_back(strPart);
    }
    EXPECT_EQ(aParts.size(), 4u);
}
