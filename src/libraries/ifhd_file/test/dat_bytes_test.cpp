// The byte builder's other-byte-order twin, checked against the container's
// own record conversions on a file of the writer, and its legacy layouts
// against the sizes they must have.
#include <ifhd_file.h>

#include "support/dat_bytes.h"
#include "support/failure_paths.h"
#include "written_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace dat_bytes_test
{
namespace
{

using namespace ifhd::v201_v301;

// Copies a record out of the bytes, since a position in a file need not suit the alignment of
// Record and a cast pointer could then be misread. There is no range check: the caller has to make
// sure that position + sizeof(Record) lies within bytes. Record must be trivially copyable.
template <typename Record>
Record recordAt(const std::string& bytes, uint64_t position)
{
    Record record;
    std::memcpy(&record, bytes.data() + position, sizeof(Record));
    return record;
}

// Compares the raw memory, so every field counts without being listed here, and so would padding
// bytes. That suits records filled by recordAt, which copies whole records.
template <typename Record>
bool sameBytes(const Record& left, const Record& right)
{
    return std::memcmp(&left, &right, sizeof(Record)) == 0;
}

// Writes the sample file that all twin cases start from and returns its bytes. The file also stays
// in the folder as twin.dat, and the test parses it again under that name, so both places must
// agree on it.
std::string writtenFile(const ifhd_test::ScratchFolder& folder)
{
    const std::string path = folder.join("twin.dat");
    IndexedFileWriter writer;
    writer.create(path, 0, IndexedFileWriter::flag_synchronous, 0, 0, 0, 0, 0, nullptr, 1000);
    // Stream 2 gets chunks below but no name, and stream 3 alone gets additional information, so
    // the stream records differ in content.
    writer.setStreamName(1, "video");
    writer.setStreamName(3, "can");
    const std::string description = "description of stream 3";
    writer.setAdditionalStreamInfo(3, description.data(), static_cast<uint32_t>(description.size()),
                                   false);
    // Sizes run 0, 7, 14 up to 49 for number 7, then wrap to 6 for number 8. 7 and 50 share no
    // factor, so all 40 sizes differ and just the first chunk is empty. Streams rotate through 1,
    // 2, 3, and the flag value 8 falls on numbers 0, 11, 22 and 33.
    for (int number = 0; number < 40; ++number)
    {
        const std::string data(static_cast<size_t>(number * 7 % 50),
                               static_cast<char>('a' + number % 26));
        writer.writeChunk(static_cast<uint16_t>(number % 3 + 1), data.data(),
                          static_cast<uint32_t>(data.size()), 1000 + 300 * number,
                          number % 11 == 0 ? 8 : 0);
    }
    writer.appendExtension("caller", "caller bytes", 12, 5, 6, 2, 4);
    writer.close();
    return ifhd_test::readBytes(path);
}

// Expected values come from parsing the original, actual ones from the twin after the container's
// conversions. The function returns void because the ASSERT macros need that. A failed ASSERT
// leaves this call only, so the caller's loop goes on with its next case.
void checkTwin(const ifhd_test::ScratchFolder& folder, const std::string& original)
{
    const ifhd_test::WrittenFile written =
        ifhd_test::readWrittenFile(folder.write("original.dat", original));
    const std::string twin = ifhd_test::otherByteOrderTwin(original);
    // Everything below reads the twin at positions taken from the original, which makes sense only
    // if both have the same length.
    ASSERT_EQ(twin.size(), original.size());
    EXPECT_EQ(twin[72], ifhd::byte_order_big_endian);
    EXPECT_EQ(twin.substr(0, 4), "IFHD");
    // Swapping twice must give back the original byte for byte, which also covers bytes that the
    // record checks below do not look at.
    EXPECT_EQ(ifhd_test::otherByteOrderTwin(twin), original);
    for (const size_t offset : {16u, 24u, 32u, 40u, 48u, 56u, 73u, 82u, 90u, 98u})
    {
        EXPECT_EQ(ifhd_test::getNumber(twin, offset, 8, ifhd_test::big_endian),
                  ifhd_test::getNumber(original, offset, 8))
            << "header field at " << offset;
    }

    FileHeader header = recordAt<FileHeader>(twin, 0);
    stream2FileHeader(header);
    // The conversion leaves the byte-order byte as it is.
    EXPECT_EQ(header.byte_order, ifhd::byte_order_big_endian);
    // Set by hand, because the comparison of the whole header would otherwise fail on this one
    // byte.
    header.byte_order = ifhd::byte_order_little_endian;
    EXPECT_TRUE(sameBytes(header, written.header));
    // Read afresh and left unconverted, so it still carries the big-endian mark. The record
    // conversions below are given this header, not the one above, which now claims little endian.
    const FileHeader twin_header = recordAt<FileHeader>(twin, 0);

    ASSERT_FALSE(written.chunks.empty());
    for (const ifhd_test::WrittenChunk& chunk : written.chunks)
    {
        ChunkHeader converted = recordAt<ChunkHeader>(twin, chunk.position);
        stream2ChunkHeader(twin_header, converted);
        EXPECT_TRUE(sameBytes(converted, chunk.header)) << "chunk at " << chunk.position;
        // The payload starts 32 bytes after the chunk position, behind the chunk header, and must
        // be the same in both byte orders.
        EXPECT_EQ(twin.substr(chunk.position + 32, chunk.data.size()), chunk.data);
    }

    // Fixes the number of extensions, so that an index extension missing from the sample file
    // cannot quietly drop its branch from the loop.
    ASSERT_EQ(written.extensions.size(), 7u);
    for (size_t index = 0; index < written.extensions.size(); ++index)
    {
        const ifhd_test::WrittenExtension& extension = written.extensions[index];
        const std::string name = extension.record.name;
        SCOPED_TRACE(name);
        // The extension records lie back to back from extension_offset. That offset is usable here
        // because header has already been converted to the host's order.
        FileExtension record =
            recordAt<FileExtension>(twin, header.extension_offset + index * sizeof(FileExtension));
        stream2FileHeaderExtension(twin_header, &record, 1);
        EXPECT_TRUE(sameBytes(record, extension.record));
        const uint64_t position = extension.record.data_position;
        const std::string data = twin.substr(position, extension.record.data_size);
        // The order of these tests matters: "index0" and "index_add" also begin with "index" and
        // would be taken for stream indexes if the shorter prefix were tried first.
        if (name == "index0")
        {
            ASSERT_EQ(data.size() % sizeof(ChunkRef), 0u);
            // Without this an empty index would pass, as the loop would compare nothing.
            ASSERT_GT(data.size(), 0u);
            for (size_t at = 0; at < data.size(); at += sizeof(ChunkRef))
            {
                ChunkRef reference = recordAt<ChunkRef>(data, at);
                stream2ChunkRef(twin_header, reference);
                EXPECT_TRUE(sameBytes(reference, recordAt<ChunkRef>(extension.data, at)));
            }
        }
        else if (name.compare(0, 9, "index_add") == 0)
        {
            AdditionalIndexInfo info = recordAt<AdditionalIndexInfo>(data, 0);
            stream2AdditionalStreamIndexInfo(twin_header, info);
            EXPECT_TRUE(sameBytes(info, recordAt<AdditionalIndexInfo>(extension.data, 0)));
        }
        else if (name.compare(0, 5, "index") == 0)
        {
            StreamInfoHeader info = recordAt<StreamInfoHeader>(data, 0);
            stream2StreamInfoHeader(twin_header, info);
            const StreamInfoHeader stored = recordAt<StreamInfoHeader>(extension.data, 0);
            EXPECT_TRUE(sameBytes(info, stored));
            // A stream index holds its info header, then additional_info_size bytes of free
            // content, then the stream references. The size is taken from the stored record, which
            // is in host order, and the free content has to be equal in both files. The references
            // may therefore start at an odd offset.
            const size_t references = sizeof(StreamInfoHeader) + stored.additional_info_size;
            EXPECT_EQ(data.substr(sizeof(StreamInfoHeader), stored.additional_info_size),
                      extension.data.substr(sizeof(StreamInfoHeader), stored.additional_info_size));
            ASSERT_GT(data.size(), references);
            for (size_t at = references; at < data.size(); at += sizeof(StreamRef))
            {
                StreamRef reference = recordAt<StreamRef>(data, at);
                stream2StreamRef(twin_header, reference);
                EXPECT_TRUE(sameBytes(reference, recordAt<StreamRef>(extension.data, at)));
            }
        }
        else
        {
            // Caller data stays as it is.
            EXPECT_EQ(data, extension.data);
        }
    }
}

TEST(DatBytes, OtherByteOrderTwinConvertsBackWithTheContainersConversions)
{
    // The checks take the written file as little endian and its twin as big endian, so on another
    // host they would compare the wrong way round.
    ASSERT_EQ(ifhd::getCurrentPlatformByteorder(), ifhd::byte_order_little_endian);
    ifhd_test::ScratchFolder folder;
    const std::string plain = writtenFile(folder);
    const ifhd_test::WrittenFile written = ifhd_test::readWrittenFile(folder.join("twin.dat"));
    // Index 3 is the fourth chunk, the place where the wrapped cases let the recording order
    // begin. end is one past the last byte of the data area.
    const uint64_t third = written.chunks[3].position;
    const uint64_t end = written.header.data_offset + written.header.data_size;
    // History fields as a wrapped ring leaves them: recording order from the
    // fourth chunk to the ring end, then from the data offset to it.
    const auto wrapped = [&](uint32_t version)
    {
        std::string bytes = plain;
        ifhd_test::putNumber(bytes, 4, 4, version);
        ifhd_test::putNumber(bytes, 82, 8, third);
        ifhd_test::putNumber(bytes, 90, 8, end);
        ifhd_test::putNumber(bytes, 98, 8, version == 0x300 ? 0 : third);
        return bytes;
    };
    // Each case patches a copy of the same file, so chunks and extensions stay put while the
    // version or the history fields change. checkTwin stores each case as original.dat, apart from
    // twin.dat.
    const std::pair<const char*, std::string> cases[] = {
        {"0x301", plain},
        {"0x201", ifhd_test::overwritten(plain, 4, 4, 0x201)},
        {"0x500", ifhd_test::overwritten(plain, 4, 4, 0x500)},
        {"0x301 wrapped", wrapped(0x301)},
        {"0x300 wrapped", wrapped(0x300)},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.first);
        checkTwin(folder, test.second);
    }
}

// The three chunks hold 0, 9 and 18 bytes, and the middle one is not indexed. This shows how each
// layout treats an empty chunk, fill bytes and a gap in the index.
TEST(DatBytes, LegacyLayoutsPlaceEveryPart)
{
    ifhd_test::LegacyFile file;
    for (size_t number = 0; number < 3; ++number)
    {
        ifhd_test::LegacyChunk chunk;
        chunk.time_stamp = 10 * number;
        chunk.data = std::string(number * 9, 'x');
        chunk.indexed = number != 1;
        file.chunks.push_back(chunk);
    }
    file.extensions = {{"one", "12345", 0, 0}};
    file.header_extension = "block";

    const ifhd_test::BuiltFile v110 = ifhd_test::makeV110File(file);
    // Chunks of 0, 9 and 18 data bytes with fill: 32, 48 and 64 bytes.
    EXPECT_EQ(v110.chunk_offsets, (std::vector<uint64_t>{2048, 2080, 2128}));
    // 32 + 48 + 64 = 144 counts the fill, whereas the largest chunk size does not: 32 + 18 = 50.
    // The index has two entries, for the first and third chunk.
    EXPECT_EQ(ifhd_test::getNumber(v110.bytes, ifhd_test::v110_layout::data_size, 8), 144u);
    EXPECT_EQ(ifhd_test::getNumber(v110.bytes, ifhd_test::v110_layout::index_count, 8), 2u);
    EXPECT_EQ(ifhd_test::getNumber(v110.bytes, ifhd_test::v110_layout::max_chunk_size, 8), 50u);
    // Behind the data area come five bytes of content, one extension record of 64 bytes and then
    // the index with 32 bytes for each entry.
    EXPECT_EQ(v110.extension_table_offset, 2048u + 144u + 5u);
    EXPECT_EQ(v110.index_table_offset, v110.extension_table_offset + 64u);
    EXPECT_EQ(v110.bytes.size(), v110.index_table_offset + 2 * 32u);
    // The chunk that is not indexed names the entry before it.
    EXPECT_EQ(ifhd_test::getNumber(v110.bytes, 2080 + 8, 8), 0u);
    EXPECT_EQ(ifhd_test::getNumber(v110.bytes, 2128 + 8, 8), 1u);

    const ifhd_test::BuiltFile v100 = ifhd_test::makeV100File(file);
    // Here chunks have neither header nor fill, so the empty first chunk shares its offset with
    // the second, and the third follows 9 bytes later. The index has 24-byte entries for all three
    // chunks, including the one marked as not indexed.
    EXPECT_EQ(v100.chunk_offsets, (std::vector<uint64_t>{2048, 2048, 2057}));
    EXPECT_EQ(ifhd_test::getNumber(v100.bytes, ifhd_test::v100_layout::data_size, 8), 27u);
    EXPECT_EQ(v100.header_extension_offset, 2048u + 27u);
    EXPECT_EQ(v100.index_table_offset, 2048u + 27u + 5u);
    EXPECT_EQ(v100.bytes.size(), v100.index_table_offset + 3 * 24u);
}

TEST(DatBytes, DamageHelpers)
{
    const std::string bytes(64, '\0');
    EXPECT_EQ(ifhd_test::truncatedAt(bytes, 16).size(), 16u);
    // Cutting beyond the end leaves the bytes as they are and does not pad them.
    EXPECT_EQ(ifhd_test::truncatedAt(bytes, 100).size(), 64u);
    const std::string set = ifhd_test::overwritten(bytes, 8, 4, 0x01020304, ifhd_test::big_endian);
    EXPECT_EQ(set.substr(8, 4), std::string("\x01\x02\x03\x04", 4));
    EXPECT_EQ(ifhd_test::getNumber(ifhd_test::inflated(set, 8, 4, 0x10, ifhd_test::big_endian), 8,
                                   4, ifhd_test::big_endian),
              0x01020314u);
    // 0x1FFFF does not fit into two bytes, and the field ends up as 0xFFFF.
    EXPECT_EQ(ifhd_test::getNumber(ifhd_test::inflated(bytes, 0, 2, 0x1FFFF), 0, 2), 0xFFFFu);
    EXPECT_EQ(ifhd_test::overwrittenText(bytes, 60, "IFHD").substr(60), "IFHD");
    // Bytes 62 to 65 would reach past the 64 there are, so the helper throws and does not grow the
    // string. The text at 60 above just fits.
    EXPECT_THROW(ifhd_test::overwritten(bytes, 62, 4, 1), std::out_of_range);
    EXPECT_EQ(ifhd_test::sixteenByteBoundaries(1, 49), (std::vector<size_t>{16, 32, 48}));
}

} // namespace
} // namespace dat_bytes_test
