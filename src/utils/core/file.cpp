/*
 * Wraps a POSIX descriptor in cFile with a read-ahead cache, reads file times and unpacks
 * attribute bits. While bytes are cached, the kernel's offset runs ahead of the position callers
 * see by m_nFileCacheUsage, the count of bytes not yet handed out, which start at
 * m_nFileCacheOffset. Read, Skip and ReadLine use up those bytes first; Write and SetFilePos seek
 * back over them before they act. Open or Attach must come before any transfer. An attached object
 * only borrows its descriptor, so Close lets go of it without closing it.
 */
#include <vexo_util/core/file.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexo_util
{

namespace
{

// The file system's default sector size.
constexpr tInt s_nDefaultSectorSize = 512;

// Signals of the framework's timers must not cut reads and writes short.
ssize_t ReadRetrying(tFileHandle hFile, tVoid* pBuffer, tSize nSize)
{
    ssize_t nResult;
    do
    {
        // EINTR means that the signal came before any byte moved, so repeating the call loses
        // nothing. After a partial transfer the call returns a short count instead.
        nResult = ::read(hFile, pBuffer, nSize);
    } while (nResult < 0 && errno == EINTR);
    return nResult;
}

ssize_t WriteRetrying(tFileHandle hFile, const tVoid* pBuffer, tSize nSize)
{
    ssize_t nResult;
    do
    {
        nResult = ::write(hFile, pBuffer, nSize);
    } while (nResult < 0 && errno == EINTR);
    return nResult;
}

enum class eFileTime
{
    Access,
    StatusChange,
    Modification
};

tResult GetFileTime(cFilename strFilename, cDateTime& oDateTime, eFileTime eWhich)
{
    if (strFilename.IsEmpty())
    {
        return ERR_INVALID_ARG;
    }
    strFilename.MakeNativeSlashes();
    struct stat sStatus;
    if (::stat(strFilename.GetPtr(), &sStatus) != 0)
    {
        return ERR_UNKNOWN;
    }
    time_t nTime = sStatus.st_mtime;
    if (eWhich == eFileTime::Access)
    {
        nTime = sStatus.st_atime;
    }
    else if (eWhich == eFileTime::StatusChange)
    {
        nTime = sStatus.st_ctime;
    }
    struct tm sLocal;
    if (::localtime_r(&nTime, &sLocal) == nullptr)
    {
        return ERR_UNKNOWN;
    }
    // struct tm counts years from 1900 and months from 0: tm_year 124 and tm_mon 2 become March
    // 2024, in local time.
    oDateTime.Set(sLocal.tm_year + 1900, sLocal.tm_mon + 1, sLocal.tm_mday, sLocal.tm_hour,
                  sLocal.tm_min, sLocal.tm_sec, 0);
    return ERR_NOERROR;
}

} // namespace

cFile::cFile() : _d()
{
    Initialize();
}

cFile::~cFile()
{
    Close();
}

// Overwrites the fields without releasing anything, so it may run only when no descriptor or cache
// is owned: in the constructor, after Close in Attach and after FreeReadCache in Detach.
tVoid cFile::Initialize()
{
    m_hFile = -1;
    m_pReadCache = nullptr;
    m_nFileCacheUsage = 0;
    m_nFileCacheOffset = 0;
    m_nFileCacheSize = 0;
    m_bReadCacheEnabled = false;
    m_bReference = false;
    m_bSystemCacheDisabled = false;
    m_nSectorSize = s_nDefaultSectorSize;
    m_nSectorBytesToSkip = 0;
}

tResult cFile::Open(const cFilename& strFilename, tUInt32 ui32Mode)
{
    // Comes first because the old cache must be freed with the sector size it was allocated with,
    // which is reset below. A failed open therefore still leaves the previous file closed.
    Close();

    cFilename strNative(strFilename);
    strNative.MakeNativeSlashes();

    m_bSystemCacheDisabled = false;
    m_nSectorSize = s_nDefaultSectorSize;
    m_nSectorBytesToSkip = 0;

    int nFlags = O_RDONLY;
    if ((ui32Mode & (OM_Write | OM_ReadWrite)) != 0)
    {
        nFlags |= O_CREAT;
    }
    // OM_Read outranks the other access bits and keeps the descriptor read-only. Without it the
    // first match wins: OM_Write with OM_Append takes the first branch and empties the file.
    if ((ui32Mode & OM_Read) == 0)
    {
        if ((ui32Mode & OM_Write) != 0)
        {
            nFlags |= O_WRONLY | O_TRUNC;
        }
        else if ((ui32Mode & OM_Append) != 0)
        {
            nFlags |= O_WRONLY | O_APPEND;
        }
        else if ((ui32Mode & OM_ReadWrite) != 0)
        {
            nFlags |= O_RDWR;
        }
        else
        {
            return ERR_INVALID_FLAGS;
        }
    }

    const tBool bRegularOnly = (ui32Mode & OM_RegularFileOnly) != 0;
    struct stat sStatus;
    if (bRegularOnly)
    {
        // Opening some devices acts already; a pipe's open waits for its
        // other end. The check after the open covers a name that changed.
        if (::stat(strNative.GetPtr(), &sStatus) == 0 && !S_ISREG(sStatus.st_mode))
        {
            m_hFile = -1;
            return ERR_OPEN_FAILED;
        }
        // If the name has become a pipe since the stat, O_NONBLOCK keeps the open from waiting;
        // O_NOCTTY keeps a terminal from becoming the controlling one. O_NONBLOCK is cleared again
        // once fstat has shown a regular file.
        nFlags |= O_NONBLOCK | O_NOCTTY;
    }
    const tFileHandle hFile = ::open(strNative.GetPtr(), nFlags, 0664);
    if (hFile < 0)
    {
        m_hFile = -1;
        return ERR_OPEN_FAILED;
    }
    // A directory opens read-only, but nothing could be read from it.
    if (::fstat(hFile, &sStatus) != 0 || S_ISDIR(sStatus.st_mode) ||
        (bRegularOnly && (!S_ISREG(sStatus.st_mode) ||
                          ::fcntl(hFile, F_SETFL, ::fcntl(hFile, F_GETFL) & ~O_NONBLOCK) != 0)))
    {
        ::close(hFile);
        m_hFile = -1;
        return ERR_OPEN_FAILED;
    }
    m_hFile = hFile;

    if ((ui32Mode & OM_Append) != 0)
    {
        SetFilePos(0, FP_End);
    }
    // Size 0 still allocates a 512-byte buffer, because ReadLine cannot work without one, but
    // leaves read-ahead in Read switched off.
    if (!SetReadCache(0))
    {
        Close();
        return ERR_NOACCESS;
    }
    return ERR_NOERROR;
}

tResult cFile::Close()
{
    // For an attached object this sets m_hFile to -1, so the close below is skipped and the lender
    // keeps its descriptor. For an owner it changes nothing, and its error is ignored.
    Detach();
    if (m_hFile != -1)
    {
        ::close(m_hFile);
        m_hFile = -1;
    }
    FreeReadCache();
    return ERR_NOERROR;
}

// Both objects then share one kernel offset, and the lender has to stay open while this one is in
// use. No cache is allocated, so ReadLine returns -1 until SetReadCache has been called.
tResult cFile::Attach(cFile& oFile)
{
    Close();
    Initialize();
    // Read after Close: attaching a file to itself leaves it closed.
    m_hFile = oFile.m_hFile;
    m_bReference = true;
    return ERR_NOERROR;
}

tResult cFile::Detach()
{
    if (!m_bReference)
    {
        return ERR_UNEXPECTED;
    }
    // Has to run while m_hFile and the buffer pointer are still set, since Initialize wipes both.
    FreeReadCache();
    Initialize();
    return ERR_NOERROR;
}

tBool cFile::IsValid() const
{
    return m_hFile != -1;
}

tBool cFile::SetReadCache(tInt nSize)
{
    if (nSize < 1)
    {
        if (AllocReadCache(s_nDefaultSectorSize).IsFailed())
        {
            return false;
        }
        m_bReadCacheEnabled = m_bSystemCacheDisabled;
        return true;
    }
    // The old cache is freed before the new one is allocated. After a failure there is none: Read
    // goes straight to the descriptor, and ReadLine returns -1.
    if (AllocReadCache(nSize).IsFailed())
    {
        return false;
    }
    m_bReadCacheEnabled = true;
    return true;
}

tResult cFile::AllocReadCache(tInt nSize)
{
    FreeReadCache();
    if (nSize > 0)
    {
        m_pReadCache = static_cast<tUInt8*>(InternalMalloc(nSize, true));
        if (m_pReadCache == nullptr)
        {
            return ERR_MEMORY;
        }
        m_nFileCacheSize = nSize;
    }
    return ERR_NOERROR;
}

tResult cFile::FreeReadCache()
{
    ReturnCachedBytes();
    if (m_pReadCache != nullptr)
    {
        InternalFree(m_pReadCache, true);
        m_pReadCache = nullptr;
    }
    m_nFileCacheSize = 0;
    m_bReadCacheEnabled = false;
    return ERR_NOERROR;
}

tVoid* cFile::InternalMalloc(tInt nSize, tBool bAligned)
{
    if (nSize < 0)
    {
        return nullptr;
    }
    const tSize nSector =
        static_cast<tSize>(m_nSectorSize > 0 ? m_nSectorSize : s_nDefaultSectorSize);
    // Rounds up to whole sectors: with 512, a size of 1000 gives (1000 + 511) / 512 = 2 sectors,
    // or 1024 bytes.
    const tSize nRounded = (static_cast<tSize>(nSize) + nSector - 1) / nSector * nSector;
    if (bAligned || m_bSystemCacheDisabled)
    {
        return ::operator new[](nRounded, std::align_val_t(nSector), std::nothrow);
    }
    return ::operator new[](nRounded, std::nothrow);
}

// The flag arguments and m_nSectorSize must be as they were in InternalMalloc, since aligned
// memory has to go back through the aligned delete with the same alignment.
tVoid cFile::InternalFree(tVoid* pMemory, tBool bAligned)
{
    if (pMemory == nullptr)
    {
        return;
    }
    if (bAligned || m_bSystemCacheDisabled)
    {
        const tSize nSector =
            static_cast<tSize>(m_nSectorSize > 0 ? m_nSectorSize : s_nDefaultSectorSize);
        ::operator delete[](pMemory, std::align_val_t(nSector));
        return;
    }
    ::operator delete[](pMemory);
}

// If ReadLine fills 512 bytes and uses 12, usage is 500; seeking back 500 puts the descriptor at
// 12, where the caller believes it is.
tVoid cFile::ReturnCachedBytes()
{
    if (m_nFileCacheUsage > 0 && m_hFile != -1)
    {
        ::lseek(m_hFile, -static_cast<off_t>(m_nFileCacheUsage), SEEK_CUR);
    }
    m_nFileCacheUsage = 0;
    m_nFileCacheOffset = 0;
}

tInt cFile::TakeCachedBytes(tUInt8* pBuffer, tInt nSize)
{
    // With 500 bytes left at offset 12, a request for 100 copies from 12 and leaves 400 at 112. A
    // null buffer just uses the bytes up, which is how Skip passes over them.
    const tInt nTaken = nSize < m_nFileCacheUsage ? nSize : m_nFileCacheUsage;
    if (nTaken <= 0)
    {
        return 0;
    }
    if (pBuffer != nullptr)
    {
        std::memcpy(pBuffer, m_pReadCache + m_nFileCacheOffset, static_cast<tSize>(nTaken));
    }
    m_nFileCacheUsage -= nTaken;
    m_nFileCacheOffset = m_nFileCacheUsage > 0 ? m_nFileCacheOffset + nTaken : 0;
    return nTaken;
}

// May deliver fewer bytes than asked. End of file and read errors both give -1 when nothing was
// delivered; 0 is returned only for a size of 0.
tInt cFile::Read(tVoid* pBuffer, tInt nSize)
{
    if (pBuffer == nullptr || m_hFile == -1 || nSize < 0)
    {
        return -1;
    }
    if (nSize == 0)
    {
        return 0;
    }
    tUInt8* pOut = static_cast<tUInt8*>(pBuffer);
    tInt nDelivered = TakeCachedBytes(pOut, nSize);
    const tInt nRest = nSize - nDelivered;
    if (nRest > 0)
    {
        // TakeCachedBytes has drained the cache by now, so it may be refilled. A rest larger than
        // the whole cache goes straight into the caller's buffer.
        if (!m_bReadCacheEnabled || m_pReadCache == nullptr || m_nFileCacheSize < nRest)
        {
            const ssize_t nGot =
                ReadRetrying(m_hFile, pOut + nDelivered, static_cast<tSize>(nRest));
            if (nGot > 0)
            {
                nDelivered += static_cast<tInt>(nGot);
            }
        }
        else
        {
            const ssize_t nGot =
                ReadRetrying(m_hFile, m_pReadCache, static_cast<tSize>(m_nFileCacheSize));
            if (nGot > 0)
            {
                // With a 4096-byte cache and 100 bytes wanted, a full read copies 100 and leaves
                // 3996 at offset 100. If only 60 arrive, all 60 are copied and the cache stays
                // empty.
                const tInt nCopy = nGot < nRest ? static_cast<tInt>(nGot) : nRest;
                std::memcpy(pOut + nDelivered, m_pReadCache, static_cast<tSize>(nCopy));
                nDelivered += nCopy;
                m_nFileCacheUsage = static_cast<tInt>(nGot) - nCopy;
                m_nFileCacheOffset = m_nFileCacheUsage > 0 ? nCopy : 0;
            }
        }
    }
    return nDelivered > 0 ? nDelivered : -1;
}

tResult cFile::ReadAll(tVoid* pBuffer, tInt nSize)
{
    if (nSize < 0)
    {
        return ERR_IO_INCOMPLETE;
    }
    tUInt8* pOut = static_cast<tUInt8*>(pBuffer);
    tInt nDone = 0;
    while (nDone < nSize)
    {
        const tInt nGot = Read(pOut + nDone, nSize - nDone);
        if (nGot <= 0)
        {
            return ERR_IO_INCOMPLETE;
        }
        nDone += nGot;
    }
    return ERR_NOERROR;
}

tInt cFile::Skip(tInt nSize)
{
    if (nSize < 0 || m_hFile == -1)
    {
        return -1;
    }
    if (nSize == 0)
    {
        return 0;
    }
    tInt nSkipped = TakeCachedBytes(nullptr, nSize);
    const tInt nRest = nSize - nSkipped;
    // A rest remains only when the cache is empty, so the relative seek starts at the caller's
    // position. Regular files allow seeking past their end, so the result can exceed the bytes
    // that were there.
    if (nRest > 0 && ::lseek(m_hFile, nRest, SEEK_CUR) >= 0)
    {
        nSkipped += nRest;
    }
    return nSkipped > 0 ? nSkipped : -1;
}

tInt cFile::Write(const tVoid* pBuffer, tInt nSize)
{
    if (m_hFile == -1 || nSize < 0 || (pBuffer == nullptr && nSize > 0))
    {
        return -1;
    }
    if (nSize == 0)
    {
        return 0;
    }
    // Bytes read ahead into the cache would put the write past the position
    // that callers see.
    ReturnCachedBytes();
    return static_cast<tInt>(WriteRetrying(m_hFile, pBuffer, static_cast<tSize>(nSize)));
}

tResult cFile::WriteAll(const tVoid* pBuffer, tInt nSize)
{
    if (nSize < 0)
    {
        return ERR_IO_INCOMPLETE;
    }
    const tUInt8* pIn = static_cast<const tUInt8*>(pBuffer);
    tInt nDone = 0;
    while (nDone < nSize)
    {
        // A write that takes nothing would loop for ever.
        const tInt nWritten = Write(pIn + nDone, nSize - nDone);
        if (nWritten <= 0)
        {
            return ERR_IO_INCOMPLETE;
        }
        nDone += nWritten;
    }
    return ERR_NOERROR;
}

tInt cFile::Write(const cString& strString)
{
    const tSize nLength = strString.GetLength();
    // The length has to fit the signed sizes of WriteAll and of the result; 0x7FFFFFFF is the
    // largest 32-bit signed value.
    if (nLength > 0x7FFFFFFF)
    {
        return -1;
    }
    if (WriteAll(strString.GetPtr(), static_cast<tInt>(nLength)).IsFailed())
    {
        return -1;
    }
    return static_cast<tInt>(nLength);
}

tInt cFile::ReadLine(cString& strString)
{
    strString.Clear();
    if (m_hFile == -1 || m_pReadCache == nullptr || m_nFileCacheSize <= 0)
    {
        return -1;
    }
    // Noted before the loop changes it. If cached bytes held nothing but carriage returns and the
    // file then ends, the result is 0 instead of -1.
    const tBool bCacheWasEmpty = m_nFileCacheUsage == 0;
    // Characters are gathered here and appended in pieces.
    tChar aPiece[512];
    tInt nPiece = 0;
    tInt nStored = 0;
    for (;;)
    {
        if (m_nFileCacheUsage == 0)
        {
            m_nFileCacheOffset = 0;
            const ssize_t nGot =
                ReadRetrying(m_hFile, m_pReadCache, static_cast<tSize>(m_nFileCacheSize));
            if (nGot <= 0)
            {
                if (nStored == 0)
                {
                    return bCacheWasEmpty ? -1 : 0;
                }
                // A last line without a newline still counts as a line.
                break;
            }
            m_nFileCacheUsage = static_cast<tInt>(nGot);
        }
        const tChar cByte = static_cast<tChar>(m_pReadCache[m_nFileCacheOffset]);
        ++m_nFileCacheOffset;
        --m_nFileCacheUsage;
        if (m_nFileCacheUsage == 0)
        {
            m_nFileCacheOffset = 0;
        }
        if (cByte == '\n')
        {
            break;
        }
        if (cByte == '\r')
        {
            continue;
        }
        aPiece[nPiece++] = cByte;
        ++nStored;
        // One place is kept for the terminator, so a 600-character line is appended as 511 and
        // then 89 characters.
        if (nPiece == static_cast<tInt>(sizeof(aPiece)) - 1)
        {
            aPiece[nPiece] = '\0';
            strString.Append(cString(aPiece));
            nPiece = 0;
        }
    }
    if (nPiece > 0)
    {
        aPiece[nPiece] = '\0';
        strString.Append(cString(aPiece));
    }
    return nStored;
}

// Ends the line with CR LF and counts both, so "ab" returns 4. After a failure the text may stand
// in the file without its line end.
tInt cFile::WriteLine(const cString& strString)
{
    const tInt nLength = Write(strString);
    if (nLength < 0 || WriteAll("\r\n", 2).IsFailed())
    {
        return -1;
    }
    return nLength + 2;
}

tFilePos cFile::GetFilePos() const
{
    if (m_hFile == -1)
    {
        return -1;
    }
    const off_t nPos = ::lseek(m_hFile, 0, SEEK_CUR);
    if (nPos < 0)
    {
        return -1;
    }
    // With the descriptor at 512 and 500 bytes unread, the caller stands at 12.
    const tFilePos nVisible = static_cast<tFilePos>(nPos) - m_nFileCacheUsage;
    return nVisible < 0 ? 0 : nVisible;
}

tFilePos cFile::SetFilePos(tFilePos nOffset, tFilePosRef eReference)
{
    if (m_hFile == -1)
    {
        return -1;
    }
    int nWhence;
    switch (eReference)
    {
    case FP_Begin:
        nWhence = SEEK_SET;
        break;
    case FP_Current:
        nWhence = SEEK_CUR;
        break;
    case FP_End:
        nWhence = SEEK_END;
        break;
    default:
        // Returns before the cache is touched, so an unknown reference changes nothing.
        return -1;
    }
    // Afterwards the descriptor stands at the position callers see, so a
    // relative move counts from there.
    ReturnCachedBytes();
    const off_t nPos = ::lseek(m_hFile, static_cast<off_t>(nOffset), nWhence);
    return nPos < 0 ? -1 : static_cast<tFilePos>(nPos);
}

tFileSize cFile::GetSize() const
{
    if (m_hFile == -1)
    {
        return -1;
    }
    // The size is found by seeking to the end and back, so the descriptor moves although the
    // method is const; nothing else may use it meanwhile. Restoring the offset keeps it in step
    // with the cache.
    const off_t nCurrent = ::lseek(m_hFile, 0, SEEK_CUR);
    if (nCurrent < 0)
    {
        return -1;
    }
    const off_t nEnd = ::lseek(m_hFile, 0, SEEK_END);
    ::lseek(m_hFile, nCurrent, SEEK_SET);
    return nEnd < 0 ? -1 : static_cast<tFileSize>(nEnd);
}

tBool cFile::IsEof() const
{
    if (m_nFileCacheUsage > 0)
    {
        return false;
    }
    const tFilePos nPos = GetFilePos();
    // Also true for a closed file or one that cannot seek, such as a pipe, where the position is
    // -1.
    return nPos == -1 || nPos >= GetSize();
}

// A size past the end grows the file with zero bytes. The position and the cached bytes stay as
// they are.
tResult cFile::Truncate(tFilePos nSize)
{
    if (m_hFile == -1 || ::ftruncate(m_hFile, static_cast<off_t>(nSize)) != 0)
    {
        return ERR_UNEXPECTED;
    }
    return ERR_NOERROR;
}

tResult cFile::GetTimeAccess(cFilename strFilename, cDateTime& oDateTime)
{
    return GetFileTime(strFilename, oDateTime, eFileTime::Access);
}

// The value is st_ctime, which Linux also updates when permissions or links change.
tResult cFile::GetTimeCreation(cFilename strFilename, cDateTime& oDateTime)
{
    return GetFileTime(strFilename, oDateTime, eFileTime::StatusChange);
}

tResult cFile::GetTimeChange(cFilename strFilename, cDateTime& oDateTime)
{
    return GetFileTime(strFilename, oDateTime, eFileTime::Modification);
}

cFileAttributes::cFileAttributes(tUInt32 ui32Attributes)
{
    Set(ui32Attributes);
}

tBool cFileAttributes::Set(tUInt32 ui32Attributes)
{
    // All bits set marks invalid attributes and must be caught before the bits are read as flags.
    // The constructor drops the returned false, but m_bValid keeps the outcome.
    if (ui32Attributes == 0xFFFFFFFF)
    {
        Init();
        return false;
    }
    // Shifts the wanted bit down to place 0 and masks it: 0x102 has bits 1 and 8, so it sets
    // m_bDirectory and m_bSymbolicLink. Bits above 11 are ignored.
    const auto Bit = [ui32Attributes](tUInt32 nBit)
    { return ((ui32Attributes >> nBit) & 1u) != 0; };
    m_bValid = true;
    m_bReadOnly = Bit(0);
    m_bDirectory = Bit(1);
    m_bAttribute2 = Bit(2);
    m_bDevice = Bit(3);
    m_bAttribute4 = Bit(4);
    m_bAttribute5 = Bit(5);
    m_bAttribute6 = Bit(6);
    m_bAttribute7 = Bit(7);
    m_bSymbolicLink = Bit(8);
    m_bPipe = Bit(9);
    m_bBlockDevice = Bit(10);
    m_bCharacterDevice = Bit(11);
    return true;
}

// A new flag has to be assigned both here and in Set, because the constructor relies on whichever
// of the two paths runs.
tVoid cFileAttributes::Init()
{
    m_bValid = false;
    m_bReadOnly = false;
    m_bDirectory = false;
    m_bAttribute2 = false;
    m_bDevice = false;
    m_bAttribute4 = false;
    m_bAttribute5 = false;
    m_bAttribute6 = false;
    m_bAttribute7 = false;
    m_bSymbolicLink = false;
    m_bPipe = false;
    m_bBlockDevice = false;
    m_bCharacterDevice = false;
}

} // namespace vexo_util
