// The relation between the stream time and the time of every clock of the
// reference clock, sampled while a recording runs and written into the file
// when it is released. One tracker belongs to each recording mode:
//
//     cClockTracker oTracker;
//     oTracker.Init(tNanoSeconds(5000000000), tNanoSeconds(0), bTraceClocks);
//     oTracker.Start();                        // a file begins
//     oTracker.UpdateClocks(tmItemTime);       // after every item processed
//     cClockTracker::cClocksHistory oHistory = oTracker.GetHistoryAndStop();
//     oTracker.Start();                        // the next file
//     oHistory.StoreToFile(oFile);             // when the file is released
//
// A file gets one extension "vexo_clock_ext_<clock name>" per clock, its
// samples of 16 bytes one after the other, and the name table
// "vexo_clock_ext": 256-byte fields with the main clock's name, the stream
// clock's name and the name of each clock in the order of the extensions.
//
// Holds no lock: Init runs on the recorder's initialising thread, the rest
// on its queue thread; a history handed over belongs to the receiver.
#ifndef VEXORECORDER_CLOCK_TRACKER_H
#define VEXORECORDER_CLOCK_TRACKER_H

#include <vexorecorder/recording_file_access.h>

#include <vexostreaming3/reference_clock_intf.h>

#include <vexobase/nanoseconds.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <deque>
#include <vector>

namespace vexo
{
namespace base
{
namespace ant
{

/// One sample of a tracked clock, as it lies in the file.
struct tVEXOClockRelation
{
    /// The reference clock's stream time, microseconds.
    tInt64 nStreamTime;
    /// The tracked clock's own time at the same moment, microseconds.
    tInt64 nClockTime;
};

static_assert(sizeof(tVEXOClockRelation) == 16, "written into files as it lies in memory");

} // namespace ant
} // namespace base

namespace recorder
{

class cClockTracker : public services::ant::IReferenceClock::IClockListCallback
{
public:
    typedef base::flash::tNanoSeconds tNanoSeconds;
    typedef services::ant::IReferenceClock::IClock IClock;

    /// One tracked clock and its samples, oldest first.
    struct tClockInfo
    {
        dava::ant::object_ptr<IClock> pClock;
        vexo_util::cString strName;
        std::deque<base::ant::tVEXOClockRelation> oSamples;
    };

    /// Everything of the clocks that goes into one file.
    class cClocksHistory
    {
    public:
        cClocksHistory() = default;
        cClocksHistory(const cClocksHistory&) = default;
        cClocksHistory& operator=(const cClocksHistory&) = default;
        /// The source is empty afterwards.
        cClocksHistory(cClocksHistory&& oOther);
        cClocksHistory& operator=(cClocksHistory&& oOther);

        const vexo_util::cString& GetMainClockName() const { return m_strMainClock; }
        const vexo_util::cString& GetStreamClockName() const { return m_strStreamClock; }
        /// In the order in which the reference clock listed them.
        const std::vector<tClockInfo>& GetClocks() const { return m_vecClocks; }
        /// True without names and clocks.
        tBool IsEmpty() const;

        /**
         * Adds one extension per clock and then the name table, all with the
         * values 0, 0, 0; nothing without clocks. ERR_INVALID_ARG, before
         * anything is written, for a clock whose extension name does not
         * fit the file's extension name field. The first failing extension
         * ends the writing: those before it stay, the name table is missing.
         */
        tResult StoreToFile(IRecordingFileAccess& oFile) const;

    private:
        friend class cClockTracker;

        vexo_util::cString m_strMainClock;
        vexo_util::cString m_strStreamClock;
        std::vector<tClockInfo> m_vecClocks;
    };

    cClockTracker() = default;
    virtual ~cClockTracker() = default;

    cClockTracker(const cClockTracker&) = delete;
    cClockTracker& operator=(const cClockTracker&) = delete;

    /**
     * With @p bEnabled false succeeds and does nothing; the tracker never
     * samples. Otherwise finds the reference clock in the runtime and takes
     * the names of its main and stream clock and its list of clocks; clocks
     * registered later are not tracked. A failure is returned with its
     * location and leaves the tracker disabled.
     * @param tmInterval least item time between two samples
     * @param tmHistory window of samples each clock keeps; 0 keeps all
     */
    tResult Init(tNanoSeconds tmInterval, tNanoSeconds tmHistory, tBool bEnabled);

    /// Adds @p pClock with its name to the clocks taken at Init.
    tResult HandleClock(const dava::ant::iobject_ptr<IClock>& pClock) override;

    /// Begins the history of a new file; the next item is sampled at once.
    tResult Start();

    /**
     * Samples every clock when at least the interval has passed since the
     * last sample; drops the samples that fall out of the history window
     * (each clock keeps at least two). Cheap when there is nothing to do.
     * @param tmNow the time of the item just processed
     */
    tResult UpdateClocks(tNanoSeconds tmNow)
    {
        if (!m_bRunning || tmNow - m_tmLastSample < m_tmInterval)
        {
            return ERR_NOERROR;
        }
        return TakeSample(tmNow);
    }

    /// Ends the current file's history and hands it over; the tracker keeps
    /// none. Empty when disabled or not started.
    cClocksHistory GetHistoryAndStop();

private:
    /// The reference clock, its clock names and clocks into the template.
    tResult LookUpClocks();
    tResult TakeSample(tNanoSeconds tmNow);

    cClocksHistory m_oTemplate;
    cClocksHistory m_oRunning;
    dava::ant::object_ptr<services::ant::IReferenceClock> m_pReferenceClock;
    tNanoSeconds m_tmInterval;
    tNanoSeconds m_tmHistory;
    tNanoSeconds m_tmLastSample;
    tBool m_bEnabled = false;
    tBool m_bRunning = false;
};

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_CLOCK_TRACKER_H
