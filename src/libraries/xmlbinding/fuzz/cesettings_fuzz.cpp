// Reads arbitrary bytes as an editor settings file: through the binding's
// stream overload into a Settings and a settings model over it (which adds
// the missing sections), and through the settings repository (file version
// check included); walks every tree, edits its lists and optional members
// and saves it. Bad input must give an error, never a crash.
#include "config_fuzz_support.h"

#include <vexoxmlbinding.h>

#include <cstdint>
#include <sstream>
#include <string>

using namespace vexo::model;
using namespace vexo::model::cesettings;

namespace
{

tVoid Walk(IModel& oModel, std::size_t nDepth)
{
    fuzz::Walk(oModel, nDepth, 8);
}

tVoid Edit(ISettingsModel& oSettings)
{
    const auto pDirectories = oSettings.GetPluginSettings()->GetPluginDirectories();
    if (pDirectories->Count() >= 2)
    {
        pDirectories->Swap(pDirectories->Get(0), pDirectories->Get(pDirectories->Count() - 1));
    }
    std::shared_ptr<IToolModel> pTool = oSettings.GetToolSettings()->GetTools()->Get(0);
    if (pTool)
    {
        oSettings.GetToolSettings()->GetTools()->Remove(pTool);
        pTool->SetShortcut("s");
        Walk(*pTool, 0);
    }
    oSettings.GetLaunchSettings()->GetLaunchers()->Create();
    oSettings.GetHomeSettings()->GetHomeEntries()->Create();
    oSettings.GetPluginSettings()->GetCePluginDirectories()->Create();
    oSettings.GetGraphEditorSettings()->SetProperty(3, vexo_util::cVariant(true));
    oSettings.SetProperty(4, vexo_util::cVariant("1"));
    oSettings.SetEnvironmentFile("fuzz.vexoenvironment");
}

tVoid ThroughTheBinding(const std::string& strText)
{
    std::unique_ptr<vexo::xsd::cesettings::Settings> pDocument;
    try
    {
        std::istringstream oInput(strText);
        pDocument = vexo::xsd::cesettings::parseSettings(oInput, ant::g_nBindingReadFlags);
    }
    catch (const ::xsd::cxx::tree::exception<char>&)
    {
        return;
    }
    {
        auto pSettings = std::make_shared<cSettingsModel>(pDocument.get());
        Walk(*pSettings, 0);
        Edit(*pSettings);
        Walk(*pSettings, 0);
        pSettings->SetData(nullptr);
        Walk(*pSettings, 0);
    }
    std::ostringstream oOutput;
    vexo::xsd::cesettings::serializeSettings(oOutput, *pDocument,
                                             ant::DefaultNamespaceMap("vexo/xsd/cesettings"),
                                             "UTF-8", ant::g_nBindingWriteFlags);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    if (!fuzz::XmlReady())
    {
        return 0;
    }
    ThroughTheBinding(std::string(reinterpret_cast<const char*>(pData), szSize));
    fuzz::ThroughTheRepository<cCesettingsModelRepository, ISettingsModel>(
        pData, szSize, ".vexosettings", &Edit, 8);
    return 0;
}
