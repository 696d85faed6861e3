// The merge of a hand-written plug-in description into a generated one with
// the generator's three handlers: what is copied, what is added and what is
// left out, and the look-up of list entries by name.
#include "description_builder.h"
#include "description_merge.h"
#include "platform_dependencies.h"

#include <vexotoolsdk_testing/program_runner.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace vexo::model;
using namespace description_builder;
using plugin_description_generator::cDependencyMerge;
using plugin_description_generator::cEditorDescription;
using plugin_description_generator::cPropertyMerge;
using plugin_description_generator::make_description_merger;
using vexo::model::devil::cModelMerger;

// Name first, then the value of a value list entry or the URL of an editor. Being a vector, a
// comparison also checks the order and finds duplicates.
typedef std::vector<std::pair<std::string, std::string>> tPairs;

// Given to the filter on both sides where a test wants the two paired, since filters are matched
// by name.
const char* const g_strFilter = "demo.filter.vexo.cid";

// Merges into the target in place. The const on oTarget covers the struct alone: the model behind
// pRoot is changed, so component and property pointers that a test took before the call show the
// merged state afterwards.
tResult merge(const tDescription& oSource, const tDescription& oTarget)
{
    return make_description_merger()->Merge(oSource.pRoot, oTarget.pRoot);
}

// Gives the first filter of the name, or nullptr if there is none. Tests that dereference the
// result at once have added the filter themselves; the tests that load the target from a file
// check for null first.
std::shared_ptr<IGraphObjectDescriptionModel> filter_of(const tDescription& oDescription,
                                                        const std::string& strName)
{
    for (const auto& pFilter : entries(oDescription.pRoot->GetFilterDescriptions()))
    {
        if (pFilter->GetName() == strName)
        {
            return pFilter;
        }
    }
    return nullptr;
}

// The names of the two roots decide whether anything is merged at all. "hand_written" and
// "generated" differ, so nothing below the root is taken over either, although filter and property
// have the same names on both sides. A mismatch is no error: Merge still reports success.
TEST(DescriptionMergeTest, DescriptionsOfOtherPluginsMergeNothing)
{
    tDescription oSource = make_description("hand_written");
    add_dependency(*oSource.pRoot, "linux64", {"a.so"});
    oSource.pRoot->SetLicense("MPL-2.0");
    // Filter and property exist in the target too, so nothing but the differing root names can
    // keep this value out.
    add_value(*add_property(*add_filter(*oSource.pRoot, g_strFilter), "mode", "1"), "fast", "1");
    tDescription oTarget = make_description("generated");
    add_property(*add_filter(*oTarget.pRoot, g_strFilter), "mode", "0");

    ASSERT_TRUE(merge(oSource, oTarget).IsOk());
    EXPECT_TRUE(dependencies_of(*oTarget.pRoot).empty());
    EXPECT_EQ("", oTarget.pRoot->GetLicense());
    EXPECT_TRUE(values_of(*property_of(*filter_of(oTarget, g_strFilter), "mode")).empty());
}

// The merge fills what the generator found and invents no components: a filter, service or
// property that the target lacks is dropped without an error.
TEST(DescriptionMergeTest, ComponentsAndPropertiesOnlyInTheMergeFileAreNotAdded)
{
    tDescription oSource = make_description("demo");
    const auto pSourceFilter = add_filter(*oSource.pRoot, g_strFilter);
    add_property(*pSourceFilter, "hand_only", "x");
    // Neither this filter nor the service has a counterpart, so the target must still count one
    // filter and no service after the merge.
    add_filter(*oSource.pRoot, "hand_only.filter.vexo.cid");
    add_service(*oSource.pRoot, "hand_only.service.vexo.cid");
    tDescription oTarget = make_description("demo");
    add_filter(*oTarget.pRoot, g_strFilter);

    ASSERT_TRUE(merge(oSource, oTarget).IsOk());
    EXPECT_EQ(1u, entries(oTarget.pRoot->GetFilterDescriptions()).size());
    EXPECT_TRUE(entries(oTarget.pRoot->GetServiceDescriptions()).empty());
    // The filter itself was paired here, which shows that the rule holds for properties by
    // themselves and not just for those of an unmatched filter.
    EXPECT_EQ(nullptr, property_of(*filter_of(oTarget, g_strFilter), "hand_only"));
}

// The decision is made per attribute, not per component: the filter below keeps its generated
// label and still gets the hand-written description, because its own description was never set.
TEST(DescriptionMergeTest, OnlyValuesStillAtTheirDefaultsAreFilled)
{
    tDescription oSource = make_description("demo");
    const auto pSourceFilter = add_filter(*oSource.pRoot, g_strFilter);
    pSourceFilter->SetLabel("Hand-written label");
    pSourceFilter->SetDescription("Hand-written text");
    // Its value conflicts with the generated one, while the description text has no counterpart.
    // After the merge the property therefore has "generated value" together with "What the mode
    // does".
    const auto pSourceProperty = add_property(*pSourceFilter, "mode", "hand value");
    pSourceProperty->SetDescriptionText("What the mode does");
    pSourceProperty->SetDisplayName("Mode");
    oSource.pRoot->SetLicense("MPL-2.0");
    // The reverse case: an empty text in the merge file must not wipe out the address that the
    // target already has.
    oSource.pRoot->SetSupportMail("");

    tDescription oTarget = make_description("demo");
    const auto pTargetFilter = add_filter(*oTarget.pRoot, g_strFilter);
    pTargetFilter->SetLabel("Generated label");
    const auto pTargetProperty = add_property(*pTargetFilter, "mode", "generated value");
    pTargetProperty->SetDisplayName("Generated mode");
    oTarget.pRoot->SetSupportMail("generated@example.org");

    ASSERT_TRUE(merge(oSource, oTarget).IsOk());
    EXPECT_EQ("Generated label", pTargetFilter->GetLabel());
    EXPECT_EQ("Hand-written text", pTargetFilter->GetDescription());
    EXPECT_EQ("generated value", pTargetProperty->GetValue());
    EXPECT_EQ("What the mode does", pTargetProperty->GetDescriptionText());
    EXPECT_EQ("Generated mode", pTargetProperty->GetDisplayName());
    EXPECT_EQ("MPL-2.0", oTarget.pRoot->GetLicense());
    EXPECT_EQ("generated@example.org", oTarget.pRoot->GetSupportMail());
}

// Three states matter for list_extendable: absent, false and true. A generated false counts as set
// and wins over a hand-written true; the hand-written value is taken just where the generated
// property has none at all, and then a false is taken as well.
TEST(DescriptionMergeTest, ListExtendableIsTakenWhereTheGeneratedHasNoneAndEmptyTextsWriteNothing)
{
    // The schema element behind the property model. Its optional members tell an absent value from
    // a false or empty one, which a comparison of the model's plain value can't show.
    typedef vexo::xsd::plugindescription::Property_description tElement;
    struct tCase
    {
        std::string strName;
        /// -1: no list_extendable, else its value.
        int nSource;
        // Coded like nSource. In nExpected, -1 means that the element must still be absent after
        // the merge.
        int nTarget;
        int nExpected;
    };
    // In the third case, source 1 meets target 0 and the result is 0: the generated false is kept.
    // In the second, source 0 meets an absent value and the result is a present false, not an
    // absent one.
    const std::vector<tCase> vecCases = {
        {"hand-written true, generated none", 1, -1, 1},
        {"hand-written false, generated none", 0, -1, 0},
        {"hand-written true, generated false", 1, 0, 0},
        {"neither", -1, -1, -1},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        // Both descriptions are built anew for each case, since a merge changes its target and
        // would pass its result on to the next one.
        tDescription oSource = make_description("demo");
        const auto pSourceProperty = add_property(*add_filter(*oSource.pRoot, g_strFilter), "mode", "v");
        // For -1 the setter is not called at all: setting false would be the second case, not an
        // absent value.
        if (sCase.nSource >= 0)
        {
            pSourceProperty->SetListExtendable(sCase.nSource == 1);
        }
        // Empty texts in the merge file.
        pSourceProperty->SetMinimumValue("");
        pSourceProperty->SetMaximumValue("");
        tDescription oTarget = make_description("demo");
        const auto pTargetProperty = add_property(*add_filter(*oTarget.pRoot, g_strFilter), "mode", "v");
        if (sCase.nTarget >= 0)
        {
            pTargetProperty->SetListExtendable(sCase.nTarget == 1);
        }
        ASSERT_TRUE(merge(oSource, oTarget).IsOk());
        // A static_cast is not checked at run time, so tElement has to be the very type that
        // stores a property's data. If the model changes its storage, this line must follow.
        const tElement* pElement = static_cast<const tElement*>(pTargetProperty->GetData());
        ASSERT_NE(pElement, nullptr);
        EXPECT_EQ(pElement->getList_extendable().present(), sCase.nExpected >= 0);
        // With -1 expected there is no value to compare, and the check of present() above has said
        // all there is.
        if (sCase.nExpected >= 0)
        {
            EXPECT_EQ(pTargetProperty->GetListExtendable(), sCase.nExpected == 1);
        }
        // Presence is tested, not the text: copying an empty minimum or maximum would create an
        // element in the target that was not there before, and an empty string would look the same
        // either way.
        EXPECT_FALSE(pElement->getMinimum_value().present());
        EXPECT_FALSE(pElement->getMaximum_value().present());
    }
}

// Value list entries are appended without a look-up by name, unlike platform dependencies and
// editors. The target's "slow" stays, then the source's "slow" and "fast" follow in their order,
// which makes three entries with "slow" twice.
TEST(DescriptionMergeTest, ValueListEntriesAreAppendedAlsoWhenBothHaveThem)
{
    tDescription oSource = make_description("demo");
    const auto pSourceProperty =
        add_property(*add_filter(*oSource.pRoot, g_strFilter), "mode", "0");
    add_value(*pSourceProperty, "slow", "0");
    add_value(*pSourceProperty, "fast", "1");
    tDescription oTarget = make_description("demo");
    const auto pTargetProperty =
        add_property(*add_filter(*oTarget.pRoot, g_strFilter), "mode", "0");
    add_value(*pTargetProperty, "slow", "0");

    ASSERT_TRUE(merge(oSource, oTarget).IsOk());
    EXPECT_EQ((tPairs{{"slow", "0"}, {"slow", "0"}, {"fast", "1"}}), values_of(*pTargetProperty));
}

// Two levels of look-up: the platform by its name, then the library within it. "linux64" exists in
// the target and is reused, "linux64_debug" is created with both of its libraries.
TEST(DescriptionMergeTest, PlatformDependenciesAreFoundOrCreatedAndLibrariesTakeTheMergeFilesUrl)
{
    tDescription oSource = make_description("demo");
    // "lib.shared.so" is expected to match the target's "lib/shared.so" although the texts differ,
    // so libraries are not paired by equal URLs. "lib/new.so" matches nothing and is appended.
    add_dependency(*oSource.pRoot, "linux64", {"lib.shared.so", "lib/new.so"});
    add_dependency(*oSource.pRoot, "linux64_debug", {"$(VEXO_DIR)/lib/debug.so", "other.so"});
    tDescription oTarget = make_description("demo");
    add_dependency(*oTarget.pRoot, "linux64", {"lib/shared.so", "lib/kept.so"});

    ASSERT_TRUE(merge(oSource, oTarget).IsOk());
    // The matched library keeps its place in the list but takes the merge file's URL,
    // "lib/kept.so" stays untouched in second place, and the new one comes last.
    const std::vector<std::pair<std::string, std::vector<std::string>>> vecExpected = {
        {"linux64", {"lib.shared.so", "lib/kept.so", "lib/new.so"}},
        {"linux64_debug", {"$(VEXO_DIR)/lib/debug.so", "other.so"}}};
    EXPECT_EQ(vecExpected, dependencies_of(*oTarget.pRoot));
}

// Seven kinds of component carry an editor in the source, each with a partner of the same name in
// the target. The kind is thus the one thing that decides who receives an editor: filter, sink and
// source do, the others don't.
TEST(DescriptionMergeTest, EditorsAreAddedToFiltersSourcesAndSinksOnly)
{
    tDescription oSource = make_description("demo");
    add_editor(*add_filter(*oSource.pRoot, g_strFilter), "Mode editor", "editors/mode.html");
    const auto pSourceSink = create(oSource.pRoot->GetStreamingSinkDescriptions());
    pSourceSink->SetName("demo.sink.vexo.cid");
    add_editor(*pSourceSink, "Sink editor", "editors/sink.html");
    const auto pSourceSource = create(oSource.pRoot->GetStreamingSourceDescriptions());
    pSourceSource->SetName("demo.source.vexo.cid");
    add_editor(*pSourceSource, "Source editor", "editors/source.html");
    add_editor(*add_service(*oSource.pRoot, "demo.service.vexo.cid"), "Service editor",
               "editors/service.html");
    const auto pSourceRunner = create(oSource.pRoot->GetActiverunnerDescriptions());
    pSourceRunner->SetName("demo.runner.vexo.cid");
    add_editor(*pSourceRunner, "Runner editor", "editors/runner.html");
    const auto pSourceStream = create(oSource.pRoot->GetSamplestreamDescriptions());
    pSourceStream->SetName("demo.stream.vexo.cid");
    add_editor(*pSourceStream, "Stream editor", "editors/stream.html");
    const auto pSourceProxy = create(oSource.pRoot->GetBindingproxyDescriptions());
    pSourceProxy->SetName("demo.proxy.vexo.cid");
    add_editor(*pSourceProxy, "Proxy editor", "editors/proxy.html");

    tDescription oTarget = make_description("demo");
    const auto pFilter = add_filter(*oTarget.pRoot, g_strFilter);
    // An editor of the same name with a URL of its own. It is found by its name and its URL is
    // kept, so the filter ends with one entry and not with two.
    add_editor(*pFilter, "Mode editor", "editors/generated.html");
    const auto pSink = create(oTarget.pRoot->GetStreamingSinkDescriptions());
    pSink->SetName("demo.sink.vexo.cid");
    const auto pSourceComponent = create(oTarget.pRoot->GetStreamingSourceDescriptions());
    pSourceComponent->SetName("demo.source.vexo.cid");
    const auto pService = add_service(*oTarget.pRoot, "demo.service.vexo.cid");
    const auto pRunner = create(oTarget.pRoot->GetActiverunnerDescriptions());
    pRunner->SetName("demo.runner.vexo.cid");
    const auto pStream = create(oTarget.pRoot->GetSamplestreamDescriptions());
    pStream->SetName("demo.stream.vexo.cid");
    const auto pProxy = create(oTarget.pRoot->GetBindingproxyDescriptions());
    pProxy->SetName("demo.proxy.vexo.cid");

    ASSERT_TRUE(merge(oSource, oTarget).IsOk());
    EXPECT_EQ((tPairs{{"Mode editor", "editors/generated.html"}}), editors_of(*pFilter));
    EXPECT_EQ((tPairs{{"Sink editor", "editors/sink.html"}}), editors_of(*pSink));
    EXPECT_EQ((tPairs{{"Source editor", "editors/source.html"}}), editors_of(*pSourceComponent));
    // These four were paired by name like the others, so an empty list means that editors are
    // withheld from their kind and not that the component was missed.
    EXPECT_TRUE(editors_of(*pService).empty());
    EXPECT_TRUE(editors_of(*pRunner).empty());
    EXPECT_TRUE(editors_of(*pStream).empty());
    EXPECT_TRUE(editors_of(*pProxy).empty());
}

// Where the target has a name twice, the look-up settles on the last entry. The tests of
// GetOrCreate below show the same rule for the list alone.
TEST(DescriptionMergeTest, OfTwoTargetEntriesOfOneNameTheLaterReceivesTheMerge)
{
    tDescription oSource = make_description("demo");
    add_dependency(*oSource.pRoot, "linux64", {"added.so"});
    add_editor(*add_filter(*oSource.pRoot, g_strFilter), "Editor", "editors/hand.html");
    tDescription oTarget = make_description("demo");
    add_dependency(*oTarget.pRoot, "linux64", {"first.so"});
    add_dependency(*oTarget.pRoot, "linux64", {"second.so"});
    const auto pFilter = add_filter(*oTarget.pRoot, g_strFilter);
    // Both URLs are empty, so either entry could take the hand-written one. That it lands in the
    // second shows which of them was found.
    add_editor(*pFilter, "Editor", "");
    add_editor(*pFilter, "Editor", "");

    ASSERT_TRUE(merge(oSource, oTarget).IsOk());
    // "added.so" joins "second.so" and leaves "first.so" alone; no third entry for the platform
    // appears.
    const std::vector<std::pair<std::string, std::vector<std::string>>> vecExpected = {
        {"linux64", {"first.so"}}, {"linux64", {"second.so", "added.so"}}};
    EXPECT_EQ(vecExpected, dependencies_of(*oTarget.pRoot));
    EXPECT_EQ((tPairs{{"Editor", ""}, {"Editor", "editors/hand.html"}}), editors_of(*pFilter));
}

// Separates the work of the merger from that of its handlers: the bare merger copies plain
// attributes such as license and description text between paired nodes, while value lists and
// platform dependencies need a handler.
TEST(DescriptionMergeTest, WithoutHandlersMatchedNodesOnlyGetTheirPropertiesCopied)
{
    tDescription oSource = make_description("demo");
    oSource.pRoot->SetLicense("MPL-2.0");
    add_dependency(*oSource.pRoot, "linux64", {"a.so"});
    const auto pSourceProperty =
        add_property(*add_filter(*oSource.pRoot, g_strFilter), "mode", "0");
    pSourceProperty->SetDescriptionText("Hand-written text");
    add_value(*pSourceProperty, "fast", "1");
    tDescription oTarget = make_description("demo");
    const auto pTargetProperty =
        add_property(*add_filter(*oTarget.pRoot, g_strFilter), "mode", "0");

    // Built directly and not by make_description_merger(), which would bring the handlers along.
    cModelMerger oMerger;
    ASSERT_TRUE(oMerger.Merge(oSource.pRoot, oTarget.pRoot).IsOk());
    EXPECT_EQ("MPL-2.0", oTarget.pRoot->GetLicense());
    EXPECT_EQ("Hand-written text", pTargetProperty->GetDescriptionText());
    EXPECT_TRUE(values_of(*pTargetProperty).empty());
    EXPECT_TRUE(dependencies_of(*oTarget.pRoot).empty());
}

// AddMergeHandler does not drop duplicates, and cPropertyMerge appends without a look-up, so one
// source entry arrives twice. A merger must therefore be given this handler once.
TEST(DescriptionMergeTest, AHandlerAddedTwiceRunsTwice)
{
    tDescription oSource = make_description("demo");
    add_value(*add_property(*add_filter(*oSource.pRoot, g_strFilter), "mode", "0"), "fast", "1");
    tDescription oTarget = make_description("demo");
    const auto pTargetProperty =
        add_property(*add_filter(*oTarget.pRoot, g_strFilter), "mode", "0");

    cModelMerger oMerger;
    // The very same instance is added both times, so not even an equal pointer prevents the second
    // run.
    const auto pHandler = std::make_shared<cPropertyMerge>();
    oMerger.AddMergeHandler(pHandler);
    oMerger.AddMergeHandler(pHandler);
    ASSERT_TRUE(oMerger.Merge(oSource.pRoot, oTarget.pRoot).IsOk());
    EXPECT_EQ((tPairs{{"fast", "1"}, {"fast", "1"}}), values_of(*pTargetProperty));
}

// add_platform_dependencies appends an entry of its own and does not look for one of that
// platform. The result has two entries of the same name, the merged one first, so the order of the
// two calls shows in the description.
TEST(DescriptionMergeTest, DependenciesGivenAfterTheMergeFollowTheMergedOnes)
{
    // Asked from the generator and not written out, because the name depends on the platform and
    // the given dependency is entered under it.
    const std::string strPlatform = plugin_description_generator::platform_base_name().GetPtr();
    tDescription oSource = make_description("demo");
    add_dependency(*oSource.pRoot, strPlatform, {"merged.so"});
    tDescription oTarget = make_description("demo");

    ASSERT_TRUE(merge(oSource, oTarget).IsOk());
    plugin_description_generator::add_platform_dependencies(*oTarget.pRoot, "", {"given.so"});
    const std::vector<std::pair<std::string, std::vector<std::string>>> vecExpected = {
        {strPlatform, {"merged.so"}}, {strPlatform, {"given.so"}}};
    EXPECT_EQ(vecExpected, dependencies_of(*oTarget.pRoot));
}

// A round trip on both sides: the source is saved and loaded before the merge, and the target
// afterwards, so the entries added by the handlers have to survive as XML and not just in memory.
TEST(DescriptionMergeTest, TheMergedDescriptionSavesAndLoadsAgain)
{
    vexo::tool::testing::cTemporaryFolder oFolder;
    tDescription oSource = make_description("demo");
    add_dependency(*oSource.pRoot, "linux64", {"$(VEXO_DIR)/lib/a.so"});
    const auto pSourceFilter = add_filter(*oSource.pRoot, g_strFilter);
    add_editor(*pSourceFilter, "Mode editor", "editors/mode.html");
    add_value(*add_property(*pSourceFilter, "mode", "0"), "fast", "1");
    ASSERT_TRUE(oSource.pRepository->Save(oFolder / "hand.plugindescription").IsOk());
    tDescription oLoadedSource;
    ASSERT_TRUE(load_description(oFolder / "hand.plugindescription", oLoadedSource).IsOk());
    tDescription oTarget = make_description("demo");
    // The property has to exist in the target without values; a property found in the merge file
    // alone would not be added, and "fast" would have nowhere to go.
    add_property(*add_filter(*oTarget.pRoot, g_strFilter), "mode", "0");

    ASSERT_TRUE(merge(oLoadedSource, oTarget).IsOk());
    ASSERT_TRUE(oTarget.pRepository->Save(oFolder / "merged.plugindescription").IsOk());
    tDescription oMerged;
    ASSERT_TRUE(load_description(oFolder / "merged.plugindescription", oMerged).IsOk());
    const auto pFilter = filter_of(oMerged, g_strFilter);
    // Fatal on purpose, as the lines below dereference the filter.
    ASSERT_NE(nullptr, pFilter);
    EXPECT_EQ((tPairs{{"Mode editor", "editors/mode.html"}}), editors_of(*pFilter));
    EXPECT_EQ((tPairs{{"fast", "1"}}), values_of(*property_of(*pFilter, "mode")));
    const std::vector<std::pair<std::string, std::vector<std::string>>> vecExpected = {
        {"linux64", {"$(VEXO_DIR)/lib/a.so"}}};
    EXPECT_EQ(vecExpected, dependencies_of(*oMerged.pRoot));
}

// Calls the handlers without a merger. Support() tells the merger which nodes a handler is for:
// the editors go with a filter and not with the root, the dependencies with the root and not with
// a filter.
TEST(DescriptionMergeTest, TheHandlersDirectlyOnTheirTypes)
{
    tDescription oSource = make_description("demo");
    const auto pSourceFilter = add_filter(*oSource.pRoot, g_strFilter);
    add_editor(*pSourceFilter, "Editor", "editors/e.html");
    tDescription oTarget = make_description("demo");
    const auto pTargetFilter = add_filter(*oTarget.pRoot, g_strFilter);

    cEditorDescription oEditors;
    EXPECT_TRUE(oEditors.Support(pSourceFilter));
    EXPECT_FALSE(oEditors.Support(oSource.pRoot));
    // Copy() takes the target's parent node and one child entry of the source, not two nodes of
    // the same kind.
    ASSERT_TRUE(
        oEditors.Copy(pTargetFilter, entries(pSourceFilter->GetEditorDescriptions())[0]).IsOk());
    EXPECT_EQ((tPairs{{"Editor", "editors/e.html"}}), editors_of(*pTargetFilter));
    // A missing source entry is answered with an error code and not dereferenced.
    EXPECT_EQ(oEditors.Copy(pTargetFilter, nullptr), ERR_POINTER);

    cDependencyMerge oDependencies;
    EXPECT_TRUE(oDependencies.Support(oSource.pRoot));
    EXPECT_FALSE(oDependencies.Support(pSourceFilter));
}

// With two entries of one name the later is returned, and without a match a new entry is appended
// that already has the name, so a call can change the list.
TEST(ModelUtilGetOrCreateTest, FindsTheLastOfANameOrAppendsANamedEntry)
{
    tDescription oDescription = make_description("demo");
    add_dependency(*oDescription.pRoot, "linux64", {"first.so"});
    const auto pLater = add_dependency(*oDescription.pRoot, "linux64", {"second.so"});
    const auto pList = oDescription.pRoot->GetPlatformDependencies();

    // Used for all three calls, so that the last one starts with a pointer left over from the call
    // before.
    std::shared_ptr<IPlatformDependencyModel> pFound;
    ASSERT_TRUE(ant::cModelUtil::GetOrCreate(pList, "linux64", pFound).IsOk());
    EXPECT_EQ(pLater, pFound);
    // Differs in case alone, so nothing matches and the list grows from two entries to three, the
    // new one at the end.
    ASSERT_TRUE(ant::cModelUtil::GetOrCreate(pList, "Linux64", pFound).IsOk())
        << "names compare case-sensitively";
    EXPECT_EQ("Linux64", pFound->GetName());
    EXPECT_EQ(3u, entries(pList).size());
    EXPECT_EQ(pFound, entries(pList).back());

    const std::shared_ptr<ant::IEventObjectList<IPlatformDependencyModel>> pNoList;
    EXPECT_EQ(ant::cModelUtil::GetOrCreate(pNoList, "linux64", pFound), ERR_POINTER);
    // The failed call has to clear the result as well; otherwise a caller that overlooks the error
    // would go on working with the "Linux64" entry of the call before.
    EXPECT_EQ(nullptr, pFound);
}

} // namespace

namespace
{

// The rules of the tests above together on two description files whose paths the build passes in
// as macros.
TEST(DescriptionMergeTest, TheExamplePluginsDescriptionWithAHandWrittenOne)
{
    tDescription oSource;
    ASSERT_TRUE(load_description(MERGE_FILE, oSource).IsOk());
    tDescription oTarget;
    ASSERT_TRUE(load_description(EXAMPLE_DESCRIPTION, oTarget).IsOk());
    // Counted before the merge, which changes oTarget in place; afterwards there would be nothing
    // left to compare with.
    const std::size_t nFilters = entries(oTarget.pRoot->GetFilterDescriptions()).size();

    ASSERT_TRUE(merge(oSource, oTarget).IsOk());
    // at() throws on an empty list, so a description without a service ends this test with a
    // failure and not with undefined behaviour.
    const auto pGreeter = entries(oTarget.pRoot->GetServiceDescriptions()).at(0);
    const auto pGreeting = property_of(*pGreeter, "greeting");
    ASSERT_NE(nullptr, pGreeting);
    EXPECT_EQ("Hello from the greeter defaults", pGreeting->GetValue());
    EXPECT_EQ("Greeting", pGreeting->GetDisplayName());
    EXPECT_EQ((tPairs{{"Hello", "Hello from the greeter defaults"}, {"Goodbye", "Goodbye"}}),
              values_of(*pGreeting));
    EXPECT_EQ(nullptr, property_of(*pGreeter, "only_in_the_merge_file"));
    EXPECT_TRUE(editors_of(*pGreeter).empty()) << "a service gets no editor";

    const auto pCounter = filter_of(oTarget, "counter.filter.example.vexo.cid");
    ASSERT_NE(nullptr, pCounter);
    EXPECT_EQ("VEXO Example Counter Filter", pCounter->GetLabel());
    EXPECT_EQ("docs/counter.html", pCounter->GetHelpLink());
    // An editor without a name is taken over too, as an entry with an empty name.
    EXPECT_EQ((tPairs{{"Counter editor", "$(VEXO_DIR)/editors/counter.html"},
                      {"", "editors/unnamed.html"}}),
              editors_of(*pCounter));
    EXPECT_EQ(nFilters, entries(oTarget.pRoot->GetFilterDescriptions()).size());

    const std::vector<std::pair<std::string, std::vector<std::string>>> vecExpected = {
        {"linux64", {"$(VEXO_DIR)/lib/libexample_extra.so"}},
        {"linux_aarch64", {"lib/libexample_extra.so"}}};
    EXPECT_EQ(vecExpected, dependencies_of(*oTarget.pRoot));
    EXPECT_EQ("MPL-2.0", oTarget.pRoot->GetLicense());
    EXPECT_EQ("https://example.org/vexo/issues", oTarget.pRoot->GetIssueUrl());
    EXPECT_EQ("VEXO Example Objects Plugin", oTarget.pRoot->GetCacheInfo()->GetPluginName());
}

} // namespace
