// The runtime behaviour of a filter or filter graph: its runners, each
// under the name the filter gave it, and its inner trigger pipes. Users see
// this read side through the object that carries it (filters and filter
// graphs answer its identifier).
//
// The slot order is called across deliverables and must never change.
#ifndef VEXOSTREAMING3_RUNTIME_BEHAVIOUR_INTF_H
#define VEXOSTREAMING3_RUNTIME_BEHAVIOUR_INTF_H

#include <vexostreaming3/runner_intf.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

/// No IObject base: reached through GetInterface of the filter or graph.
class IRuntimeBehaviour
{
public:
    VEXO_DAVA_IID(IRuntimeBehaviour, "runtime_behaviour.ant.streaming.vexo.iid");

    /// Appends the runners in registration order; @p lstRunners is not
    /// cleared first.
    virtual tResult GetRunners(dava::ant::iobject_enum<IRunner>& lstRunners) const = 0;
    /// The first runner whose own name is @p strName (exact and
    /// case-sensitive); ERR_NOT_FOUND leaves @p pRunner as it was.
    virtual tResult FindRunner(const tChar* strName,
                               dava::ant::iobject_ptr<dava::ant::IObject>& pRunner) const = 0;
    /// Appends the inner pipes in registration order.
    virtual tResult GetInnerPipes(dava::ant::iobject_enum<ITriggerPipe>& lstPipes) const = 0;

protected:
    // Not virtual, no slot: the carrying object is ended through Destroy.
    ~IRuntimeBehaviour() = default;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_RUNTIME_BEHAVIOUR_INTF_H
