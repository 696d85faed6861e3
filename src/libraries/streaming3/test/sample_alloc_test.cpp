// alloc_sample in a program without a runtime: every form makes a plain
// cSample with its time, the class-identifier forms have nothing to ask, and
// a heap without memory for the sample gives ERR_MEMORY instead of a sample
// that is not there.
#include <vexostreaming3/sample.h>

#include "failing_allocation.h"
#include "sample_test_support.h"

#include <vexo_dava/plugin_entry.h>
#include <vexo_dava/weak_object_ptr.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace sample_test
{
namespace
{

using vexo_test::cFailNothrowAllocation;
namespace ant = vexo::streaming::ant;
namespace flash = vexo::streaming::flash;

constexpr const char* s_strSampleCID = "sample.streaming.vexo.cid";

/// What an allocation form gives: its result and the sample in a pointer.
typedef std::function<tResult(object_ptr<IObject>&)> tAlloc;

struct tForm
{
    const char* strName;
    tAlloc fnAlloc;
    // The time the sample gets, in nanoseconds.
    tInt64 nExpectedNs;
};

const tForm g_aDefaultForms[] = {
    {"ant", [](object_ptr<IObject>& o) {
         object_ptr<ISample> p;
         tResult r = ant::alloc_sample(p);
         o = object_ptr<IObject>(p);
         return r;
     },
     0},
    {"ant, microseconds", [](object_ptr<IObject>& o) {
         object_ptr<ISample> p;
         tResult r = ant::alloc_sample(p, tTimeStamp(-7));
         o = object_ptr<IObject>(p);
         return r;
     },
     -7000},
    {"flash", [](object_ptr<IObject>& o) { return flash::alloc_sample(o); }, 0},
    {"flash, nanoseconds",
     [](object_ptr<IObject>& o) { return flash::alloc_sample(o, tNanoSeconds(1999)); }, 1999},
    {"flash, microseconds",
     [](object_ptr<IObject>& o) { return flash::alloc_sample(o, tTimeStamp(4)); }, 4000},
};

TEST(AllocSampleWithoutRuntimeTest, EveryFormMakesAPlainSampleWithItsTime)
{
    ASSERT_EQ(_runtime, nullptr);
    for (const tForm& oForm : g_aDefaultForms)
    {
        SCOPED_TRACE(oForm.strName);
        object_ptr<IObject> pObject;
        ASSERT_EQ(oForm.fnAlloc(pObject), ERR_NOERROR);
        const object_ptr<ISample> pSample = vexo::dava::ant::dava_object_ptr_cast<ISample>(pObject);
        ASSERT_TRUE(pSample);
        {
            // Read through a reference: typeid of a call would evaluate it.
            const auto& oDynamic = *pSample.Get();
            EXPECT_EQ(typeid(oDynamic), typeid(cSample));
        }
        EXPECT_EQ(vexo::streaming::giant::get_sample_time(*pSample).nCount, oForm.nExpectedNs);
        EXPECT_EQ(pSample->GetFlags(), 1024u);
    }
}

TEST(AllocSampleWithoutRuntimeTest, ClassIdentifierFormsHaveNothingToAsk)
{
    ASSERT_EQ(_runtime, nullptr);
    object_ptr<IObject> pObject;
    tResult oResult = ant::alloc_sample(pObject, s_strSampleCID);
    EXPECT_EQ(oResult, ERR_NOT_INITIALIZED);
    EXPECT_EQ(ant::alloc_sample(pObject, s_strSampleCID, tTimeStamp(1)), ERR_NOT_INITIALIZED);
    EXPECT_EQ(flash::alloc_sample(pObject, s_strSampleCID), ERR_NOT_INITIALIZED);
    EXPECT_EQ(flash::alloc_sample(pObject, s_strSampleCID, tNanoSeconds(1)), ERR_NOT_INITIALIZED);
    EXPECT_EQ(flash::alloc_sample(pObject, s_strSampleCID, tTimeStamp(1)), ERR_NOT_INITIALIZED);
    EXPECT_EQ(ant::alloc_sample(pObject, static_cast<const tChar*>(nullptr)), ERR_POINTER);
    EXPECT_FALSE(pObject);
}

TEST(AllocSampleWithoutRuntimeTest, NoMemoryForTheSampleGivesErrMemoryAndNoSample)
{
    // The only allocation is the sample object with its data.
    {
        const tSize nFailing = 0;
        for (const tForm& oForm : g_aDefaultForms)
        {
            SCOPED_TRACE(std::string(oForm.strName) + ", allocation " + std::to_string(nFailing));
            const object_ptr<cSample> pHeld = make_object_ptr<cSample>();
            object_ptr<IObject> pObject = object_ptr<IObject>(pHeld);
            tResult oResult;
            {
                cFailNothrowAllocation oFail(nFailing);
                oResult = oForm.fnAlloc(pObject);
                EXPECT_TRUE(oFail.HasFailed());
            }
            EXPECT_EQ(oResult, ERR_MEMORY);
            // The flash forms hand out the caller's pointer untouched; the
            // ant forms above copy an empty one.
            if (std::string(oForm.strName).compare(0, 5, "flash") == 0)
            {
                EXPECT_EQ(pObject.Get(), object_ptr<IObject>(pHeld).Get());
            }
        }
    }

    // The caller's own pointer stays as it was.
    object_ptr<ISample> pSample = make_object_ptr<cSample>();
    const ISample* pBefore = pSample.Get();
    {
        cFailNothrowAllocation oFail(0);
        EXPECT_EQ(ant::alloc_sample(pSample, tTimeStamp(3)), ERR_MEMORY);
    }
    EXPECT_EQ(pSample.Get(), pBefore);
    EXPECT_EQ(pSample->GetTime(), 0);
}

// A sample and its counter share one block: the sample ends with its last
// strong pointer, the block stays for the weak ones (a lock then finds the
// counter, not freed memory) and goes with the last of them.
TEST(AllocSampleWithoutRuntimeTest, TheSampleEndsAtItsLastUseAndItsBlockAtItsLastWeakPointer)
{
    object_ptr<ISample> pSample;
    ASSERT_EQ(ant::alloc_sample(pSample, tTimeStamp(5)), ERR_NOERROR);
    auto pWeak = std::make_unique<vexo::dava::ant::weak_object_ptr<ISample>>(pSample);
    vexo::dava::ant::weak_object_ptr<ISample> pSecondWeak(*pWeak);
    {
        object_ptr<ISample> pLocked = pWeak->Lock();
        ASSERT_TRUE(pLocked);
        EXPECT_EQ(pLocked.Get(), pSample.Get());
        // The locked pointer alone keeps the sample.
        pSample.Reset();
        EXPECT_EQ(pLocked->GetTime(), 5);
        object_ptr<ISample> pCopy(pLocked);
        EXPECT_EQ(pCopy->GetTime(), 5);
    }
    EXPECT_FALSE(pWeak->Lock());
    pWeak.reset();
    // The block outlives the first weak pointer for the second's sake.
    EXPECT_FALSE(pSecondWeak.Lock());
}

} // namespace
} // namespace sample_test
