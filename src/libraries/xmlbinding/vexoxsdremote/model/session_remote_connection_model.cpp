/*
 * Exposes one remote connection XML element as a model whose values can be reached by method or
 * through a property table. A table entry calls the interface's getter or setter, and the bound
 * model forwards that call to ReadText(), ReadValue() or Write() with the matching member of the
 * schema class. The accessors store nothing themselves, so the values live in the element.
 */
#include <vexoxmlbinding/vexoxsdremote/model/session_remote_connection_model.h>

namespace vexo
{
namespace model
{

namespace
{

typedef vexo::xsd::remote::Session_remote_connection tSessionRemoteConnectionElement;

// Takes the default from the schema class, so the property table and CreateEmptyDataObject() in
// the matching helper agree on the same name.
vexo_util::cVariant ConnectionNameDefault()
{
    return vexo_util::cVariant(tSessionRemoteConnectionElement::getNameDefaultValue().c_str());
}

} // namespace

const ant::cIndexedProperties<ISessionRemoteConnectionModel>&
ISessionRemoteConnectionModel::GetPropertyTable()
{
    typedef ISessionRemoteConnectionModel tModel;
    // Built once, on the first call, and shared by all instances, so it holds accessors and no
    // values. Name is spelled out because it brings its own default function, Connected because it
    // carries a bool instead of text.
    static const ant::cIndexedProperties<tModel> s_oProperties{
        {"Name", &ConnectionNameDefault,
         [](const tModel& oModel, vexo_util::cVariant& oValue)
         { oValue = ant::TextValue(oModel.GetName()); },
         [](tModel& oModel, const vexo_util::cVariant& oValue)
         { oModel.SetName(ant::TextOf(oValue)); }},
        ant::TextProperty<tModel, &tModel::GetUrl, &tModel::SetUrl>("Url"),
        {"Connected", &ant::BoolDefault,
         [](const tModel& oModel, vexo_util::cVariant& oValue) { oValue = oModel.GetConnected(); },
         [](tModel& oModel, const vexo_util::cVariant& oValue)
         { oModel.SetConnected(oValue.GetBool()); }},
        ant::TextProperty<tModel, &tModel::GetStatus, &tModel::SetStatus>("Status")};
    return s_oProperties;
}

std::string ISessionRemoteConnectionModel::GetMetaTypeStatic()
{
    return "session_remote_connection";
}

cSessionRemoteConnectionModel::cSessionRemoteConnectionModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "SessionRemoteConnection", __FILE__)
{
}

std::string cSessionRemoteConnectionModel::GetName() const
{
    return ReadText(&tSessionRemoteConnectionElement::getName);
}

tVoid cSessionRemoteConnectionModel::SetName(const std::string& strName)
{
    Write(&tSessionRemoteConnectionElement::setName, strName);
}

std::string cSessionRemoteConnectionModel::GetUrl() const
{
    return ReadText(&tSessionRemoteConnectionElement::getUrl);
}

tVoid cSessionRemoteConnectionModel::SetUrl(const std::string& strUrl)
{
    Write(&tSessionRemoteConnectionElement::setUrl, strUrl);
}

// The schema getter yields a bool, hence ReadValue() where the text fields use ReadText().
tBool cSessionRemoteConnectionModel::GetConnected() const
{
    return ReadValue(&tSessionRemoteConnectionElement::getConnected);
}

tVoid cSessionRemoteConnectionModel::SetConnected(const tBool& bConnected)
{
    Write(&tSessionRemoteConnectionElement::setConnected, bConnected);
}

std::string cSessionRemoteConnectionModel::GetStatus() const
{
    return ReadText(&tSessionRemoteConnectionElement::getStatus);
}

tVoid cSessionRemoteConnectionModel::SetStatus(const std::string& strStatus)
{
    Write(&tSessionRemoteConnectionElement::setStatus, strStatus);
}

} // namespace model
} // namespace vexo
