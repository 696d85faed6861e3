// The container's file object: a POSIX file descriptor with open modes,
// positioned reading and writing, an optional read cache for small reads,
// size and truncation. Every failure is a standard exception with a fixed
// text; see write_error.h for failed writes.
//
// One thread at a time may use an object. An attached object borrows the
// descriptor, and with it the position, of another one.
#ifndef UTILS5EXT_FILE_H
#define UTILS5EXT_FILE_H

#include <ku_util/filesystem/path.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include <sys/uio.h>

namespace utils5ext
{

class File
{
public:
    /// Bits of the mode given to open. The first of read, write, append and
    /// read-write that is set decides the access; write and read-write create
    /// a missing file; append moves to the end after opening. The bits 0x100
    /// to 0x8000 are accepted and have no effect.
    enum OpenMode : uint32_t
    {
        OM_Read = 0x1,
        OM_Write = 0x2,
        OM_Append = 0x4,
        OM_ReadWrite = 0x8
    };

    /// Reference of setFilePos; any other value counts as FP_Begin.
    enum FilePosRef : int32_t
    {
        FP_Begin = 0,
        FP_Current = 1,
        FP_End = 2
    };

    File();
    virtual ~File();

    File(const File&) = delete;
    File& operator=(const File&) = delete;

    /// Closes what was open and opens @p path. On success the position is
    /// at the end for OM_Append, and the read cache is the default one.
    void open(const ku_util::filesystem::Path& path, uint32_t mode);
    /// Safe on a closed object; an attached object forgets the borrowed
    /// descriptor without closing it.
    void close();
    bool isValid() const;

    /// Closes this object and borrows the descriptor of @p other, without a
    /// read cache.
    void attach(const File& other);
    /// Gives the borrowed descriptor back; the object is closed afterwards.
    void detach();

    /// 0: a 512-byte buffer for readLine, the read cache off. Any other size:
    /// a read cache of that size, on. Cached bytes are given back to the
    /// descriptor, so the position stays where it was.
    void setReadCache(uint64_t size);

    /// At most @p length bytes, one system read at most; 0 at the end.
    size_t read(void* destination, size_t length);
    /// Exactly @p length bytes, or "end of file".
    void readAll(void* destination, size_t length);
    /// Moves the position forward by @p length; returns @p length.
    uint64_t skip(uint64_t length);

    /// One system write; returns the bytes written. A failing system write
    /// throws WriteError.
    size_t write(const void* data, size_t length);
    /// All @p length bytes, or WriteError with what was written in place.
    void writeAll(const void* data, size_t length);
    void write(const std::string& text);

    /// All bytes of @p buffers at @p position, with as few system calls as
    /// the system allows (one unless interrupted or short). Does not move the
    /// position of the descriptor. Failure: WriteError, with the bytes
    /// written so far in place.
    void writeAllAt(const struct iovec* buffers, size_t count, int64_t position);

    /// The next line without its line feed and without carriage returns;
    /// at the end of the file what was gathered so far.
    void readLine(std::string& text);
    /// @p text followed by carriage return and line feed.
    void writeLine(const std::string& text);

    int64_t getSize();
    int64_t getFilePos();
    int64_t setFilePos(int64_t offset, FilePosRef reference);
    bool isEof();
    void truncate(int64_t size);
    /// A new close-on-exec descriptor of the open file, for the caller to
    /// close; -1 when closed or the system has none to give.
    int duplicateDescriptor() const;

    /// System read and write calls issued since open (vectored ones
    /// included), for measurements.
    uint64_t getSystemReadCount() const;
    uint64_t getSystemWriteCount() const;

private:
    size_t readFromDescriptor(void* destination, size_t length);
    void seekRelative(int64_t offset);
    void freeReadCache();
    void checkOpened() const;

    int _file;
    uint8_t* _read_cache;
    uint64_t _cached_bytes;
    uint64_t _cache_offset;
    uint64_t _read_cache_size;
    bool _read_cache_enabled;
    bool _attached;
    uint32_t _sector_size;
    uint64_t _system_reads;
    uint64_t _system_writes;
};

} // namespace utils5ext

#endif // UTILS5EXT_FILE_H
