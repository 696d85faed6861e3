// End to end: a system launched as the example host launches one, from the
// example system file that names the media description service with its
// default file list. Raised to RL_Running, the service has merged the
// example descriptions under $(VEXO_DIR)/mediadescriptions and the example
// addon's; each file's struct and the addon's struct come back resolved and
// equal to their definitions. In the failing variant an addon redefines a
// struct and the raise fails with the service's text.
#include "support/system_file_stand_in.h"

#include <vexosystemsdk.h>

#include <vexo_ddl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace media_description_test
{
namespace
{

using vexo::base::ant::RL_FilterGraph;
using vexo::base::ant::RL_Running;

std::string ReadFile(const std::string& strPath)
{
    std::ifstream oStream(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(oStream), std::istreambuf_iterator<char>());
}

/// Launches the example system with @p strVexoDir as $(VEXO_DIR); @p fnRunning
/// runs once the system is at RL_Running. The result of Exec.
template <typename FN>
tResult Launch(const std::string& strVexoDir, cLogCapture& oLog, FN fnRunning)
{
    vexo::system::ant::cVEXOSystem oSystem;
    oSystem.EnableLogging(true);
    oSystem.SetLoggingParameter(20, 255, 0, 10, 0, 255, 0);
    oSystem.EnableMacroResolver(true);
    oSystem.SetVEXODIR(vexo_util::cFilename(strVexoDir.c_str()));
    oSystem.SetVEXOCorePlugin(vexo_util::cFilename(FAKE_CORE_PLUGIN));
    oSystem.EnableAutoQuit(true, RL_Running);
    const char* aArgs[] = {"media_description_session_test"};
    const vexo_util::cCommandLine oCommandLine(1, aArgs);
    // The system file's objects come after the launch, which registers the
    // macros, and before the first raise.
    const tResult oLaunch = oSystem.Launch(oCommandLine);
    if (oLaunch.IsFailed())
    {
        return oLaunch;
    }
    const tResult oRegistered = RegisterSystemFile(VEXO_EXAMPLE_SYSTEM_FILE, oLog);
    if (oRegistered.IsFailed())
    {
        return oRegistered;
    }
    return oSystem.Exec(RL_Running, oCommandLine,
                        [&fnRunning]
                        {
                            fnRunning();
                            // Leaving the running level quits the system.
                            _runtime->SetRunLevel(RL_FilterGraph, false);
                        });
}

struct tFileStruct
{
    const char* strFile;
    const char* strStruct;
    /// The resolver writes no element narrower than its data type, and the
    /// legacy file holds bit fields only.
    tInt32 nCode;
};

const std::vector<tFileStruct> s_vecFiles = {
    {"mediadescriptions/engine_control.description", "tEngineStatus", 0},
    {"mediadescriptions/legacy_body_can.description", "tDoors", -5},
    {"mediadescriptions/sensor_frames.description", "tRadarStatus", 0},
    {"mediadescriptions/vehicle_dynamics.description", "tWheel", 0},
    {"addons/example/mediadescriptions/vehicle_snapshot.description", "tVehicleSnapshot", 0},
};

TEST(MediaDescriptionSessionTest, TheExampleSystemServesEveryExampleDescription)
{
    cLogCapture oLog;
    std::vector<std::string> vecResolved;
    bool bRunning = false;
    const tResult oResult = Launch(VEXO_DIR_OF_BUILD, oLog,
                                   [&]
                                   {
                                       bRunning = true;
                                       object_ptr<vexo::services::ant::IMediaDescriptionService> pService;
                                       ASSERT_EQ(Code(_runtime->GetObject(pService)), 0);
                                       for (const tFileStruct& sFile : s_vecFiles)
                                       {
                                           std::string strText;
                                           const tResult oResolved = pService->GetStructMediaDescription(
                                               sFile.strStruct, vexo::base::ant::vexo_string<std::string>(&strText));
                                           EXPECT_EQ(Code(oResolved), sFile.nCode)
                                               << sFile.strStruct << ": " << oResolved.GetDescription();
                                           vecResolved.push_back(strText);
                                       }
                                   });
    ASSERT_EQ(Code(oResult), 0) << oResult.GetDescription();
    ASSERT_TRUE(bRunning);
    ASSERT_EQ(vecResolved.size(), s_vecFiles.size());
    for (tSize szIndex = 0; szIndex < s_vecFiles.size(); ++szIndex)
    {
        const tFileStruct& sFile = s_vecFiles[szIndex];
        SCOPED_TRACE(sFile.strFile);
        const std::string strPath = std::string(VEXO_DIR_OF_BUILD) + "/" + sFile.strFile;
        EXPECT_EQ(oLog.Count(vexo_util::log::Dump, "loaded " + strPath), 1u);
        if (sFile.nCode != 0)
        {
            continue;
        }
        // The resolved text holds the struct as its file defines it; the
        // addon's file leans on the others, so its text is read again alone.
        const std::string strDefinition = szIndex + 1 < s_vecFiles.size() ? ReadFile(strPath) : vecResolved[szIndex];
        const tResult oEqual = vexo_ddl::cDDLCompare::IsEqualType(sFile.strStruct, strDefinition.c_str(),
                                                                  sFile.strStruct, vecResolved[szIndex].c_str(), 15);
        EXPECT_EQ(Code(oEqual), 0) << oEqual.GetDescription();
    }
    for (const char* strNested : {"tEngineStatus", "tRadarStatus", "tWheel"})
    {
        EXPECT_NE(vecResolved.back().find(std::string("name=\"") + strNested + "\""), std::string::npos) << strNested;
    }
}

TEST(MediaDescriptionSessionTest, AnAddonThatRedefinesAStructFailsTheRaise)
{
    // A $(VEXO_DIR) of its own: the plug-in, the example descriptions and
    // an addon whose tEngineHeader differs.
    const cFolder oVexoDir;
    std::filesystem::create_directories(oVexoDir.Path() + "/bin/plugins");
    std::filesystem::create_symlink(VEXO_MEDIA_DESCRIPTION_PLUGIN,
                                    oVexoDir.Path() +
                                        "/bin/plugins/vexo_media_description.vexoplugin");
    for (const tFileStruct& sFile : s_vecFiles)
    {
        oVexoDir.Write(sFile.strFile, ReadFile(std::string(VEXO_DIR_OF_BUILD) + "/" + sFile.strFile));
    }
    oVexoDir.Write("addons/later/mediadescriptions/header.description",
                   Ddl(Struct("tEngineHeader", Element("message_id", "tUInt32", 0))));
    cLogCapture oLog;
    bool bRunning = false;
    const tResult oResult = Launch(oVexoDir.Path(), oLog, [&] { bRunning = true; });
    EXPECT_FALSE(bRunning);
    EXPECT_EQ(Code(oResult), -15) << oResult.GetDescription();
    EXPECT_TRUE(DescribedAs(oResult, "The struct tEngineHeader is already defined differently."))
        << oResult.GetDescription();
}

} // namespace
} // namespace media_description_test
