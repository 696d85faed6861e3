// The byte streams: numbers and strings as bytes, the buffer stream's
// bounds, and string counts checked before anything is allocated.
#include <vexo_file/streams.h>

#include <vexo_file_test/test_streams.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using vexo_file::BufferInputStream;
using vexo_file::InputStream;
using vexo_file_test::ByteOutputStream;
using vexo_file_test::UnsizedInputStream;
using Bytes = std::vector<uint8_t>;

// Checks numbers and strings against literal bytes, and how the readers fail. bytesOf writes
// through a ByteOutputStream and readBack reads through a BufferInputStream, so each direction is
// tested on its own and a mistake made in both cannot cancel out. A string is stored as a
// four-byte count, the text and one closing byte, and the count includes that byte.
// BufferInputStream knows how much is left and refuses a bad count at once; UnsizedInputStream
// does not, so there the error comes from the stream itself.
template <typename T>
Bytes bytesOf(T value)
{
    ByteOutputStream stream;
    stream << value;
    return stream.bytes;
}

template <typename T>
T readBack(const Bytes& bytes)
{
    BufferInputStream stream(bytes.data(), bytes.size());
    T value{};
    stream >> value;
    // Catches a read of the wrong width: the value must use up exactly the bytes given.
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    return value;
}

TEST(StreamsTest, NumbersAreTheirBytesInHostOrder)
{
    // The literals have the low byte first, so these expectations hold on a little-endian host.
    // For example, int16_t -2 is 0xFFFE and is stored as FE FF.
    EXPECT_EQ(bytesOf<uint8_t>(0xAB), (Bytes{0xAB}));
    EXPECT_EQ(bytesOf<int16_t>(-2), (Bytes{0xFE, 0xFF}));
    EXPECT_EQ(bytesOf<uint16_t>(0x1234), (Bytes{0x34, 0x12}));
    EXPECT_EQ(bytesOf<uint32_t>(0x01020304), (Bytes{0x04, 0x03, 0x02, 0x01}));
    EXPECT_EQ(bytesOf<int64_t>(-0x0102030405060708),
              (Bytes{0xF8, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE}));

    EXPECT_EQ(readBack<uint8_t>({0xAB}), 0xAB);
    EXPECT_EQ(readBack<int16_t>({0xFE, 0xFF}), -2);
    EXPECT_EQ(readBack<uint32_t>({0x04, 0x03, 0x02, 0x01}), 0x01020304u);
    EXPECT_EQ(readBack<int64_t>({0xF8, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE}), -0x0102030405060708);
    EXPECT_EQ(readBack<char>({'x'}), 'x');
}

TEST(StreamsTest, StringBytes)
{
    struct Case
    {
        std::string text;
        Bytes bytes;
    };
    // The count is the text length plus one: "abc" gives 4 and the empty string gives 1. The third
    // text needs its explicit length 3, since a plain literal would end at its inner zero.
    const Case cases[] = {
        {"abc", {0x04, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63, 0x00}},
        {"", {0x01, 0x00, 0x00, 0x00, 0x00}},
        {std::string("a\0b", 3), {0x04, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62, 0x00}},
    };
    for (const Case& sample : cases)
    {
        SCOPED_TRACE(sample.text);
        ByteOutputStream out;
        out << sample.text;
        EXPECT_EQ(out.bytes, sample.bytes);

        BufferInputStream in(sample.bytes.data(), sample.bytes.size());
        std::string text = "before";
        in >> text;
        EXPECT_EQ(text, sample.text);
        EXPECT_EQ(in.getBytesLeft(), 0u);
    }
}

TEST(StreamsTest, StringDropsTheLastByteWhateverItIs)
{
    // Count 3 covers 'o', 'k' and '!'. The last of them is dropped without being compared to zero,
    // and 0x07 must still be there for the next read.
    const Bytes bytes = {0x03, 0x00, 0x00, 0x00, 'o', 'k', '!', 0x07};
    BufferInputStream in(bytes.data(), bytes.size());
    std::string text;
    uint8_t next = 0;
    in >> text >> next;
    EXPECT_EQ(text, "ok");
    EXPECT_EQ(next, 0x07);
}

TEST(StreamsTest, ShortBufferReadFailsWithoutAdvancing)
{
    const Bytes bytes = {1, 2, 3};
    BufferInputStream in(bytes.data(), bytes.size());
    uint8_t four[4] = {9, 9, 9, 9};
    try
    {
        in.read(four, 4);
        FAIL() << "read 4 of 3 bytes";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "not enough data");
    }
    // The failed read copied no part of the three bytes it had, so the same stream can still
    // deliver them all below.
    EXPECT_EQ(in.getBytesLeft(), 3u);
    EXPECT_EQ(four[0], 9);

    uint8_t three[3] = {};
    in.read(three, 3);
    EXPECT_EQ(Bytes(three, three + 3), bytes);
    // A read of zero bytes is valid at the end of the data, even with a null target.
    in.read(nullptr, 0);
    EXPECT_THROW(in.read(three, 1), std::runtime_error);
}

TEST(StreamsTest, BufferPeekDoesNotAdvance)
{
    const Bytes bytes = {1, 2, 3};
    BufferInputStream in(bytes.data(), bytes.size());
    uint8_t two[2] = {};
    EXPECT_TRUE(in.peek(two, 2));
    EXPECT_EQ(two[1], 2);
    EXPECT_EQ(in.getBytesLeft(), 3u);
    // Asking for more than is left throws; it does not return false.
    EXPECT_THROW(in.peek(two, 4), std::runtime_error);

    // A null range is an empty one.
    BufferInputStream empty(nullptr, 5);
    EXPECT_EQ(empty.getBytesLeft(), 0u);
    EXPECT_THROW(empty.read(two, 1), std::runtime_error);
}

// A count that the bytes left cannot hold is refused before the text is
// allocated, and nothing of the string is taken.
TEST(StreamsTest, StringCountBeyondTheBytesLeft)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
    };
    // The text length is the count minus one, so count 0 wraps to 2^32 - 1 characters plus the
    // closing byte. Count 4 with three bytes behind it and count 1 with none each miss by a single
    // byte.
    const Case cases[] = {
        {"count 0 asks for 2^32 bytes", {0x00, 0x00, 0x00, 0x00, 'a', 0x00}},
        {"largest count", {0xFF, 0xFF, 0xFF, 0xFF, 'a', 0x00}},
        {"one byte short", {0x04, 0x00, 0x00, 0x00, 'a', 'b', 'c'}},
        {"no zero byte and no text", {0x01, 0x00, 0x00, 0x00}},
        {"count itself cut short", {0x01, 0x00, 0x00}},
    };
    for (const Case& sample : cases)
    {
        SCOPED_TRACE(sample.name);
        BufferInputStream in(sample.bytes.data(), sample.bytes.size());
        std::string text = "kept";
        try
        {
            in >> text;
            FAIL() << "read a string";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), "not enough data");
        }
        // The four bytes of the count are still unread too, so a caller sees the stream as it was
        // before the string.
        EXPECT_EQ(in.getBytesLeft(), sample.bytes.size());
        EXPECT_EQ(text, "kept");
    }
}

TEST(StreamsTest, StringOfAStreamOfUnknownSizeGrowsWithItsBytes)
{
    // Count 0: 2^32 - 1 characters that never arrive. The stream fails
    // within its bytes; the text is read in bounded pieces.
    Bytes bytes = {0x00, 0x00, 0x00, 0x00};
    bytes.resize(bytes.size() + 100000, 'x');
    UnsizedInputStream in(bytes);
    EXPECT_EQ(in.getBytesLeft(), InputStream::unknown_size);
    std::string text = "kept";
    try
    {
        in >> text;
        FAIL() << "read a string";
    }
    catch (const std::runtime_error& error)
    {
        // This is the text UnsizedInputStream throws, not "not enough data": with an unknown size
        // there is nothing to check the count against beforehand.
        EXPECT_STREQ(error.what(), "stream ended");
    }
    EXPECT_EQ(text, "kept");
    // The limit bounds what a false count can cost: a piece is at most 65,536 bytes, whatever the
    // count claims.
    EXPECT_LE(in.largest_read, 64u * 1024u);

    // A whole string longer than one piece.
    const std::string long_text(200000, 'y');
    ByteOutputStream out;
    // The 200,001 bytes of text and closing byte need at least four pieces of 64 KiB. The 5 behind
    // them shows that the last piece ends exactly at the string's end.
    out << long_text << uint8_t{5};
    UnsizedInputStream whole(out.bytes);
    uint8_t next = 0;
    whole >> text >> next;
    EXPECT_EQ(text, long_text);
    EXPECT_EQ(next, 5);
}

} // namespace
