// Object pointers when memory runs out. This file replaces the non-throwing
// operator new of the test program so that a chosen allocation fails.
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/weak_object_ptr.h>

#include "object_ptr_test_objects.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <new>

namespace
{

// Non-throwing allocations of this thread still to pass before one fails;
// negative: none fails.
thread_local int t_nNothrowAllocationsBeforeFailure = -1;

} // namespace

void* operator new(std::size_t i_szSize, const std::nothrow_t&) noexcept
{
    if (t_nNothrowAllocationsBeforeFailure >= 0 && t_nNothrowAllocationsBeforeFailure-- == 0)
    {
        return nullptr;
    }
    try
    {
        return ::operator new(i_szSize);
    }
    catch (...)
    {
        return nullptr;
    }
}

void operator delete(void* i_pMemory, const std::nothrow_t&) noexcept
{
    ::operator delete(i_pMemory);
}

namespace pointer_test
{
namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::dava::ant::weak_object_ptr;
using vexo::dava::ant::wrap_pooled_object;

class ObjectPtrAllocationTest : public cLiveObjectsTest
{
protected:
    void TearDown() override
    {
        t_nNothrowAllocationsBeforeFailure = -1;
        cLiveObjectsTest::TearDown();
    }
};

TEST_F(ObjectPtrAllocationTest, NoMemoryForTheObjectGivesAnEmptyPointer)
{
    t_nNothrowAllocationsBeforeFailure = 0;
    const object_ptr<cAlphaBeta> pObject = make_object_ptr<cAlphaBeta>(1);
    EXPECT_FALSE(pObject);
    EXPECT_EQ(pObject.GetObjPtrRef(), nullptr);
    EXPECT_EQ(live_objects(), 0);
}

TEST_F(ObjectPtrAllocationTest, NoMemoryForTheCounterHoldsTheObjectUncounted)
{
    std::atomic<tInt32> nEnds(0);
    t_nNothrowAllocationsBeforeFailure = 1;
    cAlphaBeta* pRaw = nullptr;
    {
        const object_ptr<cAlphaBeta> pObject = make_object_ptr<cAlphaBeta>(2, &nEnds);
        ASSERT_TRUE(pObject);
        pRaw = pObject.Get();
        EXPECT_EQ(pObject.GetObjPtrRef(), nullptr);

        const object_ptr<IBeta> pBeta(pObject);
        EXPECT_EQ(pBeta->GetBeta(), -2);
        EXPECT_EQ(pBeta.GetObjPtrRef(), nullptr);
        const object_ptr<cAlphaBeta> pCopy(pObject);
        EXPECT_EQ(pCopy.Get(), pRaw);

        const weak_object_ptr<IAlpha> pWeak(pObject);
        EXPECT_FALSE(pWeak.Lock());
    }
    // Nothing counts, so nothing ends the object.
    EXPECT_EQ(nEnds, 0);
    EXPECT_EQ(live_objects(), 1);
    static_cast<IAlpha*>(pRaw)->Destroy();
    EXPECT_EQ(nEnds, 1);
}

/// Goes back to a stock of its own instead of ending when its last pointer
/// goes.
class cStocked : public cAlphaBeta
{
public:
    explicit cStocked(cStocked** i_ppStock) : cAlphaBeta(3), m_ppStock(i_ppStock) {}

    tVoid Destroy() const override { *m_ppStock = const_cast<cStocked*>(this); }

private:
    cStocked** m_ppStock;
};

TEST_F(ObjectPtrAllocationTest, APooledObjectIsHandedOutAgainUnderANewCounter)
{
    cStocked* pStock = nullptr;
    cStocked oObject(&pStock);
    for (int nRound = 0; nRound < 3; ++nRound)
    {
        SCOPED_TRACE(nRound);
        {
            const object_ptr<cAlphaBeta> pOut = wrap_pooled_object<cAlphaBeta>(&oObject);
            ASSERT_TRUE(pOut);
            ASSERT_NE(pOut.GetObjPtrRef(), nullptr);
            const object_ptr<IBeta> pBeta(pOut);
            EXPECT_EQ(pBeta->GetBeta(), -3);
            EXPECT_EQ(pStock, nullptr);
        }
        // The last pointer went: the object is back in its stock, alive.
        EXPECT_EQ(pStock, &oObject);
        pStock = nullptr;
    }
    EXPECT_EQ(wrap_pooled_object<cAlphaBeta>(nullptr).Get(), nullptr);

    // Without memory for the counter nothing holds the object.
    t_nNothrowAllocationsBeforeFailure = 0;
    const object_ptr<cAlphaBeta> pNone = wrap_pooled_object<cAlphaBeta>(&oObject);
    EXPECT_FALSE(pNone);
    EXPECT_EQ(pStock, nullptr);
}

} // namespace
} // namespace pointer_test
