// Streaming services for the streaming graph and its connections:
//
//  - cSampleStreamingSource and cSampleStreamingSink: sample streaming
//    services made of the mixins, with data and interface binding, that
//    make pins on request. Their pins are the library's own; a source writes
//    through its output pins (Transmit, then Trigger runs the pin and so the
//    streams behind it), a sink reads its input pins whenever a pin is
//    triggered and on Received;
//  - cBareStreamingService: a streaming source without interface binding.
//
// SetState, pin requests and the pins' own calls go into the journal
// ("src.SetState(2)", "sink.RequestPin(in:video)", "video.Disconnect").
//
//     auto pSource = make_object_ptr<cSampleStreamingSource>("src", pJournal);
//     pSource->AddOutPin("video");
//     pSource->Transmit("video", pSample);
//     pSource->Trigger("video");
#ifndef VEXOSTREAMING3_TEST_SUPPORT_SAMPLE_STREAMING_SERVICES_H
#define VEXOSTREAMING3_TEST_SUPPORT_SAMPLE_STREAMING_SERVICES_H

#include "call_journal.h"
#include "journal_pins.h"
#include "pin_streamers.h"

#include <vexostreaming3/data_binding.h>
#include <vexostreaming3/dynamic_data_binding_intf.h>
#include <vexostreaming3/interface_binding.h>
#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/runner.h>
#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/sample_streaming_sink_intf.h>
#include <vexostreaming3/sample_streaming_source_intf.h>
#include <vexostreaming3/streaming_sink_intf.h>
#include <vexostreaming3/streaming_source_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/runnable_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/result.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vexo_streaming_test
{

/// @p SERVICE_INTERFACE is ISampleStreamingSource or ISampleStreamingSink,
/// @p DIRECTION the matching IStreamingSource or IStreamingSink.
template <typename SERVICE_INTERFACE, typename DIRECTION>
class sample_streaming_service
    : public vexo::dava::catwo::object<
          vexo::streaming::ant::IStreamingService, DIRECTION,
          vexo::streaming::ant::IDynamicDataBinding,
          vexo::streaming::ant::interface_binding<vexo::streaming::ant::data_binding<
              vexo::streaming::ant::named_graph_object<SERVICE_INTERFACE>>>>
{
public:
    typedef vexo::streaming::ant::IStreamingService::tStreamingState tStreamingState;
    typedef vexo::dava::ant::object_ptr<const vexo::streaming::ant::ISample> tSamplePtr;
    template <typename T>
    using object_ptr = vexo::dava::ant::object_ptr<T>;
    template <typename T>
    using iobject_ptr = vexo::dava::ant::iobject_ptr<T>;

    explicit sample_streaming_service(const char* strName, tCallJournal pJournal = nullptr)
        : m_pJournal(std::move(pJournal))
    {
        this->SetName(strName);
    }

    /// The readers' runners leave the pins, which may outlive the service.
    ~sample_streaming_service() override
    {
        for (const auto& oReading : m_vecReadingRunners)
        {
            oReading.first->UnregisterSubItem(oReading.second);
        }
    }

    tResult SetState(tStreamingState eState) override
    {
        journal_call(m_pJournal, *this,
                     "SetState(" + std::to_string(static_cast<int>(eState)) + ")");
        const auto itRefusal = m_mapRefusals.find(eState);
        if (itRefusal != m_mapRefusals.end() && itRefusal->second.IsFailed())
        {
            return itRefusal->second;
        }
        m_eState = eState;
        return ERR_NOERROR;
    }

    tStreamingState GetState() override { return m_eState; }

    /// SetState(@p eState) gives @p nResult from now on and keeps the state;
    /// a success accepts again.
    void RefuseState(tStreamingState eState, const tResult& nResult)
    {
        m_mapRefusals[eState] = nResult;
    }

    tResult RequestPin(const tChar* strName,
                       const iobject_ptr<const vexo::streaming::ant::IStreamType>&,
                       iobject_ptr<vexo::streaming::ant::IInPin>& pInPin) override
    {
        journal_call(m_pJournal, *this, "RequestPin(in:" + std::string(strName) + ")");
        tResult nResult;
        const auto pPin = AddInPin(strName, &nResult);
        return nResult.IsFailed()
                   ? nResult
                   : pInPin.Reset(vexo::dava::ant::object_ptr<vexo::streaming::ant::IInPin>(pPin));
    }

    tResult RequestPin(const tChar* strName,
                       const iobject_ptr<const vexo::streaming::ant::IStreamType>&,
                       iobject_ptr<vexo::streaming::ant::IOutPin>& pOutPin) override
    {
        journal_call(m_pJournal, *this, "RequestPin(out:" + std::string(strName) + ")");
        tResult nResult;
        const auto pPin = AddOutPin(strName, &nResult);
        return nResult.IsFailed()
                   ? nResult
                   : pOutPin.Reset(
                         vexo::dava::ant::object_ptr<vexo::streaming::ant::IOutPin>(pPin));
    }

    /// A new input pin, read whenever it is triggered; empty when the
    /// registry refuses it (its result in @p pResult).
    object_ptr<cJournalInPin> AddInPin(const char* strName, tResult* pResult = nullptr)
    {
        auto pPin = register_journal_pin<cJournalInPin>(*this, strName, m_pJournal, pResult);
        if (!pPin)
        {
            return pPin;
        }
        m_oStreamers.AddReader(pPin);
        const object_ptr<vexo::streaming::ant::ITriggerPipeItem> pReading(
            vexo::dava::ant::make_object_ptr<vexo::streaming::flash::cRunner>(
                (std::string(strName) + "_reading").c_str(),
                [this](tTimeStamp)
                {
                    Collect();
                    return ERR_NOERROR;
                }));
        pPin->RegisterSubItem(pReading, vexo::streaming::ant::ITriggerPipeSource::Normal);
        m_vecReadingRunners.emplace_back(pPin, pReading);
        return pPin;
    }

    /// A new output pin with its own sample writer.
    object_ptr<cJournalOutPin> AddOutPin(const char* strName, tResult* pResult = nullptr)
    {
        auto pPin = register_journal_pin<cJournalOutPin>(*this, strName, m_pJournal, pResult);
        if (pPin)
        {
            m_oStreamers.AddWriter(strName, pPin);
            m_mapOutPins[strName] = pPin;
        }
        return pPin;
    }

    tResult Transmit(const char* strPin, const tSamplePtr& pSample)
    {
        return m_oStreamers.Transmit(strPin, pSample);
    }

    /// Runs the output pin @p strPin, and so what is registered behind it,
    /// at @p tmTime; ERR_NOT_FOUND for no such pin.
    tResult Trigger(const char* strPin, tTimeStamp tmTime = 0)
    {
        const auto itPin = m_mapOutPins.find(strPin);
        if (itPin == m_mapOutPins.end())
        {
            return ERR_NOT_FOUND;
        }
        return itPin->second->Run(tmTime, vexo::base::ant::IRunnable::RUN_TRIGGER, nullptr, 0);
    }

    /// What the input pins received so far, in the order read.
    std::vector<tSamplePtr> Received()
    {
        Collect();
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecReceived;
    }

private:
    void Collect()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        const std::vector<tSamplePtr> vecRead = m_oStreamers.ReadAll();
        m_vecReceived.insert(m_vecReceived.end(), vecRead.begin(), vecRead.end());
    }

    tCallJournal m_pJournal;
    tStreamingState m_eState = vexo::streaming::ant::IStreamingService::State_Shutdown;
    std::map<tStreamingState, tResult> m_mapRefusals;
    std::map<std::string, object_ptr<cJournalOutPin>> m_mapOutPins;
    std::vector<
        std::pair<object_ptr<cJournalInPin>, object_ptr<vexo::streaming::ant::ITriggerPipeItem>>>
        m_vecReadingRunners;
    std::mutex m_oMutex;
    std::vector<tSamplePtr> m_vecReceived;
    // Declared last: the streamers leave their pins before anything else goes.
    cPinStreamers m_oStreamers;
};

typedef sample_streaming_service<vexo::streaming::ant::ISampleStreamingSource,
                                 vexo::streaming::ant::IStreamingSource>
    cSampleStreamingSource;
typedef sample_streaming_service<vexo::streaming::ant::ISampleStreamingSink,
                                 vexo::streaming::ant::IStreamingSink>
    cSampleStreamingSink;

/// A streaming source without pins and without interface binding.
class cBareStreamingService
    : public vexo::dava::catwo::object<
          vexo::streaming::ant::IStreamingService,
          vexo::streaming::ant::named_graph_object<vexo::streaming::ant::IStreamingSource>>
{
public:
    explicit cBareStreamingService(const char* strName, tCallJournal pJournal = nullptr)
        : m_pJournal(std::move(pJournal))
    {
        SetName(strName);
    }

    tResult SetState(tStreamingState eState) override
    {
        journal_call(m_pJournal, *this,
                     "SetState(" + std::to_string(static_cast<int>(eState)) + ")");
        m_eState = eState;
        return ERR_NOERROR;
    }

    tStreamingState GetState() override { return m_eState; }

private:
    tCallJournal m_pJournal;
    tStreamingState m_eState = State_Shutdown;
};

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_SAMPLE_STREAMING_SERVICES_H
