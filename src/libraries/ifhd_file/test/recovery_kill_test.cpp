// A writer killed with SIGKILL at many points, then recovered: the copy
// holds every chunk the writer had put in the file (every kept one of a
// wrapped history), once, in recording order, byte for byte, and opens with
// the plain reader, which refuses each killed source with the index0 text.
#include <ifhd_file.h>

#include "support/chunk_chain.h"
#include "support/failure_paths.h"
#include "support/kill_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace recovery_kill_test
{

using namespace ifhd_test;
using ifhd::v201_v301::ChunkHeader;
using ifhd::v201_v301::FileHeader;
using ifhd::v201_v301::IndexedFileWriter;
using Direct = IndexedFileWriter;
using Nanoseconds = ifhd::v500::IndexedFileWriter;

// Plays scripted recordings in a child process, kills it at a chosen step, recovers the file it
// left and compares the copy with the script. Builders such as threeStreams() fill a Recording
// with the script and its step numbers, from which a row picks its KillPoint. runAndKill() reports
// how far the child came and which chunks were acknowledged. recoverAndCheck() then tries the
// plain reader on the killed file, recovers it, reads the copy through readCopy() and judges the
// script indices found there by the row's Expect. An empty string means success all along this
// path.
constexpr const char* index0_text =
    "Unable to find index0 extension (master index table). File seems to be corrupted.";
constexpr uint32_t synchronous = IndexedFileWriter::flag_synchronous;
// Time stamp ticks per second for Direct; Nanoseconds uses the constant below. start() hands the
// matching one to create().
constexpr int64_t second = 1000000;
constexpr int64_t nanosecond_second = 1000000000;
constexpr uint32_t big_chunk_size = 64u << 20;

// Entry n - 1 describes stream n. readCopy() looks names up by that position, so the ids must stay
// 1, 2, 3 in this order.
const std::vector<ifhd::RecoveryStream> stream_names = {
    {1, "video", {}}, {2, "can", {}}, {3, "lidar", {}}};

/// A script and the steps the rows kill at.
template <typename Writer>
struct Recording
{
    explicit Recording(const std::string& path) : script(path) {}

    KillScript<Writer> script;
    // This and the other step members hold step numbers returned by the script, not chunk indices.
    // A member that a builder does not set stays 0, so a row may only use those its builder fills.
    size_t create = 0;
    // Entry i is the step that writes script chunk i. This holds because the builders push each
    // writeChunk() result in call order, the big chunk included.
    std::vector<size_t> chunk_steps;
    std::vector<size_t> flushes;
    size_t big_chunk = 0;
    size_t quit_history = 0;
    /// Chunks written before quitHistory (0 without history).
    size_t history_chunks = 0;
    // recoverAndCheck() takes the file as closed once the last finished step reaches this one.
    size_t close = 0;
};

// With per_chunk the writer is put in its one-write-per-chunk mode. With batched the mode is left
// alone and a chunk does not count as acknowledged by its write, so the rows kill around flush
// steps instead.
enum class Way
{
    per_chunk,
    batched
};

template <typename Writer>
constexpr bool isNanoseconds()
{
    return std::is_same<Writer, Nanoseconds>::value;
}

/// The version the header must carry.
template <typename Writer>
uint32_t versionOf()
{
    return isNanoseconds<Writer>() ? ifhd::v500::version_id
                                   : ifhd::v201_v301::version_id_with_history_end_offset;
}

// Adds the opening steps that the builders share. The write mode is set before create, the version
// after it. A historyTime of 0 records without history; otherwise it is in the writer's own ticks,
// as in 4 * 1000000 for 4 s.
template <typename Writer>
void start(Recording<Writer>& recording, Way way, int64_t historyTime = 0)
{
    KillScript<Writer>& script = recording.script;
    if (way == Way::per_chunk)
    {
        script.step("one write per chunk", [](Writer& writer)
                    { writer.setDirectWriteMode(IndexedFileWriter::DW_OneWritePerChunk); });
    }
    else
    {
        script.acknowledgeOnWrite(false);
    }
    recording.create = script.create(script.path(), 0, synchronous, 0, historyTime, 0, 0, 0,
                                     nullptr, isNanoseconds<Writer>() ? nanosecond_second : second);
    if (isNanoseconds<Writer>())
    {
        // As the file layer does after create.
        script.setVersion(ifhd::v500::version_id);
    }
    // The script names stream 1 only. The names of streams 2 and 3 stand just in stream_names,
    // which recoverAndCheck() gives to the recovery.
    script.setStreamName(1, "video");
}

/// 40 chunks of three streams in an irregular order and of every fill.
template <typename Writer>
Recording<Writer> threeStreams(const std::string& path, Way way)
{
    Recording<Writer> recording(path);
    start(recording, way);
    KillScript<Writer>& script = recording.script;
    // 13 sizes, picked below with a stride of 7. As 7 and 13 share no factor, 13 chunks in a row
    // use each size once: index 0 takes 0, index 1 takes 1000, index 2 takes 1.
    const uint32_t sizes[] = {0, 1, 15, 16, 17, 31, 100, 1000, 4096, 5003, 64, 333, 70000};
    for (int index = 0; index < 40; ++index)
    {
        // The index / 3 term shifts the pattern every third chunk: indices 0 to 6 go to streams 1,
        // 3, 2, 2, 1, 3, 3. A recovery that sorted by stream or assumed a fixed rotation would
        // show.
        const uint16_t stream = static_cast<uint16_t>((index * 5 + index / 3) % 3 + 1);
        // Time stamps rise with the index and never repeat, which readCopy() needs to tell chunks
        // apart. Indices 0, 11, 22 and 33 carry flag 1, so lost flags are noticed.
        recording.chunk_steps.push_back(script.writeChunk(
            stream, sizes[(index * 7) % 13], 1000 + index * 250000, index % 11 == 0 ? 1u : 0u));
        // Flushes follow indices 5, 11, 17, 23, 29 and 35, which makes six. The last four chunks
        // have no flush of their own before close.
        if (way == Way::batched && index % 6 == 5)
        {
            recording.flushes.push_back(script.flush());
        }
    }
    recording.close = script.close();
    return recording;
}

/// Three small chunks, one of 64 MiB, two small ones.
Recording<Direct> bigChunk(const std::string& path)
{
    Recording<Direct> recording(path);
    start(recording, Way::per_chunk);
    KillScript<Direct>& script = recording.script;
    for (uint16_t stream = 1; stream <= 3; ++stream)
    {
        recording.chunk_steps.push_back(script.writeChunk(stream, 100 * stream, 1000 * stream));
    }
    // The step is kept twice: in big_chunk for the kill point and in chunk_steps so that its
    // entries still match the script's chunk indices.
    recording.big_chunk = script.writeChunk(2, big_chunk_size, 5000);
    recording.chunk_steps.push_back(recording.big_chunk);
    recording.chunk_steps.push_back(script.writeChunk(1, 17, 6000));
    recording.close = script.close();
    return recording;
}

/// A history of 4 s with a chunk every 0.5 s of three streams: the ring
/// wraps several times before quitHistory; ten chunks follow it.
Recording<Direct> wrappedHistory(const std::string& path)
{
    Recording<Direct> recording(path);
    start(recording, Way::per_chunk, 4 * second);
    KillScript<Direct>& script = recording.script;
    // Six sizes against three streams give each stream two sizes in turn: stream 1 gets 700 and 0,
    // stream 2 gets 33 and 129, stream 3 gets 2000 and 4100.
    const uint32_t sizes[] = {700, 33, 2000, 0, 129, 4100};
    int index = 0;
    // 60 chunks at 0.5 s reach 29.5 s, far more than the 4 s of history, so the first chunks must
    // have been dropped by the time the history ends.
    for (; index < 60; ++index)
    {
        recording.chunk_steps.push_back(script.writeChunk(static_cast<uint16_t>(index % 3 + 1),
                                                          sizes[index % 6], index * second / 2));
    }
    // Script indices below this count, here 60, are history chunks; those from it on were written
    // after quitHistory(). recoverAndCheck() and the rows behind the ring rely on this split.
    recording.history_chunks = script.chunks().size();
    recording.quit_history = script.quitHistory();
    // The index runs on from 60, so time stamps continue at 30 s and no pair of stream and time
    // stamp comes twice.
    for (; index < 70; ++index)
    {
        recording.chunk_steps.push_back(script.writeChunk(static_cast<uint16_t>(index % 3 + 1),
                                                          sizes[index % 6], index * second / 2));
    }
    recording.close = script.close();
    return recording;
}

/// The script chunk (index) that a chunk read back is, by stream and time,
/// checked byte for byte; an error text when it is none.
struct Copy
{
    // Script indices in the order the reader delivered the chunks, so order, gaps and repeats can
    // all be checked from this list.
    std::vector<size_t> chunks;
    std::string error;
    uint32_t version = 0;
};

// Finds the script index of each chunk by its stream and time stamp, then compares size, flags and
// payload. It returns at the first mismatch with the error set, and the indices collected so far
// are then incomplete. The script must not use a pair of stream and time stamp twice: the later
// chunk would replace the earlier one in the map.
template <typename Writer>
Copy readCopy(const std::string& path, const KillScript<Writer>& script)
{
    Copy copy;
    std::map<std::pair<uint16_t, int64_t>, size_t> by_key;
    for (size_t index = 0; index < script.chunks().size(); ++index)
    {
        by_key[{script.chunks()[index].stream, script.chunks()[index].time_stamp}] = index;
    }
    ifhd::v500::IndexedFileReader reader;
    try
    {
        reader.open(path, -1, 0);
        copy.version = reader.getVersionId();
        for (uint16_t stream = 1; stream <= 3; ++stream)
        {
            // A stream missing from the copy is no error here, since an early kill may leave no
            // chunk of it. Lost chunks are caught by the caller.
            if (reader.streamExists(stream) &&
                reader.getStreamName(stream) != stream_names[stream - 1].name)
            {
                copy.error =
                    "stream " + std::to_string(stream) + " named " + reader.getStreamName(stream);
                return copy;
            }
        }
        for (;;)
        {
            ChunkHeader* header = nullptr;
            void* data = nullptr;
            // The end of the file arrives as an exception and is the normal way out of the loop.
            // Other standard exceptions pass on to the outer handler and become the copy's error.
            try
            {
                reader.readNextChunk(header, data, 0, 0);
            }
            catch (const ifhd::exceptions::EndOfFile&)
            {
                break;
            }
            const auto found = by_key.find({header->stream_id, header->time_stamp});
            if (found == by_key.end())
            {
                copy.error = "a chunk the script did not write";
                return copy;
            }
            const ScriptChunk& expected = script.chunks()[found->second];
            // The stored size includes the 32 bytes of the chunk header: a chunk of 1000 bytes
            // reads 1032, an empty one 32.
            if (header->size != 32 + expected.size || header->flags != expected.flags ||
                !chunkPayloadMatches(expected, static_cast<const char*>(data), expected.size))
            {
                copy.error = "chunk " + std::to_string(expected.number) + " of stream " +
                             std::to_string(expected.stream) + " differs";
                return copy;
            }
            copy.chunks.push_back(found->second);
        }
        // The loop counts what can be read, the header what was recorded; a copy with a stale
        // count fails even if its chunks are all right.
        if (copy.chunks.size() != reader.getChunkCount())
        {
            copy.error = "the header counts " + std::to_string(reader.getChunkCount()) + " chunks";
        }
    }
    catch (const std::exception& error)
    {
        copy.error = std::string("the copy does not read: ") + error.what();
    }
    return copy;
}

/// The plain reader's failure to open @p path; "" when it opens.
std::string openFailure(const std::string& path)
{
    ifhd::v500::IndexedFileReader reader;
    try
    {
        reader.open(path, -1, 0);
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    return "";
}

/// What the rows expect of the copy.
enum class Expect
{
    /// The script's chunks from the first on, every acknowledged one.
    acknowledged,
    /// The chunks a closed run keeps, from the first on: every kept
    /// history chunk and every one acknowledged after quitHistory.
    kept,
    /// As acknowledged; a chunk cut off by the kill is reported lossy.
    torn_tail,
    /// Anything the script wrote, each once; or a clean failure.
    nothing
};

/// "" when the file @p killed that @p run left (or one made of it)
/// recovers as @p expect says.
template <typename Writer>
std::string recoverAndCheck(const Recording<Writer>& recording, const KillRun& run, Expect expect,
                            const std::string& killed, const std::vector<size_t>& kept = {})
{
    if (run.timed_out)
    {
        return "the child timed out";
    }
    if (!run.failure.empty())
    {
        return "the child failed: " + run.failure;
    }
    // A closed file may open with the plain reader. Any other must be refused with exactly
    // index0_text, so a file that opens, or that fails for a different reason, ends the check
    // here.
    const bool closed = run.last_done >= long(recording.close);
    const std::string refusal = openFailure(killed);
    if (!closed && refusal != index0_text)
    {
        return "the plain reader on the killed file: \"" + refusal + "\"";
    }

    const std::string target = killed + ".recovered";
    ifhd::RecoveryReport report;
    try
    {
        report = ifhd::recoverIndexedFile(killed, target, stream_names);
    }
    catch (const std::exception& error)
    {
        // Only rows that expect nothing accept a recovery that throws; for the others it is a
        // failure.
        if (expect == Expect::nothing)
        {
            return "";
        }
        return std::string("recovery failed: ") + error.what();
    }
    const Copy copy = readCopy(target, recording.script);
    if (!copy.error.empty())
    {
        return copy.error;
    }
    // The source's version; once a chunk is in the file, the caller's
    // (the early header).
    const uint32_t source_version = walkFileChunkChain(killed).header.version_id;
    // With no chunk copied only the first comparison counts, so a kill right after create() passes
    // with the version the source header holds at that moment.
    if (copy.version != source_version ||
        (!copy.chunks.empty() && copy.version != versionOf<Writer>()))
    {
        return "the copy has version " + std::to_string(copy.version) + ", the source " +
               std::to_string(source_version);
    }
    if (copy.chunks.size() != report.chunks_kept)
    {
        return "the report keeps " + std::to_string(report.chunks_kept) + " chunks, the copy has " +
               std::to_string(copy.chunks.size());
    }
    // Sorting puts repeats next to each other. It works on a second list because the checks below
    // need the recording order.
    std::vector<size_t> sorted = copy.chunks;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
    {
        return "a chunk twice in the copy";
    }
    // These rows stop here: gaps and lost chunks are allowed, while altered, foreign or repeated
    // chunks have already failed above.
    if (expect == Expect::nothing)
    {
        return "";
    }
    // Applies only when chunks are missing. If the child got through the whole script before the
    // kill, nothing was torn and no loss has to be reported.
    if (expect == Expect::torn_tail && copy.chunks.size() < recording.script.chunks().size() &&
        (report.lossless || report.stop != ifhd::RecoveryStop::ChunkCutOff))
    {
        return "the torn chunk is not reported: " + report.stop_text;
    }
    if (expect == Expect::acknowledged || expect == Expect::torn_tail)
    {
        // Position i must hold script chunk i, which makes the copy a prefix of the script without
        // gaps. It may be longer than the acknowledged part, as a chunk can be in the file before
        // its step is reported.
        for (size_t index = 0; index < copy.chunks.size(); ++index)
        {
            if (copy.chunks[index] != index)
            {
                return "copied chunk " + std::to_string(index) + " is script chunk " +
                       std::to_string(copy.chunks[index]);
            }
        }
        // As the copy is a prefix by now, comparing with its length is enough: acknowledged chunk
        // 7 needs a copy of at least 8 chunks.
        for (size_t acknowledged : run.acknowledged)
        {
            if (acknowledged >= copy.chunks.size())
            {
                return "acknowledged chunk " + std::to_string(acknowledged) + " missing (" +
                       report.stop_text + " at " + std::to_string(report.stop_offset) + ")";
            }
        }
        return "";
    }
    // Kept: a prefix of what the closed run kept, with every kept history
    // chunk and every chunk acknowledged after quitHistory.
    if (copy.chunks.size() > kept.size() ||
        !std::equal(copy.chunks.begin(), copy.chunks.end(), kept.begin()))
    {
        return "the copy is not in the kept chunks' order";
    }
    // The length of the shortest prefix of kept that covers the history chunks and the
    // acknowledged ones. If kept were 52 to 69 and chunk 60 the last one acknowledged, needed
    // would be 9.
    size_t needed = 0;
    for (size_t index = 0; index < kept.size(); ++index)
    {
        const bool history = kept[index] < recording.history_chunks;
        const bool acknowledged = std::find(run.acknowledged.begin(), run.acknowledged.end(),
                                            kept[index]) != run.acknowledged.end();
        if (history || acknowledged)
        {
            needed = index + 1;
        }
    }
    if (copy.chunks.size() < needed)
    {
        return std::to_string(copy.chunks.size()) + " chunks copied, " + std::to_string(needed) +
               " kept";
    }
    return "";
}

// One case of the table. run builds, kills, recovers and checks inside the given folder and
// returns "" or the reason for the failure. The name becomes part of the test's name, so it must
// be unique and consist of letters, digits and underscores.
struct RecoveryRow
{
    std::string name;
    std::function<std::string(const ScratchFolder& folder)> run;
};

// Googletest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of RecoveryRow. Without it a failing row would be printed as raw bytes.
void PrintTo(const RecoveryRow& row, std::ostream* out)
{
    *out << row.name;
}

template <typename Writer>
using Build = std::function<Recording<Writer>(const std::string&)>;

// Wraps a builder and a kill point in a row; no child runs until the test calls run. The point is
// a function because step numbers exist only once the builder has filled the Recording. Callers
// name Writer explicitly, since it cannot be deduced from a lambda passed as std::function.
template <typename Writer>
RecoveryRow row(std::string name, Build<Writer> build,
                std::function<KillPoint(const Recording<Writer>&)> point,
                Expect expect = Expect::acknowledged)
{
    return {std::move(name), [build, point, expect](const ScratchFolder& folder)
            {
                const std::string path = folder.join("killed.dat");
                const Recording<Writer> recording = build(path);
                const KillRun run = runAndKill(recording.script, point(recording));
                // A child that never got to the point would leave a different file from the one
                // the row is named after, and the checks might pass on it.
                if (!run.point_reached)
                {
                    return std::string("the kill point was never reported");
                }
                std::vector<size_t> kept;
                // What a ring keeps is not computed here but measured: an unkilled run of the same
                // script shows which indices survive. The comparison holds because the builder
                // produces the same chunks each time.
                if (expect == Expect::kept)
                {
                    // The same script, closed, read with the plain reader.
                    const Recording<Writer> closed = build(folder.join("closed.dat"));
                    const KillRun full = runAndKill(closed.script, KillPoint::never());
                    if (!full.finished)
                    {
                        return std::string("the closed run did not finish");
                    }
                    const Copy copy = readCopy(folder.join("closed.dat"), closed.script);
                    if (!copy.error.empty())
                    {
                        return "the closed run: " + copy.error;
                    }
                    kept = copy.chunks;
                    // Chunk 0 surviving means that the ring dropped nothing, and the row would no
                    // longer test a wrapped history.
                    if (kept.empty() || kept.front() == 0)
                    {
                        return std::string("the ring did not wrap");
                    }
                }
                return recoverAndCheck(recording, run, expect, path, kept);
            }};
}

Recording<Direct> perChunk(const std::string& path)
{
    return threeStreams<Direct>(path, Way::per_chunk);
}

Recording<Direct> batched(const std::string& path)
{
    return threeStreams<Direct>(path, Way::batched);
}

Recording<Nanoseconds> nanoseconds(const std::string& path)
{
    return threeStreams<Nanoseconds>(path, Way::per_chunk);
}

Recording<Nanoseconds> nanosecondsBatched(const std::string& path)
{
    return threeStreams<Nanoseconds>(path, Way::batched);
}

/// Killed in close between two of its writes: the file a kill before close
/// left, with the extension blocks a finished close puts behind the data
/// (@p withTable: and the table), the header still the one before close.
RecoveryRow closeCut(std::string name, bool withTable)
{
    return {std::move(name), [withTable](const ScratchFolder& folder)
            {
                const std::string path = folder.join("killed.dat");
                const Recording<Direct> recording = perChunk(path);
                const KillRun run =
                    runAndKill(recording.script, KillPoint::beforeStep(recording.close));
                // The file is read next, so the child must really have been held at the point,
                // with close not yet begun.
                if (!run.held)
                {
                    return std::string("not held before close");
                }
                const std::string before = readWholeFile(path);
                const Recording<Direct> closed = perChunk(folder.join("closed.dat"));
                if (!runAndKill(closed.script, KillPoint::never()).finished)
                {
                    return std::string("the closed run did not finish");
                }
                const std::string after = readWholeFile(folder.join("closed.dat"));
                // The header of the closed file tells where its table begins; the extension blocks
                // lie between the end of the data and that offset.
                const ChunkChain chain = walkChunkChain(after);
                const uint64_t table = chain.header.extension_offset;
                // The two files come from separate runs, so they may be spliced only if their data
                // areas agree byte for byte behind the 2048 header bytes and the table starts no
                // earlier than the data ends.
                if (after.compare(2048, before.size() - 2048, before, 2048) != 0 ||
                    table < before.size())
                {
                    return std::string("close rewrote the data area");
                }
                // Old header, then the closed file from byte 2048 on. With the table at 101000 in
                // a closed file of 102000 bytes, the cut has 101000 bytes without the table and
                // 102000 with it.
                const std::string cut =
                    before.substr(0, 2048) +
                    after.substr(2048, (withTable ? after.size() : table) - 2048);
                const std::string killed = folder.write("cut.dat", cut);
                // The run still says that close was not done, so the plain reader has to refuse
                // the cut file too, even with the table present.
                return recoverAndCheck(recording, run, Expect::acknowledged, killed);
            }};
}

// Builds the table in groups: before any data, between and inside chunks, around flushes, around
// close, and with a history. The lambdas capture loop variables by value because they are called
// long after the loop has ended.
std::vector<RecoveryRow> recoveryRows()
{
    std::vector<RecoveryRow> rows;
    // Before the first chunk: an empty closed file.
    rows.push_back(row<Direct>("after_create", perChunk,
                               [](const Recording<Direct>& r)
                               { return KillPoint::afterStep(r.create); }));
    rows.push_back(row<Direct>("before_the_first_chunk", perChunk,
                               [](const Recording<Direct>& r)
                               { return KillPoint::beforeStep(r.chunk_steps.front()); }));
    // Six chunks have been passed to the writer at this point, but none is acknowledged, so a copy
    // without chunks is accepted as well.
    rows.push_back(row<Direct>("batched_before_the_first_flush", batched,
                               [](const Recording<Direct>& r)
                               { return KillPoint::beforeStep(r.flushes.front()); }));

    // Many points of a 3-stream recording.
    for (size_t count : {1, 2, 3, 8, 13, 21, 29, 34, 39, 40})
    {
        rows.push_back(row<Direct>("after_chunk_" + std::to_string(count), perChunk,
                                   [count](const Recording<Direct>&)
                                   { return KillPoint::afterAcknowledged(count); }));
    }
    for (size_t chunk : {4, 18, 33})
    {
        // The index counts from 0, the name from 1: index 4 gives while_chunk_5_is_written.
        rows.push_back(row<Direct>("while_chunk_" + std::to_string(chunk + 1) + "_is_written",
                                   perChunk,
                                   [chunk](const Recording<Direct>& r)
                                   { return KillPoint::whileStep(r.chunk_steps[chunk]); }));
    }
    // The flushes with index 0, 2 and 5 come after 6, 18 and 36 chunks.
    for (size_t flush : {0, 2, 5})
    {
        rows.push_back(row<Direct>("batched_after_flush_" + std::to_string(flush + 1), batched,
                                   [flush](const Recording<Direct>& r)
                                   { return KillPoint::afterStep(r.flushes[flush]); }));
    }
    // The nanosecond writer (0x500): the copy is one too.
    rows.push_back(row<Nanoseconds>("nanoseconds_before_the_first_chunk", nanoseconds,
                                    [](const Recording<Nanoseconds>& r)
                                    { return KillPoint::beforeStep(r.chunk_steps.front()); }));
    for (size_t count : {5, 23, 40})
    {
        rows.push_back(row<Nanoseconds>("nanoseconds_after_chunk_" + std::to_string(count),
                                        nanoseconds,
                                        [count](const Recording<Nanoseconds>&)
                                        { return KillPoint::afterAcknowledged(count); }));
    }
    rows.push_back(row<Nanoseconds>("nanoseconds_batched_after_flush_4", nanosecondsBatched,
                                    [](const Recording<Nanoseconds>& r)
                                    { return KillPoint::afterStep(r.flushes[3]); }));
    rows.push_back(row<Nanoseconds>("nanoseconds_while_close_runs", nanoseconds,
                                    [](const Recording<Nanoseconds>& r)
                                    { return KillPoint::whileStep(r.close); }));
    rows.push_back(row<Direct>("batched_while_a_flush_runs", batched,
                               [](const Recording<Direct>& r)
                               { return KillPoint::whileStep(r.flushes[3]); }));

    // Inside a 64 MiB chunk: every earlier chunk.
    rows.push_back(row<Direct>(
        "while_a_64_MiB_chunk_is_written", bigChunk,
        [](const Recording<Direct>& r)
        {
            // The file size once the three small chunks are stored: 2048 header bytes plus their
            // stored sizes. Waiting until the file is larger puts the kill after the big chunk has
            // begun to reach the file, not merely after its step has started.
            uint64_t end = 2048;
            for (size_t index = 0; index < 3; ++index)
            {
                end += ifhd::v201_v301::chunkStoredSize(r.script.chunks()[index].size);
            }
            return KillPoint::whileStepWhenFileExceeds(r.big_chunk, end);
        },
        Expect::torn_tail));

    // In close: behind the index extensions, behind the table.
    rows.push_back(closeCut("after_the_index_extensions", false));
    rows.push_back(closeCut("after_the_table_before_the_header", true));
    rows.push_back(row<Direct>("while_close_runs", perChunk,
                               [](const Recording<Direct>& r)
                               { return KillPoint::whileStep(r.close); }));
    rows.push_back(row<Direct>("before_close", perChunk,
                               [](const Recording<Direct>& r)
                               { return KillPoint::beforeStep(r.close); }));
    // The one row of this group whose source is closed: the plain reader need not refuse it, yet
    // recovery must still copy the acknowledged chunks in order.
    rows.push_back(row<Direct>("after_close", perChunk,
                               [](const Recording<Direct>& r)
                               { return KillPoint::afterStep(r.close); }));

    // A wrapped history.
    rows.push_back(row<Direct>(
        "after_quitHistory_on_a_wrapped_ring", wrappedHistory,
        [](const Recording<Direct>& r) { return KillPoint::afterStep(r.quit_history); },
        Expect::kept));
    for (size_t after : {1, 5, 10})
    {
        // With 60 history chunks, the values 1, 5 and 10 select entries 60, 64 and 69, the last
        // being the final chunk before close.
        rows.push_back(row<Direct>(
            "after_chunk_" + std::to_string(after) + "_behind_the_ring", wrappedHistory,
            [after](const Recording<Direct>& r)
            { return KillPoint::afterStep(r.chunk_steps[r.history_chunks + after - 1]); },
            Expect::kept));
    }
    // Index 5 lies at 2.5 s, before 4 s of history have been recorded; 20 and 37 come after that,
    // and 59 is the last chunk before quitHistory().
    for (size_t chunk : {5, 20, 37, 59})
    {
        rows.push_back(row<Direct>(
            "during_the_history_after_chunk_" + std::to_string(chunk + 1), wrappedHistory,
            [chunk](const Recording<Direct>& r)
            { return KillPoint::afterStep(r.chunk_steps[chunk]); },
            Expect::nothing));
    }
    rows.push_back(row<Direct>(
        "while_quitHistory_runs", wrappedHistory,
        [](const Recording<Direct>& r) { return KillPoint::whileStep(r.quit_history); },
        Expect::nothing));
    return rows;
}

class RecoveryKillTable : public testing::TestWithParam<RecoveryRow>
{
};

TEST_P(RecoveryKillTable, CopyHoldsEveryChunkTheWriterLeft)
{
    ScratchFolder folder("ifhd_recovery_kill");
    // Comparing with "" makes Googletest print the returned reason when a row fails.
    EXPECT_EQ(GetParam().run(folder), "");
}

// recoveryRows() is called when the tests are registered, so it may only describe cases and must
// not start a child itself.
INSTANTIATE_TEST_SUITE_P(Writer, RecoveryKillTable, testing::ValuesIn(recoveryRows()),
                         [](const testing::TestParamInfo<RecoveryRow>& info)
                         { return info.param.name; });

} // namespace recovery_kill_test
