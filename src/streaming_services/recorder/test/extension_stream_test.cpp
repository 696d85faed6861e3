// The extension stream over a real DAT writer: what is written becomes the
// extension's data, and the failures of the file layer become results.
#include <vexorecorder.h>

#include "support/dat_extensions.h"
#include "support_temp_dir.h"

#include <vexo_file/writer.h>

#include <utils5ext/write_error.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace
{

using vexo::dava::ant::IOutputStream;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::recorder::cExtensionStream;
using vexo_recorder_test::cTempDir;
using vexo_recorder_test::FindExtension;
using vexo_recorder_test::ReadExtensions;
using vexo_recorder_test::tReadExtension;

// The message without the positions that passing a failure upward adds.
std::string Desc(const tResult& oResult)
{
    const std::string strText = oResult.GetDescription() != nullptr ? oResult.GetDescription() : "";
    // Without the marker find gives npos, and substr then returns the whole text.
    return strText.substr(0, strText.find(" [File: "));
}

/// A writer as the recording file makes it: synchronous, no history.
std::unique_ptr<vexo_file::Writer> MakeWriter(const std::string& strPath)
{
    return std::make_unique<vexo_file::Writer>(strPath, std::chrono::nanoseconds(0),
                                               vexo_file::StreamTypeSerializers(),
                                               vexo_file::Writer::vexo_4, 0, 0, 0, 2);
}

// Wraps the file layer's stream in the class under test. The writer allows one open extension
// stream at a time, so the returned pointer must be gone before the next call for the same writer.
object_ptr<IOutputStream> OpenExtension(vexo_file::Writer& oWriter, const std::string& strName,
                                        tUInt32 nUserValue1 = 0, tUInt32 nUserValue2 = 0,
                                        tUInt32 nUserValue3 = 0)
{
    return make_object_ptr<cExtensionStream>(
        oWriter.getExtensionStream(strName, nUserValue1, nUserValue2, nUserValue3));
}

// Each case writes its pieces to one extension and reads the finished file back. A second
// extension after it shows that the first ended where its data did, so writes of 0 bytes leave no
// trace.
TEST(ExtensionStream, TheDataIsTheWritesInTheirOrder)
{
    struct tWrite
    {
        std::string strData;
        // Whether Write gets a place for the count or a null pointer; both must work.
        bool bAskWritten;
    };
    struct tCase
    {
        const char* strTitle;
        std::vector<tWrite> vecWrites;
        std::string strData;
    };
    const tCase aCases[] = {
        {"one write", {{"attached", true}}, "attached"},
        {"without asking for the count", {{"attached", false}}, "attached"},
        {"several writes", {{"ab", true}, {"cd", false}, {"e", true}}, "abcde"},
        {"a write of 0 bytes first", {{"", true}, {"xyz", false}}, "xyz"},
        {"0 bytes among the writes", {{"a", false}, {"", false}, {"b", true}}, "ab"},
        {"0 bytes only", {{"", true}}, ""},
        {"a large block", {{std::string(300000, 'q'), true}}, std::string(300000, 'q')},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTitle);
        cTempDir oDir;
        const std::string strPath = oDir / "rec.vexodat";
        {
            // The block ends the life of the stream and the writer before the file is read.
            const std::unique_ptr<vexo_file::Writer> pWriter = MakeWriter(strPath);
            object_ptr<IOutputStream> pStream = OpenExtension(*pWriter, "notes", 1, 2, 3);
            ASSERT_TRUE(pStream);
            for (const tWrite& oWrite : oCase.vecWrites)
            {
                // A marker that no case writes as a size, so an untouched count can be told from
                // one that was set.
                tSize szWritten = 12345;
                EXPECT_EQ(pStream->Write(oWrite.strData.data(), oWrite.strData.size(),
                                         oWrite.bAskWritten ? &szWritten : nullptr),
                          ERR_NOERROR);
                EXPECT_EQ(szWritten, oWrite.bAskWritten ? oWrite.strData.size() : 12345u);
            }
            // Closes the extension; with the stream still held, opening "after" would throw.
            pStream.Reset();
            // The next extension follows the first one's data.
            pStream = OpenExtension(*pWriter, "after");
            EXPECT_EQ(pStream->Write("z", 1, nullptr), ERR_NOERROR);
            pStream.Reset();
            pWriter->finish();
        }
        const std::vector<tReadExtension> vecExtensions = ReadExtensions(strPath);
        const tReadExtension* pNotes = FindExtension(vecExtensions, "notes");
        const tReadExtension* pAfter = FindExtension(vecExtensions, "after");
        // Both pointers are used below, so a missing extension must end the test here.
        ASSERT_TRUE(pNotes != nullptr && pAfter != nullptr);
        EXPECT_EQ(pNotes->strData, oCase.strData);
        EXPECT_EQ(pNotes->nUserValue1, 1u);
        EXPECT_EQ(pNotes->nUserValue2, 2u);
        EXPECT_EQ(pNotes->nUserValue3, 3u);
        EXPECT_EQ(pAfter->strData, "z");
        // Positions are compared only for an extension with data. For the large block "after" must
        // begin 300000 bytes behind the start of "notes".
        if (!oCase.strData.empty())
        {
            EXPECT_EQ(pAfter->nDataPosition, pNotes->nDataPosition + oCase.strData.size());
        }
    }
}

TEST(ExtensionStream, TheStreamHoldsTheExtensionOpenUntilItGoes)
{
    cTempDir oDir;
    const std::unique_ptr<vexo_file::Writer> pWriter = MakeWriter(oDir / "rec.vexodat");
    object_ptr<IOutputStream> pStream = OpenExtension(*pWriter, "first");
    // Dropping one of two references must not close the extension, so the writer still refuses a
    // second one.
    object_ptr<IOutputStream> pSecondReference = pStream;
    pStream.Reset();
    try
    {
        pWriter->getExtensionStream("second", 0, 0, 0);
        // Reached only if the writer did not throw.
        ADD_FAILURE() << "a second extension stream was handed out";
    }
    catch (const std::exception& oError)
    {
        EXPECT_STREQ(oError.what(), "there can only be one extension stream at a time.");
    }
    pSecondReference.Reset();
    // With the last reference gone the writer hands out a stream again. This one is a temporary
    // and goes at the end of the statement.
    EXPECT_TRUE(OpenExtension(*pWriter, "second"));
}

// Exceptions of the file layer must not leave Write; they come back as a result with a matching
// code, the message and the function's name. A null pointer is an error only if there are bytes to
// read from it: 3 bytes fail, 0 bytes succeed.
TEST(ExtensionStream, FailuresOfTheFileLayerBecomeResults)
{
    struct tCase
    {
        const char* strTitle;
        // Leaves the writer finished, destroyed or as it is.
        enum
        {
            Open,
            Finished,
            Destroyed
        } eWriter;
        const tVoid* pData;
        tSize szSize;
        tResult oExpected;
        std::string strMessage;
    };
    const tCase aCases[] = {
        {"no data for 3 bytes", tCase::Open, nullptr, 3, ERR_FAILED, "invalid buffer pointer"},
        {"no data for 0 bytes", tCase::Open, nullptr, 0, ERR_NOERROR, ""},
        {"after the writer finished", tCase::Finished, "abc", 3, ERR_INVALID_STATE,
         "writer is finished"},
        {"after the writer went", tCase::Destroyed, "abc", 3, ERR_INVALID_STATE,
         "writer is finished"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTitle);
        cTempDir oDir;
        std::unique_ptr<vexo_file::Writer> pWriter = MakeWriter(oDir / "rec.vexodat");
        // Opened while the writer still works. In the cases that finish or destroy the writer, the
        // stream outlives that step and must report the state instead of using a writer that has
        // gone.
        const object_ptr<IOutputStream> pStream = OpenExtension(*pWriter, "notes");
        if (oCase.eWriter == tCase::Finished)
        {
            pWriter->finish();
        }
        else if (oCase.eWriter == tCase::Destroyed)
        {
            pWriter.reset();
        }
        // A marker: after a failed write the count must still be 77.
        tSize szWritten = 77;
        const tResult oResult = pStream->Write(oCase.pData, oCase.szSize, &szWritten);
        // Only the codes are compared, as the expected results carry no text; the message is
        // checked on its own below.
        EXPECT_EQ(oResult.GetErrorCode().value, oCase.oExpected.GetErrorCode().value);
        if (oCase.oExpected.IsFailed())
        {
            EXPECT_EQ(Desc(oResult), oCase.strMessage);
            EXPECT_STREQ(oResult.GetFunction(), "Write");
            EXPECT_EQ(szWritten, 77u);
        }
    }
}

/// A stream of the file layer whose writes the system refuses.
class cRefusingStream : public vexo_file::OutputStream
{
public:
    explicit cRefusingStream(int nError) : m_nError(nError) {}
    // Throws whatever the data is, so the case depends on the error number alone and needs no full
    // disk.
    void write(const void*, size_t) override { throw utils5ext::WriteError(m_nError); }

private:
    int m_nError;
};

// The message joins the exception's text, the file name and the system's reason for the error
// number. With an empty file name the "on '...'" part is left out, as in the last case.
TEST(ExtensionStream, AWriteTheSystemRefusesNamesTheFileAndTheReason)
{
    struct tCase
    {
        const char* strTitle;
        int nError;
        const char* strFile;
        std::string strMessage;
    };
    const tCase aCases[] = {
        {"a full disk", ENOSPC, "/data/rec.vexodat.tmp0",
         "write failed on '/data/rec.vexodat.tmp0': No space left on device"},
        {"a file-size limit", EFBIG, "/data/rec.vexodat.tmp0",
         "write failed on '/data/rec.vexodat.tmp0': File too large"},
        {"no file named", ENOSPC, "", "write failed: No space left on device"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTitle);
        // The second argument is the file name for the message; no file of that name is opened
        // here.
        const object_ptr<IOutputStream> pStream = make_object_ptr<cExtensionStream>(
            std::make_shared<cRefusingStream>(oCase.nError), oCase.strFile);
        tSize szWritten = 77;
        const tResult oResult = pStream->Write("abc", 3, &szWritten);
        EXPECT_EQ(oResult, ERR_FAILED);
        EXPECT_EQ(Desc(oResult), oCase.strMessage);
        EXPECT_EQ(szWritten, 77u);
    }
}

// A stream may be built around a null pointer; the first write reports it as ERR_POINTER instead
// of using it.
TEST(ExtensionStream, WithoutAFileLayerStreamWritesFail)
{
    const object_ptr<IOutputStream> pStream =
        make_object_ptr<cExtensionStream>(std::shared_ptr<vexo_file::OutputStream>());
    EXPECT_EQ(pStream->Write("abc", 3, nullptr), ERR_POINTER);
}

TEST(ExtensionStream, AnswersTheOutputStreamAndObjectIdentifiers)
{
    const object_ptr<IOutputStream> pStream =
        make_object_ptr<cExtensionStream>(std::shared_ptr<vexo_file::OutputStream>());
    for (const char* strIID : {"output_stream.ant.dava.vexo.iid", "object.ant.dava.vexo.iid"})
    {
        // Null again in each pass, so a pointer from the pass before cannot satisfy the check.
        tVoid* pInterface = nullptr;
        EXPECT_EQ(pStream->GetInterface(strIID, pInterface), ERR_NOERROR) << strIID;
        EXPECT_NE(pInterface, nullptr);
    }
    tVoid* pInterface = nullptr;
    // A similar identifier that the stream does not know is refused and not matched by part of its
    // name.
    EXPECT_EQ(pStream->GetInterface("stream.ant.dava.vexo.iid", pInterface), ERR_NO_INTERFACE);
}

} // namespace
