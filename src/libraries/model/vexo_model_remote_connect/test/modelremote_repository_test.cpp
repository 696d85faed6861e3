// The remote model repository with its polling thread against the loopback
// stand-in: a connection goes live, traces fill the stream models, run
// level 0 moves it back, Stop ends the polling for good; connections added
// and removed, lookups and linking from the front end's thread while the
// thread polls.
#include "remote_test_support.h"

#include <vexoremotesdk_testing/fake_remote_system.h>

#include <atomic>
#include <deque>
#include <thread>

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

typedef vexo::remote::test::cFakeRemoteSystem cFake;

/// A front end: status calls recorded, model updates queued for its own
/// thread (Drain), as an editor runs them on its thread.
class cFrontEnd : public cModelRemoteRepository::IRemoteStatus
{
public:
    typedef std::function<tVoid(std::vector<std::shared_ptr<IModel>>&)> tUpdate;

    tVoid OnConnected(const std::string& strName,
                      const std::shared_ptr<cModelRemoteConnector>&) override
    {
        Note("connected " + strName);
    }
    tVoid OnDisconnected(const std::string& strName,
                         const std::shared_ptr<cModelRemoteConnector>&) override
    {
        Note("disconnected " + strName);
    }
    tVoid RequestModelUpdate(const tUpdate& fnUpdate) override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_deqUpdates.push_back(fnUpdate);
        m_cvChanged.notify_all();
    }

    /// Runs the queued updates here; with @p bWait waits (bounded) for one.
    std::vector<std::shared_ptr<IModel>> Drain(bool bWait = true)
    {
        std::deque<tUpdate> deqUpdates;
        {
            std::unique_lock<std::mutex> oLock(m_oMutex);
            m_cvChanged.wait_for(oLock, bWait ? std::chrono::seconds(10) : std::chrono::seconds(0),
                                 [this]() { return !m_deqUpdates.empty(); });
            deqUpdates.swap(m_deqUpdates);
        }
        std::vector<std::shared_ptr<IModel>> vecChanged;
        for (const tUpdate& fnUpdate : deqUpdates)
        {
            fnUpdate(vecChanged);
        }
        return vecChanged;
    }

    bool WaitForLine(const std::string& strLine)
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_cvChanged.wait_for(oLock, std::chrono::seconds(20),
                                    [&]()
                                    {
                                        return std::find(m_vecLines.begin(), m_vecLines.end(),
                                                         strLine) != m_vecLines.end();
                                    });
    }

    std::vector<std::string> Lines()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecLines;
    }

private:
    tVoid Note(const std::string& strLine)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecLines.push_back(strLine);
        m_cvChanged.notify_all();
    }

    std::mutex m_oMutex;
    std::condition_variable m_cvChanged;
    std::vector<std::string> m_vecLines;
    std::deque<tUpdate> m_deqUpdates;
};

class ModelRemoteRepositoryTest : public ::testing::Test
{
protected:
    ModelRemoteRepositoryTest() : m_oSession(DemoGraphs(), "default", "main") {}

    void SetUp() override
    {
        m_pManager = std::make_shared<command::cCommandManager>();
        m_pRepository = std::make_shared<cModelRemoteRepository>(m_pManager);
        m_pRepository->SetSessionName("demo");
        m_pRepository->SetSessionObjectMapper(m_oSession.pMapper);
        ASSERT_EQ(m_pRepository->AddSubRepository(std::make_shared<cRemoteSampleTraceSubRepository>()),
                  ERR_NOERROR);
        m_pFrontEnd = std::make_shared<cFrontEnd>();
        m_pRepository->SetRemoteStatusCallback(m_pFrontEnd);
        m_pStream = m_oSession.GraphNamed("main")->GetSampleStreams()->Get(0);
        std::shared_ptr<IModel> pStream = m_pStream;
        ASSERT_EQ(m_pRepository->Link(pStream), ERR_NOERROR);
        m_oFake.SetSessionName("demo");
        m_oFake.SetTraceAnswer(Json::Value(R"([{"name":"default/main/S","sampleCount":7}])"));
    }

    tSession m_oSession;
    cFake m_oFake;
    std::shared_ptr<command::cCommandManager> m_pManager;
    std::shared_ptr<cModelRemoteRepository> m_pRepository;
    std::shared_ptr<cFrontEnd> m_pFrontEnd;
    std::shared_ptr<ISampleStreamModel> m_pStream;
};

TEST_F(ModelRemoteRepositoryTest, ConnectionGoesLiveFillsTracesAndGoesBack)
{
    m_pRepository->AddRemoteConnection(m_oFake.Url());
    EXPECT_FALSE(m_pRepository->GetRemoteConnection(""));
    ASSERT_EQ(m_pRepository->Start(), ERR_NOERROR);
    EXPECT_EQ(m_pRepository->Start(), ERR_RESOURCE_IN_USE);
    ASSERT_TRUE(m_pFrontEnd->WaitForLine("connected demo"));
    const std::shared_ptr<cModelRemoteConnector> pLive = m_pRepository->GetRemoteConnection("");
    ASSERT_TRUE(pLive);
    EXPECT_EQ(m_pRepository->GetRemoteConnection("demo"), pLive);
    EXPECT_EQ(m_pRepository->GetRemoteConnections().size(), 1u);
    // a live connection is not removed by its URL
    m_pRepository->RemoveRemoteConnection(m_oFake.Url());
    EXPECT_EQ(m_pRepository->GetRemoteConnection("demo"), pLive);

    // the traces fill once a poll has fetched them
    ASSERT_TRUE(m_oFake.WaitForCalls("GetJson", 1));
    tUInt64 ui64Count = 0;
    for (int nTry = 0; nTry < 50 && ui64Count != 7u; ++nTry)
    {
        m_pFrontEnd->Drain();
        ui64Count = m_pStream->GetSampleStreamTrace()->GetSampleCount();
    }
    EXPECT_EQ(ui64Count, 7u);

    m_oFake.SetRunlevel(0);
    ASSERT_TRUE(m_pFrontEnd->WaitForLine("disconnected demo"));
    EXPECT_FALSE(m_pRepository->GetRemoteConnection("demo"));
    // Bounded only against a hang: a loaded machine may hold up the poll
    // under way for longer than a pause.
    const auto oStart = std::chrono::steady_clock::now();
    EXPECT_EQ(m_pRepository->Stop(), ERR_NOERROR);
    EXPECT_LT(std::chrono::steady_clock::now() - oStart, std::chrono::seconds(60));
    EXPECT_EQ(m_pFrontEnd->Lines(),
              (std::vector<std::string>{"connected demo", "disconnected demo"}));
    // stopped for good: a later Start polls no more
    const int nPolls = m_oFake.Calls("GetRunlevel");
    ASSERT_EQ(m_pRepository->Start(), ERR_NOERROR);
    EXPECT_EQ(m_pRepository->Stop(), ERR_NOERROR);
    EXPECT_EQ(m_oFake.Calls("GetRunlevel"), nPolls);
}

TEST_F(ModelRemoteRepositoryTest, PendingConnectionsAndAnEmptyRepository)
{
    // nothing to do: it polls without effect, and going ends the polling
    auto pEmpty = std::make_shared<cModelRemoteRepository>(nullptr);
    ASSERT_EQ(pEmpty->Start(), ERR_NOERROR);
    EXPECT_FALSE(pEmpty->GetRemoteConnection(""));
    const auto oStart = std::chrono::steady_clock::now();
    pEmpty.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - oStart, std::chrono::seconds(60));

    // a system that does not answer a name stays pending, asked at every
    // poll, until it is removed; a live one beside it counts the polls
    cFake oLive;
    oLive.SetSessionName("live");
    m_oFake.SetSessionName("");
    m_pRepository->AddRemoteConnection(m_oFake.Url());
    m_pRepository->AddRemoteConnection(oLive.Url());
    ASSERT_EQ(m_pRepository->Start(), ERR_NOERROR);
    ASSERT_TRUE(m_oFake.WaitForCalls("GetSessionName", 2));
    EXPECT_FALSE(m_pRepository->GetRemoteConnection("demo"));
    m_pRepository->RemoveRemoteConnection(m_oFake.Url());
    const int nAsked = m_oFake.Calls("GetSessionName");
    m_oFake.SetSessionName("demo");
    ASSERT_TRUE(oLive.WaitForCalls("GetRunlevel", oLive.Calls("GetRunlevel") + 2));
    m_pRepository->Stop();
    EXPECT_LE(m_oFake.Calls("GetSessionName"), nAsked + 1);
    EXPECT_FALSE(m_pRepository->GetRemoteConnection("demo"));
    EXPECT_EQ(m_pFrontEnd->Lines(), std::vector<std::string>{"connected live"});
}

/// The front end's calls while the thread polls and the stand-in serves.
TEST_F(ModelRemoteRepositoryTest, FrontEndCallsWhilePolling)
{
    cFake oOther;
    oOther.SetSessionName("other");
    m_pRepository->AddRemoteConnection(m_oFake.Url());
    ASSERT_EQ(m_pRepository->Start(), ERR_NOERROR);
    std::shared_ptr<IModel> pStream = m_pStream;
    for (int nRound = 0; nRound < 30; ++nRound)
    {
        m_pRepository->AddRemoteConnection(oOther.Url());
        std::shared_ptr<IModel> pFound;
        m_pRepository->FindObject("remote_sample_trace/F_graphs_main_sample_streams_S", pFound);
        EXPECT_TRUE(pFound);
        m_pRepository->GetRemoteConnection("demo");
        m_pRepository->GetRemoteConnections();
        m_pRepository->Link(pStream);
        m_pRepository->RemoveRemoteConnection(oOther.Url());
        m_pFrontEnd->Drain(false);
    }
    ASSERT_TRUE(m_pFrontEnd->WaitForLine("connected demo"));
    m_pFrontEnd->Drain();
    EXPECT_EQ(m_pRepository->Stop(), ERR_NOERROR);
    m_pFrontEnd->Drain(false);
}

} // namespace
} // namespace test
} // namespace remote
} // namespace model
} // namespace vexo
