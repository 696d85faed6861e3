// The six child lists of a system file (five of the system, "libraries" of
// every platform) over a parsed document: construction, Create, Add, Remove
// (the given model only), Swap, ForEach, and models held after their list
// let go of them.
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

// Collects the names in the order of the visit, so a comparison checks order and completeness at
// once. The callback reports success each time to let the walk go on.
std::vector<std::string> ChildNames(IModel& oModel, tBool bWithReferences)
{
    std::vector<std::string> vecNames;
    oModel.ForEachChild(
        [&](std::shared_ptr<IModel>& pChild)
        {
            vecNames.push_back(pChild->GetObjectName());
            return tResult();
        },
        bWithReferences);
    return vecNames;
}

// The typed counterpart for one list. It goes through ForEach of the list and not through the
// document, so it shows what the models say, which the tests then compare with the elements.
template <typename I>
std::vector<std::string> Names(const std::shared_ptr<ant::IEventObjectList<I>>& pList)
{
    std::vector<std::string> vecNames;
    pList->ForEach(
        [&](std::shared_ptr<I>& pModel)
        {
            vecNames.push_back(pModel->GetObjectName());
            return tResult();
        });
    return vecNames;
}

// Platform p1 has two libraries and p2 has none. ForEachStopsAtTheFirstFailure cuts the closing
// tag off the end by its length, so the text must go on ending in exactly "</dependencies>".
const std::string g_strDependencies =
    "<dependencies><platform><name>p1</name><libraries><library><url>a/l1.so</url></library>"
    "<library><url>a/l2.so</url></library></libraries></platform>"
    "<platform><name>p2</name><libraries/></platform></dependencies>";

// Owns the parsed document of a test, so that the test can change the models and then look at the
// elements underneath.
class SystemListsTest : public ::testing::Test
{
protected:
    void SetUp() override { InitXml(); }

    /// A system over @p strText, owning the document.
    std::shared_ptr<cSystemModel> Build(const std::string& strText)
    {
        // Replaces any document parsed before. Models made by an earlier call in the same test
        // would still point into the old one, so call this once per test.
        m_pDocument = ParseText(strText);
        return std::make_shared<cSystemModel>(m_pDocument.get());
    }

    // The arguments differ in form: strDependencies is the complete element, while the other two
    // are only the content of theirs. There is no "debug_plugins" element, so the system model has
    // to add it.
    std::string Body(const std::string& strDependencies, const std::string& strPlugins,
                     const std::string& strServices)
    {
        return SystemDocument(
            "<file_version><major>1</major><minor>0</minor></file_version><name>S</name>"
            "<description/><environment/>" +
            strDependencies + "<plugins>" + strPlugins + "</plugins><services>" + strServices +
            "</services>");
    }

    // The models point into this document without owning it. As a member of the fixture it
    // outlives the local models of the test body.
    std::unique_ptr<xsdsystem::System> m_pDocument;
};

TEST_F(SystemListsTest, EmptySystemHasItsListsAndChildrenInOrder)
{
    xsdsystem::System oEmpty = cSystemModelHelper::CreateEmptyDataObject();
    // This child is optional in the schema and absent from an empty system. The model's
    // constructor creates it, so merely building a model changes the element.
    ASSERT_FALSE(oEmpty.getDebug_plugins().present());
    auto pSystem = std::make_shared<cSystemModel>(&oEmpty);
    EXPECT_TRUE(oEmpty.getDebug_plugins().present());
    EXPECT_EQ(ChildNames(*pSystem, false),
              (std::vector<std::string>{"file_version", "environment", "dependencies", "plugins",
                                        "debug_plugins", "services"}));
    // References come after the contained children, and the validation protocol is the last of
    // them.
    EXPECT_EQ(ChildNames(*pSystem, true).back(), "validation_protocol");
    // The counts are unsigned, so a sum of 0 means that each list is empty.
    EXPECT_EQ(pSystem->GetEnvironment()->Count() + pSystem->GetDependencies()->Count() +
                  pSystem->GetPlugins()->Count() + pSystem->GetDebugPlugins()->Count() +
                  pSystem->GetServices()->Count(),
              0u);
    // The getter gives the same list object each time, so a caller may hold on to it.
    EXPECT_EQ(pSystem->GetServices(), pSystem->GetServices());
    EXPECT_EQ(pSystem->GetServices()->GetParent(), pSystem.get());
    // The element that the constructor added must be written between the plugins and the services,
    // where the order of the schema puts it.
    EXPECT_NE(WriteText(oEmpty).find("  <plugins/>\n  <debug_plugins/>\n  <services/>\n"),
              std::string::npos);
}

// Document order has to survive on both levels, the platforms and the libraries within them.
TEST_F(SystemListsTest, PlatformsBuildTheirLibrariesInDocumentOrder)
{
    auto pSystem = Build(Body(g_strDependencies, "", ""));
    const auto pPlatforms = pSystem->GetDependencies();
    ASSERT_EQ(Names(pPlatforms), (std::vector<std::string>{"p1", "p2"}));
    const auto pLibraries = pPlatforms->Get(0)->GetLibraries();
    EXPECT_EQ(Names(pLibraries), (std::vector<std::string>{"a.l1.so", "a.l2.so"}));
    EXPECT_EQ(pPlatforms->Get(1)->GetLibraries()->Count(), 0u);
    EXPECT_EQ(pLibraries->GetObjectName(), "libraries");
    // A list is a model of its own and sits between the owner and the items. The parents therefore
    // run from library to "libraries", platform, the list of platforms and finally the system.
    EXPECT_EQ(pLibraries->Get(0)->GetParent(), pLibraries.get());
    EXPECT_EQ(pLibraries->GetParent(), pPlatforms->Get(0).get());
    EXPECT_EQ(pPlatforms->Get(0)->GetParent(), pPlatforms.get());
    EXPECT_EQ(pPlatforms->GetParent(), pSystem.get());
}

// Create has to do two things that must stay in step: append an element to the document and return
// a model bound to it. The checks look at both sides.
TEST_F(SystemListsTest, CreateAppendsAnEmptyElementToEveryList)
{
    auto pSystem = Build(
        Body(g_strDependencies, "<plugin><url>a</url></plugin><plugin><url>b</url></plugin>", ""));
    EXPECT_EQ(pSystem->GetPlugins()->Create()->GetCreateObject()->GetObjectName(),
              "Unnamed_Plugin");
    EXPECT_EQ(pSystem->GetPlugins()->Count(), 3u);
    // Two plugins were parsed, so the new element is the third, at index 2, with an empty URL.
    // That is why its model answers with the substitute name.
    ASSERT_EQ(m_pDocument->getPlugins().getPlugin().size(), 3u);
    EXPECT_EQ(m_pDocument->getPlugins().getPlugin()[2].getUrl(), "");
    EXPECT_EQ(pSystem->GetServices()->Create()->GetCreateObject()->GetObjectName(),
              "Unnamed_Service");
    EXPECT_EQ(m_pDocument->getServices().getService()[0].getRunlevel(), "");
    EXPECT_EQ(pSystem->GetEnvironment()->Create()->GetCreateObject()->GetObjectName(),
              "Unnamed_Variable");
    EXPECT_EQ(pSystem->GetDebugPlugins()->Create()->GetCreateObject()->GetObjectName(),
              "Unnamed_Plugin");
    // A platform created through the list must be complete at once: its own "libraries" is there,
    // empty, and can create items in turn.
    const std::shared_ptr<IPlatformModel> pPlatform =
        pSystem->GetDependencies()->Create()->GetCreateObject();
    EXPECT_EQ(pPlatform->GetObjectName(), "Unnamed_Platform");
    EXPECT_EQ(pPlatform->GetLibraries()->Count(), 0u);
    EXPECT_EQ(pPlatform->GetLibraries()->Create()->GetCreateObject()->GetObjectName(),
              "Unnamed_Library");
    // Platforms p1 and p2 take the indices 0 and 1, so the created one is at 2, and the library
    // must have landed there.
    EXPECT_EQ(m_pDocument->getDependencies().getPlatform()[2].getLibraries().getLibrary().size(),
              1u);
    EXPECT_NE(WriteText(*m_pDocument)
                  .find("<debug_plugins>\n    <plugin>\n      <url/>\n    </plugin>\n  "
                        "</debug_plugins>\n  <services>"),
              std::string::npos);
}

// Names need not be unique within a list, so a removal that searched by name could take the wrong
// element. Both lists here hold two items of the same name.
TEST_F(SystemListsTest, RemoveByModelRemovesThatModelOnly)
{
    // The URLs "a/b" and "a.b" differ, but both turn into the name "a.b". The two services share
    // the object id "same" and can be told apart only by their class id.
    auto pSystem = Build(Body("<dependencies/>",
                              "<plugin><url>a/b</url></plugin><plugin><url>a.b</url></plugin>",
                              ServiceElement("x.cid", "same") + ServiceElement("y.cid", "same")));
    std::shared_ptr<IServiceModel> pFirst = pSystem->GetServices()->Get(0);
    EXPECT_TRUE(pSystem->GetServices()->Remove(pFirst));
    ASSERT_EQ(m_pDocument->getServices().getService().size(), 1u);
    EXPECT_EQ(m_pDocument->getServices().getService()[0].getClassid(), "y.cid");
    EXPECT_EQ(pSystem->GetServices()->Get(0)->GetClassid(), "y.cid");
    // The removed model is unbound: it reads nothing through a destroyed element.
    EXPECT_EQ(pFirst->GetData(), nullptr);
    EXPECT_EQ(pFirst->GetClassid(), "");
    // The model is no longer in the list, so a second removal reports false and must leave the
    // other service of that name alone.
    EXPECT_FALSE(pSystem->GetServices()->Remove(pFirst));

    std::shared_ptr<IPluginModel> pSlash = pSystem->GetPlugins()->Get(0);
    // Makes sure that the names really clash; without that the removal below would prove nothing.
    ASSERT_EQ(pSlash->GetObjectName(), pSystem->GetPlugins()->Get(1)->GetObjectName());
    EXPECT_TRUE(pSystem->GetPlugins()->Remove(pSlash));
    ASSERT_EQ(m_pDocument->getPlugins().getPlugin().size(), 1u);
    EXPECT_EQ(m_pDocument->getPlugins().getPlugin()[0].getUrl(), "a.b");
}

// A model belongs to one list. Adding it to another copies its element there and returns a new
// model for the copy, while the given model and its list stay as they were.
TEST_F(SystemListsTest, AddCopiesTheElementOfAModelFromAnotherList)
{
    auto pSystem =
        Build(Body("<dependencies/>", "<plugin><url>dir/p.vexoplugin</url></plugin>", ""));
    const std::shared_ptr<IPluginModel> pGiven = pSystem->GetPlugins()->Get(0);
    const std::shared_ptr<IPluginModel> pAdded = pSystem->GetDebugPlugins()->Add(pGiven);
    ASSERT_TRUE(pAdded);
    EXPECT_NE(pAdded, pGiven);
    EXPECT_EQ(pAdded->GetParent(), pSystem->GetDebugPlugins().get());
    EXPECT_EQ(m_pDocument->getDebug_plugins()->getPlugin()[0].getUrl(), "dir/p.vexoplugin");
    EXPECT_EQ(pSystem->GetPlugins()->Count(), 1u);
    EXPECT_EQ(pGiven->GetParent(), pSystem->GetPlugins().get());

    // Untyped operations take models of the list's interface only.
    const std::shared_ptr<IModel> pService = pSystem->GetServices()->Create()->GetCreateModel();
    // A service is not a plugin, so adding and removing report false. The swap has no result to
    // check, and the unchanged list of names afterwards shows that it did nothing.
    EXPECT_FALSE(pSystem->GetPlugins()->AddModel(pService));
    std::shared_ptr<IModel> pToRemove = pService;
    EXPECT_FALSE(pSystem->GetPlugins()->RemoveModel(pToRemove));
    pSystem->GetPlugins()->SwapModel(pService, pSystem->GetPlugins()->GetModel(0));
    EXPECT_EQ(Names(pSystem->GetPlugins()), (std::vector<std::string>{"dir.p.vexoplugin"}));
}

// After a swap the elements have changed places and each model still shows its own content. That
// requires binding the models anew: pX moves from the first slot to the second and still reads
// "x".
TEST_F(SystemListsTest, SwapExchangesElementsAndModels)
{
    auto pSystem = Build(
        Body("<dependencies/>", "", ServiceElement("x.cid", "x") + ServiceElement("y.cid", "y")));
    const auto pServices = pSystem->GetServices();
    const std::shared_ptr<IServiceModel> pX = pServices->Get(0);
    const std::shared_ptr<IServiceModel> pY = pServices->Get(1);
    pServices->Swap(pX, pY);
    EXPECT_EQ(m_pDocument->getServices().getService()[0].getObjectid(), "y");
    EXPECT_EQ(pServices->Get(0), pY);
    EXPECT_EQ(pX->GetObjectName(), "x");
    EXPECT_EQ(pX->GetData(), &m_pDocument->getServices().getService()[1]);
}

TEST_F(SystemListsTest, ForEachStopsAtTheFirstFailure)
{
    // The 15 characters cut off are the closing tag "</dependencies>". The third platform goes in
    // before it is closed again, so that one platform is left to skip.
    auto pSystem = Build(Body(g_strDependencies.substr(0, g_strDependencies.size() - 15) +
                                  "<platform><name>p3</name><libraries/></platform></dependencies>",
                              "", ""));
    ASSERT_EQ(pSystem->GetDependencies()->Count(), 3u);
    std::vector<std::string> vecSeen;
    const tResult oResult = pSystem->GetDependencies()->ForEach(
        [&](std::shared_ptr<IPlatformModel>& pPlatform)
        {
            vecSeen.push_back(pPlatform->GetName());
            // The second call fails. ForEach must hand that result back to its caller and never
            // reach p3.
            return vecSeen.size() == 2
                       ? tResult(ERR_NOT_FOUND, "second", __LINE__, __FILE__, __func__)
                       : tResult();
        });
    EXPECT_EQ(oResult, ERR_NOT_FOUND);
    EXPECT_EQ(vecSeen, (std::vector<std::string>{"p1", "p2"}));
}

/// Platforms held by the caller while their list swaps, removes and clears
/// them: each one's "libraries" follows its element or is empty, and walking
/// and saving never reach a destroyed container.
TEST_F(SystemListsTest, HeldPlatformsNeverReachADestroyedContainer)
{
    auto pSystem = Build(Body(g_strDependencies, "", ""));
    const auto pPlatforms = pSystem->GetDependencies();
    const std::shared_ptr<IPlatformModel> pP1 = pPlatforms->Get(0);
    const std::shared_ptr<IPlatformModel> pP2 = pPlatforms->Get(1);
    // Fetched before the swap and kept, so that the checks after the removal also cover a list the
    // caller already had in hand.
    const auto pLibraries1 = pP1->GetLibraries();

    // The element of p1 moves from index 0 to index 1, and with it the container that its
    // libraries are bound to.
    pPlatforms->Swap(pP1, pP2);
    EXPECT_EQ(Names(pP1->GetLibraries()), (std::vector<std::string>{"a.l1.so", "a.l2.so"}));
    // Compares addresses and not only names: the library models must point into the container at
    // the new place, not at equal content elsewhere.
    EXPECT_EQ(pP1->GetLibraries()->Get(0)->GetData(),
              &m_pDocument->getDependencies().getPlatform()[1].getLibraries().getLibrary()[0]);
    // A write after the swap has to arrive at index 1 too: two libraries were parsed and this
    // makes three.
    pP1->GetLibraries()->Create()->GetCreateObject()->SetUrl("b/l3.so");
    EXPECT_EQ(m_pDocument->getDependencies().getPlatform()[1].getLibraries().getLibrary().size(),
              3u);

    std::shared_ptr<IPlatformModel> pRemoved = pP1;
    EXPECT_TRUE(pPlatforms->Remove(pRemoved));
    EXPECT_EQ(pP1->GetData(), nullptr);
    // The list fetched at the start is emptied together with its platform.
    EXPECT_EQ(pLibraries1->Count(), 0u);
    EXPECT_EQ(Names(pP1->GetLibraries()), std::vector<std::string>());
    // An unbound list has no container to append to, so Create returns null. Callers must check
    // that before they ask for the created object.
    EXPECT_FALSE(pP1->GetLibraries()->Create());

    // Clearing unbinds the models that are left just as a single removal does, so pP2 ends up
    // empty although the caller still holds it.
    pPlatforms->Clear();
    EXPECT_EQ(pP2->GetData(), nullptr);
    EXPECT_EQ(pP2->GetLibraries()->Count(), 0u);
    EXPECT_EQ(pP2->GetObjectName(), "Unnamed_Platform");
    EXPECT_NE(WriteText(*m_pDocument).find("<dependencies/>"), std::string::npos);
}

TEST_F(SystemListsTest, UnbindingTheSystemEmptiesItsListsAndRebindingFollows)
{
    auto pSystem = Build(
        Body(g_strDependencies, "<plugin><url>a</url></plugin>", ServiceElement("x.cid", "x")));
    const std::shared_ptr<IServiceModel> pService = pSystem->GetServices()->Get(0);
    const std::shared_ptr<IPlatformModel> pPlatform = pSystem->GetDependencies()->Get(0);
    // The unbinding passes down the whole tree, to the lists, their items and the libraries of a
    // platform held by the caller. The document still exists in the fixture, so it is the model
    // that lets go.
    pSystem->SetData(nullptr);
    EXPECT_EQ(pSystem->GetServices()->Count() + pSystem->GetDependencies()->Count() +
                  pSystem->GetPlugins()->Count(),
              0u);
    EXPECT_EQ(pService->GetData(), nullptr);
    EXPECT_EQ(pPlatform->GetLibraries()->Count(), 0u);
    EXPECT_EQ(pSystem->GetFileVersion()->GetData(), nullptr);
    // An unbound file version gives 0, which differs from the default of 1 and so shows that
    // nothing is read from an element.
    EXPECT_EQ(pSystem->GetFileVersion()->GetMajor(), 0u);
    EXPECT_EQ(pSystem->GetObjectName(), "Unnamed_System");
    EXPECT_FALSE(pSystem->ContainsServiceCID("x.cid"));

    xsdsystem::System oOther = cSystemModelHelper::CreateEmptyDataObject();
    // The second argument is the object id, which is the name "o" expected from the list below.
    oOther.getServices().getService().push_back(xsdsystem::Service("o.cid", "o", "system"));
    // Binding to another element does the constructor's work again: it adds the missing
    // "debug_plugins", fills the lists from the new element and binds the file version to its
    // child.
    pSystem->SetData(&oOther);
    EXPECT_TRUE(oOther.getDebug_plugins().present());
    EXPECT_EQ(Names(pSystem->GetServices()), (std::vector<std::string>{"o"}));
    EXPECT_EQ(pSystem->GetFileVersion()->GetMajor(), 1u);
    EXPECT_EQ(pSystem->GetObjectName(), "System configuration");
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
