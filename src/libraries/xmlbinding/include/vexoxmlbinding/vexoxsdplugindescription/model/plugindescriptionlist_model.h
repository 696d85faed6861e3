// The list model of all loaded plug-in descriptions: the weak, observable
// list "plugindescriptions". The descriptions belong to the repositories of
// their files; one whose root model is gone drops out of the list.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PLUGINDESCRIPTIONLIST_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PLUGINDESCRIPTIONLIST_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/plugindescription_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/plugindescriptionlist.h>

#include <vexo_util/core/d_ptr.h>

#include <functional>
#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IPlugindescriptionlistModel : public virtual IModel,
                                    public ant::cPropertyStatics<IPlugindescriptionlistModel>
{
public:
    /// "PlugindescriptionList".
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;
    /// The list "plugindescriptions", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IPlugindescriptionModel>>
    GetPlugindescriptions() const = 0;
    typedef std::function<tResult(const std::shared_ptr<IServiceDescriptionModel>&)>
        tServiceVisitor;
    /// Visits every service description of every live description, in the
    /// order of adding; a failing visit ends the walk. Always ERR_NOERROR.
    virtual tResult forEachService(const tServiceVisitor& fnVisitor) = 0;

    /// "Name".
    /// "plugindescriptionlist".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IPlugindescriptionlistModel>& GetPropertyTable();

protected:
    ~IPlugindescriptionlistModel() = default;
};

/// Its data object is a Plugindescriptionlist record of its own.
class cPlugindescriptionlistModel final
    : public ant::cBoundElementModel<IPlugindescriptionlistModel,
                                     vexo::xsd::plugindescription::Plugindescriptionlist>
{
public:
    explicit cPlugindescriptionlistModel(
        IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    /// Views @p pData, a Plugindescriptionlist that stays the caller's.
    cPlugindescriptionlistModel(tVoid* pData, IModel* pParent,
                                const std::weak_ptr<IModelRepository>& pRepository);
    /// @p strName is not used; the model views a record of its own.
    cPlugindescriptionlistModel(const std::string& strName, IModel* pParent);
    ~cPlugindescriptionlistModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::shared_ptr<ant::IEventObjectList<IPlugindescriptionModel>>
    GetPlugindescriptions() const override;

    /// Makes the list; the constructor already did, so a second call keeps it.
    tVoid ConstructPlugindescriptionList();
    /// Adds @p pDescription to the list, then emits the model's changes.
    tVoid AddPluginDescription(const std::shared_ptr<IPlugindescriptionModel>& pDescription);
    /// Every service description of every live description, in order.
    tResult forEachService(const tServiceVisitor& fnVisitor) override;

private:
    class cPlugindescriptionlistModelPrivate;
    vexo_util::d_ptr<cPlugindescriptionlistModel, cPlugindescriptionlistModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PLUGINDESCRIPTIONLIST_MODEL_H
