// Properties and property containers: slot orders, byte order of the names,
// types kept by present names, anonymous properties, nesting and paths,
// attached containers, merges and the exact error texts.
#include <vexobase/property.h>

#include "properties_test_support.h"

#include "private/create_type_for.h"

#include <vexobase/anonymous_property.h>
#include <vexobase/properties_intf.h>
#include <vexobase/property_types.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/filename.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace
{

using namespace properties_test;
using ant::cAnonymousProperty;
using ant::cPropertiesBase;
using vexo::dava::ant::make_object_ptr;
using vexo_util::cString;

typedef std::vector<std::string> tNames;

// Tests and containers hold properties as IProperty pointers of differing concrete types. Without
// a virtual destructor, deleting one through that pointer would be undefined behaviour.
static_assert(std::has_virtual_destructor<IProperty>::value,
              "stored objects are deleted through it");
// The trait is false when the destructor cannot be reached from outside, so a plain delete or a
// std::unique_ptr on the interface does not compile.
static_assert(!std::is_destructible<IProperties>::value, "ended through Destroy only");
static_assert(!std::is_destructible<IPropertyObserver>::value, "never deleted through it");
static_assert(std::is_base_of<vexo::dava::ant::IObject, IProperties>::value, "a component object");

// Passes a temporary property, which is gone when the call returns. On a name that is already
// present with a type, the number is converted into that type, as PresentNamesKeepTheirType shows.
tResult SetInt(IProperties& oProperties, const char* strName, tInt32 nValue)
{
    return oProperties.SetProperty(property<tInt32>(strName, nValue));
}

// Pins the position of each virtual function. Separately built binaries call through these
// positions, so inserting, removing or reordering a virtual function breaks them without any
// compile error. A failure here means that the binary interface has changed.
TEST(PropertiesTest, InterfaceSlotOrder)
{
    // GetValue and GetProperties are overloaded on const, so their bare addresses are ambiguous.
    // Casting to one of these pointer types selects the overload to measure.
    typedef const IPropertyValue* (IProperty::*tConstGetValue)() const;
    typedef IPropertyValue* (IProperty::*tGetValue)();
    typedef tResult (IProperty::*tGetProperties)(vexo::dava::ant::iobject_ptr<IProperties>&);
    typedef tResult (IProperty::*tConstGetProperties)(
        vexo::dava::ant::iobject_ptr<const IProperties>&) const;

    // Slots 0 and 1 of IProperty are the two destructor entries.
    EXPECT_EQ(SlotOf(static_cast<tConstGetValue>(&IProperty::GetValue)), 2u);
    // For GetValue the const overload comes first, at slot 2, and the non-const one follows at
    // slot 3.
    EXPECT_EQ(SlotOf(static_cast<tGetValue>(&IProperty::GetValue)), 3u);
    EXPECT_EQ(SlotOf(&IProperty::SetValue), 4u);
    EXPECT_EQ(SlotOf(&IProperty::GetName), 5u);
    EXPECT_EQ(SlotOf(&IProperty::SetName), 6u);
    EXPECT_EQ(SlotOf(&IProperty::Set), 7u);
    EXPECT_EQ(SlotOf(&IProperty::HasProperties), 8u);
    EXPECT_EQ(SlotOf(&IProperty::HasAttachedProperties), 9u);
    EXPECT_EQ(SlotOf(&IProperty::SetProperties), 10u);
    EXPECT_EQ(SlotOf(&IProperty::AttachProperties), 11u);
    EXPECT_EQ(SlotOf(&IProperty::GetAttachedProperties), 12u);
    EXPECT_EQ(SlotOf(&IProperty::DetachProperties), 13u);
    // Here the order is the reverse of GetValue: the non-const overload has slot 14 and the const
    // one slot 15.
    EXPECT_EQ(SlotOf(static_cast<tGetProperties>(&IProperty::GetProperties)), 14u);
    EXPECT_EQ(SlotOf(static_cast<tConstGetProperties>(&IProperty::GetProperties)), 15u);

    // IProperties follows the three slots of IObject.
    EXPECT_EQ(SlotOf(&IProperties::Exists), 3u);
    EXPECT_EQ(SlotOf(&IProperties::Get), 4u);
    EXPECT_EQ(SlotOf(&IProperties::Set), 5u);
    EXPECT_EQ(SlotOf(&IProperties::GetSize), 6u);
    EXPECT_EQ(SlotOf(&IProperties::GetProperty), 7u);
    EXPECT_EQ(SlotOf(&IProperties::SetProperty), 8u);
    EXPECT_EQ(SlotOf(&IProperties::SetPropertyByPath), 9u);
    EXPECT_EQ(SlotOf(&IProperties::RemoveProperty), 10u);
    EXPECT_EQ(SlotOf(&IProperties::RegisterPropertyObserver), 11u);
    EXPECT_EQ(SlotOf(&IProperties::UnregisterPropertyObserver), 12u);

    // Slot 0 belongs to Notify itself, so no destructor entries precede it, unlike in IProperty.
    // Giving the interface a virtual destructor would shift this slot.
    EXPECT_EQ(SlotOf(&IPropertyObserver::Notify), 0u);
}

// Looks an object up by interface id. The id text is part of the contract, so the test spells it
// out instead of relying on get_iid alone.
TEST(PropertiesTest, InterfaceLookup)
{
    object_ptr<cProperties> pProperties = make_object_ptr<cProperties>();
    ASSERT_TRUE(pProperties);
    EXPECT_STREQ(vexo::dava::ant::get_iid<IProperties>(), "properties.ant.base.vexo.iid");

    IProperties* pIProperties = pProperties.Get();
    tVoid* pInterface = nullptr;
    ASSERT_TRUE(pIProperties->GetInterface("properties.ant.base.vexo.iid", pInterface).IsOk());
    // The lookup answers with an untyped pointer, so it must hold the address of the IProperties
    // part. The cast on the right makes that address explicit, in case it differs from the start
    // of the object.
    EXPECT_EQ(pInterface, static_cast<IProperties*>(pProperties.Get()));
    EXPECT_TRUE(pIProperties->GetInterface("object.ant.dava.vexo.iid", pInterface).IsOk());
    EXPECT_NE(pInterface, nullptr);

    // Loaded with a valid address first, so that the null check after the failed lookup proves
    // that the call clears the output. The id differs in the case of its last part alone, which
    // makes the comparison case-sensitive.
    pInterface = pProperties.Get();
    EXPECT_EQ(pIProperties->GetInterface("properties.ant.base.vexo.IID", pInterface),
              ERR_NO_INTERFACE);
    EXPECT_EQ(pInterface, nullptr);

    // Shared as the interface, ended with the last reference.
    object_ptr<IProperties> pShared = pProperties;
    // Converting to the interface pointer shares the same object rather than creating another one.
    EXPECT_EQ(pShared.Get(), static_cast<IProperties*>(pProperties.Get()));
}

// Sets names in a mixed order and expects them sorted by unsigned byte value, first in the
// container and then after a copy and after a round trip through a nested property.
TEST(PropertiesTest, NamesComeOutInByteOrder)
{
    // Set in an order that is neither sorted nor reversed.
    const tNames oSetOrder = {"ab", "a", "\xc3\xa4", "B", "a_b", "_", "a/b", "Z", "0", "A", "b"};
    // Names compare byte by byte, and a prefix precedes its extensions: "a" comes first, then
    // "a/b" (0x2f), "a_b" (0x5f) and "ab" (0x62). The name starting with 0xc3 comes last because
    // bytes count as unsigned; as signed values they would be negative and sort first.
    const tNames oByteOrder = {"0", "A", "B", "Z", "_", "a", "a/b", "a_b", "ab", "b", "\xc3\xa4"};

    // A collating locale, where one is installed, must not change the order.
    const std::string strOldCollate = std::setlocale(LC_COLLATE, nullptr);
    // If this locale is not installed, setlocale returns null and leaves the current one in place,
    // so the test still runs, just without the collation influence. The old name was copied into a
    // string because a later setlocale call may overwrite the returned buffer.
    std::setlocale(LC_COLLATE, "en_US.UTF-8");

    cProperties oProperties;
    for (const std::string& strName : oSetOrder)
    {
        ASSERT_TRUE(SetInt(oProperties, strName.c_str(), 1).IsOk());
    }
    EXPECT_EQ(oProperties.GetSize(), oSetOrder.size());
    EXPECT_EQ(NamesOf(oProperties), oByteOrder);

    // Copies, merges and nested containers keep the order.
    const cProperties oCopy(oProperties);
    EXPECT_EQ(NamesOf(oCopy), oByteOrder);
    // The list travels through three calls here: SetProperties copies it into the node,
    // SetProperty stores the node in the root, and GetProperty copies it out again. The order has
    // to survive each of them.
    tNode oNode("node", {});
    ASSERT_TRUE(oNode.SetProperties(oProperties).IsOk());
    cProperties oRoot;
    ASSERT_TRUE(oRoot.SetProperty(oNode).IsOk());
    tNode oRead;
    ASSERT_TRUE(oRoot.GetProperty("node", oRead).IsOk());
    object_ptr<const IProperties> pSub;
    ASSERT_TRUE(oRead.GetProperties(pSub).IsOk());
    EXPECT_EQ(NamesOf(*pSub), oByteOrder);

    // The locale is process-wide state, so it is put back for the tests that follow.
    std::setlocale(LC_COLLATE, strOldCollate.c_str());
}

// A name is matched as one whole string: a slash has no special meaning, and case, prefixes and
// trailing blanks all count. Null and the empty string are treated as absent names.
TEST(PropertiesTest, LookupIsExactAndWhole)
{
    cProperties oProperties;
    ASSERT_TRUE(SetInt(oProperties, "a/b", 1).IsOk());
    ASSERT_TRUE(SetInt(oProperties, "Name", 2).IsOk());

    struct tCase
    {
        const char* strName;
        bool bExists;
    };
    const tCase oCases[] = {
        {"a/b", true},  {"a", false},     {"b", false}, {"Name", true},   {"name", false},
        {"Nam", false}, {"Name ", false}, {"", false},  {nullptr, false},
    };
    for (const tCase& oCase : oCases)
    {
        // The trace message needs a printable string, so the null name is replaced by a label.
        SCOPED_TRACE(oCase.strName != nullptr ? oCase.strName : "(null)");
        EXPECT_EQ(oProperties.Exists(oCase.strName), oCase.bExists);
        // The name and the value start out as recognisable markers, so any write to the
        // destination during a failed lookup would show.
        property<tInt32> oRead("untouched", 99);
        const tResult oResult = oProperties.GetProperty(oCase.strName, oRead);
        EXPECT_EQ(oResult.IsOk(), oCase.bExists);
        if (!oCase.bExists)
        {
            // The destination is unchanged.
            EXPECT_EQ(NameOf(oRead), "untouched");
            EXPECT_EQ(oRead.GetValueT(), 99);
        }
    }

    // A successful read replaces the name along with the value: this destination starts unnamed
    // and ends up as "a/b".
    property<tInt32> oRead;
    ASSERT_TRUE(oProperties.GetProperty("a/b", oRead).IsOk());
    EXPECT_EQ(NameOf(oRead), "a/b");
    EXPECT_EQ(oRead.GetValueT(), 1);
}

// Runs each failing call on a fresh container and compares code and description separately.
// Callers may depend on the exact wording, and it differs by method: path setting speaks of a
// "(sub-)property", while the other lookups say "property".
TEST(PropertiesTest, ErrorTexts)
{
    struct tCase
    {
        const char* strLabel;
        std::function<tResult(cProperties&)> fnCall;
        tResult oExpectedCode;
        const char* strDescription;
    };
    const tCase oCases[] = {
        {"GetProperty of an absent name",
         [](cProperties& o)
         {
             property<tInt32> oRead;
             return o.GetProperty("missing", oRead);
         },
         ERR_NOT_FOUND, "No property with name missing"},
        {"GetProperty takes no path",
         [](cProperties& o)
         {
             property<tInt32> oRead;
             // The container does hold b below a, so resolving this as a path would succeed. The
             // error shows that the whole text is taken as one name.
             return o.GetProperty("a/b", oRead);
         },
         ERR_NOT_FOUND, "No property with name a/b"},
        {"SetPropertyByPath, first level absent",
         [](cProperties& o) { return o.SetPropertyByPath("nope", property<tInt32>("p", 1)); },
         ERR_NOT_FOUND, "No (sub-)property with name 'nope' exists."},
        {"SetPropertyByPath, middle level absent",
         [](cProperties& o) { return o.SetPropertyByPath("a/zz/b", property<tInt32>("p", 1)); },
         ERR_NOT_FOUND, "No (sub-)property with name 'zz' exists."},
        {"SetPropertyByPath with backslashes",
         [](cProperties& o) { return o.SetPropertyByPath("a\\b\\zz", property<tInt32>("p", 1)); },
         ERR_NOT_FOUND, "No (sub-)property with name 'zz' exists."},
        {"RegisterPropertyObserver on an absent name",
         [](cProperties& o)
         {
             // Registration is refused, so Notify has nothing to do. The local class merely
             // supplies an object to pass.
             struct cNone : IPropertyObserver
             {
                 virtual ~cNone() = default;
                 void Notify(const IProperty&) override {}
             } oObserver;
             return o.RegisterPropertyObserver("x", oObserver);
         },
         ERR_NOT_FOUND, "No property with name x"},
        {"RegisterPropertyObserver, head absent",
         [](cProperties& o)
         {
             struct cNone : IPropertyObserver
             {
                 virtual ~cNone() = default;
                 void Notify(const IProperty&) override {}
             } oObserver;
             // Observer registration does walk paths. The message names the first level that is
             // missing, here x, and not the full path.
             return o.RegisterPropertyObserver("x/b", oObserver);
         },
         ERR_NOT_FOUND, "No property with name x"},
        {"RegisterPropertyObserver, last level absent",
         [](cProperties& o)
         {
             struct cNone : IPropertyObserver
             {
                 virtual ~cNone() = default;
                 void Notify(const IProperty&) override {}
             } oObserver;
             // The level a exists, so the walk gets past it and the message names c. Together with
             // the case before, this shows that the text follows the failing level.
             return o.RegisterPropertyObserver("a/c", oObserver);
         },
         ERR_NOT_FOUND, "No property with name c"},
        {"RemoveProperty of an absent name",
         [](cProperties& o) { return o.RemoveProperty("missing"); }, ERR_NOT_FOUND, ""},
        {"GetAttachedProperties with nothing attached",
         [](cProperties&)
         {
             // The source has a name and a value but no attachment. That is reported as not found,
             // with an empty description.
             property<tInt32> oSource("s", 1);
             property<tInt32> oDestination;
             return oSource.GetAttachedProperties(oDestination);
         },
         ERR_NOT_FOUND, ""},
    };
    for (const tCase& oCase : oCases)
    {
        SCOPED_TRACE(oCase.strLabel);
        // a holds b, b is a node without sub-properties.
        cProperties oProperties;
        // The order matters: SetPropertyByPath does not create missing levels, so a has to exist
        // before b can be placed below it.
        ASSERT_TRUE(oProperties.SetProperty(tNode("a", {})).IsOk());
        ASSERT_TRUE(oProperties.SetPropertyByPath("a", tNode("b", {})).IsOk());

        const tResult oResult = oCase.fnCall(oProperties);
        EXPECT_EQ(oResult.GetErrorCode().value, oCase.oExpectedCode.GetErrorCode().value);
        // Compares contents, and a null pointer does not equal an empty string here. Errors
        // without a text must therefore return "" and not null.
        EXPECT_STREQ(oResult.GetDescription(), oCase.strDescription);
    }
}

// Sets two properties of the same name one after the other. The first fixes the entry's type and
// the second is converted into it. If the conversion is impossible, the old value stays and the
// call still reports success.
TEST(PropertiesTest, PresentNamesKeepTheirType)
{
    struct tCase
    {
        const char* strLabel;
        // The cases hold factories instead of finished properties: std::function can be copied
        // into the table, a std::unique_ptr cannot.
        std::function<std::unique_ptr<IProperty>()> fnFirst;
        std::function<std::unique_ptr<IProperty>()> fnSecond;
        const char* strType;
        const char* strText;
    };
    // Captures a property by value and hands out a new heap copy on each call. decltype of the
    // captured name gives the declared type without const, so the copy has the same concrete type
    // as the argument.
    auto make = [](auto oProperty)
    {
        return [oProperty]() -> std::unique_ptr<IProperty>
        { return std::unique_ptr<IProperty>(new decltype(oProperty)(oProperty)); };
    };
    // Some values worth tracing: 300 is 256 + 44, so a tUInt8 keeps 44. The text "abc" leaves an
    // integer untouched but turns a tFloat64 into 0. The smallest tInt64 is written as a
    // subtraction because 9223372036854775808 does not fit the signed literal type.
    const tCase oCases[] = {
        {"number text is parsed into tInt32", make(property<tInt32>("x", 5)),
         make(property<cString>("x", "12")), "tInt32", "12"},
        // The integer parser finds no number: the old value stays, and the
        // call still succeeds.
        {"unparsable text keeps the old value", make(property<tInt32>("x", 12)),
         make(property<cString>("x", "abc")), "tInt32", "12"},
        {"unparsable text keeps an unsigned value", make(property<tUInt16>("x", 7)),
         make(property<cString>("x", "-")), "tUInt16", "7"},
        {"floating point reads abc as 0", make(property<tFloat64>("x", 1.5)),
         make(property<cString>("x", "abc")), "tFloat64", "0.000000"},
        {"bool from text", make(property<tBool>("x", false)), make(property<cString>("x", "yes")),
         "tBool", "true"},
        {"narrowing keeps the low bits", make(property<tUInt8>("x", 1)),
         make(property<tInt32>("x", 300)), "tUInt8", "44"},
        {"unconvertible pair keeps the text", make(property<cString>("x", "a")),
         make(property<tInt8>("x", -5)), "cString", "a"},
        {"nanoseconds from a count",
         make(property<vexo::base::flash::tNanoSeconds>("x", vexo::base::flash::tNanoSeconds(3))),
         make(property<tInt64>("x", 7)), "tNanoSeconds", "7"},
        {"same type by raw bytes", make(property<tInt64>("x", 1)),
         make(property<tInt64>("x", -9223372036854775807LL - 1)), "tInt64", "-9223372036854775808"},
        {"a typed entry does not turn anonymous", make(property<tInt32>("x", 4)),
         make(tNode("x", {})), "tInt32", "4"},
    };
    for (const tCase& oCase : oCases)
    {
        SCOPED_TRACE(oCase.strLabel);
        cProperties oProperties;
        // The property made by the factory is deleted at the end of this statement, so the checks
        // below depend on the container having stored its own copy.
        ASSERT_TRUE(oProperties.SetProperty(*oCase.fnFirst()).IsOk());
        EXPECT_TRUE(oProperties.SetProperty(*oCase.fnSecond()).IsOk());
        const tRecord oEntry = EntryOf(oProperties, "x");
        EXPECT_EQ(oEntry.strType, oCase.strType);
        EXPECT_EQ(oEntry.strText, oCase.strText);
        // The second call updates the entry in place; one name never occupies two entries.
        EXPECT_EQ(oProperties.GetSize(), 1u);
    }
}

// The counterpart to the test above: with no entry present, the first property decides the type.
// Type names known to the library give typed entries, others are kept under the name they report.
TEST(PropertiesTest, NewNamesTakeTheIncomingType)
{
    struct tCase
    {
        const char* strLabel;
        std::function<std::unique_ptr<IProperty>()> fnMake;
        const char* strType;
        const char* strText;
    };
    auto make = [](auto oProperty)
    {
        return [oProperty]() -> std::unique_ptr<IProperty>
        { return std::unique_ptr<IProperty>(new decltype(oProperty)(oProperty)); };
    };
    // Two elements are needed to see the separator: the list's text joins them with a semicolon.
    vexo_util::cFilenameList oList;
    oList.push_back(vexo_util::cFilename("a.txt"));
    oList.push_back(vexo_util::cFilename("b.txt"));
    // The largest tUInt64, 2^64 - 1, would come out wrong if it passed through a signed number on
    // its way. A std::string is reported as cString, so reading the type back does not reveal the
    // original C++ type.
    const tCase oCases[] = {
        {"tBool", make(property<tBool>("p", true)), "tBool", "true"},
        {"tUInt64", make(property<tUInt64>("p", 18446744073709551615ULL)), "tUInt64",
         "18446744073709551615"},
        {"tFloat32", make(property<tFloat32>("p", 0.5f)), "tFloat32", "0.500000"},
        {"cString", make(property<cString>("p", "text")), "cString", "text"},
        {"std::string stores as cString", make(property<std::string>("p", "std")), "cString",
         "std"},
        {"cFilepath", make(property<vexo_util::cFilepath>("p", vexo_util::cFilepath("/tmp"))),
         "cFilepath", "/tmp"},
        {"cFilenameList", make(property<vexo_util::cFilenameList>("p", oList)), "cFilenameList",
         "a.txt;b.txt"},
        {"tNanoSeconds",
         make(property<vexo::base::flash::tNanoSeconds>("p", vexo::base::flash::tNanoSeconds(-5))),
         "tNanoSeconds", "-5"},
        {"tree node is anonymous", make(tNode("p", {})), "tree_node_property", ""},
        {"attached_config is anonymous",
         make(property<ant::property_attached_configuration_type>("p", {})), "attached_config", ""},
    };
    for (const tCase& oCase : oCases)
    {
        SCOPED_TRACE(oCase.strLabel);
        cProperties oProperties;
        EXPECT_TRUE(oProperties.SetProperty(*oCase.fnMake()).IsOk());
        const tRecord oEntry = EntryOf(oProperties, "p");
        EXPECT_EQ(oEntry.strType, oCase.strType);
        EXPECT_EQ(oEntry.strText, oCase.strText);
    }
}

// Maps a type name to a fresh, unnamed property holding that type's initial value, or to null when
// the name is not known. Adding a property type means adding its name and initial text here.
TEST(PropertiesTest, CreateTypeFor)
{
    struct tCase
    {
        const char* strType;
        const char* strInitialText;
    };
    const tCase oKnown[] = {
        {"tBool", "false"},       {"tInt8", "0"},           {"tUInt8", "0"},
        {"tInt16", "0"},          {"tUInt16", "0"},         {"tInt32", "0"},
        {"tUInt32", "0"},         {"tInt64", "0"},          {"tUInt64", "0"},
        {"tFloat32", "0.000000"}, {"tFloat64", "0.000000"}, {"cString", ""},
        {"cFilename", ""},        {"cFilenameList", ""},    {"cFilepath", ""},
        {"cFilepathList", ""},    {"tNanoSeconds", "0"},
    };
    for (const tCase& oCase : oKnown)
    {
        SCOPED_TRACE(oCase.strType);
        // The function returns a raw pointer that the caller must delete. The unique_ptr does so
        // at the end of each round, through the virtual destructor of IProperty.
        std::unique_ptr<IProperty> pProperty(ant::create_type_for(oCase.strType));
        ASSERT_NE(pProperty, nullptr);
        EXPECT_EQ(TypeOf(*pProperty->GetValue()), oCase.strType);
        EXPECT_EQ(TextOf(*pProperty->GetValue()), oCase.strInitialText);
        EXPECT_EQ(NameOf(*pProperty), "");
        EXPECT_FALSE(pProperty->HasProperties());
    }
    // The match is exact, so other capitals, a trailing blank or the C++ spelling std::string all
    // give null. So do the two names that the previous test shows being stored as anonymous
    // entries.
    for (const char* strType : {"", "tree_node_property", "attached_config", "tbool", "TBOOL",
                                "cstring", "tInt32 ", "std::string", "myType"})
    {
        SCOPED_TRACE(strType);
        EXPECT_EQ(ant::create_type_for(strType), nullptr);
    }
}

// An anonymous property carries three separate parts: a type name, a text and optional raw bytes.
// The test covers how each is filled, which operations replace which part, and how such an entry
// turns into a typed one.
TEST(PropertiesTest, AnonymousProperties)
{
    // A value of a type that is no property type, with raw bytes.
    cSourceValue oForeign("myType", {1, 2, 3}, "t");
    cProperties oProperties;
    ASSERT_TRUE(oProperties.SetProperty(cSourceProperty("n", oForeign)).IsOk());
    tRecord oEntry = EntryOf(oProperties, "n");
    EXPECT_EQ(oEntry.strType, "myType");
    EXPECT_EQ(oEntry.strText, "t");
    EXPECT_EQ(oEntry.oRaw, (std::vector<std::uint8_t>{1, 2, 3}));

    // A present anonymous entry takes the type of whatever comes next.
    ASSERT_TRUE(SetInt(oProperties, "n", 7).IsOk());
    oEntry = EntryOf(oProperties, "n");
    EXPECT_EQ(oEntry.strType, "tInt32");
    EXPECT_EQ(oEntry.strText, "7");
    // The old bytes 1, 2, 3 have to be gone. An entry that kept them next to the new type would
    // give wrong data to readers of the raw form.
    EXPECT_EQ(oEntry.oRaw, BytesOf<tInt32>(7));
    property<tInt32> oRead;
    ASSERT_TRUE(oProperties.GetProperty("n", oRead).IsOk());
    EXPECT_EQ(oRead.GetValueT(), 7);

    // Made from a name, a type and a text.
    cAnonymousProperty oText(cString("k"), cString("myType"), cString("t"));
    // MemoryIsSet tells whether raw bytes are present. Construction from texts alone leaves them
    // unset.
    EXPECT_FALSE(oText.MemoryIsSet());
    EXPECT_EQ(NameOf(oText), "k");
    EXPECT_EQ(TypeOf(oText), "myType");
    EXPECT_EQ(TextOf(oText), "t");
    // Filled with two bytes beforehand, so that the size of 0 afterwards shows that ToRaw empties
    // the block. Having no bytes to give counts as success.
    cMemoryBlock oBlock;
    ASSERT_TRUE(oBlock.Set("xy", 2).IsOk());
    EXPECT_TRUE(oText.ToRaw(vexo_memory<cMemoryBlock>(&oBlock)).IsOk());
    EXPECT_EQ(oBlock.GetSize(), 0u);
    // The property acts as its own value object, so GetValue answers with the address of its
    // IPropertyValue part and creates nothing separate.
    EXPECT_EQ(oText.GetValue(), static_cast<const IPropertyValue*>(&oText));

    // FromString replaces the text only, FromRaw the bytes only.
    EXPECT_TRUE(oText.FromString(vexo_string<const tChar>("u")).IsOk());
    EXPECT_EQ(TextOf(oText), "u");
    EXPECT_EQ(TypeOf(oText), "myType");
    const tUInt8 oBytes[] = {9, 8};
    EXPECT_TRUE(oText.FromRaw(ant::vexo_memory_buffer<const tVoid, tVoid>(oBytes, 2)).IsOk());
    EXPECT_TRUE(oText.MemoryIsSet());
    EXPECT_EQ(RawOf(oText), (std::vector<std::uint8_t>{9, 8}));
    EXPECT_EQ(TextOf(oText), "u");

    // Made from a name and a value; storing a value replaces all three.
    cAnonymousProperty oValue("v", property_value<tUInt16>(513));
    EXPECT_EQ(NameOf(oValue), "v");
    EXPECT_EQ(TypeOf(oValue), "tUInt16");
    EXPECT_EQ(TextOf(oValue), "513");
    // 513 is 2 * 256 + 1, so its two bytes differ and a swapped or shortened copy would be
    // noticed.
    EXPECT_EQ(RawOf(oValue), BytesOf<tUInt16>(513));
    EXPECT_TRUE(
        oValue.SetValue(property_value<vexo::base::elasto::tree_node_property_type>()).IsOk());
    EXPECT_EQ(TypeOf(oValue), "tree_node_property");
    EXPECT_EQ(TextOf(oValue), "");
    // The new value has neither text nor bytes, and the old ones must not linger: "513" and its
    // two bytes are dropped with the old type.
    EXPECT_FALSE(oValue.MemoryIsSet());

    // Its own value into itself changes nothing.
    EXPECT_TRUE(oText.Set(static_cast<const IPropertyValue&>(oText)).IsOk());
    // Source and destination are the same object here. Clearing the destination before reading the
    // source would lose these bytes.
    EXPECT_EQ(RawOf(oText), (std::vector<std::uint8_t>{9, 8}));
}

// Offers a value whose type or text query fails or throws, first to an anonymous entry and then to
// a typed one. The two react differently: the first returns the error, the second reports success
// and keeps its value.
TEST(PropertiesTest, FailuresOfTheIncomingValue)
{
    struct tCase
    {
        const char* strLabel;
        cSourceValue::tBehaviour eType;
        cSourceValue::tBehaviour eText;
        tResult oCode;
    };
    // An exception must not escape from SetProperty; it comes back as ERR_FAILED. A failing text
    // query is reported as ERR_NOACCESS, so the code can tell it from a failing type query.
    const tCase oCases[] = {
        {"type query fails", cSourceValue::Fail, cSourceValue::Answer, ERR_FAILED},
        {"type query throws", cSourceValue::Throw, cSourceValue::Answer, ERR_FAILED},
        {"text query fails", cSourceValue::Answer, cSourceValue::Fail, ERR_NOACCESS},
        {"text query throws", cSourceValue::Answer, cSourceValue::Throw, ERR_FAILED},
    };
    for (const tCase& oCase : oCases)
    {
        SCOPED_TRACE(oCase.strLabel);
        // Only an anonymous entry reports a value it cannot store.
        cProperties oProperties;
        // The type name is not a known property type, so this entry is anonymous, which the first
        // half of the check needs.
        ASSERT_TRUE(oProperties.SetProperty(cSourceProperty("n", cSourceValue("myType", {}, "old")))
                        .IsOk());
        cSourceValue oBad("otherType", {5}, "new");
        oBad.m_eType = oCase.eType;
        oBad.m_eText = oCase.eText;
        const tResult oResult = oProperties.SetProperty(cSourceProperty("n", oBad));
        EXPECT_EQ(oResult.GetErrorCode().value, oCase.oCode.GetErrorCode().value);

        // A typed entry drops the failure: a value that cannot be taken over
        // keeps the old one.
        ASSERT_TRUE(SetInt(oProperties, "i", 3).IsOk());
        EXPECT_TRUE(oProperties.SetProperty(cSourceProperty("i", oBad)).IsOk());
        property<tInt32> oRead;
        ASSERT_TRUE(oProperties.GetProperty("i", oRead).IsOk());
        EXPECT_EQ(oRead.GetValueT(), 3);
    }
}

// Splits a path at slashes and backslashes alike and stores the property in the container that the
// path leads to. An empty part ends the walk, so what follows it is ignored.
TEST(PropertiesTest, SetPropertyByPath)
{
    struct tCase
    {
        const char* strPath;
        // The names leading from the root to the container that must hold the new property. An
        // empty list stands for the root itself.
        std::vector<const char*> oWhere;
    };
    // Example: "a//b" enters a, meets the empty part and stops, so p lands in a although b exists.
    // "/a" starts with an empty part and stores into the root. "a/b//c" stops in b in the same
    // way.
    const tCase oCases[] = {
        {"", {}},
        {nullptr, {}},
        {"/", {}},
        {"\\", {}},
        {"/a", {}},
        {"a", {"a"}},
        {"a/", {"a"}},
        {"a\\", {"a"}},
        {"a/b", {"a", "b"}},
        {"a\\b", {"a", "b"}},
        {"a/b/", {"a", "b"}},
        {"a//b", {"a"}},
        {"a/b//c", {"a", "b"}},
    };
    for (const tCase& oCase : oCases)
    {
        SCOPED_TRACE(oCase.strPath != nullptr ? oCase.strPath : "(null)");
        cProperties oRoot;
        // All of a, b and c exist in each round, so a property found too high up cannot be
        // explained by a missing level.
        ASSERT_TRUE(oRoot.SetProperty(tNode("a", {})).IsOk());
        ASSERT_TRUE(oRoot.SetPropertyByPath("a", tNode("b", {})).IsOk());
        ASSERT_TRUE(oRoot.SetPropertyByPath("a/b", tNode("c", {})).IsOk());

        ASSERT_TRUE(oRoot.SetPropertyByPath(oCase.strPath, property<tInt32>("p", 5)).IsOk());
        object_ptr<IProperties> pLevel;
        IProperties* pWhere = &oRoot;
        for (const char* strName : oCase.oWhere)
        {
            // pLevel holds the reference that keeps pWhere valid. SubOf runs on the old level
            // before the assignment releases it, and pWhere moves on afterwards.
            pLevel = SubOf(*pWhere, strName);
            ASSERT_TRUE(pLevel);
            pWhere = pLevel.Get();
        }
        EXPECT_EQ(EntryOf(*pWhere, "p").strText, "5");
        // Nowhere else.
        const bool bInRoot = oCase.oWhere.empty();
        EXPECT_EQ(oRoot.Exists("p"), bInRoot);
    }
}

// Storing a property under a present name merges the sub-properties instead of replacing the whole
// set. Names on both sides take the incoming value, the rest are kept or added.
TEST(PropertiesTest, SubPropertiesMergeOnSet)
{
    // Stored: a with y = 1 and z = 2; incoming: a with x = 3 and y = 4.
    cProperties oProperties;
    tNode oStored("a", {});
    {
        // This container ends with the block, before the node is stored, so SetProperties must
        // have copied its entries.
        cProperties oSub;
        SetInt(oSub, "y", 1);
        SetInt(oSub, "z", 2);
        ASSERT_TRUE(oStored.SetProperties(oSub).IsOk());
    }
    ASSERT_TRUE(oProperties.SetProperty(oStored).IsOk());
    tNode oIncoming("a", {});
    {
        cProperties oSub;
        SetInt(oSub, "x", 3);
        SetInt(oSub, "y", 4);
        ASSERT_TRUE(oIncoming.SetProperties(oSub).IsOk());
    }
    // Traced: x is new and enters with 3, y changes from 1 to 4, and z is missing from the
    // incoming node and stays 2.
    ASSERT_TRUE(oProperties.SetProperty(oIncoming).IsOk());

    object_ptr<IProperties> pSub = SubOf(oProperties, "a");
    ASSERT_TRUE(pSub);
    const std::vector<tRecord> oEntries = Describe(*pSub);
    // An assertion rather than an expectation, because the lines below index into the vector.
    ASSERT_EQ(oEntries.size(), 3u);
    EXPECT_EQ(oEntries[0].strName, "x");
    EXPECT_EQ(oEntries[0].strText, "3");
    EXPECT_EQ(oEntries[1].strName, "y");
    EXPECT_EQ(oEntries[1].strText, "4");
    EXPECT_EQ(oEntries[2].strName, "z");
    EXPECT_EQ(oEntries[2].strText, "2");

    // The stored property is a copy: changing the caller's afterwards does
    // not reach it.
    SetInt(*SubOf(oProperties, "a"), "w", 9);
    object_ptr<IProperties> pIncomingSub;
    ASSERT_TRUE(oIncoming.GetProperties(pIncomingSub).IsOk());
    EXPECT_FALSE(pIncomingSub->Exists("w"));
    EXPECT_NE(pIncomingSub.Get(), pSub.Get());
}

// Reads a property with two levels below it and checks that the whole subtree arrives as a copy,
// merged into what the destination already had.
TEST(PropertiesTest, GetPropertyCopiesTheSubtree)
{
    cProperties oProperties;
    ASSERT_TRUE(oProperties.SetProperty(tNode("a", {})).IsOk());
    ASSERT_TRUE(oProperties.SetPropertyByPath("a", property<tInt32>("b", 1)).IsOk());
    // b is a tInt32 with a value of its own and still takes a sub-property; nesting is not limited
    // to tree nodes.
    ASSERT_TRUE(oProperties.SetPropertyByPath("a/b", property<cString>("c", "deep")).IsOk());

    // The destination keeps sub-properties that only it has.
    tNode oRead;
    {
        cProperties oOwn;
        SetInt(oOwn, "mine", 1);
        ASSERT_TRUE(oRead.SetProperties(oOwn).IsOk());
    }
    ASSERT_TRUE(oProperties.GetProperty("a", oRead).IsOk());
    EXPECT_EQ(NameOf(oRead), "a");
    object_ptr<IProperties> pSub;
    ASSERT_TRUE(oRead.GetProperties(pSub).IsOk());
    // b came from the container and mine was there before. The read adds to the destination's
    // sub-properties and does not clear them first.
    EXPECT_EQ(NamesOf(*pSub), (tNames{"b", "mine"}));
    object_ptr<IProperties> pDeep = Walk(*pSub, {"b"});
    ASSERT_TRUE(pDeep);
    EXPECT_EQ(EntryOf(*pDeep, "c").strText, "deep");

    // A copy: the container's subtree stays as it was.
    SetInt(*pDeep, "added", 2);
    EXPECT_FALSE(Walk(oProperties, {"a", "b"})->Exists("added"));
}

// Assignment, Set and Get all merge into their destination. To get exactly the source's entries,
// start from a new container, as the copy construction below does.
TEST(PropertiesTest, ContainerMerges)
{
    auto make = [](std::initializer_list<std::pair<const char*, tInt32>> oEntries)
    {
        cProperties oProperties;
        for (const auto& oEntry : oEntries)
        {
            SetInt(oProperties, oEntry.first, oEntry.second);
        }
        return oProperties;
    };
    // Flattens a container into "name=value" texts, so one comparison covers names, values and
    // order.
    auto values = [](const IProperties& oProperties)
    {
        std::vector<std::string> oValues;
        for (const tRecord& oRecord : Describe(oProperties))
        {
            oValues.push_back(oRecord.strName + "=" + oRecord.strText);
        }
        return oValues;
    };
    const tNames oMerged = {"a=1", "b=3", "c=4"};

    cProperties oAssigned = make({{"a", 1}, {"b", 2}});
    // Assignment does not empty the target, which differs from the usual meaning in C++: a=1
    // survives, b changes from 2 to 3 and c=4 is added.
    oAssigned = make({{"b", 3}, {"c", 4}});
    EXPECT_EQ(values(oAssigned), oMerged);

    cProperties oSet = make({{"a", 1}, {"b", 2}});
    const cProperties oSource = make({{"b", 3}, {"c", 4}});
    EXPECT_TRUE(oSet.Set(oSource).IsOk());
    EXPECT_EQ(values(oSet), oMerged);

    cProperties oGot = make({{"a", 1}, {"b", 2}});
    // The direction is opposite to Set: the object called is the source and the argument receives
    // the entries.
    EXPECT_TRUE(oSource.Get(oGot).IsOk());
    EXPECT_EQ(values(oGot), oMerged);

    // Going through the interface reference selects the constructor that accepts any IProperties,
    // not the ordinary copy constructor.
    const IProperties& oInterface = oSource;
    const cProperties oCopied(oInterface);
    EXPECT_EQ(values(oCopied), (tNames{"b=3", "c=4"}));

    // Merging with itself changes nothing.
    oSet = std::as_const(oSet);
    // Source and destination are one container in both calls, so entries are written while the
    // same list is being read. Neither the entries nor their values may change.
    EXPECT_TRUE(oSet.Set(oSet).IsOk());
    EXPECT_TRUE(oSet.Get(oSet).IsOk());
    EXPECT_EQ(values(oSet), oMerged);
}

// Get hands its entries over one at a time and in name order. Once the destination refuses one, it
// stops and returns an error, leaving the destination partly filled.
TEST(PropertiesTest, GetStopsAtTheFirstRefusal)
{
    cProperties oProperties;
    for (const char* strName : {"c", "a", "b"})
    {
        SetInt(oProperties, strName, 1);
    }
    cRecordingProperties oRecorder;
    // The names were set as c, a, b, yet the single record is a, which shows the sorted order.
    // Nothing after the refusal is recorded.
    oRecorder.m_nRefuseAt = 1;
    const tResult oResult = oProperties.Get(oRecorder);
    EXPECT_EQ(oResult, ERR_INVALID_STATE);
    ASSERT_EQ(oRecorder.m_oRecords.size(), 1u);
    EXPECT_EQ(oRecorder.m_oRecords[0].strName, "a");

    cProperties oFailing;
    EXPECT_EQ(oFailing.Set(oRecorder), ERR_NOT_IMPL);
}

// Removal reports ERR_NOT_FOUND for an absent name, so a second removal of the same name is
// distinguishable from the first. Null is treated as absent too.
TEST(PropertiesTest, RemoveProperty)
{
    cProperties oProperties;
    SetInt(oProperties, "a", 1);
    SetInt(oProperties, "b", 2);
    EXPECT_TRUE(oProperties.RemoveProperty("a").IsOk());
    EXPECT_FALSE(oProperties.Exists("a"));
    EXPECT_EQ(oProperties.GetSize(), 1u);
    EXPECT_EQ(oProperties.RemoveProperty("a"), ERR_NOT_FOUND);
    EXPECT_EQ(oProperties.RemoveProperty(nullptr), ERR_NOT_FOUND);

    // A sub-container fetched before stays valid after its property went.
    ASSERT_TRUE(oProperties.SetProperty(tNode("n", {})).IsOk());
    // This pointer holds its own reference, so removing the property drops the container's share
    // but does not end the sub-container.
    object_ptr<IProperties> pSub = SubOf(oProperties, "n");
    ASSERT_TRUE(pSub);
    ASSERT_TRUE(oProperties.RemoveProperty("n").IsOk());
    EXPECT_TRUE(SetInt(*pSub, "still", 1).IsOk());
    EXPECT_TRUE(pSub->Exists("still"));
}

// A property has its own sub-container and can also have a shared one attached. While one is
// attached, reads show that one and hide the own entries; detaching merges both into the own
// container.
TEST(PropertiesTest, AttachedProperties)
{
    // Created on the heap with a reference count, since several properties will hold this same
    // object at once.
    object_ptr<IProperties> pShared = make_object_ptr<cProperties>();
    SetInt(*pShared, "k", 1);

    // The attached container stands in for the own one in all reads.
    tNode oProperty("p", {});
    {
        cProperties oOwn;
        SetInt(oOwn, "own1", 1);
        SetInt(oOwn, "own2", 2);
        ASSERT_TRUE(oProperty.SetProperties(oOwn).IsOk());
    }
    object_ptr<IProperties> pEmpty = make_object_ptr<cProperties>();
    ASSERT_TRUE(oProperty.AttachProperties(pEmpty).IsOk());
    EXPECT_TRUE(oProperty.HasAttachedProperties());
    // The own container has two entries at this point, yet the answer is false: the empty
    // attachment alone decides it.
    EXPECT_FALSE(oProperty.HasProperties());
    // Attaching a second container replaces the first directly; no detach is needed in between.
    ASSERT_TRUE(oProperty.AttachProperties(pShared).IsOk());
    EXPECT_TRUE(oProperty.HasProperties());
    object_ptr<IProperties> pVisible;
    ASSERT_TRUE(oProperty.GetProperties(pVisible).IsOk());
    EXPECT_EQ(pVisible.Get(), pShared.Get());
    object_ptr<const IProperties> pConstVisible;
    ASSERT_TRUE(static_cast<const tNode&>(oProperty).GetProperties(pConstVisible).IsOk());
    EXPECT_EQ(pConstVisible.Get(), pShared.Get());

    // SetProperties copies into both containers.
    {
        cProperties oMore;
        SetInt(oMore, "both", 3);
        ASSERT_TRUE(oProperty.SetProperties(oMore).IsOk());
    }
    EXPECT_TRUE(pShared->Exists("both"));

    // Another property takes over the very container, not a copy.
    property<tInt32> oCopy;
    // Set passes the attachment on by reference, while ordinary sub-properties are copied. Both
    // properties now show the same object, and a change through one is visible through the other.
    ASSERT_TRUE(oCopy.Set(oProperty).IsOk());
    EXPECT_TRUE(oCopy.HasAttachedProperties());
    object_ptr<IProperties> pCopyVisible;
    ASSERT_TRUE(oCopy.GetProperties(pCopyVisible).IsOk());
    EXPECT_EQ(pCopyVisible.Get(), pShared.Get());
    tNode oGot;
    ASSERT_TRUE(oProperty.GetAttachedProperties(oGot).IsOk());
    EXPECT_TRUE(oGot.HasAttachedProperties());

    // So does a container's stored property.
    cProperties oContainer;
    ASSERT_TRUE(oContainer.SetProperty(oProperty).IsOk());
    // Written to the shared container after the property was stored. It can be seen through
    // oContainer only because the stored property refers to the same object.
    SetInt(*pShared, "later", 4);
    EXPECT_TRUE(SubOf(oContainer, "p")->Exists("later"));

    // Detaching copies the attached properties into the own container.
    ASSERT_TRUE(oProperty.DetachProperties().IsOk());
    EXPECT_FALSE(oProperty.HasAttachedProperties());
    object_ptr<IProperties> pOwn;
    ASSERT_TRUE(oProperty.GetProperties(pOwn).IsOk());
    EXPECT_NE(pOwn.Get(), pShared.Get());
    // own1 and own2 were hidden during the attachment, k and later come from the shared container,
    // and both had been written to each side. It appears once, which makes five names.
    EXPECT_EQ(NamesOf(*pOwn), (tNames{"both", "k", "later", "own1", "own2"}));
    // Nothing attached: nothing changes.
    EXPECT_TRUE(oProperty.DetachProperties().IsOk());
    EXPECT_EQ(pOwn->GetSize(), 5u);

    // Attaching null drops the attachment without copying.
    tNode oDropped("d", {});
    ASSERT_TRUE(oDropped.AttachProperties(pShared).IsOk());
    ASSERT_TRUE(oDropped.AttachProperties(object_ptr<IProperties>()).IsOk());
    EXPECT_FALSE(oDropped.HasAttachedProperties());
    EXPECT_FALSE(oDropped.HasProperties());
}

// Set must not write into an attached container that it does not own, because other properties may
// share it. Plain sub-properties therefore go to the own container behind it.
TEST(PropertiesTest, MergeBehindAnAttachment)
{
    // This property has an attachment, the source has none: the source's
    // sub-properties go into the own container, hidden until detached.
    object_ptr<IProperties> pShared = make_object_ptr<cProperties>();
    tNode oTarget("t", {});
    ASSERT_TRUE(oTarget.AttachProperties(pShared).IsOk());
    tNode oSource("s", {});
    {
        cProperties oSub;
        SetInt(oSub, "hidden", 1);
        ASSERT_TRUE(oSource.SetProperties(oSub).IsOk());
    }
    ASSERT_TRUE(oTarget.Set(oSource).IsOk());
    // Set takes over the name as well, so the target is no longer called "t".
    EXPECT_EQ(NameOf(oTarget), "s");
    // Still false, because the visible container is the empty attachment. The merged entry shows
    // up after the detach below.
    EXPECT_FALSE(oTarget.HasProperties());
    EXPECT_FALSE(pShared->Exists("hidden"));
    ASSERT_TRUE(oTarget.DetachProperties().IsOk());
    EXPECT_TRUE(oTarget.HasProperties());
}

// Copy construction and assignment both give the new property a separate sub-container. This is
// the opposite of an attachment, which stays shared.
TEST(PropertiesTest, PropertyCopiesAreDeep)
{
    property<tInt32> oOriginal("o", 1);
    {
        cProperties oSub;
        SetInt(oSub, "s", 1);
        ASSERT_TRUE(oOriginal.SetProperties(oSub).IsOk());
    }
    property<tInt32> oCopy(oOriginal);
    EXPECT_EQ(NameOf(oCopy), "o");
    EXPECT_EQ(oCopy.GetValueT(), 1);
    object_ptr<IProperties> pOriginalSub;
    object_ptr<IProperties> pCopySub;
    ASSERT_TRUE(oOriginal.GetProperties(pOriginalSub).IsOk());
    ASSERT_TRUE(oCopy.GetProperties(pCopySub).IsOk());
    EXPECT_NE(pOriginalSub.Get(), pCopySub.Get());
    EXPECT_TRUE(pCopySub->Exists("s"));
    // Distinct addresses alone would not rule out shared contents, so a write to the copy checks
    // that the original does not change.
    SetInt(*pCopySub, "only_copy", 2);
    EXPECT_FALSE(pOriginalSub->Exists("only_copy"));

    property<tInt32> oAssigned("x", 5);
    oAssigned = oOriginal;
    // Reuses the pointer from above, which lets go of the first copy's container and now refers to
    // that of the assigned property.
    ASSERT_TRUE(oAssigned.GetProperties(pCopySub).IsOk());
    EXPECT_NE(pOriginalSub.Get(), pCopySub.Get());
    EXPECT_EQ(NamesOf(*pCopySub), (tNames{"s"}));

    // Setting a property from itself changes nothing.
    EXPECT_TRUE(oOriginal.Set(oOriginal).IsOk());
    EXPECT_EQ(NameOf(oOriginal), "o");
    EXPECT_EQ(pOriginalSub->GetSize(), 1u);
}

// Works on a single property without a container. Here a failed conversion is reported to the
// caller, whereas a container setting a typed entry hides it.
TEST(PropertiesTest, NameAndValueOperations)
{
    property<tUInt32> oProperty;
    EXPECT_EQ(NameOf(oProperty), "");
    EXPECT_TRUE(oProperty.SetName(vexo_string<const tChar>("renamed")).IsOk());
    EXPECT_EQ(NameOf(oProperty), "renamed");

    // SetValue reports what cannot be taken over.
    EXPECT_TRUE(oProperty.SetValue(property_value<cString>("42")).IsOk());
    EXPECT_EQ(oProperty.GetValueT(), 42u);
    // A tNanoSeconds value cannot go into a tUInt32. The call fails and the value of 42 stays as
    // it was.
    EXPECT_EQ(oProperty.SetValue(property_value<vexo::base::flash::tNanoSeconds>()),
              ERR_NOT_SUPPORTED);
    EXPECT_EQ(oProperty.GetValueT(), 42u);

    // The name goes out through the caller's own string.
    const tChar* strConst = "fixed";
    // GetName writes into the string that the caller provides. A wrapper around constant text
    // cannot be written to, so the call is refused.
    EXPECT_EQ(oProperty.GetName(vexo_string<const tChar>(strConst)), ERR_ACCESS_DENIED);
}

// CreateProperty creates or updates an entry and returns its sub-container, so children can be
// added without another lookup.
TEST(PropertiesTest, CreateProperty)
{
    cProperties oProperties;
    // The result is a plain pointer without a reference of its own, and the container keeps the
    // ownership. It is valid while the property exists; SubOf yields a counted pointer instead.
    IProperties* pSub = oProperties.CreateProperty("n", property_value<tInt32>(5));
    ASSERT_NE(pSub, nullptr);
    EXPECT_EQ(EntryOf(oProperties, "n").strType, "tInt32");
    EXPECT_EQ(EntryOf(oProperties, "n").strText, "5");
    // The answer is the property's own sub-property container.
    SetInt(*pSub, "child", 1);
    EXPECT_EQ(SubOf(oProperties, "n").Get(), pSub);

    // A present name takes the value into its type; same container.
    EXPECT_EQ(oProperties.CreateProperty("n", property_value<cString>("12")), pSub);
    EXPECT_EQ(EntryOf(oProperties, "n").strText, "12");
    // The text cannot be parsed, so 12 stays. The call still returns the same container, which
    // means the pointer does not tell whether the value was taken over.
    EXPECT_EQ(oProperties.CreateProperty("n", property_value<cString>("abc")), pSub);
    EXPECT_EQ(EntryOf(oProperties, "n").strText, "12");

    // Another type name gives an anonymous entry.
    ASSERT_NE(oProperties.CreateProperty(
                  "t", property_value<vexo::base::elasto::tree_node_property_type>()),
              nullptr);
    EXPECT_EQ(EntryOf(oProperties, "t").strType, "tree_node_property");

    // A new typed property that cannot take the value is thrown, not entered.
    cSourceValue oBroken("tInt32", {1, 2, 3, 4}, "");
    // The type name and the four bytes suit a tInt32; it is the failing raw query that prevents
    // the value from being taken over.
    oBroken.m_eRaw = cSourceValue::Fail;
    try
    {
        oProperties.CreateProperty("broken", oBroken);
        // Reached only if no exception came, which would otherwise let the test pass unnoticed.
        ADD_FAILURE() << "nothing thrown";
    }
    catch (const tResult& oResult)
    {
        EXPECT_EQ(oResult, ERR_NOT_SUPPORTED);
    }
    // The failure has to occur before the entry is added, so that no half-made property stays
    // behind under this name.
    EXPECT_FALSE(oProperties.Exists("broken"));
}

// The check is not symmetric: it asks whether each name in this container also exists in the other
// one. Extra names in the other container do not matter.
TEST(PropertiesTest, IsEqualComparesNamesOneWay)
{
    struct tCase
    {
        tNames oThis;
        tNames oOther;
        bool bEqual;
    };
    // {a, b} against {a, b, c} is equal, but with the sides swapped c is missing and the answer is
    // false. An empty container equals any other, and names differing in case do not match.
    const tCase oCases[] = {
        {{"a", "b"}, {"a", "b", "c"}, true},
        {{"a", "b", "c"}, {"a", "b"}, false},
        {{}, {"a"}, true},
        {{}, {}, true},
        {{"a"}, {"A"}, false},
    };
    for (const tCase& oCase : oCases)
    {
        cProperties oThis;
        cProperties oOther;
        for (const std::string& strName : oCase.oThis)
        {
            // One side stores numbers and the other texts under the same names, so comparing
            // values or types as well would make the first case fail.
            SetInt(oThis, strName.c_str(), 1);
        }
        for (const std::string& strName : oCase.oOther)
        {
            // Values and types are not compared.
            oOther.SetProperty(property<cString>(strName.c_str(), "other"));
        }
        EXPECT_EQ(oThis.IsEqual(oOther), oCase.bEqual);
    }
}

} // namespace
