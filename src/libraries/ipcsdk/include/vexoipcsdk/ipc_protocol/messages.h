// The message ids and the protocol version of the IPC message layer. Every
// message starts with its u32 id; messages 1 to 4 go on with the u32 index
// of a stream of the last welcome message.
#ifndef VEXOIPCSDK_IPC_PROTOCOL_MESSAGES_H
#define VEXOIPCSDK_IPC_PROTOCOL_MESSAGES_H

#include <vexo_util/core/types.h>

namespace vexo
{
namespace ipc
{
namespace ant
{

enum tMessageId : tUInt32
{
    /// The welcome: protocol version, stream count, stream records.
    IPC_MSG_STREAMS = 0,
    /// Stream index, stream type record.
    IPC_MSG_STREAM_TYPE = 1,
    /// Stream index, sample record.
    IPC_MSG_SAMPLE = 2,
    /// Stream index.
    IPC_MSG_TRIGGER = 3,
    /// Stream index, class name, legacy media type record, optional media
    /// description; sent only by senders of the older generation.
    IPC_MSG_LEGACY_MEDIA_TYPE = 4
};

constexpr tUInt32 IPC_PROTOCOL_VERSION = 1;

/// What the class name of message 4 is completed with to name the
/// stream-type deserializer of its record.
constexpr const tChar* s_strLegacyMediaTypeSuffix = ".vexo2_support.serialization.vexo.cid";

} // namespace ant
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCSDK_IPC_PROTOCOL_MESSAGES_H
