// The DAT container writer's ways of writing against a raw write of the same
// byte count in 1 MiB blocks, in the same run and directory.
//
// - BM_RawWriteBefore/<MB>, BM_RawWriteAfter/<MB>: write() of 1 MiB blocks,
//   then fdatasync; before and after all writer rows, so a drift of the disk
//   shows.
// - BM_ContainerWrite/payload/streams/way/delay/MB: chunks of `payload`
//   bytes on `streams` streams (round robin) until MB MiB of payload
//   are written, with flush() after every 1000 chunks (one queue drain of a
//   recording file); then close and fdatasync. The time stamps advance by
//   the payload size in nanoseconds (1 GB/s); delay is the index delay in
//   seconds. Ways: 0 three writes per chunk (header, data, fill), 1 one
//   pwritev per chunk, 2 batched, 3 write cache with its write thread
//   (created without the synchronous flag), 4 history ring of a quarter of
//   the payload, at most 64 MiB (it wraps; its items, 32 bytes a chunk kept,
//   stay the same from 256 MiB on), created with a history size; the ring
//   is batched like way 2; 5 batched like way 2, each chunk's data in two
//   pieces (a 20-byte head and the rest) through the gathered writeChunk.
//
// Every row runs in a forked child, so that its peak RSS is its own.
// Counters: chunks_per_s and MBps_accepted (until the last chunk was
// handed over), MBps_durable (until fdatasync after close returned),
// ratio_to_raw (durable, against BM_RawWriteBefore of the same size),
// writes_per_chunk (system writes counted by the writer's file object from
// the first chunk to the last flush; with a write thread up to the end of
// close, whose few writes of indexes and header are then included),
// peak_rss_MB. MB/s count payload bytes (10^6 per MB).
//
// Sizes (MiB): VEXO_BENCH_SMOKE=1 1, by default 16, VEXO_DAT_BENCH_FULL=1
// 256 and 1024 (for the RSS check). VEXO_DAT_BENCH_DIR names the
// directory (default /tmp); the files are removed after each row.
#include <ifhd_file.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using ifhd::v201_v301::IndexedFileWriter;

constexpr uint64_t mib = 1024 * 1024;
constexpr uint64_t chunks_per_drain = 1000;
constexpr int64_t nanoseconds_per_second = 1000000000;

enum Way : int64_t
{
    way_three_writes = 0,
    way_pwritev = 1,
    way_batched = 2,
    way_cache_thread = 3,
    way_ring = 4,
    way_gathered = 5
};

const char* wayName(int64_t way)
{
    switch (way)
    {
    case way_three_writes:
        return "three writes";
    case way_pwritev:
        return "pwritev";
    case way_batched:
        return "batched";
    case way_cache_thread:
        return "cache with write thread";
    case way_ring:
        return "wrapping ring";
    case way_gathered:
        return "batched, gathered";
    default:
        return "?";
    }
}

std::vector<int64_t> sizesInMegabytes()
{
    if (std::getenv("VEXO_BENCH_SMOKE") != nullptr)
    {
        return {1};
    }
    if (std::getenv("VEXO_DAT_BENCH_FULL") != nullptr)
    {
        return {256, 1024};
    }
    return {16};
}

/// A folder of its own in VEXO_DAT_BENCH_DIR (or /tmp), removed at exit;
/// empty when it cannot be made.
const std::string& benchFolder()
{
    static const struct Folder
    {
        Folder()
        {
            const char* parent = std::getenv("VEXO_DAT_BENCH_DIR");
            std::string pattern = std::string(parent != nullptr ? parent : "/tmp") +
                                  "/dat_container_write_bench_XXXXXX";
            if (::mkdtemp(&pattern[0]) != nullptr)
            {
                path = pattern;
            }
        }
        ~Folder()
        {
            if (!path.empty())
            {
                std::error_code ignored;
                std::filesystem::remove_all(path, ignored);
            }
        }
        std::string path;
    } folder;
    return folder.path;
}

/// What a child measured; plain bytes through a pipe.
struct Measured
{
    double accepted_seconds = 0;
    double durable_seconds = 0;
    uint64_t chunks = 0;
    uint64_t payload_bytes = 0;
    uint64_t system_writes = 0;
    char error[200] = {};
};

struct Outcome
{
    Measured measured;
    double peak_rss_megabytes = 0;
    std::string error;
};

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void syncFile(const std::string& path)
{
    const int file = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (file < 0 || ::fdatasync(file) != 0)
    {
        const int error = errno;
        if (file >= 0)
        {
            ::close(file);
        }
        throw std::runtime_error("fdatasync failed: " + std::string(std::strerror(error)));
    }
    ::close(file);
}

/// Runs @p body in a forked child; the peak RSS is the child's.
Outcome runForked(const std::function<Measured()>& body)
{
    Outcome outcome;
    int pipes[2];
    if (::pipe(pipes) != 0)
    {
        outcome.error = "pipe failed";
        return outcome;
    }
    const pid_t child = ::fork();
    if (child < 0)
    {
        ::close(pipes[0]);
        ::close(pipes[1]);
        outcome.error = "fork failed";
        return outcome;
    }
    if (child == 0)
    {
        ::close(pipes[0]);
        Measured measured;
        try
        {
            measured = body();
        }
        catch (const std::exception& error)
        {
            std::strncpy(measured.error, error.what(), sizeof(measured.error) - 1);
        }
        const char* bytes = reinterpret_cast<const char*>(&measured);
        size_t left = sizeof(measured);
        while (left > 0)
        {
            const ssize_t written = ::write(pipes[1], bytes, left);
            if (written <= 0 && errno != EINTR)
            {
                break;
            }
            if (written > 0)
            {
                bytes += written;
                left -= static_cast<size_t>(written);
            }
        }
        ::_exit(0);
    }
    ::close(pipes[1]);
    char* bytes = reinterpret_cast<char*>(&outcome.measured);
    size_t received = 0;
    while (received < sizeof(Measured))
    {
        const ssize_t got = ::read(pipes[0], bytes + received, sizeof(Measured) - received);
        if (got < 0 && errno == EINTR)
        {
            continue;
        }
        if (got <= 0)
        {
            break;
        }
        received += static_cast<size_t>(got);
    }
    ::close(pipes[0]);
    int status = 0;
    struct rusage usage;
    std::memset(&usage, 0, sizeof(usage));
    while (::wait4(child, &status, 0, &usage) < 0 && errno == EINTR)
    {
    }
    outcome.peak_rss_megabytes = double(usage.ru_maxrss) / 1024.0;
    if (received != sizeof(Measured))
    {
        outcome.error = "the child ended without a result";
    }
    else if (outcome.measured.error[0] != '\0')
    {
        outcome.error = outcome.measured.error;
    }
    return outcome;
}

Measured rawWrite(const std::string& path, uint64_t bytes)
{
    std::vector<char> block(mib, 'r');
    Measured measured;
    const auto start = std::chrono::steady_clock::now();
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0664);
    if (file < 0)
    {
        throw std::runtime_error("cannot open " + path);
    }
    uint64_t left = bytes;
    while (left > 0)
    {
        const size_t length = size_t(std::min<uint64_t>(left, mib));
        size_t done = 0;
        while (done < length)
        {
            ++measured.system_writes;
            const ssize_t written = ::write(file, block.data() + done, length - done);
            if (written < 0 && errno == EINTR)
            {
                continue;
            }
            if (written <= 0)
            {
                ::close(file);
                throw std::runtime_error("write failed");
            }
            done += size_t(written);
        }
        left -= length;
    }
    measured.accepted_seconds = secondsSince(start);
    if (::fdatasync(file) != 0)
    {
        ::close(file);
        throw std::runtime_error("fdatasync failed");
    }
    ::close(file);
    measured.durable_seconds = secondsSince(start);
    measured.payload_bytes = bytes;
    measured.chunks = (bytes + mib - 1) / mib;
    ::unlink(path.c_str());
    return measured;
}

/// Shows the file object's system write counter.
class CountingWriter : public ifhd::v500::IndexedFileWriter
{
public:
    uint64_t systemWrites() const { return _file.getSystemWriteCount(); }
};

Measured containerWrite(const std::string& path, uint32_t payload, uint16_t streams, int64_t way,
                        int64_t delay_seconds, uint64_t bytes)
{
    const std::vector<char> data(payload, 'd');
    const uint64_t chunks = bytes / payload;
    uint32_t flags = IndexedFileWriter::flag_synchronous;
    int64_t history_size = 0;
    CountingWriter writer;
    switch (way)
    {
    case way_three_writes:
        writer.setDirectWriteMode(IndexedFileWriter::DW_SeparateWrites);
        break;
    case way_pwritev:
        writer.setDirectWriteMode(IndexedFileWriter::DW_OneWritePerChunk);
        break;
    case way_batched:
    case way_gathered:
        writer.setDirectWriteMode(IndexedFileWriter::DW_Batched);
        break;
    case way_cache_thread:
        flags = 0;
        break;
    case way_ring:
        history_size = int64_t(std::min(std::max<uint64_t>(bytes / 4, mib), 64 * mib));
        break;
    default:
        throw std::invalid_argument("unknown way");
    }

    Measured measured;
    const auto start = std::chrono::steady_clock::now();
    writer.create(path, 0, flags, 0, 0, history_size, 0, 0, nullptr,
                  delay_seconds * nanoseconds_per_second);
    ifhd::v201_v301::FileHeader* header = nullptr;
    writer.getHeaderRef(header);
    header->version_id = ifhd::v500::version_id;
    for (uint16_t stream = 1; stream <= streams; ++stream)
    {
        writer.setStreamName(stream, ("stream" + std::to_string(stream)).c_str());
    }
    const uint64_t writes_at_create = writer.systemWrites();
    int64_t time = 0;
    // A sample's head and its buffer, as the file layer hands them over.
    const uint32_t head = std::min<uint32_t>(payload, 20);
    const IndexedFileWriter::ChunkPiece pieces[2] = {{data.data(), head},
                                                     {data.data() + head, payload - head}};
    bool indexed = false;
    for (uint64_t index = 0; index < chunks; ++index)
    {
        if (way == way_gathered)
        {
            writer.writeChunk(uint16_t(1 + index % streams), pieces, 2, time, 0, indexed);
        }
        else
        {
            writer.writeChunk(uint16_t(1 + index % streams), data.data(), payload, time, 0);
        }
        time += payload;
        if ((index + 1) % chunks_per_drain == 0)
        {
            writer.flush();
        }
    }
    writer.flush();
    measured.accepted_seconds = secondsSince(start);
    // A write thread writes until close; the others are done here.
    const uint64_t chunk_writes =
        way == way_cache_thread ? 0 : writer.systemWrites() - writes_at_create;
    writer.close();
    syncFile(path);
    measured.durable_seconds = secondsSince(start);
    measured.system_writes =
        way == way_cache_thread ? writer.systemWrites() - writes_at_create : chunk_writes;
    measured.chunks = chunks;
    measured.payload_bytes = chunks * payload;
    ::unlink(path.c_str());
    return measured;
}

/// Durable MB/s of BM_RawWriteBefore per size in MB.
std::map<int64_t, double>& rawDurable()
{
    static std::map<int64_t, double> rates;
    return rates;
}

void report(benchmark::State& state, const Outcome& outcome, int64_t megabytes)
{
    const Measured& measured = outcome.measured;
    const double payload_mb = double(measured.payload_bytes) / 1e6;
    state.SetIterationTime(measured.durable_seconds);
    state.counters["chunks_per_s"] = double(measured.chunks) / measured.accepted_seconds;
    state.counters["MBps_accepted"] = payload_mb / measured.accepted_seconds;
    state.counters["MBps_durable"] = payload_mb / measured.durable_seconds;
    const auto raw = rawDurable().find(megabytes);
    if (raw != rawDurable().end() && raw->second > 0)
    {
        state.counters["ratio_to_raw"] = payload_mb / measured.durable_seconds / raw->second;
    }
    state.counters["writes_per_chunk"] =
        measured.chunks == 0 ? 0.0 : double(measured.system_writes) / double(measured.chunks);
    state.counters["peak_rss_MB"] = outcome.peak_rss_megabytes;
}

void rawWriteRow(benchmark::State& state, bool before)
{
    const int64_t megabytes = state.range(0);
    if (benchFolder().empty())
    {
        state.SkipWithError("cannot create the benchmark's folder");
        return;
    }
    const std::string path = benchFolder() + "/raw.bin";
    for (auto _ : state)
    {
        const Outcome outcome =
            runForked([&] { return rawWrite(path, uint64_t(megabytes) * mib); });
        if (!outcome.error.empty())
        {
            state.SkipWithError(outcome.error.c_str());
            return;
        }
        report(state, outcome, megabytes);
        if (before)
        {
            rawDurable()[megabytes] = double(outcome.measured.payload_bytes) / 1e6 /
                                      outcome.measured.durable_seconds;
        }
    }
    state.SetLabel(std::to_string(megabytes) + " MiB in 1 MiB blocks");
}

void BM_RawWriteBefore(benchmark::State& state)
{
    rawWriteRow(state, true);
}

void BM_RawWriteAfter(benchmark::State& state)
{
    rawWriteRow(state, false);
}

void BM_ContainerWrite(benchmark::State& state)
{
    const uint32_t payload = uint32_t(state.range(0));
    const uint16_t streams = uint16_t(state.range(1));
    const int64_t way = state.range(2);
    const int64_t delay = state.range(3);
    const int64_t megabytes = state.range(4);
    if (benchFolder().empty())
    {
        state.SkipWithError("cannot create the benchmark's folder");
        return;
    }
    const std::string path = benchFolder() + "/container.dat";
    for (auto _ : state)
    {
        const Outcome outcome = runForked(
            [&]
            {
                return containerWrite(path, payload, streams, way, delay,
                                      uint64_t(megabytes) * mib);
            });
        if (!outcome.error.empty())
        {
            state.SkipWithError(outcome.error.c_str());
            return;
        }
        report(state, outcome, megabytes);
    }
    state.SetLabel(wayName(way));
}

void rawArguments(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"MB"});
    for (int64_t megabytes : sizesInMegabytes())
    {
        benchmark->Args({megabytes});
    }
}

void containerArguments(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"payload", "streams", "way", "delay", "MB"});
    for (int64_t megabytes : sizesInMegabytes())
    {
        for (int64_t payload : {int64_t(100), int64_t(1024), int64_t(64 * 1024), int64_t(mib)})
        {
            for (int64_t streams : {1, 16})
            {
                for (int64_t way = way_three_writes; way <= way_gathered; ++way)
                {
                    for (int64_t delay : {0, 1})
                    {
                        benchmark->Args({payload, streams, way, delay, megabytes});
                    }
                }
            }
        }
    }
}

BENCHMARK(BM_RawWriteBefore)
    ->Apply(rawArguments)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContainerWrite)
    ->Apply(containerArguments)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWriteAfter)
    ->Apply(rawArguments)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
