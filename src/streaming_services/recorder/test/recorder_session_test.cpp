// The example session "recording" run by the example host on a fresh copy
// of the example files: the counter's samples go through the streaming
// graph into the recorder, which records from the start and splits every
// second. The files it leaves in the session's data directory are read back
// with the file layer's reader: names, the stream, every count once and in
// order across the splits, a trigger after each sample, the references
// between the parts, the version and the clock extensions.
#include "example_copy.h"
#include "host_run.h"

#include "support/dat_extensions.h"

#include "adapter_test_support.h"

#include <vexoipcsdk/vexo_file_compatibility/factories.h>
#include <vexoipcsdk/vexo_file_compatibility/sample_wrappers.h>

#include <vexo_file/reader.h>

#include <ifhd/end_of_file.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

struct tReadFile
{
    std::vector<std::string> vecStreams;
    std::vector<uint32_t> vecCounts;
    /// "s" per sample, "t" per trigger, in file order.
    std::string strKinds;
    std::vector<std::string> vecExtensions;
    bool bWholeSamples = true;
};

tReadFile ReadCounts(const std::string& strPath)
{
    using namespace vexo::vexo_file_compatibility;
    vexo_file::Reader oReader(
        strPath,
        get_factories<vexo_file::StreamTypeDeserializers, vexo_file::StreamTypeDeserializer>(),
        get_factories<vexo_file::SampleDeserializerFactories,
                      vexo_file::SampleDeserializerFactory>(),
        std::make_shared<vexoipcsdk_test::cReadSampleFactory>(),
        std::make_shared<vexoipcsdk_test::cReadStreamTypeFactory>(), false);
    tReadFile sRead;
    for (const auto& oStream : oReader.getStreams())
    {
        sRead.vecStreams.push_back(oStream.name);
    }
    try
    {
        for (;;)
        {
            const vexo_file::FileItem oItem = oReader.getNextItem();
            if (const auto* pSample = dynamic_cast<const cReadSampleWrapper*>(oItem.item.get()))
            {
                const auto vecBytes = vexoipcsdk_test::sample_bytes(*pSample->GetVEXOSample());
                uint32_t nCount = 0;
                if (vecBytes.size() == sizeof(nCount))
                {
                    std::memcpy(&nCount, vecBytes.data(), sizeof(nCount));
                    sRead.vecCounts.push_back(nCount);
                }
                else
                {
                    sRead.bWholeSamples = false;
                }
                sRead.strKinds += "s";
            }
            else if (dynamic_cast<const vexo_file::Trigger*>(oItem.item.get()) != nullptr)
            {
                sRead.strKinds += "t";
            }
        }
    }
    catch (const ifhd::exceptions::EndOfFile&)
    {
    }
    for (const auto& oExtension : vexo_recorder_test::ReadExtensions(strPath))
    {
        sRead.vecExtensions.push_back(oExtension.strName);
    }
    return sRead;
}

bool Has(const std::vector<std::string>& vecNames, const std::string& strName)
{
    return std::find(vecNames.begin(), vecNames.end(), strName) != vecNames.end();
}

TEST(RecorderSession, TheCountersSamplesAreRecordedFromTheStartAndSplitEverySecond)
{
    const example_test::cExampleCopy oCopy("recording_session");
    const host_test::tRun sRun = host_test::run_in(
        oCopy.Folder(), "timeout 120 '" VEXO_HOST_PROGRAM "'"
                        " --environment=sessions/example.vexoenvironment"
                        " --session=sessions/recording/recording.vexosession --quit-after=3");
    ASSERT_EQ(0, sRun.nExit) << sRun.strOut << sRun.strErr;

    const std::filesystem::path oData(oCopy.Path("sessions/recording/recording"));
    std::vector<std::string> vecNames;
    for (const auto& oEntry : std::filesystem::directory_iterator(oData))
    {
        vecNames.push_back(oEntry.path().filename().string());
    }
    std::sort(vecNames.begin(), vecNames.end());
    // No temporary file is left; the first part keeps the configured name.
    ASSERT_GE(vecNames.size(), 2u) << sRun.strOut << sRun.strErr;
    EXPECT_EQ(vecNames[0], "counts.vexodat");
    for (size_t n = 1; n < vecNames.size(); ++n)
    {
        char aName[64];
        std::snprintf(aName, sizeof(aName), "counts_split_%03u.vexodat", static_cast<unsigned>(n));
        EXPECT_EQ(vecNames[n], aName);
    }

    std::vector<uint32_t> vecAll;
    std::string strAllKinds;
    for (const std::string& strName : vecNames)
    {
        SCOPED_TRACE(strName);
        const tReadFile sRead = ReadCounts((oData / strName).string());
        EXPECT_EQ(sRead.vecStreams, (std::vector<std::string>{"counts"}));
        EXPECT_TRUE(sRead.bWholeSamples);
        strAllKinds += sRead.strKinds;
        vecAll.insert(vecAll.end(), sRead.vecCounts.begin(), sRead.vecCounts.end());
        for (const char* strExtension : {"referencedfiles", "vexo_version", "vexo_clock_ext"})
        {
            EXPECT_TRUE(Has(sRead.vecExtensions, strExtension)) << strExtension;
        }
    }
    // Every sample comes with its trigger, which a split may put into the
    // next part.
    std::string strPairs;
    for (size_t n = 0; n < vecAll.size(); ++n)
    {
        strPairs += "st";
    }
    EXPECT_EQ(strAllKinds, strPairs);
    // Recorded from the first count on, none lost or doubled at a split.
    ASSERT_FALSE(vecAll.empty());
    EXPECT_EQ(vecAll.front(), 1u);
    for (size_t n = 1; n < vecAll.size(); ++n)
    {
        ASSERT_EQ(vecAll[n], vecAll[n - 1] + 1) << n;
    }
}

} // namespace
