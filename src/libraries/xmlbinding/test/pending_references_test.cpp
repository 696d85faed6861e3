/*
 * Hands a cDummyModel to the plug-in description creator and deleter and expects both to pass over
 * it: neither supports it, linking and unlinking still report success, and the deleter keeps it.
 */
#include <vexoxmlbinding.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vexo::model;

TEST(PendingReferencesTest, CreatorsSupportNothingAndDeletersKeepEverything)
{
    auto pDescriptions =
        std::make_shared<cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository>();
    auto pSystem = std::make_shared<cLayoutModelRepository>();
    std::vector<std::shared_ptr<ant::IReferenceCreator>> vecCreators = {
        std::make_shared<ant::cPluginDescriptionReferenceCreator>(pDescriptions, pSystem)};
    std::vector<std::shared_ptr<ant::IInvalidObjectDeleter>> vecDeleters = {
        std::make_shared<ant::cPluginDescriptionDeleter>()};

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
        // KeepModel has to be true for a model that the deleter does not support, otherwise a
        // foreign model would count as one to delete.
        EXPECT_TRUE(pDeleter->KeepModel(pModel));
    }
}
