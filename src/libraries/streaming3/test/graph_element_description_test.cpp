// The reserved keys under which graph elements describe themselves, as the
// description generator reads them back from the configuration.
#include <vexostreaming3/graph_element_description.h>

#include "support/failing_configuration.h"
#include "support/property_reading.h"
#include "support/result_code.h"

#include <vexobase/configuration.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{

using vexo_streaming_test::cFailingConfiguration;
using vexo_streaming_test::code;
using vexo_streaming_test::stored;
using vexo_streaming_test::tStored;
namespace giant = vexo::streaming::giant;
namespace hollow = vexo::streaming::hollow;

// What the stored helper is expected to give for a path that holds no property: the type reads
// "<missing>" and the text is empty. Comparing with the whole pair keeps a missing key apart from
// a present one with empty text.
const tStored s_oMissing{"<missing>", ""};

// Each test gets its own fixture object and so its own empty configuration. Keys written by one
// test are not there in the next.
class GraphElementDescription : public ::testing::Test
{
protected:
    // Reads from the property set itself and does not ask the configuration for it, so a refusal
    // set in m_oGetResult does not affect what is read back.
    tStored At(const char* strPath) const
    {
        return stored(*m_oConfiguration.m_pProperties, strPath);
    }

    cFailingConfiguration m_oConfiguration;
};

TEST_F(GraphElementDescription, KeysTypesAndTextsByteForByte)
{
    // The setters are called partly through giant and partly through hollow. Without an item name
    // a description goes to the root key; with one ("in") it goes below #__item_descriptions.
    giant::set_description(m_oConfiguration, "Merges streams.\nOf one type.");
    hollow::set_help_link(m_oConfiguration, "$(VEXO_DIR)/doc/vexo_html/page.html#section_x");
    giant::set_editors(m_oConfiguration, {{"Pins", "create_pins.qml"}, {"Layout", "http://x/y"}});
    hollow::set_description(m_oConfiguration, "in", "The input pin.");

    // Type and text are compared together, so a count stored as text "2" instead of tUInt32 would
    // fail. Two editors give count 2 and the indexes 0 and 1, in the order of the list.
    const struct
    {
        const char* strPath;
        tStored sExpected;
    } aCases[] = {
        {"#__description", {"cString", "Merges streams.\nOf one type."}},
        {"#__help_link", {"cString", "$(VEXO_DIR)/doc/vexo_html/page.html#section_x"}},
        {"#__editor_list_count", {"tUInt32", "2"}},
        {"#__editor_list_name_0", {"cString", "Pins"}},
        {"#__editor_list_url_0", {"cString", "create_pins.qml"}},
        {"#__editor_list_name_1", {"cString", "Layout"}},
        {"#__editor_list_url_1", {"cString", "http://x/y"}},
        {"#__item_descriptions/in/#__description", {"cString", "The input pin."}},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strPath);
        EXPECT_EQ(At(sCase.strPath), sCase.sExpected);
    }
    // The nodes on the way to an item's description are properties with a type of their own. Their
    // text is left open here.
    EXPECT_EQ(At("#__item_descriptions").strType, "tree_node_property");
    EXPECT_EQ(At("#__item_descriptions/in").strType, "tree_node_property");
}

TEST_F(GraphElementDescription, EditorListsTable)
{
    typedef std::vector<std::pair<std::string, std::string>> tEditors;
    const struct
    {
        const char* strName;
        tEditors oFirst;               // written first
        bool bThenOne;                 // then set_editor("n", "u")
        tUInt32 nCount;                // the count that reads back
        std::vector<tStored> vecNames; // index 0, 1, 2
    } aCases[] = {
        {"one entry", {}, true, 1, {{"cString", "n"}, s_oMissing, s_oMissing}},
        {"three, then one",
         {{"a", "1"}, {"b", "2"}, {"c", "3"}},
         true,
         1,
         {{"cString", "n"}, {"cString", "b"}, {"cString", "c"}}},
        {"empty list", {}, false, 0, {s_oMissing, s_oMissing, s_oMissing}},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        // A fresh configuration per case, because entries beyond the count stay behind and would
        // show up as names in the next case.
        cFailingConfiguration oConfiguration;
        giant::set_editors(oConfiguration, sCase.oFirst);
        if (sCase.bThenOne)
        {
            // Writes index 0 and sets the count to 1, whatever was there. After a, b, c the names
            // read n, b, c with count 1, so a reader has to stop at the count and not at the first
            // missing key.
            giant::set_editor(oConfiguration, "n", "u");
        }
        EXPECT_EQ(stored(*oConfiguration.m_pProperties, "#__editor_list_count"),
                  (tStored{"tUInt32", std::to_string(sCase.nCount)}));
        for (std::size_t n = 0; n < sCase.vecNames.size(); ++n)
        {
            const std::string strKey = "#__editor_list_name_" + std::to_string(n);
            EXPECT_EQ(stored(*oConfiguration.m_pProperties, strKey.c_str()), sCase.vecNames[n])
                << strKey;
        }
        // A case without set_editor has written no url at index 0, so there is nothing to compare.
        if (sCase.bThenOne)
        {
            EXPECT_EQ(stored(*oConfiguration.m_pProperties, "#__editor_list_url_0"),
                      (tStored{"cString", "u"}));
        }
    }
}

TEST_F(GraphElementDescription, ItemDescriptionsReplaceNestAndStayApart)
{
    hollow::set_description(m_oConfiguration, "out", "first");
    hollow::set_description(m_oConfiguration, "out", "second");
    hollow::set_description(m_oConfiguration, "process_in", "runner");
    // The slash is a path separator, not part of the name: "a/b" makes a node a with a child b,
    // and the text hangs below b.
    hollow::set_description(m_oConfiguration, "a/b", "nested");

    EXPECT_EQ(At("#__item_descriptions/out/#__description"), (tStored{"cString", "second"}));
    EXPECT_EQ(At("#__item_descriptions/process_in/#__description"), (tStored{"cString", "runner"}));
    EXPECT_EQ(At("#__item_descriptions/a").strType, "tree_node_property");
    EXPECT_EQ(At("#__item_descriptions/a/b").strType, "tree_node_property");
    EXPECT_EQ(At("#__item_descriptions/a/b/#__description"), (tStored{"cString", "nested"}));
    // Node a exists merely as the parent of b, so it has no description of its own.
    EXPECT_EQ(At("#__item_descriptions/a/#__description"), s_oMissing);
}

TEST_F(GraphElementDescription, ARefusedPropertySetIsThrownWithThePositionAdded)
{
    // Code, text, line, file and function of the refusal. These values have to turn up again in
    // the thrown result below.
    m_oConfiguration.m_oGetResult =
        tResult(ERR_NOT_READY, "no property set", 7, "origin.cpp", "Origin");
    // The lambdas hold the fixture by reference and run later in the loop. "editors" passes an
    // empty list on purpose: the count is written even then, so the property set is needed and its
    // refusal must surface.
    const struct
    {
        const char* strName;
        std::function<void()> fnCall;
    } aCalls[] = {
        {"description", [&] { giant::set_description(m_oConfiguration, "t"); }},
        {"help link", [&] { hollow::set_help_link(m_oConfiguration, "u"); }},
        {"editor", [&] { giant::set_editor(m_oConfiguration, "n", "u"); }},
        {"editors", [&] { giant::set_editors(m_oConfiguration, {}); }},
        {"item", [&] { hollow::set_description(m_oConfiguration, "in", "t"); }},
    };
    for (const auto& sCall : aCalls)
    {
        SCOPED_TRACE(sCall.strName);
        try
        {
            sCall.fnCall();
            // Records the failure and carries on, so the remaining calls are still tried when one
            // does not throw.
            ADD_FAILURE() << "nothing thrown";
        }
        catch (const tResult& oThrown)
        {
            EXPECT_EQ(code(ERR_NOT_READY), code(oThrown));
            const std::string strText = oThrown.GetDescription();
            // The first position moves into the description text, while GetFile names the place
            // that passed the error on. Both ends of the path stay readable.
            EXPECT_NE(strText.find("no property set [File: origin.cpp] [Line: 7] [Func: Origin]"),
                      std::string::npos)
                << strText;
            EXPECT_NE(std::string(oThrown.GetFile()).find("graph_element_description"),
                      std::string::npos);
        }
    }
    // None of the five refused calls may leave a key behind.
    EXPECT_EQ(m_oConfiguration.m_pProperties->GetSize(), 0u);
}

TEST(ConfigurationSetProperty, ReturnsTheRefusalOfGetPropertiesAnnotatedInsteadOfThrowing)
{
    cFailingConfiguration oConfiguration;
    oConfiguration.m_oGetResult =
        tResult(ERR_NOT_READY, "no property set", 7, "origin.cpp", "Origin");
    // Unlike the description setters above, this one hands the error back as its return value, so
    // a caller that ignores the result misses the refusal.
    const tResult oResult = vexo::base::ant::set_property<tUInt32>(oConfiguration, "count", 3u);
    EXPECT_EQ(code(ERR_NOT_READY), code(oResult));
    EXPECT_NE(std::string(oResult.GetDescription()).find("[File: origin.cpp]"), std::string::npos);

    // Lifting the refusal lets the same call on the same configuration succeed, which shows that
    // the failed attempt left nothing blocking. The number 3 then reads back as type tUInt32 with
    // text "3".
    oConfiguration.m_oGetResult = ERR_NOERROR;
    EXPECT_EQ(code(ERR_NOERROR),
              code(vexo::base::ant::set_property<tUInt32>(oConfiguration, "count", 3u)));
    EXPECT_EQ(stored(*oConfiguration.m_pProperties, "count"), (tStored{"tUInt32", "3"}));
}

} // namespace
