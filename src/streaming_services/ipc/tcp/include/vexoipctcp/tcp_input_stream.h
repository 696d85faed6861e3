// The receiving side of the TCP transport: connects to "host" (dotted
// address or name) and "port", and reads through a 64 KiB buffer.
//
//     auto pInput = make_object_ptr<cTCPInputStream>();
//     set_property<cString>(*pInput, "host", "127.0.0.1");
//     set_property<tUInt32>(*pInput, "port", 5000);
//     pInput->Open("receiver");   // ERR_TIMEOUT after a warning and a pause
//     while (pInput->WaitForData() == ERR_TIMEOUT) {}
//     pInput->Read(&nId, 4, nullptr);
//     ... another thread:  pInput->Interrupt();   // a blocked call returns at once
//
// A connect waits at most a second; a failed one logs "Unable to connect to
// tcp sink: %s", pauses a second and returns ERR_TIMEOUT. The same failure
// again within 5 s of its warning is only counted; its next warning, and
// Close, add "(repeated N times since the last report)". Interrupt holds
// until Close.
#ifndef VEXOIPCTCP_TCP_INPUT_STREAM_H
#define VEXOIPCTCP_TCP_INPUT_STREAM_H

#include <vexoipcsockets/descriptor_interrupt.h>
#include <vexoipcsockets/stream_read_buffer.h>

#include <vexoipcsdk/ipc_intf.h>
#include <vexoipcsdk/transport/failure_throttle.h>

#include <vexobase/configuration.h>
#include <vexobase/property_variable.h>

#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>
#include <vexo_util/sys/stream_socket.h>

#include <chrono>
#include <utility>

namespace vexo
{
namespace ipc
{
namespace tcp
{

class cTCPInputStream
    : public dava::catwo::object<ant::IIPCInputStream,
                                 base::ant::configuration<base::ant::IConfiguration>>
{
public:
    static constexpr std::chrono::milliseconds s_tmConnectWait{1000};

    cTCPInputStream();

    /// ERR_NOT_CONNECTED when the peer closed, the mapped system error when
    /// a receive failed.
    tResult Read(tVoid* pBuffer, tSize szSize, tSize* pRead) const override;
    tResult Open(const tChar* strName) override;
    tResult WaitForData() const override;
    tResult Close() override;

    /// Any thread: a blocked Open, Read or WaitForData returns soon.
    tVoid Interrupt();

    /// Takes over a connected descriptor, as Open would have made it.
    tVoid Adopt(tInt nSocket);
    tInt GetSocket() const { return m_oConnection.GetHandle(); }
    /// The pause after a failed connect.
    tVoid SetRetryPause(std::chrono::milliseconds tmPause) { m_tmRetryPause = tmPause; }
    /// Replaces the period in which the same connect failure is logged
    /// once, and its clock; not while a receive thread uses the stream.
    tVoid ConfigureReportThrottle(std::chrono::nanoseconds tmPeriod,
                                  ant::detail::cFailureThrottle::tClock fnClock)
    {
        m_oConnectFailures.Configure(tmPeriod, std::move(fnClock));
    }

protected:
    ~cTCPInputStream() override;

private:
    /// A stream socket that can take over a descriptor.
    class cConnection : public vexo_util::cStreamSocket
    {
    public:
        tVoid Adopt(tInt nSocket);
    };

    tResult ConnectOnce(const vexo_util::cString& strHost, tInt nPort, vexo_util::cString& strWhy);
    tResult FailOpen(const vexo_util::cString& strWhy);
    static tVoid LogConnectFailure(const ant::detail::cFailureThrottle::tReport& sReport);

    mutable cConnection m_oConnection;
    base::hollow::property_variable<vexo_util::cString> m_strHost;
    base::hollow::property_variable<tUInt32> m_nPort;
    mutable sockets::cStreamReadBuffer m_oBuffer;
    mutable sockets::cDescriptorInterrupt m_oInterrupt;
    std::chrono::milliseconds m_tmRetryPause{1000};
    ant::detail::cFailureThrottle m_oConnectFailures;
};

} // namespace tcp
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCTCP_TCP_INPUT_STREAM_H
