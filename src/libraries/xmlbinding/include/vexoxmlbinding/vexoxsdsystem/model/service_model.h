// The model of one service of a system file: class identifier, object
// identifier (its name) and run level, with the references to its
// validation protocol, its property set and its service description.
#ifndef VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_SERVICE_MODEL_H
#define VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_SERVICE_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdgraph/model/contains_properties_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/plugindescription_model_intf.h>
#include <vexoxsdsystem/system.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IServiceModel : public virtual IModel,
                      public validation::IValidateableModel,
                      public IContainsPropertiesModel,
                      public ant::cPropertyStatics<IServiceModel>
{
public:
    virtual std::string GetClassid() const = 0;
    virtual tVoid SetClassid(const std::string& strClassid) = 0;
    virtual std::string GetObjectid() const = 0;
    virtual tVoid SetObjectid(const std::string& strObjectid) = 0;
    /// The run level's name as written ("system", ..., "running").
    virtual std::string GetRunlevel() const = 0;
    virtual tVoid SetRunlevel(const std::string& strRunlevel) = 0;
    /// The object identifier.
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::shared_ptr<IServiceDescriptionModel> GetServiceDescription() const = 0;
    virtual tVoid
    SetServiceDescription(const std::shared_ptr<IServiceDescriptionModel>& pDescription) = 0;
    /// Holds a share of @p pFlag (the usage flag of the linked description).
    virtual tVoid HolderOwnShipOf(const std::shared_ptr<bool>& pFlag) = 0;

    /// "Classid", "Objectid", "Runlevel", "Name".
    /// "service".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IServiceModel>& GetPropertyTable();

protected:
    ~IServiceModel() = default;
};

class cServiceModel final
    : public ant::cBoundElementModel<IServiceModel, vexo::xsd::system::Service>
{
public:
    cServiceModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cServiceModel() override;

    std::string GetClassid() const override;
    tVoid SetClassid(const std::string& strClassid) override;
    std::string GetObjectid() const override;
    tVoid SetObjectid(const std::string& strObjectid) override;
    std::string GetRunlevel() const override;
    tVoid SetRunlevel(const std::string& strRunlevel) override;
    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override;
    std::shared_ptr<IPropertySetModel> GetBaseProperties() const override;
    tVoid SetBaseProperties(const std::shared_ptr<IPropertySetModel>& pProperties) override;
    std::shared_ptr<IServiceDescriptionModel> GetServiceDescription() const override;
    tVoid
    SetServiceDescription(const std::shared_ptr<IServiceDescriptionModel>& pDescription) override;
    tVoid HolderOwnShipOf(const std::shared_ptr<bool>& pFlag) override;

private:
    class cServiceModelPrivate;
    vexo_util::d_ptr<cServiceModel, cServiceModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_SERVICE_MODEL_H
