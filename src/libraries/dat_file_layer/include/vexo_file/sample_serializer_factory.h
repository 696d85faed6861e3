// Factories over one concrete sample serializer or deserializer class T,
// which names its class id in a static member: static constexpr const char*
// class_id = "....serialization.vexo.cid"; T must be default-constructible.
#ifndef VEXO_FILE_SAMPLE_SERIALIZER_FACTORY_H
#define VEXO_FILE_SAMPLE_SERIALIZER_FACTORY_H

#include <vexo_file/serializers.h>

#include <memory>
#include <string>

namespace vexo_file
{

template <typename T>
class sample_serializer_factory : public SampleSerializerFactory
{
public:
    std::string getId() const override
    {
        return T::class_id;
    }

    std::shared_ptr<SampleSerializer> build() const override
    {
        return std::make_shared<T>();
    }
};

template <typename T>
class sample_deserializer_factory : public SampleDeserializerFactory
{
public:
    std::string getId() const override
    {
        return T::class_id;
    }

    std::shared_ptr<SampleDeserializer> build() const override
    {
        return std::make_shared<T>();
    }
};

} // namespace vexo_file

#endif // VEXO_FILE_SAMPLE_SERIALIZER_FACTORY_H
