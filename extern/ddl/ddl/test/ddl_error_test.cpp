// The last DDL error of a thread: stored result and text.
#include <ddl/ddlrepresentation/ddlerror.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace
{

using ddl::DDLError;
using ddl::Result;

TEST(DDLError, StartsAsSuccessWithoutText)
{
    // A fresh thread has its own, untouched record.
    std::thread(
        []
        {
            // The record is per thread, so this check runs on a new one: another test in the same
            // process may already have stored an error for the main thread.
            EXPECT_EQ(DDLError::getLastDDLErrorCode().getErrorCode(), 0);
            EXPECT_STREQ(DDLError::getLastDDLErrorDescription(), "");
        })
        .join();
}

TEST(DDLError, RecordsResultAndText)
{
    // The setter answers success, not the result it was given. ERR_NOT_FOUND can only be seen by
    // reading the record back, and the result's own "detail" stays separate from the text "struct
    // missing".
    const Result answer = DDLError::setLastDDLError(
        Result(ddl::ERR_NOT_FOUND, "detail", 7, "file", "function"), "struct missing");
    EXPECT_TRUE(ku_util::result::isOk(answer));
    EXPECT_EQ(answer.getErrorCode(), 0);
    const Result stored = DDLError::getLastDDLErrorCode();
    EXPECT_EQ(stored, ddl::ERR_NOT_FOUND);
    EXPECT_STREQ(stored.getDescription(), "detail");
    EXPECT_EQ(stored.getLine(), 7);
    EXPECT_STREQ(DDLError::getLastDDLErrorDescription(), "struct missing");
}

TEST(DDLError, EmptyTextKeepsTheEarlierTextButStoresTheNewCode)
{
    DDLError::setLastDDLError(Result(ddl::ERR_FAILED), "first failure");
    // Code and text are replaced independently. After this call the record pairs ERR_POINTER with
    // "first failure", a text that belongs to the earlier ERR_FAILED.
    const Result answer = DDLError::setLastDDLError(Result(ddl::ERR_POINTER), "");
    EXPECT_TRUE(ku_util::result::isOk(answer));
    EXPECT_EQ(DDLError::getLastDDLErrorCode(), ddl::ERR_POINTER);
    EXPECT_STREQ(DDLError::getLastDDLErrorDescription(), "first failure");
}

TEST(DDLError, SuccessCanBeRecordedAndStillAnswersSuccess)
{
    DDLError::setLastDDLError(Result(ddl::ERR_FAILED), "failure");
    // A success with a non-empty text overwrites both parts, so the code returns to 0 and
    // "failure" is gone.
    EXPECT_TRUE(ku_util::result::isOk(DDLError::setLastDDLError(Result(), "all fine")));
    EXPECT_EQ(DDLError::getLastDDLErrorCode().getErrorCode(), 0);
    EXPECT_STREQ(DDLError::getLastDDLErrorDescription(), "all fine");
}

} // namespace
