#include <vexoxmlbinding/vexoxsdplugindescription/model/property_list_enumeration_model.h>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Property_list_enumeration tPropertyListEnumerationElement;

} // namespace

const ant::cIndexedProperties<IPropertyListEnumerationModel>&
IPropertyListEnumerationModel::GetPropertyTable()
{
    typedef IPropertyListEnumerationModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::TextProperty<tModel, &tModel::GetValue, &tModel::SetValue>("Value")};
    return s_oProperties;
}

std::string IPropertyListEnumerationModel::GetMetaTypeStatic()
{
    return "property_list_enumeration";
}

class cPropertyListEnumerationModel::cPropertyListEnumerationModelPrivate
    : public vexo_util::d_ptr_impl<cPropertyListEnumerationModel,
                                   cPropertyListEnumerationModelPrivate>
{
public:
};

cPropertyListEnumerationModel::cPropertyListEnumerationModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "PropertyListEnumeration", __FILE__)
{
    _d = new cPropertyListEnumerationModelPrivate();
    _d.Set_p(this);
}

cPropertyListEnumerationModel::~cPropertyListEnumerationModel() = default;

std::string cPropertyListEnumerationModel::GetName() const
{
    return ReadText(&tPropertyListEnumerationElement::getName);
}

tVoid cPropertyListEnumerationModel::SetName(const std::string& strName)
{
    Write(&tPropertyListEnumerationElement::setName, strName);
}

std::string cPropertyListEnumerationModel::GetValue() const
{
    return ReadText(&tPropertyListEnumerationElement::getValue);
}

tVoid cPropertyListEnumerationModel::SetValue(const std::string& strValue)
{
    Write(&tPropertyListEnumerationElement::setValue, strValue);
}

tVoid cPropertyListEnumerationModel::Rebound(tPropertyListEnumerationElement* /*pOld*/,
                                             tPropertyListEnumerationElement* /*pNew*/)
{
}

} // namespace model
} // namespace vexo
