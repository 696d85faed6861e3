// Journal pins (journal_pins.h) that are sample-log creators too, named
// after the pin; the creator calls go into the journal as well
// ("in.SetCreatorNamePrefix(graph.flt)", "in.SetClock(set)", "in.InitCreator",
// "in.RegisterLogEventSink", "in.UnregisterLogEventSink", "in.ShutdownCreator"):
//
//     auto pPin = make_object_ptr<cLoggingInPin>("in", pJournal);
//     pFilter->RegisterPin(object_ptr<IInPin>(pPin));
//     pPin->LogReceive(*pSample, pLog);      // the filter's sink hears of it
#ifndef VEXOSTREAMING3_TEST_SUPPORT_LOGGING_PINS_H
#define VEXOSTREAMING3_TEST_SUPPORT_LOGGING_PINS_H

#include "call_journal.h"
#include "journal_pins.h"

#include <vexostreaming3/samplelogentrycreator.h>

#include <string>

namespace vexo_streaming_test
{

// Joins a journal pin and a sample log entry creator in one object, so a filter can register it as
// a pin and find the creator through the same pointer. Interface queries try the pin first and
// fall back to the creator. Each overridden creator call is written to the journal before it goes
// to the creator base, so refused or failing calls show up there too. InitCreator is the one call
// that a test can stop before it reaches the base.
template <typename PIN>
class logging_pin : public journal_pin<PIN>, public vexo::streaming::ant::cSampleLogEntryCreator
{
public:
    typedef vexo::streaming::ant::cSampleLogEntryCreator tCreator;
    // IObject is reached through the pin.
    typedef journal_pin<PIN> hierarchy_type;

    // The base is built before the members, so it receives pJournal while that still holds the
    // journal; only then is it moved into m_pJournal.
    logging_pin(const char* strName, tCallJournal pJournal)
        : journal_pin<PIN>(strName, pJournal), m_pJournal(std::move(pJournal))
    {
    }

    // One object with the faces of both bases.
    tResult GetInterface(const tChar* strIID, tVoid*& pInterface) override
    {
        if (journal_pin<PIN>::GetInterface(strIID, pInterface).IsOk())
        {
            return ERR_NOERROR;
        }
        // When neither base knows the IID, the caller sees the creator's error, not the pin's.
        return tCreator::GetInterface(strIID, pInterface);
    }
    tResult GetInterface(const tChar* strIID, const tVoid*& pInterface) const override
    {
        if (journal_pin<PIN>::GetInterface(strIID, pInterface).IsOk())
        {
            return ERR_NOERROR;
        }
        return tCreator::GetInterface(strIID, pInterface);
    }
    // Deletes the whole object with both bases, so a logging_pin has to live on the heap, as
    // make_object_ptr arranges.
    tVoid Destroy() const override { delete this; }

    vexo_util::cString GetCreatorName() const override
    {
        // The name is asked of the pin on every call, not cached.
        std::string strName;
        journal_pin<PIN>::GetName(vexo::base::ant::vexo_string<std::string>(&strName));
        return strName.c_str();
    }

    tResult SetCreatorNamePrefix(const tChar* strPrefix) override
    {
        // A null prefix is journaled as "null", since appending a null char pointer to a
        // std::string is undefined; the creator still gets the original pointer.
        Journal(std::string("SetCreatorNamePrefix(") + (strPrefix ? strPrefix : "null") + ")");
        return tCreator::SetCreatorNamePrefix(strPrefix);
    }
    tResult SetClock(
        const vexo::dava::ant::iobject_ptr<const vexo::services::ant::IReferenceClock>& pClock)
        override
    {
        Journal(pClock.Get() != nullptr ? "SetClock(set)" : "SetClock(empty)");
        return tCreator::SetClock(pClock);
    }
    tResult InitCreator() override
    {
        Journal("InitCreator");
        // A refused call is journaled but never reaches the creator. A success stored through
        // RefuseInit is not returned itself; it lets calls through to the creator again.
        if (m_oInitRefusal.IsFailed())
        {
            return m_oInitRefusal;
        }
        return tCreator::InitCreator();
    }
    tResult ShutdownCreator() override
    {
        Journal("ShutdownCreator");
        return tCreator::ShutdownCreator();
    }
    tResult RegisterLogEventSink(ILogEventSink* pSink) override
    {
        Journal("RegisterLogEventSink");
        return tCreator::RegisterLogEventSink(pSink);
    }
    tResult UnregisterLogEventSink(ILogEventSink* pSink) override
    {
        Journal("UnregisterLogEventSink");
        return tCreator::UnregisterLogEventSink(pSink);
    }

    /// InitCreator gives @p oResult from now on.
    void RefuseInit(const tResult& oResult) { m_oInitRefusal = oResult; }

private:
    void Journal(const std::string& strCall)
    {
        // The cast picks the pin half of the object, whose name starts the entry, as in
        // "in.InitCreator".
        journal_call(m_pJournal, static_cast<const journal_pin<PIN>&>(*this), strCall);
    }

    tCallJournal m_pJournal;
    tResult m_oInitRefusal;
};

typedef logging_pin<vexo::streaming::ant::cInPin> cLoggingInPin;
typedef logging_pin<vexo::streaming::ant::cOutPin> cLoggingOutPin;

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_LOGGING_PINS_H
