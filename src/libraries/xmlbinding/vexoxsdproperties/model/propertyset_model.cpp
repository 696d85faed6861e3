/*
 * Exposes a bound property set element as a model with a name, a list of properties and references
 * to three other models: the remote set, the set description and the target. Name and properties
 * belong to the element, so the list has to follow when the element changes. The references belong
 * to the model and are not touched by such a change here. Setting one marks the model dirty.
 */
#include <vexoxmlbinding/vexoxsdproperties/model/propertyset_model.h>

#include <vexoxmlbinding/vexoxsdproperties/model/property_model_helper.h>

#include <vexoxmlbinding/common/element_children.h>
#include <vexoxmlbinding/vexoxsdgraph/model/contains_properties_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/property_set_description_model_intf.h>

namespace vexo
{
namespace model
{

namespace
{

typedef vexo::xsd::properties::Property_set tPropertysetElement;
typedef vexo::xsd::properties::Property tProperty;

// Finds the sequence of properties inside the set element. For a null set it passes a null pointer
// on, so callers need no check of their own.
std::shared_ptr<ant::ICollection<tProperty>> PropertiesOf(tPropertysetElement* pSet)
{
    return ant::SequenceOf(pSet ? &pSet->getProperties().getProperty() : nullptr);
}

} // namespace

// Only the name can be reached through this table; the property list and the references have their
// own methods.
const ant::cIndexedProperties<IPropertySetModel>& IPropertySetModel::GetPropertyTable()
{
    static const ant::cIndexedProperties<IPropertySetModel> s_oProperties{
        ant::TextProperty<IPropertySetModel, &IPropertySetModel::GetName,
                          &IPropertySetModel::SetName>("Name")};
    return s_oProperties;
}

std::string IPropertySetModel::GetMetaTypeStatic()
{
    return "property_set";
}

class cPropertySetModel::cPropertySetModelPrivate
    : public vexo_util::d_ptr_impl<cPropertySetModel, cPropertySetModelPrivate>
{
public:
    // The same list object serves for the model's whole life; Rebound() changes only the sequence
    // behind it.
    std::shared_ptr<tPropertyList> m_pProperties;
    std::shared_ptr<ant::cRefModelProperty<IRemotePropertySetModel>> m_pRemote;
    std::shared_ptr<ant::cRefModelProperty<IPropertySetDescriptionModel>> m_pDescription;
    std::shared_ptr<ant::cRefModelProperty<IContainsPropertiesModel>> m_pTarget;
};

cPropertySetModel::cPropertySetModel(tVoid* pElement, IModel* pParent,
                                     const std::weak_ptr<IModelRepository>& pRepository)
    : cValidationReferenceModel(pElement, pParent, pRepository, "PropertySet", __FILE__)
{
    _d = new cPropertySetModelPrivate();
    _d.Set_p(this);
    // Built from the element the base class already holds, with one function to wrap an existing
    // property and another to create a blank one.
    _d->m_pProperties = std::make_shared<tPropertyList>(
        "properties", this, PropertiesOf(Element()),
        &ant::MakeElementModel<cPropertyModel, tProperty>,
        &cPropertyModelHelper::CreateEmptyDataObject);
    MakeValidationProtocol();
    // The references must be made before their getters and setters are used, since those
    // dereference the pointers without a check. The texts name each reference and differ from one
    // another.
    _d->m_pRemote = MakeReference<IRemotePropertySetModel>("remote_property_set");
    _d->m_pDescription = MakeReference<IPropertySetDescriptionModel>("property_set_description");
    _d->m_pTarget = MakeReference<IContainsPropertiesModel>("target_model");
}

cPropertySetModel::~cPropertySetModel() = default;

std::string cPropertySetModel::GetName() const
{
    return ReadText(&tPropertysetElement::getName);
}

tVoid cPropertySetModel::SetName(const std::string& strName)
{
    Write(&tPropertysetElement::setName, strName);
}

// Returns the shared list itself, not a copy, so changes made through it affect this set.
std::shared_ptr<ant::IEventObjectList<IPropertyModel>> cPropertySetModel::GetProperties() const
{
    return _d->m_pProperties;
}

std::shared_ptr<IRemotePropertySetModel> cPropertySetModel::GetRemotePropertySet() const
{
    return _d->m_pRemote->Get();
}

// Replaces the reference and marks the set dirty, even if the same model is set again. The
// properties in the list are not linked to their remote counterparts here.
tVoid cPropertySetModel::SetRemotePropertySet(const std::shared_ptr<IRemotePropertySetModel>& pRemote)
{
    _d->m_pRemote->Set(pRemote);
    Dirty();
}

std::shared_ptr<IPropertySetDescriptionModel> cPropertySetModel::GetPropertySetDescription() const
{
    return _d->m_pDescription->Get();
}

tVoid cPropertySetModel::SetPropertySetDescription(
    const std::shared_ptr<IPropertySetDescriptionModel>& pDescription)
{
    _d->m_pDescription->Set(pDescription);
    Dirty();
}

std::shared_ptr<IContainsPropertiesModel> cPropertySetModel::GetTargetModel() const
{
    return _d->m_pTarget->Get();
}

// Sets this side only; nothing in this method tells the target model about the set.
tVoid cPropertySetModel::SetTargetModel(const std::shared_ptr<IContainsPropertiesModel>& pTarget)
{
    _d->m_pTarget->Set(pTarget);
    Dirty();
}

// Moves the property list to the sequence in pNew, or to a null one when pNew is null. An
// unchanged element is skipped because the list already works on the right sequence.
tVoid cPropertySetModel::Rebound(tPropertysetElement* pOld, tPropertysetElement* pNew)
{
    if (pOld != pNew)
    {
        _d->m_pProperties->SetSource(PropertiesOf(pNew));
    }
}

} // namespace model
} // namespace vexo
