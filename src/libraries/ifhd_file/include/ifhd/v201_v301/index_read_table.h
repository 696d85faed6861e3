// The in-memory index of an open container file, built from the index
// extensions the writer stored ("index0", "index"N, "index_add0",
// "index_add"N). It answers stream queries, makes chunk headers relative to
// the stored tables and finds where a seek starts and ends its scan.
//
// The table owns no memory: it points into the extension data that the
// reader loaded, converted to host order in place. Blocks that do not hold
// what their size promises are checked while the table is built: a damaged
// stream table counts as absent, a damaged master table fails the build.
#ifndef IFHD_V201_V301_INDEX_READ_TABLE_H
#define IFHD_V201_V301_INDEX_READ_TABLE_H

#include <ifhd/v201_v301/records.h>
#include <ifhd/v201_v301/time_format.h>

#include <cstdint>
#include <string>

namespace ifhd
{
namespace v201_v301
{

class IndexedFile;

class IndexReadTable
{
public:
    struct IndexTable
    {
        /// Records dropped from the front of the stored table.
        uint64_t table_offset = 0;
        uint64_t item_count = 0;
        /// Chunks dropped: subtracted from chunk numbers (master) or
        /// stream indexes (stream).
        uint64_t index_offset = 0;
    };

    struct MasterIndexTable
    {
        IndexTable table;
        ChunkRef* entries = nullptr;
    };

    struct StreamIndexTable
    {
        IndexTable table;
        /// Null: the stream has no index table.
        StreamInfoHeader* header = nullptr;
        /// Possibly unaligned; read through getReference.
        uint8_t* references = nullptr;
        /// Null when the block is empty.
        void* additional = nullptr;
    };

    IndexReadTable();

    /// Binds the table to @p file and takes its header ("file is not
    /// opened" without one).
    void create(IndexedFile& file);
    /// Builds the tables from the file's loaded extensions.
    void readIndexTable();
    void free();

    /// -1 above 512 and for a stream without table; 0 is the master table.
    int64_t getItemCount(uint16_t streamId) const;
    void setIndexOffsetInfos(uint16_t streamId, const AdditionalIndexInfo& info);
    void addStreamIndexTableEntry(uint16_t streamId, uint8_t* references, StreamInfoHeader* header,
                                  void* additional, uint64_t count);
    /// Only the first call counts.
    void addMasterIndexTableEntry(ChunkRef* entries, uint64_t count);

    const StreamInfoHeader* getStreamInfo(uint16_t streamId) const;
    const void* getAdditionalStreamInfo(uint16_t streamId) const;
    bool streamExists(uint16_t streamId) const;
    /// Read to the field's length, so a name without NUL ends there.
    std::string getStreamName(uint16_t streamId) const;
    int64_t getFirstTime(uint16_t streamId) const;
    int64_t getLastTime(uint16_t streamId) const;

    /// Makes the master reference and stream index relative to the stored
    /// tables.
    void adjustChunkHeader(ChunkHeader& chunkHeader) const;
    void fillChunkHeaderFromIndex(int64_t entry, ChunkHeader& chunkHeader, int64_t& chunkNumber,
                                  int64_t& filePosition) const;

    /**
     * Finds where a scan for @p position starts (@p chunkNumber at
     * @p filePosition) and the chunk number it must stop before
     * (@p scanEnd). Returns the master entry found, also in @p entry. A
     * format other than 1 to 3 takes @p position as the master entry.
     */
    int64_t lookupChunkRef(uint16_t streamId, int64_t position, uint32_t format,
                           int64_t& chunkNumber, int64_t& filePosition, int64_t& scanEnd,
                           int64_t& entry) const;

    /// The last entry of the stream at or before @p chunkNumber whose flags
    /// hold every bit of @p flags, as a relative master position.
    bool findNearestEntryWithFlags(uint16_t streamId, int64_t chunkNumber, uint32_t flags,
                                   int64_t& entry) const;

private:
    uint32_t getReference(const StreamIndexTable& stream, uint64_t position) const;
    /// Master entry of a stream's @p position; stream 0: the master entry.
    const ChunkRef& getEntry(uint16_t streamId, uint64_t position) const;
    uint64_t getMasterPosition(uint16_t streamId, uint64_t position) const;
    uint64_t getRelativeChunkNumber(const ChunkRef& entry) const;
    uint64_t getRelativeStreamIndex(const ChunkRef& entry) const;
    void readStreamTable(uint16_t streamId);

    MasterIndexTable _master;
    StreamIndexTable _streams[513];
    IndexedFile* _file;
    FileHeader* _header;
};

} // namespace v201_v301
} // namespace ifhd

#endif // IFHD_V201_V301_INDEX_READ_TABLE_H
