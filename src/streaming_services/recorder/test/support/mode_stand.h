// What the recording mode tests stand on: a mode of any kind, configured
// as the recorder configures it, with the streams "video" (1), "can" (2)
// and "gps" (3) in a temporary directory, fed numbered items; and the
// recordings it leaves, read back with their streams, types and items.
//
//     cModeStand<cRecorderFileQueueMode> oStand(tModeSettings{5});
//     oStand.Sample(1, 0, 1 * nSecond);
//     oStand.Command(tRecordingItem::Start, "", 2 * nSecond);
//     oStand.Finish();                       // Stop, Shutdown
//     tRecording sRead = ReadRecording(oStand.Directory() / "rec.vexodat");
#ifndef VEXORECORDER_TEST_SUPPORT_MODE_STAND_H
#define VEXORECORDER_TEST_SUPPORT_MODE_STAND_H

#include <vexorecorder/internal_marker.h>
#include <vexorecorder/internal_string.h>
#include <vexorecorder/recording_mode.h>

#include "support/dat_extensions.h"
#include "support/recording_file_stand.h"
#include "support/recording_reader.h"
#include "support_temp_dir.h"

#include <vexobase/property.h>
#include <vexobase/property_path.h>

#include <vexo_file/reader.h>

#include <ifhd/end_of_file.h>

#include <vexoipcsdk/vexo_file_compatibility/factories.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace vexo_recorder_test
{

// Drives a recording mode through its whole life and turns the files it leaves into strings that a
// test can compare. cModeStand configures the mode, adds the streams, initialises and usually
// starts it, then hands each item to ProcessItem. Finish has to run before a recording is read,
// because only after Stop and Shutdown are the files closed and moved. ReadRecording then walks
// the file twice, once for streams and items and once for its extensions. Item times are
// nanoseconds, so nSecond is one second of stream time.
constexpr int64_t nSecond = 1000000000;

struct tModeSettings
{
    // First member, so tModeSettings{5} means a history of 5 seconds and leaves the other settings
    // at their defaults.
    uint32_t nHistorySeconds = 0;
    uint32_t nSplitSeconds = 0;
    /// Empty: no "filename" property.
    std::string strFileName = "rec.vexodat";
};

/// The format a stream starts with in every test: "<name>-0".
inline std::string InitialFormat(tUInt32 nStream)
{
    // The empty entry at index 0 lets stream ids, which start at 1, index the array directly:
    // stream 2 gives "can-0". Only 0 to 3 are valid, as nothing checks the range.
    static const char* const aNames[] = {"", "video", "can", "gps"};
    return std::string(aNames[nStream]) + "-0";
}

// tMode is used only through its members, with no base class demanded here. GetOpenFileCount has
// to be publicly callable and const, but only if a test uses WaitForOpenFilesAtMost, since members
// of a template are instantiated on use.
template <typename tMode>
class cModeStand
{
public:
    // With bStart false the mode is left initialised but not started, so a test can call Start
    // itself through Mode(). The checks are EXPECT, so a failed step is reported and the following
    // steps still run.
    explicit cModeStand(const tModeSettings& sSettings = tModeSettings(), bool bStart = true)
    {
        namespace ant = vexo::base::ant;
        ant::cProperties oProperties;
        EXPECT_EQ(
            ant::set_property<tUInt32>(oProperties, "history_seconds", sSettings.nHistorySeconds),
            ERR_NOERROR);
        EXPECT_EQ(ant::set_property<tUInt32>(oProperties, "automatic_split_interval_seconds",
                                             sSettings.nSplitSeconds),
                  ERR_NOERROR);
        // An empty name is passed on as it is; joined to the directory it would no longer be
        // empty.
        const std::string strFileName =
            sSettings.strFileName.empty() ? std::string() : m_oDirectory / sSettings.strFileName;
        EXPECT_EQ(ant::set_property<vexo_util::cFilename>(oProperties, "filename",
                                                          vexo_util::cFilename(strFileName.c_str())),
                  ERR_NOERROR);
        m_oMode.SetRecorderName("session.graph.recorder");
        EXPECT_EQ(m_oMode.SetProperties(oProperties), ERR_NOERROR);
        // This array has no filler entry, unlike the one in InitialFormat, hence the nStream - 1
        // below.
        const char* const aNames[] = {"video", "can", "gps"};
        for (tUInt32 nStream = 1; nStream <= 3; ++nStream)
        {
            const std::string strFormat = InitialFormat(nStream);
            EXPECT_EQ(m_oMode.AddStream(nStream, aNames[nStream - 1],
                                        MakeType("vexo/test", strFormat.c_str()),
                                        "sample_copy_serialization_ns.serialization.vexo.cid"),
                      ERR_NOERROR);
        }
        EXPECT_EQ(m_oMode.Init(), ERR_NOERROR);
        if (bStart)
        {
            EXPECT_EQ(m_oMode.Start(), ERR_NOERROR);
        }
    }
    ~cModeStand() { Finish(); }

    tMode& Mode() { return m_oMode; }
    const cTempDir& Directory() const { return m_oDirectory; }
    cRecordingFileStand& Files() { return m_oFiles; }

    // The name goes to the mode exactly as given and is not placed in the temporary directory; a
    // test that wants it there passes a path built from Directory().
    tResult Command(tUInt32 nKind, const std::string& strName, int64_t nTime)
    {
        return m_oMode.ProcessItem(MakeItem(
            0, nKind,
            vexo::dava::ant::make_object_ptr<vexo::recorder::cInternalString>(strName.c_str()),
            nTime));
    }
    tResult Sample(tUInt32 nStream, uint64_t nNumber, int64_t nTime)
    {
        // The same time goes into the sample and into the item that carries it.
        return m_oMode.ProcessItem(MakeItem(nStream, vexo::recorder::tRecordingItem::Sample,
                                            MakeNumberedSample(nNumber, nTime), nTime));
    }
    /// The stream's type becomes one of format @p strFormat.
    tResult Type(tUInt32 nStream, const std::string& strFormat, int64_t nTime)
    {
        return m_oMode.ProcessItem(MakeItem(nStream, vexo::recorder::tRecordingItem::StreamType,
                                            MakeType("vexo/test", strFormat.c_str()), nTime));
    }
    tResult Marker(const std::string& strName, int64_t nTime)
    {
        // The marker holds microseconds while its item holds nanoseconds: at 2 * nSecond the
        // marker gets 2000000. The division drops any remainder below a microsecond.
        return m_oMode.ProcessItem(
            MakeItem(0, vexo::recorder::tRecordingItem::Marker,
                     vexo::dava::ant::make_object_ptr<vexo::recorder::cInternalMarker>(
                         strName.c_str(), "", nTime / 1000),
                     nTime));
    }
    tResult DropHistory()
    {
        return m_oMode.ProcessItem(
            MakeItem(0, vexo::recorder::tRecordingItem::DropHistory, {}, 0));
    }

    /// Whether no more than @p nCount files of the mode are left within a
    /// minute.
    bool WaitForOpenFilesAtMost(tUInt64 nCount) const
    {
        const auto tmEnd = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        // The count is tested before the deadline, so files that close during the last sleep still
        // give true.
        while (m_oMode.GetOpenFileCount() > nCount)
        {
            if (std::chrono::steady_clock::now() > tmEnd)
            {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    /// Stops streaming and waits until every file is closed and moved.
    void Finish()
    {
        // The destructor calls this too, so the flag keeps a test's own Finish from stopping the
        // mode a second time.
        if (!m_bFinished)
        {
            m_bFinished = true;
            EXPECT_EQ(m_oMode.Stop(), ERR_NOERROR);
            EXPECT_EQ(m_oMode.Shutdown(), ERR_NOERROR);
        }
    }

    /// The names of the finished recordings, sorted; temporary files and
    /// journals left out.
    std::vector<std::string> Recordings() const
    {
        std::vector<std::string> vecNames;
        for (const auto& oEntry : std::filesystem::directory_iterator(m_oDirectory.Path()))
        {
            const std::string strName = oEntry.path().filename().string();
            // Both patterns match anywhere in the name, and any other entry counts as a recording
            // whatever its extension.
            if (strName.find(".tmp") == std::string::npos &&
                strName.find("journal") == std::string::npos)
            {
                vecNames.push_back(strName);
            }
        }
        // A directory iterator yields entries in no specified order, so sorting is what makes the
        // result comparable.
        std::sort(vecNames.begin(), vecNames.end());
        return vecNames;
    }
    /// Every entry of the directory, sorted.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> vecNames;
        for (const auto& oEntry : std::filesystem::directory_iterator(m_oDirectory.Path()))
        {
            vecNames.push_back(oEntry.path().filename().string());
        }
        std::sort(vecNames.begin(), vecNames.end());
        return vecNames;
    }

private:
    // Members are destroyed in reverse order, so the mode goes first, while the directory and the
    // file stand it works on still exist.
    cRecordingFileStand m_oFiles;
    cTempDir m_oDirectory;
    tMode m_oMode;
    bool m_bFinished = false;
};

/// One item of a recording as read back: "<stream>:s<number>@<time>",
/// "<stream>:t<format>@<time>" or "<stream>:trigger@<time>".
struct tRecording
{
    std::vector<std::string> vecStreams;
    // Parallel to vecStreams; the string is empty when the initial type has another wrapper class
    // or no "format" property.
    std::vector<std::string> vecInitialFormats;
    std::vector<std::string> vecItems;
    /// Sample numbers per stream, in file order.
    std::map<uint16_t, std::vector<uint64_t>> mapNumbers;
    std::vector<std::string> vecExtensions;
    /// The names of the "referencedfiles" extension, relative to the file.
    std::vector<std::string> vecReferences;
};

inline std::string FormatOf(const vexo::streaming::ant::IStreamType& oType)
{
    for (const auto& sProperty : vexoipcsdk_test::stream_type_properties(oType))
    {
        if (sProperty.strPath == "format")
        {
            return sProperty.strValue;
        }
    }
    return std::string();
}

inline tRecording ReadRecording(const std::string& strPath)
{
    using namespace vexo::vexo_file_compatibility;
    const auto pReader = OpenRecording(strPath);
    vexo_file::Reader& oReader = *pReader;
    tRecording sRead;
    for (const auto& oStream : oReader.getStreams())
    {
        sRead.vecStreams.push_back(oStream.name);
        const auto* pType =
            dynamic_cast<const cPropertyStreamTypeReadWrapper*>(oStream.initial_type.get());
        sRead.vecInitialFormats.push_back(pType != nullptr ? FormatOf(*pType->GetVEXOStreamType())
                                                           : std::string());
    }
    try
    {
        // The loop has no exit of its own: getNextItem ends it by throwing EndOfFile. Any other
        // exception passes through to the test.
        for (;;)
        {
            const vexo_file::FileItem oItem = oReader.getNextItem();
            // Sample 7 of stream 1 at two seconds becomes "1:s7@2000000000". ReadStoredRecording
            // splits these strings at the first colon and the last "@", so a change of layout has
            // to be made there as well.
            const std::string strAt = "@" + std::to_string(oItem.time_stamp.count());
            const std::string strStream = std::to_string(oItem.stream_id) + ":";
            if (const auto* pSample = dynamic_cast<const cReadSampleWrapper*>(oItem.item.get()))
            {
                const auto vecBytes = vexoipcsdk_test::sample_bytes(*pSample->GetVEXOSample());
                // A sample shorter than its number reads as the largest one.
                uint64_t nNumber = ~uint64_t(0);
                if (vecBytes.size() >= sizeof(nNumber))
                {
                    // The number is the first eight bytes in the machine's own byte order; memcpy
                    // avoids any alignment demand on the buffer.
                    std::memcpy(&nNumber, vecBytes.data(), sizeof(nNumber));
                }
                sRead.mapNumbers[oItem.stream_id].push_back(nNumber);
                sRead.vecItems.push_back(strStream + "s" + std::to_string(nNumber) + strAt);
            }
            else if (const auto* pType =
                         dynamic_cast<const cPropertyStreamTypeReadWrapper*>(oItem.item.get()))
            {
                sRead.vecItems.push_back(strStream + "t" + FormatOf(*pType->GetVEXOStreamType()) +
                                         strAt);
            }
            else if (dynamic_cast<const vexo_file::Trigger*>(oItem.item.get()) != nullptr)
            {
                // An item of any further kind is skipped without a trace in vecItems.
                sRead.vecItems.push_back(strStream + "trigger" + strAt);
            }
        }
    }
    catch (const ifhd::exceptions::EndOfFile&)
    {
    }
    for (const tReadExtension& oExtension : ReadExtensions(strPath))
    {
        sRead.vecExtensions.push_back(oExtension.strName);
        if (oExtension.strName == "referencedfiles")
        {
            size_t nBegin = 0;
            // Each name ends with a zero byte. For "a\0b\0" the zero at 1 yields "a" and moves
            // nBegin to 2, and the zero at 3 yields "b". Text after the last zero is not reported.
            for (size_t nEnd = 0; nEnd < oExtension.strData.size(); ++nEnd)
            {
                if (oExtension.strData[nEnd] == '\0')
                {
                    sRead.vecReferences.push_back(oExtension.strData.substr(nBegin, nEnd - nBegin));
                    nBegin = nEnd + 1;
                }
            }
        }
    }
    return sRead;
}

} // namespace vexo_recorder_test

#endif // VEXORECORDER_TEST_SUPPORT_MODE_STAND_H
