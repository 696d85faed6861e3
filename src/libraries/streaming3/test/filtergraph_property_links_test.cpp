// Property links: a property of an object inside the filter graph follows a
// property of the graph, from the moment the link is made; the failures of
// making one, and what is left when the target or the graph goes.
#include <vexostreaming3/filtergraph_iron.h>

#include "support/connection_ends.h"
#include "support/graph_listing.h"
#include "support/manual_active_runner.h"
#include "support/mixin_filter.h"
#include "support/result_code.h"
#include "support/result_text.h"

#include <vexobase/configuration_intf.h>
#include <vexobase/properties_intf.h>
#include <vexobase/property_path.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace vexo::streaming::ant;
using namespace vexo_streaming_test;
using vexo::base::ant::IConfiguration;
using vexo::base::ant::IProperties;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
typedef vexo::streaming::iron::cFilterGraph cIronFilterGraph;

// The parameter is not const, which selects the GetProperties overload that gives a writable set.
// The const overload is checked separately in FailuresLeaveNoLink.
object_ptr<IProperties> properties_of(IConfiguration& oConfiguration)
{
    object_ptr<IProperties> pProperties;
    EXPECT_EQ(code(oConfiguration.GetProperties(pProperties)), 0);
    return pProperties;
}

/// The value at @p strPath of @p oConfiguration; -1 when there is none.
tInt32 value_at(IConfiguration& oConfiguration, const char* strPath)
{
    // The fallback of -1 doubles as the sign for "no such property", so the tests only ever set
    // positive values.
    return vexo::base::catwo::get_property_by_path<tInt32>(*properties_of(oConfiguration).Get(),
                                                           strPath, -1);
}

// The graph "fg" has the source property "p" with value 5 and three possible targets: the runner
// "ar", the subgraph "sub", and the filter "flt", which offers no configuration and serves a
// failure case.
class FilterGraphPropertyLinks : public ::testing::Test
{
protected:
    FilterGraphPropertyLinks()
    {
        m_pGraph->SetName("fg");
        m_pSub->SetName("sub");
        for (const auto& pObject : {named(m_pRunner), named(m_pSub), named(m_pFilter)})
        {
            EXPECT_EQ(code(m_pGraph->AddNamedGraphObject(pObject, 0)), 0);
        }
        // The source has to exist before a link is made, since linking from an unknown property
        // fails.
        SetSource("p", 5);
    }

    // Creates the property if it is absent and changes it otherwise; either way the links from it
    // are expected to have acted when the call returns.
    void SetSource(const char* strName, tInt32 nValue)
    {
        ASSERT_EQ(code(vexo::base::ant::set_property<tInt32>(*properties_of(*m_pGraph.Get()).Get(),
                                                             strName, nValue)),
                  0);
    }

    // Declared first, so it is built before the runner and the graphs and destroyed after them.
    cClockRuntime m_oRuntime;
    object_ptr<cManualActiveRunner> m_pRunner = make_object_ptr<cManualActiveRunner>("ar");
    object_ptr<cIronFilterGraph> m_pSub = make_object_ptr<cIronFilterGraph>();
    object_ptr<cMixinFilter> m_pFilter = make_object_ptr<cMixinFilter>("flt");
    object_ptr<cIronFilterGraph> m_pGraph = make_object_ptr<cIronFilterGraph>();
};

} // namespace

TEST_F(FilterGraphPropertyLinks, ALinkCopiesAtOnceAndFollowsEveryChange)
{
    // Nothing changes "p" between making the link and the first check, so the 5 can only come from
    // the copy made by AddPropertyLink.
    ASSERT_EQ(code(m_pGraph->AddPropertyLink("p", "ar", "x")), 0);
    EXPECT_EQ(value_at(*m_pRunner.Get(), "x"), 5);
    SetSource("p", 6);
    EXPECT_EQ(value_at(*m_pRunner.Get(), "x"), 6);
}

TEST_F(FilterGraphPropertyLinks, APathNamesAPropertyBelowItsParents)
{
    const auto pSubProperties = properties_of(*m_pSub.Get());
    // A link creates the last part of its path but not the parents. With "a/b" in place, "c" and
    // "d" appear by themselves.
    ASSERT_EQ(code(vexo::base::elasto::create_property_tree(*pSubProperties.Get(), "a/b")), 0);
    ASSERT_EQ(code(m_pGraph->AddPropertyLink("p", "sub", "a/b/c")), 0);
    // Backslashes separate path parts as well: the link is made with them, and the value is read
    // back with slashes.
    ASSERT_EQ(code(m_pGraph->AddPropertyLink("p", "sub", "a\\b\\d")), 0);
    EXPECT_EQ(value_at(*m_pSub.Get(), "a/b/c"), 5);
    EXPECT_EQ(value_at(*m_pSub.Get(), "a/b/d"), 5);
    // A parent path the target lacks: the update is dropped, the source keeps its value.
    ASSERT_EQ(code(m_pGraph->AddPropertyLink("p", "sub", "none/e")), 0);
    // The two working links must still follow although the third cannot deliver. "p" becomes 9,
    // "a/b/c" follows to 9, and "none/e" stays at the fallback -1.
    SetSource("p", 9);
    EXPECT_EQ(value_at(*m_pSub.Get(), "a/b/c"), 9);
    EXPECT_EQ(value_at(*m_pSub.Get(), "none/e"), -1);
    EXPECT_EQ(value_at(*m_pGraph.Get(), "p"), 9);
}

TEST_F(FilterGraphPropertyLinks, TwoLinksFromOneSourceBothFollow)
{
    ASSERT_EQ(code(m_pGraph->AddPropertyLink("p", "ar", "x")), 0);
    // The target is put out of step on purpose. Without the 99, a value sent again by the second
    // registration could not be told from the old 5.
    ASSERT_EQ(code(vexo::base::ant::set_property<tInt32>(*properties_of(*m_pRunner.Get()).Get(),
                                                         "x", 99)),
              0);
    // Registering the second link sends the value to the first again.
    ASSERT_EQ(code(m_pGraph->AddPropertyLink("p", "sub", "y")), 0);
    EXPECT_EQ(value_at(*m_pRunner.Get(), "x"), 5);
    EXPECT_EQ(value_at(*m_pSub.Get(), "y"), 5);
    SetSource("p", 7);
    EXPECT_EQ(value_at(*m_pRunner.Get(), "x"), 7);
    EXPECT_EQ(value_at(*m_pSub.Get(), "y"), 7);
}

// Each case fails at a different step: finding the target, getting its configuration, and
// observing the source. The messages are compared as well as the codes, because the first and
// third case share ERR_NOT_FOUND.
TEST_F(FilterGraphPropertyLinks, FailuresLeaveNoLink)
{
    const struct
    {
        const char* strCase;
        const char* strSource;
        const char* strTarget;
        tInt32 nCode;
        // The innermost message expected; when empty, it is not compared.
        std::string strFirst;
        // The outermost message. It equals strFirst where the failure has a single level.
        std::string strLast;
    } aCases[] = {
        {"no such object", "p", "nobody", code(ERR_NOT_FOUND),
         "There is no graph object with the name 'nobody'.",
         "Unable to find target object 'nobody' for property link from 'p'"},
        {"no configuration", "p", "flt", code(ERR_NOT_SUPPORTED),
         "Target object 'flt' for property link from 'p' does not support IConfiguration.",
         "Target object 'flt' for property link from 'p' does not support IConfiguration."},
        {"no such source", "q", "ar", code(ERR_NOT_FOUND), "",
         "Unable to register property link observer for 'q'"},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        const tResult nResult = m_pGraph->AddPropertyLink(sCase.strSource, sCase.strTarget, "x");
        EXPECT_EQ(code(nResult), sCase.nCode);
        const auto vecLevels = message_levels(nResult);
        if (!sCase.strFirst.empty())
        {
            EXPECT_EQ(vecLevels.front(), sCase.strFirst);
        }
        EXPECT_EQ(vecLevels.back(), sCase.strLast);
    }
    // The source appears later: nothing was left registered for it.
    SetSource("q", 3);
    // Only the "no such source" case aimed at "ar", so a value of 3 here would mean that the
    // refused link had stayed behind.
    EXPECT_EQ(value_at(*m_pRunner.Get(), "x"), -1);

    EXPECT_EQ(code(m_pGraph->AttachConfiguration("other", *m_pSub.Get())), code(ERR_NOT_SUPPORTED));
    EXPECT_EQ(code(m_pGraph->DetachConfiguration("other")), code(ERR_NOT_SUPPORTED));
    object_ptr<const IProperties> pReadOnly;
    // The cast selects the const overload. Both overloads must give the same set, not a copy.
    ASSERT_EQ(code(static_cast<const cIronFilterGraph&>(*m_pGraph.Get()).GetProperties(pReadOnly)),
              0);
    EXPECT_EQ(pReadOnly.Get(), properties_of(*m_pGraph.Get()).Get());
}

// Both the graph's reference and the test's own are dropped before "p" changes. The change must
// still succeed, which SetSource asserts, so a dead link is no error for whoever sets the source.
TEST_F(FilterGraphPropertyLinks, ALinkWhoseTargetWentDoesNothing)
{
    auto pGone = make_object_ptr<cManualActiveRunner>("gone");
    ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(named(pGone), 0)), 0);
    ASSERT_EQ(code(m_pGraph->AddPropertyLink("p", "gone", "x")), 0);
    ASSERT_EQ(code(m_pGraph->RemoveNamedGraphObject("gone")), 0);
    pGone.Reset();
    SetSource("p", 8);
    EXPECT_EQ(value_at(*m_pGraph.Get(), "p"), 8);
}

TEST_F(FilterGraphPropertyLinks, LinksLeaveAPropertySetThatOutlivesTheGraph)
{
    ASSERT_EQ(code(m_pGraph->AddPropertyLink("p", "ar", "x")), 0);
    // This reference keeps the property set alive past the graph. The change to 11 then finds no
    // link to follow, so the runner keeps the 5 it got when the link was made.
    const auto pProperties = properties_of(*m_pGraph.Get());
    m_pGraph.Reset();
    ASSERT_EQ(code(vexo::base::ant::set_property<tInt32>(*pProperties.Get(), "p", 11)), 0);
    EXPECT_EQ(value_at(*m_pRunner.Get(), "x"), 5);
}
