// Small adapters that the sample and stream-type wrappers hand to the
// streaming library's interfaces: a text sink over a std::string, a raw
// memory sink that passes the bytes to a callback, one sample-information
// value, a hash value map that reports a given layout version, and the
// property visitor that reports every property with its full path.
#ifndef VEXOIPCSDK_VEXO_FILE_COMPATIBILITY_ADAPTER_HELPERS_H
#define VEXOIPCSDK_VEXO_FILE_COMPATIBILITY_ADAPTER_HELPERS_H

#include <vexo_file/data_type.h>
#include <vexo_file/property_stream_type.h>
#include <vexo_file/write_sample.h>

#include <vexobase/hashedvaluemap.h>
#include <vexobase/properties_helper.h>
#include <vexobase/property_intf.h>
#include <vexobase/rawmemory_intf.h>
#include <vexobase/string_intf.h>

#include <vexo_util/core/memory_block.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <cstdint>
#include <string>

namespace vexo
{
namespace vexo_file_compatibility
{

/// Text delivered into a std::string that the caller keeps.
class std_string_intf final : public base::ant::IString
{
public:
    explicit std_string_intf(std::string& o_strTarget) : m_strTarget(o_strTarget) {}
    ~std_string_intf() = default;

    /// A null text empties the string.
    tResult Set(const tChar* i_strValue) override;
    const tChar* Get() const override;
    tSize GetLength() const override;

private:
    std::string& m_strTarget;
};

/// Raw memory whose Set hands the bytes with a layout version to a callback.
class cRawMemoryWrapper final : public base::ant::IRawMemory
{
public:
    cRawMemoryWrapper(const vexo_file::WriteRawSampleInfo::RawInfoCallback& i_fnCallback,
                      tUInt8 i_ui8Version)
        : m_fnCallback(i_fnCallback), m_ui8Version(i_ui8Version)
    {
    }
    ~cRawMemoryWrapper() = default;

    tResult Set(const tVoid* i_pvData, tSize i_nSize) override;
    /// 0: the wrapper holds no bytes of its own.
    tSize GetSize() const override;
    /// Null.
    const tVoid* Get() const override;

private:
    const vexo_file::WriteRawSampleInfo::RawInfoCallback& m_fnCallback;
    tUInt8 m_ui8Version;
};

/// One sample-information value of a file-layer data type; the value lies
/// in the low-order bytes of the 64-bit word.
class cInfoValueWrapper : public base::ant::IHashValueMapValue
{
public:
    cInfoValueWrapper(vexo_file::DataType i_eDataType, tUInt64 i_ui64Value)
        : m_eDataType(i_eDataType), m_ui64Value(i_ui64Value)
    {
    }
    ~cInfoValueWrapper() override = default;

    /// ERR_NOT_SUPPORTED.
    tResult FromRaw(const base::ant::IRawMemory& i_oRawValue) override;
    /// The data type's size in bytes; ERR_INVALID_TYPE for a data type
    /// outside the table.
    tResult ToRaw(base::ant::IRawMemory&& o_oRawValue) const override;
    /// HVT_Invalid for a data type outside the table.
    tType GetType() const override;
    /// ERR_NOT_SUPPORTED.
    tResult Set(const base::ant::IHashValueMapValue& i_oValue) override;

private:
    vexo_file::DataType m_eDataType;
    tUInt64 m_ui64Value;
};

/// A hash value map over a block of a given size that reports the layout
/// version the block was written in, so that copying it into a map of the
/// current layout goes slot by slot.
class cDeserializeSampleInfoBufferHelper
    : public base::ant::hash_value_map<vexo_util::cMemoryBlock, base::ant::IHashValueMap>
{
public:
    /// A zeroed block of @p i_nSize bytes.
    cDeserializeSampleInfoBufferHelper(tSize i_nSize, tUInt8 i_ui8Version)
        : hash_value_map(i_nSize, true), m_ui8Version(i_ui8Version)
    {
    }
    ~cDeserializeSampleInfoBufferHelper() override = default;

    tUInt8 GetRawMemoryLayoutVersion() const override { return m_ui8Version; }

private:
    tUInt8 m_ui8Version;
};

/**
 * Receives the properties of a container's Get and reports each with its
 * name behind the prefix, its type name and its value text, then its
 * sub-properties under the prefix name + "/": depth first, every property
 * before its sub-properties.
 */
class cPropertyVisitor : public base::ant::cPropertiesHelper
{
public:
    cPropertyVisitor(const vexo_file::PropertyStreamType::PropertyCallback& i_fnCallback,
                     std::string i_strPrefix);
    ~cPropertyVisitor() override;

    tResult SetProperty(const base::ant::IProperty& i_oProperty) override;

private:
    const vexo_file::PropertyStreamType::PropertyCallback& m_fnCallback;
    std::string m_strPrefix;
};

} // namespace vexo_file_compatibility
} // namespace vexo

#endif // VEXOIPCSDK_VEXO_FILE_COMPATIBILITY_ADAPTER_HELPERS_H
