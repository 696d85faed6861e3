// The example session "recording", changed to the continuous mode with a
// 5 s history and no split, launched by the example host in a child
// process and killed with SIGKILL while it records. dat_recover then gives
// the recording under its target name with the counts of every drain before
// the kill, consecutive from the first; the plain reader refuses or opens
// the temporary file, never crashes.
#include "example_copy.h"

#include "support/dat_extensions.h"

#include "adapter_test_support.h"

#include <vexoipcsdk/vexo_file_compatibility/factories.h>
#include <vexoipcsdk/vexo_file_compatibility/sample_wrappers.h>

#include <vexo_file/reader.h>

#include <ifhd/end_of_file.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using namespace std::chrono_literals;

std::string ReadText(const std::string& strPath)
{
    std::ifstream oFile(strPath);
    std::stringstream oText;
    oText << oFile.rdbuf();
    return oText.str();
}

std::string RunRecover(const std::string& strSource)
{
    const std::string strCommand = std::string(DAT_RECOVER_PROGRAM) + " '" + strSource + "' 2>&1";
    std::string strOutput;
    if (FILE* pPipe = ::popen(strCommand.c_str(), "r"))
    {
        char aBuffer[4096];
        size_t nGot = 0;
        while ((nGot = std::fread(aBuffer, 1, sizeof(aBuffer), pPipe)) > 0)
        {
            strOutput.append(aBuffer, nGot);
        }
        ::pclose(pPipe);
    }
    return strOutput;
}

/// The counts of the file's samples in file order; empty when the reader
/// refuses the file (with the refusal in @p strError).
std::vector<uint32_t> ReadCounts(const std::string& strPath, std::string& strError)
{
    using namespace vexo::vexo_file_compatibility;
    std::vector<uint32_t> vecCounts;
    try
    {
        vexo_file::Reader oReader(
            strPath,
            get_factories<vexo_file::StreamTypeDeserializers, vexo_file::StreamTypeDeserializer>(),
            get_factories<vexo_file::SampleDeserializerFactories,
                          vexo_file::SampleDeserializerFactory>(),
            std::make_shared<vexoipcsdk_test::cReadSampleFactory>(),
            std::make_shared<vexoipcsdk_test::cReadStreamTypeFactory>(), false);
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
                    vecCounts.push_back(nCount);
                }
            }
        }
    }
    catch (const ifhd::exceptions::EndOfFile&)
    {
    }
    catch (const std::exception& oError)
    {
        strError = oError.what();
    }
    return vecCounts;
}

TEST(RecorderSessionKill, TheRecordingOfAKilledSessionIsRecoveredUnderItsTargetName)
{
    const example_test::cExampleCopy oCopy("recording_kill");
    // The continuous mode with a 5 s history, recording from start-up.
    const std::string strProperties = oCopy.Path("sessions/recording/recording.vexoproperties");
    std::string strText = ReadText(strProperties);
    const std::string strSplit = "<name>automatic_split_interval_seconds</name>\n"
                                 "              <value>1</value>";
    const size_t nAt = strText.find(strSplit);
    ASSERT_NE(nAt, std::string::npos);
    strText.replace(nAt, strSplit.size(),
                    "<name>history_seconds</name>\n              <value>5</value>");
    std::ofstream(strProperties) << strText;

    const std::string strCommand = "cd '" + oCopy.Folder().Path() +
                                   "' && exec '" VEXO_HOST_PROGRAM
                                   "' --environment=sessions/example.vexoenvironment"
                                   " --session=sessions/recording/recording.vexosession"
                                   " --keep-running >out.txt 2>&1";
    const pid_t nChild = ::fork();
    ASSERT_GE(nChild, 0);
    if (nChild == 0)
    {
        ::execl("/bin/sh", "sh", "-c", strCommand.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Recording: the printer has logged a few counts, which the recorder's
    // drains (at most 50 ms apart) have handed to the kernel.
    const std::filesystem::path oData(oCopy.Path("sessions/recording/recording"));
    const std::string strOut = oCopy.Path("out.txt");
    bool bRecording = false;
    for (auto oEnd = std::chrono::steady_clock::now() + 120s;
         !bRecording && std::chrono::steady_clock::now() < oEnd;)
    {
        const std::string strLog = ReadText(strOut);
        bRecording = strLog.find("recording started") != std::string::npos &&
                     strLog.find("main_sg.main.printer: sample 20 ") != std::string::npos;
        int nStatus = 0;
        if (::waitpid(nChild, &nStatus, WNOHANG) == nChild)
        {
            FAIL() << "the host ended first:\n" << ReadText(strOut);
        }
        std::this_thread::sleep_for(20ms);
    }
    ::kill(nChild, SIGKILL);
    int nStatus = 0;
    ASSERT_EQ(::waitpid(nChild, &nStatus, 0), nChild);
    ASSERT_TRUE(bRecording) << ReadText(strOut);
    ASSERT_TRUE(WIFSIGNALED(nStatus));
    EXPECT_EQ(WTERMSIG(nStatus), SIGKILL);

    std::vector<std::string> vecTemporary;
    for (const auto& oEntry : std::filesystem::directory_iterator(oData))
    {
        const std::string strName = oEntry.path().filename().string();
        if (strName.find(".tmp") != std::string::npos &&
            strName.find(".journal") == std::string::npos)
        {
            vecTemporary.push_back(oEntry.path().string());
        }
    }
    ASSERT_EQ(vecTemporary.size(), 1u);
    // The plain reader refuses the unfinished file or reads it: no crash.
    std::string strPlainError;
    (void)ReadCounts(vecTemporary.front(), strPlainError);

    const std::string strOutput = RunRecover(vecTemporary.front());
    const std::string strTarget = (oData / "counts.vexodat").string();
    EXPECT_NE(strOutput.find("into " + strTarget), std::string::npos) << strOutput;
    std::string strError;
    const std::vector<uint32_t> vecCounts = ReadCounts(strTarget, strError);
    EXPECT_EQ(strError, "");
    // The 5 s history held all of them: from the first count on, every
    // count the host printed before count 20 was drained long before the kill.
    ASSERT_GE(vecCounts.size(), 10u) << strOutput;
    EXPECT_EQ(vecCounts.front(), 1u);
    for (size_t n = 1; n < vecCounts.size(); ++n)
    {
        ASSERT_EQ(vecCounts[n], vecCounts[n - 1] + 1) << n;
    }
}

} // namespace
