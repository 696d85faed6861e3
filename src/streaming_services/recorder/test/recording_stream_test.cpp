// The recording stream of a recorder pin over a stream stand-in that holds
// the items of one flush and runs the reader's push sink, and over the
// library's own sample streams: the items handed to the recorder with
// their ids, times and stream times, triggers, the current type, the sample
// serializer of the pin, streaming starts and ends, and failures.
#include "support/fake_reference_clock.h"
#include "support/fake_sample_stream.h"
#include "support/recording_sink.h"

#include <vexorecorder/recording_stream.h>

#include <vexostreaming3/configurable_pin.h>
#include <vexostreaming3/pin.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplewriter.h>
#include <vexostreaming3/streamitem.h>
#include <vexostreaming3/streamtype.h>

#include <vexobase/property_path.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{

using vexo::base::ant::IRunnable;
using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::recorder::cRecordingSampleStreamReader;
using vexo::recorder::cRecordingStream;
using vexo::recorder::IRecordingStreamTarget;
using vexo::streaming::ant::cStreamItem;
using vexo::streaming::ant::cStreamType;
using vexo::streaming::ant::ISample;
using vexo::streaming::ant::ISampleInStream;
using vexo::streaming::ant::ISampleStream;
using vexo::streaming::ant::ISampleStreamAccess;
using vexo::streaming::ant::IStreamType;
using vexo_streaming_test::sample_at;

struct video_type
{
    static constexpr const tChar* MetaTypeName = "test/video";
    static tVoid SetProperties(const iobject_ptr<vexo::base::ant::IProperties>&) {}
};

struct audio_type
{
    static constexpr const tChar* MetaTypeName = "test/audio";
    static tVoid SetProperties(const iobject_ptr<vexo::base::ant::IProperties>&) {}
};

// Creates a new type object on each call, so two results for the same T share a meta type name but
// differ as pointers. Tests rely on this to tell the requested type from an equal one read out of
// the stream.
template <typename T>
object_ptr<const IStreamType> make_type()
{
    return make_object_ptr<cStreamType>(T());
}

// A null type gives an empty string, so a missing type shows up as a failed name comparison
// instead of a crash.
std::string type_name(const iobject_ptr<const IStreamType>& pType)
{
    std::string strName;
    if (pType.Get() != nullptr)
    {
        pType->GetMetaTypeName(vexo::base::ant::vexo_string<std::string>(&strName));
    }
    return strName;
}

/// What the recorder was handed, one entry per push.
struct tPushed
{
    std::string strKind;
    tUInt32 nStreamId;
    // Serves for identity checks and holds no reference: a test that compares it must keep the
    // object alive itself. Triggers log nullptr here.
    const vexo::dava::ant::IObject* pObject;
    // In nanoseconds, while the runnables take their time in microseconds: a run at 1500 is logged
    // as 1500000.
    tInt64 nTime;
    tInt64 nStreamTime;
};

// Holds a mutex and so cannot be copied. The recording stream works on this very object, which is
// why a test can change the clock or the failure point after constructing the stream.
class cTarget : public IRecordingStreamTarget
{
public:
    // A start value other than zero separates a stream time read from this clock from the zero
    // that is expected without one.
    cTarget() { m_pClock->SetStreamTime(tNanoSeconds(777000)); }
    virtual ~cTarget() = default;

    tResult PushType(tUInt32 nStreamId, const iobject_ptr<const IStreamType>& pType,
                     tNanoSeconds tmTime, tNanoSeconds tmStreamTime) override
    {
        return Pushed({"type", nStreamId, pType.Get(), tmTime.nCount, tmStreamTime.nCount});
    }
    tResult PushSample(tUInt32 nStreamId, const iobject_ptr<const ISample>& pSample,
                       tNanoSeconds tmTime, tNanoSeconds tmStreamTime) override
    {
        return Pushed({"sample", nStreamId, pSample.Get(), tmTime.nCount, tmStreamTime.nCount});
    }
    tResult PushTrigger(tUInt32 nStreamId, tNanoSeconds tmTime, tNanoSeconds tmStreamTime) override
    {
        return Pushed({"trigger", nStreamId, nullptr, tmTime.nCount, tmStreamTime.nCount});
    }
    // Hands out an empty pointer once m_bWithClock is cleared, which is how a test takes the clock
    // away from a recording that already exists.
    object_ptr<vexo::services::giant::IReferenceClock> GetClock() const override
    {
        return m_bWithClock ? object_ptr<vexo::services::giant::IReferenceClock>(m_pClock)
                            : object_ptr<vexo::services::giant::IReferenceClock>();
    }

    // Returns a copy made under the lock, so a test can go on comparing it while later pushes
    // extend the log.
    std::vector<tPushed> Items()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecItems;
    }

    object_ptr<vexo_streaming_test::cFakeReferenceClock> m_pClock =
        vexo_streaming_test::make_fake_reference_clock();
    bool m_bWithClock = true;
    /// Pushes from this one on fail.
    std::size_t m_nFailFrom = static_cast<std::size_t>(-1);

private:
    // Counts pushes from zero, refused ones included, and logs those below m_nFailFrom. With
    // m_nFailFrom = 1 the first push has number 0 and is kept; the second has number 1 and fails,
    // as do all after it.
    tResult Pushed(const tPushed& sItem)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        if (m_nPushes++ >= m_nFailFrom)
        {
            // The function name here differs from those of the recording stream, so a test can see
            // that the code came from the target while the stream put in its own function name on
            // the way up.
            return tResult(ERR_MEMORY, "queue full", 93, "recorder.h", "PushToQueue");
        }
        m_vecItems.push_back(sItem);
        return ERR_NOERROR;
    }

    std::mutex m_oMutex;
    std::vector<tPushed> m_vecItems;
    std::size_t m_nPushes = 0;
};

/// A reader end holding what the test puts into it.
class cHeldInStream : public vexo::dava::catwo::object<ISampleInStream>
{
public:
    ISampleStreamAccess::tMode GetMode() const override { return ISampleStreamAccess::PushRead; }
    tResult SetStreamError(const tResult&) override { return ERR_NOERROR; }
    // Gives one item per call and ERR_EMPTY once none is left, which tells a reader to stop. The
    // time argument is ignored. The item is removed even if copying it failed, so a reader cannot
    // loop on it.
    tResult Read(vexo::streaming::ant::IStreamItem& oItem, tTimeStamp) const override
    {
        if (m_oItems.empty())
        {
            return ERR_EMPTY;
        }
        const tResult oCopy = m_oItems.front().CopyTo(oItem);
        m_oItems.pop_front();
        return oCopy;
    }

    // Mutable because Read is const but takes items out. Its size after a run tells how many items
    // the reader left unread.
    mutable std::deque<cStreamItem> m_oItems;
};

/// A stream that opens one held reader end per Open and keeps what it was
/// opened with.
class cHoldingStream : public vexo_streaming_test::cFakeSampleStream
{
public:
    using cFakeSampleStream::cFakeSampleStream;
    using cFakeSampleStream::Open;

    tResult Open(const tChar* strName, iobject_ptr<ISampleInStream>& pInStream,
                 const iobject_ptr<const IStreamType>& pInitialType, IPushReadEventSink*& pSink,
                 ISampleStreamAccess::tMode eMode, std::size_t szQueueSize) override
    {
        // The arguments are noted before the result is decided, so a refused open is recorded and
        // counted too.
        m_strOpenName = strName;
        m_strOpenType = type_name(pInitialType);
        m_eOpenMode = eMode;
        m_szOpenQueueSize = szQueueSize;
        ++m_nOpens;
        if (m_oOpenResult.IsFailed())
        {
            // Returns before the sink and the end are replaced: both keep their values from the
            // previous open, and pInStream stays as the caller passed it.
            return m_oOpenResult;
        }
        m_pSink = pSink;
        // Each successful open replaces the end, so after a second reader has opened, Flush feeds
        // that reader and no longer the first.
        m_pEnd = make_object_ptr<cHeldInStream>();
        return pInStream.Reset(object_ptr<ISampleInStream>(m_pEnd));
    }

    /// One flush: the items into the end, then its push sink, time in µs.
    tResult Flush(tTimeStamp tmTime, const std::vector<cStreamItem>& vecItems)
    {
        // The items must be in the end before the sink runs, because the sink fetches them through
        // Read and gets none as arguments.
        for (const cStreamItem& oItem : vecItems)
        {
            m_pEnd->m_oItems.push_back(oItem);
        }
        return m_pSink->Run(tmTime, IRunnable::RUN_PUSH, nullptr, 0);
    }

    std::string m_strOpenName;
    std::string m_strOpenType;
    // The mode and the queue size below start with values the test does not expect (Push for
    // PushRead, 99 for 0), so its checks cannot pass without an Open.
    ISampleStreamAccess::tMode m_eOpenMode = ISampleStreamAccess::Push;
    std::size_t m_szOpenQueueSize = 99;
    int m_nOpens = 0;
    tResult m_oOpenResult = ERR_NOERROR;
    // Not owned; it points into the recording stream that opened last and is valid as long as that
    // recording lives. EndStreaming does not clear it.
    IPushReadEventSink* m_pSink = nullptr;
    object_ptr<cHeldInStream> m_pEnd;
};

class RecordingStream : public ::testing::Test
{
protected:
    std::vector<tPushed> Items() { return m_oTarget.Items(); }

    // Declared before the recording and so destroyed after it, as the recording refers to this
    // target during its whole life.
    cTarget m_oTarget;
    object_ptr<cHoldingStream> m_pStream = make_object_ptr<cHoldingStream>("source");
    // Held by value, as the recorder's stream list holds them.
    std::unique_ptr<cRecordingStream> m_pRecording =
        std::make_unique<cRecordingStream>(3, "video", make_type<video_type>(), m_oTarget, true);
};

TEST_F(RecordingStream, BeginStreamingOpensThePushReadEndWithNameAndType)
{
    ASSERT_EQ(m_pRecording->BeginStreaming(*m_pStream), ERR_NOERROR);
    EXPECT_EQ(m_pStream->m_strOpenName, "video");
    EXPECT_EQ(m_pStream->m_strOpenType, "test/video");
    EXPECT_EQ(m_pStream->m_eOpenMode, ISampleStreamAccess::PushRead);
    EXPECT_EQ(m_pStream->m_szOpenQueueSize, 0u);
    // The sink is the recording stream itself. The cast converts to the base class first, so that
    // both pointers refer to the same subobject.
    EXPECT_EQ(m_pStream->m_pSink,
              static_cast<ISampleStream::IPushReadEventSink*>(m_pRecording.get()));
    EXPECT_EQ(m_pRecording->GetStreamId(), 3u);
}

TEST_F(RecordingStream, OneFlushGivesItsItemsInOrderWithOneTimeAndStreamTime)
{
    ASSERT_EQ(m_pRecording->BeginStreaming(*m_pStream), ERR_NOERROR);
    const object_ptr<const IStreamType> pAudio = make_type<audio_type>();
    const object_ptr<const ISample> pFirst = sample_at(10);
    const object_ptr<const ISample> pSecond = sample_at(20);
    ASSERT_EQ(m_pStream->Flush(1500, {cStreamItem(pAudio), cStreamItem(pFirst), cStreamItem(pSecond)}),
              ERR_NOERROR);
    // Moving the clock between the flushes shows that the stream time belongs to a flush: the last
    // sample must carry 888000, not the 777000 found at the first one.
    m_oTarget.m_pClock->SetStreamTime(tNanoSeconds(888000));
    ASSERT_EQ(m_pStream->Flush(1600, {cStreamItem(pFirst)}), ERR_NOERROR);

    const std::vector<tPushed> vecItems = Items();
    ASSERT_EQ(vecItems.size(), 4u);
    const std::vector<tPushed> vecExpected = {
        {"type", 3, pAudio.Get(), 1500000, 777000},
        {"sample", 3, pFirst.Get(), 1500000, 777000},
        {"sample", 3, pSecond.Get(), 1500000, 777000},
        {"sample", 3, pFirst.Get(), 1600000, 888000},
    };
    for (std::size_t nItem = 0; nItem < vecExpected.size(); ++nItem)
    {
        SCOPED_TRACE(nItem);
        EXPECT_EQ(vecItems[nItem].strKind, vecExpected[nItem].strKind);
        EXPECT_EQ(vecItems[nItem].nStreamId, vecExpected[nItem].nStreamId);
        // Handed on by reference: the very objects written.
        EXPECT_EQ(vecItems[nItem].pObject, vecExpected[nItem].pObject);
        EXPECT_EQ(vecItems[nItem].nTime, vecExpected[nItem].nTime);
        EXPECT_EQ(vecItems[nItem].nStreamTime, vecExpected[nItem].nStreamTime);
    }
    // A type item has two effects: it is pushed like a sample, and it becomes the current type,
    // here as the same object that was written.
    EXPECT_EQ(m_pRecording->GetCurrentType().Get(), pAudio.Get());
}

TEST_F(RecordingStream, ATriggerGivesOneTriggerItemAlsoWithoutSamples)
{
    ASSERT_EQ(m_pRecording->BeginStreaming(*m_pStream), ERR_NOERROR);
    // This waiting sample is the probe: if the trigger read the end, a sample entry would appear
    // in the log and the end would be empty.
    m_pStream->m_pEnd->m_oItems.push_back(cStreamItem(sample_at(1)));
    IRunnable& oTrigger = m_pRecording->TriggerRunnable();
    EXPECT_EQ(oTrigger.GetActivationType(), IRunnable::RUN_TRIGGER);
    ASSERT_EQ(oTrigger.Run(2500, IRunnable::RUN_TRIGGER, nullptr, 0), ERR_NOERROR);
    // Push delivered: the trigger leaves the end to the push event.
    const std::vector<tPushed> vecItems = Items();
    ASSERT_EQ(vecItems.size(), 1u);
    EXPECT_EQ(vecItems[0].strKind, "trigger");
    EXPECT_EQ(vecItems[0].nStreamId, 3u);
    EXPECT_EQ(vecItems[0].pObject, nullptr);
    EXPECT_EQ(vecItems[0].nTime, 2500000);
    EXPECT_EQ(vecItems[0].nStreamTime, 777000);
    EXPECT_EQ(m_pStream->m_pEnd->m_oItems.size(), 1u);
    // Without streaming too.
    ASSERT_EQ(m_pRecording->EndStreaming(), ERR_NOERROR);
    ASSERT_EQ(oTrigger.Run(2600, IRunnable::RUN_TRIGGER, nullptr, 0), ERR_NOERROR);
    EXPECT_EQ(Items().size(), 2u);
}

// The last constructor argument is false here, so no push event will fetch the items. The trigger
// has to empty the end itself, and its own item must come after the samples that were waiting.
// Both carry the trigger's time, 40 µs as 40000 ns.
TEST_F(RecordingStream, WithoutPushDeliveryATriggerReadsTheStreamFirst)
{
    const auto pReading =
        std::make_unique<cRecordingStream>(5, "can", make_type<video_type>(), m_oTarget, false);
    ASSERT_EQ(pReading->BeginStreaming(*m_pStream), ERR_NOERROR);
    const object_ptr<const ISample> pSample = sample_at(1);
    m_pStream->m_pEnd->m_oItems.push_back(cStreamItem(pSample));
    ASSERT_EQ(pReading->TriggerRunnable().Run(40, IRunnable::RUN_TRIGGER, nullptr, 0), ERR_NOERROR);
    const std::vector<tPushed> vecItems = Items();
    ASSERT_EQ(vecItems.size(), 2u);
    EXPECT_EQ(vecItems[0].strKind, "sample");
    EXPECT_EQ(vecItems[0].pObject, pSample.Get());
    EXPECT_EQ(vecItems[1].strKind, "trigger");
    EXPECT_EQ(vecItems[1].nStreamId, 5u);
    EXPECT_EQ(vecItems[0].nTime, 40000);
    EXPECT_EQ(vecItems[1].nTime, 40000);

    // A failing push ends the trigger before its item.
    m_oTarget.m_nFailFrom = 2;
    // The first trigger used push numbers 0 and 1, so this sample is push 2 and the first to fail.
    // The trigger item is then not pushed, and the log stays at two entries.
    m_pStream->m_pEnd->m_oItems.push_back(cStreamItem(pSample));
    const tResult oRun = pReading->TriggerRunnable().Run(50, IRunnable::RUN_TRIGGER, nullptr, 0);
    EXPECT_EQ(oRun, ERR_MEMORY);
    EXPECT_STREQ(oRun.GetFunction(), "RunTrigger");
    EXPECT_EQ(Items().size(), 2u);
}

TEST_F(RecordingStream, TheCurrentTypeIsTheRequestedOneUntilTheStreamsOrOneRead)
{
    // This question has an effect: it fixes the requested type as the current one before streaming
    // starts. Without it the stream's audio type would be reported below, as it is for the
    // recording that was not asked first.
    EXPECT_EQ(type_name(m_pRecording->GetCurrentType()), "test/video");
    m_pStream->SetType(make_type<audio_type>());
    // Held since the first question: streaming pauses keep the last type.
    ASSERT_EQ(m_pRecording->BeginStreaming(*m_pStream), ERR_NOERROR);
    EXPECT_EQ(type_name(m_pRecording->GetCurrentType()), "test/video");

    const auto pFresh =
        std::make_unique<cRecordingStream>(4, "fresh", make_type<video_type>(), m_oTarget, true);
    ASSERT_EQ(pFresh->BeginStreaming(*m_pStream), ERR_NOERROR);
    EXPECT_EQ(type_name(pFresh->GetCurrentType()), "test/audio");
    // Has the same name as the type requested by pFresh, so the pointer comparison is what proves
    // that the type read has replaced the stream's audio type.
    const object_ptr<const IStreamType> pRead = make_type<video_type>();
    ASSERT_EQ(m_pStream->Flush(1, {cStreamItem(pRead)}), ERR_NOERROR);
    EXPECT_EQ(pFresh->GetCurrentType().Get(), pRead.Get());
    ASSERT_EQ(pFresh->EndStreaming(), ERR_NOERROR);
    EXPECT_EQ(pFresh->GetCurrentType().Get(), pRead.Get());
}

TEST_F(RecordingStream, APushAfterEndStreamingGivesNothingAndSucceeds)
{
    ASSERT_EQ(m_pRecording->BeginStreaming(*m_pStream), ERR_NOERROR);
    // Kept to play a stream whose push event arrives late, after the recording has given up its
    // end. Such an event must succeed without reading the sample still waiting there.
    ISampleStream::IPushReadEventSink* const pSink = m_pStream->m_pSink;
    m_pStream->m_pEnd->m_oItems.push_back(cStreamItem(sample_at(1)));
    ASSERT_EQ(m_pRecording->EndStreaming(), ERR_NOERROR);
    EXPECT_EQ(pSink->Run(10, IRunnable::RUN_PUSH, nullptr, 0), ERR_NOERROR);
    EXPECT_TRUE(Items().empty());
}

TEST_F(RecordingStream, ThePushSinkRefusesOtherActivations)
{
    ASSERT_EQ(m_pRecording->BeginStreaming(*m_pStream), ERR_NOERROR);
    m_pStream->m_pEnd->m_oItems.push_back(cStreamItem(sample_at(1)));
    ISampleStream::IPushReadEventSink* const pSink = m_pStream->m_pSink;
    EXPECT_EQ(pSink->GetActivationType(), IRunnable::RUN_PUSH);
    // The two runnables are not interchangeable: the sink accepts RUN_PUSH and the trigger
    // runnable RUN_TRIGGER. The wrong kind is refused before anything reaches the target, though
    // an item is waiting.
    EXPECT_EQ(pSink->Run(10, IRunnable::RUN_TRIGGER, nullptr, 0), ERR_INVALID_ARG);
    EXPECT_EQ(m_pRecording->TriggerRunnable().Run(10, IRunnable::RUN_PUSH, nullptr, 0),
              ERR_INVALID_ARG);
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(pSink->Reset(), ERR_NOERROR);
}

TEST_F(RecordingStream, AFailingPushEndsTheEventAndKeepsWhatWentBefore)
{
    ASSERT_EQ(m_pRecording->BeginStreaming(*m_pStream), ERR_NOERROR);
    m_oTarget.m_nFailFrom = 1;
    // Sample 1 is push 0 and is logged. Sample 2 is already taken from the end when its push
    // fails. Sample 3 is never read, which leaves one logged item and one item in the end.
    const tResult oFlush =
        m_pStream->Flush(1, {cStreamItem(sample_at(1)), cStreamItem(sample_at(2)),
                             cStreamItem(sample_at(3))});
    EXPECT_EQ(oFlush, ERR_MEMORY);
    EXPECT_STREQ(oFlush.GetFunction(), "Push");
    EXPECT_EQ(Items().size(), 1u);
    // What the event left unread stays in the end (the stream drops it).
    EXPECT_EQ(m_pStream->m_pEnd->m_oItems.size(), 1u);
}

TEST_F(RecordingStream, AFailedOpenLeavesTheReaderWithoutInputStream)
{
    ASSERT_EQ(m_pRecording->BeginStreaming(*m_pStream), ERR_NOERROR);
    ISampleStream::IPushReadEventSink* const pSink = m_pStream->m_pSink;
    // The refused open does not replace this end, and the sample put into it stays readable. If
    // the recording still held it after the failure, the sink run below would push that sample.
    const object_ptr<cHeldInStream> pOld = m_pStream->m_pEnd;
    pOld->m_oItems.push_back(cStreamItem(sample_at(1)));
    m_pStream->m_oOpenResult = tResult(ERR_DEVICE_IN_USE, "taken", 1, "s.cpp", "Open");
    const tResult oBegin = m_pRecording->BeginStreaming(*m_pStream);
    EXPECT_EQ(oBegin, ERR_DEVICE_IN_USE);
    EXPECT_STREQ(oBegin.GetFunction(), "BeginStreaming");
    EXPECT_EQ(pSink->Run(10, IRunnable::RUN_PUSH, nullptr, 0), ERR_NOERROR);
    EXPECT_TRUE(Items().empty());
}

TEST_F(RecordingStream, WithoutClockTheStreamTimeIsZero)
{
    m_oTarget.m_bWithClock = false;
    EXPECT_EQ(m_pRecording->GetStreamTime().nCount, 0);
    ASSERT_EQ(m_pRecording->TriggerRunnable().Run(1, IRunnable::RUN_TRIGGER, nullptr, 0),
              ERR_NOERROR);
    EXPECT_EQ(Items().at(0).nStreamTime, 0);
}

TEST(RecordingStreamSerialization, ThePinsPropertyNamesTheSampleSerializer)
{
    cTarget oTarget;
    struct tCase
    {
        const char* strName;
        bool bConfigurable;
        // Together with bConfigurable this selects the case. For a pin that is not configurable,
        // nullptr means no pin and an empty string a plain pin; for a configurable one, nullptr
        // leaves the property unset.
        const char* strProperty;
        const char* strExpected;
    };
    const tCase aCases[] = {
        {"no pin", false, nullptr, "sample_copy_serialization_ns.serialization.vexo.cid"},
        {"plain pin", false, "", "sample_copy_serialization_ns.serialization.vexo.cid"},
        {"pin without the property", true, nullptr,
         "sample_copy_serialization_ns.serialization.vexo.cid"},
        {"pin with the property", true, "sample_copy_serialization.serialization.vexo.cid",
         "sample_copy_serialization.serialization.vexo.cid"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        // A new recording per case keeps the pin and serializer of one case from reaching the
        // next.
        const auto pRecording =
            std::make_unique<cRecordingStream>(1, "in", make_type<video_type>(), oTarget, true);
        if (sCase.bConfigurable)
        {
            const auto pPin = make_object_ptr<vexo::streaming::ant::cConfigurableInPin>("in");
            if (sCase.strProperty != nullptr)
            {
                object_ptr<vexo::base::ant::IProperties> pProperties;
                ASSERT_EQ(pPin->GetProperties(pProperties), ERR_NOERROR);
                ASSERT_EQ(vexo::base::ant::set_property<vexo_util::cString>(
                              *pProperties, "sample_serialization_cid", sCase.strProperty),
                          ERR_NOERROR);
            }
            pRecording->ResetPin(object_ptr<vexo::streaming::ant::cInPin>(pPin));
        }
        else if (sCase.strProperty != nullptr)
        {
            pRecording->ResetPin(make_object_ptr<vexo::streaming::ant::cInPin>("in"));
        }
        EXPECT_STREQ(pRecording->GetSampleSerializationCID().GetPtr(), sCase.strExpected);
        pRecording->ResetPin();
    }
}

} // namespace
