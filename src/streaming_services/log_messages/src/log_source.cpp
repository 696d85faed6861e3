/*
 * Turns log entries into samples on an output pin. StartStreaming starts the base class, looks up
 * the clock and the logging service through find_service and registers the source as a logger;
 * from then on the service calls AddEntry, which guards against re-entry on the same thread and
 * lets WriteSample build, write and trigger one sample. StopStreaming and the destructor go
 * through Unregister, which relies on the service pointer kept since the start. The byte order
 * that WriteSample produces with put_le has to match the struct description given to the pin.
 */
#include <vexologmessages/log_source.h>

#include <vexomediadescription/media_description_type.h>

#include <vexostreaming3/sample.h>
#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/samplebuffer_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/nanoseconds.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object_ptr_locked.h>
#include <vexo_dava/plugin_entry.h>

#include <cstring>
#include <limits>
#include <type_traits>

namespace vexo
{
namespace log_messages
{

using dava::kiwi::detail::annotate_result;
using dava::kiwi::detail::current_exception_to_result;
using vexo_util::log::tLogEntry;

namespace
{

constexpr const tChar* s_strPinName = "log_messages";
constexpr const tChar* s_strStructName = "tLogMessage";
// The sum of the fixed fields, 8 + 1 + 4 + 4 bytes; it has to equal the distance that the four
// put_le calls in WriteSample advance.
constexpr tSize s_szHeaderSize = 17;

// Readers decode the samples by this text, so a changed field, order or width needs the same
// change in WriteSample and s_szHeaderSize. The two text arrays take their lengths from
// nMessageSize and nSourceSize, which therefore count the zero bytes too.
constexpr const tChar* s_strDescription =
    "\n"
    "<structs>\n"
    "    <struct name=\"tLogMessage\" version=\"1\" alignment=\"1\">\n"
    "        <element name=\"nTimestamp\" type=\"tInt64\" arraysize=\"1\">\n"
    "           <deserialized alignment=\"1\"/>\n"
    "           <serialized byteorder=\"LE\" bytepos=\"0\"/>\n"
    "        </element>\n"
    "        <element name=\"nLogLevel\" type=\"tUInt8\" arraysize=\"1\">\n"
    "           <deserialized alignment=\"1\"/>\n"
    "           <serialized byteorder=\"LE\" bytepos=\"8\"/>\n"
    "        </element>\n"
    "        <element name=\"nMessageSize\" type=\"tUInt32\" arraysize=\"1\">\n"
    "           <deserialized alignment=\"1\"/>\n"
    "           <serialized byteorder=\"LE\" bytepos=\"9\"/>\n"
    "        </element>\n"
    "        <element name=\"nSourceSize\" type=\"tUInt32\" arraysize=\"1\">\n"
    "           <deserialized alignment=\"1\"/>\n"
    "           <serialized byteorder=\"LE\" bytepos=\"13\"/>\n"
    "        </element>\n"
    "        <element name=\"strMessage\" type=\"tChar\" arraysize=\"nMessageSize\">\n"
    "           <deserialized alignment=\"1\"/>\n"
    "           <serialized byteorder=\"LE\" bytepos=\"17\"/>\n"
    "        </element>\n"
    "        <element name=\"strSource\" type=\"tChar\" arraysize=\"nSourceSize\">\n"
    "           <deserialized alignment=\"1\"/>\n"
    "           <serialized byteorder=\"LE\" bytepos=\"18\"/>\n"
    "        </element>\n"
    "    </struct>\n"
    "</structs>\n";

/// The type the pin carries; empty when it could not be made, and the pin
/// goes on with an anonymous one then.
dava::ant::object_ptr<streaming::ant::IStreamType> make_stream_type()
{
    dava::ant::object_ptr<streaming::ant::IStreamType> pType;
    mediadescription::ant::create_vexo_default_stream_type(s_strStructName, s_strDescription, pType,
                                                           vexo_ddl::deserialized);
    return pType;
}

/// Little-endian whatever the host's order.
template <typename T>
tUInt8* put_le(tUInt8* pTarget, T nValue)
{
    // Shifting the unsigned form keeps negative time stamps well defined. A tUInt32 of 300 (0x12C)
    // becomes the bytes 2C 01 00 00.
    typedef std::make_unsigned_t<T> tUnsigned;
    const tUnsigned nBits = static_cast<tUnsigned>(nValue);
    for (tSize szByte = 0; szByte < sizeof(T); ++szByte)
    {
        pTarget[szByte] = static_cast<tUInt8>(nBits >> (8 * szByte));
    }
    // Returning the position after the value lets the calls be chained without offsets.
    return pTarget + sizeof(T);
}

/// The first object of the runtime that offers T, into @p o_pService.
template <typename T>
tResult find_service(dava::ant::object_ptr<T>& o_pService, const tChar* strFunction,
                     const tChar* strFailure)
{
    try
    {
        tResult oResult = _runtime != nullptr ? _runtime->GetObject(o_pService)
                                              : tResult(ERR_NOT_INITIALIZED, "There is no runtime",
                                                        __LINE__, __FILE__, strFunction);
        // Success with an empty pointer is turned into a failure, so callers may use the service
        // after checking the result alone.
        if (oResult.IsOk() && !o_pService)
        {
            oResult = tResult(ERR_NOT_FOUND, "The runtime gave no object", __LINE__, __FILE__,
                              strFunction);
        }
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, strFunction, strFailure);
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        // An exception from the lookup becomes a result with the same added text, so
        // StartStreaming can still undo its first step.
        return annotate_result(current_exception_to_result(__FILE__, __LINE__, strFunction),
                               __FILE__, __LINE__, strFunction, strFailure);
    }
}

/// The sources whose AddEntry this thread is inside, innermost first.
struct tInside
{
    const cLogSource* pSource;
    const tInside* pOuter;
};

// Each thread has its own list, so an entry from another thread is not mistaken for a re-entry.
// Null means that the thread is inside no AddEntry.
thread_local const tInside* t_pInside = nullptr;

tBool is_inside(const cLogSource& oSource)
{
    // The whole chain is searched, not just the innermost frame: if source A's trigger logs into
    // source B, and B's trigger logs again, the list is B, A and both have to refuse the entry.
    for (const tInside* pFrame = t_pInside; pFrame != nullptr; pFrame = pFrame->pOuter)
    {
        if (pFrame->pSource == &oSource)
        {
            return true;
        }
    }
    return false;
}

} // namespace

cLogSource::cLogSource()
    : m_pWriter(CreateOutputPin<streaming::flash::cSampleWriter>(s_strPinName, make_stream_type()))
{
    SetDescription(s_strPinName,
                   "Provides samples containing the current logging output (e.g. for recording).");
    SetDescription("Use this Streaming Source to get the log of VEXO.");
    SetHelpLink("$(VEXO_DIR)/doc/vexo_html/page_log_messages.html");
}

cLogSource::~cLogSource()
{
    // Comes first, while the object is still whole: the service holds a reference to this logger
    // and could otherwise call into a half-destroyed source. The clock goes afterwards because
    // AddEntry reads it.
    Unregister();
    m_pClock.Reset();
}

tResult cLogSource::StartStreaming()
{
    const tResult oStarted = cSampleStreamingSource::StartStreaming();
    if (oStarted.IsFailed())
    {
        return oStarted;
    }
    // Never registered twice, whatever the order of calls.
    Unregister();
    dava::ant::object_ptr<services::giant::IReferenceClock> pClock;
    tResult oResult = find_service(pClock, "StartStreaming", "Unable to get the Clock instace");
    dava::ant::object_ptr<services::ant::ILogging> pLogging;
    if (oResult.IsOk())
    {
        // Set before the registration: AddEntry reads it without a lock.
        m_pClock = pClock;
        oResult = find_service(pLogging, "StartStreaming", "Unable to get the Logging instace");
    }
    if (oResult.IsFailed())
    {
        // Takes back the base class start from above, so a failed call does not leave the pin
        // active.
        cSampleStreamingSource::StopStreaming();
        return oResult;
    }
    // Entries may arrive from here on, even before m_pLogging is set; AddEntry needs just the
    // clock and the writer, and both are in place.
    pLogging->RegisterLogger(*this);
    m_pLogging = pLogging;
    return ERR_NOERROR;
}

tResult cLogSource::StopStreaming()
{
    // The logger goes before the pin, so that entries do not reach a pin that is already inactive.
    Unregister();
    return cSampleStreamingSource::StopStreaming();
}

tVoid cLogSource::AddEntry(const tLogEntry& sEntry)
{
    if (is_inside(*this))
    {
        return;
    }
    // The frame lives on the stack and links to the one before it, so nesting needs no allocation.
    const tInside sFrame{this, t_pInside};
    t_pInside = &sFrame;
    try
    {
        WriteSample(sEntry);
    }
    catch (...)
    {
        // The logging service is no place for a failure of ours.
    }
    // Runs after a caught exception as well; otherwise t_pInside would point to a dead stack frame
    // and later entries on this thread would search it.
    t_pInside = sFrame.pOuter;
}

tVoid cLogSource::WriteSample(const tLogEntry& sEntry)
{
    if (!m_pClock)
    {
        return;
    }
    // Read once, so the sample and its trigger carry the same time.
    const base::flash::tNanoSeconds tmNow = m_pClock->GetStreamTimeNs();
    dava::ant::object_ptr<dava::ant::IObject> pObject;
    if (streaming::flash::alloc_sample(pObject, tmNow).IsFailed())
    {
        return;
    }
    const dava::ant::object_ptr<streaming::ant::ISample> pSample(pObject);
    // Empty if the allocated object does not offer ISample.
    if (!pSample)
    {
        return;
    }
    const tChar* const strMessage = sEntry.strMessage != nullptr ? sEntry.strMessage : "";
    const tChar* const strSource = sEntry.strSource != nullptr ? sEntry.strSource : "";
    // The zero byte is counted here, so even an empty text takes one byte and the copies below
    // include the terminator.
    const tSize szMessage = std::strlen(strMessage) + 1;
    const tSize szSource = std::strlen(strSource) + 1;
    // The size fields have 32 bits; a longer text would be cut to a wrong length in the header, so
    // its entry is dropped.
    if (szMessage > std::numeric_limits<tUInt32>::max() ||
        szSource > std::numeric_limits<tUInt32>::max())
    {
        return;
    }
    const tSize szSample = s_szHeaderSize + szMessage + szSource;
    {
        // The enclosing block ends the write lock before the sample is handed to the pin, where
        // readers may want to lock it themselves.
        dava::ant::object_ptr_locked<streaming::ant::ISampleBuffer> pBuffer;
        // A sample without its header would mislead every reader: drop it.
        if (pSample->WriteLock(pBuffer, szSample).IsFailed() || !pBuffer ||
            pBuffer->GetSize() < szSample || pBuffer->GetPtr() == nullptr)
        {
            return;
        }
        tUInt8* pPos = static_cast<tUInt8*>(pBuffer->GetPtr());
        // The position moves from 0 to 8, 9, 13 and finally 17, where the message starts.
        pPos = put_le(pPos, static_cast<tInt64>(sEntry.nTimeStamp));
        pPos = put_le(pPos, sEntry.nLogLevel);
        pPos = put_le(pPos, static_cast<tUInt32>(szMessage));
        pPos = put_le(pPos, static_cast<tUInt32>(szSource));
        std::memcpy(pPos, strMessage, szMessage);
        std::memcpy(pPos + szMessage, strSource, szSource);
    }
    // The sample has to be written before the trigger, which makes readers run, possibly on this
    // very thread.
    m_pWriter->Write(pSample);
    m_pWriter->ManualTrigger(tmNow);
}

tVoid cLogSource::Unregister()
{
    if (!m_pLogging)
    {
        return;
    }
    // Uses the service kept since the registration, so it works even if the runtime has dropped
    // that service in the meantime. Resetting the pointer afterwards makes a second call return
    // early.
    m_pLogging->UnregisterLogger(*this);
    m_pLogging.Reset();
}

} // namespace log_messages
} // namespace vexo
