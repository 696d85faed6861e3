// IRemotePropertySetModel: the mirror of one property set in a running
// session, made and owned by the remote property code, which names it after
// the set's object path and hands it to the set (SetRemotePropertySet). The
// set holds it weakly; it is never written to a file.
#ifndef VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_REMOTE_PROPERTYSET_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_REMOTE_PROPERTYSET_MODEL_INTF_H

#include <vexomodel.h>

#include <string>

namespace vexo
{
namespace model
{

class IRemotePropertySetModel : public virtual IModel
{
public:
    virtual std::string GetName() const = 0;
    /// The name under which the remote property code finds the mirror.
    virtual tVoid SetName(const std::string& strName) = 0;
    /// Reads the set's values in the running session again; with
    /// @p bAddMissingProperties also adds the local properties it lacks.
    virtual tResult Update(tBool bAddMissingProperties) = 0;

    virtual ~IRemotePropertySetModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_REMOTE_PROPERTYSET_MODEL_INTF_H
