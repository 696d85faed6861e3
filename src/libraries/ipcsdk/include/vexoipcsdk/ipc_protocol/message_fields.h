// Checked reads of the fields of IPC messages. Every length, count and index
// is checked against its cap (ipc_limits.h) or the stream table before
// anything is allocated or walked; a refusal names the message, the field,
// the value and the cap. A failed or short read keeps the transport's code,
// with the message and field added.
#ifndef VEXOIPCSDK_IPC_PROTOCOL_MESSAGE_FIELDS_H
#define VEXOIPCSDK_IPC_PROTOCOL_MESSAGE_FIELDS_H

#include <vexo_file/property_stream_type.h>
#include <vexo_file/streams.h>

#include <vexo_dava/interfaces/stream_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <string>

namespace vexo
{
namespace ipc
{
namespace ant
{
namespace detail
{

tResult read_u32(const dava::ant::IInputStream& oStream, tUInt32& nValue, tUInt32 nMessage,
                 const tChar* strField);
tResult read_u8(const dava::ant::IInputStream& oStream, tUInt8& nValue, tUInt32 nMessage, const tChar* strField);

/**
 * A protocol string into @p strText, which gets the new text only (the empty
 * one for a length word 0) and is emptied on failure. A length above
 * @p szCap is refused with ERR_OUT_OF_RANGE before anything is allocated;
 * the text ends at its first NUL.
 */
tResult read_protocol_string(const dava::ant::IInputStream& oStream, std::string& strText, tSize szCap,
                             tUInt32 nMessage, const tChar* strField);

/// The u32 stream index of a message 1 to 4; ERR_OUT_OF_RANGE "Received
/// message %d for stream %u, but the last welcome message announced %u
/// streams" when it is not below @p szStreams.
tResult read_stream_index(const dava::ant::IInputStream& oStream, tUInt32 nMessage, tSize szStreams,
                          tSize& nIndex);

/**
 * A stream type record (one DAT-file string with the XML stream
 * description) into @p oType. The string's length is checked against
 * s_szMaxRecordStringSize before it is read; the file layer's L = 0 (2^32
 * bytes) is refused too. What the description parser throws becomes
 * ERR_FAILED with its text.
 */
tResult read_stream_type_record(const dava::ant::IInputStream& oStream, tUInt32 nMessage,
                                vexo_file::PropertyStreamType& oType);

/// The file layer's view of a message's remaining bytes for one record that
/// may take at most a given number of bytes: reading more throws, and the
/// record's own sizes are checked against what is left before they are
/// allocated.
class cBoundedInputStream : public vexo_file::InputStream
{
public:
    cBoundedInputStream(const dava::ant::IInputStream& oStream, tSize szLimit, tUInt32 nMessage,
                        const tChar* strField);

    void read(void* pData, size_t szSize) override;
    uint64_t getBytesLeft() const override;

private:
    const dava::ant::IInputStream& m_oStream;
    tSize m_szLimit;
    tSize m_szRead = 0;
    tUInt32 m_nMessage;
    const tChar* m_strField;
};

} // namespace detail
} // namespace ant
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCSDK_IPC_PROTOCOL_MESSAGE_FIELDS_H
