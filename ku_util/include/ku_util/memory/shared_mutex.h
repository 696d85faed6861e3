// Reader/writer lock from one mutex and two condition variables. Many readers
// or one writer hold it; a writer that has announced itself blocks new
// readers, so a stream of readers cannot starve writers.
//
// Not recursive, and it records no owner: a thread must not lock it again
// while it holds it, and a release by the wrong thread goes unnoticed.
// Meets the standard SharedMutex requirements, so std::unique_lock and
// std::shared_lock work with it.
#ifndef KU_UTIL_MEMORY_SHARED_MUTEX_H
#define KU_UTIL_MEMORY_SHARED_MUTEX_H

#include <memory>

namespace ku_util
{
namespace concurrency
{
namespace detail
{

class shared_mutex
{
public:
    shared_mutex();
    ~shared_mutex();

    shared_mutex(const shared_mutex&) = delete;
    shared_mutex& operator=(const shared_mutex&) = delete;

    void lock();
    /// Succeeds only when nobody holds or waits for the lock exclusively and
    /// no reader holds it.
    bool try_lock();
    void unlock();

    void lock_shared();
    bool try_lock_shared();
    /// Does nothing when no reader holds the lock.
    void unlock_shared();

private:
    class impl;
    std::unique_ptr<impl> _impl;
};

} // namespace detail
} // namespace concurrency
} // namespace ku_util

#endif // KU_UTIL_MEMORY_SHARED_MUTEX_H
