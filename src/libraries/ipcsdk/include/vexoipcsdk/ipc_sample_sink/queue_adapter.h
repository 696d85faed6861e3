// What one stream of the IPC sample sink delivers, as items of the sink's
// queue: its reader pushes stream types and samples here (the adapter is the
// reader's external queue), its pin's trigger pipe runs the adapter, which
// queues one trigger per run.
#ifndef VEXOIPCSDK_IPC_SAMPLE_SINK_QUEUE_ADAPTER_H
#define VEXOIPCSDK_IPC_SAMPLE_SINK_QUEUE_ADAPTER_H

#include <vexoipcsdk/ipc_sample_sink/queue.h>

#include <vexostreaming3/samplereader.h>
#include <vexostreaming3/streamitem_intf.h>
#include <vexostreaming3/triggerpipe.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexobase/runnable_intf.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <cstddef>

namespace vexo
{
namespace ipc
{
namespace ant
{
namespace detail
{

class cQueueAdapter : public streaming::ant::trigger_pipe_item<streaming::ant::ITriggerPipeItem>,
                      public streaming::ant::ISampleReaderQueue
{
public:
    /// @p oQueue outlives the adapter.
    cQueueAdapter(cQueue& oQueue, size_t nStreamIndex);

    /// Queues one trigger, whatever the arguments; runs no sub-items.
    tResult Run(tTimeStamp tmTime, base::ant::IRunnable::tActivationType eActivation,
                const tVoid* pvData, tSize nSize) override;

    /// Queues a copy of the stream type or sample; the time is not used.
    tResult Push(const streaming::ant::IStreamItem& oItem, tTimeStamp tmTime) override;
    /// Nothing: queued items stay.
    tVoid Clear() override;
    /// ERR_NOT_SUPPORTED: items only go in.
    tResult Pop(streaming::ant::IStreamItem& oItem) override;

protected:
    ~cQueueAdapter() override;

private:
    cQueue* m_pQueue;
    tUInt64 m_nStreamIndex;
};

} // namespace detail
} // namespace ant
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCSDK_IPC_SAMPLE_SINK_QUEUE_ADAPTER_H
