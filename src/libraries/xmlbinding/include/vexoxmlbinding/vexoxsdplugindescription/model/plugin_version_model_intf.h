// IPluginVersionModel: the interface of the model of the version of the
// plug-in a description was made from (plugin_version of cache_info).
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PLUGIN_VERSION_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PLUGIN_VERSION_MODEL_INTF_H

#include <vexoxmlbinding/common/property_table.h>

#include <string>

namespace vexo
{
namespace model
{

class IPluginVersionModel : public virtual IModel, public ant::cPropertyStatics<IPluginVersionModel>
{
public:
    virtual tUInt32 GetMajor() const = 0;
    virtual tVoid SetMajor(const tUInt32& ui32Major) = 0;
    virtual tUInt32 GetMinor() const = 0;
    virtual tVoid SetMinor(const tUInt32& ui32Minor) = 0;
    virtual tUInt32 GetPatch() const = 0;
    virtual tVoid SetPatch(const tUInt32& ui32Patch) = 0;
    /// The constant "PluginVersion".
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;

    /// "Major", "Minor", "Patch" (meta defaults empty), "Name".
    static const ant::cIndexedProperties<IPluginVersionModel>& GetPropertyTable();
    /// "plugin_version".
    static std::string GetMetaTypeStatic();

protected:
    ~IPluginVersionModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PLUGIN_VERSION_MODEL_INTF_H
