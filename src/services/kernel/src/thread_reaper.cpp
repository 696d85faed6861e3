#include "thread_reaper.h"

#include <chrono>

namespace vexo
{
namespace services
{
namespace ant
{

cThreadReaper& cThreadReaper::Get()
{
    static cThreadReaper s_oReaper;
    return s_oReaper;
}

void cThreadReaper::Adopt(std::thread&& i_oThread, std::shared_future<void> i_oFinished,
                          bool i_bEnding)
{
    std::list<tEntry> lstNode;
    try
    {
        lstNode.emplace_back();
    }
    catch (...)
    {
        // No room to keep it: it goes on its own.
        i_oThread.detach();
        return;
    }
    lstNode.back().oThread = std::move(i_oThread);
    lstNode.back().oFinished = std::move(i_oFinished);
    lstNode.back().bEnding = i_bEnding;
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_lstThreads.splice(m_lstThreads.end(), lstNode);
}

void cThreadReaper::Reap()
{
    std::list<tEntry> lstJoin;
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        for (auto itEntry = m_lstThreads.begin(); itEntry != m_lstThreads.end();)
        {
            const bool bFinished = itEntry->oFinished.wait_for(std::chrono::seconds(0)) ==
                                   std::future_status::ready;
            if (itEntry->oThread.get_id() != std::this_thread::get_id() &&
                (itEntry->bEnding || bFinished))
            {
                auto itNext = std::next(itEntry);
                lstJoin.splice(lstJoin.end(), m_lstThreads, itEntry);
                itEntry = itNext;
            }
            else
            {
                ++itEntry;
            }
        }
    }
    // Joined without the lock: an ending thread may adopt another.
    for (tEntry& sEntry : lstJoin)
    {
        sEntry.oThread.join();
    }
}

cThreadReaper::~cThreadReaper()
{
    // The module goes: what has finished is joined, what still runs (a
    // detached thread that never ends) is let go.
    Reap();
    std::lock_guard<std::mutex> oLock(m_oMutex);
    for (tEntry& sEntry : m_lstThreads)
    {
        if (sEntry.oThread.joinable())
        {
            sEntry.oThread.detach();
        }
    }
}

} // namespace ant
} // namespace services
} // namespace vexo
