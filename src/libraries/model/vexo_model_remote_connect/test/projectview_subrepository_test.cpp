// The project view against the loopback stand-in: session file entries get
// their connection elements, the repository's polling thread fills them
// (connected, address, run level) and marks them not connected once when
// the running system goes.
#include "remote_test_support.h"

#include <vexoremotesdk_testing/fake_remote_system.h>

#include <vexomodel/model_templates/model_property_list.h>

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

/// A session file entry of a front end's project.
class cProjectFile final : public ant::cBaseModel, public virtual IProjectFileModel
{
public:
    // Starts without parent or repository; tProject::Add sets the parent afterwards.
    explicit cProjectFile(const std::string& strName)
        : ant::cBaseModel(nullptr, std::weak_ptr<IModelRepository>()), m_strName(strName)
    {
    }
    std::string GetName() const override { return m_strName; }
    tVoid SetRemoteConnection(const std::shared_ptr<ISessionRemoteConnectionModel>& pConnection) override
    {
        m_pConnection = pConnection;
    }
    // Null when no element was set or when the element has gone.
    std::shared_ptr<ISessionRemoteConnectionModel> GetRemoteConnection() const { return m_pConnection.lock(); }
    std::string GetObjectName() override { return m_strName; }
    tVoid* GetData() override { return this; }
    tVoid SetData(tVoid*) override {}

private:
    std::string m_strName;
    // Weak, so an entry does not keep its element alive and the tests see only elements that are
    // owned elsewhere.
    std::weak_ptr<ISessionRemoteConnectionModel> m_pConnection;
};

/// A project with two lists of entries; the entries leave their lists'
/// parenthood before the lists go.
struct tProject
{
    tProject()
        : pOwner(std::make_shared<cRemotePropertySetListModel>("project", nullptr)),
          pSessionFiles(std::make_shared<ant::cModelPropertyList<IProjectFileModel>>("session_files", pOwner.get())),
          pOtherFiles(std::make_shared<ant::cModelPropertyList<IProjectFileModel>>("other_files", pOwner.get()))
    {
    }
    // The destructor body runs before the members are destroyed, so the lists still exist while
    // the entries let go of their raw parent pointers. Entries held elsewhere would otherwise
    // point to a list that has gone.
    ~tProject()
    {
        for (const auto& pEntry : vecEntries)
        {
            pEntry->SetParent(nullptr);
        }
    }
    // Puts the entry into the list and also makes the list its parent; vecEntries remembers it for
    // the destructor. The list chosen matters: an entry of other_files gets no connection element,
    // even under a name that session_files has too.
    std::shared_ptr<cProjectFile> Add(ant::cModelPropertyList<IProjectFileModel>& oList, const std::string& strName)
    {
        const auto pEntry = std::make_shared<cProjectFile>(strName);
        oList.Add(pEntry);
        pEntry->SetParent(&oList);
        vecEntries.push_back(pEntry);
        return pEntry;
    }

    // Declared before the lists because their initializers take pOwner.get(). Members are
    // destroyed in reverse order, so the owner also outlives them.
    std::shared_ptr<cRemotePropertySetListModel> pOwner;
    std::shared_ptr<ant::cModelPropertyList<IProjectFileModel>> pSessionFiles;
    std::shared_ptr<ant::cModelPropertyList<IProjectFileModel>> pOtherFiles;
    std::vector<std::shared_ptr<cProjectFile>> vecEntries;
};

/// Runs every model update at once on the polling thread and notes each
/// changed connection element as "name connected status url".
class cUpdateRecorder : public cModelRemoteRepository::IRemoteStatus
{
public:
    tVoid OnConnected(const std::string&, const std::shared_ptr<cModelRemoteConnector>&) override {}
    tVoid OnDisconnected(const std::string&, const std::shared_ptr<cModelRemoteConnector>&) override {}
    tVoid RequestModelUpdate(const std::function<tVoid(std::vector<std::shared_ptr<IModel>>&)>& fnUpdate) override
    {
        std::vector<std::shared_ptr<IModel>> vecChanged;
        // Runs before the lock is taken, so the test thread can wait or read lines while models
        // are being updated.
        fnUpdate(vecChanged);
        std::lock_guard<std::mutex> oLock(m_oMutex);
        for (const auto& pModel : vecChanged)
        {
            const auto pElement = std::dynamic_pointer_cast<ISessionRemoteConnectionModel>(pModel);
            if (pElement)
            {
                // With run level 5, a connected "demo" is noted as "demo 1 5 " followed by its
                // URL.
                m_vecLines.push_back(pElement->GetName() + (pElement->GetConnected() ? " 1 " : " 0 ") +
                                     pElement->GetStatus() + " " + pElement->GetUrl());
            }
        }
        // Counts updates that changed nothing as well; that is what lets WaitForUpdates show that
        // polls went by without a new line.
        ++m_nUpdates;
        m_cvChanged.notify_all();
    }
    bool WaitFor(const std::string& strLine)
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        // Searches all lines noted so far, so a line that came before the call is found at once.
        // After 30 seconds without it the result is false.
        return m_cvChanged.wait_for(oLock, std::chrono::seconds(30),
                                    [&]()
                                    { return std::find(m_vecLines.begin(), m_vecLines.end(), strLine) != m_vecLines.end(); });
    }
    /// Waits for @p nMore further updates.
    bool WaitForUpdates(int nMore)
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        // Counted from the number at the time of the call. An update already under way then counts
        // too, so after waiting for two, at least the second began later.
        const int nTarget = m_nUpdates + nMore;
        return m_cvChanged.wait_for(oLock, std::chrono::seconds(30), [&]() { return m_nUpdates >= nTarget; });
    }
    std::vector<std::string> Lines()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecLines;
    }

private:
    std::mutex m_oMutex;
    std::condition_variable m_cvChanged;
    std::vector<std::string> m_vecLines;
    // Guarded by m_oMutex, like the lines.
    int m_nUpdates = 0;
};

// Null when the repository's model is not an IRemoteModel.
std::shared_ptr<IRemoteModel> RootOf(cModelRemoteRepository& oRepository)
{
    return std::dynamic_pointer_cast<IRemoteModel>(oRepository.GetModel());
}

TEST(ProjectViewSubRepositoryTest, LinkingGivesEntriesTheirElements)
{
    auto pRepository = std::make_shared<cModelRemoteRepository>(nullptr);
    ASSERT_TRUE(pRepository->Clear().IsOk());
    const auto pView = std::make_shared<cProjectViewSubRepository>();
    EXPECT_EQ(pView->GetName(), "remote_project_view");
    ASSERT_TRUE(pRepository->AddSubRepository(pView).IsOk());
    tProject oProject;
    // Four entries with three outcomes: the two named "demo" in the session list share one
    // element, "other" gets its own, and the "demo" of the other list gets none. That makes two
    // elements under the root.
    const auto pFirst = oProject.Add(*oProject.pSessionFiles, "demo");
    const auto pSecond = oProject.Add(*oProject.pSessionFiles, "demo");
    const auto pThird = oProject.Add(*oProject.pSessionFiles, "other");
    const auto pOutside = oProject.Add(*oProject.pOtherFiles, "demo");
    for (const std::shared_ptr<IModel>& pEntry : std::vector<std::shared_ptr<IModel>>{pFirst, pSecond, pThird, pOutside})
    {
        // Support goes by the type and accepts the entry of the other list too; Link succeeds for
        // it without giving it an element.
        EXPECT_TRUE(pView->Support(pEntry));
        EXPECT_TRUE(pRepository->Link(pEntry).IsOk());
    }
    EXPECT_FALSE(pView->Support(oProject.pOwner));
    // Linking a model that is not supported is no failure, just without effect.
    EXPECT_TRUE(pView->Link(oProject.pOwner).IsOk());
    ASSERT_TRUE(pFirst->GetRemoteConnection());
    EXPECT_EQ(pFirst->GetRemoteConnection(), pSecond->GetRemoteConnection());
    EXPECT_EQ(pFirst->GetRemoteConnection()->GetName(), "demo");
    EXPECT_NE(pThird->GetRemoteConnection(), pFirst->GetRemoteConnection());
    EXPECT_FALSE(pOutside->GetRemoteConnection());
    EXPECT_EQ(RootOf(*pRepository)->GetSessionRemoteConnections()->Count(), 2u);

    // without connections: nothing collected, nothing changed
    EXPECT_TRUE(pView->Run().IsOk());
    std::vector<std::shared_ptr<IModel>> vecChanged;
    EXPECT_TRUE(pView->UpdateModel(vecChanged).IsOk());
    EXPECT_TRUE(vecChanged.empty());
    EXPECT_TRUE(pView->GetSessionConnections().empty());

    // its lookups are the repository's
    std::shared_ptr<IModel> pFound;
    // Compares only the error codes of the two lookups, so the test does not fix which code an
    // unknown path gives.
    EXPECT_EQ(pView->FindObject(ant::cModelPath("nothing/here"), pFound).GetErrorCode(),
              pRepository->FindObject(ant::cModelPath("nothing/here"), pFound).GetErrorCode());

    // a repository that has gone: nothing linked, success
    cProjectViewSubRepository oOrphan;
    {
        // The test's only shared pointer to this repository ends with the block, so oOrphan is
        // left with one that has gone. Its calls below must then succeed without doing anything.
        auto pGone = std::make_shared<cModelRemoteRepository>(nullptr);
        ASSERT_TRUE(oOrphan.Init(pGone).IsOk());
    }
    const auto pLate = oProject.Add(*oProject.pSessionFiles, "late");
    EXPECT_TRUE(oOrphan.Link(pLate).IsOk());
    EXPECT_FALSE(pLate->GetRemoteConnection());
    EXPECT_TRUE(oOrphan.FindObject(ant::cModelPath("x"), pFound).IsOk());
    EXPECT_TRUE(oOrphan.Run().IsOk());
    EXPECT_TRUE(oOrphan.UpdateModel(vecChanged).IsOk());
}

TEST(ProjectViewSubRepositoryTest, PollingThreadMarksConnectedAndGone)
{
    // Held by a unique_ptr so that the test can take the running system away in the middle.
    auto pFake = std::make_unique<vexo::remote::test::cFakeRemoteSystem>();
    pFake->SetSessionName("demo");
    pFake->SetRunlevel(5);
    auto pRepository = std::make_shared<cModelRemoteRepository>(nullptr);
    ASSERT_TRUE(pRepository->Clear().IsOk());
    const auto pView = std::make_shared<cProjectViewSubRepository>();
    ASSERT_TRUE(pRepository->AddSubRepository(pView).IsOk());
    tProject oProject;
    const auto pDemo = oProject.Add(*oProject.pSessionFiles, "demo");
    const auto pOther = oProject.Add(*oProject.pSessionFiles, "other");
    ASSERT_TRUE(pRepository->Link(pDemo).IsOk());
    // No system of this name ever runs. The entry is there to show that it stays not connected and
    // adds no line to the recorder.
    ASSERT_TRUE(pRepository->Link(pOther).IsOk());
    const auto pRecorder = std::make_shared<cUpdateRecorder>();
    // Set before Start, so the recorder sees the updates from the first poll on and the whole list
    // of lines can be compared.
    pRepository->SetRemoteStatusCallback(pRecorder);
    pRepository->AddRemoteConnection(pFake->Url());
    ASSERT_TRUE(pRepository->Start().IsOk());

    ASSERT_TRUE(pRecorder->WaitFor("demo 1 5 " + pFake->Url())) << ::testing::PrintToString(pRecorder->Lines());
    // values that match are not reported again
    ASSERT_TRUE(pRecorder->WaitForUpdates(2));
    // Two updates later there is still a single line, so an element is reported on a change and
    // not on every poll.
    EXPECT_EQ(pRecorder->Lines(), std::vector<std::string>{"demo 1 5 " + pFake->Url()});

    const std::string strUrl = pFake->Url();
    pFake.reset();
    // Only the connected flag falls to 0; run level and URL keep their last values, which is why
    // the line still ends in 5 and the old address.
    ASSERT_TRUE(pRecorder->WaitFor("demo 0 5 " + strUrl)) << ::testing::PrintToString(pRecorder->Lines());
    ASSERT_TRUE(pRecorder->WaitForUpdates(2));
    // Ends the polling before the elements are read directly, as the recorder runs updates on the
    // polling thread and its lock does not cover the models.
    ASSERT_TRUE(pRepository->Stop().IsOk());
    EXPECT_EQ(pRecorder->Lines(), (std::vector<std::string>{"demo 1 5 " + strUrl, "demo 0 5 " + strUrl}));
    EXPECT_FALSE(pDemo->GetRemoteConnection()->GetConnected());
    EXPECT_FALSE(pOther->GetRemoteConnection()->GetConnected());
    // The connection that went live and was lost must not remain in the view's collection either.
    EXPECT_TRUE(pView->GetSessionConnections().empty());
}

} // namespace
} // namespace test
} // namespace remote
} // namespace model
} // namespace vexo
