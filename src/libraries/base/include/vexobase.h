// Umbrella header of the base library.
#ifndef VEXOBASE_H
#define VEXOBASE_H

#include <vexodava3.h>
#include <vexobase/string_intf.h>
#include <vexobase/rawmemory_intf.h>
#include <vexobase/vexo_string.h>
#include <vexobase/vexo_memory.h>
#include <vexobase/nanoseconds.h>
#include <vexobase/runnable_intf.h>
#include <vexobase/runnable.h>
#include <vexobase/property_intf.h>
#include <vexobase/hashedvaluemap.h>
#include <vexobase/hashedvaluemap_variant.h>
#include <vexobase/propertyconvert.h>
#include <vexobase/property_types.h>
#include <vexobase/property_value.h>
#include <vexobase/vexo_base_version.h>
#include <vexobase/error_handling_intf.h>
#include <vexobase/error_handler.h>
#include <vexobase/properties_intf.h>
#include <vexobase/property.h>
#include <vexobase/anonymous_property.h>
#include <vexobase/properties_helper.h>
#include <vexobase/property_path.h>
#include <vexobase/property_visitor.h>
#include <vexobase/property_dom_convert.h>
#include <vexobase/replace_macros.h>
#include <vexobase/macro_resolver_intf.h>
#include <vexobase/macro_resolver.h>
#include <vexobase/application_intf.h>
#include <vexobase/vexo_runtime.h>
#include <vexobase/logging_intf.h>
#include <vexobase/terminal_color.h>
#include <vexobase/vexo_logging.h>
#include <vexobase/configuration_intf.h>
#include <vexobase/property_variable.h>
#include <vexobase/configuration.h>

#endif // VEXOBASE_H
