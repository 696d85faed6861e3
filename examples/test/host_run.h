// What the tests of the example host share: a run of the host as a program
// (its exit code and both outputs) and a check of texts in order.
#ifndef EXAMPLES_TEST_HOST_RUN_H
#define EXAMPLES_TEST_HOST_RUN_H

#include "test_folder.h"

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace host_test
{

typedef std::vector<std::string> tTexts;

struct tRun
{
    int nExit = -1;
    std::string strOut;
    std::string strErr;
};

/// Runs @p strCommand (a shell command line without redirections) in
/// @p oDir, its outputs into out.txt and err.txt there.
inline tRun run_in(const vexo_test::cTestFolder& oDir, const std::string& strCommand)
{
    const std::string strLine = "cd '" + oDir.Path() + "' && " + strCommand + " >out.txt 2>err.txt";
    const int nStatus = std::system(strLine.c_str());
    tRun sRun;
    sRun.nExit = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    sRun.strOut = oDir.Read("out.txt");
    sRun.strErr = oDir.Read("err.txt");
    return sRun;
}

/// The texts that are missing from @p strText in this order; empty when all
/// come, one after the other.
inline tTexts missing_in_order(const std::string& strText, const tTexts& vecTexts)
{
    tTexts vecMissing;
    std::size_t nFrom = 0;
    for (const std::string& strPart : vecTexts)
    {
        const std::size_t nAt = strText.find(strPart, nFrom);
        if (nAt == std::string::npos)
        {
            vecMissing.push_back(strPart);
            continue;
        }
        nFrom = nAt + strPart.size();
    }
    return vecMissing;
}

} // namespace host_test

#endif
