// An owner loaded from a file edits its child lists and saves: the written
// document, the repository's registrations and the children's paths.
#include "childlist_test_support.h"

#include <gtest/gtest.h>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

// Loads an owner with the items a and b and the spares s1 and s2, edits both lists through the
// model interfaces, and checks that registrations, object paths, saved text and a reload agree
// with the edits. One sink records from the load to the save, so the expectations on it are
// cumulative and moving an edit changes them.
TEST(ChildListEndToEndTest, EditsInTheListsReachTheSavedDocument)
{
    const cTemporaryDirectory oDirectory;
    const std::string strInput = oDirectory.File("plant.vexotest");
    WriteTextFile(strInput, OwnerDocumentText("plant", "<item name=\"a\"><sub name=\"x\"/></item><item name=\"b\"/>",
                                              "<item name=\"s1\"/><item name=\"s2\"/>"));
    const auto pRepository = std::make_shared<cTestOwnerRepository>();
    const auto pSink = std::make_shared<cRecordingSink>();
    pRepository->RegisterEventSink(pSink);
    ASSERT_EQ(pRepository->Load(strInput, false), ERR_NOERROR);
    const auto pOwner = std::dynamic_pointer_cast<ITestOwnerModel>(pRepository->GetModel());
    ASSERT_TRUE(pOwner);
    const std::shared_ptr<ant::IEventObjectList<ITestItemModel>> pItems = pOwner->GetItems();
    const std::shared_ptr<ant::IEventObjectList<ITestItemModel>> pSpares = pOwner->GetSpares();
    // The sink was registered before the load. Dropping what it holds by now lets the sizes and
    // codes below count the edits alone.
    pSink->m_vecRecords.clear();

    // Two children are made and filled in; each is registered once, when
    // its result goes.
    std::shared_ptr<ITestItemModel> pFirst;
    std::shared_ptr<ITestSubModel> pNested;
    {
        // The result must outlive the naming, because its end triggers the registration. The
        // nested scope closes first, so the sub y becomes record 0 and its parent n1 record 1.
        const std::shared_ptr<ant::ICreationResult<ITestItemModel>> pResult = pItems->Create();
        pFirst = pResult->GetCreateObject();
        pFirst->SetName("n1");
        {
            const std::shared_ptr<ant::ICreationResult<ITestSubModel>> pSubResult = pFirst->GetSubs()->Create();
            pNested = pSubResult->GetCreateObject();
            pNested->SetName("y");
        }
        EXPECT_EQ(pSink->Codes(), std::vector<tInt32>{IModelRepositoryEvent::EVENT_RegisteredModel});
        EXPECT_EQ(pSink->m_vecRecords.back().pModel, static_cast<IModel*>(pNested.get()));
    }
    ASSERT_EQ(pSink->m_vecRecords.size(), 2u);
    EXPECT_EQ(pSink->m_vecRecords[1].pModel, static_cast<IModel*>(pFirst.get()));
    std::shared_ptr<ITestItemModel> pSecond;
    {
        const std::shared_ptr<ant::ICreationResult<ITestItemModel>> pResult = pItems->Create();
        pSecond = pResult->GetCreateObject();
        pSecond->SetName("n2");
        // Still two records: n2 exists and has its name, but its creation result lives until the
        // closing brace.
        EXPECT_EQ(pSink->m_vecRecords.size(), 2u);
    }
    ASSERT_EQ(pSink->m_vecRecords.size(), 3u);
    EXPECT_EQ(pSink->m_vecRecords[2].nCode, IModelRepositoryEvent::EVENT_RegisteredModel);
    EXPECT_EQ(pSink->m_vecRecords[2].pModel, static_cast<IModel*>(pSecond.get()));

    // One is removed, two are swapped, a list is cleared.
    std::shared_ptr<ITestItemModel> pB = pItems->Get(1);
    ASSERT_EQ(pB->GetName(), "b");
    EXPECT_TRUE(pItems->Remove(pB));
    // Removal left a, n1, n2. Exchanging the first entry with n2 gives n2, n1, a, the order that
    // the saved document and the reload must repeat.
    pItems->Swap(pItems->Get(0), pSecond);
    pSpares->Clear();
    EXPECT_EQ(Names(*pItems), (std::vector<std::string>{"n2", "n1", "a"}));
    EXPECT_EQ(pSpares->Count(), 0u);

    // A path joins names from the owner down, with the list's name between parent and child. The
    // third path belongs to a loaded child whose parent the swap moved from index 0 to 2.
    EXPECT_EQ(ant::cModelUtil::GetObjectPath(pFirst).ToString(), "plant/items/n1");
    EXPECT_EQ(ant::cModelUtil::GetObjectPath(pNested).ToString(), "plant/items/n1/subs/y");
    EXPECT_EQ(ant::cModelUtil::GetObjectPath(pItems->Get(2)->GetSubs()->Get(0)).ToString(), "plant/items/a/subs/x");
    std::shared_ptr<IModel> pFound;
    EXPECT_EQ(pRepository->FindObject(std::string("plant/items/n1/subs/y"), pFound), ERR_NOERROR);
    EXPECT_EQ(pFound, std::shared_ptr<IModel>(pNested));

    const std::string strOutput = oDirectory.File("saved.vexotest");
    ASSERT_EQ(pRepository->Save(strOutput), ERR_NOERROR);
    // The whole text is compared: b is gone, n1 carries its nested sub, and the cleared list stays
    // as an empty element instead of vanishing.
    EXPECT_EQ(ReadTextFile(strOutput),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
              "<owner xmlns=\"vexo/xsd/childlisttest\" name=\"plant\">\n"
              "  <file_version>\n"
              "    <major>1</major>\n"
              "    <minor>0</minor>\n"
              "  </file_version>\n"
              "  <items>\n"
              "    <item name=\"n2\"/>\n"
              "    <item name=\"n1\">\n"
              "      <sub name=\"y\"/>\n"
              "    </item>\n"
              "    <item name=\"a\">\n"
              "      <sub name=\"x\"/>\n"
              "    </item>\n"
              "  </items>\n"
              "  <spares/>\n"
              "</owner>\n");
    // Nothing else was registered; the two cleared spares, which nobody
    // held, and their "validation_protocol" references unregistered when
    // they died.
    EXPECT_EQ(pSink->Codes(), (std::vector<tInt32>{IModelRepositoryEvent::EVENT_RegisteredModel,
                                                  IModelRepositoryEvent::EVENT_RegisteredModel,
                                                  IModelRepositoryEvent::EVENT_RegisteredModel,
                                                  IModelRepositoryEvent::EVENT_UnregisteredModel,
                                                  IModelRepositoryEvent::EVENT_UnregisteredModel,
                                                  IModelRepositoryEvent::EVENT_UnregisteredModel,
                                                  IModelRepositoryEvent::EVENT_UnregisteredModel}));

    // A second repository parses the saved file afresh, so the match cannot come from models that
    // the first one still holds.
    const auto pReloaded = std::make_shared<cTestOwnerRepository>();
    ASSERT_EQ(pReloaded->Load(strOutput, false), ERR_NOERROR);
    const auto pReloadedOwner = std::dynamic_pointer_cast<ITestOwnerModel>(pReloaded->GetModel());
    EXPECT_EQ(Names(*pReloadedOwner->GetItems()), (std::vector<std::string>{"n2", "n1", "a"}));
    EXPECT_EQ(pReloadedOwner->GetHash(), pOwner->GetHash());
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
