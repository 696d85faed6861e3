#include <vexoxmlbinding/vexoxsdremote/model/session_remote_connection_model.h>

namespace vexo
{
namespace model
{

namespace
{

typedef vexo::xsd::remote::Session_remote_connection tElement;

vexo_util::cVariant NameDefault()
{
    return vexo_util::cVariant(tElement::getNameDefaultValue().c_str());
}

} // namespace

const ant::cIndexedProperties<ISessionRemoteConnectionModel>&
ISessionRemoteConnectionModel::GetPropertyTable()
{
    typedef ISessionRemoteConnectionModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        {"Name", &NameDefault,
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
    return ReadText(&tElement::getName);
}

tVoid cSessionRemoteConnectionModel::SetName(const std::string& strName)
{
    Write(&tElement::setName, strName);
}

std::string cSessionRemoteConnectionModel::GetUrl() const
{
    return ReadText(&tElement::getUrl);
}

tVoid cSessionRemoteConnectionModel::SetUrl(const std::string& strUrl)
{
    Write(&tElement::setUrl, strUrl);
}

tBool cSessionRemoteConnectionModel::GetConnected() const
{
    return ReadValue(&tElement::getConnected);
}

tVoid cSessionRemoteConnectionModel::SetConnected(const tBool& bConnected)
{
    Write(&tElement::setConnected, bConnected);
}

std::string cSessionRemoteConnectionModel::GetStatus() const
{
    return ReadText(&tElement::getStatus);
}

tVoid cSessionRemoteConnectionModel::SetStatus(const std::string& strStatus)
{
    Write(&tElement::setStatus, strStatus);
}

} // namespace model
} // namespace vexo
