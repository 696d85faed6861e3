// The model of one environment variable of a system file (name, value).
#ifndef VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_VARIABLE_MODEL_H
#define VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_VARIABLE_MODEL_H

#include <vexoxmlbinding/common/name_value_model.h>

#include <vexoxsdsystem/system.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

// Unlike the plug-in, service and system interfaces, this one does not derive from
// IValidateableModel, so a variable cannot be passed where a validateable model is expected.
class IVariableModel : public virtual IModel, public ant::cPropertyStatics<IVariableModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::string GetValue() const = 0;
    virtual tVoid SetValue(const std::string& strValue) = 0;

    /// "Name", "Value".
    /// "variable".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IVariableModel>& GetPropertyTable();

protected:
    // Protected, so a model cannot be deleted through a pointer to this interface.
    ~IVariableModel() = default;
};

// Adds nothing but its constructor: the four accessors come from cNameValueModel, which is why
// there is no private part as in cServiceModel.
class cVariableModel final
    : public ant::cNameValueModel<IVariableModel, vexo::xsd::system::Variable>
{
public:
    cVariableModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_VARIABLE_MODEL_H
