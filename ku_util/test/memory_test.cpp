/*
 * Checks byte helpers that copy, fill, compare and reverse memory, and the MemoryBuffer class they
 * can write into. The raw forms work on a pointer and size and refuse bad input before touching a
 * byte; the buffer forms first replace a buffer that is too small. A buffer either owns
 * zero-filled memory or is attached to memory of someone else, and many tests turn on which of the
 * two it is, since that decides what gets freed. Results are mostly compared as byte vectors, with
 * a marker value showing bytes that must not change. Some ownership mistakes show up only in a
 * sanitized build.
 */
#include <ku_util/memory/memory.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

// Lets the sanitized builds hand out null for an impossible allocation, so
// the refusal path of MemoryBuffer::allocate can be exercised.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}

// The same option for ThreadSanitizer. Both functions stand outside the unnamed namespace because
// the sanitizer runtimes look them up by their external names.
extern "C" const char* __tsan_default_options()
{
    return "allocator_may_return_null=1";
}

namespace
{

using ku_util::memory::MemoryBuffer;
namespace memory = ku_util::memory;

using Bytes = std::vector<unsigned char>;

// Marks bytes that no call may write. It differs from the source bytes and fill values used with
// it, so a stray write shows up in the comparison.
constexpr unsigned char untouched = 0xAA;

// Copies the content out for comparison. A null pointer gives an empty vector whatever the size
// says, so tests that care about the difference between null and size 0 check getPtr and getSize
// themselves.
Bytes bytesOf(const MemoryBuffer& buffer)
{
    const unsigned char* data = static_cast<const unsigned char*>(buffer.getPtr());
    return data == nullptr ? Bytes() : Bytes(data, data + buffer.getSize());
}

// Demands both the exception type and its exact text. An exception of another type is not caught
// here and fails the test through the framework.
template <typename Call>
void expectThrowsInvalidArgument(Call call, const std::string& message)
{
    try
    {
        call();
        ADD_FAILURE() << "no exception, expected \"" << message << "\"";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_EQ(std::string(error.what()), message);
    }
}

// One table serves copy, set and zero, so the three are held to the same rules on pointers and
// sizes.
struct RawCase
{
    const char* name;
    bool null_dest;
    bool null_source;
    // The size the function is told, not the real one: the tests pass arrays of 8 bytes. A call
    // that ignored "4 bytes of room, 5 to write" would therefore leave a visible change and not
    // overrun the array.
    size_t dest_size;
    size_t bytes;
    bool expected;
};

const RawCase raw_cases[] = {
    {"fits exactly", false, false, 5, 5, true},
    {"smaller than destination", false, false, 8, 5, true},
    {"one byte too many", false, false, 4, 5, false},
    {"nothing to do", false, false, 0, 0, true},
    {"null destination", true, false, 8, 5, false},
    {"null source", false, true, 8, 5, false},
};

TEST(MemoryCopy, ChecksPointersAndSizeBeforeWriting)
{
    const Bytes source = {1, 2, 3, 4, 5, 6, 7, 8};
    for (const RawCase& c : raw_cases)
    {
        SCOPED_TRACE(c.name);
        Bytes dest(8, untouched);
        const bool done = memory::copy(c.null_dest ? nullptr : dest.data(), c.dest_size,
                                       c.null_source ? nullptr : source.data(), c.bytes);
        EXPECT_EQ(done, c.expected);
        // A refused call must leave the destination entirely as it was, with no partial copy, so
        // the marker bytes are the whole expectation in that case.
        Bytes expected(8, untouched);
        if (c.expected)
        {
            std::memcpy(expected.data(), source.data(), c.bytes);
        }
        EXPECT_EQ(dest, expected);
    }
}

TEST(MemorySetAndZero, ChecksPointerAndSizeBeforeWriting)
{
    for (const RawCase& c : raw_cases)
    {
        if (c.null_source)
        {
            continue; // no source involved
        }
        SCOPED_TRACE(c.name);
        Bytes filled(8, untouched);
        Bytes zeroed(8, untouched);
        // The destination size comes before the fill value and the count after it; swapping the
        // two sizes would turn the row with 4 and 5 into an accepted call.
        EXPECT_EQ(memory::set(c.null_dest ? nullptr : filled.data(), c.dest_size, 0x5C, c.bytes),
                  c.expected);
        EXPECT_EQ(memory::zero(c.null_dest ? nullptr : zeroed.data(), c.dest_size, c.bytes),
                  c.expected);
        Bytes expected_filled(8, untouched);
        Bytes expected_zeroed(8, untouched);
        if (c.expected)
        {
            std::memset(expected_filled.data(), 0x5C, c.bytes);
            std::memset(expected_zeroed.data(), 0, c.bytes);
        }
        EXPECT_EQ(filled, expected_filled);
        EXPECT_EQ(zeroed, expected_zeroed);
    }
}

// Without a destination size there is nothing to check the count against, so the caller must make
// sure of the room. The steps build on each other: {9, 8, 7, mark} becomes {0x11, 0x11, 7, mark}
// and then {0, 0x11, 7, mark}. The refusals at the end must leave that last state.
TEST(MemoryShortForms, TakeTheByteCountAsDestinationSize)
{
    const Bytes source = {9, 8, 7};
    Bytes dest(4, untouched);
    EXPECT_TRUE(memory::copy(dest.data(), source.data(), 3));
    EXPECT_EQ(dest, (Bytes{9, 8, 7, untouched}));
    EXPECT_TRUE(memory::set(dest.data(), 0x11, 2));
    EXPECT_EQ(dest, (Bytes{0x11, 0x11, 7, untouched}));
    EXPECT_TRUE(memory::zero(dest.data(), 1));
    EXPECT_EQ(dest, (Bytes{0, 0x11, 7, untouched}));

    EXPECT_FALSE(memory::copy(nullptr, source.data(), 3));
    EXPECT_FALSE(memory::copy(dest.data(), nullptr, 3));
    EXPECT_FALSE(memory::set(nullptr, 0x11, 2));
    EXPECT_FALSE(memory::zero(nullptr, 1));
    EXPECT_EQ(dest, (Bytes{0, 0x11, 7, untouched}));
}

TEST(MemoryBufferForms, CopyGrowsASmallBufferAndKeepsALargeOne)
{
    const Bytes ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

    MemoryBuffer empty;
    EXPECT_TRUE(memory::copy(empty, ten.data(), ten.size()));
    EXPECT_EQ(bytesOf(empty), ten);

    // A buffer with enough room is written in place: it keeps its size of 20, and bytes 10 to 19
    // keep their 0x77. The size therefore does not tell how many bytes were copied.
    MemoryBuffer large(20);
    ASSERT_TRUE(memory::set(large.getPtr(), large.getSize(), 0x77, 20));
    EXPECT_TRUE(memory::copy(large, ten.data(), ten.size()));
    Bytes expected = ten;
    expected.resize(20, 0x77);
    EXPECT_EQ(bytesOf(large), expected);

    // A smaller buffer is replaced by a fresh one; its old bytes are dropped.
    MemoryBuffer small(4);
    ASSERT_TRUE(memory::set(small, 0x33, 4));
    EXPECT_TRUE(memory::copy(small, ten.data(), 6));
    EXPECT_EQ(bytesOf(small), (Bytes{1, 2, 3, 4, 5, 6}));
}

TEST(MemoryBufferForms, RefuseWithoutSourceOrMemory)
{
    const Bytes source = {1, 2, 3};

    MemoryBuffer empty;
    // Differs from the raw forms, where a count of 0 with valid pointers succeeds. An empty buffer
    // has a null pointer, and a count of 0 does not make it grow, so the call is refused.
    EXPECT_FALSE(memory::copy(empty, source.data(), 0)); // nothing allocated to copy into
    EXPECT_FALSE(memory::set(empty, 0x12, 0));
    EXPECT_FALSE(memory::zero(empty, 0));
    EXPECT_EQ(empty.getPtr(), nullptr);

    MemoryBuffer held(2);
    ASSERT_TRUE(memory::set(held, 0x44, 2));
    // Three bytes would not fit into two, so this call would have to grow the buffer. The source
    // must be checked first, or the held bytes would be lost for a copy that cannot happen.
    EXPECT_FALSE(memory::copy(held, nullptr, 3));
    EXPECT_EQ(bytesOf(held), (Bytes{0x44, 0x44})); // not grown, not written
}

// Follows one buffer through both cases: it grows from 0 to 3, is zeroed in place for its first 2
// bytes so that the third stays 0xEE, and is replaced when 5 bytes are needed.
TEST(MemoryBufferForms, SetAndZeroGrowLikeCopy)
{
    MemoryBuffer buffer;
    EXPECT_TRUE(memory::set(buffer, 0xEE, 3));
    EXPECT_EQ(bytesOf(buffer), (Bytes{0xEE, 0xEE, 0xEE}));
    EXPECT_TRUE(memory::zero(buffer, 2));
    EXPECT_EQ(bytesOf(buffer), (Bytes{0, 0, 0xEE}));
    EXPECT_TRUE(memory::set(buffer, 0x01, 5));
    EXPECT_EQ(bytesOf(buffer), (Bytes(5, 0x01)));
}

TEST(MemoryBufferForms, GrowingAnAttachedBufferLeavesTheForeignMemoryAlone)
{
    Bytes foreign = {5, 5};
    // Attached memory of 2 bytes cannot take 4, so the buffer has to switch to memory of its own.
    // It must neither write past the foreign bytes nor free or change them.
    MemoryBuffer buffer(foreign.data(), foreign.size());
    const Bytes source = {1, 2, 3, 4};
    EXPECT_TRUE(memory::copy(buffer, source.data(), source.size()));
    EXPECT_NE(buffer.getPtr(), static_cast<void*>(foreign.data()));
    EXPECT_EQ(bytesOf(buffer), source);
    EXPECT_EQ(foreign, (Bytes{5, 5}));

    // Large enough: written in place.
    Bytes wide(6, 0);
    // The buffer owned its 4 bytes until now; attaching lets them go and makes it a view again.
    // With 6 bytes of room the copy goes straight into wide and leaves the last two bytes alone.
    buffer.attach(wide.data(), wide.size());
    EXPECT_TRUE(memory::copy(buffer, source.data(), source.size()));
    EXPECT_EQ(wide, (Bytes{1, 2, 3, 4, 0, 0}));
}

TEST(MemoryCompare, GivesTheSignOfMemcmp)
{
    struct Case
    {
        Bytes lhs;
        Bytes rhs;
        int sign;
    };
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 3}, 0},
        {{1, 2, 3}, {1, 2, 4}, -1},
        {{2, 0, 0}, {1, 9, 9}, 1},
        {{0x80}, {0x7F}, 1}, // bytes compare unsigned
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.lhs) + " vs " + ::testing::PrintToString(c.rhs));
        const int result = memory::compare(c.lhs.data(), c.lhs.size(), c.rhs.data(), c.rhs.size());
        // memcmp promises only the sign of its result, not its size, so the result is reduced to
        // -1, 0 or 1 before the comparison. In the row {2, 0, 0} against {1, 9, 9} the first
        // differing byte decides, whatever follows.
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
    }
    // Two valid pointers with size 0 compare equal, whereas null pointers with size 0 are refused,
    // as the next test shows.
    const unsigned char one = 1;
    EXPECT_EQ(memory::compare(&one, 0, &one, 0), 0);
}

// Compare has no return value left to signal misuse, since any int is a valid order, so it throws.
// The null cases use equal sizes to keep the size check from being the reason.
TEST(MemoryCompare, ThrowsForMisuse)
{
    const Bytes three = {1, 2, 3};
    const Bytes four = {1, 2, 3, 4};
    expectThrowsInvalidArgument([&] { memory::compare(three.data(), 3, four.data(), 4); },
                                "different buffer sizes");
    expectThrowsInvalidArgument([&] { memory::compare(nullptr, 3, four.data(), 3); },
                                "buffer is NULL");
    expectThrowsInvalidArgument([&] { memory::compare(three.data(), 3, nullptr, 3); },
                                "buffer is NULL");
    expectThrowsInvalidArgument([&] { memory::compare(nullptr, 0, nullptr, 0); },
                                "buffer is NULL");
}

TEST(MemoryIsZero, LooksAtEveryByte)
{
    struct Case
    {
        Bytes bytes;
        bool expected;
    };
    // The nonzero byte stands first, last and in the middle, so a check that stops early misses
    // one of them. Nine zeros are one more than a 64-bit word holds, which covers the remainder of
    // a check that goes word by word.
    const Case cases[] = {
        {{0}, true},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        {{1, 0, 0, 0}, false},
        {{0, 0, 0, 1}, false},
        {{0, 0x80, 0}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        EXPECT_EQ(memory::isZero(c.bytes.data(), c.bytes.size()), c.expected);
    }
    // Bytes past the given size do not count.
    const Bytes tail = {0, 0, 7};
    EXPECT_TRUE(memory::isZero(tail.data(), 2));
    // No bytes to look at is a refusal, not a match.
    EXPECT_FALSE(memory::isZero(tail.data(), 0));
    EXPECT_FALSE(memory::isZero(nullptr, 4));
}

TEST(MemorySwapEndianess, ReversesTheBytesOfEachType)
{
    const uint32_t value = 0x44332211u;
    // The bytes are compared as they lie in memory, so this part holds on machines of either byte
    // order.
    unsigned char before[4];
    std::memcpy(before, &value, 4);
    const uint32_t swapped = memory::swapEndianess(value);
    unsigned char after[4];
    std::memcpy(after, &swapped, 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(after[i], before[3 - i]);
    }

    // Types of one byte have nothing to reverse and must come back unchanged, including the sign
    // of -5.
    EXPECT_EQ(memory::swapEndianess(true), true);
    EXPECT_EQ(memory::swapEndianess(false), false);
    EXPECT_EQ(memory::swapEndianess(int8_t{-5}), int8_t{-5});
    EXPECT_EQ(memory::swapEndianess(uint8_t{0xAB}), uint8_t{0xAB});
    EXPECT_EQ(memory::swapEndianess(uint16_t{0x1122}), uint16_t{0x2211});
    // 0x0180 turns into 0x8001, which as a signed 16-bit value is -32767, or -0x7FFF: a low byte
    // with its top bit set makes the result negative.
    EXPECT_EQ(memory::swapEndianess(int16_t{0x0180}), int16_t{-0x7FFF});
    EXPECT_EQ(memory::swapEndianess(uint32_t{0x11223344u}), uint32_t{0x44332211u});
    // -2 is 0xFFFFFFFE, so its reversed bytes read 0xFEFFFFFF.
    EXPECT_EQ(memory::swapEndianess(int32_t{-2}), int32_t{static_cast<int32_t>(0xFEFFFFFFu)});
    EXPECT_EQ(memory::swapEndianess(uint64_t{0x1122334455667788ull}),
              uint64_t{0x8877665544332211ull});
    EXPECT_EQ(memory::swapEndianess(int64_t{0x0100000000000080ll}),
              int64_t{static_cast<int64_t>(0x8000000000000001ull)});
    // Reversing twice gives the value back.
    EXPECT_EQ(memory::swapEndianess(memory::swapEndianess(int64_t{-123456789})),
              int64_t{-123456789});
}

TEST(MemoryBuffer, StartsEmptyOrZeroFilled)
{
    MemoryBuffer empty;
    EXPECT_EQ(empty.getSize(), 0u);
    EXPECT_EQ(empty.getPtr(), nullptr);

    MemoryBuffer eight(8);
    ASSERT_NE(eight.getPtr(), nullptr);
    EXPECT_EQ(bytesOf(eight), Bytes(8, 0));

    // A size of 0 leaves the buffer just like a default one, with a null pointer and not a pointer
    // to zero bytes.
    MemoryBuffer none(0);
    EXPECT_EQ(none.getSize(), 0u);
    EXPECT_EQ(none.getPtr(), nullptr);
}

TEST(MemoryBuffer, AllocateReplacesTheBytesWithZeros)
{
    MemoryBuffer buffer(4);
    ASSERT_TRUE(memory::set(buffer, 0x99, 4));
    // allocate does not carry old bytes over, even when the buffer gets larger: none of the four
    // 0x99 may appear among the six zeros. A caller who needs them has to save them first.
    EXPECT_TRUE(buffer.allocate(6));
    EXPECT_EQ(bytesOf(buffer), Bytes(6, 0));
    EXPECT_TRUE(buffer.reset());
    EXPECT_EQ(buffer.getSize(), 0u);
    EXPECT_EQ(buffer.getPtr(), nullptr);
}

TEST(MemoryBuffer, FailedAllocationLeavesAnEmptyBuffer)
{
    const size_t impossible = std::numeric_limits<size_t>::max();
    MemoryBuffer buffer(4);
    // The old 4 bytes are given up even though the new ones cannot be had, so a failed allocate
    // leaves size 0 and null, not the former content.
    EXPECT_FALSE(buffer.allocate(impossible));
    EXPECT_EQ(buffer.getSize(), 0u);
    EXPECT_EQ(buffer.getPtr(), nullptr);

    // The constructor has no result to return and does not throw here; a null pointer is how a
    // caller learns that the allocation failed.
    MemoryBuffer constructed(impossible);
    EXPECT_EQ(constructed.getSize(), 0u);
    EXPECT_EQ(constructed.getPtr(), nullptr);

    // The buffer stays usable, and the growing forms report the failure.
    const unsigned char byte = 1;
    EXPECT_FALSE(memory::set(buffer, 0, impossible));
    EXPECT_TRUE(memory::copy(buffer, &byte, 1));
    EXPECT_EQ(bytesOf(buffer), Bytes{1});
}

TEST(MemoryBuffer, NeverFreesAttachedMemory)
{
    // Stack memory: freeing it would be reported by the sanitizer.
    unsigned char stack[4] = {1, 2, 3, 4};
    {
        // Goes through each way of letting go of attached memory: reset, attaching again,
        // allocating over it, and the destructor at the end of the block. In between, the 3 bytes
        // from allocate are the buffer's own, and the last attach has to release them.
        MemoryBuffer buffer(stack, sizeof(stack));
        EXPECT_EQ(buffer.getPtr(), static_cast<void*>(stack));
        EXPECT_EQ(buffer.getSize(), 4u);
        EXPECT_TRUE(buffer.reset());
        buffer.attach(stack, 2);
        EXPECT_TRUE(buffer.allocate(3));
        buffer.attach(stack, 4);
    }
    EXPECT_EQ(Bytes(stack, stack + 4), (Bytes{1, 2, 3, 4}));

    // Heap memory stays readable after the buffer is gone.
    unsigned char* heap = static_cast<unsigned char*>(std::malloc(3));
    ASSERT_NE(heap, nullptr);
    std::memset(heap, 0x42, 3);
    {
        MemoryBuffer owner(16);
        owner.attach(heap, 3); // frees its own 16 bytes, not heap
    }
    EXPECT_EQ(Bytes(heap, heap + 3), Bytes(3, 0x42));
    // The test still owns this memory. Had the buffer freed it, this would be a second free.
    std::free(heap);
}

TEST(MemoryBuffer, CopiesOwnTheirBytes)
{
    unsigned char foreign[3] = {7, 8, 9};
    const MemoryBuffer attached(foreign, sizeof(foreign));

    // The copy of an attached buffer is not attached itself: it allocates and owns 3 bytes. That
    // is why filling the copy with zeros leaves foreign at {7, 8, 9}, and why a copy may outlive
    // the memory its original points to.
    MemoryBuffer copy(attached);
    EXPECT_NE(copy.getPtr(), static_cast<void*>(foreign));
    EXPECT_EQ(bytesOf(copy), (Bytes{7, 8, 9}));
    ASSERT_TRUE(memory::set(copy, 0, 3));
    EXPECT_EQ(Bytes(foreign, foreign + 3), (Bytes{7, 8, 9}));

    MemoryBuffer assigned(10);
    // Assignment takes over the size as well: the buffer shrinks from 10 to 3 and does not keep
    // its larger block the way memory::copy does.
    assigned = attached;
    EXPECT_EQ(assigned.getSize(), 3u);
    EXPECT_EQ(bytesOf(assigned), (Bytes{7, 8, 9}));

    // Assigning an empty buffer empties the target, and a copy of such a buffer is again null and
    // not a block of size 0.
    assigned = MemoryBuffer();
    EXPECT_EQ(assigned.getSize(), 0u);
    EXPECT_EQ(assigned.getPtr(), nullptr);

    const MemoryBuffer empty_copy(assigned);
    EXPECT_EQ(empty_copy.getPtr(), nullptr);
}

TEST(MemoryBuffer, SelfAssignmentKeepsTheBytes)
{
    MemoryBuffer buffer(2);
    ASSERT_TRUE(memory::set(buffer, 0x31, 2));
    void* const data = buffer.getPtr();
    MemoryBuffer& same = buffer;
    // An assignment that released the target before copying would read freed memory here. The
    // pointer must stay the same too, so pointers obtained earlier remain valid.
    buffer = same;
    EXPECT_EQ(buffer.getPtr(), data);
    EXPECT_EQ(bytesOf(buffer), (Bytes{0x31, 0x31}));
}

TEST(MemoryBuffer, SwapExchangesContentsAndOwnership)
{
    unsigned char foreign[2] = {1, 2};
    MemoryBuffer attached(foreign, sizeof(foreign));
    MemoryBuffer owned(5);
    void* const owned_data = owned.getPtr();

    // Ownership has to move along with the pointer and size. If it stayed behind, "owned" would
    // free the stack array and "attached" would leak its 5 bytes.
    attached.swap(owned);
    EXPECT_EQ(attached.getPtr(), owned_data);
    EXPECT_EQ(attached.getSize(), 5u);
    EXPECT_EQ(owned.getPtr(), static_cast<void*>(foreign));
    EXPECT_EQ(owned.getSize(), 2u);
    // Leaving scope frees the 5 bytes once and leaves foreign alone; the
    // sanitizer reports any mistake.
}

TEST(MemoryBuffer, EqualityComparesPointersSizesAndBytes)
{
    unsigned char raw[4] = {1, 2, 3, 4};
    const MemoryBuffer empty;
    const MemoryBuffer other_empty;
    MemoryBuffer three(3);
    MemoryBuffer four(4);
    MemoryBuffer same_bytes(4);
    ASSERT_TRUE(memory::copy(four, raw, 4));
    ASSERT_TRUE(memory::copy(same_bytes, raw, 4));
    // A deep copy, so changing its last byte leaves "four" alone and makes two buffers that differ
    // in that one byte.
    MemoryBuffer other_bytes(four);
    static_cast<unsigned char*>(other_bytes.getPtr())[3] = 0;
    const MemoryBuffer view_4(raw, 4);
    const MemoryBuffer other_view_4(raw, 4);
    const MemoryBuffer view_2(raw, 2);
    const MemoryBuffer view_0(raw, 0);
    const MemoryBuffer other_view_0(raw, 0);
    const MemoryBuffer zero_sized(raw + 1, 0);

    struct Case
    {
        const char* name;
        // References and not values: a copy of a view owns its bytes at a new address, which would
        // destroy the rows about equal and different pointers.
        const MemoryBuffer& lhs;
        const MemoryBuffer& rhs;
        bool equal;
    };
    // Differing sizes are unequal even at the same address. Equal pointers with equal sizes are
    // equal, which covers two empty buffers, both null. Otherwise the bytes decide, and with size
    // 0 there are none, so two zero-sized views at different addresses count as unequal.
    const Case cases[] = {
        {"two empty buffers", empty, other_empty, true},
        {"empty and non-empty", empty, four, false},
        {"sizes 3 and 4", three, four, false},
        {"same bytes elsewhere", four, same_bytes, true},
        {"different bytes", four, other_bytes, false},
        {"owned copy of a view", four, view_4, true},
        {"same pointer, same size", view_4, other_view_4, true},
        {"same pointer, other size", view_4, view_2, false},
        {"same pointer, both size 0", view_0, other_view_0, true},
        {"different pointers, both size 0", view_0, zero_sized, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.lhs == c.rhs, c.equal);
        // Equality must not depend on which side a buffer stands.
        EXPECT_EQ(c.rhs == c.lhs, c.equal);
        EXPECT_EQ(c.lhs != c.rhs, !c.equal);
    }
}

} // namespace

TEST(MemoryBufferNull, CopiesOfNullAttachedMemoryReadNothing)
{
    // Attaching accepts null together with a size, so a buffer can claim 10 bytes that do not
    // exist. Copying it must not read from that pointer; the copy keeps the size of 10 and owns
    // zero-filled memory.
    const MemoryBuffer attached(nullptr, 10);
    ASSERT_EQ(attached.getPtr(), nullptr);
    const MemoryBuffer constructed(attached);
    MemoryBuffer assigned;
    assigned = attached;
    // The braces need one common element type. The address of the non-const "assigned" has a
    // different type from that of "constructed", hence the cast.
    for (const MemoryBuffer* copy : {&constructed, static_cast<const MemoryBuffer*>(&assigned)})
    {
        ASSERT_EQ(copy->getSize(), 10u);
        ASSERT_NE(copy->getPtr(), nullptr);
        EXPECT_TRUE(memory::isZero(copy->getPtr(), copy->getSize()));
    }
}
