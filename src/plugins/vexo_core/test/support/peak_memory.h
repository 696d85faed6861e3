// The process's peak resident memory as /proc/self/status gives it, with
// the peak reset first, so that a test bounds the memory one step takes.
#ifndef VEXOCORE_TEST_PEAK_MEMORY_H
#define VEXOCORE_TEST_PEAK_MEMORY_H

#include <cstddef>
#include <fstream>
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
