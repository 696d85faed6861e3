/*
 * Extracts the files attached to DAT files and collects the tags of their configurations. For each
 * file, the extension table in the DAT file is searched for two named records: the archive, which
 * is streamed into extract_archive, and an optional configuration text, which goes to
 * cAttachedTags. One cAttachedTags object serves the whole list, so tags of several files merge. A
 * data position of 0 marks a record that was not found.
 */
#include <vexoattachedfiles/attached_files_extraction.h>

#include <vexoattachedfiles/file_stream_wrapper.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/enable_object_ptr_from_this.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/file.h>
#include <vexo_util/file/indexed_file_helper.h>

#include <cstring>

namespace attached_files
{
namespace ant
{

using vexo_util::cFilename;
using vexo_util::cString;
using vexo_util::IIndexedFile;

namespace
{

constexpr const tChar* g_strArchiveExtension = "attached_files";
constexpr const tChar* g_strConfigurationExtension = "attached_files_configuration";
/// A stored configuration text larger than this is taken for damage.
constexpr tUInt64 g_nMaxConfigurationSize = 16 * 1024 * 1024;

// The identifier need not be terminated when it fills its field, hence strnlen. Comparing the
// lengths as well keeps the two names apart, as one is a prefix of the other: 14 characters
// against 28.
tBool HasName(const IIndexedFile::tagFileExtension& sRecord, const tChar* strName)
{
    const size_t nLength = ::strnlen(sRecord.strIdentifier, sizeof(sRecord.strIdentifier));
    return nLength == std::strlen(strName) && std::memcmp(sRecord.strIdentifier, strName, nLength) == 0;
}

tResult SeekTo(vexo_util::cFile& oFile, tUInt64 nPosition)
{
    // The position is an unsigned number read from the file. The range is checked first because
    // the cast would otherwise turn a large value negative; success then means that the position
    // reached is the one asked for.
    if (nPosition > static_cast<tUInt64>(INT64_MAX) ||
        oFile.SetFilePos(static_cast<vexo_util::tFilePos>(nPosition), vexo_util::cFile::FP_Begin) !=
            static_cast<vexo_util::tFilePos>(nPosition))
    {
        return tResult(ERR_IO_INCOMPLETE, "Unable to seek in the DAT file", __LINE__, __FILE__, __func__);
    }
    return ERR_NOERROR;
}

tResult find_attached_files_extensions(vexo_util::cFile& oFile, IIndexedFile::tagFileExtension& sArchive,
                                       IIndexedFile::tagFileExtension& sConfiguration)
{
    IIndexedFile::tagFileHeader sHeader;
    // Reads from the current position, so the file has to be freshly opened.
    VEXO_DAVA_RETURN_IF_FAILED(oFile.ReadAll(&sHeader, sizeof(sHeader)));
    // A header it cannot convert still names the table as far as it goes.
    vexo_util::cIndexedFileHelper::Stream2FileHeader(&sHeader);
    VEXO_DAVA_RETURN_IF_FAILED(SeekTo(oFile, sHeader.ui64ExtensionOffset));
    // These zeros are what extract_from tests for when the loop finds no matching record.
    sArchive.ui64DataPos = 0;
    sConfiguration.ui64DataPos = 0;
    for (tInt32 i = 0; i < sHeader.i32ExtensionCount; ++i)
    {
        IIndexedFile::tagFileExtension sRecord;
        VEXO_DAVA_RETURN_IF_FAILED(oFile.ReadAll(&sRecord, sizeof(sRecord)));
        // The conversion of a record is given the file header, so the header has to be converted
        // before the loop.
        vexo_util::cIndexedFileHelper::Stream2FileHeaderExtension(&sHeader, &sRecord, 1);
        if (HasName(sRecord, g_strArchiveExtension))
        {
            // There is no early exit from the loop: of several records with this name the last one
            // wins.
            sArchive = sRecord;
        }
        else if (HasName(sRecord, g_strConfigurationExtension))
        {
            sConfiguration = sRecord;
        }
    }
    return ERR_NOERROR;
}

// The archive is unpacked before the configuration is looked at, so a failure over the
// configuration leaves the extracted files on disk. Without a configuration record
// strConfiguration is not touched.
tResult extract_from(const cFilename& strFile, const cFilename& strDestination, cString& strConfiguration)
{
    vexo_util::cFile oFile;
    VEXO_DAVA_RETURN_IF_FAILED(oFile.Open(strFile, vexo_util::cFile::OM_Read));
    IIndexedFile::tagFileExtension sArchive;
    IIndexedFile::tagFileExtension sConfiguration;
    std::memset(&sArchive, 0, sizeof(sArchive));
    std::memset(&sConfiguration, 0, sizeof(sConfiguration));
    VEXO_DAVA_RETURN_IF_FAILED(find_attached_files_extensions(oFile, sArchive, sConfiguration));
    if (sArchive.ui64DataPos == 0)
    {
        const cString strMessage = cString::Format("There are no files attached to '%s'", strFile);
        return tResult(ERR_NOT_FOUND, strMessage.GetPtr(), __LINE__, __FILE__, __func__);
    }
    {
        // Sizes beyond 63 bits end at the file's end all the same.
        const tInt64 nStart = sArchive.ui64DataPos > static_cast<tUInt64>(INT64_MAX)
                                  ? INT64_MAX
                                  : static_cast<tInt64>(sArchive.ui64DataPos);
        const tInt64 nSize = sArchive.ui64DataSize > static_cast<tUInt64>(INT64_MAX)
                                 ? INT64_MAX
                                 : static_cast<tInt64>(sArchive.ui64DataSize);
        // The stream gets the same oFile that is read again below; the inner block drops this
        // reference to it before the file is positioned for the configuration.
        vexo::dava::ant::object_ptr<cFileStreamWrapper> pStream =
            vexo::dava::ant::make_object_ptr<cFileStreamWrapper>(oFile, nStart, nSize);
        if (!pStream)
        {
            return tResult(ERR_MEMORY, "Unable to create the archive stream", __LINE__, __FILE__, __func__);
        }
        VEXO_DAVA_RETURN_IF_FAILED(extract_archive(*pStream, strDestination));
    }
    if (sConfiguration.ui64DataPos != 0)
    {
        const vexo_util::tFileSize nFileSize = oFile.GetSize();
        const tUInt64 nSize = sConfiguration.ui64DataSize;
        // The position is compared first so that the unsigned subtraction cannot wrap. In a file
        // of 1000 bytes with the text at 900, a size of 100 passes and 101 is refused. The size
        // limit also keeps the casts to size_t and tInt below lossless.
        if (nFileSize < 0 || nSize > g_nMaxConfigurationSize || sConfiguration.ui64DataPos > static_cast<tUInt64>(nFileSize) ||
            nSize > static_cast<tUInt64>(nFileSize) - sConfiguration.ui64DataPos)
        {
            const cString strMessage = cString::Format("Invalid attachment configuration size in '%s'", strFile);
            return tResult(ERR_INVALID_FILE, strMessage.GetPtr(), __LINE__, __FILE__, __func__);
        }
        VEXO_DAVA_RETURN_IF_FAILED(SeekTo(oFile, sConfiguration.ui64DataPos));
        std::string strText(static_cast<size_t>(nSize), '\0');
        if (nSize > 0)
        {
            VEXO_DAVA_RETURN_IF_FAILED(oFile.ReadAll(&strText[0], static_cast<tInt>(nSize)));
        }
        // Taken over as a C string, so the text ends at its first NUL byte.
        strConfiguration = cString(strText.c_str());
    }
    return ERR_NOERROR;
}

} // namespace

// Works through the files in list order and stops at the first failure. Files extracted until then
// remain, but mapTags is filled only after the whole list has succeeded.
tResult extract_attached_files_from(const std::list<cFilename>& lstFiles, const cString& strDestination,
                                    std::map<cString, cString>& mapTags)
{
    try
    {
        cAttachedTags oTags{cFilename(strDestination)};
        for (const cFilename& strFile : lstFiles)
        {
            cString strConfiguration;
            // The destination is taken from oTags, so that the files land below the same directory
            // that the tag values name.
            VEXO_DAVA_RETURN_IF_FAILED(extract_from(strFile, oTags.GetDestination(), strConfiguration));
            if (!strConfiguration.IsEmpty())
            {
                VEXO_DAVA_RETURN_IF_FAILED(oTags.Add(strConfiguration));
            }
        }
        oTags.GetTags(mapTags);
        return ERR_NOERROR;
    }
    catch (...)
    {
        return vexo::dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
}

// The configurations are still parsed here, so one that cannot be parsed fails this overload too;
// only the tags are dropped.
tResult extract_attached_files_from(const std::list<cFilename>& lstFiles, const cString& strDestination)
{
    std::map<cString, cString> mapTags;
    return extract_attached_files_from(lstFiles, strDestination, mapTags);
}

} // namespace ant
} // namespace attached_files
