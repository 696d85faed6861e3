#include <vexoxmlbinding/vexoxsdplugindescription/model/binding_object_description_model.h>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Binding_object_description tBindingObjectDescriptionElement;

} // namespace

const ant::cIndexedProperties<IBindingObjectDescriptionModel>&
IBindingObjectDescriptionModel::GetPropertyTable()
{
    typedef IBindingObjectDescriptionModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::TextProperty<tModel, &tModel::GetIid, &tModel::SetIid>("Iid"),
        ant::TextProperty<tModel, &tModel::GetProxyOid, &tModel::SetProxyOid>("ProxyOid"),
        ant::Int32Property<tModel, &tModel::GetDirection, &tModel::SetDirection>(
            "Direction", &ant::EmptyDefault),
        ant::TextProperty<tModel, &tModel::GetDescription, &tModel::SetDescription>("Description")};
    return s_oProperties;
}

std::string IBindingObjectDescriptionModel::GetMetaTypeStatic()
{
    return "binding_object_description";
}

class cBindingObjectDescriptionModel::cBindingObjectDescriptionModelPrivate
    : public vexo_util::d_ptr_impl<cBindingObjectDescriptionModel,
                                   cBindingObjectDescriptionModelPrivate>
{
public:
};

cBindingObjectDescriptionModel::cBindingObjectDescriptionModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "BindingObjectDescription", __FILE__)
{
    _d = new cBindingObjectDescriptionModelPrivate();
    _d.Set_p(this);
}

cBindingObjectDescriptionModel::~cBindingObjectDescriptionModel() = default;

std::string cBindingObjectDescriptionModel::GetName() const
{
    return ReadText(&tBindingObjectDescriptionElement::getName);
}

tVoid cBindingObjectDescriptionModel::SetName(const std::string& strName)
{
    Write(&tBindingObjectDescriptionElement::setName, strName);
}

std::string cBindingObjectDescriptionModel::GetIid() const
{
    return ReadText(&tBindingObjectDescriptionElement::getIid);
}

tVoid cBindingObjectDescriptionModel::SetIid(const std::string& strIid)
{
    Write(&tBindingObjectDescriptionElement::setIid, strIid);
}

std::string cBindingObjectDescriptionModel::GetProxyOid() const
{
    return ReadText(&tBindingObjectDescriptionElement::getProxy_oid);
}

tVoid cBindingObjectDescriptionModel::SetProxyOid(const std::string& strProxyOid)
{
    Write(&tBindingObjectDescriptionElement::setProxy_oid, strProxyOid);
}

tInt32 cBindingObjectDescriptionModel::GetDirection() const
{
    return ReadValue(&tBindingObjectDescriptionElement::getDirection);
}

tVoid cBindingObjectDescriptionModel::SetDirection(const tInt32& nDirection)
{
    Write(&tBindingObjectDescriptionElement::setDirection, nDirection);
}

std::string cBindingObjectDescriptionModel::GetDescription() const
{
    return ReadText(&tBindingObjectDescriptionElement::getDescription);
}

tVoid cBindingObjectDescriptionModel::SetDescription(const std::string& strDescription)
{
    Write(&tBindingObjectDescriptionElement::setDescription, strDescription);
}

tVoid cBindingObjectDescriptionModel::Rebound(tBindingObjectDescriptionElement* /*pOld*/,
                                              tBindingObjectDescriptionElement* /*pNew*/)
{
}

} // namespace model
} // namespace vexo
