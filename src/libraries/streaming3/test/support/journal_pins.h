// The library's own input and output pins, which also write SetActive,
// SetInactive and Disconnect into a call journal and can be made to refuse
// SetActive or SetInactive:
//
//     auto pPin = make_object_ptr<cJournalInPin>("in", pJournal);
//     pPin->RefuseActivation(tResult(ERR_INVALID_STATE));
#ifndef VEXOSTREAMING3_TEST_SUPPORT_JOURNAL_PINS_H
#define VEXOSTREAMING3_TEST_SUPPORT_JOURNAL_PINS_H

#include "call_journal.h"

#include <vexostreaming3/pin.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/result.h>

#include <type_traits>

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
        if (m_nDeactivation.IsFailed())
        {
            return m_nDeactivation;
        }
        return PIN::SetInactive();
    }

    tResult Disconnect() override
    {
        journal_call(m_pJournal, *this, "Disconnect");
        return PIN::Disconnect();
    }

    /// SetActive gives @p nResult from now on; a success accepts again.
    void RefuseActivation(const tResult& nResult) { m_nActivation = nResult; }
    /// SetInactive gives @p nResult from now on; a success accepts again.
    void RefuseDeactivation(const tResult& nResult) { m_nDeactivation = nResult; }

private:
    tCallJournal m_pJournal;
    tResult m_nActivation;
    tResult m_nDeactivation;
};

typedef journal_pin<vexo::streaming::ant::cInPin> cJournalInPin;
typedef journal_pin<vexo::streaming::ant::cOutPin> cJournalOutPin;

/// A new journal pin @p strName registered with @p oOwner (a pin registry)
/// as its input or output pin; empty when the registry refuses it, whose
/// result goes to @p pResult where given.
template <typename PIN, typename OWNER>
vexo::dava::ant::object_ptr<PIN> register_journal_pin(OWNER& oOwner, const char* strName,
                                                      const tCallJournal& pJournal,
                                                      tResult* pResult)
{
    typedef std::conditional_t<std::is_same<PIN, cJournalInPin>::value,
                               vexo::streaming::ant::IInPin, vexo::streaming::ant::IOutPin>
        tDirection;
    auto pPin = vexo::dava::ant::make_object_ptr<PIN>(strName, pJournal);
    const tResult nResult = oOwner.RegisterPin(vexo::dava::ant::object_ptr<tDirection>(pPin));
    if (pResult != nullptr)
    {
        *pResult = nResult;
    }
    return nResult.IsOk() ? pPin : vexo::dava::ant::object_ptr<PIN>();
}

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_JOURNAL_PINS_H
