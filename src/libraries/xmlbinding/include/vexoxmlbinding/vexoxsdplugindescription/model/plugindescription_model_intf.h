// What the system model needs of the plug-in description models: the model
// of a plug-in description file, of one service description in it and of
// one interface description, as far as the look-ups of a system reach them.
// The plug-in description file's own models implement these.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PLUGINDESCRIPTION_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PLUGINDESCRIPTION_MODEL_INTF_H

#include <vexomodel.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IPlugindescriptionModel : public virtual IModel
{
protected:
    ~IPlugindescriptionModel() = default;
};

class IInterfaceDescriptionModel : public virtual IModel
{
public:
    /// The interface identifier.
    virtual std::string GetIid() const = 0;

protected:
    ~IInterfaceDescriptionModel() = default;
};

class IServiceDescriptionModel : public virtual IModel
{
public:
    /// One model per interface the service provides, in file order.
    virtual std::shared_ptr<ant::IEventObjectList<IInterfaceDescriptionModel>>
    GetProvidedInterfaces() const = 0;

protected:
    ~IServiceDescriptionModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PLUGINDESCRIPTION_MODEL_INTF_H
