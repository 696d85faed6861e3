// DDLDescription: construction on top of the predefined set, copying in and
// handing over, merging, lookups, removals, renames and reordering.
#include "description_support.h"
#include "import_support.h"

#include <ddl.h>

#include <ku_util/datetime/datetime.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace ddl;
using ddl_test::entries;
using ddl_test::makeDataType;
using ddl_test::makeDescription;
using ddl_test::makeHeader;
using ddl_test::makeStruct;
using ku_util::result::SUCCESS;

// Lists the names in the container's current order, so the tests can check positions and not just
// presence.
template <typename T>
std::vector<std::string> names(const DDLContainer<T>& container)
{
    std::vector<std::string> result;
    for (const T* object : container)
    {
        result.push_back(object->getName());
    }
    return result;
}

TEST(DDLDescription, MergeDefaultsStartFromThePredefinedSetOfTheHeaderVersion)
{
    // The shared set with the header's version and the sorted order, against which the contents of
    // the new description are compared. The inner block destroys the description before the last
    // two checks, which would read freed objects if its destructor deleted the predefined ones.
    const DDLDefault* defaults = DDLDefault::getInstance(DDLVersion(3, 0), true);
    {
        std::unique_ptr<DDLDescription> description = makeDescription(DDLVersion(3, 0), true);
        EXPECT_TRUE(description->isInitialized());
        EXPECT_EQ(entries(description->getBaseunits()), entries(defaults->GetDefaultBaseunits()));
        EXPECT_EQ(entries(description->getPrefixes()), entries(defaults->GetDefaultPrefixes()));
        EXPECT_EQ(entries(description->getDatatypes()), entries(defaults->GetDefaultDTs()));
        EXPECT_EQ(entries(description->getEnums()), entries(defaults->GetDefaultEnums()));
        EXPECT_TRUE(description->getUnits().empty());
        EXPECT_TRUE(description->getStructs().empty());
        EXPECT_TRUE(description->getStreams().empty());
        EXPECT_TRUE(description->getStreamMetaTypes().empty());
    }
    // The shared objects outlive the description.
    EXPECT_EQ(defaults->GetDefaultDTs().find("tUInt8")->getMaxValue(), "255");
    EXPECT_EQ(defaults->GetDefaultEnums().find("tPixelFormat")->getValues().size(), 36u);
}

TEST(DDLDescription, WithoutHeaderNotInitialisedAndDefaultsOfTheNewestVersion)
{
    // The null header is the case under test. The description still gets its predefined objects,
    // but counts as not initialised.
    DDLDescription description(nullptr, DDLContainer<DDLUnit>(), DDLContainer<DDLBaseunit>(),
                               DDLContainer<DDLPrefix>(), DDLContainer<DDLDataType>(),
                               DDLContainer<DDLComplex>(), DDLContainer<DDLStream>(),
                               DDLContainer<DDLEnum>(), true);
    EXPECT_FALSE(description.isInitialized());
    EXPECT_EQ(description.getHeader(), nullptr);
    EXPECT_EQ(description.getName(), "DDL");
    DDLRepair repair;
    // Visiting and merging into a description without a header are both refused with the same
    // code, so a caller can tell this state from an error in the other operand.
    EXPECT_EQ(description.accept(&repair), ERR_NOT_INITIALIZED);
    const DDLDescription& const_description = description;
    std::unique_ptr<DDLDescription> other = makeDescription();
    EXPECT_EQ(description.merge(*other, 0), ERR_NOT_INITIALIZED);
    // With no header to supply a version, the 4.0 set is used.
    EXPECT_EQ(entries(const_description.getDatatypes()),
              entries(DDLDefault::getInstance(DDLVersion(4, 0), true)->GetDefaultDTs()));
}

TEST(DDLDescription, ConstructorCopiesAndKeepsTheOrderKindOfEachContainer)
{
    // The given objects are locals, so the description has to hold copies of its own. The pointer
    // checks below confirm that it does not keep the addresses it was given.
    DDLBaseunit metre("Furlong", "fur", "length", 1);
    DDLContainer<DDLBaseunit> baseunits(false);
    baseunits.insert(&metre);
    DDLDataType speed("tSpeed", 16, &metre);
    DDLContainer<DDLDataType> data_types(true);
    data_types.insert(&speed);
    // The containers deliberately differ in kind: base units unsorted, data types sorted, streams
    // unsorted. One common setting for the whole description would fail at least one of the
    // checks.
    DDLDescription description(makeHeader(DDLVersion(4, 0)), DDLContainer<DDLUnit>(), baseunits,
                               DDLContainer<DDLPrefix>(), data_types, DDLContainer<DDLComplex>(),
                               DDLContainer<DDLStream>(false), DDLContainer<DDLEnum>(), false);
    ASSERT_EQ(description.getBaseunits().size(), 1u);
    EXPECT_NE(description.getBaseunits()[0], &metre);
    EXPECT_EQ(description.getBaseunits()[0]->getName(), "Furlong");
    EXPECT_NE(description.getDataTypeByName("tSpeed"), &speed);
    EXPECT_FALSE(description.getBaseunits().isSorted());
    EXPECT_TRUE(description.getDatatypes().isSorted());
    EXPECT_FALSE(description.getStreams().isSorted());
    // The constructor takes no container for stream meta types; theirs starts out sorted.
    EXPECT_TRUE(description.getStreamMetaTypes().isSorted());
    // The caller's container is left as it was, still holding the local object.
    EXPECT_EQ(baseunits.size(), 1u);
}

TEST(DDLDescription, CreateTakesTheHeaderAndCopiesTheObjects)
{
    DDLDescription description(DDLDescription(nullptr));
    // A null header is rejected with ERR_POINTER, and the description remains uninitialised.
    EXPECT_EQ(description.create(nullptr, DDLContainer<DDLUnit>(), DDLContainer<DDLBaseunit>(),
                                 DDLContainer<DDLPrefix>(), DDLContainer<DDLDataType>(),
                                 DDLContainer<DDLComplex>(), DDLContainer<DDLStream>(),
                                 DDLContainer<DDLEnum>()),
              ERR_POINTER);
    EXPECT_FALSE(description.isInitialized());

    // A local again: create() copies the objects, while the header pointer itself is taken over.
    // The caller must therefore not delete the header after a successful call, but stays
    // responsible for the objects.
    DDLDataType speed("tSpeed", 16);
    DDLContainer<DDLDataType> data_types;
    data_types.insert(&speed);
    DDLHeader* header = makeHeader(DDLVersion(2, 0));
    EXPECT_EQ(description.create(header, DDLContainer<DDLUnit>(), DDLContainer<DDLBaseunit>(),
                                 DDLContainer<DDLPrefix>(), data_types, DDLContainer<DDLComplex>(),
                                 DDLContainer<DDLStream>(), DDLContainer<DDLEnum>()),
              SUCCESS);
    EXPECT_TRUE(description.isInitialized());
    EXPECT_EQ(description.getHeader(), header);
    ASSERT_NE(description.getDataTypeByName("tSpeed"), nullptr);
    EXPECT_NE(description.getDataTypeByName("tSpeed"), &speed);

    // A second create replaces the header (the former one is deleted) and
    // the objects.
    DDLHeader* second = makeHeader(DDLVersion(3, 0));
    // Called with empty containers on purpose: tSpeed disappears, which shows that create()
    // replaces the contents and does not add to them.
    EXPECT_EQ(description.create(second, DDLContainer<DDLUnit>(), DDLContainer<DDLBaseunit>(),
                                 DDLContainer<DDLPrefix>(), DDLContainer<DDLDataType>(),
                                 DDLContainer<DDLComplex>(), DDLContainer<DDLStream>(),
                                 DDLContainer<DDLEnum>()),
              SUCCESS);
    EXPECT_EQ(description.getHeader(), second);
    EXPECT_EQ(description.getDataTypeByName("tSpeed"), nullptr);
}

TEST(DDLDescription, MoveAndSwapExchangeEverything)
{
    // Merge defaults on and sorting off are both the opposite of what an emptied description
    // reports, so the checks can tell whether the two settings really moved along with the
    // contents.
    std::unique_ptr<DDLDescription> source = makeDescription(DDLVersion(3, 0), true, false);
    DDLHeader* header = source->getHeader();
    DDLDescription moved(std::move(*source));
    EXPECT_EQ(moved.getHeader(), header);
    EXPECT_TRUE(moved.isInitialized());
    EXPECT_TRUE(moved.isMergeDefaults());
    EXPECT_FALSE(moved.getDatatypes().isSorted());
    // What is left behind is a usable empty description: no header, not initialised, no merge
    // defaults, and empty containers of the sorted kind.
    EXPECT_EQ(source->getHeader(), nullptr);
    EXPECT_FALSE(source->isInitialized());
    EXPECT_FALSE(source->isMergeDefaults());
    EXPECT_TRUE(source->getDatatypes().empty());
    EXPECT_TRUE(source->getDatatypes().isSorted());

    *source = std::move(moved);
    EXPECT_EQ(source->getHeader(), header);
    // The assignment above has emptied moved, so this swap brings the header back to it. The null
    // header that source shows afterwards came from moved, which confirms that move assignment
    // takes the header away as well.
    swap(moved, *source);
    EXPECT_EQ(moved.getHeader(), header);
    EXPECT_EQ(source->getHeader(), nullptr);
}

TEST(DDLDescription, HandOverWithMergeDefaultsDeletesGivenObjectsNamedLikePredefinedOnes)
{
    std::unique_ptr<DDLDescription> description = makeDescription(DDLVersion(4, 0), true);
    const DDLDefault* defaults = DDLDefault::getInstance(DDLVersion(4, 0), true);
    DDLContainer<DDLBaseunit> given;
    // Collides with a predefined name. With merge defaults the predefined object wins and the
    // given one is deleted, so a caller must not use its pointer after the hand-over.
    given.insert(new DDLBaseunit("Metre", "m", "own metre", 1));
    given.insert(new DDLBaseunit("Furlong", "fur", "length", 1));
    // Remembered before the hand-over, to prove below that the description holds this very object
    // and not a copy.
    DDLBaseunit* furlong = given.find("Furlong");
    description->refBaseunits(given);
    EXPECT_EQ(given.find_unsorted("Metre"), nullptr);
    // The given container is sorted, so Furlong stands at index 0 although it was inserted second.
    // Index 1, where Metre stood, yields null afterwards; code that goes on using a given
    // container has to expect that.
    EXPECT_EQ(given[0], furlong);
    EXPECT_EQ(given[1], nullptr);
    // The lookup yields the shared predefined object, not one made from the given description "own
    // metre".
    EXPECT_EQ(description->getBaseunitByName("Metre"),
              defaults->GetDefaultBaseunits().find("Metre"));
    EXPECT_EQ(description->getBaseunitByName("Furlong"), furlong);
}

TEST(DDLDescription, RefEnumsWithoutMergeDefaultsTakesCopies)
{
    std::unique_ptr<DDLDescription> description = makeDescription();
    // Both the data type and the enum are locals, which the description must not take over. Unlike
    // the base units handed over in the test above, the enum is copied and the caller's container
    // still refers to the original.
    DDLDataType gear_type("tGearType", 8);
    DDLEnum gear(&gear_type, "tGear", {{"First", "1"}});
    DDLContainer<DDLEnum> given;
    given.insert(&gear);
    description->refEnums(given);
    ASSERT_NE(description->getEnumByName("tGear"), nullptr);
    EXPECT_NE(description->getEnumByName("tGear"), &gear);
    EXPECT_EQ(given[0], &gear);
}

// Runs two equally named data types through both ways of filling a description. With merge
// defaults the later one takes the place of the earlier one; without them both remain.
TEST(DDLDescription, DuplicatesInCopyInAndHandOver)
{
    struct Case
    {
        const char* name;
        bool merge_defaults;
        bool hand_over;
        bool sorted_description;
        // The descriptions of the data types named "tTwin" that stand in the
        // description, in order; the lookup finds the first.
        std::vector<std::string> expected;
    };
    // The two unsorted rows fix the order of the twins as well; for the sorted row that keeps
    // both, just their presence is checked.
    const Case cases[] = {
        {"hand-over with merge defaults", true, true, true, {"later"}},
        {"copy-in with merge defaults", true, false, true, {"later"}},
        {"hand-over without merge defaults, unsorted", false, true, false, {"earlier", "later"}},
        {"hand-over without merge defaults, sorted", false, true, true, {"earlier", "later"}},
        {"copy-in without merge defaults", false, false, false, {"earlier", "later"}},
    };
    for (const Case& test_case : cases)
    {
        SCOPED_TRACE(test_case.name);
        std::unique_ptr<DDLDescription> description = makeDescription(
            DDLVersion(4, 0), test_case.merge_defaults, test_case.sorted_description);
        // Unsorted, so that the indexes are known: tZulu at 0 and the twins at 1 and 2. tZulu
        // comes first here but last by name, which makes a sorted and an unsorted result
        // distinguishable.
        DDLContainer<DDLDataType> given(false);
        given.insert(makeDataType("tZulu", "zulu"));
        given.insert(makeDataType("tTwin", "earlier"));
        given.insert(makeDataType("tTwin", "later"));
        // Kept for comparing identities after a hand-over. In the copying branch deleteAll() frees
        // both objects, so the pointers are not used there.
        DDLDataType* earlier = given[1];
        DDLDataType* later = given[2];
        if (test_case.hand_over)
        {
            description->refDatatypes(given);
        }
        else
        {
            // Copying leaves the originals with the caller, hence the deletion on the next line.
            // After refDatatypes() the same deletion would hit objects that the description now
            // holds.
            description->cloneDatatypes(given);
            given.deleteAll();
        }
        std::vector<std::string> found;
        for (const DDLDataType* data_type : description->getDatatypes())
        {
            if (data_type->getName() == "tTwin")
            {
                found.push_back(data_type->getDescription());
            }
        }
        // A sorted container keeps no order among equal names.
        if (test_case.sorted_description && found.size() > 1)
        {
            std::sort(found.begin(), found.end());
        }
        EXPECT_EQ(found, test_case.expected);
        // Finds the first twin by position, without the lookup under test, so that the result of
        // getDataTypeByName() can be compared with it even where the order of the twins is not
        // fixed.
        const DDLDataType* first_standing = nullptr;
        for (const DDLDataType* data_type : description->getDatatypes())
        {
            if (first_standing == nullptr && data_type->getName() == "tTwin")
            {
                first_standing = data_type;
            }
        }
        EXPECT_EQ(description->getDataTypeByName("tTwin"), first_standing);
        if (test_case.hand_over && test_case.merge_defaults)
        {
            // The surviving object is the given one itself, not a copy carrying its description.
            EXPECT_EQ(description->getDataTypeByName("tTwin"), later);
        }
        if (test_case.hand_over && !test_case.sorted_description)
        {
            // With both twins in insertion order, the lookup stops at the one inserted first.
            EXPECT_EQ(description->getDataTypeByName("tTwin"), earlier);
        }
        if (test_case.hand_over && !test_case.merge_defaults)
        {
            // The same three objects in the two possible orders: by name tZulu moves to the end,
            // by insertion it stays in front.
            const std::vector<std::string> expected_order =
                test_case.sorted_description ? std::vector<std::string>{"tTwin", "tTwin", "tZulu"}
                                             : std::vector<std::string>{"tZulu", "tTwin", "tTwin"};
            EXPECT_EQ(names(description->getDatatypes()), expected_order);
        }
    }
}

TEST(DDLDescription, CopyInWithMergeDefaultsPassesLimitsToThePredefinedDataType)
{
    std::unique_ptr<DDLDescription> description = makeDescription(DDLVersion(2, 0), true);
    // The shared set hands out pointers to const, but the test has to write the original limit
    // back at the end.
    DDLDataType* predefined = const_cast<DDLDataType*>(
        DDLDefault::getInstance(DDLVersion(2, 0), true)->GetDefaultDTs().find("tInt16"));
    // The minimum is marked invalid and the maximum is valid with "1000". Just the maximum may
    // therefore reach the predefined type, whose range goes from -32768..32767 to -32768..1000.
    DDLDataType limits("tInt16", 16, nullptr, "", DDLAlignment::e1, 1, 1, "", false, "", true,
                       "1000");
    DDLContainer<DDLDataType> given;
    given.insert(&limits);
    description->cloneDatatypes(given);
    // This and the next two checks are expectations, not assertions, so that a failure does not
    // skip the reset below and leave the changed limit to other tests.
    EXPECT_EQ(description->getDataTypeByName("tInt16"), predefined);
    EXPECT_EQ(predefined->getMaxValue(), "1000");
    EXPECT_EQ(predefined->getMinValue(), "-32768");
    // The limits are shared by every description of that version.
    predefined->setMaxValue("32767");
}

TEST(DDLDescription, CopyMinMaxValuesCopiesValidLimitsOnly)
{
    struct Case
    {
        bool min_valid;
        bool max_valid;
        const char* expected_min;
        const char* expected_max;
    };
    // The target starts with -5..5 and the source offers -1..1. Each limit is decided by its own
    // flag: with an invalid minimum and a valid maximum the result is -5..1.
    const Case cases[] = {
        {true, true, "-1", "1"},
        {false, true, "-5", "1"},
        {true, false, "-1", "5"},
        {false, false, "-5", "5"},
    };
    for (const Case& test_case : cases)
    {
        SCOPED_TRACE(testing::Message() << test_case.min_valid << test_case.max_valid);
        DDLDataType target("t", 8, nullptr, "", DDLAlignment::e1, 1, 1, "", true, "-5", true, "5");
        // An invalid limit still carries its text, so the copy has to go by the flag and not by
        // whether there is a value.
        DDLDataType source("t", 8, nullptr, "", DDLAlignment::e1, 1, 1, "", test_case.min_valid,
                           "-1", test_case.max_valid, "1");
        // The target comes first, the source second; swapping them compiles just as well and would
        // change the wrong object.
        DDLDescription::copyMinMaxValues(&target, &source);
        EXPECT_EQ(target.getMinValue(), test_case.expected_min);
        EXPECT_EQ(target.getMaxValue(), test_case.expected_max);
    }
}

/// A description of the version holding data type tSpeed (level 1) and a
/// struct whose element uses it.
std::unique_ptr<DDLDescription> speedDescription(const DDLVersion& version,
                                                 const std::string& speed_description)
{
    std::unique_ptr<DDLDescription> description = makeDescription(version);
    // The description keeps this pointer itself, so the element of tCar and the description share
    // a single tSpeed. When a merge replaces the data type, the element has to be pointed at the
    // new one.
    DDLDataType* speed = makeDataType("tSpeed", speed_description);
    description->addDatatype(speed);
    description->addStruct(makeStruct("tCar", speed));
    return description;
}

// With flag 0 an object of the other description replaces the equally named one of the target. The
// replacements are copies, and their references are turned to objects of the target.
TEST(DDLDescription, MergeWithFlagZeroReplacesAndRepairs)
{
    std::unique_ptr<DDLDescription> target = speedDescription(DDLVersion(4, 0), "own");
    std::unique_ptr<DDLDescription> other = speedDescription(DDLVersion(4, 0), "other");
    other->addDatatype(makeDataType("tNew", "new"));
    other->addStreamMetaType(new DDLStreamMetaType("vexo/default", "1"));
    // Used below for comparing addresses alone. The merge replaces this struct, so the pointer
    // must not be dereferenced afterwards.
    const DDLComplex* own_struct = target->getStructByName("tCar");

    // The date is taken on both sides of the merge, because a run across midnight may stamp either
    // day.
    const ku_util::datetime::Date before = ku_util::datetime::getCurrentLocalDate();
    EXPECT_EQ(target->merge(*other, 0), SUCCESS);
    const ku_util::datetime::Date after = ku_util::datetime::getCurrentLocalDate();

    DDLDataType* merged = target->getDataTypeByName("tSpeed");
    ASSERT_NE(merged, nullptr);
    // A copy is required, since each description deletes its own objects and a shared one would be
    // deleted twice.
    EXPECT_NE(merged, other->getDataTypeByName("tSpeed"));
    EXPECT_EQ(merged->getDescription(), "other");
    ASSERT_NE(target->getDataTypeByName("tNew"), nullptr);
    EXPECT_NE(target->getDataTypeByName("tNew"), other->getDataTypeByName("tNew"));
    // The struct was replaced too; every element points into the target.
    const DDLComplex* merged_struct = target->getStructByName("tCar");
    EXPECT_NE(merged_struct, own_struct);
    // The copied element came from the other description, where it pointed at that tSpeed. Left
    // unchanged, the pointer would dangle as soon as the other description is destroyed.
    EXPECT_EQ(merged_struct->getElements()[0]->getTypeObject(), merged);
    // The other description holds a meta type, yet none arrives: a merge leaves stream meta types
    // out.
    EXPECT_TRUE(target->getStreamMetaTypes().empty());
    const ku_util::datetime::Date changed = target->getHeader()->getDateChange();
    EXPECT_TRUE(changed == before || changed == after);
    // The other description is unchanged.
    EXPECT_EQ(other->getDataTypeByName("tSpeed")->getDescription(), "other");
    EXPECT_EQ(other->getStructByName("tCar")->getElements()[0]->getTypeObject(),
              other->getDataTypeByName("tSpeed"));
}

TEST(DDLDescription, MergedElementsPointAtTheReplacementOfTheirType)
{
    // Only the data type is replaced: the own struct's element follows it.
    std::unique_ptr<DDLDescription> target = speedDescription(DDLVersion(4, 0), "own");
    std::unique_ptr<DDLDescription> other = makeDescription();
    other->addDatatype(makeDataType("tSpeed", "other"));
    // Flag 1 replaces an existing data type as well. The other description has no tCar, so the
    // target keeps its own struct, whose element must be moved from the replaced tSpeed to the new
    // one.
    EXPECT_EQ(target->merge(*other, 1), SUCCESS);
    EXPECT_EQ(target->getStructByName("tCar")->getElements()[0]->getTypeObject(),
              target->getDataTypeByName("tSpeed"));
    EXPECT_EQ(target->getDataTypeByName("tSpeed")->getDescription(), "other");
}

// With flag 2 the target's version of a name wins, and names it lacks are still added.
TEST(DDLDescription, MergeWithFlagTwoKeepsExistingObjects)
{
    std::unique_ptr<DDLDescription> target = speedDescription(DDLVersion(4, 0), "own");
    DDLDataType* own = target->getDataTypeByName("tSpeed");
    std::unique_ptr<DDLDescription> other = speedDescription(DDLVersion(4, 0), "other");
    other->addDatatype(makeDataType("tNew", "new"));
    EXPECT_EQ(target->merge(*other, 2), SUCCESS);
    // The same pointer as before the merge: the object was neither replaced nor rewritten, so
    // references held elsewhere in the target remain good.
    EXPECT_EQ(target->getDataTypeByName("tSpeed"), own);
    EXPECT_EQ(own->getDescription(), "own");
    EXPECT_EQ(target->getStructByName("tCar")->getElements()[0]->getTypeObject(), own);
    ASSERT_NE(target->getDataTypeByName("tNew"), nullptr);
}

TEST(DDLDescription, MergeKeepsPredefinedTargetsAndPassesTheirLimits)
{
    std::unique_ptr<DDLDescription> target = makeDescription(DDLVersion(4, 0), true);
    DDLDataType* predefined = target->getDataTypeByName("tUInt16");
    std::unique_ptr<DDLDescription> other = makeDescription();
    // The minimum "10" is valid, the maximum "20" is not. The predefined tUInt16 therefore goes
    // from 0..65535 to 10..65535, while the object itself and its identity are kept.
    other->addDatatype(new DDLDataType("tUInt16", 16, nullptr, "own", DDLAlignment::e1, 1, 1, "",
                                       true, "10", false, "20"));
    EXPECT_EQ(target->merge(*other, 0), SUCCESS);
    EXPECT_EQ(target->getDataTypeByName("tUInt16"), predefined);
    EXPECT_EQ(predefined->getMinValue(), "10");
    EXPECT_EQ(predefined->getMaxValue(), "65535");
    // The data type is shared by the descriptions of this version, so the changed minimum has to
    // be undone for the tests that run later in the same process.
    predefined->setMinValue("0");
}

TEST(DDLDescription, MergeOfANewerVersionLogsAndRaisesTheHeader)
{
    {
        // Each half has a block and a logger of its own. The entry from the first merge must not
        // appear in the second half, which expects an empty record.
        ddl_test::RecordingLogger logger;
        std::unique_ptr<DDLDescription> target = makeDescription(DDLVersion(3, 0));
        std::unique_ptr<DDLDescription> other = makeDescription(DDLVersion(4, 0));
        EXPECT_EQ(target->merge(*other, 0), SUCCESS);
        // Asserted before the first entry is read, as there may be none.
        ASSERT_EQ(ddl_test::RecordingLogger::entries().size(), 1u);
        const ku_util::logging::LogEntry& entry = ddl_test::RecordingLogger::entries()[0];
        EXPECT_EQ(entry.log_level, 30);
        EXPECT_EQ(entry.message, "Merge of 4.00 version to 3.00 language version");
        // rfind() with position 0 can match at the very beginning only, which makes this a check
        // for the prefix. The text after the bracket is left open, so edits to the logging source
        // do not break the test.
        EXPECT_EQ(entry.source.rfind("ddlrepresentation/ddldescription.cpp(", 0), 0u)
            << entry.source;
        EXPECT_EQ(target->getHeader()->getLanguageVersion(), DDLVersion(4, 0));
    }
    {
        ddl_test::RecordingLogger logger;
        std::unique_ptr<DDLDescription> target = makeDescription(DDLVersion(4, 0));
        std::unique_ptr<DDLDescription> other = makeDescription(DDLVersion(3, 0));
        EXPECT_EQ(target->merge(*other, 0), SUCCESS);
        EXPECT_TRUE(ddl_test::RecordingLogger::entries().empty());
        // Merging an older version neither logs nor lowers the header: the higher of the two
        // versions stands.
        EXPECT_EQ(target->getHeader()->getLanguageVersion(), DDLVersion(4, 0));
    }
}

TEST(DDLDescription, MergeFromOrReorderInADescriptionWithoutHeaderIsRefused)
{
    std::unique_ptr<DDLDescription> target = speedDescription(DDLVersion(4, 0), "own");
    DDLDescription headerless(nullptr);
    // Same name as in the target, so a merge that began before checking the header would show up
    // as a changed description.
    headerless.addDatatype(makeDataType("tSpeed", "headerless"));
    const ku_util::datetime::Date date_change = target->getHeader()->getDateChange();
    // A missing header in the other description gives ERR_POINTER, whereas one in the target
    // itself gives ERR_NOT_INITIALIZED, as tested further up. In both cases the caller gets a code
    // and no exception.
    EXPECT_EQ(target->merge(headerless, 0), ERR_POINTER);
    EXPECT_EQ(target->getDataTypeByName("tSpeed")->getDescription(), "own");
    // The refusal comes before the header is touched, so the date of the last change is kept too.
    EXPECT_TRUE(target->getHeader()->getDateChange() == date_change);
    EXPECT_EQ(headerless.moveHeaderExcDec(0, 0), ERR_POINTER);
}

TEST(DDLDescription, LookupsAddsAndReordering)
{
    // Unsorted, because the positions passed below would have no visible effect in a container
    // ordered by name.
    std::unique_ptr<DDLDescription> description = makeDescription(DDLVersion(4, 0), false, false);
    // A null pointer is ignored; the list checked below holds the three real data types and
    // nothing else.
    description->addDatatype(nullptr);
    // Positions outside the list are accepted when adding: -1 puts tB into the empty list, 0
    // places tA in front of it, and 7 puts tC at the end, which gives tA, tB, tC.
    description->addDatatype(makeDataType("tB", ""), -1);
    description->addDatatype(makeDataType("tA", ""), 0);
    description->addDatatype(makeDataType("tC", ""), 7);
    EXPECT_EQ(names(description->getDatatypes()), (std::vector<std::string>{"tA", "tB", "tC"}));
    // The second index is the position after the move: tA leaves index 0, the other two close up,
    // and tA ends at index 2.
    EXPECT_EQ(description->moveDatatype(0, 2), SUCCESS);
    EXPECT_EQ(names(description->getDatatypes()), (std::vector<std::string>{"tB", "tC", "tA"}));
    // Unlike adding, moving is strict about its range: with three data types the last valid index
    // is 2.
    EXPECT_EQ(description->moveDatatype(0, 3), ERR_OUT_OF_RANGE);
    EXPECT_EQ(description->getDataTypeByName("tX"), nullptr);
    const DDLDescription& const_description = *description;
    EXPECT_EQ(const_description.getDataTypeByName("tC"), description->getDatatypes()[1]);

    DDLEnum* gear = new DDLEnum(description->getDataTypeByName("tA"), "tGear",
                                {{"N", "0"}, {"R", "1"}, {"D", "2"}});
    description->addEnum(gear);
    // The refused move must leave the values untouched, which the next line checks before a valid
    // move changes them.
    EXPECT_EQ(description->moveEnumElement(0, 3, "tGear"), ERR_OUT_OF_RANGE);
    EXPECT_EQ(gear->getValues(), (EnumNameValueVec{{"N", "0"}, {"R", "1"}, {"D", "2"}}));
    // Moving towards the front shifts the entries in between back by one: N, R, D becomes D, N, R.
    EXPECT_EQ(description->moveEnumElement(2, 0, "tGear"), SUCCESS);
    EXPECT_EQ(gear->getValues(), (EnumNameValueVec{{"D", "2"}, {"N", "0"}, {"R", "1"}}));

    description->getHeader()->addExtDeclaration(new DDLExtDeclaration("a", "1"));
    description->getHeader()->addExtDeclaration(new DDLExtDeclaration("b", "2"));
    // The two declarations stand in the order in which they were added, so moving index 1 to 0
    // brings "b" to the front.
    EXPECT_EQ(description->moveHeaderExcDec(1, 0), SUCCESS);
    EXPECT_EQ(description->getHeader()->getExtDeclarations()[0]->getKey(), "b");
}

TEST(DDLDescription, HasDynamicStructs)
{
    std::unique_ptr<DDLDescription> description = makeDescription();
    DDLDataType* value = makeDataType("tValue", "");
    description->addDatatype(value);
    description->addStruct(makeStruct("tFixed", value));
    EXPECT_FALSE(description->hasDynamicStructs());
    DDLComplex* dynamic = makeStruct("tDynamic", nullptr);
    // The last argument, "count", takes the array size from a name, and the position and size
    // arguments stay 0. One struct with such an element is enough to change the answer, even
    // beside the fixed one.
    dynamic->addElement(new DDLElement(value, "values", 0, 0, DDLByteorder::e_le, DDLAlignment::e1,
                                       nullptr, 0, 0, "", "", "count"));
    description->addStruct(dynamic);
    EXPECT_TRUE(description->hasDynamicStructs());
}

// Drives the removing, renaming and moving calls into their error codes, then checks that the
// description still holds what it held before.
TEST(DDLDescription, FailureTable)
{
    std::unique_ptr<DDLDescription> description = makeDescription();
    DDLDataType* value = makeDataType("tValue", "");
    description->addDatatype(value);
    // Kept, like value above, so that the final checks can compare identities and not just names.
    DDLUnit* unit = new DDLUnit("u", "1", "1", 0.0);
    description->addUnit(unit);
    // Most kinds get exactly one object: index 0 is then valid and index 1 is the first one out of
    // range. Base units and prefixes stay empty, so there no index is valid.
    description->addStruct(makeStruct("tStruct", value));
    description->addEnum(new DDLEnum(value, "tEnum", {{"A", "1"}}));
    description->addStream(new DDLStream(description->getStructByName("tStruct"), "stream"));
    description->addStreamMetaType(new DDLStreamMetaType("meta", "1"));
    description->getHeader()->addExtDeclaration(new DDLExtDeclaration("k", "v"));

    struct Case
    {
        const char* operation;
        std::function<Result()> call;
        Result expected;
    };
    // A plain pointer, because std::function needs a callable that can be copied and a lambda
    // holding the unique_ptr could not be. The description outlives the table, so the pointer
    // stays valid.
    DDLDescription* d = description.get();
    // The first rows use an unknown name and expect ERR_NOT_FOUND; the later ones use existing
    // objects with a bad index and expect ERR_OUT_OF_RANGE. In moveRefUnit(0, 0, "x") the name
    // fails first, although the indexes could be wrong as well.
    const Case cases[] = {
        {"removeBaseunit", [d] { return d->removeBaseunit("x"); }, ERR_NOT_FOUND},
        {"removePrefix", [d] { return d->removePrefix("x"); }, ERR_NOT_FOUND},
        {"removeUnit", [d] { return d->removeUnit("x"); }, ERR_NOT_FOUND},
        {"removeDataType", [d] { return d->removeDataType("x"); }, ERR_NOT_FOUND},
        {"removeEnum", [d] { return d->removeEnum("x"); }, ERR_NOT_FOUND},
        {"removeComplexDataType", [d] { return d->removeComplexDataType("x"); }, ERR_NOT_FOUND},
        {"removeStream", [d] { return d->removeStream("x"); }, ERR_NOT_FOUND},
        {"removeStreamMetaType", [d] { return d->removeStreamMetaType("x"); }, ERR_NOT_FOUND},
        {"removeType", [d] { return d->removeType("x"); }, ERR_NOT_FOUND},
        {"renameStream", [d] { return d->renameStream("x", "y"); }, ERR_NOT_FOUND},
        {"renameStreamMetaType", [d] { return d->renameStreamMetaType("x", "y"); }, ERR_NOT_FOUND},
        {"moveRefUnit", [d] { return d->moveRefUnit(0, 0, "x"); }, ERR_NOT_FOUND},
        {"moveComplexDataTypeElement", [d] { return d->moveComplexDataTypeElement(0, 0, "x"); },
         ERR_NOT_FOUND},
        {"moveEnumElement", [d] { return d->moveEnumElement(0, 0, "x"); }, ERR_NOT_FOUND},
        {"moveBaseunit", [d] { return d->moveBaseunit(0, 1); }, ERR_OUT_OF_RANGE},
        {"movePrefix", [d] { return d->movePrefix(-1, 0); }, ERR_OUT_OF_RANGE},
        {"moveUnit", [d] { return d->moveUnit(0, 1); }, ERR_OUT_OF_RANGE},
        {"moveDatatype", [d] { return d->moveDatatype(1, 0); }, ERR_OUT_OF_RANGE},
        {"moveEnum", [d] { return d->moveEnum(0, 1); }, ERR_OUT_OF_RANGE},
        {"moveComplexDataType", [d] { return d->moveComplexDataType(0, 1); }, ERR_OUT_OF_RANGE},
        {"moveStream", [d] { return d->moveStream(0, 1); }, ERR_OUT_OF_RANGE},
        {"moveHeaderExcDec", [d] { return d->moveHeaderExcDec(0, 1); }, ERR_OUT_OF_RANGE},
        {"moveRefUnit", [d] { return d->moveRefUnit(0, 1, "u"); }, ERR_OUT_OF_RANGE},
        {"moveComplexDataTypeElement",
         [d] { return d->moveComplexDataTypeElement(0, 1, "tStruct"); }, ERR_OUT_OF_RANGE},
        {"moveEnumElement", [d] { return d->moveEnumElement(0, 1, "tEnum"); }, ERR_OUT_OF_RANGE},
    };
    for (const Case& test_case : cases)
    {
        SCOPED_TRACE(test_case.operation);
        // Compares the numeric codes alone, so further details carried by a result do not matter
        // here.
        EXPECT_EQ(test_case.call().getErrorCode(), test_case.expected.getErrorCode());
    }
    // Nothing changed.
    EXPECT_EQ(d->getDataTypeByName("tValue"), value);
    EXPECT_EQ(d->getUnitByName("u"), unit);
    EXPECT_EQ(d->getStructByName("tStruct")->getElements().size(), 1u);
    EXPECT_EQ(d->getStreams().size(), 1u);
    EXPECT_EQ(d->getStreamMetaTypes().size(), 1u);
    EXPECT_EQ(d->getEnumByName("tEnum")->getValues().size(), 1u);
}

TEST(DDLDescription, RenamedStreamInASortedContainerIsFoundOnlyByTheNonConstLookup)
{
    std::unique_ptr<DDLDescription> description = makeDescription();
    DDLComplex* type = makeStruct("tStruct", nullptr);
    description->addStruct(type);
    for (const char* name : {"A", "B", "C"})
    {
        description->addStream(new DDLStream(type, name));
    }
    // Renaming changes the name in place and does not reorder the container, so the renamed stream
    // keeps the first position: A, B, C becomes Z, B, C.
    EXPECT_EQ(description->renameStream("A", "Z"), SUCCESS);
    EXPECT_EQ(names(description->getStreams()), (std::vector<std::string>{"Z", "B", "C"}));
    // As long as the order is disturbed, removal by name does not find the stream and changes
    // nothing.
    EXPECT_EQ(description->removeStream("Z"), ERR_NOT_FOUND);
    const DDLDescription& const_description = *description;
    // The const lookup finds the stream where it stands and leaves the order alone, as the next
    // line confirms.
    EXPECT_NE(const_description.getStreamByName("Z"), nullptr);
    EXPECT_EQ(names(description->getStreams()), (std::vector<std::string>{"Z", "B", "C"}));
    // The non-const lookup also puts the container back in order, giving B, C, Z. That is why the
    // removal below succeeds although the same call failed before: after a rename, this lookup has
    // to come first.
    EXPECT_NE(description->getStreamByName("Z"), nullptr);
    EXPECT_EQ(names(description->getStreams()), (std::vector<std::string>{"B", "C", "Z"}));
    EXPECT_EQ(description->removeStream("Z"), SUCCESS);
    EXPECT_EQ(names(description->getStreams()), (std::vector<std::string>{"B", "C"}));

    description->addStreamMetaType(new DDLStreamMetaType("meta", "1"));
    EXPECT_EQ(description->renameStreamMetaType("meta", "renamed"), SUCCESS);
    EXPECT_EQ(description->getStreamMetaTypes()[0]->getName(), "renamed");
}

// Removing objects that other objects still point at: the references are
// repaired (or dropped) before the object is deleted. AddressSanitizer
// reports any read through a dangling pointer.

TEST(DDLDescriptionRemove, DataTypeUsedByElementsAndEnums)
{
    // The element and the enum that use tValue are treated differently: an element cannot stay
    // without its type and is dropped, while the enum stays and loses the reference.
    std::unique_ptr<DDLDescription> description = makeDescription();
    DDLDataType* value = makeDataType("tValue", "");
    DDLDataType* other = makeDataType("tOther", "");
    description->addDatatype(value);
    description->addDatatype(other);
    DDLComplex* ddl_struct = makeStruct("tStruct", value);
    // Uses another data type, to show that the repair takes out the affected element alone and not
    // the whole struct.
    ddl_struct->addElement(
        new DDLElement(other, "kept", 1, 1, DDLByteorder::e_le, DDLAlignment::e1));
    description->addStruct(ddl_struct);
    DDLEnum* ddl_enum = new DDLEnum(value, "tEnum", {{"A", "1"}});
    description->addEnum(ddl_enum);

    EXPECT_EQ(description->removeDataType("tValue"), SUCCESS);
    EXPECT_EQ(description->getDataTypeByName("tValue"), nullptr);
    ASSERT_EQ(ddl_struct->getElements().size(), 1u);
    EXPECT_EQ(ddl_struct->getElements()[0]->getName(), "kept");
    // The enum must report no type at all, neither a pointer nor a name, since the data type
    // behind both has been deleted.
    EXPECT_EQ(ddl_enum->getTypeObject(), nullptr);
    EXPECT_EQ(ddl_enum->getType(), "");
}

TEST(DDLDescriptionRemove, UnitsBaseUnitsAndPrefixesUsedByOthers)
{
    std::unique_ptr<DDLDescription> description = makeDescription();
    DDLBaseunit* furlong = new DDLBaseunit("Furlong", "fur", "", 1);
    DDLPrefix* kilo = new DDLPrefix("kilo", "k", 3, 1);
    DDLPrefix* mega = new DDLPrefix("mega", "M", 6, 1);
    description->addBaseunit(furlong);
    description->addPrefix(kilo);
    description->addPrefix(mega);
    DDLUnit* fortnight = new DDLUnit("fortnight", "1209600", "1", 0.0);
    description->addUnit(fortnight);
    // Each reference combines a unit with a prefix, so it can become invalid through either part.
    // This one is hit by the removal of kilo, the other by the removal of fortnight.
    DDLRefUnit by_furlong(furlong, 1, kilo);
    DDLRefUnit by_fortnight(fortnight, -1, mega);
    DDLUnit* speed = new DDLUnit("speed", "1", "1", 0.0, {&by_furlong, &by_fortnight});
    description->addUnit(speed);
    DDLDataType* typed = new DDLDataType("tTyped", 8, fortnight);
    description->addDatatype(typed);
    DDLDataType* value = makeDataType("tValue", "");
    description->addDatatype(value);
    description->addStruct(makeStruct("tStruct", value, furlong));
    DDLEnum* ddl_enum = new DDLEnum(value, "tEnum", {}, fortnight);
    description->addEnum(ddl_enum);

    // A data type and an enum merely lose their unit, whereas the referring entry in speed is
    // removed altogether, which leaves one of two.
    EXPECT_EQ(description->removeUnit("fortnight"), SUCCESS);
    EXPECT_EQ(typed->getUnitObject(), nullptr);
    EXPECT_EQ(ddl_enum->getUnitObject(), nullptr);
    ASSERT_EQ(speed->getRefUnits().size(), 1u);
    EXPECT_EQ(speed->getRefUnits()[0]->getName(), "Furlong");

    EXPECT_EQ(description->removePrefix("kilo"), SUCCESS);
    // The reference goes as a whole when its prefix is removed; keeping Furlong without kilo would
    // change the unit by a factor of 1000.
    EXPECT_TRUE(speed->getRefUnits().empty());

    EXPECT_EQ(description->removeBaseunit("Furlong"), SUCCESS);
    const DDLElement* element = description->getStructByName("tStruct")->getElements()[0];
    // For an element the unit is optional: it is cleared, and the element stays with its type.
    // This differs from the removal of a type, which takes the element with it.
    EXPECT_EQ(element->getUnitObject(), nullptr);
    EXPECT_EQ(element->getTypeObject(), value);
}

TEST(DDLDescriptionRemove, StructsAndEnumsUsedByElementsAndStreams)
{
    std::unique_ptr<DDLDescription> description = makeDescription();
    DDLDataType* value = makeDataType("tValue", "");
    description->addDatatype(value);
    DDLEnum* gear = new DDLEnum(value, "tGear", {{"N", "0"}});
    description->addEnum(gear);
    DDLComplex* inner = makeStruct("tInner", value);
    description->addStruct(inner);
    // The outer struct gets an element typed by the inner struct and below one typed by the enum,
    // so that each of the two removals takes away exactly one of them.
    DDLComplex* outer = makeStruct("tOuter", inner);
    outer->addElement(new DDLElement(gear, "gear", 1, 1, DDLByteorder::e_le, DDLAlignment::e1));
    description->addStruct(outer);
    DDLStreamStruct part(inner, 0, "part");
    DDLStreamStruct whole(outer, 4, "whole");
    // One stream belongs to the outer struct and merely contains the inner one, the other is typed
    // by the inner struct itself. The first should survive the removal in reduced form, the second
    // should not.
    description->addStream(new DDLStream(outer, "kept", "", {&part, &whole}));
    description->addStream(new DDLStream(inner, "dropped"));

    EXPECT_EQ(description->removeEnum("tGear"), SUCCESS);
    ASSERT_EQ(outer->getElements().size(), 1u);
    EXPECT_EQ(outer->getElements()[0]->getName(), "value");

    // removeType() needs just the name and finds out that it belongs to a struct. The effects
    // spread: the element in tOuter goes, the stream "dropped" goes with its type, and "kept"
    // loses its "part".
    EXPECT_EQ(description->removeType("tInner"), SUCCESS);
    // tOuter itself remains even without elements, which is why the stream typed by it and its
    // entry "whole" are still there below.
    EXPECT_TRUE(outer->getElements().empty());
    ASSERT_EQ(description->getStreams().size(), 1u);
    const DDLStream* kept = description->getStreams()[0];
    EXPECT_EQ(kept->getName(), "kept");
    ASSERT_EQ(kept->getStructs().size(), 1u);
    EXPECT_EQ(kept->getStructs()[0]->getName(), "whole");
}

TEST(DDLDescriptionRemove, StreamKeptByADataTypeOfItsTypeNameIsDropped)
{
    // The repair leaves a stream whose type name a data type bears; the
    // removal drops it rather than leave it pointing at the deleted struct.
    std::unique_ptr<DDLDescription> description = makeDescription();
    // Shares its name with the struct below. A check by name alone would still find a tTwin after
    // the struct is gone.
    description->addDatatype(makeDataType("tTwin", ""));
    DDLComplex* twin = makeStruct("tTwin", nullptr);
    description->addStruct(twin);
    DDLComplex* other = makeStruct("tOther", nullptr);
    description->addStruct(other);
    DDLStreamStruct part(twin, 0, "part");
    description->addStream(new DDLStream(other, "kept", "", {&part}));
    description->addStream(new DDLStream(twin, "typed"));

    // Names the kind explicitly, because a data type and a struct both answer to "tTwin"; the data
    // type has to be left in place.
    EXPECT_EQ(description->removeComplexDataType("tTwin"), SUCCESS);
    ASSERT_EQ(description->getStreams().size(), 1u);
    EXPECT_EQ(description->getStreams()[0]->getName(), "kept");
    // The stream of tOther stays, but its entry for the deleted struct must go, or it would keep a
    // pointer to freed memory.
    EXPECT_TRUE(description->getStreams()[0]->getStructs().empty());
    EXPECT_NE(description->getDataTypeByName("tTwin"), nullptr);
}

TEST(DDLDescriptionRemove, UnreferencedObjectsLeaveTheRestAlone)
{
    // An element typed by an object outside the description would be
    // removed by a repair: removals of unreferenced objects run none.
    DDLDataType outside("tOutside", 8);
    std::unique_ptr<DDLDescription> description = makeDescription(DDLVersion(4, 0), true);
    description->addStruct(makeStruct("tStruct", &outside));
    description->addDatatype(makeDataType("tUnused", ""));
    description->addStream(new DDLStream(description->getStructByName("tStruct"), "stream"));
    description->addStream(new DDLStream(description->getStructByName("tStruct"), "unused"));
    // Points at the shared predefined object, which makes it possible to read the name after the
    // removal below.
    const DDLDataType* predefined = description->getDataTypeByName("tUInt8");

    EXPECT_EQ(description->removeType("tUnused"), SUCCESS);
    EXPECT_EQ(description->removeStream("unused"), SUCCESS);
    // For a predefined data type, removal means taking it out of this description. The shared
    // object lives on for the others, so reading its name two lines further down is still valid.
    EXPECT_EQ(description->removeDataType("tUInt8"), SUCCESS);
    EXPECT_EQ(description->getDataTypeByName("tUInt8"), nullptr);
    EXPECT_EQ(predefined->getName(), "tUInt8");
    // The element typed from outside is the indicator: it would be missing if one of the three
    // removals had started a repair.
    EXPECT_EQ(description->getStructByName("tStruct")->getElements().size(), 1u);
    EXPECT_EQ(description->getStreams().size(), 1u);
}

TEST(DDLDescriptionRemove, StreamMetaTypeNamedAsParentIsKept)
{
    std::unique_ptr<DDLDescription> description = makeDescription();
    // The pointer is kept because the child refers to it and because the refused removal must
    // leave this very object in place.
    DDLStreamMetaType* parent = new DDLStreamMetaType("parent", "1");
    description->addStreamMetaType(parent);
    description->addStreamMetaType(new DDLStreamMetaType("child", "1", {}, parent));
    // Meta types are not repaired like the other kinds: a parent in use is refused with
    // ERR_RESOURCE_IN_USE and stays. Children therefore have to be removed before their parent, as
    // the next lines do.
    EXPECT_EQ(description->removeStreamMetaType("parent"), ERR_RESOURCE_IN_USE);
    EXPECT_EQ(description->getStreamMetaTypeByName("parent"), parent);
    EXPECT_EQ(description->removeStreamMetaType("child"), SUCCESS);
    EXPECT_EQ(description->removeStreamMetaType("parent"), SUCCESS);
    EXPECT_TRUE(description->getStreamMetaTypes().empty());
}

} // namespace
