// The description: construction, lookups, additions, removals, moves,
// renames, replacement of kinds with and without defaults, and Merge.
#include "ddl_test_support.h"

#include "log_capture.h"

#include <vexo_util/core/datetime.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vexo_ddl_test
{
namespace
{

// Drives a whole description through its life: construction from lists, edits by name and by
// position, replacement of one kind of object, and Merge with another description. Clone calls
// copy what they are given, while Add and Ref calls take the objects over, and predefined objects
// stay shared with the default sets throughout. Counted object types make this ownership visible,
// since the fixture demands that none is left after each test. Failures are checked by number: -4
// for a missing pointer, -20 for an unknown name, -37 for an uninitialised description and -49 for
// a position out of range.
typedef std::vector<std::string> tNames;

// Builds a description of empty lists that share one sort mode. With bMergeDefaults left on, it
// starts with the predefined objects of that version, so expected sizes must count them, for
// example 12 data types.
std::unique_ptr<cDDLDescription> MakeDescription(tFloat64 fVersion, tBool bMergeDefaults = true,
                                                 tBool bSorted = true)
{
    return std::make_unique<cDDLDescription>(MakeHeader(fVersion), tDDLUnitVec(bSorted), tDDLBaseunitVec(bSorted),
                                             tDDLPrefixVec(bSorted), tDDLDTVec(bSorted), tDDLComplexVec(bSorted),
                                             tDDLStreamVec(bSorted), tDDLEnumVec(bSorted), bMergeDefaults);
}

class DDLDescriptionTest : public testing::Test
{
protected:
    // The locals of a test body are gone by now, descriptions included, so any counted object
    // still alive was leaked.
    void TearDown() override { EXPECT_EQ(LiveObjects(), 0); }
};

// Without a header the description is not initialised, though its lists are usable and sorted.
// Accept and Merge refuse with -37, while the move within the header reports the missing header as
// -4.
TEST_F(DDLDescriptionTest, DefaultConstruction)
{
    cDDLDescription oDescription;
    EXPECT_FALSE(oDescription.IsInitialized());
    EXPECT_EQ(oDescription.GetHeader(), nullptr);
    EXPECT_FALSE(oDescription.GetMergeDefaults());
    EXPECT_STREQ(oDescription.GetName().GetPtr(), "DDL");
    EXPECT_TRUE(oDescription.GetUnits().IsSorted());
    EXPECT_TRUE(oDescription.GetBaseunits().IsSorted());
    EXPECT_TRUE(oDescription.GetPrefixes().IsSorted());
    EXPECT_TRUE(oDescription.GetDatatypes().IsSorted());
    EXPECT_TRUE(oDescription.GetEnums().IsSorted());
    EXPECT_TRUE(oDescription.GetStructs().IsSorted());
    EXPECT_TRUE(oDescription.GetStreams().IsSorted());
    EXPECT_TRUE(oDescription.GetStreamMetaTypes().IsSorted());
    cRecordingVisitor oVisitor;
    EXPECT_EQ(Code(oDescription.Accept(&oVisitor)), -37);
    cDDLDescription oOther;
    EXPECT_EQ(Code(oDescription.Merge(&oOther, 0)), -37);
    EXPECT_EQ(Code(oDescription.MoveHeaderExcDec(0, 0)), -4);
}

// Each container follows the sort mode of the list it was built from, which is why the modes are
// mixed here. Stream meta types are not among the arguments and stay sorted.
TEST_F(DDLDescriptionTest, FullConstructionClonesAndTakesTheSortModes)
{
    cDDLDataType oType("tOwn", 8);
    cDDLComplex oStruct("sOwn", 1);
    tDDLDTVec vecTypes(false);
    // Objects on the stack can go into the lists because the lists do not destroy entries and the
    // constructor copies them.
    vecTypes.Insert(&oType, -1);
    tDDLComplexVec vecStructs(false);
    vecStructs.Insert(&oStruct, -1);
    cDDLDescription oDescription(MakeHeader(2.0), tDDLUnitVec(true), tDDLBaseunitVec(false), tDDLPrefixVec(true),
                                 vecTypes, vecStructs, tDDLStreamVec(false), tDDLEnumVec(true), true);
    EXPECT_TRUE(oDescription.IsInitialized());
    EXPECT_TRUE(oDescription.GetMergeDefaults());
    EXPECT_FALSE(oDescription.GetDatatypes().IsSorted());
    EXPECT_FALSE(oDescription.GetBaseunits().IsSorted());
    EXPECT_FALSE(oDescription.GetStructs().IsSorted());
    EXPECT_FALSE(oDescription.GetStreams().IsSorted());
    EXPECT_TRUE(oDescription.GetEnums().IsSorted());
    EXPECT_TRUE(oDescription.GetStreamMetaTypes().IsSorted());
    // Defaults of the header's version come first, in the container's mode.
    EXPECT_EQ(oDescription.GetDatatypes().size(), 13u);
    EXPECT_STREQ(oDescription.GetDatatypes()[0]->GetName().GetPtr(), "tBool");
    // The same address shows that the default is shared, not copied. The unsorted set is chosen
    // because the data type list is unsorted, whatever the modes of the other lists are.
    EXPECT_EQ(oDescription.GetDatatypes()[0], cDDLDefault::GetInstance(2.0, false)->GetDefaultDTs()[0]);
    EXPECT_STREQ(oDescription.GetDatatypes()[12]->GetName().GetPtr(), "tOwn");
    EXPECT_NE(oDescription.GetDataTypeByName("tOwn"), &oType);
    EXPECT_NE(oDescription.GetStructByName("sOwn"), &oStruct);
    EXPECT_EQ(oDescription.GetBaseunits().size(), 11u);
    EXPECT_EQ(oDescription.GetPrefixes().size(), 20u);
    EXPECT_EQ(oDescription.GetEnums().size(), 1u);
    // There are no predefined units, unlike base units, prefixes, data types and enumerations.
    EXPECT_TRUE(oDescription.GetUnits().empty());

    cDDLDescription oWithout(MakeHeader(2.0), tDDLUnitVec(true), tDDLBaseunitVec(true), tDDLPrefixVec(true),
                             vecTypes, vecStructs, tDDLStreamVec(true), tDDLEnumVec(true), false);
    EXPECT_EQ(oWithout.GetDatatypes().size(), 1u);
    EXPECT_TRUE(oWithout.GetBaseunits().empty());
    // A null header is accepted by the constructor and the defaults are still merged, but the
    // description stays uninitialised.
    cDDLDescription oNoHeader(nullptr, tDDLUnitVec(true), tDDLBaseunitVec(true), tDDLPrefixVec(true),
                              tDDLDTVec(true), tDDLComplexVec(true), tDDLStreamVec(true), tDDLEnumVec(true), true);
    EXPECT_FALSE(oNoHeader.IsInitialized());
    // Without a header the defaults of version 0, the 3.0 set, are taken.
    EXPECT_EQ(oNoHeader.GetDatatypes()[0]->GetDDLVersion(), 3.0);
}

// Create checks the header first, so a refused call leaves the lists empty and a second attempt
// can succeed on the same object.
TEST_F(DDLDescriptionTest, CreateNeedsAHeader)
{
    cDDLDescription oDescription;
    tDDLDTVec vecTypes(true);
    cDDLDataType oType("t", 8);
    vecTypes.Insert(&oType, -1);
    EXPECT_EQ(Code(oDescription.Create(nullptr, tDDLUnitVec(true), tDDLBaseunitVec(true), tDDLPrefixVec(true),
                                       vecTypes, tDDLComplexVec(true), tDDLStreamVec(true), tDDLEnumVec(true))),
              -4);
    EXPECT_FALSE(oDescription.IsInitialized());
    EXPECT_TRUE(oDescription.GetDatatypes().empty());
    ASSERT_TRUE(oDescription
                    .Create(MakeHeader(4.0), tDDLUnitVec(true), tDDLBaseunitVec(true), tDDLPrefixVec(true), vecTypes,
                            tDDLComplexVec(true), tDDLStreamVec(true), tDDLEnumVec(true))
                    .IsOk());
    EXPECT_TRUE(oDescription.IsInitialized());
    EXPECT_EQ(oDescription.GetHeader()->GetLanguageVersion(), 4.0);
    // A default-constructed description has the merging of defaults switched off, and Create
    // respects that, so only the given type appears.
    EXPECT_EQ(NamesOf(oDescription.GetDatatypes()), (tNames{"t"}));
    cRecordingVisitor oVisitor;
    EXPECT_TRUE(oDescription.Accept(&oVisitor).IsOk());
    EXPECT_EQ(oVisitor.m_vecVisits, (tNames{"DDL:DDL"}));
}

// Adds one object of each kind, finds it by name and removes it again. The description owns what
// is added: nothing in the test deletes these objects, yet the count must return to zero.
TEST_F(DDLDescriptionTest, AddFindAndRemoveByKind)
{
    std::unique_ptr<cDDLDescription> pDescription = MakeDescription(4.0, false);
    cDDLDescription& oDescription = *pDescription;
    cDDLDataType* poType = new cCountedDataType("tT", 8);
    cDDLComplex* poStruct = new cCountedStruct("sS", 1);
    oDescription.AddUnit(new cCountedUnit("uU", "1", "1", 0.0));
    oDescription.AddBaseunit(new cDDLBaseunit("bB", "b", ""));
    oDescription.AddPrefix(new cDDLPrefix("pP", "p", 2));
    oDescription.AddDatatype(poType);
    oDescription.AddEnum(new cCountedEnum(poType, "eE", tEnumNameValueVec()));
    oDescription.AddStruct(poStruct);
    oDescription.AddStream(new cCountedStream(poStruct, "stS"));
    tDDLPropertyVec vecNone;
    oDescription.AddStreamMetaType(new cDDLStreamMetaType("mM", "1", vecNone));
    // Null is ignored by the Add calls, with or without a position, so it leaves no empty slot
    // behind.
    oDescription.AddUnit(nullptr);
    oDescription.AddStruct(nullptr, 0);
    // Unit, data type, enum, struct and stream are of counted types. The base unit, the prefix and
    // the meta type are not and never show in the count.
    EXPECT_EQ(LiveObjects(), 5);

    const cDDLDescription& oConst = oDescription;
    EXPECT_EQ(oConst.GetDataTypeByName("tT"), poType);
    EXPECT_EQ(oConst.GetStructByName("sS"), poStruct);
    EXPECT_NE(oConst.GetUnitByName("uU"), nullptr);
    EXPECT_NE(oConst.GetBaseunitByName("bB"), nullptr);
    EXPECT_NE(oConst.GetPrefixByName("pP"), nullptr);
    EXPECT_NE(oConst.GetEnumByName("eE"), nullptr);
    EXPECT_NE(oConst.GetStreamByName("stS"), nullptr);
    EXPECT_NE(oConst.GetStreamMetaTypeByName("mM"), nullptr);
    // Lookups distinguish case, so "ss" does not find "sS".
    EXPECT_EQ(oConst.GetStructByName("ss"), nullptr);
    // Base units and prefixes are handed out as copies of the container.
    tDDLBaseunitVec vecBaseunits = oDescription.GetBaseunits();
    vecBaseunits.clear();
    EXPECT_EQ(oDescription.GetBaseunits().size(), 1u);

    struct tCase
    {
        const char* strKind;
        std::function<tResult(const cString&)> fnRemove;
        const char* strName;
    };
    // The rows run in order, users before what they use: the enum goes before its data type and
    // the stream before its struct. In another order an object would be left pointing at a
    // destroyed one.
    const tCase aCases[] = {
        {"unit", [&](const cString& s) { return oDescription.RemoveUnit(s); }, "uU"},
        {"base unit", [&](const cString& s) { return oDescription.RemoveBaseunit(s); }, "bB"},
        {"prefix", [&](const cString& s) { return oDescription.RemovePrefix(s); }, "pP"},
        {"enum", [&](const cString& s) { return oDescription.RemoveEnum(s); }, "eE"},
        {"stream", [&](const cString& s) { return oDescription.RemoveStream(s); }, "stS"},
        {"stream meta type", [&](const cString& s) { return oDescription.RemoveStreamMetaType(s); }, "mM"},
        {"struct", [&](const cString& s) { return oDescription.RemoveComplexDataType(s); }, "sS"},
        {"data type", [&](const cString& s) { return oDescription.RemoveDataType(s); }, "tT"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strKind);
        EXPECT_EQ(Code(oCase.fnRemove("missing")), -20);
        const int nLive = LiveObjects();
        EXPECT_TRUE(oCase.fnRemove(oCase.strName).IsOk());
        // The second removal of the same name must fail, which proves that the first one took the
        // entry out of the list.
        EXPECT_EQ(Code(oCase.fnRemove(oCase.strName)), -20);
        // Less or equal, because removing a base unit, a prefix or a meta type does not change the
        // count. The exact total is checked after the loop.
        EXPECT_LE(LiveObjects(), nLive);
    }
    EXPECT_EQ(LiveObjects(), 0);
}

TEST_F(DDLDescriptionTest, RemovingAPredefinedObjectOnlyTakesItOut)
{
    std::unique_ptr<cDDLDescription> pDescription = MakeDescription(4.0);
    cDDLDataType* poInt8 = pDescription->GetDataTypeByName("tInt8");
    ASSERT_NE(poInt8, nullptr);
    ASSERT_TRUE(poInt8->IsPredefined());
    ASSERT_TRUE(pDescription->RemoveDataType("tInt8").IsOk());
    EXPECT_EQ(pDescription->GetDataTypeByName("tInt8"), nullptr);
    EXPECT_EQ(cDDLDefault::GetInstance(4.0, true)->GetDefaultDTs().Find("tInt8"), poInt8);
    EXPECT_STREQ(poInt8->GetName().GetPtr(), "tInt8");
}

// RemoveType takes one object per call. With a data type and a struct both named "both", the first
// call removes the data type, the second the struct and the third fails with -20. An enum name is
// not looked up at all.
TEST_F(DDLDescriptionTest, RemoveTypeTakesDataTypesThenStructsNeverEnums)
{
    std::unique_ptr<cDDLDescription> pDescription = MakeDescription(4.0, false);
    cDDLDataType* poType = new cDDLDataType("both", 8);
    pDescription->AddDatatype(poType);
    pDescription->AddStruct(new cDDLComplex("both", 1));
    pDescription->AddEnum(new cDDLEnum(poType, "eOnly", tEnumNameValueVec()));
    EXPECT_EQ(Code(pDescription->RemoveType("eOnly")), -20);
    EXPECT_NE(pDescription->GetEnumByName("eOnly"), nullptr);
    ASSERT_TRUE(pDescription->RemoveType("both").IsOk());
    EXPECT_EQ(pDescription->GetDataTypeByName("both"), nullptr);
    EXPECT_NE(pDescription->GetStructByName("both"), nullptr);
    ASSERT_TRUE(pDescription->RemoveType("both").IsOk());
    EXPECT_EQ(pDescription->GetStructByName("both"), nullptr);
    EXPECT_EQ(Code(pDescription->RemoveType("both")), -20);
    // The enum was built on the data type removed above, so its pointer is cleared before the
    // description and the enum are destroyed.
    pDescription->GetEnums()[0]->SetType(nullptr);
}

// Positions are only meaningful in unsorted lists, which keep the order of insertion, so this
// description is built unsorted and without defaults.
TEST_F(DDLDescriptionTest, Moves)
{
    std::unique_ptr<cDDLDescription> pDescription = MakeDescription(4.0, false, false);
    cDDLDescription& oDescription = *pDescription;
    cDDLDataType* poType = new cDDLDataType("t", 8);
    cDDLBaseunit* poMetre = new cDDLBaseunit("Metre", "m", "");
    cDDLPrefix* poKilo = new cDDLPrefix("kilo", "k", 3);
    oDescription.AddDatatype(poType);
    oDescription.AddBaseunit(poMetre);
    oDescription.AddPrefix(poKilo);
    for (const char* strName : {"A", "B", "C"})
    {
        cDDLUnit* poUnit = new cDDLUnit(strName, "1", "1", 0.0);
        poUnit->AddRefUnit(new cDDLRefUnit(poMetre, 1, poKilo));
        // The second reference unit refers to the unit itself. Its name then differs from Metre,
        // which lets the later move be seen in the list of names.
        poUnit->AddRefUnit(new cDDLRefUnit(poUnit, 2, poKilo));
        oDescription.AddUnit(poUnit);
        oDescription.AddEnum(new cDDLEnum(poType, strName, {{"X", "0"}, {"Y", "1"}, {"Z", "2"}}));
        cDDLComplex* poStruct = new cDDLComplex(strName, 1);
        poStruct->AddElement(MakeElement(poType, "x"));
        poStruct->AddElement(MakeElement(poType, "y"));
        oDescription.AddStruct(poStruct);
        oDescription.AddStream(new cDDLStream(poStruct, strName));
    }
    oDescription.GetHeader()->AddExtDeclaration(new cDDLExtDeclaration("k1", "1"));
    oDescription.GetHeader()->AddExtDeclaration(new cDDLExtDeclaration("k2", "2"));

    struct tCase
    {
        // The rows build on each other, since each move acts on the lists as earlier rows left
        // them. A row inserted in between may change the names expected further down.
        const char* strMove;
        std::function<tResult()> fnMove;
        tInt32 nCode;
        std::function<tNames()> fnNames;
        tNames vecNames;
    };
    // Fetches the enum by name on each call, because an earlier row has moved the enums and their
    // positions have changed.
    auto fnEnumNames = [&] {
        tNames vecNames;
        for (const tEnumNameValue& oPair : oDescription.GetEnumByName("B")->GetValues())
        {
            vecNames.push_back(oPair.first.GetPtr());
        }
        return vecNames;
    };
    // A move takes the entry out and puts it at the target index, and the others close up: A B C
    // with 0 to 2 becomes B C A, not a swap of A and C. Both positions must be existing indexes,
    // so 3 fails in a list of three. A move from 0 to 0 succeeds without effect. Where the owner
    // is named, a missing name gives -20.
    const tCase aCases[] = {
        {"units", [&] { return oDescription.MoveUnit(0, 2); }, 0, [&] { return NamesOf(oDescription.GetUnits()); },
         {"B", "C", "A"}},
        {"units out of range", [&] { return oDescription.MoveUnit(0, 3); }, -49,
         [&] { return NamesOf(oDescription.GetUnits()); }, {"B", "C", "A"}},
        {"enums", [&] { return oDescription.MoveEnum(2, 0); }, 0, [&] { return NamesOf(oDescription.GetEnums()); },
         {"C", "A", "B"}},
        {"structs", [&] { return oDescription.MoveComplexDataType(1, 0); }, 0,
         [&] { return NamesOf(oDescription.GetStructs()); }, {"B", "A", "C"}},
        {"streams", [&] { return oDescription.MoveStream(-1, 0); }, -49,
         [&] { return NamesOf(oDescription.GetStreams()); }, {"A", "B", "C"}},
        {"data types", [&] { return oDescription.MoveDatatype(0, 0); }, 0,
         [&] { return NamesOf(oDescription.GetDatatypes()); }, {"t"}},
        {"base units", [&] { return oDescription.MoveBaseunit(0, 1); }, -49,
         [&] { return NamesOf(oDescription.GetBaseunits()); }, {"Metre"}},
        {"prefixes", [&] { return oDescription.MovePrefix(0, 0); }, 0,
         [&] { return NamesOf(oDescription.GetPrefixes()); }, {"kilo"}},
        {"ext declarations", [&] { return oDescription.MoveHeaderExcDec(1, 0); }, 0,
         [&] { return NamesOf(oDescription.GetHeader()->GetExtDeclarations()); }, {"k2", "k1"}},
        {"reference units", [&] { return oDescription.MoveRefUnit(1, 0, "B"); }, 0,
         [&] { return NamesOf(oDescription.GetUnitByName("B")->GetRefUnits()); }, {"B", "Metre"}},
        {"reference units of a missing unit", [&] { return oDescription.MoveRefUnit(1, 0, "D"); }, -20,
         [&] { return NamesOf(oDescription.GetUnitByName("B")->GetRefUnits()); }, {"B", "Metre"}},
        {"elements", [&] { return oDescription.MoveComplexDataTypeElement(0, 1, "A"); }, 0,
         [&] { return NamesOf(oDescription.GetStructByName("A")->GetElements()); }, {"y", "x"}},
        {"elements of a missing struct", [&] { return oDescription.MoveComplexDataTypeElement(0, 1, "a"); }, -20,
         [&] { return NamesOf(oDescription.GetStructByName("A")->GetElements()); }, {"y", "x"}},
        {"elements out of range", [&] { return oDescription.MoveComplexDataTypeElement(0, 2, "A"); }, -49,
         [&] { return NamesOf(oDescription.GetStructByName("A")->GetElements()); }, {"y", "x"}},
        {"enum elements", [&] { return oDescription.MoveEnumElement(0, 2, "B"); }, 0, fnEnumNames,
         {"Y", "Z", "X"}},
        {"enum elements out of range", [&] { return oDescription.MoveEnumElement(0, 3, "B"); }, -49, fnEnumNames,
         {"Y", "Z", "X"}},
        {"enum elements of a missing enum", [&] { return oDescription.MoveEnumElement(0, 1, "Q"); }, -20,
         fnEnumNames, {"Y", "Z", "X"}},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strMove);
        EXPECT_EQ(Code(oCase.fnMove()), oCase.nCode);
        // The names are read after failed moves too, to show that a refused move leaves the order
        // alone.
        EXPECT_EQ(oCase.fnNames(), oCase.vecNames);
    }
}

// Renaming changes the name in place and leaves the position, even in a sorted list. A caller who
// needs lookups afterwards has to restore the order first.
TEST_F(DDLDescriptionTest, RenamesDoNotResort)
{
    std::unique_ptr<cDDLDescription> pDescription = MakeDescription(4.0, false);
    cDDLComplex* poStruct = new cDDLComplex("s", 1);
    pDescription->AddStruct(poStruct);
    pDescription->AddStream(new cDDLStream(poStruct, "a"));
    pDescription->AddStream(new cDDLStream(poStruct, "m"));
    tDDLPropertyVec vecNone;
    pDescription->AddStreamMetaType(new cDDLStreamMetaType("x", "1", vecNone));
    EXPECT_EQ(Code(pDescription->RenameStream("b", "z")), -20);
    ASSERT_TRUE(pDescription->RenameStream("a", "z").IsOk());
    EXPECT_EQ(NamesOf(pDescription->GetStreams()), (tNames{"z", "m"}));
    // Out of name order, so the binary search misses the renamed stream.
    EXPECT_EQ(pDescription->GetStreamByName("z"), nullptr);
    ASSERT_TRUE(pDescription->RenameStreamMetaType("x", "y").IsOk());
    // A single entry cannot be out of order, so this renamed object is still found, unlike the
    // stream above.
    EXPECT_NE(pDescription->GetStreamMetaTypeByName("y"), nullptr);
    EXPECT_EQ(Code(pDescription->RenameStreamMetaType("x", "y")), -20);
}

// When an incoming object has the name of a predefined one, the predefined one wins: tInt8 stays
// at 8 bits although 16 were offered. The result is 12 predefined types and a copy of tOwn.
TEST_F(DDLDescriptionTest, CloneKindOverDefaultsKeepsThePredefined)
{
    std::unique_ptr<cDDLDescription> pDescription = MakeDescription(3.0);
    cDDLDataType oOwnInt8("tInt8", 16);
    cDDLDataType oOwnType("tOwn", 8);
    tDDLDTVec vecTypes(true);
    vecTypes.Insert(&oOwnInt8, -1);
    vecTypes.Insert(&oOwnType, -1);
    ASSERT_TRUE(pDescription->CloneDatatypes(vecTypes).IsOk());
    EXPECT_EQ(pDescription->GetDatatypes().size(), 13u);
    EXPECT_TRUE(pDescription->GetDataTypeByName("tInt8")->IsPredefined());
    EXPECT_EQ(pDescription->GetDataTypeByName("tInt8")->GetNumBits(), 8u);
    EXPECT_NE(pDescription->GetDataTypeByName("tOwn"), &oOwnType);
    // The given list and its objects are only read, so the caller keeps both unchanged.
    EXPECT_EQ(vecTypes.size(), 2u);
    EXPECT_EQ(vecTypes[0], &oOwnInt8);

    // Clone of the own container changes nothing.
    ASSERT_TRUE(pDescription->CloneDatatypes(pDescription->GetDatatypes()).IsOk());
    EXPECT_EQ(pDescription->GetDatatypes().size(), 13u);
}

// RefDatatypes takes over the very objects of the list. The 16-bit tInt8 loses to the predefined
// one and is destroyed, since the description has become its owner.
TEST_F(DDLDescriptionTest, RefKindTakesTheObjectsAndDiscardsThoseOfPredefinedNames)
{
    std::unique_ptr<cDDLDescription> pDescription = MakeDescription(3.0);
    cDDLDataType* poOwnInt8 = new cCountedDataType("tInt8", 16);
    cDDLDataType* poOwnType = new cCountedDataType("tOwn", 8);
    tDDLDTVec vecTypes(false);
    vecTypes.Insert(poOwnType, -1);
    vecTypes.Insert(poOwnInt8, -1);
    ASSERT_TRUE(pDescription->RefDatatypes(vecTypes).IsOk());
    EXPECT_EQ(pDescription->GetDataTypeByName("tOwn"), poOwnType);
    EXPECT_TRUE(pDescription->GetDataTypeByName("tInt8")->IsPredefined());
    // The slot of the destroyed object is set to null, so the caller's list holds no dangling
    // pointer. The size stays two, and code that walks the list afterwards must expect null.
    EXPECT_EQ(NamesOf(vecTypes), (tNames{"tOwn", "<null>"}));
    EXPECT_EQ(LiveObjects(), 1);

    // The null slot left behind is passed over by every later use.
    tDDLDTVec vecClones(true);
    vecClones.CloneFrom(vecTypes);
    EXPECT_EQ(NamesOf(vecClones), (tNames{"tOwn"}));
    // These clones belong to the local list alone and have to be freed here. The list filled by
    // CopyFromRef below must not be deleted in this way, as its object is owned by the
    // description.
    vecClones.Delete();
    tDDLDTVec vecShared(true);
    vecShared.CopyFromRef(vecTypes);
    EXPECT_EQ(NamesOf(vecShared), (tNames{"tOwn"}));
    std::unique_ptr<cDDLDescription> pOther = MakeDescription(3.0);
    ASSERT_TRUE(pOther->MergeDatatypes(vecTypes, 0).IsOk());
    ASSERT_TRUE(pOther->CloneDatatypes(vecTypes).IsOk());
    EXPECT_NE(pOther->GetDataTypeByName("tOwn"), nullptr);
    // Both MergeDatatypes and CloneDatatypes copy, so the second description has its own tOwn and
    // the two can be destroyed independently.
    EXPECT_NE(pOther->GetDataTypeByName("tOwn"), poOwnType);
    EXPECT_EQ(pOther->GetDatatypes().size(), 13u);
}

// With two objects of one name in the list, the later one replaces the earlier, which is
// destroyed. Order in the given list therefore matters: the 16-bit type is kept and the 8-bit one
// is gone.
TEST_F(DDLDescriptionTest, RefKindWithTwoObjectsOfOneNameKeepsTheLaterAndForgetsTheEarlier)
{
    std::unique_ptr<cDDLDescription> pDescription = MakeDescription(3.0);
    cDDLDataType* poEarlier = new cCountedDataType("tTwice", 8);
    cDDLDataType* poLater = new cCountedDataType("tTwice", 16);
    tDDLDTVec vecTypes(false);
    vecTypes.Insert(poEarlier, -1);
    vecTypes.Insert(poLater, -1);
    ASSERT_TRUE(pDescription->RefDatatypes(vecTypes).IsOk());
    EXPECT_EQ(pDescription->GetDataTypeByName("tTwice"), poLater);
    EXPECT_EQ(LiveObjects(), 1);
    // The destroyed one does not stay behind in the given list.
    EXPECT_EQ(NamesOf(vecTypes), (tNames{"<null>", "tTwice"}));
}

// Structs, streams, units and stream meta types have no predefined objects to preserve, so the
// given content simply replaces the old.
TEST_F(DDLDescriptionTest, RefKindWithoutDefaultsTakesTheContainer)
{
    std::unique_ptr<cDDLDescription> pDescription = MakeDescription(4.0);
    cDDLComplex* poStruct = new cCountedStruct("sS", 1);
    tDDLComplexVec vecStructs(true);
    vecStructs.Insert(poStruct, -1);
    // Added only to be replaced. It is destroyed by RefStructs, which leaves sS as the one counted
    // object.
    pDescription->AddStruct(new cCountedStruct("sOld", 1));
    ASSERT_TRUE(pDescription->RefStructs(vecStructs).IsOk());
    EXPECT_EQ(NamesOf(pDescription->GetStructs()), (tNames{"sS"}));
    EXPECT_EQ(pDescription->GetStructByName("sS"), poStruct);
    EXPECT_EQ(LiveObjects(), 1);
    tDDLStreamVec vecStreams(true);
    vecStreams.Insert(new cCountedStream(poStruct, "st"), -1);
    ASSERT_TRUE(pDescription->RefStreams(vecStreams).IsOk());
    // Cloning an empty list is valid and leaves the description without units, ready for the
    // RefUnits below.
    ASSERT_TRUE(pDescription->CloneUnits(tDDLUnitVec(true)).IsOk());
    tDDLUnitVec vecUnits(true);
    vecUnits.Insert(new cCountedUnit("u", "1", "1", 0.0), -1);
    ASSERT_TRUE(pDescription->RefUnits(vecUnits).IsOk());
    tDDLStreamMetaTypeVec vecMetaTypes(true);
    tDDLPropertyVec vecNone;
    vecMetaTypes.Insert(new cDDLStreamMetaType("m", "1", vecNone), -1);
    ASSERT_TRUE(pDescription->RefStreamMetaTypes(vecMetaTypes).IsOk());
    // Cloning the description's own list keeps the objects themselves, as the unchanged address
    // shows. Pointers held from before remain usable.
    ASSERT_TRUE(pDescription->CloneStreamMetaTypes(pDescription->GetStreamMetaTypes()).IsOk());
    EXPECT_EQ(pDescription->GetStreamMetaTypes()[0], vecMetaTypes[0]);
    // The struct, the stream and the unit, while the meta type is not counted.
    EXPECT_EQ(LiveObjects(), 3);
}

// In these rows the existing struct is replaced just when its own level is greater than the mode:
// level 2 beats mode 1, but level 0 does not beat mode 0. A struct with a new name is added in
// each row, whatever the mode.
TEST_F(DDLDescriptionTest, MergeOfKindsByMode)
{
    struct tCase
    {
        const char* strCase;
        tUInt32 nMode;
        tInt nOwnLevel;
        tBool bReplaced;
    };
    const tCase aCases[] = {
        {"mode 0, level 1", 0, 1, true},   {"mode 1, level 2", 1, 2, true},  {"mode 0, level 0", 0, 0, false},
        {"mode 0, level -1", 0, -1, false}, {"mode 2, level 1", 2, 1, false}, {"mode 3, level 1", 3, 1, false},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strCase);
        std::unique_ptr<cDDLDescription> pDescription = MakeDescription(4.0, false);
        cDDLComplex* poOwn = new cDDLComplex("sS", 1, "own", cDDLAlignment::e1, tDDLElementVec(), oCase.nOwnLevel);
        pDescription->AddStruct(poOwn);
        // The incoming structs live on the stack, which works because a merge copies them and
        // leaves the given list alone.
        cDDLComplex oOther("sS", 2, "other");
        cDDLComplex oNew("sNew", 1);
        tDDLComplexVec vecStructs(true);
        vecStructs.Insert(&oOther, -1);
        vecStructs.Insert(&oNew, -1);
        // Collects the objects pushed out of the description without destroying them. This gives
        // the caller time to redirect pointers to the replacements, after which it must delete
        // them.
        tDDLReplacedVec vecReplaced(true);
        ASSERT_TRUE(pDescription->MergeStructs(vecStructs, oCase.nMode, &vecReplaced).IsOk());
        EXPECT_EQ(NamesOf(pDescription->GetStructs()), (tNames{"sNew", "sS"}));
        EXPECT_NE(pDescription->GetStructByName("sNew"), &oNew);
        EXPECT_STREQ(pDescription->GetStructByName("sS")->GetComment().GetPtr(), oCase.bReplaced ? "other" : "own");
        EXPECT_EQ(vecReplaced.size(), oCase.bReplaced ? 1u : 0u);
        if (oCase.bReplaced)
        {
            EXPECT_EQ(vecReplaced[0], poOwn);
        }
        // For the replaced rows this frees poOwn. In the others the list is empty and nothing
        // happens.
        vecReplaced.Delete();
        if (oCase.nOwnLevel == -1)
        {
            // Level -1 counts as predefined, so the description would not free this struct. It is
            // taken out of the list before the delete, so that the description does not meet a
            // dangling pointer on destruction.
            pDescription->GetStructs().erase(pDescription->GetStructs().FindIt("sS"));
            delete poOwn;
        }
    }
}

// The merged description ends with the higher of the two versions, and one entry is logged only
// when its own version had to be raised. Even the small step from 1.0 to 1.02 counts, although
// both use the same default set.
TEST_F(DDLDescriptionTest, MergeLogsAndRaisesANewerVersion)
{
    struct tCase
    {
        tFloat64 fOwn;
        tFloat64 fOther;
        tFloat64 fAfter;
        // Null means that nothing may be logged. The versions appear with six decimals in the
        // message.
        const char* strLogged;
    };
    const tCase aCases[] = {
        {3.0, 4.0, 4.0, "Merge of 4.000000 version to 3.000000 language version"},
        {4.0, 3.0, 4.0, nullptr},
        {2.0, 2.0, 2.0, nullptr},
        {1.0, 1.02, 1.02, "Merge of 1.020000 version to 1.000000 language version"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.fOther);
        std::unique_ptr<cDDLDescription> pDescription = MakeDescription(oCase.fOwn);
        std::unique_ptr<cDDLDescription> pOther = MakeDescription(oCase.fOther);
        // An old date is set first, so that the later comparison with today proves that Merge has
        // written it. It does so also when the version stays the same.
        pDescription->GetHeader()->SetDateChange(MakeDate(2000, 1, 1));
        // Capturing starts after both descriptions are built, so only entries from Merge itself
        // are seen.
        vexo_test::cLogCapture oLog;
        ASSERT_TRUE(pDescription->Merge(pOther.get(), 0).IsOk());
        if (oCase.strLogged == nullptr)
        {
            EXPECT_TRUE(oLog.Entries().empty());
        }
        else
        {
            ASSERT_EQ(oLog.Entries().size(), 1u);
            EXPECT_EQ(oLog.Entries()[0].nLevel, 30);
            EXPECT_EQ(oLog.Entries()[0].strMessage, oCase.strLogged);
        }
        EXPECT_EQ(pDescription->GetHeader()->GetLanguageVersion(), oCase.fAfter);
        const tDate sChange = pDescription->GetHeader()->GetDateChange();
        const vexo_util::cDate oToday = vexo_util::cDate::GetCurrentDate();
        EXPECT_EQ(sChange.ui16Year, oToday.GetYear());
        EXPECT_EQ(sChange.ui16Month, oToday.GetMonth());
        EXPECT_EQ(sChange.ui16Day, oToday.GetDay());
    }
}

// A null argument gives -4 and a source without a header -37. The source is checked before
// anything is taken over, so the struct of the headerless one does not arrive.
TEST_F(DDLDescriptionTest, MergeRefusesWhatItCannotRead)
{
    std::unique_ptr<cDDLDescription> pDescription = MakeDescription(4.0);
    EXPECT_EQ(Code(pDescription->Merge(nullptr, 0)), -4);
    cDDLDescription oHeaderless;
    oHeaderless.AddStruct(new cDDLComplex("sS", 1));
    EXPECT_EQ(Code(pDescription->Merge(&oHeaderless, 0)), -37);
    EXPECT_EQ(pDescription->GetStructByName("sS"), nullptr);
}

// Follows one replacement through the whole merge: tSpeed grows from 16 to 32 bits, the elements
// using it are redirected, and the old object is destroyed afterwards.
TEST_F(DDLDescriptionTest, MergeReplacesResolvesAndDestroysTheReplaced)
{
    std::unique_ptr<cDDLDescription> pDescription = MakeDescription(4.0);
    cDDLDataType* poOld = new cCountedDataType("tSpeed", 16);
    pDescription->AddDatatype(poOld);
    cDDLComplex* poStruct = new cDDLComplex("sCar", 1);
    poStruct->AddElement(MakeElement(poOld, "speed"));
    poStruct->AddElement(MakeElement(poOld, "limit", 2));
    pDescription->AddStruct(poStruct);
    tDDLPropertyVec vecNone;
    cDDLStreamMetaType oNotTaken("meta", "1", vecNone);

    std::unique_ptr<cDDLDescription> pOther = MakeDescription(4.0);
    pOther->AddDatatype(new cDDLDataType("tSpeed", 32, nullptr, "", cDDLAlignment::e1, 1, 2));
    pOther->AddStreamMetaType(new cDDLStreamMetaType(oNotTaken));
    // Only the old tSpeed is of a counted type, so the fall to zero after the merge shows exactly
    // its destruction.
    EXPECT_EQ(LiveObjects(), 1);
    ASSERT_TRUE(pDescription->Merge(pOther.get(), 0).IsOk());
    EXPECT_EQ(LiveObjects(), 0);
    cDDLDataType* poNew = pDescription->GetDataTypeByName("tSpeed");
    ASSERT_NE(poNew, nullptr);
    EXPECT_EQ(poNew->GetNumBits(), 32u);
    // The description received a copy, so the other description keeps its own tSpeed and may be
    // destroyed first.
    EXPECT_NE(poNew, pOther->GetDataTypeByName("tSpeed"));
    // Both elements were created with the old type's address. Had Merge destroyed that type
    // without resolving the elements anew, they would point at freed memory.
    for (const cDDLElement* poElement : poStruct->GetElements())
    {
        EXPECT_EQ(poElement->GetTypeObject(), poNew);
    }
    // Merge leaves out stream meta types, so they stay with the source. Whoever needs them has to
    // bring them over through their own calls.
    EXPECT_TRUE(pDescription->GetStreamMetaTypes().empty());
    EXPECT_EQ(pOther->GetStreamMetaTypes().size(), 1u);
    // The predefined objects are shared by both, not copied.
    EXPECT_EQ(pDescription->GetDataTypeByName("tInt8"), pOther->GetDataTypeByName("tInt8"));
    // The twelve shared types and the one tSpeed: a replacement does not add an entry.
    EXPECT_EQ(pDescription->GetDatatypes().size(), 13u);
}

// The code and the text of the last error are stored separately. An empty description updates the
// code to -20 but leaves the earlier text, so the two may then tell of different failures. The
// result of SetLastDDLError speaks of the storing, not of the error stored.
TEST(DDLErrorTest, LastErrorKeepsTheTextOnAnEmptyDescription)
{
    ASSERT_TRUE(cDDLError::SetLastDDLError(ERR_UNKNOWN_FORMAT, "Error reading description: broken").IsOk());
    EXPECT_EQ(Code(cDDLError::GetLastDDLErrorCode()), -36);
    EXPECT_STREQ(cDDLError::GetLastDDLErrorDescription(), "Error reading description: broken");
    ASSERT_TRUE(cDDLError::SetLastDDLError(ERR_NOT_FOUND, "").IsOk());
    EXPECT_EQ(Code(cDDLError::GetLastDDLErrorCode()), -20);
    EXPECT_STREQ(cDDLError::GetLastDDLErrorDescription(), "Error reading description: broken");
    const tChar* strText = cDDLError::GetLastDDLErrorDescription();
    // Success can be recorded with a text as well. This sets the code back to no error and
    // replaces the text, which the next read then returns.
    ASSERT_TRUE(cDDLError::SetLastDDLError(ERR_NOERROR, "later").IsOk());
    // The thread's copy stays until its next read.
    EXPECT_STREQ(strText, "Error reading description: broken");
    EXPECT_STREQ(cDDLError::GetLastDDLErrorDescription(), "later");
    EXPECT_TRUE(cDDLError::GetLastDDLErrorCode().IsOk());
}

} // namespace
} // namespace vexo_ddl_test
