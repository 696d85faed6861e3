// Fuzzes the reader of the IPC messages: after a seeded welcome of one
// stream per sample deserializer, the input's messages go through the
// handler its first byte picks and then through ReadMessage, until one
// fails or the input ends. Every refusal must be a failed result with a
// text; a crash, a sanitizer report or memory beyond the caps ends the run.
#include "read_message_fuzz_input.h"

#include "support/byte_input_stream.h"

#include <vexoipcsdk/ipc_protocol/message_buffer.h>
#include <vexoipcsdk/ipc_protocol/message_reader.h>

#include <vexostreaming3/rezurede_streamtype.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace
{

namespace dava = vexo::dava;
using vexo::ipc::ant::detail::cMessageReader;
using vexo_ipc_test::cByteInputStream;

/// Takes whatever arrives; touches what it is given.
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
    tResult OnStreamType(tSize, const dava::ant::object_ptr<vexo::streaming::ant::IStreamType>& pType) override
    {
        m_nTouched += pType ? 1 : 0;
        return ERR_NOERROR;
    }
    tVoid OnSampleBegin() override {}
    tResult OnSample(tSize, const dava::ant::object_ptr<vexo::streaming::ant::ISample>& pSample) override
    {
        m_nTouched += pSample ? 1 : 0;
        return ERR_NOERROR;
    }
    tResult OnTrigger(tSize) override { return ERR_NOERROR; }

    std::size_t m_nTouched = 0;
};

const vexo_ipc_test::tBytes& seeded_welcome()
{
    static const vexo_ipc_test::tBytes s_vecWelcome = [] {
        const dava::ant::object_ptr<const vexo::streaming::ant::IStreamType> pType =
            dava::ant::make_object_ptr<vexo::streaming::hollow::cRezuredeStreamType>("vexo/default");
        auto pBuffer = dava::ant::make_object_ptr<vexo::ipc::ant::detail::cMessageBuffer>();
        pBuffer->OpenMessage();
        if (vexo::ipc::ant::detail::write_welcome_message(*pBuffer, ipc_fuzz::seeded_streams(pType)).IsFailed())
        {
            __builtin_trap();
        }
        return pBuffer->GetBytes();
    }();
    return s_vecWelcome;
}

void check(const tResult& nResult)
{
    if (nResult.IsFailed() && (nResult.GetDescription() == nullptr || nResult.GetDescription()[0] == '\0'))
    {
        std::fprintf(stderr, "a refusal without a text: %d\n", nResult.GetErrorCode().value);
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    if (szSize == 0)
    {
        return 0;
    }
    cQuietReceiver oReceiver;
    cMessageReader oReader(oReceiver);
    auto pWelcome = dava::ant::make_object_ptr<cByteInputStream>(seeded_welcome());
    if (oReader.ReadMessage(*pWelcome).IsFailed())
    {
        __builtin_trap();
    }
    auto pInput = dava::ant::make_object_ptr<cByteInputStream>(pData + 1, szSize - 1);
    tResult nResult;
    switch (pData[0])
    {
    case 0:
        nResult = oReader.ReadStreams(*pInput);
        break;
    case 1:
        nResult = oReader.ReadStreamType(*pInput);
        break;
    case 2:
        nResult = oReader.ReadSample(*pInput);
        break;
    case 3:
        nResult = oReader.ReadTrigger(*pInput);
        break;
    case 4:
        nResult = oReader.ReadVEXO2MediaType(*pInput);
        break;
    default:
        nResult = oReader.ReadMessage(*pInput);
        break;
    }
    check(nResult);
    // The messages behind the first; a refused one ends the connection.
    for (int nMessage = 0; nResult.IsOk() && nMessage < 64 && pInput->Remaining() > 0; ++nMessage)
    {
        nResult = oReader.ReadMessage(*pInput);
        check(nResult);
    }
    return 0;
}
