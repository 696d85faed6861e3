// The loopback session of the remote property tests, checked.
#ifndef VEXOMODELREMOTECONNECT_TEST_REMOTE_PROPERTY_TEST_SUPPORT_H
#define VEXOMODELREMOTECONNECT_TEST_REMOTE_PROPERTY_TEST_SUPPORT_H

#include "remote_property_loopback.h"
#include "remote_test_support.h"

namespace vexo
{
namespace model
{
namespace remote
{
namespace test
{

struct tRemotePropertySession : tPropertyLoopback
{
    explicit tRemotePropertySession(const std::string& strProperties) : tPropertyLoopback(strProperties)
    {
        EXPECT_EQ(strFailure, "");
    }

    /// Links the set and its properties through the repository.
    tVoid LinkAll() { EXPECT_EQ(tPropertyLoopback::LinkAll().GetErrorCode().value, 0); }
};

} // namespace test
} // namespace remote
} // namespace model
} // namespace vexo

#endif // VEXOMODELREMOTECONNECT_TEST_REMOTE_PROPERTY_TEST_SUPPORT_H
