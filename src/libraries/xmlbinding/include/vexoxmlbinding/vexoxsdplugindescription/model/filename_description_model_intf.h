// IFilenameDescriptionModel: the interface of the model of the file-name
// options of a property description: whether the file is opened for writing
// and the filter of file-name extensions.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_FILENAME_DESCRIPTION_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_FILENAME_DESCRIPTION_MODEL_INTF_H

#include <vexoxmlbinding/common/property_table.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IFilenameDescriptionModel : public virtual IModel,
                                  public validation::IValidateableModel,
                                  public ant::cPropertyStatics<IFilenameDescriptionModel>
{
public:
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;
    virtual tBool GetWrite() const = 0;
    virtual tVoid SetWrite(const tBool& bWrite) = 0;
    /// The empty text while the element has no extension_filter.
    virtual std::string GetExtensionFilter() const = 0;
    /// Creates the extension_filter when absent, also for the empty text.
    virtual tVoid SetExtensionFilter(const std::string& strExtensionFilter) = 0;
    /// The constant "FilenameDescription".
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;

    /// "Write" (meta default false), "ExtensionFilter", "Name".
    static const ant::cIndexedProperties<IFilenameDescriptionModel>& GetPropertyTable();
    /// "filename_description".
    static std::string GetMetaTypeStatic();

protected:
    ~IFilenameDescriptionModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_FILENAME_DESCRIPTION_MODEL_INTF_H
