// cUrlModel: what the models named by a url share (libraries, plug-ins):
// the url and the name derived from it (cUrlNamedModel), and the reference
// "validation_protocol".
#ifndef VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_URL_MODEL_H
#define VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_URL_MODEL_H

#include <vexoxmlbinding/common/url_named_model.h>
#include <vexoxmlbinding/common/validation_reference_model.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename I, typename X>
class cUrlModel : public cValidationReferenceModel<cUrlNamedModel<I, X>>
{
protected:
    cUrlModel(tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository,
              const tChar* strKind, const tChar* strSource)
        : cValidationReferenceModel<cUrlNamedModel<I, X>>(pElement, pParent, pRepository, strKind,
                                                          strSource)
    {
        this->MakeValidationProtocol();
    }

    ~cUrlModel() override = default;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_URL_MODEL_H
