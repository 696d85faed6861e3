// cClassedObjectModel: the graph objects that a session makes from a
// component class of a plug-in and that are no components with pins (active
// runners, binding proxies): name, class identifier and "deactivated"; the
// references "base_properties", "layout_properties", "validation_protocol"
// and the description of the class (of interface TDescription); last the
// usage token of the plug-in description it was linked to.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_CLASSED_OBJECT_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_CLASSED_OBJECT_MODEL_H

#include <vexoxmlbinding/vexoxsdgraph/model/classed_element_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/connectable_model_intf.h>
#include <vexoxmlbinding/vexoxsdgraph/model/deactivatable_intf.h>
#include <vexoxmlbinding/vexoxsdgraph/model/described_element_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/element_references_model.h>

#include <memory>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename TInterface, typename TElement, typename TDescription>
class cClassedObjectModel
    : public cDescribedElementModel<
          cElementReferencesModel<cClassedElementModel<TInterface, TElement>>, TDescription>
{
public:
    tVoid HolderOwnShipOf(const std::shared_ptr<bool>& pToken) override { m_pUsageToken = pToken; }

protected:
    /**
     * @param strDescription the name of the description reference
     * @param strKind        the kind in the substitute name ("ActiveRunner")
     * @param strSource      the source file its property errors name
     */
    cClassedObjectModel(tVoid* pElement, IModel* pParent,
                        const std::weak_ptr<IModelRepository>& pRepository,
                        const tChar* strDescription, const tChar* strKind, const tChar* strSource)
        : cDescribedElementModel<cElementReferencesModel<cClassedElementModel<TInterface, TElement>>,
                                 TDescription>(
              strDescription,
              cElementReferencesModel<cClassedElementModel<TInterface, TElement>>::eValidationLast,
              pElement, pParent, pRepository, strKind, strSource)
    {
    }

    ~cClassedObjectModel() override = default;

private:
    std::shared_ptr<bool> m_pUsageToken;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_CLASSED_OBJECT_MODEL_H
