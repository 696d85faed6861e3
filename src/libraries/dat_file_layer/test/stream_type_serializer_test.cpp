// The XML stream-type serializer: the written document, round trips with
// escaping, and every failure of reading a stream description.
#include <vexo_file/registries.h>
#include <vexo_file/vexo3/stream_type_serializer.h>

#include <ku_util/xml/dom.h>

#include "serializer_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace
{

using namespace serializer_test;
using vexo_file::BufferInputStream;
using Property = PlainStreamType::Property;

// Tests the XML stream-type serializer and deserializer against exact bytes, against each other
// and against handwritten descriptions. A payload is a four-byte count, the XML text and a closing
// zero byte; the helpers here wrap a text into that form, unwrap it, and run one direction on a
// PlainStreamType. Writing is checked for its precise text, reading for what it accepts, ignores
// and refuses, and for what the target holds after a failure. The last test goes through the
// registries instead of calling the classes directly.
std::string serialize(const vexo_file::StreamType& type)
{
    StringOutputStream out;
    vexo_file::vexo3::StreamTypeSerializer().serialize(type, out);
    return out.bytes;
}

// The payload of a stream description text: count, text, zero byte.
std::string payloadOf(const std::string& text)
{
    // The count includes the zero byte but not itself: a text of 4 characters gives the count 5
    // and a payload of 9 bytes. The cast fixes the count at four bytes whatever the width of
    // size_t.
    return Bytes().add(static_cast<uint32_t>(text.size() + 1)).text(text).add('\0');
}

std::string textOf(const std::string& payload)
{
    // Five bytes are the least a payload can have: the count and the zero byte around an empty
    // text.
    EXPECT_GE(payload.size(), 5u);
    return payload.substr(4, payload.size() - 5);
}

void deserialize(const std::string& payload, PlainStreamType& type)
{
    BufferInputStream in(payload.data(), payload.size());
    vexo_file::vexo3::StreamTypeDeserializer().deserialize(in, type);
    // The deserializer has to take the closing zero byte too, or whatever follows in a stream
    // would be read from the wrong place.
    EXPECT_EQ(in.getBytesLeft(), 0u);
}

// Compares every byte, so indentation, line feeds, attribute order and the empty name attribute
// are all fixed by this test. The properties appear in the order they were given.
TEST(StreamTypeSerializerTest, WritesTheStreamDescription)
{
    const PlainStreamType type("vexo/default", {{"width", "tUInt32", "640"}, {"name", "cString", "front"}});
    const std::string text = "<?xml version=\"1.0\"?>\n"
                             "<stream xmlns=\"vexo/xsd/stream_description\" name=\"\" meta_type=\"vexo/default\">\n"
                             "    <property name=\"width\" type=\"tUInt32\">640</property>\n"
                             "    <property name=\"name\" type=\"cString\">front</property>\n"
                             "</stream>\n";
    EXPECT_EQ(serialize(type), payloadOf(text));
}

// An XML parser turns a raw carriage return, alone or before a line feed, into a line feed.
// Written as a reference it survives reading; the line feed itself can stay raw.
TEST(StreamTypeSerializerTest, WritesCarriageReturnsAsReferences)
{
    const PlainStreamType type("vexo/default", {{"text", "cString", "a\r\nb\r"}});
    const std::string text = "<?xml version=\"1.0\"?>\n"
                             "<stream xmlns=\"vexo/xsd/stream_description\" name=\"\" meta_type=\"vexo/default\">\n"
                             "    <property name=\"text\" type=\"cString\">a&#13;\nb&#13;</property>\n"
                             "</stream>\n";
    EXPECT_EQ(serialize(type), payloadOf(text));
}

TEST(StreamTypeSerializerTest, TypeWithoutPropertiesHasARootWithoutChildren)
{
    const std::string payload = serialize(PlainStreamType("vexo/empty", {}));
    EXPECT_EQ(textOf(payload),
              "<?xml version=\"1.0\"?>\n"
              "<stream xmlns=\"vexo/xsd/stream_description\" name=\"\" meta_type=\"vexo/empty\" />\n");
    // Starts with an unset meta type, so the check below shows that the deserializer really set
    // it.
    PlainStreamType read;
    deserialize(payload, read);
    EXPECT_EQ(read.meta_type, "vexo/empty");
    EXPECT_TRUE(read.properties.empty());
}

// What is read is listed apart from what was written, because a value of white space only does not
// come back as it was.
struct RoundTripCase
{
    const char* name;
    std::string meta_type;
    std::vector<Property> written;
    std::vector<Property> read;
};

TEST(StreamTypeSerializerTest, RoundTrips)
{
    // Puts markup characters into names, types and values, because names and types are written as
    // attributes and values as element text. The last value looks like a property element and ends
    // in the closing mark of a CDATA section, yet must come back as plain text.
    const std::vector<Property> special = {{"a&b<c>\"d'e", "t&<>\"'", "&"},
                                           {"lt", "cString", "<"},
                                           {"gt", "cString", ">"},
                                           {"quotes", "cString", "\"'\""},
                                           {"mixed", "cString", "x < y && y > \"z\" 'q'"},
                                           {"markup", "cString", "<property name=\"x\"/>]]>"}};
    // White space around other text is kept, but a value of three blanks comes back empty. A lone
    // carriage return is not lost that way, since it is written as a reference. Line feeds and
    // tabs in names, types and the meta type are covered because XML attribute normalization would
    // turn raw ones into blanks. Repeated names must come back as two properties in their order.
    const RoundTripCase cases[] = {
        {"empty meta type", "", {}, {}},
        {"meta type with markup characters", "vexo/<&>\"'", {}, {}},
        {"markup characters in names, types and values", "vexo/default", special, special},
        {"order is kept", "m", {{"z", "tInt8", "1"}, {"a", "tInt8", "2"}, {"m", "tInt8", "3"}},
         {{"z", "tInt8", "1"}, {"a", "tInt8", "2"}, {"m", "tInt8", "3"}}},
        {"nested path names", "m", {{"format/pixel/width", "tUInt32", "8"}}, {{"format/pixel/width", "tUInt32", "8"}}},
        {"white space around a value is kept", "m", {{"p", "cString", "  a b  "}}, {{"p", "cString", "  a b  "}}},
        {"white space only reads back empty", "m", {{"p", "cString", "   "}, {"q", "cString", "\n\t"}},
         {{"p", "cString", ""}, {"q", "cString", ""}}},
        {"empty value and empty type", "m", {{"p", "", ""}}, {{"p", "", ""}}},
        {"UTF-8 value", "m", {{"unit", "cString", "\xc2\xb5s \xe2\x82\xac"}}, {{"unit", "cString", "\xc2\xb5s \xe2\x82\xac"}}},
        {"line feeds and tabs are kept", "m\n\t", {{"p\nq", "t\tu", "a\nb\tc"}}, {{"p\nq", "t\tu", "a\nb\tc"}}},
        {"carriage returns are kept", "m\r", {{"p\r", "t\r", "a\r\nb\rc\r"}, {"q", "t", "\r"}},
         {{"p\r", "t\r", "a\r\nb\rc\r"}, {"q", "t", "\r"}}},
        {"same name twice", "m", {{"p", "a", "1"}, {"p", "b", "2"}}, {{"p", "a", "1"}, {"p", "b", "2"}}},
    };
    for (const RoundTripCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        const std::string payload = serialize(PlainStreamType(test.meta_type, test.written));
        PlainStreamType read;
        deserialize(payload, read);
        EXPECT_EQ(read.meta_type, test.meta_type);
        EXPECT_EQ(read.properties, test.read);
    }
}

// The text is written by hand here, so reading is tested on forms the serializer does not produce.
struct DescriptionCase
{
    const char* name;
    std::string text;
    std::string meta_type;
    std::vector<Property> properties;
};

TEST(StreamTypeDeserializerTest, ReadsWhatTheDescriptionHolds)
{
    // Only property elements directly below the root count: the one named inner sits inside a
    // group and is skipped, as are unknown attributes and elements. Raw carriage returns follow
    // the XML rule, so x, CR LF, y, CR, z reads as three lines parted by line feeds, while the
    // references &#13; and &#xD; give real carriage returns.
    const DescriptionCase cases[] = {
        {"no namespace, no declaration", "<stream meta_type=\"m\"><property name=\"a\" type=\"t\">1</property></stream>",
         "m", {{"a", "t", "1"}}},
        {"root name ignored", "<stream name=\"front\" meta_type=\"m\"/>", "m", {}},
        {"other attributes and elements ignored",
         "<stream meta_type=\"m\" extra=\"1\"><other/><property name=\"a\" type=\"t\" unit=\"s\">1</property>"
         "<group><property name=\"inner\" type=\"t\">2</property></group></stream>",
         "m", {{"a", "t", "1"}}},
        {"property without text", "<stream meta_type=\"m\"><property name=\"a\" type=\"t\"/></stream>", "m",
         {{"a", "t", ""}}},
        {"character references", "<stream meta_type=\"&#109;\"><property name=\"a\" type=\"t\">&#x41;&amp;&lt;</property></stream>",
         "m", {{"a", "t", "A&<"}}},
        {"CDATA text", "<stream meta_type=\"m\"><property name=\"a\" type=\"t\"><![CDATA[<x>&]]></property></stream>",
         "m", {{"a", "t", "<x>&"}}},
        {"comment before the text", "<stream meta_type=\"m\"><property name=\"a\" type=\"t\"><!-- c -->v</property></stream>",
         "m", {{"a", "t", "v"}}},
        {"empty meta type is no error", "<stream meta_type=\"\"/>", "", {}},
        // Written before carriage returns became references: read as ever.
        {"raw carriage returns read as line feeds",
         "<stream meta_type=\"m\"><property name=\"a\" type=\"t\">x\r\ny\rz</property></stream>", "m",
         {{"a", "t", "x\ny\nz"}}},
        {"carriage return references", "<stream meta_type=\"m\"><property name=\"a\" type=\"t\">x&#13;y&#xD;</property></stream>",
         "m", {{"a", "t", "x\ry\r"}}},
    };
    for (const DescriptionCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        PlainStreamType read;
        // The handwritten text gets its count and zero byte here, so the cases differ in their XML
        // alone.
        deserialize(payloadOf(test.text), read);
        EXPECT_EQ(read.meta_type, test.meta_type);
        EXPECT_EQ(read.properties, test.properties);
    }
}

// The last two fields describe the target after the failure. An unset meta type means the failure
// came before the deserializer had set it.
struct FailureCase
{
    const char* name;
    std::string text;
    std::string message;
    std::optional<std::string> meta_type;
    std::vector<Property> properties;
};

// Takes the expected wording from the DOM's own error, so the table does not depend on how the
// parser phrases it. The prefix is compared letter by letter, so its spelling has to match the
// deserializer's. The checks inside make sure that the text is really refused by the parser.
std::string parserMessage(const std::string& text)
{
    ku_util::xml::DOM dom;
    EXPECT_FALSE(dom.fromString(text));
    EXPECT_FALSE(dom.getLastError().empty());
    return "unabel to parse stream type: " + dom.getLastError();
}

TEST(StreamTypeDeserializerTest, ReportsEveryFailure)
{
    // The first five texts are no well-formed XML and carry the parser's message. The next two
    // parse but have the wrong root, which gives a fixed message. After that the meta type is
    // looked for, then the properties one by one, the name before the type: an element lacking
    // both reports the name. In the last case a is set, b fails and c is not reached, so only a
    // remains.
    const FailureCase cases[] = {
        {"empty text", "", parserMessage(""), std::nullopt, {}},
        {"no XML", "stream", parserMessage("stream"), std::nullopt, {}},
        {"unclosed element", "<stream meta_type=\"m\">", parserMessage("<stream meta_type=\"m\">"), std::nullopt, {}},
        {"mismatched tags", "<stream meta_type=\"m\"></streams>", parserMessage("<stream meta_type=\"m\"></streams>"),
         std::nullopt, {}},
        {"unquoted attribute", "<stream meta_type=m/>", parserMessage("<stream meta_type=m/>"), std::nullopt, {}},
        {"root is no stream", "<streams meta_type=\"m\"/>", "unable to parse stream type", std::nullopt, {}},
        {"stream below another root", "<root><stream meta_type=\"m\"/></root>", "unable to parse stream type",
         std::nullopt, {}},
        {"no meta type", "<stream name=\"\"/>", "no meta type specification in stream type", std::nullopt, {}},
        {"property without name", "<stream meta_type=\"m\"><property type=\"t\">1</property></stream>",
         "no name attribute for property", "m", {}},
        {"property without name and type", "<stream meta_type=\"m\"><property/></stream>",
         "no name attribute for property", "m", {}},
        {"property with name but without type", "<stream meta_type=\"m\"><property name=\"a\">1</property></stream>",
         "no type attribute for property", "m", {}},
        {"earlier properties stay set",
         "<stream meta_type=\"m\"><property name=\"a\" type=\"t\">1</property><property name=\"b\">2</property>"
         "<property name=\"c\" type=\"t\">3</property></stream>",
         "no type attribute for property", "m", {{"a", "t", "1"}}},
    };
    for (const FailureCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        const std::string payload = payloadOf(test.text);
        BufferInputStream in(payload.data(), payload.size());
        PlainStreamType read;
        try
        {
            vexo_file::vexo3::StreamTypeDeserializer().deserialize(in, read);
            // Reached only when nothing was thrown. It records the failure and lets the checks
            // below still run.
            ADD_FAILURE() << "no failure";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_EQ(error.what(), test.message);
        }
        // Nothing is rolled back: values set before the failure stay in the target, so a caller
        // that catches the error holds a partly filled type.
        EXPECT_EQ(read.meta_type, test.meta_type);
        EXPECT_EQ(read.properties, test.properties);
    }
}

TEST(StreamTypeDeserializerTest, TextLongerThanTheDataIsRefusedBeforeItIsRead)
{
    // The count claims 4294967295 bytes, but only the 23 of the text follow. The claim has to be
    // checked against the data left before memory is reserved for it.
    const std::string payload = Bytes().add(uint32_t{0xFFFFFFFF}).text("<stream meta_type=\"m\"/>");
    BufferInputStream in(payload.data(), payload.size());
    PlainStreamType read;
    try
    {
        vexo_file::vexo3::StreamTypeDeserializer().deserialize(in, read);
        ADD_FAILURE() << "no failure";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "not enough data");
    }
    // All 27 bytes must still be left, the four of the count included.
    EXPECT_EQ(in.getBytesLeft(), payload.size());
    EXPECT_FALSE(read.meta_type);
}

// Has no property interface, so the serializer cannot get at a meta type or properties.
class OpaqueStreamType : public vexo_file::StreamType
{
};

// Hands out one property before it throws, so the failure strikes while the serializer is already
// collecting content.
class FailingStreamType : public PlainStreamType
{
public:
    using PlainStreamType::PlainStreamType;

    void iterateProperties(const PropertyCallback& callback) const override
    {
        callback("a", "t", "1");
        throw std::runtime_error("property view failed");
    }
};

TEST(StreamTypeSerializerTest, WritesNothingWhenTheTypeFails)
{
    StringOutputStream out;
    const vexo_file::vexo3::StreamTypeSerializer serializer;
    // A dynamic_cast to a reference throws std::bad_cast when the object lacks the interface.
    EXPECT_THROW(serializer.serialize(OpaqueStreamType(), out), std::bad_cast);
    try
    {
        serializer.serialize(FailingStreamType("m", {}), out);
        ADD_FAILURE() << "no failure";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "property view failed");
    }
    // Both attempts share this stream, so one check covers them. The document has to be complete
    // before the first byte goes out; otherwise a failing type would leave half a payload behind.
    EXPECT_TRUE(out.bytes.empty());
}

// The serializer is the registry's fallback for every meta type, and the
// deserializer serves the empty id.
TEST(StreamTypeSerializerTest, RegistersUnderTheEmptyKeys)
{
    const auto serializer = std::make_shared<vexo_file::vexo3::StreamTypeSerializer>();
    const auto deserializer = std::make_shared<vexo_file::vexo3::StreamTypeDeserializer>();
    EXPECT_EQ(serializer->getMetaType(), "");
    EXPECT_EQ(deserializer->getId(), "");

    // Only the object with the empty key is registered, so a lookup for vexo/image can succeed
    // only by falling back to it.
    vexo_file::StreamTypeSerializers serializers;
    serializers.add(serializer);
    vexo_file::StreamTypeDeserializers deserializers;
    deserializers.add(deserializer);

    const PlainStreamType type("vexo/image", {{"w", "tUInt32", "4"}});
    StringOutputStream out;
    serializers.serialize(type, out);
    // Going through the registry must give the same bytes as calling the serializer directly.
    EXPECT_EQ(out.bytes, serialize(type));
    // The fallback has no vexo2 type id, and the registry reports that as an empty string rather
    // than by failing.
    EXPECT_EQ(serializers.getVexo2TypeId(type), "");

    BufferInputStream in(out.bytes.data(), out.bytes.size());
    PlainStreamType read;
    // The id is passed by the caller and is not taken from the payload; the empty one selects the
    // deserializer registered above.
    deserializers.Deserialize("", in, read);
    EXPECT_EQ(read.meta_type, "vexo/image");
    EXPECT_EQ(read.properties, type.properties);
}

} // namespace
