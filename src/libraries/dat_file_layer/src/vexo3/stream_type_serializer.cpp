/*
 * Converts a property stream type to an XML description and back. The serializer parses a small
 * template to get a root element, stores the meta type as an attribute and adds a child element
 * per property, with name and type as attributes and the value as text. The deserializer reads the
 * same structure from a string and fills the given type in document order, throwing when a
 * required attribute is missing.
 */
#include <vexo_file/vexo3/stream_type_serializer.h>

#include <ku_util/xml/dom.h>

#include <stdexcept>

namespace vexo_file
{
namespace vexo3
{

namespace
{

// The DOM keeps the root element; the declaration written is the DOM's own.
constexpr const char* stream_template =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>"
    "<stream xmlns=\"vexo/xsd/stream_description\"/>";

/// The DOM writes a carriage return in a text as it is, and every reader
/// turns it into a line feed; as a reference it reads back as written.
/// (Attribute values have theirs as references already.)
std::string escapeCarriageReturns(const std::string& text)
{
    // Most texts have no carriage return and are returned as they are.
    if (text.find('\r') == std::string::npos)
    {
        return text;
    }
    std::string escaped;
    // A replacement adds 4 characters, so the reserve covers four of them before the string has to
    // grow.
    escaped.reserve(text.size() + 16);
    for (const char character : text)
    {
        if (character == '\r')
        {
            escaped += "&#13;";
        }
        else
        {
            escaped += character;
        }
    }
    return escaped;
}

} // namespace

std::string StreamTypeSerializer::getMetaType() const
{
    return std::string();
}

void StreamTypeSerializer::serialize(const StreamType& type, OutputStream& stream) const
{
    // The reference cast throws std::bad_cast for a stream type that has no properties to offer.
    const auto& property_type = dynamic_cast<const PropertyStreamType&>(type);

    ku_util::xml::DOM dom;
    // The template is a constant, so a failure here is a programming error and not bad input,
    // hence std::logic_error.
    if (!dom.fromString(stream_template))
    {
        throw std::logic_error("stream description template: " + dom.getLastError());
    }
    ku_util::xml::DOMElement root = dom.getRoot();
    root.setAttribute("name", std::string());
    root.setAttribute("meta_type", property_type.getMetaType());
    property_type.iterateProperties([&root](const char* name, const char* type_name, const char* value) {
        ku_util::xml::DOMElement property = root.createChild("property");
        property.setAttribute("name", name);
        property.setAttribute("type", type_name);
        property.setData(value);
    });
    // Escaping has to wait for the finished text: done before setData, the ampersand of the
    // reference would itself be escaped. A value "a\r\nb" ends up as "a&#13;\nb" and keeps both
    // characters when read.
    stream << escapeCarriageReturns(dom.toString());
}

std::string StreamTypeDeserializer::getId() const
{
    return std::string();
}

void StreamTypeDeserializer::deserialize(InputStream& stream, PropertyStreamType& type) const
{
    std::string text;
    stream >> text;

    ku_util::xml::DOM dom;
    if (!dom.fromString(text))
    {
        throw std::runtime_error("unabel to parse stream type: " + dom.getLastError());
    }
    ku_util::xml::DOMElement root;
    if (!dom.findNode("/stream", root))
    {
        throw std::runtime_error("unable to parse stream type");
    }
    // Tested before type is touched, so a description without a meta type leaves the caller's
    // object unchanged.
    if (!root.hasAttribute("meta_type"))
    {
        throw std::runtime_error("no meta type specification in stream type");
    }
    type.setMetaType(root.getAttribute("meta_type"));

    ku_util::xml::DOMElementList properties;
    root.findNodes("property", properties);
    // The properties are set one at a time. If a later one lacks an attribute, type keeps the meta
    // type and the properties before it, so it should not be used after an exception.
    for (const ku_util::xml::DOMElement& property : properties)
    {
        if (!property.hasAttribute("name"))
        {
            throw std::runtime_error("no name attribute for property");
        }
        if (!property.hasAttribute("type"))
        {
            throw std::runtime_error("no type attribute for property");
        }
        type.setProperty(property.getAttribute("name"), property.getAttribute("type"), property.getData());
    }
}

} // namespace vexo3
} // namespace vexo_file
