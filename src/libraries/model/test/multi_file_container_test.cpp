// The multi-file repository container over test files.
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <vexo_util/core/filesystem.h>

using namespace vexo::model;
using namespace vexo::model::ant;
using namespace vexo::model::test;

namespace
{

// A fresh fixture is built for each test, with the sink registered before a file can be added, so
// m_pSink holds the container's events from the first one on. Tests that care only about later
// events clear its records first.
class ModelMultiFileContainer : public ::testing::Test
{
protected:
    // The default member initializers below have already run when this body starts, so the
    // container and the sink both exist here.
    ModelMultiFileContainer() { m_pContainer->RegisterEventSink(m_pSink); }

    // Returns the full path, so a call can be nested directly in AddFile. The root name, not the
    // file name, is what Roots() reports and what a FindObject path starts with: a.vexotest with
    // root "r" is found under "r".
    std::string Write(const std::string& strName, const std::string& strRoot, const std::string& strBody = "")
    {
        const std::string strPath = m_oDirectory.File(strName);
        WriteTextFile(strPath, TestDocument(strRoot, strBody));
        return strPath;
    }

    std::vector<std::string> Roots()
    {
        std::vector<std::string> vecNames;
        // The callback keeps the name and then answers with an error. The tests still expect the
        // roots of all held files, so a failing callback must not end the walk over them.
        m_pContainer->ForEachModel(
            [&](std::shared_ptr<IModel> pModel)
            {
                vecNames.push_back(pModel->GetObjectName());
                return tResult(ERR_FAILED);
            });
        return vecNames;
    }

    // Declared first and therefore destroyed last: the container and its file repositories are
    // gone before the temporary directory is.
    cTemporaryDirectory m_oDirectory;
    std::shared_ptr<cTestModelContainer> m_pContainer = std::make_shared<cTestModelContainer>();
    std::shared_ptr<cRecordingSink> m_pSink = std::make_shared<cRecordingSink>();
};

} // namespace

// A refused file must leave no trace: no repository is held and no event is sent, whichever check
// turns it down.
TEST_F(ModelMultiFileContainer, AddFileRefusesWhatItCannotLoad)
{
    Write("noext", "r");
    Write("other.txt", "r");
    struct tCase
    {
        std::string strFile;
        // The bare code value is compared, since two results with the same code may differ in
        // their text, which is checked separately.
        tInt32 nCode;
        std::string strText;
    };
    // Has the supported extension but is never written, so it gets past the check for a file name
    // and fails on existence.
    const std::string strMissing = m_oDirectory.File("missing.vexotest");
    // The cases show the order of the checks. A name without an extension counts as no file at
    // all, whether it exists ("noext") or not ("nothing_here"), and so does a directory. Existence
    // comes next, and the format is judged by the extension of a file that exists, as with
    // other.txt.
    const std::vector<tCase> vecCases = {
        {"", ERR_EMPTY.error_code, "No file specified"},
        {m_oDirectory.File("noext"), ERR_EMPTY.error_code, "No file specified"},
        {m_oDirectory.File("nothing_here"), ERR_EMPTY.error_code, "No file specified"},
        {vexo_to_std_string(vexo_util::cFileSystem::GetAppDirectory()), ERR_EMPTY.error_code, "No file specified"},
        {strMissing, ERR_FILE_NOT_FOUND.error_code, "The specifed file '" + strMissing + "' does not exist"},
        {m_oDirectory.File("other.txt"), ERR_NOT_SUPPORTED.error_code,
         "The file format of '" + m_oDirectory.File("other.txt") + "' is not supported by this repository"},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strFile);
        const tResult oResult = m_pContainer->AddFile(vexo_util::cFilename(sCase.strFile.c_str()));
        EXPECT_EQ(oResult.GetErrorCode().value, sCase.nCode);
        EXPECT_EQ(Text(oResult), sCase.strText);
    }
    const std::string strBroken = m_oDirectory.File("broken.vexotest");
    // The element is never closed, so the name passes all checks and only the parsing fails. The
    // container turns this into its own ERR_FAILED result, which is why GetFile below must name
    // the container's source.
    WriteTextFile(strBroken, "<testfile>");
    const tResult oBroken = m_pContainer->AddFile(vexo_util::cFilename(strBroken.c_str()));
    EXPECT_EQ(oBroken, ERR_FAILED);
    EXPECT_EQ(Text(oBroken), "unknown exception");
    EXPECT_NE(std::string(oBroken.GetFile()).find("multifilerepositorycontainer"), std::string::npos);
    EXPECT_EQ(m_pContainer->CountRepository(), 0u);
    EXPECT_TRUE(m_pSink->m_vecRecords.empty());
}

// Paths are not compared with those already held: a duplicate is loaded again and becomes a
// repository of its own.
TEST_F(ModelMultiFileContainer, AddingAFileTwiceHoldsTwoRepositoriesAndAnnouncesEach)
{
    const std::string strPath = Write("a.vexotest", "a");
    EXPECT_EQ(m_pContainer->AddFile(strPath.c_str()), ERR_NOERROR);
    // Load with false appends like AddFile instead of replacing what is held, which gives the
    // count of 2.
    EXPECT_EQ(m_pContainer->Load(strPath, false), ERR_NOERROR);
    EXPECT_EQ(m_pContainer->CountRepository(), 2u);
    // Only the container's own updates: the files' load events are not forwarded.
    EXPECT_EQ(m_pSink->Codes(), (std::vector<tInt32>{32, 32}));
    // The event carries the container's own model, not the root model of the file just added.
    EXPECT_EQ(m_pSink->m_vecRecords[0].pModel, m_pContainer->GetModel().get());
    EXPECT_EQ(Roots(), (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(m_pContainer->GetFiles()->Count(), 2u);
}

// InitModel is called while a file is being added and can veto it. Its result reaches the caller
// of AddFile unchanged, text included, and the loaded repository is dropped.
TEST_F(ModelMultiFileContainer, AFailingInitModelHoldsNothing)
{
    struct cRefusing final : public cTestModelContainer
    {
        tResult InitModel(const std::shared_ptr<IModel>&, const std::shared_ptr<IModelRepository>&) override
        {
            return tResult(ERR_INVALID_STATE, "refused", __LINE__, __FILE__, __func__);
        }
    };
    auto pContainer = std::make_shared<cRefusing>();
    const tResult oResult = pContainer->AddFile(Write("a.vexotest", "a").c_str());
    EXPECT_EQ(oResult, ERR_INVALID_STATE);
    EXPECT_EQ(Text(oResult), "refused");
    EXPECT_EQ(pContainer->CountRepository(), 0u);
}

TEST_F(ModelMultiFileContainer, AddDirectoryAddsMatchingFilesInSortedOrder)
{
    // A missing directory and one without matching files both count as success with nothing to
    // add.
    EXPECT_EQ(m_pContainer->AddDirectory(m_oDirectory.File("missing")), ERR_NOERROR);
    EXPECT_EQ(m_pContainer->AddDirectory(m_oDirectory.GetPath()), ERR_NOERROR);
    EXPECT_EQ(m_pContainer->CountRepository(), 0u);
    // Written out of order, so that a container keeping the order of creation would fail. The file
    // d.other is passed over silently here, while AddFile would refuse such an extension with an
    // error.
    Write("c.vexotest", "c");
    Write("a.vexotest", "a");
    Write("b.vexotest", "b");
    Write("d.other", "d");
    EXPECT_EQ(m_pContainer->AddDirectory(m_oDirectory.GetPath()), ERR_NOERROR);
    EXPECT_EQ(Roots(), (std::vector<std::string>{"a", "b", "c"}));

    // The third file fails: the first two stay.
    auto pOther = std::make_shared<cTestModelContainer>();
    // Sorting puts c last, so a and b are already held when the parser fails on it. The error is
    // returned, but nothing is rolled back: the count stays 2.
    WriteTextFile(m_oDirectory.File("c.vexotest"), "<broken");
    const tResult oResult = pOther->AddDirectory(m_oDirectory.GetPath());
    EXPECT_EQ(oResult, ERR_FAILED);
    EXPECT_EQ(pOther->CountRepository(), 2u);
}

TEST_F(ModelMultiFileContainer, BlockedEventsSilenceAddAndReloadButNotFireUpdateOrClear)
{
    const std::string strPath = Write("a.vexotest", "a");
    EXPECT_EQ(m_pContainer->BlockEvents(), ERR_NOERROR);
    // Blocked events are dropped, not queued: the sink is still empty after UnblockEvents.
    m_pContainer->AddFile(strPath.c_str());
    m_pContainer->Reload();
    EXPECT_EQ(m_pContainer->UnblockEvents(), ERR_NOERROR);
    EXPECT_TRUE(m_pSink->m_vecRecords.empty());
    m_pContainer->BlockEvents();
    // Explicit calls pass through the block. FireUpdate records 32 and Clear records 64, in the
    // order of the calls.
    EXPECT_EQ(m_pContainer->FireUpdate(), ERR_NOERROR);
    EXPECT_EQ(m_pContainer->Clear(), ERR_NOERROR);
    EXPECT_EQ(m_pSink->Codes(), (std::vector<tInt32>{32, 64}));
    EXPECT_EQ(m_pContainer->CountRepository(), 0u);
    EXPECT_EQ(m_pContainer->GetFiles()->Count(), 0u);
    m_pContainer->UnblockEvents();
    // Clear has removed the files but not the sink, so a further update is recorded behind the two
    // earlier ones.
    EXPECT_EQ(m_pContainer->EmitUpdate(), ERR_NOERROR);
    EXPECT_EQ(m_pSink->Codes(), (std::vector<tInt32>{32, 64, 32}));
}

TEST_F(ModelMultiFileContainer, ReloadForwardsEachFilesUpdateAndAddsItsOwn)
{
    m_pContainer->AddFile(Write("a.vexotest", "a").c_str());
    m_pContainer->AddFile(Write("b.vexotest", "b").c_str());
    // Drops the two records made by adding the files, so that only those of Reload are counted.
    m_pSink->m_vecRecords.clear();
    EXPECT_EQ(m_pContainer->Reload(), ERR_NOERROR);
    // Two files give one forwarded update each, and the container adds one for itself: 2 + 1 = 3.
    EXPECT_EQ(m_pSink->Codes(), (std::vector<tInt32>{32, 32, 32}));
    // An update of one held file is announced by the container.
    m_pSink->m_vecRecords.clear();
    std::shared_ptr<IModel> pFound;
    m_pContainer->FindObject(cModelPath("b"), pFound);
    ASSERT_NE(pFound, nullptr);
    // The sink is registered at the container only, so this record can reach it only by way of the
    // container, and it must arrive once.
    pFound->GetRepository().lock()->FireUpdate();
    EXPECT_EQ(m_pSink->Codes(), (std::vector<tInt32>{32}));
}

TEST_F(ModelMultiFileContainer, RegistrationGoesToTheFirstFile)
{
    auto pModel = std::make_shared<cFakeModel>("m");
    // Without a file there is no repository to pass the model to, so both calls are refused.
    EXPECT_EQ(m_pContainer->RegisterModel(pModel), ERR_NOT_SUPPORTED);
    EXPECT_EQ(m_pContainer->UnregisterModel(pModel.get()), ERR_NOT_SUPPORTED);
    m_pContainer->AddFile(Write("a.vexotest", "a").c_str());
    m_pContainer->AddFile(Write("b.vexotest", "b").c_str());
    std::shared_ptr<IModel> pFirstRoot;
    std::shared_ptr<IModel> pSecondRoot;
    m_pContainer->FindObject(cModelPath("a"), pFirstRoot);
    m_pContainer->FindObject(cModelPath("b"), pSecondRoot);
    auto pFirstSink = std::make_shared<cRecordingSink>();
    auto pSecondSink = std::make_shared<cRecordingSink>();
    // Sinks at the file repositories themselves show which one took the model. The first sees 8
    // for registering and 16 for unregistering, the second sees nothing.
    pFirstRoot->GetRepository().lock()->RegisterEventSink(pFirstSink);
    pSecondRoot->GetRepository().lock()->RegisterEventSink(pSecondSink);
    EXPECT_EQ(m_pContainer->RegisterModel(pModel), ERR_NOERROR);
    EXPECT_EQ(m_pContainer->UnregisterModel(pModel.get()), ERR_NOERROR);
    EXPECT_EQ(pFirstSink->Codes(), (std::vector<tInt32>{8, 16}));
    EXPECT_TRUE(pSecondSink->m_vecRecords.empty());
}

TEST_F(ModelMultiFileContainer, FindingAcrossFiles)
{
    auto pUntouched = std::make_shared<cFakeModel>("u");
    std::shared_ptr<IModel> pFound = pUntouched;
    // With no file held the call succeeds and leaves the output as it was, so ERR_NOERROR alone
    // does not mean that something was found.
    EXPECT_EQ(m_pContainer->FindObject(cModelPath("a"), pFound), ERR_NOERROR);
    EXPECT_EQ(pFound, pUntouched);
    // Both files use the root "r", so one path can match in either of them.
    m_pContainer->AddFile(Write("a.vexotest", "r", "<element name=\"only_first\"/><element name=\"both\"/>").c_str());
    m_pContainer->AddFile(Write("b.vexotest", "r", "<element name=\"both\"/>").c_str());
    // The second file has no such element, yet the hit from the first survives: a miss in a later
    // file does not wipe out an earlier answer.
    EXPECT_EQ(m_pContainer->FindObject(cModelPath("r/only_first"), pFound), ERR_NOERROR);
    ASSERT_NE(pFound, nullptr);
    EXPECT_EQ(pFound->GetObjectName(), "only_first");
    // A later file replaces the answer.
    std::shared_ptr<IModel> pBoth;
    m_pContainer->FindObject(cModelPath("r/both"), pBoth);
    std::vector<std::shared_ptr<IModel>> vecBoth;
    EXPECT_EQ(m_pContainer->FindObjectList(cModelPath("r/both"), vecBoth), ERR_NOERROR);
    ASSERT_EQ(vecBoth.size(), 2u);
    // The list keeps the order of the files, so its last entry is the one FindObject settles on.
    EXPECT_EQ(pBoth, vecBoth[1]);
    EXPECT_NE(vecBoth[0], vecBoth[1]);
    // Once files are held, a path found in none of them sets the output to null, still without an
    // error.
    EXPECT_EQ(m_pContainer->FindObject(cModelPath("r/none"), pFound), ERR_NOERROR);
    EXPECT_EQ(pFound, nullptr);
}

TEST_F(ModelMultiFileContainer, SaveIsNotSupported)
{
    m_pContainer->AddFile(Write("a.vexotest", "a").c_str());
    // Neither an empty name nor a new one is accepted, and the refusal comes before a file is
    // created.
    EXPECT_EQ(m_pContainer->Save(""), ERR_NOT_SUPPORTED);
    EXPECT_EQ(m_pContainer->Save(m_oDirectory.File("x.vexotest")), ERR_NOT_SUPPORTED);
    EXPECT_FALSE(vexo_util::cFileSystem::Exists(m_oDirectory.File("x.vexotest").c_str()));
}

TEST_F(ModelMultiFileContainer, AFailedContainerEventIsLogged)
{
    // With this answer from the sink, sending fails. EmitUpdate and Clear still return
    // ERR_NOERROR, so the log is the only place where the failure shows.
    m_pSink->m_oAnswer = ERR_CANCELED;
    cLogCapture oLog;
    EXPECT_EQ(m_pContainer->EmitUpdate(), ERR_NOERROR);
    EXPECT_EQ(m_pContainer->Clear(), ERR_NOERROR);
    EXPECT_EQ(oLog.At(vexo_util::log::Error),
              (std::vector<std::string>{"Error while sending update event of the container (EVENT_Updated)",
                                        "Error while sending cleared event of the container (EVENT_Cleared)"}));
}

TEST_F(ModelMultiFileContainer, AHeldRepositoryOutlivingTheContainerNoLongerReachesIt)
{
    m_pContainer->AddFile(Write("a.vexotest", "a").c_str());
    std::shared_ptr<IModel> pRoot;
    m_pContainer->FindObject(cModelPath("a"), pRoot);
    // The shared pointer has to be taken before the container is released, since the model hands
    // out only a weak one.
    std::shared_ptr<IModelRepository> pRepository = pRoot->GetRepository().lock();
    m_pContainer.reset();
    EXPECT_EQ(pRepository->FireUpdate(), ERR_NOERROR);
    EXPECT_EQ(std::dynamic_pointer_cast<cBaseModelRepository>(pRepository)->Count(), 0u);
}
