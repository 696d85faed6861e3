// The lock of a session's graph walks: shared for walks through the current
// graphs' objects (remote requests, event buffers, tracers), exclusive while
// the graphs are built or released. Once a writer waits, no new walk starts,
// so walks that overlap without pause cannot hold a build or a release back;
// a thread that already walks (or writes) may walk again without waiting.
//
//     std::shared_lock<cGraphWalkLock> oWalk(oLock);   // a walk
//     std::unique_lock<cGraphWalkLock> oBuild(oLock);  // building or releasing
#ifndef VEXOCORE_GRAPH_WALK_LOCK_H
#define VEXOCORE_GRAPH_WALK_LOCK_H

#include <vexo_util/core/types.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace vexo
{
namespace services
{
namespace ant
{

class cGraphWalkLock
{
public:
    cGraphWalkLock() = default;
    cGraphWalkLock(const cGraphWalkLock&) = delete;
    cGraphWalkLock& operator=(const cGraphWalkLock&) = delete;

    /// Exclusive: waits until no walk runs; no walk starts while it waits.
    /// Not recursive.
    tVoid lock();
    tVoid unlock();

    /// Shared: waits while a writer holds the lock or waits for it, unless
    /// this thread walks or writes already.
    tVoid lock_shared();
    tVoid unlock_shared();

    /// Writers waiting for the lock now.
    tSize WritersWaiting() const;

private:
    /// Whether this thread holds the lock (shared or exclusive); m_oMutex held.
    tBool HeldByThisThread() const;

    mutable std::mutex m_oMutex;
    std::condition_variable m_oChanged;
    tSize m_nReaders = 0;
    tSize m_nWritersWaiting = 0;
    tBool m_bWriter = false;
    std::thread::id m_oWriter;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCORE_GRAPH_WALK_LOCK_H
