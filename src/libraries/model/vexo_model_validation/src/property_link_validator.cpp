/*
 * Warns about properties that are linked to a graph property which does not exist. Validate takes
 * the property set of a component, climbs through its target to the filter graph around it, and
 * compares each non-empty link with the names in the graph's own property set. Sets whose
 * component does not sit in a list of a filter graph are passed over without a finding.
 */
#include <vexomodelvalidation/property_link_validator.h>
#include <vexomodelvalidation/rejection_helper.h>

#include <vexoxmlbinding/vexoxsdgraph/model/graph_model.h>
#include <vexoxmlbinding/vexoxsdproperties/model/property_model.h>
#include <vexoxmlbinding/vexoxsdproperties/model/propertyset_model_intf.h>

namespace vexo
{
namespace model
{
namespace joker
{

namespace
{

/// The filter graph whose child list holds the component of @p oSet.
IGraphModel* get_parenting_graph_of_propertySet(IPropertySetModel& oSet)
{
    // The way up is property set, target component, object list, graph. The shared pointer keeps
    // the target alive during the climb; the graph is returned as a plain pointer and is not owned
    // by the caller.
    const std::shared_ptr<IContainsPropertiesModel> pTarget = oSet.GetTargetModel();
    IModel* pList = pTarget ? pTarget->GetParent() : nullptr;
    // The cast also fails for a null pList, so this one test guards the GetParent call below.
    if (dynamic_cast<ant::IModelEventObjectList*>(pList) == nullptr)
    {
        return nullptr;
    }
    return dynamic_cast<IGraphModel*>(pList->GetParent());
}

/// Whether the own property set of @p oGraph holds a property named
/// @p strLink; false while that set is not resolved.
tBool graph_has_property(IGraphModel& oGraph, const std::string& strLink)
{
    const std::shared_ptr<IPropertySetModel> pOwn = oGraph.GetBaseProperties();
    const std::shared_ptr<ant::IEventObjectList<IPropertyModel>> pProperties =
        pOwn ? pOwn->GetProperties() : nullptr;
    if (!pProperties)
    {
        return false;
    }
    // The answer leaves the lambda through bFound. The ERR_END_OF_FILE returned on a hit is no
    // failure for the caller, as the result of ForEach is dropped.
    tBool bFound = false;
    pProperties->ForEach(
        [&](std::shared_ptr<IPropertyModel>& pProperty) -> tResult
        {
            if (pProperty && pProperty->GetName() == strLink)
            {
                bFound = true;
                return ERR_END_OF_FILE;
            }
            return ERR_NOERROR;
        });
    return bFound;
}

} // namespace

tBool cPropertyLinkValidator::Support(const IModel& oModel)
{
    return dynamic_cast<const IPropertySetModel*>(&oModel) != nullptr;
}

tResult cPropertyLinkValidator::Validate(IModel& oModel, IValidationProtocolModel& oProtocol)
{
    IPropertySetModel* pSet = dynamic_cast<IPropertySetModel*>(&oModel);
    // A non-null pGraph implies a non-null pSet, which is why the set is used below without a test
    // of its own.
    IGraphModel* pGraph = pSet != nullptr ? get_parenting_graph_of_propertySet(*pSet) : nullptr;
    const std::shared_ptr<ant::IEventObjectList<IPropertyModel>> pProperties =
        pGraph != nullptr ? pSet->GetProperties() : nullptr;
    if (!pProperties)
    {
        return ERR_NOERROR;
    }
    const std::shared_ptr<IContainsPropertiesModel> pTarget = pSet->GetTargetModel();
    const std::string strComponent = pTarget ? pTarget->GetObjectName() : std::string();
    pProperties->ForEach(
        [&](std::shared_ptr<IPropertyModel>& pProperty) -> tResult
        {
            if (!pProperty)
            {
                return ERR_NOERROR;
            }
            const std::string strLink = pProperty->GetLink();
            // An empty link means that the property is not linked. A link "speed" passes if the
            // graph has a property "speed" and is reported if it has only "gain". If the graph's
            // set is not resolved, each non-empty link is reported.
            if (strLink.empty() || graph_has_property(*pGraph, strLink))
            {
                return ERR_NOERROR;
            }
            // The helper is built per property, so the warning is attached to the property and not
            // to the whole set.
            validation::cRejectionHelper oWarnings(IValidationElementModel::RT_Warning, *pProperty);
            oWarnings.RejectInto(oProtocol, "INVALID_PROPERTY_LINK_TARGET",
                                 "The link '%s' of property '%s' within component '%s' is not a valid target.",
                                 strLink.c_str(), pProperty->GetName().c_str(), strComponent.c_str());
            return ERR_NOERROR;
        });
    return ERR_NOERROR;
}

std::string cPropertyLinkValidator::GetName()
{
    return "PropertyLinkValidator";
}

} // namespace joker
} // namespace model
} // namespace vexo
