// Streams whose every sample carries one value of a plain C type. The
// stream type names the C type in "c-type" and carries a DDL struct with
// the one element "value", so consumers that decode by "md_struct" and
// "md_definitions" read a plain sample like any described one:
//
//     object_ptr<const IStreamType> pType = make_object_ptr<stream_type_plain<tInt32>>();
//     // c-type = "INT32", md_struct = "INT32", md_definitions = "<struct name="INT32" ...>"
//
// Two plain types are compatible when their "c-type" texts are equal;
// nothing else is compared.
#ifndef VEXOSTREAMING3_STREAMMETATYPEPLAIN_H
#define VEXOSTREAMING3_STREAMMETATYPEPLAIN_H

#include <vexostreaming3/streamtype.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/properties_intf.h>
#include <vexobase/property_path.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <cstdint>
#include <string>

namespace vexo
{
namespace streaming
{
namespace ant
{

/// The description of the meta type "vexo/plaintype".
struct stream_meta_type_plain
{
    static constexpr const tChar* MetaTypeName = "vexo/plaintype";
    static constexpr const tChar* PlainTypeProperty = "c-type";

    /// The default "c-type" = "".
    static tVoid SetProperties(const dava::ant::iobject_ptr<base::ant::IProperties>& i_pProperties)
    {
        if (i_pProperties.Get() != nullptr)
        {
            base::ant::set_property<vexo_util::cString>(*i_pProperties.Get(), PlainTypeProperty,
                                                        vexo_util::cString(""));
        }
    }

    /**
     * Equal "c-type" texts (a missing one reads as ""); else ERR_FAILED
     * naming the first type's text first. A type whose configuration
     * cannot be read fails with that read, one that gives none with
     * ERR_POINTER.
     */
    static tResult IsCompatible(const IStreamType& i_oDestination, const IStreamType& i_oSource)
    {
        vexo_util::cString strDestination;
        vexo_util::cString strSource;
        tResult oResult = ReadPlainType(i_oDestination, strDestination);
        if (oResult.IsOk())
        {
            oResult = ReadPlainType(i_oSource, strSource);
        }
        if (oResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, "IsCompatible",
                                                       "");
        }
        if (strDestination != strSource)
        {
            return tResult(ERR_FAILED,
                           vexo_util::cString::Format(
                               "The destination plain type '%s' differs from the source plain "
                               "type '%s'",
                               strDestination.GetPtr(), strSource.GetPtr()),
                           __LINE__, __FILE__, "IsCompatible");
        }
        return ERR_NOERROR;
    }

private:
    static tResult ReadPlainType(const IStreamType& i_oType, vexo_util::cString& o_strPlainType)
    {
        dava::ant::object_ptr<const base::ant::IProperties> pConfig;
        const tResult oResult = i_oType.GetConfig(pConfig);
        if (oResult.IsFailed())
        {
            return oResult;
        }
        if (!pConfig)
        {
            return tResult(ERR_POINTER, "The stream type has no configuration", __LINE__,
                           __FILE__, "IsCompatible");
        }
        o_strPlainType = base::ant::get_property<vexo_util::cString>(
            *pConfig.Get(), PlainTypeProperty, vexo_util::cString(""));
        return ERR_NOERROR;
    }
};

namespace detail
{

/// The "c-type" name and the DDL element type of a plain C type.
template <typename T>
struct plain_type_names;

#define VEXO_PLAIN_TYPE_NAMES(TYPE, NAME, DDL_TYPE)                                                \
    template <>                                                                                    \
    struct plain_type_names<TYPE>                                                                  \
    {                                                                                              \
        static constexpr const tChar* Name = NAME;                                                 \
        static constexpr const tChar* DDLType = DDL_TYPE;                                          \
    };

VEXO_PLAIN_TYPE_NAMES(bool, "BOOL", "tBool")
VEXO_PLAIN_TYPE_NAMES(signed char, "INT8", "tInt8")
VEXO_PLAIN_TYPE_NAMES(std::uint8_t, "UINT8", "tUInt8")
VEXO_PLAIN_TYPE_NAMES(std::int16_t, "INT16", "tInt16")
VEXO_PLAIN_TYPE_NAMES(std::uint16_t, "UINT16", "tUInt16")
VEXO_PLAIN_TYPE_NAMES(std::int32_t, "INT32", "tInt32")
VEXO_PLAIN_TYPE_NAMES(std::uint32_t, "UINT32", "tUInt32")
VEXO_PLAIN_TYPE_NAMES(std::int64_t, "INT64", "tInt64")
VEXO_PLAIN_TYPE_NAMES(std::uint64_t, "UINT64", "tUInt64")
VEXO_PLAIN_TYPE_NAMES(float, "FLOAT32", "tFloat32")
VEXO_PLAIN_TYPE_NAMES(double, "FLOAT64", "tFloat64")

#undef VEXO_PLAIN_TYPE_NAMES

/// The one-struct DDL text of a plain type: one line, no declaration.
inline std::string plain_type_definition(const tChar* i_strName, const tChar* i_strDDLType)
{
    return std::string("<struct name=\"") + i_strName +
           "\" alignment=\"1\" version=\"1\"><element name=\"value\" arraysize=\"1\" type=\"" +
           i_strDDLType +
           "\"><deserialized alignment=\"1\"/><serialized bytepos=\"0\" "
           "byteorder=\"LE\"/></element></struct>";
}

} // namespace detail

/**
 * The stream type of samples with one T: "c-type" and "md_struct" name the
 * type, "md_definitions" describes it. Each holds its own property set and
 * meta type object. Failed property calls leave "c-type" at "".
 */
template <typename T>
class stream_type_plain : public cStreamType
{
public:
    stream_type_plain() : cStreamType(stream_meta_type_plain())
    {
        dava::ant::object_ptr<base::ant::IProperties> pConfig;
        if (GetConfig(pConfig).IsFailed() || !pConfig)
        {
            return;
        }
        typedef detail::plain_type_names<T> tNames;
        base::ant::set_property<vexo_util::cString>(*pConfig.Get(),
                                                    stream_meta_type_plain::PlainTypeProperty,
                                                    vexo_util::cString(tNames::Name));
        base::ant::set_property<vexo_util::cString>(
            *pConfig.Get(), "md_definitions",
            vexo_util::cString(detail::plain_type_definition(tNames::Name, tNames::DDLType).c_str()));
        base::ant::set_property<vexo_util::cString>(*pConfig.Get(), "md_struct",
                                                    vexo_util::cString(tNames::Name));
    }
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_STREAMMETATYPEPLAIN_H
