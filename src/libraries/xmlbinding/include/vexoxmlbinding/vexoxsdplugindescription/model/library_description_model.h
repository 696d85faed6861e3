// The model of one library a platform dependency loads; named by its url
// with every "/" turned into "." (cUrlNamedModel); reference
// "validation_protocol".
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_LIBRARY_DESCRIPTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_LIBRARY_DESCRIPTION_MODEL_H

#include <vexoxmlbinding/common/url_named_model.h>
#include <vexoxmlbinding/common/validation_reference_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/library_description_model_intf.h>
#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <memory>

namespace vexo
{
namespace model
{

class cLibraryDescriptionModel final
    : public ant::cValidationReferenceModel<ant::cUrlNamedModel<
          ILibraryDescriptionModel, vexo::xsd::plugindescription::Library_description>>
{
public:
    cLibraryDescriptionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_LIBRARY_DESCRIPTION_MODEL_H
