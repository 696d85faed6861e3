// The plug-in description file's 46 types from one table of their members
// (order, content, occurrence, declared default). The table is checked
// against the schema file and drives the checks of the binding: the value
// and ownership constructors take the required members in member order and
// the element writers write exactly them; a document missing one required
// member names it; a document holding every member reads and writes back in
// member order; the default getters answer the declared defaults.
#include "plugindescription_test_support.h"

#include <xercesc/dom/DOM.hpp>
#include <xsd/cxx/xml/string.hxx>

#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

// Shared by the documents built here, by the check of each child's namespace and by the errors
// expected for a missing member. The schema test compares it with the schema's targetNamespace, so
// a changed schema namespace shows there first.
const char* const g_strNamespace = "vexo/xsd/plugindescription";

// How often a member may occur. The schema test derives the same three cases from minOccurs and
// maxOccurs and compares them by the words of OccurrenceName.
enum class tOccurrence
{
    // Stands for a schema element with neither minOccurs nor maxOccurs. Only these members become
    // constructor arguments. Optional stands for minOccurs 0 alone, and Repeated for minOccurs 0
    // with maxOccurs unbounded.
    Required,
    Optional,
    Repeated
};

// One row of the table. Code below holds pointers to rows and compares them by address, so a copy
// of a row is not the same member.
struct tMember
{
    // The element's local name. It also serves as the sample text of a text member, so it must
    // stay free of characters that XML would need escaped.
    std::string strElement;
    /// "text", "boolean", "unsigned", "integer" or the name of a type.
    std::string strContent;
    // Decides whether the member has an index in RequiredMembers and so a place in the
    // constructors' argument lists.
    tOccurrence eOccurrence;
    /// The declared default; null when none is declared.
    const char* strDefault;
};

// A type and its members as the schema declares them, with one entry per complexType.
struct tType
{
    // The key that links a member's strContent, the schema's complexType name and the entry in
    // Bindings; all three must be spelled alike.
    std::string strName;
    // The order is the schema's sequence order and carries meaning: positions here are the steps
    // of the ways from the root, and the order of the required ones is the constructors' argument
    // order.
    std::vector<tMember> vecMembers;
};

// A default of "" is a declared empty default and differs from nullptr, which says the schema
// declares none. A required member can have a default too, as the description members show.
tMember Req(const char* strElement, const char* strContent, const char* strDefault = nullptr)
{
    return {strElement, strContent, tOccurrence::Required, strDefault};
}

// An optional member gets no constructor argument even when it declares a default;
// dynamic_input_binding_pins is such a case.
tMember Opt(const char* strElement, const char* strContent, const char* strDefault = nullptr)
{
    return {strElement, strContent, tOccurrence::Optional, strDefault};
}

// Takes no default, because a member that may occur any number of times declares none in this
// table.
tMember Rep(const char* strElement, const char* strContent)
{
    return {strElement, strContent, tOccurrence::Repeated, nullptr};
}

/// The items and the component types' shared tail of optional members.
std::vector<tMember> With(std::vector<tMember> vecMembers, const std::vector<tMember>& vecMore)
{
    // vecMembers is the function's own copy, so the shared tail is appended without changing the
    // list it comes from. The tail must come last, since member order is checked.
    vecMembers.insert(vecMembers.end(), vecMore.begin(), vecMore.end());
    return vecMembers;
}

// The table lives in a function-local static that is built on the first call and never changed
// afterwards. References to its types and pointers to its members therefore stay valid for the
// whole run, and RequiredMembers, cValues and the dropped-member check rely on that.
const std::vector<tType>& Types()
{
    // Must be defined before s_vecTypes, whose initializer copies it into the four component types
    // that end in these members. Service_description is written out in full because there the
    // three interface lists are required.
    static const std::vector<tMember> s_vecInterfacesAndLink = {
        Opt("provided_interfaces", "Provided_interfaces"),
        Opt("required_interfaces", "Required_interfaces"),
        Opt("required_optional_interfaces", "Required_optional_interfaces"),
        Opt("help_link", "text")};
    // A member's content names another entry or one of the four leaf kinds. Through members of any
    // occurrence no type leads back to itself, which is what lets Complete and RequiredOnly
    // recurse to an end.
    static const std::vector<tType> s_vecTypes = {
        {"Plugindescription",
         {Req("file_version", "File_version_plugindescription"), Req("name", "text"),
          Req("cache_info", "Cache_info"), Opt("debug", "boolean"), Req("versions", "Versions"),
          Req("service_descriptions", "Service_descriptions"),
          Req("filter_descriptions", "Filter_descriptions"),
          Req("activerunner_descriptions", "Activerunner_descriptions"),
          Req("samplestream_descriptions", "Samplestream_descriptions"),
          Req("bindingproxy_descriptions", "Bindingproxy_descriptions"),
          Req("streaming_sink_descriptions", "Streaming_sink_descriptions"),
          Req("streaming_source_descriptions", "Streaming_source_descriptions"),
          Opt("platform_dependencies", "Platform_dependencies"), Opt("platform", "text"),
          Opt("license", "text"), Opt("support_mail", "text"), Opt("homepage_url", "text"),
          Opt("issue_url", "text")}},
        {"File_version_plugindescription", {Req("major", "unsigned"), Req("minor", "unsigned")}},
        {"Cache_info",
         {Req("plugin_name", "text"), Req("plugin_checksum", "text"),
          Opt("plugin_version", "Plugin_version")}},
        {"Plugin_version",
         {Req("major", "unsigned"), Req("minor", "unsigned"), Req("patch", "unsigned")}},
        {"Version",
         {Req("name", "text"), Req("major", "unsigned"), Req("minor", "unsigned"),
          Req("patch", "unsigned"), Req("description", "text", "")}},
        {"Service_description",
         {Req("name", "text"), Req("label", "text"), Req("versions", "Versions"),
          Req("provided_interfaces", "Provided_interfaces"),
          Req("required_interfaces", "Required_interfaces"),
          Req("required_optional_interfaces", "Required_optional_interfaces"),
          Req("description", "text", ""),
          Req("property_set_description", "Property_set_description"),
          Opt("editor_descriptions", "Editor_descriptions"), Opt("runlevel", "text"),
          Opt("help_link", "text")}},
        {"Interface_description", {Req("iid", "text")}},
        {"Property_set_description",
         {Req("property_descriptions", "Property_descriptions"),
          Req("ref_property_descriptions", "Ref_property_descriptions")}},
        {"Property_description",
         {Req("name", "text"), Req("type", "text"), Req("value", "text"), Opt("list", "List"),
          Opt("list_extendable", "boolean"), Opt("display_name", "text"),
          Opt("description_text", "text"), Opt("minimum_value", "text"),
          Opt("maximum_value", "text"), Opt("filename_description", "Filename_description")}},
        {"Filename_description",
         {Req("write", "boolean", "false"), Opt("extension_filter", "text")}},
        {"Property_list_enumeration", {Req("name", "text"), Req("value", "text")}},
        {"Ref_property_description", {Req("name", "text")}},
        {"Graph_object_description",
         With({Req("name", "text"), Req("label", "text"), Req("versions", "Versions"),
               Req("category", "integer"), Req("description", "text", ""),
               Req("property_set_description", "Property_set_description"),
               Req("pin_set_description", "Pin_set_description"),
               Opt("editor_descriptions", "Editor_descriptions")},
              s_vecInterfacesAndLink)},
        {"Pin_set_description",
         {Req("pin_descriptions", "Pin_descriptions"),
          Req("binding_object_descriptions", "Binding_object_descriptions"),
          Req("runner_descriptions", "Runner_descriptions"),
          Req("dynamic_input_pins", "boolean", "false"),
          Req("dynamic_output_pins", "boolean", "false"),
          Opt("dynamic_input_binding_pins", "boolean", "false"),
          Opt("dynamic_output_binding_pins", "boolean", "false"),
          Opt("dynamic_input_runner_pins", "boolean", "false")}},
        {"Binding_object_description",
         {Req("name", "text"), Req("iid", "text"), Req("proxy_oid", "text"),
          Req("direction", "integer"), Req("description", "text", "")}},
        {"Runner_description",
         {Req("name", "text"), Req("activation_type", "integer"), Req("description", "text", ""),
          Opt("help_link", "text"), Opt("trigger_hint", "Trigger_hint")}},
        {"Trigger_hint",
         {Req("data_triggered", "boolean", "false"), Req("thread_triggered", "boolean", "false"),
          Req("timer_triggered", "boolean", "false"), Req("data_input", "text"),
          Req("thread_cyclic", "boolean"), Req("timer_interval", "integer")}},
        {"Editor_description", {Req("name", "text"), Req("url", "text")}},
        {"Activerunner_description",
         With({Req("name", "text"), Req("label", "text"), Req("versions", "Versions"),
               Req("category", "integer"), Req("description", "text", ""),
               Req("property_set_description", "Property_set_description"),
               Opt("editor_descriptions", "Editor_descriptions")},
              s_vecInterfacesAndLink)},
        {"Samplestream_description",
         With({Req("name", "text"), Req("label", "text"), Req("versions", "Versions"),
               Req("description", "text", ""),
               Req("property_set_description", "Property_set_description"),
               Opt("editor_descriptions", "Editor_descriptions")},
              s_vecInterfacesAndLink)},
        {"Bindingproxy_description",
         With({Req("name", "text"), Req("label", "text"), Req("versions", "Versions"),
               Req("description", "text", ""),
               Req("property_set_description", "Property_set_description"),
               Opt("editor_descriptions", "Editor_descriptions")},
              s_vecInterfacesAndLink)},
        {"Trigger", {Req("pin_name", "text")}},
        {"Pin_description",
         {Req("name", "text"), Req("streamtype_description", "Streamtype_description"),
          Req("direction", "integer"), Req("description", "text", "")}},
        {"Streamtype_description",
         {Req("metatype_name", "text"), Req("property_descriptions", "Property_descriptions")}},
        {"Platform_dependency", {Req("name", "text"), Req("libraries", "Libraries")}},
        {"Library_description", {Req("url", "text")}},
        {"Versions", {Rep("version", "Version")}},
        {"Service_descriptions", {Rep("service_description", "Service_description")}},
        {"Filter_descriptions", {Rep("filter_description", "Graph_object_description")}},
        {"Activerunner_descriptions",
         {Rep("activerunner_description", "Activerunner_description")}},
        {"Samplestream_descriptions",
         {Rep("samplestream_description", "Samplestream_description")}},
        {"Bindingproxy_descriptions",
         {Rep("bindingproxy_description", "Bindingproxy_description")}},
        {"Streaming_sink_descriptions", {Rep("streaming_sink", "Graph_object_description")}},
        {"Streaming_source_descriptions", {Rep("streaming_source", "Graph_object_description")}},
        {"Platform_dependencies", {Rep("platform_dependency", "Platform_dependency")}},
        {"Provided_interfaces", {Rep("interface_description", "Interface_description")}},
        {"Required_interfaces", {Rep("interface_description", "Interface_description")}},
        {"Required_optional_interfaces", {Rep("interface_description", "Interface_description")}},
        {"Editor_descriptions", {Rep("editor_description", "Editor_description")}},
        {"Property_descriptions", {Rep("property_description", "Property_description")}},
        {"Ref_property_descriptions",
         {Rep("ref_property_description", "Ref_property_description")}},
        {"List", {Rep("property_list_enumeration", "Property_list_enumeration")}},
        {"Pin_descriptions", {Rep("pin_description", "Pin_description")}},
        {"Binding_object_descriptions",
         {Rep("binding_object_description", "Binding_object_description")}},
        {"Runner_descriptions", {Rep("runner_description", "Runner_description")}},
        {"Libraries", {Rep("library_description", "Library_description")}},
    };
    // Returned by reference, so that pointers to members taken from separate calls can be compared
    // with each other.
    return s_vecTypes;
}

// Searches the table from the front and returns a reference into it, not a copy. An unknown name
// throws, so a misspelt strContent fails loudly instead of passing as an empty type.
const tType& TypeNamed(const std::string& strName)
{
    for (const tType& oType : Types())
    {
        if (oType.strName == strName)
        {
            return oType;
        }
    }
    // Also reached when a leaf kind such as "text" is looked up as if it were a type, which
    // happens when cValues::Struct is called for a leaf member.
    throw std::logic_error("no type " + strName);
}

// Splits contents into plain text and nested types. Any string other than these four counts as a
// type name and is then looked up with TypeNamed, so a new built-in kind must be added here, in
// LeafText and in cValues.
bool IsLeaf(const std::string& strContent)
{
    return strContent == "text" || strContent == "boolean" || strContent == "unsigned" ||
           strContent == "integer";
}

// The position in the result is the index by which the constructors ask cValues for a value. It
// can differ from the position in vecMembers: in Plugindescription the optional debug is skipped,
// so versions has index 4 there but 3 here.
std::vector<const tMember*> RequiredMembers(const tType& oType)
{
    std::vector<const tMember*> vecRequired;
    for (const tMember& oMember : oType.vecMembers)
    {
        if (oMember.eOccurrence == tOccurrence::Required)
        {
            // Points into the type that was passed in, so that type must outlive the result; the
            // callers pass entries of the static table.
            vecRequired.push_back(&oMember);
        }
    }
    return vecRequired;
}

/// One line per type: "element:content:occurrence[=default]" per member.
std::string Describe(const std::string& strContent, const std::string& strOccurrence,
                     const std::string& strElement, const char* strDefault)
{
    // A declared empty default stays visible: the description of Version gives
    // description:text:required="" while its name gives name:text:required. The schema side and
    // the table side both come through here, so equal declarations give equal lines.
    std::string strLine = strElement + ":" + strContent + ":" + strOccurrence;
    if (strDefault != nullptr)
    {
        strLine += std::string("=\"") + strDefault + "\"";
    }
    return strLine;
}

// The words must match those the schema test assigns from minOccurs and maxOccurs, because the two
// are compared as text.
std::string OccurrenceName(tOccurrence eOccurrence)
{
    switch (eOccurrence)
    {
    case tOccurrence::Required:
        return "required";
    case tOccurrence::Optional:
        return "optional";
    case tOccurrence::Repeated:
        return "repeated";
    }
    // Reached only by a value outside the enumerators. The switch has no default branch, so a
    // compiler can warn when a new enumerator is not handled.
    return "?";
}

// Xerces gives a null namespace URI for an element in no namespace. That becomes an empty string
// here, which differs from g_strNamespace and so gets the "!" mark in Canonical.
std::string Utf8(const XMLCh* strText)
{
    return strText != nullptr ? ::xsd::cxx::xml::transcode<char>(strText) : std::string();
}

// A missing attribute and an empty one both give "", as getAttribute returns an empty string for a
// missing one. Where the difference matters, as for a declared default, the caller has to use
// hasAttribute.
std::string Attribute(const xercesc::DOMElement& oElement, const char* strName)
{
    // Kept in a named variable so that the pointer from c_str stays valid during the getAttribute
    // call.
    const std::basic_string<XMLCh> strXmlName = ant::Utf8ToXml(strName);
    return Utf8(oElement.getAttribute(strXmlName.c_str()));
}

// Only elements are visited, so whitespace, text and comments between them play no part in the
// comparisons. The pointers belong to the document, which must be kept alive while they are used.
std::vector<const xercesc::DOMElement*> ChildElements(const xercesc::DOMElement& oElement)
{
    std::vector<const xercesc::DOMElement*> vecChildren;
    for (const xercesc::DOMElement* pChild = oElement.getFirstElementChild(); pChild != nullptr;
         pChild = pChild->getNextElementSibling())
    {
        vecChildren.push_back(pChild);
    }
    return vecChildren;
}

// The parser is local and gone when this returns; callers keep the returned pointer for as long as
// they use any element of the document.
std::shared_ptr<xercesc::DOMDocument> ParseDom(const std::string& strText)
{
    ant::cXmlDomParser oParser;
    return oParser.ParseMemory(strText.data(), strText.size(), "document");
}

// ---------------------------------------------------------------------------
// Canonical form of an element's content, read through the table:
// "element=text" for a leaf, "element{...}" for a structured child, joined
// by ","; a child of no member of the type shows as "?element", one in
// another namespace is marked with "!".

std::string Canonical(const xercesc::DOMElement& oElement, const tType& oType)
{
    // Follows the document's own child order, so a wrongly ordered member changes the result. A
    // file version with both numbers 7 gives file_version{major=7,minor=7}.
    std::string strText;
    for (const xercesc::DOMElement* pChild : ChildElements(oElement))
    {
        if (!strText.empty())
        {
            strText += ",";
        }
        const std::string strName = Utf8(pChild->getLocalName());
        // The mark is put before the name and combines with the one for an unknown child: a
        // foreign element x that is no member either shows as !?x. The matching below uses the
        // local name alone.
        if (Utf8(pChild->getNamespaceURI()) != g_strNamespace)
        {
            strText += "!";
        }
        // Stays null when the type has no member of that name; the child is then shown rather than
        // skipped, so an unexpected element makes a comparison fail.
        const tMember* pMember = nullptr;
        for (const tMember& oMember : oType.vecMembers)
        {
            if (oMember.strElement == strName)
            {
                pMember = &oMember;
            }
        }
        if (pMember == nullptr)
        {
            strText += "?" + strName;
        }
        else if (IsLeaf(pMember->strContent))
        {
            // getTextContent joins the text of the whole subtree, so the text of elements nested
            // in a leaf would show here without their names.
            strText += strName + "=" + Utf8(pChild->getTextContent());
        }
        else
        {
            // The table, not the document, decides how the child is read. An empty structured
            // child gives name{}, as an empty versions list gives versions{}.
            strText += strName + "{" + Canonical(*pChild, TypeNamed(pMember->strContent)) + "}";
        }
    }
    return strText;
}

/// The canonical content of the root of the document @p strText.
std::string CanonicalDocument(const std::string& strText)
{
    // Held in a variable because Canonical walks plain pointers into the document.
    const std::shared_ptr<xercesc::DOMDocument> pDocument = ParseDom(strText);
    return Canonical(*pDocument->getDocumentElement(), TypeNamed("Plugindescription"));
}

// ---------------------------------------------------------------------------
// Documents built from the table.

struct tNode
{
    // A tree of sample elements that can be turned into XML by Xml and into the comparison text by
    // Canonical, so input and expectation come from the same nodes.
    std::string strElement;
    // Selects which of the next two fields counts: strText for a leaf, vecChildren otherwise. An
    // empty structured element is not a leaf, and the two are written differently in the canonical
    // form.
    bool bLeaf;
    std::string strText;
    // Children are held by value, so copying a node copies the whole subtree, and their order is
    // the order in the document.
    std::vector<tNode> vecChildren;
};

// Names and texts are put in without escaping. This works because the texts come from LeafText,
// which gives element names, numbers and "true"; a text with "<" or "&" would break the document.
std::string Xml(const tNode& oNode)
{
    if (oNode.bLeaf)
    {
        return "<" + oNode.strElement + ">" + oNode.strText + "</" + oNode.strElement + ">";
    }
    std::string strText;
    for (const tNode& oChild : oNode.vecChildren)
    {
        strText += Xml(oChild);
    }
    return "<" + oNode.strElement + ">" + strText + "</" + oNode.strElement + ">";
}

// Must give exactly the form the overload for a DOM element gives. It has no "?" or "!" marks, so
// a written document with an unknown element or a wrong namespace can't equal it.
std::string Canonical(const std::vector<tNode>& vecNodes)
{
    std::string strText;
    for (const tNode& oNode : vecNodes)
    {
        if (!strText.empty())
        {
            strText += ",";
        }
        // The conditional is evaluated as a whole before it is appended, so a leaf adds name=text
        // and any other node adds name{...} with its children joined by the same rule.
        strText += oNode.bLeaf ? oNode.strElement + "=" + oNode.strText
                               : oNode.strElement + "{" + Canonical(oNode.vecChildren) + "}";
    }
    return strText;
}

// The children carry no prefix or xmlns of their own and take the default namespace from the root,
// which fits a schema with qualified local elements.
std::string Document(const std::vector<tNode>& vecRootChildren)
{
    tNode oRoot{"plugindescription", false, "", vecRootChildren};
    const std::string strRoot = Xml(oRoot);
    // Xml writes the root's start tag without a namespace. The first 19 characters, the length of
    // that tag, are cut off and replaced by a start tag with xmlns, while the end tag from Xml
    // stays in place.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plugindescription xmlns=\"" +
           std::string(g_strNamespace) + "\">" +
           strRoot.substr(std::string("<plugindescription>").size());
}

// Gives each leaf a text its kind can parse. Every boolean default in the table is "false", so
// "true" shows that the value was read and not defaulted, and the negative integer shows that the
// sign is kept.
std::string LeafText(const tMember& oMember)
{
    if (oMember.strContent == "boolean")
    {
        return "true";
    }
    if (oMember.strContent == "unsigned")
    {
        return "7";
    }
    if (oMember.strContent == "integer")
    {
        return "-7";
    }
    // The member's own name as text makes two exchanged text members visible, for example
    // name=label.
    return oMember.strElement;
}

std::vector<tNode> RequiredOnly(const tType& oType);

// For a leaf vecChildren is ignored, so callers pass an empty vector there; for a structured
// member the text stays empty.
tNode NodeOf(const tMember& oMember, std::vector<tNode> vecChildren)
{
    if (IsLeaf(oMember.strContent))
    {
        return {oMember.strElement, true, LeafText(oMember), {}};
    }
    return {oMember.strElement, false, "", std::move(vecChildren)};
}

// Recurses through required structured members only. A list type has no required member, so it
// gives an empty vector and ends the recursion: versions becomes an element without content.
std::vector<tNode> RequiredOnly(const tType& oType)
{
    std::vector<tNode> vecNodes;
    for (const tMember* pMember : RequiredMembers(oType))
    {
        vecNodes.push_back(NodeOf(*pMember, IsLeaf(pMember->strContent)
                                                ? std::vector<tNode>()
                                                : RequiredOnly(TypeNamed(pMember->strContent))));
    }
    return vecNodes;
}

/// Every member once, a repeated one with one item, all of them complete.
std::vector<tNode> Complete(const tType& oType)
{
    std::vector<tNode> vecNodes;
    // Takes members whatever their occurrence, unlike RequiredOnly, so list types get one item
    // here. The recursion ends because no type in the table contains itself; adding one that does
    // would make this run without end.
    for (const tMember& oMember : oType.vecMembers)
    {
        vecNodes.push_back(NodeOf(oMember, IsLeaf(oMember.strContent)
                                               ? std::vector<tNode>()
                                               : Complete(TypeNamed(oMember.strContent))));
    }
    return vecNodes;
}

/// The member indices that lead from the root's content to an element of
/// each type that occurs in documents (a shortest way).
std::map<std::string, std::vector<std::size_t>> WaysFromTheRoot()
{
    // A breadth-first search over the table. Types leave the queue in order of their distance from
    // the root, so the first way found to a type is a shortest one.
    std::map<std::string, std::vector<std::size_t>> mapWays;
    // The root's way is empty: its content is already the place to be reached. The entry also
    // marks the root as visited.
    mapWays["Plugindescription"] = {};
    std::deque<std::string> queTypes = {"Plugindescription"};
    while (!queTypes.empty())
    {
        const tType& oType = TypeNamed(queTypes.front());
        queTypes.pop_front();
        for (std::size_t nMember = 0; nMember < oType.vecMembers.size(); ++nMember)
        {
            const std::string& strContent = oType.vecMembers[nMember].strContent;
            // Leaves lead nowhere, and a type already in the map keeps its first way. Without the
            // second test, types used in several places, such as Versions, would be queued again
            // and their way overwritten by a longer one.
            if (IsLeaf(strContent) || mapWays.count(strContent) != 0)
            {
                continue;
            }
            // A copy of the parent's way with one index added. Versions is member 4 of the root
            // and Version is member 0 of Versions, so the way to Version is {4, 0}.
            std::vector<std::size_t> vecWay = mapWays[oType.strName];
            vecWay.push_back(nMember);
            mapWays[strContent] = vecWay;
            queTypes.push_back(strContent);
        }
    }
    // A type that no member refers to has no entry; the callers test for this with count.
    return mapWays;
}

/**
 * The required-only content of @p oType, with the element on @p vecWay
 * (from @p nStep) added; at the way's end @p pDropped is left out.
 */
std::vector<tNode> AlongTheWay(const tType& oType, const std::vector<std::size_t>& vecWay,
                               std::size_t nStep, const tMember* pDropped)
{
    // With the way {4, 0} the root's member 4 is followed at step 0, member 0 of Versions at step
    // 1, and in Version the step equals the way's length. There nothing is followed further and
    // the dropped member is left out. A null pDropped leaves out nothing.
    std::vector<tNode> vecNodes;
    for (std::size_t nMember = 0; nMember < oType.vecMembers.size(); ++nMember)
    {
        const tMember& oMember = oType.vecMembers[nMember];
        // Tested before the occurrence, so an optional or repeated member on the way is added
        // although required-only content would omit it. It takes the member's normal place in the
        // order, which keeps the document valid against the sequence.
        if (nStep < vecWay.size() && vecWay[nStep] == nMember)
        {
            // A member on the way is never a leaf, since WaysFromTheRoot records no index of one;
            // TypeNamed would throw otherwise.
            vecNodes.push_back(NodeOf(
                oMember, AlongTheWay(TypeNamed(oMember.strContent), vecWay, nStep + 1, pDropped)));
        }
        else if (oMember.eOccurrence == tOccurrence::Required &&
                 !(nStep == vecWay.size() && &oMember == pDropped))
        {
            // Required members beside the way are complete, so the dropped member is the only
            // thing wrong with the document. The drop compares addresses and applies only at the
            // way's end: pDropped must point into the table, and a member of the same name in
            // another type is not affected.
            vecNodes.push_back(NodeOf(oMember, IsLeaf(oMember.strContent)
                                                   ? std::vector<tNode>()
                                                   : RequiredOnly(TypeNamed(oMember.strContent))));
        }
    }
    return vecNodes;
}

// ---------------------------------------------------------------------------
// The binding's side: per type its constructors, element writer, reader
// from an element and default getters.

/**
 * The values a constructor is given: the required member at index i (among
 * the required members) gets a value only that member has; a boolean is
 * true only in the pass of its index.
 */
class cValues;

// One declared default as the binding answers it. The getters are wrapped in functions so that the
// test can call them repeatedly and compare the answers.
struct tDefault
{
    // Compared with the table's member name, which is how a getter bound to the wrong member is
    // noticed when the values differ.
    std::string strMember;
    // The default as text, "true" or "false" for a boolean, so that both kinds compare with the
    // strDefault of the table.
    std::function<std::string()> fnValue;
    /// The address of a text default; null for a boolean.
    std::function<const void*()> fnAddress;
};

// What the tests can do with one generated type, with the static type hidden behind
// ::xml_schema::type. This lets one loop over the table treat all types alike.
struct tBinding
{
    // Builds the object with the constructor that takes its structured parts by reference. The
    // cValues passed in must be made for the same type and be unused.
    std::function<std::unique_ptr<::xml_schema::type>(cValues&)> fnMake;
    /// Empty for the types without an ownership constructor.
    std::function<std::unique_ptr<::xml_schema::type>(cValues&)> fnMakeOwning;
    // The value must be of the bound type; the reference cast inside throws std::bad_cast for
    // another one.
    std::function<void(xercesc::DOMElement&, const ::xml_schema::type&)> fnWrite;
    // Builds the object from an element directly, without a whole document. The tests need this
    // for Trigger, which no document contains.
    std::function<std::unique_ptr<::xml_schema::type>(const xercesc::DOMElement&)> fnRead;
    // Must follow the table's member order, as the defaults are compared as a sequence. It stays
    // empty for a type that declares none.
    std::vector<tDefault> vecDefaults;
};

// Declared ahead because the two depend on each other: cValues::Struct looks up the binding of a
// nested type, and the bindings' functions take a cValues.
const std::map<std::string, tBinding>& Bindings();

// One object serves one constructor call. Each getter goes through Take, which marks the member as
// used and notes misuse. After the call Problems tells whether every required member was asked for
// exactly once, and Expected gives what the object should write.
class cValues
{
public:
    // A pass equal to the number of required members matches no index, so every boolean is false
    // then. oType is kept by reference and must outlive this object.
    cValues(const tType& oType, std::size_t nPass)
        : m_oType(oType), m_vecRequired(RequiredMembers(oType)), m_nPass(nPass),
          m_vecUsed(m_vecRequired.size(), false)
    {
    }

    // The value is the member's own name, so two text arguments in the wrong order end up in each
    // other's element and the written content differs from Expected.
    std::string Text(std::size_t nIndex) { return Take(nIndex, "text")->strElement; }
    // A boolean has just two values, so exchanged arguments can't be told apart by one call. In
    // pass 1 of Trigger_hint only thread_triggered is true; if it arrived as data_triggered, the
    // written content would show it.
    bool Bool(std::size_t nIndex)
    {
        Take(nIndex, "boolean");
        return nIndex == m_nPass;
    }
    // The index makes the numbers of one type differ. In Version major, minor and patch have the
    // indices 1 to 3 and get 11, 12 and 13.
    unsigned int Unsigned(std::size_t nIndex)
    {
        Take(nIndex, "unsigned");
        return static_cast<unsigned int>(10 + nIndex);
    }
    // Negative, so that a signed member read or written as unsigned would show. The category of
    // Graph_object_description has index 3 and becomes -13.
    int Integer(std::size_t nIndex)
    {
        Take(nIndex, "integer");
        return -static_cast<int>(10 + nIndex);
    }
    // Builds a nested object through the binding of the member's own type and returns a reference
    // to it. The type T asked for by the constructor is checked against the type the table names.
    template <typename T>
    const T& Struct(std::size_t nIndex)
    {
        // An empty kind asks for a structured member. A leaf is noted as a problem by Take and
        // then makes TypeNamed throw on the next line.
        const tMember* pMember = Take(nIndex, "");
        // Nested values are made in pass 0, and Expected uses pass 0 for them as well; the two
        // must be changed together.
        cValues oNested(TypeNamed(pMember->strContent), 0);
        // Kept here because the constructor receives only a reference. When the vector grows it
        // moves the owning pointers, not the objects, so references handed out for earlier
        // arguments stay valid.
        m_vecHeld.push_back(Bindings().at(pMember->strContent).fnMake(oNested));
        // The cast gives null when the object isn't a T. Asking for Versions at the index of
        // service_descriptions fails here, although both are empty lists that would look alike
        // when written.
        const T* pValue = dynamic_cast<const T*>(m_vecHeld.back().get());
        if (pValue == nullptr || !oNested.Problems().empty())
        {
            // Thrown rather than noted, since there is no valid T to return a reference to. The
            // constructor test catches it and reports it as a failure.
            throw std::logic_error(m_oType.strName + ": member " + pMember->strElement + " is no " +
                                   pMember->strContent);
        }
        return *pValue;
    }
    template <typename T>
    std::unique_ptr<T> Owned(std::size_t nIndex)
    {
        // Clones the object kept in m_vecHeld, so the caller owns a separate copy and nothing is
        // deleted twice.
        return std::unique_ptr<T>(Struct<T>(nIndex)._clone());
    }

    /// Members given twice or of the wrong kind, and members not given.
    std::string Problems() const
    {
        // Starts with what Take noted and adds the members nobody asked for. An empty result means
        // that each required member was taken once and by its kind; a constructor that ignores
        // patch gives " not given: patch".
        std::string strProblems = m_strProblems;
        for (std::size_t nIndex = 0; nIndex < m_vecUsed.size(); ++nIndex)
        {
            if (!m_vecUsed[nIndex])
            {
                strProblems += " not given: " + m_vecRequired[nIndex]->strElement;
            }
        }
        return strProblems;
    }

    /// The canonical content the constructor's object writes in @p nPass.
    static std::string Expected(const tType& oType, std::size_t nPass)
    {
        // Repeats the rules of Text, Bool, Unsigned, Integer and Struct as text, so a change to
        // one of them must be made here too. For Version it gives
        // name=name,major=11,minor=12,patch=13,description=description.
        std::string strText;
        const std::vector<const tMember*> vecRequired = RequiredMembers(oType);
        for (std::size_t nIndex = 0; nIndex < vecRequired.size(); ++nIndex)
        {
            const tMember& oMember = *vecRequired[nIndex];
            strText += (nIndex != 0 ? "," : "") + oMember.strElement;
            if (oMember.strContent == "text")
            {
                strText += "=" + oMember.strElement;
            }
            else if (oMember.strContent == "boolean")
            {
                // Filename_description has one required member: write is true in pass 0 and false
                // in pass 1, so both values are written once.
                strText += nIndex == nPass ? "=true" : "=false";
            }
            else if (oMember.strContent == "unsigned")
            {
                strText += "=" + std::to_string(10 + nIndex);
            }
            else if (oMember.strContent == "integer")
            {
                strText += "=-" + std::to_string(10 + nIndex);
            }
            else
            {
                // A nested list type has no required members and gives empty braces, as in
                // versions{}.
                strText += "{" + Expected(TypeNamed(oMember.strContent), 0) + "}";
            }
        }
        return strText;
    }

private:
    /// @p strKind empty: a structured member.
    const tMember* Take(std::size_t nIndex, const std::string& strKind)
    {
        // An index past the end has no member to return, so this throws, while a wrong kind or a
        // second use is only noted and the call goes on. One run can thus report several mistakes
        // in the same binding.
        if (nIndex >= m_vecRequired.size())
        {
            throw std::logic_error(m_oType.strName + ": no required member " +
                                   std::to_string(nIndex));
        }
        // The index counts required members only, not all members of the type.
        const tMember* pMember = m_vecRequired[nIndex];
        const bool bKind =
            strKind.empty() ? !IsLeaf(pMember->strContent) : pMember->strContent == strKind;
        if (!bKind || m_vecUsed[nIndex])
        {
            m_strProblems +=
                " " + pMember->strElement + (bKind ? " given twice" : " not " + strKind);
        }
        // Set even when the kind was wrong, so the same member isn't reported as not given as
        // well.
        m_vecUsed[nIndex] = true;
        return pMember;
    }

    // Refers to an entry of the static table; the pointers in m_vecRequired point into the same
    // entry.
    const tType& m_oType;
    // Must be declared before m_vecUsed, whose initializer takes its size from here; members are
    // initialized in the order of their declaration.
    std::vector<const tMember*> m_vecRequired;
    // The index of the only boolean that is true; other kinds of value don't depend on it.
    std::size_t m_nPass;
    // One flag per required member, at the same index as in m_vecRequired.
    std::vector<bool> m_vecUsed;
    // Each note begins with a space, so several can be joined without further separators.
    std::string m_strProblems;
    // Owns the nested objects until this object goes, so it must outlive the constructor call that
    // was given references to them.
    std::vector<std::unique_ptr<::xml_schema::type>> m_vecHeld;
};

// Wraps functions for one type T into the type-free tBinding. T is given explicitly by the
// callers, as it can't be deduced from a lambda passed for a std::function.
template <typename T>
tBinding Bind(std::function<T(cValues&)> fnMake,
              std::function<std::unique_ptr<T>(cValues&)> fnMakeOwning = nullptr,
              std::vector<tDefault> vecDefaults = {})
{
    tBinding sBinding;
    // The object is put on the heap and handed out through its base type, which is also how it is
    // deleted later. The lambda keeps its own copy of fnMake, as the parameter is gone after Bind
    // returns.
    sBinding.fnMake = [fnMake](cValues& oValues)
    { return std::unique_ptr<::xml_schema::type>(new T(fnMake(oValues))); };
    // Without an ownership function the field stays empty. The constructor test reads that as "no
    // such constructor", so wrapping an empty function here would make it expect one.
    if (fnMakeOwning)
    {
        // release passes the ownership from the typed pointer to the one of the base type; the
        // object itself stays the same.
        sBinding.fnMakeOwning = [fnMakeOwning](cValues& oValues)
        { return std::unique_ptr<::xml_schema::type>(fnMakeOwning(oValues).release()); };
    }
    // Uses the element writer of T. The cast of a reference throws std::bad_cast instead of giving
    // null, so a value of another type can't be written by mistake.
    sBinding.fnWrite = [](xercesc::DOMElement& oElement, const ::xml_schema::type& oValue)
    { oElement << dynamic_cast<const T&>(oValue); };
    // Calls the constructor of T that reads from an element, which throws the binding's exceptions
    // when a required member is missing.
    sBinding.fnRead = [](const xercesc::DOMElement& oElement)
    { return std::unique_ptr<::xml_schema::type>(new T(oElement)); };
    sBinding.vecDefaults = std::move(vecDefaults);
    return sBinding;
}

// For the types whose only member is a repeated one. They have no required members, so the default
// constructor is the one to test, there is no ownership constructor, and the cValues argument goes
// unused.
template <typename T>
tBinding BindList()
{
    return Bind<T>([](cValues&) { return T(); });
}

// The getter returns a reference, which allows two checks: fnValue copies the text, and fnAddress
// gives the address of the string object so that the test can see whether it is the same one on
// each call.
tDefault TextDefault(const char* strMember, const ::xml_schema::string& (*fnGet)())
{
    return {strMember, [fnGet]() { return std::string(fnGet()); },
            [fnGet]() { return static_cast<const void*>(&fnGet()); }};
}

// The getter returns its value directly, so there is no object whose address could be compared;
// the null address makes the test skip that check.
tDefault BoolDefault(const char* strMember, bool (*fnGet)())
{
    return {strMember, [fnGet]() { return std::string(fnGet() ? "true" : "false"); },
            []() { return static_cast<const void*>(nullptr); }};
}

// For the nine types whose only declared default is the empty one of description. A type with
// further defaults has to list them itself, in member order.
template <typename T>
std::vector<tDefault> DescriptionDefault()
{
    return {TextDefault("description", &T::getDescriptionDefaultValue)};
}

template <typename T>
using tOwning = std::function<std::unique_ptr<T>(cValues&)>;

// The indices given to v count the required members in table order, and the type named in Struct
// or Owned must be that member's content. A constructor whose parameters were reordered therefore
// shows up as a failed test.
const std::map<std::string, tBinding>& Bindings()
{
    using namespace vexo::xsd::plugindescription;
    // Building the map only stores functions and calls none of them. This matters because
    // cValues::Struct calls Bindings again, which must not happen while this static is still being
    // initialized.
    static const std::map<std::string, tBinding> s_mapBindings = {
        {"Plugindescription",
         Bind<Plugindescription>(
             [](cValues& v)
             {
                 // Each argument names its index because C++ doesn't fix the order in which
                 // arguments are evaluated; drawing "the next value" could mix them up. The
                 // optional debug has no argument, so versions follows cache_info as 3.
                 return Plugindescription(
                     v.Struct<File_version_plugindescription>(0), v.Text(1),
                     v.Struct<Cache_info>(2), v.Struct<Versions>(3),
                     v.Struct<Service_descriptions>(4), v.Struct<Filter_descriptions>(5),
                     v.Struct<Activerunner_descriptions>(6), v.Struct<Samplestream_descriptions>(7),
                     v.Struct<Bindingproxy_descriptions>(8),
                     v.Struct<Streaming_sink_descriptions>(9),
                     v.Struct<Streaming_source_descriptions>(10));
             },
             tOwning<Plugindescription>(
                 [](cValues& v)
                 {
                     // Same indices as above, but the structured parts are passed as owning
                     // pointers. The text argument stays a plain value, as leaves have no
                     // ownership form.
                     return std::unique_ptr<Plugindescription>(new Plugindescription(
                         v.Owned<File_version_plugindescription>(0), v.Text(1),
                         v.Owned<Cache_info>(2), v.Owned<Versions>(3),
                         v.Owned<Service_descriptions>(4), v.Owned<Filter_descriptions>(5),
                         v.Owned<Activerunner_descriptions>(6),
                         v.Owned<Samplestream_descriptions>(7),
                         v.Owned<Bindingproxy_descriptions>(8),
                         v.Owned<Streaming_sink_descriptions>(9),
                         v.Owned<Streaming_source_descriptions>(10)));
                 }))},
        {"File_version_plugindescription",
         Bind<File_version_plugindescription>(
             [](cValues& v)
             { return File_version_plugindescription(v.Unsigned(0), v.Unsigned(1)); })},
        {"Cache_info",
         Bind<Cache_info>([](cValues& v) { return Cache_info(v.Text(0), v.Text(1)); })},
        {"Plugin_version",
         Bind<Plugin_version>(
             [](cValues& v)
             { return Plugin_version(v.Unsigned(0), v.Unsigned(1), v.Unsigned(2)); })},
        {"Version",
         Bind<Version>(
             [](cValues& v)
             { return Version(v.Text(0), v.Unsigned(1), v.Unsigned(2), v.Unsigned(3), v.Text(4)); },
             nullptr, DescriptionDefault<Version>())},
        {"Service_description",
         Bind<Service_description>(
             [](cValues& v)
             {
                 // The three interface lists at 3, 4 and 5 hold the same kind of item but are
                 // separate types, so exchanging two of them is caught by the cast in Struct. The
                 // optional editor_descriptions, runlevel and help_link have no argument.
                 return Service_description(
                     v.Text(0), v.Text(1), v.Struct<Versions>(2), v.Struct<Provided_interfaces>(3),
                     v.Struct<Required_interfaces>(4), v.Struct<Required_optional_interfaces>(5),
                     v.Text(6), v.Struct<Property_set_description>(7));
             },
             tOwning<Service_description>(
                 [](cValues& v)
                 {
                     return std::unique_ptr<Service_description>(new Service_description(
                         v.Text(0), v.Text(1), v.Owned<Versions>(2),
                         v.Owned<Provided_interfaces>(3), v.Owned<Required_interfaces>(4),
                         v.Owned<Required_optional_interfaces>(5), v.Text(6),
                         v.Owned<Property_set_description>(7)));
                 }),
             DescriptionDefault<Service_description>())},
        {"Interface_description",
         Bind<Interface_description>([](cValues& v) { return Interface_description(v.Text(0)); })},
        {"Property_set_description",
         Bind<Property_set_description>(
             [](cValues& v)
             {
                 // Both lists are required even when they are empty, so they are passed although
                 // they have no items.
                 return Property_set_description(v.Struct<Property_descriptions>(0),
                                                 v.Struct<Ref_property_descriptions>(1));
             },
             tOwning<Property_set_description>(
                 [](cValues& v)
                 {
                     return std::unique_ptr<Property_set_description>(new Property_set_description(
                         v.Owned<Property_descriptions>(0), v.Owned<Ref_property_descriptions>(1)));
                 }))},
        {"Property_description",
         Bind<Property_description>(
             [](cValues& v) { return Property_description(v.Text(0), v.Text(1), v.Text(2)); })},
        {"Filename_description",
         Bind<Filename_description>(
             [](cValues& v) { return Filename_description(v.Bool(0)); }, nullptr,
             {BoolDefault("write", &Filename_description::getWriteDefaultValue)})},
        {"Property_list_enumeration",
         Bind<Property_list_enumeration>(
             [](cValues& v) { return Property_list_enumeration(v.Text(0), v.Text(1)); })},
        {"Ref_property_description",
         Bind<Ref_property_description>([](cValues& v)
                                        { return Ref_property_description(v.Text(0)); })},
        {"Graph_object_description",
         Bind<Graph_object_description>(
             [](cValues& v)
             {
                 // This one type is the item of filter, streaming sink and streaming source lists.
                 // Its pin set comes last at index 6 and itself contains required booleans, which
                 // are false here because nested values are made in pass 0.
                 return Graph_object_description(
                     v.Text(0), v.Text(1), v.Struct<Versions>(2), v.Integer(3), v.Text(4),
                     v.Struct<Property_set_description>(5), v.Struct<Pin_set_description>(6));
             },
             tOwning<Graph_object_description>(
                 [](cValues& v)
                 {
                     return std::unique_ptr<Graph_object_description>(new Graph_object_description(
                         v.Text(0), v.Text(1), v.Owned<Versions>(2), v.Integer(3), v.Text(4),
                         v.Owned<Property_set_description>(5), v.Owned<Pin_set_description>(6)));
                 }),
             DescriptionDefault<Graph_object_description>())},
        {"Pin_set_description",
         Bind<Pin_set_description>(
             [](cValues& v)
             {
                 // Only the first two of the five booleans are required and become arguments. Pass
                 // 3 sets just the input flag and pass 4 just the output flag, which tells the two
                 // apart.
                 return Pin_set_description(v.Struct<Pin_descriptions>(0),
                                            v.Struct<Binding_object_descriptions>(1),
                                            v.Struct<Runner_descriptions>(2), v.Bool(3), v.Bool(4));
             },
             tOwning<Pin_set_description>(
                 [](cValues& v)
                 {
                     // The booleans are given by value here too, so both constructors are run
                     // through the same passes and must write the same content.
                     return std::unique_ptr<Pin_set_description>(new Pin_set_description(
                         v.Owned<Pin_descriptions>(0), v.Owned<Binding_object_descriptions>(1),
                         v.Owned<Runner_descriptions>(2), v.Bool(3), v.Bool(4)));
                 }),
             {BoolDefault("dynamic_input_pins",
                          &Pin_set_description::getDynamic_input_pinsDefaultValue),
              BoolDefault("dynamic_output_pins",
                          &Pin_set_description::getDynamic_output_pinsDefaultValue),
              BoolDefault("dynamic_input_binding_pins",
                          &Pin_set_description::getDynamic_input_binding_pinsDefaultValue),
              BoolDefault("dynamic_output_binding_pins",
                          &Pin_set_description::getDynamic_output_binding_pinsDefaultValue),
              BoolDefault("dynamic_input_runner_pins",
                          &Pin_set_description::getDynamic_input_runner_pinsDefaultValue)})},
        {"Binding_object_description",
         Bind<Binding_object_description>(
             [](cValues& v) {
                 // Three texts in a row could be exchanged without a compile error; their
                 // differing sample texts make that visible. The direction at index 3 becomes -13.
                 return Binding_object_description(v.Text(0), v.Text(1), v.Text(2), v.Integer(3),
                                                   v.Text(4));
             },
             nullptr, DescriptionDefault<Binding_object_description>())},
        {"Runner_description",
         Bind<Runner_description>(
             [](cValues& v) { return Runner_description(v.Text(0), v.Integer(1), v.Text(2)); },
             nullptr, DescriptionDefault<Runner_description>())},
        {"Trigger_hint",
         Bind<Trigger_hint>(
             [](cValues& v) {
                 // Four booleans at 0, 1, 2 and 4 are told apart by their passes, and
                 // timer_interval at 5 becomes -15. thread_cyclic at 4 declares no default, so it
                 // is missing from the list of defaults below.
                 return Trigger_hint(v.Bool(0), v.Bool(1), v.Bool(2), v.Text(3), v.Bool(4),
                                     v.Integer(5));
             },
             nullptr,
             {BoolDefault("data_triggered", &Trigger_hint::getData_triggeredDefaultValue),
              BoolDefault("thread_triggered", &Trigger_hint::getThread_triggeredDefaultValue),
              BoolDefault("timer_triggered", &Trigger_hint::getTimer_triggeredDefaultValue)})},
        {"Editor_description",
         Bind<Editor_description>([](cValues& v)
                                  { return Editor_description(v.Text(0), v.Text(1)); })},
        {"Activerunner_description",
         Bind<Activerunner_description>(
             [](cValues& v)
             {
                 // The same leading arguments as Graph_object_description, but without a pin set,
                 // so the property set at 5 is the last one.
                 return Activerunner_description(v.Text(0), v.Text(1), v.Struct<Versions>(2),
                                                 v.Integer(3), v.Text(4),
                                                 v.Struct<Property_set_description>(5));
             },
             tOwning<Activerunner_description>(
                 [](cValues& v)
                 {
                     return std::unique_ptr<Activerunner_description>(new Activerunner_description(
                         v.Text(0), v.Text(1), v.Owned<Versions>(2), v.Integer(3), v.Text(4),
                         v.Owned<Property_set_description>(5)));
                 }),
             DescriptionDefault<Activerunner_description>())},
        {"Samplestream_description",
         Bind<Samplestream_description>(
             [](cValues& v)
             {
                 // Has no category, so description moves up to 3 and the property set to 4. The
                 // indices can't be copied from the types that have one.
                 return Samplestream_description(v.Text(0), v.Text(1), v.Struct<Versions>(2),
                                                 v.Text(3), v.Struct<Property_set_description>(4));
             },
             tOwning<Samplestream_description>(
                 [](cValues& v)
                 {
                     return std::unique_ptr<Samplestream_description>(new Samplestream_description(
                         v.Text(0), v.Text(1), v.Owned<Versions>(2), v.Text(3),
                         v.Owned<Property_set_description>(4)));
                 }),
             DescriptionDefault<Samplestream_description>())},
        {"Bindingproxy_description",
         Bind<Bindingproxy_description>(
             [](cValues& v)
             {
                 // The same members as Samplestream_description but a separate generated class,
                 // with its own constructors and its own default text.
                 return Bindingproxy_description(v.Text(0), v.Text(1), v.Struct<Versions>(2),
                                                 v.Text(3), v.Struct<Property_set_description>(4));
             },
             tOwning<Bindingproxy_description>(
                 [](cValues& v)
                 {
                     return std::unique_ptr<Bindingproxy_description>(new Bindingproxy_description(
                         v.Text(0), v.Text(1), v.Owned<Versions>(2), v.Text(3),
                         v.Owned<Property_set_description>(4)));
                 }),
             DescriptionDefault<Bindingproxy_description>())},
        {"Trigger", Bind<Trigger>([](cValues& v) { return Trigger(v.Text(0)); })},
        {"Pin_description",
         Bind<Pin_description>(
             [](cValues& v)
             {
                 // The stream type at 1 is built with its own cValues, so its indices start at 0
                 // again. The direction at 2 becomes -12.
                 return Pin_description(v.Text(0), v.Struct<Streamtype_description>(1),
                                        v.Integer(2), v.Text(3));
             },
             tOwning<Pin_description>(
                 [](cValues& v)
                 {
                     return std::unique_ptr<Pin_description>(new Pin_description(
                         v.Text(0), v.Owned<Streamtype_description>(1), v.Integer(2), v.Text(3)));
                 }),
             DescriptionDefault<Pin_description>())},
        {"Streamtype_description",
         Bind<Streamtype_description>(
             [](cValues& v)
             { return Streamtype_description(v.Text(0), v.Struct<Property_descriptions>(1)); },
             tOwning<Streamtype_description>(
                 [](cValues& v)
                 {
                     // metatype_name comes before the property list, which is required but may be
                     // empty.
                     return std::unique_ptr<Streamtype_description>(
                         new Streamtype_description(v.Text(0), v.Owned<Property_descriptions>(1)));
                 }))},
        {"Platform_dependency",
         Bind<Platform_dependency>(
             [](cValues& v) { return Platform_dependency(v.Text(0), v.Struct<Libraries>(1)); },
             tOwning<Platform_dependency>(
                 [](cValues& v)
                 {
                     return std::unique_ptr<Platform_dependency>(
                         new Platform_dependency(v.Text(0), v.Owned<Libraries>(1)));
                 }))},
        {"Library_description",
         Bind<Library_description>([](cValues& v) { return Library_description(v.Text(0)); })},
        {"Versions", BindList<Versions>()},
        {"Service_descriptions", BindList<Service_descriptions>()},
        {"Filter_descriptions", BindList<Filter_descriptions>()},
        {"Activerunner_descriptions", BindList<Activerunner_descriptions>()},
        {"Samplestream_descriptions", BindList<Samplestream_descriptions>()},
        {"Bindingproxy_descriptions", BindList<Bindingproxy_descriptions>()},
        {"Streaming_sink_descriptions", BindList<Streaming_sink_descriptions>()},
        {"Streaming_source_descriptions", BindList<Streaming_source_descriptions>()},
        {"Platform_dependencies", BindList<Platform_dependencies>()},
        {"Provided_interfaces", BindList<Provided_interfaces>()},
        {"Required_interfaces", BindList<Required_interfaces>()},
        {"Required_optional_interfaces", BindList<Required_optional_interfaces>()},
        {"Editor_descriptions", BindList<Editor_descriptions>()},
        {"Property_descriptions", BindList<Property_descriptions>()},
        {"Ref_property_descriptions", BindList<Ref_property_descriptions>()},
        {"List", BindList<List>()},
        {"Pin_descriptions", BindList<Pin_descriptions>()},
        {"Binding_object_descriptions", BindList<Binding_object_descriptions>()},
        {"Runner_descriptions", BindList<Runner_descriptions>()},
        {"Libraries", BindList<Libraries>()},
    };
    return s_mapBindings;
}

/// The content of @p oValue as its element writer writes it into an element
/// that held a stale child before.
std::string Written(const tType& oType, const ::xml_schema::type& oValue)
{
    // The host element has the binding's namespace, and the stale child is no member of any type.
    // If the writer didn't clear the element first, the child would appear as ?stale in the
    // result. The host's own name doesn't matter, since only its children are read.
    const std::shared_ptr<xercesc::DOMDocument> pHost =
        ParseDom("<host xmlns=\"" + std::string(g_strNamespace) + "\"><stale/></host>");
    // at throws for a type without a binding instead of adding an empty one.
    Bindings().at(oType.strName).fnWrite(*pHost->getDocumentElement(), oValue);
    // Reads the DOM that was just written, without turning it into text, so only the element
    // writer is under test here.
    return Canonical(*pHost->getDocumentElement(), oType);
}

class PlugindescriptionTypesTest : public ::testing::Test
{
protected:
    // Runs before the body of each test, ahead of its first parsing or transcoding.
    void SetUp() override { InitXml(); }
};

// Turns both the schema file and the table into one line per type and compares the lines. The
// other tests trust the table, so this one has to hold for their results to mean anything about
// the schema.
TEST_F(PlugindescriptionTypesTest, TheSchemaDeclaresExactlyTheseTypes)
{
    ant::cXmlDomParser oParser;
    // The path comes from a macro that the build must define.
    const std::shared_ptr<xercesc::DOMDocument> pSchema =
        oParser.ParseFile(VEXOXMLBINDING_PLUGINDESCRIPTION_SCHEMA);
    // A fatal check, because the document is dereferenced right after it.
    ASSERT_TRUE(pSchema);
    const xercesc::DOMElement& oSchema = *pSchema->getDocumentElement();
    EXPECT_EQ(Attribute(oSchema, "targetNamespace"), g_strNamespace);
    // The documents built here rely on this: every nested element is in the namespace.
    EXPECT_EQ(Attribute(oSchema, "elementFormDefault"), "qualified");

    std::map<std::string, std::string> mapDeclared;
    std::vector<std::string> vecTopElements;
    for (const xercesc::DOMElement* pDeclaration : ChildElements(oSchema))
    {
        const std::string strKind = Utf8(pDeclaration->getLocalName());
        if (strKind == "element")
        {
            vecTopElements.push_back(Attribute(*pDeclaration, "name") + ":" +
                                     Attribute(*pDeclaration, "type"));
            // A top-level element is only collected for the check of the single root below; it is
            // no type.
            continue;
        }
        // Fatal for any other top-level declaration, such as a simple type, as the table has no
        // way to express it.
        ASSERT_EQ(strKind, "complexType");
        const std::string strName = Attribute(*pDeclaration, "name");
        const std::vector<const xercesc::DOMElement*> vecParts = ChildElements(*pDeclaration);
        // Exactly one part, a sequence, is accepted. An attribute declaration beside it would be a
        // second part and fail here instead of being overlooked.
        ASSERT_EQ(vecParts.size(), 1u) << strName;
        ASSERT_EQ(Utf8(vecParts[0]->getLocalName()), "sequence") << strName;
        std::string strLine;
        for (const xercesc::DOMElement* pElement : ChildElements(*vecParts[0]))
        {
            ASSERT_EQ(Utf8(pElement->getLocalName()), "element") << strName;
            std::string strContent = Attribute(*pElement, "type");
            // Maps the names as the schema file writes them, with the xs prefix. Any name not
            // listed stays as it is: a declared type matches the table by name, and another
            // built-in one makes the lines differ.
            const std::map<std::string, std::string> mapBuiltIns = {{"xs:string", "text"},
                                                                    {"xs:boolean", "boolean"},
                                                                    {"xs:unsignedInt", "unsigned"},
                                                                    {"xs:int", "integer"}};
            if (mapBuiltIns.count(strContent) != 0)
            {
                strContent = mapBuiltIns.at(strContent);
            }
            const std::string strMin = Attribute(*pElement, "minOccurs");
            const std::string strMax = Attribute(*pElement, "maxOccurs");
            // Starts as a text that no table entry can have and is replaced only for the three
            // known combinations. A maxOccurs of 5 alone stays as "?,5" and fails with the numbers
            // visible.
            std::string strOccurrence = "?" + strMin + "," + strMax;
            if (strMin.empty() && strMax.empty())
            {
                strOccurrence = "required";
            }
            else if (strMin == "0" && strMax.empty())
            {
                strOccurrence = "optional";
            }
            else if (strMin == "0" && strMax == "unbounded")
            {
                strOccurrence = "repeated";
            }
            const std::basic_string<XMLCh> strDefaultName = ant::Utf8ToXml("default");
            // Asks for the attribute itself, since its value is "" both when it is absent and when
            // an empty default is declared. The description members depend on this difference.
            const bool bDefault = pElement->hasAttribute(strDefaultName.c_str());
            const std::string strDefault = Attribute(*pElement, "default");
            strLine += " " + Describe(strContent, strOccurrence, Attribute(*pElement, "name"),
                                      bDefault ? strDefault.c_str() : nullptr);
        }
        // operator[] below would overwrite an earlier type of the same name, so a repeated name is
        // reported first.
        EXPECT_EQ(mapDeclared.count(strName), 0u) << strName;
        mapDeclared[strName] = strLine;
    }
    // Compares the whole list, so a second top-level element fails as well as a different one.
    EXPECT_EQ(vecTopElements, std::vector<std::string>{"plugindescription:Plugindescription"});

    std::map<std::string, std::string> mapTable;
    for (const tType& oType : Types())
    {
        std::string strLine;
        for (const tMember& oMember : oType.vecMembers)
        {
            strLine += " " + Describe(oMember.strContent, OccurrenceName(oMember.eOccurrence),
                                      oMember.strElement, oMember.strDefault);
        }
        EXPECT_EQ(mapTable.count(oType.strName), 0u) << oType.strName;
        mapTable[oType.strName] = strLine;
    }
    // Guards the size of the table itself, which the comparison by names doesn't state.
    EXPECT_EQ(mapTable.size(), 46u);
    // The union of both sides, so that a type found only in the schema or only in the table is
    // compared too.
    std::set<std::string> setNames;
    for (const auto& oEntry : mapDeclared)
    {
        setNames.insert(oEntry.first);
    }
    for (const auto& oEntry : mapTable)
    {
        setNames.insert(oEntry.first);
    }
    for (const std::string& strName : setNames)
    {
        // operator[] gives an empty line for a name one side lacks, which is then compared with
        // the other side's line. Both maps are therefore not const.
        EXPECT_EQ(mapDeclared[strName], mapTable[strName]) << strName;
    }
}

// Runs every constructor of every type with traceable values, then writes the object and compares
// the elements. Wrong order, a missing argument, an extra element or a lost value each change the
// written content.
TEST_F(PlugindescriptionTypesTest, ConstructorsTakeTheRequiredMembersInOrderAndWriteOnlyThem)
{
    // Together with the lookup of each type in the loop this shows that the bindings cover the
    // table and contain nothing else.
    ASSERT_EQ(Bindings().size(), Types().size());
    for (const tType& oType : Types())
    {
        SCOPED_TRACE(oType.strName);
        ASSERT_EQ(Bindings().count(oType.strName), 1u);
        const tBinding& sBinding = Bindings().at(oType.strName);
        bool bStructured = false;
        for (const tMember* pMember : RequiredMembers(oType))
        {
            bStructured = bStructured || !IsLeaf(pMember->strContent);
        }
        // An ownership constructor exactly where a required member is structured.
        EXPECT_EQ(static_cast<bool>(sBinding.fnMakeOwning), bStructured);
        // One pass per required member and one more in which no index matches, so all booleans are
        // false. Trigger_hint with six required members takes seven passes, and a list type takes
        // one.
        const std::size_t nPasses = RequiredMembers(oType).size() + 1;
        for (std::size_t nPass = 0; nPass < nPasses; ++nPass)
        {
            SCOPED_TRACE(nPass);
            // Goes through pointers so that the stored functions aren't copied; the second may be
            // empty and is then skipped.
            for (const auto* pfnMake : {&sBinding.fnMake, &sBinding.fnMakeOwning})
            {
                if (!*pfnMake)
                {
                    continue;
                }
                // New for each constructor, as the marks of used members would otherwise report
                // each one as given twice.
                cValues oValues(oType, nPass);
                std::unique_ptr<::xml_schema::type> pValue;
                // Keeps a mistake in one binding from ending the test: it is recorded and the next
                // constructor is tried.
                try
                {
                    pValue = (*pfnMake)(oValues);
                }
                catch (const std::exception& oError)
                {
                    ADD_FAILURE() << oError.what();
                    continue;
                }
                EXPECT_EQ(oValues.Problems(), "");
                EXPECT_EQ(Written(oType, *pValue), cValues::Expected(oType, nPass));
                // A copy and a clone write the same; the clone is no view of the original.
                const std::unique_ptr<::xml_schema::type> pClone(pValue->_clone());
                // The original is destroyed before the clone is written, so a clone that still
                // referred to its parts couldn't pass by luck.
                pValue.reset();
                EXPECT_EQ(Written(oType, *pClone), cValues::Expected(oType, nPass));
            }
        }
    }
}

// For each required member of each type a document is made in which just that member is missing,
// and the reader must name it by namespace and element. For Version without minor the document has
// one version that is complete but for minor.
TEST_F(PlugindescriptionTypesTest, AMissingRequiredMemberIsNamed)
{
    const std::map<std::string, std::vector<std::size_t>> mapWays = WaysFromTheRoot();
    const tType& oRoot = TypeNamed("Plugindescription");
    for (const tType& oType : Types())
    {
        for (const tMember* pMember : RequiredMembers(oType))
        {
            SCOPED_TRACE(oType.strName + " without " + pMember->strElement);
            // Stays when reading succeeds, so an accepted document fails the comparison with a
            // readable text.
            std::string strError = "no error";
            try
            {
                // Whole documents are used where possible, so the error has to come through the
                // readers of all enclosing types.
                if (mapWays.count(oType.strName) != 0)
                {
                    ParseDescription(
                        Document(AlongTheWay(oRoot, mapWays.at(oType.strName), 0, pMember)));
                }
                else
                {
                    // Only the reader from an element reaches a type no document holds.
                    tNode oElement{"element", false, "", AlongTheWay(oType, {}, 0, pMember)};
                    // An empty way makes the type's own content the place of the drop. The
                    // element's name is arbitrary, because the reader is handed the element
                    // directly.
                    std::string strText = Xml(oElement);
                    // Inserted right after the tag name, giving a start tag with the default
                    // namespace. Without it the children would be in no namespace and wouldn't be
                    // recognized as members.
                    strText.insert(std::string("<element").size(),
                                   std::string(" xmlns=\"") + g_strNamespace + "\"");
                    // Must be held until the reader is done with the element.
                    const auto pDocument = ParseDom(strText);
                    Bindings().at(oType.strName).fnRead(*pDocument->getDocumentElement());
                }
            }
            catch (const ::xsd::cxx::tree::expected_element<char>& oError)
            {
                // This exception derives from the one caught next, so its handler has to come
                // first. It carries the name of the missing element.
                strError = oError.namespace_() + "#" + oError.name();
            }
            catch (const ::xsd::cxx::tree::exception<char>& oError)
            {
                // Any other binding error is kept as text, so the comparison below fails and shows
                // what was thrown instead.
                strError = ant::DescribeBindingError(oError);
            }
            EXPECT_EQ(strError, std::string(g_strNamespace) + "#" + pMember->strElement);
        }
    }
}

// Reads documents made from the table, writes them back and compares the content. It covers all
// members at once, the required ones alone and one document for each type that can be reached.
TEST_F(PlugindescriptionTypesTest, DocumentsWriteBackTheirMembersInMemberOrder)
{
    const std::map<std::string, std::vector<std::size_t>> mapWays = WaysFromTheRoot();
    const tType& oRoot = TypeNamed("Plugindescription");
    // Every type occurs in documents but the one no member has.
    std::set<std::string> setAbsent;
    for (const tType& oType : Types())
    {
        if (mapWays.count(oType.strName) == 0)
        {
            setAbsent.insert(oType.strName);
        }
    }
    // Keeps the gap explicit: if another type became unreachable, the loops over the ways would
    // leave it out without a sign, and this check would fail.
    EXPECT_EQ(setAbsent, std::set<std::string>{"Trigger"});

    // The label names the case in a failure; the content is both the source of the document and
    // the expected result.
    struct tCase
    {
        std::string strLabel;
        std::vector<tNode> vecContent;
    };
    std::vector<tCase> vecCases = {{"every member", Complete(oRoot)},
                                   {"required members only", RequiredOnly(oRoot)}};
    // With the 45 reachable types this makes 47 cases. The root's own way is empty, so its case
    // has the same content as the required-only one.
    for (const auto& oWay : mapWays)
    {
        vecCases.push_back(
            {"required members of " + oWay.first, AlongTheWay(oRoot, oWay.second, 0, nullptr)});
    }
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strLabel);
        const std::string strDocument = Document(sCase.vecContent);
        std::string strWritten;
        try
        {
            // The parsed object is a temporary that lives until the end of the full expression, so
            // it is still there while it is written.
            strWritten = WriteDescription(*ParseDescription(strDocument));
        }
        catch (const ::xsd::cxx::tree::exception<char>& oError)
        {
            // Reports the error and goes on with the next case, so one unreadable document doesn't
            // hide the others.
            ADD_FAILURE() << ant::DescribeBindingError(oError);
            continue;
        }
        // Compared in canonical form, since whitespace and the XML header may differ between the
        // built and the written text; names, order, namespace and values may not.
        EXPECT_EQ(CanonicalDocument(strWritten), Canonical(sCase.vecContent));
        // The written form reads and writes again unchanged.
        EXPECT_EQ(WriteDescription(*ParseDescription(strWritten)), strWritten);
    }
}

// Compares the default getters with the table and checks that each text default is one lasting
// object of its own class.
TEST_F(PlugindescriptionTypesTest, DefaultGettersAnswerTheDeclaredDefaults)
{
    // Gathers the addresses over all types, so a text shared by two classes is found.
    std::set<const void*> setTexts;
    for (const tType& oType : Types())
    {
        SCOPED_TRACE(oType.strName);
        std::vector<std::string> vecDeclared;
        for (const tMember& oMember : oType.vecMembers)
        {
            if (oMember.strDefault != nullptr)
            {
                // Gives write=false for a boolean and "description=" for an empty text, the same
                // form as the answers below.
                vecDeclared.push_back(oMember.strElement + "=" + oMember.strDefault);
            }
        }
        std::vector<std::string> vecAnswered;
        for (const tDefault& sDefault : Bindings().at(oType.strName).vecDefaults)
        {
            vecAnswered.push_back(sDefault.strMember + "=" + sDefault.fnValue());
            const void* pText = sDefault.fnAddress();
            // Null marks a boolean, which has no address to compare.
            if (pText != nullptr)
            {
                // One static text per class, the same on every call.
                EXPECT_EQ(sDefault.fnAddress(), pText);
                // insert reports false when the address is already there, which would mean that
                // two classes answer with the same string object.
                EXPECT_TRUE(setTexts.insert(pText).second);
            }
        }
        // Compared as sequences: a default without a getter, a getter without a default and a
        // different order all fail. For a type without defaults both are empty.
        EXPECT_EQ(vecAnswered, vecDeclared);
    }
    // One for each type whose description declares a default; they are the only text defaults in
    // the table.
    EXPECT_EQ(setTexts.size(), 9u);
    // Reading a document with other values changes no default.
    ParseDescription(Document(Complete(TypeNamed("Plugindescription"))));
    // The document read just before holds a runner whose description is "description" and a
    // trigger hint with data_triggered true, so a reader that stored into the defaults would be
    // seen here.
    EXPECT_EQ(xsdpd::Runner_description::getDescriptionDefaultValue(), "");
    EXPECT_FALSE(xsdpd::Trigger_hint::getData_triggeredDefaultValue());
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
