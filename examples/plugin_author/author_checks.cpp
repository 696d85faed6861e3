// A plug-in with one class, "author_checks.example.vexo.cid": run once, it
// goes through objects of the static libraries that no plug-in of the
// framework carries (a discrete clock, sample-info values, the image
// format of stream types, a sample-log trace) and fails with the first
// result that is not as expected.
#include <vexostreaming3/reference_clock_intf.h>
#include <vexostreaming3/sampleinfo.h>
#include <vexostreaming3/sampleinfo_variant.h>
#include <vexostreaming3/samplelogentrylist.h>
#include <vexostreaming3/samplelogtrace.h>
#include <vexostreaming3/stream_meta_type_image.h>
#include <vexostreaming3/streamtype.h>
#include <vexosystemsdk/discrete_clock.h>

#include <vexobase/runnable_intf.h>
#include <vexobase/vexo_base_version.h>
#include <vexo_dava/class_info.h>
#include <vexo_dava/interfaces/event_intf.h>
#include <vexo_dava/memory_stream.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/core/variant.h>

#include <string>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
namespace streaming = vexo::streaming::ant;
typedef vexo::services::flash::IReferenceClock tClock;

// The result carries the file and line of this helper whichever check calls it, so the text alone
// has to tell which check failed.
tResult failure(const std::string& strWhat)
{
    return tResult(ERR_FAILED, strWhat.c_str(), __LINE__, __FILE__, "author_checks");
}

/// The events of a clock as "<id>:<old ns>-><new ns>".
class cClockEvents final : public vexo::dava::ant::IEventSink
{
public:
    // The event arrives untyped and is cast without a check, so this sink may only be registered
    // with a reference clock, whose events are tReferenceClockEvent.
    tResult HandleEvent(const vexo::dava::ant::IEventSource&, const tVoid* pvEvent) override
    {
        const auto& sEvent = *static_cast<const tClock::tReferenceClockEvent*>(pvEvent);
        m_vecEvents.push_back(std::to_string(sEvent.nEventId) + ":" +
                              std::to_string(sEvent.nOldTimeNs.nCount) + "->" +
                              std::to_string(sEvent.nNewTimeNs.nCount));
        return ERR_NOERROR;
    }

    // Kept in order of arrival, since the check compares the whole list and not just its content.
    std::vector<std::string> m_vecEvents;
};

// Times are set in microseconds, while events and GetTimeNs give nanoseconds, so SetTime(10) shows
// up as 10000. The first event's old time of 0 also pins down the time a new clock starts with.
tResult check_discrete_clock()
{
    const auto pClock = make_object_ptr<vexo::system::flash::cDiscreteClock>("author_clock");
    cClockEvents oEvents;
    pClock->RegisterEventSink(oEvents);
    pClock->SetTime(tTimeStamp(10));
    pClock->SetTime(tTimeStamp(25));
    pClock->SetTime(tTimeStamp(5));
    // oEvents is declared after pClock and so destroyed before it; unregistering here keeps the
    // clock from holding a sink that is gone.
    pClock->UnregisterEventSink(oEvents);
    // Each step forward gives one event with id 4. The step back from 25 to 5 gives two, ids 0 and
    // then 1, both with the same old and new time.
    const std::vector<std::string> vecExpected = {"4:0->10000", "4:10000->25000", "0:25000->5000",
                                                  "1:25000->5000"};
    if (oEvents.m_vecEvents != vecExpected || pClock->GetTimeNs().nCount != 5000)
    {
        return failure("the discrete clock's events are not as expected");
    }
    return ERR_NOERROR;
}

tResult check_sample_info()
{
    const object_ptr<streaming::ISampleInfo> pInfo = streaming::get_default_sample_info();
    if (!pInfo)
    {
        return failure("no sample info");
    }
    // A value without a predefined key is addressed by a hash of its name; the same key must be
    // used for setting and reading.
    const tUInt32 nExposure = streaming::create_sample_info_hash_key("ExposureTime");
    if (streaming::set_sample_info(*pInfo, nExposure, vexo_util::cVariant(tUInt32(250))).IsFailed() ||
        streaming::set_sample_info(*pInfo, streaming::ISampleInfo::SAI_Counter,
                                   vexo_util::cVariant(tUInt64(41)))
            .IsFailed())
    {
        return failure("the sample-info values cannot be set");
    }
    // The default of 0 differs from the stored 250, so a lost value can't pass for a stored one.
    // nExposure + 1 is a key this check never sets, and reading it without a default must give an
    // empty variant.
    if (streaming::get_sample_info(*pInfo, nExposure, vexo_util::cVariant(tUInt32(0))).GetUInt32() != 250 ||
        streaming::get_sample_info(*pInfo, streaming::ISampleInfo::SAI_Counter).GetUInt64() != 41 ||
        streaming::get_sample_info(*pInfo, nExposure + 1).GetType() != vexo_util::VT_Empty)
    {
        return failure("the sample-info values read back wrong");
    }
    return ERR_NOERROR;
}

// Builds a new stream type on each call. The byte size counts three bytes per pixel, one for each
// 8-bit channel of the format name: 640 x 480 x 3 = 921600.
object_ptr<streaming::IStreamType> image_type(tUInt32 ui32Width, tUInt32 ui32Height)
{
    streaming::tStreamImageFormat sFormat;
    sFormat.m_strFormatName = "R(8)G(8)B(8)";
    sFormat.m_ui32Width = ui32Width;
    sFormat.m_ui32Height = ui32Height;
    sFormat.m_szMaxByteSize = ui32Width * ui32Height * 3;
    object_ptr<streaming::IStreamType> pType =
        make_object_ptr<streaming::cStreamType>(vexo::streaming::lucky::stream_meta_type_image());
    streaming::set_stream_type_image_format(*pType, sFormat);
    return pType;
}

tResult check_image_format()
{
    typedef vexo::streaming::lucky::stream_meta_type_image tImage;
    const object_ptr<streaming::IStreamType> pExpected = image_type(640, 480);
    // Both types are separate objects with equal content, so this passes only if formats are
    // compared by value.
    if (tImage::IsCompatible(*image_type(640, 480), *pExpected).IsFailed())
    {
        return failure("an equal image format is refused");
    }
    // Only this one error code counts as a refusal; a different failure fails the check as well.
    if (tImage::IsCompatible(*image_type(320, 240), *pExpected) != ERR_INVALID_TYPE)
    {
        return failure("another image size is not refused");
    }
    streaming::tStreamImageFormat sRead;
    // The pixel size is in bits: three channels of 8 give 24.
    if (streaming::get_stream_type_image_format(sRead, *pExpected).IsFailed() ||
        sRead.m_ui32Width != 640 ||
        streaming::stream_image_format_get_generic_pixel_size(sRead) != 24)
    {
        return failure("the image format reads back wrong");
    }
    return ERR_NOERROR;
}

/// The times of a trace's entries.
std::vector<tTimeStamp> entry_times(const streaming::cSampleLogTrace& oTrace)
{
    struct cTimes : streaming::ISampleLog::IGetLogEntryCallback
    {
        tResult GetIt(const streaming::tSampleLogEntry& sEntry) override
        {
            m_vecTimes.push_back(sEntry.tmEntryTime);
            return ERR_NOERROR;
        }
        std::vector<tTimeStamp> m_vecTimes;
    } oTimes;
    oTrace.GetLogEntries(oTimes);
    return oTimes.m_vecTimes;
}

// Writes a trace to a memory stream, copies that into an input stream and reads a second trace
// from it, which must match the first.
tResult check_sample_log_trace()
{
    streaming::cSampleLogTrace oWritten;
    oWritten.SetSampleID(streaming::tSampleLogSampleID{77, 3});
    for (const tTimeStamp tmTime : {100, 200, 300})
    {
        oWritten.AddLogEntry(streaming::tSampleLogEntry{streaming::ISampleLog::MSLEE_ReadEvent, 77, 1,
                                                        2, tmTime, nullptr, 0});
    }
    using vexo::dava::ant::cStream;
    const auto pOut = make_object_ptr<cStream>(cStream::OUTPUT_STREAM, 0, 0);
    tSize szWritten = 0;
    // The size reported by the trace must equal what the stream really holds, so a miscounted
    // write is caught before reading starts.
    if (oWritten.ToStream(*pOut, szWritten).IsFailed() ||
        static_cast<vexo_util::tFileSize>(szWritten) != pOut->GetCurrentSize())
    {
        return failure("the trace cannot be written into memory");
    }
    const auto pIn = make_object_ptr<cStream>(cStream::INPUT_STREAM, 0, 0);
    streaming::cSampleLogTrace oRead;
    tSize szRead = 0;
    // The order matters: the data is copied, the input stream reset, and only then read. The chain
    // stops at the first failure, so szRead is compared only after a successful read.
    if (pOut->CopyTo(*pIn).IsFailed() || pIn->Reset().IsFailed() ||
        oRead.FromStream(*pIn, szRead).IsFailed() || szRead != szWritten)
    {
        return failure("the trace cannot be read back from memory");
    }
    // Compares the sample id and the entry times including their order; the other fields of the
    // entries are not compared.
    if (oRead.GetSampleID().ui64LogCreatorID != 77 || oRead.GetSampleID().i32Counter != 3 ||
        entry_times(oRead) != std::vector<tTimeStamp>{100, 200, 300})
    {
        return failure("the trace read back differs");
    }
    return ERR_NOERROR;
}

class cAuthorChecks : public vexo::dava::catwo::object<vexo::base::ant::IRunnable>
{
public:
    // The host creates the object by this identifier, so the string must stay equal to s_strClass
    // in author_host.cpp.
    VEXO_DAVA_CLASS_INFO(cAuthorChecks, "author_checks.example.vexo.cid", "Author Checks");

    // The arguments are ignored and the object keeps no state. Each macro returns a failed result
    // at once, so the checks after it don't run.
    tResult Run(tTimeStamp, tActivationType, const tVoid*, tSize) override
    {
        VEXO_DAVA_RETURN_IF_FAILED(check_discrete_clock());
        VEXO_DAVA_RETURN_IF_FAILED(check_sample_info());
        VEXO_DAVA_RETURN_IF_FAILED(check_image_format());
        VEXO_DAVA_RETURN_IF_FAILED(check_sample_log_trace());
        return ERR_NOERROR;
    }

    // Matches the RUN_USER activation with which the host calls Run.
    tActivationType GetActivationType() const override { return RUN_USER; }
};

} // namespace

VEXO_PLUGIN("Author Checks Plugin", cAuthorChecks);
