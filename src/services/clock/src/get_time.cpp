/*
 * Reads the time for the clocks from the system clock, or from a function that tests put in its
 * place through an atomic pointer.
 */
#include <vexoclock/get_time.h>
#include <vexoclock/testing/time_source.h>

#include <atomic>
#include <chrono>

namespace vexo
{
namespace services
{
namespace ant
{
namespace
{

std::atomic<testing::tTimeSource> g_fnTimeSource{nullptr};

} // namespace

base::flash::tNanoSeconds get_time()
{
    // Loaded once: a source removed between the check and the call cannot leave a null pointer to
    // call.
    const testing::tTimeSource fnSource = g_fnTimeSource.load(std::memory_order_acquire);
    if (fnSource != nullptr)
    {
        return base::flash::tNanoSeconds(fnSource());
    }
    return base::flash::tNanoSeconds(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                         std::chrono::system_clock::now().time_since_epoch())
                                         .count());
}

namespace testing
{

tVoid set_time_source(tTimeSource i_fnSource)
{
    g_fnTimeSource.store(i_fnSource, std::memory_order_release);
}

} // namespace testing
} // namespace ant
} // namespace services
} // namespace vexo
