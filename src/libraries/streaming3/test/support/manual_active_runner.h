// An active runner of the library's base class whose time source the test
// fires by hand. Activate and Deactivate go into the call journal
// ("ar.Activate") and can be refused. The base class needs the reference
// clock in the runtime:
//
//     cFakeRuntime oRuntime;
//     oRuntime.AddObject(make_fake_reference_clock(), "reference_clock.service.vexo.cid");
//     auto pRunner = make_object_ptr<cManualActiveRunner>("ar", pJournal);
//     pRunner->Fire();   // runs the sub-items on this thread
#ifndef VEXOSTREAMING3_TEST_SUPPORT_MANUAL_ACTIVE_RUNNER_H
#define VEXOSTREAMING3_TEST_SUPPORT_MANUAL_ACTIVE_RUNNER_H

#include "call_journal.h"

#include <vexostreaming3/active_runner.h>

#include <vexobase/nanoseconds.h>

#include <vexo_util/core/result.h>

#include <atomic>

namespace vexo_streaming_test
{

class cManualActiveRunner : public vexo::streaming::lucky::cActiveRunner
{
public:
    explicit cManualActiveRunner(const char* strName, tCallJournal pJournal = nullptr)
        : m_pJournal(std::move(pJournal))
    {
        SetName(strName);
    }

    tResult Activate() override
    {
        journal_call(m_pJournal, *this, "Activate");
        if (m_nActivation.IsFailed())
        {
            return m_nActivation;
        }
        m_bActive = true;
        return ERR_NOERROR;
    }

    tResult Deactivate() override
    {
        journal_call(m_pJournal, *this, "Deactivate");
        m_bActive = false;
        return ERR_NOERROR;
    }

    bool IsActivated() const override { return m_bActive; }

    /// What the time source does when it fires: the sub-items run with the
    /// clock's stream time, or with @p tmTime.
    void Fire() { Trigger(); }
    void FireAt(vexo::base::flash::tNanoSeconds tmTime) { Trigger(tmTime); }

    /// Activate gives @p nResult from now on; a success accepts again.
    void RefuseActivation(const tResult& nResult) { m_nActivation = nResult; }

private:
    tCallJournal m_pJournal;
    tResult m_nActivation;
    std::atomic<bool> m_bActive{false};
};

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_MANUAL_ACTIVE_RUNNER_H
