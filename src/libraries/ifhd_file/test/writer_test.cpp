// The container writer: the bytes it leaves for empty files, chunks of every
// fill, the index rule, the extension order, its refusals and the
// temporary-prefix mode, cross-checked with the utility library's header
// helper.
#include <ifhd_file.h>

#include <vexo_util/file/indexed_file_helper.h>

#include "support/failure_paths.h"
#include "support/failure_text.h"
#include "written_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace writer_test
{

using namespace ifhd_test;
using namespace ifhd::v201_v301;
using vexo_util::cIndexedFileHelper;
using vexo_util::IIndexedFile;

constexpr uint32_t synchronous = IndexedFileWriter::flag_synchronous;

// Opens path with neither cache nor history; the 4096 and 1000 in the "history with cache" case of
// Refusals stand where the zeros are here. A delay of 0 makes each chunk an index entry, while the
// default of 1000000 leaves chunks that follow closely out of the index.
void createFile(IndexedFileWriter& writer, const std::string& path, int64_t indexDelay = 1000000)
{
    writer.create(path, 0, synchronous, 0, 0, 0, 0, 0, nullptr, indexDelay);
}

// Names in the order of the table on disk, so that comparing the list also checks the order and
// that nothing extra was written.
std::vector<std::string> extensionNames(const WrittenFile& file)
{
    std::vector<std::string> names;
    for (const WrittenExtension& extension : file.extensions)
    {
        names.push_back(extension.record.name);
    }
    return names;
}

// Gives the entries of index0 as typed records. A missing extension and an empty one both give an
// empty vector, so a test that needs to tell them apart has to look at the extension names too.
std::vector<ChunkRef> masterIndex(const WrittenFile& file)
{
    const WrittenExtension* master = file.find("index0");
    std::vector<ChunkRef> records(master == nullptr ? 0 : master->data.size() / sizeof(ChunkRef));
    // With no entries the block has no bytes to copy, and master may be null. The bytes are copied
    // into real ChunkRef objects because the string's buffer gives no promise about their
    // alignment.
    if (!records.empty())
    {
        std::memcpy(records.data(), master->data.data(), records.size() * sizeof(ChunkRef));
    }
    return records;
}

// Fixes the smallest file the writer leaves: a header, 32 zero bytes and a table of two records,
// 3104 bytes in all.
TEST(IndexedFileWriter, EmptyFileHasHeaderAndMasterIndexOnly)
{
    ScratchFolder folder;
    const std::string path = folder.join("empty.dat");
    {
        IndexedFileWriter writer;
        createFile(writer, path);
        writer.close();
    }
    const WrittenFile file = readWrittenFile(path);
    EXPECT_EQ(std::string(file.bytes.data(), 4), "IFHD");
    EXPECT_EQ(file.header.version_id, version_id_with_history_end_offset);
    EXPECT_EQ(file.header.byte_order, ifhd::getCurrentPlatformByteorder());
    EXPECT_EQ(file.header.write_mark, 1);
    // Nothing here sets a time, so the value has to come from the writer itself.
    EXPECT_NE(file.header.file_time, 0u);
    EXPECT_EQ(file.header.data_offset, 2048u);
    EXPECT_EQ(file.header.data_size, 0u);
    EXPECT_EQ(file.header.chunk_count, 0u);
    EXPECT_EQ(file.header.max_chunk_size, 0u);
    EXPECT_EQ(copyOf(file.header.time_offset), 0u);
    EXPECT_EQ(file.header.duration, 0u);
    EXPECT_EQ(copyOf(file.header.first_chunk_offset), 2048u);
    EXPECT_EQ(copyOf(file.header.ring_end_offset), 2048u);
    EXPECT_EQ(copyOf(file.header.history_end_offset), 2048u);
    EXPECT_EQ(extensionNames(file), (std::vector<std::string>{"index0", "index_add0"}));
    // index0 is listed even without entries. It has a record in the table but takes no room among
    // the data blocks.
    EXPECT_EQ(file.extensions[0].record.data_size, 0u);
    EXPECT_EQ(file.extensions[1].data, std::string(32, '\0'));
    // Data blocks directly behind the data area, the table behind them.
    EXPECT_EQ(file.extensions[1].record.data_position, 2048u);
    // Only the 32 bytes of index_add0 lie between the data area and the table, so the table starts
    // at 2080.
    EXPECT_EQ(file.header.extension_offset, 2048u + 32u);
    EXPECT_EQ(file.bytes.size(), 2048u + 32u + 2 * 512u);

    // Reads the same header through a second implementation. Comparing the whole structure also
    // catches a difference in fields that have no check of their own above.
    IIndexedFile::tagFileHeader helper_header;
    ASSERT_TRUE(cIndexedFileHelper::GetHeader(path.c_str(), &helper_header).IsOk());
    EXPECT_EQ(std::memcmp(&helper_header, &file.header, sizeof(FileHeader)), 0);
}

// Checks the chunk layout: a 32-byte header, the data, then fill up to the next multiple of 16.
// The sizes lie on both sides of that boundary.
TEST(IndexedFileWriter, ChunksTakeHeaderDataAndFill)
{
    struct Case
    {
        uint32_t size;
        uint64_t stored;
    };
    // The stored size is 32 plus the data, rounded up to 16: 1 byte gives 33 and is stored as 48,
    // 16 bytes fill 48 exactly, 17 bytes give 49 and take 64. A chunk without data is legal and
    // takes the bare 32.
    const Case cases[] = {{0, 32}, {1, 48}, {15, 48}, {16, 48}, {17, 64}};
    ScratchFolder folder;
    const std::string path = folder.join("chunks.dat");
    IndexedFileWriter writer;
    // With delay 0 each chunk gets an index entry, which is why master_reference equals the
    // chunk's index below.
    createFile(writer, path, 0);
    const std::string payload(17, 'p');
    int64_t time = 100;
    for (const Case& item : cases)
    {
        writer.writeChunk(1, payload.data(), item.size, time, 0);
        time += 100;
    }
    writer.close();

    const WrittenFile file = readWrittenFile(path);
    ASSERT_EQ(file.chunks.size(), 5u);
    // Runs along the expected chunk starts: 2048, 2080, 2128, 2176 and 2224.
    uint64_t position = 2048;
    uint64_t previous = 0;
    for (size_t index = 0; index < 5; ++index)
    {
        const WrittenChunk& chunk = file.chunks[index];
        SCOPED_TRACE(cases[index].size);
        EXPECT_EQ(chunk.position, position);
        // The size in the header counts the header and the data but not the fill, so a reader has
        // to round it up itself to reach the next chunk.
        EXPECT_EQ(chunk.header.size, 32 + cases[index].size);
        // The distance back is the stored size of the chunk before, fill included. The first chunk
        // has 0, as nothing lies before it.
        EXPECT_EQ(chunk.header.offset_to_previous, previous);
        EXPECT_EQ(chunk.header.stream_index, index);
        EXPECT_EQ(chunk.header.master_reference, index);
        EXPECT_EQ(chunk.data, payload.substr(0, cases[index].size));
        // The fill is 0xEE bytes, not zeros. For 1 byte of data it is 48 - 32 - 1 = 15 bytes long,
        // for 16 bytes it is empty.
        EXPECT_EQ(chunk.fill, std::string(cases[index].stored - 32 - cases[index].size, '\xEE'));
        previous = cases[index].stored;
        position += cases[index].stored;
    }
    EXPECT_EQ(file.header.chunk_count, 5u);
    // The largest chunk counts without its fill, 32 + 17 = 49, whereas data_size sums the stored
    // sizes: 32 + 48 + 48 + 48 + 64 = 240.
    EXPECT_EQ(file.header.max_chunk_size, 49u);
    EXPECT_EQ(file.header.data_size, 240u);
    // The chunks run from time 100 to 500. The first time becomes the offset and the duration is
    // the distance to the last one.
    EXPECT_EQ(copyOf(file.header.time_offset), 100u);
    EXPECT_EQ(file.header.duration, 400u);
}

// Runs one stream through several delays and compares three views of the same decision: the flag
// writeChunk reports, the entries of index0 and the references in index1.
TEST(IndexedFileWriter, IndexRule)
{
    struct Case
    {
        int64_t time_stamp;
        uint32_t flags;
        bool indexed;
    };
    struct Table
    {
        int64_t delay;
        std::vector<Case> cases;
    };
    // A chunk is indexed once the delay has passed since the last entry: with 1000 and an entry at
    // 10, 1009 is too early and 1010 is just right. An entry at time 0 does not hold back the next
    // chunk, so 500000 is indexed, and the next plain entry then comes at 1500000. Flag 8 forces
    // an entry at 1500001, and the delay counts again from there, which leaves 1500002 out. With
    // delay 0 even two chunks of equal time are both indexed.
    const Table tables[] = {
        {1000000,
         {{0, 0, true}, {500000, 0, true}, {1000000, 0, false}, {1499999, 0, false},
          {1500000, 0, true}, {1500001, 8, true}, {1500002, 0, false}}},
        {0, {{0, 0, true}, {0, 0, true}, {5, 0, true}}},
        {1000, {{10, 0, true}, {20, 0, false}, {1009, 0, false}, {1010, 0, true}}},
    };
    for (const Table& table : tables)
    {
        SCOPED_TRACE(table.delay);
        ScratchFolder folder;
        const std::string path = folder.join("index.dat");
        IndexedFileWriter writer;
        createFile(writer, path, table.delay);
        // The name is what makes the writer leave an index1 block; a stream with chunks but no
        // name gets none.
        writer.setStreamName(1, "video");
        // The chunk numbers that got an entry, in order; for the first table 0, 1, 4 and 5. Entry
        // n of the master index must describe chunk indexed_chunks[n].
        std::vector<size_t> indexed_chunks;
        for (size_t index = 0; index < table.cases.size(); ++index)
        {
            bool indexed = false;
            const Case& item = table.cases[index];
            writer.writeChunk(1, "x", 1, item.time_stamp, item.flags, indexed);
            EXPECT_EQ(indexed, item.indexed) << index;
            if (indexed)
            {
                indexed_chunks.push_back(index);
            }
        }
        writer.close();

        const WrittenFile file = readWrittenFile(path);
        const std::vector<ChunkRef> master = masterIndex(file);
        ASSERT_EQ(master.size(), indexed_chunks.size());
        const WrittenExtension* stream = file.find("index1");
        ASSERT_NE(stream, nullptr);
        // The block is a 256-byte stream header followed by one 4-byte reference per entry of the
        // stream.
        ASSERT_EQ(stream->data.size(), 256 + 4 * indexed_chunks.size());
        for (size_t entry = 0; entry < master.size(); ++entry)
        {
            const size_t chunk = indexed_chunks[entry];
            // In the first table entry 2 belongs to chunk 4. Each chunk takes 48 bytes, so its
            // offset is 2048 + 4 * 48 = 2240.
            EXPECT_EQ(copyOf(master[entry].chunk_offset), file.chunks[chunk].position);
            EXPECT_EQ(copyOf(master[entry].chunk_number), chunk);
            EXPECT_EQ(copyOf(master[entry].stream_index), chunk);
            EXPECT_EQ(copyOf(master[entry].time_stamp), table.cases[chunk].time_stamp);
            EXPECT_EQ(copyOf(master[entry].flags), table.cases[chunk].flags);
            // One byte of data plus the 32-byte chunk header, without fill.
            EXPECT_EQ(copyOf(master[entry].size), 33u);
            EXPECT_EQ(copyOf(master[entry].stream_id), 1);
            // With a single stream its own table and the master index advance together, so both
            // positions equal the entry number.
            EXPECT_EQ(copyOf(master[entry].stream_table_position), entry);
            // A reference is the position of the entry in index0, not a chunk number or a file
            // offset.
            uint32_t reference = 0;
            std::memcpy(&reference, stream->data.data() + 256 + 4 * entry, 4);
            EXPECT_EQ(reference, entry);
        }
        // A chunk's master_reference is the count of entries before it.
        size_t entries = 0;
        // For the first table the references are 0, 1, 2, 2, 2, 3, 4. An indexed chunk refers to
        // its own entry, since that one is added to the count only afterwards.
        for (size_t chunk = 0; chunk < file.chunks.size(); ++chunk)
        {
            EXPECT_EQ(file.chunks[chunk].header.master_reference, entries);
            if (entries < indexed_chunks.size() && indexed_chunks[entries] == chunk)
            {
                ++entries;
            }
        }
    }
}

// Mixes named and unnamed streams with the caller's extensions to fix both the order of the blocks
// and which streams get one. It also shows who has to keep the additional stream data alive.
TEST(IndexedFileWriter, ExtensionOrderAndStreamIndexes)
{
    ScratchFolder folder;
    const std::string path = folder.join("extensions.dat");
    IndexedFileWriter writer;
    createFile(writer, path, 0);
    writer.appendExtension("first", "abc", 3, 2, 3, 7, 1);
    writer.setStreamName(3, "named, no chunks");
    writer.setStreamName(1, "one");
    writer.writeChunk(1, "a", 1, 10, 0);
    writer.writeChunk(2, "b", 1, 20, 0);
    writer.writeChunk(1, "c", 1, 30, 0);
    char copied[4] = {'c', 'o', 'p', 'y'};
    char borrowed[6] = {'b', 'o', 'r', 'r', 'o', 'w'};
    // With false the writer takes a copy during the call, so the XXXX written over the buffer
    // below must not show up in the file.
    writer.setAdditionalStreamInfo(1, copied, sizeof(copied), false);
    // With true the writer keeps the pointer and reads the bytes when it closes. The buffer has to
    // live until then, and the file gets its contents of that moment, "later!".
    writer.setAdditionalStreamInfo(3, borrowed, sizeof(borrowed), true);
    std::memcpy(copied, "XXXX", 4);
    std::memcpy(borrowed, "later!", 6);
    // A null pointer with a size reserves that many zero bytes.
    writer.appendExtension("second", nullptr, 5);
    writer.close();

    const WrittenFile file = readWrittenFile(path);
    // The caller's extensions come first in the order they were appended, even the one added after
    // the chunks. The index pairs follow by stream number, not by the order of naming. Stream 2
    // has a chunk but no name and so no pair; stream 3 has a name but no chunk and still gets one.
    EXPECT_EQ(extensionNames(file),
              (std::vector<std::string>{"first", "second", "index0", "index_add0", "index1",
                                        "index_add1", "index3", "index_add3"}));
    const FileExtension& first = file.extensions[0].record;
    EXPECT_EQ(file.extensions[0].data, "abc");
    EXPECT_EQ(first.first_identifier, 1u);
    EXPECT_EQ(first.second_identifier, 2u);
    EXPECT_EQ(first.third_identifier, 3u);
    EXPECT_EQ(first.stream_id, 7);
    EXPECT_EQ(file.extensions[1].data, std::string(5, '\0'));
    // The master index covers all three chunks, the one of the unnamed stream 2 included.
    EXPECT_EQ(file.find("index0")->data.size(), 3 * sizeof(ChunkRef));
    EXPECT_EQ(file.find("index1")->record.stream_id, 1);
    EXPECT_EQ(file.find("index_add3")->record.stream_id, 3);
    // Blocks one after the other behind the data area.
    uint64_t position = file.header.data_offset + file.header.data_size;
    // An extension without data has no place among the blocks, so only those with a size move the
    // expected position on. The table starts where the last block ends.
    for (const WrittenExtension& extension : file.extensions)
    {
        if (extension.record.data_size > 0)
        {
            EXPECT_EQ(extension.record.data_position, position) << extension.record.name;
            position += extension.record.data_size;
        }
    }
    EXPECT_EQ(file.header.extension_offset, position);

    StreamInfoHeader one;
    std::memcpy(&one, file.find("index1")->data.data(), sizeof(one));
    EXPECT_EQ(one.stream_chunk_count, 2u);
    EXPECT_EQ(one.first_time_stamp, 10);
    EXPECT_EQ(one.last_time_stamp, 30);
    EXPECT_EQ(one.additional_info_size, 4u);
    EXPECT_STREQ(one.stream_name, "one");
    // The additional info lies between the 256-byte header and the references. Code that looks for
    // the references has to skip additional_info_size bytes first, here to 260.
    EXPECT_EQ(file.find("index1")->data.substr(256, 4), "copy");
    EXPECT_EQ(file.find("index1")->data.size(), 256u + 4u + 2 * 4u);

    StreamInfoHeader three;
    std::memcpy(&three, file.find("index3")->data.data(), sizeof(three));
    EXPECT_EQ(three.stream_chunk_count, 0u);
    EXPECT_EQ(three.first_time_stamp, 0);
    // Without chunks there are no references, so the block ends with the additional info.
    EXPECT_EQ(file.find("index3")->data.size(), 256u + 6u);
    EXPECT_EQ(file.find("index3")->data.substr(256), "later!");
    EXPECT_EQ(file.find("index_add3")->data, std::string(32, '\0'));

    // The helper finds the same names and blocks.
    vexo_util::cString info;
    vexo_util::cStringList names;
    ASSERT_TRUE(cIndexedFileHelper::QueryFileInfo(path.c_str(), info, names).IsOk());
    ASSERT_EQ(names.GetItemCount(), file.extensions.size());
    for (size_t index = 0; index < file.extensions.size(); ++index)
    {
        EXPECT_EQ(std::string(names[index].GetPtr()), file.extensions[index].record.name);
        IIndexedFile::tagFileExtension record;
        void* data = nullptr;
        ASSERT_TRUE(
            cIndexedFileHelper::GetExtension(path.c_str(), names[index].GetPtr(), &record, &data)
                .IsOk());
        EXPECT_EQ(std::string(static_cast<const char*>(data), record.ui64DataSize),
                  file.extensions[index].data);
        // The caller owns the block GetExtension hands out and releases it as an array of bytes.
        delete[] static_cast<uint8_t*>(data);
    }
}

// Covers what close works out for the header, what it leaves as the caller set it, and that
// neither leaks into the next file of the same writer.
TEST(IndexedFileWriter, HeaderFieldsAfterClose)
{
    ScratchFolder folder;
    const std::string path = folder.join("header.dat");
    ifhd::v500::IndexedFileWriter writer;
    createFile(writer, path, 1000000000);
    FileHeader* header = nullptr;
    writer.getHeaderRef(header);
    // The reference leads to the writer's own header, so this assignment changes what ends up in
    // the file.
    header->version_id = ifhd::v500::version_id;
    // A description that is too long is cut without a failure; 1911 of the 2000 characters remain.
    writer.setDescription(std::string(2000, 'd'));
    writer.writeChunk(2, "abcd", 4, 5000, 0);
    writer.writeChunk(2, "abcd", 4, 9000, 0);
    writer.close();

    const WrittenFile file = readWrittenFile(path);
    EXPECT_EQ(file.header.version_id, ifhd::v500::version_id);
    EXPECT_EQ(std::string(file.header.description), std::string(1911, 'd'));
    EXPECT_EQ(copyOf(file.header.time_offset), 5000u);
    EXPECT_EQ(file.header.duration, 4000u);
    EXPECT_EQ(file.header.chunk_count, 2u);
    EXPECT_EQ(file.header.max_chunk_size, 36u);
    // Each chunk is 32 + 4 = 36 bytes and takes 48 with its fill, so two make 96.
    EXPECT_EQ(file.header.data_size, 96u);

    // A time offset set by the caller stays.
    const std::string second = folder.join("offset.dat");
    createFile(writer, second);
    writer.getHeaderRef(header);
    header->time_offset = 1000;
    writer.writeChunk(1, "a", 1, 3000, 0);
    writer.close();
    const WrittenFile offset = readWrittenFile(second);
    EXPECT_EQ(copyOf(offset.header.time_offset), 1000u);
    // The duration counts from the offset in the header, not from the first chunk: 3000 - 1000 =
    // 2000.
    EXPECT_EQ(offset.header.duration, 2000u);
    // The version set for the first file is gone; create starts again with the writer's own.
    EXPECT_EQ(offset.header.version_id, version_id_with_history_end_offset);
}

TEST(IndexedFileWriter, EarlyHeaderCarriesTheCallersVersionAndLocatesTheData)
{
    // With the version changed the header is written again before the first
    // chunk; with the writer's own version the header of create stands.
    for (const uint32_t version : {ifhd::v400::version_id, uint32_t(0)})
    {
        SCOPED_TRACE(version);
        ScratchFolder folder;
        const std::string path = folder.join("early.dat");
        IndexedFileWriter writer;
        createFile(writer, path);
        FileHeader* header = nullptr;
        writer.getHeaderRef(header);
        // The 0 in the list stands for leaving the version alone, so the expected value is then
        // the one create has set.
        const uint32_t expected = version != 0 ? version : header->version_id;
        header->version_id = expected;
        writer.writeChunk(1, "abc", 3, 0, 0);
        writer.flush();
        // Still open: a kill now leaves this on disk.
        FileHeader on_disk;
        const std::string bytes = readBytes(path);
        // The chunk has 32 + 3 = 35 bytes and takes 48 on disk behind the header.
        ASSERT_GE(bytes.size(), sizeof(on_disk) + 48);
        std::memcpy(&on_disk, bytes.data(), sizeof(on_disk));
        EXPECT_EQ(on_disk.version_id, expected);
        EXPECT_EQ(on_disk.byte_order, ifhd::getCurrentPlatformByteorder());
        EXPECT_EQ(std::string(bytes.data(), 4), "IFHD");
        EXPECT_EQ(copyOf(on_disk.data_offset), 2048u);
        EXPECT_EQ(copyOf(on_disk.first_chunk_offset), 2048u);
        EXPECT_EQ(copyOf(on_disk.ring_end_offset), 2048u);
        EXPECT_EQ(copyOf(on_disk.history_end_offset), 2048u);
        writer.close();
    }
}

TEST(IndexedFileWriter, ByteOrderIsAlwaysTheHosts)
{
    // The records are in the host's order: a foreign byte order set through
    // the header would make every chunk unreadable.
    const uint8_t host = ifhd::getCurrentPlatformByteorder();
    // Always the opposite of the host's order, so the test means the same on either kind of
    // machine.
    const uint8_t foreign =
        host == ifhd::byte_order_little_endian ? ifhd::byte_order_big_endian
                                               : ifhd::byte_order_little_endian;
    struct Case
    {
        const char* what;
        /// Chunks written before the byte order is changed.
        int before;
        // Also looks at the header on disk while the file is still open.
        bool flush;
    };
    const Case cases[] = {
        {"before the first chunk", 0, false},
        {"between the chunks", 2, false},
        {"before close", 5, false},
        {"between the chunks, on disk before close", 2, true},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.what);
        ScratchFolder folder;
        const std::string path = folder.join("order.dat");
        ifhd::v500::IndexedFileWriter writer;
        createFile(writer, path);
        FileHeader* header = nullptr;
        writer.getHeaderRef(header);
        for (int index = 0; index < 5; ++index)
        {
            // The change comes after item.before chunks have been written. A value of 5 never
            // matches inside this loop and is handled behind it.
            if (index == item.before)
            {
                header->byte_order = foreign;
            }
            writer.writeChunk(1, "abcdefgh", 8, 1000 * index, 0);
        }
        if (item.before == 5)
        {
            header->byte_order = foreign;
        }
        // The caller's header holds the foreign order at this point, yet the one on disk must
        // still carry the host's.
        if (item.flush)
        {
            writer.flush();
            FileHeader on_disk;
            std::memcpy(&on_disk, readBytes(path).data(), sizeof(on_disk));
            EXPECT_EQ(on_disk.byte_order, host);
        }
        writer.close();

        EXPECT_EQ(readWrittenFile(path).header.byte_order, host);
        // Reading the chunks back checks more than the header field: the times and data have to
        // come out right for those written before and after the change.
        ifhd::v500::IndexedFileReader reader;
        reader.open(path, -1, 0);
        for (int index = 0; index < 5; ++index)
        {
            ChunkHeader* chunk = nullptr;
            void* data = nullptr;
            reader.readNextChunk(chunk, data, 0, 0);
            EXPECT_EQ(chunk->time_stamp, 1000 * index);
            EXPECT_EQ(std::string(static_cast<const char*>(data), 8), "abcdefgh");
        }
    }
}

// Drives the three writer classes through the same calls and compares the files byte by byte, so a
// difference anywhere in header, chunk or index shows.
TEST(IndexedFileWriter, WriterGenerationsWriteTheSameBytes)
{
    ScratchFolder folder;
    IndexedFileWriter base;
    ifhd::v400::IndexedFileWriter v400;
    ifhd::v500::IndexedFileWriter v500;
    IndexedFileWriter* writers[] = {&base, &v400, &v500};
    std::vector<std::string> contents;
    for (size_t index = 0; index < 3; ++index)
    {
        const std::string path = folder.join("generation" + std::to_string(index) + ".dat");
        createFile(*writers[index], path);
        writers[index]->setStreamName(1, "s");
        writers[index]->writeChunk(1, "data", 4, 7, 1);
        FileHeader* header = nullptr;
        writers[index]->getHeaderRef(header);
        // The files are created one after the other and could get different times. A fixed value,
        // which close leaves alone, keeps the comparison from depending on the clock.
        header->file_time = 1;
        writers[index]->close();
        contents.push_back(readBytes(path));
        EXPECT_EQ(writers[index]->getSupportedVersions(),
                  (std::set<uint32_t>{0x200, 0x201, 0x300, 0x301}));
    }
    EXPECT_EQ(contents[0], contents[1]);
    EXPECT_EQ(contents[0], contents[2]);
}

// Each refused call must fail with its exact text and kind and leave a writer that still closes
// properly. The limits are also tested from the accepted side, and a writer without a file comes
// last.
TEST(IndexedFileWriter, Refusals)
{
    ScratchFolder folder;
    struct Case
    {
        const char* what;
        std::function<void(IndexedFileWriter&)> action;
        std::string text;
        bool invalid_argument;
    };
    char data[4] = {};
    // The stream cases frame the valid range of 1 to 512. The size 0x7FFFFFF0 would be 0x80000010
    // with the 32-byte chunk header, more than a signed 32-bit value holds. The buffer has only 4
    // bytes, so that call must be refused before any data is read.
    const std::vector<Case> cases = {
        {"stream id 0", [&](IndexedFileWriter& w) { w.writeChunk(0, data, 1, 0, 0); },
         "invalid stream id", true},
        {"stream id 513", [&](IndexedFileWriter& w) { w.writeChunk(513, data, 1, 0, 0); },
         "invalid stream id", true},
        {"negative time", [&](IndexedFileWriter& w) { w.writeChunk(1, data, 1, -1, 0); },
         "invalid timestamp", true},
        {"too big", [&](IndexedFileWriter& w) { w.writeChunk(1, data, 0x7FFFFFF0u, 0, 0); },
         "Size of Data is invalid (to big)", false},
        {"empty name", [](IndexedFileWriter& w) { w.setStreamName(1, ""); }, "invalid argument",
         true},
        {"null name", [](IndexedFileWriter& w) { w.setStreamName(1, nullptr); },
         "invalid argument", true},
        {"228 characters", [](IndexedFileWriter& w)
         { w.setStreamName(1, std::string(228, 'n').c_str()); },
         "invalid argument", true},
        {"info size 0", [&](IndexedFileWriter& w) { w.setAdditionalStreamInfo(1, data, 0, false); },
         "invalid argument(s)", true},
        {"info stream 0", [&](IndexedFileWriter& w)
         { w.setAdditionalStreamInfo(0, data, 4, false); },
         "invalid argument(s)", true},
        {"info stream 513", [&](IndexedFileWriter& w)
         { w.setAdditionalStreamInfo(513, data, 4, true); },
         "invalid argument(s)", true},
        {"GUID", [&](IndexedFileWriter& w) { w.appendExtension("GUID", data, 4); },
         "The GUID extension is not publicly writeable", true},
        {"384 characters", [&](IndexedFileWriter& w)
         { w.appendExtension(std::string(384, 'e').c_str(), data, 4); },
         "invalid argument", true},
        {"extension index", [](IndexedFileWriter& w) { w.getExtension(0, nullptr, nullptr); },
         "invalid extension index", false},
        {"guid generation", [](IndexedFileWriter& w)
         {
             std::string text;
             w.generateNewGUID(text);
         },
         " guid generation is not implemented yet", false},
        {"history with cache", [&](IndexedFileWriter& w)
         { w.create(folder.join("h.dat"), 4096, synchronous, 0, 1000, 0, 0, 0, nullptr, 0); },
         "internal cache is not supported in history mode", true},
        {"unopenable", [&](IndexedFileWriter& w)
         { createFile(w, folder.pathUnderRegularFile("x.dat")); },
         "unable to open file " + folder.pathUnderRegularFile("x.dat"), false},
        {"full device", [](IndexedFileWriter& w) { createFile(w, full_device); }, "write failed",
         false},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.what);
        // A fresh writer and file per case keep one refusal from influencing the next.
        IndexedFileWriter writer;
        createFile(writer, folder.join("refusals.dat"), 0);
        bool invalid_argument = false;
        EXPECT_EQ(failureOf([&] { item.action(writer); }, &invalid_argument), item.text);
        EXPECT_EQ(invalid_argument, item.invalid_argument);
        // A refused chunk leaves no trace.
        writer.close();
        // The last three cases call create a second time with another path, so only the others are
        // read back from refusals.dat. The "unable" text ends in a path and is therefore matched
        // by its beginning.
        if (item.text.rfind("unable", 0) != 0 && item.text != "write failed" &&
            item.text != "internal cache is not supported in history mode")
        {
            const WrittenFile file = readWrittenFile(folder.join("refusals.dat"));
            EXPECT_EQ(file.header.chunk_count, 0u);
            EXPECT_EQ(file.header.data_size, 0u);
        }
    }
    // A 227-character name and a 383-character extension name are taken.
    IndexedFileWriter writer;
    createFile(writer, folder.join("limits.dat"));
    writer.setStreamName(1, std::string(227, 'n').c_str());
    // A stream number above 512 is passed over without a failure here, while writeChunk refuses
    // it.
    writer.setStreamName(600, "ignored");
    writer.appendExtension(std::string(383, 'e').c_str(), data, 4);
    writer.close();
    const WrittenFile file = readWrittenFile(folder.join("limits.dat"));
    EXPECT_EQ(std::string(file.extensions[0].record.name), std::string(383, 'e'));
    StreamInfoHeader stream;
    std::memcpy(&stream, file.find("index1")->data.data(), sizeof(stream));
    EXPECT_EQ(std::string(stream.stream_name), std::string(227, 'n'));

    // Without a file.
    IndexedFileWriter closed;
    // The texts differ from call to call and are compared letter by letter, so rewording one in
    // the writer fails here.
    const struct
    {
        std::function<void()> action;
        std::string text;
    } closed_cases[] = {
        {[&] { closed.writeChunk(1, data, 1, 0, 0); }, "file not opened"},
        {[&] { closed.setStreamName(1, "a"); }, "file not opended"},
        {[&]
         {
             FileHeader* header = nullptr;
             closed.getHeaderRef(header);
         },
         "file is not opened"},
        {[&] { closed.setDescription("a"); }, "file is not opened"},
        {[&] { closed.setDateTime(ku_util::datetime::DateTime()); }, "file is not opened"},
    };
    for (const auto& item : closed_cases)
    {
        EXPECT_EQ(failureOf(item.action), item.text);
    }
    // Closing without a file does nothing, so cleanup code may call close without asking first.
    EXPECT_NO_THROW(closed.close());
}

// In this mode the data grows under the prefixed name while an empty file holds the final name.
// Close then puts the finished file in its place.
TEST(IndexedFileWriter, TemporaryPrefixMode)
{
    ScratchFolder folder;
    const std::string final_name = folder.join("a.dat");
    const std::string temporary = folder.join("~$a.dat");
    IndexedFileWriter writer;
    EXPECT_EQ(writer.getPrefix(), "~$");
    EXPECT_FALSE(writer.getPrefixTempFileExtensionMode());
    writer.setPrefixTempFileExtension(true);
    EXPECT_TRUE(writer.getPrefixTempFileExtensionMode());
    createFile(writer, final_name);
    writer.writeChunk(1, "abc", 3, 1, 0);
    writer.flush();
    struct stat status;
    ASSERT_EQ(::stat(final_name.c_str(), &status), 0);
    // The final name exists from create on but stays empty until close, so a reader never finds a
    // half-written file there.
    EXPECT_EQ(status.st_size, 0);
    ASSERT_EQ(::stat(temporary.c_str(), &status), 0);
    // The header alone is 2048 bytes, so a larger file shows that the chunk went to the temporary
    // one.
    EXPECT_GT(status.st_size, 2048);
    EXPECT_EQ(writer.getTempSaveFileName(), final_name);
    writer.close();
    EXPECT_NE(::stat(temporary.c_str(), &status), 0);
    const WrittenFile file = readWrittenFile(final_name);
    ASSERT_EQ(file.chunks.size(), 1u);
    EXPECT_EQ(file.chunks[0].data, "abc");

    // A file put under the final name meanwhile is not thrown away.
    createFile(writer, final_name);
    folder.write("a.dat", "someone else's");
    // Close replaces the placeholder only while it is still empty. Otherwise it fails and keeps
    // both files, so neither the foreign content nor the recording is lost.
    EXPECT_EQ(failureOf([&] { writer.close(); }), "cannot delete temporary file, it's not empty");
    EXPECT_EQ(readBytes(final_name), "someone else's");
    EXPECT_EQ(::stat(temporary.c_str(), &status), 0);

    // Off: written under the name itself.
    writer.setPrefixTempFileExtension(false);
    const std::string plain = folder.join("b.dat");
    // The writer takes a new file even after the close that failed.
    createFile(writer, plain);
    EXPECT_EQ(writer.getTempSaveFileName(), "");
    writer.close();
    EXPECT_NE(::stat(folder.join("~$b.dat").c_str(), &status), 0);
    EXPECT_EQ(readWrittenFile(plain).header.chunk_count, 0u);
}

// A second create has to finish the first file completely, with its chunk count and extension
// table, and must not carry the count over.
TEST(IndexedFileWriter, CreateAgainClosesTheEarlierFile)
{
    ScratchFolder folder;
    IndexedFileWriter writer;
    createFile(writer, folder.join("one.dat"));
    writer.writeChunk(1, "a", 1, 1, 0);
    createFile(writer, folder.join("two.dat"));
    writer.close();
    EXPECT_EQ(readWrittenFile(folder.join("one.dat")).header.chunk_count, 1u);
    // The two are index0 and index_add0, which are written on close, so their presence shows that
    // the first file was properly ended.
    EXPECT_EQ(readWrittenFile(folder.join("one.dat")).extensions.size(), 2u);
    EXPECT_EQ(readWrittenFile(folder.join("two.dat")).header.chunk_count, 0u);
}

TEST(IndexedFileWriter, DateAndExtensionLookup)
{
    ScratchFolder folder;
    IndexedFileWriter writer;
    createFile(writer, folder.join("date.dat"));
    const ku_util::datetime::DateTime date(2024, 3, 9, 14, 30, 15, 999);
    writer.setDateTime(date);
    const ku_util::datetime::DateTime back = writer.getDateTime();
    EXPECT_EQ(back.getYear(), 2024);
    EXPECT_EQ(back.getMonth(), 3);
    EXPECT_EQ(back.getDay(), 9);
    EXPECT_EQ(back.getHour(), 14);
    EXPECT_EQ(back.getMinute(), 30);
    EXPECT_EQ(back.getSecond(), 15);
    // The time is kept in whole seconds; the 999 passed in is dropped.
    EXPECT_EQ(back.getMicrosecond(), 0);
    writer.appendExtension("Marker", "m", 1);
    FileExtension* record = nullptr;
    void* data = nullptr;
    // The lookup ignores case, but the record keeps the name as it was given.
    EXPECT_TRUE(writer.findExtension("marker", &record, &data));
    EXPECT_STREQ(record->name, "Marker");
    EXPECT_EQ(*static_cast<char*>(data), 'm');
    EXPECT_FALSE(writer.findExtension("other", &record, &data));
    // Only the caller's extension counts while the file is open; the index extensions are added on
    // close.
    EXPECT_EQ(writer.getExtensionCount(), 1u);
    EXPECT_EQ(writer.getGUID(), "");
    writer.close();
    // The header stays readable through the getters after close.
    EXPECT_EQ(writer.getByteOrder(), ifhd::getCurrentPlatformByteorder());
    EXPECT_EQ(writer.getDescription(), "");
}

TEST(IndexedFileWriter, SectorAlignedModeRoundsExtensionBlocks)
{
    ScratchFolder folder;
    const std::string path = folder.join("sectors.dat");
    IndexedFileWriter writer;
    writer.create(path, 0, synchronous | IndexedFileWriter::flag_sector_aligned, 0, 0, 0, 0, 0,
                  nullptr, 0);
    writer.appendExtension("note", "abc", 3);
    writer.close();
    const WrittenFile file = readWrittenFile(path);
    ASSERT_EQ(extensionNames(file), (std::vector<std::string>{"note", "index0", "index_add0"}));
    // Each block and the table take whole sectors; the sizes stay exact.
    EXPECT_EQ(file.extensions[0].record.data_position, 2048u);
    EXPECT_EQ(file.extensions[0].record.data_size, 3u);
    EXPECT_EQ(file.extensions[0].data, "abc");
    // The 3 bytes of note take a full sector, and the empty index0 takes none, so index_add0
    // starts at 2560.
    EXPECT_EQ(file.extensions[2].record.data_position, 2048u + 512u);
    EXPECT_EQ(file.header.extension_offset, 2048u + 1024u);
    // Two sectors of blocks put the table at 3072; its three records of 512 bytes end the file at
    // 4608.
    EXPECT_EQ(file.bytes.size(), 2048u + 1024u + 3 * 512u);
}

// Works on the table without a file. It keeps two counts apart, the chunks dropped from the front
// and the entries dropped with them, because a chunk without an entry raises only the first.
TEST(IndexWriteTable, RemoveDropsFrontEntriesAndCounts)
{
    IndexWriteTable table;
    table.create(0);
    bool indexed = false;
    table.append(1, 0, 0, 2048, 33, 1, 0, indexed);
    table.append(2, 0, 1, 2096, 33, 2, 0, indexed);
    // Two master entries of 44 bytes each, against a single 4-byte reference for stream 1.
    EXPECT_EQ(table.getBufferSize(0), 88u);
    EXPECT_EQ(table.getBufferSize(1), 4u);
    table.remove(0, 1);
    // Chunk 0 of stream 1 had an entry, so it disappears from the master table and from the table
    // of its stream. The entry of stream 2 stays.
    EXPECT_EQ(table.getItemCount(0), 1u);
    EXPECT_EQ(table.getItemCount(1), 0u);
    EXPECT_EQ(table.getIndexOffset(0), 1);
    EXPECT_EQ(table.getIndexTableOffset(0), 1u);
    EXPECT_EQ(table.getIndexTableOffset(1), 1u);
    table.remove(7, 2); // no entry of its own
    EXPECT_EQ(table.getItemCount(0), 1u);
    EXPECT_EQ(table.getIndexOffset(2), 1);
    // 2049 is not a multiple of 16, and chunks start only at such offsets.
    EXPECT_EQ(failureOf([&] { table.append(1, 0, 2, 2049, 33, 3, 0, indexed); }), "unexpected");
    EXPECT_EQ(failureOf([&] { table.append(0, 0, 2, 2048, 33, 3, 0, indexed); }),
              "invalid stream index");
    EXPECT_EQ(failureOf([&] { table.copyToBuffer(513, nullptr); }), "invalid stream id");
    EXPECT_EQ(table.getMaxStreamId(), 512);
    table.free();
    // Freeing clears the entries and sets the counts of dropped chunks back to 0.
    EXPECT_EQ(table.getItemCount(0), 0u);
    EXPECT_EQ(table.getIndexOffset(0), 0);
    // A chunk dropped while no entry is left is only counted.
    EXPECT_EQ(failureOf([&] { table.remove(0, 1); }), "");
    EXPECT_EQ(table.getIndexOffset(0), 1);
    EXPECT_EQ(table.getIndexOffset(1), 1);
    EXPECT_EQ(table.getIndexTableOffset(0), 0u);
}

// The delay normally counts from a stream's last entry. When that entry has been removed the
// stream would otherwise be without any entry until the delay is over.
TEST(IndexWriteTable, StreamWhoseEntriesAllWentIsIndexedAgainAtOnce)
{
    IndexWriteTable table;
    table.create(1000000);
    bool indexed = false;
    table.append(1, 0, 0, 2048, 33, 100, 0, indexed);
    ASSERT_TRUE(indexed);
    table.append(1, 1, 1, 2096, 33, 200, 0, indexed);
    EXPECT_FALSE(indexed); // within the index delay
    table.remove(0, 1);
    // At 300 only 200 have passed since the removed entry at 100, far less than the delay, so the
    // time alone would not give an entry.
    table.append(1, 2, 2, 2144, 33, 300, 0, indexed);
    EXPECT_TRUE(indexed); // the stream had no entry left
    // The delay runs again from the new entry at 300.
    table.append(1, 3, 3, 2192, 33, 400, 0, indexed);
    EXPECT_FALSE(indexed);
}

} // namespace writer_test
