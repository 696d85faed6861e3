// Completes a stream type with the media description of the stream of the
// same name in a DDL description (an older-format file's ".description").
#ifndef VEXO_FILE_MEDIA_DESCRIPTION_H
#define VEXO_FILE_MEDIA_DESCRIPTION_H

#include <vexo_file/stream_item.h>

#include <string>

namespace ddl
{
class DDLImporter;
} // namespace ddl

namespace vexo_file
{

/// When @p type is a PropertyStreamType and the importer's description has
/// a stream @p stream_name with structs: sets "md_struct" (cString, the
/// first struct's type), "md_definitions" (cString, that type resolved as
/// DDL XML) and "md_data_serialized" (tBool, "false"). Otherwise the type
/// stays as it is.
void add_external_media_description_to_stream_type(const std::string& stream_name, StreamType& type,
                                                   const ddl::DDLImporter& importer);

} // namespace vexo_file

#endif // VEXO_FILE_MEDIA_DESCRIPTION_H
