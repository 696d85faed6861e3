// Fuzzes the IPC sample source with sequences of messages: a source with
// output pins for the seeded streams' names (and one more), each joined to
// a sample stream with a push reader, and a reference clock whose sync
// channels map time stamps. The input's flags byte chooses a seeded welcome
// first, the time-stamp mapping, the clock and the state; the messages
// follow until one fails. Every refusal must be a failed result with a
// text; a crash, a sanitizer report or memory beyond the caps ends the run.
#include "message_sequence_fuzz_input.h"

#include "support/byte_input_stream.h"
#include "support/fake_runtime.h"
#include "sync_clock.h"

#include <vexoipcsdk/ipc_protocol/message_buffer.h>
#include <vexoipcsdk/ipc_protocol/message_writer.h>
#include <vexoipcsdk/ipc_sample_source/ipc_sample_source.h>

#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/rezurede_streamtype.h>
#include <vexostreaming3/samplebuffer_intf.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/streamitem_intf.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexobase/configuration.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_locked.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace dava = vexo::dava;
namespace streaming = vexo::streaming;
using vexo::ipc::ant::detail::cIPCSampleSource;
using vexo_ipc_test::cByteInputStream;
typedef streaming::ant::IStreamingService tService;

/// A reader of one pin's stream that touches every item it gets.
class cTouchingReader : private streaming::ant::ISampleStream::IPushReadEventSink
{
public:
    explicit cTouchingReader(const dava::ant::object_ptr<streaming::ant::IPin>& pPin) : m_pPin(pPin)
    {
        streaming::ant::ISampleStream::IPushReadEventSink* pSink = this;
        if (m_pStream->Open("reader", m_pEnd, dava::ant::object_ptr<const streaming::ant::IStreamType>(), pSink,
                            streaming::ant::ISampleStreamAccess::Push, 0)
                .IsFailed())
        {
            __builtin_trap();
        }
        dava::ant::object_ptr<streaming::ant::ITriggerPipeSource> pTriggers(m_pPin);
        if (!pTriggers ||
            pTriggers
                ->RegisterSubItem(dava::ant::object_ptr<streaming::ant::ITriggerPipeItem>(m_pStream),
                                  streaming::ant::ITriggerPipeSource::Normal)
                .IsFailed() ||
            m_pPin->Connect(dava::ant::object_ptr<streaming::ant::ISampleStream>(m_pStream)).IsFailed())
        {
            __builtin_trap();
        }
    }
    virtual ~cTouchingReader()
    {
        dava::ant::object_ptr<streaming::ant::ITriggerPipeSource> pTriggers(m_pPin);
        pTriggers->UnregisterSubItem(dava::ant::object_ptr<streaming::ant::ITriggerPipeItem>(m_pStream));
        m_pPin->Disconnect();
        m_pEnd.Reset();
    }
    cTouchingReader(const cTouchingReader&) = delete;
    cTouchingReader& operator=(const cTouchingReader&) = delete;

    std::size_t m_nTouched = 0;

private:
    tResult Run(tTimeStamp, tActivationType, const tVoid* pvData, tSize) override
    {
        if (pvData == nullptr)
        {
            return ERR_NOERROR;
        }
        const auto& oItem = *static_cast<const streaming::ant::IStreamItem*>(pvData);
        dava::ant::object_ptr<const streaming::ant::ISample> pSample;
        if (oItem.GetType() == streaming::ant::IStreamItem::Sample && oItem.GetSample(pSample).IsOk() && pSample)
        {
            dava::ant::object_ptr_shared_locked<const streaming::ant::ISampleBuffer> pBuffer;
            if (pSample->Lock(pBuffer).IsOk() && pBuffer && pBuffer->GetSize() > 0)
            {
                m_nTouched += static_cast<const std::uint8_t*>(pBuffer->GetPtr())[pBuffer->GetSize() - 1];
            }
        }
        return ERR_NOERROR;
    }
    tResult Reset() override { return ERR_NOERROR; }

    dava::ant::object_ptr<streaming::ant::IPin> m_pPin;
    dava::ant::object_ptr<streaming::flash::cSampleStream> m_pStream =
        dava::ant::make_object_ptr<streaming::flash::cSampleStream>("stream");
    dava::ant::object_ptr<streaming::ant::ISampleInStream> m_pEnd;
};

/// The process's runtime with the clock; made once, since the source only
/// looks the clock up when it is made.
struct tWorld
{
    vexo_streaming_test::cFakeRuntime oRuntime;
    dava::ant::object_ptr<vexoipcsdk_test::cSyncClock> pClock =
        dava::ant::make_object_ptr<vexoipcsdk_test::cSyncClock>();
    vexo_ipc_test::tBytes vecWelcome;

    tWorld()
    {
        const dava::ant::object_ptr<const streaming::ant::IStreamType> pType =
            dava::ant::make_object_ptr<streaming::hollow::cRezuredeStreamType>("vexo/default");
        auto pBuffer = dava::ant::make_object_ptr<vexo::ipc::ant::detail::cMessageBuffer>();
        pBuffer->OpenMessage();
        if (vexo::ipc::ant::detail::write_welcome_message(*pBuffer, ipc_fuzz::seeded_streams(pType)).IsFailed())
        {
            __builtin_trap();
        }
        vecWelcome = pBuffer->GetBytes();
        pClock->SetStreamTime(vexoipcsdk_test::tNanoSeconds(1000000));
    }
};

tWorld& world()
{
    static tWorld s_oWorld;
    return s_oWorld;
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
    tWorld& oWorld = world();
    const unsigned char nFlags = pData[0];
    // The clock service runs or not when the source is made.
    if ((nFlags & ipc_fuzz::s_nNoClock) != 0)
    {
        oWorld.oRuntime.Runtime().UnregisterObject(oWorld.pClock, "reference_clock.service.vexo.cid");
    }
    else
    {
        oWorld.oRuntime.AddObject(oWorld.pClock, "reference_clock.service.vexo.cid");
    }
    auto pSource = dava::ant::make_object_ptr<cIPCSampleSource>();
    pSource->SetName("ipc_source");
    if ((nFlags & ipc_fuzz::s_nNoSynchronization) != 0)
    {
        vexo::base::ant::set_property<tBool>(*pSource, "synchronize_timestamps", false);
    }
    std::vector<std::unique_ptr<cTouchingReader>> vecReaders;
    const dava::ant::object_ptr<const streaming::ant::IStreamType> pNoType;
    std::vector<std::string> vecNames;
    for (const auto& sStream : ipc_fuzz::seeded_streams(pNoType))
    {
        vecNames.push_back(sStream.strName);
    }
    vecNames.push_back("other");
    for (const std::string& strName : vecNames)
    {
        dava::ant::object_ptr<streaming::ant::IOutPin> pPin;
        if (pSource->RequestPin(strName.c_str(), pNoType, pPin).IsFailed() || !pPin)
        {
            __builtin_trap();
        }
        vecReaders.emplace_back(new cTouchingReader(dava::ant::object_ptr<streaming::ant::IPin>(pPin)));
    }
    const tService::tStreamingState eState =
        (nFlags & ipc_fuzz::s_nNotStreaming) != 0 ? tService::State_Initialized : tService::State_Running;
    if (pSource->SetState(eState).IsFailed())
    {
        __builtin_trap();
    }
    if ((nFlags & ipc_fuzz::s_nSeededWelcome) != 0)
    {
        auto pWelcome = dava::ant::make_object_ptr<cByteInputStream>(oWorld.vecWelcome);
        const tResult nWelcome = pSource->ReadMessage(*pWelcome);
        // The seeded welcome always reads; its channels may be refused only
        // by a clock that says so, and this one does not.
        if (nWelcome.IsFailed())
        {
            __builtin_trap();
        }
    }
    auto pInput = dava::ant::make_object_ptr<cByteInputStream>(pData + 1, szSize - 1);
    tResult nResult;
    for (std::size_t nMessage = 0; nResult.IsOk() && nMessage < ipc_fuzz::s_nMaxMessages && pInput->Remaining() > 0;
         ++nMessage)
    {
        nResult = pSource->ReadMessage(*pInput);
        check(nResult);
    }
    // Whatever was written reaches the readers.
    for (std::size_t nIndex = 0; nIndex < vecNames.size(); ++nIndex)
    {
        vexo_ipc_test::tBytes vecTrigger = {3, 0, 0, 0, static_cast<std::uint8_t>(nIndex), 0, 0, 0};
        auto pTrigger = dava::ant::make_object_ptr<cByteInputStream>(vecTrigger);
        check(pSource->ReadMessage(*pTrigger));
    }
    if (pSource->SetState(tService::State_Initialized).IsFailed())
    {
        __builtin_trap();
    }
    vecReaders.clear();
    pSource->SetState(tService::State_Shutdown);
    return 0;
}
