// The kernel when memory runs out: every allocation that creating a thread
// or a timer or starting an asynchronous signal delivery makes is refused
// once, in turn. Each refusal gives ERR_MEMORY (or is absorbed), and then
// nothing runs and nothing is registered. This program replaces the global
// operators new and delete, so it runs apart from the other tests.
#include "support/kernel_test_support.h"

#include <vexokernel/kernel.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace
{

// Per thread, so that the kernel's own threads are not affected.
thread_local std::size_t t_nAllocations = 0;
thread_local std::size_t t_nFailAt = 0;
thread_local bool t_bArmed = false;
thread_local bool t_bFailed = false;

bool refuse_this_allocation()
{
    const std::size_t nThis = t_nAllocations++;
    if (t_bArmed && nThis == t_nFailAt)
    {
        t_bArmed = false;
        t_bFailed = true;
        return true;
    }
    return false;
}

void* allocate(std::size_t nSize)
{
    return std::malloc(nSize != 0 ? nSize : 1);
}

} // namespace

// Plain allocations through malloc, so that one can be refused. GCC, seeing
// such a pair inlined, takes it for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t nSize)
{
    void* pMemory = refuse_this_allocation() ? nullptr : allocate(nSize);
    if (pMemory == nullptr)
    {
        throw std::bad_alloc();
    }
    return pMemory;
}

void* operator new[](std::size_t nSize)
{
    return ::operator new(nSize);
}

void* operator new(std::size_t nSize, const std::nothrow_t&) noexcept
{
    return refuse_this_allocation() ? nullptr : allocate(nSize);
}

void* operator new[](std::size_t nSize, const std::nothrow_t&) noexcept
{
    return refuse_this_allocation() ? nullptr : allocate(nSize);
}

void operator delete(void* pMemory) noexcept
{
    std::free(pMemory);
}

void operator delete[](void* pMemory) noexcept
{
    std::free(pMemory);
}

void operator delete(void* pMemory, std::size_t) noexcept
{
    std::free(pMemory);
}

void operator delete[](void* pMemory, std::size_t) noexcept
{
    std::free(pMemory);
}

void operator delete(void* pMemory, const std::nothrow_t&) noexcept
{
    std::free(pMemory);
}

void operator delete[](void* pMemory, const std::nothrow_t&) noexcept
{
    std::free(pMemory);
}

namespace kernel_test
{
namespace
{

using vexo::services::ant::cKernel;

/// While it lives, allocation number @p nIndex (0: the next) of this thread
/// is refused.
class cFailAllocation
{
public:
    explicit cFailAllocation(std::size_t nIndex)
    {
        t_nFailAt = t_nAllocations + nIndex;
        t_bFailed = false;
        t_bArmed = true;
    }
    ~cFailAllocation() { t_bArmed = false; }

    bool HasFailed() const { return t_bFailed; }
};

class cSignal : public vexo::dava::catwo::object<IKernel::ISignal>
{
public:
    tInt32 GetClass() const override { return 0; }
    tInt32 GetCode() const override { return 0; }
    tResult GetObject(iobject_ptr<IObject>&) override { return ERR_NOT_FOUND; }
};

class cCountingHandler : public IKernel::ISignalHandler
{
public:
    virtual ~cCountingHandler() = default;
    tResult HandleKernelSignal(const iobject_ptr<IKernel::ISignal>&) override
    {
        return m_oCalls.Record(
            {0, false, IRunnable::RUN_SIGNAL, nullptr, 0, std::this_thread::get_id()});
    }
    cCallRecorder m_oCalls;
};

class AllocationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_pKernel->SetState(vexo::dava::ant::IService::Initialized), ERR_NOERROR);
    }

    void TearDown() override
    {
        if (m_pKernel)
        {
            EXPECT_EQ(m_pKernel->SetState(vexo::dava::ant::IService::Deinitialized), ERR_NOERROR);
        }
    }

    /// Runs @p fnCall with allocation @p nIndex refused; whether it was.
    static tResult Refusing(std::size_t nIndex, bool& bRefused,
                            const std::function<tResult()>& fnCall)
    {
        cFailAllocation oFail(nIndex);
        const tResult oResult = fnCall();
        bRefused = oFail.HasFailed();
        return oResult;
    }

    /**
     * Refuses allocation 0, 1, 2, ... of the operation until one run makes
     * no refused allocation. @p fnCreate runs the operation with the given
     * allocation refused (through Refusing), undoes what it made and tells
     * whether the runnable or handler ran.
     */
    void RefuseEachAllocation(
        const std::function<tResult(std::size_t nIndex, bool& bRefused, bool& bRan)>& fnCreate)
    {
        for (std::size_t nIndex = 0;; ++nIndex)
        {
            ASSERT_LT(nIndex, 1000u);
            SCOPED_TRACE(testing::Message() << "allocation " << nIndex);
            const tSize nRegistered = m_pKernel->CountRegisteredObjects();
            bool bRan = false;
            bool bRefused = false;
            const tResult oResult = fnCreate(nIndex, bRefused, bRan);
            if (!bRefused)
            {
                EXPECT_EQ(oResult, ERR_NOERROR);
                EXPECT_TRUE(bRan);
                return;
            }
            if (oResult.IsOk())
            {
                // Absorbed: the operation did without what it was refused.
                continue;
            }
            EXPECT_EQ(oResult, ERR_MEMORY);
            EXPECT_FALSE(bRan);
            EXPECT_EQ(m_pKernel->CountRegisteredObjects(), nRegistered);
        }
    }

    cLogCapture m_oLog;
    cInstalledRuntime m_oRuntime;
    object_ptr<cKernel> m_pKernel = make_object_ptr<cKernel>();
};

TEST_F(AllocationTest, ThreadCreateFailsWithoutStartingAnything)
{
    RefuseEachAllocation(
        [this](std::size_t nIndex, bool& bRefused, bool& bRan)
        {
            auto pRunnable = make_object_ptr<cTestRunnable>();
            const auto pAsRunnable = as_runnable(pRunnable);
            object_ptr<IKernel::IThread> pThread;
            const tResult oResult =
                Refusing(nIndex, bRefused,
                         [&]
                         {
                             return m_pKernel->ThreadCreate(pThread, "allocating", pAsRunnable,
                                                            nullptr, 0, default_scheduling(), 0);
                         });
            if (pThread)
            {
                EXPECT_EQ(pThread->Join(-1), ERR_NOERROR);
            }
            bRan = pRunnable->Count() != 0;
            return oResult;
        });
}

TEST_F(AllocationTest, TimerCreateFailsWithoutRunningAnything)
{
    for (const IKernel::tTimerClock eClock :
         {IKernel::tTimerClock::Monotonic, IKernel::tTimerClock::VEXO})
    {
        SCOPED_TRACE(static_cast<int>(eClock));
        RefuseEachAllocation(
            [this, eClock](std::size_t nIndex, bool& bRefused, bool& bRan)
            {
                auto pRunnable = make_object_ptr<cTestRunnable>();
                const auto pAsRunnable = as_runnable(pRunnable);
                object_ptr<IKernel::ITimer> pTimer;
                const tResult oResult = Refusing(
                    nIndex, bRefused,
                    [&]
                    {
                        return m_pKernel->TimerCreate(pTimer, "allocating", 0, 0, pAsRunnable,
                                                      nullptr, 0, eClock, default_scheduling(), 0);
                    });
                if (pTimer)
                {
                    EXPECT_TRUE(pRunnable->WaitForCount(1));
                    EXPECT_EQ(pTimer->Stop(), ERR_NOERROR);
                }
                bRan = pRunnable->Count() != 0;
                return oResult;
            });
    }
}

TEST_F(AllocationTest, AnAsynchronousSendFailsWithoutDelivering)
{
    cCountingHandler oHandler;
    ASSERT_EQ(m_pKernel->SignalRegister(oHandler, 0), ERR_NOERROR);
    RefuseEachAllocation(
        [&](std::size_t nIndex, bool& bRefused, bool& bRan)
        {
            const object_ptr<IKernel::ISignal> pSignal(make_object_ptr<cSignal>());
            const tSize nBefore = oHandler.m_oCalls.Count();
            const tResult oResult =
                Refusing(nIndex, bRefused, [&] { return m_pKernel->SignalSend(pSignal, 1); });
            if (oResult.IsOk())
            {
                EXPECT_TRUE(oHandler.m_oCalls.WaitForCount(nBefore + 1));
            }
            else
            {
                EXPECT_STREQ(oResult.GetDescription(), "No memory to deliver a signal");
            }
            bRan = oHandler.m_oCalls.Count() != nBefore;
            return oResult;
        });
    m_pKernel.Reset();
}

} // namespace
} // namespace kernel_test
