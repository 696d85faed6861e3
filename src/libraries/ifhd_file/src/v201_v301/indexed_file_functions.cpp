/*
 * Works on an indexed file by name, without a reader object: it checks the signature, reads or
 * patches the header, summarises the file, and reads or writes single extensions. Each public
 * function that takes a file name opens the file for the length of the call. Readers convert
 * header and table to host byte order and check the table against the file size before allocating.
 * Writers either keep the stored header in the file's own byte order or refuse a file whose order
 * differs from the host's. Failures are reported by exceptions.
 */
#include <ifhd/v201_v301/indexed_file_functions.h>

#include <ifhd/byte_order.h>
#include <ifhd/v201_v301/format.h>
#include <ifhd/v201_v301/record_byte_order.h>
#include <ifhd/versions.h>

#include <ku_util/filesystem/filesystem.h>
#include <ku_util/strings/strings.h>
#include <utils5ext/file.h>

#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace ifhd
{
namespace v201_v301
{

namespace
{

constexpr uint32_t read_mode = 0x101;
constexpr uint32_t update_mode = 0x308;
constexpr uint32_t extension_write_mode = 0x8;

const char* const mixed_byte_order_text =
    "Extension write Support is currently not available for mixed byte ordering "
    "(file/architecture)";

// Takes the lowest byte first and pushes it up with each round, so 0x0102030405060708 becomes
// 0x0807060504030201.
uint64_t swapBytes(uint64_t value)
{
    uint64_t swapped = 0;
    for (int index = 0; index < 8; ++index)
    {
        swapped = (swapped << 8) | ((value >> (8 * index)) & 0xFF);
    }
    return swapped;
}

/// The stored version as little endian, whatever the host.
uint32_t storedVersionLittleEndian(const FileHeader& header)
{
    // Works on the raw bytes because the header has not been converted yet. The stored bytes 00 03
    // 00 00 give 0x300 on any host.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&header) + offsetof(FileHeader, version_id);
    return uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) |
           (uint32_t(bytes[3]) << 24);
}

// Leaves the header in the byte order of the file. The signature is checked before a caller uses
// any other field.
void readStoredHeader(utils5ext::File& file, const std::string& fileName, FileHeader& header)
{
    file.setFilePos(0, utils5ext::File::FP_Begin);
    file.readAll(&header, sizeof(header));
    CheckIfValidFile(header, fileName);
}

FileHeader readHeader(utils5ext::File& file, const std::string& fileName)
{
    FileHeader header;
    readStoredHeader(file, fileName, header);
    stream2FileHeader(header);
    return header;
}

/// true when [position, position + size) lies inside [0, limit).
bool inside(uint64_t position, uint64_t size, uint64_t limit)
{
    // Subtracting after the first test avoids the overflow of position + size. Position 10 with
    // size 2^64 - 5 would wrap to 5 and seem to fit; here the size is compared with limit - 10 and
    // refused.
    return position <= limit && size <= limit - position;
}

/// The extension table in host order; a table outside the file is "end of
/// file" before anything is allocated.
std::vector<FileExtension> readTable(utils5ext::File& file, const FileHeader& header)
{
    std::vector<FileExtension> table;
    if (header.extension_count == 0)
    {
        return table;
    }
    const uint64_t size = static_cast<uint64_t>(file.getSize());
    // Widened before the multiplication, so that a huge count cannot wrap to a small table size
    // and slip through the range check.
    const uint64_t bytes = uint64_t(header.extension_count) * sizeof(FileExtension);
    if (!inside(header.extension_offset, bytes, size))
    {
        throw std::runtime_error("end of file");
    }
    table.resize(header.extension_count);
    file.setFilePos(static_cast<int64_t>(header.extension_offset), utils5ext::File::FP_Begin);
    file.readAll(table.data(), static_cast<size_t>(bytes));
    stream2FileHeaderExtension(header, table.data(), table.size());
    return table;
}

/// A name read to its field's length, for records without a terminator.
std::string nameOf(const FileExtension& record)
{
    return std::string(record.name, ::strnlen(record.name, sizeof(record.name)));
}

/// The first record named exactly @p name, or -1.
long findRecord(const std::vector<FileExtension>& table, const std::string& name)
{
    for (size_t index = 0; index < table.size(); ++index)
    {
        // The comparison respects case, unlike IndexedFile::findExtension(), so names differing in
        // case are separate records here.
        if (nameOf(table[index]) == name)
        {
            return static_cast<long>(index);
        }
    }
    return -1;
}

/// Extension data may only be moved or overwritten when the blocks lie, in
/// table order, one behind the other between the header and the table.
/// Empty blocks carry no position (the writer leaves them at 0).
void checkTableForWriting(const FileHeader& header, const std::vector<FileExtension>& table)
{
    // Offset 0 with no records means that the file has no table yet. Any other offset inside the
    // header would let a table write destroy the header.
    if ((!table.empty() || header.extension_offset != 0) &&
        header.extension_offset < file_header_size)
    {
        throw std::runtime_error("invalid extension table");
    }
    uint64_t previous_end = file_header_size;
    for (const FileExtension& record : table)
    {
        if (record.data_size == 0)
        {
            continue;
        }
        // A gap before a block is allowed, an overlap is not. With the table at 5000, blocks from
        // 4000 to 4100 and from 4100 to 4300 pass, while a second block starting at 4050 is
        // refused.
        if (record.data_position < previous_end ||
            !inside(record.data_position, record.data_size, header.extension_offset))
        {
            throw std::runtime_error("invalid extension table");
        }
        previous_end = record.data_position + record.data_size;
    }
}

// A size of 0 returns before the file is touched, so callers may pass a null pointer with it.
void writeAt(utils5ext::File& file, uint64_t position, const void* data, uint64_t size)
{
    if (size == 0)
    {
        return;
    }
    file.setFilePos(static_cast<int64_t>(position), utils5ext::File::FP_Begin);
    file.writeAll(data, static_cast<size_t>(size));
}

// Writes the records as they are in memory, that is in host order, so the file must use the same
// byte order.
void writeTable(utils5ext::File& file, uint64_t position, const std::vector<FileExtension>& table)
{
    writeAt(file, position, table.data(), uint64_t(table.size()) * sizeof(FileExtension));
}

// No conversion happens here: the caller must pass the header in the byte order of the file.
void writeHeader(utils5ext::File& file, const FileHeader& header)
{
    writeAt(file, 0, &header, sizeof(header));
}

// Values under 1 kB are shown as a fraction of it. For example, 1536 gives 1.5 kB, 1048575 is
// still kB, and 1048576 gives 1.0 MB.
void formatSize(uint64_t value, double& scaled, const char*& unit)
{
    if (value <= 1048575ULL)
    {
        scaled = double(value) / 1024.0;
        unit = "kB";
    }
    else if (value <= 1073741823ULL)
    {
        scaled = double(value) / 1048576.0;
        unit = "MB";
    }
    else if (value <= 1099511627775ULL)
    {
        scaled = double(value) / 1073741824.0;
        unit = "GB";
    }
    else
    {
        scaled = double(value) / 1099511627776.0;
        unit = "TB";
    }
}

} // namespace

void CheckIfValidFile(const FileHeader& header, const std::string& path)
{
    // Compares bytes rather than a number, so the test works before the byte order is known.
    if (std::memcmp(&header.file_id, "IFHD", 4) != 0)
    {
        throw std::runtime_error(path + " is not a valid DAT file");
    }
}

// Answers by exception: it returns normally when the signature matches and throws when the file
// cannot be opened or read or does not match.
void isIfhdFile(const std::string& fileName)
{
    utils5ext::File file;
    file.open(fileName, read_mode);
    FileHeader header;
    readStoredHeader(file, fileName, header);
}

void getHeader(const std::string& fileName, FileHeader& header)
{
    utils5ext::File file;
    file.open(fileName, read_mode);
    header = readHeader(file, fileName);
}

// Chooses the unit of file_time by version, as IndexedFile::getDateTime() does, and expects a
// header already in host order. A zero or unconvertible time in seconds gives the default
// constructed DateTime.
ku_util::datetime::DateTime getDateTimeHelper(const FileHeader& header)
{
    ku_util::datetime::DateTime result;
    if (!isLayoutVersion(header.version_id))
    {
        result.set(static_cast<ku_util::datetime::timestamp_t>(header.file_time),
                   ku_util::datetime::MicroSecondsSinceJulianDateOrigin);
        return result;
    }
    if (header.file_time == 0)
    {
        return result;
    }
    const time_t seconds = static_cast<time_t>(header.file_time);
    struct tm local;
    if (::localtime_r(&seconds, &local) == nullptr)
    {
        return result;
    }
    result.set(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
               local.tm_sec, 0);
    return result;
}

ku_util::datetime::DateTime getDateTime(const ku_util::filesystem::Path& path)
{
    FileHeader header;
    getHeader(path.toString(ku_util::filesystem::Path::PS_Native), header);
    return getDateTimeHelper(header);
}

// Copies the chosen parts into the header as stored and writes that back. Since the stored header
// is not converted, the fields that were not chosen return to the file byte for byte.
void updateHeader(const std::string& fileName, const FileHeader& header, uint32_t parts)
{
    if (parts == 0)
    {
        return;
    }
    if (!ku_util::filesystem::exists(fileName))
    {
        throw std::runtime_error("file does not exist: " + fileName);
    }
    utils5ext::File file;
    file.open(fileName, update_mode);
    FileHeader stored;
    readStoredHeader(file, fileName, stored);
    // The version has to be decoded from its bytes, because the header is still in file order.
    const uint32_t version = storedVersionLittleEndian(stored);
    if (version == v100::version_id || version == v110::version_id)
    {
        throw std::runtime_error("unsupported file version");
    }
    if (parts & update_description)
    {
        // Text is the same in both byte orders, so it is copied without a swap.
        std::memcpy(stored.description, header.description, sizeof(stored.description));
    }
    if (parts & update_file_time)
    {
        // The caller's time is in host order and is swapped when the file uses the other order.
        stored.file_time = stored.byte_order == getCurrentPlatformByteorder()
                               ? header.file_time
                               : swapBytes(header.file_time);
    }
    writeHeader(file, stored);
}

void queryFileInfo(const std::string& fileName, std::string& info)
{
    std::list<std::string> names;
    queryFileInfo(fileName, info, names);
}

void queryFileInfo(const std::string& fileName, std::string& info, std::list<std::string>& names)
{
    // Cleared first and set as the last step, so info stays empty when anything in between throws.
    info.clear();
    utils5ext::File file;
    file.open(fileName, read_mode);
    const FileHeader header = readHeader(file, fileName);
    const ku_util::datetime::DateTime date = getDateTimeHelper(header);
    const uint64_t file_size = static_cast<uint64_t>(file.getSize());

    double data_scaled = 0;
    double file_scaled = 0;
    const char* data_unit = "";
    const char* file_unit = "";
    formatSize(header.data_size, data_scaled, data_unit);
    formatSize(file_size, file_scaled, file_unit);
    std::string text = ku_util::strings::format(
        "\n%02d.%02d.%04d %02d:%02d [Data: %.01f %s / File: %.01f %s]", date.getDay(),
        date.getMonth(), date.getYear(), date.getHour(), date.getMinute(), data_scaled, data_unit,
        file_scaled, file_unit);
    std::string description(header.description,
                            ::strnlen(header.description, sizeof(header.description)));
    ku_util::strings::trim(description);
    if (!description.empty())
    {
        text += "\n" + description;
    }

    const std::vector<FileExtension> table = readTable(file, header);
    // Names are appended to what the caller's list already holds. The whole table has been read by
    // now, so a damaged table adds no names.
    for (const FileExtension& record : table)
    {
        names.push_back(nameOf(record));
    }
    info = text;
}

// Sets the outputs as the last step, so they are untouched on failure. The caller owns the
// returned array and must release it with delete[]; an empty extension still yields a non-null
// pointer.
void getExtension(const std::string& fileName, const std::string& name, FileExtension& record,
                  uint8_t*& data)
{
    utils5ext::File file;
    file.open(fileName, read_mode);
    const FileHeader header = readHeader(file, fileName);
    const std::vector<FileExtension> table = readTable(file, header);
    const long found = findRecord(table, name);
    if (found < 0)
    {
        throw std::runtime_error("extension not found: " + name);
    }
    const FileExtension& stored = table[static_cast<size_t>(found)];
    // Checked before the allocation, so that a damaged size cannot request more memory than the
    // file has bytes.
    if (!inside(stored.data_position, stored.data_size, static_cast<uint64_t>(file.getSize())))
    {
        throw std::runtime_error("end of file");
    }
    // Owns the block until release(), so a failing read does not leak it.
    std::unique_ptr<uint8_t[]> block(new uint8_t[static_cast<size_t>(stored.data_size)]);
    if (stored.data_size > 0)
    {
        file.setFilePos(static_cast<int64_t>(stored.data_position), utils5ext::File::FP_Begin);
        file.readAll(block.get(), static_cast<size_t>(stored.data_size));
    }
    record = stored;
    data = block.release();
}

// Stores an extension in one of three ways. A new name gets its block where the table was, with
// the table rewritten behind it. A block that fits replaces the old one in place. A larger one
// moves the later blocks and the table. The data_position passed in by the caller is ignored in
// all three.
void writeExtension(const std::string& fileName, const FileExtension& record, const void* data)
{
    const size_t name_length = ::strnlen(record.name, sizeof(record.name));
    const std::string name(record.name, name_length);
    if (name == guid_extension_name)
    {
        throw std::invalid_argument("The GUID extension is not publicly writeable");
    }
    // A name that fills the whole field has no room for a terminator and is refused, as is a size
    // without data.
    if (name_length == sizeof(record.name) || (data == nullptr && record.data_size > 0))
    {
        throw std::invalid_argument("invalid argument");
    }
    // Opening for reading and writing would leave an empty file behind.
    if (!ku_util::filesystem::exists(fileName))
    {
        throw std::runtime_error("file does not exist: " + fileName);
    }
    utils5ext::File file;
    file.open(fileName, extension_write_mode);
    FileHeader header = readHeader(file, fileName);
    // Table and header are written back in host order, which is right for the file only when both
    // orders agree.
    if (header.byte_order != getCurrentPlatformByteorder())
    {
        throw std::runtime_error(mixed_byte_order_text);
    }
    std::vector<FileExtension> table = readTable(file, header);
    // Ascending blocks in front of the table are what lets everything behind the found block move
    // as one piece further down.
    checkTableForWriting(header, table);
    const uint64_t new_size = record.data_size;
    // Every position written must stay a signed file position.
    const uint64_t room = uint64_t(std::numeric_limits<int64_t>::max()) -
                          static_cast<uint64_t>(file.getSize()) -
                          uint64_t(table.size() + 1) * sizeof(FileExtension);
    // The room is what remains up to the largest signed position after the present file and a
    // table with one more record.
    if (new_size > room)
    {
        throw std::invalid_argument("invalid argument");
    }
    const long found = findRecord(table, name);

    if (found < 0)
    {
        // A file without a table gets the block behind everything it holds,
        // never over its header.
        const uint64_t position = header.extension_offset != 0
                                      ? header.extension_offset
                                      : static_cast<uint64_t>(file.getSize());
        FileExtension added = record;
        added.data_position = position;
        table.push_back(added);
        // This overwrites the old table, of which the copy in memory is now the source. With the
        // table at 5000 and 300 new bytes, the block takes 5000 to 5299 and the table goes to
        // 5300.
        writeAt(file, position, data, new_size);
        writeTable(file, position + new_size, table);
        header.extension_count = static_cast<uint32_t>(table.size());
        header.extension_offset = position + new_size;
        // Written after the table, since it carries the new offset and count.
        writeHeader(file, header);
        return;
    }

    const size_t index = static_cast<size_t>(found);
    const FileExtension old = table[index];
    // The block keeps its position and any unused rest becomes a gap, which checkTableForWriting()
    // accepts. Offset and count of the table do not change, so the header needs no write.
    if (new_size <= old.data_size)
    {
        table[index] = record;
        table[index].data_position = old.data_position;
        writeAt(file, old.data_position, data, new_size);
        writeTable(file, header.extension_offset, table);
        return;
    }

    // Grow: the blocks behind the found one and the table move up.
    uint64_t tail_start = header.extension_offset;
    // The tail begins at the next block that holds data; empty records are passed over because
    // they have no position. If none follows, it begins at the table and is empty.
    for (size_t later = index + 1; later < table.size(); ++later)
    {
        if (table[later].data_size > 0)
        {
            tail_start = table[later].data_position;
            break;
        }
    }
    // An empty record has no place of its own. Its block goes where the tail begins, which keeps
    // the blocks in table order.
    const uint64_t position = old.data_size > 0 ? old.data_position : tail_start;
    const uint64_t tail_size = header.extension_offset - tail_start;
    // The tail must be in memory before any write, because the larger block covers the place where
    // it starts.
    std::vector<uint8_t> tail(static_cast<size_t>(tail_size));
    if (tail_size > 0)
    {
        file.setFilePos(static_cast<int64_t>(tail_start), utils5ext::File::FP_Begin);
        file.readAll(tail.data(), tail.size());
    }
    // Modulo 2^64: a gap behind the old block may make the shift negative.
    const uint64_t shift = position + new_size - tail_start;
    // With the old block at 4000, the tail at 4100 and 150 new bytes, the shift is 4000 + 150 -
    // 4100 = 50. Were the tail at 4200, the shift would be -50, and the unsigned additions would
    // still wrap to the right positions.
    for (size_t later = index + 1; later < table.size(); ++later)
    {
        if (table[later].data_size > 0)
        {
            table[later].data_position += shift;
        }
    }
    // The caller's record replaces the old one apart from the position, which is decided here.
    table[index] = record;
    table[index].data_position = position;
    header.extension_offset += shift;
    writeAt(file, position, data, new_size);
    writeAt(file, position + new_size, tail.data(), tail_size);
    writeTable(file, header.extension_offset, table);
    writeHeader(file, header);
}

} // namespace v201_v301
} // namespace ifhd
