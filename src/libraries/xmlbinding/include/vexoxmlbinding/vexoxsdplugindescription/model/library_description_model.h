// The model of one library a platform dependency loads; named by its url
// with every "/" turned into ".".
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_LIBRARY_DESCRIPTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_LIBRARY_DESCRIPTION_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/validation_reference_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/library_description_model_intf.h>
#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class cLibraryDescriptionModel final
    : public ant::cValidationReferenceModel<ant::cBoundElementModel<
          ILibraryDescriptionModel, vexo::xsd::plugindescription::Library_description>>
{
public:
    cLibraryDescriptionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cLibraryDescriptionModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::string GetUrl() const override;
    tVoid SetUrl(const std::string& strUrl) override;

private:
    tVoid Rebound(vexo::xsd::plugindescription::Library_description* pOld,
                  vexo::xsd::plugindescription::Library_description* pNew) override;

    class cLibraryDescriptionModelPrivate;
    vexo_util::d_ptr<cLibraryDescriptionModel, cLibraryDescriptionModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_LIBRARY_DESCRIPTION_MODEL_H
