// A filter that maps the processing of its input "input" onto
// "thread_count" branches: for every data-in trigger each branch forwards
// all samples, types and the trigger to its output "output_%d", on the
// thread of the active runner connected to its runner "processor_%d". The
// input's trigger returns once every branch has done so, or when the filter
// stops (the stop holds until the next start).
//
// Threads: the input's thread collects a batch, publishes it and waits;
// the branches forward it in parallel without a lock and give up their
// wait after 100 ms. A batch is cleared only when no branch forwards it;
// a branch that missed batches takes up the current one. The branches'
// state outlives the filter, so a runner calling one late does nothing.
#ifndef VEXOSTOCKCOREOBJECTS_THREAD_MAPPER_H
#define VEXOSTOCKCOREOBJECTS_THREAD_MAPPER_H

#include <vexostockcoreobjects/branched_filter.h>
#include <vexostockcoreobjects/queue_item.h>


#include <vexobase/property_variable.h>

#include <vexo_dava/class_info.h>
#include <vexo_util/core/result.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class cThreadMapper : public vexo::stock_core_objects::cBranchedFilter
{
public:
    VEXO_DAVA_CLASS_INFO(cThreadMapper, "thread_mapper.streaming.vexo.cid", "Thread Mapper");

    /// Throws the annotated failure of making the input or its texts.
    cThreadMapper();
    /// Releases a waiting input trigger, waits until it and every
    /// forwarding branch left, then lowers the filter.
    ~cThreadMapper() override;

    /// The batch shared by the input and the branches.
    struct tBatch;

protected:
    /// At StageFirst, the outputs and runners not made yet, up to
    /// "thread_count".
    tResult Init(tInitStage eStage) override;
    /// Ends the stop of the last Stop.
    tResult Start() override;
    /// Releases a waiting input trigger, then stops the pins.
    tResult Stop() override;
    /// Queued as a stream-type item; always accepted.
    tResult AcceptType(ISampleReader* pReader,
                       const vexo::dava::ant::iobject_ptr<const IStreamType>& pType) override;
    /// Collects, publishes and waits for the branches; success.
    tResult ProcessInput(tNanoSeconds tmTime, ISampleReader* pReader) override;
    using cBranchedFilter::ProcessInput;

private:
    /// Sets the stop flag and waits until no input trigger waits.
    tVoid Release();

    vexo::base::hollow::property_variable<tUInt32> m_nThreadCount = 0;
    std::shared_ptr<tBatch> m_pBatch;
};

#endif // VEXOSTOCKCOREOBJECTS_THREAD_MAPPER_H
