/*
 * Reads the single fields that protocol messages are made of and turns each failure into an error
 * naming the message and the field. Lengths and indices from the wire are checked against a limit
 * before they are used, and longer contents pass through read_bytes, which lets memory grow with
 * the data received. cBoundedInputStream offers the same kind of limit to deserializers that pull
 * their bytes themselves; it reports by exception, while the free functions return results.
 */
#include <vexoipcsdk/ipc_protocol/message_fields.h>

#include <vexoipcsdk/ipc_limits.h>

#include <vexo_file/vexo3/stream_type_serializer.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/stream_helpers.h>
#include <vexo_util/core/result_to_string.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <vector>

namespace vexo
{
namespace ipc
{
namespace ant
{
namespace detail
{

namespace
{

using dava::kiwi::detail::annotate_result;

/// The first piece of a long text; later pieces double, so memory grows
/// with the bytes that arrive rather than with the length announced.
constexpr tSize s_szFirstPiece = 4096;

// Shared by the results and the exceptions here, giving for example "message 4, field 'class
// name'" for message number 4.
std::string field_of(tUInt32 nMessage, const tChar* strField)
{
    return "message " + std::to_string(nMessage) + ", field '" + strField + "'";
}

tResult read_failed(const tResult& nResult, tUInt32 nMessage, const tChar* strField, const tChar* strFunction)
{
    return annotate_result(nResult, __FILE__, __LINE__, strFunction, field_of(nMessage, strField).c_str());
}

// The length is 64 bits wide because a stream description can announce 2^32 bytes, which a tUInt32
// cannot hold.
tResult string_too_long(tUInt64 nLength, tSize szCap, tUInt32 nMessage, const tChar* strField,
                        const tChar* strFunction)
{
    const std::string strText = field_of(nMessage, strField) + ": IPC string field of " + std::to_string(nLength) +
                                " bytes exceeds " + std::to_string(szCap);
    return tResult(ERR_OUT_OF_RANGE, strText.c_str(), __LINE__, __FILE__, strFunction);
}

/// Exactly @p szSize bytes into @p vecBytes, in growing pieces.
tResult read_bytes(const dava::ant::IInputStream& oStream, std::vector<char>& vecBytes, tSize szSize,
                   tUInt32 nMessage, const tChar* strField)
{
    vecBytes.clear();
    while (vecBytes.size() < szSize)
    {
        const tSize szDone = vecBytes.size();
        // For 10000 bytes the buffer grows to 4096, 8192 and then 10000: a piece is as large as
        // what is already there, but at least 4096 and at most what is left.
        const tSize szPiece = std::min(szSize - szDone, std::max(s_szFirstPiece, szDone));
        vecBytes.resize(szDone + szPiece);
        tSize szRead = 0;
        // The target address is taken anew in each round, since the resize may have moved the
        // buffer.
        const tResult nRead =
            dava::ant::dava_read_from_stream_buffer(oStream, vecBytes.data() + szDone, szPiece, szRead);
        if (nRead.IsFailed())
        {
            return read_failed(nRead, nMessage, strField, __func__);
        }
        // The read itself succeeded but came up short, so the end of the stream has to be turned
        // into an error here.
        if (szRead != szPiece)
        {
            return read_failed(tResult(ERR_END_OF_FILE, "stream ends inside a string", __LINE__, __FILE__, __func__),
                               nMessage, strField, __func__);
        }
    }
    return ERR_NOERROR;
}

} // namespace

tResult read_u32(const dava::ant::IInputStream& oStream, tUInt32& nValue, tUInt32 nMessage, const tChar* strField)
{
    tSize szTotal = 0;
    const tResult nResult = dava::ant::dava_read_from_stream(oStream, nValue, szTotal);
    if (nResult.IsFailed())
    {
        return read_failed(nResult, nMessage, strField, __func__);
    }
    return ERR_NOERROR;
}

tResult read_u8(const dava::ant::IInputStream& oStream, tUInt8& nValue, tUInt32 nMessage, const tChar* strField)
{
    tSize szTotal = 0;
    const tResult nResult = dava::ant::dava_read_from_stream(oStream, nValue, szTotal);
    if (nResult.IsFailed())
    {
        return read_failed(nResult, nMessage, strField, __func__);
    }
    return ERR_NOERROR;
}

// Reads a length word and then that many bytes, the closing NUL included. Length 0 is the empty
// text and has no bytes after it. The text is cleared first, so it is empty after any failure.
tResult read_protocol_string(const dava::ant::IInputStream& oStream, std::string& strText, tSize szCap,
                             tUInt32 nMessage, const tChar* strField)
{
    strText.clear();
    tUInt32 nLength = 0;
    tResult nResult = read_u32(oStream, nLength, nMessage, strField);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    // The cap counts the NUL too: with a cap of 256 the longest text has 255 characters. The check
    // comes before any byte of the text is read or memory is taken for it.
    if (nLength > szCap)
    {
        return string_too_long(nLength, szCap, nMessage, strField, __func__);
    }
    if (nLength == 0)
    {
        return ERR_NOERROR;
    }
    std::vector<char> vecBytes;
    nResult = read_bytes(oStream, vecBytes, nLength, nMessage, strField);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    // The last byte is the NUL; a text with an earlier one ends there.
    strText.assign(vecBytes.data(), strnlen(vecBytes.data(), nLength - 1));
    return ERR_NOERROR;
}

// With 3 streams the indices 0 to 2 pass; with none, every index is refused. The caller's nIndex
// is set only on success, so it can be used to index the stream table without another check.
tResult read_stream_index(const dava::ant::IInputStream& oStream, tUInt32 nMessage, tSize szStreams, tSize& nIndex)
{
    tUInt32 nWireIndex = 0;
    const tResult nResult = read_u32(oStream, nWireIndex, nMessage, "stream index");
    if (nResult.IsFailed())
    {
        return nResult;
    }
    if (nWireIndex >= szStreams)
    {
        const std::string strText = "Received message " + std::to_string(nMessage) + " for stream " +
                                    std::to_string(nWireIndex) + ", but the last welcome message announced " +
                                    std::to_string(szStreams) + " streams";
        return tResult(ERR_OUT_OF_RANGE, strText.c_str(), __LINE__, __FILE__, __func__);
    }
    nIndex = nWireIndex;
    return ERR_NOERROR;
}

// Takes the record off the connection in full before parsing it, so the deserializer works on a
// buffer of known size and cannot read into the next message.
tResult read_stream_type_record(const dava::ant::IInputStream& oStream, tUInt32 nMessage,
                                vexo_file::PropertyStreamType& oType)
{
    const tChar* strField = "stream description";
    // The file layer's length word is in host byte order.
    tUInt32 nLength = 0;
    std::vector<char> vecRecord;
    tResult nResult = read_bytes(oStream, vecRecord, sizeof(nLength), nMessage, strField);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    // Copied out byte by byte because a char buffer need not be aligned for a tUInt32.
    std::memcpy(&nLength, vecRecord.data(), sizeof(nLength));
    // L = 0 stands for 2^32 bytes in the file layer.
    const tUInt64 nBytes = nLength == 0 ? (tUInt64{1} << 32) : nLength;
    if (nBytes > s_szMaxRecordStringSize)
    {
        return string_too_long(nBytes, s_szMaxRecordStringSize, nMessage, strField, __func__);
    }
    std::vector<char> vecText;
    nResult = read_bytes(oStream, vecText, nLength, nMessage, strField);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    // The deserializer expects the length word in front of the text, so both are joined again: a
    // text of 20 bytes makes a record of 24.
    vecRecord.insert(vecRecord.end(), vecText.begin(), vecText.end());
    try
    {
        vexo_file::BufferInputStream oInput(vecRecord.data(), vecRecord.size());
        vexo_file::vexo3::StreamTypeDeserializer().deserialize(oInput, oType);
    }
    catch (const std::exception& oException)
    {
        return tResult(ERR_FAILED, oException.what(), __LINE__, __FILE__, __func__);
    }
    return ERR_NOERROR;
}

// Keeps references to the stream and the bare field name pointer, so both must outlive this
// object.
cBoundedInputStream::cBoundedInputStream(const dava::ant::IInputStream& oStream, tSize szLimit, tUInt32 nMessage,
                                         const tChar* strField)
    : m_oStream(oStream), m_szLimit(szLimit), m_nMessage(nMessage), m_strField(strField)
{
}

void cBoundedInputStream::read(void* pData, size_t szSize)
{
    // Compared by subtraction, because adding a huge size to the count could wrap round. With a
    // limit of 100 and 60 bytes read, 40 more pass; 41 are refused with "101 bytes exceeds 100"
    // before the connection is touched.
    if (szSize > m_szLimit - m_szRead)
    {
        throw std::runtime_error(field_of(m_nMessage, m_strField) + ": IPC record field of " +
                                 std::to_string(static_cast<tUInt64>(m_szRead) + szSize) + " bytes exceeds " +
                                 std::to_string(m_szLimit));
    }
    const tResult nResult = m_oStream.Read(pData, szSize, nullptr);
    if (nResult.IsFailed())
    {
        throw std::runtime_error(vexo_util::to_string(nResult).GetPtr());
    }
    // Counted after a successful read only, so the count never passes the limit and the
    // subtraction above cannot wrap.
    m_szRead += szSize;
}

uint64_t cBoundedInputStream::getBytesLeft() const
{
    return m_szLimit - m_szRead;
}

} // namespace detail
} // namespace ant
} // namespace ipc
} // namespace vexo
