// The model of the graph editor's options; its name is the constant
// "GraphEditorSettings". The three optional options read false when absent
// and are created when set.
#ifndef VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_GRAPH_EDITOR_SETTINGS_MODEL_H
#define VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_GRAPH_EDITOR_SETTINGS_MODEL_H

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

class IGraphEditorSettingsModel : public virtual IModel,
                                  public ant::cPropertyStatics<IGraphEditorSettingsModel>
{
public:
    virtual tBool GetAutoAddComponents() const = 0;
    virtual tVoid SetAutoAddComponents(const tBool& bValue) = 0;
    /// False when "always_show_streaming_graph_editor" is absent.
    virtual tBool GetAlwaysShowStreamingGraphEditor() const = 0;
    virtual tVoid SetAlwaysShowStreamingGraphEditor(const tBool& bValue) = 0;
    /// False when "always_show_all_runner_ports" is absent.
    virtual tBool GetAlwaysShowAllRunnerPorts() const = 0;
    virtual tVoid SetAlwaysShowAllRunnerPorts(const tBool& bValue) = 0;
    /// False when "connection_type_check" is absent.
    virtual tBool GetConnectionTypeCheck() const = 0;
    virtual tVoid SetConnectionTypeCheck(const tBool& bValue) = 0;
    /// Always "GraphEditorSettings".
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;
    /// "AutoAddComponents", "AlwaysShowStreamingGraphEditor",
    /// "AlwaysShowAllRunnerPorts", "ConnectionTypeCheck" (meta defaults the
    /// empty variant), "Name".
    static const ant::cIndexedProperties<IGraphEditorSettingsModel>& GetPropertyTable();
    /// "graph_editor_settings".
    static std::string GetMetaTypeStatic();

protected:
    ~IGraphEditorSettingsModel() = default;
};

class cGraphEditorSettingsModel final
    : public ant::cConstantNamedModel<IGraphEditorSettingsModel,
                                      vexo::xsd::cesettings::Graph_editor_settings>
{
public:
    cGraphEditorSettingsModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    tBool GetAutoAddComponents() const override;
    tVoid SetAutoAddComponents(const tBool& bValue) override;
    tBool GetAlwaysShowStreamingGraphEditor() const override;
    tVoid SetAlwaysShowStreamingGraphEditor(const tBool& bValue) override;
    tBool GetAlwaysShowAllRunnerPorts() const override;
    tVoid SetAlwaysShowAllRunnerPorts(const tBool& bValue) override;
    tBool GetConnectionTypeCheck() const override;
    tVoid SetConnectionTypeCheck(const tBool& bValue) override;
};

} // namespace cesettings
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_GRAPH_EDITOR_SETTINGS_MODEL_H
