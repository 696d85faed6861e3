// Writes the dump file format documented in profiler.h.
#ifndef VEXO_PROFILER_SRC_DUMP_WRITER_H
#define VEXO_PROFILER_SRC_DUMP_WRITER_H

#include <vexo_profiler/profiler.h>

#include <cstdint>
#include <string>
#include <vector>

namespace profiler
{
namespace detail
{

struct DumpDescription
{
    std::string name;
    Colour colour;
};

struct DumpThread
{
    uint32_t id;
    std::string name;
};

/// The number of blocks written, 0 when @p file could not be written (a
/// partly written file is removed).
uint32_t writeDump(const char* file, const std::vector<DumpDescription>& descriptions,
                   const std::vector<DumpThread>& threads,
                   const std::vector<BlockRecord>& blocks) noexcept;

} // namespace detail
} // namespace profiler

#endif // VEXO_PROFILER_SRC_DUMP_WRITER_H
