// The session container: what it loads from which path, its file macros,
// include recursion and duplicate names, version tolerance and the tree of
// system files.
#include "session_fixture.h"

#include <vexoxmlbinding/references/connection_reference_creator.h>
#include <vexoxmlbinding/references/property_set_reference_creator.h>
#include <vexoxmlbinding/references/session_reference_creator.h>
#include <vexoxmlbinding/references/subgraph_reference_creator.h>
#include <vexoxmlbinding/vexoxsdsession/model/session_model.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <typeinfo>
#include <vector>
#include <string>

using namespace vexo::model;
using namespace vexo::model::test;

namespace
{

// Turns the repository's URL into a std::string, so that EXPECT_EQ compares text and not pointers.
// The pointer is dereferenced unchecked, so callers must pass a repository that exists. In these
// tests an empty result stands for a repository without a file.
std::string Url(const std::shared_ptr<IModelRepository>& pRepository)
{
    return pRepository->GetUrl();
}

// Collects the dynamic type name of each item in order, so a list of creators can be compared with
// typeid(X).name() in one step. The strings differ between compilers, so they are only compared
// with names produced in the same build. A null item would make typeid throw std::bad_typeid.
template <typename T>
std::vector<std::string> TypeNames(const std::vector<std::shared_ptr<T>>& vecItems)
{
    std::vector<std::string> vecNames;
    for (const auto& pItem : vecItems)
    {
        vecNames.push_back(typeid(*pItem).name());
    }
    return vecNames;
}

} // namespace

TEST(SessionContainerTest, LoadsEveryNamedFileAndSetsTheFileMacros)
{
    cSessionDir oDir;
    const std::string strSession = oDir.WriteFullSession();
    oDir.Write("sub/g.vexoconfiglayout", LayoutText());
    // The second argument turns layout loading on. With false, as in the macro test below, the
    // layout repository stays without a file.
    cSessionContainer oContainer("", true);
    ASSERT_EQ(oContainer.ConfigureReferenceGenerators(), ERR_NOERROR);
    EXPECT_EQ(oContainer.GetSessionName(), "");

    // A relative session file name is relative to the working directory.
    const std::filesystem::path oCwd = std::filesystem::current_path();
    // The working directory belongs to the whole process, so it is put back straight after Load
    // and before ASSERT_EQ. A failing ASSERT_EQ returns from the test at once and would otherwise
    // leave the following tests in the wrong directory.
    std::filesystem::current_path(oDir.Path());
    const tResult oResult = oContainer.Load("s.vexosession", false, {});
    std::filesystem::current_path(oCwd);
    ASSERT_EQ(oResult, ERR_NOERROR) << Text(oResult);

    EXPECT_EQ(oContainer.GetSessionName(), "Full");
    // Load got the bare name "s.vexosession", yet the repository holds the full path. Everything
    // derived from it later, such as the directory macros, therefore no longer depends on the
    // working directory.
    EXPECT_EQ(Url(oContainer.m_pSessionRepository), strSession);
    EXPECT_EQ(Url(oContainer.m_pGraphRepository), oDir.File("sub/g.vexograph"));
    // The layout is found beside the graph by its stem: sub/g.vexograph leads to
    // sub/g.vexoconfiglayout.
    EXPECT_EQ(Url(oContainer.m_pLayoutRepository), oDir.File("sub/g.vexoconfiglayout"));
    // The graph's property file is relative to the session file's directory.
    EXPECT_EQ(Url(oContainer.m_pGraphPropertiesRepository), oDir.File("p.vexoproperties"));
    EXPECT_EQ(Url(oContainer.m_pSystemRepository), oDir.File("sys.vexosystem"));
    EXPECT_EQ(Url(oContainer.m_pSystemPropertiesRepository), oDir.File("sp.vexoproperties"));

    // The whole map is compared, so an additional macro fails the test just as a missing one does.
    // Directory values carry no trailing slash: for sub/g.vexograph, VEXO_GRAPH_DIR ends in "sub".
    const std::unordered_map<std::string, std::string> mapExpected = {
        {"VEXO_SESSION_FILE", strSession},
        {"VEXO_SESSION_DIR", oDir.Path()},
        {"VEXO_GRAPH_FILE", oDir.File("sub/g.vexograph")},
        {"VEXO_GRAPH_DIR", oDir.File("sub")},
        {"VEXO_SYSTEM_FILE", oDir.File("sys.vexosystem")},
        {"VEXO_SYSTEM_DIR", oDir.Path()}};
    EXPECT_EQ(oContainer.m_mapMacros, mapExpected);
}

TEST(SessionContainerTest, PathsMayUseTheFileMacrosAlreadySet)
{
    cSessionDir oDir;
    oDir.Write("sub/g.vexograph", GraphText());
    oDir.Write("sub/p.vexoproperties", PropertiesText());
    oDir.Write("sys/sys.vexosystem", SystemText());
    oDir.Write("sys/sp.vexoproperties", PropertiesText());
    // Each path uses a macro that an earlier step must have set. VEXO_SESSION_DIR has to exist
    // before the system path is resolved, VEXO_SYSTEM_DIR before the system's properties and
    // VEXO_GRAPH_DIR before the graph's properties. Resolving a property path ahead of its main
    // file would break this session.
    const std::string strSession = oDir.Write(
        "s.vexosession", SessionText("Macros", {"$(VEXO_SESSION_DIR)/sys/sys.vexosystem", "$(VEXO_SYSTEM_DIR)/sp.vexoproperties"},
                                     {"sub/g.vexograph", "$(VEXO_GRAPH_DIR)/p.vexoproperties"}));
    cSessionContainer oContainer("", false);
    const tResult oResult = oContainer.Load(strSession.c_str(), false, {});
    ASSERT_EQ(oResult, ERR_NOERROR) << Text(oResult);
    // $(VEXO_GRAPH_DIR) became the "sub" folder, so the properties come from beside the graph.
    // Without the macro the same name would be looked up beside the session file.
    EXPECT_EQ(Url(oContainer.m_pGraphPropertiesRepository), oDir.File("sub/p.vexoproperties"));
    EXPECT_EQ(Url(oContainer.m_pSystemRepository), oDir.File("sys/sys.vexosystem"));
    EXPECT_EQ(Url(oContainer.m_pSystemPropertiesRepository), oDir.File("sys/sp.vexoproperties"));
    // Layouts disabled: the layout repository stays without a file.
    EXPECT_EQ(Url(oContainer.m_pLayoutRepository), "");

    // AdjustPath leaves macros it does not know to the model's resolver.
    EXPECT_EQ(std::string(oContainer.AdjustPath("$(VEXO_SESSION_DIR)/x/../y.txt", "").GetPtr()), oDir.File("y.txt"));
    // The second argument is a file, not a folder: its last component is dropped before the
    // relative path is joined on. "y.txt" with "<dir>/s.vexosession" gives "<dir>/y.txt".
    EXPECT_EQ(std::string(oContainer.AdjustPath("y.txt", strSession.c_str()).GetPtr()), oDir.File("y.txt"));
    // An empty path stays empty and does not turn into the directory of the base file, so callers
    // can still tell that no reference was given.
    EXPECT_TRUE(oContainer.AdjustPath("", strSession.c_str()).IsEmpty());
    // The typed null pointer selects the overload for file reference models. A missing reference
    // gives the same empty result as an empty path.
    EXPECT_TRUE(oContainer.AdjustPath(std::shared_ptr<IFileRefModel>(), strSession.c_str()).IsEmpty());
}

TEST(SessionContainerTest, MissingReferencesAndLayoutsLeaveTheRepositoriesAlone)
{
    cSessionDir oDir;
    oDir.WriteFullSession();
    cSessionContainer oContainer("", true);
    ASSERT_EQ(oContainer.Load(oDir.File("s.vexosession").c_str(), false, {}), ERR_NOERROR);
    // No g.vexoconfiglayout beside the graph: no error, no layout.
    EXPECT_EQ(Url(oContainer.m_pLayoutRepository), "");

    // A second session without graph and system references keeps them.
    const std::string strBare = oDir.Write("bare.vexosession", SessionText("Bare", {"", ""}, {"", ""}));
    // The same container is loaded again on purpose: what the first session left in the
    // repositories is what the checks below look at.
    const tResult oResult = oContainer.Load(strBare.c_str(), false, {});
    ASSERT_EQ(oResult, ERR_NOERROR) << Text(oResult);
    EXPECT_EQ(oContainer.GetSessionName(), "Bare");
    EXPECT_EQ(Url(oContainer.m_pGraphRepository), oDir.File("sub/g.vexograph"));
    EXPECT_EQ(Url(oContainer.m_pGraphPropertiesRepository), oDir.File("p.vexoproperties"));
    EXPECT_EQ(Url(oContainer.m_pSystemRepository), oDir.File("sys.vexosystem"));
    EXPECT_EQ(Url(oContainer.m_pSystemPropertiesRepository), oDir.File("sp.vexoproperties"));
    // Unlike the repositories, the macros do not outlive the load that set them. After the bare
    // session the graph repository still has its URL, but VEXO_GRAPH_FILE is gone, so a macro must
    // not be taken as proof of what a repository holds.
    EXPECT_EQ(oContainer.m_mapMacros.count("VEXO_GRAPH_FILE"), 0u);
    EXPECT_EQ(oContainer.m_mapMacros.count("VEXO_SYSTEM_DIR"), 0u);
}

TEST(SessionContainerTest, MissingAndBrokenFilesFailWithTheRepositoryError)
{
    cSessionDir oDir;
    cSessionContainer oContainer("", true);
    const tResult oMissing = oContainer.Load(oDir.File("none.vexosession").c_str(), false, {});
    EXPECT_EQ(oMissing, ERR_FILE_NOT_FOUND);
    EXPECT_TRUE(Contains(Text(oMissing), "File not found: " + oDir.File("none.vexosession"))) << Text(oMissing);

    // The session itself is valid and only its graph is absent, so the error has to travel up from
    // the nested file. The message names the graph by its full path, resolved against the
    // session's directory.
    const std::string strSession =
        oDir.Write("s.vexosession", SessionText("Broken", {"", ""}, {"g.vexograph", ""}));
    const tResult oNoGraph = oContainer.Load(strSession.c_str(), false, {});
    EXPECT_EQ(oNoGraph, ERR_FILE_NOT_FOUND);
    EXPECT_TRUE(Contains(Text(oNoGraph), "File not found: " + oDir.File("g.vexograph"))) << Text(oNoGraph);

    // Now the graph exists but is cut off: neither graph_file nor name is closed. Only failure is
    // checked here, not a particular error code.
    oDir.Write("g.vexograph", "<graph_file xmlns=\"vexo/xsd/graph\">" + FileVersion() + "<name>");
    EXPECT_TRUE(oContainer.Load(strSession.c_str(), false, {}).IsFailed());
}

TEST(SessionContainerTest, VersionToleranceOnlyForGraphLayoutGraphPropertiesAndSystem)
{
    // One row per file of the full session. bToleratedLoads says whether the load succeeds with
    // tolerance on when just this file carries the odd version.
    struct tCase
    {
        const char* strFile;
        bool bToleratedLoads;
    };
    const tCase aCases[] = {{"sub/g.vexograph", true},       {"sub/g.vexoconfiglayout", true},
                            {"p.vexoproperties", true},      {"sys.vexosystem", true},
                            {"sp.vexoproperties", false},    {"s.vexosession", false}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strFile);
        // A fresh directory for each row keeps the other files at their normal version, so the
        // result can be put down to the one file that is rewritten.
        cSessionDir oDir;
        oDir.WriteFullSession();
        // The layout is optional and the full session comes without one. It has to be written
        // here, or its version would never be looked at.
        oDir.Write("sub/g.vexoconfiglayout", LayoutText());
        const std::string strName = oCase.strFile;
        if (strName == "sub/g.vexograph")
        {
            oDir.Write(strName, GraphText("", "1"));
        }
        else if (strName == "sub/g.vexoconfiglayout")
        {
            oDir.Write(strName, LayoutText("1"));
        }
        else if (strName == "sys.vexosystem")
        {
            oDir.Write(strName, SystemText("", "1"));
        }
        else if (strName == "s.vexosession")
        {
            // The session is rewritten with the same references as before, so the version "1" is
            // the only thing that differs. The empty braces before it are the include list.
            oDir.Write(strName, SessionText("Full", {"sys.vexosystem", "sp.vexoproperties"},
                                            {"sub/g.vexograph", "p.vexoproperties"}, {}, "1"));
        }
        else
        {
            // Reached by both property files. They get identical content, yet p.vexoproperties is
            // tolerated and sp.vexoproperties is not: the role of the file decides, not its type.
            oDir.Write(strName, PropertiesText("", "1"));
        }
        // Without tolerance each of the six files must stop the load. The tolerant run gets its
        // own container, so nothing from the failed load can influence it.
        cSessionContainer oStrict("", true);
        EXPECT_EQ(oStrict.Load(oDir.File("s.vexosession").c_str(), false, {}), ERR_INVALID_VERSION);
        cSessionContainer oTolerant("", true);
        const tResult oResult = oTolerant.Load(oDir.File("s.vexosession").c_str(), true, {});
        if (oCase.bToleratedLoads)
        {
            EXPECT_EQ(oResult, ERR_NOERROR) << Text(oResult);
        }
        else
        {
            EXPECT_EQ(oResult, ERR_INVALID_VERSION);
        }
    }
}

TEST(SessionContainerTest, IncludeRecursionIsRefusedNamingTheSession)
{
    cSessionDir oDir;
    // A includes B and B includes A, so the chain is a, b, a. The load stops when a turns up for
    // the second time, and the message names that file, not b.
    const std::string strA = oDir.Write("a.vexosession", SessionText("A", {"", ""}, {"", ""}, {{"b.vexosession", "b"}}));
    oDir.Write("b.vexosession", SessionText("B", {"", ""}, {"", ""}, {{"a.vexosession", "a"}}));
    cSessionContainer oContainer("", false);
    const tResult oResult = oContainer.Load(strA.c_str(), false, {});
    EXPECT_EQ(oResult, ERR_OPEN_FAILED);
    EXPECT_TRUE(Contains(Text(oResult), "Session include recursion detected. Session '" + strA + "' is already included"))
        << Text(oResult);

    // The shortest cycle: the session includes itself. The container has just failed a load and is
    // used again without any reset.
    const std::string strSelf = oDir.Write("self.vexosession", SessionText("Self", {"", ""}, {"", ""}, {{"self.vexosession", "me"}}));
    EXPECT_EQ(oContainer.Load(strSelf.c_str(), false, {}), ERR_OPEN_FAILED);
}

TEST(SessionContainerTest, IncludeThroughALinkToTheParentFolderEnds)
{
    cSessionDir oDir;
    // "loop" links to the folder itself: every level of "loop/loop/..." names
    // the same session file by another text.
    std::filesystem::create_directory_symlink(oDir.Path(), oDir.File("loop"));
    // The include is written as "loop/a.vexosession", which differs as text from the session's own
    // path but leads to the same file. Comparing the texts alone would go on through
    // loop/loop/a.vexosession and deeper, so the check has to work on resolved paths.
    const std::string strA =
        oDir.Write("a.vexosession", SessionText("A", {"", ""}, {"", ""}, {{"loop/a.vexosession", "again"}}));
    cSessionContainer oContainer("", false);
    const tResult oResult = oContainer.Load(strA.c_str(), false, {});
    EXPECT_EQ(oResult, ERR_OPEN_FAILED);
    // The message keeps the path as it was written, not the resolved one.
    EXPECT_TRUE(Contains(Text(oResult), "Session '" + oDir.File("loop/a.vexosession") + "' is already included"))
        << Text(oResult);
}

TEST(SessionContainerTest, IncludeNamesAreUniquePerSession)
{
    cSessionDir oDir;
    oDir.Write("b.vexosession", SessionText("B", {"", ""}, {"", ""}));
    // The same file is included twice under two names. This is no recursion, because neither
    // include lies inside the other; within one session the name must be unique, not the file.
    const std::string strTwice = oDir.Write(
        "twice.vexosession", SessionText("T", {"", ""}, {"", ""}, {{"b.vexosession", "x"}, {"b.vexosession", "y"}}));
    cSessionContainer oContainer("", false);
    ASSERT_EQ(oContainer.Load(strTwice.c_str(), false, {}), ERR_NOERROR);
    ASSERT_EQ(oContainer.m_lstIncludedSessions.size(), 2u);
    EXPECT_EQ(oContainer.m_lstIncludedSessions[0]->m_strName, "x");
    EXPECT_EQ(oContainer.m_lstIncludedSessions[1]->m_strName, "y");
    // FindInclude returns an iterator into m_lstIncludedSessions, with end() for an unknown name.
    // Callers must compare with end() before they dereference it.
    EXPECT_EQ(oContainer.FindInclude("y"), oContainer.m_lstIncludedSessions.begin() + 1);
    EXPECT_EQ(oContainer.FindInclude("z"), oContainer.m_lstIncludedSessions.end());

    const std::string strSame = oDir.Write(
        "same.vexosession", SessionText("S", {"", ""}, {"", ""}, {{"b.vexosession", "x"}, {"b.vexosession", "x"}}));
    const tResult oResult = oContainer.Load(strSame.c_str(), false, {});
    EXPECT_EQ(oResult, ERR_RESOURCE_IN_USE);
    EXPECT_TRUE(Contains(Text(oResult), "There is already a session included with name 'x'.")) << Text(oResult);
}

TEST(SessionContainerTest, SessionSystemFilesFormTheIncludeTree)
{
    cSessionDir oDir;
    oDir.Write("one/sys1.vexosystem", SystemText());
    oDir.Write("one/g.vexograph", GraphText());
    oDir.Write("one/one.vexosession", SessionText("One", {"sys1.vexosystem", ""}, {"g.vexograph", ""}));
    oDir.Write("two.vexosession", SessionText("Two", {"", ""}, {"", ""}));
    oDir.Write("sys.vexosystem", SystemText());
    // The two includes are written in different ways, one relative to the session file and one
    // through the session's own directory macro. Both must end up as full paths in the tree.
    const std::string strTop = oDir.Write(
        "top.vexosession",
        SessionText("Top", {"sys.vexosystem", ""}, {"", ""}, {{"one/one.vexosession", "one"}, {"$(VEXO_SESSION_DIR)/two.vexosession", "two"}}));

    cSessionContainer oContainer("", false);
    // Asking before any load is allowed and gives an empty node: no files, no model and no
    // includes.
    const cSessionContainer::tSessionSystem sBefore = oContainer.GetSessionSystemFiles();
    EXPECT_TRUE(sBefore.m_oSessionFile.IsEmpty());
    EXPECT_TRUE(sBefore.m_oSystemFile.IsEmpty());
    EXPECT_FALSE(sBefore.m_pSystemModel);
    EXPECT_TRUE(sBefore.m_lstIncludes.empty());

    const tResult oResult = oContainer.Load(strTop.c_str(), false, {});
    ASSERT_EQ(oResult, ERR_NOERROR) << Text(oResult);
    const cSessionContainer::tSessionSystem sTree = oContainer.GetSessionSystemFiles();
    EXPECT_EQ(std::string(sTree.m_oSessionFile.GetPtr()), strTop);
    EXPECT_EQ(std::string(sTree.m_oSystemFile.GetPtr()), oDir.File("sys.vexosystem"));
    EXPECT_TRUE(sTree.m_pSystemModel);
    // An ASSERT and not an EXPECT, because the lines below index the list and must not run if it
    // is shorter.
    ASSERT_EQ(sTree.m_lstIncludes.size(), 2u);
    EXPECT_EQ(std::string(sTree.m_lstIncludes[0]->m_oSessionFile.GetPtr()), oDir.File("one/one.vexosession"));
    EXPECT_EQ(std::string(sTree.m_lstIncludes[0]->m_oSystemFile.GetPtr()), oDir.File("one/sys1.vexosystem"));
    EXPECT_TRUE(sTree.m_lstIncludes[0]->m_pSystemModel);
    EXPECT_EQ(std::string(sTree.m_lstIncludes[1]->m_oSessionFile.GetPtr()), oDir.File("two.vexosession"));
    // "Two" names no system file. It still keeps its node in the tree, with an empty path and a
    // null model, so positions in m_lstIncludes match the order of the includes.
    EXPECT_TRUE(sTree.m_lstIncludes[1]->m_oSystemFile.IsEmpty());
    EXPECT_FALSE(sTree.m_lstIncludes[1]->m_pSystemModel);

    // The included graph files, one per direct include, in include order.
    const cSessionContainer::tIncludedGraphFiles vecGraphs = oContainer.GetIncludedGraphFiles();
    ASSERT_EQ(vecGraphs.size(), 2u);
    EXPECT_EQ(vecGraphs[0].first, "one");
    EXPECT_TRUE(vecGraphs[0].second);
    // An include without a graph is listed as well, with its name and a null second member. Users
    // of the list have to check the pointer.
    EXPECT_EQ(vecGraphs[1].first, "two");
    EXPECT_FALSE(vecGraphs[1].second);
    // An included container's macros are its own.
    EXPECT_EQ(oContainer.m_lstIncludedSessions[0]->m_mapMacros.at("VEXO_SESSION_DIR"), oDir.File("one"));
}

TEST(SessionContainerTest, LinksSubgraphsAndPropertySetsOfItsOwnAndIncludedGraphs)
{
    cSessionDir oDir;
    oDir.Write("inc/g.vexograph", GraphText(GraphElement("Deep")));
    oDir.Write("inc/inc.vexosession", SessionText("Inc", {"", ""}, {"g.vexograph", ""}));
    // Main holds two subgraphs that are resolved in different places. "Inner" is a graph of this
    // same file, while "inc.Deep" starts with the include name given in the session below and
    // leads to the graph Deep in inc/g.vexograph.
    oDir.Write("g.vexograph",
               GraphText(GraphElement("Main", FilterElement("f1"),
                                      SubgraphElement("inner", "Inner") + SubgraphElement("far", "inc.Deep")) +
                         GraphElement("Inner")));
    // The property set names its target by a path through the model: filter f1 of graph Main. If
    // either name is changed in the graph text above, this path must follow.
    oDir.Write("p.vexoproperties", PropertiesText(PropertySetElement("graphs/Main/filters/f1", "gain", "1.5", "tFloat64")));
    const std::string strSession = oDir.Write(
        "s.vexosession", SessionText("S", {"", ""}, {"g.vexograph", "p.vexoproperties"}, {{"inc/inc.vexosession", "inc"}}));
    cSessionContainer oContainer("", false);
    // Called ahead of Load because this test is about the links between models; the creators
    // registered here are listed in the creator table test below.
    ASSERT_EQ(oContainer.ConfigureReferenceGenerators(), ERR_NOERROR);
    const tResult oResult = oContainer.Load(strSession.c_str(), false, {});
    ASSERT_EQ(oResult, ERR_NOERROR) << Text(oResult);

    auto pFile = std::dynamic_pointer_cast<IGraphFileModel>(oContainer.m_pGraphRepository->GetModel());
    ASSERT_TRUE(pFile);
    // The indices follow the order in the XML text: Main is written first, and inside it "inner"
    // comes before "far".
    auto pMain = pFile->GetGraphs()->Get(0);
    auto pInner = pMain->GetSubgraphs()->Get(0);
    auto pFar = pMain->GetSubgraphs()->Get(1);
    ASSERT_TRUE(pInner->GetReferencedGraph());
    EXPECT_EQ(pInner->GetReferencedGraph()->GetName(), "Inner");
    ASSERT_TRUE(pFar->GetReferencedGraph());
    EXPECT_EQ(pFar->GetReferencedGraph()->GetName(), "Deep");

    auto pFilterSet = pMain->GetFilters()->Get(0)->GetBaseProperties();
    ASSERT_TRUE(pFilterSet);
    auto pGain = pFilterSet->GetProperties()->Get(0);
    EXPECT_EQ(pGain->GetName(), "gain");
    EXPECT_EQ(pGain->GetValue(), "1.5");
    // The set hangs on a filter of the graph but still belongs to the repository of the property
    // file. The back reference is weak, so it is locked before the two pointers are compared.
    EXPECT_EQ(pFilterSet->GetRepository().lock(), oContainer.m_pGraphPropertiesRepository);
}

TEST(SessionContainerTest, CreatorTableOfAnIncludedSession)
{
    // A container with a name, as for an included session. No file is loaded, since the table is
    // complete once ConfigureReferenceGenerators has run.
    cSessionContainer oContainer("inc", false);
    ASSERT_EQ(oContainer.ConfigureReferenceGenerators(), ERR_NOERROR);
    const auto& vecContainers = oContainer.m_pReferenceManager->GetRepositoryContainers();
    ASSERT_EQ(vecContainers.size(), 6u);
    // The position in this list is part of what is tested: entry n here is compared with container
    // n of the reference manager. Changing the order of registration breaks the test even if the
    // set of repositories stays the same.
    const std::vector<std::shared_ptr<IModelRepository>> vecOrder = {
        oContainer.m_pGraphRepository,  oContainer.m_pGraphPropertiesRepository, oContainer.m_pSystemPropertiesRepository,
        oContainer.m_pLayoutRepository, oContainer.m_pSystemRepository,          oContainer.m_pSessionRepository};
    // The rows run parallel to vecOrder. The graph repository has four creators, the system and
    // the session repository one each, and the rows between them are empty. The order inside a row
    // counts too, because whole vectors are compared.
    const std::vector<std::vector<std::string>> vecCreators = {
        {typeid(ant::cSessionReferenceCreator).name(), typeid(ant::cConnectionReferenceCreator).name(),
         typeid(ant::cSubgraphReferenceCreator).name(), typeid(ant::cPropertySetReferenceCreator).name()},
        {},
        {},
        {},
        {typeid(ant::cPropertySetReferenceCreator).name()},
        {typeid(ant::cSessionReferenceCreator).name()}};
    for (std::size_t nIndex = 0; nIndex < vecOrder.size(); ++nIndex)
    {
        SCOPED_TRACE(nIndex);
        // Compares pointers, so the manager must refer to the container's own repository objects
        // and not to others of equal content.
        EXPECT_EQ(vecContainers[nIndex]->GetRepository(), vecOrder[nIndex]);
        EXPECT_EQ(TypeNames(vecContainers[nIndex]->GetReferenceCreators()), vecCreators[nIndex]);
        EXPECT_TRUE(vecContainers[nIndex]->GetObjectDeleter().empty());
    }
    // The graph's property-set creator serves graphs, the system's services.
    EXPECT_NE(vecContainers[0]->GetReferenceCreators()[3], vecContainers[4]->GetReferenceCreators()[0]);
}

TEST(SessionContainerTest, TheSessionIsLinkedToItsSystemAndGraphFile)
{
    cSessionDir oDir;
    const std::string strSession = oDir.WriteFullSession();
    cSessionContainer oContainer("", false);
    ASSERT_EQ(oContainer.ConfigureReferenceGenerators(), ERR_NOERROR);
    ASSERT_EQ(oContainer.Load(strSession.c_str(), false, {}), ERR_NOERROR);
    auto pSession = std::dynamic_pointer_cast<ISessionModel>(oContainer.m_pSessionRepository->GetModel());
    ASSERT_TRUE(pSession);
    // The session refers to both models weakly, so lock() is needed to compare. Equality means the
    // very same object that the repository holds, which keeps a change made through one visible
    // through the other.
    EXPECT_EQ(pSession->GetSystemModel().lock(), oContainer.m_pSystemRepository->GetModel());
    EXPECT_EQ(pSession->GetGraphFileModel().lock(), oContainer.m_pGraphRepository->GetModel());
}
