// Typed access, access by path, property trees, visitors and the receiving
// helper.
#include "properties_test_support.h"

#include <vexobase/properties_helper.h>
#include <vexobase/property_path.h>
#include <vexobase/property_visitor.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace properties_test;
namespace catwo = vexo::base::catwo;
namespace elasto = vexo::base::elasto;
namespace hollow = vexo::base::hollow;
namespace lucky = vexo::base::lucky;
using elasto::tree_node_property_type;
using vexo_util::cString;

// A null text counts as no match, so a result without a description fails the check instead of
// crashing it. compare() with position 0 and the prefix length looks at the beginning only: "No
// property with name x" passes for the prefix "No property".
bool StartsWith(const char* strText, const std::string& strPrefix)
{
    return strText != nullptr && std::string(strText).compare(0, strPrefix.size(), strPrefix) == 0;
}

/// Sets the levels a, a/b (tree nodes) and so on below @p oRoot.
void MakeLevels(IProperties& oRoot, const char* strPath)
{
    // ASSERT_TRUE needs a void function, and a fatal failure here leaves only this helper; the
    // calling test goes on with whatever levels exist. An empty path makes no level.
    ASSERT_TRUE(elasto::create_property_tree(oRoot, strPath).IsOk()) << strPath;
}

/// The container at @p oPath below @p oRoot (the root itself for an empty
/// path); @p pHold keeps it alive. Null when a level is missing.
IProperties* LevelOf(IProperties& oRoot, const std::vector<const char*>& oPath,
                     object_ptr<IProperties>& pHold)
{
    // Unlike Walk, which returns an empty pointer for an empty path, this starts from the root and
    // can return it. pHold then stays as the caller passed it.
    IProperties* pLevel = &oRoot;
    for (const char* strName : oPath)
    {
        // pHold keeps only the last level reached. The levels above it are held by the tree below
        // oRoot, so oRoot must outlive the returned pointer.
        pHold = SubOf(*pLevel, strName);
        pLevel = pHold.Get();
        if (pLevel == nullptr)
        {
            return nullptr;
        }
    }
    return pLevel;
}

// Stores four value types by name, then reads them back both in their own type and through a
// conversion.
TEST(PropertyTypedAccess, SetAndGetByName)
{
    cProperties oProperties;
    EXPECT_TRUE(ant::set_property<tInt32>(oProperties, "count", 5).IsOk());
    EXPECT_TRUE(ant::set_property<bool>(oProperties, "flag", true).IsOk());
    EXPECT_TRUE(ant::set_property<cString>(oProperties, "label", cString("front")).IsOk());
    EXPECT_TRUE(ant::set_property(oProperties, "node", tree_node_property_type()).IsOk());

    EXPECT_EQ(ant::get_property<tInt32>(oProperties, "count", 1), 5);
    EXPECT_TRUE(ant::get_property<bool>(oProperties, "flag"));
    EXPECT_EQ(ant::get_property<cString>(oProperties, "label"), "front");
    // Taken over into another type.
    EXPECT_EQ(ant::get_property<cString>(oProperties, "count"), "5");
    // Reading "count" as a cString above converts on the way out only; the stored property is
    // still a tInt32.
    EXPECT_EQ(EntryOf(oProperties, "count").strType, "tInt32");
    EXPECT_EQ(EntryOf(oProperties, "node").strType, "tree_node_property");

    // Absent names give the default, or T's default without one.
    EXPECT_EQ(ant::get_property<tInt32>(oProperties, "missing", 42), 42);
    // Without a default argument the result is a value-initialised T: false for bool here and an
    // empty cString on the next line.
    EXPECT_FALSE(ant::get_property<bool>(oProperties, "missing"));
    EXPECT_EQ(ant::get_property<cString>(oProperties, "missing"), "");
    // A null name is treated like an absent one and gives the default, 7.
    EXPECT_EQ(ant::get_property<tInt32>(oProperties, nullptr, 7), 7);
}

// set_property and get_property do not interpret '/'. With the level "a" present, setting "a/b"
// adds a second top-level entry beside it, and the container below "a" stays empty. Compare the
// ByPath functions, which would descend into "a".
TEST(PropertyTypedAccess, NamesAreTakenWhole)
{
    cProperties oProperties;
    MakeLevels(oProperties, "a");
    EXPECT_TRUE(ant::set_property<tInt32>(oProperties, "a/b", 3).IsOk());
    EXPECT_EQ(NamesOf(oProperties), (std::vector<std::string>{"a", "a/b"}));
    EXPECT_EQ(ant::get_property<tInt32>(oProperties, "a/b", 0), 3);
    EXPECT_EQ(SubOf(oProperties, "a")->GetSize(), 0u);
}

// Each row builds its own tree, sets 5 at a path and checks either where the value landed or that
// nothing was added. Setting by path does not create parents: with only "a" present, "a/b/x" fails
// and names 'b', the first level that is missing.
TEST(PropertyPath, SetByPath)
{
    struct tCase
    {
        const char* strExisting;    // levels made first
        const char* strPath;        // where 5 is set
        tResult oCode;
        const char* strMessage;     // start of the description on failure
        // The expected place is given as separate names and not as a path, so the check does not
        // depend on the path rules under test. For "a\b/x" it is {"a", "b"} with the leaf "x".
        std::vector<const char*> oParent;  // levels below which the value lands
        const char* strLeaf;
    };
    const tCase aCases[] = {
        {"a/b", "a/b/x", ERR_NOERROR, "", {"a", "b"}, "x"},
        {"a", "a/b/x", ERR_NOT_FOUND, "No (sub-)property with name 'b' exists.", {}, ""},
        {"", "a/x", ERR_NOT_FOUND, "No (sub-)property with name 'a' exists.", {}, ""},
        {"", "x", ERR_NOERROR, "", {}, "x"},
        // Only the last '/' divides the leaf; '\' stays in its name.
        {"a", "a/b\\c", ERR_NOERROR, "", {"a"}, "b\\c"},
        // The parent path is divided at '\' as well.
        {"a/b", "a\\b/x", ERR_NOERROR, "", {"a", "b"}, "x"},
        // A trailing '/' sets the name "".
        {"a", "a/", ERR_NOERROR, "", {"a"}, ""},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strPath);
        cProperties oProperties;
        MakeLevels(oProperties, oCase.strExisting);
        // Taken after the levels are made, so that a failed set can be compared with the state
        // just before it.
        const std::vector<tRecord> oBefore = Describe(oProperties);

        const tResult oResult = catwo::set_property_by_path<tInt32>(oProperties, oCase.strPath, 5);
        // Compares the numeric codes only; the description is checked separately, since the
        // expected tResult of a row carries none of the message text.
        EXPECT_EQ(oResult.GetErrorCode().value, oCase.oCode.GetErrorCode().value);
        if (oCase.oCode.IsFailed())
        {
            EXPECT_TRUE(StartsWith(oResult.GetDescription(), oCase.strMessage))
                << oResult.GetDescription();
            // A failed set must leave no partial path behind: the top level keeps its size, and
            // "a", in the row that has it, is still empty. In the rows without "a", Walk returns
            // an empty pointer and the inner check is skipped.
            EXPECT_EQ(Describe(oProperties).size(), oBefore.size());
            const object_ptr<IProperties> pA = Walk(oProperties, {"a"});
            if (pA)
            {
                EXPECT_EQ(pA->GetSize(), 0u);
            }
            continue;
        }
        object_ptr<IProperties> pHold;
        // LevelOf is used because the row for "x" has an empty parent list and expects the value
        // in the root itself.
        IProperties* pLevel = LevelOf(oProperties, oCase.oParent, pHold);
        ASSERT_NE(pLevel, nullptr);
        // EntryOf reports a missing leaf as a failure and returns an empty record, so the two
        // checks after it then fail as well.
        const tRecord oLeaf = EntryOf(*pLevel, oCase.strLeaf);
        EXPECT_EQ(oLeaf.strType, "tInt32");
        EXPECT_EQ(oLeaf.strText, "5");
    }
}

// Reads by path from one tree holding names that are easily confused, each with a different
// number, so that a wrong lookup shows up as a wrong value.
TEST(PropertyPath, GetByPath)
{
    cProperties oProperties;
    MakeLevels(oProperties, "a/b");
    ASSERT_TRUE(catwo::set_property_by_path<tInt32>(oProperties, "a/b/n", 7).IsOk());
    ASSERT_TRUE(catwo::set_property_by_path<tInt32>(oProperties, "a/n", 6).IsOk());
    // A single top-level name that contains '\'. It sits beside the real levels a and b, so the
    // value 9 shows that the lookup did not split the name.
    ASSERT_TRUE(ant::set_property<tInt32>(oProperties, "a\\b", 9).IsOk());
    // The name "" is valid at each level. This one is at the top with the value 1; the next line
    // puts another below "a" with the value 2, which is how "" and "a/" are told apart.
    ASSERT_TRUE(ant::set_property<tInt32>(oProperties, "", 1).IsOk());
    ASSERT_TRUE(catwo::set_property_by_path<tInt32>(oProperties, "a/", 2).IsOk());

    struct tCase
    {
        const char* strPath;
        const char* strExpected;
    };
    // A null path finds the same entry as "", hence "1". In "a//n" the empty part is not skipped:
    // the lookup goes to the entry "" below "a", which has no "n", and so gives the default rather
    // than the 6 of "a/n". "a/b/n/deeper" fails likewise, because "n" has nothing below it.
    const tCase aCases[] = {
        {"a/b/n", "7"},
        {"a/n", "6"},
        // '\' divides nothing here: one top-level name.
        {"a\\b", "9"},
        {"", "1"},
        {"a/", "2"},
        {"a/b/missing", "default"},
        {"missing/n", "default"},
        {"a/b/n/deeper", "default"},
        {"a//n", "default"},
        {nullptr, "1"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strPath != nullptr ? oCase.strPath : "(null)");
        // Reading as cString turns the stored numbers into text, so the word "default" cannot be
        // confused with a stored value.
        EXPECT_EQ(catwo::get_property_by_path<cString>(oProperties, oCase.strPath,
                                                       cString("default")),
                  oCase.strExpected);
    }
    EXPECT_EQ(catwo::get_property_by_path<tInt32>(oProperties, "a/b/n", 0), 7);
    // No default is given and "x" does not exist below a/b, so the result is the 0 of a
    // value-initialised tInt32.
    EXPECT_EQ(catwo::get_property_by_path<tInt32>(oProperties, "a/b/x"), 0);
}

// The destination receives the name and the whole tree below the property, not just its value.
// From "a/b" it becomes "b" with the child "c", and "c/x" can still be read as 3 through it.
TEST(PropertyPath, ObjectByPathCopiesTheWholeProperty)
{
    cProperties oProperties;
    MakeLevels(oProperties, "a/b/c");
    ASSERT_TRUE(catwo::set_property_by_path<tInt32>(oProperties, "a/b/c/x", 3).IsOk());

    // Starts without a name and with a value type other than the tree node at a/b, so what is
    // checked below must come from the call.
    property<cString> oDestination;
    ASSERT_TRUE(hollow::get_property_object_by_path(oProperties, "a/b", oDestination).IsOk());
    EXPECT_EQ(NameOf(oDestination), "b");
    object_ptr<const IProperties> pSub;
    ASSERT_TRUE(oDestination.GetProperties(pSub).IsOk());
    EXPECT_EQ(NamesOf(*pSub), (std::vector<std::string>{"c"}));
    EXPECT_EQ(catwo::get_property_by_path<tInt32>(*pSub, "c/x", 0), 3);
}

// The description names the level at which the walk stopped, not the last part of the path:
// "a/b/x/y" reports x, because y was never reached. For "a/b/" the missing name is the empty one
// after the last '/'.
TEST(PropertyPath, ObjectByPathNamesTheMissingLevel)
{
    cProperties oProperties;
    MakeLevels(oProperties, "a/b");
    struct tCase
    {
        const char* strPath;
        const char* strMessage;
    };
    const tCase aCases[] = {
        {"x", "No property with name x"},
        {"x/b", "No property with name x"},
        {"a/x", "No property with name x"},
        {"a/b/x/y", "No property with name x"},
        {"a/b/", "No property with name "},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strPath);
        // The name and the value 4 are set beforehand so that any write to the destination by a
        // failed call would be noticed.
        property<tInt32> oDestination("untouched", 4);
        const tResult oResult =
            hollow::get_property_object_by_path(oProperties, oCase.strPath, oDestination);
        EXPECT_EQ(oResult, ERR_NOT_FOUND);
        EXPECT_TRUE(StartsWith(oResult.GetDescription(), oCase.strMessage))
            << oResult.GetDescription();
        EXPECT_EQ(NameOf(oDestination), "untouched");
        EXPECT_EQ(oDestination.GetValueT(), 4);
    }
}

// The split is at the last '/', which belongs to neither half: "a/b/c" gives "a/b" and "c".
// Without a '/' the whole text is the leaf and the parent is empty. '\' does not divide here, so
// "a/b\c" keeps "b\c" as its leaf. A null path gives two empty strings.
TEST(PropertyTree, SplitParentsAndLeaf)
{
    struct tCase
    {
        const char* strPath;
        const char* strParent;
        const char* strLeaf;
    };
    const tCase aCases[] = {
        {"a/b/c", "a/b", "c"}, {"a/", "a", ""},         {"/c", "", "c"},
        {"leaf", "", "leaf"},  {"a\\b/c", "a\\b", "c"}, {"a/b\\c", "a/b", "c"},
        {"", "", ""},          {nullptr, "", ""},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strPath != nullptr ? oCase.strPath : "(null)");
        const std::pair<std::string, std::string> oSplit =
            elasto::split_parents_and_leaf(oCase.strPath);
        EXPECT_EQ(oSplit.first, oCase.strParent);
        EXPECT_EQ(oSplit.second, oCase.strLeaf);
    }
}

// Checks the levels made, that a second call is harmless, and that the tree can then take a value
// by path.
TEST(PropertyTree, CreatesTheMissingLevelsAsTreeNodes)
{
    cProperties oProperties;
    ASSERT_TRUE(elasto::create_property_tree(oProperties, "a/b/c").IsOk());
    // Looks into the root, a and a/b in turn. Each must hold exactly one entry, a tree node with
    // empty text, so no level is made twice or in the wrong place.
    for (const std::vector<const char*>& oLevel :
         {std::vector<const char*>{}, {"a"}, {"a", "b"}})
    {
        object_ptr<IProperties> pHold;
        IProperties* pProperties = LevelOf(oProperties, oLevel, pHold);
        ASSERT_NE(pProperties, nullptr);
        const std::vector<tRecord> oRecords = Describe(*pProperties);
        ASSERT_EQ(oRecords.size(), 1u);
        EXPECT_EQ(oRecords[0].strType, "tree_node_property");
        EXPECT_EQ(oRecords[0].strText, "");
    }

    // Again: nothing changes.
    ASSERT_TRUE(ant::set_property<tInt32>(*Walk(oProperties, {"a"}), "kept", 1).IsOk());
    // "kept" was added below "a" in between. It is still there afterwards, so the call reused the
    // existing level and did not replace it.
    ASSERT_TRUE(elasto::create_property_tree(oProperties, "a/b/c").IsOk());
    EXPECT_EQ(NamesOf(*Walk(oProperties, {"a"})), (std::vector<std::string>{"b", "kept"}));
    EXPECT_EQ(Describe(*Walk(oProperties, {"a", "b", "c"})).size(), 0u);

    // Setting by path needs its parents to exist, which create_property_tree has now provided.
    EXPECT_TRUE(catwo::set_property_by_path<tInt32>(oProperties, "a/b/c/x", 8).IsOk());
    EXPECT_EQ(catwo::get_property_by_path<tInt32>(oProperties, "a/b/c/x", 0), 8);
}

// When a tree is made, both '/' and '\' divide and empty parts are skipped, so "/a//b/" makes just
// b below a, and "//" makes nothing. This differs from reading by path, where an empty part is a
// name of its own.
TEST(PropertyTree, PathForms)
{
    struct tCase
    {
        const char* strPath;
        std::vector<std::string> oTop;    // names at the top afterwards
        std::vector<std::string> oBelowA; // names below a afterwards
    };
    const tCase aCases[] = {
        {"", {"a"}, {}},
        {"//", {"a"}, {}},
        {"a\\b", {"a"}, {"b"}},
        {"/a//b/", {"a"}, {"b"}},
        {"a/b\\c", {"a"}, {"b"}},
        {"z", {"a", "z"}, {}},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strPath);
        cProperties oProperties;
        // "a" exists first as a plain tInt32 with the value 4, so the rows also show that any
        // property can serve as a level, not just a tree node.
        ASSERT_TRUE(ant::set_property<tInt32>(oProperties, "a", 4).IsOk());
        EXPECT_TRUE(elasto::create_property_tree(oProperties, oCase.strPath).IsOk());
        EXPECT_EQ(NamesOf(oProperties), oCase.oTop);
        EXPECT_EQ(NamesOf(*Walk(oProperties, {"a"})), oCase.oBelowA);
        // An existing level keeps its type and value.
        EXPECT_EQ(EntryOf(oProperties, "a").strType, "tInt32");
        EXPECT_EQ(EntryOf(oProperties, "a").strText, "4");
    }
    // The row for "a/b\c" looks no deeper than the names below a. This checks that c became a
    // level below b.
    cProperties oDeep;
    ASSERT_TRUE(elasto::create_property_tree(oDeep, "a/b\\c").IsOk());
    EXPECT_EQ(NamesOf(*Walk(oDeep, {"a", "b"})), (std::vector<std::string>{"c"}));
}

/// Takes plain names; refuses every path.
class cFlatProperties : public ant::cPropertiesHelper
{
public:
    // Keeps the name only and reports success; nothing is stored that could be read back.
    tResult SetProperty(const IProperty& oProperty) override
    {
        m_oNames.push_back(NameOf(oProperty));
        return ERR_NOERROR;
    }

    tResult SetPropertyByPath(const tChar*, const IProperty&) override
    {
        return tResult(ERR_NOT_SUPPORTED, "paths refused", __LINE__, __FILE__,
                       "SetPropertyByPath");
    }

    std::vector<std::string> m_oNames;
};

// For "a/b/c" the level "a" goes through SetProperty and is recorded. The next level needs a path,
// which cFlatProperties refuses, and the call ends with that error. The level already made is not
// taken back.
TEST(PropertyTree, StopsAtTheFirstFailureAndKeepsWhatItMade)
{
    cFlatProperties oProperties;
    const tResult oResult = elasto::create_property_tree(oProperties, "a/b/c");
    EXPECT_EQ(oResult, ERR_NOT_SUPPORTED);
    EXPECT_TRUE(StartsWith(oResult.GetDescription(), "paths refused")) << oResult.GetDescription();
    // The override reported "SetPropertyByPath" as its function. The code and description come
    // through unchanged, but the function name is now that of the tree function.
    EXPECT_STREQ(oResult.GetFunction(), "create_property_tree");
    EXPECT_EQ(oProperties.m_oNames, (std::vector<std::string>{"a"}));
}

// Collects the names in the order in which the visitor hands out the properties.
std::vector<std::string> VisitNames(const IProperties& oProperties)
{
    std::vector<std::string> oNames;
    lucky::visit_properties(oProperties,
                            [&](const IProperty& oProperty) { oNames.push_back(NameOf(oProperty)); });
    return oNames;
}

// The entries are added as b, A, a and visited as A, a, b: the order is by character code, with
// capitals first, and not by insertion. "below" and "x" are missing from the first list because a
// visit does not descend.
TEST(PropertyVisit, OneLevelInNameOrder)
{
    cProperties oProperties;
    MakeLevels(oProperties, "b/below");
    ASSERT_TRUE(ant::set_property<tInt32>(oProperties, "A", 1).IsOk());
    MakeLevels(oProperties, "a/x");
    EXPECT_EQ(VisitNames(oProperties), (std::vector<std::string>{"A", "a", "b"}));

    cProperties oEmpty;
    EXPECT_TRUE(VisitNames(oEmpty).empty());

    std::vector<std::string> oBelow;
    lucky::visit_sub_properties(oProperties, "b",
                                [&](const IProperty& oProperty) { oBelow.push_back(NameOf(oProperty)); });
    EXPECT_EQ(oBelow, (std::vector<std::string>{"below"}));

    // Covers the overload that takes a property instead of a container and a name. The children
    // are added as y, x and visited as x, y.
    property<tInt32> oHolder("holder", 0);
    object_ptr<IProperties> pOwn;
    ASSERT_TRUE(oHolder.GetProperties(pOwn).IsOk());
    ASSERT_TRUE(ant::set_property<tInt32>(*pOwn, "y", 1).IsOk());
    ASSERT_TRUE(ant::set_property<tInt32>(*pOwn, "x", 2).IsOk());
    oBelow.clear();
    lucky::visit_sub_properties(static_cast<const IProperty&>(oHolder),
                                [&](const IProperty& oProperty) { oBelow.push_back(NameOf(oProperty)); });
    EXPECT_EQ(oBelow, (std::vector<std::string>{"x", "y"}));
}

TEST(PropertyVisit, HandsOutTheStoredProperties)
{
    cProperties oProperties;
    MakeLevels(oProperties, "a/x");
    const IProperties* pSeen = nullptr;
    lucky::visit_properties(oProperties, [&](const IProperty& oProperty) {
        object_ptr<const IProperties> pSub;
        oProperty.GetProperties(pSub);
        // A raw pointer is enough, since it is only compared later. The container belongs to the
        // property stored in oProperties and outlives pSub.
        pSeen = pSub.Get();
    });
    // The stored property's container itself, not one of a copy.
    EXPECT_EQ(pSeen, Walk(oProperties, {"a"}).Get());
}

// A visit reports errors by throwing a tResult, whatever the callback threw. A standard exception
// becomes ERR_FAILED with its text after "exception: ", another type becomes "unknown exception",
// and a thrown tResult keeps its code and description.
TEST(PropertyVisit, FailuresAreThrownAsResults)
{
    cProperties oProperties;
    // One entry at the top and one below "a", so that the callbacks of both visit functions really
    // run and can throw.
    MakeLevels(oProperties, "a/x");

    struct tCase
    {
        const char* strLabel;
        std::function<void()> fnVisit;
        tResult oCode;
        const char* strDescription; // start of it
        const char* strFunction;    // that threw it
    };
    const tCase aCases[] = {
        {"absent name",
         [&] { lucky::visit_sub_properties(oProperties, "missing", [](const IProperty&) {}); },
         ERR_NOT_FOUND, "No property with name missing", "visit_sub_properties"},
        {"standard exception",
         [&] {
             lucky::visit_properties(oProperties, [](const IProperty&) {
                 throw std::runtime_error("callback failed");
             });
         },
         ERR_FAILED, "exception: callback failed", "visit_properties"},
        {"other exception",
         [&] { lucky::visit_properties(oProperties, [](const IProperty&) { throw 5; }); },
         ERR_FAILED, "unknown exception", "visit_properties"},
        {"thrown result",
         [&] {
             lucky::visit_properties(oProperties, [](const IProperty&) {
                 throw tResult(ERR_INVALID_STATE, "stop", 1, "f", "callback");
             });
         },
         ERR_INVALID_STATE, "stop", "visit_properties"},
        {"sub-properties, exception",
         [&] {
             lucky::visit_sub_properties(oProperties, "a", [](const IProperty&) {
                 throw std::runtime_error("below failed");
             });
         },
         ERR_FAILED, "exception: below failed", "visit_sub_properties"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strLabel);
        try
        {
            oCase.fnVisit();
            // Reached only if the visit returns normally, which is a failure in each row.
            ADD_FAILURE() << "nothing thrown";
        }
        catch (const tResult& oResult)
        {
            EXPECT_EQ(oResult.GetErrorCode().value, oCase.oCode.GetErrorCode().value);
            EXPECT_TRUE(StartsWith(oResult.GetDescription(), oCase.strDescription))
                << oResult.GetDescription();
            // Even the row that throws a tResult naming "callback" expects the name of the visit
            // function here.
            EXPECT_STREQ(oResult.GetFunction(), oCase.strFunction);
        }
    }
}

// The typed form hands the callback a name and a converted value. The entries are stored as a
// string, a tUInt32 and a bool, and arrive as the unsigned numbers 3, 4 and 1.
TEST(PropertyVisit, TypedSubProperties)
{
    cProperties oProperties;
    MakeLevels(oProperties, "substreams");
    object_ptr<IProperties> pSub = Walk(oProperties, {"substreams"});
    ASSERT_TRUE(ant::set_property<cString>(*pSub, "s1", cString("3")).IsOk());
    ASSERT_TRUE(ant::set_property<tUInt32>(*pSub, "s2", 4).IsOk());
    ASSERT_TRUE(ant::set_property<bool>(*pSub, "s3", true).IsOk());

    std::vector<std::pair<std::string, unsigned int>> oSeen;
    lucky::visit_sub_properties<unsigned int>(
        oProperties, "substreams",
        [&](const char* strName, unsigned int nValue) { oSeen.emplace_back(strName, nValue); });
    EXPECT_EQ(oSeen, (std::vector<std::pair<std::string, unsigned int>>{
                         {"s1", 3u}, {"s2", 4u}, {"s3", 1u}}));
}

// cPropertiesHelper answers the rest of the interface itself, so a derived receiver has to write
// just SetProperty. Exists and GetSize report an empty container, and the other calls return
// ERR_NOT_IMPL.
TEST(PropertiesHelper, RefusesEverythingButSetProperty)
{
    cFlatProperties oHelper;
    const IProperties& oConst = oHelper;
    property<tInt32> oProperty("p", 1);
    cProperties oOther;
    struct cObserver : public IPropertyObserver
    {
        virtual ~cObserver() = default;
        void Notify(const IProperty&) override {}
    } oObserver;

    EXPECT_FALSE(oConst.Exists("p"));
    EXPECT_EQ(oConst.GetSize(), 0u);
    // The calls run while this array is initialised, from top to bottom; the loop below only looks
    // at their results.
    const std::pair<const char*, tResult> aCalls[] = {
        {"Get", oConst.Get(oOther)},
        {"Set", oHelper.Set(oOther)},
        {"GetProperty", oConst.GetProperty("p", oProperty)},
        {"RemoveProperty", oHelper.RemoveProperty("p")},
        {"RegisterPropertyObserver", oHelper.RegisterPropertyObserver("p", oObserver)},
        {"UnregisterPropertyObserver", oHelper.UnregisterPropertyObserver(oObserver)},
    };
    for (const auto& oCall : aCalls)
    {
        SCOPED_TRACE(oCall.first);
        EXPECT_EQ(oCall.second, ERR_NOT_IMPL);
        EXPECT_STREQ(oCall.second.GetDescription(), "");
    }
    // The base's own SetPropertyByPath, not the override of cFlatProperties.
    EXPECT_EQ(oHelper.ant::cPropertiesHelper::SetPropertyByPath("a", oProperty), ERR_NOT_IMPL);

    const void* pInterface = nullptr;
    EXPECT_TRUE(oConst.GetInterface("properties.ant.base.vexo.iid", pInterface).IsOk());
    // Compares addresses as void pointers: the interface handed out must be the IProperties part
    // of this very object. The two known identifiers succeed, and one for an interface that the
    // helper lacks gives ERR_NO_INTERFACE.
    EXPECT_EQ(pInterface, static_cast<const void*>(&oConst));
    EXPECT_TRUE(oConst.GetInterface("object.ant.dava.vexo.iid", pInterface).IsOk());
    EXPECT_EQ(oConst.GetInterface("configuration.ant.base.vexo.iid", pInterface),
              ERR_NO_INTERFACE);
}

} // namespace
