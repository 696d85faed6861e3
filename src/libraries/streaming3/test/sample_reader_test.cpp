/*
 * Drives a sample reader and its queue over fake and library streams and checks what is read, what
 * is lost and which samples stay alive. With the fake stream, Write collects items, Flush copies
 * them into each reader end and runs that end's sink, and the sink takes them through Read into
 * the reader's queue, from which ReadNextSample pops. The stream's reader lock keeps a flush apart
 * from the opening and removal of ends. Lifetimes are checked with one count of living samples
 * shared by the tests, so a test has to drop its own references before it compares that count.
 */
#include <vexostreaming3/samplereader.h>

#include "failing_throwing_allocation.h"
#include "support/counting_objects.h"
#include "support/fake_sample_stream.h"

#include <vexostreaming3/pin.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplestream_ends.h>
#include <vexostreaming3/samplestream_resource.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace vexo::streaming::ant;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo_streaming_test::cCountingSample;
using vexo_streaming_test::cFakeSampleStream;
using vexo_streaming_test::make_counting_sample;

// With the default arguments the reader remembers its last sample and type. That is why many
// checks below expect one living sample after reading, until Reset or the reader's end releases
// it.
typedef sample_reader<cDynamicSampleReaderQueue> tReader;

// What a node of the reader queue allocates: its link, its flag and its
// item, on lines of their own.
constexpr std::size_t s_nQueueNodeSize = (2 * sizeof(void*) + sizeof(cStreamItem) + 63) / 64 * 64;

// Has no properties and differs from audio_type in its name alone, which is enough for a reader
// set to one of them to refuse the other.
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

template <typename T>
object_ptr<const IStreamType> make_type()
{
    // The T object is a tag that gives the constructor the meta type. A call makes a new object,
    // so a test that compares addresses keeps the pointer it got.
    return make_object_ptr<cStreamType>(T());
}

// The end needs the stream's Remove and SetStreamError, and the stream creates ends, so the end's
// bodies that use the stream come after both classes.
class cReadingStream;

/// A reader end that holds the items of one flush; it leaves its stream's
/// reader list when the last reference goes.
class cFakeInStream : public vexo::dava::catwo::object<ISampleInStream>
{
public:
    // Neither the stream nor the sink is owned. The stream has to outlive the end, as the end's
    // destructor still calls into it.
    cFakeInStream(cReadingStream& oStream, ISampleStream::IPushReadEventSink* pSink)
        : m_oStream(oStream), m_pSink(pSink)
    {
    }
    ~cFakeInStream() override;

    ISampleStreamAccess::tMode GetMode() const override { return ISampleStreamAccess::PushRead; }
    tResult SetStreamError(const tResult& oError) override;
    tResult Read(IStreamItem& oItem, tTimeStamp) const override
    {
        // The flush is used up when the deque is empty; a flush of no items gives this on the
        // first call.
        if (m_oItems.empty())
        {
            return ERR_EMPTY;
        }
        // The copy is made before the pop, and its result is returned after it. An item whose copy
        // fails is therefore gone from the end as well and is not offered a second time.
        const tResult oCopy = m_oItems.front().CopyTo(oItem);
        m_oItems.pop_front();
        return oCopy;
    }

    cReadingStream& m_oStream;
    ISampleStream::IPushReadEventSink* m_pSink;
    // Mutable because Read is const in the interface yet takes items away. The stream fills and
    // clears it in Flush under its reader lock.
    mutable std::deque<cStreamItem> m_oItems;
};

/// A stream that opens reader ends and flushes written items into them the
/// way a real stream does: all items to every end, then each end's sink once.
class cReadingStream : public cFakeSampleStream
{
public:
    using cFakeSampleStream::Open;

    tResult Open(const tChar* strName, iobject_ptr<ISampleInStream>& pInStream,
                 const iobject_ptr<const IStreamType>& pInitialType, IPushReadEventSink*& pSink,
                 ISampleStreamAccess::tMode eMode, std::size_t) override
    {
        // Name and mode are noted before the result is looked at, so a refused open leaves a trace
        // too. An empty name list thus proves that the reader did not call Open.
        m_oOpenNames.push_back(strName);
        m_eLastMode = eMode;
        if (m_oOpenResult.IsFailed())
        {
            return m_oOpenResult;
        }
        // A null type leaves an earlier recorded one in place, so m_pInitialType is the last type
        // that was really given.
        if (pInitialType.Get() != nullptr)
        {
            m_pInitialType = pInitialType;
        }
        // Taken before the end exists, so a flush on another thread meets it in the list complete
        // or not at all.
        std::lock_guard<std::mutex> oGuard(m_oReaderLock);
        object_ptr<cFakeInStream> pEnd = make_object_ptr<cFakeInStream>(*this, pSink);
        m_pLastSink = pSink;
        // The list holds plain pointers and keeps no end alive; otherwise the reader could not
        // drop its last reference and the end would stay registered.
        m_oEnds.push_back(pEnd.Get());
        // pInStream takes its reference before pEnd leaves scope. The end's destructor, which
        // wants the lock held here, therefore does not run inside this method.
        return pInStream.Reset(object_ptr<ISampleInStream>(pEnd));
    }

    // Touches the pending items without the lock, so Write and Flush of one stream have to come
    // from the same thread. The tests with several threads keep to this.
    tVoid Write(const cStreamItem& oItem) { m_oPending.push_back(oItem); }

    tVoid Flush(tTimeStamp tmTime = 0)
    {
        // Held while the sinks run, so an end cannot leave the list in the middle of its push. A
        // sink must not open or drop an end of this stream, as the mutex is not recursive.
        std::lock_guard<std::mutex> oGuard(m_oReaderLock);
        for (cFakeInStream* pEnd : m_oEnds)
        {
            pEnd->m_oItems.insert(pEnd->m_oItems.end(), m_oPending.begin(), m_oPending.end());
            m_oSinkResults.push_back(pEnd->m_pSink->Run(tmTime, vexo::base::ant::IRunnable::RUN_PUSH, nullptr, 0));
            // Whatever the sink left unread is dropped, so a flush does not carry items over to
            // the next one.
            pEnd->m_oItems.clear();
        }
        // Happens with no reader end as well: the items are then lost, and no sink result is
        // added.
        m_oPending.clear();
    }

    tVoid Remove(cFakeInStream* pEnd)
    {
        // An end handed out by the reader may go last on another thread.
        std::lock_guard<std::mutex> oGuard(m_oReaderLock);
        // Waits for a running flush, so once this returns no sink call through this end is under
        // way or can follow. The pointer is merely compared, as the object is already being
        // destroyed.
        m_oEnds.erase(std::remove(m_oEnds.begin(), m_oEnds.end(), pEnd), m_oEnds.end());
        // Noted after the removal, so the order against a queue's destruction can be read from the
        // journal.
        m_oJournal.push_back("end removed");
    }

    std::size_t EndCount()
    {
        std::lock_guard<std::mutex> oGuard(m_oReaderLock);
        return m_oEnds.size();
    }

    // The default value counts as success; a test that wants Open to fail assigns an error before
    // the reader begins.
    tResult m_oOpenResult;
    std::vector<std::string> m_oOpenNames;
    ISampleStreamAccess::tMode m_eLastMode = ISampleStreamAccess::Push;
    object_ptr<const IStreamType> m_pInitialType;
    // Gains one entry per reader end and flush, so its size also tells how many sinks have run.
    std::vector<tResult> m_oSinkResults;
    std::vector<std::string> m_oJournal;
    IPushReadEventSink* m_pLastSink = nullptr;

private:
    std::mutex m_oReaderLock;
    std::vector<cFakeInStream*> m_oEnds;
    std::vector<cStreamItem> m_oPending;
};

cFakeInStream::~cFakeInStream()
{
    m_oStream.Remove(this);
}

tResult cFakeInStream::SetStreamError(const tResult& oError)
{
    return m_oStream.SetStreamError(oError);
}

// The time serves as the sample's identity in the comparisons below, and the counting class lets a
// test see when the sample is released.
object_ptr<const ISample> sample_at(tTimeStamp tmTime)
{
    object_ptr<cCountingSample> pSample = make_object_ptr<cCountingSample>();
    pSample->SetTime(tmTime);
    return pSample;
}

std::vector<tTimeStamp> read_all(cSampleReader& oReader)
{
    std::vector<tTimeStamp> oTimes;
    object_ptr<const ISample> pSample;
    // Stops at any failing result, not just ERR_EMPTY, so tests that care which one it was read
    // once more afterwards. The local pointer is released on return, while the reader may still
    // remember the last sample.
    while (oReader.ReadNextSample(pSample).IsOk())
    {
        oTimes.push_back(pSample->GetTime());
    }
    return oTimes;
}

struct SampleReader : ::testing::Test
{
    // A member outlives the locals of the test body, so a reader that is destroyed while streaming
    // can still leave this stream.
    object_ptr<cReadingStream> m_pStream = make_object_ptr<cReadingStream>();
};

TEST_F(SampleReader, StatesIdleStreamingIdle)
{
    tReader oReader;
    oReader.SetName("reader");
    object_ptr<const ISample> pSample;
    // Before a begin, reading and error reporting both fail with ERR_NOT_CONNECTED, while ending
    // is no error: EndStreaming may be called without a matching begin.
    EXPECT_EQ(oReader.ReadNextSample(pSample), ERR_NOT_CONNECTED);
    EXPECT_EQ(oReader.SetStreamError(ERR_FAILED), ERR_NOT_CONNECTED);
    EXPECT_EQ(oReader.EndStreaming(), ERR_NOERROR);

    ASSERT_EQ(oReader.BeginStreaming(*m_pStream), ERR_NOERROR);
    ASSERT_EQ(m_pStream->m_oOpenNames, std::vector<std::string>{"reader"});
    EXPECT_EQ(m_pStream->m_eLastMode, ISampleStreamAccess::PushRead);
    EXPECT_EQ(m_pStream->EndCount(), 1u);
    // Connected but nothing queued gives a different result from not connected, which lets a
    // caller tell the two states apart.
    EXPECT_EQ(oReader.ReadNextSample(pSample), ERR_EMPTY);
    EXPECT_EQ(oReader.SetStreamError(ERR_FAILED), ERR_NOERROR);
    ASSERT_EQ(m_pStream->m_oErrors.size(), 1u);

    m_pStream->Write(sample_at(1));
    m_pStream->Flush();
    EXPECT_EQ(oReader.EndStreaming(), ERR_NOERROR);
    // The end takes itself out when its last reference goes, so zero shows that the reader kept
    // none.
    EXPECT_EQ(m_pStream->EndCount(), 0u);
    EXPECT_EQ(oReader.ReadNextSample(pSample), ERR_NOT_CONNECTED);
    EXPECT_EQ(cCountingSample::Alive(), 0) << "EndStreaming drops queued items";
}

TEST_F(SampleReader, BeginTwiceEndsTheFirstStreaming)
{
    tReader oReader;
    ASSERT_EQ(oReader.BeginStreaming(*m_pStream), ERR_NOERROR);
    m_pStream->Write(sample_at(1));
    m_pStream->Flush();
    // The second begin has to drop both the first end and the sample queued through it. Otherwise
    // the stream would list two ends, or sample 1 would be read as part of the new streaming.
    ASSERT_EQ(oReader.BeginStreaming(*m_pStream), ERR_NOERROR);
    EXPECT_EQ(m_pStream->EndCount(), 1u);
    object_ptr<const ISample> pSample;
    EXPECT_EQ(oReader.ReadNextSample(pSample), ERR_EMPTY);
    EXPECT_EQ(cCountingSample::Alive(), 0);
}

TEST_F(SampleReader, BeginFailures)
{
    sample_reader<cDynamicSampleReaderQueue, true, ISampleStreamAccess::AsyncQueue> oAsync;
    // The mode is refused before the stream is touched, which the empty name list below confirms.
    const tResult oMode = oAsync.BeginStreaming(*m_pStream);
    EXPECT_EQ(oMode, ERR_NOT_SUPPORTED);
    EXPECT_NE(std::string(oMode.GetDescription()).find("Currently only PushRead mode is supported."),
              std::string::npos);
    EXPECT_TRUE(m_pStream->m_oOpenNames.empty());

    tReader oReader;
    m_pStream->m_oOpenResult = ERR_ACCESS_DENIED;
    const tResult oOpen = oReader.BeginStreaming(*m_pStream);
    // The stream's error code comes through unchanged, but the result names the reader's
    // BeginStreaming as its function. A failed open leaves the reader unconnected.
    EXPECT_EQ(oOpen, ERR_ACCESS_DENIED);
    EXPECT_STREQ(oOpen.GetFunction(), "BeginStreaming");
    object_ptr<const ISample> pSample;
    EXPECT_EQ(oReader.ReadNextSample(pSample), ERR_NOT_CONNECTED);
}

TEST_F(SampleReader, OwnTypeGoesToTheStreamAsACopy)
{
    tReader oReader;
    object_ptr<const IStreamType> pVideo = make_type<video_type>();
    ASSERT_EQ(oReader.SetType(pVideo), ERR_NOERROR);
    ASSERT_EQ(oReader.BeginStreaming(*m_pStream), ERR_NOERROR);
    ASSERT_NE(m_pStream->m_pInitialType.Get(), nullptr);
    // A type arrives, but at another address, so the stream does not share the object that was
    // given to SetType.
    EXPECT_NE(m_pStream->m_pInitialType.Get(), pVideo.Get());
}

TEST_F(SampleReader, QueueKeepsOrderAcrossFlushes)
{
    tReader oReader;
    ASSERT_EQ(oReader.BeginStreaming(*m_pStream), ERR_NOERROR);
    std::vector<tTimeStamp> oExpected;
    for (tTimeStamp tmTime = 0; tmTime < 50; ++tmTime)
    {
        m_pStream->Write(sample_at(tmTime));
        oExpected.push_back(tmTime);
        // Flushes at 0, 7, 14 and so on up to 49: first one item, then seven at a time, 1 + 7 * 7
        // = 50 in all. The flush after the loop carries nothing and must leave the queue as it is.
        if (tmTime % 7 == 0)
        {
            m_pStream->Flush(tmTime);
        }
    }
    m_pStream->Flush();
    EXPECT_EQ(read_all(oReader), oExpected);
    object_ptr<const ISample> pSample;
    EXPECT_EQ(oReader.ReadNextSample(pSample), ERR_EMPTY);
}

TEST_F(SampleReader, AnItemThatFindsNoNodeIsLostWithErrMemory)
{
    tReader oReader;
    ASSERT_EQ(oReader.BeginStreaming(*m_pStream), ERR_NOERROR);
    for (tTimeStamp tmTime = 1; tmTime <= 3; ++tmTime)
    {
        m_pStream->Write(sample_at(tmTime));
    }
    {
        // The first item takes the node the queue began with; the new one
        // for the second item is refused.
        vexo_test::cFailThrowingAllocation oFail(s_nQueueNodeSize, 0);
        m_pStream->Flush();
        EXPECT_TRUE(oFail.HasFailed());
    }
    ASSERT_EQ(m_pStream->m_oSinkResults.size(), 1u);
    EXPECT_EQ(m_pStream->m_oSinkResults[0], ERR_MEMORY);
    // The sink goes on after the refused item: sample 3 asks for a node again and gets one. The
    // failure shows in the sink's result and not in what the reader returns.
    EXPECT_EQ(read_all(oReader), (std::vector<tTimeStamp>{1, 3}));
    // The lost item is released; the reader holds its last sample only.
    EXPECT_EQ(cCountingSample::Alive(), 1);
}

/// Replaces the queue's Pop and Push: every read and every item goes
/// through them.
struct cCountingReader : tReader
{
    tResult Push(const IStreamItem& oItem, tTimeStamp tmTime) override
    {
        // Counted before the base runs, so an item whose push fails is counted too.
        ++m_nPushes;
        return tReader::Push(oItem, tmTime);
    }
    tResult Pop(IStreamItem& oItem) override
    {
        ++m_nPops;
        return tReader::Pop(oItem);
    }
    int m_nPushes = 0;
    int m_nPops = 0;
};

TEST_F(SampleReader, AReaderThatReplacesTheQueueSeesEveryItemAndRead)
{
    cCountingReader oReader;
    ASSERT_EQ(oReader.BeginStreaming(*m_pStream), ERR_NOERROR);
    m_pStream->Write(sample_at(1));
    m_pStream->Write(make_type<video_type>());
    m_pStream->Write(sample_at(2));
    m_pStream->Flush();
    EXPECT_EQ(oReader.m_nPushes, 3);
    // The read that returns sample 2 pops twice, first the type and then the sample, as a type in
    // the queue does not end a read.
    EXPECT_EQ(read_all(oReader), (std::vector<tTimeStamp>{1, 2}));
    // Two samples, the type on the way and the empty read at the end.
    EXPECT_EQ(oReader.m_nPops, 4);
}

// The library's own stream hands the reader its own reader end, which the
// push reads in place up to its last item: across flushes of different
// sizes nothing is lost or repeated, and an item that finds no node is the
// only one lost.
TEST(SampleReaderOnTheLibraryStream, ReadsEveryItemOfEveryFlushInOrder)
{
    struct tCase
    {
        const char* strName;
        bool bFailNode;
    };
    for (const tCase& oCase : {tCase{"nodes at hand", false}, tCase{"the second item finds no node", true}})
    {
        SCOPED_TRACE(oCase.strName);
        // Compared as a baseline, so the check at the end of a case does not depend on the count
        // being zero at its start.
        const int nAliveBefore = cCountingSample::Alive();
        {
            // Declared before the reader and so destroyed after it.
            auto pStream = make_object_ptr<vexo::streaming::flash::cSampleStream>("stream");
            tReader oReader;
            ASSERT_EQ(oReader.BeginStreaming(*pStream), ERR_NOERROR);
            object_ptr<ISampleOutStream> pOut;
            ASSERT_EQ(pStream->Open("writer", pOut, ISampleStreamAccess::PushRead, 0), ERR_NOERROR);
            std::vector<tTimeStamp> oExpected;
            tTimeStamp tmNext = 1;
            // Gives the samples 1, then 2 to 4, then none, then 5 and 6. With the failing node the
            // expected list is 1, 2, 4, 5, 6.
            for (int nFlushSize : {1, 3, 0, 2})
            {
                for (int n = 0; n < nFlushSize; ++n, ++tmNext)
                {
                    ASSERT_EQ(pOut->Write(sample_at(tmNext)), ERR_NOERROR);
                    // Sample 3 is the second one of the flush of three, the one that will find no
                    // node.
                    if (!oCase.bFailNode || tmNext != 3)
                    {
                        oExpected.push_back(tmNext);
                    }
                }
                if (oCase.bFailNode && nFlushSize == 3)
                {
                    // Behind the queued item the first one takes a new node,
                    // the second finds none.
                    vexo_test::cFailThrowingAllocation oFail(s_nQueueNodeSize, 1);
                    pStream->Run(tmNext, vexo::base::ant::IRunnable::RUN_TRIGGER, nullptr, 0);
                    EXPECT_TRUE(oFail.HasFailed());
                }
                else
                {
                    pStream->Run(tmNext, vexo::base::ant::IRunnable::RUN_TRIGGER, nullptr, 0);
                }
            }
            EXPECT_EQ(read_all(oReader), oExpected);
            object_ptr<const ISample> pSample;
            EXPECT_EQ(oReader.ReadNextSample(pSample), ERR_EMPTY);
            EXPECT_EQ(oReader.EndStreaming(), ERR_NOERROR);
        }
        EXPECT_EQ(cCountingSample::Alive(), nAliveBefore);
    }
}

/// Opens the library's own ends on a stream resource, as the library's
/// stream does.
class cResourceStream : public cFakeSampleStream
{
public:
    using cFakeSampleStream::Open;

    tResult Open(const tChar*, iobject_ptr<ISampleInStream>& pInStream, const iobject_ptr<const IStreamType>&,
                 IPushReadEventSink*& pSink, ISampleStreamAccess::tMode eMode, std::size_t) override
    {
        // The sink goes straight into the library's end, so a flush of the resource reaches the
        // reader without the fake stream's own Flush.
        object_ptr<cInternalInStream> pEnd = make_object_ptr<cInternalInStream>(m_pResource, eMode, 0, pSink);
        m_pResource->AddStreamReader(pEnd.Get());
        return pInStream.Reset(object_ptr<ISampleInStream>(pEnd));
    }

    std::shared_ptr<cSampleStreamResource> m_pResource = std::make_shared<cSampleStreamResource>();
};

// The flush of a stream's only reader end: a plain reader takes the items
// straight into its own queue, a reader that replaces the queue gets each
// one through its Push; both get all in order, and the stream counts every
// item it flushed.
TEST(SampleReaderOnTheLibraryStream, EveryKindOfReaderGetsEveryItemOfTheOnlyEnd)
{
    struct tCase
    {
        const char* strName;
        bool bReplacesQueue;
    };
    for (const tCase& oCase : {tCase{"own queue", false}, tCase{"replaced queue", true}})
    {
        SCOPED_TRACE(oCase.strName);
        auto pStream = make_object_ptr<cResourceStream>();
        const std::shared_ptr<cSampleStreamResource> pResource = pStream->m_pResource;
        tReader oPlain;
        cCountingReader oCounting;
        // Both readers are driven through their common base, so it is the virtual Push and Pop
        // that make the difference. The reader that is not chosen stays unconnected.
        tReader& oReader = oCase.bReplacesQueue ? oCounting : oPlain;
        ASSERT_EQ(oReader.BeginStreaming(*pStream), ERR_NOERROR);
        auto pOut = make_object_ptr<cInternalOutStream>(pResource, ISampleStreamAccess::PushRead, 0, nullptr);
        ASSERT_EQ(pResource->RegisterStreamWriter(pOut.Get()), ERR_NOERROR);
        // Rounds 1 and 3 write the samples 1, 2 and 3, 4 with a type between the two of a pair.
        // That makes 2 * 3 = 6 flushed items, of which read_all returns the four samples.
        for (tTimeStamp tmTime : {1, 3})
        {
            ASSERT_EQ(pOut->Write(sample_at(tmTime)), ERR_NOERROR);
            ASSERT_EQ(pOut->Write(make_type<video_type>()), ERR_NOERROR);
            ASSERT_EQ(pOut->Write(sample_at(tmTime + 1)), ERR_NOERROR);
            ASSERT_EQ(pResource->FlushQueues(tmTime), ERR_NOERROR);
        }
        EXPECT_EQ(pResource->GetItemCount(), 6u);
        EXPECT_EQ(oCounting.m_nPushes, oCase.bReplacesQueue ? 6 : 0);
        EXPECT_EQ(read_all(oReader), (std::vector<tTimeStamp>{1, 2, 3, 4}));
        EXPECT_EQ(oReader.EndStreaming(), ERR_NOERROR);
        // The writer was registered by plain pointer, so it is taken off while pOut still keeps it
        // alive.
        pResource->SetStreamWriter(nullptr);
    }
}

TEST(DynamicSampleReaderQueue, OldestFirstThenEmpty)
{
    cDynamicSampleReaderQueue oQueue;
    cStreamItem oOut;
    EXPECT_EQ(oQueue.Pop(oOut), ERR_EMPTY);
    object_ptr<const IStreamType> pType = make_type<video_type>();
    ASSERT_EQ(oQueue.Push(cStreamItem(pType), 0), ERR_NOERROR);
    for (tTimeStamp tmTime = 0; tmTime < 1000; ++tmTime)
    {
        ASSERT_EQ(oQueue.Push(cStreamItem(sample_at(tmTime)), 0), ERR_NOERROR);
    }
    ASSERT_EQ(oQueue.Pop(oOut), ERR_NOERROR);
    ASSERT_EQ(oOut.GetType(), IStreamItem::StreamType);
    object_ptr<const IStreamType> pOutType;
    ASSERT_EQ(oOut.GetStreamType(pOutType), ERR_NOERROR);
    // The queue hands back the very object that was pushed, not an equal copy.
    EXPECT_EQ(pOutType.Get(), pType.Get());
    for (tTimeStamp tmTime = 0; tmTime < 1000; ++tmTime)
    {
        ASSERT_EQ(oQueue.Pop(oOut), ERR_NOERROR);
        object_ptr<const ISample> pSample;
        ASSERT_EQ(oOut.GetSample(pSample), ERR_NOERROR);
        ASSERT_EQ(pSample->GetTime(), tmTime);
    }
    EXPECT_EQ(oQueue.Pop(oOut), ERR_EMPTY);
    // The item may still hold the last popped sample, which would count as alive although the
    // queue has let go of it.
    oOut = cStreamItem();
    EXPECT_EQ(cCountingSample::Alive(), 0);

    ASSERT_EQ(oQueue.Push(cStreamItem(sample_at(1)), 0), ERR_NOERROR);
    // Clear has to release the queued sample at once, not when its node is used again, and the
    // queue has to pop as empty afterwards.
    oQueue.Clear();
    EXPECT_EQ(cCountingSample::Alive(), 0);
    EXPECT_EQ(oQueue.Pop(oOut), ERR_EMPTY);
}

// A reader's BeginStreaming clears its queue on one thread while the filter
// pops on another and a flush pushes on a third: every item comes out once,
// oldest first, and none stays alive; popped as items and as samples, and
// read by a streaming reader.
template <typename QUEUE, typename POP>
void ClearWhilePopping(QUEUE& oQueue, POP fnPop)
{
    constexpr tTimeStamp tmCount = 20000;
    std::atomic<bool> bPushed{false};
    std::atomic<bool> bDone{false};
    std::thread oPusher(
        [&]()
        {
            for (tTimeStamp tmTime = 0; tmTime < tmCount; ++tmTime)
            {
                ASSERT_EQ(oQueue.Push(cStreamItem(sample_at(tmTime)), 0), ERR_NOERROR);
            }
            bPushed = true;
        });
    std::thread oClearer(
        [&]()
        {
            while (!bDone)
            {
                oQueue.Clear();
                std::this_thread::yield();
            }
        });
    // Starts below the first time, so the sample at 0 passes the strict comparison.
    tTimeStamp tmLast = -1;
    int nPopped = 0;
    for (;;)
    {
        // Read before the queue is drained. If it is true, the pushes are over and popping until
        // empty misses nothing. Read after the drain, it could turn true just behind a late push,
        // and the loop would end with that sample still queued.
        const bool bLast = bPushed.load();
        object_ptr<const ISample> pSample;
        while (fnPop(oQueue, pSample))
        {
            ASSERT_NE(pSample.Get(), nullptr);
            // Strictly greater lets gaps pass, since Clear may have taken samples away, but fails
            // on a repeated or reordered one: after 5 a 9 is fine, another 5 or a 4 is not.
            ASSERT_GT(pSample->GetTime(), tmLast);
            tmLast = pSample->GetTime();
            ++nPopped;
        }
        if (bLast)
        {
            break;
        }
    }
    // The clearing goes on until the last drain is over, so pops and clears overlap to the end.
    bDone = true;
    oPusher.join();
    oClearer.join();
    // An upper bound is enough: how many samples Clear removes depends on the timing of the
    // threads, so no exact number can be expected.
    EXPECT_LE(nPopped, static_cast<int>(tmCount));
    cStreamItem oOut;
    EXPECT_EQ(oQueue.Pop(oOut), ERR_EMPTY);
}

TEST(DynamicSampleReaderQueue, ClearsWhileAnotherThreadPops)
{
    // The lambdas capture nothing and so convert to this one pointer type, which lets them share
    // an array.
    typedef bool (*tPopSample)(cDynamicSampleReaderQueue& oQueue, object_ptr<const ISample>& pSample);
    const tPopSample aPops[] = {
        [](cDynamicSampleReaderQueue& oQueue, object_ptr<const ISample>& pSample) {
            cStreamItem oOut;
            return oQueue.Pop(oOut) == ERR_NOERROR && oOut.GetSample(pSample) == ERR_NOERROR;
        },
        [](cDynamicSampleReaderQueue& oQueue, object_ptr<const ISample>& pSample) {
            // Emptied first, so the check for a non-null sample proves that PopSample stored one
            // and not that an old one was left over.
            pSample.Reset();
            return oQueue.PopSample(pSample) == cDynamicSampleReaderQueue::SamplePopped;
        }};
    for (const tPopSample fnPop : aPops)
    {
        SCOPED_TRACE(fnPop == aPops[0] ? "Pop" : "PopSample");
        cDynamicSampleReaderQueue oQueue;
        ClearWhilePopping(oQueue, fnPop);
        EXPECT_EQ(cCountingSample::Alive(), 0);
    }
    SCOPED_TRACE("ReadNextSample");
    object_ptr<cReadingStream> pStream = make_object_ptr<cReadingStream>();
    tReader oReader;
    // Needed although nothing is flushed through the stream here: the samples are pushed straight
    // into the reader, but ReadNextSample gives ERR_NOT_CONNECTED without a begin.
    ASSERT_EQ(oReader.BeginStreaming(*pStream), ERR_NOERROR);
    ClearWhilePopping(oReader, [](tReader& oPopper, object_ptr<const ISample>& pSample) {
        return oPopper.ReadNextSample(pSample).IsOk();
    });
    // The reader keeps its last sample only.
    EXPECT_LE(cCountingSample::Alive(), 1);
    oReader.Reset();
    EXPECT_EQ(cCountingSample::Alive(), 0);
}

TEST_F(SampleReader, SameSampleObjectReachesEveryReaderAndIsReleasedPromptly)
{
    tReader oFirst;
    tReader oSecond;
    ASSERT_EQ(oFirst.BeginStreaming(*m_pStream), ERR_NOERROR);
    ASSERT_EQ(oSecond.BeginStreaming(*m_pStream), ERR_NOERROR);
    // Kept as a plain address for comparison, as a counted pointer would keep the sample alive and
    // spoil the count below.
    const ISample* pWritten = nullptr;
    {
        object_ptr<const ISample> pSample = sample_at(5);
        pWritten = pSample.Get();
        m_pStream->Write(pSample);
        m_pStream->Flush();
    }
    {
        object_ptr<const ISample> pRead1;
        object_ptr<const ISample> pRead2;
        ASSERT_EQ(oFirst.ReadNextSample(pRead1), ERR_NOERROR);
        ASSERT_EQ(oSecond.ReadNextSample(pRead2), ERR_NOERROR);
        EXPECT_EQ(pRead1.Get(), pWritten);
        EXPECT_EQ(pRead2.Get(), pWritten);
    }
    // The readers remember their last samples; nothing else holds them,
    // not even the node that stays behind in each queue.
    EXPECT_EQ(cCountingSample::Alive(), 1);
    // Both readers remember the same object, so it goes with the second Reset.
    oFirst.Reset();
    oSecond.Reset();
    EXPECT_EQ(cCountingSample::Alive(), 0);
}

TEST_F(SampleReader, PlainReaderHoldsNothingAfterRead)
{
    // With false as the second argument the reader does not remember its last sample, so the count
    // falls to zero without a Reset.
    sample_reader<cDynamicSampleReaderQueue, false> oReader;
    ASSERT_EQ(oReader.BeginStreaming(*m_pStream), ERR_NOERROR);
    m_pStream->Write(sample_at(1));
    m_pStream->Flush();
    {
        object_ptr<const ISample> pRead;
        ASSERT_EQ(oReader.ReadNextSample(pRead), ERR_NOERROR);
    }
    EXPECT_EQ(cCountingSample::Alive(), 0);
}

TEST_F(SampleReader, TypeAcceptance)
{
    struct tCase
    {
        const char* strName;
        object_ptr<const IStreamType> pOwnType;
        object_ptr<const IStreamType> pOffered;
        bool bAccepted;
    };
    const std::vector<tCase> oCases = {
        {"no own type accepts all", object_ptr<const IStreamType>(), make_type<audio_type>(), true},
        {"same meta type", make_type<video_type>(), make_type<video_type>(), true},
        {"other meta type", make_type<video_type>(), make_type<audio_type>(), false},
    };
    for (const tCase& oCase : oCases)
    {
        SCOPED_TRACE(oCase.strName);
        object_ptr<cReadingStream> pStream = make_object_ptr<cReadingStream>();
        tReader oReader;
        // In the first case this passes a null type, which means no restriction.
        oReader.SetType(oCase.pOwnType);
        ASSERT_EQ(oReader.BeginStreaming(*pStream), ERR_NOERROR);
        pStream->Write(oCase.pOffered);
        pStream->Write(sample_at(1));
        pStream->Flush();
        object_ptr<const ISample> pSample;
        const tResult oRead = oReader.ReadNextSample(pSample);
        // After a refused type the same call skips sample 1 as well and runs on until the queue is
        // empty, so a refusal shows as ERR_EMPTY here and as an error on the stream.
        EXPECT_TRUE(oCase.bAccepted ? oRead == ERR_NOERROR : oRead == ERR_EMPTY);
        object_ptr<const IStreamType> pLast;
        ASSERT_EQ(oReader.GetLastType(pLast), ERR_NOERROR);
        // The last type is the one most recently met, accepted or not.
        EXPECT_EQ(pLast.Get(), oCase.pOffered.Get());
        if (oCase.bAccepted)
        {
            EXPECT_TRUE(pStream->m_oErrors.empty());
        }
        else
        {
            ASSERT_EQ(pStream->m_oErrors.size(), 1u);
            EXPECT_NE(std::string(pStream->m_oErrors[0].GetDescription()).find("Stream type is not accepted by reader."),
                      std::string::npos);
        }
    }
}

TEST_F(SampleReader, RefusedTypeSkipsSamplesUntilAnAcceptedType)
{
    tReader oReader;
    oReader.SetType(make_type<video_type>());
    std::vector<tResult> oHandled;
    oReader.SetStreamErrorCallback([&](const tResult& oError) {
        oHandled.push_back(oError);
        // Returns a failure on purpose, to show that the reader goes on all the same.
        return tResult(ERR_FAILED);
    });
    ASSERT_EQ(oReader.BeginStreaming(*m_pStream), ERR_NOERROR);
    m_pStream->Write(sample_at(1));
    m_pStream->Write(make_type<audio_type>());
    m_pStream->Write(sample_at(2));
    m_pStream->Write(make_type<video_type>());
    m_pStream->Write(sample_at(3));
    m_pStream->Flush();
    // Samples before the first type are delivered; the failing error
    // callback does not end the read.
    EXPECT_EQ(read_all(oReader), (std::vector<tTimeStamp>{1, 3}));
    EXPECT_EQ(oHandled.size(), 1u);
    // A set callback takes the error in place of the stream.
    EXPECT_TRUE(m_pStream->m_oErrors.empty());
}

TEST_F(SampleReader, AcceptCallbackDecidesEvenWithOwnType)
{
    tReader oReader;
    oReader.SetType(make_type<video_type>());
    object_ptr<const IStreamType> pVideo = make_type<video_type>();
    // Refuses even a type equal to the reader's own, which shows that the callback replaces the
    // built-in comparison. Setting it to null brings that comparison back.
    oReader.SetAcceptTypeCallback([](const iobject_ptr<const IStreamType>&) { return tResult(ERR_INVALID_TYPE); });
    EXPECT_EQ(oReader.AcceptType(pVideo), ERR_INVALID_TYPE);
    object_ptr<const IStreamType> pLast;
    oReader.GetLastType(pLast);
    EXPECT_EQ(pLast.Get(), pVideo.Get());
    oReader.SetAcceptTypeCallback(nullptr);
    EXPECT_EQ(oReader.AcceptType(pVideo), ERR_NOERROR);
}

TEST_F(SampleReader, OnlyTypeQueuedGivesEmptyAndResetKeepsValidity)
{
    tReader oReader;
    oReader.SetType(make_type<video_type>());
    oReader.SetStreamErrorCallback([](const tResult&) { return tResult(ERR_NOERROR); });
    ASSERT_EQ(oReader.BeginStreaming(*m_pStream), ERR_NOERROR);
    m_pStream->Write(make_type<audio_type>());
    m_pStream->Flush();
    object_ptr<const ISample> pSample;
    EXPECT_EQ(oReader.ReadNextSample(pSample), ERR_EMPTY);

    m_pStream->Write(sample_at(1));
    m_pStream->Flush();
    // Drops the queued sample and the remembered type, but not the state left by the refused type.
    // A reader that is reset in the middle of a stream therefore still waits for an accepted type.
    oReader.Reset();
    object_ptr<const IStreamType> pLast;
    oReader.GetLastType(pLast);
    EXPECT_EQ(pLast.Get(), nullptr);
    EXPECT_EQ(cCountingSample::Alive(), 0);
    // Still refused: the next sample is skipped.
    m_pStream->Write(sample_at(2));
    m_pStream->Flush();
    EXPECT_EQ(oReader.ReadNextSample(pSample), ERR_EMPTY);
}

TEST_F(SampleReader, LastSampleStaysAfterQueueRanEmpty)
{
    tReader oReader;
    ASSERT_EQ(oReader.BeginStreaming(*m_pStream), ERR_NOERROR);
    m_pStream->Write(sample_at(7));
    m_pStream->Flush();
    object_ptr<const ISample> pSample;
    ASSERT_EQ(oReader.GetNextSample(pSample), ERR_NOERROR);
    // The empty read must not overwrite the remembered sample: the one at time 7 stays available
    // until Reset.
    EXPECT_EQ(oReader.ReadNextSample(pSample), ERR_EMPTY);
    object_ptr<const ISample> pLast;
    ASSERT_EQ(oReader.GetLastSample(pLast), ERR_NOERROR);
    ASSERT_NE(pLast.Get(), nullptr);
    EXPECT_EQ(pLast->GetTime(), 7);
    oReader.Reset();
    oReader.GetLastSample(pLast);
    EXPECT_EQ(pLast.Get(), nullptr);
}

TEST_F(SampleReader, SinkRunsOnlyForPush)
{
    tReader oReader;
    ASSERT_EQ(oReader.BeginStreaming(*m_pStream), ERR_NOERROR);
    // Not owned; it may be used here because the reader is still alive and streaming.
    ISampleStream::IPushReadEventSink* pSink = m_pStream->m_pLastSink;
    ASSERT_NE(pSink, nullptr);
    EXPECT_EQ(pSink->GetActivationType(), vexo::base::ant::IRunnable::RUN_PUSH);
    EXPECT_EQ(pSink->Run(0, vexo::base::ant::IRunnable::RUN_TRIGGER, nullptr, 0), ERR_INVALID_ARG);
    // A flush without items still runs the sink, and finding nothing to read counts as success,
    // not as ERR_EMPTY.
    m_pStream->Flush();
    ASSERT_EQ(m_pStream->m_oSinkResults.size(), 1u);
    EXPECT_EQ(m_pStream->m_oSinkResults[0], ERR_NOERROR);

    // The sink's Reset is the reader's.
    m_pStream->Write(sample_at(1));
    m_pStream->Flush();
    EXPECT_EQ(pSink->Reset(), ERR_NOERROR);
    EXPECT_EQ(cCountingSample::Alive(), 0);
}

/// A queue that notes its destruction in the stream's journal.
struct cJournalQueue : cDynamicSampleReaderQueue
{
    // The reader makes its queue itself and passes it nothing, so the journal is reached through a
    // static pointer. It has to be set before such a queue is destroyed, as the destructor uses it
    // unchecked.
    static std::vector<std::string>*& Journal()
    {
        static std::vector<std::string>* pJournal = nullptr;
        return pJournal;
    }
    ~cJournalQueue() override { Journal()->push_back("queue destroyed"); }
};

TEST_F(SampleReader, DestroyedWhileStreamingEndsBeforeTheQueueGoes)
{
    cJournalQueue::Journal() = &m_pStream->m_oJournal;
    {
        sample_reader<cJournalQueue> oReader;
        ASSERT_EQ(oReader.BeginStreaming(*m_pStream), ERR_NOERROR);
    }
    // In the opposite order a flush could still push through the end into a queue that is gone.
    EXPECT_EQ(m_pStream->m_oJournal, (std::vector<std::string>{"end removed", "queue destroyed"}));
    // The journal belongs to the stream, which goes with the fixture, so the static pointer must
    // not outlast it.
    cJournalQueue::Journal() = nullptr;
}

TEST_F(SampleReader, DestroyedWhileStreamingLeavesTheStream)
{
    {
        tReader oReader;
        ASSERT_EQ(oReader.BeginStreaming(*m_pStream), ERR_NOERROR);
        m_pStream->Write(sample_at(1));
        m_pStream->Flush();
    }
    EXPECT_EQ(m_pStream->EndCount(), 0u);
    EXPECT_EQ(cCountingSample::Alive(), 0);
    // No reader end is left that would push into the destroyed queue.
    m_pStream->Write(sample_at(2));
    m_pStream->Flush();
    // Still the single result of the first flush: the second found no end and ran no sink.
    EXPECT_TRUE(m_pStream->m_oSinkResults.size() == 1u);
}

TEST_F(SampleReader, PushDoesNotRaceWithEndingTheStream)
{
    tReader oReader;
    std::atomic<bool> bStop{false};
    // Flushes without pause while the main thread begins and ends, so a push can meet any moment
    // of a begin or an end.
    std::thread oFlusher([&] {
        while (!bStop)
        {
            m_pStream->Write(sample_at(1));
            m_pStream->Flush();
        }
    });
    for (int nRound = 0; nRound < 200; ++nRound)
    {
        ASSERT_EQ(oReader.BeginStreaming(*m_pStream), ERR_NOERROR);
        object_ptr<const ISample> pSample;
        // The result is left unchecked, since a flush may or may not have come between the begin
        // and this read.
        oReader.ReadNextSample(pSample);
        ASSERT_EQ(oReader.EndStreaming(), ERR_NOERROR);
    }
    bStop = true;
    oFlusher.join();
}

// The filter's thread reads while another ends and begins the streaming:
// a read finds the reader streaming or not, never half of either.
TEST_F(SampleReader, ReadingDoesNotRaceWithEndingTheStream)
{
    tReader oReader;
    std::atomic<bool> bStop{false};
    std::thread oReaderThread([&] {
        object_ptr<const ISample> pSample;
        while (!bStop)
        {
            const tResult oRead = oReader.ReadNextSample(pSample);
            // Whether a sample is there depends on timing, so three results are right: a sample,
            // an empty queue, or no streaming at that moment.
            EXPECT_TRUE(oRead.IsOk() || oRead == ERR_EMPTY || oRead == ERR_NOT_CONNECTED) << oRead.GetErrorCode().value;
        }
    });
    for (int nRound = 0; nRound < 200; ++nRound)
    {
        ASSERT_EQ(oReader.BeginStreaming(*m_pStream), ERR_NOERROR);
        m_pStream->Write(sample_at(nRound));
        m_pStream->Flush();
        ASSERT_EQ(oReader.EndStreaming(), ERR_NOERROR);
    }
    bStop = true;
    oReaderThread.join();
}

// Asking for the reader end while another thread ends and begins the
// streaming: the answer is an end that stays alive while it is held, or none.
TEST_F(SampleReader, TheEndHandedOutDoesNotRaceWithEndingTheStream)
{
    tReader oReader;
    std::atomic<bool> bStop{false};
    std::thread oAsker([&] {
        while (!bStop)
        {
            // New in each pass, so the reference is dropped at its end. If the reader has let go
            // in the meantime this is the last one, and the end then leaves the stream from this
            // thread.
            object_ptr<ISampleInStream> pEnd;
            oReader.GetSampleInStream(pEnd);
        }
    });
    for (int nRound = 0; nRound < 200; ++nRound)
    {
        ASSERT_EQ(oReader.BeginStreaming(*m_pStream), ERR_NOERROR);
        ASSERT_EQ(oReader.EndStreaming(), ERR_NOERROR);
    }
    bStop = true;
    oAsker.join();
}

// Two threads begin the reader on two streams at once while each stream is
// flushed on a thread of its own: one end at a time pushes into the queue
// (a second pusher would race in it), and the reader ends on one stream.
TEST(SampleReaderStreams, BeginningOnTwoStreamsAtOnceKeepsOnePusher)
{
    // Declared outside the block, so both streams outlive the reader and their ends can be counted
    // after it has gone.
    object_ptr<cReadingStream> aStreams[2] = {make_object_ptr<cReadingStream>(),
                                              make_object_ptr<cReadingStream>()};
    {
        tReader oReader;
        std::atomic<bool> bStop{false};
        std::vector<std::thread> vecThreads;
        for (auto& pStream : aStreams)
        {
            // The stream pointer is captured by value, which gives the thread its own reference;
            // the stop flag is shared and so captured by reference.
            vecThreads.emplace_back([&bStop, pStream] {
                while (!bStop)
                {
                    pStream->Write(sample_at(1));
                    pStream->Flush();
                }
            });
        }
        std::atomic<int> nBegun{0};
        for (auto& pStream : aStreams)
        {
            vecThreads.emplace_back([&oReader, &nBegun, pStream] {
                for (int nRound = 0; nRound < 200; ++nRound)
                {
                    if (oReader.BeginStreaming(*pStream) == ERR_NOERROR)
                    {
                        ++nBegun;
                    }
                }
            });
        }
        // Threads 0 and 1 flush, 2 and 3 begin. The beginning threads are joined first, so their
        // rounds run against live flushes, and the flag that stops the flushing is set after that.
        for (std::size_t n = 2; n < vecThreads.size(); ++n)
        {
            vecThreads[n].join();
        }
        bStop = true;
        vecThreads[0].join();
        vecThreads[1].join();
        // Two threads with 200 rounds each: a begin may displace the other stream's end, but it
        // must not fail.
        EXPECT_EQ(nBegun.load(), 400);
        // Which stream keeps the end depends on the last begin, so the sum is checked and not a
        // single stream.
        EXPECT_EQ(aStreams[0]->EndCount() + aStreams[1]->EndCount(), 1u);
    }
    EXPECT_EQ(aStreams[0]->EndCount() + aStreams[1]->EndCount(), 0u);
    EXPECT_EQ(cCountingSample::Alive(), 0);
}

TEST(SampleReaderPin, ConnectingThePinStartsTheReader)
{
    object_ptr<cReadingStream> pStream = make_object_ptr<cReadingStream>();
    tReader oReader;
    object_ptr<cInPin> pPin = make_object_ptr<cInPin>("in");
    ASSERT_EQ(pPin->RegisterStreamer(oReader), ERR_NOERROR);
    // The pin passes the stream on to the registered reader, so connecting opens an end without a
    // direct call of BeginStreaming, and Disconnect closes it again.
    ASSERT_EQ(pPin->Connect(object_ptr<ISampleStream>(pStream)), ERR_NOERROR);
    EXPECT_EQ(pStream->EndCount(), 1u);
    ASSERT_EQ(pPin->Disconnect(), ERR_NOERROR);
    EXPECT_EQ(pStream->EndCount(), 0u);
    // The pin was given the reader by reference, so the tie is undone while both still exist.
    pPin->UnregisterStreamer(oReader);
}

} // namespace
