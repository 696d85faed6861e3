/*
 * Exposes the graph section of the settings as a model with a touch switch and a name, reading and
 * writing the switch directly in the bound element.
 */
#include <vexoxmlbinding/vexoxsdcesettings/model/graph_settings_model.h>

namespace vexo
{
namespace model
{
namespace cesettings
{

namespace
{

typedef vexo::xsd::cesettings::Graph_settings tGraphSettingsElement;

} // namespace

const ant::cIndexedProperties<IGraphSettingsModel>& IGraphSettingsModel::GetPropertyTable()
{
    typedef IGraphSettingsModel tModel;
    // One table serves every call: it is built on first use and returned by reference afterwards.
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::BoolProperty<tModel, &tModel::GetTouchCompatible, &tModel::SetTouchCompatible>(
            "TouchCompatible"),
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IGraphSettingsModel::GetMetaTypeStatic()
{
    return "graph_settings";
}

// The untyped pElement must point to a Graph_settings, because the accessors below apply that
// class's member pointers to it.
cGraphSettingsModel::cGraphSettingsModel(tVoid* pElement, IModel* pParent,
                                         const std::weak_ptr<IModelRepository>& pRepository)
    : cConstantNamedModel(pElement, pParent, pRepository, "GraphSettings", __FILE__)
{
}

tBool cGraphSettingsModel::GetTouchCompatible() const
{
    return ReadValue(&tGraphSettingsElement::getTouch_compatible);
}

tVoid cGraphSettingsModel::SetTouchCompatible(const tBool& bValue)
{
    Write(&tGraphSettingsElement::setTouch_compatible, bValue);
}

} // namespace cesettings
} // namespace model
} // namespace vexo
