// The sample stream tracer's interface: listeners registered here get the
// figures of every sample stream of the session's streaming graph once a
// second while the system runs. Called across plug-in borders: the slot
// orders and the record's layout must never change.
#ifndef VEXOSYSTEMSDK_SAMPLE_STREAM_TRACER_INTF_H
#define VEXOSYSTEMSDK_SAMPLE_STREAM_TRACER_INTF_H

#include <vexostreaming3/named_graph_object_intf.h>
#include <vexostreaming3/samplestream_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace services
{
namespace bat
{

/// The figures of one stream at one report; times are activation times,
/// -1 while none came; rates cover the last completed window.
struct tSampleStreamStatistics
{
    tUInt64 nSampleCount;
    tTimeStamp tmLastSample;
    tFloat64 fSamplesPerSecond;
    tFloat64 fBytesPerSecond;
    tUInt64 nTriggerCount;
    tTimeStamp tmLastTrigger;
    tFloat64 fTriggersPerSecond;
};

static_assert(sizeof(tSampleStreamStatistics) == 56, "seven 8-byte fields");

class ISampleStreamTracer : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(ISampleStreamTracer, "sample_stream_tracer.bat.services.vexo.iid");

    /// Implemented by the tracer's users. Calls come with the tracer's lock
    /// held: a listener must not register or unregister from within them.
    class IListener
    {
    public:
        /// The periodic report of one stream.
        virtual tVoid OnStreamStatistics(const streaming::ant::ISampleStream& oStream,
                                         const tSampleStreamStatistics* pStatistics) = 0;
        /// Once, when the listener is attached to the stream's tracer;
        /// @p pWriter (an output pin or a graph object) may be null.
        virtual tVoid OnStreamTraced(const streaming::ant::ISampleStream& oStream,
                                     const streaming::ant::INamedGraphObject* pWriter) = 0;

    protected:
        ~IListener() = default;
    };

    virtual tResult RegisterListener(IListener& oListener) = 0;
    virtual tResult UnregisterListener(IListener& oListener) = 0;

protected:
    ~ISampleStreamTracer() = default;
};

} // namespace bat
} // namespace services
} // namespace vexo

#endif // VEXOSYSTEMSDK_SAMPLE_STREAM_TRACER_INTF_H
