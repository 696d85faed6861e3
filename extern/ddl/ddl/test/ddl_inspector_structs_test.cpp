// The inspector's struct check: the packed layout and its correction,
// nested structs with their recursion and depth limits, value texts, and
// the helpers lessDDL, boolToInt, isAlignable and DDLAutoVec.
#include "inspector_support.h"

#include <ddl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace ddl;
using namespace ddl_test;

/// A description with one struct S of the elements given as (name, type,
/// byte position).
struct OneStruct
{
    // A plain aggregate, so the tests can write each element as a brace list such as {"b",
    // "tUInt8", 4, 1}.
    struct Element
    {
        const char* name;
        const char* type;
        uint32_t byte_pos;
        // There is no default: a list that leaves it out gets 0, the very size that ElementChecks
        // expects a warning for.
        uint32_t array_size;
    };

    // The description is built first because element() needs it along with the type name of each
    // element.
    explicit OneStruct(const std::vector<Element>& elements) : description(inspectable())
    {
        // A raw pointer without a delete here, since the struct is handed to the description
        // below. The tests keep using the pointer while the fixture lives.
        ddl_struct = new DDLComplex("S", 1);
        for (const Element& item : elements)
        {
            ddl_struct->addElement(
                element(*description, item.name, item.type, item.byte_pos, item.array_size));
        }
        description->addStruct(ddl_struct);
    }

    // Reads the positions from the live struct, so a correction that the inspector makes in place
    // shows up in the result.
    std::vector<uint32_t> bytePositions() const
    {
        std::vector<uint32_t> positions;
        for (const DDLElement* item : ddl_struct->getElements())
        {
            positions.push_back(item->getBytepos());
        }
        return positions;
    }

    std::unique_ptr<DDLDescription> description;
    // Points at the struct that was added to the description. Tests change its elements through it
    // between checks.
    DDLComplex* ddl_struct;
};

// Positions without gaps give no message at the normal level, and the end of the struct is the sum
// of the element sizes.
TEST(InspectorStructs, PackedLayoutAndByteQueries)
{
    OneStruct packed({{"a", "tUInt32", 0, 1}, {"b", "tUInt8", 4, 1}});
    DDLInspector inspector;
    // Before any check there is no description to look into.
    EXPECT_EQ(inspector.getLastBytePosOfAStructReal("S"), 0u);
    EXPECT_EQ(inspector.getLastBytePosOfAStructCorrected("S"), 0u);
    expectInspection(inspector.visitDDL(packed.description.get()), inspector, Result(), {});
    // 'a' fills bytes 0 to 3 and 'b' byte 4, so the end is 4 + 1 = 5. Without a gap the real and
    // the corrected value agree.
    EXPECT_EQ(inspector.getLastBytePosOfAStructCorrected("S"), 5u);
    EXPECT_EQ(inspector.getLastBytePosOfAStructReal("S"), 5u);
    // An unknown name yields 0, the same answer as before any check, so 0 alone does not tell the
    // two cases apart.
    EXPECT_EQ(inspector.getLastBytePosOfAStructReal("none"), 0u);

    // 'b' directly follows the single byte of 'a', so the layout is packed. The order, small
    // before big, is mentioned only at the verbose level.
    OneStruct reversed({{"a", "tUInt8", 0, 1}, {"b", "tUInt32", 1, 1}});
    expectInspection(inspector.visitDDL(reversed.description.get()), inspector, Result(), {});
    inspector.setWarningLevel(verbose);
    expectInspection(inspector.visitDDL(reversed.description.get()), inspector, Result(),
                     {{"Please use the biggest elements/types first and then the smaller ones "
                       "(Complex_Datatypes) 'S.b'.",
                       warning}});

    // Array sizes count: 3 * 2 bytes put the end of 'a' at 6, where 'b' stands, and the struct
    // ends at 7.
    OneStruct sizes({{"a", "tUInt16", 0, 3}, {"b", "tUInt8", 6, 1}});
    inspector.setWarningLevel(normal);
    expectInspection(inspector.visitDDL(sizes.description.get()), inspector, Result(), {});
    EXPECT_EQ(inspector.getLastBytePosOfAStructCorrected("S"), 7u);

    OneStruct bits({{"a", "tUInt8", 0, 1}});
    // The type has to be in the description before an element can name it, so this element cannot
    // go through the constructor's list.
    bits.description->addDatatype(new DDLDataType("tNibble", 4));
    bits.ddl_struct->addElement(element(*bits.description, "n", "tNibble", 1));
    inspector.visitDDL(bits.description.get());
    // One byte and a nibble are 12 bits. The expected 1 shows that the begun second byte is not
    // counted.
    EXPECT_EQ(inspector.getLastBytePosOfAStructCorrected("S"), 1u);
}

// Covers both directions of a wrong position: an element too far back leaves a gap, one too far
// forward overlaps its predecessor.
TEST(InspectorStructs, GapsAndTheirCorrection)
{
    OneStruct gap({{"a", "tUInt8", 0, 1}, {"b", "tUInt32", 4, 1}});
    DDLInspector inspector;
    expectInspection(inspector.visitDDL(gap.description.get()), inspector, Result(),
                     {{"Gap / Padding element 'S.b' detected.", warning}});
    // The corrected value packs the elements, 1 + 4 = 5. The real one keeps the given position of
    // 'b', 4 + 4 = 8.
    EXPECT_EQ(inspector.getLastBytePosOfAStructCorrected("S"), 5u);
    EXPECT_EQ(inspector.getLastBytePosOfAStructReal("S"), 8u);
    // An inspector built without the correcting flag only reports; the description keeps its
    // positions.
    EXPECT_EQ(gap.bytePositions(), (std::vector<uint32_t>{0, 4}));

    // With true the inspector changes the description it visits, so the gap becomes an info about
    // the correction instead of a warning, and 'b' moves from 4 to 1.
    DDLInspector correcting(true);
    expectInspection(correcting.visitDDL(gap.description.get()), correcting, Result(),
                     {{"Correct the Byte position (Complex_Datatypes) 'S.b'.", info}});
    EXPECT_EQ(gap.bytePositions(), (std::vector<uint32_t>{0, 1}));

    // 'b' at 0 lies inside the four bytes of 'a' and is moved back to 4. This direction has a
    // message text of its own.
    OneStruct overlap({{"a", "tUInt32", 0, 1}, {"b", "tUInt8", 0, 1}});
    expectInspection(correcting.visitDDL(overlap.description.get()), correcting, Result(),
                     {{"Byte-position of (Complex_Datatypes) 'S.b' has been modified.", info}});
    EXPECT_EQ(overlap.bytePositions(), (std::vector<uint32_t>{0, 4}));
}

TEST(InspectorStructs, ElementChecks)
{
    DDLInspector correcting(true);
    // Position 5 is wrong as well: packed, the second 'a' would stand at 1. So the positions
    // reveal whether a correction took place despite the duplicate name.
    OneStruct twice({{"a", "tUInt8", 0, 1}, {"a", "tUInt8", 5, 1}});
    expectInspection(correcting.visitDDL(twice.description.get()), correcting, ERR_INVALID_ARG,
                     {{"Duplicate identifier (Complex_Datatypes Element Name) 'a' in S.", error}});
    // A failed check leaves the struct as it was.
    EXPECT_EQ(twice.bytePositions(), (std::vector<uint32_t>{0, 5}));

    OneStruct unknown({{"a", "tUInt8", 0, 1}});
    // The type exists as an object but is never added to the description, so the check cannot find
    // its name. The element is therefore built from the pointer and not through element().
    DDLDataType nowhere("tNowhere", 8);
    unknown.ddl_struct->addElement(new DDLElement(&nowhere, "b", 1, 1, DDLByteorder::e_le,
                                                  DDLAlignment::e1));
    DDLInspector inspector;
    expectInspection(inspector.visitDDL(unknown.description.get()), inspector, ERR_INVALID_HANDLE,
                     {{"Type 'tNowhere' not found.", error}});

    // An array size of 0 is only worth a warning, and the result stays a success.
    OneStruct zero({{"a", "tUInt8", 0, 0}});
    expectInspection(inspector.visitDDL(zero.description.get()), inspector, Result(),
                     {{"Element (Complex_Datatypes Element Name) 'S.a' has an illegal array size "
                       "of 0.",
                       warning}});

    OneStruct out_of_range({{"a", "tUInt8", 0, 1}});
    // 300 does not fit a tUInt8, which ends at 255. Unlike the array size of 0, this makes the
    // check fail.
    out_of_range.ddl_struct->getElements()[0]->setDefaultValue("300");
    out_of_range.ddl_struct->getElements()[0]->setDefaultValidity(true);
    expectInspection(inspector.visitDDL(out_of_range.description.get()), inspector,
                     ERR_INVALID_ARG, {{"Default value of element 'a' is out of range.", error}});

    // A dynamic element before a static one, in a version that has them.
    OneStruct dynamic({{"n", "tUInt8", 0, 1}});
    // The last argument names the element that holds the array size, here 'n', and makes 'd'
    // dynamic. 'x' behind it then breaks the rule that a dynamic array comes last.
    dynamic.ddl_struct->addElement(element(*dynamic.description, "d", "tUInt8", 1, 1, "n"));
    dynamic.ddl_struct->addElement(element(*dynamic.description, "x", "tUInt8", 2, 1));
    DDLInspector dynamic_inspector;
    // Visiting a struct by itself needs a description from an earlier visitDDL(). This inspector
    // has none yet, hence the pointer error, and the order of these two calls matters.
    EXPECT_EQ(dynamic_inspector.visit(dynamic.ddl_struct).getErrorCode(), ERR_POINTER.getCode());
    expectInspection(dynamic_inspector.visitDDL(dynamic.description.get()), dynamic_inspector,
                     ERR_INVALID_ARG,
                     {{"Please use Dynamic arrays always as last element 'S'.'x'", error},
                      {"Dynamic Arrays detected. (Performance is not good).", warning}});
    // Only the version in the header changes. The dynamic element itself is now refused, and the
    // messages about its place and its performance are no longer expected.
    dynamic.description->getHeader()->setLanguageVersion(DDLVersion(1, 0));
    expectInspection(dynamic_inspector.visitDDL(dynamic.description.get()), dynamic_inspector,
                     ERR_INVALID_ARG,
                     {{"Element (Complex_Datatypes) 'S.d' is a dynamic array and therefore not "
                       "supported in v1.00. ",
                       error}});
}

// The message texts contain a run of 24 blanks before the element name. The comparison is exact,
// so the count has to match.
const std::string blanks(24, ' ');

TEST(InspectorStructs, ValueTextsAndTheirCorrection)
{
    // Starts without elements because 'u' needs the type tUser, which is added to the description
    // first.
    OneStruct user({});
    user.description->addDatatype(new DDLDataType("tUser", 8));
    user.ddl_struct->addElement(element(*user.description, "u", "tUser", 0));
    DDLInspector inspector;
    // Both limits are empty texts. The messages have the severity error, yet the result of the
    // check is a success, so callers that look only at the result miss them.
    expectInspection(
        inspector.visitDDL(user.description.get()), inspector, Result(),
        {{"Element (Complex_Datatypes Element Name)" + blanks +
              "'S.u' maximum value is '' but it should be a floating point value or tTrue if "
              "using type tBool.",
          error},
         {"Element (Complex_Datatypes Element Name)" + blanks +
              "'S.u' minimum value is '' but it should be a floating point value or tFalse if "
              "using type tBool.",
          error}});

    DDLInspector correcting(true);
    // The same description again, now with correction: each empty limit is replaced by zero with
    // six decimals, and the messages drop to info.
    expectInspection(correcting.visitDDL(user.description.get()), correcting, Result(),
                     {{"Element (Complex_Datatypes Element Name)" + blanks +
                           "'S.u' maximum value was set to the floating point value 0.000000.",
                       info},
                      {"Element (Complex_Datatypes Element Name)" + blanks +
                           "'S.u' minimum value was set to the floating point value 0.000000.",
                       info}});
    EXPECT_EQ(user.ddl_struct->getElements()[0]->getMaxValue(), "0.000000");

    // A text with more than one point is not a number. The correction drops the points and keeps
    // the digits, so "1.2.3" becomes 123 and not 1.2.
    user.ddl_struct->getElements()[0]->setMaxValue("1.2.3");
    correcting.visitDDL(user.description.get());
    EXPECT_EQ(user.ddl_struct->getElements()[0]->getMaxValue(), "123.000000");

    // tTrue and tFalse count as numbers for tBool.
    OneStruct flags({{"b", "tBool", 0, 1}});
    // The checking inspector has no correction switched on, so an empty message list means that
    // the words were accepted as they are.
    flags.ddl_struct->getElements()[0]->setMaxValue("tTrue");
    flags.ddl_struct->getElements()[0]->setMinValue("tFalse");
    expectInspection(inspector.visitDDL(flags.description.get()), inspector, Result(), {});
}

/// Structs S0 to S(depth - 1), each holding the next; the last a tUInt8.
std::unique_ptr<DDLDescription> chain(int depth, int copies = 1)
{
    // Works in two passes: all structs are added first, because the elements of one level name the
    // struct of the next level as their type.
    std::unique_ptr<DDLDescription> description = inspectable();
    std::vector<DDLComplex*> structs;
    for (int level = 0; level < depth; ++level)
    {
        structs.push_back(new DDLComplex("S" + std::to_string(level), 1));
        description->addStruct(structs.back());
    }
    for (int level = 0; level < depth; ++level)
    {
        // For a depth of 3, S0 holds S1, S1 holds S2, and S2 holds a tUInt8.
        const std::string type = level + 1 < depth ? "S" + std::to_string(level + 1) : "tUInt8";
        for (int copy = 0; copy < copies; ++copy)
        {
            // Every copy stands at byte 0. One copy per struct is a correct layout; with two, e1
            // overlaps e0, which gives each struct one message to count.
            structs[level]->addElement(element(*description, "e" + std::to_string(copy), type, 0));
        }
    }
    return description;
}

// A struct that reaches itself, directly or through others, is an error, and so is a hierarchy
// that is too deep.
TEST(InspectorStructs, RecursionAndDepth)
{
    std::unique_ptr<DDLDescription> self = inspectable();
    DDLComplex* a = new DDLComplex("A", 1);
    // The struct is added before its element is built, since the element names this same struct as
    // its type.
    self->addStruct(a);
    a->addElement(element(*self, "a", "A", 0));
    DDLInspector inspector;
    // No visitDDL() has run on this inspector, so the visit fails for lack of a description and
    // leaves no message.
    expectInspection(inspector.visit(a), inspector, ERR_POINTER, {});
    expectInspection(inspector.visitDDL(self.get()), inspector, ERR_INVALID_ARG,
                     {{"A complex data type is recursive defined: A,A", error}});

    std::unique_ptr<DDLDescription> cycle = inspectable();
    DDLComplex* first = new DDLComplex("A", 1);
    DDLComplex* second = new DDLComplex("B", 1);
    cycle->addStruct(first);
    cycle->addStruct(second);
    first->addElement(element(*cycle, "b", "B", 0));
    second->addElement(element(*cycle, "a", "A", 0));
    // Each struct is taken as a root in turn, so one cycle of two structs is reported twice, once
    // from either end.
    expectInspection(inspector.visitDDL(cycle.get()), inspector, ERR_INVALID_ARG,
                     {{"A complex data type is recursive defined: A,B,A", error},
                      {"A complex data type is recursive defined: B,A,B", error}});
    // The static form needs no inspector and returns the bare path, without the sentence that
    // visitDDL() puts before it.
    const ImporterMsgList nested = DDLInspector::checkValidyOfNestedStructs(cycle.get());
    ASSERT_EQ(nested.size(), 2u);
    EXPECT_EQ(nested.front().text, "A,B,A");
    EXPECT_EQ(nested.front().severity, error);
    // A null description is answered with a message in the list, not with an empty list that would
    // look like success.
    EXPECT_EQ(DDLInspector::checkValidyOfNestedStructs(nullptr).front().text,
              "Description is invalid.");

    // The root at depth 1: 100 levels pass, 101 fail.
    std::unique_ptr<DDLDescription> deep = chain(100);
    EXPECT_EQ(inspector.visitDDL(deep.get()).getErrorCode(), 0);
    EXPECT_TRUE(inspector.getSuggestions().empty());
    // S0 now heads 101 levels. S1 heads only 100 and would pass as a root.
    std::unique_ptr<DDLDescription> deeper = chain(101);
    EXPECT_EQ(inspector.visitDDL(deeper.get()).getErrorCode(), ERR_INVALID_ARG.getCode());
    EXPECT_EQ(inspector.getSuggestions().front().text,
              "A complex data type is recursive defined: The depth of the hierarchy of the "
              "complex data type 'S0' is higher than 100.");
    // The path goes in as the name of the root and comes out as the result: the error text on
    // failure, an empty string on success. The last argument is the depth of the root, 1.
    std::string path = "S0";
    EXPECT_FALSE(DDLInspector::checkValidyOfNestedStructs(deeper.get(), "S0", "S0", path, 1));
    EXPECT_EQ(path, "The depth of the hierarchy of the complex data type 'S0' is higher than 100.");
    // From S1 to S100 there are exactly 100 levels, so the same description passes from this root.
    path = "S1";
    EXPECT_TRUE(DDLInspector::checkValidyOfNestedStructs(deeper.get(), "S1", "S1", path, 1));
    EXPECT_EQ(path, "");
}

TEST(InspectorStructs, SharedStructsAreExaminedOncePerCheck)
{
    // Each of 30 structs holds two of the next, both at byte 0: walking
    // every path would take 2^30 steps. Each struct reports its gap once.
    std::unique_ptr<DDLDescription> description = chain(30, 2);
    DDLInspector inspector;
    EXPECT_EQ(inspector.visitDDL(description.get()).getErrorCode(), 0);
    const Suggestions found = suggestions(inspector);
    // One message per struct. A walk that examined a shared struct again for each use would exceed
    // this number.
    ASSERT_EQ(found.size(), 30u);
    for (int level = 0; level < 30; ++level)
    {
        const std::string text =
            "Gap / Padding element 'S" + std::to_string(level) + ".e1' detected.";
        // The total alone would not notice one struct reported twice and another left out, so
        // every text has to occur exactly once.
        EXPECT_EQ(std::count(found.begin(), found.end(), std::make_pair(text, warning)), 1)
            << text;
    }
    // The size doubles with each level upwards: S29 has 2 bytes, S28 has 4, and S0 has 2^30, which
    // still fits into 32 bits.
    EXPECT_EQ(inspector.getLastBytePosOfAStructCorrected("S28"), 4u);
    EXPECT_EQ(inspector.getLastBytePosOfAStructCorrected("S0"), 1u << 30);
}

// An error in one type spreads to the structs that use it, and each of them gets a message of its
// own.
TEST(InspectorStructs, StructsOfErroneousOrUnsizedTypes)
{
    std::unique_ptr<DDLDescription> description = inspectable();
    // Never added to the description, so the enum E exists by name but rests on a type that cannot
    // be found.
    DDLDataType unknown("tUnknown", 8);
    description->addEnum(new DDLEnum(&unknown, "E", {{"X", "1"}}));
    DDLComplex* inner = new DDLComplex("Inner", 1);
    inner->addElement(element(*description, "a", "tUInt8", 0));
    // The second 'a' makes Inner erroneous. Outer has no mistake of its own and fails only because
    // it holds Inner.
    inner->addElement(element(*description, "a", "tUInt8", 1));
    DDLComplex* outer = new DDLComplex("Outer", 1);
    description->addStruct(inner);
    description->addStruct(outer);
    outer->addElement(element(*description, "i", "Inner", 0));
    DDLComplex* typed = new DDLComplex("Typed", 1);
    description->addStruct(typed);
    typed->addElement(element(*description, "e", "E", 0));

    DDLInspector inspector;
    // One code has to stand for four messages. An unknown enum type alone gives
    // ERR_INVALID_HANDLE, as the enum tests show, so a later failure has replaced it here.
    expectInspection(
        inspector.visitDDL(description.get()), inspector, ERR_NOT_FOUND,
        {{"Type 'tUnknown' not found.", error},
         {"Duplicate identifier (Complex_Datatypes Element Name) 'a' in Inner.", error},
         {"Element (Complex_Datatypes Element Name) 'Outer.i' has type 'Inner' that contains "
          "errors.",
          error},
         {"Element (Complex_Datatypes Element Name) 'Typed.e' has an unkown type 'E'.", error}});
}

TEST(InspectorStructs, Helpers)
{
    std::unique_ptr<DDLDescription> description = inspectable();
    const DDLDataType* boolean = description->getDataTypeByName("tBool");
    const DDLDataType* int8 = description->getDataTypeByName("tInt8");
    const DDLDataType* uint8 = description->getDataTypeByName("tUInt8");
    const DDLDataType* float64 = description->getDataTypeByName("tFloat64");
    // Same name and size as the predefined type, but a separate object. lessDDL() answers false
    // for it, so the name alone does not select the numeric comparison.
    const DDLDataType own("tInt8", 8);
    EXPECT_FALSE(DDLInspector::lessDDL("1", "2", nullptr));
    EXPECT_FALSE(DDLInspector::lessDDL("1", "2", &own));
    EXPECT_TRUE(DDLInspector::lessDDL("off", "on", boolean));
    EXPECT_TRUE(DDLInspector::lessDDL("-2", "1", int8));
    // Compared as texts, "10" would come before "2"; these two lines hold only if the values are
    // compared as numbers.
    EXPECT_TRUE(DDLInspector::lessDDL("2", "10", uint8));
    EXPECT_FALSE(DDLInspector::lessDDL("10", "2", uint8));
    // Cut to integers both values would be 1 and neither less, so the fraction has to take part.
    EXPECT_TRUE(DDLInspector::lessDDL("1.5", "1.75", float64));

    // A number other than 0 becomes 1. Words have to match in their exact spelling: "tTrue" counts
    // as true, while "TRUE" falls to 0 like any unknown text.
    EXPECT_EQ(boolToInt("2"), 1);
    EXPECT_EQ(boolToInt("abc"), 0);
    EXPECT_EQ(boolToInt("TRUE"), 0);
    EXPECT_EQ(boolToInt("tTrue"), 1);
    EXPECT_EQ(boolToInt("off"), 0);

    DDLInspector inspector;
    // A position is alignable when it is a multiple of the size: 2 fits size 2, but leaves a
    // remainder for size 4. Size 0 has to give false without a division by it.
    const struct
    {
        uint64_t position;
        uint64_t size;
        bool alignable;
    } alignments[] = {{2, 2, true}, {2, 4, false}, {1, 2, false}, {8, 8, true}, {3, 0, false}};
    for (const auto& alignment : alignments)
    {
        // Names the failing pair in the output, since all pairs share one expectation.
        SCOPED_TRACE(std::to_string(alignment.position) + " " + std::to_string(alignment.size));
        EXPECT_EQ(inspector.isAlignable(alignment.position, alignment.size), alignment.alignable);
    }
}

// The guard deletes the elements at the end of its scope unless it was reset before, as needed on
// early exits.
TEST(InspectorStructs, AutoVecDeletesUnlessReset)
{
    std::vector<DDLElement*> elements = {new DDLElement(nullptr, "a", 0, 1, DDLByteorder::e_le,
                                                        DDLAlignment::e1)};
    {
        DDLAutoVec<DDLElement> guard(&elements);
    }
    // The vector keeps its length and the slot is set to null, so no dangling pointer remains and
    // index 0 can still be read.
    EXPECT_EQ(elements[0], nullptr);

    // This element lives on the stack and must not be deleted. A guard that ignored reset() would
    // break the test here.
    DDLElement kept(nullptr, "b", 0, 1, DDLByteorder::e_le, DDLAlignment::e1);
    std::vector<DDLElement*> others = {&kept};
    {
        DDLAutoVec<DDLElement> guard(&others);
        guard.reset();
    }
    EXPECT_EQ(others[0], &kept);
}

} // namespace
