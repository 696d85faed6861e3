// The body of a component's documentation page: the plug-in's identity and
// versions, the component's identity, its properties and, by kind, its pin
// set, interfaces and pin stream types.
#ifndef VEXOPLUGINDESCRIPTIONCONVERTER_COMPONENT_PAGES_H
#define VEXOPLUGINDESCRIPTIONCONVERTER_COMPONENT_PAGES_H

#include "run_state.h"

#include <functional>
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
void interfaces_table(std::ostream& stream, const InterfaceList& interfaces,
                      const std::string& section);

/// The name part of the description file given with --description.
std::string description_file_name();

/// dox::join of plug-in name and label: names the page and its file.
std::string page_name(const std::string& strLabel);

/// A whole page: unless compact, the comment start, the page command, the
/// body and the comment end, each on lines of their own; compact, the body
/// alone. @p fnPageOpened is told of the page name and title after the page
/// command, before the body (not when compact).
template <typename ComponentType>
void write_page(std::ostream& stream, const ComponentType& component,
                const std::function<void(const std::string&, const std::string&)>& fnPageOpened);

/// @p fnEach for every component, in the order of the pages: active runners,
/// filters, services, sample streams, binding proxies, streaming sinks and
/// streaming sources, each list in document order.
template <typename FN>
void for_each_component(const pd::Plugindescription& oDescription, FN&& fnEach)
{
    for (const auto& oComponent :
         oDescription.getActiverunner_descriptions().getActiverunner_description())
    {
        fnEach(oComponent);
    }
    for (const auto& oComponent : oDescription.getFilter_descriptions().getFilter_description())
    {
        fnEach(oComponent);
    }
    for (const auto& oComponent : oDescription.getService_descriptions().getService_description())
    {
        fnEach(oComponent);
    }
    for (const auto& oComponent :
         oDescription.getSamplestream_descriptions().getSamplestream_description())
    {
        fnEach(oComponent);
    }
    for (const auto& oComponent :
         oDescription.getBindingproxy_descriptions().getBindingproxy_description())
    {
        fnEach(oComponent);
    }
    for (const auto& oComponent : oDescription.getStreaming_sink_descriptions().getStreaming_sink())
    {
        fnEach(oComponent);
    }
    for (const auto& oComponent :
         oDescription.getStreaming_source_descriptions().getStreaming_source())
    {
        fnEach(oComponent);
    }
}

} // namespace converter

#endif // VEXOPLUGINDESCRIPTIONCONVERTER_COMPONENT_PAGES_H
