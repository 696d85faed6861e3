/*
 * Exposes one launcher of the launch settings as a model with five texts. The working directory is
 * read and written here in the bound element, and the class builds on a shared program entry base.
 */
#include <vexoxmlbinding/vexoxsdcesettings/model/launcher_model.h>

namespace vexo
{
namespace model
{
namespace cesettings
{

namespace
{

typedef vexo::xsd::cesettings::Launcher tLauncherElement;

} // namespace

const ant::cIndexedProperties<ILauncherModel>& ILauncherModel::GetPropertyTable()
{
    typedef ILauncherModel tModel;
    // All five properties are listed here, whichever class implements their accessors, because the
    // entries refer to the interface. The table is built once, on first use.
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

// pElement must point to a Launcher: the working directory accessors use that class's member
// pointers, and tVoid carries no type to check.
cLauncherModel::cLauncherModel(tVoid* pElement, IModel* pParent,
                               const std::weak_ptr<IModelRepository>& pRepository)
    : cProgramEntryModel(pElement, pParent, pRepository, "Launcher", __FILE__)
{
}

std::string cLauncherModel::GetWorkingdirectory() const
{
    return ReadText(&tLauncherElement::getWorkingdirectory);
}

tVoid cLauncherModel::SetWorkingdirectory(const std::string& strValue)
{
    Write(&tLauncherElement::setWorkingdirectory, strValue);
}

} // namespace cesettings
} // namespace model
} // namespace vexo
