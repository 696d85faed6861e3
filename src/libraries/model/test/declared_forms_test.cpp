// Code written against the declared forms of two extension points: a
// multi-file repository kind of one's own, and a creation result built by
// hand over a child list.
#include "childlist_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

/// A kind written from the container's declarations alone: it must
/// override every pure operation, so it compiles only if they match.
class cOwnKind final : public ant::cMultiFileRepositoryContainer
{
public:
    std::shared_ptr<IModelRepository> CreateRepository() override
    {
        return std::make_shared<cTestModelRepository>();
    }

    tResult InitModel(std::shared_ptr<IModel> const& model, std::shared_ptr<IModelRepository> const& repository) override
    {
        m_vecSeen.push_back(model->GetObjectName() + "@" + repository->GetUrl());
        return ERR_NOERROR;
    }

    tBool IsFileSupported(vexo_util::cFilename const& file) override
    {
        return file.GetExtension() == g_strTestExtension;
    }

    std::string GetFileExtension() override
    {
        return g_strTestExtension;
    }

    std::string GetUrl() override
    {
        return "";
    }

    std::shared_ptr<IModel> GetModel() override
    {
        return nullptr;
    }

    std::vector<std::string> m_vecSeen;
};

TEST(DeclaredForms, AnOwnRepositoryKindIsHandedEachLoadedFileAndItsRepository)
{
    const cTemporaryDirectory oDirectory;
    const std::string strFile = oDirectory.File(std::string("a.") + g_strTestExtension);
    WriteTextFile(strFile, TestDocument("first", ""));
    const std::shared_ptr<cOwnKind> pKind = std::make_shared<cOwnKind>();
    ASSERT_EQ(pKind->AddFile(vexo_util::cFilename(strFile.c_str())), ERR_NOERROR);
    EXPECT_EQ(pKind->m_vecSeen, (std::vector<std::string>{"first@" + strFile}));
    EXPECT_EQ(pKind->CountRepository(), 1u);
}

TEST(DeclaredForms, AResultBuiltOverAListsPlainPointerMarksTheListWhenReleased)
{
    const std::shared_ptr<cTestOwnerRepository> pRepository = std::make_shared<cTestOwnerRepository>();
    ASSERT_EQ(pRepository->Clear(), ERR_NOERROR);
    const std::shared_ptr<cTestOwnerModel> pOwner = std::dynamic_pointer_cast<cTestOwnerModel>(pRepository->GetModel());
    const std::shared_ptr<ant::IEventObjectList<ITestItemModel>> pItems = pOwner->GetItems();
    std::shared_ptr<ITestItemModel> pItem = pItems->Create()->GetCreateObject();
    pItem->SetName("before");
    const std::size_t nBefore = pItems->GetHash();

    // The name changes behind the list's back: its cached hash stays until
    // something marks the list.
    pItem->SetName("after");
    ASSERT_EQ(pItems->GetHash(), nBefore);
    IModel* pList = dynamic_cast<IModel*>(pItems.get());
    ASSERT_NE(pList, nullptr);
    {
        std::shared_ptr<ant::ICreationResult<ITestItemModel>> pResult =
            std::make_shared<ant::cCreationResult<ITestItemModel>>(pItem, pList);
        EXPECT_EQ(pResult->GetCreateObject(), pItem);
        EXPECT_EQ(pResult->GetCreateModel().get(), static_cast<IModel*>(pItem.get()));
        EXPECT_EQ(pItems->GetHash(), nBefore);
    }
    EXPECT_EQ(pItems->GetHash(), NamesHash({"after"}));
    EXPECT_EQ(pItem->GetObjectName(), "after");
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
