/*
 * Listens on a TCP port and passes each accepted connection on to a client registry. Open checks
 * the settings, binds, and starts a looper thread whose steps are AcceptClients. The sink keeps no
 * list of connections: each one moves into an output stream, which goes to the registry. The
 * listener and the registry pointer are used by that thread without a lock, so they are set before
 * the looper starts, and the listener is closed only after the looper has been replaced by an
 * empty one.
 */
#include <vexoipctcp/tcp_sink.h>

#include <vexoipctcp/tcp_output_stream.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/std/log.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>

#include <cstring>
#include <new>
#include <string>

namespace vexo
{
namespace ipc
{
namespace tcp
{

using vexo_util::cSocket;
using vexo_util::cStreamSocket;
using vexo_util::cString;

// Copying the constant into m_tmSendTimeout is an odr-use, which before C++17 needs this
// definition.
constexpr std::chrono::milliseconds cTCPSink::s_tmDefaultSendTimeout;

// Port 0 is refused by Open, so a port must be set before the sink can be opened.
cTCPSink::cTCPSink() : m_strInterface(cString("127.0.0.1")), m_nPort(0), m_bNoTcpDelay(true)
{
    m_strInterface.SetDescription(
        "This specifies the IP address of the interface to listen for clients on.");
    m_nPort.SetDescription("The TCP port to listen for clients on.");
    m_bNoTcpDelay.SetDescription(
        "If activated, the TCP_NODELAY option will be set for the socket.");
    RegisterPropertyVariable("interface", m_strInterface);
    RegisterPropertyVariable("port", m_nPort);
    RegisterPropertyVariable("no_tcp_delay", m_bNoTcpDelay);
}

cTCPSink::~cTCPSink()
{
    // Stops the accept thread while all members still exist. A derived class that overrides
    // SetNoDelay or MakeOutputStream must call Close in its own destructor, since its part is
    // already gone here.
    Close();
}

tResult cTCPSink::Open(ant::IClientRegistry& oRegistry, const tChar* strName)
{
    // After this no accept thread is left that could read the registry pointer or the listener
    // while they change. The registry is kept by address and must outlive the accept thread.
    Close();
    m_pRegistry = &oRegistry;
    const cString strInterface = m_strInterface;
    const tUInt32 nPort = m_nPort;
    const cString strWhere = cString::Format("Unable to listen for TCP receivers on %s:%u",
                                             strInterface.GetPtr(), nPort);
    if (nPort == 0 || nPort > 65535)
    {
        return tResult(ERR_INVALID_ARG,
                       cString::Format("%s: the port must be 1..65535", strWhere.GetPtr()).GetPtr(),
                       __LINE__, __FILE__, __func__);
    }
    const tUInt32 nAddress = cSocket::AddressToUInt32(strInterface);
    if (nAddress == cSocket::AddressToUInt32("255.255.255.255"))
    {
        // The system would take the broadcast address for it.
        return tResult(
            ERR_FAILED,
            cString::Format("Invalid interface address '%s'", strInterface.GetPtr()).GetPtr(),
            __LINE__, __FILE__, __func__);
    }
    tResult nResult = m_oListener.Open(static_cast<tInt>(nPort), 0, nAddress);
    if (nResult.IsOk())
    {
        // The backlog holds connections that wait for the accept thread, which takes one per step.
        nResult = m_oListener.Listen(10);
    }
    if (nResult.IsFailed())
    {
        // The bind may have worked and only Listen failed, so the socket is closed to free the
        // port.
        m_oListener.Close();
        return dava::kiwi::detail::annotate_result(nResult, __FILE__, __LINE__, __func__,
                                                   strWhere.GetPtr());
    }
    if (std::strcmp(strInterface.GetPtr(), "0.0.0.0") == 0)
    {
        vexo_util::log::add_entry(
            vexo_util::log::Info,
            cString::Format("TCP sink '%s' listens on every interface, port %u",
                            strName != nullptr ? strName : "", nPort)
                .GetPtr(),
            VEXO_UTIL_LOG_SOURCE);
    }
    const std::string strThread = std::string(strName != nullptr ? strName : "") + ".accept_thread";
    // The thread may run its first step before this assignment ends, so everything AcceptClients
    // reads is set by now.
    m_oAcceptLooper =
        system::kernel_thread_looper(strThread.c_str(), &cTCPSink::AcceptClients, this);
    if (!m_oAcceptLooper.Joinable())
    {
        m_oAcceptLooper = system::kernel_thread_looper();
        m_oListener.Close();
        return tResult(ERR_UNEXPECTED, "Unable to create accept kernel thread", __LINE__, __FILE__,
                       __func__);
    }
    return ERR_NOERROR;
}

tResult cTCPSink::Close()
{
    // The looper goes first, because its step polls and accepts on the listener. Close may be
    // called on a sink that is not open, as Open and the destructor do.
    m_oAcceptLooper = system::kernel_thread_looper();
    m_oListener.Close();
    return ERR_NOERROR;
}

tInt cTCPSink::SetNoDelay(cStreamSocket& oConnection)
{
    const tInt nOn = 1;
    return oConnection.SetOption(cSocket::OL_IPPROTO_TCP, cSocket::OI_TCP_NODELAY, &nOn,
                                 static_cast<tInt>(sizeof(nOn)));
}

// The pointer comes by reference, so a connection that no stream has taken over still belongs to
// the caller, which closes it.
dava::ant::object_ptr<ant::IIPCOutputStream>
cTCPSink::MakeOutputStream(std::unique_ptr<cStreamSocket>& pConnection)
{
    return dava::ant::make_object_ptr<cTCPOutputStream>(std::move(pConnection));
}

// Handles at most one connection per step. Each early return after the accept destroys pConnection
// and so closes that connection, and the next step goes on as usual.
tVoid cTCPSink::AcceptClients()
{
    // At most 100 ms, so that Close waits no longer for the step.
    pollfd sPoll;
    sPoll.fd = m_oListener.GetHandle();
    sPoll.events = POLLIN;
    sPoll.revents = 0;
    // A time-out leaves revents at 0. POLLERR, POLLHUP and POLLNVAL can be set without being asked
    // for, and poll then returns without waiting.
    if (::poll(&sPoll, 1, 100) <= 0 || (sPoll.revents & POLLIN) == 0)
    {
        if (sPoll.revents != 0)
        {
            // A broken socket would make this step spin.
            ::poll(nullptr, 0, 100);
        }
        return;
    }
    std::unique_ptr<cStreamSocket> pConnection;
    dava::ant::object_ptr<ant::IIPCOutputStream> pStream;
    try
    {
        pConnection.reset(new cStreamSocket());
        if (m_oListener.Accept(*pConnection).IsFailed())
        {
            return;
        }
        // Read for each connection, so a changed property applies from the next accepted one.
        const tBool bNoDelay = m_bNoTcpDelay;
        if (bNoDelay && SetNoDelay(*pConnection) != 0)
        {
            vexo_util::log::add_entry(vexo_util::log::Warning,
                                      "Unable to set TCP_NODELAY on an accepted connection; "
                                      "closing it",
                                      VEXO_UTIL_LOG_SOURCE);
            return;
        }
        // Milliseconds to microseconds, widened to 64 bits first: 5000 ms become 5000000.
        const tInt64 nMicroseconds = static_cast<tInt64>(m_tmSendTimeout.count()) * 1000;
        if (!pConnection->SetTimeout(-1, nMicroseconds))
        {
            vexo_util::log::add_entry(vexo_util::log::Warning,
                                      "Unable to set the send timeout of an accepted connection; "
                                      "closing it",
                                      VEXO_UTIL_LOG_SOURCE);
            return;
        }
        pStream = MakeOutputStream(pConnection);
    }
    catch (const std::bad_alloc&)
    {
        // pConnection, when made, closes the connection on the way out.
        vexo_util::log::add_entry(vexo_util::log::Warning,
                                  "No memory for the stream of an accepted connection; closing it",
                                  VEXO_UTIL_LOG_SOURCE);
        return;
    }
    if (pStream)
    {
        // The result is ignored, so a refusal does not stop accepting. If the registry keeps no
        // reference, pStream is the last one and closes the connection on return.
        static_cast<tVoid>(m_pRegistry->AddClient(pStream));
    }
}

} // namespace tcp
} // namespace ipc
} // namespace vexo
