// Runners and active runners. A runner is the named entry point through
// which a trigger reaches the code of a graph object: it runs its callback,
// then its sub-items. An active runner starts a trigger chain from a time
// source of its own; the filter graph switches it on and off.
//
// The slot orders are called across deliverables and must never change.
#ifndef VEXOSTREAMING3_RUNNER_INTF_H
#define VEXOSTREAMING3_RUNNER_INTF_H

#include <vexostreaming3/named_graph_object_intf.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

/// A trigger-pipe item with a name. Declares nothing of its own: its
/// destructor slot follows GetActivationType in the runnable's table.
class IRunner : public ITriggerPipeItem, public INamedGraphObject
{
public:
    VEXO_DAVA_IID(IRunner, "runner.ant.streaming.vexo.iid");
    typedef ITriggerPipeItem hierarchy_type;

protected:
    virtual ~IRunner() = default;
};

/// The start of a trigger chain. Not a trigger-pipe item: nothing triggers
/// it through a pipe.
class IActiveRunner : public ITriggerPipeSource, public INamedGraphObject
{
public:
    VEXO_DAVA_IID(IActiveRunner, "active_runner.ant.streaming.vexo.iid");
    typedef ITriggerPipeSource hierarchy_type;

protected:
    // Virtual, and its slot follows GetSubItems.
    virtual ~IActiveRunner() = default;

public:
    /// Starts the time source.
    virtual tResult Activate() = 0;
    /// Stops the time source.
    virtual tResult Deactivate() = 0;
    virtual bool IsActivated() const = 0;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_RUNNER_INTF_H
