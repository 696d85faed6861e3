// The model of one macro of an environment file (name, value as written).
#ifndef VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_MACRO_MODEL_H
#define VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_MACRO_MODEL_H

#include <vexoxmlbinding/common/name_value_model.h>

#include <vexoxsdenvironment/vexoxsdenvironment.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace environment
{

class IMacroModel : public virtual IModel, public ant::cPropertyStatics<IMacroModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::string GetValue() const = 0;
    virtual tVoid SetValue(const std::string& strValue) = 0;
    /// "Name", "Value".
    /// "macro".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IMacroModel>& GetPropertyTable();

protected:
    ~IMacroModel() = default;
};

class cMacroModel final : public ant::cNameValueModel<IMacroModel, vexo::xsd::environment::Macro>
{
public:
    cMacroModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
};

} // namespace environment
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_MACRO_MODEL_H
