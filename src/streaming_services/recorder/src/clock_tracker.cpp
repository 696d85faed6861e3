/*
 * Records pairs of stream time and clock time for the clocks of the reference clock and stores
 * them as file extensions. Init collects names and clock pointers into a template through the
 * HandleClock callback; Start copies the template into the running history, TakeSample appends to
 * it, and GetHistoryAndStop moves it out for StoreToFile. The template never receives samples, so
 * each copy begins with empty lists. While tracking is disabled or stopped the running history
 * holds no clocks, so TakeSample then touches no clock pointer.
 */
#include <vexorecorder/clock_tracker.h>

#include <vexobase/vexo_string.h>

#include <ifhd/v201_v301/format.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/core/string_util.h>

#include <utility>

namespace vexo
{
namespace recorder
{

using base::ant::tVEXOClockRelation;
using dava::kiwi::detail::annotate_result;
using dava::kiwi::detail::current_exception_to_result;
using vexo_util::cString;

namespace
{

constexpr const tChar* strNameTableExtension = "vexo_clock_ext";
// A clock named "gps" is stored as "vexo_clock_ext_gps"; the name table uses the same prefix
// without the last underscore.
constexpr const tChar* strClockExtensionFormat = "vexo_clock_ext_%s";
/// One field of the name table; a name keeps at most 255 characters.
constexpr tSize szNameField = 256;

cString ClockExtensionName(const cString& strClockName)
{
    return cString::Format(strClockExtensionFormat, strClockName);
}

} // namespace

cClockTracker::cClocksHistory::cClocksHistory(cClocksHistory&& oOther)
    : m_strMainClock(oOther.m_strMainClock), m_strStreamClock(oOther.m_strStreamClock),
      m_vecClocks(std::move(oOther.m_vecClocks))
{
    // The string type copies on a move.
    oOther.m_strMainClock.Clear();
    oOther.m_strStreamClock.Clear();
    oOther.m_vecClocks.clear();
}

cClockTracker::cClocksHistory& cClockTracker::cClocksHistory::operator=(cClocksHistory&& oOther)
{
    // Without this check a self-assignment would clear the very history it has to keep.
    if (this != &oOther)
    {
        m_strMainClock = oOther.m_strMainClock;
        m_strStreamClock = oOther.m_strStreamClock;
        m_vecClocks = std::move(oOther.m_vecClocks);
        oOther.m_strMainClock.Clear();
        oOther.m_strStreamClock.Clear();
        oOther.m_vecClocks.clear();
    }
    return *this;
}

tBool cClockTracker::cClocksHistory::IsEmpty() const
{
    return m_strMainClock.IsEmpty() && m_strStreamClock.IsEmpty() && m_vecClocks.empty();
}

// Adds one extension per clock, then the name table. A history without clocks adds nothing and
// succeeds, even when the main or stream clock name is set. The first failed AddExtension ends the
// work with its result.
tResult cClockTracker::cClocksHistory::StoreToFile(IRecordingFileAccess& oFile) const
{
    if (m_vecClocks.empty())
    {
        return ERR_NOERROR;
    }
    try
    {
        // All names first: no file gets clock extensions without their table.
        std::vector<cString> vecExtensionNames;
        vecExtensionNames.reserve(m_vecClocks.size());
        for (const tClockInfo& oClock : m_vecClocks)
        {
            vecExtensionNames.push_back(ClockExtensionName(oClock.strName));
            // The prefix takes 15 characters, so a clock name can use at most
            // max_extension_name_length - 15.
            if (vecExtensionNames.back().GetLength() > ifhd::v201_v301::max_extension_name_length)
            {
                return tResult(
                    ERR_INVALID_ARG,
                    cString::Format("The clock extension name '%s' is longer than the "
                                    "%d characters a file's extension name can hold.",
                                    vecExtensionNames.back(),
                                    static_cast<tInt>(ifhd::v201_v301::max_extension_name_length))
                        .GetPtr(),
                    __LINE__, __FILE__, __func__);
            }
        }

        std::vector<tVEXOClockRelation> vecSamples;
        for (tSize nClock = 0; nClock < m_vecClocks.size(); ++nClock)
        {
            const tClockInfo& oClock = m_vecClocks[nClock];
            // AddExtension takes one contiguous block, but the samples sit in a container that is
            // also popped at its front, so they are copied; the vector is reused from clock to
            // clock.
            vecSamples.assign(oClock.oSamples.begin(), oClock.oSamples.end());
            VEXO_DAVA_RETURN_IF_FAILED(
                oFile.AddExtension(vecExtensionNames[nClock], vecSamples.data(),
                                   vecSamples.size() * sizeof(tVEXOClockRelation), 0, 0, 0));
        }

        // Field 0 is the main clock, field 1 the stream clock, and the clocks follow in the order
        // of their extensions: two clocks give (2 + 2) * 256 = 1024 bytes.
        std::vector<tChar> vecNameTable((m_vecClocks.size() + 2) * szNameField, '\0');
        const auto fnPutName = [&vecNameTable](tSize nField, const cString& strName)
        {
            vexo_util::cStringUtil::Copy(&vecNameTable[nField * szNameField], strName.GetPtr(),
                                         vexo_util::cStringUtil::InvalidPos, szNameField);
        };
        fnPutName(0, m_strMainClock);
        fnPutName(1, m_strStreamClock);
        for (tSize nClock = 0; nClock < m_vecClocks.size(); ++nClock)
        {
            fnPutName(nClock + 2, m_vecClocks[nClock].strName);
        }
        VEXO_DAVA_RETURN_IF_FAILED(oFile.AddExtension(strNameTableExtension, vecNameTable.data(),
                                                         vecNameTable.size(), 0, 0, 0));
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    return ERR_NOERROR;
}

tResult cClockTracker::Init(tNanoSeconds tmInterval, tNanoSeconds tmHistory, tBool bEnabled)
{
    // Flags and histories are reset before any return, so a repeated Init that is disabled or
    // fails keeps no clocks or samples of the previous one.
    m_bEnabled = false;
    m_bRunning = false;
    m_oTemplate = cClocksHistory();
    m_oRunning = cClocksHistory();
    if (!bEnabled)
    {
        return ERR_NOERROR;
    }
    m_tmInterval = tmInterval;
    m_tmHistory = tmHistory;
    // One interval before zero: with 100 ms this is -100 ms, so time 0 already lies a full
    // interval after it.
    m_tmLastSample = tNanoSeconds(0) - m_tmInterval;

    const tResult oResult = LookUpClocks();
    if (oResult.IsFailed())
    {
        // Disabled, so that nothing later reaches a missing clock.
        m_oTemplate = cClocksHistory();
        m_pReferenceClock.Reset();
        return annotate_result(oResult, __FILE__, __LINE__, __func__, "");
    }
    // Set only once the lookup has succeeded; Start relies on it to know that the template is
    // complete.
    m_bEnabled = true;
    return ERR_NOERROR;
}

tResult cClockTracker::LookUpClocks()
{
    if (_runtime == nullptr)
    {
        return tResult(ERR_NOT_INITIALIZED, "No runtime to find the reference clock in.", __LINE__,
                       __FILE__, __func__);
    }
    try
    {
        VEXO_DAVA_RETURN_IF_FAILED(_runtime->GetObject(m_pReferenceClock));
        VEXO_DAVA_RETURN_IF_FAILED(m_pReferenceClock->GetMainClock(
            base::ant::vexo_string<cString>(&m_oTemplate.m_strMainClock)));
        VEXO_DAVA_RETURN_IF_FAILED(m_pReferenceClock->GetStreamClock(
            base::ant::vexo_string<cString>(&m_oTemplate.m_strStreamClock)));
        // The tracker passes itself as the receiver: the clocks arrive in HandleClock, whose order
        // of arrival becomes the order of the name table.
        VEXO_DAVA_RETURN_IF_FAILED(m_pReferenceClock->GetClocks(*this));
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    return ERR_NOERROR;
}

tResult cClockTracker::HandleClock(const dava::ant::iobject_ptr<IClock>& pClock)
{
    if (pClock.Get() == nullptr)
    {
        return tResult(ERR_POINTER, "The reference clock listed an empty clock.", __LINE__,
                       __FILE__, __func__);
    }
    // Exceptions become results here, so none travels up through the reference clock's GetClocks.
    try
    {
        tClockInfo oInfo;
        oInfo.pClock = pClock;
        VEXO_DAVA_RETURN_IF_FAILED(
            pClock->GetName(base::ant::vexo_string<cString>(&oInfo.strName)));
        m_oTemplate.m_vecClocks.push_back(std::move(oInfo));
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    return ERR_NOERROR;
}

tResult cClockTracker::Start()
{
    if (!m_bEnabled)
    {
        return ERR_NOERROR;
    }
    try
    {
        // A copy, not a move: the template must remain for the next Start.
        m_oRunning = m_oTemplate;
    }
    catch (...)
    {
        // Without memory for the copy the file gets no clock history.
        m_oRunning = cClocksHistory();
        m_bRunning = false;
        return ERR_NOERROR;
    }
    m_tmLastSample = tNanoSeconds(0) - m_tmInterval;
    m_bRunning = true;
    return ERR_NOERROR;
}

tResult cClockTracker::TakeSample(tNanoSeconds tmNow)
{
    m_tmLastSample = tmNow;
    const tInt64 nHistoryUs = base::flash::duration_cast<tInt64>(m_tmHistory);
    for (tClockInfo& oClock : m_oRunning.m_vecClocks)
    {
        try
        {
            // Braced initialisers run left to right, so the stream time is read just before the
            // clock's own time. Reading it again for each clock keeps both halves of a pair close
            // together however many clocks there are.
            oClock.oSamples.push_back(
                tVEXOClockRelation{m_pReferenceClock->GetStreamTime(), oClock.pClock->GetTime()});
        }
        catch (...)
        {
            // Without memory this clock misses one sample; the others go on.
            continue;
        }
        // A history of zero or less keeps every sample.
        if (m_tmHistory > tNanoSeconds(0))
        {
            // Compares with the second oldest sample, so the oldest one kept still reaches back to
            // the window's start or beyond. With a 10 s history and samples at 0, 4, 8, 12 and 15
            // s, 15 - 4 = 11 drops the one at 0; 15 - 8 = 7 ends the loop with 4 s as the oldest.
            while (oClock.oSamples.size() > 2 &&
                   base::flash::detail::wrap_subtract(oClock.oSamples.back().nStreamTime,
                                                      oClock.oSamples[1].nStreamTime) > nHistoryUs)
            {
                oClock.oSamples.pop_front();
            }
        }
    }
    return ERR_NOERROR;
}

cClockTracker::cClocksHistory cClockTracker::GetHistoryAndStop()
{
    m_bRunning = false;
    // A member is not moved implicitly on return; the move constructor also leaves m_oRunning
    // empty.
    return std::move(m_oRunning);
}

} // namespace recorder
} // namespace vexo
