// The stream types the payload fuzz target hands its sample deserializers
// and the seed generator writes with: a plain one, one with a media
// description, and the older format's generic type converted by its
// description (major and sub 0) and copied unchanged (major 1).
#ifndef DAT_FILE_LAYER_FUZZ_PAYLOAD_STREAM_TYPES_H
#define DAT_FILE_LAYER_FUZZ_PAYLOAD_STREAM_TYPES_H

#include <vexo_file_test/test_stream_type.h>

#include <cstdint>
#include <string>

namespace dat_fuzz
{

/// A structure with elements of both byte orders, alignment gaps and an
/// array, 23 bytes serialized.
inline const std::string& signalDefinitions()
{
    static const std::string text =
        "<?xml version=\"1.0\"?>\n<vexo:ddl xmlns:vexo=\"vexo\"><header>"
        "<language_version>4.00</language_version><author>a</author>"
        "<date_creation>20200101</date_creation><date_change>20200102</date_change>"
        "<description>d</description></header><units/><datatypes/><enums/><structs>"
        "<struct name=\"tSignal\" version=\"1\" alignment=\"8\">"
        "<element name=\"a\" type=\"tUInt8\" bytepos=\"0\" arraysize=\"1\" byteorder=\"LE\" "
        "alignment=\"1\"/>"
        "<element name=\"b\" type=\"tUInt32\" bytepos=\"1\" arraysize=\"1\" byteorder=\"BE\" "
        "alignment=\"4\"/>"
        "<element name=\"c\" type=\"tInt16\" bytepos=\"5\" arraysize=\"3\" byteorder=\"LE\" "
        "alignment=\"2\"/>"
        "<element name=\"d\" type=\"tFloat64\" bytepos=\"11\" arraysize=\"1\" byteorder=\"BE\" "
        "alignment=\"8\"/>"
        "<element name=\"e\" type=\"tInt32\" bytepos=\"19\" arraysize=\"1\" byteorder=\"LE\" "
        "alignment=\"4\"/>"
        "</struct></structs><streams/></vexo:ddl>";
    return text;
}

constexpr uint8_t type_plain = 0;
constexpr uint8_t type_media_description = 1;
constexpr uint8_t type_legacy_converted = 2;
constexpr uint8_t type_legacy_copied = 3;
constexpr uint8_t type_count = 4;

/// The stream type picked by @p pick modulo type_count.
inline vexo_file_test::TestStreamType streamTypeFor(uint8_t pick)
{
    using vexo_file_test::TestStreamType;
    switch (pick % type_count)
    {
    case type_media_description:
        return TestStreamType("vexo/default", {{"md_struct", "cString", "tSignal"},
                                               {"md_definitions", "cString", signalDefinitions()}});
    case type_legacy_converted:
    case type_legacy_copied:
        return TestStreamType("vexo2/legacy",
                              {{"major", "tUInt32", pick % type_count == type_legacy_copied ? "1" : "0"},
                               {"sub", "tUInt32", "0"},
                               {"flags", "tUInt32", "0"},
                               {"md_struct", "cString", "tSignal"},
                               {"md_definitions", "cString", signalDefinitions()}});
    default:
        return TestStreamType("vexo/default", {{"name", "cString", "plain"}});
    }
}

} // namespace dat_fuzz

#endif // DAT_FILE_LAYER_FUZZ_PAYLOAD_STREAM_TYPES_H
