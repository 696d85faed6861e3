/*
 * Writes the parts of a component as HTML tables under doxygen paragraph headings, straight into
 * the caller's stream. Pins and binding objects are first split by direction into lists of
 * pointers into the description, and each list becomes a table of its own. The pin tables link to
 * the stream-type sections through anchors that both sides build from pin and component name.
 * Property tables serve the component itself and, nested in a cell, the stream type of a pin. With
 * bValidate set, a missing description throws midway, so the stream then holds the output written
 * up to that point.
 */
#include "page_tables.h"

#include "dox_commands.h"

#include <stdexcept>

namespace converter
{

// The extern declaration in the header gives this constant external linkage; without it a const at
// namespace scope would be local to this file.
const char* const g_strNotPresent = "<not present>";

namespace
{

// Does nothing unless bValidate is set. The message names kind, part and component, as in "missing
// description for pin 'in' of component 'Demo Filter'".
void check_description(const char* strKind, const std::string& strName,
                       const std::string& strDescription, const std::string& strComponent)
{
    if (bValidate && strDescription.empty())
    {
        throw std::runtime_error(std::string("missing description for ") + strKind + " '" +
                                 strName + "' of component '" + strComponent + "'");
    }
}

// Sends the text through page_text(), so that unless bCompact is set a comment end in a name or
// description cannot close the comment around the page.
std::string cell(const std::string& strText)
{
    return "<td>" + page_text(strText) + "</td>";
}

const char* flag(bool bValue)
{
    return bValue ? "true" : "false";
}

// The trigger columns of the runner table show 1 and 0, while the dynamic-pin table shows the
// words of flag().
const char* digit(bool bValue)
{
    return bValue ? "1" : "0";
}

// Works for an optional type with present() and get(); get() is called only after present() has
// returned true.
template <typename OPTIONAL>
std::string optional_flag(const OPTIONAL& oFlag)
{
    return oFlag.present() ? flag(oFlag.get()) : g_strNotPresent;
}

// The size test comes first because the unsigned subtraction would wrap for a text shorter than
// the end. For "x_md_definitions" and "md_definitions" the comparison starts at 16 - 14 = 2.
bool ends_with(const std::string& strText, const std::string& strEnd)
{
    return strText.size() >= strEnd.size() &&
           strText.compare(strText.size() - strEnd.size(), strEnd.size(), strEnd) == 0;
}

} // namespace

// The lists point into pin_descriptions and own nothing, so the description must outlive them.
// Within each list the pins keep the order of the description.
std::pair<tPins, tPins> get_input_output_pins(const pd::Pin_descriptions& pin_descriptions)
{
    std::pair<tPins, tPins> oPins;
    for (const pd::Pin_description& oPin : pin_descriptions.getPin_description())
    {
        (oPin.getDirection() == 2 ? oPins.second : oPins.first).push_back(&oPin);
    }
    return oPins;
}

// Splits the pins and hands each half to the overload below, which leaves out the heading too when
// its half is empty.
void pins_table(std::ostream& stream, const pd::Pin_descriptions& pin_descriptions,
                const std::string& component_name)
{
    const std::pair<tPins, tPins> oPins = get_input_output_pins(pin_descriptions);
    pins_table(stream, oPins.first, "Input Pins", component_name);
    pins_table(stream, oPins.second, "Output Pins", component_name);
}

void pins_table(std::ostream& stream, const tPins& pins, const std::string& section,
                const std::string& component_name)
{
    if (pins.empty())
    {
        return;
    }
    stream << dox::par(section) << '\n';
    stream << "<table>\n";
    stream << "<tr><th>Name</th><th>Stream Type</th><th>Description</th></tr>\n";
    for (const pd::Pin_description* pPin : pins)
    {
        // stream_type_table() builds its anchor with the same call, so both must get the same
        // component_name or the link leads nowhere.
        const std::string strAnchor = stream_type_anchor(pPin->getName(), component_name);
        const std::string strLink =
            dox::ref(strAnchor, page_text(pPin->getStreamtype_description().getMetatype_name()));
        // Runs before this pin's row is begun, but after the heading and the rows of earlier pins
        // have gone to the stream.
        check_description("pin", pPin->getName(), pPin->getDescription(), component_name);
        stream << "<tr>\n"
               << cell(pPin->getName()) << '\n'
               << "<td>" << strLink << "</td>\n"
               << cell(pPin->getDescription()) << '\n'
               << "</tr>\n";
    }
    stream << "</table>\n";
}

// Each row has nine cells: name, activation type, six for the trigger hint, and the description.
void runner_descriptions(std::ostream& stream, const pd::Runner_descriptions& runners,
                         const std::string& component_name)
{
    const auto& oRunners = runners.getRunner_description();
    if (oRunners.empty())
    {
        return;
    }
    stream << dox::par("Runner") << '\n';
    stream << "<table>\n";
    stream << "<tr><th>Name</th><th>Activation Type</th><th>Data Triggered</th><th>Data Input</th>"
              "<th>Thread Triggered</th><th>Thread Cyclic</th><th>Timer Triggered</th><th>Timer "
              "Interval</th>"
              "<th>Description</th></tr>\n";
    for (const pd::Runner_description& oRunner : oRunners)
    {
        check_description("runner", oRunner.getName(), oRunner.getDescription(), component_name);
        stream << "<tr>" << cell(oRunner.getName()) << "<td>" << oRunner.getActivation_type()
               << "</td>";
        // The hint is an optional element; its six values are written in the order of the headings
        // from "Data Triggered" to "Timer Interval".
        if (oRunner.getTrigger_hint().present())
        {
            const pd::Trigger_hint& oHint = oRunner.getTrigger_hint().get();
            stream << "<td>" << digit(oHint.getData_triggered()) << "</td>"
                   << cell(oHint.getData_input()) << "<td>" << digit(oHint.getThread_triggered())
                   << "</td><td>" << digit(oHint.getThread_cyclic()) << "</td><td>"
                   << digit(oHint.getTimer_triggered()) << "</td><td>" << oHint.getTimer_interval()
                   << "</td>";
        }
        else
        {
            // Six fillers stand for the six hint columns, so that the description still lands in
            // the ninth. A new hint column needs this count raised as well.
            for (int nCell = 0; nCell < 6; ++nCell)
            {
                stream << "<td>" << g_strNotPresent << "</td>";
            }
        }
        stream << cell(oRunner.getDescription()) << "</tr>\n";
    }
    stream << "</table>\n";
}

// The two plain pin flags are read directly, whereas the two binding flags are optional elements
// and go through optional_flag().
void dynamic_pins(std::ostream& stream, const pd::Pin_set_description& pin_set)
{
    stream << dox::par("Dynamic Pins") << '\n';
    stream << "<table>\n";
    stream << "<tr><th>Dynamic Input Pins</th><td>" << flag(pin_set.getDynamic_input_pins())
           << "</td></tr>"
           << "<tr><th>Dynamic Output Pins</th><td>" << flag(pin_set.getDynamic_output_pins())
           << "</td></tr>"
           << "<tr><th>Dynamic Input Binding Pins</th><td>"
           << optional_flag(pin_set.getDynamic_input_binding_pins()) << "</td></tr>"
           << "<tr><th>Dynamic Output Binding Pins</th><td>"
           << optional_flag(pin_set.getDynamic_output_binding_pins()) << "</td></tr>"
           << "</table>\n";
}

// Splits like get_input_output_pins(): direction 2 goes to the second list, every other value to
// the first. The pointers are valid only as long as binding_objects.
std::pair<tBindingObjects, tBindingObjects>
get_client_servce_binding_objects(const pd::Binding_object_descriptions& binding_objects)
{
    std::pair<tBindingObjects, tBindingObjects> oObjects;
    for (const pd::Binding_object_description& oObject :
         binding_objects.getBinding_object_description())
    {
        (oObject.getDirection() == 2 ? oObjects.second : oObjects.first).push_back(&oObject);
    }
    return oObjects;
}

void binding_object_descriptions(std::ostream& stream,
                                 const pd::Binding_object_descriptions& binding_objects,
                                 const std::string& component_name)
{
    const std::pair<tBindingObjects, tBindingObjects> oObjects =
        get_client_servce_binding_objects(binding_objects);
    binding_object_descriptions_table(stream, oObjects.first, "Input Binding Objects",
                                      component_name);
    binding_object_descriptions_table(stream, oObjects.second, "Output Binding Objects",
                                      component_name);
}

// Called once for each direction; the empty test comes before the heading, so a component with
// objects of one direction gets one heading and one table.
void binding_object_descriptions_table(std::ostream& stream, const tBindingObjects& binding_objects,
                                       const std::string& section,
                                       const std::string& component_name)
{
    if (binding_objects.empty())
    {
        return;
    }
    stream << dox::par(section) << '\n';
    stream << "<table>\n";
    stream << "<tr><th>Name</th><th>IID</th><th>Proxy OID</th><th>Description</th></tr>\n";
    for (const pd::Binding_object_description* pObject : binding_objects)
    {
        check_description("binding object", pObject->getName(), pObject->getDescription(),
                          component_name);
        stream << "<tr>" << cell(pObject->getName()) << cell(pObject->getIid())
               << cell(pObject->getProxy_oid()) << cell(pObject->getDescription()) << "</tr>\n";
    }
    stream << "</table>\n";
}

// Called with is_stream_type_property set from stream_type_table(), whose table cell encloses this
// one; the heading is then left out because the caller has already written one.
void property_descriptions(std::ostream& stream, const pd::Property_descriptions& properties,
                           const std::string& component_name, bool is_stream_type_property)
{
    const auto& oProperties = properties.getProperty_description();
    if (oProperties.empty())
    {
        return;
    }
    if (!is_stream_type_property)
    {
        stream << dox::par("Properties") << '\n';
    }
    stream << "<table>\n";
    stream << "<tr><th>Name</th><th>Value</th><th>Type</th><th>Description</th><th>Subproperties</"
              "th></tr>\n";
    for (const pd::Property_description& oProperty : oProperties)
    {
        // Skipped ahead of the description test, so a node of this type gets no row and cannot
        // stop a validating run.
        if (oProperty.getType() == "tree_node_property")
        {
            continue;
        }
        const bool bHasText = oProperty.getDescription_text().present();
        // Asks whether the element is present, unlike check_description(), which asks whether the
        // text is empty. The result also decides below whether get() may be called.
        if (!bHasText && bValidate && !is_stream_type_property)
        {
            throw std::runtime_error("missing description for property '" + oProperty.getName() +
                                     "' of component '" + component_name + "'");
        }
        stream << "<tr>" << cell(oProperty.getName());
        // Code blocks take their text through page_code() instead of page_text(). The line breaks
        // put \code and \endcode's end on lines apart from the surrounding cell.
        if (is_stream_type_property && ends_with(oProperty.getName(), "md_definitions"))
        {
            stream << "<td>\n\\code{.xml}" << page_code(oProperty.getValue()) << "\\endcode\n</td>";
        }
        else
        {
            stream << cell(oProperty.getValue());
        }
        stream << cell(oProperty.getType())
               << cell(bHasText ? std::string(oProperty.getDescription_text().get())
                                : std::string())
               << "<td>";
        // The three calls share the last cell, and each writes nothing when its element is absent,
        // so a plain property ends with an empty cell.
        sub_property_list_descriptions(stream, oProperty);
        sub_property_min_max_descriptions(stream, oProperty);
        sub_property_filename_descriptions(stream, oProperty);
        stream << "</td></tr>\n";
    }
    stream << "</table>\n";
}

void sub_property_list_descriptions(std::ostream& stream, const pd::Property_description& property)
{
    if (!property.getList().present() ||
        property.getList().get().getProperty_list_enumeration().empty())
    {
        return;
    }
    // An absent list_extendable element counts as false.
    const bool bExtendable =
        property.getList_extendable().present() && property.getList_extendable().get();
    stream << (bExtendable ? "Extendable Value List:<br>" : "Value List:<br>");
    // Puts the break between entries only: entries a with 1 and b with 2 give "a = 1<br>b = 2".
    bool bFirst = true;
    for (const pd::Property_list_enumeration& oEntry :
         property.getList().get().getProperty_list_enumeration())
    {
        if (!bFirst)
        {
            stream << "<br>";
        }
        bFirst = false;
        // The value is escaped before page_text(), since the other order would also escape the
        // markup that page_text() puts in to break up a comment end.
        stream << page_text(oEntry.getName()) << " = "
               << page_text(string_util::html_escape(oEntry.getValue()));
    }
}

void sub_property_min_max_descriptions(std::ostream& stream,
                                       const pd::Property_description& property)
{
    // A range needs both bounds; a property with only a minimum or only a maximum shows neither.
    if (property.getMinimum_value().present() && property.getMaximum_value().present())
    {
        stream << "Value Range:<br>minimum = " << page_text(property.getMinimum_value().get())
               << "<br>maximum = " << page_text(property.getMaximum_value().get());
    }
}

void sub_property_filename_descriptions(std::ostream& stream,
                                        const pd::Property_description& property)
{
    // The outer element is tested first, because the filter can be asked for only once the
    // filename description is known to be present.
    if (property.getFilename_description().present() &&
        property.getFilename_description().get().getExtension_filter().present())
    {
        stream << "Filename Extension Filter:<br>"
               << page_text(property.getFilename_description().get().getExtension_filter().get());
    }
}

// Splits the pins as the pin tables do, so the sections follow the same order as the rows that
// link to them.
void stream_types(std::ostream& stream, const pd::Pin_set_description& pin_set,
                  const std::string& component_name)
{
    const std::pair<tPins, tPins> oPins = get_input_output_pins(pin_set.getPin_descriptions());
    stream_type_table(stream, oPins.first, "Input Pin Stream Types", component_name);
    stream_type_table(stream, oPins.second, "Output Pin Stream Types", component_name);
}

void stream_type_table(std::ostream& stream, const tPins& pins, const std::string& section,
                       const std::string& component_name)
{
    if (pins.empty())
    {
        return;
    }
    stream << dox::par(section) << '\n';
    for (const pd::Pin_description* pPin : pins)
    {
        // The target of the link in the pin's row of pins_table(). It is written for each pin, so
        // two pins of one meta type still get separate sections.
        stream << dox::anchor(stream_type_anchor(pPin->getName(), component_name)) << '\n';
        stream << "<table>\n";
        stream << "<tr><th>Pin Name</th>" << cell(pPin->getName()) << "</tr>"
               << "<tr><th>Meta Type Name</th>"
               << cell(pPin->getStreamtype_description().getMetatype_name()) << "</tr>"
               << "<tr><th>Stream Type Properties</th><td>";
        // The true argument turns off heading and validation. An empty property list writes
        // nothing, which leaves the cell empty.
        property_descriptions(stream, pPin->getStreamtype_description().getProperty_descriptions(),
                              component_name, true);
        stream << "</td></tr></table>\n";
    }
}

} // namespace converter
