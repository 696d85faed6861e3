/*
 * Reports graph components, pins and plug-ins that have no matching description. Validate skips a
 * deactivated model, then walks a chain of casts and lets fnCheck write one error if the
 * description of that kind is absent. Pins have a way out through IsPinExcused, which climbs from
 * the pin to its component and looks for deactivation or dynamic pins. Plug-ins take a separate
 * path through CheckPlugin, which writes its own messages.
 */
#include <vexomodelvalidation/plugindescription_validator.h>
#include <vexomodelvalidation/rejection_helper.h>

#include <vexoxmlbinding/vexoxsdgraph/model/active_runner_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/binding_proxy_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/deactivatable_intf.h>
#include <vexoxmlbinding/vexoxsdgraph/model/filter_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/pin_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/runner_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/sample_stream_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_service_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/graph_object_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_set_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdsystem/model/plugin_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/service_model.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace ant
{

namespace
{

// A null model, or one that does not implement IDeactivatable, counts as active: dynamic_cast
// gives null for both. IsPinExcused relies on this when a pin has no component.
tBool IsDeactivated(IModel* pModel)
{
    const IDeactivatable* pDeactivatable = dynamic_cast<const IDeactivatable*>(pModel);
    return pDeactivatable != nullptr && pDeactivatable->GetDeactivated();
}

// A null model has no name and gives false, which callers read as "not an input list".
tBool HasObjectName(IModel* pModel, const tChar* strName)
{
    return pModel != nullptr && pModel->GetObjectName() == strName;
}

/// Whether the pin set of @p pDescription declares dynamic pins of the
/// direction; a missing description or pin set declares none.
tBool DeclaresDynamicPins(const std::shared_ptr<IGraphObjectDescriptionModel>& pDescription, tBool bInput)
{
    // Both steps may end in null, the description and its pin set, so the result is tested once
    // below for either case.
    const std::shared_ptr<IPinSetDescriptionModel> pPinSet =
        pDescription ? pDescription->GetPinSetDescription() : nullptr;
    if (!pPinSet)
    {
        return false;
    }
    return bInput ? pPinSet->GetDynamicInputPins() : pPinSet->GetDynamicOutputPins();
}

/// Whether an undescribed pin is left alone: its component is deactivated
/// or declares dynamic pins of the pin's direction. A filter's pin is an
/// input pin in "input_pins"; every pin of a sink is an input pin.
tBool IsPinExcused(IPinModel& oPin)
{
    // A pin hangs in a list and the list hangs in the component, so the component is two levels
    // up. Each level may be null; the casts below then fail and the pin is not excused.
    IModel* pList = oPin.GetParent();
    IModel* pComponent = pList != nullptr ? pList->GetParent() : nullptr;
    // Validate looks only at the deactivation of the pin model itself. This test adds that of the
    // owning component, so the pins of a deactivated filter give no errors.
    if (IsDeactivated(pComponent))
    {
        return true;
    }
    if (IFilterModel* pFilter = dynamic_cast<IFilterModel*>(pComponent))
    {
        // The direction comes from the list that holds the pin. A pin in "input_pins" is excused
        // only by dynamic input pins; a pin in any other list of the filter is measured against
        // the dynamic output pins.
        return DeclaresDynamicPins(pFilter->GetFilterDescription(), HasObjectName(pList, "input_pins"));
    }
    if (IStreamingServiceModel* pService = dynamic_cast<IStreamingServiceModel*>(pComponent))
    {
        // Here the direction depends on the list that holds the service, not on the list that
        // holds the pin. A pin below "streaming_sinks" needs dynamic input pins to be excused, and
        // a pin of a service in another list needs dynamic output pins.
        return DeclaresDynamicPins(pService->GetStreamingserviceDescription(),
                                   HasObjectName(pService->GetParent(), "streaming_sinks"));
    }
    // Pins of any other kind of owner have no dynamic declaration to look up, so they must be
    // described.
    return false;
}

// Checks one plug-in entry of the system. The entry is named in the messages by its URL, since
// without a description there is no plug-in name to take from it.
tVoid CheckPlugin(IPluginModel& oPlugin, IValidationProtocolModel& oProtocol)
{
    const std::string strUrl = oPlugin.GetUrl();
    const std::shared_ptr<IPlugindescriptionModel> pDescription = oPlugin.GetPlugindescription();
    if (!pDescription)
    {
        validation::cRejectionHelper oErrors(IValidationElementModel::RT_Error, oPlugin);
        oErrors.RejectInto(oProtocol, "PLUGIN_DESCRIPTION_MISSING",
                           "There is no plugindescription file available for defined vexoplugin '%s' specified "
                           "within your vexosystem file.\nPlease provide the related path within your used "
                           "vexoenvironment file.",
                           strUrl.c_str());
        // The lines below dereference pDescription, so the method has to end here.
        return;
    }
    const std::shared_ptr<IPlugindescriptionModel> pOther = pDescription->GetOtherBuildType();
    if (pOther && pOther->GetDebug() == pDescription->GetDebug())
    {
        validation::cRejectionHelper oWarnings(IValidationElementModel::RT_Warning, oPlugin);
        oWarnings.RejectInto(oProtocol, "PLUGIN_DESCRIPTION_BUILD_TYPE_MISSING",
                             "A plugindescription file for vexoplugin '%s' (%s-Version) is missing.\nPlease "
                             "provide the related path within your used vexoenvironment file.",
                             strUrl.c_str(), pDescription->GetDebug() ? "Release" : "Debug");
    }
}

} // namespace

tBool cPlugindescriptionValidator::Support(const IModel& oModel)
{
    return dynamic_cast<const IPluginModel*>(&oModel) != nullptr ||
           dynamic_cast<const IFilterModel*>(&oModel) != nullptr ||
           dynamic_cast<const IActiveRunnerModel*>(&oModel) != nullptr ||
           dynamic_cast<const ISampleStreamModel*>(&oModel) != nullptr ||
           dynamic_cast<const IBindingProxyModel*>(&oModel) != nullptr ||
           dynamic_cast<const IPinModel*>(&oModel) != nullptr ||
           dynamic_cast<const IStreamingServiceModel*>(&oModel) != nullptr;
}

tResult cPlugindescriptionValidator::Validate(IModel& oModel, IValidationProtocolModel& oProtocol)
{
    // Only the flag of the model itself counts here. It is tested before the casts, so it holds
    // for each kind of model that implements IDeactivatable.
    if (IsDeactivated(&oModel))
    {
        return ERR_NOERROR;
    }
    // Building the helper writes nothing. An entry arises only when fnCheck calls RejectInto, so a
    // described model leaves no trace.
    validation::cRejectionHelper oErrors(IValidationElementModel::RT_Error, oModel);
    // Writes an error if bDescribed is false. The lambda captures the locals and oProtocol by
    // reference and must therefore not outlive this call.
    auto fnCheck = [&](tBool bDescribed, const tChar* strKind, const std::string& strValue)
    {
        if (!bDescribed)
        {
            oErrors.RejectInto(oProtocol, "DESCRIPTION_MISSING", "Description for '%s' with name '%s' is missing.",
                               strKind, strValue.c_str());
        }
    };
    // The casts are tried from top to bottom and the first match ends the chain, so moving a
    // branch can change the kind named in the message for a model that implements two of these
    // interfaces.
    if (IFilterModel* pFilter = dynamic_cast<IFilterModel*>(&oModel))
    {
        // Filters and streaming services are reported by class id, which names the missing class;
        // the other kinds are reported by their name.
        fnCheck(pFilter->GetFilterDescription() != nullptr, "filter", pFilter->GetClassId());
    }
    else if (IPinModel* pPin = dynamic_cast<IPinModel*>(&oModel))
    {
        // IsPinExcused runs only for a pin without description, because || stops at the first true
        // operand. A described pin never causes the climb to its component.
        fnCheck(pPin->GetPinDescription() != nullptr || IsPinExcused(*pPin), "pin", pPin->GetName());
    }
    else if (IRunnerModel* pRunner = dynamic_cast<IRunnerModel*>(&oModel))
    {
        fnCheck(pRunner->GetRunnerDescription() != nullptr, "runner", pRunner->GetName());
    }
    else if (IServiceModel* pService = dynamic_cast<IServiceModel*>(&oModel))
    {
        fnCheck(pService->GetServiceDescription() != nullptr, "service", pService->GetName());
    }
    else if (IActiveRunnerModel* pActiveRunner = dynamic_cast<IActiveRunnerModel*>(&oModel))
    {
        fnCheck(pActiveRunner->GetActiverunnerDescription() != nullptr, "active runner", pActiveRunner->GetName());
    }
    else if (ISampleStreamModel* pStream = dynamic_cast<ISampleStreamModel*>(&oModel))
    {
        fnCheck(pStream->GetSamplestreamDescription() != nullptr, "sample stream", pStream->GetName());
    }
    else if (IBindingProxyModel* pProxy = dynamic_cast<IBindingProxyModel*>(&oModel))
    {
        fnCheck(pProxy->GetBindingproxyDescription() != nullptr, "bindingproxy", pProxy->GetName());
    }
    else if (IStreamingServiceModel* pStreamingService = dynamic_cast<IStreamingServiceModel*>(&oModel))
    {
        fnCheck(pStreamingService->GetStreamingserviceDescription() != nullptr, "streaming_service",
                pStreamingService->GetClassId());
    }
    else if (IPluginModel* pPlugin = dynamic_cast<IPluginModel*>(&oModel))
    {
        CheckPlugin(*pPlugin, oProtocol);
    }
    return ERR_NOERROR;
}

std::string cPlugindescriptionValidator::GetName()
{
    return "PlugindescriptionValidator";
}

} // namespace ant
} // namespace model
} // namespace vexo
