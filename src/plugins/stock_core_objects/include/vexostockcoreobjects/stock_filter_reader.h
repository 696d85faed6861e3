// The reader behind every input pin of the stock filters: a push reader
// over its own growing lock-free queue that keeps the last sample.
#ifndef VEXOSTOCKCOREOBJECTS_STOCK_FILTER_READER_H
#define VEXOSTOCKCOREOBJECTS_STOCK_FILTER_READER_H

#include <vexostreaming3/samplereader.h>
#include <vexostreaming3/samplereader_flash.h>
#include <vexostreaming3/samplestream_intf.h>

namespace vexo
{
namespace stock_core_objects
{

typedef streaming::flash::sample_reader<streaming::ant::cDynamicSampleReaderQueue, true,
                                        streaming::ant::ISampleStreamAccess::Push>
    tStockFilterReader;

} // namespace stock_core_objects
} // namespace vexo

#endif // VEXOSTOCKCOREOBJECTS_STOCK_FILTER_READER_H
