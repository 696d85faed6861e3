// Locked objects that do not block: every lock operation succeeds at once in
// any order, and an object answers only the locked-object identifiers that
// its class lists.
#include <vexo_dava/locked_object.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_locked.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using vexo::dava::ant::cLockedObject;
using vexo::dava::ant::cSharedLockedObject;
using vexo::dava::ant::ILockedObject;
using vexo::dava::ant::IObject;
using vexo::dava::ant::ISharedLockedObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::dava::ant::object_ptr_locked;
using vexo::dava::ant::object_ptr_shared_locked;
using vexo::dava::catwo::object;

// Written out as literals, so the queries below depend on the exact identifier text and not on a
// constant taken from the interface.
constexpr const char* s_strObject = "object.ant.dava.vexo.iid";
constexpr const char* s_strLocked = "lockedobject.ant.dava.vexo.iid";
constexpr const char* s_strShared = "sharedlockedobject.ant.dava.vexo.iid";
// Must stay identical to the string given to VEXO_DAVA_IID in IData, or the data queries below
// would miss.
constexpr const char* s_strData = "data.ant.locked_test.vexo.iid";

class IData : public IObject
{
public:
    VEXO_DAVA_IID(IData, "data.ant.locked_test.vexo.iid");
    virtual tInt32 GetValue() const = 0;

protected:
    // Protected, so outside code cannot delete an object through an IData pointer.
    ~IData() = default;
};

/// Built on the locked object the way a sample buffer is.
class cData : public object<cSharedLockedObject, IData>
{
public:
    tInt32 GetValue() const override { return 42; }
};

/// Also lists the exclusive-lock interface, as an additional interface.
class cDataWithLock : public object<ILockedObject, cSharedLockedObject, IData>
{
public:
    // GetValue is pure virtual in IData, so the class needs this override before an object of it
    // can be created.
    tInt32 GetValue() const override { return 43; }
};

TEST(LockedObjectTest, EveryLockSequenceSucceedsWithoutBlocking)
{
    // The calls take a const reference: locking is a const operation on the interface, so even the
    // const objects below can be locked.
    typedef std::function<tResult(const ISharedLockedObject&)> tCall;
    const tCall fnLock = [](const ISharedLockedObject& o) { return o.Lock(); };
    const tCall fnUnlock = [](const ISharedLockedObject& o) { return o.Unlock(); };
    const tCall fnLockShared = [](const ISharedLockedObject& o) { return o.LockShared(); };
    const tCall fnUnlockShared = [](const ISharedLockedObject& o) { return o.UnlockShared(); };

    struct tCase
    {
        const char* strName;
        std::vector<tCall> vecCalls;
    };
    // Several rows would hang or be undefined with an ordinary non-recursive mutex used from one
    // thread, such as two exclusive locks in a row or an unlock without a lock.
    const tCase aCases[] = {
        {"unlock without lock", {fnUnlock}},
        {"two locks in a row", {fnLock, fnLock}},
        {"lock, unlock, unlock", {fnLock, fnUnlock, fnUnlock}},
        {"shared unlock without lock", {fnUnlockShared}},
        {"two shared locks in a row", {fnLockShared, fnLockShared}},
        {"exclusive lock while shared-locked", {fnLockShared, fnLock, fnUnlockShared, fnUnlock}},
        {"mismatched unlocks", {fnLock, fnUnlockShared, fnLockShared, fnUnlock}},
    };

    // Both objects live through all rows without being reset. A row therefore starts with whatever
    // the row before left behind; "two locks in a row", for example, leaves two locks without an
    // unlock.
    const cSharedLockedObject oShared;
    const cData oData;
    const ISharedLockedObject* const aObjects[] = {&oShared, &oData};
    for (const ISharedLockedObject* pObject : aObjects)
    {
        for (const tCase& oCase : aCases)
        {
            SCOPED_TRACE(oCase.strName);
            for (const tCall& fnCall : oCase.vecCalls)
            {
                // Checked after each call and not just at the end of a sequence, so a failing step
                // in the middle is noticed.
                EXPECT_EQ(fnCall(*pObject), ERR_NOERROR);
            }
        }
    }

    const cLockedObject oLocked;
    // The calls go through the interface reference, the way a user that knows just ILockedObject
    // would make them.
    const ILockedObject& oExclusive = oLocked;
    EXPECT_EQ(oExclusive.Unlock(), ERR_NOERROR);
    EXPECT_EQ(oExclusive.Lock(), ERR_NOERROR);
    EXPECT_EQ(oExclusive.Lock(), ERR_NOERROR);
    EXPECT_EQ(oExclusive.Unlock(), ERR_NOERROR);
    EXPECT_EQ(oExclusive.Unlock(), ERR_NOERROR);
}

/// What a query for @p strIID gives: the address, or null on a miss.
const void* Query(const IObject& oObject, const char* strIID)
{
    const void* pInterface = &oObject; // a miss must overwrite it
    const tResult oResult = oObject.GetInterface(strIID, pInterface);
    if (oResult.IsFailed())
    {
        // A miss has to show in both outputs, the error code and the cleared pointer. These are
        // EXPECT checks because the ASSERT macros need a function that returns void.
        EXPECT_EQ(oResult, ERR_NO_INTERFACE) << strIID;
        EXPECT_EQ(pInterface, nullptr) << strIID;
        return nullptr;
    }
    // A success that hands out null is reported here, so it cannot pass as the null that stands
    // for a miss in the table below.
    EXPECT_NE(pInterface, nullptr) << strIID;
    return pInterface;
}

TEST(LockedObjectTest, AnswersOnlyTheIdentifiersItsClassLists)
{
    const cLockedObject oLocked;
    const cSharedLockedObject oShared;
    const cData oData;
    const cDataWithLock oDataWithLock;

    struct tCase
    {
        const char* strName;
        // The interface through which the query enters. The casts in the table pick it, because
        // these classes contain more than one IObject and a direct conversion would be ambiguous.
        const IObject* pObject;
        const char* strIID;
        const void* pExpected; // null: not answered
    };
    // Addresses are compared, so the right sub-object matters. "base of data: data" enters through
    // ISharedLockedObject and must come out at the IData part. The object identifier is answered
    // with the IObject inside object<>, not with the one inside the lock interface that was asked.
    const tCase aCases[] = {
        {"locked: own", static_cast<const ILockedObject*>(&oLocked), s_strLocked,
         static_cast<const ILockedObject*>(&oLocked)},
        {"locked: object", static_cast<const ILockedObject*>(&oLocked), s_strObject,
         static_cast<const IObject*>(static_cast<const vexo::dava::catwo::object<>*>(&oLocked))},
        {"locked: not shared", static_cast<const ILockedObject*>(&oLocked), s_strShared, nullptr},
        {"shared: own", static_cast<const ISharedLockedObject*>(&oShared), s_strShared,
         static_cast<const ISharedLockedObject*>(&oShared)},
        {"shared: object", static_cast<const ISharedLockedObject*>(&oShared), s_strObject,
         static_cast<const IObject*>(static_cast<const vexo::dava::catwo::object<>*>(&oShared))},
        {"shared: not exclusive", static_cast<const ISharedLockedObject*>(&oShared), s_strLocked,
         nullptr},
        {"base of data: shared", static_cast<const IData*>(&oData), s_strShared,
         static_cast<const ISharedLockedObject*>(&oData)},
        {"base of data: data", static_cast<const ISharedLockedObject*>(&oData), s_strData,
         static_cast<const IData*>(&oData)},
        {"base of data: not exclusive", static_cast<const IData*>(&oData), s_strLocked, nullptr},
        {"additional: exclusive", static_cast<const IData*>(&oDataWithLock), s_strLocked,
         static_cast<const ILockedObject*>(&oDataWithLock)},
        {"additional: shared", static_cast<const IData*>(&oDataWithLock), s_strShared,
         static_cast<const ISharedLockedObject*>(&oDataWithLock)},
        {"additional: data", static_cast<const ISharedLockedObject*>(&oDataWithLock), s_strData,
         static_cast<const IData*>(&oDataWithLock)},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        EXPECT_EQ(Query(*oCase.pObject, oCase.strIID), oCase.pExpected);
    }

    // The answer to IObject is one sub-object, whichever interface is asked.
    const void* pObjectOfData = Query(static_cast<const IData&>(oData), s_strObject);
    // Without this check, two misses would compare equal in the next line and look like agreement.
    EXPECT_NE(pObjectOfData, nullptr);
    EXPECT_EQ(Query(static_cast<const ISharedLockedObject&>(oData), s_strObject), pObjectOfData);
}

TEST(LockedObjectTest, FitsTheLockedObjectPointers)
{
    const object_ptr<cData> pData = make_object_ptr<cData>();
    ASSERT_TRUE(pData);
    // Converts to the interface type while pData keeps its own pointer to the same object.
    const object_ptr<ISharedLockedObject> pShared = pData;
    const object_ptr<ILockedObject> pExclusive = make_object_ptr<cLockedObject>();
    ASSERT_TRUE(pExclusive);
    {
        // Locked by hand and not unlocked before the pointer takes the object, so Reset meets an
        // object that is already share-locked and must still succeed.
        ASSERT_EQ(pShared->LockShared(), ERR_NOERROR);
        object_ptr_shared_locked<ISharedLockedObject> pReadLocked;
        EXPECT_EQ(pReadLocked.Reset(pShared), ERR_NOERROR);
        EXPECT_EQ(pReadLocked.Get(), pShared.Get());

        // The stricter half of the check: an exclusive lock is outstanding here, and a blocking
        // implementation could wait for it forever on this single thread.
        ASSERT_EQ(pExclusive->Lock(), ERR_NOERROR);
        object_ptr_locked<ILockedObject> pWriteLocked;
        EXPECT_EQ(pWriteLocked.Reset(pExclusive), ERR_NOERROR);
        EXPECT_EQ(pWriteLocked.Get(), pExclusive.Get());
    }
    // The pointers unlocked without blocking; locking again succeeds at once.
    EXPECT_EQ(pShared->Lock(), ERR_NOERROR);
    EXPECT_EQ(pExclusive->Lock(), ERR_NOERROR);
    // The object is still alive after the locking pointers have gone out of scope, and 42 shows
    // that it is the cData made above.
    EXPECT_EQ(pData->GetValue(), 42);
}

} // namespace
