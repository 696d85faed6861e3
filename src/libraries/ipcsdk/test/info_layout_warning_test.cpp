// The warning about sample information of a newer layout: once per process,
// whatever the number of such blocks. In a process of its own.
#include <vexoipcsdk/vexo_file_compatibility/sample_wrappers.h>

#include <vexostreaming3/sampleinfo_intf.h>

#include <vexo_util/std/log.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

// Holds copies of the texts, so that the entries can still be compared after the logger has been
// put back.
struct tEntry
{
    tUInt8 nLevel;
    std::string strMessage;
    std::string strSource;
};

TEST(InfoLayoutWarningTest, ANewerLayoutIsDroppedWithOneWarning)
{
    std::vector<tEntry> vecEntries;
    const vexo_util::log::logger oPrevious = vexo_util::log::get_logger();
    vexo_util::log::set_logger(
        [&](const vexo_util::log::tLogEntry& sEntry)
        {
            // A null text becomes an empty one, because building a std::string from a null pointer
            // is undefined.
            vecEntries.push_back({sEntry.nLogLevel, sEntry.strMessage ? sEntry.strMessage : "",
                                  sEntry.strSource ? sEntry.strSource : ""});
        });
    const std::vector<uint8_t> vecBlock(16, 1);
    // Three blocks, with one version repeated and one different: a warning per block would give 3
    // entries and one per distinct version 2, but exactly 1 is expected.
    for (uint8_t nVersion : {2, 7, 2})
    {
        vexo::vexo_file_compatibility::cReadSampleWrapper oWrapper;
        oWrapper.setRawSampleInfo(vecBlock.data(), vecBlock.size(), nVersion);
        vexo::dava::ant::object_ptr<const vexo::streaming::ant::ISampleInfo> pInfo;
        const auto pSample = oWrapper.GetVEXOSample();
        // A failing call or a null pointer also counts as dropped; only information that is handed
        // out has to be empty.
        if (pSample->GetSampleInfo(pInfo).IsOk() && pInfo)
        {
            EXPECT_TRUE(pInfo->IsEmpty());
        }
    }
    // This has to come before the ASSERT below, which leaves the test on failure: the lambda
    // refers to the local vecEntries and must not stay installed beyond it.
    vexo_util::log::set_logger(oPrevious);
    ASSERT_EQ(vecEntries.size(), 1u);
    EXPECT_EQ(vecEntries[0].nLevel, 20);
    EXPECT_EQ(vecEntries[0].strMessage,
              "Version of SampleInfo has been changed. can not read sampleinfo to set on sample. "
              "use higher version of serialisation.");
    EXPECT_EQ(vecEntries[0].strSource, "src/libraries/ipcsdk/src/vexo_file_compatibility(173)");
}

} // namespace
