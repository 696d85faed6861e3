#include <vexoxmlbinding/vexoxsdplugindescription/model/cache_info_model.h>

#include <vexoxmlbinding/vexoxsdplugindescription/model/description_children.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/plugin_version_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Cache_info tCacheInfoElement;

/// The plug-in version is present from the model's construction on; adding
/// it does not mark anything dirty.
xsdpd::Plugin_version* PluginVersionOf(tCacheInfoElement* pElement)
{
    if (pElement == nullptr)
    {
        return nullptr;
    }
    if (!pElement->getPlugin_version().present())
    {
        pElement->setPlugin_version(cPluginVersionModelHelper::CreateEmptyDataObject());
    }
    return &pElement->getPlugin_version().get();
}

} // namespace

const ant::cIndexedProperties<ICacheInfoModel>& ICacheInfoModel::GetPropertyTable()
{
    typedef ICacheInfoModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetPluginName, &tModel::SetPluginName>("PluginName"),
        ant::TextProperty<tModel, &tModel::GetPluginChecksum, &tModel::SetPluginChecksum>(
            "PluginChecksum"),
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string ICacheInfoModel::GetMetaTypeStatic()
{
    return "cache_info";
}

class cCacheInfoModel::cCacheInfoModelPrivate
    : public vexo_util::d_ptr_impl<cCacheInfoModel, cCacheInfoModelPrivate>
{
public:
    std::shared_ptr<ant::cModelProperty<IPluginVersionModel>> m_pPluginVersion;
    ant::cReleasedChildren m_oReleased;
};

cCacheInfoModel::cCacheInfoModel(tVoid* pElement, IModel* pParent,
                                 const std::weak_ptr<IModelRepository>& pRepository)
    : cValidationReferenceModel(pElement, pParent, pRepository, "CacheInfo", __FILE__)
{
    _d = new cCacheInfoModelPrivate();
    _d.Set_p(this);
    _d->m_pPluginVersion = std::make_shared<ant::cModelProperty<IPluginVersionModel>>(
        "plugin_version", this,
        std::make_shared<cPluginVersionModel>(PluginVersionOf(Element()), this));
    MakeValidationProtocol();
}

cCacheInfoModel::~cCacheInfoModel() = default;

std::string cCacheInfoModel::GetPluginName() const
{
    return ReadText(&tCacheInfoElement::getPlugin_name);
}

tVoid cCacheInfoModel::SetPluginName(const std::string& strPluginName)
{
    Write(&tCacheInfoElement::setPlugin_name, strPluginName);
}

std::string cCacheInfoModel::GetPluginChecksum() const
{
    return ReadText(&tCacheInfoElement::getPlugin_checksum);
}

tVoid cCacheInfoModel::SetPluginChecksum(const std::string& strPluginChecksum)
{
    Write(&tCacheInfoElement::setPlugin_checksum, strPluginChecksum);
}

std::shared_ptr<IPluginVersionModel> cCacheInfoModel::GetPluginVersion() const
{
    return _d->m_pPluginVersion->Get();
}

tVoid cCacheInfoModel::SetPluginVersion(const std::shared_ptr<IPluginVersionModel>& pPluginVersion)
{
    tCacheInfoElement* pElement = Element();
    _d->m_oReleased.Replace(*_d->m_pPluginVersion, pPluginVersion,
                            pElement != nullptr ? &pElement->getPlugin_version().get() : nullptr);
    Dirty();
}

std::string cCacheInfoModel::GetName() const
{
    return GetPluginName();
}

tVoid cCacheInfoModel::SetName(const std::string& /*strName*/)
{
    Dirty();
}

tVoid cCacheInfoModel::Rebound(tCacheInfoElement* pOld, tCacheInfoElement* pNew)
{
    if (pOld == pNew)
    {
        return;
    }
    _d->m_oReleased.Unbind();
    ant::RebindChild(*_d->m_pPluginVersion, PluginVersionOf(pNew));
}

} // namespace model
} // namespace vexo
