#include <vexocore/graph_walk_lock.h>

#include <algorithm>
#include <vector>

namespace vexo
{
namespace services
{
namespace ant
{

namespace
{

/// The walk locks this thread holds shared, once per hold.
thread_local std::vector<const cGraphWalkLock*> t_vecWalks;

tBool walks_on_this_thread(const cGraphWalkLock& oLock)
{
    return std::find(t_vecWalks.begin(), t_vecWalks.end(), &oLock) != t_vecWalks.end();
}

} // namespace

tBool cGraphWalkLock::HeldByThisThread() const
{
    return (m_bWriter && m_oWriter == std::this_thread::get_id()) || walks_on_this_thread(*this);
}

tVoid cGraphWalkLock::lock()
{
    std::unique_lock<std::mutex> oLock(m_oMutex);
    ++m_nWritersWaiting;
    m_oChanged.wait(oLock, [this] { return !m_bWriter && m_nReaders == 0; });
    --m_nWritersWaiting;
    m_bWriter = true;
    m_oWriter = std::this_thread::get_id();
}

tVoid cGraphWalkLock::unlock()
{
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_bWriter = false;
        m_oWriter = std::thread::id();
    }
    m_oChanged.notify_all();
}

tVoid cGraphWalkLock::lock_shared()
{
    // Room for the note first: once the lock is taken, noting it cannot fail.
    t_vecWalks.reserve(t_vecWalks.size() + 1);
    std::unique_lock<std::mutex> oLock(m_oMutex);
    if (!HeldByThisThread())
    {
        m_oChanged.wait(oLock, [this] { return !m_bWriter && m_nWritersWaiting == 0; });
    }
    ++m_nReaders;
    t_vecWalks.push_back(this);
}

tVoid cGraphWalkLock::unlock_shared()
{
    const auto itWalk = std::find(t_vecWalks.rbegin(), t_vecWalks.rend(), this);
    if (itWalk != t_vecWalks.rend())
    {
        t_vecWalks.erase(std::next(itWalk).base());
    }
    tBool bLast = false;
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        bLast = --m_nReaders == 0;
    }
    if (bLast)
    {
        m_oChanged.notify_all();
    }
}

tSize cGraphWalkLock::WritersWaiting() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_nWritersWaiting;
}

} // namespace ant
} // namespace services
} // namespace vexo
