// cGraphComponentModel: what the two component models of the graph file
// share, the filter of a filter graph and the streaming service (source or
// sink) of a streaming graph: name, class identifier, init priority and
// "deactivated"; the child lists "input_pins", "output_pins", "runners",
// "binding_servers" and "binding_clients" in this order; then the
// references "base_properties", "layout_properties", "validation_protocol"
// and the description of the component's class, whose name the model
// gives ("filter_description", "streamingservice_description"); last the
// usage token of the plug-in description it was linked to.
//
// Building it over an element without "binding_servers" or
// "binding_clients" gives the element an empty one, which a save then
// writes. Bound to another element it rebinds its lists to that element's
// containers (mending them first); unbound, its lists are empty.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_GRAPH_COMPONENT_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_GRAPH_COMPONENT_MODEL_H

#include <vexoxmlbinding/vexoxsdgraph/model/binding_object_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/classed_element_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/connectable_model_intf.h>
#include <vexoxmlbinding/vexoxsdgraph/model/deactivatable_intf.h>
#include <vexoxmlbinding/vexoxsdgraph/model/described_element_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/element_references_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/pin_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/runner_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/graph_object_description_model_intf.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <memory>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename TInterface, typename TElement>
class cGraphComponentModel
    : public cDescribedElementModel<
          cElementReferencesModel<cClassedElementModel<TInterface, TElement>>,
          IGraphObjectDescriptionModel>
{
public:
    tInt32 GetInitPriority() const override;
    tVoid SetInitPriority(const tInt32& i32InitPriority) override;
    std::shared_ptr<IEventObjectList<IPinModel>> GetInputPins() const override;
    std::shared_ptr<IEventObjectList<IPinModel>> GetOutputPins() const override;
    std::shared_ptr<IEventObjectList<IRunnerModel>> GetRunners() const override;
    std::shared_ptr<IEventObjectList<IBindingObjectModel>> GetBindingServers() const override;
    std::shared_ptr<IEventObjectList<IBindingObjectModel>> GetBindingClients() const override;
    tVoid HolderOwnShipOf(const std::shared_ptr<bool>& pToken) override { m_pUsageToken = pToken; }

protected:
    /**
     * @param strKind        the kind in the substitute name ("Filter")
     * @param strSource      the source file its property errors name
     * @param strDescription the name of the description reference
     */
    cGraphComponentModel(tVoid* pElement, IModel* pParent,
                         const std::weak_ptr<IModelRepository>& pRepository, const tChar* strKind,
                         const tChar* strSource, const tChar* strDescription);
    ~cGraphComponentModel() override;

private:
    typedef vexo::xsd::graph::Pin tPin;
    typedef vexo::xsd::graph::Runner tRunner;
    typedef vexo::xsd::graph::Binding_object tBindingObject;

    tVoid Rebound(TElement* pOld, TElement* pNew) override;

    std::shared_ptr<cWrapperModelPropertyList<tPin, IPinModel>> m_pInputPins;
    std::shared_ptr<cWrapperModelPropertyList<tPin, IPinModel>> m_pOutputPins;
    std::shared_ptr<cWrapperModelPropertyList<tRunner, IRunnerModel>> m_pRunners;
    std::shared_ptr<cWrapperModelPropertyList<tBindingObject, IBindingObjectModel>>
        m_pBindingServers;
    std::shared_ptr<cWrapperModelPropertyList<tBindingObject, IBindingObjectModel>>
        m_pBindingClients;
    std::shared_ptr<bool> m_pUsageToken;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_GRAPH_COMPONENT_MODEL_H
