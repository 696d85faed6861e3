/*
 * Loads, saves and creates session documents and hands out the cSessionModel that works on them.
 * The schema document is kept in a holder in the private object: LoadModel() and
 * CreateEmptyModel() pass the holder on to be filled, and SaveModel() passes it on to be written.
 * The shared document helpers get the session-specific parse and serialize calls as lambdas.
 */
#include <vexoxmlbinding/vexoxsdsession/model/modelrepository_session_model.h>

#include <vexoxmlbinding/common/document_repository.h>
#include <vexoxmlbinding/vexoxsdsession/model/session_model.h>
#include <vexoxmlbinding/vexoxsdsession/model/session_model_helper.h>

#include <vexoxsdsession/session.hxx>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdsession = vexo::xsd::session;

} // namespace

class cSessionModelRepository::cSessionModelRepositoryPrivate
    : public vexo_util::d_ptr_impl<cSessionModelRepository, cSessionModelRepositoryPrivate>
{
public:
    ant::cHeldDocument<xsdsession::Session> m_oDocument;
};

cSessionModelRepository::cSessionModelRepository()
{
    _d = new cSessionModelRepositoryPrivate();
    _d.Set_p(this);
}

cSessionModelRepository::~cSessionModelRepository()
{
    // Both steps belong in the destructor body, where _d is still alive. The holder is emptied
    // first, then ClearModel() runs.
    _d->m_oDocument.Replace(nullptr);
    ClearModel();
}

tResult cSessionModelRepository::SaveModel(std::ofstream& oStream)
{
    return ant::SaveDocument<xsdsession::Session>(
        _d->m_oDocument, "session", __FILE__,
        [&](const xsdsession::Session& oDocument)
        {
            // The stream belongs to the caller; it is neither opened nor closed here.
            xsdsession::serializeSession(oStream, oDocument,
                                         ant::DefaultNamespaceMap("vexo/xsd/session"), "UTF-8",
                                         ant::g_nBindingWriteFlags);
        });
}

tResult cSessionModelRepository::LoadModel(const std::string& strUrl,
                                           std::shared_ptr<IModel>& pModel)
{
    return ant::LoadDocument<cSessionModel, xsdsession::Session>(
        *this, _d->m_oDocument, strUrl, __FILE__,
        [&]()
        {
            // Offers two parse routes, one from an already parsed DOM document and one from the
            // file itself. Both use the same read flags, so that the route taken does not change
            // how the document is read.
            return ant::ReadKeptOrFile(
                *this, strUrl,
                [](const xercesc::DOMDocument& oParsed)
                { return xsdsession::parseSession(oParsed, ant::g_nBindingReadFlags); },
                [&]() { return xsdsession::parseSession(strUrl, ant::g_nBindingReadFlags); });
        },
        pModel);
}

std::shared_ptr<IModel> cSessionModelRepository::CreateEmptyModel()
{
    return ant::CreateDocument<cSessionModel>(*this, _d->m_oDocument,
                                              cSessionModelHelper::CreateEmptyDataObject());
}

tResult cSessionModelRepository::ParseFileVersion(const std::string& strPath,
                                                  tFileVersion& sVersion)
{
    // The base class call is what fills sVersion. The full parse drops its result, so it counts
    // just for whether it succeeds: parseSession() reports an unreadable document by throwing.
    return ant::CheckFileVersion(
        *this, [&]() { return cBaseModelRepository::ParseFileVersion(strPath, sVersion); }, strPath,
        __FILE__, [&]() { xsdsession::parseSession(strPath, ant::g_nBindingReadFlags); });
}

} // namespace model
} // namespace vexo
