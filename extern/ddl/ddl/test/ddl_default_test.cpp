// The predefined definitions, compared verbatim with their tables.
#include <ddl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using namespace ddl;

// One expected data type. The limits are text because the getters compared with them yield text,
// so a limit such as "-3.402823e+38" has to match character for character, not just as a number.
struct DataTypeRow
{
    const char* name;
    uint32_t bits;
    const char* min;
    const char* max;
};

// The rows stand in insertion order. The instances created with sorted = false have to list their
// data types in exactly this order, so moving a row here breaks the order check although each
// single value still matches.
const DataTypeRow data_type_rows[] = {
    {"tBool", 8, "tFalse", "tTrue"},
    {"tChar", 8, "-128", "127"},
    {"tUInt8", 8, "0", "255"},
    {"tInt8", 8, "-128", "127"},
    {"tUInt16", 16, "0", "65535"},
    {"tInt16", 16, "-32768", "32767"},
    {"tUInt32", 32, "0", "4294967295"},
    {"tInt32", 32, "-2147483648", "2147483647"},
    {"tUInt64", 64, "0", "18446744073709551615"},
    {"tInt64", 64, "-9223372036854775808", "9223372036854775807"},
    {"tFloat32", 32, "-3.402823e+38", "3.402823e+38"},
    {"tFloat64", 64, "-1.797693e+308", "1.797693e+308"},
};

// The columns are name, symbol and description. Lookups go by the name, since symbols are not
// unique: "Unitless" and "nou" both have an empty one.
const char* const baseunit_rows[][3] = {
    {"Metre", "m", "Fundamental unit for length"},
    {"Kilogram", "kg", "Fundamental unit for mass"},
    {"Second", "s", "Fundamental unit for time"},
    {"Ampere", "A", "Fundamental unit for electric current"},
    {"Kelvin", "K", "Fundamental unit for thermodynamic temperature"},
    {"Mole", "mol", "Fundamental unit for amount of substance"},
    {"Candela", "cd", "Fundamental unit for luminous intensity"},
    {"Degree", "deg", "Non-SI standard unit for angle"},
    {"Radiant", "rad", "Non-SI standard unit for angle"},
    {"Unitless", "", "No SI, but needed for own unit definitions"},
    {"nou", "", "No SI, but needed for no unit definitions"},
};

// One expected prefix; power is the exponent of ten, so kilo with 3 stands for a factor of 1000
// and milli with -3 for 0.001.
struct PrefixRow
{
    const char* name;
    const char* symbol;
    int power;
};

// Insertion order again, here from the largest power down to the smallest. The prefix test relies
// on "yotta" being first and "yocto" last.
const PrefixRow prefix_rows[] = {
    {"yotta", "Y", 24},  {"zetta", "Z", 21}, {"exa", "E", 18},    {"peta", "P", 15},
    {"tera", "T", 12},   {"giga", "G", 9},   {"mega", "M", 6},    {"kilo", "k", 3},
    {"hecto", "h", 2},   {"deca", "da", 1},  {"deci", "d", -1},   {"centi", "c", -2},
    {"milli", "m", -3},  {"micro", "u", -6}, {"nano", "n", -9},   {"pico", "p", -12},
    {"femto", "f", -15}, {"atto", "a", -18}, {"zepto", "z", -21}, {"yocto", "y", -24},
};

// Compared as a whole vector, so the order counts as well as the pairs. The entries are ordered by
// the characters of their names, not by value: "PF_8BIT" follows "PF_32BIT", and "PF_BGRA_8888"
// precedes "PF_BGR_555" because 'A' sorts before '_'.
const EnumNameValueVec pixel_formats = {
    {"PF_16BIT", "20"},
    {"PF_24BIT", "40"},
    {"PF_32BIT", "50"},
    {"PF_8BIT", "10"},
    {"PF_ABGR_4444", "29"},
    {"PF_ABGR_8888", "52"},
    {"PF_ARGB_8888", "51"},
    {"PF_BGRA_8888", "54"},
    {"PF_BGR_555", "34"},
    {"PF_BGR_565", "35"},
    {"PF_BGR_888", "46"},
    {"PF_CUSTOM", "1000"},
    {"PF_GREYSCALE_10", "21"},
    {"PF_GREYSCALE_12", "22"},
    {"PF_GREYSCALE_14", "23"},
    {"PF_GREYSCALE_16", "24"},
    {"PF_GREYSCALE_18", "41"},
    {"PF_GREYSCALE_20", "42"},
    {"PF_GREYSCALE_22", "43"},
    {"PF_GREYSCALE_24", "44"},
    {"PF_GREYSCALE_32", "55"},
    {"PF_GREYSCALE_8", "11"},
    {"PF_GREYSCALE_FLOAT32", "56"},
    {"PF_RGBA_4444", "28"},
    {"PF_RGBA_8888", "53"},
    {"PF_RGB_444", "25"},
    {"PF_RGB_555", "26"},
    {"PF_RGB_565", "27"},
    {"PF_RGB_8", "12"},
    {"PF_RGB_888", "45"},
    {"PF_RIII_10", "30"},
    {"PF_RIII_12", "31"},
    {"PF_RIII_14", "32"},
    {"PF_RIII_16", "33"},
    {"PF_UNKNOWN", "0"},
    {"PF_YUV420P_888", "60"},
};

// Collects the names in the order in which the container iterates. Nothing is sorted here, so that
// a wrong order in the container shows up in the comparison.
template <typename T>
std::vector<std::string> namesOf(const DDLContainer<T>& container)
{
    std::vector<std::string> names;
    for (const T* object : container)
    {
        names.push_back(object->getName());
    }
    return names;
}

// Takes the list by value and sorts that copy, which leaves the caller's insertion order intact.
// The comparison goes by character code, so capitals come before small letters and "nou" ends up
// behind "Unitless".
std::vector<std::string> sortedNames(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// One parameter set of the suite: the version to ask for and whether the containers are to be
// sorted by name.
struct Instance
{
    DDLVersion version;
    bool sorted;
};

class DDLDefaultContent : public ::testing::TestWithParam<Instance>
{
protected:
    // Fetched anew for each test, as the test framework builds a new fixture object every time.
    // The pointer refers to a shared instance and must not be deleted here.
    const DDLDefault* instance = DDLDefault::getInstance(GetParam().version, GetParam().sorted);

    // Turns a table's insertion order into the order the current instance should have. T occurs in
    // no parameter and cannot be deduced, so callers have to name it.
    template <typename T>
    std::vector<std::string> expectedOrder(std::vector<std::string> insertion) const
    {
        return GetParam().sorted ? sortedNames(insertion) : insertion;
    }
};

TEST_P(DDLDefaultContent, DataTypes)
{
    const DDLContainer<DDLDataType>& data_types = instance->GetDefaultDTs();
    std::vector<std::string> insertion;
    for (const DataTypeRow& row : data_type_rows)
    {
        insertion.push_back(row.name);
        SCOPED_TRACE(row.name);
        const DDLDataType* type = data_types.find(row.name);
        // Has to be an assertion, because the checks below dereference the pointer. A missing data
        // type ends the whole test, and the trace above names the row concerned.
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->getNumBits(), row.bits);
        EXPECT_EQ(type->getDescription(), std::string("predefined VEXO ") + row.name + " datatype");
        EXPECT_TRUE(type->isMinValid());
        EXPECT_EQ(type->getMinValue(), row.min);
        EXPECT_TRUE(type->isMaxValid());
        EXPECT_EQ(type->getMaxValue(), row.max);
        EXPECT_EQ(type->getUnit(), "");
        EXPECT_EQ(type->getUnitObject(), nullptr);
        EXPECT_EQ(type->getAlignment(), DDLAlignment::e1);
        EXPECT_EQ(type->getArraysize(), 1u);
        EXPECT_EQ(type->getArraySizeSource(), "");
        EXPECT_FALSE(type->isDynamic());
        EXPECT_TRUE(type->isInitialized());
        // The tests in this suite expect level -1 together with isPredefined() for each kind of
        // predefined object.
        EXPECT_EQ(type->getCreationLevel(), -1);
        EXPECT_TRUE(type->isPredefined());
        EXPECT_FALSE(type->isOverwriteable());
    }
    // Comparing the complete name lists also catches surplus, missing and doubled data types,
    // which the lookups by row would not all notice. Sorted, the list begins with tBool, tChar,
    // tFloat32.
    EXPECT_EQ(namesOf(data_types), expectedOrder<DDLDataType>(insertion));
    EXPECT_EQ(data_types.isSorted(), GetParam().sorted);
}

TEST_P(DDLDefaultContent, Baseunits)
{
    const DDLContainer<DDLBaseunit>& baseunits = instance->GetDefaultBaseunits();
    ASSERT_EQ(baseunits.size(), 11u);
    std::vector<std::string> insertion;
    for (const auto& row : baseunit_rows)
    {
        insertion.push_back(row[0]);
        SCOPED_TRACE(row[0]);
        const DDLBaseunit* unit = baseunits.find(row[0]);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->getSymbol(), row[1]);
        EXPECT_EQ(unit->getDescription(), row[2]);
        EXPECT_TRUE(unit->isInitialized());
        EXPECT_EQ(unit->getCreationLevel(), -1);
        EXPECT_TRUE(unit->isPredefined());
    }
    // In a sorted instance "Ampere" comes first and "nou" last, because small letters sort behind
    // capitals.
    EXPECT_EQ(namesOf(baseunits), expectedOrder<DDLBaseunit>(insertion));
}

TEST_P(DDLDefaultContent, Prefixes)
{
    const DDLContainer<DDLPrefix>& prefixes = instance->GetDefaultPrefixes();
    ASSERT_EQ(prefixes.size(), 20u);
    std::vector<std::string> insertion;
    for (const PrefixRow& row : prefix_rows)
    {
        insertion.push_back(row.name);
        SCOPED_TRACE(row.name);
        const DDLPrefix* prefix = prefixes.find(row.name);
        ASSERT_NE(prefix, nullptr);
        EXPECT_EQ(prefix->getSymbol(), row.symbol);
        EXPECT_EQ(prefix->getPower(), row.power);
        EXPECT_TRUE(prefix->isInitialized());
        EXPECT_EQ(prefix->getCreationLevel(), -1);
        EXPECT_TRUE(prefix->isPredefined());
    }
    EXPECT_EQ(namesOf(prefixes), expectedOrder<DDLPrefix>(insertion));
    // Fixes both ends with literal names, independently of the sorting helper: by name the twenty
    // prefixes run from "atto" to "zetta", by insertion from "yotta" to "yocto".
    EXPECT_EQ(prefixes[0]->getName(), GetParam().sorted ? "atto" : "yotta");
    EXPECT_EQ(prefixes[19]->getName(), GetParam().sorted ? "zetta" : "yocto");
}

TEST_P(DDLDefaultContent, PixelFormatEnum)
{
    const DDLContainer<DDLEnum>& enums = instance->GetDefaultEnums();
    ASSERT_EQ(enums.size(), 1u);
    const DDLEnum* pixel_format = enums[0];
    EXPECT_EQ(pixel_format->getName(), "tPixelFormat");
    EXPECT_EQ(pixel_format->getValues(), pixel_formats);
    // Compares pointers, not names: the enum has to refer to the tInt16 of its own instance, not
    // to the equally named object of another one.
    EXPECT_EQ(pixel_format->getTypeObject(), instance->GetDefaultDTs().find("tInt16"));
    EXPECT_EQ(pixel_format->getType(), "tInt16");
    EXPECT_EQ(pixel_format->getUnit(), "");
    EXPECT_TRUE(pixel_format->isInitialized());
    EXPECT_EQ(pixel_format->getCreationLevel(), -1);
    EXPECT_TRUE(pixel_format->isPredefined());
}

TEST_P(DDLDefaultContent, StampedWithTheFamilyVersion)
{
    const DDLVersion& asked = GetParam().version;
    // Each version is reduced to the family whose lower bound it reaches: 0.0 lies below 2.0 and
    // gives 1.0, while 4.1 passes all the bounds and gives 4.0.
    const DDLVersion family = asked < DDLVersion(2, 0)   ? DDLVersion(1, 0)
                              : asked < DDLVersion(3, 0) ? DDLVersion(2, 0)
                              : asked < DDLVersion(4, 0) ? DDLVersion(3, 0)
                                                         : DDLVersion(4, 0);
    for (const DDLDataType* type : instance->GetDefaultDTs())
    {
        SCOPED_TRACE(type->getName());
        EXPECT_EQ(type->getDDLVersion(), family);
    }
}

// Covers each family, plus a version below the first (0.0) and one above the last (4.1), with both
// kinds of order represented.
const Instance instances[] = {
    {DDLVersion(0, 0), false}, {DDLVersion(1, 0), true},  {DDLVersion(2, 0), false},
    {DDLVersion(3, 0), true},  {DDLVersion(4, 0), false}, {DDLVersion(4, 1), true},
};

// Test names may hold letters, digits and underscores, so the version is written without a dot:
// 4.1 sorted becomes "v41_sorted". The names must also differ from each other, which a new row has
// to respect.
INSTANTIATE_TEST_SUITE_P(Instances, DDLDefaultContent, ::testing::ValuesIn(instances),
                         [](const ::testing::TestParamInfo<Instance>& info)
                         {
                             return "v" + std::to_string(info.param.version.getMajor()) +
                                    std::to_string(info.param.version.getMinor()) +
                                    (info.param.sorted ? "_sorted" : "_insertion");
                         });

TEST(DDLDefault, InstanceByVersionFamily)
{
    struct Case
    {
        DDLVersion asked;
        DDLVersion same_as;
    };
    // The minor number never lifts a version into the next family: 2.99 still shares the instance
    // of 2.0. Versions beyond the known range go to the nearest end, 0.0 to 1.0 and 9.0 to 4.0.
    const Case cases[] = {
        {DDLVersion(0, 0), DDLVersion(1, 0)},  {DDLVersion(1, 1), DDLVersion(1, 0)},
        {DDLVersion(1, 2), DDLVersion(1, 0)},  {DDLVersion(2, 5), DDLVersion(2, 0)},
        {DDLVersion(2, 99), DDLVersion(2, 0)}, {DDLVersion(3, 9), DDLVersion(3, 0)},
        {DDLVersion(4, 1), DDLVersion(4, 0)},  {DDLVersion(9, 0), DDLVersion(4, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.asked.toString());
        for (bool sorted : {false, true})
        {
            // Equal pointers are demanded, not just equal contents: a family has one shared
            // instance for each kind of order.
            EXPECT_EQ(DDLDefault::getInstance(c.asked, sorted),
                      DDLDefault::getInstance(c.same_as, sorted));
        }
    }
    std::vector<const DDLDefault*> distinct;
    for (const DDLVersion& version :
         {DDLVersion(1, 0), DDLVersion(2, 0), DDLVersion(3, 0), DDLVersion(4, 0)})
    {
        for (bool sorted : {false, true})
        {
            distinct.push_back(DDLDefault::getInstance(version, sorted));
        }
    }
    // std::unique compares neighbours only, so the pointers are sorted first. If all eight differ,
    // nothing is removed and it returns the end.
    std::sort(distinct.begin(), distinct.end());
    EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end());
}

TEST(DDLDefault, VersionsDifferOnlyInTheirStamp)
{
    const DDLDataType* uint16_v3 =
        DDLDefault::getInstance(DDLVersion(3, 0), false)->GetDefaultDTs().find("tUInt16");
    const DDLDataType* uint16_v4 =
        DDLDefault::getInstance(DDLVersion(4, 0), false)->GetDefaultDTs().find("tUInt16");
    // Also stops the test if both lookups fail, since two null pointers are equal.
    ASSERT_NE(uint16_v3, uint16_v4);
    EXPECT_EQ(uint16_v3->getDDLVersion(), DDLVersion(3, 0));
    EXPECT_EQ(uint16_v4->getDDLVersion(), DDLVersion(4, 0));
    EXPECT_EQ(uint16_v3->getMaxValue(), uint16_v4->getMaxValue());
}

TEST(DDLDefault, OwnInstanceDeletesItsObjects)
{
    // Built and destroyed like the shared ones; the leak and address
    // sanitizers check that every predefined object is freed exactly once.
    {
        // Lives in its own block, so that its destructor has run before the final check on the
        // shared instance.
        const DDLDefault own(DDLVersion(2, 0), true);
        EXPECT_EQ(own.GetDefaultPrefixes().size(), 20u);
        EXPECT_EQ(own.GetDefaultEnums()[0]->getTypeObject(), own.GetDefaultDTs().find("tInt16"));
        // Same version and order, yet a different object: a directly built instance owns its data
        // types and does not borrow the shared ones.
        EXPECT_NE(own.GetDefaultDTs().find("tInt16"),
                  DDLDefault::getInstance(DDLVersion(2, 0), true)->GetDefaultDTs().find("tInt16"));
    }
    EXPECT_EQ(DDLDefault::getInstance(DDLVersion(2, 0), true)->GetDefaultDTs().size(), 12u);
}

} // namespace
