// Umbrella header of the stock core objects.
#ifndef VEXOSTOCKCOREOBJECTS_H
#define VEXOSTOCKCOREOBJECTS_H

#include <vexostreaming3.h>
#include <vexostockcoreobjects/default_sample_stream.h>
#include <vexostockcoreobjects/binding_proxy.h>
#include <vexostockcoreobjects/substream_selector.h>
#include <vexostockcoreobjects/writer_with_request_proxy.h>
#include <vexostockcoreobjects/request_proxy_writer.h>
#include <vexostockcoreobjects/stock_filter_reader.h>
#include <vexostockcoreobjects/samplestream_merger.h>
#include <vexostockcoreobjects/substream_assembler.h>
#include <vexostockcoreobjects/substream_merger.h>
#include <vexostockcoreobjects/input_substream_handler.h>
#include <vexostockcoreobjects/substream_dissector.h>
#include <vexostockcoreobjects/stock_core_objects_classes.h>

#endif // VEXOSTOCKCOREOBJECTS_H
