// Reads arbitrary bytes as a system file: through the binding's stream
// overload into a System and a model tree over it, and through the
// repository (file version check included); walks every tree, edits its
// lists and saves it. Bad input must give an error, never a crash.
#include "config_fuzz_support.h"

#include <vexoxmlbinding.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

using namespace vexo::model;

namespace
{

tVoid Walk(IModel& oModel, std::size_t nDepth)
{
    fuzz::Walk(oModel, nDepth, 8);
}

tVoid Edit(ISystemModel& oSystem)
{
    const auto pServices = oSystem.GetServices();
    if (pServices->Count() >= 2)
    {
        pServices->Swap(pServices->Get(0), pServices->Get(pServices->Count() - 1));
    }
    std::shared_ptr<IPlatformModel> pPlatform = oSystem.GetDependencies()->Get(0);
    if (pPlatform)
    {
        pPlatform->GetLibraries()->Create();
        oSystem.GetDependencies()->Remove(pPlatform);
        Walk(*pPlatform, 0);
    }
    oSystem.GetDebugPlugins()->Add(oSystem.GetPlugins()->Get(0));
    oSystem.ContainsServiceCID("kernel.service.vexo.cid");
    oSystem.ContainsServiceIID("kernel.iid");
}

tVoid ThroughTheBinding(const std::string& strText)
{
    std::unique_ptr<vexo::xsd::system::System> pDocument;
    try
    {
        std::istringstream oInput(strText);
        pDocument = vexo::xsd::system::parseSystem(oInput, ant::g_nBindingReadFlags);
    }
    catch (const ::xsd::cxx::tree::exception<char>&)
    {
        return;
    }
    {
        auto pSystem = std::make_shared<cSystemModel>(pDocument.get());
        Walk(*pSystem, 0);
        Edit(*pSystem);
        Walk(*pSystem, 0);
    }
    std::ostringstream oOutput;
    vexo::xsd::system::serializeSystem(oOutput, *pDocument,
                                       ant::DefaultNamespaceMap("vexo/xsd/system"), "UTF-8",
                                       ant::g_nBindingWriteFlags);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    if (!fuzz::XmlReady())
    {
        return 0;
    }
    ThroughTheBinding(std::string(reinterpret_cast<const char*>(pData), szSize));
    fuzz::ThroughTheRepository<cSystemModelRepository, ISystemModel>(pData, szSize, ".vexosystem",
                                                                     &Edit, 8);
    return 0;
}
