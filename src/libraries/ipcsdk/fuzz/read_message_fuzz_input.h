// How the read-message fuzz target reads its input: the first byte picks
// the handler of the first message (0 to 4: that message's handler, after
// its id; otherwise ReadMessage with the id), the rest are the messages,
// read one after the other, after the seeded welcome below.
#ifndef VEXOIPCSDK_FUZZ_READ_MESSAGE_FUZZ_INPUT_H
#define VEXOIPCSDK_FUZZ_READ_MESSAGE_FUZZ_INPUT_H

#include <vexoipcsdk/ipc_protocol/message_writer.h>

#include <string>
#include <vector>

namespace ipc_fuzz
{

/// The first byte that reads the first message with ReadMessage.
constexpr unsigned char s_nWholeMessages = 5;

/// One stream of each sample deserialization class id, the first two with
/// a type.
inline std::vector<vexo::ipc::ant::detail::tWelcomeStream> seeded_streams(
    const vexo::dava::ant::object_ptr<const vexo::streaming::ant::IStreamType>& pType)
{
    return {{"copy", "sample_copy_serialization.serialization.vexo.cid", pType},
            {"copy_ns", "sample_copy_serialization_ns.serialization.vexo.cid", pType},
            {"described", "media_description_sample_serialization.serialization.vexo.cid", {}},
            {"described_ns", "media_description_sample_serialization_ns.serialization.vexo.cid", {}},
            {"media_sample", "vexo.core.media_sample.vexo2_support.serialization.vexo.cid", {}},
            {"indexed", "indexed_data_toolbox.indexed_data_media_sample.vexo2_support.serialization.vexo.cid", {}}};
}

} // namespace ipc_fuzz

#endif // VEXOIPCSDK_FUZZ_READ_MESSAGE_FUZZ_INPUT_H
