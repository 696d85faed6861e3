// State and operations shared by the container's writers and readers: the
// header, the extension list, description, date and the buffers.
#ifndef IFHD_V201_V301_INDEXED_FILE_H
#define IFHD_V201_V301_INDEXED_FILE_H

#include <ifhd/v201_v301/records.h>

#include <ku_util/datetime/datetime.h>
#include <utils5ext/file.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <set>
#include <string>

namespace ifhd
{
namespace v201_v301
{

class IndexedFile
{
public:
    static constexpr uint32_t default_block_size = 512;
    static constexpr uint64_t default_cache_size = 8388608;
    /// The host's byte order.
    static const uint8_t byte_order;

    IndexedFile();
    virtual ~IndexedFile();

    IndexedFile(const IndexedFile&) = delete;
    IndexedFile& operator=(const IndexedFile&) = delete;

    /// Frees extensions, buffers, header and cache; closes the file object.
    virtual void close();
    /// 0x200, 0x201, 0x300 and 0x301.
    virtual std::set<uint32_t> getSupportedVersions() const;

    /// The header in host byte order; callers may change any field before
    /// the next header write. Without a header "file is not opened".
    void getHeaderRef(FileHeader*& header);

    /// At most 1911 characters are kept.
    void setDescription(const std::string& text);
    std::string getDescription() const;
    uint8_t getByteOrder() const;

    void setDateTime(const ku_util::datetime::DateTime& dateTime);
    ku_util::datetime::DateTime getDateTime() const;

    uint32_t getExtensionCount() const;
    /// The first extension whose name equals @p name ignoring case.
    bool findExtension(const char* name, FileExtension** record, void** data);
    void getExtension(uint32_t index, FileExtension** record, void** data);

    /// Appends an extension of @p size bytes copied from @p data (zeroed
    /// when null). Names over 383 characters are refused, so is "GUID".
    void appendExtension(const char* name, const void* data, uint64_t size,
                         uint32_t secondIdentifier = 0, uint32_t thirdIdentifier = 0,
                         uint16_t streamId = 0, uint32_t firstIdentifier = 0);
    /// Appends a copy of @p record with a block of its data_size bytes.
    void appendExtension(const void* data, const FileExtension& record);

    /// The "GUID" extension's data as text; empty when there is none.
    std::string getGUID();
    /// Not implemented: always fails.
    void generateNewGUID(std::string& text);

protected:
    virtual void initialize();

    void allocHeader();
    void freeHeader();
    void allocBuffer(uint64_t size);
    void freeBuffer();
    void allocCache(uint64_t size);
    void freeCache();
    void* getCacheAddr() const;
    /// @p size rounded up to whole sectors in sector-aligned mode when
    /// @p roundUp is set.
    uint64_t getSizeOnDisk(uint64_t size, bool roundUp) const;
    void* allocBlock(uint64_t size);
    void freeBlock(void* block);

    struct Extension
    {
        FileExtension record;
        uint8_t* data;
    };

    uint32_t _sector_size;
    bool _sector_aligned;
    utils5ext::File _file;
    int64_t _file_pos;
    uint8_t* _buffer;
    uint64_t _buffer_size;
    FileHeader* _header;
    /// A deque, so that records and blocks handed out stay where they are.
    std::deque<Extension> _extensions;
    uint8_t* _cache;
    uint64_t _cache_size;
    bool _write_mode;

private:
    void freeExtensions();
};

} // namespace v201_v301
} // namespace ifhd

#endif // IFHD_V201_V301_INDEXED_FILE_H
