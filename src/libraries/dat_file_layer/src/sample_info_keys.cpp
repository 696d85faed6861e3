#include <vexo_file/sample_info_keys.h>

#include <vexo_util/core/string_util.h>

namespace vexo_file
{

uint32_t createSampleInfoHashKey(const std::string& name)
{
    // Every byte of the name: one with a zero byte is not its prefix.
    return vexo_util::cStringUtil::GetHash32(name.data(), name.size());
}

uint32_t createVexo2SampleInfoHashKey(uint32_t index)
{
    switch (index)
    {
    case 0:
        return 1851393682u;
    case 1:
        return 1660111993u;
    default:
        return createSampleInfoHashKey("vexo2_index_" + std::to_string(index));
    }
}

} // namespace vexo_file
