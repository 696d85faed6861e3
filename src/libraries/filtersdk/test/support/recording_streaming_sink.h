// A sample streaming sink that writes each of its level operations into a
// call journal ("sink.Init") and then does the base's work, unless the test
// made that operation fail, throw or wait at a gate (the streaming tests'
// recording service). Asked for an input pin it makes a journal pin (a real
// pin) and registers it:
//
//     auto pSink = make_object_ptr<recording_streaming_sink<hollow::cSampleStreamingSink>>(
//         "sink", pJournal);
//     pSink->Fail("Shutdown", tResult(ERR_FAILED, "no"));
//     pSink->SetState(IStreamingService::State_Running);
//
// The journal is shared with the journal pins of the streaming tests, so
// the order of steps and pin switches shows in one list.
#ifndef VEXOFILTERSDK_TEST_SUPPORT_RECORDING_STREAMING_SINK_H
#define VEXOFILTERSDK_TEST_SUPPORT_RECORDING_STREAMING_SINK_H

#include "support/call_journal.h"
#include "support/journal_pins.h"
#include "support/recording_streaming_service.h"

#include <vexofiltersdk/sample_streaming_sink.h>

#include <vexo_util/core/result.h>

namespace vexo_filtersdk_test
{

using vexo_streaming_test::cGate;

template <typename SINK>
class recording_streaming_sink : public vexo_streaming_test::recording_streaming_service<SINK>
{
public:
    typedef vexo_streaming_test::tCallJournal tCallJournal;

    recording_streaming_sink(const char* strName, tCallJournal pJournal)
        : vexo_streaming_test::recording_streaming_service<SINK>(strName, pJournal), m_pJournal(pJournal)
    {
    }

    /// A journal input pin of that name, registered with the data binding.
    tResult RequestDynamicInputPin(
        const tChar* strName,
        const vexo::dava::ant::iobject_ptr<const vexo::streaming::ant::IStreamType>&) override
    {
        tResult oResult;
        vexo_streaming_test::register_journal_pin<vexo_streaming_test::cJournalInPin>(
            *this, strName, m_pJournal, &oResult);
        return oResult;
    }

private:
    tCallJournal m_pJournal;
};

} // namespace vexo_filtersdk_test

#endif // VEXOFILTERSDK_TEST_SUPPORT_RECORDING_STREAMING_SINK_H
