#include <vexo_util/core/file_compression.h>

#include <vexo_util/core/file.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/memory_block.h>

#include <bzlib.h>

#include <cstdio>

#include <sys/stat.h>

namespace vexo_util
{

namespace
{

constexpr tUInt32 s_ui32MethodAutomatic = 0;
constexpr tUInt32 s_ui32MethodBzip2 = 1;
constexpr tInt s_nTransferSize = 512;

tBool IsDirectory(const cFilename& strName)
{
    struct stat sStatus;
    return ::stat(strName.GetPtr(), &sStatus) == 0 && S_ISDIR(sStatus.st_mode);
}

// Writing the target would empty the source before it is read, whatever
// name (link, other spelling) the target has.
tBool IsSameFile(const cFilename& strFirst, const cFilename& strSecond)
{
    struct stat sFirst;
    struct stat sSecond;
    return ::stat(strFirst.GetPtr(), &sFirst) == 0 && ::stat(strSecond.GetPtr(), &sSecond) == 0 &&
           sFirst.st_dev == sSecond.st_dev && sFirst.st_ino == sSecond.st_ino;
}

// Ends a compressed stream. Unless @p bAbandon, its last blocks are written
// and any failure of that is reported; the memory of the stream is released
// in every case (after a write error the library would keep it otherwise).
tBool CloseCompressedStream(BZFILE* pStream, FILE* pFile, tBool bAbandon)
{
    tBool bOk = !bAbandon;
    if (!bAbandon)
    {
        int nError = BZ_OK;
        BZ2_bzWriteClose(&nError, pStream, 0, nullptr, nullptr);
        bOk = nError == BZ_OK;
    }
    if (!bOk)
    {
        std::clearerr(pFile);
        BZ2_bzWriteClose(nullptr, pStream, 1, nullptr, nullptr);
    }
    return std::fclose(pFile) == 0 && bOk;
}

tResult CompressBzip2(const tChar* strSourceFile, const tChar* strTargetFile)
{
    const cFilename strSource(strSourceFile);
    cFilename strTarget(strTargetFile);
    if (strTarget.IsEmpty())
    {
        strTarget = strSource.GetPath();
        strTarget.AppendPath(strSource.GetNameWithoutExtension());
        strTarget.Append(".bz2");
    }
    if (IsSameFile(strSource, strTarget))
    {
        return ERR_INVALID_ARG;
    }

    cMemoryBlock oBuffer;
    if (oBuffer.Alloc(s_nTransferSize).IsFailed())
    {
        return ERR_MEMORY;
    }
    cFile oSource;
    if (oSource.Open(strSource, cFile::OM_Read).IsFailed())
    {
        return ERR_OPEN_FAILED;
    }
    // The library's stdio-style writer loses the failures of its close and
    // then leaks the stream, so the stream sits on a file of our own.
    FILE* pFile = std::fopen(strTarget.GetPtr(), "wb");
    if (pFile == nullptr)
    {
        return ERR_OPEN_FAILED;
    }
    int nError = BZ_OK;
    BZFILE* pTarget = BZ2_bzWriteOpen(&nError, pFile, 9, 0, 30);
    if (nError != BZ_OK)
    {
        CloseCompressedStream(pTarget, pFile, true);
        return ERR_OPEN_FAILED;
    }

    tResult nResult = ERR_NOERROR;
    while (!oSource.IsEof())
    {
        const tInt nRead = oSource.Read(oBuffer.GetPtr(), s_nTransferSize);
        if (nRead < 0)
        {
            nResult = ERR_IO_INCOMPLETE;
            break;
        }
        BZ2_bzWrite(&nError, pTarget, oBuffer.GetPtr(), nRead);
        if (nError != BZ_OK)
        {
            nResult = ERR_IO_INCOMPLETE;
            break;
        }
    }
    if (!CloseCompressedStream(pTarget, pFile, nResult.IsFailed()))
    {
        nResult = ERR_IO_INCOMPLETE;
    }
    oSource.Close();
    return nResult;
}

tResult DecompressBzip2(const tChar* strSourceFile, const tChar* strTargetFile)
{
    const cFilename strSource(strSourceFile);
    const cFilename strTarget(strTargetFile);
    // The library takes an empty name for standard input; a directory it
    // would open and then fail to read.
    if (strSource.IsEmpty() || IsDirectory(strSource))
    {
        return ERR_OPEN_FAILED;
    }
    if (IsSameFile(strSource, strTarget))
    {
        return ERR_INVALID_ARG;
    }

    cMemoryBlock oBuffer;
    if (oBuffer.Alloc(s_nTransferSize).IsFailed())
    {
        return ERR_MEMORY;
    }
    BZFILE* pSource = BZ2_bzopen(strSource.GetPtr(), "rb");
    if (pSource == nullptr)
    {
        return ERR_OPEN_FAILED;
    }
    cFile oTarget;
    if (oTarget.Open(strTarget, cFile::OM_Write).IsFailed())
    {
        BZ2_bzclose(pSource);
        return ERR_OPEN_FAILED;
    }

    tResult nResult = ERR_NOERROR;
    for (;;)
    {
        // Negative for damaged, cut or non-bzip2 data; 0 at the end of the
        // first stream.
        const int nRead = BZ2_bzread(pSource, oBuffer.GetPtr(), s_nTransferSize);
        if (nRead < 0)
        {
            nResult = ERR_IO_INCOMPLETE;
            break;
        }
        if (nRead == 0)
        {
            break;
        }
        if (oTarget.WriteAll(oBuffer.GetPtr(), nRead).IsFailed())
        {
            nResult = ERR_IO_INCOMPLETE;
            break;
        }
    }
    oTarget.Close();
    BZ2_bzclose(pSource);
    return nResult;
}

} // namespace

tResult cFileCompression::Compress(const tChar* strSourceFile, const tChar* strTargetFile,
                                   tUInt32 ui32Method)
{
    if (ui32Method != s_ui32MethodAutomatic && ui32Method != s_ui32MethodBzip2)
    {
        return ERR_INVALID_ARG;
    }
    return CompressBzip2(strSourceFile, strTargetFile);
}

tResult cFileCompression::Decompress(const tChar* strSourceFile, const tChar* strTargetFile,
                                     tUInt32 ui32Method)
{
    if (ui32Method == s_ui32MethodBzip2)
    {
        return DecompressBzip2(strSourceFile, strTargetFile);
    }
    if (ui32Method == s_ui32MethodAutomatic)
    {
        if (cFilename(strSourceFile).GetExtension().IsEqualNoCase("bz2"))
        {
            return DecompressBzip2(strSourceFile, strTargetFile);
        }
        return ERR_NOT_SUPPORTED;
    }
    return ERR_INVALID_ARG;
}

} // namespace vexo_util
