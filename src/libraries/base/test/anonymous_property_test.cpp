// Anonymous properties as a plug-in uses them through the umbrella header:
// made from a property, from a value or from a type name and a text; reading
// a stored property back whatever its type; setting a property whose type is
// known only by name.
#include <vexobase.h>

#include "properties_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace properties_test;
using ant::cAnonymousProperty;
using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::make_object_ptr;
using vexo_util::cFilename;
using vexo_util::cString;

typedef std::vector<std::uint8_t> tBytes;

/// What an anonymous property holds, read through its interfaces.
struct tHeld
{
    std::string strName;
    std::string strType;
    std::string strText;
    tBytes oRaw;
    // Compared separately from oRaw, so a property whose flag disagrees with the bytes it hands
    // out is noticed.
    bool bMemoryIsSet;
};

tHeld HeldBy(const cAnonymousProperty& oProperty)
{
    // Aggregate initialisation goes by position, so this order has to match the fields of tHeld.
    return {NameOf(oProperty), TypeOf(oProperty), TextOf(oProperty), RawOf(oProperty),
            oProperty.MemoryIsSet()};
}

// Uses EXPECT rather than ASSERT, so one mismatch does not hide the other fields. Failures point
// into this helper, which is why the table loops set a SCOPED_TRACE.
void ExpectHeld(const cAnonymousProperty& oProperty, const tHeld& sExpected)
{
    const tHeld sHeld = HeldBy(oProperty);
    EXPECT_EQ(sHeld.strName, sExpected.strName);
    EXPECT_EQ(sHeld.strType, sExpected.strType);
    EXPECT_EQ(sHeld.strText, sExpected.strText);
    EXPECT_EQ(sHeld.oRaw, sExpected.oRaw);
    EXPECT_EQ(sHeld.bMemoryIsSet, sExpected.bMemoryIsSet);
}

// Runs a table over the constructors, then checks how a copied property relates to the
// sub-properties of its source. The table has to run first, because the later part changes oCount.
TEST(AnonymousPropertyTest, Constructors)
{
    property<tInt32> oCount("count", 5);
    object_ptr<IProperties> pCountSub;
    ASSERT_TRUE(oCount.GetProperties(pCountSub).IsOk());
    ASSERT_TRUE(pCountSub->SetProperty(property<cString>("unit", cString("ms"))).IsOk());

    struct tCase
    {
        const char* strLabel;
        // Construction waits until the loop calls this, so a failure falls under the trace of its
        // own case.
        std::function<std::unique_ptr<cAnonymousProperty>()> fnMake;
        tHeld sExpected;
        // An empty list also means that HasProperties must be false.
        std::vector<std::string> oSubNames;
    };
    const tCase oCases[] = {
        {"from a property, with its sub-properties",
         [&] { return std::unique_ptr<cAnonymousProperty>(new cAnonymousProperty(oCount)); },
         {"count", "tInt32", "5", BytesOf<tInt32>(5), true},
         {"unit"}},
        {"from a name and a value",
         []
         {
             // The text of a tFloat64 has six decimals, so 2.5 reads as 2.500000.
             return std::unique_ptr<cAnonymousProperty>(
                 new cAnonymousProperty("ratio", property_value<tFloat64>(2.5)));
         },
         {"ratio", "tFloat64", "2.500000", BytesOf<tFloat64>(2.5), true},
         {}},
        {"from no name and a value",
         []
         {
             // A null name is accepted; type, text and bytes still come from the value.
             return std::unique_ptr<cAnonymousProperty>(
                 new cAnonymousProperty(nullptr, property_value<tBool>(true)));
         },
         {"", "tBool", "true", BytesOf<tBool>(true), true},
         {}},
        {"from a value without raw form",
         []
         {
             // This value has a type name but no bytes, so MemoryIsSet must be false although the
             // property was made from a value.
             return std::unique_ptr<cAnonymousProperty>(new cAnonymousProperty(
                 "node", property_value<vexo::base::elasto::tree_node_property_type>()));
         },
         {"node", "tree_node_property", "", {}, false},
         {}},
        {"from a name, a type and a text",
         []
         {
             // The text is not converted here: tInt32 and 42 would give four bytes, but the raw
             // value stays unset. Conversion is expected once the property is set into a
             // container, as SetsAPropertyKnownOnlyByTypeName checks.
             return std::unique_ptr<cAnonymousProperty>(
                 new cAnonymousProperty(cString("limit"), cString("tInt32"), cString("42")));
         },
         {"limit", "tInt32", "42", {}, false},
         {}},
        {"from a type that is no property type",
         []
         {
             // An unknown type name is kept as given and not refused.
             return std::unique_ptr<cAnonymousProperty>(
                 new cAnonymousProperty(cString("k"), cString("myType"), cString("t")));
         },
         {"k", "myType", "t", {}, false},
         {}},
    };
    for (const tCase& oCase : oCases)
    {
        SCOPED_TRACE(oCase.strLabel);
        const std::unique_ptr<cAnonymousProperty> pProperty = oCase.fnMake();
        ExpectHeld(*pProperty, oCase.sExpected);
        // The property is its own value object. The cast makes both sides the same interface
        // pointer, since a base part may have another address than the whole object.
        EXPECT_EQ(pProperty->GetValue(), static_cast<const IPropertyValue*>(pProperty.get()));
        EXPECT_FALSE(pProperty->HasAttachedProperties());
        EXPECT_EQ(pProperty->HasProperties(), !oCase.oSubNames.empty());
        object_ptr<const IProperties> pSub;
        // The cast selects the const overload, which fills a pointer to const IProperties. It has
        // to succeed without sub-properties too and then gives an empty container.
        ASSERT_TRUE(static_cast<const cAnonymousProperty&>(*pProperty).GetProperties(pSub).IsOk());
        EXPECT_EQ(NamesOf(*pSub), oCase.oSubNames);
    }

    // The copy of a property has sub-properties of its own ...
    cAnonymousProperty oCopy(oCount);
    // Added to the source after the copy was made: a shared container would now list "later" in
    // the copy as well.
    ASSERT_TRUE(pCountSub->SetProperty(property<tInt32>("later", 1)).IsOk());
    object_ptr<const IProperties> pCopySub;
    ASSERT_TRUE(static_cast<const cAnonymousProperty&>(oCopy).GetProperties(pCopySub).IsOk());
    EXPECT_EQ(NamesOf(*pCopySub), (std::vector<std::string>{"unit"}));

    // ... but shares the container that the property has attached.
    object_ptr<IProperties> pShared = make_object_ptr<cProperties>();
    ASSERT_TRUE(pShared->SetProperty(property<tInt32>("k", 1)).IsOk());
    ASSERT_TRUE(oCount.AttachProperties(pShared).IsOk());
    cAnonymousProperty oAttached(oCount);
    EXPECT_TRUE(oAttached.HasAttachedProperties());
    object_ptr<IProperties> pSeen;
    ASSERT_TRUE(oAttached.GetProperties(pSeen).IsOk());
    // Compares addresses, not contents, because an equal but separate container would also hold
    // "k".
    EXPECT_EQ(pSeen.Get(), pShared.Get());
}

// One property goes through a chain of writes, and each step relies on the state left by the one
// before, so steps cannot be reordered without changing the expected values.
TEST(AnonymousPropertyTest, MemoryIsSetFollowsTheRawValue)
{
    cAnonymousProperty oProperty(cString("p"), cString("myType"), cString("t"));
    EXPECT_FALSE(oProperty.MemoryIsSet());

    const tUInt8 aBytes[] = {9, 8};
    // Raw bytes go in without touching type or text, even for a type name that is no property
    // type.
    ASSERT_TRUE(oProperty.FromRaw(ant::vexo_memory_buffer<const tVoid, tVoid>(aBytes, 2)).IsOk());
    ExpectHeld(oProperty, {"p", "myType", "t", {9, 8}, true});

    // The text is replaced alone.
    ASSERT_TRUE(oProperty.FromString(vexo_string<const tChar>("u")).IsOk());
    // Text and raw value may disagree after this: "u" stands beside the bytes that were set
    // earlier.
    ExpectHeld(oProperty, {"p", "myType", "u", {9, 8}, true});

    // Zero bytes leave no raw value.
    ASSERT_TRUE(oProperty.FromRaw(ant::vexo_memory_buffer<const tVoid, tVoid>(aBytes, 0)).IsOk());
    // The length decides, not the pointer, which is still valid here.
    EXPECT_FALSE(oProperty.MemoryIsSet());

    // A stored value replaces type, text and raw value together.
    ASSERT_TRUE(oProperty.SetValue(property_value<tUInt16>(513)).IsOk());
    // 513 is 2 * 256 + 1, so its two bytes differ and a swapped or cut-off value would show.
    ExpectHeld(oProperty, {"p", "tUInt16", "513", BytesOf<tUInt16>(513), true});
    ASSERT_TRUE(
        oProperty.SetValue(property_value<vexo::base::elasto::tree_node_property_type>()).IsOk());
    ExpectHeld(oProperty, {"p", "tree_node_property", "", {}, false});

    // A value whose raw form cannot be read is stored by type and text.
    ASSERT_TRUE(oProperty.SetValue(property_value<tUInt8>(7)).IsOk());
    cSourceValue oNoRaw("otherType", {1, 2}, "x");
    oNoRaw.m_eRaw = cSourceValue::Fail;
    // The failed raw read does not make Set fail. The cast picks the overload that takes a value.
    EXPECT_TRUE(oProperty.Set(static_cast<const IPropertyValue&>(oNoRaw)).IsOk());
    ExpectHeld(oProperty, {"p", "otherType", "x", {}, false});
}

TEST(AnonymousPropertyTest, ReadsAStoredPropertyBackWhateverItsType)
{
    cProperties oStored;
    ASSERT_TRUE(oStored.SetProperty(property<tBool>("flag", true)).IsOk());
    // Lies below the 32-bit minimum of -2147483648, so any narrowing on the way would change it.
    ASSERT_TRUE(oStored.SetProperty(property<tInt64>("big", -5000000000LL)).IsOk());
    ASSERT_TRUE(oStored.SetProperty(property<cString>("label", cString("front left"))).IsOk());
    ASSERT_TRUE(oStored.SetProperty(property<cFilename>("file", cFilename("/data/a.dat"))).IsOk());
    ASSERT_TRUE(oStored.SetProperty(property<tNanoSeconds>("period", tNanoSeconds(250))).IsOk());
    ASSERT_TRUE(
        oStored.SetProperty(cSourceProperty("foreign", cSourceValue("myType", {3}, "m"))).IsOk());
    ASSERT_TRUE(oStored.SetProperty(tNode("node", {})).IsOk());
    // Gives one entry a sub-property, so the loop also covers an entry with a subtree.
    ASSERT_TRUE(oStored.SetPropertyByPath("node", property<tInt32>("leaf", 3)).IsOk());

    const std::vector<tRecord> oEntries = Describe(oStored);
    // Counts the top level only: "leaf" sits below "node" and is not an eighth entry. A wrong
    // count stops the test before the loop could pass on too few entries.
    ASSERT_EQ(oEntries.size(), 7u);
    for (const tRecord& oEntry : oEntries)
    {
        SCOPED_TRACE(oEntry.strName);
        // The reader starts with a value of another type.
        cAnonymousProperty oRead(cString("before"), cString("tUInt8"), cString("1"));
        ASSERT_TRUE(oStored.GetProperty(oEntry.strName.c_str(), oRead).IsOk());
        // The expected flag is derived from the bytes: an entry without raw form must leave the
        // memory unset.
        ExpectHeld(oRead, {oEntry.strName, oEntry.strType, oEntry.strText, oEntry.oRaw,
                           !oEntry.oRaw.empty()});
        EXPECT_EQ(oRead.HasProperties(), oEntry.nSubProperties != 0);

        // Set back by its type name, it makes an entry of that type again.
        cProperties oCopy;
        ASSERT_TRUE(oCopy.SetProperty(oRead).IsOk());
        const tRecord oCopied = EntryOf(oCopy, oEntry.strName);
        EXPECT_EQ(oCopied.strType, oEntry.strType);
        EXPECT_EQ(oCopied.strText, oEntry.strText);
        EXPECT_EQ(oCopied.oRaw, oEntry.oRaw);
        // The subtree has to travel through the anonymous property too, not just the value.
        EXPECT_EQ(oCopied.nSubProperties, oEntry.nSubProperties);
    }
    // The loop compares the store with what was read from it, so this checks one type against a
    // fixed name.
    EXPECT_EQ(EntryOf(oStored, "big").strType, "tInt64");

    cAnonymousProperty oMissing(cString("kept"), cString("myType"), cString("t"));
    const tResult oResult = oStored.GetProperty("missing", oMissing);
    EXPECT_EQ(oResult.GetErrorCode().value, tResult(ERR_NOT_FOUND).GetErrorCode().value);
    EXPECT_STREQ(oResult.GetDescription(), "No property with name missing");
    // A failed lookup must leave the caller's property as it was, including its name.
    ExpectHeld(oMissing, {"kept", "myType", "t", {}, false});
}

TEST(AnonymousPropertyTest, SetsAPropertyKnownOnlyByTypeName)
{
    struct tCase
    {
        const char* strType;
        const char* strText;
        tBytes oRaw;
    };
    // The container turns the text into bytes by type name. A cString includes its terminating
    // zero, so "a b" makes four bytes; an unknown type keeps its text and gets no bytes.
    const tCase oCases[] = {
        {"tInt32", "42", BytesOf<tInt32>(42)},
        {"tBool", "true", BytesOf<tBool>(true)},
        {"tFloat64", "0.250000", BytesOf<tFloat64>(0.25)},
        {"tUInt8", "200", BytesOf<tUInt8>(200)},
        {"cString", "a b", {'a', ' ', 'b', 0}},
        {"myType", "t", {}},
    };
    for (const tCase& oCase : oCases)
    {
        SCOPED_TRACE(oCase.strType);
        cProperties oTarget;
        ASSERT_TRUE(oTarget
                        .SetProperty(cAnonymousProperty(cString("p"), cString(oCase.strType),
                                                        cString(oCase.strText)))
                        .IsOk());
        const tRecord oEntry = EntryOf(oTarget, "p");
        EXPECT_EQ(oEntry.strType, oCase.strType);
        EXPECT_EQ(oEntry.strText, oCase.strText);
        EXPECT_EQ(oEntry.oRaw, oCase.oRaw);
    }

    // A present entry keeps its type and takes the text over into it (its
    // own type name, or text), also below a node reached by path.
    const tCase oPresent[] = {
        {"tFloat64", "3.250000", BytesOf<tFloat64>(3.25)},
        {"cString", "2", BytesOf<tFloat64>(2.0)},
    };
    for (const tCase& oCase : oPresent)
    {
        SCOPED_TRACE(std::string("present, ") + oCase.strType);
        cProperties oTarget;
        ASSERT_TRUE(oTarget.SetProperty(tNode("node", {})).IsOk());
        // The old value 1.5 differs from both expected results, so an entry left unchanged would
        // fail.
        ASSERT_TRUE(oTarget.SetPropertyByPath("node", property<tFloat64>("x", 1.5)).IsOk());
        ASSERT_TRUE(
            oTarget
                .SetPropertyByPath("node", cAnonymousProperty(cString("x"), cString(oCase.strType),
                                                              cString(oCase.strText)))
                .IsOk());
        const tRecord oEntry = EntryOf(*SubOf(oTarget, "node"), "x");
        // Checked against the fixed name and not the type of the case: the text "2" arrives as a
        // cString, yet the entry stays tFloat64 and holds the bytes of 2.0.
        EXPECT_EQ(oEntry.strType, "tFloat64");
        EXPECT_EQ(oEntry.oRaw, oCase.oRaw);
    }
}

} // namespace
