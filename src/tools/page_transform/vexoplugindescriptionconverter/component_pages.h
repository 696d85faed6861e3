// The body of a component's documentation page: the plug-in's identity and
// versions, the component's identity, its properties and, by kind, its pin
// set, interfaces and pin stream types.
#ifndef VEXOPLUGINDESCRIPTIONCONVERTER_COMPONENT_PAGES_H
#define VEXOPLUGINDESCRIPTIONCONVERTER_COMPONENT_PAGES_H

#include "run_state.h"

#include <ostream>
#include <string>

namespace converter
{

/// The page body of one component; for the five component element types.
template <typename ComponentType>
void convert_component(std::ostream& stream, const ComponentType& component);

/// "Plugin Information", "Plugin Versions" and "Component Information".
template <typename ComponentType>
void component_information(std::ostream& stream, const ComponentType& component,
                           const std::string& plugindescription_file);

template <typename ComponentType>
void property_set_description(std::ostream& stream, const ComponentType& component);

/// The three interface tables; an absent list writes none.
template <typename ComponentType>
void interfaces(std::ostream& stream, const ComponentType& component);

/// Pins, runner, binding objects and dynamic pins of a graph object.
void pin_set_description(std::ostream& stream, const pd::Graph_object_description& component);

/// One interface table; nothing for no interfaces.
template <typename InterfaceList>
void interfaces_table(std::ostream& stream, const InterfaceList& interfaces, const std::string& section);

/// The name part of the description file given with --description.
std::string description_file_name();

} // namespace converter

#endif // VEXOPLUGINDESCRIPTIONCONVERTER_COMPONENT_PAGES_H
