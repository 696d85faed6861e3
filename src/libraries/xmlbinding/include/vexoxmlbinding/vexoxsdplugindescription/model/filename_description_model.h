// The model of the file-name options of a property description; its name is
// the constant "FilenameDescription"; reference "validation_protocol".
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_FILENAME_DESCRIPTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_FILENAME_DESCRIPTION_MODEL_H

#include <vexoxmlbinding/common/constant_named_model.h>
#include <vexoxmlbinding/common/validation_reference_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/filename_description_model_intf.h>
#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

// Exposes the write flag and the extension filter of one Filename_description element. The inner
// base binds the element and supplies the constant name, and the outer one adds the protocol
// reference, so two accessor pairs remain to be declared here.
class cFilenameDescriptionModel final
    : public ant::cValidationReferenceModel<ant::cConstantNamedModel<
          IFilenameDescriptionModel, vexo::xsd::plugindescription::Filename_description>>
{
public:
    // The caller has to pass the address of a Filename_description, since the untyped parameter
    // accepts other pointers as well.
    cFilenameDescriptionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    tBool GetWrite() const override;
    tVoid SetWrite(const tBool& bWrite) override;
    std::string GetExtensionFilter() const override;
    // The filter is handed over as one string; the signature neither splits it nor prescribes a
    // format.
    tVoid SetExtensionFilter(const std::string& strExtensionFilter) override;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_FILENAME_DESCRIPTION_MODEL_H
