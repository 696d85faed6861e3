// The built-in serializer objects.
#ifndef VEXO_FILE_STANDARD_OBJECTS_H
#define VEXO_FILE_STANDARD_OBJECTS_H

namespace vexo_file
{

/// Appends a new instance of each standard object to getObjects(): the
/// sample deserializer factories, the sample serializer factories, the
/// stream-type deserializers, then the stream-type serializers.
void add_standard_objects();

} // namespace vexo_file

#endif // VEXO_FILE_STANDARD_OBJECTS_H
