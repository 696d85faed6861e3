// ISamplestreamDescriptionModel: the interface of the model of one sample stream description; named
// by its class identifier. Bound, it makes the element's editor and interface lists present.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_SAMPLESTREAM_DESCRIPTION_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_SAMPLESTREAM_DESCRIPTION_MODEL_INTF_H

#include <vexoxmlbinding/common/property_table.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IVersionModel;
class IPropertySetDescriptionModel;
class IEditorDescriptionModel;
class IInterfaceDescriptionModel;

class ISamplestreamDescriptionModel : public virtual IModel,
                                      public ant::cPropertyStatics<ISamplestreamDescriptionModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::string GetLabel() const = 0;
    virtual tVoid SetLabel(const std::string& strLabel) = 0;
    /// The list "versions", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IVersionModel>> GetVersions() const = 0;
    /// The single child "property_set_description".
    virtual std::shared_ptr<IPropertySetDescriptionModel> GetPropertySetDescription() const = 0;
    /// The list "editor_descriptions", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IEditorDescriptionModel>>
    GetEditorDescriptions() const = 0;
    /// The list "provided_interfaces", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IInterfaceDescriptionModel>>
    GetProvidedInterfaces() const = 0;
    /// The list "required_interfaces", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IInterfaceDescriptionModel>>
    GetRequiredInterfaces() const = 0;
    /// The list "required_optional_interfaces", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IInterfaceDescriptionModel>>
    GetRequiredOptionalInterfaces() const = 0;

    /// "Name".
    /// "samplestream_description".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<ISamplestreamDescriptionModel>& GetPropertyTable();

protected:
    ~ISamplestreamDescriptionModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_SAMPLESTREAM_DESCRIPTION_MODEL_INTF_H
