// The receiving side's loop as the transport templates run it, for the
// tests of the message layer: on a kernel thread named after the receiver
// (strName + ".receive_thread") it opens the input stream when it is not
// open, otherwise waits for data and reads one message. Every failure but
// ERR_TIMEOUT goes to an "ipc_error" handler with action Log as "Unable to
// read from input stream." with the result's text, one warning line each;
// the input stream is then closed and opened again on the next pass.
//
//     cFakeRuntime oRuntime;  oRuntime.AddObject(pKernel, "kernel");
//     cReceiveLoop oLoop("receiver", pipe.pInput,
//                        [&](const IInputStream& oInput) { return oReader.ReadMessage(oInput); });
//     oLoop.WaitForMessages(3);
#ifndef VEXOIPCSDK_TEST_SUPPORT_RECEIVE_LOOP_H
#define VEXOIPCSDK_TEST_SUPPORT_RECEIVE_LOOP_H

#include <vexoipcsdk/ipc_intf.h>

#include <vexosystemsdk/kernel_thread_looper.h>

#include <vexobase/error_handling_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>

namespace vexo_ipc_test
{

class cReceiveLoop
{
public:
    typedef std::function<tResult(const vexo::dava::ant::IInputStream&)> tReadMessage;

    cReceiveLoop(const std::string& strName,
                 const vexo::dava::ant::object_ptr<vexo::ipc::ant::IIPCInputStream>& pInput,
                 tReadMessage fnReadMessage);
    /// Ends the loop after the pass under way and closes the input stream.
    ~cReceiveLoop();

    cReceiveLoop(const cReceiveLoop&) = delete;
    cReceiveLoop& operator=(const cReceiveLoop&) = delete;

    /// Whether the kernel made the thread.
    bool Joinable() const;
    /// Whether @p nCount messages were read successfully, waiting up to
    /// @p tmLimit.
    bool WaitForMessages(std::size_t nCount,
                         std::chrono::milliseconds tmLimit = std::chrono::milliseconds(30000)) const;
    /// Whether @p nCount messages failed, waiting up to @p tmLimit.
    bool WaitForFailures(std::size_t nCount,
                         std::chrono::milliseconds tmLimit = std::chrono::milliseconds(30000)) const;

private:
    void Pass();
    bool WaitForCount(const std::atomic<std::size_t>& nCounted, std::size_t nCount,
                      std::chrono::milliseconds tmLimit) const;

    std::string m_strName;
    vexo::dava::ant::object_ptr<vexo::ipc::ant::IIPCInputStream> m_pInput;
    tReadMessage m_fnReadMessage;
    vexo::dava::ant::object_ptr<vexo::base::elasto::IErrorHandling::IErrorHandler> m_pErrorHandler;
    bool m_bOpen = false;
    // The counts are atomic and a pass takes the mutex only while somebody
    // waits, as the transport's own loop counts nothing.
    mutable std::mutex m_oMutex;
    mutable std::condition_variable m_oCounted;
    mutable std::atomic<std::size_t> m_nWaiters{0};
    std::atomic<std::size_t> m_nMessages{0};
    std::atomic<std::size_t> m_nFailures{0};
    // Last: the thread starts when everything it uses is made.
    vexo::system::kernel_thread_looper m_oThread;
};

} // namespace vexo_ipc_test

#endif // VEXOIPCSDK_TEST_SUPPORT_RECEIVE_LOOP_H
