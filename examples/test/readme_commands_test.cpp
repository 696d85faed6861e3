// The README's transcripts, run as a user runs them right after the main
// command: every fenced block whose first line is a command ("$ ...") runs,
// in the README's order, in one copy of the tracked files (examples/,
// scripts/, docs/pages/) whose build/debug is this build tree. What the
// README shows below a command must come in that order in what the block
// prints: "..." in a line stands for any text (times, paths, numbers), a
// line of "..." alone for any lines.
#include "test_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace
{

typedef std::vector<std::string> tLines;

struct tTranscript
{
    std::size_t nLine = 0; ///< README line of the block's first command
    tLines vecCommands;    ///< each with its continuation lines
    tLines vecExpected;    ///< what the README shows, in order
};

std::string read_file(const std::string& strPath)
{
    std::ifstream oFile(strPath, std::ios::binary);
    std::ostringstream oText;
    oText << oFile.rdbuf();
    return oText.str();
}

tLines split_lines(const std::string& strText)
{
    tLines vecLines;
    std::istringstream oText(strText);
    std::string strLine;
    while (std::getline(oText, strLine))
    {
        vecLines.push_back(strLine);
    }
    return vecLines;
}

bool ends_with(const std::string& strText, const std::string& strEnd)
{
    return strText.size() >= strEnd.size() &&
           strText.compare(strText.size() - strEnd.size(), strEnd.size(), strEnd) == 0;
}

/// The transcripts of a README: plain fenced blocks that open with "$ ".
std::vector<tTranscript> transcripts(const std::string& strReadme)
{
    std::vector<tTranscript> vecBlocks;
    const tLines vecLines = split_lines(strReadme);
    for (std::size_t nLine = 0; nLine < vecLines.size(); ++nLine)
    {
        if (vecLines[nLine].compare(0, 3, "```") != 0)
        {
            continue;
        }
        const bool bPlain = vecLines[nLine] == "```";
        std::size_t nEnd = nLine + 1;
        while (nEnd < vecLines.size() && vecLines[nEnd].compare(0, 3, "```") != 0)
        {
            ++nEnd;
        }
        if (bPlain && nLine + 1 < nEnd && vecLines[nLine + 1].compare(0, 2, "$ ") == 0)
        {
            tTranscript sBlock;
            sBlock.nLine = nLine + 2;
            for (std::size_t n = nLine + 1; n < nEnd; ++n)
            {
                const std::string& strLine = vecLines[n];
                if (strLine.compare(0, 2, "$ ") == 0)
                {
                    std::string strCommand = strLine.substr(2);
                    while (ends_with(strCommand, "\\") && n + 1 < nEnd)
                    {
                        strCommand += "\n" + vecLines[++n];
                    }
                    sBlock.vecCommands.push_back(strCommand);
                }
                else if (strLine != "...")
                {
                    sBlock.vecExpected.push_back(strLine);
                }
            }
            vecBlocks.push_back(sBlock);
        }
        nLine = nEnd;
    }
    return vecBlocks;
}

/// Whether @p strLine is what @p strShown shows, "..." standing for any text.
bool line_matches(const std::string& strLine, const std::string& strShown)
{
    tLines vecParts;
    std::size_t nFrom = 0;
    for (std::size_t nAt = strShown.find("..."); nAt != std::string::npos;
         nFrom = nAt + 3, nAt = strShown.find("...", nFrom))
    {
        vecParts.push_back(strShown.substr(nFrom, nAt - nFrom));
    }
    vecParts.push_back(strShown.substr(nFrom));
    if (vecParts.size() == 1)
    {
        return strLine == strShown;
    }
    if (strLine.compare(0, vecParts.front().size(), vecParts.front()) != 0)
    {
        return false;
    }
    std::size_t nPos = vecParts.front().size();
    for (std::size_t n = 1; n + 1 < vecParts.size(); ++n)
    {
        const std::size_t nAt = strLine.find(vecParts[n], nPos);
        if (nAt == std::string::npos)
        {
            return false;
        }
        nPos = nAt + vecParts[n].size();
    }
    const std::string& strLast = vecParts.back();
    return strLine.size() >= nPos + strLast.size() && ends_with(strLine, strLast);
}

/// The shown lines that do not come in order in @p vecOutput.
tLines missing_lines(const tLines& vecOutput, const tLines& vecShown)
{
    tLines vecMissing;
    std::size_t nNext = 0;
    for (const std::string& strShown : vecShown)
    {
        std::size_t n = nNext;
        while (n < vecOutput.size() && !line_matches(vecOutput[n], strShown))
        {
            ++n;
        }
        if (n == vecOutput.size())
        {
            vecMissing.push_back(strShown);
        }
        else
        {
            nNext = n + 1;
        }
    }
    return vecMissing;
}

/// The files a user has after a clone that the README's commands use.
tLines tracked_files()
{
    tLines vecFiles;
    const std::string strCommand =
        "git -C '" VEXO_SOURCE_DIR "' ls-files -z --cached -- examples scripts docs/pages 2>/dev/null";
    FILE* pPipe = ::popen(strCommand.c_str(), "r");
    std::string strOutput;
    if (pPipe != nullptr)
    {
        char aBuffer[4096];
        std::size_t nRead = 0;
        while ((nRead = std::fread(aBuffer, 1, sizeof(aBuffer), pPipe)) > 0)
        {
            strOutput.append(aBuffer, nRead);
        }
        if (::pclose(pPipe) != 0)
        {
            strOutput.clear();
        }
    }
    std::size_t nFrom = 0;
    for (std::size_t nEnd = strOutput.find('\0'); nEnd != std::string::npos;
         nFrom = nEnd + 1, nEnd = strOutput.find('\0', nFrom))
    {
        const std::string strFile = strOutput.substr(nFrom, nEnd - nFrom);
        if (std::filesystem::is_regular_file(VEXO_SOURCE_DIR "/" + strFile))
        {
            vecFiles.push_back(strFile);
        }
    }
    return vecFiles;
}

constexpr int s_nBlockSeconds = 300;

struct tBlockRun
{
    bool bEnded = false;         ///< bash ended within the bound
    std::string strLeftRunning;  ///< what it started and still ran then
};

/// The command lines of the living processes of group @p nGroup.
std::string group_members(pid_t nGroup)
{
    std::string strMembers;
    std::error_code oError;
    for (const auto& oEntry : std::filesystem::directory_iterator("/proc", oError))
    {
        const std::string strStat = read_file(oEntry.path().string() + "/stat");
        // pid (comm) state ppid pgrp ...
        const std::size_t nEnd = strStat.rfind(')');
        if (nEnd == std::string::npos)
        {
            continue;
        }
        std::istringstream oFields(strStat.substr(nEnd + 2));
        std::string strState;
        long nParent = 0;
        long nGroupOf = 0;
        oFields >> strState >> nParent >> nGroupOf;
        if (nGroupOf == nGroup && strState != "Z")
        {
            std::string strCommand = read_file(oEntry.path().string() + "/cmdline");
            std::replace(strCommand.begin(), strCommand.end(), '\0', ' ');
            strMembers += "  " + strCommand + "\n";
        }
    }
    return strMembers;
}

/**
 * Runs @p strScript with bash in @p oDir, both outputs into @p strOutput,
 * in a process group of its own, which is killed at the end: nothing a
 * block starts outlives it. The main command uses build/debug as it is; the
 * user's settings stay out of the generator's runs.
 */
tBlockRun run_block(const vexo_test::cTestFolder& oDir, const std::string& strScript,
                    const std::string& strOutput)
{
    tBlockRun sRun;
    const pid_t nChild = ::fork();
    if (nChild == 0)
    {
        ::setpgid(0, 0);
        const int nOut = ::open(strOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (nOut < 0 || ::chdir(oDir.Path().c_str()) != 0)
        {
            ::_exit(127);
        }
        ::dup2(nOut, 1);
        ::dup2(nOut, 2);
        ::setenv("VEXO_RUN_PREBUILT", "1", 1);
        ::setenv("HOME", oDir.Join("home").c_str(), 1);
        ::execl("/bin/bash", "bash", strScript.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (nChild < 0)
    {
        return sRun;
    }
    ::setpgid(nChild, nChild);
    const auto oDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(s_nBlockSeconds);
    int nStatus = 0;
    while (::waitpid(nChild, &nStatus, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > oDeadline)
        {
            ::kill(-nChild, SIGKILL);
            ::waitpid(nChild, &nStatus, 0);
            return sRun;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    sRun.bEnded = true;
    sRun.strLeftRunning = group_members(nChild);
    ::kill(-nChild, SIGKILL);
    return sRun;
}

TEST(ReadmeCommands, ParsesTranscriptsAndMatchesShownLines)
{
    const std::vector<tTranscript> vecBlocks = transcripts(
        "text\n```\n$ a \\\n  b\nx ... y\n...\nz\n```\n```sh\n$ not run\n```\n```\nno command\n```\n");
    ASSERT_EQ(vecBlocks.size(), 1u);
    EXPECT_EQ(vecBlocks[0].vecCommands, tLines({"a \\\n  b"}));
    EXPECT_EQ(vecBlocks[0].vecExpected, tLines({"x ... y", "z"}));

    struct tCase
    {
        const char* strLine;
        const char* strShown;
        bool bMatch;
    };
    const tCase aCases[] = {
        {"2026-01-01 [INFO]: a [f.cpp]", "... [INFO]: a [f.cpp]", true},
        {"2026-01-01 [INFO]: a [f.cpp(12)]", "... [INFO]: a [f.cpp...]", true},
        {"[INFO]: b", "... [INFO]: a", false},
        {"exact", "exact", true},
        {"exact!", "exact", false},
        {"ab", "a...b...", true},
        {"ab", "ab...b", false},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(std::string(sCase.strLine) + " / " + sCase.strShown);
        EXPECT_EQ(line_matches(sCase.strLine, sCase.strShown), sCase.bMatch);
    }
    EXPECT_TRUE(missing_lines({"1", "2", "3"}, {"1", "3"}).empty());
    EXPECT_EQ(missing_lines({"1", "2", "3"}, {"3", "1"}), tLines({"1"}));
}

TEST(ReadmeCommands, EveryTranscriptPrintsWhatTheReadmeShows)
{
    const std::vector<tTranscript> vecBlocks = transcripts(read_file(VEXO_SOURCE_DIR "/README.md"));
    ASSERT_FALSE(vecBlocks.empty()) << "README.md shows no command with its output";

    vexo_test::cTestFolder oDir("readme");
    const tLines vecFiles = tracked_files();
    ASSERT_FALSE(vecFiles.empty()) << "no tracked files below " VEXO_SOURCE_DIR;
    for (const std::string& strFile : vecFiles)
    {
        const std::filesystem::path oTarget(oDir.Join(strFile));
        std::error_code oError;
        std::filesystem::create_directories(oTarget.parent_path(), oError);
        std::filesystem::copy_file(VEXO_SOURCE_DIR "/" + strFile, oTarget, oError);
        ASSERT_FALSE(oError) << strFile << ": " << oError.message();
        // git keeps the scripts' execute bits
        std::filesystem::permissions(oTarget, std::filesystem::status(VEXO_SOURCE_DIR "/" + strFile).permissions(),
                                     oError);
    }
    std::filesystem::create_directories(oDir.Join("build"));
    std::filesystem::create_symlink(VEXO_BINARY_DIR, oDir.Join("build/debug"));
    std::filesystem::create_directories(oDir.Join("home"));

    for (std::size_t nBlock = 0; nBlock < vecBlocks.size(); ++nBlock)
    {
        const tTranscript& sBlock = vecBlocks[nBlock];
        SCOPED_TRACE("README.md line " + std::to_string(sBlock.nLine));
        const std::string strScript = oDir.Join("block" + std::to_string(nBlock) + ".sh");
        {
            std::ofstream oScript(strScript);
            for (const std::string& strCommand : sBlock.vecCommands)
            {
                oScript << strCommand << "\n";
            }
            // what a block started it must also have ended
            oScript << "wait\n";
        }
        const std::string strOutput = oDir.Join("block" + std::to_string(nBlock) + ".out");
        const tBlockRun sRun = run_block(oDir, strScript, strOutput);
        const std::string strPrinted = read_file(strOutput);
        EXPECT_TRUE(sRun.bEnded) << "the block did not end within " << s_nBlockSeconds << " s:\n"
                                 << strPrinted;
        EXPECT_EQ(sRun.strLeftRunning, "") << "the block left these running:\n"
                                           << sRun.strLeftRunning << "printed:\n"
                                           << strPrinted;
        const tLines vecMissing = missing_lines(split_lines(strPrinted), sBlock.vecExpected);
        std::string strMissing;
        for (const std::string& strShown : vecMissing)
        {
            strMissing += "  " + strShown + "\n";
        }
        EXPECT_TRUE(vecMissing.empty()) << "shown but not printed (in this order):\n"
                                        << strMissing << "printed:\n"
                                        << strPrinted;
    }
}

} // namespace
