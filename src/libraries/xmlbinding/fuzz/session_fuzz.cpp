// Reads arbitrary bytes as a session file: binding, model tree, edits of
// its includes, serialise; and through the session repository.
#include "config_fuzz_support.h"

using namespace vexo::model;
namespace xsdsession = vexo::xsd::session;

namespace
{

// Works on ISessionModel alone, so the lambda of the binding run and the pointer given to the
// repository run lead to the same changes.
tVoid Edit(ISessionModel& oSession)
{
    fuzz::EditList(oSession.GetIncludes());
    oSession.GetVexograph()->SetPropertiesUrl("p.vexoproperties");
    oSession.SetProperty(1, vexo_util::cVariant("Streaming"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    // Must come before both runs: g_nBindingReadFlags is 0x401 and includes dont_initialize, so
    // parseSession does not start Xerces-C itself.
    if (!fuzz::XmlReady())
    {
        return 0;
    }
    fuzz::ThroughTheBinding<cSessionModel, xsdsession::Session>(
        std::string(reinterpret_cast<const char*>(pData), szSize),
        [](std::istream& oInput) { return xsdsession::parseSession(oInput, ant::g_nBindingReadFlags); },
        [](cSessionModel& oSession) { Edit(oSession); },
        [](std::ostream& oOutput, const xsdsession::Session& oDocument)
        {
            // Serialises the document that the model tree was edited over, with the empty prefix
            // bound to the session namespace.
            xsdsession::serializeSession(oOutput, oDocument, ant::DefaultNamespaceMap("vexo/xsd/session"),
                                         "UTF-8", ant::g_nBindingWriteFlags);
        });
    fuzz::ThroughTheRepository<cSessionModelRepository, ISessionModel>(pData, szSize, ".vexosession", &Edit);
    return 0;
}
