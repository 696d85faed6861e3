// Property variables: following the property they are bound to, for every
// property type; the reserved "#__" sub-properties; copies and moves.
#include "configuration_test_support.h"

#include <vexobase/property_variable.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace configuration_test
{
namespace
{

using base::giant::property_variable;

// Checks variables in code that are bound to a configuration property by registering them with a
// form. At registration the value and the sub-properties of the variable go into the property;
// from then on changes of the property flow back into the variable, but an assignment in code
// stays local. ValueFrom and TextOfVariable translate between values and text, so one table can
// drive tests of many types. The binding lasts as long as the variable, and each test declares the
// form first, so the variable ends while the form still exists.
template <typename T>
T ValueFrom(const std::string& strText)
{
    ant::property_value<T> oValue;
    // This is EXPECT and not ASSERT because a fatal assertion returns without a value, which a
    // function returning T cannot do. After a failed parse the caller gets whatever value is held.
    EXPECT_TRUE(oValue.FromString(vexo_string<const tChar>(strText.c_str())).IsOk()) << strText;
    return oValue.GetValue();
}

// Works on the common type cPropertyVariable, so one function serves the variables of each T.
std::string TextOfVariable(const ant::cPropertyVariable& oVariable)
{
    return TextOf(*oVariable.GetValue());
}

TEST(PropertyVariableTest, FollowsTheSetValuesOfEveryType)
{
    struct tCase
    {
        const char* strLabel;
        // Both texts must be written exactly as the value prints itself, since they are compared
        // as strings: "1.500000" and not "1.5". The fractions used can be held exactly in binary,
        // so they survive the round trip.
        const char* strInitial;
        const char* strSet;
        const char* strType;
    };
    // Several of the set values lie outside the signed range of the same width, such as 4000000000
    // for tUInt32 and 18000000000000000000 for tUInt64, so reading them as signed would fail. The
    // marker types have no row because they hold no text to follow.
    const tCase oCases[] = {
        {"tBool", "true", "false", "tBool"},
        {"tInt8", "-5", "100", "tInt8"},
        {"tUInt8", "5", "200", "tUInt8"},
        {"tInt16", "-300", "12345", "tInt16"},
        {"tUInt16", "300", "65535", "tUInt16"},
        {"tInt32", "5", "-7", "tInt32"},
        {"tUInt32", "5", "4000000000", "tUInt32"},
        {"tInt64", "-5", "9000000000", "tInt64"},
        {"tUInt64", "5", "18000000000000000000", "tUInt64"},
        {"tFloat32", "1.500000", "2.250000", "tFloat32"},
        {"tFloat64", "1.500000", "-0.125000", "tFloat64"},
        {"cString", "abc", "def ghi", "cString"},
        {"std::string", "abc", "xyz", "cString"},
        {"cFilename", "a.txt", "b/c.txt", "cFilename"},
        {"cFilepath", "/tmp", "/var/log", "cFilepath"},
        {"cFilenameList", "a.txt;b.txt", "c.txt", "cFilenameList"},
        {"cFilepathList", "/a;/b", "/c;/d;/e", "cFilepathList"},
        {"tNanoSeconds", "5", "-1500", "tNanoSeconds"},
    };
    for (const tCase& oCase : oCases)
    {
        SCOPED_TRACE(oCase.strLabel);
        // ForType picks the type for the label and hands it over as a tag, from which the lambda
        // recovers T. A failed ASSERT in the lambda leaves just the lambda, so the remaining types
        // are still tested.
        ForType(oCase.strLabel,
                [&](auto oTag)
                {
                    typedef typename decltype(oTag)::type T;
                    tTemplateForm oForm;
                    property_variable<T> oVariable(ValueFrom<T>(oCase.strInitial));

                    // The variable's value becomes the property's.
                    ASSERT_TRUE(oForm.Register("v", oVariable).IsOk());
                    tRecord oStored = RecordAt(oForm.Config(), {}, "v");
                    // The type comes from the variable; for std::string this is "cString".
                    EXPECT_EQ(oStored.strType, oCase.strType);
                    EXPECT_EQ(oStored.strText, oCase.strInitial);
                    EXPECT_EQ(TextOfVariable(oVariable), oCase.strInitial);

                    // A text set into the property reaches the variable.
                    object_ptr<IProperties> pProperties = ContainerOf(oForm.Config());
                    // The source is a cString whatever T is, so the text has to be parsed into the
                    // type that the property got at registration.
                    ASSERT_TRUE(
                        pProperties->SetProperty(property<cString>("v", oCase.strSet)).IsOk());
                    EXPECT_EQ(TextOfVariable(oVariable), oCase.strSet);
                    // Reads through the conversion to T, as ordinary code would, and not through
                    // GetValue.
                    const T& oRead = oVariable;
                    EXPECT_EQ(TextOf(ant::property_value<T>(oRead)), oCase.strSet);

                    // So does a value of the variable's own type.
                    ASSERT_TRUE(
                        pProperties->SetProperty(property<T>("v", ValueFrom<T>(oCase.strInitial)))
                            .IsOk());
                    EXPECT_EQ(TextOfVariable(oVariable), oCase.strInitial);

                    // Assigning in code leaves the property.
                    oVariable = ValueFrom<T>(oCase.strSet);
                    EXPECT_EQ(TextOfVariable(oVariable), oCase.strSet);
                    // The property still has the initial text from the step before, while the
                    // variable already holds the other one.
                    EXPECT_EQ(RecordAt(oForm.Config(), {}, "v").strText, oCase.strInitial);
                });
    }
}

TEST(PropertyVariableTest, ValueFlowsOnceToThePropertyThenBack)
{
    tTemplateForm oForm;
    base::hollow::property_variable<tInt32> oCount(5);
    int nChanges = 0;
    // The callback has to be in place before Register, or the notification made by the
    // registration itself would not be counted.
    oCount.SetPropertyChangedCallback([&nChanges]() { ++nChanges; });

    ASSERT_TRUE(oForm.Register("count", oCount).IsOk());
    // The 0 passed in differs from the expected 5, so it cannot be mistaken for the value of the
    // property.
    EXPECT_EQ(base::catwo::get_property_by_path<tInt32>(oForm.Config(), "count", 0), 5);
    // Registration notifies once with the value the variable gave.
    EXPECT_EQ(nChanges, 1);

    ASSERT_TRUE(base::catwo::set_property_by_path<tInt32>(oForm.Config(), "count", 7).IsOk());
    EXPECT_EQ(static_cast<tInt32>(oCount), 7);
    EXPECT_EQ(nChanges, 2);

    // Variable and property now disagree, 9 against 7, and the counter stays at 2: an assignment
    // in code does not run the callback.
    oCount = 9;
    EXPECT_EQ(oCount.GetReference(), 9);
    EXPECT_EQ(base::catwo::get_property_by_path<tInt32>(oForm.Config(), "count", 0), 7);
    EXPECT_EQ(nChanges, 2);
}

TEST(PropertyVariableTest, ValueThatCannotBeTakenKeepsTheOldOne)
{
    struct tCase
    {
        const char* strLabel;
        // Makes a new source for each call, because every case uses it twice: once for Notify and
        // once for SetProperty.
        std::function<std::unique_ptr<IProperty>()> fnSource;
    };
    const tCase oCases[] = {
        {"text without a number",
         [] { return std::unique_ptr<IProperty>(new property<cString>("x", "abc")); }},
        {"text beyond the range",
         [] {
             return std::unique_ptr<IProperty>(new property<cString>("x", "99999999999999999999"));
         }},
        {"a marker without value", [] { return std::unique_ptr<IProperty>(new tNode("x", {})); }},
    };
    for (const tCase& oCase : oCases)
    {
        SCOPED_TRACE(oCase.strLabel);
        // Told directly: the callback runs all the same.
        base::hollow::property_variable<tInt32> oTold(5);
        int nChanges = 0;
        oTold.SetPropertyChangedCallback([&nChanges]() { ++nChanges; });
        // The temporary pointer returned by fnSource lives until the end of this statement, so the
        // reference is valid during the call but must not be kept.
        oTold.Notify(*oCase.fnSource());
        EXPECT_EQ(oTold.GetReference(), 5);
        // The callback tells that the property was reported, not that the value is a new one. Code
        // in a callback has to compare for itself if that matters.
        EXPECT_EQ(nChanges, 1);

        // Through a container, whose property keeps its type and value.
        tTemplateForm oForm;
        property_variable<tInt32> oBound(5);
        ASSERT_TRUE(oForm.Register("x", oBound).IsOk());
        ContainerOf(oForm.Config())->SetProperty(*oCase.fnSource());
        EXPECT_EQ(oBound.GetReference(), 5);
        EXPECT_EQ(RecordAt(oForm.Config(), {}, "x").strText, "5");
    }
}

TEST(PropertyVariableTest, ReservedKeysDescribeTheProperty)
{
    struct tCase
    {
        const char* strLabel;
        // Applied to the variable before it is registered, since registration is the moment at
        // which the sub-properties are copied.
        std::function<void(property_variable<tInt32>&)> fnSet;
        // The entries stand in the order in which Describe lists them. In the rows with several
        // entries this is by name, so count comes before name_0 and restricted before value_0.
        std::vector<std::vector<std::string>> oExpected; // name, type, text
    };
    const tCase oCases[] = {
        {"display name",
         [](property_variable<tInt32>& o) { o.SetDisplayName("Level"); },
         {{"#__display_name", "cString", "Level"}}},
        {"description",
         [](property_variable<tInt32>& o) { o.SetDescription("number of items per round"); },
         {{"#__description", "cString", "number of items per round"}}},
        {"file name filter",
         [](property_variable<tInt32>& o) { o.SetFilenameExtensionFilter("*.txt;*.log"); },
         {{"#__filename_extension_filter", "cString", "*.txt;*.log"}}},
        {"open for writing",
         [](property_variable<tInt32>& o) { o.SetFilenameOpenForWriting(true); },
         {{"#__filename_open_for_writing", "tBool", "true"}}},
        {"a description set twice keeps the last",
         [](property_variable<tInt32>& o)
         {
             o.SetDescription("first");
             o.SetDescription("second");
         },
         {{"#__description", "cString", "second"}}},
        {"value list",
         [](property_variable<tInt32>& o) {
             // The index ties a name to its value: name_0 "one" belongs to value_0 1, and name_1
             // "minus two" to value_1 -2. The values have the type of the variable, while the
             // count is a tUInt32.
             o.SetValueList({{1, "one"}, {-2, "minus two"}}, true);
         },
         {{"#__value_list_count", "tUInt32", "2"},
          {"#__value_list_name_0", "cString", "one"},
          {"#__value_list_name_1", "cString", "minus two"},
          {"#__value_list_restricted", "tBool", "true"},
          {"#__value_list_value_0", "tInt32", "1"},
          {"#__value_list_value_1", "tInt32", "-2"}}},
        {"empty unrestricted value list",
         [](property_variable<tInt32>& o) { o.SetValueList({}, false); },
         {{"#__value_list_count", "tUInt32", "0"}, {"#__value_list_restricted", "tBool", "false"}}},
    };
    for (const tCase& oCase : oCases)
    {
        SCOPED_TRACE(oCase.strLabel);
        tTemplateForm oForm;
        property_variable<tInt32> oVariable(3);
        oCase.fnSet(oVariable);

        std::vector<std::vector<std::string>> oOnVariable;
        for (const tRecord& oRecord : Describe(oVariable.GetSubProperties()))
        {
            oOnVariable.push_back({oRecord.strName, oRecord.strType, oRecord.strText});
        }
        // The whole list is compared, so an additional reserved key would fail as well as a
        // missing one.
        EXPECT_EQ(oOnVariable, oCase.oExpected);

        // Registration copies them into the property, here below a level.
        ASSERT_TRUE(oForm.Register("group/level", oVariable).IsOk());
        // Each step of Walk goes one level down; the sub-properties hang below the property
        // "level" itself and not beside it in "group".
        object_ptr<IProperties> pSub = Walk(*ContainerOf(oForm.Config()), {"group", "level"});
        ASSERT_TRUE(pSub);
        std::vector<std::vector<std::string>> oOnProperty;
        for (const tRecord& oRecord : Describe(*pSub))
        {
            oOnProperty.push_back({oRecord.strName, oRecord.strType, oRecord.strText});
        }
        EXPECT_EQ(oOnProperty, oCase.oExpected);
    }
}

TEST(PropertyVariableTest, DescriptionIsReachableByPath)
{
    tFlashForm oForm;
    property_variable<cString> oLevel(cString("high"));
    oLevel.SetDescription("how loud");
    ASSERT_TRUE(oForm.Register("level", oLevel).IsOk());
    // A sub-property is addressed by continuing the path of its property, here "level" followed by
    // the reserved key.
    EXPECT_STREQ(
        base::catwo::get_property_by_path<cString>(oForm.Config(), "level/#__description").GetPtr(),
        "how loud");
}

TEST(PropertyVariableTest, CopiesAndMovesTakeSubPropertiesNotTheRegistration)
{
    tTemplateForm oForm;
    property_variable<tInt32> oOriginal(1);
    oOriginal.SetDescription("original");
    ASSERT_TRUE(oForm.Register("a", oOriginal).IsOk());
    // Kept for the whole test, so that the properties can still be set after the variables in the
    // blocks below have ended.
    object_ptr<IProperties> pProperties = ContainerOf(oForm.Config());

    {
        // A copy carries value and sub-properties but is unregistered: its
        // end leaves the original registered, and it follows nothing.
        property_variable<tInt32> oCopy(oOriginal);
        EXPECT_EQ(EntryOf(oCopy.GetSubProperties(), "#__description").strText, "original");
        EXPECT_EQ(oCopy.GetReference(), 1);
        // Setting "a" to 2 reaches the original alone; the copy stays at 1, the value it was made
        // with.
        ASSERT_TRUE(pProperties->SetProperty(property<tInt32>("a", 2)).IsOk());
        EXPECT_EQ(oCopy.GetReference(), 1);
        EXPECT_EQ(oOriginal.GetReference(), 2);
    }
    // Had the end of the copy removed the registration of the original, the original would still
    // read 2 afterwards.
    ASSERT_TRUE(pProperties->SetProperty(property<tInt32>("a", 3)).IsOk());
    EXPECT_EQ(oOriginal.GetReference(), 3);

    {
        // An assigned-to variable keeps its own registration.
        property_variable<tInt32> oOther(10);
        oOther.SetDisplayName("other");
        ASSERT_TRUE(oForm.Register("b", oOther).IsOk());
        // Assignment brings in the sub-properties of the original, but the binding stays with "b",
        // as the next set to 11 shows.
        oOther = oOriginal;
        EXPECT_EQ(EntryOf(oOther.GetSubProperties(), "#__description").strText, "original");
        ASSERT_TRUE(pProperties->SetProperty(property<tInt32>("b", 11)).IsOk());
        EXPECT_EQ(oOther.GetReference(), 11);
        EXPECT_EQ(oOriginal.GetReference(), 3);
    }
    // Its end unregistered it: setting b notifies nothing that is gone.
    ASSERT_TRUE(pProperties->SetProperty(property<tInt32>("b", 12)).IsOk());

    {
        property_variable<tInt32> oSource(oOriginal);
        property_variable<tInt32> oMoved(std::move(oSource));
        EXPECT_EQ(EntryOf(oMoved.GetSubProperties(), "#__description").strText, "original");
        // Moving takes the sub-properties away from the source, whereas a copy leaves them in
        // both.
        EXPECT_EQ(oSource.GetSubProperties().GetSize(), 0u);

        property_variable<tInt32> oTarget;
        oTarget = std::move(oMoved);
        EXPECT_EQ(EntryOf(oTarget.GetSubProperties(), "#__description").strText, "original");
    }
    // Copying from the original and moving those copies around must not have touched its binding
    // to "a".
    ASSERT_TRUE(pProperties->SetProperty(property<tInt32>("a", 4)).IsOk());
    EXPECT_EQ(oOriginal.GetReference(), 4);
}

TEST(PropertyVariableTest, VariablesOnOnePropertyLeaveIndependently)
{
    tTemplateForm oForm;
    // Declared outside the block so that it outlives oFirst, although it is registered after it.
    property_variable<tInt32> oSecond(0);
    {
        property_variable<tInt32> oFirst(5);
        ASSERT_TRUE(oForm.Register("n", oFirst).IsOk());
        ASSERT_TRUE(oForm.Register("n", oSecond).IsOk());
        // The second registration set the property from its own value.
        EXPECT_EQ(oFirst.GetReference(), 0);
    }
    // By now oFirst has ended. Its leaving may remove just its own binding, so the new value 8
    // still has to arrive at oSecond.
    ASSERT_TRUE(ContainerOf(oForm.Config())->SetProperty(property<tInt32>("n", 8)).IsOk());
    EXPECT_EQ(oSecond.GetReference(), 8);
}

} // namespace
} // namespace configuration_test
