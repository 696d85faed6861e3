// A hashed value map filled from arbitrary bytes (as from a file, a peer or
// another plug-in), then read and written as variants: every key reads
// back as a value of a storable type or as the default, never as garbage,
// and a value written reads back as itself.
#include <vexobase/hashedvaluemap.h>
#include <vexobase/hashedvaluemap_variant.h>
#include <vexobase/vexo_memory.h>

#include <vexo_util/core/memory_block.h>
#include <vexo_util/core/variant.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

using vexo::base::ant::get_hash_value;
using vexo::base::ant::hash_value_map;
using vexo::base::ant::IHashValueMap;
using vexo::base::ant::set_hash_value;
using vexo_util::cVariant;

namespace
{

class cMap : public hash_value_map<vexo_util::cMemoryBlock, IHashValueMap>
{
};

bool storable(vexo_util::tVariantType eType)
{
    switch (eType)
    {
    case vexo_util::VT_Bool:
    case vexo_util::VT_Int8:
    case vexo_util::VT_UInt8:
    case vexo_util::VT_Int16:
    case vexo_util::VT_UInt16:
    case vexo_util::VT_Int32:
    case vexo_util::VT_UInt32:
    case vexo_util::VT_Int64:
    case vexo_util::VT_UInt64:
    case vexo_util::VT_Float32:
    case vexo_util::VT_Float64:
        return true;
    default:
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    cMap oMap;
    if (oMap.FromRaw(vexo::base::ant::vexo_memory_buffer<const tVoid, tVoid>(pData, szSize))
            .IsFailed())
    {
        return 0;
    }
    const cVariant oDefault("default");
    for (std::size_t szSlot = 0; szSlot + 16 <= szSize; szSlot += 16)
    {
        tUInt32 ui32Key;
        std::memcpy(&ui32Key, pData + szSlot + 4, sizeof(ui32Key));
        const cVariant oValue = get_hash_value(oMap, ui32Key, oDefault);
        if (oValue.GetType() == vexo_util::VT_String)
        {
            if (oValue.GetString() != "default")
            {
                std::abort();
            }
        }
        else if (!storable(oValue.GetType()))
        {
            std::abort();
        }
        else
        {
            // A value read writes back and reads again as itself.
            if (set_hash_value(oMap, ui32Key, oValue).IsFailed())
            {
                std::abort();
            }
            const cVariant oAgain = get_hash_value(oMap, ui32Key, oDefault);
            if (oAgain.GetType() != oValue.GetType() || (!oValue.IsFloat() && !(oAgain == oValue)))
            {
                std::abort();
            }
        }
    }
    if (set_hash_value(oMap, 0x12345678u, cVariant(tUInt16(7))).IsOk() &&
        get_hash_value(oMap, 0x12345678u, cVariant()).GetUInt16() != 7)
    {
        std::abort();
    }
    return 0;
}
