// A client output stream for the tests of the message layer: it keeps every
// closed message, counts its calls, and can fail at the k-th call or block
// there on a latch until the test opens it:
//
//     auto pClient = make_object_ptr<cRecordingClient>();
//     pClient->FailAtCall(3);             // the third call fails
//     pClient->BlockAtCall(2, oLatch);    // the second call waits for oLatch
//     ... pClient->Messages()[0] ...
#ifndef VEXOIPCSDK_TEST_SUPPORT_RECORDING_CLIENT_H
#define VEXOIPCSDK_TEST_SUPPORT_RECORDING_CLIENT_H

#include <vexoipcsdk/ipc_intf.h>

#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace vexo_ipc_test
{

typedef std::vector<std::uint8_t> tBytes;

/// Opened once; every waiter passes from then on.
class cLatch
{
public:
    void Open();
    /// Whether it opened within @p tmLimit.
    bool Wait(std::chrono::milliseconds tmLimit = std::chrono::milliseconds(30000)) const;

private:
    mutable std::mutex m_oMutex;
    mutable std::condition_variable m_oOpened;
    bool m_bOpen = false;
};

class cRecordingClient : public vexo::dava::catwo::object<vexo::ipc::ant::IIPCOutputStream>
{
public:
    /// Which operation a call was.
    enum tCall
    {
        CallOpen,
        CallWrite,
        CallClose
    };

    tResult Write(const tVoid* pData, tSize szSize, tSize* pWritten) override;
    tResult OpenMessage() override;
    tResult CloseMessage() override;

    /// Call @p nCall (counted from 1 over all three operations) and every
    /// later one fail with ERR_IO_INCOMPLETE "client failed".
    void FailAtCall(std::size_t nCall);
    /// Call @p nCall waits for @p oLatch before it goes on; the latch
    /// outlives the client's use.
    void BlockAtCall(std::size_t nCall, const cLatch& oLatch);
    /// Whether call @p nCall has begun, waiting up to @p tmLimit.
    bool WaitForCall(std::size_t nCall, std::chrono::milliseconds tmLimit = std::chrono::milliseconds(30000)) const;

    /// Whether @p nCount messages were closed, waiting up to @p tmLimit.
    bool WaitForMessages(std::size_t nCount,
                         std::chrono::milliseconds tmLimit = std::chrono::milliseconds(30000)) const;

    /// The closed messages, in order.
    std::vector<tBytes> Messages() const;
    /// The calls so far, in order.
    std::vector<tCall> Calls() const;

protected:
    ~cRecordingClient() override = default;

private:
    /// Counts the call, then blocks or fails as told.
    tResult Enter(tCall eCall);

    mutable std::mutex m_oMutex;
    mutable std::condition_variable m_oCalled;
    std::vector<tCall> m_vecCalls;
    std::vector<tBytes> m_vecMessages;
    tBytes m_vecOpen;
    bool m_bOpen = false;
    std::size_t m_nFailAt = 0;
    std::size_t m_nBlockAt = 0;
    const cLatch* m_pLatch = nullptr;
};

} // namespace vexo_ipc_test

#endif // VEXOIPCSDK_TEST_SUPPORT_RECORDING_CLIENT_H
