// Fuzzes the reading side of the stream transports: the input's bytes go
// into a connected socket pair whose writing end is then closed, and the
// reading end is taken over by a stream-socket input stream (first byte
// even) or a TCP input stream (odd). After a seeded welcome, messages are
// read with ReadMessage until one fails, which it must at the end of the
// bytes: a crash, a sanitizer report, memory beyond the caps or reading
// past the end ends the run.
#include "read_message_fuzz_input.h"

#include "support/byte_input_stream.h"

#include <vexoipctcp/tcp_input_stream.h>

#include <vexoipcsockets/socket_input_stream.h>
#include <vexoipcsockets/socket_output_stream.h>

#include <vexoipcsdk/ipc_protocol/message_buffer.h>
#include <vexoipcsdk/ipc_protocol/message_reader.h>

#include <vexostreaming3/rezurede_streamtype.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

namespace
{

namespace dava = vexo::dava;
using vexo::ipc::ant::detail::cMessageReader;

/// Never connects: the fuzzer hands it its descriptor.
class cAdoptedInput : public vexo::ipc::sockets::cSocketInputStream
{
protected:
    ~cAdoptedInput() override = default;
    tResult Connect(tInt&) const override { return ERR_NOT_SUPPORTED; }
};

class cQuietReceiver : public vexo::ipc::ant::detail::IMessageReceiver
{
public:
    tResult OnWelcome() override { return ERR_NOERROR; }
    tResult OnStream(tSize, const std::string& strName,
                     const dava::ant::object_ptr<vexo::streaming::ant::IStreamType>&) override
    {
        m_nTouched += strName.size();
        return ERR_NOERROR;
    }
    tResult
    OnStreamType(tSize,
                 const dava::ant::object_ptr<vexo::streaming::ant::IStreamType>& pType) override
    {
        m_nTouched += pType ? 1 : 0;
        return ERR_NOERROR;
    }
    tVoid OnSampleBegin() override {}
    tResult OnSample(tSize,
                     const dava::ant::object_ptr<vexo::streaming::ant::ISample>& pSample) override
    {
        m_nTouched += pSample ? 1 : 0;
        return ERR_NOERROR;
    }
    tResult OnTrigger(tSize) override { return ERR_NOERROR; }

    std::size_t m_nTouched = 0;
};

const vexo_ipc_test::tBytes& seeded_welcome()
{
    static const vexo_ipc_test::tBytes s_vecWelcome = []
    {
        const dava::ant::object_ptr<const vexo::streaming::ant::IStreamType> pType =
            dava::ant::make_object_ptr<vexo::streaming::hollow::cRezuredeStreamType>(
                "vexo/default");
        auto pBuffer = dava::ant::make_object_ptr<vexo::ipc::ant::detail::cMessageBuffer>();
        pBuffer->OpenMessage();
        if (vexo::ipc::ant::detail::write_welcome_message(*pBuffer, ipc_fuzz::seeded_streams(pType))
                .IsFailed())
        {
            __builtin_trap();
        }
        return pBuffer->GetBytes();
    }();
    return s_vecWelcome;
}

void check(const tResult& nResult)
{
    if (nResult.IsFailed() &&
        (nResult.GetDescription() == nullptr || nResult.GetDescription()[0] == '\0'))
    {
        std::fprintf(stderr, "a refusal without a text: %d\n", nResult.GetErrorCode().value);
        __builtin_trap();
    }
}

/// Reads messages from @p oInput until one fails; every one must fail at last.
void read_all(const vexo::ipc::ant::IIPCInputStream& oInput)
{
    cQuietReceiver oReceiver;
    cMessageReader oReader(oReceiver);
    auto pWelcome = dava::ant::make_object_ptr<vexo_ipc_test::cByteInputStream>(seeded_welcome());
    if (oReader.ReadMessage(*pWelcome).IsFailed())
    {
        __builtin_trap();
    }
    tResult nResult;
    // The input holds fewer messages than bytes: more passes mean a read past the end.
    for (std::size_t nPass = 0; nPass < 1000000; ++nPass)
    {
        const tResult nReady = oInput.WaitForData();
        if (nReady == ERR_TIMEOUT)
        {
            // The writer is slow; its end comes.
            continue;
        }
        if (nReady.IsFailed())
        {
            __builtin_trap();
        }
        nResult = oReader.ReadMessage(oInput);
        check(nResult);
        if (nResult.IsFailed())
        {
            return;
        }
    }
    __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    if (szSize == 0)
    {
        return 0;
    }
    int aSockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, aSockets) != 0)
    {
        return 0;
    }
    // Bytes beyond the socket buffers need a writer beside the reader.
    std::thread oWriter(
        [&]
        {
            static_cast<void>(vexo::ipc::sockets::send_all(aSockets[0], pData + 1, szSize - 1));
            ::close(aSockets[0]);
        });
    if ((pData[0] & 1U) == 0)
    {
        auto pInput = dava::ant::make_object_ptr<cAdoptedInput>();
        pInput->Adopt(aSockets[1]);
        read_all(*pInput);
        pInput->Close();
    }
    else
    {
        auto pInput = dava::ant::make_object_ptr<vexo::ipc::tcp::cTCPInputStream>();
        pInput->Adopt(aSockets[1]);
        read_all(*pInput);
        pInput->Close();
    }
    oWriter.join();
    return 0;
}
