// A logger for unit tests of plug-ins: created inside a running runtime, it
// registers with the runtime's logging service and records every entry with
// time, level, text and source, for filters, searches and a bounded wait:
//
//     vexo::system::testing::lucky::cTestLogger oLogger;
//     ... the code under test logs ...
//     ASSERT_TRUE(oLogger.WaitForMessage(tNanoSeconds(1000000000)));
//     auto oErrors = oLogger.GetCurrentMessages(true).Filter(10);
//     EXPECT_TRUE(oErrors.ContainsMessage(std::regex("^open failed"), true));
//
// Entries arrive on any thread; the returned message lists are copies.
// The constructor and FindMessage throw a tResult when they fail.
#ifndef VEXOSYSTEMSDK_TESTING_TEST_LOGGER_H
#define VEXOSYSTEMSDK_TESTING_TEST_LOGGER_H

#include <vexobase/nanoseconds.h>

#include <vexo_util/core/types.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace vexo
{
namespace system
{
namespace testing
{
namespace lucky
{

class cTestLogger
{
public:
    struct tMessage
    {
        tTimeStamp nTimeStamp;
        tUInt8 nLogLevel;
        std::string strText;
        std::string strSource;
    };

    /// The messages in the order they arrived; each filter keeps the
    /// matching ones in their order.
    class tMessages : public std::vector<tMessage>
    {
    public:
        /// Of exactly this level.
        tMessages Filter(tUInt8 nLogLevel) const;
        /// Whose text contains @p strContent.
        tMessages Filter(const std::string& strContent) const;
        /// Whose text the pattern matches somewhere (@p bPartialMatch) or
        /// as a whole.
        tMessages Filter(const std::regex& strPattern, tBool bPartialMatch) const;
        tMessages FilterSource(const std::string& strContent) const;
        tMessages FilterSource(const std::regex& strPattern, tBool bPartialMatch) const;

        tBool ContainsMessage(const std::string& strContent) const;
        tBool ContainsMessage(const std::regex& strPattern, tBool bPartialMatch) const;
        /// The first match; throws a tResult with ERR_NOT_FOUND without one.
        tMessage FindMessage(const std::string& strContent) const;
        tMessage FindMessage(const std::regex& strPattern, tBool bPartialMatch) const;
    };

    /// Throws the failure when there is no logging service or it refuses.
    cTestLogger();
    /// Never throws: a failed unregistration is written to standard error.
    ~cTestLogger();

    cTestLogger(const cTestLogger&) = delete;
    cTestLogger& operator=(const cTestLogger&) = delete;

    /// A copy; with @p bClear the recorded messages are handed over.
    tMessages GetCurrentMessages(tBool bClear);
    /**
     * Whether messages are recorded, waiting at most @p tmTimeout for one
     * (negative: without limit). Returns at once when some are recorded
     * already: take them first to wait for a new one.
     */
    tBool WaitForMessage(base::flash::tNanoSeconds tmTimeout);

private:
    class cImplementation;
    std::unique_ptr<cImplementation> m_pImplementation;
};

} // namespace lucky
} // namespace testing
} // namespace system
} // namespace vexo

#endif // VEXOSYSTEMSDK_TESTING_TEST_LOGGER_H
