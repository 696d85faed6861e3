// The model of one tool of the editor settings: name, executable,
// arguments, and the optional shortcut and icon path.
#ifndef VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_TOOL_MODEL_H
#define VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_TOOL_MODEL_H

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

class IToolModel : public virtual IModel, public ant::cPropertyStatics<IToolModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strValue) = 0;
    virtual std::string GetExecutable() const = 0;
    virtual tVoid SetExecutable(const std::string& strValue) = 0;
    virtual std::string GetArguments() const = 0;
    virtual tVoid SetArguments(const std::string& strValue) = 0;
    /// Empty when "shortcut" is absent.
    virtual std::string GetShortcut() const = 0;
    virtual tVoid SetShortcut(const std::string& strValue) = 0;
    /// Empty when "icon_path" is absent.
    virtual std::string GetIconPath() const = 0;
    virtual tVoid SetIconPath(const std::string& strValue) = 0;
    /// "Name", "Executable", "Arguments", "Shortcut", "IconPath".
    static const ant::cIndexedProperties<IToolModel>& GetPropertyTable();
    /// "tool".
    static std::string GetMetaTypeStatic();

protected:
    ~IToolModel() = default;
};

class cToolModel final : public cProgramEntryModel<IToolModel, vexo::xsd::cesettings::Tool>
{
public:
    cToolModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    std::string GetArguments() const override;
    tVoid SetArguments(const std::string& strValue) override;
};

} // namespace cesettings
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_TOOL_MODEL_H
