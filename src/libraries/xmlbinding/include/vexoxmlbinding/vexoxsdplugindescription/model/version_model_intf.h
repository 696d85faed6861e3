// IVersionModel: the interface of the model of one named version of a plug-in or of a component.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_VERSION_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_VERSION_MODEL_INTF_H

#include <vexoxmlbinding/common/property_table.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IVersionModel : public virtual IModel, public ant::cPropertyStatics<IVersionModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual tUInt32 GetMajor() const = 0;
    virtual tVoid SetMajor(const tUInt32& ui32Major) = 0;
    virtual tUInt32 GetMinor() const = 0;
    virtual tVoid SetMinor(const tUInt32& ui32Minor) = 0;
    virtual tUInt32 GetPatch() const = 0;
    virtual tVoid SetPatch(const tUInt32& ui32Patch) = 0;
    virtual std::string GetDescription() const = 0;
    virtual tVoid SetDescription(const std::string& strDescription) = 0;

    /// "Name", "Major", "Minor", "Patch" (meta defaults empty), "Description".
    /// "version".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IVersionModel>& GetPropertyTable();

protected:
    ~IVersionModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_VERSION_MODEL_INTF_H
