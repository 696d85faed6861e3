// An input stream over given bytes, as a message-framed transport hands one
// message: each Read takes exactly the bytes asked for, or fails with
// ERR_END_OF_FILE and takes nothing when fewer remain.
//
//     auto pInput = make_object_ptr<cByteInputStream>(vecMessage);
//     oReader.ReadMessage(*pInput);
//     pInput->Remaining();      // what the reader left unread
#ifndef VEXOIPCSDK_TEST_SUPPORT_BYTE_INPUT_STREAM_H
#define VEXOIPCSDK_TEST_SUPPORT_BYTE_INPUT_STREAM_H

#include "recording_client.h"

#include <vexoipcsdk/ipc_intf.h>

#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <cstddef>
#include <cstdint>

namespace vexo_ipc_test
{

class cByteInputStream : public vexo::dava::catwo::object<vexo::ipc::ant::IIPCInputStream>
{
public:
    cByteInputStream() = default;
    explicit cByteInputStream(tBytes vecBytes) : m_vecBytes(std::move(vecBytes)) {}
    cByteInputStream(const std::uint8_t* pData, std::size_t szSize) : m_vecBytes(pData, pData + szSize) {}

    tResult Read(tVoid* pBuffer, tSize szSize, tSize* pRead) const override;
    tResult Open(const tChar*) override { return ERR_NOERROR; }
    /// ERR_TIMEOUT once every byte is read.
    tResult WaitForData() const override;
    tResult Close() override { return ERR_NOERROR; }

    /// Appends bytes behind those still unread.
    void Append(const tBytes& vecBytes);
    std::size_t Remaining() const { return m_vecBytes.size() - m_szPosition; }

protected:
    ~cByteInputStream() override = default;

private:
    tBytes m_vecBytes;
    mutable std::size_t m_szPosition = 0;
};

} // namespace vexo_ipc_test

#endif // VEXOIPCSDK_TEST_SUPPORT_BYTE_INPUT_STREAM_H
