// DDLCompare on items built in code: units, reference units, prefixes,
// elements, streams and external declarations, the flags that switch checks
// off, and the items a comparison cannot follow.
#include "compare_support.h"
#include "description_support.h"

#include <ddl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using namespace ddl;
using namespace ddl_test;

// Builds small DDL objects directly in memory, hands pairs of them to DDLCompare, and checks the
// error code and the message of each outcome. Most data is set up so that one property differs,
// and the same pair is then compared under other flags to show which flag makes that property
// count. Many calls cast the first argument to a base interface, because isEqual is overloaded and
// the cast picks the overload. Graph-shaped data, such as units or structs that refer to each
// other, is linked after construction, since the objects must exist before their addresses can be
// used. Expected messages are spelled out in full, so a change of wording in DDLCompare has to be
// made here too.
Result structs(const DDLComplex* first, const DDLComplex* second, unsigned int flags)
{
    // Only the first pointer needs the cast: it settles the overload on data types, and the second
    // then converts implicitly.
    return DDLCompare::isEqual(static_cast<const IDDLDataType*>(first), second, flags);
}

TEST(CompareItems, PrefixesAndBaseUnits)
{
    // Three prefixes around one baseline: other changes only the name, power only the exponent
    // from 3 to 4. That keeps the two failures below apart.
    const DDLPrefix kilo("kilo", "k", 3);
    const DDLPrefix other("kilo2", "k", 3);
    const DDLPrefix power("kilo", "k", 4);
    EXPECT_EQ(DDLCompare::isEqual(&kilo, &other, 0).getErrorCode(), 0);
    expectFailure(DDLCompare::isEqual(&kilo, &other, DDLCompare::item_names), ERR_FAILED,
                  "The prefix 'kilo' has a different name than 'kilo2'.");
    // The power counts even with flags 0, whereas the name needed item_names. The message quotes
    // both names, which are equal here, so it reads 'kilo' and 'kilo'.
    expectFailure(DDLCompare::isEqual(&kilo, &power, 0), ERR_FAILED,
                  "The prefixes 'kilo' and 'kilo' do not match.");

    const DDLBaseunit metre("Metre", "m", "length");
    // Name and symbol equal those of metre, so only the description can make the two differ, and
    // it does so only under item_descriptions.
    const DDLBaseunit described("Metre", "m", "other");
    EXPECT_EQ(DDLCompare::isEqual(static_cast<const IDDLUnit*>(&metre), &described, 0)
                  .getErrorCode(),
              0);
    expectFailure(DDLCompare::isEqual(static_cast<const IDDLUnit*>(&metre), &described,
                                      DDLCompare::item_descriptions),
                  ERR_FAILED, "The baseunits 'Metre' and 'Metre' do not match.");

    const DDLUnit unit("Metre", "1", "1", 0.0);
    // A base unit against a unit is a mismatch of kind, reported as ERR_UNEXPECTED instead of
    // ERR_FAILED, although both are called 'Metre'. Both orders are tried because each has its own
    // message; the double space in the second one belongs to the expected text.
    expectFailure(DDLCompare::isEqual(static_cast<const IDDLUnit*>(&metre), &unit, 0),
                  ERR_UNEXPECTED, "The first unit 'Metre' is a base unit and the second 'Metre' is a unit");
    expectFailure(DDLCompare::isEqual(static_cast<const IDDLUnit*>(&unit), &metre, 0),
                  ERR_UNEXPECTED,
                  "The first unit  'Metre' is a unit and the second 'Metre' is a base unit");
}

/// A unit with one reference unit per base unit given, each with power 1.
DDLUnit makeUnit(const std::string& name, const std::vector<DDLBaseunit*>& bases,
                 DDLPrefix* prefix, double offset = 0.0)
{
    // These reference units are temporary. They are deleted once the unit has been built from
    // them, so this helper relies on the DDLUnit constructor making its own copies. Units extended
    // through addRefUnit elsewhere in these tests get a fresh object that is not deleted by the
    // test.
    DDLRefUnitVec refs;
    for (DDLBaseunit* base : bases)
    {
        // The base unit and the prefix are passed as plain pointers, so the caller must keep both
        // alive as long as the returned unit is used.
        refs.push_back(new DDLRefUnit(base, 1, prefix));
    }
    DDLUnit unit(name, "1", "1", offset, refs);
    for (DDLRefUnit* ref : refs)
    {
        delete ref;
    }
    return unit;
}

TEST(CompareItems, UnitsAndReferenceUnits)
{
    // The prefixes and base units are declared before the units that point at them. Locals are
    // destroyed in reverse order, so the units go first.
    DDLPrefix unity("unity", "", 0);
    DDLPrefix kilo("kilo", "k", 3);
    DDLBaseunit metre("Metre", "m", "length");
    DDLBaseunit second("Second", "s", "time");
    // All five units carry the name 'u' and the same numerator and denominator. A difference
    // therefore comes from the reference units, their prefix or the offset.
    const DDLUnit one = makeUnit("u", {&metre}, &unity);
    const DDLUnit two = makeUnit("u", {&metre, &second}, &unity);
    const DDLUnit other_second = makeUnit("u", {&second}, &unity);
    const DDLUnit kilo_metre = makeUnit("u", {&metre}, &kilo);
    const DDLUnit offset = makeUnit("u", {&metre}, &unity, 1.5);

    EXPECT_EQ(DDLCompare::isEqual(static_cast<const IDDLUnit*>(&one), &one, 0x7ff).getErrorCode(),
              0);
    // The offsets 0.0 and 1.5 differ while the reference units agree, so the offset counts without
    // any flag.
    expectFailure(DDLCompare::isEqual(static_cast<const IDDLUnit*>(&one), &offset, 0),
                  ERR_FAILED, "The units 'u' and 'u' do not match.");
    // One reference unit against two: the count alone fails the comparison with flags 0. Under
    // item_subset the first may have fewer, so one against two passes, but two against one still
    // fails, with a message of its own.
    expectFailure(DDLCompare::isEqual(static_cast<const IDDLUnit*>(&one), &two, 0), ERR_FAILED,
                  "The descriptions have different amounts of refunits.");
    EXPECT_EQ(DDLCompare::isEqual(static_cast<const IDDLUnit*>(&one), &two,
                                  DDLCompare::item_subset)
                  .getErrorCode(),
              0);
    expectFailure(DDLCompare::isEqual(static_cast<const IDDLUnit*>(&two), &one,
                                      DDLCompare::item_subset),
                  ERR_FAILED, "The first description has more refunits then the second.");
    // Both units have exactly one reference unit, so the count check passes. The failure comes
    // from looking up 'Metre' in a unit that only refers to 'Second', hence ERR_NOT_FOUND.
    expectFailure(DDLCompare::isEqual(static_cast<const IDDLUnit*>(&one), &other_second, 0),
                  ERR_NOT_FOUND,
                  "The reference unit 'Metre' of unit 'u' is not available in the second "
                  "description.");
    // The prefixes are followed in depth, or by name in shallow mode.
    expectFailure(DDLCompare::isEqual(static_cast<const IDDLUnit*>(&one), &kilo_metre, 0),
                  ERR_FAILED, "The prefixes 'unity' and 'kilo' do not match.");
    // Here the reference units are compared directly, because a shallow comparison of the whole
    // units would not reach them. In shallow mode the names 'unity' and 'kilo' are what differs,
    // and the message speaks of the reference unit instead of the two prefixes as it did above.
    expectFailure(DDLCompare::isEqual(one.getRefUnits()[0], kilo_metre.getRefUnits()[0],
                                      DDLCompare::item_shallow | DDLCompare::item_names),
                  ERR_FAILED,
                  "The prefix of the reference unit 'Metre' is different in the second "
                  "description.");
    // Shallow units skip their reference units altogether.
    EXPECT_EQ(DDLCompare::isEqual(static_cast<const IDDLUnit*>(&one), &other_second,
                                  DDLCompare::item_shallow)
                  .getErrorCode(),
              0);

    // Same base unit and same prefix as in one, but power 2 instead of 1, so the power of a
    // reference unit counts with flags 0.
    DDLRefUnit squared(&metre, 2, &unity);
    expectFailure(DDLCompare::isEqual(one.getRefUnits()[0], &squared, 0), ERR_FAILED,
                  "The reference unit 'Metre' is different in the second description.");
}

TEST(CompareItems, UnitCyclesCompareEqualInsteadOfRecursing)
{
    // Both units need a prefix object for their reference units, since a reference unit without
    // one is treated as incomplete.
    DDLPrefix unity("unity", "", 0);
    DDLUnit first("u", "1", "1", 0.0);
    DDLUnit second("u", "1", "1", 0.0);
    // The unit has to exist before a reference unit can point back at it, so the loop is closed
    // with addRefUnit and not through the constructor. Neither unit ever leads to a base unit, so
    // following the references without remembering visited units would not end.
    first.addRefUnit(new DDLRefUnit(&first, 1, &unity));
    second.addRefUnit(new DDLRefUnit(&second, 1, &unity));
    EXPECT_EQ(DDLCompare::isEqual(static_cast<const IDDLUnit*>(&first), &second, 0x7ff)
                  .getErrorCode(),
              0);

    // v refers to w and w to v.
    DDLUnit v("v", "1", "1", 0.0);
    // A longer loop: going from v leads to w and back to v, so recognising only a unit that names
    // itself directly would not be enough.
    DDLUnit w("w", "1", "1", 0.0);
    v.addRefUnit(new DDLRefUnit(&w, 1, &unity));
    w.addRefUnit(new DDLRefUnit(&v, 1, &unity));
    EXPECT_EQ(DDLCompare::isEqual(static_cast<const IDDLUnit*>(&v), &v, 0x7ff).getErrorCode(), 0);
    // The names of the two starting units already differ, so the loop does not hide a real
    // difference: 'v' against 'w' is still reported under item_names.
    expectFailure(DDLCompare::isEqual(static_cast<const IDDLUnit*>(&v), &w, DDLCompare::item_names),
                  ERR_FAILED, "The unit 'v' has a different name than 'w'.");
}

/// Units u0 to u(count - 1), each referring to the next; the last to a base
/// unit.
struct UnitChain
{
    // Two passes are needed: the first creates every unit, the second links each one to its
    // successor, which must exist by then. With count 3 the result is u0 to u1, u1 to u2, and u2
    // to metre.
    explicit UnitChain(int count) : metre("Metre", "m", ""), unity("unity", "", 0)
    {
        for (int index = 0; index < count; ++index)
        {
            // The units live behind unique_ptr, so their addresses stay valid when the vector
            // grows. The reference units store those addresses.
            units.emplace_back(new DDLUnit("u" + std::to_string(index), "1", "1", 0.0));
        }
        for (int index = 0; index < count; ++index)
        {
            // The cast gives both branches of the conditional a common type; a DDLUnit pointer and
            // a DDLBaseunit pointer would not convert to each other. The last index takes the base
            // unit, which ends the chain.
            IDDLUnit* next = index + 1 < count ? static_cast<IDDLUnit*>(units[index + 1].get())
                                               : &metre;
            units[index]->addRefUnit(new DDLRefUnit(next, 1, &unity));
        }
    }
    DDLBaseunit metre;
    DDLPrefix unity;
    // Declared after metre and unity, so the units are destroyed before the base unit and the
    // prefix they point at.
    std::vector<std::unique_ptr<DDLUnit>> units;
};

TEST(CompareItems, UnitChainsDeeperThan100Fail)
{
    // The limit is pinned from both sides: 100 units, u0 to u99, above the base unit still compare
    // equal, and one more fails. Two separate chains are built so that the two arguments are never
    // the same object.
    UnitChain deep(100);
    UnitChain other_deep(100);
    EXPECT_EQ(DDLCompare::isEqual(static_cast<const IDDLUnit*>(deep.units[0].get()),
                                  other_deep.units[0].get(), 0)
                  .getErrorCode(),
              0);
    UnitChain deeper(101);
    UnitChain other_deeper(101);
    // The message names 'u0', the unit the comparison started from, and not the unit at which the
    // limit was passed.
    expectFailure(DDLCompare::isEqual(static_cast<const IDDLUnit*>(deeper.units[0].get()),
                                      other_deeper.units[0].get(), 0),
                  ERR_FAILED, "The depth of the hierarchy of the unit 'u0' is higher than 100.");
}

/// A struct of one element of type inner, and inner holding the outer.
struct Cycle
{
    // The initialiser list constructs both structs before the body runs, so each can be given an
    // element whose type is the other. The result is A holding B and B holding A.
    Cycle() : outer("A", 1), inner("B", 1)
    {
        outer.addElement(new DDLElement(&inner, "b", 0, 1, DDLByteorder::e_le,
                                        DDLAlignment::e1));
        inner.addElement(new DDLElement(&outer, "a", 0, 1, DDLByteorder::e_le,
                                        DDLAlignment::e1));
    }
    DDLComplex outer;
    DDLComplex inner;
};

TEST(CompareItems, CyclicStructsFailInEveryEntryPoint)
{
    Cycle first;
    Cycle second;
    const char* const message = "The struct 'A' is defined recursively.";
    // The same two cycles are compared under flags 1, 2 and 0, so the recursion is reported
    // whichever checks are on. The message is the same each time.
    expectFailure(structs(&first.outer, &second.outer, 1), ERR_FAILED, message);
    expectFailure(DDLCompare::isEqual(static_cast<const IDDLDataType*>(&first.outer),
                                      &second.outer, 2),
                  ERR_FAILED, message);
    // Starting from element 'a' of B, the walk goes to struct A, through its element 'b' to B, and
    // through 'a' to A again. A is the first struct to be met twice, so the message names A
    // although the element belongs to B.
    expectFailure(DDLCompare::isEqual(first.inner.getElements()[0], second.inner.getElements()[0],
                                      0),
                  ERR_FAILED, message);

    // The shortest cycle, a struct whose only element has the struct itself as type. It is passed
    // as both arguments, which shows that identical pointers are not accepted as equal without
    // looking inside.
    DDLComplex self("S", 1);
    self.addElement(new DDLElement(&self, "s", 0, 1, DDLByteorder::e_le, DDLAlignment::e1));
    expectFailure(structs(&self, &self, 0), ERR_FAILED,
                  "The struct 'S' is defined recursively.");
}

TEST(CompareItems, MissingObjectsFailWithPointerErrors)
{
    DDLComplex first("A", 1);
    DDLComplex second("A", 1);
    // Both elements lack a type, and the failure is reported for the first description, so that
    // side is checked first.
    first.addElement(new DDLElement(nullptr, "a", 0, 1, DDLByteorder::e_le, DDLAlignment::e1));
    second.addElement(new DDLElement(nullptr, "a", 0, 1, DDLByteorder::e_le, DDLAlignment::e1));
    expectFailure(structs(&first, &second, 0), ERR_POINTER,
                  "The element 'a' has no type in the first description.");
    // A bare nullptr would fit several overloads, so the cast selects the one for prefixes. Both
    // arguments are null and the first is the one reported.
    expectFailure(DDLCompare::isEqual(static_cast<const DDLPrefix*>(nullptr), nullptr, 0),
                  ERR_POINTER, "The first prefix to compare is missing.");

    DDLBaseunit metre("Metre", "m", "length");
    DDLPrefix unity("unity", "", 0);
    DDLRefUnit with_prefix(&metre, 1, &unity);
    // The copy keeps the base unit 'Metre' and loses only its prefix. The expected message
    // nevertheless speaks of the unit, which follows from the rule noted below.
    DDLRefUnit no_prefix(with_prefix);
    no_prefix.setPrefixObject(nullptr);
    // An incomplete reference unit hands out neither object.
    expectFailure(DDLCompare::isEqual(&with_prefix, &no_prefix, 0), ERR_POINTER,
                  "The reference unit 'Metre' has no unit in the second description.");

    expectFailure(DDLCompare::isEqual(static_cast<const DDLDescription*>(nullptr), nullptr, 0),
                  ERR_POINTER, "The first description to compare is missing.");
    DDLDescription without_header(nullptr);
    std::unique_ptr<DDLDescription> with_header = makeDescription();
    // The header is requested with desc_header, so its absence becomes an error. Only the second
    // description lacks one, and the message says which side it is.
    expectFailure(DDLCompare::isEqual(with_header.get(), &without_header, DDLCompare::desc_header),
                  ERR_POINTER, "The second description has no header.");
}

DDLElement* makeElement(IDDLDataType* type, const std::string& name, uint32_t byte_pos,
                        const std::string& array_size_source = std::string())
{
    // The array size is fixed at 1, the byte order at little endian and the alignment at 1, so
    // elements from this helper differ only in type, name, position and array size source. The
    // object is created with new; callers pass it straight to addElement and do not delete it.
    return new DDLElement(type, name, byte_pos, 1, DDLByteorder::e_le, DDLAlignment::e1, nullptr,
                          0, 0, std::string(), std::string(), array_size_source);
}

TEST(CompareItems, ElementsAndDynamicArrays)
{
    DDLDataType uint8("tUInt8", 8);
    DDLDataType uint16("tUInt16", 16);

    DDLElement plain(&uint8, "a", 0, 1, DDLByteorder::e_le, DDLAlignment::e1);
    // A copy of plain with nothing changed but the constant value, which shows that constant
    // values count with flags 0.
    DDLElement constant(plain);
    constant.setConstantValue("3");
    expectFailure(DDLCompare::isEqual(&plain, &constant, 0), ERR_FAILED,
                  "The constant values of the elements 'a' and 'a' do not match.");
    DDLElement wider(&uint16, "a", 0, 1, DDLByteorder::e_le, DDLAlignment::e1);
    expectFailure(DDLCompare::isEqual(&plain, &wider, 0), ERR_FAILED,
                  "The data types of the elements 'a(tUInt8)' and 'a(tUInt16)' do not match.");
    // Shallow mode compares element types by name, and only if item_names is set as well. With
    // item_shallow alone, tUInt8 against tUInt16 passes, as the check after this one shows.
    expectFailure(DDLCompare::isEqual(&plain, &wider,
                                      DDLCompare::item_shallow | DDLCompare::item_names),
                  ERR_FAILED,
                  "The data types of the elements 'a(tUInt8)' and 'a(tUInt16)' do not match.");
    EXPECT_EQ(DDLCompare::isEqual(&plain, &wider, DDLCompare::item_shallow).getErrorCode(), 0);
    // Data types count with their names whatever the flags.
    DDLDataType int8("tInt8", 8);
    expectFailure(DDLCompare::isEqual(static_cast<const IDDLDataType*>(&uint8), &int8, 0),
                  ERR_FAILED, "The datatypes 'tUInt8' and 'tInt8' do not match.");

    // The array size element must stand before the dynamic one.
    DDLComplex sized("A", 1);
    // The reference case: 'values' at index 1 takes its size from 'count' at index 0. The structs
    // that follow each break this arrangement in one way.
    sized.addElement(makeElement(&uint8, "count", 0));
    sized.addElement(makeElement(&uint8, "values", 1, "count"));
    DDLComplex unsized("A", 1);
    unsized.addElement(makeElement(&uint8, "values", 0, "count"));
    unsized.addElement(makeElement(&uint8, "count", 1));
    DDLComplex other_size("A", 1);
    other_size.addElement(makeElement(&uint8, "count", 0));
    // The dynamic element names itself as its size. It does not stand before itself, so the lookup
    // fails with ERR_INVALID_ARG further down.
    other_size.addElement(makeElement(&uint8, "values", 1, "values"));
    DDLComplex static_values("A", 1);
    static_values.addElement(makeElement(&uint8, "count", 0));
    static_values.addElement(makeElement(&uint8, "values", 1));
    DDLComplex renamed("A", 1);
    renamed.addElement(makeElement(&uint8, "count", 0));
    renamed.addElement(makeElement(&uint8, "values", 1, "count2"));
    renamed.addElement(makeElement(&uint8, "count2", 2));

    EXPECT_EQ(structs(&sized, &sized, 0x7ff).getErrorCode(), 0);
    // Elements are paired by index, so 'values' at index 0 of unsized meets 'count' at index 0 of
    // sized. One is dynamic and the other is not, which is why the message pairs two different
    // names.
    expectFailure(structs(&unsized, &sized, 0), ERR_FAILED,
                  "One of the elements 'A.values' and 'A.count' is dynamic the other not.");
    expectFailure(structs(&sized, &static_values, 0), ERR_FAILED,
                  "One of the elements 'A.values' and 'A.values' is dynamic the other not.");
    expectFailure(structs(&sized, &other_size, 0), ERR_INVALID_ARG,
                  "The array size element specified in 'A.values' could not be found");
    DDLComplex size_first("A", 1);
    size_first.addElement(makeElement(&uint8, "count", 0));
    size_first.addElement(makeElement(&uint8, "values", 1, "count"));
    size_first.addElement(makeElement(&uint8, "tail", 2));
    DDLComplex size_second("A", 1);
    // The first element is called 'other', so 'count' cannot be found in this struct. With flags 0
    // the pair 'count' and 'other' passes, and the failure only appears at 'values'.
    size_second.addElement(makeElement(&uint8, "other", 0));
    size_second.addElement(makeElement(&uint8, "values", 1, "count"));
    size_second.addElement(makeElement(&uint8, "tail", 2));
    expectFailure(structs(&size_first, &size_second, 0), ERR_INVALID_ARG,
                  "The array size element specified in 'A.values' could not be found");
    // The size element at another index.
    DDLComplex later("A", 1);
    later.addElement(makeElement(&uint8, "pad", 0));
    later.addElement(makeElement(&uint8, "count", 1));
    DDLComplex earlier("A", 1);
    earlier.addElement(makeElement(&uint8, "count", 0));
    earlier.addElement(makeElement(&uint8, "pad", 1));
    later.addElement(makeElement(&uint8, "values", 2, "count"));
    earlier.addElement(makeElement(&uint8, "values", 2, "count"));
    // The first two pairs are 'pad' with 'count' and 'count' with 'pad', which match by type
    // because names do not count here. At 'values' the size element is at index 1 in later and at
    // index 0 in earlier, and that difference fails.
    expectFailure(structs(&later, &earlier, 0), ERR_FAILED,
                  "The referenced dynamic array size element of the elements 'A.values' and "
                  "'A.values' do not match.");
    // The elements are compared on their own, without their structs, so the position of the size
    // element plays no part. Under item_names the specifiers themselves are compared: 'count'
    // against 'count2'.
    expectFailure(DDLCompare::isEqual(sized.getElements()[1], renamed.getElements()[1],
                                      DDLCompare::item_names),
                  ERR_FAILED, "The element 'values' has a different arraysize specifier than 'values'.");

    // Pairs by position: the same elements in another order differ.
    DDLComplex ab("A", 1);
    ab.addElement(makeElement(&uint8, "a", 0));
    ab.addElement(makeElement(&uint16, "b", 1));
    DDLComplex ba("A", 1);
    ba.addElement(makeElement(&uint16, "b", 0));
    ba.addElement(makeElement(&uint8, "a", 2));
    expectFailure(structs(&ab, &ba, 0), ERR_FAILED,
                  "The data types of the elements 'a(tUInt8)' and 'b(tUInt16)' do not match.");

    // Subset: only the last element of the first counts with the flags.
    DDLComplex lead("A", 1);
    // Pair by pair the types agree with those in ab, tUInt8 then tUInt16, so the subset comparison
    // passes with no further flag. The names x and y differ from a and b.
    lead.addElement(makeElement(&uint8, "x", 5));
    lead.addElement(makeElement(&uint16, "y", 1));
    EXPECT_EQ(structs(&lead, &ab, DDLCompare::item_subset).getErrorCode(), 0);
    expectFailure(structs(&lead, &ab, DDLCompare::item_subset | DDLCompare::item_names),
                  ERR_FAILED, "The element 'y' has a different name than 'b'.");
}

TEST(CompareItems, StreamsStreamStructsAndExtDeclarations)
{
    DDLDataType uint8("tUInt8", 8);
    DDLComplex type("A", 1);
    type.addElement(makeElement(&uint8, "a", 0));
    DDLStream one(&type, "s");
    // The stream structs all use the same type A, so the streams differ only in the number,
    // position and names of their structs.
    one.addStruct(new DDLStreamStruct(&type, 0, "first"));
    DDLStream two(&type, "s");
    two.addStruct(new DDLStreamStruct(&type, 0, "first"));
    two.addStruct(new DDLStreamStruct(&type, 4, "second"));
    DDLStream moved(&type, "s");
    moved.addStruct(new DDLStreamStruct(&type, 2, "first"));

    EXPECT_EQ(DDLCompare::isEqual(&one, &one, 0x7ff).getErrorCode(), 0);
    expectFailure(DDLCompare::isEqual(&one, &two, 0), ERR_FAILED,
                  "The stream 's' has a different amount of structs in the second description.");
    // item_subset lets the first stream have fewer structs: one against two passes, two against
    // one fails. In shallow mode the count is not looked at, so two against one passes there.
    EXPECT_EQ(DDLCompare::isEqual(&one, &two, DDLCompare::item_subset).getErrorCode(), 0);
    expectFailure(DDLCompare::isEqual(&two, &one, DDLCompare::item_subset), ERR_FAILED,
                  "The there are more structs in 's' in the second description");
    EXPECT_EQ(DDLCompare::isEqual(&two, &one, DDLCompare::item_shallow).getErrorCode(), 0);
    // The stream struct 'first' stands at 0 in one stream and at 2 in the other. The message names
    // the two stream structs and not the stream.
    expectFailure(DDLCompare::isEqual(&one, &moved, DDLCompare::item_bit_positions), ERR_FAILED,
                  "The stream structs 'first' and 'first' are not equal");

    // B has the same layout as A and differs only in name, so the failure below can only come from
    // comparing type names, as shallow mode with item_names does.
    DDLComplex other_type("B", 1);
    other_type.addElement(makeElement(&uint8, "a", 0));
    DDLStreamStruct typed(&type, 0, "x");
    DDLStreamStruct other_typed(&other_type, 0, "x");
    expectFailure(DDLCompare::isEqual(&typed, &other_typed,
                                      DDLCompare::item_shallow | DDLCompare::item_names),
                  ERR_FAILED, "The types of the stream structs 'x(A)' and 'x(B)' do not match.");

    const DDLExtDeclaration bus("bus", "CAN");
    const DDLExtDeclaration other_bus("bus", "LIN");
    const DDLExtDeclaration cycle("cycle", "CAN");
    // The second value, 'CAN' against 'LIN', counts with flags 0 and gives ERR_NOT_FOUND. A
    // different name gives ERR_FAILED and only under item_names, so 'bus' and 'cycle' with the
    // same 'CAN' pass without that flag.
    expectFailure(DDLCompare::isEqual(&bus, &other_bus, 0), ERR_NOT_FOUND,
                  "The external declaration 'bus' is different in the second description.");
    expectFailure(DDLCompare::isEqual(&bus, &cycle, DDLCompare::item_names), ERR_FAILED,
                  "The ext declaration 'bus' has a different name than 'cycle'.");
    EXPECT_EQ(DDLCompare::isEqual(&bus, &cycle, 0).getErrorCode(), 0);
}

} // namespace
