// ILibraryDescriptionModel: the interface of the model of one library a platform dependency loads;
// named by its url with every "/" turned into ".".
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_LIBRARY_DESCRIPTION_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_LIBRARY_DESCRIPTION_MODEL_INTF_H

#include <vexoxmlbinding/common/property_table.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class ILibraryDescriptionModel : public virtual IModel,
                                 public validation::IValidateableModel,
                                 public ant::cPropertyStatics<ILibraryDescriptionModel>
{
public:
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::string GetUrl() const = 0;
    virtual tVoid SetUrl(const std::string& strUrl) = 0;

    /// "Url", "Name".
    /// "library_description".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<ILibraryDescriptionModel>& GetPropertyTable();

protected:
    ~ILibraryDescriptionModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_LIBRARY_DESCRIPTION_MODEL_INTF_H
