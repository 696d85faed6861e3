// The file attacher's two ways of attaching, each against a plain baseline in
// the same run and directory.
//
// - BM_RawCopy/<block>/<at offset>: read() and write() of the cached
//   archive's bytes into a new file in blocks of 16 KiB and 1 MiB, then
//   fdatasync; at offset 1 behind as many bytes as the DAT file has before
//   the archive (its header and the configuration), so that the blocks lie
//   across pages as there.
// - BM_CachedAttach: the attacher (cached) writes both extensions into a
//   real DAT file (vexo_file::Writer) on its code-100 signal, the archive
//   copied from its "<guid>_af_tmp" file; then finish and fdatasync.
//   ratio_16k, ratio_1m (and _at_offset): the raw copies' time over this
//   one (above 1 is faster than the raw copy).
// - BM_Libarchive/<shape>, BM_Deflate/<shape>: a direct libarchive loop with
//   the attacher's settings (restricted pax, gzip, one byte in the last
//   block, 16 KiB reads) and zlib's gzip deflate (default level) of the
//   same bytes, both into a counting sink. Shapes: 0 one file of 100 MiB,
//   1 1000 files of 4 KiB.
// - BM_UncachedAttach/<shape>: the attacher (uncached) builds the archive of
//   the same files at the signal into a counting sink. ratio_libarchive and
//   ratio_deflate: those baselines' time over this one.
//
// Sizes: 100 MiB and 1000 files by default; with VEXO_BENCH_SMOKE=1 1 MiB
// and 20 files; the cached archive holds one file of noise of the big size.
// The files lie in a folder of their own below
// VEXO_ATTACHED_FILES_BENCH_DIR (default /tmp), removed at exit. The file
// contents compress to about half.
#include <vexorecorder.h>

#include "support/fake_runtime.h"

#include <vexokernel/kernel.h>
#include <vexosystemsdk/recording_file_intf.h>

#include <vexo_file/writer.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <archive.h>
#include <archive_entry.h>
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace
{

using vexo::dava::ant::IObject;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::IOutputStream;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
namespace ant = vexo::services::ant;
namespace bat = vexo::services::bat;
using Clock = std::chrono::steady_clock;

constexpr uint64_t mib = 1024 * 1024;
constexpr size_t copy_block = 16384;
const char* const recorder_name = "bench.graph.recorder";
/// Its own recorder: the cached attacher stays registered meanwhile.
const char* const uncached_recorder_name = "bench.graph.uncached_recorder";

bool smoke()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr;
}

uint64_t bigFileSize()
{
    return smoke() ? mib : 100 * mib;
}

int smallFileCount()
{
    return smoke() ? 20 : 1000;
}

/// Bytes that compress to about half: letters of a small alphabet.
std::string makeBytes(uint64_t size, uint32_t seed)
{
    std::string bytes(size, '\0');
    uint32_t state = seed;
    for (char& c : bytes)
    {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>('a' + ((state >> 16) & 0x0f));
    }
    return bytes;
}

/// Bytes that do not compress, so that the cached archive is as large.
std::string makeNoise(uint64_t size)
{
    std::string bytes(size, '\0');
    uint64_t state = 88172645463325252ull;
    for (char& c : bytes)
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        c = static_cast<char>(state >> 56);
    }
    return bytes;
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file)
    {
        throw std::runtime_error("cannot write " + path);
    }
}

void syncFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0 || ::fdatasync(fd) != 0)
    {
        throw std::runtime_error("cannot sync " + path);
    }
    ::close(fd);
}

/// The bench's folder with its inputs, made once, removed at exit.
struct Inputs
{
    Inputs()
    {
        const char* parent = std::getenv("VEXO_ATTACHED_FILES_BENCH_DIR");
        std::string pattern =
            std::string(parent != nullptr ? parent : "/tmp") + "/attached_files_bench_XXXXXX";
        if (::mkdtemp(&pattern[0]) == nullptr)
        {
            throw std::runtime_error("mkdtemp failed");
        }
        folder = pattern;
        writeFile(folder + "/big/big.bin", makeBytes(bigFileSize(), 1));
        writeFile(folder + "/noise/noise.bin", makeNoise(bigFileSize()));
        for (int index = 0; index < smallFileCount(); ++index)
        {
            writeFile(folder + "/small/f" + std::to_string(index) + ".txt",
                      makeBytes(4096, static_cast<uint32_t>(index) + 2));
        }
        std::filesystem::create_directories(folder + "/out");
    }
    ~Inputs()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    /// The attachment configuration of the folder @p source ("big",
    /// "small", "noise"), written beside the files.
    std::string configuration(const std::string& source) const
    {
        const std::string path = folder + "/" + source + ".xml";
        writeFile(path, "<attachments xmlns=\"vexo/xsd/attachments\"><file_version><major>1</major>"
                        "<minor>0</minor></file_version><path><source>" +
                            source +
                            "</source><destination>files</destination></path></attachments>");
        return path;
    }

    std::string folder;
};

// Made on first use, ended in this order by main: the logger and the
// other statics of the libraries must outlive the runtime's shutdown.
std::unique_ptr<Inputs> g_inputs;

Inputs& inputs()
{
    if (!g_inputs)
    {
        g_inputs = std::make_unique<Inputs>();
    }
    return *g_inputs;
}

/// The runtime with the kernel service, which the attacher registers with.
struct KernelRuntime
{
    KernelRuntime() { runtime.AddObject(kernel, "kernel.service.vexo.cid"); }
    vexo_streaming_test::cFakeRuntime runtime;
    object_ptr<ant::cKernel> kernel = make_object_ptr<ant::cKernel>();
};

std::unique_ptr<KernelRuntime> g_kernel_runtime;

KernelRuntime& kernelRuntime()
{
    if (!g_kernel_runtime)
    {
        g_kernel_runtime = std::make_unique<KernelRuntime>();
    }
    return *g_kernel_runtime;
}

/// Counts and drops what it is given.
class CountingSink : public vexo::dava::catwo::object<IOutputStream>
{
public:
    tResult Write(const tVoid*, tSize size, tSize* written) override
    {
        bytes += size;
        if (written != nullptr)
        {
            *written = size;
        }
        return ERR_NOERROR;
    }
    uint64_t bytes = 0;
};

/// A recording file whose extensions go into a real writer, or into
/// counting sinks when it has none.
class BenchFile : public vexo::dava::catwo::object<ant::IRecordingFile, bat::IRecordingFile>
{
public:
    explicit BenchFile(vexo_file::Writer* writer) : m_writer(writer) {}

    tResult SetDescription(const tChar*) override { return ERR_NOT_SUPPORTED; }
    tResult SetTargetFileName(const tChar*) override { return ERR_NOT_SUPPORTED; }
    tResult AddExtension(const tChar*, const vexo::base::ant::IRawMemory&, tUInt32, tUInt32,
                         tUInt32) override
    {
        return ERR_NOT_SUPPORTED;
    }
    tResult GetExtensionStream(const tChar* name, tUInt32 value1, tUInt32 value2, tUInt32 value3,
                               iobject_ptr<IOutputStream>& stream) override
    {
        if (m_writer == nullptr)
        {
            const object_ptr<CountingSink> sink = make_object_ptr<CountingSink>();
            m_sinks.push_back(sink);
            return stream.Reset(object_ptr<IOutputStream>(sink));
        }
        return stream.Reset(
            object_ptr<IOutputStream>(make_object_ptr<vexo::recorder::cExtensionStream>(
                m_writer->getExtensionStream(name, value1, value2, value3))));
    }
    tResult GetTimeRange(tInt64& first, tInt64& last) override
    {
        first = 0;
        last = 0;
        return ERR_NOERROR;
    }

    uint64_t sinkBytes() const
    {
        uint64_t bytes = 0;
        for (const object_ptr<CountingSink>& sink : m_sinks)
        {
            bytes += sink->bytes;
        }
        return bytes;
    }

private:
    vexo_file::Writer* m_writer;
    std::vector<object_ptr<CountingSink>> m_sinks;
};

double seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// Seconds per iteration of the baselines, by name, for the ratios.
std::map<std::string, double>& baselines()
{
    static std::map<std::string, double> table;
    return table;
}

void recordBaseline(benchmark::State& state, const std::string& name, double total)
{
    if (state.iterations() > 0)
    {
        baselines()[name] = total / static_cast<double>(state.iterations());
    }
}

void setRatio(benchmark::State& state, const char* counter, const std::string& baseline,
              double total)
{
    const auto it = baselines().find(baseline);
    if (it != baselines().end() && state.iterations() > 0 && total > 0)
    {
        state.counters[counter] = it->second / (total / static_cast<double>(state.iterations()));
    }
}

/// One cached attacher for the whole run: its archive is made once.
struct CachedAttacher
{
    CachedAttacher()
    {
        kernelRuntime();
        // One file that does not compress: the archive is as large.
        const std::string config = inputs().configuration("noise");
        const tResult result = attacher.Initialize((inputs().folder + "/out/rec.vexodat").c_str(),
                                                   config.c_str(), true, recorder_name);
        if (result.IsFailed())
        {
            throw std::runtime_error(std::string("Initialize failed: ") + result.GetDescription());
        }
        for (const auto& entry : std::filesystem::directory_iterator(inputs().folder + "/out"))
        {
            const std::string name = entry.path().string();
            if (name.size() > 7 && name.compare(name.size() - 7, 7, "_af_tmp") == 0)
            {
                archive = name;
            }
        }
        if (archive.empty())
        {
            throw std::runtime_error("no cached archive");
        }
    }
    vexo::recorder::cFileAttacher attacher;
    std::string archive;
};

std::unique_ptr<CachedAttacher> g_cached_attacher;

CachedAttacher& cachedAttacher()
{
    if (!g_cached_attacher)
    {
        g_cached_attacher = std::make_unique<CachedAttacher>();
    }
    return *g_cached_attacher;
}

void BM_RawCopy(benchmark::State& state)
{
    const std::string& source = cachedAttacher().archive;
    const std::string target = inputs().folder + "/out/raw.bin";
    std::vector<char> block(static_cast<size_t>(state.range(0)));
    // Where the DAT file puts the archive: behind its header and the
    // configuration.
    const size_t offset = state.range(1) == 0
                              ? 0
                              : 2048 + std::filesystem::file_size(inputs().configuration("noise"));
    const std::vector<char> header(offset, '\0');
    uint64_t bytes = 0;
    double total = 0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        const int in = ::open(source.c_str(), O_RDONLY);
        const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0664);
        if (in < 0 || out < 0)
        {
            state.SkipWithError("cannot open");
            break;
        }
        if (offset > 0 && ::pwrite(out, header.data(), offset, 0) != static_cast<ssize_t>(offset))
        {
            state.SkipWithError("cannot write the header");
            break;
        }
        ::lseek(out, static_cast<off_t>(offset), SEEK_SET);
        for (;;)
        {
            const ssize_t got = ::read(in, block.data(), block.size());
            if (got <= 0)
            {
                break;
            }
            for (ssize_t at = 0; at < got;)
            {
                const ssize_t put = ::write(out, block.data() + at, static_cast<size_t>(got - at));
                if (put <= 0)
                {
                    state.SkipWithError("write failed");
                    break;
                }
                at += put;
            }
            bytes += static_cast<uint64_t>(got);
        }
        ::fdatasync(out);
        ::close(out);
        ::close(in);
        const double elapsed = seconds(start);
        total += elapsed;
        state.SetIterationTime(elapsed);
        ::unlink(target.c_str());
    }
    recordBaseline(state,
                   "raw" + std::to_string(state.range(0)) + "_" + std::to_string(state.range(1)),
                   total);
    state.counters["MBps"] = benchmark::Counter(static_cast<double>(bytes) / 1e6 / total);
}

void BM_CachedAttach(benchmark::State& state)
{
    CachedAttacher& cached = cachedAttacher();
    const std::string target = inputs().folder + "/out/cached.vexodat";
    const uint64_t archiveSize = std::filesystem::file_size(cached.archive);
    double total = 0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        {
            vexo_file::Writer writer(target, std::chrono::nanoseconds(0),
                                     vexo_file::StreamTypeSerializers(), vexo_file::Writer::vexo_4,
                                     0, 0, 0, 2);
            const object_ptr<BenchFile> file = make_object_ptr<BenchFile>(&writer);
            vexo::recorder::SendRecordingSignal(100, target.c_str(), recorder_name,
                                                object_ptr<IObject>(file));
            writer.finish();
        }
        syncFile(target);
        const double elapsed = seconds(start);
        total += elapsed;
        state.SetIterationTime(elapsed);
        if (std::filesystem::file_size(target) < archiveSize)
        {
            state.SkipWithError("the archive is missing from the DAT file");
            break;
        }
        std::filesystem::remove(target);
    }
    state.counters["MBps"] = benchmark::Counter(
        static_cast<double>(archiveSize) * static_cast<double>(state.iterations()) / 1e6 / total);
    setRatio(state, "ratio_16k", "raw16384_0", total);
    setRatio(state, "ratio_1m", "raw1048576_0", total);
    setRatio(state, "ratio_16k_at_offset", "raw16384_1", total);
    setRatio(state, "ratio_1m_at_offset", "raw1048576_1", total);
}

/// The files of a shape in the order the attacher takes them.
std::vector<std::string> shapeFiles(int64_t shape)
{
    std::vector<std::string> files;
    if (shape == 0)
    {
        files.push_back(inputs().folder + "/big/big.bin");
        return files;
    }
    for (int index = 0; index < smallFileCount(); ++index)
    {
        files.push_back(inputs().folder + "/small/f" + std::to_string(index) + ".txt");
    }
    return files;
}

uint64_t shapeBytes(int64_t shape)
{
    return shape == 0 ? bigFileSize() : static_cast<uint64_t>(smallFileCount()) * 4096;
}

la_ssize_t countBytes(archive*, void* client, const void*, size_t size)
{
    *static_cast<uint64_t*>(client) += size;
    return static_cast<la_ssize_t>(size);
}

void BM_Libarchive(benchmark::State& state)
{
    const std::vector<std::string> files = shapeFiles(state.range(0));
    std::vector<char> block(copy_block);
    uint64_t out = 0;
    double total = 0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        archive* writer = archive_write_new();
        archive_write_set_format_by_name(writer, "paxr");
        archive_write_add_filter_by_name(writer, "gzip");
        archive_write_set_bytes_in_last_block(writer, 1);
        archive_write_open(writer, &out, nullptr, countBytes, nullptr);
        archive* disk = archive_read_disk_new();
        archive_read_disk_set_standard_lookup(disk);
        for (const std::string& path : files)
        {
            archive_entry* entry = archive_entry_new();
            const int fd = ::open(path.c_str(), O_RDONLY);
            archive_entry_copy_pathname(entry, path.c_str());
            archive_read_disk_entry_from_file(disk, entry, fd, nullptr);
            archive_write_header(writer, entry);
            for (;;)
            {
                const ssize_t got = ::read(fd, block.data(), block.size());
                if (got <= 0)
                {
                    break;
                }
                archive_write_data(writer, block.data(), static_cast<size_t>(got));
            }
            ::close(fd);
            archive_entry_free(entry);
        }
        archive_read_free(disk);
        archive_write_close(writer);
        archive_write_free(writer);
        const double elapsed = seconds(start);
        total += elapsed;
        state.SetIterationTime(elapsed);
    }
    recordBaseline(state, "libarchive" + std::to_string(state.range(0)), total);
    state.counters["MBps_in"] =
        benchmark::Counter(static_cast<double>(shapeBytes(state.range(0))) *
                           static_cast<double>(state.iterations()) / 1e6 / total);
    state.counters["out_ratio"] =
        static_cast<double>(out) /
        (static_cast<double>(shapeBytes(state.range(0))) * static_cast<double>(state.iterations()));
}

void BM_Deflate(benchmark::State& state)
{
    const std::vector<std::string> files = shapeFiles(state.range(0));
    std::vector<unsigned char> block(copy_block);
    std::vector<unsigned char> compressed(2 * copy_block);
    double total = 0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        z_stream stream{};
        deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
        uint64_t out = 0;
        auto drain = [&](int flush)
        {
            do
            {
                stream.next_out = compressed.data();
                stream.avail_out = static_cast<uInt>(compressed.size());
                deflate(&stream, flush);
                out += compressed.size() - stream.avail_out;
            } while (stream.avail_out == 0);
        };
        for (const std::string& path : files)
        {
            const int fd = ::open(path.c_str(), O_RDONLY);
            for (;;)
            {
                const ssize_t got = ::read(fd, block.data(), block.size());
                if (got <= 0)
                {
                    break;
                }
                stream.next_in = block.data();
                stream.avail_in = static_cast<uInt>(got);
                drain(Z_NO_FLUSH);
            }
            ::close(fd);
        }
        drain(Z_FINISH);
        deflateEnd(&stream);
        benchmark::DoNotOptimize(out);
        const double elapsed = seconds(start);
        total += elapsed;
        state.SetIterationTime(elapsed);
    }
    recordBaseline(state, "deflate" + std::to_string(state.range(0)), total);
    state.counters["MBps_in"] =
        benchmark::Counter(static_cast<double>(shapeBytes(state.range(0))) *
                           static_cast<double>(state.iterations()) / 1e6 / total);
}

void BM_UncachedAttach(benchmark::State& state)
{
    kernelRuntime();
    const int64_t shape = state.range(0);
    vexo::recorder::cFileAttacher attacher;
    const std::string config = inputs().configuration(shape == 0 ? "big" : "small");
    if (attacher
            .Initialize((inputs().folder + "/out/rec.vexodat").c_str(), config.c_str(), false,
                        uncached_recorder_name)
            .IsFailed())
    {
        state.SkipWithError("Initialize failed");
        return;
    }
    double total = 0;
    uint64_t out = 0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        const object_ptr<BenchFile> file = make_object_ptr<BenchFile>(nullptr);
        vexo::recorder::SendRecordingSignal(100, "bench.vexodat", uncached_recorder_name,
                                            object_ptr<IObject>(file));
        const double elapsed = seconds(start);
        total += elapsed;
        state.SetIterationTime(elapsed);
        out += file->sinkBytes();
    }
    attacher.Shutdown();
    if (out < static_cast<uint64_t>(state.iterations()) * 100)
    {
        state.SkipWithError("no archive was written");
        return;
    }
    state.counters["MBps_in"] =
        benchmark::Counter(static_cast<double>(shapeBytes(shape)) *
                           static_cast<double>(state.iterations()) / 1e6 / total);
    state.counters["out_ratio"] =
        static_cast<double>(out) /
        (static_cast<double>(shapeBytes(shape)) * static_cast<double>(state.iterations()));
    setRatio(state, "ratio_libarchive", "libarchive" + std::to_string(shape), total);
    setRatio(state, "ratio_deflate", "deflate" + std::to_string(shape), total);
}

// Baselines first: the rows after them take their ratios from them.
BENCHMARK(BM_RawCopy)
    ->Args({16384, 0})
    ->Args({1048576, 0})
    ->Args({16384, 1})
    ->Args({1048576, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CachedAttach)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libarchive)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Deflate)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UncachedAttach)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    // The attacher unregisters from the kernel, then the runtime goes, then
    // the files.
    g_cached_attacher.reset();
    g_kernel_runtime.reset();
    g_inputs.reset();
    benchmark::Shutdown();
    return 0;
}
