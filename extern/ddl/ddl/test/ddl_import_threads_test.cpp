// Threads making default descriptions and importing the same fixtures at
// once: the predefined set is built once and shared, the user name is read
// concurrently, and data types named like predefined ones with the standard
// limits never write the shared objects.
#include "import_support.h"
#include "run_together.h"

#include <ddl.h>

#include <ku_util/system/system.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace ddl;

// Each of the eight threads goes through five rounds of the same work on the shared, read-only
// inputs. Threads only count failures in an atomic, and the one gtest expectation comes after the
// parallel part.
TEST(DDLImportThreads, DefaultDescriptionsAndImportsInParallel)
{
    constexpr size_t threads = 8;
    constexpr int rounds = 5;
    std::vector<std::string> texts;
    // The fixtures are read before the threads start, so the parallel part works on strings in
    // memory.
    for (const ddl_test::Fixture& fixture : ddl_test::fixtures())
    {
        texts.push_back(ddl_test::readFixture(fixture.file));
    }
    const DDLVersion versions[] = {DDLVersion::ddl_version_invalid, DDLVersion(1, 0),
                                   DDLVersion(2, 0), DDLVersion(3, 0), DDLVersion(4, 1)};
    const std::string user = ku_util::system::getCurrentUserName();
    std::atomic<int> failures{0};

    ddl_test::runTogether(
        threads,
        [&](size_t index)
        {
            for (int round = 0; round < rounds; ++round)
            {
                for (const DDLVersion& version : versions)
                {
                    // The flag alternates by thread and round: in round 0 thread 0 passes true and
                    // thread 1 false, in round 1 the other way round, so both variants are
                    // requested side by side.
                    std::unique_ptr<DDLDescription> description(
                        DDLDescription::createDefault(version, 1, (index + round) % 2 == 0));
                    if (description == nullptr || description->getHeader()->getAuthor() != user ||
                        description->getDataTypeByName("tUInt8") == nullptr)
                    {
                        ++failures;
                    }
                }
                for (size_t text = 0; text < texts.size(); ++text)
                {
                    // Neighbouring threads import the same text in different modes: text 0 gets
                    // the full check in thread 0 but not in thread 1.
                    const bool full_check = (index + text) % 2 == 0;
                    ddl_test::Imported imported = ddl_test::importNew(texts[text], full_check);
                    // The result is tested first, so the description is only looked into after a
                    // successful import.
                    if (ku_util::result::isFailed(imported.result) ||
                        imported.ddl()->getDataTypeByName("tUInt8")->getMaxValue() != "255")
                    {
                        ++failures;
                    }
                    // The reference is declared before the partial import that uses it, and so is
                    // destroyed after it.
                    std::unique_ptr<DDLDescription> reference(
                        DDLDescription::createDefault(1, true));
                    ddl_test::Imported partial = ddl_test::importPartial(
                        texts[text], reference.get(), DDLVersion::ddl_version_invalid);
                    if (ku_util::result::isFailed(partial.result))
                    {
                        ++failures;
                    }
                }
            }
        });
    EXPECT_EQ(failures.load(), 0);
}

} // namespace
