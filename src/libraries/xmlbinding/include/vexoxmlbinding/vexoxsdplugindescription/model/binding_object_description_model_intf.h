// IBindingObjectDescriptionModel: the interface of the model of one binding object of a graph
// object.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_BINDING_OBJECT_DESCRIPTION_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_BINDING_OBJECT_DESCRIPTION_MODEL_INTF_H

#include <vexoxmlbinding/common/property_table.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

// Gives access to one binding object through pure virtual getter and setter pairs, so callers
// depend on no element type of the XML binding. IModel is a virtual base, so a class that reaches
// it by several paths still holds one IModel part.
class IBindingObjectDescriptionModel : public virtual IModel,
                                       public ant::cPropertyStatics<IBindingObjectDescriptionModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::string GetIid() const = 0;
    virtual tVoid SetIid(const std::string& strIid) = 0;
    virtual std::string GetProxyOid() const = 0;
    virtual tVoid SetProxyOid(const std::string& strProxyOid) = 0;

    // The direction crosses the interface as a plain tInt32, so the signature itself limits it to
    // no particular set of values.
    virtual tInt32 GetDirection() const = 0;
    virtual tVoid SetDirection(const tInt32& nDirection) = 0;
    virtual std::string GetDescription() const = 0;
    virtual tVoid SetDescription(const std::string& strDescription) = 0;

    /// "Name", "Iid", "ProxyOid", "Direction" (meta default empty),
    /// "Description".
    /// "binding_object_description".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IBindingObjectDescriptionModel>& GetPropertyTable();

protected:
    // Protected, so outside code cannot delete a model through a pointer to this interface;
    // ownership has to go through another type or a shared_ptr.
    ~IBindingObjectDescriptionModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_BINDING_OBJECT_DESCRIPTION_MODEL_INTF_H
