/*
 * Exposes a bound streamtype description element as a model: the metatype name is read from and
 * written to the element, and the nested property descriptions appear as a list of child models.
 * The constructor attaches that list to the sequence inside the element, and Rebound() attaches it
 * to another sequence when the model changes its element. The model stores no name of its own, so
 * its name is the metatype name.
 */
#include <vexoxmlbinding/vexoxsdplugindescription/model/streamtype_description_model.h>

#include <vexoxmlbinding/vexoxsdplugindescription/model/property_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/description_children.h>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Streamtype_description tStreamtypeDescriptionElement;

} // namespace

// The table is a function-local static: it is built on the first call, and later calls return a
// reference to the same object.
const ant::cIndexedProperties<IStreamtypeDescriptionModel>&
IStreamtypeDescriptionModel::GetPropertyTable()
{
    typedef IStreamtypeDescriptionModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetMetatypeName, &tModel::SetMetatypeName>(
            "MetatypeName"),
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IStreamtypeDescriptionModel::GetMetaTypeStatic()
{
    return "streamtype_description";
}

class cStreamtypeDescriptionModel::cStreamtypeDescriptionModelPrivate
    : public vexo_util::d_ptr_impl<cStreamtypeDescriptionModel, cStreamtypeDescriptionModelPrivate>
{
public:
    std::shared_ptr<
        ant::cWrapperModelPropertyList<xsdpd::Property_description, IPropertyDescriptionModel>>
        m_pPropertyDescriptions;
};

cStreamtypeDescriptionModel::cStreamtypeDescriptionModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cValidationReferenceModel(pElement, pParent, pRepository, "StreamtypeDescription", __FILE__)
{
    // The private object must exist before the list can be stored in it, so these two lines come
    // first.
    _d = new cStreamtypeDescriptionModelPrivate();
    _d.Set_p(this);
    // A model may have no element; the list is then created with a null sequence instead of an
    // address inside the element.
    tStreamtypeDescriptionElement* pBound = Element();
    _d->m_pPropertyDescriptions = std::make_shared<
        ant::cWrapperModelPropertyList<xsdpd::Property_description, IPropertyDescriptionModel>>(
        "property_descriptions", this,
        ant::SequenceOf<xsdpd::Property_description>(
            pBound ? &pBound->getProperty_descriptions().getProperty_description() : nullptr),
        &ant::MakeElementModel<cPropertyDescriptionModel, xsdpd::Property_description>,
        &cPropertyDescriptionModelHelper::CreateEmptyDataObject);
    MakeValidationProtocol();
}

// Defaulted here rather than in the header because the private class is complete only in this
// file.
cStreamtypeDescriptionModel::~cStreamtypeDescriptionModel() = default;

std::string cStreamtypeDescriptionModel::GetName() const
{
    return GetMetatypeName();
}

// The argument is dropped because the name is derived; SetMetatypeName() is the call that changes
// what GetName() returns. The model is still marked dirty.
tVoid cStreamtypeDescriptionModel::SetName(const std::string& /*strName*/)
{
    Dirty();
}

std::string cStreamtypeDescriptionModel::GetMetatypeName() const
{
    return ReadText(&tStreamtypeDescriptionElement::getMetatype_name);
}

tVoid cStreamtypeDescriptionModel::SetMetatypeName(const std::string& strMetatypeName)
{
    Write(&tStreamtypeDescriptionElement::setMetatype_name, strMetatypeName);
}

std::shared_ptr<ant::IEventObjectList<IPropertyDescriptionModel>>
cStreamtypeDescriptionModel::GetPropertyDescriptions() const
{
    return _d->m_pPropertyDescriptions;
}

// The list works on a sequence that lives inside the element, so it must be moved along with the
// element. A null pNew gives it a null sequence.
tVoid cStreamtypeDescriptionModel::Rebound(tStreamtypeDescriptionElement* pOld,
                                           tStreamtypeDescriptionElement* pNew)
{
    // With the same element the sequence address has not changed, so the list keeps its source.
    if (pOld == pNew)
    {
        return;
    }
    _d->m_pPropertyDescriptions->SetSource(ant::SequenceOf<xsdpd::Property_description>(
        pNew ? &pNew->getProperty_descriptions().getProperty_description() : nullptr));
}

} // namespace model
} // namespace vexo
