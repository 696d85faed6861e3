// The in-memory stream: directions, growth, short reads and writes, seeking,
// sizes, reference mode and copies, each with the exact result and the
// positions it leaves.
#include <vexo_dava/memory_stream.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

// Allocations this program cannot have fail instead of ending it, so that
// the out-of-memory paths can be run under the address sanitizer.
extern "C" const char* __asan_default_options()
{
    // Both options are needed. The size limit makes the sanitizer refuse requests above 64 MB, and
    // allocator_may_return_null turns that refusal into a failed allocation instead of a program
    // abort. The sanitizer's runtime looks this function up by its fixed name, hence the C
    // linkage.
    return "allocator_may_return_null=1:max_allocation_size_mb=64";
}

namespace
{

using vexo::dava::ant::cStream;
using vexo::dava::ant::IInputStream;
using vexo::dava::ant::IObject;
using vexo::dava::ant::IOutputStream;
using vexo::dava::ant::IStream;
using vexo_util::tFilePos;
using vexo_util::tFileSize;
using tBytes = std::vector<tUInt8>;

/// More than any allocator of this program gives.
constexpr tFileSize s_nHugeSize = tFileSize(1) << 50;

// Reduces a result to its number, so that the case tables can hold plain integers and a mismatch
// prints as two numbers.
tInt32 Code(const tResult& oResult)
{
    return oResult.GetErrorCode().value;
}

// Consecutive values starting at ui8First, so a shifted or missing byte shows up in a comparison.
// Pattern(5, 0xA0) gives A0 to A4; values past 255 wrap to 0.
tBytes Pattern(tSize szCount, tUInt8 ui8First)
{
    tBytes vecBytes(szCount);
    for (tSize i = 0; i < szCount; ++i)
    {
        vecBytes[i] = static_cast<tUInt8>(ui8First + i);
    }
    return vecBytes;
}

/// The bytes from the start of @p oStream up to its highest position.
tBytes Contents(const cStream& oStream)
{
    // Moves the stream to its start and leaves it there, so a test that still needs the position
    // must check it before, or seek again after, calling Contents.
    EXPECT_EQ(oStream.Seek(0, IStream::SO_Begin, nullptr), ERR_NOERROR);
    // Seeking back does not lower the highest position, so it still marks how far the stream was
    // used. After Reset it is 0 and this function would return nothing.
    const tSize szCount = static_cast<tSize>(oStream.GetHighestPosIndex());
    const tUInt8* pStart = static_cast<const tUInt8*>(oStream.GetCurrentPtr());
    // A stream without a buffer has a null pointer, which must not go into the iterator
    // arithmetic.
    return pStart == nullptr ? tBytes() : tBytes(pStart, pStart + szCount);
}

tFilePos Position(const cStream& oStream)
{
    // Starts at -1, a value no position has, so a Seek that fails to report one is noticed.
    // Seeking by 0 from the current position reads it without moving.
    tFilePos nPos = -1;
    EXPECT_EQ(oStream.Seek(0, IStream::SO_Current, &nPos), ERR_NOERROR);
    return nPos;
}

/// An input stream over a copy of @p vecBytes in its own buffer.
void Fill(cStream& oInput, const tBytes& vecBytes)
{
    // An input stream refuses Write, so the bytes go into an output stream first and reach the
    // input stream by copying.
    cStream oOutput(cStream::OUTPUT_STREAM, 0, 0);
    // The data pointer of an empty vector may be null, so the write is skipped and an empty stream
    // is copied.
    if (!vecBytes.empty())
    {
        ASSERT_EQ(oOutput.Write(vecBytes.data(), vecBytes.size(), nullptr), ERR_NOERROR);
    }
    ASSERT_EQ(oInput.CopyFrom(oOutput), ERR_NOERROR);
    // CopyFrom leaves the position at the end. Reset brings it and the highest position back to 0,
    // which the read tests rely on. A failing ASSERT in this helper leaves the helper, not the
    // calling test.
    ASSERT_EQ(oInput.Reset(), ERR_NOERROR);
}

TEST(MemoryStreamTest, ReadsAndWritesOnlyInItsOwnDirection)
{
    struct tCase
    {
        const char* strName;
        // Kept as a number because the table also passes 3, which is neither stream type and must
        // be refused in both directions.
        tInt32 nType;
        bool bWrite;
        bool bNullBuffer;
        tSize szSize;
        tInt32 nExpected;
    };
    // The null-buffer rows use the wrong direction on purpose: ERR_POINTER instead of
    // ERR_NOT_SUPPORTED shows that the buffer is checked first.
    const tCase aCases[] = {
        {"input refuses write", cStream::INPUT_STREAM, true, false, 4,
         ERR_NOT_SUPPORTED.error_code},
        {"output refuses read", cStream::OUTPUT_STREAM, false, false, 4,
         ERR_NOT_SUPPORTED.error_code},
        {"unknown type reads not", 3, false, false, 4, ERR_NOT_SUPPORTED.error_code},
        {"unknown type writes not", 3, true, false, 4, ERR_NOT_SUPPORTED.error_code},
        {"null buffer first: write", cStream::INPUT_STREAM, true, true, 4, ERR_POINTER.error_code},
        {"null buffer first: read", cStream::OUTPUT_STREAM, false, true, 4, ERR_POINTER.error_code},
        {"empty read", cStream::INPUT_STREAM, false, false, 0, ERR_NOERROR.error_code},
        {"empty write", cStream::OUTPUT_STREAM, true, false, 0, ERR_NOERROR.error_code},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        cStream oStream(static_cast<cStream::tStreamType>(oCase.nType), 8, 0);
        tUInt8 aBuffer[8] = {};
        // A marker value. The count is written on success, where these empty transfers give 0, and
        // stays 99 when the call is refused.
        tSize szCount = 99;
        const tResult oResult =
            oCase.bWrite
                ? oStream.Write(oCase.bNullBuffer ? nullptr : aBuffer, oCase.szSize, &szCount)
                : oStream.Read(oCase.bNullBuffer ? nullptr : aBuffer, oCase.szSize, &szCount);
        EXPECT_EQ(Code(oResult), oCase.nExpected);
        EXPECT_EQ(szCount, oCase.nExpected == 0 ? 0u : 99u);
        EXPECT_EQ(Position(oStream), 0);
        EXPECT_EQ(oStream.GetCurrentSize(), 8);
    }
}

TEST(MemoryStreamTest, WritesGrowTheBufferByExactlyWhatIsMissing)
{
    cStream oStream(cStream::OUTPUT_STREAM, 0, 0);
    const tBytes vecData = Pattern(10, 1);
    tSize szWritten = 0;
    ASSERT_EQ(oStream.Write(vecData.data(), 4, &szWritten), ERR_NOERROR);
    EXPECT_EQ(szWritten, 4u);
    // Exactly 4 bytes, with no reserve for later writes; the next write of 6 brings the size to
    // 10.
    EXPECT_EQ(oStream.GetCurrentSize(), 4);
    ASSERT_EQ(oStream.Write(vecData.data() + 4, 6, nullptr), ERR_NOERROR);
    EXPECT_EQ(oStream.GetCurrentSize(), 10);
    EXPECT_EQ(Position(oStream), 10);
    EXPECT_EQ(oStream.GetHighestPosIndex(), 10);
    // The end is reached when the position equals the size, so a stream that was just written is
    // at its end.
    EXPECT_TRUE(oStream.IsEof());
    EXPECT_EQ(Contents(oStream), vecData);

    // Overwriting inside keeps the rest and grows by the part past the end.
    ASSERT_EQ(oStream.Seek(7, IStream::SO_Begin, nullptr), ERR_NOERROR);
    const tBytes vecTail = Pattern(5, 0xA0);
    ASSERT_EQ(oStream.Write(vecTail.data(), vecTail.size(), &szWritten), ERR_NOERROR);
    EXPECT_EQ(szWritten, 5u);
    // Writing 5 bytes at position 7 replaces bytes 7 to 9 and adds 2 more, so the size goes from
    // 10 to 12.
    EXPECT_EQ(oStream.GetCurrentSize(), 12);
    tBytes vecExpected(vecData.begin(), vecData.begin() + 7);
    vecExpected.insert(vecExpected.end(), vecTail.begin(), vecTail.end());
    EXPECT_EQ(Contents(oStream), vecExpected);
}

TEST(MemoryStreamTest, AStreamThatMustNotGrowWritesWhatFits)
{
    // A short write succeeds with or without a count pointer. Short reads differ: without a count
    // they fail.
    for (const bool bCount : {true, false})
    {
        SCOPED_TRACE(bCount ? "with count" : "without count");
        cStream oStream(cStream::OUTPUT_STREAM, 4, cStream::FLG_DONT_GROW);
        const tBytes vecData = Pattern(6, 1);
        tSize szWritten = 0;
        ASSERT_EQ(oStream.Write(vecData.data(), 6, bCount ? &szWritten : nullptr), ERR_NOERROR);
        if (bCount)
        {
            // 6 bytes are offered and 4 fit; the count is how a caller learns that 2 were dropped.
            EXPECT_EQ(szWritten, 4u);
        }
        EXPECT_EQ(oStream.GetCurrentSize(), 4);
        EXPECT_EQ(Contents(oStream), tBytes(vecData.begin(), vecData.begin() + 4));
        ASSERT_EQ(oStream.Seek(4, IStream::SO_Begin, nullptr), ERR_NOERROR);
        // With no room left the write fails instead of reporting success with 0 bytes, so a loop
        // that writes until all is done comes to an end.
        EXPECT_EQ(oStream.Write(vecData.data(), 1, &szWritten), ERR_END_OF_FILE);
        EXPECT_EQ(Position(oStream), 4);
    }
}

TEST(MemoryStreamTest, ShortReadsSucceedOnlyWithACount)
{
    const tBytes vecData = Pattern(10, 1);
    struct tCase
    {
        const char* strName;
        tFilePos nStart;
        tSize szSize;
        bool bCount;
        tInt32 nExpected;
        // How far the position moves and how many bytes arrive, also in the rows that pass no
        // count. It is 0 when the read fails.
        tSize szRead;
    };
    // The stream holds 10 bytes, so 5 are left at position 5. Asking for 8 delivers those 5 if the
    // caller can be told the number; without a count the read fails and consumes nothing. At
    // position 10 even a single byte gives ERR_END_OF_FILE.
    const tCase aCases[] = {
        {"8 of 5 with count", 5, 8, true, ERR_NOERROR.error_code, 5},
        {"8 of 5 without count", 5, 8, false, ERR_END_OF_FILE.error_code, 0},
        {"5 of 5 without count", 5, 5, false, ERR_NOERROR.error_code, 5},
        {"at the end with count", 10, 1, true, ERR_END_OF_FILE.error_code, 0},
        {"at the end without count", 10, 1, false, ERR_END_OF_FILE.error_code, 0},
        {"all from the start", 0, 10, false, ERR_NOERROR.error_code, 10},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        cStream oStream(cStream::INPUT_STREAM, 0, 0);
        Fill(oStream, vecData);
        ASSERT_EQ(oStream.Seek(oCase.nStart, IStream::SO_Begin, nullptr), ERR_NOERROR);
        // A filler outside the pattern's values 1 to 10, so untouched bytes can be told from
        // delivered ones.
        tBytes vecBuffer(oCase.szSize, 0xEE);
        tSize szRead = 99;
        const tResult oResult =
            oStream.Read(vecBuffer.data(), oCase.szSize, oCase.bCount ? &szRead : nullptr);
        EXPECT_EQ(Code(oResult), oCase.nExpected);
        EXPECT_EQ(Position(oStream), oCase.nStart + static_cast<tFilePos>(oCase.szRead));
        // Fill ended with Reset, so the highest position grows from 0 with the seek and then with
        // the read: 5 and then 10 in the first row.
        EXPECT_EQ(oStream.GetHighestPosIndex(), oCase.nStart + static_cast<tFilePos>(oCase.szRead));
        if (oCase.bCount)
        {
            // A failing read leaves the caller's count alone.
            EXPECT_EQ(szRead, oCase.nExpected == 0 ? oCase.szRead : 99u);
        }
        for (tSize i = 0; i < oCase.szSize; ++i)
        {
            // Bytes behind the delivered ones must keep the filler. In the first row, indexes 0 to
            // 4 hold data and 5 to 7 stay 0xEE; after a failed read the whole buffer does.
            const tUInt8 ui8Expected =
                i < oCase.szRead ? vecData[static_cast<tSize>(oCase.nStart) + i] : 0xEE;
            EXPECT_EQ(vecBuffer[i], ui8Expected) << i;
        }
    }
}

TEST(MemoryStreamTest, SeekClampsToTheStreamAndCountsEndFromTheLastByte)
{
    // Added to or subtracted from a position, these extremes would overflow a signed number, so
    // the expected clamping cannot come from plain arithmetic followed by a range check.
    constexpr tFilePos nMax = std::numeric_limits<tFilePos>::max();
    constexpr tFilePos nMin = std::numeric_limits<tFilePos>::min();
    struct tCase
    {
        const char* strName;
        tFilePos nStart;
        tFilePos nOffset;
        tInt32 nOrigin;
        tFilePos nExpected;
    };
    // From the end the target is 9 minus the offset, limited to 0 to 10: offset 2 gives 7, offset
    // 20 gives -11 and so 0, offset -5 gives 14 and so 10. The position behind the last byte is
    // therefore reached with a negative offset. The other two origins add the offset and use the
    // same limits.
    const tCase aCases[] = {
        {"end 0 is the last byte", 0, 0, IStream::SO_End, 9},
        {"end 2", 0, 2, IStream::SO_End, 7},
        {"end 9 is the start", 5, 9, IStream::SO_End, 0},
        {"end beyond the start", 5, 20, IStream::SO_End, 0},
        {"end backwards past the end", 5, -5, IStream::SO_End, 10},
        {"begin beyond the end", 0, 20, IStream::SO_Begin, 10},
        {"begin negative", 5, -3, IStream::SO_Begin, 0},
        {"begin inside", 0, 4, IStream::SO_Begin, 4},
        {"current forward", 5, 3, IStream::SO_Current, 8},
        {"current backward past the start", 5, -10, IStream::SO_Current, 0},
        {"current largest offset", 5, nMax, IStream::SO_Current, 10},
        {"current smallest offset", 5, nMin, IStream::SO_Current, 0},
        {"end smallest offset", 5, nMin, IStream::SO_End, 10},
        {"end largest offset", 5, nMax, IStream::SO_End, 0},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        cStream oStream(cStream::INPUT_STREAM, 10, 0);
        ASSERT_EQ(oStream.Seek(oCase.nStart, IStream::SO_Begin, nullptr), ERR_NOERROR);
        tFilePos nPos = -1;
        EXPECT_EQ(
            oStream.Seek(oCase.nOffset, static_cast<IStream::tSeekOrigin>(oCase.nOrigin), &nPos),
            ERR_NOERROR);
        EXPECT_EQ(nPos, oCase.nExpected);
        // Seeking forward raises the highest position even though nothing was read or written, and
        // seeking back keeps it: from 5 to 0 leaves 5.
        EXPECT_EQ(oStream.GetHighestPosIndex(), std::max(oCase.nStart, oCase.nExpected));
        EXPECT_EQ(oStream.GetRemainingBytes(), 10 - oCase.nExpected);
        // Position 9 is the last byte and not yet the end; only 10 is.
        EXPECT_EQ(oStream.IsEof(), oCase.nExpected == 10);
    }

    cStream oStream(cStream::INPUT_STREAM, 10, 0);
    ASSERT_EQ(oStream.Seek(6, IStream::SO_Begin, nullptr), ERR_NOERROR);
    tFilePos nPos = -1;
    // 3 is no known origin. The seek is refused, the output keeps its -1 and the stream stays at
    // 6.
    EXPECT_EQ(oStream.Seek(1, static_cast<IStream::tSeekOrigin>(3), &nPos), ERR_INVALID_ARG);
    EXPECT_EQ(nPos, -1);
    EXPECT_EQ(Position(oStream), 6);
}

TEST(MemoryStreamTest, SetSizeAllocatesAnewAndKeepsThePositionOnlyOnRequest)
{
    struct tCase
    {
        const char* strName;
        tFilePos nPosBefore;
        tFileSize nSize;
        tUInt32 ui32Flags;
        tInt32 nExpected;
        tFilePos nPos;
        // Where the stream ends after the call. Added to the check of the remaining bytes: size 20
        // with position 8 leaves 12.
        tFileSize nEnd; // the remaining bytes tell the end
    };
    // With the flag, the position becomes the smaller of the old one and the new size: 8 with size
    // 5 gives 5. A negative size is refused before anything changes. A failed allocation has
    // already given up the old 10 bytes, so the stream ends up empty.
    const tCase aCases[] = {
        {"keep: position beyond the new end", 8, 5, cStream::FLG_KEEP_POSITION, 0, 5, 5},
        {"keep: position at the new end", 5, 5, cStream::FLG_KEEP_POSITION, 0, 5, 5},
        {"keep: position inside", 8, 20, cStream::FLG_KEEP_POSITION, 0, 8, 20},
        {"no flag: back to the start", 8, 20, 0, 0, 0, 20},
        {"size 0 empties", 8, 0, cStream::FLG_KEEP_POSITION, 0, 0, 0},
        {"negative size changes nothing", 8, -1, 0, ERR_INVALID_ARG.error_code, 8, 10},
        {"no memory leaves an empty stream", 8, s_nHugeSize, 0, ERR_MEMORY.error_code, 0, 0},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        cStream oStream(cStream::OUTPUT_STREAM, 10, 0);
        ASSERT_EQ(oStream.Seek(oCase.nPosBefore, IStream::SO_Begin, nullptr), ERR_NOERROR);
        EXPECT_EQ(Code(oStream.SetSize(oCase.nSize, oCase.ui32Flags)), oCase.nExpected);
        EXPECT_EQ(Position(oStream), oCase.nPos);
        EXPECT_EQ(oStream.GetRemainingBytes(), oCase.nEnd - oCase.nPos);
        // After the refused negative size the old 10 bytes are still there; in the other rows the
        // size equals the new end.
        EXPECT_EQ(oStream.GetCurrentSize(),
                  oCase.nExpected == ERR_INVALID_ARG.error_code ? 10 : oCase.nEnd);
        // Null means that there is no buffer at all. With position and end both at 5 the pointer
        // is still set.
        EXPECT_EQ(oStream.GetCurrentPtr() == nullptr, oCase.nEnd == 0);
    }

    // A constructor without memory leaves an empty, usable stream.
    cStream oStream(cStream::OUTPUT_STREAM, s_nHugeSize, 0);
    EXPECT_EQ(oStream.GetCurrentSize(), 0);
    EXPECT_TRUE(oStream.IsEof());
    const tUInt8 aByte[1] = {7};
    // The failed allocation in the constructor does not prevent later growth: one byte is
    // allocated and written.
    EXPECT_EQ(oStream.Write(aByte, 1, nullptr), ERR_NOERROR);
    EXPECT_EQ(Contents(oStream), tBytes{7});
}

TEST(MemoryStreamTest, AGrowthWithoutMemoryFailsAndKeepsTheStream)
{
    cStream oStream(cStream::OUTPUT_STREAM, 0, 0);
    const tBytes vecData = Pattern(3, 1);
    ASSERT_EQ(oStream.Write(vecData.data(), 3, nullptr), ERR_NOERROR);
    // The buffer is never read: the growth must fail before it is touched.
    tSize szWritten = 99;
    const tResult oResult =
        oStream.Write(vecData.data(), static_cast<tSize>(s_nHugeSize), &szWritten);
    // Unlike SetSize, a Write that cannot get memory keeps the old buffer, position and contents,
    // so the 3 bytes written before are still there.
    EXPECT_EQ(oResult, ERR_MEMORY);
    // The error carries a source position, not just the bare code.
    EXPECT_NE(std::string(oResult.GetDescription()).find("[Line:"), std::string::npos);
    EXPECT_EQ(szWritten, 99u);
    EXPECT_EQ(Position(oStream), 3);
    EXPECT_EQ(Contents(oStream), vecData);
    // The largest tSize, when 64 bits wide, would read as -1 as a signed file size. It has to
    // count as too large, not as a small or negative amount.
    EXPECT_EQ(oStream.Write(vecData.data(), std::numeric_limits<tSize>::max(), nullptr),
              ERR_MEMORY);
}

TEST(MemoryStreamTest, ResetRewindsAndFlushEmpties)
{
    cStream oStream(cStream::OUTPUT_STREAM, 0, 0);
    const tBytes vecData = Pattern(6, 1);
    ASSERT_EQ(oStream.Write(vecData.data(), 6, nullptr), ERR_NOERROR);
    EXPECT_EQ(oStream.Reset(), ERR_NOERROR);
    EXPECT_EQ(Position(oStream), 0);
    // Reset lowers the highest position, which seeking to the start does not. The buffer and its
    // size stay.
    EXPECT_EQ(oStream.GetHighestPosIndex(), 0);
    EXPECT_EQ(oStream.GetRemainingBytes(), 6);
    EXPECT_EQ(oStream.GetCurrentSize(), 6);
    // Compared directly, because Contents goes by the highest position and would return nothing
    // after Reset.
    EXPECT_EQ(std::memcmp(oStream.GetCurrentPtr(), vecData.data(), 6), 0);

    // Flush releases the buffer here; the bytes are gone afterwards and not passed on to anything.
    EXPECT_EQ(oStream.Flush(), ERR_NOERROR);
    EXPECT_EQ(oStream.GetCurrentSize(), 0);
    EXPECT_EQ(oStream.GetRemainingBytes(), 0);
    EXPECT_EQ(oStream.GetCurrentPtr(), nullptr);
    EXPECT_TRUE(oStream.IsEof());
}

TEST(MemoryStreamTest, WorksOnAttachedMemoryWithoutCopyingOrGrowing)
{
    tBytes vecMemory = Pattern(6, 1);
    // The stream starts with 16 bytes of its own; attaching replaces them, so the size becomes 6.
    cStream oOutput(cStream::OUTPUT_STREAM, 16, 0);
    ASSERT_EQ(oOutput.AttachReference(vecMemory.data(), 6), ERR_NOERROR);
    // The same address proves that the stream works on the caller's memory and not on a copy.
    EXPECT_EQ(oOutput.GetCurrentPtr(), vecMemory.data());
    EXPECT_EQ(oOutput.GetCurrentSize(), 6);
    EXPECT_EQ(oOutput.GetRemainingBytes(), 6);

    // Writes go into the caller's memory and stop at its end.
    ASSERT_EQ(oOutput.Seek(4, IStream::SO_Begin, nullptr), ERR_NOERROR);
    const tUInt8 aNew[4] = {0xA1, 0xA2, 0xA3, 0xA4};
    tSize szWritten = 0;
    ASSERT_EQ(oOutput.Write(aNew, 4, &szWritten), ERR_NOERROR);
    // 4 bytes are offered at position 4 of 6, so 2 fit. The flags are 0 here: attached memory does
    // not grow even without FLG_DONT_GROW.
    EXPECT_EQ(szWritten, 2u);
    EXPECT_EQ(vecMemory, (tBytes{1, 2, 3, 4, 0xA1, 0xA2}));
    EXPECT_EQ(oOutput.Write(aNew, 1, nullptr), ERR_END_OF_FILE);
    EXPECT_EQ(oOutput.GetCurrentSize(), 6);

    // Attached memory cannot be resized, because it belongs to the caller. The refusal leaves the
    // reference and the position as they were.
    EXPECT_EQ(oOutput.SetSize(8, 0), ERR_NOT_SUPPORTED);
    // Points just behind the last byte, which may be compared but not read.
    EXPECT_EQ(oOutput.GetCurrentPtr(), vecMemory.data() + 6);

    // Reading the caller's memory.
    cStream oInput(cStream::INPUT_STREAM, 0, 0);
    ASSERT_EQ(oInput.AttachReference(vecMemory.data(), 6), ERR_NOERROR);
    tUInt8 aRead[6] = {};
    ASSERT_EQ(oInput.Read(aRead, 6, nullptr), ERR_NOERROR);
    EXPECT_EQ(tBytes(aRead, aRead + 6), vecMemory);

    // SetSize(0) drops the reference; the memory stays the caller's.
    EXPECT_EQ(oOutput.SetSize(0, 0), ERR_NOERROR);
    EXPECT_EQ(oOutput.GetCurrentSize(), 0);
    // SetSize(0) has already ended the reference, so there is nothing left to detach.
    EXPECT_EQ(oOutput.DetachReference(), ERR_FAILED);
    EXPECT_EQ(vecMemory, (tBytes{1, 2, 3, 4, 0xA1, 0xA2}));
}

TEST(MemoryStreamTest, AttachWithoutMemoryLeavesAnEmptyOwnBufferStream)
{
    tUInt8 aMemory[4] = {};
    struct tCase
    {
        const char* strName;
        tVoid* pMemory;
        tFileSize nSize;
    };
    const tCase aCases[] = {
        {"null memory", nullptr, 4},
        {"size 0", aMemory, 0},
        {"negative size", aMemory, -4},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        cStream oStream(cStream::OUTPUT_STREAM, 10, 0);
        // The attach fails, yet the stream's own 10 bytes are given up as well; a caller cannot go
        // on with the old contents after this error.
        EXPECT_EQ(oStream.AttachReference(oCase.pMemory, oCase.nSize), ERR_FAILED);
        EXPECT_EQ(oStream.GetCurrentSize(), 0);
        EXPECT_EQ(oStream.GetCurrentPtr(), nullptr);
        EXPECT_EQ(oStream.DetachReference(), ERR_FAILED);
        // Own-buffer mode: the stream grows again.
        EXPECT_EQ(oStream.Write(aMemory, 4, nullptr), ERR_NOERROR);
        EXPECT_EQ(oStream.GetCurrentSize(), 4);
    }
}

TEST(MemoryStreamTest, AfterDetachNothingReachesBeyondTheOwnBuffer)
{
    tBytes vecMemory = Pattern(8, 1);
    for (const cStream::tStreamType eType : {cStream::INPUT_STREAM, cStream::OUTPUT_STREAM})
    {
        SCOPED_TRACE(eType);
        cStream oStream(eType, 0, 0);
        ASSERT_EQ(oStream.AttachReference(vecMemory.data(), 8), ERR_NOERROR);
        ASSERT_EQ(oStream.Seek(3, IStream::SO_Begin, nullptr), ERR_NOERROR);
        EXPECT_EQ(oStream.DetachReference(), ERR_NOERROR);
        // The first call ended the reference, so the second has nothing to detach.
        EXPECT_EQ(oStream.DetachReference(), ERR_FAILED);

        // Position and end stay those of the detached memory ...
        EXPECT_EQ(Position(oStream), 3);
        // 8 minus 3: the count comes from the remembered end and does not promise readable bytes.
        EXPECT_EQ(oStream.GetRemainingBytes(), 5);
        // ... but there is no memory behind them.
        EXPECT_EQ(oStream.GetCurrentSize(), 0);
        EXPECT_EQ(oStream.GetCurrentPtr(), nullptr);
        tUInt8 aBuffer[4] = {};
        tSize szCount = 0;
        // The input stream reports the end although 5 bytes seem to remain, because no memory
        // backs them. For the other type the direction check answers first.
        const tInt32 nReadCode = eType == cStream::INPUT_STREAM ? ERR_END_OF_FILE.error_code
                                                                : ERR_NOT_SUPPORTED.error_code;
        // The output stream does not grow at this point. Writing becomes possible again after
        // SetSize has given it a buffer.
        const tInt32 nWriteCode = eType == cStream::OUTPUT_STREAM ? ERR_END_OF_FILE.error_code
                                                                  : ERR_NOT_SUPPORTED.error_code;
        EXPECT_EQ(Code(oStream.Read(aBuffer, 4, &szCount)), nReadCode);
        EXPECT_EQ(Code(oStream.Write(aBuffer, 4, &szCount)), nWriteCode);
        // Rewinding does not help: the remembered end stays without memory, so the read that
        // follows fails in the same way.
        ASSERT_EQ(oStream.Reset(), ERR_NOERROR);
        EXPECT_EQ(Code(oStream.Read(aBuffer, 4, &szCount)), nReadCode);

        // SetSize makes a clean stream again.
        ASSERT_EQ(oStream.SetSize(4, 0), ERR_NOERROR);
        EXPECT_EQ(oStream.GetRemainingBytes(), 4);
        EXPECT_NE(oStream.GetCurrentPtr(), nullptr);
        // Neither the refused transfers nor SetSize touched the caller's bytes.
        EXPECT_EQ(vecMemory, Pattern(8, 1));
    }
}

TEST(MemoryStreamTest, CopiesTheWholeOwnBufferWhateverTheTypes)
{
    // 8 bytes are allocated and 3 are written, so the copies below can show which of the two sizes
    // counts.
    cStream oOutput(cStream::OUTPUT_STREAM, 8, 0);
    const tBytes vecData = Pattern(3, 1);
    ASSERT_EQ(oOutput.Write(vecData.data(), 3, nullptr), ERR_NOERROR);

    struct tCase
    {
        const char* strName;
        bool bCopyTo;
    };
    // Both calls copy from the output to the input stream and must give the same outcome,
    // whichever side starts the copy.
    for (const tCase& oCase : {tCase{"copy to", true}, tCase{"copy from", false}})
    {
        SCOPED_TRACE(oCase.strName);
        cStream oInput(cStream::INPUT_STREAM, 2, 0);
        ASSERT_EQ(oCase.bCopyTo ? oOutput.CopyTo(oInput) : oInput.CopyFrom(oOutput), ERR_NOERROR);
        // The full allocated size, not only what was written.
        EXPECT_EQ(oInput.GetCurrentSize(), 8);
        // The target ends up behind its last byte, so it has to be reset before it can be read.
        EXPECT_EQ(Position(oInput), 8);
        EXPECT_EQ(oInput.GetHighestPosIndex(), 8);
        ASSERT_EQ(oInput.Reset(), ERR_NOERROR);
        tUInt8 aRead[8] = {};
        ASSERT_EQ(oInput.Read(aRead, 8, nullptr), ERR_NOERROR);
        // The first 3 bytes are compared; the other 5 were not written by this test, so their
        // values are left open.
        EXPECT_EQ(tBytes(aRead, aRead + 3), vecData);
        EXPECT_TRUE(oInput.IsEof());
    }
    // The source is unchanged.
    EXPECT_EQ(Position(oOutput), 3);
    // The highest position is still 3, so Contents yields the written bytes and not all 8. It
    // comes after the position check because it rewinds the source.
    EXPECT_EQ(Contents(oOutput), vecData);
}

TEST(MemoryStreamTest, CopyEdgeCases)
{
    const tBytes vecData = Pattern(5, 1);
    cStream oSource(cStream::OUTPUT_STREAM, 0, 0);
    ASSERT_EQ(oSource.Write(vecData.data(), 5, nullptr), ERR_NOERROR);

    // A target in reference mode cannot take a buffer.
    tUInt8 aMemory[4] = {9, 9, 9, 9};
    cStream oReferencing(cStream::INPUT_STREAM, 0, 0);
    ASSERT_EQ(oReferencing.AttachReference(aMemory, 4), ERR_NOERROR);
    // Refused from either side, and the target keeps its attached memory, as the pointer check
    // below shows.
    EXPECT_EQ(oSource.CopyTo(oReferencing), ERR_NOT_SUPPORTED);
    EXPECT_EQ(oReferencing.CopyFrom(oSource), ERR_NOT_SUPPORTED);
    EXPECT_EQ(oReferencing.GetCurrentPtr(), aMemory);

    // Attached memory is not copied: the copy of a referencing stream is empty.
    cStream oTarget(cStream::INPUT_STREAM, 6, 0);
    // The copy succeeds although there is nothing to take over, and the target loses its own 6
    // bytes. A caller that needs the attached bytes has to write them into a stream itself.
    EXPECT_EQ(oReferencing.CopyTo(oTarget), ERR_NOERROR);
    EXPECT_EQ(oTarget.GetCurrentSize(), 0);
    EXPECT_TRUE(oTarget.IsEof());

    // A copy into itself keeps the bytes.
    ASSERT_EQ(oSource.Seek(1, IStream::SO_Begin, nullptr), ERR_NOERROR);
    EXPECT_EQ(oSource.CopyTo(oSource), ERR_NOERROR);
    // The stream is also the target, so its position moves from 1 to the end as after any copy.
    // Releasing the target's buffer before reading the source would lose the bytes here.
    EXPECT_EQ(Position(oSource), 5);
    EXPECT_EQ(Contents(oSource), vecData);
    EXPECT_EQ(oSource.CopyFrom(oSource), ERR_NOERROR);
    EXPECT_EQ(Contents(oSource), vecData);
}

TEST(MemoryStreamTest, AnswersItsStreamInterfacesInOrder)
{
    const vexo::dava::ant::object_ptr<cStream> pStream =
        vexo::dava::ant::make_object_ptr<cStream>(cStream::OUTPUT_STREAM, 0, 0);
    ASSERT_TRUE(pStream);
    // The casts below start from IStream, which contains both the input and the output interface.
    // Each of those has an IObject of its own, so a cast to IObject must name the way.
    IStream* pIStream = pStream.Get();
    struct tCase
    {
        const char* strIID;
        const void* pExpected;
    };
    // The last row is an interface the stream does not offer; null marks the expected miss.
    const tCase aCases[] = {
        {"stream.ant.dava.vexo.iid", pIStream},
        {"output_stream.ant.dava.vexo.iid", static_cast<IOutputStream*>(pIStream)},
        {"input_stream.ant.dava.vexo.iid", static_cast<IInputStream*>(pIStream)},
        {"serializable.ant.dava.vexo.iid", nullptr},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strIID);
        // The same answer through each interface, in both forms.
        for (IObject* pEntry : {static_cast<IObject*>(static_cast<IInputStream*>(pIStream)),
                                static_cast<IObject*>(static_cast<IOutputStream*>(pIStream))})
        {
            // Starts as a valid pointer, so a miss has to clear it actively to pass.
            void* pFound = pEntry;
            const tResult oResult = pEntry->GetInterface(oCase.strIID, pFound);
            EXPECT_EQ(Code(oResult), oCase.pExpected ? 0 : ERR_NO_INTERFACE.error_code);
            EXPECT_EQ(pFound, oCase.pExpected);
            const void* pConstFound = nullptr;
            // The const form is judged by the pointer alone; its result is not looked at.
            static_cast<const IObject*>(pEntry)->GetInterface(oCase.strIID, pConstFound);
            EXPECT_EQ(pConstFound, oCase.pExpected);
        }
    }
    void* pObject = nullptr;
    ASSERT_EQ(
        static_cast<IInputStream*>(pIStream)->GetInterface("object.ant.dava.vexo.iid", pObject),
        ERR_NOERROR);
    EXPECT_NE(pObject, nullptr);
    // The object identifier is answered with an IObject other than the one the query came in
    // through, so a caller must not expect to get its own pointer back.
    EXPECT_NE(pObject, static_cast<IObject*>(static_cast<IInputStream*>(pIStream)));
}

} // namespace
