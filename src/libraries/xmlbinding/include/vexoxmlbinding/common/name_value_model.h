// cNameValueModel: an element model of a name and a value, both texts taken
// as written (a system file's variables, an environment file's macros).
// NameValueProperties<I>() is the table of such an interface: "Name", then
// "Value".
//
//   class cMacroModel final : public ant::cNameValueModel<IMacroModel, Macro>
#ifndef VEXOXMLBINDING_COMMON_NAME_VALUE_MODEL_H
#define VEXOXMLBINDING_COMMON_NAME_VALUE_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename I>
const cIndexedProperties<I>& NameValueProperties()
{
    static const cIndexedProperties<I> s_oProperties{
        TextProperty<I, &I::GetName, &I::SetName>("Name"),
        TextProperty<I, &I::GetValue, &I::SetValue>("Value")};
    return s_oProperties;
}

template <typename I, typename X>
class cNameValueModel : public cBoundElementModel<I, X>
{
public:
    std::string GetName() const override { return this->ReadText(&X::getName); }

    tVoid SetName(const std::string& strName) override { this->Write(&X::setName, strName); }

    std::string GetValue() const override { return this->ReadText(&X::getValue); }

    tVoid SetValue(const std::string& strValue) override { this->Write(&X::setValue, strValue); }

protected:
    cNameValueModel(tVoid* pElement, IModel* pParent,
                    const std::weak_ptr<IModelRepository>& pRepository, const tChar* strKind,
                    const tChar* strSource)
        : cBoundElementModel<I, X>(pElement, pParent, pRepository, strKind, strSource)
    {
    }

    ~cNameValueModel() override = default;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_COMMON_NAME_VALUE_MODEL_H
