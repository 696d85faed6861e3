// The session object mapper: names of the active filter graph's models and
// its subgraphs, the session file's names over the mapper's defaults, a
// graph the file lacks, subgraphs that reach their own graph again, and the
// way back from a model to its name.
#include "remote_test_support.h"

namespace vexo
{
namespace model
{
namespace remote
{
namespace test
{
namespace
{

TEST(ModelSessionObjectMapperTest, NamesOfTheActiveFilterGraph)
{
    tSession oSession(DemoGraphs(), "stream", "main");
    cModelSessionObjectMapper& oMapper = *oSession.pMapper;
    EXPECT_EQ(oMapper.GetActiveStreamingGraph(), "stream");
    EXPECT_EQ(oMapper.GetActiveGraph(), "main");
    oMapper.UpdateModelMap();

    const std::shared_ptr<IGraphModel> pMain = oSession.GraphNamed("main");
    std::shared_ptr<IFilterModel> pFilter = pMain->GetFilters()->Get(0);
    const std::shared_ptr<IModel> pStream = pMain->GetSampleStreams()->Get(0);
    const std::shared_ptr<IFilterModel> pInner = oSession.GraphNamed("sub")->GetFilters()->Get(0);
    struct tCase
    {
        const char* strName;
        IModel* pExpected;
    };
    const std::vector<tCase> vecCases{
        {"stream/main/main", pMain.get()},
        {"stream/main/F", pFilter.get()},
        {"stream/main/F/F", pFilter.get()},
        {"stream/main/S", pStream.get()},
        {"stream/main/SG/G", pInner.get()},
        {"stream/main/F/P/P", pFilter->GetInputPins()->Get(0).get()},
        {"stream/main/unknown", nullptr}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        EXPECT_EQ(oMapper.FindModelFromSessionObject(sCase.strName).get(), sCase.pExpected);
    }
    // a subgraph that names a graph of its own path is not followed
    EXPECT_FALSE(oMapper.FindModelFromSessionObject("stream/main/loop/main"));
    EXPECT_FALSE(oMapper.FindModelFromSessionObject("stream/main/SG/back/F"));

    EXPECT_EQ(oMapper.FindSessionObjectFromModel(*pFilter), "stream/main/F");
    const std::shared_ptr<IStreamingGraphModel> pStreaming =
        oSession.File()->GetStreamingGraphs()->Get(0);
    try
    {
        oMapper.FindSessionObjectFromModel(*pStreaming->GetSampleStreams()->Get(0));
        ADD_FAILURE() << "no exception";
    }
    catch (const tResult& oResult)
    {
        EXPECT_EQ(oResult, ERR_NOT_FOUND);
        EXPECT_EQ(std::string(oResult.GetDescription()).rfind("Couldn't find session object from given model ", 0), 0u)
            << oResult.GetDescription();
    }
    // models that have gone answer empty
    pMain->GetFilters()->Clear();
    pFilter.reset();
    EXPECT_FALSE(oMapper.FindModelFromSessionObject("stream/main/F"));
}

TEST(ModelSessionObjectMapperTest, DefaultsAndMissingGraphs)
{
    tSession oUnnamed(Graph("default", "") + DemoGraphs(), "", "");
    oUnnamed.pMapper->UpdateModelMap();
    EXPECT_TRUE(oUnnamed.pMapper->FindModelFromSessionObject("default/default/default"));
    oUnnamed.pMapper->SetActiveGraph("main");
    oUnnamed.pMapper->SetActiveStreamingGraph("s");
    EXPECT_EQ(oUnnamed.pMapper->GetActiveGraph(), "main");
    oUnnamed.pMapper->UpdateModelMap();
    EXPECT_TRUE(oUnnamed.pMapper->FindModelFromSessionObject("s/main/F"));
    EXPECT_FALSE(oUnnamed.pMapper->FindModelFromSessionObject("default/default/default"));

    tSession oLacking(DemoGraphs(), "default", "absent");
    oLacking.pMapper->UpdateModelMap();
    EXPECT_FALSE(oLacking.pMapper->FindModelFromSessionObject("default/absent/absent"));
    try
    {
        oLacking.pMapper->GetGraphModel("absent");
        ADD_FAILURE() << "no exception";
    }
    catch (const tResult& oResult)
    {
        EXPECT_EQ(oResult, ERR_UNEXPECTED);
        EXPECT_STREQ(oResult.GetDescription(), "Can not find graph with the name 'absent' in .vexograph.");
    }
    EXPECT_TRUE(oLacking.pMapper->GetStreamingGraphModel());

    // a subgraph whose graph is missing ends the rebuild; what came before stays
    tSession oBroken(Graph("main", Filter("F"), Subgraph("gone", "nowhere")), "default", "main");
    oBroken.pMapper->UpdateModelMap();
    EXPECT_TRUE(oBroken.pMapper->FindModelFromSessionObject("default/main/F"));

    cModelSessionObjectMapper oBare;
    EXPECT_FALSE(oBare.GetGraphModel("main"));
    oBare.UpdateModelMap();
    EXPECT_FALSE(oBare.FindModelFromSessionObject("default/default/default"));
}

} // namespace
} // namespace test
} // namespace remote
} // namespace model
} // namespace vexo
