/*
 * Maps device times onto a reference clock by adding an estimated offset. Each sample yields the
 * difference between stream time and device time; the smallest one in a cycle comes from the least
 * delayed sample and pulls the offset down at once, while a rise is blended in slowly at the end
 * of a cycle. The other overloads of cSync2RefChannel convert units or fetch the stream time, then
 * end in the one taking two tNanoSeconds. State carries over between calls, so a channel expects
 * the samples of one device in order. Two wrappers offer the same methods on top of ant and flash
 * channels.
 */
#include <vexoclock/sync2ref_channel.h>

#include "clock_log.h"

#include <limits>

namespace vexo
{
namespace services
{
namespace ant
{
namespace
{

using base::flash::duration_cast;
using base::flash::tNanoSeconds;

// The applied offset while none is known.
constexpr tNanoSeconds s_tmClockOffsetReset(std::numeric_limits<tInt64>::max());
// One measuring cycle in stream time.
constexpr tNanoSeconds s_tmClockOffsetCycle(5000000000);

tNanoSeconds sum(tNanoSeconds i_tmLHS, const tNanoSeconds& i_tmRHS)
{
    i_tmLHS += i_tmRHS;
    return i_tmLHS;
}

tNanoSeconds times(tInt64 i_nFactor, tNanoSeconds i_tmValue)
{
    i_tmValue *= i_nFactor;
    return i_tmValue;
}

tNanoSeconds divided(tNanoSeconds i_tmValue, tInt64 i_nDivisor)
{
    i_tmValue /= i_nDivisor;
    return i_tmValue;
}

} // namespace

cSync2RefChannel::cSync2RefChannel(const giant::IReferenceClock& i_oReferenceClock,
                                   const tChar* i_strChannelName)
    : m_pReferenceClock(i_oReferenceClock),
      m_strChannelName(i_strChannelName != nullptr ? i_strChannelName : "")
{
    // Has to follow the initialisers, because the reset reads the stream time from
    // m_pReferenceClock.
    cSync2RefChannel::SyncReset();
}

tTimeStamp cSync2RefChannel::Sync2RefTime(tTimeStamp i_tmDeviceTime)
{
    const tNanoSeconds tmStream = m_pReferenceClock.GetStreamTimeNs();
    return duration_cast<tTimeStamp>(
        Sync2RefTime(tmStream, duration_cast<tNanoSeconds>(i_tmDeviceTime)));
}

tTimeStamp cSync2RefChannel::Sync2RefTime(tTimeStamp i_tmStreamTime, tTimeStamp i_tmDeviceTime)
{
    return duration_cast<tTimeStamp>(Sync2RefTime(duration_cast<tNanoSeconds>(i_tmStreamTime),
                                                  duration_cast<tNanoSeconds>(i_tmDeviceTime)));
}

tNanoSeconds cSync2RefChannel::Sync2RefTime(tNanoSeconds i_tmDeviceTime)
{
    return Sync2RefTime(m_pReferenceClock.GetStreamTimeNs(), i_tmDeviceTime);
}

tNanoSeconds cSync2RefChannel::Sync2RefTime(tNanoSeconds i_tmStreamTime,
                                            tNanoSeconds i_tmDeviceTime)
{
    const tNanoSeconds tmDifference = i_tmStreamTime - i_tmDeviceTime;
    // A device time that runs backwards makes the old offset meaningless. The flag lets the
    // current difference replace the minimum even if it is larger, and the reset value lets that
    // minimum become the offset. With offset 150, a device time falling to 10 at stream time 1200
    // gives offset 1190 and result 1200, not 160.
    if (i_tmDeviceTime < m_tmLastDeviceTime)
    {
        VEXOCLOCK_LOG(30, vexo_util::cString::Format("%s: Input clock overflow or not continuous",
                                                     m_strChannelName.GetPtr())
                              .GetPtr());
        m_bNewCycle = true;
        m_tmOffset = s_tmClockOffsetReset;
    }
    // Not tested while a new cycle is pending: SyncReset stores the reference clock's present
    // time, and a passed-in stream time slightly behind it would otherwise cause another reset.
    if (i_tmStreamTime < m_tmLastStreamTime && !m_bNewCycle)
    {
        VEXOCLOCK_LOG(
            20, vexo_util::cString::Format("%s: Sync StreamTime reset!", m_strChannelName.GetPtr())
                    .GetPtr());
        SyncReset();
    }
    // Also true right after the reset above, so the sample that caused it becomes the first of the
    // new series.
    if (m_nSampleCount == 0)
    {
        m_tmFirstDeviceTime = i_tmDeviceTime;
        m_tmFirstStreamTime = i_tmStreamTime;
        m_tmCycleStart = i_tmStreamTime;
    }
    // Checked once per series, against its first sample. The scale is only logged here and doesn't
    // alter the returned time; a device interval of zero or less keeps the previous scale.
    if (m_nSampleCount == 500)
    {
        const tNanoSeconds tmDeviceInterval = i_tmDeviceTime - m_tmFirstDeviceTime;
        const tNanoSeconds tmStreamInterval = i_tmStreamTime - m_tmFirstStreamTime;
        if (tmDeviceInterval > tNanoSeconds(0))
        {
            m_f64TimeScale = static_cast<tFloat64>(tmStreamInterval.nCount) /
                             static_cast<tFloat64>(tmDeviceInterval.nCount);
        }
        if (m_f64TimeScale > 5.0 || m_f64TimeScale < 0.2)
        {
            VEXOCLOCK_LOG(
                20, vexo_util::cString::Format("%s: Invalid Scale of Input Clock !!! TimeScale=%f",
                                               m_strChannelName.GetPtr(), m_f64TimeScale)
                        .GetPtr());
        }
    }
    // Device time 1000 at stream time 1300 gives a minimum of 300. If 2000 then arrives late at
    // 2500, its difference of 500 is ignored and the result is 2300.
    if (tmDifference < m_tmMinOffset || m_bNewCycle)
    {
        m_tmMinOffset = tmDifference;
        m_bNewCycle = false;
    }
    if (m_tmMinOffset < m_tmOffset)
    {
        m_tmOffset = m_tmMinOffset;
    }
    // Moves the offset a tenth of the way to the cycle's minimum, so it can follow a drifting
    // clock without a jump: offset 1000 and minimum 1500 give 900 + 150 = 1050. The next sample
    // then starts a fresh minimum.
    if (i_tmStreamTime - m_tmCycleStart > s_tmClockOffsetCycle)
    {
        // Each division by itself: never above the ending cycle's minimum.
        m_tmOffset = sum(times(9, divided(m_tmOffset, 10)), divided(m_tmMinOffset, 10));
        m_bNewCycle = true;
        m_tmCycleStart = i_tmStreamTime;
    }
    ++m_nSampleCount;
    const tNanoSeconds tmResult = sum(i_tmDeviceTime, m_tmOffset);
    // Returns before the last times are stored, so a clamped sample isn't what the next one is
    // compared with, though it has already counted towards the offset.
    if (tmResult < tNanoSeconds(0))
    {
        return tNanoSeconds(0);
    }
    m_tmLastDeviceTime = i_tmDeviceTime;
    m_tmLastStreamTime = i_tmStreamTime;
    return tmResult;
}

tVoid cSync2RefChannel::SyncReset()
{
    m_bNewCycle = true;
    m_tmOffset = s_tmClockOffsetReset;
    m_nSampleCount = 0;
    m_tmLastStreamTime = m_pReferenceClock.GetStreamTimeNs();
    m_tmMinOffset = tNanoSeconds(0);
    m_tmLastDeviceTime = tNanoSeconds(0);
    m_tmCycleStart = tNanoSeconds(0);
}

cAntChannelWrapper::cAntChannelWrapper(
    const dava::ant::iobject_ptr<ant::IReferenceClock::ISync2RefChannel>& i_pChannel)
    : m_pChannel(i_pChannel)
{
}

tTimeStamp cAntChannelWrapper::Sync2RefTime(tTimeStamp i_tmDeviceTime)
{
    return m_pChannel->Sync2RefTime(i_tmDeviceTime);
}

tTimeStamp cAntChannelWrapper::Sync2RefTime(tTimeStamp i_tmStreamTime, tTimeStamp i_tmDeviceTime)
{
    return m_pChannel->Sync2RefTime(i_tmStreamTime, i_tmDeviceTime);
}

// Nanoseconds pass through tTimeStamp in both directions, so the result is no finer than that
// type's resolution.
tNanoSeconds cAntChannelWrapper::Sync2RefTime(tNanoSeconds i_tmDeviceTime)
{
    return duration_cast<tNanoSeconds>(
        m_pChannel->Sync2RefTime(duration_cast<tTimeStamp>(i_tmDeviceTime)));
}

tNanoSeconds cAntChannelWrapper::Sync2RefTime(tNanoSeconds i_tmStreamTime,
                                              tNanoSeconds i_tmDeviceTime)
{
    return duration_cast<tNanoSeconds>(m_pChannel->Sync2RefTime(
        duration_cast<tTimeStamp>(i_tmStreamTime), duration_cast<tTimeStamp>(i_tmDeviceTime)));
}

tVoid cAntChannelWrapper::SyncReset()
{
    m_pChannel->Sync2RefTime(std::numeric_limits<tTimeStamp>::max());
}

cFlashChannelWrapper::cFlashChannelWrapper(
    const dava::ant::iobject_ptr<flash::IReferenceClock::ISync2RefChannel>& i_pChannel)
    : m_pChannel(i_pChannel)
{
}

tTimeStamp cFlashChannelWrapper::Sync2RefTime(tTimeStamp i_tmDeviceTime)
{
    return m_pChannel->Sync2RefTime(i_tmDeviceTime);
}

tTimeStamp cFlashChannelWrapper::Sync2RefTime(tTimeStamp i_tmStreamTime, tTimeStamp i_tmDeviceTime)
{
    return m_pChannel->Sync2RefTime(i_tmStreamTime, i_tmDeviceTime);
}

tNanoSeconds cFlashChannelWrapper::Sync2RefTime(tNanoSeconds i_tmDeviceTime)
{
    return m_pChannel->Sync2RefTime(i_tmDeviceTime);
}

tNanoSeconds cFlashChannelWrapper::Sync2RefTime(tNanoSeconds i_tmStreamTime,
                                                tNanoSeconds i_tmDeviceTime)
{
    return m_pChannel->Sync2RefTime(i_tmStreamTime, i_tmDeviceTime);
}

// Sends the largest time as an ordinary sample and drops the result. In a channel that works like
// cSync2RefChannel, the next normal device time then looks like a step backwards, which discards
// the offset.
tVoid cFlashChannelWrapper::SyncReset()
{
    m_pChannel->Sync2RefTime(tNanoSeconds(std::numeric_limits<tInt64>::max()));
}

} // namespace ant
} // namespace services
} // namespace vexo
