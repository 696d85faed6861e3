// The system model and its repository: properties, look-ups, the file
// version child, loading and saving (the demo file byte for byte), the
// malformed variants, and models held across loads.
#include "model_fakes.h"
#include "system_test_support.h"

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

// Both paths come from macros set by the build: the folder with the malformed files and the demo
// file that must survive a round trip.
const std::string g_strFiles = VEXOXMLBINDING_TEST_FILES;
const std::string g_strDemo = VEXO_DEMO_SYSTEM_FILE;

// Saves and returns what is in the file afterwards. It uses EXPECT because the ASSERT macros need
// a function that returns void, so after a failed save it still goes on to read the path.
std::string SavedText(cSystemModelRepository& oRepository, const std::string& strPath)
{
    const tResult oResult = oRepository.Save(strPath);
    EXPECT_FALSE(oResult.IsFailed()) << oResult.GetDescription();
    return ReadFile(strPath);
}

class SystemModelTest : public ::testing::Test
{
protected:
    void SetUp() override { InitXml(); }

    // Each test gets its own fixture object and with it its own directory, so file names may
    // repeat between tests.
    cTempDir m_oDir;
};

TEST_F(SystemModelTest, DemoFileRoundTripsByteForByte)
{
    const std::string strDemo = ReadFile(g_strDemo);
    // Guards the comparison below, which two empty texts would also pass.
    ASSERT_FALSE(strDemo.empty());
    auto pRepository = LoadSystem(g_strDemo);
    const std::shared_ptr<ISystemModel> pSystem = RootOf(pRepository);
    ASSERT_TRUE(pSystem);
    EXPECT_EQ(pSystem->GetEnvironment()->Count(), 2u);
    EXPECT_EQ(pSystem->GetDependencies()->Count(), 2u);
    EXPECT_EQ(pSystem->GetPlugins()->Count(), 2u);
    EXPECT_EQ(pSystem->GetDebugPlugins()->Count(), 1u);
    EXPECT_EQ(pSystem->GetServices()->Count(), 3u);
    // Taken before saving, to be compared with the tree of the reloaded file. The bytes show that
    // the text is right, the description that the models built from it are.
    const std::vector<std::string> vecTree = Describe(*pSystem);

    const std::string strSaved = SavedText(*pRepository, m_oDir.File("saved.vexosystem"));
    EXPECT_EQ(strSaved, strDemo);
    auto pReloaded = LoadSystem(m_oDir.File("saved.vexosystem"), strSaved);
    EXPECT_EQ(Describe(*RootOf(pReloaded)), vecTree);
    // The second save starts from a file the repository wrote itself, so a change that builds up
    // with each round would show here.
    EXPECT_EQ(SavedText(*pReloaded, m_oDir.File("again.vexosystem")), strDemo);
}

// A file without the optional element and one with an empty element must give equal models. The
// text changes on the first save, but the tree and the hash must not.
TEST_F(SystemModelTest, VariantWithoutDebugPluginsReloadsModelEqual)
{
    std::string strText = ReadFile(g_strDemo);
    const std::size_t nBegin = strText.find("  <debug_plugins>");
    const std::size_t nEnd = strText.find("</debug_plugins>\n");
    ASSERT_NE(nBegin, std::string::npos);
    // The closing tag and its line break are 17 characters long, so the erased range ends right
    // after them. It begins at the indentation, so no blank remains are left in the text.
    strText.erase(nBegin, nEnd + 17 - nBegin);
    auto pRepository = LoadSystem(m_oDir.File("variant.vexosystem"), strText);
    const std::vector<std::string> vecTree = Describe(*RootOf(pRepository));
    const std::size_t nHash = RootOf(pRepository)->GetHash();

    const std::string strSaved = SavedText(*pRepository, m_oDir.File("variant_saved.vexosystem"));
    EXPECT_NE(strSaved.find("  </plugins>\n  <debug_plugins/>\n  <services>"), std::string::npos)
        << strSaved;
    auto pReloaded = LoadSystem(m_oDir.File("variant_saved.vexosystem"), strSaved);
    EXPECT_EQ(Describe(*RootOf(pReloaded)), vecTree);
    // The two models come from different documents, so equal hashes also show that the hash
    // depends on the content and not on addresses.
    EXPECT_EQ(RootOf(pReloaded)->GetHash(), nHash);
}

TEST_F(SystemModelTest, EmptyModelIsWrittenInFull)
{
    auto pRepository = std::make_shared<cSystemModelRepository>();
    // Clear gives the repository a default document. A newly made repository has none, and saving
    // it would fail with ERR_NOT_INITIALIZED.
    ASSERT_FALSE(pRepository->Clear().IsFailed());
    EXPECT_EQ(RootOf(pRepository)->GetObjectName(), "System configuration");
    // The complete text is compared, so the order of the elements, the indentation, the XML
    // declaration and the short form of empty elements are all fixed by this test.
    EXPECT_EQ(SavedText(*pRepository, m_oDir.File("empty.vexosystem")),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
              "<system xmlns=\"vexo/xsd/system\">\n"
              "  <file_version>\n    <major>1</major>\n    <minor>0</minor>\n  </file_version>\n"
              "  <name>System configuration</name>\n  <description/>\n  <environment/>\n  "
              "<dependencies/>\n"
              "  <plugins/>\n  <debug_plugins/>\n  <services/>\n</system>\n");
}

TEST_F(SystemModelTest, PropertiesOfTheSystem)
{
    auto pRepository = std::make_shared<cSystemModelRepository>();
    pRepository->Clear();
    const std::shared_ptr<ISystemModel> pSystem = RootOf(pRepository);
    // Index 7 does not exist, but the empty variant is noticed first. Only the next call, which
    // has a value, gets as far as the index.
    EXPECT_EQ(pSystem->SetProperty(7, vexo_util::cVariant()), ERR_EMPTY);
    EXPECT_EQ(pSystem->SetProperty(7, vexo_util::cVariant("v")), ERR_NOT_FOUND);
    ASSERT_FALSE(pSystem->SetProperty(1, vexo_util::cVariant(static_cast<tInt32>(42))).IsFailed());
    EXPECT_EQ(pSystem->GetDescription(), "42");
    vexo_util::cVariant oValue("kept");
    EXPECT_EQ(pSystem->GetProperty(2, oValue), ERR_NOT_FOUND);
    EXPECT_EQ(ant::TextOf(oValue), "kept");
    // An empty name is accepted and stored. The substitute appears only when the model is asked
    // for its object name.
    pSystem->SetName("");
    EXPECT_EQ(pSystem->GetObjectName(), "Unnamed_System");
    ASSERT_FALSE(pSystem->SetProperty(0, vexo_util::cVariant("Renamed")).IsFailed());
    EXPECT_EQ(pSystem->GetObjectName(), "Renamed");

    // The file version child is bound to the element inside the document, so a change made through
    // it is saved with the system.
    ASSERT_FALSE(pSystem->GetFileVersion()->SetProperty(0, vexo_util::cVariant("7")).IsFailed());
    EXPECT_NE(SavedText(*pRepository, m_oDir.File("seven.vexosystem")).find("<major>7</major>"),
              std::string::npos);

    // A replaced file version changes the model tree only.
    xsdsystem::File_version_system oSeparate(3u, 4u);
    const auto pSeparate = std::make_shared<cFileVersionSystemModel>(&oSeparate);
    pSystem->SetFileVersion(pSeparate);
    EXPECT_EQ(pSystem->GetFileVersion(), pSeparate);
    // The replacement holds 3 and 4, but its element is not part of the document, so the saved
    // file still has the 7 written before.
    EXPECT_NE(SavedText(*pRepository, m_oDir.File("seven.vexosystem")).find("<major>7</major>"),
              std::string::npos);
}

TEST_F(SystemModelTest, LookUpsOfServices)
{
    // The service looked for stands in the middle and has an object id unlike its class id, so a
    // search that checked only the ends or the wrong field would fail.
    auto pRepository = LoadSystem(
        m_oDir.File("s.vexosystem"),
        SystemDocument(SystemBody(ServiceElement("a.cid", "a") + ServiceElement("clock.cid", "b") +
                                  ServiceElement("c.cid", "c"))));
    const std::shared_ptr<ISystemModel> pSystem = RootOf(pRepository);
    EXPECT_TRUE(pSystem->ContainsServiceCID("clock.cid"));
    // The comparison respects case, and an empty class id matches none of these services.
    EXPECT_FALSE(pSystem->ContainsServiceCID("Clock.cid"));
    EXPECT_FALSE(pSystem->ContainsServiceCID(""));

    // Services without a linked description are skipped.
    EXPECT_FALSE(pSystem->ContainsServiceIID("clock.iid"));
    // The fake takes two lists of interface ids. Only an id from the first makes the look-up
    // succeed; "kernel.iid" from the second must not be found.
    auto pDescription = std::make_shared<cFakeServiceDescription>(
        std::vector<std::string>{"clock.iid"}, std::vector<std::string>{"kernel.iid"});
    pSystem->GetServices()->Get(1)->SetServiceDescription(pDescription);
    EXPECT_TRUE(pSystem->ContainsServiceIID("clock.iid"));
    EXPECT_FALSE(pSystem->ContainsServiceIID("kernel.iid"));
    // The service holds its description weakly and this was the last owner, so the look-up falls
    // back to skipping the service.
    pDescription.reset();
    EXPECT_FALSE(pSystem->ContainsServiceIID("clock.iid"));

    auto pEmpty = std::make_shared<cSystemModelRepository>();
    pEmpty->Clear();
    EXPECT_FALSE(RootOf(pEmpty)->ContainsServiceCID("clock.cid"));
}

TEST_F(SystemModelTest, MalformedFilesKeepTheHeldDocument)
{
    // One malformed file and the text its load error must carry. In the cases with "%s" the error
    // also names a position, given as line and column after the path.
    struct tCase
    {
        const char* strFile;
        std::string strText; ///< the binding's text; %s: the file's path
    };
    const std::vector<tCase> vecCases{
        {"not_well_formed.vexosystem", "%s:6:3 error: expected end of tag 'name'"},
        {"no_services.vexosystem", "expected element 'vexo/xsd/system#services'"},
        {"second_name.vexosystem", "expected element 'vexo/xsd/system#description'"},
        {"wrong_root.vexosystem",
         "expected element 'vexo/xsd/system#system' instead of 'vexo/xsd/system#session'"},
        {"wrong_namespace.vexosystem",
         "expected element 'vexo/xsd/system#system' instead of 'vexo/xsd/session#system'"},
        {"bad_xml_version.vexosystem",
         "%s:0:0 error: the document can not be read (an unsupported XML declaration?): "
         "implementation does not support the requested type of object or operation"},
        {"external_entity.vexosystem",
         "%s:2:10 error: a DOCTYPE is not accepted (no DTD, no entity declarations)"},
    };
    auto pRepository = LoadSystem(g_strDemo);
    // What the repository writes before any failure, used as the reference for each case.
    const std::string strHeld = SavedText(*pRepository, m_oDir.File("held.vexosystem"));
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strFile);
        const std::string strPath = g_strFiles + "/" + sCase.strFile;
        ExpectLoadFails(*pRepository, strPath, sCase.strText,
                        "vexoxsdsystem/model/modelrepository_system_model");
        // A failed load must leave the former document in place, so saving still gives the same
        // text.
        EXPECT_EQ(SavedText(*pRepository, m_oDir.File("held.vexosystem")), strHeld);
        // Loads the demo file anew so that each case starts from the same state, and shows that
        // the repository still works after a failure.
        ASSERT_FALSE(pRepository->Load(g_strDemo, false).IsFailed());
    }
}

TEST_F(SystemModelTest, SavingWithoutADocumentKeepsTheTarget)
{
    const std::string strTarget = m_oDir.File("target.vexosystem");
    WriteFile(strTarget, "keep me");
    auto pRepository = std::make_shared<cSystemModelRepository>();
    // Calls SaveModel directly to get its own error and text; the call of Save below must pass on
    // the same error code.
    std::ofstream oStream(m_oDir.File("direct.vexosystem"));
    const tResult oDirect = pRepository->SaveModel(oStream);
    EXPECT_EQ(oDirect, ERR_NOT_INITIALIZED);
    EXPECT_STREQ(oDirect.GetDescription(), "No system document to save");
    EXPECT_EQ(pRepository->Save(strTarget), ERR_NOT_INITIALIZED);
    // The missing document has to be noticed before the target is opened for writing, because
    // opening it would already have emptied the file.
    EXPECT_EQ(ReadFile(strTarget), "keep me");
}

/// Models held by the caller across reloads, other loads and the
/// repository's end are unbound before their document goes.
TEST_F(SystemModelTest, HeldModelsAreUnboundBeforeTheirDocumentGoes)
{
    auto pRepository = LoadSystem(g_strDemo);
    std::shared_ptr<IServiceModel> pService = RootOf(pRepository)->GetServices()->Get(0);
    std::shared_ptr<ILibraryModel> pLibrary =
        RootOf(pRepository)->GetDependencies()->Get(0)->GetLibraries()->Get(0);
    // The root is held as well. Reload creates a new root, and the old one has to end up empty and
    // not follow the new document.
    std::shared_ptr<ISystemModel> pRoot = RootOf(pRepository);
    ASSERT_FALSE(pRepository->Reload().IsFailed());
    EXPECT_EQ(pService->GetData(), nullptr);
    EXPECT_EQ(pLibrary->GetData(), nullptr);
    EXPECT_EQ(pLibrary->GetUrl(), "");
    EXPECT_EQ(pRoot->GetData(), nullptr);
    EXPECT_EQ(pRoot->GetServices()->Count(), 0u);
    EXPECT_NE(RootOf(pRepository), pRoot);
    EXPECT_EQ(RootOf(pRepository)->GetServices()->Get(0)->GetObjectid(), "kernel");

    pService = RootOf(pRepository)->GetServices()->Get(0);
    // Clear replaces the document just as loading does, so it has to unbind the held models too.
    pRepository->Clear();
    EXPECT_EQ(pService->GetData(), nullptr);

    // A model made by Create after loading must be known to the repository as well, or it would be
    // missed when the document goes.
    pService = RootOf(pRepository)->GetServices()->Create()->GetCreateObject();
    pService->SetObjectid("late");
    // This was the only owner, so the destructor runs here and has to unbind the models before the
    // document is destroyed. The id "late" can no longer be read, and the substitute name takes
    // its place.
    pRepository.reset();
    EXPECT_EQ(pService->GetData(), nullptr);
    EXPECT_EQ(pService->GetObjectName(), "Unnamed_Service");
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
