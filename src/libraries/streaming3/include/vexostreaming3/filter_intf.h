// A filter: a named graph object with pins, runners and binding objects,
// moved through five filter states. Filters are implemented by other
// plug-ins; a filter graph is a filter too.
//
// Slot order: IObject's three, INamedGraphObject's four, SetState,
// GetState. IDataBinding, IRuntimeBehaviour and IInterfaceBinding keep
// tables of their own, in this order.
#ifndef VEXOSTREAMING3_FILTER_INTF_H
#define VEXOSTREAMING3_FILTER_INTF_H

#include <vexostreaming3/data_binding_intf.h>
#include <vexostreaming3/interface_binding_intf.h>
#include <vexostreaming3/named_graph_object_intf.h>
#include <vexostreaming3/runtime_behaviour_intf.h>

#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class IFilter : public INamedGraphObject,
                public IDataBinding,
                public IRuntimeBehaviour,
                public IInterfaceBinding
{
public:
    VEXO_DAVA_IID(IFilter, "filter.ant.streaming.vexo.iid");

    enum class tFilterState : tUInt8
    {
        State_Shutdown = 0,
        State_Constructed = 1,
        State_Initialized = 2,
        State_Ready = 3,
        State_Running = 4
    };

    virtual tResult SetState(tFilterState eState) = 0;
    virtual tFilterState GetState() const = 0;

protected:
    ~IFilter() = default;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_FILTER_INTF_H
