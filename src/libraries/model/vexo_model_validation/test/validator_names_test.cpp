// Every validator answers its fixed name and leaves a model of no kind it
// checks alone.
#include <vexomodelvalidation.h>

#include <vexoxmlbinding/vexoxsdplugindescription/model/graph_property_set_description_repository.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vexo::model;

// Runs ten validators against one dummy model and one shared protocol, pairing each validator with
// the name it must answer. For each pair the loop checks the name, then that Support refuses the
// model, then that Validate still succeeds on it. The protocol lives outside the loop, so whatever
// a validator adds stays until the end.
TEST(ValidatorNamesTest, NamedAndIgnoringOtherModels)
{
    auto pPlugins = std::make_shared<ant::cPluginValidator>();
    pPlugins->SetSystemRepository(nullptr);
    const std::vector<std::pair<std::shared_ptr<validation::IValidator>, std::string>> vecValidators = {
        {std::make_shared<ant::cUniqueNameValidator>(), "UniqueNameValidator"},
        {std::make_shared<ant::cConnectionValidator>(), "ConnectionValidator"},
        {std::make_shared<ant::cSubGraphValidator>(), "SubGraphValidator"},
        {std::make_shared<ant::cStreamingGraphValidator>(), "StreamingGraphValidator"},
        {std::make_shared<giant::cUniqueGraphItemValidator>(), "UniqueGraphItemValidator"},
        {std::make_shared<joker::cPropertyLinkValidator>(), "PropertyLinkValidator"},
        {std::make_shared<cNamingConflictValidator>(), "NamingConflictValidator"},
        {std::make_shared<lucky::cPropertyRangeValidator>(), "PropertyRangeValidator"},
        {std::make_shared<ant::cPlugindescriptionValidator>(), "PlugindescriptionValidator"},
        {pPlugins, "PluginValidator"}};

    cDummyModel oModel("named");
    cValidationProtocolModel oProtocol;
    for (const auto& oEntry : vecValidators)
    {
        // The EXPECT checks do not end the loop, so the trace tells which validator a failed check
        // belongs to.
        SCOPED_TRACE(oEntry.second);
        EXPECT_EQ(oEntry.first->GetName(), oEntry.second);
        EXPECT_FALSE(oEntry.first->Support(oModel));
        EXPECT_EQ(oEntry.first->Validate(oModel, oProtocol), ERR_NOERROR);
    }
    // One count after the loop covers the whole table, because the validators wrote to the same
    // protocol.
    EXPECT_EQ(oProtocol.GetValidationElements()->Count(), 0u);
}
