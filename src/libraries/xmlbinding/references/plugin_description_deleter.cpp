/*
 * Recognises plug-in models but leaves them in place: Support answers true for them, and KeepModel
 * keeps whatever it is given without looking at it.
 */
#include <vexoxmlbinding/references/plugin_description_deleter.h>

#include <vexoxmlbinding/vexoxsdsystem/model/plugin_model.h>

namespace vexo
{
namespace model
{
namespace ant
{

tBool cPluginDescriptionDeleter::Support(const std::shared_ptr<IModel>& pModel)
{
    return pModel && m_oSupported.Get(*pModel,
                                      [](const IModel& oModel) -> tBool
                                      { return dynamic_cast<const IPluginModel*>(&oModel) != nullptr; });
}

tBool cPluginDescriptionDeleter::KeepModel(const std::shared_ptr<IModel>&)
{
    return true;
}

} // namespace ant
} // namespace model
} // namespace vexo
