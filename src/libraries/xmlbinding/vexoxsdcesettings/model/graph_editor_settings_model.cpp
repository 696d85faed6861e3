/*
 * Exposes the graph editor section of the settings as a model with four switches and a name. Each
 * switch accessor passes a member pointer of the generated element class to a read or write
 * helper, so the value stays in the bound element and no copy is kept here. One switch is a
 * required element; the other three may be absent from the document.
 */
#include <vexoxmlbinding/vexoxsdcesettings/model/graph_editor_settings_model.h>

namespace vexo
{
namespace model
{
namespace cesettings
{

namespace
{

typedef vexo::xsd::cesettings::Graph_editor_settings tGraphEditorSettingsElement;

} // namespace

const ant::cIndexedProperties<IGraphEditorSettingsModel>&
IGraphEditorSettingsModel::GetPropertyTable()
{
    typedef IGraphEditorSettingsModel tModel;
    // Built on the first call and then reused; C++ makes that first initialisation thread-safe.
    // The entries bind to accessors of the interface, so a new property needs an entry here
    // besides its getter and setter.
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::BoolProperty<tModel, &tModel::GetAutoAddComponents, &tModel::SetAutoAddComponents>(
            "AutoAddComponents"),
        ant::BoolProperty<tModel, &tModel::GetAlwaysShowStreamingGraphEditor,
                          &tModel::SetAlwaysShowStreamingGraphEditor>(
            "AlwaysShowStreamingGraphEditor"),
        ant::BoolProperty<tModel, &tModel::GetAlwaysShowAllRunnerPorts,
                          &tModel::SetAlwaysShowAllRunnerPorts>("AlwaysShowAllRunnerPorts"),
        ant::BoolProperty<tModel, &tModel::GetConnectionTypeCheck, &tModel::SetConnectionTypeCheck>(
            "ConnectionTypeCheck"),
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IGraphEditorSettingsModel::GetMetaTypeStatic()
{
    return "graph_editor_settings";
}

// pElement arrives without a type, so it must point to a Graph_editor_settings, the class whose
// members the accessors below name.
cGraphEditorSettingsModel::cGraphEditorSettingsModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cConstantNamedModel(pElement, pParent, pRepository, "GraphEditorSettings", __FILE__)
{
}

tBool cGraphEditorSettingsModel::GetAutoAddComponents() const
{
    return ReadValue(&tGraphEditorSettingsElement::getAuto_add_components);
}

tVoid cGraphEditorSettingsModel::SetAutoAddComponents(const tBool& bValue)
{
    Write(&tGraphEditorSettingsElement::setAuto_add_components, bValue);
}

tBool cGraphEditorSettingsModel::GetAlwaysShowStreamingGraphEditor() const
{
    // An optional element's getter returns a container, not a bool, so the wanted result type is
    // named.
    return ReadOptional<tBool>(&tGraphEditorSettingsElement::getAlways_show_streaming_graph_editor);
}

tVoid cGraphEditorSettingsModel::SetAlwaysShowStreamingGraphEditor(const tBool& bValue)
{
    // An optional element's setter is overloaded for a plain value and for an optional container;
    // naming the value type settles which one is meant.
    Write<tGraphEditorSettingsElement::always_show_streaming_graph_editor_type>(
        &tGraphEditorSettingsElement::setAlways_show_streaming_graph_editor, bValue);
}

tBool cGraphEditorSettingsModel::GetAlwaysShowAllRunnerPorts() const
{
    return ReadOptional<tBool>(&tGraphEditorSettingsElement::getAlways_show_all_runner_ports);
}

tVoid cGraphEditorSettingsModel::SetAlwaysShowAllRunnerPorts(const tBool& bValue)
{
    Write<tGraphEditorSettingsElement::always_show_all_runner_ports_type>(
        &tGraphEditorSettingsElement::setAlways_show_all_runner_ports, bValue);
}

tBool cGraphEditorSettingsModel::GetConnectionTypeCheck() const
{
    return ReadOptional<tBool>(&tGraphEditorSettingsElement::getConnection_type_check);
}

tVoid cGraphEditorSettingsModel::SetConnectionTypeCheck(const tBool& bValue)
{
    Write<tGraphEditorSettingsElement::connection_type_check_type>(
        &tGraphEditorSettingsElement::setConnection_type_check, bValue);
}

} // namespace cesettings
} // namespace model
} // namespace vexo
