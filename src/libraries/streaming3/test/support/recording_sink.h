// A reader's push sink that records every run and everything it reads, and
// samples with a given time stamp.
//
//     vexo_streaming_test::cRecordingSink oSink;
//     ISampleStream::IPushReadEventSink* pSink = &oSink;
//     pStream->Open("in", pEnd, nullptr, pSink, ISampleStreamAccess::PushRead, 0);
//     oSink.m_pEnd = pEnd.Get();
#ifndef VEXOSTREAMING3_TEST_SUPPORT_RECORDING_SINK_H
#define VEXOSTREAMING3_TEST_SUPPORT_RECORDING_SINK_H

#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/streamitem.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <vector>

namespace vexo_streaming_test
{

using vexo::base::ant::IRunnable;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::cSample;
using vexo::streaming::ant::cStreamItem;
using vexo::streaming::ant::ISample;
using vexo::streaming::ant::ISampleInStream;
using vexo::streaming::ant::ISampleStream;
using vexo::streaming::ant::IStreamItem;

// Logs what a stream pushes to a reader. A run that carries data is taken as one stream item and
// recorded directly; a run without data makes the sink pull items through m_pEnd until a read
// fails or the limit is hit. Both paths end in Record, which appends to m_vecSeen in arrival
// order.
struct tSeen
{
    IStreamItem::tType eType;
    const vexo::dava::ant::IObject* pObject;
    tTimeStamp tmTime;
    tTimeStamp tmSample; // -1 for anything but a sample
};

/// Push sink that records the runs it gets and what it reads.
class cRecordingSink : public ISampleStream::IPushReadEventSink
{
public:
    virtual ~cRecordingSink() = default;

    // Must be set before the first run without data, which reads through it; runs that carry their
    // item never use it.
    const ISampleInStream* m_pEnd = nullptr;
    // Counts per run, not in total: 2 stops each batch run after two reads, 0 reads nothing, and a
    // negative value sets no limit.
    int m_nReadLimit = -1;
    int m_nBatchRuns = 0;
    int m_nItemRuns = 0;
    std::vector<tSeen> m_vecSeen;
    std::vector<tTimeStamp> m_vecRunTimes;

    tResult Run(tTimeStamp tmTime, tActivationType eType, const tVoid* pvData, tSize nSize) override
    {
        // A failed expectation marks the test as failed but does not stop the run from being
        // recorded.
        EXPECT_EQ(eType, IRunnable::RUN_PUSH);
        EXPECT_EQ(nSize, 0u);
        m_vecRunTimes.push_back(tmTime);
        if (pvData)
        {
            ++m_nItemRuns;
            Record(*static_cast<const IStreamItem*>(pvData), tmTime);
            return ERR_FAILED; // ignored by the stream
        }
        ++m_nBatchRuns;
        cStreamItem oItem;
        for (int nRead = 0; m_nReadLimit < 0 || nRead < m_nReadLimit; ++nRead)
        {
            // Any result but ERR_NOERROR ends the batch, so an empty queue and a read error look
            // alike here.
            if (m_pEnd->Read(oItem, 0) != ERR_NOERROR)
            {
                break;
            }
            Record(oItem, tmTime);
        }
        return ERR_FAILED;
    }

    tResult Reset() override { return ERR_NOERROR; }

private:
    void Record(const IStreamItem& oItem, tTimeStamp tmTime)
    {
        object_ptr<const vexo::dava::ant::IObject> pObject;
        oItem.GetObject(pObject);
        // Stays -1 also when a sample item yields no sample. A batch run at 50 that reads samples
        // stamped 10 and 20 adds two entries with tmTime 50 and tmSample 10 and 20.
        tTimeStamp tmSample = -1;
        object_ptr<const ISample> pSample;
        if (oItem.GetType() == IStreamItem::Sample && oItem.GetSample(pSample) == ERR_NOERROR && pSample)
        {
            tmSample = pSample->GetTime();
        }
        m_vecSeen.push_back({oItem.GetType(), pObject.Get(), tmTime, tmSample});
    }
};

inline object_ptr<const ISample> sample_at(tTimeStamp tmTime)
{
    object_ptr<cSample> pSample = make_object_ptr<cSample>();
    pSample->SetTime(tmTime);
    return pSample;
}

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_RECORDING_SINK_H
