/*
 * Sets up the in-memory sample info and makes the default one with a single initial slot; the slot
 * count is stored before Reset() runs, so that call already finds it.
 */
#include <vexostreaming3/sampleinfo.h>

#include <vexo_dava/object_ptr_utilities.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

cSampleInfoMemory::cSampleInfoMemory(tSize i_nInitialSlotCount)
{
    m_nInitialSlotCount = i_nInitialSlotCount;
    Reset();
}

cSampleInfoMemory::~cSampleInfoMemory() = default;

dava::ant::object_ptr<ISampleInfo> get_default_sample_info()
{
    return dava::ant::make_object_ptr<cSampleInfoMemory>(1);
}

} // namespace ant
} // namespace streaming
} // namespace vexo
