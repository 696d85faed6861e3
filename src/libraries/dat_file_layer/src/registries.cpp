/*
 * Keeps the registered serializers and deserializers in maps keyed by the id or meta type that the
 * object itself reports, and looks them up again when a stream is written or read. The two
 * serializer registries insert with emplace, so a later object under the same key does not replace
 * the earlier one; the two deserializer registries assign, so the later one wins. Types are
 * handled by the registered objects directly, while samples go through factories that build a new
 * handler by id. A failed lookup ends in std::runtime_error, except in getVexo2TypeId, which
 * answers with an empty string.
 */
#include <vexo_file/registries.h>

#include <stdexcept>
#include <typeinfo>

namespace vexo_file
{

namespace
{

template <typename T>
void checkObject(const std::shared_ptr<T>& object)
{
    // Tested before the callers ask the object for its key, which would dereference a null
    // pointer.
    if (!object)
    {
        throw std::invalid_argument("no object to add");
    }
}

// Builds through the factory under id; a missing factory, one that throws
// and one that makes nothing all give the same failure.
template <typename Map>
auto buildFrom(const Map& factories, const std::string& id, const char* prefix, const char* suffix)
    -> decltype(factories.begin()->second->build())
{
    auto found = factories.find(id);
    if (found != factories.end())
    {
        // Only exceptions derived from std::exception are turned into the common failure; anything
        // else thrown by build() passes through to the caller.
        try
        {
            if (auto built = found->second->build())
            {
                return built;
            }
        }
        catch (const std::exception&)
        {
        }
    }
    throw std::runtime_error(prefix + id + suffix);
}

} // namespace

void StreamTypeSerializers::add(const std::shared_ptr<StreamTypeSerializer>& serializer)
{
    checkObject(serializer);
    _serializers.emplace(serializer->getMetaType(), serializer);
}

void StreamTypeSerializers::serialize(const StreamType& type, OutputStream& stream) const
{
    // The reference cast throws std::bad_cast for a type that is not a PropertyStreamType, before
    // anything is written.
    const auto& property_type = dynamic_cast<const PropertyStreamType&>(type);
    const std::string meta_type = property_type.getMetaType();
    auto found = _serializers.find(meta_type);
    if (found == _serializers.end())
    {
        // A meta type with no serializer of its own falls back to the one registered under the
        // empty meta type, if there is one.
        found = _serializers.find(std::string());
    }
    if (found == _serializers.end())
    {
        throw std::runtime_error("No serializer for stream type " + meta_type);
    }
    found->second->serialize(type, stream);
}

std::string StreamTypeSerializers::getVexo2TypeId(const StreamType& type) const
{
    const auto& property_type = dynamic_cast<const PropertyStreamType&>(type);
    // No fallback here, unlike serialize: a type that the fallback serializer would write has no
    // VEXO2 id and gives an empty string.
    auto found = _serializers.find(property_type.getMetaType());
    if (found != _serializers.end())
    {
        if (auto vexo2 = dynamic_cast<const VEXO2StreamTypeSerializer*>(found->second.get()))
        {
            return vexo2->getTypeId();
        }
    }
    return std::string();
}

void SampleSerializerFactories::add(const std::shared_ptr<SampleSerializerFactory>& factory)
{
    checkObject(factory);
    _factories.emplace(factory->getId(), factory);
}

std::shared_ptr<SampleSerializer> SampleSerializerFactories::build(const std::string& id) const
{
    return buildFrom(_factories, id, "no sample serializer factory with id '", "' available");
}

void StreamTypeDeserializers::add(const std::shared_ptr<StreamTypeDeserializer>& deserializer)
{
    checkObject(deserializer);
    // Replaces an earlier deserializer with the same id.
    _deserializers[deserializer->getId()] = deserializer;
}

void StreamTypeDeserializers::Deserialize(const std::string& id, InputStream& stream, PropertyStreamType& type) const
{
    auto found = _deserializers.find(id);
    if (found == _deserializers.end())
    {
        throw std::runtime_error("no type deserializer for '" + id + "' available");
    }
    found->second->deserialize(stream, type);
}

void SampleDeserializerFactories::add(const std::shared_ptr<SampleDeserializerFactory>& factory)
{
    checkObject(factory);
    _factories[factory->getId()] = factory;
}

std::shared_ptr<SampleDeserializer> SampleDeserializerFactories::build(const std::string& id) const
{
    return buildFrom(_factories, id, "no sample deserializer factory for '", "' available");
}

} // namespace vexo_file
