/*
 * Runs one handed-over write at a time on a thread that the first start creates and later ones
 * reuse. start stores the write and marks it busy, run takes and executes it outside the lock, and
 * wait blocks until it has ended and returns its exception, if any. Each start needs a wait before
 * the next, because start replaces _write and clears _failure.
 */
#include <utils5ext/write_behind.h>

#include <utility>

namespace utils5ext
{

WriteBehind::~WriteBehind()
{
    if (_thread.joinable())
    {
        {
            std::lock_guard<std::mutex> guard(_lock);
            _stopping = true;
        }
        _changed.notify_all();
        _thread.join();
    }
}

bool WriteBehind::start(std::function<void()> write)
{
    if (!_thread.joinable())
    {
        try
        {
            _thread = std::thread([this] { run(); });
        }
        catch (...)
        {
            return false;
        }
    }
    {
        std::lock_guard<std::mutex> guard(_lock);
        _write = std::move(write);
        _failure = nullptr;
        _busy.store(true, std::memory_order_relaxed);
    }
    _changed.notify_all();
    return true;
}

// Hands the failure out once: it is cleared here, so a second wait returns null.
std::exception_ptr WriteBehind::wait()
{
    std::unique_lock<std::mutex> guard(_lock);
    _changed.wait(guard, [this] { return !_busy.load(std::memory_order_relaxed); });
    std::exception_ptr failure = _failure;
    _failure = nullptr;
    return failure;
}

void WriteBehind::run()
{
    std::unique_lock<std::mutex> guard(_lock);
    for (;;)
    {
        _changed.wait(guard, [this] { return _busy.load(std::memory_order_relaxed) || _stopping; });
        // Busy is tested before stopping, so a write handed over just before destruction still
        // runs.
        if (!_busy.load(std::memory_order_relaxed))
        {
            return;
        }
        std::function<void()> write = std::move(_write);
        guard.unlock();
        std::exception_ptr failure;
        try
        {
            write();
        }
        catch (...)
        {
            failure = std::current_exception();
        }
        // What the write held goes before the caller hears of its end.
        write = nullptr;
        guard.lock();
        _failure = failure;
        _busy.store(false, std::memory_order_release);
        _changed.notify_all();
    }
}

} // namespace utils5ext
