// The four registries that look serializers, deserializers and factories up
// by id. Each is a hash map from string to shared object, copyable and
// movable: every user holds its own map with shared entries, filled once
// and then only read. A lookup leaves the registry unchanged.
#ifndef VEXO_FILE_REGISTRIES_H
#define VEXO_FILE_REGISTRIES_H

#include <vexo_file/serializers.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace vexo_file
{

/// Keyed by meta type; the first added wins. The serializer under the
/// empty key is the fallback for every meta type.
class StreamTypeSerializers
{
public:
    /// std::invalid_argument "no object to add" for a null serializer.
    void add(const std::shared_ptr<StreamTypeSerializer>& serializer);
    /// std::runtime_error "No serializer for stream type " + meta type when
    /// neither the meta type nor the empty key has a serializer.
    void serialize(const StreamType& type, OutputStream& stream) const;
    /// The older-format type id of the serializer of the type's meta type
    /// (without fallback); empty when it has none.
    std::string getVexo2TypeId(const StreamType& type) const;

private:
    std::unordered_map<std::string, std::shared_ptr<StreamTypeSerializer>> _serializers;
};

/// Keyed by class id; the first added wins.
class SampleSerializerFactories
{
public:
    void add(const std::shared_ptr<SampleSerializerFactory>& factory);
    /// std::runtime_error "no sample serializer factory with id '" + id +
    /// "' available" when there is none or it fails.
    std::shared_ptr<SampleSerializer> build(const std::string& id) const;

private:
    std::unordered_map<std::string, std::shared_ptr<SampleSerializerFactory>> _factories;
};

/// Keyed by id; the last added wins.
class StreamTypeDeserializers
{
public:
    void add(const std::shared_ptr<StreamTypeDeserializer>& deserializer);
    /// std::runtime_error "no type deserializer for '" + id + "' available".
    void Deserialize(const std::string& id, InputStream& stream, PropertyStreamType& type) const;

private:
    std::unordered_map<std::string, std::shared_ptr<StreamTypeDeserializer>> _deserializers;
};

/// Keyed by class id; the last added wins.
class SampleDeserializerFactories
{
public:
    void add(const std::shared_ptr<SampleDeserializerFactory>& factory);
    /// std::runtime_error "no sample deserializer factory for '" + id +
    /// "' available" when there is none or it fails.
    std::shared_ptr<SampleDeserializer> build(const std::string& id) const;

private:
    std::unordered_map<std::string, std::shared_ptr<SampleDeserializerFactory>> _factories;
};

} // namespace vexo_file

#endif // VEXO_FILE_REGISTRIES_H
