/*
 * Checks how markers added to a tracker are collected, handed over and written into a recording
 * file as an XML text. The tracker takes objects and accepts those that are markers;
 * GetCurrentMarkers hands the collection over and leaves the tracker empty for the next file. The
 * collection is ordered by time stamp and drops what lies before the file's start, either while
 * storing or on request through DropBefore. StoreToFile is run against a fake file that records
 * the extension and can be told to have no time range or to refuse extensions.
 */
#include <vexorecorder/marker_tracker.h>

#include "support/fake_recording_file.h"

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::recorder::cMarkerTracker;
using vexo::recorder::IInternalMarker;
using vexo_recorder_test::cFakeRecordingFile;

// Owns its texts, so the pointers it returns stay valid as long as the marker lives.
class cTestMarker : public vexo::dava::catwo::object<IInternalMarker>
{
public:
    cTestMarker(tTimeStamp nTime, const std::string& strName, const std::string& strAdditional)
        : m_nTime(nTime), m_strName(strName), m_strAdditional(strAdditional)
    {
    }

    const tChar* GetName() const override { return m_strName.c_str(); }
    const tChar* GetAdditional() const override { return m_strAdditional.c_str(); }
    tTimeStamp GetTimeStamp() const override { return m_nTime; }

private:
    tTimeStamp m_nTime;
    std::string m_strName;
    std::string m_strAdditional;
};

struct tMarker
{
    tTimeStamp nTime;
    std::string strName;
    std::string strAdditional;
};

// Returns the general object type that AddMarker takes, so the tracker has to find the marker
// interface by itself, as it does for objects from elsewhere.
object_ptr<const IObject> MakeMarker(const tMarker& oMarker)
{
    return make_object_ptr<cTestMarker>(oMarker.nTime, oMarker.strName, oMarker.strAdditional);
}

// Adds in the order of the list, which matters for markers with equal time stamps. The assertion
// ends this helper at the first failure but not the calling test.
void AddAll(cMarkerTracker& oTracker, const std::vector<tMarker>& vecMarkers)
{
    for (const tMarker& oMarker : vecMarkers)
    {
        ASSERT_EQ(oTracker.AddMarker(MakeMarker(oMarker)), ERR_NOERROR);
    }
}

// Keeps the container's own order, so comparing the names also checks the sorting.
std::vector<std::string> Names(const cMarkerTracker::cMarkers& oMarkers)
{
    std::vector<std::string> vecNames;
    for (const auto& oEntry : oMarkers.GetMarkers())
    {
        vecNames.push_back(oEntry.second->GetName());
    }
    return vecNames;
}

// Gives the full text, including anything added while a failure was passed on; compare it by
// searching when a failure comes from a called object.
std::string Desc(const tResult& oResult)
{
    return oResult.GetDescription() != nullptr ? oResult.GetDescription() : "";
}

/// The extension's data as the text it must hold, with its one NUL.
std::vector<unsigned char> TextData(const std::string& strText)
{
    // Built as bytes so that the comparison covers the length as well: a missing or a second NUL
    // fails it.
    std::vector<unsigned char> oData(strText.begin(), strText.end());
    oData.push_back(0);
    return oData;
}

// What counts as the start decides which markers are dropped. Without a set start time it is the
// file's first time stamp, and a marker exactly on it goes; with a set start time that value
// rules, and a marker exactly on it stays.
TEST(MarkerTrackerTest, StoredTextsFollowTheFileStart)
{
    // Marks a case without a time range; no case uses -1 as a real first time stamp.
    constexpr tInt64 nNoTime = -1;
    struct tCase
    {
        const char* strName;
        std::vector<tMarker> vecMarkers;
        /// The file's first time stamp; nNoTime: GetTimeRange fails.
        tInt64 nFirstTimeStamp;
        // A separate flag, because 0 is a possible start time and could not stand for "not set".
        bool bStartTime;
        tInt64 nStartTime;
        std::string strText;
    };
    // For the limits take the markers 999, 1000 and 1001. With the first time stamp 1000 just 1001
    // is stored. With the start time 1000 and the first time stamp 1200, 1000 and 1001 are stored,
    // although both lie before the first sample. If neither is known nothing is dropped, not even
    // negative times. Equal time stamps keep the order in which they were added.
    const tCase aCases[] = {
        {"escapes in the name and the text",
         {{5, "a<b", "x & y"}},
         nNoTime,
         false,
         0,
         "<markers><marker name=\"a&lt;b\" time=\"5\">x &amp; y</marker></markers>"},
        {"all five escapes, other bytes unchanged",
         {{1, "&<>\"'", "&<>\"' \t\n\xC3\xA4"}},
         nNoTime,
         false,
         0,
         "<markers><marker name=\"&amp;&lt;&gt;&quot;&apos;\" time=\"1\">"
         "&amp;&lt;&gt;&quot;&apos; \t\n\xC3\xA4</marker></markers>"},
        {"without text a marker is an empty element",
         {{7, "", ""}},
         nNoTime,
         false,
         0,
         "<markers><marker name=\"\" time=\"7\" /></markers>"},
        {"time-stamp order, equal time stamps in the order added",
         {{20, "late", ""},
          {10, "first", "1"},
          {10, "second", "2"},
          {-3, "negative", ""},
          {10, "third", "3"}},
         nNoTime,
         false,
         0,
         "<markers><marker name=\"negative\" time=\"-3\" />"
         "<marker name=\"first\" time=\"10\">1</marker>"
         "<marker name=\"second\" time=\"10\">2</marker>"
         "<marker name=\"third\" time=\"10\">3</marker>"
         "<marker name=\"late\" time=\"20\" /></markers>"},
        {"at or before the first time stamp is dropped",
         {{999, "a", ""}, {1000, "b", ""}, {1001, "c", ""}},
         1000,
         false,
         0,
         "<markers><marker name=\"c\" time=\"1001\" /></markers>"},
        {"all dropped leaves the empty root",
         {{999, "a", ""}, {1000, "b", ""}},
         1000,
         false,
         0,
         "<markers />"},
        {"a failing time range drops nothing",
         {{-5, "a", ""}, {0, "b", ""}},
         nNoTime,
         false,
         0,
         "<markers><marker name=\"a\" time=\"-5\" /><marker name=\"b\" time=\"0\" /></markers>"},
        {"a marker after the start item and before the first sample stays",
         {{1050, "after start", ""}},
         1200,
         true,
         1000,
         "<markers><marker name=\"after start\" time=\"1050\" /></markers>"},
        {"with a start time only the markers before it are dropped",
         {{999, "a", ""}, {1000, "b", ""}, {1001, "c", ""}},
         1200,
         true,
         1000,
         "<markers><marker name=\"b\" time=\"1000\" /><marker name=\"c\" time=\"1001\" />"
         "</markers>"},
        {"a start time holds without a time range",
         {{999, "a", ""}, {1000, "b", ""}},
         nNoTime,
         true,
         1000,
         "<markers><marker name=\"b\" time=\"1000\" /></markers>"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        cMarkerTracker oTracker;
        AddAll(oTracker, oCase.vecMarkers);
        // The start time belongs to the handed-over collection and not to the tracker, so it is
        // set after this call.
        cMarkerTracker::cMarkers oMarkers = oTracker.GetCurrentMarkers();
        if (oCase.bStartTime)
        {
            oMarkers.SetFileStartTime(oCase.nStartTime);
        }
        cFakeRecordingFile oFile;
        if (oCase.nFirstTimeStamp != nNoTime)
        {
            oFile.SetTimeRange(oCase.nFirstTimeStamp, oCase.nFirstTimeStamp + 10000);
        }

        const tResult oResult = oMarkers.StoreToFile(oFile);
        ASSERT_EQ(oResult, ERR_NOERROR) << Desc(oResult);
        const std::vector<vexo_recorder_test::tAddedExtension> vecExtensions = oFile.Extensions();
        // An extension is written even if all markers were dropped; it then holds the empty root
        // element.
        ASSERT_EQ(vecExtensions.size(), 1u);
        EXPECT_EQ(vecExtensions[0].strName, "marker_info");
        EXPECT_EQ(vecExtensions[0].oData, TextData(oCase.strText))
            << std::string(vecExtensions[0].oData.begin(), vecExtensions[0].oData.end());
        EXPECT_EQ(vecExtensions[0].nUserValue1, 0u);
        EXPECT_EQ(vecExtensions[0].nUserValue2, 0u);
        EXPECT_EQ(vecExtensions[0].nUserValue3, 0u);
    }
}

// A collection that never had a marker writes nothing, unlike one whose markers were all dropped
// while storing. A set start time makes no difference to that.
TEST(MarkerTrackerTest, WithoutMarkersNoExtensionIsWritten)
{
    cMarkerTracker oTracker;
    cMarkerTracker::cMarkers oMarkers = oTracker.GetCurrentMarkers();
    cFakeRecordingFile oFile;
    // A valid range rules out that the extension is missing because of a failing GetTimeRange.
    oFile.SetTimeRange(0, 1000);
    EXPECT_EQ(oMarkers.StoreToFile(oFile), ERR_NOERROR);
    oMarkers.SetFileStartTime(0);
    EXPECT_EQ(oMarkers.StoreToFile(oFile), ERR_NOERROR);
    EXPECT_TRUE(oFile.Extensions().empty());
}

TEST(MarkerTrackerTest, AFailingExtensionIsReturned)
{
    cMarkerTracker oTracker;
    AddAll(oTracker, {{5, "a", "b"}});
    cMarkerTracker::cMarkers oMarkers = oTracker.GetCurrentMarkers();
    cFakeRecordingFile oFile;
    // Refuses from the first extension on, so the one write that StoreToFile makes fails.
    oFile.FailExtensionsFrom(0);
    const tResult oResult = oMarkers.StoreToFile(oFile);
    EXPECT_EQ(oResult.GetErrorCode().value, ERR_FAILED.error_code);
    // The file's own message has to survive, but more text may surround it.
    EXPECT_NE(Desc(oResult).find("extension 'marker_info' refused"), std::string::npos)
        << Desc(oResult);
    // The result names the function that passed the failure on, which helps to find the place in a
    // log.
    EXPECT_STREQ(oResult.GetFunction(), "StoreToFile");
    EXPECT_TRUE(oFile.Extensions().empty());
}

// A refusal must leave the markers added before it in place.
TEST(MarkerTrackerTest, AnythingButAMarkerIsRefusedAndChangesNothing)
{
    // A complete object that lacks the marker interface, so the refusal comes from the type and
    // not from a null pointer.
    class cNotAMarker : public vexo::dava::catwo::object<>
    {
    };
    cMarkerTracker oTracker;
    AddAll(oTracker, {{5, "kept", ""}});

    // An empty pointer and an object of another kind have to give the same code, so callers need
    // not tell them apart.
    const object_ptr<const IObject> aRefused[] = {object_ptr<const IObject>(),
                                                  make_object_ptr<cNotAMarker>()};
    for (const object_ptr<const IObject>& pRefused : aRefused)
    {
        SCOPED_TRACE(pRefused ? "not a marker" : "empty");
        const tResult oResult = oTracker.AddMarker(pRefused);
        EXPECT_EQ(oResult, ERR_UNEXPECTED);
        EXPECT_EQ(Desc(oResult), "");
    }
    EXPECT_EQ(Names(oTracker.GetCurrentMarkers()), std::vector<std::string>({"kept"}));
}

TEST(MarkerTrackerTest, MarkersAreHandedOverOnceAndCopyAndMove)
{
    cMarkerTracker oTracker;
    // Added out of order on purpose: the names below come back sorted by time stamp.
    AddAll(oTracker, {{3, "c", ""}, {1, "a", ""}, {2, "b", ""}});
    cMarkerTracker::cMarkers oMarkers = oTracker.GetCurrentMarkers();
    EXPECT_EQ(Names(oMarkers), std::vector<std::string>({"a", "b", "c"}));
    // The call above took the markers out of the tracker, so a second one finds none. This keeps a
    // marker from being stored in two files.
    EXPECT_TRUE(oTracker.GetCurrentMarkers().IsEmpty());

    // The next file's markers are its own.
    AddAll(oTracker, {{4, "d", ""}});
    EXPECT_EQ(Names(oTracker.GetCurrentMarkers()), std::vector<std::string>({"d"}));
    // The collection already handed over shares nothing with the tracker and does not grow with
    // later markers.
    EXPECT_EQ(Names(oMarkers), std::vector<std::string>({"a", "b", "c"}));

    const cMarkerTracker::cMarkers oCopy(oMarkers);
    // Setting the start time drops nothing yet: "a" at time 1 is still listed after the move and
    // is left out when the markers are stored.
    oMarkers.SetFileStartTime(2);
    cMarkerTracker::cMarkers oMoved(std::move(oMarkers));
    // An empty source is part of the contract tested here; the standard's general rule for
    // moved-from objects would not promise it.
    EXPECT_TRUE(oMarkers.IsEmpty());
    EXPECT_EQ(Names(oMoved), std::vector<std::string>({"a", "b", "c"}));
    cMarkerTracker::cMarkers oAssigned;
    // Move assignment is checked apart from move construction, as it has to carry the markers and
    // the start time into an object that already exists.
    oAssigned = std::move(oMoved);
    EXPECT_TRUE(oMoved.IsEmpty());
    // The copy was made before the moves and keeps its markers, so it does not depend on the
    // source.
    EXPECT_EQ(Names(oCopy), std::vector<std::string>({"a", "b", "c"}));

    // The start time moved along: the marker before it is dropped.
    cFakeRecordingFile oFile;
    // The start time 2 has passed through two moves. Had it been lost, the file, which has no time
    // range, would also contain "a".
    ASSERT_EQ(oAssigned.StoreToFile(oFile), ERR_NOERROR);
    EXPECT_EQ(oFile.ExtensionData("marker_info"),
              TextData("<markers><marker name=\"b\" time=\"2\" /><marker name=\"c\" time=\"3\" />"
                       "</markers>"));
}

// The limit itself is included, unlike with a set start time, where a marker exactly on it is
// kept.
TEST(MarkerTrackerTest, DropBeforeRemovesTheMarkersAtOrBeforeATime)
{
    struct tCase
    {
        tInt64 nTime;
        std::vector<std::string> vecLeft;
    };
    // At time 2 both markers with that time stamp go, along with the earlier one, and "3" is left.
    // Times before the first and after the last marker cover the cases where nothing and
    // everything is dropped.
    const tCase aCases[] = {
        {0, {"1", "2a", "2b", "3"}}, {1, {"2a", "2b", "3"}}, {2, {"3"}}, {3, {}}, {100, {}}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.nTime);
        cMarkerTracker oTracker;
        // Added unsorted, so removal has to go by time stamp and not by the order of adding.
        AddAll(oTracker, {{2, "2a", ""}, {1, "1", ""}, {3, "3", ""}, {2, "2b", ""}});
        cMarkerTracker::cMarkers oMarkers = oTracker.GetCurrentMarkers();
        // The call is repeated below with the same time: it must succeed and change nothing, even
        // if no marker is left.
        EXPECT_EQ(oMarkers.DropBefore(oCase.nTime), ERR_NOERROR);
        EXPECT_EQ(Names(oMarkers), oCase.vecLeft);
        // Again, and on what is left.
        EXPECT_EQ(oMarkers.DropBefore(oCase.nTime), ERR_NOERROR);
        EXPECT_EQ(Names(oMarkers), oCase.vecLeft);
    }
}

} // namespace
