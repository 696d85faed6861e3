#include <vexoxmlbinding/vexoxsdcesettings/model/launcher_model.h>

namespace vexo
{
namespace model
{
namespace cesettings
{

namespace
{

typedef vexo::xsd::cesettings::Launcher tElement;

} // namespace

const ant::cIndexedProperties<ILauncherModel>& ILauncherModel::GetPropertyTable()
{
    typedef ILauncherModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::TextProperty<tModel, &tModel::GetExecutable, &tModel::SetExecutable>("Executable"),
        ant::TextProperty<tModel, &tModel::GetWorkingdirectory, &tModel::SetWorkingdirectory>(
            "Workingdirectory"),
        ant::TextProperty<tModel, &tModel::GetShortcut, &tModel::SetShortcut>("Shortcut"),
        ant::TextProperty<tModel, &tModel::GetIconPath, &tModel::SetIconPath>("IconPath")};
    return s_oProperties;
}

std::string ILauncherModel::GetMetaTypeStatic()
{
    return "launcher";
}

cLauncherModel::cLauncherModel(tVoid* pElement, IModel* pParent,
                               const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "Launcher", __FILE__)
{
}

std::string cLauncherModel::GetName() const
{
    return ReadText(&tElement::getName);
}

tVoid cLauncherModel::SetName(const std::string& strValue)
{
    Write(&tElement::setName, strValue);
}

std::string cLauncherModel::GetExecutable() const
{
    return ReadText(&tElement::getExecutable);
}

tVoid cLauncherModel::SetExecutable(const std::string& strValue)
{
    Write(&tElement::setExecutable, strValue);
}

std::string cLauncherModel::GetWorkingdirectory() const
{
    return ReadText(&tElement::getWorkingdirectory);
}

tVoid cLauncherModel::SetWorkingdirectory(const std::string& strValue)
{
    Write(&tElement::setWorkingdirectory, strValue);
}

std::string cLauncherModel::GetShortcut() const
{
    return ReadOptional<std::string>(&tElement::getShortcut);
}

tVoid cLauncherModel::SetShortcut(const std::string& strValue)
{
    Write<tElement::shortcut_type>(&tElement::setShortcut, strValue);
}

std::string cLauncherModel::GetIconPath() const
{
    return ReadOptional<std::string>(&tElement::getIcon_path);
}

tVoid cLauncherModel::SetIconPath(const std::string& strValue)
{
    Write<tElement::icon_path_type>(&tElement::setIcon_path, strValue);
}

} // namespace cesettings
} // namespace model
} // namespace vexo
