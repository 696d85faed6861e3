// The object helpers of DDL: name compares, copying, deleting and moving.
#include <ddl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace ddl;

// Names compare without regard to case and across object kinds. Null matches nothing, not even
// another null, so a true result also tells the caller that both pointers can be read.
TEST(DDLHelpers, IsEqualIgnoresCase)
{
    DDLBaseunit speed("Speed", "", "", 1);
    DDLBaseunit upper("SPEED", "", "", 1);
    // Another kind of object whose name begins with "Speed": a compare that stopped at the end of
    // the shorter name would wrongly match it.
    DDLPrefix other("Speedy", "", 0, 1);
    EXPECT_TRUE(DDL::isEqual(&speed, &upper));
    EXPECT_FALSE(DDL::isEqual(&speed, &other));
    EXPECT_FALSE(DDL::isEqual(&speed, nullptr));
    EXPECT_FALSE(DDL::isEqual(nullptr, &speed));
    EXPECT_FALSE(DDL::isEqual(nullptr, nullptr));
}

// Unlike isEqual, the order depends on case: 'P' (0x50) is a smaller byte than 'p' (0x70), so
// "SPEED" comes before "Speed" although the two count as equal names.
TEST(DDLHelpers, IsSortedByBytes)
{
    DDLBaseunit speed("Speed", "", "", 1);
    DDLBaseunit upper("SPEED", "", "", 1);
    EXPECT_TRUE(DDL::isSorted(&upper, &speed));
    EXPECT_FALSE(DDL::isSorted(&speed, &upper));
    // An object never comes before itself. Sorting algorithms need this strict order; a "less or
    // equal" would break them.
    EXPECT_FALSE(DDL::isSorted(&speed, &speed));
    // Null sorts behind every object, and two nulls are not ordered against each other, which
    // keeps the order strict here too.
    EXPECT_TRUE(DDL::isSorted(&speed, nullptr));
    EXPECT_FALSE(DDL::isSorted(nullptr, &speed));
    EXPECT_FALSE(DDL::isSorted(nullptr, nullptr));
}

// The return value of deleteChild tells the caller what happened: the same pointer means the
// object is shared and still alive, null means it was freed. Clone follows the same split and
// copies only objects that are not predefined.
TEST(DDLHelpers, CloneAndDeleteChildOfOwnedAndPredefined)
{
    const DDLDefault* defaults = DDLDefault::getInstance(DDLVersion(4, 0), false);
    DDLDataType* predefined = const_cast<DDLDataType*>(defaults->GetDefaultDTs().find("tUInt8"));
    ASSERT_NE(predefined, nullptr);
    EXPECT_EQ(DDL::clone(predefined), predefined);
    EXPECT_EQ(DDL::ref(predefined), predefined);
    EXPECT_EQ(DDL::deleteChild(predefined), predefined);
    // The decision must not depend on the static type: through the root interface the object is
    // still recognised as predefined.
    IDDL* as_iddl = predefined;
    EXPECT_EQ(DDL::deleteChild(as_iddl), predefined);
    // Reads the object after two deleteChild calls, which would touch freed memory if either had
    // really deleted it.
    EXPECT_EQ(predefined->getMaxValue(), "255");

    // The last argument is the creation level, 2 here, which the copy must carry over. This object
    // lives on the stack, so only its copy may go to deleteChild.
    DDLDataType own("tOwn", 8, nullptr, "own", DDLAlignment::e1, 1, 2);
    DDLDataType* copy = DDL::clone(&own);
    ASSERT_NE(copy, &own);
    EXPECT_EQ(copy->getName(), "tOwn");
    EXPECT_EQ(copy->getCreationLevel(), 2);
    EXPECT_EQ(DDL::deleteChild(copy), nullptr);

    // Through the root interface: the virtual destructor frees the whole
    // object.
    IDDL* unit = new DDLUnit("u", "1", "1", 0.0);
    EXPECT_EQ(DDL::deleteChild(unit), nullptr);

    // The casts supply the type that a bare nullptr lacks. Null goes in and null comes out, so
    // callers need no check of their own before cloning or deleting.
    EXPECT_EQ(DDL::clone(static_cast<DDLDataType*>(nullptr)), nullptr);
    EXPECT_EQ(DDL::deleteChild(static_cast<DDLElement*>(nullptr)), nullptr);
    EXPECT_EQ(DDL::deleteChild(static_cast<DDLExtDeclaration*>(nullptr)), nullptr);
}

// Builds one object of each kind on the stack, each after those it refers to. Deleting a clone
// must leave these originals intact, because later objects and later clones still point at them.
TEST(DDLHelpers, EveryObjectKindClonesAndDeletes)
{
    DDLBaseunit baseunit("Metre", "m", "length", 1);
    DDLPrefix prefix("kilo", "k", 3, 1);
    DDLRefUnit ref_unit(&baseunit, 2, &prefix);
    DDLUnit unit("kmh", "1", "3.6", 0.0, {&ref_unit});
    DDLDataType data_type("t8", 8, &unit);
    DDLEnum ddl_enum(&data_type, "e", {{"A", "1"}});
    DDLElement element(&data_type, "x", 0, 1, DDLByteorder::e_le, DDLAlignment::e1);
    DDLComplex ddl_struct("s", 1, "", DDLAlignment::e1, {&element});
    DDLStreamStruct stream_struct(&ddl_struct, 0, "part");
    DDLStream stream(&ddl_struct, "stream", "", {&stream_struct});
    DDLProperty property("p", "tInt32");
    DDLStreamMetaType meta_type("meta", "1", {new DDLProperty(property)});

    // Nesting the calls leaves the copy with no other holder, so deleteChild has to free it here.
    // A null result shows that it was treated as an owned object and not as a shared one.
    EXPECT_EQ(DDL::deleteChild(DDL::clone(&baseunit)), nullptr);
    EXPECT_EQ(DDL::deleteChild(DDL::clone(&prefix)), nullptr);
    EXPECT_EQ(DDL::deleteChild(DDL::clone(&ref_unit)), nullptr);
    EXPECT_EQ(DDL::deleteChild(DDL::clone(&unit)), nullptr);
    EXPECT_EQ(DDL::deleteChild(DDL::clone(&data_type)), nullptr);
    EXPECT_EQ(DDL::deleteChild(DDL::clone(&ddl_enum)), nullptr);
    EXPECT_EQ(DDL::deleteChild(DDL::clone(&element)), nullptr);
    EXPECT_EQ(DDL::deleteChild(DDL::clone(&ddl_struct)), nullptr);
    EXPECT_EQ(DDL::deleteChild(DDL::clone(&stream_struct)), nullptr);
    EXPECT_EQ(DDL::deleteChild(DDL::clone(&stream)), nullptr);
    EXPECT_EQ(DDL::deleteChild(DDL::clone(&property)), nullptr);
    EXPECT_EQ(DDL::deleteChild(DDL::clone(&meta_type)), nullptr);
    EXPECT_EQ(DDL::deleteChild(new DDLExtDeclaration("k", "v")), nullptr);
    // In contrast to clone, ref hands back the same pointer for an object that is not predefined
    // as well.
    EXPECT_EQ(DDL::ref(&element), &element);
}

/// The names of a list of objects, or of enum pairs.
template <typename L>
std::vector<std::string> namesOf(const L& list)
{
    std::vector<std::string> names;
    for (const auto& entry : list)
    {
        names.push_back(entry->getName());
    }
    return names;
}

// Enum values are string pairs and not object pointers, so the name is the first half. For this
// list type the plain function wins over the template, which would not compile with pairs.
std::vector<std::string> namesOf(const EnumNameValueVec& list)
{
    std::vector<std::string> names;
    for (const auto& entry : list)
    {
        names.push_back(entry.first);
    }
    return names;
}

/// Every list kind that moveChild serves, with A, B, C.
class MoveChild : public ::testing::Test
{
protected:
    // One move and its outcome: the two indexes, the expected error code (0 for success) and the
    // names in their order afterwards.
    struct Case
    {
        int from;
        int to;
        int code;
        std::vector<std::string> after;
    };

    // The target index counts in the list after the entry was taken out: for 0 to 2, removing A
    // leaves B, C, and index 2 is then the end, giving B, C, A. Both indexes must lie in 0 to 2; 3
    // or a negative one gives -49 and changes nothing.
    static std::vector<Case> cases()
    {
        return {
            {0, 2, 0, {"B", "C", "A"}},    {2, 0, 0, {"C", "A", "B"}},
            {1, 1, 0, {"A", "B", "C"}},    {0, 1, 0, {"B", "A", "C"}},
            {2, 1, 0, {"A", "C", "B"}},    {3, 0, -49, {"A", "B", "C"}},
            {0, 3, -49, {"A", "B", "C"}},  {-1, 0, -49, {"A", "B", "C"}},
            {0, -2, -49, {"A", "B", "C"}},
        };
    }

    template <typename L, typename Fill>
    void check(Fill fill)
    {
        for (const Case& c : cases())
        {
            SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
            // A fresh list for each case, since a successful move changes the order the next case
            // starts from.
            L list = fill();
            const Result result = DDL::moveChild(&list, c.from, c.to);
            EXPECT_EQ(result.getErrorCode(), c.code);
            EXPECT_STREQ(result.getDescription(), c.code == 0 ? "No error occurred" : "");
            // Compared after failures too: a rejected move must leave the list as it was.
            EXPECT_EQ(namesOf(list), c.after);
        }
        // With no entries even index 0 is outside, so the move onto itself that succeeds in a
        // filled list fails here.
        L empty;
        EXPECT_EQ(DDL::moveChild(&empty, 0, 0), ERR_OUT_OF_RANGE);
        // A missing list has a code of its own, -4, distinct from the -49 of a bad index.
        const Result null_list = DDL::moveChild(static_cast<L*>(nullptr), 0, 0);
        EXPECT_EQ(null_list.getErrorCode(), -4);
        EXPECT_STREQ(null_list.getDescription(), "");
    }
};

TEST_F(MoveChild, Containers)
{
    std::vector<std::unique_ptr<DDLStream>> streams;
    for (const char* name : {"A", "B", "C"})
    {
        streams.push_back(std::make_unique<DDLStream>(nullptr, name));
    }
    // A sorted container is moved as a plain sequence, not re-sorted.
    check<DDLContainer<DDLStream>>(
        [&]
        {
            DDLContainer<DDLStream> list(true);
            for (auto& stream : streams)
            {
                // The names arrive in alphabetical order, so the sorted insert also starts from A,
                // B, C as the cases expect.
                list.insert(stream.get(), -1);
            }
            return list;
        });
}

TEST_F(MoveChild, ElementLists)
{
    // Declared before the elements that point at it, so it is destroyed after them.
    DDLDataType type("t", 8);
    std::vector<std::unique_ptr<DDLElement>> elements;
    for (const char* name : {"A", "B", "C"})
    {
        elements.push_back(
            std::make_unique<DDLElement>(&type, name, 0, 1, DDLByteorder::e_le, DDLAlignment::e1));
    }
    check<DDLElementVec>(
        [&]
        {
            DDLElementVec list;
            for (auto& element : elements)
            {
                list.push_back(element.get());
            }
            return list;
        });
}

TEST_F(MoveChild, ExtDeclarationLists)
{
    std::vector<std::unique_ptr<DDLExtDeclaration>> declarations;
    for (const char* name : {"A", "B", "C"})
    {
        declarations.push_back(std::make_unique<DDLExtDeclaration>(name, "v"));
    }
    check<DDLExtDeclarationVec>(
        [&]
        {
            DDLExtDeclarationVec list;
            for (auto& declaration : declarations)
            {
                list.push_back(declaration.get());
            }
            return list;
        });
}

TEST_F(MoveChild, EnumValues)
{
    check<EnumNameValueVec>([] { return EnumNameValueVec{{"A", "1"}, {"B", "2"}, {"C", "3"}}; });
}

} // namespace

namespace
{

using namespace ddl;

// Owned child lists whose children point at predefined objects: copies and
// originals go, the shared objects stay.
TEST(DDLOwnership, ChildListsOverPredefinedObjects)
{
    // Predefined objects of four kinds serve as targets below. They are read again at the very
    // end, after every list is gone.
    const DDLDefault* defaults = DDLDefault::getInstance(DDLVersion(4, 1), false);
    DDLDataType* int32 = const_cast<DDLDataType*>(defaults->GetDefaultDTs().find("tInt32"));
    DDLEnum* pixel_format = const_cast<DDLEnum*>(defaults->GetDefaultEnums().find("tPixelFormat"));
    DDLBaseunit* metre = const_cast<DDLBaseunit*>(defaults->GetDefaultBaseunits().find("Metre"));
    DDLPrefix* kilo = const_cast<DDLPrefix*>(defaults->GetDefaultPrefixes().find("kilo"));

    DDLContainer<DDLUnit> units(false);
    DDLContainer<DDLComplex> structs(true);
    DDLContainer<DDLStream> streams(false);
    {
        DDLUnit* unit = new DDLUnit("km", "1", "1", 0.0);
        // The unit owns the new reference, but the reference only points at the predefined base
        // unit and prefix.
        unit->addRefUnit(new DDLRefUnit(metre, 1, kilo), -1);
        units.insert(unit, -1);

        DDLComplex* inner = new DDLComplex("inner", 1);
        inner->addElement(
            new DDLElement(int32, "i", 0, 1, DDLByteorder::e_le, DDLAlignment::e4, metre), -1);
        // The inner struct is reachable twice, through this element's type and through the list
        // below. It must be freed once, by the list.
        DDLComplex* outer = new DDLComplex("outer", 1);
        outer->addElement(
            new DDLElement(inner, "nested", 0, 2, DDLByteorder::e_be, DDLAlignment::e1), -1);
        outer->addElement(
            new DDLElement(pixel_format, "format", 8, 1, DDLByteorder::e_le, DDLAlignment::e2), -1);
        // A struct marked predefined is shared like the predefined set.
        DDLComplex* shared = new DDLComplex("shared", 1, "", DDLAlignment::e1, {}, -1);
        structs.insert(outer, -1);
        structs.insert(inner, -1);
        structs.insert(shared, -1);

        DDLStream* stream = new DDLStream(outer, "stream");
        stream->addStruct(new DDLStreamStruct(outer, 0));
        stream->addStruct(new DDLStreamStruct(inner, 16, "second"));
        streams.insert(stream, -1);
    }

    // The sorting flags are the reverse of the sources', so cloning runs from plain to sorted
    // lists and back.
    DDLContainer<DDLUnit> unit_copies(true);
    DDLContainer<DDLComplex> struct_copies(false);
    DDLContainer<DDLStream> stream_copies(true);
    unit_copies.cloneFrom(units);
    struct_copies.cloneFrom(structs);
    stream_copies.cloneFrom(streams);
    ASSERT_EQ(struct_copies.size(), 3u);
    DDLComplex* shared = structs.find("shared");
    EXPECT_EQ(struct_copies.find("shared"), shared);
    EXPECT_NE(struct_copies.find("outer"), structs.find("outer"));
    // The reference was copied, its target was not: the copy still points at the one predefined
    // base unit.
    EXPECT_EQ(unit_copies[0]->getRefUnits()[0]->getUnitObject(), metre);
    EXPECT_EQ(struct_copies.find("inner")->getElements()[0]->getTypeObject(), int32);

    // A copy of a copy, then the originals go first.
    DDLComplex* second_copy = DDL::clone(struct_copies.find("outer"));
    // The streams go after the structs they point at, so deleting a stream must not read its type.
    units.deleteAll();
    structs.deleteAll();
    streams.deleteAll();
    EXPECT_EQ(shared->getName(), "shared");
    // Readable only because the copied stream has entries of its own.
    EXPECT_EQ(stream_copies[0]->getStructs()[1]->getName(), "second");
    EXPECT_EQ(DDL::deleteChild(second_copy), nullptr);
    unit_copies.deleteAll();
    struct_copies.deleteAll();
    stream_copies.deleteAll();
    // The shared struct outlived both lists and deleteChild refuses it as well, so only a plain
    // delete can end it.
    EXPECT_EQ(DDL::deleteChild(shared), shared);
    delete shared;

    EXPECT_EQ(int32->getMaxValue(), "2147483647");
    EXPECT_EQ(pixel_format->getValues().size(), 36u);
    EXPECT_EQ(metre->getSymbol(), "m");
    EXPECT_EQ(kilo->getPower(), 3);
}

} // namespace
