// Interfaces of the serializers and deserializers of stream types and
// samples, and of the factories that make sample serializers, one per
// stream. Stream-type serializers, deserializers and the factories are
// objects of an Objects set; sample serializers are not.
//
// Ids are strings. Class ids of sample serializations end in
// ".serialization.vexo.cid", those of the older format in
// ".vexo2_support.serialization.vexo.cid".
#ifndef VEXO_FILE_SERIALIZERS_H
#define VEXO_FILE_SERIALIZERS_H

#include <vexo_file/object.h>
#include <vexo_file/property_stream_type.h>
#include <vexo_file/read_sample.h>
#include <vexo_file/stream_item.h>
#include <vexo_file/streams.h>
#include <vexo_file/write_sample.h>

#include <memory>
#include <string>

namespace vexo_file
{

/// Writes stream types of one meta type; the type must be a
/// PropertyStreamType (std::bad_cast otherwise).
class StreamTypeSerializer : public Object
{
public:
    virtual std::string getMetaType() const = 0;
    virtual void serialize(const StreamType& type, OutputStream& stream) const = 0;
};

/// A stream-type serializer whose format has a type id of the older file
/// format, stored with the stream.
class VEXO2StreamTypeSerializer : public StreamTypeSerializer
{
public:
    virtual std::string getTypeId() const = 0;
};

class StreamTypeDeserializer : public Object
{
public:
    virtual std::string getId() const = 0;
    virtual void deserialize(InputStream& stream, PropertyStreamType& type) const = 0;
};

class SampleSerializer
{
public:
    virtual ~SampleSerializer() = default;

    /// The class id, stored with the stream.
    virtual std::string getId() const = 0;
    virtual void setStreamType(const StreamType& type) = 0;
    virtual void serialize(const WriteSample& sample, OutputStream& stream) = 0;
};

class SampleDeserializer
{
public:
    virtual ~SampleDeserializer() = default;

    virtual void setStreamType(const StreamType& type) = 0;
    virtual void deserialize(ReadSample& sample, InputStream& stream) = 0;
};

class SampleSerializerFactory : public Object
{
public:
    /// The class id of the serializers it makes.
    virtual std::string getId() const = 0;
    virtual std::shared_ptr<SampleSerializer> build() const = 0;
};

class SampleDeserializerFactory : public Object
{
public:
    virtual std::string getId() const = 0;
    virtual std::shared_ptr<SampleDeserializer> build() const = 0;
};

} // namespace vexo_file

#endif // VEXO_FILE_SERIALIZERS_H
