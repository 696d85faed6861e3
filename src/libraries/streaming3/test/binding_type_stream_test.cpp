// Binding types on streams that fail or end early: the failure is
// reported, with the binding type's place, and a failed read changes
// nothing.
#include <vexostreaming3/binding_type.h>

#include "support/result_code.h"

#include <vexobase/vexo_string.h>

#include <vexo_dava/memory_stream.h>
#include <vexo_dava/object.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using vexo::base::ant::vexo_string;
using vexo::dava::ant::cStream;
using vexo::streaming::ant::cBindingType;
using vexo_streaming_test::code;
using vexo_util::cString;

// The null check matters because a std::string must not be built from a null pointer.
std::string iid_of(const cBindingType& oType)
{
    cString strIID;
    oType.GetInterfaceID(vexo_string<cString>(&strIID));
    return strIID.GetPtr() ? strIID.GetPtr() : "";
}

// Lets the tests see whether a read has touched the proxy class identifier.
std::string cid_of(const cBindingType& oType)
{
    cString strCID;
    oType.GetInterfaceProxyCID(vexo_string<cString>(&strCID));
    return strCID.GetPtr() ? strCID.GetPtr() : "";
}

/// The place a result was passed on from last.
bool passed_on_by(const tResult& nResult, const std::string& strFunction)
{
    // Null is tested first, since a std::string must not be compared with a null pointer. A result
    // without a function name counts as not passed on.
    return nResult.GetFunction() != nullptr && strFunction == nResult.GetFunction();
}

/// A stream whose every read and write fails.
class cBrokenStream
    : public vexo::dava::catwo::object<vexo::dava::ant::IInputStream,
                                       vexo::dava::ant::IOutputStream, vexo::dava::ant::IStream>
{
public:
    // The byte count is left unset, so the caller has only the error code to go by.
    tResult Read(tVoid*, tSize, tSize*) const override { return ERR_DEVICE_IO; }
    tResult Write(const tVoid*, tSize, tSize*) override { return ERR_DEVICE_IO; }
    tResult Seek(vexo_util::tFilePos, tSeekOrigin, vexo_util::tFilePos*) const override
    {
        return ERR_DEVICE_IO;
    }
    // Reset and Flush succeed, so an ERR_DEVICE_IO seen by a test comes from Read, Write or Seek.
    tResult Reset() override { return ERR_NOERROR; }
    tResult Flush() override { return ERR_NOERROR; }
};

// "abc" and an empty proxy class identifier.
const std::vector<tUInt8> g_aBytes = {0x01, 0x04, 0x00, 0x00, 0x00, 'a', 'b',
                                      'c',  0x00, 0x00, 0x00, 0x00, 0x00};

} // namespace

TEST(BindingTypeStream, AReadThatEndsEarlyIsReportedAndChangesNothing)
{
    // Cuts the 13 bytes of the form to each length from 0 to 12. Even at 12, with just the last
    // byte gone, both old texts must stay, so nothing may be taken over before the whole form has
    // been read.
    for (tSize szLength = 0; szLength < g_aBytes.size(); ++szLength)
    {
        SCOPED_TRACE(szLength);
        std::vector<tUInt8> aBytes(g_aBytes.begin(),
                                   g_aBytes.begin() + static_cast<std::ptrdiff_t>(szLength));
        cStream oStream(cStream::INPUT_STREAM, 0, 0);
        // With length 0 nothing is attached, because data() of an empty vector may be null; the
        // stream then simply has nothing to read.
        if (szLength > 0)
        {
            ASSERT_EQ(code(oStream.AttachReference(aBytes.data(), aBytes.size())), 0);
        }
        cBindingType oType("def", "g");
        const tResult nResult = oType.Deserialize(oStream);
        EXPECT_EQ(code(nResult), code(ERR_END_OF_FILE));
        // The error arises while reading the stream, but the result must name Deserialize as the
        // last place it went through.
        EXPECT_TRUE(passed_on_by(nResult, "Deserialize")) << nResult.GetDescription();
        EXPECT_EQ(iid_of(oType), "def");
        EXPECT_EQ(cid_of(oType), "g");
    }

    // The whole form still reads, a stored empty text keeping the old one.
    std::vector<tUInt8> aBytes = g_aBytes;
    cStream oStream(cStream::INPUT_STREAM, 0, 0);
    ASSERT_EQ(code(oStream.AttachReference(aBytes.data(), aBytes.size())), 0);
    cBindingType oType("def", "g");
    EXPECT_EQ(code(oType.Deserialize(oStream)), 0);
    EXPECT_EQ(iid_of(oType), "abc");
    EXPECT_EQ(cid_of(oType), "g");
}

TEST(BindingTypeStream, AbsurdLengthsAreReportedAsAnEarlyEnd)
{
    // The 0xff bytes stand where g_aBytes has 0x04 0x00 0x00 0x00, and only three bytes follow
    // them. The read has to end with an ordinary error and leave "def" in place.
    std::vector<tUInt8> aBytes = {0x01, 0xff, 0xff, 0xff, 0xff, 'a', 'b', 'c'};
    cStream oStream(cStream::INPUT_STREAM, 0, 0);
    ASSERT_EQ(code(oStream.AttachReference(aBytes.data(), aBytes.size())), 0);
    cBindingType oType("def", "g");
    EXPECT_EQ(code(oType.Deserialize(oStream)), code(ERR_END_OF_FILE));
    EXPECT_EQ(iid_of(oType), "def");
}

TEST(BindingTypeStream, FailingStreamsAreReported)
{
    cBrokenStream oBroken;
    cBindingType oType("abc", "x");
    const tResult nRead = oType.Deserialize(oBroken);
    // The stream's own error code must come through unchanged and not be turned into an early end.
    EXPECT_EQ(code(nRead), code(ERR_DEVICE_IO));
    EXPECT_TRUE(passed_on_by(nRead, "Deserialize"));
    EXPECT_EQ(iid_of(oType), "abc");
    const tResult nWrite = oType.Serialize(oBroken);
    EXPECT_EQ(code(nWrite), code(ERR_DEVICE_IO));
    EXPECT_TRUE(passed_on_by(nWrite, "Serialize"));

    // A stream that takes fewer bytes than the form has.
    for (tSize szRoom = 0; szRoom < g_aBytes.size(); ++szRoom)
    {
        SCOPED_TRACE(szRoom);
        // FLG_DONT_GROW holds the stream to szRoom bytes, here 0 to 12. Without it the stream
        // would make room and the write would succeed.
        cStream oShort(cStream::OUTPUT_STREAM, static_cast<vexo_util::tFileSize>(szRoom),
                       cStream::FLG_DONT_GROW);
        EXPECT_EQ(code(cBindingType("abc", "").Serialize(oShort)), code(ERR_END_OF_FILE));
    }
    // The border case: room for exactly the 13 bytes is enough, so the failures above come from
    // the missing room alone.
    cStream oRoomy(cStream::OUTPUT_STREAM, static_cast<vexo_util::tFileSize>(g_aBytes.size()),
                   cStream::FLG_DONT_GROW);
    EXPECT_EQ(code(cBindingType("abc", "").Serialize(oRoomy)), 0);
}
