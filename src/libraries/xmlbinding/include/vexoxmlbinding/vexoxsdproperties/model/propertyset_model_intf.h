// IPropertySetModel: the model of one property set of a properties file,
// the configuration of one service or graph object: its name (the model
// path of its object, also the numbered property "Name") and the list
// "properties". The model is an event source: every change fires
// EVENT_ObjectChanged to its sinks once. Its references, in this order:
// "validation_protocol" (the validation's findings), "remote_property_set"
// (filled by the remote property code), "property_set_description" and
// "target_model" (filled by the property-set reference creator); none is
// written to the file.
#ifndef VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTYSET_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTYSET_MODEL_INTF_H

#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdproperties/model/property_model.h>
#include <vexoxmlbinding/vexoxsdproperties/model/remote_propertyset_model_intf.h>

#include <vexomodel.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IContainsPropertiesModel;
class IPropertySetDescriptionModel;

class IPropertySetModel : public virtual IModel,
                          public validation::IValidateableModel,
                          public ant::cUpdateableObject,
                          public ant::cPropertyStatics<IPropertySetModel>
{
public:
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::shared_ptr<ant::IEventObjectList<IPropertyModel>> GetProperties() const = 0;
    /// The mirror in a running session; empty while unlinked or after it
    /// has gone.
    virtual std::shared_ptr<IRemotePropertySetModel> GetRemotePropertySet() const = 0;
    /// Links @p pRemote weakly and marks the model dirty.
    virtual tVoid SetRemotePropertySet(const std::shared_ptr<IRemotePropertySetModel>& pRemote) = 0;
    /// The description of the set's properties that its element's component
    /// description gives; empty while unlinked or after it has gone.
    virtual std::shared_ptr<IPropertySetDescriptionModel> GetPropertySetDescription() const = 0;
    /// Links @p pDescription weakly and marks the model dirty.
    virtual tVoid
    SetPropertySetDescription(const std::shared_ptr<IPropertySetDescriptionModel>& pDescription) = 0;
    /// The element that this set configures; empty while unlinked or after it
    /// has gone.
    virtual std::shared_ptr<IContainsPropertiesModel> GetTargetModel() const = 0;
    /// Links @p pTarget weakly and marks the model dirty.
    virtual tVoid SetTargetModel(const std::shared_ptr<IContainsPropertiesModel>& pTarget) = 0;

    /// "property_set".
    static std::string GetMetaTypeStatic();
    /// "Name": text, meta default the empty text.
    static const ant::cIndexedProperties<IPropertySetModel>& GetPropertyTable();

    virtual ~IPropertySetModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTYSET_MODEL_INTF_H
