// The model of the libraries a plug-in needs on one platform (and build type).
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PLATFORM_DEPENDENCY_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PLATFORM_DEPENDENCY_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/library_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/platform_dependency_model_intf.h>
#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

// Binds one Platform_dependency element to IPlatformDependencyModel. The base template supplies
// the binding, while the name accessors, the library list and the reaction to a new element are
// declared here. State beyond the base sits behind _d.
class cPlatformDependencyModel final
    : public ant::cBoundElementModel<IPlatformDependencyModel,
                                     vexo::xsd::plugindescription::Platform_dependency>
{
public:
    // pElement is untyped, so the compiler cannot check that it points to a Platform_dependency.
    cPlatformDependencyModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cPlatformDependencyModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::shared_ptr<ant::IEventObjectList<ILibraryDescriptionModel>> GetLibraries() const override;

private:
    // Callers may keep the list from GetLibraries, which is promised to be the same on every call,
    // so a change of element must not replace that list object.
    tVoid Rebound(vexo::xsd::plugindescription::Platform_dependency* pOld,
                  vexo::xsd::plugindescription::Platform_dependency* pNew) override;

    // Only declared here, so code that needs its members belongs where it is defined.
    class cPlatformDependencyModelPrivate;
    vexo_util::d_ptr<cPlatformDependencyModel, cPlatformDependencyModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PLATFORM_DEPENDENCY_MODEL_H
