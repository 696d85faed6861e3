// One open file: a thin, unlocked wrapper over a POSIX descriptor with a
// small read cache for line-by-line reading; and the record that unpacks the
// attribute word of cFileSystem::GetFileAttrib.
#ifndef VEXO_UTIL_CORE_FILE_H
#define VEXO_UTIL_CORE_FILE_H

#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/datetime.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo_util
{

/// A POSIX descriptor, -1 for none.
typedef int tFileHandle;
typedef tInt64 tFilePos;
typedef tInt64 tFileSize;

/// A file opened for reading, writing or both. Counts are -1 on failure,
/// with errno left by the system call. Not copyable; one thread at a time.
///
/// The reading position that callers see is the descriptor's position minus
/// the cached bytes not yet consumed.
class cFile
{
public:
    enum tOpenMode : tUInt32
    {
        OM_Read = 0x1,
        /// Creates a missing file, truncates an existing one.
        OM_Write = 0x2,
        /// Writes at the end of an existing file.
        OM_Append = 0x4,
        /// Creates a missing file, no truncation.
        OM_ReadWrite = 0x8,
        // Accepted, without effect on this platform.
        OM_SharedRead = 0x100,
        OM_SharedWrite = 0x200,
        OM_SequentialAccess = 0x400,
        OM_TemporaryFile = 0x800,
        OM_ShortLived = 0x1000,
        OM_TextMode = 0x2000,
        OM_WriteThrough = 0x4000,
        OM_DisableFileSystemCache = 0x8000,
        /// Refuses anything but a regular file (a pipe, a device) before
        /// it could block or act: opened without waiting, then checked.
        OM_RegularFileOnly = 0x10000
    };

    enum tFilePosRef
    {
        FP_Begin = 0,
        FP_Current = 1,
        FP_End = 2
    };

    cFile();
    /// Closes the file.
    virtual ~cFile();

    cFile(const cFile&) = delete;
    cFile& operator=(const cFile&) = delete;

    /// Forgets everything without closing or freeing anything.
    tVoid Initialize();
    /// Closes a previous file first. OM_Read wins over the write modes:
    /// with it the access is read-only. A created file gets mode 0664
    /// (less the creation mask).
    /// @return ERR_INVALID_FLAGS without any of the four access modes,
    ///         ERR_OPEN_FAILED when the system refuses or the name is a
    ///         directory, ERR_NOACCESS when no read cache can be had
    tResult Open(const cFilename& strFilename, tUInt32 ui32Mode);
    /// Leaves a borrowed descriptor open. Always ERR_NOERROR.
    tResult Close();
    /// Borrows the descriptor of @p oFile (no read cache); Close leaves it
    /// open. Always ERR_NOERROR.
    tResult Attach(cFile& oFile);
    /// Forgets a borrowed descriptor; ERR_UNEXPECTED for an own one.
    tResult Detach();
    tBool IsValid() const;

    /// A size below 1 gives a 512-byte cache that only ReadLine uses;
    /// 1 or more a cache of that size that Read uses too. False when the
    /// memory cannot be had (the cache is then gone).
    tBool SetReadCache(tInt nSize);
    /// ERR_MEMORY when the memory cannot be had.
    tResult AllocReadCache(tInt nSize);
    /// Cached bytes not yet consumed are given back to the descriptor, so
    /// reading continues where it stood. Always ERR_NOERROR.
    tResult FreeReadCache();
    /// @p nSize rounded up to whole sectors; null when memory is short.
    tVoid* InternalMalloc(tInt nSize, tBool bAligned);
    tVoid InternalFree(tVoid* pMemory, tBool bAligned);

    /// Cached bytes first, then at most one system read; may deliver less
    /// than asked. -1 when nothing was delivered (also at the end).
    tInt Read(tVoid* pBuffer, tInt nSize);
    /// ERR_IO_INCOMPLETE unless all @p nSize bytes arrive.
    tResult ReadAll(tVoid* pBuffer, tInt nSize);
    /// May pass the end of the file.
    tInt Skip(tInt nSize);
    /// At most one system write; may write less than asked.
    tInt Write(const tVoid* pBuffer, tInt nSize);
    /// ERR_IO_INCOMPLETE unless all @p nSize bytes are written.
    tResult WriteAll(const tVoid* pBuffer, tInt nSize);
    /// The whole text without terminator: its length, or -1.
    tInt Write(const cString& strString);
    /// Reads up to the next line feed; carriage returns are dropped. The
    /// number of characters stored, -1 at the end of the file.
    tInt ReadLine(cString& strString);
    /// The whole text and "\r\n": its length plus 2, or -1.
    tInt WriteLine(const cString& strString);

    tFilePos GetFilePos() const;
    /// Discards the read cache; FP_Current counts from the position that
    /// GetFilePos reports. The new position, or -1.
    tFilePos SetFilePos(tFilePos nOffset, tFilePosRef eReference);
    /// Leaves the reading position where it is.
    tFileSize GetSize() const;
    tBool IsEof() const;
    /// ERR_UNEXPECTED when the system refuses.
    tResult Truncate(tFilePos nSize);

    // Times of a file by name, in local time with microseconds 0.
    // ERR_INVALID_ARG for an empty name, ERR_UNKNOWN when the status or the
    // local time cannot be had.

    static tResult GetTimeAccess(cFilename strFilename, cDateTime& oDateTime);
    /// The last status change; this platform records no creation time.
    static tResult GetTimeCreation(cFilename strFilename, cDateTime& oDateTime);
    /// The last modification.
    static tResult GetTimeChange(cFilename strFilename, cDateTime& oDateTime);

private:
    // Gives unconsumed cached bytes back to the descriptor.
    tVoid ReturnCachedBytes();
    // Takes up to @p nSize cached bytes; the count taken.
    tInt TakeCachedBytes(tUInt8* pBuffer, tInt nSize);

    // Declared for the layout shared by the library's classes; stays empty.
    class cFilePrivate;
    d_ptr<cFile, cFilePrivate> _d;

    tFileHandle m_hFile;
    tUInt8* m_pReadCache;
    tInt m_nFileCacheUsage;
    tInt m_nFileCacheOffset;
    tInt m_nFileCacheSize;
    tBool m_bReadCacheEnabled;
    tBool m_bReference;
    /// Unbuffered mode; never entered on this platform.
    tBool m_bSystemCacheDisabled;
    tInt m_nSectorSize;
    tFilePos m_nSectorBytesToSkip;
};

/// The attribute word of cFileSystem::GetFileAttrib, one boolean per bit.
struct cFileAttributes
{
    /// 0xFFFFFFFF (a missing file) gives all false.
    cFileAttributes(tUInt32 ui32Attributes = 0xFFFFFFFF);

    /// False, and all fields false, for 0xFFFFFFFF.
    tBool Set(tUInt32 ui32Attributes);
    tVoid Init();

    tBool m_bValid;
    tBool m_bReadOnly;
    tBool m_bDirectory;
    tBool m_bAttribute2;
    tBool m_bDevice;
    tBool m_bAttribute4;
    tBool m_bAttribute5;
    tBool m_bAttribute6;
    tBool m_bAttribute7;
    tBool m_bSymbolicLink;
    tBool m_bPipe;
    tBool m_bBlockDevice;
    tBool m_bCharacterDevice;
};

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_FILE_H
