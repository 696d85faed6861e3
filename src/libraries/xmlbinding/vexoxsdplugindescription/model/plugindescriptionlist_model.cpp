#include <vexoxmlbinding/vexoxsdplugindescription/model/plugindescriptionlist_model.h>

namespace vexo
{
namespace model
{

namespace
{

typedef vexo::xsd::plugindescription::Plugindescriptionlist tRecord;
typedef cRefModelPropertyList<IPlugindescriptionModel> tList;

} // namespace

const ant::cIndexedProperties<IPlugindescriptionlistModel>&
IPlugindescriptionlistModel::GetPropertyTable()
{
    typedef IPlugindescriptionlistModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IPlugindescriptionlistModel::GetMetaTypeStatic()
{
    return "plugindescriptionlist";
}

class cPlugindescriptionlistModel::cPlugindescriptionlistModelPrivate
    : public vexo_util::d_ptr_impl<cPlugindescriptionlistModel, cPlugindescriptionlistModelPrivate>
{
public:
    std::shared_ptr<tRecord> m_pRecord = std::make_shared<tRecord>();
    std::shared_ptr<tList> m_pPlugindescriptions;
};

cPlugindescriptionlistModel::cPlugindescriptionlistModel(
    IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(nullptr, pParent, pRepository, "Plugindescriptionlist", __FILE__)
{
    _d = new cPlugindescriptionlistModelPrivate();
    _d.Set_p(this);
    SetData(_d->m_pRecord.get());
    ConstructPlugindescriptionList();
}

cPlugindescriptionlistModel::cPlugindescriptionlistModel(
    tVoid* pData, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pData, pParent, pRepository, "Plugindescriptionlist", __FILE__)
{
    _d = new cPlugindescriptionlistModelPrivate();
    _d.Set_p(this);
    ConstructPlugindescriptionList();
}

cPlugindescriptionlistModel::cPlugindescriptionlistModel(const std::string& /*strName*/,
                                                         IModel* pParent)
    : cPlugindescriptionlistModel(pParent)
{
}

cPlugindescriptionlistModel::~cPlugindescriptionlistModel() = default;

std::string cPlugindescriptionlistModel::GetName() const
{
    return "PlugindescriptionList";
}

tVoid cPlugindescriptionlistModel::SetName(const std::string& /*strName*/)
{
    Dirty();
}

std::shared_ptr<ant::IEventObjectList<IPlugindescriptionModel>>
cPlugindescriptionlistModel::GetPlugindescriptions() const
{
    return _d->m_pPlugindescriptions;
}

tVoid cPlugindescriptionlistModel::ConstructPlugindescriptionList()
{
    if (!_d->m_pPlugindescriptions)
    {
        _d->m_pPlugindescriptions = std::make_shared<tList>("plugindescriptions", this);
    }
}

tVoid cPlugindescriptionlistModel::AddPluginDescription(
    const std::shared_ptr<IPlugindescriptionModel>& pDescription)
{
    _d->m_pPlugindescriptions->Add(pDescription);
    EmitChanges();
}

tResult cPlugindescriptionlistModel::forEachService(const tServiceVisitor& fnVisitor)
{
    _d->m_pPlugindescriptions->ForEach(
        [&](std::shared_ptr<IPlugindescriptionModel>& pDescription) -> tResult
        {
            const auto pServices = pDescription->GetServiceDescriptions();
            if (!pServices)
            {
                return tResult();
            }
            return pServices->ForEach([&](std::shared_ptr<IServiceDescriptionModel>& pService)
                                      { return fnVisitor(pService); });
        });
    return tResult();
}

} // namespace model
} // namespace vexo
