// The writer killed with SIGKILL at many points of a recording: the raw
// walk of the chunk chain finds every chunk the writer had put in the
// file, in order, byte for byte, once.
#include <ifhd_file.h>

#include "support/chunk_chain.h"
#include "support/failure_paths.h"
#include "support/kill_harness.h"
#include "written_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace kill_table_test
{

using namespace ifhd_test;
using ifhd::v201_v301::IndexedFileWriter;

constexpr uint32_t synchronous = IndexedFileWriter::flag_synchronous;
// Large enough that a kill can land while only part of the chunk is in the file.
constexpr uint32_t big_chunk_size = 64u << 20;

/// How the writer puts chunks into the file.
enum class Way
{
    /// One pwritev per chunk: a chunk is in the file once writeChunk returns.
    per_chunk,
    /// Batched (the default): chunks are in the file once a flush returns.
    batched,
    /// Write cache and write thread, drained to the last byte: chunks are in
    /// the file once a step waiting for getCacheUsage() == 0 returns.
    cache_drained,
    /// Write cache whose thread never reaches its threshold: chunks are in
    /// the file once stopAndFlushCache returns (after 37 chunks).
    cache_stopped
};

// Handed to create as the last argument and used as the unit of every ring timestamp, so that
// index * second puts chunks one second apart.
constexpr int64_t second = 1000000;
// One size for all ring chunks keeps the layout computable: each takes 1040 bytes in the file.
constexpr uint32_t ring_chunk_size = 1000;
/// A history of 10 s with a chunk a second keeps 12 chunks.
constexpr size_t ring_kept = 12;
// More than three rounds of the 12 chunks kept, so the oldest 28 are overwritten by the time
// quitHistory runs.
constexpr size_t ring_chunks = 40;
// Chunks written after quitHistory, with indexes 40 to 45. They go behind the ring and overwrite
// nothing.
constexpr size_t ring_appended = 6;

/// A script and the indexes of the steps the rows kill at.
template <typename Writer>
struct Recording
{
    explicit Recording(const std::string& path) : script(path) {}

    KillScript<Writer> script;
    /// The version the chunks must find in the header; 0: the writer's own.
    uint32_t version = 0;
    // Step numbers start at 0, so a member left at 0 cannot be told from a real step. A row may
    // use only the members that its builder fills in.
    size_t create = 0;
    // Filled in only when a version is asked for.
    size_t set_version = 0;
    // Indexed by the chunk's position in the script; the value is the step that writes it. This
    // translates between chunk numbers, as in KillRun::acknowledged, and step numbers, as
    // KillPoint takes them.
    std::vector<size_t> chunk_steps;
    size_t late_name = 0;
    size_t extension = 0;
    size_t big_chunk = 0;
    // Only the batched recordings fill this. The entries are in script order, so flushes[k] is the
    // flush number k + 1.
    std::vector<size_t> flushes;
    size_t close = 0;
    /// Write cache: the steps waiting for the thread, and stopAndFlushCache.
    std::vector<size_t> drains;
    size_t stop = 0;
    /// A write thread writes while the child is held.
    bool threaded = false;
    /// History ring: quitHistory, and the oldest chunk kept from then on.
    size_t quit = 0;
    size_t first_kept = 0;
    // The steps of the chunks behind the ring. They are in chunk_steps as well, at index 40 and
    // up.
    std::vector<size_t> appended;
};

// Adds the steps shared by threeStreams and bigChunk: the write mode, create, the version if one
// is asked for, and two stream names. Nothing is written yet; the steps run when runAndKill plays
// the script in the child. It must be called before any chunk is added, as the write mode has to
// be set ahead of create.
template <typename Writer>
void startRecording(Recording<Writer>& recording, uint32_t version, Way way)
{
    KillScript<Writer>& script = recording.script;
    if (way == Way::per_chunk)
    {
        script.step("one write per chunk",
                    [](Writer& writer)
                    { writer.setDirectWriteMode(IndexedFileWriter::DW_OneWritePerChunk); });
    }
    else
    {
        // In the other ways a chunk may still sit in a buffer or cache when writeChunk returns.
        // Counting it as acknowledged there would demand chunks that no one has promised; a later
        // step acknowledges them instead.
        script.acknowledgeOnWrite(false);
    }
    if (way == Way::cache_drained)
    {
        // Steps of one 16-byte piece: once a chunk is copied whole, the
        // thread writes until the cache is empty.
        recording.create =
            script.create(script.path(), 64 * 1024, 0, 0, 0, 0, 16, 16, nullptr, 1000000);
        // The thread may write more chunks between the report and the kill, so killAndCheck must
        // not expect the exact count.
        recording.threaded = true;
    }
    else if (way == Way::cache_stopped)
    {
        // The arguments equal those of the synchronous create below except for the flag. Leaving
        // out the flag is what brings in the cache and its thread.
        recording.create = script.create(script.path(), 0, 0, 0, 0, 0, 0, 0, nullptr, 1000000);
        recording.threaded = true;
    }
    else
    {
        // The synchronous flag rules out a write thread, so a child held at its report leaves the
        // file unchanged, which the exact count in killAndCheck relies on.
        recording.create =
            script.create(script.path(), 0, synchronous, 0, 0, 0, 0, 0, nullptr, 1000000);
    }
    if (version != 0)
    {
        // Kept for headerFailure, which compares it with the version found on disk.
        recording.version = version;
        recording.set_version = script.setVersion(version);
    }
    // Stream 3 is left unnamed here: threeStreams names it late, after chunks of it have been
    // written, and bigChunk never does.
    script.setStreamName(1, "video");
    script.setStreamName(2, "can");
    script.mark("streams named");
}

/// 48 chunks of three streams in an irregular order and of every fill,
/// some flagged; stream 3 is named and an extension added on the way.
template <typename Writer>
Recording<Writer> threeStreams(const std::string& path, uint32_t version = 0,
                               Way way = Way::per_chunk)
{
    Recording<Writer> recording(path);
    startRecording(recording, version, way);
    KillScript<Writer>& script = recording.script;
    // Sizes on both sides of multiples of 16, an empty chunk, and one of 70000 bytes that is
    // larger than the 64 KiB cache of the drained way.
    const uint32_t sizes[] = {0, 1, 15, 16, 17, 31, 100, 1000, 4096, 5003, 64, 333, 70000};
    for (int index = 0; index < 48; ++index)
    {
        // Gives the streams 1, 3, 2, 2, 1, 3, 3, 2, 1 for the first nine chunks: repeated and
        // skipped streams rather than a plain rotation, so a mix-up of the order shows.
        const uint16_t stream = static_cast<uint16_t>((index * 5 + index / 3) % 3 + 1);
        // 7 and the 13 sizes have no common factor, so any 13 chunks in a row use each size once:
        // 0, 1000, 1, 4096 and so on. With 48 chunks each size occurs at least three times.
        const uint32_t size = sizes[(index * 7) % (sizeof(sizes) / sizeof(sizes[0]))];
        // Timestamps rise by 250000 per chunk. Chunks 0, 11, 22, 33 and 44 carry flag 1, so a lost
        // or shifted flag can be noticed.
        recording.chunk_steps.push_back(script.writeChunk(stream, size, 1000 + index * 250000,
                                                          index % 11 == 0 ? 1u : 0u));
        if (way == Way::batched && index % 6 == 5)
        {
            // After chunks 5, 11, up to 47, which makes eight flushes; flushes[k] covers the first
            // 6 * (k + 1) chunks. The last one leaves nothing buffered for close.
            recording.flushes.push_back(script.flush());
        }
        if (way == Way::cache_drained && index % 6 == 5)
        {
            // Eight waits at the same places as the batched flushes. The final argument, true,
            // acknowledges all chunks pending so far once the cache has been seen empty.
            recording.drains.push_back(script.step(
                "wait for the write thread",
                [](Writer& writer)
                {
                    // Bounded by the harness's time-out.
                    while (writer.getCacheUsage() != 0)
                    {
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    }
                },
                true));
        }
        if (way == Way::cache_stopped && index == 36)
        {
            // Index 36 is the 37th chunk, and no earlier step in this way acknowledges any. The
            // remaining 11 chunks are written after the cache was stopped.
            recording.stop = script.step("stopAndFlushCache",
                                         [](Writer& writer) { writer.stopAndFlushCache(); }, true);
        }
        if (index == 20)
        {
            // Runs after chunk 20 and before chunk 21, so some chunks of stream 3 precede its name
            // in the recording.
            recording.late_name = script.setStreamName(3, "lidar");
        }
        if (index == 30)
        {
            recording.extension = script.step("append extension",
                                              [](Writer& writer)
                                              {
                                                  // The step runs later, when the script is played, so
                                                  // it builds its own text instead of pointing into
                                                  // this function's frame.
                                                  const std::string text = "calibration of the can stream";
                                                  writer.appendExtension("calibration", text.data(),
                                                                         text.size());
                                              });
        }
    }
    recording.close = script.close();
    return recording;
}

/// Three small chunks, one of 64 MiB, two small ones.
template <typename Writer>
Recording<Writer> bigChunk(const std::string& path, Way way = Way::per_chunk)
{
    Recording<Writer> recording(path);
    startRecording(recording, 0, way);
    KillScript<Writer>& script = recording.script;
    for (uint16_t stream = 1; stream <= 3; ++stream)
    {
        // Sizes of 100, 200 and 300 bytes at times 1000, 2000 and 3000. These are the chunks that
        // must survive a kill inside the big one.
        recording.chunk_steps.push_back(script.writeChunk(stream, 100 * stream, 1000 * stream));
    }
    if (way == Way::batched)
    {
        // Empties the buffer before the big chunk, so that the three small ones are acknowledged
        // whatever happens to the fourth.
        recording.flushes.push_back(script.flush());
    }
    recording.big_chunk = script.writeChunk(2, big_chunk_size, 5000);
    recording.chunk_steps.push_back(recording.big_chunk);
    // Two chunks behind the big one, of which the last is empty, show that the chain goes on
    // correctly after a chunk of this size.
    recording.chunk_steps.push_back(script.writeChunk(1, 17, 6000));
    recording.chunk_steps.push_back(script.writeChunk(3, 0, 7000));
    recording.close = script.close();
    return recording;
}

/// 40 chunks of 1000 bytes of three streams, one a second, through a
/// history of 10 s (it wraps after 12), quitHistory, six chunks behind the
/// ring, close. Batched: a flush after every second appended chunk.
template <typename Writer>
Recording<Writer> wrappedRing(const std::string& path, Way way)
{
    // Does not go through startRecording, because create needs a history duration here and all
    // three streams are named up front.
    Recording<Writer> recording(path);
    KillScript<Writer>& script = recording.script;
    if (way == Way::per_chunk)
    {
        script.step("one write per chunk",
                    [](Writer& writer)
                    { writer.setDirectWriteMode(IndexedFileWriter::DW_OneWritePerChunk); });
    }
    else
    {
        script.acknowledgeOnWrite(false);
    }
    // The fifth argument is the length of the history, 10 * second in the units of the last
    // argument.
    recording.create = script.create(script.path(), 0, synchronous, 0, 10 * second, 0, 0, 0,
                                     nullptr, second);
    script.setStreamName(1, "video");
    script.setStreamName(2, "can");
    script.setStreamName(3, "lidar");
    for (size_t index = 0; index < ring_chunks + ring_appended; ++index)
    {
        if (index == ring_chunks)
        {
            // Runs once, between chunk 39 and chunk 40: from here on chunks are appended instead
            // of overwriting the oldest.
            recording.quit = script.quitHistory();
        }
        // Chunk index has the timestamp index * second, so time, position and content order agree
        // and the kept chunks can be told by their index.
        const size_t step = script.writeChunk(uint16_t(1 + index % 3), ring_chunk_size,
                                              int64_t(index) * second, index % 7 == 0 ? 1u : 0u);
        recording.chunk_steps.push_back(step);
        if (index >= ring_chunks)
        {
            recording.appended.push_back(step);
            if (way == Way::batched && index % 2 == 1)
            {
                // Odd indexes from 41 on: the flushes follow chunks 41, 43 and 45, so the last one
                // leaves nothing pending before close.
                recording.flushes.push_back(script.flush());
            }
        }
    }
    // 40 - 12 = 28: chunks 28 to 39 are what the ring holds when quitHistory runs.
    recording.first_kept = ring_chunks - ring_kept;
    recording.close = script.close();
    return recording;
}

/// Where the data area ends behind the script's first @p count chunks
/// (all by default).
template <typename Writer>
uint64_t dataEnd(const KillScript<Writer>& script, size_t count = SIZE_MAX)
{
    // Adds up the stored sizes from the end of the file header. The result holds only for
    // recordings laid out one chunk after another; a ring overwrites its space, so its end is not
    // this sum.
    uint64_t end = ifhd::v201_v301::file_header_size;
    const auto& chunks = script.chunks();
    // The default count is SIZE_MAX, so it is cut to the number of chunks before it moves the
    // iterator; without this the iterator would run past the end.
    const auto last = chunks.begin() + std::ptrdiff_t(std::min(count, chunks.size()));
    for (auto chunk = chunks.begin(); chunk != last; ++chunk)
    {
        // The stored size is more than the payload: 1000 bytes take 1040.
        end += ifhd::v201_v301::chunkStoredSize(chunk->size);
    }
    return end;
}

/// "" when the run went as asked.
std::string runFailure(const KillRun& run, const KillPoint& point)
{
    // Tested first, because a child that timed out has also died of SIGKILL and would otherwise
    // pass for one killed on purpose.
    if (run.timed_out)
    {
        return "the child timed out";
    }
    if (!run.failure.empty())
    {
        return "the child failed: " + run.failure;
    }
    // Without a kill point the child must come to its own end with exit code 0.
    if (point.event == KillEvent::none)
    {
        if (!run.finished || run.exit_code != 0)
        {
            return "the child did not finish";
        }
    }
    else if (!run.point_reached)
    {
        return "the kill point was never reported";
    }
    else if (!run.finished && run.signal != SIGKILL)
    {
        // A child that finished is accepted: a kill meant to land while a step runs can arrive
        // after the last step is over.
        return "the child did not die of the kill";
    }
    return "";
}

/// "" when the header on disk is there after create and, once a chunk is
/// in the file, carries the caller's version and the byte order.
template <typename Writer>
std::string headerFailure(const Recording<Writer>& recording, const KillRun& run,
                          const ChunkChain& chain)
{
    // A kill before create returned promises no header, so only later kills are held to it.
    if (run.last_done >= long(recording.create) && !chain.has_header)
    {
        return "no header after create: " + chain.stop_reason;
    }
    // Between create and the first chunk the caller's version may not be on disk yet, so an empty
    // chain is not checked.
    if (!chain.chunks.empty())
    {
        // The early header: a chunk in the file means the caller's version
        // and the byte order are on disk.
        const uint32_t expected = recording.version != 0
                                      ? recording.version
                                      : ifhd::v201_v301::version_id_with_history_end_offset;
        if (chain.header.version_id != expected)
        {
            return "version " + std::to_string(chain.header.version_id) + " in the header";
        }
        if (chain.header.byte_order != ifhd::getCurrentPlatformByteorder())
        {
            return "byte order " + std::to_string(chain.header.byte_order) + " in the header";
        }
    }
    return "";
}

/// "" when the run went as asked and the file holds what it must.
template <typename Writer>
std::string killAndCheck(const Recording<Writer>& recording, KillPoint point)
{
    const KillScript<Writer>& script = recording.script;
    // Checks run from the general to the particular: whether the run went as planned, then the
    // header, then the chain, then exact counts. The first failure is returned, since later checks
    // would only report its consequences.
    const KillRun run = runAndKill(script, point);
    std::string failure = runFailure(run, point);
    if (!failure.empty())
    {
        return failure;
    }
    const std::string bytes = readWholeFile(script.path());
    const ChunkChain chain = walkChunkChain(bytes);
    failure = headerFailure(recording, run, chain);
    if (!failure.empty())
    {
        return failure;
    }
    // Covers every kind of kill: acknowledged chunks must be there, while more than those may be
    // found.
    failure = checkChain(chain, script, run);
    if (!failure.empty())
    {
        return failure;
    }
    // The exact count needs a child at rest. One killed in the middle of a step may have finished
    // a chunk it never reported, and a write thread may do so even while the child is held. In the
    // batched recording, held after the ninth chunk, exactly six are expected: the other three are
    // still in the buffer.
    if (run.held && !recording.threaded && chain.chunks.size() != run.acknowledged.size())
    {
        // Held at its report, the writer had written exactly what it
        // acknowledged.
        return std::to_string(chain.chunks.size()) + " chunks in the file, " +
               std::to_string(run.acknowledged.size()) + " acknowledged";
    }
    // Holds also when the kill arrived late, after close had returned: the file then has to be
    // complete.
    if (run.last_done >= long(recording.close))
    {
        // Closed before the kill: a finished file holding every chunk.
        if (chain.chunks.size() != script.chunks().size())
        {
            return "the finished file holds " + std::to_string(chain.chunks.size()) + " chunks";
        }
        // The finished file is read a second time by other means, so that the header's count and
        // the chunks read are compared with the script and not only with the raw walk.
        const WrittenFile file = readWrittenFile(script.path());
        if (file.header.chunk_count != script.chunks().size() ||
            file.chunks.size() != script.chunks().size())
        {
            return "the finished file's header counts " + std::to_string(file.header.chunk_count) +
                   " chunks";
        }
    }
    return "";
}

/// killAndCheck for a history ring: before quitHistory wrote its header
/// nothing is promised but soundness; from then on the walk in recording
/// order finds the chunks kept, then every acknowledged one behind the ring.
template <typename Writer>
std::string killAndCheckRing(const Recording<Writer>& recording, KillPoint point)
{
    const KillScript<Writer>& script = recording.script;
    const KillRun run = runAndKill(script, point);
    std::string failure = runFailure(run, point);
    if (!failure.empty())
    {
        return failure;
    }
    // Walks in recording order, which needs a header that says where the ring's oldest chunk lies;
    // the next branch handles a header that does not.
    const ChunkChain chain = walkFileRingChunkChain(script.path());
    failure = headerFailure(recording, run, chain);
    if (!failure.empty())
    {
        return failure;
    }
    if (!chain.has_header || !locatesWrappedRing(chain.header))
    {
        // Once quitHistory has returned, its header must be on disk. Before that, or while it
        // runs, a header that does not locate the ring is expected.
        if (run.last_done >= long(recording.quit))
        {
            return "quitHistory returned and the header does not locate the ring";
        }
        if (!chain.has_header)
        {
            // headerFailure has already ruled out a missing header after create returned, so this
            // is a kill inside create or earlier and there is nothing to walk.
            return "";
        }
        // In file order, and the chunk at the data offset may follow one
        // that lies elsewhere in the ring.
        const ChunkChain loose = walkChunkChain(*chain.file_bytes, chain.header,
                                                chainStart(chain.header), std::nullopt);
        // Neither order nor completeness is demanded, only that the chunks found are sound ones of
        // the script. A child that was not held may have died in the middle of a write, which the
        // last argument passes on.
        return checkSoundChunks(loose, script, !run.held);
    }
    // Chunks below first_kept, 28, were overwritten by design, so the comparison with the script
    // begins there although they had been acknowledged.
    failure = checkChain(chain, script, run, recording.first_kept);
    if (!failure.empty())
    {
        return failure;
    }
    // The 12 kept chunks are due even when the kill hit a later append. The reason and place where
    // the walk stopped go into the message, as they tell which link is broken.
    if (chain.chunks.size() < ring_kept)
    {
        return "the walk found " + std::to_string(chain.chunks.size()) + " chunks of the ring (" +
               chain.stop_reason + " at " + std::to_string(chain.end) + ")";
    }
    size_t behind = 0;
    for (size_t acknowledged : run.acknowledged)
    {
        // Acknowledged numbers below 40 belong to the ring and are already counted by ring_kept.
        // With chunks 40 to 43 acknowledged, behind is 4 and the file must hold 16.
        behind += acknowledged >= ring_chunks ? 1 : 0;
    }
    if (run.held && chain.chunks.size() != ring_kept + behind)
    {
        return std::to_string(chain.chunks.size()) + " chunks in the file, " +
               std::to_string(ring_kept + behind) + " kept and acknowledged";
    }
    if (run.last_done >= long(recording.close))
    {
        // 12 + 6 = 18, not the 46 chunks written: the finished header must not count the
        // overwritten ones.
        const size_t all = ring_kept + ring_appended;
        const WrittenFile file = readWrittenFile(script.path(), false);
        if (chain.chunks.size() != all || file.header.chunk_count != all)
        {
            return "the finished file holds " + std::to_string(chain.chunks.size()) +
                   " chunks, its header counts " + std::to_string(file.header.chunk_count);
        }
    }
    return "";
}

// One kill as a test parameter. The row holds only a name and a function; the recording is built
// when the test runs, so listing the rows starts no child and touches no file.
struct KillRow
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    std::string name;
    // Builds the recording at the given path, kills the writer and returns "" or what went wrong.
    std::function<std::string(const std::string& path)> run;
};

// GoogleTest finds this by the parameter's namespace, so it has to stay beside KillRow; without it
// the bytes of the struct would be printed.
void PrintTo(const KillRow& row, std::ostream* out)
{
    *out << row.name;
}

// Callers have to name the writer, as in row<Direct>, because it cannot be deduced from a lambda
// passed as std::function. The point is a function of the recording, since step numbers are known
// only once the script is built.
template <typename Writer>
KillRow row(std::string name, std::function<Recording<Writer>(const std::string&)> build,
            std::function<KillPoint(const Recording<Writer>&)> point)
{
    return {std::move(name), [build, point](const std::string& path)
            {
                const Recording<Writer> recording = build(path);
                return killAndCheck(recording, point(recording));
            }};
}

using Direct = IndexedFileWriter;
using Nanoseconds = ifhd::v500::IndexedFileWriter;

// These one-argument functions give each recording the signature that row and ringRow take; a
// template with default arguments does not convert to it by itself.
Recording<Direct> direct(const std::string& path)
{
    return threeStreams<Direct>(path);
}

Recording<Nanoseconds> nanoseconds(const std::string& path)
{
    // Sets the version explicitly, so this recording has a set_version step and headerFailure
    // expects this version instead of the default.
    return threeStreams<Nanoseconds>(path, ifhd::v500::version_id);
}

Recording<Direct> big(const std::string& path)
{
    return bigChunk<Direct>(path);
}

Recording<Direct> batched(const std::string& path)
{
    return threeStreams<Direct>(path, 0, Way::batched);
}

Recording<Direct> bigBatched(const std::string& path)
{
    return bigChunk<Direct>(path, Way::batched);
}

Recording<Direct> ring(const std::string& path)
{
    return wrappedRing<Direct>(path, Way::per_chunk);
}

Recording<Direct> ringBatched(const std::string& path)
{
    return wrappedRing<Direct>(path, Way::batched);
}

Recording<Direct> cacheDrained(const std::string& path)
{
    return threeStreams<Direct>(path, 0, Way::cache_drained);
}

Recording<Direct> cacheStopped(const std::string& path)
{
    return threeStreams<Direct>(path, 0, Way::cache_stopped);
}

// Same as row but for the ring's check: killAndCheck would demand the chunks that the history has
// overwritten.
KillRow ringRow(std::string name, std::function<Recording<Direct>(const std::string&)> build,
                std::function<KillPoint(const Recording<Direct>&)> point)
{
    return {std::move(name), [build, point](const std::string& path)
            {
                const Recording<Direct> recording = build(path);
                return killAndCheckRing(recording, point(recording));
            }};
}

std::vector<KillRow> killRows()
{
    std::vector<KillRow> rows;
    // Before the first chunk.
    rows.push_back(row<Direct>("while_create_runs", direct,
                               [](const Recording<Direct>& r) { return KillPoint::whileStep(r.create); }));
    rows.push_back(row<Direct>("after_create", direct,
                               [](const Recording<Direct>& r) { return KillPoint::afterStep(r.create); }));
    rows.push_back(row<Nanoseconds>("after_the_version_is_set", nanoseconds,
                                    [](const Recording<Nanoseconds>& r)
                                    { return KillPoint::afterStep(r.set_version); }));
    rows.push_back(row<Direct>("before_the_first_chunk", direct,
                               [](const Recording<Direct>& r)
                               { return KillPoint::beforeStep(r.chunk_steps.front()); }));
    rows.push_back(row<Nanoseconds>("before_the_first_nanosecond_chunk", nanoseconds,
                                    [](const Recording<Nanoseconds>& r)
                                    { return KillPoint::beforeStep(r.chunk_steps.front()); }));
    // A kill while a step runs is not tied to a place inside it. The chunk may be absent, cut off
    // or complete, and the checks accept each of these.
    rows.push_back(row<Direct>("while_the_first_chunk_is_written", direct,
                               [](const Recording<Direct>& r)
                               { return KillPoint::whileStep(r.chunk_steps.front()); }));
    rows.push_back(row<Nanoseconds>("while_the_first_nanosecond_chunk_is_written", nanoseconds,
                                    [](const Recording<Nanoseconds>& r)
                                    { return KillPoint::whileStep(r.chunk_steps.front()); }));

    // Mid-stream.
    for (size_t count : {1, 2, 3, 7, 12, 20, 21, 31, 33, 47, 48})
    {
        // Held right at the acknowledgement. 20 and 21 lie next to the chunk after which stream 3
        // is named, 31 is the last chunk before the extension, and 48 is all of them with close
        // still to come.
        rows.push_back(row<Direct>("after_chunk_" + std::to_string(count) + "_is_in_the_file",
                                   direct, [count](const Recording<Direct>&)
                                   { return KillPoint::afterAcknowledged(count); }));
    }
    // Zero-based indexes; the names count from 1, so index 5 becomes while_chunk_6_is_written.
    for (size_t chunk : {5, 17, 29, 41})
    {
        rows.push_back(row<Direct>("while_chunk_" + std::to_string(chunk + 1) + "_is_written",
                                   direct, [chunk](const Recording<Direct>& r)
                                   { return KillPoint::whileStep(r.chunk_steps[chunk]); }));
    }
    for (size_t chunk : {9, 26})
    {
        rows.push_back(row<Nanoseconds>("after_nanosecond_chunk_" + std::to_string(chunk + 1),
                                        nanoseconds, [chunk](const Recording<Nanoseconds>& r)
                                        { return KillPoint::afterStep(r.chunk_steps[chunk]); }));
    }
    rows.push_back(row<Direct>("after_a_stream_is_named_late", direct,
                               [](const Recording<Direct>& r) { return KillPoint::afterStep(r.late_name); }));
    rows.push_back(row<Direct>("after_an_extension_is_appended", direct,
                               [](const Recording<Direct>& r) { return KillPoint::afterStep(r.extension); }));

    // Inside a 64 MiB chunk: every chunk before it intact.
    // Killed once its first bytes, then half of it, are in the file.
    for (uint64_t beyond : {uint64_t(0), uint64_t(big_chunk_size / 2)})
    {
        rows.push_back(row<Direct>("while_a_64_MiB_chunk_is_written_" + std::to_string(beyond >> 20) +
                                       "_MiB_in",
                                   big, [beyond](const Recording<Direct>& r)
                                   {
                                       // The end of the first three chunks is where the big one
                                       // starts. With 0 the kill comes as soon as the file grows
                                       // past that, with half the size once 32 MiB more are there.
                                       return KillPoint::whileStepWhenFileExceeds(
                                           r.big_chunk, dataEnd(r.script, 3) + beyond);
                                   }));
    }
    // The fourth acknowledged chunk is the big one, after three small ones.
    rows.push_back(row<Direct>("after_a_64_MiB_chunk_is_in_the_file", big,
                               [](const Recording<Direct>&) { return KillPoint::afterAcknowledged(4); }));

    // Inside close.
    rows.push_back(row<Direct>("while_close_runs", direct,
                               [](const Recording<Direct>& r) { return KillPoint::whileStep(r.close); }));
    rows.push_back(row<Nanoseconds>("while_close_runs_nanoseconds", nanoseconds,
                                    [](const Recording<Nanoseconds>& r)
                                    { return KillPoint::whileStep(r.close); }));
    // All 48 chunks are in the file but close has written nothing, so the walk must find them in a
    // file that was never finished.
    rows.push_back(row<Direct>("before_close", direct,
                               [](const Recording<Direct>& r) { return KillPoint::beforeStep(r.close); }));
    // Once the first extension block, then once the master index, is partly
    // in the file.
    for (uint64_t beyond : {0, 4096})
    {
        rows.push_back(row<Direct>("while_close_writes_" + std::to_string(beyond) +
                                       "_bytes_behind_the_data",
                                   direct, [beyond](const Recording<Direct>& r)
                                   {
                                       // Past the end of the last chunk only close adds to the
                                       // file, so this size is reached only inside that step.
                                       return KillPoint::whileStepWhenFileExceeds(
                                           r.close, dataEnd(r.script) + beyond);
                                   }));
    }
    rows.push_back(row<Direct>("while_close_runs_behind_a_64_MiB_chunk", big,
                               [](const Recording<Direct>& r) { return KillPoint::whileStep(r.close); }));
    rows.push_back(row<Direct>("after_close", direct,
                               [](const Recording<Direct>& r) { return KillPoint::afterStep(r.close); }));
    // The control: the script runs to its end, which brings in the checks of the finished file.
    rows.push_back(row<Direct>("not_killed", direct,
                               [](const Recording<Direct>&) { return KillPoint::never(); }));

    // Batched: what a flush returned for is in the file; the 64 MiB chunk,
    // larger than the buffer, goes out at once behind the flushed ones.
    for (size_t flush : {0, 3, 7})
    {
        // Flushes 1, 4 and 8 stand for 6, 24 and 48 acknowledged chunks.
        rows.push_back(row<Direct>("batched_after_flush_" + std::to_string(flush + 1), batched,
                                   [flush](const Recording<Direct>& r)
                                   { return KillPoint::afterStep(r.flushes[flush]); }));
    }
    // The ninth chunk comes three after the first flush, so the file must hold six chunks and none
    // of the buffered three.
    rows.push_back(row<Direct>("batched_between_flushes", batched,
                               [](const Recording<Direct>& r)
                               { return KillPoint::afterStep(r.chunk_steps[8]); }));
    // The third flush puts out chunks 13 to 18. The 12 before them are acknowledged already; of
    // these six any whole number may be found.
    rows.push_back(row<Direct>("batched_while_a_flush_runs", batched,
                               [](const Recording<Direct>& r)
                               { return KillPoint::whileStep(r.flushes[2]); }));
    rows.push_back(row<Direct>("batched_while_a_64_MiB_chunk_goes_out", bigBatched,
                               [](const Recording<Direct>& r)
                               {
                                   return KillPoint::whileStepWhenFileExceeds(
                                       r.big_chunk, dataEnd(r.script, 3) + big_chunk_size / 2);
                               }));
    rows.push_back(row<Direct>("batched_while_close_runs", batched,
                               [](const Recording<Direct>& r) { return KillPoint::whileStep(r.close); }));
    rows.push_back(row<Direct>("batched_not_killed", batched,
                               [](const Recording<Direct>&) { return KillPoint::never(); }));

    // History ring, one write per chunk and batched: wrapped, killed before
    // quitHistory (only sound chunks), while and after it (the chunks kept,
    // in recording order), behind the ring, inside close.
    struct RingWay
    {
        const char* name;
        Recording<Direct> (*build)(const std::string&);
    };
    // Both ways run the same ten kills, and the prefix keeps their names apart.
    for (const RingWay& way : {RingWay{"ring", ring}, RingWay{"ring_batched", ringBatched}})
    {
        const std::string prefix = way.name;
        const auto build = way.build;
        // Index 30 is the 31st chunk: two full rounds of 12 and seven more.
        rows.push_back(ringRow(prefix + "_wrapped_twice", build,
                               [](const Recording<Direct>& r)
                               { return KillPoint::afterStep(r.chunk_steps[30]); }));
        // Index 24 begins the third round, so this chunk goes over the oldest one in the ring.
        rows.push_back(ringRow(prefix + "_while_a_chunk_wraps", build,
                               [](const Recording<Direct>& r)
                               { return KillPoint::whileStep(r.chunk_steps[24]); }));
        rows.push_back(ringRow(prefix + "_before_quitHistory", build,
                               [](const Recording<Direct>& r) { return KillPoint::beforeStep(r.quit); }));
        rows.push_back(ringRow(prefix + "_while_quitHistory_runs", build,
                               [](const Recording<Direct>& r) { return KillPoint::whileStep(r.quit); }));
        rows.push_back(ringRow(prefix + "_after_quitHistory", build,
                               [](const Recording<Direct>& r) { return KillPoint::afterStep(r.quit); }));
        // The third chunk behind the ring, index 42. In the batched way the flush after index 41
        // has already acknowledged the two before it.
        rows.push_back(ringRow(prefix + "_while_a_chunk_is_appended", build,
                               [](const Recording<Direct>& r)
                               { return KillPoint::whileStep(r.appended[2]); }));
        rows.push_back(ringRow(prefix + "_before_close", build,
                               [](const Recording<Direct>& r) { return KillPoint::beforeStep(r.close); }));
        rows.push_back(ringRow(prefix + "_while_close_runs", build,
                               [](const Recording<Direct>& r) { return KillPoint::whileStep(r.close); }));
        rows.push_back(ringRow(prefix + "_while_close_writes_behind_the_data", build,
                               [](const Recording<Direct>& r)
                               {
                                   // 2048 + 18 * 1040 = 20768, the end of the 12 ring places and
                                   // the six chunks behind them. dataEnd would add up all 46
                                   // chunks and give a size this file need not reach.
                                   return KillPoint::whileStepWhenFileExceeds(
                                       r.close, 2048 + (ring_kept + ring_appended) * 1040);
                               }));
        rows.push_back(ringRow(prefix + "_not_killed", build,
                               [](const Recording<Direct>&) { return KillPoint::never(); }));
    }
    // Four chunks behind the ring are acknowledged one by one, so the held file must hold 12 + 4 =
    // 16.
    rows.push_back(ringRow("ring_after_a_chunk_is_appended", ring,
                           [](const Recording<Direct>& r)
                           { return KillPoint::afterStep(r.appended[3]); }));
    // The second flush follows index 43 and so leads to the same 16 chunks by way of the buffer.
    rows.push_back(ringRow("ring_batched_after_a_flush_behind_the_ring", ringBatched,
                           [](const Recording<Direct>& r)
                           { return KillPoint::afterStep(r.flushes[1]); }));

    // Write cache with its thread: what a drained cache or stopAndFlushCache
    // returned for is in the file, whatever the thread wrote beyond it is
    // whole.
    for (size_t drain : {0, 3, 7})
    {
        rows.push_back(row<Direct>("cache_after_drain_" + std::to_string(drain + 1), cacheDrained,
                                   [drain](const Recording<Direct>& r)
                                   { return KillPoint::afterStep(r.drains[drain]); }));
    }
    // These kills fall between two drains: after chunks 9, 21 and 34 only 6, 18 and 30 are
    // acknowledged. What the thread has written beyond that varies from run to run.
    for (size_t chunk : {8, 20, 33})
    {
        rows.push_back(row<Direct>("cache_after_chunk_" + std::to_string(chunk + 1) +
                                       "_is_copied",
                                   cacheDrained, [chunk](const Recording<Direct>& r)
                                   { return KillPoint::afterStep(r.chunk_steps[chunk]); }));
    }
    // The fifth drain waits for chunks 25 to 30; the 24 before them are acknowledged.
    rows.push_back(row<Direct>("cache_while_the_thread_drains", cacheDrained,
                               [](const Recording<Direct>& r)
                               { return KillPoint::whileStep(r.drains[4]); }));
    rows.push_back(row<Direct>("cache_drained_while_close_runs", cacheDrained,
                               [](const Recording<Direct>& r) { return KillPoint::whileStep(r.close); }));
    rows.push_back(row<Direct>("cache_drained_not_killed", cacheDrained,
                               [](const Recording<Direct>&) { return KillPoint::never(); }));
    // No chunk is acknowledged at this point, so an empty chain passes; any chunk that is found
    // must still match the script.
    rows.push_back(row<Direct>("cache_before_stopAndFlushCache", cacheStopped,
                               [](const Recording<Direct>& r) { return KillPoint::beforeStep(r.stop); }));
    rows.push_back(row<Direct>("cache_while_stopAndFlushCache_runs", cacheStopped,
                               [](const Recording<Direct>& r) { return KillPoint::whileStep(r.stop); }));
    // 2048 is the size of the file header, so the kill comes as soon as chunk data makes the file
    // longer than that.
    rows.push_back(row<Direct>("cache_while_stopAndFlushCache_writes", cacheStopped,
                               [](const Recording<Direct>& r)
                               { return KillPoint::whileStepWhenFileExceeds(r.stop, 2048); }));
    // Requires the 37 chunks written before the stop, all acknowledged by this one step.
    rows.push_back(row<Direct>("cache_after_stopAndFlushCache", cacheStopped,
                               [](const Recording<Direct>& r) { return KillPoint::afterStep(r.stop); }));
    rows.push_back(row<Direct>("cache_while_close_runs", cacheStopped,
                               [](const Recording<Direct>& r) { return KillPoint::whileStep(r.close); }));
    rows.push_back(row<Direct>("cache_while_close_writes_behind_the_data", cacheStopped,
                               [](const Recording<Direct>& r)
                               {
                                   return KillPoint::whileStepWhenFileExceeds(r.close,
                                                                              dataEnd(r.script));
                               }));
    rows.push_back(row<Direct>("cache_after_close", cacheStopped,
                               [](const Recording<Direct>& r) { return KillPoint::afterStep(r.close); }));
    return rows;
}

class KillTable : public testing::TestWithParam<KillRow>
{
};

TEST_P(KillTable, WalkFindsEveryAcknowledgedChunk)
{
    // A folder for each row, so that no test finds the file of another.
    ScratchFolder folder("ifhd_kill");
    // Comparing with "" instead of testing a bool makes the failure text appear in the test's
    // output.
    EXPECT_EQ(GetParam().run(folder.join("killed.dat")), "");
}

// The generator names each test after its row, so a single kill can be selected by its name in a
// test filter.
INSTANTIATE_TEST_SUITE_P(Writer, KillTable, testing::ValuesIn(killRows()),
                         [](const testing::TestParamInfo<KillRow>& info) { return info.param.name; });

} // namespace kill_table_test
