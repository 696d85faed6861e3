// The meta type "vexo/default" of streams whose samples a DDL struct
// describes. Its stream types carry the struct's DDL text, the struct's
// name and whether the buffers hold the serialized representation:
//
//     object_ptr<IStreamType> pType = make_object_ptr<cStreamType>(stream_meta_type_default());
//
// A checked type may go where such a type is expected when both use the
// same representation and their structs have the same layout in it (the
// names may differ).
#ifndef VEXOMEDIADESCRIPTION_STREAM_META_TYPE_DEFAULT_H
#define VEXOMEDIADESCRIPTION_STREAM_META_TYPE_DEFAULT_H

#include <vexostreaming3/streamtype.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/properties_intf.h>

#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace mediadescription
{
namespace ant
{

struct stream_meta_type_default
{
    static constexpr const tChar* MetaTypeName = "vexo/default";
    static constexpr const tChar* strMDDefinitionsProperty = "md_definitions";
    static constexpr const tChar* strMDStructProperty = "md_struct";
    static constexpr const tChar* strMDDataSerialized = "md_data_serialized";

    stream_meta_type_default() = default;

    /// "md_definitions" and "md_struct" empty, "md_data_serialized" false.
    static tVoid SetProperties(const dava::ant::iobject_ptr<base::ant::IProperties>& pProperties);

    /**
     * ERR_INVALID_TYPE "The types have an incompatible data representation"
     * for different representations; success for equal struct names and
     * texts, without parsing; else the layouts of the representation are
     * compared, ERR_INVALID_TYPE with the first difference.
     */
    static tResult IsCompatible(const streaming::ant::IStreamType& oChecked,
                                const streaming::ant::IStreamType& oExpected);
};

} // namespace ant
} // namespace mediadescription
} // namespace vexo

#endif // VEXOMEDIADESCRIPTION_STREAM_META_TYPE_DEFAULT_H
