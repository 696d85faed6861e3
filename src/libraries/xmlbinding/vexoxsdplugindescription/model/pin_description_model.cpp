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
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::Int32Property<tModel, &tModel::GetDirection, &tModel::SetDirection>(
            "Direction", &ant::EmptyDefault),
        ant::TextProperty<tModel, &tModel::GetDescription, &tModel::SetDescription>("Description")};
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
    ant::cReleasedChildren m_oReleased;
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

tVoid cPinDescriptionModel::SetStreamtypeDescription(
    const std::shared_ptr<IStreamtypeDescriptionModel>& pStreamtypeDescription)
{
    tPinDescriptionElement* pElement = Element();
    _d->m_oReleased.Replace(*_d->m_pStreamtypeDescription, pStreamtypeDescription,
                            pElement != nullptr ? &pElement->getStreamtype_description() : nullptr);
    Dirty();
}

tInt32 cPinDescriptionModel::GetDirection() const
{
    return ReadValue(&tPinDescriptionElement::getDirection);
}

tVoid cPinDescriptionModel::SetDirection(const tInt32& nDirection)
{
    Write(&tPinDescriptionElement::setDirection, nDirection);
}

std::string cPinDescriptionModel::GetDescription() const
{
    return ReadText(&tPinDescriptionElement::getDescription);
}

tVoid cPinDescriptionModel::SetDescription(const std::string& strDescription)
{
    Write(&tPinDescriptionElement::setDescription, strDescription);
}

tVoid cPinDescriptionModel::Rebound(tPinDescriptionElement* pOld, tPinDescriptionElement* pNew)
{
    if (pOld == pNew)
    {
        return;
    }
    _d->m_oReleased.Unbind();
    ant::RebindChild(*_d->m_pStreamtypeDescription,
                     pNew ? &pNew->getStreamtype_description() : nullptr);
}

} // namespace model
} // namespace vexo
