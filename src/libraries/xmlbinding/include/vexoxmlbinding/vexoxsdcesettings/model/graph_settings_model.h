// The model of the editor's graph settings (touch compatibility); its name
// is the constant "GraphSettings".
#ifndef VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_GRAPH_SETTINGS_MODEL_H
#define VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_GRAPH_SETTINGS_MODEL_H

#include <vexoxmlbinding/common/constant_named_model.h>
#include <vexoxmlbinding/common/property_table.h>

#include <vexoxsdcesettings/vexoxsdcesettings.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace cesettings
{

class IGraphSettingsModel : public virtual IModel, public ant::cPropertyStatics<IGraphSettingsModel>
{
public:
    virtual tBool GetTouchCompatible() const = 0;
    virtual tVoid SetTouchCompatible(const tBool& bValue) = 0;
    /// Always "GraphSettings".
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;
    /// "TouchCompatible" (meta default the empty variant), "Name".
    static const ant::cIndexedProperties<IGraphSettingsModel>& GetPropertyTable();
    /// "graph_settings".
    static std::string GetMetaTypeStatic();

protected:
    ~IGraphSettingsModel() = default;
};

class cGraphSettingsModel final
    : public ant::cConstantNamedModel<IGraphSettingsModel, vexo::xsd::cesettings::Graph_settings>
{
public:
    cGraphSettingsModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    tBool GetTouchCompatible() const override;
    tVoid SetTouchCompatible(const tBool& bValue) override;
};

} // namespace cesettings
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_GRAPH_SETTINGS_MODEL_H
