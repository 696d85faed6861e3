#include <rpc/rpc_result_types.h>

#include <ku_util/result.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

using ku_util::result::isOk;
using ku_util::result::Result;
using ku_util::result::ResultInfo;

template <typename T>
struct Labelled
{
    static void check(int32_t code, const char* label)
    {
        EXPECT_EQ(ResultInfo<T>::getCode(), code);
        EXPECT_STREQ(ResultInfo<T>::getLabel(), label);

        const Result bare{ResultInfo<T>()};
        EXPECT_EQ(bare.getErrorCode(), code);
        EXPECT_FALSE(isOk(bare));
        EXPECT_STREQ(bare.getErrorLabel(), "(unknown)");
        EXPECT_STREQ(bare.getDescription(), "");

        const Result described(ResultInfo<T>(), "what happened", 21, "server.cpp", "start");
        EXPECT_EQ(described.getErrorCode(), code);
        EXPECT_STREQ(described.getErrorLabel(), label);
        EXPECT_STREQ(described.getDescription(), "what happened");
        EXPECT_EQ(described.getLine(), 21);
        EXPECT_STREQ(described.getFile(), "server.cpp");
        EXPECT_STREQ(described.getFunction(), "start");
    }
};

TEST(RpcResultTypes, LabelledTypesGiveTheirCodeAndLabel)
{
    Labelled<rpc::ResultType_AlreadyRegistered>::check(1, "AlreadyRegistered");
    Labelled<rpc::ResultType_NotFound>::check(2, "NotFound");
    Labelled<rpc::ResultType_StartupFailed>::check(3, "StartupFailed");
    Labelled<rpc::ResultType_InvalidURL>::check(4, "InvalidURL");
}

TEST(RpcResultTypes, BareCodeTypesGiveTheirCode)
{
    struct Case
    {
        const char* name;
        Result result;
        int32_t code;
    };
    const Case cases[] = {
        {"InvalidCall", Result(ResultInfo<rpc::ResultType_InvalidCall>()), 5},
        {"FatalError", Result(ResultInfo<rpc::ResultType_FatalError>()), 6},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result.getErrorCode(), c.code);
        EXPECT_FALSE(isOk(c.result));
        EXPECT_STREQ(c.result.getErrorLabel(), "(unknown)");
        EXPECT_STREQ(c.result.getDescription(), "");
        EXPECT_EQ(c.result.getLine(), -1);
    }
}

} // namespace
