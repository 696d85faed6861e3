// Threads: each reads the last DDL error it caused, and the predefined set
// is built once under concurrent first calls.
#include <ddl/ddlrepresentation/ddldefault.h>
#include <ddl/ddlrepresentation/ddlerror.h>

#include "run_together.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <vector>

namespace
{

using ddl::DDLDefault;
using ddl::DDLError;
using ddl::DDLVersion;
using ddl::Result;
using ddl_test::runTogether;

// Each thread records its own code and text, then keeps reading them while the others write
// theirs. Deviations are counted in one atomic, as all threads may add to it, and checked once at
// the end.
TEST(DDLErrorThreads, EachThreadReadsItsOwnError)
{
    constexpr size_t threads = 8;
    constexpr int rounds = 2000;
    std::atomic<int> mismatches{0};
    runTogether(threads,
                [&](size_t index)
                {
                    // Gives codes from -100 to -107, so a record that leaks in from another thread
                    // is recognised by its code as well as its text.
                    const int32_t code = -100 - static_cast<int32_t>(index);
                    // A long text, so that each change reallocates it.
                    const std::string own_text =
                        "thread " + std::to_string(index) + std::string(200, 'x');
                    DDLError::setLastDDLError(Result(code), own_text);
                    const char* held = DDLError::getLastDDLErrorDescription();
                    for (int round = 0; round < rounds; ++round)
                    {
                        // Other threads change their records meanwhile; this one's text
                        // pointer stays valid and unchanged.
                        if (std::string(held) != own_text ||
                            DDLError::getLastDDLErrorCode().getErrorCode() != code)
                        {
                            ++mismatches;
                        }
                        // Happens in rounds 99, 199 and so on, 20 times per thread. Recording an
                        // empty text keeps the former one: the comparison is between pointers, so
                        // even the buffer must be the same, and the next round checks its content
                        // again.
                        if (round % 100 == 99)
                        {
                            DDLError::setLastDDLError(Result(code), "");
                            if (DDLError::getLastDDLErrorDescription() != held)
                            {
                                ++mismatches;
                            }
                        }
                    }
                    // From here on held is not read any more, since a new text may move the
                    // buffer. The comparison below is by content because changed is a std::string.
                    const std::string changed = own_text + " changed";
                    DDLError::setLastDDLError(Result(code - 1000), changed);
                    if (DDLError::getLastDDLErrorDescription() != changed ||
                        DDLError::getLastDDLErrorCode().getErrorCode() != code - 1000)
                    {
                        ++mismatches;
                    }
                });
    EXPECT_EQ(mismatches.load(), 0);
}

TEST(DDLErrorThreads, SharedDetailedResultsCrossThreads)
{
    // One described result recorded by several threads at once: its
    // reference count is changed from all of them.
    const Result shared(ddl::ERR_FAILED, "shared failure", 1, "file", "function");
    runTogether(8,
                [&](size_t)
                {
                    for (int round = 0; round < 1000; ++round)
                    {
                        DDLError::setLastDDLError(shared, "recorded");
                    }
                    // This is the description carried by the Result itself, not the text
                    // "recorded" that was passed beside it.
                    EXPECT_STREQ(DDLError::getLastDDLErrorCode().getDescription(),
                                 "shared failure");
                });
}

TEST(DDLDefaultThreads, BuiltOnceUnderConcurrentFirstCalls)
{
    constexpr size_t threads = 8;
    // Four versions times two values of the flag make the eight instances expected below.
    const DDLVersion versions[] = {DDLVersion::ddl_version_10, DDLVersion::ddl_version_20,
                                   DDLVersion::ddl_version_30, DDLVersion::ddl_version_41};
    // Sized before the threads start, so each thread appends only to its own inner vector and no
    // lock is needed.
    std::vector<std::vector<const DDLDefault*>> seen(threads);
    runTogether(threads,
                [&](size_t index)
                {
                    // Threads start with different instances; each build happens once.
                    for (size_t step = 0; step < 8; ++step)
                    {
                        // Thread 6, for example, visits 6, 7, 0, 1 and on to 5. Its first value 6
                        // selects versions[2] with the flag true; values below 4 select the flag
                        // false.
                        const size_t which = (index + step) % 8;
                        const DDLDefault* instance =
                            DDLDefault::getInstance(versions[which % 4], which >= 4);
                        seen[index].push_back(instance);
                        // Read the instance while others may still be building theirs.
                        const ddl::DDLDataType* int16 = instance->GetDefaultDTs().find("tInt16");
                        // The first enum must point at the int16 type of this very instance, which
                        // shows that the types and the enums referring to them are both in place.
                        if (int16 == nullptr ||
                            instance->GetDefaultEnums()[0]->getTypeObject() != int16)
                        {
                            ADD_FAILURE() << "incomplete instance";
                        }
                    }
                });
    std::set<const DDLDefault*> distinct;
    for (const auto& per_thread : seen)
    {
        distinct.insert(per_thread.begin(), per_thread.end());
    }
    // A second build of any instance would add a ninth pointer, and two combinations sharing one
    // instance would leave fewer than eight.
    EXPECT_EQ(distinct.size(), 8u);
    for (size_t index = 1; index < threads; ++index)
    {
        std::set<const DDLDefault*> own(seen[index].begin(), seen[index].end());
        EXPECT_EQ(own, distinct);
    }
}

} // namespace
