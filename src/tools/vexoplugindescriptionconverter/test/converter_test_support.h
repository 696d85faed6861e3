// Descriptions for the converter's tests, written as XML text and parsed
// into the run state the page functions read.
#ifndef VEXOPLUGINDESCRIPTIONCONVERTER_TEST_CONVERTER_TEST_SUPPORT_H
#define VEXOPLUGINDESCRIPTIONCONVERTER_TEST_CONVERTER_TEST_SUPPORT_H

#include "run_state.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace converter_test
{

/// The parts of a description file; each list holds its elements' XML.
struct tDescription
{
    // Goes into the XML as it stands, so markup characters must already be written as entities.
    // The tests' anchors and page ids start with its normalised form: "Demo Plugin" becomes
    // "demo_plugin".
    std::string strPluginName = "Demo Plugin";
    // Unlike the name, this is a complete element, so a test can replace it or leave it out
    // altogether by assigning an empty string.
    std::string strPluginVersion =
        "<plugin_version><major>1</major><minor>2</minor><patch>3</patch></plugin_version>";
    std::string strVersions = "<version><name>vexo</name><major>3</major><minor>13</"
                              "minor><patch>2</patch><description/></version>";
    // This and the lists below take zero or more complete elements joined end to end. Text()
    // writes the surrounding list element itself, so an empty string gives an empty list, not a
    // missing one.
    std::string strServices;
    std::string strFilters;
    std::string strActiveRunners;
    std::string strSampleStreams;
    std::string strBindingProxies;
    std::string strSinks;
    std::string strSources;
    /// After the lists: license, support mail, homepage URL.
    std::string strTail = "<license>MPL-2.0</license><support_mail>help@example.com</support_mail>"
                          "<homepage_url>https://example.com/demo</homepage_url>";

    // Builds the whole document by plain concatenation. Nothing is escaped or checked here, so
    // each member must already be well-formed XML, and the order of the pieces is fixed by this
    // expression, not by the order in which a test assigns them.
    std::string Text() const
    {
        // The default namespace declared on the root also covers the unprefixed elements that the
        // helper functions below produce, which is why none of them names a namespace.
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<plugindescription xmlns=\"vexo/xsd/plugindescription\">"
               "<file_version><major>1</major><minor>0</minor></file_version><name>demo</name>"
               "<cache_info><plugin_name>" +
               strPluginName + "</plugin_name><plugin_checksum/>" + strPluginVersion +
               "</cache_info><versions>" + strVersions + "</versions>" + "<service_descriptions>" +
               strServices + "</service_descriptions><filter_descriptions>" + strFilters +
               "</filter_descriptions><activerunner_descriptions>" + strActiveRunners +
               "</activerunner_descriptions><samplestream_descriptions>" + strSampleStreams +
               "</samplestream_descriptions><bindingproxy_descriptions>" + strBindingProxies +
               "</bindingproxy_descriptions><streaming_sink_descriptions>" + strSinks +
               "</streaming_sink_descriptions><streaming_source_descriptions>" + strSources +
               "</streaming_source_descriptions>" + strTail + "</plugindescription>\n";
    }
};

// Builds one property element. The last argument replaces the default description rather than
// adding to it: passing an empty string leaves the description_text element out, which is a
// different case from passing an empty description_text element. A caller that wants a list or a
// range and a description must give both.
inline std::string
property(const std::string& strName, const std::string& strType, const std::string& strValue,
         const std::string& strRest = "<description_text>about it</description_text>")
{
    // The optional elements follow the schema's order: list, list_extendable,
    // display_name, description_text, minimum, maximum, filename.
    return "<property_description><name>" + strName + "</name><type>" + strType + "</type><value>" +
           strValue + "</value>" + strRest + "</property_description>";
}

// Wraps property elements into the set that a component holds. An empty argument still gives the
// set with an empty list. The properties of a pin's stream type do not go through here, since
// pin() writes their list itself.
inline std::string properties(const std::string& strProperties)
{
    return "<property_set_description><property_descriptions>" + strProperties +
           "</property_descriptions><ref_property_descriptions/></property_set_description>";
}

// Builds one pin element. The tests expect direction 2 to count as output and other numbers as
// input. The properties belong to the stream type and are passed as bare property() results. An
// empty description leaves an empty element in place, not a missing one.
inline std::string pin(const std::string& strName, int nDirection,
                       const std::string& strMetaType = "vexo/default",
                       const std::string& strDescription = "a pin",
                       const std::string& strProperties = "")
{
    return "<pin_description><name>" + strName + "</name><streamtype_description><metatype_name>" +
           strMetaType + "</metatype_name><property_descriptions>" + strProperties +
           "</property_descriptions></streamtype_description><direction>" +
           std::to_string(nDirection) + "</direction><description>" + strDescription +
           "</description></pin_description>";
}

// Builds one runner element with a fixed activation type of 9. The hint is a complete trigger_hint
// element placed after the description; with the default empty string there is none, and the
// runner table then has no trigger data to show.
inline std::string runner(const std::string& strName, const std::string& strHint = "",
                          const std::string& strDescription = "a runner")
{
    return "<runner_description><name>" + strName +
           "</name><activation_type>9</activation_type><description>" + strDescription +
           "</description>" + strHint + "</runner_description>";
}

// Builds one binding object with fixed IID and proxy OID, so that the expected tables differ in
// name and description alone. Direction 2 ends up with the servers, other numbers with the
// clients.
inline std::string binding(const std::string& strName, int nDirection,
                           const std::string& strDescription = "a binding")
{
    return "<binding_object_description><name>" + strName +
           "</name><iid>demo.iid</iid><proxy_oid>proxy</proxy_oid>"
           "<direction>" +
           std::to_string(nDirection) + "</direction><description>" + strDescription +
           "</description></binding_object_description>";
}

/// A pin set; @p strFlags replaces the four dynamic-pin flags.
inline std::string pin_set(const std::string& strPins, const std::string& strRunners = "",
                           const std::string& strBindings = "",
                           const std::string& strFlags =
                               "<dynamic_input_pins>false</dynamic_input_pins>"
                               "<dynamic_output_pins>true</dynamic_output_pins>"
                               "<dynamic_input_binding_pins>true</dynamic_input_binding_pins>"
                               "<dynamic_output_binding_pins>false</dynamic_output_binding_pins>")
{
    // Runners are the second argument but are written last of the three lists, after the binding
    // objects. A caller that wants bindings without runners must pass an empty string in between,
    // as in pin_set("", "", binding("s", 2)).
    return "<pin_set_description><pin_descriptions>" + strPins +
           "</pin_descriptions><binding_object_descriptions>" + strBindings +
           "</binding_object_descriptions><runner_descriptions>" + strRunners +
           "</runner_descriptions>" + strFlags + "</pin_set_description>";
}

/// A filter, streaming sink or source element's content and name.
inline std::string graph_object(const std::string& strElement, const std::string& strName,
                                const std::string& strLabel, int nCategory,
                                const std::string& strDescription, const std::string& strProperties,
                                const std::string& strPinSet, const std::string& strInterfaces = "")
{
    // The properties, pin set and interfaces are complete elements appended unchanged after the
    // description. The last one lands directly before the closing tag, so it can carry other
    // trailing elements as well, such as a help link.
    return "<" + strElement + "><name>" + strName + "</name><label>" + strLabel +
           "</label><versions/><category>" + std::to_string(nCategory) +
           "</category><description>" + strDescription + "</description>" + strProperties +
           strPinSet + strInterfaces + "</" + strElement + ">";
}

// Forwards to graph_object() with the filter's element name. The category moves to the end of the
// parameters here so that it can have a default, so the argument order differs between the two
// functions.
inline std::string filter(const std::string& strName, const std::string& strLabel,
                          const std::string& strDescription, const std::string& strProperties,
                          const std::string& strPinSet, const std::string& strInterfaces = "",
                          int nCategory = 1)
{
    return graph_object("filter_description", strName, strLabel, nCategory, strDescription,
                        strProperties, strPinSet, strInterfaces);
}

// Turns a whitespace-separated list of IIDs into one list element: "a.iid b.iid" gives two
// interface descriptions, and an empty string gives the list element with nothing in it.
inline std::string interface_list(const std::string& strElement, const std::string& strIids)
{
    std::string strText = "<" + strElement + ">";
    std::istringstream oIids(strIids);
    std::string strIid;
    // Extraction skips runs of whitespace and fails at the end of the text, so leading, doubled or
    // trailing blanks add no empty IID.
    while (oIids >> strIid)
    {
        strText += "<interface_description><iid>" + strIid + "</iid></interface_description>";
    }
    return strText + "</" + strElement + ">";
}

// Builds one service element. The provided and required interfaces are given as IIDs separated by
// blanks, unlike graph_object(), which takes finished XML. The run level is a complete element and
// comes last, after the properties.
inline std::string service(const std::string& strName, const std::string& strLabel,
                           const std::string& strDescription, const std::string& strProperties,
                           const std::string& strRunlevel = "", const std::string& strProvided = "",
                           const std::string& strRequired = "")
{
    return "<service_description><name>" + strName + "</name><label>" + strLabel +
           "</label><versions/>" + interface_list("provided_interfaces", strProvided) +
           interface_list("required_interfaces", strRequired) +
           "<required_optional_interfaces/><description>" + strDescription + "</description>" +
           strProperties + strRunlevel + "</service_description>";
}

/// An active runner, sample stream or binding proxy (no category but for
/// the active runner).
inline std::string simple_component(const std::string& strElement, const std::string& strName,
                                    const std::string& strLabel, const std::string& strDescription,
                                    const std::string& strProperties,
                                    const std::string& strInterfaces = "")
{
    const std::string strCategory =
        strElement == "activerunner_description" ? "<category>0</category>" : "";
    // The category string is empty for the other component kinds, so their element is missing
    // rather than empty. The interfaces are finished XML here and follow the properties.
    return "<" + strElement + "><name>" + strName + "</name><label>" + strLabel +
           "</label><versions/>" + strCategory + "<description>" + strDescription +
           "</description>" + strProperties + strInterfaces + "</" + strElement + ">";
}

/// Puts a parsed description into the run state, with validation and
/// compact form off; the run state is cleared again at the end.
class cConverterTest : public ::testing::Test
{
protected:
    // The run state is shared by the whole process, so a flag such as bValidate set in one test
    // would otherwise reach the next. GoogleTest also calls this after a failed assertion has left
    // the test body early.
    void TearDown() override { converter::reset_run_state(); }

    // Replaces the whole run state, flags included. A test that wants validation or compact form
    // must therefore set the flag after this call, and again after each further Load(). References
    // taken from an earlier Description() belong to the replaced description and must be fetched
    // anew.
    void Load(const tDescription& oDescription,
              const std::string& strPath = "/data/desc/demo.plugindescription")
    {
        // Has to come before the assignments below, or it would clear what they have just stored.
        converter::reset_run_state();
        std::istringstream oInput(oDescription.Text());
        converter::plugin_description = converter::parse_description(oInput);
        // The path is merely recorded; the description itself comes from the string stream, so no
        // such file has to exist.
        converter::plugindescription_filename = strPath;
    }

    // Dereferences the stored description without a check, so Load() must have run earlier in the
    // same test.
    const converter::pd::Plugindescription& Description() const
    {
        return *converter::plugin_description;
    }
};

} // namespace converter_test

#endif // VEXOPLUGINDESCRIPTIONCONVERTER_TEST_CONVERTER_TEST_SUPPORT_H
