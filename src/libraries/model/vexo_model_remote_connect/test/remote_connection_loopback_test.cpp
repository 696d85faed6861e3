// The remote model connection from end to end: the model start-up with its
// remote connection against the loopback stand-in, the property and project
// view sub-repositories added and a session loaded.
#include "../../ce_init/test/session_fixture.h"

#include <vexoceinit/model_init.h>
#include <vexomodelremoteconnect.h>
#include <vexoremotesdk_testing/fake_remote_system.h>

#include <vexomodel/model_templates/model_property_list.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace vexo
{
namespace model
{
namespace remote
{
namespace
{

/// Queues the model updates for the test's thread, as an editor does.
class cFrontEnd : public cModelRemoteRepository::IRemoteStatus
{
public:
    typedef std::function<tVoid(std::vector<std::shared_ptr<IModel>>&)> tUpdate;
    tVoid OnConnected(const std::string&, const std::shared_ptr<cModelRemoteConnector>&) override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_bConnected = true;
        m_cvChanged.notify_all();
    }
    tVoid OnDisconnected(const std::string&, const std::shared_ptr<cModelRemoteConnector>&) override {}
    // Only queues the function. It runs later in Drain, on the thread that calls Drain, so the
    // models are not changed on the thread that made the request.
    tVoid RequestModelUpdate(const tUpdate& fnUpdate) override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_deqUpdates.push_back(fnUpdate);
        m_cvChanged.notify_all();
    }
    // The flag is never cleared in this class, so a connection reported before the wait starts
    // still counts. A false return means that 30 seconds passed without one.
    bool WaitConnected()
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_cvChanged.wait_for(oLock, std::chrono::seconds(30), [this]() { return m_bConnected; });
    }
    /// Waits (bounded) for queued updates and runs them here.
    std::vector<std::shared_ptr<IModel>> Drain()
    {
        // The queue is swapped into a local one under the lock and worked off after the lock is
        // released. An update that called RequestModelUpdate with the mutex still held would block
        // on it, and other threads could not queue anything while updates run.
        std::deque<tUpdate> deqUpdates;
        {
            std::unique_lock<std::mutex> oLock(m_oMutex);
            // The result of the wait is ignored on purpose of the flow below: after ten seconds
            // without an update the swap yields an empty queue, no function runs and the caller
            // gets an empty vector.
            m_cvChanged.wait_for(oLock, std::chrono::seconds(10), [this]() { return !m_deqUpdates.empty(); });
            deqUpdates.swap(m_deqUpdates);
        }
        std::vector<std::shared_ptr<IModel>> vecChanged;
        // Updates run in the order in which they were queued. They all get the same vector, so the
        // result gathers what the whole batch reports as changed.
        for (const tUpdate& fnUpdate : deqUpdates)
        {
            fnUpdate(vecChanged);
        }
        return vecChanged;
    }

private:
    std::mutex m_oMutex;
    std::condition_variable m_cvChanged;
    std::deque<tUpdate> m_deqUpdates;
    // Guarded by m_oMutex, like the queue, and announced through the same condition variable. That
    // is why both waits use a predicate: a wake-up for one of them may mean nothing to the other.
    bool m_bConnected = false;
};

// A minimal project entry: a name, and the connection element that linking hands to it through
// SetRemoteConnection. It has no model repository and a null parent at first; the test sets the
// parent itself.
class cProjectFile final : public ant::cBaseModel, public virtual IProjectFileModel
{
public:
    explicit cProjectFile(const std::string& strName)
        : ant::cBaseModel(nullptr, std::weak_ptr<IModelRepository>()), m_strName(strName)
    {
    }
    std::string GetName() const override { return m_strName; }
    tVoid SetRemoteConnection(const std::shared_ptr<ISessionRemoteConnectionModel>& pConnection) override
    {
        m_pConnection = pConnection;
    }
    // Gives null before an element has been set and again once its last owner has released it.
    std::shared_ptr<ISessionRemoteConnectionModel> GetRemoteConnection() const { return m_pConnection.lock(); }
    std::string GetObjectName() override { return m_strName; }
    tVoid* GetData() override { return this; }
    tVoid SetData(tVoid*) override {}

private:
    std::string m_strName;
    // Held weakly, so the entry does not keep the element alive; something else has to own it for
    // as long as the test reads it.
    std::weak_ptr<ISessionRemoteConnectionModel> m_pConnection;
};

// Builds one property as text, used both for the local property file and for the remote answer, so
// the two sides differ only in the values passed in. The type is fixed to tInt32. Name and value
// go in unescaped, so they must not contain markup characters.
std::string PropertyElement(const std::string& strName, const std::string& strValue)
{
    return "<property><name>" + strName + "</name><value>" + strValue + "</value><type>tInt32</type></property>";
}

// Runs as one long sequence in which the steps depend on each other: files, start-up, load,
// connection, then mirrors, listing, sending and the project view. The fake system is destroyed
// near the end to bring about the disconnect, so checks that need a running session have to come
// before that.
TEST(RemoteConnectionLoopbackTest, ModelStartUpAgainstARunningSession)
{
    test::cSessionDir oDir;
    oDir.Write("g.vexograph", test::GraphText(test::GraphElement("Main", test::FilterElement("F"))));
    // The set name is the path of filter F in graph Main, which ties these values to the filter.
    // "rate" is 1 here and 7 remotely, while "same" is 3 on both sides, so the listing has one
    // differing and one equal property.
    oDir.Write("p.vexoproperties",
               test::PropertiesText("<property_set><name>graphs/Main/filters/F</name><properties>" +
                                    PropertyElement("rate", "1") + PropertyElement("same", "3") +
                                    "</properties></property_set>"));
    oDir.Write("sys.vexosystem", test::SystemText());
    oDir.Write("sp.vexoproperties", test::PropertiesText());
    const std::string strSession =
        oDir.Write("s.vexosession", test::SessionText("Full", {"sys.vexosystem", "sp.vexoproperties"},
                                                      {"g.vexograph", "p.vexoproperties"}));
    // Held by a unique_ptr rather than as a local object so that the test can destroy it early.
    auto pFake = std::make_unique<vexo::remote::test::cFakeRemoteSystem>();
    pFake->SetSessionName("Full");
    // This run level comes back as the status text "5" of the project entry's connection element.
    pFake->SetRunlevel(5);

    auto pInit = std::make_shared<ant::cModelInit>(std::make_shared<cesettings::cCesettingsModelRepository>(), false);
    ASSERT_EQ(pInit->ConfigureReferenceGenerators(false), ERR_NOERROR);
    const auto pProperties = std::make_shared<cRemotePropertySubRepository>();
    const auto pView = std::make_shared<cProjectViewSubRepository>();
    // Both sub-repositories are added before the session is loaded. The test never links the
    // property set itself, so the mirrors it checks after the load must come from the start-up.
    ASSERT_EQ(pInit->m_pRemoteRepository->AddSubRepository(pProperties), ERR_NOERROR);
    ASSERT_EQ(pInit->m_pRemoteRepository->AddSubRepository(pView), ERR_NOERROR);
    const auto pFrontEnd = std::make_shared<cFrontEnd>();
    pInit->m_pRemoteRepository->SetRemoteStatusCallback(pFrontEnd);
    pInit->m_pRemoteConnector->Connect(pFake->Url(), false);
    // the editor's thread works on the models inside a transaction, so the
    // polling thread leaves them alone meanwhile
    auto pTransaction = pInit->m_pCommandManager->BeginTransaction(std::make_shared<cCommandOptionsModel>(),
                                                                   true, false, true);
    ASSERT_TRUE(pTransaction);
    ASSERT_EQ(pInit->ConfigureRemoteConnection(true), ERR_NOERROR);
    const tResult oLoaded = pInit->Load(strSession.c_str(), true);
    ASSERT_EQ(oLoaded, ERR_NOERROR) << test::Text(oLoaded);
    ASSERT_TRUE(pFrontEnd->WaitConnected());

    // property sets and properties have their mirrors
    std::shared_ptr<IGraphModel> pMain;
    const auto pGraphFile = std::dynamic_pointer_cast<IGraphFileModel>(pInit->m_pGraphRepository->GetModel());
    ASSERT_TRUE(pGraphFile);
    ant::cModelUtil::Find<IGraphModel>(*pGraphFile->GetGraphs(), pMain, "Main");
    ASSERT_TRUE(pMain);
    const std::shared_ptr<IFilterModel> pFilter = pMain->GetFilters()->Get(0);
    const std::shared_ptr<IPropertySetModel> pSet = pFilter->GetBaseProperties();
    ASSERT_TRUE(pSet);
    ASSERT_TRUE(pSet->GetRemotePropertySet());
    // Index 0 is "rate", the first property written to the file above; changing the order there
    // would change which property is sent later.
    const std::shared_ptr<IPropertyModel> pRate = pSet->GetProperties()->Get(0);
    ASSERT_TRUE(pRate->GetRemoteProperty());

    // local beside remote, all and only the differing
    pInit->m_pSessionObjectMapper->UpdateModelMap();
    // The map is refreshed after the load and before this lookup. The resulting name keys the fake
    // system's answer and is expected again in the recorded change.
    const std::string strObject = pInit->m_pSessionObjectMapper->FindSessionObjectFromModel(*pFilter);
    pFake->SetObjectProperties(strObject, "<properties>" + PropertyElement("rate", "7") +
                                              PropertyElement("same", "3") + "</properties>");
    std::vector<std::string> vecLines;
    const auto fnList = [&](const std::string& strName, const std::string& strLocal, const std::string& strRemote,
                            const std::string&) { vecLines.push_back(strName + ":" + strLocal + "/" + strRemote); };
    // Listing by the filter with false gives both properties. Listing by the set with true drops
    // "same", because 3 equals 3, and keeps "rate" with 1 against 7.
    pProperties->ListProperties(*pFilter, false, fnList);
    EXPECT_EQ(vecLines, (std::vector<std::string>{"rate:1/7", "same:3/3"}));
    vecLines.clear();
    pProperties->ListProperties(*pSet, true, fnList);
    EXPECT_EQ(vecLines, std::vector<std::string>{"rate:1/7"});

    // a local value reaches the running session
    pRate->SetValue("9");
    // The command gets the mirror and no value, so the local value has to be 9 before Execute.
    command::cLocalToRemotePropertyCommand oToRemote(pRate->GetRemoteProperty());
    ASSERT_EQ(oToRemote.Execute(), ERR_NOERROR);
    const auto vecChanges = pFake->PropertyChanges();
    // Exactly one record also shows that the two listings sent nothing to the session.
    ASSERT_EQ(vecChanges.size(), 1u);
    EXPECT_EQ(vecChanges[0].strObject, strObject);
    EXPECT_EQ(vecChanges[0].strProperty, "rate");
    EXPECT_EQ(vecChanges[0].strValue, "9");

    // the project view: connected with status 5, then not connected once
    const auto pOwner = std::make_shared<cRemotePropertySetListModel>("project", nullptr);
    const auto pFiles = std::make_shared<ant::cModelPropertyList<IProjectFileModel>>("session_files", pOwner.get());
    // The entry has the name that was given to the fake system, which is how the connection and
    // the entry belong together.
    const auto pEntry = std::make_shared<cProjectFile>("Full");
    pFiles->Add(pEntry);
    pEntry->SetParent(pFiles.get());
    std::shared_ptr<IModel> pEntryModel = pEntry;
    // Linking makes the sub-repository set the connection element on the entry; it is fetched
    // right after.
    ASSERT_EQ(pInit->m_pRemoteRepository->Link(pEntryModel), ERR_NOERROR);
    const auto pElement = pEntry->GetRemoteConnection();
    ASSERT_TRUE(pElement);
    // The element changes as Drain runs the queued updates. Connection and status may arrive in
    // different updates, so the loop goes on until both hold, for at most 100 rounds.
    for (int nTry = 0; nTry < 100 && !(pElement->GetConnected() && pElement->GetStatus() == "5"); ++nTry)
    {
        pFrontEnd->Drain();
    }
    EXPECT_TRUE(pElement->GetConnected());
    EXPECT_EQ(pElement->GetStatus(), "5");
    pFake.reset();
    int nReported = 0;
    for (int nTry = 0; nTry < 100 && pElement->GetConnected(); ++nTry)
    {
        for (const auto& pChanged : pFrontEnd->Drain())
        {
            // Compares the pointers, so a report about some other model is not counted.
            nReported += pChanged == pElement ? 1 : 0;
        }
    }
    EXPECT_FALSE(pElement->GetConnected());
    // Two more rounds leave time for a repeated report to show up. When none comes, each round
    // waits its full ten seconds.
    for (int nMore = 0; nMore < 2; ++nMore)
    {
        for (const auto& pChanged : pFrontEnd->Drain())
        {
            nReported += pChanged == pElement ? 1 : 0;
        }
    }
    EXPECT_EQ(nReported, 1);
    // Stops the repository while the transaction is still open, because that transaction is what
    // keeps the polling thread off the models.
    pInit->m_pRemoteRepository->Stop();
    pTransaction.reset();
    // Clears the entry's raw pointer to the list before the list is destroyed at the end of the
    // test.
    pEntry->SetParent(nullptr);
}

} // namespace
} // namespace remote
} // namespace model
} // namespace vexo
