// DDLRepair: references looked up again by name, what cannot be resolved
// removed.
#include "description_support.h"

#include <ddl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace ddl;
using ddl_test::makeDataType;
using ddl_test::makeDescription;
using ddl_test::makeStruct;
using ku_util::result::SUCCESS;

// Lists the names in container order, so a single comparison checks both which streams are left
// after a repair and how they are ordered.
std::vector<std::string> streamNames(const DDLDescription& description)
{
    std::vector<std::string> names;
    for (const DDLStream* stream : description.getStreams())
    {
        names.push_back(stream->getName());
    }
    return names;
}

// Covers the three outcomes for a stream's type: "tOutside" matches nothing in the description and
// the stream goes, "tOwn" matches a struct, and "tTyped" matches only a data type.
TEST(DDLRepair, StreamsWhoseTypeNamesNothingAreRemoved)
{
    std::unique_ptr<DDLDescription> description = makeDescription();
    // Lives on the stack and is never added to the description, so a lookup of "tOutside" finds
    // nothing although the stream's pointer to it is valid.
    DDLComplex outside("tOutside", 1);
    DDLComplex* own = makeStruct("tOwn", nullptr);
    description->addStruct(own);
    description->addDatatype(makeDataType("tTyped", ""));
    // Shares only its name with the data type added above. No struct "tTyped" exists in the
    // description, so the data type is the sole match.
    DDLComplex typed_outside("tTyped", 1);
    description->addStream(new DDLStream(&outside, "lost"));
    description->addStream(new DDLStream(own, "own"));
    DDLStream* typed = new DDLStream(&typed_outside, "typed");
    description->addStream(typed);

    DDLRepair repair;
    EXPECT_EQ(repair.visitDDL(description.get()), SUCCESS);
    EXPECT_EQ(streamNames(*description), (std::vector<std::string>{"own", "typed"}));
    // A data type of the type's name keeps the stream as it was.
    EXPECT_EQ(typed->getTypeObject(), &typed_outside);
}

// Here the streams' own type "tOwn" resolves, so both streams stay and only entries in their lists
// of stream structs can be dropped.
TEST(DDLRepair, StreamStructsWhoseTypeNamesNothingAreRemoved)
{
    std::unique_ptr<DDLDescription> description = makeDescription();
    DDLComplex* own = makeStruct("tOwn", nullptr);
    description->addStruct(own);
    DDLComplex outside("tOutside", 1);
    DDLStreamStruct first(own, 0, "first");
    DDLStreamStruct second(&outside, 4, "second");
    DDLStream* stream = new DDLStream(own, "stream", "", {&first, &second});
    description->addStream(stream);
    // Two entries of one name, the second failing: the first pass removes
    // the first of that name, the next one the failing entry.
    DDLStreamStruct twin_ok(own, 0, "twin");
    DDLStreamStruct twin_lost(&outside, 4, "twin");
    DDLStream* twins = new DDLStream(own, "twins", "", {&twin_ok, &twin_lost});
    description->addStream(twins);

    DDLRepair repair;
    EXPECT_EQ(repair.visitDDL(description.get()), SUCCESS);
    // The size has to be asserted before index 0 is read, because an empty list would otherwise be
    // indexed.
    ASSERT_EQ(stream->getStructs().size(), 1u);
    EXPECT_EQ(stream->getStructs()[0]->getName(), "first");
    EXPECT_TRUE(twins->getStructs().empty());
}

// Contrasts two kinds of lost reference: an element whose type cannot be found is removed, while a
// lost unit, or the lost type of an enum, is set to null and its holder stays.
TEST(DDLRepair, ElementsUnitsAndEnums)
{
    std::unique_ptr<DDLDescription> description = makeDescription();
    DDLDataType* value = makeDataType("tValue", "");
    description->addDatatype(value);
    DDLDataType outside("tOutside", 8);
    DDLBaseunit lost_unit("Lost", "", "", 1);
    // The struct's first element, "value", has a type that resolves and a unit that does not. It
    // must survive with its type intact and its unit cleared.
    DDLComplex* ddl_struct = makeStruct("tStruct", value, &lost_unit);
    ddl_struct->addElement(
        new DDLElement(&outside, "lost", 1, 1, DDLByteorder::e_le, DDLAlignment::e1));
    description->addStruct(ddl_struct);
    DDLEnum* ddl_enum = new DDLEnum(&outside, "tEnum", {{"A", "1"}});
    description->addEnum(ddl_enum);
    DDLDataType* data_type = new DDLDataType("tWithUnit", 8, &lost_unit);
    description->addDatatype(data_type);

    DDLRepair repair;
    EXPECT_EQ(repair.visitDDL(description.get()), SUCCESS);
    ASSERT_EQ(ddl_struct->getElements().size(), 1u);
    const DDLElement* kept = ddl_struct->getElements()[0];
    EXPECT_EQ(kept->getName(), "value");
    EXPECT_EQ(kept->getTypeObject(), value);
    EXPECT_EQ(kept->getUnitObject(), nullptr);
    EXPECT_EQ(ddl_enum->getTypeObject(), nullptr);
    EXPECT_EQ(data_type->getUnitObject(), nullptr);
    // Looking the data type up by name shows that clearing its unit left it registered in the
    // description as the same object.
    EXPECT_EQ(description->getDataTypeByName("tWithUnit"), data_type);
}

TEST(DDLRepair, ReferenceUnits)
{
    std::unique_ptr<DDLDescription> description = makeDescription();
    DDLPrefix* kilo = new DDLPrefix("kilo", "k", 3, 1);
    description->addPrefix(kilo);
    DDLUnit* fortnight = new DDLUnit("fortnight", "1209600", "1", 0.0);
    description->addUnit(fortnight);
    // Has the name of the description's own unit but is a different object, so a reference to it
    // can be repaired by a lookup of "fortnight".
    DDLUnit outside_unit("fortnight", "1", "1", 0.0);
    DDLPrefix outside_prefix("mega", "M", 6, 1);
    DDLRefUnit by_unit(&outside_unit, 1, kilo);
    // The opposite case: the unit belongs to the description, but no prefix "mega" does, and that
    // alone makes the reference fail.
    DDLRefUnit lost_prefix(fortnight, 1, &outside_prefix);
    DDLUnit* unit = new DDLUnit("speed", "1", "1", 0.0, {&by_unit, &lost_prefix});
    description->addUnit(unit);

    DDLRepair repair;
    EXPECT_EQ(repair.visitDDL(description.get()), SUCCESS);
    // The first pass removes the first reference unit named "fortnight"
    // (the passing one), the next pass the one with the missing prefix.
    EXPECT_TRUE(unit->getRefUnits().empty());

    DDLRefUnit resolved(&outside_unit, 2, kilo);
    // Refills the list that the first repair emptied, now with a single resolvable reference and
    // no second entry of the same name. The repair must then redirect it from outside_unit to
    // fortnight rather than remove it.
    unit->cloneRefUnits({&resolved});
    EXPECT_EQ(repair.visitDDL(description.get()), SUCCESS);
    ASSERT_EQ(unit->getRefUnits().size(), 1u);
    EXPECT_EQ(unit->getRefUnits()[0]->getUnitObject(), fortnight);
    EXPECT_EQ(unit->getRefUnits()[0]->getPrefixObject(), kilo);
}

TEST(DDLRepair, NullArgumentsAndTheDescriptionOfTheWalk)
{
    DDLRepair repair;
    EXPECT_EQ(repair.visitDDL(nullptr), ERR_POINTER);
    std::unique_ptr<DDLDescription> description = makeDescription();
    DDLDataType* value = makeDataType("tValue", "");
    description->addDatatype(value);
    DDLElement element(value, "value", 0, 1, DDLByteorder::e_le, DDLAlignment::e1);
    // Without a walk under way there is nothing to look names up in.
    EXPECT_EQ(repair.visit(&element), ERR_POINTER);
    EXPECT_EQ(repair.visitDDL(description.get()), SUCCESS);
    // The same visit fails again after a completed walk: the repair does not keep the description
    // beyond visitDDL, so a later single visit cannot look names up in it.
    EXPECT_EQ(repair.visit(&element), ERR_POINTER);

    // The casts choose the overload, since a bare nullptr would fit several. A null data type is
    // an error, whereas the four kinds below succeed even on null.
    EXPECT_EQ(repair.visit(static_cast<DDLDataType*>(nullptr)), ERR_POINTER);
    EXPECT_EQ(repair.visit(static_cast<DDLHeader*>(nullptr)), SUCCESS);
    EXPECT_EQ(repair.visit(static_cast<DDLBaseunit*>(nullptr)), SUCCESS);
    EXPECT_EQ(repair.visit(static_cast<DDLPrefix*>(nullptr)), SUCCESS);
    EXPECT_EQ(repair.visit(static_cast<DDLExtDeclaration*>(nullptr)), SUCCESS);
    DDLStreamMetaType meta("meta", "1");
    DDLProperty property("p", "tInt32");
    EXPECT_EQ(repair.visit(&meta), ERR_NOT_IMPL);
    EXPECT_EQ(repair.visit(&property), ERR_NOT_IMPL);
}

TEST(DDLRepair, AFailingStreamOutOfOrderInASortedContainerIsRemoved)
{
    // Renames and moves put a sorted container out of order, where a removal
    // by name misses the stream; the repair removes the stream itself.
    for (const bool renamed : {true, false})
    {
        SCOPED_TRACE(renamed ? "renamed" : "moved");
        std::unique_ptr<DDLDescription> description = makeDescription();
        DDLComplex* own = makeStruct("tOwn", nullptr);
        description->addStruct(own);
        DDLComplex outside("tOutside", 1);
        description->addStream(new DDLStream(&outside, "A"));
        description->addStream(new DDLStream(own, "B"));
        description->addStream(new DDLStream(own, "C"));
        if (renamed)
        {
            ASSERT_EQ(description->renameStream("A", "Z"), SUCCESS);
        }
        else
        {
            ASSERT_EQ(description->moveStream(0, 2), SUCCESS);
        }
        DDLRepair repair;
        EXPECT_EQ(repair.visitDDL(description.get()), SUCCESS);
        EXPECT_EQ(streamNames(*description), (std::vector<std::string>{"B", "C"}));
    }
}

TEST(DDLRepair, StreamsFollowAReplacedStructAlsoWhenADataTypeBearsItsName)
{
    // The target's struct tTwin is replaced by the other's and deleted: the
    // stream and the stream struct must point at the replacement.
    std::unique_ptr<DDLDescription> target = makeDescription();
    // This data type is what makes the case hard. A stream whose type name matches a data type can
    // be left as it was, which here would leave it pointing at the deleted struct, so the struct
    // of that name has to be considered too.
    target->addDatatype(makeDataType("tTwin", ""));
    DDLComplex* own = makeStruct("tTwin", nullptr);
    target->addStruct(own);
    DDLStreamStruct part(own, 0, "part");
    target->addStream(new DDLStream(own, "stream", "", {&part}));

    std::unique_ptr<DDLDescription> other = makeDescription();
    other->addStruct(makeStruct("tTwin", nullptr));
    // Both structs are called "tTwin" and built alike, so the comment text is what tells the
    // replacement from the target's former struct.
    other->getStructByName("tTwin")->setComment("replacement");
    EXPECT_EQ(target->merge(*other, 0), SUCCESS);

    const DDLComplex* replacement = target->getStructByName("tTwin");
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->getComment(), "replacement");
    const DDLStream* stream = target->getStreamByName("stream");
    ASSERT_NE(stream, nullptr);
    // Compares addresses, because the name "tTwin" would look right for either struct. After the
    // merge, own must no longer be dereferenced.
    EXPECT_EQ(stream->getTypeObject(), replacement);
    ASSERT_EQ(stream->getStructs().size(), 1u);
    EXPECT_EQ(stream->getStructs()[0]->getTypeObject(), replacement);
    EXPECT_EQ(stream->getType(), "tTwin");
}

TEST(DDLRepair, ReplacementDuringCopyInIsRepairedBeforeTheOldObjectGoes)
{
    // Copy-in with merge defaults of two data types of one name: the copy of
    // the earlier one is replaced, and the struct element that used it
    // follows the replacement.
    std::unique_ptr<DDLDescription> description = makeDescription(DDLVersion(4, 0), true);
    DDLDataType* first = makeDataType("tTwin", "earlier");
    description->addDatatype(first);
    // The struct's element points at first, the object about to be replaced, so it would dangle if
    // the repair ran only after the deletion.
    description->addStruct(makeStruct("tStruct", first));
    DDLContainer<DDLDataType> more(false);
    DDLDataType later("tTwin", 8, nullptr, "later");
    more.insert(&later);
    description->mergeDatatypes(more, 0);
    const DDLDataType* replacement = description->getDataTypeByName("tTwin");
    EXPECT_EQ(replacement->getDescription(), "later");
    // The description holds its own copy, not the local object that was handed in through the
    // container.
    EXPECT_NE(replacement, &later);
    EXPECT_EQ(description->getStructByName("tStruct")->getElements()[0]->getTypeObject(),
              replacement);
}

} // namespace
