/*
 * Presents one include entry of a session as a model with a URL and a name. Both values pass
 * straight through to the bound element, so a change made by method or through the property table
 * ends up in the same place. cSessionModel creates these models for its includes list.
 */
#include <vexoxmlbinding/vexoxsdsession/model/session_include_model.h>

namespace vexo
{
namespace model
{

namespace
{

typedef vexo::xsd::session::Session_include tSessionIncludeElement;

} // namespace

const ant::cIndexedProperties<ISessionIncludeModel>& ISessionIncludeModel::GetPropertyTable()
{
    typedef ISessionIncludeModel tModel;
    // A static shared by all instances: each entry works on the model handed to it and keeps no
    // value of its own.
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetUrl, &tModel::SetUrl>("Url"),
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string ISessionIncludeModel::GetMetaTypeStatic()
{
    return "session_include";
}

cSessionIncludeModel::cSessionIncludeModel(tVoid* pElement, IModel* pParent,
                                           const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "SessionInclude", __FILE__)
{
}

std::string cSessionIncludeModel::GetUrl() const
{
    return ReadText(&tSessionIncludeElement::getUrl);
}

tVoid cSessionIncludeModel::SetUrl(const std::string& strUrl)
{
    Write(&tSessionIncludeElement::setUrl, strUrl);
}

std::string cSessionIncludeModel::GetName() const
{
    return ReadText(&tSessionIncludeElement::getName);
}

tVoid cSessionIncludeModel::SetName(const std::string& strName)
{
    Write(&tSessionIncludeElement::setName, strName);
}

} // namespace model
} // namespace vexo
