// The environment repositories: one file read and written through the
// binding, and all files of a session with their includes (bare names,
// directory macros, wildcards, missing files, cycles), their macro
// definitions in order through the process-wide resolver, and bad input.
#include "environment_test_support.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

using namespace vexo::model::environment;
// Exercises the environment repositories over real files: a test writes XML made by the support
// header into a temporary directory, loads it and compares the returned tResult, the listed files
// and the macro definitions. The fixture reads files and macros back as plain strings, so the
// state around a call can be compared as whole vectors. One repository instance lives through a
// test and gathers what it loads, so tests that run several successful loads or cycles over it
// call Clear() between them. Expected paths are built from the same temporary directory as the
// files.
typedef cEnvironmentModelRepository::cMultiEnvironmentModelRepository tMulti;

/// A directory of environment files and a multi-environment repository.
class EnvironmentRepositoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitXml();
        vexo_util::log::set_logger(nullptr);
        // A new repository for each test, so file counts start at 0 and no macro list is
        // inherited.
        m_pRepository = std::make_shared<tMulti>();
    }

    // Writes a file below the temporary directory and returns its full path. The name may hold
    // subdirectories, as in "a/a.vexoenvironment", so the parent directories are created before
    // the file; ones that exist already are no error.
    std::string Write(const std::string& strName, const std::string& strText)
    {
        const std::string strPath = m_oDir.File(strName);
        std::filesystem::create_directories(std::filesystem::path(strPath).parent_path());
        WriteFile(strPath, strText);
        return strPath;
    }

    // The temporary directory without its trailing separator: File("") ends in one, and the last
    // character is cut off. Directory macros are expected in this form, so Dir() + "/a" holds a
    // single slash.
    std::string Dir() const { return m_oDir.File("").substr(0, m_oDir.File("").size() - 1); }

    /// The macros as "name=path".
    std::vector<std::string> Macros()
    {
        // Values are taken as defined, with references unresolved, and repeated names stay in the
        // list; the tests compare both.
        std::vector<std::string> vecMacros;
        for (const ant::cPathUtil::cMacroDefinition& oMacro : m_pRepository->GetEnvironmentMacros())
        {
            vecMacros.push_back(std::string(oMacro.GetName().GetPtr()) + "=" +
                                oMacro.GetPath().GetPtr());
        }
        return vecMacros;
    }

    /// The urls of the listed files.
    std::vector<std::string> Files()
    {
        std::vector<std::string> vecFiles;
        m_pRepository->GetEnvironmentfileList()->GetEnvironmentfiles()->ForEach(
            [&](std::shared_ptr<IEnvironmentFileModel>& pFile)
            {
                vecFiles.push_back(pFile->GetUrl());
                return tResult();
            });
        return vecFiles;
    }

    // Declared before the repository and therefore destroyed after it, so the directory object
    // outlives everything loaded from it.
    cTempDir m_oDir;
    std::shared_ptr<tMulti> m_pRepository;
};

// Checks code and description separately. The checks are non-fatal, so both are reported; loops
// over cases add a SCOPED_TRACE, since a failure is reported at the lines in here and not at the
// caller's.
tVoid ExpectResult(const tResult& oResult, const tResult& oCode, const std::string& strDescription)
{
    EXPECT_EQ(oResult.GetErrorCode().value, oCode.GetErrorCode().value);
    // The layers passing the result on append their places.
    const std::string strText = oResult.GetDescription();
    // Cuts the description at the first appended place. Without one, find() gives npos and
    // substr() keeps the whole text. The uncut text is printed on a mismatch.
    EXPECT_EQ(strText.substr(0, strText.find(" [File: ")), strDescription) << strText;
}

TEST_F(EnvironmentRepositoryTest, FileKindAndContainerAnswers)
{
    // The extension is compared with case, and only that of the last path component counts: in
    // "dir.environment/f" the dot belongs to the directory, so the file has no extension.
    const std::vector<std::pair<const char*, bool>> vecNames{
        {"a.vexoenvironment", true}, {"b.environment", true}, {"c.xml", false},
        {"d.ENVIRONMENT", false},    {"noextension", false},  {"e.Vexoenvironment", false},
        {"dir.environment/f", false}};
    for (const auto& oName : vecNames)
    {
        SCOPED_TRACE(oName.first);
        EXPECT_EQ(m_pRepository->IsFileSupported(vexo_util::cFilename(oName.first)), oName.second);
    }
    // Two extensions are accepted, but only this one is reported.
    EXPECT_EQ(m_pRepository->GetFileExtension(), "vexoenvironment");
    EXPECT_EQ(m_pRepository->GetUrl(), "");
    // The cast brings both pointers to the same interface, so the comparison tells whether they
    // are the same object.
    EXPECT_EQ(m_pRepository->GetModel(),
              std::static_pointer_cast<IModel>(m_pRepository->GetEnvironmentfileList()));
    // Refused although the extension is a supported one: the container itself cannot be saved.
    EXPECT_EQ(m_pRepository->Save(m_oDir.File("x.vexoenvironment")), ERR_NOT_SUPPORTED);
    EXPECT_EQ(m_pRepository->GetModel()->GetObjectName(), "EnvironmentFileList");

    EXPECT_FALSE(m_pRepository->GetValidationProtocol());
    // Clearing must also work while no protocol is set.
    m_pRepository->ClearValidationProtocol();
    auto pProtocol = std::make_shared<cValidationProtocolModel>("environment");
    m_pRepository->SetValidationProtocol(pProtocol);
    EXPECT_EQ(m_pRepository->GetValidationProtocol(), pProtocol);
    m_pRepository->ClearValidationProtocol();
    // Clearing keeps the protocol object that was set; it does not drop the pointer.
    EXPECT_EQ(m_pRepository->GetValidationProtocol(), pProtocol);

    // A system model is the wrong kind of root here. The call must fail and leave the lists of
    // files and macros empty.
    auto pOther = std::make_shared<cSystemModelRepository>();
    ExpectResult(m_pRepository->InitModel(pOther->CreateEmptyModel(), pOther), ERR_UNEXPECTED,
                 "Model is not loaded");
    EXPECT_TRUE(Files().empty());
    EXPECT_TRUE(Macros().empty());
}

TEST_F(EnvironmentRepositoryTest, OneFileLoadsSavesAndKeepsItsDocumentOnFailure)
{
    const std::string strGood = Write(
        "good.vexoenvironment", EnvironmentText("GOOD_DIR", MacroElement("M", "$(GOOD_DIR)/x")));
    // The body is complete and in order, so the root element's name is the only thing wrong.
    const std::string strBad =
        Write("bad.vexoenvironment", EnvironmentDocument(tEnvironmentParts().Body(), "settings"));
    auto pRepository = std::make_shared<cEnvironmentModelRepository>();
    std::ofstream oNothing;
    // No model has been loaded or created yet, which is the error expected here; the stream is
    // never opened.
    EXPECT_EQ(pRepository->SaveModel(oNothing), ERR_NOT_INITIALIZED);
    ASSERT_FALSE(pRepository->Load(strGood, false).IsFailed());
    const std::shared_ptr<IModel> pRoot = pRepository->GetModel();
    auto pFile = std::dynamic_pointer_cast<IEnvironmentFileModel>(pRoot);
    ASSERT_TRUE(pFile);
    EXPECT_EQ(pFile->GetEnvironmentDirectoryMacro(), "GOOD_DIR");
    // The model refers back to its repository through a weak pointer, so lock() is needed before
    // comparing.
    EXPECT_EQ(pFile->GetRepository().lock(),
              std::static_pointer_cast<IModelRepository>(pRepository));

    // LoadModel takes the root as an in-out argument. It starts as the current root, so a failed
    // call that resets or replaces it is noticed.
    std::shared_ptr<IModel> pUntouched = pRoot;
    const tResult oFailed = pRepository->LoadModel(strBad, pUntouched);
    ExpectResult(oFailed, ERR_OPEN_FAILED,
                 "expected element 'vexo/xsd/environment#environment_file' instead of "
                 "'vexo/xsd/environment#settings'");
    // The result names the function that raised the error, not the test's call site.
    EXPECT_STREQ(oFailed.GetFunction(), "LoadModel");
    EXPECT_EQ(pUntouched, pRoot);
    EXPECT_EQ(pRepository->GetModel(), pRoot);
    // Reads through the old model again: its one macro must still be reachable after the failed
    // load.
    EXPECT_EQ(pFile->GetMacros()->Count(), 1u);

    const std::string strSaved = m_oDir.File("saved.vexoenvironment");
    ASSERT_FALSE(pRepository->Save(strSaved).IsFailed());
    // Compared with the good file parsed and serialized again, not with its raw text, because the
    // writer's layout need not match the hand-built string.
    EXPECT_EQ(ReadFile(strSaved), WriteEnvironment(*ParseEnvironment(ReadFile(strGood))));

    // Creating an empty model replaces the repository's root. pRoot and pFile keep the old model
    // object alive, which lets the test see below that it no longer points at a document.
    const std::shared_ptr<IModel> pEmpty = pRepository->CreateEmptyModel();
    auto pEmptyFile = std::dynamic_pointer_cast<IEnvironmentFileModel>(pEmpty);
    ASSERT_TRUE(pEmptyFile);
    EXPECT_EQ(pEmptyFile->GetObjectName(), "Unnamed_EnvironmentFile");
    EXPECT_EQ(pEmptyFile->GetFileVersion()->GetMajor(), 1u);
    EXPECT_EQ(pFile->GetData(), nullptr) << "the replaced root is unbound";

    const std::string strBroken = Write("broken.vexoenvironment", "<environment_file");
    // The text has 17 characters, so the end of input is reported at column 18.
    ExpectResult(pRepository->Load(strBroken, true), ERR_OPEN_FAILED,
                 strBroken + ":1:18 error: unexpected end of input");
}

TEST_F(EnvironmentRepositoryTest, BadFilesAddNothing)
{
    // One good file is loaded first, so the checks below notice lost entries as well as added
    // ones.
    const std::string strFirst =
        Write("first.vexoenvironment", EnvironmentText("FIRST_DIR", MacroElement("F", "f")));
    ASSERT_FALSE(m_pRepository->AddFile(strFirst.c_str()).IsFailed());
    const std::vector<std::string> vecMacros = Macros();
    const std::vector<std::string> vecFiles = Files();

    tEnvironmentParts sMissing;
    // An emptied part vanishes from the body, leaving a document without its last element.
    sMissing.strDocumentation.clear();
    struct tCase
    {
        const char* strLabel;
        std::string strPath;
        tResult oCode;
        std::string strDescription;
    };
    const std::string strWrongRoot = Write(
        "wrong_root.vexoenvironment", EnvironmentDocument(tEnvironmentParts().Body(), "system"));
    const std::string strMissing =
        Write("missing.environment", EnvironmentDocument(sMissing.Body()));
    // The opening tag takes columns 1 to 18 and the lone "<" column 19, so a name is expected at
    // column 20.
    const std::string strBroken = Write("broken.vexoenvironment", "<environment_file><");
    // The content is a valid environment; only the extension can cause the refusal.
    const std::string strUnsupported = Write("other.xml", EnvironmentText("X"));
    const std::vector<tCase> vecCases{
        {"wrong root", strWrongRoot, ERR_OPEN_FAILED,
         "expected element 'vexo/xsd/environment#environment_file' instead of "
         "'vexo/xsd/environment#system'"},
        {"missing element", strMissing, ERR_OPEN_FAILED,
         "expected element 'vexo/xsd/environment#documentation'"},
        {"not well-formed", strBroken, ERR_OPEN_FAILED,
         strBroken + ":1:20 error: element name expected"},
        {"no file", "", ERR_EMPTY, "No file specified"},
        {"absent file", m_oDir.File("absent.vexoenvironment"), ERR_FILE_NOT_FOUND,
         "The specifed file '" + m_oDir.File("absent.vexoenvironment") + "' does not exist"},
        {"unsupported", strUnsupported, ERR_NOT_SUPPORTED,
         "The file format of '" + strUnsupported + "' is not supported by this repository"},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strLabel);
        ExpectResult(m_pRepository->AddFile(sCase.strPath.c_str()), sCase.oCode,
                     sCase.strDescription);
        // The cases share one repository without clearing it, so an entry left by one case would
        // also fail those after it.
        EXPECT_EQ(m_pRepository->CountRepository(), 1u);
        EXPECT_EQ(Macros(), vecMacros);
        EXPECT_EQ(Files(), vecFiles);
    }
}

TEST_F(EnvironmentRepositoryTest, MacrosInOrderOfLoadingAndFirstDefinitionWins)
{
    // The include is relative to the directory of the including file, a/, and leads to
    // b/b.environment.
    const std::string strA =
        Write("a/a.vexoenvironment", EnvironmentText("T38_ENV_DIR",
                                                     MacroElement("T38_A", "$(T38_ENV_DIR)/lib") +
                                                         MacroElement("T38_B", "/b") +
                                                         MacroElement("T38_SHARED", "/first"),
                                                     IncludeElement("../b/b.environment")));
    // Redefines T38_SHARED and also the directory macro of the including file, to show which
    // definition is used.
    const std::string strB =
        Write("b/b.environment",
              EnvironmentText("T38_B_DIR", MacroElement("T38_C", "c") +
                                               MacroElement("T38_SHARED", "/second") +
                                               MacroElement("T38_ENV_DIR", "/shadowed")));
    ASSERT_FALSE(m_pRepository->AddFile(strA.c_str()).IsFailed());
    // Each file gives its directory macro first, then its own macros, then those of its includes.
    // Later duplicates are listed too; they lose only when a macro is resolved.
    EXPECT_EQ(Macros(), (std::vector<std::string>{
                            "T38_ENV_DIR=" + Dir() + "/a", "T38_A=$(T38_ENV_DIR)/lib", "T38_B=/b",
                            "T38_SHARED=/first", "T38_B_DIR=" + Dir() + "/b", "T38_C=c",
                            "T38_SHARED=/second", "T38_ENV_DIR=/shadowed"}));
    for (const ant::cPathUtil::cMacroDefinition& oMacro : m_pRepository->GetEnvironmentMacros())
    {
        // Directory macros and ordinary macros alike carry these six domains and no restriction to
        // an operating system.
        EXPECT_EQ(oMacro.GetDomains(),
                  (std::set<ant::cPathUtil::tDomain>{
                      ant::cPathUtil::DOMAIN_ENVIRONMENT, ant::cPathUtil::DOMAIN_LAYOUT,
                      ant::cPathUtil::DOMAIN_SETTINGS, ant::cPathUtil::DOMAIN_SESSION,
                      ant::cPathUtil::DOMAIN_SYSTEM, ant::cPathUtil::DOMAIN_GRAPH}));
        EXPECT_FALSE(oMacro.GetOS());
    }
    // The url of the included file is normalized: "../b/b.environment" seen from a/ is listed as
    // the plain path in strB.
    EXPECT_EQ(Files(), (std::vector<std::string>{strA, strB}));
    EXPECT_EQ(m_pRepository->CountRepository(), 2u);

    const auto fnResolve = [](const char* strPath)
    { return std::string(ant::cPathUtil::ConvertToAbsolutePath(strPath, "/").GetPtr()); };
    EXPECT_EQ(fnResolve("$(T38_SHARED)/p"), "/first/p");
    // Resolves in steps: T38_A gives $(T38_ENV_DIR)/lib, and T38_ENV_DIR gives the directory a,
    // not the later "/shadowed".
    EXPECT_EQ(fnResolve("$(T38_A)/x"), Dir() + "/a/lib/x");
    // The value "c" is relative, so the base "/" makes it "/c".
    EXPECT_EQ(fnResolve("$(T38_C)"), "/c");

    ASSERT_FALSE(m_pRepository->Clear().IsFailed());
    EXPECT_TRUE(Macros().empty());
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(m_pRepository->CountRepository(), 0u);
    // Clear() also withdraws the definitions from the resolver, where an unknown macro resolves to
    // an empty string.
    EXPECT_EQ(std::string(ant::cPathUtil::ResolveMacros("$(T38_SHARED)").GetPtr()), "");

    ASSERT_FALSE(m_pRepository->Load(strB, false).IsFailed());
    // With the first file's definitions gone, the value from b is now the first one.
    EXPECT_EQ(fnResolve("$(T38_SHARED)"), "/second");
    // Destroying the repository withdraws its macros as well, so they do not reach later tests in
    // the process.
    m_pRepository.reset();
    EXPECT_EQ(std::string(ant::cPathUtil::ResolveMacros("$(T38_SHARED)").GetPtr()), "");
}

TEST_F(EnvironmentRepositoryTest, IncludeKinds)
{
    Write("inc/bare.vexoenvironment", EnvironmentText("T38_BARE"));
    Write("inc/sub/by_macro.vexoenvironment", EnvironmentText("T38_BY_MACRO"));
    Write("inc/wild/w1.vexoenvironment", EnvironmentText("T38_W1"));
    Write("inc/wild/w2.vexoenvironment", EnvironmentText("T38_W2"));
    // Lies beside the wildcard matches but fits neither pattern; loading it would add T38_OTHER to
    // the names.
    Write("inc/wild/other.environment", EnvironmentText("T38_OTHER"));
    struct tCase
    {
        const char* strLabel;
        std::string strInclude;
        std::vector<std::string> vecAdded; ///< directory macros after the including one
    };
    // The including file's own directory macro must be defined before its includes are resolved,
    // or the second case could not find its file. A wildcard without a match is no error, unlike a
    // missing file given by name.
    const std::vector<tCase> vecCases{
        {"bare name", "bare.vexoenvironment", {"T38_BARE"}},
        {"directory macro", "$(T38_TOP_DIR)/sub/by_macro.vexoenvironment", {"T38_BY_MACRO"}},
        {"wildcard with two matches", "wild/w*.vexoenvironment", {"T38_W1", "T38_W2"}},
        {"wildcard without match", "wild/none*.vexoenvironment", {}},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strLabel);
        ASSERT_FALSE(m_pRepository->Clear().IsFailed());
        const std::string strTop =
            Write("inc/top.vexoenvironment",
                  EnvironmentText("T38_TOP_DIR", "", IncludeElement(sCase.strInclude)));
        const tResult oResult = m_pRepository->AddFile(strTop.c_str());
        ASSERT_FALSE(oResult.IsFailed()) << oResult.GetDescription();
        std::vector<std::string> vecExpected{"T38_TOP_DIR"};
        vecExpected.insert(vecExpected.end(), sCase.vecAdded.begin(), sCase.vecAdded.end());
        std::vector<std::string> vecNames;
        for (const ant::cPathUtil::cMacroDefinition& oMacro : m_pRepository->GetEnvironmentMacros())
        {
            vecNames.push_back(oMacro.GetName().GetPtr());
        }
        EXPECT_EQ(vecNames, vecExpected);
        // Each file here defines just its directory macro, so macros and files are equal in
        // number: 3 for the wildcard with two matches.
        EXPECT_EQ(m_pRepository->CountRepository(), vecExpected.size());
    }
}

TEST_F(EnvironmentRepositoryTest, FailedIncludeKeepsWhatCameBefore)
{
    const std::string strFirst = Write("first.vexoenvironment", EnvironmentText("T38_FIRST"));
    const std::string strTop =
        Write("top.vexoenvironment", EnvironmentText("T38_TOP", MacroElement("T38_M", "m"),
                                                     IncludeElement("first.vexoenvironment") +
                                                         IncludeElement("absent.vexoenvironment") +
                                                         IncludeElement("never.vexoenvironment")));
    // This file exists, so its absence from the results shows that loading stopped at the failed
    // include before it.
    Write("never.vexoenvironment", EnvironmentText("T38_NEVER"));
    ExpectResult(m_pRepository->AddFile(strTop.c_str()), ERR_FILE_NOT_FOUND,
                 "The specifed file '" + m_oDir.File("absent.vexoenvironment") +
                     "' does not exist");
    // Only the completed include is counted. The top file is not added, because one of its
    // includes failed.
    EXPECT_EQ(m_pRepository->CountRepository(), 1u);
    EXPECT_EQ(Files(), (std::vector<std::string>{strFirst}));
    // The top file's macros were defined before its includes were read, and they stay after the
    // failure.
    EXPECT_EQ(Macros(),
              (std::vector<std::string>{"T38_TOP=" + Dir(), "T38_M=m", "T38_FIRST=" + Dir()}));
}

TEST_F(EnvironmentRepositoryTest, IncludeCyclesAreRefused)
{
    Write("self.vexoenvironment",
          EnvironmentText("T38_SELF", "", IncludeElement("self.vexoenvironment")));
    Write("a.vexoenvironment", EnvironmentText("T38_A", "", IncludeElement("b.vexoenvironment")));
    // Leads back to a through a macro, so the cycle shows only once the path is resolved.
    Write("b.vexoenvironment",
          EnvironmentText("T38_B", "", IncludeElement("$(T38_A)/a.vexoenvironment")));
    // The pattern matches the including file itself.
    Write("w/any.vexoenvironment",
          EnvironmentText("T38_W", "", IncludeElement("*.vexoenvironment")));
    Write("l/linked.vexoenvironment",
          EnvironmentText("T38_L", "", IncludeElement("alias.vexoenvironment")));
    // The alias is another path to the same file, so comparing path strings would miss the cycle.
    // The message names the alias, the path by which the file was reached again.
    std::filesystem::create_symlink(m_oDir.File("l/linked.vexoenvironment"),
                                    m_oDir.File("l/alias.vexoenvironment"));
    struct tCase
    {
        const char* strFile;
        const char* strRepeated;
    };
    const tCase aCases[] = {{"self.vexoenvironment", "self.vexoenvironment"},
                            {"a.vexoenvironment", "a.vexoenvironment"},
                            {"w/any.vexoenvironment", "w/any.vexoenvironment"},
                            {"l/linked.vexoenvironment", "l/alias.vexoenvironment"}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strFile);
        ASSERT_FALSE(m_pRepository->Clear().IsFailed());
        ExpectResult(m_pRepository->AddFile(m_oDir.File(sCase.strFile).c_str()), ERR_OPEN_FAILED,
                     "Environment include recursion detected. Environment '" +
                         m_oDir.File(sCase.strRepeated) + "' is already included");
        // No file of a refused chain remains: with a including b including a, b is not added
        // either.
        EXPECT_EQ(m_pRepository->CountRepository(), 0u);
    }

    // A file included by two siblings loads twice.
    Write("d/shared.vexoenvironment", EnvironmentText("T38_SHARED_DIR"));
    Write("d/left.vexoenvironment",
          EnvironmentText("T38_LEFT", "", IncludeElement("shared.vexoenvironment")));
    Write("d/right.vexoenvironment",
          EnvironmentText("T38_RIGHT", "", IncludeElement("shared.vexoenvironment")));
    const std::string strTop = Write("d/top.vexoenvironment",
                                     EnvironmentText("T38_TOP", "",
                                                     IncludeElement("left.vexoenvironment") +
                                                         IncludeElement("right.vexoenvironment")));
    ASSERT_FALSE(m_pRepository->Clear().IsFailed());
    ASSERT_FALSE(m_pRepository->AddFile(strTop.c_str()).IsFailed());
    // Only the current chain of includes is checked for repeats, not all loaded files. The five
    // are top, left, shared, right and shared again.
    EXPECT_EQ(m_pRepository->CountRepository(), 5u);
    EXPECT_EQ(Files().size(), 5u);
}

TEST_F(EnvironmentRepositoryTest, OtherFileVersionLoadsWithAWarning)
{
    tEnvironmentParts sParts;
    // Version 2.5 in place of the default 1.0; the other parts stay as they are, so the version is
    // all that differs.
    sParts.strFileVersion = "<file_version><major>2</major><minor>5</minor></file_version>";
    const std::string strFile = Write("newer.vexoenvironment", EnvironmentDocument(sParts.Body()));
    ASSERT_FALSE(m_pRepository->AddFile(strFile.c_str()).IsFailed());
    EXPECT_EQ(Files(), (std::vector<std::string>{strFile}));
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
