// Heap statistics of the C allocator: its XML report where it can be read,
// else its summary counters.
#include <vexo_util/sys/system.h>

#include <vexo_util/std/dom.h>

#include "system_private.h"

#include <cstdio>
#include <cstdlib>
#include <malloc.h>

namespace vexo_util
{
namespace
{

tInt64 SizeOf(const cDOMElement& oElement)
{
    return strtoll(oElement.GetAttribute("size", "").GetPtr(), nullptr, 10);
}

/// The "size" of the root's child found by @p strQuery; false when absent.
tBool FindSize(cDOMElement& oRoot, const tChar* strQuery, tInt64& nSize)
{
    cDOMElement* pElement = nullptr;
    if (oRoot.FindNode(strQuery, pElement) != ERR_NOERROR || pElement == nullptr)
    {
        return false;
    }
    nSize = SizeOf(*pElement);
    return true;
}

struct tHeapCounters
{
    tUInt64 nArena;
    tUInt64 nMapped;
    tUInt64 nFree;
    tUInt64 nUsed;
};

tHeapCounters ReadHeapCounters()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    // The older counters are 32 bits wide and wrap on heaps beyond 2 GiB.
    const struct mallinfo2 oInfo = mallinfo2();
#else
    const struct mallinfo oInfo = mallinfo();
#endif
    return {static_cast<tUInt64>(oInfo.arena), static_cast<tUInt64>(oInfo.hblkhd),
            static_cast<tUInt64>(oInfo.fordblks), static_cast<tUInt64>(oInfo.uordblks)};
}

} // namespace

namespace detail
{

tBool ReadMallocReport(const tChar* strReport, tUInt64 nMappedBytes, tUInt64& nMallocTotal,
                       tUInt64& nMallocFree, tUInt64& nMallocUsed)
{
    if (strReport == nullptr)
    {
        return false;
    }
    cDOM oReport;
    if (oReport.FromString(strReport, true) != ERR_NOERROR)
    {
        return false;
    }
    cDOMElement* pRoot = nullptr;
    if (oReport.FindNode("/malloc", pRoot) != ERR_NOERROR || pRoot == nullptr ||
        pRoot->GetAttribute("version", "") != "1")
    {
        return false;
    }
    tInt64 nSystem = 0;
    if (!FindSize(*pRoot, "system[@type='current']", nSystem))
    {
        return false;
    }

    tInt64 nTotal = nSystem;
    tInt64 nFree = 0;
    tInt64 nSize = 0;
    if (FindSize(*pRoot, "total[@type='rest']", nSize))
    {
        nFree = nSize;
    }
    if (FindSize(*pRoot, "total[@type='fast']", nSize))
    {
        nFree += nSize;
    }
    if (FindSize(*pRoot, "total[@type='mmap']", nSize))
    {
        nTotal += nSize;
    }
    else
    {
        nTotal += static_cast<tInt64>(nMappedBytes);
    }
    if (nTotal < nFree)
    {
        return false;
    }
    nMallocTotal = static_cast<tUInt64>(nTotal);
    nMallocFree = static_cast<tUInt64>(nFree);
    nMallocUsed = static_cast<tUInt64>(nTotal - nFree);
    return true;
}

} // namespace detail

tResult cSystem::GetMallocInfo(tUInt64& nMallocTotal, tUInt64& nMallocFree, tUInt64& nMallocUsed)
{
    nMallocTotal = 0;
    nMallocFree = 0;
    nMallocUsed = 0;
    const tHeapCounters oCounters = ReadHeapCounters();

    tBool bRead = false;
    char* pReport = nullptr;
    size_t nReportSize = 0;
    FILE* pStream = open_memstream(&pReport, &nReportSize);
    if (pStream != nullptr)
    {
        const tBool bWritten = malloc_info(0, pStream) == 0;
        // Closing makes the text complete and terminated.
        fclose(pStream);
        if (bWritten && pReport != nullptr)
        {
            bRead = detail::ReadMallocReport(pReport, oCounters.nMapped, nMallocTotal, nMallocFree,
                                             nMallocUsed);
        }
        free(pReport);
    }

    if (!bRead)
    {
        nMallocTotal = oCounters.nArena + oCounters.nMapped;
        nMallocFree = oCounters.nFree;
        nMallocUsed = oCounters.nUsed + oCounters.nMapped;
    }
    return ERR_NOERROR;
}

} // namespace vexo_util
