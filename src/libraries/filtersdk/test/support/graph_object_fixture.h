// The set-up most graph object tests share: a runtime whose error handling
// records what runners report, a graph named "g" and, inside it, a
// recording graph object named "flt".
//
//     TEST_F(GraphObjectFixture, ...)
//     {
//         auto* pReader = m_oObject.CreateInputPin<cScriptedReader>("in", nullptr, true, false);
//         ...
//         EXPECT_EQ(Reported(), (tReports{{"g.flt.process_in", ERR_NOT_IMPL}}));
//     }
#ifndef VEXOFILTERSDK_TEST_SUPPORT_GRAPH_OBJECT_FIXTURE_H
#define VEXOFILTERSDK_TEST_SUPPORT_GRAPH_OBJECT_FIXTURE_H

#include "support/fake_runtime.h"
#include "support/recording_error_handling.h"
#include "support/recording_graph_object.h"

#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/named_graph_object_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vexo_filtersdk_test
{

/// A plain named object, the graph an element lives in.
class cNamedParent
    : public vexo::streaming::ant::named_graph_object<vexo::streaming::ant::INamedGraphObject>
{
public:
    explicit cNamedParent(const char* strName) { SetName(strName); }

    const vexo::dava::ant::IObject* AsParent() const
    {
        const vexo::streaming::ant::INamedGraphObject& oNamed = *this;
        return &oNamed;
    }
};

/// (full name of the reporting item, error code)
typedef std::vector<std::pair<std::string, tInt32>> tReports;

/// Members are made in this order: the runtime first, so that the runners
/// find the error handling when they are named.
struct tGraphObjectSetUp
{
    tGraphObjectSetUp() { m_oRuntime.AddObject(m_pErrors, "error_handling.service.vexo.cid"); }

    /// What the runners' error handlers received.
    tReports Reported() const
    {
        tReports vecReports;
        for (const auto& sRecord : m_pErrors->Handled())
        {
            vecReports.emplace_back(sRecord.strSource, sRecord.nCode);
        }
        return vecReports;
    }

    vexo_streaming_test::cFakeRuntime m_oRuntime;
    vexo::dava::ant::object_ptr<vexo_streaming_test::cRecordingErrorHandling> m_pErrors =
        vexo_streaming_test::make_recording_error_handling();
    vexo::dava::ant::object_ptr<cNamedParent> m_pGraph =
        vexo::dava::ant::make_object_ptr<cNamedParent>("g");
};

class GraphObjectFixture : public ::testing::Test, protected tGraphObjectSetUp
{
protected:
    GraphObjectFixture() { m_oObject.SetParent(m_pGraph->AsParent()); }

    cRecordingGraphObject m_oObject{"flt"};
};

} // namespace vexo_filtersdk_test

#endif // VEXOFILTERSDK_TEST_SUPPORT_GRAPH_OBJECT_FIXTURE_H
