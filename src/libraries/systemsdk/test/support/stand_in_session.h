// A session for tests of what reaches the running session: its graphs are
// set by the test, every other operation answers ERR_NOT_IMPL.
#ifndef VEXOSYSTEMSDK_TEST_SUPPORT_STAND_IN_SESSION_H
#define VEXOSYSTEMSDK_TEST_SUPPORT_STAND_IN_SESSION_H

#include <vexosystemsdk/session_intf.h>

#include <vexostreaming3/filtergraph_intf.h>
#include <vexostreaming3/streaming_graph_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>

namespace vexo_test
{

// Stands in for a session so that code asking for the current graphs can be tested without real
// ones being set up. A test assigns the two public graph members, and the two getters hand these
// to the caller, or fail as long as the member is empty. The graphs are independent of each other,
// so setting just one lets a test drive the half-configured case. Names, files and active-graph
// selection are not stored: setters drop their arguments and the matching getters leave the output
// string untouched.
class cStandInSession : public vexo::dava::catwo::object<vexo::services::ant::ISession>
{
public:
    typedef vexo::base::ant::IString IString;
    typedef vexo::streaming::ant::IFilterGraph IFilterGraph;
    typedef vexo::streaming::ant::IStreamingGraph IStreamingGraph;

    tResult SetSessionName(const tChar*) override { return ERR_NOT_IMPL; }
    tResult GetSessionName(IString&&) override { return ERR_NOT_IMPL; }
    tResult SetSystemFile(const tChar*, const tChar*) override { return ERR_NOT_IMPL; }
    tResult GetSystemFile(IString&&) const override { return ERR_NOT_IMPL; }
    tResult GetSystemPropertiesFile(IString&&) const override { return ERR_NOT_IMPL; }
    tResult SetGraphFile(const tChar*, const tChar*) override { return ERR_NOT_IMPL; }
    tResult GetGraphFile(IString&&) const override { return ERR_NOT_IMPL; }
    tResult GetGraphPropertiesFile(IString&&) const override { return ERR_NOT_IMPL; }
    /// ERR_POINTER while m_pFilterGraph is empty.
    tResult GetCurrentFilterGraph(vexo::dava::ant::iobject_ptr<IFilterGraph>& pGraph) const override
    {
        // The early return leaves the caller's pGraph as it was. With a graph set, the result of
        // Reset is passed on, so success here means that pGraph took the graph.
        if (!m_pFilterGraph)
        {
            return ERR_POINTER;
        }
        return pGraph.Reset(m_pFilterGraph);
    }
    /// ERR_POINTER while m_pStreamingGraph is empty.
    tResult
    GetCurrentStreamingGraph(vexo::dava::ant::iobject_ptr<IStreamingGraph>& pGraph) const override
    {
        if (!m_pStreamingGraph)
        {
            return ERR_POINTER;
        }
        return pGraph.Reset(m_pStreamingGraph);
    }
    tResult SetActiveFilterGraph(const tChar*) override { return ERR_NOT_IMPL; }
    tResult GetActiveFilterGraph(IString&&) const override { return ERR_NOT_IMPL; }
    tResult SetActiveStreamingGraph(const tChar*) override { return ERR_NOT_IMPL; }
    tResult GetActiveStreamingGraph(IString&&) const override { return ERR_NOT_IMPL; }

    // Both start empty, so a freshly built session fails both graph queries until the test assigns
    // them.
    vexo::dava::ant::object_ptr<IFilterGraph> m_pFilterGraph;
    vexo::dava::ant::object_ptr<IStreamingGraph> m_pStreamingGraph;
};

} // namespace vexo_test

#endif // VEXOSYSTEMSDK_TEST_SUPPORT_STAND_IN_SESSION_H
