// The newer sample readers on the library's own streams: their access
// modes, which stream types they accept, their stream errors, the null
// reader, and their way to the writer's request broker.
#include <vexostreaming3/null_reader.h>
#include <vexostreaming3/pin_flash.h>
#include <vexostreaming3/request_broker.h>
#include <vexostreaming3/samplereader_flash.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplestream_ports.h>
#include <vexostreaming3/streamtype.h>

#include "failing_throwing_allocation.h"
#include "streamtype_test_support.h"
#include "support/fake_runtime.h"
#include "support/recording_error_handling.h"
#include "support/recording_sink.h"
#include "support/result_code.h"
#include <vexo_dava/testing/slot_of.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace vexo::streaming;
using vexo::base::ant::IRunnable;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo_streaming_test::code;
using vexo_streaming_test::sample_at;
using vexo::dava::testing::slot_of;

// Names the mode type for the loops that run a test once for each access mode.
typedef ant::ISampleStreamAccess::tMode tMode;
// Built without a queue argument, unlike flash::cSampleReader, which takes one by reference. Tests
// that look into the queue or vary the mode use the latter.
typedef flash::sample_reader<ant::cDynamicSampleReaderQueue, true, ant::ISampleStreamAccess::Push>
    tPushReader;

// Makes a new object on each call. Tests tell types apart by name, here "test/video", and compare
// pointers only where the very same object must come back.
object_ptr<const ant::IStreamType> video()
{
    return make_object_ptr<ant::cStreamType>(streamtype_test::video_type());
}

object_ptr<const ant::IStreamType> audio()
{
    return make_object_ptr<ant::cStreamType>(streamtype_test::audio_type());
}

// A result may have no description, and a std::string must not be built from a null pointer, so
// null becomes the empty text.
std::string description_of(const tResult& oResult)
{
    return oResult.GetDescription() != nullptr ? oResult.GetDescription() : "";
}

/// A library stream with an open writer end.
struct tStand
{
    object_ptr<flash::cSampleStream> pStream = make_object_ptr<flash::cSampleStream>("s");
    object_ptr<ant::ISampleOutStream> pWriter;

    tStand()
    {
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
        // used in a constructor.
        EXPECT_EQ(code(ERR_NOERROR),
                  code(pStream->Open("w", pWriter, ant::ISampleStreamAccess::PushRead, 0)));
    }

    void Type(const object_ptr<const ant::IStreamType>& pType) { pWriter->Write(pType); }
    void Sample(tTimeStamp tmTime) { pWriter->Write(sample_at(tmTime)); }
    // The time belongs to the activation and not to the samples, which carry the times given to
    // Sample. Tests that trigger once can leave it at its default.
    void Trigger(tTimeStamp tmTime = 1)
    {
        pStream->Run(tmTime, IRunnable::RUN_TRIGGER, nullptr, 0);
    }
};

// Reads until the first result that is not OK and returns the times read so far. An empty queue
// and a real failure both end the loop, so a caller that must tell them apart passes pEnd and
// checks for ERR_EMPTY.
std::vector<tTimeStamp> read_all(flash::ISampleReader& oReader, tResult* pEnd = nullptr)
{
    std::vector<tTimeStamp> vecTimes;
    object_ptr<const ant::ISample> pSample;
    tResult oResult;
    while ((oResult = oReader.GetNextSample(pSample)).IsOk())
    {
        vecTimes.push_back(pSample->GetTime());
    }
    if (pEnd != nullptr)
    {
        *pEnd = oResult;
    }
    return vecTimes;
}

// Callers built against these interfaces find a virtual method by its position in the table, so a
// method added in the middle or moved would make them call the wrong one. The positions are
// therefore fixed here as numbers. The cast for Run selects the overload with these four
// parameters.
TEST(FlashSampleReader, SlotOrders)
{
    // After the two destructor slots of the streamer.
    const struct
    {
        const char* strName;
        std::ptrdiff_t nSlot;
        std::ptrdiff_t nExpected;
    } aSlots[] = {
        {"SetName", slot_of(&flash::ISampleReader::SetName), 2},
        {"GetName", slot_of(&flash::ISampleReader::GetName), 3},
        {"SetType", slot_of(&flash::ISampleReader::SetType), 4},
        {"GetType", slot_of(&flash::ISampleReader::GetType), 5},
        {"BeginStreaming", slot_of(&flash::ISampleReader::BeginStreaming), 6},
        {"EndStreaming", slot_of(&flash::ISampleReader::EndStreaming), 7},
        {"SetStreamerPin", slot_of(&flash::ISampleReader::SetStreamerPin), 8},
        {"GetNextSample", slot_of(&flash::ISampleReader::GetNextSample), 9},
        {"GetLastSample", slot_of(&flash::ISampleReader::GetLastSample), 10},
        {"GetLastType", slot_of(&flash::ISampleReader::GetLastType), 11},
        {"reader SetStreamError", slot_of(&flash::ISampleReader::SetStreamError), 12},
        {"ReadAllAvailableItems", slot_of(&flash::ISampleReader::ReadAllAvailableItems), 13},
        {"cSampleReader GetNextSample", slot_of(&flash::cSampleReader::GetNextSample), 9},
        {"cNullReader ReadAllAvailableItems", slot_of(&kiwi::cNullReader::ReadAllAvailableItems),
         13},
        {"Write", slot_of(&flash::ISampleWriter::Write), 9},
        {"ChangeType", slot_of(&flash::ISampleWriter::ChangeType), 10},
        {"Flush", slot_of(&flash::ISampleWriter::Flush), 11},
        {"writer SetStreamError", slot_of(&flash::ISampleWriter::SetStreamError), 12},
        {"ManualTrigger", slot_of(&flash::ISampleWriter::ManualTrigger), 13},
        // The implementation: the push sink's three, its destructor, then
        // its own handler.
        {"impl Run",
         slot_of(static_cast<tResult (private_implementations::cSampleReader::*)(
                     tTimeStamp, IRunnable::tActivationType, const tVoid*, tSize)>(
             &private_implementations::cSampleReader::Run)),
         0},
        {"impl GetActivationType",
         slot_of(&private_implementations::cSampleReader::GetActivationType), 1},
        {"impl Reset", slot_of(&private_implementations::cSampleReader::Reset), 2},
        {"impl HandleNewStreamType",
         slot_of(&private_implementations::cSampleReader::HandleNewStreamType), 5},
    };
    // EXPECT lets the loop run on, so one moved method shows every position that shifted with it
    // and not just the first.
    for (const auto& sSlot : aSlots)
    {
        EXPECT_EQ(sSlot.nSlot, sSlot.nExpected) << sSlot.strName;
    }
}

// Types and samples share one queue. GetNextSample handles a type on its way and goes on to the
// next sample, so a caller sees 10 and 20 but no sign of the type between them and the start.
TEST(FlashSampleReader, BothModesHandOutTheSamplesInOrderAndConsumeTheTypes)
{
    for (const tMode eMode : {ant::ISampleStreamAccess::Push, ant::ISampleStreamAccess::PushRead})
    {
        SCOPED_TRACE(eMode);
        tStand oStand;
        ant::cDynamicSampleReaderQueue oQueue;
        flash::cSampleReader oReader(oQueue, eMode, true);
        ASSERT_EQ(code(ERR_NOERROR), code(oReader.BeginStreaming(*oStand.pStream)));
        oStand.Type(video());
        oStand.Sample(10);
        oStand.Sample(20);
        object_ptr<const ant::ISample> pSample;
        // ERR_EMPTY and not ERR_NOT_CONNECTED: the reader is attached, but the written items still
        // wait in the stream.
        EXPECT_EQ(code(ERR_EMPTY), code(oReader.GetNextSample(pSample)))
            << "nothing before the trigger";
        oStand.Trigger();
        tResult oEnd;
        EXPECT_EQ(read_all(oReader, &oEnd), (std::vector<tTimeStamp>{10, 20}));
        EXPECT_EQ(code(ERR_EMPTY), code(oEnd));
        EXPECT_TRUE(oEnd.GetDescription() == nullptr || description_of(oEnd).empty())
            << "ERR_EMPTY is not annotated";
        object_ptr<const ant::IStreamType> pLast;
        // The type skipped while reading is not lost; the reader keeps it as its last type.
        ASSERT_EQ(code(ERR_NOERROR), code(oReader.GetLastType(pLast)));
        EXPECT_EQ(streamtype_test::name_of(*pLast), "test/video");
    }
}

/// A queue whose class replaces Push and Pop: they see every item and read.
struct cCountingQueue : ant::cDynamicSampleReaderQueue
{
    tResult Push(const ant::IStreamItem& oItem, tTimeStamp tmTime) override
    {
        ++m_nPushes;
        return ant::cDynamicSampleReaderQueue::Push(oItem, tmTime);
    }
    tResult Pop(ant::IStreamItem& oItem) override
    {
        // Counted before the base class is asked, so a read that finds the queue empty counts as
        // well.
        ++m_nPops;
        return ant::cDynamicSampleReaderQueue::Pop(oItem);
    }
    int m_nPushes = 0;
    int m_nPops = 0;
};

// Guards against a reader that goes round the virtual Push or Pop in one of the modes, for
// instance to save calls, and so hides items from a replaced queue.
TEST(FlashSampleReader, AQueueOfADerivedClassSeesEveryItemAndRead)
{
    for (const tMode eMode : {ant::ISampleStreamAccess::Push, ant::ISampleStreamAccess::PushRead})
    {
        SCOPED_TRACE(eMode);
        tStand oStand;
        cCountingQueue oQueue;
        flash::cSampleReader oReader(oQueue, eMode, true);
        ASSERT_EQ(code(ERR_NOERROR), code(oReader.BeginStreaming(*oStand.pStream)));
        oStand.Sample(10);
        oStand.Type(video());
        oStand.Sample(20);
        oStand.Trigger();
        // Sample, type and sample, each pushed on its own. Nothing has been read yet, so the items
        // enter the queue during the flush.
        EXPECT_EQ(oQueue.m_nPushes, 3);
        // The first call pops 10, the second pops the type and then 20, the third finds nothing: 1
        // + 2 + 1 = 4 pops.
        EXPECT_EQ(read_all(oReader), (std::vector<tTimeStamp>{10, 20}));
        // Two samples, the type on the way and the empty read at the end.
        EXPECT_EQ(oQueue.m_nPops, 4);
    }
}

// A refusal is a state of the reader and not of one flush. It begins with the refused type and
// holds over any number of triggers until an accepted type arrives.
TEST(FlashSampleReader, SamplesOfARefusedTypeAreDroppedInLaterFlushesToo)
{
    for (const bool bStore : {true, false})
    {
        SCOPED_TRACE(bStore);
        tStand oStand;
        ant::cDynamicSampleReaderQueue oQueue;
        flash::cSampleReader oReader(oQueue, ant::ISampleStreamAccess::PushRead, bStore);
        oReader.SetType(video());
        // Takes the expected refusal, so it does not end up as an error of the stream.
        oReader.SetStreamErrorCallback([](tResult) { return tResult(ERR_NOERROR); });
        ASSERT_EQ(code(ERR_NOERROR), code(oReader.BeginStreaming(*oStand.pStream)));
        oStand.Type(audio());
        oStand.Trigger(1);
        EXPECT_TRUE(read_all(oReader).empty());
        oStand.Sample(1);
        oStand.Sample(2);
        // This flush holds samples only. They are dropped because of the audio type from the flush
        // before.
        oStand.Trigger(2);
        EXPECT_TRUE(read_all(oReader).empty());
        // Video matches the configured type and lifts the refusal, so sample 3, which follows it,
        // passes. Samples 1 and 2 do not come back.
        oStand.Type(video());
        oStand.Sample(3);
        oStand.Trigger(3);
        EXPECT_EQ(read_all(oReader), (std::vector<tTimeStamp>{3}));
        object_ptr<const ant::ISample> pLast;
        // With storing on, sample 3 is remembered after it was read; with storing off there is
        // nothing to hand out, although the same sample passed through.
        EXPECT_EQ(code(bStore ? tResult(ERR_NOERROR) : tResult(ERR_EMPTY)), code(oReader.GetLastSample(pLast)));
    }
}

// Running out of memory in the middle of a flush must cost items and nothing more: what was queued
// before stays readable, and the next flush works again.
TEST(FlashSampleReader, AnItemThatFindsNoNodeEndsTheFlushOfAPushReadReader)
{
    tStand oStand;
    ant::cDynamicSampleReaderQueue oQueue;
    flash::cSampleReader oReader(oQueue, ant::ISampleStreamAccess::PushRead, true);
    ASSERT_EQ(code(ERR_NOERROR), code(oReader.BeginStreaming(*oStand.pStream)));
    oStand.Sample(1);
    oStand.Sample(2);
    oStand.Sample(3);
    {
        // The first item takes the node the queue began with; the new one
        // for the second item (its link, its flag and its item, on lines of
        // their own) is refused, which ends the reader's part of the flush.
        vexo_test::cFailThrowingAllocation oFail((2 * sizeof(void*) + sizeof(ant::cStreamItem) + 63) / 64 * 64, 0);
        // The trigger has to run while oFail exists, because the refused allocation is the one
        // made inside the flush.
        oStand.Trigger(1);
        // Proves that an allocation was refused. Without this check the test could not tell a lost
        // node from samples missing for another reason.
        EXPECT_TRUE(oFail.HasFailed());
    }
    // Sample 1 was queued before the failure. Sample 2 found no node, and sample 3 was not tried
    // any more, though an allocation for it might have worked.
    EXPECT_EQ(read_all(oReader), (std::vector<tTimeStamp>{1}));
    oStand.Sample(4);
    oStand.Trigger(2);
    // Only 4 arrives: samples 2 and 3 are not delivered late, and the reader is still attached.
    EXPECT_EQ(read_all(oReader), (std::vector<tTimeStamp>{4}));
}

TEST(FlashSampleReader, OtherModesAreRefusedWithTheQueueClearedAndNoEndOpened)
{
    for (const tMode eMode : {ant::ISampleStreamAccess::AsyncQueue, static_cast<tMode>(7)})
    {
        SCOPED_TRACE(eMode);
        tStand oStand;
        ant::cDynamicSampleReaderQueue oQueue;
        // Puts a sample into the queue beforehand, so that the clearing can be seen. With an empty
        // queue the check below would prove nothing.
        oQueue.Push(ant::cStreamItem(sample_at(5)), 0);
        flash::cSampleReader oReader(oQueue, eMode, true);
        const tResult oBegin = oReader.BeginStreaming(*oStand.pStream);
        EXPECT_EQ(code(ERR_NOT_SUPPORTED), code(oBegin));
        // The whole text is compared, since callers get to see it as it stands.
        EXPECT_EQ(description_of(oBegin), "Currently only PushRead and Push mode are supported.");
        ant::cStreamItem oItem;
        EXPECT_EQ(code(ERR_EMPTY), code(oQueue.Pop(oItem))) << "the queue is cleared";
        object_ptr<const ant::ISample> pSample;
        // An attached reader with an empty queue would answer ERR_EMPTY. ERR_NOT_CONNECTED shows
        // that the failed begin left no stream behind.
        EXPECT_EQ(code(ERR_NOT_CONNECTED), code(oReader.GetNextSample(pSample)));
    }
}

/// One row of the acceptance rules: what the reader is given, which types
/// the writer writes, what the reader hands out and reports.
struct tAcceptCase
{
    const char* strName;
    // When set, the reader is given the video type through SetType; otherwise it has no configured
    // type at all.
    bool bConfiguredVideo;
    int nCallback; // 0 none, 1 accepts all, 2 refuses all, 3 throws
    bool bErrorCallback;
    std::vector<tTimeStamp> vecRead;
    // Compared only in rows with an error callback, one error for each refused type. The row
    // without one checks the error kept by the stream instead.
    int nErrors;
};

// An accept callback, if set, decides alone; otherwise the configured type does; with neither,
// everything passes. With video configured, audio is refused with one error, samples 1 and 2 are
// dropped, video is accepted and sample 3 is read. A callback that refuses both types gives two
// errors and no sample.
TEST(FlashSampleReader, AcceptanceRules)
{
    // The writer writes audio, samples 1 and 2, video, sample 3.
    const tAcceptCase aCases[] = {
        {"no rule accepts everything", false, 0, true, {1, 2, 3}, 0},
        {"the configured type refuses audio until video comes", true, 0, true, {3}, 1},
        {"the refusal reaches the stream without an error callback", true, 0, false, {3}, 1},
        {"a callback alone decides, the configured type is not asked", true, 1, true, {1, 2, 3}, 0},
        {"a refusing callback drops every sample", false, 2, true, {}, 2},
        {"a throwing callback refuses", false, 3, true, {}, 2},
    };
    for (const tAcceptCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        tStand oStand;
        tPushReader oReader;
        if (sCase.bConfiguredVideo)
        {
            oReader.SetType(video());
        }
        switch (sCase.nCallback)
        {
        case 1:
            oReader.SetAcceptTypeCallback([](const auto&) { return tResult(ERR_NOERROR); });
            break;
        case 2:
            oReader.SetAcceptTypeCallback([](const auto&) { return tResult(ERR_INVALID_TYPE); });
            break;
        case 3:
            // The return type must be written out: a body that only throws would be deduced as
            // void and would not fit the callback.
            oReader.SetAcceptTypeCallback([](const auto&) -> tResult
                                          { throw std::runtime_error("no such layout"); });
            break;
        default:
            break;
        }
        std::vector<tResult> vecErrors;
        if (sCase.bErrorCallback)
        {
            // Set before the streaming begins, so that the refusal of the very first type is
            // caught as well.
            oReader.SetStreamErrorCallback(
                [&](tResult oError)
                {
                    vecErrors.push_back(oError);
                    return tResult(ERR_NOERROR);
                });
        }
        ASSERT_EQ(code(ERR_NOERROR), code(oReader.BeginStreaming(*oStand.pStream)));
        oStand.Type(audio());
        oStand.Sample(1);
        oStand.Sample(2);
        oStand.Type(video());
        oStand.Sample(3);
        oStand.Trigger();
        tResult oEnd;
        EXPECT_EQ(read_all(oReader, &oEnd), sCase.vecRead);
        // A refusal does not show in the reads. Even when all samples were dropped, the caller
        // just sees an empty queue.
        EXPECT_EQ(code(ERR_EMPTY), code(oEnd));
        if (sCase.bErrorCallback)
        {
            ASSERT_EQ(vecErrors.size(), static_cast<std::size_t>(sCase.nErrors));
            // The text is searched for and not compared as a whole, since the description may
            // carry the cause beside it. It must appear for a failed comparison, a refusing
            // callback and a throwing one alike.
            for (const tResult& oError : vecErrors)
            {
                EXPECT_NE(description_of(oError).find("Stream type is not accepted by reader."),
                          std::string::npos);
            }
        }
        else
        {
            // Without a callback the reader reports to its stream, where the error can be fetched
            // afterwards.
            const tResult oStreamError = oStand.pStream->GetStreamError();
            EXPECT_NE(description_of(oStreamError).find("Stream type is not accepted by reader."),
                      std::string::npos)
                << description_of(oStreamError);
        }
    }
}

// GetLastSample first takes in everything that is waiting, so it answers with the newest sample
// and not with the last one read. The samples passed over on the way are gone for GetNextSample.
TEST(FlashSampleReader, LastTypeAndLastSample)
{
    for (const bool bStore : {true, false})
    {
        SCOPED_TRACE(bStore);
        tStand oStand;
        ant::cDynamicSampleReaderQueue oQueue;
        flash::cSampleReader oReader(oQueue, ant::ISampleStreamAccess::Push, bStore);
        oReader.SetType(audio());
        object_ptr<const ant::IStreamType> pType;
        ASSERT_EQ(code(ERR_NOERROR), code(oReader.GetLastType(pType)));
        EXPECT_EQ(streamtype_test::name_of(*pType), "test/audio")
            << "the configured type before any type item";
        object_ptr<const ant::IStreamType> pConfigured;
        oReader.GetType(pConfigured);
        // The configured type is handed out as the same object, so comparing the pointers is
        // enough here.
        EXPECT_EQ(pType.Get(), pConfigured.Get());

        ASSERT_EQ(code(ERR_NOERROR), code(oReader.BeginStreaming(*oStand.pStream)));
        oStand.Type(audio());
        oStand.Sample(1);
        oStand.Sample(2);
        oStand.Trigger();
        object_ptr<const ant::ISample> pLast;
        // Called before any read, with samples 1 and 2 still queued. With storing on the result is
        // sample 2; with storing off both are consumed all the same and the result is ERR_EMPTY.
        const tResult oLast = oReader.GetLastSample(pLast);
        object_ptr<const ant::ISample> pNext;
        EXPECT_EQ(code(ERR_EMPTY), code(oReader.GetNextSample(pNext)))
            << "GetLastSample drains the queue";
        if (bStore)
        {
            ASSERT_EQ(code(ERR_NOERROR), code(oLast));
            EXPECT_EQ(pLast->GetTime(), 2);
        }
        else
        {
            EXPECT_EQ(code(ERR_EMPTY), code(oLast));
        }
        // Reset forgets the stored sample too, so both variants answer alike from here on.
        oReader.Reset();
        EXPECT_EQ(code(ERR_EMPTY), code(oReader.GetLastSample(pLast)));
    }
}

// Calls Run directly, as a stream would, to reach the cases that a normal flush does not produce,
// and checks each answer before, during and after the connection.
TEST(FlashSampleReader, RunAndTheStatesWithoutStream)
{
    tStand oStand;
    ant::cDynamicSampleReaderQueue oQueue;
    flash::cSampleReader oReader(oQueue, ant::ISampleStreamAccess::Push, true);
    // Shares oQueue with oReader, so the test can look with Pop at what Run has queued.
    private_implementations::cSampleReader oImplementationProbe(
        oQueue, ant::ISampleStreamAccess::Push, true, oReader);
    const ant::cStreamItem oItem(sample_at(4));

    const tResult oWrongRun = oImplementationProbe.Run(0, IRunnable::RUN_TRIGGER, &oItem, 0);
    // The reader has no stream here, yet the answer is not ERR_NOT_CONNECTED: the activation type
    // is checked first.
    EXPECT_EQ(code(ERR_INVALID_ARG), code(oWrongRun));
    // The number in the text is the activation type that was passed, RUN_TRIGGER.
    EXPECT_EQ(description_of(oWrongRun), "Unsupported activation type: 8");
    EXPECT_EQ(code(ERR_NOT_CONNECTED),
              code(oImplementationProbe.Run(0, IRunnable::RUN_PUSH, &oItem, 0)));
    EXPECT_EQ(code(ERR_NOT_CONNECTED), code(oReader.SetStreamError(ERR_FAILED)));
    object_ptr<const ant::ISample> pSample;
    EXPECT_EQ(code(ERR_NOT_CONNECTED), code(oReader.GetNextSample(pSample)));

    ASSERT_EQ(code(ERR_NOERROR), code(oImplementationProbe.BeginStreaming(*oStand.pStream)));
    // A push without data is accepted as a success and queues nothing, as the Pop below confirms.
    EXPECT_EQ(code(ERR_NOERROR),
              code(oImplementationProbe.Run(0, IRunnable::RUN_PUSH, nullptr, 0)));
    EXPECT_EQ(code(ERR_NOERROR), code(oImplementationProbe.ReadAllAvailableItems()));
    ant::cStreamItem oPopped;
    EXPECT_EQ(code(ERR_EMPTY), code(oQueue.Pop(oPopped))) << "null data queues nothing";
    // The same item that was turned away without a stream is now queued. The size of 0 does not
    // matter; the pointer alone is used.
    EXPECT_EQ(code(ERR_NOERROR), code(oImplementationProbe.Run(0, IRunnable::RUN_PUSH, &oItem, 0)));
    EXPECT_EQ(code(ERR_NOERROR), code(oQueue.Pop(oPopped)));

    // With a stream and no error callback the error is passed on, and SetStreamError itself
    // reports success. The stream then holds the given code.
    EXPECT_EQ(code(ERR_NOERROR), code(oImplementationProbe.SetStreamError(
                                     tResult(ERR_FAILED, "broken", 1, "f", "g"))));
    EXPECT_EQ(code(ERR_FAILED), code(oStand.pStream->GetStreamError()));
    EXPECT_EQ(code(ERR_NOERROR), code(oImplementationProbe.EndStreaming()));
    // After EndStreaming the answer is the same as before BeginStreaming, so a late push is
    // refused and does not fill the queue.
    EXPECT_EQ(code(ERR_NOT_CONNECTED),
              code(oImplementationProbe.Run(0, IRunnable::RUN_PUSH, &oItem, 0)));
}

// A caller gets a request object and ERR_NOERROR even if nobody can serve it, so it can hold and
// release the request without asking whether a broker exists.
TEST(FlashSampleReader, RequestsWithoutARequestServiceGetAnInertRequest)
{
    // A stream port, which has no internal binding proxy, and a library
    // stream whose writer publishes no broker.
    auto pPort = make_object_ptr<flash::cSampleStreamOutPort>("port", "id");
    tStand oStand;
    // The loop uses plain pointers; pPort and oStand own the streams and outlive each reader.
    for (ant::ISampleStream* pStream : {static_cast<ant::ISampleStream*>(pPort.Get()),
                                        static_cast<ant::ISampleStream*>(oStand.pStream.Get())})
    {
        tPushReader oReader;
        ASSERT_EQ(code(ERR_NOERROR), code(oReader.BeginStreaming(*pStream)));
        object_ptr<hollow::IStreamingRequest> pRequest;
        EXPECT_EQ(code(ERR_NOERROR), code(oReader.RequestSamples(pRequest, 5, nullptr)));
        EXPECT_TRUE(pRequest);
        // Released while the reader is still attached: letting go of an inert request must work
        // without a broker to tell.
        pRequest.Reset();
    }
    // The third case, a reader that has never begun streaming.
    tPushReader oUnconnected;
    object_ptr<hollow::IStreamingRequest> pRequest;
    EXPECT_EQ(code(ERR_NOERROR), code(oUnconnected.RequestSamples(pRequest, 1, nullptr)));
    EXPECT_TRUE(pRequest);
}

// A reader registered at a connected pin begins streaming without a call of BeginStreaming. Its
// destructor has to undo both ties, to the pin and to the stream, because pin and stream live on.
TEST(FlashSampleReader, ThroughAPinAndGoneWhileItsPinStaysConnected)
{
    tStand oStand;
    auto pPin = make_object_ptr<flash::cInPin>("in");
    ASSERT_EQ(code(ERR_NOERROR),
              code(pPin->Connect(object_ptr<ant::ISampleStream>(oStand.pStream))));
    {
        tPushReader oReader;
        oReader.SetName("in");
        // The pin is connected already, so this call also attaches the reader to the stream.
        // Sample 1 must be written after it.
        oReader.SetStreamerPin(object_ptr<flash::IStreamerPin>(pPin));
        oStand.Sample(1);
        oStand.Trigger();
        EXPECT_EQ(read_all(oReader), (std::vector<tTimeStamp>{1}));
    }
    // The reader left the pin and the stream with its queue still there: a
    // later flush reaches nothing of it (AddressSanitizer would see it).
    oStand.Sample(2);
    // Flushes sample 2 while no reader is attached. It must not touch the former reader's queue,
    // which went with it.
    oStand.Trigger();
    tPushReader oNext;
    oNext.SetStreamerPin(object_ptr<flash::IStreamerPin>(pPin));
    oStand.Sample(3);
    oStand.Trigger();
    // Only 3: the new reader attached after the flush of sample 2 and gets nothing of what went
    // before.
    EXPECT_EQ(read_all(oNext), (std::vector<tTimeStamp>{3}));
    // An empty pin pointer unregisters the reader, which ends its streaming although the pin
    // itself stays connected.
    oNext.SetStreamerPin(object_ptr<flash::IStreamerPin>());
    object_ptr<const ant::ISample> pSample;
    EXPECT_EQ(code(ERR_NOT_CONNECTED), code(oNext.GetNextSample(pSample)))
        << "unregistering ends the streaming";
    pPin->Disconnect();
}

// A null reader has no stream to keep an error in, so SetStreamError hands it to the error
// handling service under the reader's name. Everything else either succeeds without effect or
// reports that nothing is there.
TEST(NullReader, AcceptsEverythingKeepsNothingAndLogsErrors)
{
    vexo_streaming_test::cFakeRuntime oRuntime;
    auto pErrors = vexo_streaming_test::make_recording_error_handling();
    // Registered before the reader is used, so that the error reported below finds the recording
    // service.
    oRuntime.AddObject(pErrors, "error_handling.service.vexo.cid");

    kiwi::cNullReader oReader;
    oReader.SetName("trigger_only");
    std::string strName;
    EXPECT_EQ(code(ERR_NOERROR),
              code(oReader.GetName(vexo::base::ant::vexo_string<std::string>(&strName))));
    EXPECT_EQ(strName, "trigger_only");
    tStand oStand;
    object_ptr<const ant::ISample> pSample;
    object_ptr<const ant::IStreamType> pType;
    // The elements of a braced list are evaluated in order, so the table is also a sequence of
    // calls: the reads fall between BeginStreaming and EndStreaming, and the error is reported
    // after the end.
    const struct
    {
        const char* strName;
        tResult oResult;
        tInt32 nExpected;
    } aCalls[] = {
        {"SetType", oReader.SetType(video()), code(ERR_NOERROR)},
        {"GetType", oReader.GetType(pType), code(ERR_NOT_SUPPORTED)},
        {"BeginStreaming", oReader.BeginStreaming(*oStand.pStream), code(ERR_NOERROR)},
        {"GetNextSample", oReader.GetNextSample(pSample), code(ERR_EMPTY)},
        {"GetLastSample", oReader.GetLastSample(pSample), code(ERR_EMPTY)},
        {"GetLastType", oReader.GetLastType(pType), code(ERR_EMPTY)},
        {"ReadAllAvailableItems", oReader.ReadAllAvailableItems(), code(ERR_NOERROR)},
        {"EndStreaming", oReader.EndStreaming(), code(ERR_NOERROR)},
        {"SetStreamError", oReader.SetStreamError(ERR_FAILED), code(ERR_NOERROR)},
    };
    for (const auto& sCall : aCalls)
    {
        EXPECT_EQ(code(sCall.oResult), sCall.nExpected) << sCall.strName;
    }
    const auto vecHandled = pErrors->Handled();
    // Just one entry: the reads answered with ERR_EMPTY and the unsupported GetType are plain
    // results and are not logged.
    ASSERT_EQ(vecHandled.size(), 1u);
    EXPECT_EQ(vecHandled[0].strSource, "trigger_only");
    EXPECT_EQ(vecHandled[0].strCategory, "stream_error");
    EXPECT_EQ(vecHandled[0].eAction, vexo::base::elasto::IErrorHandling::tAction::Log);
    EXPECT_EQ(vecHandled[0].nCode, code(ERR_FAILED));

    // A pin given a null reader opens no reader end on its stream.
    auto pPin = make_object_ptr<flash::cInPin>("in");
    // Set before the pin is connected, so that Connect would have to open an end for the reader if
    // it were registered like others.
    oReader.SetStreamerPin(object_ptr<flash::IStreamerPin>(pPin));
    ASSERT_EQ(code(ERR_NOERROR),
              code(pPin->Connect(object_ptr<ant::ISampleStream>(oStand.pStream))));
    object_ptr<const ant::IStreamType> pPinType;
    // The pin is connected but cannot name a type, which shows that the null reader did not
    // register itself as its streamer.
    EXPECT_NE(code(ERR_NOERROR), code(pPin->GetType(pPinType))) << "no streamer registered";
    pPin->Disconnect();
}

} // namespace
