// Threads that let go of their own handles (a timer destroyed or stopped
// from its own function, a detached kernel thread) still run a little of
// this module's code after they have finished. The kernel joins them before
// it goes, so that no thread is left running in an unloaded plug-in.
#pragma once

#include <future>
#include <list>
#include <mutex>
#include <thread>

namespace vexo
{
namespace services
{
namespace ant
{

class cThreadReaper
{
public:
    /// The one of this module.
    static cThreadReaper& Get();

    /// Takes a thread in place of detaching it. @p i_bEnding: it has been
    /// told to end, and a reap waits for it; otherwise only a thread that
    /// has finished is joined.
    void Adopt(std::thread&& i_oThread, std::shared_future<void> i_oFinished, bool i_bEnding);

    /// Joins the ending and finished threads (never the calling one).
    void Reap();

    ~cThreadReaper();

private:
    struct tEntry
    {
        std::thread oThread;
        std::shared_future<void> oFinished;
        bool bEnding = false;
    };
    std::mutex m_oMutex;
    std::list<tEntry> m_lstThreads;
};

} // namespace ant
} // namespace services
} // namespace vexo
