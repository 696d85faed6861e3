// cSystemModel: the root model of a system file. Its children, in order:
// the single child "file_version", the lists "environment", "dependencies",
// "plugins", "debug_plugins" and "services", and the reference
// "validation_protocol". Building it gives a document without
// "debug_plugins" an empty one, which a save then writes.
//
//   auto pSystem = std::dynamic_pointer_cast<ISystemModel>(pRepository->GetModel());
//   pSystem->GetServices()->ForEach([](std::shared_ptr<IServiceModel>& pService) { ...; return
//   tResult(); });
//
// Bound to another System it rebinds its children to that element; unbound
// (SetData(nullptr)) its lists are empty and its file version unbound.
#ifndef VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_SYSTEM_MODEL_H
#define VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_SYSTEM_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdsystem/model/file_version_system_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/platform_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/plugin_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/service_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/variable_model.h>

#include <vexoxsdsystem/system.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class ISystemModel : public virtual IModel,
                     public validation::IValidateableModel,
                     public ant::cPropertyStatics<ISystemModel>
{
public:
    virtual std::shared_ptr<IFileVersionSystemModel> GetFileVersion() const = 0;
    /// Replaces the child in the model tree only; the document keeps its
    /// file_version.
    virtual tVoid SetFileVersion(const std::shared_ptr<IFileVersionSystemModel>& pFileVersion) = 0;
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::string GetDescription() const = 0;
    virtual tVoid SetDescription(const std::string& strDescription) = 0;
    virtual std::shared_ptr<ant::IEventObjectList<IVariableModel>> GetEnvironment() const = 0;
    virtual std::shared_ptr<ant::IEventObjectList<IPlatformModel>> GetDependencies() const = 0;
    virtual std::shared_ptr<ant::IEventObjectList<IPluginModel>> GetPlugins() const = 0;
    virtual std::shared_ptr<ant::IEventObjectList<IPluginModel>> GetDebugPlugins() const = 0;
    virtual std::shared_ptr<ant::IEventObjectList<IServiceModel>> GetServices() const = 0;
    /// Whether a service has exactly this class identifier.
    virtual tBool ContainsServiceCID(const std::string& strCid) const = 0;
    /// Whether a service's linked description provides this interface;
    /// services without a linked description are skipped.
    virtual tBool ContainsServiceIID(const std::string& strIid) const = 0;

    /// "Name" (meta default "System configuration"), "Description".
    /// "system".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<ISystemModel>& GetPropertyTable();

protected:
    ~ISystemModel() = default;
};

class cSystemModel final : public ant::cBoundElementModel<ISystemModel, vexo::xsd::system::System>
{
public:
    typedef ant::cWrapperModelPropertyList<vexo::xsd::system::Variable, IVariableModel>
        tVariableList;
    typedef ant::cWrapperModelPropertyList<vexo::xsd::system::Platform, IPlatformModel>
        tPlatformList;
    typedef ant::cWrapperModelPropertyList<vexo::xsd::system::Plugin, IPluginModel> tPluginList;
    typedef ant::cWrapperModelPropertyList<vexo::xsd::system::Service, IServiceModel> tServiceList;

    cSystemModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cSystemModel() override;

    std::shared_ptr<IFileVersionSystemModel> GetFileVersion() const override;
    tVoid SetFileVersion(const std::shared_ptr<IFileVersionSystemModel>& pFileVersion) override;
    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::string GetDescription() const override;
    tVoid SetDescription(const std::string& strDescription) override;
    std::shared_ptr<ant::IEventObjectList<IVariableModel>> GetEnvironment() const override;
    std::shared_ptr<ant::IEventObjectList<IPlatformModel>> GetDependencies() const override;
    std::shared_ptr<ant::IEventObjectList<IPluginModel>> GetPlugins() const override;
    std::shared_ptr<ant::IEventObjectList<IPluginModel>> GetDebugPlugins() const override;
    std::shared_ptr<ant::IEventObjectList<IServiceModel>> GetServices() const override;
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override;
    tBool ContainsServiceCID(const std::string& strCid) const override;
    tBool ContainsServiceIID(const std::string& strIid) const override;

private:
    tVoid Rebound(vexo::xsd::system::System* pOld, vexo::xsd::system::System* pNew) override;

    class cSystemModelPrivate;
    vexo_util::d_ptr<cSystemModel, cSystemModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_SYSTEM_MODEL_H
