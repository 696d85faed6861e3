/*
 * Removes a layout set that has no target model from its parent list; KeepModel answers false once
 * the removal has succeeded, and true for other models, for sets with a target and for failed
 * removals.
 */
#include <vexoxmlbinding/references/invalid_layout_set_deleter.h>

#include <vexoxmlbinding/vexoxsdgraph/model/contains_layout_model_intf.h>
#include <vexoxmlbinding/vexoxsdlayout/model/layout_set_model.h>

namespace vexo
{
namespace model
{
namespace ant
{

tBool cInvalidLayoutSetDeleter::Support(const std::shared_ptr<IModel>& pModel)
{
    return pModel && m_oSupported.Get(*pModel,
                                      [](const IModel& oModel) -> tBool
                                      { return dynamic_cast<const ILayoutSetModel*>(&oModel) != nullptr; });
}

tBool cInvalidLayoutSetDeleter::KeepModel(const std::shared_ptr<IModel>& pModel)
{
    const std::shared_ptr<ILayoutSetModel> pSet = std::dynamic_pointer_cast<ILayoutSetModel>(pModel);
    // cLayoutSetReferenceCreator::Get sets the target while linking, so the check tells something
    // after the links were made.
    if (!pSet || pSet->GetTargetModel())
    {
        return true;
    }
    // By identity: a linked set of the same name stays.
    return !cModelUtil::RemoveFromParentList(pSet);
}

} // namespace ant
} // namespace model
} // namespace vexo
