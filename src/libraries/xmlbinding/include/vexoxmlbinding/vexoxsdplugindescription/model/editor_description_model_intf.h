// IEditorDescriptionModel: the interface of the model of one editor offered for a component.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_EDITOR_DESCRIPTION_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_EDITOR_DESCRIPTION_MODEL_INTF_H

#include <vexoxmlbinding/common/property_table.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IEditorDescriptionModel : public virtual IModel,
                                public ant::cPropertyStatics<IEditorDescriptionModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::string GetUrl() const = 0;
    virtual tVoid SetUrl(const std::string& strUrl) = 0;

    /// "Name", "Url".
    /// "editor_description".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IEditorDescriptionModel>& GetPropertyTable();

protected:
    ~IEditorDescriptionModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_EDITOR_DESCRIPTION_MODEL_INTF_H
