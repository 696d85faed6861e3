// The model of one launcher of the editor settings: name, executable,
// working directory, and the optional shortcut and icon path.
#ifndef VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_LAUNCHER_MODEL_H
#define VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_LAUNCHER_MODEL_H

#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/program_entry_model.h>

#include <vexoxsdcesettings/vexoxsdcesettings.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace cesettings
{

class ILauncherModel : public virtual IModel, public ant::cPropertyStatics<ILauncherModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strValue) = 0;
    virtual std::string GetExecutable() const = 0;
    virtual tVoid SetExecutable(const std::string& strValue) = 0;
    virtual std::string GetWorkingdirectory() const = 0;
    virtual tVoid SetWorkingdirectory(const std::string& strValue) = 0;
    /// Empty when "shortcut" is absent.
    virtual std::string GetShortcut() const = 0;
    virtual tVoid SetShortcut(const std::string& strValue) = 0;
    /// Empty when "icon_path" is absent.
    virtual std::string GetIconPath() const = 0;
    virtual tVoid SetIconPath(const std::string& strValue) = 0;
    /// "Name", "Executable", "Workingdirectory", "Shortcut", "IconPath".
    static const ant::cIndexedProperties<ILauncherModel>& GetPropertyTable();
    /// "launcher".
    static std::string GetMetaTypeStatic();

protected:
    ~ILauncherModel() = default;
};

class cLauncherModel final
    : public cProgramEntryModel<ILauncherModel, vexo::xsd::cesettings::Launcher>
{
public:
    cLauncherModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    std::string GetWorkingdirectory() const override;
    tVoid SetWorkingdirectory(const std::string& strValue) override;
};

} // namespace cesettings
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_LAUNCHER_MODEL_H
