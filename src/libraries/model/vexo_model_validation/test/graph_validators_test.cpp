// The subgraph and streaming graph validators over the clean fixture graph,
// edited per case.
#include "validator_test_support.h"

#include <vexoxmlbinding/vexoxsdgraph/model/subgraph_model_helper.h>

#include <string>
#include <vector>

using namespace vexo::model;
using namespace vexo::model::test;

namespace
{

// Only the name of the embedded graph is stored here. Callers run `cLoadedGraph::Link()`
// afterwards, and only then do they expect `GetReferencedGraph()` to hold the graph itself.
std::shared_ptr<ISubgraphModel> AddSubgraph(IGraphModel& oGraph, const std::string& strName,
                                            const std::string& strEmbedded)
{
    auto pSubgraph = oGraph.GetSubgraphs()->Create()->GetCreateObject();
    pSubgraph->SetName(strName);
    pSubgraph->SetGraph(strEmbedded);
    return pSubgraph;
}

// The subgraph comes first and the graph that holds it second, so `Loop("s", "main")` reads
// "Subgraph loop detected for Subgraph 's' in Graph 'main'."
std::string Loop(const std::string& strSubgraph, const std::string& strGraph)
{
    return "Subgraph loop detected for Subgraph '" + strSubgraph + "' in Graph '" + strGraph + "'.";
}

// The arguments run the other way round from `Loop`: the embedded graph's name comes first, then
// the subgraph. For subgraph "s" embedding "main" the calls are `NotFound("main", "s")` and
// `Loop("s", "main")`.
std::string NotFound(const std::string& strEmbedded, const std::string& strSubgraph)
{
    return "Could not find referenced Graph '" + strEmbedded + "' for Subgraph '" + strSubgraph +
           "'.\nPlease add the related Session within the Session Editor.";
}

/// Sets the name of the @p nIndex-th sample stream of the streaming graph.
tVoid NameStream(cLoadedGraph& oGraph, tUInt nIndex, const std::string& strName)
{
    // In the clean graph, stream 0 is already called "video", so renaming stream 1 alone is enough
    // to produce a clash.
    oGraph.Streaming()->GetSampleStreams()->Get(nIndex)->SetName(strName);
}

// The new stream goes behind the existing ones, so its finding is expected last.
tVoid AddStream(cLoadedGraph& oGraph, const std::string& strName)
{
    oGraph.Streaming()->GetSampleStreams()->Create()->GetCreateObject()->SetName(strName);
}

} // namespace

TEST(SubGraphValidatorTest, LoopsAndMissingGraphs)
{
    struct tCase
    {
        const char* strCase;
        std::string strSubgraph;
        std::string strEmbedded;
        // Drops the resolved reference after linking, while the embedded graph's name stays set.
        tBool bUnlink;
        // Pairs of code and message, in the order in which the validator has to report them.
        std::vector<std::pair<std::string, std::string>> vecExpected;
    };
    // The loop and the missing graph are separate findings. A subgraph "s" of "main" that embeds
    // "main" gives a loop even when its reference is resolved, and gives both entries, loop first,
    // once the reference is gone. Names are matched with case, so "Helper" does not find "helper".
    const std::vector<tCase> vecCases = {
        {"embeds another graph", "deep", "helper", false, {}},
        {"embeds its own graph", "s", "main", false, {{"SUBGRAPH_LOOP", Loop("s", "main")}}},
        {"embeds its own graph, unresolved",
         "s",
         "main",
         true,
         {{"SUBGRAPH_LOOP", Loop("s", "main")}, {"SUBGRAPH_GRAPH_NOT_FOUND", NotFound("main", "s")}}},
        {"embeds a missing graph", "lost", "nowhere", false,
         {{"SUBGRAPH_GRAPH_NOT_FOUND", NotFound("nowhere", "lost")}}},
        {"embeds a graph differing in case", "lost", "Helper", false,
         {{"SUBGRAPH_GRAPH_NOT_FOUND", NotFound("Helper", "lost")}}},
        {"embeds nothing", "empty", "", false, {{"SUBGRAPH_GRAPH_NOT_FOUND", NotFound("", "empty")}}}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strCase);
        // Each case loads its own graph, because both the added subgraph and the entries in its
        // own protocol would otherwise carry over.
        cLoadedGraph oGraph;
        ASSERT_EQ(oGraph.m_oLoaded, ERR_NOERROR);
        auto pSubgraph = AddSubgraph(*oGraph.Graph("main"), sCase.strSubgraph, sCase.strEmbedded);
        // Linking has to follow the adding of the subgraph, or its reference would still be unset
        // and the valid case would report a missing graph.
        oGraph.Link();
        if (sCase.bUnlink)
        {
            // Linking has just resolved "main", so the reference must be cleared after `Link()`
            // and not before it.
            pSubgraph->SetReferencedGraph(nullptr);
        }
        ant::cSubGraphValidator oValidator;
        ASSERT_TRUE(oValidator.Support(*pSubgraph));
        cValidationProtocolModel oProtocol;
        EXPECT_EQ(oValidator.Validate(*pSubgraph, oProtocol), ERR_NOERROR);
        std::vector<tEntry> vecExpected;
        for (const auto& oExpected : sCase.vecExpected)
        {
            // The object name repeats the code in front of the path, as in
            // "SUBGRAPH_GRAPH_NOT_FOUND F/graphs/main/subgraphs/lost". Both codes have reject type
            // 2.
            vecExpected.push_back(
                {oExpected.first, 2, oExpected.first + " F/graphs/main/subgraphs/" + sCase.strSubgraph,
                 oExpected.second});
        }
        EXPECT_EQ(Entries(oProtocol), vecExpected);
        // The validator writes each finding twice: to the protocol passed in and to the subgraph's
        // own one.
        EXPECT_EQ(OwnEntries(*pSubgraph), vecExpected);
    }
}

TEST(SubGraphValidatorTest, OnlyDirectSelfEmbeddingIsALoop)
{
    cLoadedGraph oGraph;
    ASSERT_EQ(oGraph.m_oLoaded, ERR_NOERROR);
    // "back" sits in "helper" and embeds "main". The holder and the embedded graph differ, so this
    // is no loop.
    auto pBack = AddSubgraph(*oGraph.Graph("helper"), "back", "main");
    oGraph.Link();
    // An unresolved reference would add a finding of its own, so the test makes sure of the link
    // before it expects an empty protocol.
    ASSERT_TRUE(pBack->GetReferencedGraph());
    ant::cSubGraphValidator oValidator;
    cValidationProtocolModel oProtocol;
    EXPECT_EQ(oValidator.Validate(*pBack, oProtocol), ERR_NOERROR);
    EXPECT_EQ(oValidator.Validate(*oGraph.At("F/graphs/main/subgraphs/inner"), oProtocol), ERR_NOERROR);
    EXPECT_TRUE(Entries(oProtocol).empty());
}

// `Support` and `Validate` are checked apart. A filter is supported and passes, while a graph is
// not supported and still validates without error or entry.
TEST(SubGraphValidatorTest, FiltersPassAndLooseSubgraphsAreRefused)
{
    cLoadedGraph oGraph;
    ASSERT_EQ(oGraph.m_oLoaded, ERR_NOERROR);
    ant::cSubGraphValidator oValidator;
    EXPECT_EQ(oValidator.GetName(), "SubGraphValidator");
    auto pFilter = oGraph.At("F/graphs/main/filters/camera");
    EXPECT_TRUE(oValidator.Support(*pFilter));
    EXPECT_FALSE(oValidator.Support(*oGraph.Graph("main")));
    EXPECT_FALSE(oValidator.Support(*oGraph.At("F/graphs/main/sample_streams/video")));
    cValidationProtocolModel oProtocol;
    EXPECT_EQ(oValidator.Validate(*pFilter, oProtocol), ERR_NOERROR);
    EXPECT_EQ(oValidator.Validate(*oGraph.Graph("main"), oProtocol), ERR_NOERROR);

    // This subgraph belongs to no graph, so there is no holder to compare with the embedded name.
    // Validation then returns `ERR_INVALID_STATE` and writes no entry, even though name and
    // embedded graph are both "s".
    auto pLoose = NewOwned<cSubgraphModel, cSubgraphModelHelper>();
    pLoose->SetName("s");
    pLoose->SetGraph("s");
    EXPECT_EQ(oValidator.Validate(*pLoose, oProtocol), ERR_INVALID_STATE);
    // The protocol is shared by the three calls above, so one check covers the filter, the graph
    // and the loose subgraph.
    EXPECT_TRUE(Entries(oProtocol).empty());
    EXPECT_TRUE(OwnEntries(*pFilter).empty());
}

TEST(StreamingGraphValidatorTest, NamesOfStreamsAndDockPorts)
{
    struct tCase
    {
        const char* strCase;
        std::function<tVoid(cLoadedGraph&)> fnEdit;
        /// Object names of the streams (in the sample stream list) that get
        /// the finding, in list order.
        std::vector<std::string> vecRejected;
    };
    // Every bearer of a repeated name is rejected, the first one included: two streams "video"
    // give two entries and three give three. Dock port names count as taken too, and names
    // differing in case do not clash.
    const std::vector<tCase> vecCases = {
        {"clean", [](cLoadedGraph&) {}, {}},
        {"two of one name", [](cLoadedGraph& o) { NameStream(o, 1, "video"); }, {"video", "video"}},
        {"three of one name",
         [](cLoadedGraph& o)
         {
             NameStream(o, 1, "video");
             AddStream(o, "video");
         },
         {"video", "video", "video"}},
        {"named like a dock in port", [](cLoadedGraph& o) { NameStream(o, 0, "dock_in"); }, {"dock_in"}},
        {"named like a dock out port", [](cLoadedGraph& o) { NameStream(o, 0, "dock_out"); }, {"dock_out"}},
        {"names differing in case", [](cLoadedGraph& o) { NameStream(o, 1, "Video"); }, {}},
        {"empty names do not clash",
         [](cLoadedGraph& o)
         {
             NameStream(o, 0, "");
             NameStream(o, 1, "");
         },
         {}},
        {"empty name against the unnamed text",
         [](cLoadedGraph& o)
         {
             NameStream(o, 0, "");
             NameStream(o, 1, "Unnamed_SampleStream");
         },
         {"Unnamed_SampleStream"}}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strCase);
        cLoadedGraph oGraph;
        ASSERT_EQ(oGraph.m_oLoaded, ERR_NOERROR);
        sCase.fnEdit(oGraph);
        ant::cStreamingGraphValidator oValidator;
        cValidationProtocolModel oProtocol;
        std::vector<tEntry> vecExpected;
        // The list is read after the edit, so a stream added by the case is validated as well.
        auto pStreams = oGraph.Streaming()->GetSampleStreams();
        for (tUInt n = 0; n < pStreams->Count(); ++n)
        {
            auto pStream = pStreams->Get(n);
            ASSERT_TRUE(oValidator.Support(*pStream));
            // The protocol grows over the whole loop, and the entries behind this count are those
            // of the current stream. For the third "video" the count is 2, the protocol then holds
            // 3, and one entry is new.
            const std::size_t nBefore = Entries(oProtocol).size();
            EXPECT_EQ(oValidator.Validate(*pStream, oProtocol), ERR_NOERROR);
            const std::vector<tEntry> vecAll = Entries(oProtocol);
            const std::vector<tEntry> vecNew(vecAll.begin() + static_cast<std::ptrdiff_t>(nBefore), vecAll.end());
            // A stream gets one entry however many others share its name: with three "video"
            // streams each has two rivals and still one finding.
            EXPECT_LE(vecNew.size(), 1u);
            EXPECT_EQ(OwnEntries(*pStream), vecNew);
        }
        for (const std::string& strName : sCase.vecRejected)
        {
            // The path names the rejected stream and not the graph, and the reject type is 1.
            vecExpected.push_back({"NAME_NOT_UNIQUE", 1,
                                   "NAME_NOT_UNIQUE F/streaming_graphs/Streaming/sample_streams/" + strName,
                                   "The name '" + strName + "' is not unique."});
        }
        EXPECT_EQ(Entries(oProtocol), vecExpected);
    }
}

TEST(StreamingGraphValidatorTest, DockPortsAreJudgedTooAndFilterGraphStreamsAreNot)
{
    cLoadedGraph oGraph;
    ASSERT_EQ(oGraph.m_oLoaded, ERR_NOERROR);
    NameStream(oGraph, 0, "dock_in");
    ant::cStreamingGraphValidator oValidator;
    EXPECT_EQ(oValidator.GetName(), "StreamingGraphValidator");
    cValidationProtocolModel oProtocol;
    auto pDockIn = oGraph.Streaming()->GetStreamingDockInPorts()->Get(0);
    // The clash was made by renaming a stream, yet the port is the model validated here, so the
    // entry carries the port's path.
    EXPECT_EQ(oValidator.Validate(*pDockIn, oProtocol), ERR_NOERROR);
    // The code appears twice because the helper puts it before the object name, which itself
    // starts with the code.
    EXPECT_EQ(CodesAndNames(oProtocol),
              (std::vector<std::string>{
                  "NAME_NOT_UNIQUE NAME_NOT_UNIQUE F/streaming_graphs/Streaming/streaming_dock_in_ports/dock_in"}));

    // main holds a stream "video" as the streaming graph does.
    cValidationProtocolModel oFilterGraph;
    auto pInFilterGraph = oGraph.At("F/graphs/main/sample_streams/video");
    ASSERT_TRUE(pInFilterGraph);
    EXPECT_TRUE(oValidator.Support(*pInFilterGraph));
    // This gives "main" two streams called "video". The validator supports such a stream but
    // judges only those of a streaming graph, so no entry follows.
    oGraph.Graph("main")->GetSampleStreams()->Create()->GetCreateObject()->SetName("video");
    EXPECT_EQ(oValidator.Validate(*pInFilterGraph, oFilterGraph), ERR_NOERROR);
    EXPECT_TRUE(Entries(oFilterGraph).empty());
    EXPECT_FALSE(oValidator.Support(*oGraph.Streaming()));
    // The streaming graph itself is not supported, and validating it anyway is a successful call
    // without entries.
    EXPECT_EQ(oValidator.Validate(*oGraph.Streaming(), oFilterGraph), ERR_NOERROR);
    EXPECT_TRUE(Entries(oFilterGraph).empty());
}
