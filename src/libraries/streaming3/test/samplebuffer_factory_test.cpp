// The one default and the one reference factory of a deliverable: made at
// the first call, also when that call fails for memory or when threads race
// for it. The tests of this file run first in their program, before anything
// else has made a factory.
#include <vexostreaming3/samplebuffer_default_allocate.h>

#include "failing_allocation.h"

#include <vexo_dava/object_ptr.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace
{

using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::cReferenceSampleBufferFactory;
using vexo::streaming::ant::get_default_buffer_factory;
using vexo::streaming::ant::get_reference_buffer_factory;
using vexo::streaming::ant::ISampleBuffer;
using vexo::streaming::ant::ISampleBufferFactory;
using vexo_test::cFailNothrowAllocation;

typedef std::function<tResult(iobject_ptr<ISampleBufferFactory>&)> tGetFactory;

struct tFactoryKind
{
    const char* strName;
    tGetFactory fnGet;
    // What the getter gives when the factory object cannot be made.
    tInt32 nErrorWithoutMemory;
};

// The two getters report a refused allocation differently: ERR_POINTER for the default factory,
// ERR_MEMORY for the reference one. The plain codes are kept because the first test compares the
// value inside the result's error code.
const tFactoryKind g_aFactoryKinds[] = {
    {"default", get_default_buffer_factory, ERR_POINTER.error_code},
    {"reference", get_reference_buffer_factory, ERR_MEMORY.error_code},
};

// A failing creation can only be provoked while no factory exists yet, so this test has to stay
// ahead of the others. gtest runs the tests of a suite in the order of their definition unless it
// is told to shuffle.
TEST(SampleBufferFactorySingletonTest, FirstCreationWithoutMemoryFailsAndTheNextCallMakesIt)
{
    for (const tFactoryKind& oKind : g_aFactoryKinds)
    {
        SCOPED_TRACE(oKind.strName);
        object_ptr<ISampleBufferFactory> pFactory;
        {
            // Refuses the first nothrow allocation from here on. The inner block ends the refusal
            // before the second call, which needs memory again.
            cFailNothrowAllocation oFail(0);
            const tResult oResult = oKind.fnGet(pFactory);
            // No refusal means that the getter asked for no memory, so its factory already
            // existed. GTEST_SKIP returns from the whole test, so kinds later in the table are not
            // tried either.
            if (!oFail.HasFailed())
            {
                GTEST_SKIP() << "the factory was made before this test";
            }
            EXPECT_EQ(oResult.GetErrorCode().value, oKind.nErrorWithoutMemory);
            EXPECT_FALSE(pFactory);
        }
        // The failed attempt must not be remembered: a stored null factory would make this call
        // fail or leave the pointer empty.
        ASSERT_EQ(oKind.fnGet(pFactory), ERR_NOERROR);
        EXPECT_TRUE(pFactory);
    }
}

TEST(SampleBufferFactorySingletonTest, ThreadsRacingForTheFactoryAllGetTheSameObject)
{
    constexpr int nThreads = 8;
    for (const tFactoryKind& oKind : g_aFactoryKinds)
    {
        SCOPED_TRACE(oKind.strName);
        // Sized before the threads start, so each thread writes to its own element and no growth
        // moves them. Joining makes the writes visible here without a lock.
        std::vector<object_ptr<ISampleBufferFactory>> vecFactories(nThreads);
        std::vector<tResult> vecResults(nThreads);
        std::atomic<int> nReady(0);
        std::atomic<bool> bGo(false);
        std::vector<std::thread> vecThreads;
        for (int nThread = 0; nThread < nThreads; ++nThread)
        {
            // The loop goes on changing nThread while threads run, so it is copied. The rest is
            // taken by reference and must outlive the joins below.
            vecThreads.emplace_back([&, nThread]() {
                ++nReady;
                while (!bGo)
                {
                    std::this_thread::yield();
                }
                vecResults[nThread] = oKind.fnGet(vecFactories[nThread]);
            });
        }
        // Without this wait the early threads could be done with the getter before the last one
        // has started.
        while (nReady < nThreads)
        {
            std::this_thread::yield();
        }
        bGo = true;
        for (std::thread& oThread : vecThreads)
        {
            oThread.join();
        }

        // Fetched after the race as the yardstick for the threads' pointers. It must not be null,
        // or eight null pointers would equal it and pass.
        object_ptr<ISampleBufferFactory> pLater;
        ASSERT_EQ(oKind.fnGet(pLater), ERR_NOERROR);
        ASSERT_TRUE(pLater);
        for (int nThread = 0; nThread < nThreads; ++nThread)
        {
            EXPECT_EQ(vecResults[nThread], ERR_NOERROR);
            EXPECT_EQ(vecFactories[nThread].Get(), pLater.Get());
        }
    }
}

/// An out-pointer that takes nothing it is handed.
class cRefusingPointer : public iobject_ptr<ISampleBufferFactory>
{
public:
    virtual ~cRefusingPointer() = default;

    ISampleBufferFactory* Get() const override { return nullptr; }

    tResult Reset(const iobject_ptr<ISampleBufferFactory>&) override { return ERR_NOT_SUPPORTED; }

    ISampleBufferFactory* operator->() const override { return nullptr; }

    vexo::dava::ant::detail::iobject_ptr_ref<unsigned long>* GetObjPtrRef() const override
    {
        return nullptr;
    }

    // A reference is returned, so it has to name an object that outlives the call, hence the
    // member.
    operator const iobject_ptr<const ISampleBufferFactory>&() const override { return m_oEmpty; }

private:
    object_ptr<const ISampleBufferFactory> m_oEmpty;
};

TEST(SampleBufferFactorySingletonTest, DefaultFactoryIntoAPointerThatTakesNothingIsAnInvalidInterface)
{
    cRefusingPointer oPointer;
    // The getter answers with its own error here, not with the ERR_NOT_SUPPORTED that Reset
    // returns.
    EXPECT_EQ(get_default_buffer_factory(oPointer), ERR_INVALID_INTERFACE);
}

TEST(SampleBufferFactorySingletonTest, EveryCallHandsOutTheOneFactoryOfItsKind)
{
    object_ptr<ISampleBufferFactory> pDefault1;
    object_ptr<ISampleBufferFactory> pDefault2;
    object_ptr<ISampleBufferFactory> pReference1;
    object_ptr<ISampleBufferFactory> pReference2;
    ASSERT_EQ(get_default_buffer_factory(pDefault1), ERR_NOERROR);
    ASSERT_EQ(get_default_buffer_factory(pDefault2), ERR_NOERROR);
    ASSERT_EQ(get_reference_buffer_factory(pReference1), ERR_NOERROR);
    ASSERT_EQ(get_reference_buffer_factory(pReference2), ERR_NOERROR);
    EXPECT_EQ(pDefault1.Get(), pDefault2.Get());
    EXPECT_EQ(pReference1.Get(), pReference2.Get());
    EXPECT_EQ(cReferenceSampleBufferFactory::GetInstance().Get(), pReference1.Get());
    EXPECT_NE(pDefault1.Get(), pReference1.Get());

    // The factories keep nothing: each buffer is a new one.
    for (ISampleBufferFactory* pFactory : {pDefault1.Get(), pReference1.Get()})
    {
        object_ptr<ISampleBuffer> pFirst;
        object_ptr<ISampleBuffer> pSecond;
        ASSERT_EQ(pFactory->GetBuffer(pFirst, 8), ERR_NOERROR);
        ASSERT_EQ(pFactory->GetBuffer(pSecond, 8), ERR_NOERROR);
        ASSERT_TRUE(pFirst);
        ASSERT_TRUE(pSecond);
        // Both buffers are still held here. Had the first been released, the second could get the
        // same address although it is a new object.
        EXPECT_NE(pFirst.Get(), pSecond.Get());
    }
}

} // namespace
