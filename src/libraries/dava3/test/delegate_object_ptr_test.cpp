// Out-parameters that cross deliverable borders: an object_ptr of any
// interface handed to a callee that fills an iobject_ptr<IObject>&, the cast
// running in the caller's code.
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include "object_ptr_test_objects.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>

namespace pointer_test
{
namespace
{

using vexo::dava::ant::dava_cast;
using vexo::dava::ant::get_iid;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;

/// A lookup of another deliverable: it knows only the object root.
tResult HandOut(const iobject_ptr<IObject>& i_pFound, iobject_ptr<IObject>& o_pObject)
{
    // The callee sees only a root pointer. When the slot belongs to an object_ptr of another
    // interface, this Reset ends up in that pointer, which does the cast and reports whether it
    // worked.
    return o_pObject.Reset(i_pFound);
}

// The same hand-over with const kept on both sides, so a const source never fills a mutable
// pointer.
tResult HandOutConst(const iobject_ptr<const IObject>& i_pFound,
                     iobject_ptr<const IObject>& o_pObject)
{
    return o_pObject.Reset(i_pFound);
}

class DelegateObjectPtrTest : public cLiveObjectsTest
{
};

TEST_F(DelegateObjectPtrTest, FillsTheCallersInterfaceAndSharesTheCounter)
{
    struct tCase
    {
        // The pointer filled inside is gone when the function returns. The address it gives back
        // is for comparing only and must not be used to reach the object through a reference of
        // its own.
        const char* strName;
        // Fills a pointer of its own type and tells what it holds.
        std::function<const tVoid*(const iobject_ptr<IObject>&, tResult&)> fnFill;
        // Works out the wanted address by a cast from the class, independent of the pointer under
        // test.
        std::function<const tVoid*(cAlphaBeta*)> fnExpected;
    };
    const tCase aCases[] = {
        {"IBeta",
         [](const iobject_ptr<IObject>& pFound, tResult& oResult) -> const tVoid* {
             object_ptr<IBeta> pTarget;
             oResult = HandOut(pFound, pTarget);
             return pTarget.Get();
         },
         [](cAlphaBeta* p) -> const tVoid* { return static_cast<IBeta*>(p); }},
        {"IAlpha",
         [](const iobject_ptr<IObject>& pFound, tResult& oResult) -> const tVoid* {
             object_ptr<IAlpha> pTarget;
             oResult = HandOut(pFound, pTarget);
             return pTarget.Get();
         },
         [](cAlphaBeta* p) -> const tVoid* { return static_cast<IAlpha*>(p); }},
        {"IObject",
         [](const iobject_ptr<IObject>& pFound, tResult& oResult) -> const tVoid* {
             object_ptr<IObject> pTarget;
             oResult = HandOut(pFound, pTarget);
             return pTarget.Get();
         },
         [](cAlphaBeta* p) -> const tVoid* { return dava_cast<IObject*>(static_cast<IAlpha*>(p)); }},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        tSpiedObject oSpied;
        {
            const object_ptr<IObject> pFound(oSpied.oAlpha);
            tResult oResult;
            EXPECT_EQ(oCase.fnFill(pFound, oResult), oCase.fnExpected(oSpied.pObject));
            EXPECT_EQ(oResult, ERR_NOERROR);
            // One increase comes from pFound and one from the target. The target has already let
            // go again, which leaves the single use checked next.
            EXPECT_EQ(oSpied.oCounter.m_nUseIncreases, 2);
            EXPECT_EQ(oSpied.oCounter.m_nUse, 1);
        }
        // pFound held the last use, so the object ends exactly once when the block closes.
        EXPECT_EQ(oSpied.oCounter.m_nEnds, 1);
    }
}

TEST_F(DelegateObjectPtrTest, TargetHoldsTheNewObjectWhileTheSourceLives)
{
    std::atomic<tInt32> nEnds(0);
    object_ptr<IBeta> pTarget;
    {
        const object_ptr<IObject> pFound(make_object_ptr<cAlphaBeta>(11, &nEnds));
        ASSERT_EQ(HandOut(pFound, pTarget), ERR_NOERROR);
        // Both pointers share one counter object. A second counter for the same object would end
        // it twice.
        EXPECT_EQ(pTarget.GetObjPtrRef(), pFound.GetObjPtrRef());
    }
    EXPECT_EQ(nEnds, 0);
    // The source is gone and the target alone keeps the object alive. It was made with 11, and
    // GetBeta gives the negated value.
    EXPECT_EQ(pTarget->GetBeta(), -11);
    pTarget.Reset();
    EXPECT_EQ(nEnds, 1);
}

TEST_F(DelegateObjectPtrTest, ObjectWithoutTheInterfaceGivesNoInterface)
{
    const object_ptr<IObject> pFound(make_object_ptr<cAlpha>());

    object_ptr<IBeta> pBeta;
    const tResult oResult = HandOut(pFound, pBeta);
    // The object exists but has no IBeta, which is an error, unlike an empty source.
    EXPECT_EQ(oResult, ERR_NO_INTERFACE);
    EXPECT_STREQ(oResult.GetDescription(),
                 "Object does not implement interface 'beta.ant.pointer_test.vexo.iid'.");
    EXPECT_STREQ(oResult.GetFunction(), "Reset");
    EXPECT_GT(oResult.GetLine(), 0);
    // The error location lies in the pointer's own header and not in HandOut, because the cast
    // runs in the code of the pointer being filled.
    EXPECT_NE(std::strstr(oResult.GetFile(), "object_ptr_privates.h"), nullptr)
        << oResult.GetFile();
    EXPECT_FALSE(pBeta);
    // The target must not keep a counter reference without an interface, or it would hold an
    // object it cannot show.
    EXPECT_EQ(pBeta.GetObjPtrRef(), nullptr);

    object_ptr<IGamma> pGamma;
    const tResult oGamma = HandOut(pFound, pGamma);
    EXPECT_EQ(oGamma, ERR_NO_INTERFACE);
    // Wrapped in std::string so that the contents are compared; two char pointers would be
    // compared by address.
    EXPECT_EQ(std::string(oGamma.GetDescription()),
              std::string("Object does not implement interface '") + get_iid<IGamma>() + "'.");
    EXPECT_FALSE(pGamma);
}

TEST_F(DelegateObjectPtrTest, FailedResetReleasesWhatTheTargetHeld)
{
    std::atomic<tInt32> nOldEnds(0);
    object_ptr<IBeta> pTarget = make_object_ptr<cAlphaBeta>(1, &nOldEnds);
    const object_ptr<IObject> pFound(make_object_ptr<cAlpha>());
    EXPECT_EQ(HandOut(pFound, pTarget), ERR_NO_INTERFACE);
    // A failed Reset does not leave the target as it was. The old object had no other owner, so it
    // ends here, and a caller that still needs it must hold its own pointer.
    EXPECT_EQ(nOldEnds, 1);
    EXPECT_FALSE(pTarget);
}

TEST_F(DelegateObjectPtrTest, EmptySourceEmptiesTheTargetAndSucceeds)
{
    std::atomic<tInt32> nOldEnds(0);
    object_ptr<IBeta> pTarget = make_object_ptr<cAlphaBeta>(1, &nOldEnds);
    const tResult oResult = HandOut(object_ptr<IObject>(), pTarget);
    // Handing out nothing is a valid result, so callers have to check the pointer as well as the
    // result code.
    EXPECT_EQ(oResult, ERR_NOERROR);
    EXPECT_FALSE(pTarget);
    EXPECT_EQ(nOldEnds, 1);
}

TEST_F(DelegateObjectPtrTest, ResetToTheObjectAlreadyHeldKeepsTheLastReference)
{
    tSpiedObject oSpied;
    {
        // The temporary root pointer lets go at the end of this statement, which leaves pTarget
        // with the only use, as the next line checks.
        object_ptr<IBeta> pTarget(object_ptr<IObject>(oSpied.oAlpha));
        ASSERT_EQ(oSpied.oCounter.m_nUse, 1);
        IBeta* const pHeld = pTarget.Get();

        // The source is the target's own root view: it holds the only use
        // reference.
        iobject_ptr<IObject>& oView = pTarget;
        // Releasing the old object before taking the new one would drop the count from 1 to 0 and
        // end the object that is about to be stored. The new reference has to be secured first.
        EXPECT_EQ(oView.Reset(oView), ERR_NOERROR);
        EXPECT_EQ(oSpied.oCounter.m_nEnds, 0);
        EXPECT_EQ(oSpied.oCounter.m_nUse, 1);
        // The interface address survives as well, not just the count.
        EXPECT_EQ(pTarget.Get(), pHeld);
    }
    EXPECT_EQ(oSpied.oCounter.m_nEnds, 1);
}

TEST_F(DelegateObjectPtrTest, ConstInterfaceIsFilledFromConstSource)
{
    // Goes from the class to const IAlpha and from there to the const root, so the fill below
    // starts with const access only.
    const object_ptr<const IObject> pFound(object_ptr<const IAlpha>(make_object_ptr<cAlphaBeta>(3)));

    object_ptr<const IBeta> pTarget;
    EXPECT_EQ(HandOutConst(pFound, pTarget), ERR_NOERROR);
    ASSERT_TRUE(pTarget);
    EXPECT_EQ(pTarget->GetBeta(), -3);
    EXPECT_EQ(pTarget.GetObjPtrRef(), pFound.GetObjPtrRef());

    object_ptr<const IGamma> pMissing;
    const tResult oResult = HandOutConst(pFound, pMissing);
    // The const path reports a missing interface with the same code and text as the mutable one.
    EXPECT_EQ(oResult, ERR_NO_INTERFACE);
    EXPECT_STREQ(oResult.GetDescription(),
                 "Object does not implement interface 'gamma.ant.pointer_test.vexo.iid'.");
}

TEST_F(DelegateObjectPtrTest, ImplementationClassRefusesAndKeepsWhatItHeld)
{
    const object_ptr<cAlphaBeta> pClass = make_object_ptr<cAlphaBeta>(5);
    const object_ptr<IObject> pOther(make_object_ptr<cAlphaBeta>(6));

    // Such a pointer offers only the read-only view; the slot is reached
    // only by force.
    const iobject_ptr<IObject>& oView = pClass;
    // A pointer to a class, not an interface, cannot be filled with an arbitrary object from a
    // root view. It answers ERR_NOT_IMPL and, unlike a failed interface cast, keeps its object:
    // the value is still 5 and not 6.
    EXPECT_EQ(const_cast<iobject_ptr<IObject>&>(oView).Reset(pOther), ERR_NOT_IMPL);
    EXPECT_EQ(pClass->GetAlpha(), 5);
    EXPECT_EQ(oView.Get(), dava_cast<IObject*>(pClass.Get()));
    EXPECT_EQ(oView.GetObjPtrRef(), pClass.GetObjPtrRef());
}

TEST_F(DelegateObjectPtrTest, EmptyDelegateGivesNull)
{
    const object_ptr<IAlpha> pEmpty;
    const iobject_ptr<IObject>& oView = pEmpty;
    // The root view has to get its answer from a pointer that holds nothing, so each accessor must
    // give null without touching an object.
    EXPECT_EQ(oView.Get(), nullptr);
    EXPECT_EQ(oView.operator->(), nullptr);
    EXPECT_EQ(oView.GetObjPtrRef(), nullptr);
    // A second view, const on top of the mutable one, has to pass the null on in the same way.
    const iobject_ptr<const IObject>& oReadOnly = oView;
    EXPECT_EQ(oReadOnly.Get(), nullptr);
}

TEST_F(DelegateObjectPtrTest, CalleeKeepsAnObjectPassedThroughTheRootView)
{
    std::atomic<tInt32> nEnds(0);
    object_ptr<IObject> pKept;
    {
        const object_ptr<IBeta> pBeta = make_object_ptr<cAlphaBeta>(2, &nEnds);
        // A callee that keeps an argument builds its own pointer from it.
        const auto keep = [&pKept](const iobject_ptr<IObject>& i_pObject) { pKept = i_pObject; };
        // The argument is only a view of pBeta. Storing the reference would leave it dangling
        // after the block, while the assignment to pKept takes a use of its own.
        keep(pBeta);
        EXPECT_EQ(pKept.GetObjPtrRef(), pBeta.GetObjPtrRef());
    }
    // pBeta has left its scope, so pKept is now the only owner and its Reset ends the object.
    EXPECT_EQ(nEnds, 0);
    pKept.Reset();
    EXPECT_EQ(nEnds, 1);
}

} // namespace
} // namespace pointer_test
