// The main of a program that holds the test programs of one folder.
//
// Each CTest test of the folder runs this program with
// --vexo_test_sources=<source>[,<source>...] (paths below the source tree):
// only the cases written in those files run, in a process of their own, as
// when each had a program of its own. --gtest_filter narrows them further.
// --vexo_test_sources_cover=<sources of one test>|<of the next>|... fails
// for any case written in a file no test names, and for a test suite whose
// cases belong to more than one test (GoogleTest refuses a suite of two
// fixtures, and a filter by suite would run another test's cases).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{

std::vector<std::string> splitList(const std::string& strList, char cSeparator)
{
    std::vector<std::string> oParts;
    std::string::size_type nStart = 0;
    while (nStart <= strList.size())
    {
        const std::string::size_type nEnd = strList.find(cSeparator, nStart);
        const std::string strPart =
            strList.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart);
        if (!strPart.empty())
        {
            oParts.push_back(strPart);
        }
        if (nEnd == std::string::npos)
        {
            break;
        }
        nStart = nEnd + 1;
    }
    return oParts;
}

// GoogleTest's wildcards: '*' any text, '?' any one character.
bool matchesPattern(const char* strPattern, const char* strName)
{
    if (*strPattern == '\0')
    {
        return *strName == '\0';
    }
    if (*strPattern == '*')
    {
        return matchesPattern(strPattern + 1, strName) ||
               (*strName != '\0' && matchesPattern(strPattern, strName + 1));
    }
    return *strName != '\0' && (*strPattern == '?' || *strPattern == *strName) &&
           matchesPattern(strPattern + 1, strName + 1);
}

bool matchesAny(const std::vector<std::string>& oPatterns, const std::string& strName)
{
    for (const std::string& strPattern : oPatterns)
    {
        if (matchesPattern(strPattern.c_str(), strName.c_str()))
        {
            return true;
        }
    }
    return false;
}

// "POSITIVE[-NEGATIVE]", each a list separated by ':'.
bool matchesFilter(const std::string& strFilter, const std::string& strName)
{
    const std::string::size_type nDash = strFilter.find('-');
    std::vector<std::string> oPositive = splitList(strFilter.substr(0, nDash), ':');
    if (oPositive.empty())
    {
        oPositive.push_back("*");
    }
    const std::vector<std::string> oNegative =
        nDash == std::string::npos ? std::vector<std::string>() : splitList(strFilter.substr(nDash + 1), ':');
    return matchesAny(oPositive, strName) && !matchesAny(oNegative, strName);
}

// The case's file as the compiler saw it (absolute, or relative to the build
// folder) ends with the source's path below the source tree.
bool isWrittenIn(const char* strFile, const std::vector<std::string>& oSources)
{
    const std::string strCaseFile = strFile ? strFile : "";
    for (const std::string& strSource : oSources)
    {
        if (strCaseFile == strSource ||
            (strCaseFile.size() > strSource.size() &&
             strCaseFile.compare(strCaseFile.size() - strSource.size(), strSource.size(), strSource) == 0 &&
             strCaseFile[strCaseFile.size() - strSource.size() - 1] == '/'))
        {
            return true;
        }
    }
    return false;
}

bool takeOption(const char* strArgument, const char* strOption, std::string& strValue)
{
    const std::size_t nLength = std::strlen(strOption);
    if (std::strncmp(strArgument, strOption, nLength) != 0)
    {
        return false;
    }
    strValue = strArgument + nLength;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::string strSources;
    std::string strCover;
    bool bSources = false;
    bool bCover = false;
    int nKept = 1;
    for (int nArgument = 1; nArgument < argc; ++nArgument)
    {
        if (takeOption(argv[nArgument], "--vexo_test_sources=", strSources))
        {
            bSources = true;
        }
        else if (takeOption(argv[nArgument], "--vexo_test_sources_cover=", strCover))
        {
            bCover = true;
        }
        else
        {
            argv[nKept++] = argv[nArgument];
        }
    }
    argc = nKept;
    argv[argc] = nullptr;
    ::testing::InitGoogleTest(&argc, argv);

    ::testing::UnitTest& oUnit = *::testing::UnitTest::GetInstance();
    if (bCover)
    {
        std::vector<std::vector<std::string>> oTests;
        for (const std::string& strTest : splitList(strCover, '|'))
        {
            oTests.push_back(splitList(strTest, ','));
        }
        int nStray = 0;
        for (int nSuite = 0; nSuite < oUnit.total_test_suite_count(); ++nSuite)
        {
            const ::testing::TestSuite& oSuite = *oUnit.GetTestSuite(nSuite);
            std::string strSuiteOwner;
            for (int nCase = 0; nCase < oSuite.total_test_count(); ++nCase)
            {
                const ::testing::TestInfo& oInfo = *oSuite.GetTestInfo(nCase);
                std::string strOwner;
                for (const std::vector<std::string>& oSources : oTests)
                {
                    if (isWrittenIn(oInfo.file(), oSources))
                    {
                        strOwner = oSources.front();
                        break;
                    }
                }
                if (strOwner.empty())
                {
                    std::fprintf(stderr, "%s.%s (%s) is in no test's sources\n", oInfo.test_suite_name(),
                                 oInfo.name(), oInfo.file());
                    ++nStray;
                }
                else if (strSuiteOwner.empty())
                {
                    strSuiteOwner = strOwner;
                }
                else if (strSuiteOwner != strOwner)
                {
                    std::fprintf(stderr, "test suite %s has cases in %s and in %s\n", oInfo.test_suite_name(),
                                 strSuiteOwner.c_str(), strOwner.c_str());
                    ++nStray;
                }
            }
        }
        return nStray == 0 ? 0 : 1;
    }
    if (bSources)
    {
        const std::vector<std::string> oSources = splitList(strSources, ',');
        const std::string strFilter = GTEST_FLAG_GET(filter);
        std::string strSelected;
        bool bOwnCase = false;
        for (int nSuite = 0; nSuite < oUnit.total_test_suite_count(); ++nSuite)
        {
            const ::testing::TestSuite& oSuite = *oUnit.GetTestSuite(nSuite);
            for (int nCase = 0; nCase < oSuite.total_test_count(); ++nCase)
            {
                const ::testing::TestInfo& oInfo = *oSuite.GetTestInfo(nCase);
                if (!isWrittenIn(oInfo.file(), oSources))
                {
                    continue;
                }
                bOwnCase = true;
                const std::string strName = std::string(oInfo.test_suite_name()) + "." + oInfo.name();
                if (matchesFilter(strFilter, strName))
                {
                    strSelected += strSelected.empty() ? strName : ":" + strName;
                }
            }
        }
        if (!bOwnCase)
        {
            std::fprintf(stderr, "no test case is written in %s\n", strSources.c_str());
            return 1;
        }
        GTEST_FLAG_SET(filter, strSelected.empty() ? std::string("-*") : strSelected);
    }
    return RUN_ALL_TESTS();
}
