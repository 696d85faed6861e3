// Writers of the IPC messages. Each writes the fields of one message, after
// its id, to a byte stream; opening and closing the message is the caller's:
//
//     pBuffer->OpenMessage();
//     tResult r = write_sample_message(*pBuffer, nIndex, *pSerializer, *pSample);
//     if (r.IsOk()) { pBuffer->CloseMessage(); ... hand the buffer on ... }
//
// Integers are little-endian, protocol strings a u32 length (characters plus
// one, 0 for the empty text) and the characters with one NUL. Records come
// from the DAT file layer's serializers; what they throw becomes a failed
// result (ERR_FAILED with the exception's text).
#ifndef VEXOIPCSDK_IPC_PROTOCOL_MESSAGE_WRITER_H
#define VEXOIPCSDK_IPC_PROTOCOL_MESSAGE_WRITER_H

#include <vexoipcsdk/ipc_intf.h>
#include <vexoipcsdk/ipc_protocol/message_buffer.h>

#include <vexo_file/serializers.h>

#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/samplebuffer_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexo_dava/interfaces/stream_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_locked.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <string>
#include <vector>

namespace vexo
{
namespace ipc
{
namespace ant
{
namespace detail
{

/// One stream as the welcome message describes it.
struct tWelcomeStream
{
    std::string strName;
    /// The class id of the stream's sample serialization.
    std::string strSampleSerialization;
    /// Empty while no stream type is known.
    dava::ant::object_ptr<const streaming::ant::IStreamType> pType;
};

tResult write_u32(dava::ant::IOutputStream& oStream, tUInt32 nValue);
tResult write_u8(dava::ant::IOutputStream& oStream, tUInt8 nValue);
/// ERR_OUT_OF_RANGE for a text whose length word would not fit 32 bits.
tResult write_protocol_string(dava::ant::IOutputStream& oStream, const std::string& strText);

/// One DAT-file string holding the XML stream description of @p oType.
tResult write_stream_type_record(dava::ant::IOutputStream& oStream, const streaming::ant::IStreamType& oType);

/// Message 0: id, version, stream count and a record per stream.
tResult write_welcome_message(dava::ant::IOutputStream& oStream, const std::vector<tWelcomeStream>& vecStreams);
/// Message 0 as one message to one client: OpenMessage, the fields,
/// CloseMessage, whose result is the result. A failed field ends it at once,
/// without CloseMessage.
tResult send_welcome_message(IIPCOutputStream& oClient, const std::vector<tWelcomeStream>& vecStreams);

/// Message 1: id, index and the stream type record.
tResult write_stream_type_message(dava::ant::IOutputStream& oStream, tUInt32 nIndex,
                                  const streaming::ant::IStreamType& oType);
/// Message 2: id, index and the sample as @p oSerializer writes it; the
/// serializer knows the stream's type already.
tResult write_sample_message(dava::ant::IOutputStream& oStream, tUInt32 nIndex,
                             vexo_file::SampleSerializer& oSerializer, const streaming::ant::ISample& oSample);
/// The record a stream's serializer writes, when the writer knows its bytes.
enum class tSampleRecord
{
    /// Only the serializer knows them.
    Serialized,
    /// Those of vexo_file::vexo3::SampleCopySerializer.
    CopyMicroseconds,
    /// Those of vexo_file::vexo3::SampleCopySerializerNs.
    CopyNanoseconds
};

/// Which record @p oSerializer writes: a copy record only for the copy
/// serializers themselves, not for classes derived from them.
tSampleRecord sample_record_of(const vexo_file::SampleSerializer& oSerializer);

/// Message 2 as above, with @p eRecord the record of @p oSerializer. A copy
/// record of a sample without information (and, in nanoseconds, without
/// substream id) is written without the serializer: the fixed fields in one
/// write, the buffer in a second. The bytes are those the serializer writes.
tResult write_sample_message(dava::ant::IOutputStream& oStream, tUInt32 nIndex,
                             vexo_file::SampleSerializer& oSerializer, tSampleRecord eRecord,
                             const streaming::ant::ISample& oSample);

/// From this size on a sample buffer written without the serializer is lent
/// to the message buffer: below it, a copy costs less than a Write of its
/// own to each client, which on a stream socket is one more send and one
/// more wake-up of the reader.
constexpr tSize s_szLentSampleBufferSize = 256 * 1024;

/// The same, @p oStream writing into @p pLender when one is given: a buffer
/// of at least s_szLentSampleBufferSize bytes written without the serializer
/// is then lent to @p pLender, and @p pLock holds its shared lock, which the
/// caller keeps until the message has been sent or dropped. @p pLock stays
/// empty when nothing was lent.
tResult write_sample_message(dava::ant::IOutputStream& oStream, tUInt32 nIndex,
                             vexo_file::SampleSerializer& oSerializer, tSampleRecord eRecord,
                             const streaming::ant::ISample& oSample, cMessageBuffer* pLender,
                             dava::ant::object_ptr_shared_locked<const streaming::ant::ISampleBuffer>& pLock);
/// Message 3: id and index.
tResult write_trigger_message(dava::ant::IOutputStream& oStream, tUInt32 nIndex);

} // namespace detail
} // namespace ant
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCSDK_IPC_PROTOCOL_MESSAGE_WRITER_H
