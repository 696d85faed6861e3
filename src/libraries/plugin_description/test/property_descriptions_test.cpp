// Property descriptions: names and paths, attached configurations, the
// reserved keys read as metadata and never described, the order of own and
// nested descriptions, failures at and below the top level, and the bound
// of value-list counts.
#include "converter_test_support.h"

#include <vexo_dava/exceptions.h>

#include <limits>
#include <string>
#include <vector>

namespace vexo_plugindescription_test
{
namespace
{

using vexo::base::ant::IProperties;
using vexo::base::ant::IProperty;
using vexo::base::ant::property;
using vexo::model::IPropertyDescriptionModel;
using vexo_util::cString;

// Null means that no description has the wanted name, so tests that read several fields assert the
// pointer first.
typedef std::shared_ptr<IPropertyDescriptionModel> tDescription;

/// A service converted into a description of its own.
class PropertyDescriptions : public ::testing::Test
{
protected:
    // The identifier given here comes back as the name of the service description, which the last
    // test checks. gtest builds a new fixture for each test, so properties and results don't carry
    // over.
    PropertyDescriptions()
        : m_pService(make_object_ptr<cTestService>()), m_oInfo("demo.service.cid")
    {
    }

    // Runs the converter on the service as it stands, so properties have to be set before the
    // call. The result is returned, not asserted, because one test expects ERR_ACCESS_DENIED. The
    // output goes into m_oDescription, where the helpers below look for it.
    tResult Convert()
    {
        return cPluginDescriptionConverter().Convert(object_ptr<IObject>(m_pService),
                                                     m_oInfo.Info(), m_oDescription.Root());
    }

    // The single service description that Convert() is expected to leave behind, or null when
    // there is none.
    std::shared_ptr<vexo::model::IServiceDescriptionModel> Element() const
    {
        const auto vecServices = items(m_oDescription.Root()->GetServiceDescriptions());
        // EXPECT, not ASSERT: gtest's ASSERT macros return without a value and so do not compile
        // in a function that returns one. The failure is recorded, and the next line still copes
        // with an empty list.
        EXPECT_EQ(vecServices.size(), 1u);
        return vecServices.empty() ? nullptr : vecServices.front();
    }

    // Falls back to an empty vector when Element() gives null, so callers can loop without a check
    // of their own; Element() has recorded the failure by then.
    std::vector<tDescription> Descriptions() const
    {
        const auto pElement = Element();
        return pElement ? items(pElement->GetPropertySetDescription()->GetPropertyDescriptions())
                        : std::vector<tDescription>();
    }

    // Keeps the order of the set. Tests compare the result with a whole vector, so a missing,
    // additional or misplaced description fails alike.
    std::vector<std::string> DescribedNames() const
    {
        std::vector<std::string> vecNames;
        for (const auto& pDescription : Descriptions())
        {
            vecNames.push_back(pDescription->GetName());
        }
        return vecNames;
    }

    // Finds a description by its full path, such as "outer/a" for a nested property. The first
    // match wins; without one the failure is recorded and null returned.
    tDescription Described(const std::string& strName) const
    {
        for (const auto& pDescription : Descriptions())
        {
            if (pDescription->GetName() == strName)
            {
                return pDescription;
            }
        }
        ADD_FAILURE() << "no description " << strName;
        return nullptr;
    }

    // Callers spell out T because it selects the type the property is stored with:
    // Set<tUInt32>("rate", 10) stores an unsigned value although the literal is an int. Slashes in
    // strPath lead to sub-properties, and the tests set a parent before its children.
    template <typename T>
    tVoid Set(const tChar* strPath, T oValue)
    {
        // A failing ASSERT leaves only this helper. The calling test goes on, with the path in the
        // message to tell which property is absent.
        ASSERT_EQ(code(vexo::base::catwo::set_property_by_path<T>(m_pService->Properties(), strPath,
                                                                  oValue)),
                  0)
            << strPath;
    }

    // Creates the path without giving it a value, for nodes that only hold sub-properties.
    tVoid Node(const tChar* strPath)
    {
        ASSERT_EQ(code(vexo::base::elasto::create_property_tree(m_pService->Properties(), strPath)),
                  0)
            << strPath;
    }

    object_ptr<cTestService> m_pService;
    cTestClassInfo m_oInfo;
    cDescription m_oDescription;
};

TEST_F(PropertyDescriptions, NamesTypesAndValuesOfPlainProperties)
{
    // Set in an order other than the expected one, so that the check of the names can tell name
    // order from insertion order.
    Set<tUInt32>("rate", 10);
    Set<tBool>("enabled", true);
    Set<cString>("label", cString("left camera"));
    ASSERT_EQ(code(Convert()), 0);

    // The container hands them out in name order.
    EXPECT_EQ(DescribedNames(), (std::vector<std::string>{"enabled", "label", "rate"}));
    const struct
    {
        const char* strName;
        const char* strType;
        const char* strValue;
    } aCases[] = {{"enabled", "tBool", "true"},
                  {"label", "cString", "left camera"},
                  {"rate", "tUInt32", "10"}};
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        const tDescription pDescription = Described(sCase.strName);
        ASSERT_TRUE(pDescription);
        EXPECT_EQ(pDescription->GetType(), sCase.strType);
        EXPECT_EQ(pDescription->GetValue(), sCase.strValue);
        // Without metadata the list is empty and the texts are "". Neither the list nor the
        // filename description may be null, as both are dereferenced unchecked here.
        EXPECT_EQ(pDescription->GetList()->Count(), 0u);
        EXPECT_EQ(pDescription->GetDisplayName(), "");
        EXPECT_EQ(pDescription->GetDescriptionText(), "");
        EXPECT_EQ(pDescription->GetMinimumValue(), "");
        EXPECT_EQ(pDescription->GetMaximumValue(), "");
        EXPECT_EQ(pDescription->GetFilenameDescription()->GetExtensionFilter(), "");
    }
}

TEST_F(PropertyDescriptions, PropertyVariablesGiveValueListsAndMetadata)
{
    vexo::base::giant::property_variable<tInt32> nMode(0);
    // The last argument is the opposite of GetListExtendable(): true here makes the list of "mode"
    // not extendable, false for "open" below makes it extendable.
    nMode.SetValueList({{0, "fast"}, {1, "slow"}}, true);
    nMode.SetDisplayName("Mode");
    nMode.SetDescription("How fast to go.");
    // The limits are written directly and differ in type from the tInt32 they belong to: a
    // floating-point minimum and a text maximum. Both have to arrive as text.
    nMode.GetSubProperties().SetProperty(property<tFloat64>(cString("#__range_min"), 0.5));
    nMode.GetSubProperties().SetProperty(property<cString>(cString("#__range_max"), cString("7")));
    vexo::base::giant::property_variable<cString> strFile(cString("out.dat"));
    strFile.SetFilenameExtensionFilter("DAT files (*.dat)");
    strFile.SetFilenameOpenForWriting(true);
    vexo::base::giant::property_variable<tInt32> nOpen(3);
    nOpen.SetValueList({{3, "three"}}, false);
    m_pService->Register("mode", nMode);
    m_pService->Register("file", strFile);
    m_pService->Register("open", nOpen);
    ASSERT_EQ(code(Convert()), 0);

    // None of the reserved sub-properties is described.
    EXPECT_EQ(DescribedNames(), (std::vector<std::string>{"file", "mode", "open"}));

    const tDescription pMode = Described("mode");
    ASSERT_TRUE(pMode);
    std::vector<std::pair<std::string, std::string>> vecEntries;
    for (const auto& pEntry : items(pMode->GetList()))
    {
        // The pairs given to SetValueList are value first, label second. In the description the
        // label is the entry's name, so {0, "fast"} is read back as name "fast" with value "0".
        vecEntries.emplace_back(pEntry->GetName(), pEntry->GetValue());
    }
    EXPECT_EQ(vecEntries,
              (std::vector<std::pair<std::string, std::string>>{{"fast", "0"}, {"slow", "1"}}));
    EXPECT_FALSE(pMode->GetListExtendable());
    EXPECT_EQ(pMode->GetDisplayName(), "Mode");
    EXPECT_EQ(pMode->GetDescriptionText(), "How fast to go.");
    // The range as the text of its floating-point value.
    EXPECT_EQ(std::stod(pMode->GetMinimumValue()), 0.5) << pMode->GetMinimumValue();
    // The maximum was stored as text and is compared exactly, while the minimum is parsed first so
    // that "0.5" and "0.500000" would both pass.
    EXPECT_EQ(pMode->GetMaximumValue(), "7");

    const tDescription pFile = Described("file");
    ASSERT_TRUE(pFile);
    EXPECT_EQ(pFile->GetFilenameDescription()->GetExtensionFilter(), "DAT files (*.dat)");
    EXPECT_TRUE(pFile->GetFilenameDescription()->GetWrite());
    EXPECT_EQ(pFile->GetValue(), "out.dat");

    const tDescription pOpen = Described("open");
    ASSERT_TRUE(pOpen);
    EXPECT_TRUE(pOpen->GetListExtendable());
}

TEST_F(PropertyDescriptions, ValueListCounts)
{
    // Three entries claimed, two present: the third is empty.
    Set<tInt32>("three", 1);
    // A claim of 3 stays within the bound that
    // AnUnboundedValueListCountEndsAtTheNumberOfItsProperties checks, since "three" has five
    // sub-properties: the count, two names and two values. It is therefore honoured and nothing is
    // logged.
    Set<tUInt32>("three/#__value_list_count", 3);
    Set<cString>("three/#__value_list_name_0", cString("a"));
    Set<cString>("three/#__value_list_value_0", cString("1"));
    Set<cString>("three/#__value_list_name_1", cString("b"));
    Set<cString>("three/#__value_list_value_1", cString("2"));
    // Entries without a count give none.
    Set<tInt32>("uncounted", 1);
    Set<cString>("uncounted/#__value_list_name_0", cString("a"));
    Set<cString>("uncounted/#__value_list_value_0", cString("1"));
    // A count stored as text is taken over.
    Set<tInt32>("textual", 1);
    Set<cString>("textual/#__value_list_count", cString("1"));
    // Only the name is present, so the entry is expected with an empty value and is not dropped.
    Set<cString>("textual/#__value_list_name_0", cString("only"));

    // Created after the properties are set, so that the lines it holds come from the conversion.
    cLogCapture oLog;
    ASSERT_EQ(code(Convert()), 0);
    EXPECT_TRUE(oLog.Lines().empty());

    std::vector<std::string> vecThree;
    for (const auto& pEntry : items(Described("three")->GetList()))
    {
        // The third, empty entry becomes "=" in this form.
        vecThree.push_back(pEntry->GetName() + "=" + pEntry->GetValue());
    }
    EXPECT_EQ(vecThree, (std::vector<std::string>{"a=1", "b=2", "="}));
    EXPECT_EQ(Described("uncounted")->GetList()->Count(), 0u);
    const auto vecTextual = items(Described("textual")->GetList());
    ASSERT_EQ(vecTextual.size(), 1u);
    EXPECT_EQ(vecTextual[0]->GetName(), "only");
    EXPECT_EQ(vecTextual[0]->GetValue(), "");
}

/// A property of type T whose two value-list entries and range limits are
/// values of T, as a component's property variable stores them.
class TypedValueLists : public PropertyDescriptions
{
protected:
    // Uses oFirst as the property's value, first entry and minimum, and oSecond as second entry
    // and maximum. One pair of expected texts per type then covers all five places.
    template <typename T>
    tVoid ValueList(const std::string& strName, T oFirst, T oSecond)
    {
        Set<T>(strName.c_str(), oFirst);
        Set<tUInt32>((strName + "/#__value_list_count").c_str(), 2);
        Set<cString>((strName + "/#__value_list_name_0").c_str(), cString("first"));
        Set<T>((strName + "/#__value_list_value_0").c_str(), oFirst);
        Set<cString>((strName + "/#__value_list_name_1").c_str(), cString("second"));
        Set<T>((strName + "/#__value_list_value_1").c_str(), oSecond);
        Set<T>((strName + "/#__range_min").c_str(), oFirst);
        Set<T>((strName + "/#__range_max").c_str(), oSecond);
    }
};

TEST_F(TypedValueLists, EntriesAndRangesOfEveryTypeAreTheTextOfTheirValues)
{
    // The 8- and 16-bit integers have no take-over into a text property: read
    // that way their entries and limits came out empty.
    ValueList<tUInt8>("u8", 0, 255);
    ValueList<tInt8>("i8", -128, 1);
    ValueList<tUInt16>("u16", 0, 65535);
    ValueList<tInt16>("i16", -300, 7);
    // 4000000000 is above the signed 32-bit maximum of 2147483647 and 9000000000 is above the
    // unsigned one, so a detour through a narrower or signed type would change the text.
    ValueList<tUInt32>("u32", 1, 4000000000u);
    ValueList<tInt64>("i64", -5, 9000000000);
    ValueList<tBool>("flag", false, true);
    ValueList<cString>("text", cString("a"), cString("b"));
    ASSERT_EQ(code(Convert()), 0);

    const struct
    {
        const char* strName;
        const char* strType;
        const char* strFirst;
        const char* strSecond;
    } aCases[] = {{"u8", "tUInt8", "0", "255"},
                  {"i8", "tInt8", "-128", "1"},
                  {"u16", "tUInt16", "0", "65535"},
                  {"i16", "tInt16", "-300", "7"},
                  {"u32", "tUInt32", "1", "4000000000"},
                  {"i64", "tInt64", "-5", "9000000000"},
                  {"flag", "tBool", "false", "true"},
                  {"text", "cString", "a", "b"}};
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        const tDescription pDescription = Described(sCase.strName);
        ASSERT_TRUE(pDescription);
        EXPECT_EQ(pDescription->GetType(), sCase.strType);
        EXPECT_EQ(pDescription->GetValue(), sCase.strFirst);
        std::vector<std::string> vecEntries;
        for (const auto& pEntry : items(pDescription->GetList()))
        {
            vecEntries.push_back(pEntry->GetName() + "=" + pEntry->GetValue());
        }
        // For "u8" this expects "first=0" and "second=255"; an entry whose value was lost would
        // read "first=".
        EXPECT_EQ(vecEntries, (std::vector<std::string>{std::string("first=") + sCase.strFirst,
                                                        std::string("second=") + sCase.strSecond}));
        EXPECT_EQ(pDescription->GetMinimumValue(), sCase.strFirst);
        EXPECT_EQ(pDescription->GetMaximumValue(), sCase.strSecond);
    }
}

TEST_F(PropertyDescriptions, AnUnboundedValueListCountEndsAtTheNumberOfItsProperties)
{
    // -1 written into the unsigned count: without the bound four billion
    // entries would be appended.
    Set<tInt32>("mode", 0);
    // 4294967295, the value that -1 becomes in an unsigned 32-bit integer.
    Set<tUInt32>("mode/#__value_list_count", std::numeric_limits<tUInt32>::max());
    Set<cString>("mode/#__value_list_name_0", cString("fast"));
    Set<cString>("mode/#__value_list_value_0", cString("0"));

    cLogCapture oLog;
    ASSERT_EQ(code(Convert()), 0);
    // The count property is itself one of the three sub-properties, so the bound can exceed the
    // number of real entries. Here only the first entry has a name and a value.
    const auto vecEntries = items(Described("mode")->GetList());
    // The bound: the three sub-properties that hold the list.
    ASSERT_EQ(vecEntries.size(), 3u);
    EXPECT_EQ(vecEntries[0]->GetName(), "fast");
    EXPECT_EQ(vecEntries[0]->GetValue(), "0");
    // One line for the whole list, not one for each entry cut off. The ASSERT also guards the
    // index below.
    ASSERT_EQ(oLog.Lines().size(), 1u);
    EXPECT_EQ(oLog.Lines()[0].nLevel, 20);
    // The message has to name the property and the count it claimed, so that the faulty
    // configuration can be found.
    EXPECT_NE(oLog.Lines()[0].strMessage.find("'mode'"), std::string::npos)
        << oLog.Lines()[0].strMessage;
    EXPECT_NE(oLog.Lines()[0].strMessage.find("4294967295"), std::string::npos)
        << oLog.Lines()[0].strMessage;
}

TEST_F(PropertyDescriptions, PathsOfNestedPropertiesAndTheirOrder)
{
    Set<tInt32>("x", 1);
    Set<tInt32>("x/y", 2);
    Set<tInt32>("x/y/z", 3);
    // Metadata belongs to the node directly above it: "x/y" gets the display name, its parent "x"
    // stays without one.
    Set<cString>("x/y/#__display_name", cString("Why"));
    Set<tInt32>("outer", 4);
    Set<tInt32>("outer/b", 6);
    Set<tInt32>("outer/a", 5);
    ASSERT_EQ(code(Convert()), 0);

    // Own description first, then the sub-properties in name order.
    EXPECT_EQ(DescribedNames(),
              (std::vector<std::string>{"outer", "outer/a", "outer/b", "x", "x/y", "x/y/z"}));
    EXPECT_EQ(Described("x/y")->GetDisplayName(), "Why");
    EXPECT_EQ(Described("x")->GetDisplayName(), "");
    EXPECT_EQ(Described("x/y/z")->GetValue(), "3");
}

TEST_F(PropertyDescriptions, AnAttachedConfigurationIsDescribedUnderItsPathOnly)
{
    auto pOther = make_object_ptr<cTestService>();
    ASSERT_EQ(code(vexo::base::ant::set_property<tInt32>(pOther->Properties(), "a", 1)), 0);
    ASSERT_EQ(code(vexo::base::ant::set_property<tInt32>(pOther->Properties(), "b", 2)), 0);
    ASSERT_EQ(code(m_pService->AttachConfiguration("outer", *pOther)), 0);
    ASSERT_EQ(code(Convert()), 0);

    // "outer" is only a prefix here. Unlike a nested property, which is listed before its
    // children, the attachment point gets no description of its own.
    EXPECT_EQ(DescribedNames(), (std::vector<std::string>{"outer/a", "outer/b"}));
}

TEST_F(PropertyDescriptions, ReservedTopLevelKeysAreNotDescribed)
{
    m_pService->SetDefaultRunlevel(2);
    m_pService->SetDescription("A service.");
    Node("#__item_descriptions/pin");
    Set<cString>("#__item_descriptions/pin/#__description", cString("no"));
    Set<tInt32>("#__grouped", 1);
    // "inner" carries no reserved prefix, yet it must not appear: a reserved key hides everything
    // below it.
    Set<tInt32>("#__grouped/inner", 2);
    Set<tInt32>("kept", 1);
    ASSERT_EQ(code(Convert()), 0);

    EXPECT_EQ(DescribedNames(), (std::vector<std::string>{"kept"}));
}

TEST_F(PropertyDescriptions, ATreeThatCannotBeHadGivesAnEmptySet)
{
    Set<tInt32>("kept", 1);
    // Set after the property, so that "kept" is in the tree and its absence from the result is due
    // to the refusal.
    m_pService->m_bRefuse = true;
    const tResult oResult = Convert();

    // The reserved keys cannot be read either: that failure is returned.
    EXPECT_EQ(code(oResult), code(ERR_ACCESS_DENIED));
    // DescribedNames() goes through Element(), so this also requires that the failed conversion
    // still left exactly one service description.
    EXPECT_TRUE(DescribedNames().empty());
}

std::shared_ptr<IProperty> scripted(const tChar* strName, bool bFailName = false,
                                    bool bFailType = false)
{
    // A tInt32 leaf with the value "1"; the flags choose whether reading its name or its type
    // fails.
    return std::make_shared<cScriptedProperty>(strName, "tInt32", "1", bFailName, bFailType);
}

/// A property whose sub-properties are the given container.
std::shared_ptr<IProperty> scripted_node(const tChar* strName,
                                         std::vector<std::shared_ptr<IProperty>> vecChildren)
{
    // Children are handed over in the given order, which decides what is reached before a failure.
    auto pNode = std::make_shared<cScriptedProperty>(strName, "tInt32", "1");
    EXPECT_EQ(code(pNode->AttachProperties(object_ptr<vexo::base::ant::IProperties>(
                  make_object_ptr<cScriptedProperties>(std::move(vecChildren))))),
              0);
    return pNode;
}

TEST_F(PropertyDescriptions, AFailureAtTheTopEndsTheConversionBelowItOnlyThatLevel)
{
    // Each tree fails at one property. At the top, "a" stays, "c" is never reached and the code is
    // returned. Below, the siblings after the failure are lost, but "outer" and the following
    // "zeta" remain and the result is 0: with "y" failing, "outer/x" is kept and "z" is not.
    const struct
    {
        const char* strCase;
        std::vector<std::shared_ptr<IProperty>> vecTree;
        tInt32 nCode;
        std::vector<std::string> vecNames;
    } aCases[] = {
        {"name at the top",
         {scripted("a"), scripted("b", true), scripted("c")},
         code(ERR_INVALID_STATE),
         {"a"}},
        {"type at the top",
         {scripted("a"), scripted("b", false, true), scripted("c")},
         code(ERR_UNEXPECTED),
         {"a"}},
        {"name below",
         {scripted_node("outer", {scripted("x"), scripted("y", true), scripted("z")}),
          scripted("zeta")},
         0,
         {"outer", "outer/x", "zeta"}},
        {"type below",
         {scripted_node("outer", {scripted("x", false, true), scripted("y")}), scripted("zeta")},
         0,
         {"outer", "zeta"}},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        // A description and service of its own for each case; with the fixture's shared ones, the
        // results of earlier cases would mix with the later ones.
        cDescription oDescription;
        auto pService = make_object_ptr<cTestService>();
        pService->m_pReplacement = make_object_ptr<cScriptedProperties>(sCase.vecTree);
        const tResult oResult = cPluginDescriptionConverter().Convert(
            object_ptr<IObject>(pService), m_oInfo.Info(), oDescription.Root());
        EXPECT_EQ(code(oResult), sCase.nCode) << text(oResult);
        const auto vecServices = items(oDescription.Root()->GetServiceDescriptions());
        ASSERT_EQ(vecServices.size(), 1u);
        EXPECT_EQ(names(vecServices[0]->GetPropertySetDescription()->GetPropertyDescriptions()),
                  sCase.vecNames);
        if (sCase.nCode != 0)
        {
            // Annotated on the way up, the first text kept.
            EXPECT_NE(text(oResult).find("unreadable"), std::string::npos) << text(oResult);
            EXPECT_NE(text(oResult).find("[Func: "), std::string::npos) << text(oResult);
            // The name is in place even after a failure, while the runlevel is still empty.
            EXPECT_EQ(vecServices[0]->GetName(), "demo.service.cid");
            EXPECT_EQ(vecServices[0]->GetRunlevel(), "");
        }
    }
}

} // namespace
} // namespace vexo_plugindescription_test
