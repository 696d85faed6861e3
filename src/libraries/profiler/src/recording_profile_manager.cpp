/*
 * Keeps timed blocks in memory, one buffer per thread and manager. beginBlock appends an
 * unfinished record and pushes its index on the thread's stack of open blocks; endBlock pops that
 * index and completes the record. Readers go through Impl::snapshot, which copies the closed
 * records, so visitors and file writing run with no lock held. The manager's mutex and a buffer's
 * mutex are never held together, which rules out a lock order problem between them. The noexcept
 * methods that allocate catch the exception and drop what they could not store.
 */
#include <vexo_profiler/recording_profile_manager.h>

#include "dump_writer.h"
#include "module_instance.h"

#include <unistd.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace profiler
{
namespace
{

// Managers are told apart by serial, not address, in the thread caches: a
// new manager may reuse the address of a destroyed one.
std::atomic<uint64_t> s_nextSerial{1};

// Nanoseconds on the steady clock: it never runs backwards, so an end is not before its begin, but
// the values are no time of day.
uint64_t now() noexcept
{
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

uint32_t currentThreadId() noexcept
{
    // Asked of the kernel once per thread, then kept.
    thread_local const uint32_t t_id = static_cast<uint32_t>(::gettid());
    return t_id;
}

// Room for one more element, grown geometrically: the push after it cannot
// fail, and a series of pushes stays linear.
template <typename T>
void makeRoomForOne(std::vector<T>& items)
{
    if (items.size() == items.capacity())
    {
        // Capacity goes from 0 to 16, then 32, 64 and so on. Reserving just size + 1 would copy
        // all elements on each push.
        items.reserve(items.empty() ? 16 : 2 * items.size());
    }
}

struct Record
{
    uint32_t name; ///< index into ThreadBuffer::names
    Colour colour;
    uint64_t begin;
    uint64_t end;
    uint32_t depth;
    bool closed;
};

// One thread's blocks in one manager. Only its thread writes; readers copy
// under the lock.
struct ThreadBuffer
{
    explicit ThreadBuffer(uint32_t threadId) : id(threadId) {}

    // Names are kept once per thread; a record holds the index.
    uint32_t intern(std::string_view text)
    {
        const auto found = nameIndex.find(text);
        if (found != nameIndex.end())
        {
            return found->second;
        }
        // Room in names comes first: if emplace throws, nothing has changed, and once it succeeds
        // the push cannot fail. So nameIndex and names stay in step, and the index given out is
        // the position in names.
        makeRoomForOne(names);
        const auto added =
            nameIndex.emplace(std::string(text), static_cast<uint32_t>(names.size())).first;
        // Points at the key inside the map node, which std::map does not move on later inserts.
        names.push_back(&added->first);
        return added->second;
    }

    // Const, so snapshot may read it without the lock.
    const uint32_t id;
    std::mutex mutex;
    std::string name;
    std::map<std::string, uint32_t, std::less<>> nameIndex;
    std::vector<const std::string*> names;
    // In the order opened; open blocks stay in place until closed.
    std::vector<Record> records;
    // Indexes into records, innermost block last. They are indexes because records moves its
    // elements when it grows; the size is the depth of the next block.
    std::vector<size_t> open;
};

struct ThreadSnapshot
{
    uint32_t id;
    std::string name;
    std::vector<std::string> names;
    std::vector<Record> records; ///< closed ones only
};

// The buffer this thread used last, and the serial of its manager. After that manager dies the
// pointer dangles, but no later manager gets the same serial, so it is not followed.
struct ThreadCache
{
    uint64_t serial;
    ThreadBuffer* buffer;
};

// Serials start at 1, so 0 matches no manager and the first call takes the slow path.
thread_local ThreadCache t_cache{0, nullptr};

} // namespace

struct RecordingProfileManager::Impl
{
    // The calling thread's buffer, made on first use. The cache holds one manager only: a thread
    // that alternates between two managers takes the manager's lock at each change.
    ThreadBuffer& currentThread()
    {
        if (t_cache.serial == serial)
        {
            return *t_cache.buffer;
        }
        const uint32_t id = currentThreadId();
        std::lock_guard<std::mutex> lock(mutex);
        // The reference is to the map's own slot. If making the buffer throws, the slot stays null
        // and the next call tries again.
        ThreadBuffer*& buffer = threadsById[id];
        if (buffer == nullptr)
        {
            // A thread id that comes back (a new thread after one that ended)
            // keeps recording into the buffer of that id.
            makeRoomForOne(threads);
            threads.push_back(std::make_unique<ThreadBuffer>(id));
            buffer = threads.back().get();
        }
        t_cache = ThreadCache{serial, buffer};
        return *buffer;
    }

    // Copies thread by thread, in the order the threads first met this manager. Each copy is
    // consistent in itself, but the copies are taken one after another, not at one instant.
    std::vector<ThreadSnapshot> snapshot() const
    {
        std::vector<ThreadBuffer*> buffers;
        {
            // Held only to copy the pointers. They stay good afterwards because buffers are not
            // removed while the manager lives.
            std::lock_guard<std::mutex> lock(mutex);
            buffers.reserve(threads.size());
            for (const auto& thread : threads)
            {
                buffers.push_back(thread.get());
            }
        }
        std::vector<ThreadSnapshot> result;
        result.reserve(buffers.size());
        for (ThreadBuffer* buffer : buffers)
        {
            ThreadSnapshot copy{buffer->id, {}, {}, {}};
            std::lock_guard<std::mutex> lock(buffer->mutex);
            copy.name = buffer->name;
            // The whole name table is copied in order, so the name index in each copied record
            // still fits.
            copy.names.reserve(buffer->names.size());
            for (const std::string* name : buffer->names)
            {
                copy.names.push_back(*name);
            }
            for (const Record& record : buffer->records)
            {
                if (record.closed)
                {
                    copy.records.push_back(record);
                }
            }
            result.push_back(std::move(copy));
        }
        return result;
    }

    const uint64_t serial = s_nextSerial.fetch_add(1, std::memory_order_relaxed);
    std::atomic<bool> enabled{false};
    std::atomic<bool> listening{false};
    std::atomic<uint16_t> port{0};

    // Guards the thread list and the descriptions.
    mutable std::mutex mutex;
    // Owned through pointers so that a buffer keeps its address when this vector grows;
    // threadsById, the thread caches and snapshot hold raw pointers to it.
    std::vector<std::unique_ptr<ThreadBuffer>> threads;
    std::unordered_map<uint32_t, ThreadBuffer*> threadsById;
    std::vector<detail::DumpDescription> descriptions;
};

RecordingProfileManager::RecordingProfileManager() : _impl(std::make_unique<Impl>()) {}

RecordingProfileManager::~RecordingProfileManager()
{
    // Runs before _impl is released: the module may still hold the address of the enabled flag
    // inside it.
    detail::forgetManager(this);
}

void RecordingProfileManager::setEnabled(bool enable) noexcept
{
    _impl->enabled.store(enable, std::memory_order_relaxed);
}

bool RecordingProfileManager::isEnabled() const noexcept
{
    return _impl->enabled.load(std::memory_order_relaxed);
}

const std::atomic<bool>& RecordingProfileManager::enabledFlag() const noexcept
{
    // The flag lives in the heap-allocated Impl, so its address is fixed until the manager is
    // destroyed.
    return _impl->enabled;
}

void RecordingProfileManager::startListen(uint16_t port) noexcept
{
    _impl->port.store(port, std::memory_order_relaxed);
    _impl->listening.store(true, std::memory_order_relaxed);
}

void RecordingProfileManager::stopListen() noexcept
{
    _impl->listening.store(false, std::memory_order_relaxed);
    _impl->port.store(0, std::memory_order_relaxed);
}

bool RecordingProfileManager::isListening() const noexcept
{
    return _impl->listening.load(std::memory_order_relaxed);
}

uint16_t RecordingProfileManager::listenPort() const noexcept
{
    return _impl->port.load(std::memory_order_relaxed);
}

void RecordingProfileManager::registerThread(const char* name) noexcept
{
    try
    {
        ThreadBuffer& thread = _impl->currentThread();
        std::lock_guard<std::mutex> lock(thread.mutex);
        // The name belongs to the buffer, not to a record, so blocks recorded earlier are shown
        // with it too.
        thread.name = name != nullptr ? name : "";
    }
    catch (...)
    {
        // Out of memory: the thread stays unnamed.
    }
}

void RecordingProfileManager::registerDescription(const char* name, Colour colour) noexcept
{
    const std::string_view text = name != nullptr ? name : "";
    try
    {
        std::lock_guard<std::mutex> lock(_impl->mutex);
        for (const detail::DumpDescription& known : _impl->descriptions)
        {
            // Only an exact pair is a duplicate; the same name with another colour is kept as a
            // second description.
            if (known.colour == colour && known.name == text)
            {
                return;
            }
        }
        _impl->descriptions.push_back(detail::DumpDescription{std::string(text), colour});
    }
    catch (...)
    {
        // Out of memory: the dump misses the description, the blocks do not.
    }
}

// Does not look at the enabled flag; that check is up to the caller.
bool RecordingProfileManager::beginBlock(const char* name, Colour colour) noexcept
{
    const uint64_t begin = now();
    try
    {
        ThreadBuffer& thread = _impl->currentThread();
        std::lock_guard<std::mutex> lock(thread.mutex);
        const uint32_t index = thread.intern(name != nullptr ? name : "");
        // Both containers grow before either changes, so a failure leaves no
        // half-opened block behind.
        makeRoomForOne(thread.records);
        makeRoomForOne(thread.open);
        // Depth is the number of blocks open before this one: 0 for the outermost, 1 for a block
        // inside it. The end holds the begin time until endBlock sets it.
        thread.records.push_back(
            Record{index, colour, begin, begin, static_cast<uint32_t>(thread.open.size()), false});
        thread.open.push_back(thread.records.size() - 1);
        return true;
    }
    catch (...)
    {
        return false;
    }
}

void RecordingProfileManager::endBlock() noexcept
{
    // Read first, so that waiting for the lock is not counted in the block.
    const uint64_t end = now();
    try
    {
        ThreadBuffer& thread = _impl->currentThread();
        std::lock_guard<std::mutex> lock(thread.mutex);
        // An end without a begin is ignored.
        if (thread.open.empty())
        {
            return;
        }
        Record& record = thread.records[thread.open.back()];
        thread.open.pop_back();
        record.end = end;
        record.closed = true;
    }
    catch (...)
    {
        // Only a thread that never opened a block here can fail (its buffer
        // cannot be made); it has nothing to close.
    }
}

void RecordingProfileManager::visitBlocks(BlockVisitor& visitor) const
{
    for (const ThreadSnapshot& thread : _impl->snapshot())
    {
        for (const Record& record : thread.records)
        {
            // The text pointers lead into the snapshot, which is gone when visitBlocks returns; a
            // visitor that keeps a name must copy it.
            visitor.onBlock(BlockView{thread.names[record.name].c_str(), record.colour, thread.id,
                                      thread.name.c_str(), record.begin, record.end, record.depth});
        }
    }
}

uint32_t RecordingProfileManager::dumpBlocksToFile(const char* file) const noexcept
{
    try
    {
        std::vector<detail::DumpDescription> descriptions;
        {
            // The inner scope releases the mutex before snapshot locks it again; std::mutex is not
            // recursive, so holding on to it would hang here.
            std::lock_guard<std::mutex> lock(_impl->mutex);
            descriptions = _impl->descriptions;
        }
        std::vector<detail::DumpThread> threads;
        std::vector<BlockRecord> blocks;
        for (const ThreadSnapshot& thread : _impl->snapshot())
        {
            // Added before its blocks are looked at, so a thread with a name but no closed block
            // still gets its line.
            threads.push_back(detail::DumpThread{thread.id, thread.name});
            for (const Record& record : thread.records)
            {
                blocks.push_back(BlockRecord{thread.names[record.name], record.colour, thread.id,
                                             thread.name, record.begin, record.end, record.depth});
            }
        }
        return detail::writeDump(file, descriptions, threads, blocks);
    }
    catch (...)
    {
        return 0;
    }
}

std::vector<BlockRecord> RecordingProfileManager::getBlocks() const
{
    return profiler::getBlocks(*this);
}

} // namespace profiler
