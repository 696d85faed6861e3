// The tables of a component's parts on its documentation page: pins,
// runners, binding objects, dynamic-pin flags, properties and the stream
// types of the pins, each under a paragraph heading. With --validate they
// stop the run at the first part without description.
#ifndef VEXOPLUGINDESCRIPTIONCONVERTER_PAGE_TABLES_H
#define VEXOPLUGINDESCRIPTIONCONVERTER_PAGE_TABLES_H

#include "run_state.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace converter
{

typedef std::vector<const pd::Pin_description*> tPins;
typedef std::vector<const pd::Binding_object_description*> tBindingObjects;

/// (input pins, output pins): direction 2 is output, every other input.
std::pair<tPins, tPins> get_input_output_pins(const pd::Pin_descriptions& pin_descriptions);
/// The "Input Pins" table, then the "Output Pins" table.
void pins_table(std::ostream& stream, const pd::Pin_descriptions& pin_descriptions,
                const std::string& component_name);
/// One pin table; nothing for no pins.
void pins_table(std::ostream& stream, const tPins& pins, const std::string& section,
                const std::string& component_name);
/// The "Runner" table; nothing for no runners.
void runner_descriptions(std::ostream& stream, const pd::Runner_descriptions& runners,
                         const std::string& component_name);
/// The "Dynamic Pins" table, always.
void dynamic_pins(std::ostream& stream, const pd::Pin_set_description& pin_set);
/// (client objects, server objects): direction 2 is the server side.
std::pair<tBindingObjects, tBindingObjects>
get_client_servce_binding_objects(const pd::Binding_object_descriptions& binding_objects);
/// The "Input Binding Objects" (client) table, then "Output Binding Objects".
void binding_object_descriptions(std::ostream& stream,
                                 const pd::Binding_object_descriptions& binding_objects,
                                 const std::string& component_name);
/// One binding table; nothing for no objects.
void binding_object_descriptions_table(std::ostream& stream, const tBindingObjects& binding_objects,
                                       const std::string& section,
                                       const std::string& component_name);
/**
 * One property table; nothing for no properties. A stream type's table has
 * no heading, is never validated, and shows values of properties named
 * "...md_definitions" as XML code.
 */
void property_descriptions(std::ostream& stream, const pd::Property_descriptions& properties,
                           const std::string& component_name, bool is_stream_type_property);
void sub_property_list_descriptions(std::ostream& stream, const pd::Property_description& property);
void sub_property_min_max_descriptions(std::ostream& stream,
                                       const pd::Property_description& property);
void sub_property_filename_descriptions(std::ostream& stream,
                                        const pd::Property_description& property);
/// The stream types of the input pins, then of the output pins.
void stream_types(std::ostream& stream, const pd::Pin_set_description& pin_set,
                  const std::string& component_name);
/// One stream-type section; nothing for no pins.
void stream_type_table(std::ostream& stream, const tPins& pins, const std::string& section,
                       const std::string& component_name);

/// What an absent optional element shows.
extern const char* const g_strNotPresent;

} // namespace converter

#endif // VEXOPLUGINDESCRIPTIONCONVERTER_PAGE_TABLES_H
