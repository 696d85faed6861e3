// IStreamtypeDescriptionModel: the interface of the model of the stream type a pin carries: its
// meta type and the list "property_descriptions".
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_STREAMTYPE_DESCRIPTION_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_STREAMTYPE_DESCRIPTION_MODEL_INTF_H

#include <vexoxmlbinding/common/property_table.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IPropertyDescriptionModel;

class IStreamtypeDescriptionModel : public virtual IModel,
                                    public validation::IValidateableModel,
                                    public ant::cPropertyStatics<IStreamtypeDescriptionModel>
{
public:
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::string GetMetatypeName() const = 0;
    virtual tVoid SetMetatypeName(const std::string& strMetatypeName) = 0;
    /// The list "property_descriptions", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IPropertyDescriptionModel>>
    GetPropertyDescriptions() const = 0;

    /// "MetatypeName", "Name".
    /// "streamtype_description".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IStreamtypeDescriptionModel>& GetPropertyTable();

protected:
    ~IStreamtypeDescriptionModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_STREAMTYPE_DESCRIPTION_MODEL_INTF_H
