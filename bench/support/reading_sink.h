// The push sink of a PushRead reader end that reads every item after each
// flush and counts them:
//
//     bench_support::cReadingSink oSink;
//     ISampleStream::IPushReadEventSink* pSink = &oSink;
//     pStream->Open("reader", oSink.m_pEnd, nullptr, pSink, ISampleStreamAccess::PushRead, 0);
#ifndef VEXO_BENCH_SUPPORT_READING_SINK_H
#define VEXO_BENCH_SUPPORT_READING_SINK_H

#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/streamitem.h>

#include <vexo_dava/object_ptr.h>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench_support
{

class cReadingSink : public vexo::streaming::ant::ISampleStream::IPushReadEventSink
{
public:
    virtual ~cReadingSink() = default;

    tResult Run(tTimeStamp, tActivationType, const tVoid*, tSize) override
    {
        while (m_pEnd->Read(m_oItem, 0) == ERR_NOERROR)
        {
            benchmark::DoNotOptimize(m_oItem);
            ++m_nRead;
        }
        return ERR_NOERROR;
    }

    tResult Reset() override { return ERR_NOERROR; }

    vexo::dava::ant::object_ptr<vexo::streaming::ant::ISampleInStream> m_pEnd;
    vexo::streaming::ant::cStreamItem m_oItem;
    std::uint64_t m_nRead = 0;
};

} // namespace bench_support

#endif // VEXO_BENCH_SUPPORT_READING_SINK_H
