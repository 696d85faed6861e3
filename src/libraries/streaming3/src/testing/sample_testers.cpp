/*
 * Test helpers that take the place of the neighbours of a pin. cSampleWriterTester feeds samples
 * into an input pin through a sample stream and runs that stream, while cPinOutputTester records
 * the samples, stream types and trigger times that an output pin delivers. Both use the stream a
 * pin already has and create one only if there is none. The writer in the flash namespace takes
 * nanoseconds and shares the sample creation with the one in ant. A writer must be connected
 * before it can be triggered.
 */
#include <vexostreaming3/testing/sample_testers.h>

#include <vexostreaming3/runner.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/streamtype.h>
#include <vexostreaming3/testing/discover_runners.h>
#include <vexostreaming3/testing/trigger_runner.h>

#include <vexobase/runnable_intf.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_utilities.h>

namespace vexo
{
namespace streaming
{
namespace testing
{

using dava::ant::iobject_ptr;
using dava::ant::make_object_ptr;
using dava::ant::object_ptr;
using dava::kiwi::detail::annotate_result;
using dava::kiwi::detail::current_exception_to_result;
using streaming::ant::IInPin;
using streaming::ant::IOutPin;
using streaming::ant::ISampleStream;

namespace
{

// Leaves the calling function with an annotated result if the expression failed. The expression is
// evaluated once, and the do/while makes the macro a single statement, so it also works in an if
// without braces. It fits only functions that return tResult.
#define VEXO_TESTER_RETURN_IF_FAILED(oExpression)                                                      \
    do                                                                                                 \
    {                                                                                                  \
        const tResult oTesterResult = (oExpression);                                                   \
        if (oTesterResult.IsFailed())                                                                  \
        {                                                                                              \
            return annotate_result(oTesterResult, __FILE__, __LINE__, __func__, "");                   \
        }                                                                                              \
    } while (false)

/// A new sample for every call, with a copy of the data and flags 0.
template <typename TIME>
tResult transmit_new_sample(streaming::ant::cSampleWriter& oWriter, TIME tmTime, const tVoid* pData,
                            std::size_t szData)
{
    try
    {
        // Receivers may keep a pointer to the sample, as cPinOutputTester does, so reusing one
        // object would change data that was already recorded.
        object_ptr<streaming::ant::cSample> pSample = make_object_ptr<streaming::ant::cSample>();
        VEXO_TESTER_RETURN_IF_FAILED(pSample->Set(tmTime, pData, szData, 0));
        return oWriter.Transmit(object_ptr<const streaming::ant::ISample>(pSample));
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, __func__);
    }
}

tResult run_stream(ISampleStream& oStream, tTimeStamp tmTime)
{
    return oStream.Run(tmTime, base::ant::IRunnable::RUN_TRIGGER, nullptr, 0);
}

} // namespace

namespace ant
{

// A destructor can't return the result of Disconnect, so a failure is dropped here.
cSampleWriterTester::~cSampleWriterTester()
{
    Disconnect();
}

// Finds the pin by name, attaches this writer to the pin's stream and optionally puts the pin
// below that stream in the trigger chain. An earlier connection is given up first, so the tester
// can be moved from pin to pin.
tResult cSampleWriterTester::ConnectToPin(streaming::ant::IDataBinding& oDataBinding,
                                          const tChar* strPinName,
                                          tBool bSync)
{
    Disconnect();
    try
    {
        object_ptr<IInPin> pPin;
        VEXO_TESTER_RETURN_IF_FAILED(oDataBinding.FindPin(strPinName, pPin));
        object_ptr<ISampleStream> pStream;
        pPin->GetSampleStream(pStream);
        // The result of GetSampleStream isn't checked; an empty pointer alone decides that the
        // tester brings its own stream.
        const tBool bOwnStream = !pStream;
        if (bOwnStream)
        {
            pStream = make_object_ptr<streaming::flash::cSampleStream>("cSampleWriterTester_stream");
        }
        // A type set beforehand wins. Otherwise the writer takes over the type of the pin, and if
        // the pin can't give one, no type is set.
        if (!m_pStreamType)
        {
            object_ptr<const streaming::ant::IStreamType> pType;
            if (pPin->GetType(pType).IsOk())
            {
                SetType(pType);
            }
        }
        // The writer joins the stream before the pin does, which is why a failed connect_pin below
        // has to call EndStreaming.
        VEXO_TESTER_RETURN_IF_FAILED(BeginStreaming(*pStream.Get()));
        if (bOwnStream)
        {
            const tResult oConnect = connect_pin(pPin, pStream, bSync);
            if (oConnect.IsFailed())
            {
                EndStreaming();
                return annotate_result(oConnect, __FILE__, __LINE__, __func__, "");
            }
        }
        else if (bSync)
        {
            // The pin reads this stream already; only the trigger is added.
            pStream->RegisterSubItem(object_ptr<streaming::ant::ITriggerPipeItem>(pPin),
                                     streaming::ant::ITriggerPipeSource::Normal);
        }
        // The members are filled only after BeginStreaming and, for an own stream, connect_pin
        // have succeeded.
        m_pSampleStream = pStream;
        m_pInPin = pPin;
        // Tells Disconnect whether there is a trigger registration to remove.
        m_bPinOnStream = bSync;
        // Caches the nanosecond interface of the stream, or null if it has none. Both this and
        // m_pRunnableOf are plain pointers that keep nothing alive; m_pSampleStream has to hold
        // the stream for them.
        m_pNewerRunnable =
            dava::ant::dava_cast<base::flash::IRunnable*>(static_cast<streaming::ant::ITriggerPipeItem*>(pStream.Get()));
        m_pRunnableOf = pStream.Get();
        return ERR_NOERROR;
    }
    catch (...)
    {
        EndStreaming();
        return current_exception_to_result(__FILE__, __LINE__, __func__);
    }
}

// Takes the connection down in order: trigger registration, pin, writer, stream. Without a
// connection there is nothing to do and the call succeeds, so it may be repeated.
tResult cSampleWriterTester::Disconnect()
{
    if (m_bPinOnStream && m_pSampleStream && m_pInPin)
    {
        m_pSampleStream->UnregisterSubItem(object_ptr<streaming::ant::ITriggerPipeItem>(m_pInPin));
    }
    m_bPinOnStream = false;
    // The plain pointers are cleared before the stream is released, so they can't outlive it.
    m_pRunnableOf = nullptr;
    m_pNewerRunnable = nullptr;
    if (m_pInPin)
    {
        m_pInPin->Disconnect();
        m_pInPin.Reset();
    }
    if (m_pSampleStream)
    {
        // If this fails, m_pSampleStream stays set and a later Disconnect tries again.
        VEXO_TESTER_RETURN_IF_FAILED(EndStreaming());
        m_pSampleStream.Reset();
    }
    return ERR_NOERROR;
}

// Only transmits the sample; running the stream is a separate call to RunTrigger.
tResult cSampleWriterTester::Write(tTimeStamp tmTime, const tVoid* pData, std::size_t szData)
{
    return transmit_new_sample(*this, tmTime, pData, szData);
}

tResult cSampleWriterTester::RunTrigger(tTimeStamp tmTime)
{
    if (!m_pSampleStream)
    {
        return ERR_NOT_INITIALIZED;
    }
    VEXO_TESTER_RETURN_IF_FAILED(run_stream(*m_pSampleStream.Get(), tmTime));
    return ERR_NOERROR;
}

// Without a connection the caller's pointer is left as it was.
tResult cSampleWriterTester::GetSampleStream(object_ptr<ISampleStream>& pSampleStream)
{
    if (!m_pSampleStream)
    {
        return ERR_POINTER;
    }
    pSampleStream = m_pSampleStream;
    return ERR_NOERROR;
}

tResult cSampleWriterTester::PrintTriggerPipe()
{
    if (!m_pSampleStream)
    {
        return tResult(ERR_POINTER, "The tester is not connected", __LINE__, __FILE__, __func__);
    }
    const object_ptr<const streaming::ant::ITriggerPipeSource> pSource(m_pSampleStream);
    dava::ant::object_enum<const streaming::ant::ITriggerPipeSource> lstItems;
    // The result is kept, not returned at once, so the list is printed in either case. After a
    // failed walk the list is still empty and only the end mark appears.
    const tResult oResult = discover_trigger_item(pSource, lstItems);
    print_trigger_items(lstItems);
    return oResult;
}

tResult cSampleWriterTester::GetStreamError()
{
    // The cast gives null both for a missing stream and for one of another class, so both cases
    // end in ERR_NOT_CONNECTED.
    const auto* pStream = dynamic_cast<const streaming::flash::cSampleStream*>(m_pSampleStream.Get());
    if (pStream == nullptr)
    {
        return ERR_NOT_CONNECTED;
    }
    return pStream->GetStreamError();
}

// Returns the cached interface while the stream is the one it was taken from, and asks the stream
// again otherwise. After a complete Disconnect both pointers are null and compare equal, so the
// result is null.
base::flash::IRunnable* cSampleWriterTester::NewerRunnable() const
{
    if (m_pSampleStream.Get() == m_pRunnableOf)
    {
        return m_pNewerRunnable;
    }
    return dava::ant::dava_cast<base::flash::IRunnable*>(
        static_cast<streaming::ant::ITriggerPipeItem*>(m_pSampleStream.Get()));
}

cPinOutputTester::~cPinOutputTester()
{
    // The catcher calls back into this object. Left registered, it would write to m_oTriggers
    // after the tester is gone.
    if (m_pPin && m_pCatcher)
    {
        m_pPin->UnregisterSubItem(m_pCatcher);
    }
    streaming::ant::cSampleReader::EndStreaming();
    m_pSampleStream.Reset();
}

tResult cPinOutputTester::Connect(streaming::ant::IDataBinding& oDataBinding, const tChar* strPinName)
{
    object_ptr<IOutPin> pPin;
    VEXO_TESTER_RETURN_IF_FAILED(oDataBinding.FindPin(strPinName, pPin));
    return Connect(pPin);
}

tResult cPinOutputTester::Connect(const iobject_ptr<IOutPin>& pPin)
{
    if (!pPin.Get())
    {
        return ERR_POINTER;
    }
    try
    {
        SetType(object_ptr<const streaming::ant::IStreamType>(
            make_object_ptr<streaming::ant::cStreamType>(streaming::ant::stream_meta_type_anonymous())));
        // A stream that the pin already has is used as it is. A new one is connected with bSync
        // set, so the pin also runs it.
        if (pPin->GetSampleStream(m_pSampleStream).IsFailed() || !m_pSampleStream)
        {
            m_pSampleStream = make_object_ptr<streaming::flash::cSampleStream>("test_sample_stream");
            VEXO_TESTER_RETURN_IF_FAILED(connect_pin(pPin, m_pSampleStream, true));
        }
        // On a repeated Connect the former catcher is removed first; otherwise triggers of the old
        // pin would still be recorded.
        if (m_pPin && m_pCatcher)
        {
            m_pPin->UnregisterSubItem(m_pCatcher);
        }
        // The runner does nothing but note the time of each trigger. It captures this, so the
        // tester must stay at its address while the catcher is registered.
        m_pCatcher = make_object_ptr<streaming::flash::cRunner>("trigger_catcher", [this](tTimeStamp tmTime) {
            m_oTriggers.push_back(tmTime);
            return tResult(ERR_NOERROR);
        });
        m_pPin = pPin;
        VEXO_TESTER_RETURN_IF_FAILED(
            pPin->RegisterSubItem(m_pCatcher, streaming::ant::ITriggerPipeSource::Normal));
        VEXO_TESTER_RETURN_IF_FAILED(BeginStreaming(*m_pSampleStream.Get()));
        return ERR_NOERROR;
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, __func__);
    }
}

// Sorts the arriving items into separate lists, each in order of arrival. The order between a
// sample and a stream type isn't kept, and other kinds of item are accepted but not recorded.
tResult cPinOutputTester::Push(const streaming::ant::IStreamItem& oItem, tTimeStamp)
{
    if (oItem.GetType() == streaming::ant::IStreamItem::Sample)
    {
        object_ptr<const streaming::ant::ISample> pSample;
        VEXO_TESTER_RETURN_IF_FAILED(oItem.GetSample(pSample));
        m_oSamples.push_back(pSample);
    }
    else if (oItem.GetType() == streaming::ant::IStreamItem::StreamType)
    {
        object_ptr<const streaming::ant::IStreamType> pType;
        VEXO_TESTER_RETURN_IF_FAILED(oItem.GetStreamType(pType));
        m_oTypes.push_back(pType);
    }
    return ERR_NOERROR;
}

} // namespace ant

namespace flash
{

tResult cSampleWriterTester::Write(base::flash::tNanoSeconds tmTime, const tVoid* pData, std::size_t szData)
{
    return transmit_new_sample(*this, tmTime, pData, szData);
}

// Prefers the interface that takes nanoseconds, so the time arrives unchanged. Without it the time
// is cut to microseconds: 1999 becomes 1 and -1999 becomes -1.
tResult cSampleWriterTester::RunTrigger(base::flash::tNanoSeconds tmTime)
{
    if (!m_pSampleStream)
    {
        return ERR_NOT_INITIALIZED;
    }
    base::flash::IRunnable* pNewer = NewerRunnable();
    if (pNewer != nullptr)
    {
        VEXO_TESTER_RETURN_IF_FAILED(pNewer->Run(tmTime, base::ant::IRunnable::RUN_TRIGGER, nullptr, 0));
        return ERR_NOERROR;
    }
    // Integer division: truncated toward zero.
    VEXO_TESTER_RETURN_IF_FAILED(run_stream(*m_pSampleStream.Get(), tmTime.nCount / 1000));
    return ERR_NOERROR;
}

} // namespace flash

#undef VEXO_TESTER_RETURN_IF_FAILED

} // namespace testing
} // namespace streaming
} // namespace vexo
