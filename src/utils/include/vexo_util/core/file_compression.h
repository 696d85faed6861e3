// File-to-file bzip2 compression and decompression; the DAT header helper
// unpacks ".bz2" recordings with it.
#ifndef VEXO_UTIL_CORE_FILE_COMPRESSION_H
#define VEXO_UTIL_CORE_FILE_COMPRESSION_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo_util
{

/// Methods: 0 automatic, 1 bzip2.
class cFileCompression
{
public:
    /**
     * Compresses @p strSourceFile into a bzip2 file (block size 9). Without
     * a target the source's extension is replaced by ".bz2".
     * @retval ERR_INVALID_ARG   a method other than 0 and 1, or a target that
     *                           is the source file itself
     * @retval ERR_OPEN_FAILED   either file cannot be opened
     * @retval ERR_IO_INCOMPLETE reading, compressing or writing failed midway
     */
    static tResult Compress(const tChar* strSourceFile, const tChar* strTargetFile,
                            tUInt32 ui32Method);

    /**
     * Decompresses the first bzip2 stream of @p strSourceFile into
     * @p strTargetFile (created or truncated). Method 0 requires the
     * extension "bz2" (any case). A failure midway leaves the part written.
     * @retval ERR_INVALID_ARG   a method other than 0 and 1, or a target that
     *                           is the source file itself
     * @retval ERR_NOT_SUPPORTED method 0 and a source without ".bz2"
     * @retval ERR_OPEN_FAILED   either file cannot be opened (an empty source
     *                           name included; standard input is never read)
     * @retval ERR_IO_INCOMPLETE damaged, truncated or non-bzip2 data, or a
     *                           failed write
     */
    static tResult Decompress(const tChar* strSourceFile, const tChar* strTargetFile,
                              tUInt32 ui32Method);
};

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_FILE_COMPRESSION_H
