// Umbrella header of the core's units: macro resolution, property
// conversion and the system loader.
#ifndef VEXOCORE_H
#define VEXOCORE_H

#include <vexocore/cached_macro_resolver.h>
#include <vexocore/graph_object_creation.h>
#include <vexocore/graph_related_macros.h>
#include <vexocore/property_conversion.h>
#include <vexocore/system_loader.h>
#include <vexocore/this_object_macro_resolver.h>

#endif // VEXOCORE_H
