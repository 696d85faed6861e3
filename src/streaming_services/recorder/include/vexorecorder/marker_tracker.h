// The markers of a recording: the recording mode hands every marker item it
// processes to the tracker and takes the markers when a file ends; the file
// writes them into its extension "marker_info" when it is released:
//
//     cMarkerTracker oTracker;
//     oTracker.AddMarker(pMarkerItem);            // an object offering IInternalMarker
//     cMarkerTracker::cMarkers oMarkers = oTracker.GetCurrentMarkers();
//     oMarkers.SetFileStartTime(tmStartItem);     // the file's start or split item
//     oMarkers.StoreToFile(oFile);                // when the file is released
//
// The extension's data is a compact XML text and one NUL byte:
//     <markers><marker name="a&lt;b" time="5">x &amp; y</marker></markers>
//
// Holds no lock: AddMarker and GetCurrentMarkers run on the recorder's
// queue thread; a collection handed over belongs to the receiver.
#ifndef VEXORECORDER_MARKER_TRACKER_H
#define VEXORECORDER_MARKER_TRACKER_H

#include <vexorecorder/internal_marker_intf.h>
#include <vexorecorder/recording_file_access.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <map>

namespace vexo
{
namespace recorder
{

class cMarkerTracker
{
public:
    /// Markers by time stamp; equal time stamps in the order they came.
    class cMarkers
    {
    public:
        typedef std::multimap<tInt64, dava::ant::object_ptr<const IInternalMarker>> tMarkerMap;

        cMarkers() = default;
        cMarkers(const cMarkers&) = default;
        cMarkers& operator=(const cMarkers&) = default;
        /// The source is empty afterwards, without a file start time.
        cMarkers(cMarkers&& oOther) noexcept;
        cMarkers& operator=(cMarkers&& oOther) noexcept;

        /// Removes every marker at or before @p nTimeStamp.
        tResult DropBefore(tInt64 nTimeStamp);

        /**
         * The time of the item that started the file (the start or split
         * item), microseconds. A marker set after that item and before the
         * file's first sample belongs to the file: with a start time,
         * StoreToFile drops only the markers strictly before it. Without
         * one, it drops the markers at or before the file's first time
         * stamp.
         */
        tVoid SetFileStartTime(tInt64 nStartTime);

        const tMarkerMap& GetMarkers() const { return m_mapMarkers; }
        tBool IsEmpty() const { return m_mapMarkers.empty(); }

        /**
         * Nothing when empty. Otherwise drops the markers before the file's
         * start (see SetFileStartTime; a failing GetTimeRange drops none)
         * and adds the extension "marker_info" with the values 0, 0, 0, also
         * when no marker is left. A failure is returned with its location;
         * the file then has no such extension.
         */
        tResult StoreToFile(IRecordingFileAccess& oFile);

    private:
        friend class cMarkerTracker;

        tMarkerMap m_mapMarkers;
        tBool m_bHasFileStartTime = false;
        tInt64 m_nFileStartTime = 0;
    };

    cMarkerTracker() = default;

    /// ERR_UNEXPECTED (no message), the markers unchanged, when @p pMarker
    /// is empty or offers no IInternalMarker.
    tResult AddMarker(const dava::ant::iobject_ptr<const dava::ant::IObject>& pMarker);
    /// All markers collected so far; the tracker is empty afterwards.
    cMarkers GetCurrentMarkers();

private:
    cMarkers m_oMarkers;
};

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_MARKER_TRACKER_H
