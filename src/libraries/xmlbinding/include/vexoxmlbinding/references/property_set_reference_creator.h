// cPropertySetReferenceCreator links every element that carries properties
// to the property set named after its object path without the first name
// ("graphs/main/filters/f1") in the package "default" of a property file,
// creating the package and the set when they are missing. It gives the set
// the element's property set description (from the element's component
// description, or for a linked subgraph from the graph property-set
// descriptions) and each property its description of the same name. Unlink
// renames the element's set after its current path.
//
// In system mode it serves the services, otherwise every other carrier of
// properties. Sets are found through a table of the package's sets by name,
// rebuilt whenever the property repository is updated, cleared or loaded.
//
//   auto pGraphSets = std::make_shared<cPropertySetReferenceCreator>(pGraphProperties, false);
//   auto pServiceSets = std::make_shared<cPropertySetReferenceCreator>(pSystemProperties, true);
#ifndef VEXOXMLBINDING_REFERENCES_PROPERTY_SET_REFERENCE_CREATOR_H
#define VEXOXMLBINDING_REFERENCES_PROPERTY_SET_REFERENCE_CREATOR_H

#include <vexoxmlbinding/vexoxsdplugindescription/model/graph_property_set_description_repository.h>
#include <vexoxmlbinding/vexoxsdproperties/model/modelrepository_properties_model.h>
#include <vexoxmlbinding/vexoxsdproperties/model/property_package_model.h>
#include <vexoxmlbinding/vexoxsdproperties/model/propertyset_model_intf.h>

#include <vexomodel.h>

#include <map>
#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace ant
{

class cPropertySetReferenceCreator final : public IReferenceCreator
{
public:
    /// Over @p pRepository (held weakly); @p bSystemMode serves services only.
    cPropertySetReferenceCreator(const std::shared_ptr<cPropertiesModelRepository>& pRepository,
                                 tBool bSystemMode);

    /// System mode: a service. Graph mode: a carrier of properties that is
    /// no service.
    tBool Support(const std::shared_ptr<IModel>& pModel) override;
    /// Links the element and its set both ways; without a set the element's
    /// reference is cleared. ERR_NOERROR.
    tResult Link(const std::shared_ptr<IModel>& pModel) override;
    /// Renames the element's set after its current path. ERR_NOERROR.
    tResult Unlink(const std::shared_ptr<IModel>& pModel) override;

    /// The set of @p oKey, made in the active package when missing; empty
    /// without a property file.
    std::weak_ptr<IPropertySetModel> Get(const cModelPath& oKey);
    /// The (last) package "default", made when missing; empty without a
    /// property file.
    std::weak_ptr<IPropertyPackageModel> GetActivePackage();
    /// Refills the table from the active package; unchanged without one.
    tVoid RecreatedPropertySetMap();
    /// Each property of @p pSet gets the (last) description of its name.
    tVoid LinkPropertyDescriptionToProperty(
        const std::shared_ptr<IPropertySetDescriptionModel>& pDescription,
        const std::shared_ptr<IPropertySetModel>& pSet);

private:
    /// What an element's type is, for Support and FindSetDescription.
    struct tKinds
    {
        tBool bService = false;
        tBool bCarriesProperties = false;
        /// Index of the first described kind it is (filter, service, active
        /// runner, streaming service, sample stream, binding proxy,
        /// subgraph), -1 for none.
        tInt32 nDescribedKind = -1;
    };
    tKinds KindsOf(const IModel& oModel);

    /// The element's object path without the names of the root path.
    cModelPath KeyOf(const std::shared_ptr<IModel>& pModel) const;
    /// Whether the element has a component description (for a subgraph: a
    /// linked graph), and the property set description that it gives.
    tBool FindSetDescription(const std::shared_ptr<IModel>& pModel,
                             std::shared_ptr<IPropertySetDescriptionModel>& pDescription);

    std::weak_ptr<cPropertiesModelRepository> m_pRepository;
    cModelPath m_oRootPath;
    std::string m_strPackageName;
    std::map<std::string, std::weak_ptr<IPropertySetModel>> m_mapPropertySets;
    tBool m_bSystemMode;
    std::shared_ptr<iron::cGraphPropertySetDescriptionRepository> m_pGraphDescriptions;
    cDelegateEventSink<IModelRepositoryEvent> m_oRepositorySink;
    cPerTypeCache<tKinds> m_oKinds;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_REFERENCES_PROPERTY_SET_REFERENCE_CREATOR_H
