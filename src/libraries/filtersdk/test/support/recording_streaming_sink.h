// A sample streaming sink that writes each of its level operations into a
// call journal ("sink.Init") and then does the base's work, unless the test
// made that operation fail, throw or wait at a gate. Asked for an input pin
// it makes a journal pin (a real pin) and registers it:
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

#include <vexofiltersdk/sample_streaming_sink.h>

#include <vexo_util/core/result.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

namespace vexo_filtersdk_test
{

/// Stops the operation that reaches it until the test opens it.
class cGate
{
public:
    /// Called by the waiting operation.
    void Pass()
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        m_bReached = true;
        m_oChanged.notify_all();
        m_oChanged.wait(oLock, [this] { return m_bOpen; });
    }

    /// Whether an operation reached the gate within @p oLimit.
    template <typename DURATION>
    bool WaitReached(DURATION oLimit)
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_oChanged.wait_for(oLock, oLimit, [this] { return m_bReached; });
    }

    void Open()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_bOpen = true;
        m_oChanged.notify_all();
    }

private:
    std::mutex m_oMutex;
    std::condition_variable m_oChanged;
    bool m_bReached = false;
    bool m_bOpen = false;
};

template <typename SINK>
class recording_streaming_sink : public SINK
{
public:
    typedef vexo_streaming_test::tCallJournal tCallJournal;

    recording_streaming_sink(const char* strName, tCallJournal pJournal)
        : m_pJournal(std::move(pJournal))
    {
        this->SetName(strName);
    }

    tResult Construct() override { return Step("Construct", [this] { return SINK::Construct(); }); }
    tResult Init() override { return Step("Init", [this] { return SINK::Init(); }); }
    tResult StartStreaming() override
    {
        return Step("StartStreaming", [this] { return SINK::StartStreaming(); });
    }
    tResult StopStreaming() override
    {
        return Step("StopStreaming", [this] { return SINK::StopStreaming(); });
    }
    tResult Shutdown() override { return Step("Shutdown", [this] { return SINK::Shutdown(); }); }
    tResult Destruct() override { return Step("Destruct", [this] { return SINK::Destruct(); }); }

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

    /// @p strStep gives @p oResult from now on instead of the base's work.
    void Fail(const std::string& strStep, const tResult& oResult) { m_mapFaults[strStep] = oResult; }
    /// @p strStep throws from now on.
    void Throw(const std::string& strStep) { m_strThrowing = strStep; }
    /// @p strStep waits at @p oGate before it does its work.
    void Hold(const std::string& strStep, cGate& oGate)
    {
        m_strHeld = strStep;
        m_pGate = &oGate;
    }
    /// Runs in @p strStep after it is noted, before its work.
    void During(const std::string& strStep, std::function<void()> fnAction)
    {
        m_mapActions[strStep] = std::move(fnAction);
    }

private:
    template <typename F>
    tResult Step(const std::string& strStep, F fnBase)
    {
        vexo_streaming_test::journal_call(m_pJournal, *this, strStep);
        const auto itAction = m_mapActions.find(strStep);
        if (itAction != m_mapActions.end())
        {
            itAction->second();
        }
        if (strStep == m_strHeld && m_pGate != nullptr)
        {
            m_pGate->Pass();
        }
        if (strStep == m_strThrowing)
        {
            throw std::runtime_error(strStep + " threw");
        }
        const auto itFault = m_mapFaults.find(strStep);
        if (itFault != m_mapFaults.end())
        {
            return itFault->second;
        }
        return fnBase();
    }

    tCallJournal m_pJournal;
    std::map<std::string, tResult> m_mapFaults;
    std::map<std::string, std::function<void()>> m_mapActions;
    std::string m_strThrowing;
    std::string m_strHeld;
    cGate* m_pGate = nullptr;
};

} // namespace vexo_filtersdk_test

#endif // VEXOFILTERSDK_TEST_SUPPORT_RECORDING_STREAMING_SINK_H
