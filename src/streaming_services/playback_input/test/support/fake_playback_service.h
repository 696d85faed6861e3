// A playback service for the tests of the playback input: it offers the pins
// a test gives it, answers the player's operations from settable results,
// and journals every call (with its arguments) and every activation of its
// pins in one list:
//
//     auto pService = make_object_ptr<cFakePlaybackService>(pJournal);
//     pService->AddPin("video");
//     pService->Fail("Seek", tResult(ERR_FAILED, "no seeking"));
//     ... pJournal->Take() == {"GetCurrentFileNames", "GetOutputPins", "video.SetActive", ...}
//
// cFakePlaybackServiceWithoutPlayer answers IPlaybackService only.
#ifndef VEXOPLAYBACKINPUT_TEST_SUPPORT_FAKE_PLAYBACK_SERVICE_H
#define VEXOPLAYBACKINPUT_TEST_SUPPORT_FAKE_PLAYBACK_SERVICE_H

#include "support/call_journal.h"

#include <vexoplaybackinput/playback_service_intf.h>

#include <vexostreaming3/pin_flash.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/result.h>

#include <map>
#include <string>
#include <vector>

namespace vexo_playback_input_test
{

using vexo::dava::ant::iobject_enum;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::IOutPin;
using vexo_streaming_test::tCallJournal;

/// An output pin that journals its activation.
class cJournalPin : public vexo::streaming::flash::cOutPin
{
public:
    // The name must not be null, because a std::string is built from it; that copy later forms the
    // journal entries.
    cJournalPin(const char* strName, tCallJournal pJournal)
        : cOutPin(strName), m_strName(strName), m_pJournal(std::move(pJournal))
    {
    }
    tResult SetActive() override
    {
        // Journaled before the base class runs, so the attempt is on record whatever the base
        // class returns. A pin named "video" adds "video.SetActive".
        m_pJournal->Add(m_strName + ".SetActive");
        return cOutPin::SetActive();
    }
    tResult SetInactive() override
    {
        m_pJournal->Add(m_strName + ".SetInactive");
        return cOutPin::SetInactive();
    }

private:
    std::string m_strName;
    tCallJournal m_pJournal;
};

/// The service's side, shared by both fakes.
class cFakeServiceCore
{
public:
    explicit cFakeServiceCore(tCallJournal pJournal) : m_pJournal(std::move(pJournal)) {}

    // Pins added here are what GetOutputPins lists, in the order they were added. The pin is also
    // returned, so that a test can compare it with what the player received. Adding a name twice
    // gives two separate pins whose journal entries look alike.
    object_ptr<IOutPin> AddPin(const char* strName)
    {
        object_ptr<IOutPin> pPin = make_object_ptr<cJournalPin>(strName, m_pJournal);
        m_vecPins.push_back(pPin);
        return pPin;
    }
    /// Every later call of @p strOperation answers @p oResult.
    void Fail(const std::string& strOperation, const tResult& oResult)
    {
        // Replaces an earlier result for the same operation, so storing a successful result ends a
        // simulated failure. The key must be the bare operation name, such as "Seek"; an entry
        // under another spelling is never looked up.
        m_mapResults[strOperation] = oResult;
    }
    void SetCurrentFileNames(const std::string& strNames) { m_strCurrent = strNames; }
    /// The pins handed out by RequestOutputPin.
    const std::vector<object_ptr<IOutPin>>& Requested() const { return m_vecRequested; }

protected:
    // Journals the call, then picks its result. The arguments go into the journal text but not
    // into the lookup: Seek(5) is journaled as "Seek(5)" and looked up as "Seek", so one Fail
    // covers every position. Operations without a stored result succeed.
    tResult Answer(const std::string& strOperation, const std::string& strArguments = "")
    {
        m_pJournal->Add(strOperation + strArguments);
        const auto itResult = m_mapResults.find(strOperation);
        return itResult != m_mapResults.end() ? itResult->second : tResult(ERR_NOERROR);
    }

    // On a failing result the caller's list is left untouched.
    tResult GetPins(iobject_enum<IOutPin>& lstPins)
    {
        const tResult oResult = Answer("GetOutputPins");
        if (oResult.IsOk())
        {
            for (const auto& pPin : m_vecPins)
            {
                lstPins.PushObject(pPin);
            }
        }
        return oResult;
    }

    // Does not search the pins from AddPin: each successful request creates a new pin, even for a
    // name already requested. On a failing result pPin keeps its old value and nothing is added to
    // Requested. The name must not be null, since it is appended to a string.
    tResult RequestPin(const tChar* strName, tBool bIgnoreMissingStreams,
                       iobject_ptr<IOutPin>& pPin)
    {
        // Requesting "video" with the flag set is journaled as "RequestOutputPin(video, true)".
        const tResult oResult =
            Answer("RequestOutputPin", std::string("(") + strName + ", " +
                                           (bIgnoreMissingStreams ? "true" : "false") + ")");
        if (oResult.IsOk())
        {
            object_ptr<IOutPin> pNew = make_object_ptr<cJournalPin>(strName, m_pJournal);
            // The second reference keeps the pin reachable through Requested after the caller has
            // released its own.
            m_vecRequested.push_back(pNew);
            pPin.Reset(pNew);
        }
        return oResult;
    }

    tCallJournal m_pJournal;
    std::vector<object_ptr<IOutPin>> m_vecPins;
    std::vector<object_ptr<IOutPin>> m_vecRequested;
    // Holds only operations named in Fail; a missing entry means ERR_NOERROR.
    std::map<std::string, tResult> m_mapResults;
    std::string m_strCurrent;
};

class cFakePlaybackService
    : public vexo::dava::catwo::object<IPlaybackService, vexo::services::elasto::IPlayer>,
      public cFakeServiceCore
{
public:
    explicit cFakePlaybackService(tCallJournal pJournal) : cFakeServiceCore(std::move(pJournal)) {}

    tResult GetOutputPins(iobject_enum<IOutPin>& lstPins) override { return GetPins(lstPins); }
    tResult RequestOutputPin(const tChar* strName, tBool bIgnoreMissingStreams,
                             iobject_ptr<IOutPin>& pPin) override
    {
        return RequestPin(strName, bIgnoreMissingStreams, pPin);
    }

    // Only journals and answers: the names reported by GetCurrentFileNames stay as
    // SetCurrentFileNames left them.
    tResult Open(const tChar* strFileNames, tBool bLoadReferencedFiles) override
    {
        return Answer("Open", std::string("(") + strFileNames + ", " +
                                  (bLoadReferencedFiles ? "true" : "false") + ")");
    }
    tResult Close() override { return Answer("Close"); }
    tResult GetCurrentFileNames(vexo::base::ant::IString&& strFileNames) override
    {
        // Set before the result is chosen, so the names are handed out even when the operation is
        // told to fail, unlike the pins of the other operations. They are empty until a test sets
        // them.
        strFileNames.Set(m_strCurrent.c_str());
        return Answer("GetCurrentFileNames");
    }
    tResult Play() override { return Answer("Play"); }
    tResult Pause() override { return Answer("Pause"); }
    tResult Seek(tInt64 nPosition) override
    {
        return Answer("Seek", "(" + std::to_string(nPosition) + ")");
    }
};

// Has no player operations, so its journal can hold only GetOutputPins, RequestOutputPin and the
// activations of its pins.
class cFakePlaybackServiceWithoutPlayer : public vexo::dava::catwo::object<IPlaybackService>,
                                          public cFakeServiceCore
{
public:
    explicit cFakePlaybackServiceWithoutPlayer(tCallJournal pJournal)
        : cFakeServiceCore(std::move(pJournal))
    {
    }

    tResult GetOutputPins(iobject_enum<IOutPin>& lstPins) override { return GetPins(lstPins); }
    tResult RequestOutputPin(const tChar* strName, tBool bIgnoreMissingStreams,
                             iobject_ptr<IOutPin>& pPin) override
    {
        return RequestPin(strName, bIgnoreMissingStreams, pPin);
    }
};

} // namespace vexo_playback_input_test

#endif // VEXOPLAYBACKINPUT_TEST_SUPPORT_FAKE_PLAYBACK_SERVICE_H
