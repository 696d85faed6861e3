#include <vexoxmlbinding/vexoxsdsystem/model/plugin_model.h>

#include "url_properties.h"

namespace vexo
{
namespace model
{

namespace
{
typedef vexo::xsd::system::Plugin tElement;
} // namespace

const ant::cIndexedProperties<IPluginModel>& IPluginModel::GetPropertyTable()
{
    return detail::UrlProperties<IPluginModel>();
}

tVoid IPluginModel::GetPropertiesMetaStatic(const tPropertyMetaCallback& fnCallback)
{
    GetPropertyTable().Meta(fnCallback);
}

tUInt32 IPluginModel::CountPropertiesStatic()
{
    return GetPropertyTable().Count();
}

std::string IPluginModel::GetMetaTypeStatic()
{
    return "plugin";
}

class cPluginModel::cPluginModelPrivate : public vexo_util::d_ptr_impl<cPluginModel, cPluginModelPrivate>
{
public:
    std::shared_ptr<ant::cRefModelProperty<IValidationProtocolModel>> m_pValidationProtocol;
    std::shared_ptr<ant::cRefModelProperty<IPlugindescriptionModel>> m_pPlugindescription;
};

cPluginModel::cPluginModel(tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "Plugin", __FILE__)
{
    _d = new cPluginModelPrivate();
    _d.Set_p(this);
    _d->m_pValidationProtocol =
        std::make_shared<ant::cRefModelProperty<IValidationProtocolModel>>("validation_protocol", this);
    _d->m_pPlugindescription =
        std::make_shared<ant::cRefModelProperty<IPlugindescriptionModel>>("plugindescription", this);
}

cPluginModel::~cPluginModel() = default;

std::string cPluginModel::GetUrl() const
{
    return ReadText(&tElement::getUrl);
}

tVoid cPluginModel::SetUrl(const std::string& strUrl)
{
    Write(&tElement::setUrl, strUrl);
}

std::string cPluginModel::GetName() const
{
    return ant::cModelUtil::EscapeModelName(GetUrl());
}

tVoid cPluginModel::SetName(const std::string& /*strName*/)
{
    Dirty();
}

std::shared_ptr<IValidationProtocolModel> cPluginModel::GetValidationProtocol() const
{
    return _d->m_pValidationProtocol->Get();
}

tVoid cPluginModel::SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol)
{
    _d->m_pValidationProtocol->Set(pProtocol);
    Dirty();
}

std::shared_ptr<IPlugindescriptionModel> cPluginModel::GetPlugindescription() const
{
    return _d->m_pPlugindescription->Get();
}

tVoid cPluginModel::SetPlugindescription(const std::shared_ptr<IPlugindescriptionModel>& pDescription)
{
    _d->m_pPlugindescription->Set(pDescription);
    Dirty();
}

} // namespace model
} // namespace vexo
