/*
 * Delivers samples, stream types and triggers that arrive over IPC to local output pins.
 * RequestPin makes a pin and its writer by name and keeps the writer in a map. The reader, which
 * holds this source since construction, takes the incoming data through the Read methods, and the
 * On methods handle what was decoded. OnWelcome empties the stream table, OnStream fills it in
 * index order, and types, samples and triggers then find their writer by that index. OnSampleBegin
 * must run before OnSample, which uses its reference time to convert the sender's timestamps.
 */
#include <vexoipcsdk/ipc_sample_source/ipc_sample_source.h>

#include <vexostreaming3/pin_flash.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplestreamer_intf.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>

#include <string>
#include <utility>

namespace vexo
{
namespace ipc
{
namespace ant
{
namespace detail
{

namespace
{

using dava::ant::iobject_ptr;
using dava::ant::object_ptr;
using dava::kiwi::detail::annotate_result;

constexpr const tChar* s_strSynchronizeTimestamps = "synchronize_timestamps";

// Adds the place of the caller to a result that is handed upwards. The line and function are
// parameters because __LINE__ and __func__ used in here would name this helper instead.
tResult passed_on(const tResult& nResult, tInt32 nLine, const tChar* strFunction)
{
    return annotate_result(nResult, __FILE__, nLine, strFunction, "");
}

/// A new output pin named like @p oWriter, the writer's streamer pin,
/// registered with @p oSource and handed out as @p pPin.
tResult create_pin(streaming::catwo::cSampleStreamingSource& oSource, streaming::flash::cSampleWriter& oWriter,
                   iobject_ptr<streaming::ant::IOutPin>& pPin)
{
    std::string strName;
    oWriter.GetName(base::ant::vexo_string<std::string>(&strName));
    const object_ptr<streaming::flash::cOutPin> pNewPin =
        dava::ant::make_object_ptr<streaming::flash::cOutPin>(strName.c_str());
    if (!pNewPin)
    {
        return tResult(ERR_MEMORY, "unable to create the output pin", __LINE__, __FILE__, __func__);
    }
    // Writer and pin are joined before the registration, so a refusal has to undo this step. The
    // caller's pPin is set only once the source has accepted the pin.
    oWriter.SetStreamerPin(object_ptr<streaming::flash::IStreamerPin>(pNewPin));
    const tResult nResult = oSource.RegisterPin(object_ptr<streaming::ant::IPin>(pNewPin));
    if (nResult.IsFailed())
    {
        // The writer of a refused pin is dropped; it leaves the pin first.
        oWriter.SetStreamerPin(object_ptr<streaming::flash::IStreamerPin>());
        return passed_on(nResult, __LINE__, __func__);
    }
    return pPin.Reset(object_ptr<streaming::ant::IOutPin>(pNewPin));
}

} // namespace

// Tries ChangeType first and takes ERR_INVALID_STATE as the cue to use SetType with the same type.
// Other results, good or bad, go back as they are; the callers add their own place to a failure.
tResult change_type(streaming::flash::cSampleWriter& oWriter,
                    const iobject_ptr<const streaming::ant::IStreamType>& pType)
{
    const tResult nResult = oWriter.ChangeType(pType);
    if (nResult.IsEqual(ERR_INVALID_STATE))
    {
        return oWriter.SetType(pType);
    }
    return nResult;
}

// The property and m_bSynchronize both start as true, so they agree before the first change. From
// then on the callback copies the property, and the receiving methods load m_bSynchronize without
// touching the property variable.
cIPCSampleSource::cIPCSampleSource()
    : m_oReader(*this), m_bSynchronizeTimestamps(true), m_bSynchronize(true), m_tmSampleReference(-1)
{
    m_bSynchronizeTimestamps.SetDescription("If enabled, the current Streamtime will be set to the received Sample.");
    m_bSynchronizeTimestamps.SetPropertyChangedCallback(
        [this] { m_bSynchronize.store(m_bSynchronizeTimestamps.GetReference()); });
    RegisterPropertyVariable(s_strSynchronizeTimestamps, m_bSynchronizeTimestamps);
    // A missing clock is no error: m_pClock is then null, OnStream asks for no channel, and
    // OnSample leaves the sender's timestamps as they are.
    if (_runtime != nullptr && (_runtime->GetObject(m_pClock).IsFailed() || !m_pClock))
    {
        m_pClock.Reset();
    }
}

cIPCSampleSource::~cIPCSampleSource()
{
    // Reverse order of what the source holds; the pins go with the base.
    m_pClock.Reset();
    // The callback captures this, so it is taken off before the members it uses are destroyed.
    m_bSynchronizeTimestamps.SetPropertyChangedCallback(nullptr);
    m_mapWriters.clear();
    m_vecStreams.clear();
}

// Needs a name and a source that is not running. The type is set before the pin is made, and the
// writer enters the map last, so a request that fails on the way leaves no map entry behind.
// OnStream later matches the remote stream to the pin by exactly this name.
tResult cIPCSampleSource::RequestPin(const tChar* strName,
                                     const iobject_ptr<const streaming::ant::IStreamType>& pType,
                                     iobject_ptr<streaming::ant::IOutPin>& pPin)
{
    if (strName == nullptr)
    {
        return tResult(ERR_POINTER, "no pin name given", __LINE__, __FILE__, __func__);
    }
    // The receive thread uses the writers and the table without a lock.
    if (GetState() == streaming::ant::IStreamingService::State_Running)
    {
        return tResult(ERR_INVALID_STATE,
                       ("Unable to create pin '" + std::string(strName) + "' while the source is streaming").c_str(),
                       __LINE__, __FILE__, __func__);
    }
    try
    {
        auto pWriter = std::make_shared<streaming::flash::cSampleWriter>();
        pWriter->SetName(strName);
        tResult nResult = pWriter->SetType(pType);
        if (nResult.IsOk())
        {
            nResult = create_pin(*this, *pWriter, pPin);
        }
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, __func__);
        }
        // A later request that succeeds under the same name replaces the writer here. Entries
        // already in the stream table share ownership of the earlier one and keep it until the
        // table is cleared.
        m_mapWriters[strName] = std::move(pWriter);
        return ERR_NOERROR;
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
}

tResult cIPCSampleSource::ReadMessage(const dava::ant::IInputStream& oStream)
{
    return m_oReader.ReadMessage(oStream);
}

tResult cIPCSampleSource::ReadStreams(const dava::ant::IInputStream& oStream)
{
    return m_oReader.ReadStreams(oStream);
}

tResult cIPCSampleSource::ReadStreamType(const dava::ant::IInputStream& oStream)
{
    return m_oReader.ReadStreamType(oStream);
}

tResult cIPCSampleSource::ReadSample(const dava::ant::IInputStream& oStream)
{
    return m_oReader.ReadSample(oStream);
}

tResult cIPCSampleSource::ReadTrigger(const dava::ant::IInputStream& oStream)
{
    return m_oReader.ReadTrigger(oStream);
}

tResult cIPCSampleSource::ReadVEXO2MediaType(const dava::ant::IInputStream& oStream)
{
    return m_oReader.ReadVEXO2MediaType(oStream);
}

// A welcome starts a new stream table, so the next stream must again have index 0. The writers
// stay, because they belong to the requested pins and are matched again by name.
tResult cIPCSampleSource::OnWelcome()
{
    m_vecStreams.clear();
    return ERR_NOERROR;
}

tResult cIPCSampleSource::OnStream(tSize nIndex, const std::string& strName,
                                   const object_ptr<streaming::ant::IStreamType>& pType)
{
    // The index is the position in the vector, so streams must come as 0, 1, 2 and so on. With two
    // entries present only index 2 is accepted; a gap or a repeat would direct later samples to
    // the wrong writer.
    if (nIndex != m_vecStreams.size())
    {
        return tResult(ERR_UNEXPECTED, "stream announced out of order", __LINE__, __FILE__, __func__);
    }
    tRemoteStream oEntry;
    const auto itWriter = m_mapWriters.find(strName);
    // A stream for which no pin was requested still gets an entry, with a null writer. Without it
    // the indexes of the following streams would shift.
    if (itWriter != m_mapWriters.end())
    {
        oEntry.pWriter = itWriter->second;
    }
    if (pType && oEntry.pWriter)
    {
        const tResult nResult = change_type(*oEntry.pWriter, object_ptr<const streaming::ant::IStreamType>(pType));
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, __func__);
        }
    }
    // The channel is fetched only here. A stream announced while synchronisation is off has none,
    // and its timestamps stay unconverted even if the property is enabled later, until the stream
    // is announced again.
    if (m_pClock && m_bSynchronize.load())
    {
        const tResult nResult = m_pClock->GetSync2RefChannel(oEntry.pSyncChannel, nullptr, nullptr);
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, __func__);
        }
    }
    // Added last, so a failure above leaves the table as it was and the same index is still the
    // next one expected.
    m_vecStreams.push_back(std::move(oEntry));
    return ERR_NOERROR;
}

tResult cIPCSampleSource::OnStreamType(tSize nIndex, const object_ptr<streaming::ant::IStreamType>& pType)
{
    if (nIndex >= m_vecStreams.size())
    {
        return tResult(ERR_OUT_OF_RANGE, "stream index beyond the stream table", __LINE__, __FILE__, __func__);
    }
    const tRemoteStream& oEntry = m_vecStreams[nIndex];
    // A type for a stream without a pin is accepted and has no effect.
    if (oEntry.pWriter)
    {
        const tResult nResult = change_type(*oEntry.pWriter, object_ptr<const streaming::ant::IStreamType>(pType));
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, __func__);
        }
    }
    return ERR_NOERROR;
}

// Fixes the decision and the reference time for one sample. If the property changes before
// OnSample, that sample is still handled the way it began. The reference is -1 when nothing is to
// be synchronised.
tVoid cIPCSampleSource::OnSampleBegin()
{
    // Read before anything of the sample, so the reference is the time the
    // message began to arrive.
    m_bSynchronizeSample = m_bSynchronize.load() && m_pClock;
    m_tmSampleReference =
        m_bSynchronizeSample ? m_pClock->GetStreamTimeNs() : base::flash::tNanoSeconds(-1);
}

tResult cIPCSampleSource::OnSample(tSize nIndex, const object_ptr<streaming::ant::ISample>& pSample)
{
    if (nIndex >= m_vecStreams.size())
    {
        return tResult(ERR_OUT_OF_RANGE, "stream index beyond the stream table", __LINE__, __FILE__, __func__);
    }
    const tRemoteStream& oEntry = m_vecStreams[nIndex];
    // The sender's time is replaced in the sample itself before it is written, so what is behind
    // the pin sees the converted time. Each stream converts through its own channel.
    if (m_bSynchronizeSample && oEntry.pSyncChannel)
    {
        const base::flash::tNanoSeconds tmSender = streaming::giant::get_sample_time(*pSample);
        streaming::giant::set_sample_time(*pSample, oEntry.pSyncChannel->Sync2RefTime(m_tmSampleReference, tmSender));
    }
    if (oEntry.pWriter)
    {
        const tResult nResult = oEntry.pWriter->Write(object_ptr<const streaming::ant::ISample>(pSample));
        // ERR_INVALID_STATE from the writer counts as success here, so it does not reach the
        // reader as a failed message. Other failures are passed on.
        if (nResult.IsFailed() && !nResult.IsEqual(ERR_INVALID_STATE))
        {
            return passed_on(nResult, __LINE__, __func__);
        }
    }
    return ERR_NOERROR;
}

tResult cIPCSampleSource::OnTrigger(tSize nIndex)
{
    if (nIndex >= m_vecStreams.size())
    {
        return tResult(ERR_OUT_OF_RANGE, "stream index beyond the stream table", __LINE__, __FILE__, __func__);
    }
    const tRemoteStream& oEntry = m_vecStreams[nIndex];
    if (!oEntry.pWriter)
    {
        return ERR_NOERROR;
    }
    try
    {
        // What runs behind the pin runs on this thread; nothing of it may
        // end the receive loop.
        const tResult nResult = oEntry.pWriter->ManualTrigger(base::flash::tNanoSeconds(-1));
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, __func__);
        }
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    return ERR_NOERROR;
}

} // namespace detail
} // namespace ant
} // namespace ipc
} // namespace vexo
