// The source is never called once it is stopped or gone, whatever became of
// the runtime that it found the logging service in: it stops after the
// runtime stopped, and it is destroyed while it streams. Each case then
// logs; the sanitizers see any call into a freed source.
#include <vexologmessages/log_source.h>

#include "support/log_source_setup.h"
#include "support/result_code.h"

#include <gtest/gtest.h>

#include <string>

namespace vexo_log_messages_test
{
namespace
{

using vexo_streaming_test::code;

TEST(LogSourceLifetime, StopsAfterTheRuntimeStoppedAndIsCalledNoMore)
{
    const struct
    {
        const char* strCase;
        bool bWholeRuntime; // else only the logging service left it
    } aCases[] = {{"the service left the runtime", false}, {"the runtime is gone", true}};
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        cLogSourceSetUp<> oSetUp;
        ASSERT_EQ(code(oSetUp.SetState(s3)), 0);
        oSetUp.Log(30, "streaming", "test");
        if (sCase.bWholeRuntime)
        {
            oSetUp.StopRuntime();
        }
        else
        {
            ASSERT_EQ(code(oSetUp.Runtime().UnregisterObject(oSetUp.LoggingObject(), "logging")),
                      0);
        }
        EXPECT_EQ(code(oSetUp.SetState(s2)), 0);
        EXPECT_EQ(oSetUp.GetState(), s2);
        oSetUp.Log(30, "stopped", "test");
        oSetUp.Source().Reset();
        oSetUp.Log(30, "destroyed", "test");
        EXPECT_EQ(oSetUp.Probe().MessagesFrom("test"), (tTexts{"streaming"}));
        EXPECT_EQ(oSetUp.Console().MessagesFrom({"test"}),
                  (tTexts{"streaming", "stopped", "destroyed"}));
    }
}

TEST(LogSourceLifetime, DestroyedWhileStreamingIsCalledNoMore)
{
    for (const tForwarding& sCase : g_aForwardings)
    {
        SCOPED_TRACE(sCase.strCase);
        cLogSourceSetUp<> oSetUp(sCase.nQueuePeriod);
        ASSERT_EQ(code(oSetUp.SetState(s3)), 0);
        oSetUp.Log(30, "streaming", "test");
        ASSERT_TRUE(oSetUp.Probe().WaitFor("test", 1));
        oSetUp.Source().Reset();
        oSetUp.Log(30, "destroyed", "test");
        EXPECT_TRUE(oSetUp.Console().WaitFor("test", 2));
        EXPECT_EQ(oSetUp.Probe().MessagesFrom("test"), (tTexts{"streaming"}));
    }
}

} // namespace
} // namespace vexo_log_messages_test
