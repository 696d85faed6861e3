// The graph model repository and the two models at the top of a graph file:
// loading in document order with its events, the version check, files the
// binding cannot read, clear, reload and save, a save after a failed load,
// and the graph file and file-version models.
#include "config_test_support.h"
#include "graph_test_support.h"

#include <algorithm>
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

// Compared byte for byte, so it also fixes the indentation, the self-closing empty elements, the
// default version 1.0 and the final line break.
const std::string g_strEmptyWritten =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
    "<graph_file xmlns=\"vexo/xsd/graph\">\n"
    "  <file_version>\n    <major>1</major>\n    <minor>0</minor>\n  </file_version>\n"
    "  <name/>\n  <graphs/>\n  <streaming_graphs/>\n</graph_file>\n";

/// Records the repository events. Besides the root, the single children
/// made with it (the file version, the docks) are registered as well.
class cEventCodes final : public ant::IEventSink
{
public:
    // Splits the stream of events: registrations go to their own list, unregistrations are
    // dropped, and the remaining codes are kept together with the model they carry.
    tResult HandleEvent(ant::IEventSource*, tVoid* pEvent) override
    {
        // The cast is unchecked, so this sink may only be registered with a source that sends
        // repository events.
        const auto* pRepositoryEvent = static_cast<IModelRepositoryEvent*>(pEvent);
        const tInt32 nCode = pRepositoryEvent->GetEventCode();
        if (nCode == IModelRepositoryEvent::EVENT_RegisteredModel)
        {
            m_vecRegistered.push_back(pRepositoryEvent->GetModel().get());
        }
        else if (nCode != IModelRepositoryEvent::EVENT_UnregisteredModel)
        {
            m_vecCodes.push_back(nCode);
            m_vecModels.push_back(pRepositoryEvent->GetModel().get());
        }
        return ERR_NOERROR;
    }

    /// The events other than (un)registrations since the last call; checks
    /// that the root they carry, @p pRoot, was registered exactly once and
    /// last.
    std::vector<tInt32> Take(const IModel* pRoot = nullptr)
    {
        // Without a root nothing is checked and the call merely drains the record, which is how
        // tests discard events they do not care about.
        if (pRoot != nullptr)
        {
            EXPECT_EQ(std::count(m_vecRegistered.begin(), m_vecRegistered.end(), pRoot), 1);
            // The guard avoids calling back() on an empty vector, which is undefined; with no
            // registrations the comparison fails cleanly instead.
            EXPECT_EQ(m_vecRegistered.empty() ? nullptr : m_vecRegistered.back(), pRoot);
            for (const IModel* pModel : m_vecModels)
            {
                EXPECT_EQ(pModel, pRoot);
            }
        }
        std::vector<tInt32> vecCodes;
        // The swap hands over the codes and empties the member in one step. The other two lists
        // are cleared as well, so the next call sees only newer events.
        vecCodes.swap(m_vecCodes);
        m_vecModels.clear();
        m_vecRegistered.clear();
        return vecCodes;
    }

private:
    std::vector<tInt32> m_vecCodes;
    // Filled in step with m_vecCodes, one entry per code. The pointers are only compared and not
    // dereferenced, so it does not matter if a model has died since.
    std::vector<const IModel*> m_vecModels;
    std::vector<const IModel*> m_vecRegistered;
};

// Everything besides the version is complete, so a refused load can be put down to the version
// alone.
std::string FileWithVersion(const std::string& strMajor, const std::string& strMinor)
{
    return GraphDocument("<file_version><major>" + strMajor + "</major><minor>" + strMinor +
                         "</minor></file_version><name>F</name><graphs/><streaming_graphs/>");
}

// Lists the graphs before the streaming graphs, each in list order, and the prefix tells the two
// kinds apart. Returning a default tResult keeps the walk going.
std::vector<std::string> NamesOf(const IGraphFileModel& oFile)
{
    std::vector<std::string> vecNames;
    oFile.GetGraphs()->ForEach(
        [&](std::shared_ptr<IGraphModel>& pGraph)
        {
            vecNames.push_back("graph " + pGraph->GetName());
            return tResult();
        });
    oFile.GetStreamingGraphs()->ForEach(
        [&](std::shared_ptr<IStreamingGraphModel>& pGraph)
        {
            vecNames.push_back("streaming " + pGraph->GetName());
            return tResult();
        });
    return vecNames;
}

class GraphRepositoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitXml();
        m_pRepository = std::make_shared<cGraphModelRepository>();
        m_pEvents = std::make_shared<cEventCodes>();
        // Registered before the first load or clear, so that the record starts with the
        // repository's first event.
        m_pRepository->RegisterEventSink(m_pEvents);
    }

    // Returns the full path for loading. Writing the same name again replaces the file, as the
    // version test does for each case.
    std::string Write(const std::string& strName, const std::string& strText)
    {
        WriteFile(m_oDir.File(strName), strText);
        return m_oDir.File(strName);
    }

    // Asks the repository afresh on each call, so it follows a reload to the new root. It is empty
    // while no model is held.
    std::shared_ptr<IGraphFileModel> File() const
    {
        return std::dynamic_pointer_cast<IGraphFileModel>(m_pRepository->GetModel());
    }

    // Declared first and therefore destroyed last, after the repository that may still refer to
    // files in it.
    cTempDir m_oDir;
    std::shared_ptr<cGraphModelRepository> m_pRepository;
    std::shared_ptr<cEventCodes> m_pEvents;
};

TEST_F(GraphRepositoryTest, LoadListsTheGraphsInDocumentOrder)
{
    // B stands before A in the document, as S does before R, so sorting by name would show up in
    // the result.
    const std::string strText = GraphDocument(GraphFileBody(
        GraphElement("<name>B</name>" + GraphLists()) + GraphElement("<name>A</name>" + GraphLists()),
        StreamingGraphElement(StreamingGraphMembers()) +
            StreamingGraphElement("<name>R</name><streaming_sources/><streaming_dock_in_ports/>"
                                  "<streaming_dock_out_ports/><streaming_sinks/>"
                                  "<sample_streams/><connections/>")));
    const std::string strPath = Write("order.vexograph", strText);
    ASSERT_EQ(m_pRepository->Load(strPath, false), ERR_NOERROR);
    ASSERT_TRUE(File());
    EXPECT_EQ(NamesOf(*File()),
              (std::vector<std::string>{"graph B", "graph A", "streaming S", "streaming R"}));
    // File() supplies the root that Take() expects to have been registered once and last, after
    // the single children made with it.
    EXPECT_EQ(m_pEvents->Take(File().get()),
              std::vector<tInt32>{IModelRepositoryEvent::EVENT_Loaded});
    EXPECT_EQ(File()->GetRepository().lock(),
              std::static_pointer_cast<IModelRepository>(m_pRepository));
    EXPECT_EQ(File()->GetParent(), nullptr);
    EXPECT_EQ(m_pRepository->GetUrl(), strPath);
}

TEST_F(GraphRepositoryTest, ClearAndReloadEachRegisterOneNewRoot)
{
    ASSERT_EQ(m_pRepository->Clear(), ERR_NOERROR);
    EXPECT_EQ(m_pEvents->Take(File().get()),
              std::vector<tInt32>{IModelRepositoryEvent::EVENT_Cleared});
    EXPECT_EQ(m_pRepository->GetUrl(), "");
    // without a URL a reload clears
    ASSERT_EQ(m_pRepository->Reload(), ERR_NOERROR);
    EXPECT_EQ(m_pEvents->Take(File().get()),
              std::vector<tInt32>{IModelRepositoryEvent::EVENT_Cleared});

    const std::string strPath = Write("a.vexograph", GraphFileOf("<name>G</name>" + GraphLists()));
    ASSERT_EQ(m_pRepository->Load(strPath, false), ERR_NOERROR);
    // Throws away the events of the load so that the next Take() sees the reload alone.
    m_pEvents->Take();
    // a reload reads the file as it is now, without the version check
    WriteFile(strPath, GraphDocument("<file_version><major>7</major><minor>0</minor>"
                                     "</file_version><name>F</name><graphs/><streaming_graphs/>"));
    // Holding the old root keeps its address in use, so the inequality below cannot fail by the
    // new root landing in the same memory.
    const std::shared_ptr<IModel> pBefore = m_pRepository->GetModel();
    ASSERT_EQ(m_pRepository->Reload(), ERR_NOERROR);
    // A reload from a URL reports EVENT_Updated, not EVENT_Loaded; without a URL it reported
    // EVENT_Cleared.
    EXPECT_EQ(m_pEvents->Take(File().get()),
              std::vector<tInt32>{IModelRepositoryEvent::EVENT_Updated});
    EXPECT_NE(m_pRepository->GetModel(), pBefore);
    // Major version 7 gets in because a reload skips the check; a strict Load() refuses a foreign
    // major version.
    EXPECT_EQ(File()->GetFileVersion()->GetMajor(), 7u);
    EXPECT_EQ(File()->GetGraphs()->Count(), 0u);
}

TEST_F(GraphRepositoryTest, TheOldTreeIsUnboundBeforeItsDocumentGoes)
{
    const std::string strPath =
        Write("a.vexograph", GraphFileOf("<name>G</name>" + GraphLists(FilterElement("f"))));
    ASSERT_EQ(m_pRepository->Load(strPath, false), ERR_NOERROR);
    // Models from three levels of the old tree are held so that they outlive the reload, which
    // replaces the document they were bound to.
    std::shared_ptr<IGraphFileModel> pOld = File();
    std::shared_ptr<IGraphModel> pGraph = pOld->GetGraphs()->Get(0);
    std::shared_ptr<IFileVersionGraphModel> pVersion = pOld->GetFileVersion();
    ASSERT_TRUE(pGraph);
    ASSERT_EQ(m_pRepository->Reload(), ERR_NOERROR);
    // Unbinding reaches the whole held tree: the data pointers become null, the graph list is
    // empty, and names read as "" or as the fallback.
    EXPECT_EQ(pOld->GetData(), nullptr);
    EXPECT_EQ(pOld->GetGraphs()->Count(), 0u);
    EXPECT_EQ(pGraph->GetData(), nullptr);
    EXPECT_EQ(pGraph->GetName(), "");
    EXPECT_EQ(pVersion->GetData(), nullptr);
    EXPECT_EQ(pVersion->GetObjectName(), "Unnamed_FileVersionGraph");
    // Writing to an unbound model must be harmless, and the new tree must still list "graph G",
    // not "graph late".
    pGraph->SetName("late");
    EXPECT_EQ(NamesOf(*File()), (std::vector<std::string>{"graph G"}));

    // a second file replaces the first document as well
    const std::string strOther = Write("b.vexograph", GraphFileOf("<name>H</name>" + GraphLists()));
    pOld = File();
    ASSERT_EQ(m_pRepository->Load(strOther, false), ERR_NOERROR);
    EXPECT_EQ(pOld->GetData(), nullptr);
    EXPECT_EQ(NamesOf(*File()), (std::vector<std::string>{"graph H"}));
    // The graph outlives even its repository and must still report no data instead of a dangling
    // pointer.
    m_pRepository.reset();
    EXPECT_EQ(pGraph->GetData(), nullptr);
}

TEST_F(GraphRepositoryTest, VersionCheckAndMissingFiles)
{
    struct tCase
    {
        const char* strMajor;
        const char* strMinor;
        tInt32 nStrict;
    };
    // Only 1.0 passes the strict load. A lower major, a higher major and a higher minor version
    // each give -44, so the minor version counts too.
    const std::vector<tCase> vecCases{
        {"1", "0", 0}, {"0", "0", -44}, {"2", "0", -44}, {"1", "1", -44}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(std::string(sCase.strMajor) + "." + sCase.strMinor);
        const std::string strPath = Write("v.vexograph", FileWithVersion(sCase.strMajor, sCase.strMinor));
        // A new repository per case means that its model can only come from this load, and the
        // fixture's own repository stays untouched for the event check at the end.
        auto pRepository = std::make_shared<cGraphModelRepository>();
        EXPECT_EQ(pRepository->Load(strPath, false).GetErrorCode().value, sCase.nStrict);
        EXPECT_EQ(static_cast<tBool>(pRepository->GetModel()), sCase.nStrict == 0);
        // the tolerance flag only logs the mismatch
        cLogCapture oLog;
        // The log capture starts after the strict attempt, so it counts only lines from this
        // tolerant load: none for 1.0 and exactly one for each mismatch.
        ASSERT_EQ(pRepository->Load(strPath, true), ERR_NOERROR);
        EXPECT_EQ(oLog.Lines().size(), sCase.nStrict == 0 ? 0u : 1u);
        const auto pFile = std::dynamic_pointer_cast<IGraphFileModel>(pRepository->GetModel());
        ASSERT_TRUE(pFile);
        EXPECT_EQ(std::to_string(pFile->GetFileVersion()->GetMajor()), sCase.strMajor);
    }

    // An empty path gives the same error code as a path without a file; in the second case the
    // description also carries the full path.
    EXPECT_EQ(m_pRepository->Load("", false), ERR_FILE_NOT_FOUND);
    const tResult oMissing = m_pRepository->Load(m_oDir.File("none.vexograph"), false);
    EXPECT_EQ(oMissing, ERR_FILE_NOT_FOUND);
    EXPECT_EQ(std::string(oMissing.GetDescription()),
              "File not found: " + m_oDir.File("none.vexograph"));
    EXPECT_FALSE(m_pRepository->GetModel());
    // Neither failed load may leave a model behind or send an event such as EVENT_Loaded.
    EXPECT_EQ(m_pEvents->Take(), std::vector<tInt32>{});
}

TEST_F(GraphRepositoryTest, UnreadableFilesFailWithTheBindingsText)
{
    const std::string strHeld = Write("held.vexograph", GraphFileOf("<name>G</name>" + GraphLists()));
    ASSERT_EQ(m_pRepository->Load(strHeld, false), ERR_NOERROR);
    struct tCase
    {
        const char* strName;
        std::string strText;
    };
    // The cases are a document cut off after an open tag, one cut off inside a tag, one without
    // the required name, and one with another root. The percent sign in a file name would be
    // garbled wherever a path were used as a printf format. The replace works on fixed offsets
    // into GraphDocument's text, so changing its opening shifts the cut.
    const std::vector<tCase> vecCases{
        {"syntax.vexograph", "<?xml version=\"1.0\"?>\n<graph_file xmlns=\"vexo/xsd/graph\"><name>"},
        {"50%_done.vexograph", "<?xml version=\"1.0\"?>\n<graph_file"},
        {"no_name.vexograph",
         GraphDocument("<file_version><major>1</major><minor>0</minor></file_version>"
                       "<graphs/><streaming_graphs/>")},
        {"wrong_root.vexograph", FileWithVersion("1", "0").replace(39, 10, "system")}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        const std::string strPath = Write(sCase.strName, sCase.strText);
        // The expected text comes from parsing the same file directly with the same flags, so the
        // test does not hard-code the parser's wording. An empty text would mean that the file
        // parsed after all, which the assertion below rules out.
        const std::string strExpected = BindingError(
            [&]() { xsdgraph::parseGraph_file(strPath, ant::g_nBindingReadFlags); });
        ASSERT_FALSE(strExpected.empty());
        ExpectLoadFails(*m_pRepository, strPath, strExpected, "modelrepository_graph_model");
        // Puts the held file back in place so that each case starts from the same loaded state.
        ASSERT_EQ(m_pRepository->Load(strHeld, false), ERR_NOERROR);
    }
}

TEST_F(GraphRepositoryTest, SaveAfterAFailedLoadKeepsTheFile)
{
    const std::string strHeld = Write("held.vexograph", GraphFileOf("<name>G</name>" + GraphLists()));
    ASSERT_EQ(m_pRepository->Load(strHeld, false), ERR_NOERROR);
    // An empty path saves to the current URL. This first save brings the file into the writer's
    // own layout; without it the later byte comparison would trip over the layout of the test's
    // input.
    ASSERT_EQ(m_pRepository->Save(""), ERR_NOERROR);
    const std::string strHeldBytes = ReadFile(strHeld);
    const std::string strBroken = "<?xml version=\"1.0\"?>\n<graph_file";
    const std::string strPath = Write("broken.vexograph", strBroken);
    ASSERT_EQ(m_pRepository->Load(strPath, false), ERR_OPEN_FAILED);
    // The held graph file stays, with its URL: a save writes it to its own file.
    ASSERT_TRUE(m_pRepository->GetModel());
    EXPECT_EQ(m_pRepository->GetUrl(), strHeld);
    // The URL still names the held file, so this save must rewrite that file with identical bytes
    // and leave the broken one as it was.
    EXPECT_EQ(m_pRepository->Save(""), ERR_NOERROR);
    EXPECT_EQ(ReadFile(strHeld), strHeldBytes);
    EXPECT_EQ(ReadFile(strPath), strBroken);

    std::ofstream oNothing;
    auto pNew = std::make_shared<cGraphModelRepository>();
    // A repository that has loaded nothing has no model to write, and this is reported before the
    // unopened stream matters.
    EXPECT_EQ(pNew->SaveModel(oNothing), ERR_NOT_INITIALIZED);
}

TEST_F(GraphRepositoryTest, TheEmptyFileIsWrittenInFullAndLoadsAgain)
{
    ASSERT_EQ(m_pRepository->Clear(), ERR_NOERROR);
    const std::string strPath = m_oDir.File("empty.vexograph");
    // The text is saved to strPath as well as returned, which is why the next line can load it
    // from there.
    EXPECT_EQ(SavedText(*m_pRepository, strPath), g_strEmptyWritten);
    ASSERT_EQ(m_pRepository->Load(strPath, false), ERR_NOERROR);
    EXPECT_EQ(File()->GetObjectName(), "Unnamed_GraphFile");
    EXPECT_EQ(NamesOf(*File()), std::vector<std::string>{});

    File()->SetName("Edited");
    EXPECT_NE(SavedText(*m_pRepository, strPath).find("<name>Edited</name>"), std::string::npos);
    // Saving to the path it was loaded from leaves the URL as it is.
    EXPECT_EQ(m_pRepository->GetUrl(), strPath);
}

TEST(GraphFileModelTest, PropertiesNamesAndChildren)
{
    // The model works directly on this element without owning it, so the element is declared first
    // and outlives the model.
    xsdgraph::Graph_file oElement = cGraphFileModelHelper::CreateEmptyDataObject();
    cGraphFileModel oFile(&oElement);
    EXPECT_EQ(oFile.GetMetaType(), "graph_file");
    EXPECT_EQ(oFile.GetObjectName(), "Unnamed_GraphFile");
    // The name at index 0 is the only property; version and graph lists are children, so index 1
    // is already out of range.
    ASSERT_EQ(oFile.CountProperties(), 1u);
    vexo_util::cVariant oValue;
    ASSERT_EQ(oFile.GetProperty(0, oValue), ERR_NOERROR);
    EXPECT_EQ(ant::TextOf(oValue), "");
    const tResult oMissing = oFile.GetProperty(1, oValue);
    EXPECT_EQ(oMissing, ERR_NOT_FOUND);
    EXPECT_STREQ(oMissing.GetDescription(), "Property not found");
    const tResult oEmpty = oFile.SetProperty(0, vexo_util::cVariant());
    EXPECT_EQ(oEmpty, ERR_EMPTY);
    EXPECT_STREQ(oEmpty.GetDescription(), "Unabled to set a empty variant");
    ASSERT_EQ(oFile.SetProperty(0, vexo_util::cVariant("File")), ERR_NOERROR);
    // SetProperty writes straight through to the bound element, and the object name follows from
    // it.
    EXPECT_EQ(oElement.getName(), "File");
    EXPECT_EQ(oFile.GetObjectName(), "File");

    std::vector<std::string> vecChildren;
    oFile.ForEachChild(
        [&](std::shared_ptr<IModel>& pChild)
        {
            vecChildren.push_back(pChild->GetObjectName());
            return tResult();
        },
        false);
    // These are the names of the nodes directly below the file. The version model itself sits one
    // level deeper, under "file_version".
    EXPECT_EQ(vecChildren, (std::vector<std::string>{"file_version", "graphs", "streaming_graphs"}));

    // the session link is weak and changes neither hash nor document
    const std::size_t nHash = oFile.GetHash();
    auto pSession = std::make_shared<cGraphFileModel>(nullptr);
    oFile.SetSessionModel(pSession);
    EXPECT_EQ(oFile.GetSessionModel().lock(), pSession);
    EXPECT_EQ(oFile.GetHash(), nHash);
    // pSession is the only owner, so the reset must make the file's link expire.
    pSession.reset();
    EXPECT_TRUE(oFile.GetSessionModel().expired());

    // A file model without an element must still answer with a fallback name and an empty list.
    cGraphFileModel oUnbound(nullptr);
    EXPECT_EQ(oUnbound.GetObjectName(), "Unnamed_GraphFile");
    EXPECT_EQ(oUnbound.GetGraphs()->Count(), 0u);
}

TEST(GraphFileModelTest, FileVersionModel)
{
    xsdgraph::Graph_file oElement = cGraphFileModelHelper::CreateEmptyDataObject();
    cGraphFileModel oFile(&oElement);
    const std::shared_ptr<IFileVersionGraphModel> pVersion = oFile.GetFileVersion();
    ASSERT_TRUE(pVersion);
    ASSERT_NE(pVersion->GetParent(), nullptr);
    // Two steps up, because the node "file_version" stands between the version and the file.
    EXPECT_EQ(pVersion->GetParent()->GetParent(), static_cast<IModel*>(&oFile));
    EXPECT_EQ(pVersion->GetMetaType(), "file_version_graph");
    EXPECT_EQ(pVersion->GetObjectName(), "FileVersionGraph");
    // Index 0 is the major version, 1 the minor version and 2 the name.
    ASSERT_EQ(pVersion->CountProperties(), 3u);
    vexo_util::cVariant oValue;
    ASSERT_EQ(pVersion->GetProperty(0, oValue), ERR_NOERROR);
    EXPECT_EQ(oValue.GetType(), 8);
    EXPECT_EQ(static_cast<int>(oValue), 1);
    ASSERT_EQ(pVersion->GetProperty(1, oValue), ERR_NOERROR);
    EXPECT_EQ(oValue.GetType(), 8);
    EXPECT_EQ(static_cast<int>(oValue), 0);

    // The text "3" is converted on the way in and reaches the element as the number 3.
    ASSERT_EQ(pVersion->SetProperty(1, vexo_util::cVariant("3")), ERR_NOERROR);
    EXPECT_EQ(oElement.getFile_version().getMinor(), 3u);
    // Taken after the minor version changed, so the comparison below isolates the effect of
    // setting the name.
    const std::size_t nHash = pVersion->GetHash();
    // The name is fixed: setting it reports success, but the old name and the hash remain.
    ASSERT_EQ(pVersion->SetProperty(2, vexo_util::cVariant("Other")), ERR_NOERROR);
    EXPECT_EQ(pVersion->GetName(), "FileVersionGraph");
    EXPECT_EQ(pVersion->GetHash(), nHash);
    ASSERT_EQ(pVersion->GetProperty(2, oValue), ERR_NOERROR);
    EXPECT_EQ(ant::TextOf(oValue), "FileVersionGraph");
    EXPECT_EQ(pVersion->GetProperty(3, oValue), ERR_NOT_FOUND);

    // replacing the child changes the model tree only
    xsdgraph::File_version_graph oOther(4u, 2u);
    // The new child is bound to oOther, so the model reads major version 4 while the file's own
    // element keeps 1.
    oFile.SetFileVersion(std::make_shared<cFileVersionGraphModel>(&oOther, &oFile));
    EXPECT_EQ(oFile.GetFileVersion()->GetMajor(), 4u);
    EXPECT_EQ(oElement.getFile_version().getMajor(), 1u);
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
