// The model of the plug-in version in a description's cache information;
// its name is the constant "PluginVersion".
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PLUGIN_VERSION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PLUGIN_VERSION_MODEL_H

#include <vexoxmlbinding/common/constant_named_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/plugin_version_model_intf.h>
#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <memory>

namespace vexo
{
namespace model
{

// Presents the major, minor and patch numbers of one Plugin_version element as separate
// properties. The constant-name base has to supply GetName and SetName, since the interface
// demands them and they are not declared here.
class cPluginVersionModel final
    : public ant::cConstantNamedModel<IPluginVersionModel,
                                      vexo::xsd::plugindescription::Plugin_version>
{
public:
    cPluginVersionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    tUInt32 GetMajor() const override;
    // Each setter takes one number, so a full version change needs several calls. Going from 1.4.2
    // to 2.0.0 with the major number first reads as 2.4.2 in between.
    tVoid SetMajor(const tUInt32& ui32Major) override;
    tUInt32 GetMinor() const override;
    tVoid SetMinor(const tUInt32& ui32Minor) override;
    tUInt32 GetPatch() const override;
    tVoid SetPatch(const tUInt32& ui32Patch) override;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PLUGIN_VERSION_MODEL_H
