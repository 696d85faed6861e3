// The sample-trace sub-repository inside a remote model repository, without
// a network: trace names and lookups by model path, linking, the answers
// Run takes, and what UpdateModel puts into the traces.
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

/// Fails its Init.
class cRefusingSubRepository : public cRemoteSampleTraceSubRepository
{
public:
    tResult Init(const std::weak_ptr<cModelRemoteRepository>&) override
    {
        return tResult(ERR_FAILED, "refused", __LINE__, __FILE__, "Init");
    }
    std::string GetName() override { return "refusing"; }
};

class SampleTraceSubRepositoryTest : public ::testing::Test
{
protected:
    SampleTraceSubRepositoryTest() : m_oSession(DemoGraphs(), "default", "main") {}

    void SetUp() override
    {
        m_pRepository = std::make_shared<cModelRemoteRepository>(nullptr);
        m_pRepository->SetSessionObjectMapper(m_oSession.pMapper);
        m_pTraces = std::make_shared<cRemoteSampleTraceSubRepository>();
        ASSERT_EQ(m_pRepository->AddSubRepository(m_pTraces), ERR_NOERROR);
        m_oSession.pMapper->UpdateModelMap();
        m_pStream = m_oSession.GraphNamed("main")->GetSampleStreams()->Get(0);
        std::shared_ptr<IModel> pStream = m_pStream;
        ASSERT_TRUE(m_pRepository->Support(pStream));
        ASSERT_EQ(m_pRepository->Link(pStream), ERR_NOERROR);
    }

    std::shared_ptr<ISampleStreamTraceModel> Trace() const { return m_pStream->GetSampleStreamTrace(); }

    /// Takes @p strText as the remote answer and updates the models.
    tResult Apply(const std::string& strText, std::vector<std::shared_ptr<IModel>>& vecChanged)
    {
        m_pTraces->TakeAnswer(Json::Value(strText));
        return m_pTraces->UpdateModel(vecChanged);
    }

    tSession m_oSession;
    std::shared_ptr<cModelRemoteRepository> m_pRepository;
    std::shared_ptr<cRemoteSampleTraceSubRepository> m_pTraces;
    std::shared_ptr<ISampleStreamModel> m_pStream;
};

TEST_F(SampleTraceSubRepositoryTest, NamesLinksAndPaths)
{
    EXPECT_EQ(m_pTraces->GetName(), "remote_sample_trace");
    const std::shared_ptr<ISampleStreamTraceModel> pTrace = Trace();
    ASSERT_TRUE(pTrace);
    EXPECT_EQ(pTrace->GetName(), "F_graphs_main_sample_streams_S");
    EXPECT_EQ(pTrace, m_pTraces->Create(m_pStream));
    std::shared_ptr<IModel> pStream = m_pStream;
    ASSERT_EQ(m_pRepository->Link(pStream), ERR_NOERROR);
    EXPECT_EQ(Trace(), pTrace);
    EXPECT_EQ(m_pTraces->GetSampleStreamTraces().size(), 1u);

    std::shared_ptr<IModel> pFound;
    ASSERT_EQ(m_pRepository->FindObject("remote_sample_trace/F_graphs_main_sample_streams_S", pFound),
              ERR_NOERROR);
    EXPECT_EQ(pFound, pTrace);
    ASSERT_EQ(m_pRepository->FindObject("remote_sample_trace/none", pFound), ERR_NOERROR);
    EXPECT_FALSE(pFound);
    const tResult oEmpty = m_pRepository->FindObject(ant::cModelPath(), pFound);
    EXPECT_TRUE(oEmpty.IsFailed());
    EXPECT_STREQ(oEmpty.GetDescription(), "Object path is empty");
    const tResult oUnknown = m_pRepository->FindObject("nothing/x", pFound);
    EXPECT_EQ(oUnknown, ERR_NOT_FOUND);
    EXPECT_STREQ(oUnknown.GetDescription(), "Couldn't find Model nothing/x");
    EXPECT_TRUE(m_pTraces->FindObject(ant::cModelPath(), pFound).IsFailed());

    // other models are not linked; Link and Unlink of them succeed
    std::shared_ptr<IModel> pGraph = m_oSession.GraphNamed("main");
    EXPECT_FALSE(m_pRepository->Support(pGraph));
    EXPECT_EQ(m_pRepository->Link(pGraph), ERR_NOERROR);
    EXPECT_EQ(m_pRepository->Unlink(pStream), ERR_NOERROR);
    EXPECT_EQ(Trace(), pTrace);

    // a sub-repository whose Init fails is not kept
    const tResult oRefused =
        m_pRepository->AddSubRepository(std::make_shared<cRefusingSubRepository>());
    EXPECT_EQ(oRefused, ERR_FAILED);
    EXPECT_EQ(m_pRepository->FindObject("refusing/x", pFound), ERR_NOT_FOUND);
    EXPECT_EQ(m_pRepository->AddSubRepository(nullptr), ERR_POINTER);
}

TEST_F(SampleTraceSubRepositoryTest, UpdatesFromTheStoredArray)
{
    std::vector<std::shared_ptr<IModel>> vecChanged;
    ASSERT_EQ(Apply(R"([{"name":"default/main/S","sampleCount":5}])", vecChanged), ERR_NOERROR);
    ASSERT_EQ(vecChanged.size(), 1u);
    EXPECT_EQ(vecChanged[0], Trace());
    EXPECT_EQ(Trace()->GetSampleCount(), 5u);
    EXPECT_EQ(Trace()->GetTriggerCount(), 0u);
    EXPECT_EQ(Trace()->GetBytesPerSecond(), 0.0);

    // the stored array applies again at the next update; a name that is no
    // text ends it after what came before
    const std::string strAll =
        R"([{"name":"default/main/S","sampleCount":6,"triggerCount":2,"samplesPerSecond":1.5},)"
        R"( null, {"name":"default/default/SS","sampleCount":9}, 3])";
    vecChanged.clear();
    const tResult oBadElement = Apply(strAll, vecChanged);
    EXPECT_TRUE(oBadElement.IsFailed());
    EXPECT_EQ(vecChanged.size(), 1u);
    EXPECT_EQ(Trace()->GetSampleCount(), 6u);
    EXPECT_EQ(Trace()->GetTriggerCount(), 2u);
    EXPECT_EQ(Trace()->GetSamplesPerSecond(), 1.5);

    // a count that does not convert changes nothing
    vecChanged.clear();
    ASSERT_EQ(Apply(R"([{"name":"default/main/S","sampleCount":"many","triggerCount":8}])", vecChanged),
              ERR_NOERROR);
    EXPECT_EQ(Trace()->GetSampleCount(), 6u);
    EXPECT_EQ(Trace()->GetTriggerCount(), 2u);

    // text that is no array, or no JSON, keeps the array and says so
    for (const char* strText : {R"({"name":"default/main/S"})", "[{\"name\":"})
    {
        SCOPED_TRACE(strText);
        ::testing::internal::CaptureStdout();
        m_pTraces->TakeAnswer(Json::Value(strText));
        const std::string strOut = ::testing::internal::GetCapturedStdout();
        if (std::string(strText)[0] == '{')
        {
            EXPECT_EQ(strOut, "Json is not an array\n");
        }
        else
        {
            EXPECT_FALSE(strOut.empty());
        }
        vecChanged.clear();
        EXPECT_EQ(m_pTraces->UpdateModel(vecChanged), ERR_NOERROR);
        EXPECT_EQ(vecChanged.size(), 1u);
    }

    // no live connection: every trace cleared and reported
    ASSERT_EQ(m_pTraces->Run(), ERR_NOERROR);
    vecChanged.clear();
    ASSERT_EQ(m_pTraces->UpdateModel(vecChanged), ERR_NOERROR);
    ASSERT_EQ(vecChanged.size(), 1u);
    EXPECT_EQ(Trace()->GetSampleCount(), 0u);
    EXPECT_EQ(Trace()->GetSamplesPerSecond(), 0.0);
}

} // namespace
} // namespace test
} // namespace remote
} // namespace model
} // namespace vexo
