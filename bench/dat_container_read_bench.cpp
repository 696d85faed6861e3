// The container reader against plain system calls on the same files, in the
// same run. Files are made by the writer in a scratch folder (IFHD_BENCH_DIR,
// else /tmp) and removed at the end.
//
// - ReadNextChunk/<data bytes>/<cold> reads every chunk of a file of
//   <data bytes> chunks; RawRead/<data bytes>/<cold> reads the same file in
//   1 MiB blocks with read. Cold runs drop the file's pages first
//   (posix_fadvise DONTNEED). bytes_per_second counts the file's bytes.
// - SeekTime/<chunks>: seek(0, t, TimeStamp, 0) at 1,000 random times in a
//   file of three interleaved streams; LowerBoundPread/<chunks>:
//   std::lower_bound over an in-memory (time, offset) vector of every chunk
//   and one pread of the chunk found.
// - Open/<chunks>: open and close of those files; OpenLargeExtension: of a
//   file with one large extension, against RawReadLargeExtension (1 MiB
//   blocks) and RawReadLargeExtensionNewBuffer (into a new buffer of the
//   file's size, as open must hold the block).
//
// - Recover/<data bytes>: recoverIndexedFile of a file whose writer never
//   closed it into a new file, against RawReadKilled/<data bytes>, a raw
//   read of that file in 1 MiB blocks. bytes_per_second counts the source.
//
// Sizes: VEXO_BENCH_SMOKE=1 picks small files; IFHD_BENCH_FULL=1 adds the
// file of 10 M chunks and a 100 MB extension (default: 10 MB).
#include <ifhd_file.h>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

using ifhd::v201_v301::ChunkHeader;
using ifhd::v201_v301::FileHeader;
using Reader = ifhd::v500::IndexedFileReader;

// Used as the read size of the raw reads, the copy in killedFile and the block of chunkTable.
constexpr size_t block_size = 1 << 20;
// Payload of the seek and extension files. LowerBoundPread sizes its buffer from it, so one pread
// covers a whole header and its data.
constexpr uint32_t small_chunk_data = 16;
// Chunk i of a file gets the time i * 1000. randomTimes uses the same step, so its times stay
// within the range that was written.
constexpr int64_t chunk_interval = 1000;

// Only the presence of the variable counts, so VEXO_BENCH_SMOKE=0 also selects the small files.
bool smoke()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr;
}

// Tested by presence like smoke(). Where both are set, smoke() wins, since extensionSize and
// seekSizes ask it first.
bool full()
{
    return std::getenv("IFHD_BENCH_FULL") != nullptr;
}

/// Bytes of each file of ReadNextChunk.
uint64_t readFileSize()
{
    return smoke() ? (8u << 20) : (512u << 20);
}

uint64_t extensionSize()
{
    return smoke() ? (1u << 20) : full() ? 100000000u : 10000000u;
}

/// The scratch folder and the files made in it, removed at exit.
class ScratchFiles
{
public:
    // The files go first because rmdir removes only an empty folder. Results are ignored, so a
    // path that was never created, is listed twice or is already unlinked does no harm.
    ~ScratchFiles()
    {
        for (const std::string& path : _paths)
        {
            ::unlink(path.c_str());
        }
        if (!_folder.empty())
        {
            ::rmdir(_folder.c_str());
        }
    }

    // Makes the folder on the first call and lists the path before the caller has created the
    // file, so a file left half written is still removed. The result is a copy and stays valid
    // when the list grows.
    std::string path(const std::string& name)
    {
        if (_folder.empty())
        {
            const char* base = std::getenv("IFHD_BENCH_DIR");
            // mkdtemp writes the generated name over the six X characters, which is why it gets a
            // writable string and not a literal.
            std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/dat_read_XXXXXX";
            if (::mkdtemp(&pattern[0]) == nullptr)
            {
                throw std::runtime_error("no scratch folder");
            }
            // Set only once the folder exists, so after a failure the destructor has nothing to
            // remove and the next call tries again.
            _folder = pattern;
        }
        _paths.push_back(_folder + "/" + name);
        return _paths.back();
    }

private:
    std::string _folder;
    std::vector<std::string> _paths;
};

// The static is destroyed at normal process exit, which is when the files go. A process ended by a
// signal or by an uncaught exception leaves them in place.
ScratchFiles& scratch()
{
    static ScratchFiles files;
    return files;
}

// Spreads the chunks round robin over streams 1 to streams: with three streams, index 4 goes to
// stream 4 % 3 + 1 = 2. streams must not be 0 when there are chunks, as it is the divisor. An
// extension of 0 bytes means none is written.
void writeFile(const std::string& path, uint64_t chunks, uint32_t dataSize, uint16_t streams,
               uint64_t extension)
{
    ifhd::v500::IndexedFileWriter writer;
    writer.create(path, 0, ifhd::v201_v301::IndexedFileWriter::flag_synchronous, 0, 0, 0, 0, 0,
                  nullptr, 1000000);
    for (uint16_t stream = 1; stream <= streams; ++stream)
    {
        writer.setStreamName(stream, ("stream" + std::to_string(stream)).c_str());
    }
    if (extension > 0)
    {
        writer.appendExtension("large", nullptr, extension);
    }
    const std::vector<uint8_t> data(dataSize, 0x5a);
    for (uint64_t index = 0; index < chunks; ++index)
    {
        // Times rise strictly with the index, so the table that chunkTable collects in file order
        // is already sorted, as std::lower_bound requires.
        writer.writeChunk(static_cast<uint16_t>(index % streams + 1), data.data(), dataSize,
                          static_cast<int64_t>(index) * chunk_interval, index % 50 == 0 ? 8 : 0);
    }
    writer.close();
}

uint64_t fileSize(const std::string& path)
{
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
    {
        throw std::runtime_error("no file " + path);
    }
    return static_cast<uint64_t>(status.st_size);
}

/// Writes each file once.
const std::string& readFile(uint32_t dataSize)
{
    // Keyed by data size, so RawRead and ReadNextChunk measure the very same file. The library may
    // call a benchmark function several times to settle the iteration count, and later calls find
    // the file here. Inserting into a std::map does not move its elements, so references returned
    // earlier stay valid.
    static std::map<uint32_t, std::string> files;
    auto found = files.find(dataSize);
    if (found == files.end())
    {
        const std::string path = scratch().path("read_" + std::to_string(dataSize) + ".dat");
        // Each chunk is reckoned as its data plus 32 bytes. In a smoke run with 4096 data bytes
        // that gives 8388608 / 4128 = 2032 chunks, rounded down.
        writeFile(path, readFileSize() / (dataSize + 32), dataSize, 3, 0);
        found = files.emplace(dataSize, path).first;
    }
    return found->second;
}

// Same caching as readFile, but keyed by chunk count. SeekTime, LowerBoundPread and Open share
// these files. Callers ask for the path before their timed loop, so writing the file is not
// measured.
const std::string& seekFile(uint64_t chunks)
{
    static std::map<uint64_t, std::string> files;
    auto found = files.find(chunks);
    if (found == files.end())
    {
        const std::string path = scratch().path("seek_" + std::to_string(chunks) + ".dat");
        writeFile(path, chunks, small_chunk_data, 3, 0);
        found = files.emplace(chunks, path).first;
    }
    return found->second;
}

const std::string& extensionFile()
{
    // The initialiser runs once, on the first call, and both raw baselines and OpenLargeExtension
    // then use the same file.
    static const std::string path = []
    {
        const std::string made = scratch().path("extension.dat");
        writeFile(made, 100, small_chunk_data, 3, extensionSize());
        return made;
    }();
    return path;
}

/// A recording of @p dataSize chunks as a kill leaves it: flushed, never
/// closed (a copy taken while its writer still had it open).
const std::string& killedFile(uint32_t dataSize)
{
    // The order matters: flush, copy, then close. The copy has to be taken before close, or it
    // would hold a finished file instead of an interrupted one.
    static std::map<uint32_t, std::string> files;
    auto found = files.find(dataSize);
    if (found == files.end())
    {
        const std::string open_path = scratch().path("open_" + std::to_string(dataSize) + ".dat");
        const std::string path = scratch().path("killed_" + std::to_string(dataSize) + ".dat");
        ifhd::v500::IndexedFileWriter writer;
        writer.create(open_path, 0, ifhd::v201_v301::IndexedFileWriter::flag_synchronous, 0, 0, 0,
                      0, 0, nullptr, 1000000000);
        const std::vector<uint8_t> data(dataSize, 0x5a);
        // A quarter of the size used by readFile. In a smoke run, 4096 data bytes give 2097152 /
        // 4128 = 508 chunks, while 1048576 data bytes leave a single chunk.
        const uint64_t chunks = readFileSize() / 4 / (dataSize + 32);
        for (uint64_t index = 0; index < chunks; ++index)
        {
            writer.writeChunk(static_cast<uint16_t>(index % 3 + 1), data.data(), dataSize,
                              static_cast<int64_t>(index) * chunk_interval, 0);
        }
        writer.flush();
        const int from = ::open(open_path.c_str(), O_RDONLY);
        const int to = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<uint8_t> block(block_size);
        ssize_t got = 0;
        while (from >= 0 && to >= 0 && (got = ::read(from, block.data(), block.size())) > 0)
        {
            // A short write counts as failure too, since a truncated copy would change what
            // Recover and RawReadKilled measure.
            if (::write(to, block.data(), static_cast<size_t>(got)) != got)
            {
                throw std::runtime_error("cannot copy " + open_path);
            }
        }
        ::close(from);
        ::close(to);
        // Finishes only the file at open_path; the copy keeps its unclosed state.
        writer.close();
        found = files.emplace(dataSize, path).first;
    }
    return found->second;
}

/// Writes back and drops the cached pages of @p path.
void dropPages(const std::string& path)
{
    // The sync has to precede the advice, because DONTNEED does not discard dirty pages and a file
    // just written may still have many. Offset 0 with length 0 covers the whole file.
    const int file = ::open(path.c_str(), O_RDONLY);
    if (file < 0)
    {
        throw std::runtime_error("cannot open " + path);
    }
    ::fdatasync(file);
    ::posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED);
    ::close(file);
}

// Reads in steps of block.size(), so the block must not be empty: a read of 0 bytes returns 0 and
// ends the loop at once. The caller owns the block, which keeps its allocation out of the timed
// loop. Returns the bytes actually read.
uint64_t rawRead(const std::string& path, std::vector<uint8_t>& block)
{
    const int file = ::open(path.c_str(), O_RDONLY);
    if (file < 0)
    {
        throw std::runtime_error("cannot open " + path);
    }
    uint64_t total = 0;
    for (;;)
    {
        const ssize_t got = ::read(file, block.data(), block.size());
        if (got <= 0)
        {
            break;
        }
        // Keeps the compiler from treating the block's contents as unused.
        benchmark::DoNotOptimize(block.data());
        total += static_cast<uint64_t>(got);
    }
    ::close(file);
    return total;
}

void RawRead(benchmark::State& state)
{
    const std::string& path = readFile(static_cast<uint32_t>(state.range(0)));
    const bool cold = state.range(1) != 0;
    std::vector<uint8_t> block(block_size);
    uint64_t bytes = 0;
    for (auto _ : state)
    {
        if (cold)
        {
            // Repeated in every iteration because the previous read filled the cache again. The
            // clock is stopped so that syncing and dropping are not counted.
            state.PauseTiming();
            dropPages(path);
            state.ResumeTiming();
        }
        bytes += rawRead(path, block);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void ReadNextChunk(benchmark::State& state)
{
    const std::string& path = readFile(static_cast<uint32_t>(state.range(0)));
    const bool cold = state.range(1) != 0;
    // Size of the whole file, not just of the payloads, so the rate is comparable with that of
    // RawRead.
    const uint64_t size = fileSize(path);
    uint64_t chunks = 0;
    for (auto _ : state)
    {
        if (cold)
        {
            state.PauseTiming();
            dropPages(path);
            state.ResumeTiming();
        }
        // A new reader per iteration starts again at the beginning, so opening and destroying it
        // are part of the measured time.
        Reader reader;
        reader.open(path, -1, 0);
        try
        {
            // The loop has no other exit than an exception: EndOfFile is the normal end, and
            // anything else propagates. chunks is raised only after a successful call, so the
            // final call is not counted.
            for (;;)
            {
                ChunkHeader* header = nullptr;
                void* data = nullptr;
                reader.readNextChunk(header, data, 0, 0);
                // Only the pointer is consumed; the benchmark itself does not touch the payload
                // bytes.
                benchmark::DoNotOptimize(data);
                ++chunks;
            }
        }
        catch (const ifhd::exceptions::EndOfFile&)
        {
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(size * state.iterations()));
    state.counters["chunks"] =
        benchmark::Counter(static_cast<double>(chunks) / static_cast<double>(state.iterations()));
}

/// 1,000 random times between the first and the last chunk.
std::vector<int64_t> randomTimes(uint64_t chunks)
{
    // The fixed seed gives the same times for the same chunk count, so SeekTime and
    // LowerBoundPread look up an identical sequence.
    std::mt19937_64 generator(81);
    // Both bounds are inclusive: 1000 chunks give times from 0 to 999000. chunks must be at least
    // 1, as the unsigned subtraction would wrap at 0.
    std::uniform_int_distribution<int64_t> pick(0,
                                                static_cast<int64_t>(chunks - 1) * chunk_interval);
    std::vector<int64_t> times(1000);
    for (int64_t& time : times)
    {
        time = pick(generator);
    }
    return times;
}

void SeekTime(benchmark::State& state)
{
    const uint64_t chunks = static_cast<uint64_t>(state.range(0));
    const std::string& path = seekFile(chunks);
    const std::vector<int64_t> times = randomTimes(chunks);
    Reader reader;
    // Opened once outside the loop, so only the seeks are timed.
    reader.open(path, -1, 0);
    size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(reader.seek(0, times[next], ifhd::v201_v301::TimeStamp, 0));
        // Starts over after the last of the 1000 times, as there may be more iterations than
        // times.
        next = (next + 1) % times.size();
    }
    state.SetItemsProcessed(state.iterations());
}

/// (time, offset) of every chunk, from a raw walk of the data area.
std::vector<std::pair<int64_t, uint64_t>> chunkTable(const std::string& path)
{
    const int file = ::open(path.c_str(), O_RDONLY);
    FileHeader header;
    if (file < 0 || ::pread(file, &header, sizeof(header), 0) != sizeof(header))
    {
        throw std::runtime_error("cannot read " + path);
    }
    std::vector<std::pair<int64_t, uint64_t>> table;
    table.reserve(header.chunk_count);
    std::vector<uint8_t> block(block_size);
    uint64_t block_start = 0;
    uint64_t block_end = 0;
    // position is always the file offset of a chunk header. The walk ends when the table has as
    // many entries as the file header states, or at the break below.
    for (uint64_t position = header.data_offset; table.size() < header.chunk_count;)
    {
        // Loads a new block starting at position whenever the header does not fit wholly in the
        // current one. With a block ending at offset 1048576, a header at 1048570 would cross the
        // end and is read again from its start. The same test handles a payload that jumps past
        // the block, and the first pass, where both bounds are 0.
        if (position + sizeof(ChunkHeader) > block_end)
        {
            const ssize_t got =
                ::pread(file, block.data(), block.size(), static_cast<off_t>(position));
            // Less than one header is left or the read failed, so there is nothing more to parse.
            if (got < static_cast<ssize_t>(sizeof(ChunkHeader)))
            {
                break;
            }
            block_start = position;
            block_end = position + static_cast<uint64_t>(got);
        }
        ChunkHeader chunk;
        // Copied out because a header can lie at any offset in the byte block, where access
        // through a ChunkHeader pointer might be misaligned.
        std::memcpy(&chunk, block.data() + (position - block_start), sizeof(chunk));
        table.emplace_back(chunk.time_stamp, position);
        // chunk.size includes the header, while chunkStoredSize is given the size of the data
        // alone. Its result is the distance to the next header.
        position += ifhd::v201_v301::chunkStoredSize(chunk.size - sizeof(ChunkHeader));
    }
    ::close(file);
    return table;
}

void LowerBoundPread(benchmark::State& state)
{
    const uint64_t chunks = static_cast<uint64_t>(state.range(0));
    const std::string& path = seekFile(chunks);
    const std::vector<int64_t> times = randomTimes(chunks);
    const std::vector<std::pair<int64_t, uint64_t>> table = chunkTable(path);
    const int file = ::open(path.c_str(), O_RDONLY);
    std::vector<uint8_t> chunk(sizeof(ChunkHeader) + small_chunk_data);
    size_t next = 0;
    for (auto _ : state)
    {
        // Pairs compare by time first, then by offset. Offset 0 sorts before any real chunk of
        // equal time, so the result is the first chunk at or after the time: 2500 finds the chunk
        // at 3000, and 3000 finds that same chunk.
        const auto found =
            std::lower_bound(table.begin(), table.end(), std::make_pair(times[next], uint64_t(0)));
        if (found != table.end())
        {
            benchmark::DoNotOptimize(
                ::pread(file, chunk.data(), chunk.size(), static_cast<off_t>(found->second)));
        }
        next = (next + 1) % times.size();
    }
    ::close(file);
    state.SetItemsProcessed(state.iterations());
}

// Timed body of Open and OpenLargeExtension. The byte rate relates the file's size to the time
// taken, whatever share of the file open really reads.
void openAndClose(benchmark::State& state, const std::string& path)
{
    for (auto _ : state)
    {
        Reader reader;
        reader.open(path, -1, 0);
        benchmark::DoNotOptimize(reader.getChunkCount());
        reader.close();
    }
    state.SetBytesProcessed(static_cast<int64_t>(fileSize(path) * state.iterations()));
}

void Open(benchmark::State& state)
{
    openAndClose(state, seekFile(static_cast<uint64_t>(state.range(0))));
}

void OpenLargeExtension(benchmark::State& state)
{
    openAndClose(state, extensionFile());
}

void RawReadLargeExtension(benchmark::State& state)
{
    const std::string& path = extensionFile();
    std::vector<uint8_t> block(block_size);
    uint64_t bytes = 0;
    for (auto _ : state)
    {
        bytes += rawRead(path, block);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

/// The whole file read into a new buffer of its size, as open must hold
/// the extension's block.
void RawReadLargeExtensionNewBuffer(benchmark::State& state)
{
    const std::string& path = extensionFile();
    const uint64_t size = fileSize(path);
    for (auto _ : state)
    {
        // Allocated inside the loop so that obtaining and releasing the memory is timed as well.
        // This form of new leaves the bytes uninitialised, so no time goes into clearing them.
        std::unique_ptr<uint8_t[]> buffer(new uint8_t[size]);
        const int file = ::open(path.c_str(), O_RDONLY);
        uint64_t done = 0;
        // read may return less than asked, so done advances by what arrived. The minimum keeps the
        // last request within the buffer: a file of 2.5 MiB takes requests of 1, 1 and 0.5 MiB if
        // each is filled.
        while (done < size)
        {
            const ssize_t got =
                ::read(file, buffer.get() + done, std::min<uint64_t>(block_size, size - done));
            if (got <= 0)
            {
                break;
            }
            done += static_cast<uint64_t>(got);
        }
        ::close(file);
        benchmark::DoNotOptimize(buffer.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(size * state.iterations()));
}

void RawReadKilled(benchmark::State& state)
{
    const std::string& path = killedFile(static_cast<uint32_t>(state.range(0)));
    std::vector<uint8_t> block(block_size);
    uint64_t bytes = 0;
    for (auto _ : state)
    {
        bytes += rawRead(path, block);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void Recover(benchmark::State& state)
{
    const std::string& source = killedFile(static_cast<uint32_t>(state.range(0)));
    // Every run of this function lists the same path again, which the clean-up tolerates.
    const std::string target =
        scratch().path("recovered_" + std::to_string(state.range(0)) + ".dat");
    uint64_t chunks = 0;
    for (auto _ : state)
    {
        chunks += ifhd::recoverIndexedFile(source, target).chunks_kept;
        // The target is removed off the clock, so each iteration recovers into a file that does
        // not exist yet.
        state.PauseTiming();
        ::unlink(target.c_str());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(fileSize(source) * state.iterations()));
    state.counters["chunks"] =
        benchmark::Counter(static_cast<double>(chunks) / static_cast<double>(state.iterations()));
}

// Registers every data size warm (0) and cold (1). The benchmarks read the pair back as range(0)
// and range(1), so the order here must match theirs.
void readArguments(benchmark::internal::Benchmark* bench)
{
    for (const int64_t size : {4096, 65536, 1048576})
    {
        bench->Args({size, 0});
        bench->Args({size, 1});
    }
    // Wall time is reported because a cold read spends much of its time waiting for the disk,
    // which CPU time leaves out.
    bench->ArgNames({"data", "cold"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

void seekSizes(benchmark::internal::Benchmark* bench)
{
    if (smoke())
    {
        bench->Arg(1000)->Arg(10000);
    }
    else
    {
        bench->Arg(100000)->Arg(1000000);
        // Reached only without smoke mode, so setting both variables still gives just the two
        // small sizes.
        if (full())
        {
            bench->Arg(10000000);
        }
    }
    bench->ArgName("chunks");
}

// ReadNextChunk takes the same arguments, so each of its results has a raw counterpart on the same
// file.
BENCHMARK(RawRead)->Apply(readArguments);
BENCHMARK(ReadNextChunk)->Apply(readArguments);
BENCHMARK(LowerBoundPread)->Apply(seekSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(SeekTime)->Apply(seekSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(Open)->Apply(seekSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(RawReadLargeExtension)->Unit(benchmark::kMillisecond);
BENCHMARK(RawReadLargeExtensionNewBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenLargeExtension)->Unit(benchmark::kMillisecond);
// Recover below uses the same two sizes, and killedFile hands both benchmarks the same source.
BENCHMARK(RawReadKilled)->Arg(4096)->Arg(1048576)->ArgName("data")->Unit(benchmark::kMillisecond);
BENCHMARK(Recover)->Arg(4096)->Arg(1048576)->ArgName("data")->Unit(benchmark::kMillisecond);

} // namespace

// Expands to main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
