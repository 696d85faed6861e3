/*
 * Turns recorded blocks into a text file of tab-separated lines: a header, then descriptions,
 * threads and blocks, so a reader knows the thread names before the first block. writeDump opens
 * the file, prints each list and passes every name through writeName. Single writes go unchecked;
 * the stream's error state is looked at once, at the end.
 */
#include "dump_writer.h"

#include <cinttypes>
#include <cstdio>

#include <sys/stat.h>

namespace profiler
{
namespace detail
{
namespace
{

// Keeps every record on one line and the tab free for separating fields.
void writeName(std::FILE* out, const std::string& name)
{
    for (const char c : name)
    {
        switch (c)
        {
        // The backslash is escaped too, so that a name holding a backslash and a t reads back
        // differently from one holding a tab.
        case '\\':
            std::fputs("\\\\", out);
            break;
        case '\t':
            std::fputs("\\t", out);
            break;
        case '\n':
            std::fputs("\\n", out);
            break;
        case '\r':
            std::fputs("\\r", out);
            break;
        default:
            std::fputc(c, out);
            break;
        }
    }
}

} // namespace

uint32_t writeDump(const char* file, const std::vector<DumpDescription>& descriptions,
                   const std::vector<DumpThread>& threads,
                   const std::vector<BlockRecord>& blocks) noexcept
{
    if (file == nullptr || *file == '\0')
    {
        return 0;
    }
    std::FILE* out = std::fopen(file, "wb");
    if (out == nullptr)
    {
        return 0;
    }
    // Only a half-written regular file is worth removing; a device, a pipe or
    // a socket the caller named is not ours to delete.
    struct stat info{};
    const bool regular = ::fstat(::fileno(out), &info) == 0 && S_ISREG(info.st_mode);
    std::fputs("vexo_profiler_dump\t1\n", out);
    for (const DumpDescription& description : descriptions)
    {
        // Padded to eight hex digits: 0xf is written as 0000000f.
        std::fprintf(out, "description\t%08" PRIx32 "\t", description.colour);
        writeName(out, description.name);
        std::fputc('\n', out);
    }
    for (const DumpThread& thread : threads)
    {
        std::fprintf(out, "thread\t%" PRIu32 "\t", thread.id);
        writeName(out, thread.name);
        std::fputc('\n', out);
    }
    uint32_t written = 0;
    for (const BlockRecord& block : blocks)
    {
        std::fprintf(out,
                     "block\t%" PRIu32 "\t%" PRIu32 "\t%" PRIu64 "\t%" PRIu64 "\t%08" PRIx32 "\t",
                     block.threadId, block.depth, block.begin, block.end, block.colour);
        writeName(out, block.name);
        std::fputc('\n', out);
        ++written;
    }
    // The error mark stays set once a write fails, and has to be read before fclose ends the
    // stream. fclose flushes what is still buffered, so it can be the first to fail.
    const bool failed = std::ferror(out) != 0;
    if (std::fclose(out) != 0 || failed)
    {
        if (regular)
        {
            std::remove(file);
        }
        return 0;
    }
    return written;
}

} // namespace detail
} // namespace profiler
