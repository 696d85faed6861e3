// Memory figures of the machine and of this process.
#include <vexo_util/sys/system.h>

#include <vexo_util/std/regular_expression.h>

#include "system_private.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/sysinfo.h>

namespace vexo_util
{
namespace
{

// /proc files are read in lines of up to 127 characters.
constexpr int s_nLineSize = 128;

tBool StartsWith(const tChar* strLine, const tChar* strPrefix)
{
    return strncmp(strLine, strPrefix, strlen(strPrefix)) == 0;
}

tBool ReadSysInfo(struct sysinfo& oInfo)
{
    memset(&oInfo, 0, sizeof(oInfo));
    return sysinfo(&oInfo) == 0;
}

} // namespace

namespace detail
{

tUInt64 ReadMemInfoUsed(const tChar* strPath)
{
    static const cRegularExpression s_oDigits("(\\d+)");

    FILE* pFile = fopen(strPath, "r");
    if (pFile == nullptr)
    {
        return 0;
    }
    tUInt64 nTotal = 0;
    tUInt64 nFree = 0;
    tUInt64 nBuffers = 0;
    tUInt64 nCached = 0;
    tChar aLine[s_nLineSize];
    // A figure of 0 counts as not found yet, so a later line may still give it.
    while ((nTotal == 0 || nFree == 0 || nBuffers == 0 || nCached == 0) &&
           fgets(aLine, sizeof(aLine), pFile) != nullptr)
    {
        tUInt64* pFigure = nullptr;
        if (nTotal == 0 && StartsWith(aLine, "MemTotal"))
        {
            pFigure = &nTotal;
        }
        else if (nFree == 0 && StartsWith(aLine, "MemFree"))
        {
            pFigure = &nFree;
        }
        else if (nBuffers == 0 && StartsWith(aLine, "Buffers"))
        {
            pFigure = &nBuffers;
        }
        else if (nCached == 0 && StartsWith(aLine, "Cached"))
        {
            pFigure = &nCached;
        }
        if (pFigure != nullptr)
        {
            tUInt64 nValue = 0;
            if (s_oDigits.PartialMatch(aLine, &nValue))
            {
                *pFigure = nValue;
            }
        }
    }
    fclose(pFile);

    // Inconsistent figures would wrap around to an absurd size.
    const tUInt64 nNotUsed = nFree + nCached + nBuffers;
    if (nNotUsed > nTotal)
    {
        return 0;
    }
    return (nTotal - nNotUsed) * 1024;
}

tUInt64 ReadStatusFigure(const tChar* strPath, const tChar* strKey)
{
    tInt64 nKiloBytes = -1;
    FILE* pFile = fopen(strPath, "r");
    if (pFile != nullptr)
    {
        tChar aLine[s_nLineSize];
        while (fgets(aLine, sizeof(aLine), pFile) != nullptr)
        {
            if (!StartsWith(aLine, strKey))
            {
                continue;
            }
            // "VmRSS:\t  1234 kB\n": the number runs from the first digit
            // after the key to the unit, which with the line end takes the
            // last three characters.
            const size_t nLength = strlen(aLine);
            size_t nStart = 6;
            while (nStart < nLength && (aLine[nStart] < '0' || aLine[nStart] > '9'))
            {
                ++nStart;
            }
            const size_t nEnd = nLength >= 3 ? nLength - 3 : 0;
            if (nStart < nEnd)
            {
                aLine[nEnd] = '\0';
                // 64 bits: an address space beyond 2 TiB (sanitizers reserve
                // more) does not fit 32.
                nKiloBytes = strtoll(aLine + nStart, nullptr, 10);
            }
            else
            {
                nKiloBytes = 0;
            }
            break;
        }
        fclose(pFile);
    }
    return static_cast<tUInt64>(nKiloBytes * 1024);
}

} // namespace detail

tUInt64 cSystem::GetPhysicalMemoryTotal()
{
    struct sysinfo oInfo;
    if (!ReadSysInfo(oInfo))
    {
        return 0;
    }
    return static_cast<tUInt64>(oInfo.totalram) * oInfo.mem_unit;
}

tUInt64 cSystem::GetPhysicalMemoryUsed(tBool bIncludeCaches)
{
    if (!bIncludeCaches)
    {
        return detail::ReadMemInfoUsed("/proc/meminfo");
    }
    struct sysinfo oInfo;
    if (!ReadSysInfo(oInfo))
    {
        return 0;
    }
    return static_cast<tUInt64>(oInfo.totalram - oInfo.freeram) * oInfo.mem_unit;
}

tUInt64 cSystem::GetVirtualMemoryTotal()
{
    struct sysinfo oInfo;
    if (!ReadSysInfo(oInfo))
    {
        return 0;
    }
    return (static_cast<tUInt64>(oInfo.totalram) + oInfo.totalswap) * oInfo.mem_unit;
}

tUInt64 cSystem::GetVirtualMemoryUsed()
{
    struct sysinfo oInfo;
    if (!ReadSysInfo(oInfo))
    {
        return 0;
    }
    return (static_cast<tUInt64>(oInfo.totalram - oInfo.freeram) +
            (oInfo.totalswap - oInfo.freeswap)) *
           oInfo.mem_unit;
}

tUInt64 cSystem::GetVirtualUserMemoryTotal()
{
    return GetVirtualMemoryTotal();
}

tUInt64 cSystem::GetVirtualUserMemoryUsed()
{
    return GetVirtualMemoryUsed();
}

tUInt64 cSystem::GetVirtualMemoryUsedByMe()
{
    return detail::ReadStatusFigure("/proc/self/status", "VmSize:");
}

tUInt64 cSystem::GetPhysicalMemoryUsedByMe()
{
    return detail::ReadStatusFigure("/proc/self/status", "VmRSS:");
}

} // namespace vexo_util
