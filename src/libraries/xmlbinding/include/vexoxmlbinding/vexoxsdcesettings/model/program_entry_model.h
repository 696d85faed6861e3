// cProgramEntryModel: what a launcher and a tool of the editor settings
// share, a program the editor starts: name, executable, and the optional
// shortcut and icon path (empty when absent, created when set).
#ifndef VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_PROGRAM_ENTRY_MODEL_H
#define VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_PROGRAM_ENTRY_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace cesettings
{

template <typename I, typename X>
class cProgramEntryModel : public ant::cBoundElementModel<I, X>
{
public:
    std::string GetName() const override { return this->ReadText(&X::getName); }

    tVoid SetName(const std::string& strName) override { this->Write(&X::setName, strName); }

    std::string GetExecutable() const override { return this->ReadText(&X::getExecutable); }

    tVoid SetExecutable(const std::string& strExecutable) override
    {
        this->Write(&X::setExecutable, strExecutable);
    }

    std::string GetShortcut() const override
    {
        return this->template ReadOptional<std::string>(&X::getShortcut);
    }

    tVoid SetShortcut(const std::string& strShortcut) override
    {
        this->template Write<typename X::shortcut_type>(&X::setShortcut, strShortcut);
    }

    std::string GetIconPath() const override
    {
        return this->template ReadOptional<std::string>(&X::getIcon_path);
    }

    tVoid SetIconPath(const std::string& strIconPath) override
    {
        this->template Write<typename X::icon_path_type>(&X::setIcon_path, strIconPath);
    }

protected:
    cProgramEntryModel(tVoid* pElement, IModel* pParent,
                       const std::weak_ptr<IModelRepository>& pRepository, const tChar* strKind,
                       const tChar* strSource)
        : ant::cBoundElementModel<I, X>(pElement, pParent, pRepository, strKind, strSource)
    {
    }

    ~cProgramEntryModel() override = default;
};

} // namespace cesettings
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_PROGRAM_ENTRY_MODEL_H
