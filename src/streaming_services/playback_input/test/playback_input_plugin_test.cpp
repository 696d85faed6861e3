// The plug-in file vexo_playback_input.vexoplugin as the runtime loads it:
// its one class, made by class identifier, with the refusals of the class
// factory; the input it makes offers the pins of the runtime's service.
#include "support/fake_playback_service.h"
#include "support/fake_runtime.h"
#include "support/result_code.h"

#include <vexostreaming3/sample_streaming_source_intf.h>
#include <vexostreaming3/streaming_source_intf.h>

#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/object_list.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vexo_playback_input_test
{
namespace
{

using vexo::dava::ant::IObject;
using vexo_streaming_test::code;

constexpr const char* s_strCid = "vexodat_file_player.streaming_source.vexo.cid";

TEST(PlaybackInputPluginFile, ItsClassByIdentifierOverTheRuntimesService)
{
    // Declared first, so it is destroyed after the service and the plug-in information.
    vexo_streaming_test::cFakeRuntime oRuntime;
    auto pJournal = std::make_shared<vexo_streaming_test::cCallJournal>();
    auto pService = make_object_ptr<cFakePlaybackService>(pJournal);
    pService->AddPin("video");
    // The service must be in the runtime before the input is constructed, because Construct looks
    // for it there.
    ASSERT_EQ(code(oRuntime.AddObject(pService, "playback")), 0);
    object_ptr<vexo::dava::ant::IPluginInfo> pInfo;
    ASSERT_EQ(code(oRuntime.Runtime().RegisterPlugin(VEXO_PLAYBACK_INPUT_PLUGIN, 1, pInfo, 0)), 0);
    {
        // The inner block ends the life of everything the plug-in made before the plug-in is
        // unregistered.
        const struct
        {
            const char* strCase;
            const char* strCid;
            // Whether the factory must deliver an object; the two refused identifiers must give a
            // failure and leave the pointer empty.
            bool bMade;
        } aCases[] = {
            {"empty", "", false},
            {"another class", "log_messages.streaming_source.vexo.cid", false},
            {"the input", s_strCid, true},
        };
        for (const auto& sCase : aCases)
        {
            SCOPED_TRACE(sCase.strCase);
            object_ptr<IObject> pObject;
            const tResult oResult =
                oRuntime.Runtime().CreateInstance(sCase.strCid, pObject, "playback_input");
            EXPECT_EQ(oResult.IsOk(), sCase.bMade);
            EXPECT_EQ(static_cast<bool>(pObject), sCase.bMade);
            // A refused identifier has nothing more to check.
            if (!pObject)
            {
                continue;
            }
            // Both interfaces are taken from the one object; the assertions below stop the test if
            // either is lacking.
            object_ptr<vexo::streaming::ant::IStreamingService> pState(pObject);
            object_ptr<vexo::streaming::ant::ISampleStreamingSource> pPins(pObject);
            ASSERT_TRUE(pState);
            ASSERT_TRUE(pPins);
            ASSERT_EQ(
                code(pState->SetState(vexo::streaming::ant::IStreamingService::State_Constructed)),
                0);
            // The pin "video" was added to the service alone, so finding it here shows that the
            // input registered it during Construct.
            object_ptr<IObject> pFound;
            EXPECT_EQ(code(pPins->FindPin("video", pFound)), 0);
            ASSERT_EQ(
                code(pState->SetState(vexo::streaming::ant::IStreamingService::State_Shutdown)), 0);
            // Only the code counts here: after shutdown the input no longer knows the name.
            EXPECT_EQ(code(pPins->FindPin("video", pFound)), code(ERR_NOT_FOUND));
        }
    }
    // Succeeds as the last step, when the loop has released each input it created.
    EXPECT_EQ(code(oRuntime.Runtime().UnregisterPlugin(pInfo, 0)), 0);
}

} // namespace
} // namespace vexo_playback_input_test
