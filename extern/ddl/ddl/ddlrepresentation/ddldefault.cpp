/*
 * Builds the predefined content that DDL descriptions start from: the basic data types, base
 * units, prefixes and one pixel format enum. Static tables supply most rows, and initialize turns
 * them into heap objects held by the containers, which the destructor frees again. The data types
 * must exist before the enum, which refers to one of them. Users get shared constant instances
 * from getInstance, one for each supported language version in a sorted and an unsorted form.
 */
#include <ddl/ddlrepresentation/ddldefault.h>

#include <ku_util/strings/strings.h>
#include <ku_util/strings/strings_convert.h>

#include <cfloat>
#include <cstdint>
#include <limits>
#include <string>

namespace ddl
{

namespace
{

// Creation level given to every object built here, marking it as predefined. Because of it the
// usual container cleanup would skip these objects, so deleteEntries is needed.
constexpr int predefined_level = -1;

// The limits are text because they are not always numbers: tBool uses the names tFalse and tTrue.
struct DataTypeRow
{
    const char* name;
    uint32_t num_bits;
    std::string min_value;
    std::string max_value;
};

// Derives size and limits from the C++ type, so they cannot disagree. For int16_t this gives 2 * 8
// = 16 bits and the range -32768 to 32767. It suits integers only, since min() of a floating-point
// type is its smallest positive normal value.
template <typename T>
DataTypeRow integerRow(const char* name)
{
    return {name, sizeof(T) * 8, ku_util::strings::toString(std::numeric_limits<T>::min()),
            ku_util::strings::toString(std::numeric_limits<T>::max())};
}

// The lower limit is the negated largest value. "%e" writes six decimals, so FLT_MAX becomes
// 3.402823e+38, which is slightly below the exact maximum.
DataTypeRow floatRow(const char* name, uint32_t num_bits, double largest)
{
    return {name, num_bits, ku_util::strings::format("%e", -largest),
            ku_util::strings::format("%e", largest)};
}

struct BaseunitRow
{
    const char* name;
    const char* symbol;
    const char* description;
};

const BaseunitRow baseunit_rows[] = {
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

// The power is the exponent of ten, so kilo with 3 stands for a factor of 1000 and milli with -3
// for 0.001.
struct PrefixRow
{
    const char* name;
    const char* symbol;
    int power;
};

const PrefixRow prefix_rows[] = {
    {"yotta", "Y", 24},  {"zetta", "Z", 21}, {"exa", "E", 18},    {"peta", "P", 15},
    {"tera", "T", 12},   {"giga", "G", 9},   {"mega", "M", 6},    {"kilo", "k", 3},
    {"hecto", "h", 2},   {"deca", "da", 1},  {"deci", "d", -1},   {"centi", "c", -2},
    {"milli", "m", -3},  {"micro", "u", -6}, {"nano", "n", -9},   {"pico", "p", -12},
    {"femto", "f", -15}, {"atto", "a", -18}, {"zepto", "z", -21}, {"yocto", "y", -24},
};

// Pairs of element name and value, both as text, in order of name and not of value. The values
// have to fit tInt16, the type the enum is built on; the largest is 1000.
const char* const pixel_format_values[][2] = {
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

template <typename T>
void deleteEntries(DDLContainer<T>& container)
{
    // The objects are predefined, which deleteAll would keep.
    for (T* object : container)
    {
        delete object;
    }
    // Empties the container so that no pointer to a deleted object stays in it.
    container.clear();
}

} // namespace

// The sorted flag goes to all four containers before initialize fills them, so it already applies
// to the first insertion.
DDLDefault::DDLDefault(DDLVersion version, bool sorted)
    : _data_types(sorted), _baseunits(sorted), _prefixes(sorted), _enums(sorted), _version(version)
{
    initialize();
}

DDLDefault::~DDLDefault()
{
    // The enum goes first because it was built with a pointer to the tInt16 data type, which is
    // therefore still alive while the enum is destroyed.
    deleteEntries(_enums);
    deleteEntries(_data_types);
    deleteEntries(_baseunits);
    deleteEntries(_prefixes);
}

void DDLDefault::initialize()
{
    // tChar carries the signed 8-bit limits on every platform (plain char is
    // unsigned on Arm), as the codec reads it as a signed 8-bit value.
    const DataTypeRow data_type_rows[] = {
        {"tBool", 8, "tFalse", "tTrue"},   integerRow<int8_t>("tChar"),
        integerRow<uint8_t>("tUInt8"),     integerRow<int8_t>("tInt8"),
        integerRow<uint16_t>("tUInt16"),   integerRow<int16_t>("tInt16"),
        integerRow<uint32_t>("tUInt32"),   integerRow<int32_t>("tInt32"),
        integerRow<uint64_t>("tUInt64"),   integerRow<int64_t>("tInt64"),
        floatRow("tFloat32", 32, FLT_MAX), floatRow("tFloat64", 64, DBL_MAX),
    };
    // Each type gets no unit, a byte alignment of e1 and an array size of 1 without a source, so
    // isDynamic is false for all of them. Both limits are marked valid.
    for (const DataTypeRow& row : data_type_rows)
    {
        const std::string description = std::string("predefined VEXO ") + row.name + " datatype";
        _data_types.insert(new DDLDataType(row.name, row.num_bits, nullptr, description,
                                           DDLAlignment::e1, 1, predefined_level, std::string(),
                                           true, row.min_value, true, row.max_value),
                           -1);
    }
    // The constructor takes no language version, so it is set in a second pass over the finished
    // container.
    for (DDLDataType* data_type : _data_types)
    {
        data_type->setDDLVersion(_version);
    }
    for (const BaseunitRow& row : baseunit_rows)
    {
        _baseunits.insert(new DDLBaseunit(row.name, row.symbol, row.description, predefined_level),
                          -1);
    }
    for (const PrefixRow& row : prefix_rows)
    {
        _prefixes.insert(new DDLPrefix(row.name, row.symbol, row.power, predefined_level), -1);
    }
    EnumNameValueVec values;
    for (const auto& name_value : pixel_format_values)
    {
        values.emplace_back(name_value[0], name_value[1]);
    }
    // Looks up tInt16 by name, so this has to come after the data types were inserted, and
    // renaming that row would break the lookup.
    _enums.insert(
        new DDLEnum(_data_types.find("tInt16"), "tPixelFormat", values, nullptr, predefined_level),
        -1);
}

// Returns a shared object that lives until the program ends; callers must not delete it. The first
// call builds all eight instances, whichever one is asked for.
const DDLDefault* DDLDefault::getInstance(const DDLVersion& version, bool sorted)
{
    // Function-local statics: built once, in this order, on the first call;
    // concurrent first callers wait for each construction.
    static const DDLDefault m_gDefaultDDL_v10(DDLVersion::ddl_version_10, false);
    static const DDLDefault m_gDefaultDDL_v20(DDLVersion::ddl_version_20, false);
    static const DDLDefault m_gDefaultDDL_v30(DDLVersion::ddl_version_30, false);
    static const DDLDefault m_gDefaultDDL_v40(DDLVersion::ddl_version_40, false);
    static const DDLDefault m_gDefaultDDL_v10_sorted(DDLVersion::ddl_version_10, true);
    static const DDLDefault m_gDefaultDDL_v20_sorted(DDLVersion::ddl_version_20, true);
    static const DDLDefault m_gDefaultDDL_v30_sorted(DDLVersion::ddl_version_30, true);
    static const DDLDefault m_gDefaultDDL_v40_sorted(DDLVersion::ddl_version_40, true);

    // The tests run upwards, so each version falls to the highest instance not above it. For
    // example, ddl_version_30 is not below 20 or 30 but is below 40, and gets the 30 instance.
    // Anything below 20 gets the 10 instance, and 40 or higher gets the 40 instance.
    if (version < DDLVersion::ddl_version_20)
    {
        return sorted ? &m_gDefaultDDL_v10_sorted : &m_gDefaultDDL_v10;
    }
    if (version < DDLVersion::ddl_version_30)
    {
        return sorted ? &m_gDefaultDDL_v20_sorted : &m_gDefaultDDL_v20;
    }
    if (version < DDLVersion::ddl_version_40)
    {
        return sorted ? &m_gDefaultDDL_v30_sorted : &m_gDefaultDDL_v30;
    }
    return sorted ? &m_gDefaultDDL_v40_sorted : &m_gDefaultDDL_v40;
}

} // namespace ddl
