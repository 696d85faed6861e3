/*
 * Exposes the bound remote element as a model with a name and a list of session remote
 * connections. The name has a default that comes from the schema type, and the property table
 * entry is written out by hand to supply it. The connection list works on the sequence inside the
 * element and is moved to the new sequence by Rebound().
 */
#include <vexoxmlbinding/vexoxsdremote/model/remote_model.h>

#include <vexoxmlbinding/vexoxsdremote/model/session_remote_connection_model_helper.h>

#include <vexoxmlbinding/common/element_children.h>

namespace vexo
{
namespace model
{

namespace
{

typedef vexo::xsd::remote::Remote tRemoteElement;
typedef vexo::xsd::remote::Session_remote_connection tConnection;

// Looks up the connection sequence inside the remote element and passes a null pointer on when
// there is no element.
std::shared_ptr<ant::ICollection<tConnection>> ConnectionsOf(tRemoteElement* pRemote)
{
    return ant::SequenceOf(pRemote ? &pRemote->getSession_remote_connections().getSession_remote_connection() : nullptr);
}

// Takes the default from the generated element type, so the text is not repeated here and follows
// the schema.
vexo_util::cVariant RemoteNameDefault()
{
    return vexo_util::cVariant(tRemoteElement::getNameDefaultValue().c_str());
}

} // namespace

const ant::cIndexedProperties<IRemoteModel>& IRemoteModel::GetPropertyTable()
{
    typedef IRemoteModel tModel;
    // The entry consists of the property name, the default function and two lambdas that convert
    // between text and variant. The default is given as a function pointer, so it is looked up
    // when asked for and not when the table is built.
    static const ant::cIndexedProperties<tModel> s_oProperties{
        {"Name", &RemoteNameDefault,
         [](const tModel& oModel, vexo_util::cVariant& oValue)
         { oValue = ant::TextValue(oModel.GetName()); },
         [](tModel& oModel, const vexo_util::cVariant& oValue)
         { oModel.SetName(ant::TextOf(oValue)); }}};
    return s_oProperties;
}

std::string IRemoteModel::GetMetaTypeStatic()
{
    return "remote";
}

class cRemoteModel::cRemoteModelPrivate
    : public vexo_util::d_ptr_impl<cRemoteModel, cRemoteModelPrivate>
{
public:
    std::shared_ptr<tConnectionList> m_pConnections;
};

cRemoteModel::cRemoteModel(tVoid* pElement, IModel* pParent,
                           const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "Remote", __FILE__)
{
    _d = new cRemoteModelPrivate();
    _d.Set_p(this);
    // Attaches the list to the current element, if there is one, and gives it the functions for
    // wrapping a connection and for creating a blank one.
    _d->m_pConnections = std::make_shared<tConnectionList>(
        "session_remote_connections", this, ConnectionsOf(Element()),
        &ant::MakeElementModel<cSessionRemoteConnectionModel, tConnection>,
        &cSessionRemoteConnectionModelHelper::CreateEmptyDataObject);
}

cRemoteModel::~cRemoteModel() = default;

std::string cRemoteModel::GetName() const
{
    return ReadText(&tRemoteElement::getName);
}

tVoid cRemoteModel::SetName(const std::string& strName)
{
    Write(&tRemoteElement::setName, strName);
}

// The returned pointer stays the same across element changes, because only the list's source is
// replaced.
std::shared_ptr<ant::IEventObjectList<ISessionRemoteConnectionModel>>
cRemoteModel::GetSessionRemoteConnections() const
{
    return _d->m_pConnections;
}

// The old sequence belongs to pOld, so the list must be given the one in pNew. Equal pointers need
// no work.
tVoid cRemoteModel::Rebound(tRemoteElement* pOld, tRemoteElement* pNew)
{
    if (pOld != pNew)
    {
        _d->m_pConnections->SetSource(ConnectionsOf(pNew));
    }
}

} // namespace model
} // namespace vexo
