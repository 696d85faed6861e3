// Weak pointers and the shared counter: an object ends with its last strong
// reference, its counter with the last reference of any kind, and a weak
// pointer never revives an ended object.
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_privates.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/weak_object_ptr.h>

#include "object_ptr_test_objects.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <utility>

namespace pointer_test
{
namespace
{

using vexo::dava::ant::dava_cast;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::dava::ant::weak_object_ptr;
using vexo::dava::ant::detail::object_reference_counter;

class WeakObjectPtrTest : public cLiveObjectsTest
{
};

TEST_F(WeakObjectPtrTest, LocksOnlyWhileAStrongPointerExists)
{
    // Declared before the pointers and therefore destroyed after them, since the object is given
    // its address and counts its end there.
    std::atomic<tInt32> nEnds(0);
    object_ptr<IAlpha> pStrong = make_object_ptr<cAlphaBeta>(3, &nEnds);
    const weak_object_ptr<IAlpha> pWeak(pStrong);
    {
        const object_ptr<IAlpha> pLocked = pWeak.Lock();
        ASSERT_TRUE(pLocked);
        EXPECT_EQ(pLocked.Get(), pStrong.Get());
        EXPECT_EQ(pLocked.GetObjPtrRef(), pStrong.GetObjPtrRef());
        // The locked pointer alone keeps the object.
        pStrong.Reset();
        EXPECT_EQ(nEnds, 0);
        EXPECT_EQ(pLocked->GetAlpha(), 3);
    }
    // The block's end dropped pLocked, the last strong pointer, and the object ended exactly once.
    EXPECT_EQ(nEnds, 1);
    // The counter outlives the object for the weak pointer's sake.
    EXPECT_FALSE(pWeak.Lock());
    // Constructing from an expired weak pointer gives an empty pointer, unlike std::shared_ptr,
    // which throws std::bad_weak_ptr.
    EXPECT_FALSE(object_ptr<IAlpha>(pWeak));
    // Asked again, because a failed attempt that left the use count raised would let a later lock
    // succeed.
    EXPECT_FALSE(pWeak.Lock());
}

TEST_F(WeakObjectPtrTest, EmptyWeakPointersLockToEmpty)
{
    const object_ptr<IAlpha> pEmptyStrong;
    const weak_object_ptr<IAlpha> aWeak[] = {
        weak_object_ptr<IAlpha>(), weak_object_ptr<IAlpha>(nullptr), weak_object_ptr<IAlpha>(pEmptyStrong)};
    for (const weak_object_ptr<IAlpha>& pWeak : aWeak)
    {
        EXPECT_FALSE(pWeak.Lock());
    }
}

TEST_F(WeakObjectPtrTest, LockToAnotherInterfaceOfTheObject)
{
    const object_ptr<IBeta> pStrong = make_object_ptr<cAlphaBeta>(4);
    const weak_object_ptr<IBeta> pWeak(pStrong);
    const object_ptr<IObject> pRoot(pWeak);
    // Compared after a dava_cast, because an object with several interface bases can have a
    // different address for each of them.
    EXPECT_EQ(pRoot.Get(), dava_cast<IObject*>(pStrong.Get()));
    EXPECT_EQ(pRoot.GetObjPtrRef(), pStrong.GetObjPtrRef());

    // Here the conversion happens on the way into the weak pointer; above it happened while
    // locking.
    const weak_object_ptr<IObject> pWeakRoot(pStrong);
    EXPECT_EQ(pWeakRoot.Lock().Get(), pRoot.Get());
    const weak_object_ptr<const IBeta> pWeakConst(pStrong);
    EXPECT_EQ(pWeakConst.Lock().Get(), pStrong.Get());
}

TEST_F(WeakObjectPtrTest, EachOperationTakesExactlyItsWeakReferences)
{
    struct tCase
    {
        const char* strName;
        // Runs while one strong pointer holds the object; returns the
        // counts at its end, before its own pointers go.
        std::function<std::pair<tInt32, tInt32>(const object_ptr<IAlpha>&, const cSpyCounter&)>
            fnOperation;
        tInt32 nWeak;
        tInt32 nUse;
    };
    // Copies both counts. The lambdas below evaluate it in their return statement, before their
    // local pointers are destroyed, so those pointers are still counted.
    const auto counts = [](const cSpyCounter& c) { return std::make_pair(c.m_nWeak, c.m_nUse); };
    // The starting point is weak 1 and use 1, because all strong pointers together hold one weak
    // reference. Each live, non-empty weak pointer adds one weak, and a lock adds one use: a
    // pointer and its copy give 3 and 1, a pointer and its lock 2 and 2.
    const tCase aCases[] = {
        {"from a strong pointer",
         [&](const object_ptr<IAlpha>& p, const cSpyCounter& c) {
             const weak_object_ptr<IAlpha> pWeak(p);
             return counts(c);
         },
         2, 1},
        {"copy",
         [&](const object_ptr<IAlpha>& p, const cSpyCounter& c) {
             const weak_object_ptr<IAlpha> pWeak(p);
             const weak_object_ptr<IAlpha> pCopy(pWeak);
             return counts(c);
         },
         3, 1},
        {"move, swap and move assignment",
         [&](const object_ptr<IAlpha>& p, const cSpyCounter& c) {
             weak_object_ptr<IAlpha> pWeak(p);
             // The single weak reference only changes hands: to pMoved, back to pWeak by the swap,
             // and to pMoved again. The weak count therefore ends at 2, not 3.
             weak_object_ptr<IAlpha> pMoved(std::move(pWeak));
             EXPECT_FALSE(pWeak.Lock());
             pWeak.Swap(pMoved);
             pMoved = std::move(pWeak);
             return counts(c);
         },
         2, 1},
        {"assignments replace the old weak reference",
         [&](const object_ptr<IAlpha>& p, const cSpyCounter& c) {
             weak_object_ptr<IAlpha> pWeak(p);
             weak_object_ptr<IAlpha> pOther;
             // Raises weak to 3. The next assignment takes a new reference and gives up the old
             // one, and the last copies pWeak onto itself, so both must leave it at 3.
             pOther = pWeak;
             pOther = p;
             pWeak = std::as_const(pWeak);
             return counts(c);
         },
         3, 1},
        {"Reset with a source and without",
         [&](const object_ptr<IAlpha>& p, const cSpyCounter& c) {
             weak_object_ptr<IAlpha> pWeak;
             EXPECT_EQ(pWeak.Reset(p), ERR_NOERROR);
             EXPECT_EQ(pWeak.Lock().Get(), p.Get());
             weak_object_ptr<IAlpha> pDropped(p);
             // Brings weak from 3 back to 2. The later Reset with an empty source takes nothing
             // and is still no error.
             pDropped.Reset();
             EXPECT_FALSE(pDropped.Lock());
             EXPECT_EQ(pDropped.Reset(object_ptr<IAlpha>()), ERR_NOERROR);
             return counts(c);
         },
         2, 1},
        {"lock",
         [&](const object_ptr<IAlpha>& p, const cSpyCounter& c) {
             const weak_object_ptr<IAlpha> pWeak(p);
             const object_ptr<IAlpha> pLocked = pWeak.Lock();
             return counts(c);
         },
         2, 2},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        // New for each case, so no count carries over, and outside the block, so the counter can
        // still be read after the last strong pointer has gone.
        tSpiedObject oSpied;
        {
            const object_ptr<IAlpha> pStrong(oSpied.oAlpha);
            const std::pair<tInt32, tInt32> oCounts = oCase.fnOperation(pStrong, oSpied.oCounter);
            EXPECT_EQ(oCounts.first, oCase.nWeak);
            EXPECT_EQ(oCounts.second, oCase.nUse);
            // Everything the operation took it gave back.
            EXPECT_EQ(oSpied.oCounter.m_nWeak, 1);
            EXPECT_EQ(oSpied.oCounter.m_nUse, 1);
        }
        EXPECT_EQ(oSpied.oCounter.m_nEnds, 1);
        EXPECT_EQ(oSpied.oCounter.m_nWeak, 0);
    }
}

TEST_F(WeakObjectPtrTest, NeverRevivesAnEndedObject)
{
    tSpiedObject oSpied;
    weak_object_ptr<IAlpha> pWeak;
    {
        const object_ptr<IAlpha> pStrong(oSpied.oAlpha);
        pWeak = pStrong;
    }
    ASSERT_EQ(oSpied.oCounter.m_nEnds, 1);
    // Taken after the object's end. A lock that raised the use count from 0 to 1 and lowered it
    // again would leave m_nUse at 0 and go unnoticed there; only the number of increases gives it
    // away.
    const tInt32 nIncreases = oSpied.oCounter.m_nUseIncreases;
    EXPECT_FALSE(pWeak.Lock());
    EXPECT_EQ(oSpied.oCounter.m_nNonZeroCalls, 1);
    EXPECT_EQ(oSpied.oCounter.m_nUse, 0);
    EXPECT_EQ(oSpied.oCounter.m_nUseIncreases, nIncreases);
    // The weak pointer held the last reference, so weak goes from 1 to 0.
    pWeak.Reset();
    EXPECT_EQ(oSpied.oCounter.m_nWeak, 0);
}

class ObjectReferenceCounterTest : public cLiveObjectsTest
{
};

TEST_F(ObjectReferenceCounterTest, EndsTheObjectAtUseCountZeroAndItselfAtWeakCountZero)
{
    // The counts of one object's life: use 1, weak 1 after wrapping.
    std::atomic<tInt32> nEnds(0);
    cAlphaBeta* const pObject = new cAlphaBeta(1, &nEnds);
    // From here on the counter ends the object, so the test never deletes pObject itself.
    object_reference_counter* const pCounter = new object_reference_counter(pObject);

    // A counter that was never raised has nothing to lock.
    EXPECT_FALSE(pCounter->IncreaseUseCountNonZero());

    pCounter->IncreaseUseCount();                   // the first strong pointer
    pCounter->IncreaseUseCount();                   // a copy: use 2
    pCounter->IncreaseWeakCount();                  // a weak pointer: weak 2
    EXPECT_TRUE(pCounter->IncreaseUseCountNonZero()); // a lock: use 3
    // Use goes from 3 to 2 and, with the next line, to 1: the object has to live on.
    pCounter->DecreaseUseCount();
    pCounter->DecreaseUseCount();
    EXPECT_EQ(nEnds, 0);
    pCounter->DecreaseUseCount(); // use 0: the object ends, weak 1
    EXPECT_EQ(nEnds, 1);
    EXPECT_FALSE(pCounter->IncreaseUseCountNonZero());
    EXPECT_EQ(nEnds, 1);
    // Weak 0: the counter deletes itself, which the sanitizer's leak check
    // sees.
    pCounter->DecreaseWeakCount();
}

TEST_F(ObjectReferenceCounterTest, EndsTheObjectThroughTheDesignatedObjectRoot)
{
    std::atomic<tInt32> nEnds(0);
    cAlphaBeta* const pObject = new cAlphaBeta(1, &nEnds);
    object_reference_counter* const pCounter = new object_reference_counter(pObject);
    pCounter->IncreaseUseCount();
    // With no weak pointer, use 0 also gives up the one weak reference the strong side holds. Weak
    // falls from 1 to 0 and the counter deletes itself, so pCounter must not be touched
    // afterwards; only nEnds is read.
    pCounter->DecreaseUseCount();
    EXPECT_EQ(nEnds, 1);
}

} // namespace
} // namespace pointer_test
