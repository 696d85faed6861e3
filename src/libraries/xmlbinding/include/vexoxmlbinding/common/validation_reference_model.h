// cValidationReferenceModel: the reference "validation_protocol" of an
// element model and its accessors (IValidateableModel): held weakly, filled
// by the validation, never written to a file; the setter marks the model
// dirty. TBase is the element model it extends; the constructor arguments
// go to it. The model makes the reference with MakeValidationProtocol, at
// its place among its other references.
#ifndef VEXOXMLBINDING_COMMON_VALIDATION_REFERENCE_MODEL_H
#define VEXOXMLBINDING_COMMON_VALIDATION_REFERENCE_MODEL_H

#include <vexomodel.h>

#include <memory>
#include <utility>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename TBase>
class cValidationReferenceModel : public TBase
{
public:
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override
    {
        return m_pValidationProtocol->Get();
    }

    tVoid SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override
    {
        m_pValidationProtocol->Set(pProtocol);
        this->Dirty();
    }

protected:
    template <typename... TArgs>
    explicit cValidationReferenceModel(TArgs&&... oArgs) : TBase(std::forward<TArgs>(oArgs)...)
    {
    }

    ~cValidationReferenceModel() override = default;

    /// A new reference, entered after the model's other reference children.
    template <typename I>
    std::shared_ptr<cRefModelProperty<I>> MakeReference(const tChar* strName)
    {
        return std::make_shared<cRefModelProperty<I>>(strName, this);
    }

    /// Once, before the accessors are used.
    tVoid MakeValidationProtocol()
    {
        m_pValidationProtocol = MakeReference<IValidationProtocolModel>("validation_protocol");
    }

private:
    std::shared_ptr<cRefModelProperty<IValidationProtocolModel>> m_pValidationProtocol;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_COMMON_VALIDATION_REFERENCE_MODEL_H
