#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_description_model.h>

#include <vexoxmlbinding/vexoxsdplugindescription/model/description_children.h>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Pin_description tPinDescriptionElement;

} // namespace

const ant::cIndexedProperties<IPinDescriptionModel>& IPinDescriptionModel::GetPropertyTable()
{
    typedef IPinDescriptionModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IPinDescriptionModel::GetMetaTypeStatic()
{
    return "pin_description";
}

class cPinDescriptionModel::cPinDescriptionModelPrivate
    : public vexo_util::d_ptr_impl<cPinDescriptionModel, cPinDescriptionModelPrivate>
{
public:
    std::shared_ptr<ant::cModelProperty<IStreamtypeDescriptionModel>> m_pStreamtypeDescription;
};

cPinDescriptionModel::cPinDescriptionModel(tVoid* pElement, IModel* pParent,
                                           const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "PinDescription", __FILE__)
{
    _d = new cPinDescriptionModelPrivate();
    _d.Set_p(this);
    tPinDescriptionElement* pBound = Element();
    _d->m_pStreamtypeDescription =
        std::make_shared<ant::cModelProperty<IStreamtypeDescriptionModel>>(
            "streamtype_description", this,
            std::make_shared<cStreamtypeDescriptionModel>(
                pBound ? &pBound->getStreamtype_description() : nullptr, this));
}

cPinDescriptionModel::~cPinDescriptionModel() = default;

std::string cPinDescriptionModel::GetName() const
{
    return ReadText(&tPinDescriptionElement::getName);
}

tVoid cPinDescriptionModel::SetName(const std::string& strName)
{
    Write(&tPinDescriptionElement::setName, strName);
}

std::shared_ptr<IStreamtypeDescriptionModel> cPinDescriptionModel::GetStreamtypeDescription() const
{
    return _d->m_pStreamtypeDescription->Get();
}

tVoid cPinDescriptionModel::Rebound(tPinDescriptionElement* pOld, tPinDescriptionElement* pNew)
{
    if (pOld == pNew)
    {
        return;
    }
    ant::RebindChild(*_d->m_pStreamtypeDescription,
                     pNew ? &pNew->getStreamtype_description() : nullptr);
}

} // namespace model
} // namespace vexo
