// The two ends of real sample streams as tests of routing need them: a
// writer end that writes types and samples, and a reader end that records
// what reaches it.
//
//     cStreamTap oTap(*pInner);                 // a reader end on pInner
//     cStreamFeed oFeed(*pOuter);               // the writer end of pOuter
//     oFeed.Write(7);                           // a sample at 7 us
//     pOuter->Run(0, IRunnable::RUN_TRIGGER, nullptr, 0);
//     EXPECT_EQ(oTap.SampleTimes(), (std::vector<tTimeStamp>{7}));
#ifndef VEXOSTREAMING3_TEST_SUPPORT_STREAM_TAPS_H
#define VEXOSTREAMING3_TEST_SUPPORT_STREAM_TAPS_H

#include "recording_sink.h"

#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>

#include <vector>

namespace vexo_streaming_test
{

class cStreamTap
{
public:
    explicit cStreamTap(ISampleStream& oStream)
    {
        ISampleStream::IPushReadEventSink* pSink = &m_oSink;
        m_nOpened = oStream.Open("tap", m_pEnd, object_ptr<const vexo::streaming::ant::IStreamType>(),
                                 pSink, vexo::streaming::ant::ISampleStreamAccess::PushRead, 0);
        m_oSink.m_pEnd = m_pEnd.Get();
    }

    cStreamTap(const cStreamTap&) = delete;
    cStreamTap& operator=(const cStreamTap&) = delete;

    const tResult& Opened() const { return m_nOpened; }

    /// The time stamps of the samples read so far, in order.
    std::vector<tTimeStamp> SampleTimes() const
    {
        std::vector<tTimeStamp> vecTimes;
        for (const tSeen& sSeen : m_oSink.m_vecSeen)
        {
            if (sSeen.eType == IStreamItem::Sample)
            {
                vecTimes.push_back(sSeen.tmSample);
            }
        }
        return vecTimes;
    }

    /// The stream types read so far, in order.
    std::vector<const vexo::dava::ant::IObject*> Types() const
    {
        std::vector<const vexo::dava::ant::IObject*> vecTypes;
        for (const tSeen& sSeen : m_oSink.m_vecSeen)
        {
            if (sSeen.eType == IStreamItem::StreamType)
            {
                vecTypes.push_back(sSeen.pObject);
            }
        }
        return vecTypes;
    }

    void Clear() { m_oSink.m_vecSeen.clear(); }

private:
    cRecordingSink m_oSink;
    object_ptr<ISampleInStream> m_pEnd;
    tResult m_nOpened;
};

class cStreamFeed
{
public:
    explicit cStreamFeed(ISampleStream& oStream)
    {
        m_nOpened = oStream.Open("feed", m_pEnd, vexo::streaming::ant::ISampleStreamAccess::PushRead, 0);
    }

    const tResult& Opened() const { return m_nOpened; }

    tResult Write(tTimeStamp tmSample) { return m_pEnd->Write(sample_at(tmSample)); }

    tResult Write(const object_ptr<const vexo::streaming::ant::IStreamType>& pType)
    {
        return m_pEnd->Write(pType);
    }

    /// Gives the stream's writer slot free.
    void Close() { m_pEnd.Reset(); }

private:
    object_ptr<vexo::streaming::ant::ISampleOutStream> m_pEnd;
    tResult m_nOpened;
};

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_STREAM_TAPS_H
