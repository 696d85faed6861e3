// Bounds the wait for the system's teardown once the system has shut down.
//
// The teardown stops the remote-control server, which waits for the calls
// it still runs. A call that never returns (a file system that hangs, say)
// would keep the program from ending. Once armed, the deadline ends the
// process with the program's exit code when the teardown outlasts it:
// nothing of the session is open by then, and since the process ends
// without its destructors, nothing the call uses is freed under it.
#ifndef EXAMPLES_TEARDOWN_DEADLINE_H
#define EXAMPLES_TEARDOWN_DEADLINE_H

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include <unistd.h>

class cTeardownDeadline
{
public:
    cTeardownDeadline() = default;
    cTeardownDeadline(const cTeardownDeadline&) = delete;
    cTeardownDeadline& operator=(const cTeardownDeadline&) = delete;

    /// The teardown has ended.
    ~cTeardownDeadline()
    {
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_bEnded = true;
        }
        m_oEnded.notify_all();
        if (m_oThread.joinable())
        {
            m_oThread.join();
        }
    }

    /// From now on the process ends with @p nExitCode when the teardown
    /// takes longer than @p oLimit; returns @p nExitCode.
    int Arm(int nExitCode, std::chrono::seconds oLimit)
    {
        if (!m_oThread.joinable())
        {
            m_oThread = std::thread([this, nExitCode, oLimit] { Watch(nExitCode, oLimit); });
        }
        return nExitCode;
    }

private:
    void Watch(int nExitCode, std::chrono::seconds oLimit)
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        if (m_oEnded.wait_for(oLock, oLimit, [this] { return m_bEnded; }))
        {
            return;
        }
        const std::string strMessage =
            "vexo_host: the system's teardown did not end within " +
            std::to_string(oLimit.count()) +
            " s of its shutdown (a remote call still running?); ending without waiting for it\n";
        // A thread stuck in the middle of a write keeps its stream's lock.
        if (::ftrylockfile(stdout) == 0)
        {
            std::fflush(stdout);
            ::funlockfile(stdout);
        }
        (void)!::write(STDERR_FILENO, strMessage.data(), strMessage.size());
        ::_exit(nExitCode);
    }

    std::mutex m_oMutex;
    std::condition_variable m_oEnded;
    bool m_bEnded = false;
    std::thread m_oThread;
};

#endif // EXAMPLES_TEARDOWN_DEADLINE_H
