/*
 * Turns a journal into one checksummed block of bytes and back, and keeps that block in a file.
 * Serializing lays out a fixed part, the user data and the streams, then patches in the total size
 * and appends a CRC-32; parsing checks magic, version, size and checksum before it follows any
 * length inside. Writing fills a ".new" file beside the journal, syncs it and swaps it in, so a
 * failed write leaves the previous journal in place. Failed system calls become std::runtime_error
 * with the text of errno.
 */
#include <vexo_file/journal.h>

#include <ifhd/v201_v301/format.h>
#include <ifhd/versions.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexo_file
{

namespace
{

const char journal_magic[8] = {'V', 'E', 'X', 'O', 'J', 'R', 'N', 'L'};
/// Magic, format version, size, target version, version id, history flag
/// and 3 zero bytes.
constexpr size_t fixed_part_size = 28;
constexpr size_t checksum_size = 4;

// The common reflected CRC-32, starting from all ones and inverted at the end; the ASCII text
// "123456789" gives 0xCBF43926. The table is built at the first call and shared by later ones.
uint32_t crc32(const uint8_t* data, size_t size)
{
    static const std::array<uint32_t, 256> table = []
    {
        std::array<uint32_t, 256> values{};
        for (uint32_t index = 0; index < 256; ++index)
        {
            uint32_t value = index;
            for (int bit = 0; bit < 8; ++bit)
            {
                value = (value & 1) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
            }
            values[index] = value;
        }
        return values;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t index = 0; index < size; ++index)
    {
        crc = table[(crc ^ data[index]) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

// Lowest byte first whatever the host's byte order: 0x01020304 is appended as 04 03 02 01.
void putU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
    {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

uint32_t getU32(const uint8_t* data)
{
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
           uint32_t(data[3]) << 24;
}

[[noreturn]] void invalid(const char* what)
{
    throw std::runtime_error(std::string("invalid journal: ") + what);
}

/// Reads the parts of a journal whose size and checksum are checked.
class Parser
{
public:
    // Keeps only a pointer, so the bytes must outlive the parser.
    Parser(const uint8_t* data, size_t size) : _data(data), _left(size) {}

    uint32_t u32()
    {
        need(4);
        const uint32_t value = getU32(_data);
        skip(4);
        return value;
    }

    /// A 32-bit size, then that many bytes.
    std::vector<uint8_t> block()
    {
        const uint32_t size = u32();
        // Checked before the vector is made, so a wrong length fails as "cut off" instead of
        // asking for up to 4 GiB.
        need(size);
        std::vector<uint8_t> bytes(_data, _data + size);
        skip(size);
        return bytes;
    }

    bool done() const { return _left == 0; }

private:
    // Must come before every read and skip: skip subtracts unchecked, and _left would wrap around
    // to a huge value.
    void need(uint64_t size) const
    {
        if (size > _left)
        {
            invalid("cut off");
        }
    }
    void skip(size_t size)
    {
        _data += size;
        _left -= size;
    }

    const uint8_t* _data;
    size_t _left;
};

// Call it before any clean-up, since close and unlink may overwrite errno.
std::string systemReason()
{
    return std::strerror(errno);
}

} // namespace

std::string journalPath(const std::string& fileName)
{
    return fileName + ".journal";
}

std::vector<uint8_t> serializeJournal(const Journal& journal)
{
    std::vector<uint8_t> out(journal_magic, journal_magic + sizeof(journal_magic));
    putU32(out, journal_format_version);
    // Holds the place at offset 12 until the total is known.
    putU32(out, 0); // the size, below
    putU32(out, journal.target_version);
    putU32(out, journal.version_id);
    out.push_back(journal.history_active ? 1 : 0);
    out.insert(out.end(), 3, uint8_t{0});
    putU32(out, static_cast<uint32_t>(journal.user_data.size()));
    out.insert(out.end(), journal.user_data.begin(), journal.user_data.end());
    putU32(out, static_cast<uint32_t>(journal.streams.size()));
    for (const JournalStream& stream : journal.streams)
    {
        putU32(out, static_cast<uint32_t>(stream.name.size()));
        out.insert(out.end(), stream.name.begin(), stream.name.end());
        putU32(out, static_cast<uint32_t>(stream.additional_info.size()));
        out.insert(out.end(), stream.additional_info.begin(), stream.additional_info.end());
    }
    // parseJournal's file reader has the same limit, so a journal that could not be read back is
    // refused here, before anything reaches the disk.
    if (out.size() + checksum_size > journal_max_size)
    {
        throw std::runtime_error("invalid journal: too large");
    }
    // Counts the checksum that is still to be appended. Without user data and streams: 28 fixed
    // bytes, two zero counts of 4 each and the checksum make 40, stored as 28 00 00 00 in hex.
    const auto size = static_cast<uint32_t>(out.size() + checksum_size);
    for (int index = 0; index < 4; ++index)
    {
        out[12 + index] = static_cast<uint8_t>(size >> (8 * index));
    }
    // Comes last because the checksum covers the patched size field too.
    putU32(out, crc32(out.data(), out.size()));
    return out;
}

Journal parseJournal(const uint8_t* data, size_t size)
{
    if (size < sizeof(journal_magic) ||
        std::memcmp(data, journal_magic, sizeof(journal_magic)) != 0)
    {
        invalid("not a journal");
    }
    // From here on the fixed offsets up to 27 can be read and the checksum size subtracted without
    // wrapping.
    if (size < fixed_part_size + checksum_size)
    {
        invalid("cut off");
    }
    if (getU32(data + 8) != journal_format_version)
    {
        invalid("unsupported version");
    }
    // The stored size must be exactly the number of bytes given, so both a shortened file and one
    // with bytes added are refused.
    if (getU32(data + 12) != size)
    {
        invalid("size does not match");
    }
    const size_t body = size - checksum_size;
    if (crc32(data, body) != getU32(data + body))
    {
        invalid("checksum does not match");
    }
    Journal journal;
    journal.target_version = getU32(data + 16);
    if (journal.target_version < 2 || journal.target_version > 4)
    {
        invalid("invalid target version");
    }
    journal.version_id = getU32(data + 20);
    const bool older = journal.target_version == 2;
    const uint32_t newer_version =
        journal.target_version == 3 ? ifhd::v400::version_id : ifhd::v500::version_id;
    // The version id has to fit the target: target 2 accepts either of the two older ids, targets
    // 3 and 4 exactly one each.
    if (older ? journal.version_id != ifhd::v201_v301::version_id &&
                    journal.version_id != ifhd::v201_v301::version_id_with_history_end_offset
              : journal.version_id != newer_version)
    {
        invalid("invalid version id");
    }
    if (data[24] > 1 || data[25] != 0 || data[26] != 0 || data[27] != 0)
    {
        invalid("invalid history flag");
    }
    journal.history_active = data[24] == 1;

    // Only what lies between the fixed part and the checksum; for the 40-byte journal above that
    // is 8 bytes, the two zero counts.
    Parser parser(data + fixed_part_size, body - fixed_part_size);
    journal.user_data = parser.block();
    const uint32_t count = parser.u32();
    // Bounds the count before memory is reserved for it.
    if (count > ifhd::v201_v301::max_stream_id)
    {
        invalid("too many streams");
    }
    journal.streams.reserve(count);
    for (uint32_t index = 0; index < count; ++index)
    {
        const std::vector<uint8_t> name = parser.block();
        // An embedded null byte is refused as well, as it would cut the name short wherever it is
        // read as a C string.
        if (name.empty() || name.size() > ifhd::v201_v301::max_stream_name_length ||
            std::memchr(name.data(), '\0', name.size()) != nullptr)
        {
            invalid("invalid stream name");
        }
        JournalStream stream;
        stream.name.assign(name.begin(), name.end());
        stream.additional_info = parser.block();
        journal.streams.push_back(std::move(stream));
    }
    // Bytes left behind the last stream are an error even though the checksum matched.
    if (!parser.done())
    {
        invalid("size does not match");
    }
    return journal;
}

namespace
{

/**
 * Puts @p fresh in the place of @p path in one step; false with errno set
 * when it cannot. An existing journal is exchanged with the fresh one and
 * then unlinked: renaming over an existing file makes ext4 write the new
 * file's blocks out at once (several milliseconds a rewrite on a busy
 * disk), an exchange does not. Where the file system knows no exchange,
 * or there is no journal yet, a plain rename.
 */
bool replaceFile(const std::string& fresh, const std::string& path)
{
#ifdef RENAME_EXCHANGE
    // After the exchange the new journal is already in place and the fresh name holds the old one.
    if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0)
    {
        // What is left under the fresh name is the journal before; a writer
        // killed before this leaves it, which the next rewrite truncates and
        // removeJournal removes.
        if (::unlink(fresh.c_str()) == 0 || errno == ENOENT)
        {
            return true;
        }
        // Not a file (a directory in the journal's place): as a rename over
        // it, refused, with everything back where it was.
        const int reason = errno == EISDIR || errno == EPERM ? EISDIR : errno;
        (void)::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE);
        // The exchange back may have changed errno, and the caller builds its message from it.
        errno = reason;
        return false;
    }
    // These errors lead on to the plain rename; any other, such as a denied permission, is final.
    if (errno != ENOENT && errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
    {
        return false;
    }
#endif
    return ::rename(fresh.c_str(), path.c_str()) == 0;
}

} // namespace

void writeJournal(const std::string& path, const Journal& journal)
{
    // Serializing comes first, so a journal that is too large throws before a file is touched.
    writeJournal(path, serializeJournal(journal));
}

void writeJournal(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const std::string fresh = path + ".new";
    // Always throws, so the code behind each call to it runs only on success.
    const auto fail = [&path](const std::string& reason)
    { throw std::runtime_error("cannot write journal " + path + ": " + reason); };
    // The fresh file sits in the journal's own directory because a rename cannot cross file
    // systems. O_TRUNC clears what an interrupted rewrite left there.
    const int file = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0)
    {
        fail(systemReason());
    }
    size_t written = 0;
    // One write may take only part of the bytes: if 60 of 100 are taken, the next call starts at
    // offset 60 with 40 left.
    while (written < bytes.size())
    {
        const ssize_t done = ::write(file, bytes.data() + written, bytes.size() - written);
        if (done < 0 && errno == EINTR)
        {
            continue;
        }
        // Zero counts as a failure too, as the loop might otherwise never end.
        if (done <= 0)
        {
            const std::string reason = done < 0 ? systemReason() : "nothing written";
            ::close(file);
            ::unlink(fresh.c_str());
            fail(reason);
        }
        written += static_cast<size_t>(done);
    }
    // On the disk before it takes the old one's place: a power loss leaves
    // the old journal or the new one, not an empty one.
    if (::fdatasync(file) != 0)
    {
        const std::string reason = systemReason();
        ::close(file);
        ::unlink(fresh.c_str());
        fail(reason);
    }
    // A write error may be reported only at close, so this is checked before the swap. The
    // descriptor is not closed a second time on failure.
    if (::close(file) != 0)
    {
        const std::string reason = systemReason();
        ::unlink(fresh.c_str());
        fail(reason);
    }
    if (!replaceFile(fresh, path))
    {
        const std::string reason = systemReason();
        ::unlink(fresh.c_str());
        fail(reason);
    }
}

Journal readJournal(const std::string& path)
{
    const auto fail = [&path](const std::string& reason)
    { throw std::runtime_error("cannot read journal " + path + ": " + reason); };
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
    {
        fail(systemReason());
    }
    struct stat status;
    if (::fstat(file, &status) != 0)
    {
        const std::string reason = systemReason();
        ::close(file);
        fail(reason);
    }
    // For anything but a regular file, st_size does not tell how many bytes can be read.
    if (!S_ISREG(status.st_mode))
    {
        ::close(file);
        fail("not a regular file");
    }
    // Checked before a buffer of that size is allocated.
    if (static_cast<uint64_t>(status.st_size) > journal_max_size)
    {
        ::close(file);
        invalid("too large");
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(status.st_size));
    size_t got = 0;
    while (got < bytes.size())
    {
        const ssize_t done = ::read(file, bytes.data() + got, bytes.size() - got);
        if (done < 0 && errno == EINTR)
        {
            continue;
        }
        // A read of 0 means the file became shorter after fstat; without this the loop would not
        // end.
        if (done <= 0)
        {
            const std::string reason = done < 0 ? systemReason() : "shorter than its size";
            ::close(file);
            fail(reason);
        }
        got += static_cast<size_t>(done);
    }
    ::close(file);
    // An empty file arrives here with size 0 and is refused as "not a journal" before its data
    // pointer is read.
    return parseJournal(bytes.data(), bytes.size());
}

void syncFinishedFile(const std::string& path)
{
    // Read-only is enough: fdatasync flushes the file's data, whichever descriptor wrote it.
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // A failed open skips the sync, so errno still belongs to the call that failed.
    if (file < 0 || ::fdatasync(file) != 0)
    {
        const std::string reason = systemReason();
        if (file >= 0)
        {
            ::close(file);
        }
        throw std::runtime_error("cannot sync " + path + ": " + reason);
    }
    ::close(file);
}

void removeJournal(const std::string& path)
{
    ::unlink((path + ".new").c_str());
    // A journal that is already gone counts as removed, so a repeated call does no harm. The
    // leftover ".new" file goes first, and its result is ignored because it is usually absent.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    {
        throw std::runtime_error("cannot remove journal " + path + ": " + systemReason());
    }
}

} // namespace vexo_file
