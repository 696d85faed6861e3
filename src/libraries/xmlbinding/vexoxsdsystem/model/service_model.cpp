/*
 * Models a service element of a system document. Class id, object id and run level pass straight
 * through to the element, and the name is derived from the object id. Validation protocol, base
 * properties and service description are references to other models, held in the private object;
 * their setters store the reference and then call Dirty(). A shared usage flag can be attached as
 * well.
 */
#include <vexoxmlbinding/vexoxsdsystem/model/service_model.h>

namespace vexo
{
namespace model
{

namespace
{
typedef vexo::xsd::system::Service tServiceElement;
} // namespace

const ant::cIndexedProperties<IServiceModel>& IServiceModel::GetPropertyTable()
{
    typedef IServiceModel tModel;
    // Name is listed like the other texts although it has no storage of its own: reading it gives
    // the object id, and writing it ends in SetName(). The model references are not part of the
    // table.
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetClassid, &tModel::SetClassid>("Classid"),
        ant::TextProperty<tModel, &tModel::GetObjectid, &tModel::SetObjectid>("Objectid"),
        ant::TextProperty<tModel, &tModel::GetRunlevel, &tModel::SetRunlevel>("Runlevel"),
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IServiceModel::GetMetaTypeStatic()
{
    return "service";
}

class cServiceModel::cServiceModelPrivate
    : public vexo_util::d_ptr_impl<cServiceModel, cServiceModelPrivate>
{
public:
    // This and the next two properties point to models outside the element, so they are created
    // with a name and an owner only.
    std::shared_ptr<ant::cRefModelProperty<IValidationProtocolModel>> m_pValidationProtocol;
    std::shared_ptr<ant::cRefModelProperty<IPropertySetModel>> m_pBaseProperties;
    std::shared_ptr<ant::cRefModelProperty<IServiceDescriptionModel>> m_pServiceDescription;
    // Shared with whoever passed it to HolderOwnShipOf(); null until then.
    std::shared_ptr<bool> m_pUsage;
};

cServiceModel::cServiceModel(tVoid* pElement, IModel* pParent,
                             const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "Service", __FILE__)
{
    _d = new cServiceModelPrivate();
    _d.Set_p(this);
    _d->m_pValidationProtocol = std::make_shared<ant::cRefModelProperty<IValidationProtocolModel>>(
        "validation_protocol", this);
    _d->m_pBaseProperties =
        std::make_shared<ant::cRefModelProperty<IPropertySetModel>>("base_properties", this);
    _d->m_pServiceDescription = std::make_shared<ant::cRefModelProperty<IServiceDescriptionModel>>(
        "service_description", this);
}

cServiceModel::~cServiceModel() = default;

std::string cServiceModel::GetClassid() const
{
    return ReadText(&tServiceElement::getClassid);
}

tVoid cServiceModel::SetClassid(const std::string& strClassid)
{
    Write(&tServiceElement::setClassid, strClassid);
}

std::string cServiceModel::GetObjectid() const
{
    return ReadText(&tServiceElement::getObjectid);
}

tVoid cServiceModel::SetObjectid(const std::string& strObjectid)
{
    Write(&tServiceElement::setObjectid, strObjectid);
}

// The run level is handled as text here and is not converted to or checked as a number.
std::string cServiceModel::GetRunlevel() const
{
    return ReadText(&tServiceElement::getRunlevel);
}

tVoid cServiceModel::SetRunlevel(const std::string& strRunlevel)
{
    Write(&tServiceElement::setRunlevel, strRunlevel);
}

// The object id doubles as the name. After SetObjectid("clock"), GetName() returns "clock" too.
std::string cServiceModel::GetName() const
{
    return GetObjectid();
}

// The argument is ignored and the object id stays as it is, so the name changes through
// SetObjectid(). Dirty() is called all the same.
tVoid cServiceModel::SetName(const std::string& /*strName*/)
{
    Dirty();
}

std::shared_ptr<IValidationProtocolModel> cServiceModel::GetValidationProtocol() const
{
    return _d->m_pValidationProtocol->Get();
}

tVoid cServiceModel::SetValidationProtocol(
    const std::shared_ptr<IValidationProtocolModel>& pProtocol)
{
    // Sets the reference and leaves the service element untouched, hence the explicit Dirty(). The
    // setters for base properties and service description do the same.
    _d->m_pValidationProtocol->Set(pProtocol);
    Dirty();
}

std::shared_ptr<IPropertySetModel> cServiceModel::GetBaseProperties() const
{
    return _d->m_pBaseProperties->Get();
}

tVoid cServiceModel::SetBaseProperties(const std::shared_ptr<IPropertySetModel>& pProperties)
{
    _d->m_pBaseProperties->Set(pProperties);
    Dirty();
}

std::shared_ptr<IServiceDescriptionModel> cServiceModel::GetServiceDescription() const
{
    return _d->m_pServiceDescription->Get();
}

tVoid cServiceModel::SetServiceDescription(
    const std::shared_ptr<IServiceDescriptionModel>& pDescription)
{
    _d->m_pServiceDescription->Set(pDescription);
    Dirty();
}

// Stores a share of the flag, which keeps the bool alive at least until another pointer, or null,
// is passed in. The flag's value is neither read nor changed here, and Dirty() is not called.
tVoid cServiceModel::HolderOwnShipOf(const std::shared_ptr<bool>& pFlag)
{
    _d->m_pUsage = pFlag;
}

} // namespace model
} // namespace vexo
