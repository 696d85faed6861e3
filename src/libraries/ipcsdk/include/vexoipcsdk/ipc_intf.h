// The seam between the inter-process message layer and its transports.
//
// Sending: a transport sink (IIPCSink) accepts clients and hands each
// client's IIPCOutputStream to the message layer's IClientRegistry; a
// message is one OpenMessage, any number of Write calls and one
// CloseMessage, and the transport sends it at CloseMessage.
// Receiving: the message layer reads one message field by field from an
// IIPCInputStream after WaitForData reported it.
// Their slots are called across deliverable borders: their order must never
// change.
#ifndef VEXOIPCSDK_IPC_INTF_H
#define VEXOIPCSDK_IPC_INTF_H

#include <vexo_dava/interfaces/stream_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace ipc
{
namespace ant
{

class IIPCOutputStream : public dava::ant::IOutputStream
{
public:
    VEXO_DAVA_IID(IIPCOutputStream, "ipc_output_stream.ant.streaming.vexo.iid");

    /// Starts a message; what an unfinished one held is dropped.
    virtual tResult OpenMessage() = 0;
    /// Ends the message and hands it to the transport.
    virtual tResult CloseMessage() = 0;

protected:
    ~IIPCOutputStream() = default;
};

class IIPCInputStream : public dava::ant::IInputStream
{
public:
    VEXO_DAVA_IID(IIPCInputStream, "ipc_input_stream.ant.streaming.vexo.iid");

    virtual tResult Open(const tChar* strName) = 0;
    /// Success when a message can be read, ERR_TIMEOUT when none came within
    /// the stream's own wait.
    virtual tResult WaitForData() const = 0;
    virtual tResult Close() = 0;

protected:
    ~IIPCInputStream() = default;
};

/// Implemented by the message layer's sender: welcomes each new client and
/// keeps it when the welcome went through.
class IClientRegistry
{
public:
    virtual tResult AddClient(const dava::ant::iobject_ptr<IIPCOutputStream>& pClient) = 0;

protected:
    virtual ~IClientRegistry() = default;
};

/// Implemented by every transport's sender.
class IIPCSink
{
public:
    /// Starts accepting clients and hands each to @p oRegistry; @p strName
    /// is the full name of the sending component.
    virtual tResult Open(IClientRegistry& oRegistry, const tChar* strName) = 0;
    /// Stops accepting.
    virtual tResult Close() = 0;

    virtual ~IIPCSink() = default;
};

} // namespace ant
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCSDK_IPC_INTF_H
