// The model of one editor offered for a component.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_EDITOR_DESCRIPTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_EDITOR_DESCRIPTION_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/editor_description_model_intf.h>
#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

// Reads and writes the name and URL of one Editor_description element. The element binding comes
// from cBoundElementModel, and further state sits behind the d-pointer. The component model
// creates these as entries of its list "editor_descriptions".
class cEditorDescriptionModel final
    : public ant::cBoundElementModel<IEditorDescriptionModel,
                                     vexo::xsd::plugindescription::Editor_description>
{
public:
    // The pointer is untyped and must address an Editor_description; parent and repository may be
    // left out.
    cEditorDescriptionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    // Declared without a body because the private class is incomplete at this point.
    ~cEditorDescriptionModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::string GetUrl() const override;
    tVoid SetUrl(const std::string& strUrl) override;

private:
    // Called with both elements when the binding changes, so that state tied to the old one can be
    // moved or dropped.
    tVoid Rebound(vexo::xsd::plugindescription::Editor_description* pOld,
                  vexo::xsd::plugindescription::Editor_description* pNew) override;

    // Private data can change without touching this header or recompiling the code that includes
    // it.
    class cEditorDescriptionModelPrivate;
    vexo_util::d_ptr<cEditorDescriptionModel, cEditorDescriptionModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_EDITOR_DESCRIPTION_MODEL_H
