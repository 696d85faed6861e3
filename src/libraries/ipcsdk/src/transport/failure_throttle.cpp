/*
 * Limits how often a repeating failure is reported. Note returns the reports due now: a new
 * failure at once, a known one only after the period has passed, with the number of repeats
 * counted meanwhile. The records are kept in the order of their last report, so the front one is
 * given up when the list is full. Flush hands out the counts still pending, whereas Reset and
 * Configure drop them.
 */
#include <vexoipcsdk/transport/failure_throttle.h>

#include <algorithm>
#include <utility>

namespace vexo
{
namespace ipc
{
namespace ant
{
namespace detail
{

// Before C++17, static constexpr members need these definitions when they are bound to a
// reference.
constexpr std::chrono::seconds cFailureThrottle::s_tmDefaultPeriod;
constexpr tSize cFailureThrottle::s_nMaxFailures;

namespace
{

std::chrono::nanoseconds steady_now()
{
    return std::chrono::steady_clock::now().time_since_epoch();
}

/// Two failures are the same when code and text are.
std::string key_of(const tResult& nResult)
{
    const tChar* strText = nResult.GetDescription();
    return std::to_string(nResult.GetErrorCode().value) + ":" +
           (strText != nullptr ? strText : "");
}

} // namespace

cFailureThrottle::cFailureThrottle() : m_tmPeriod(s_tmDefaultPeriod), m_fnClock(steady_now) {}

tVoid cFailureThrottle::Configure(std::chrono::nanoseconds tmPeriod, tClock fnClock)
{
    m_tmPeriod = tmPeriod;
    m_fnClock = fnClock ? std::move(fnClock) : tClock(steady_now);
    // Stored times may come from the previous clock and cannot be compared with the new one.
    m_vecFailures.clear();
}

std::vector<cFailureThrottle::tReport> cFailureThrottle::Note(const tResult& nFailure)
{
    std::vector<tReport> vecReports;
    const std::chrono::nanoseconds tmNow = m_fnClock();
    std::string strKey = key_of(nFailure);
    const auto itKnown =
        std::find_if(m_vecFailures.begin(), m_vecFailures.end(),
                     [&](const tFailure& sFailure) { return sFailure.strKey == strKey; });
    if (itKnown != m_vecFailures.end())
    {
        // With a period of 10 s and a report at 0 s, failures at 2, 4 and 9 s are only counted.
        // One at 12 s is reported with 3 repeats; one at exactly 10 s would be reported too.
        if (tmNow - itKnown->tmReported < m_tmPeriod)
        {
            ++itKnown->nRepeats;
            itKnown->nLast = nFailure;
            return vecReports;
        }
        vecReports.push_back({nFailure, itKnown->nRepeats});
        // Reported again: now the most recent one.
        tFailure sFailure = std::move(*itKnown);
        m_vecFailures.erase(itKnown);
        sFailure.nLast = nFailure;
        sFailure.tmReported = tmNow;
        sFailure.nRepeats = 0;
        m_vecFailures.push_back(std::move(sFailure));
        return vecReports;
    }
    if (m_vecFailures.size() >= s_nMaxFailures)
    {
        const tFailure& sOldest = m_vecFailures.front();
        if (sOldest.nRepeats > 0)
        {
            // Pending repeats of the dropped record go out first, so one call can return two
            // reports. This must precede the erase, which ends the life of sOldest.
            vecReports.push_back({sOldest.nLast, sOldest.nRepeats});
        }
        m_vecFailures.erase(m_vecFailures.begin());
    }
    vecReports.push_back({nFailure, 0});
    m_vecFailures.push_back({std::move(strKey), nFailure, tmNow, 0});
    return vecReports;
}

std::vector<cFailureThrottle::tReport> cFailureThrottle::Flush()
{
    std::vector<tReport> vecReports;
    for (const tFailure& sFailure : m_vecFailures)
    {
        if (sFailure.nRepeats > 0)
        {
            vecReports.push_back({sFailure.nLast, sFailure.nRepeats});
        }
    }
    m_vecFailures.clear();
    return vecReports;
}

tVoid cFailureThrottle::Reset()
{
    m_vecFailures.clear();
}

} // namespace detail
} // namespace ant
} // namespace ipc
} // namespace vexo
