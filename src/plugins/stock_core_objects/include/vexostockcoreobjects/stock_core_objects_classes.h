// The classes of the plug-in stock_core_objects in registration order, the
// order in which its class factory compares identifiers and lists them,
// and the entry function that makes its plug-in object.
#ifndef VEXOSTOCKCOREOBJECTS_STOCK_CORE_OBJECTS_CLASSES_H
#define VEXOSTOCKCOREOBJECTS_STOCK_CORE_OBJECTS_CLASSES_H

#include <vexostockcoreobjects/binding_proxy.h>
#include <vexostockcoreobjects/default_sample_stream.h>
#include <vexostockcoreobjects/samplestream_merger.h>
#include <vexostockcoreobjects/stock_runners.h>
#include <vexostockcoreobjects/substream_assembler.h>
#include <vexostockcoreobjects/substream_dissector.h>
#include <vexostockcoreobjects/substream_merger.h>
#include <vexostockcoreobjects/substream_reducer.h>
#include <vexostockcoreobjects/substream_selector.h>
#include <vexostockcoreobjects/thread_dispatcher.h>
#include <vexostockcoreobjects/thread_invoker.h>
#include <vexostockcoreobjects/thread_mapper.h>
#include <vexostockcoreobjects/thread_reducer.h>

#include <vexobase/vexo_base_version.h>

#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/plugin.h>
#include <vexo_util/core/result.h>

namespace vexo
{
namespace stock_core_objects
{

constexpr const tChar* g_strPluginLabel = "VEXO Stock Core Objects Plugin";

/// What the class factory makes for the stream's identifier: the stock
/// stream with forward-all-triggers on.
class cFactorySampleStream : public cDefaultSampleStream
{
public:
    cFactorySampleStream() : cDefaultSampleStream(true) {}
};

typedef dava::ant::plugin_template<base::ant::vexo_version_default, cFactorySampleStream,
                                   cThreadRunner, cTimerRunner, cBindingProxy, cSampleStreamMerger, cSubStreamSelector,
                                   cSubStreamAssembler, cSubStreamMerger, cSubstreamDissector, cSubStreamReducer, cThreadMapper, cThreadInvoker,
                                   cThreadReducer, cThreadDispatcher>
    tStockCoreObjectsPlugin;

/// The plug-in's entry function: a new plug-in object, with a new class
/// factory, labelled g_strPluginLabel; the result of resetting @p o_pPlugin.
tResult create_stock_core_objects_plugin(dava::ant::iobject_ptr<dava::ant::IPlugin>& o_pPlugin);

} // namespace stock_core_objects
} // namespace vexo

#endif // VEXOSTOCKCOREOBJECTS_STOCK_CORE_OBJECTS_CLASSES_H
