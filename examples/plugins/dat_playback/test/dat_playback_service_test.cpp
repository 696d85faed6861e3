// The example playback service over DAT files written by the file layer
// writer, with the fake kernel's threads: one pin per stream, named and
// typed as recorded; the samples of all streams and files in time order
// with their recorded time stamps; pacing that a pause interrupts and a
// resume goes on from; the referenced files; and the files it refuses.
#include <vexodatplayback/dat_playback_service.h>

#include "support/dat_recording.h"
#include "support/log_capture.h"
#include "support/fake_kernel.h"
#include "support/fake_runtime.h"
#include "support/playback_tap.h"
#include "support/result_code.h"
#include "support/result_text.h"

#include <vexobase/configuration.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/object_list.h>

#include <ifhd_file.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace vexo_dat_playback_test
{
namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;
using vexo::examples::cDatPlaybackService;
using vexo::streaming::ant::IOutPin;
using vexo_streaming_test::code;
using vexo_streaming_test::first_message;

typedef std::vector<std::string> tNames;
// An hour in nanoseconds, far longer than a test runs, so a paced wait can only be ended by a
// pause. The LL suffix keeps the product out of 32-bit arithmetic.
constexpr int64_t s_nHour = 3600LL * 1000 * 1000 * 1000;

// What most tests here share: a fake runtime with a kernel, a scratch directory for recordings and
// the service itself. Members are destroyed in reverse order, so the runtime, declared first,
// outlives the rest.
struct tWorld
{
    // The service can create its playback thread only with a kernel registered;
    // PlayWithoutAKernelFails does without this struct for that reason.
    tWorld() { oRuntime.AddObject(pKernel, "kernel"); }
    ~tWorld() { pService.Reset(); }

    void SetPaced(bool bPaced)
    {
        // Has to be called before Play, which reads the property once when it starts.
        ASSERT_EQ(code(vexo::base::ant::set_property<tBool>(*pService, "paced", bPaced)), 0);
    }

    std::vector<object_ptr<IOutPin>> Pins() const
    {
        object_enum<IOutPin> lstPins;
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and so compiles
        // only in functions returning void.
        EXPECT_EQ(code(pService->GetOutputPins(lstPins)), 0);
        return std::vector<object_ptr<IOutPin>>(lstPins.begin(), lstPins.end());
    }

    tNames PinNames() const
    {
        tNames vecNames;
        for (const auto& pPin : Pins())
        {
            std::string strName;
            pPin->GetName(vexo::base::ant::vexo_string<std::string>(&strName));
            vecNames.push_back(strName);
        }
        return vecNames;
    }

    std::string CurrentFiles() const
    {
        std::string strNames;
        pService->GetCurrentFileNames(vexo::base::ant::vexo_string<std::string>(&strNames));
        return strNames;
    }

    /// Every pin on the tap under its own name.
    void AttachAll(cPlaybackTap& oTap) const
    {
        // Names and pins come from two separate calls and are matched by index, which relies on
        // the service listing its pins in the same order both times.
        const auto vecPins = Pins();
        const auto vecNames = PinNames();
        for (std::size_t n = 0; n < vecPins.size(); ++n)
        {
            oTap.Attach(vecNames[n], vecPins[n]);
        }
    }

    vexo_streaming_test::cFakeRuntime oRuntime;
    object_ptr<vexo_systemsdk_test::cFakeKernel> pKernel =
        make_object_ptr<vexo_systemsdk_test::cFakeKernel>();
    vexoipcsdk_test::cScratchDir oDir;
    object_ptr<cDatPlaybackService> pService = make_object_ptr<cDatPlaybackService>();
};

// Builds the expected tap content for one stream from pairs of time stamp and count, encoding each
// count with the same count_bytes the recordings use.
std::vector<tTapped> counts_of(const std::string& strStream,
                               const std::vector<std::pair<int64_t, uint32_t>>& vecCounts)
{
    std::vector<tTapped> vecTapped;
    for (const auto& sCount : vecCounts)
    {
        vecTapped.push_back({strStream, sCount.first, count_bytes(sCount.second)});
    }
    return vecTapped;
}

// Follows one file from Open to Close: the pins and their types, a request for a missing stream,
// one unpaced playback and the empty state afterwards.
TEST(DatPlaybackService, OnePinPerStreamNamedAndTypedAsRecorded)
{
    tWorld oWorld;
    const auto pOther = vexo::dava::ant::object_ptr<const vexo::streaming::ant::IStreamType>(
        vexo::dava::ant::make_object_ptr<vexo::streaming::ant::stream_type_plain<double>>());
    // The first number of a sample is the index of its stream, the second its time stamp. "speed"
    // gets no sample at all, yet must still have a pin, since pins come from the stream list and
    // not from the data.
    write_recording(oWorld.oDir / "a.dat", {{"counts", count_type()}, {"speed", pOther}},
                    {{0, 1000, count_bytes(1)}});
    EXPECT_TRUE(oWorld.PinNames().empty());
    ASSERT_EQ(code(oWorld.pService->Open((oWorld.oDir / "a.dat").c_str(), true)), 0);
    EXPECT_EQ(oWorld.PinNames(), (tNames{"counts", "speed"}));
    EXPECT_EQ(oWorld.CurrentFiles(), oWorld.oDir / "a.dat");

    object_ptr<const vexo::streaming::ant::IStreamType> pType;
    ASSERT_EQ(code(oWorld.Pins()[0]->GetType(pType)), 0);
    ASSERT_TRUE(pType);
    std::string strMeta;
    pType->GetMetaTypeName(vexo::base::ant::vexo_string<std::string>(&strMeta));
    std::string strExpected;
    count_type()->GetMetaTypeName(vexo::base::ant::vexo_string<std::string>(&strExpected));
    // Only the meta type names are compared, not the properties of the two types.
    EXPECT_EQ(strMeta, strExpected);

    // A name no file holds: refused, or a pin that stays empty.
    object_ptr<IOutPin> pPin;
    const tResult oMissing = oWorld.pService->RequestOutputPin("gps", false, pPin);
    EXPECT_EQ(code(oMissing), code(ERR_NOT_FOUND));
    EXPECT_EQ(first_message(oMissing), "dat_playback: no stream 'gps' in the open files");
    EXPECT_FALSE(pPin);
    ASSERT_EQ(code(oWorld.pService->RequestOutputPin("counts", false, pPin)), 0);
    // Compares addresses: a requested pin must be the very object the list holds, not a copy.
    EXPECT_EQ(pPin.Get(), oWorld.Pins()[0].Get());
    object_ptr<IOutPin> pEmpty;
    ASSERT_EQ(code(oWorld.pService->RequestOutputPin("gps", true, pEmpty)), 0);
    ASSERT_TRUE(pEmpty);
    // The pin made for "gps" exists but must not show up among the pins of the recorded streams.
    EXPECT_EQ(oWorld.PinNames(), (tNames{"counts", "speed"}));

    cPlaybackTap oTap;
    oWorld.AttachAll(oTap);
    oTap.Attach("gps", pEmpty);
    oWorld.SetPaced(false);
    ASSERT_EQ(code(oWorld.pService->Seek(0)), 0);
    ASSERT_EQ(code(oWorld.pService->Play()), 0);
    oWorld.pService->WaitForEnd();
    EXPECT_TRUE(oWorld.pService->IsAtEnd());
    EXPECT_EQ(oTap.Samples(), counts_of("counts", {{1000, 1}}));
    // One sample gives one trigger, so neither the "speed" stream nor the empty "gps" pin may have
    // caused another.
    EXPECT_EQ(oTap.Triggers(), 1u);
    // The service was given no object id here, so the thread name starts with the fallback
    // "dat_playback".
    EXPECT_EQ(oWorld.pKernel->ThreadCreations().at(0).strName, "dat_playback.playback_thread");

    ASSERT_EQ(code(oWorld.pService->Close()), 0);
    EXPECT_TRUE(oWorld.PinNames().empty());
    EXPECT_EQ(oWorld.CurrentFiles(), "");
}

// Merges two files whose time stamps interleave, and plays them twice to show that a rewind gives
// the same sequence.
TEST(DatPlaybackService, SamplesOfAllStreamsAndFilesInTimeOrder)
{
    tWorld oWorld;
    write_recording(oWorld.oDir / "a.dat", {{"counts", count_type()}, {"other", count_type()}},
                    {{0, 100, count_bytes(1)},
                     {1, 150, count_bytes(10)},
                     {0, 200, count_bytes(2)},
                     {1, 400, count_bytes(11)}});
    // "counts" is stream 0 in the first file and stream 1 here, so matching by id would mix it up
    // with "other". The result is three pins for four streams, in the order the names first
    // appear.
    write_recording(oWorld.oDir / "b.dat", {{"late", count_type()}, {"counts", count_type()}},
                    {{0, 50, count_bytes(100)}, {1, 300, count_bytes(3)}});
    const std::string strFiles = (oWorld.oDir / "a.dat") + ";" + (oWorld.oDir / "b.dat");
    ASSERT_EQ(code(oWorld.pService->Open(strFiles.c_str(), false)), 0);
    EXPECT_EQ(oWorld.PinNames(), (tNames{"counts", "other", "late"}));
    EXPECT_EQ(oWorld.CurrentFiles(), strFiles);

    cPlaybackTap oTap;
    oWorld.AttachAll(oTap);
    oWorld.SetPaced(false);
    for (int nRound = 0; nRound < 2; ++nRound)
    {
        SCOPED_TRACE(nRound == 0 ? "first play" : "after a rewind");
        ASSERT_EQ(code(oWorld.pService->Seek(0)), 0);
        ASSERT_EQ(code(oWorld.pService->Play()), 0);
        oWorld.pService->WaitForEnd();
        // The tap is not emptied between rounds, so it must hold 6 samples after the first and 12
        // after the second; the slice below starts at 0 and then at 6.
        ASSERT_TRUE(oTap.WaitForSamples(6 * (nRound + 1)));
        const auto vecAll = oTap.Samples();
        const std::vector<tTapped> vecRound(vecAll.begin() + 6 * nRound, vecAll.end());
        // The 300 comes from the second file and falls between the 200 and the 400 of the first,
        // so playing the files one after the other would fail here.
        EXPECT_EQ(vecRound, (std::vector<tTapped>{{"late", 50, count_bytes(100)},
                                                  {"counts", 100, count_bytes(1)},
                                                  {"other", 150, count_bytes(10)},
                                                  {"counts", 200, count_bytes(2)},
                                                  {"counts", 300, count_bytes(3)},
                                                  {"other", 400, count_bytes(11)}}));
    }
    // Two files and two rounds share the pin, yet the tap may see its type only once.
    EXPECT_EQ(oTap.Types("counts").size(), 1u);
}

// Samples an hour apart: a paced playback writes the first and then waits,
// until a pause ends the wait; the next play goes on with the next sample.
TEST(DatPlaybackService, PauseInterruptsThePaceAndPlayGoesOn)
{
    tWorld oWorld;
    // The paced property is not set here, so the exact counts below rely on the service pacing by
    // default.
    write_recording(
        oWorld.oDir / "a.dat", {{"counts", count_type()}},
        {{0, 0, count_bytes(1)}, {0, s_nHour, count_bytes(2)}, {0, 2 * s_nHour, count_bytes(3)}});
    ASSERT_EQ(code(oWorld.pService->Open((oWorld.oDir / "a.dat").c_str(), true)), 0);
    cPlaybackTap oTap;
    oWorld.AttachAll(oTap);
    ASSERT_EQ(code(oWorld.pService->Seek(0)), 0);
    // Each Play writes its pending sample at once, because the pace starts anew from that sample,
    // and then waits for the next. The rounds thus play the samples at 0, one hour and two hours
    // without any real waiting.
    for (std::size_t nPlayed = 1; nPlayed <= 3; ++nPlayed)
    {
        SCOPED_TRACE(nPlayed);
        ASSERT_EQ(code(oWorld.pService->Play()), 0);
        ASSERT_TRUE(oTap.WaitForSamples(nPlayed));
        ASSERT_EQ(code(oWorld.pService->Pause()), 0);
        // Exactly this many: a larger count would mean that the pause had let the next sample
        // through instead of leaving it pending.
        EXPECT_EQ(oTap.Samples().size(), nPlayed);
    }
    EXPECT_EQ(oTap.Samples(), counts_of("counts", {{0, 1}, {s_nHour, 2}, {2 * s_nHour, 3}}));
    // Seeking to the second hour plays its sample first.
    ASSERT_EQ(code(oWorld.pService->Seek(s_nHour)), 0);
    ASSERT_EQ(code(oWorld.pService->Play()), 0);
    // Three samples from the loop plus the one after the seek. The recording starts at time 0, so
    // position and time stamp are the same number here.
    ASSERT_TRUE(oTap.WaitForSamples(4));
    ASSERT_EQ(code(oWorld.pService->Pause()), 0);
    EXPECT_EQ(oTap.Samples().back(), (tTapped{"counts", s_nHour, count_bytes(2)}));
}

// Opens the same file twice on one service, first without and then with its reference, which also
// shows that a second Open replaces the first.
TEST(DatPlaybackService, ReferencedFilesOnlyWhenAsked)
{
    tWorld oWorld;
    std::filesystem::create_directories(oWorld.oDir / "more");
    write_recording(oWorld.oDir / "more/b.dat", {{"extra", count_type()}},
                    {{0, 5, count_bytes(7)}});
    // The reference is relative and must be resolved against the directory of a.dat, not the
    // working directory of the test.
    write_recording(oWorld.oDir / "a.dat", {{"counts", count_type()}}, {{0, 10, count_bytes(1)}},
                    {"more/b.dat"});
    for (const bool bReferenced : {false, true})
    {
        SCOPED_TRACE(bReferenced ? "with referenced files" : "without");
        ASSERT_EQ(code(oWorld.pService->Open((oWorld.oDir / "a.dat").c_str(), bReferenced)), 0);
        EXPECT_EQ(oWorld.PinNames(),
                  bReferenced ? (tNames{"counts", "extra"}) : (tNames{"counts"}));
        // The referenced file comes after the file that names it, as an absolute path.
        EXPECT_EQ(oWorld.CurrentFiles(),
                  bReferenced ? (oWorld.oDir / "a.dat") + ";" + (oWorld.oDir / "more/b.dat")
                              : (oWorld.oDir / "a.dat"));
    }
}

// The parts of a split recording name each other; the first named with a
// detour: each part opens once, and all play in time order.
TEST(DatPlaybackService, SplitPartsThatReferenceEachOtherOpenOnce)
{
    tWorld oWorld;
    // The directory has to exist for the path with the detour through it to be opened.
    std::filesystem::create_directories(oWorld.oDir / "more");
    write_recording(oWorld.oDir / "a.dat", {{"counts", count_type()}},
                    {{0, 10, count_bytes(1)}, {0, 20, count_bytes(2)}}, {"a_split_001.dat"});
    write_recording(oWorld.oDir / "a_split_001.dat", {{"counts", count_type()}},
                    {{0, 30, count_bytes(3)}, {0, 40, count_bytes(4)}}, {"a.dat"});
    // The second part refers back to a.dat by its plain path. Compared as text, the two spellings
    // differ and the first part would open twice, doubling its samples.
    ASSERT_EQ(code(oWorld.pService->Open((oWorld.oDir / "more/../a.dat").c_str(), true)), 0);
    EXPECT_EQ(oWorld.PinNames(), (tNames{"counts"}));
    // The file keeps the spelling the caller used; the resolved path serves only for the
    // comparison.
    EXPECT_EQ(oWorld.CurrentFiles(),
              (oWorld.oDir / "more/../a.dat") + ";" + (oWorld.oDir / "a_split_001.dat"));
    cPlaybackTap oTap;
    oWorld.AttachAll(oTap);
    ASSERT_EQ(code(oWorld.pService->Seek(0)), 0);
    ASSERT_EQ(code(oWorld.pService->Play()), 0);
    // The stamps are 10 ns apart, so pacing adds no noticeable delay.
    ASSERT_TRUE(oTap.WaitForSamples(4));
    ASSERT_EQ(code(oWorld.pService->Pause()), 0);
    EXPECT_EQ(oTap.Samples(), counts_of("counts", {{10, 1}, {20, 2}, {30, 3}, {40, 4}}));
}

// A missing, a truncated and a non-DAT file: refused with the reader's
// text, the files open before stay open.
TEST(DatPlaybackService, FilesThatCannotBeReadAreRefused)
{
    tWorld oWorld;
    write_recording(oWorld.oDir / "good.dat", {{"counts", count_type()}},
                    {{0, 10, count_bytes(1)}, {0, 20, count_bytes(2)}});
    {
        // Half of a valid recording: it begins like a DAT file and then breaks off, unlike
        // text.dat, which never was one.
        std::filesystem::copy_file(oWorld.oDir / "good.dat", oWorld.oDir / "cut.dat");
        std::filesystem::resize_file(oWorld.oDir / "cut.dat",
                                     std::filesystem::file_size(oWorld.oDir / "cut.dat") / 2);
        // The temporary stream is destroyed at the end of the statement, which closes the file
        // before Open reads it.
        std::ofstream(oWorld.oDir / "text.dat") << "no recording";
    }
    ASSERT_EQ(code(oWorld.pService->Open((oWorld.oDir / "good.dat").c_str(), false)), 0);
    for (const char* strName : {"missing.dat", "cut.dat", "text.dat"})
    {
        SCOPED_TRACE(strName);
        // The good file comes first, so the failure strikes when one file of the new list has
        // already been opened. The checks after it show that this half-built list is thrown away.
        const std::string strList = (oWorld.oDir / "good.dat") + ";" + (oWorld.oDir / strName);
        const tResult oResult = oWorld.pService->Open(strList.c_str(), false);
        EXPECT_EQ(code(oResult), code(ERR_OPEN_FAILED));
        const std::string strPrefix =
            "dat_playback: unable to open '" + (oWorld.oDir / strName) + "': ";
        // rfind with position 0 can match only at the very start, so a result of 0 means the
        // message begins with the prefix.
        EXPECT_EQ(first_message(oResult).rfind(strPrefix, 0), 0u) << first_message(oResult);
        // Something must follow the prefix: the reader's own reason, whose wording is left open.
        EXPECT_GT(first_message(oResult).size(), strPrefix.size());
        EXPECT_EQ(oWorld.PinNames(), (tNames{"counts"}));
        EXPECT_EQ(oWorld.CurrentFiles(), oWorld.oDir / "good.dat");
    }
}

/// @p strFile with the @p nField bytes at @p nOffset set to @p nValue.
void patch_file(const std::string& strFile, std::size_t nOffset, std::size_t nWidth,
                uint64_t nValue)
{
    // Opening for both reading and writing keeps the existing content; output mode alone would
    // truncate the file.
    std::fstream oFile(strFile, std::ios::in | std::ios::out | std::ios::binary);
    oFile.seekp(static_cast<std::streamoff>(nOffset));
    // Writes the first nWidth bytes of the value as they lie in memory, which on a little-endian
    // machine are its low-order bytes.
    oFile.write(reinterpret_cast<const char*>(&nValue), static_cast<std::streamsize>(nWidth));
}

/// Position and header of chunk @p nIndex of a closed file, in file order.
std::pair<uint64_t, ifhd::v201_v301::ChunkHeader> chunk_at(const std::string& strFile,
                                                          std::size_t nIndex)
{
    using namespace ifhd::v201_v301;
    std::ifstream oFile(strFile, std::ios::binary);
    FileHeader sHeader;
    oFile.read(reinterpret_cast<char*>(&sHeader), sizeof(sHeader));
    uint64_t nPosition = sHeader.data_offset;
    ChunkHeader sChunk;
    // There is no upper bound, so nIndex must name a chunk the file really has.
    for (std::size_t n = 0;; ++n)
    {
        oFile.seekg(static_cast<std::streamoff>(nPosition));
        oFile.read(reinterpret_cast<char*>(&sChunk), sizeof(sChunk));
        if (n == nIndex)
        {
            return {nPosition, sChunk};
        }
        // The size in the header includes the header itself, which is taken off for
        // chunkStoredSize; its result is the whole step to the next chunk.
        nPosition += chunkStoredSize(sChunk.size - chunk_header_size);
    }
}

// A chunk whose size is 0xffffffff and a header that counts 2^64 - 1
// chunks: the sound items play, and the playback says what ended it.
TEST(DatPlaybackService, DamagedFilesPlayTheirSoundItemsAndSayWhatEndedThem)
{
    // bChunkSize picks which of the two fields is damaged; strText is the reason the error entry
    // must contain.
    struct tCase
    {
        const char* strWhat;
        bool bChunkSize;
        const char* strText;
    };
    const tCase aCases[] = {
        {"fifth chunk size 0xffffffff", true, "invalid chunk size"},
        {"chunk count 2^64 - 1", false, "data area ends before the chunk count"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strWhat);
        tWorld oWorld;
        const std::string strFile = oWorld.oDir / "damaged.dat";
        std::vector<tRecordedSample> vecSamples;
        for (uint32_t nCount = 1; nCount <= 8; ++nCount)
        {
            // Counts 1 to 8 at times 100 to 800, so a sample's place in the list gives both its
            // time and its count.
            vecSamples.push_back({0, 100 * int64_t(nCount), count_bytes(nCount)});
        }
        write_recording(strFile, {{"counts", count_type()}}, vecSamples);
        std::size_t nPlayed = vecSamples.size();
        if (sCase.bChunkSize)
        {
            // Index 4 is the fifth chunk. Its header is read before the patch, and the original
            // time stamp is needed below.
            const auto sFifth = chunk_at(strFile, 4);
            patch_file(strFile, sFifth.first + offsetof(ifhd::v201_v301::ChunkHeader, size), 4,
                       0xFFFFFFFFu);
            nPlayed = 0;
            // Counts the samples recorded before the damaged chunk. If that chunk were stamped
            // 400, the samples at 100, 200 and 300 would remain and nPlayed would be 3.
            while (nPlayed < vecSamples.size() &&
                   vecSamples[nPlayed].nTimeNs < sFifth.second.time_stamp)
            {
                ++nPlayed;
            }
            // Guards the test itself: if every sample came before the damage, the case would not
            // show that anything was cut off.
            ASSERT_LT(nPlayed, vecSamples.size());
        }
        else
        {
            // Only the count is wrong here, so all eight samples are still expected. This is the
            // count at which Advance must not add one to its number of tries.
            patch_file(strFile, offsetof(ifhd::v201_v301::FileHeader, chunk_count), 8,
                       ~uint64_t(0));
        }
        // Set up before Open, because Open already reads the first item and could log while doing
        // so.
        vexo_streaming_test::cLogCapture oLog;
        ASSERT_EQ(code(oWorld.pService->Open(strFile.c_str(), false)), 0);
        cPlaybackTap oTap;
        oWorld.AttachAll(oTap);
        oWorld.SetPaced(false);
        ASSERT_EQ(code(oWorld.pService->Seek(0)), 0);
        ASSERT_EQ(code(oWorld.pService->Play()), 0);
        oWorld.pService->WaitForEnd();
        // The item number is left out of the expected text, so the test does not depend on how the
        // writer lays out its chunks.
        ASSERT_TRUE(oLog.WaitFor(vexo_util::log::Error,
                                 "dat_playback: reading '" + strFile + "' ended at item "))
            << testing::PrintToString(oLog.Messages(vexo_util::log::Error));
        EXPECT_TRUE(oLog.Contains(vexo_util::log::Error, sCase.strText))
            << testing::PrintToString(oLog.Messages(vexo_util::log::Error));
        ASSERT_TRUE(oTap.WaitForSamples(nPlayed));
        std::vector<std::pair<int64_t, uint32_t>> vecCounts;
        for (std::size_t n = 0; n < nPlayed; ++n)
        {
            vecCounts.push_back({vecSamples[n].nTimeNs, static_cast<uint32_t>(n + 1)});
        }
        // Compares the full list, so a sample from beyond the damage or a repeated one fails as
        // well as a missing one.
        EXPECT_EQ(oTap.Samples(), counts_of("counts", vecCounts));
    }
}

// Sets up only a runtime, with no kernel in it. Open still works, as it needs no thread; Play must
// report the failure.
TEST(DatPlaybackService, PlayWithoutAKernelFails)
{
    vexo_streaming_test::cFakeRuntime oRuntime;
    vexoipcsdk_test::cScratchDir oDir;
    write_recording(oDir / "a.dat", {{"counts", count_type()}}, {{0, 10, count_bytes(1)}});
    auto pService = make_object_ptr<cDatPlaybackService>();
    ASSERT_EQ(code(pService->Open((oDir / "a.dat").c_str(), false)), 0);
    const tResult oResult = pService->Play();
    EXPECT_EQ(code(oResult), code(ERR_UNEXPECTED));
    EXPECT_EQ(first_message(oResult), "dat_playback: unable to create the playback thread");
    // After the failed start there is no thread to join, and Pause must cope with that and still
    // succeed.
    EXPECT_EQ(code(pService->Pause()), 0);
}

} // namespace
} // namespace vexo_dat_playback_test
