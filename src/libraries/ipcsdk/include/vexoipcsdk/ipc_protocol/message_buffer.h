// One message collected whole before it goes anywhere: the writers fill the
// buffer between OpenMessage and CloseMessage, and only a closed message is
// handed to a client, as one OpenMessage, Write and CloseMessage. A message
// whose writing failed is dropped by the next OpenMessage or by Drop, so no
// client ever sees part of one. The buffer keeps its memory from message to
// message. One piece of a message may be lent instead of written: it stays
// where it is and goes to the clients from there, as a Write of its own.
//
//     auto pBuffer = make_object_ptr<cMessageBuffer>();
//     pBuffer->OpenMessage();
//     if (write_trigger_message(*pBuffer, 3).IsOk() && pBuffer->CloseMessage().IsOk())
//         pBuffer->SendTo(*pClient);
#ifndef VEXOIPCSDK_IPC_PROTOCOL_MESSAGE_BUFFER_H
#define VEXOIPCSDK_IPC_PROTOCOL_MESSAGE_BUFFER_H

#include <vexoipcsdk/ipc_intf.h>

#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <vector>

namespace vexo
{
namespace ipc
{
namespace ant
{
namespace detail
{

class cMessageBuffer : public dava::catwo::object<IIPCOutputStream>
{
public:
    cMessageBuffer();

    // Final and defined here: the sink calls them through its own pointer,
    // without a call per field.
    /// Appends to the open message; ERR_INVALID_STATE when none is open.
    tResult Write(const tVoid* pData, tSize szSize, tSize* pWritten) final
    {
        if (!m_bOpen)
        {
            return NotOpen();
        }
        const tUInt8* pBytes = static_cast<const tUInt8*>(pData);
        m_vecBytes.insert(m_vecBytes.end(), pBytes, pBytes + szSize);
        if (pWritten != nullptr)
        {
            *pWritten = szSize;
        }
        return ERR_NOERROR;
    }
    /// Starts a new message; what the buffer held goes.
    tResult OpenMessage() final
    {
        Drop();
        m_bOpen = true;
        return ERR_NOERROR;
    }
    /// Completes the open message; ERR_INVALID_STATE when none is open.
    tResult CloseMessage() final
    {
        if (!m_bOpen)
        {
            return NotOpen();
        }
        m_bOpen = false;
        m_bComplete = true;
        return ERR_NOERROR;
    }

    /// Appends @p szSize bytes that are not copied: the caller keeps them
    /// alive and unchanged until the message is sent or dropped. One piece
    /// per message is lent, a further one is written; ERR_INVALID_STATE when
    /// no message is open.
    tResult Lend(const tVoid* pData, tSize szSize);
    /// Forgets the message, complete or not.
    tVoid Drop()
    {
        // clear keeps the capacity: the next message reuses it.
        m_vecBytes.clear();
        m_pLent = nullptr;
        m_szLent = 0;
        m_szLentAt = 0;
        m_bOpen = false;
        m_bComplete = false;
    }
    /// Whether a message was closed and not dropped since.
    tBool IsComplete() const { return m_bComplete; }
    /// The bytes of the message so far, without a lent piece.
    const std::vector<tUInt8>& GetBytes() const;
    /// The complete message to @p oClient as one OpenMessage, Write and
    /// CloseMessage (with a lent piece: the bytes before it, the piece and
    /// the bytes after it, each a Write when not empty); the first failure is
    /// returned. ERR_INVALID_STATE for a message that is not complete.
    __attribute__((always_inline)) tResult SendTo(IIPCOutputStream& oClient) const
    {
        if (!m_bComplete || m_pLent != nullptr)
        {
            return SendPiecesTo(oClient);
        }
        tResult nResult = oClient.OpenMessage();
        if (nResult.IsOk() && !m_vecBytes.empty())
        {
            nResult = oClient.Write(m_vecBytes.data(), m_vecBytes.size(), nullptr);
        }
        if (nResult.IsOk())
        {
            nResult = oClient.CloseMessage();
        }
        return nResult;
    }

protected:
    ~cMessageBuffer() override;

private:
    /// ERR_INVALID_STATE for a write or close without an open message.
    static tResult NotOpen();
    /// SendTo of a message with a lent piece; the refusal of one that is
    /// not complete.
    tResult SendPiecesTo(IIPCOutputStream& oClient) const;

    std::vector<tUInt8> m_vecBytes;
    /// The lent piece and where in the bytes it sits; null when none.
    const tUInt8* m_pLent = nullptr;
    tSize m_szLent = 0;
    tSize m_szLentAt = 0;
    tBool m_bOpen = false;
    tBool m_bComplete = false;
};

} // namespace detail
} // namespace ant
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCSDK_IPC_PROTOCOL_MESSAGE_BUFFER_H
