/*
 * Exposes one entry of the home page list as a model with four texts. Name, page URL and icon path
 * are required elements and go through the plain read and write helpers, while the JavaScript text
 * is optional and takes the variants that name a type. The home settings model creates these
 * models for the items of its list.
 */
#include <vexoxmlbinding/vexoxsdcesettings/model/home_element_model.h>

namespace vexo
{
namespace model
{
namespace cesettings
{

namespace
{

typedef vexo::xsd::cesettings::Home_element tHomeElementElement;

} // namespace

const ant::cIndexedProperties<IHomeElementModel>& IHomeElementModel::GetPropertyTable()
{
    typedef IHomeElementModel tModel;
    // The table is created once, on first use. It refers to interface accessors, so it holds no
    // values of a particular entry.
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::TextProperty<tModel, &tModel::GetPageUrl, &tModel::SetPageUrl>("PageUrl"),
        ant::TextProperty<tModel, &tModel::GetIconPath, &tModel::SetIconPath>("IconPath"),
        ant::TextProperty<tModel, &tModel::GetJavaScript, &tModel::SetJavaScript>("JavaScript")};
    return s_oProperties;
}

std::string IHomeElementModel::GetMetaTypeStatic()
{
    return "home_element";
}

// pElement must point to a Home_element; its type is lost in the tVoid pointer and the accessors
// rely on it.
cHomeElementModel::cHomeElementModel(tVoid* pElement, IModel* pParent,
                                     const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "HomeElement", __FILE__)
{
}

std::string cHomeElementModel::GetName() const
{
    return ReadText(&tHomeElementElement::getName);
}

tVoid cHomeElementModel::SetName(const std::string& strValue)
{
    Write(&tHomeElementElement::setName, strValue);
}

std::string cHomeElementModel::GetPageUrl() const
{
    return ReadText(&tHomeElementElement::getPage_url);
}

tVoid cHomeElementModel::SetPageUrl(const std::string& strValue)
{
    Write(&tHomeElementElement::setPage_url, strValue);
}

std::string cHomeElementModel::GetIconPath() const
{
    return ReadText(&tHomeElementElement::getIcon_path);
}

tVoid cHomeElementModel::SetIconPath(const std::string& strValue)
{
    Write(&tHomeElementElement::setIcon_path, strValue);
}

std::string cHomeElementModel::GetJavaScript() const
{
    // This element may be absent, so its getter returns an optional container and the text type
    // has to be given.
    return ReadOptional<std::string>(&tHomeElementElement::getJava_script);
}

tVoid cHomeElementModel::SetJavaScript(const std::string& strValue)
{
    // The named type selects the setter that takes the text itself, not the overload that takes an
    // optional container.
    Write<tHomeElementElement::java_script_type>(&tHomeElementElement::setJava_script, strValue);
}

} // namespace cesettings
} // namespace model
} // namespace vexo
