/*
 * Checks at which moment a PushRead reader end calls itself drained while a resource is flushed. A
 * writer puts three samples into the resource, the flush triggers the sink of each end, and the
 * sink reads its own end from within that call, noting the drained state as it goes. The test then
 * compares the notes for each kind of flush. Ends and sinks point at each other, so both have to
 * stay alive until the ends are detached.
 */
#include <vexostreaming3/samplestream_ends.h>
#include <vexostreaming3/samplestream_resource.h>

#include "support/flush_kinds.h"
#include "support/recording_sink.h"

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vexo::streaming::ant;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo_streaming_test::cRecordingSink;

namespace reader_end_drained_test
{

/// Reads until the end answers ERR_EMPTY and notes, before the first read
/// and after each item, whether the end calls itself drained.
class cDrainWatchingSink : public cRecordingSink
{
public:
    // One entry before the first read and one per item, so three items give false, false, false,
    // true. Entries add up over triggers: a second trigger in one flush would lengthen the list
    // and fail the comparison.
    std::vector<bool> m_vecDrained;
    int m_nItems = 0;
    bool m_bEmptyAfterDrained = true;

    tResult Run(tTimeStamp, tActivationType, const tVoid* pvData, tSize) override
    {
        // Only a call without data starts reading; calls that carry data are accepted and leave
        // the notes untouched.
        if (pvData != nullptr)
        {
            return ERR_NOERROR;
        }
        // The cast holds because the test stores a cInternalInStream in m_pEnd for every sink it
        // opens.
        const auto& oEnd = static_cast<const cInternalInStream&>(*m_pEnd);
        m_vecDrained.push_back(oEnd.IsDrained());
        cStreamItem oItem;
        while (m_pEnd->Read(oItem, 0) == ERR_NOERROR)
        {
            ++m_nItems;
            const bool bDrained = oEnd.IsDrained();
            m_vecDrained.push_back(bDrained);
            // The extra read is made only once the end says it is drained; made earlier it would
            // swallow an item without a note. If it does not answer ERR_EMPTY, the item count goes
            // up as well and no longer matches 3.
            if (bDrained && m_pEnd->Read(oItem, 0) != ERR_EMPTY)
            {
                m_bEmptyAfterDrained = false;
                ++m_nItems;
            }
            if (bDrained)
            {
                break;
            }
        }
        return ERR_NOERROR;
    }
};

// Each way a flush reaches a PushRead end: drained exactly after its last
// item, and the read after that finds nothing.
TEST(ReaderEndDrained, ExactlyAfterTheLastItemOfEveryKindOfFlush)
{
    for (const vexo_streaming_test::tFlushKind& oCase : vexo_streaming_test::g_aFlushKinds)
    {
        SCOPED_TRACE(oCase.strName);
        auto pResource = std::make_shared<cSampleStreamResource>();
        // The sinks are held by pointer so that their addresses, which the ends keep, survive
        // growth of the vector.
        std::vector<std::unique_ptr<cDrainWatchingSink>> vecSinks;
        std::vector<object_ptr<cInternalInStream>> vecEnds;
        // The end needs the sink when it is constructed, and the sink gets its end right after,
        // before the resource knows the reader. Ownership stays with vecEnds; m_pEnd is a plain
        // pointer.
        auto fnOpen = [&](cRecordingSink& oSink, ISampleStreamAccess::tMode eMode) {
            ISampleStream::IPushReadEventSink* pSink = &oSink;
            vecEnds.push_back(make_object_ptr<cInternalInStream>(pResource, eMode, 0, pSink));
            oSink.m_pEnd = vecEnds.back().Get();
            pResource->AddStreamReader(vecEnds.back().Get());
        };
        for (int n = 0; n < oCase.nPushReadEnds; ++n)
        {
            vecSinks.push_back(std::make_unique<cDrainWatchingSink>());
            fnOpen(*vecSinks.back(), ISampleStreamAccess::PushRead);
        }
        cRecordingSink oPushSink;
        if (oCase.bPushEnd)
        {
            fnOpen(oPushSink, ISampleStreamAccess::Push);
        }
        auto pWriter = make_object_ptr<cInternalOutStream>(pResource, ISampleStreamAccess::PushRead, 0, nullptr);
        ASSERT_EQ(pResource->RegisterStreamWriter(pWriter.Get()), ERR_NOERROR);
        for (tTimeStamp tmSample : {1, 2, 3})
        {
            ASSERT_EQ(pWriter->Write(vexo_streaming_test::sample_at(tmSample)), ERR_NOERROR);
        }
        ASSERT_EQ(pResource->FlushQueues(4), ERR_NOERROR);
        for (const auto& pSink : vecSinks)
        {
            EXPECT_EQ(pSink->m_nItems, 3);
            EXPECT_EQ(pSink->m_vecDrained, (std::vector<bool>{false, false, false, true}));
            EXPECT_TRUE(pSink->m_bEmptyAfterDrained);
        }
        // Outside a flush the end has nothing to hand out.
        for (const auto& pEnd : vecEnds)
        {
            EXPECT_TRUE(pEnd->IsDrained());
        }
        // Detached while the sinks still exist: oPushSink is declared after vecEnds and so is
        // destroyed before the ends that point to it.
        for (const auto& pEnd : vecEnds)
        {
            pEnd->Detach();
        }
    }
}

} // namespace reader_end_drained_test
