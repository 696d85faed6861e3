/*
 * Makes a file reference element of the session document available as a model. URL, properties
 * URL, property set and name pass straight through to the bound element, both by method and
 * through the property table. The validation protocol takes another path: it is a reference to a
 * separate model, held in the private object and not written to the element here.
 */
#include <vexoxmlbinding/vexoxsdsession/model/file_ref_model.h>

namespace vexo
{
namespace model
{

namespace
{

typedef vexo::xsd::session::File_ref tFileRefElement;

} // namespace

const ant::cIndexedProperties<IFileRefModel>& IFileRefModel::GetPropertyTable()
{
    typedef IFileRefModel tModel;
    // The validation protocol is not listed, so code that walks this table does not reach it; it
    // has to use GetValidationProtocol().
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetUrl, &tModel::SetUrl>("Url"),
        ant::TextProperty<tModel, &tModel::GetPropertiesUrl, &tModel::SetPropertiesUrl>(
            "PropertiesUrl"),
        ant::TextProperty<tModel, &tModel::GetPropertySet, &tModel::SetPropertySet>("PropertySet"),
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IFileRefModel::GetMetaTypeStatic()
{
    return "file_ref";
}

class cFileRefModel::cFileRefModelPrivate
    : public vexo_util::d_ptr_impl<cFileRefModel, cFileRefModelPrivate>
{
public:
    // Refers to another model and not to a child element, which is why it is created with just a
    // name and its owner.
    std::shared_ptr<ant::cRefModelProperty<IValidationProtocolModel>> m_pValidationProtocol;
};

cFileRefModel::cFileRefModel(tVoid* pElement, IModel* pParent,
                             const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "FileRef", __FILE__)
{
    // The private object has to exist before the property can be stored in it.
    _d = new cFileRefModelPrivate();
    _d.Set_p(this);
    _d->m_pValidationProtocol = std::make_shared<ant::cRefModelProperty<IValidationProtocolModel>>(
        "validation_protocol", this);
}

// Defined in this source file because the private class is complete here.
cFileRefModel::~cFileRefModel() = default;

std::string cFileRefModel::GetUrl() const
{
    return ReadText(&tFileRefElement::getUrl);
}

tVoid cFileRefModel::SetUrl(const std::string& strUrl)
{
    Write(&tFileRefElement::setUrl, strUrl);
}

std::string cFileRefModel::GetPropertiesUrl() const
{
    return ReadText(&tFileRefElement::getProperties_url);
}

tVoid cFileRefModel::SetPropertiesUrl(const std::string& strUrl)
{
    Write(&tFileRefElement::setProperties_url, strUrl);
}

std::string cFileRefModel::GetPropertySet() const
{
    return ReadText(&tFileRefElement::getProperty_set);
}

tVoid cFileRefModel::SetPropertySet(const std::string& strPropertySet)
{
    Write(&tFileRefElement::setProperty_set, strPropertySet);
}

std::string cFileRefModel::GetName() const
{
    return ReadText(&tFileRefElement::getName);
}

tVoid cFileRefModel::SetName(const std::string& strName)
{
    Write(&tFileRefElement::setName, strName);
}

std::shared_ptr<IValidationProtocolModel> cFileRefModel::GetValidationProtocol() const
{
    return _d->m_pValidationProtocol->Get();
}

tVoid cFileRefModel::SetValidationProtocol(
    const std::shared_ptr<IValidationProtocolModel>& pProtocol)
{
    // The assignment goes to the property and not through Write(), so Dirty() is called
    // explicitly. That happens on each call, even if the same protocol is set again.
    _d->m_pValidationProtocol->Set(pProtocol);
    Dirty();
}

} // namespace model
} // namespace vexo
