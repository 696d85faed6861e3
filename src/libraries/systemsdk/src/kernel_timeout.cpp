/*
 * Cancels a timeout by stopping its timer, if there is one, and swapping in an empty timer; Cancel
 * always returns ERR_NOERROR.
 */
#include <vexosystemsdk/kernel_timeout.h>

namespace vexo
{
namespace system
{

kernel_timeout::kernel_timeout() = default;

kernel_timeout::~kernel_timeout() = default;

tResult kernel_timeout::Cancel()
{
    if (m_oTimer.Stoppable())
    {
        m_oTimer.Stop();
        m_oTimer = kernel_timer();
    }
    return ERR_NOERROR;
}

} // namespace system
} // namespace vexo
