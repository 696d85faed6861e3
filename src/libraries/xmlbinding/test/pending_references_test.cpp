#include <vexoxmlbinding.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vexo::model;

TEST(PendingReferencesTest, CreatorsSupportNothingAndDeletersKeepEverything)
{
    auto pLayout = std::make_shared<cLayoutModelRepository>();
    auto pDescriptions =
        std::make_shared<cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository>();
    auto pSystem = std::make_shared<cLayoutModelRepository>();
    std::vector<std::shared_ptr<ant::IReferenceCreator>> vecCreators = {
        std::make_shared<ant::cConnectionReferenceCreator>(),
        std::make_shared<ant::cLayoutSetReferenceCreator>(pLayout),
        std::make_shared<ant::cPluginDescriptionReferenceCreator>(pDescriptions, pSystem)};
    std::vector<std::shared_ptr<ant::IInvalidObjectDeleter>> vecDeleters = {
        std::make_shared<ant::cInvalidConnectionDeleter>(), std::make_shared<ant::cPluginDescriptionDeleter>(),
        std::make_shared<ant::cInvalidLayoutSetDeleter>()};

    std::shared_ptr<IModel> pModel = std::make_shared<cDummyModel>("named");
    for (const auto& pCreator : vecCreators)
    {
        EXPECT_FALSE(pCreator->Support(pModel));
        EXPECT_EQ(pCreator->Link(pModel), ERR_NOERROR);
        EXPECT_EQ(pCreator->Unlink(pModel), ERR_NOERROR);
    }
    for (const auto& pDeleter : vecDeleters)
    {
        EXPECT_FALSE(pDeleter->Support(pModel));
        EXPECT_TRUE(pDeleter->KeepModel(pModel));
    }
}

TEST(PendingReferencesTest, LayoutSetPredefinesRunInOrderUntilOneFails)
{
    ant::cLayoutSetReferenceCreator oCreator(std::make_shared<cLayoutModelRepository>());
    std::vector<int> vecCalls;
    oCreator.AddPredefine([&](const std::shared_ptr<IModel>&, const std::shared_ptr<ILayoutSetModel>&) {
        vecCalls.push_back(1);
        return tResult(ERR_NOERROR);
    });
    oCreator.AddPredefine([&](const std::shared_ptr<IModel>&, const std::shared_ptr<ILayoutSetModel>&) {
        vecCalls.push_back(2);
        return tResult(ERR_INVALID_ARG);
    });
    oCreator.AddPredefine([&](const std::shared_ptr<IModel>&, const std::shared_ptr<ILayoutSetModel>&) {
        vecCalls.push_back(3);
        return tResult(ERR_NOERROR);
    });
    EXPECT_EQ(oCreator.PreinitLayoutSets(nullptr, nullptr), ERR_INVALID_ARG);
    EXPECT_EQ(vecCalls, (std::vector<int>{1, 2}));
}
