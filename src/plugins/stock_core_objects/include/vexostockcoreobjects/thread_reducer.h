// A filter that joins the triggers of its inputs: once every input has
// triggered at least once since the last joined trigger, the thread of the
// active runner connected to "process" sends one trigger on "trigger".
// The inputs, any number the graph requests, carry only triggers: their
// samples and types are never read.
//
// Threads: the inputs' threads mark their input under the mutex and wake
// the processing thread, which waits at most 100 ms and sends the trigger
// after releasing the mutex. The joined state outlives the filter, so a
// runner calling late does nothing harmful.
#ifndef VEXOSTOCKCOREOBJECTS_THREAD_REDUCER_H
#define VEXOSTOCKCOREOBJECTS_THREAD_REDUCER_H

#include <vexofiltersdk/filter_versions.h>

#include <vexo_dava/class_info.h>
#include <vexo_util/core/result.h>

#include <memory>

class cThreadReducer : public vexo::filter::hollow::cFilter
{
public:
    VEXO_DAVA_CLASS_INFO(cThreadReducer, "thread_reducer.streaming.vexo.cid", "Thread Reducer");

    /// Throws the annotated failure of making the runner, output or texts.
    cThreadReducer();
    ~cThreadReducer() override;

    /// A new trigger input; a failure of making the pin is thrown.
    tResult RequestDynamicInputPin(
        const tChar* strName,
        const vexo::dava::ant::iobject_ptr<const IStreamType>& pType) override;

    /// The triggered inputs shared by the inputs and the processing thread.
    struct tJoin;

private:
    std::shared_ptr<tJoin> m_pJoin;
};

#endif // VEXOSTOCKCOREOBJECTS_THREAD_REDUCER_H
