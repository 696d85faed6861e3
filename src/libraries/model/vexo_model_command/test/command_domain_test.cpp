/*
 * Checks the parts of the command library that can be tried without a loaded editing session: the
 * text for a command domain, the filling of format strings, and two commands run with nothing to
 * work on. The first two compare returned texts with literals. The last builds each command
 * directly, reads its names and runs it by hand, with no command manager in between.
 */
#include <vexomodelcommand.h>

#include <gtest/gtest.h>

#include <string>

using namespace vexo::model;

TEST(CommandDomainTest, ConvertGivesTheStoredTexts)
{
    struct tCase
    {
        int nDomain;
        const char* strText;
    };
    // 5 lies between known values yet gives the same text as 8, 42 and -1, so a check of the upper
    // and lower bound alone would not do.
    const tCase aCases[] = {{0, "FILTERGRAPH_CONFIG"}, {1, "STREAMINGGRAPH_CONFIG"}, {2, "SYSTEM_CONFIG"},
                            {3, "PROJECT_CONFIG"},     {4, "SESSION_CONFIG"},        {5, "UNKOWN"},
                            {6, "PROPERTY_CONFIG"},    {7, "NONE"},                  {8, "UNKOWN"},
                            {42, "UNKOWN"},            {-1, "UNKOWN"}};
    for (const tCase& oCase : aCases)
    {
        // A failed EXPECT_EQ does not end the loop, so the trace tells which row failed.
        SCOPED_TRACE(oCase.nDomain);
        EXPECT_EQ(command::cCommandDomain::convert(
                      static_cast<command::cCommandDomain::CommandDomain>(oCase.nDomain)),
                  oCase.strText);
    }
}

TEST(CommandDomainTest, FormatStringFillsPlaceholdersInOrder)
{
    EXPECT_EQ(format_string("Plugin without plugindescription found: %s missing: %s", "a.vexoplugin",
                            "a.plugindescription"),
              "Plugin without plugindescription found: a.vexoplugin missing: a.plugindescription");
    EXPECT_EQ(format_string("ERROR_LOADING_PLUGIN_%s", "/p/x.plugindescription"),
              "ERROR_LOADING_PLUGIN_/p/x.plugindescription");
    EXPECT_EQ(format_string("no placeholders"), "no placeholders");
}

TEST(CommandsWithoutCollaboratorsTest, NameThemselvesAndChangeNothing)
{
    // Without the reference creator the registration has nothing to enter.
    ce::ant::cRegisterPlugin oRegister("demo.filter.vexo.cid");
    EXPECT_EQ(oRegister.GetName(), "Autofill Plugins");
    EXPECT_EQ(oRegister.GetDescription(), "Autofill Plugins () ");
    EXPECT_EQ(oRegister.GetClassId(), "demo.filter.vexo.cid");
    EXPECT_EQ(oRegister.Execute(), ERR_NOERROR);

    // An empty weak pointer locks to null, so Redo() finds no graph and must still report success.
    std::weak_ptr<IModel> pNoGraph;
    ce::hollow::cCreateAutoConnectionCommand oConnect(pNoGraph, "a", "out", "b", "in", 10, 20);
    EXPECT_EQ(oConnect.GetName(), "AutoCreateConnection");
    EXPECT_EQ(oConnect.GetDescription(), "AutoCreateConnection");
    EXPECT_EQ(oConnect.Redo(), ERR_NOERROR);
    std::shared_ptr<cesettings::cCesettingsModelRepository> pSettings;
    oConnect.SetSettingsRepository(pSettings);
    EXPECT_FALSE(oConnect.GetAutoAdd());
}
