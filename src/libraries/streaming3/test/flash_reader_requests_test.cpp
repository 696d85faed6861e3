// A newer reader and the request broker of its stream's writer: type
// updates on the announcing thread, requests upstream, and a reader that
// ends or goes while the broker stays bound.
#include <vexostreaming3/request_broker.h>
#include <vexostreaming3/requestable_writer.h>
#include <vexostreaming3/samplereader_flash.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplewriter_flash.h>
#include <vexostreaming3/streamtype.h>

#include "support/recording_sink.h"
#include "support/result_code.h"

#include <vexobase/property.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace vexo::streaming;
using vexo::base::ant::cProperties;
using vexo::base::ant::IProperties;
using vexo::base::ant::IRunnable;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo_streaming_test::code;
using vexo_streaming_test::sample_at;

// A flash sample writer that can also carry a request broker. SetBroker hands the broker over, and
// a reader first hears from it once BeginStreaming has bound the writer to the stream.
typedef hollow::writer_with_request_broker<flash::cSampleWriter> tWriter;
typedef flash::sample_reader<ant::cDynamicSampleReaderQueue, true, ant::ISampleStreamAccess::Push>
    tReader;
typedef object_ptr<const ant::IStreamType> tType;

// Each call builds a new object, so two results differ in address although their content is the
// same. The tests rely on that to tell by pointer which update arrived.
tType anonymous_type()
{
    return make_object_ptr<ant::cStreamType>(ant::stream_meta_type_anonymous());
}

/// A stream whose writer publishes a broker that records its callbacks.
struct tStand
{
    object_ptr<flash::cSampleStream> pStream = make_object_ptr<flash::cSampleStream>("s");
    std::unique_ptr<tWriter> pWriter = std::make_unique<tWriter>();
    // Members are initialised in the order of their declaration, and this initialiser reads
    // pWriter.get(). Declared above pWriter, the broker would be built from a pointer that is not
    // set yet.
    object_ptr<hollow::cRequestBroker> pBroker =
        make_object_ptr<hollow::cRequestBroker>(pWriter.get());
    std::vector<std::string> vecCalls;

    tStand()
    {
        pWriter->SetBroker(object_ptr<hollow::IStreamingRequests>(pBroker));
        // Both callbacks capture this and write to vecCalls, so a stand must stay at its address
        // for as long as the broker holds them.
        pBroker->SetCallbacks(
            [this](tUInt32 nId, const IProperties* pProperties) {
                // The text shows whether properties came along: id 5 with a properties pointer
                // gives "enable 5 props", with a null pointer only "enable 5".
                vecCalls.push_back("enable " + std::to_string(nId) + (pProperties ? " props" : ""));
            },
            [this](tUInt32 nId) { vecCalls.push_back("disable " + std::to_string(nId)); });
    }
    // The writer goes here, in the destructor's body, while all other members still live. Left to
    // member destruction it would go after vecCalls and pBroker, since members are destroyed in
    // reverse order, and a late callback would write to a dead vector.
    ~tStand() { pWriter.reset(); }

    // A failed ASSERT returns from Begin only; the calling test records the failure and runs on.
    tVoid Begin() { ASSERT_EQ(code(ERR_NOERROR), code(pWriter->BeginStreaming(*pStream))); }
};

/// A reader that records the types it hears of synchronously.
struct tTypeReader
{
    tReader oReader;
    // Bare addresses, for counting and comparing. They keep no type alive, so a test that compares
    // them must hold the type itself, or a later type could reuse the address.
    std::vector<const ant::IStreamType*> vecTypes;

    tTypeReader()
    {
        // The callback is set on construction, before a test can begin streaming, so the type
        // handed over on attaching is recorded too. It captures this, so the object must not be
        // moved.
        oReader.SetSynchronousTypeUpdateCallback(
            [this](const iobject_ptr<const ant::IStreamType>& pType)
            {
                vecTypes.push_back(pType.Get());
                return tResult(ERR_NOERROR);
            });
    }
};

// The broker remembers its current type. Whichever side begins last completes the path, and the
// reader then hears that type once; later updates reach it directly from UpdateType, with no
// trigger of the stream.
TEST(FlashReaderRequests, TheTypeArrivesOnAttachInEitherOrderAndFollowsEveryUpdate)
{
    for (const bool bWriterFirst : {true, false})
    {
        SCOPED_TRACE(bWriterFirst ? "writer first" : "reader first");
        tStand oStand;
        tTypeReader oReader;
        const tType pFirst = anonymous_type();
        if (bWriterFirst)
        {
            oStand.Begin();
            oStand.pBroker->UpdateType(pFirst);
            ASSERT_EQ(code(ERR_NOERROR), code(oReader.oReader.BeginStreaming(*oStand.pStream)));
        }
        else
        {
            ASSERT_EQ(code(ERR_NOERROR), code(oReader.oReader.BeginStreaming(*oStand.pStream)));
            // This update comes before the writer has begun, so the broker can only keep the type.
            // The Begin below delivers it.
            oStand.pBroker->UpdateType(pFirst);
            EXPECT_TRUE(oReader.vecTypes.empty()) << "no broker bound yet";
            oStand.Begin();
        }
        // One entry in both orders: the remembered type is neither lost when the reader is early
        // nor delivered twice when it is late.
        ASSERT_EQ(oReader.vecTypes.size(), 1u);
        EXPECT_EQ(oReader.vecTypes[0], pFirst.Get());
        const tType pSecond = anonymous_type();
        oStand.pBroker->UpdateType(pSecond);
        ASSERT_EQ(oReader.vecTypes.size(), 2u);
        EXPECT_EQ(oReader.vecTypes[1], pSecond.Get());
        // The synchronous type is no stream item: last type and validity stay.
        object_ptr<const ant::IStreamType> pLast;
        // The result is left unchecked; what counts is that pLast stays null although two types
        // have been announced by now.
        oReader.oReader.GetLastType(pLast);
        EXPECT_FALSE(pLast);
    }
}

// A request lives as long as its object. RequestSamples runs the broker's enable callback before
// it returns, and dropping the last reference runs the disable callback with the same id.
TEST(FlashReaderRequests, RequestsReachTheBrokerAndTheirReleaseEndsThem)
{
    tStand oStand;
    oStand.Begin();
    tReader oReader;
    ASSERT_EQ(code(ERR_NOERROR), code(oReader.BeginStreaming(*oStand.pStream)));
    // Holds no entries, yet the record says "props", because the callback tests the pointer and
    // not the content.
    cProperties oProperties;
    object_ptr<hollow::IStreamingRequest> pRequest;
    ASSERT_EQ(code(ERR_NOERROR), code(oReader.RequestSamples(pRequest, 5, &oProperties)));
    EXPECT_EQ(oStand.vecCalls, (std::vector<std::string>{"enable 5 props"}));
    pRequest.Reset();
    EXPECT_EQ(oStand.vecCalls, (std::vector<std::string>{"enable 5 props", "disable 5"}));
}

// Two ways to leave a bound broker are compared: EndStreaming on a reader that lives on, and
// destruction without EndStreaming. Both must take the reader off the broker's list of receivers.
TEST(FlashReaderRequests, AnEndedOrGoneReaderIsReachedNoMore)
{
    tStand oStand;
    oStand.Begin();
    tTypeReader oEnded;
    ASSERT_EQ(code(ERR_NOERROR), code(oEnded.oReader.BeginStreaming(*oStand.pStream)));
    auto pGone = std::make_unique<tTypeReader>();
    ASSERT_EQ(code(ERR_NOERROR), code(pGone->oReader.BeginStreaming(*oStand.pStream)));
    oStand.pBroker->UpdateType(anonymous_type());
    // Both readers must have heard the first type. Otherwise the silence checked further down
    // would also pass for readers that were never attached.
    ASSERT_EQ(oEnded.vecTypes.size(), 1u);
    ASSERT_EQ(pGone->vecTypes.size(), 1u);

    EXPECT_EQ(code(ERR_NOERROR), code(oEnded.oReader.EndStreaming()));
    pGone.reset();
    // AddressSanitizer sees it when the broker still calls the gone one.
    oStand.pBroker->UpdateType(anonymous_type());
    EXPECT_EQ(oEnded.vecTypes.size(), 1u);

    object_ptr<hollow::IStreamingRequest> pRequest;
    // Without a way to the broker the call still succeeds and fills pRequest, so a caller needs no
    // special case. Only the empty vecCalls shows that nothing was enabled.
    EXPECT_EQ(code(ERR_NOERROR), code(oEnded.oReader.RequestSamples(pRequest, 3, nullptr)));
    EXPECT_TRUE(pRequest);
    EXPECT_TRUE(oStand.vecCalls.empty()) << "an ended reader has no request path";

    // Begun again, it is reached again.
    ASSERT_EQ(code(ERR_NOERROR), code(oEnded.oReader.BeginStreaming(*oStand.pStream)));
    // No further UpdateType is needed: attaching hands over the broker's current type, so the
    // count goes from 1 to 2.
    EXPECT_EQ(oEnded.vecTypes.size(), 2u);
}

// UpdateType runs the callback on the announcing thread, so an exception that got through would
// hit the writer's side. The reader catches it and reports it, like a returned failure, through
// its stream error callback.
TEST(FlashReaderRequests, FailuresOfTheSynchronousCallbackAreStreamErrorsNotExceptions)
{
    for (const bool bThrow : {false, true})
    {
        SCOPED_TRACE(bThrow ? "throws" : "fails");
        tStand oStand;
        oStand.Begin();
        tReader oReader;
        std::vector<tResult> vecErrors;
        oReader.SetSynchronousTypeUpdateCallback(
            [bThrow](const iobject_ptr<const ant::IStreamType>&) -> tResult
            {
                if (bThrow)
                {
                    throw std::runtime_error("layout unknown");
                }
                // A returned failure must keep its own code and text on the way to the error
                // callback.
                return tResult(ERR_INVALID_TYPE, "layout refused", 1, "f", "g");
            });
        oReader.SetStreamErrorCallback(
            [&](tResult oError)
            {
                vecErrors.push_back(oError);
                return tResult(ERR_NOERROR);
            });
        // No type has been announced yet, so attaching causes no error. The single entry expected
        // below stems from the one UpdateType that follows.
        ASSERT_EQ(code(ERR_NOERROR), code(oReader.BeginStreaming(*oStand.pStream)));
        EXPECT_NO_THROW(oStand.pBroker->UpdateType(anonymous_type()));
        ASSERT_EQ(vecErrors.size(), 1u);
        // An exception carries no result code and becomes ERR_FAILED with its what() text; a
        // returned result arrives as ERR_INVALID_TYPE, unchanged.
        EXPECT_EQ(code(vecErrors[0]), bThrow ? code(ERR_FAILED) : code(ERR_INVALID_TYPE));
        EXPECT_NE(std::string(vecErrors[0].GetDescription())
                      .find(bThrow ? "layout unknown" : "layout refused"),
                  std::string::npos);
    }
}

// The reader's streaming ends and begins again on one thread while the
// writer flushes on another and the filter reads on a third.
TEST(FlashReaderRequests, AReaderEndingDuringAFlush)
{
    // Both modes run the same race, since the flushing thread enters the reader in each of them.
    for (const ant::ISampleStreamAccess::tMode eMode :
         {ant::ISampleStreamAccess::Push, ant::ISampleStreamAccess::PushRead})
    {
        SCOPED_TRACE(eMode);
        auto pStream = make_object_ptr<flash::cSampleStream>("s");
        flash::cSampleWriter oWriter;
        ASSERT_EQ(code(ERR_NOERROR), code(oWriter.BeginStreaming(*pStream)));
        ant::cDynamicSampleReaderQueue oQueue;
        flash::cSampleReader oReader(oQueue, eMode, true);
        ASSERT_EQ(code(ERR_NOERROR), code(oReader.BeginStreaming(*pStream)));
        const std::vector<object_ptr<const ant::ISample>> vecSamples = {sample_at(1), sample_at(2),
                                                                        sample_at(3)};

        // Ends the loops of both threads. It is atomic because this thread writes it while the
        // others read it.
        std::atomic<bool> bStop{false};
        std::atomic<int> nRead{0};
        std::thread oFlusher(
            [&]()
            {
                for (tTimeStamp tmTime = 0; !bStop; ++tmTime)
                {
                    for (const auto& pSample : vecSamples)
                    {
                        oWriter.Write(pSample);
                    }
                    // Written samples reach the reader only with a trigger, so each pass makes one
                    // flush of three samples that can collide with EndStreaming.
                    pStream->Run(tmTime, IRunnable::RUN_TRIGGER, nullptr, 0);
                }
            });
        std::thread oFilter(
            [&]()
            {
                object_ptr<const ant::ISample> pSample;
                while (!bStop)
                {
                    // Failures are expected here: the queue may be empty or the reader between two
                    // rounds. Only successful reads count.
                    if (oReader.GetNextSample(pSample).IsOk())
                    {
                        ++nRead;
                    }
                    // Adds a second way of emptying the queue to the race, beside GetNextSample.
                    oReader.ReadAllAvailableItems();
                }
            });
        for (int nRound = 0; nRound < 300; ++nRound)
        {
            // The writer never pauses, so the reader has to leave the stream while a flush may be
            // inside it.
            oReader.EndStreaming();
            ASSERT_EQ(code(ERR_NOERROR), code(oReader.BeginStreaming(*pStream)));
        }
        // Until the filter has read something, so the rounds overlapped.
        while (nRead.load() == 0)
        {
            std::this_thread::yield();
        }
        bStop = true;
        // Both threads use this round's locals by reference, so they must be joined before the
        // scope of the mode ends.
        oFlusher.join();
        oFilter.join();
        oReader.EndStreaming();
        EXPECT_GT(nRead.load(), 0);
    }
}

} // namespace
