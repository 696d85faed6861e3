// Umbrella header of the streaming library.
#ifndef VEXOSTREAMING3_H
#define VEXOSTREAMING3_H

#include <vexobase.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/samplebuffer_intf.h>
#include <vexostreaming3/samplebuffer_default_allocate.h>
#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplelog_intf.h>
#include <vexostreaming3/sampleinfo_intf.h>
#include <vexostreaming3/sampleinfo.h>
#include <vexostreaming3/streamtype_intf.h>
#include <vexostreaming3/streamtype.h>
#include <vexostreaming3/rezurede_streamtype.h>
#include <vexostreaming3/streammetatypesubstreams.h>
#include <vexostreaming3/streamitem_intf.h>
#include <vexostreaming3/streamitem.h>
#include <vexostreaming3/samplestreamer_intf.h>
#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/pin_core.h>
#include <vexostreaming3/pin.h>
#include <vexostreaming3/pin_flash.h>
#include <vexostreaming3/sample_streamer.h>
#include <vexostreaming3/samplereader.h>
#include <vexostreaming3/samplewriter.h>
#include <vexostreaming3/stream_vector_ref_list.h>
#include <vexostreaming3/configurable_pin.h>
#include <vexostreaming3/named_graph_object_intf.h>
#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/binding_type_intf.h>
#include <vexostreaming3/binding_type.h>
#include <vexostreaming3/binding_proxy_intf.h>
#include <vexostreaming3/interface_binding_proxy.h>
#include <vexostreaming3/streaming_requests_intf.h>
#include <vexostreaming3/reference_clock_intf.h>
#include <vexostreaming3/triggerpipe_intf.h>
#include <vexostreaming3/triggerpipe_source_impl.h>
#include <vexostreaming3/triggerpipe_item.h>
#include <vexostreaming3/triggerpipe.h>
#include <vexostreaming3/samplestream_resource.h>
#include <vexostreaming3/samplestream_ends.h>
#include <vexostreaming3/samplestream_base.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/testing/discover_runners.h>

#endif // VEXOSTREAMING3_H
