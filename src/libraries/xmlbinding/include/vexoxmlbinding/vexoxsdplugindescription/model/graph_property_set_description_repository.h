// What the graph property-set descriptions are built of:
//
// cDummyModel: a named node without element and properties.
//
// cPropertySetDescriptionModelWithData: a property-set description that owns
// its element and describes a property set, one property description per
// property (name, type, value). It listens to the set and to each of its
// properties and rebuilds the whole description on every change; it must be
// owned by a shared pointer.
//
//   auto pDescription = std::make_shared<cPropertySetDescriptionModelWithData>(pGraphNode);
//   pDescription->Update(pGraphPropertySet);
//   pDescription->GetPropertyDescriptions()->Get(0)->GetName(); // the set's first property
//
// vexo::model::iron::cGraphPropertySetDescriptionRepository: an in-memory
// repository, never loaded or saved, with one such description per graph
// name below the root "graph_property_set_descriptions", each under a node
// named after its graph. It must be owned by a shared pointer.
//
//   auto pRepository = std::make_shared<iron::cGraphPropertySetDescriptionRepository>();
//   pSet->SetPropertySetDescription(pRepository->GetOrCreateModel(*pSubgraph));
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_GRAPH_PROPERTY_SET_DESCRIPTION_REPOSITORY_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_GRAPH_PROPERTY_SET_DESCRIPTION_REPOSITORY_H

#include <vexoxmlbinding/vexoxsdplugindescription/model/property_set_description_model.h>
#include <vexoxmlbinding/vexoxsdproperties/model/propertyset_model_intf.h>

#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <vexomodel.h>

#include <fstream>
#include <memory>
#include <string>

namespace vexo
{
namespace model
{
class ISubgraphModel;
} // namespace model
} // namespace vexo

class cDummyModel final : public vexo::model::ant::cBaseModel
{
public:
    /// No parent, no repository.
    explicit cDummyModel(const std::string& strName);

    /// The name, also when it is empty.
    std::string GetObjectName() override;
    /// Null.
    tVoid* GetData() override;
    /// Does nothing, not even mark the model dirty.
    tVoid SetData(tVoid* pData) override;

private:
    std::string m_strName;
};

class cPropertySetDescriptionModelWithData final
    : public vexo::xsd::plugindescription::Property_set_description,
      public vexo::model::cPropertySetDescriptionModel,
      public vexo::model::ant::IEventSink
{
public:
    /// An empty description below @p pParent.
    explicit cPropertySetDescriptionModelWithData(
        const std::shared_ptr<vexo::model::IModel>& pParent);
    ~cPropertySetDescriptionModelWithData() override;

    /// Describes @p pPropertySet (held weakly); the same set again changes nothing.
    tVoid Update(const std::shared_ptr<vexo::model::IPropertySetModel>& pPropertySet);
    /// Rebuilds the description, whatever the event; always succeeds.
    tResult HandleEvent(vexo::model::ant::IEventSource* pSource, tVoid* pEvent) override;

private:
    /// One property description per property of the set as it is now
    /// (none when the set is gone), listening to the set and its properties.
    tVoid Transform();

    std::weak_ptr<vexo::model::IPropertySetModel> m_pPropertySet;
};

namespace vexo
{
namespace model
{
namespace iron
{

class cGraphPropertySetDescriptionRepository final : public ant::cBaseModelRepository
{
public:
    /// Only the root.
    cGraphPropertySetDescriptionRepository();
    ~cGraphPropertySetDescriptionRepository() override;

    /**
     * The description of the graph that @p oSubgraph names, made on the
     * first request for that name and brought up to date with the
     * referenced graph's property set. The subgraph must be linked.
     */
    std::shared_ptr<IPropertySetDescriptionModel> GetOrCreateModel(ISubgraphModel& oSubgraph);
    /// Below the root. @retval ERR_END_OF_FILE nothing there; @p pModel emptied
    tResult FindObject(const ant::cModelPath& oPath, std::shared_ptr<IModel>& pModel) override;
    /// The root "graph_property_set_descriptions".
    std::shared_ptr<IModel> GetModel() override;
    /// Nothing is loaded. ERR_NOERROR.
    tResult LoadModel(const std::string& strPath, std::shared_ptr<IModel>& pRoot) override;
    /// Nothing is written. ERR_NOERROR.
    tResult SaveModel(std::ofstream& oStream) override;
    /// Empty.
    std::shared_ptr<IModel> CreateEmptyModel() override;

private:
    std::shared_ptr<cDummyModel> m_pRoot;
};

} // namespace iron
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_GRAPH_PROPERTY_SET_DESCRIPTION_REPOSITORY_H
