/*
 * Tests the sample writer when idle, while streaming and after its end, and then the library's own
 * writer end. For the first part a fake stream hands out one writer end at a time, and that end
 * notes accepted calls in the stream's journal, so a test can compare their exact order. The
 * stream's open flag is set when an end is handed out and cleared when that end is destroyed, so
 * it also shows whether a writer has let go of its reference. Later tests use real streams with
 * taps, or put a writer end directly on a stream resource to check results, queued items and
 * times.
 */
#include <vexostreaming3/samplewriter.h>

#include "sample_test_support.h"
#include "support/counting_objects.h"
#include "support/fake_sample_stream.h"
#include "support/recording_sink.h"
#include "support/result_code.h"
#include "support/stream_taps.h"

#include <vexostreaming3/samplestream_ends.h>
#include <vexostreaming3/samplestream_resource.h>

#include <vexostreaming3/pin.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/streamtype.h>

#include <vexobase/runnable_intf.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace
{

using namespace vexo::streaming::ant;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo_streaming_test::cFakeSampleStream;
using vexo_streaming_test::code;

// A type description that cStreamType is built from. It differs from audio_type in the name alone,
// which is what the journal records.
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

// Builds a new object on each call, so comparing pointers can tell a stored copy from the
// original.
template <typename T>
object_ptr<const IStreamType> make_type()
{
    return make_object_ptr<cStreamType>(T());
}

// Dereferences pType without a check, so callers must rule out null first.
std::string meta_name(const IStreamType* pType)
{
    std::string strName;
    pType->GetMetaTypeName(vexo::base::ant::vexo_string<std::string>(&strName));
    return strName;
}

// Declared ahead because the writer end holds a reference to it; the members that touch the stream
// are defined below, once the class is complete.
class cWritingStream;

/// A writer end that journals what it gets into its stream; the stream's
/// writer slot is free again when the last reference goes.
class cFakeOutStream : public vexo::dava::catwo::object<ISampleOutStream>
{
public:
    explicit cFakeOutStream(cWritingStream& oStream) : m_oStream(oStream) {}
    ~cFakeOutStream() override;

    ISampleStreamAccess::tMode GetMode() const override { return ISampleStreamAccess::PushRead; }
    tResult Flush() override;
    tResult Write(const iobject_ptr<const ISample>& pSample) override;
    tResult Write(const iobject_ptr<const IStreamType>& pType) override;
    tResult SetStreamError(const tResult& oError) override;

    // A plain reference that does not keep the stream alive. The tests create the stream before
    // the writer, so the writer and its end are destroyed first.
    cWritingStream& m_oStream;
};

class cWritingStream : public cFakeSampleStream
{
public:
    using cFakeSampleStream::Open;

    tResult Open(const tChar* strName, iobject_ptr<ISampleOutStream>& pOutStream,
                 ISampleStreamAccess::tMode eMode, std::size_t szSize) override
    {
        // Noted before the slot is checked, so refused attempts appear in the list too.
        m_oOpenNames.push_back(strName);
        m_eMode = eMode;
        m_szSize = szSize;
        if (m_bWriterOpen)
        {
            return ERR_DEVICE_IN_USE;
        }
        m_bWriterOpen = true;
        return pOutStream.Reset(object_ptr<ISampleOutStream>(make_object_ptr<cFakeOutStream>(*this)));
    }

    std::vector<std::string> m_oOpenNames;
    // Accepted operations in call order; refused ones leave no entry.
    std::vector<std::string> m_oJournal;
    ISampleStreamAccess::tMode m_eMode = ISampleStreamAccess::PushRead;
    // Starts at a value other than the expected 0, so the check proves that Open was really called
    // with 0.
    std::size_t m_szSize = 99;
    bool m_bWriterOpen = false;
    // Makes the end refuse types with ERR_FAILED, which lets a test break BeginStreaming after
    // Open has already succeeded.
    bool m_bFailTypes = false;
};

cFakeOutStream::~cFakeOutStream() { m_oStream.m_bWriterOpen = false; }

tResult cFakeOutStream::Flush()
{
    m_oStream.m_oJournal.push_back("flush");
    return ERR_NOERROR;
}

tResult cFakeOutStream::Write(const iobject_ptr<const ISample>& pSample)
{
    if (pSample.Get() == nullptr)
    {
        return ERR_POINTER;
    }
    m_oStream.m_oJournal.push_back("sample");
    return ERR_NOERROR;
}

tResult cFakeOutStream::Write(const iobject_ptr<const IStreamType>& pType)
{
    // Null is refused first, whatever m_bFailTypes says, and meta_name below never gets a null
    // pointer.
    if (pType.Get() == nullptr)
    {
        return ERR_POINTER;
    }
    if (m_oStream.m_bFailTypes)
    {
        return ERR_FAILED;
    }
    m_oStream.m_oJournal.push_back("type " + meta_name(pType.Get()));
    return ERR_NOERROR;
}

tResult cFakeOutStream::SetStreamError(const tResult& oError)
{
    // Writes the numeric code, so a test can build the expected entry with the same code function.
    m_oStream.m_oJournal.push_back("error " + std::to_string(code(oError)));
    return ERR_NOERROR;
}

object_ptr<const ISample> make_sample()
{
    return make_object_ptr<vexo_streaming_test::cCountingSample>();
}

typedef std::vector<std::string> tJournal;

TEST(SampleWriter, IdleWriterRefusesStreamOperationsButStoresTypes)
{
    cSampleWriter oWriter;
    EXPECT_EQ(code(oWriter.Transmit(make_sample())), code(ERR_INVALID_STATE));
    EXPECT_EQ(code(oWriter.Flush()), code(ERR_INVALID_STATE));
    EXPECT_EQ(code(oWriter.SetStreamError(ERR_FAILED)), code(ERR_INVALID_STATE));

    object_ptr<const IStreamType> pType;
    // Having no type is not an error: the call succeeds and the pointer stays null.
    ASSERT_EQ(code(oWriter.GetType(pType)), 0);
    EXPECT_EQ(pType.Get(), nullptr);

    object_ptr<const IStreamType> pVideo = make_type<video_type>();
    ASSERT_EQ(code(oWriter.ChangeType(pVideo)), 0);
    ASSERT_EQ(code(oWriter.GetType(pType)), 0);
    ASSERT_NE(pType.Get(), nullptr);
    EXPECT_NE(pType.Get(), pVideo.Get()) << "the writer keeps its own copy";
    EXPECT_EQ(meta_name(pType.Get()), "test/video");

    // On an idle writer a null type clears the stored one. While streaming, the same call goes to
    // the writer end and is refused with ERR_POINTER.
    ASSERT_EQ(code(oWriter.ChangeType(object_ptr<const IStreamType>())), 0);
    ASSERT_EQ(code(oWriter.GetType(pType)), 0);
    EXPECT_EQ(pType.Get(), nullptr);

    // Operators on an idle writer have no visible effect.
    oWriter << make_sample() << flush<cSampleWriter>;
}

TEST(SampleWriter, BeginOpensTheStreamAndAnnouncesTheStoredType)
{
    struct tCase
    {
        const char* strName;
        bool bWithType;
        tJournal oExpected;
    };
    // The two cases differ in one entry: a stored type must be announced before the first sample,
    // and without one nothing is announced.
    const tCase aCases[] = {
        {"no type", false, {"sample", "flush"}},
        {"with type", true, {"type test/video", "sample", "flush"}},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        auto pStream = make_object_ptr<cWritingStream>();
        cSampleWriter oWriter;
        oWriter.SetName("out");
        if (oCase.bWithType)
        {
            oWriter.SetType(make_type<video_type>());
        }
        ASSERT_EQ(code(oWriter.BeginStreaming(*pStream)), 0);
        EXPECT_EQ(pStream->m_oOpenNames, tJournal{"out"});
        EXPECT_EQ(pStream->m_eMode, ISampleStreamAccess::PushRead);
        EXPECT_EQ(pStream->m_szSize, 0u);
        oWriter << make_sample() << flush<cSampleWriter>;
        EXPECT_EQ(pStream->m_oJournal, oCase.oExpected);
        EXPECT_EQ(code(oWriter.EndStreaming()), 0);
        EXPECT_FALSE(pStream->m_bWriterOpen);
        EXPECT_EQ(code(oWriter.Transmit(make_sample())), code(ERR_INVALID_STATE));
        // Ending a writer that is already idle succeeds and changes nothing.
        EXPECT_EQ(code(oWriter.EndStreaming()), 0);
    }
}

TEST(SampleWriter, StreamingForwardsResultsOfTheWriterEnd)
{
    auto pStream = make_object_ptr<cWritingStream>();
    cSampleWriter oWriter;
    ASSERT_EQ(code(oWriter.BeginStreaming(*pStream)), 0);
    // The null sample gets as far as the writer end, whose ERR_POINTER comes back unchanged; an
    // idle writer would answer ERR_INVALID_STATE.
    EXPECT_EQ(code(oWriter.Transmit(object_ptr<const ISample>())), code(ERR_POINTER));
    EXPECT_EQ(code(oWriter.ChangeType(object_ptr<const IStreamType>())), code(ERR_POINTER));
    EXPECT_EQ(code(oWriter.SetStreamError(ERR_FAILED)), 0);
    oWriter << make_type<audio_type>();
    EXPECT_EQ(pStream->m_oJournal, (tJournal{"error " + std::to_string(code(ERR_FAILED)), "type test/audio"}));
}

TEST(SampleWriter, TypeChangedWhileStreamingIsNotKept)
{
    auto pStream = make_object_ptr<cWritingStream>();
    cSampleWriter oWriter;
    oWriter.SetType(make_type<video_type>());
    ASSERT_EQ(code(oWriter.BeginStreaming(*pStream)), 0);
    // While streaming, the new type goes to the writer end and leaves the stored one alone. The
    // second BeginStreaming therefore announces video again, giving video, audio, video in the
    // journal.
    ASSERT_EQ(code(oWriter.ChangeType(make_type<audio_type>())), 0);
    oWriter.EndStreaming();
    ASSERT_EQ(code(oWriter.BeginStreaming(*pStream)), 0);
    EXPECT_EQ(pStream->m_oJournal, (tJournal{"type test/video", "type test/audio", "type test/video"}));
}

TEST(SampleWriter, SecondWriterIsRefusedUntilTheFirstEnds)
{
    auto pStream = make_object_ptr<cWritingStream>();
    cSampleWriter oFirst;
    cSampleWriter oSecond;
    ASSERT_EQ(code(oFirst.BeginStreaming(*pStream)), 0);
    EXPECT_EQ(code(oSecond.BeginStreaming(*pStream)), code(ERR_DEVICE_IN_USE));
    // The refused writer stays idle, and the writer that holds the slot is not disturbed.
    EXPECT_EQ(code(oSecond.Transmit(make_sample())), code(ERR_INVALID_STATE));
    EXPECT_EQ(code(oFirst.Transmit(make_sample())), 0);
    oFirst.EndStreaming();
    EXPECT_EQ(code(oSecond.BeginStreaming(*pStream)), 0);
    EXPECT_EQ(code(oSecond.Transmit(make_sample())), 0);
    EXPECT_EQ(pStream->m_oJournal, (tJournal{"sample", "sample"}));
}

TEST(SampleWriter, FailedBeginReleasesTheWriterEnd)
{
    auto pStream = make_object_ptr<cWritingStream>();
    pStream->m_bFailTypes = true;
    cSampleWriter oWriter;
    oWriter.SetType(make_type<video_type>());
    // Open succeeds here and announcing the type fails, so the writer already holds an end that it
    // must give back. Otherwise the slot would stay taken and the other writer below would get
    // ERR_DEVICE_IN_USE.
    EXPECT_EQ(code(oWriter.BeginStreaming(*pStream)), code(ERR_FAILED));
    EXPECT_FALSE(pStream->m_bWriterOpen) << "the stream's writer slot must be free again";
    EXPECT_EQ(code(oWriter.Transmit(make_sample())), code(ERR_INVALID_STATE));

    pStream->m_bFailTypes = false;
    cSampleWriter oOther;
    EXPECT_EQ(code(oOther.BeginStreaming(*pStream)), 0);
}

TEST(SampleWriter, BeginOnAnotherStreamReplacesTheWriterEnd)
{
    auto pFirst = make_object_ptr<cWritingStream>();
    auto pSecond = make_object_ptr<cWritingStream>();
    cSampleWriter oWriter;
    ASSERT_EQ(code(oWriter.BeginStreaming(*pFirst)), 0);
    // No EndStreaming in between: beginning on the second stream has to release the end of the
    // first.
    ASSERT_EQ(code(oWriter.BeginStreaming(*pSecond)), 0);
    EXPECT_FALSE(pFirst->m_bWriterOpen);
    oWriter << make_sample();
    EXPECT_TRUE(pFirst->m_oJournal.empty());
    EXPECT_EQ(pSecond->m_oJournal, tJournal{"sample"});
}

/// A writer whose subclass puts another writer end in place of its own.
class cEndSwappingWriter : public cSampleWriter
{
public:
    // Replaces the end behind the base class's back; assigning drops the writer's reference to the
    // end it opened itself.
    tVoid HoldEnd(const object_ptr<ISampleOutStream>& pEnd) { m_pOutStream = pEnd; }
};

// Runs the stream once so that written samples reach the tap, then returns their times. The tap is
// cleared each time, so a call reports just what arrived since the one before.
std::vector<tTimeStamp> triggered(ISampleStream& oStream, vexo_streaming_test::cStreamTap& oTap)
{
    oStream.Run(0, vexo::base::ant::IRunnable::RUN_TRIGGER, nullptr, 0);
    std::vector<tTimeStamp> vecTimes = oTap.SampleTimes();
    oTap.Clear();
    return vecTimes;
}

// Samples reach the writer end held at the time of each Transmit, whoever
// put it there, on the library's own streams.
TEST(SampleWriter, TransmitReachesTheEndHeldNow)
{
    using vexo_streaming_test::sample_at;
    using tTimes = std::vector<tTimeStamp>;
    object_ptr<ISampleStream> pFirst(make_object_ptr<vexo::streaming::flash::cSampleStream>("first"));
    object_ptr<ISampleStream> pSecond(make_object_ptr<vexo::streaming::flash::cSampleStream>("second"));
    // The taps are opened before anything is written, one on each stream, so a sample that goes to
    // the wrong stream is noticed.
    vexo_streaming_test::cStreamTap oFirstTap(*pFirst);
    vexo_streaming_test::cStreamTap oSecondTap(*pSecond);
    ASSERT_EQ(code(oFirstTap.Opened()), 0);
    ASSERT_EQ(code(oSecondTap.Opened()), 0);
    cEndSwappingWriter oWriter;

    ASSERT_EQ(code(oWriter.BeginStreaming(*pFirst)), 0);
    EXPECT_EQ(code(oWriter.Transmit(sample_at(1))), 0);
    EXPECT_EQ(triggered(*pFirst, oFirstTap), tTimes{1});

    ASSERT_EQ(code(oWriter.BeginStreaming(*pSecond)), 0);
    EXPECT_EQ(code(oWriter.Transmit(sample_at(2))), 0);
    EXPECT_EQ(triggered(*pFirst, oFirstTap), tTimes{});
    EXPECT_EQ(triggered(*pSecond, oSecondTap), tTimes{2});

    oWriter.EndStreaming();
    EXPECT_EQ(code(oWriter.Transmit(sample_at(3))), code(ERR_INVALID_STATE));
    // Without an end the state is reported before the sample is looked at. Further down, the same
    // null sample gives ERR_POINTER because an end is held.
    EXPECT_EQ(code(oWriter.Transmit(object_ptr<const ISample>())), code(ERR_INVALID_STATE));

    // The end the writer opened goes when the subclass puts another one in.
    ASSERT_EQ(code(oWriter.BeginStreaming(*pFirst)), 0);
    object_ptr<ISampleOutStream> pOtherEnd;
    ASSERT_EQ(code(pSecond->Open("other", pOtherEnd, ISampleStreamAccess::PushRead, 0)), 0);
    oWriter.HoldEnd(pOtherEnd);
    // Drops the test's own reference, so the writer alone keeps the other end alive for the next
    // Transmit.
    pOtherEnd.Reset();
    EXPECT_EQ(code(oWriter.Transmit(sample_at(4))), 0);
    EXPECT_EQ(code(oWriter.Transmit(object_ptr<const ISample>())), code(ERR_POINTER));
    EXPECT_EQ(triggered(*pFirst, oFirstTap), tTimes{});
    EXPECT_EQ(triggered(*pSecond, oSecondTap), tTimes{4});
}

TEST(SampleWriter, DestroyedWriterLeavesItsStream)
{
    auto pStream = make_object_ptr<cWritingStream>();
    {
        cSampleWriter oWriter("named", make_type<video_type>());
        ASSERT_EQ(code(oWriter.BeginStreaming(*pStream)), 0);
        EXPECT_TRUE(pStream->m_bWriterOpen);
    }
    // The destructor must end streaming by itself, as the test never calls EndStreaming.
    EXPECT_FALSE(pStream->m_bWriterOpen);
    EXPECT_EQ(pStream->m_oOpenNames, tJournal{"named"});
    EXPECT_EQ(pStream->m_oJournal, tJournal{"type test/video"});
}

TEST(SampleWriter, PinStartsTheWriterAndForgetsItWhenDestroyed)
{
    auto pStream = make_object_ptr<cWritingStream>();
    object_ptr<cOutPin> pPin = make_object_ptr<cOutPin>("out");
    object_ptr<const IStreamType> pType;
    {
        cSampleWriter oWriter("w", make_type<video_type>());
        // The writer is bound to the pin before the pin is connected. Connect then begins
        // streaming on it, which is why the stream has a writer without any call to
        // BeginStreaming.
        oWriter.ResetPin(pPin);
        ASSERT_EQ(code(pPin->Connect(object_ptr<ISampleStream>(pStream))), 0);
        EXPECT_TRUE(pStream->m_bWriterOpen);
        oWriter << make_sample();
        ASSERT_EQ(code(pPin->GetType(pType)), 0);
        ASSERT_NE(pType.Get(), nullptr);
        EXPECT_EQ(meta_name(pType.Get()), "test/video");
    }
    EXPECT_FALSE(pStream->m_bWriterOpen);
    // Cleared first because the result of the next call is not checked: if that call wrote
    // nothing, the type from before would still be there.
    pType.Reset();
    pPin->GetType(pType);
    EXPECT_EQ(pType.Get(), nullptr) << "the pin must no longer ask a destroyed writer";
    EXPECT_EQ(pStream->m_oJournal, (tJournal{"type test/video", "sample"}));
}

// A sample's write finds the end's resource and filter state in one word:
// without a resource it is refused whatever the filter, a filter that has
// not resolved drops the sample, and a filter taken off lets it through.
TEST(SampleWriterEnd, WriteHeedsResourceAndFilter)
{
    struct tCase
    {
        const char* strName;
        bool bResource;
        const tChar* strSubStream;
        bool bClearFilter;
        tResult oExpected;
        // Items expected for one write. Each case writes twice, so the check below doubles it: 1
        // in the table means 2 in the resource.
        tUInt64 nQueued;
        // Last time after the first write, or 0 if nothing gets through.
        tTimeStamp tmLast;
    };
    const tCase aCases[] = {
        {"no resource", false, nullptr, false, ERR_NOT_READY, 0, 0},
        {"no resource, filter", false, "video", false, ERR_NOT_READY, 0, 0},
        {"plain", true, nullptr, false, ERR_NOERROR, 1, 7},
        {"unresolved filter", true, "video", false, ERR_NOERROR, 0, 0},
        {"filter taken off", true, "video", true, ERR_NOERROR, 1, 7},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        std::shared_ptr<cSampleStreamResource> pResource;
        if (oCase.bResource)
        {
            pResource = std::make_shared<cSampleStreamResource>();
        }
        auto pEnd = make_object_ptr<cInternalOutStream>(pResource, ISampleStreamAccess::PushRead, 0,
                                                         oCase.strSubStream);
        if (oCase.bClearFilter)
        {
            pEnd->SetSubStreamName("");
        }
        // The same case goes through both entry points, which must answer alike.
        EXPECT_EQ(code(pEnd->WriteSample(vexo_streaming_test::sample_at(7))), code(oCase.oExpected));
        EXPECT_EQ(code(pEnd->Write(vexo_streaming_test::sample_at(8))), code(oCase.oExpected));
        if (pResource)
        {
            // The second write carries time 8, so a case with 7 in the table ends at 8, while a
            // dropped sample leaves the time at 0.
            EXPECT_EQ(pResource->GetLastTime(), oCase.tmLast == 0 ? 0 : 8);
            pEnd->Flush(0);
            EXPECT_EQ(pResource->GetItemCount(), 2 * oCase.nQueued);
        }
    }
}

/// A sample class that answers a time of its own: a writer must ask it.
class cLaterSample : public cSample
{
public:
    // With a set time of 7 this answers 1007, so a writer that read the stored time directly would
    // be caught by reporting 7.
    tTimeStamp GetTime() const override { return cSample::GetTime() + 1000; }
};

// The stream's last time is what the written sample's GetTime answers,
// whatever the class of the sample and of the pointer it comes in (the
// library's own sample is read in place, any other is asked), and the
// reader gets the sample itself.
TEST(SampleWriterEnd, WriteTakesTheTimeTheSampleAnswers)
{
    struct tCase
    {
        const char* strName;
        // A function and not a sample, because each case runs twice and needs a new object both
        // times.
        object_ptr<ISample> (*fnMake)();
        // Whether the sample is passed in an object_ptr to const or in a non-const one viewed as
        // const.
        bool bConstPointer;
        tTimeStamp tmExpected;
    };
    const tCase aCases[] = {
        {"library sample", [] { return object_ptr<ISample>(make_object_ptr<cSample>()); }, true, 7},
        {"library sample through the const view", [] { return object_ptr<ISample>(make_object_ptr<cSample>()); },
         false, 7},
        {"reference sample", [] { return object_ptr<ISample>(make_object_ptr<cReferenceSample>()); }, true, 7},
        {"derived class answering its own time",
         [] { return object_ptr<ISample>(make_object_ptr<cLaterSample>()); }, true, 1007},
        {"foreign class", [] { return object_ptr<ISample>(make_object_ptr<sample_test::cAntOnlySample>()); }, true,
         7},
    };
    for (const tCase& oCase : aCases)
    {
        // Runs each case through WriteSample and through Write. Resource, ends and sink are new in
        // each round, so no time or sample is left over from the last one.
        for (const bool bThroughTable : {false, true})
        {
            SCOPED_TRACE(std::string(oCase.strName) + (bThroughTable ? ", Write" : ", WriteSample"));
            auto pResource = std::make_shared<cSampleStreamResource>();
            auto pEnd = make_object_ptr<cInternalOutStream>(pResource, ISampleStreamAccess::PushRead, 0, nullptr);
            ASSERT_EQ(pResource->RegisterStreamWriter(pEnd.Get()), ERR_NOERROR);
            // Declared before the reader that is given its address, so it is destroyed after the
            // reader.
            vexo_streaming_test::cRecordingSink oSink;
            ISampleStream::IPushReadEventSink* pSink = &oSink;
            auto pReader = make_object_ptr<cInternalInStream>(pResource, ISampleStreamAccess::PushRead, 0, pSink);
            oSink.m_pEnd = pReader.Get();
            pResource->AddStreamReader(pReader.Get());

            object_ptr<ISample> pSample = oCase.fnMake();
            ASSERT_EQ(pSample->SetTime(7), ERR_NOERROR);
            const object_ptr<const ISample> pConst(pSample);
            const iobject_ptr<const ISample>& pWritten =
                oCase.bConstPointer ? pConst : static_cast<const iobject_ptr<const ISample>&>(pSample);
            // Confirms that the reference really leads to a pointer object of the intended class,
            // since a converted temporary would make both kinds of case test the same thing.
            EXPECT_EQ(typeid(pWritten) == typeid(object_ptr<const ISample>), oCase.bConstPointer);
            EXPECT_EQ(code(bThroughTable ? pEnd->Write(pWritten) : pEnd->WriteSample(pWritten)),
                      code(ERR_NOERROR));
            EXPECT_EQ(pResource->GetLastTime(), oCase.tmExpected);
            // The sample reaches the sink through this flush, so the sink is looked at afterwards.
            ASSERT_EQ(pResource->FlushQueues(1), ERR_NOERROR);
            ASSERT_EQ(oSink.m_vecSeen.size(), 1u);
            // Compares addresses as IObject, which proves that the reader got the written object
            // and not a copy of it.
            EXPECT_EQ(oSink.m_vecSeen[0].pObject, static_cast<const vexo::dava::ant::IObject*>(pConst.Get()));
            EXPECT_EQ(oSink.m_vecSeen[0].tmSample, oCase.tmExpected);
        }
    }
}

} // namespace
