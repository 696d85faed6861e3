// dat_recover <file> [<target>]: recovers one DAT recording whose writer was
// killed into a new file, with the stream names and types of the journal
// beside it, and tells what was kept and what was lost.
#include "recording_target.h"

#include <vexo_file/recover.h>

#include <vexorecorder/recording_journal_data.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace
{

// These numbers are spelled out again in usage_text and compared as plain 0 and 1 by the crash
// test, so a change here has to reach both.
constexpr int exit_lossless = 0;
constexpr int exit_lossy = 1;
constexpr int exit_failure = 2;

const char* const usage_text =
    "usage: dat_recover <file> [<target>]\n"
    "\n"
    "Recovers a DAT recording whose writer was killed into a new file, with\n"
    "the stream names and types kept in <file>.journal, and prints what was\n"
    "kept and what was lost. The default target is <file> without \".dat\"\n"
    "followed by \"_recovered.dat\" (\"_recovered_2.dat\", ... when taken);\n"
    "an existing target is never overwritten. A recording of the recorder\n"
    "recovered without <target> is moved beside <file>, to the file name it\n"
    "was to get (never a temporary name; with the recorder's collision suffix\n"
    "when that name is taken).\n"
    "\n"
    "exit status: 0 nothing lost, 1 something lost, 2 usage error or a file\n"
    "that cannot be read or recovered.\n";

/// Creates @p path unless it exists: the target is taken.
bool reserve(const std::string& path)
{
    // O_EXCL makes the test for an existing file and the creation one step, so two runs cannot
    // both take the same name. The empty file left behind holds the name until the recovery fills
    // it.
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (file < 0)
    {
        // errno still holds the reason from open() here; both callers read it to tell a taken name
        // from other errors.
        return false;
    }
    ::close(file);
    return true;
}

// Returns a name that is already reserved, so the empty file exists when the caller gets it.
// "drive.dat" gives "drive_recovered.dat", then "drive_recovered_2.dat" and so on up to "_999". A
// source without ".dat" keeps its whole name as the stem.
std::string defaultTarget(const std::string& source)
{
    std::string stem = source;
    const std::string suffix = ".dat";
    if (stem.size() > suffix.size() &&
        stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0)
    {
        stem.resize(stem.size() - suffix.size());
    }
    for (int number = 1; number < 1000; ++number)
    {
        const std::string name = stem + "_recovered" +
                                 (number == 1 ? std::string() : "_" + std::to_string(number)) +
                                 ".dat";
        if (reserve(name))
        {
            return name;
        }
        // Only a taken name is worth another number. Other errors, such as a missing folder or no
        // write permission, end the search at once with their own text.
        if (errno != EEXIST)
        {
            throw std::runtime_error("cannot create " + name + ": " + std::strerror(errno));
        }
    }
    throw std::runtime_error("no free target name beside " + source);
}

// Formats with integers only, so no nanosecond is rounded away: 1500000000 gives "1.500000000 s".
// The sign is printed apart from the number because -500000000 has a whole part of 0, which could
// not carry it.
std::string seconds(int64_t nanoseconds)
{
    char text[64];
    const char* sign = nanoseconds < 0 ? "-" : "";
    // Negating in unsigned arithmetic is defined even for the smallest int64_t, whose magnitude
    // does not fit into int64_t.
    const uint64_t magnitude = nanoseconds < 0 ? uint64_t(0) - static_cast<uint64_t>(nanoseconds)
                                               : static_cast<uint64_t>(nanoseconds);
    std::snprintf(text, sizeof(text), "%s%" PRIu64 ".%09" PRIu64 " s", sign,
                  magnitude / 1000000000u, magnitude % 1000000000u);
    return text;
}

// Quotes the data only if each byte is printable ASCII; a single other byte turns the output into
// a size such as "12 bytes", which keeps control characters off the terminal.
std::string userDataText(const std::vector<uint8_t>& data)
{
    for (uint8_t byte : data)
    {
        if (byte < 0x20 || byte > 0x7E)
        {
            return std::to_string(data.size()) + " bytes";
        }
    }
    return "\"" + std::string(data.begin(), data.end()) + "\"";
}

void print(const std::string& source, const std::string& target,
           const vexo_file::RecoverResult& result)
{
    std::printf("recovered %s into %s (version 0x%x)\n", source.c_str(), target.c_str(),
                result.version_id);
    if (result.journal_found)
    {
        // The temporary string behind c_str() lives until the end of the full printf statement, so
        // the pointer stays valid for the call.
        std::printf("journal: %zu streams, target version %u%s%s\n", result.journal.streams.size(),
                    result.journal.target_version,
                    result.journal.history_active ? ", still in its history" : "",
                    result.journal.user_data.empty()
                        ? ""
                        : (", user data " + userDataText(result.journal.user_data)).c_str());
    }
    else if (!result.journal_error.empty())
    {
        std::printf("journal: unreadable (%s)\n", result.journal_error.c_str());
    }
    else
    {
        std::printf("journal: none\n");
    }
    uint64_t items = 0;
    int64_t first = 0;
    int64_t last = 0;
    for (const vexo_file::RecoveredStream& stream : result.streams)
    {
        // Streams without items are left out so that their times cannot widen the range. The first
        // stream with items sets both bounds, since starting from 0 would pull the minimum down to
        // 0. This relies on items being increased last. 5 items from 3 s to 9 s and 2 items from 1
        // s to 4 s give 7 items, 1 s to 9 s.
        if (stream.items > 0)
        {
            first = items == 0 ? stream.first_time : std::min(first, stream.first_time);
            last = items == 0 ? stream.last_time : std::max(last, stream.last_time);
            items += stream.items;
        }
    }
    std::printf("kept: %zu streams, %" PRIu64 " items", result.streams.size(), items);
    if (items > 0)
    {
        std::printf(", %s to %s", seconds(first).c_str(), seconds(last).c_str());
    }
    std::printf("\n");
    for (const vexo_file::RecoveredStream& stream : result.streams)
    {
        const std::string name = stream.name.empty() ? "(unnamed)" : "\"" + stream.name + "\"";
        std::printf("  stream %u %s: %" PRIu64 " items", unsigned(stream.stream_id), name.c_str(),
                    stream.items);
        if (stream.items > 0)
        {
            std::printf(", %s to %s", seconds(stream.first_time).c_str(),
                        seconds(stream.last_time).c_str());
        }
        std::printf("\n");
    }
    if (result.times_clamped > 0)
    {
        std::printf("warning: %" PRIu64 " time stamps beyond the range of nanoseconds for "
                    "version 0x%x, shown at its bounds\n",
                    result.times_clamped, result.version_id);
    }
    // The two reports below are independent: damage in the container and a journal that was not
    // found can both be printed for one recording. A whole container without a journal still
    // counts as lossy.
    if (result.lossless)
    {
        std::printf("lost: nothing\n");
        return;
    }
    if (!result.container.lossless)
    {
        const uint64_t stretches = result.container.damaged_stretches;
        if (stretches > 0)
        {
            std::printf("lost: %" PRIu64 " bytes in %" PRIu64
                        " damaged %s, the first at offset %" PRIu64 " (%s)\n",
                        result.bytes_lost, stretches, stretches == 1 ? "stretch" : "stretches",
                        result.container.stop_offset, result.container.stop_text.c_str());
        }
        else
        {
            std::printf("lost: %s, at offset %" PRIu64 "\n", result.container.stop_text.c_str(),
                        result.container.stop_offset);
        }
    }
    if (!result.journal_found)
    {
        std::printf("lost: the stream names and types (%s journal %s)\n",
                    result.journal_error.empty() ? "no" : "unreadable",
                    vexo_file::journalPath(source).c_str());
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h"))
    {
        std::fputs(usage_text, stdout);
        return exit_lossless;
    }
    // A leading '-' is refused in both places, so a file with such a name has to be given with a
    // folder, as in "./-x.dat".
    if (arguments.empty() || arguments.size() > 2 || arguments[0].empty() ||
        arguments[0][0] == '-' ||
        (arguments.size() == 2 && (arguments[1].empty() || arguments[1][0] == '-')))
    {
        std::fputs(usage_text, stderr);
        return exit_failure;
    }
    const std::string& source = arguments[0];
    std::string target;
    try
    {
        if (arguments.size() == 2)
        {
            target = arguments[1];
            // Refusing by return instead of by exception matters: target is already set, and the
            // catch handler below would delete the existing file. Naming the existing source as
            // the target is refused here too.
            if (!reserve(target))
            {
                std::fprintf(stderr, "dat_recover: %s: %s\n", target.c_str(),
                             errno == EEXIST ? "exists, not overwritten" : std::strerror(errno));
                return exit_failure;
            }
        }
        else
        {
            target = defaultTarget(source);
        }
        const vexo_file::RecoverResult result = vexo_file::recover(source, target);
        vexo::recorder::tRecordingJournalData recording;
        // The parse runs only without an explicit target, so a name chosen by the user is never
        // changed. When it is skipped, recording keeps its default state for the loop over
        // referenced files below.
        if (arguments.size() == 1 && result.journal_found &&
            vexo::recorder::ParseRecordingJournalData(result.journal.user_data, recording))
        {
            std::string why;
            // The recovery is already done at this point. A journal name that cannot be used, or a
            // failed move, is reported on stderr but does not change the exit status.
            if (!dat_recover::makeRecordingTarget(source, recording, why))
            {
                std::fprintf(stderr, "dat_recover: %s not moved: %s\n", target.c_str(),
                             why.c_str());
            }
            else
            {
                std::string moved;
                const tResult moving =
                    vexo::recorder::MoveToRecordingTarget(target, recording, moved);
                if (moving.IsFailed())
                {
                    std::fprintf(stderr, "dat_recover: cannot move %s to %s: %s\n",
                                 target.c_str(), recording.strTargetFileName.c_str(),
                                 moving.GetDescription());
                }
                // Taken over after a failed move as well, so the name printed below and the file
                // the catch handler would remove both depend on what MoveToRecordingTarget left in
                // moved.
                target = moved;
            }
        }
        print(source, target, result);
        for (const std::string& referenced : recording.vecReferencedFiles)
        {
            std::printf("references %s\n", referenced.c_str());
        }
        return result.lossless ? exit_lossless : exit_lossy;
    }
    catch (const std::exception& error)
    {
        // target is empty when defaultTarget threw, and then there is nothing to remove. Otherwise
        // the file was created by this run, and a partial result is deleted so that it cannot pass
        // for a recovered recording.
        if (!target.empty())
        {
            ::unlink(target.c_str());
        }
        std::fprintf(stderr, "dat_recover: %s: %s\n", source.c_str(), error.what());
        return exit_failure;
    }
}
