// Kills a container writer at a chosen point: a forked child runs a writing
// script step by step, reports through a socket when a step starts, when it
// is done and when a chunk is in the file, and waits after each report until
// the parent lets it go on. At the chosen report the parent sends SIGKILL
// instead and reaps the child. The file left behind is checked with a raw
// walk of its chunk chain (chunk_chain.h): every chunk the child
// acknowledged must be there, in order, byte for byte, once.
//
//   KillScript<IndexedFileWriter> script(path);
//   script.create(path, 0, flag_synchronous, 0, 0, 0, 0, 0, nullptr, 1000000);
//   script.writeChunk(1, 100, 1000);
//   const size_t closing = script.close();
//   const KillRun run = runAndKill(script, KillPoint::whileStep(closing));
//   const std::string failure = checkChain(walkFileChunkChain(path), script, run);
//
// The writer class and its create arguments are the script's. Chunk data
// is derived from (stream, number), so the parent checks it without the
// child's help. Like forked_child.h, nothing here may use the test
// framework's assertions in the child.
#ifndef IFHD_FILE_TEST_SUPPORT_KILL_HARNESS_H
#define IFHD_FILE_TEST_SUPPORT_KILL_HARNESS_H

#include "chunk_chain.h"
#include "forked_child.h"

#include <ifhd/v201_v301/records.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ifhd_test
{

/// A chunk of a script: chunk @p number (from 0, per stream) of @p stream.
struct ScriptChunk
{
    uint16_t stream = 0;
    uint64_t number = 0;
    uint32_t size = 0;
    int64_t time_stamp = 0;
    uint32_t flags = 0;
};

namespace detail
{

inline uint64_t payloadWord(uint16_t stream, uint64_t number, uint64_t word)
{
    // splitmix64 of a seed from all three, so neighbouring chunks differ in
    // every word.
    uint64_t value = (uint64_t(stream) << 48) ^ (number * 0x9E3779B97F4A7C15ull) ^
                     (word * 0xD1B54A32D192ED03ull);
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

} // namespace detail

/// Bytes [@p offset, @p offset + @p length) of the data of chunk @p number
/// of @p stream.
inline void fillChunkPayload(uint16_t stream, uint64_t number, uint64_t offset, char* out,
                             size_t length)
{
    while (length > 0)
    {
        const uint64_t value = detail::payloadWord(stream, number, offset / 8);
        const size_t skip = static_cast<size_t>(offset % 8);
        const size_t take = std::min(length, sizeof(value) - skip);
        std::memcpy(out, reinterpret_cast<const char*>(&value) + skip, take);
        out += take;
        offset += take;
        length -= take;
    }
}

inline std::string chunkPayload(const ScriptChunk& chunk)
{
    std::string data(chunk.size, '\0');
    fillChunkPayload(chunk.stream, chunk.number, 0, &data[0], data.size());
    return data;
}

/// Compares without building the whole payload (chunks of 64 MiB).
inline bool chunkPayloadMatches(const ScriptChunk& chunk, const char* data, uint64_t size)
{
    if (size != chunk.size)
    {
        return false;
    }
    char expected[65536];
    for (uint64_t offset = 0; offset < size; offset += sizeof(expected))
    {
        const size_t length = static_cast<size_t>(std::min<uint64_t>(sizeof(expected), size - offset));
        fillChunkPayload(chunk.stream, chunk.number, offset, expected, length);
        if (std::memcmp(expected, data + offset, length) != 0)
        {
            return false;
        }
    }
    return true;
}

/// What the child reports.
enum class KillEvent : uint8_t
{
    none = 0,
    /// The step is about to run (its chunk data is ready).
    started = 1,
    /// The step returned.
    done = 2,
    /// A chunk is in the file: value is the chunk's index in the script.
    acknowledged = 3,
    /// A step threw; its text follows.
    failed = 4,
    /// Every step is done; the child exits without destroying the writer.
    finished = 5,
};

/// Where the parent kills: when the child reports @p event for step
/// @p value (started, done), or its @p value-th acknowledged chunk (from 1).
struct KillPoint
{
    KillEvent event = KillEvent::none;
    uint64_t value = 0;
    /// At a start: let the step run, then kill at once (true), or once the
    /// file is larger than @p file_size_above bytes (when not 0).
    bool let_run = false;
    uint64_t file_size_above = 0;

    /// The step is let go and killed at once: the kill lands in the step
    /// (a long write) or just after it began.
    static KillPoint whileStep(size_t step) { return {KillEvent::started, step, true, 0}; }
    /// The step is let go and killed once the file grew above @p size
    /// bytes: inside a step that writes several times (close).
    static KillPoint whileStepWhenFileExceeds(size_t step, uint64_t size)
    {
        return {KillEvent::started, step, true, size};
    }
    /// Before the step starts: the child is held at its report.
    static KillPoint beforeStep(size_t step) { return {KillEvent::started, step, false, 0}; }
    /// Held right after the step returned.
    static KillPoint afterStep(size_t step) { return {KillEvent::done, step, false, 0}; }
    /// Held right after the @p count-th chunk reached the file.
    static KillPoint afterAcknowledged(size_t count)
    {
        return {KillEvent::acknowledged, count, false, 0};
    }
    /// Not killed: the script runs to its end.
    static KillPoint never() { return {}; }
};

/**
 * The steps a child runs with one writer of class @p Writer, built in
 * order; each adding call returns the new step's index. Steps that call
 * what only some writers have (flush, quitHistory) compile only when used.
 */
template <typename Writer>
class KillScript
{
public:
    using Action = std::function<void(Writer&)>;
    /// Writes @p chunk with @p data (its derived payload).
    using ChunkAction = std::function<void(Writer&, const ScriptChunk& chunk, const std::string& data)>;

    struct Step
    {
        std::string name;
        Action action;
        /// Index into chunks() for a step that writes a chunk.
        std::optional<size_t> chunk;
        ChunkAction chunk_action;
        /// When it returns, the chunks written before are in the file.
        bool writes_out = false;
    };

    /// @p path is the file the walk looks at afterwards.
    explicit KillScript(std::string path) : _path(std::move(path)) {}

    const std::string& path() const { return _path; }
    const std::vector<Step>& steps() const { return _steps; }
    const std::vector<ScriptChunk>& chunks() const { return _chunks; }

    /// true (the default): a chunk is in the file once writeChunk returned,
    /// as with the direct writer. false: chunks are acknowledged when a
    /// step that writes out (flush, quitHistory, close, or one added with
    /// writes_out) returns.
    void acknowledgeOnWrite(bool on) { _acknowledge_on_write = on; }
    bool acknowledgesOnWrite() const { return _acknowledge_on_write; }

    /// writer.create(arguments...), the arguments copied into the script.
    template <typename... Arguments>
    size_t create(Arguments... arguments)
    {
        auto kept = std::make_tuple(arguments...);
        return step("create",
                    [kept](Writer& writer)
                    {
                        std::apply([&writer](const auto&... values) { writer.create(values...); },
                                   kept);
                    });
    }

    /// Sets the header's version_id, as the file layer does after create.
    size_t setVersion(uint32_t version)
    {
        return step("set version",
                    [version](Writer& writer)
                    {
                        ifhd::v201_v301::FileHeader* header = nullptr;
                        writer.getHeaderRef(header);
                        header->version_id = version;
                    });
    }

    /// The stream's next chunk, @p size bytes at @p time_stamp.
    size_t writeChunk(uint16_t stream, uint32_t size, int64_t time_stamp, uint32_t flags = 0)
    {
        return writeChunkWith(stream, size, time_stamp, flags,
                              [](Writer& writer, const ScriptChunk& chunk, const std::string& data)
                              {
                                  writer.writeChunk(chunk.stream, data.data(), chunk.size,
                                                    chunk.time_stamp, chunk.flags);
                              });
    }

    /// The stream's next chunk, written by @p action.
    size_t writeChunkWith(uint16_t stream, uint32_t size, int64_t time_stamp, uint32_t flags,
                          ChunkAction action)
    {
        ScriptChunk chunk;
        chunk.stream = stream;
        chunk.number = _next_number[stream]++;
        chunk.size = size;
        chunk.time_stamp = time_stamp;
        chunk.flags = flags;
        _chunks.push_back(chunk);
        Step added;
        added.name = "write chunk " + std::to_string(chunk.number) + " of stream " +
                     std::to_string(stream);
        added.chunk = _chunks.size() - 1;
        added.chunk_action = std::move(action);
        _steps.push_back(std::move(added));
        return _steps.size() - 1;
    }

    size_t setStreamName(uint16_t stream, std::string name)
    {
        return step("set stream name",
                    [stream, name](Writer& writer) { writer.setStreamName(stream, name.c_str()); });
    }

    size_t flush()
    {
        return step("flush", [](Writer& writer) { writer.flush(); }, true);
    }

    size_t quitHistory()
    {
        return step("quitHistory", [](Writer& writer) { writer.quitHistory(); }, true);
    }

    size_t close()
    {
        return step("close", [](Writer& writer) { writer.close(); }, true);
    }

    /// Does nothing; its reports are a point to kill at.
    size_t mark(std::string name)
    {
        return step(std::move(name), [](Writer&) {});
    }

    size_t step(std::string name, Action action, bool writes_out = false)
    {
        Step added;
        added.name = std::move(name);
        added.action = std::move(action);
        added.writes_out = writes_out;
        _steps.push_back(std::move(added));
        return _steps.size() - 1;
    }

private:
    std::string _path;
    std::vector<Step> _steps;
    std::vector<ScriptChunk> _chunks;
    std::map<uint16_t, uint64_t> _next_number;
    bool _acknowledge_on_write = true;
};

/// What the parent saw.
struct KillRun
{
    /// The chosen report arrived and SIGKILL was sent.
    bool point_reached = false;
    /// The child was held at its report when killed: the file is exactly
    /// as the script left it there.
    bool held = false;
    /// The child ran every step (before the kill, or not killed at all).
    bool finished = false;
    bool timed_out = false;
    /// The signal that ended the child (SIGKILL when the kill hit it).
    int signal = 0;
    int exit_code = -1;
    /// "step name: text" of a step that threw.
    std::string failure;
    /// Indexes into the script's chunks, in the order the child reported
    /// them in the file, including reports it sent just before it died.
    std::vector<size_t> acknowledged;
    /// The last step that started and the last one done, -1 for none.
    long last_started = -1;
    long last_done = -1;
};

namespace detail
{

constexpr size_t kill_report_size = 9;

/// Reports and, but for the last reports, waits until the parent lets the
/// child go on; a parent gone ends the child.
inline void sendReport(int socket, KillEvent event, uint64_t value)
{
    char record[kill_report_size];
    record[0] = static_cast<char>(event);
    std::memcpy(record + 1, &value, sizeof(value));
    writeFully(socket, record, sizeof(record));
    if (event == KillEvent::failed || event == KillEvent::finished)
    {
        return;
    }
    char go = 0;
    for (;;)
    {
        const ssize_t got = ::read(socket, &go, 1);
        if (got < 0 && errno == EINTR)
        {
            continue;
        }
        if (got != 1)
        {
            ::_exit(child_exception_exit_code);
        }
        return;
    }
}

inline uint64_t fileSize(const std::string& path)
{
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 ? static_cast<uint64_t>(status.st_size) : 0;
}

template <typename Writer>
[[noreturn]] void runScript(int socket, const KillScript<Writer>& script)
{
    using Step = typename KillScript<Writer>::Step;
    // Never destroyed: a script without close leaves the file as a kill
    // would, and _exit skips the parent's exit handlers.
    Writer* writer = nullptr;
    std::vector<size_t> pending;
    const std::vector<Step>& steps = script.steps();
    size_t index = 0;
    try
    {
        writer = new Writer();
        for (; index < steps.size(); ++index)
        {
            const Step& step = steps[index];
            std::string data;
            if (step.chunk)
            {
                data = chunkPayload(script.chunks()[*step.chunk]);
            }
            sendReport(socket, KillEvent::started, index);
            if (step.chunk)
            {
                step.chunk_action(*writer, script.chunks()[*step.chunk], data);
                if (script.acknowledgesOnWrite())
                {
                    sendReport(socket, KillEvent::acknowledged, *step.chunk);
                }
                else
                {
                    pending.push_back(*step.chunk);
                }
            }
            else
            {
                step.action(*writer);
            }
            if (step.writes_out)
            {
                for (size_t chunk : pending)
                {
                    sendReport(socket, KillEvent::acknowledged, chunk);
                }
                pending.clear();
            }
            sendReport(socket, KillEvent::done, index);
        }
    }
    catch (const std::exception& error)
    {
        sendReport(socket, KillEvent::failed, index);
        const std::string text =
            (index < steps.size() ? steps[index].name : std::string("writer")) + ": " + error.what();
        writeFully(socket, text.data(), text.size());
        ::close(socket);
        ::_exit(child_exception_exit_code);
    }
    catch (...)
    {
        sendReport(socket, KillEvent::failed, index);
        const std::string text = "unknown exception";
        writeFully(socket, text.data(), text.size());
        ::close(socket);
        ::_exit(child_exception_exit_code);
    }
    sendReport(socket, KillEvent::finished, steps.size());
    ::close(socket);
    ::_exit(0);
}

inline bool isKillPoint(const KillPoint& point, KillEvent event, uint64_t value,
                        size_t acknowledged)
{
    if (point.event == KillEvent::none || point.event != event)
    {
        return false;
    }
    return event == KillEvent::acknowledged ? acknowledged == point.value : value == point.value;
}

} // namespace detail

/**
 * Runs @p script in a forked child, step by step: each report holds the
 * child until the parent lets it go on. At the report @p point names the
 * parent sends SIGKILL (with the child held, or let run first), then reaps
 * it and collects the reports it sent before it died. A child that takes
 * longer than @p timeout in all is killed too, and the run says so.
 */
template <typename Writer>
KillRun runAndKill(const KillScript<Writer>& script, KillPoint point,
                   std::chrono::milliseconds timeout = std::chrono::minutes(2))
{
    KillRun run;
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets) != 0)
    {
        run.failure = "socketpair failed";
        return run;
    }
    const pid_t child = ::fork();
    if (child < 0)
    {
        ::close(sockets[0]);
        ::close(sockets[1]);
        run.failure = "fork failed";
        return run;
    }
    if (child == 0)
    {
        ::close(sockets[0]);
        detail::runScript(sockets[1], script);
    }
    ::close(sockets[1]);
    const int socket = sockets[0];

    std::string received;
    size_t parsed = 0;
    bool failed = false;
    bool killed = false;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const auto letGo = [socket]
    {
        const char go = 1;
        // A child that died meanwhile must not take the parent along.
        while (::send(socket, &go, 1, MSG_NOSIGNAL) < 0 && errno == EINTR)
        {
        }
    };
    for (;;)
    {
        while (!failed && received.size() - parsed >= detail::kill_report_size)
        {
            const KillEvent event = static_cast<KillEvent>(received[parsed]);
            uint64_t value = 0;
            std::memcpy(&value, received.data() + parsed + 1, sizeof(value));
            parsed += detail::kill_report_size;
            switch (event)
            {
            case KillEvent::started:
                run.last_started = static_cast<long>(value);
                break;
            case KillEvent::done:
                run.last_done = static_cast<long>(value);
                break;
            case KillEvent::acknowledged:
                run.acknowledged.push_back(static_cast<size_t>(value));
                break;
            case KillEvent::failed:
                failed = true;
                break;
            case KillEvent::finished:
                run.finished = true;
                break;
            case KillEvent::none:
                break;
            }
            if (event == KillEvent::failed || event == KillEvent::finished || killed)
            {
                continue;
            }
            if (!detail::isKillPoint(point, event, value, run.acknowledged.size()))
            {
                letGo();
                continue;
            }
            if (point.let_run)
            {
                letGo();
                while (point.file_size_above != 0 &&
                       detail::fileSize(script.path()) <= point.file_size_above &&
                       std::chrono::steady_clock::now() < deadline)
                {
                    // The child is writing: the size grows or the step ends
                    // (then the time-out tells).
                    struct pollfd peek = {socket, POLLIN, 0};
                    if (::poll(&peek, 1, 0) > 0)
                    {
                        break;
                    }
                }
            }
            else
            {
                run.held = true;
            }
            ::kill(child, SIGKILL);
            killed = true;
            run.point_reached = true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
        {
            run.timed_out = true;
            ::kill(child, SIGKILL);
            break;
        }
        struct pollfd waiting = {socket, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
        if (ready <= 0)
        {
            continue;
        }
        char buffer[4096];
        const ssize_t got = ::read(socket, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
        {
            continue;
        }
        if (got <= 0)
        {
            break;
        }
        received.append(buffer, static_cast<size_t>(got));
    }
    ::close(socket);
    if (failed)
    {
        run.failure = received.substr(parsed);
    }

    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    if (WIFEXITED(status))
    {
        run.exit_code = WEXITSTATUS(status);
    }
    else if (WIFSIGNALED(status))
    {
        run.signal = WTERMSIG(status);
    }
    return run;
}

/// "" when @p chunk is the script's @p expected, else what differs.
inline std::string compareChunk(const ChainChunk& chunk, const ScriptChunk& expected)
{
    const std::string which = "chunk " + std::to_string(expected.number) + " of stream " +
                              std::to_string(expected.stream) + " at " +
                              std::to_string(chunk.position);
    if (chunk.header.stream_id != expected.stream)
    {
        return which + ": stream id " + std::to_string(chunk.header.stream_id);
    }
    if (chunk.header.stream_index != expected.number)
    {
        return which + ": stream index " + std::to_string(chunk.header.stream_index);
    }
    if (chunk.header.time_stamp != expected.time_stamp)
    {
        return which + ": time stamp " + std::to_string(chunk.header.time_stamp);
    }
    if (chunk.header.flags != (expected.flags & 0xFFFF))
    {
        return which + ": flags " + std::to_string(chunk.header.flags);
    }
    if (!chunkPayloadMatches(expected, chunk.data, chunk.data_size))
    {
        return which + ": other data (" + std::to_string(chunk.data_size) + " bytes)";
    }
    return "";
}

/**
 * "" when @p chain holds every chunk @p run acknowledged, in order, byte
 * for byte, each once: the chain is the script's chunks from the first on,
 * in script order (chunks written but not yet acknowledged when the writer
 * died may follow), and reaches every acknowledged one. Otherwise the
 * first difference. For writers whose file order is the script's order
 * (direct, batched, cached). A history keeps only its newest chunks: with
 * @p first the chain starts at that chunk of the script (the oldest one
 * kept, walked by walkRingChunkChain), and acknowledged chunks before it
 * were dropped.
 */
template <typename Writer>
std::string checkChain(const ChunkChain& chain, const KillScript<Writer>& script,
                       const KillRun& run, size_t first = 0)
{
    const std::vector<ScriptChunk>& chunks = script.chunks();
    if (first > chunks.size() || chain.chunks.size() > chunks.size() - first)
    {
        return "the walk found " + std::to_string(chain.chunks.size()) +
               " chunks, the script wrote " + std::to_string(chunks.size()) + " from chunk " +
               std::to_string(first);
    }
    for (size_t index = 0; index < chain.chunks.size(); ++index)
    {
        const std::string difference = compareChunk(chain.chunks[index], chunks[first + index]);
        if (!difference.empty())
        {
            return "walked chunk " + std::to_string(index) + ": " + difference;
        }
    }
    for (size_t acknowledged : run.acknowledged)
    {
        if (acknowledged >= first && acknowledged - first >= chain.chunks.size())
        {
            const ScriptChunk& lost = chunks[acknowledged];
            return "acknowledged chunk " + std::to_string(lost.number) + " of stream " +
                   std::to_string(lost.stream) + " missing; the walk stopped at " +
                   std::to_string(chain.end) + " (" + chain.stop_reason + ") after " +
                   std::to_string(chain.chunks.size()) + " chunks";
        }
    }
    return "";
}

/**
 * "" when every chunk of @p chain is one of the script's, byte for byte,
 * and none is found twice; the order is not checked. For a file of which
 * nothing is promised (a history ring before quitHistory): what a walk
 * finds must still be sound. With @p writeInFlight (killed while a step
 * ran) a chunk overwritten in place may have its new header and only part
 * of its data: its bytes are not compared.
 */
template <typename Writer>
std::string checkSoundChunks(const ChunkChain& chain, const KillScript<Writer>& script,
                             bool writeInFlight = false)
{
    std::map<std::pair<uint16_t, uint64_t>, const ScriptChunk*> by_number;
    for (const ScriptChunk& chunk : script.chunks())
    {
        by_number[{chunk.stream, chunk.number}] = &chunk;
    }
    std::map<std::pair<uint16_t, uint64_t>, uint64_t> seen;
    for (const ChainChunk& chunk : chain.chunks)
    {
        const std::pair<uint16_t, uint64_t> key(chunk.header.stream_id, chunk.header.stream_index);
        const auto found = by_number.find(key);
        if (found == by_number.end())
        {
            return "walked a chunk the script did not write at " + std::to_string(chunk.position);
        }
        const std::string difference = writeInFlight ? "" : compareChunk(chunk, *found->second);
        if (!difference.empty())
        {
            return difference;
        }
        if (!seen.emplace(key, chunk.position).second)
        {
            return "chunk " + std::to_string(key.second) + " of stream " +
                   std::to_string(key.first) + " walked twice";
        }
    }
    return "";
}

} // namespace ifhd_test

#endif // IFHD_FILE_TEST_SUPPORT_KILL_HARNESS_H
