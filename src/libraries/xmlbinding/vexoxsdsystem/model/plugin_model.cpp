/*
 * Represents a plugin entry of a system document. Its property table and base class are the shared
 * URL ones; on top of that it holds a reference to a plugin description model, which is kept in
 * the private object and not in the element.
 */
#include <vexoxmlbinding/vexoxsdsystem/model/plugin_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IPluginModel>& IPluginModel::GetPropertyTable()
{
    return ant::UrlProperties<IPluginModel>();
}

std::string IPluginModel::GetMetaTypeStatic()
{
    return "plugin";
}

class cPluginModel::cPluginModelPrivate
    : public vexo_util::d_ptr_impl<cPluginModel, cPluginModelPrivate>
{
public:
    // A link to a separate model, created with a name and its owner but no element.
    std::shared_ptr<ant::cRefModelProperty<IPlugindescriptionModel>> m_pPlugindescription;
};

cPluginModel::cPluginModel(tVoid* pElement, IModel* pParent,
                           const std::weak_ptr<IModelRepository>& pRepository)
    : cUrlModel(pElement, pParent, pRepository, "Plugin", __FILE__)
{
    _d = new cPluginModelPrivate();
    _d.Set_p(this);
    _d->m_pPlugindescription = std::make_shared<ant::cRefModelProperty<IPlugindescriptionModel>>(
        "plugindescription", this);
}

cPluginModel::~cPluginModel() = default;

std::shared_ptr<IPlugindescriptionModel> cPluginModel::GetPlugindescription() const
{
    return _d->m_pPlugindescription->Get();
}

tVoid cPluginModel::SetPlugindescription(
    const std::shared_ptr<IPlugindescriptionModel>& pDescription)
{
    // The description does not pass through the URL model, so Dirty() is called explicitly, also
    // when the description is the same as before.
    _d->m_pPlugindescription->Set(pDescription);
    Dirty();
}

} // namespace model
} // namespace vexo
