#include <vexoxmlbinding/vexoxsdcesettings/model/home_element_model.h>

namespace vexo
{
namespace model
{
namespace cesettings
{

namespace
{

typedef vexo::xsd::cesettings::Home_element tElement;

} // namespace

const ant::cIndexedProperties<IHomeElementModel>& IHomeElementModel::GetPropertyTable()
{
    typedef IHomeElementModel tModel;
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

cHomeElementModel::cHomeElementModel(tVoid* pElement, IModel* pParent,
                                     const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "HomeElement", __FILE__)
{
}

std::string cHomeElementModel::GetName() const
{
    return ReadText(&tElement::getName);
}

tVoid cHomeElementModel::SetName(const std::string& strValue)
{
    Write(&tElement::setName, strValue);
}

std::string cHomeElementModel::GetPageUrl() const
{
    return ReadText(&tElement::getPage_url);
}

tVoid cHomeElementModel::SetPageUrl(const std::string& strValue)
{
    Write(&tElement::setPage_url, strValue);
}

std::string cHomeElementModel::GetIconPath() const
{
    return ReadText(&tElement::getIcon_path);
}

tVoid cHomeElementModel::SetIconPath(const std::string& strValue)
{
    Write(&tElement::setIcon_path, strValue);
}

std::string cHomeElementModel::GetJavaScript() const
{
    return ReadOptional<std::string>(&tElement::getJava_script);
}

tVoid cHomeElementModel::SetJavaScript(const std::string& strValue)
{
    Write<tElement::java_script_type>(&tElement::setJava_script, strValue);
}

} // namespace cesettings
} // namespace model
} // namespace vexo
