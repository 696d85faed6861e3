// A streaming service over one of the library's bases (SERVICE) that writes
// each level step into a call journal ("sink.Init") and then does the base's
// work, unless the test made that step fail, throw or wait at a gate:
//
//     auto pSink = make_object_ptr<recording_streaming_service<catwo::cSampleStreamingSink>>(
//         "sink", pJournal);
//     pSink->Fail("Shutdown", tResult(ERR_FAILED, "no"));
//     pSink->Throw("Init");
//
// The journal is shared with the journal pins, so steps and pin switches
// show in one list.
#ifndef VEXOSTREAMING3_TEST_SUPPORT_RECORDING_STREAMING_SERVICE_H
#define VEXOSTREAMING3_TEST_SUPPORT_RECORDING_STREAMING_SERVICE_H

#include "call_journal.h"

#include <vexo_util/core/result.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

namespace vexo_streaming_test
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

template <typename SERVICE>
class recording_streaming_service : public SERVICE
{
public:
    recording_streaming_service(const char* strName, tCallJournal pJournal)
        : m_pJournal(std::move(pJournal))
    {
        this->SetName(strName);
    }

    tResult Construct() override { return Step("Construct", [this] { return SERVICE::Construct(); }); }
    tResult Init() override { return Step("Init", [this] { return SERVICE::Init(); }); }
    tResult StartStreaming() override
    {
        return Step("StartStreaming", [this] { return SERVICE::StartStreaming(); });
    }
    tResult StopStreaming() override
    {
        return Step("StopStreaming", [this] { return SERVICE::StopStreaming(); });
    }
    tResult Shutdown() override { return Step("Shutdown", [this] { return SERVICE::Shutdown(); }); }
    tResult Destruct() override { return Step("Destruct", [this] { return SERVICE::Destruct(); }); }

    /// @p strStep gives @p nResult from now on instead of the base's work.
    void Fail(const std::string& strStep, const tResult& nResult) { m_mapFaults[strStep] = nResult; }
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
        journal_call(m_pJournal, *this, strStep);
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

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_RECORDING_STREAMING_SERVICE_H
