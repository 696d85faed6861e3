// The sample info of every deliverable: a hashed value map in one memory
// block, made directly (no class factory):
//
//     object_ptr<ISampleInfo> pInfo = get_default_sample_info();
//
// It answers IObject, then ISampleInfo; the map itself has no identifier.
#ifndef VEXOSTREAMING3_SAMPLEINFO_H
#define VEXOSTREAMING3_SAMPLEINFO_H

#include <vexostreaming3/sampleinfo_intf.h>

#include <vexobase/hashedvaluemap.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/memory_block.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class cSampleInfoMemory
    : public dava::catwo::object<ISampleInfo,
                                 base::ant::hash_value_map<vexo_util::cMemoryBlock, ISampleInfo>>
{
public:
    /// @p i_nInitialSlotCount free slots of 16 bytes, also after each Reset.
    explicit cSampleInfoMemory(tSize i_nInitialSlotCount);
    ~cSampleInfoMemory() override;

    cSampleInfoMemory(const cSampleInfoMemory&) = delete;
    cSampleInfoMemory& operator=(const cSampleInfoMemory&) = delete;
};

/// A new sample info with one free slot per call; nothing is shared. Empty
/// only when memory is short.
dava::ant::object_ptr<ISampleInfo> get_default_sample_info();

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLEINFO_H
