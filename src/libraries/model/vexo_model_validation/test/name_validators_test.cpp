// The unique-name, unique-graph-item and naming-conflict validators over the
// clean fixture graph with names set per case.
#include "validator_test_support.h"

#include <vexoxmlbinding/vexoxsdgraph/model/graph_model_helper.h>

#include <string>
#include <vector>

using namespace vexo::model;
using namespace vexo::model::test;

namespace
{

// Serves both as the path to look up the list and as the middle part of the expected object names.
const char* const g_strMainFilters = "F/graphs/main/filters";

/// Replaces the filters of main by filters of @p vecNames.
tVoid SetFilterNames(IGraphModel& oGraph, const std::vector<std::string>& vecNames)
{
    // The fixture's filters have to go first, or their names would mix with those of the case. The
    // new filters keep the order of the given names, on which the expected entry order depends.
    oGraph.GetFilters()->Clear();
    for (const std::string& strName : vecNames)
    {
        oGraph.GetFilters()->Create()->GetCreateObject()->SetName(strName);
    }
}

// The same text is expected for the entry on a repeated element and for the one on its list or
// graph; only the object name tells them apart.
std::string NotUnique(const std::string& strName)
{
    return "The name '" + strName + "' is not unique.";
}

std::string InvalidCharacters(const std::string& strName)
{
    return "The name '" + strName +
           "' contains invalid characters.\nAllowed characters are:\nletters (A-Za-z)\ndigits (0-9)\n"
           "blanks ( )\nunderscore signs (_)";
}

} // namespace

TEST(UniqueNameValidatorTest, RepeatedNamesOfOneList)
{
    struct tCase
    {
        std::vector<std::string> vecNames;
        /// Entries of the given protocol; the second element of each repeated
        /// name onwards also holds its own entry.
        std::vector<tEntry> vecExpected;
    };
    // Entries on the list use this name as it is, and those on an element append a slash and the
    // element's name, as in "NAME_NOT_UNIQUE F/graphs/main/filters/a".
    const std::string strList = std::string("NAME_NOT_UNIQUE ") + g_strMainFilters;
    const std::string strA = strList + "/a";
    // Each repetition yields one entry on the element and one on the list, with all element
    // entries before all list entries. For a, b, a, a the third and fourth filters are
    // repetitions, which makes two plus two. For b, a, b, a the repeated "b" is met before the
    // repeated "a". Unnamed filters are compared by their default text, so two of them clash.
    const std::vector<tCase> vecCases = {
        {{"a", "b", "a", "a"},
         {{"NAME_NOT_UNIQUE", 1, strA, NotUnique("a")},
          {"NAME_NOT_UNIQUE", 1, strA, NotUnique("a")},
          {"NAME_NOT_UNIQUE", 1, strList, NotUnique("a")},
          {"NAME_NOT_UNIQUE", 1, strList, NotUnique("a")}}},
        {{"a", "b", "c"}, {}},
        {{"A", "a"}, {}},
        {{"b", "a", "b", "a"},
         {{"NAME_NOT_UNIQUE", 1, strList + "/b", NotUnique("b")},
          {"NAME_NOT_UNIQUE", 1, strA, NotUnique("a")},
          {"NAME_NOT_UNIQUE", 1, strList, NotUnique("b")},
          {"NAME_NOT_UNIQUE", 1, strList, NotUnique("a")}}},
        {{"", ""},
         {{"NAME_NOT_UNIQUE", 1, strList + "/Unnamed_Filter", NotUnique("Unnamed_Filter")},
          {"NAME_NOT_UNIQUE", 1, strList, NotUnique("Unnamed_Filter")}}}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(::testing::PrintToString(sCase.vecNames));
        cLoadedGraph oGraph;
        ASSERT_EQ(oGraph.m_oLoaded, ERR_NOERROR);
        SetFilterNames(*oGraph.Graph("main"), sCase.vecNames);
        // Looked up only after the filters were replaced, so that the list holds the names of this
        // case.
        auto pList = oGraph.At(g_strMainFilters);
        ASSERT_TRUE(pList);
        ant::cUniqueNameValidator oValidator;
        // Every case has at least two names, since a shorter list would not be supported.
        ASSERT_TRUE(oValidator.Support(*pList));
        cValidationProtocolModel oProtocol;
        EXPECT_EQ(oValidator.Validate(*pList, oProtocol), ERR_NOERROR);
        EXPECT_EQ(Entries(oProtocol), sCase.vecExpected);

        // The first bearer of a name has no entry; each later one has its own.
        std::vector<tEntry> vecOwn;
        // Walks the filters in list order, which is also the order in which repetitions are found,
        // so the collected entries line up with the expected ones.
        for (tUInt n = 0; n < oGraph.Graph("main")->GetFilters()->Count(); ++n)
        {
            for (const tEntry& sEntry : OwnEntries(*oGraph.Graph("main")->GetFilters()->Get(n)))
            {
                vecOwn.push_back(sEntry);
            }
        }
        // The first half of the expected entries are those on the elements, the second half those
        // on the list. Four entries leave two to compare and an empty case leaves none. A new case
        // has to keep this layout.
        const std::vector<tEntry> vecChildEntries(sCase.vecExpected.begin(),
                                                  sCase.vecExpected.begin() + sCase.vecExpected.size() / 2);
        EXPECT_EQ(vecOwn, vecChildEntries);
    }
}

TEST(UniqueNameValidatorTest, SupportsListsOfMoreThanOneElement)
{
    cLoadedGraph oGraph;
    ASSERT_EQ(oGraph.m_oLoaded, ERR_NOERROR);
    ant::cUniqueNameValidator oValidator;
    EXPECT_EQ(oValidator.GetName(), "UniqueNameValidator");
    EXPECT_TRUE(oValidator.Support(*oGraph.At(g_strMainFilters)));
    EXPECT_FALSE(oValidator.Support(*oGraph.At("F/graphs/main/subgraphs")));
    EXPECT_FALSE(oValidator.Support(*oGraph.At("F/graphs/main/connections")));
    EXPECT_FALSE(oValidator.Support(*oGraph.Graph("main")));
    EXPECT_FALSE(oValidator.Support(*oGraph.At("F/graphs/main/filters/camera")));

    // Leaves a single filter, so nothing can repeat. The same list that was supported above is now
    // refused, and validating it regardless succeeds without an entry.
    SetFilterNames(*oGraph.Graph("main"), {"a"});
    cValidationProtocolModel oProtocol;
    EXPECT_FALSE(oValidator.Support(*oGraph.At(g_strMainFilters)));
    EXPECT_EQ(oValidator.Validate(*oGraph.At(g_strMainFilters), oProtocol), ERR_NOERROR);
    EXPECT_TRUE(Entries(oProtocol).empty());
}

TEST(UniqueGraphItemValidatorTest, AllowedCharacters)
{
    struct tCase
    {
        std::string strName;
        tBool bAllowed;
    };
    // Dots, hyphens, blanks and round brackets pass along with ASCII letters, digits and
    // underscores. Tab and line break fail although a blank is fine, and "\xc3\xa4" is one letter
    // in UTF-8 whose two bytes both lie outside ASCII.
    const std::vector<tCase> vecCases = {{"x.y (1)-z", true}, {"", true},        {"Camera_01", true},
                                         {"a/b", false},      {"a:b", false},    {"\xc3\xa4", false},
                                         {"tab\t", false},    {"a,b", false},    {"line\nbreak", false},
                                         {"[x]", false},      {"(-_-) 9.", true}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        // The check is a static function on the plain string, so no graph or validator object is
        // needed.
        EXPECT_EQ(giant::cUniqueGraphItemValidator::HasAllowedCharacters(sCase.strName), sCase.bAllowed);
    }
    // A matcher that recursed once per character could run out of stack on a million of them. The
    // second call puts the only bad character at the very end, so the whole name has to be
    // examined.
    const std::string strLong(1000000, 'a');
    EXPECT_TRUE(giant::cUniqueGraphItemValidator::HasAllowedCharacters(strLong));
    EXPECT_FALSE(giant::cUniqueGraphItemValidator::HasAllowedCharacters(strLong + ":"));
}

TEST(UniqueGraphItemValidatorTest, NamesOfTheItemsOfAGraph)
{
    struct tCase
    {
        const char* strCase;
        std::function<tVoid(cLoadedGraph&)> fnEdit;
        // Path of the graph to validate; it is looked up after the edit has run.
        const char* strGraph;
        std::vector<tEntry> vecExpected;
    };
    const std::string strMain = "F/graphs/main";
    // The two findings differ in where they point: a bad character is reported with type 2 on the
    // item's path, a repeated name with type 1 on the graph's path. Items of different lists share
    // one set of names. Two filters "video" beside the stream "video" are three bearers, so two of
    // them are repetitions and two entries follow. Filters named "out" and "in" pass because pins
    // are not among the compared items.
    const std::vector<tCase> vecCases = {
        {"clean filter graph", [](cLoadedGraph&) {}, "F/graphs/main", {}},
        {"clean streaming graph", [](cLoadedGraph&) {}, "F/streaming_graphs/Streaming", {}},
        {"odd but allowed name", [](cLoadedGraph& o) { SetFilterNames(*o.Graph("main"), {"x.y (1)-z"}); },
         "F/graphs/main", {}},
        {"slash and colon",
         [](cLoadedGraph& o) { SetFilterNames(*o.Graph("main"), {"a:b", "ok", "c/d"}); },
         "F/graphs/main",
         {{"NAME_INVALID_CHARACTERS", 2, "NAME_INVALID_CHARACTERS " + strMain + "/filters/a:b",
           InvalidCharacters("a:b")},
          {"NAME_INVALID_CHARACTERS", 2, "NAME_INVALID_CHARACTERS " + strMain + "/filters/c/d",
           InvalidCharacters("c/d")}}},
        {"filter and subgraph of one name",
         [](cLoadedGraph& o) { SetFilterNames(*o.Graph("main"), {"inner"}); },
         "F/graphs/main",
         {{"NAME_NOT_UNIQUE", 1, "NAME_NOT_UNIQUE " + strMain, NotUnique("inner")}}},
        {"filter and sample stream of one name, twice",
         [](cLoadedGraph& o) { SetFilterNames(*o.Graph("main"), {"video", "video"}); },
         "F/graphs/main",
         {{"NAME_NOT_UNIQUE", 1, "NAME_NOT_UNIQUE " + strMain, NotUnique("video")},
          {"NAME_NOT_UNIQUE", 1, "NAME_NOT_UNIQUE " + strMain, NotUnique("video")}}},
        {"pins lie deeper", [](cLoadedGraph& o) { SetFilterNames(*o.Graph("main"), {"out", "in"}); },
         "F/graphs/main", {}},
        {"stream named like a dock port",
         [](cLoadedGraph& o) { o.Streaming()->GetSampleStreams()->Get(1)->SetName("dock_in"); },
         "F/streaming_graphs/Streaming",
         {{"NAME_NOT_UNIQUE", 1, "NAME_NOT_UNIQUE F/streaming_graphs/Streaming", NotUnique("dock_in")}}},
        {"bad name in the streaming graph",
         [](cLoadedGraph& o) { o.Streaming()->GetSampleStreams()->Get(1)->SetName("a;b"); },
         "F/streaming_graphs/Streaming",
         {{"NAME_INVALID_CHARACTERS", 2,
           "NAME_INVALID_CHARACTERS F/streaming_graphs/Streaming/sample_streams/a;b", InvalidCharacters("a;b")}}}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strCase);
        cLoadedGraph oGraph;
        ASSERT_EQ(oGraph.m_oLoaded, ERR_NOERROR);
        sCase.fnEdit(oGraph);
        auto pGraph = oGraph.At(sCase.strGraph);
        ASSERT_TRUE(pGraph);
        giant::cUniqueGraphItemValidator oValidator;
        ASSERT_TRUE(oValidator.Support(*pGraph));
        cValidationProtocolModel oProtocol;
        EXPECT_EQ(oValidator.Validate(*pGraph, oProtocol), ERR_NOERROR);
        EXPECT_EQ(Entries(oProtocol), sCase.vecExpected);
        // The findings go to the protocol passed in; the graph gets none in its own.
        EXPECT_TRUE(OwnEntries(*pGraph).empty());
    }
}

// Runs the same clash twice, with and without a protocol on the items beforehand, to show that the
// validator adds to an existing one but does not create one.
TEST(UniqueGraphItemValidatorTest, RepeatedItemIsMarkedOnlyInAProtocolItHasAlready)
{
    for (const tBool bHasProtocol : {false, true})
    {
        SCOPED_TRACE(bHasProtocol);
        cLoadedGraph oGraph;
        ASSERT_EQ(oGraph.m_oLoaded, ERR_NOERROR);
        // The first subgraph of "main" is also called "inner", so this one filter is enough for a
        // clash.
        SetFilterNames(*oGraph.Graph("main"), {"inner"});
        auto pFilter = oGraph.Graph("main")->GetFilters()->Get(0);
        auto pSubgraph = oGraph.Graph("main")->GetSubgraphs()->Get(0);
        if (bHasProtocol)
        {
            // Both items get a protocol, so that the filter's empty one below shows it was left
            // out as first bearer and not for lack of a place to write.
            validation::cValidationUtils::GetOrCreate(pFilter.get());
            validation::cValidationUtils::GetOrCreate(pSubgraph.get());
        }
        giant::cUniqueGraphItemValidator oValidator;
        cValidationProtocolModel oProtocol;
        EXPECT_EQ(oValidator.Validate(*oGraph.Graph("main"), oProtocol), ERR_NOERROR);
        // The entry on the graph is written in either run and does not depend on the item's
        // protocol.
        EXPECT_EQ(Entries(oProtocol).size(), 1u);
        // The filter comes first; the subgraph, met second, is the repetition.
        EXPECT_TRUE(OwnEntries(*pFilter).empty());
        // The item's own entry carries the path of the subgraph, whereas the one in the given
        // protocol carries the path of the graph.
        const std::vector<tEntry> vecOwn =
            bHasProtocol ? std::vector<tEntry>{{"NAME_NOT_UNIQUE", 1, "NAME_NOT_UNIQUE F/graphs/main/subgraphs/inner",
                                                NotUnique("inner")}}
                         : std::vector<tEntry>{};
        EXPECT_EQ(OwnEntries(*pSubgraph), vecOwn);
        // The run without a protocol must leave the subgraph without one; an empty protocol
        // created in passing would fail here.
        EXPECT_EQ(bool(pSubgraph->GetValidationProtocol()), bHasProtocol);
    }
}

TEST(UniqueGraphItemValidatorTest, SupportsBothGraphKinds)
{
    cLoadedGraph oGraph;
    ASSERT_EQ(oGraph.m_oLoaded, ERR_NOERROR);
    giant::cUniqueGraphItemValidator oValidator;
    EXPECT_EQ(oValidator.GetName(), "UniqueGraphItemValidator");
    EXPECT_TRUE(oValidator.Support(*oGraph.Graph("main")));
    EXPECT_TRUE(oValidator.Support(*oGraph.Streaming()));
    // Neither the file above the graphs nor a list below them is accepted.
    EXPECT_FALSE(oValidator.Support(*oGraph.File()));
    EXPECT_FALSE(oValidator.Support(*oGraph.At(g_strMainFilters)));
}

TEST(NamingConflictValidatorTest, FilterGraphNamedLikeAStreamingGraphComponent)
{
    struct tCase
    {
        std::string strGraphName;
        tBool bConflict;
    };
    // A filter graph may not take the name of the streaming graph, of one of its streams or of one
    // of its dock ports. "camera" is a filter inside "main" and does not count, and "Video"
    // differs from "video" by case.
    const std::vector<tCase> vecCases = {{"video", true},    {"audio", true},  {"dock_out", true},
                                         {"Streaming", true}, {"helper", false}, {"Video", false},
                                         {"camera", false}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strGraphName);
        cLoadedGraph oGraph;
        ASSERT_EQ(oGraph.m_oLoaded, ERR_NOERROR);
        auto pGraph = oGraph.Graph("helper");
        // The renamed graph stays in its file, next to the streaming graph whose names it is
        // compared with.
        pGraph->SetName(sCase.strGraphName);
        cNamingConflictValidator oValidator;
        ASSERT_TRUE(oValidator.Support(*pGraph));
        cValidationProtocolModel oProtocol;
        EXPECT_EQ(oValidator.Validate(*pGraph, oProtocol), ERR_NOERROR);
        // Here the object name is the bare graph name, without code or path, unlike the entries of
        // the other name validators.
        const std::vector<tEntry> vecExpected =
            sCase.bConflict ? std::vector<tEntry>{{"NAME_NOT_ALLOWED", 2, sCase.strGraphName,
                                                   "The name '" + sCase.strGraphName +
                                                       "' is not allowed or conflicting with an already existing "
                                                       "name."}}
                            : std::vector<tEntry>{};
        EXPECT_EQ(Entries(oProtocol), vecExpected);
        EXPECT_TRUE(OwnEntries(*pGraph).empty());
    }
}

TEST(NamingConflictValidatorTest, OnlyTheOwnGraphFileCounts)
{
    // Holds a stream "video" and stays loaded throughout, so a validator that looked beyond the
    // graph's own file would find a conflict.
    cLoadedGraph oWithVideo;
    std::string strOther = FixtureText("clean.vexograph");
    // Matches the fixture text exactly, including the line break and the eight blanks between the
    // two streams.
    const std::string strStream = "<sample_stream><name>video</name><class_id>demo.stream.vexo.cid</class_id>"
                                  "</sample_stream>\n        <sample_stream><name>audio</name>";
    const std::size_t nAt = strOther.find(strStream);
    // If the layout of the fixture changes, the test stops here, because a replacement at `npos`
    // would throw.
    ASSERT_NE(nAt, std::string::npos);
    // Cuts out the whole "video" stream and puts back the opening of the "audio" stream, whose
    // remaining lines follow unchanged, so the text stays well formed.
    strOther.replace(nAt, strStream.size(), "<sample_stream><name>audio</name>");
    cLoadedGraph oWithoutVideo(strOther);
    ASSERT_EQ(oWithVideo.m_oLoaded, ERR_NOERROR);
    ASSERT_EQ(oWithoutVideo.m_oLoaded, ERR_NOERROR);
    auto pGraph = oWithoutVideo.Graph("helper");
    // The new name clashes only with the stream of the other file, and hence no entry is expected.
    pGraph->SetName("video");
    cNamingConflictValidator oValidator;
    cValidationProtocolModel oProtocol;
    EXPECT_EQ(oValidator.Validate(*pGraph, oProtocol), ERR_NOERROR);
    EXPECT_TRUE(Entries(oProtocol).empty());
}

TEST(NamingConflictValidatorTest, OtherModelsAndGraphsOutsideAFile)
{
    cPublishedValidationManager oManager;
    cNamingConflictValidator oValidator;
    EXPECT_EQ(oValidator.GetName(), "NamingConflictValidator");
    // A graph in no file has no streaming graph to conflict with. Validation succeeds without an
    // entry, even under a name that is taken in the fixture.
    auto pLoose = NewOwned<cGraphModel, cGraphModelHelper>();
    pLoose->SetName("video");
    // Bears a conflicting name but is not a filter graph, so the kind of model alone decides that
    // it is refused.
    cDummyModel oPlain("video");
    cValidationProtocolModel oProtocol;
    EXPECT_FALSE(oValidator.Support(oPlain));
    EXPECT_EQ(oValidator.Validate(*pLoose, oProtocol), ERR_NOERROR);
    EXPECT_EQ(oValidator.Validate(oPlain, oProtocol), ERR_NOERROR);
    EXPECT_TRUE(Entries(oProtocol).empty());

    cLoadedGraph oGraph;
    ASSERT_EQ(oGraph.m_oLoaded, ERR_NOERROR);
    // Streaming graphs are not checked themselves; they only supply the names that filter graphs
    // must avoid.
    EXPECT_FALSE(oValidator.Support(*oGraph.Streaming()));
    EXPECT_EQ(oValidator.Validate(*oGraph.Streaming(), oProtocol), ERR_NOERROR);
    EXPECT_TRUE(Entries(oProtocol).empty());
}
