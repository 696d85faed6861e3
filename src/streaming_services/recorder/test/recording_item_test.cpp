// The queue item and the two objects that commands carry.
#include <vexorecorder/internal_marker.h>
#include <vexorecorder/internal_string.h>
#include <vexorecorder/recording_item.h>

#include "support/recording_file_stand.h"

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

using vexo::dava::ant::dava_object_ptr_cast;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::recorder::cInternalMarker;
using vexo::recorder::cInternalString;
using vexo::recorder::IInternalMarker;
using vexo::recorder::IInternalString;
using vexo::recorder::tRecordingItem;

// Builds each string from a buffer that is overwritten before the value is read back, so an object
// that only held the pointer would return '#' characters. Null and empty text both read back as
// "".
TEST(RecordingItem, InternalStringsCopyTheirText)
{
    struct tCase
    {
        const char* strValue;
        std::string strExpected;
    };
    const tCase aCases[] = {{nullptr, ""}, {"", ""}, {"/data/rec.vexodat", "/data/rec.vexodat"}};
    for (const tCase& oCase : aCases)
    {
        std::string strSource = oCase.strValue != nullptr ? oCase.strValue : "";
        // Null is passed on as null instead of as the empty strSource, so that the constructor
        // meets a real null pointer.
        const object_ptr<const IObject> pObject = make_object_ptr<cInternalString>(
            oCase.strValue != nullptr ? strSource.c_str() : nullptr);
        // The length stays the same, so the text is replaced in place: for "/data/rec.vexodat" a
        // held pointer would now see 17 '#' characters.
        strSource.assign(strSource.size(), '#');
        const auto pString = dava_object_ptr_cast<const IInternalString>(pObject);
        ASSERT_TRUE(pString);
        EXPECT_EQ(std::string(pString->GetValue()), oCase.strExpected);
    }
}

TEST(RecordingItem, InternalMarkersCopyTheirTexts)
{
    struct tCase
    {
        const char* strName;
        const char* strAdditional;
        tTimeStamp tmTime;
    };
    // Null texts read back as empty strings, and the time stamp is handed back unchanged even when
    // it is negative.
    const tCase aCases[] = {{"lane change", "left", 5000}, {nullptr, nullptr, -1}};
    for (const tCase& oCase : aCases)
    {
        const object_ptr<const IObject> pObject =
            make_object_ptr<cInternalMarker>(oCase.strName, oCase.strAdditional, oCase.tmTime);
        const auto pMarker = dava_object_ptr_cast<const IInternalMarker>(pObject);
        ASSERT_TRUE(pMarker);
        EXPECT_EQ(std::string(pMarker->GetName()), oCase.strName ? oCase.strName : "");
        EXPECT_EQ(std::string(pMarker->GetAdditional()),
                  oCase.strAdditional ? oCase.strAdditional : "");
        EXPECT_EQ(pMarker->GetTimeStamp(), oCase.tmTime);
    }
}

TEST(RecordingItem, ACopyKeepsTheSampleAlive)
{
    // Declared outside the block because pSample and sItem both end with it. After that the sample
    // lives on only if the copied item holds a reference of its own.
    tRecordingItem sCopy;
    {
        object_ptr<const vexo::streaming::ant::ISample> pSample =
            vexo_recorder_test::MakeNumberedSample(7, 0);
        const tRecordingItem sItem =
            vexo_recorder_test::MakeItem(2, tRecordingItem::Sample, pSample, 1234);
        sCopy = sItem;
    }
    ASSERT_TRUE(sCopy.pObject);
    EXPECT_EQ(sCopy.nStreamId, 2u);
    EXPECT_EQ(sCopy.nKind, 1u);
    EXPECT_EQ(sCopy.tmStreamTime.nCount, 1234);
    const auto pSample = dava_object_ptr_cast<const vexo::streaming::ant::ISample>(sCopy.pObject);
    ASSERT_TRUE(pSample);
    // Reading the bytes shows that the object is still usable, not merely that the pointer is set.
    EXPECT_EQ(vexoipcsdk_test::sample_bytes(*pSample).size(), 8u);
    const tRecordingItem sMoved = std::move(sCopy);
    EXPECT_TRUE(sMoved.pObject);
}

} // namespace
