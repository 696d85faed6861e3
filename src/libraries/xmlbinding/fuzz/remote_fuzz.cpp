// Reads arbitrary bytes as a remote-connection file: binding, model tree,
// edits of its connections, serialise; and through the remote repository.
#include "config_fuzz_support.h"

using namespace vexo::model;
namespace xsdremote = vexo::xsd::remote;

namespace
{

// Takes the interface rather than cRemoteModel, so the binding run and the repository run share
// the same edits.
tVoid Edit(IRemoteModel& oRemote)
{
    const auto pConnections = oRemote.GetSessionRemoteConnections();
    fuzz::EditList(pConnections);
    // The index is taken after EditList, from the list as edited. With three connections left it
    // is 2; with none left there is no last one, hence the null test before the property is set.
    const auto pLast = pConnections->Get(pConnections->Count() - 1);
    if (pLast)
    {
        pLast->SetProperty(2, vexo_util::cVariant(true));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    if (!fuzz::XmlReady())
    {
        return 0;
    }
    // The string is built with an explicit length, so zero bytes inside the input reach the parser
    // instead of ending the text.
    fuzz::ThroughTheBinding<cRemoteModel, xsdremote::Remote>(
        std::string(reinterpret_cast<const char*>(pData), szSize),
        [](std::istream& oInput) { return xsdremote::parseRemote(oInput, ant::g_nBindingReadFlags); },
        [](cRemoteModel& oRemote) { Edit(oRemote); },
        [](std::ostream& oOutput, const xsdremote::Remote& oDocument)
        {
            xsdremote::serializeRemote(oOutput, oDocument, ant::DefaultNamespaceMap("vexo/xsd/remote"),
                                       "UTF-8", ant::g_nBindingWriteFlags);
        });
    fuzz::ThroughTheRepository<cRemoteModelRepository, IRemoteModel>(pData, szSize, ".xml", &Edit);
    return 0;
}
