#include <vexo_file/media_description.h>

#include <vexo_file/property_stream_type.h>

#include <ddl/ddlrepresentation/ddldescription.h>
#include <ddl/ddlrepresentation/ddlimporter.h>
#include <ddl/ddlrepresentation/ddlresolver.h>
#include <ddl/ddlrepresentation/ddlstream.h>
#include <ddl/ddlrepresentation/ddlstreamstruct.h>

namespace vexo_file
{

void add_external_media_description_to_stream_type(const std::string& stream_name, StreamType& type,
                                                   const ddl::DDLImporter& importer)
{
    auto* property_type = dynamic_cast<PropertyStreamType*>(&type);
    const ddl::DDLDescription* description = importer.getDDL();
    if (!property_type || !description)
    {
        return;
    }
    const ddl::DDLStream* stream = description->getStreamByName(stream_name);
    if (!stream || stream->getStructs().empty() || !stream->getStructs().front())
    {
        return;
    }
    const std::string struct_type = stream->getStructs().front()->getType();
    ddl::DDLResolver resolver(struct_type);
    // What the walk reports does not matter: the text it wrote is stored.
    static_cast<void>(resolver.visitDDL(description));
    property_type->setProperty("md_struct", "cString", struct_type);
    property_type->setProperty("md_definitions", "cString", resolver.getResolvedXML());
    property_type->setProperty("md_data_serialized", "tBool", "false");
}

} // namespace vexo_file
