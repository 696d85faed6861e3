// A filter-side reader that hands out a script of samples and stream types
// instead of reading a stream: GetNextSample takes the script in order,
// offers each type on the way to the accept-type callback (noting its
// verdict) and hands out the next sample.
//
//     cScriptedReader* pReader = CreateInputPin<cScriptedReader>("in", nullptr, true, false);
//     pReader->AddType(pType);
//     pReader->AddSample(sample_at(1));
#ifndef VEXOFILTERSDK_TEST_SUPPORT_SCRIPTED_READER_H
#define VEXOFILTERSDK_TEST_SUPPORT_SCRIPTED_READER_H

#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplebuffer_intf.h>
#include "support/streamer_pin_slot.h"

#include <vexostreaming3/samplestreamer_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/string_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_locked.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/result.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace vexo_filtersdk_test
{

// Plays back one queue of samples and types that a test fills beforehand or between reads.
// AddSample and AddType append to it, and GetNextSample consumes it from the front up to and
// including the next sample. Scripted types go only to the callback, while GetType and GetLastType
// report what SetType stored. The public members let a test make the type calls fail and inspect
// what the reader was told. Nothing here locks, so filling and reading must not overlap on
// different threads.
typedef vexo::dava::ant::object_ptr<const vexo::streaming::ant::ISample> tSamplePtr;
typedef vexo::dava::ant::object_ptr<const vexo::streaming::ant::IStreamType> tTypePtr;

/// A sample at @p nTime microseconds carrying @p nSize bytes.
inline tSamplePtr sample_at(tTimeStamp nTime, tSize nSize = 0)
{
    vexo::dava::ant::object_ptr<vexo::streaming::ant::cSample> pSample =
        vexo::dava::ant::make_object_ptr<vexo::streaming::ant::cSample>();
    pSample->SetTime(nTime);
    if (nSize > 0)
    {
        // The bytes are not filled in here, so a test can't rely on their content. With nSize 0 no
        // buffer is requested at all.
        vexo::dava::ant::object_ptr_locked<vexo::streaming::ant::ISampleBuffer> pBuffer;
        pSample->WriteLock(pBuffer, nSize);
    }
    return pSample;
}

class cScriptedReader : public vexo::streaming::flash::ISampleReader
{
public:
    typedef std::function<tResult(
        const vexo::dava::ant::iobject_ptr<const vexo::streaming::ant::IStreamType>&)>
        tTypeCallback;

    cScriptedReader() = default;
    // The pin was registered with a reference to this reader, so it has to be left before the
    // reader is gone. Without a pin this does nothing.
    ~cScriptedReader() override { m_oPin.Leave(*this); }

    tVoid AddSample(const tSamplePtr& pSample)
    {
        m_oScript.push_back({pSample, tTypePtr(), false});
    }
    tVoid AddType(const tTypePtr& pType) { m_oScript.push_back({tSamplePtr(), pType, true}); }
    // Counts waiting types as well as samples.
    tSize Left() const { return m_oScript.size(); }

    tVoid SetAcceptTypeCallback(const tTypeCallback& fnCallback) { m_fnAcceptType = fnCallback; }

    // A null name is stored as an empty one, since a std::string can't be assigned from null.
    tVoid SetName(const tChar* strName) override { m_strName = strName != nullptr ? strName : ""; }
    tResult GetName(vexo::base::ant::IString&& strName) override
    {
        return strName.Set(m_strName.c_str());
    }
    tResult SetType(
        const vexo::dava::ant::iobject_ptr<const vexo::streaming::ant::IStreamType>& pType) override
    {
        // A preset failure leaves the earlier type in place.
        if (m_oSetTypeResult.IsFailed())
        {
            return m_oSetTypeResult;
        }
        m_pType = pType;
        return ERR_NOERROR;
    }
    /// m_oGetTypeResult when it is a failure.
    tResult GetType(
        vexo::dava::ant::iobject_ptr<const vexo::streaming::ant::IStreamType>& pType) const override
    {
        if (m_oGetTypeResult.IsFailed())
        {
            return m_oGetTypeResult;
        }
        return pType.Reset(m_pType);
    }
    tResult BeginStreaming(vexo::streaming::ant::ISampleStream&) override { return ERR_NOERROR; }
    tResult EndStreaming() override { return ERR_NOERROR; }
    tResult SetStreamerPin(
        const vexo::dava::ant::iobject_ptr<vexo::streaming::flash::IStreamerPin>& pPin) override
    {
        m_oPin.MoveTo(*this, pPin);
        return ERR_NOERROR;
    }

    tResult GetNextSample(
        vexo::dava::ant::iobject_ptr<const vexo::streaming::ant::ISample>& pSample) override
    {
        while (!m_oScript.empty())
        {
            // The entry is copied and popped before the callback runs, so a callback may append to
            // the script without invalidating it.
            const tItem sItem = m_oScript.front();
            m_oScript.pop_front();
            if (sItem.bType)
            {
                // A failing verdict is only noted and doesn't stop the read; without a callback
                // the type counts as accepted. With type, sample, type queued, the first call
                // notes one verdict and returns the sample, the second notes another and returns
                // ERR_EMPTY.
                m_vecVerdicts.push_back(m_fnAcceptType ? m_fnAcceptType(sItem.pType)
                                                       : tResult(ERR_NOERROR));
                continue;
            }
            // Stays available to GetLastSample after the script has run out.
            m_pLastSample = sItem.pSample;
            return pSample.Reset(sItem.pSample);
        }
        return ERR_EMPTY;
    }
    tResult GetLastSample(
        vexo::dava::ant::iobject_ptr<const vexo::streaming::ant::ISample>& pSample) override
    {
        return m_pLastSample ? pSample.Reset(m_pLastSample) : tResult(ERR_EMPTY);
    }
    tResult GetLastType(
        vexo::dava::ant::iobject_ptr<const vexo::streaming::ant::IStreamType>& pType) override
    {
        // Unlike GetType, this ignores m_oGetTypeResult.
        return pType.Reset(m_pType);
    }
    tResult SetStreamError(tResult oError) override
    {
        m_vecStreamErrors.push_back(oError);
        return ERR_NOERROR;
    }
    tResult ReadAllAvailableItems() override { return ERR_NOERROR; }

    /// What the accept-type callback said to each scripted type.
    std::vector<tResult> m_vecVerdicts;
    std::vector<tResult> m_vecStreamErrors;
    tResult m_oSetTypeResult = ERR_NOERROR;
    tResult m_oGetTypeResult = ERR_NOERROR;
    tTypePtr m_pType;

private:
    struct tItem
    {
        tSamplePtr pSample;
        tTypePtr pType;
        // Decides the kind of entry instead of the pointers, so a null type is still offered and a
        // null sample still ends a read.
        bool bType;
    };

    std::string m_strName;
    std::deque<tItem> m_oScript;
    tTypeCallback m_fnAcceptType;
    tSamplePtr m_pLastSample;
    cStreamerPinSlot m_oPin;
};

} // namespace vexo_filtersdk_test

#endif // VEXOFILTERSDK_TEST_SUPPORT_SCRIPTED_READER_H
