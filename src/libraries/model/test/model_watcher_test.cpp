// The model watchers: the callback table of cModelWatcher, the lists that
// fill themselves from repository events, the subgraph element watcher's
// rebuilds and the subgraph walk, and the repository event codes their
// sinks read.
#include "model_test_support.h"

#include <vexomodel_testing/graph_test_models.h>

#include <gtest/gtest.h>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

typedef cModelWatcher<ITestPortModel> tPortWatcher;
typedef cWatcherModelList<ITestPortModel> tPortList;
typedef ant::cSubGraphElementWatcher<ITestPortModel, ITestGraphModel, ITestSubgraphModel> tPortWatcherList;

/// One callback of a watcher.
struct tCall
{
    // Kept for identity only: it is compared and printed but not dereferenced, so it may be null
    // or outlive its model.
    ITestPortModel* pModel;
    tBool bChanged;
    tBool bRemoved;

    tBool operator==(const tCall& oOther) const
    {
        return pModel == oOther.pModel && bChanged == oOther.bChanged && bRemoved == oOther.bRemoved;
    }
};

// Lets a failed EXPECT_EQ on the recorded calls print their fields in readable form.
std::ostream& operator<<(std::ostream& oStream, const tCall& sCall)
{
    return oStream << "{" << sCall.pModel << ", " << sCall.bChanged << ", " << sCall.bRemoved << "}";
}

/// A live repository with a root graph (not registered).
class ModelWatcherTest : public ::testing::Test
{
protected:
    // The root is built from m_pRepository, so the repository has to stay declared before it.
    ModelWatcherTest()
        : m_pRepository(std::make_shared<cTestModelRepository>()),
          m_pRoot(std::make_shared<cTestGraphModel>("root", m_pRepository))
    {
    }

    // Adds an in-port to the root without registering it; a test that wants the event calls
    // RegisterModel itself. With bSignalling the port is an event source whose changes a watcher
    // can receive.
    std::shared_ptr<cTestPortModel> Port(const std::string& strName, tBool bSignalling = false)
    {
        return m_pRoot->AddPort(m_pRoot->GetStreamingInPorts(), strName, bSignalling);
    }

    // The callback captures the fixture and appends to m_vecCalls, so a watcher that uses it must
    // not outlive the test. The tests keep their watchers as locals, which are gone before the
    // fixture is destroyed.
    tPortWatcher::tCallback Recorder()
    {
        return [this](const std::shared_ptr<ITestPortModel>& pModel, tBool bChanged, tBool bRemoved)
        { m_vecCalls.push_back(tCall{pModel.get(), bChanged, bRemoved}); };
    }

    std::shared_ptr<cTestModelRepository> m_pRepository;
    std::shared_ptr<cTestGraphModel> m_pRoot;
    std::vector<tCall> m_vecCalls;
};

// Converts to the interface pointer that tCall stores, so expected and recorded calls compare the
// address of the same base.
ITestPortModel* AsPort(const std::shared_ptr<cTestPortModel>& pPort)
{
    return pPort.get();
}

} // namespace

TEST_F(ModelWatcherTest, ReportsRegistrationsUnregistrationsAndChanges)
{
    tPortWatcher oWatcher(Recorder(), m_pRepository, ant::cModelPath());
    auto pPort = Port("in", true);
    auto pOther = std::make_shared<cTestGraphModel>("other", m_pRepository);

    m_pRepository->RegisterModel(pPort);
    m_pRepository->RegisterModel(pOther);
    pPort->EmitChanges();
    m_pRepository->UnregisterModel(pOther.get());
    m_pRepository->UnregisterModel(pPort.get());
    // No longer watched.
    pPort->EmitChanges();

    // Five events before the port is unwatched give four calls. Registering the graph is silent
    // because it is no port, but unregistering it is reported with a null model, so a callback
    // must cope with null when bRemoved is set. The final EmitChanges adds nothing.
    EXPECT_EQ(m_vecCalls, (std::vector<tCall>{{AsPort(pPort), false, false},
                                               {AsPort(pPort), true, false},
                                               {nullptr, false, true},
                                               {AsPort(pPort), false, true}}));
}

TEST_F(ModelWatcherTest, WatchesEachModelOnce)
{
    tPortWatcher oWatcher(Recorder(), m_pRepository, ant::cModelPath());
    auto pPort = Port("in", true);
    // The static casts are valid because Port was asked for a signalling port. The event source is
    // needed to count the sinks attached to the port itself.
    auto& oSource = static_cast<ant::cEventSource&>(*std::static_pointer_cast<cTestSignallingPortModel>(pPort));
    oWatcher.WatchModel(pPort);
    oWatcher.WatchModel(pPort);
    oWatcher.WatchModel(nullptr);
    // Two watches of one port and one of null leave a single sink and a single entry. A second
    // sink would make the one change below arrive twice.
    EXPECT_EQ(oSource.Count(), 1u);
    EXPECT_EQ(oWatcher.CountWatched(), 1u);
    pPort->EmitChanges();
    EXPECT_EQ(m_vecCalls, (std::vector<tCall>{{AsPort(pPort), true, false}}));
    oWatcher.UnwatchModel(pPort);
    EXPECT_EQ(oSource.Count(), 0u);
}

// A port made without bSignalling has nothing to attach a sink to. Its registration and
// unregistration still arrive, since those come from the repository, while EmitChanges leaves no
// call between them.
TEST_F(ModelWatcherTest, AModelThatIsNoEventSourceIsReportedButNeverChanges)
{
    tPortWatcher oWatcher(Recorder(), m_pRepository, ant::cModelPath());
    auto pPort = Port("plain");
    m_pRepository->RegisterModel(pPort);
    pPort->EmitChanges();
    m_pRepository->UnregisterModel(pPort.get());
    EXPECT_EQ(m_vecCalls, (std::vector<tCall>{{AsPort(pPort), false, false}, {AsPort(pPort), false, true}}));
}

TEST_F(ModelWatcherTest, ModelsThatDieUnannouncedLeaveAtTheNextWatch)
{
    // Ports outside any repository die without an unregistration.
    auto pDetached = std::make_shared<cTestGraphModel>("detached", std::weak_ptr<IModelRepository>());
    tPortWatcher oWatcher(Recorder(), m_pRepository, ant::cModelPath());
    {
        auto pGone = pDetached->AddPort(pDetached->GetStreamingInPorts(), "gone", true);
        oWatcher.WatchModel(pGone);
        // Drops the reference held by the graph. The local pGone is then the last owner, and the
        // port dies at the end of this block.
        pDetached->GetStreamingInPorts()->Clear();
    }
    // The dead port is still counted, because nothing told the watcher about it. Watching the next
    // port removes the dead entry and adds a live one, so the count goes from 1 to 0 to 1.
    EXPECT_EQ(oWatcher.CountWatched(), 1u);
    auto pNext = Port("next", true);
    oWatcher.WatchModel(pNext);
    EXPECT_EQ(oWatcher.CountWatched(), 1u);
}

TEST_F(ModelWatcherTest, AModelPathNarrowsTheRegistrations)
{
    tPortWatcher oWatcher(Recorder(), m_pRepository, ant::cModelPath("root/streaming_in_ports/in"));
    auto pIn = Port("in", true);
    // Same name and same graph as the watched port, but below the out-ports, so only the path
    // tells the two apart. It is registered first to show that it neither causes a call nor gets
    // watched.
    auto pElsewhere = m_pRoot->AddPort(m_pRoot->GetStreamingOutPorts(), "in", true);
    m_pRepository->RegisterModel(pElsewhere);
    EXPECT_TRUE(m_vecCalls.empty());
    EXPECT_EQ(oWatcher.CountWatched(), 0u);
    m_pRepository->RegisterModel(pIn);
    EXPECT_EQ(m_vecCalls, (std::vector<tCall>{{AsPort(pIn), false, false}}));
    EXPECT_EQ(oWatcher.CountWatched(), 1u);
}

TEST_F(ModelWatcherTest, WithAPathItStartsWithWhatTheRepositoryHoldsThere)
{
    // An empty test file: the root "root" with its "file_version".
    ASSERT_EQ(m_pRepository->Clear(), ERR_NOERROR);
    cModelWatcher<IModel> oAtPath([](const std::shared_ptr<IModel>&, tBool, tBool) {}, m_pRepository,
                                  ant::cModelPath("root/file_version"));
    // No model was registered after this watcher was built, so the one entry was found by its
    // constructor. An empty path, as below, starts with nothing even though the repository holds
    // the same models.
    EXPECT_EQ(oAtPath.CountWatched(), 1u);
    cModelWatcher<IModel> oWithout([](const std::shared_ptr<IModel>&, tBool, tBool) {}, m_pRepository,
                                   ant::cModelPath());
    EXPECT_EQ(oWithout.CountWatched(), 0u);
}

// The port emits a change while it is being destroyed, when no shared pointer to it can be
// obtained any more. The watcher then logs one error and does not run the callback.
TEST_F(ModelWatcherTest, AChangeOfAModelThatDiesIsLoggedAsAnError)
{
    cLogCapture oLog;
    tPortWatcher oWatcher(Recorder(), m_pRepository, ant::cModelPath());
    {
        // Graph and port pointer both live in this inner block, so the port dies at its end while
        // the watcher and the log capture still exist. The watcher does not keep the port alive.
        auto pDetached = std::make_shared<cTestGraphModel>("detached", std::weak_ptr<IModelRepository>());
        auto pDying = std::static_pointer_cast<cTestSignallingPortModel>(
            pDetached->AddPort(pDetached->GetStreamingInPorts(), "dying", true));
        pDying->m_bSignalWhenDying = true;
        oWatcher.WatchModel(pDying);
    }
    EXPECT_TRUE(m_vecCalls.empty());
    EXPECT_EQ(oLog.At(vexo_util::log::Error), (std::vector<std::string>{"Watching a delete model"}));
}

TEST_F(ModelWatcherTest, AWatcherListAppendsAcceptedModelsOnce)
{
    auto pOwner = std::make_shared<cFakeModel>("dock");
    tPortList oList("ports", pOwner.get(), m_pRepository,
                    [](const std::shared_ptr<ITestPortModel>& pPort) { return pPort->GetName() != "rejected"; });
    auto pSink = std::make_shared<cRecordingSink>("", nullptr, false);
    // Attached before the first registration so that each append is seen. The expected single
    // event stems from the first registration of "a": the rejected port, the repeated registration
    // and the change of "a" add none.
    oList.RegisterEventSink(pSink);
    auto pA = Port("a", true);
    auto pRejected = Port("rejected");
    m_pRepository->RegisterModel(pA);
    m_pRepository->RegisterModel(pRejected);
    m_pRepository->RegisterModel(pA);
    pA->EmitChanges();
    EXPECT_EQ(Names<ITestPortModel>(oList), (std::vector<std::string>{"a"}));
    EXPECT_EQ(pSink->Codes(), (std::vector<tInt32>{ant::IObjectChangeEvent::EVENT_ObjectChanged}));
    EXPECT_EQ(oList.GetParent(), static_cast<IModel*>(pOwner.get()));

    // Listed once, also through AddModel.
    oList.AddModel(pA);
    EXPECT_EQ(Names<ITestPortModel>(oList), (std::vector<std::string>{"a"}));
    // An empty filter accepts every model.
    tPortList oAll("all", pOwner.get(), m_pRepository, tPortList::tFilter());
    m_pRepository->RegisterModel(pRejected);
    EXPECT_EQ(Names<ITestPortModel>(oAll), (std::vector<std::string>{"rejected"}));
}

TEST_F(ModelWatcherTest, AWatcherListDropsModelsAfterTheyHaveDied)
{
    auto pOwner = std::make_shared<cFakeModel>("dock");
    tPortList oList("ports", pOwner.get(), m_pRepository, tPortList::tFilter());
    // Counts through the weak callback, which also visits entries whose model is gone. A count
    // taken over live models could not tell a dropped entry from a dead one that is still stored.
    const auto fnStored = [&oList]()
    {
        std::size_t nStored = 0;
        oList.ForEach(ant::cWeakEventObjectList<ITestPortModel>::tWeakCallback(
            [&](std::weak_ptr<ITestPortModel>&) -> tResult
            {
                ++nStored;
                return ERR_NOERROR;
            }));
        return nStored;
    };
    auto pA = Port("a");
    auto pB = Port("b");
    m_pRepository->RegisterModel(pA);
    m_pRepository->RegisterModel(pB);
    // Still alive while it is unregistered: it stays.
    m_pRepository->UnregisterModel(pA.get());
    EXPECT_EQ(Names<ITestPortModel>(oList), (std::vector<std::string>{"a", "b"}));
    // Its death unregisters it once more (with an empty model), and that
    // pass drops the entry without announcing a change.
    auto pSink = std::make_shared<cRecordingSink>("", nullptr, false);
    // Attached after both appends, so a record in this sink could only come from the removal.
    oList.RegisterEventSink(pSink);
    // Both owners of "a" must go, the graph's list here and the local pointer next. Port "b" also
    // leaves the graph but survives through pB, so exactly one entry remains.
    m_pRoot->GetStreamingInPorts()->Clear();
    pA.reset();
    EXPECT_EQ(fnStored(), 1u);
    EXPECT_EQ(Names<ITestPortModel>(oList), (std::vector<std::string>{"b"}));
    EXPECT_TRUE(pSink->m_vecRecords.empty());
}

namespace
{

/// A port that is an event source but no cBaseModel.
class cPlainPortModel final : public ant::cUpdateableObject, public virtual ITestPortModel
{
public:
    explicit cPlainPortModel(std::string strName) : m_strName(std::move(strName)) {}

    std::string GetName() override
    {
        return m_strName;
    }
    std::string GetObjectName() override
    {
        return m_strName;
    }
    tVoid* GetData() override
    {
        return nullptr;
    }
    tVoid SetData(tVoid*) override {}
    IModel* GetParent() override
    {
        return nullptr;
    }
    tVoid SetParent(IModel*) override {}
    tResult ForEachChild(const tChildCallback&, tBool) override
    {
        return ERR_NOERROR;
    }
    std::weak_ptr<IModelRepository> GetRepository() override
    {
        return std::weak_ptr<IModelRepository>();
    }
    tVoid SetRepository(const std::weak_ptr<IModelRepository>&) override {}
    // Equality is identity: two ports of the same name stay different models.
    tBool operator==(IModel& oOther) override
    {
        return &oOther == this;
    }
    tVoid Dirty() override {}
    // The constant hash is valid for equal objects but does not tell instances apart.
    std::size_t GetHash() override
    {
        return 0;
    }
    tBool IsReferenceProperty() override
    {
        return false;
    }

private:
    std::string m_strName;
};

/// The entries a watcher list stores, those of gone models included.
std::size_t StoredEntries(tPortList& oList)
{
    // The weak callback is used on purpose: it receives entries whose model has died, which a walk
    // over live models would not reveal.
    std::size_t nStored = 0;
    oList.ForEach(ant::cWeakEventObjectList<ITestPortModel>::tWeakCallback(
        [&](std::weak_ptr<ITestPortModel>&) -> tResult
        {
            ++nStored;
            return ERR_NOERROR;
        }));
    return nStored;
}

} // namespace

TEST_F(ModelWatcherTest, ModelsThatAreNoBaseModelLeaveAtTheNextPassToo)
{
    tPortWatcher oWatcher(Recorder(), m_pRepository, ant::cModelPath());
    auto pOwner = std::make_shared<cFakeModel>("dock");
    tPortList oList("ports", pOwner.get(), m_pRepository, tPortList::tFilter());
    auto pKept = Port("kept", true);
    oWatcher.WatchModel(pKept);
    oList.AddModel(pKept);
    {
        // This local is the only owner, as neither watching nor listing keeps the port alive. It
        // has to be gone before the counts below, which show its dead entries still stored.
        auto pPlain = std::make_shared<cPlainPortModel>("plain");
        oWatcher.WatchModel(pPlain);
        oList.AddModel(pPlain);
        EXPECT_EQ(Names<ITestPortModel>(oList), (std::vector<std::string>{"kept", "plain"}));
    }
    // Gone without a trace in any repository or count.
    EXPECT_EQ(oWatcher.CountWatched(), 2u);
    EXPECT_EQ(StoredEntries(oList), 2u);
    // The kept port is already watched, so this call adds no entry but still runs the pass that
    // removes dead ones: 2 becomes 1. The list needs its own pass, started by RemoveEmptyWeakPtr.
    oWatcher.WatchModel(pKept);
    oList.RemoveEmptyWeakPtr();
    EXPECT_EQ(oWatcher.CountWatched(), 1u);
    EXPECT_EQ(StoredEntries(oList), 1u);
    EXPECT_EQ(Names<ITestPortModel>(oList), (std::vector<std::string>{"kept"}));
}

// Changes the list directly as well as through the watcher and checks that the two stay in step: a
// removed or cleared port can be listed again, and a port already present is not listed twice.
TEST_F(ModelWatcherTest, AWatcherListSeesChangesMadePastAddModel)
{
    auto pOwner = std::make_shared<cFakeModel>("dock");
    // Held by a shared pointer because the delegate sink below takes its event source as one.
    auto pList = std::make_shared<tPortList>("ports", pOwner.get(), m_pRepository, tPortList::tFilter());
    tPortList& oList = *pList;
    auto pA = Port("a");
    auto pB = Port("b");
    auto pC = Port("c");
    std::shared_ptr<ITestPortModel> pTypedA = pA;
    // A sink that adds the port once more while its append is announced.
    std::shared_ptr<ITestPortModel> pEcho;
    // Does nothing while pEcho is null, so only the step that sets it adds a port from inside the
    // announcement. The nested AddModel finds the port already listed and appends nothing, so the
    // two calls do not recurse without end.
    ant::cDelegateEventSink<ant::IObjectChangeEvent> oEcho(
        std::shared_ptr<ant::IEventSource>(pList), ant::IObjectChangeEvent::EVENT_ObjectChanged,
        [&](ant::IObjectChangeEvent*)
        {
            if (pEcho)
            {
                oList.AddModel(pEcho);
            }
        });
    struct tStep
    {
        const char* strName;
        std::function<tVoid()> fnStep;
        std::vector<std::string> vecNames;
    };
    // The steps build on each other and their order matters. Removing "a" from a, b and
    // registering it again gives b, a, since a returned port goes to the end; swapping b and c
    // later gives c, b, and registering "b" then leaves that order alone.
    const std::vector<tStep> vecSteps = {
        {"registered", [&] { m_pRepository->RegisterModel(pA); m_pRepository->RegisterModel(pB); }, {"a", "b"}},
        {"removed past the watcher, then registered again",
         [&] { oList.Remove(pTypedA); m_pRepository->RegisterModel(pA); }, {"b", "a"}},
        {"added past the watcher, then registered", [&] { oList.Add(pC); m_pRepository->RegisterModel(pC); },
         {"b", "a", "c"}},
        {"cleared, then added", [&] { oList.Clear(); oList.AddModel(pB); oList.AddModel(pB); }, {"b"}},
        {"added again from inside its own append", [&] { pEcho = pC; oList.AddModel(pC); pEcho.reset(); },
         {"b", "c"}},
        {"swapped, then registered", [&] { oList.Swap(pB, pC); m_pRepository->RegisterModel(pB); }, {"c", "b"}},
    };
    for (const tStep& sStep : vecSteps)
    {
        SCOPED_TRACE(sStep.strName);
        sStep.fnStep();
        EXPECT_EQ(Names<ITestPortModel>(oList), sStep.vecNames);
    }
}

namespace
{

/// A dock-like owner with a subgraph element watcher over the in-ports,
/// counting its rebuilds (fill calls for the root graph).
class SubGraphElementWatcherTest : public ModelWatcherTest
{
protected:
    // The fill callback runs once for each graph a rebuild visits and hands that graph's in-ports
    // to the adder. It captures the fixture, so the list must not outlive it.
    SubGraphElementWatcherTest()
        : m_pDock(std::make_shared<cFakeModel>("dock")),
          m_pList(std::make_shared<tPortWatcherList>(
              "streaming_in_ports", m_pDock.get(), m_pRoot, m_pRepository, m_fnFilter,
              [this](const std::shared_ptr<ITestGraphModel>& pGraph, const tPortWatcherList::tAdder& fnAdd) -> tResult
              {
                  // Counting the root alone yields the number of rebuilds, however many subgraphs
                  // each of them visits.
                  if (pGraph.get() == static_cast<ITestGraphModel*>(m_pRoot.get()))
                  {
                      ++m_nRebuilds;
                  }
                  return pGraph->GetStreamingInPorts()->ForEach(fnAdd);
              }))
    {
    }

    // Also stores the graph in m_vecGraphs, which keeps it alive for the whole test. A test that
    // wants the graph to die must clear that vector as well as its own pointer.
    std::shared_ptr<cTestGraphModel> Graph(const std::string& strName)
    {
        auto pGraph = std::make_shared<cTestGraphModel>(strName, m_pRepository);
        m_vecGraphs.push_back(pGraph);
        return pGraph;
    }

    std::shared_ptr<cTestPortModel> PortOf(const std::shared_ptr<cTestGraphModel>& pGraph, const std::string& strName)
    {
        return pGraph->AddPort(pGraph->GetStreamingInPorts(), strName);
    }

    std::vector<std::shared_ptr<cTestGraphModel>> m_vecGraphs;
    // Left empty, so registered ports are not filtered out in the tests that use m_pList.
    tPortWatcherList::tFilter m_fnFilter;
    std::shared_ptr<cFakeModel> m_pDock;
    tInt32 m_nRebuilds = 0;
    // Declared last because its construction uses the dock and the filter, and its callback writes
    // m_nRebuilds. It is also destroyed first, while all of these still exist.
    std::shared_ptr<tPortWatcherList> m_pList;
};

} // namespace

TEST_F(SubGraphElementWatcherTest, ARebuildListsSubgraphElementsFirstAndTheRootsLast)
{
    auto pA = Graph("A");
    auto pB = Graph("B");
    PortOf(m_pRoot, "root1");
    PortOf(pA, "a1");
    PortOf(pA, "a2");
    PortOf(pB, "b1");
    m_pRoot->AddSubgraph("sa", pA);
    pA->AddSubgraph("sb", pB);
    // Two subgraph elements refer to B: its ports are listed once.
    m_pRoot->AddSubgraph("sb2", pB);
    // Building the graphs does not touch the list, as nothing was registered; SetRootGraph
    // triggers the first rebuild.
    EXPECT_EQ(m_pList->Count(), 0u);
    m_pList->SetRootGraph(m_pRoot);
    // The walk goes depth first: "sa" leads to A with a1 and a2, then "sb" leads from A to B with
    // b1. "sb2" reaches B again and adds nothing, and root1 follows after all subgraphs.
    EXPECT_EQ(Names<ITestPortModel>(*m_pList), (std::vector<std::string>{"a1", "a2", "b1", "root1"}));
    EXPECT_EQ(m_nRebuilds, 1);
    EXPECT_EQ(m_pList->GetReferencedObject().get(), static_cast<IModel*>(m_pRoot.get()));
}

TEST_F(SubGraphElementWatcherTest, CyclicSubgraphReferencesEnd)
{
    // root -> A -> B -> A, and root refers to itself.
    auto pA = Graph("A");
    auto pB = Graph("B");
    PortOf(m_pRoot, "root1");
    PortOf(pA, "a1");
    PortOf(pB, "b1");
    m_pRoot->AddSubgraph("sa", pA);
    pA->AddSubgraph("sb", pB);
    pB->AddSubgraph("back", pA);
    m_pRoot->AddSubgraph("self", m_pRoot);
    m_pList->SetRootGraph(m_pRoot);
    EXPECT_EQ(Names<ITestPortModel>(*m_pList), (std::vector<std::string>{"a1", "b1", "root1"}));

    std::vector<std::string> vecReached;
    // The callback returns ERR_FAILED each time, yet the walk goes on to B and reports
    // ERR_NOERROR. A and B are each handed out once despite the cycle, and the root is not handed
    // out although "self" refers to it.
    EXPECT_EQ(m_pRoot->FindAllSubGraphs(
                  [&](const std::shared_ptr<ITestGraphModel>& pGraph) -> tResult
                  {
                      vecReached.push_back(pGraph->GetName());
                      return ERR_FAILED;
                  }),
              ERR_NOERROR);
    EXPECT_EQ(vecReached, (std::vector<std::string>{"A", "B"}));
}

// Unlike FindAllSubGraphs, this walk does not remember where it has been: "first" and "second"
// each yield shared and then leaf, four calls for two graphs. The subgraph element without a graph
// is skipped.
TEST(ModelSubGraphWalk, AGraphReachedOverTwoPathsIsHandedOutOnEach)
{
    auto pRoot = std::make_shared<cTestGraphModel>("root", std::weak_ptr<IModelRepository>());
    auto pShared = std::make_shared<cTestGraphModel>("shared", std::weak_ptr<IModelRepository>());
    auto pLeaf = std::make_shared<cTestGraphModel>("leaf", std::weak_ptr<IModelRepository>());
    pRoot->AddSubgraph("first", pShared);
    pRoot->AddSubgraph("unlinked", nullptr);
    pRoot->AddSubgraph("second", pShared);
    pShared->AddSubgraph("leaf", pLeaf);
    std::vector<std::string> vecReached;
    ant::ForEachSubGraph(static_cast<ITestGraphModel&>(*pRoot),
                         [&](const std::shared_ptr<ITestGraphModel>& pGraph) -> tResult
                         {
                             vecReached.push_back(pGraph->GetName());
                             return ERR_NOERROR;
                         });
    EXPECT_EQ(vecReached, (std::vector<std::string>{"shared", "leaf", "shared", "leaf"}));
}

TEST_F(SubGraphElementWatcherTest, RebuildsOncePerGraphOrSubgraphRegistrationAndTwicePerUnregistration)
{
    // Set while the root is still empty, so the ports added below enter the list only with the
    // first registration step.
    m_pList->SetRootGraph(m_pRoot);
    auto pA = Graph("A");
    auto pSub = m_pRoot->AddSubgraph("sa", pA);
    auto pPort = PortOf(pA, "a1");
    auto pSignalling = m_pRoot->AddPort(m_pRoot->GetStreamingInPorts(), "r1", true);
    struct tStep
    {
        const char* strName;
        std::function<tVoid()> fnStep;
        tInt32 nRebuilds;
        std::vector<std::string> vecNames;
    };
    // The steps share one list, so "r2" from the fourth step is expected in all later ones. The
    // unregistered port "a1" stays listed because its graph still holds it and the rebuild finds
    // it there. Even unregistering the dock, which was never registered, costs two rebuilds.
    const std::vector<tStep> vecSteps = {
        {"a graph registered", [&] { m_pRepository->RegisterModel(pA); }, 1, {"a1", "r1"}},
        {"a subgraph registered", [&] { m_pRepository->RegisterModel(pSub); }, 1, {"a1", "r1"}},
        {"a listed port registered", [&] { m_pRepository->RegisterModel(pSignalling); }, 0, {"a1", "r1"}},
        {"a new port registered: appended", [&] { m_pRepository->RegisterModel(PortOf(m_pRoot, "r2")); }, 0,
         {"a1", "r1", "r2"}},
        {"a change of a watched port", [&] { pSignalling->EmitChanges(); }, 0, {"a1", "r1", "r2"}},
        {"a port unregistered", [&] { m_pRepository->UnregisterModel(pPort.get()); }, 2, {"a1", "r1", "r2"}},
        {"a model never registered unregistered", [&] { m_pRepository->UnregisterModel(m_pDock.get()); }, 2,
         {"a1", "r1", "r2"}},
    };
    for (const tStep& sStep : vecSteps)
    {
        SCOPED_TRACE(sStep.strName);
        // Reset before each step so that the expected number belongs to that step alone.
        m_nRebuilds = 0;
        sStep.fnStep();
        EXPECT_EQ(m_nRebuilds, sStep.nRebuilds);
        EXPECT_EQ(Names<ITestPortModel>(*m_pList), sStep.vecNames);
    }
}

// The filter rejects everything, yet the rebuild lists "r1", because the fill callback bypasses
// the filter. "r2" arrives through a registration and is rejected; it also shows that registering
// a port starts no rebuild, which would have listed it.
TEST_F(SubGraphElementWatcherTest, TheFilterOnlyGuardsRegistrations)
{
    auto pDock = std::make_shared<cFakeModel>("dock2");
    tPortWatcherList oList("streaming_in_ports", pDock.get(), m_pRoot, m_pRepository,
                           [](const std::shared_ptr<ITestPortModel>&) { return false; },
                           [](const std::shared_ptr<ITestGraphModel>& pGraph, const tPortWatcherList::tAdder& fnAdd)
                           { return pGraph->GetStreamingInPorts()->ForEach(fnAdd); });
    PortOf(m_pRoot, "r1");
    oList.RecreatedList();
    m_pRepository->RegisterModel(PortOf(m_pRoot, "r2"));
    EXPECT_EQ(Names<ITestPortModel>(oList), (std::vector<std::string>{"r1"}));
}

TEST_F(SubGraphElementWatcherTest, WithoutALiveRootGraphTheListStaysEmpty)
{
    auto pGone = Graph("gone");
    PortOf(pGone, "p");
    m_pList->SetRootGraph(pGone);
    EXPECT_EQ(Names<ITestPortModel>(*m_pList), (std::vector<std::string>{"p"}));
    // The vector and pGone are the two owners of the graph. Once both are released
    // GetReferencedObject returns null, so the list itself does not keep its root graph alive.
    m_vecGraphs.clear();
    pGone.reset();
    EXPECT_FALSE(m_pList->GetReferencedObject());
    // A rebuild without a root graph empties the list instead of failing, and setting a null root
    // is accepted in the same way.
    m_pList->RecreatedList();
    EXPECT_EQ(m_pList->Count(), 0u);
    m_pList->SetRootGraph(nullptr);
    EXPECT_EQ(m_pList->Count(), 0u);
}

TEST(ModelRepositoryEvents, MaskedSinksReadEachRepositoryCode)
{
    // Declared first so that it is destroyed last, after the repository that loads from its file.
    cTemporaryDirectory oDirectory;
    const std::string strFile = oDirectory.File("one.vexotest");
    WriteTextFile(strFile, TestDocument("root", ""));
    auto pRepository = std::make_shared<cTestModelRepository>();
    std::vector<tInt32> vecUpdates;
    std::vector<tInt32> vecRegistrations;
    // The mask 224 is 32 + 64 + 128, the codes expected in vecUpdates. Registrations, with codes 8
    // and 16, share no bit with it and reach only the second sink.
    ant::cDelegateEventSink<IModelRepositoryEvent> oUpdates(pRepository, 224, [&](IModelRepositoryEvent* pEvent)
                                                            { vecUpdates.push_back(pEvent->GetEventCode()); });
    ant::cDelegateEventSink<IModelRepositoryEvent> oRegistrations(
        pRepository, IModelRepositoryEvent::EVENT_RegisteredModel | IModelRepositoryEvent::EVENT_UnregisteredModel,
        [&](IModelRepositoryEvent* pEvent) { vecRegistrations.push_back(pEvent->GetEventCode()); });
    auto pModel = std::make_shared<cFakeModel>("m");
    pRepository->RegisterModel(pModel);
    pRepository->UnregisterModel(pModel.get());
    pRepository->FireUpdate();
    pRepository->Clear();
    ASSERT_EQ(pRepository->Load(strFile, false), ERR_NOERROR);
    pRepository->Reload();
    EXPECT_EQ(vecUpdates, (std::vector<tInt32>{32, 64, 128, 32}));
    // Loading registers the elements of the file; the old tree unregisters.
    ASSERT_GE(vecRegistrations.size(), 2u);
    // The first two records come from the explicit RegisterModel and UnregisterModel calls, which
    // precede the load. Later records depend on the elements in the file, so they are checked only
    // for being one of the two codes.
    EXPECT_EQ(vecRegistrations[0], 8);
    EXPECT_EQ(vecRegistrations[1], 16);
    for (tInt32 nCode : vecRegistrations)
    {
        EXPECT_TRUE(nCode == 8 || nCode == 16) << nCode;
    }
}

} // namespace test
} // namespace model
} // namespace vexo
