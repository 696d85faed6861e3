// The model of one named version of a plug-in or of a component.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_VERSION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_VERSION_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/version_model_intf.h>
#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

// Presents one Version element through IVersionModel, with three separate unsigned numbers beside
// the name and description. It sits directly on the bound-element base, so unlike the trigger hint
// model it carries no validation protocol. A change of element is reported to Rebound.
class cVersionModel final
    : public ant::cBoundElementModel<IVersionModel, vexo::xsd::plugindescription::Version>
{
public:
    // The pointer loses its type here, so the caller must make sure that it addresses a Version.
    cVersionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cVersionModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    tUInt32 GetMajor() const override;
    tVoid SetMajor(const tUInt32& ui32Major) override;
    tUInt32 GetMinor() const override;
    tVoid SetMinor(const tUInt32& ui32Minor) override;
    tUInt32 GetPatch() const override;
    tVoid SetPatch(const tUInt32& ui32Patch) override;
    std::string GetDescription() const override;
    tVoid SetDescription(const std::string& strDescription) override;

private:
    // Receives both the element being left and the one taking its place.
    tVoid Rebound(vexo::xsd::plugindescription::Version* pOld,
                  vexo::xsd::plugindescription::Version* pNew) override;

    // Incomplete for includers, which is why the destructor is declared above without a body.
    class cVersionModelPrivate;
    vexo_util::d_ptr<cVersionModel, cVersionModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_VERSION_MODEL_H
