// Strong object pointers: making and ending objects, sharing the counter,
// replacing references, conversions between interfaces and comparisons.
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/weak_object_ptr.h>

#include "object_ptr_test_objects.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <utility>

namespace pointer_test
{
namespace
{

using vexo::dava::ant::dava_cast;
using vexo::dava::ant::dava_object_ptr_cast;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::dava::ant::weak_object_ptr;

// The inherited TearDown expects live_objects() to be 0, so each test here also fails if it leaks
// an object, even without checking for that itself.
class ObjectPtrTest : public cLiveObjectsTest
{
};

TEST_F(ObjectPtrTest, MakeObjectPtrHoldsTheNewObjectAndEndsItOnce)
{
    // Must outlive the object, whose destructor increments it through the pointer passed to the
    // constructor.
    std::atomic<tInt32> nEnds(0);
    {
        const object_ptr<cAlphaBeta> pObject = make_object_ptr<cAlphaBeta>(42, &nEnds);
        ASSERT_TRUE(pObject);
        EXPECT_EQ(live_objects(), 1);
        EXPECT_EQ(pObject->GetAlpha(), 42);
        // GetBeta returns the negated value, so 42 and -42 tell whether a call reached the right
        // interface.
        EXPECT_EQ((*pObject).GetBeta(), -42);
        EXPECT_NE(pObject.GetObjPtrRef(), nullptr);
        EXPECT_EQ(nEnds, 0);
    }
    EXPECT_EQ(nEnds, 1);
}

TEST_F(ObjectPtrTest, MakeObjectPtrWithoutArgumentsValueInitialises)
{
    const object_ptr<cAlphaBeta> pObject = make_object_ptr<cAlphaBeta>();
    ASSERT_TRUE(pObject);
    EXPECT_EQ(pObject->GetAlpha(), 0);
}

// The cLifeTracked base is complete before the constructor body throws, so unwinding runs its
// destructor and live_objects() goes from 1 back to 0, which TearDown checks.
TEST_F(ObjectPtrTest, ThrowingConstructorPassesTheExceptionAndLeavesNothing)
{
    // The sanitizer's leak check tells whether the memory was freed.
    EXPECT_THROW(make_object_ptr<cThrowing>(), std::runtime_error);
}

TEST_F(ObjectPtrTest, EmptyPointersHoldNothing)
{
    const object_ptr<IAlpha> pDefault;
    const object_ptr<IAlpha> pNull(nullptr);
    for (const object_ptr<IAlpha>* pPointer : {&pDefault, &pNull})
    {
        EXPECT_FALSE(*pPointer);
        EXPECT_EQ(pPointer->Get(), nullptr);
        EXPECT_EQ(pPointer->operator->(), nullptr);
        EXPECT_EQ(pPointer->GetObjPtrRef(), nullptr);
        EXPECT_TRUE(*pPointer == nullptr);
    }
}

TEST_F(ObjectPtrTest, CopiesShareOneCounterAndTheLastOneEndsTheObject)
{
    std::atomic<tInt32> nEnds(0);
    object_ptr<IAlpha> pFirst = make_object_ptr<cAlphaBeta>(1, &nEnds);
    {
        const object_ptr<IAlpha> pCopy(pFirst);
        EXPECT_EQ(pCopy.Get(), pFirst.Get());
        EXPECT_EQ(pCopy.GetObjPtrRef(), pFirst.GetObjPtrRef());
        // Drops the reference that came first; the object has to live on through pCopy alone,
        // whatever the order in which the pointers were made.
        pFirst.Reset();
        EXPECT_FALSE(pFirst);
        EXPECT_EQ(nEnds, 0);
        EXPECT_EQ(pCopy->GetAlpha(), 1);
    }
    EXPECT_EQ(nEnds, 1);
}

// Each case replaces the sole reference by one to the same object. Giving up the old reference
// before taking the new one would bring the use count to 0 and end the object halfway. The last
// case goes through IBeta and back, so its argument is a different pointer with a reference of its
// own but the same IAlpha address.
TEST_F(ObjectPtrTest, ReplacingTheLastReferenceByItselfKeepsTheObject)
{
    struct tCase
    {
        const char* strName;
        std::function<tResult(object_ptr<IAlpha>&)> fnReplace;
    };
    const tCase aCases[] = {
        {"assignment of itself",
         [](object_ptr<IAlpha>& p) {
             object_ptr<IAlpha>& pSame = p;
             p = pSame;
             return tResult(ERR_NOERROR);
         }},
        {"Reset with itself", [](object_ptr<IAlpha>& p) { return p.Reset(p); }},
        {"Reset through the abstract form",
         [](object_ptr<IAlpha>& p) {
             iobject_ptr<IAlpha>& oAbstract = p;
             return oAbstract.Reset(p);
         }},
        {"Reset with another pointer to the same interface of the object",
         [](object_ptr<IAlpha>& p) { return p.Reset(object_ptr<IAlpha>(object_ptr<IBeta>(p))); }},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        std::atomic<tInt32> nEnds(0);
        {
            object_ptr<IAlpha> pObject = make_object_ptr<cAlphaBeta>(3, &nEnds);
            IAlpha* const pRaw = pObject.Get();
            EXPECT_EQ(oCase.fnReplace(pObject), ERR_NOERROR);
            // The use count may rise and fall during the replacement but must not touch 0; the
            // single end is due when pObject leaves its scope.
            EXPECT_EQ(nEnds, 0);
            EXPECT_EQ(pObject.Get(), pRaw);
            EXPECT_EQ(pObject->GetAlpha(), 3);
        }
        EXPECT_EQ(nEnds, 1);
    }
}

TEST_F(ObjectPtrTest, ResetAndAssignmentDropTheOldReference)
{
    std::atomic<tInt32> nOldEnds(0);
    std::atomic<tInt32> nNewEnds(0);
    object_ptr<IAlpha> pTarget = make_object_ptr<cAlphaBeta>(1, &nOldEnds);
    const object_ptr<IAlpha> pOther = make_object_ptr<cAlphaBeta>(2, &nNewEnds);

    // pTarget held the only strong reference to the first object, so the object ends within the
    // assignment and not at the end of the scope.
    pTarget = pOther;
    EXPECT_EQ(nOldEnds, 1);
    EXPECT_EQ(pTarget.Get(), pOther.Get());

    // Resetting from an empty pointer is a success and leaves the target empty. The second object
    // survives because pOther still holds it.
    EXPECT_EQ(pTarget.Reset(object_ptr<IAlpha>()), ERR_NOERROR);
    EXPECT_FALSE(pTarget);
    EXPECT_EQ(nNewEnds, 0);

    // Neither form of Reset on an empty pointer does anything.
    pTarget.Reset();
    EXPECT_EQ(pTarget.Reset(object_ptr<IAlpha>()), ERR_NOERROR);
    EXPECT_FALSE(pTarget);

    // This object has no end counter; if assigning null failed to release it, TearDown would not
    // notice, since pTarget itself dies before that. The check below is therefore on the pointer
    // alone.
    pTarget = make_object_ptr<cAlphaBeta>(3);
    pTarget = nullptr;
    EXPECT_FALSE(pTarget);
}

TEST_F(ObjectPtrTest, MovedFromPointerIsEmpty)
{
    object_ptr<IAlpha> pSource = make_object_ptr<cAlphaBeta>(5);
    IAlpha* const pRaw = pSource.Get();

    // A move hands over the reference and empties the source, so each later step has exactly one
    // of the pointers holding the object at pRaw.
    object_ptr<IAlpha> pMoved(std::move(pSource));
    EXPECT_FALSE(pSource);
    EXPECT_EQ(pMoved.Get(), pRaw);

    object_ptr<IAlpha> pAssigned;
    pAssigned = std::move(pMoved);
    EXPECT_FALSE(pMoved);
    EXPECT_EQ(pAssigned.Get(), pRaw);

    object_ptr<IAlpha> pSwapped;
    pSwapped.Swap(pAssigned);
    EXPECT_FALSE(pAssigned);
    EXPECT_EQ(pSwapped.Get(), pRaw);
}

TEST_F(ObjectPtrTest, VirtualGettersAnswerAlikeThroughTheAbstractForm)
{
    const object_ptr<IAlpha> pObject = make_object_ptr<cAlphaBeta>(6);
    // Calls through this reference go by the virtual table of iobject_ptr, the way code that knows
    // just the abstract form would reach the pointer.
    const iobject_ptr<IAlpha>& oAbstract = pObject;
    EXPECT_EQ(oAbstract.Get(), pObject.Get());
    EXPECT_EQ(oAbstract.operator->(), pObject.Get());
    EXPECT_EQ(oAbstract->GetAlpha(), 6);
    EXPECT_EQ(oAbstract.GetObjPtrRef(), pObject.GetObjPtrRef());
}

TEST_F(ObjectPtrTest, ConversionsFollowTheInterfacesOfTheObject)
{
    std::atomic<tInt32> nEnds(0);
    object_ptr<IAlpha> pAlpha = make_object_ptr<cAlphaBeta>(8, &nEnds);

    // IAlpha and IBeta are siblings under IObject and neither derives from the other, so the
    // conversion has to find IBeta in the object at run time. The counter stays the same one.
    const object_ptr<IBeta> pBeta(pAlpha);
    ASSERT_TRUE(pBeta);
    EXPECT_EQ(pBeta->GetBeta(), -8);
    EXPECT_EQ(pBeta.GetObjPtrRef(), pAlpha.GetObjPtrRef());

    const object_ptr<IObject> pObject(pBeta);
    // The object contains more than one IObject sub-object, so an address is meaningful only
    // against a fixed choice; dava_cast supplies the one to compare with.
    EXPECT_EQ(pObject.Get(), dava_cast<IObject*>(pBeta.Get()));
    EXPECT_EQ(pObject.GetObjPtrRef(), pAlpha.GetObjPtrRef());

    const object_ptr<const IAlpha> pConst(pAlpha);
    EXPECT_EQ(pConst.Get(), pAlpha.Get());

    // cAlphaBeta does not offer IGamma. The conversion then gives an empty pointer without a
    // counter and leaves the source as it was.
    const object_ptr<IGamma> pGamma(pAlpha);
    EXPECT_FALSE(pGamma);
    EXPECT_EQ(pGamma.GetObjPtrRef(), nullptr);
    EXPECT_EQ(pAlpha->GetAlpha(), 8);

    object_ptr<IBeta> pAssigned;
    pAssigned = pAlpha;
    EXPECT_EQ(pAssigned.Get(), pBeta.Get());
    object_ptr<IGamma> pGammaAssigned;
    pGammaAssigned = pAlpha;
    EXPECT_FALSE(pGammaAssigned);

    // Up from the implementation class is static, and back to an interface
    // that the class offers.
    const object_ptr<cAlphaBeta> pClass = make_object_ptr<cAlphaBeta>(9, &nEnds);
    const object_ptr<IBeta> pFromClass(pClass);
    EXPECT_EQ(pFromClass->GetBeta(), -9);
    // A plain upcast from cAlphaBeta to IObject would be ambiguous, as both interfaces bring their
    // own IObject base.
    const object_ptr<IObject> pRootFromClass(pClass);
    EXPECT_EQ(pRootFromClass.Get(), dava_cast<IObject*>(pClass.Get()));

    // Both objects share nEnds and both must still live: the first through pBeta, pObject, pConst
    // and pAssigned, the second through pClass and the pointers made from it.
    pAlpha.Reset();
    EXPECT_EQ(nEnds, 0);
}

TEST_F(ObjectPtrTest, DavaObjectPtrCast)
{
    const object_ptr<IAlpha> pAlpha = make_object_ptr<cAlphaBeta>(4);

    object_ptr<IBeta> pBeta = dava_object_ptr_cast<IBeta>(pAlpha);
    ASSERT_TRUE(pBeta);
    EXPECT_EQ(pBeta.GetObjPtrRef(), pAlpha.GetObjPtrRef());
    EXPECT_EQ(pBeta->GetBeta(), -4);

    EXPECT_FALSE(dava_object_ptr_cast<IGamma>(pAlpha));
    EXPECT_EQ(pAlpha->GetAlpha(), 4);
    // An empty source is allowed and casts to an empty result.
    EXPECT_FALSE(dava_object_ptr_cast<IBeta>(object_ptr<IAlpha>()));

    // Result and source release independently.
    std::atomic<tInt32> nEnds(0);
    object_ptr<IAlpha> pSource = make_object_ptr<cAlphaBeta>(5, &nEnds);
    object_ptr<IBeta> pCast = dava_object_ptr_cast<IBeta>(pSource);
    // pCast now has the last reference, taken through another interface but on the same counter,
    // so its own Reset below is what ends the object.
    pSource.Reset();
    EXPECT_EQ(nEnds, 0);
    EXPECT_EQ(pCast->GetBeta(), -5);
    pCast.Reset();
    EXPECT_EQ(nEnds, 1);
}

TEST_F(ObjectPtrTest, ComparisonsUseTheHeldInterfacePointers)
{
    const object_ptr<IAlpha> pFirst = make_object_ptr<cAlphaBeta>(1);
    const object_ptr<IAlpha> pFirstCopy(pFirst);
    // Holds the same value as pFirst on purpose of the comparison: the two must still differ,
    // because equality goes by address and not by content.
    const object_ptr<IAlpha> pSecond = make_object_ptr<cAlphaBeta>(1);
    // Both roots are converted separately, from two pointers to one object, and must arrive at the
    // same IObject address.
    const object_ptr<IObject> pFirstRoot(pFirst);
    const object_ptr<IObject> pFirstRootAgain(pFirstCopy);
    const object_ptr<IAlpha> pEmpty;

    struct tCase
    {
        const char* strName;
        // Computed while the table is built; the loop below merely compares it and names the
        // failing case.
        tBool bResult;
        tBool bExpected;
    };
    const tCase aCases[] = {
        {"copies of one pointer", pFirst == pFirstCopy, true},
        {"two objects", pFirst == pSecond, false},
        {"object roots of the same interface", pFirstRoot == pFirstRootAgain, true},
        {"holding pointer and nullptr", pFirst == nullptr, false},
        {"nullptr and holding pointer", nullptr == pFirst, false},
        {"empty pointer and nullptr", pEmpty == nullptr, true},
        {"nullptr and empty pointer", nullptr == pEmpty, true},
        {"holding pointer is not nullptr", pFirst != nullptr, true},
        {"empty pointer is not not nullptr", pEmpty != nullptr, false},
        {"empty and holding", pEmpty == pFirst, false},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        EXPECT_EQ(oCase.bResult, oCase.bExpected);
    }
}

/// What one operation did to the spy counter while its pointers lived.
struct tObserved
{
    tInt32 nUse;
    // Starts at 1, not 0, in the spy: the strong references together own one weak count, which is
    // given back when the object ends.
    tInt32 nWeak;
    tInt32 nCalls;
};

TEST_F(ObjectPtrTest, EachOperationTakesExactlyItsReferences)
{
    struct tCase
    {
        // Names the case in the trace of a failure.
        const char* strName;
        // Runs on a pointer that holds the one use reference of the object.
        std::function<tObserved(object_ptr<IAlpha>&, const cSpyCounter&)> fnOperation;
        // Given as use count, weak count and number of calls. The calls reveal an increase undone
        // by a decrease, which the two counts alone would hide.
        tObserved oExpected;
    };
    // Has to be called while the pointers of the operation are alive. In the copy case one call
    // was made before, for the pointer handed in, and two after, so nCalls is 2 - 1 = 1.
    const auto observe = [](const cSpyCounter& c, tInt32 nCallsBefore) {
        return tObserved{c.m_nUse, c.m_nWeak, c.Calls() - nCallsBefore};
    };
    const tCase aCases[] = {
        {"copy",
         [&](object_ptr<IAlpha>& p, const cSpyCounter& c) {
             const tInt32 n = c.Calls();
             const object_ptr<IAlpha> pCopy(p);
             return observe(c, n);
         },
         {2, 1, 1}},
        {"copy assignment",
         [&](object_ptr<IAlpha>& p, const cSpyCounter& c) {
             object_ptr<IAlpha> pCopy;
             // Read after the empty pCopy is made. As it held nothing, the assignment needs one
             // increase and no decrease.
             const tInt32 n = c.Calls();
             pCopy = p;
             return observe(c, n);
         },
         {2, 1, 1}},
        {"move and swap",
         [&](object_ptr<IAlpha>& p, const cSpyCounter& c) {
             // The reference wanders from p to pMoved and back, then to pAssigned and back,
             // without a single counting call. At the end p holds it again, as the caller expects.
             const tInt32 n = c.Calls();
             object_ptr<IAlpha> pMoved(std::move(p));
             pMoved.Swap(p);
             object_ptr<IAlpha> pAssigned;
             pAssigned = std::move(p);
             p.Swap(pAssigned);
             return observe(c, n);
         },
         {1, 1, 0}},
        {"assignment of itself",
         [&](object_ptr<IAlpha>& p, const cSpyCounter& c) {
             // Two calls with the use count back at 1: one increase and one decrease. In the other
             // order the spy would reach 0 and destroy the object.
             const tInt32 n = c.Calls();
             object_ptr<IAlpha>& pSame = p;
             p = pSame;
             return observe(c, n);
         },
         {1, 1, 2}},
        {"read-only view",
         [&](object_ptr<IAlpha>& p, const cSpyCounter& c) {
             const tInt32 n = c.Calls();
             // Binds a reference to a base of the pointer and creates no new pointer, hence no
             // counting call.
             const iobject_ptr<const IAlpha>& oView = p;
             EXPECT_EQ(oView.Get(), p.Get());
             EXPECT_EQ(oView.operator->(), p.Get());
             EXPECT_EQ(oView.GetObjPtrRef(), &c);
             return observe(c, n);
         },
         {1, 1, 0}},
        {"object root views",
         [&](object_ptr<IAlpha>& p, const cSpyCounter& c) {
             const tInt32 n = c.Calls();
             iobject_ptr<IObject>& oMutable = p;
             const iobject_ptr<IObject>& oConst = static_cast<const object_ptr<IAlpha>&>(p);
             const iobject_ptr<const IObject>& oReadOnly = oConst;
             // The const and the non-const conversion must lead to the same view object, not to a
             // copy.
             EXPECT_EQ(&oMutable, &oConst);
             EXPECT_EQ(oConst.Get(), dava_cast<IObject*>(p.Get()));
             EXPECT_EQ(oReadOnly.Get(), oConst.Get());
             EXPECT_EQ(oReadOnly.GetObjPtrRef(), &c);
             return observe(c, n);
         },
         {1, 1, 0}},
        {"pointer to const from the read-only view",
         [&](object_ptr<IAlpha>& p, const cSpyCounter& c) {
             const tInt32 n = c.Calls();
             const iobject_ptr<const IAlpha>& oView = p;
             const object_ptr<const IAlpha> pConst(oView);
             EXPECT_EQ(pConst.Get(), p.Get());
             return observe(c, n);
         },
         {2, 1, 1}},
        {"conversion to an offered interface",
         [&](object_ptr<IAlpha>& p, const cSpyCounter& c) {
             // Two pointers are built and each takes one use reference: 1 + 2 = 3.
             const tInt32 n = c.Calls();
             const object_ptr<IBeta> pBeta(p);
             const object_ptr<IObject> pRoot(p);
             return observe(c, n);
         },
         {3, 1, 2}},
        {"conversion to a missing interface",
         [&](object_ptr<IAlpha>& p, const cSpyCounter& c) {
             // A refused conversion must not touch the counter at all, not even with an increase
             // that it takes back.
             const tInt32 n = c.Calls();
             const object_ptr<IGamma> pGamma(p);
             const object_ptr<IGamma> pCast = dava_object_ptr_cast<IGamma>(p);
             return observe(c, n);
         },
         {1, 1, 0}},
        {"weak pointer and lock",
         [&](object_ptr<IAlpha>& p, const cSpyCounter& c) {
             // The weak pointer raises the weak count from 1 to 2, and Lock raises the use count
             // from 1 to 2 through IncreaseUseCountNonZero, which makes two calls.
             const tInt32 n = c.Calls();
             const weak_object_ptr<IAlpha> pWeak(p);
             const object_ptr<IAlpha> pLocked = pWeak.Lock();
             EXPECT_EQ(pLocked.Get(), p.Get());
             return observe(c, n);
         },
         {2, 2, 2}},
        {"Reset with itself",
         [&](object_ptr<IAlpha>& p, const cSpyCounter& c) {
             const tInt32 n = c.Calls();
             EXPECT_EQ(p.Reset(p), ERR_NOERROR);
             return observe(c, n);
         },
         {1, 1, 2}},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        // Fresh for each case, so counts do not carry over, and declared outside the block because
        // the counter must outlive pObject.
        tSpiedObject oSpied;
        {
            // The foreign pointer holds no reference itself, so this construction takes the use
            // count from 0 to 1.
            object_ptr<IAlpha> pObject(oSpied.oAlpha);
            ASSERT_EQ(oSpied.oCounter.m_nUse, 1);
            const tObserved oObserved = oCase.fnOperation(pObject, oSpied.oCounter);
            EXPECT_EQ(oObserved.nUse, oCase.oExpected.nUse);
            EXPECT_EQ(oObserved.nWeak, oCase.oExpected.nWeak);
            EXPECT_EQ(oObserved.nCalls, oCase.oExpected.nCalls);
            EXPECT_EQ(oSpied.oCounter.m_nEnds, 0);
        }
        // Leaving the block drops the last reference: the use count reaches 0, the spy destroys
        // the object and gives back the remaining weak count, 1 - 1 = 0.
        EXPECT_EQ(oSpied.oCounter.m_nEnds, 1);
        EXPECT_EQ(oSpied.oCounter.m_nUse, 0);
        EXPECT_EQ(oSpied.oCounter.m_nWeak, 0);
    }
}

TEST_F(ObjectPtrTest, ReadOnlyViewNeverTakesAnotherObject)
{
    // A pointer to a non-const interface must not be filled with a const
    // object, not even when its read-only view is forced open.
    const object_ptr<IAlpha> pObject = make_object_ptr<cAlphaBeta>(1);
    const object_ptr<const IAlpha> pOther = make_object_ptr<cAlphaBeta>(2);
    const iobject_ptr<const IAlpha>& oView = pObject;
    // Were the const object accepted, pObject would offer non-const access to it. Reset refuses
    // instead, and pObject keeps its own object.
    EXPECT_EQ(const_cast<iobject_ptr<const IAlpha>&>(oView).Reset(pOther), ERR_NOT_IMPL);
    EXPECT_EQ(pObject->GetAlpha(), 1);
    EXPECT_EQ(oView.Get(), pObject.Get());
}

TEST_F(ObjectPtrTest, ResetFromAnotherDeliverableSharesItsCounter)
{
    tSpiedObject oSpied;
    {
        object_ptr<IAlpha> pTarget = make_object_ptr<cAlphaBeta>(1);
        EXPECT_EQ(pTarget.Reset(oSpied.oAlpha), ERR_NOERROR);
        // Two objects lived before the Reset, the spied one and the one made for pTarget; the
        // latter has ended by now.
        EXPECT_EQ(live_objects(), 1);
        EXPECT_EQ(pTarget.Get(), oSpied.pObject);
        EXPECT_EQ(pTarget.GetObjPtrRef(), &oSpied.oCounter);
        EXPECT_EQ(oSpied.oCounter.m_nUse, 1);
    }
    // Since the spy has recorded the end, the destructor of oSpied does not destroy the object a
    // second time.
    EXPECT_EQ(oSpied.oCounter.m_nEnds, 1);
}

} // namespace
} // namespace pointer_test
