/*
 * Drops property sets without a target model: Support picks the property sets, and KeepModel asks
 * for the removal of such a set from its parent list and answers false for it.
 */
#include <vexoxmlbinding/references/invalid_property_set_deleter.h>

#include <vexoxmlbinding/vexoxsdgraph/model/contains_properties_model_intf.h>
#include <vexoxmlbinding/vexoxsdproperties/model/propertyset_model_intf.h>

namespace vexo
{
namespace model
{
namespace ant
{

tBool cInvalidPropertySetDeleter::Support(const std::shared_ptr<IModel>& pModel)
{
    return pModel && m_oSupported.Get(*pModel,
                                      [](const IModel& oModel) -> tBool
                                      { return dynamic_cast<const IPropertySetModel*>(&oModel) != nullptr; });
}

tBool cInvalidPropertySetDeleter::KeepModel(const std::shared_ptr<IModel>& pModel)
{
    const std::shared_ptr<IPropertySetModel> pSet =
        std::dynamic_pointer_cast<IPropertySetModel>(pModel);
    // A model of another type and a set that still has a target are both kept and stay in their
    // list.
    if (!pSet || pSet->GetTargetModel())
    {
        return true;
    }
    // By identity: a linked set of the same name stays.
    cModelUtil::RemoveFromParentList(pSet);
    return false;
}

} // namespace ant
} // namespace model
} // namespace vexo
