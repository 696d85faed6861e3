// The trigger of a stream whose only reader has a sink of its own: the flush
// runs inside the stream's Run, and a sink that throws leaves the stream as
// a plain flush does.
#include <vexostreaming3/samplestream.h>

#include "support/counting_objects.h"
#include "support/recording_sink.h"
#include "support/result_code.h"

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

using namespace vexo::streaming::ant;
using vexo::base::ant::IRunnable;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::flash::cSampleStream;
using vexo_streaming_test::code;
using vexo_streaming_test::cRecordingSink;
using vexo_streaming_test::sample_at;

namespace
{

/// Reads one item and throws while m_bThrow is set, else records.
class cThrowingSink : public cRecordingSink
{
public:
    bool m_bThrow = false;

    tResult Run(tTimeStamp tmTime, tActivationType eType, const tVoid* pvData, tSize nSize) override
    {
        if (m_bThrow)
        {
            cStreamItem oItem;
            EXPECT_EQ(m_pEnd->Read(oItem, 0), ERR_NOERROR);
            throw std::runtime_error("sink failed");
        }
        return cRecordingSink::Run(tmTime, eType, pvData, nSize);
    }
};

std::vector<tTimeStamp> seen_times(const cRecordingSink& oSink)
{
    std::vector<tTimeStamp> vecTimes;
    for (const auto& sSeen : oSink.m_vecSeen)
    {
        vecTimes.push_back(sSeen.tmSample);
    }
    return vecTimes;
}

} // namespace

TEST(SoleReaderTrigger, AThrowingSinkLeavesNothingBehindAndTheStreamUsable)
{
    static const int s_nData = 5;
    struct tCase
    {
        const char* strName;
        tTimeStamp tmTrigger;
        const tVoid* pvData;
        tSize nSize;
    };
    const tCase aCases[] = {
        {"microseconds, no data", 5, nullptr, 0},
        {"microseconds, with data", 5, &s_nData, sizeof(s_nData)},
        {"last whole microseconds", INT64_MAX / 1000, nullptr, 0},
        {"first beyond", INT64_MAX / 1000 + 1, nullptr, 0},
        {"last negative", -(INT64_MAX / 1000), nullptr, 0},
        {"first negative beyond", -(INT64_MAX / 1000) - 1, nullptr, 0},
        {"far beyond", INT64_MAX / 2, nullptr, 0},
    };
    using vexo_streaming_test::cCountingSample;
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        auto pStream = make_object_ptr<cSampleStream>("sole");
        cThrowingSink oSink;
        object_ptr<ISampleInStream> pEnd;
        ISampleStream::IPushReadEventSink* pSink = &oSink;
        ASSERT_EQ(pStream->Open("reader", pEnd, object_ptr<const IStreamType>(), pSink, ISampleStreamAccess::PushRead,
                                0),
                  ERR_NOERROR);
        oSink.m_pEnd = pEnd.Get();
        object_ptr<ISampleOutStream> pWriter;
        ASSERT_EQ(pStream->Open("writer", pWriter, ISampleStreamAccess::PushRead, 0), ERR_NOERROR);

        const int nAliveBefore = cCountingSample::Alive();
        for (int n = 0; n < 3; ++n)
        {
            ASSERT_EQ(pWriter->Write(vexo_streaming_test::make_counting_sample()), ERR_NOERROR);
        }
        oSink.m_bThrow = true;
        // The run takes the sink's failure, as any runnable's.
        EXPECT_EQ(code(pStream->Run(sCase.tmTrigger, IRunnable::RUN_TRIGGER, sCase.pvData, sCase.nSize)),
                  code(ERR_NOERROR));
        // The read one and the two left are released.
        EXPECT_EQ(cCountingSample::Alive(), nAliveBefore);
        EXPECT_EQ(code(pStream->GetStreamError()), code(ERR_NOERROR));

        // The flush lock is free again: the next trigger delivers, and
        // another reader opens.
        oSink.m_bThrow = false;
        ASSERT_EQ(pWriter->Write(sample_at(7)), ERR_NOERROR);
        EXPECT_EQ(code(pStream->Run(sCase.tmTrigger, IRunnable::RUN_TRIGGER, sCase.pvData, sCase.nSize)),
                  code(ERR_NOERROR));
        EXPECT_EQ(seen_times(oSink), std::vector<tTimeStamp>({7}));
        // Whole microseconds reach the sink unchanged; beyond them the time
        // went through nanoseconds, which wrap.
        const tTimeStamp tmWrapped =
            static_cast<tTimeStamp>(static_cast<std::uint64_t>(sCase.tmTrigger) * 1000u) / 1000;
        const bool bWhole = sCase.tmTrigger >= -(INT64_MAX / 1000) && sCase.tmTrigger <= INT64_MAX / 1000;
        EXPECT_EQ(oSink.m_vecRunTimes, std::vector<tTimeStamp>({bWhole ? sCase.tmTrigger : tmWrapped}));
        cStreamItem oItem;
        EXPECT_EQ(code(pEnd->Read(oItem, 0)), code(ERR_EMPTY));
        cRecordingSink oSecondSink;
        object_ptr<ISampleInStream> pSecond;
        pSink = &oSecondSink;
        EXPECT_EQ(pStream->Open("second", pSecond, object_ptr<const IStreamType>(), pSink,
                                ISampleStreamAccess::PushRead, 0),
                  ERR_NOERROR);

        // Other activation types are refused, and flush nothing.
        ASSERT_EQ(pWriter->Write(sample_at(8)), ERR_NOERROR);
        EXPECT_EQ(code(pStream->Run(sCase.tmTrigger, IRunnable::RUN_PUSH, nullptr, 0)), code(ERR_INVALID_ARG));
        EXPECT_EQ(seen_times(oSink), std::vector<tTimeStamp>({7}));
    }
}
