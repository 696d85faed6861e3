#include <ku_util/memory/shared_mutex.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace ku_util
{
namespace concurrency
{
namespace detail
{

namespace
{
constexpr uint32_t writer_entered = 0x80000000u;
constexpr uint32_t max_readers = 0x7FFFFFFFu;
} // namespace

class shared_mutex::impl
{
public:
    std::mutex _mutex;
    // Writer bit and reader count in one word, guarded by _mutex.
    uint32_t _state = 0;
    std::condition_variable _entry_cond;
    std::condition_variable _readers_gone_cond;

    uint32_t readers() const { return _state & max_readers; }
    bool readerMayEnter() const
    {
        return (_state & writer_entered) == 0 && readers() != max_readers;
    }
};

shared_mutex::shared_mutex() : _impl(new impl)
{
}

shared_mutex::~shared_mutex()
{
    // Waits for a thread that is still inside an unlock call.
    std::lock_guard<std::mutex> guard(_impl->_mutex);
}

void shared_mutex::lock()
{
    std::unique_lock<std::mutex> guard(_impl->_mutex);
    _impl->_entry_cond.wait(guard, [this] { return (_impl->_state & writer_entered) == 0; });
    _impl->_state |= writer_entered;
    // New readers are held off from here on; the ones inside finish first.
    _impl->_readers_gone_cond.wait(guard, [this] { return _impl->readers() == 0; });
}

bool shared_mutex::try_lock()
{
    std::lock_guard<std::mutex> guard(_impl->_mutex);
    if (_impl->_state != 0)
    {
        return false;
    }
    _impl->_state = writer_entered;
    return true;
}

void shared_mutex::unlock()
{
    // Notified under the mutex, so that the destructor's lock waits until this
    // call no longer touches the condition variable.
    std::lock_guard<std::mutex> guard(_impl->_mutex);
    _impl->_state = 0;
    _impl->_entry_cond.notify_all();
}

void shared_mutex::lock_shared()
{
    std::unique_lock<std::mutex> guard(_impl->_mutex);
    _impl->_entry_cond.wait(guard, [this] { return _impl->readerMayEnter(); });
    ++_impl->_state;
}

bool shared_mutex::try_lock_shared()
{
    std::lock_guard<std::mutex> guard(_impl->_mutex);
    if (!_impl->readerMayEnter())
    {
        return false;
    }
    ++_impl->_state;
    return true;
}

void shared_mutex::unlock_shared()
{
    std::lock_guard<std::mutex> guard(_impl->_mutex);
    const uint32_t readers_before = _impl->readers();
    if (readers_before == 0)
    {
        return;
    }
    --_impl->_state;
    if ((_impl->_state & writer_entered) != 0)
    {
        if (_impl->readers() == 0)
        {
            _impl->_readers_gone_cond.notify_one();
        }
    }
    else if (readers_before == max_readers)
    {
        _impl->_entry_cond.notify_one();
    }
}

} // namespace detail
} // namespace concurrency
} // namespace ku_util
