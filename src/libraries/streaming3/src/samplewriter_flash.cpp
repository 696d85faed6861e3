/*
 * Writes samples and stream types to an output stream and can trigger the streamer's pin by hand.
 * The class in flash hands its calls to an implementation object, which holds the name, type, pin,
 * clock and open stream. Name and type are set first, because BeginStreaming opens the stream
 * under that name and sends the type ahead of the samples; EndStreaming then lets go of clock and
 * stream. Failures while streaming are set on the stream itself as its error, and for samples and
 * flushes that is the one place they show up.
 */
#include <vexostreaming3/samplewriter_flash.h>

#include "streamer_pin_registration.h"

#include <vexobase/runnable_intf.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/sys/system.h>

#include <utility>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

using dava::ant::iobject_ptr;
using dava::ant::object_ptr;

namespace
{

constexpr const tChar* s_strFile = "src/libraries/streaming3/src/samplewriter_flash";

// Adds file, line and function to a result. The line is a parameter because __LINE__ has to be
// expanded at the failing call; expanded in here it would give the same number to all callers.
tResult annotated(const tResult& oResult, tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::annotate_result(oResult, s_strFile, nLine, strFunction, "");
}

} // namespace

cSampleWriter::cSampleWriter(flash::ISampleStreamer& oStreamer) : m_oStreamer(oStreamer) {}

tVoid cSampleWriter::SetName(const tChar* strName)
{
    m_strName = strName != nullptr ? strName : "";
}

tResult cSampleWriter::GetName(base::ant::IString&& strName) const
{
    return strName.Set(m_strName.c_str());
}

// Nothing is sent from here. BeginStreaming writes the stored type when it opens the stream; for a
// stream already open, ChangeType is the way.
tResult cSampleWriter::SetType(const iobject_ptr<const ant::IStreamType>& pType)
{
    m_pType = pType;
    return ERR_NOERROR;
}

tResult cSampleWriter::GetType(iobject_ptr<const ant::IStreamType>& pType) const
{
    return pType.Reset(m_pType);
}

// A failed open leaves m_pOutStream as it was. A failed type write returns with the new stream
// already held, and it stays held until EndStreaming releases it.
tResult cSampleWriter::BeginStreaming(ant::ISampleStream& oStream)
{
    try
    {
        object_ptr<ant::ISampleOutStream> pOutStream;
        const tResult oOpen =
            oStream.Open(m_strName.c_str(), pOutStream, ant::ISampleStreamAccess::PushRead, 0);
        if (oOpen.IsFailed())
        {
            return annotated(oOpen, __LINE__, "BeginStreaming");
        }
        m_pOutStream = pOutStream;
        if (m_pType)
        {
            const tResult oWrite = m_pOutStream->Write(m_pType);
            if (oWrite.IsFailed())
            {
                return annotated(oWrite, __LINE__, "BeginStreaming");
            }
        }
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(s_strFile, __LINE__,
                                                               "BeginStreaming");
    }
    // The result of the lookup is ignored because the clock is optional: with m_pClock empty,
    // ManualTrigger takes the system time instead.
    if (_runtime != nullptr)
    {
        // Without a clock service it stays empty.
        _runtime->GetObject(m_pClock, "");
    }
    return ERR_NOERROR;
}

tResult cSampleWriter::EndStreaming()
{
    m_pClock.Reset();
    m_pOutStream.Reset();
    return ERR_NOERROR;
}

// The helper leaves the held pin before it registers with the new one and drops the results of
// both, so success is returned even if a pin refused. An empty pPin just detaches the streamer.
tResult cSampleWriter::SetStreamerPin(const iobject_ptr<flash::IStreamerPin>& pPin)
{
    detail::move_streamer_to_pin(m_pStreamerPin, pPin, m_oStreamer);
    return ERR_NOERROR;
}

// Without an open stream the sample is dropped. A failed write does not reach the caller either:
// it becomes the stream's error and ERR_NOERROR is returned.
tResult cSampleWriter::Write(const iobject_ptr<const ant::ISample>& pSample)
{
    if (m_pOutStream)
    {
        const tResult oWrite = m_pOutStream->Write(pSample);
        if (oWrite.IsFailed())
        {
            SetStreamError(oWrite);
        }
    }
    return ERR_NOERROR;
}

// With no stream open the type is stored for the next BeginStreaming. Otherwise it is written at
// once, in sequence with the samples, and unlike in Write a failure is both set on the stream and
// returned.
tResult cSampleWriter::ChangeType(const iobject_ptr<const ant::IStreamType>& pType)
{
    if (!m_pOutStream)
    {
        return SetType(pType);
    }
    const tResult oWrite = m_pOutStream->Write(pType);
    if (oWrite.IsFailed())
    {
        SetStreamError(oWrite);
    }
    return oWrite;
}

tResult cSampleWriter::Flush()
{
    if (m_pOutStream)
    {
        const tResult oFlush = m_pOutStream->Flush();
        if (oFlush.IsFailed())
        {
            SetStreamError(oFlush);
        }
    }
    return ERR_NOERROR;
}

tResult cSampleWriter::SetStreamError(tResult oError)
{
    if (!m_pOutStream)
    {
        return ERR_INVALID_STATE;
    }
    return m_pOutStream->SetStreamError(oError);
}

// Runs the pin with the given time and returns how that went; a failure is also set on the stream,
// if one is open.
tResult cSampleWriter::ManualTrigger(base::flash::tNanoSeconds tmTime)
{
    // A count of -1 asks for the current time. Without a clock, the system time is scaled by 1000
    // to nanoseconds, so a reading of 5 becomes 5000.
    if (tmTime.nCount == -1)
    {
        tmTime = m_pClock ? m_pClock->GetStreamTimeNs()
                          : base::flash::tNanoSeconds(vexo_util::cSystem::GetTime() * 1000);
    }
    // This value stands when there is no pin or the pin offers no IRunnable, so both cases are
    // handled as failures below.
    tResult oResult = ERR_NOT_INITIALIZED;
    if (m_pStreamerPin)
    {
        auto* pRunnable = dava::ant::dava_cast<base::flash::IRunnable*>(m_pStreamerPin.Get());
        if (pRunnable != nullptr)
        {
            oResult = pRunnable->Run(tmTime, base::ant::IRunnable::RUN_TRIGGER, nullptr, 0);
        }
    }
    if (oResult.IsFailed())
    {
        SetStreamError(oResult);
    }
    return oResult;
}

} // namespace private_implementations

namespace flash
{

using dava::ant::iobject_ptr;

cSampleWriter::cSampleWriter() : m_pImplementation(new cImplementation(*this)) {}

// The pin goes first, while the implementation is still whole, because unregistering may make the
// pin end the streaming through this object. EndStreaming may therefore run twice, which it
// allows, as it just resets two pointers.
cSampleWriter::~cSampleWriter()
{
    m_pImplementation->SetStreamerPin(dava::ant::object_ptr<IStreamerPin>());
    m_pImplementation->EndStreaming();
}

tVoid cSampleWriter::SetName(const tChar* strName)
{
    m_pImplementation->SetName(strName);
}

tResult cSampleWriter::GetName(base::ant::IString&& strName)
{
    return m_pImplementation->GetName(std::move(strName));
}

tResult cSampleWriter::SetType(const iobject_ptr<const ant::IStreamType>& pType)
{
    return m_pImplementation->SetType(pType);
}

tResult cSampleWriter::GetType(iobject_ptr<const ant::IStreamType>& pType) const
{
    return m_pImplementation->GetType(pType);
}

tResult cSampleWriter::BeginStreaming(ant::ISampleStream& oStream)
{
    return m_pImplementation->BeginStreaming(oStream);
}

tResult cSampleWriter::EndStreaming()
{
    return m_pImplementation->EndStreaming();
}

tResult cSampleWriter::SetStreamerPin(const iobject_ptr<IStreamerPin>& pPin)
{
    return m_pImplementation->SetStreamerPin(pPin);
}

tResult cSampleWriter::Write(const iobject_ptr<const ant::ISample>& pSample)
{
    return m_pImplementation->Write(pSample);
}

tResult cSampleWriter::ChangeType(const iobject_ptr<const ant::IStreamType>& pType)
{
    return m_pImplementation->ChangeType(pType);
}

tResult cSampleWriter::Flush()
{
    return m_pImplementation->Flush();
}

tResult cSampleWriter::SetStreamError(tResult oError)
{
    return m_pImplementation->SetStreamError(oError);
}

tResult cSampleWriter::ManualTrigger(base::flash::tNanoSeconds tmTime)
{
    return m_pImplementation->ManualTrigger(tmTime);
}

tResult cSampleWriter::Transmit(const iobject_ptr<const ant::ISample>& pSample)
{
    return Write(pSample);
}

} // namespace flash
} // namespace streaming
} // namespace vexo
