// The runs of a 1 kHz tick and their lateness against a grid of one
// millisecond (p50, p99, max and missed grid points as benchmark counters):
//
//     bench_support::cTicks oTicks(false);
//     oTicks.SetAnchor(bench_support::monotonic_ns() + bench_support::s_nPeriodNs);
//     ... each run: oTicks.Add(bench_support::monotonic_ns());
//     oTicks.Report(oState, "timer");
#ifndef VEXO_BENCH_SUPPORT_TICKS_H
#define VEXO_BENCH_SUPPORT_TICKS_H

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <time.h>
#include <vector>

namespace bench_support
{

inline constexpr std::int64_t s_nPeriodNs = 1000000;

inline std::int64_t monotonic_ns()
{
    timespec sNow{};
    clock_gettime(CLOCK_MONOTONIC, &sNow);
    return static_cast<std::int64_t>(sNow.tv_sec) * 1000000000 + sNow.tv_nsec;
}

/// The monotonic times of one tick's runs, on a grid of one millisecond.
class cTicks
{
public:
    /// @p bCatchUp: one run per grid point (the baseline), else a run
    /// belongs to the latest point before it.
    explicit cTicks(bool bCatchUp) : m_bCatchUp(bCatchUp) { m_vecNs.reserve(20000); }

    /// The grid's first point, before the first run.
    void SetAnchor(std::int64_t nAnchor) { m_nAnchor = nAnchor; }

    /// Moves the grid, from a point before its true start, onto the most
    /// punctual run (a set-up offset of less than a period). A run that
    /// follows the one before within half a period is the collapsed run
    /// after a late one, off the grid: it does not count.
    void FitAnchor()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        std::int64_t nLeast = s_nPeriodNs;
        for (std::size_t n = 0; n < m_vecNs.size(); ++n)
        {
            if (n > 0 && m_vecNs[n] - m_vecNs[n - 1] < s_nPeriodNs / 2)
            {
                continue;
            }
            nLeast =
                std::min(nLeast, std::max<std::int64_t>(0, m_vecNs[n] - m_nAnchor) % s_nPeriodNs);
        }
        if (nLeast < s_nPeriodNs)
        {
            m_nAnchor += nLeast;
        }
    }

    void Add(std::int64_t nNow)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecNs.push_back(nNow);
    }

    void Report(benchmark::State& oState, const std::string& strName)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        if (m_vecNs.empty())
        {
            oState.SkipWithError(("no run of " + strName).c_str());
            return;
        }
        std::vector<std::int64_t> vecLateness;
        for (std::size_t n = 0; n < m_vecNs.size(); ++n)
        {
            const std::int64_t nSince = std::max<std::int64_t>(0, m_vecNs[n] - m_nAnchor);
            vecLateness.push_back(m_bCatchUp ? nSince - static_cast<std::int64_t>(n) * s_nPeriodNs
                                             : nSince % s_nPeriodNs);
        }
        const std::int64_t nGridPoints = (m_vecNs.back() - m_nAnchor) / s_nPeriodNs + 1;
        std::sort(vecLateness.begin(), vecLateness.end());
        const auto fnQuantile = [&vecLateness](double dQuantile)
        {
            const std::size_t nIndex = std::min(
                vecLateness.size() - 1, static_cast<std::size_t>(dQuantile * vecLateness.size()));
            return static_cast<double>(vecLateness[nIndex]) / 1000.0;
        };
        oState.counters[strName + "_p50_us"] = fnQuantile(0.5);
        oState.counters[strName + "_p99_us"] = fnQuantile(0.99);
        oState.counters[strName + "_max_us"] = static_cast<double>(vecLateness.back()) / 1000.0;
        oState.counters[strName + "_missed"] = static_cast<double>(
            std::max<std::int64_t>(0, nGridPoints - static_cast<std::int64_t>(m_vecNs.size())));
    }

private:
    bool m_bCatchUp;
    std::int64_t m_nAnchor = 0;
    std::mutex m_oMutex;
    std::vector<std::int64_t> m_vecNs;
};

/// The baseline tick: a thread that sleeps with clock_nanosleep
/// (TIMER_ABSTIME) to each millisecond from one period after its start and
/// notes every wake-up; it catches up, one run per grid point.
class cSleepingTicker
{
public:
    cSleepingTicker() : m_oTicks(true)
    {
        const std::int64_t nStart = monotonic_ns() + s_nPeriodNs;
        m_oTicks.SetAnchor(nStart);
        m_oThread = std::thread(
            [this, nStart]
            {
                std::int64_t nNext = nStart;
                while (!m_bStop)
                {
                    const timespec sNext{static_cast<time_t>(nNext / 1000000000),
                                         nNext % 1000000000};
                    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &sNext, nullptr);
                    m_oTicks.Add(monotonic_ns());
                    nNext += s_nPeriodNs;
                }
            });
    }
    ~cSleepingTicker() { Stop(); }

    void Stop()
    {
        m_bStop = true;
        if (m_oThread.joinable())
        {
            m_oThread.join();
        }
    }

    /// After Stop.
    void Report(benchmark::State& oState, const std::string& strName)
    {
        m_oTicks.Report(oState, strName);
    }

private:
    cTicks m_oTicks;
    std::atomic<bool> m_bStop{false};
    std::thread m_oThread;
};

} // namespace bench_support

#endif // VEXO_BENCH_SUPPORT_TICKS_H
