// The repair: references resolved again by name, what cannot be resolved
// removed, and the walks that always end.
#include "ddl_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vexo_ddl_test
{
namespace
{

// Runs cDDLRepair as a visitor over small descriptions and checks what it leaves behind. Tests add
// objects whose references point at local stand-alone objects the description does not hold, start
// the walk through Repair or Merge, then compare names and pointers. A reference is expected to
// end at the description's own object of the same name, to become null, or to take its holder out
// of the list, depending on the kind. Counted streams and elements show that removed objects are
// also destroyed.
typedef std::vector<std::string> tNames;

/// A description without defaults holding a data type, a base unit, a
/// prefix and structures sA and sB.
class DDLRepairTest : public testing::Test
{
protected:
    // The description must exist before anything is added. The Add calls hand the objects over,
    // and the raw pointers are kept so that tests can compare identities later.
    void SetUp() override
    {
        m_pDescription = std::make_unique<cDDLDescription>(
            MakeHeader(4.0), tDDLUnitVec(true), tDDLBaseunitVec(true), tDDLPrefixVec(true), tDDLDTVec(true),
            tDDLComplexVec(true), tDDLStreamVec(true), tDDLEnumVec(true), false);
        m_poType = new cDDLDataType("tInt", 32);
        m_poMetre = new cDDLBaseunit("Metre", "m", "");
        m_poKilo = new cDDLPrefix("kilo", "k", 3);
        m_poStructA = new cDDLComplex("sA", 1);
        m_poStructB = new cDDLComplex("sB", 1);
        m_pDescription->AddDatatype(m_poType);
        m_pDescription->AddBaseunit(m_poMetre);
        m_pDescription->AddPrefix(m_poKilo);
        m_pDescription->AddStruct(m_poStructA);
        m_pDescription->AddStruct(m_poStructB);
    }

    void TearDown() override
    {
        // The description goes first because it owns the counted objects; counting before that
        // would report those still in use. Anything left afterwards was taken out of a list
        // without being deleted.
        m_pDescription.reset();
        EXPECT_EQ(LiveObjects(), 0);
    }

    // Starts at the description, because the visitor needs one to look names up in. A new visitor
    // is used per run, so nothing carries over between two repairs in one test.
    tResult Repair()
    {
        cDDLRepair oRepair;
        return m_pDescription->Accept(&oRepair);
    }

    // Owns the objects behind the pointers below, which are borrowed and go stale once a merge or
    // removal replaces the object.
    std::unique_ptr<cDDLDescription> m_pDescription;
    cDDLDataType* m_poType = nullptr;
    cDDLBaseunit* m_poMetre = nullptr;
    cDDLPrefix* m_poKilo = nullptr;
    cDDLComplex* m_poStructA = nullptr;
    cDDLComplex* m_poStructB = nullptr;
};

// Empty lists are no error for the walk, while a null description is refused with -4.
TEST_F(DDLRepairTest, EmptyDescription)
{
    cDDLDescription oEmpty(MakeHeader(4.0), tDDLUnitVec(true), tDDLBaseunitVec(true), tDDLPrefixVec(true),
                           tDDLDTVec(true), tDDLComplexVec(true), tDDLStreamVec(true), tDDLEnumVec(true), false);
    cDDLRepair oRepair;
    EXPECT_TRUE(oEmpty.Accept(&oRepair).IsOk());
    EXPECT_EQ(Code(oRepair.VisitDDL(nullptr)), -4);
}

TEST_F(DDLRepairTest, StreamsWithoutTheirStructAreRemoved)
{
    cDDLComplex oGone("sGone", 1);
    // Bad streams stand first, in the middle and last, with good ones between them. A walk that
    // loses its place after a removal would skip one or stop early.
    for (const char* strName : {"a_bad", "b_good", "c_bad", "d_good", "e_bad"})
    {
        const tBool bBad = std::string(strName).find("bad") != std::string::npos;
        m_pDescription->AddStream(new cCountedStream(bBad ? &oGone : m_poStructA, strName));
    }
    // A default-constructed stream has no structure at all and must go like those whose structure
    // is unknown.
    m_pDescription->AddStream(new cCountedStream());
    ASSERT_TRUE(Repair().IsOk());
    EXPECT_EQ(NamesOf(m_pDescription->GetStreams()), (tNames{"b_good", "d_good"}));
    // Six counted streams went in; the three bad ones and the default-constructed one were
    // destroyed, not just unlisted.
    EXPECT_EQ(LiveObjects(), 2);
}

// The parts of a stream look their structure up in the struct list alone, and the parts that fail
// leave while the stream itself stays.
TEST_F(DDLRepairTest, StreamStructsResolveAmongStructsOnly)
{
    cDDLComplex oGone("sGone", 1);
    cDDLStream* poStream = new cDDLStream(m_poStructA, "st");
    poStream->AddStruct(new cDDLStreamStruct(m_poStructB, 0, "first"));
    poStream->AddStruct(new cDDLStreamStruct(&oGone, 4, "gone"));
    poStream->AddStruct(new cDDLStreamStruct());
    // No name is passed, so this part goes by the name of its structure, the "sA" expected below.
    poStream->AddStruct(new cDDLStreamStruct(m_poStructA, 8));
    m_pDescription->AddStream(poStream);
    // A data type of the struct's name is no structure.
    m_pDescription->AddDatatype(new cDDLDataType("sGone", 8));
    ASSERT_TRUE(Repair().IsOk());
    EXPECT_EQ(NamesOf(poStream->GetStructs()), (tNames{"first", "sA"}));
    EXPECT_EQ(poStream->GetStructs()[0]->GetTypeObject(), m_poStructB);
}

// An element survives if its type is found as a data type or as a structure. A missing type, or
// none at all, removes it.
TEST_F(DDLRepairTest, ElementsWithoutTheirTypeAreRemoved)
{
    cDDLDataType oGone("tGone", 8);
    m_poStructA->AddElement(MakeElement(m_poType, "first"));
    m_poStructA->AddElement(MakeElement(&oGone, "gone", 4));
    m_poStructA->AddElement(MakeElement(m_poStructB, "nested", 5));
    // Counted, so TearDown notices if the repair drops this element without deleting it.
    m_poStructA->AddElement(new cCountedElement());
    m_poStructA->AddElement(MakeElement(m_poType, "last", 9));
    ASSERT_TRUE(Repair().IsOk());
    EXPECT_EQ(NamesOf(m_poStructA->GetElements()), (tNames{"first", "nested", "last"}));
    // Removals shift the indexes: "nested" was added third and now stands at 1.
    EXPECT_EQ(m_poStructA->GetElements()[1]->GetTypeObject(), m_poStructB);
    EXPECT_EQ(m_poStructA->GetElements()[2]->GetTypeObject(), m_poType);
}

// The failing child is removed by its name, and that search finds the first match. Here "twice,
// other, twice" first loses the intact "twice" at the front; the failing one is then still there
// and goes in turn, leaving "other". Children sharing a name with a failing one are therefore not
// kept.
TEST_F(DDLRepairTest, AnEarlierChildOfTheFailingNameGoesFirst)
{
    cDDLDataType oGone("tGone", 8);
    m_poStructA->AddElement(MakeElement(m_poType, "twice"));
    m_poStructA->AddElement(MakeElement(m_poType, "other", 4));
    m_poStructA->AddElement(MakeElement(&oGone, "twice", 8));
    ASSERT_TRUE(Repair().IsOk());
    EXPECT_EQ(NamesOf(m_poStructA->GetElements()), (tNames{"other"}));
}

TEST_F(DDLRepairTest, TypesResolveInTheOrderDataTypeStructEnum)
{
    cDDLDataType oOldType("shared", 8);
    cDDLComplex* poSharedStruct = new cDDLComplex("shared", 1);
    cDDLEnum* poEnum = new cDDLEnum(m_poType, "eOnly", tEnumNameValueVec());
    m_pDescription->AddStruct(poSharedStruct);
    m_pDescription->AddEnum(poEnum);
    // The element points to a local data type, but the only "shared" in the description is a
    // structure, so the repair moves the pointer there.
    m_poStructA->AddElement(MakeElement(&oOldType, "a"));
    m_poStructA->AddElement(MakeElement(poEnum, "b"));
    ASSERT_TRUE(Repair().IsOk());
    EXPECT_EQ(m_poStructA->GetElements()[0]->GetTypeObject(), poSharedStruct);
    EXPECT_EQ(m_poStructA->GetElements()[1]->GetTypeObject(), poEnum);
    cDDLDataType* poSharedType = new cDDLDataType("shared", 16);
    m_pDescription->AddDatatype(poSharedType);
    ASSERT_TRUE(Repair().IsOk());
    // The pointer to the structure was still valid, yet the second repair moves it: names are
    // looked up again on each run, and data types come before structures.
    EXPECT_EQ(m_poStructA->GetElements()[0]->GetTypeObject(), poSharedType);
}

// Unlike a missing type, a missing unit does not cost the element or data type its place; only the
// unit reference is set to null.
TEST_F(DDLRepairTest, UnitsResolveAmongBaseunitsThenUnits)
{
    cDDLBaseunit oGoneUnit("Gone", "g", "");
    cDDLUnit* poSpeed = new cDDLUnit("speed", "1", "1", 0.0);
    cDDLUnit* poMetreUnit = new cDDLUnit("Metre", "1", "1", 0.0);
    m_pDescription->AddUnit(poSpeed);
    m_pDescription->AddUnit(poMetreUnit);
    m_poStructA->AddElement(MakeElement(m_poType, "unknown", 0, &oGoneUnit));
    m_poStructA->AddElement(MakeElement(m_poType, "speed", 4, poSpeed));
    // Points to a unit that the description does hold, but a base unit is also called "Metre" and
    // base units are searched first, so the pointer changes to m_poMetre.
    m_poStructA->AddElement(MakeElement(m_poType, "metre", 8, poMetreUnit));
    m_poStructA->AddElement(MakeElement(m_poType, "none", 12));
    cDDLDataType* poTyped = new cDDLDataType("tDistance", 32, &oGoneUnit);
    m_pDescription->AddDatatype(poTyped);
    ASSERT_TRUE(Repair().IsOk());
    const tDDLElementVec& vecElements = m_poStructA->GetElements();
    // Checked with ASSERT because the lines below index up to 3.
    ASSERT_EQ(vecElements.size(), 4u);
    EXPECT_EQ(vecElements[0]->GetUnitObject(), nullptr);
    EXPECT_EQ(vecElements[1]->GetUnitObject(), poSpeed);
    EXPECT_EQ(vecElements[2]->GetUnitObject(), m_poMetre);
    EXPECT_EQ(vecElements[3]->GetUnitObject(), nullptr);
    EXPECT_EQ(poTyped->GetUnitObject(), nullptr);
}

// A reference unit needs both its unit and its prefix to be found. If either fails it is removed
// by name, so intact entries of the same name can go with it.
TEST_F(DDLRepairTest, ReferenceUnitsWithoutUnitOrPrefixAreRemoved)
{
    cDDLPrefix oGonePrefix("gone", "g", 1);
    cDDLBaseunit oGoneUnit("Gone", "g", "");
    cDDLUnit* poUnit = new cDDLUnit("mixed", "1", "1", 0.0);
    // This entry is intact. It is lost all the same because the next one has the same name "Metre"
    // and fails on its prefix.
    poUnit->AddRefUnit(new cDDLRefUnit(m_poMetre, 1, m_poKilo));
    poUnit->AddRefUnit(new cDDLRefUnit(m_poMetre, 2, &oGonePrefix));
    poUnit->AddRefUnit(new cDDLRefUnit(&oGoneUnit, 1, m_poKilo));
    poUnit->AddRefUnit(new cDDLRefUnit(m_poMetre, 3, nullptr));
    m_pDescription->AddUnit(poUnit);
    // No intact entry here: one fails on the unit and the other on the prefix, so the walk has to
    // cope with a list that empties under it.
    cDDLUnit* poAllFail = new cDDLUnit("allfail", "1", "1", 0.0);
    poAllFail->AddRefUnit(new cDDLRefUnit(&oGoneUnit, 1, m_poKilo));
    poAllFail->AddRefUnit(new cDDLRefUnit(m_poMetre, 1, &oGonePrefix));
    m_pDescription->AddUnit(poAllFail);
    ASSERT_TRUE(Repair().IsOk());
    // The prefix failure of Metre takes the first Metre first, then itself.
    EXPECT_TRUE(poUnit->GetRefUnits().empty());
    EXPECT_TRUE(poAllFail->GetRefUnits().empty());

    cDDLUnit* poGood = new cDDLUnit("good", "1", "1", 0.0);
    poGood->AddRefUnit(new cDDLRefUnit(m_poMetre, 1, m_poKilo));
    // A unit may refer to itself. No base unit is called "good", so the search goes on to the
    // units and finds poGood; the repair must not follow that reference round in a circle.
    poGood->AddRefUnit(new cDDLRefUnit(poGood, 2, m_poKilo));
    m_pDescription->AddUnit(poGood);
    ASSERT_TRUE(Repair().IsOk());
    EXPECT_EQ(NamesOf(poGood->GetRefUnits()), (tNames{"Metre", "good"}));
}

// An enum whose type is unknown keeps its place with a null type, whereas elements and streams are
// removed. Code reading enums after a repair must expect that null.
TEST_F(DDLRepairTest, EnumsWithoutTheirTypeStay)
{
    cDDLDataType oGone("tGone", 8);
    cDDLEnum* poEnum = new cDDLEnum(&oGone, "eE", {{"A", "0"}});
    cDDLEnum* poKept = new cDDLEnum(m_poType, "eKept", {{"A", "0"}});
    m_pDescription->AddEnum(poEnum);
    m_pDescription->AddEnum(poKept);
    ASSERT_TRUE(Repair().IsOk());
    EXPECT_EQ(NamesOf(m_pDescription->GetEnums()), (tNames{"eE", "eKept"}));
    EXPECT_EQ(poEnum->GetTypeObject(), nullptr);
    EXPECT_EQ(poKept->GetTypeObject(), m_poType);
}

TEST_F(DDLRepairTest, EnumUnitsAreResolvedLikeDataTypeUnits)
{
    cDDLBaseunit oGoneUnit("Gone", "g", "");
    // Has the same name as the description's base unit but is another object, so the final
    // comparison proves that the pointer was really replaced.
    cDDLBaseunit oOtherMetre("Metre", "m", "");
    cDDLEnum* poGone = new cDDLEnum(m_poType, "eGone", {{"A", "0"}}, &oGoneUnit);
    cDDLEnum* poMetre = new cDDLEnum(m_poType, "eMetre", {{"A", "0"}}, &oOtherMetre);
    m_pDescription->AddEnum(poGone);
    m_pDescription->AddEnum(poMetre);
    ASSERT_TRUE(Repair().IsOk());
    EXPECT_EQ(poGone->GetUnitObject(), nullptr);
    EXPECT_EQ(poMetre->GetUnitObject(), m_poMetre);
}

// Calls the visits directly, without a walk, so the visitor has no description. Object kinds with
// nothing to resolve succeed, the kinds it repairs give -4, and meta types and properties give
// -16.
TEST(DDLRepairVisitTest, SingleVisits)
{
    cDDLRepair oRepair;
    cDDLHeader oHeader;
    cDDLExtDeclaration oExtDeclaration;
    cDDLBaseunit oBaseunit;
    cDDLPrefix oPrefix;
    cDDLStreamMetaType oMetaType;
    cDDLProperty oProperty;
    cDDLUnit oUnit;
    cDDLRefUnit oRefUnit;
    cDDLDataType oDataType;
    cDDLComplex oStruct;
    cDDLElement oElement;
    cDDLEnum oEnum;
    cDDLStream oStream;
    cDDLStreamStruct oStreamStruct;
    struct tCase
    {
        const char* strVisit;
        std::function<tResult()> fnVisit;
        tInt32 nCode;
    };
    // The null rows need the cast to pick an overload, since a bare nullptr fits several Visit
    // methods.
    const tCase aCases[] = {
        {"header", [&] { return oRepair.Visit(&oHeader); }, 0},
        {"ext declaration", [&] { return oRepair.Visit(&oExtDeclaration); }, 0},
        {"base unit", [&] { return oRepair.Visit(&oBaseunit); }, 0},
        {"prefix", [&] { return oRepair.Visit(&oPrefix); }, 0},
        {"stream meta type", [&] { return oRepair.Visit(&oMetaType); }, -16},
        {"property", [&] { return oRepair.Visit(&oProperty); }, -16},
        // Without a description the repairing visits refuse.
        {"unit", [&] { return oRepair.Visit(&oUnit); }, -4},
        {"reference unit", [&] { return oRepair.Visit(&oRefUnit); }, -4},
        {"data type", [&] { return oRepair.Visit(&oDataType); }, -4},
        {"struct", [&] { return oRepair.Visit(&oStruct); }, -4},
        {"element", [&] { return oRepair.Visit(&oElement); }, -4},
        {"enum", [&] { return oRepair.Visit(&oEnum); }, -4},
        {"stream", [&] { return oRepair.Visit(&oStream); }, -4},
        {"stream struct", [&] { return oRepair.Visit(&oStreamStruct); }, -4},
        {"null unit", [&] { return oRepair.Visit(static_cast<cDDLUnit*>(nullptr)); }, -4},
        {"null element", [&] { return oRepair.Visit(static_cast<cDDLElement*>(nullptr)); }, -4},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strVisit);
        EXPECT_EQ(Code(oCase.fnVisit()), oCase.nCode);
    }
}

// A stream named out of the sorted order cannot be found by its name: the
// repair then removes the failing stream itself instead of trying forever.
TEST_F(DDLRepairTest, FailingStreamOutOfNameOrderIsRemoved)
{
    struct tCase
    {
        const char* strHow;
        std::function<tVoid()> fnDisorder;
    };
    // Three ways to break the name order: renaming through the description, moving index 0 to 2,
    // and renaming the object behind the description's back. Each hits the stream whose structure
    // is unknown.
    const tCase aCases[] = {
        {"RenameStream", [this] { m_pDescription->RenameStream("a", "z"); }},
        {"MoveStream", [this] { m_pDescription->MoveStream(0, 2); }},
        {"renamed object", [this] { m_pDescription->GetStreams()[0]->SetName("zz"); }},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strHow);
        cDDLComplex oGone("sGone", 1);
        // Empties the stream list before each row; streams left from the previous row would spoil
        // both the size and the live count.
        m_pDescription->CloneStreams(tDDLStreamVec(true));
        m_pDescription->AddStream(new cCountedStream(&oGone, "a"));
        m_pDescription->AddStream(new cCountedStream(m_poStructA, "b"));
        m_pDescription->AddStream(new cCountedStream(m_poStructB, "c"));
        // Must follow the additions, as it acts on the stream "a" at index 0.
        oCase.fnDisorder();
        ASSERT_TRUE(Repair().IsOk());
        EXPECT_EQ(m_pDescription->GetStreams().size(), 2u);
        EXPECT_EQ(LiveObjects(), 2);
        for (const cDDLStream* poStream : m_pDescription->GetStreams())
        {
            // Identity is checked rather than names, because the rows rename the failing stream
            // differently.
            EXPECT_NE(poStream->GetTypeObject(), &oGone);
        }
    }
    // Every later merge ends too.
    m_pDescription->AddStream(new cCountedStream(m_poStructA, "a"));
    m_pDescription->RenameStream("a", "zzz");
    // Erasing takes the structure off the list without destroying it, so the next line takes
    // ownership. The streams "b" and "zzz" still point to it at this stage.
    m_pDescription->GetStructs().erase(m_pDescription->GetStructs().FindIt("sA"));
    std::unique_ptr<cDDLComplex> pStructA(m_poStructA);
    cDDLDescription oOther(MakeHeader(4.0), tDDLUnitVec(true), tDDLBaseunitVec(true), tDDLPrefixVec(true),
                           tDDLDTVec(true), tDDLComplexVec(true), tDDLStreamVec(true), tDDLEnumVec(true), false);
    // The other description is empty, so the merge brings nothing in, but it still repairs: "b"
    // and "zzz" no longer find "sA" and go, and "c" with "sB" stays.
    ASSERT_TRUE(m_pDescription->Merge(&oOther, 0).IsOk());
    EXPECT_EQ(NamesOf(m_pDescription->GetStreams()), (tNames{"c"}));
}

// A stream whose structure shares its name with a data type used to keep its
// pointer; a merge that replaced the structure then left it dangling.
TEST_F(DDLRepairTest, StreamStructNamedLikeADataTypeFollowsTheMerge)
{
    // Gives the name "sA" to a data type as well as to the structure, so a lookup that tried data
    // types first would find the wrong kind of object.
    m_pDescription->AddDatatype(new cDDLDataType("sA", 8));
    cDDLStream* poStream = new cDDLStream(m_poStructA, "stA");
    poStream->AddStruct(new cDDLStreamStruct(m_poStructA, 0, "part"));
    m_pDescription->AddStream(poStream);

    cDDLDescription oOther(MakeHeader(4.0), tDDLUnitVec(true), tDDLBaseunitVec(true), tDDLPrefixVec(true),
                           tDDLDTVec(true), tDDLComplexVec(true), tDDLStreamVec(true), tDDLEnumVec(true), false);
    oOther.AddStruct(new cDDLComplex("sA", 2, "newer", cDDLAlignment::e1, tDDLElementVec(), 2));
    ASSERT_TRUE(m_pDescription->Merge(&oOther, 0).IsOk());
    // Fetched by name because the merge replaced the structure; m_poStructA must not be used from
    // here on.
    cDDLComplex* poNewA = m_pDescription->GetStructByName("sA");
    ASSERT_NE(poNewA, nullptr);
    EXPECT_STREQ(poNewA->GetComment().GetPtr(), "newer");
    ASSERT_EQ(m_pDescription->GetStreams().size(), 1u);
    EXPECT_EQ(poStream->GetTypeObject(), poNewA);
    // The part inside the stream holds a reference of its own, which has to follow the new
    // structure just as the stream's does.
    EXPECT_EQ(poStream->GetStructs()[0]->GetTypeObject(), poNewA);
    EXPECT_STREQ(poStream->GetType().GetPtr(), "sA");

    // Without a structure of the name the stream goes, data type or not.
    cDDLComplex oGone("sGone", 1);
    m_pDescription->AddDatatype(new cDDLDataType("sGone", 8));
    m_pDescription->AddStream(new cCountedStream(&oGone, "stGone"));
    // This visitor has not been given a description, so it refuses even an intact stream and
    // removes nothing; "stA" is still there after the real repair.
    EXPECT_EQ(Code(cDDLRepair().Visit(poStream)), -4);
    ASSERT_TRUE(Repair().IsOk());
    EXPECT_EQ(NamesOf(m_pDescription->GetStreams()), (tNames{"stA"}));
    // The one counted stream, "stGone", was destroyed along with its removal.
    EXPECT_EQ(LiveObjects(), 0);
}

} // namespace
} // namespace vexo_ddl_test
