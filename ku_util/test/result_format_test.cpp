// The typed codes, success tag, move, comparisons and the text form of
// results.
#include <ku_util/memory/memory_codes.h>
#include <ku_util/result.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace module_a
{
KU_UTIL_DEFINE_RESULT(-38, ERR_FAILED)
KU_UTIL_DEFINE_RESULT(-20, ERR_NOT_FOUND)
} // namespace module_a

namespace module_b
{
KU_UTIL_DEFINE_RESULT(-20, ERR_NOT_FOUND)
KU_UTIL_DEFINE_RESULT(7, POSITIVE)
} // namespace module_b

namespace
{

using ku_util::result::DisableCode;
using ku_util::result::DisableFile;
using ku_util::result::DisableFunction;
using ku_util::result::DisableLine;
using ku_util::result::DisableMessage;
using ku_util::result::DisableName;
using ku_util::result::DisableNone;
using ku_util::result::isFailed;
using ku_util::result::isOk;
using ku_util::result::Result;
using ku_util::result::ResultFormatFlags;
using ku_util::result::SUCCESS;
using ku_util::result::toString;

uint64_t wordOf(const Result& result)
{
    uint64_t word = 0;
    std::memcpy(&word, &result, sizeof(word));
    return word;
}

TEST(ResultCode, TagsCarryValueAndName)
{
    EXPECT_EQ(module_a::ResultType_ERR_FAILED::getCode(), -38);
    EXPECT_STREQ(module_a::ResultType_ERR_FAILED::getLabel(), "ERR_FAILED");
    EXPECT_EQ(decltype(module_a::ERR_NOT_FOUND)::getCode(), -20);
    EXPECT_STREQ(decltype(module_a::ERR_NOT_FOUND)::getLabel(), "ERR_NOT_FOUND");
    EXPECT_EQ(decltype(ku_util::memory::ERR_POINTER)::getCode(), -4);
    EXPECT_STREQ(decltype(ku_util::memory::ERR_POINTER)::getLabel(), "ERR_POINTER");
    EXPECT_EQ(decltype(ku_util::memory::ERR_INVALID_ARG)::getCode(), -5);
    EXPECT_STREQ(decltype(ku_util::memory::ERR_INVALID_ARG)::getLabel(), "ERR_INVALID_ARG");
    EXPECT_EQ(decltype(SUCCESS)::getCode(), 0);
}

TEST(ResultCode, BareAndDescribedResultsFromTags)
{
    const Result bare(module_a::ERR_FAILED);
    EXPECT_EQ(wordOf(bare), 0x80000000FFFFFFDAull);
    EXPECT_STREQ(bare.getErrorLabel(), "(unknown)");

    const Result described(module_a::ERR_FAILED, "bad size", 12, "layout", "build");
    EXPECT_EQ(described.getErrorCode(), -38);
    EXPECT_STREQ(described.getErrorLabel(), "ERR_FAILED");

    EXPECT_EQ(wordOf(Result(SUCCESS)), 0u);
    EXPECT_EQ(wordOf(Result(-4)), 0x80000000FFFFFFFCull);
    EXPECT_EQ(wordOf(Result(0)), 0x8000000000000000ull);
}

TEST(ResultCode, IntegerCodeZeroIsSuccess)
{
    for (const Result& result : {Result(), Result(0), Result(SUCCESS)})
    {
        EXPECT_TRUE(isOk(result));
        EXPECT_FALSE(isFailed(result));
        EXPECT_STREQ(result.getErrorLabel(), "SUCCESS");
        EXPECT_STREQ(result.getDescription(), "No error occurred");
        EXPECT_EQ(result.getLine(), -1);
        EXPECT_STREQ(result.getFile(), "");
        EXPECT_STREQ(result.getFunction(), "");
    }
    EXPECT_TRUE(isFailed(Result(module_b::POSITIVE)));
    EXPECT_TRUE(isFailed(Result(3)));
    EXPECT_TRUE(isOk(Result(0, "detailed zero", 1, "f", "g")));
}

TEST(ResultCode, ComparesByCodeAcrossModulesInBothOrders)
{
    const Result bare(-20);
    const Result from_a(module_a::ERR_NOT_FOUND, "a", 1, "f", "g");
    const Result from_b(module_b::ERR_NOT_FOUND, "b", 2, "f", "g");
    for (const Result* result : {&bare, &from_a, &from_b})
    {
        EXPECT_TRUE(*result == module_a::ERR_NOT_FOUND);
        EXPECT_TRUE(*result == module_b::ERR_NOT_FOUND);
        EXPECT_TRUE(module_b::ERR_NOT_FOUND == *result);
        EXPECT_FALSE(*result != module_a::ERR_NOT_FOUND);
        EXPECT_FALSE(module_a::ERR_NOT_FOUND != *result);
        EXPECT_TRUE(*result != module_a::ERR_FAILED);
        EXPECT_TRUE(module_a::ERR_FAILED != *result);
        EXPECT_TRUE(*result != SUCCESS);
    }
    EXPECT_TRUE(Result() == SUCCESS);
    EXPECT_TRUE(SUCCESS == Result(0));
}

TEST(ResultCode, MoveLeavesTheSourceAsSuccess)
{
    Result source(module_a::ERR_FAILED, "moved", 3, "f", "g");
    const char* text = source.getDescription();
    Result target(std::move(source));
    EXPECT_EQ(wordOf(source), 0u);
    EXPECT_TRUE(isOk(source));
    EXPECT_EQ(target.getDescription(), text);

    Result assigned;
    assigned = std::move(target);
    EXPECT_EQ(assigned.getDescription(), text);
    EXPECT_TRUE(isOk(target));
}

TEST(ResultCode, AssigningSuccessReleasesTheDescription)
{
    Result result(module_a::ERR_FAILED, "gone", 3, "f", "g");
    Result copy(result);
    result = SUCCESS;
    EXPECT_EQ(wordOf(result), 0u);
    EXPECT_STREQ(copy.getDescription(), "gone");
}

TEST(ResultCode, CopyOutlivesTheOriginal)
{
    Result copy;
    {
        const Result original(-38, "kept", 4, "file", "function");
        copy = original;
    }
    EXPECT_STREQ(copy.getDescription(), "kept");
    EXPECT_STREQ(copy.getErrorLabel(), "(unknown)");
    EXPECT_STREQ(copy.getFile(), "file");
}

TEST(ResultCode, QualifiedSwapExchangesWords)
{
    Result a(-4);
    Result b;
    ku_util::result::swap(a, b);
    EXPECT_EQ(wordOf(a), 0u);
    EXPECT_EQ(b.getErrorCode(), -4);
}

TEST(ResultText, EachFlagLeavesOneSegmentOut)
{
    const Result failed(module_a::ERR_FAILED, "bad size", 12, "layout", "build");
    struct Case
    {
        ResultFormatFlags flags;
        const char* text;
    };
    const Case cases[] = {
        {DisableNone,
         "Result code '-38 '(ERR_FAILED) - bad size [File: layout] [Line: 12] [Func: build]"},
        {DisableCode, "Result: ERR_FAILED - bad size [File: layout] [Line: 12] [Func: build]"},
        {DisableName, "Result code '-38 '- bad size [File: layout] [Line: 12] [Func: build]"},
        {DisableMessage, "Result code '-38 '(ERR_FAILED) [File: layout] [Line: 12] [Func: build]"},
        {DisableFile, "Result code '-38 '(ERR_FAILED) - bad size [Line: 12] [Func: build]"},
        {DisableLine, "Result code '-38 '(ERR_FAILED) - bad size [File: layout] [Func: build]"},
        {DisableFunction, "Result code '-38 '(ERR_FAILED) - bad size [File: layout] [Line: 12] "},
        {DisableCode | DisableName, "Description: bad size [File: layout] [Line: 12] [Func: build]"},
        {DisableCode | DisableName | DisableMessage, "[File: layout] [Line: 12] [Func: build]"},
        {DisableCode | DisableName | DisableMessage | DisableFile | DisableLine | DisableFunction,
         ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(toString(failed, c.flags, nullptr), c.text);
    }
}

TEST(ResultText, BareCodesAndSuccess)
{
    EXPECT_EQ(toString(Result(module_a::ERR_FAILED)),
              "Result code '-38 '((unknown)) -  [File: ] [Line: -1] [Func: ]");
    EXPECT_EQ(toString(Result()),
              "Result code '0 '(SUCCESS) - No error occurred [File: ] [Line: -1] [Func: ]");
    EXPECT_EQ(toString(Result(-38, "x", 1, "f", "g")),
              "Result code '-38 '((unknown)) - x [File: f] [Line: 1] [Func: g]");
}

TEST(ResultText, LongDescriptionGrowsTheBuffer)
{
    const std::string description(2000, 'd');
    const Result long_one(module_a::ERR_FAILED, description.c_str(), 7, "file.cpp", "run");
    const std::string expected = "Result code '-38 '(ERR_FAILED) - " + description +
                                 " [File: file.cpp] [Line: 7] [Func: run]";
    EXPECT_EQ(toString(long_one, DisableNone, nullptr), expected);

    ku_util::result::detail::ResultFormatter formatter(DisableNone);
    EXPECT_EQ(formatter.toString(long_one), expected);
}

TEST(ResultText, FormatterTellsItsFlags)
{
    const ku_util::result::detail::ResultFormatter formatter(DisableFile | DisableLine);
    EXPECT_FALSE(formatter.notSet(DisableFile));
    EXPECT_FALSE(formatter.notSet(DisableLine));
    EXPECT_TRUE(formatter.notSet(DisableCode));
    EXPECT_TRUE(formatter.notSet(DisableFunction));
}

} // namespace
