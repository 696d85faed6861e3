/*
 * Checks the text made by cGUID::GenerateGUID for its form, for repeats within one thread and for
 * repeats across threads. Each test passes its results through IsVersion4Text, and the two repeat
 * tests collect the texts in a set whose insert reports duplicates. The threaded test gathers its
 * findings in shared containers under a mutex and asserts on them after the threads have been
 * joined.
 */
#include <vexo_util/core/guid.h>

#include "result_printer.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

using vexo_util::cGUID;
using vexo_util::cString;

namespace
{

// 36 characters: upper-case hexadecimal digits, "-" at positions 9, 14, 19
// and 24 (counting from 1) and the version digit "4" at position 15.
::testing::AssertionResult IsVersion4Text(const std::string& strGUID)
{
    // The length comes first because the fixed indexes 14 and 19 further down rely on it.
    if (strGUID.size() != 36)
    {
        return ::testing::AssertionFailure() << strGUID << " has " << strGUID.size() << " characters";
    }
    for (std::size_t nPos = 0; nPos < strGUID.size(); ++nPos)
    {
        const char c = strGUID[nPos];
        // Indexes count from 0 while the message counts from 1, so a wrong character at index 8 is
        // reported at 9.
        const bool bDash = nPos == 8 || nPos == 13 || nPos == 18 || nPos == 23;
        if (bDash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
        {
            return ::testing::AssertionFailure() << strGUID << ": unexpected '" << c << "' at " << nPos + 1;
        }
    }
    if (strGUID[14] != '4')
    {
        return ::testing::AssertionFailure() << strGUID << ": not version 4";
    }
    // The variant digit of random identifiers is 8, 9, A or B.
    if (std::string("89AB").find(strGUID[19]) == std::string::npos)
    {
        return ::testing::AssertionFailure() << strGUID << ": unexpected variant";
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(GUID, TextForm)
{
    cString strGUID("previous content");
    ASSERT_EQ(cGUID::GenerateGUID(strGUID), ERR_NOERROR);
    EXPECT_TRUE(IsVersion4Text(strGUID.GetPtr()));
}

TEST(GUID, CallsGiveDifferentTexts)
{
    std::set<std::string> oSeen;
    for (int nCall = 0; nCall < 1000; ++nCall)
    {
        cString strGUID;
        ASSERT_EQ(cGUID::GenerateGUID(strGUID), ERR_NOERROR);
        ASSERT_TRUE(IsVersion4Text(strGUID.GetPtr()));
        EXPECT_TRUE(oSeen.insert(strGUID.GetPtr()).second) << strGUID.GetPtr();
    }
}

TEST(GUID, ConcurrentCallsAreSerialised)
{
    constexpr int nThreads = 8;
    constexpr int nCalls = 500;
    std::mutex oLock;
    std::set<std::string> oSeen;
    std::vector<std::string> oBad;
    std::vector<std::thread> oThreads;
    for (int nThread = 0; nThread < nThreads; ++nThread)
    {
        oThreads.emplace_back([&] {
            // Texts are collected per thread and the lock is taken once at the end, so the mutex
            // does not serialise the very calls under test.
            std::vector<std::string> oMine;
            for (int nCall = 0; nCall < nCalls; ++nCall)
            {
                cString strGUID;
                if (cGUID::GenerateGUID(strGUID) != ERR_NOERROR)
                {
                    // The word has 6 characters, so IsVersion4Text rejects it below and the failed
                    // call ends up in oBad.
                    oMine.push_back("failed");
                    continue;
                }
                oMine.push_back(strGUID.GetPtr());
            }
            std::lock_guard<std::mutex> oGuard(oLock);
            for (const std::string& strGUID : oMine)
            {
                if (!IsVersion4Text(strGUID) || !oSeen.insert(strGUID).second)
                {
                    oBad.push_back(strGUID);
                }
            }
        });
    }
    for (std::thread& oThread : oThreads)
    {
        oThread.join();
    }
    // GoogleTest evaluates the streamed message only on failure, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(oBad.empty()) << oBad.size() << " bad or repeated, first: " << oBad.front();
    EXPECT_EQ(oSeen.size(), static_cast<std::size_t>(nThreads * nCalls));
}
