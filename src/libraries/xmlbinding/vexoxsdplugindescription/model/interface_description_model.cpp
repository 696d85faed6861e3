#include <vexoxmlbinding/vexoxsdplugindescription/model/interface_description_model.h>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Interface_description tInterfaceDescriptionElement;

} // namespace

const ant::cIndexedProperties<IInterfaceDescriptionModel>&
IInterfaceDescriptionModel::GetPropertyTable()
{
    typedef IInterfaceDescriptionModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetIid, &tModel::SetIid>("Iid"),
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IInterfaceDescriptionModel::GetMetaTypeStatic()
{
    return "interface_description";
}

class cInterfaceDescriptionModel::cInterfaceDescriptionModelPrivate
    : public vexo_util::d_ptr_impl<cInterfaceDescriptionModel, cInterfaceDescriptionModelPrivate>
{
public:
};

cInterfaceDescriptionModel::cInterfaceDescriptionModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cValidationReferenceModel(pElement, pParent, pRepository, "InterfaceDescription", __FILE__)
{
    _d = new cInterfaceDescriptionModelPrivate();
    _d.Set_p(this);
    MakeValidationProtocol();
}

cInterfaceDescriptionModel::~cInterfaceDescriptionModel() = default;

std::string cInterfaceDescriptionModel::GetName() const
{
    return GetIid();
}

tVoid cInterfaceDescriptionModel::SetName(const std::string& /*strName*/)
{
    Dirty();
}

std::string cInterfaceDescriptionModel::GetIid() const
{
    return ReadText(&tInterfaceDescriptionElement::getIid);
}

tVoid cInterfaceDescriptionModel::SetIid(const std::string& strIid)
{
    Write(&tInterfaceDescriptionElement::setIid, strIid);
}

tVoid cInterfaceDescriptionModel::Rebound(tInterfaceDescriptionElement* /*pOld*/,
                                          tInterfaceDescriptionElement* /*pNew*/)
{
}

} // namespace model
} // namespace vexo
