// The example session "recording" run by the example host on a fresh copy
// of the example files: the counter's samples go through the streaming
// graph into the recorder, which records from the start and splits every
// second. The files it leaves in the session's data directory are read back
// with the file layer's reader: names, the stream, every count once and in
// order across the splits, a trigger after each sample, the references
// between the parts, the version and the clock extensions. A second run
// adds a marker through the host's remote control.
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
#include <chrono>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using namespace std::chrono_literals;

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
        // Every sample with its trigger, in the same part.
        std::string strPairs;
        for (size_t n = 0; n < sRead.vecCounts.size(); ++n)
        {
            strPairs += "st";
        }
        EXPECT_EQ(sRead.strKinds, strPairs);
        strAllKinds += sRead.strKinds;
        vecAll.insert(vecAll.end(), sRead.vecCounts.begin(), sRead.vecCounts.end());
        for (const char* strExtension : {"referencedfiles", "vexo_version", "vexo_clock_ext"})
        {
            EXPECT_TRUE(Has(sRead.vecExtensions, strExtension)) << strExtension;
        }
    }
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

/// The exit code (-1 after a signal) and both outputs of the host run in
/// @p strFolder with the file size limit @p nLimit bytes, its outputs in a
/// pipe, which the limit does not cover.
host_test::tRun RunWithFileSizeLimit(const std::string& strFolder, uint64_t nLimit,
                                     const std::string& strArguments)
{
    host_test::tRun sRun;
    int aPipe[2];
    if (::pipe(aPipe) != 0)
    {
        return sRun;
    }
    const std::string strCommand =
        "cd '" + strFolder + "' && exec timeout 120 '" VEXO_HOST_PROGRAM "' " + strArguments;
    const pid_t nChild = ::fork();
    if (nChild == 0)
    {
        ::dup2(aPipe[1], 1);
        ::dup2(aPipe[1], 2);
        ::close(aPipe[0]);
        ::close(aPipe[1]);
        struct rlimit sLimit;
        ::getrlimit(RLIMIT_FSIZE, &sLimit);
        sLimit.rlim_cur = static_cast<rlim_t>(nLimit);
        if (::setrlimit(RLIMIT_FSIZE, &sLimit) != 0)
        {
            ::_exit(126);
        }
        ::execl("/bin/sh", "sh", "-c", strCommand.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(aPipe[1]);
    if (nChild < 0)
    {
        ::close(aPipe[0]);
        return sRun;
    }
    char aBuffer[4096];
    for (;;)
    {
        const ssize_t nGot = ::read(aPipe[0], aBuffer, sizeof(aBuffer));
        if (nGot < 0 && errno == EINTR)
        {
            continue;
        }
        if (nGot <= 0)
        {
            break;
        }
        sRun.strOut.append(aBuffer, static_cast<size_t>(nGot));
    }
    ::close(aPipe[0]);
    int nStatus = 0;
    while (::waitpid(nChild, &nStatus, 0) < 0 && errno == EINTR)
    {
    }
    sRun.nExit = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    return sRun;
}

// Writes past a file size limit fail with EFBIG (the host ignores SIGXFSZ),
// as they would on a full disk with ENOSPC: the host names the file and the
// reason, exits 1, and leaves no temporary or empty part.
TEST(RecorderSession, AFailedWriteEndsTheHostWithTheFileAndTheReason)
{
    struct tCase
    {
        const char* strTitle;
        uint64_t nLimit;
        const char* strSaid;
    };
    const tCase aCases[] = {
        {"the first part cannot be created", 1024, "system ended with error -38"},
        {"the recording's writes fail", 3072, "a recording failed, error -38"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strTitle);
        const example_test::cExampleCopy oCopy("recording_limit");
        const std::filesystem::path oData(oCopy.Path("sessions/recording/recording"));
        const host_test::tRun sRun = RunWithFileSizeLimit(
            oCopy.Folder().Path(), sCase.nLimit,
            "--environment=sessions/example.vexoenvironment"
            " --session=sessions/recording/recording.vexosession --quit-after=3");
        EXPECT_EQ(sRun.nExit, 1) << sRun.strOut;
        const std::string strWrite =
            "write failed on '" + (oData / "counts.vexodat.tmp0").string() + "': File too large";
        EXPECT_NE(sRun.strOut.find(strWrite), std::string::npos) << sRun.strOut;
        // The host's last word names both too.
        const size_t nSaid = sRun.strOut.find(sCase.strSaid);
        ASSERT_NE(nSaid, std::string::npos) << sRun.strOut;
        const std::string strLast = sRun.strOut.substr(nSaid, sRun.strOut.find('\n', nSaid) - nSaid);
        EXPECT_NE(strLast.find(strWrite), std::string::npos) << strLast;
        if (std::filesystem::exists(oData))
        {
            for (const auto& oEntry : std::filesystem::directory_iterator(oData))
            {
                const std::string strName = oEntry.path().filename().string();
                EXPECT_EQ(strName.find(".tmp"), std::string::npos) << strName;
                EXPECT_GT(oEntry.file_size(), 0u) << strName;
            }
        }
    }
}

std::string ReadText(const std::string& strPath)
{
    std::ifstream oFile(strPath);
    std::stringstream oText;
    oText << oFile.rdbuf();
    return oText.str();
}

/// What curl prints for the JSON-RPC call of @p strMethod with @p strParams.
std::string CurlCall(const std::string& strURL, const std::string& strMethod,
                     const std::string& strParams = "")
{
    const std::string strRequest = R"({"jsonrpc": "2.0", "id": 1, "method": ")" + strMethod + "\"" +
                                   (strParams.empty() ? "" : ", \"params\": " + strParams) + "}";
    const std::string strCommand =
        "curl -s --max-time 10 -H 'Content-Type: application/json' -d '" + strRequest + "' '" +
        strURL + "'";
    std::string strOut;
    if (FILE* pPipe = ::popen(strCommand.c_str(), "r"))
    {
        char aBuffer[4096];
        size_t nRead = 0;
        while ((nRead = std::fread(aBuffer, 1, sizeof(aBuffer), pPipe)) > 0)
        {
            strOut.append(aBuffer, nRead);
        }
        ::pclose(pPipe);
    }
    return strOut;
}

// The marker comes through the recorder's remote object "main_sg_recorder"
// of the host's remote control; the session is ended through "system".
TEST(RecorderSession, AMarkerAddedThroughTheRemoteRecorderIsInTheRecording)
{
    if (::system("curl --version >/dev/null 2>&1") != 0)
    {
        GTEST_SKIP() << "no curl";
    }
    const example_test::cExampleCopy oCopy("recording_remote");
    const std::string strCommand = "cd '" + oCopy.Folder().Path() +
                                   "' && exec timeout 120 '" VEXO_HOST_PROGRAM
                                   "' --environment=sessions/example.vexoenvironment"
                                   " --session=sessions/recording/recording.vexosession"
                                   " --rpc-url=http://127.0.0.1:0 --keep-running >out.txt 2>&1";
    const pid_t nChild = ::fork();
    ASSERT_GE(nChild, 0);
    if (nChild == 0)
    {
        ::execl("/bin/sh", "sh", "-c", strCommand.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const std::string strOut = oCopy.Path("out.txt");
    std::string strURL;
    bool bRecording = false;
    const std::regex oLine("listening on (http://127\\.0\\.0\\.1:[0-9]+)");
    for (auto oEnd = std::chrono::steady_clock::now() + 120s;
         !bRecording && std::chrono::steady_clock::now() < oEnd;)
    {
        std::smatch oMatch;
        const std::string strLog = ReadText(strOut);
        if (strURL.empty() && std::regex_search(strLog, oMatch, oLine))
        {
            strURL = oMatch[1];
        }
        if (!strURL.empty())
        {
            bRecording =
                CurlCall(strURL + "/main_sg_recorder", "GetCurrentState").find("\"result\":3") !=
                std::string::npos;
        }
        int nStatus = 0;
        if (::waitpid(nChild, &nStatus, WNOHANG) == nChild)
        {
            FAIL() << "the host ended first:\n" << ReadText(strOut);
        }
        std::this_thread::sleep_for(20ms);
    }
    bool bMarked = false;
    if (bRecording)
    {
        const std::string strAnswer = CurlCall(strURL + "/main_sg_recorder", "AddMarker",
                                               R"({"strName": "lap", "tmTimeStamp": "-1"})");
        bMarked = strAnswer.find("\"result\"") != std::string::npos;
        EXPECT_TRUE(bMarked) << strAnswer;
        (void)CurlCall(strURL + "/system", "Shutdown");
    }
    int nStatus = 0;
    for (auto oEnd = std::chrono::steady_clock::now() + 120s;
         std::chrono::steady_clock::now() < oEnd;)
    {
        if (::waitpid(nChild, &nStatus, WNOHANG) == nChild)
        {
            break;
        }
        std::this_thread::sleep_for(20ms);
    }
    if (::waitpid(nChild, &nStatus, WNOHANG) == 0)
    {
        ::kill(nChild, SIGKILL);
        ::waitpid(nChild, &nStatus, 0);
        FAIL() << "the host did not end:\n" << ReadText(strOut);
    }
    ASSERT_TRUE(bRecording) << ReadText(strOut);
    ASSERT_TRUE(bMarked);
    EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) << ReadText(strOut);

    // The marker lies in one of the parts.
    const std::filesystem::path oData(oCopy.Path("sessions/recording/recording"));
    size_t nMarked = 0;
    for (const auto& oEntry : std::filesystem::directory_iterator(oData))
    {
        if (oEntry.path().extension() != ".vexodat")
        {
            continue;
        }
        for (const auto& oExtension : vexo_recorder_test::ReadExtensions(oEntry.path().string()))
        {
            if (oExtension.strName == "marker_info" &&
                oExtension.strData.find("name=\"lap\"") != std::string::npos)
            {
                ++nMarked;
            }
        }
    }
    EXPECT_EQ(nMarked, 1u);
}

} // namespace
