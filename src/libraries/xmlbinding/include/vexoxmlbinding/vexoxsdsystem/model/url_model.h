// cUrlModel: what the models named by a url share (libraries, plug-ins):
// the url and the name derived from it (cUrlNamedModel), and the reference
// "validation_protocol".
#ifndef VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_URL_MODEL_H
#define VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_URL_MODEL_H

#include <vexoxmlbinding/common/url_named_model.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename I, typename X>
class cUrlModel : public cUrlNamedModel<I, X>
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
    cUrlModel(tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository,
              const tChar* strKind, const tChar* strSource)
        : cUrlNamedModel<I, X>(pElement, pParent, pRepository, strKind, strSource),
          m_pValidationProtocol(std::make_shared<cRefModelProperty<IValidationProtocolModel>>(
              "validation_protocol", this))
    {
    }

    ~cUrlModel() override = default;

private:
    std::shared_ptr<cRefModelProperty<IValidationProtocolModel>> m_pValidationProtocol;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_URL_MODEL_H
