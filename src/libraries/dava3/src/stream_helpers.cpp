#include <vexo_dava/stream_helpers.h>

#include <vexo_dava/exceptions.h>

#include <limits>

namespace vexo
{
namespace dava
{
namespace ant
{

namespace
{

/// The first chunk of a string's characters; later chunks double. A length
/// read from outside may claim far more than the stream holds, so the text
/// grows only with characters that have arrived.
constexpr tSize s_szFirstStringChunk = 4096;

} // namespace

tResult dava_write_to_stream_buffer(IOutputStream& i_oStream, const tVoid* i_pBuffer,
                                    tSize i_szSize, tSize& io_szTotal)
{
    tSize szWritten = 0;
    try
    {
        const tResult oWrite = i_oStream.Write(i_pBuffer, i_szSize, &szWritten);
        if (oWrite.IsFailed())
        {
            return kiwi::detail::annotate_result(oWrite, __FILE__, __LINE__, __func__, "");
        }
    }
    catch (...)
    {
        return kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    io_szTotal += szWritten;
    return ERR_NOERROR;
}

tResult dava_read_from_stream_buffer(const IInputStream& i_oStream, tVoid* o_pBuffer,
                                     tSize i_szSize, tSize& io_szTotal)
{
    tSize szRead = 0;
    try
    {
        const tResult oRead = i_oStream.Read(o_pBuffer, i_szSize, &szRead);
        if (oRead.IsFailed())
        {
            return kiwi::detail::annotate_result(oRead, __FILE__, __LINE__, __func__, "");
        }
    }
    catch (...)
    {
        return kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    io_szTotal += szRead;
    return ERR_NOERROR;
}

tResult dava_write_to_stream_string(IOutputStream& i_oStream, const vexo_util::cString& i_strText,
                                    tSize& io_szTotal)
{
    const tSize szLength = i_strText.GetLength();
    if (szLength >= std::numeric_limits<tUInt32>::max())
    {
        return kiwi::detail::annotate_result(tResult(ERR_INVALID_ARG), __FILE__, __LINE__, __func__,
                                             "string too long for its 32-bit length");
    }
    const tUInt32 ui32Length = szLength == 0 ? 0 : static_cast<tUInt32>(szLength + 1);
    const tResult oLength = dava_write_to_stream(i_oStream, ui32Length, io_szTotal);
    if (oLength.IsFailed())
    {
        return kiwi::detail::annotate_result(oLength, __FILE__, __LINE__, __func__, "");
    }
    if (ui32Length > 0)
    {
        tSize szWritten = 0;
        const tResult oText =
            dava_write_to_stream_buffer(i_oStream, i_strText.GetPtr(), ui32Length, szWritten);
        if (oText.IsFailed())
        {
            return kiwi::detail::annotate_result(oText, __FILE__, __LINE__, __func__, "");
        }
        io_szTotal += szWritten;
        if (szWritten != ui32Length)
        {
            return kiwi::detail::annotate_result(tResult(ERR_END_OF_FILE), __FILE__, __LINE__,
                                                 __func__,
                                                 "string cut off at the end of the stream");
        }
    }
    return ERR_NOERROR;
}

tResult dava_read_from_stream_string(const IInputStream& i_oStream, vexo_util::cString& o_strText,
                                     tSize& io_szTotal)
{
    tUInt32 ui32Length = 0;
    const tResult oLength = dava_read_from_stream(i_oStream, ui32Length, io_szTotal);
    if (oLength.IsFailed())
    {
        return kiwi::detail::annotate_result(oLength, __FILE__, __LINE__, __func__, "");
    }

    const tSize szLength = ui32Length;
    tSize szDone = 0;
    while (szDone < szLength)
    {
        const tSize szChunk = get_min(
            szLength - szDone, szDone < s_szFirstStringChunk ? s_szFirstStringChunk : szDone);
        const tSize szNext = szDone + szChunk;
        // Growing keeps the text up to its first zero: the characters so
        // far, terminated at szDone below.
        if (o_strText.SetBuffer(szNext) != szNext)
        {
            o_strText.Clear();
            return kiwi::detail::annotate_result(tResult(ERR_MEMORY), __FILE__, __LINE__, __func__,
                                                 "");
        }
        tChar* pBuffer = o_strText.GetBuffer();
        tSize szRead = 0;
        const tResult oText =
            dava_read_from_stream_buffer(i_oStream, pBuffer + szDone, szChunk, szRead);
        io_szTotal += szRead;
        if (oText.IsFailed())
        {
            o_strText.Clear();
            return kiwi::detail::annotate_result(oText, __FILE__, __LINE__, __func__, "");
        }
        if (szRead != szChunk)
        {
            o_strText.Clear();
            return kiwi::detail::annotate_result(tResult(ERR_END_OF_FILE), __FILE__, __LINE__,
                                                 __func__, "stream ends inside a string");
        }
        // The buffer holds capacity + 1 bytes; bytes from outside need not
        // end with the zero they should.
        pBuffer[szNext] = '\0';
        szDone = szNext;
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace dava
} // namespace vexo
