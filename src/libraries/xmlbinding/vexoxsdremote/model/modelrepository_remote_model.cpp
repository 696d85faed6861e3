/*
 * Loads, saves and creates remote documents, keeping the current one in a single holder that all
 * three operations share. Shared helpers run each operation, and this class supplies the model
 * type together with the parse and serialize callbacks. File versions are not read from disk: the
 * expected version is reported for each path.
 */
#include <vexoxmlbinding/vexoxsdremote/model/modelrepository_remote_model.h>

#include <vexoxmlbinding/common/document_repository.h>
#include <vexoxmlbinding/vexoxsdremote/model/remote_model.h>
#include <vexoxmlbinding/vexoxsdremote/model/remote_model_helper.h>

#include <vexoxsdremote/remote.hxx>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdremote = vexo::xsd::remote;

} // namespace

class cRemoteModelRepository::cRemoteModelRepositoryPrivate
    : public vexo_util::d_ptr_impl<cRemoteModelRepository, cRemoteModelRepositoryPrivate>
{
public:
    // Holds the document behind the current model and is emptied in the destructor.
    ant::cHeldDocument<xsdremote::Remote> m_oDocument;
};

cRemoteModelRepository::cRemoteModelRepository()
{
    _d = new cRemoteModelRepositoryPrivate();
    _d.Set_p(this);
}

cRemoteModelRepository::~cRemoteModelRepository()
{
    // Both steps run in the destructor body because the private object is still available there:
    // first the holder is emptied, then the model is cleared.
    _d->m_oDocument.Replace(nullptr);
    ClearModel();
}

tResult cRemoteModelRepository::SaveModel(std::ofstream& oStream)
{
    return ant::SaveDocument<xsdremote::Remote>(
        _d->m_oDocument, "remote-connection", __FILE__,
        [&](const xsdremote::Remote& oDocument)
        {
            xsdremote::serializeRemote(oStream, oDocument,
                                       ant::DefaultNamespaceMap("vexo/xsd/remote"), "UTF-8",
                                       ant::g_nBindingWriteFlags);
        });
}

// The callback parses straight from strUrl. It captures the arguments by reference and so must not
// be kept beyond this call.
tResult cRemoteModelRepository::LoadModel(const std::string& strUrl,
                                          std::shared_ptr<IModel>& pModel)
{
    return ant::LoadDocument<cRemoteModel, xsdremote::Remote>(
        *this, _d->m_oDocument, strUrl, __FILE__,
        [&]() { return xsdremote::parseRemote(strUrl, ant::g_nBindingReadFlags); }, pModel);
}

std::shared_ptr<IModel> cRemoteModelRepository::CreateEmptyModel()
{
    return ant::CreateDocument<cRemoteModel>(*this, _d->m_oDocument,
                                             cRemoteModelHelper::CreateEmptyDataObject());
}

// The path is ignored and the call succeeds even for a file that does not exist. A caller that
// compares sVersion with the expected version finds them equal, so unreadable content only shows
// up in LoadModel().
tResult cRemoteModelRepository::ParseFileVersion(const std::string& /*strPath*/,
                                                 tFileVersion& sVersion)
{
    sVersion = GetExpectedFileVersion();
    return ERR_NOERROR;
}

} // namespace model
} // namespace vexo
