// An error handling service that records every handler it is asked for and
// every result its handlers receive. Registered in the fake runtime, it is
// what create_error_handler finds, so tests see the error source, category
// and action a component chose, and which failures reached its handler:
//
//     vexo_streaming_test::cFakeRuntime oRuntime;
//     auto pErrors = vexo_streaming_test::make_recording_error_handling();
//     oRuntime.AddObject(pErrors, "error_handling.service.vexo.cid");
//     ... code that creates handlers and fails ...
//     EXPECT_EQ(pErrors->Handled()[0].strSource, "graph.runner");
//
// Its handlers do nothing else: no log line, no run-level change.
#ifndef VEXOSTREAMING3_TEST_SUPPORT_RECORDING_ERROR_HANDLING_H
#define VEXOSTREAMING3_TEST_SUPPORT_RECORDING_ERROR_HANDLING_H

#include <vexobase/error_handling_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vexo_streaming_test
{

/// A handler request, or a result handed to a handler (then nCode is set).
struct tErrorRecord
{
    std::string strSource;
    std::string strCategory;
    vexo::base::elasto::IErrorHandling::tAction eAction;
    std::int32_t nCode; ///< 0 for a request
};

class cErrorJournal
{
public:
    void AddRequest(tErrorRecord sRecord)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecRequests.push_back(std::move(sRecord));
    }
    void AddHandled(tErrorRecord sRecord)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecHandled.push_back(std::move(sRecord));
    }
    std::vector<tErrorRecord> Requests() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecRequests;
    }
    std::vector<tErrorRecord> Handled() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecHandled;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecRequests.clear();
        m_vecHandled.clear();
    }

private:
    mutable std::mutex m_oMutex;
    std::vector<tErrorRecord> m_vecRequests;
    std::vector<tErrorRecord> m_vecHandled;
};

class cRecordingErrorHandler
    : public vexo::dava::catwo::object<vexo::base::elasto::IErrorHandling::IErrorHandler>
{
public:
    cRecordingErrorHandler(std::shared_ptr<cErrorJournal> pJournal, tErrorRecord sRecord)
        : m_pJournal(std::move(pJournal)), m_sRecord(std::move(sRecord))
    {
    }

    tVoid Handle(tResult oResult) override
    {
        tErrorRecord sHandled = m_sRecord;
        sHandled.nCode = static_cast<std::int32_t>(oResult.GetErrorCode().value);
        m_pJournal->AddHandled(std::move(sHandled));
    }

private:
    // Shared: a handler may outlive the service that made it.
    std::shared_ptr<cErrorJournal> m_pJournal;
    tErrorRecord m_sRecord;
};

class cRecordingErrorHandling : public vexo::dava::catwo::object<vexo::base::elasto::IErrorHandling>
{
public:
    typedef vexo::base::elasto::IErrorHandling::tAction tAction;

    tResult CreateErrorHandler(const tChar* strErrorSource, const tChar* strErrorCategory,
                               tAction eAction,
                               vexo::dava::ant::iobject_ptr<IErrorHandler>& pHandler) override
    {
        const tErrorRecord sRecord{strErrorSource ? strErrorSource : "",
                                   strErrorCategory ? strErrorCategory : "", eAction, 0};
        m_pJournal->AddRequest(sRecord);
        auto pNew = vexo::dava::ant::make_object_ptr<cRecordingErrorHandler>(m_pJournal, sRecord);
        return pHandler.Reset(vexo::dava::ant::object_ptr<IErrorHandler>(pNew));
    }

    std::vector<tErrorRecord> Requests() const { return m_pJournal->Requests(); }
    std::vector<tErrorRecord> Handled() const { return m_pJournal->Handled(); }
    void Clear() { m_pJournal->Clear(); }

private:
    std::shared_ptr<cErrorJournal> m_pJournal = std::make_shared<cErrorJournal>();
};

inline vexo::dava::ant::object_ptr<cRecordingErrorHandling> make_recording_error_handling()
{
    return vexo::dava::ant::make_object_ptr<cRecordingErrorHandling>();
}

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_RECORDING_ERROR_HANDLING_H
