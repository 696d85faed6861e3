// The session model and its repository: the demo files byte for byte, the
// variant without includes, the empty document, properties and object
// names of the session, its file references, includes and file version,
// children replaced in the model tree only, the weak system and graph file
// models, the malformed variants, and models held across loads.
#include "config_test_support.h"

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

// The malformed inputs are read from below g_strFiles, the demo files from below g_strExamples.
// Both macros have to expand to string literals.
const std::string g_strFiles = VEXOXMLBINDING_TEST_FILES;
const std::string g_strExamples = VEXO_EXAMPLE_FORMATS;

std::shared_ptr<ISessionModel> RootOf(const std::shared_ptr<cSessionModelRepository>& pRepository)
{
    return RootAs<ISessionModel>(pRepository);
}

class SessionModelTest : public ::testing::Test
{
protected:
    void SetUp() override { InitXml(); }

    // Puts the text into a file of the temporary directory first, so that it takes the same way
    // through the repository as a real session. A second call with the same name overwrites the
    // earlier file, so tests save under other names.
    std::shared_ptr<cSessionModelRepository> Load(const std::string& strName,
                                                  const std::string& strText)
    {
        WriteFile(m_oDir.File(strName), strText);
        return LoadInto<cSessionModelRepository>(m_oDir.File(strName));
    }

    cTempDir m_oDir;
};

TEST_F(SessionModelTest, DemoSessionsRoundTripByteForByte)
{
    for (const char* strName : {"demo.vexosession", "included.vexosession"})
    {
        SCOPED_TRACE(strName);
        const std::string strPath = g_strExamples + "/" + strName;
        const std::string strText = ReadFile(strPath);
        // With an empty expected text the comparison below would prove nothing about the format.
        ASSERT_FALSE(strText.empty());
        auto pRepository = LoadInto<cSessionModelRepository>(strPath);
        // Three things are checked for each file: the first save gives the bytes of the example,
        // the saved file gives the same model tree, and saving that second repository gives the
        // same bytes again.
        const std::vector<std::string> vecTree = Describe(*RootOf(pRepository));
        const std::string strSaved = SavedText(*pRepository, m_oDir.File("saved.vexosession"));
        EXPECT_EQ(strSaved, strText);
        auto pReloaded = LoadInto<cSessionModelRepository>(m_oDir.File("saved.vexosession"));
        EXPECT_EQ(Describe(*RootOf(pReloaded)), vecTree);
        EXPECT_EQ(SavedText(*pReloaded, m_oDir.File("again.vexosession")), strText);
    }

    // The values below are those of the demo file. Editing the file means editing them too.
    auto pDemo = LoadInto<cSessionModelRepository>(g_strExamples + "/demo.vexosession");
    const std::shared_ptr<ISessionModel> pSession = RootOf(pDemo);
    EXPECT_EQ(pSession->GetObjectName(), "Demo session");
    EXPECT_EQ(pSession->GetVexosystem()->GetUrl(), "demo.vexosystem");
    EXPECT_EQ(pSession->GetVexograph()->GetPropertiesUrl(), "demo.vexoproperties");
    EXPECT_EQ(pSession->GetActiveFilterGraph(), "Main");
    EXPECT_EQ(NamesOf(pSession->GetIncludes()), std::vector<std::string>{"included"});
    EXPECT_EQ(pSession->GetIncludes()->Get(0)->GetUrl(), "included.vexosession");
    // validation_protocol is a child in the model tree without an element in the saved document,
    // so the tree has one entry more than the file shows.
    EXPECT_EQ(ChildrenOf(*pSession, true),
              (std::vector<std::string>{"file_version", "vexosystem", "vexograph", "includes",
                                        "validation_protocol"}));
}

TEST_F(SessionModelTest, VariantWithoutIncludesReloadsModelEqual)
{
    std::string strText = ReadFile(g_strExamples + "/demo.vexosession");
    // The search includes the two leading spaces, so the indent goes away together with the
    // element.
    const std::size_t nBegin = strText.find("  <includes>");
    const std::size_t nEnd = strText.find("</includes>\n");
    ASSERT_NE(nBegin, std::string::npos);
    // The closing tag has 11 characters and the line break is one more, hence 12. With nBegin at
    // 100 and nEnd at 200, 112 characters are removed, which takes out the block up to and
    // including its line break.
    strText.erase(nBegin, nEnd + 12 - nBegin);
    auto pRepository = Load("variant.vexosession", strText);
    // The element is absent from the document, yet the model still offers a list, with nothing in
    // it.
    EXPECT_EQ(RootOf(pRepository)->GetIncludes()->Count(), 0u);
    const std::vector<std::string> vecTree = Describe(*RootOf(pRepository));
    const std::size_t nHash = RootOf(pRepository)->GetHash();

    const std::string strSaved = SavedText(*pRepository, m_oDir.File("variant_saved.vexosession"));
    // The saved text has an empty includes element that the loaded file did not have. The bytes
    // therefore differ from the input, and the test compares the model tree and the hash instead.
    EXPECT_NE(strSaved.find("  <active_filter_graph>Main</active_filter_graph>\n  <includes/>\n"
                            "</session>\n"),
              std::string::npos)
        << strSaved;
    auto pReloaded = LoadInto<cSessionModelRepository>(m_oDir.File("variant_saved.vexosession"));
    EXPECT_EQ(Describe(*RootOf(pReloaded)), vecTree);
    EXPECT_EQ(RootOf(pReloaded)->GetHash(), nHash);
}

TEST_F(SessionModelTest, EmptySessionIsWrittenInFull)
{
    auto pRepository = std::make_shared<cSessionModelRepository>();
    ASSERT_FALSE(pRepository->Clear().IsFailed());
    // The document's name is empty, as the saved text shows, so the object name is the fallback.
    // The fallback is not written to the file.
    EXPECT_EQ(RootOf(pRepository)->GetObjectName(), "Unnamed_Session");
    // A cleared session already has version 1.0 and all its members, with empty texts where
    // nothing is set. The empty includes element is there too, unlike in a Session built directly
    // from the binding.
    EXPECT_EQ(SavedText(*pRepository, m_oDir.File("empty.vexosession")),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
              "<session xmlns=\"vexo/xsd/session\">\n"
              "  <file_version>\n    <major>1</major>\n    <minor>0</minor>\n  </file_version>\n"
              "  <name/>\n"
              "  <vexosystem>\n    <url/>\n    <properties_url/>\n    <property_set/>\n"
              "    <name/>\n  </vexosystem>\n"
              "  <vexograph>\n    <url/>\n    <properties_url/>\n    <property_set/>\n"
              "    <name/>\n  </vexograph>\n"
              "  <active_streaming_graph/>\n  <active_filter_graph/>\n  <includes/>\n"
              "</session>\n");
}

/// The indexed properties of the session's models: name, meta type, count,
/// reads and writes through the typed accessors, and the errors.
TEST_F(SessionModelTest, IndexedPropertiesOfTheSessionModels)
{
    // The single include gives the table below an entry at index 0 of the list.
    auto pRepository = Load("p.vexosession", SessionText(SessionBody(
                                                 "<includes><session><url>u</url><name>inc</name>"
                                                 "</session></includes>")));
    const std::shared_ptr<ISessionModel> pSession = RootOf(pRepository);
    struct tCase
    {
        const char* strWhat;
        // A plain pointer, taken from shared pointers that are gone after the initialisation. It
        // relies on the session's tree holding the children, so pSession and pRepository have to
        // outlive the table.
        IModel* pModel;
        std::string strMetaType;
        std::vector<std::string> vecNames;
    };
    // The position of a name in vecNames is its property index, which the calls after the loop
    // use: 1 of the session is ActiveStreamingGraph, 0 of a file reference is Url.
    const std::vector<tCase> vecCases{
        {"session", pSession.get(), "session", {"Name", "ActiveStreamingGraph", "ActiveFilterGraph"}},
        {"file reference", pSession->GetVexosystem().get(), "file_ref",
         {"Url", "PropertiesUrl", "PropertySet", "Name"}},
        {"include", pSession->GetIncludes()->Get(0).get(), "session_include", {"Url", "Name"}},
        {"file version", pSession->GetFileVersion().get(), "file_version_session",
         {"Major", "Minor", "Name"}},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strWhat);
        EXPECT_EQ(sCase.pModel->GetMetaType(), sCase.strMetaType);
        std::vector<std::string> vecNames;
        sCase.pModel->GetPropertiesMeta([&](const std::string& strName, const vexo_util::cVariant&)
                                        { vecNames.push_back(strName); });
        EXPECT_EQ(vecNames, sCase.vecNames);
        const tUInt32 ui32Count = sCase.pModel->CountProperties();
        EXPECT_EQ(ui32Count, sCase.vecNames.size());
        // The variant starts with a known text to show that a failed GetProperty leaves its output
        // as it was.
        vexo_util::cVariant oValue("kept");
        // The count is itself the first index past the end. The session has 3 properties with the
        // indexes 0 to 2, so 3 is not found.
        const tResult oGet = sCase.pModel->GetProperty(ui32Count, oValue);
        EXPECT_EQ(oGet, ERR_NOT_FOUND);
        EXPECT_STREQ(oGet.GetDescription(), "Property not found");
        EXPECT_STREQ(oGet.GetFunction(), "GetProperty");
        EXPECT_EQ(ant::TextOf(oValue), "kept");
        // Index 7 is out of range for all four models, which have at most 4 properties, but the
        // answer is ERR_EMPTY and not ERR_NOT_FOUND. The check for an empty variant therefore
        // comes before the one for the index.
        const tResult oEmpty = sCase.pModel->SetProperty(7, vexo_util::cVariant());
        EXPECT_EQ(oEmpty, ERR_EMPTY);
        EXPECT_STREQ(oEmpty.GetDescription(), "Unabled to set a empty variant");
        EXPECT_EQ(sCase.pModel->SetProperty(ui32Count, vexo_util::cVariant("x")), ERR_NOT_FOUND);
    }

    ASSERT_FALSE(pSession->SetProperty(1, vexo_util::cVariant("Streaming")).IsFailed());
    EXPECT_EQ(pSession->GetActiveStreamingGraph(), "Streaming");
    // A number written to a text property is converted, so the getter returns "5".
    ASSERT_FALSE(pSession->SetProperty(1, vexo_util::cVariant(static_cast<tInt32>(5))).IsFailed());
    EXPECT_EQ(pSession->GetActiveStreamingGraph(), "5");

    const std::shared_ptr<IFileRefModel> pSystemRef = pSession->GetVexosystem();
    vexo_util::cVariant oValue;
    ASSERT_FALSE(pSystemRef->GetProperty(0, oValue).IsFailed());
    EXPECT_EQ(ant::TextOf(oValue), "a.vexosystem");
    ASSERT_FALSE(pSystemRef->SetProperty(0, vexo_util::cVariant("b.vexosystem")).IsFailed());
    ASSERT_FALSE(pSession->GetIncludes()->Get(0)->GetProperty(1, oValue).IsFailed());
    EXPECT_EQ(ant::TextOf(oValue), "inc");

    const std::shared_ptr<IFileVersionSessionModel> pVersion = pSession->GetFileVersion();
    ASSERT_FALSE(pVersion->GetProperty(0, oValue).IsFailed());
    // Major is handed out as an unsigned number. In the other direction the text "7" is accepted
    // below and ends up as the number in the file.
    EXPECT_EQ(oValue.GetType(), vexo_util::cVariant(static_cast<tUInt32>(1)).GetType());
    ASSERT_FALSE(pVersion->SetProperty(0, vexo_util::cVariant("7")).IsFailed());
    // The version's name can be written without an error, but the write has no effect: the next
    // read still gives "FileVersionSession". Callers cannot tell this from the result.
    ASSERT_FALSE(pVersion->SetProperty(2, vexo_util::cVariant("other")).IsFailed());
    ASSERT_FALSE(pVersion->GetProperty(2, oValue).IsFailed());
    EXPECT_EQ(ant::TextOf(oValue), "FileVersionSession");

    // The saved file shows that the indexed writes went into the document and not just into the
    // models.
    const std::string strSaved = SavedText(*pRepository, m_oDir.File("p_saved.vexosession"));
    EXPECT_NE(strSaved.find("<url>b.vexosystem</url>"), std::string::npos);
    EXPECT_NE(strSaved.find("<major>7</major>"), std::string::npos);
    EXPECT_NE(strSaved.find("<active_streaming_graph>5</active_streaming_graph>"),
              std::string::npos);
}

TEST_F(SessionModelTest, ObjectNamesAndTheirFallbacks)
{
    // The model works on this object through a pointer and does not own it. The object is declared
    // first, so it is destroyed after the model.
    xsdsession::Session oSession = cSessionModelHelper::CreateEmptyDataObject();
    auto pSession = std::make_shared<cSessionModel>(&oSession);
    EXPECT_EQ(pSession->GetObjectName(), "Unnamed_Session");
    pSession->SetName("Named");
    EXPECT_EQ(pSession->GetObjectName(), "Named");
    EXPECT_EQ(pSession->GetVexograph()->GetObjectName(), "Unnamed_FileRef");
    pSession->GetVexograph()->SetName("graphs");
    EXPECT_EQ(pSession->GetVexograph()->GetObjectName(), "graphs");
    // The file version has no name element in the document. Its object name is fixed as long as it
    // is bound to data.
    EXPECT_EQ(pSession->GetFileVersion()->GetObjectName(), "FileVersionSession");
    const auto pInclude = pSession->GetIncludes()->Create()->GetCreateObject();
    EXPECT_EQ(pInclude->GetObjectName(), "Unnamed_SessionInclude");
    // The url does not stand in for a missing name, so the fallback stays.
    pInclude->SetUrl("only/the/url.vexosession");
    EXPECT_EQ(pInclude->GetObjectName(), "Unnamed_SessionInclude");

    // These models have no data behind them. For the file version the name differs from the bound
    // case: "Unnamed_FileVersionSession" here, "FileVersionSession" above.
    const std::vector<std::pair<std::shared_ptr<IModel>, std::string>> vecUnbound{
        {std::make_shared<cSessionModel>(nullptr), "Unnamed_Session"},
        {std::make_shared<cFileRefModel>(nullptr), "Unnamed_FileRef"},
        {std::make_shared<cSessionIncludeModel>(nullptr), "Unnamed_SessionInclude"},
        {std::make_shared<cFileVersionSessionModel>(nullptr), "Unnamed_FileVersionSession"},
    };
    for (const auto& oUnbound : vecUnbound)
    {
        SCOPED_TRACE(oUnbound.second);
        EXPECT_EQ(oUnbound.first->GetObjectName(), oUnbound.second);
        EXPECT_EQ(oUnbound.first->GetData(), nullptr);
        vexo_util::cVariant oValue;
        EXPECT_FALSE(oUnbound.first->GetProperty(0, oValue).IsFailed());
        // Property 0 is a name, a url or the major number, depending on the model. "3" suits all
        // of these, so the call succeeds for each, although there is no data to take the value.
        EXPECT_FALSE(oUnbound.first->SetProperty(0, vexo_util::cVariant("3")).IsFailed());
    }
    // An unbound session still hands out child models, so callers can chain the getters and get
    // empty texts and zeros. Create is the exception, as there is no document to put a new include
    // into.
    auto pUnbound = std::make_shared<cSessionModel>(nullptr);
    EXPECT_EQ(pUnbound->GetIncludes()->Count(), 0u);
    EXPECT_FALSE(pUnbound->GetIncludes()->Create());
    EXPECT_EQ(pUnbound->GetVexosystem()->GetUrl(), "");
    EXPECT_EQ(pUnbound->GetFileVersion()->GetMajor(), 0u);
}

TEST_F(SessionModelTest, ReplacedChildrenChangeTheModelTreeOnly)
{
    auto pRepository = LoadInto<cSessionModelRepository>(g_strExamples + "/demo.vexosession");
    const std::shared_ptr<ISessionModel> pSession = RootOf(pRepository);
    // This object lives outside the repository's document. The model built on it can join the
    // tree, but its data does not become part of the session.
    xsdsession::File_ref oSeparate("other.vexograph", "", "", "other");
    const auto pOther = std::make_shared<cFileRefModel>(&oSeparate);
    pSession->SetVexograph(pOther);
    EXPECT_EQ(pSession->GetVexograph(), pOther);
    // The parent is the "vexograph" node and not the session itself, so there is a level in
    // between that carries the member's name.
    EXPECT_EQ(pOther->GetParent()->GetObjectName(), "vexograph");
    xsdsession::File_version_session oVersion(4u, 2u);
    const auto pVersion = std::make_shared<cFileVersionSessionModel>(&oVersion);
    pSession->SetFileVersion(pVersion);
    EXPECT_EQ(pSession->GetFileVersion()->GetMajor(), 4u);
    xsdsession::File_ref oSystem("other.vexosystem", "", "", "");
    pSession->SetVexosystem(std::make_shared<cFileRefModel>(&oSystem));
    EXPECT_EQ(pSession->GetVexosystem()->GetUrl(), "other.vexosystem");

    // Saving writes the document the repository holds and not what the tree shows. The other urls
    // and version 4.2 are visible through the session model but do not reach the file.
    EXPECT_EQ(SavedText(*pRepository, m_oDir.File("saved.vexosession")),
              ReadFile(g_strExamples + "/demo.vexosession"));
}

TEST_F(SessionModelTest, SystemAndGraphFileModelsAreWeakAndDoNotDirty)
{
    auto pRepository = LoadInto<cSessionModelRepository>(g_strExamples + "/demo.vexosession");
    const std::shared_ptr<ISessionModel> pSession = RootOf(pRepository);
    auto pSystems = LoadInto<cSystemModelRepository>(g_strExamples + "/demo.vexosystem");
    // A cleared system repository supplies the second model. SetGraphFileModel takes it just as
    // well, and the test needs no particular content.
    auto pGraphs = std::make_shared<cSystemModelRepository>();
    pGraphs->Clear();

    // A name changed behind the model's back shows only once it is dirty.
    const std::size_t nHash = pSession->GetHash();
    // Writing through GetData goes past the model, so nothing tells it to compute its hash again.
    // The cast is unchecked, so the type has to be the one the model really holds.
    static_cast<xsdsession::Session*>(pSession->GetData())->setName("Changed");
    pSession->SetSystemModel(pSystems->GetModel());
    pSession->SetGraphFileModel(pGraphs->GetModel());
    // The same hash shows that neither setter marked the session as changed. If one had, the new
    // name would be in the hash already.
    EXPECT_EQ(pSession->GetHash(), nHash);
    EXPECT_EQ(pSession->GetSystemModel().lock(), pSystems->GetModel());
    EXPECT_EQ(pSession->GetGraphFileModel().lock(), pGraphs->GetModel());
    // "Main" is the value the demo file already has. The hash differs because the setter makes the
    // model compute it again, and that picks up the name changed above.
    pSession->SetActiveFilterGraph("Main");
    EXPECT_NE(pSession->GetHash(), nHash);

    // The two file models do not join the tree; the children are the same five as after loading.
    EXPECT_EQ(ChildrenOf(*pSession, true).size(), 5u);
    // The test's pointer is what keeps the system repository alive. Without it the model goes, and
    // the session's weak pointer does not hold it back; the graph model is still held by pGraphs.
    pSystems.reset();
    EXPECT_TRUE(pSession->GetSystemModel().expired());
    EXPECT_FALSE(pSession->GetGraphFileModel().expired());
}

TEST_F(SessionModelTest, MalformedFilesKeepTheHeldDocument)
{
    struct tCase
    {
        const char* strFile;
        std::string strText; ///< the binding's text; %s: the file's path
    };
    const std::vector<tCase> vecCases{
        {"second_vexosystem.vexosession", "expected element 'vexo/xsd/session#vexograph'"},
        {"no_vexograph.vexosession", "expected element 'vexo/xsd/session#vexograph'"},
        {"system_root.vexosession",
         "expected element 'vexo/xsd/session#session' instead of 'vexo/xsd/session#system'"},
        {"external_entity.vexosession",
         "%s:2:10 error: a DOCTYPE is not accepted (no DTD, no entity declarations)"},
    };
    // The same repository is used for all the cases, so each bad file is loaded over a held
    // document.
    auto pRepository = LoadInto<cSessionModelRepository>(g_strExamples + "/demo.vexosession");
    const std::string strHeld = SavedText(*pRepository, m_oDir.File("held.vexosession"));
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strFile);
        const std::string strPath = g_strFiles + "/session/" + sCase.strFile;
        ExpectLoadFails(*pRepository, strPath, sCase.strText, "modelrepository_session_model");
        // Compared with the text from before the first failure: a load that fails halfway must not
        // leave parts of the new file in the session.
        EXPECT_EQ(SavedText(*pRepository, m_oDir.File("held.vexosession")), strHeld);
        // A good load between the cases shows that the failure left nothing behind that blocks the
        // next one.
        ASSERT_FALSE(pRepository->Load(g_strExamples + "/demo.vexosession", false).IsFailed());
    }
}

/// Models held by the caller across reloads and the repository's end are
/// unbound before their document goes.
TEST_F(SessionModelTest, HeldModelsAreUnboundBeforeTheirDocumentGoes)
{
    auto pRepository = LoadInto<cSessionModelRepository>(g_strExamples + "/demo.vexosession");
    // One model of each kind is kept, including the root, so that unbinding is checked for the
    // whole tree and not just for its top.
    std::shared_ptr<ISessionIncludeModel> pInclude = RootOf(pRepository)->GetIncludes()->Get(0);
    std::shared_ptr<IFileRefModel> pGraph = RootOf(pRepository)->GetVexograph();
    std::shared_ptr<IFileVersionSessionModel> pVersion = RootOf(pRepository)->GetFileVersion();
    std::shared_ptr<ISessionModel> pRoot = RootOf(pRepository);
    // Reload replaces the document. The old models live on through the test's pointers, so their
    // link to the old data has to be cut first, or the calls below would reach freed memory.
    ASSERT_FALSE(pRepository->Reload().IsFailed());
    EXPECT_EQ(pInclude->GetData(), nullptr);
    EXPECT_EQ(pInclude->GetUrl(), "");
    EXPECT_EQ(pGraph->GetData(), nullptr);
    // The write goes nowhere. The last check of this block reads the url from the new tree and
    // finds the demo value, not "nowhere".
    pGraph->SetUrl("nowhere");
    EXPECT_EQ(pVersion->GetMinor(), 0u);
    EXPECT_EQ(pRoot->GetIncludes()->Count(), 0u);
    EXPECT_EQ(RootOf(pRepository)->GetVexograph()->GetUrl(), "demo.vexograph");

    // The second half uses an include of the new document, this time created and named rather than
    // loaded, and ends the repository instead of reloading it.
    pInclude = RootOf(pRepository)->GetIncludes()->Create()->GetCreateObject();
    pInclude->SetName("late");
    pRepository.reset();
    EXPECT_EQ(pInclude->GetData(), nullptr);
    // The name "late" was stored in the document and not in the model, so it is gone with the
    // repository and the fallback takes its place.
    EXPECT_EQ(pInclude->GetObjectName(), "Unnamed_SessionInclude");
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
