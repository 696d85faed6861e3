/*
 * Drives one stream resource with its writer and reader ends and checks what arrives at the
 * readers' sinks. A stand holds the resource and opens ends on it. A test then writes samples and
 * types, flushes, and compares the sinks' records, the item count and often the number of samples
 * still alive. Items are read from inside a sink's Run, through the end pointer that OpenReader
 * stored in the sink, so most reads happen while the flush is still under way. The later tests
 * cover the access modes, the single writer slot, concurrent use, errors, clock time, substreams
 * and interface queries.
 */
#include <vexostreaming3/samplestream_ends.h>
#include <vexostreaming3/samplestream_resource.h>

#include <vexostreaming3/sample.h>

#include "support/counting_objects.h"
#include "support/fake_reference_clock.h"
#include "support/fake_runtime.h"
#include "support/flush_kinds.h"
#include "support/recording_sink.h"
#include "support/log_capture.h"
#include "support/result_code.h"

#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/weak_object_ptr.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <typeinfo>
#include <vector>

using namespace vexo::streaming::ant;
using vexo::base::ant::IRunnable;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo_streaming_test::code;
using vexo_streaming_test::cRecordingSink;
using vexo_streaming_test::sample_at;
using vexo_streaming_test::tSeen;

namespace
{

// The implicit conversion brings samples and types to one common base pointer. Without it,
// addresses of different static types could not be compared with what a sink stored, nor put into
// one expected vector.
const vexo::dava::ant::IObject* as_object(const vexo::dava::ant::IObject* pObject)
{
    return pObject;
}

/// A stream resource with its ends, as the stream base would open them.
struct tStand
{
    // Held by shared pointer because the ends are constructed with it. It is created together with
    // the stand, so whatever the resource looks up at construction must be in place before the
    // stand is declared.
    std::shared_ptr<cSampleStreamResource> pResource = std::make_shared<cSampleStreamResource>();

    // Making the end and registering it are two steps; the end occupies the stream's writer slot
    // once it is registered. EXPECT is used because an ASSERT cannot leave a function that returns
    // a value: a refused registration fails the test, but the end is still returned.
    object_ptr<cInternalOutStream> OpenWriter(ISampleStreamAccess::tMode eMode = ISampleStreamAccess::PushRead,
                                              const tChar* strSubStream = nullptr)
    {
        object_ptr<cInternalOutStream> pWriter = make_object_ptr<cInternalOutStream>(pResource, eMode, 0, strSubStream);
        EXPECT_EQ(pResource->RegisterStreamWriter(pWriter.Get()), ERR_NOERROR);
        return pWriter;
    }

    // Links sink and end by raw pointers in both directions. The caller must keep the returned
    // pointer for as long as the stream should serve the sink, and the sink must exist whenever a
    // flush can run it.
    object_ptr<cInternalInStream> OpenReader(cRecordingSink& oSink,
                                             ISampleStreamAccess::tMode eMode = ISampleStreamAccess::PushRead)
    {
        ISampleStream::IPushReadEventSink* pSink = &oSink;
        object_ptr<cInternalInStream> pReader = make_object_ptr<cInternalInStream>(pResource, eMode, 0, pSink);
        // Set before the end is listed, because the sink reads through this pointer in Run and a
        // flush may call it as soon as AddStreamReader is done.
        oSink.m_pEnd = pReader.Get();
        pResource->AddStreamReader(pReader.Get());
        return pReader;
    }
};

} // namespace

// Two PushRead readers share what one flush takes from the queue. A type written between two
// samples shows that both kinds of item keep one common order.
TEST(SampleStreamFlush, DeliversOneBatchInWriteOrderToEveryReader)
{
    tStand oStand;
    cRecordingSink oFirst, oSecond;
    auto pFirst = oStand.OpenReader(oFirst);
    auto pSecond = oStand.OpenReader(oSecond);
    auto pWriter = oStand.OpenWriter();

    auto pA = sample_at(10);
    auto pType = vexo_streaming_test::make_counting_stream_type();
    auto pB = sample_at(20);
    ASSERT_EQ(pWriter->Write(pA), ERR_NOERROR);
    ASSERT_EQ(pWriter->Write(pType), ERR_NOERROR);
    ASSERT_EQ(pWriter->Write(pB), ERR_NOERROR);

    // The type is the stream's at once; nothing reached a reader yet.
    EXPECT_EQ(oStand.pResource->GetCurrentType().Get(), pType.Get());
    // The newest sample's time, 20 from pB, is known right after Write and does not wait for a
    // flush.
    EXPECT_EQ(oStand.pResource->GetLastTime(), 20);
    EXPECT_EQ(oFirst.m_vecRunTimes.size(), 0u);

    ASSERT_EQ(oStand.pResource->FlushQueues(777), ERR_NOERROR);
    for (cRecordingSink* pSink : {&oFirst, &oSecond})
    {
        SCOPED_TRACE(pSink == &oFirst ? "first reader" : "second reader");
        // A PushRead end is run once for the whole batch: three items, one batch run. Item runs
        // belong to Push ends and stay at 0 here.
        EXPECT_EQ(pSink->m_nBatchRuns, 1);
        EXPECT_EQ(pSink->m_nItemRuns, 0);
        ASSERT_EQ(pSink->m_vecSeen.size(), 3u);
        EXPECT_EQ(pSink->m_vecSeen[0].eType, IStreamItem::Sample);
        // Compares addresses, so the reader must get the very object that was written and not an
        // equal copy.
        EXPECT_EQ(pSink->m_vecSeen[0].pObject, as_object(pA.Get()));
        EXPECT_EQ(pSink->m_vecSeen[1].eType, IStreamItem::StreamType);
        EXPECT_EQ(pSink->m_vecSeen[1].pObject, as_object(pType.Get()));
        EXPECT_EQ(pSink->m_vecSeen[2].pObject, as_object(pB.Get()));
        // The time given to FlushQueues comes out unchanged in the sink's Run.
        EXPECT_EQ(pSink->m_vecRunTimes, std::vector<tTimeStamp>({777}));
    }
    // Items are counted once per flush and not per reader: three written and two readers give 3,
    // not 6.
    EXPECT_EQ(oStand.pResource->GetItemCount(), 3u);

    // Nothing written since: the second flush calls no reader end at all.
    ASSERT_EQ(pWriter->Flush(), ERR_NOERROR);
    EXPECT_EQ(oFirst.m_nBatchRuns, 1);
    EXPECT_EQ(oStand.pResource->GetItemCount(), 3u);
}

TEST(SampleStreamFlush, ReaderSeesOnlyLaterBatchesAndUnreadItemsAreDropped)
{
    tStand oStand;
    auto pWriter = oStand.OpenWriter();
    ASSERT_EQ(pWriter->Write(sample_at(1)), ERR_NOERROR);
    ASSERT_EQ(pWriter->Flush(), ERR_NOERROR);

    // Opened after the first flush, so sample 1 is already gone. The limit of 1 makes it take one
    // of the three samples of the next flush and leave two.
    cRecordingSink oLate;
    oLate.m_nReadLimit = 1;
    auto pLate = oStand.OpenReader(oLate);
    for (tTimeStamp tmTime : {2, 3, 4})
    {
        ASSERT_EQ(pWriter->Write(sample_at(tmTime)), ERR_NOERROR);
    }
    ASSERT_EQ(pWriter->Flush(), ERR_NOERROR);
    ASSERT_EQ(oLate.m_vecSeen.size(), 1u);

    // The two unread items were cleared at the end of the flush.
    cStreamItem oItem;
    // A read outside a flush finds nothing and says so with ERR_EMPTY. Comparing through code()
    // looks at the number alone.
    EXPECT_EQ(code(pLate->Read(oItem, 0)), code(ERR_EMPTY));
    // Sample 1, flushed while no reader was open, counts as well as the three later ones, of which
    // one was read: 1 + 3 = 4.
    EXPECT_EQ(oStand.pResource->GetItemCount(), 4u);
}

// The only reader's flushes in a row, each read to its end or stopped early:
// what one flush leaves is dropped, released and counted with it, never
// handed to the next, whatever the flush before did.
TEST(SampleStreamFlush, OnlyReaderStoppingEarlyAfterReadingToTheEndLosesOnlyItsOwnRest)
{
    using vexo_streaming_test::cCountingSample;
    struct tRound
    {
        int nWritten;
        int nReadLimit; // -1: until Read finds nothing
        // What this round adds to the sink's record: all that was written when there is no limit,
        // otherwise the limit.
        int nSeen;
    };
    // Full and partial reads alternate, so leftovers of a short round would show up in the next.
    // For {3, 1, 1}, three are written, one is read and two are dropped. Over all rounds the items
    // seen add up to 2, 3, 5, 7, 7, 8 and the items counted to 2, 5, 7, 11, 12, 13.
    const tRound aRounds[] = {{2, -1, 2}, {3, 1, 1}, {2, -1, 2}, {4, 2, 2}, {1, 0, 0}, {1, -1, 1}};
    tStand oStand;
    cRecordingSink oSink;
    auto pReader = oStand.OpenReader(oSink);
    auto pWriter = oStand.OpenWriter();
    // Taken as a baseline because the counter is shared by all counting samples. Later checks
    // compare with this number and not with zero.
    const int nAliveBefore = cCountingSample::Alive();
    std::size_t nSeen = 0;
    tUInt64 nCount = 0;
    for (const tRound& sRound : aRounds)
    {
        SCOPED_TRACE(testing::Message() << "written " << sRound.nWritten << ", limit " << sRound.nReadLimit);
        for (int n = 0; n < sRound.nWritten; ++n)
        {
            // The test keeps no pointer of its own to the sample, so the stream is its holder and
            // the live count drops as soon as the stream lets it go.
            ASSERT_EQ(pWriter->Write(vexo_streaming_test::make_counting_sample()), ERR_NOERROR);
        }
        oSink.m_nReadLimit = sRound.nReadLimit;
        ASSERT_EQ(oStand.pResource->FlushQueues(5), ERR_NOERROR);
        nSeen += static_cast<std::size_t>(sRound.nSeen);
        nCount += static_cast<tUInt64>(sRound.nWritten);
        // The sink's record is not cleared between rounds, hence the running total. An item
        // carried over from a short round would make it too large.
        EXPECT_EQ(oSink.m_vecSeen.size(), nSeen);
        EXPECT_EQ(oStand.pResource->GetItemCount(), nCount);
        EXPECT_EQ(cCountingSample::Alive(), nAliveBefore);
    }
}

namespace
{

/// Sink of a stream's only reader: writes into its own stream while it runs,
/// or throws after its first read.
class cWritingBackSink : public cRecordingSink
{
public:
    // Not owned. Null switches the writing back off, which is also how the tests end it between
    // two flushes.
    cInternalOutStream* m_pWriter = nullptr;
    bool m_bThrow = false;

    // Writes first and reads afterwards. If the new sample went into the items of the running
    // flush, the reads that follow would pick it up and the test would see it one flush too early.
    // Its time is 100 plus the flush time, so a flush at 5 gives 105, which cannot be mistaken for
    // the samples 1 and 2.
    tResult Run(tTimeStamp tmTime, tActivationType eType, const tVoid* pvData, tSize nSize) override
    {
        if (m_pWriter != nullptr)
        {
            // Written during the flush: the next flush's items.
            m_pWriter->Write(sample_at(100 + tmTime));
        }
        if (m_bThrow)
        {
            cStreamItem oItem;
            // One item is taken before the throw, so the flush is left with both an item already
            // handed out and items nobody has read.
            EXPECT_EQ(m_pEnd->Read(oItem, 0), ERR_NOERROR);
            throw std::runtime_error("sink failed");
        }
        return cRecordingSink::Run(tmTime, eType, pvData, nSize);
    }
};

// Keeps order and duplicates, so comparing the result also reveals an item delivered twice or out
// of turn.
std::vector<tTimeStamp> sample_times(const std::vector<tSeen>& vecSeen)
{
    std::vector<tTimeStamp> vecTimes;
    for (const tSeen& sSeen : vecSeen)
    {
        vecTimes.push_back(sSeen.tmSample);
    }
    return vecTimes;
}

} // namespace

TEST(SampleStreamFlush, OnlyReaderGetsWhatWasWrittenBeforeTheFlushBegan)
{
    tStand oStand;
    cWritingBackSink oSink;
    auto pReader = oStand.OpenReader(oSink);
    auto pWriter = oStand.OpenWriter();
    oSink.m_pWriter = pWriter.Get();
    ASSERT_EQ(pWriter->Write(sample_at(1)), ERR_NOERROR);
    ASSERT_EQ(pWriter->Write(sample_at(2)), ERR_NOERROR);

    // The sink writes sample 105 during this flush. It must not appear in the record or in the
    // count until the following flush.
    ASSERT_EQ(oStand.pResource->FlushQueues(5), ERR_NOERROR);
    EXPECT_EQ(sample_times(oSink.m_vecSeen), std::vector<tTimeStamp>({1, 2}));
    EXPECT_EQ(oStand.pResource->GetItemCount(), 2u);

    // Without this the second flush would write another sample, 106, into the queue and leave it
    // there.
    oSink.m_pWriter = nullptr;
    ASSERT_EQ(oStand.pResource->FlushQueues(6), ERR_NOERROR);
    EXPECT_EQ(sample_times(oSink.m_vecSeen), std::vector<tTimeStamp>({1, 2, 105}));
    EXPECT_EQ(oStand.pResource->GetItemCount(), 3u);
}

TEST(SampleStreamFlush, OnlyReaderThatThrowsLeavesNoItemBehind)
{
    using vexo_streaming_test::cCountingSample;
    tStand oStand;
    cWritingBackSink oSink;
    oSink.m_bThrow = true;
    auto pReader = oStand.OpenReader(oSink);
    auto pWriter = oStand.OpenWriter();
    const int nAliveBefore = cCountingSample::Alive();
    for (int n = 0; n < 3; ++n)
    {
        ASSERT_EQ(pWriter->Write(vexo_streaming_test::make_counting_sample()), ERR_NOERROR);
    }
    // The sink's exception has to pass through FlushQueues to its caller; it is neither swallowed
    // nor turned into a result code.
    EXPECT_THROW(oStand.pResource->FlushQueues(5), std::runtime_error);
    // The read one and the two left are released and counted.
    EXPECT_EQ(cCountingSample::Alive(), nAliveBefore);
    // An aborted flush counts like a finished one: all three items that it had taken, although one
    // was read.
    EXPECT_EQ(oStand.pResource->GetItemCount(), 3u);

    oSink.m_bThrow = false;
    ASSERT_EQ(pWriter->Write(sample_at(7)), ERR_NOERROR);
    ASSERT_EQ(oStand.pResource->FlushQueues(6), ERR_NOERROR);
    // The stream still works after the exception. The record holds 7 alone because the throwing
    // Run read into a local item and recorded nothing, and because the two unread samples were not
    // handed on.
    EXPECT_EQ(sample_times(oSink.m_vecSeen), std::vector<tTimeStamp>({7}));
    cStreamItem oItem;
    EXPECT_EQ(code(pReader->Read(oItem, 0)), code(ERR_EMPTY));
}

// A Push reader runs while the flush takes the items: what it writes into its
// own stream then is the next flush's, for it and for the batch's readers,
// and the flush ends (it took each new write in before: 8 runs here, and with
// a write per item it never ended).
TEST(SampleStreamFlush, WhatAPushReaderWritesDuringTheFlushComesWithTheNext)
{
    class cBoundedWritingBackSink : public cWritingBackSink
    {
    public:
        // Bounds the writes so that a flush which kept picking up new items would still come to an
        // end and fail on the recorded values instead of hanging.
        int m_nWritesLeft = 8;

        tResult Run(tTimeStamp tmTime, tActivationType eType, const tVoid* pvData, tSize nSize) override
        {
            // Tests the old value and then decrements. The first eight runs see 8 down to 1 and
            // write; the ninth sees 0 and clears the writer before the base class would use it.
            if (m_nWritesLeft-- == 0)
            {
                m_pWriter = nullptr;
            }
            return cWritingBackSink::Run(tmTime, eType, pvData, nSize);
        }
    };
    tStand oStand;
    cBoundedWritingBackSink oPushSink;
    cRecordingSink oBatchSink;
    // Listed beside a PushRead end on purpose: the Push sink runs once per item and writes each
    // time, while the other end gets the same flush as a batch.
    auto pPush = oStand.OpenReader(oPushSink, ISampleStreamAccess::Push);
    auto pBatch = oStand.OpenReader(oBatchSink);
    auto pWriter = oStand.OpenWriter();
    oPushSink.m_pWriter = pWriter.Get();
    ASSERT_EQ(pWriter->Write(sample_at(1)), ERR_NOERROR);
    ASSERT_EQ(pWriter->Write(sample_at(2)), ERR_NOERROR);

    ASSERT_EQ(oStand.pResource->FlushQueues(5), ERR_NOERROR);
    EXPECT_EQ(sample_times(oPushSink.m_vecSeen), std::vector<tTimeStamp>({1, 2}));
    EXPECT_EQ(sample_times(oBatchSink.m_vecSeen), std::vector<tTimeStamp>({1, 2}));
    EXPECT_EQ(oStand.pResource->GetItemCount(), 2u);

    oPushSink.m_pWriter = nullptr;
    ASSERT_EQ(oStand.pResource->FlushQueues(6), ERR_NOERROR);
    // The first flush ran the Push sink twice, once per sample, both times with time 5, so two
    // samples with time 105 were waiting for this flush.
    EXPECT_EQ(sample_times(oPushSink.m_vecSeen), std::vector<tTimeStamp>({1, 2, 105, 105}));
    EXPECT_EQ(sample_times(oBatchSink.m_vecSeen), std::vector<tTimeStamp>({1, 2, 105, 105}));
    EXPECT_EQ(oStand.pResource->GetItemCount(), 4u);
}

namespace
{

/// An item of the reader's own class: filled through its setters only.
class cOwnItem : public IStreamItem
{
public:
    virtual ~cOwnItem() = default;
    tType GetType() const override { return m_eType; }
    // Refuses, so the reading must work without this getter; the items here are filled and read as
    // a sample or as a type.
    tResult GetObject(vexo::dava::ant::iobject_ptr<const vexo::dava::ant::IObject>&) const override
    {
        return ERR_NOT_IMPL;
    }
    // Hands out the held pointer, which is empty when the item holds a type or nothing yet.
    tResult GetSample(vexo::dava::ant::iobject_ptr<const ISample>& pSample) const override
    {
        return pSample.Reset(m_pSample);
    }
    tResult GetStreamType(vexo::dava::ant::iobject_ptr<const IStreamType>& pType) const override
    {
        return pType.Reset(m_pType);
    }
    // Setting one kind releases the other. The sink reuses one item for many reads, so a pointer
    // left from an earlier read would keep that object alive and contradict the new type.
    tResult SetSample(const vexo::dava::ant::iobject_ptr<const ISample>& pSample) override
    {
        m_eType = Sample;
        m_pSample = pSample;
        m_pType.Reset();
        return ERR_NOERROR;
    }
    tResult SetStreamType(const vexo::dava::ant::iobject_ptr<const IStreamType>& pType) override
    {
        m_eType = StreamType;
        m_pType = pType;
        m_pSample.Reset();
        return ERR_NOERROR;
    }

    // Stays Undefined until a setter has been called, which tells an item that was never filled
    // from one holding a sample or a type.
    tType m_eType = Undefined;
    object_ptr<const ISample> m_pSample;
    object_ptr<const IStreamType> m_pType;
};

/// Reads every item into one item, of its own class or a plain one, and
/// keeps what it read.
class cOwnItemSink : public cRecordingSink
{
public:
    explicit cOwnItemSink(bool bPlainItem) : m_bPlainItem(bPlainItem) {}

    // Raw addresses that keep nothing alive. They are compared while the test still holds the
    // written objects, so an address cannot have been reused for another object by then.
    std::vector<const vexo::dava::ant::IObject*> m_vecRead;
    tInt32 m_nLastCode = 0;

    // Does not call the base class, so the base's run counters and its record stay untouched. The
    // loop ends on the first result other than ERR_NOERROR, and that code is kept so the test can
    // tell the end of the items from a real failure.
    tResult Run(tTimeStamp, tActivationType, const tVoid*, tSize) override
    {
        // Both items are local to the run, so the one read last is released when Run returns and
        // cannot hold a sample beyond the flush.
        cOwnItem oOwnItem;
        cStreamItem oPlainItem;
        // The two classes are siblings and a conditional expression needs a common type. Casting
        // one operand to the interface lets the other convert to it, and the reference binds to
        // the chosen item without a copy.
        IStreamItem& oItem = m_bPlainItem ? static_cast<IStreamItem&>(oPlainItem) : oOwnItem;
        tResult oResult;
        while ((oResult = m_pEnd->Read(oItem, 0)) == ERR_NOERROR)
        {
            object_ptr<const ISample> pSample;
            object_ptr<const IStreamType> pType;
            // Both getters are called whatever the item holds, and their results are ignored. The
            // item's type then decides which of the two pointers is recorded.
            oItem.GetSample(pSample);
            oItem.GetStreamType(pType);
            m_vecRead.push_back(oItem.GetType() == IStreamItem::Sample ? as_object(pSample.Get())
                                                                       : as_object(pType.Get()));
        }
        m_nLastCode = code(oResult);
        return ERR_NOERROR;
    }

private:
    bool m_bPlainItem;
};

} // namespace

// Every way a flush reaches a PushRead end (the writer queue itself for the
// only end, a shared batch, a batch the end takes over beside a Push end)
// fills a plain item, and an item of another class through its setters, in
// write order.
TEST(SampleStreamFlush, ReadersFillTheirOwnItemsFromEveryKindOfFlush)
{
    for (const bool bPlainItem : {false, true})
    {
        SCOPED_TRACE(bPlainItem ? "plain items" : "items of their own class");
        using vexo_streaming_test::cCountingSample;
        for (const vexo_streaming_test::tFlushKind& oCase : vexo_streaming_test::g_aFlushKinds)
        {
            SCOPED_TRACE(oCase.strName);
            // Measured before the inner block opens. The stand, the ends and the test's own
            // pointers all go at the end of that block, so the check after it sees whatever
            // outlived them.
            const int nAliveBefore = cCountingSample::Alive();
            {
                tStand oStand;
                // Each sink is allocated on its own because its end holds its address. Sinks
                // stored by value would move when the vector grows.
                std::vector<std::unique_ptr<cOwnItemSink>> vecSinks;
                std::vector<object_ptr<cInternalInStream>> vecEnds;
                for (int n = 0; n < oCase.nPushReadEnds; ++n)
                {
                    vecSinks.push_back(std::make_unique<cOwnItemSink>(bPlainItem));
                    vecEnds.push_back(oStand.OpenReader(*vecSinks.back()));
                }
                cRecordingSink oPushSink;
                if (oCase.bPushEnd)
                {
                    vecEnds.push_back(oStand.OpenReader(oPushSink, ISampleStreamAccess::Push));
                }
                auto pWriter = oStand.OpenWriter();
                auto pA = vexo_streaming_test::make_counting_sample();
                auto pType = vexo_streaming_test::make_counting_stream_type();
                auto pB = vexo_streaming_test::make_counting_sample();
                ASSERT_EQ(pWriter->Write(pA), ERR_NOERROR);
                ASSERT_EQ(pWriter->Write(pType), ERR_NOERROR);
                ASSERT_EQ(pWriter->Write(pB), ERR_NOERROR);
                ASSERT_EQ(oStand.pResource->FlushQueues(3), ERR_NOERROR);
                // The objects themselves in write order, with the type in the middle: a reader
                // that grouped samples and types would fail.
                const std::vector<const vexo::dava::ant::IObject*> vecExpected = {
                    as_object(pA.Get()), as_object(pType.Get()), as_object(pB.Get())};
                for (const auto& pSink : vecSinks)
                {
                    EXPECT_EQ(pSink->m_vecRead, vecExpected);
                    // Reading must have stopped because nothing was left, not because filling the
                    // item failed.
                    EXPECT_EQ(pSink->m_nLastCode, code(ERR_EMPTY));
                }
                // The Push end runs once for each of the three items, the type included. Without
                // such an end the sink was never attached and stays at 0.
                EXPECT_EQ(oPushSink.m_nItemRuns, oCase.bPushEnd ? 3 : 0);
                EXPECT_EQ(oStand.pResource->GetItemCount(), 3u);
            }
            // Neither the queue nor a batch keeps a sample once all is gone.
            EXPECT_EQ(cCountingSample::Alive(), nAliveBefore);
        }
    }
}

// A library sample takes the writer's short way into the queue, which
// counts on every kind of flush leaving the queue's items empty: once the
// flush is over nothing of the stream holds a written sample, however the
// readers read (all, a part, into items of their own class) or when none
// reads, also over more items than a segment of the queue holds.
TEST(SampleStreamFlush, EveryKindOfFlushLetsTheWrittenLibrarySamplesGo)
{
    struct tCase
    {
        const char* strName;
        int nPlainEnds;
        int nReadLimit; // of the plain ends; -1: to the end
        int nOwnItemEnds;
        bool bPushEnd;
    };
    // Covers the ways a flush can hand out items: no reader, a single reader, several readers of
    // one batch, and readers beside a Push end, combined with short reads and with items of the
    // reader's own class. For those own-item readers the read limit in the row has no effect, as
    // their Run ignores it.
    const tCase aCases[] = {
        {"no reader", 0, -1, 0, false},
        {"only reader", 1, -1, 0, false},
        {"only reader stopping early", 1, 1, 0, false},
        {"only reader of its own items", 0, -1, 1, false},
        {"shared batch", 2, -1, 0, false},
        {"shared batch stopping early", 2, 1, 0, false},
        {"shared batch with own items", 1, -1, 1, false},
        {"batch taken over", 1, -1, 0, true},
        {"batch taken over stopping early", 1, 1, 0, true},
        {"batch taken over into own items", 0, -1, 1, true},
        {"push end alone", 0, -1, 0, true},
    };
    // Several rounds on one stream make later writes use a queue that earlier flushes have
    // emptied, so an item not properly left empty can show up then.
    constexpr int nRounds = 3;
    constexpr int nPerRound = 100;
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        tStand oStand;
        std::vector<std::unique_ptr<cRecordingSink>> vecSinks;
        std::vector<object_ptr<cInternalInStream>> vecEnds;
        for (int n = 0; n < oCase.nPlainEnds; ++n)
        {
            vecSinks.push_back(std::make_unique<cRecordingSink>());
            vecSinks.back()->m_nReadLimit = oCase.nReadLimit;
            vecEnds.push_back(oStand.OpenReader(*vecSinks.back()));
        }
        for (int n = 0; n < oCase.nOwnItemEnds; ++n)
        {
            vecSinks.push_back(std::make_unique<cOwnItemSink>(false));
            vecEnds.push_back(oStand.OpenReader(*vecSinks.back()));
        }
        cRecordingSink oPushSink;
        if (oCase.bPushEnd)
        {
            vecEnds.push_back(oStand.OpenReader(oPushSink, ISampleStreamAccess::Push));
        }
        auto pWriter = oStand.OpenWriter();
        for (int nRound = 0; nRound < nRounds; ++nRound)
        {
            SCOPED_TRACE(nRound);
            // Weak pointers watch the samples without holding them, which a vector of ordinary
            // pointers could not do.
            std::vector<vexo::dava::ant::weak_object_ptr<const ISample>> vecWritten;
            for (int n = 0; n < nPerRound; ++n)
            {
                const object_ptr<const ISample> pSample = sample_at(n);
                {
                    // Read through a reference: typeid of a call would evaluate it.
                    const auto& oDynamic = *pSample.Get();
                    // Guards the premise of the test. If sample_at returned a derived class, the
                    // writes could take another way into the queue and the checks below would pass
                    // without testing the short one.
                    ASSERT_EQ(&typeid(oDynamic), &typeid(cSample));
                }
                vecWritten.emplace_back(pSample);
                ASSERT_EQ(pWriter->Write(pSample), ERR_NOERROR);
            }
            ASSERT_EQ(oStand.pResource->FlushQueues(nRound + 1), ERR_NOERROR);
            int nHeld = 0;
            for (const auto& oWritten : vecWritten)
            {
                // Lock gives a pointer while something still holds the sample. The local pointer
                // of the writing loop is gone by now, so each hit is a sample kept by the stream,
                // an end or a sink.
                nHeld += oWritten.Lock() ? 1 : 0;
            }
            EXPECT_EQ(nHeld, 0);
        }
        // 3 rounds of 100 items give 300, in every case, including those where nobody read them.
        EXPECT_EQ(oStand.pResource->GetItemCount(), static_cast<tUInt64>(nRounds * nPerRound));
    }
}

// Several PushRead ends read one batch in list order, the last one moving
// the items out: each sees the items of its own reads, whoever stops early,
// and what nobody read is released with the flush.
TEST(SampleStreamFlush, ReadersOfOneBatchStoppingEarlyLoseOnlyTheirOwnRest)
{
    using vexo_streaming_test::cCountingSample;
    struct tCase
    {
        const char* strName;
        std::vector<int> vecReadLimits; // -1: to the end
        bool bPushEndLast;
    };
    // The position of the short reader matters because the last PushRead end is the one that moves
    // the items out. In the last row that is still the end with limit 2, although a Push end
    // follows it in the list.
    const tCase aCases[] = {
        {"all read to the end", {-1, -1, -1}, false},
        {"first stops early", {1, -1, -1}, false},
        {"middle reads nothing", {-1, 0, -1}, false},
        {"last stops early", {-1, -1, 1}, false},
        {"last reads nothing", {-1, -1, 0}, false},
        {"push end listed last", {-1, -1, 2}, true},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        const int nAliveBefore = cCountingSample::Alive();
        {
            tStand oStand;
            std::vector<std::unique_ptr<cRecordingSink>> vecSinks;
            std::vector<object_ptr<cInternalInStream>> vecEnds;
            for (int nLimit : oCase.vecReadLimits)
            {
                vecSinks.push_back(std::make_unique<cRecordingSink>());
                vecSinks.back()->m_nReadLimit = nLimit;
                vecEnds.push_back(oStand.OpenReader(*vecSinks.back()));
            }
            cRecordingSink oPushSink;
            if (oCase.bPushEndLast)
            {
                vecEnds.push_back(oStand.OpenReader(oPushSink, ISampleStreamAccess::Push));
            }
            auto pWriter = oStand.OpenWriter();
            // Keeps the samples alive until the addresses have been compared; it is cleared
            // further down so that the live count shows what the stream holds.
            std::vector<object_ptr<const ISample>> vecWritten;
            for (int n = 0; n < 3; ++n)
            {
                vecWritten.push_back(vexo_streaming_test::make_counting_sample());
                ASSERT_EQ(pWriter->Write(vecWritten.back()), ERR_NOERROR);
            }
            ASSERT_EQ(oStand.pResource->FlushQueues(5), ERR_NOERROR);
            for (std::size_t nEnd = 0; nEnd < vecSinks.size(); ++nEnd)
            {
                SCOPED_TRACE(nEnd);
                const int nLimit = oCase.vecReadLimits[nEnd];
                // Turns the limit into the expected number of reads: -1 gives 3, 0 gives 0, 2
                // gives 2. This holds as long as no row has a limit above the three samples
                // written.
                const std::size_t nExpected = nLimit < 0 ? 3u : static_cast<std::size_t>(nLimit);
                const std::vector<tSeen>& vecSeen = vecSinks[nEnd]->m_vecSeen;
                ASSERT_EQ(vecSeen.size(), nExpected);
                for (std::size_t nItem = 0; nItem < nExpected; ++nItem)
                {
                    EXPECT_EQ(vecSeen[nItem].eType, IStreamItem::Sample);
                    EXPECT_EQ(vecSeen[nItem].pObject, as_object(vecWritten[nItem].Get()));
                }
                // Nothing of the batch is left for a read after the flush.
                cStreamItem oItem;
                EXPECT_EQ(code(vecEnds[nEnd]->Read(oItem, 0)), code(ERR_EMPTY));
            }
            EXPECT_EQ(oPushSink.m_nItemRuns, oCase.bPushEndLast ? 3 : 0);
            EXPECT_EQ(oStand.pResource->GetItemCount(), 3u);
            // Only the writer's own pointers keep the samples now.
            vecWritten.clear();
            // Checked while the resource, its ends and the sinks still exist, so it is the
            // finished flush that released the samples and not their destruction.
            EXPECT_EQ(cCountingSample::Alive(), nAliveBefore);
        }
        EXPECT_EQ(cCountingSample::Alive(), nAliveBefore);
    }
}

// The stream keeps its PushRead ends apart from the others: ends that come
// and go, twice listed ones among them, leave each remaining end served in
// its own mode, and none served once it is gone.
TEST(SampleStreamFlush, EndsComingAndGoingKeepTheirModes)
{
    tStand oStand;
    auto pWriter = oStand.OpenWriter();
    cRecordingSink oPushA, oBatchB, oBatchC, oPushD;
    auto pA = oStand.OpenReader(oPushA, ISampleStreamAccess::Push);
    auto pB = oStand.OpenReader(oBatchB);
    auto pC = oStand.OpenReader(oBatchC);
    auto pD = oStand.OpenReader(oPushD, ISampleStreamAccess::Push);
    // B listed twice: its first removal leaves it listed once.
    oStand.pResource->AddStreamReader(pB.Get());

    // Writes one sample and flushes it with the same time, so the numbers in the sinks' records
    // name the flush. A failing ASSERT in here leaves the lambda and not the test.
    auto fnFlushOne = [&](tTimeStamp tmTime) {
        ASSERT_EQ(pWriter->Write(sample_at(tmTime)), ERR_NOERROR);
        ASSERT_EQ(oStand.pResource->FlushQueues(tmTime), ERR_NOERROR);
    };
    fnFlushOne(1);
    EXPECT_EQ(oPushA.m_nItemRuns, 1);
    EXPECT_EQ(oPushD.m_nItemRuns, 1);
    // Listed twice, B is run twice by one flush and reads the same sample in both runs, which is
    // why its record starts with 1, 1.
    EXPECT_EQ(oBatchB.m_nBatchRuns, 2);
    EXPECT_EQ(oBatchC.m_nBatchRuns, 1);

    // The ends are taken off the list by call while the test still holds them. One call removes
    // one listing: B stays listed once and gains one more run, whereas A gets none.
    oStand.pResource->Disconnect(static_cast<ISampleInStream*>(pB.Get()));
    oStand.pResource->Disconnect(static_cast<ISampleInStream*>(pA.Get()));
    fnFlushOne(2);
    EXPECT_EQ(oPushA.m_nItemRuns, 1);
    EXPECT_EQ(oPushD.m_nItemRuns, 2);
    EXPECT_EQ(oBatchB.m_nBatchRuns, 3);
    EXPECT_EQ(oBatchC.m_nBatchRuns, 2);

    // B and D gone: C is the only end and reads the writer queue itself.
    oStand.pResource->Disconnect(static_cast<ISampleInStream*>(pB.Get()));
    oStand.pResource->Disconnect(static_cast<ISampleInStream*>(pD.Get()));
    fnFlushOne(3);
    EXPECT_EQ(oPushD.m_nItemRuns, 2);
    EXPECT_EQ(oBatchB.m_nBatchRuns, 3);
    EXPECT_EQ(oBatchC.m_nBatchRuns, 3);
    EXPECT_EQ(sample_times(oBatchC.m_vecSeen), std::vector<tTimeStamp>({1, 2, 3}));
    // Two reads from the first flush, one from the second after one listing was removed, and none
    // from the third.
    EXPECT_EQ(sample_times(oBatchB.m_vecSeen), std::vector<tTimeStamp>({1, 1, 2}));
}

// The only end, gone, is served no more; the next one to open is.
TEST(SampleStreamFlush, OnlyReaderGoneIsServedNoMore)
{
    tStand oStand;
    auto pWriter = oStand.OpenWriter();
    cRecordingSink oFirst;
    auto pFirst = oStand.OpenReader(oFirst);
    auto fnFlushOne = [&](tTimeStamp tmTime) {
        ASSERT_EQ(pWriter->Write(sample_at(tmTime)), ERR_NOERROR);
        ASSERT_EQ(oStand.pResource->FlushQueues(tmTime), ERR_NOERROR);
    };
    fnFlushOne(1);
    // Drops the one pointer the test holds. The end leaves the stream as it is destroyed, without
    // a Disconnect call, and its sink must not be run after that because its end pointer no longer
    // leads anywhere.
    pFirst.Reset();
    fnFlushOne(2);
    EXPECT_EQ(oFirst.m_nBatchRuns, 1);
    // The second sample had no reader, but it was flushed and is therefore counted.
    EXPECT_EQ(oStand.pResource->GetItemCount(), 2u);

    cRecordingSink oSecond;
    auto pSecond = oStand.OpenReader(oSecond);
    fnFlushOne(3);
    EXPECT_EQ(oFirst.m_nBatchRuns, 1);
    EXPECT_EQ(sample_times(oSecond.m_vecSeen), std::vector<tTimeStamp>({3}));
    EXPECT_EQ(oStand.pResource->GetItemCount(), 3u);
}

TEST(SampleStreamFlush, WithoutReadersEmptiesTheQueueAndCountsEveryItem)
{
    using vexo_streaming_test::cCountingSample;
    tStand oStand;
    auto pWriter = oStand.OpenWriter();
    const int nAliveBefore = cCountingSample::Alive();
    for (int n = 0; n < 5; ++n)
    {
        ASSERT_EQ(pWriter->Write(vexo_streaming_test::make_counting_sample()), ERR_NOERROR);
    }
    // Until the flush the queue alone keeps the five samples alive; this makes sure that the drop
    // checked below really comes from flushing.
    EXPECT_EQ(cCountingSample::Alive(), nAliveBefore + 5);
    ASSERT_EQ(pWriter->Flush(), ERR_NOERROR);
    EXPECT_EQ(oStand.pResource->GetItemCount(), 5u);
    // Flushed items are not kept alive by the queue's nodes.
    EXPECT_EQ(cCountingSample::Alive(), nAliveBefore);
}

TEST(SampleStreamFlush, PushReaderGetsEachItemAsItArrives)
{
    tStand oStand;
    cRecordingSink oSink;
    auto pReader = oStand.OpenReader(oSink, ISampleStreamAccess::Push);
    auto pWriter = oStand.OpenWriter();
    auto pA = sample_at(5);
    auto pB = sample_at(6);
    pWriter->Write(pA);
    pWriter->Write(pB);
    ASSERT_EQ(oStand.pResource->FlushQueues(42), ERR_NOERROR);
    EXPECT_EQ(oSink.m_nItemRuns, 2);
    EXPECT_EQ(oSink.m_nBatchRuns, 0);
    ASSERT_EQ(oSink.m_vecSeen.size(), 2u);
    EXPECT_EQ(oSink.m_vecSeen[0].pObject, as_object(pA.Get()));
    EXPECT_EQ(oSink.m_vecSeen[1].pObject, as_object(pB.Get()));
    // One entry per item, both with the time of the flush. A Push end is thus run by the flush and
    // not by Write.
    EXPECT_EQ(oSink.m_vecRunTimes, std::vector<tTimeStamp>({42, 42}));
}

TEST(SampleStreamFlush, TriggerFlushWithoutWriterDoesNothing)
{
    tStand oStand;
    cRecordingSink oSink;
    auto pReader = oStand.OpenReader(oSink);
    // A stream with a reader but no writer can be flushed: the call succeeds and the sink is not
    // run at all, not even for an empty batch.
    EXPECT_EQ(oStand.pResource->FlushQueues(1), ERR_NOERROR);
    EXPECT_EQ(oSink.m_vecRunTimes.size(), 0u);
}

TEST(SampleStreamEnds, AccessModes)
{
    struct tCase
    {
        const char* strName;
        bool bReader;
        ISampleStreamAccess::tMode eMode;
        tInt32 nThrown; // 0: created
        // A part of the expected log text, or null when the row does not look at the log.
        const char* strWarning;
    };
    // A mode can be accepted, accepted with a warning, or refused by an exception. A writer in
    // Push mode belongs to the second group: it is created, still reports Push as its mode, and
    // logs a warning.
    const tCase aCases[] = {
        {"writer PushRead", false, ISampleStreamAccess::PushRead, 0, nullptr},
        {"writer AsyncQueue", false, ISampleStreamAccess::AsyncQueue, code(ERR_NOT_IMPL), nullptr},
        {"writer Push", false, ISampleStreamAccess::Push, 0, "Unsupported"},
        {"reader PushRead", true, ISampleStreamAccess::PushRead, 0, nullptr},
        {"reader Push", true, ISampleStreamAccess::Push, 0, nullptr},
        {"reader AsyncQueue", true, ISampleStreamAccess::AsyncQueue, code(ERR_NOT_IMPL), nullptr},
        // An unknown mode would leave a queue drained outside the flush lock.
        {"reader unknown", true, static_cast<ISampleStreamAccess::tMode>(7), code(ERR_INVALID_ARG), "unsupported"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        vexo_streaming_test::cLogCapture oLog;
        // No stand is needed, as the ends are just constructed and neither registered nor listed.
        // Each row gets a fresh resource and its own log capture, so one row's messages cannot
        // satisfy another.
        auto pResource = std::make_shared<cSampleStreamResource>();
        cRecordingSink oSink;
        ISampleStream::IPushReadEventSink* pSink = &oSink;
        tInt32 nThrown = 0;
        std::string strText;
        try
        {
            if (oCase.bReader)
            {
                cInternalInStream oEnd(pResource, oCase.eMode, 0, pSink);
                EXPECT_EQ(oEnd.GetMode(), oCase.eMode);
            }
            else
            {
                cInternalOutStream oEnd(pResource, oCase.eMode, 0, nullptr);
                EXPECT_EQ(oEnd.GetMode(), oCase.eMode);
            }
        }
        catch (const tResult& oError)
        {
            // The constructors report failure by throwing a tResult. Code and text are copied out
            // because the exception object does not outlive the handler.
            nThrown = code(oError);
            strText = oError.GetDescription();
        }
        EXPECT_EQ(nThrown, oCase.nThrown);
        if (oCase.nThrown == code(ERR_NOT_IMPL))
        {
            EXPECT_NE(strText.find("Only PushRead mode is supported by this Sample Stream implementation"),
                      std::string::npos);
        }
        if (oCase.strWarning)
        {
            EXPECT_TRUE(oLog.Contains(vexo_util::log::Warning, oCase.strWarning));
        }
    }
}

TEST(SampleStreamEnds, WriteRefusesEmptyPointers)
{
    tStand oStand;
    auto pWriter = oStand.OpenWriter();
    // Typed empty pointers select the overload for samples here and the one for types in the next
    // line; both must refuse with ERR_POINTER.
    EXPECT_EQ(code(pWriter->Write(object_ptr<const ISample>())), code(ERR_POINTER));
    EXPECT_EQ(code(pWriter->Write(object_ptr<const IStreamType>())), code(ERR_POINTER));
    pWriter->Flush();
    // A refused write must leave nothing behind in the queue, which the flush would have counted.
    EXPECT_EQ(oStand.pResource->GetItemCount(), 0u);
}

TEST(SampleStreamEnds, OneWriterPerStream)
{
    using vexo_streaming_test::cCountingSample;
    tStand oStand;
    cRecordingSink oSink;
    auto pReader = oStand.OpenReader(oSink);
    const int nAliveBefore = cCountingSample::Alive();
    auto pWriter = oStand.OpenWriter();
    // Left in the queue without a flush, so that destroying the writer later has an undelivered
    // item to deal with.
    pWriter->Write(vexo_streaming_test::make_counting_sample());

    {
        // A refused second end must not free the first one's slot when it goes.
        auto pSecond = make_object_ptr<cInternalOutStream>(oStand.pResource, ISampleStreamAccess::PushRead, 0, nullptr);
        // Registered by hand because OpenWriter expects success. The refusal comes as a result and
        // not as an exception, and the refused end is destroyed at the end of this block.
        tResult oRefused = oStand.pResource->RegisterStreamWriter(pSecond.Get());
        EXPECT_EQ(code(oRefused), code(ERR_DEVICE_IN_USE));
        EXPECT_NE(std::string(oRefused.GetDescription()).find("already been opened for writing"), std::string::npos);
    }
    EXPECT_TRUE(oStand.pResource->HasStreamWriter());

    // Destroying the writer drops its queued item undelivered and frees the slot.
    pWriter.Reset();
    EXPECT_EQ(cCountingSample::Alive(), nAliveBefore);
    EXPECT_FALSE(oStand.pResource->HasStreamWriter());
    // Flushing after the writer has gone still succeeds and runs no sink, which shows that the
    // item was dropped and not merely delayed.
    EXPECT_EQ(oStand.pResource->FlushQueues(0), ERR_NOERROR);
    EXPECT_EQ(oSink.m_vecRunTimes.size(), 0u);
    auto pNext = oStand.OpenWriter();
    EXPECT_TRUE(oStand.pResource->HasStreamWriter());
}

TEST(SampleStreamEnds, ConcurrentWriterOpeningsLetExactlyOneIn)
{
    tStand oStand;
    constexpr int nThreads = 8;
    std::vector<object_ptr<cInternalOutStream>> vecEnds;
    for (int n = 0; n < nThreads; ++n)
    {
        // All ends are made before the threads start, so the registrations alone compete with each
        // other.
        vecEnds.push_back(make_object_ptr<cInternalOutStream>(oStand.pResource, ISampleStreamAccess::PushRead, 0, nullptr));
    }
    std::atomic<int> nAccepted{0};
    // A starting gate: the threads spin on it until all have been created, which brings their
    // registrations close together in time.
    std::atomic<bool> bGo{false};
    std::vector<std::thread> vecThreads;
    for (int n = 0; n < nThreads; ++n)
    {
        // The index is captured by value, since the loop variable changes while the threads are
        // already running.
        vecThreads.emplace_back([&, n] {
            while (!bGo.load())
            {
            }
            if (oStand.pResource->RegisterStreamWriter(vecEnds[n].Get()) == ERR_NOERROR)
            {
                ++nAccepted;
            }
        });
    }
    bGo = true;
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }
    // The seven others must have been refused. The number would be higher if checking the slot and
    // taking it were not one indivisible step.
    EXPECT_EQ(nAccepted.load(), 1);
}

TEST(SampleStreamEnds, ConcurrentWritersLoseNothing)
{
    tStand oStand;
    cRecordingSink oSink;
    auto pReader = oStand.OpenReader(oSink);
    auto pWriter = oStand.OpenWriter();
    constexpr int nWriters = 4;
    constexpr int nPerWriter = 3000;
    // Time stamps encode writer and sequence number, so order per writer shows.
    std::atomic<int> nDone{0};
    std::vector<std::thread> vecThreads;
    for (int nWriter = 0; nWriter < nWriters; ++nWriter)
    {
        vecThreads.emplace_back([&, nWriter] {
            for (int n = 0; n < nPerWriter; ++n)
            {
                // Writer 2 with sequence number 17 gives the time 2000017. The parts stay
                // separable because 3000 samples per writer are far below the factor of 1000000.
                ASSERT_EQ(pWriter->Write(sample_at(nWriter * 1000000 + n)), ERR_NOERROR);
                // True for n = 0, 500, up to 2500, so each writer mixes six types in among its
                // 3000 samples.
                if (n % 500 == 0)
                {
                    ASSERT_EQ(pWriter->Write(vexo_streaming_test::make_counting_stream_type()), ERR_NOERROR);
                }
            }
            ++nDone;
        });
    }
    // Readers of the shared fields and a flusher run alongside.
    std::thread oObserver([&] {
        // The values are of no interest and are discarded. What matters is that the calls run at
        // the same time as the writes that change these fields.
        while (nDone.load() < nWriters)
        {
            oStand.pResource->GetCurrentType();
            oStand.pResource->GetLastTime();
        }
    });
    while (nDone.load() < nWriters)
    {
        // Every flush of this test is made from this thread, so the sink runs here and its record
        // needs no lock.
        oStand.pResource->FlushQueues(1);
    }
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }
    oObserver.join();
    // Collects what was written after the last flush of the loop. It comes after the joins, when
    // no writer can add anything more.
    pWriter->Flush();

    // The next sequence number expected from each writer. It rises by one per sample, so a lost,
    // repeated or swapped sample fails the comparison in the loop.
    std::vector<int> vecNext(nWriters, 0);
    int nTypes = 0;
    for (const tSeen& oSeen : oSink.m_vecSeen)
    {
        if (oSeen.eType == IStreamItem::StreamType)
        {
            ++nTypes;
            continue;
        }
        ASSERT_EQ(oSeen.eType, IStreamItem::Sample);
        // Undoes the encoding: 2000017 divided by 1000000 gives writer 2, and the remainder 17 is
        // its sequence number. The range check comes before the value is used as an index.
        const int nWriter = static_cast<int>(oSeen.tmSample / 1000000);
        ASSERT_GE(nWriter, 0);
        ASSERT_LT(nWriter, nWriters);
        // Each writer's samples arrive complete and in its own order.
        ASSERT_EQ(oSeen.tmSample % 1000000, vecNext[nWriter]);
        ++vecNext[nWriter];
    }
    EXPECT_EQ(vecNext, std::vector<int>(nWriters, nPerWriter));
    // 4 writers with 3000 / 500 = 6 types each make 24. With the 12000 samples the stream must
    // have counted 12024 items.
    EXPECT_EQ(nTypes, nWriters * (nPerWriter / 500));
    EXPECT_EQ(oStand.pResource->GetItemCount(), oSink.m_vecSeen.size());
}

TEST(SampleStreamResource, ForwardsErrorsToTheNamedHandler)
{
    vexo_streaming_test::cLogCapture oLog;
    tStand oStand;
    ASSERT_EQ(oStand.pResource->SetFullName("graph.my_stream"), ERR_NOERROR);
    auto pWriter = oStand.OpenWriter();
    // The error goes in through the writer end and is read back from the resource, so it belongs
    // to the stream and not to the end. The name was set beforehand because the logged warning has
    // to contain it.
    EXPECT_EQ(pWriter->SetStreamError(tResult(ERR_FAILED, "broken", __LINE__, __FILE__, "")), ERR_NOERROR);
    EXPECT_EQ(code(oStand.pResource->GetStreamError()), code(ERR_FAILED));
    EXPECT_TRUE(oLog.Contains(vexo_util::log::Warning, "graph.my_stream"));
    cRecordingSink oSink;
    auto pReader = oStand.OpenReader(oSink);
    // The reader end reaches the same stored error: reporting ERR_NOERROR through it replaces the
    // error that the writer had set.
    EXPECT_EQ(pReader->SetStreamError(ERR_NOERROR), ERR_NOERROR);
    EXPECT_EQ(code(oStand.pResource->GetStreamError()), code(ERR_NOERROR));
}

TEST(SampleStreamResource, ClockTimeWithoutClockIsMonotonic)
{
    tStand oStand;
    tTimeStamp tmFirst = oStand.pResource->GetClockTime();
    EXPECT_GE(tmFirst, 0);
    // Greater or equal, since two calls in quick succession may read the same time.
    EXPECT_GE(oStand.pResource->GetClockTime(), tmFirst);
}

TEST(SampleStreamResource, ClockTimeComesFromTheRegisteredReferenceClock)
{
    vexo_streaming_test::cFakeRuntime oRuntime;
    auto pClock = vexo_streaming_test::make_fake_reference_clock();
    ASSERT_TRUE(oRuntime.AddObject(pClock, "reference_clock.service.vexo.cid").IsOk());
    tStand oStand; // looks the clock up when it is made
    // Set after the stand was made and still seen by the next line: the clock object is found
    // once, but its time is read anew on each call.
    pClock->SetStreamTime(123456);
    EXPECT_EQ(oStand.pResource->GetClockTime(), 123456);

    // A writer's own flush stamps the batch with the clock's time.
    cRecordingSink oSink;
    auto pReader = oStand.OpenReader(oSink);
    auto pWriter = oStand.OpenWriter();
    ASSERT_EQ(pWriter->Write(sample_at(1)), ERR_NOERROR);
    pClock->SetStreamTime(777);
    ASSERT_EQ(pWriter->Flush(), ERR_NOERROR);
    // With braces this is a vector holding the one value 777; parentheses would make 777 zeros. It
    // also shows that the time is taken at the flush, since the clock was changed after the write.
    EXPECT_EQ(oSink.m_vecRunTimes, std::vector<tTimeStamp>{777});
}

TEST(SampleStreamEnds, SubStreamFilterDropsUntilResolved)
{
    vexo_streaming_test::cLogCapture oLog;
    tStand oStand;
    cRecordingSink oSink;
    auto pReader = oStand.OpenReader(oSink);
    auto pWriter = oStand.OpenWriter(ISampleStreamAccess::PushRead, "video");
    // A sample dropped by the filter is no error for the writer: Write still returns ERR_NOERROR,
    // here before any type has arrived.
    EXPECT_EQ(pWriter->Write(sample_at(1)), ERR_NOERROR);
    // A type without substreams does not resolve it: a stream error, no type.
    EXPECT_EQ(pWriter->Write(vexo_streaming_test::make_counting_stream_type()), ERR_NOERROR);
    EXPECT_FALSE(oStand.pResource->GetCurrentType());
    EXPECT_NE(std::string(oStand.pResource->GetStreamError().GetDescription()).find("Unable to resolve Substream video"),
              std::string::npos);
    // The failed attempt to resolve the name does not open the filter, so this sample is dropped
    // like the first.
    EXPECT_EQ(pWriter->Write(sample_at(2)), ERR_NOERROR);
    pWriter->Flush();
    EXPECT_EQ(oSink.m_vecSeen.size(), 0u);
    // Dropped samples leave the last time at its initial 0; neither 1 nor 2 got through to the
    // stream's shared state.
    EXPECT_EQ(oStand.pResource->GetLastTime(), 0);
}

TEST(SampleStreamEnds, AnswerTheirInterfaces)
{
    tStand oStand;
    cRecordingSink oSink;
    auto pWriter = oStand.OpenWriter();
    auto pReader = oStand.OpenReader(oSink);
    ISampleOutStream& oOut = *pWriter.Get();
    ISampleInStream& oIn = *pReader.Get();
    struct tCase
    {
        const char* strIID;
        bool bWriter;
        bool bReader;
    };
    // Each end answers for its own direction and both for the two common interfaces. The last row
    // is the stream's own interface, which an end must refuse although it belongs to a stream.
    const tCase aCases[] = {
        {"sampleoutstream.ant.streaming.vexo.iid", true, false},
        {"sampleinstream.ant.streaming.vexo.iid", false, true},
        {"namedgraphobject.ant.streaming.vexo.iid", true, true},
        {"object.ant.dava.vexo.iid", true, true},
        {"samplestream.ant.streaming.vexo.iid", false, false},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strIID);
        void* pInterface = nullptr;
        EXPECT_EQ(oOut.GetInterface(oCase.strIID, pInterface).IsOk(), oCase.bWriter);
        // Cleared so that the second query does not start with the pointer the first one may have
        // filled.
        pInterface = nullptr;
        EXPECT_EQ(oIn.GetInterface(oCase.strIID, pInterface).IsOk(), oCase.bReader);
    }
    void* pOut = nullptr;
    ASSERT_EQ(oOut.GetInterface("sampleoutstream.ant.streaming.vexo.iid", pOut), ERR_NOERROR);
    // The caller gets an untyped pointer and will cast it back to the interface asked for. It must
    // therefore be the address of exactly that base, which can differ from the object's start when
    // a class has several bases.
    EXPECT_EQ(pOut, static_cast<ISampleOutStream*>(pWriter.Get()));
}
