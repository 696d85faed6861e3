// The logging service of a host program. It becomes the process-wide logging
// hook, hands every plug-in registered at its runtime a logger that leads
// back to it, and passes each entry to its registered loggers, at once on the
// calling thread or, with a queue period above 0, through a lock-free queue
// and a thread of its own:
//
//     auto pLogging = make_object_ptr<cLogging>(0, 0, 255, 0, 0, 0, 0, &oRuntime);
//
// The two built-in loggers write coloured lines to standard output and
// standard error, each for its own range of levels.
//
// Loggers are called one entry at a time under the service's lock. A logger
// may log while it handles an entry (a stream reader that a logger's write
// triggers, say): that entry is passed on at once, on the same thread and
// under the lock the thread already holds, to every logger that is not
// handling an entry on this thread, and never queued. So no logger gets an
// entry that it made itself, and a chain of loggers that log ends after as
// many levels as there are loggers.
#ifndef VEXOBASE_VEXO_LOGGING_H
#define VEXOBASE_VEXO_LOGGING_H

#include <vexobase/logging_intf.h>

#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object.h>
#include <vexo_util/core/lock_free_queue.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>
#include <vexo_util/std/log.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace vexo
{
namespace base
{
namespace ant
{

class cLogging : public dava::catwo::object<services::ant::ILogging>,
                 public dava::ant::ILogger,
                 public dava::ant::IRuntimeHook
{
public:
    /**
     * A range whose maximum is 0 leaves its built-in logger out. The two
     * levels after the standard-error range are not used. With @p pRuntime
     * the service follows its plug-in registrations.
     */
    cLogging(tInt64 nQueuePeriod,
             tUInt32 ui32StdoutMin,
             tUInt32 ui32StdoutMax,
             tUInt32 ui32StderrMin,
             tUInt32 ui32StderrMax,
             tUInt32 ui32Unused1,
             tUInt32 ui32Unused2,
             dava::ant::IRuntime* pRuntime = nullptr);

    cLogging(const cLogging&) = delete;
    cLogging& operator=(const cLogging&) = delete;

    /// ERR_INVALID_STATE from a logger while it handles an entry of this
    /// service: the loggers are being walked under the lock of its thread.
    tResult RegisterLogger(dava::ant::ILogger& oLogger) override;
    /// Also from a logger while it handles an entry on this thread: the
    /// logger gets no entry from the moment this returns and may be freed.
    tResult UnregisterLogger(dava::ant::ILogger& oLogger) override;

    /// Puts the former logging hook back; entries still queued are written
    /// first.
    ~cLogging() override;

    tVoid AddEntry(const vexo_util::log::tLogEntry& sEntry) override;

    /// Hook 8: the new plug-in's log entries are led here.
    tResult RuntimeHook(const tHookInfo& sHookInfo,
                        const dava::ant::iobject_ptr<dava::ant::IObject>& pObject) override;

private:
    struct tMessage
    {
        tTimeStamp nTimeStamp = 0;
        tUInt8 nLogLevel = 0;
        vexo_util::cString strMessage;
        vexo_util::cString strSource;
    };

    /// Called with m_oMutex held by this thread.
    tVoid ForwardEntry(const vexo_util::log::tLogEntry& sEntry);
    tVoid ForwardMessage(const tMessage& sMessage);
    tVoid ProcessMessageQueue();

    dava::ant::IRuntime* m_pRuntime;
    tInt64 m_nQueuePeriod;
    std::mutex m_oMutex;
    std::vector<dava::ant::ILogger*> m_vecLoggers;
    /// Loggers were cleared from m_vecLoggers during a walk; under m_oMutex.
    tBool m_bCompactLoggers = false;
    vexo_util::lock_free_queue<tMessage> m_oQueue;
    std::thread m_oThread;
    std::atomic<tBool> m_bRunning;
    // Wakes the logging thread early when the service goes.
    std::mutex m_oWakeMutex;
    std::condition_variable m_oWakeCondition;
};

/**
 * One log line on @p pStream: the time, the level label, the message with
 * the location parts of annotated results set apart, the source file name
 * and a newline; coloured when the stream is a terminal. The line is made in
 * memory and written with vexo_util::log::write_line: lines of several
 * threads and of both standard streams never mix, and none waits in a
 * buffer.
 */
tVoid colored_output(const vexo_util::log::tLogEntry& sEntry, FILE* pStream);

/// The colour (terminal::hollow::cTerminalColor::eColor) of a log level.
tInt get_message_color(tUInt8 nLogLevel);

} // namespace ant
} // namespace base
} // namespace vexo

#endif // VEXOBASE_VEXO_LOGGING_H
