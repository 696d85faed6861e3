// The remote-connection model and its repository: the cleared document,
// save and load round trips (the format has no file version), the example
// file byte for byte, connection properties and names, the malformed
// variants, and saving without a document in every repository of these
// files.
#include "config_test_support.h"

#include <functional>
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

// Both paths are macros that have to expand to string literals. The malformed inputs are read from
// below g_strFiles, the well-formed example from below g_strExamples.
const std::string g_strFiles = VEXOXMLBINDING_TEST_FILES;
const std::string g_strExamples = VEXO_EXAMPLE_FORMATS;

std::shared_ptr<IRemoteModel> RootOf(const std::shared_ptr<cRemoteModelRepository>& pRepository)
{
    return RootAs<IRemoteModel>(pRepository);
}

// GoogleTest builds a new fixture object for each test, so m_oDir is new each time and tests can
// reuse file names such as "saved.xml". InitXml runs before the test body because the tests use
// the XML layer from their first lines on.
class RemoteModelTest : public ::testing::Test
{
protected:
    void SetUp() override { InitXml(); }

    cTempDir m_oDir;
};

TEST_F(RemoteModelTest, ClearedRepositorySavesLoadsAndSavesAgain)
{
    auto pRepository = std::make_shared<cRemoteModelRepository>();
    // Clear gives the new repository its empty document. Without it a save would end in
    // ERR_NOT_INITIALIZED, as SavingWithoutADocumentKeepsTheTarget shows.
    ASSERT_FALSE(pRepository->Clear().IsFailed());
    const std::shared_ptr<IRemoteModel> pRemote = RootOf(pRepository);
    EXPECT_EQ(pRemote->GetObjectName(), "SessionRemoteConnection");
    EXPECT_EQ(pRemote->GetSessionRemoteConnections()->Count(), 0u);
    EXPECT_EQ(pRemote->GetSessionRemoteConnections()->GetHash(), 0u);
    EXPECT_EQ(ChildrenOf(*pRemote, true), std::vector<std::string>{"session_remote_connections"});
    // The whole text is compared, so the declaration, the two-space indent, the short form of the
    // empty list and the final line break all count. The name is the default one and not an empty
    // text.
    const std::string strEmpty = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
                                 "<remote xmlns=\"vexo/xsd/remote\">\n"
                                 "  <name>SessionRemoteConnection</name>\n"
                                 "  <session_remote_connections/>\n</remote>\n";
    EXPECT_EQ(SavedText(*pRepository, m_oDir.File("empty.xml")), strEmpty);

    // The connection model is bound to the repository's document: what the setters change here
    // turns up in one.xml, without any further step to hand it over.
    const auto pConnection = pRemote->GetSessionRemoteConnections()->Create()->GetCreateObject();
    pConnection->SetUrl("http://host:1/vexo");
    pConnection->SetConnected(true);
    // These bytes are the reference for the two later saves, one after Load and one after Reload.
    const std::string strSaved = SavedText(*pRepository, m_oDir.File("one.xml"));

    // What Save wrote loads again through Load, and saves the same bytes.
    auto pReloaded = std::make_shared<cRemoteModelRepository>();
    const tResult oLoad = pReloaded->Load(m_oDir.File("one.xml"), false);
    ASSERT_FALSE(oLoad.IsFailed()) << oLoad.GetDescription();
    EXPECT_EQ(RootOf(pReloaded)->GetSessionRemoteConnections()->Get(0)->GetUrl(),
              "http://host:1/vexo");
    EXPECT_TRUE(RootOf(pReloaded)->GetSessionRemoteConnections()->Get(0)->GetConnected());
    EXPECT_EQ(SavedText(*pReloaded, m_oDir.File("two.xml")), strSaved);
    // Reload takes no path. one.xml and two.xml hold the same bytes by now, so the last comparison
    // holds whichever of the two is read again.
    ASSERT_FALSE(pReloaded->Reload().IsFailed());
    EXPECT_EQ(SavedText(*pReloaded, m_oDir.File("three.xml")), strSaved);
}

TEST_F(RemoteModelTest, ExampleFileRoundTripsByteForByte)
{
    const std::string strPath = g_strExamples + "/remote_connections.xml";
    // The example is compared as raw text, so it has to stay in exactly the form the writer
    // produces. A changed indent or a reordered element would still load but fail the comparison
    // below.
    const std::string strText = ReadFile(strPath);
    auto pRepository = LoadInto<cRemoteModelRepository>(strPath);
    const std::shared_ptr<IRemoteModel> pRemote = RootOf(pRepository);
    EXPECT_EQ(NamesOf(pRemote->GetSessionRemoteConnections()),
              (std::vector<std::string>{"bench", "vehicle"}));
    // The tree is described before the save and compared with the tree of a second repository that
    // loads the saved file. This checks the models as well as the bytes.
    const std::vector<std::string> vecTree = Describe(*pRemote);
    EXPECT_EQ(SavedText(*pRepository, m_oDir.File("saved.xml")), strText);
    auto pReloaded = LoadInto<cRemoteModelRepository>(m_oDir.File("saved.xml"));
    EXPECT_EQ(Describe(*RootOf(pReloaded)), vecTree);
}

TEST_F(RemoteModelTest, ConnectionPropertiesAndNames)
{
    auto pRepository = std::make_shared<cRemoteModelRepository>();
    pRepository->Clear();
    const std::shared_ptr<IRemoteModel> pRemote = RootOf(pRepository);
    const std::shared_ptr<ISessionRemoteConnectionModel> pConnection =
        pRemote->GetSessionRemoteConnections()->Create()->GetCreateObject();
    EXPECT_EQ(pConnection->GetObjectName(), "SessionRemoteConnection");
    EXPECT_EQ(pConnection->GetMetaType(), "session_remote_connection");
    EXPECT_EQ(pRemote->GetMetaType(), "remote");

    std::vector<std::string> vecMeta;
    // The callback gets the default value, not the current one. The order of the calls is also the
    // order of the indexes used further down: 0 is Name, 1 is Url, 2 is Connected and 3 is Status.
    pConnection->GetPropertiesMeta(
        [&](const std::string& strName, const vexo_util::cVariant& oDefault)
        { vecMeta.push_back(strName + "=" + ant::TextOf(oDefault)); });
    EXPECT_EQ(vecMeta, (std::vector<std::string>{"Name=SessionRemoteConnection", "Url=",
                                                 "Connected=false", "Status="}));
    std::vector<std::string> vecRootMeta;
    pRemote->GetPropertiesMeta([&](const std::string& strName, const vexo_util::cVariant& oDefault)
                               { vecRootMeta.push_back(strName + "=" + ant::TextOf(oDefault)); });
    // The list of connections is a child of the root and not a property, so index 0 is the root's
    // last valid index.
    EXPECT_EQ(vecRootMeta, std::vector<std::string>{"Name=SessionRemoteConnection"});

    // The new connection's four values through GetProperty.
    const std::vector<std::string> vecValues{"SessionRemoteConnection", "", "false", ""};
    for (tUInt32 ui32Index = 0; ui32Index < 4; ++ui32Index)
    {
        // A new variant in each round keeps the value of the previous property from satisfying the
        // check.
        vexo_util::cVariant oValue;
        ASSERT_FALSE(pConnection->GetProperty(ui32Index, oValue).IsFailed());
        EXPECT_EQ(ant::TextOf(oValue), vecValues[ui32Index]) << ui32Index;
    }

    ASSERT_FALSE(pConnection->SetProperty(2, vexo_util::cVariant(true)).IsFailed());
    vexo_util::cVariant oConnected;
    ASSERT_FALSE(pConnection->GetProperty(2, oConnected).IsFailed());
    // A text comparison could not tell a bool from the string "true", so the type is compared with
    // that of a variant built from a bool.
    EXPECT_EQ(oConnected.GetType(), vexo_util::cVariant(true).GetType());
    EXPECT_TRUE(oConnected.GetBool());
    // Status is a text property. The number 3 is accepted and converted, and the typed getter then
    // returns "3".
    ASSERT_FALSE(pConnection->SetProperty(3, vexo_util::cVariant(static_cast<tInt32>(3))).IsFailed());
    EXPECT_EQ(pConnection->GetStatus(), "3");
    // The searched text spans the line break and the indent, so it also proves that status
    // directly follows connected. Being different from npos means that it was found.
    EXPECT_NE(SavedText(*pRepository, m_oDir.File("c.xml"))
                  .find("<connected>true</connected>\n      <status>3</status>"),
              std::string::npos);

    // The connection has the indexes 0 to 3 and the root has just 0, so 4 and 1 are the first ones
    // past the end.
    EXPECT_EQ(pConnection->SetProperty(4, vexo_util::cVariant("x")), ERR_NOT_FOUND);
    EXPECT_EQ(pRemote->SetProperty(1, vexo_util::cVariant("x")), ERR_NOT_FOUND);
    // An empty variant is refused even at a valid index, and the name keeps its old value.
    EXPECT_EQ(pConnection->SetProperty(0, vexo_util::cVariant()), ERR_EMPTY);
    EXPECT_EQ(pConnection->GetName(), "SessionRemoteConnection");

    // With an empty name, GetObjectName falls back to "Unnamed_" and a type name. The stored name
    // stays empty; the fallback is made up when it is asked for.
    pConnection->SetName("");
    EXPECT_EQ(pConnection->GetObjectName(), "Unnamed_SessionRemoteConnection");
    pRemote->SetName("");
    EXPECT_EQ(pRemote->GetObjectName(), "Unnamed_Remote");
    ASSERT_FALSE(pRemote->SetProperty(0, vexo_util::cVariant("Front end")).IsFailed());
    EXPECT_EQ(pRemote->GetObjectName(), "Front end");

    EXPECT_EQ(std::make_shared<cRemoteModel>(nullptr)->GetObjectName(), "Unnamed_Remote");
    // A model built on nullptr has no data behind it. Getters return fallbacks, and a setter drops
    // its value: after SetConnected(true) there is still no data object.
    const auto pUnbound = std::make_shared<cSessionRemoteConnectionModel>(nullptr);
    EXPECT_EQ(pUnbound->GetObjectName(), "Unnamed_SessionRemoteConnection");
    EXPECT_FALSE(pUnbound->GetConnected());
    pUnbound->SetConnected(true);
    EXPECT_EQ(pUnbound->GetData(), nullptr);
}

TEST_F(RemoteModelTest, MalformedFilesKeepTheHeldDocument)
{
    struct tCase
    {
        const char* strFile;
        std::string strText; ///< the binding's text; %s: the file's path
    };
    const std::vector<tCase> vecCases{
        {"file_version.xml", "expected element 'vexo/xsd/remote#name'"},
        {"external_entity.xml",
         "%s:2:10 error: a DOCTYPE is not accepted (no DTD, no entity declarations)"},
        {"not_well_formed.xml", "%s:4:3 error: expected end of tag 'name'"},
    };
    // One repository goes through all the cases, so each failed load meets a document that is
    // already held.
    auto pRepository = LoadInto<cRemoteModelRepository>(g_strExamples + "/remote_connections.xml");
    const std::string strHeld = SavedText(*pRepository, m_oDir.File("held.xml"));
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strFile);
        const std::string strPath = g_strFiles + "/session/" + sCase.strFile;
        ExpectLoadFails(*pRepository, strPath, sCase.strText, "modelrepository_remote_model");
        // The save overwrites held.xml, but the comparison uses the text kept in strHeld from
        // before the first failed load.
        EXPECT_EQ(SavedText(*pRepository, m_oDir.File("held.xml")), strHeld);
        // Loading the good file again shows that the repository still works after a failure, and
        // gives the next case the same starting point.
        ASSERT_FALSE(pRepository->Load(g_strExamples + "/remote_connections.xml", false).IsFailed());
    }
}

/// Every repository of these files refuses to save before it holds a
/// document, and the target stays as it was.
TEST_F(RemoteModelTest, SavingWithoutADocumentKeepsTheTarget)
{
    // strKind is also the word expected in the error text, as in "No layout document to save".
    // fnMake returns the base type, so one loop can drive four different repositories.
    struct tCase
    {
        const char* strKind;
        std::function<std::shared_ptr<ant::cBaseModelRepository>()> fnMake;
    };
    // The repositories are made without a call to Clear or Load, which is the state under test.
    const std::vector<tCase> vecCases{
        {"session", []() { return std::make_shared<cSessionModelRepository>(); }},
        {"remote-connection", []() { return std::make_shared<cRemoteModelRepository>(); }},
        {"layout", []() { return std::make_shared<cLayoutModelRepository>(); }},
        {"property", []() { return std::make_shared<cPropertiesModelRepository>(); }},
    };
    const std::string strTarget = m_oDir.File("target");
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strKind);
        // The target is written anew for each case, so a repository that damaged it cannot
        // influence the check of the next one.
        WriteFile(strTarget, "keep me");
        const std::shared_ptr<ant::cBaseModelRepository> pRepository = sCase.fnMake();
        // The direct call gets its own file because opening an ofstream already empties the file.
        // On the target this would destroy the text that has to survive.
        std::ofstream oStream(m_oDir.File("direct"));
        const tResult oDirect = pRepository->SaveModel(oStream);
        EXPECT_EQ(oDirect, ERR_NOT_INITIALIZED);
        EXPECT_EQ(std::string(oDirect.GetDescription()),
                  std::string("No ") + sCase.strKind + " document to save");
        EXPECT_STREQ(oDirect.GetFunction(), "SaveModel");
        // Save must notice the missing document before it opens the target for writing. Otherwise
        // the file would be empty by the time the error comes back, and "keep me" would be gone.
        EXPECT_EQ(pRepository->Save(strTarget), ERR_NOT_INITIALIZED);
        EXPECT_EQ(ReadFile(strTarget), "keep me");
    }
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
