// A recorder's control interface for the tests of its remote objects, made
// of the three versions as the recorder is: it writes down every call with
// its arguments and answers what the test sets.
//
//     auto pRecorder = make_object_ptr<vexo_recorder_test::cFakeRecorder>();
//     pRecorder->SetState(ant::IRecorder::Recording);
//     pRecorder->SetCommandResult(tResult(ERR_INVALID_STATE, "busy", 7, "r.cpp", "Start"));
//     ... calls ...
//     pRecorder->Calls();        // {"Start a.vexodat", "AddMarker 1500000 lap ''"}
//
// Safe to call from several threads.
#ifndef VEXORECORDER_TEST_SUPPORT_FAKE_RECORDER_H
#define VEXORECORDER_TEST_SUPPORT_FAKE_RECORDER_H

#include <vexosystemsdk/recorder_intf.h>

#include <vexobase/string_intf.h>

#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <mutex>
#include <string>
#include <vector>

namespace vexo_recorder_test
{

class cFakeRecorder : public vexo::dava::catwo::object<vexo::services::ant::IRecorder,
                                                      vexo::services::bat::IRecorder,
                                                      vexo::services::devil::IRecorder>
{
public:
    typedef vexo::services::ant::IRecorder::tState tState;

    /// What the recorder's remote objects are made over.
    vexo::services::bat::IRecorder& Control()
    {
        return static_cast<vexo::services::devil::IRecorder&>(*this);
    }

    tResult Start(const tChar* strFileName) override { return Command("Start", strFileName); }
    tResult Stop(const tChar* strFileName) override { return Command("Stop", strFileName); }
    tResult Split(const tChar* strFileName) override { return Command("Split", strFileName); }

    /// ERR_NOT_IMPL and both untouched, as the recorder does, unless a
    /// range was set.
    tResult GetTimeRange(tInt64& o_nFirst, tInt64& o_nLast) const override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecCalls.push_back("GetTimeRange");
        if (!m_bHasRange)
        {
            return ERR_NOT_IMPL;
        }
        o_nFirst = m_nFirst;
        o_nLast = m_nLast;
        return ERR_NOERROR;
    }

    tResult GetCurrentFileName(vexo::base::ant::IString&& o_strFileName) const override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecCalls.push_back("GetCurrentFileName");
        const tResult oSet = o_strFileName.Set(m_strFileName.c_str());
        return m_oFileNameResult.IsFailed() ? m_oFileNameResult : oSet;
    }

    tState GetCurrentState() const override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecCalls.push_back("GetCurrentState");
        return m_eState;
    }

    tResult AddMarker(tTimeStamp tmTime, const tChar* strName, const tChar* strAdditional) override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecCalls.push_back("AddMarker " + std::to_string(tmTime) + " " + Text(strName) + " '" +
                             Text(strAdditional) + "'");
        return m_oCommandResult;
    }

    tResult DropHistory() override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecCalls.push_back("DropHistory");
        return m_oCommandResult;
    }

    void SetState(tState eState) { Locked([&]() { m_eState = eState; }); }
    void SetFileName(const std::string& strName) { Locked([&]() { m_strFileName = strName; }); }
    /// GetCurrentFileName sets the name all the same.
    void SetFileNameResult(const tResult& oResult)
    {
        Locked([&]() { m_oFileNameResult = oResult; });
    }
    void SetTimeRange(tInt64 nFirst, tInt64 nLast)
    {
        Locked(
            [&]()
            {
                m_bHasRange = true;
                m_nFirst = nFirst;
                m_nLast = nLast;
            });
    }
    /// What Start, Stop, Split, AddMarker and DropHistory answer.
    void SetCommandResult(const tResult& oResult) { Locked([&]() { m_oCommandResult = oResult; }); }

    /// "<operation>[ <arguments>]" per call, in call order.
    std::vector<std::string> Calls() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecCalls;
    }
    void ClearCalls() { Locked([&]() { m_vecCalls.clear(); }); }

private:
    static std::string Text(const tChar* strText)
    {
        return strText != nullptr ? std::string(strText) : std::string("<null>");
    }

    tResult Command(const char* strOperation, const tChar* strFileName)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecCalls.push_back(std::string(strOperation) + " " + Text(strFileName));
        return m_oCommandResult;
    }

    template <typename F>
    void Locked(F fnChange)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        fnChange();
    }

    mutable std::mutex m_oMutex;
    mutable std::vector<std::string> m_vecCalls;
    tState m_eState = vexo::services::ant::IRecorder::Closed;
    std::string m_strFileName;
    tResult m_oFileNameResult = ERR_NOERROR;
    bool m_bHasRange = false;
    tInt64 m_nFirst = 0;
    tInt64 m_nLast = 0;
    tResult m_oCommandResult = ERR_NOERROR;
};

} // namespace vexo_recorder_test

#endif // VEXORECORDER_TEST_SUPPORT_FAKE_RECORDER_H
