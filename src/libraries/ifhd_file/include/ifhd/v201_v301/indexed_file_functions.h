// Functions that work on a DAT file by its name without keeping it open:
// check it, read its header or date, change its description or date in
// place, describe it in one line, read one extension, add or replace one
// extension. Each opens its own file object and closes it on every way out.
// Only the layout of the versions 0x200 to 0x500 is handled; 0x100 and
// 0x110 are refused with "unsupported file version".
//
//   FileHeader header;
//   getHeader("drive.dat", header);        // host byte order
//   std::string info;
//   queryFileInfo("drive.dat", info);      // "\n03.03.2021 14:05 [Data: ...]"
#ifndef IFHD_V201_V301_INDEXED_FILE_FUNCTIONS_H
#define IFHD_V201_V301_INDEXED_FILE_FUNCTIONS_H

#include <ifhd/v201_v301/records.h>

#include <ku_util/datetime/datetime.h>
#include <ku_util/filesystem/path.h>

#include <cstdint>
#include <list>
#include <string>

namespace ifhd
{
namespace v201_v301
{

/// Bits of updateHeader's parts.
constexpr uint32_t update_description = 0x1;
constexpr uint32_t update_file_time = 0x2;

/// Returns when @p header starts with "IFHD"; otherwise std::runtime_error
/// "<path> is not a valid DAT file".
void CheckIfValidFile(const FileHeader& header, const std::string& path);

/// Returns when @p fileName starts with a container header; otherwise the
/// failure of opening, of reading 2048 bytes ("end of file") or of
/// CheckIfValidFile.
void isIfhdFile(const std::string& fileName);

/// The file's header in host byte order.
void getHeader(const std::string& fileName, FileHeader& header);

/// The date of a header in host order, as IndexedFile::getDateTime gives
/// it: local time of file_time for the versions of this layout (empty for
/// 0), microseconds since Julian day 0 for any other version.
ku_util::datetime::DateTime getDateTimeHelper(const FileHeader& header);
ku_util::datetime::DateTime getDateTime(const ku_util::filesystem::Path& path);

/// Writes the description (update_description) and/or file_time
/// (update_file_time, in the stored byte order) of @p header, which is in
/// host order, into the stored header; nothing else changes. Parts 0: the
/// file is not touched. A missing file: "file does not exist: <name>".
void updateHeader(const std::string& fileName, const FileHeader& header, uint32_t parts);

/// One line: "\ndd.mm.yyyy hh:mm [Data: x unit / File: y unit]", then "\n"
/// and the trimmed description when it is not empty.
void queryFileInfo(const std::string& fileName, std::string& info);
/// The same; appends the extension names in table order to @p names.
void queryFileInfo(const std::string& fileName, std::string& info, std::list<std::string>& names);

/// The first extension named exactly @p name: its record in host order and
/// a new block of its data (array delete). None: std::runtime_error
/// "extension not found: <name>".
void getExtension(const std::string& fileName, const std::string& name, FileExtension& record,
                  uint8_t*& data);

/// Adds the extension that @p record names with its data_size bytes from
/// @p data, or replaces the first one of that name; record.data_position is
/// ignored. "GUID" is refused (std::invalid_argument), so are files in the
/// other byte order, missing files and tables whose blocks overlap, lie
/// inside the header or behind the table ("invalid extension table").
void writeExtension(const std::string& fileName, const FileExtension& record, const void* data);

} // namespace v201_v301
} // namespace ifhd

#endif // IFHD_V201_V301_INDEXED_FILE_FUNCTIONS_H
