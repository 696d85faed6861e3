// A filter that deals the work of its input "input" over "thread_count"
// branches: each data-in trigger turns the samples read for it and the
// trigger into one set, and every set goes whole to exactly one branch,
// which forwards it to its output "output_%d" on the thread of the active
// runner connected to its runner "processor_%d". The input's trigger only
// queues its set, or with "delay_trigger_until_thread_ready" first waits
// for a branch ready to take work. Starting and stopping drop queued sets.
//
// Threads: the input's thread queues a set under the mutex, so no branch
// takes a set without its trigger; branches forward without the mutex and
// give up their wait after 100 ms. The queue outlives the filter, so a
// runner calling a branch late does nothing.
#ifndef VEXOSTOCKCOREOBJECTS_THREAD_DISPATCHER_H
#define VEXOSTOCKCOREOBJECTS_THREAD_DISPATCHER_H

#include <vexostockcoreobjects/branched_filter.h>

#include <vexobase/property_variable.h>

#include <vexo_dava/class_info.h>
#include <vexo_util/core/result.h>

#include <memory>

class cThreadDispatcher : public vexo::stock_core_objects::cBranchedFilter
{
public:
    VEXO_DAVA_CLASS_INFO(cThreadDispatcher, "thread_dispatcher.streaming.vexo.cid",
                         "Thread Dispatcher");

    /// Throws the annotated failure of making the input or its texts.
    cThreadDispatcher();
    /// Closes, waits until no delayed input trigger waits, then lowers the
    /// filter.
    ~cThreadDispatcher() override;

    /// The queue shared by the input and the branches.
    struct tDispatch;

protected:
    /// At StageNormal: "Invalid thread count 0. ..." for no threads, else
    /// the outputs and runners not made yet.
    tResult Init(tInitStage eStage) override;
    /// Starts the pins, then opens with an empty queue.
    tResult Start() override;
    /// Closes with an empty queue, releases the waiters, stops the pins.
    tResult Stop() override;
    /// The type the following samples carry; always accepted.
    tResult AcceptType(ISampleReader* pReader,
                       const vexo::dava::ant::iobject_ptr<const IStreamType>& pType) override;
    /// Queues one set; "received data while dispatcher is stopped" when
    /// closed.
    tResult ProcessInput(tNanoSeconds tmTime, ISampleReader* pReader) override;
    using cBranchedFilter::ProcessInput;

private:
    vexo::base::hollow::property_variable<tUInt32> m_nThreadCount = 2;
    vexo::base::hollow::property_variable<tBool> m_bDelayTrigger = false;
    std::shared_ptr<tDispatch> m_pDispatch;
};

#endif // VEXOSTOCKCOREOBJECTS_THREAD_DISPATCHER_H
