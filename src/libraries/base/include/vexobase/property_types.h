// The property types: which C++ type a type name stands for and which
// conversion policy serves it. Type names are compared exactly and
// case-sensitively wherever properties are written out or read back.
//
// The raw width that a value hands to its policy is the size of the held
// object; the text and list policies ignore it.
#ifndef VEXOBASE_PROPERTY_TYPES_H
#define VEXOBASE_PROPERTY_TYPES_H

#include <vexobase/nanoseconds.h>
#include <vexobase/property_intf.h>
#include <vexobase/propertyconvert.h>
#include <vexobase/rawmemory_intf.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <string>

namespace vexo
{
namespace base
{
namespace elasto
{

/// Value of a property that only groups sub-properties; carries no data.
struct tree_node_property_type
{
};

} // namespace elasto

namespace ant
{

/// Value of the property that stands for an attached configuration;
/// carries no data.
struct property_attached_configuration_type
{
};

/// Policy of tBool and the numeric types: cPropertyConvert.
template <typename T>
struct property_type_default_conversion
{
    static tResult Convert(const IPropertyValue& oProp, T& oValue)
    {
        return cPropertyConvert::Convert(oProp, oValue);
    }

    static tResult ToString(const T& oValue, vexo_util::cString& strValue)
    {
        return cPropertyConvert::ToString(oValue, strValue);
    }

    static tResult FromString(const vexo_util::cString& strValue, T& oValue)
    {
        return cPropertyConvert::FromString(strValue, oValue);
    }

    static tResult ToRaw(const tVoid* pData, tSize szSizeOfData, IRawMemory& oToMem)
    {
        return cPropertyConvert::ToRaw(pData, szSizeOfData, oToMem);
    }

    static tResult FromRaw(const IRawMemory& oFromMem, tVoid* pData, tSize szSizeOfData)
    {
        return cPropertyConvert::FromRaw(oFromMem, pData, szSizeOfData);
    }
};

/// Policy of the marker types: no raw form, the empty text, and every
/// conversion into them succeeds without effect.
template <typename T>
struct property_type_conversion_nothing
{
    static tResult Convert(const IPropertyValue&, T&) { return ERR_NOERROR; }

    static tResult ToString(const T&, vexo_util::cString& strValue)
    {
        strValue = "";
        return ERR_NOERROR;
    }

    static tResult FromString(const vexo_util::cString&, T&) { return ERR_NOERROR; }

    static tResult ToRaw(const tVoid*, tSize, IRawMemory&) { return ERR_NOERROR; }

    static tResult FromRaw(const IRawMemory&, tVoid*, tSize) { return ERR_NOERROR; }
};

/// Binds a value type to its type name and conversion policy. Only the
/// specialisations below exist.
template <typename T>
struct property_type_traits;

#define VEXOBASE_PROPERTY_TYPE(cpp_type, type_name, policy)                                        \
    template <>                                                                                    \
    struct property_type_traits<cpp_type>                                                          \
    {                                                                                              \
        typedef policy conversion_type;                                                            \
        static constexpr const tChar* name = type_name;                                            \
    }

VEXOBASE_PROPERTY_TYPE(tBool, "tBool", property_type_default_conversion<tBool>);
VEXOBASE_PROPERTY_TYPE(tInt8, "tInt8", property_type_default_conversion<tInt8>);
VEXOBASE_PROPERTY_TYPE(tUInt8, "tUInt8", property_type_default_conversion<tUInt8>);
VEXOBASE_PROPERTY_TYPE(tInt16, "tInt16", property_type_default_conversion<tInt16>);
VEXOBASE_PROPERTY_TYPE(tUInt16, "tUInt16", property_type_default_conversion<tUInt16>);
VEXOBASE_PROPERTY_TYPE(tInt32, "tInt32", property_type_default_conversion<tInt32>);
VEXOBASE_PROPERTY_TYPE(tUInt32, "tUInt32", property_type_default_conversion<tUInt32>);
VEXOBASE_PROPERTY_TYPE(tInt64, "tInt64", property_type_default_conversion<tInt64>);
VEXOBASE_PROPERTY_TYPE(tUInt64, "tUInt64", property_type_default_conversion<tUInt64>);
VEXOBASE_PROPERTY_TYPE(tFloat32, "tFloat32", property_type_default_conversion<tFloat32>);
VEXOBASE_PROPERTY_TYPE(tFloat64, "tFloat64", property_type_default_conversion<tFloat64>);
VEXOBASE_PROPERTY_TYPE(vexo_util::cString, "cString", cPropertyStringConversion);
VEXOBASE_PROPERTY_TYPE(vexo_util::cFilename, "cFilename", cFilenameConversion);
VEXOBASE_PROPERTY_TYPE(vexo_util::cFilepath, "cFilepath", cFilenameConversion);
VEXOBASE_PROPERTY_TYPE(vexo_util::cFilenameList, "cFilenameList", cFilenameListConversion);
VEXOBASE_PROPERTY_TYPE(vexo_util::cFilepathList, "cFilepathList", cFilenameListConversion);
VEXOBASE_PROPERTY_TYPE(flash::tNanoSeconds, "tNanoSeconds", flash::cPropertyNanoSecondsConversion);
VEXOBASE_PROPERTY_TYPE(elasto::tree_node_property_type, "tree_node_property",
                       property_type_conversion_nothing<elasto::tree_node_property_type>);
VEXOBASE_PROPERTY_TYPE(property_attached_configuration_type, "attached_config",
                       property_type_conversion_nothing<property_attached_configuration_type>);
VEXOBASE_PROPERTY_TYPE(std::string, "cString", flash::cPropertyStdStringConversion);

#undef VEXOBASE_PROPERTY_TYPE

} // namespace ant
} // namespace base
} // namespace vexo

#endif // VEXOBASE_PROPERTY_TYPES_H
