/*
 * Records log entries while a cTestLogger exists and lets a test search them. The implementation
 * registers with the runtime's logging service on construction and unregisters on destruction; in
 * between, AddEntry appends to m_oMessages under m_oLock and wakes WaitForMessage.
 * GetCurrentMessages hands out a copy or the taken list, so filters and searches work without the
 * lock and can be chained.
 */
#include <vexosystemsdk/testing/test_logger.h>

#include <vexobase/logging_intf.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/std/log.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <utility>

namespace vexo
{
namespace system
{
namespace testing
{
namespace lucky
{
namespace
{

typedef cTestLogger::tMessage tMessage;
typedef cTestLogger::tMessages tMessages;

/// The runtime's logging service; throws when there is none.
dava::ant::object_ptr<services::ant::ILogging> logging_service()
{
    if (_runtime == nullptr)
    {
        throw tResult(ERR_POINTER, "No runtime to find the logging service in", __LINE__, __FILE__,
                      __func__);
    }
    dava::ant::object_ptr<services::ant::ILogging> pLogging;
    const tResult oResult = _runtime->GetObject(pLogging);
    if (oResult.IsFailed())
    {
        throw dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, __func__, "");
    }
    return pLogging;
}

// Copies the accepted messages in the order they were recorded; the input list stays as it is.
tMessages keep(const tMessages& oMessages, const std::function<bool(const tMessage&)>& fnKeep)
{
    tMessages oKept;
    for (const tMessage& sMessage : oMessages)
    {
        if (fnKeep(sMessage))
        {
            oKept.push_back(sMessage);
        }
    }
    return oKept;
}

// A partial match may lie anywhere in the text, a full one must cover all of it: "b+" fits "abbc"
// only with bPartialMatch.
bool matches(const std::string& strText, const std::regex& oPattern, tBool bPartialMatch)
{
    return bPartialMatch ? std::regex_search(strText, oPattern) : std::regex_match(strText, oPattern);
}

// A std::string must not be built from a null pointer, so null becomes an empty text.
std::string text_of(const tChar* strText)
{
    return strText != nullptr ? strText : "";
}

} // namespace

class cTestLogger::cImplementation final : public dava::ant::ILogger
{
public:
    cImplementation()
    {
        // Entries can arrive from this call on, while the constructor still runs; the mutex and
        // the list already exist then. If registration fails, the throw skips the destructor, so
        // nothing is unregistered.
        const tResult oResult = logging_service()->RegisterLogger(*this);
        if (oResult.IsFailed())
        {
            throw dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, __func__, "");
        }
    }

    virtual ~cImplementation()
    {
        try
        {
            const tResult oResult = logging_service()->UnregisterLogger(*this);
            if (oResult.IsFailed())
            {
                // Thrown only as far as the handler below, which then reports failed results and
                // exceptions in one place.
                throw oResult;
            }
        }
        catch (...)
        {
            // A destructor must not throw; the failure is only told.
            const tResult oFailure = dava::kiwi::detail::current_exception_to_result(
                __FILE__, __LINE__, __func__);
            std::fprintf(stderr, "cTestLogger: the logger could not be unregistered: %s\n",
                         oFailure.GetDescription());
        }
    }

    tVoid AddEntry(const vexo_util::log::tLogEntry& sEntry) override
    {
        {
            // The inner scope frees the lock before the notification, so the woken thread does not
            // run straight into a held mutex.
            std::lock_guard<std::mutex> oLock(m_oLock);
            m_oMessages.push_back({sEntry.nTimeStamp, sEntry.nLogLevel, text_of(sEntry.strMessage),
                                   text_of(sEntry.strSource)});
        }
        m_oMessageReceived.notify_one();
    }

    std::mutex m_oLock;
    std::condition_variable m_oMessageReceived;
    tMessages m_oMessages;
};

cTestLogger::cTestLogger() : m_pImplementation(new cImplementation()) {}

cTestLogger::~cTestLogger() = default;

cTestLogger::tMessages cTestLogger::GetCurrentMessages(tBool bClear)
{
    std::lock_guard<std::mutex> oLock(m_pImplementation->m_oLock);
    if (bClear)
    {
        // Taking the list and emptying it happen under one lock, so no entry recorded in between
        // is lost.
        tMessages oTaken;
        oTaken.swap(m_pImplementation->m_oMessages);
        return oTaken;
    }
    return m_pImplementation->m_oMessages;
}

// Returns true as soon as the list is not empty, and leaves the messages in it. To wait for a new
// message, empty the list first with GetCurrentMessages(true).
tBool cTestLogger::WaitForMessage(base::flash::tNanoSeconds tmTimeout)
{
    cImplementation& oImpl = *m_pImplementation;
    std::unique_lock<std::mutex> oLock(oImpl.m_oLock);
    auto fnRecorded = [&oImpl] { return !oImpl.m_oMessages.empty(); };
    // A negative time-out waits without limit.
    if (tmTimeout.nCount < 0)
    {
        oImpl.m_oMessageReceived.wait(oLock, fnRecorded);
        return true;
    }
    typedef std::chrono::steady_clock tClock;
    const tClock::time_point tmNow = tClock::now();
    // Clamped so that now + time-out stays within the clock's range.
    const tClock::duration tmLeft = tClock::time_point::max() - tmNow;
    const std::chrono::nanoseconds tmWanted(tmTimeout.nCount);
    // If the clock had 10 s left before its maximum, a wish for 20 s would give max() and one for
    // 3 s would give now + 3 s.
    const tClock::time_point tmUntil =
        tmWanted >= std::chrono::duration_cast<std::chrono::nanoseconds>(tmLeft)
            ? tClock::time_point::max()
            : tmNow + std::chrono::duration_cast<tClock::duration>(tmWanted);
    // The condition is tested before waiting, so a time-out of 0 just asks whether something is
    // recorded. Spurious wake-ups go back to waiting until tmUntil.
    return oImpl.m_oMessageReceived.wait_until(oLock, tmUntil, fnRecorded);
}

// Compares for equality, not as a threshold: Filter(3) drops levels 2 and 4.
tMessages tMessages::Filter(tUInt8 nLogLevel) const
{
    return keep(*this, [&](const tMessage& s) { return s.nLogLevel == nLogLevel; });
}

tMessages tMessages::Filter(const std::string& strContent) const
{
    // An empty strContent is found at position 0 of any text, so it keeps all messages.
    return keep(*this, [&](const tMessage& s) { return s.strText.find(strContent) != std::string::npos; });
}

tMessages tMessages::Filter(const std::regex& strPattern, tBool bPartialMatch) const
{
    return keep(*this, [&](const tMessage& s) { return matches(s.strText, strPattern, bPartialMatch); });
}

tMessages tMessages::FilterSource(const std::string& strContent) const
{
    return keep(*this,
                [&](const tMessage& s) { return s.strSource.find(strContent) != std::string::npos; });
}

tMessages tMessages::FilterSource(const std::regex& strPattern, tBool bPartialMatch) const
{
    return keep(*this,
                [&](const tMessage& s) { return matches(s.strSource, strPattern, bPartialMatch); });
}

tBool tMessages::ContainsMessage(const std::string& strContent) const
{
    return !Filter(strContent).empty();
}

tBool tMessages::ContainsMessage(const std::regex& strPattern, tBool bPartialMatch) const
{
    return !Filter(strPattern, bPartialMatch).empty();
}

// Returns a copy of the earliest match, as oFound is local. No match throws ERR_NOT_FOUND, where
// ContainsMessage would return false.
tMessage tMessages::FindMessage(const std::string& strContent) const
{
    const tMessages oFound = Filter(strContent);
    if (oFound.empty())
    {
        throw tResult(ERR_NOT_FOUND,
                      vexo_util::cString::Format("no message that contains the string '%s' found.",
                                                 strContent.c_str())
                          .GetPtr(),
                      __LINE__, __FILE__, __func__);
    }
    return oFound.front();
}

tMessage tMessages::FindMessage(const std::regex& strPattern, tBool bPartialMatch) const
{
    const tMessages oFound = Filter(strPattern, bPartialMatch);
    if (oFound.empty())
    {
        throw tResult(ERR_NOT_FOUND, "no message that matches the pattern found.", __LINE__,
                      __FILE__, __func__);
    }
    return oFound.front();
}

} // namespace lucky
} // namespace testing
} // namespace system
} // namespace vexo
