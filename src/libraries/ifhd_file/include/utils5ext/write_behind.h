// One write at a time on a thread of its own, started with the first: the
// caller hands a write over and goes on, then asks whether it is still under
// way, or waits for it and takes its failure. The memory a write reads stays
// the caller's, untouched by it, until the write is waited for.
//
//     WriteBehind behind;
//     if (!behind.start([&] { file.writeAllAt(pieces, count, position); }))
//     {
//         file.writeAllAt(pieces, count, position);   // no thread: here
//     }
//     ...
//     if (std::exception_ptr failure = behind.wait()) { ... }
#ifndef UTILS5EXT_WRITE_BEHIND_H
#define UTILS5EXT_WRITE_BEHIND_H

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace utils5ext
{

class WriteBehind
{
public:
    WriteBehind() = default;
    /// Lets a write under way end, then ends the thread.
    ~WriteBehind();

    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    /// Runs @p write on the thread; none may be under way. False when no
    /// thread can run it: nothing was started.
    bool start(std::function<void()> write);
    /// Whether the write started last is under way; no lock taken.
    bool busy() const { return _busy.load(std::memory_order_acquire); }
    /// Waits for the write under way: the exception it ended with, null
    /// when it succeeded or none was started.
    std::exception_ptr wait();

private:
    void run();

    std::mutex _lock;
    std::condition_variable _changed;
    /// Set under the lock.
    std::atomic<bool> _busy{false};
    bool _stopping = false;
    std::function<void()> _write;
    std::exception_ptr _failure;
    std::thread _thread;
};

} // namespace utils5ext

#endif // UTILS5EXT_WRITE_BEHIND_H
