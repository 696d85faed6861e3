// Locked object pointers: they take over a lock that the giver has taken and
// let go of it when reset, assigned null or destroyed.
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_locked.h>
#include <vexo_dava/object_ptr_utilities.h>

#include "object_ptr_test_objects.h"

#include <gtest/gtest.h>

#include <utility>

namespace pointer_test
{
namespace
{

using vexo::dava::ant::iobject_ptr_locked;
using vexo::dava::ant::iobject_ptr_shared_locked;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::dava::ant::object_ptr_locked;
using vexo::dava::ant::object_ptr_shared_locked;

/// What a giver of another deliverable does: lock, then hand over.
tResult WriteLock(const object_ptr<IBuffer>& i_pBuffer, iobject_ptr_locked<IBuffer>& o_pLocked)
{
    // The holder's Reset does not lock; it adopts a lock that must already be held. Locking comes
    // first so that the later Unlock has a matching Lock.
    const tResult oLock = i_pBuffer->Lock();
    if (oLock.IsFailed())
    {
        // Leaves before Reset, so o_pLocked keeps what it had and will not unlock a lock that was
        // never granted.
        return oLock;
    }
    return o_pLocked.Reset(i_pBuffer);
}

// Shared counterpart of WriteLock. The buffer comes in as non-const but the holder sees it as
// const, which is enough because the lock methods of IBuffer are const.
tResult ReadLock(const object_ptr<IBuffer>& i_pBuffer,
                 iobject_ptr_shared_locked<const IBuffer>& o_pLocked)
{
    const tResult oLock = i_pBuffer->LockShared();
    if (oLock.IsFailed())
    {
        return oLock;
    }
    return o_pLocked.Reset(i_pBuffer);
}

class ObjectPtrLockedTest : public cLiveObjectsTest
{
};

TEST_F(ObjectPtrLockedTest, HoldsTheHandedOverLockUntilItIsDestroyed)
{
    // Declared outside the inner scope so that the buffer, and with it the counts, can still be
    // read once the holder is gone.
    const object_ptr<cBuffer> pBuffer = make_object_ptr<cBuffer>();
    {
        object_ptr_locked<IBuffer> pLocked;
        EXPECT_FALSE(pLocked);
        EXPECT_EQ(pLocked.Get(), nullptr);
        // The argument is a temporary object_ptr<IBuffer> converted from pBuffer and is gone after
        // this statement, so the holder cannot lean on it.
        ASSERT_EQ(WriteLock(pBuffer, pLocked), ERR_NOERROR);
        EXPECT_TRUE(pLocked);
        EXPECT_EQ(pLocked.Get(), static_cast<IBuffer*>(pBuffer.Get()));
        EXPECT_EQ(pLocked.operator->(), pLocked.Get());
        EXPECT_EQ(&*pLocked, pLocked.Get());
        EXPECT_EQ(pBuffer->m_nLocks, 1);
        EXPECT_EQ(pBuffer->m_nUnlocks, 0);
    }
    EXPECT_EQ(pBuffer->m_nLocks, 1);
    EXPECT_EQ(pBuffer->m_nUnlocks, 1);
    // An exclusive lock ends through Unlock; a call of UnlockShared here would mean the holder
    // mixed up the two kinds.
    EXPECT_EQ(pBuffer->m_nSharedUnlocks, 0);
}

TEST_F(ObjectPtrLockedTest, LettingGoUnlocksAndDropsTheReference)
{
    struct tCase
    {
        const char* strName;
        void (*fnLetGo)(object_ptr_locked<IBuffer>&);
    };
    const tCase aCases[] = {
        {"Reset", [](object_ptr_locked<IBuffer>& p) { p.Reset(); }},
        {"assigning null", [](object_ptr_locked<IBuffer>& p) { p = nullptr; }},
        {"Reset from an empty pointer",
         [](object_ptr_locked<IBuffer>& p) { EXPECT_EQ(p.Reset(object_ptr<IBuffer>()), ERR_NOERROR); }},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        object_ptr_locked<IBuffer> pLocked;
        object_ptr<cBuffer> pBuffer = make_object_ptr<cBuffer>();
        ASSERT_EQ(WriteLock(pBuffer, pLocked), ERR_NOERROR);
        oCase.fnLetGo(pLocked);
        EXPECT_FALSE(pLocked);
        EXPECT_EQ(pBuffer->m_nUnlocks, 1);
        // Letting go of nothing again changes nothing.
        oCase.fnLetGo(pLocked);
        EXPECT_EQ(pBuffer->m_nUnlocks, 1);
        // No reference was kept.
        pBuffer.Reset();
        // pLocked is still in scope here, so a reference left in it would keep the count at 1.
        EXPECT_EQ(live_objects(), 0);
    }
}

TEST_F(ObjectPtrLockedTest, ResetUnlocksTheOldObjectAndTakesTheNewOneAsItIs)
{
    const object_ptr<cBuffer> pFirst = make_object_ptr<cBuffer>();
    const object_ptr<cBuffer> pSecond = make_object_ptr<cBuffer>();
    object_ptr_locked<IBuffer> pLocked;
    ASSERT_EQ(WriteLock(pFirst, pLocked), ERR_NOERROR);

    iobject_ptr_locked<IBuffer>& oAbstract = pLocked;
    EXPECT_EQ(oAbstract.Reset(object_ptr<IBuffer>(pSecond)), ERR_NOERROR);
    EXPECT_EQ(pFirst->m_nUnlocks, 1);
    // pSecond is not locked in this test, and Reset does not make up for it: its locks stay 0, yet
    // letting go at the end still counts one unlock. The caller answers for the pairing.
    EXPECT_EQ(pSecond->m_nLocks, 0);
    EXPECT_EQ(oAbstract.Get(), pSecond.Get());
    pLocked.Reset();
    EXPECT_EQ(pSecond->m_nUnlocks, 1);
    EXPECT_EQ(pFirst->m_nUnlocks, 1);
}

TEST_F(ObjectPtrLockedTest, MovingMovesTheLock)
{
    const object_ptr<cBuffer> pFirst = make_object_ptr<cBuffer>();
    const object_ptr<cBuffer> pSecond = make_object_ptr<cBuffer>();
    object_ptr_locked<IBuffer> pA;
    ASSERT_EQ(WriteLock(pFirst, pA), ERR_NOERROR);

    // The source must end up empty, or both holders would unlock the same buffer when destroyed.
    object_ptr_locked<IBuffer> pMoved(std::move(pA));
    EXPECT_FALSE(pA);
    EXPECT_EQ(pMoved.Get(), pFirst.Get());
    EXPECT_EQ(pFirst->m_nUnlocks, 0);

    {
        object_ptr_locked<IBuffer> pB;
        ASSERT_EQ(WriteLock(pSecond, pB), ERR_NOERROR);
        // Move assignment swaps: pB now holds the first lock and ends it.
        pMoved = std::move(pB);
        EXPECT_EQ(pMoved.Get(), pSecond.Get());
        EXPECT_EQ(pB.Get(), pFirst.Get());
        EXPECT_EQ(pFirst->m_nUnlocks, 0);
        EXPECT_EQ(pSecond->m_nUnlocks, 0);
    }
    // Of the two holders only pB died with the block, so the first buffer is unlocked once, while
    // the second stays locked in pMoved.
    EXPECT_EQ(pFirst->m_nUnlocks, 1);
    EXPECT_EQ(pSecond->m_nUnlocks, 0);

    object_ptr_locked<IBuffer> pOther;
    // Swapping with an empty holder moves the lock over without an unlock; the null assignment
    // below then ends it.
    pOther.Swap(pMoved);
    EXPECT_EQ(pOther.Get(), pSecond.Get());
    EXPECT_FALSE(pMoved);
    pOther = nullptr;
    EXPECT_EQ(pSecond->m_nUnlocks, 1);
}

TEST_F(ObjectPtrLockedTest, SharedLockIsReleasedWithUnlockShared)
{
    const object_ptr<cBuffer> pBuffer = make_object_ptr<cBuffer>();
    {
        object_ptr_shared_locked<const IBuffer> pShared;
        // UnlockShared of the buffer fails; the holder drops that result.
        ASSERT_EQ(ReadLock(pBuffer, pShared), ERR_NOERROR);
        EXPECT_EQ(pShared.Get(), static_cast<const IBuffer*>(pBuffer.Get()));
        // pMoved is destroyed before pShared, which is empty by then, so the two holders together
        // make one UnlockShared call.
        object_ptr_shared_locked<const IBuffer> pMoved(std::move(pShared));
        EXPECT_FALSE(pShared);
        EXPECT_EQ(pBuffer->m_nSharedLocks, 1);
        EXPECT_EQ(pBuffer->m_nSharedUnlocks, 0);
    }
    EXPECT_EQ(pBuffer->m_nSharedUnlocks, 1);
    EXPECT_EQ(pBuffer->m_nUnlocks, 0);
    EXPECT_EQ(pBuffer->m_nLocks, 0);
}

} // namespace
} // namespace pointer_test
