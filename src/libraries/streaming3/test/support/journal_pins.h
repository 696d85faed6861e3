// The library's own input and output pins, which also write SetActive,
// SetInactive and Disconnect into a call journal and can be made to refuse
// SetActive:
//
//     auto pPin = make_object_ptr<cJournalInPin>("in", pJournal);
//     pPin->RefuseActivation(tResult(ERR_INVALID_STATE));
#ifndef VEXOSTREAMING3_TEST_SUPPORT_JOURNAL_PINS_H
#define VEXOSTREAMING3_TEST_SUPPORT_JOURNAL_PINS_H

#include "call_journal.h"

#include <vexostreaming3/pin.h>

#include <vexo_util/core/result.h>

namespace vexo_streaming_test
{

template <typename PIN>
class journal_pin : public PIN
{
public:
    journal_pin(const char* strName, tCallJournal pJournal)
        : PIN(strName), m_pJournal(std::move(pJournal))
    {
    }

    tResult SetActive() override
    {
        journal_call(m_pJournal, *this, "SetActive");
        if (m_nActivation.IsFailed())
        {
            return m_nActivation;
        }
        return PIN::SetActive();
    }

    tResult SetInactive() override
    {
        journal_call(m_pJournal, *this, "SetInactive");
        return PIN::SetInactive();
    }

    tResult Disconnect() override
    {
        journal_call(m_pJournal, *this, "Disconnect");
        return PIN::Disconnect();
    }

    /// SetActive gives @p nResult from now on; a success accepts again.
    void RefuseActivation(const tResult& nResult) { m_nActivation = nResult; }

private:
    tCallJournal m_pJournal;
    tResult m_nActivation;
};

typedef journal_pin<vexo::streaming::ant::cInPin> cJournalInPin;
typedef journal_pin<vexo::streaming::ant::cOutPin> cJournalOutPin;

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_JOURNAL_PINS_H
