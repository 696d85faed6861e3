// The process's resident memory as /proc/self/status gives it: the peak
// while one step runs (the peak reset first), and the memory that lives
// after freed memory went back to the system, so that a test bounds the
// memory one step takes or keeps.
#ifndef VEXOCORE_TEST_PEAK_MEMORY_H
#define VEXOCORE_TEST_PEAK_MEMORY_H

#include <malloc.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEXOCORE_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(VEXOCORE_TEST_ASAN)
#define VEXOCORE_TEST_ASAN 1
#endif
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VEXOCORE_TEST_TSAN 1
#endif
#endif
#if defined(__SANITIZE_THREAD__) && !defined(VEXOCORE_TEST_TSAN)
#define VEXOCORE_TEST_TSAN 1
#endif
#ifdef VEXOCORE_TEST_ASAN
#include <sanitizer/allocator_interface.h>
#endif

#include <cstddef>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace vexo_core_test
{

/// A field of /proc/self/status in bytes ("VmHWM", "VmRSS"); 0 when missing.
inline std::size_t StatusBytes(const std::string& strField)
{
    std::ifstream oStatus("/proc/self/status");
    std::string strLine;
    while (std::getline(oStatus, strLine))
    {
        if (strLine.compare(0, strField.size() + 1, strField + ":") == 0)
        {
            std::istringstream oValue(strLine.substr(strField.size() + 1));
            std::size_t nKiB = 0;
            oValue >> nKiB;
            return nKiB * 1024;
        }
    }
    return 0;
}

/// Gives freed memory back to the system (under AddressSanitizer also
/// what its quarantine keeps), so that the resident memory is what lives.
inline void ReleaseFreedMemory()
{
#ifdef VEXOCORE_TEST_ASAN
    __sanitizer_purge_allocator();
#else
    malloc_trim(0);
#endif
}

/// The resident memory of what lives, after ReleaseFreedMemory.
inline std::size_t LiveResidentBytes()
{
    ReleaseFreedMemory();
    return StatusBytes("VmRSS");
}

/// The bytes the heap's live blocks take, as the allocator counts them:
/// without what the allocator keeps of freed blocks.
inline std::size_t LiveHeapBytes()
{
#ifdef VEXOCORE_TEST_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 sInfo = mallinfo2();
    return sInfo.uordblks + sInfo.hblkhd;
#endif
}

/// The resident memory that @p nHeld live heap bytes may take: with the
/// allocator's own overhead, under AddressSanitizer also its shadow, size
/// classes and the pages transient blocks leave behind; unbounded under
/// ThreadSanitizer, whose allocator gives nothing back.
inline std::size_t ResidentBoundFor(std::size_t nHeld)
{
#if defined(VEXOCORE_TEST_ASAN)
    return nHeld * 5 / 2;
#elif defined(VEXOCORE_TEST_TSAN)
    (void)nHeld;
    return std::numeric_limits<std::size_t>::max();
#else
    return nHeld * 7 / 4;
#endif
}

/// How far the peak resident memory rises above the present one while
/// @p fnStep runs.
template <typename tStep>
std::size_t PeakGrowthOf(tStep&& fnStep)
{
    // "5" resets the peak to the present resident memory.
    {
        std::ofstream oClear("/proc/self/clear_refs");
        oClear << "5";
    }
    const std::size_t nBefore = StatusBytes("VmRSS");
    fnStep();
    const std::size_t nPeak = StatusBytes("VmHWM");
    return nPeak > nBefore ? nPeak - nBefore : 0;
}

} // namespace vexo_core_test

#endif // VEXOCORE_TEST_PEAK_MEMORY_H
