// The stream helpers: the byte form of integers and strings, the running
// counter, damaged or cut-off input, and failures and exceptions of the
// stream passed on as results.
#include <vexo_dava/stream_helpers.h>

#include <vexo_dava/memory_stream.h>
#include <vexo_dava/object.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using vexo::dava::ant::cStream;
using vexo::dava::ant::dava_read_from_stream;
using vexo::dava::ant::dava_read_from_stream_buffer;
using vexo::dava::ant::dava_read_from_stream_string;
using vexo::dava::ant::dava_write_to_stream;
using vexo::dava::ant::dava_write_to_stream_buffer;
using vexo::dava::ant::dava_write_to_stream_string;
using vexo::dava::ant::IInputStream;
using vexo::dava::ant::IOutputStream;
using vexo::dava::ant::IStream;
using vexo_util::cString;
using tBytes = std::vector<tUInt8>;

// Tests the helpers that turn integers, strings and raw buffers into stream bytes and back. Most
// tests walk a table of cases, make a memory stream for each, call a helper and compare three
// things: the result code, the value and the running byte counter, which the helpers add to and do
// not reset. Written() and Contents() give the bytes that a write left behind, and cInput offers
// chosen bytes for reading. A stream that throws stands in for the memory stream where exceptions
// have to come back as results.
tInt32 Code(const tResult& oResult)
{
    return oResult.GetErrorCode().value;
}

tBytes Contents(const cStream& oStream)
{
    // GetCurrentPtr() follows the stream's position, which stands behind the last byte after a
    // write, so it has to go back to the start first.
    EXPECT_EQ(oStream.Seek(0, IStream::SO_Begin, nullptr), ERR_NOERROR);
    const tUInt8* pStart = static_cast<const tUInt8*>(oStream.GetCurrentPtr());
    // A null pointer is taken as no contents. The length is the highest position reached, so room
    // that was reserved but not written is left out.
    return pStart == nullptr ? tBytes() : tBytes(pStart, pStart + oStream.GetHighestPosIndex());
}

/// An input stream that reads @p vecBytes, kept alive by the caller.
class cInput
{
public:
    explicit cInput(tBytes vecBytes) : m_vecBytes(std::move(vecBytes))
    {
        // With no bytes nothing is attached, and the stream keeps its initial size of 0, as the
        // cases with empty input need it.
        if (!m_vecBytes.empty())
        {
            EXPECT_EQ(m_oStream.AttachReference(
                          m_vecBytes.data(), static_cast<vexo_util::tFileSize>(m_vecBytes.size())),
                      ERR_NOERROR);
        }
    }

    cStream& Stream() { return m_oStream; }

private:
    // Declared before m_oStream and so destroyed after it: the bytes outlive the stream that
    // refers to them.
    tBytes m_vecBytes;
    cStream m_oStream{cStream::INPUT_STREAM, 0, 0};
};

// Passes io_szTotal on as it is, so the caller sees what the helper added to a value of its own
// choice.
template <typename T>
tBytes Written(const T& oValue, tSize& io_szTotal)
{
    cStream oStream(cStream::OUTPUT_STREAM, 0, 0);
    EXPECT_EQ(dava_write_to_stream(oStream, oValue, io_szTotal), ERR_NOERROR);
    return Contents(oStream);
}

TEST(StreamHelpersTest, IntegersAreWrittenLittleEndian)
{
    struct tCase
    {
        const char* strName;
        // Hides the type of the written value, so that one table can hold all integer widths and
        // strings.
        std::function<tBytes(tSize&)> fnWrite;
        tBytes vecExpected;
    };
    // The lowest byte comes first: tInt32(-2) is 0xFFFFFFFE and starts with 0xFE. A string is a
    // 4-byte length that counts the terminating zero, then the characters and that zero, so "abc"
    // has length 4 and takes 8 bytes. The empty string is the length 0 alone, with no zero byte
    // behind it.
    const tCase aCases[] = {
        {"uint8", [](tSize& n) { return Written(tUInt8(0xAB), n); }, {0xAB}},
        {"int8", [](tSize& n) { return Written(tInt8(-1), n); }, {0xFF}},
        {"uint16", [](tSize& n) { return Written(tUInt16(0x0102), n); }, {0x02, 0x01}},
        {"uint32", [](tSize& n) { return Written(tUInt32(0x01020304), n); }, {4, 3, 2, 1}},
        {"int32", [](tSize& n) { return Written(tInt32(-2), n); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"uint64",
         [](tSize& n) { return Written(tUInt64(0x0102030405060708ULL), n); },
         {8, 7, 6, 5, 4, 3, 2, 1}},
        {"int64",
         [](tSize& n) { return Written(tInt64(-256), n); },
         {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"string abc",
         [](tSize& n) { return Written(cString("abc"), n); },
         {4, 0, 0, 0, 'a', 'b', 'c', 0}},
        {"empty string", [](tSize& n) { return Written(cString(""), n); }, {0, 0, 0, 0}},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        // A start other than 0 shows that the helpers add to the counter: a tUInt32 has to end at
        // 104.
        tSize szTotal = 100;
        EXPECT_EQ(oCase.fnWrite(szTotal), oCase.vecExpected);
        EXPECT_EQ(szTotal, 100 + oCase.vecExpected.size());
    }
}

TEST(StreamHelpersTest, ReadsBackWhatWasWrittenAndCountsEachByte)
{
    cStream oOutput(cStream::OUTPUT_STREAM, 0, 0);
    const cString strLong(std::string(10000, 'x').c_str());
    tSize szTotal = 0;
    ASSERT_EQ(dava_write_to_stream(oOutput, tUInt8(3), szTotal), ERR_NOERROR);
    ASSERT_EQ(dava_write_to_stream(oOutput, cString("name"), szTotal), ERR_NOERROR);
    ASSERT_EQ(dava_write_to_stream(oOutput, tInt32(-7), szTotal), ERR_NOERROR);
    ASSERT_EQ(dava_write_to_stream(oOutput, cString(""), szTotal), ERR_NOERROR);
    ASSERT_EQ(dava_write_to_stream(oOutput, strLong, szTotal), ERR_NOERROR);
    // The set bit lies above the lower 32, so a value cut to 32 bits on the way would come back as
    // 0.
    ASSERT_EQ(dava_write_to_stream(oOutput, tUInt64(1) << 40, szTotal), ERR_NOERROR);
    // Version 1, "name" 9, the integer 4, the empty text 4, the long text 10005 and the last
    // integer 8 make 10031 bytes.
    const tSize szExpected = 1 + (4 + 5) + 4 + 4 + (4 + 10001) + 8;
    EXPECT_EQ(szTotal, szExpected);
    EXPECT_EQ(oOutput.GetCurrentSize(), static_cast<vexo_util::tFileSize>(szExpected));

    cStream oInput(cStream::INPUT_STREAM, 0, 0);
    ASSERT_EQ(oInput.CopyFrom(oOutput), ERR_NOERROR);
    ASSERT_EQ(oInput.Reset(), ERR_NOERROR);
    tUInt8 ui8Version = 0;
    cString strName;
    tInt32 nValue = 0;
    cString strEmpty("kept");
    // Much shorter than the 10000 characters to come, so reading has to enlarge the text.
    cString strLongRead("short text before");
    tUInt64 ui64Value = 0;
    // Back to 0, so that reading has to arrive at the same sum by its own counting.
    szTotal = 0;
    // The bytes carry no marks for type or field, so the reads must follow the order and the types
    // of the writes exactly.
    ASSERT_EQ(dava_read_from_stream(oInput, ui8Version, szTotal), ERR_NOERROR);
    ASSERT_EQ(dava_read_from_stream(oInput, strName, szTotal), ERR_NOERROR);
    ASSERT_EQ(dava_read_from_stream(oInput, nValue, szTotal), ERR_NOERROR);
    ASSERT_EQ(dava_read_from_stream(oInput, strEmpty, szTotal), ERR_NOERROR);
    ASSERT_EQ(dava_read_from_stream(oInput, strLongRead, szTotal), ERR_NOERROR);
    ASSERT_EQ(dava_read_from_stream(oInput, ui64Value, szTotal), ERR_NOERROR);
    EXPECT_EQ(szTotal, szExpected);
    EXPECT_EQ(ui8Version, 3);
    EXPECT_STREQ(strName.GetPtr(), "name");
    EXPECT_EQ(nValue, -7);
    // A length of 0 leaves the text as it was.
    EXPECT_STREQ(strEmpty.GetPtr(), "kept");
    EXPECT_TRUE(strLongRead.IsEqual(strLong));
    EXPECT_EQ(ui64Value, tUInt64(1) << 40);
    EXPECT_TRUE(oInput.IsEof());
}

TEST(StreamHelpersTest, AStringReadReplacesTheWholeOldText)
{
    // The length 3 counts 'a', 'b' and the zero; with its own 4 bytes that makes the 7 expected
    // below.
    cInput oInput({3, 0, 0, 0, 'a', 'b', 0});
    cString strText("a much longer old text");
    tSize szTotal = 0;
    ASSERT_EQ(dava_read_from_stream_string(oInput.Stream(), strText, szTotal), ERR_NOERROR);
    EXPECT_STREQ(strText.GetPtr(), "ab");
    EXPECT_EQ(szTotal, 7u);

    // Characters without their zero, read into a text that has been long:
    // nothing of the old text may show behind them.
    cInput oUnterminated({5, 0, 0, 0, 'v', 'w', 'x', 'y', 'z'});
    cString strOld("0123456789ABCDEFGHIJ");
    // Long first and short right after, so that remains of the 100 characters may still lie in the
    // text's memory behind "ab".
    strOld = std::string(100, 'q').c_str();
    strOld = "ab";
    ASSERT_EQ(dava_read_from_stream_string(oUnterminated.Stream(), strOld, szTotal), ERR_NOERROR);
    EXPECT_STREQ(strOld.GetPtr(), "vwxyz");
}

TEST(StreamHelpersTest, DamagedOrCutOffInputGivesAnErrorWithinTheBytes)
{
    struct tCase
    {
        const char* strName;
        tBytes vecBytes;
        tInt32 nExpected;
        const char* strText; // the text afterwards
        tSize szTotal;
    };
    tBytes vecLongCut = {0x10, 0x27, 0, 0}; // claims 10000 bytes
    // 0x10, 0x27 is 0x2710, or 10000, with the low byte first. Only 6000 characters follow, so the
    // read ends after 4 + 6000 = 6004 bytes.
    vecLongCut.resize(4 + 6000, 'y');
    // While the length itself is incomplete the old text stays; once it is read and characters are
    // missing, the text ends up empty. The counter includes every byte taken, even on failure: the
    // largest length with two characters behind it gives 4 + 2 = 6. A length of 0 succeeds, leaves
    // the old text and does not read the 'a' after it.
    const tCase aCases[] = {
        {"no bytes at all", {}, ERR_END_OF_FILE.error_code, "old", 0},
        {"length cut off", {5, 0}, ERR_END_OF_FILE.error_code, "old", 2},
        {"characters cut off", {10, 0, 0, 0, 'a', 'b', 'c'}, ERR_END_OF_FILE.error_code, "", 7},
        {"absurd length", {0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'}, ERR_END_OF_FILE.error_code, "", 6},
        {"long text cut off", vecLongCut, ERR_END_OF_FILE.error_code, "", 6004},
        {"no terminating zero", {3, 0, 0, 0, 'a', 'b', 'c'}, ERR_NOERROR.error_code, "abc", 7},
        {"zero inside", {4, 0, 0, 0, 'a', 0, 'b', 'c'}, ERR_NOERROR.error_code, "a", 8},
        {"length 0", {0, 0, 0, 0, 'a'}, ERR_NOERROR.error_code, "old", 4},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        cInput oInput(oCase.vecBytes);
        cString strText("old");
        tSize szTotal = 0;
        EXPECT_EQ(Code(dava_read_from_stream_string(oInput.Stream(), strText, szTotal)),
                  oCase.nExpected);
        EXPECT_STREQ(strText.GetPtr(), oCase.strText);
        EXPECT_EQ(szTotal, oCase.szTotal);
    }

    // An integer is read whole or not at all.
    struct tIntegerCase
    {
        const char* strName;
        tBytes vecBytes;
        tInt32 nExpected;
        tUInt32 ui32Value;
    };
    // 0xCAFE is the value set before the read and must still be there after a failure. From the
    // five bytes only four are taken, lowest first, which gives 0x04030201.
    const tIntegerCase aIntegerCases[] = {
        {"empty", {}, ERR_END_OF_FILE.error_code, 0xCAFE},
        {"two of four bytes", {1, 2}, ERR_END_OF_FILE.error_code, 0xCAFE},
        {"whole", {1, 2, 3, 4, 5}, ERR_NOERROR.error_code, 0x04030201},
    };
    for (const tIntegerCase& oCase : aIntegerCases)
    {
        SCOPED_TRACE(oCase.strName);
        cInput oInput(oCase.vecBytes);
        tUInt32 ui32Value = 0xCAFE;
        tSize szTotal = 100;
        EXPECT_EQ(Code(dava_read_from_stream(oInput.Stream(), ui32Value, szTotal)),
                  oCase.nExpected);
        EXPECT_EQ(ui32Value, oCase.ui32Value);
        // Bytes of an incomplete integer are counted although its value is dropped: two bytes give
        // 102, and five give 104, because only four are needed.
        EXPECT_EQ(szTotal, 100 + std::min<tSize>(oCase.vecBytes.size(), 4));
    }
}

TEST(StreamHelpersTest, BufferHelpersPassTheStreamsCountAndFailuresOn)
{
    const tUInt8 aData[6] = {1, 2, 3, 4, 5, 6};
    struct tCase
    {
        const char* strName;
        cStream::tStreamType eType;
        tUInt32 ui32Flags;
        tInt32 nExpected;
        tSize szTotal;
    };
    // Six bytes are offered to a stream of size 4, with the counter at 10. A growing stream takes
    // all six, 16; one that must not grow takes four, 14, and this is still no error, so a caller
    // of the buffer helper has to look at the count. A refused write leaves 10.
    const tCase aCases[] = {
        {"growing", cStream::OUTPUT_STREAM, 0, ERR_NOERROR.error_code, 16},
        {"short write", cStream::OUTPUT_STREAM, cStream::FLG_DONT_GROW, ERR_NOERROR.error_code, 14},
        {"wrong direction", cStream::INPUT_STREAM, 0, ERR_NOT_SUPPORTED.error_code, 10},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        cStream oStream(oCase.eType, 4, oCase.ui32Flags);
        tSize szTotal = 10;
        const tResult oResult = dava_write_to_stream_buffer(oStream, aData, 6, szTotal);
        EXPECT_EQ(Code(oResult), oCase.nExpected);
        EXPECT_EQ(szTotal, oCase.szTotal);
        if (oResult.IsFailed())
        {
            // Passed on with the helper's position added.
            EXPECT_NE(std::string(oResult.GetDescription()).find("[Line:"), std::string::npos);
        }
    }

    cInput oInput({1, 2, 3});
    tUInt8 aRead[6] = {};
    tSize szTotal = 10;
    // Three of the six bytes wanted are there, which counts as success and moves the counter from
    // 10 to 13. Only the next read, which finds nothing, gives ERR_END_OF_FILE.
    EXPECT_EQ(dava_read_from_stream_buffer(oInput.Stream(), aRead, 6, szTotal), ERR_NOERROR);
    EXPECT_EQ(szTotal, 13u);
    EXPECT_EQ(dava_read_from_stream_buffer(oInput.Stream(), aRead, 6, szTotal), ERR_END_OF_FILE);
    EXPECT_EQ(szTotal, 13u);
    cStream oOutput(cStream::OUTPUT_STREAM, 4, 0);
    // An output stream refuses to be read; the counter stays at 13 as in the failure before.
    EXPECT_EQ(dava_read_from_stream_buffer(oOutput, aRead, 6, szTotal), ERR_NOT_SUPPORTED);
    EXPECT_EQ(szTotal, 13u);
}

TEST(StreamHelpersTest, ValuesThatDoNotFitAreNotReportedAsWritten)
{
    struct tCase
    {
        const char* strName;
        std::function<tResult(IOutputStream&, tSize&)> fnWrite;
        tSize szCapacity;
        tInt32 nExpected;
        tSize szTotal;
    };
    // Unlike the buffer helper, these helpers turn a short write into ERR_END_OF_FILE. "abc" needs
    // 4 + 4 = 8 bytes: room for 2 ends inside the length, room for 6 after two characters, and 8
    // is just enough. The counter keeps the bytes that did get in.
    const tCase aCases[] = {
        {"integer cut off",
         [](IOutputStream& o, tSize& n) { return dava_write_to_stream(o, tUInt32(7), n); }, 2,
         ERR_END_OF_FILE.error_code, 2},
        {"no room for the length",
         [](IOutputStream& o, tSize& n) { return dava_write_to_stream(o, cString("abc"), n); }, 2,
         ERR_END_OF_FILE.error_code, 2},
        {"characters cut off",
         [](IOutputStream& o, tSize& n) { return dava_write_to_stream(o, cString("abc"), n); }, 6,
         ERR_END_OF_FILE.error_code, 6},
        {"exactly fits",
         [](IOutputStream& o, tSize& n) { return dava_write_to_stream(o, cString("abc"), n); }, 8,
         ERR_NOERROR.error_code, 8},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        // Without FLG_DONT_GROW the stream would enlarge itself, and no case could run short.
        cStream oStream(cStream::OUTPUT_STREAM, static_cast<vexo_util::tFileSize>(oCase.szCapacity),
                        cStream::FLG_DONT_GROW);
        tSize szTotal = 0;
        EXPECT_EQ(Code(oCase.fnWrite(oStream, szTotal)), oCase.nExpected);
        EXPECT_EQ(szTotal, oCase.szTotal);
    }
}

/// A stream whose operations throw what the test gives it.
class cThrowingStream : public vexo::dava::catwo::object<IInputStream, IOutputStream>
{
public:
    explicit cThrowingStream(std::function<void()> fnThrow) : m_fnThrow(std::move(fnThrow)) {}

    tResult Read(tVoid*, tSize, tSize*) const override
    {
        // Throws before the count is written, so the helper learns of no transferred bytes.
        m_fnThrow();
        return ERR_NOERROR;
    }

    tResult Write(const tVoid*, tSize, tSize*) override
    {
        m_fnThrow();
        return ERR_NOERROR;
    }

private:
    std::function<void()> m_fnThrow;
};

TEST(StreamHelpersTest, ExceptionsOfTheStreamBecomeResults)
{
    struct tCase
    {
        const char* strName;
        std::function<void()> fnThrow;
        tInt32 nExpected;
        const char* strDescription;
    };
    // A thrown tResult keeps its own code, while all else becomes ERR_FAILED. The null description
    // means that the text is not checked, as that result is thrown without one.
    const tCase aCases[] = {
        {"standard exception", [] { throw std::runtime_error("boom"); }, ERR_FAILED.error_code,
         "exception: boom"},
        {"thrown result", [] { throw tResult(ERR_MEMORY); }, ERR_MEMORY.error_code, nullptr},
        {"anything else", [] { throw 42; }, ERR_FAILED.error_code, "unknown exception"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        cThrowingStream oStream(oCase.fnThrow);
        tUInt8 aBuffer[4] = {};
        // Two calls go to the buffer helpers directly and two to the value helpers, so both levels
        // have to catch. The lambdas refer to this round's stream and buffer and must not be kept
        // beyond it.
        const std::function<tResult(tSize&)> aCalls[] = {
            [&](tSize& n) { return dava_write_to_stream_buffer(oStream, aBuffer, 4, n); },
            [&](tSize& n) { return dava_read_from_stream_buffer(oStream, aBuffer, 4, n); },
            [&](tSize& n) { return dava_write_to_stream(oStream, tUInt32(1), n); },
            [&](tSize& n)
            {
                cString strText;
                return dava_read_from_stream(oStream, strText, n);
            },
        };
        for (const auto& fnCall : aCalls)
        {
            tSize szTotal = 5;
            const tResult oResult = fnCall(szTotal);
            EXPECT_EQ(Code(oResult), oCase.nExpected);
            if (oCase.strDescription != nullptr)
            {
                // Searched for and not compared as a whole, so other text around the message, such
                // as a position, is allowed.
                EXPECT_NE(std::string(oResult.GetDescription()).find(oCase.strDescription),
                          std::string::npos)
                    << oResult.GetDescription();
            }
            // No byte was moved before the exception, so the counter keeps its starting value.
            EXPECT_EQ(szTotal, 5u);
        }
    }
}

TEST(StreamHelpersTest, TheHostByteOrderIsKnown)
{
    const tUInt32 ui32Probe = 1;
    tUInt8 ui8First = 0;
    // Takes the byte at the lowest address of the number 1: it is 1 on a little-endian host and 0
    // on a big-endian one, for which the constant has to be 1 and 2.
    std::memcpy(&ui8First, &ui32Probe, 1);
    EXPECT_EQ(IStream::m_ui8PlatformByteOrder, ui8First == 1 ? 1 : 2);
}

} // namespace
