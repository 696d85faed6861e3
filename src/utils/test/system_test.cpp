// Environment, identity, clock, byte order and the operations without
// function on this platform.
#include <vexo_util/sys/system.h>

#include "result_printer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <thread>
#include <time.h>
#include <unistd.h>

using namespace vexo_util;

namespace
{

constexpr const tChar* s_strVariable = "VEXO_SYSTEM_TEST_VARIABLE";

class SystemEnvironmentTest : public ::testing::Test
{
protected:
    void TearDown() override { unsetenv(s_strVariable); }
};

TEST_F(SystemEnvironmentTest, GetGivesValueEmptyTextOrDefault)
{
    struct tCase
    {
        const tChar* strName;
        const tChar* strSetTo; // null: unset
        const tChar* strDefault;
        const tChar* strExpected;
    };
    const tCase aCases[] = {
        {"unset gives the default", nullptr, "fallback", "fallback"},
        {"unset with empty default", nullptr, "", ""},
        {"set value", "value", "fallback", "value"},
        {"value with blanks and =", "a b=c", "fallback", "a b=c"},
        {"set to the empty text is not the default", "", "fallback", ""},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        unsetenv(s_strVariable);
        if (oCase.strSetTo != nullptr)
        {
            ASSERT_EQ(setenv(s_strVariable, oCase.strSetTo, 1), 0);
        }
        EXPECT_STREQ(cSystem::GetEnvVariable(s_strVariable, oCase.strDefault).GetPtr(),
                     oCase.strExpected);
    }
}

TEST_F(SystemEnvironmentTest, SetOverwritesAndRefusesBadNames)
{
    struct tCase
    {
        const tChar* strName;
        const tChar* strVariable;
        const tChar* strValue;
        tInt32 nExpected;
    };
    const tCase aCases[] = {
        {"new variable", s_strVariable, "first", ERR_NOERROR.error_code},
        {"overwrite", s_strVariable, "second", ERR_NOERROR.error_code},
        {"empty value", s_strVariable, "", ERR_NOERROR.error_code},
        {"name holding '='", "VEXO_SYSTEM=TEST", "x", ERR_FAILED.error_code},
        {"empty name", "", "x", ERR_FAILED.error_code},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        EXPECT_EQ(cSystem::SetEnvVariable(oCase.strVariable, oCase.strValue).GetErrorCode().value,
                  oCase.nExpected);
        if (oCase.nExpected == ERR_NOERROR.error_code)
        {
            const tChar* strValue = getenv(oCase.strVariable);
            ASSERT_NE(strValue, nullptr);
            EXPECT_STREQ(strValue, oCase.strValue);
            EXPECT_STREQ(cSystem::GetEnvVariable(oCase.strVariable, "default").GetPtr(),
                         oCase.strValue);
        }
    }
    EXPECT_EQ(getenv("VEXO_SYSTEM"), nullptr);
}

TEST(SystemIdentityTest, NamesMatchTheSystemsRecords)
{
    const struct passwd* pEntry = getpwuid(getuid());
    ASSERT_NE(pEntry, nullptr);
    EXPECT_STREQ(cSystem::GetUserName().GetPtr(), pEntry->pw_name);
    // The account's folder, whatever "HOME" says.
    EXPECT_STREQ(cSystem::GetUserHomeFolder().GetPtr(), pEntry->pw_dir);

    tChar aHost[512] = {};
    ASSERT_EQ(gethostname(aHost, sizeof(aHost) - 1), 0);
    EXPECT_STREQ(cSystem::GetComputerName().GetPtr(), aHost);
    EXPECT_TRUE(cSystem::GetComputerName().IsNotEmpty());
}

TEST(SystemIdentityTest, ProcessAndThreadIds)
{
    EXPECT_EQ(cSystem::GetCurrentProcessId(), static_cast<tUInt64>(getpid()));
    // The main thread's kernel id is the process id; any other thread has
    // its own.
    EXPECT_EQ(cSystem::GetCurrentThreadId(), static_cast<tInt32>(getpid()));
    tInt32 nOtherThread = 0;
    tUInt64 nOtherProcess = 0;
    std::thread oThread(
        [&]
        {
            nOtherThread = cSystem::GetCurrentThreadId();
            nOtherProcess = cSystem::GetCurrentProcessId();
        });
    oThread.join();
    EXPECT_GT(nOtherThread, 0);
    EXPECT_NE(nOtherThread, cSystem::GetCurrentThreadId());
    EXPECT_EQ(nOtherProcess, cSystem::GetCurrentProcessId());
}

TEST(SystemIdentityTest, ProcessorCount)
{
    EXPECT_GE(cSystem::GetProcessorCount(), 1);
    EXPECT_EQ(cSystem::GetProcessorCount(), static_cast<tInt>(sysconf(_SC_NPROCESSORS_ONLN)));
}

TEST(SystemIdentityTest, LastErrorAndItsText)
{
    errno = ENOENT;
    EXPECT_EQ(cSystem::GetLastSystemError(), static_cast<tUInt32>(ENOENT));
    errno = 0;
    EXPECT_EQ(cSystem::GetLastSystemError(), 0u);

    struct tCase
    {
        tUInt32 nError;
        const tChar* strExpected;
    };
    const tCase aCases[] = {
        {ENOENT, "No such file or directory"},
        {EACCES, "Permission denied"},
        {0, "Success"},
        {99999, "Unknown error 99999"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.nError);
        EXPECT_STREQ(cSystem::GetLastErrorString(oCase.nError).GetPtr(), oCase.strExpected);
    }
}

TEST(SystemTimeTest, ClockIsTheSystemsMonotonicClock)
{
    struct timespec oBefore;
    ASSERT_EQ(clock_gettime(CLOCK_MONOTONIC, &oBefore), 0);
    const tTimeStamp tmTime = cSystem::GetTime();
    struct timespec oAfter;
    ASSERT_EQ(clock_gettime(CLOCK_MONOTONIC, &oAfter), 0);
    EXPECT_GE(tmTime, static_cast<tTimeStamp>(oBefore.tv_sec) * 1000000 + oBefore.tv_nsec / 1000);
    EXPECT_LE(tmTime, static_cast<tTimeStamp>(oAfter.tv_sec) * 1000000 + oAfter.tv_nsec / 1000);
}

TEST(SystemTimeTest, SleepLastsAtLeastItsTime)
{
    struct tCase
    {
        tTimeStamp tmSleep;
    };
    // Below one second, and across the seconds-and-remainder split.
    const tCase aCases[] = {{20000}, {1005000}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.tmSleep);
        const tTimeStamp tmStart = cSystem::GetTime();
        cSystem::Sleep(oCase.tmSleep);
        EXPECT_GE(cSystem::GetTime() - tmStart, oCase.tmSleep);
    }
    // Nothing to sleep; must come back.
    cSystem::Sleep(0);
    cSystem::Sleep(-5);
}

template <typename T>
T FromBytes(const tUInt8* pBytes)
{
    T nValue;
    memcpy(&nValue, pBytes, sizeof(T));
    return nValue;
}

template <typename T>
void ExpectReversed(T nValue)
{
    tUInt8 aBefore[sizeof(T)];
    memcpy(aBefore, &nValue, sizeof(T));
    ASSERT_EQ(cSystem::SwapEndian(&nValue), ERR_NOERROR);
    tUInt8 aAfter[sizeof(T)];
    memcpy(aAfter, &nValue, sizeof(T));
    for (size_t nIdx = 0; nIdx < sizeof(T); ++nIdx)
    {
        EXPECT_EQ(aAfter[nIdx], aBefore[sizeof(T) - 1 - nIdx]) << "byte " << nIdx;
    }
}

TEST(SystemByteOrderTest, SwapEndianReversesBytes)
{
    const tUInt8 aBytes[8] = {0x01, 0x02, 0x03, 0x04, 0x85, 0x86, 0x87, 0x88};
    {
        SCOPED_TRACE("tUInt16");
        ExpectReversed(FromBytes<tUInt16>(aBytes));
    }
    {
        SCOPED_TRACE("tInt16");
        ExpectReversed(FromBytes<tInt16>(aBytes + 3));
    }
    {
        SCOPED_TRACE("tUInt32");
        ExpectReversed(FromBytes<tUInt32>(aBytes));
    }
    {
        SCOPED_TRACE("tInt32");
        ExpectReversed(FromBytes<tInt32>(aBytes + 4));
    }
    {
        SCOPED_TRACE("tUInt64");
        ExpectReversed(FromBytes<tUInt64>(aBytes));
    }
    {
        SCOPED_TRACE("tInt64");
        ExpectReversed(FromBytes<tInt64>(aBytes));
    }

    tUInt32 nValue = 0x12345678;
    ASSERT_EQ(cSystem::SwapEndian(&nValue), ERR_NOERROR);
    EXPECT_EQ(nValue, 0x78563412u);
    tInt64 nSigned = -2;
    ASSERT_EQ(cSystem::SwapEndian(&nSigned), ERR_NOERROR);
    EXPECT_EQ(static_cast<tUInt64>(nSigned), 0xFEFFFFFFFFFFFFFFull);
}

TEST(SystemByteOrderTest, SingleBytesStayUnchanged)
{
    tUInt8 nUnsigned = 0xA5;
    tInt8 nSigned = -3;
    EXPECT_EQ(cSystem::SwapEndian(&nUnsigned), ERR_NOERROR);
    EXPECT_EQ(cSystem::SwapEndian(&nSigned), ERR_NOERROR);
    EXPECT_EQ(nUnsigned, 0xA5);
    EXPECT_EQ(nSigned, -3);
}

TEST(SystemByteOrderTest, NetworkOrderIsBigEndian)
{
    tUInt16 n16 = 0x1234;
    ASSERT_EQ(cSystem::HostToNetwork(&n16), ERR_NOERROR);
    EXPECT_EQ(n16, htons(0x1234));
    tUInt32 n32 = 0x12345678;
    ASSERT_EQ(cSystem::HostToNetwork(&n32), ERR_NOERROR);
    EXPECT_EQ(n32, htonl(0x12345678));
    const tUInt8 aExpected[8] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
    tUInt64 n64 = 0x0102030405060708ull;
    ASSERT_EQ(cSystem::HostToNetwork(&n64), ERR_NOERROR);
    EXPECT_EQ(memcmp(&n64, aExpected, sizeof(n64)), 0);

    // On this little-endian machine, exactly the swapped value.
    tUInt16 nHost = 0x1234;
    cSystem::HostToNetwork(&nHost);
    EXPECT_EQ(nHost, 0x3412);

    ASSERT_EQ(cSystem::NetworkToHost(&n16), ERR_NOERROR);
    ASSERT_EQ(cSystem::NetworkToHost(&n32), ERR_NOERROR);
    ASSERT_EQ(cSystem::NetworkToHost(&n64), ERR_NOERROR);
    EXPECT_EQ(n16, 0x1234);
    EXPECT_EQ(n32, 0x12345678u);
    EXPECT_EQ(n64, 0x0102030405060708ull);
}

TEST(SystemByteOrderTest, NullPointersAreRefused)
{
    EXPECT_EQ(cSystem::SwapEndian(static_cast<tUInt8*>(nullptr)), ERR_POINTER);
    EXPECT_EQ(cSystem::SwapEndian(static_cast<tInt8*>(nullptr)), ERR_POINTER);
    EXPECT_EQ(cSystem::SwapEndian(static_cast<tUInt16*>(nullptr)), ERR_POINTER);
    EXPECT_EQ(cSystem::SwapEndian(static_cast<tInt16*>(nullptr)), ERR_POINTER);
    EXPECT_EQ(cSystem::SwapEndian(static_cast<tUInt32*>(nullptr)), ERR_POINTER);
    EXPECT_EQ(cSystem::SwapEndian(static_cast<tInt32*>(nullptr)), ERR_POINTER);
    EXPECT_EQ(cSystem::SwapEndian(static_cast<tUInt64*>(nullptr)), ERR_POINTER);
    EXPECT_EQ(cSystem::SwapEndian(static_cast<tInt64*>(nullptr)), ERR_POINTER);
    EXPECT_EQ(cSystem::HostToNetwork(static_cast<tUInt16*>(nullptr)), ERR_POINTER);
    EXPECT_EQ(cSystem::HostToNetwork(static_cast<tUInt32*>(nullptr)), ERR_POINTER);
    EXPECT_EQ(cSystem::HostToNetwork(static_cast<tUInt64*>(nullptr)), ERR_POINTER);
    EXPECT_EQ(cSystem::NetworkToHost(static_cast<tUInt16*>(nullptr)), ERR_POINTER);
    EXPECT_EQ(cSystem::NetworkToHost(static_cast<tUInt32*>(nullptr)), ERR_POINTER);
    EXPECT_EQ(cSystem::NetworkToHost(static_cast<tUInt64*>(nullptr)), ERR_POINTER);
}

TEST(SystemOtherPlatformsTest, FixedResults)
{
    EXPECT_EQ(cSystem::SendMail("a@b", "A", "c@d", "C", "subject", "text", "/tmp/attachment"),
              ERR_NOT_SUPPORTED);

    tUInt64 nFree = 12345;
    EXPECT_FALSE(cSystem::QueryDriveSpace("C", nFree));
    EXPECT_EQ(nFree, 12345u);

    int nMarker = 0;
    tHandle hProcess = &nMarker;
    EXPECT_EQ(cSystem::OpenFolder(nullptr, "/tmp", hProcess, true), 0xFFFFFFFFu);
    EXPECT_EQ(hProcess, &nMarker);
}

} // namespace
