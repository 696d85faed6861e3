// IConnectableModel: the mark of models that a connection may name as its
// source or target (components, their pins, runners and binding objects,
// ports, streams, proxies, the dock).
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_CONNECTABLE_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_CONNECTABLE_MODEL_INTF_H

#include <vexomodel.h>

namespace vexo
{
namespace model
{

class IConnectableModel : public virtual IModel
{
protected:
    ~IConnectableModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_CONNECTABLE_MODEL_INTF_H
