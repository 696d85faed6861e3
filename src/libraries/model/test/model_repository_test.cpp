// The model repository over the test file kind: version check, size limit,
// load, save, clear, reload, registry and events.
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace vexo::model;
using namespace vexo::model::ant;
using namespace vexo::model::test;

namespace
{

class ModelRepository : public ::testing::Test
{
protected:
    // The default member initialisers have run before this body, so repository and sink both
    // exist. The sink hears events from the first call of a test on.
    ModelRepository() { m_pRepository->RegisterEventSink(m_pSink); }

    // Writing to a name that is already there replaces the file, which several tests use to change
    // a document behind a loaded repository. The full path comes back, ready for Load.
    std::string Write(const std::string& strName, const std::string& strText)
    {
        const std::string strPath = m_oDirectory.File(strName);
        WriteTextFile(strPath, strText);
        return strPath;
    }

    // The file name is fixed, so a second call overwrites the document of the first. Versions are
    // passed as text to allow values that are no plain numbers.
    std::string WriteVersion(const std::string& strMajor, const std::string& strMinor)
    {
        return Write("v.vexotest", TestDocument("root", strMajor, strMinor, "<element name=\"a\"/>"));
    }

    std::string Property(const std::string& strPath, tUInt32 ui32Index)
    {
        std::shared_ptr<IModel> pModel;
        m_pRepository->FindObject(cModelPath(strPath), pModel);
        vexo_util::cVariant oValue;
        if (!pModel || pModel->GetProperty(ui32Index, oValue).IsFailed())
        {
            return "<none>";
        }
        return oValue.GetStringPtr();
    }

    // Counts directory entries, links included. After a save it shows whether a helper file was
    // left beside the target.
    std::size_t CountFiles() const
    {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(m_oDirectory.GetPath()),
                                                      std::filesystem::directory_iterator()));
    }

    // Declared first and so destroyed last: the directory outlives the repository and the sink.
    cTemporaryDirectory m_oDirectory;
    std::shared_ptr<cTestModelRepository> m_pRepository = std::make_shared<cTestModelRepository>();
    std::shared_ptr<cRecordingSink> m_pSink = std::make_shared<cRecordingSink>();
};

// Three elements: a with b inside it, and c beside a. Property 0 of a is an int32 of 3. The tests
// on events count these elements, so adding one here changes the expected lists there.
const std::string s_strBody = "<element name=\"a\" meta_type=\"item\"><property name=\"count\" type=\"int32\">3</property>"
                              "<element name=\"b\"/></element><element name=\"c\"/>";

// Compared for equality with the result's text, so spacing and the closing newline count. The
// expected major version is fixed at 1.
std::string MajorMessage(int nFound, const std::string& strUrl)
{
    return "file major version " + std::to_string(nFound) + " differs from expected major version 1 in file" +
           strUrl + "\n";
}

// The counterpart for the minor version, with 0 as the expected one. It is joined to a major
// message without a separator, which is why both end in a newline.
std::string MinorMessage(int nFound, const std::string& strUrl)
{
    return "file minor version " + std::to_string(nFound) +
           " is higher than the expected minor version 0. This can leed to unexpected behavior. Its not "
           "recommanded to load this file version. (" +
           strUrl + ")\n";
}

} // namespace

TEST_F(ModelRepository, VersionsAsWritten)
{
    struct tCase
    {
        std::string strMajor;
        std::string strMinor;
        // The numbers after conversion to one byte: "300" becomes 300 - 256 = 44 and "-1" becomes
        // 255. Leading blanks, a plus sign and trailing letters are tolerated, so " +1x" is 1,
        // while text without digits gives 0.
        int nMajor;
        int nMinor;
    };
    // Major and minor as the check reads them.
    const std::vector<tCase> vecCases = {{"1", "0", 1, 0},   {"1", "1", 1, 1},       {"2", "3", 2, 3},
                                         {"0", "0", 0, 0},   {"300", "0", 44, 0},     {"-1", "0", 255, 0},
                                         {" +1x", "0y", 1, 0}, {"none", "0", 0, 0},   {"1", "99999999999999999999", 1, 255}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strMajor + "." + sCase.strMinor);
        const std::string strPath = WriteVersion(sCase.strMajor, sCase.strMinor);
        std::string strExpected;
        // Any difference counts for the major version, lower ones included: 0.0 is refused just as
        // 2.3 is.
        if (sCase.nMajor != 1)
        {
            strExpected += MajorMessage(sCase.nMajor, strPath);
        }
        const tBool bMinor = sCase.nMinor > 0;
        // URL, validity and root are noted before the strict load. The first case, 1.0, loads
        // cleanly, so the later ones have a real tree that a refused file could damage.
        const std::string strUrlBefore = m_pRepository->GetUrl();
        const tBool bValidBefore = m_pRepository->IsValid();
        const IModel* pRootBefore = m_pRepository->GetModel().get();
        // The capture starts before the strict load, while the warnings expected at the end stem
        // from the tolerant one. A strict refusal that logged a warning as well would therefore
        // fail the comparison.
        cLogCapture oLog;
        const tResult oStrict = m_pRepository->Load(strPath, false);
        if (strExpected.empty() && !bMinor)
        {
            EXPECT_EQ(oStrict, ERR_NOERROR);
            EXPECT_TRUE(m_pRepository->IsValid());
            EXPECT_EQ(m_pRepository->GetUrl(), strPath);
            // A matching version has nothing to warn about, so the tolerant load is left out.
            continue;
        }
        EXPECT_EQ(oStrict, ERR_INVALID_VERSION);
        // A strict load stops at the first mismatch. For 2.3 the text names the major version
        // alone, though the minor one is too high as well.
        EXPECT_EQ(Text(oStrict), strExpected.empty() ? MinorMessage(sCase.nMinor, strPath) : strExpected);
        // A refused file leaves the repository as it was.
        EXPECT_EQ(m_pRepository->GetUrl(), strUrlBefore);
        EXPECT_EQ(m_pRepository->IsValid(), bValidBefore);
        EXPECT_EQ(m_pRepository->GetModel().get(), pRootBefore);

        // The same file again with the flag set: the mismatch is now logged and the load goes
        // through.
        EXPECT_EQ(m_pRepository->Load(strPath, true), ERR_NOERROR);
        std::vector<std::string> vecWarnings;
        if (!strExpected.empty())
        {
            vecWarnings.push_back(strExpected);
        }
        if (bMinor)
        {
            // The second warning repeats the first and appends to it. For 2.3 the log holds two
            // entries: the major message, then the major and the minor message in one string.
            vecWarnings.push_back(strExpected + MinorMessage(sCase.nMinor, strPath));
        }
        EXPECT_EQ(oLog.At(vexo_util::log::Warning), vecWarnings);
        EXPECT_TRUE(m_pRepository->IsValid());
    }
}

TEST_F(ModelRepository, TheFirstFileVersionAnywhereCountsAndItsChildrenAreNotNamed)
{
    struct tCase
    {
        const char* strName;
        std::string strDocument;
        tInt32 nCode;
    };
    // Builds the document by hand, as TestDocument brings a version block of its own and these
    // cases need odd ones.
    auto fnRaw = [](const std::string& strInside)
    { return "<testfile xmlns=\"" + std::string(g_strTestNamespace) + "\">" + strInside + "</testfile>"; };
    // The first child element of file_version gives the major number and the last one the minor,
    // whatever their names. A lone child serves as both, so a single 1 reads as 1.1 and is refused
    // for its minor version. A file_version without child elements passes.
    const std::vector<tCase> vecCases = {
        {"one child gives both numbers", fnRaw("<file_version><v>2</v></file_version>"), ERR_INVALID_VERSION.error_code},
        {"one child of 1", fnRaw("<file_version><v>1</v></file_version>"), ERR_INVALID_VERSION.error_code},
        {"any names", fnRaw("<file_version><x>1</x><y>0</y></file_version>"), 0},
        {"first and last child", fnRaw("<file_version><x>1</x><mid>5</mid><y>0</y></file_version>"), 0},
        {"no element children", fnRaw("<file_version>7</file_version>"), 0},
        {"nested", fnRaw("<element><file_version><a>1</a><b>0</b></file_version></element>"), 0},
        {"the first of several", fnRaw("<file_version><a>1</a><b>0</b></file_version><file_version><a>3</a><b>0</b></file_version>"), 0},
        {"the first, strictly", fnRaw("<element><file_version><a>3</a><b>0</b></file_version></element><file_version><a>1</a><b>0</b></file_version>"),
         ERR_INVALID_VERSION.error_code},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        const std::string strPath = Write("case.vexotest", sCase.strDocument);
        // Compares the bare code, as the table stores numbers and mixes success with failure.
        EXPECT_EQ(m_pRepository->Load(strPath, false).GetErrorCode().value, sCase.nCode);
    }
    const std::string strPath = Write("single.vexotest", fnRaw("<file_version><v>2</v></file_version>"));
    const tResult oResult = m_pRepository->Load(strPath, false);
    EXPECT_EQ(Text(oResult), MajorMessage(2, strPath));
    cLogCapture oLog;
    EXPECT_EQ(m_pRepository->Load(strPath, true), ERR_NOERROR);
    // The last warning is the joined one. The lone child 2 counts as 2.2, so it contains both
    // messages with the number 2.
    EXPECT_EQ(oLog.At(vexo_util::log::Warning).back(), MajorMessage(2, strPath) + MinorMessage(2, strPath));
}

/// Keeps, in its version check, a document parsed from another text than the
/// file, and notes what LoadModel finds kept.
class cKeepingRepository final : public cTestModelRepository
{
public:
    // The document is kept before the base class runs its check, because the base looks for a kept
    // one first and falls back to the file.
    tResult ParseFileVersion(const std::string& strPath, tFileVersion& sVersion) override
    {
        m_bLoadingInCheck = IsLoading();
        if (!m_strKept.empty())
        {
            cXmlDomParser oParser;
            // Without a path of its own the document is stored under the path being loaded. A
            // different path must make it invisible to this load.
            KeepParsedDocument(m_strKeptPath.empty() ? strPath : m_strKeptPath,
                               oParser.ParseMemory(m_strKept.data(), m_strKept.size(), strPath));
        }
        return cTestModelRepository::ParseFileVersion(strPath, sVersion);
    }
    // Notes the loading state and whether a document was waiting, then calls the base with the
    // plain path. The taken document itself is dropped here.
    tResult LoadModel(const std::string& strPath, std::shared_ptr<IModel>& pRoot) override
    {
        m_bLoadingInRead = IsLoading();
        m_bFoundKept = static_cast<tBool>(TakeParsedDocument(strPath));
        return cTestModelRepository::LoadModel(strPath, pRoot);
    }

    // Empty means that the version check keeps nothing.
    std::string m_strKept;
    std::string m_strKeptPath;
    tBool m_bLoadingInCheck = false;
    tBool m_bLoadingInRead = false;
    tBool m_bFoundKept = false;
};

TEST_F(ModelRepository, AVersionCheckMayShareItsParseWithTheReadOfTheSameLoad)
{
    // The file says 1.0 while the kept text below says 2.0, so the version named in the result
    // tells which of the two was read.
    const std::string strPath = Write("file.vexotest", TestDocument("root", "1", "0", s_strBody));
    auto pRepository = std::make_shared<cKeepingRepository>();

    // The base's check reads the version from the kept document, not from
    // the file, and LoadModel takes it.
    pRepository->m_strKept = TestDocument("root", "2", "0", s_strBody);
    const tResult oMismatch = pRepository->Load(strPath, false);
    EXPECT_EQ(Text(oMismatch), MajorMessage(2, strPath));
    EXPECT_TRUE(pRepository->m_bLoadingInCheck);
    // The loading state must end with a failed load too, or a document kept later would be
    // accepted outside of one.
    EXPECT_FALSE(pRepository->IsLoading());
    // What the failed load kept went with it.
    EXPECT_FALSE(pRepository->TakeParsedDocument(strPath));

    pRepository->m_strKept = TestDocument("root", "1", "0", s_strBody);
    // Kept text and file now agree on 1.0, so the load passes its check and reaches LoadModel,
    // where the kept document must still be waiting.
    ASSERT_EQ(pRepository->Load(strPath, false), ERR_NOERROR);
    EXPECT_TRUE(pRepository->m_bLoadingInRead);
    EXPECT_TRUE(pRepository->m_bFoundKept);

    // What was kept for another path is neither read nor handed out.
    pRepository->m_strKept = TestDocument("root", "2", "0", s_strBody);
    pRepository->m_strKeptPath = strPath + ".other";
    // Succeeds although the kept text says 2.0: it lies under another path, so the version comes
    // from the file.
    ASSERT_EQ(pRepository->Load(strPath, false), ERR_NOERROR);
    EXPECT_FALSE(pRepository->m_bFoundKept);

    // Nothing is kept outside a Load.
    pRepository->m_strKept.clear();
    cXmlDomParser oParser;
    const std::string strText = TestDocument("root", "1", "0", s_strBody);
    // No Load is running, so the document is thrown away at once and the next line finds nothing.
    pRepository->KeepParsedDocument(strPath,
                                    oParser.ParseMemory(strText.data(), strText.size(), strPath));
    EXPECT_FALSE(pRepository->TakeParsedDocument(strPath));
    // Reload calls LoadModel without the loading state. The flag was left true by the Load before,
    // so finding it false also proves that the override ran again.
    ASSERT_EQ(pRepository->Reload(), ERR_NOERROR);
    EXPECT_FALSE(pRepository->m_bLoadingInRead);
    EXPECT_FALSE(pRepository->m_bFoundKept);
    // A further Load, with nothing kept in its check, must not find the document offered outside
    // of a Load above.
    ASSERT_EQ(pRepository->Load(strPath, false), ERR_NOERROR);
    EXPECT_FALSE(pRepository->m_bFoundKept);
}

TEST_F(ModelRepository, LoadFailures)
{
    // Nothing has been loaded yet, so there is no stored URL to fall back on.
    EXPECT_EQ(m_pRepository->Load("", false), ERR_FILE_NOT_FOUND);
    // The code is the same as for a missing file, but without a path there is no text to go with
    // it.
    EXPECT_EQ(std::string(m_pRepository->Load("", false).GetDescription()), "");
    const std::string strMissing = m_oDirectory.File("missing.vexotest");
    const tResult oMissing = m_pRepository->Load(strMissing, false);
    EXPECT_EQ(oMissing, ERR_FILE_NOT_FOUND);
    EXPECT_EQ(Text(oMissing), "File not found: " + strMissing);

    const std::string strNoVersion = Write("nov.vexotest", "<testfile><element/></testfile>");
    // The tolerant flag forgives a wrong version, not an absent one.
    const tResult oNoVersion = m_pRepository->Load(strNoVersion, true);
    EXPECT_EQ(oNoVersion, ERR_INVALID_VERSION);
    EXPECT_EQ(Text(oNoVersion), "No file version found in " + strNoVersion + "\n");

    // A truncated document, plain text, an empty file and mismatched tags end in the same code and
    // text. The cause is not told apart.
    for (const std::string& strBroken : {std::string("<testfile><file_version>"), std::string("not xml at all"),
                                         std::string(), std::string("<a></b>")})
    {
        SCOPED_TRACE(strBroken);
        const tResult oBroken = m_pRepository->Load(Write("broken.vexotest", strBroken), true);
        EXPECT_EQ(oBroken, ERR_FAILED);
        EXPECT_EQ(Text(oBroken), "unknown exception");
        // No load has succeeded in this test so far, so the root has to stay null.
        EXPECT_EQ(m_pRepository->GetModel(), nullptr);
    }

    // The kind refuses documents that nest too deeply.
    std::string strDeep;
    // Opens five levels more than the limit; the second loop closes the same number, so the
    // document is well formed and just the depth can be the reason for the refusal.
    for (std::size_t n = 0; n < g_nMaxTestNesting + 5; ++n)
    {
        strDeep += "<element>";
    }
    for (std::size_t n = 0; n < g_nMaxTestNesting + 5; ++n)
    {
        strDeep += "</element>";
    }
    EXPECT_EQ(m_pRepository->Load(Write("deep.vexotest", TestDocument("root", strDeep)), false), ERR_OUT_OF_RANGE);
}

TEST_F(ModelRepository, ALoadModelWithoutRootIsAPointerError)
{
    struct cNoRoot final : public cTestModelRepository
    {
        // Reports success but leaves the root pointer null, a combination that Load itself has to
        // catch.
        tResult LoadModel(const std::string&, std::shared_ptr<IModel>&) override { return ERR_NOERROR; }
    };
    auto pRepository = std::make_shared<cNoRoot>();
    const tResult oResult = pRepository->Load(Write("a.vexotest", TestDocument("root", "")), false);
    EXPECT_EQ(oResult, ERR_POINTER);
    EXPECT_FALSE(pRepository->IsValid());
}

TEST_F(ModelRepository, LoadEventsComeInOrder)
{
    const std::string strFirst = Write("first.vexotest", TestDocument("first", s_strBody));
    const std::string strSecond = Write("second.vexotest", TestDocument("second", ""));
    ASSERT_EQ(m_pRepository->Load(strFirst, false), ERR_NOERROR);
    // 8 is a registration and 128 the finished load. One registration is fired for the whole tree,
    // for its root, and it comes before the loaded event.
    EXPECT_EQ(m_pSink->Codes(), (std::vector<tInt32>{8, 128}));
    EXPECT_EQ(m_pSink->m_vecRecords[0].pModel, m_pRepository->GetModel().get());
    EXPECT_EQ(m_pSink->m_vecRecords[1].pModel, m_pRepository->GetModel().get());
    EXPECT_EQ(m_pRepository->GetModel()->GetObjectName(), "first");

    // The new tree stands before the old one dies: its root, file_version,
    // major, minor, a, b, c.
    m_pSink->m_vecRecords.clear();
    ASSERT_EQ(m_pRepository->Load(strSecond, false), ERR_NOERROR);
    // The new root's 8 comes first, then one 16 for each of the seven models of the old tree, and
    // 128 at the end. Loading the new tree first is what allows a failed load to keep the old one.
    EXPECT_EQ(m_pSink->Codes(), (std::vector<tInt32>{8, 16, 16, 16, 16, 16, 16, 16, 128}));
    EXPECT_EQ(m_pSink->m_vecRecords[0].pModel, m_pRepository->GetModel().get());
    for (std::size_t n = 1; n < 8; ++n)
    {
        // A model that unregisters while it dies can't be handed out any more, so its event
        // carries null.
        EXPECT_EQ(m_pSink->m_vecRecords[n].pModel, nullptr);
    }

    // A strict load that fails the check leaves the loaded tree and its URL.
    m_pSink->m_vecRecords.clear();
    // 1.1 is refused strictly. The empty event list below shows that no model was registered or
    // removed for the refused file.
    ASSERT_EQ(m_pRepository->Load(WriteVersion("1", "1"), false), ERR_INVALID_VERSION);
    ASSERT_NE(m_pRepository->GetModel(), nullptr);
    EXPECT_EQ(m_pRepository->GetModel()->GetObjectName(), "second");
    EXPECT_EQ(m_pRepository->GetUrl(), strSecond);
    EXPECT_TRUE(m_pSink->Codes().empty());
}

TEST_F(ModelRepository, LoadWithoutUrlReloadsTheStoredOneThroughTheFullPath)
{
    const std::string strPath = Write("file.vexotest", TestDocument("before", ""));
    ASSERT_EQ(m_pRepository->Load(strPath, false), ERR_NOERROR);
    // The minor version 1 makes the file unacceptable for a strict load. Had the stored path
    // skipped the version check, this document would have been taken.
    Write("file.vexotest", TestDocument("after", "1", "1", ""));
    EXPECT_EQ(m_pRepository->Load("", false), ERR_INVALID_VERSION);
    EXPECT_EQ(m_pRepository->GetModel()->GetObjectName(), "before");
    Write("file.vexotest", TestDocument("after", ""));
    // The same call succeeds once the file on disk is acceptable; the refusal before has not cost
    // the repository its stored path.
    ASSERT_EQ(m_pRepository->Load("", false), ERR_NOERROR);
    EXPECT_EQ(m_pRepository->GetModel()->GetObjectName(), "after");
}

TEST_F(ModelRepository, ACancelledLoadedEventFailsTheLoad)
{
    // The sink gives this answer to every event, so the registration is cancelled as well as the
    // loaded event.
    m_pSink->m_oAnswer = ERR_CANCELED;
    cLogCapture oLog;
    const tResult oResult = m_pRepository->Load(Write("a.vexotest", TestDocument("root", "")), false);
    // The loaded event is the one whose cancellation reaches the caller; the cancelled
    // registration just leaves an entry in the log.
    EXPECT_EQ(oResult, ERR_CANCELED);
    EXPECT_EQ(Text(oResult), "Error while fire EVENT_Loaded event");
    // The cancelled registration and the failed delivery are both logged.
    const std::vector<std::string> vecErrors = oLog.At(vexo_util::log::Error);
    ASSERT_EQ(vecErrors.size(), 2u);
    EXPECT_EQ(vecErrors[0], "Error while sending registermodel event (EVENT_RegisteredModel)");
    EXPECT_NE(vecErrors[1].find("ERR_CANCELED"), std::string::npos) << vecErrors[1];
    // The tree is already in place when the event is fired, so the repository stays valid although
    // Load reports a failure. A caller can't take the error as proof that nothing has changed.
    EXPECT_TRUE(m_pRepository->IsValid());
}

TEST_F(ModelRepository, SaveWritesTheDocumentAndKeepsTheUrl)
{
    const std::string strPath = Write("a.vexotest", TestDocument("root", s_strBody));
    ASSERT_EQ(m_pRepository->Load(strPath, false), ERR_NOERROR);
    std::shared_ptr<IModel> pA;
    // Object paths start with the root's own name, so a is found as root/a.
    ASSERT_EQ(m_pRepository->FindObject(cModelPath("root/a"), pA), ERR_NOERROR);
    ASSERT_EQ(pA->SetProperty(0, vexo_util::cVariant(tInt32(42))), ERR_NOERROR);
    ASSERT_EQ(m_pRepository->Save(""), ERR_NOERROR);
    // Saving in place must leave a single entry: the document, with no helper file beside it.
    EXPECT_EQ(CountFiles(), 1u);
    const std::string strCopy = m_oDirectory.File("copy.vexotest");
    ASSERT_EQ(m_pRepository->Save(strCopy), ERR_NOERROR);
    // Saving to another path moves the repository there; a later Save without a path would write
    // the copy.
    EXPECT_EQ(m_pRepository->GetUrl(), strCopy);
    // Both files come from the same unchanged tree and must agree byte for byte.
    EXPECT_EQ(ReadTextFile(strCopy), ReadTextFile(strPath));

    // A fresh repository reads the file, so the value below comes from disk and not from the tree
    // that was changed.
    auto pOther = std::make_shared<cTestModelRepository>();
    ASSERT_EQ(pOther->Load(strPath, false), ERR_NOERROR);
    std::shared_ptr<IModel> pReloaded;
    pOther->FindObject(cModelPath("root/a"), pReloaded);
    vexo_util::cVariant oValue;
    ASSERT_EQ(pReloaded->GetProperty(0, oValue), ERR_NOERROR);
    EXPECT_EQ(oValue.GetInt32(), 42);
}

TEST_F(ModelRepository, AFailedSaveLeavesTheOldFileByteForByte)
{
    struct cFailingSave final : public cTestModelRepository
    {
        // Writes a fragment and then reports an error. Had the stream been opened on the target,
        // the fragment would have replaced the old document.
        tResult SaveModel(std::ofstream& oStream) override
        {
            oStream << "<partial";
            return tResult(ERR_DEVICE_IO, "disk gone", __LINE__, __FILE__, __func__);
        }
    };
    struct cThrowingSave final : public cTestModelRepository
    {
        tResult SaveModel(std::ofstream& oStream) override
        {
            oStream << "<partial";
            // The second way to fail: the exception leaves SaveModel in the middle of writing and
            // has to be turned into a result by Save.
            throw std::runtime_error("serialiser broke");
        }
    };
    const std::string strOriginal = TestDocument("root", s_strBody);
    const std::string strPath = Write("a.vexotest", strOriginal);
    auto pFailing = std::make_shared<cFailingSave>();
    ASSERT_EQ(pFailing->Load(strPath, false), ERR_NOERROR);
    const tResult oFailed = pFailing->Save("");
    // Code and text of the returned error reach the caller unchanged.
    EXPECT_EQ(oFailed, ERR_DEVICE_IO);
    EXPECT_EQ(Text(oFailed), "disk gone");
    auto pThrowing = std::make_shared<cThrowingSave>();
    ASSERT_EQ(pThrowing->Load(strPath, false), ERR_NOERROR);
    const tResult oThrown = pThrowing->Save("");
    // A thrown error becomes the general ERR_FAILED, with the exception's text behind a fixed
    // prefix.
    EXPECT_EQ(oThrown, ERR_FAILED);
    EXPECT_EQ(Text(oThrown), "exception: serialiser broke");
    // Checked after both failures: the original bytes are still there, and the single directory
    // entry shows that the partial output was removed.
    EXPECT_EQ(ReadTextFile(strPath), strOriginal);
    EXPECT_EQ(CountFiles(), 1u);
}

TEST_F(ModelRepository, SavingWhereNoFileCanBeOpenedFailsWithThePath)
{
    // Clear supplies a root to save, so the failure below comes from the path and not from a
    // missing document.
    ASSERT_EQ(m_pRepository->Clear(), ERR_NOERROR);
    // Neither of the two directories exists. Save is not expected to create them.
    const std::string strTarget = m_oDirectory.File("missing/dir/a.vexotest");
    const tResult oResult = m_pRepository->Save(strTarget);
    EXPECT_EQ(oResult, ERR_OPEN_FAILED);
    // The text ends with the system's reason in brackets. This is the message for ENOENT, which
    // depends on the C library and the locale.
    EXPECT_EQ(Text(oResult), "Can not open file for writing: '" + strTarget + "' (No such file or directory)");
    EXPECT_FALSE(std::filesystem::exists(strTarget));
    // No URL at all is no file either.
    auto pFresh = std::make_shared<cTestModelRepository>();
    ASSERT_EQ(pFresh->Clear(), ERR_NOERROR);
    // Clear stores no URL, so there is no path to fall back on. The message then has no reason in
    // brackets, unlike the one above.
    const tResult oNoUrl = pFresh->Save("");
    EXPECT_EQ(oNoUrl, ERR_OPEN_FAILED);
    EXPECT_EQ(Text(oNoUrl), "Can not open file for writing: ''");
}

TEST_F(ModelRepository, SaveKeepsTheModeAndWritesThroughALink)
{
    const std::string strPath = Write("a.vexotest", TestDocument("root", s_strBody));
    // A mode that a newly created file would not have under the common umask 022, which gives
    // 0644. A save that writes a new file and forgets the old mode is thus noticed.
    ASSERT_EQ(::chmod(strPath.c_str(), 0640), 0);
    const std::string strLink = m_oDirectory.File("link.vexotest");
    // The target is relative and is resolved from the link's own directory, not from the working
    // directory of the process.
    ASSERT_EQ(::symlink("a.vexotest", strLink.c_str()), 0);
    ASSERT_EQ(m_pRepository->Load(strLink, false), ERR_NOERROR);
    std::shared_ptr<IModel> pA;
    m_pRepository->FindObject(cModelPath("root/a"), pA);
    pA->SetProperty(0, vexo_util::cVariant(tInt32(7)));
    ASSERT_EQ(m_pRepository->Save(""), ERR_NOERROR);
    // Renaming a new file onto the link's own name would replace the link by a regular file, so
    // the save has to resolve it first.
    EXPECT_TRUE(std::filesystem::is_symlink(strLink));
    // The changed value has to appear in the file behind the link.
    EXPECT_NE(ReadTextFile(strPath).find(">7</property>"), std::string::npos);
    struct stat sStatus;
    ASSERT_EQ(::stat(strPath.c_str(), &sStatus), 0);
    // The mask keeps the permission bits together with set-id and sticky bits and removes the file
    // type, which stat reports in the same field.
    EXPECT_EQ(sStatus.st_mode & 07777, 0640u);
    // The two entries are the file and the link to it.
    EXPECT_EQ(CountFiles(), 2u);
}

TEST_F(ModelRepository, SavingAWriteProtectedFileIsRefused)
{
    const std::string strOriginal = TestDocument("root", "");
    const std::string strPath = Write("ro.vexotest", strOriginal);
    ASSERT_EQ(m_pRepository->Load(strPath, false), ERR_NOERROR);
    // Protection is set after the load, so reading succeeds and the save is the first step to meet
    // it.
    ASSERT_EQ(::chmod(strPath.c_str(), 0444), 0);
    // The directory is opened for others so that the unprivileged child process below can reach
    // the file. It stays writable for its owner, so a refusal has to come from the file's own
    // mode.
    ASSERT_EQ(::chmod(m_oDirectory.GetPath().c_str(), 0755), 0);
    const std::string strExpected = "Can not write to write protected file: '" + strPath + "'";
    // Answers as an exit status, 0 for the expected refusal and 1 for anything else, because a
    // child process can't report through the test framework of its parent.
    auto fnSave = [&]() -> int
    {
        const tResult oResult = m_pRepository->Save("");
        return oResult == ERR_ACCESS_DENIED && Text(oResult) == strExpected ? 0 : 1;
    };
    if (::geteuid() != 0)
    {
        EXPECT_EQ(fnSave(), 0);
    }
    else
    {
        // The super-user may write anything: check as an ordinary user.
        const pid_t nChild = ::fork();
        ASSERT_GE(nChild, 0);
        // The child leaves through _exit on both paths. A normal return would run the fixture's
        // destructors and delete the directory that the parent still checks. Status 2 marks a
        // failed change of user and is distinct from a wrong save result.
        if (nChild == 0)
        {
            // The group goes first: once the user id has been given up, the process lacks the
            // right to change its group.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            {
                ::_exit(2);
            }
            ::_exit(fnSave());
        }
        int nStatus = 0;
        ASSERT_EQ(::waitpid(nChild, &nStatus, 0), nChild);
        // The exit status is meaningful only after a normal end; a child killed by a signal fails
        // here.
        ASSERT_TRUE(WIFEXITED(nStatus));
        EXPECT_EQ(WEXITSTATUS(nStatus), 0);
    }
    // Runs in the parent for both branches and shows that the refused save has not touched the
    // content.
    EXPECT_EQ(ReadTextFile(strPath), strOriginal);
}

TEST_F(ModelRepository, ClearGivesAnEmptyDocumentAndRunsThePredefinition)
{
    ASSERT_EQ(m_pRepository->Load(Write("a.vexotest", TestDocument("root", "<element/>")), false), ERR_NOERROR);
    m_pSink->m_vecRecords.clear();
    std::shared_ptr<IModel> pPredefined;
    // The callback notes the root it is given, which is compared below with the root the
    // repository ends up with.
    m_pRepository->SetPredefineModel(
        [&](std::shared_ptr<IModel> pRoot)
        {
            pPredefined = pRoot;
            return tResult(ERR_NOERROR);
        });
    ASSERT_EQ(m_pRepository->Clear(), ERR_NOERROR);
    EXPECT_EQ(pPredefined, m_pRepository->GetModel());
    // Releases the test's own hold on the new root, so that the repository owns it alone again.
    pPredefined.reset();
    // root, file_version, major, minor and element die; then the clear.
    EXPECT_EQ(m_pSink->Codes(), (std::vector<tInt32>{16, 16, 16, 16, 16, 64}));
    EXPECT_EQ(m_pSink->m_vecRecords.back().pModel, m_pRepository->GetModel().get());
    EXPECT_EQ(m_pRepository->GetUrl(), "");
    // A cleared repository has a root but is not valid, so GetModel being non-null does not mean
    // that a file was loaded.
    EXPECT_FALSE(m_pRepository->IsValid());
    EXPECT_EQ(m_pRepository->GetModel()->GetObjectName(), "root");

    // A failing predefinition comes back after the root was replaced.
    m_pSink->m_vecRecords.clear();
    // Keeps the old root alive through the second Clear, so that no unregister event from its
    // death can enter the list expected to be empty.
    const std::shared_ptr<IModel> pOld = m_pRepository->GetModel();
    m_pRepository->SetPredefineModel([](std::shared_ptr<IModel>) { return tResult(ERR_NOT_READY); });
    EXPECT_EQ(m_pRepository->Clear(), ERR_NOT_READY);
    EXPECT_NE(m_pRepository->GetModel(), pOld);
    // The cleared event, 64, is fired after a successful predefinition; with a failing one it is
    // left out.
    EXPECT_EQ(m_pSink->Codes(), std::vector<tInt32>{});
}

TEST_F(ModelRepository, SaveAfterClearWritesALoadableFile)
{
    ASSERT_EQ(m_pRepository->Clear(), ERR_NOERROR);
    const std::string strPath = m_oDirectory.File("new.vexotest");
    // Clear has dropped the URL, so a path must be given here. Loading the result strictly
    // afterwards shows that an empty document carries an acceptable version.
    ASSERT_EQ(m_pRepository->Save(strPath), ERR_NOERROR);
    auto pOther = std::make_shared<cTestModelRepository>();
    EXPECT_EQ(pOther->Load(strPath, false), ERR_NOERROR);
}

TEST_F(ModelRepository, ReloadReadsTheFileAgainOrClears)
{
    // With no stored URL there is no file to read, and Reload acts as a Clear: it succeeds, fires
    // 64 and leaves an empty document.
    EXPECT_EQ(m_pRepository->Reload(), ERR_NOERROR);
    EXPECT_EQ(m_pSink->Codes(), (std::vector<tInt32>{64}));
    ASSERT_NE(m_pRepository->GetModel(), nullptr);

    const std::string strPath = Write("a.vexotest", TestDocument("before", ""));
    ASSERT_EQ(m_pRepository->Load(strPath, false), ERR_NOERROR);
    // No version check on reload.
    Write("a.vexotest", TestDocument("after", "5", "5", ""));
    m_pSink->m_vecRecords.clear();
    EXPECT_EQ(m_pRepository->Reload(), ERR_NOERROR);
    EXPECT_EQ(m_pRepository->GetModel()->GetObjectName(), "after");
    ASSERT_FALSE(m_pSink->m_vecRecords.empty());
    // A reload ends with 32, where a load ends with 128. Just the last code is compared, as events
    // of the old tree come before it.
    EXPECT_EQ(m_pSink->Codes().back(), 32);
    EXPECT_EQ(m_pSink->m_vecRecords.back().pModel, m_pRepository->GetModel().get());

    // The version check is skipped, but a parse error still comes back to the caller.
    Write("a.vexotest", "<broken");
    EXPECT_EQ(m_pRepository->Reload(), ERR_FAILED);
}

TEST_F(ModelRepository, FailedDeliveriesOfOtherEventsAreOnlyLogged)
{
    m_pSink->m_oAnswer = ERR_CANCELED;
    cLogCapture oLog;
    // These calls succeed although the sink cancels each event, unlike Load, which passes the
    // cancellation of its loaded event on.
    EXPECT_EQ(m_pRepository->FireUpdate(), ERR_NOERROR);
    EXPECT_EQ(m_pRepository->Clear(), ERR_NOERROR);
    auto pModel = std::make_shared<cFakeModel>("m");
    EXPECT_EQ(m_pRepository->RegisterModel(pModel), ERR_NOERROR);
    EXPECT_EQ(m_pRepository->UnregisterModel(pModel.get()), ERR_NOERROR);
    // One entry per call, in the order of the calls. The capture compares the whole list, so an
    // additional event with a failed delivery would show up here.
    EXPECT_EQ(oLog.At(vexo_util::log::Error),
              (std::vector<std::string>{"Error while sending update event (EVENT_Updated)",
                                        "Error while sending cleared event (EVENT_Cleared)",
                                        "Error while sending registermodel event (EVENT_RegisteredModel)",
                                        "Error while sending unregistermodel event (EVENT_UnregisteredModel)"}));
}

TEST_F(ModelRepository, TheRegistryAnswersWithLiveModelsOnly)
{
    auto pModel = std::make_shared<cFakeModel>("m");
    // Lives on the stack and is never registered, so the repository has no shared pointer to offer
    // for it.
    cFakeModel oUnknown("unknown");
    EXPECT_EQ(m_pRepository->RegisterModel(pModel), ERR_NOERROR);
    EXPECT_EQ(m_pRepository->UnregisterModel(pModel.get()), ERR_NOERROR);
    // Unregistering an unknown model is no error and still fires 16, but with null in place of the
    // model.
    EXPECT_EQ(m_pRepository->UnregisterModel(&oUnknown), ERR_NOERROR);
    EXPECT_EQ(m_pSink->Codes(), (std::vector<tInt32>{8, 16, 16}));
    EXPECT_EQ(m_pSink->m_vecRecords[0].pModel, pModel.get());
    EXPECT_EQ(m_pSink->m_vecRecords[1].pModel, pModel.get());
    EXPECT_EQ(m_pSink->m_vecRecords[2].pModel, nullptr);
    // Unregistered once, it is unknown afterwards.
    EXPECT_EQ(m_pRepository->UnregisterModel(pModel.get()), ERR_NOERROR);
    // The object still lives, yet the record is null: what counts is the entry in the registry,
    // which the first call has removed.
    EXPECT_EQ(m_pSink->m_vecRecords[3].pModel, nullptr);
}

TEST_F(ModelRepository, ClearModelReportsWhatOutlivesTheRoot)
{
    ASSERT_EQ(m_pRepository->Load(Write("a.vexotest", TestDocument("held", "")), false), ERR_NOERROR);
    // A second holder beside the repository, so the root survives ClearModel and has to be
    // reported.
    std::shared_ptr<IModel> pHeld = m_pRepository->GetModel();
    auto pOther = std::make_shared<cFakeModel>("registered");
    m_pRepository->RegisterModel(pOther);
    cLogCapture oLog;
    EXPECT_EQ(m_pRepository->ClearModel(), ERR_NOERROR);
    EXPECT_EQ(m_pRepository->GetModel(), nullptr);
    // Usage 1 is what remains after the repository has let go: pHeld. Both messages are plain log
    // entries; ClearModel itself returns success.
    EXPECT_EQ(oLog.At(vexo_util::log::Error),
              (std::vector<std::string>{"!!! Model in use !!! Usage: 1",
                                        "Found remaining models during a destruction of repository"}));
    std::vector<std::string> vecInfo = oLog.At(vexo_util::log::Info);
    // Sorted so that the comparison does not depend on the order in which the registry lists its
    // models.
    std::sort(vecInfo.begin(), vecInfo.end());
    EXPECT_EQ(vecInfo, (std::vector<std::string>{"held", "registered"}));
}

TEST_F(ModelRepository, FindWithoutRootChangesNothing)
{
    auto pModel = std::make_shared<cFakeModel>("m");
    // The result pointer starts out filled, which shows that a search without a root leaves it
    // alone and does not reset it.
    std::shared_ptr<IModel> pFound = pModel;
    EXPECT_EQ(m_pRepository->FindObject(cModelPath("root"), pFound), ERR_NOERROR);
    EXPECT_EQ(pFound, pModel);
    std::vector<std::shared_ptr<IModel>> vecFound;
    EXPECT_EQ(m_pRepository->FindObjectList(cModelPath("root"), vecFound), ERR_NOERROR);
    EXPECT_TRUE(vecFound.empty());
    ASSERT_EQ(m_pRepository->Load(Write("a.vexotest", TestDocument("root", s_strBody)), false), ERR_NOERROR);
    // Once there is a root, a path without a match has a code of its own. Success alone therefore
    // does not tell that something was found while no root is loaded.
    EXPECT_EQ(m_pRepository->FindObject(cModelPath("root/x"), pFound), ERR_END_OF_FILE);
    EXPECT_EQ(m_pRepository->FindObjectList(cModelPath("root/.*"), vecFound), ERR_NOERROR);
    EXPECT_EQ(vecFound.size(), 3u);
}

TEST_F(ModelRepository, ExternalEntitiesAndDtdsAreNeverRead)
{
    // The marker text that must not turn up in a loaded property. It lies beside the documents, so
    // the relative reference can be resolved.
    const std::string strSecret = Write("secret.txt", "SECRET");
    Write("evil.dtd", "<!ATTLIST element name CDATA \"FROMDTD\"><!ENTITY leak \"SECRET\">");
    // A DOCTYPE must stand before the root element. The cases therefore build their own beginning,
    // put the DOCTYPE behind it and cut the first 39 characters off the text of TestDocument.
    const std::string strHeader = "<?xml version=\"1.0\"?>\n";
    struct tCase
    {
        const char* strName;
        std::string strDocument;
    };
    const std::vector<tCase> vecCases = {
        {"external general entity",
         strHeader + "<!DOCTYPE testfile [<!ENTITY ext SYSTEM \"file://" + strSecret + "\">]>" +
             TestDocument("root", "<element><property name=\"p\">&ext;</property></element>").substr(39)},
        {"relative external entity",
         strHeader + "<!DOCTYPE testfile [<!ENTITY ext SYSTEM \"secret.txt\">]>" +
             TestDocument("root", "<element><property name=\"p\">&ext;</property></element>").substr(39)},
        {"external DTD",
         strHeader + "<!DOCTYPE testfile SYSTEM \"evil.dtd\">" + TestDocument("root", "<element/>").substr(39)},
        {"external parameter entity",
         strHeader + "<!DOCTYPE testfile [<!ENTITY % ext SYSTEM \"evil.dtd\"> %ext;]>" +
             TestDocument("root", "<element/>").substr(39)},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        const std::string strPath = Write("doc.vexotest", sCase.strDocument);
        const tResult oResult = m_pRepository->Load(strPath, false);
        // Two outcomes are accepted: the document is refused with ERR_FAILED, or it loads without
        // the content of the outside file. Any other error code fails the test.
        if (oResult.IsFailed())
        {
            EXPECT_EQ(oResult, ERR_FAILED);
            continue;
        }
        std::shared_ptr<IModel> pElement;
        ASSERT_EQ(m_pRepository->FindObject(cModelPath("root/element"), pElement), ERR_NOERROR);
        vexo_util::cVariant oValue;
        pElement->GetProperty(0, oValue);
        // Reached just for documents that did load; the entity must have been left without the
        // text of the file it names.
        EXPECT_EQ(std::string(oValue.GetStringPtr()).find("SECRET"), std::string::npos);
    }
}

TEST_F(ModelRepository, EntityExpansionIsBounded)
{
    std::string strEntities = "<!ENTITY l0 \"lol\">";
    // Each level refers ten times to the one below: l1 stands for 10 copies of l0, l2 for 100, and
    // l9 for 10 to the power of 9. At three characters a copy, that is about 3 GB of text from a
    // document of a few hundred bytes.
    for (int n = 1; n < 10; ++n)
    {
        strEntities += "<!ENTITY l" + std::to_string(n) + " \"";
        for (int m = 0; m < 10; ++m)
        {
            strEntities += "&l" + std::to_string(n - 1) + ";";
        }
        strEntities += "\">";
    }
    const std::string strPath = Write(
        "laughs.vexotest", "<?xml version=\"1.0\"?>\n<!DOCTYPE testfile [" + strEntities + "]>" +
                               TestDocument("root", "<element><property name=\"p\">&l9;</property></element>").substr(39));
    // The parser has to give up on its own. Without a bound this call would use up memory or time
    // long before it returned.
    const tResult oResult = m_pRepository->Load(strPath, false);
    EXPECT_EQ(oResult, ERR_FAILED);
    // The refusal can't be told from a malformed document by its code or text.
    EXPECT_EQ(Text(oResult), "unknown exception");
}

namespace
{

/// VEXO_CONFIG_FILE_SIZE_LIMIT set to @p strValue for the life of the object.
class cSizeLimit
{
public:
    explicit cSizeLimit(const std::string& strValue)
    {
        ::setenv(g_strConfigFileSizeLimitVariable, strValue.c_str(), 1);
    }
    // Passes the number on as decimal text, the form in which the variable is read.
    explicit cSizeLimit(std::uintmax_t nBytes) : cSizeLimit(std::to_string(nBytes)) {}
    // Removes the variable instead of putting back an earlier value, so two of these objects must
    // not overlap: the inner one would end the limit of the outer.
    ~cSizeLimit() { ::unsetenv(g_strConfigFileSizeLimitVariable); }
    // Not copyable, as the destructor of a copy would lift the limit while the original still
    // stands for it.
    cSizeLimit(const cSizeLimit&) = delete;
    cSizeLimit& operator=(const cSizeLimit&) = delete;
};

// The refusal's text with the path, the actual size and the limit in force, so a user sees by how
// much the file is too large.
std::string SizeText(const std::string& strPath, std::uintmax_t nSize, std::uintmax_t nLimit)
{
    return "configuration file \"" + strPath + "\" is " + std::to_string(nSize) +
           " bytes, above the limit of " + std::to_string(nLimit) +
           " bytes (VEXO_CONFIG_FILE_SIZE_LIMIT)";
}

} // namespace

TEST_F(ModelRepository, AFileAboveTheSizeLimitIsRefusedBeforeItIsParsed)
{
    const std::string strKept = Write("kept.vexotest", TestDocument("kept", ""));
    ASSERT_EQ(m_pRepository->Load(strKept, false), ERR_NOERROR);
    // Holds the kept tree, so that replacing it in the loop does not make it die and fire
    // unregister events.
    const std::shared_ptr<IModel> pKept = m_pRepository->GetModel();

    // The limit itself is still allowed; one byte more is refused. The two rows of 64 brackets are
    // no XML at all, so their code tells whether size or parser spoke first.
    const struct
    {
        const char* strName;
        std::string strText;
        std::intmax_t nLimitOffset; ///< the limit relative to the file's size
        tInt32 nCode;
    } aCases[] = {
        {"at the limit", TestDocument("root", s_strBody), 0, ERR_NOERROR.error_code},
        {"one byte above", TestDocument("root", s_strBody), -1, ERR_OUT_OF_RANGE.error_code},
        // refused by size, not by the parser
        {"no XML above", std::string(64, '<'), -1, ERR_OUT_OF_RANGE.error_code},
        {"no XML at the limit", std::string(64, '<'), 0, ERR_FAILED.error_code},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        const std::string strPath = Write("sized.vexotest", sCase.strText);
        const std::uintmax_t nSize = std::filesystem::file_size(strPath);
        // Calculated with signed numbers because the offset may be -1. For the 64 brackets this
        // gives a limit of 63, and the file is one byte too large.
        const std::uintmax_t nLimit =
            static_cast<std::uintmax_t>(static_cast<std::intmax_t>(nSize) + sCase.nLimitOffset);
        // Every case starts from the kept tree, as the one before may have replaced it. The load
        // stands before cSizeLimit, so the small limit does not apply to it, and its events are
        // cleared afterwards.
        ASSERT_EQ(m_pRepository->Load(strKept, false), ERR_NOERROR);
        m_pSink->m_vecRecords.clear();
        const cSizeLimit oLimit(nLimit);
        const tResult oResult = m_pRepository->Load(strPath, false);
        EXPECT_EQ(oResult.GetErrorCode().value, sCase.nCode) << oResult.GetDescription();
        if (sCase.nCode == ERR_OUT_OF_RANGE.error_code)
        {
            EXPECT_EQ(Text(oResult), SizeText(strPath, nSize, nLimit));
            // nothing read, nothing told: the former tree stays
            EXPECT_EQ(m_pRepository->GetModel()->GetObjectName(), "kept");
            EXPECT_TRUE(m_pSink->m_vecRecords.empty());
        }
    }
}

TEST_F(ModelRepository, ReloadHoldsTheSizeLimitToo)
{
    const std::string strPath = Write("grown.vexotest", TestDocument("small", ""));
    ASSERT_EQ(m_pRepository->Load(strPath, false), ERR_NOERROR);
    // The file grows behind the repository's back, after a load that was within the limit.
    Write("grown.vexotest", TestDocument("grown", s_strBody));
    const std::uintmax_t nSize = std::filesystem::file_size(strPath);
    // One byte below the new size, the smallest excess there is.
    const cSizeLimit oLimit(nSize - 1);
    const tResult oResult = m_pRepository->Reload();
    EXPECT_EQ(oResult, ERR_OUT_OF_RANGE);
    EXPECT_EQ(Text(oResult), SizeText(strPath, nSize, nSize - 1));
    // The refused reload must leave the former tree in place instead of clearing it first.
    EXPECT_EQ(m_pRepository->GetModel()->GetObjectName(), "small");
}

TEST_F(ModelRepository, AFileBelowTheDefaultLimitLoadsWithoutTheVariable)
{
    ::unsetenv(g_strConfigFileSizeLimitVariable);
    // 64 * 1024 * 1024 is 67108864 bytes, the number that the warning for a refused value also
    // names.
    EXPECT_EQ(GetConfigFileSizeLimit(), 64u * 1024u * 1024u);
    EXPECT_EQ(m_pRepository->Load(Write("plain.vexotest", TestDocument("root", s_strBody)), false),
              ERR_NOERROR);
}

TEST(ConfigFileSizeLimit, AValueThatIsNoPositiveNumberOfBytesIsRefusedWithOneWarning)
{
    // Each value is new to the process in every repetition of the test, as
    // a refused value is warned about once.
    static int s_nRun = 0;
    ++s_nRun;
    const std::string strRun = std::to_string(s_nRun);
    const std::uintmax_t nDefault = 64u * 1024u * 1024u;
    // In the second run, for example, the accepted value is "100", the zeros are "00" and the
    // suffix row is "2M". The largest 64-bit number is still taken, while one that overflows falls
    // back to the default. An empty value acts like an unset one and draws no warning.
    const struct
    {
        std::string strValue;
        std::uintmax_t nLimit;
        bool bWarned;
    } aCases[] = {
        {"", nDefault, false},
        {"1" + std::string(s_nRun, '0'), std::stoull("1" + std::string(s_nRun, '0')), false},
        {"18446744073709551615", 18446744073709551615ull, false},
        {std::string(s_nRun, '0'), nDefault, true},
        {"-" + strRun, nDefault, true},
        {"+" + strRun, nDefault, true},
        {" " + strRun, nDefault, true},
        {strRun + "M", nDefault, true},
        {strRun + "e3", nDefault, true},
        {"many" + strRun, nDefault, true},
        {"18446744073709551616" + strRun, nDefault, true},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE("\"" + sCase.strValue + "\"");
        cLogCapture oLog;
        {
            // The variable is set just for the two queries; the block removes it before the log is
            // compared.
            const cSizeLimit oLimit(sCase.strValue);
            EXPECT_EQ(GetConfigFileSizeLimit(), sCase.nLimit);
            // Asked a second time on purpose: the answer must stay the same, and the list compared
            // below allows a single warning for both calls.
            EXPECT_EQ(GetConfigFileSizeLimit(), sCase.nLimit);
        }
        // The whole list of warnings is compared, so a repeated warning fails as surely as a
        // missing one.
        const std::vector<std::string> vecExpected =
            sCase.bWarned
                ? std::vector<std::string>{"VEXO_CONFIG_FILE_SIZE_LIMIT \"" + sCase.strValue +
                                           "\" is not a positive number of bytes; the limit stays "
                                           "67108864 bytes"}
                : std::vector<std::string>{};
        EXPECT_EQ(oLog.At(vexo_util::log::Warning), vecExpected);
    }
}
