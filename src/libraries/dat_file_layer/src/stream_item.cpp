/*
 * Gives a Sample's ReadSample interface, or null if the object has none.
 */
#include <vexo_file/stream_item.h>

#include <vexo_file/read_sample.h>

namespace vexo_file
{

ReadSample* Sample::getReadSampleFace()
{
    return dynamic_cast<ReadSample*>(this);
}

} // namespace vexo_file
