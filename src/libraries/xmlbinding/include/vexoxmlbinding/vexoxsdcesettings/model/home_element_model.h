// The model of one entry of the editor's home page: name, page url, icon
// path and the optional script.
#ifndef VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_HOME_ELEMENT_MODEL_H
#define VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_HOME_ELEMENT_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>

#include <vexoxsdcesettings/vexoxsdcesettings.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace cesettings
{

// Gives typed access to one home_element of the settings document, so that the home settings list
// can hand out its entries by interface. The concrete class ties this interface to the schema type
// Home_element through cBoundElementModel, and the property table names the same four values.
// Getters return strings by value, so editing a result changes nothing until it is passed to the
// setter.
class IHomeElementModel : public virtual IModel, public ant::cPropertyStatics<IHomeElementModel>
{
public:
    virtual std::string GetName() const = 0;
    // Unlike the settings sections, whose name is a constant, an entry's name is editable text.
    virtual tVoid SetName(const std::string& strValue) = 0;
    virtual std::string GetPageUrl() const = 0;
    virtual tVoid SetPageUrl(const std::string& strValue) = 0;
    virtual std::string GetIconPath() const = 0;
    virtual tVoid SetIconPath(const std::string& strValue) = 0;
    /// Empty when "java_script" is absent.
    virtual std::string GetJavaScript() const = 0;
    virtual tVoid SetJavaScript(const std::string& strValue) = 0;
    /// "Name", "PageUrl", "IconPath", "JavaScript".
    static const ant::cIndexedProperties<IHomeElementModel>& GetPropertyTable();
    /// "home_element".
    static std::string GetMetaTypeStatic();

protected:
    // Protected, so an entry cannot be deleted through a plain pointer to this interface.
    ~IHomeElementModel() = default;
};

class cHomeElementModel final
    : public ant::cBoundElementModel<IHomeElementModel, vexo::xsd::cesettings::Home_element>
{
public:
    // pElement is untyped, so the compiler cannot catch a wrong one: it must point to a
    // Home_element. Parent and repository may be omitted, and the weak pointer passed here does
    // not keep the repository alive.
    cHomeElementModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    std::string GetName() const override;
    tVoid SetName(const std::string& strValue) override;
    std::string GetPageUrl() const override;
    tVoid SetPageUrl(const std::string& strValue) override;
    std::string GetIconPath() const override;
    tVoid SetIconPath(const std::string& strValue) override;
    // An empty result alone does not show whether the element is absent or holds empty text.
    std::string GetJavaScript() const override;
    tVoid SetJavaScript(const std::string& strValue) override;
};

} // namespace cesettings
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_HOME_ELEMENT_MODEL_H
