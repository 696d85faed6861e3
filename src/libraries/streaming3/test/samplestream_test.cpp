/*
 * Google Test cases for how a sample stream queues, flushes, routes and filters what is written to
 * it. Samples and stream types go in through a writer end, wait in the stream, and reach the
 * readers when a test runs the stream with RUN_TRIGGER. The recording sink behind a reader then
 * shows which objects arrived, in what order and with what time. The routing tests link streams
 * together and expect one trigger on the source to carry its batch on to the readers of the
 * targets. The substream tests bind a recording request service and check both what the stream
 * asks of it and which samples its filter lets through. Readers are opened before the trigger,
 * because a sink can only record what is delivered to it.
 */
#include <vexostreaming3/samplestream.h>

#include <vexostreaming3/binding_proxy_intf.h>
#include <vexostreaming3/binding_type.h>
#include <vexostreaming3/pin.h>
#include <vexostreaming3/samplereader.h>
#include <vexostreaming3/samplewriter.h>
#include <vexostreaming3/streaming_requests_intf.h>
#include <vexostreaming3/streammetatypesubstreams.h>
#include <vexostreaming3/streamtype.h>

#include "support/counting_objects.h"
#include "support/fake_sample_stream.h"
#include "support/log_capture.h"
#include "support/recording_sink.h"
#include "support/recording_trigger_item.h"
#include "support/result_code.h"

#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/weak_object_ptr.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace vexo::streaming::ant;
using vexo::base::ant::IRunnable;
using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::flash::cSampleStream;
using vexo::streaming::hollow::cSubStreamTypes;
using vexo::streaming::hollow::IInternalBindingProxy;
using vexo::streaming::hollow::IStreamingRequest;
using vexo::streaming::hollow::IStreamingRequests;
using vexo::streaming::hollow::IStreamTypeHandler;
using vexo_streaming_test::code;
using vexo_streaming_test::cRecordingSink;
using vexo_streaming_test::sample_at;
using vexo_streaming_test::tSeen;

namespace
{

/// A reader end opened on a stream together with its recording sink.
struct tReader
{
    // Declared before pEnd and therefore destroyed after it: the stream is given the plain address
    // of this sink, so the reader end has to go first.
    cRecordingSink oSink;
    object_ptr<ISampleInStream> pEnd;

    // Passes the address of oSink to the stream, so a tReader must not be copied or moved once it
    // is opened. The result is returned unchecked, and the tests assert on it themselves.
    tResult Open(ISampleStream& oStream,
                 ISampleStreamAccess::tMode eMode = ISampleStreamAccess::PushRead,
                 const object_ptr<const IStreamType>& pInitial = object_ptr<const IStreamType>())
    {
        ISampleStream::IPushReadEventSink* pSink = &oSink;
        const tResult oResult = oStream.Open("reader", pEnd, pInitial, pSink, eMode, 0);
        // The end exists only after Open, so the sink learns of it here and not at construction.
        oSink.m_pEnd = pEnd.Get();
        return oResult;
    }

    // Reduces the record to the item types, so that one comparison covers both the number of items
    // and their order.
    std::vector<IStreamItem::tType> Kinds() const
    {
        std::vector<IStreamItem::tType> vecKinds;
        for (const tSeen& sSeen : oSink.m_vecSeen)
        {
            vecKinds.push_back(sSeen.eType);
        }
        return vecKinds;
    }
};

object_ptr<ISampleStream> as_stream(const object_ptr<cSampleStream>& pStream)
{
    return object_ptr<ISampleStream>(pStream);
}

// Uses the Run that takes microseconds. Tests that need nanoseconds cast the stream to the flash
// IRunnable instead and call Run there.
tResult trigger(ISampleStream& oStream, tTimeStamp tmTime = 0)
{
    return oStream.Run(tmTime, IRunnable::RUN_TRIGGER, nullptr, 0);
}

// A result may have no description, and building a std::string from a null pointer is undefined,
// so null becomes an empty string.
std::string description_of(const tResult& oResult)
{
    return oResult.GetDescription() != nullptr ? oResult.GetDescription() : "";
}

// Returns a null pointer when the stream refuses the writer, so callers can test the pointer alone
// and ask for pResult only when the error code matters. The returned pointer is the caller's hold
// on the writer slot: in EXPECT_TRUE(open_writer(...)) the end is released again when the
// statement finishes.
object_ptr<ISampleOutStream> open_writer(ISampleStream& oStream, tResult* pResult = nullptr)
{
    object_ptr<ISampleOutStream> pWriter;
    const tResult oResult = oStream.Open("writer", pWriter, ISampleStreamAccess::PushRead, 0);
    if (pResult)
    {
        *pResult = oResult;
    }
    return pWriter;
}

/// A new stream type object; the tests tell types apart by identity.
object_ptr<const IStreamType> plain_type()
{
    return make_object_ptr<cStreamType>();
}

// Builds a type that maps one substream name to one id, which is what a filter set by name needs
// to find its id. The substream gets a fresh plain type, since the tests look only at name and id.
object_ptr<const IStreamType> with_substream(const char* strName, tUInt32 nId)
{
    object_ptr<const IStreamMetaType> pMetaType =
        make_object_ptr<stream_meta_type<vexo::streaming::hollow::stream_meta_type_substreams>>();
    cSubStreamTypes oBuilder(pMetaType);
    oBuilder.SetSubStream(strName, nId, plain_type());
    return oBuilder.GetStreamType();
}

} // namespace

// Both readers must see the same items. What differs between PushRead and Push is how often the
// sink is called.
TEST(SampleStream, DeliversOneBatchPerTriggerInWriteOrderToEveryReader)
{
    auto pStream = make_object_ptr<cSampleStream>("s");
    tReader oPushRead;
    tReader oPush;
    ASSERT_EQ(code(oPushRead.Open(*pStream)), code(ERR_NOERROR));
    ASSERT_EQ(code(oPush.Open(*pStream, ISampleStreamAccess::Push)), code(ERR_NOERROR));
    auto pWriter = open_writer(*pStream);
    ASSERT_TRUE(pWriter);

    const auto pA = sample_at(10);
    // A type between two samples shows that the order holds across kinds of items and not just
    // among samples.
    const auto pType = plain_type();
    const auto pB = sample_at(20);
    ASSERT_EQ(pWriter->Write(pA), ERR_NOERROR);
    ASSERT_EQ(pWriter->Write(pType), ERR_NOERROR);
    ASSERT_EQ(pWriter->Write(pB), ERR_NOERROR);
    // Nothing reaches a reader before the trigger.
    EXPECT_TRUE(oPushRead.oSink.m_vecSeen.empty());
    EXPECT_TRUE(oPush.oSink.m_vecSeen.empty());

    // 1999 ns reach the readers as 1 microsecond.
    ASSERT_EQ(static_cast<vexo::base::flash::IRunnable&>(*pStream).Run(tNanoSeconds(1999), IRunnable::RUN_TRIGGER,
                                                                        nullptr, 0),
              ERR_NOERROR);
    const std::vector<IStreamItem::tType> vecKinds = {IStreamItem::Sample, IStreamItem::StreamType,
                                                      IStreamItem::Sample};
    for (tReader* pReader : {&oPushRead, &oPush})
    {
        ASSERT_EQ(pReader->Kinds(), vecKinds);
        // The very objects written: nothing is copied on the way.
        EXPECT_EQ(pReader->oSink.m_vecSeen[0].pObject, static_cast<const IObject*>(pA.Get()));
        EXPECT_EQ(pReader->oSink.m_vecSeen[1].pObject, static_cast<const IObject*>(pType.Get()));
        EXPECT_EQ(pReader->oSink.m_vecSeen[2].pObject, static_cast<const IObject*>(pB.Get()));
        EXPECT_EQ(pReader->oSink.m_vecSeen[0].tmTime, 1);
    }
    // The PushRead sink is called once for the whole batch, while the Push sink is called once for
    // each of the three items.
    EXPECT_EQ(oPushRead.oSink.m_nBatchRuns, 1);
    EXPECT_EQ(oPush.oSink.m_nItemRuns, 3);

    // A second trigger without writing calls no reader; negative times
    // truncate toward zero.
    ASSERT_EQ(trigger(*pStream, 5), ERR_NOERROR);
    EXPECT_EQ(oPushRead.oSink.m_nBatchRuns, 1);
    ASSERT_EQ(pWriter->Write(sample_at(30)), ERR_NOERROR);
    static_cast<vexo::base::flash::IRunnable&>(*pStream).Run(tNanoSeconds(-1999), IRunnable::RUN_TRIGGER, nullptr, 0);
    // Truncation makes -1999 ns into -1 microsecond; rounding down would give -2.
    EXPECT_EQ(oPushRead.oSink.m_vecRunTimes.back(), -1);
    // Three items came with the first trigger, none with the second and one with the third.
    EXPECT_EQ(oPushRead.oSink.m_vecSeen.size(), 4u);
}

TEST(SampleStream, SamplesAreSharedAndReleasedWhenTheLastReaderLetsGo)
{
    using vexo_streaming_test::cCountingSample;
    // The count is compared with its value at the start and not with zero, so counting samples
    // that are alive for other reasons do not disturb the test.
    const int nAliveBefore = cCountingSample::Alive();
    auto pStream = make_object_ptr<cSampleStream>("s");
    tReader oReader;
    ASSERT_EQ(oReader.Open(*pStream), ERR_NOERROR);
    auto pWriter = open_writer(*pStream);
    ASSERT_EQ(pWriter->Write(vexo_streaming_test::make_counting_sample()), ERR_NOERROR);
    // The temporary pointer passed to Write is gone by now, so the one additional sample is kept
    // alive by the stream's side alone.
    EXPECT_EQ(cCountingSample::Alive(), nAliveBefore + 1);
    ASSERT_EQ(trigger(*pStream), ERR_NOERROR);
    ASSERT_EQ(oReader.oSink.m_vecSeen.size(), 1u);
    // The sink has read it and kept nothing: neither the writer queue nor the
    // reader queue holds the sample after the trigger.
    EXPECT_EQ(cCountingSample::Alive(), nAliveBefore);
}

// Refusals come in two forms. A missing sink is reported through the returned result, whereas an
// unsupported mode is thrown as a tResult, so the two need different checks.
TEST(SampleStream, AccessModes)
{
    auto pStream = make_object_ptr<cSampleStream>("s");
    ISampleStream::IPushReadEventSink* pNoSink = nullptr;
    object_ptr<ISampleInStream> pIn;
    for (ISampleStreamAccess::tMode eMode : {ISampleStreamAccess::PushRead, ISampleStreamAccess::Push})
    {
        SCOPED_TRACE(eMode);
        EXPECT_EQ(code(pStream->Open("r", pIn, object_ptr<const IStreamType>(), pNoSink, eMode, 0)), code(ERR_POINTER));
        EXPECT_FALSE(pIn);
    }

    // A mode that Open refuses by throwing, with the error code the exception must carry.
    struct tCase
    {
        ISampleStreamAccess::tMode eMode;
        tInt32 nThrown;
    };
    // AsyncQueue is a named mode that is not implemented; the number 7 is cast to the enum to get
    // a mode that must be rejected as an invalid argument.
    const tCase aCases[] = {{ISampleStreamAccess::AsyncQueue, code(ERR_NOT_IMPL)},
                            {static_cast<ISampleStreamAccess::tMode>(7), code(ERR_INVALID_ARG)}};
    cRecordingSink oSink;
    ISampleStream::IPushReadEventSink* pSink = &oSink;
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.eMode);
        // Stays 0 if Open returns normally, so a missing exception fails the comparison below
        // instead of passing unnoticed.
        tInt32 nThrown = 0;
        try
        {
            pStream->Open("r", pIn, object_ptr<const IStreamType>(), pSink, sCase.eMode, 0);
        }
        catch (const tResult& oResult)
        {
            nThrown = code(oResult);
        }
        EXPECT_EQ(nThrown, sCase.nThrown);
        EXPECT_FALSE(pIn);
    }
    tInt32 nThrown = 0;
    object_ptr<ISampleOutStream> pOut;
    try
    {
        pStream->Open("w", pOut, ISampleStreamAccess::AsyncQueue, 0);
    }
    catch (const tResult& oResult)
    {
        nThrown = code(oResult);
        EXPECT_EQ(description_of(oResult), "Only PushRead mode is supported by this Sample Stream implementation");
    }
    EXPECT_EQ(nThrown, code(ERR_NOT_IMPL));
    // The refused writer took no slot.
    EXPECT_TRUE(open_writer(*pStream));
}

TEST(SampleStream, OneWriterAtATime)
{
    auto pStream = make_object_ptr<cSampleStream>("s");
    auto pFirst = open_writer(*pStream);
    ASSERT_TRUE(pFirst);
    tResult oSecond;
    EXPECT_FALSE(open_writer(*pStream, &oSecond));
    EXPECT_EQ(code(oSecond), code(ERR_DEVICE_IN_USE));
    // Searches for the sentence inside the description, so text before or after it does not
    // matter.
    EXPECT_NE(description_of(oSecond).find("The Sample Stream/Port has already been opened for writing. Only one "
                                           "output Pin or Port can be connected to a Sample Stream."),
              std::string::npos);
    // Dropping the only reference to the end is what frees the slot; there is no separate close
    // call.
    pFirst.Reset();
    EXPECT_TRUE(open_writer(*pStream));

    // Writers opening at once: exactly one wins every time.
    for (int nRound = 0; nRound < 50; ++nRound)
    {
        // A fresh stream for each round, so the slot is free again when the threads start. One
        // round could easily run without overlap, hence the repetition.
        auto pRace = make_object_ptr<cSampleStream>("race");
        std::atomic<int> nOpened{0};
        // The vector keeps the ends alive until all threads have been joined. If a thread dropped
        // its end early, the slot would be free again and a second thread could win rightfully.
        // Each thread writes only its own element, so no lock is needed.
        std::vector<object_ptr<ISampleOutStream>> vecEnds(4);
        std::vector<std::thread> vecThreads;
        for (auto& pEnd : vecEnds)
        {
            vecThreads.emplace_back([&] {
                pEnd = open_writer(*pRace);
                if (pEnd)
                {
                    ++nOpened;
                }
            });
        }
        for (auto& oThread : vecThreads)
        {
            oThread.join();
        }
        ASSERT_EQ(nOpened.load(), 1);
    }
}

TEST(SampleStream, AWrittenSampleIsSharedWhateverPointerItComesIn)
{
    // A holder passes its pointer to a non-const sample on as it is, seen
    // as a pointer to const, or copies it into a pointer to const first.
    struct tCase
    {
        const char* strName;
        bool bConstView;
    };
    const tCase aCases[] = {{"pointer to const", false}, {"pointer seen as const", true}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        auto pStream = make_object_ptr<cSampleStream>("s");
        tReader oReader;
        ASSERT_EQ(oReader.Open(*pStream), ERR_NOERROR);
        auto pWriter = open_writer(*pStream);
        // Watches the sample without keeping it alive, which lets the test tell whether the stream
        // still holds a reference.
        vexo::dava::ant::weak_object_ptr<ISample> pWatch;
        // Used only to compare addresses after delivery. The sample may be destroyed by then, so
        // this pointer must not be dereferenced.
        const IObject* pWritten = nullptr;
        {
            // The block ends the lifetime of both strong pointers made here. After it, only the
            // stream can be keeping the sample alive.
            object_ptr<cSample> pSample = make_object_ptr<cSample>();
            pSample->SetTime(815);
            object_ptr<ISample> pHeld(pSample);
            pWatch = vexo::dava::ant::weak_object_ptr<ISample>(pHeld);
            pWritten = vexo::dava::ant::dava_cast<const IObject*>(pHeld.Get());
            if (sCase.bConstView)
            {
                // Hands over the non-const pointer as it is and leaves the conversion to the call.
                // The other branch makes a pointer to const first, which is a separate smart
                // pointer to the same sample.
                ASSERT_EQ(pWriter->Write(pHeld), ERR_NOERROR);
            }
            else
            {
                ASSERT_EQ(pWriter->Write(object_ptr<const ISample>(pHeld)), ERR_NOERROR);
            }
            // The stream takes over the sample's time on writing, before a trigger has run. The
            // trigger time of 900 used below is kept apart from it.
            EXPECT_EQ(pStream->GetTime(), 815);
        }
        // The queue holds a reference of its own until the readers have it.
        EXPECT_TRUE(object_ptr<ISample>(pWatch));
        ASSERT_EQ(trigger(*pStream, 900), ERR_NOERROR);
        ASSERT_EQ(oReader.oSink.m_vecSeen.size(), 1u);
        EXPECT_EQ(oReader.oSink.m_vecSeen[0].pObject, pWritten);
        EXPECT_EQ(oReader.oSink.m_vecSeen[0].tmSample, 815);
        EXPECT_EQ(oReader.oSink.m_vecSeen[0].tmTime, 900);
        // And no more than that one.
        EXPECT_FALSE(object_ptr<ISample>(pWatch));
    }
}

// Follows the stream's type and time from their empty state, through the type given by a reader,
// to the values set by a writer.
TEST(SampleStream, TypeAndTimeOfTheStream)
{
    auto pStream = make_object_ptr<cSampleStream>("s");
    object_ptr<const IStreamType> pGot;
    // With no reader and no writer yet there is no type to return, which is an error, whereas the
    // time simply reads 0.
    EXPECT_EQ(code(pStream->GetType(pGot)), code(ERR_NOT_INITIALIZED));
    EXPECT_EQ(pStream->GetTime(), 0);

    const auto pInitial = plain_type();
    tReader oFirst;
    tReader oSecond;
    ASSERT_EQ(oFirst.Open(*pStream, ISampleStreamAccess::PushRead, pInitial), ERR_NOERROR);
    // The first reader's initial type stands: the different type object offered by the second
    // reader does not replace it, as the identity check below shows.
    ASSERT_EQ(oSecond.Open(*pStream, ISampleStreamAccess::PushRead, plain_type()), ERR_NOERROR);
    ASSERT_EQ(pStream->GetType(pGot), ERR_NOERROR);
    EXPECT_EQ(pGot.Get(), pInitial.Get());

    // Written but not yet flushed: type and time are the stream's already.
    auto pWriter = open_writer(*pStream);
    const auto pWritten = plain_type();
    ASSERT_EQ(pWriter->Write(pWritten), ERR_NOERROR);
    ASSERT_EQ(pWriter->Write(sample_at(4711)), ERR_NOERROR);
    ASSERT_EQ(pStream->GetType(pGot), ERR_NOERROR);
    EXPECT_EQ(pGot.Get(), pWritten.Get());
    EXPECT_EQ(pStream->GetTime(), 4711);
    EXPECT_TRUE(oFirst.oSink.m_vecSeen.empty());

    // The ends are named children of the stream.
    const IObject* pParent = nullptr;
    ASSERT_TRUE(vexo::dava::ant::dava_cast<const INamedGraphObject*>(oFirst.pEnd.Get())->GetParent(pParent).IsOk());
    EXPECT_EQ(pParent, vexo::dava::ant::dava_cast<const IObject*>(static_cast<const ISampleStream*>(pStream.Get())));
}

TEST(SampleStream, ForwardAllTriggersDecidesWhenSubItemsRun)
{
    struct tCase
    {
        bool bForwardAll;
        bool bWriteType; ///< a type instead of a sample
        std::vector<std::string> vecExpected;
    };
    // Each case writes one item and then triggers twice. Without forwarding, only the first
    // trigger has something to flush, so the sub-item runs once; with forwarding, the empty second
    // trigger runs it as well. The last case shows that a type alone counts as something to flush.
    const tCase aCases[] = {{false, false, {"sub"}},
                            {true, false, {"sub", "sub"}},
                            {false, true, {"sub"}}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.bForwardAll);
        // Declared before the stream and the sub-item, which writes through a plain pointer to it,
        // so the journal outlives them.
        vexo_streaming_test::cRunJournal oJournal;
        auto pStream = make_object_ptr<cSampleStream>("s");
        pStream->SetForwardAllTriggers(sCase.bForwardAll);
        auto pSub = vexo_streaming_test::make_recording_item("sub", &oJournal);
        ASSERT_TRUE(pStream->RegisterSubItem(object_ptr<ITriggerPipeItem>(pSub), ITriggerPipeSource::Normal).IsOk());
        auto pWriter = open_writer(*pStream);
        if (sCase.bWriteType)
        {
            ASSERT_EQ(pWriter->Write(plain_type()), ERR_NOERROR);
        }
        else
        {
            ASSERT_EQ(pWriter->Write(sample_at(1)), ERR_NOERROR);
        }
        ASSERT_EQ(trigger(*pStream), ERR_NOERROR);
        ASSERT_EQ(trigger(*pStream), ERR_NOERROR);
        EXPECT_EQ(oJournal.Names(), sCase.vecExpected);
    }

    // A timer activation flushes nothing and runs no sub-item.
    vexo_streaming_test::cRunJournal oJournal;
    auto pStream = make_object_ptr<cSampleStream>("s");
    auto pSub = vexo_streaming_test::make_recording_item("sub", &oJournal);
    ASSERT_TRUE(pStream->RegisterSubItem(object_ptr<ITriggerPipeItem>(pSub), ITriggerPipeSource::Normal).IsOk());
    tReader oReader;
    ASSERT_EQ(oReader.Open(*pStream), ERR_NOERROR);
    auto pWriter = open_writer(*pStream);
    ASSERT_EQ(pWriter->Write(sample_at(1)), ERR_NOERROR);
    // One sample is waiting here, so the empty sink and journal checked below mean that the run
    // was refused, not that there was nothing to deliver.
    EXPECT_EQ(code(pStream->Run(0, IRunnable::RUN_TIMER, nullptr, 0)), code(ERR_INVALID_ARG));
    EXPECT_TRUE(oJournal.Names().empty());
    EXPECT_TRUE(oReader.oSink.m_vecSeen.empty());
}

/// The nanoseconds of @p tmTime, wrapped as the conversion wraps them.
std::int64_t wrapped_nanoseconds(tTimeStamp tmTime)
{
    // Multiplies as unsigned because overflow of a signed integer is undefined, while unsigned
    // arithmetic wraps modulo 2 to the power of 64. INT64_MAX microseconds, for example, become
    // -1000 ns, and INT64_MIN becomes 0.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(tmTime) * 1000u);
}

TEST(SampleStream, MicrosecondTriggerReachesSinkAndSubItemsThroughItsNanoseconds)
{
    // The largest number of microseconds whose nanoseconds still fit into 64 bits. The times below
    // lie on both sides of this limit, positive and negative, as well as at the ends of the range.
    const tTimeStamp nLimit = INT64_MAX / 1000;
    const tTimeStamp aTimes[] = {5, -7, 0, nLimit, -nLimit, nLimit + 1, -nLimit - 1, INT64_MAX, INT64_MIN};
    // Older and newer sub-items alone (a list of one) and together.
    const std::vector<std::vector<bool>> vecSubs = {{false}, {true}, {false, true}};
    for (const tTimeStamp tmTime : aTimes)
    {
        const std::int64_t nNanoseconds = wrapped_nanoseconds(tmTime);
        for (const std::vector<bool>& vecNewer : vecSubs)
        {
            SCOPED_TRACE(std::to_string(tmTime) + " us, " + std::to_string(vecNewer.size()) + " sub-items");
            vexo_streaming_test::cRunJournal oJournal;
            auto pStream = make_object_ptr<cSampleStream>("s");
            // Registers the sub-items in list order; true stands for one that is run with
            // nanoseconds, false for one that is run with microseconds.
            for (const bool bNewer : vecNewer)
            {
                const object_ptr<ITriggerPipeItem> pSub =
                    bNewer ? object_ptr<ITriggerPipeItem>(vexo_streaming_test::make_recording_item_ns("newer", &oJournal))
                           : object_ptr<ITriggerPipeItem>(vexo_streaming_test::make_recording_item("older", &oJournal));
                ASSERT_TRUE(pStream->RegisterSubItem(pSub, ITriggerPipeSource::Normal).IsOk());
            }
            tReader oReader;
            ASSERT_EQ(oReader.Open(*pStream), ERR_NOERROR);
            auto pWriter = open_writer(*pStream);
            ASSERT_EQ(pWriter->Write(sample_at(1)), ERR_NOERROR);
            ASSERT_EQ(trigger(*pStream, tmTime), ERR_NOERROR);
            ASSERT_EQ(oReader.oSink.m_vecRunTimes.size(), 1u);
            // The sink gets microseconds computed back from the wrapped nanoseconds and not the
            // original value. Within the limit the two are equal; INT64_MAX arrives as -1, because
            // -1000 / 1000 is -1.
            EXPECT_EQ(oReader.oSink.m_vecRunTimes[0], nNanoseconds / 1000);
            const auto vecRecords = oJournal.Records();
            // A single trigger with a sample waiting runs each registered sub-item exactly once.
            ASSERT_EQ(vecRecords.size(), vecNewer.size());
            for (const auto& sRecord : vecRecords)
            {
                EXPECT_EQ(sRecord.bNanoseconds, sRecord.strName == "newer");
                // Both kinds of sub-item must agree on one moment: the newer gets the wrapped
                // nanoseconds, the older the same number divided by 1000.
                EXPECT_EQ(sRecord.nTime, sRecord.bNanoseconds ? nNanoseconds : nNanoseconds / 1000);
            }
        }
    }
}

TEST(SampleStream, AnswersItsInterfaces)
{
    auto pStream = make_object_ptr<cSampleStream>();
    const char* aIIDs[] = {"runnable.ant.base.vexo.iid",
                           "trigger_pipe_source.ant.streaming.vexo.iid",
                           "trigger_pipe_item.ant.streaming.vexo.iid",
                           "namedgraphobject.ant.streaming.vexo.iid",
                           "samplestream.ant.streaming.vexo.iid",
                           "internal_binding_proxy.hollow.streaming.vexo.iid",
                           "runnable.flash.base.vexo.iid",
                           "object.ant.dava.vexo.iid"};
    for (const char* strIID : aIIDs)
    {
        SCOPED_TRACE(strIID);
        tVoid* pInterface = nullptr;
        // The lookup goes by the identifier string, so this checks the exact text of each id
        // together with the pointer it yields.
        EXPECT_TRUE(static_cast<ITriggerPipeItem&>(*pStream).GetInterface(strIID, pInterface).IsOk());
        EXPECT_NE(pInterface, nullptr);
    }
    EXPECT_EQ(pStream->GetActivationType(), IRunnable::RUN_UNSPECIFIED);
}

TEST(SampleStream, ErrorReportsCarryTheStreamsName)
{
    struct tCase
    {
        const char* strName;  ///< null: never named
        const char* strGraph; ///< null: no parent
        const char* strReported;
    };
    // The reported name is the parent's name, a dot and the stream's own name, or a fixed text for
    // a stream without a name. The quotes belong to the search text: they keep 's' from matching
    // inside 'g.s'.
    const tCase aCases[] = {{nullptr, nullptr, "'unnamed_sample_stream'"},
                            {"s", nullptr, "'s'"},
                            {"s", "g", "'g.s'"}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strReported);
        vexo_streaming_test::cLogCapture oLog;
        auto pStream = sCase.strName ? make_object_ptr<cSampleStream>(sCase.strName) : make_object_ptr<cSampleStream>();
        // Created in each case but made the parent only if the case names a graph. It lives at
        // least as long as the checks that need the parent's name.
        auto pGraph = make_object_ptr<vexo_streaming_test::cFakeSampleStream>(sCase.strGraph ? sCase.strGraph : "");
        if (sCase.strGraph)
        {
            ASSERT_TRUE(pStream->SetParent(static_cast<const ITriggerPipeItem*>(pGraph.Get())).IsOk());
        }
        // The returned value says whether the error was taken, not which error it was. The stored
        // error is read back with GetStreamError.
        ASSERT_EQ(pStream->SetStreamError(tResult(ERR_FAILED, "broken", __LINE__, __FILE__, "")), ERR_NOERROR);
        EXPECT_EQ(code(pStream->GetStreamError()), code(ERR_FAILED));
        EXPECT_TRUE(oLog.Contains(vexo_util::log::Warning, sCase.strReported));
        EXPECT_TRUE(oLog.Contains(vexo_util::log::Warning, "stream_error"));
    }
}

TEST(SampleStreamRouting, RoutedStreamsReceiveWithinTheSameTrigger)
{
    vexo_streaming_test::cLogCapture oLog;
    auto pSource = make_object_ptr<cSampleStream>("source");
    auto pTarget = make_object_ptr<cSampleStream>("target");
    auto pSecond = make_object_ptr<cSampleStream>("second");
    tReader oSourceReader;
    tReader oTargetReader;
    tReader oSecondReader;
    ASSERT_EQ(oSourceReader.Open(*pSource), ERR_NOERROR);
    ASSERT_EQ(oTargetReader.Open(*pTarget), ERR_NOERROR);
    ASSERT_EQ(oSecondReader.Open(*pSecond), ERR_NOERROR);
    auto pWriter = open_writer(*pSource);
    const auto pType = plain_type();
    // Written before the routes exist and not flushed, so this type reaches the targets by two
    // ways: once when a route is attached and once with the source's batch.
    ASSERT_EQ(pWriter->Write(pType), ERR_NOERROR);

    EXPECT_EQ(code(pSource->AttachRouting(object_ptr<ISampleStream>())), code(ERR_POINTER));
    ASSERT_EQ(pSource->AttachRouting(as_stream(pTarget)), ERR_NOERROR);
    // Attaching the same target again succeeds without a second route. A second one would deliver
    // the sample twice and break the item list checked below.
    ASSERT_EQ(pSource->AttachRouting(as_stream(pTarget)), ERR_NOERROR); // one route only
    ASSERT_EQ(pSource->AttachRouting(as_stream(pSecond)), ERR_NOERROR);
    // The source's type went ahead into the targets' queues.
    object_ptr<const IStreamType> pGot;
    ASSERT_EQ(pTarget->GetType(pGot), ERR_NOERROR);
    EXPECT_EQ(pGot.Get(), pType.Get());

    const auto pSample = sample_at(7);
    ASSERT_EQ(pWriter->Write(pSample), ERR_NOERROR);
    // Only the source is triggered. The targets flush as part of that run, and what was put into
    // their queues at attaching goes out with the same batch.
    ASSERT_EQ(trigger(*pSource, 3), ERR_NOERROR);
    // Type at attaching, then the source's batch (type, sample), each once.
    const std::vector<IStreamItem::tType> vecRouted = {IStreamItem::StreamType, IStreamItem::StreamType,
                                                       IStreamItem::Sample};
    for (tReader* pReader : {&oTargetReader, &oSecondReader})
    {
        ASSERT_EQ(pReader->Kinds(), vecRouted);
        EXPECT_EQ(pReader->oSink.m_vecSeen[2].pObject, static_cast<const IObject*>(pSample.Get()));
        EXPECT_EQ(pReader->oSink.m_nBatchRuns, 1);
    }
    // The source's own reader sees just the type and the sample, without the additional type that
    // the targets received at attaching.
    EXPECT_EQ(oSourceReader.oSink.m_vecSeen.size(), 2u);

    // An error spreads downstream, each stream reporting under its own name.
    ASSERT_EQ(pSource->SetStreamError(tResult(ERR_FAILED, "upstream broke", __LINE__, __FILE__, "")), ERR_NOERROR);
    EXPECT_EQ(code(pTarget->GetStreamError()), code(ERR_FAILED));
    EXPECT_EQ(code(pSecond->GetStreamError()), code(ERR_FAILED));
    // The quoted names show that each target wrote its own report and that the source's name was
    // not simply repeated.
    EXPECT_TRUE(oLog.Contains(vexo_util::log::Warning, "'target'"));
    EXPECT_TRUE(oLog.Contains(vexo_util::log::Warning, "'second'"));

    // Detaching frees the target's writer slot; a second detach finds nothing.
    EXPECT_FALSE(open_writer(*pTarget));
    ASSERT_EQ(pSource->DetachRouting(as_stream(pTarget)), ERR_NOERROR);
    EXPECT_EQ(code(pSource->DetachRouting(as_stream(pTarget))), code(ERR_NOT_FOUND));
    EXPECT_EQ(code(pSource->DetachRouting(object_ptr<ISampleStream>())), code(ERR_POINTER));
    ASSERT_EQ(pWriter->Write(sample_at(8)), ERR_NOERROR);
    ASSERT_EQ(trigger(*pSource), ERR_NOERROR);
    // The detached target stays at its three items, while the stream that is still routed grows
    // from three to four.
    EXPECT_EQ(oTargetReader.oSink.m_vecSeen.size(), 3u);
    EXPECT_EQ(oSecondReader.oSink.m_vecSeen.size(), 4u);
    EXPECT_TRUE(open_writer(*pTarget));
}

TEST(SampleStreamRouting, RefusesTargetsWithAWriterAndCycles)
{
    auto pA = make_object_ptr<cSampleStream>("a");
    auto pB = make_object_ptr<cSampleStream>("b");
    auto pC = make_object_ptr<cSampleStream>("c");

    auto pBWriter = open_writer(*pB);
    // A route needs the target's only writer slot, so an open writer on the target blocks it.
    EXPECT_EQ(code(pA->AttachRouting(as_stream(pB))), code(ERR_DEVICE_IN_USE));
    EXPECT_EQ(code(pA->DetachRouting(as_stream(pB))), code(ERR_NOT_FOUND)); // no route was kept
    pBWriter.Reset();

    // To itself, or closing a ring: either would make a flush never end.
    EXPECT_EQ(code(pA->AttachRouting(as_stream(pA))), code(ERR_INVALID_ARG));
    // Builds the chain a, b, c. The direct targets alone would not reveal the ring closed by
    // routing c to a: the check has to follow the routes from a through b until it meets c again.
    ASSERT_EQ(pA->AttachRouting(as_stream(pB)), ERR_NOERROR);
    ASSERT_EQ(pB->AttachRouting(as_stream(pC)), ERR_NOERROR);
    const tResult oCycle = pC->AttachRouting(as_stream(pA));
    EXPECT_EQ(code(oCycle), code(ERR_INVALID_ARG));
    // ERR_INVALID_ARG may have other causes, so the text is checked as well to make sure that the
    // ring was the reason.
    EXPECT_NE(description_of(oCycle).find("cycle"), std::string::npos);
    // The refused routings left the targets' writer slots free.
    EXPECT_TRUE(open_writer(*pA));
}

// The middle stream has no reader, yet the sample has to pass through it, and one trigger on the
// first stream must be enough for the whole chain.
TEST(SampleStreamRouting, ChainFlushesEndToEnd)
{
    auto pA = make_object_ptr<cSampleStream>("a");
    auto pB = make_object_ptr<cSampleStream>("b");
    auto pC = make_object_ptr<cSampleStream>("c");
    ASSERT_EQ(pA->AttachRouting(as_stream(pB)), ERR_NOERROR);
    ASSERT_EQ(pB->AttachRouting(as_stream(pC)), ERR_NOERROR);
    tReader oReader;
    ASSERT_EQ(oReader.Open(*pC), ERR_NOERROR);
    auto pWriter = open_writer(*pA);
    ASSERT_EQ(pWriter->Write(sample_at(1)), ERR_NOERROR);
    ASSERT_EQ(trigger(*pA), ERR_NOERROR);
    ASSERT_EQ(oReader.oSink.m_vecSeen.size(), 1u);
    EXPECT_EQ(oReader.oSink.m_vecSeen[0].tmSample, 1);
    // The stream's last reference goes while a routing still writes into it.
    pC.Reset();
    ASSERT_EQ(pWriter->Write(sample_at(2)), ERR_NOERROR);
    ASSERT_EQ(trigger(*pA), ERR_NOERROR);
    // The second sample arrives as well, so the last stream goes on delivering without the test's
    // own reference to it.
    EXPECT_EQ(oReader.oSink.m_vecSeen.size(), 2u);
}

namespace
{

/// A request service that records what the stream asks of it.
class cRequestService : public vexo::dava::catwo::object<IStreamingRequests>
{
public:
    // Records the id and returns the prepared result. The request pointer is left untouched, so a
    // caller gets no request object even on success.
    tResult RequestSamples(vexo::dava::ant::iobject_ptr<IStreamingRequest>&, tUInt32 ui32SubStreamId,
                           const vexo::base::ant::IProperties* pProperties) override
    {
        m_vecRequested.push_back(ui32SubStreamId);
        EXPECT_EQ(pProperties, nullptr);
        return m_oRequestResult;
    }
    // Keeps a plain pointer without owning the handler. A handler therefore has to be unregistered
    // before it is destroyed, or the list would point to a dead object.
    tVoid RegisterStreamTypeHandler(IStreamTypeHandler& oHandler) override { m_vecHandlers.push_back(&oHandler); }
    // Removes the first matching entry and returns at once, because erasing makes the loop's
    // iterator invalid. Reaching the end of the list means that the handler was never registered
    // or was taken back twice, which fails the test.
    tVoid UnregisterStreamTypeHandler(IStreamTypeHandler& oHandler) override
    {
        for (auto itHandler = m_vecHandlers.begin(); itHandler != m_vecHandlers.end(); ++itHandler)
        {
            if (*itHandler == &oHandler)
            {
                m_vecHandlers.erase(itHandler);
                return;
            }
        }
        ADD_FAILURE() << "unregistering a handler that is not registered";
    }

    // Doubles as the tests' access to the stream: calling HandleNewStreamType on an entry plays
    // the part of the service announcing a type.
    std::vector<IStreamTypeHandler*> m_vecHandlers;
    std::vector<tUInt32> m_vecRequested;
    // Tests replace this to let later requests fail; it stays in force until it is set again.
    tResult m_oRequestResult = ERR_NOERROR;
};

// Reaches the proxy through the stream's internal interface and binds the server object to it. A
// failure to get the proxy is returned before pProxy is used.
tResult bind(ISampleStream& oStream, const object_ptr<IObject>& pServer)
{
    object_ptr<IBindingProxy> pProxy;
    tResult oResult = vexo::dava::ant::dava_cast<IInternalBindingProxy*>(&oStream)->GetInternalBindingProxy(pProxy);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    return pProxy->BindServerObject(pServer, object_ptr<const IBindingType>(make_object_ptr<cBindingType>("requests", "")));
}

} // namespace

TEST(SampleStreamSubStreams, RequestsTheFilteredSubStreamFromTheBoundService)
{
    vexo_streaming_test::cLogCapture oLog;
    // Lives outside the block so that it outlasts the stream; the handler list can then be
    // examined after the stream's end.
    auto pService = make_object_ptr<cRequestService>();
    {
        auto pStream = make_object_ptr<cSampleStream>("s");
        pStream->SetSubStreamFilter("video");
        ASSERT_EQ(bind(*pStream, pService), ERR_NOERROR);
        ASSERT_EQ(pService->m_vecHandlers.size(), 1u);

        // The type maps "video" to 5, and the filter is "video", so the stream has to ask for
        // substream 5.
        pService->m_vecHandlers[0]->HandleNewStreamType(with_substream("video", 5));
        EXPECT_EQ(pService->m_vecRequested, std::vector<tUInt32>{5});

        // Failures reach the stream's error, never the service.
        pService->m_vecHandlers[0]->HandleNewStreamType(with_substream("audio", 6));
        EXPECT_EQ(code(pStream->GetStreamError()), code(ERR_NOT_FOUND));
        pService->m_oRequestResult = tResult(ERR_NOT_SUPPORTED, "no such request", __LINE__, __FILE__, "");
        pService->m_vecHandlers[0]->HandleNewStreamType(with_substream("video", 5));
        // The name was found this time, but the service refused the request. Its error code takes
        // the place of the earlier ERR_NOT_FOUND.
        EXPECT_EQ(code(pStream->GetStreamError()), code(ERR_NOT_SUPPORTED));
        EXPECT_TRUE(oLog.Contains(vexo_util::log::Warning, "'s'"));
    }
    // The stream is gone: the service no longer holds its handler.
    EXPECT_TRUE(pService->m_vecHandlers.empty());

    // A filter set after binding registers with that service at once, and
    // taking it off takes the handler back.
    auto pStream = make_object_ptr<cSampleStream>("late");
    ASSERT_EQ(bind(*pStream, pService), ERR_NOERROR);
    pStream->SetSubStreamFilter("video");
    // The service was bound while no filter was set, so the stream must have remembered it to be
    // able to register now.
    EXPECT_EQ(pService->m_vecHandlers.size(), 1u);
    pStream->SetSubStreamFilter("");
    EXPECT_TRUE(pService->m_vecHandlers.empty());
}

TEST(SampleStreamSubStreams, FilterReachesOpenWritersAtOnceAndLaterOnes)
{
    const auto pType = with_substream("video", 3);
    object_ptr<cSample> pVideoSample = make_object_ptr<cSample>();
    pVideoSample->SetTime(1);
    // A sample of substream 3; sample_at gives samples of substream 0.
    vexo::streaming::hollow::set_sample_substream_id(*pVideoSample, 3);
    const object_ptr<const ISample> pVideo = pVideoSample;

    auto pEarly = make_object_ptr<cSampleStream>("early");
    tReader oEarly;
    ASSERT_EQ(oEarly.Open(*pEarly), ERR_NOERROR);
    auto pEarlyWriter = open_writer(*pEarly);
    // Set after the writer was opened, so the filter has to reach an end that is already in use.
    pEarly->SetSubStreamFilter("video");
    // Types pass the filter, and this one tells it that "video" means id 3. Samples are judged by
    // that id from here on.
    ASSERT_EQ(pEarlyWriter->Write(pType), ERR_NOERROR);
    ASSERT_EQ(pEarlyWriter->Write(sample_at(2)), ERR_NOERROR); // other substream: dropped
    ASSERT_EQ(pEarlyWriter->Write(pVideo), ERR_NOERROR);
    ASSERT_EQ(trigger(*pEarly), ERR_NOERROR);
    // The second argument is in parentheses because the macro would otherwise split it at the
    // comma inside the braces.
    ASSERT_EQ(oEarly.Kinds(), (std::vector<IStreamItem::tType>{IStreamItem::StreamType, IStreamItem::Sample}));
    EXPECT_EQ(oEarly.oSink.m_vecSeen[1].pObject, static_cast<const IObject*>(pVideo.Get()));

    auto pLate = make_object_ptr<cSampleStream>("late");
    pLate->SetSubStreamFilter("video");
    tReader oLate;
    ASSERT_EQ(oLate.Open(*pLate), ERR_NOERROR);
    auto pLateWriter = open_writer(*pLate);
    ASSERT_EQ(pLateWriter->Write(pVideo), ERR_NOERROR); // before the type: dropped
    ASSERT_EQ(pLateWriter->Write(pType), ERR_NOERROR);
    ASSERT_EQ(pLateWriter->Write(sample_at(2)), ERR_NOERROR); // other substream: dropped
    ASSERT_EQ(pLateWriter->Write(pVideo), ERR_NOERROR);
    ASSERT_EQ(trigger(*pLate), ERR_NOERROR);
    // Of the four items written, the type and the last sample remain. The same video sample is
    // dropped before the type and delivered after it, since its id means nothing to the filter
    // until the type is known.
    ASSERT_EQ(oLate.Kinds(), (std::vector<IStreamItem::tType>{IStreamItem::StreamType, IStreamItem::Sample}));
    EXPECT_EQ(oLate.oSink.m_vecSeen[1].pObject, static_cast<const IObject*>(pVideo.Get()));
}

TEST(SampleStream, WritersOnSeveralThreadsAndATriggerThreadLoseNothing)
{
    auto pStream = make_object_ptr<cSampleStream>("s");
    tReader oReader;
    ASSERT_EQ(oReader.Open(*pStream), ERR_NOERROR);
    // One writer shared by all threads, because the stream accepts a single writer end. The
    // threads therefore compete inside this object as well as in the stream.
    cSampleWriter oWriter;
    oWriter.SetName("w");
    ASSERT_EQ(oWriter.BeginStreaming(*pStream), ERR_NOERROR);

    constexpr int nThreads = 4;
    constexpr int nPerThread = 2000;
    std::atomic<int> nDone{0};
    // Triggers without pause until all writers have counted themselves done, so that flushing
    // overlaps with writing as much as possible.
    std::thread oTrigger([&] {
        tTimeStamp tmTime = 0;
        while (nDone.load() < nThreads)
        {
            trigger(*pStream, ++tmTime);
        }
    });
    std::vector<std::thread> vecWriters;
    for (int nThread = 0; nThread < nThreads; ++nThread)
    {
        // The thread number is captured by value, since the loop variable changes while the
        // threads are already running.
        vecWriters.emplace_back([&, nThread] {
            for (int n = 0; n < nPerThread; ++n)
            {
                // The sample time encodes thread and position: thread 2, sample 5 gives 2000005.
                // With 2000 samples per thread the ranges cannot overlap.
                EXPECT_EQ(oWriter.Transmit(sample_at(nThread * 1000000 + n)), ERR_NOERROR);
                if (n % 700 == 0)
                {
                    // The writer's own flush competes with the trigger.
                    oWriter << flush<cSampleWriter>;
                }
            }
            ++nDone;
        });
    }
    for (auto& oThread : vecWriters)
    {
        oThread.join();
    }
    oTrigger.join();
    // The trigger thread may have run for the last time before the last samples came in, so one
    // more trigger delivers what is left.
    ASSERT_EQ(trigger(*pStream), ERR_NOERROR);

    // Holds the next position expected from each thread. Samples of different threads may mix
    // freely, but within one thread they must come without gap, repetition or change of order.
    std::vector<int> vecNext(nThreads, 0);
    for (const tSeen& sSeen : oReader.oSink.m_vecSeen)
    {
        const int nThread = static_cast<int>(sSeen.tmSample / 1000000);
        ASSERT_EQ(sSeen.tmSample % 1000000, vecNext[nThread]);
        ++vecNext[nThread];
    }
    // The loop above cannot notice samples missing at the end of a thread's sequence; the final
    // counts do.
    EXPECT_EQ(vecNext, std::vector<int>(nThreads, nPerThread));
}

TEST(SampleStream, PinsWriterAndReaderEndToEnd)
{
    auto pStream = make_object_ptr<cSampleStream>("s");
    auto pOutPin = make_object_ptr<cOutPin>();
    auto pInPin = make_object_ptr<cInPin>();
    cSampleWriter oWriter;
    oWriter.SetName("out");
    oWriter.ResetPin(pOutPin);
    // Held by pointer so that the test can destroy the reader in mid-stream while its pin stays
    // connected.
    auto pReader = std::make_unique<sample_reader<>>();
    pReader->SetName("in");
    pReader->ResetPin(pInPin);
    ASSERT_EQ(pOutPin->Connect(as_stream(pStream)), ERR_NOERROR);
    ASSERT_EQ(pInPin->Connect(as_stream(pStream)), ERR_NOERROR);

    // Both pins are connected: a second writer pin is refused and keeps
    // nothing open.
    auto pSecondPin = make_object_ptr<cOutPin>();
    cSampleWriter oSecond;
    oSecond.ResetPin(pSecondPin);
    EXPECT_EQ(code(pSecondPin->Connect(as_stream(pStream))), code(ERR_DEVICE_IN_USE));

    const auto pSample = sample_at(42);
    oWriter << pSample;
    ASSERT_EQ(trigger(*pStream), ERR_NOERROR);
    object_ptr<const ISample> pGot;
    ASSERT_EQ(pReader->GetNextSample(pGot), ERR_NOERROR);
    // The same object comes out at the far end, so neither the pins nor the reader made a copy.
    EXPECT_EQ(pGot.Get(), pSample.Get());
    pGot.Reset();

    // A reader destroyed while streaming leaves its pin and the stream; the
    // next trigger reaches no reader at all.
    pReader.reset();
    oWriter << sample_at(43);
    EXPECT_EQ(trigger(*pStream), ERR_NOERROR);
    // The pin has outlived its reader and is still connected, so it must be possible to disconnect
    // it in the normal way.
    EXPECT_EQ(pInPin->Disconnect(), ERR_NOERROR);
}
