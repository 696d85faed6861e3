/*
 * Gets the kernel to begin writing finished pages to disk early, without waiting for them to land.
 * handOver rounds the end of the written data down to whole pages and, once a step's worth has
 * gathered, passes it to a thread that calls sync_file_range. _wanted_end and _started_end,
 * guarded by the lock, bound the range still to be started.
 */
#include <utils5ext/writeback_starter.h>

#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace utils5ext
{

namespace
{

int64_t pageSize()
{
    static const int64_t size = []
    {
        const long value = ::sysconf(_SC_PAGESIZE);
        return value > 0 ? static_cast<int64_t>(value) : int64_t(4096);
    }();
    return size;
}

} // namespace

WritebackStarter::WritebackStarter(const File& file, uint64_t step)
    : _file(file), _step(step == 0 ? 1 : step)
{
}

WritebackStarter::~WritebackStarter()
{
    if (_thread.joinable())
    {
        {
            std::lock_guard<std::mutex> guard(_lock);
            _quit = true;
        }
        _wake.notify_one();
        _thread.join();
    }
    if (_descriptor >= 0)
    {
        ::close(_descriptor);
    }
}

void WritebackStarter::handOver(int64_t end)
{
    // Whole pages only: the last one is still being filled.
    const int64_t pages_end = end / pageSize() * pageSize();
    // With pages of 4096 bytes, an end of 10000 gives 8192; a step of 8192 is then just reached
    // from zero.
    if (pages_end - _handed_end < static_cast<int64_t>(_step))
    {
        return;
    }
    if (!_thread.joinable())
    {
        // A descriptor of its own, so the file may be closed while a start
        // is under way.
        _descriptor = _file.duplicateDescriptor();
        if (_descriptor < 0)
        {
            _stopped_starting = true;
            return;
        }
        try
        {
            _thread = std::thread(&WritebackStarter::run, this);
        }
        catch (const std::system_error&)
        {
            _stopped_starting = true;
            return;
        }
    }
    {
        std::lock_guard<std::mutex> guard(_lock);
        if (_failed)
        {
            _stopped_starting = true;
            return;
        }
        _wanted_end = pages_end;
    }
    _handed_end = pages_end;
    _wake.notify_one();
}

void WritebackStarter::run()
{
    std::unique_lock<std::mutex> guard(_lock);
    for (;;)
    {
        _wake.wait(guard, [this] { return _quit || _wanted_end > _started_end; });
        // Reached only on quitting with no range left, so a range already handed over is still
        // started.
        if (_wanted_end <= _started_end)
        {
            return;
        }
        // Ends handed over during the unlocked call simply raise _wanted_end, and the next round
        // takes them as one range.
        const int64_t from = _started_end;
        const int64_t to = _wanted_end;
        guard.unlock();
        const bool started =
            ::sync_file_range(_descriptor, from, to - from, SYNC_FILE_RANGE_WRITE) == 0;
        guard.lock();
        _started_end = to;
        if (!started)
        {
            _failed = true;
            // The thread object stays joinable after this return, so handOver doesn't create
            // another and the destructor still joins it.
            return;
        }
    }
}

} // namespace utils5ext
