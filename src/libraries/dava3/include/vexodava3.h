// Umbrella header of the component model.
#ifndef VEXODAVA3_H
#define VEXODAVA3_H

#include <vexo_util.h>
#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_dava/object.h>
#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/weak_object_ptr.h>
#include <vexo_dava/enable_object_ptr_from_this.h>
#include <vexo_dava/make_counted.h>
#include <vexo_dava/object_ptr_locked.h>
#include <vexo_dava/exceptions.h>
#include <vexo_dava/iterator_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/class_info.h>
#include <vexo_dava/interfaces/class_factory_intf.h>
#include <vexo_dava/class_factory.h>
#include <vexo_dava/dava_version.h>
#include <vexo_dava/level_machine.h>
#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/plugin.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/interfaces/service_intf.h>
#include <vexo_dava/service.h>
#include <vexo_dava/plugin_info.h>
#include <vexo_dava/runtime.h>
#include <vexo_dava/interfaces/event_intf.h>
#include <vexo_dava/event_source.h>
#include <vexo_dava/interfaces/locked_object_intf.h>
#include <vexo_dava/locked_object.h>
#include <vexo_dava/interfaces/stream_intf.h>
#include <vexo_dava/interfaces/serializable_intf.h>
#include <vexo_dava/memory_stream.h>
#include <vexo_dava/stream_helpers.h>

#endif // VEXODAVA3_H
