/*
 * Writes the documentation page of one plug-in component as HTML tables under Doxygen headings.
 * write_page puts the page's comment frame around the body from convert_component, which writes
 * the plug-in and component tables first, then properties, then what the component's type offers.
 * Differences between the component types are settled at compile time, by overloads and if
 * constexpr. The plug-in's description, its file name and the mode flags are shared run state,
 * which has to be filled before a page is written.
 */
#include "component_pages.h"

#include "dox_commands.h"
#include "page_tables.h"

#include <vexo_util/core/filename.h>

#include <stdexcept>
#include <type_traits>

namespace converter
{

namespace
{

// Inserts both texts as they are. Callers pass text from outside through page_text first, headings
// included, or hand over finished markup such as a mail link.
std::string row(const std::string& strHeading, const std::string& strValue)
{
    return "<tr><th>" + strHeading + "</th><td>" + strValue + "</td></tr>";
}

// Keeps a row in the table for an absent value, with the fixed text g_strNotPresent, so the tables
// have the same rows for every plug-in.
template <typename OPTIONAL>
std::string optional_text(const OPTIONAL& oText)
{
    return oText.present() ? page_text(oText.get()) : std::string(g_strNotPresent);
}

/// The kind rows after Description.
void kind_rows(std::ostream& stream, const pd::Graph_object_description& component)
{
    // Category 1 is shown as a filter, 0 and 6 as active runners; for any other value no Type row
    // is written.
    switch (component.getCategory())
    {
    case 1:
        stream << row("Type", "Filter") << '\n';
        break;
    case 0:
    case 6:
        stream << row("Type", "Active Runner") << '\n';
        break;
    default:
        break;
    }
}

// Being no template, this overload and the one above are preferred to the template below when the
// argument type fits exactly.
void kind_rows(std::ostream& stream, const pd::Service_description& component)
{
    stream << row("Type", "Service") << '\n';
    stream << row("Default Runlevel", optional_text(component.getRunlevel())) << '\n';
}

// Takes the component types without an overload of their own and adds no rows.
template <typename ComponentType>
void kind_rows(std::ostream&, const ComponentType&)
{
}

// For lists that may be missing altogether: get is called only after present. A list that is
// present but empty also writes nothing, as interfaces_table returns early for it.
template <typename LIST>
void optional_interfaces_table(std::ostream& stream, const LIST& oList,
                               const std::string& strSection)
{
    if (oList.present())
    {
        interfaces_table(stream, oList.get(), strSection);
    }
}

} // namespace

// The name is copied into a std::string within the same expression, because the pointer comes from
// temporaries that end with it.
std::string description_file_name()
{
    return std::string(vexo_util::cFilename(plugindescription_filename.c_str()).GetName().GetPtr());
}

template <typename InterfaceList>
void interfaces_table(std::ostream& stream, const InterfaceList& interfaces,
                      const std::string& section)
{
    const auto& oInterfaces = interfaces.getInterface_description();
    // Returns before the heading is written, so a component without such interfaces gets no
    // section with an empty table.
    if (oInterfaces.empty())
    {
        return;
    }
    stream << dox::par(section) << '\n';
    stream << "<table>\n";
    stream << "<tr><th>IID</th></tr>\n";
    for (const pd::Interface_description& oInterface : oInterfaces)
    {
        stream << "<tr><td>" << page_text(oInterface.getIid()) << "</td></tr>\n";
    }
    stream << "</table>\n";
}

// Writes the two plug-in tables from the shared description, which has to be loaded by then, and
// the third from the component. Only the third differs between components of the same plug-in.
template <typename ComponentType>
void component_information(std::ostream& stream, const ComponentType& component,
                           const std::string& plugindescription_file)
{
    const pd::Plugindescription& oDescription = *plugin_description;
    vexo_util::cString strPluginFile(plugindescription_file.c_str());
    // The plug-in's file name is derived, not read from the description: demo.plugindescription is
    // listed as demo.vexoplugin.
    strPluginFile.Replace(".plugindescription", ".vexoplugin");
    const std::string strPluginFileName(vexo_util::cFilename(strPluginFile).GetName().GetPtr());

    stream << dox::par("Plugin Information") << '\n';
    stream << "<table>\n";
    stream << row("Plugin Filename", page_text(strPluginFileName)) << '\n';
    stream << row("Plugin Description", page_text(plugindescription_file)) << '\n';
    stream << row("Plugin Name", page_text(oDescription.getCache_info().getPlugin_name())) << '\n';
    stream << row("License", optional_text(oDescription.getLicense())) << '\n';
    // The link is built only for an address that is present; otherwise the fixed text stands
    // alone, without a link around it. The homepage row works the same way.
    stream << row("Support Mail",
                  oDescription.getSupport_mail().present()
                      ? html::mailto(page_text(oDescription.getSupport_mail().get()), "")
                      : std::string(g_strNotPresent))
           << '\n';
    stream << row("Homepage URL",
                  oDescription.getHomepage_url().present()
                      ? html::homepage(page_text(oDescription.getHomepage_url().get()))
                      : std::string(g_strNotPresent))
           << '\n';
    stream << "</table>\n";

    stream << dox::par("Plugin Versions") << '\n';
    stream << "<table>\n";
    // The plug-in version is optional and has three parts, so major 2, minor 0 and patch 5 give
    // "2.0.5". The file version below is read without a check and has two parts, such as "1.3".
    const auto& oPluginVersion = oDescription.getCache_info().getPlugin_version();
    if (oPluginVersion.present())
    {
        stream << row("Plugin Version", std::to_string(oPluginVersion.get().getMajor()) + "." +
                                            std::to_string(oPluginVersion.get().getMinor()) + "." +
                                            std::to_string(oPluginVersion.get().getPatch()))
               << '\n';
    }
    else
    {
        stream << row("Plugin Version", g_strNotPresent) << '\n';
    }
    stream << row("Plugin File Version",
                  std::to_string(oDescription.getFile_version().getMajor()) + "." +
                      std::to_string(oDescription.getFile_version().getMinor()))
           << '\n';
    // One row per entry, with the entry's own name as heading; no entries simply add no rows.
    for (const pd::Version& oVersion : oDescription.getVersions().getVersion())
    {
        stream << row(page_text(oVersion.getName()), std::to_string(oVersion.getMajor()) + "." +
                                                         std::to_string(oVersion.getMinor()) + "." +
                                                         std::to_string(oVersion.getPatch()))
               << '\n';
    }
    stream << "</table>\n";

    // Under bValidate an empty description ends the conversion. The two plug-in tables are already
    // on the stream at that point. Without the flag the component is accepted and its page goes
    // on.
    if (bValidate && component.getDescription().empty())
    {
        throw std::runtime_error("missing description for component '" + component.getLabel() +
                                 "'");
    }
    stream << dox::par("Component Information") << '\n';
    stream << "<table>\n";
    // The readable name is the label, while the CID row shows getName. The pin, runner and stream
    // type tables are given that same getName value, the property tables the label.
    stream << row("Name", page_text(component.getLabel())) << '\n';
    stream << row("CID", page_text(component.getName())) << '\n';
    stream << row("Description", page_text(component.getDescription())) << '\n';
    kind_rows(stream, component);
    stream << "</table>\n";
}

template <typename ComponentType>
void property_set_description(std::ostream& stream, const ComponentType& component)
{
    property_descriptions(stream,
                          component.getProperty_set_description().getProperty_descriptions(),
                          component.getLabel(), false);
}

template <typename ComponentType>
void interfaces(std::ostream& stream, const ComponentType& component)
{
    // Has to be if constexpr: a service holds its three lists directly, the other types hold
    // optionals with present and get. The branch not taken is not instantiated, whereas a plain if
    // would have to compile for both kinds.
    if constexpr (std::is_same_v<ComponentType, pd::Service_description>)
    {
        interfaces_table(stream, component.getRequired_interfaces(), "Required Interfaces");
        interfaces_table(stream, component.getRequired_optional_interfaces(),
                         "Required/Optional Interfaces");
        interfaces_table(stream, component.getProvided_interfaces(), "Provided Interfaces");
    }
    else
    {
        optional_interfaces_table(stream, component.getRequired_interfaces(),
                                  "Required Interfaces");
        optional_interfaces_table(stream, component.getRequired_optional_interfaces(),
                                  "Required/Optional Interfaces");
        optional_interfaces_table(stream, component.getProvided_interfaces(),
                                  "Provided Interfaces");
    }
}

// All four parts read the same pin set, and their order here is their order on the page.
void pin_set_description(std::ostream& stream, const pd::Graph_object_description& component)
{
    const pd::Pin_set_description& oPinSet = component.getPin_set_description();
    pins_table(stream, oPinSet.getPin_descriptions(), component.getName());
    runner_descriptions(stream, oPinSet.getRunner_descriptions(), component.getName());
    binding_object_descriptions(stream, oPinSet.getBinding_object_descriptions(),
                                component.getName());
    dynamic_pins(stream, oPinSet);
}

template <typename ComponentType>
void convert_component(std::ostream& stream, const ComponentType& component)
{
    const std::string strFile = description_file_name();
    component_information(stream, component, strFile);
    property_set_description(stream, component);
    // Only graph objects have a pin set, so these calls must not be compiled for other types. The
    // interfaces come between the pin set and its stream types, which is why they are called in
    // both branches instead of once after them.
    if constexpr (std::is_same_v<ComponentType, pd::Graph_object_description>)
    {
        pin_set_description(stream, component);
        interfaces(stream, component);
        stream_types(stream, component.getPin_set_description(), component.getName());
    }
    else
    {
        interfaces(stream, component);
    }
}

// Joins the plug-in's name with the label, so equal labels in different plug-ins do not lead to
// equal page names. It reads the shared description, which must be loaded.
std::string page_name(const std::string& strLabel)
{
    return dox::join({plugin_description->getCache_info().getPlugin_name(), strLabel});
}

// In compact mode only the body is written: no comment frame, no page command and no call of
// fnPageOpened.
template <typename ComponentType>
void write_page(std::ostream& stream, const ComponentType& component,
                const std::function<void(const std::string&, const std::string&)>& fnPageOpened)
{
    if (!bCompact)
    {
        const std::string strPageName = page_name(component.getLabel());
        const std::string strTitle = page_text(component.getLabel());
        stream << "/**\n";
        stream << dox::page(strPageName, strTitle) << '\n';
        // The callback is optional, and calling an empty std::function would throw. It runs after
        // the page command and before the body, so it has been told of the page even if the body
        // then throws.
        if (fnPageOpened)
        {
            fnPageOpened(strPageName, strTitle);
        }
    }
    convert_component(stream, component);
    // Tests the same flag as the opening above; the two must agree, or the comment would be left
    // open or closed without a start.
    if (!bCompact)
    {
        stream << "*/\n";
    }
}

// Names the callback type of write_page's parameter to keep the instantiations short; it has to
// stay the same type, or they would match no template.
typedef std::function<void(const std::string&, const std::string&)> tPageOpened;
// The template bodies are in this source file, so other sources can link only against the types
// instantiated here. A new component type needs a line in this list and in the one for
// convert_component.
template void write_page(std::ostream&, const pd::Graph_object_description&, const tPageOpened&);
template void write_page(std::ostream&, const pd::Service_description&, const tPageOpened&);
template void write_page(std::ostream&, const pd::Activerunner_description&, const tPageOpened&);
template void write_page(std::ostream&, const pd::Samplestream_description&, const tPageOpened&);
template void write_page(std::ostream&, const pd::Bindingproxy_description&, const tPageOpened&);

template void convert_component(std::ostream&, const pd::Graph_object_description&);
template void convert_component(std::ostream&, const pd::Service_description&);
template void convert_component(std::ostream&, const pd::Activerunner_description&);
template void convert_component(std::ostream&, const pd::Samplestream_description&);
template void convert_component(std::ostream&, const pd::Bindingproxy_description&);

} // namespace converter
