// The receiver component of a transport: the message layer's receiver core
// over one input stream T, held by value, and the receive thread that reads
// from it. T is an IIPCInputStream with a configuration,
// default-constructible, whose properties appear nested under the property
// "source" of the component; it also has
//
//     tVoid Interrupt();   // any thread: a blocked Open, WaitForData or Read returns soon
//
// Streaming runs the receive thread ("<full name>.receive_thread"): it opens
// the stream when it is not open, otherwise waits for data and reads one
// message. ERR_TIMEOUT is no failure; any other failure closes the stream,
// which the next pass opens again, and goes to the "ipc_error" handler as
// "Unable to read from input stream." with its cause. The same failure is
// reported at most once per period (5 s), its next report with the number
// of repeats in between; a stop reports the repeats still untold.
//
// A stop first stops the loop after the pass under way and interrupts the
// stream, so that a pass waiting for the rest of a message returns, then
// joins the thread and closes the stream. What the interrupted pass fails
// with is not reported.
//
// Threads: only the receive thread reads the stream while streaming; the
// graph's thread starts and stops, and touches the stream only while no
// receive thread runs, except for Interrupt.
#ifndef VEXOIPCSDK_TRANSPORT_IPC_SAMPLE_SOURCE_H
#define VEXOIPCSDK_TRANSPORT_IPC_SAMPLE_SOURCE_H

#include <vexoipcsdk/ipc_intf.h>
#include <vexoipcsdk/ipc_sample_source/ipc_sample_source.h>
#include <vexoipcsdk/transport/failure_throttle.h>
#include <vexoipcsdk/transport/held_transport.h>

#include <vexosystemsdk/kernel_thread_looper.h>

#include <vexostreaming3/named_graph_object.h>

#include <vexobase/configuration_intf.h>
#include <vexobase/error_handler.h>
#include <vexobase/error_handling_intf.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <chrono>
#include <string>
#include <utility>

namespace vexo
{
namespace ipc
{
namespace ant
{

template <typename T>
class ipc_sample_source : public detail::cIPCSampleSource
{
public:
    typedef base::elasto::IErrorHandling::IErrorHandler tErrorHandler;

    /// The core, the stream, no thread, closed, no handler; then the
    /// stream's properties under "source".
    ipc_sample_source()
    {
        // A failed attachment only leaves the properties unreachable.
        base::ant::IConfiguration& oStream = m_oInputStream;
        static_cast<tVoid>(AttachConfiguration("source", oStream));
    }

    /// Steps down (which ends the thread) while the stream still lives.
    ~ipc_sample_source() override
    {
        static_cast<tVoid>(SetState(State_Shutdown));
        if (m_oReceiveThread.Joinable())
        {
            EndReceiveThread();
        }
    }

    ipc_sample_source(const ipc_sample_source&) = delete;
    ipc_sample_source& operator=(const ipc_sample_source&) = delete;

    /**
     * A new "ipc_error" handler, the core's start (pins active), then the
     * receive thread. ERR_UNEXPECTED "Unable to create read kernel thread"
     * when the kernel makes no thread.
     */
    tResult StartStreaming() override
    {
        const std::string strFullName = FullName();
        m_pErrorHandler = base::elasto::create_error_handler(
            strFullName.c_str(), "ipc_error", base::elasto::IErrorHandling::tAction::Log);
        try
        {
            const tResult nStarted = detail::cIPCSampleSource::StartStreaming();
            if (nStarted.IsFailed())
            {
                return dava::kiwi::detail::annotate_result(nStarted, __FILE__, __LINE__, __func__,
                                                           "");
            }
        }
        catch (...)
        {
            return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
        }
        m_oThrottle.Reset();
        m_bStopping.store(false);
        m_oReceiveThread = system::kernel_thread_looper((strFullName + ".receive_thread").c_str(),
                                                        &ipc_sample_source::Read, this);
        if (!m_oReceiveThread.Joinable())
        {
            return tResult(ERR_UNEXPECTED, "Unable to create read kernel thread", __LINE__,
                           __FILE__, __func__);
        }
        return ERR_NOERROR;
    }

    /// Ends the thread (interrupting the stream), reports the untold
    /// repeats, closes the stream, then the core's stop.
    tResult StopStreaming() override
    {
        EndReceiveThread();
        for (const detail::cFailureThrottle::tReport& sReport : m_oThrottle.Flush())
        {
            Report(sReport);
        }
        static_cast<tVoid>(m_oInputStream.Close());
        m_bOpen = false;
        return detail::cIPCSampleSource::StopStreaming();
    }

    /// One pass of the receive loop; the receive thread only.
    tVoid Read()
    {
        tResult nResult;
        if (m_bOpen)
        {
            nResult = m_oInputStream.WaitForData();
            if (nResult.IsOk())
            {
                nResult = ReadMessage(m_oInputStream);
            }
        }
        else
        {
            std::string strName;
            GetName(base::ant::vexo_string<std::string>(&strName));
            nResult = m_oInputStream.Open(strName.c_str());
            m_bOpen = nResult.IsOk();
        }
        if (nResult.IsFailed() && !nResult.IsEqual(ERR_TIMEOUT))
        {
            // What a stop's interruption makes fail is no failure.
            if (!m_bStopping.load())
            {
                for (const detail::cFailureThrottle::tReport& sReport : m_oThrottle.Note(nResult))
                {
                    Report(sReport);
                }
            }
            static_cast<tVoid>(m_oInputStream.Close());
            m_bOpen = false;
        }
    }

    /// The input stream itself.
    T& GetInputStream() { return m_oInputStream; }
    const T& GetInputStream() const { return m_oInputStream; }

    /// Replaces the period in which the same failure is reported once, and
    /// its clock; not while streaming.
    tVoid ConfigureReportThrottle(std::chrono::nanoseconds tmPeriod,
                                  detail::cFailureThrottle::tClock fnClock)
    {
        m_oThrottle.Configure(tmPeriod, std::move(fnClock));
    }

private:
    std::string FullName() const
    {
        return streaming::ant::get_named_graph_object_full_name(*this).GetPtr();
    }

    tVoid EndReceiveThread()
    {
        m_bStopping.store(true);
        // No pass after the one under way, which the interruption ends.
        static_cast<tVoid>(
            m_oReceiveThread.SetState(vexo_util::cLooper::tLoopState::Destroyed, false));
        m_oInputStream.Interrupt();
        // The old looper goes with the temporary: it waits and joins.
        m_oReceiveThread = system::kernel_thread_looper();
    }

    tVoid Report(const detail::cFailureThrottle::tReport& sReport) const
    {
        if (!m_pErrorHandler)
        {
            return;
        }
        const vexo_util::cString strMessage =
            sReport.nRepeats == 0
                ? vexo_util::cString("Unable to read from input stream.")
                : vexo_util::cString::Format(
                      "Unable to read from input stream. (repeated %llu times since the last "
                      "report)",
                      static_cast<unsigned long long>(sReport.nRepeats));
        m_pErrorHandler->Handle(dava::kiwi::detail::annotate_result(
            sReport.nResult, __FILE__, __LINE__, "Read", strMessage.GetPtr()));
    }

    detail::held_transport<T> m_oInputStream;
    /// True while the stream is open; the receive thread's, or the
    /// graph's thread's while no receive thread runs.
    tBool m_bOpen = false;
    dava::ant::object_ptr<tErrorHandler> m_pErrorHandler;
    detail::cFailureThrottle m_oThrottle;
    /// Set from the start of a stop until the next start.
    std::atomic<bool> m_bStopping{false};
    /// Last, so that it goes first: the loop ends before the rest.
    system::kernel_thread_looper m_oReceiveThread;
};

} // namespace ant
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCSDK_TRANSPORT_IPC_SAMPLE_SOURCE_H
