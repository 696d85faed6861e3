/*
 * Builds and keeps the predefined data types, base units, prefixes and the tPixelFormat enum that
 * descriptions can start from. GetInstance picks one of six shared objects by language version and
 * sortedness. Nothing is filled in until one of the getters is called: each runs Initialize, which
 * lets one thread run Fill under the mutex and then publishes the result through m_bInitialized.
 * The containers own their objects, and the references the getters return stay usable for as long
 * as the instance does.
 */
#include <vexo_ddl/ddlrepresentation/ddldefault.h>

#include <vexo_util/core/string_compat.h>

#include <limits>
#include <new>

namespace vexo_ddl
{

namespace
{

using KU_UTILS_COMPAT::cString;

// lowest() is used because min() of a floating-point type is the smallest positive normal value;
// for float with "%e" this gives -3.402823e+38.
template <typename T>
vexo_util::cString MinText(const tChar* strFormat = nullptr)
{
    return cString::FromType(std::numeric_limits<T>::lowest(), strFormat);
}

template <typename T>
vexo_util::cString MaxText(const tChar* strFormat = nullptr)
{
    return cString::FromType(std::numeric_limits<T>::max(), strFormat);
}

// The limits are string objects rather than literals because many of them are computed from
// numeric_limits at run time.
struct tDataTypeDefinition
{
    const tChar* strName;
    tUInt32 ui32NumBits;
    vexo_util::cString strMin;
    vexo_util::cString strMax;
};

struct tBaseunitDefinition
{
    const tChar* strName;
    const tChar* strSymbol;
    const tChar* strDescription;
};

// nPower is the exponent to base ten: kilo has 3 for 1000, milli has -3 for 0.001.
struct tPrefixDefinition
{
    const tChar* strName;
    const tChar* strSymbol;
    tInt nPower;
};

constexpr tBaseunitDefinition s_aBaseunits[] = {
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

constexpr tPrefixDefinition s_aPrefixes[] = {
    {"yotta", "Y", 24}, {"zetta", "Z", 21},  {"exa", "E", 18},    {"peta", "P", 15},   {"tera", "T", 12},
    {"giga", "G", 9},   {"mega", "M", 6},    {"kilo", "k", 3},    {"hecto", "h", 2},   {"deca", "da", 1},
    {"deci", "d", -1},  {"centi", "c", -2},  {"milli", "m", -3},  {"micro", "u", -6},  {"nano", "n", -9},
    {"pico", "p", -12}, {"femto", "f", -15}, {"atto", "a", -18},  {"zepto", "z", -21}, {"yocto", "y", -24},
};

// Pairs of name and value, both as text because the enum takes its values as strings.
constexpr const tChar* s_aPixelFormats[][2] = {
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

// Creation level that marks the objects made here as predefined, which keeps cDDL::DeleteChild
// from destroying them.
constexpr tInt s_nPredefinedLevel = -1;

template <typename T>
tVoid DestroyAll(cDDLContainer<T>& vecObjects)
{
    // Not cDDL::DeleteChild: these objects are the predefined ones.
    for (T* poObject : vecObjects)
    {
        delete poObject;
    }
    vecObjects.clear();
}

} // namespace

cDDLDefault::cDDLDefault(tFloat64 fDDLVersion, tBool bSorted)
    : m_bInitialized(false), m_oDefaultDTs(bSorted), m_oDefaultBaseunits(bSorted), m_oDefaultPrefixes(bSorted),
      m_oDefaultEnums(bSorted), m_fDDLVersion(fDDLVersion)
{
}

cDDLDefault::~cDDLDefault()
{
    Deinitialize();
}

// Versions above 0 and below 2 share the 1.0 set, those from 2 to below 3 the 2.0 set, and all
// others, including 0 and 4.0, the 3.0 set. The function-local static makes the creation of the
// six objects thread-safe.
cDDLDefault* cDDLDefault::GetInstance(tFloat64 fDDLVersion, tBool bSorted)
{
    // Never destroyed: descriptions that live until process exit keep
    // pointing at these objects.
    static cDDLDefault* const s_aInstances[] = {
        new cDDLDefault(1.0, false), new cDDLDefault(2.0, false), new cDDLDefault(3.0, false),
        new cDDLDefault(1.0, true),  new cDDLDefault(2.0, true),  new cDDLDefault(3.0, true),
    };
    tSize szVersion = 2;
    if (fDDLVersion > 0 && fDDLVersion < 2)
    {
        szVersion = 0;
    }
    else if (fDDLVersion >= 2 && fDDLVersion < 3)
    {
        szVersion = 1;
    }
    // The sorted instances follow the unsorted ones at a distance of three: version 4.0 sorted
    // gives 2 + 3 = 5, the last entry.
    return s_aInstances[szVersion + (bSorted ? 3 : 0)];
}

const cDDLContainer<cDDLDataType>& cDDLDefault::GetDefaultDTs()
{
    Initialize();
    return m_oDefaultDTs;
}

const cDDLContainer<cDDLBaseunit>& cDDLDefault::GetDefaultBaseunits()
{
    Initialize();
    return m_oDefaultBaseunits;
}

const cDDLContainer<cDDLPrefix>& cDDLDefault::GetDefaultPrefixes()
{
    Initialize();
    return m_oDefaultPrefixes;
}

const cDDLContainer<cDDLEnum>& cDDLDefault::GetDefaultEnums()
{
    Initialize();
    return m_oDefaultEnums;
}

tVoid cDDLDefault::Initialize()
{
    // Quick way without the lock. The acquire pairs with the release store at the end, so a thread
    // that sees true also sees the filled containers.
    if (m_bInitialized.load(std::memory_order_acquire))
    {
        return;
    }
    const std::lock_guard<std::mutex> oLock(m_oInitMutex);
    // Asked again because another thread may have filled the containers while this one waited; the
    // mutex already orders the access, so relaxed is enough.
    if (m_bInitialized.load(std::memory_order_relaxed))
    {
        return;
    }
    try
    {
        Fill();
    }
    catch (...)
    {
        // A partial fill is taken back and the flag stays false, so the next getter call starts
        // again with empty containers instead of inserting duplicates. Enums go first, as
        // tPixelFormat refers to a data type.
        DestroyAll(m_oDefaultEnums);
        DestroyAll(m_oDefaultDTs);
        DestroyAll(m_oDefaultBaseunits);
        DestroyAll(m_oDefaultPrefixes);
        throw;
    }
    m_bInitialized.store(true, std::memory_order_release);
}

tVoid cDDLDefault::Fill()
{
    const tDataTypeDefinition aDataTypes[] = {
        {"tBool", 8, "tFalse", "tTrue"},
        {"tChar", 8, MinText<char>(), MaxText<char>()},
        {"tUInt8", 8, "0", MaxText<unsigned char>()},
        {"tInt8", 8, MinText<signed char>(), MaxText<signed char>()},
        {"tUInt16", 16, "0", MaxText<unsigned short>()},
        {"tInt16", 16, MinText<short>(), MaxText<short>()},
        {"tUInt32", 32, "0", MaxText<unsigned int>()},
        {"tInt32", 32, MinText<int>(), MaxText<int>()},
        {"tUInt64", 64, "0", MaxText<unsigned long>()},
        {"tInt64", 64, MinText<long>(), MaxText<long>()},
        {"tFloat32", 32, MinText<float>("%e"), MaxText<float>("%e")},
        {"tFloat64", 64, MinText<double>("%e"), MaxText<double>("%e")},
    };
    for (const tDataTypeDefinition& oDefinition : aDataTypes)
    {
        const vexo_util::cString strDescription =
            vexo_util::cString("predefined VEXO ") + oDefinition.strName + " datatype";
        // The null unit needs the constructor, as cDDLDataType::Create would refuse it with
        // ERR_POINTER.
        m_oDefaultDTs.Insert(new cDDLDataType(oDefinition.strName, oDefinition.ui32NumBits, nullptr, strDescription,
                                              cDDLAlignment::e1, 1, s_nPredefinedLevel, vexo_util::cString(), true,
                                              oDefinition.strMin, true, oDefinition.strMax),
                             -1);
    }
    // The constructor sets the version to 0, so the version of this instance is added afterwards.
    for (cDDLDataType* poDataType : m_oDefaultDTs)
    {
        poDataType->SetDDLVersion(m_fDDLVersion);
    }
    for (const tBaseunitDefinition& oDefinition : s_aBaseunits)
    {
        m_oDefaultBaseunits.Insert(new cDDLBaseunit(oDefinition.strName, oDefinition.strSymbol,
                                                    oDefinition.strDescription, s_nPredefinedLevel),
                                   -1);
    }
    for (const tPrefixDefinition& oDefinition : s_aPrefixes)
    {
        m_oDefaultPrefixes.Insert(
            new cDDLPrefix(oDefinition.strName, oDefinition.strSymbol, oDefinition.nPower, s_nPredefinedLevel), -1);
    }
    tEnumNameValueVec vecPixelFormats;
    for (const auto& aPixelFormat : s_aPixelFormats)
    {
        vecPixelFormats.emplace_back(aPixelFormat[0], aPixelFormat[1]);
    }
    // Has to come after the data types, since Find looks for tInt16 among those inserted above.
    m_oDefaultEnums.Insert(
        new cDDLEnum(m_oDefaultDTs.Find("tInt16"), "tPixelFormat", vecPixelFormats, nullptr, s_nPredefinedLevel), -1);
}

tVoid cDDLDefault::Deinitialize()
{
    // An instance whose getters were never called has nothing to destroy.
    if (!m_bInitialized.load(std::memory_order_acquire))
    {
        return;
    }
    DestroyAll(m_oDefaultEnums);
    DestroyAll(m_oDefaultDTs);
    DestroyAll(m_oDefaultBaseunits);
    DestroyAll(m_oDefaultPrefixes);
    m_bInitialized.store(false, std::memory_order_release);
}

} // namespace vexo_ddl
