// A filter that decouples a data-in trigger from the processing it causes:
// a trigger of "input" only queues its samples, types and the trigger and
// returns; the thread of the active runner connected to "process" is woken
// and forwards them to "output" in their order. Queued items survive a
// stop of the filter and go out with the next run of "process".
//
// Threads: the input's thread pushes into a lock-free queue, then takes
// and drops the mutex before it wakes the processing thread, so no wake-up
// is lost; the processing thread holds the mutex only to check and wait,
// never while forwarding, and gives up its wait after 100 ms. The queue
// outlives the filter, so a runner calling "process" late does nothing.
#ifndef VEXOSTOCKCOREOBJECTS_THREAD_INVOKER_H
#define VEXOSTOCKCOREOBJECTS_THREAD_INVOKER_H

#include <vexofiltersdk/filter_versions.h>

#include <vexo_dava/class_info.h>
#include <vexo_util/core/result.h>

#include <memory>

class cThreadInvoker : public vexo::filter::hollow::cFilter
{
public:
    VEXO_DAVA_CLASS_INFO(cThreadInvoker, "thread_invoker.streaming.vexo.cid", "Thread Invoker");

    /// Throws the annotated failure of making the pins, runner or texts.
    cThreadInvoker();
    ~cThreadInvoker() override;

    /// The queue shared by the input and the processing thread.
    struct tQueue;

protected:
    /// Queued as a stream-type item; always accepted.
    tResult AcceptType(ISampleReader* pReader,
                       const vexo::dava::ant::iobject_ptr<const IStreamType>& pType) override;
    /// Queues the samples and the trigger, wakes the processing thread;
    /// success.
    tResult ProcessInput(tNanoSeconds tmTime, ISampleReader* pReader) override;
    using cFilter::ProcessInput;

private:
    std::shared_ptr<tQueue> m_pQueue;
};

#endif // VEXOSTOCKCOREOBJECTS_THREAD_INVOKER_H
