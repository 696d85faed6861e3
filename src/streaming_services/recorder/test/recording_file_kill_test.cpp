// A recording file in a child process stores numbered samples on two
// streams and flushes now and then; the child is killed while it records.
// dat_recover must then give, under the recording's target name, every
// sample flushed before the kill, with the streams' names and types.
#include <vexorecorder/filename_generator.h>
#include <vexorecorder/recording_file.h>

#include "support/kill_harness.h"
#include "support/recording_file_stand.h"
#include "support/recording_reader.h"
#include "support_temp_dir.h"

#include <vexo_file/reader.h>

#include <ifhd/end_of_file.h>

#include <vexoipcsdk/vexo_file_compatibility/factories.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace
{

using namespace vexo_recorder_test;
using vexo::dava::ant::object_ptr;
using vexo::recorder::cRecordingFile;
using vexo::recorder::tRecordingItem;
typedef vexo::base::flash::tNanoSeconds tNanoSeconds;

const char* const s_strCopyNs = "sample_copy_serialization_ns.serialization.vexo.cid";

/// Where the child records; set before the fork.
std::string g_strTemporary;
// cChildRecording is constructed without arguments, so these globals are how a test case reaches
// it.
std::string g_strTarget;
int64_t g_nHistory = 0;

/// What the child's script drives: a recording file with the streams
/// "video" (1) and "can" (2) and its target name set.
class cChildRecording
{
public:
    // The order of the two CreateStream calls matters: the script stores to the streams by the
    // numbers 1 and 2, and the test expects "video" before "can" in the recovered file.
    cChildRecording()
    {
        m_pFile = vexo::dava::ant::make_object_ptr<cRecordingFile>(
            "session.graph.recorder", "killed", m_oGenerator, vexo_file::Writer::vexo_4,
            m_nOpenFiles);
        Check(m_pFile->Create(g_strTemporary.c_str(), tNanoSeconds(g_nHistory)));
        tUInt32 nId = 0;
        Check(m_pFile->CreateStream("video", *MakeType("vexo/test", "rgb"), s_strCopyNs, nId));
        Check(m_pFile->CreateStream("can", *MakeType("vexo/can", "raw"), s_strCopyNs, nId));
        Check(m_pFile->SetTargetFileName(g_strTarget.c_str()));
    }

    // Stores one chunk of the script as a sample with the chunk's number ahead of its payload.
    // ReadRecovered relies on this layout to tell which sample it has read.
    void Store(const ifhd_test::ScriptChunk& sChunk, const std::string& strData)
    {
        const std::vector<uint8_t> vecPayload(strData.begin(), strData.end());
        Check(m_pFile->StoreItem(MakeItem(sChunk.stream, tRecordingItem::Sample,
                                          MakeNumberedSample(sChunk.number, 0, vecPayload),
                                          sChunk.time_stamp)));
    }
    void Flush() { Check(m_pFile->Flush()); }
    void QuitHistory() { Check(m_pFile->QuitHistory()); }
    void AddReference(const std::string& strName) { m_pFile->AddReferencedFile(strName.c_str()); }

private:
    // Turns a failed result into an exception, so a call that fails in the child stops the step
    // instead of being passed over as if it had been recorded.
    static void Check(const tResult& oResult)
    {
        if (oResult.IsFailed())
        {
            throw std::runtime_error(oResult.GetDescription());
        }
    }

    // The generator and the counter are handed to the file when it is made. Being declared before
    // m_pFile, they are destroyed after it.
    vexo::recorder::cFileNameGenerator m_oGenerator;
    std::atomic<tUInt64> m_nOpenFiles{0};
    object_ptr<cRecordingFile> m_pFile;
};

typedef ifhd_test::KillScript<cChildRecording> tScript;

// What the recovered file holds. The two stream vectors run in parallel, one entry per stream;
// mapNumbers has no entry for a stream without samples.
struct tRecovered
{
    std::vector<std::string> vecStreams;
    std::vector<std::string> vecInitialFormats;
    /// Numbers read per stream, in file order.
    std::map<uint16_t, std::vector<uint64_t>> mapNumbers;
    /// Payloads that do not match their number.
    size_t nDamaged = 0;
};

// Reads the whole file once: first the streams with their initial formats, then the items up to
// the end. Running into EndOfFile is the normal way out; other exceptions reach the caller and
// fail the test.
tRecovered ReadRecovered(const std::string& strPath)
{
    using namespace vexo::vexo_file_compatibility;
    const auto pReader = OpenRecording(strPath);
    vexo_file::Reader& oReader = *pReader;
    tRecovered sRead;
    for (const auto& oStream : oReader.getStreams())
    {
        sRead.vecStreams.push_back(oStream.name);
        const auto* pType =
            dynamic_cast<const cPropertyStreamTypeReadWrapper*>(oStream.initial_type.get());
        std::string strFormat;
        if (pType != nullptr)
        {
            for (const auto& sProperty :
                 vexoipcsdk_test::stream_type_properties(*pType->GetVEXOStreamType()))
            {
                if (sProperty.strPath == "format")
                {
                    strFormat = sProperty.strValue;
                }
            }
        }
        // Pushed even when the type is of another class or has no "format" property, so that the
        // formats stay aligned with the stream names. The empty string then shows up as a mismatch
        // in the test.
        sRead.vecInitialFormats.push_back(strFormat);
    }
    try
    {
        for (;;)
        {
            const vexo_file::FileItem oItem = oReader.getNextItem();
            const auto* pSample = dynamic_cast<const cReadSampleWrapper*>(oItem.item.get());
            // Items other than samples are passed over, so only samples count towards the numbers.
            if (pSample == nullptr)
            {
                continue;
            }
            const auto vecBytes = vexoipcsdk_test::sample_bytes(*pSample->GetVEXOSample());
            uint64_t nNumber = 0;
            // Copied rather than read through a cast pointer, since the byte buffer is not a
            // uint64_t object.
            std::memcpy(&nNumber, vecBytes.data(), sizeof(nNumber));
            sRead.mapNumbers[oItem.stream_id].push_back(nNumber);
            ifhd_test::ScriptChunk sChunk;
            sChunk.stream = oItem.stream_id;
            sChunk.number = nNumber;
            // The size without the leading number: a stored payload of 4000 bytes comes back as
            // 4008 bytes and gives 4000 here.
            sChunk.size = static_cast<uint32_t>(vecBytes.size() - sizeof(nNumber));
            // Stream, number and size are enough to check the content, so the payloads needn't be
            // passed from the child to the test.
            if (!ifhd_test::chunkPayloadMatches(
                    sChunk, reinterpret_cast<const char*>(vecBytes.data()) + sizeof(nNumber),
                    sChunk.size))
            {
                // Damage is counted instead of ending the loop, so the rest of the file is still
                // read and compared.
                ++sRead.nDamaged;
            }
        }
    }
    catch (const ifhd::exceptions::EndOfFile&)
    {
    }
    return sRead;
}

struct tCase
{
    const char* strTitle;
    int64_t nHistory;
    /// Flushes after every this many samples.
    size_t nFlushEvery;
    /// Killed after this many acknowledged samples.
    size_t nKillAfter;
    // The target name already belongs to another file, so recovery has to pick a different name
    // and leave that file alone.
    bool bTargetTaken;
};

// Each case builds a script, lets a child run it until the kill, recovers the temporary file with
// the external program and compares what can be read with what the child had acknowledged.
TEST(RecordingFileKill, FlushedSamplesSurviveUnderTheTargetName)
{
    // Each kill point is a multiple of the case's flush interval, because acknowledgements arrive
    // with flushes: 40 samples at 10 per flush are reached exactly at the fourth flush. A kill
    // point of 35 would break the exact count expected further down.
    const tCase aCases[] = {
        {"flushed in batches", 0, 10, 40, false},
        {"a flush per sample", 0, 1, 25, false},
        {"history quit first", 5000000000, 8, 32, false},
        {"the target name is taken", 0, 10, 30, true},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTitle);
        cTempDir oDir;
        g_strTemporary = oDir / "rec.vexodat.tmp0";
        g_strTarget = oDir / "rec.vexodat";
        g_nHistory = oCase.nHistory;
        if (oCase.bTargetTaken)
        {
            // The temporary stream closes at the end of the statement, so the content is written
            // out before the child starts.
            std::ofstream(g_strTarget) << "taken";
        }
        tScript oScript(g_strTemporary);
        // A sample that has only been written may still be lost in the kill, so writing alone must
        // not acknowledge it; that is left to the flush steps.
        oScript.acknowledgeOnWrite(false);
        const std::string strReference = oDir / "other.vexodat";
        // Added before any sample, so the first flush already comes after it; the recovery output
        // must name it later.
        oScript.step("reference", [strReference](cChildRecording& oRecording)
                     { oRecording.AddReference(strReference); });
        if (oCase.nHistory > 0)
        {
            // Comes before the first sample, so all samples of this case are stored after the
            // history has been quit.
            oScript.step("quit history",
                         [](cChildRecording& oRecording) { oRecording.QuitHistory(); });
        }
        const auto fnStore = [](cChildRecording& oRecording, const ifhd_test::ScriptChunk& sChunk,
                                const std::string& strData) { oRecording.Store(sChunk, strData); };
        // One hundred samples are well above the largest kill point of 40, so the child still has
        // work left when it is killed.
        for (size_t nIndex = 0; nIndex < 100; ++nIndex)
        {
            // Every third sample goes to stream 2: of indexes 0 to 9, stream 2 gets 2, 5 and 8 and
            // stream 1 the other seven. The streams also differ in size, 4000 bytes against 16,
            // and the samples are 1 ms apart.
            const uint16_t nStream = nIndex % 3 == 2 ? 2 : 1;
            oScript.writeChunkWith(nStream, nStream == 1 ? 4000 : 16,
                                   1000000 * static_cast<int64_t>(nIndex + 1), 0, fnStore);
            if ((nIndex + 1) % oCase.nFlushEvery == 0)
            {
                oScript.step(
                    "flush", [](cChildRecording& oRecording) { oRecording.Flush(); }, true);
            }
        }
        const ifhd_test::KillRun oRun = ifhd_test::runAndKill(
            oScript, ifhd_test::KillPoint::afterAcknowledged(oCase.nKillAfter));
        ASSERT_TRUE(oRun.failure.empty()) << oRun.failure;
        ASSERT_TRUE(oRun.point_reached);
        // SIGKILL can't be caught, so no destructor or handler had a chance to finish the file. A
        // child that failed or ended by itself would not test recovery, hence the three checks
        // before going on.
        ASSERT_EQ(oRun.signal, SIGKILL);

        const std::string strOutput = RunRecover(DAT_RECOVER_PROGRAM, g_strTemporary);
        const std::string strFinal = oCase.bTargetTaken ? oDir / "rec_001.vexodat" : g_strTarget;
        SCOPED_TRACE(strOutput);
        EXPECT_NE(strOutput.find("into " + strFinal), std::string::npos);
        EXPECT_NE(strOutput.find("references " + strReference), std::string::npos);
        const tRecovered sRead = ReadRecovered(strFinal);
        EXPECT_EQ(sRead.vecStreams, (std::vector<std::string>{"video", "can"}));
        // The formats given to MakeType in the child; they show that the stream types survived
        // along with the names.
        EXPECT_EQ(sRead.vecInitialFormats, (std::vector<std::string>{"rgb", "raw"}));
        EXPECT_EQ(sRead.nDamaged, 0u);
        // Each stream holds its samples from the first on, without a gap,
        // and at least every acknowledged one.
        std::map<uint16_t, uint64_t> mapAcknowledged;
        for (const size_t nChunk : oRun.acknowledged)
        {
            const ifhd_test::ScriptChunk& sChunk = oScript.chunks()[nChunk];
            // Numbers count from 0 per stream, so the highest acknowledged number plus one is the
            // least count to expect. After 40 acknowledged samples that is 27 for stream 1 and 13
            // for stream 2.
            mapAcknowledged[sChunk.stream] =
                std::max<uint64_t>(mapAcknowledged[sChunk.stream], sChunk.number + 1);
        }
        EXPECT_EQ(oRun.acknowledged.size(), oCase.nKillAfter);
        for (const uint16_t nStream : {uint16_t(1), uint16_t(2)})
        {
            SCOPED_TRACE(nStream);
            // A stream without samples gives an empty vector, so the size check below reports it
            // instead of at() throwing. The conditional yields a temporary, which the reference
            // keeps alive for the rest of the loop body.
            const std::vector<uint64_t>& vecNumbers = sRead.mapNumbers.count(nStream)
                                                          ? sRead.mapNumbers.at(nStream)
                                                          : std::vector<uint64_t>();
            for (size_t nIndex = 0; nIndex < vecNumbers.size(); ++nIndex)
            {
                EXPECT_EQ(vecNumbers[nIndex], nIndex);
            }
            // More than the acknowledged samples is fine, since later ones may have reached the
            // file before the kill; fewer means flushed data was lost.
            EXPECT_GE(vecNumbers.size(), mapAcknowledged[nStream]);
        }
        if (oCase.bTargetTaken)
        {
            // Recovery must not have overwritten or appended to the file that held the name first.
            std::ifstream oTaken(g_strTarget);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(oTaken), {}), "taken");
        }
    }
}

} // namespace
