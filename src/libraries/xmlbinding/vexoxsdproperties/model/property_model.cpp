/*
 * Exposes a bound property element as a model with name, value, type and an optional link, all of
 * them texts. It also holds references to two other models, the remote property and the property
 * description. The texts live in the element, whereas the references are held by the model and are
 * set without writing to the element here. Setters for references and the link mark the model
 * dirty themselves.
 */
#include <vexoxmlbinding/vexoxsdproperties/model/property_model.h>

#include <vexoxmlbinding/vexoxsdplugindescription/model/property_description_model_intf.h>

namespace vexo
{
namespace model
{

namespace
{

typedef vexo::xsd::properties::Property tPropertyElement;

} // namespace

// Lists the four texts only; the two model references are not in this table and are reached
// through their own methods.
const ant::cIndexedProperties<IPropertyModel>& IPropertyModel::GetPropertyTable()
{
    static const ant::cIndexedProperties<IPropertyModel> s_oProperties{
        ant::TextProperty<IPropertyModel, &IPropertyModel::GetName, &IPropertyModel::SetName>("Name"),
        ant::TextProperty<IPropertyModel, &IPropertyModel::GetValue, &IPropertyModel::SetValue>(
            "Value"),
        ant::TextProperty<IPropertyModel, &IPropertyModel::GetType, &IPropertyModel::SetType>("Type"),
        ant::TextProperty<IPropertyModel, &IPropertyModel::GetLink, &IPropertyModel::SetLink>("Link")};
    return s_oProperties;
}

std::string IPropertyModel::GetMetaTypeStatic()
{
    return "property";
}

cPropertyModel::cPropertyModel(tVoid* pElement, IModel* pParent,
                               const std::weak_ptr<IModelRepository>& pRepository)
    : cValidationReferenceModel(pElement, pParent, pRepository, "Property", __FILE__)
{
    MakeValidationProtocol();
    // References are made under a name of their own and start without a target being set here;
    // GetRemoteProperty() and GetPropertyDescription() read them.
    m_pRemote = MakeReference<IRemotePropertyModel>("remote_property");
    m_pDescription = MakeReference<IPropertyDescriptionModel>("property_description");
}

std::string cPropertyModel::GetName() const
{
    return ReadText(&tPropertyElement::getName);
}

tVoid cPropertyModel::SetName(const std::string& strName)
{
    Write(&tPropertyElement::setName, strName);
}

std::string cPropertyModel::GetValue() const
{
    return ReadText(&tPropertyElement::getValue);
}

// The text is stored as given; it is not checked against the type text.
tVoid cPropertyModel::SetValue(const std::string& strValue)
{
    Write(&tPropertyElement::setValue, strValue);
}

std::string cPropertyModel::GetType() const
{
    return ReadText(&tPropertyElement::getType);
}

tVoid cPropertyModel::SetType(const std::string& strType)
{
    Write(&tPropertyElement::setType, strType);
}

std::string cPropertyModel::GetLink() const
{
    // The link is optional in the element, so its presence must be tested before get(). No
    // element, no link and an empty link all give an empty string, so a caller cannot tell them
    // apart.
    const tPropertyElement* pElement = Element();
    if (pElement == nullptr || !pElement->getLink().present())
    {
        return std::string();
    }
    return pElement->getLink().get();
}

tVoid cPropertyModel::SetLink(const std::string& strLink)
{
    tPropertyElement* pElement = Element();
    // Without an element the text is not kept anywhere, so a later GetLink() returns an empty
    // string. An empty strLink is handed on like any other text rather than treated as a request
    // to remove the link.
    if (pElement != nullptr)
    {
        pElement->setLink(strLink);
    }
    Dirty();
}

std::shared_ptr<IRemotePropertyModel> cPropertyModel::GetRemoteProperty() const
{
    return m_pRemote->Get();
}

// Only the reference changes; the link text is left as it is, so a caller that needs both in step
// must set both.
tVoid cPropertyModel::SetRemoteProperty(const std::shared_ptr<IRemotePropertyModel>& pRemote)
{
    m_pRemote->Set(pRemote);
    Dirty();
}

std::shared_ptr<IPropertyDescriptionModel> cPropertyModel::GetPropertyDescription() const
{
    return m_pDescription->Get();
}

tVoid cPropertyModel::SetPropertyDescription(const std::shared_ptr<IPropertyDescriptionModel>& pDescription)
{
    m_pDescription->Set(pDescription);
    Dirty();
}

} // namespace model
} // namespace vexo
