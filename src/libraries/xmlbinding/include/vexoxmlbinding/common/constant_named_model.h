// cConstantNamedModel: an element model whose name is a constant, the
// model's kind ("ToolSettings", "FileVersionSystem"); setting the name
// changes nothing but the dirty state.
//
//   class cToolSettingsModel final
//       : public ant::cConstantNamedModel<IToolSettingsModel, Tool_settings>
#ifndef VEXOXMLBINDING_COMMON_CONSTANT_NAMED_MODEL_H
#define VEXOXMLBINDING_COMMON_CONSTANT_NAMED_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename I, typename X>
class cConstantNamedModel : public cBoundElementModel<I, X>
{
public:
    std::string GetName() const override { return m_strName; }

    tVoid SetName(const std::string& /*strName*/) override { this->Dirty(); }

protected:
    /// @p strKind is also the constant name.
    cConstantNamedModel(tVoid* pElement, IModel* pParent,
                        const std::weak_ptr<IModelRepository>& pRepository, const tChar* strKind,
                        const tChar* strSource)
        : cBoundElementModel<I, X>(pElement, pParent, pRepository, strKind, strSource),
          m_strName(strKind)
    {
    }

    ~cConstantNamedModel() override = default;

private:
    std::string m_strName;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_COMMON_CONSTANT_NAMED_MODEL_H
