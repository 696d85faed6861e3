// The host byte-order probe against what the compiler knows of the target.
#include <vexo_util/core/byteorder.h>

#include "result_printer.h"

#include <gtest/gtest.h>

namespace
{

TEST(ByteOrder, ProbeMatchesTheTarget)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    EXPECT_EQ(1, __get_platform_byteorder());
#elif defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    EXPECT_EQ(2, __get_platform_byteorder());
#else
    GTEST_SKIP() << "the compiler does not name the target's byte order";
#endif
}

} // namespace
