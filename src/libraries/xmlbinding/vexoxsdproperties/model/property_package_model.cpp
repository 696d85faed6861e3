/*
 * Exposes a bound property package element as a model with a name and a list of property sets. The
 * name is read and written directly in the element, while the list builds set models over the
 * sequence inside it. The constructor and Rebound() obtain that sequence through the same helper,
 * so a missing element is handled alike in both.
 */
#include <vexoxmlbinding/vexoxsdproperties/model/property_package_model.h>

#include <vexoxmlbinding/vexoxsdproperties/model/propertyset_model_helper.h>

#include <vexoxmlbinding/common/element_children.h>

namespace vexo
{
namespace model
{

namespace
{

typedef vexo::xsd::properties::Property_package tPropertyPackageElement;
typedef vexo::xsd::properties::Property_set tSet;

// A null package leads to a null sequence pointer; otherwise the address refers to storage inside
// pPackage and must not outlive it.
std::shared_ptr<ant::ICollection<tSet>> SetsOf(tPropertyPackageElement* pPackage)
{
    return ant::SequenceOf(pPackage ? &pPackage->getProperty_sets().getProperty_set() : nullptr);
}

} // namespace

const ant::cIndexedProperties<IPropertyPackageModel>& IPropertyPackageModel::GetPropertyTable()
{
    static const ant::cIndexedProperties<IPropertyPackageModel> s_oProperties{
        ant::TextProperty<IPropertyPackageModel, &IPropertyPackageModel::GetName,
                          &IPropertyPackageModel::SetName>("Name")};
    return s_oProperties;
}

std::string IPropertyPackageModel::GetMetaTypeStatic()
{
    return "property_package";
}

class cPropertyPackageModel::cPropertyPackageModelPrivate
    : public vexo_util::d_ptr_impl<cPropertyPackageModel, cPropertyPackageModelPrivate>
{
public:
    // Created once in the constructor; later element changes swap its source, so pointers returned
    // by GetPropertySets() keep referring to the same list.
    std::shared_ptr<tPropertySetList> m_pPropertySets;
};

cPropertyPackageModel::cPropertyPackageModel(tVoid* pElement, IModel* pParent,
                                             const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "PropertyPackage", __FILE__)
{
    _d = new cPropertyPackageModelPrivate();
    _d.Set_p(this);
    // The list gets two functions: one makes a model for a set element, the other makes a blank
    // set element.
    _d->m_pPropertySets = std::make_shared<tPropertySetList>(
        "property_sets", this, SetsOf(Element()),
        &ant::MakeElementModel<cPropertySetModel, tSet>,
        &cPropertySetModelHelper::CreateEmptyDataObject);
}

cPropertyPackageModel::~cPropertyPackageModel() = default;

std::string cPropertyPackageModel::GetName() const
{
    return ReadText(&tPropertyPackageElement::getName);
}

tVoid cPropertyPackageModel::SetName(const std::string& strName)
{
    Write(&tPropertyPackageElement::setName, strName);
}

std::shared_ptr<ant::IEventObjectList<IPropertySetModel>>
cPropertyPackageModel::GetPropertySets() const
{
    return _d->m_pPropertySets;
}

// Reattaches the set list to the new package. If both pointers are equal the source is left alone.
tVoid cPropertyPackageModel::Rebound(tPropertyPackageElement* pOld, tPropertyPackageElement* pNew)
{
    if (pOld != pNew)
    {
        _d->m_pPropertySets->SetSource(SetsOf(pNew));
    }
}

} // namespace model
} // namespace vexo
