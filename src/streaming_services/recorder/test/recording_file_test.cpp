// The recording file over a real DAT writer: what it writes and at which
// times, its time range, its extensions, the release on a thread of its
// own with the recording signals, the move to its target name without
// overwriting, discards, a failed creation and refused release threads.
#include <vexorecorder.h>

#include <ifhd/v201_v301/records.h>

#include "support/dat_extensions.h"
#include "support/recording_file_stand.h"
#include "support/recording_reader.h"
#include "support_temp_dir.h"

#include "log_capture.h"
#include "support/recording_error_handling.h"

#include "support/forked_child.h"

#include <vexo_file/journal.h>

#include <vexobase/vexo_base_version.h>
#include <vexo_file/reader.h>

#include <ifhd/end_of_file.h>

#include <vexoipcsdk/vexo_file_compatibility/factories.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

using namespace vexo_recorder_test;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::recorder::cRecordingFile;
using vexo::recorder::tRecordingItem;
using vexo_streaming_test::cLogCapture;
namespace ant = vexo::services::ant;
namespace bat = vexo::services::bat;
typedef vexo::base::flash::tNanoSeconds tNanoSeconds;

// The name expected as the recorder in each signal of a release and as the source of a reported
// error.
const char* const s_strRecorder = "session.graph.recorder";

std::string ReadFile(const std::string& strPath)
{
    // Binary mode and the stream buffer iterators keep every byte, zeros and line ends included. A
    // file that cannot be opened gives an empty string.
    std::ifstream oFile(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(oFile), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& strPath)
{
    // stat follows symbolic links, so a link counts as existing only if its target does. Any other
    // failure of stat also counts as absent.
    struct stat sStatus;
    return ::stat(strPath.c_str(), &sStatus) == 0;
}

/// A created file with one stream "video" and two samples at 1 s and 2 s.
object_ptr<cRecordingFile> MakeWrittenFile(cRecordingFileStand& oStand, const std::string& strPath)
{
    // The checks here are EXPECT and not ASSERT because an ASSERT cannot be used in a function
    // that returns a value; after a failure the helper goes on and still returns the file.
    object_ptr<cRecordingFile> pFile = oStand.MakeFile();
    EXPECT_EQ(pFile->Create(strPath.c_str(), tNanoSeconds(0)), ERR_NOERROR);
    tUInt32 nId = 0;
    EXPECT_EQ(pFile->CreateStream("video", *MakeType("vexo/test", "rgb"),
                                  "sample_copy_serialization_ns.serialization.vexo.cid", nId),
              ERR_NOERROR);
    // The first stream of a file gets the number 1. The tests rely on it and pass a literal 1 to
    // MakeItem.
    EXPECT_EQ(nId, 1u);
    EXPECT_EQ(
        pFile->StoreItem(MakeItem(1, tRecordingItem::Sample, MakeNumberedSample(0, 5), 1000000000)),
        ERR_NOERROR);
    EXPECT_EQ(
        pFile->StoreItem(MakeItem(1, tRecordingItem::Sample, MakeNumberedSample(1, 6), 2000000000)),
        ERR_NOERROR);
    // Nothing is released yet: the file is still open under its first name, and the caller decides
    // on its target, its release or its discard.
    return pFile;
}

/// Releases the file on its thread, drops the caller's reference and waits
/// until it is closed.
void ReleaseAndWait(cRecordingFileStand& oStand, object_ptr<cRecordingFile>& pFile)
{
    // An ASSERT leaves only this helper, so after a failure the calling test goes on with its own
    // checks.
    ASSERT_EQ(cRecordingFile::ReleaseFile(pFile), ERR_NOERROR);
    // The file closes when its last reference goes. Waiting while the caller still holds one would
    // leave the file open.
    pFile.Reset();
    ASSERT_TRUE(oStand.WaitForAllClosed());
}

/// Stream names and the times and numbers of the samples in file order.
struct tReadBack
{
    std::vector<std::string> vecStreams;
    std::vector<int64_t> vecSampleTimes;
    std::vector<uint64_t> vecNumbers;
    std::vector<int64_t> vecTriggerTimes;
};

tReadBack ReadBack(const std::string& strPath)
{
    using namespace vexo::vexo_file_compatibility;
    // Call this only after the file is closed and moved; the path has to be the final one.
    const auto pReader = OpenRecording(strPath);
    vexo_file::Reader& oReader = *pReader;
    tReadBack sRead;
    for (const auto& oStream : oReader.getStreams())
    {
        sRead.vecStreams.push_back(oStream.name);
    }
    try
    {
        // The loop has no end condition of its own: the reader throws EndOfFile behind the last
        // item, which is the normal way out. Other exceptions pass through and fail the test.
        for (;;)
        {
            const vexo_file::FileItem oItem = oReader.getNextItem();
            // Items that are neither samples nor triggers are skipped, so the lists hold only what
            // the tests compare.
            if (const auto* pSample = dynamic_cast<const cReadSampleWrapper*>(oItem.item.get()))
            {
                const auto vecBytes = vexoipcsdk_test::sample_bytes(*pSample->GetVEXOSample());
                uint64_t nNumber = 0;
                // The number is the first eight bytes of the sample in the machine's byte order,
                // so each sample read here needs at least that many bytes.
                std::memcpy(&nNumber, vecBytes.data(), sizeof(nNumber));
                sRead.vecNumbers.push_back(nNumber);
                // This is the time of the item in the file, not the time the sample carries
                // itself.
                sRead.vecSampleTimes.push_back(oItem.time_stamp.count());
            }
            else if (dynamic_cast<const vexo_file::Trigger*>(oItem.item.get()) != nullptr)
            {
                sRead.vecTriggerTimes.push_back(oItem.time_stamp.count());
            }
        }
    }
    catch (const ifhd::exceptions::EndOfFile&)
    {
    }
    return sRead;
}

TEST(RecordingFile, ItemsAreWrittenAtTheirStreamTimes)
{
    cRecordingFileStand oStand;
    cTempDir oDir;
    const std::string strPath = oDir / "items.vexodat";
    object_ptr<cRecordingFile> pFile = MakeWrittenFile(oStand, strPath);
    tRecordingItem sTrigger = MakeItem(1, tRecordingItem::Trigger, {}, 3000000000);
    // The item's own time stamp is set to 17 ns while its stream time is 3 s. The trigger is read
    // back at 3000000000, which shows that the stream time is the one written.
    sTrigger.tmTimeStamp = tNanoSeconds(17);
    EXPECT_EQ(pFile->StoreItem(sTrigger), ERR_NOERROR);
    struct tCase
    {
        tUInt32 nKind;
    };
    // These kinds are refused. They carry a stream time of 9 s, so a refused item that still
    // counted would move the end of the range from 3 s to 9 s.
    for (const tUInt32 nKind : {3u, 4u, 5u, 6u, 7u, 8u})
    {
        SCOPED_TRACE(nKind);
        EXPECT_EQ(pFile->StoreItem(MakeItem(1, nKind, {}, 9000000000)), ERR_UNEXPECTED);
    }
    tInt64 nStart = 0;
    tInt64 nEnd = 0;
    EXPECT_EQ(pFile->GetTimeRange(nStart, nEnd), ERR_NOERROR);
    // Items are stored with nanoseconds, but the range is given in microseconds: 1000000000
    // becomes 1000000.
    EXPECT_EQ(nStart, 1000000);
    EXPECT_EQ(nEnd, 3000000);
    ReleaseAndWait(oStand, pFile);
    const tReadBack sRead = ReadBack(strPath);
    EXPECT_EQ(sRead.vecStreams, (std::vector<std::string>{"video"}));
    EXPECT_EQ(sRead.vecSampleTimes, (std::vector<int64_t>{1000000000, 2000000000}));
    EXPECT_EQ(sRead.vecNumbers, (std::vector<uint64_t>{0, 1}));
    EXPECT_EQ(sRead.vecTriggerTimes, (std::vector<int64_t>{3000000000}));
}

TEST(RecordingFile, SamplesAreWrittenAsTheyWereWhenStored)
{
    // Buffers of 1 KiB and more are written where they are: overwriting and
    // dropping a sample right after StoreItem must not reach the file.
    cRecordingFileStand oStand;
    cTempDir oDir;
    const std::string strPath = oDir / "overwritten.vexodat";
    object_ptr<cRecordingFile> pFile = oStand.MakeFile();
    ASSERT_EQ(pFile->Create(strPath.c_str(), tNanoSeconds(0)), ERR_NOERROR);
    tUInt32 nId = 0;
    ASSERT_EQ(pFile->CreateStream("video", *MakeType("vexo/test", "rgb"),
                                  "sample_copy_serialization_ns.serialization.vexo.cid", nId),
              ERR_NOERROR);
    // The sizes run from an empty payload to more than 3 MiB and lie on both sides of 1 KiB, so
    // samples that are copied and samples that are written in place both occur.
    const size_t aPayloads[] = {0, 92, 1016, 4096, 1024 * 1024, 3 * 1024 * 1024 + 7};
    std::vector<std::vector<uint8_t>> vecExpected;
    for (size_t nIndex = 0; nIndex < std::size(aPayloads); ++nIndex)
    {
        std::vector<uint8_t> vecPayload(aPayloads[nIndex]);
        for (size_t nByte = 0; nByte < vecPayload.size(); ++nByte)
        {
            // The pattern depends on the position and on the sample, so shifted bytes and swapped
            // samples are noticed. Byte 2 of sample 1 is 2 * 7 + 1 = 15; larger values wrap at
            // 256.
            vecPayload[nByte] = static_cast<uint8_t>(nByte * 7 + nIndex);
        }
        vexoipcsdk_test::tSampleContent sContent;
        sContent.nTimeNs = int64_t(nIndex + 1) * 1000000;
        sContent.oData = vecPayload;
        object_ptr<vexo::streaming::ant::ISample> pSample = vexoipcsdk_test::make_sample(sContent);
        EXPECT_EQ(pFile->StoreItem(MakeItem(1, tRecordingItem::Sample, pSample,
                                            sContent.nTimeNs)),
                  ERR_NOERROR);
        {
            // The block ends the lock on the buffer before the sample's reference is dropped
            // below.
            vexo::dava::ant::object_ptr_locked<vexo::streaming::ant::ISampleBuffer> pBuffer;
            ASSERT_EQ(pSample->WriteLock(pBuffer, vecPayload.size()), ERR_NOERROR);
            if (!vecPayload.empty())
            {
                // If the file still read from this buffer later, 0xEE would come back instead of
                // the pattern.
                std::memset(pBuffer->GetPtr(), 0xEE, vecPayload.size());
            }
        }
        pSample.Reset();
        // The expected bytes come from the vector the sample was filled from, which the
        // overwriting does not touch.
        vecExpected.push_back(vecPayload);
    }
    ReleaseAndWait(oStand, pFile);

    using namespace vexo::vexo_file_compatibility;
    const auto pReader = OpenRecording(strPath);
    std::vector<std::vector<uint8_t>> vecRead;
    try
    {
        for (;;)
        {
            const vexo_file::FileItem oItem = pReader->getNextItem();
            if (const auto* pSample = dynamic_cast<const cReadSampleWrapper*>(oItem.item.get()))
            {
                vecRead.push_back(vexoipcsdk_test::sample_bytes(*pSample->GetVEXOSample()));
            }
        }
    }
    catch (const ifhd::exceptions::EndOfFile&)
    {
    }
    // The loop below indexes both lists with one counter, so a different count has to end the test
    // here.
    ASSERT_EQ(vecRead.size(), vecExpected.size());
    for (size_t nIndex = 0; nIndex < vecExpected.size(); ++nIndex)
    {
        // Comparing inside EXPECT_TRUE keeps a failure to the sample's index instead of printing
        // the contents of large buffers.
        EXPECT_TRUE(vecRead[nIndex] == vecExpected[nIndex]) << "sample " << nIndex;
    }
}

/// A sample of a class derived from the plain one: the file layer reads it
/// through its interface, a plain one in place.
class cDerivedSample : public vexo::streaming::ant::cSample
{
};

/// The data area of the DAT file at @p strPath: every chunk with its header
/// and fill, as stored.
std::string DataArea(const std::string& strPath)
{
    const std::string strBytes = ReadFile(strPath);
    ifhd::v201_v301::FileHeader sHeader;
    // The header may be copied only if the file holds all of it; a shorter or missing file gives
    // an empty string.
    if (strBytes.size() < sizeof(sHeader))
    {
        return "";
    }
    std::memcpy(&sHeader, strBytes.data(), sizeof(sHeader));
    // The area the header describes must lie inside the bytes read: an offset of 100 and a size of
    // 50 need at least 150 bytes. Otherwise substr would return a shorter area or throw.
    if (sHeader.data_offset + sHeader.data_size > strBytes.size())
    {
        return "";
    }
    return strBytes.substr(sHeader.data_offset, sHeader.data_size);
}

TEST(RecordingFile, PlainAndDerivedSamplesGiveTheSameChunks)
{
    using vexoipcsdk_test::tSampleContent;
    typedef vexo::base::ant::IHashValueMapValue HVT;
    // The contents differ in payload size, from none to 5000 bytes, and one sample carries an
    // extra entry of two bytes, so both ways of reading a sample meet small, large and missing
    // parts.
    const std::vector<tSampleContent> vecContents = {
        {1000, 0x0, 0, {}, {}},
        {2000, 0x401, 0, std::vector<uint8_t>(100, 0x5A), {}},
        {3000, 0x2, 9, {1, 2, 3}, {{0x11, HVT::HVT_UInt16, {1, 2}}}},
        {4000, 0x0, 0, std::vector<uint8_t>(1016, 0x33), {}},
        {5000, 0x10, 4, std::vector<uint8_t>(5000, 0x71), {}},
    };
    std::vector<std::string> vecAreas;
    cRecordingFileStand oStand;
    cTempDir oDir;
    // Each round stores the same contents at the same times into a file of its own. Only the class
    // of the samples differs, so a difference in the data areas can come only from the way a
    // sample is read.
    for (const bool bDerived : {false, true})
    {
        SCOPED_TRACE(bDerived);
        const std::string strPath = oDir / (bDerived ? "derived.vexodat" : "plain.vexodat");
        object_ptr<cRecordingFile> pFile = oStand.MakeFile();
        ASSERT_EQ(pFile->Create(strPath.c_str(), tNanoSeconds(0)), ERR_NOERROR);
        tUInt32 nId = 0;
        ASSERT_EQ(pFile->CreateStream("video", *MakeType("vexo/test", "rgb"),
                                      "sample_copy_serialization_ns.serialization.vexo.cid", nId),
                  ERR_NOERROR);
        for (const tSampleContent& sContent : vecContents)
        {
            object_ptr<vexo::streaming::ant::ISample> pSample;
            if (bDerived)
            {
                // The derived object is created empty and then filled with the content that the
                // plain one gets from make_sample.
                pSample = vexoipcsdk_test::fill_sample(
                    object_ptr<vexo::streaming::ant::ISample>(make_object_ptr<cDerivedSample>()),
                    sContent);
            }
            else
            {
                pSample = vexoipcsdk_test::make_sample(sContent);
            }
            EXPECT_EQ(
                pFile->StoreItem(MakeItem(1, tRecordingItem::Sample, pSample, sContent.nTimeNs)),
                ERR_NOERROR);
            // A trigger follows each sample at the same time, so the start of the next chunk after
            // each sample size is compared too.
            EXPECT_EQ(pFile->StoreItem(MakeItem(1, tRecordingItem::Trigger, {}, sContent.nTimeNs)),
                      ERR_NOERROR);
        }
        ReleaseAndWait(oStand, pFile);
        // The payloads add up to 0 + 100 + 3 + 1016 + 5000 = 6119 bytes. The area has to exceed
        // 320 + 120 + 6100 = 6540 bytes, so two empty strings from a failed DataArea cannot pass
        // as equal.
        vecAreas.push_back(DataArea(strPath));
        // Five samples of a 24-byte head and five triggers, each in a chunk.
        EXPECT_GT(vecAreas.back().size(), 10u * 32u + 5u * 24u + 6100u);
    }
    ASSERT_EQ(vecAreas.size(), 2u);
    // Equality covers every byte of the area, chunk headers and fill included, not just the
    // samples as a reader would return them.
    EXPECT_TRUE(vecAreas[0] == vecAreas[1]);
}

TEST(RecordingFile, TimeRange)
{
    struct tCase
    {
        const char* strTitle;
        // The length handed to Create in nanoseconds; 0 means that the file has no history and
        // items go straight to it.
        int64_t nHistory;
        /// Stream times stored before QuitHistory (none without a history).
        std::vector<int64_t> vecBefore;
        // Stored after the history has ended, so it always gives the end of the range.
        int64_t nLast;
        // Start and end are microseconds, cut and not rounded: 5000000999 ns gives 5000000, where
        // rounding would give 5000001.
        tInt64 nStart;
        tInt64 nEnd;
    };
    // In the case with a full ring, the chunks of 5, 6, 7 and 8 s fix its size at four. Those of
    // 9, 10 and 11 s push out 5, 6 and 7 s, so 8 s is the oldest left when the history ends. The
    // item of 12 s comes after that and drops nothing, which gives 8000000 to 12000000.
    const tCase aCases[] = {
        {"no history", 0, {5000000999}, 9000000000, 5000000, 9000000},
        // The ring still holds the first chunk, though it lies more than
        // the history's length before its end.
        {"history of 2 s, nothing dropped", 2000000000, {5000000999, 8000000000}, 9000000000,
         5000000, 9000000},
        // Sized by the chunks of 5 to 8 s, the ring drops one for each later.
        {"history of 2 s, ring full", 2000000000,
         {5000000999, 6000000000, 7000000000, 8000000000, 9000000000, 10000000000, 11000000000},
         12000000000, 8000000, 12000000},
        {"history longer than the file", 20000000000, {5000000999, 8000000000}, 9000000000, 5000000,
         9000000},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTitle);
        cRecordingFileStand oStand;
        cTempDir oDir;
        object_ptr<cRecordingFile> pFile = oStand.MakeFile();
        ASSERT_EQ(pFile->Create((oDir / "range.vexodat").c_str(), tNanoSeconds(oCase.nHistory)),
                  ERR_NOERROR);
        tUInt32 nId = 0;
        ASSERT_EQ(pFile->CreateStream("s", *MakeType("vexo/test", "a"),
                                      "sample_copy_serialization_ns.serialization.vexo.cid", nId),
                  ERR_NOERROR);
        // Triggers are enough here: only the times of the items matter, and a trigger needs no
        // content.
        const auto fnStore = [&](int64_t nTime) {
            EXPECT_EQ(pFile->StoreItem(MakeItem(1, tRecordingItem::Trigger, {}, nTime)),
                      ERR_NOERROR);
        };
        for (const int64_t nTime : oCase.vecBefore)
        {
            fnStore(nTime);
        }
        if (oCase.nHistory > 0)
        {
            // Ends the ring before the last item is stored. What it still holds becomes the
            // beginning of the recording.
            EXPECT_EQ(pFile->QuitHistory(), ERR_NOERROR);
        }
        fnStore(oCase.nLast);
        // No case expects -1, so values left unset by the call cannot match.
        tInt64 nStart = -1;
        tInt64 nEnd = -1;
        EXPECT_EQ(pFile->GetTimeRange(nStart, nEnd), ERR_NOERROR);
        EXPECT_EQ(nStart, oCase.nStart);
        EXPECT_EQ(nEnd, oCase.nEnd);
        // Nothing is read back in this test, so the file is thrown away without a release thread
        // or a signal.
        pFile->Discard(true);
    }
}

TEST(RecordingFile, TargetNamesAreMadeAbsolute)
{
    cRecordingFileStand oStand;
    cTempDir oDir;
    // The working directory belongs to the whole process, so it has to be remembered and put back
    // for the tests that follow.
    const std::string strPrevious = std::filesystem::current_path().string();
    std::filesystem::current_path(oDir.Path());
    object_ptr<cRecordingFile> pFile = oStand.MakeFile();
    EXPECT_EQ(pFile->SetTargetFileName("rec.vexodat"), ERR_NOERROR);
    // Taken as a copy while the temporary directory is still current; the name must already be
    // absolute and not depend on the directory at a later time.
    const std::string strTarget = pFile->GetTargetFileName().GetPtr();
    // Restored before the check, and also before the temporary directory goes out of scope, so the
    // process is not left in a removed directory.
    std::filesystem::current_path(strPrevious);
    // The system reports the working directory with its links resolved. The expected path has to
    // be resolved the same way, or the test would fail where the temporary directory is reached
    // through a link.
    EXPECT_EQ(strTarget, std::filesystem::canonical(oDir.Path()).string() + "/rec.vexodat");
}

TEST(RecordingFile, ReferencedFilesAreRelativeToTheTarget)
{
    struct tCase
    {
        const char* strTitle;
        std::vector<std::string> vecReferenced;
        std::string strExpected;
    };
    // Names are sorted, each occurs once, and each ends with a zero byte. "a.vexodat" takes 9 + 1
    // bytes and "sub/b.vexodat" 13 + 1, together 24. The length is given explicitly because a
    // string built from a plain literal would stop at the first zero.
    const tCase aCases[] = {
        {"none", {}, std::string()},
        {"beside and below, each once",
         {"sub/b.vexodat", "a.vexodat", "a.vexodat"},
         std::string("a.vexodat\0sub/b.vexodat\0", 24)},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTitle);
        cRecordingFileStand oStand;
        cTempDir oDir;
        object_ptr<cRecordingFile> pFile = MakeWrittenFile(oStand, oDir / "rec.tmp0");
        // The file is written under one name and ends up under another. The referenced names are
        // relative to the directory of this target.
        pFile->SetTargetFileName((oDir / "c.vexodat").c_str());
        for (const std::string& strName : oCase.vecReferenced)
        {
            pFile->AddReferencedFile((oDir / strName).c_str());
        }
        ReleaseAndWait(oStand, pFile);
        // Extensions are written during the release, so they can be read only after it and under
        // the target name.
        const auto vecExtensions = ReadExtensions(oDir / "c.vexodat");
        const tReadExtension* pReferenced = FindExtension(vecExtensions, "referencedfiles");
        // The extension is there even when no file is referenced; its data is then empty.
        ASSERT_NE(pReferenced, nullptr);
        EXPECT_EQ(pReferenced->strData, oCase.strExpected);
        const tReadExtension* pVersion = FindExtension(vecExtensions, "vexo_version");
        ASSERT_NE(pVersion, nullptr);
        // The version text is stored with its closing zero byte, which has to be added to the
        // expected string.
        EXPECT_EQ(pVersion->strData,
                  std::string(vexo::base::get_vexo_version_string().GetPtr()) + '\0');
    }
}

TEST(RecordingFile, MovedToItsTargetWithoutOverwriting)
{
    struct tCase
    {
        const char* strTitle;
        /// Relative to the directory; "" an empty target, "=" the temporary name.
        std::string strTarget;
        std::vector<std::string> vecExisting;
        // The name the recording must end up with, relative to the directory. It differs from the
        // target only if that was taken.
        std::string strFinal;
        bool bCollision;
    };
    // With record.vexodat and record_001.vexodat both taken, the suffix counts on to
    // record_002.vexodat and stands before the extension. A target equal to the temporary name is
    // no collision, although a file of that name exists: it is the recording itself.
    const tCase aCases[] = {
        {"a free name", "record.vexodat", {}, "record.vexodat", false},
        {"a taken name", "record.vexodat", {"record.vexodat"}, "record_001.vexodat", true},
        {"two taken names",
         "record.vexodat",
         {"record.vexodat", "record_001.vexodat"},
         "record_002.vexodat",
         true},
        {"the temporary name", "=", {}, "rec.tmp0", false},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTitle);
        cRecordingFileStand oStand;
        cTempDir oDir;
        cLogCapture oLog;
        for (const std::string& strName : oCase.vecExisting)
        {
            // The text names its file, so the check after the release notices a file that was
            // overwritten as well as one that was exchanged. The stream is a temporary and is
            // closed at the end of the statement.
            std::ofstream(oDir / strName) << "keep " << strName;
        }
        object_ptr<cRecordingFile> pFile = MakeWrittenFile(oStand, oDir / "rec.tmp0");
        const std::string strTarget =
            oCase.strTarget == "=" ? oDir / "rec.tmp0" : oDir / oCase.strTarget;
        pFile->SetTargetFileName(strTarget.c_str());
        ReleaseAndWait(oStand, pFile);
        const std::string strFinal = oDir / oCase.strFinal;
        EXPECT_EQ(ReadBack(strFinal).vecNumbers, (std::vector<uint64_t>{0, 1}));
        // The temporary name must be gone after the move, except in the case where it is the
        // target.
        EXPECT_EQ(Exists(oDir / "rec.tmp0"), oCase.strFinal == "rec.tmp0");
        // Closing also removes the journal; none may appear beside the final name either.
        EXPECT_FALSE(Exists(vexo_file::journalPath(strFinal)));
        for (const std::string& strName : oCase.vecExisting)
        {
            EXPECT_EQ(ReadFile(oDir / strName), "keep " + strName);
        }
        // The message names the target that was asked for, not the suffixed one. Comparing with
        // the flag also checks that it is missing when there was no collision.
        EXPECT_EQ(
            oLog.Contains(30, "file collision on '" + strTarget + "', adding collision suffix."),
            oCase.bCollision);
        EXPECT_TRUE(oLog.Contains(30, "closed recording " + strFinal));
        const std::vector<tSignalSeen> vecSeen = oStand.Signals().Seen();
        // The loop below reads three entries, so a different number has to stop the test here.
        ASSERT_EQ(vecSeen.size(), 3u);
        // The order of a normal release: 1 and 100 come while the file is still open, 2 after it
        // is closed and moved.
        const tInt32 aCodes[] = {1, 100, 2};
        for (size_t nIndex = 0; nIndex < 3; ++nIndex)
        {
            EXPECT_EQ(vecSeen[nIndex].nCode, aCodes[nIndex]);
            EXPECT_EQ(vecSeen[nIndex].strRecorderName, s_strRecorder);
            // The first two signals can name only the wanted target. With record.vexodat taken
            // they say record.vexodat, and the last one says record_001.vexodat.
            EXPECT_EQ(vecSeen[nIndex].strFileName, nIndex < 2 ? strTarget : strFinal);
            // Only the first two hand out the file object; once it is closed there is none left to
            // pass on.
            EXPECT_EQ(vecSeen[nIndex].bObject, nIndex < 2);
        }
    }
}

TEST(RecordingFile, AnEmptyTargetLeavesTheFileWhereItIs)
{
    cRecordingFileStand oStand;
    cTempDir oDir;
    cLogCapture oLog;
    object_ptr<cRecordingFile> pFile = MakeWrittenFile(oStand, oDir / "rec.tmp0");
    pFile->SetTargetFileName("");
    // Not the working directory, which the move would fill.
    EXPECT_TRUE(pFile->GetTargetFileName().IsEmpty());
    // ReleaseFile is not called here: dropping the last reference is enough to close the file.
    pFile.Reset();
    ASSERT_TRUE(oStand.WaitForAllClosed());
    EXPECT_EQ(ReadBack(oDir / "rec.tmp0").vecNumbers, (std::vector<uint64_t>{0, 1}));
    EXPECT_FALSE(oLog.Contains(30, "file collision"));
    // Without the release thread the signals 1 and 100 are not sent; only the one for the closed
    // file is.
    EXPECT_EQ(oStand.Signals().Codes(), (std::vector<tInt32>{2}));
}

TEST(RecordingFile, HandlersOfTheReleaseAddExtensions)
{
    cRecordingFileStand oStand;
    cTempDir oDir;
    // Set before the release, because the handler runs as part of it while this test waits for the
    // file to close.
    oStand.Signals().m_fnAction = [](tInt32 nCode, const object_ptr<IObject>& pObject)
    {
        // At code 100 the file can still take extensions. The other codes are passed over; the
        // last one comes without an object.
        if (nCode != 100)
        {
            return;
        }
        // The handler receives a plain object and has to cast it. Its references end with the
        // handler, so they do not keep the file from closing.
        const object_ptr<bat::IRecordingFile> pFile =
            vexo::dava::ant::dava_object_ptr_cast<bat::IRecordingFile>(pObject);
        ASSERT_TRUE(pFile);
        tInt64 nStart = 0;
        tInt64 nEnd = 0;
        EXPECT_EQ(pFile->GetTimeRange(nStart, nEnd), ERR_NOERROR);
        // The range is already complete at this point: the last sample at 2 s gives 2000000
        // microseconds.
        EXPECT_EQ(nEnd, 2000000);
        object_ptr<vexo::dava::ant::IOutputStream> pStream;
        ASSERT_EQ(pFile->GetExtensionStream("attached", 1, 2, 3, pStream), ERR_NOERROR);
        EXPECT_EQ(pStream->Write("abc", 3, nullptr), ERR_NOERROR);
        // One extension stream at a time.
        object_ptr<vexo::dava::ant::IOutputStream> pSecond;
        EXPECT_EQ(pFile->GetExtensionStream("second", 0, 0, 0, pSecond), ERR_FAILED);
        // Dropping the pointer gives back the one stream that may be open at a time.
        pStream.Reset();
        EXPECT_EQ(pFile->SetDescription("described late"), ERR_NOERROR);
    };
    object_ptr<cRecordingFile> pFile = MakeWrittenFile(oStand, oDir / "rec.tmp0");
    pFile->SetTargetFileName((oDir / "rec.vexodat").c_str());
    ReleaseAndWait(oStand, pFile);
    const auto vecExtensions = ReadExtensions(oDir / "rec.vexodat");
    const tReadExtension* pAttached = FindExtension(vecExtensions, "attached");
    ASSERT_NE(pAttached, nullptr);
    // The data arrives just as the handler wrote it. Unlike the names and the version, it gets no
    // closing zero byte.
    EXPECT_EQ(pAttached->strData, "abc");
    EXPECT_EQ(pAttached->nUserValue1, 1u);
    EXPECT_EQ(pAttached->nUserValue3, 3u);
    // The refused stream must not leave an empty extension behind.
    EXPECT_EQ(FindExtension(vecExtensions, "second"), nullptr);
}

TEST(RecordingFile, TheFileAnswersItsInterfaces)
{
    cRecordingFileStand oStand;
    object_ptr<cRecordingFile> pFile = oStand.MakeFile();
    struct tCase
    {
        const char* strIID;
        bool bAnswered;
    };
    // The last entry is a known identifier without its ending, so a comparison of the beginning
    // alone would wrongly answer it. The signal's identifier belongs to another interface.
    const tCase aCases[] = {{"recording_file.ant.system.vexo.iid", true},
                            {"recording_file.bat.system.vexo.iid", true},
                            {"object.ant.dava.vexo.iid", true},
                            {"recording_signal.bat.system.vexo.iid", false},
                            {"recording_file.bat.system.vexo", false}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strIID);
        // Starts as null, so the check below also sees that a refused request leaves no pointer
        // behind.
        tVoid* pInterface = nullptr;
        EXPECT_EQ(pFile->GetInterface(oCase.strIID, pInterface).IsOk(), oCase.bAnswered);
        EXPECT_EQ(pInterface != nullptr, oCase.bAnswered);
    }
    // The pointers and casts a signal handler uses share the file's count:
    // the file lives while any of them does.
    object_ptr<bat::IRecordingFile> pBat = pFile;
    // Widening to the base and casting back must lead to the same object: the checks below compare
    // the addresses.
    const object_ptr<IObject> pObject = pBat;
    const object_ptr<ant::IRecordingFile> pAnt =
        vexo::dava::ant::dava_object_ptr_cast<ant::IRecordingFile>(pObject);
    ASSERT_TRUE(pAnt);
    EXPECT_EQ(vexo::dava::ant::dava_object_ptr_cast<bat::IRecordingFile>(pAnt).Get(), pBat.Get());
    EXPECT_EQ(vexo::dava::ant::dava_cast<bat::IRecordingFile*>(pObject.Get()), pBat.Get());
    // Discarding does not end the object itself; it lives on until the last reference is gone.
    pFile->Discard(true);
    pFile.Reset();
    pBat.Reset();
    // Two pointers are dropped, but pObject and pAnt remain, so the file still counts as open.
    // They go out of scope before the stand, which was declared first.
    EXPECT_EQ(oStand.OpenFiles().load(), 1u);
}

TEST(RecordingFile, Discards)
{
    struct tCase
    {
        const char* strTitle;
        bool bQuiet;
        std::vector<tInt32> vecCodes;
    };
    // A quiet discard sends no signal; a loud one sends 3 and nothing else, not even the signal
    // for a closed file.
    const tCase aCases[] = {{"quietly", true, {}}, {"loudly", false, {3}}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTitle);
        cRecordingFileStand oStand;
        cTempDir oDir;
        cLogCapture oLog;
        object_ptr<cRecordingFile> pFile = MakeWrittenFile(oStand, oDir / "rec.tmp0");
        pFile->SetTargetFileName((oDir / "rec.vexodat").c_str());
        EXPECT_EQ(pFile->Discard(oCase.bQuiet), ERR_NOERROR);
        pFile.Reset();
        // No wait is needed: a discarded file is closed on the calling thread, when its last
        // reference goes.
        EXPECT_EQ(oStand.OpenFiles().load(), 0u);
        // Neither name may exist afterwards: the temporary file is removed, and the move to the
        // target does not take place.
        EXPECT_FALSE(Exists(oDir / "rec.tmp0"));
        EXPECT_FALSE(Exists(oDir / "rec.vexodat"));
        EXPECT_FALSE(Exists(vexo_file::journalPath(oDir / "rec.tmp0")));
        EXPECT_EQ(oStand.Signals().Codes(), oCase.vecCodes);
        // The message names the target although the file never got that name, and it is written
        // only for the loud discard.
        EXPECT_EQ(oLog.Contains(30, "discarded recording " + (oDir / "rec.vexodat")),
                  !oCase.bQuiet);
        EXPECT_FALSE(oLog.Contains(30, "closed recording "));
    }
}

TEST(RecordingFile, AFileNeverCreatedSendsNothing)
{
    cRecordingFileStand oStand;
    cTempDir oDir;
    cLogCapture oLog;
    // The directory in between does not exist, so creating the file has to fail.
    const std::string strPath = oDir / "missing/dir/rec.tmp0";
    object_ptr<cRecordingFile> pFile = oStand.MakeFile();
    const tResult oResult = pFile->Create(strPath.c_str(), tNanoSeconds(0));
    EXPECT_EQ(oResult, ERR_FAILED);
    // The failed call still sets the target name to the path it was given, which the log line at
    // the end needs.
    EXPECT_EQ(pFile->GetTargetFileName(), vexo_util::cFilename(strPath.c_str()));
    tUInt32 nId = 0;
    // Without a created file there is no writer to take a stream, so the call is refused by the
    // file's state and not because of its arguments.
    EXPECT_EQ(pFile->CreateStream("s", *MakeType("vexo/test", "a"), "x", nId), ERR_INVALID_STATE);
    pFile.Reset();
    EXPECT_EQ(oStand.OpenFiles().load(), 0u);
    EXPECT_TRUE(oStand.Signals().Codes().empty());
    EXPECT_FALSE(oLog.Contains(30, "closed recording "));
    // The only trace is a log entry at level 10, not the 30 of the messages for closed and
    // discarded files.
    EXPECT_TRUE(oLog.Contains(10, "recording file " + strPath + " was never created: "));
}

TEST(RecordingFile, ReleaseThreadsAreNumbered)
{
    cRecordingFileStand oStand;
    cTempDir oDir;
    for (const char* strName : {"a", "b"})
    {
        object_ptr<cRecordingFile> pFile = MakeWrittenFile(oStand, oDir / strName);
        // Each file is closed before the next one is released, which fixes the order of the
        // recorded thread names.
        ReleaseAndWait(oStand, pFile);
    }
    const auto vecThreads = oStand.Kernel().ThreadCreations();
    ASSERT_EQ(vecThreads.size(), 2u);
    const std::string strPrefix = "recording_file_release_thread_";
    // The prefix must match before the rest is read as a number; stoul would throw on other text.
    ASSERT_EQ(vecThreads[0].strName.compare(0, strPrefix.size(), strPrefix), 0);
    ASSERT_EQ(vecThreads[1].strName.compare(0, strPrefix.size(), strPrefix), 0);
    // The first number is read and not assumed to be 1, because tests run earlier in the same
    // process may have used up numbers. If it is 7, the second thread has to be number 8.
    const unsigned long nFirst = std::stoul(vecThreads[0].strName.substr(strPrefix.size()));
    EXPECT_GE(nFirst, 1u);
    EXPECT_EQ(vecThreads[1].strName, strPrefix + std::to_string(nFirst + 1));
}

TEST(RecordingFile, ARefusedReleaseThreadStillClosesAndMovesTheFile)
{
    cRecordingFileStand oStand;
    cTempDir oDir;
    cLogCapture oLog;
    // From here on every thread creation of this stand fails with this result. The caller must see
    // a different code and text, the ones naming the target.
    oStand.Kernel().RefuseThreads(tResult(ERR_FAILED, "no threads", 1, "kernel", "ThreadCreate"));
    object_ptr<cRecordingFile> pFile = MakeWrittenFile(oStand, oDir / "rec.tmp0");
    const std::string strTarget = oDir / "rec.vexodat";
    pFile->SetTargetFileName(strTarget.c_str());
    const tResult oResult = cRecordingFile::ReleaseFile(pFile);
    EXPECT_EQ(oResult, ERR_UNEXPECTED);
    EXPECT_STREQ(oResult.GetDescription(),
                 ("Unable to create file release thread for " + strTarget).c_str());
    // The failed call leaves the file with the caller, whose last reference now closes and moves
    // it on this thread. That is why the next line can check without waiting.
    pFile.Reset();
    EXPECT_EQ(oStand.OpenFiles().load(), 0u);
    // The signals sent before the close belong to the release thread and are missing here; the one
    // for the closed file still comes.
    EXPECT_EQ(oStand.Signals().Codes(), (std::vector<tInt32>{2}));
    EXPECT_EQ(ReadBack(strTarget).vecNumbers, (std::vector<uint64_t>{0, 1}));
    // The extensions are written on the release thread as well, so a file closed without it has no
    // version extension, while its samples are complete.
    EXPECT_EQ(FindExtension(ReadExtensions(strTarget), "vexo_version"), nullptr);
}

TEST(RecordingFile, TheJournalNamesTheTargetAndTheReferencedFiles)
{
    cRecordingFileStand oStand;
    cTempDir oDir;
    const std::string strTemporary = oDir / "rec.tmp0";
    object_ptr<cRecordingFile> pFile = MakeWrittenFile(oStand, strTemporary);
    // Reads the journal from disk at each call, so the checks compare what another process would
    // find at that moment.
    const auto fnJournal = [&]
    {
        vexo::recorder::tRecordingJournalData sData;
        EXPECT_TRUE(vexo::recorder::ParseRecordingJournalData(
            vexo_file::readJournal(vexo_file::journalPath(strTemporary)).user_data, sData));
        return sData;
    };
    // Until a target is set, the name given to Create serves as the target.
    EXPECT_EQ(fnJournal().strTargetFileName, strTemporary);
    EXPECT_EQ(fnJournal().strCollisionSuffixFormat, "_%03d");
    pFile->SetTargetFileName((oDir / "rec.vexodat").c_str());
    // A reference can be added from any thread. Joining makes sure that it has arrived before the
    // next flush, so the result does not depend on timing.
    std::thread oOther([&] { pFile->AddReferencedFile((oDir / "other.vexodat").c_str()); });
    oOther.join();
    // Written by the storing thread at its next flush.
    EXPECT_EQ(fnJournal().strTargetFileName, strTemporary);
    // Both changes, the target and the reference, reach the journal with this one call on the
    // storing thread.
    EXPECT_EQ(pFile->Flush(), ERR_NOERROR);
    EXPECT_EQ(fnJournal(), (vexo::recorder::tRecordingJournalData{
                               oDir / "rec.vexodat", "_%03d", {oDir / "other.vexodat"}}));
    ReleaseAndWait(oStand, pFile);
    // The journal is removed at the close and does not move along with the file, so neither name
    // may have one.
    EXPECT_FALSE(Exists(vexo_file::journalPath(strTemporary)));
    EXPECT_FALSE(Exists(vexo_file::journalPath(oDir / "rec.vexodat")));
}

// A recording's start rewrites the journal once, before its first item:
// the streams and the target name together, the stream types stored
// before the first sample (the streams' own) not at all. Each rewrite
// puts a new file in the journal's place.
TEST(RecordingFile, AStartsStreamsAndTargetReachTheJournalInOneRewrite)
{
    cRecordingFileStand oStand;
    cTempDir oDir;
    const std::string strTemporary = oDir / "rec.tmp0";
    const std::string strJournal = vexo_file::journalPath(strTemporary);
    // The inode identifies the file behind the name. A rewrite puts a new file in place of one
    // that still exists, so the number changes; a write into the same file would keep it. A
    // missing journal gives 0.
    const auto fnInode = [&strJournal]
    {
        struct stat sStatus;
        return ::stat(strJournal.c_str(), &sStatus) == 0 ? sStatus.st_ino : 0;
    };
    object_ptr<cRecordingFile> pFile = oStand.MakeFile();
    ASSERT_EQ(pFile->Create(strTemporary.c_str(), tNanoSeconds(0)), ERR_NOERROR);
    const vexo_file::Journal oCreated = vexo_file::readJournal(strJournal);
    vexo::recorder::tRecordingJournalData sData;
    ASSERT_TRUE(vexo::recorder::ParseRecordingJournalData(oCreated.user_data, sData));
    EXPECT_EQ(sData.strTargetFileName, strTemporary);
    // The streams come later, so the journal written at the creation can name only the target.
    EXPECT_TRUE(oCreated.streams.empty());
    const ino_t nCreated = fnInode();
    ASSERT_NE(nCreated, 0u);

    // Each name serves both as the stream's name and as its type's second part. Created in this
    // order, the streams get the numbers 1 and 2.
    const char* const aNames[] = {"video", "can"};
    for (const char* strName : aNames)
    {
        tUInt32 nId = 0;
        ASSERT_EQ(pFile->CreateStream(strName, *MakeType("vexo/test", strName),
                                      "sample_copy_serialization_ns.serialization.vexo.cid", nId),
                  ERR_NOERROR);
    }
    pFile->SetTargetFileName((oDir / "rec.vexodat").c_str());
    // Neither the new streams nor the new target may have caused a rewrite yet; they wait for the
    // first item.
    EXPECT_EQ(fnInode(), nCreated);

    ino_t nStarted = 0;
    for (tUInt32 nStream = 1; nStream <= 2; ++nStream)
    {
        ASSERT_EQ(pFile->StoreItem(MakeItem(nStream, tRecordingItem::StreamType,
                                            MakeType("vexo/test", aNames[nStream - 1]), 0)),
                  ERR_NOERROR);
        if (nStream == 1)
        {
            // Taken after the first item, which triggers the rewrite. The check below therefore
            // has its effect in the second round: storing the other stream's type must not rewrite
            // again.
            nStarted = fnInode();
        }
        EXPECT_EQ(fnInode(), nStarted);
    }
    // Without this check, a journal that was never rewritten would satisfy the comparisons in the
    // loop.
    EXPECT_NE(nStarted, nCreated);
    const vexo_file::Journal oStarted = vexo_file::readJournal(strJournal);
    ASSERT_EQ(oStarted.streams.size(), 2u);
    EXPECT_EQ(oStarted.streams[0].name, "video");
    EXPECT_EQ(oStarted.streams[1].name, "can");
    ASSERT_TRUE(vexo::recorder::ParseRecordingJournalData(oStarted.user_data, sData));
    EXPECT_EQ(sData.strTargetFileName, oDir / "rec.vexodat");

    ASSERT_EQ(pFile->StoreItem(MakeItem(1, tRecordingItem::Sample, MakeNumberedSample(0, 5), 1000)),
              ERR_NOERROR);
    ASSERT_EQ(pFile->Flush(), ERR_NOERROR);
    // A sample and a flush bring no new stream, target or reference, so there is nothing to
    // rewrite the journal for.
    EXPECT_EQ(fnInode(), nStarted);
    ReleaseAndWait(oStand, pFile);
    EXPECT_EQ(ReadBack(oDir / "rec.vexodat").vecNumbers, (std::vector<uint64_t>{0}));
}

TEST(RecordingFile, AFailedCloseIsReportedAndTheFileStillMoved)
{
    cRecordingFileStand oStand;
    const auto pErrors = vexo_streaming_test::make_recording_error_handling();
    // Registered with the runtime before the file is closed, so that the error of the close finds
    // this recording service.
    oStand.Runtime().AddObject(pErrors, "error_handling.service.vexo.cid");
    cTempDir oDir;
    cLogCapture oLog;
    const std::string strTemporary = oDir / "rec.tmp0";
    const std::string strTarget = oDir / "rec.vexodat";
    object_ptr<cRecordingFile> pFile = oStand.MakeFile();
    ASSERT_EQ(pFile->Create(strTemporary.c_str(), tNanoSeconds(0)), ERR_NOERROR);
    pFile->SetTargetFileName(strTarget.c_str());
    tUInt32 nId = 0;
    ASSERT_EQ(pFile->CreateStream("video", *MakeType("vexo/test", "rgb"),
                                  "sample_copy_serialization_ns.serialization.vexo.cid", nId),
              ERR_NOERROR);
    ASSERT_EQ(pFile->StoreItem(MakeItem(1, tRecordingItem::Sample, MakeNumberedSample(0, 0), 1000)),
              ERR_NOERROR);
    // The journal cannot be removed: the writer's finish fails after the
    // file is complete.
    const std::string strJournal = vexo_file::journalPath(strTemporary);
    ASSERT_TRUE(std::filesystem::remove(strJournal));
    // A directory that is not empty takes the journal's place. Removing a single file name fails
    // on it, whatever rights the test runs with.
    std::filesystem::create_directories(strJournal + "/blocked");
    ReleaseAndWait(oStand, pFile);
    // The failed finish changes nothing in the signals: they are the same three, in the same
    // order, as after a close without errors.
    EXPECT_EQ(oStand.Signals().Codes(), (std::vector<tInt32>{1, 100, 2}));
    EXPECT_EQ(oStand.Signals().Seen().back().strFileName, strTarget);
    EXPECT_TRUE(oLog.Contains(30, "closed recording " + strTarget));
    EXPECT_EQ(ReadBack(strTarget).vecNumbers, (std::vector<uint64_t>{0}));
    bool bReported = false;
    for (const vexo_streaming_test::tErrorRecord& sRecord : pErrors->Handled())
    {
        // One matching record is enough; others may stand beside it. The code -38 is ERR_FAILED,
        // and the action says that the error is only logged.
        if (sRecord.strSource == s_strRecorder && sRecord.strCategory == "recorder_error" &&
            sRecord.eAction == vexo::base::elasto::IErrorHandling::tAction::Log &&
            sRecord.nCode == -38)
        {
            bReported = true;
        }
    }
    EXPECT_TRUE(bReported);
}

} // namespace

namespace
{

/// A created file with one stream that takes samples until a store or
/// flush fails; the failure's code and text, "" after @p nSamples whole
/// samples without one.
std::string WriteUntilItFails(cRecordingFile& oFile, const std::string& strPath, int nSamples)
{
    const tResult oCreated = oFile.Create(strPath.c_str(), tNanoSeconds(0));
    if (oCreated.IsFailed())
    {
        // The form is the code, a blank and the text, such as "-38 ...". The test checks the
        // beginning and the rest separately.
        return std::to_string(oCreated.GetErrorCode().value) + " " + oCreated.GetDescription();
    }
    tUInt32 nId = 0;
    if (oFile
            .CreateStream("video", *MakeType("vexo/test", "rgb"),
                          "sample_copy_serialization_ns.serialization.vexo.cid", nId)
            .IsFailed())
    {
        // Has no code in front, so a stream that could not be created fails the check for "-38 "
        // and is not taken for a write error.
        return "no stream";
    }
    for (int nSample = 0; nSample < nSamples; ++nSample)
    {
        // Each sample has at least 200 bytes of payload, so 100 of them need over 20000 bytes, far
        // more than the largest limit used below. Times go up in steps of 1000 ns and start at
        // 1000.
        tResult oResult = oFile.StoreItem(
            MakeItem(1, tRecordingItem::Sample,
                     MakeNumberedSample(static_cast<uint64_t>(nSample), 0,
                                        std::vector<uint8_t>(200, 0x5a)),
                     1000 * (nSample + 1)));
        if (oResult.IsOk())
        {
            // Flushing after each sample brings a write error to light here, and not only when the
            // file is closed, where this function could no longer return it.
            oResult = oFile.Flush();
        }
        if (oResult.IsFailed())
        {
            return std::to_string(oResult.GetErrorCode().value) + " " + oResult.GetDescription();
        }
    }
    return "";
}

} // namespace

TEST(RecordingFile, AFailedWriteNamesTheFileAndTheSystemsReason)
{
    struct tCase
    {
        const char* strTitle;
        /// The file size limit of the writing child; 0: none, the file
        /// is a link to /dev/full.
        uint64_t nLimit;
        const char* strReason;
        /// Whether the temporary name stays: only a file that was there.
        bool bStays;
    };
    // With 1024 bytes not even the header fits, so the creation itself fails and leaves no file.
    // With 3072 bytes the header and the first samples fit, the failure comes later, and the begun
    // file stays.
    const tCase aCases[] = {
        {"a full disk", 0, "No space left on device", true},
        {"a file-size limit below the header", 1024, "File too large", false},
        {"a file-size limit behind the first samples", 3072, "File too large", true},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strTitle);
        if (sCase.nLimit == 0 && !Exists("/dev/full"))
        {
            // Only this case is passed over on a system without the device; the cases with a size
            // limit still run.
            continue;
        }
        cRecordingFileStand oStand;
        cTempDir oDir;
        const std::string strPath = oDir / "rec.vexodat.tmp0";
        std::string strFailure;
        if (sCase.nLimit == 0)
        {
            // The link sends every write to a device that always answers that there is no space
            // left, so no real disk has to be filled.
            std::filesystem::create_symlink("/dev/full", strPath);
            object_ptr<cRecordingFile> pFile = oStand.MakeFile();
            strFailure = WriteUntilItFails(*pFile, strPath, 100);
            pFile->Discard(true);
        }
        else
        {
            // A file-size limit holds for a whole process. Setting it in a child keeps it away
            // from the test's own files, and the failure text comes back as the child's message.
            const ifhd_test::ChildOutcome sOutcome = ifhd_test::runWithFileSizeLimit(
                sCase.nLimit,
                [&oStand, &strPath]
                {
                    object_ptr<cRecordingFile> pFile = oStand.MakeFile();
                    return WriteUntilItFails(*pFile, strPath, 100);
                });
            // A write beyond the limit also raises a signal that ends a process by default. The
            // child must have exited normally, or there is no message to check.
            ASSERT_TRUE(sOutcome.exited) << sOutcome.signal;
            strFailure = sOutcome.message;
        }
        // ERR_FAILED with the operation's text, the file and the reason
        EXPECT_EQ(strFailure.compare(0, 4, "-38 "), 0) << strFailure;
        // The text has to contain the path that was written to, the temporary one, followed by the
        // system's reason, so that a log entry alone shows which file failed and why.
        EXPECT_NE(strFailure.find("write failed on '" + strPath + "': " + sCase.strReason),
                  std::string::npos)
            << strFailure;
        // is_symlink looks at the link itself and Exists at what a path leads to. Together they
        // cover the link of the first case and the ordinary file of the others.
        EXPECT_EQ(std::filesystem::is_symlink(strPath) || Exists(strPath), sCase.bStays);
        if (!sCase.bStays)
        {
            // If the creation failed, no journal may stay behind for a recording that does not
            // exist.
            EXPECT_FALSE(Exists(vexo_file::journalPath(strPath)));
        }
    }
}
