// MD5 digests (RFC 1321) of byte streams, strings and files.
//
//   cMD5Checksum oSum;
//   oSum.Update(pData, nSize);
//   cString strHex;
//   oSum.Digest(strHex);   // 32 lower-case hexadecimal digits
#ifndef VEXO_UTIL_STD_CHECKSUM_H
#define VEXO_UTIL_STD_CHECKSUM_H

#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo_util
{

/// One MD5 computation; not copyable. Once the digest was taken, further
/// updates are refused and the digest stays available.
class cMD5Checksum
{
public:
    cMD5Checksum();
    virtual ~cMD5Checksum();

    /// @retval ERR_INVALID_STATE the digest was already taken
    /// @retval ERR_POINTER @p pData is null while @p nLength is not 0
    tResult Update(const tUInt8* pData, tUInt32 nLength);
    /// Finishes the computation (once) and writes the digest as 32 lower-case
    /// hexadecimal digits.
    tResult Digest(cString& strDigest);
    /// Finishes the computation (once) and copies the 16 digest bytes.
    /// @retval ERR_POINTER @p pDigest is null
    tResult Digest(tUInt8* pDigest);

    /// Digest of a file's content.
    /// @retval ERR_OPEN_FAILED the file cannot be opened for reading
    static tResult CalcFile(const cFilename& oFilename, cString& strDigest);
    static tResult CalcFile(const cFilename& oFilename, tUInt8* pDigest);
    /// Digest of the string's characters, without the terminator.
    static tResult CalcString(const cString& strText, cString& strDigest);
    static tResult CalcString(const cString& strText, tUInt8* pDigest);

private:
    class cMD5ChecksumPrivate;
    d_ptr<cMD5Checksum, cMD5ChecksumPrivate> _d;
};

} // namespace vexo_util

#endif // VEXO_UTIL_STD_CHECKSUM_H
