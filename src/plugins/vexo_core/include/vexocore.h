// Umbrella header of the core's units: macro resolution, property
// conversion, the system loader, the session and its graph building, the
// remote object "system" and the property dumpers.
#ifndef VEXOCORE_H
#define VEXOCORE_H

#include <vexocore/add_connection.h>
#include <vexocore/cached_macro_resolver.h>
#include <vexocore/filter_graph_building.h>
#include <vexocore/graph_object_creation.h>
#include <vexocore/graph_related_macros.h>
#include <vexocore/property_conversion.h>
#include <vexocore/property_dumpers.h>
#include <vexocore/rpc_object_registry.h>
#include <vexocore/rpc_system_event_buffer.h>
#include <vexocore/rpc_system_object.h>
#include <vexocore/rpc_system_status.h>
#include <vexocore/session.h>
#include <vexocore/system_loader.h>
#include <vexocore/system_server_stub.h>
#include <vexocore/this_object_macro_resolver.h>

#endif // VEXOCORE_H
