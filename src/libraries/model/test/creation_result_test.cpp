// Creation results: a new child is published (repository event 8, then the
// list marked dirty) when the caller lets its result go.
#include "childlist_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

// Pins down the moment at which a child made by a list's Create becomes known to others. The
// fixture sets up an owner repository, takes the owner and its item list from it, and puts a
// recording sink on the repository. The tests create a child, hold or drop the creation result,
// and read two traces: the registration events in the sink and the list's cached hash, which
// follows a rename only after the list is marked. Both happen when the last pointer to the result
// goes, so the order of the resets is the substance of these tests.
class CreationResultTest : public ::testing::Test
{
protected:
    CreationResultTest() : m_pRepository(std::make_shared<cTestOwnerRepository>()), m_pSink(std::make_shared<cRecordingSink>())
    {
        EXPECT_EQ(m_pRepository->Clear(), ERR_NOERROR);
        m_pOwner = std::dynamic_pointer_cast<cTestOwnerModel>(m_pRepository->GetModel());
        m_pItems = m_pOwner->GetItems();
        // Registered after Clear, so the records hold only what a test itself causes.
        m_pRepository->RegisterEventSink(m_pSink);
    }

    /// The models of the registration events recorded so far.
    std::vector<IModel*> Registered() const
    {
        std::vector<IModel*> vecModels;
        for (const cRecordingSink::tRecord& sRecord : m_pSink->m_vecRecords)
        {
            if (sRecord.nCode == IModelRepositoryEvent::EVENT_RegisteredModel)
            {
                vecModels.push_back(sRecord.pModel);
            }
        }
        return vecModels;
    }

    std::shared_ptr<cTestOwnerRepository> m_pRepository;
    std::shared_ptr<cRecordingSink> m_pSink;
    std::shared_ptr<cTestOwnerModel> m_pOwner;
    std::shared_ptr<ant::IEventObjectList<ITestItemModel>> m_pItems;
};

TEST_F(CreationResultTest, TheChildIsInListAndDocumentWhileTheResultIsHeld)
{
    std::shared_ptr<ant::ICreationResult<ITestItemModel>> pResult = m_pItems->Create();
    ASSERT_TRUE(pResult);
    const std::shared_ptr<ITestItemModel> pItem = pResult->GetCreateObject();
    ASSERT_TRUE(pItem);
    EXPECT_EQ(pResult->GetCreateObject(), pItem);
    EXPECT_EQ(pResult->GetCreateModel().get(), static_cast<IModel*>(pItem.get()));
    EXPECT_EQ(m_pItems->Count(), 1u);
    EXPECT_EQ(m_pItems->Get(0), pItem);
    xsdtest::Owner* pDocument = static_cast<xsdtest::Owner*>(m_pOwner->GetData());
    ASSERT_EQ(pDocument->items().item().size(), 1u);
    // The item's data is the very element inside the owner's document, not a copy of it.
    EXPECT_EQ(pItem->GetData(), &pDocument->items().item()[0]);
    EXPECT_TRUE(Registered().empty());

    pResult.reset();
    EXPECT_EQ(Registered(), (std::vector<IModel*>{pItem.get()}));
    EXPECT_EQ(m_pItems->Get(0), pItem);
    EXPECT_EQ(pItem->GetParent(), static_cast<IModel*>(m_pItems.get()));
}

TEST_F(CreationResultTest, ReleaseRegistersFirstAndThenMarksTheListDirty)
{
    std::shared_ptr<ant::ICreationResult<ITestItemModel>> pResult = m_pItems->Create();
    // This call also fills the list's hash cache under the default name "item". The rename below
    // leaves that value standing, so any later change of the hash shows that the list was marked.
    const std::size_t nWhileUnnamed = m_pItems->GetHash();
    EXPECT_EQ(nWhileUnnamed, NamesHash({"item"}));
    pResult->GetCreateObject()->SetName("n");
    EXPECT_EQ(m_pItems->GetHash(), nWhileUnnamed);
    std::size_t nHashAtEvent = 0;
    // Samples the hash while the event is being delivered. Still finding the old value there
    // proves that registration comes before the marking.
    m_pSink->m_fnAction = [&](ant::IEventSource*) { nHashAtEvent = m_pItems->GetHash(); };

    pResult.reset();
    EXPECT_EQ(Registered().size(), 1u);
    EXPECT_EQ(nHashAtEvent, nWhileUnnamed);
    EXPECT_EQ(m_pItems->GetHash(), NamesHash({"n"}));
}

TEST_F(CreationResultTest, AResultNeverAskedForItsObjectStillPublishes)
{
    // The returned result is a temporary that dies at the end of this statement, so the child is
    // published right here.
    m_pItems->Create();
    ASSERT_EQ(m_pItems->Count(), 1u);
    EXPECT_EQ(Registered(), (std::vector<IModel*>{m_pItems->Get(0).get()}));
    // The untyped view hands out the same kind of result.
    std::shared_ptr<ant::IModelCreationResult> pUntyped = m_pItems->CreateModel();
    ASSERT_TRUE(pUntyped);
    IModel* pModel = pUntyped->GetCreateModel().get();
    // The second child is already in the list, but its result is still held, so the count of
    // events stays at one.
    EXPECT_EQ(Registered().size(), 1u);
    pUntyped.reset();
    EXPECT_EQ(Registered(), (std::vector<IModel*>{m_pItems->Get(0).get(), pModel}));
}

TEST_F(CreationResultTest, WithTwoPointersTheEventComesWithTheSecondRelease)
{
    std::shared_ptr<ant::ICreationResult<ITestItemModel>> pFirst = m_pItems->Create();
    std::shared_ptr<ant::ICreationResult<ITestItemModel>> pSecond = pFirst;
    // One of two shared owners goes; the result itself lives on and publishes nothing yet.
    pFirst.reset();
    EXPECT_TRUE(Registered().empty());
    pSecond.reset();
    EXPECT_EQ(Registered().size(), 1u);
}

TEST_F(CreationResultTest, WithoutRepositoryNothingIsRegisteredAndTheListIsStillMarked)
{
    const cLogCapture oLog;
    std::shared_ptr<ant::ICreationResult<ITestItemModel>> pResult = m_pItems->Create();
    const std::size_t nBefore = m_pItems->GetHash();
    pResult->GetCreateObject()->SetName("n");
    // Drops the last owner of the repository, while the owner model and the list live on through
    // the fixture's own pointers.
    m_pRepository.reset();
    EXPECT_TRUE(m_pOwner->GetRepository().expired());
    pResult.reset();
    EXPECT_TRUE(Registered().empty());
    EXPECT_NE(m_pItems->GetHash(), nBefore);
    EXPECT_EQ(m_pItems->GetHash(), NamesHash({"n"}));
}

TEST_F(CreationResultTest, AThrowingSinkDoesNotEscapeTheRelease)
{
    // Publishing runs while the result is being destroyed, where an escaping exception would
    // normally end the program. The list must be marked even though the event before it failed.
    m_pSink->m_fnAction = [](ant::IEventSource*) { throw std::runtime_error("sink failed"); };
    std::shared_ptr<ant::ICreationResult<ITestItemModel>> pResult = m_pItems->Create();
    pResult->GetCreateObject()->SetName("n");
    pResult.reset();
    EXPECT_EQ(Registered().size(), 1u);
    EXPECT_EQ(m_pItems->GetHash(), NamesHash({"n"}));
}

TEST_F(CreationResultTest, AResultKeptBeyondItsListMarksNothing)
{
    const cLogCapture oLog;
    std::shared_ptr<ant::ICreationResult<ITestItemModel>> pResult = m_pItems->Create();
    const std::shared_ptr<ITestItemModel> pItem = pResult->GetCreateObject();
    // With list, repository and owner gone, only the result and pItem remain. The release below
    // must then cope without a list to mark or a repository to notify.
    m_pItems.reset();
    m_pRepository.reset();
    m_pOwner.reset();
    EXPECT_EQ(pItem->GetParent(), nullptr);
    pResult.reset();
    EXPECT_TRUE(Registered().empty());
    EXPECT_EQ(pItem->GetObjectName(), "item");
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
