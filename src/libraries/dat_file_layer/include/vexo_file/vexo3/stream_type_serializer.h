// The newer format's stream types: an XML stream description, stored as one
// string, of a root element "stream" (namespace
// "vexo/xsd/stream_description", attributes "name", always empty, and
// "meta_type") with one "property" element per property, carrying "name"
// and "type" attributes and the value as its text.
//
// The serializer answers the empty meta type, so it is the fallback of the
// stream-type serializer registry; the deserializer answers the empty id,
// under which the reader asks for the newer format's stream types. Both are
// stateless and serve every stream of every file.
#ifndef VEXO_FILE_VEXO3_STREAM_TYPE_SERIALIZER_H
#define VEXO_FILE_VEXO3_STREAM_TYPE_SERIALIZER_H

#include <vexo_file/serializers.h>

#include <string>

namespace vexo_file
{
namespace vexo3
{

class StreamTypeSerializer : public vexo_file::StreamTypeSerializer
{
public:
    std::string getMetaType() const override;
    /// std::bad_cast for a type that is no PropertyStreamType. Writes nothing
    /// when the property enumeration fails.
    void serialize(const StreamType& type, OutputStream& stream) const override;
};

class StreamTypeDeserializer : public vexo_file::StreamTypeDeserializer
{
public:
    std::string getId() const override;
    /// Sets the meta type, then the properties in document order.
    /// std::runtime_error "unabel to parse stream type: " + the parser's
    /// text, "unable to parse stream type" (no root "stream"), "no meta type
    /// specification in stream type", "no name attribute for property" or
    /// "no type attribute for property"; what was set before stays set.
    void deserialize(InputStream& stream, PropertyStreamType& type) const override;
};

} // namespace vexo3
} // namespace vexo_file

#endif // VEXO_FILE_VEXO3_STREAM_TYPE_SERIALIZER_H
