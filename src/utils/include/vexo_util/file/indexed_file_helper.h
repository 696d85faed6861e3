// Helpers for the headers of DAT recordings (container identifier "IFHD"):
// the 2048-byte file header, the table of named extensions, a one-line
// description, MD5 side files and the unpacking of ".bz2" recordings.
//
//   IIndexedFile::tagFileHeader sHeader;
//   if (cIndexedFileHelper::GetHeader("rec.dat", &sHeader).IsOk())
//   {
//       // sHeader is in the platform's byte order now
//   }
//
// Every count, position and size taken from a file is checked against the
// file's size before anything is allocated or read, so a damaged recording
// gives an error result.
#ifndef VEXO_UTIL_FILE_INDEXED_FILE_HELPER_H
#define VEXO_UTIL_FILE_INDEXED_FILE_HELPER_H

#include <vexo_util/core/datetime.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/string_list.h>
#include <vexo_util/core/types.h>

namespace vexo_util
{

/// The records of a DAT recording as far as the helpers use them. Fields
/// named "Converted" are byte-swapped but not interpreted; "Unconverted"
/// fields are kept as stored.
class IIndexedFile
{
public:
#pragma pack(push, 1)
    struct tagFileHeader
    {
        /// The four characters "IFHD".
        tUInt32 ui32FileId;
        tUInt32 ui32VersionId;
        tUInt32 ui32Converted8;
        tInt32 i32ExtensionCount;
        tUInt64 ui64ExtensionOffset;
        tUInt64 ui64Converted24;
        tUInt64 ui64DataSize;
        tUInt64 ui64Converted40;
        tUInt64 ui64Converted48;
        tUInt64 ui64Converted56;
        /// Seconds since 1970-01-01 UTC; 0 means none.
        tUInt64 ui64FileTime;
        /// 1 little endian, 2 big endian; stays in the file's order.
        tUInt8 ui8ByteOrder;
        tUInt64 ui64Converted73;
        tUInt8 ui8Unconverted81;
        tUInt64 ui64Converted82;
        tUInt64 ui64Converted90;
        tUInt64 ui64Converted98;
        tUInt8 ui8Untouched106[30];
        /// Terminated unless it fills the field.
        tChar strDescription[1912];
    };

    struct tagFileExtension
    {
        /// Terminated within the field (a record without terminator is
        /// read up to the field's end).
        tChar strIdentifier[384];
        tUInt16 ui16Converted384;
        tUInt16 ui16Unconverted386;
        tUInt32 ui32Converted388;
        tUInt32 ui32Converted392;
        tUInt32 ui32Converted396;
        tUInt64 ui64DataPos;
        tUInt64 ui64DataSize;
        tUInt8 ui8Untouched416[96];
    };

    struct tagChunkHeader
    {
        tUInt64 ui64Converted0;
        tUInt32 ui32Converted8;
        tUInt32 ui32Converted12;
        tUInt32 ui32Converted16;
        tUInt16 ui16Converted20;
        tUInt16 ui16Converted22;
        tUInt64 ui64Converted24;
    };

    struct tagChunkRef
    {
        tUInt64 ui64Converted0;
        tUInt32 ui32Converted8;
        tUInt16 ui16Converted12;
        tUInt16 ui16Converted14;
        tUInt64 ui64Converted16;
        tUInt64 ui64Converted24;
        tUInt64 ui64Converted32;
        tUInt32 ui32Converted40;
    };

    struct tagStreamRef
    {
        tUInt32 ui32Converted0;
    };

    struct tagAdditionalIndexInfo
    {
        tUInt64 ui64Converted0;
        tUInt32 ui32Converted8;
    };

    struct tagStreamInfoHeader
    {
        tUInt64 ui64Converted0;
        tUInt64 ui64Converted8;
        tUInt64 ui64Converted16;
        tUInt32 ui32Converted24;
    };
#pragma pack(pop)
};

static_assert(sizeof(IIndexedFile::tagFileHeader) == 2048, "the file header has 2048 bytes");
static_assert(sizeof(IIndexedFile::tagFileExtension) == 512, "an extension record has 512 bytes");

/// Static helpers only; they hold no locks (the extraction cache has its
/// own).
class cIndexedFileHelper
{
public:
    /**
     * Reads the header and converts it into @p pHeader.
     * @retval ERR_POINTER         @p pHeader is null
     * @retval ERR_INVALID_FILE    no "IFHD" identifier
     * @retval ERR_INVALID_VERSION a first-generation header (0x100, 0x110)
     * @retval ERR_NOT_SUPPORTED   a byte-order byte other than 1 or 2
     * Open and read failures are passed on.
     */
    static tResult GetHeader(const cString& strFile, IIndexedFile::tagFileHeader* pHeader);

    /**
     * Writes the description (flag 1) and/or the file time (flag 2) of
     * @p pHeader into the stored header; every other
     * stored byte stays. Flags 0: success without touching the file.
     * @retval ERR_FILE_NOT_FOUND  the file does not exist
     * @retval ERR_INVALID_FILE    no "IFHD" identifier
     * @retval ERR_INVALID_VERSION a first-generation header
     * @retval ERR_FAILED          the seek back to 0 failed
     */
    static tResult UpdateHeader(const cString& strFile, const IIndexedFile::tagFileHeader* pHeader,
                                tUInt32 nFlags);

    /// A line feed, "dd.mm.yyyy hh:mm [Data: x unit / File: y unit]" and
    /// the trimmed description on its own line when there is one.
    static tResult QueryFileInfo(const cString& strFile, cString& strInfo);

    /**
     * The same; appends the identifiers of the extensions to
     * @p lstExtensions.
     * @retval ERR_FAILED        not a DAT file
     * @retval ERR_NOT_SUPPORTED a first-generation file on a big-endian host
     * @retval ERR_DEVICE_IO     the extension table or an extension's data
     *                           lies outside the file (also a negative count)
     * @retval ERR_MEMORY        the table cannot be held
     */
    static tResult QueryFileInfo(const cString& strFile, cString& strInfo,
                                 cStringList& lstExtensions);

    /**
     * Reads the record and data of the extension named @p strIdentifier
     * (exact, case-sensitive). On success *@p ppData is a new block of the
     * data size that the caller releases with delete[] (as tUInt8*).
     * @retval ERR_POINTER   @p pExtension or @p ppData is null
     * @retval ERR_FAILED    not a DAT file or the header cannot be read
     * @retval ERR_DEVICE_IO the table or the extension's data lies outside
     *                       the file, or cannot be read
     * @retval ERR_MEMORY    the table or the data cannot be held
     * @retval ERR_NOT_FOUND no extension of that name
     */
    static tResult GetExtension(const cString& strFile, const cString& strIdentifier,
                                IIndexedFile::tagFileExtension* pExtension, tVoid** ppData);

    /**
     * Adds or replaces the extension that @p pExtension names, with its
     * data size of bytes from @p pData; the record is only read.
     * @retval ERR_ACCESS_DENIED  the identifier "GUID"
     * @retval ERR_POINTER        a null record, or null data for a size
     *                            other than 0
     * @retval ERR_FILE_NOT_FOUND the file does not exist
     * @retval ERR_FAILED         not a DAT file
     * @retval ERR_NOT_SUPPORTED  the file's byte order is not the host's
     * @retval ERR_DEVICE_IO      a position outside the file or a seek that
     *                            does not land
     * @retval ERR_INVALID_FILE   extensions whose data overlap or lie behind
     *                            the table, so that nothing can be moved
     */
    static tResult WriteExtension(const cString& strFile,
                                  IIndexedFile::tagFileExtension* pExtension, const tVoid* pData);

    /**
     * Writes the file's MD5 digest as the whole text of the side file (the
     * name with the extension "md5sum").
     * @retval ERR_UNEXPECTED    the digest cannot be calculated
     * @retval ERR_ACCESS_DENIED the side file cannot be written
     */
    static tResult CreateChecksumFile(const cFilename& strFile, cString& strError);

    /**
     * Checks the file against the first 32 characters of its side file
     * (@p strChecksumFile, or the name with the extension "md5sum" when that
     * is empty). No side file: success.
     * @retval ERR_OPEN_FAILED  the side file cannot be read
     * @retval ERR_INVALID_FILE a short side file or a different digest
     */
    static tResult CheckFile(const cFilename& strFile, cString& strError,
                             const cFilename& strChecksumFile);

    /// Success when the file has 2048 bytes or more and starts with "IFHD";
    /// ERR_FAILED otherwise (open failures are passed on).
    static tResult IsVEXODatfile(const cFilename& strFile);

    /**
     * @p strUsable becomes a checked, uncompressed recording: the file
     * itself, or for a ".bz2" file its copy unpacked into a private folder
     * (mode 0700) under a name unique to the source's full path. Results
     * are cached per process while the usable file exists.
     * @retval ERR_INVALID_FILE  neither a DAT file nor ".bz2", or the check
     *                           failed
     * @retval ERR_ACCESS_DENIED the private folder cannot be had
     */
    static tResult ExtractAndCheckDatIfNecessary(const cFilename& strFile, cFilename& strUsable,
                                                 cString& strError);

    /**
     * Converts a header in place to the platform's byte order; the
     * byte-order byte keeps the file's order, so a second call turns it back.
     * @retval ERR_POINTER         null
     * @retval ERR_INVALID_FILE    no "IFHD" identifier
     * @retval ERR_INVALID_VERSION a first-generation header
     * @retval ERR_NOT_SUPPORTED   a byte-order byte other than 1 or 2
     */
    static tResult Stream2FileHeader(IIndexedFile::tagFileHeader* pHeader);

    // The record converters swap when the header's byte-order byte is not
    // the platform's. ERR_POINTER for a null record; the header is not
    // checked.

    static tResult Stream2FileHeaderExtension(const IIndexedFile::tagFileHeader* pHeader,
                                              IIndexedFile::tagFileExtension* pExtension,
                                              int nCount);
    static tResult Stream2ChunkHeader(const IIndexedFile::tagFileHeader* pHeader,
                                      IIndexedFile::tagChunkHeader* pChunkHeader);
    static tResult Stream2ChunkRef(const IIndexedFile::tagFileHeader* pHeader,
                                   IIndexedFile::tagChunkRef* pChunkRef);
    static tResult Stream2StreamRef(const IIndexedFile::tagFileHeader* pHeader,
                                    IIndexedFile::tagStreamRef* pStreamRef);
    static tResult Stream2AdditonalIndexInfo(const IIndexedFile::tagFileHeader* pHeader,
                                             IIndexedFile::tagAdditionalIndexInfo* pInfo);
    static tResult Stream2StreamInfoHeader(const IIndexedFile::tagFileHeader* pHeader,
                                           IIndexedFile::tagStreamInfoHeader* pStreamInfoHeader);
};

/**
 * Breaks the header's file time down in the local time zone; all fields 0
 * for a file time of 0. First-generation headers (0x100, 0x110) count the
 * month from 0 and store the hour minus 1 (an hour of 0 stays 0).
 * @retval ERR_POINTER @p pDateTime is null
 * @retval ERR_UNKNOWN the time cannot be broken down or its year does not
 *                     fit the record
 */
tResult GetDateTime(IIndexedFile::tagFileHeader sHeader, tDateTime* pDateTime);

} // namespace vexo_util

#endif // VEXO_UTIL_FILE_INDEXED_FILE_HELPER_H
