/*
 * Collects markers in order of time and writes them into a recording file as an XML extension.
 * AddMarker files them in a multimap keyed by time stamp, and GetCurrentMarkers hands over the
 * whole collection and leaves the tracker empty for what follows. The collection is then
 * independent of the tracker: it may be given a start time and is written by StoreToFile, which
 * first takes out markers older than the file.
 */
#include <vexorecorder/marker_tracker.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/string.h>
#include <vexo_util/std/dom.h>

#include <string>
#include <utility>

namespace vexo
{
namespace recorder
{

using dava::kiwi::detail::annotate_result;
using dava::kiwi::detail::current_exception_to_result;
using vexo_util::cString;

namespace
{

constexpr const tChar* strMarkerExtension = "marker_info";

// Markers come through an interface whose getters may return null, which the document calls below
// should not receive.
const tChar* TextOf(const tChar* strText)
{
    return strText != nullptr ? strText : "";
}

} // namespace

// The source is reset explicitly because a moved-from map has no guaranteed contents and the plain
// members are merely copied. GetCurrentMarkers relies on it.
cMarkerTracker::cMarkers::cMarkers(cMarkers&& oOther) noexcept
    : m_mapMarkers(std::move(oOther.m_mapMarkers)), m_bHasFileStartTime(oOther.m_bHasFileStartTime),
      m_nFileStartTime(oOther.m_nFileStartTime)
{
    oOther.m_mapMarkers.clear();
    oOther.m_bHasFileStartTime = false;
    oOther.m_nFileStartTime = 0;
}

cMarkerTracker::cMarkers& cMarkerTracker::cMarkers::operator=(cMarkers&& oOther) noexcept
{
    if (this != &oOther)
    {
        m_mapMarkers = std::move(oOther.m_mapMarkers);
        m_bHasFileStartTime = oOther.m_bHasFileStartTime;
        m_nFileStartTime = oOther.m_nFileStartTime;
        oOther.m_mapMarkers.clear();
        oOther.m_bHasFileStartTime = false;
        oOther.m_nFileStartTime = 0;
    }
    return *this;
}

tResult cMarkerTracker::cMarkers::DropBefore(tInt64 nTimeStamp)
{
    m_mapMarkers.erase(m_mapMarkers.begin(), m_mapMarkers.upper_bound(nTimeStamp));
    return ERR_NOERROR;
}

// Once set, this start time takes precedence over the time range that StoreToFile would ask the
// file for.
tVoid cMarkerTracker::cMarkers::SetFileStartTime(tInt64 nStartTime)
{
    m_bHasFileStartTime = true;
    m_nFileStartTime = nStartTime;
}

// Without markers the file gets no extension. Filtering erases from the collection itself, so a
// second call works on what the first one left.
tResult cMarkerTracker::cMarkers::StoreToFile(IRecordingFileAccess& oFile)
{
    if (m_mapMarkers.empty())
    {
        return ERR_NOERROR;
    }
    if (m_bHasFileStartTime)
    {
        // lower_bound keeps a marker exactly at the start time: with a start of 100, markers at
        // 90, 100 and 120 leave 100 and 120.
        m_mapMarkers.erase(m_mapMarkers.begin(), m_mapMarkers.lower_bound(m_nFileStartTime));
    }
    else
    {
        tInt64 nFirst = 0;
        tInt64 nLast = 0;
        // A file without a time range keeps all its markers.
        if (oFile.GetTimeRange(nFirst, nLast).IsOk())
        {
            DropBefore(nFirst);
        }
    }

    try
    {
        vexo_util::cDOM oDocument;
        vexo_util::cDOMElement& oRoot = oDocument.GetRoot();
        oRoot.SetName("markers");
        // Entries come in ascending time, those of equal time in the order in which they were
        // added.
        for (const tMarkerMap::value_type& oEntry : m_mapMarkers)
        {
            vexo_util::cDOMElement* pElement = nullptr;
            const tResult oCreated = oRoot.CreateChild("marker", pElement);
            if (oCreated.IsFailed())
            {
                return annotate_result(oCreated, __FILE__, __LINE__, __func__, "");
            }
            pElement->SetAttribute("time", std::to_string(oEntry.first).c_str());
            pElement->SetAttribute("name", TextOf(oEntry.second->GetName()));
            pElement->SetData(TextOf(oEntry.second->GetAdditional()));
        }
        const cString strText = oDocument.ToString();
        // The terminating NUL belongs to the data.
        const tResult oAdded = oFile.AddExtension(strMarkerExtension, strText.GetPtr(),
                                                  strText.GetLength() + 1, 0, 0, 0);
        if (oAdded.IsFailed())
        {
            return annotate_result(oAdded, __FILE__, __LINE__, __func__, "");
        }
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    return ERR_NOERROR;
}

tResult cMarkerTracker::AddMarker(const dava::ant::iobject_ptr<const dava::ant::IObject>& pMarker)
{
    const dava::ant::object_ptr<const IInternalMarker> pInternal =
        dava::ant::dava_object_ptr_cast<const IInternalMarker>(pMarker);
    // An object that does not implement IInternalMarker is refused and the collection stays as it
    // was.
    if (!pInternal)
    {
        return ERR_UNEXPECTED;
    }
    try
    {
        // A multimap inserts behind the entries of an equal key.
        m_oMarkers.m_mapMarkers.emplace(pInternal->GetTimeStamp(), pInternal);
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    return ERR_NOERROR;
}

// The move constructor empties m_oMarkers, so a marker is handed out once and the next call
// returns those added since.
cMarkerTracker::cMarkers cMarkerTracker::GetCurrentMarkers()
{
    return std::move(m_oMarkers);
}

} // namespace recorder
} // namespace vexo
