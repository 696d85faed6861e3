// A host program as every program of the framework starts: it launches a
// system with its core plug-in, runs it until it quits and shuts it down.
//
//   vexo_host [--core-plugin=<file>] [--quit]
//
// The system quits on SIGINT or SIGTERM, or, with --quit, on its own: the
// program lowers the running level once it is up and the launcher's auto-quit
// shuts the whole system down.
#include <vexosystemsdk.h>

#include <vexo_dava/plugin_entry.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/filesystem.h>
#include <vexo_util/core/string.h>
#include <vexo_util/std/command_line.h>
#include <vexo_util/std/log.h>

#include <atomic>
#include <csignal>
#include <ctime>
#include <mutex>
#include <pthread.h>
#include <thread>

#ifndef VEXO_HOST_DEMO_CORE_PLUGIN
#define VEXO_HOST_DEMO_CORE_PLUGIN ""
#endif

namespace
{

using vexo::base::ant::RL_FilterGraph;
using vexo::base::ant::RL_Running;
using vexo::base::ant::RL_Shutdown;

tVoid log_info(const vexo_util::cString& strMessage)
{
    vexo_util::log::add_entry(vexo_util::log::Info, strMessage.GetPtr(), "vexo_host.cpp");
}

/// Waits for SIGINT and SIGTERM on a thread of its own, so that the shutdown
/// request runs outside a signal handler. The runtime queues requests only
/// while its loop runs: the main thread hands the runtime over once the loop
/// accepts (a quit that came earlier is requested then) and takes it back
/// before the runtime goes.
class cSignalWatcher
{
public:
    cSignalWatcher()
    {
        sigemptyset(&m_oSignals);
        sigaddset(&m_oSignals, SIGINT);
        sigaddset(&m_oSignals, SIGTERM);
        // Blocked before any other thread starts, so that every thread
        // inherits the mask and only this one receives them.
        pthread_sigmask(SIG_BLOCK, &m_oSignals, nullptr);
        m_oThread = std::thread([this] { Watch(); });
    }

    ~cSignalWatcher()
    {
        m_bStop = true;
        m_oThread.join();
    }

    tVoid Attach(vexo::dava::ant::IRuntime* pRuntime)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_pRuntime = pRuntime;
        RequestShutdown();
    }

    tVoid Detach() { Attach(nullptr); }

private:
    tVoid Watch()
    {
        const timespec sTimeout = {0, 100 * 1000 * 1000};
        while (!m_bStop)
        {
            const int nSignal = sigtimedwait(&m_oSignals, nullptr, &sTimeout);
            if (nSignal > 0)
            {
                std::lock_guard<std::mutex> oLock(m_oMutex);
                m_nSignal = nSignal;
                RequestShutdown();
            }
        }
    }

    /// Under m_oMutex. Logs only while attached: before and after, the
    /// main thread changes the process's logger.
    tVoid RequestShutdown()
    {
        if (m_nSignal > 0 && m_pRuntime != nullptr)
        {
            log_info(vexo_util::cString::Format("signal %d: shutting the system down", m_nSignal));
            m_pRuntime->SetRunLevel(RL_Shutdown, false);
        }
    }

    sigset_t m_oSignals;
    std::atomic<tBool> m_bStop{false};
    std::mutex m_oMutex;
    vexo::dava::ant::IRuntime* m_pRuntime = nullptr;
    int m_nSignal = 0;
    std::thread m_oThread;
};

} // namespace

int main(int argc, const char** argv)
{
    const vexo_util::cCommandLine oCommandLine(argc, argv);
    // The demo core plug-in lies next to the program.
    const vexo_util::cFilename strProgramDir =
        vexo_util::cFilename(vexo_util::cFileSystem::GetOwnModuleFileName())
            .CreateAbsolutePath(vexo_util::cFileSystem::GetCurDirectory())
            .GetPath();
    const vexo_util::cString strCorePlugin = oCommandLine.GetProperty(
        "core-plugin",
        vexo_util::cString::Format("%s/%s", strProgramDir.GetPtr(), VEXO_HOST_DEMO_CORE_PLUGIN));
    const tBool bQuitOnItsOwn = oCommandLine.GetFlag("quit");

    cSignalWatcher oSignals;

    vexo::system::ant::cVEXOSystem oSystem;
    oSystem.EnableLogging(true);
    // Warnings and more on standard output, errors on standard error.
    oSystem.SetLoggingParameter(20, 255, 0, 10, 0, 255, 0);
    oSystem.EnableMacroResolver(true);
    oSystem.SetVEXODIR(strProgramDir);
    oSystem.SetVEXOCorePlugin(vexo_util::cFilename(strCorePlugin));
    oSystem.EnableRPCObjectRegistry(true);
    oSystem.EnableSampleStreamTracer(true);
    oSystem.EnableSessionManagerCreation(true);
    oSystem.EnableAutoQuit(true, RL_Running);
    oSystem.SetAdditionalInitFunction(
        []() -> tResult
        {
            log_info("launching the system");
            return ERR_NOERROR;
        });

    const tResult oResult = oSystem.Exec(RL_Running, oCommandLine,
                                         [bQuitOnItsOwn, &oSignals]
                                         {
                                             oSignals.Attach(_runtime);
                                             log_info(vexo::services::ant::vexo_resolve_macros(
                                                 "system running, VEXO_DIR is $(VEXO_DIR)"));
                                             if (bQuitOnItsOwn)
                                             {
                                                 // Leaving the running level makes the launcher
                                                 // quit the system.
                                                 _runtime->SetRunLevel(RL_FilterGraph, false);
                                             }
                                             else
                                             {
                                                 log_info("press Ctrl+C to quit");
                                             }
                                         });
    oSignals.Detach();

    if (oResult.IsFailed())
    {
        vexo_util::log::add_entry(vexo_util::log::Error,
                                  vexo_util::cString::Format("system ended with error %d: %s",
                                                             oResult.GetErrorCode().value,
                                                             oResult.GetDescription())
                                      .GetPtr(),
                                  "vexo_host.cpp");
        return 1;
    }
    log_info("system shut down");
    return 0;
}
