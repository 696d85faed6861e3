// The writer's write cache: a ring of bytes that chunks are copied into and
// that the write thread (or, in synchronous sector-aligned mode, the caller's
// thread) writes to the file in large pieces.
#include <ifhd/v201_v301/indexed_file_writer.h>

#include "indexed_file_writer_impl.h"

#include <utils5ext/write_error.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace ifhd
{
namespace v201_v301
{

namespace
{

/// How long a producer waits for room before it looks at the write thread
/// again.
constexpr std::chrono::milliseconds room_wait(100);

const char* const write_thread_failed = "write thread encountered an error";

uint64_t roundUp(uint64_t value, uint64_t step)
{
    return (value + step - 1) / step * step;
}

} // namespace

void IndexedFileWriter::setUpCache(uint64_t cacheSize, uint64_t flushThreshold,
                                   uint64_t maxWriteSize)
{
    // The cache size and the threshold are 32-bit numbers.
    const int32_t low_size = static_cast<int32_t>(static_cast<uint32_t>(cacheSize));
    const uint64_t requested = low_size <= 0 ? default_cache_size : uint64_t(low_size);
    const uint64_t size = getSizeOnDisk(requested, true);
    const uint64_t given_threshold = static_cast<uint32_t>(flushThreshold);
    const uint64_t threshold = given_threshold != 0
                                   ? given_threshold
                                   : roundUp(std::max<uint64_t>(size / 8, 1), _sector_size);
    const uint64_t max_write = maxWriteSize != 0 ? maxWriteSize : size;
    // Above half the cache, a producer waiting for room for one piece and a
    // write thread waiting for a threshold's worth of data wait for each
    // other. Below one sector, sector-aligned steps write nothing.
    if (2 * threshold > size)
    {
        throw std::invalid_argument("flush threshold above half the cache size");
    }
    if (_sector_aligned && threshold < _sector_size)
    {
        throw std::invalid_argument("flush threshold below the sector size");
    }
    if (_sector_aligned && max_write < _sector_size)
    {
        throw std::invalid_argument("largest write below the sector size");
    }
    allocCache(requested);
    _impl->cache_size = _cache_size;
    _impl->flush_threshold = threshold;
    _impl->max_write_size = max_write;
    _impl->write_cache->in_use = !_impl->inHistoryMode();
}

void IndexedFileWriter::allocCache(uint64_t size)
{
    auto& cache = *_impl->write_cache;
    cache.write_ptr = 0;
    cache._cache_flush_ptr = 0;
    cache.usage.store(0);
    IndexedFile::allocCache(size);
    _impl->flush_threshold = roundUp(std::max<uint64_t>(_cache_size / 8, 1), _sector_size);
}

void IndexedFileWriter::startWriteThread()
{
    auto& cache = *_impl->write_cache;
    cache.idle.store(true);
    cache.running.store(true);
    try
    {
        cache.write_thread = std::thread(&IndexedFileWriter::writeCacheToDisk, this);
    }
    catch (...)
    {
        cache.running.store(false);
        _opened = false;
        _created_with_prefix = false;
        _index.free();
        freeStreams();
        IndexedFile::close();
        throw;
    }
    cache.threaded = true;
}

int64_t IndexedFileWriter::getCacheUsage() const
{
    return _impl->write_cache->usage.load(std::memory_order_acquire);
}

int IndexedFileWriter::getLastSystemErrorFromWriteThread() const
{
    return _impl->write_cache->last_system_error.load(std::memory_order_acquire);
}

void IndexedFileWriter::writeChunkToCache(const ChunkHeader& chunkHeader,
                                          const ChunkPiece* pieces, size_t count,
                                          uint32_t size, uint32_t fill)
{
    auto& cache = *_impl->write_cache;
    for (size_t index = 0; index < count; ++index)
    {
        if (pieces[index].size > 0 && pieces[index].data == nullptr)
        {
            throw std::invalid_argument("invalid buffer pointer");
        }
    }
    const uint64_t stored = chunk_header_size + uint64_t(size) + fill;
    if (!cache.threaded)
    {
        // Nobody else drains the cache: make room first.
        if (stored > _cache_size - uint64_t(cache.usage.load()))
        {
            storeToDisk(false);
        }
        if (stored > _cache_size - uint64_t(cache.usage.load()))
        {
            throw std::runtime_error("Chunk to big for cache");
        }
    }
    const uint64_t copied_before = cache.copied;
    const uint64_t pushed_before = cache.pushed;
    try
    {
        writeToCache(&chunkHeader, chunk_header_size, true);
        for (size_t index = 0; index < count; ++index)
        {
            writeToCache(pieces[index].data, pieces[index].size, false);
        }
        if (fill != 0)
        {
            writeToCache(IndexedFileWriterImpl::chunkFill(), fill, false);
        }
        if (!cache.threaded)
        {
            while (_impl->flush_threshold != 0 &&
                   uint64_t(cache.usage.load()) >= _impl->flush_threshold)
            {
                storeToDisk(false);
            }
        }
    }
    catch (...)
    {
        // The writer counts the chunk only once it is in the cache whole;
        // its bytes must not reach the file later.
        takeBackChunk(copied_before, pushed_before);
        throw;
    }
}

void IndexedFileWriter::takeBackChunk(uint64_t copiedBefore, uint64_t pushedBefore)
{
    auto& cache = *_impl->write_cache;
    if (cache.threaded)
    {
        // Only a failed write thread makes a copy fail; it has ended or is
        // about to, and touches nothing of the cache any more.
        if (cache.healthy.load(std::memory_order_acquire))
        {
            return;
        }
        cache.write_thread.join();
        cache.threaded = false;
    }
    const uint64_t copied = cache.copied - copiedBefore;
    const uint64_t unwritten = uint64_t(cache.usage.load());
    if (copied <= unwritten)
    {
        cache.write_ptr = (cache.write_ptr + _cache_size - copied) % _cache_size;
        cache.usage.fetch_sub(int64_t(copied));
        cache.dropNewest(static_cast<size_t>(cache.pushed - pushedBefore));
        cache.copied = copiedBefore;
        cache.pushed = pushedBefore;
        return;
    }
    // Everything before the chunk and its head reached the file: cut the
    // file where the chunk begins and forget its tail.
    cache.write_ptr = cache._cache_flush_ptr;
    cache.usage.store(0);
    {
        const std::lock_guard<std::recursive_mutex> guard(cache.check_lock);
        cache.check_queue.clear();
    }
    cache.copied = copiedBefore;
    cache.pushed = pushedBefore;
    const int64_t chunk_start = cache.disk_pos - int64_t(copied - unwritten);
    try
    {
        _file.truncate(chunk_start);
        _file.setFilePos(chunk_start, utils5ext::File::FP_Begin);
        cache.disk_pos = chunk_start;
    }
    catch (...)
    {
    }
}

void IndexedFileWriter::writeToCache(const void* data, uint64_t length, bool selfCheck)
{
    auto& cache = *_impl->write_cache;
    const uint8_t* const start = static_cast<const uint8_t*>(data);
    uint64_t done = 0;
    while (done < length)
    {
        const uint64_t piece = std::min<uint64_t>(length - done, _impl->flush_threshold);
        if (cache.threaded)
        {
            std::unique_lock<std::mutex> lock(cache.space_lock);
            while (_cache_size - uint64_t(cache.usage.load(std::memory_order_acquire)) < piece)
            {
                cache.space_condition.wait_for(lock, room_wait);
                if (!cache.healthy.load(std::memory_order_acquire))
                {
                    throw std::runtime_error(write_thread_failed);
                }
            }
        }
        const uint64_t at = cache.write_ptr;
        const uint64_t to_end = _cache_size - at;
        if (piece < to_end)
        {
            std::memcpy(_cache + at, start + done, piece);
            cache.write_ptr = at + piece;
        }
        else
        {
            std::memcpy(_cache + at, start + done, to_end);
            std::memcpy(_cache, start + done + to_end, piece - to_end);
            cache.write_ptr = piece - to_end;
        }
        if (selfCheck && _impl->cache_check)
        {
            cache.Push(at, start, done, std::min(piece, to_end));
            if (piece > to_end)
            {
                cache.Push(0, start, done + to_end, piece - to_end);
            }
        }
        cache.copied += piece;
        const uint64_t level =
            uint64_t(cache.usage.fetch_add(int64_t(piece), std::memory_order_acq_rel)) + piece;
        if (cache.threaded)
        {
            {
                const std::lock_guard<std::mutex> lock(cache.data_lock);
                cache.idle.store(false);
            }
            // Below the threshold the thread would only look and sleep
            // again; it sees idle cleared before its next wait.
            if (level >= _impl->flush_threshold)
            {
                cache.data_condition.notify_one();
            }
        }
        done += piece;
    }
}

void IndexedFileWriter::storeToDisk(bool final, bool onWriteThread)
{
    auto& cache = *_impl->write_cache;
    const uint64_t level = uint64_t(cache.usage.load(std::memory_order_acquire));
    if (onWriteThread && !final && level < _impl->flush_threshold)
    {
        {
            const std::lock_guard<std::mutex> lock(cache.space_lock);
        }
        cache.space_condition.notify_all();
        std::unique_lock<std::mutex> lock(cache.data_lock);
        cache.data_condition.wait(lock, [&cache] { return !cache.idle.load(); });
        cache.idle.store(true);
        return;
    }
    uint64_t amount = level;
    if (!final)
    {
        amount = std::min(amount, _impl->max_write_size);
        if (_sector_aligned)
        {
            amount -= amount % _sector_size;
        }
    }
    // Writes from the flush pointer; the usage follows each write, so that a
    // failure in the second part of a wrapped flush leaves it right.
    const auto writeOut = [&](uint64_t length, bool pad)
    {
        uint64_t& flush = cache._cache_flush_ptr;
        internalWrite(_cache + flush, length, pad);
        if (_impl->cache_check)
        {
            cache.CheckHeaderWritten(_cache, length);
        }
        flush = (flush + length) % _cache_size;
        cache.usage.fetch_sub(int64_t(length), std::memory_order_acq_rel);
    };
    const uint64_t to_end = _cache_size - cache._cache_flush_ptr;
    if (amount <= to_end)
    {
        writeOut(amount, final);
    }
    else
    {
        writeOut(to_end, false);
        if (final)
        {
            writeOut(amount - to_end, true);
        }
    }
    if (onWriteThread)
    {
        {
            const std::lock_guard<std::mutex> lock(cache.space_lock);
        }
        cache.space_condition.notify_all();
    }
}

void IndexedFileWriter::writeCacheToDisk()
{
    auto& cache = *_impl->write_cache;
    int error = 0;
    try
    {
        while (cache.running.load(std::memory_order_acquire))
        {
            storeToDisk(false, true);
        }
        return;
    }
    catch (const utils5ext::WriteError& failure)
    {
        error = failure.getErrorNumber();
    }
    catch (...)
    {
        error = errno;
    }
    // The producer learns of it at its next chunk or while it waits for room.
    cache.last_system_error.store(error, std::memory_order_release);
    cache.healthy.store(false, std::memory_order_release);
    {
        const std::lock_guard<std::mutex> lock(cache.space_lock);
    }
    cache.space_condition.notify_all();
}

void IndexedFileWriter::stopAndFlushCache()
{
    // Batched chunks are written out here too; whatever follows (the
    // indexes, an extension written by the caller) goes behind the chunks.
    flush();
    auto& cache = *_impl->write_cache;
    if (!cache.in_use || _cache == nullptr)
    {
        if (_header != nullptr)
        {
            _file.setFilePos(_file_pos, utils5ext::File::FP_Begin);
        }
        return;
    }
    if (cache.threaded)
    {
        if (cache.running.load())
        {
            cache.running.store(false);
            {
                const std::lock_guard<std::mutex> lock(cache.data_lock);
                cache.idle.store(false);
            }
            cache.data_condition.notify_all();
        }
        cache.write_thread.join();
        cache.threaded = false;
    }
    storeToDisk(true);
    // Empty now: start over at the front, so that later steps stay whole
    // sectors.
    cache.write_ptr = 0;
    cache._cache_flush_ptr = 0;
    if (_impl->cache_check)
    {
        cache.CheckEmpty();
    }
}

void IndexedFileWriter::internalWrite(const void* data, uint64_t length, bool pad)
{
    if (length == 0)
    {
        return;
    }
    auto& cache = *_impl->write_cache;
    uint64_t padding = 0;
    bool padded_in_place = false;
    if (_sector_aligned && pad)
    {
        padding = roundUp(length, _sector_size) - length;
        const uint64_t offset = static_cast<uint64_t>(static_cast<const uint8_t*>(data) - _cache);
        if (padding > 0 && offset + length + padding <= _cache_size)
        {
            // Free room behind the data: one write of whole sectors.
            std::memset(_cache + offset + length, 0, padding);
            padded_in_place = true;
        }
    }
    const std::lock_guard<std::mutex> file_guard(cache.file_lock);
    try
    {
        if (padded_in_place)
        {
            _file.writeAll(data, static_cast<size_t>(length + padding));
        }
        else
        {
            _file.writeAll(data, static_cast<size_t>(length));
            if (padding > 0)
            {
                const std::vector<uint8_t> zeros(static_cast<size_t>(padding), 0);
                _file.writeAll(zeros.data(), zeros.size());
            }
        }
    }
    catch (...)
    {
        // Cut what landed, so that a later try writes at the same place.
        const int error = errno;
        try
        {
            _file.truncate(cache.disk_pos);
            _file.setFilePos(cache.disk_pos, utils5ext::File::FP_Begin);
        }
        catch (...)
        {
        }
        errno = error;
        throw;
    }
    cache.disk_pos += int64_t(length + padding);
    if (padding > 0)
    {
        // Only the final write pads, on the caller's thread.
        _file_pos += int64_t(padding);
    }
}

// Self-check of the chunk headers in the cache.

void IndexedFileWriter::IndexedFileWriterImpl::WriteCache::Push(uint64_t position,
                                                                const uint8_t* header,
                                                                uint64_t offset, uint64_t length)
{
    HeaderPiece piece;
    piece.position = position;
    piece.length = length;
    std::memcpy(piece.bytes, header + offset, static_cast<size_t>(length));
    const std::lock_guard<std::recursive_mutex> guard(check_lock);
    check_queue.push_back(piece);
    ++pushed;
}

void IndexedFileWriter::IndexedFileWriterImpl::WriteCache::Pop()
{
    const std::lock_guard<std::recursive_mutex> guard(check_lock);
    check_queue.pop_front();
}

uint64_t IndexedFileWriter::IndexedFileWriterImpl::WriteCache::TopAddress()
{
    const std::lock_guard<std::recursive_mutex> guard(check_lock);
    return check_queue.front().position;
}

auto IndexedFileWriter::IndexedFileWriterImpl::WriteCache::TopHeader() -> const HeaderPiece&
{
    const std::lock_guard<std::recursive_mutex> guard(check_lock);
    return check_queue.front();
}

void IndexedFileWriter::IndexedFileWriterImpl::WriteCache::CheckEmpty()
{
    const std::lock_guard<std::recursive_mutex> guard(check_lock);
    if (!check_queue.empty())
    {
        throw std::logic_error("chunk header left in the write cache");
    }
}

void IndexedFileWriter::IndexedFileWriterImpl::WriteCache::CheckHeaderWritten(const uint8_t* cache,
                                                                              uint64_t length)
{
    const std::lock_guard<std::recursive_mutex> guard(check_lock);
    const uint64_t begin = _cache_flush_ptr;
    const uint64_t end = begin + length;
    while (!check_queue.empty())
    {
        const uint64_t position = TopAddress();
        if (position < begin || position >= end)
        {
            return;
        }
        HeaderPiece& piece = check_queue.front();
        const uint64_t covered = std::min(piece.length, end - position);
        if (std::memcmp(cache + position, TopHeader().bytes, static_cast<size_t>(covered)) != 0)
        {
            throw std::logic_error("chunk header overwritten in the write cache");
        }
        if (covered < piece.length)
        {
            // The rest is checked with the next write.
            std::memmove(piece.bytes, piece.bytes + covered,
                         static_cast<size_t>(piece.length - covered));
            piece.position += covered;
            piece.length -= covered;
            return;
        }
        Pop();
    }
}

void IndexedFileWriter::IndexedFileWriterImpl::WriteCache::dropNewest(size_t count)
{
    const std::lock_guard<std::recursive_mutex> guard(check_lock);
    count = std::min(count, check_queue.size());
    check_queue.erase(check_queue.end() - static_cast<std::ptrdiff_t>(count), check_queue.end());
}

} // namespace v201_v301
} // namespace ifhd
