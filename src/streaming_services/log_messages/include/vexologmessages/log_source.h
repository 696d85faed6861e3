// The log message source: while it streams, it is a logger of the runtime's
// logging service, and every log entry of the process becomes one
// "tLogMessage" sample on its output pin "log_messages", written and
// triggered at once, so that the log travels and is recorded with the data.
//
// Sample layout (little-endian, no gaps; 17-byte header):
//
//     0  int64   nTimestamp     the entry's own time stamp (microseconds)
//     8  uint8   nLogLevel      the entry's level, whatever its value
//     9  uint32  nMessageSize   length of the message + 1
//     13 uint32  nSourceSize    length of the source + 1
//     17         strMessage     the message and its zero byte
//     17 + nMessageSize          the source and its zero byte
//
// A null text counts as "". The sample's own time and the trigger time are
// the reference clock's stream time in nanoseconds.
//
// Threads: StartStreaming and StopStreaming run on the thread that changes
// the state; AddEntry on whichever thread the logging service forwards
// from, one entry at a time under its lock. An entry logged on a thread
// while that thread is inside this source's AddEntry (a reader that the
// trigger runs, say) becomes no sample; the logging service still hands it
// to its other loggers. The source unregisters through the service it
// registered with, on the step down and in its destructor, never looking it
// up again, so it is never called once it is stopped or gone.
#ifndef VEXOLOGMESSAGES_LOG_SOURCE_H
#define VEXOLOGMESSAGES_LOG_SOURCE_H

#include <vexofiltersdk/sample_streaming_source.h>

#include <vexostreaming3/reference_clock_intf.h>
#include <vexostreaming3/samplewriter_flash.h>

#include <vexosystemsdk/kernel_intf.h>

#include <vexobase/logging_intf.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>
#include <vexo_util/std/log.h>

namespace vexo
{
namespace log_messages
{

class cLogSource : public filter::hollow::cSampleStreamingSource, public dava::ant::ILogger
{
public:
    VEXO_DAVA_CLASS_INFO(cLogSource, "log_messages.streaming_source.vexo.cid", "Log Messages");
    VEXO_DAVA_CLASS_DEPENDENCIES(cLogSource,
                                 dava::ant::require_interface<services::devil::IKernel>);

    /// The pin "log_messages" with the "tLogMessage" stream type, and the
    /// texts. Set-up failures of the graph object are thrown.
    cLogSource();
    /// Unregisters from the logging service if still registered, then goes
    /// down to 0.
    ~cLogSource() override;

    /**
     * Activates the pin, fetches the reference clock and the logging
     * service and registers with it. A failing lookup comes back with
     * "Unable to get the Clock instace" or "Unable to get the Logging
     * instace" added; the pin is inactive again then and nothing is
     * registered.
     */
    tResult StartStreaming() override;
    /// Unregisters, then deactivates the pin; succeeds.
    tResult StopStreaming() override;

    /// One sample of @p sEntry. Reports nothing and never throws: an entry
    /// whose sample cannot be made or locked is dropped.
    tVoid AddEntry(const vexo_util::log::tLogEntry& sEntry) override;

private:
    tVoid WriteSample(const vexo_util::log::tLogEntry& sEntry);
    /// Idempotent.
    tVoid Unregister();

    /// Owned by the graph object; fixed from construction on.
    streaming::flash::cSampleWriter* m_pWriter;
    dava::ant::object_ptr<services::giant::IReferenceClock> m_pClock;
    /// The service registered with; empty while not registered.
    dava::ant::object_ptr<services::ant::ILogging> m_pLogging;
};

} // namespace log_messages
} // namespace vexo

#endif // VEXOLOGMESSAGES_LOG_SOURCE_H
