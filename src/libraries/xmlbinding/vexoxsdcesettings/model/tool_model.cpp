#include <vexoxmlbinding/vexoxsdcesettings/model/tool_model.h>

namespace vexo
{
namespace model
{
namespace cesettings
{

namespace
{

typedef vexo::xsd::cesettings::Tool tElement;

} // namespace

const ant::cIndexedProperties<IToolModel>& IToolModel::GetPropertyTable()
{
    typedef IToolModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::TextProperty<tModel, &tModel::GetExecutable, &tModel::SetExecutable>("Executable"),
        ant::TextProperty<tModel, &tModel::GetArguments, &tModel::SetArguments>("Arguments"),
        ant::TextProperty<tModel, &tModel::GetShortcut, &tModel::SetShortcut>("Shortcut"),
        ant::TextProperty<tModel, &tModel::GetIconPath, &tModel::SetIconPath>("IconPath")};
    return s_oProperties;
}

std::string IToolModel::GetMetaTypeStatic()
{
    return "tool";
}

cToolModel::cToolModel(tVoid* pElement, IModel* pParent,
                       const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "Tool", __FILE__)
{
}

std::string cToolModel::GetName() const
{
    return ReadText(&tElement::getName);
}

tVoid cToolModel::SetName(const std::string& strValue)
{
    Write(&tElement::setName, strValue);
}

std::string cToolModel::GetExecutable() const
{
    return ReadText(&tElement::getExecutable);
}

tVoid cToolModel::SetExecutable(const std::string& strValue)
{
    Write(&tElement::setExecutable, strValue);
}

std::string cToolModel::GetArguments() const
{
    return ReadText(&tElement::getArguments);
}

tVoid cToolModel::SetArguments(const std::string& strValue)
{
    Write(&tElement::setArguments, strValue);
}

std::string cToolModel::GetShortcut() const
{
    return ReadOptional<std::string>(&tElement::getShortcut);
}

tVoid cToolModel::SetShortcut(const std::string& strValue)
{
    Write<tElement::shortcut_type>(&tElement::setShortcut, strValue);
}

std::string cToolModel::GetIconPath() const
{
    return ReadOptional<std::string>(&tElement::getIcon_path);
}

tVoid cToolModel::SetIconPath(const std::string& strValue)
{
    Write<tElement::icon_path_type>(&tElement::setIcon_path, strValue);
}

} // namespace cesettings
} // namespace model
} // namespace vexo
