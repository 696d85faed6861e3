// A session loaded from texts, checked, for the tests of the remote model
// connection.
#ifndef VEXOMODELREMOTECONNECT_TEST_REMOTE_TEST_SUPPORT_H
#define VEXOMODELREMOTECONNECT_TEST_REMOTE_TEST_SUPPORT_H

#include "remote_test_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace vexo
{
namespace model
{
namespace remote
{
namespace test
{

/// The graph and session repositories of one session, loaded from texts.
struct tSession : tSessionFiles
{
    tSession(const std::string& strGraphs, const std::string& strStreaming, const std::string& strFilter)
        : tSessionFiles(strGraphs, strStreaming, strFilter)
    {
        EXPECT_EQ(strFailure, "");
    }
};

} // namespace test
} // namespace remote
} // namespace model
} // namespace vexo

#endif // VEXOMODELREMOTECONNECT_TEST_REMOTE_TEST_SUPPORT_H
