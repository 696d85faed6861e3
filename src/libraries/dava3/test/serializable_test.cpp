// An object that serializes itself the way the binding types do (version
// byte, two strings) through the memory stream and the stream helpers, and
// the identifiers such an object answers.
#include <vexo_dava/interfaces/serializable_intf.h>

#include <vexo_dava/memory_stream.h>
#include <vexo_dava/object.h>
#include <vexo_dava/stream_helpers.h>

#include <gtest/gtest.h>

namespace
{

using vexo::dava::ant::cStream;
using vexo::dava::ant::dava_read_from_stream;
using vexo::dava::ant::dava_write_to_stream;
using vexo::dava::ant::IClassInfo;
using vexo::dava::ant::IObject;
using vexo::dava::ant::ISerializable;
using vexo::dava::ant::IStream;
using vexo::dava::ant::iterator_adapter;
using vexo::dava::ant::pointer_iterator;
using vexo::dava::ant::tDependencyDescription;
using vexo::dava::ant::tNamedVersion;
using vexo_util::cString;

// Checks that an object can write itself to a memory stream and be restored from it, and that it
// answers the identifiers of its interfaces. The class writes a version byte and two strings and
// reads them in the same order, going on only while each step succeeds. One test moves the bytes
// from an output to an input stream and compares the fields; the other asks for a table of
// identifiers, where a null address stands for a refusal.
class cNamedPair : public vexo::dava::catwo::object<IClassInfo, ISerializable>
{
public:
    cString m_strFirst;
    cString m_strSecond;

    const tChar* GetCID() const override { return "named_pair.test.vexo.cid"; }

    const tChar* GetCLabel() const override { return "Named pair"; }

    iterator_adapter<const tDependencyDescription, pointer_iterator>
    GetCDependencies() const override
    {
        return {};
    }

    iterator_adapter<const tNamedVersion, pointer_iterator> GetCVersions() const override
    {
        return {};
    }

    tResult Serialize(IStream& o_oStream) const override
    {
        // The helpers need a counter to add to; the sum is dropped here, as Serialize() only
        // reports the result.
        tSize szTotal = 0;
        tResult oResult = dava_write_to_stream(o_oStream, GetCurrentSerializerVersion(), szTotal);
        if (oResult.IsOk())
        {
            oResult = dava_write_to_stream(o_oStream, m_strFirst, szTotal);
        }
        if (oResult.IsOk())
        {
            oResult = dava_write_to_stream(o_oStream, m_strSecond, szTotal);
        }
        return oResult;
    }

    tResult Deserialize(const IStream& i_oStream) override
    {
        tSize szTotal = 0;
        tUInt8 ui8Version = 0;
        tResult oResult = dava_read_from_stream(i_oStream, ui8Version, szTotal);
        // Checked before a string is touched, so a foreign version leaves both fields as they
        // were. Only the exact current version is accepted.
        if (oResult.IsOk() && ui8Version != GetCurrentSerializerVersion())
        {
            return ERR_INVALID_VERSION;
        }
        if (oResult.IsOk())
        {
            oResult = dava_read_from_stream(i_oStream, m_strFirst, szTotal);
        }
        // The fields are filled one after the other, so if this read fails m_strFirst already has
        // its new text.
        if (oResult.IsOk())
        {
            oResult = dava_read_from_stream(i_oStream, m_strSecond, szTotal);
        }
        return oResult;
    }

    tUInt8 GetCurrentSerializerVersion() const override { return 1; }
};

TEST(SerializableTest, AnObjectWritesAndReadsItselfThroughAStream)
{
    cNamedPair oSource;
    oSource.m_strFirst = "signal";
    oSource.m_strSecond = "";
    const ISerializable& oSerializable = oSource;

    cStream oOutput(cStream::OUTPUT_STREAM, 0, 0);
    ASSERT_EQ(oSerializable.Serialize(oOutput), ERR_NOERROR);
    // One version byte, then 4 length bytes and "signal" with its zero (7), then only the 4 length
    // bytes for the empty text: 16 in all.
    EXPECT_EQ(oOutput.GetHighestPosIndex(), 1 + (4 + 7) + 4);

    cStream oInput(cStream::INPUT_STREAM, 0, 0);
    ASSERT_EQ(oInput.CopyFrom(oOutput), ERR_NOERROR);
    ASSERT_EQ(oInput.Reset(), ERR_NOERROR);
    cNamedPair oTarget;
    // An empty text is stored as the length 0 alone, and reading that length does not touch the
    // target. The text set here therefore survives, so Deserialize() does not clear a field whose
    // stored text is empty.
    oTarget.m_strSecond = "left as it was";
    ASSERT_EQ(static_cast<ISerializable&>(oTarget).Deserialize(oInput), ERR_NOERROR);
    EXPECT_STREQ(oTarget.m_strFirst.GetPtr(), "signal");
    EXPECT_STREQ(oTarget.m_strSecond.GetPtr(), "left as it was");
    EXPECT_TRUE(oInput.IsEof());
}

TEST(SerializableTest, AnswersItsOwnAndTheClassInfoIdentifier)
{
    const cNamedPair oObject;
    // The question is asked through the ISerializable base, while IClassInfo is another base of
    // the object, so the right answer is that base's own address and not simply the one the call
    // came in with.
    const IObject& oEntry = static_cast<const ISerializable&>(oObject);
    struct tCase
    {
        const char* strIID;
        const void* pExpected;
    };
    const tCase aCases[] = {
        {"serializable.ant.dava.vexo.iid", static_cast<const ISerializable*>(&oObject)},
        {"class_info.ant.dava.vexo.iid", static_cast<const IClassInfo*>(&oObject)},
        {"object_info.ant.dava.vexo.iid", nullptr},
        {"stream.ant.dava.vexo.iid", nullptr},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strIID);
        // Starts non-null, so the null expected for a refused identifier must have been set by
        // GetInterface().
        const void* pFound = &oEntry;
        const tResult oResult = oEntry.GetInterface(oCase.strIID, pFound);
        EXPECT_EQ(oResult.IsOk(), oCase.pExpected != nullptr);
        EXPECT_EQ(pFound, oCase.pExpected);
    }
}

} // namespace
