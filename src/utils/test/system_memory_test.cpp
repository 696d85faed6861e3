// Memory figures: plausibility on this machine, and the readers on prepared
// files and allocator reports.
#include <vexo_util/sys/system.h>

#include "../sys/system_private.h"
#include "result_printer.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace vexo_util;

namespace
{

// Two to the power of 64 minus 1024, which ReadStatusFigure gives when the file or the line is
// missing. It is above 0 and a multiple of 1024, so it would pass the plausibility checks and has
// to be excluded by name.
constexpr tUInt64 s_nUnknownFigure = 18446744073709550592ull; // -1024

// The true figures depend on the machine, so the checks use relations, such as used memory being
// above 0 and within its total.
TEST(SystemMemoryTest, MachineFiguresArePlausible)
{
    const tUInt64 nPhysicalTotal = cSystem::GetPhysicalMemoryTotal();
    EXPECT_GT(nPhysicalTotal, 0u);
    EXPECT_EQ(nPhysicalTotal % 1024, 0u);

    const tUInt64 nUsedWithCaches = cSystem::GetPhysicalMemoryUsed(true);
    EXPECT_GT(nUsedWithCaches, 0u);
    EXPECT_LE(nUsedWithCaches, nPhysicalTotal);

    const tUInt64 nUsedWithoutCaches = cSystem::GetPhysicalMemoryUsed(false);
    EXPECT_GT(nUsedWithoutCaches, 0u);
    EXPECT_LE(nUsedWithoutCaches, nPhysicalTotal);
    EXPECT_EQ(nUsedWithoutCaches % 1024, 0u);

    const tUInt64 nVirtualTotal = cSystem::GetVirtualMemoryTotal();
    EXPECT_GE(nVirtualTotal, nPhysicalTotal);
    EXPECT_EQ(cSystem::GetVirtualUserMemoryTotal(), nVirtualTotal);
    const tUInt64 nVirtualUsed = cSystem::GetVirtualMemoryUsed();
    EXPECT_GT(nVirtualUsed, 0u);
    EXPECT_LE(nVirtualUsed, nVirtualTotal);
    EXPECT_GT(cSystem::GetVirtualUserMemoryUsed(), 0u);
    EXPECT_LE(cSystem::GetVirtualUserMemoryUsed(), nVirtualTotal);
}

TEST(SystemMemoryTest, OwnFiguresArePlausible)
{
    const tUInt64 nResident = cSystem::GetPhysicalMemoryUsedByMe();
    const tUInt64 nAddressSpace = cSystem::GetVirtualMemoryUsedByMe();
    // These must precede the comparisons: an unknown address space, as the largest 64-bit multiple
    // of 1024, would satisfy nAddressSpace >= nResident by itself.
    ASSERT_NE(nResident, s_nUnknownFigure);
    ASSERT_NE(nAddressSpace, s_nUnknownFigure);
    EXPECT_GT(nResident, 0u);
    EXPECT_EQ(nResident % 1024, 0u);
    EXPECT_GE(nAddressSpace, nResident);

    // Touching a block of memory shows in the resident figure.
    constexpr size_t nBlock = 64u << 20;
    // new char[] without parentheses leaves the bytes unset, so it is the loop that first writes
    // to the block, once per 4096 bytes.
    std::unique_ptr<char[]> pBlock(new char[nBlock]);
    for (size_t nIdx = 0; nIdx < nBlock; nIdx += 4096)
    {
        pBlock[nIdx] = static_cast<char>(nIdx);
    }
    // Asks for growth by at least half the block, 32 MiB. The half is added on the left because
    // subtracting the unsigned figures would wrap if the resident size had shrunk.
    EXPECT_GE(cSystem::GetPhysicalMemoryUsedByMe() + (nBlock / 2), nResident + nBlock);
    // The indexes are multiples of 4096, whose low byte is 0, so the value read here is 0.
    EXPECT_NE(pBlock[4096], 1); // keeps the writes
}

TEST(SystemMemoryTest, HeapStatisticsAreConsistent)
{
    tUInt64 nTotal = 1;
    tUInt64 nFree = 1;
    tUInt64 nUsed = 1;
    EXPECT_EQ(cSystem::GetMallocInfo(nTotal, nFree, nUsed), ERR_NOERROR);
    EXPECT_GE(nTotal, nFree);
    EXPECT_GE(nTotal, nUsed);
}

using SystemMemoryFileTest = vexo_test::TempFolderTest;

TEST_F(SystemMemoryFileTest, MemInfoUsedLeavesOutFreeBuffersAndCache)
{
    struct tCase
    {
        const char* strName;
        std::string strText;
        tUInt64 nExpected;
    };
    // Used is MemTotal less MemFree, Buffers and Cached; the usual file gives 8500000 kB, with
    // MemAvailable ignored. "Cached:" must match from the start of the line, or the SwapCached row
    // would give 600 kB instead of 700. In "64 GB 2048 kB" the first digits count, so 64 - 4 is
    // 60. For 100 - 90 - 20 the result is 0, since an unsigned -10 would become a huge size.
    const tCase aCases[] = {
        {"usual file",
         "MemTotal:       16000000 kB\nMemFree:         4000000 kB\nMemAvailable:    9000000 kB\n"
         "Buffers:          500000 kB\nCached:          3000000 kB\nSwapCached:            0 kB\n",
         (16000000ull - 4000000 - 500000 - 3000000) * 1024},
        {"Buffers of 0 reads to the end",
         "MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 0 kB\nCached: 200 kB\n",
         (1000ull - 100 - 200) * 1024},
        {"SwapCached is not Cached",
         "MemTotal: 1000 kB\nMemFree: 100 kB\nSwapCached: 300 kB\nCached: 200 kB\n",
         (1000ull - 100 - 200) * 1024},
        {"first line of a figure wins",
         "MemTotal: 1000 kB\nMemTotal: 5000 kB\nMemFree: 100 kB\nBuffers: 1 kB\nCached: 2 kB\n",
         (1000ull - 100 - 1 - 2) * 1024},
        {"missing figures count as 0", "MemTotal: 1000 kB\nMemFree: 100 kB\n", 900ull * 1024},
        {"first run of digits", "MemTotal: 64 GB 2048 kB\nMemFree: 4 kB\n", 60ull * 1024},
        {"figures beyond 32 bits", "MemTotal: 8589934592 kB\nMemFree: 1 kB\n",
         (8589934592ull - 1) * 1024},
        {"empty file", "", 0},
        {"more free than total is not a wrapped size",
         "MemTotal: 100 kB\nMemFree: 90 kB\nCached: 20 kB\n", 0},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        // Rows reuse one file name, so Write has to replace the previous content for the next
        // figure to be right.
        const std::string strFile = m_oFolder.Write("meminfo", oCase.strText);
        EXPECT_EQ(detail::ReadMemInfoUsed(strFile.c_str()), oCase.nExpected);
    }
    // A missing file reads as 0 here, whereas ReadStatusFigure reports s_nUnknownFigure.
    EXPECT_EQ(detail::ReadMemInfoUsed(m_oFolder.Join("missing").c_str()), 0u);
}

TEST_F(SystemMemoryFileTest, StatusFigureReadsKilobytes)
{
    const std::string strStatus =
        "Name:\ttest\nVmPeak:\t  999999 kB\nVmSize:\t  123456 kB\nVmLck:\t       0 kB\n"
        "VmRSS:\t    7890 kB\nThreads:\t1\n";
    struct tCase
    {
        const char* strName;
        std::string strText;
        const char* strKey;
        tUInt64 nExpected;
    };
    // A line that is not there gives s_nUnknownFigure, but a line without digits gives 0. The row
    // beyond 32 bits is 20 TiB and needs 64-bit arithmetic even before the factor 1024.
    const tCase aCases[] = {
        {"VmSize", strStatus, "VmSize:", 123456ull * 1024},
        {"VmRSS", strStatus, "VmRSS:", 7890ull * 1024},
        {"missing line", "Name:\ttest\nVmPeak:\t  999999 kB\n", "VmRSS:", s_nUnknownFigure},
        {"empty file", "", "VmSize:", s_nUnknownFigure},
        // A sanitizer's address space is far beyond 2 TiB.
        {"beyond 32 bits", "VmSize:\t21474836480 kB\n", "VmSize:", 21474836480ull * 1024},
        {"last line without line end", "VmRSS:\t 42 kB", "VmRSS:", 42ull * 1024},
        {"no number", "VmRSS:\n", "VmRSS:", 0},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        const std::string strFile = m_oFolder.Write("status", oCase.strText);
        EXPECT_EQ(detail::ReadStatusFigure(strFile.c_str(), oCase.strKey), oCase.nExpected);
    }
    EXPECT_EQ(detail::ReadStatusFigure(m_oFolder.Join("missing").c_str(), "VmRSS:"),
              s_nUnknownFigure);
}

TEST(SystemMallocReportTest, ReportGivesTotalFreeAndUsed)
{
    struct tCase
    {
        const char* strName;
        const char* strReport;
        // False for a refused report: another root or version, no current system size, text that
        // is not XML, or more free than total, where the used size would wrap below 0.
        bool bRead;
        // Current system size plus the mmap total: 1000 + 400 = 1400 in the full report. Without
        // an mmap element the mapped bytes passed by the caller take its place, 1000 + 77 = 1077,
        // but an mmap total of 0 is taken as given and leaves 1000.
        tUInt64 nTotal;
        // Sum of the root's fast and rest totals, 50 + 100 = 150. Counting the inner heap too
        // would give 159.
        tUInt64 nFree;
    };
    // The report's own heaps hold elements of the same names; only the
    // children of the root count.
    const tCase aCases[] = {
        {"full report",
         "<malloc version=\"1\"><heap nr=\"0\"><sizes/><total type=\"rest\" count=\"1\" "
         "size=\"9\"/>"
         "<system type=\"current\" size=\"7\"/></heap>"
         "<total type=\"fast\" count=\"2\" size=\"50\"/><total type=\"rest\" count=\"3\" "
         "size=\"100\"/>"
         "<total type=\"mmap\" count=\"1\" size=\"400\"/><system type=\"current\" size=\"1000\"/>"
         "<system type=\"max\" size=\"2000\"/></malloc>",
         true, 1400, 150},
        {"without mmap total the mapped bytes count",
         "<malloc version=\"1\"><total type=\"rest\" size=\"100\"/><system type=\"current\" "
         "size=\"1000\"/></malloc>",
         true, 1077, 100},
        {"without free totals",
         "<malloc version=\"1\"><total type=\"mmap\" size=\"0\"/><system type=\"current\" "
         "size=\"1000\"/></malloc>",
         true, 1000, 0},
        {"sizes beyond 32 bits",
         "<malloc version=\"1\"><total type=\"rest\" size=\"5000000000\"/><total type=\"mmap\" "
         "size=\"0\"/>"
         "<system type=\"current\" size=\"6000000000\"/></malloc>",
         true, 6000000000ull, 5000000000ull},
        {"other version", "<malloc version=\"2\"><system type=\"current\" size=\"1000\"/></malloc>",
         false, 0, 0},
        {"no current system size",
         "<malloc version=\"1\"><system type=\"max\" size=\"1000\"/></malloc>", false, 0, 0},
        {"other root", "<heap version=\"1\"><system type=\"current\" size=\"1000\"/></heap>", false,
         0, 0},
        {"free above total",
         "<malloc version=\"1\"><total type=\"rest\" size=\"5000\"/><total type=\"mmap\" "
         "size=\"0\"/>"
         "<system type=\"current\" size=\"1000\"/></malloc>",
         false, 0, 0},
        {"not XML", "malloc version=1", false, 0, 0},
        {"empty", "", false, 0, 0},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        // Three different start values, so that a refused report can be shown to leave the results
        // unchanged.
        tUInt64 nTotal = 11;
        tUInt64 nFree = 22;
        tUInt64 nUsed = 33;
        EXPECT_EQ(detail::ReadMallocReport(oCase.strReport, 77, nTotal, nFree, nUsed), oCase.bRead);
        if (oCase.bRead)
        {
            EXPECT_EQ(nTotal, oCase.nTotal);
            EXPECT_EQ(nFree, oCase.nFree);
            // Used has no column because it is total less free: 1400 - 150 = 1250 in the full
            // report.
            EXPECT_EQ(nUsed, oCase.nTotal - oCase.nFree);
        }
        else
        {
            EXPECT_EQ(nTotal, 11u);
            EXPECT_EQ(nFree, 22u);
            EXPECT_EQ(nUsed, 33u);
        }
    }
}

} // namespace
