/*
 * Wraps one POSIX file descriptor and keeps a small aligned read buffer in front of it. Reads and
 * readLine take bytes from that buffer first, so the descriptor's position can be ahead of the
 * caller's by _cached_bytes; position queries, relative seeks and setReadCache correct for this
 * difference. Writes go straight to the descriptor, either at its current position or, with
 * writeAllAt, at a position given by the caller. A descriptor is owned when it came from open and
 * borrowed when it came from attach, which decides whether close ends it. System calls that
 * transfer data are repeated when a signal interrupts them, and other failures become exceptions.
 */
#include <utils5ext/file.h>

#include <utils5ext/page_aligned_memory.h>
#include <utils5ext/write_error.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace utils5ext
{

namespace
{

constexpr uint32_t default_sector_size = 512;
// Size of the buffer that setReadCache(0) still allocates: read does not fill it then, but
// readLine does.
constexpr uint64_t default_read_cache_size = 512;
// Permissions of a file created in write mode.
constexpr mode_t created_file_permissions = 0664;

// The first bit found in the order read, write, append, read-write decides the access, so a mode
// with several bits takes the earliest one. Append does not create either: the file must exist.
int openFlagsFor(uint32_t mode)
{
    int flags = 0;
    if (mode & File::OM_Read)
    {
        flags = O_RDONLY;
    }
    else if (mode & File::OM_Write)
    {
        flags = O_WRONLY | O_TRUNC;
    }
    else if (mode & File::OM_Append)
    {
        flags = O_WRONLY | O_APPEND;
    }
    else if (mode & File::OM_ReadWrite)
    {
        flags = O_RDWR;
    }
    else
    {
        throw std::invalid_argument("missing open mode parameter");
    }
    // Only writing creates: a reader opening read-write (0x8) needs the file
    // to exist, and a file created without permissions would stay behind.
    if (mode & File::OM_Write)
    {
        flags |= O_CREAT;
    }
    // Close-on-exec keeps the descriptor from being inherited by programs this process starts.
    return flags | O_CLOEXEC;
}

} // namespace

File::File()
    : _file(-1), _read_cache(nullptr), _cached_bytes(0), _cache_offset(0), _read_cache_size(0),
      _read_cache_enabled(false), _attached(false), _sector_size(default_sector_size),
      _system_reads(0), _system_writes(0)
{
}

File::~File()
{
    close();
}

// Whatever was open is closed before the mode is checked, so a failing open leaves the object
// closed, not on its former file.
void File::open(const ku_util::filesystem::Path& path, uint32_t mode)
{
    close();
    const int flags = openFlagsFor(mode);
    const mode_t permissions = (mode & OM_Write) ? created_file_permissions : 0;
    const std::string name = path.toString(ku_util::filesystem::Path::PS_Native);
    int file = -1;
    do
    {
        file = ::open(name.c_str(), flags, permissions);
    } while (file < 0 && errno == EINTR);
    if (file < 0)
    {
        throw std::runtime_error("unable to open file " + name);
    }
    _file = file;
    _system_reads = 0;
    _system_writes = 0;
    // The descriptor is already stored here, so a failing seek or allocation must close it again
    // before the exception leaves.
    try
    {
        if (mode & OM_Append)
        {
            setFilePos(0, FP_End);
        }
        setReadCache(0);
    }
    catch (...)
    {
        close();
        throw;
    }
}

// A borrowed descriptor is only forgotten, since the File it came from still uses it. Harmless on
// a File that is not open, which open, attach and the destructor rely on.
void File::close()
{
    if (_attached)
    {
        _attached = false;
    }
    else if (_file >= 0)
    {
        ::close(_file);
    }
    _file = -1;
    freeReadCache();
}

bool File::isValid() const
{
    return _file >= 0;
}

// Borrows the descriptor of the other File, which must stay open as long as this one is used. Both
// share one file position, but bytes cached in the other are not taken over, and no buffer is
// allocated here, so read goes straight to the descriptor until setReadCache is called.
void File::attach(const File& other)
{
    // Attaching to itself would close the very descriptor that is to be borrowed.
    if (&other == this)
    {
        return;
    }
    close();
    _file = other._file;
    _attached = true;
    _system_reads = 0;
    _system_writes = 0;
}

void File::detach()
{
    if (!_attached)
    {
        throw std::runtime_error("the file is not attached");
    }
    close();
}

// With 512 bytes read ahead and 300 of them unread, the descriptor stands at 512 and is moved back
// to 212, where the caller's next read belongs.
void File::setReadCache(uint64_t size)
{
    if (_cached_bytes > 0 && _file >= 0)
    {
        // Hand the cached bytes back so that the position stays.
        seekRelative(-static_cast<int64_t>(_cached_bytes));
    }
    // The old buffer goes first and leaves an empty state, so a failing allocation below leaves no
    // pointer to freed memory.
    freeReadCache();
    const uint64_t cache_size = size == 0 ? default_read_cache_size : size;
    _read_cache = static_cast<uint8_t*>(allocPageAlignedMemory(cache_size, _sector_size));
    _read_cache_size = cache_size;
    _read_cache_enabled = size != 0;
}

// Returns what one pass delivers, which may be less than asked for; 0 for a length above 0 means
// the end of the file. With the cache on at 512 bytes, 100 of them unread and 300 wanted, it
// copies the 100, refills with 512, hands out 200 and keeps 312 from offset 200 on.
size_t File::read(void* destination, size_t length)
{
    checkOpened();
    if (length == 0)
    {
        return 0;
    }
    if (destination == nullptr)
    {
        throw std::invalid_argument("invalid buffer pointer");
    }
    uint8_t* const target = static_cast<uint8_t*>(destination);
    // Bytes can be waiting even with the cache off, because readLine reads ahead regardless; they
    // must be used up before the descriptor is read.
    const size_t from_cache = static_cast<size_t>(std::min<uint64_t>(_cached_bytes, length));
    if (from_cache > 0)
    {
        std::memcpy(target, _read_cache + _cache_offset, from_cache);
        _cache_offset += from_cache;
        _cached_bytes -= from_cache;
        if (from_cache == length)
        {
            return length;
        }
    }
    const size_t rest = length - from_cache;
    // A rest larger than the buffer is read directly into the caller's memory, saving a copy.
    if (!_read_cache_enabled || _read_cache_size < rest)
    {
        return from_cache + readFromDescriptor(target + from_cache, rest);
    }
    // The buffer is empty at this point, as the request was larger than what it held, so refilling
    // overwrites nothing unread.
    const size_t filled = readFromDescriptor(_read_cache, static_cast<size_t>(_read_cache_size));
    const size_t handed_out = std::min(filled, rest);
    std::memcpy(target + from_cache, _read_cache, handed_out);
    _cache_offset = handed_out;
    _cached_bytes = filled - handed_out;
    return from_cache + handed_out;
}

// Repeats read until the length is complete. When the file ends early it throws, and the bytes
// delivered so far have been consumed.
void File::readAll(void* destination, size_t length)
{
    uint8_t* const target = static_cast<uint8_t*>(destination);
    size_t done = 0;
    while (done < length)
    {
        const size_t delivered = read(target + done, length - done);
        if (delivered == 0)
        {
            throw std::runtime_error("end of file");
        }
        done += delivered;
    }
}

// Cached bytes are dropped first and the rest is a seek. The end of the file is not checked: lseek
// accepts positions behind it, so the full length is returned even for a shorter file.
uint64_t File::skip(uint64_t length)
{
    checkOpened();
    const uint64_t from_cache = std::min(_cached_bytes, length);
    _cache_offset += from_cache;
    _cached_bytes -= from_cache;
    uint64_t rest = length - from_cache;
    while (rest > 0)
    {
        // A seek offset is signed, so a larger unsigned length is covered in several steps.
        const uint64_t step = std::min<uint64_t>(rest, INT64_MAX);
        seekRelative(static_cast<int64_t>(step));
        rest -= step;
    }
    return length;
}

// May write less than asked; writeAll completes the rest. The count of system writes includes
// attempts that a signal interrupted.
size_t File::write(const void* data, size_t length)
{
    checkOpened();
    if (length == 0)
    {
        return 0;
    }
    if (data == nullptr)
    {
        throw std::invalid_argument("invalid buffer pointer");
    }
    ssize_t written = -1;
    do
    {
        ++_system_writes;
        written = ::write(_file, data, std::min<size_t>(length, SSIZE_MAX));
    } while (written < 0 && errno == EINTR);
    if (written < 0)
    {
        throw WriteError(errno);
    }
    return static_cast<size_t>(written);
}

void File::writeAll(const void* data, size_t length)
{
    const uint8_t* const source = static_cast<const uint8_t*>(data);
    size_t done = 0;
    while (done < length)
    {
        const size_t written = write(source + done, length - done);
        // Without progress the loop would never end, so this is reported as an I/O error.
        if (written == 0)
        {
            throw WriteError(EIO);
        }
        done += written;
    }
}

void File::write(const std::string& text)
{
    writeAll(text.data(), text.size());
}

// Writes the pieces one after the other from the given position, without moving the descriptor's
// own position. After a failure, part of the bytes may already be in the file.
void File::writeAllAt(const struct iovec* buffers, size_t count, int64_t position)
{
    checkOpened();
    if (count > 0 && buffers == nullptr)
    {
        throw std::invalid_argument("invalid buffer pointer");
    }
    // Checked for all pieces before the first write, so a bad argument leaves the file untouched.
    for (size_t index = 0; index < count; ++index)
    {
        if (buffers[index].iov_base == nullptr && buffers[index].iov_len > 0)
        {
            throw std::invalid_argument("invalid buffer pointer");
        }
    }
    // The caller's pieces go to the system as they are; only after a short
    // write is the rest copied, a few pieces at a time, with the first one
    // cut to what is missing of it.
    constexpr size_t copied_pieces = 16;
    struct iovec rest[copied_pieces];
    // Progress is the index of the first unfinished piece and the bytes of it already written.
    size_t first = 0;
    size_t first_done = 0;
    for (;;)
    {
        // Passes over empty pieces too, so each call below starts with at least one byte to write
        // and a result of 0 means no progress.
        while (first < count && buffers[first].iov_len == first_done)
        {
            ++first;
            first_done = 0;
        }
        if (first == count)
        {
            return;
        }
        const struct iovec* pieces = buffers + first;
        // The system refuses more than IOV_MAX pieces in one call; longer lists take several
        // rounds.
        size_t piece_count = std::min<size_t>(count - first, IOV_MAX);
        if (first_done > 0)
        {
            piece_count = std::min(piece_count, copied_pieces);
            std::copy(buffers + first, buffers + first + piece_count, rest);
            rest[0].iov_base = static_cast<uint8_t*>(rest[0].iov_base) + first_done;
            rest[0].iov_len -= first_done;
            pieces = rest;
        }
        ++_system_writes;
        const ssize_t written = ::pwritev(_file, pieces, static_cast<int>(piece_count), position);
        if (written < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            throw WriteError(errno);
        }
        if (written == 0)
        {
            throw WriteError(EIO);
        }
        position += written;
        size_t left = static_cast<size_t>(written);
        // Spreads the written bytes over the pieces. For pieces of 10 and 20 bytes and 15 written,
        // the first is finished, 5 are left for the second, and the next round starts 5 bytes into
        // it with 15 to go.
        while (left > 0)
        {
            const size_t missing = buffers[first].iov_len - first_done;
            if (left < missing)
            {
                first_done += left;
                break;
            }
            left -= missing;
            ++first;
            first_done = 0;
        }
    }
}

// Reads up to the next line feed, which is consumed but not returned; every carriage return is
// dropped, wherever it stands. A line longer than the buffer is gathered over several refills.
void File::readLine(std::string& text)
{
    text.clear();
    const bool had_cached_bytes = _cached_bytes > 0;
    bool stored_any = false;
    for (;;)
    {
        if (_cached_bytes == 0)
        {
            // Filled whether the read cache is on or not.
            _cache_offset = 0;
            _cached_bytes = readFromDescriptor(_read_cache, static_cast<size_t>(_read_cache_size));
            if (_cached_bytes == 0)
            {
                // A last line without a line feed is returned as it is. The exception comes when
                // the end is reached with no character stored and nothing cached on entry.
                if (!stored_any && !had_cached_bytes)
                {
                    throw std::runtime_error("unable to read from file");
                }
                return;
            }
        }
        const char* const begin = reinterpret_cast<const char*>(_read_cache + _cache_offset);
        const char* const end = begin + _cached_bytes;
        const char* const line_feed =
            static_cast<const char*>(std::memchr(begin, '\n', _cached_bytes));
        const char* const stop = line_feed != nullptr ? line_feed : end;
        for (const char* character = begin; character != stop; ++character)
        {
            if (*character != '\r')
            {
                text.push_back(*character);
                stored_any = true;
            }
        }
        const uint64_t consumed =
            static_cast<uint64_t>(stop - begin) + (line_feed != nullptr ? 1 : 0);
        _cache_offset += consumed;
        _cached_bytes -= consumed;
        if (line_feed != nullptr)
        {
            return;
        }
    }
}

void File::writeLine(const std::string& text)
{
    write(text);
    writeAll("\r\n", 2);
}

// Measures by seeking to the end and back, so the descriptor's position, and with it the cached
// bytes, stay valid.
int64_t File::getSize()
{
    checkOpened();
    const off_t current = ::lseek(_file, 0, SEEK_CUR);
    const off_t end = current < 0 ? -1 : ::lseek(_file, 0, SEEK_END);
    if (end < 0 || ::lseek(_file, current, SEEK_SET) < 0)
    {
        throw std::runtime_error("unable to seek in file");
    }
    return end;
}

int64_t File::getFilePos()
{
    checkOpened();
    const off_t current = ::lseek(_file, 0, SEEK_CUR);
    if (current < 0)
    {
        throw std::runtime_error("unable to seek in file");
    }
    const uint64_t descriptor_position = static_cast<uint64_t>(current);
    // The caller's position lies behind the descriptor's by the unread bytes: 512 read and 312
    // unread give 200.
    return descriptor_position > _cached_bytes
               ? static_cast<int64_t>(descriptor_position - _cached_bytes)
               : 0;
}

// With the descriptor at 512 and 312 bytes unread, moving by 10 from the current position seeks by
// -302 to 210, which is 10 past the caller's 200.
int64_t File::setFilePos(int64_t offset, FilePosRef reference)
{
    checkOpened();
    int whence = SEEK_SET;
    switch (reference)
    {
    case FP_Current:
        whence = SEEK_CUR;
        // Relative to the position of the next read, not to the descriptor
        // that the read cache has run ahead of.
        offset -= static_cast<int64_t>(_cached_bytes);
        break;
    case FP_End:
        whence = SEEK_END;
        break;
    default:
        break;
    }
    // The cached bytes belong to the old position and would otherwise be delivered by the next
    // read.
    _cached_bytes = 0;
    _cache_offset = 0;
    const off_t position = ::lseek(_file, offset, whence);
    if (position < 0)
    {
        // Saved first, as building the message may change errno.
        const int error = errno;
        throw std::runtime_error("unable to seek file: " +
                                 std::error_code(error, std::generic_category()).message());
    }
    return position;
}

// Unread cached bytes settle the question without a system call. Otherwise the size is asked for
// anew, so growth of the file is noticed.
bool File::isEof()
{
    if (_cached_bytes > 0)
    {
        return false;
    }
    return getFilePos() >= getSize();
}

// The caller owns the result and must close it; it stays usable after this File is closed. Returns
// -1 when no file is open or the duplication fails.
int File::duplicateDescriptor() const
{
    return _file < 0 ? -1 : ::fcntl(_file, F_DUPFD_CLOEXEC, 0);
}

// Cuts the file or extends it with zero bytes. The descriptor's position and the cached bytes are
// not changed.
void File::truncate(int64_t size)
{
    int result = -1;
    do
    {
        result = ::ftruncate(_file, size);
    } while (result != 0 && errno == EINTR);
    if (result != 0)
    {
        throw std::runtime_error("unable to truncate file");
    }
}

uint64_t File::getSystemReadCount() const
{
    return _system_reads;
}

uint64_t File::getSystemWriteCount() const
{
    return _system_writes;
}

// One successful system read, where 0 means the end of the file. Interrupted attempts are counted
// as well.
size_t File::readFromDescriptor(void* destination, size_t length)
{
    if (_file < 0 || destination == nullptr)
    {
        throw std::invalid_argument("invalid file handle or buffer");
    }
    ssize_t delivered = -1;
    do
    {
        ++_system_reads;
        delivered = ::read(_file, destination, std::min<size_t>(length, SSIZE_MAX));
    } while (delivered < 0 && errno == EINTR);
    if (delivered < 0)
    {
        throw std::runtime_error("read failed");
    }
    return static_cast<size_t>(delivered);
}

void File::seekRelative(int64_t offset)
{
    if (_file < 0)
    {
        throw std::invalid_argument("invalid file handle");
    }
    if (::lseek(_file, offset, SEEK_CUR) < 0)
    {
        throw std::runtime_error("unable to seek in file");
    }
}

// Unread bytes are dropped without moving the descriptor back, so a caller that keeps the file
// open, such as setReadCache, must seek back first.
void File::freeReadCache()
{
    freePageAlignedMemory(_read_cache);
    _read_cache = nullptr;
    _read_cache_size = 0;
    _read_cache_enabled = false;
    _cached_bytes = 0;
    _cache_offset = 0;
}

void File::checkOpened() const
{
    if (_file < 0)
    {
        throw std::runtime_error("file not opened");
    }
}

} // namespace utils5ext
