// IPropertyDescriptionModel: the interface of the model of one property description. Bound, it
// makes the element's value list and its filename_description (write false) present.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PROPERTY_DESCRIPTION_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PROPERTY_DESCRIPTION_MODEL_INTF_H

#include <vexoxmlbinding/common/property_table.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IFilenameDescriptionModel;
class IPropertyListEnumerationModel;

class IPropertyDescriptionModel : public virtual IModel,
                                  public ant::cPropertyStatics<IPropertyDescriptionModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::string GetType() const = 0;
    virtual tVoid SetType(const std::string& strType) = 0;
    virtual std::string GetValue() const = 0;
    virtual tVoid SetValue(const std::string& strValue) = 0;
    /// The list "list", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IPropertyListEnumerationModel>>
    GetList() const = 0;
    /// False while the element has no list_extendable.
    virtual tBool GetListExtendable() const = 0;
    /// Creates list_extendable when absent, also for false.
    virtual tVoid SetListExtendable(const tBool& bListExtendable) = 0;
    /// The optional texts read empty while absent; their setters create
    /// them, also for the empty text.
    virtual std::string GetDisplayName() const = 0;
    virtual tVoid SetDisplayName(const std::string& strDisplayName) = 0;
    virtual std::string GetDescriptionText() const = 0;
    virtual tVoid SetDescriptionText(const std::string& strDescriptionText) = 0;
    virtual std::string GetMinimumValue() const = 0;
    virtual tVoid SetMinimumValue(const std::string& strMinimumValue) = 0;
    virtual std::string GetMaximumValue() const = 0;
    virtual tVoid SetMaximumValue(const std::string& strMaximumValue) = 0;
    /// The single child "filename_description".
    virtual std::shared_ptr<IFilenameDescriptionModel> GetFilenameDescription() const = 0;
    /// Holds @p pFilenameDescription instead; the document is not touched.
    virtual tVoid SetFilenameDescription(
        const std::shared_ptr<IFilenameDescriptionModel>& pFilenameDescription) = 0;

    /// "Name", "Type", "Value", "ListExtendable" (meta default empty),
    /// "DisplayName", "DescriptionText", "MinimumValue", "MaximumValue".
    /// "property_description".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IPropertyDescriptionModel>& GetPropertyTable();

protected:
    ~IPropertyDescriptionModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PROPERTY_DESCRIPTION_MODEL_INTF_H
