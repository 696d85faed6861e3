// The codec factory, decoders and codecs, element access by name, and
// GetDDL: validity by buffer size, the dynamic part laid out per buffer,
// transcoding, constants, and the limits of outside input.
#include "ddl_codec_test_support.h"

#include "log_capture.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace vexo_ddl_test
{
namespace
{

using namespace vexo_ddl::access_element;

/// n, a 32-bit count, then x, a dynamic array of 16-bit values sized by n.
const std::string& DynamicDdl()
{
    // The text is built on the first call and kept, so the c_str() pointers that the tests take
    // from it stay valid. The last argument of x names n as its size, which makes the array
    // dynamic.
    static const std::string s_strDdl = StructsDdl(
        Struct("tDyn", 4, Element("n", "tUInt32", 0, 4) + Element("x", "tUInt16", 4, 2, "", "n")));
    return s_strDdl;
}

// Writes the count into the first 4 bytes and then fills the rest with 16-bit values of 100 plus
// their byte offset, so x[0] at byte 4 is 104 and x[2] at byte 8 is 108. nSize must be at least 4.
// The count is not checked against the size, which lets tests build buffers that contradict
// themselves.
std::vector<tUInt8> DynamicBuffer(tUInt32 nCount, tSize nSize)
{
    std::vector<tUInt8> vecBuffer(nSize, 0);
    std::memcpy(vecBuffer.data(), &nCount, sizeof(nCount));
    // The condition n + 1 < nSize keeps both bytes of a value inside the buffer when the size is
    // odd.
    for (tSize n = 4; n + 1 < nSize; n += 2)
    {
        const tUInt16 nValue = static_cast<tUInt16>(100 + n);
        std::memcpy(&vecBuffer[n], &nValue, sizeof(nValue));
    }
    return vecBuffer;
}

// Each way a factory can fail has its own code: -37 when built without arguments, -20 for a struct
// name that is not found, -4 for a null struct and -19 for a layout that cannot be made.
TEST(DdlCodecFactoryTest, ValidityOfFactoriesAndTheirDecoders)
{
    const cCodecFactory oEmpty;
    EXPECT_EQ(Code(oEmpty.IsValid()), -37);
    EXPECT_EQ(oEmpty.GetStaticElementCount(), 0u);

    const cCodecFactory oMissing("tNone", WorkedExampleDdl().c_str());
    EXPECT_EQ(Code(oMissing.IsValid()), -20);
    const tUInt8 aBuffer[16] = {};
    // The decoder of a factory without a layout answers -37 and not the factory's -20, so the
    // reason has to be asked of the factory.
    EXPECT_EQ(Code(oMissing.MakeDecoderFor(aBuffer, 16).IsValid()), -37);
    EXPECT_EQ(oMissing.MakeDecoderFor(aBuffer, 16).GetElementCount(), 0u);
    EXPECT_EQ(oMissing.MakeStaticDecoderFor(aBuffer, 16).GetElementCount(), 0u);

    const cCodecFactory oNull(static_cast<const cDDLComplex*>(nullptr));
    EXPECT_EQ(Code(oNull.IsValid()), -4);

    const cCodecFactory oFactory("tOuter", WorkedExampleDdl().c_str());
    ASSERT_EQ(Code(oFactory.IsValid()), 0);
    EXPECT_EQ(oFactory.GetStaticElementCount(), 8u);
    // The same eight elements take 16 bytes in memory and 14 when serialized, where the gaps for
    // alignment are gone and small fields share a byte.
    EXPECT_EQ(oFactory.GetStaticBufferSize(deserialized), 16u);
    EXPECT_EQ(oFactory.GetStaticBufferSize(serialized), 14u);
    const tStructElement* pElement = nullptr;
    ASSERT_EQ(Code(oFactory.GetStaticElement(5, pElement)), 0);
    EXPECT_EQ(std::string(pElement->strName.GetPtr()), "inner.a");
    // Index 8 is one past the last element. The call fails and leaves pElement on element 5, so a
    // caller that ignores the code would go on with the old element.
    EXPECT_EQ(Code(oFactory.GetStaticElement(8, pElement)), -10);
    EXPECT_EQ(std::string(pElement->strName.GetPtr()), "inner.a");

    // Copies share the layout.
    const cCodecFactory oCopy(oFactory);
    const tStructElement* pCopied = nullptr;
    ASSERT_EQ(Code(oCopy.GetStaticElement(5, pCopied)), 0);
    EXPECT_EQ(pCopied, pElement);

    // An invalid layout makes every decoder report it, with what it holds.
    const cCodecFactory oInvalid(
        "tUses", Ddl("", "<datatype name='tMine' size='8'/>", "",
                     Struct("tUses", 1, Element("a", "tUInt8", 0) + Element("mine", "tMine", 1)).c_str())
                     .c_str());
    EXPECT_EQ(Code(oInvalid.IsValid()), -19);
    // The cast lets the constant buffer pass as a writable one. That holds up only because the
    // codec is asked for its validity and writes nothing.
    EXPECT_EQ(Code(oInvalid.MakeCodecFor(const_cast<tUInt8*>(aBuffer), 16).IsValid()), -19);
    // The layout stops at mine, so the element a in front of it is still listed.
    EXPECT_EQ(oInvalid.MakeStaticDecoderFor(aBuffer, 16).GetElementCount(), 1u);
}

// A failure can be read in two places, the returned result and the last error kept by cDDLError,
// and both must carry the same code and text. The description pointer stays null in either kind of
// failure.
TEST(DdlCodecFactoryTest, GetDdlReportsUnreadableTextAndFailedImports)
{
    std::unique_ptr<cDDLDescription> pDescription;
    const char* strBroken = "<vexo:ddl><header></vexo:ddl>";
    cDOM oDom;
    // The text is parsed here first to learn the parser's own code and message. The expectations
    // below are built from them, so they do not depend on its wording.
    const tResult oParse = oDom.FromString(strBroken, true);
    ASSERT_TRUE(oParse.IsFailed());
    const std::string strExpected = std::string("Error reading description: ") + oDom.GetLastDOMError().GetPtr();

    const tResult oUnreadable = GetDDL(strBroken, pDescription);
    EXPECT_EQ(Code(oUnreadable), Code(oParse));
    EXPECT_EQ(oUnreadable.GetDescription(), strExpected);
    EXPECT_STREQ(oUnreadable.GetFunction(), "GetDDL");
    EXPECT_EQ(Code(cDDLError::GetLastDDLErrorCode()), Code(oParse));
    EXPECT_EQ(cDDLError::GetLastDDLErrorDescription(), strExpected);
    EXPECT_EQ(pDescription, nullptr);

    // The factory gives the same failure.
    const cCodecFactory oFactory("tOuter", strBroken);
    EXPECT_EQ(Code(oFactory.IsValid()), Code(oParse));
    EXPECT_EQ(oFactory.IsValid().GetDescription(), strExpected);

    // A failed import: its text, and the half-built description is gone
    // (the leak check of the sanitizer run watches that).
    const std::string strMissing = StructsDdl(
        "<struct name='tBad' version='1'><element name='x' type='tUInt8' arraysize='1' byteorder='LE' "
        "alignment='1'/></struct>");
    const tResult oImport = GetDDL(strMissing.c_str(), pDescription);
    // The text is well-formed XML this time, so parsing succeeds and the import is what fails, on
    // an element without its byte position.
    EXPECT_EQ(Code(oImport), -36);
    EXPECT_STREQ(oImport.GetDescription(), "Attribute 'bytepos' is missing in 'struct' tag 'x'.");
    EXPECT_EQ(Code(cDDLError::GetLastDDLErrorCode()), -36);
    EXPECT_STREQ(cDDLError::GetLastDDLErrorDescription(), "Attribute 'bytepos' is missing in 'struct' tag 'x'.");
    EXPECT_EQ(pDescription, nullptr);

    // The same pointer is used again after two failures and now receives the description.
    ASSERT_EQ(Code(GetDDL(WorkedExampleDdl().c_str(), pDescription)), 0);
    ASSERT_NE(pDescription, nullptr);
    EXPECT_NE(pDescription->GetStructByName("tInner"), nullptr);
}

// First shows that the include works when it is followed, then that the factory does not find the
// struct. Without the first half, a wrong path would give the same -20 and the test would pass for
// the wrong reason.
TEST(DdlCodecFactoryTest, TextFromOutsideOpensNoIncludedFile)
{
    vexo_test::cTestFolder oFolder("vexo_ddl_codec");
    const std::string strIncluded =
        oFolder.Write("included.xml", "<root>" + Struct("tIncluded", 1, Element("a", "tUInt8", 0)) + "</root>");
    const std::string strDdl = StructsDdl("<include source='" + strIncluded + "'/>");
    // Followed, the include would bring the struct in.
    cDOM oFollowing;
    ASSERT_EQ(Code(oFollowing.FromString(strDdl.c_str(), false)), 0);
    cDOMElement* poFound = nullptr;
    ASSERT_EQ(Code(oFollowing.FindNode("//struct", poFound)), 0);

    EXPECT_EQ(Code(cCodecFactory("tIncluded", strDdl.c_str()).IsValid()), -20);
}

// A static decoder needs just the static size, and tOuter has no dynamic part, so the full decoder
// is content with the same number of bytes.
TEST(DdlCodecTest, AStaticDecoderIsValidForBuffersOfTheStaticSize)
{
    const cCodecFactory oFactory("tOuter", WorkedExampleDdl().c_str());
    for (tDataRepresentation eRepresentation : {deserialized, serialized})
    {
        SCOPED_TRACE(eRepresentation);
        const tSize nSize = oFactory.GetStaticBufferSize(eRepresentation);
        std::vector<tUInt8> vecBuffer(nSize, 0);
        EXPECT_EQ(Code(oFactory.MakeStaticDecoderFor(vecBuffer.data(), nSize, eRepresentation).IsValid()), 0);
        EXPECT_EQ(Code(oFactory.MakeDecoderFor(vecBuffer.data(), nSize, eRepresentation).IsValid()), 0);
        // One byte less cuts into the last element, a 4-byte float at byte 12 in memory and byte
        // 10 when serialized. The decoder is still built and keeps its representation; only its
        // validity reports -5.
        const cStaticDecoder oShort = oFactory.MakeStaticDecoderFor(vecBuffer.data(), nSize - 1, eRepresentation);
        EXPECT_EQ(Code(oShort.IsValid()), -5);
        EXPECT_EQ(oShort.GetRepresentation(), eRepresentation);
        // Elements inside the short buffer stay readable; the last is not.
        cVariant oValue;
        EXPECT_EQ(Code(oShort.GetElementValue(0, oValue)), 0);
        // A decoder that is not valid as a whole still checks element by element, so reading the
        // last one fails with -5 and its address is null instead of pointing at a partial value.
        EXPECT_EQ(Code(oShort.GetElementValue(7, oValue)), -5);
        EXPECT_EQ(oShort.GetElementAddress(7), nullptr);
    }
}

// Index 8 is the first one outside the list of eight. Calls that return a result give -10, and
// calls that return a pointer give null.
TEST(DdlCodecTest, IndexesOutsideTheElementList)
{
    const cCodecFactory oFactory("tOuter", WorkedExampleDdl().c_str());
    std::vector<tUInt8> vecBuffer(16, 0);
    cCodec oCodec = oFactory.MakeCodecFor(vecBuffer.data(), vecBuffer.size());
    cStaticCodec oStaticCodec = oFactory.MakeStaticCodecFor(vecBuffer.data(), vecBuffer.size());
    const tStructElement* pElement = nullptr;
    EXPECT_EQ(Code(oCodec.GetElement(8, pElement)), -10);
    EXPECT_EQ(pElement, nullptr);
    cVariant oValue;
    EXPECT_EQ(Code(oCodec.GetElementValue(8, oValue)), -10);
    EXPECT_EQ(Code(oCodec.SetElementValue(8, oValue)), -10);
    EXPECT_EQ(Code(oStaticCodec.SetElementValue(99, oValue)), -10);
    tUInt8 nRaw = 0;
    EXPECT_EQ(Code(oStaticCodec.GetElementValue(8, &nRaw)), -10);
    EXPECT_EQ(oCodec.GetLayoutElement(8), nullptr);
    EXPECT_EQ(oCodec.GetElementAddress(8), nullptr);
    // The short form get_value has no result code, and for a bad index it answers with a 32-bit
    // integer 0. That looks like a real value, so callers who need to tell the two apart must use
    // GetElementValue.
    EXPECT_EQ(get_value(oCodec, tSize(8)).GetType(), vexo_util::VT_Int32);
    EXPECT_EQ(get_value(oCodec, tSize(8)).GetInt32(), 0);
    EXPECT_EQ(std::string(get_value_as_string(oCodec, tSize(8)).GetPtr()), "");
}

// An address can be given only for an element that starts on a whole byte. In the serialized form
// mode shares a byte with flags and gets null, while the next element starts at byte 1 and has an
// address.
TEST(DdlCodecTest, ElementAddressesNeedWholeBytesWithinTheBuffer)
{
    const cCodecFactory oFactory("tOuter", WorkedExampleDdl().c_str());
    std::vector<tUInt8> vecBuffer(16, 0);
    cStaticCodec oDeserialized = oFactory.MakeStaticCodecFor(vecBuffer.data(), 16, deserialized);
    EXPECT_EQ(oDeserialized.GetElementAddress(7), vecBuffer.data() + 12);
    const cStaticDecoder oSerialized = oFactory.MakeStaticDecoderFor(vecBuffer.data(), 14, serialized);
    // mode starts at bit 3 of the serialized form.
    EXPECT_EQ(oSerialized.GetElementAddress(1), nullptr);
    EXPECT_EQ(oSerialized.GetElementAddress(2), vecBuffer.data() + 1);
    // The writable address of a codec is the buffer's.
    *static_cast<tFloat32*>(oDeserialized.GetElementAddress(7)) = 2.5f;
    // Reads back through the codec what was written through the raw address, which shows that both
    // reach the same bytes.
    tFloat32 fLast = 0;
    ASSERT_EQ(Code(oDeserialized.GetElementValue(7, &fLast)), 0);
    EXPECT_EQ(fLast, 2.5f);
}

// Fills the struct in memory, copies it element by element into the serialized form and compares
// the two. Both sides number the elements alike, so the loop can use one index for reading and
// writing.
TEST(DdlCodecTest, WorkedExampleTranscodesBetweenTheRepresentations)
{
    const cCodecFactory oFactory("tOuter", WorkedExampleDdl().c_str());
    std::vector<tUInt8> vecMemory(16, 0);
    cCodec oWriter = oFactory.MakeCodecFor(vecMemory.data(), vecMemory.size(), deserialized);
    // The values are given as texts, and SetElementValue converts them to the type of each
    // element: "-300" ends as a 16-bit integer and "1.5" as a float.
    const std::vector<const char*> vecValues = {"5", "17", "-300", "0", "300", "4660", "171", "1.5"};
    for (tSize n = 0; n < vecValues.size(); ++n)
    {
        ASSERT_EQ(Code(oWriter.SetElementValue(n, cVariant(cString(vecValues[n])))), 0) << n;
    }
    tInt16 nValue1 = 0;
    // Looks at the raw bytes without the codec: in memory, values[0] lies at byte 2 and its
    // neighbour, set to 0, at byte 4.
    std::memcpy(&nValue1, &vecMemory[4], 2);
    EXPECT_EQ(nValue1, 0);
    std::memcpy(&nValue1, &vecMemory[2], 2);
    EXPECT_EQ(nValue1, -300);

    const cDecoder oDecoder = oFactory.MakeDecoderFor(vecMemory.data(), vecMemory.size(), deserialized);
    std::vector<tUInt8> vecPacked(oDecoder.GetBufferSize(serialized), 0);
    ASSERT_EQ(vecPacked.size(), 14u);
    // This codec is made by the decoder rather than the factory and so takes over its element
    // list, even though it writes the other representation.
    cCodec oPacker = oDecoder.MakeCodecFor(vecPacked.data(), vecPacked.size(), serialized);
    for (tSize n = 0; n < oDecoder.GetElementCount(); ++n)
    {
        cVariant oValue;
        ASSERT_EQ(Code(oDecoder.GetElementValue(n, oValue)), 0);
        ASSERT_EQ(Code(oPacker.SetElementValue(n, oValue)), 0);
    }
    // flags 5 in bits 0-2 and mode 17 in bits 3-7 share the first byte.
    EXPECT_EQ(vecPacked[0], 5 | (17 << 3));
    // In 16 bits -300 is 0xFED4, so the low byte 0xD4 comes first.
    EXPECT_EQ(vecPacked[1], 0xD4); // -300, little endian
    EXPECT_EQ(vecPacked[2], 0xFE);
    // 4660 is 0x1234. The byte position follows from one shared byte and three 16-bit values in
    // front: 1 + 3 * 2 = 7.
    EXPECT_EQ(vecPacked[7], 0x34); // inner.a at byte 7
    EXPECT_EQ(vecPacked[8], 0x12);
    EXPECT_EQ(vecPacked[9], 171);

    const cDecoder oPacked = oFactory.MakeDecoderFor(vecPacked.data(), vecPacked.size(), serialized);
    ASSERT_EQ(Code(oPacked.IsValid()), 0);
    for (tSize n = 0; n < vecValues.size(); ++n)
    {
        // Comparing as text covers integers, enum and float in the same way, without naming the
        // type of each element.
        EXPECT_EQ(std::string(get_value_as_string(oPacked, n).GetPtr()),
                  std::string(get_value_as_string(oDecoder, n).GetPtr()))
            << n;
    }
    EXPECT_EQ(std::string(get_value_as_string(oPacked, "values[0]").GetPtr()), "-300");
    EXPECT_EQ(get_value(oPacked, "last").GetFloat32(), 1.5f);
}

// The factory knows n alone, because the length of x is not known until there is a buffer. Making
// a decoder reads n from it and lays out that many copies.
TEST(DdlCodecTest, TheDynamicPartFollowsTheSizesInTheBuffer)
{
    const cCodecFactory oFactory("tDyn", DynamicDdl().c_str());
    ASSERT_EQ(Code(oFactory.IsValid()), 0);
    EXPECT_EQ(oFactory.GetStaticElementCount(), 1u);

    const std::vector<tUInt8> vecThree = DynamicBuffer(3, 12);
    const cDecoder oDecoder = oFactory.MakeDecoderFor(vecThree.data(), vecThree.size(), deserialized);
    ASSERT_EQ(Code(oDecoder.IsValid()), 0);
    EXPECT_EQ(ElementNamesOf(oDecoder), (std::vector<std::string>{"n", "x[0]", "x[1]", "x[2]"}));
    EXPECT_EQ(PlacementsOf(oDecoder),
              (std::vector<tPlacement>{{"n", 0, 32, 0, 32},
                                       {"x[0]", 32, 16, 32, 16},
                                       {"x[1]", 48, 16, 48, 16},
                                       {"x[2]", 64, 16, 64, 16}}));
    // The end is aligned to the struct's 4 bytes in memory.
    EXPECT_EQ(oDecoder.GetBufferSize(deserialized), 12u);
    // Serialized, the size is 4 bytes for n plus 3 * 2 for x, which is 10; rounding that up to a
    // multiple of 4 gives the 12 above.
    EXPECT_EQ(oDecoder.GetBufferSize(serialized), 10u);
    EXPECT_EQ(get_value(oDecoder, "x[2]").GetUInt16(), 108);
    // A static decoder of the same buffer sees n only.
    EXPECT_EQ(oFactory.MakeStaticDecoderFor(vecThree.data(), vecThree.size()).GetElementCount(), 1u);

    // Exactly the needed size is valid, one byte less is not.
    EXPECT_EQ(Code(oFactory.MakeDecoderFor(vecThree.data(), 11, deserialized).IsValid()), -5);

    // A count of 0 is valid: no copy is laid out, and the 4 bytes of n are enough.
    const std::vector<tUInt8> vecNone = DynamicBuffer(0, 4);
    const cDecoder oEmpty = oFactory.MakeDecoderFor(vecNone.data(), vecNone.size(), deserialized);
    EXPECT_EQ(oEmpty.GetElementCount(), 1u);
    EXPECT_EQ(Code(oEmpty.IsValid()), 0);
}

// The count asks for over four billion copies, but the 8 bytes behind n hold four, so x[4] at byte
// 12 is the first outside. The layout ends there instead of following the count.
TEST(DdlCodecTest, ADynamicArrayLongerThanItsBufferStopsAtTheFirstCopyThatDoesNotFit)
{
    const cCodecFactory oFactory("tDyn", DynamicDdl().c_str());
    const std::vector<tUInt8> vecBuffer = DynamicBuffer(0xFFFFFFFFu, 12);
    // The capture has to be in place before the decoder is made, since the layout and its message
    // come with the making.
    vexo_test::cLogCapture oLog;
    const cDecoder oDecoder = oFactory.MakeDecoderFor(vecBuffer.data(), vecBuffer.size(), deserialized);
    EXPECT_EQ(ElementNamesOf(oDecoder), (std::vector<std::string>{"n", "x[0]", "x[1]", "x[2]", "x[3]"}));
    EXPECT_EQ(Code(oDecoder.IsValid()), -5);
    // One entry for the whole array, not one for each copy that is left out.
    ASSERT_EQ(oLog.Entries().size(), 1u);
    EXPECT_EQ(oLog.Entries()[0].nLevel, 10);
    EXPECT_EQ(oLog.Entries()[0].strMessage, "The element 'x[4]' lies beyond the end of the buffer of 12 bytes.");
}

// The size of x names an element that the struct does not have. This is taken as a length of zero
// and not as an error, so neither the factory nor the decoder reports it.
TEST(DdlCodecTest, ASizeElementThatIsNotThereGivesNoCopies)
{
    const cCodecFactory oFactory(
        "tLost", StructsDdl(Struct("tLost", 1, Element("a", "tUInt8", 0) + Element("x", "tUInt8", 1, 1, "", "nowhere")))
                     .c_str());
    const tUInt8 aBuffer[4] = {9, 9, 9, 9};
    const cDecoder oDecoder = oFactory.MakeDecoderFor(aBuffer, 4);
    EXPECT_EQ(Code(oDecoder.IsValid()), 0);
    EXPECT_EQ(ElementNamesOf(oDecoder), std::vector<std::string>{"a"});
}

// A count from the buffer must not keep the decoder busy when the copies
// add no element: a struct without elements, or one holding only a dynamic
// array whose size element is absent.
TEST(DdlCodecTest, CopiesThatAddNothingEndTheDynamicArray)
{
    const std::string strStructs =
        Struct("tEmpty", 1, "") + Struct("tOnlyDynamic", 1, Element("d", "tUInt8", 0, 1, "", "missing")) +
        Struct("tHangEmpty", 1, Element("n", "tUInt64", 0) + Element("e", "tEmpty", 8, 1, "", "n")) +
        Struct("tHangDynamic", 1, Element("n", "tUInt64", 0) + Element("e", "tOnlyDynamic", 8, 1, "", "n"));
    // Bytes of 0xFF make the 64-bit count as large as it can be, so a loop that went on to the
    // count would not end in practical time.
    std::vector<tUInt8> vecBuffer(16, 0xFF);
    for (const char* strStruct : {"tHangEmpty", "tHangDynamic"})
    {
        SCOPED_TRACE(strStruct);
        const cCodecFactory oFactory(strStruct, StructsDdl(strStructs).c_str());
        ASSERT_EQ(Code(oFactory.IsValid()), 0);
        const cDecoder oDecoder = oFactory.MakeDecoderFor(vecBuffer.data(), vecBuffer.size());
        // Confirms that the full count was read. The short element list below therefore comes from
        // ending the array early, not from a small count.
        EXPECT_EQ(get_value(oDecoder, "n").GetUInt64(), std::numeric_limits<tUInt64>::max());
        EXPECT_EQ(ElementNamesOf(oDecoder), std::vector<std::string>{"n"});
        EXPECT_EQ(Code(oDecoder.IsValid()), 0);
    }
}

// The third argument of the factory sets the limit, and it covers static and dynamic elements
// together.
TEST(DdlCodecTest, TheDynamicPartIsLimitedLikeTheLayout)
{
    const cCodecFactory oFactory("tDyn", DynamicDdl().c_str(), 8);
    ASSERT_EQ(Code(oFactory.IsValid()), 0);
    // Seven copies and n make exactly 8 elements, which is still allowed. The buffer needs 4 + 7 *
    // 2 = 18 bytes, rounded up to 20.
    const std::vector<tUInt8> vecSeven = DynamicBuffer(7, 20);
    EXPECT_EQ(Code(oFactory.MakeDecoderFor(vecSeven.data(), vecSeven.size()).IsValid()), 0);

    // One copy more makes 9 elements. The buffer is far larger than needed, so the failure can
    // come from the limit alone and not from missing bytes.
    const std::vector<tUInt8> vecEight = DynamicBuffer(8, 4096);
    vexo_test::cLogCapture oLog;
    const cDecoder oDecoder = oFactory.MakeDecoderFor(vecEight.data(), vecEight.size());
    const tResult oResult = oDecoder.IsValid();
    EXPECT_EQ(Code(oResult), -49);
    EXPECT_STREQ(oResult.GetDescription(), "The element 'x' exceeds the limit of 8 layout elements.");
    // The list ends after two elements, well short of 8, so the excess is noticed early and not
    // after the copies have been laid out.
    EXPECT_EQ(oDecoder.GetElementCount(), 2u);
    ASSERT_EQ(oLog.Entries().size(), 1u);
    EXPECT_EQ(oLog.Entries()[0].strMessage, oResult.GetDescription());
    // A codec made from that decoder reports it too.
    std::vector<tUInt8> vecOther(4096, 0);
    // The larger buffer does not help: the codec takes over the decoder's layout and its error
    // with it.
    EXPECT_EQ(Code(oDecoder.MakeCodecFor(vecOther.data(), vecOther.size(), serialized).IsValid()), -49);
}

// The buffer given to the codec holds a count of 5, yet the codec lists two copies as the decoder
// did. The element list is fixed when the decoder is made, so a caller with another count needs a
// new decoder from the factory.
TEST(DdlCodecTest, ACodecFromADecoderKeepsItsElementList)
{
    const cCodecFactory oFactory("tDyn", DynamicDdl().c_str());
    const std::vector<tUInt8> vecTwo = DynamicBuffer(2, 8);
    const cDecoder oDecoder = oFactory.MakeDecoderFor(vecTwo.data(), vecTwo.size());
    std::vector<tUInt8> vecFive = DynamicBuffer(5, 16);
    cCodec oCodec = oDecoder.MakeCodecFor(vecFive.data(), vecFive.size(), deserialized);
    EXPECT_EQ(ElementNamesOf(oCodec), (std::vector<std::string>{"n", "x[0]", "x[1]"}));
    // The same pointer shows that the list is shared and not built a second time.
    EXPECT_EQ(oCodec.GetLayoutElement(1), oDecoder.GetLayoutElement(1));
    // Writing a size does not lay the elements out again.
    ASSERT_EQ(Code(set_value(oCodec, "n", cVariant(tUInt32(1)))), 0);
    EXPECT_EQ(oCodec.GetElementCount(), 3u);
    // The value did reach the buffer, whose first byte went from 5 to 1. The buffer and the
    // element list may now disagree about the length.
    EXPECT_EQ(vecFive[0], 1);
    EXPECT_EQ(Code(set_value(oCodec, "nothing", cVariant(tUInt32(1)))), -20);
}

// An enum value is shown by its enumerator's name when one matches and as a plain number
// otherwise. SetConstants writes the values that the description fixes and leaves other elements
// alone.
TEST(DdlCodecTest, EnumValuesAsTextAndConstants)
{
    const std::string strEnums = "<enum name='eLevel' type='tUInt8'><element name='LOW' value='1'/>"
                                 "<element name='ALSO_LOW' value='1'/><element name='HIGH' value='9'/></enum>";
    const std::string strDdl = StructsDdl(
        Struct("tLevels", 1,
               Element("level", "eLevel", 0) + Element("fixed", "eLevel", 1, 1, "value='HIGH'") +
                   Element("plain", "tUInt8", 2)),
        strEnums);
    const cCodecFactory oFactory("tLevels", strDdl.c_str());
    ASSERT_EQ(Code(oFactory.IsValid()), 0);
    std::vector<tUInt8> vecBuffer = {1, 0, 7};
    cStaticCodec oCodec = oFactory.MakeStaticCodecFor(vecBuffer.data(), vecBuffer.size());
    // Two enumerators of the value: the first by name.
    EXPECT_EQ(std::string(get_value_as_string(oCodec, "level").GetPtr()), "ALSO_LOW");
    // The element is declared as HIGH, but the buffer still holds 0, which no enumerator has.
    // Reading shows what is in the buffer, not the declared constant.
    EXPECT_EQ(std::string(get_value_as_string(oCodec, "fixed").GetPtr()), "0");
    EXPECT_EQ(std::string(get_value_as_string(oCodec, "plain").GetPtr()), "7");
    EXPECT_EQ(std::string(get_value_as_string(oCodec, "nothing").GetPtr()), "");

    ASSERT_EQ(Code(oCodec.SetConstants()), 0);
    // Of the three bytes just the second changes, to the 9 of HIGH; level and plain keep their
    // values.
    EXPECT_EQ(vecBuffer, (std::vector<tUInt8>{1, 9, 7}));
    EXPECT_EQ(std::string(get_value_as_string(oCodec, "fixed").GetPtr()), "HIGH");
    // The text is the enumerator's name, while the value itself keeps the integer type that the
    // enum is based on.
    EXPECT_EQ(get_value(oCodec, "fixed").GetType(), vexo_util::VT_UInt8);

    // The full codec writes the constants of its dynamic elements as well.
    const cCodecFactory oDynamic(
        "tDynLevels",
        StructsDdl(Struct("tDynLevels", 1,
                          Element("n", "tUInt8", 0) + Element("levels", "eLevel", 1, 1, "value='HIGH'", "n")),
                   strEnums)
            .c_str());
    // The count of 2 places the array in bytes 1 and 2. The 5 in the last byte lies behind it and
    // shows whether too much is written.
    std::vector<tUInt8> vecDynamic = {2, 0, 0, 5};
    cCodec oDynamicCodec = oDynamic.MakeCodecFor(vecDynamic.data(), vecDynamic.size());
    ASSERT_EQ(oDynamicCodec.GetElementCount(), 3u);
    ASSERT_EQ(Code(oDynamicCodec.SetConstants()), 0);
    EXPECT_EQ(vecDynamic, (std::vector<tUInt8>{2, 9, 9, 5}));
}

// The names are chosen to mislead a simple search: "a.b" has a dot without being a struct member,
// and "inner2" begins like the struct "inner" and comes before it.
TEST(DdlCodecTest, ElementsByName)
{
    const std::string strDdl = StructsDdl(
        Struct("tInner", 1, Element("x", "tUInt8", 0)) +
        Struct("tNames", 1,
               Element("a.b", "tUInt8", 0) + Element("inner2", "tUInt8", 1) + Element("inner", "tInner", 2) +
                   Element("list", "tUInt8", 3, 1, "", "2")));
    const cCodecFactory oFactory("tNames", strDdl.c_str());
    ASSERT_EQ(Code(oFactory.IsValid()), 0);
    const tUInt8 aBuffer[5] = {10, 11, 12, 13, 14};
    const cStaticDecoder oDecoder = oFactory.MakeStaticDecoderFor(aBuffer, 5);

    tSize nIndex = 99;
    EXPECT_EQ(Code(find_index(oDecoder, "a.b", nIndex)), 0);
    EXPECT_EQ(nIndex, 0u);
    nIndex = 99;
    // Names must match exactly, in case and without extra blanks. A failed search does not touch
    // the index, which is why it still holds 99.
    EXPECT_EQ(Code(find_index(oDecoder, "A.b", nIndex)), -20);
    EXPECT_EQ(Code(find_index(oDecoder, "a.b ", nIndex)), -20);
    EXPECT_EQ(nIndex, 99u);
    EXPECT_EQ(Code(find_struct_index(oDecoder, "inner", nIndex)), 0);
    // The answer is 2, the index of inner.x. A search for "inner" as a mere prefix would have
    // stopped at inner2, index 1.
    EXPECT_EQ(nIndex, 2u);
    EXPECT_EQ(Code(find_array_index(oDecoder, "list", nIndex)), 0);
    // An array is found by its first copy, list[0], and the same search refuses inner because that
    // is a struct.
    EXPECT_EQ(nIndex, 3u);
    EXPECT_EQ(Code(find_array_index(oDecoder, "inner", nIndex)), -20);
    EXPECT_EQ(Code(find_struct_index(oDecoder, "", nIndex)), 0);
    // The empty name stands for the whole struct, so its first element is index 0.
    EXPECT_EQ(nIndex, 0u);
    // Over the factory, its static elements.
    EXPECT_EQ(Code(find_index(oFactory, "list[1]", nIndex)), 0);
    EXPECT_EQ(nIndex, 4u);

    // The end of a member range: the first index after it, 0 at the end.
    const struct
    {
        const char* strName;
        tSize nFirst;
        bool bArray;
        tSize nEnd;
    } aEnds[] = {
        {"list", 3, true, 0},   // list[0], list[1] close the struct
        {"inner", 2, false, 3}, // inner.x, then list[0]
        {"inner", 2, true, 3},  // "inner[" never matches
        {"list", 4, true, 0},
    };
    // The search for the end begins behind nFirst and does not check that nFirst itself belongs to
    // the name. That is why the row with "inner" as an array still gives 3. A result of 0 means
    // that the range runs to the end of the list, so a caller must not use it as an index.
    for (const auto& sEnd : aEnds)
    {
        SCOPED_TRACE(std::string(sEnd.strName) + " from " + std::to_string(sEnd.nFirst));
        // Starting from 99 shows that an expected 0 was really written and is not left over from
        // the row before.
        nIndex = 99;
        const tResult oResult = sEnd.bArray ? find_array_end_index(oFactory, sEnd.strName, sEnd.nFirst, nIndex)
                                            : find_struct_end_index(oFactory, sEnd.strName, sEnd.nFirst, nIndex);
        EXPECT_EQ(Code(oResult), 0);
        EXPECT_EQ(nIndex, sEnd.nEnd);
    }

    EXPECT_EQ(get_value(oDecoder, "inner.x").GetUInt8(), 12);
    // An unknown name gives an empty variant, unlike an index out of range, which gives an integer
    // 0.
    EXPECT_EQ(get_value(oDecoder, "nothing").GetType(), vexo_util::VT_Empty);
    EXPECT_EQ(get_value(oDecoder, tSize(4)).GetUInt8(), 14);
}

} // namespace
} // namespace vexo_ddl_test
