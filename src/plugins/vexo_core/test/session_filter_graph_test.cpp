// The session's share of filter graph building: the connection creation
// state it keeps from $(VEXO_CONNECTION_CREATION_STATE), the current filter
// graph it hands out, and the active filter graph fixed while that graph is
// built. Each case runs in a process of its own.
#include <vexocore/session.h>

#include "own_process.h"
#include "support/session_test_support.h"
#include "system_test_support.h"

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/testing/installed_runtime.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::dava::testing::cInstalledRuntime;
using vexo::services::ant::cSession;
using vexo::streaming::ant::IFilterGraph;
using vexo_core_test::Code;
using vexo_core_test::cSessionFiles;
using vexo_core_test::FirstLine;
using vexo_core_test::TextOf;
using vexo_test::run_in_own_process;

namespace
{

// One row pairs the macro's text with the number that both the session and the built filter graph
// must report.
struct tStateCase
{
    /// The environment's value of the macro; null: not set.
    const char* strValue;
    // Eight bits wide, so the row with "260" expects 260 - 256 = 4.
    tUInt8 ui8State;
};

// An unset macro gives 3, while text that is no number, such as "abc", gives 0 and not that
// default. "0x2" gives 2, so hexadecimal text is accepted.
TEST(SessionFilterGraphTest, ConnectionCreationStateFromTheMacro)
{
    // Without a runtime resolver the macro comes from the environment.
    const std::vector<tStateCase> vecCases = {
        {nullptr, 3}, {"4", 4}, {"abc", 0}, {"260", 4}, {"0x2", 2},
    };
    for (const tStateCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strValue != nullptr ? sCase.strValue : "<unset>");
        // setenv changes the environment of the whole process, so a process per row keeps one
        // row's value from reaching the next.
        run_in_own_process(
            [&sCase]
            {
                // The null row removes the variable explicitly; otherwise a value inherited from
                // the calling shell would be tested in place of the default.
                if (sCase.strValue != nullptr)
                {
                    ::setenv("VEXO_CONNECTION_CREATION_STATE", sCase.strValue, 1);
                }
                else
                {
                    ::unsetenv("VEXO_CONNECTION_CREATION_STATE");
                }
                vexo::model::test::InitXml();
                // Locals are destroyed in reverse order, so pSession drops its reference while the
                // session files and the runtime still exist.
                cInstalledRuntime oRuntime;
                cSessionFiles oFiles;
                const object_ptr<cSession> pSession = make_object_ptr<cSession>();
                ASSERT_TRUE(pSession->SetSessionFile(oFiles.File("demo.vexosession").c_str()).IsOk());
                ASSERT_TRUE(pSession->CreateStreamingGraph().IsOk());
                const tResult oResult = pSession->CreateFilterGraph();
                ASSERT_TRUE(oResult.IsOk()) << oResult.GetDescription();

                EXPECT_EQ(sCase.ui8State, pSession->GetConnectionCreationState());
                // Stops here on a null graph, since the next check dereferences it.
                ASSERT_TRUE(pSession->GetFilterGraph());
                EXPECT_EQ(sCase.ui8State, static_cast<tUInt8>(
                                              pSession->GetFilterGraph()->GetConnectionCreationState()));
            });
    }
}

// The name is locked from CreateFilterGraph until ReleaseFilterGraph: the same
// SetActiveFilterGraph("Other") is refused before the release and accepted after it.
TEST(SessionFilterGraphTest, ActiveFilterGraphIsFixedWhileTheFilterGraphIsBuilt)
{
    run_in_own_process(
        []
        {
            vexo::model::test::InitXml();
            cInstalledRuntime oRuntime;
            cSessionFiles oFiles;
            const object_ptr<cSession> pSession = make_object_ptr<cSession>();
            ASSERT_TRUE(pSession->SetSessionFile(oFiles.File("demo.vexosession").c_str()).IsOk());
            ASSERT_TRUE(pSession->CreateStreamingGraph().IsOk());
            ASSERT_TRUE(pSession->CreateFilterGraph().IsOk());

            // Holds its own reference to the graph, which the name check after the release relies
            // on.
            object_ptr<IFilterGraph> pGraph;
            ASSERT_TRUE(pSession->GetCurrentFilterGraph(pGraph).IsOk());
            EXPECT_EQ("Main", TextOf([&](auto&& s) { return pGraph->GetName(std::move(s)); }));
            const tResult oRefused = pSession->SetActiveFilterGraph("Other");
            EXPECT_EQ(ERR_INVALID_STATE.error_code, Code(oRefused));
            EXPECT_EQ("You cannot change the active filter graph while filtergraph is created.",
                      FirstLine(oRefused));
            // The refused call must not have changed the name halfway.
            EXPECT_EQ("Main", TextOf([&](auto&& s) { return pSession->GetActiveFilterGraph(std::move(s)); }));

            object_ptr<vexo::dava::ant::IObject> pDocked;
            // Finding "Main" here gives the later ERR_NOT_FOUND its meaning: the release took the
            // graph out, it was not absent all along.
            EXPECT_TRUE(pSession->GetStreamingGraph()->GetNamedGraphObject("Main", pDocked).IsOk());

            EXPECT_TRUE(pSession->ReleaseFilterGraph().IsOk());
            // Out of the streaming graph; the copy handed out outlives the release.
            EXPECT_EQ(ERR_NOT_FOUND.error_code,
                      Code(pSession->GetStreamingGraph()->GetNamedGraphObject("Main", pDocked)));
            EXPECT_TRUE(TextOf([&](auto&& s) { return pGraph->GetName(std::move(s)); }) == "Main");
            // A fresh pointer, because pGraph still holds the released graph; the session itself
            // no longer has one to hand out and answers ERR_POINTER.
            object_ptr<IFilterGraph> pAfter;
            EXPECT_EQ(ERR_POINTER.error_code, Code(pSession->GetCurrentFilterGraph(pAfter)));
            EXPECT_TRUE(pSession->SetActiveFilterGraph("Other").IsOk());
            // Releasing again with no filter graph built succeeds, so callers may repeat the
            // release.
            EXPECT_TRUE(pSession->ReleaseFilterGraph().IsOk());
        });
}

} // namespace
