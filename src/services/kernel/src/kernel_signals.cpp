// The kernel's signal bus: handlers in registration order, synchronous
// deliveries under the signal mutex, asynchronous ones on threads of their
// own that the kernel joins.
#include <vexokernel/kernel.h>

#include "exception_result.h"

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/string.h>

#include <algorithm>
#include <iterator>
#include <new>
#include <system_error>

namespace vexo
{
namespace services
{
namespace ant
{
namespace
{

constexpr tUInt32 s_ui32Asynchronous = 1;

} // namespace

// Guards against a handler that calls back on its own thread: it would wait for the signal mutex
// its own delivery holds. No lock is needed for the test, since only the thread itself stores its
// own id here.
tResult cKernel::RefuseFromHandler(const tChar* i_strFunction) const
{
    if (m_oDeliveringThread.load() == std::this_thread::get_id())
    {
        return tResult(ERR_INVALID_STATE,
                       vexo_util::cString::Format("%s is not allowed inside a synchronous signal "
                                                  "delivery; send asynchronously instead",
                                                  i_strFunction)
                           .GetPtr(),
                       __LINE__, __FILE__, i_strFunction);
    }
    return ERR_NOERROR;
}

tResult cKernel::SignalRegister(ISignalHandler& i_oHandler, tUInt32)
{
    const tResult oRefused = RefuseFromHandler("SignalRegister");
    if (oRefused.IsFailed())
    {
        return oRefused;
    }
    try
    {
        std::lock_guard<std::mutex> oLock(m_oSignalMutex);
        // There is no check for duplicates: a handler registered twice is called twice for each
        // signal.
        m_vecSignalHandlers.push_back(&i_oHandler);
    }
    catch (...)
    {
        return exception_to_result(__FILE__, __LINE__, "SignalRegister");
    }
    return ERR_NOERROR;
}

tResult cKernel::SignalUnregister(ISignalHandler& i_oHandler)
{
    const tResult oRefused = RefuseFromHandler("SignalUnregister");
    if (oRefused.IsFailed())
    {
        return oRefused;
    }
    // Waits for a synchronous delivery under way on another thread, so once this returns no
    // delivery is still inside the handler. All entries of the handler go, and an unknown handler
    // is no error.
    std::lock_guard<std::mutex> oLock(m_oSignalMutex);
    m_vecSignalHandlers.erase(
        std::remove(m_vecSignalHandlers.begin(), m_vecSignalHandlers.end(), &i_oHandler),
        m_vecSignalHandlers.end());
    return ERR_NOERROR;
}

tResult cKernel::SignalSend(const dava::ant::iobject_ptr<ISignal>& i_pSignal, tUInt32 i_ui32Flags)
{
    if ((i_ui32Flags & s_ui32Asynchronous) != 0)
    {
        // The asynchronous bit is taken out, so 1 becomes 0 and 3 becomes 2. Otherwise the new
        // thread's SignalSend would start yet another thread instead of delivering.
        return SendAsynchronous(i_pSignal, i_ui32Flags & ~s_ui32Asynchronous);
    }
    const tResult oRefused = RefuseFromHandler("SignalSend");
    if (oRefused.IsFailed())
    {
        return oRefused;
    }
    std::lock_guard<std::mutex> oLock(m_oSignalMutex);
    m_oDeliveringThread = std::this_thread::get_id();
    tResult oResult = ERR_NOERROR;
    for (ISignalHandler* pHandler : m_vecSignalHandlers)
    {
        tResult oHandled;
        try
        {
            oHandled = pHandler->HandleKernelSignal(i_pSignal);
        }
        catch (...)
        {
            // Like any failure other than a cancellation: ignored.
            continue;
        }
        // A cancellation ends the delivery: with three handlers, if the second returns
        // ERR_CANCELED, the third is not called and the sender gets that result. Other failures
        // are dropped.
        if (oHandled == ERR_CANCELED)
        {
            oResult = oHandled;
            break;
        }
    }
    // Cleared before the mutex is released; otherwise this thread's next call would be refused as
    // if it came from a handler.
    m_oDeliveringThread = std::thread::id();
    return oResult;
}

tResult cKernel::SendAsynchronous(const dava::ant::iobject_ptr<ISignal>& i_pSignal,
                                  tUInt32 i_ui32Flags)
{
    dava::ant::object_ptr<ISignal> pSignal(i_pSignal);
    std::lock_guard<std::mutex> oLock(m_oDeliveryMutex);
    ReapDeliveries();
    try
    {
        // The entry is made before the thread, so no thread runs without a place to be joined
        // from. A list keeps its nodes in place, which lets the thread hold a pointer to bDone.
        m_lstDeliveries.emplace_back();
    }
    catch (const std::bad_alloc&)
    {
        return tResult(ERR_MEMORY, "No memory to deliver a signal", __LINE__, __FILE__,
                       "SignalSend");
    }
    tDelivery& sDelivery = m_lstDeliveries.back();
    try
    {
        IKernel* const pKernel = this;
        std::atomic<tBool>* const pDone = &sDelivery.bDone;
        sDelivery.oThread = std::thread(
            [pKernel, pSignal, i_ui32Flags, pDone]() mutable
            {
                // Through the interface, like any sender; the result is nobody's.
                pKernel->SignalSend(pSignal, i_ui32Flags);
                // Releases the signal while the delivery still counts as running, so
                // ReapDeliveries does not wait for its destruction in join.
                pSignal.Reset();
                // Last touch of the kernel: its destructor joins this thread.
                pDone->store(true);
            });
    }
    catch (const std::bad_alloc&)
    {
        m_lstDeliveries.pop_back();
        return tResult(ERR_MEMORY, "No memory to deliver a signal", __LINE__, __FILE__,
                       "SignalSend");
    }
    catch (const std::system_error& oError)
    {
        // The thread constructor threw before the assignment, so oThread is not joinable and the
        // entry can be erased without a join.
        m_lstDeliveries.pop_back();
        return tResult(ERR_FAILED,
                       vexo_util::cString::Format("Unable to start the delivery of a signal: %s",
                                                  oError.what())
                           .GetPtr(),
                       __LINE__, __FILE__, "SignalSend");
    }
    return ERR_NOERROR;
}

// Needs m_oDeliveryMutex held. Finished threads are collected at the next asynchronous send, not
// when they end; those still running are left alone, so a slow handler does not block the sender.
tVoid cKernel::ReapDeliveries()
{
    for (auto itDelivery = m_lstDeliveries.begin(); itDelivery != m_lstDeliveries.end();)
    {
        if (itDelivery->bDone.load())
        {
            // Erasing a joinable std::thread would call std::terminate. The wait is short, as
            // setting bDone is the last thing the thread's function does.
            itDelivery->oThread.join();
            itDelivery = m_lstDeliveries.erase(itDelivery);
        }
        else
        {
            ++itDelivery;
        }
    }
}

} // namespace ant
} // namespace services
} // namespace vexo
