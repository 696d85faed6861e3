// What the memory queue mode tests stand on: a started mode with the
// streams "video" (1) and "can" (2) in a temporary directory, on the
// recording file stand's kernel, items made by number and time, and the
// recordings read back with their streams' first types, their items in
// file order and their markers:
//
//     cMemoryModeStand oStand({5});                 // history 5 s
//     oStand.Sample(1, 7, 2000);                    // stream 1, number 7, 2 s
//     oStand.Command(tRecordingItem::Start, "", 3000);
//     oStand.Command(tRecordingItem::Stop, "", 4000);
//     oStand.Finish();                              // Stop, Shutdown
//     tStoredRecording sFile = ReadStoredRecording(oStand.Directory() / "rec.vexodat");
//     // sFile.vecItems == {"1 s7 @2000"}
//
// Times are milliseconds of stream time.
#ifndef VEXORECORDER_TEST_SUPPORT_MEMORY_MODE_STAND_H
#define VEXORECORDER_TEST_SUPPORT_MEMORY_MODE_STAND_H

#include <vexorecorder/internal_marker.h>
#include <vexorecorder/internal_string.h>
#include <vexorecorder/recorder_memoryqueuemode.h>

#include "support/dat_extensions.h"
#include "support/recording_file_stand.h"
#include "support/mode_stand.h"
#include "support/recording_reader.h"
#include "support_temp_dir.h"

#include "fake_reference_clock.h"

#include <vexobase/property.h>
#include <vexobase/property_path.h>

#include <vexo_file/reader.h>

#include <ifhd/end_of_file.h>

#include <vexoipcsdk/vexo_file_compatibility/factories.h>
#include <vexoipcsdk/vexo_file_compatibility/sample_wrappers.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_type_wrappers.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vexo_recorder_test
{

constexpr int64_t nMillisecond = 1000000;
const char* const s_strSampleSerializer = "sample_copy_serialization_ns.serialization.vexo.cid";

struct tMemoryModeSettings
{
    uint32_t nHistorySeconds = 0;
    uint32_t nSplitSeconds = 0;
    /// With a reference clock that lists the clock "system".
    bool bTraceClocks = false;
};

/// A recording as it was read back.
struct tStoredRecording
{
    std::vector<std::string> vecStreams;
    /// The format each stream begins with, in stream order.
    std::vector<std::string> vecFirstTypes;
    /// "<stream> s<number> @<ms>", "<stream> t:<format> @<ms>" or
    /// "<stream> trigger @<ms>", in file order.
    std::vector<std::string> vecItems;
    /// The names in "marker_info", in their order; none without it.
    std::vector<std::string> vecMarkers;
    /// The stream times (ms) of the samples of the clock "system".
    std::vector<int64_t> vecClockSamples;
};

inline tStoredRecording ReadStoredRecording(const std::string& strPath)
{
    const tRecording sRead = ReadRecording(strPath);
    tStoredRecording sStored;
    sStored.vecStreams = sRead.vecStreams;
    sStored.vecFirstTypes = sRead.vecInitialFormats;
    for (const std::string& strItem : sRead.vecItems)
    {
        // "<stream>:<what>@<ns>"
        const size_t nColon = strItem.find(':');
        const size_t nAt = strItem.rfind('@');
        std::string strWhat = strItem.substr(nColon + 1, nAt - nColon - 1);
        if (strWhat[0] == 't' && strWhat != "trigger")
        {
            strWhat = "t:" + strWhat.substr(1);
        }
        sStored.vecItems.push_back(
            strItem.substr(0, nColon) + " " + strWhat + " @" +
            std::to_string(std::stoll(strItem.substr(nAt + 1)) / nMillisecond));
    }
    const std::vector<tReadExtension> vecExtensions = ReadExtensions(strPath);
    if (const tReadExtension* pClock = FindExtension(vecExtensions, "vexo_clock_ext_system"))
    {
        for (size_t nAt = 0; nAt + 16 <= pClock->strData.size(); nAt += 16)
        {
            int64_t nStreamTime = 0;
            std::memcpy(&nStreamTime, pClock->strData.data() + nAt, sizeof(nStreamTime));
            sStored.vecClockSamples.push_back(nStreamTime / 1000);
        }
    }
    if (const tReadExtension* pMarkers = FindExtension(vecExtensions, "marker_info"))
    {
        const std::string& strXml = pMarkers->strData;
        for (size_t nAt = strXml.find("name=\""); nAt != std::string::npos;
             nAt = strXml.find("name=\"", nAt + 1))
        {
            const size_t nBegin = nAt + 6;
            sStored.vecMarkers.push_back(strXml.substr(nBegin, strXml.find('"', nBegin) - nBegin));
        }
    }
    return sStored;
}

/// The names of the recordings (".vexodat") in @p oDirectory, sorted.
inline std::vector<std::string> RecordingNames(const cTempDir& oDirectory)
{
    std::vector<std::string> vecNames;
    for (const auto& oEntry : std::filesystem::directory_iterator(oDirectory.Path()))
    {
        const std::string strName = oEntry.path().filename().string();
        if (oEntry.path().extension() == ".vexodat")
        {
            vecNames.push_back(strName);
        }
    }
    std::sort(vecNames.begin(), vecNames.end());
    return vecNames;
}

/// Every name in @p oDirectory, sorted.
inline std::vector<std::string> DirectoryNames(const cTempDir& oDirectory)
{
    std::vector<std::string> vecNames;
    for (const auto& oEntry : std::filesystem::directory_iterator(oDirectory.Path()))
    {
        vecNames.push_back(oEntry.path().filename().string());
    }
    std::sort(vecNames.begin(), vecNames.end());
    return vecNames;
}

/// The mode with its protected parts in reach of the tests.
class cTestMemoryMode : public vexo::recorder::cRecorderMemoryQueueMode
{
public:
    using cRecorderMemoryQueueMode::GetOpenFileCount;
};

class cMemoryModeStand
{
public:
    typedef vexo::recorder::tRecordingItem tRecordingItem;

    explicit cMemoryModeStand(const tMemoryModeSettings& sSettings = tMemoryModeSettings())
    {
        namespace ant = vexo::base::ant;
        ant::cProperties oProperties;
        EXPECT_EQ(
            ant::set_property<tUInt32>(oProperties, "history_seconds", sSettings.nHistorySeconds),
            ERR_NOERROR);
        EXPECT_EQ(ant::set_property<tUInt32>(oProperties, "automatic_split_interval_seconds",
                                             sSettings.nSplitSeconds),
                  ERR_NOERROR);
        EXPECT_EQ(ant::set_property<vexo_util::cFilename>(
                      oProperties, "filename",
                      vexo_util::cFilename((m_oDirectory / "rec.vexodat").c_str())),
                  ERR_NOERROR);
        EXPECT_EQ(ant::set_property<tBool>(oProperties, "trace_clocks", sSettings.bTraceClocks),
                  ERR_NOERROR);
        if (sSettings.bTraceClocks)
        {
            m_pClock->AddClock("system");
            EXPECT_EQ(m_pClock->SetMainClock("system"), ERR_NOERROR);
            EXPECT_EQ(m_pClock->SetStreamClock("system"), ERR_NOERROR);
            EXPECT_EQ(m_oFiles.Runtime().AddObject(m_pClock, "reference_clock.service.vexo.cid"),
                      ERR_NOERROR);
        }
        m_oMode.SetRecorderName("session.graph.recorder");
        EXPECT_EQ(m_oMode.SetProperties(oProperties), ERR_NOERROR);
        EXPECT_EQ(
            m_oMode.AddStream(1, "video", MakeType("vexo/test", "rgb"), s_strSampleSerializer),
            ERR_NOERROR);
        EXPECT_EQ(m_oMode.AddStream(2, "can", MakeType("vexo/test", "can1"), s_strSampleSerializer),
                  ERR_NOERROR);
        EXPECT_EQ(m_oMode.Init(), ERR_NOERROR);
        EXPECT_EQ(m_oMode.Start(), ERR_NOERROR);
    }
    ~cMemoryModeStand() { Finish(); }

    cMemoryModeStand(const cMemoryModeStand&) = delete;
    cMemoryModeStand& operator=(const cMemoryModeStand&) = delete;

    cTestMemoryMode& Mode() { return m_oMode; }
    const cTempDir& Directory() const { return m_oDirectory; }
    cRecordingFileStand& Files() { return m_oFiles; }
    std::string Path(const std::string& strName) const { return m_oDirectory / strName; }

    tResult Sample(tUInt32 nStream, uint64_t nNumber, int64_t nMilliseconds)
    {
        const int64_t nTime = nMilliseconds * nMillisecond;
        // A clock sample taken now holds the item's time in microseconds.
        m_pClock->SetStreamTime(tTimeStamp(nTime / 1000));
        return m_oMode.ProcessItem(
            MakeItem(nStream, tRecordingItem::Sample, MakeNumberedSample(nNumber, nTime), nTime));
    }
    tResult Type(tUInt32 nStream, const char* strFormat, int64_t nMilliseconds)
    {
        return m_oMode.ProcessItem(MakeItem(nStream, tRecordingItem::StreamType,
                                            MakeType("vexo/test", strFormat),
                                            nMilliseconds * nMillisecond));
    }
    tResult Trigger(tUInt32 nStream, int64_t nMilliseconds)
    {
        return m_oMode.ProcessItem(
            MakeItem(nStream, tRecordingItem::Trigger, {}, nMilliseconds * nMillisecond));
    }
    /// A start, split or stop; a relative @p strName lies in the directory.
    tResult Command(tUInt32 nKind, const std::string& strName, int64_t nMilliseconds)
    {
        const std::string strPath =
            strName.empty() || strName[0] == '/' ? strName : m_oDirectory / strName;
        m_pClock->SetStreamTime(tTimeStamp(nMilliseconds * 1000));
        return m_oMode.ProcessItem(MakeItem(
            0, nKind,
            vexo::dava::ant::make_object_ptr<vexo::recorder::cInternalString>(strPath.c_str()),
            nMilliseconds * nMillisecond));
    }
    tResult DropHistory(int64_t nMilliseconds)
    {
        return m_oMode.ProcessItem(
            MakeItem(0, tRecordingItem::DropHistory, {}, nMilliseconds * nMillisecond));
    }
    /// A marker item at @p nMilliseconds for the time @p nMarkerMilliseconds.
    tResult Marker(const char* strName, int64_t nMilliseconds, int64_t nMarkerMilliseconds)
    {
        return m_oMode.ProcessItem(
            MakeItem(0, tRecordingItem::Marker,
                     vexo::dava::ant::make_object_ptr<vexo::recorder::cInternalMarker>(
                         strName, "", nMarkerMilliseconds * 1000),
                     nMilliseconds * nMillisecond));
    }

    /// Stops the mode once and waits for every file it stored.
    tResult Finish()
    {
        if (m_bFinished)
        {
            return ERR_NOERROR;
        }
        m_bFinished = true;
        const tResult oStopped = m_oMode.Stop();
        EXPECT_EQ(m_oMode.Shutdown(), ERR_NOERROR);
        return oStopped;
    }

private:
    // The kernel and the runtime outlive the mode and its store threads.
    cRecordingFileStand m_oFiles;
    vexo::dava::ant::object_ptr<vexo_streaming_test::cFakeReferenceClock> m_pClock =
        vexo_streaming_test::make_fake_reference_clock();
    cTempDir m_oDirectory;
    cTestMemoryMode m_oMode;
    bool m_bFinished = false;
};

} // namespace vexo_recorder_test

#endif // VEXORECORDER_TEST_SUPPORT_MEMORY_MODE_STAND_H
