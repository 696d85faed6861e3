// The layout-set reference creator and the invalid layout-set deleter over
// the graph file and layout file of the connection-end tests in a temporary
// directory: which set each laid-out element gets (package "default", key =
// object path without its first name), what is made when missing, notices
// with their pointer sets, graph additionals, renaming on unlink, rebuilding
// on load, the predefine steps, and which sets the deleter removes (only the
// one judged, also when a linked set shares its name).
#include <gtest/gtest.h>

#include "reference_ends_fixture.h"

#include <algorithm>
#include <memory>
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

// Gives the name under which the creator keeps an element's set: the object path loses its first
// name, so filter D of graph main gives graphs/main/filters/D. The expected names are built with
// it, so it has to follow the creator's own rule.
std::string KeyOf(const std::shared_ptr<IModel>& pModel)
{
    ant::cModelPath oPath = ant::cModelUtil::GetObjectPath(pModel);
    oPath.RemoveFirstElements(1);
    return oPath.ToString();
}

// Load has to run before a test touches m_pCreator or m_pManager, as both are null until then. The
// creator is entered for both repositories because the notice it links lives in the layout file,
// while the filters and graphs live in the graph file.
class LayoutSetReferencesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(m_oEnds.m_oLoaded, ERR_NOERROR); }

    /// Loads the layout file (or @p strText) and makes the creator and the
    /// manager: the creator for the graph and the layout repository, the
    /// deleter for the layout repository.
    tVoid Load(const std::string& strText = std::string())
    {
        // This assertion leaves Load but not the test that called it; after a failed load the
        // creator and the manager are still null.
        ASSERT_EQ(m_oEnds.LoadLayout(strText), ERR_NOERROR);
        // Made once the layout file is loaded and before any linking. When Load returns, the
        // package default exists even if the file has none.
        m_pCreator = std::make_shared<ant::cLayoutSetReferenceCreator>(m_oEnds.m_pLayouts);
        m_pManager = std::make_shared<ant::cReferenceManager>();
        // No deleter is given for the graph repository, so DeleteAllInvalidModels has nothing here
        // to judge graph elements with.
        m_pManager->AddRepository(m_oEnds.m_pGraphs, {m_pCreator}, {});
        m_pManager->AddRepository(m_oEnds.m_pLayouts, {m_pCreator},
                                  {std::make_shared<ant::cInvalidLayoutSetDeleter>()});
    }

    std::shared_ptr<ILayoutPackageModel> Package(const std::string& strName)
    {
        std::shared_ptr<ILayoutPackageModel> pPackage;
        const auto pFile = std::dynamic_pointer_cast<ILayoutFileModel>(m_oEnds.m_pLayouts->GetModel());
        ant::cModelUtil::Find<ILayoutPackageModel>(*pFile->GetLayoutPackages(), pPackage, strName);
        return pPackage;
    }
    /// "name@x" of every set of the package, in order.
    std::vector<std::string> Sets(const std::string& strPackage)
    {
        std::vector<std::string> vecSets;
        Package(strPackage)->GetLayoutSets()->ForEach(
            [&](std::shared_ptr<ILayoutSetModel>& pSet)
            {
                // The x position tells sets of one name apart: the two sets for filter B read as
                // graphs/main/filters/B@2 and graphs/main/filters/B@3. The cast cuts off a
                // fraction, so 1.5 would also read as 1.
                vecSets.push_back(pSet->GetName() + "@" + std::to_string(static_cast<int>(pSet->GetBoundary()->GetX())));
                return tResult();
            });
        return vecSets;
    }
    std::size_t CountSets(const std::string& strPackage) { return Sets(strPackage).size(); }
    /// The notice of the layout file, whichever package holds it.
    std::shared_ptr<INoticeModel> Notice()
    {
        std::shared_ptr<INoticeModel> pNotice;
        ant::cModelUtil::TraversModelTree(
            m_oEnds.m_pLayouts->GetModel(),
            [&](std::shared_ptr<IModel>& pModel)
            {
                if (!pNotice)
                {
                    pNotice = std::dynamic_pointer_cast<INoticeModel>(pModel);
                }
                return tResult();
            },
            -1);
        return pNotice;
    }
    /// The keys of every laid-out element of the graph file.
    std::set<std::string> LaidOutKeys()
    {
        std::set<std::string> setKeys;
        // Starts at the graph file, so the notice of the layout file is not among the keys; a test
        // that expects its sets has to add them.
        ant::cModelUtil::TraversModelTree(
            m_oEnds.File(),
            [&](std::shared_ptr<IModel>& pModel)
            {
                if (std::dynamic_pointer_cast<IContainsLayoutModel>(pModel))
                {
                    setKeys.insert(KeyOf(pModel));
                }
                return tResult();
            },
            -1);
        return setKeys;
    }

    // Declared first and so destroyed last: the creator and the manager, which were given its
    // repositories, go before it.
    cReferenceEnds m_oEnds;
    std::shared_ptr<ant::cLayoutSetReferenceCreator> m_pCreator;
    std::shared_ptr<ant::cReferenceManager> m_pManager;
};

TEST_F(LayoutSetReferencesTest, AFileWithoutDefaultGetsItAndOneSetPerLaidOutElement)
{
    std::string strText = ReadFile(VEXOXMLBINDING_TEST_FILES "/references/reference_ends.vexoconfiglayout");
    // 20 is the length of the searched text: 6 for the opening tag, 7 for the word default and 7
    // for the closing tag. If the text were missing, find would give npos and replace would throw
    // std::out_of_range.
    strText.replace(strText.find("<name>default</name>"), 20, "<name>older</name>");
    Load(strText);
    // The tables are filled from the active package, which is made then.
    ASSERT_TRUE(Package("default"));
    EXPECT_EQ(CountSets("default"), 0u);
    ASSERT_EQ(m_pManager->LinkAll(), ERR_NOERROR);

    ASSERT_TRUE(Package("default"));
    std::set<std::string> setNames;
    Package("default")->GetLayoutSets()->ForEach(
        [&](std::shared_ptr<ILayoutSetModel>& pSet)
        {
            // A second set of the same name would vanish in the std::set, so the result of the
            // insert is checked to prove one set per name.
            EXPECT_TRUE(setNames.insert(pSet->GetName()).second) << pSet->GetName();
            return tResult();
        });
    std::set<std::string> setExpected = LaidOutKeys();
    // The notice of the layout file's own additional, with its pointer.
    const std::string strNotice = KeyOf(Notice());
    EXPECT_EQ(setExpected.count(strNotice), 0u);
    setExpected.insert(strNotice);
    setExpected.insert(strNotice + "/pointer");
    EXPECT_EQ(setNames, setExpected);

    const std::shared_ptr<IFilterModel> pFilter = m_oEnds.Filter("D");
    ASSERT_TRUE(pFilter->GetLayoutProperties());
    EXPECT_EQ(pFilter->GetLayoutProperties()->GetName(), "graphs/main/filters/D");
    EXPECT_EQ(pFilter->GetLayoutProperties()->GetTargetModel(),
              std::static_pointer_cast<IContainsLayoutModel>(pFilter));
}

TEST_F(LayoutSetReferencesTest, AnExistingSetOfDefaultIsUsedAndLinkingAgainMakesNothing)
{
    Load();
    const std::size_t nBefore = CountSets("default");
    const std::shared_ptr<IFilterModel> pFilter = m_oEnds.Filter("A");
    ASSERT_EQ(m_pCreator->Link(pFilter), ERR_NOERROR);
    ASSERT_TRUE(pFilter->GetLayoutProperties());
    // The x position shows which set was taken: the file's set in default has 1, the one in
    // package other has 100, and a newly made set has 0.
    EXPECT_EQ(pFilter->GetLayoutProperties()->GetBoundary()->GetX(), 1.0);
    EXPECT_EQ(CountSets("default"), nBefore);

    // Of two sets of one name the later one is linked.
    ASSERT_EQ(m_pCreator->Link(m_oEnds.Filter("B")), ERR_NOERROR);
    EXPECT_EQ(m_oEnds.Filter("B")->GetLayoutProperties()->GetBoundary()->GetX(), 3.0);

    // This first LinkAll may still add sets for elements that the file does not cover, so the
    // state to compare with is taken after it.
    ASSERT_EQ(m_pManager->LinkAll(), ERR_NOERROR);
    const std::vector<std::string> vecSets = Sets("default");
    const std::size_t nFileHash = m_oEnds.m_pLayouts->GetModel()->GetHash();
    ASSERT_EQ(m_pManager->LinkAll(), ERR_NOERROR);
    EXPECT_EQ(Sets("default"), vecSets);
    EXPECT_EQ(m_oEnds.m_pLayouts->GetModel()->GetHash(), nFileHash);
    EXPECT_EQ(Sets("other"), (std::vector<std::string>{"graphs/main/filters/A@100"}));
}

TEST_F(LayoutSetReferencesTest, GraphsGetTheirAdditionalAndNoticesTwoSets)
{
    Load();
    ASSERT_EQ(m_pManager->LinkAll(), ERR_NOERROR);
    const std::shared_ptr<IGraphAdditionalModel> pAdditional = m_oEnds.Graph("main")->GetAdditionals();
    ASSERT_TRUE(pAdditional);
    // Compared by pointer: the graph is linked to the additional in the package itself, not to a
    // copy.
    EXPECT_EQ(pAdditional, Package("default")->GetGraphAdditionals()->Get(0));
    ASSERT_TRUE(m_oEnds.StreamingGraph()->GetAdditionals());
    EXPECT_EQ(m_oEnds.StreamingGraph()->GetAdditionals()->GetName(), "streaming_graphs/streaming");

    const std::shared_ptr<INoticeModel> pNotice = Notice();
    ASSERT_TRUE(pNotice->GetLayoutProperties());
    ASSERT_TRUE(pNotice->GetPointLayout());
    EXPECT_EQ(pNotice->GetLayoutProperties()->GetName(), KeyOf(pNotice));
    EXPECT_EQ(pNotice->GetPointLayout()->GetName(), KeyOf(pNotice) + "/pointer");
    EXPECT_EQ(pNotice->GetPointLayout()->GetTargetModel(), std::static_pointer_cast<IContainsLayoutModel>(pNotice));
}

TEST_F(LayoutSetReferencesTest, UnlinkRenamesTheSetsAfterTheirElements)
{
    Load();
    ASSERT_EQ(m_pManager->LinkAll(), ERR_NOERROR);
    const std::shared_ptr<IFilterModel> pFilter = m_oEnds.Filter("A");
    const std::shared_ptr<ILayoutSetModel> pSet = pFilter->GetLayoutProperties();
    const std::size_t nSets = CountSets("default");

    // The set keeps its old key until Unlink writes the new one, graphs/main/filters/A2. Without
    // that the next Link would look for A2, find nothing and make an empty set, and the count
    // would grow by one.
    pFilter->SetName("A2");
    ASSERT_EQ(m_pManager->UnlinkAll(), ERR_NOERROR);
    EXPECT_EQ(pSet->GetName(), "graphs/main/filters/A2");
    ASSERT_EQ(m_pManager->LinkAll(), ERR_NOERROR);
    EXPECT_EQ(pFilter->GetLayoutProperties(), pSet);
    EXPECT_EQ(CountSets("default"), nSets);
    EXPECT_EQ(m_pCreator->Get("graphs/main/filters/A2", pFilter).lock(), pSet);

    // A renamed notice keeps both its sets, the pointer's too.
    const std::shared_ptr<INoticeModel> pNotice = Notice();
    const std::shared_ptr<ILayoutSetModel> pPointer = pNotice->GetPointLayout();
    pNotice->SetName("renamed");
    ASSERT_EQ(m_pManager->UnlinkAll(), ERR_NOERROR);
    EXPECT_EQ(pPointer->GetName(), KeyOf(pNotice) + "/pointer");
    ASSERT_EQ(m_pManager->LinkAll(), ERR_NOERROR);
    EXPECT_EQ(pNotice->GetPointLayout(), pPointer);
    EXPECT_EQ(CountSets("default"), nSets);

    // A renamed graph gets a new, empty graph additional; the old one stays.
    m_oEnds.Graph("main")->SetName("main2");
    ASSERT_EQ(m_pManager->UnlinkAll(), ERR_NOERROR);
    ASSERT_EQ(m_pManager->LinkAll(), ERR_NOERROR);
    const std::shared_ptr<IGraphAdditionalModel> pAdditional = m_oEnds.Graph("main2")->GetAdditionals();
    ASSERT_TRUE(pAdditional);
    EXPECT_EQ(pAdditional->GetName(), "graphs/main2");
    EXPECT_EQ(pAdditional->GetNotices()->Count(), 0u);
    // The first entry is still the old additional under its old key: a rename is not followed for
    // graph additionals as it is for sets.
    EXPECT_EQ(Package("default")->GetGraphAdditionals()->Get(0)->GetName(), "graphs/main");
}

TEST_F(LayoutSetReferencesTest, TwoElementsThatSwapNamesKeepEachOthersEntry)
{
    Load();
    ASSERT_EQ(m_pManager->LinkAll(), ERR_NOERROR);
    const std::shared_ptr<IFilterModel> pA = m_oEnds.Filter("A");
    const std::shared_ptr<IFilterModel> pB = m_oEnds.Filter("B");
    const std::shared_ptr<ILayoutSetModel> pSetA = pA->GetLayoutProperties();
    const std::shared_ptr<ILayoutSetModel> pSetB = pB->GetLayoutProperties();
    const std::size_t nSets = CountSets("default");
    pA->SetName("B");
    pB->SetName("A");
    // Whichever filter is unlinked first gives its set a key that the other's set still holds: if
    // A, now called B, comes first, its set and the other one are both named graphs/main/filters/B
    // until the second filter is unlinked. Neither table entry may be lost to the other.
    ASSERT_EQ(m_pManager->UnlinkAll(), ERR_NOERROR);
    // Both keys still find the sets that moved there, without making new ones.
    EXPECT_EQ(m_pCreator->Get("graphs/main/filters/B", pA).lock(), pSetA);
    EXPECT_EQ(m_pCreator->Get("graphs/main/filters/A", pB).lock(), pSetB);
    EXPECT_EQ(CountSets("default"), nSets);
}

TEST_F(LayoutSetReferencesTest, LoadingRebuildsTheTablesAndARemovedSetIsMadeAgainEmpty)
{
    Load();
    ASSERT_EQ(m_pManager->LinkAll(), ERR_NOERROR);
    const std::shared_ptr<IFilterModel> pFilter = m_oEnds.Filter("A");
    std::shared_ptr<ILayoutSetModel> pSet = pFilter->GetLayoutProperties();
    ASSERT_TRUE(Package("default")->GetLayoutSets()->Remove(pSet));
    // After Remove this local pointer is the last owner. Once it is gone the filter's properties
    // are null, which shows that the filter does not keep its set alive.
    pSet.reset();
    EXPECT_FALSE(pFilter->GetLayoutProperties());
    ASSERT_EQ(m_pCreator->Link(pFilter), ERR_NOERROR);
    ASSERT_TRUE(pFilter->GetLayoutProperties());
    EXPECT_EQ(pFilter->GetLayoutProperties()->GetName(), "graphs/main/filters/A");
    EXPECT_EQ(pFilter->GetLayoutProperties()->GetBoundary()->GetX(), 0.0);

    // The file read again: its sets, not the ones made before, are found.
    ASSERT_EQ(m_oEnds.m_pLayouts->Load(m_oEnds.m_strLayoutFile, false), ERR_NOERROR);
    EXPECT_FALSE(pFilter->GetLayoutProperties());
    ASSERT_EQ(m_pCreator->Link(pFilter), ERR_NOERROR);
    EXPECT_EQ(pFilter->GetLayoutProperties()->GetBoundary()->GetX(), 1.0);
}

TEST_F(LayoutSetReferencesTest, TheDeleterRemovesOnlyTheSetsThatNoElementClaims)
{
    Load();
    // Linking has to come before deleting: a set that no element is linked to counts as invalid,
    // so without it the sets of A and B would go as well.
    ASSERT_EQ(m_pManager->LinkAll(), ERR_NOERROR);
    ASSERT_EQ(m_pManager->DeleteAllInvalidModels(), ERR_NOERROR);
    const std::vector<std::string> vecSets = Sets("default");
    EXPECT_EQ(std::count(vecSets.begin(), vecSets.end(), "graphs/main/filters/A@1"), 1);
    // Of the two sets named after B the linked one stays, the other goes.
    EXPECT_EQ(std::count(vecSets.begin(), vecSets.end(), "graphs/main/filters/B@3"), 1);
    EXPECT_EQ(std::count(vecSets.begin(), vecSets.end(), "graphs/main/filters/B@2"), 0);
    EXPECT_EQ(std::count(vecSets.begin(), vecSets.end(), "graphs/main/filters/gone@4"), 0);
    // No element claims the sets of another package.
    EXPECT_TRUE(Sets("other").empty());

    ASSERT_EQ(m_oEnds.m_pLayouts->Save(m_oEnds.m_strLayoutFile), ERR_NOERROR);
    ASSERT_EQ(m_oEnds.m_pLayouts->Load(m_oEnds.m_strLayoutFile, false), ERR_NOERROR);
    const std::vector<std::string> vecSaved = Sets("default");
    EXPECT_EQ(std::count(vecSaved.begin(), vecSaved.end(), "graphs/main/filters/B@3"), 1);
    EXPECT_EQ(vecSaved.size(), vecSets.size());

    ant::cInvalidLayoutSetDeleter oDeleter;
    // A model that the deleter does not judge has to be kept, so KeepModel answers true where
    // Support answers false.
    EXPECT_FALSE(oDeleter.Support(m_oEnds.Filter("A")));
    EXPECT_TRUE(oDeleter.KeepModel(m_oEnds.Filter("A")));
}

TEST_F(LayoutSetReferencesTest, PredefineStepsRunOncePerMadeSetInOrderAndNeverForSetsOfTheFile)
{
    Load();
    std::vector<std::string> vecCalls;
    for (const char* strStep : {"first", "second"})
    {
        // The steps are added before any linking, as they run at the moment a set is made. strStep
        // is copied into the lambda because the loop variable ends with each round.
        ASSERT_EQ(m_pCreator->AddPredefine(
                      [&vecCalls, strStep](const std::shared_ptr<IModel>& pElement,
                                           const std::shared_ptr<ILayoutSetModel>& pSet)
                      {
                          // A notice comes with two sets. The one named like its key is taken as
                          // it is; any other name has to be the key plus /pointer.
                          EXPECT_EQ(KeyOf(pElement) + (std::dynamic_pointer_cast<INoticeModel>(pElement) &&
                                                               pSet->GetName() != KeyOf(pElement)
                                                           ? "/pointer"
                                                           : ""),
                                    pSet->GetName());
                          vecCalls.push_back(std::string(strStep) + " " + pSet->GetName());
                          return tResult();
                      }),
                  ERR_NOERROR);
    }
    const std::size_t nBefore = CountSets("default");
    ASSERT_EQ(m_pManager->LinkAll(), ERR_NOERROR);
    // The second LinkAll finds the sets made by the first, so it must add no calls.
    ASSERT_EQ(m_pManager->LinkAll(), ERR_NOERROR);
    const std::size_t nMade = CountSets("default") - nBefore;
    ASSERT_EQ(vecCalls.size(), 2 * nMade);
    // The calls come in pairs, as both steps run for one set before the next set has its turn; 5
    // made sets would give 10 calls. The word first and its blank take 6 characters, so substr(6)
    // leaves the set name to compare with the second call.
    for (std::size_t nCall = 0; nCall < vecCalls.size(); nCall += 2)
    {
        EXPECT_EQ(vecCalls[nCall].substr(0, 6), "first ");
        EXPECT_EQ(vecCalls[nCall + 1], "second " + vecCalls[nCall].substr(6));
    }
    // These two filters have their sets in the file, so no step may have been called for them.
    for (const char* strRead : {"graphs/main/filters/A", "graphs/main/filters/B"})
    {
        EXPECT_EQ(std::count(vecCalls.begin(), vecCalls.end(), std::string("first ") + strRead), 0) << strRead;
    }
}

TEST(LayoutSetPredefineTest, StepsRunInOrderUntilOneFails)
{
    ant::cLayoutSetReferenceCreator oCreator(std::make_shared<cLayoutModelRepository>());
    std::vector<int> vecCalls;
    for (const tInt32 nStep : {1, 2, 3})
    {
        oCreator.AddPredefine(
            [&vecCalls, nStep](const std::shared_ptr<IModel>&, const std::shared_ptr<ILayoutSetModel>&)
            {
                vecCalls.push_back(nStep);
                // Step 2 fails, so step 3 must not run, and the error of step 2 is what
                // PreinitLayoutSets returns.
                return nStep == 2 ? tResult(ERR_INVALID_ARG) : tResult(ERR_NOERROR);
            });
    }
    EXPECT_EQ(oCreator.PreinitLayoutSets(nullptr, nullptr), ERR_INVALID_ARG);
    EXPECT_EQ(vecCalls, (std::vector<int>{1, 2}));
}

TEST(LayoutSetPredefineTest, WithoutALayoutFileNothingIsLinked)
{
    cReferenceEnds oEnds;
    ant::cLayoutSetReferenceCreator oCreator(oEnds.m_pLayouts);
    const std::shared_ptr<IFilterModel> pFilter = oEnds.Filter("A");
    EXPECT_TRUE(oCreator.Support(pFilter));
    EXPECT_FALSE(oCreator.Support(oEnds.m_pGraphs->GetModel()));
    // A missing layout file is no error: Link reports success and leaves the filter without a set,
    // and Unlink accepts a filter that was never linked.
    EXPECT_EQ(oCreator.Link(pFilter), ERR_NOERROR);
    EXPECT_FALSE(pFilter->GetLayoutProperties());
    EXPECT_EQ(oCreator.Unlink(pFilter), ERR_NOERROR);
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
