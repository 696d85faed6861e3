// Data types and enums.
#include <ddl.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace ddl;

TEST(DDLDataType, Default)
{
    // A default-constructed type can be queried, but it isn't initialised. Its array size of 0
    // makes it count as dynamic.
    DDLDataType type;
    EXPECT_FALSE(type.isInitialized());
    EXPECT_TRUE(type.isDynamic());
    EXPECT_EQ(type.getArraysize(), 0u);
    EXPECT_EQ(static_cast<int>(type.getAlignment()), 0);
    EXPECT_EQ(type.getDDLVersion(), DDLVersion::ddl_version_invalid);
    EXPECT_EQ(type.getCreationLevel(), 1);
    EXPECT_EQ(type.getUnit(), "");
    EXPECT_FALSE(type.isMinValid());
    EXPECT_FALSE(type.isComplex());
}

TEST(DDLDataType, Dynamic)
{
    struct Case
    {
        uint32_t array_size;
        const char* source;
        bool dynamic;
    };
    // A size of 0 is dynamic whatever the source says. With another size the source decides: empty
    // text or a whole number, also with a sign or a leading blank, is static; "nCount" and "1.5"
    // are dynamic.
    const Case cases[] = {
        {0, "", true},   {4, "", false},   {1, "nCount", true}, {1, "12", false},
        {0, "12", true}, {3, "-5", false}, {1, "1.5", true},    {1, " 7", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.array_size) + " '" + c.source + "'");
        const DDLDataType type("t", 8, nullptr, "", DDLAlignment::e1, c.array_size, 1, c.source);
        EXPECT_EQ(type.isDynamic(), c.dynamic);
    }
}

TEST(DDLDataType, ArraySizeZeroIsIgnored)
{
    DDLDataType type("t", 8, nullptr, "", DDLAlignment::e1, 3);
    // A size of 0 would turn the type into a dynamic one; the setter drops it and 3 stays in
    // place.
    type.setArraysize(0);
    EXPECT_EQ(type.getArraysize(), 3u);
    type.setArraysize(5);
    EXPECT_EQ(type.getArraysize(), 5u);
}

TEST(DDLDataType, UnitNameWithoutInitialisation)
{
    DDLBaseunit metre("Metre", "m", "length", 1);
    DDLDataType type;
    // Sets the unit on a type that was never initialised. The unit's name can be read, but both
    // overloads of getUnitObject() answer null.
    type.setUnit(&metre);
    EXPECT_EQ(type.getUnit(), "Metre");
    EXPECT_EQ(type.getUnitObject(), nullptr);
    const DDLDataType& constant = type;
    EXPECT_EQ(constant.getUnitObject(), nullptr);

    // The constructor with arguments initialises the type, so here the same unit is handed out as
    // an object.
    const DDLDataType initialised("t", 8, &metre);
    EXPECT_EQ(initialised.getUnitObject(), &metre);
}

TEST(DDLDataType, CreateAndCopy)
{
    DDLBaseunit metre("Metre", "m", "length", 1);
    DDLDataType type("old", 16);
    DDLVersion version(3, 0);
    type.setDDLVersion(version);
    // A null unit is refused before anything is changed: name and version are still the old ones
    // afterwards.
    EXPECT_EQ(type.create("new", 32, nullptr), ERR_POINTER);
    EXPECT_EQ(type.getName(), "old");
    EXPECT_EQ(type.getDDLVersion(), DDLVersion(3, 0));

    // The trailing arguments are the array size source "n", then a validity flag and value for the
    // minimum and the same for the maximum.
    EXPECT_TRUE(ku_util::result::isOk(type.create("new", 32, &metre, "desc", DDLAlignment::e4, 2, 3,
                                                  "n", true, "-1", true, "9")));
    EXPECT_EQ(type.getName(), "new");
    EXPECT_EQ(type.getNumBits(), 32u);
    EXPECT_EQ(type.getUnitObject(), &metre);
    EXPECT_EQ(type.getDescription(), "desc");
    EXPECT_EQ(type.getAlignment(), DDLAlignment::e4);
    EXPECT_EQ(type.getArraysize(), 2u);
    EXPECT_EQ(type.getCreationLevel(), 3);
    EXPECT_EQ(type.getArraySizeSource(), "n");
    EXPECT_TRUE(type.isMinValid());
    EXPECT_EQ(type.getMinValue(), "-1");
    EXPECT_TRUE(type.isMaxValid());
    EXPECT_EQ(type.getMaxValue(), "9");
    // A successful create() resets the version that was set before, so setDDLVersion() has to come
    // after it.
    EXPECT_EQ(type.getDDLVersion(), DDLVersion::ddl_version_invalid);

    type.setDDLVersion(version);
    const DDLDataType copy(type);
    EXPECT_EQ(copy.getDDLVersion(), DDLVersion(3, 0));
    EXPECT_EQ(copy.getMaxValue(), "9");
    EXPECT_EQ(copy.getCreationLevel(), 3);
    // isEqual() takes non-const pointers, hence the cast.
    EXPECT_TRUE(DDL::isEqual(const_cast<DDLDataType*>(&copy), &type));
    EXPECT_FALSE(DDLDataType(DDLDataType()).isInitialized());

    EXPECT_TRUE(ku_util::result::isOk(type.setMinValue("0")));
    // Switches off the flag but keeps the value: getMinValue() still answers "0". Callers have to
    // ask isMinValid() before they use it.
    type.setMinValidity(false);
    EXPECT_FALSE(type.isMinValid());
    EXPECT_EQ(type.getMinValue(), "0");
}

class DDLEnumTest : public ::testing::Test
{
protected:
    // The type and the unit are declared before the enum, which keeps a pointer to the type;
    // members are destroyed in reverse order, so the type outlives it.
    DDLDataType int16{"tInt16", 16};
    DDLBaseunit unit{"Metre", "m", "", 1};
    // A and B share the value "1", and C has "01", the same number in other text. The lookups
    // below depend on both.
    DDLEnum ddl_enum{&int16, "eTwo", {{"A", "1"}, {"B", "1"}, {"C", "01"}}, nullptr, 2};
};

TEST_F(DDLEnumTest, LookupsUseTheFirstExactMatch)
{
    std::string name;
    EXPECT_TRUE(ku_util::result::isOk(ddl_enum.getNameForValue("1", name)));
    EXPECT_EQ(name, "A");
    // Values are compared as text, so "01" finds C and not A.
    EXPECT_TRUE(ku_util::result::isOk(ddl_enum.getNameForValue("01", name)));
    EXPECT_EQ(name, "C");
    name = "kept";
    // A failed lookup leaves the output argument as it was, so callers must check the result and
    // not the string.
    EXPECT_EQ(ddl_enum.getNameForValue("2", name), ERR_NOT_FOUND);
    EXPECT_EQ(name, "kept");

    std::string value = "kept";
    // Names are case-sensitive: "a" doesn't find A.
    EXPECT_EQ(ddl_enum.getValue("a", value), ERR_NOT_FOUND);
    EXPECT_EQ(value, "kept");
    EXPECT_TRUE(ku_util::result::isOk(ddl_enum.getValue("C", value)));
    EXPECT_EQ(value, "01");

    EXPECT_TRUE(ku_util::result::isOk(ddl_enum.removeElement("A")));
    // With A gone, B is the first pair with the value "1".
    EXPECT_TRUE(ku_util::result::isOk(ddl_enum.getNameForValue("1", name)));
    EXPECT_EQ(name, "B");
    EXPECT_EQ(ddl_enum.removeElement("A"), ERR_NOT_FOUND);
}

TEST_F(DDLEnumTest, SetValueChangesOnlyExistingPairs)
{
    const EnumNameValueVec before = ddl_enum.getValues();
    // An unknown name is an error and adds no pair; the list stays equal to the copy taken before.
    EXPECT_EQ(ddl_enum.setValue("D", "4"), ERR_NOT_FOUND);
    EXPECT_EQ(ddl_enum.getValues(), before);
    EXPECT_TRUE(ku_util::result::isOk(ddl_enum.setValue("B", "2")));
    EXPECT_EQ(ddl_enum.getValues()[1].second, "2");
    EXPECT_EQ(ddl_enum.getValues().size(), 3u);
}

TEST_F(DDLEnumTest, TypeAndUnit)
{
    EXPECT_TRUE(ddl_enum.isInitialized());
    EXPECT_EQ(ddl_enum.getType(), "tInt16");
    EXPECT_EQ(ddl_enum.getTypeObject(), &int16);
    EXPECT_EQ(ddl_enum.getUnit(), "");
    // The constructor accepts a null unit and the enum is still initialised; unit name and object
    // then read as empty and null.
    EXPECT_EQ(ddl_enum.getUnitObject(), nullptr);
    EXPECT_EQ(ddl_enum.getCreationLevel(), 2);

    DDLEnum empty;
    empty.setType(&int16);
    empty.setUnit(&unit);
    // The setters alone don't initialise the enum. The type object is handed out all the same,
    // while the unit object stays null and just its name is readable.
    EXPECT_FALSE(empty.isInitialized());
    EXPECT_EQ(empty.getTypeObject(), &int16);
    EXPECT_EQ(empty.getUnit(), "Metre");
    EXPECT_EQ(empty.getUnitObject(), nullptr);
    // Without a type the name is empty.
    EXPECT_EQ(DDLEnum().getType(), "");
}

TEST_F(DDLEnumTest, CreateNeedsTypeAndUnit)
{
    // Unlike the constructor, create() insists on a unit. Both refused calls leave the name and
    // the three values untouched.
    EXPECT_EQ(ddl_enum.create(&int16, "x", {}, nullptr, 3), ERR_POINTER);
    EXPECT_EQ(ddl_enum.create(nullptr, "x", {}, &unit, 3), ERR_POINTER);
    EXPECT_EQ(ddl_enum.getName(), "eTwo");
    EXPECT_EQ(ddl_enum.getValues().size(), 3u);
    EXPECT_TRUE(ku_util::result::isOk(ddl_enum.create(&int16, "x", {{"Z", "9"}}, &unit, 3)));
    EXPECT_EQ(ddl_enum.getName(), "x");
    EXPECT_EQ(ddl_enum.getUnitObject(), &unit);
    EXPECT_EQ(ddl_enum.getCreationLevel(), 3);
    ASSERT_EQ(ddl_enum.getValues().size(), 1u);

    const DDLEnum copy(ddl_enum);
    // The copy points to the same type object but has its own list of values, so emptying the
    // original below leaves its single pair in place.
    EXPECT_EQ(copy.getTypeObject(), &int16);
    EXPECT_EQ(copy.getValues(), ddl_enum.getValues());
    ddl_enum.setValues({});
    EXPECT_TRUE(ddl_enum.getValues().empty());
    EXPECT_EQ(copy.getValues().size(), 1u);
}

} // namespace
