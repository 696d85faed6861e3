// IRemotePropertyModel: the mirror of one property in a running session,
// made and owned by the remote property code, which names it after the
// property's object path and hands it to the property (SetRemoteProperty).
// The property holds it weakly; it is never written to a file.
#ifndef VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_REMOTE_PROPERTY_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_REMOTE_PROPERTY_MODEL_INTF_H

#include <vexomodel.h>

#include <string>

namespace vexo
{
namespace model
{

class IRemotePropertyModel : public virtual IModel
{
public:
    virtual std::string GetName() const = 0;
    /// The name under which the remote property code finds the mirror.
    virtual tVoid SetName(const std::string& strName) = 0;
    /// Writes the value last read from the running session into the local
    /// property.
    virtual tResult CopyRemoteToLocal() = 0;
    /// Sends the local property's value to the running session.
    virtual tResult CopyLocalToRemote() = 0;

    virtual ~IRemotePropertyModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_REMOTE_PROPERTY_MODEL_INTF_H
