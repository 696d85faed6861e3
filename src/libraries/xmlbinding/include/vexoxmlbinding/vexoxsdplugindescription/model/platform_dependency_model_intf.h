// IPlatformDependencyModel: the interface of the model of the libraries a plug-in needs on one
// platform (and build type).
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PLATFORM_DEPENDENCY_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PLATFORM_DEPENDENCY_MODEL_INTF_H

#include <vexoxmlbinding/common/property_table.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class ILibraryDescriptionModel;

class IPlatformDependencyModel : public virtual IModel,
                                 public ant::cPropertyStatics<IPlatformDependencyModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    /// The list "libraries", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<ILibraryDescriptionModel>>
    GetLibraries() const = 0;

    /// "Name".
    /// "platform_dependency".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IPlatformDependencyModel>& GetPropertyTable();

protected:
    ~IPlatformDependencyModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PLATFORM_DEPENDENCY_MODEL_INTF_H
