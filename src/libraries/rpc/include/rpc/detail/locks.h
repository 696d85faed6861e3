// Scoped holders of the RPC object table's reader/writer locks.
#ifndef RPC_DETAIL_LOCKS_H
#define RPC_DETAIL_LOCKS_H

#include <ku_util/memory/shared_mutex.h>

namespace rpc
{
namespace detail
{

using shared_mutex = ku_util::concurrency::detail::shared_mutex;

/// Holds the mutex exclusively from construction to destruction.
class lock_guard
{
public:
    explicit lock_guard(shared_mutex& io_oMutex) : m_oMutex(io_oMutex) { m_oMutex.lock(); }
    ~lock_guard() { m_oMutex.unlock(); }

    lock_guard(const lock_guard&) = delete;
    lock_guard& operator=(const lock_guard&) = delete;

private:
    shared_mutex& m_oMutex;
};

/// Holds the mutex shared from construction to destruction.
class shared_lock
{
public:
    explicit shared_lock(shared_mutex& io_oMutex) : m_oMutex(io_oMutex) { m_oMutex.lock_shared(); }
    ~shared_lock() { m_oMutex.unlock_shared(); }

    shared_lock(const shared_lock&) = delete;
    shared_lock& operator=(const shared_lock&) = delete;

private:
    shared_mutex& m_oMutex;
};

} // namespace detail
} // namespace rpc

#endif // RPC_DETAIL_LOCKS_H
