#include <vexo_file/standard_objects.h>

#include <vexo_file/object.h>
#include <vexo_file/sample_serializer_factory.h>

#include <memory>

namespace vexo_file
{

namespace
{

template <typename T>
void append(Objects& objects)
{
    objects.push_back(std::make_shared<T>());
}

} // namespace

void add_standard_objects()
{
    Objects& objects = getObjects();
    // One line per object, in this order: sample deserializer factories,
    // sample serializer factories, stream-type deserializers, stream-type
    // serializers. The standard serializer classes join here as they land.
    (void)objects;
}

} // namespace vexo_file
