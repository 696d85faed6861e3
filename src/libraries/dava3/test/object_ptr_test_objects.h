// Test objects of the object-pointer tests: interfaces and classes that count
// their live instances and their ends, a counter that stands for the counter
// of another deliverable and records every call made on it, and a pointer of
// "another deliverable" that hands such a counter out.
#ifndef VEXO_DAVA_TEST_OBJECT_PTR_TEST_OBJECTS_H
#define VEXO_DAVA_TEST_OBJECT_PTR_TEST_OBJECTS_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_privates.h>
#include <vexo_dava/vexo_iid.h>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace pointer_test
{

using vexo::dava::ant::IObject;

class IAlpha : public IObject
{
public:
    VEXO_DAVA_IID(IAlpha, "alpha.ant.pointer_test.vexo.iid");
    virtual tInt32 GetAlpha() const = 0;

protected:
    ~IAlpha() = default;
};

class IBeta : public IObject
{
public:
    VEXO_DAVA_IID(IBeta, "beta.ant.pointer_test.vexo.iid");
    virtual tInt32 GetBeta() const = 0;

protected:
    ~IBeta() = default;
};

/// Offered by no test object.
class IGamma : public IObject
{
public:
    VEXO_DAVA_IID(IGamma, "gamma.ant.pointer_test.vexo.iid");

protected:
    ~IGamma() = default;
};

/// Lock operations that count their calls, shaped like the locked-object
/// interfaces.
class IBuffer : public IObject
{
public:
    VEXO_DAVA_IID(IBuffer, "buffer.ant.pointer_test.vexo.iid");
    virtual tResult Lock() const = 0;
    virtual tResult Unlock() const = 0;
    virtual tResult LockShared() const = 0;
    virtual tResult UnlockShared() const = 0;

protected:
    ~IBuffer() = default;
};

/// Objects of the classes below that live right now.
inline std::atomic<tInt32>& live_objects()
{
    static std::atomic<tInt32> nLive(0);
    return nLive;
}

/// Counts its instances; an optional counter records its ends.
class cLifeTracked
{
public:
    explicit cLifeTracked(std::atomic<tInt32>* i_pEnds = nullptr) : m_pEnds(i_pEnds)
    {
        ++live_objects();
    }

    cLifeTracked(const cLifeTracked& i_oOther) : m_pEnds(i_oOther.m_pEnds)
    {
        ++live_objects();
    }

    virtual ~cLifeTracked()
    {
        if (m_pEnds != nullptr)
        {
            ++*m_pEnds;
        }
        --live_objects();
    }

private:
    std::atomic<tInt32>* m_pEnds;
};

/// Two interfaces, so two IObject sub-objects besides the terminal one.
class cAlphaBeta : public vexo::dava::catwo::object<IAlpha, IBeta>, public cLifeTracked
{
public:
    cAlphaBeta() = default;

    explicit cAlphaBeta(tInt32 i_nValue, std::atomic<tInt32>* i_pEnds = nullptr)
        : cLifeTracked(i_pEnds), m_nValue(i_nValue)
    {
    }

    tInt32 GetAlpha() const override
    {
        return m_nValue;
    }

    tInt32 GetBeta() const override
    {
        return -m_nValue;
    }

private:
    tInt32 m_nValue = 0;
};

class cAlpha : public vexo::dava::catwo::object<IAlpha>, public cLifeTracked
{
public:
    cAlpha() = default;

    explicit cAlpha(std::atomic<tInt32>* i_pEnds) : cLifeTracked(i_pEnds)
    {
    }

    tInt32 GetAlpha() const override
    {
        return 1;
    }
};

class cThrowing : public vexo::dava::catwo::object<IAlpha>, public cLifeTracked
{
public:
    cThrowing()
    {
        throw std::runtime_error("constructor failed");
    }

    tInt32 GetAlpha() const override
    {
        return 0;
    }
};

class cBuffer : public vexo::dava::catwo::object<IBuffer>, public cLifeTracked
{
public:
    tResult Lock() const override
    {
        ++m_nLocks;
        return ERR_NOERROR;
    }

    tResult Unlock() const override
    {
        ++m_nUnlocks;
        return ERR_NOERROR;
    }

    tResult LockShared() const override
    {
        ++m_nSharedLocks;
        return ERR_NOERROR;
    }

    tResult UnlockShared() const override
    {
        ++m_nSharedUnlocks;
        // The holder drops this result.
        return ERR_FAILED;
    }

    mutable tInt32 m_nLocks = 0;
    mutable tInt32 m_nUnlocks = 0;
    mutable tInt32 m_nSharedLocks = 0;
    mutable tInt32 m_nSharedUnlocks = 0;
};

/**
 * A counter of another deliverable. It counts like the real one and ends the
 * object at use count 0, but lives on the test's stack and records every
 * call, so a test can tell exactly which references an operation took.
 */
class cSpyCounter : public vexo::dava::ant::detail::iobject_ptr_ref<unsigned long>
{
public:
    explicit cSpyCounter(const IObject* i_pObject) : m_pObject(i_pObject)
    {
    }

    virtual ~cSpyCounter() = default;

    tVoid IncreaseUseCount() override
    {
        ++m_nUse;
        ++m_nUseIncreases;
    }

    tVoid DecreaseUseCount() override
    {
        ++m_nUseDecreases;
        if (--m_nUse == 0)
        {
            m_pObject->Destroy();
            ++m_nEnds;
            DecreaseWeakCount();
        }
    }

    tVoid IncreaseWeakCount() override
    {
        ++m_nWeak;
        ++m_nWeakIncreases;
    }

    tVoid DecreaseWeakCount() override
    {
        --m_nWeak;
        ++m_nWeakDecreases;
    }

    tBool IncreaseUseCountNonZero() override
    {
        ++m_nNonZeroCalls;
        if (m_nUse == 0)
        {
            return false;
        }
        ++m_nUse;
        return true;
    }

    /// Number of counting calls of any kind so far.
    tInt32 Calls() const
    {
        return m_nUseIncreases + m_nUseDecreases + m_nWeakIncreases + m_nWeakDecreases +
               m_nNonZeroCalls;
    }

    const IObject* m_pObject;
    tInt32 m_nUse = 0;
    tInt32 m_nWeak = 1;
    tInt32 m_nEnds = 0;
    tInt32 m_nUseIncreases = 0;
    tInt32 m_nUseDecreases = 0;
    tInt32 m_nWeakIncreases = 0;
    tInt32 m_nWeakDecreases = 0;
    tInt32 m_nNonZeroCalls = 0;
};

/**
 * A strong pointer of another deliverable: only its table is known here.
 * It holds no reference of its own; pointers built from it take theirs
 * through the spy counter.
 */
template <typename T>
class cForeignPtr : public vexo::dava::ant::object_ptr_const_conversion<T>
{
public:
    cForeignPtr(T* i_pObject, cSpyCounter* i_pCounter) : m_pObject(i_pObject), m_pCounter(i_pCounter)
    {
    }

    virtual ~cForeignPtr() = default;

    T* Get() const override
    {
        return m_pObject;
    }

    tResult Reset(const vexo::dava::ant::iobject_ptr<T>&) override
    {
        return ERR_NOT_IMPL;
    }

    T* operator->() const override
    {
        return m_pObject;
    }

    vexo::dava::ant::detail::iobject_ptr_ref<unsigned long>* GetObjPtrRef() const override
    {
        return m_pCounter;
    }

private:
    T* m_pObject;
    cSpyCounter* m_pCounter;
};

/**
 * One object, made with new, counted by a spy counter and reachable through
 * a foreign pointer to IAlpha. The object is ended by the counter when the
 * last pointer built from the foreign one goes, or here when none was built.
 */
struct tSpiedObject
{
    tSpiedObject()
        : pObject(new cAlphaBeta(7)),
          oCounter(vexo::dava::ant::dava_cast<const IObject*>(pObject)),
          oAlpha(pObject, &oCounter)
    {
    }

    ~tSpiedObject()
    {
        if (oCounter.m_nEnds == 0)
        {
            EXPECT_EQ(oCounter.m_nUseIncreases, 0) << "a pointer still holds the object";
            static_cast<IAlpha*>(pObject)->Destroy();
        }
    }

    cAlphaBeta* pObject;
    cSpyCounter oCounter;
    cForeignPtr<IAlpha> oAlpha;
};

/// Fails a test that leaves an object of this suite alive.
class cLiveObjectsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        EXPECT_EQ(live_objects(), 0);
    }
};

} // namespace pointer_test

#endif // VEXO_DAVA_TEST_OBJECT_PTR_TEST_OBJECTS_H
