// The model of one plug-in of a system file (in "plugins" or
// "debug_plugins"); named by its url with every "/" turned into ".".
#ifndef VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_PLUGIN_MODEL_H
#define VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_PLUGIN_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdsystem/model/url_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/plugindescription_model_intf.h>
#include <vexoxsdsystem/system.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IPluginModel : public virtual IModel,
                     public validation::IValidateableModel,
                     public ant::cPropertyStatics<IPluginModel>
{
public:
    virtual std::string GetUrl() const = 0;
    virtual tVoid SetUrl(const std::string& strUrl) = 0;
    /// The url, "/" replaced by ".".
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;
    /// The linked plug-in description; empty while unlinked or gone.
    virtual std::shared_ptr<IPlugindescriptionModel> GetPlugindescription() const = 0;
    virtual tVoid
    SetPlugindescription(const std::shared_ptr<IPlugindescriptionModel>& pDescription) = 0;

    /// "Url", "Name".
    /// "plugin".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IPluginModel>& GetPropertyTable();

protected:
    ~IPluginModel() = default;
};

class cPluginModel final : public ant::cUrlModel<IPluginModel, vexo::xsd::system::Plugin>
{
public:
    cPluginModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cPluginModel() override;

    std::shared_ptr<IPlugindescriptionModel> GetPlugindescription() const override;
    tVoid
    SetPlugindescription(const std::shared_ptr<IPlugindescriptionModel>& pDescription) override;

private:
    class cPluginModelPrivate;
    vexo_util::d_ptr<cPluginModel, cPluginModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_PLUGIN_MODEL_H
