// Default descriptions per language version, and whole imports of the
// fixture of every language version in both modes.
#include "description_support.h"
#include "import_support.h"

#include <ddl.h>

#include <ku_util/datetime/datetime.h>
#include <ku_util/system/system.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace ddl;
using ddl_test::entries;
using ddl_test::Imported;
using ddl_test::importNew;
using ku_util::result::SUCCESS;

TEST(DDLDefaultDescription, OnePerLanguageVersionFamily)
{
    // Maps the version asked for to the version written into the header and to the default set
    // whose objects are used. The last two can differ: asking for 1.1 gives a header of 1.2 with
    // the defaults of 1.0.
    struct Case
    {
        DDLVersion asked;
        DDLVersion header;
        DDLVersion defaults;
    };
    // An unknown minor version falls back within its family, as 2.7 becomes 2.0. The invalid
    // version is treated like 4.0.
    const Case cases[] = {
        {DDLVersion::ddl_version_invalid, DDLVersion(4, 0), DDLVersion(4, 0)},
        {DDLVersion(1, 0), DDLVersion(1, 2), DDLVersion(1, 0)},
        {DDLVersion(1, 1), DDLVersion(1, 2), DDLVersion(1, 0)},
        {DDLVersion(2, 0), DDLVersion(2, 0), DDLVersion(2, 0)},
        {DDLVersion(2, 7), DDLVersion(2, 0), DDLVersion(2, 0)},
        {DDLVersion(3, 0), DDLVersion(3, 0), DDLVersion(3, 0)},
        {DDLVersion(4, 0), DDLVersion(4, 0), DDLVersion(4, 0)},
        {DDLVersion(4, 1), DDLVersion(4, 0), DDLVersion(4, 0)},
    };
    for (const Case& test_case : cases)
    {
        for (const bool sorted : {true, false})
        {
            SCOPED_TRACE(test_case.asked.toString() + (sorted ? " sorted" : " unsorted"));
            // The date is read before and after the call. If midnight passes in between, the
            // header may carry either day, and the check accepts both.
            const ku_util::datetime::Date before = ku_util::datetime::getCurrentLocalDate();
            // The caller owns the new description, so it goes straight into a unique_ptr.
            std::unique_ptr<DDLDescription> description(
                DDLDescription::createDefault(test_case.asked, 3, sorted));
            const ku_util::datetime::Date after = ku_util::datetime::getCurrentLocalDate();
            ASSERT_NE(description, nullptr);
            EXPECT_TRUE(description->isInitialized());
            EXPECT_TRUE(description->isMergeDefaults());
            const DDLHeader* header = description->getHeader();
            ASSERT_NE(header, nullptr);
            EXPECT_EQ(header->getLanguageVersion(), test_case.header);
            EXPECT_EQ(header->getDescription(), "VEXO generated");
            EXPECT_EQ(header->getAuthor(), ku_util::system::getCurrentUserName());
            EXPECT_TRUE(header->getDateCreation() == before || header->getDateCreation() == after);
            EXPECT_TRUE(header->getDateChange() == header->getDateCreation());
            EXPECT_TRUE(header->getExtDeclarations().empty());

            // Fetched with the same sorted flag as the description, so the entry lists below can
            // be compared in order.
            const DDLDefault* defaults = DDLDefault::getInstance(test_case.defaults, sorted);
            EXPECT_EQ(entries(description->getBaseunits()),
                      entries(defaults->GetDefaultBaseunits()));
            EXPECT_EQ(entries(description->getPrefixes()), entries(defaults->GetDefaultPrefixes()));
            EXPECT_EQ(entries(description->getDatatypes()), entries(defaults->GetDefaultDTs()));
            EXPECT_EQ(entries(description->getEnums()), entries(defaults->GetDefaultEnums()));
            // The defaults supply base units, prefixes, data types and enums; the other containers
            // start empty.
            EXPECT_TRUE(description->getUnits().empty());
            EXPECT_TRUE(description->getStructs().empty());
            EXPECT_TRUE(description->getStreams().empty());
            EXPECT_TRUE(description->getStreamMetaTypes().empty());
            // Checked on an empty container as well, since the flag decides where later inserts
            // go.
            EXPECT_EQ(description->getUnits().isSorted(), sorted);
            EXPECT_EQ(description->getDatatypes().isSorted(), sorted);
        }
    }
    // The overload without a version gives a 4.0 header, the same as asking for 4.1.
    std::unique_ptr<DDLDescription> newest(DDLDescription::createDefault(1, true));
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->getHeader()->getLanguageVersion(), DDLVersion(4, 0));
}

TEST(DDLDefaultDescription, FixturesOfEveryVersionImportInBothModes)
{
    for (const ddl_test::Fixture& fixture : ddl_test::fixtures())
    {
        for (const bool full_check : {false, true})
        {
            SCOPED_TRACE(std::string(fixture.file) + (full_check ? " full check" : ""));
            // Each fixture is imported with and without the full check, and all expectations below
            // hold for both.
            Imported imported = importNew(ddl_test::readFixture(fixture.file), full_check);
            // Ends the whole test on failure, because the lines below use the description without
            // checking it. The error text goes into the output.
            ASSERT_EQ(imported.result, SUCCESS) << imported.result.getDescription();
            EXPECT_TRUE(imported.messages().empty());
            const DDLDescription* ddl = imported.ddl();
            const DDLHeader* header = ddl->getHeader();
            EXPECT_EQ(header->getLanguageVersion(), fixture.version);
            EXPECT_EQ(header->getLanguageVersion().toString(), fixture.version_text);
            EXPECT_EQ(header->getAuthor(), "fixture author");
            EXPECT_TRUE(header->getDateCreation() == ku_util::datetime::Date(2010, 4, 7));
            EXPECT_TRUE(header->getDateChange() == ku_util::datetime::Date(2010, 4, 7));
            EXPECT_EQ(header->getExtDeclarations().size(), fixture.ext_declarations);

            // The imported objects are compared with the shared default set of this version,
            // fetched as the sorted instance.
            const DDLDefault* defaults = DDLDefault::getInstance(fixture.defaults, true);
            // The imported description holds the predefined base units plus one from the fixture.
            // The prefixes below follow the same count.
            EXPECT_EQ(ddl->getBaseunits().size(), defaults->GetDefaultBaseunits().size() + 1);
            EXPECT_EQ(ddl->getPrefixes().size(), defaults->GetDefaultPrefixes().size() + 1);
            ASSERT_EQ(ddl->getUnits().size(), 2u);
            const DDLUnit* speed = ddl->getUnitByName("furlong_per_fortnight");
            const DDLUnit* fortnight = ddl->getUnitByName("fortnight");
            ASSERT_NE(speed, nullptr);
            ASSERT_NE(fortnight, nullptr);
            // References by name have been resolved to objects: the second reference of the speed
            // unit points to the fortnight unit of the same description and carries the prefix
            // "kibi".
            EXPECT_EQ(speed->getRefUnits()[1]->getUnitObject(), fortnight);
            EXPECT_EQ(speed->getRefUnits()[1]->getPrefixObject(), ddl->getPrefixByName("kibi"));
            // The fortnight unit refers to the predefined Second. Comparing pointers shows that
            // the shared object is used and not a copy.
            EXPECT_EQ(fortnight->getRefUnits()[0]->getUnitObject(),
                      defaults->GetDefaultBaseunits().find("Second"));

            // The two additional types are tSpeed and tLength, both checked below.
            EXPECT_EQ(ddl->getDatatypes().size(), defaults->GetDefaultDTs().size() + 2);
            EXPECT_EQ(ddl->getDataTypeByName("tSpeed")->getUnitObject(), speed);
            // A type from the fixture carries the fixture's language version.
            EXPECT_EQ(ddl->getDataTypeByName("tSpeed")->getDDLVersion(), fixture.version);
            // The predefined type is the shared object itself, so changing it through one
            // description would show in others.
            EXPECT_EQ(ddl->getDataTypeByName("tUInt8"), defaults->GetDefaultDTs().find("tUInt8"));
            EXPECT_EQ(ddl->getDataTypeByName("tUInt8")->getMaxValue(), "255");
            EXPECT_EQ(ddl->getDataTypeByName("tLength")->getArraysize(), 2u);

            const DDLEnum* gear = ddl->getEnumByName("tGear");
            // Some language versions have no enums. There the lookup must answer null, and the
            // guard below skips the details.
            EXPECT_EQ(gear != nullptr, fixture.has_enums);
            if (gear != nullptr)
            {
                EXPECT_EQ(gear->getValues().size(), 3u);
                // The enum's base type is the very object the description lists as tUInt8, which
                // is the predefined one.
                EXPECT_EQ(gear->getTypeObject(), ddl->getDataTypeByName("tUInt8"));
            }
        }
    }
}

} // namespace
