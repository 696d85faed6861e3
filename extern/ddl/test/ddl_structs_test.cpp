// Structures and their elements, streams, stream structs, stream meta types
// and the guard of temporary element lists.
#include "ddl_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vexo_ddl_test
{
namespace
{

// Builds small trees of types, elements, structures, streams and meta types and checks who owns
// the children, in which order they are kept and what a rejected call leaves behind. Types, units
// and parents are locals that the objects merely point to, so they are declared first and outlive
// their users. Children are either cloned from locals or handed over as heap objects. Ownership is
// checked by comparing addresses and through LiveObjects(), one counter for the whole process,
// which a counting test must bring back to 0 for the next one.
TEST(DDLElementTest, BitPosition)
{
    cDDLDataType oType("tUInt8", 8);
    cDDLElement oElement(&oType, "e", 0, 1, cDDLByteorder::e_le, cDDLAlignment::e1, nullptr, 9);
    EXPECT_EQ(oElement.GetBitpos(), 9u);
    oElement.SetBitpos(7);
    EXPECT_EQ(oElement.GetBitpos(), 7u);
    // The setter ignores 8 and keeps the 7 stored before, whereas the constructor above took 9 as
    // given.
    oElement.SetBitpos(8);
    EXPECT_EQ(oElement.GetBitpos(), 7u);
    oElement.SetBitpos(0);
    EXPECT_EQ(oElement.GetBitpos(), 0u);
}

// An element without valid limits of its own reports those of its type, provided that the type is
// a plain data type; otherwise the texts are empty, not null.
TEST(DDLElementTest, LimitsComeFromADataTypeOnly)
{
    cDDLDataType oInt8("tInt8", 8, nullptr, "", cDDLAlignment::e1, 1, 1, "", true, "-128", true, "127");
    cDDLDataType oNoLimits("tRaw", 8);
    cDDLEnum oEnum(&oInt8, "eE", {{"A", "1"}});
    cDDLComplex oStruct("sS", 1);
    struct tCase
    {
        const char* strType;
        IDDLDataType* poType;
        const char* strMin;
        const char* strMax;
    };
    // The enumeration is based on oInt8, which has limits, yet the element must not look through
    // it to the base type.
    const tCase aCases[] = {
        {"data type with limits", &oInt8, "-128", "127"},
        {"data type without", &oNoLimits, "", ""},
        {"enumeration", &oEnum, "", ""},
        {"structure", &oStruct, "", ""},
        {"none", nullptr, "", ""},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strType);
        cDDLElement oElement;
        oElement.SetType(oCase.poType);
        EXPECT_STREQ(oElement.GetMinValue().GetPtr(), oCase.strMin);
        EXPECT_STREQ(oElement.GetMaxValue().GetPtr(), oCase.strMax);
        // The element's own values win once their flags are set.
        oElement.SetMinValue("-1");
        oElement.SetMaxValue("1");
        // The flag is still off, so the stored "-1" stays hidden and the limit of the type is
        // read.
        EXPECT_STREQ(oElement.GetMinValue().GetPtr(), oCase.strMin);
        oElement.SetMinValidity(true);
        oElement.SetMaxValidity(true);
        EXPECT_STREQ(oElement.GetMinValue().GetPtr(), "-1");
        EXPECT_STREQ(oElement.GetMaxValue().GetPtr(), "1");
    }
}

// Unlike the limits, these three texts are returned even while their flag is false, so a caller
// has to ask the flag to know whether the value counts.
TEST(DDLElementTest, DefaultScaleAndOffsetTextsWhateverTheFlag)
{
    cDDLDataType oType("tUInt8", 8);
    cDDLElement oElement(&oType, "e", 0, 1, cDDLByteorder::e_be, cDDLAlignment::e2, nullptr, 0, 0, "", "", "",
                         "", false, "", false, "", false, "5", true, "0.5", false, "-3");
    EXPECT_STREQ(oElement.GetDefaultValue().GetPtr(), "5");
    EXPECT_FALSE(oElement.IsDefaultValid());
    EXPECT_STREQ(oElement.GetScaleValue().GetPtr(), "0.5");
    EXPECT_TRUE(oElement.IsScaleValid());
    EXPECT_STREQ(oElement.GetOffsetValue().GetPtr(), "-3");
    EXPECT_FALSE(oElement.IsOffsetValid());
    EXPECT_EQ(oElement.GetByteorder(), cDDLByteorder::e_be);
}

// A non-null type is what makes an element initialized. Without one the unit object is withheld,
// though its name can still be read.
TEST(DDLElementTest, TypeDecidesInitializedAndCopies)
{
    cDDLBaseunit oMetre("Metre", "m", "");
    cDDLDataType oType("tUInt8", 8);
    cDDLElement oElement;
    EXPECT_FALSE(oElement.IsInitialized());
    EXPECT_STREQ(oElement.GetType().GetPtr(), "");
    oElement.SetUnit(&oMetre);
    oElement.SetName("e");
    EXPECT_EQ(oElement.GetUnitObject(), nullptr);
    EXPECT_STREQ(oElement.GetUnit().GetPtr(), "Metre");
    // Copying an element without a type must work too: the name comes along and the copy stays
    // uninitialized.
    const cDDLElement oUninitializedCopy(oElement);
    EXPECT_FALSE(oUninitializedCopy.IsInitialized());
    EXPECT_EQ(oUninitializedCopy.GetUnitObject(), nullptr);
    EXPECT_STREQ(oUninitializedCopy.GetName().GetPtr(), "e");

    oElement.SetType(&oType);
    EXPECT_TRUE(oElement.IsInitialized());
    EXPECT_STREQ(oElement.GetType().GetPtr(), "tUInt8");
    // The unit set before the type was kept, so it shows up now. Type and unit are shared by
    // address, not cloned.
    const cDDLElement oCopy(oElement);
    EXPECT_EQ(oCopy.GetTypeObject(), &oType);
    EXPECT_EQ(oCopy.GetUnitObject(), &oMetre);
    oElement.SetType(nullptr);
    EXPECT_FALSE(oElement.IsInitialized());
    EXPECT_EQ(oElement.GetTypeObject(), nullptr);

    cDDLElement oCreated;
    // A null type is refused with -4 and leaves the element uninitialized; the same object can
    // then be created properly.
    EXPECT_EQ(Code(oCreated.Create(nullptr, "x", 1, 1, cDDLByteorder::e_le, cDDLAlignment::e1)), -4);
    EXPECT_FALSE(oCreated.IsInitialized());
    ASSERT_TRUE(oCreated.Create(&oType, "x", 4, 2, cDDLByteorder::e_le, cDDLAlignment::e1, &oMetre, 3).IsOk());
    EXPECT_TRUE(oCreated.IsInitialized());
    EXPECT_EQ(oCreated.GetBytepos(), 4u);
    EXPECT_EQ(oCreated.GetBitpos(), 3u);
}

// A structure clones the elements given to its constructor or to Create, but takes over the
// pointers given to AddElement and RefElements. Mixing the two up would leak heap elements or
// delete locals.
TEST(DDLStructTest, ElementsAreOwnedInOrder)
{
    cDDLDataType oType("tUInt8", 8);
    cDDLElement oFirst(&oType, "a", 0, 1, cDDLByteorder::e_le, cDDLAlignment::e1);
    cDDLComplex oStruct("s", 2, "comment", cDDLAlignment::e4, {&oFirst});
    ASSERT_EQ(oStruct.GetElements().size(), 1u);
    EXPECT_NE(oStruct.GetElements()[0], &oFirst);
    EXPECT_EQ(oStruct.GetDDLVersion(), 4.0);

    // An index of -1 or one past the end appends, 0 inserts at the front and null is ignored. The
    // list goes from a to a b, then c a b, then c a b d.
    oStruct.AddElement(MakeElement(&oType, "b"), -1);
    oStruct.AddElement(nullptr, 0);
    oStruct.AddElement(MakeElement(&oType, "c"), 0);
    oStruct.AddElement(MakeElement(&oType, "d"), 99);
    EXPECT_EQ(NamesOf(oStruct.GetElements()), (std::vector<std::string>{"c", "a", "b", "d"}));
    EXPECT_EQ(Code(oStruct.RemoveElement("x")), -20);
    ASSERT_TRUE(oStruct.RemoveElement("a").IsOk());
    EXPECT_EQ(NamesOf(oStruct.GetElements()), (std::vector<std::string>{"c", "b", "d"}));

    const cDDLComplex oCopy(oStruct);
    EXPECT_NE(oCopy.GetElements()[0], oStruct.GetElements()[0]);
    EXPECT_EQ(NamesOf(oCopy.GetElements()), NamesOf(oStruct.GetElements()));
    EXPECT_STREQ(oCopy.GetComment().GetPtr(), "comment");
    EXPECT_EQ(oCopy.GetAlignment(), cDDLAlignment::e4);
    EXPECT_EQ(oCopy.GetVersion(), 2u);

    // The empty name is refused with -5 before anything is replaced, so name and elements survive.
    EXPECT_EQ(Code(oStruct.Create("", 1)), -5);
    EXPECT_EQ(NamesOf(oStruct.GetElements()), (std::vector<std::string>{"c", "b", "d"}));
    EXPECT_STREQ(oStruct.GetName().GetPtr(), "s");
    // A successful Create replaces the old elements and resets the DDL version, 4.0 after
    // construction, to 0.0.
    ASSERT_TRUE(oStruct.Create("t", 3, "", cDDLAlignment::e1, {&oFirst}, 2).IsOk());
    EXPECT_EQ(NamesOf(oStruct.GetElements()), (std::vector<std::string>{"a"}));
    EXPECT_EQ(oStruct.GetDDLVersion(), 0.0);
    EXPECT_EQ(oStruct.GetCreationLevel(), 2);

    // The source is the structure's own list, so the clones must be made before the old elements
    // are destroyed.
    oStruct.CloneElements(oStruct.GetElements());
    EXPECT_EQ(NamesOf(oStruct.GetElements()), (std::vector<std::string>{"a"}));
    oStruct.RefElements({MakeElement(&oType, "r")});
    EXPECT_EQ(NamesOf(oStruct.GetElements()), (std::vector<std::string>{"r"}));
}

// Counts elements through a replacement that reuses one of them, then through the end of the
// structure.
TEST(DDLStructTest, ElementsDieWithTheirStruct)
{
    cDDLDataType oType("tUInt8", 8);
    {
        cDDLComplex oStruct("s", 1);
        oStruct.AddElement(new cCountedElement(&oType, "a", 0, 1, cDDLByteorder::e_le, cDDLAlignment::e1));
        // The element "a" is in both the old and the new list and must survive the exchange.
        // Destroying the whole old list would leave a dangling pointer and a count of 1.
        oStruct.RefElements({oStruct.GetElements()[0], new cCountedElement()});
        EXPECT_EQ(LiveObjects(), 2);
    }
    EXPECT_EQ(LiveObjects(), 0);
}

// A stream struct without a name of its own reports the name of its type, or an empty text if it
// has no type.
TEST(DDLStreamTest, StructsAndNames)
{
    cDDLComplex oStruct("sPayload", 1);
    cDDLComplex oOther("sOther", 1);
    cDDLStreamStruct oNamed(&oStruct, 4, "named");
    cDDLStreamStruct oUnnamed(&oOther, 8);
    EXPECT_STREQ(oUnnamed.GetName().GetPtr(), "sOther");
    EXPECT_STREQ(cDDLStreamStruct().GetName().GetPtr(), "");
    const cDDLStreamStruct oUnnamedCopy(oUnnamed);
    EXPECT_STREQ(oUnnamedCopy.GetName().GetPtr(), "sOther");
    oUnnamed.SetType(&oStruct);
    // The copy took the name, not the way it was found.
    EXPECT_STREQ(oUnnamedCopy.GetName().GetPtr(), "sOther");
    EXPECT_STREQ(oUnnamed.GetName().GetPtr(), "sPayload");

    // The stream clones both locals. By now oUnnamed refers to oStruct, so its clone is found as
    // "sPayload".
    cDDLStream oStream(&oStruct, "stream", "text", {&oNamed, &oUnnamed});
    EXPECT_TRUE(oStream.IsInitialized());
    EXPECT_EQ(oStream.GetDDLVersion(), 0.0);
    EXPECT_NE(oStream.GetStructs()[0], &oNamed);
    oStream.AddStruct(nullptr);
    // This heap object passes to the stream, which has to destroy it; the null before it adds no
    // entry.
    oStream.AddStruct(new cDDLStreamStruct(&oOther, 12));
    EXPECT_EQ(NamesOf(oStream.GetStructs()), (std::vector<std::string>{"named", "sPayload", "sOther"}));
    ASSERT_TRUE(oStream.RemoveStruct("sPayload").IsOk());
    EXPECT_EQ(Code(oStream.RemoveStruct("sPayload")), -20);

    oStream.SetDDLVersion(3.0);
    // The copy clones the structs, shares the type and keeps the version.
    const cDDLStream oCopy(oStream);
    EXPECT_NE(oCopy.GetStructs()[0], oStream.GetStructs()[0]);
    EXPECT_EQ(oCopy.GetDDLVersion(), 3.0);
    EXPECT_EQ(oCopy.GetTypeObject(), &oStruct);
    EXPECT_STREQ(oCopy.GetDescription().GetPtr(), "text");

    EXPECT_EQ(Code(oStream.Create(nullptr, "x")), -4);
    EXPECT_STREQ(oStream.GetName().GetPtr(), "stream");
    ASSERT_TRUE(oStream.Create(&oOther, "again", "", {}, 2).IsOk());
    // Create leaves the version of a stream alone, whereas that of a structure falls back to 0.0.
    EXPECT_EQ(oStream.GetDDLVersion(), 3.0);
    EXPECT_TRUE(oStream.GetStructs().empty());
    oStream.SetType(nullptr);
    EXPECT_FALSE(oStream.IsInitialized());
    EXPECT_STREQ(oStream.GetType().GetPtr(), "");
    EXPECT_EQ(oStream.GetTypeObject(), nullptr);
}

TEST(DDLStreamMetaTypeTest, PropertiesAreOwnedParentIsShared)
{
    tDDLPropertyVec vecNone;
    cDDLStreamMetaType oParent("parent", "1", vecNone);
    tDDLPropertyVec vecProperties = {new cDDLProperty("width", "tUInt32"), new cDDLProperty("height", "tUInt32")};
    // The constructor takes over the property pointers and empties the caller's vector, so that
    // they have one owner. The parent is a local and must not be destroyed by the meta type.
    cDDLStreamMetaType oMetaType("video", "2", vecProperties, &oParent);
    EXPECT_TRUE(vecProperties.empty());
    EXPECT_TRUE(oMetaType.IsInitialized());
    EXPECT_STREQ(oMetaType.GetParent().GetPtr(), "parent");
    EXPECT_STREQ(oParent.GetParent().GetPtr(), "");

    const cDDLStreamMetaType oCopy(oMetaType);
    EXPECT_EQ(oCopy.GetParentObject(), &oParent);
    ASSERT_EQ(oCopy.GetProperties().size(), 2u);
    EXPECT_NE(oCopy.GetProperties()[0], oMetaType.GetProperties()[0]);
    EXPECT_STREQ(oCopy.GetProperties()[1]->GetType().GetPtr(), "tUInt32");
    EXPECT_STREQ(oCopy.GetVersion().GetPtr(), "2");

    cDDLStreamMetaType oPlaceholder("video", "", vecNone);
    // The move hands over properties and parent. The source must end up without properties, or
    // both objects would destroy them.
    oPlaceholder = std::move(oMetaType);
    EXPECT_EQ(NamesOf(oPlaceholder.GetProperties()), (std::vector<std::string>{"width", "height"}));
    EXPECT_EQ(oPlaceholder.GetParentObject(), &oParent);
    EXPECT_TRUE(oMetaType.GetProperties().empty());

    // Cloning replaces the present properties instead of appending, so the size stays 2 and does
    // not become 4.
    oPlaceholder.CloneProperties(oCopy.GetProperties());
    EXPECT_NE(oPlaceholder.GetProperties()[0], oCopy.GetProperties()[0]);
    EXPECT_EQ(oPlaceholder.GetProperties().size(), 2u);
}

// The guard holds the address of a vector, not a copy, and destroys what the vector's pointers
// refer to when it goes out of scope.
TEST(DDLAutoVecTest, DestroysUnlessReleased)
{
    cDDLDataType oType("tUInt8", 8);
    tDDLElementVec vecElements = {new cCountedElement(), new cCountedElement()};
    {
        cDDLAutoVec<cDDLElement> oGuard(&vecElements);
        EXPECT_EQ(LiveObjects(), 2);
    }
    EXPECT_EQ(LiveObjects(), 0);
    // The entries are set to null but not removed, so the vector keeps its length of 2 and no
    // dangling pointers.
    EXPECT_EQ(vecElements, (tDDLElementVec{nullptr, nullptr}));

    tDDLElementVec vecKept = {new cCountedElement()};
    tDDLElementVec vecOther = {new cCountedElement()};
    {
        cDDLAutoVec<cDDLElement> oGuard(&vecKept);
        // Pointing the guard at another vector lets go of the first without destroying its
        // element; Reset does the same for the second.
        oGuard.Set(&vecOther);
        oGuard.Reset();
    }
    EXPECT_EQ(LiveObjects(), 2);
    // Nobody guards these two any more, so the test deletes them to bring the count back to 0.
    delete vecKept[0];
    delete vecOther[0];
    EXPECT_EQ(LiveObjects(), 0);
}

} // namespace
} // namespace vexo_ddl_test
