// How the stream-description fuzz target reads its input: the first byte
// picks the reader of the rest (its value modulo the number of readers):
//
//   0  a stream type record as message 1 carries it (the DAT-file string's
//      length word, then the XML stream description), read with the
//      message layer's checked read;
//   1  the XML stream description itself, handed to the file layer's
//      stream-type deserializer as one DAT-file string;
//   2+ the record of one of the older media types (s_aLegacyClasses), read
//      as message 4 reads it, within the record cap.
#ifndef VEXOIPCSDK_FUZZ_STREAM_DESCRIPTION_FUZZ_INPUT_H
#define VEXOIPCSDK_FUZZ_STREAM_DESCRIPTION_FUZZ_INPUT_H

#include <cstddef>

namespace ipc_fuzz
{

constexpr unsigned char s_nStreamTypeRecord = 0;
constexpr unsigned char s_nStreamDescription = 1;
constexpr unsigned char s_nFirstLegacyClass = 2;

/// The class names of the older media types with a deserializer.
constexpr const char* s_aLegacyClasses[] = {"vexo.core.media_type", "vexo.type.video", "vexo.type.audio",
                                            "indexed_data_toolbox.indexed_data_description_media_type"};

constexpr std::size_t s_nReaders = 2 + sizeof(s_aLegacyClasses) / sizeof(s_aLegacyClasses[0]);

} // namespace ipc_fuzz

#endif // VEXOIPCSDK_FUZZ_STREAM_DESCRIPTION_FUZZ_INPUT_H
