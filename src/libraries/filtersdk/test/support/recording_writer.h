// A filter-side writer that writes nowhere and notes every call into a
// journal, shared between writers when the test gives one:
//
//     std::vector<std::string> vecJournal;
//     cRecordingWriter* pWriter = CreateOutputPin<cRecordingWriter>("out");
//     pWriter->m_pJournal = &vecJournal;     // "out write 3", "out flush", ...
#ifndef VEXOFILTERSDK_TEST_SUPPORT_RECORDING_WRITER_H
#define VEXOFILTERSDK_TEST_SUPPORT_RECORDING_WRITER_H

#include "support/streamer_pin_slot.h"

#include <vexostreaming3/samplestreamer_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/string_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>

#include <atomic>
#include <string>
#include <vector>

namespace vexo_filtersdk_test
{

// Stands in for a real writer: it accepts samples, types, flushes and triggers, reports success
// and leaves a line of text in the journal instead of passing anything on. The journal belongs to
// the test and has to outlive the calls; several writers can share it because each line starts
// with the writer's name. Set-up calls such as SetType or BeginStreaming leave no line.
class cRecordingWriter : public vexo::streaming::flash::ISampleWriter
{
public:
    cRecordingWriter() = default;
    // Runs while m_oPin still exists, as members are destroyed after this body, and undoes the
    // registration made in SetStreamerPin.
    ~cRecordingWriter() override { m_oPin.Leave(*this); }

    // Null becomes an empty name, because a std::string must not be assigned a null pointer.
    tVoid SetName(const tChar* strName) override { m_strName = strName != nullptr ? strName : ""; }
    tResult GetName(vexo::base::ant::IString&& strName) override
    {
        return strName.Set(m_strName.c_str());
    }
    tResult SetType(
        const vexo::dava::ant::iobject_ptr<const vexo::streaming::ant::IStreamType>& pType) override
    {
        // Kept for GetType and for tests to read; ChangeType leaves this value as it is.
        m_pType = pType;
        return ERR_NOERROR;
    }
    tResult GetType(
        vexo::dava::ant::iobject_ptr<const vexo::streaming::ant::IStreamType>& pType) const override
    {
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
    tResult
    Write(const vexo::dava::ant::iobject_ptr<const vexo::streaming::ant::ISample>& pSample) override
    {
        // A null sample is noted with time -1 instead of being dereferenced; a sample with time 3
        // gives "out write 3".
        Note("write " + std::to_string(pSample.Get() != nullptr ? pSample->GetTime() : -1));
        return ERR_NOERROR;
    }
    tResult ChangeType(
        const vexo::dava::ant::iobject_ptr<const vexo::streaming::ant::IStreamType>&) override
    {
        Note("type");
        return ERR_NOERROR;
    }
    tResult Flush() override
    {
        // Atomic and independent of the journal, so flushes from other threads can be counted with
        // no journal set.
        ++m_nFlushes;
        Note("flush");
        return ERR_NOERROR;
    }
    tResult SetStreamError(tResult) override { return ERR_NOERROR; }
    tResult ManualTrigger(vexo::base::flash::tNanoSeconds tmTime) override
    {
        Note("trigger " + std::to_string(tmTime.nCount));
        return ERR_NOERROR;
    }

    /// The pin the writer is registered with.
    const vexo::dava::ant::object_ptr<vexo::streaming::flash::IStreamerPin>& Pin() const
    {
        return m_oPin.Pin();
    }

    /// Not noted when null; counted in any case (also from other threads).
    std::vector<std::string>* m_pJournal = nullptr;
    std::atomic<int> m_nFlushes{0};
    vexo::dava::ant::object_ptr<const vexo::streaming::ant::IStreamType> m_pType;

private:
    tVoid Note(const std::string& strCall)
    {
        if (m_pJournal != nullptr)
        {
            // Appends without a lock, so writers that share a journal must not note from several
            // threads at once.
            m_pJournal->push_back(m_strName + " " + strCall);
        }
    }

    std::string m_strName;
    cStreamerPinSlot m_oPin;
};

} // namespace vexo_filtersdk_test

#endif // VEXOFILTERSDK_TEST_SUPPORT_RECORDING_WRITER_H
