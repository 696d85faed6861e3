// Header, extension table and record conversions of DAT recordings.
#include <vexo_util/file/indexed_file_helper.h>

#include "indexed_file_private.h"

#include <vexo_util/core/byteorder.h>
#include <vexo_util/core/file.h>
#include <vexo_util/core/filesystem.h>
#include <vexo_util/std/log.h>
#include <vexo_util/sys/system.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <new>

// Two steps are needed because # does not expand its argument: used directly on __LINE__ it would
// give the text "__LINE__" instead of the number.
#define VEXO_IFH_STRINGIFY2(x) #x
#define VEXO_IFH_STRINGIFY(x) VEXO_IFH_STRINGIFY2(x)
// The log source by convention: the file directly followed by "(line)".
#define VEXO_IFH_SOURCE __FILE__ "(" VEXO_IFH_STRINGIFY(__LINE__) ")"

namespace vexo_util
{

namespace
{

typedef IIndexedFile::tagFileHeader tFileHeader;
typedef IIndexedFile::tagFileExtension tFileExtension;

// Records are read and written as raw memory, so these struct sizes are also the sizes in the
// file. A change to one of the structs changes the file format.
constexpr tUInt32 g_nHeaderSize = sizeof(tFileHeader);
constexpr tUInt32 g_nExtensionSize = sizeof(tFileExtension);
constexpr tSize g_nIdentifierSize = sizeof(tFileExtension::strIdentifier);
constexpr tSize g_nDescriptionSize = sizeof(tFileHeader::strDescription);
constexpr tUInt32 g_nOpenRead = cFile::OM_Read | cFile::OM_SharedRead;

/// One field to swap: offset and width in bytes.
struct tField
{
    tUInt16 nOffset;
    tUInt8 nWidth;
};

// The fields are unaligned inside the packed records, so they are swapped
// through an aligned copy.
template <typename T>
tVoid SwapAt(tUInt8* pBytes)
{
    T nValue;
    std::memcpy(&nValue, pBytes, sizeof(T));
    cSystem::SwapEndian(&nValue);
    std::memcpy(pBytes, &nValue, sizeof(T));
}

// Reverses the listed fields of one record in place. A width other than 2 or 4 is handled as 8
// bytes, so single-byte fields must stay out of the tables. Swapping twice restores the record.
template <std::size_t N>
tVoid SwapFields(tVoid* pRecord, const tField (&aFields)[N])
{
    tUInt8* pBytes = static_cast<tUInt8*>(pRecord);
    for (const tField& sField : aFields)
    {
        switch (sField.nWidth)
        {
        case 2:
            SwapAt<tUInt16>(pBytes + sField.nOffset);
            break;
        case 4:
            SwapAt<tUInt32>(pBytes + sField.nOffset);
            break;
        default:
            SwapAt<tUInt64>(pBytes + sField.nOffset);
            break;
        }
    }
}

// Offsets follow the packed layout, hence odd ones such as 73: the field at 64 ends at 72, and the
// single byte there needs no swap. The first four bytes are not listed either, and the file id is
// compared byte by byte. The tables must be kept in step with the record structs by hand.
constexpr tField g_aHeaderFields[] = {{4, 4},  {8, 4},  {12, 4}, {16, 8}, {24, 8},
                                      {32, 8}, {40, 8}, {48, 8}, {56, 8}, {64, 8},
                                      {73, 8}, {82, 8}, {90, 8}, {98, 8}};
// The bytes before offset 384 are not touched, so text such as the identifier reads the same in
// both byte orders.
constexpr tField g_aExtensionFields[] = {{384, 2}, {388, 4}, {392, 4},
                                         {396, 4}, {400, 8}, {408, 8}};
constexpr tField g_aChunkHeaderFields[] = {{0, 8},  {8, 4},  {12, 4}, {16, 4},
                                           {20, 2}, {22, 2}, {24, 8}};
constexpr tField g_aChunkRefFields[] = {{0, 8},  {8, 4},  {12, 2}, {14, 2},
                                        {16, 8}, {24, 8}, {32, 8}, {40, 4}};
constexpr tField g_aStreamRefFields[] = {{0, 4}};
// The order of the entries does not matter, as the fields do not overlap.
constexpr tField g_aAdditionalIndexInfoFields[] = {{8, 4}, {0, 8}};
constexpr tField g_aStreamInfoHeaderFields[] = {{0, 8}, {8, 8}, {16, 8}, {24, 4}};

// Compares bytes rather than a number, so it gives the same answer before and after a header is
// converted.
tBool IsValidHeader(const tFileHeader& sHeader)
{
    return std::memcmp(&sHeader.ui32FileId, "IFHD", 4) == 0;
}

// The order mark is a single byte that conversion leaves alone. It can therefore be read from a
// raw header, and it still tells how the other records of the file are stored once the header has
// been converted.
tBool NeedsSwap(const tFileHeader& sHeader)
{
    return sHeader.ui8ByteOrder != __get_platform_byteorder();
}

/// The version as a little-endian number, whatever the header's order.
tUInt32 LittleEndianVersion(const tFileHeader& sHeader)
{
    // Expects the header as read from the file. On a big-endian platform (order 2) the stored
    // bytes 00 01 00 00 load as 0x00010000, and the swap turns them into 0x100, which
    // IsFirstGeneration can recognise.
    tUInt32 ui32Version = sHeader.ui32VersionId;
    if (__get_platform_byteorder() == 2)
    {
        cSystem::SwapEndian(&ui32Version);
    }
    return ui32Version;
}

tBool IsFirstGeneration(tUInt32 ui32Version)
{
    return ui32Version == 0x100 || ui32Version == 0x110;
}

/// The identifier up to its terminator, at most the field's width.
tSize IdentifierLength(const tFileExtension& sExtension)
{
    // The search is bounded by the field, because an identifier that fills the whole width has no
    // terminator.
    const tChar* pEnd =
        static_cast<const tChar*>(std::memchr(sExtension.strIdentifier, '\0', g_nIdentifierSize));
    return pEnd == nullptr ? g_nIdentifierSize
                           : static_cast<tSize>(pEnd - sExtension.strIdentifier);
}

tBool IdentifierEquals(const tFileExtension& sExtension, const tChar* strIdentifier, tSize nLength)
{
    // Comparing lengths first rules out prefixes, so "GUID" does not match "GUID2". It also keeps
    // memcmp inside the field, since nLength then equals a length that IdentifierLength has
    // bounded.
    return IdentifierLength(sExtension) == nLength &&
           std::memcmp(sExtension.strIdentifier, strIdentifier, nLength) == 0;
}

// cString measures its source with strlen even when given a length, so
// fields that may lack a terminator are copied first.
template <tSize N>
std::array<tChar, N + 1> TerminatedCopy(const tChar* pField, tSize nLength)
{
    // The extra element leaves room for the terminator when the text fills all N characters.
    // nLength must not exceed N, and the elements after the terminator stay uninitialised.
    std::array<tChar, N + 1> aText;
    std::memcpy(aText.data(), pField, nLength);
    aText[nLength] = '\0';
    return aText;
}

tBool SeekTo(cFile& oFile, tUInt64 nPos)
{
    // The range is checked before the cast, as a larger value would turn into a negative position.
    // A seek counts as done only if the file reports exactly the requested position.
    return nPos <= static_cast<tUInt64>(std::numeric_limits<tFilePos>::max()) &&
           oFile.SetFilePos(static_cast<tFilePos>(nPos), cFile::FP_Begin) ==
               static_cast<tFilePos>(nPos);
}

/// The extension table of a converted header, read and converted; it has
/// room for @p nSpare more records. A table that does not lie inside the
/// file fails as its read would, before anything is allocated.
tResult ReadExtensionTable(cFile& oFile, const tFileHeader& sHeader, tUInt64 nFileSize,
                           tBool bConvert, tSize nSpare, std::unique_ptr<tFileExtension[]>& pTable)
{
    const tInt32 nCount = sHeader.i32ExtensionCount;
    const tUInt64 nTablePos = sHeader.ui64ExtensionOffset;
    // The order of the tests matters: the count is known not to be negative before its cast, and
    // the position not to exceed the size before the subtraction. Dividing the remaining bytes
    // avoids a product that could overflow. With a size of 1000 and a table at 900, the 100 bytes
    // left hold no whole record (one spans at least 416 bytes), so a count of 1 fails and a count
    // of 0 passes.
    if (nCount < 0 || nTablePos > nFileSize ||
        static_cast<tUInt64>(nCount) > (nFileSize - nTablePos) / g_nExtensionSize)
    {
        return ERR_DEVICE_IO;
    }
    if (!SeekTo(oFile, nTablePos))
    {
        return ERR_DEVICE_IO;
    }
    // An empty table without spare room still yields a non-null pointer, so the test below reports
    // only a failed allocation. The spare records are neither read from the file nor converted.
    pTable.reset(new (std::nothrow) tFileExtension[static_cast<tSize>(nCount) + nSpare]);
    if (!pTable)
    {
        return ERR_MEMORY;
    }
    if (nCount > 0)
    {
        const tResult nResult = detail::ReadExactly(
            oFile, pTable.get(), static_cast<tUInt64>(nCount) * g_nExtensionSize);
        if (nResult.IsFailed())
        {
            return nResult;
        }
    }
    // The header has been converted by now, but its order byte is unchanged and still tells how
    // the records are stored.
    if (bConvert)
    {
        return cIndexedFileHelper::Stream2FileHeaderExtension(&sHeader, pTable.get(), nCount);
    }
    return ERR_NOERROR;
}

tUInt64 FileSizeOf(const cFile& oFile)
{
    // A negative size becomes 0, so the later bounds checks refuse positions beyond the start
    // instead of comparing against a huge unsigned number.
    const tFileSize nSize = oFile.GetSize();
    return nSize < 0 ? 0 : static_cast<tUInt64>(nSize);
}

tVoid Scale(tUInt64 nValue, tFloat64& fScaled, const tChar*& strUnit)
{
    // Each limit is one below the next unit: 1048576 gives 1.0 MB, while 1048575 stays in kB and
    // prints as 1024.0 with one decimal. Small values use kB too, so 512 becomes 0.5 kB.
    if (nValue <= 1048575ULL)
    {
        fScaled = static_cast<tFloat64>(nValue) / 1024.0;
        strUnit = "kB";
    }
    else if (nValue <= 1073741823ULL)
    {
        fScaled = static_cast<tFloat64>(nValue) / 1048576.0;
        strUnit = "MB";
    }
    else if (nValue <= 1099511627775ULL)
    {
        fScaled = static_cast<tFloat64>(nValue) / 1073741824.0;
        strUnit = "GB";
    }
    else
    {
        fScaled = static_cast<tFloat64>(nValue) / 1099511627776.0;
        strUnit = "TB";
    }
}

/// Whether the open file's size covers a header. Files the kernel makes
/// (/proc/kmsg, say) tell no size, and a read of them may wait for ever.
tBool HoldsAHeader(cFile& oFile)
{
    return oFile.GetSize() >= static_cast<tFileSize>(g_nHeaderSize);
}

} // namespace

namespace detail
{

// A piece size that cFile's 32-bit counts can carry.
constexpr tUInt64 g_nIoPiece = 1u << 30;

// Reads in pieces of at most 1 GiB, so 2.5 GiB takes three calls. A size of 0 succeeds without
// using the buffer. After a failure the earlier pieces are already in the buffer, and the file
// position has moved on.
tResult ReadExactly(cFile& oFile, tVoid* pBuffer, tUInt64 nSize)
{
    tUInt8* pBytes = static_cast<tUInt8*>(pBuffer);
    while (nSize > 0)
    {
        const tUInt64 nPiece = nSize < g_nIoPiece ? nSize : g_nIoPiece;
        const tResult nResult = oFile.ReadAll(pBytes, static_cast<tInt>(nPiece));
        if (nResult.IsFailed())
        {
            return nResult;
        }
        pBytes += nPiece;
        nSize -= nPiece;
    }
    return ERR_NOERROR;
}

// Counterpart of ReadExactly with the same piece size. A null buffer is fine when the size is 0,
// which WriteExtension relies on for extensions without data. Pieces written before a failure stay
// in the file.
tResult WriteExactly(cFile& oFile, const tVoid* pBuffer, tUInt64 nSize)
{
    const tUInt8* pBytes = static_cast<const tUInt8*>(pBuffer);
    while (nSize > 0)
    {
        const tUInt64 nPiece = nSize < g_nIoPiece ? nSize : g_nIoPiece;
        const tResult nResult = oFile.WriteAll(pBytes, static_cast<tInt>(nPiece));
        if (nResult.IsFailed())
        {
            return nResult;
        }
        pBytes += nPiece;
        nSize -= nPiece;
    }
    return ERR_NOERROR;
}

} // namespace detail

// Checks a header as read from the file and brings it into the platform's order in place. When a
// check fails the header is left as it was, which lets QueryFileInfo go on with a first-generation
// one. Since the order byte is kept, a second call on a header of the other order would swap the
// fields back.
tResult cIndexedFileHelper::Stream2FileHeader(IIndexedFile::tagFileHeader* pHeader)
{
    if (pHeader == nullptr)
    {
        return ERR_POINTER;
    }
    if (!IsValidHeader(*pHeader))
    {
        return ERR_INVALID_FILE;
    }
    // Must come before the test of the byte order, because that byte has no meaning in
    // first-generation headers.
    if (IsFirstGeneration(LittleEndianVersion(*pHeader)))
    {
        return ERR_INVALID_VERSION;
    }
    // NeedsSwap treats whatever differs from the platform as the other order, so an unknown mark
    // would lead to a swap if it got past this point.
    if (pHeader->ui8ByteOrder != 1 && pHeader->ui8ByteOrder != 2)
    {
        return ERR_NOT_SUPPORTED;
    }
    if (NeedsSwap(*pHeader))
    {
        SwapFields(pHeader, g_aHeaderFields);
    }
    return ERR_NOERROR;
}

tResult cIndexedFileHelper::Stream2FileHeaderExtension(const IIndexedFile::tagFileHeader* pHeader,
                                                       IIndexedFile::tagFileExtension* pExtension,
                                                       int nCount)
{
    if (pExtension == nullptr)
    {
        return ERR_POINTER;
    }
    // Without a header the records are taken to be in platform order already. A count of 0 or less
    // converts nothing.
    if (pHeader != nullptr && NeedsSwap(*pHeader))
    {
        for (int i = 0; i < nCount; ++i)
        {
            SwapFields(pExtension + i, g_aExtensionFields);
        }
    }
    return ERR_NOERROR;
}

// The record converters below trust the header pointer like the original
// contract says; a null header is treated as "no swap" instead of a crash.
#define VEXO_IFH_RECORD_CONVERTER(Function, Record, Fields)                                        \
    tResult cIndexedFileHelper::Function(const IIndexedFile::tagFileHeader* pHeader,               \
                                         IIndexedFile::Record* pRecord)                            \
    {                                                                                              \
        if (pRecord == nullptr)                                                                    \
        {                                                                                          \
            return ERR_POINTER;                                                                    \
        }                                                                                          \
        if (pHeader != nullptr && NeedsSwap(*pHeader))                                             \
        {                                                                                          \
            SwapFields(pRecord, Fields);                                                           \
        }                                                                                          \
        return ERR_NOERROR;                                                                        \
    }

// Each use defines one member function that converts a single record in place, driven by the order
// byte of the header. Like the header conversion, a second call on a record of the other order
// undoes the first.
VEXO_IFH_RECORD_CONVERTER(Stream2ChunkHeader, tagChunkHeader, g_aChunkHeaderFields)
VEXO_IFH_RECORD_CONVERTER(Stream2ChunkRef, tagChunkRef, g_aChunkRefFields)
VEXO_IFH_RECORD_CONVERTER(Stream2StreamRef, tagStreamRef, g_aStreamRefFields)
VEXO_IFH_RECORD_CONVERTER(Stream2AdditonalIndexInfo, tagAdditionalIndexInfo,
                          g_aAdditionalIndexInfoFields)
VEXO_IFH_RECORD_CONVERTER(Stream2StreamInfoHeader, tagStreamInfoHeader, g_aStreamInfoHeaderFields)

#undef VEXO_IFH_RECORD_CONVERTER

tResult cIndexedFileHelper::GetHeader(const cString& strFile, IIndexedFile::tagFileHeader* pHeader)
{
    if (pHeader == nullptr)
    {
        return ERR_POINTER;
    }
    cFile oFile;
    tResult nResult = oFile.Open(strFile, g_nOpenRead | cFile::OM_RegularFileOnly);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    // The size is tested before the read, so a short file gives ERR_IO_INCOMPLETE and no read is
    // started on a file that reports no size.
    if (!HoldsAHeader(oFile))
    {
        return ERR_IO_INCOMPLETE;
    }
    // Read into a local copy, so the caller's struct is written only after the checks and the
    // conversion have succeeded.
    tFileHeader sHeader;
    nResult = oFile.ReadAll(&sHeader, g_nHeaderSize);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    if (!IsValidHeader(sHeader))
    {
        return ERR_INVALID_FILE;
    }
    nResult = Stream2FileHeader(&sHeader);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    std::memcpy(pHeader, &sHeader, g_nHeaderSize);
    return ERR_NOERROR;
}

// Rewrites selected header fields: bit 0x1 takes the description and bit 0x2 the file time from
// pHeader, so 0x3 takes both. The time is expected in platform order. Other fields of pHeader are
// ignored.
tResult cIndexedFileHelper::UpdateHeader(const cString& strFile,
                                         const IIndexedFile::tagFileHeader* pHeader, tUInt32 nFlags)
{
    if (pHeader == nullptr)
    {
        return ERR_POINTER;
    }
    // Nothing to change counts as success before the file is looked at, even if it does not exist.
    if (nFlags == 0)
    {
        return ERR_NOERROR;
    }
    if (!cFileSystem::Exists(strFile))
    {
        return ERR_FILE_NOT_FOUND;
    }
    cFile oFile;
    tResult nResult =
        oFile.Open(strFile, cFile::OM_ReadWrite | cFile::OM_SharedRead | cFile::OM_SharedWrite |
                               cFile::OM_RegularFileOnly);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    if (!HoldsAHeader(oFile))
    {
        return ERR_IO_INCOMPLETE;
    }
    // This copy stays in the file's own byte order and is not converted. The untouched fields
    // therefore go back exactly as they were read, and only a new file time has to be swapped.
    tFileHeader sStored;
    nResult = oFile.ReadAll(&sStored, g_nHeaderSize);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    if (!IsValidHeader(sStored))
    {
        return ERR_INVALID_FILE;
    }
    if (IsFirstGeneration(LittleEndianVersion(sStored)))
    {
        return ERR_INVALID_VERSION;
    }
    if ((nFlags & 0x1) != 0)
    {
        std::memcpy(sStored.strDescription, pHeader->strDescription, g_nDescriptionSize);
    }
    if ((nFlags & 0x2) != 0)
    {
        tUInt64 ui64FileTime = pHeader->ui64FileTime;
        if (NeedsSwap(sStored))
        {
            cSystem::SwapEndian(&ui64FileTime);
        }
        sStored.ui64FileTime = ui64FileTime;
    }
    // The read above left the position behind the header, so without this seek the write would
    // overwrite the data that follows.
    if (!SeekTo(oFile, 0))
    {
        return ERR_FAILED;
    }
    return oFile.WriteAll(&sStored, g_nHeaderSize);
}

// Splits the header's file time, in seconds, into local calendar fields. The version test below
// compares the number as it stands, so the header must be in platform order.
tResult GetDateTime(IIndexedFile::tagFileHeader sHeader, tDateTime* pDateTime)
{
    if (pDateTime == nullptr)
    {
        return ERR_POINTER;
    }
    // Cleared first, so the error returns below leave zeros. QueryFileInfo depends on this, as it
    // prints the fields without looking at the result.
    std::memset(pDateTime, 0, sizeof(tDateTime));
    const tUInt64 ui64FileTime = sHeader.ui64FileTime;
    // A time of 0 means that none is set: the call succeeds and the date stays all zeros.
    if (ui64FileTime == 0)
    {
        return ERR_NOERROR;
    }
    ::tzset();
    // Seconds beyond the signed range are no time at all.
    if (ui64FileTime > static_cast<tUInt64>(std::numeric_limits<time_t>::max()))
    {
        return ERR_UNKNOWN;
    }
    const time_t nTime = static_cast<time_t>(ui64FileTime);
    struct tm sTime;
    if (::localtime_r(&nTime, &sTime) == nullptr)
    {
        return ERR_UNKNOWN;
    }
    // tm_year counts from 1900, so 124 gives 2024. The sum is formed in 64 bits and checked before
    // it is narrowed to the 16-bit field.
    const tInt64 nYear = static_cast<tInt64>(sTime.tm_year) + 1900;
    if (nYear < 0 || nYear > std::numeric_limits<tUInt16>::max())
    {
        return ERR_UNKNOWN;
    }
    pDateTime->ui16Year = static_cast<tUInt16>(nYear);
    // First-generation files give a month counted from 0 and an hour one lower: March at 15:20
    // comes out as month 2, hour 14. Both midnight and one o'clock give hour 0.
    if (IsFirstGeneration(sHeader.ui32VersionId))
    {
        pDateTime->ui16Month = static_cast<tUInt16>(sTime.tm_mon);
        // The field is unsigned: midnight stays 0 instead of wrapping.
        pDateTime->ui16Hour = static_cast<tUInt16>(sTime.tm_hour > 0 ? sTime.tm_hour - 1 : 0);
    }
    else
    {
        // tm_mon runs from 0 to 11, while the result counts months from 1.
        pDateTime->ui16Month = static_cast<tUInt16>(sTime.tm_mon + 1);
        pDateTime->ui16Hour = static_cast<tUInt16>(sTime.tm_hour);
    }
    pDateTime->ui16Day = static_cast<tUInt16>(sTime.tm_mday);
    pDateTime->ui16Minute = static_cast<tUInt16>(sTime.tm_min);
    pDateTime->ui16Second = static_cast<tUInt16>(sTime.tm_sec);
    pDateTime->ui32Microseconds = 0;
    return ERR_NOERROR;
}

tResult cIndexedFileHelper::QueryFileInfo(const cString& strFile, cString& strInfo)
{
    // The identifiers are collected in a local list and dropped; this overload hands out only the
    // text.
    cStringList lstExtensions;
    lstExtensions.Append("dummy");
    const tResult nResult = QueryFileInfo(strFile, strInfo, lstExtensions);
    lstExtensions.Delete(0);
    return nResult;
}

// Builds a summary text and appends the extension identifiers to lstExtensions, whose existing
// entries stay. If the table turns out to be damaged, strInfo already holds the date, sizes and
// description although an error is returned.
tResult cIndexedFileHelper::QueryFileInfo(const cString& strFile, cString& strInfo,
                                          cStringList& lstExtensions)
{
    strInfo = cString();
    cFile oFile;
    tResult nResult = oFile.Open(strFile, g_nOpenRead);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    tFileHeader sHeader;
    nResult = oFile.ReadAll(&sHeader, g_nHeaderSize);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    if (!IsValidHeader(sHeader))
    {
        return ERR_FAILED;
    }
    // A first-generation header is used as stored (little endian) and its
    // records stay unconverted: its byte-order byte means nothing.
    tBool bConverted = true;
    nResult = Stream2FileHeader(&sHeader);
    // Unlike GetHeader and GetExtension, this query accepts first-generation files, provided the
    // platform is little endian like their fields.
    if (nResult == ERR_INVALID_VERSION)
    {
        if (__get_platform_byteorder() != 1)
        {
            log::add_entry(
                log::Error,
                "Little endian VEXO 1.x files are not supported on big endian architectures.",
                VEXO_IFH_SOURCE);
            return ERR_NOT_SUPPORTED;
        }
        bConverted = false;
    }
    else if (nResult.IsFailed())
    {
        return nResult;
    }

    tDateTime sDateTime;
    GetDateTime(sHeader, &sDateTime);

    const tUInt64 nFileSize = FileSizeOf(oFile);
    tFloat64 fData = 0;
    tFloat64 fFile = 0;
    const tChar* strDataUnit = "";
    const tChar* strFileUnit = "";
    Scale(sHeader.ui64DataSize, fData, strDataUnit);
    Scale(nFileSize, fFile, strFileUnit);
    // The text starts with a line break, and a data size of 1572864 shows as "1.5 MB". A file
    // without a time shows "00.00.0000 00:00".
    strInfo = cString::Format(
        "\n%02d.%02d.%04d %02d:%02d [Data: %.01f %s / File: %.01f %s]",
        static_cast<tInt>(sDateTime.ui16Day), static_cast<tInt>(sDateTime.ui16Month),
        static_cast<tInt>(sDateTime.ui16Year), static_cast<tInt>(sDateTime.ui16Hour),
        static_cast<tInt>(sDateTime.ui16Minute), fData, strDataUnit, fFile, strFileUnit);

    // A description that fills its field has no terminator, so the length is bounded by the field
    // width.
    const tChar* pDescriptionEnd =
        static_cast<const tChar*>(std::memchr(sHeader.strDescription, '\0', g_nDescriptionSize));
    const tSize nDescriptionLength =
        pDescriptionEnd == nullptr ? g_nDescriptionSize
                                   : static_cast<tSize>(pDescriptionEnd - sHeader.strDescription);
    cString strDescription(
        TerminatedCopy<g_nDescriptionSize>(sHeader.strDescription, nDescriptionLength).data());
    // A description of nothing but blanks is trimmed to empty and adds no line.
    strDescription.Trim();
    if (!strDescription.IsEmpty())
    {
        strInfo.Append('\n');
        strInfo.Append(strDescription);
    }

    std::unique_ptr<tFileExtension[]> pTable;
    nResult = ReadExtensionTable(oFile, sHeader, nFileSize, bConverted, 0, pTable);
    if (nResult.IsFailed())
    {
        // A short read of a table that fits is still a device failure.
        return nResult == ERR_MEMORY ? nResult : tResult(ERR_DEVICE_IO);
    }
    for (tInt32 i = 0; i < sHeader.i32ExtensionCount; ++i)
    {
        const tFileExtension& sExtension = pTable[static_cast<tSize>(i)];
        // Only the position is tested, as no extension data is read here. One bad position fails
        // the whole query, with the identifiers of the earlier records already in the list.
        if (sExtension.ui64DataPos > nFileSize || !SeekTo(oFile, sExtension.ui64DataPos))
        {
            return ERR_DEVICE_IO;
        }
        lstExtensions.Append(cString(TerminatedCopy<g_nIdentifierSize>(sExtension.strIdentifier,
                                                                       IdentifierLength(sExtension))
                                         .data()));
    }
    return ERR_NOERROR;
}

// Looks up an extension by its exact identifier and returns its record, in platform order, and a
// copy of its data. The buffer comes from new tUInt8[] and passes to the caller, who has to
// release it with delete[]. If an identifier occurs twice, the first record wins.
tResult cIndexedFileHelper::GetExtension(const cString& strFile, const cString& strIdentifier,
                                         IIndexedFile::tagFileExtension* pExtension, tVoid** ppData)
{
    if (pExtension == nullptr || ppData == nullptr)
    {
        return ERR_POINTER;
    }
    cFile oFile;
    tResult nResult = oFile.Open(strFile, g_nOpenRead);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    tFileHeader sHeader;
    if (oFile.ReadAll(&sHeader, g_nHeaderSize).IsFailed() || !IsValidHeader(sHeader))
    {
        return ERR_FAILED;
    }
    nResult = Stream2FileHeader(&sHeader);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    const tUInt64 nFileSize = FileSizeOf(oFile);
    std::unique_ptr<tFileExtension[]> pTable;
    nResult = ReadExtensionTable(oFile, sHeader, nFileSize, true, 0, pTable);
    if (nResult.IsFailed())
    {
        return nResult == ERR_MEMORY ? nResult : tResult(ERR_DEVICE_IO);
    }
    for (tInt32 i = 0; i < sHeader.i32ExtensionCount; ++i)
    {
        const tFileExtension& sExtension = pTable[static_cast<tSize>(i)];
        const tUInt64 nPos = sExtension.ui64DataPos;
        // The seek comes before the comparison, so on a match the file already stands at the data.
        // A bad position in a record ahead of the wanted one ends the search with an error;
        // records after the match are not looked at.
        if (nPos > nFileSize || !SeekTo(oFile, nPos))
        {
            return ERR_DEVICE_IO;
        }
        if (!IdentifierEquals(sExtension, strIdentifier.GetPtr(), strIdentifier.GetLength()))
        {
            continue;
        }
        const tUInt64 nSize = sExtension.ui64DataSize;
        // The subtraction cannot wrap, since nPos was checked against the size above. With a size
        // of 1000 and data at 900, up to 100 bytes pass. Testing before the allocation keeps a
        // damaged size from requesting a huge buffer.
        if (nSize > nFileSize - nPos)
        {
            return ERR_DEVICE_IO;
        }
        // An extension of size 0 still gets a non-null buffer, which the caller has to release as
        // well.
        tUInt8* pData = new (std::nothrow) tUInt8[static_cast<tSize>(nSize)];
        if (pData == nullptr)
        {
            return ERR_MEMORY;
        }
        if (detail::ReadExactly(oFile, pData, nSize).IsFailed())
        {
            delete[] pData;
            *ppData = nullptr;
            return ERR_DEVICE_IO;
        }
        *ppData = pData;
        std::memcpy(pExtension, &sExtension, g_nExtensionSize);
        return ERR_NOERROR;
    }
    return ERR_NOT_FOUND;
}

// Adds an extension or replaces the one with the same identifier. The table lies behind the
// extension data, so new or larger data pushes it back, and the header must then be rewritten to
// point to it. The caller's record supplies everything but the data position, which is worked out
// here and not reported back through pExtension.
tResult cIndexedFileHelper::WriteExtension(const cString& strFile,
                                           IIndexedFile::tagFileExtension* pExtension,
                                           const tVoid* pData)
{
    if (pExtension == nullptr)
    {
        return ERR_POINTER;
    }
    // The "GUID" extension cannot be written through this method; the call is refused before the
    // file is opened.
    if (IdentifierEquals(*pExtension, "GUID", 4))
    {
        return ERR_ACCESS_DENIED;
    }
    const tUInt64 nNewSize = pExtension->ui64DataSize;
    if (pData == nullptr && nNewSize != 0)
    {
        return ERR_POINTER;
    }
    // Opening for reading and writing would create a missing file.
    if (!cFileSystem::Exists(strFile))
    {
        return ERR_FILE_NOT_FOUND;
    }
    cFile oFile;
    tResult nResult = oFile.Open(strFile, cFile::OM_ReadWrite);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    tFileHeader sHeader;
    nResult = oFile.ReadAll(&sHeader, g_nHeaderSize);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    if (!IsValidHeader(sHeader))
    {
        return ERR_FAILED;
    }
    nResult = Stream2FileHeader(&sHeader);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    // From here on the header and the table can be written back just as they are in memory,
    // because the file has the platform's order.
    if (NeedsSwap(sHeader))
    {
        log::add_entry(log::Error,
                       "Extension write Support is currently not available for mixed byte ordering "
                       "(file/architecture)",
                       VEXO_IFH_SOURCE);
        return ERR_NOT_SUPPORTED;
    }

    const tUInt64 nFileSize = FileSizeOf(oFile);
    std::unique_ptr<tFileExtension[]> pTable;
    // The one spare record is the slot that a new extension takes when the table is appended to.
    nResult = ReadExtensionTable(oFile, sHeader, nFileSize, true, 1, pTable);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    const tInt32 nCount = sHeader.i32ExtensionCount;
    const tUInt64 nTablePos = sHeader.ui64ExtensionOffset;
    // The product cannot overflow: ReadExtensionTable has already found that many records to fit
    // inside the file.
    const tUInt64 nTableSize = static_cast<tUInt64>(nCount) * g_nExtensionSize;
    // Everything written must stay addressable by a signed file position.
    const tUInt64 nMaxPos = static_cast<tUInt64>(std::numeric_limits<tFilePos>::max());
    if (nNewSize > nMaxPos - nFileSize - nTableSize - g_nExtensionSize ||
        nCount == std::numeric_limits<tInt32>::max())
    {
        return ERR_OUT_OF_RANGE;
    }

    tInt32 nFound = -1;
    for (tInt32 i = 0; i < nCount; ++i)
    {
        if (IdentifierEquals(pTable[static_cast<tSize>(i)], pExtension->strIdentifier,
                             IdentifierLength(*pExtension)))
        {
            nFound = i;
            break;
        }
    }

    if (nFound < 0)
    {
        // The new data goes where the table began and the table follows it with one more record.
        // With the table at 5000 and 300 bytes of data, the data takes 5000 to 5299 and the table
        // moves to 5300.
        tFileExtension& sNew = pTable[static_cast<tSize>(nCount)];
        std::memcpy(&sNew, pExtension, g_nExtensionSize);
        sNew.ui64DataPos = nTablePos;
        if (!SeekTo(oFile, nTablePos))
        {
            return ERR_DEVICE_IO;
        }
        nResult = detail::WriteExactly(oFile, pData, nNewSize);
        if (nResult.IsFailed())
        {
            return nResult;
        }
        // Needs no seek, as the position after the data is the table's new start. This also holds
        // for empty data, where the table is rewritten in its old place.
        nResult = detail::WriteExactly(oFile, pTable.get(), nTableSize + g_nExtensionSize);
        if (nResult.IsFailed())
        {
            return nResult;
        }
        sHeader.i32ExtensionCount = nCount + 1;
        sHeader.ui64ExtensionOffset = nTablePos + nNewSize;
    }
    else
    {
        tFileExtension& sOld = pTable[static_cast<tSize>(nFound)];
        const tUInt64 nPos = sOld.ui64DataPos;
        const tUInt64 nOldSize = sOld.ui64DataSize;
        // The data must lie between the header and the table, else writing
        // it would overwrite either.
        if (nPos < g_nHeaderSize || nPos > nTablePos || nOldSize > nTablePos - nPos)
        {
            return ERR_INVALID_FILE;
        }
        // Data that fits is written in place. The table keeps its position and count, so the
        // header needs no update and the method returns early. Shrinking from 100 to 60 bytes
        // leaves a gap of 40 that the record no longer counts.
        if (nNewSize <= nOldSize)
        {
            std::memcpy(&sOld, pExtension, g_nExtensionSize);
            sOld.ui64DataPos = nPos;
            if (!SeekTo(oFile, nPos))
            {
                return ERR_DEVICE_IO;
            }
            nResult = detail::WriteExactly(oFile, pData, nNewSize);
            if (nResult.IsFailed())
            {
                return nResult;
            }
            if (!SeekTo(oFile, nTablePos))
            {
                return ERR_DEVICE_IO;
            }
            return detail::WriteExactly(oFile, pTable.get(), nTableSize);
        }

        // The tail is whatever lies between the next extension's data and the table. For the last
        // record it is empty, as nTailStart then equals nTablePos.
        const tUInt64 nTailStart =
            nFound + 1 < nCount ? pTable[static_cast<tSize>(nFound) + 1].ui64DataPos : nTablePos;
        // A gap behind the old data is allowed, since shrinking creates one, but a next extension
        // that starts inside the old data is refused.
        if (nTailStart < nPos + nOldSize || nTailStart > nTablePos)
        {
            return ERR_INVALID_FILE;
        }
        // Only data inside the tail moves; anything else would be lost or
        // point into the wrong bytes afterwards.
        for (tInt32 j = nFound + 1; j < nCount; ++j)
        {
            const tFileExtension& sFollowing = pTable[static_cast<tSize>(j)];
            if (sFollowing.ui64DataPos < nTailStart || sFollowing.ui64DataPos > nTablePos ||
                sFollowing.ui64DataSize > nTablePos - sFollowing.ui64DataPos)
            {
                return ERR_INVALID_FILE;
            }
        }
        // The tail has to be in memory before the new data is written, because that data runs over
        // its old place.
        const tUInt64 nTailSize = nTablePos - nTailStart;
        std::unique_ptr<tUInt8[]> pTail(new (std::nothrow) tUInt8[static_cast<tSize>(nTailSize)]);
        if (!pTail)
        {
            return ERR_MEMORY;
        }
        if (!SeekTo(oFile, nTailStart))
        {
            return ERR_DEVICE_IO;
        }
        nResult = detail::ReadExactly(oFile, pTail.get(), nTailSize);
        if (nResult.IsFailed())
        {
            return nResult;
        }
        if (!SeekTo(oFile, nPos))
        {
            return ERR_DEVICE_IO;
        }
        nResult = detail::WriteExactly(oFile, pData, nNewSize);
        if (nResult.IsFailed())
        {
            return nResult;
        }
        // Follows straight on the new data, so whatever gap there was behind the old data
        // disappears.
        nResult = detail::WriteExactly(oFile, pTail.get(), nTailSize);
        if (nResult.IsFailed())
        {
            return nResult;
        }
        // May be negative when a gap behind the old data is closed.
        const tInt64 nGrowth =
            static_cast<tInt64>(nPos + nNewSize) - static_cast<tInt64>(nTailStart);
        // With data at 1000, the tail at 1100, the table at 1500 and a new size of 250, nGrowth is
        // 1250 - 1100 = 150: a record at 1100 moves to 1250 and the table to 1650. If 60 bytes at
        // 1000 grow to 80 in front of the same tail, nGrowth is 1080 - 1100 = -20.
        for (tInt32 j = nFound + 1; j < nCount; ++j)
        {
            tFileExtension& sFollowing = pTable[static_cast<tSize>(j)];
            sFollowing.ui64DataPos =
                static_cast<tUInt64>(static_cast<tInt64>(sFollowing.ui64DataPos) + nGrowth);
        }
        sHeader.ui64ExtensionOffset =
            static_cast<tUInt64>(static_cast<tInt64>(nTablePos) + nGrowth);
        // The caller's record brings its own position, so the old one is put back after the copy.
        std::memcpy(&sOld, pExtension, g_nExtensionSize);
        sOld.ui64DataPos = nPos;
        // The position after the tail is exactly the new table offset: 1250 plus a tail of 400
        // bytes gives 1650.
        nResult = detail::WriteExactly(oFile, pTable.get(), nTableSize);
        if (nResult.IsFailed())
        {
            return nResult;
        }
    }

    // Reached after an append or a move, with the data and the table already written. The header
    // goes last, because it holds the new count and table offset.
    if (!SeekTo(oFile, 0))
    {
        return ERR_DEVICE_IO;
    }
    // Changes no field, as files of the other byte order were turned away above; the call only
    // repeats the checks before the header is stored.
    nResult = Stream2FileHeader(&sHeader);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    return oFile.WriteAll(&sHeader, g_nHeaderSize);
}

} // namespace vexo_util
