// Structs and their elements.
#include <ddl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace ddl;

// Returns the names as own strings in list order, so one vector comparison checks both which
// elements a struct holds and their sequence. The result stays usable after the elements are gone.
std::vector<std::string> elementNames(const DDLComplex& ddl_struct)
{
    std::vector<std::string> names;
    for (const DDLElement* element : ddl_struct.getElements())
    {
        names.push_back(element->getName());
    }
    return names;
}

class DDLStructTest : public ::testing::Test
{
protected:
    // Elements point at this object instead of copying it: the tests compare getTypeObject() with
    // &uint8. As a fixture member it outlives the structs and elements local to a test body. Its
    // limits "0" and "255" are what an element without valid limits of its own reports.
    DDLDataType uint8{"tUInt8", 8, nullptr, "", DDLAlignment::e1, 1, 1, "", true, "0", true, "255"};
    DDLBaseunit metre{"Metre", "m", "length", 1};

    // Returns a heap element owned by the caller. addElement() and setElements() take it over,
    // while the struct's constructor and create() clone what they get, so there the test deletes
    // the original itself. A non-empty array_size_source makes the element dynamic.
    DDLElement* element(const std::string& name, const std::string& array_size_source = "")
    {
        return new DDLElement(&uint8, name, 0, 1, DDLByteorder::e_le, DDLAlignment::e1, &metre, 0,
                              0, "", "", array_size_source);
    }
};

TEST_F(DDLStructTest, Default)
{
    const DDLComplex ddl_struct;
    EXPECT_FALSE(ddl_struct.isInitialized());
    EXPECT_EQ(ddl_struct.getVersion(), 0u);
    EXPECT_EQ(ddl_struct.getAlignment(), DDLAlignment::e1);
    // The default struct already carries the current language version 4.1, although it does not
    // count as initialized.
    EXPECT_EQ(ddl_struct.getDDLVersion(), DDLVersion(4, 1));
    EXPECT_EQ(ddl_struct.getCreationLevel(), 1);
    EXPECT_TRUE(ddl_struct.isComplex());
    EXPECT_FALSE(ddl_struct.hasDynamicElements());
}

TEST_F(DDLStructTest, DynamicFlagFollowsTheElements)
{
    struct Case
    {
        const char* removed;
        bool dynamic_after;
    };
    // The list starts as a, b, where only b is dynamic. Removing "b" clears the flag. Removing "a"
    // keeps it, because b still has its source text even though the element it names is gone. "c"
    // is not in the list, so the call gives -20 and the flag stays.
    for (const Case& c : {Case{"b", false}, Case{"a", true}, Case{"c", true}})
    {
        SCOPED_TRACE(c.removed);
        DDLElement* a = element("a");
        DDLElement* b = element("b", "a");
        DDLComplex ddl_struct("s", 1, "", DDLAlignment::e1, {a, b});
        // The struct holds clones, so the originals can go before it is used.
        delete a;
        delete b;
        EXPECT_TRUE(ddl_struct.hasDynamicElements());
        const Result removed = ddl_struct.removeElement(c.removed);
        EXPECT_EQ(removed.getErrorCode(), std::string(c.removed) == "c" ? -20 : 0);
        EXPECT_EQ(ddl_struct.hasDynamicElements(), c.dynamic_after);
    }
}

TEST_F(DDLStructTest, AddElement)
{
    DDLComplex ddl_struct("s", 1);
    ddl_struct.addElement(element("a"), -1);
    // A null element is ignored whatever the position; the list stays at one entry.
    ddl_struct.addElement(nullptr, 0);
    EXPECT_EQ(elementNames(ddl_struct), std::vector<std::string>{"a"});
    // Starting from a: -1 appends b, 0 puts c in front, 1 puts d behind c, and 99 lies past the
    // end and appends e. The result is c, d, a, b, e.
    ddl_struct.addElement(element("b"), -1);
    ddl_struct.addElement(element("c"), 0);
    ddl_struct.addElement(element("d"), 1);
    ddl_struct.addElement(element("e"), 99);
    EXPECT_EQ(elementNames(ddl_struct), (std::vector<std::string>{"c", "d", "a", "b", "e"}));
    EXPECT_FALSE(ddl_struct.hasDynamicElements());
    ddl_struct.addElement(element("n", "a"), -1);
    EXPECT_TRUE(ddl_struct.hasDynamicElements());
    // Adding a plain element must not reset the flag that n has set.
    ddl_struct.addElement(element("f"), -1);
    EXPECT_TRUE(ddl_struct.hasDynamicElements());
}

TEST_F(DDLStructTest, CreateSetsTheCurrentVersion)
{
    // Starts at 2.0 so that a version change is visible. create() takes no version argument: it
    // sets 4.1 on success and leaves 2.0 in place on failure.
    DDLComplex ddl_struct("s", 1, "", DDLAlignment::e1, {}, 1, DDLVersion(2, 0));
    EXPECT_EQ(ddl_struct.getDDLVersion(), DDLVersion(2, 0));
    DDLElement* given = element("x", "y");
    // The empty name is refused before anything is changed, so name, version and element list keep
    // their former values.
    EXPECT_EQ(ddl_struct.create("", 3, "c", DDLAlignment::e4, {given}, 2), ERR_INVALID_ARG);
    EXPECT_EQ(ddl_struct.getName(), "s");
    EXPECT_EQ(ddl_struct.getDDLVersion(), DDLVersion(2, 0));
    EXPECT_TRUE(ddl_struct.getElements().empty());

    EXPECT_TRUE(
        ku_util::result::isOk(ddl_struct.create("t", 3, "c", DDLAlignment::e4, {given}, 2)));
    EXPECT_EQ(ddl_struct.getDDLVersion(), DDLVersion(4, 1));
    EXPECT_EQ(ddl_struct.getName(), "t");
    EXPECT_EQ(ddl_struct.getVersion(), 3u);
    EXPECT_EQ(ddl_struct.getComment(), "c");
    EXPECT_EQ(ddl_struct.getAlignment(), DDLAlignment::e4);
    EXPECT_EQ(ddl_struct.getCreationLevel(), 2);
    // The source "y" names no element of this struct. The flag follows the text being set, not
    // whether the named element exists.
    EXPECT_TRUE(ddl_struct.hasDynamicElements());
    ASSERT_EQ(ddl_struct.getElements().size(), 1u);
    // create() stores a clone, so the given element still belongs to the test and is deleted here.
    EXPECT_NE(ddl_struct.getElements()[0], given);
    delete given;
}

TEST_F(DDLStructTest, CopyIsDeepAndAlwaysInitialised)
{
    // Setters and addElement() fill the struct but do not make it initialized. The copy below is
    // initialized all the same, while the source stays as it was.
    DDLComplex source;
    source.setName("raw");
    source.setDDLVersion(DDLVersion(3, 0));
    source.addElement(element("a"), -1);
    source.addElement(element("b", "a"), -1);
    {
        DDLComplex copy(source);
        EXPECT_TRUE(copy.isInitialized());
        EXPECT_EQ(copy.getDDLVersion(), DDLVersion(3, 0));
        EXPECT_TRUE(copy.hasDynamicElements());
        ASSERT_EQ(copy.getElements().size(), 2u);
        EXPECT_NE(copy.getElements()[0], source.getElements()[0]);
        // Only the elements are cloned; the data type object behind them is shared by pointer.
        EXPECT_EQ(copy.getElements()[0]->getTypeObject(), &uint8);
        // Changes the copy, which is then destroyed at the end of the block. The source must still
        // list a and b afterwards, which fails if the two share elements.
        copy.getElements()[0]->setName("renamed");
    }
    EXPECT_EQ(elementNames(source), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(source.isInitialized());
}

TEST_F(DDLStructTest, MoveSwapAndAssign)
{
    DDLComplex source("s", 7, "comment", DDLAlignment::e8, {}, 3);
    source.addElement(element("n", "x"), -1);
    DDLComplex moved(std::move(source));
    EXPECT_EQ(moved.getName(), "s");
    EXPECT_EQ(moved.getVersion(), 7u);
    EXPECT_TRUE(moved.hasDynamicElements());
    // The moved-from struct has a defined state: no elements, not initialized, and a dynamic flag
    // that matches the empty list.
    EXPECT_TRUE(source.getElements().empty());
    EXPECT_FALSE(source.isInitialized());
    EXPECT_FALSE(source.hasDynamicElements());

    DDLComplex other("o", 1);
    // Swapping must carry the dynamic flag and the alignment along with the elements: "o" arrives
    // without the flag, and other receives e8 from the first struct.
    swap(moved, other);
    EXPECT_EQ(moved.getName(), "o");
    EXPECT_FALSE(moved.hasDynamicElements());
    EXPECT_EQ(other.getAlignment(), DDLAlignment::e8);
    // Assignment clones the elements. With shared pointers both structs would delete the same
    // element at the end of the test.
    moved = other;
    EXPECT_EQ(elementNames(moved), std::vector<std::string>{"n"});
    EXPECT_NE(moved.getElements()[0], other.getElements()[0]);
}

TEST_F(DDLStructTest, CloneAndSetElements)
{
    DDLComplex ddl_struct("s", 1);
    ddl_struct.addElement(element("a"), -1);
    ddl_struct.addElement(element("b", "a"), -1);
    // The argument is the struct's own list, so the copies have to exist before the former
    // elements are deleted.
    ddl_struct.cloneElements(ddl_struct.getElements());
    EXPECT_EQ(elementNames(ddl_struct), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(ddl_struct.hasDynamicElements());

    // A work list of the own elements, reordered and without the dynamic
    // one, handed back: the dropped element is deleted, the rest kept.
    DDLElement* a = ddl_struct.getElements()[0];
    DDLElement* c = element("c");
    ddl_struct.setElements({c, a});
    EXPECT_EQ(elementNames(ddl_struct), (std::vector<std::string>{"c", "a"}));
    // The same pointer comes back: setElements() keeps the object it is given instead of cloning
    // it.
    EXPECT_EQ(ddl_struct.getElements()[1], a);
    EXPECT_FALSE(ddl_struct.hasDynamicElements());
    // Replaces both c and a. The text "c" now survives only as the source of d, which makes the
    // struct dynamic but gives removeElement("c") nothing to match.
    ddl_struct.setElements({element("d", "c")});
    EXPECT_TRUE(ddl_struct.hasDynamicElements());
    EXPECT_EQ(ddl_struct.removeElement("c"), ERR_NOT_FOUND);
}

TEST_F(DDLStructTest, ElementValueConstructorAndCreate)
{
    // From the fourth-last pair of lines of arguments on, each validity flag stands before its
    // text: minimum "1", maximum "9", default "2", scale "0.5", offset "10". The constant "7" has
    // no flag.
    DDLElement full(&uint8, "value", 4, 3, DDLByteorder::e_be, DDLAlignment::e2, &metre, 5, 3,
                    "description", "comment", "count", "7", true, "1", true, "9", true, "2", true,
                    "0.5", true, "10");
    EXPECT_TRUE(full.isInitialized());
    EXPECT_EQ(full.getType(), "tUInt8");
    EXPECT_EQ(full.getBytepos(), 4u);
    EXPECT_EQ(full.getArraysize(), 3u);
    EXPECT_EQ(full.getByteorder(), DDLByteorder::e_be);
    EXPECT_EQ(full.getAlignment(), DDLAlignment::e2);
    EXPECT_EQ(full.getUnit(), "Metre");
    EXPECT_EQ(full.getUnitObject(), &metre);
    EXPECT_EQ(full.getBitpos(), 5u);
    EXPECT_EQ(full.getNumBits(), 3u);
    EXPECT_EQ(full.getDescription(), "description");
    EXPECT_EQ(full.getComment(), "comment");
    EXPECT_EQ(full.getArraySizeSource(), "count");
    EXPECT_EQ(full.getConstantValue(), "7");
    EXPECT_EQ(full.getMinValue(), "1");
    EXPECT_EQ(full.getMaxValue(), "9");
    EXPECT_TRUE(full.isDefaultValid());
    EXPECT_EQ(full.getDefaultValue(), "2");
    EXPECT_TRUE(full.isScaleValid());
    EXPECT_EQ(full.getScaleValue(), "0.5");
    EXPECT_TRUE(full.isOffsetValid());
    EXPECT_EQ(full.getOffsetValue(), "10");
    // The source "count" alone decides this; the fixed array size of 3 does not stand in its way.
    EXPECT_TRUE(full.isDynamic());

    // A null type is refused with ERR_POINTER and the element keeps its old name.
    EXPECT_EQ(full.create(nullptr, "other", 0, 1, DDLByteorder::e_le, DDLAlignment::e1),
              ERR_POINTER);
    EXPECT_EQ(full.getName(), "value");
    // A successful create() replaces the whole record. Arguments left out go back to their
    // defaults, so the former array size source, default value and unit do not linger.
    EXPECT_TRUE(ku_util::result::isOk(
        full.create(&uint8, "other", 1, 2, DDLByteorder::e_le, DDLAlignment::e4)));
    EXPECT_EQ(full.getName(), "other");
    EXPECT_EQ(full.getArraySizeSource(), "");
    EXPECT_FALSE(full.isDefaultValid());
    EXPECT_EQ(full.getUnitObject(), nullptr);
}

TEST_F(DDLStructTest, ElementWithoutType)
{
    DDLElement e(&uint8, "e", 0, 1, DDLByteorder::e_le, DDLAlignment::e1, &metre);
    // Without a type the element hides its unit object but remembers it: getUnit() still gives
    // "Metre", and once a type is set again getUnitObject() returns &metre without a new call to
    // set the unit.
    e.setType(nullptr);
    EXPECT_FALSE(e.isInitialized());
    EXPECT_EQ(e.getType(), "");
    EXPECT_EQ(e.getTypeObject(), nullptr);
    EXPECT_EQ(e.getUnitObject(), nullptr);
    EXPECT_EQ(e.getUnit(), "Metre");
    EXPECT_EQ(e.getMinValue(), "");
    e.setType(&uint8);
    EXPECT_TRUE(e.isInitialized());
    EXPECT_EQ(e.getUnitObject(), &metre);
    const DDLElement copy(e);
    EXPECT_TRUE(copy.isInitialized());
}

TEST_F(DDLStructTest, ElementLimitsFallBackToTheDataType)
{
    DDLElement e(&uint8, "e", 0, 1, DDLByteorder::e_le, DDLAlignment::e1);
    EXPECT_FALSE(e.isMinValid());
    EXPECT_EQ(e.getMinValue(), "0");
    EXPECT_EQ(e.getMaxValue(), "255");
    // Storing a limit does not activate it. The text "5" is kept, but the getter goes on giving
    // "0" from the data type until setMinValidity(true).
    EXPECT_TRUE(ku_util::result::isOk(e.setMinValue("5")));
    EXPECT_EQ(e.getMinValue(), "0");
    e.setMinValidity(true);
    EXPECT_EQ(e.getMinValue(), "5");

    // Other types give nothing; neither does a data type without limits.
    DDLComplex inner("inner", 1);
    // A struct type and a data type built without limits both leave the fallback empty. The casts
    // below give the braced list one common pointer type.
    DDLDataType plain("plain", 8);
    for (IDDLDataType* type :
         {static_cast<IDDLDataType*>(&inner), static_cast<IDDLDataType*>(&plain)})
    {
        DDLElement other(type, "o", 0, 1, DDLByteorder::e_le, DDLAlignment::e1);
        EXPECT_EQ(other.getMinValue(), "");
        EXPECT_EQ(other.getMaxValue(), "");
    }
    // Default, scale and offset give the own text, valid or not.
    e.setDefaultValue("3");
    e.setScaleValue("2");
    e.setOffsetValue("1");
    EXPECT_EQ(e.getDefaultValue(), "3");
    EXPECT_EQ(e.getScaleValue(), "2");
    EXPECT_EQ(e.getOffsetValue(), "1");
}

TEST_F(DDLStructTest, ElementBitPositionAndDynamic)
{
    DDLElement e(&uint8, "e", 0, 0, DDLByteorder::e_le, DDLAlignment::e1, nullptr, 3);
    EXPECT_FALSE(e.isDynamic());
    // Bit positions run from 0 to 7. The 8 is ignored and the former 3 stays; both ends of the
    // range, 7 and 0, are accepted.
    e.setBitpos(8);
    EXPECT_EQ(e.getBitpos(), 3u);
    e.setBitpos(7);
    EXPECT_EQ(e.getBitpos(), 7u);
    e.setBitpos(0);
    EXPECT_EQ(e.getBitpos(), 0u);
    e.setArraySizeSource("n");
    EXPECT_TRUE(e.isDynamic());
    e.setArraySizeSource("");
    // A fixed size of 5 does not make an element dynamic, and clearing the source text has undone
    // the earlier setting.
    e.setArraysize(5);
    EXPECT_FALSE(e.isDynamic());
}

} // namespace
