/*
 * Presents a byte range of an already open cFile as a stream. The object keeps its own absolute
 * position for Read and Seek, and Read moves the file there first when the two differ, so other
 * users of the same file may move it in between. Read and Seek stay within the range; Write hands
 * its bytes to the file at the file's own position.
 */
#include <vexoattachedfiles/file_stream_wrapper.h>

#include <algorithm>
#include <limits>

namespace attached_files
{
namespace ant
{

namespace
{

/// @p nLeft + @p nRight, saturated at the bounds of 64 bits.
tInt64 SaturatedAdd(tInt64 nLeft, tInt64 nRight)
{
    tInt64 nSum = 0;
    if (__builtin_add_overflow(nLeft, nRight, &nSum))
    {
        // Adding overflows only when both operands have the same sign, so the sign of nRight alone
        // tells which bound was crossed.
        return nRight > 0 ? std::numeric_limits<tInt64>::max() : std::numeric_limits<tInt64>::min();
    }
    return nSum;
}

tInt64 SaturatedSubtract(tInt64 nLeft, tInt64 nRight)
{
    tInt64 nDifference = 0;
    if (__builtin_sub_overflow(nLeft, nRight, &nDifference))
    {
        // Subtracting overflows upwards only for a negative nRight: 1 minus the 64-bit minimum
        // would lie above the maximum.
        return nRight < 0 ? std::numeric_limits<tInt64>::max() : std::numeric_limits<tInt64>::min();
    }
    return nDifference;
}

} // namespace

// A negative nSize counts as 0 and gives an empty range. Start 100 and size 50 cover the bytes 100
// to 149, with m_nEnd at 150.
cFileStreamWrapper::cFileStreamWrapper(vexo_util::cFile& oFile, tInt64 nStart, tInt64 nSize)
    : m_oFile(oFile),
      m_nStart(nStart),
      m_nEnd(SaturatedAdd(nStart, std::max<tInt64>(nSize, 0))),
      m_nPosition(nStart)
{
    Reset();
}

tResult cFileStreamWrapper::Read(tVoid* o_pBuffer, tSize i_szSize, tSize* o_pRead) const
{
    if (o_pRead != nullptr)
    {
        *o_pRead = 0;
    }
    const tInt64 nLeft = m_nEnd - m_nPosition;
    // cFile reads at most an int at once. i_szSize is capped while still unsigned, so a huge size
    // cannot turn negative in the cast.
    const tSize szWant = static_cast<tSize>(
        std::min<tInt64>(std::min<tInt64>(nLeft, std::numeric_limits<tInt>::max()),
                         static_cast<tInt64>(std::min<tSize>(i_szSize, std::numeric_limits<tInt>::max()))));
    if (szWant == 0 || nLeft <= 0)
    {
        // At the end of the range a caller with a count gets success and 0 bytes, which is its
        // sign of the end.
        return o_pRead != nullptr || i_szSize == 0
                   ? tResult(ERR_NOERROR)
                   : tResult(ERR_IO_INCOMPLETE, "Read beyond the range", __LINE__, __FILE__, __func__);
    }
    if (m_oFile.GetFilePos() != m_nPosition && m_oFile.SetFilePos(m_nPosition, vexo_util::cFile::FP_Begin) != m_nPosition)
    {
        return tResult(ERR_IO_INCOMPLETE, "Unable to position the file", __LINE__, __FILE__, __func__);
    }
    const tInt nRead = m_oFile.Read(o_pBuffer, static_cast<tInt>(szWant));
    if (nRead < 0)
    {
        return tResult(ERR_IO_INCOMPLETE, "Unable to read the file", __LINE__, __FILE__, __func__);
    }
    // Advances by what was really read, which may be less than szWant.
    m_nPosition += nRead;
    if (o_pRead == nullptr)
    {
        // Without a count a read is all or nothing.
        return static_cast<tSize>(nRead) == i_szSize
                   ? tResult(ERR_NOERROR)
                   : tResult(ERR_IO_INCOMPLETE, "Read beyond the range", __LINE__, __FILE__, __func__);
    }
    *o_pRead = static_cast<tSize>(nRead);
    return ERR_NOERROR;
}

tResult cFileStreamWrapper::Seek(vexo_util::tFilePos i_nOffset, tSeekOrigin i_eOrigin,
                                 vexo_util::tFilePos* o_pPosition) const
{
    tInt64 nTarget = 0;
    switch (i_eOrigin)
    {
    case SO_Current:
        nTarget = SaturatedAdd(m_nPosition, i_nOffset);
        break;
    case SO_End:
        // From the end the offset counts backwards: with m_nEnd at 150, an offset of 10 leads to
        // 140.
        nTarget = SaturatedSubtract(m_nEnd, i_nOffset);
        break;
    default:
        nTarget = SaturatedAdd(m_nStart, i_nOffset);
        break;
    }
    if (nTarget < 0)
    {
        return tResult(ERR_INVALID_ADDRESS, "Seek before the start of the file", __LINE__, __FILE__, __func__);
    }
    // Targets outside the range are moved to its nearer bound instead of failing; only those
    // before the file itself were refused above.
    nTarget = std::min(std::max(nTarget, m_nStart), m_nEnd);
    const vexo_util::tFilePos nReached = m_oFile.SetFilePos(nTarget, vexo_util::cFile::FP_Begin);
    if (nReached < 0)
    {
        return tResult(ERR_INVALID_ADDRESS, "Unable to position the file", __LINE__, __FILE__, __func__);
    }
    m_nPosition = nReached;
    if (o_pPosition != nullptr)
    {
        *o_pPosition = nReached;
    }
    return ERR_NOERROR;
}

tResult cFileStreamWrapper::Reset()
{
    return Seek(0, SO_Begin, nullptr);
}

tResult cFileStreamWrapper::Flush()
{
    return ERR_NOERROR;
}

tResult cFileStreamWrapper::Write(const tVoid* i_pBuffer, tSize i_szSize, tSize* o_pWritten)
{
    if (o_pWritten != nullptr)
    {
        *o_pWritten = 0;
    }
    const tUInt8* pBytes = static_cast<const tUInt8*>(i_pBuffer);
    tSize szDone = 0;
    // cFile writes at most an int at once.
    while (szDone < i_szSize)
    {
        const tInt nChunk =
            static_cast<tInt>(std::min<tSize>(i_szSize - szDone, static_cast<tSize>(std::numeric_limits<tInt>::max())));
        const tInt nWritten = m_oFile.Write(pBytes + szDone, nChunk);
        // Zero counts as a failure too, as the loop would otherwise never end. The count then
        // stays 0, even after earlier chunks were written.
        if (nWritten <= 0)
        {
            return tResult(ERR_IO_INCOMPLETE, "Unable to write the file", __LINE__, __FILE__, __func__);
        }
        szDone += static_cast<tSize>(nWritten);
    }
    if (o_pWritten != nullptr)
    {
        *o_pWritten = szDone;
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace attached_files
