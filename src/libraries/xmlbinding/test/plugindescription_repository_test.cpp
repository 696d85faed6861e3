// The repository of one plug-in description file (reading, writing, the
// refusals, models that outlive their document, the plug-in file a
// description belongs to) and the files the multi-file repository accepts.
#include "plugindescription_test_support.h"

#include <vexoxmlbinding/common/bounded_file_input.h>

#include <vexoxmlbinding.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace vexo::model;
using vexo::model::test::cTempDir;
using vexo::model::test::WriteFile;

namespace
{

// Exercises the repository of one description file through load, save, reload and clear, and the
// multi-file repository through the files it accepts and adds. Tests work in a temporary directory
// on copies of a demo file, often with one piece of text replaced to provoke a particular refusal.
// Load and Save take a path; LoadModel and SaveModel, the steps below them, are called directly
// where the exact error text or the returned model matters. The rule running through the tests is
// that a failed load or save leaves the document or the file held before as it was. Models still
// held when their document is replaced must read as empty.
typedef cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository tDescriptions;
using tRepository = std::shared_ptr<cPlugindescriptionModelRepository>;

// Opened in binary mode, so comparisons see the exact bytes. A file that cannot be opened reads as
// empty without a failure, so callers assert that a save succeeded before they compare its output.
std::string ReadAll(const std::string& strPath)
{
    std::ifstream oFile(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(oFile), std::istreambuf_iterator<char>());
}

// Guards against a result without a description, since building a std::string from a null pointer
// is undefined.
std::string Text(const tResult& oResult)
{
    return oResult.GetDescription() != nullptr ? oResult.GetDescription() : "";
}

bool Contains(const std::string& strText, const std::string& strPart)
{
    return strText.find(strPart) != std::string::npos;
}

// Works on a copy, so tests can save over the file or resize it without changing the shared test
// data. It returns a value, which rules out ASSERT_EQ inside, so a failed load is recorded but the
// repository is handed back all the same.
tRepository LoadedDemo(const cTempDir& oDir, const std::string& strName = "demo.plugindescription")
{
    const std::string strPath = oDir.File(strName);
    std::filesystem::copy_file(vexo::model::test::PlugindescriptionFile("demo.plugindescription"),
                               strPath, std::filesystem::copy_options::overwrite_existing);
    auto pRepository = std::make_shared<cPlugindescriptionModelRepository>();
    const tResult oResult = pRepository->Load(strPath, false);
    EXPECT_EQ(oResult, ERR_NOERROR) << Text(oResult);
    return pRepository;
}

// Null when the repository holds no model or one of another type, which is why tests assert it
// before using it for the first time.
std::shared_ptr<cPlugindescriptionModel> Root(const tRepository& pRepository)
{
    return std::dynamic_pointer_cast<cPlugindescriptionModel>(pRepository->GetModel());
}

/// The demo file with @p strFrom replaced by @p strTo.
std::string DemoWith(const std::string& strFrom, const std::string& strTo)
{
    std::string strText =
        ReadAll(vexo::model::test::PlugindescriptionFile("demo.plugindescription"));
    // Only the first occurrence is replaced. Text that could occur more than once therefore needs
    // enough context in strFrom, such as the following line.
    const std::size_t nAt = strText.find(strFrom);
    EXPECT_NE(nAt, std::string::npos) << strFrom;
    // replace() throws for a position of npos. A missing strFrom has already been recorded as a
    // failure, and the unchanged demo text is returned.
    if (nAt != std::string::npos)
    {
        strText.replace(nAt, strFrom.size(), strTo);
    }
    return strText;
}

std::string Landed(const std::string& strName)
{
    return ReadAll(vexo::model::test::PlugindescriptionFile(strName));
}

/// VEXO_CONFIG_FILE_SIZE_LIMIT raised for the life of the object.
class cRaisedSizeLimit
{
public:
    // The value is 2 to the power of 40, far above the files made here, so the refusals that are
    // tested come from the repository's own cap and not from this variable.
    cRaisedSizeLimit() { ::setenv(ant::g_strConfigFileSizeLimitVariable, "1099511627776", 1); }
    ~cRaisedSizeLimit() { ::unsetenv(ant::g_strConfigFileSizeLimitVariable); }
    // Not copyable, because the destructor of a copy would unset the variable while the first
    // object still relies on it.
    cRaisedSizeLimit(const cRaisedSizeLimit&) = delete;
    cRaisedSizeLimit& operator=(const cRaisedSizeLimit&) = delete;
};

} // namespace

// Descriptions are accepted by extension alone, so the two "x" files need not exist. A plug-in
// file counts only with a description of the same base name beside it: "a.vexoplugin" has one,
// "b.vexoplugin" does not. Letter case matters in the extension.
TEST(PlugindescriptionRepositoryTest, AcceptsDescriptionsAndPluginsBesideOne)
{
    cTempDir oDir;
    WriteFile(oDir.File("a.plugindescription"), "<plugindescription/>");
    WriteFile(oDir.File("a.vexoplugin"), "");
    WriteFile(oDir.File("b.vexoplugin"), "");
    tDescriptions oDescriptions;
    struct tCase
    {
        std::string strFile;
        bool bSupported;
    };
    const tCase aCases[] = {{oDir.File("x.vexoplugindescription"), true},
                            {oDir.File("x.plugindescription"), true},
                            {oDir.File("a.vexoplugin"), true},
                            {oDir.File("b.vexoplugin"), false},
                            {oDir.File("a.description"), false},
                            {oDir.File("a.PLUGINDESCRIPTION"), false}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strFile);
        EXPECT_EQ(oDescriptions.IsFileSupported(oCase.strFile.c_str()), oCase.bSupported);
    }
    // The extension comes without its leading dot.
    EXPECT_EQ(oDescriptions.GetFileExtension(), "plugindescription");
    EXPECT_EQ(oDescriptions.GetUrl(), "");
    EXPECT_TRUE(std::dynamic_pointer_cast<IPlugindescriptionlistModel>(oDescriptions.GetModel()));
}

// Checks the way from a description file to the list entry, and that a refused file does not
// change the count.
TEST(PlugindescriptionRepositoryTest, AddFileLoadsAndNamesTheDescription)
{
    vexo::model::test::InitXml();
    cTempDir oDir;
    const std::string strFile = oDir.File("a.plugindescription");
    std::filesystem::copy_file(vexo::model::test::PlugindescriptionFile("demo.plugindescription"),
                               strFile);
    // This file exists on purpose, so its refusal below is about its extension. The "gone" file is
    // the opposite case, a good extension without a file, and gets a different error.
    WriteFile(oDir.File("c.txt"), "");
    auto pDescriptions = std::make_shared<tDescriptions>();
    auto pProtocol = std::make_shared<cValidationProtocolModel>();
    pDescriptions->SetValidationProtocol(pProtocol);
    EXPECT_EQ(pDescriptions->GetValidationProtocol(), pProtocol);

    const tResult oAdded = pDescriptions->AddFile(strFile.c_str());
    ASSERT_EQ(oAdded, ERR_NOERROR) << Text(oAdded);
    EXPECT_EQ(pDescriptions->CountRepository(), 1u);
    const auto pListed = pDescriptions->GetEnvironmentfileList()->GetPlugindescriptions()->Get(0);
    ASSERT_TRUE(pListed);
    // The listed name comes from the file's name, not from the document, whose own name is
    // "demo_decoder". The URL likewise points at the plug-in beside the description, although no
    // such file was created here.
    EXPECT_EQ(pListed->GetName(), "a.vexoplugin");
    EXPECT_EQ(pListed->GetUrl(), oDir.File("a.vexoplugin"));

    EXPECT_EQ(pDescriptions->AddFile(oDir.File("gone.plugindescription").c_str()),
              ERR_FILE_NOT_FOUND);
    EXPECT_EQ(pDescriptions->AddFile(oDir.File("c.txt").c_str()), ERR_NOT_SUPPORTED);
    EXPECT_EQ(pDescriptions->CountRepository(), 1u);
    EXPECT_EQ(pDescriptions->Clear(), ERR_NOERROR);
    EXPECT_EQ(pDescriptions->CountRepository(), 0u);
}

// Saves a loaded file, loads the result into a second repository and saves again. Equal bytes and
// equal hashes show that nothing is lost or reordered on the way.
TEST(PlugindescriptionRepositoryTest, LoadSaveLoadSaveGivesTheSameBytes)
{
    vexo::model::test::InitXml();
    cTempDir oDir;
    const tRepository pRepository = LoadedDemo(oDir);
    ASSERT_TRUE(Root(pRepository));
    EXPECT_EQ(Root(pRepository)->GetName(), "demo_decoder");
    EXPECT_EQ(pRepository->GetUrl(), oDir.File("demo.plugindescription"));

    const std::string strFirst = oDir.File("first.plugindescription");
    const std::string strSecond = oDir.File("second.plugindescription");
    ASSERT_EQ(pRepository->Save(strFirst), ERR_NOERROR);
    const auto pOther = std::make_shared<cPlugindescriptionModelRepository>();
    ASSERT_EQ(pOther->Load(strFirst, false), ERR_NOERROR);
    ASSERT_EQ(pOther->Save(strSecond), ERR_NOERROR);
    EXPECT_EQ(ReadAll(strFirst), ReadAll(strSecond));
    EXPECT_EQ(pRepository->GetModel()->GetHash(), pOther->GetModel()->GetHash());
    const std::string strSaved = ReadAll(strFirst);
    // rfind() with position 0 can match only at the start of the text, so this tests for a prefix.
    EXPECT_EQ(strSaved.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0u) << strSaved;
    // The namespace has to be written as the default one, without a prefix.
    EXPECT_TRUE(Contains(strSaved, "<plugindescription xmlns=\"vexo/xsd/plugindescription\">"));
}

// Clear does not merely drop the document; it creates a new one that can be saved. The saved file
// is checked twice, parsed for values and as text for the empty containers.
TEST(PlugindescriptionRepositoryTest, ClearGivesAnEmptyDescriptionThatSavesComplete)
{
    vexo::model::test::InitXml();
    cTempDir oDir;
    auto pRepository = std::make_shared<cPlugindescriptionModelRepository>();
    ASSERT_EQ(pRepository->Clear(), ERR_NOERROR);
    ASSERT_TRUE(Root(pRepository));
    EXPECT_EQ(Root(pRepository)->GetName(), "");
    const std::string strPath = oDir.File("empty.plugindescription");
    ASSERT_EQ(pRepository->Save(strPath), ERR_NOERROR);
    const std::unique_ptr<vexo::xsd::plugindescription::Plugindescription> pSaved =
        vexo::model::test::ParseDescription(ReadAll(strPath));
    // A fresh document carries file version 1.0, the version that loading accepts without the
    // flag.
    EXPECT_EQ(pSaved->getFile_version().getMajor(), 1u);
    EXPECT_EQ(pSaved->getFile_version().getMinor(), 0u);
    EXPECT_EQ(pSaved->getName(), "");
    EXPECT_TRUE(pSaved->getVersions().getVersion().empty());
    // Present but without entries, unlike the optional elements below, which must be missing
    // altogether.
    EXPECT_TRUE(pSaved->getPlatform_dependencies().present());
    EXPECT_TRUE(pSaved->getPlatform_dependencies()->getPlatform_dependency().empty());
    EXPECT_EQ(pSaved->getCache_info().getPlugin_name(), "");
    EXPECT_EQ(pSaved->getCache_info().getPlugin_checksum(), "");
    EXPECT_FALSE(pSaved->getDebug().present());
    // Pointers are used so that the five optional elements can be walked in one list without
    // copying them.
    for (const auto* pText :
         {&pSaved->getPlatform(), &pSaved->getLicense(), &pSaved->getSupport_mail(),
          &pSaved->getHomepage_url(), &pSaved->getIssue_url()})
    {
        EXPECT_FALSE(pText->present());
    }
    // Each container has to be written even with nothing in it, as a self-closing tag.
    const std::string strSaved = ReadAll(strPath);
    for (const char* strContainer :
         {"<service_descriptions/>", "<filter_descriptions/>", "<activerunner_descriptions/>",
          "<samplestream_descriptions/>", "<bindingproxy_descriptions/>",
          "<streaming_sink_descriptions/>", "<streaming_source_descriptions/>"})
    {
        EXPECT_TRUE(Contains(strSaved, strContainer)) << strContainer << "\n" << strSaved;
    }
    EXPECT_TRUE(Contains(strSaved, "<plugindescription xmlns=\"vexo/xsd/plugindescription\">"));
    // The saved empty description loads again.
    EXPECT_EQ(pRepository->Load(strPath, false), ERR_NOERROR);
}

// A new repository has no document until Load or Clear gives it one, so both ways of saving must
// fail.
TEST(PlugindescriptionRepositoryTest, SavingWithoutADocumentWritesNothing)
{
    vexo::model::test::InitXml();
    cTempDir oDir;
    auto pRepository = std::make_shared<cPlugindescriptionModelRepository>();
    // The stream was never opened. The result still speaks of the missing document, so that is
    // what is checked first.
    std::ofstream oUnopened;
    const tResult oDirect = pRepository->SaveModel(oUnopened);
    EXPECT_EQ(oDirect, ERR_NOT_INITIALIZED);
    EXPECT_EQ(Text(oDirect), "No plug-in description document to save");
    const std::string strPath = oDir.File("never.plugindescription");
    EXPECT_EQ(pRepository->Save(strPath), ERR_NOT_INITIALIZED);
    // The refusal has to come before the target file is created, or an empty file would be left
    // behind.
    EXPECT_FALSE(std::filesystem::exists(strPath));
}

// A save that fails while writing out the text must leave the earlier file intact, and the
// repository must be able to save again once the text is corrected.
TEST(PlugindescriptionRepositoryTest, TextThatIsNoUtf8FailsAndTheOldFileStays)
{
    vexo::model::test::InitXml();
    cTempDir oDir;
    const tRepository pRepository = LoadedDemo(oDir);
    const std::string strPath = pRepository->GetUrl();
    const std::string strBefore = ReadAll(strPath);
    // The byte 0xff occurs nowhere in valid UTF-8. SetName accepts it, and the problem shows only
    // on saving.
    Root(pRepository)->SetName("\xff");
    const tResult oResult = pRepository->Save("");
    EXPECT_EQ(oResult, ERR_FAILED);
    EXPECT_TRUE(Contains(Text(oResult), "text is not valid UTF-8")) << Text(oResult);
    EXPECT_EQ(ReadAll(strPath), strBefore);
    Root(pRepository)->SetName("demo_decoder");
    EXPECT_EQ(pRepository->Save(""), ERR_NOERROR);
}

// Goes through four ways a document can end: another load, a reload, a clear and the end of the
// repository. Models taken before each of them must have lost their data but still answer calls.
TEST(PlugindescriptionRepositoryTest, ModelsHeldAcrossTheDocumentsEndReadEmpty)
{
    vexo::model::test::InitXml();
    cTempDir oDir;
    tRepository pRepository = LoadedDemo(oDir);
    const std::string strPath = pRepository->GetUrl();
    // Keeps three models from different depths of the document, the pin lying four calls below its
    // filter list. The root is not kept, so the children have to cope without it.
    struct tHeld
    {
        std::shared_ptr<IVersionModel> pVersion;
        std::shared_ptr<IServiceDescriptionModel> pService;
        std::shared_ptr<IPinDescriptionModel> pPin;
    };
    // Takes new models each time, since the ones held before are already empty. The checks on the
    // names make sure that the models are filled before their document ends.
    auto fnHold = [&]()
    {
        const auto pRoot = Root(pRepository);
        tHeld sHeld{pRoot->GetVersions()->Get(0), pRoot->GetServiceDescriptions()->Get(0),
                    pRoot->GetFilterDescriptions()
                        ->Get(0)
                        ->GetPinSetDescription()
                        ->GetPinDescriptions()
                        ->Get(0)};
        EXPECT_EQ(sHeld.pVersion->GetName(), "plugin");
        EXPECT_EQ(sHeld.pService->GetName(), "demo_clock.service.vexo.cid");
        EXPECT_FALSE(sHeld.pPin->GetName().empty());
        return sHeld;
    };
    auto fnExpectEmpty = [](const tHeld& sHeld, const char* strStep)
    {
        SCOPED_TRACE(strStep);
        // No data behind the model means it has let go of the old document and is not pointing
        // into freed memory.
        EXPECT_EQ(sHeld.pVersion->GetData(), nullptr);
        EXPECT_EQ(sHeld.pService->GetData(), nullptr);
        EXPECT_EQ(sHeld.pPin->GetData(), nullptr);
        EXPECT_EQ(sHeld.pVersion->GetName(), "");
        EXPECT_EQ(sHeld.pService->GetName(), "");
    };
    tHeld sHeld = fnHold();
    ASSERT_EQ(pRepository->Load(strPath, false), ERR_NOERROR);
    fnExpectEmpty(sHeld, "Load");
    sHeld = fnHold();
    ASSERT_EQ(pRepository->Reload(), ERR_NOERROR);
    fnExpectEmpty(sHeld, "Reload");
    sHeld = fnHold();
    ASSERT_EQ(pRepository->Clear(), ERR_NOERROR);
    fnExpectEmpty(sHeld, "Clear");
    // Clear leaves a description without services or filters, so the file must be loaded again
    // before there is anything to hold.
    ASSERT_EQ(pRepository->Load(strPath, false), ERR_NOERROR);
    sHeld = fnHold();
    // Possible because pRepository, unlike in the other tests, is not const. fnHold keeps no
    // reference to the root either.
    pRepository.reset();
    fnExpectEmpty(sHeld, "end of the repository");
}

// Writes one altered description per row, loads it, and compares the error code and parts of the
// text. Structural errors and a DOCTYPE are refused; a foreign element or an unreadable number is
// not.
TEST(PlugindescriptionRepositoryTest, ReadingCasesThroughLoad)
{
    vexo::model::test::InitXml();
    cTempDir oDir;
    struct tCase
    {
        const char* strLabel;
        std::string strText;
        // Passed on to Load as its second argument. The two rows with file version 2.0 differ only
        // in this flag, and it alone decides between a refusal and a success.
        tBool bAcceptMismatch;
        tInt32 nCode;
        std::vector<std::string> vecParts; ///< in the failure's text ("@" the file)
    };
    const std::string strDoctype =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE plugindescription [<!ENTITY x SYSTEM "
        "\"file:///etc/hostname\">]>\n<plugindescription xmlns=\"vexo/xsd/plugindescription\">"
        "<name>&x;</name></plugindescription>\n";
    // A replaced passage must match the demo file exactly, including the line break and
    // indentation between major and minor, or DemoWith records a failure.
    const std::vector<tCase> vecCases = {
        {"not well-formed",
         DemoWith("</cache_info>", "</cache_inf>"),
         false,
         ERR_OPEN_FAILED.error_code,
         {"@:", " error: "}},
        {"a DOCTYPE with an external entity",
         strDoctype,
         false,
         ERR_OPEN_FAILED.error_code,
         {"a DOCTYPE is not accepted"}},
        {"the root in another namespace",
         DemoWith("xmlns=\"vexo/xsd/plugindescription\"", "xmlns=\"vexo/xsd/other\""),
         false,
         ERR_OPEN_FAILED.error_code,
         {"expected element 'vexo/xsd/plugindescription#plugindescription' instead of "
          "'vexo/xsd/other#plugindescription'"}},
        {"no versions",
         Landed("no_versions.plugindescription"),
         false,
         ERR_OPEN_FAILED.error_code,
         {"versions"}},
        {"the root of another name",
         Landed("wrong_root.plugindescription"),
         false,
         ERR_OPEN_FAILED.error_code,
         {"plugindescription"}},
        {"an external entity",
         Landed("external_entity.plugindescription"),
         false,
         ERR_OPEN_FAILED.error_code,
         {"a DOCTYPE is not accepted"}},
        {"file version 2.0 refused",
         DemoWith("<major>1</major>\n    <minor>0</minor>",
                  "<major>2</major>\n    <minor>0</minor>"),
         false,
         ERR_INVALID_VERSION.error_code,
         {"file major version 2"}},
        {"file version 2.0 accepted with the flag",
         DemoWith("<major>1</major>\n    <minor>0</minor>",
                  "<major>2</major>\n    <minor>0</minor>"),
         true,
         ERR_NOERROR.error_code,
         {}},
        {"a foreign element after the required ones",
         DemoWith("</plugindescription>", "<foreign/></plugindescription>"),
         false,
         ERR_NOERROR.error_code,
         {}},
        {"a number without digits",
         DemoWith("<patch>3</patch>", "<patch>x</patch>"),
         false,
         ERR_NOERROR.error_code,
         {}},
        {"a number beyond the range",
         DemoWith("<patch>3</patch>", "<patch>99999999999</patch>"),
         false,
         ERR_NOERROR.error_code,
         {}},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strLabel);
        const std::string strPath = oDir.File("case.plugindescription");
        WriteFile(strPath, sCase.strText);
        // A new repository for each row, so a document left from an earlier row cannot hide that
        // this load produced none.
        auto pRepository = std::make_shared<cPlugindescriptionModelRepository>();
        const tResult oResult = pRepository->Load(strPath, sCase.bAcceptMismatch);
        EXPECT_EQ(oResult.GetErrorCode().value, sCase.nCode) << Text(oResult);
        // Taken by value because the text may be rewritten below.
        for (std::string strPart : sCase.vecParts)
        {
            // A leading "@" is replaced by the path of the loaded file, so "@:" becomes the path
            // followed by a colon, the way a parser message begins.
            if (strPart[0] == '@')
            {
                strPart = strPath + strPart.substr(1);
            }
            EXPECT_TRUE(Contains(Text(oResult), strPart)) << strPart << " in " << Text(oResult);
        }
        if (sCase.nCode == ERR_INVALID_VERSION.error_code)
        {
            // The file could be read, but a refused version must not leave its path behind as the
            // repository's URL.
            EXPECT_EQ(pRepository->GetUrl(), "");
        }
        if (oResult.IsFailed())
        {
            // A root without data is allowed after a failure, and so is no root at all; what must
            // not exist is a root with a document behind it.
            EXPECT_FALSE(Root(pRepository) && Root(pRepository)->GetData() != nullptr);
        }
    }
    // The numbers as they read: no digits 0, beyond the range the largest.
    const std::string strPath = oDir.File("numbers.plugindescription");
    // Minor and patch are matched together across the line break, which finds the plug-in version
    // and not some other element with a minor number.
    WriteFile(strPath, DemoWith("<minor>2</minor>\n      <patch>3</patch>",
                                "<minor></minor>\n      <patch>99999999999</patch>"));
    auto pRepository = std::make_shared<cPlugindescriptionModelRepository>();
    ASSERT_EQ(pRepository->Load(strPath, false), ERR_NOERROR);
    // GetData returns an untyped pointer, so the cast is right only because the root's data is
    // this document type.
    const auto* pDocument = static_cast<const vexo::xsd::plugindescription::Plugindescription*>(
        Root(pRepository)->GetData());
    ASSERT_NE(pDocument, nullptr);
    ASSERT_TRUE(pDocument->getCache_info().getPlugin_version().present());
    EXPECT_EQ(pDocument->getCache_info().getPlugin_version()->getMinor(), 0u);
    // 99999999999 does not fit in 32 bits and reads as 4294967295, which is 2 to the power of 32
    // minus 1.
    EXPECT_EQ(pDocument->getCache_info().getPlugin_version()->getPatch(), 4294967295u);
}

// Loads each version once without and once with the flag. A difference either fails the load and
// logs nothing, or is accepted and gives exactly one warning with the same text.
TEST(PlugindescriptionRepositoryTest, AnotherFileVersionFailsOrWithTheFlagIsAWarning)
{
    vexo::model::test::InitXml();
    cTempDir oDir;
    std::vector<std::string> vecWarnings;
    // Kept so that it can be set again at the end: the lambda below refers to vecWarnings, a local
    // of this test.
    const vexo_util::log::logger fnBefore = vexo_util::log::get_logger();
    vexo_util::log::set_logger(
        [&](const vexo_util::log::tLogEntry& sEntry)
        {
            // Other log levels are ignored, and the null check protects the conversion to
            // std::string.
            if (sEntry.nLogLevel == vexo_util::log::Warning && sEntry.strMessage != nullptr)
            {
                vecWarnings.push_back(sEntry.strMessage);
            }
        });
    struct tCase
    {
        const char* strMajor;
        const char* strMinor;
        const char* strDifference; ///< empty: the expected version
    };
    // The major version must match in both directions, so 2 and 0 are both refused. For the minor
    // version only a higher one counts as different.
    const tCase aCases[] = {
        {"2", "0", "file major version 2 differs from expected major version 1"},
        {"0", "0", "file major version 0 differs from expected major version 1"},
        {"1", "1", "file minor version 1 is higher than the expected minor version 0"},
        {"1", "0", ""},
    };
    for (const tCase& sCase : aCases)
    {
        for (const tBool bAcceptMismatch : {false, true})
        {
            SCOPED_TRACE(std::string(sCase.strMajor) + "." + sCase.strMinor +
                         (bAcceptMismatch ? " with the flag" : " without the flag"));
            const std::string strPath = oDir.File("version.plugindescription");
            WriteFile(strPath, DemoWith("<major>1</major>\n    <minor>0</minor>",
                                        std::string("<major>") + sCase.strMajor +
                                            "</major>\n    <minor>" + sCase.strMinor + "</minor>"));
            // The list is shared by the passes, so warnings from the pass before must go before
            // this load.
            vecWarnings.clear();
            auto pRepository = std::make_shared<cPlugindescriptionModelRepository>();
            const tResult oResult = pRepository->Load(strPath, bAcceptMismatch);
            const std::string strDifference = sCase.strDifference;
            if (!strDifference.empty() && !bAcceptMismatch)
            {
                EXPECT_EQ(oResult, ERR_INVALID_VERSION);
                EXPECT_TRUE(Contains(Text(oResult), strDifference)) << Text(oResult);
                EXPECT_EQ(pRepository->GetUrl(), "");
                EXPECT_FALSE(Root(pRepository) && Root(pRepository)->GetData() != nullptr);
                EXPECT_TRUE(vecWarnings.empty());
                // Nothing was loaded, so the checks of the root below do not apply.
                continue;
            }
            EXPECT_EQ(oResult, ERR_NOERROR) << Text(oResult);
            EXPECT_EQ(pRepository->GetUrl(), strPath);
            ASSERT_TRUE(Root(pRepository));
            EXPECT_EQ(Root(pRepository)->GetName(), "demo_decoder");
            if (strDifference.empty())
            {
                // The expected version must stay silent with the flag too; the flag by itself is
                // no reason for a warning.
                EXPECT_TRUE(vecWarnings.empty());
            }
            else
            {
                ASSERT_EQ(vecWarnings.size(), 1u);
                EXPECT_TRUE(Contains(vecWarnings[0], strDifference)) << vecWarnings[0];
            }
        }
    }
    vexo_util::log::set_logger(fnBefore);
}

// LoadModel returns its model through the given pointer. On failure that pointer stays null, and
// the repository keeps its earlier document both for reading and for saving.
TEST(PlugindescriptionRepositoryTest, AFailedLoadKeepsTheDocumentHeldBefore)
{
    vexo::model::test::InitXml();
    cTempDir oDir;
    const tRepository pRepository = LoadedDemo(oDir);
    const std::string strBroken = oDir.File("broken.plugindescription");
    // Well-formed up to its end, but the two opened elements are never closed, so the parser fails
    // only after it has begun reading.
    WriteFile(strBroken, "<plugindescription xmlns=\"vexo/xsd/plugindescription\"><file_version>");
    std::shared_ptr<IModel> pSlot;
    const tResult oResult = pRepository->LoadModel(strBroken, pSlot);
    EXPECT_EQ(oResult, ERR_OPEN_FAILED);
    EXPECT_FALSE(pSlot);
    ASSERT_TRUE(Root(pRepository));
    EXPECT_EQ(Root(pRepository)->GetName(), "demo_decoder");
    std::ofstream oStream(oDir.File("still.plugindescription"));
    EXPECT_EQ(pRepository->SaveModel(oStream), ERR_NOERROR);
}

/// Throws at the registration of a root model (the last step of a load).
class cThrowingRegistrationSink final : public ant::IEventSink
{
public:
    // Lets other events pass and throws just for the registration of a root, so the load gets as
    // far as possible before it fails.
    tResult HandleEvent(ant::IEventSource*, tVoid* pEvent) override
    {
        // The event arrives as an untyped pointer. The cast holds only while this sink is
        // registered with a model repository.
        IModelRepositoryEvent* pRepositoryEvent = static_cast<IModelRepositoryEvent*>(pEvent);
        // The type check lets registrations of child models through; without it the exception
        // could come much earlier in the load.
        if (pRepositoryEvent->GetEventCode() == IModelRepositoryEvent::EVENT_RegisteredModel &&
            std::dynamic_pointer_cast<cPlugindescriptionModel>(pRepositoryEvent->GetModel()))
        {
            throw std::runtime_error("the sink refuses the model");
        }
        return ERR_NOERROR;
    }
};

// The new document has been read completely when the sink throws. The repository must then turn
// the exception into a failed result and go on with the old model and the old document.
TEST(PlugindescriptionRepositoryTest, ASinkThatThrowsAtTheRegistrationKeepsTheDocument)
{
    vexo::model::test::InitXml();
    cTempDir oDir;
    const tRepository pRepository = LoadedDemo(oDir);
    const std::shared_ptr<cPlugindescriptionModel> pRoot = Root(pRepository);
    ASSERT_TRUE(pRoot);
    // Remembered as an address, so that the later check shows that it is the same document and not
    // an equal one read anew.
    const void* pData = pRoot->GetData();
    const auto pSink = std::make_shared<cThrowingRegistrationSink>();
    // Registered after the first load, which would otherwise fail as well.
    pRepository->RegisterEventSink(pSink);

    std::shared_ptr<IModel> pSlot;
    // Loads the very file that was accepted a moment ago, so the sink is the only possible cause
    // of the failure.
    const tResult oDirect = pRepository->LoadModel(pRepository->GetUrl(), pSlot);
    EXPECT_EQ(oDirect, ERR_OPEN_FAILED);
    EXPECT_EQ(Text(oDirect), "the sink refuses the model");
    EXPECT_FALSE(pSlot);
    const tResult oReload = pRepository->Reload();
    EXPECT_EQ(oReload, ERR_OPEN_FAILED);
    EXPECT_TRUE(Contains(Text(oReload), "the sink refuses the model")) << Text(oReload);
    EXPECT_EQ(pRepository->GetModel(), pRoot);
    EXPECT_EQ(pRoot->GetData(), pData);
    EXPECT_EQ(pRoot->GetName(), "demo_decoder");

    pRepository->UnregisterEventSink(pSink);
    const std::string strSaved = oDir.File("saved.plugindescription");
    ASSERT_EQ(pRepository->Save(strSaved), ERR_NOERROR);
    // Requires the saved file to match the demo file byte for byte. The demo file must therefore
    // keep the layout that the repository writes; a change of its indentation alone fails this
    // test.
    EXPECT_EQ(ReadAll(strSaved), Landed("demo.plugindescription"));
}

// A file over the cap, a FIFO and a directory are refused with their own texts, on a first load
// and, for size, on a reload.
TEST(PlugindescriptionRepositoryTest, OnlyRegularFilesUpToTheCapAreRead)
{
    vexo::model::test::InitXml();
    cTempDir oDir;
    // Needs a name to last until the end of the test; an unnamed temporary would unset the
    // variable again right away.
    const cRaisedSizeLimit oRaised;
    // 67108864 is 64 x 1024 x 1024, that is 64 MiB. The same number appears in the expected error
    // texts, so a new cap means changing them too.
    const std::string strCap =
        std::to_string(cPlugindescriptionModelRepository::GetMaximumFileSize());
    EXPECT_EQ(strCap, "67108864");

    const std::string strLarge = oDir.File("large.plugindescription");
    {
        // The inner block closes the file before it is resized. resize_file then sets the length
        // to 67108865, one byte over the cap, without the test writing that much data.
        std::ofstream oFile(strLarge);
    }
    std::filesystem::resize_file(strLarge,
                                 cPlugindescriptionModelRepository::GetMaximumFileSize() + 1);
    const std::string strFifo = oDir.File("fifo.plugindescription");
    // Nothing ever writes to this FIFO. An ordinary blocking open for reading would wait forever,
    // so the refusal has to come without one.
    ASSERT_EQ(::mkfifo(strFifo.c_str(), 0600), 0);
    const std::string strDirectory = oDir.File("dir.plugindescription");
    std::filesystem::create_directory(strDirectory);

    struct tCase
    {
        std::string strPath;
        std::string strText;
    };
    const std::vector<tCase> vecCases = {
        {strLarge, strLarge + ": a plug-in description may have at most 67108864 bytes"},
        {strFifo, strFifo + ": a plug-in description must be a regular file"},
        {strDirectory, strDirectory + ": a plug-in description must be a regular file"},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strPath);
        auto pRepository = std::make_shared<cPlugindescriptionModelRepository>();
        const tResult oLoad = pRepository->Load(sCase.strPath, false);
        EXPECT_EQ(oLoad, ERR_OPEN_FAILED);
        EXPECT_TRUE(Contains(Text(oLoad), sCase.strText)) << Text(oLoad);
        std::shared_ptr<IModel> pSlot;
        const tResult oDirect = pRepository->LoadModel(sCase.strPath, pSlot);
        EXPECT_EQ(oDirect, ERR_OPEN_FAILED);
        // LoadModel gives exactly this text, while Load is only required to contain it.
        EXPECT_EQ(Text(oDirect), sCase.strText);
        EXPECT_GT(oDirect.GetLine(), 0);
        EXPECT_FALSE(pSlot);
    }

    // Reload reads the file again, with the same refusal once it has grown.
    const tRepository pRepository = LoadedDemo(oDir);
    // The file grows after it was loaded successfully, so the size has to be checked on each read
    // and not only on the first.
    std::filesystem::resize_file(pRepository->GetUrl(),
                                 cPlugindescriptionModelRepository::GetMaximumFileSize() + 1);
    const tResult oReload = pRepository->Reload();
    EXPECT_EQ(oReload, ERR_OPEN_FAILED);
    EXPECT_TRUE(Contains(Text(oReload), "a plug-in description may have at most 67108864 bytes"));
}

// Checks that the input buffer delivers at most the given number of bytes, tells whether anything
// was left over, and counts the lines it has passed.
TEST(PlugindescriptionRepositoryTest, TheBoundedInputStopsAtTheCapAndNamesTheLine)
{
    cTempDir oDir;
    const std::string strPath = oDir.File("lines.txt");
    WriteFile(strPath, "a\nb\nc\nd\n");
    struct tCase
    {
        tUInt64 ui64Cap;
        std::string strRead;
        tBool bCut;
        tUInt64 ui64Line;
    };
    const tCase aCases[] = {{8, "a\nb\nc\nd\n", false, 5},
                            {9, "a\nb\nc\nd\n", false, 5},
                            {5, "a\nb\nc", true, 3},
                            {0, "", true, 1}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.ui64Cap);
        ant::cBoundedFileInput oInput(strPath, sCase.ui64Cap);
        ASSERT_TRUE(oInput.IsOpen());
        std::istream oStream(&oInput);
        // The extra parentheses keep this from being read as the declaration of a function.
        const std::string strRead((std::istreambuf_iterator<char>(oStream)),
                                  std::istreambuf_iterator<char>());
        EXPECT_EQ(strRead, sCase.strRead);
        EXPECT_EQ(oInput.IsCut(), sCase.bCut);
        EXPECT_EQ(oInput.GetLine(), sCase.ui64Line);
    }
    ant::cBoundedFileInput oMissing(oDir.File("gone.txt"), 10);
    // A missing file is reported by IsOpen and does not throw from the constructor.
    EXPECT_FALSE(oMissing.IsOpen());
}

// Checks how the path of the plug-in file is derived from the URL of its description, for both
// kinds of path separator.
TEST(PlugindescriptionRepositoryTest, ThePluginFileOfADescription)
{
    vexo::model::test::InitXml();
    cTempDir oDir;
    struct tCase
    {
        std::string strUrl;
        std::string strPlugin;
    };
    // Only the last separator, of either kind, is written as a slash; earlier backslashes stay, as
    // in "C:\plugins/x.vexoplugin". Only the last extension of the file name is replaced, so "a.b"
    // keeps its dot. In "C:\dir.v1\x" the dot belongs to the directory, so the extension is simply
    // appended.
    const std::vector<tCase> vecCases = {
        {"/opt/x/my_filters.plugindescription", "/opt/x/my_filters.vexoplugin"},
        {"my_filters.plugindescription", "my_filters.vexoplugin"},
        {"/opt/x/a.b.vexoplugindescription", "/opt/x/a.b.vexoplugin"},
        {"x.plugindescription", "x.vexoplugin"},
        {"C:\\plugins\\x.plugindescription", "C:\\plugins/x.vexoplugin"},
        {"plugins\\sub/x.plugindescription", "plugins\\sub/x.vexoplugin"},
        {"/x.plugindescription", "/x.vexoplugin"},
        {"plugins\\x.plugindescription", "plugins/x.vexoplugin"},
        {"\\x.plugindescription", "/x.vexoplugin"},
        {"\\\\server\\share\\x.plugindescription", "\\\\server\\share/x.vexoplugin"},
        {"C:\\dir.v1\\x", "C:\\dir.v1/x.vexoplugin"},
        {"C:\\dir\\a.b.vexoplugindescription", "C:\\dir/a.b.vexoplugin"},
    };
    // A repository that answers with the case's URL (a failed load keeps none).
    struct cAtUrl final : public cPlugindescriptionModelRepository
    {
        std::string m_strUrl;
        // Overriding the getter is enough, because the derivation is given the repository and the
        // paths in the table need not exist.
        std::string GetUrl() override { return m_strUrl; }
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strUrl);
        auto pRepository = std::make_shared<cAtUrl>();
        pRepository->m_strUrl = sCase.strUrl;
        // The returned object is a temporary that lives to the end of the expression, so its
        // characters are copied into a std::string at once.
        EXPECT_EQ(std::string(get_url_of_plugindescription_modelrepo(*pRepository).GetPtr()),
                  sCase.strPlugin);
    }
    // Repeats the check with a repository that has really loaded a file, this time with the longer
    // extension.
    const tRepository pLoaded = LoadedDemo(oDir, "demo.vexoplugindescription");
    EXPECT_EQ(std::string(get_url_of_plugindescription_modelrepo(*pLoaded).GetPtr()),
              oDir.File("demo.vexoplugin"));
}
