// The registry of connection rules: which rule serves each pair of kinds,
// in which order the rules are tried, the category each gives with the
// connector present and absent, and the refusals of pairs no rule takes.
#include "../src/private/graph_connections/connection_mediators.h"

#include "support/connection_ends.h"
#include "support/connection_mediators_inspection.h"
#include "support/recording_ports.h"
#include "support/result_code.h"

#include <vexostreaming3/graph_connection_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace vexo_streaming_test;
using vexo::dava::ant::dava_object_ptr_cast;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::IFilterGraphConnection;
using vexo::streaming::ant::IRunner;
using vexo::streaming::ant::ITriggerPipeItem;
using vexo::streaming::ant::ITriggerPipeSource;
using vexo::streaming::private_implementations::cConnectionMediators;
using vexo::streaming::private_implementations::cConnectionMediatorsInspection;

// Both ends of a connection travel in this pointer type. A default-constructed tEnd() is null,
// which is how the refusal tests below pass "no source" or an empty destination.
typedef cConnectionEnds::tEnd tEnd;

// Short names keep the rule table readable. In that table a dynamic_ value is expected only when
// the named connector cannot be found, and immediate appears only in rows whose connector names
// are empty.
constexpr tUInt32 immediate = IFilterGraphConnection::immediate;
constexpr tUInt32 static_out = IFilterGraphConnection::static_out;
constexpr tUInt32 static_in = IFilterGraphConnection::static_in;
constexpr tUInt32 dynamic_in = IFilterGraphConnection::dynamic_in;
constexpr tUInt32 dynamic_out = IFilterGraphConnection::dynamic_out;
constexpr tUInt32 dynamic_runner = IFilterGraphConnection::dynamic_runner;

// The fixed first line of a refusal by IsSupported. The list of acceptable kinds follows directly
// after the line break, so a refusal without a list ends with that line break.
constexpr const char* g_strRefusal =
    "The source can only be connected with objects of the following types:\n";

/// The category, or the code of what GetCategory threw plus 1000 (codes
/// are negative, categories small).
tInt64 category_or_thrown(const tEnd& pSource, const char* strSource, const tEnd& pDest,
                          const char* strDest)
{
    // GetCategory returns a category on success but throws a tResult on refusal. Folding both into
    // one number lets a table loop compare them with a single EXPECT_EQ and go on to the next row
    // instead of ending the test with an exception.
    try
    {
        return cConnectionMediators::GetCategory(pSource, strSource, pDest, strDest);
    }
    catch (const tResult& oResult)
    {
        // With a code of -20, for instance, the caller would see 980, which shows up in the
        // failure output as a refusal and not as a category.
        return 1000 + code(oResult);
    }
}

// Members are built in the order they are declared and destroyed in reverse, so the runtime exists
// before the connection ends are created and outlives them. Keep m_oRuntime first.
class ConnectionRegistry : public ::testing::Test
{
protected:
    cClockRuntime m_oRuntime;
    cConnectionEnds m_oEnds;
};

// One rule of the registry with a pair of objects it should serve. The same pair is checked twice,
// once with connector names that exist and once with names that do not.
struct tRowCase
{
    // Rules are counted from 1, since the inspection helper answers 0 for a pair that no rule
    // takes.
    std::size_t nRow;
    const char* strPair;
    tEnd pSource;
    tEnd pDest;
    const char* strSourceConnector;
    const char* strDestConnector;
    // Expected category when the connector names of this row are used. For rows with two empty
    // names there is no connector to find.
    tUInt32 nPresent;
    // Expected category when both names are replaced by "missing". It differs from nPresent just
    // for the rows that name a connector: row 12 goes from static_in to dynamic_in, while row 28
    // stays at static_out.
    tUInt32 nAbsent;
};

} // namespace

// Walks the whole registry in rule order. A new, removed or moved rule has to be reflected in the
// table, as the row numbers are positions in the registry and later tests refer to the same
// numbers.
TEST_F(ConnectionRegistry, EveryRuleServesItsPairWithItsCategories)
{
    const cConnectionEnds& o = m_oEnds;
    // Row 23 needs one and the same filter at both ends, so the pointer is fetched once and used
    // twice.
    const tEnd pFilter = o.Filter();
    const std::vector<tRowCase> vecRows = {
        {1, "stream -> input pin", o.Stream(), o.InPin(), "", "", immediate, immediate},
        {2, "stream -> runner", o.Stream(), o.Runner(), "", "", immediate, immediate},
        {3, "output pin -> stream", o.OutPin(), o.Stream(), "", "", immediate, immediate},
        {4, "proxy -> client", o.Proxy(), o.Client(), "", "", immediate, immediate},
        {5, "server -> proxy", o.Server(), o.Proxy(), "", "", immediate, immediate},
        {6, "client port -> client", o.ClientPort(), o.Client(), "", "", immediate, immediate},
        {7, "runner port -> runner", o.RunnerPort(), o.Runner(), "", "", immediate, immediate},
        {8, "active runner -> runner", o.ActiveRunner(), o.Runner(), "", "", immediate, immediate},
        {9, "runner -> runner", o.Runner(), o.Runner("run2"), "", "", immediate, immediate},
        {10, "runner -> output pin", o.Runner(), o.OutPin(), "", "", immediate, immediate},
        {11, "input pin -> runner", o.InPin(), o.Runner(), "", "", immediate, immediate},
        {12, "stream -> filter", o.Stream(), o.Filter(), "", "in", static_in, dynamic_in},
        {13, "stream -> data out-port", o.Stream(), o.DataOutPort(), "", "", immediate, immediate},
        {14, "data in-port -> stream", o.DataInPort(), o.Stream(), "", "", immediate, immediate},
        {15, "filter -> stream", o.Filter(), o.Stream(), "out", "", static_out, dynamic_out},
        {16, "proxy -> filter", o.Proxy(), o.Filter(), "", "cli",
         IFilterGraphConnection::static_client, IFilterGraphConnection::dynamic_client},
        {17, "proxy -> server port", o.Proxy(), o.ServerPort(), "", "", immediate, immediate},
        {18, "filter -> proxy", o.Filter(), o.Proxy(), "srv", "",
         IFilterGraphConnection::static_server, IFilterGraphConnection::dynamic_server},
        {19, "client port -> filter", o.ClientPort(), o.Filter(), "", "cli",
         IFilterGraphConnection::static_client, IFilterGraphConnection::dynamic_client},
        {20, "runner port -> filter", o.RunnerPort(), o.Filter(), "", "run",
         IFilterGraphConnection::static_runner, dynamic_runner},
        {21, "runner port -> stream", o.RunnerPort(), o.Stream(), "", "", immediate, immediate},
        {22, "active runner -> filter", o.ActiveRunner(), o.Filter(), "", "run",
         IFilterGraphConnection::static_runner, dynamic_runner},
        {23, "filter -> the same filter", pFilter, pFilter, "in", "run",
         IFilterGraphConnection::static_runner, dynamic_runner},
        {24, "streaming source -> stream", o.Source(), o.Stream(), "out", "", static_out,
         dynamic_out},
        {25, "stream -> streaming sink", o.Stream(), o.Sink(), "", "in", static_in, dynamic_in},
        {26, "streaming service -> proxy", o.Source(), o.Proxy(), "srv", "",
         IFilterGraphConnection::static_server, IFilterGraphConnection::dynamic_server},
        {27, "proxy -> streaming service", o.Proxy(), o.Sink(), "", "cli",
         IFilterGraphConnection::static_client, IFilterGraphConnection::dynamic_client},
        {28, "stream in-port -> stream", o.StreamInPort(), o.Stream(), "", "", static_out,
         static_out},
        {29, "stream -> stream out-port", o.Stream(), o.StreamOutPort(), "", "", static_in,
         static_in},
        {30, "proxy in-port -> proxy", o.ProxyInPort(), o.Proxy(), "", "",
         IFilterGraphConnection::static_server, IFilterGraphConnection::static_server},
        {31, "proxy -> proxy out-port", o.Proxy(), o.ProxyOutPort(), "", "",
         IFilterGraphConnection::static_client, IFilterGraphConnection::static_client},
        {32, "stream -> stream", o.Stream(), o.Stream("s2"), "", "", immediate, immediate},
        {33, "proxy -> proxy", o.Proxy(), o.Proxy("p2"), "", "", immediate, immediate},
        {34, "active runner -> stream", o.ActiveRunner(), o.Stream(), "", "", immediate, immediate},
    };
    // Ties the table to the registry: a 35th rule without a row here stops the test before the
    // loop, so that no rule can go untested unnoticed.
    ASSERT_EQ(cConnectionMediatorsInspection::Count(), 34u);
    for (const tRowCase& sRow : vecRows)
    {
        SCOPED_TRACE(sRow.strPair);
        // A null end is refused by the registry with row 0, so a helper that failed to create an
        // object would otherwise look like a wrong rule.
        ASSERT_TRUE(sRow.pSource);
        ASSERT_TRUE(sRow.pDest);
        EXPECT_EQ(cConnectionMediatorsInspection::Row(sRow.pSource, sRow.pDest), sRow.nRow);
        // The connector names play no part in whether a pair is supported.
        EXPECT_EQ(code(cConnectionMediators::IsSupported(sRow.pSource, sRow.strSourceConnector,
                                                         sRow.pDest, sRow.strDestConnector)),
                  0);
        // Support is decided by the kinds of the two objects alone. Row 12 is still supported with
        // the name "missing", although its filter has no such connector; that difference shows up
        // in the category instead.
        EXPECT_EQ(
            code(cConnectionMediators::IsSupported(sRow.pSource, "missing", sRow.pDest, "missing")),
            0);
        // Present connectors. Row 15, for example, looks for "out" on the filter and has to report
        // static_out.
        EXPECT_EQ(category_or_thrown(sRow.pSource, sRow.strSourceConnector, sRow.pDest,
                                     sRow.strDestConnector),
                  sRow.nPresent);
        // Absent connectors do not make GetCategory throw. Row 15 with "missing" has to report
        // dynamic_out, and the rows with immediate keep their value because the names do not
        // matter to them.
        EXPECT_EQ(category_or_thrown(sRow.pSource, "missing", sRow.pDest, "missing"), sRow.nAbsent);
    }
}

// Many objects fit several rules, and the earliest one in the registry wins. A stream in-port with
// a stream fits rule 28 and, being a stream itself, also rule 32, so moving rule 32 ahead of rule
// 28 would change its category from static_out to immediate.
TEST_F(ConnectionRegistry, SpecificRulesComeBeforeTheGeneralOnesTheirObjectsAlsoFit)
{
    const cConnectionEnds& o = m_oEnds;
    const struct
    {
        const char* strPair;
        tEnd pSource;
        tEnd pDest;
        // The rule expected to win, numbered as in the table of the test above.
        std::size_t nRow;
        tUInt32 nCategory;
    } aCases[] = {
        {"stream in-port -> stream: the port, not two streams", o.StreamInPort(), o.Stream(), 28,
         static_out},
        {"stream -> stream out-port: the port, not two streams", o.Stream(), o.StreamOutPort(), 29,
         static_in},
        {"proxy in-port -> proxy: the port, not two proxies", o.ProxyInPort(), o.Proxy(), 30,
         IFilterGraphConnection::static_server},
        {"proxy -> proxy out-port: the port, not two proxies", o.Proxy(), o.ProxyOutPort(), 31,
         IFilterGraphConnection::static_client},
        {"stream in-port -> stream in-port", o.StreamInPort(), o.StreamInPort("sip2"), 28,
         static_out},
        {"runner port -> runner: the port, not two runners", o.RunnerPort(), o.Runner(), 7,
         immediate},
        {"runner port -> stream", o.RunnerPort(), o.Stream(), 21, immediate},
        {"stream -> data in-port: an input pin", o.Stream(), o.DataInPort(), 1, immediate},
        {"data in-port -> stream: the port's inner side", o.DataInPort(), o.Stream(), 14,
         immediate},
        {"data out-port -> stream: an output pin", o.DataOutPort(), o.Stream(), 3, immediate},
        {"stream -> data out-port: the port's inner side", o.Stream(), o.DataOutPort(), 13,
         immediate},
        {"proxy -> client port: a binding client", o.Proxy(), o.ClientPort(), 4, immediate},
        {"server port -> proxy: a binding server", o.ServerPort(), o.Proxy(), 5, immediate},
        {"stream -> runner port: a runner", o.Stream(), o.RunnerPort(), 2, immediate},
        {"runner -> runner port", o.Runner(), o.RunnerPort(), 9, immediate},
        {"active runner -> runner port", o.ActiveRunner(), o.RunnerPort(), 8, immediate},
        {"stream -> stream in-port: two streams", o.Stream(), o.StreamInPort(), 32, immediate},
        {"stream out-port -> stream: two streams", o.StreamOutPort(), o.Stream(), 32, immediate},
        {"stream in-port -> streaming sink: a stream", o.StreamInPort(), o.Sink(), 25, dynamic_in},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strPair);
        EXPECT_EQ(cConnectionMediatorsInspection::Row(sCase.pSource, sCase.pDest), sCase.nRow);
        // Both names are empty here. That is why the last case expects dynamic_in from rule 25:
        // the sink has no connector with an empty name, whereas the same rule gives static_in for
        // "in".
        EXPECT_EQ(category_or_thrown(sCase.pSource, "", sCase.pDest, ""), sCase.nCategory);
    }
}

// The list is made of the destination labels of those rules whose source kind the object fits, in
// rule order and without removing repeats. A runner port fits rules 7, 9, 10, 20 and 21, and as 7
// and 9 both lead to runners, "Runner Pins" comes twice.
TEST_F(ConnectionRegistry, ARefusedPairListsWhatTheSourceCanBeConnectedWith)
{
    const cConnectionEnds& o = m_oEnds;
    const struct
    {
        const char* strSource;
        tEnd pSource;
        tEnd pDest;
        // The lines expected after g_strRefusal, separated by line breaks but with none at the
        // end. A null source fits no rule, so its list is empty.
        const char* strList;
    } aCases[] = {
        {"no source", tEnd(), o.Stream(), ""},
        {"an empty destination", o.Proxy(), tEnd(),
         "  - Interface Client Pins or Ports\n  - Filters or Subgraphs\n"
         "  - Interface Server Ports\n  - Streaming Sources and Sinks\n"
         "  - Streaming Interface Out Ports\n  - Binding Proxys"},
        {"a bare stream", o.Stream(), o.Proxy(),
         "  - Input Pins\n  - Runner Pins\n  - Filters or Subgraphs\n  - Data Out Ports\n  - "
         "Streaming Sinks\n"
         "  - Streaming Data Out Ports\n  - Sample Streams"},
        {"a runner port: runner pins twice", o.RunnerPort(), o.Proxy(),
         "  - Runner Pins\n  - Runner Pins\n  - Output Pins\n  - Filters or Subgraphs\n  - Sample "
         "Streams"},
        {"a filter", o.Filter(), o.Runner(),
         "  - Sample Streams\n  - Binding Proxys\n  - Filters or Subgraphs"},
        {"a proxy in-port", o.ProxyInPort(), o.Stream(),
         "  - Interface Client Pins or Ports\n  - Filters or Subgraphs\n  - Interface Server "
         "Ports\n"
         "  - Streaming Sources and Sinks\n  - Binding Proxys\n  - Streaming Interface Out Ports\n"
         "  - Binding Proxys"},
        {"a data in-port", o.DataInPort(), o.Proxy(), "  - Runner Pins\n  - Sample Streams"},
        {"a streaming sink", o.Sink(), o.Stream(), "  - Binding Proxys"},
        {"an active runner", o.ActiveRunner(), o.Proxy(),
         "  - Runner Pins\n  - Filters or Subgraphs\n  - Sample Streams"},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strSource);
        // The names "a" and "b" must not turn up in the description, which speaks of kinds and not
        // of connectors.
        const tResult nResult =
            cConnectionMediators::IsSupported(sCase.pSource, "a", sCase.pDest, "b");
        EXPECT_EQ(code(nResult), code(ERR_NOT_SUPPORTED));
        EXPECT_EQ(std::string(nResult.GetDescription()), g_strRefusal + std::string(sCase.strList));
        // The inspection helper has to agree with the refusal, so that row 0 can be relied on to
        // mean "no rule".
        EXPECT_EQ(cConnectionMediatorsInspection::Row(sCase.pSource, sCase.pDest), 0u);
    }
}

// The operations report the same refusal in different ways: GetCategory throws it, while Connect
// and Disconnect return it. Their texts differ as well, so both forms are checked for the same
// pairs.
TEST_F(ConnectionRegistry, UnsupportedPairsAreRefusedByEveryOperationNamingBothObjects)
{
    const struct
    {
        const char* strCase;
        tEnd pSource;
        tEnd pDest;
        // The two object names as Connect and Disconnect join them. A null object contributes an
        // empty name, which leaves " with p".
        std::string strNames;
    } aCases[] = {
        {"stream and proxy", m_oEnds.Stream("s"), m_oEnds.Proxy("p"), "s with p"},
        {"no source", tEnd(), m_oEnds.Proxy("p"), " with p"},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        try
        {
            cConnectionMediators::GetCategory(sCase.pSource, "", sCase.pDest, "");
            // Reached only if nothing was thrown. Without it a category returned for such a pair
            // would let the test pass.
            ADD_FAILURE() << "a category for an unsupported pair";
        }
        catch (const tResult& oThrown)
        {
            EXPECT_EQ(code(oThrown), code(ERR_NOT_SUPPORTED));
            // Turns "s with p" into "s and p" for the wording of GetCategory. The separator " with
            // " is six characters long, so the second name starts six places after the position
            // found. For " with p" the first part is empty and the result is " and p".
            const std::string strNames = sCase.strNames.substr(0, sCase.strNames.find(" with ")) +
                                         " and " +
                                         sCase.strNames.substr(sCase.strNames.find(" with ") + 6);
            EXPECT_EQ(std::string(oThrown.GetDescription()),
                      "The connection between " + strNames + " is not supported.");
        }
        // No rule is found for the pair, so the runner flag has nothing to act on and the refusal
        // is the same for both values.
        for (const bool bConnectRunner : {false, true})
        {
            const tResult nConnect =
                cConnectionMediators::Connect(sCase.pSource, "", sCase.pDest, "", bConnectRunner);
            EXPECT_EQ(code(nConnect), code(ERR_NOT_SUPPORTED));
            EXPECT_EQ(std::string(nConnect.GetDescription()), "cannot connect " + sCase.strNames);
            const tResult nDisconnect = cConnectionMediators::Disconnect(
                sCase.pSource, "", sCase.pDest, "", bConnectRunner);
            EXPECT_EQ(code(nDisconnect), code(ERR_NOT_SUPPORTED));
            EXPECT_EQ(std::string(nDisconnect.GetDescription()),
                      "cannot disconnect " + sCase.strNames);
        }
    }
}

TEST_F(ConnectionRegistry, TheFirstRuleThatFitsIsFinalEvenWhenItFails)
{
    // A runner port and a runner fit rules 7 and 9; rule 7's failure stands
    // and rule 9, which would make the runner a sub-item, is not tried.
    const tCallJournal pJournal = std::make_shared<cCallJournal>();
    auto pPort = vexo::dava::ant::make_object_ptr<cRecordingRunnerPort>("rp", pJournal);
    // Makes the port's inner registration fail with a code that differs from the ERR_NOT_SUPPORTED
    // of an unsupported pair, so the result shows where the failure came from.
    pPort->Refuse("InnerRegisterSubItem", tResult(ERR_OUT_OF_RANGE));
    const tEnd pRunner = m_oEnds.Runner();
    // The flag has to be true, because rule 7 refuses the connection without it and the port would
    // not be called.
    const tResult nResult =
        cConnectionMediators::Connect(tEnd(object_ptr<IRunner>(pPort)), "", pRunner, "run", true);
    EXPECT_EQ(code(nResult), code(ERR_OUT_OF_RANGE));
    // A single entry shows that the port was called once and that the failure was not followed by
    // a second attempt.
    EXPECT_EQ(pJournal->Take(), std::vector<std::string>{"rp.InnerRegisterSubItem(run)"});
    vexo::dava::ant::object_enum<const ITriggerPipeItem> lstItems;
    // Asserted, because a failed query could leave the list empty and the next check would then
    // pass for the wrong reason.
    ASSERT_EQ(code(static_cast<ITriggerPipeSource*>(pPort.Get())->GetSubItems(lstItems)), 0);
    EXPECT_TRUE(lstItems.begin() == lstItems.end());
}
