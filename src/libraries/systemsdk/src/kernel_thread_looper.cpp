/*
 * Joins a kernel_thread handle and a cLooper in one object and moves both parts together, so the
 * thread stays with its loop state. StartThread replaces the handle's thread; a failed start shows
 * only as a handle that is not joinable.
 */
#include <vexosystemsdk/kernel_thread_looper.h>

namespace vexo
{
namespace system
{

kernel_thread_looper::kernel_thread_looper() noexcept = default;

kernel_thread_looper::kernel_thread_looper(kernel_thread_looper&& oOther) noexcept
    : kernel_thread(std::move(oOther)), cLooper(std::move(oOther))
{
}

kernel_thread_looper& kernel_thread_looper::operator=(kernel_thread_looper&& oOther) noexcept
{
    kernel_thread::Swap(oOther);
    cLooper::Swap(oOther);
    return *this;
}

kernel_thread_looper::~kernel_thread_looper() = default;

tVoid kernel_thread_looper::StartThread(const tChar* strName, const tSchedulingInfo& sScheduling)
{
    kernel_thread::operator=(kernel_thread(sScheduling, strName, GetCallable()));
    if (!Joinable())
    {
        // No thread will ever acknowledge a change.
        MarkThreadless();
    }
}

} // namespace system
} // namespace vexo
