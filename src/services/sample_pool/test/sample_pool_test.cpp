// The sample pool service and its pooled samples: identity and properties,
// the factory the runtime routes the sample class to, the stock (256, the
// 257th hand-out, growth), an empty stock without dynamic allocation, the
// state of a sample handed out again, the warnings for samples still out,
// and samples returned after the pool has shut down.
#include <vexosamplepool/sample_buffer_factory.h>
#include <vexosamplepool/sample_pool.h>

#include "support/sample_pool_test_support.h"

#include <vexostreaming3/sample.h>
#include <vexostreaming3/sampleinfo_intf.h>

#include <vexobase/configuration.h>

#include <vexo_dava/class_factory.h>
#include <vexo_dava/class_info.h>
#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/interfaces/service_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_locked.h>
#include <vexo_dava/weak_object_ptr.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace sample_pool_test
{
namespace
{

using vexo::dava::ant::IClassFactory;
using vexo::dava::ant::IClassInfo;
using vexo::dava::ant::IService;
using vexo::dava::ant::tDependencyDescription;
using vexo::streaming::ant::ISample;
using vexo::streaming::ant::ISampleBuffer;
using vexo::streaming::ant::ISampleBufferFactory;
using vexo::system::ant::cPooledSampleFactory;
using vexo::system::ant::cSampleBufferFactory;
using vexo::system::ant::cSamplePool;
// Drives a sample pool against a fake allocator and an installed runtime. The fixture registers
// the allocator, Start builds and initialises the pool, and Take asks the runtime for the sample
// class, so a request passes through the runtime's class routing to the pool's factory. Results
// are read back as pairs of samples handed out and samples in stock: a stock of 2 reads (0, 2),
// and (1, 1) with one taken. The order matters: the allocator comes before the pool, properties
// before the initialisation, and a pool is deinitialised before another takes its place.
typedef std::pair<tUInt32, tUInt32> tUsage;

// The class id of the streaming library's own default sample. The pool's factory answers to the
// same id, which is why a caller gets pooled samples without asking for them, and why the two
// factories cannot be registered side by side.
constexpr const char* s_strSampleCID = "sample.streaming.vexo.cid";

// For result descriptions of which a test pins just a part. An empty part is found in any text, so
// pass a real one.
bool contains(const std::string& strText, const std::string& strPart)
{
    return strText.find(strPart) != std::string::npos;
}

class SamplePoolTest : public ::testing::Test
{
protected:
    // The pool requires a memory allocator and looks for it when it is initialised, so one has to
    // be registered before Start. A failed assertion here keeps the test body from running.
    void SetUp() override { ASSERT_EQ(m_oRuntime.AddObject(m_pAllocator, "memory"), ERR_NOERROR); }

    void TearDown() override
    {
        // Null in tests that work with a pool of their own and in those that reset the member
        // before they end.
        if (m_pPool)
        {
            // Takes the pool's factory out of the runtime while runtime and allocator still exist.
            // Some tests have already done this themselves, so the call may find the service
            // deinitialised; its result is not checked.
            Service().SetState(IService::Deinitialized);
        }
        // A static call, so it is tied to no particular pool and runs even when there is none. It
        // comes after the pool's shutdown, and before the fixture lets go of this test's
        // allocator.
        cSampleBufferFactory::ClearMemoryManagerReferences();
    }

    /// A pool with the given properties (unset: the defaults), initialised.
    cSamplePool& Start(tInt64 nPreallocation = -1, int nDynamic = -1)
    {
        // Drops the fixture's reference to any earlier pool. A test that starts a second one
        // deinitialises the first beforehand, or its factory could still hold the sample class in
        // the runtime and the new registration would fail.
        m_pPool = make_object_ptr<cSamplePool>();
        vexo::base::ant::IConfiguration& oConfiguration = *m_pPool;
        // Negative means unset, because 0 is a meaningful count: it asks for an empty stock.
        // Start(0, 0) therefore sets both properties, while Start() leaves both at their defaults.
        if (nPreallocation >= 0)
        {
            EXPECT_EQ(vexo::base::ant::set_property<tUInt64>(oConfiguration, "preallocation_count",
                                                             static_cast<tUInt64>(nPreallocation)),
                      ERR_NOERROR);
        }
        if (nDynamic >= 0)
        {
            SetDynamic(nDynamic != 0);
        }
        // The stock is built during this step, so the count has to be set by now. EXPECT is used
        // because a fatal assertion cannot return from a function that has a result.
        EXPECT_EQ(Service().SetState(IService::Initialized), ERR_NOERROR);
        return *m_pPool;
    }

    // Needs a pool in m_pPool. Works before the initialisation, as in Start, and also on a running
    // pool, where the next hand-out from an empty stock follows the new value.
    tVoid SetDynamic(bool bDynamic)
    {
        vexo::base::ant::IConfiguration& oConfiguration = *m_pPool;
        EXPECT_EQ(vexo::base::ant::set_property<tBool>(oConfiguration, "allocate_dynamically", bDynamic),
                  ERR_NOERROR);
    }

    IService& Service() { return *m_pPool; }

    // Read this before the pool is deinitialised: afterwards GetFactory answers null and there are
    // no counts to ask for.
    tUsage Usage() { return usage_of(m_pPool->GetFactory()); }

    /// A sample as the streaming library gets one: from the runtime.
    object_ptr<ISample> Take()
    {
        // A failed creation counts against the test here, so tests that expect a refusal call
        // CreateInstance themselves and look at the result.
        object_ptr<IObject> pObject;
        EXPECT_EQ(m_oRuntime.Runtime().CreateInstance(s_strSampleCID, pObject, ""), ERR_NOERROR);
        return object_ptr<ISample>(pObject);
    }

    // Members are destroyed in reverse order: the pool first, then the allocator reference, the
    // runtime and last the log capture. Keep the order, so that the pool's reference goes while
    // the others still exist.
    cLogCapture m_oLog;
    cInstalledRuntime m_oRuntime;
    object_ptr<cFakeAllocator> m_pAllocator = make_object_ptr<cFakeAllocator>();
    object_ptr<cSamplePool> m_pPool;
};

TEST_F(SamplePoolTest, TheServiceNamesItselfAndItsProperties)
{
    EXPECT_STREQ(vexo::dava::ant::get_class_id<cSamplePool>(), "sample_pool.service.vexo.cid");
    EXPECT_STREQ(vexo::dava::ant::get_class_label<cSamplePool>(), "VEXO Sample Pool Service");
    const object_ptr<cSamplePool> pPool = make_object_ptr<cSamplePool>();
    // The object's class information is the pool's, as its factory's is.
    const IClassInfo& oClassInfo = *pPool;
    EXPECT_STREQ(oClassInfo.GetCID(), "sample_pool.service.vexo.cid");
    EXPECT_STREQ(oClassInfo.GetCLabel(), "VEXO Sample Pool Service");
    // Flattened into pairs so that one comparison covers type, interface id and number: an
    // additional dependency fails the test as well.
    std::vector<std::pair<int, std::string>> vecDependencies;
    for (const tDependencyDescription& sDependency : oClassInfo.GetCDependencies())
    {
        vecDependencies.emplace_back(sDependency.m_nType, sDependency.m_strIid);
    }
    EXPECT_EQ(vecDependencies, (std::vector<std::pair<int, std::string>>{
                                   {tDependencyDescription::DT_REQUIRE,
                                    "memory_allocator.ant.services.vexo.iid"}}));
    // Counted by walking the range; the cast merely keeps the unused loop variable from causing a
    // compiler warning.
    std::size_t szVersions = 0;
    for (const auto& sVersion : oClassInfo.GetCVersions())
    {
        static_cast<void>(sVersion);
        ++szVersions;
    }
    EXPECT_EQ(szVersions, 1u);
    // Asks through the service interface, so the queries must reach the pool's other interfaces
    // from there.
    const IService* pService = pPool.Get();
    for (const char* strIid : {"service.ant.dava.vexo.iid", "object_info.ant.dava.vexo.iid",
                               "class_info.ant.dava.vexo.iid", "configuration.ant.base.vexo.iid",
                               "object.ant.dava.vexo.iid"})
    {
        SCOPED_TRACE(strIid);
        const tVoid* pAnswer = nullptr;
        EXPECT_EQ(pService->GetInterface(strIid, pAnswer), ERR_NOERROR);
    }

    const vexo::base::ant::IConfiguration& oConfiguration = *pPool;
    // Property path against stored type and value as text. These are the values of a pool nobody
    // has configured, so the 256 here is the stock that a plain Start() gives.
    const std::vector<std::pair<const char*, tStored>> vecEntries = {
        {"preallocation_count", {"tUInt64", "256"}},
        {"preallocation_count/#__description", {"cString", "The amount of Samples which should be pre-allocated."}},
        {"allocate_dynamically", {"tBool", "true"}},
        {"allocate_dynamically/#__description", {"cString", "If enabled the memory will be allocated dynamically."}},
        {"trace_samples", {"tBool", "false"}},
        {"trace_samples/#__description",
         {"cString", "Optional sample logging regarding life-cycle, ref/unref and currently used amount "
                     "(not implemented yet)."}},
        {"#__description",
         {"cString", "Use this System Service to extend the VEXO System with pre-allocation for a set of "
                     "samples."}},
        {"#__help_link", {"cString", "$(VEXO_DIR)/doc/vexo_html/page_sample_pool_plugin.html#section_sample_pool"}},
        {"#__service_default_runlevel", {"tInt32", "2"}},
    };
    for (const auto& oEntry : vecEntries)
    {
        SCOPED_TRACE(oEntry.first);
        EXPECT_EQ(stored(oConfiguration, oEntry.first), oEntry.second);
    }
    // Nothing is stocked before the initialisation.
    EXPECT_EQ(usage_of(pPool->GetFactory()), tUsage(0, 0));
}

TEST_F(SamplePoolTest, TheFactoryServesTheSampleClassOnly)
{
    // A small known stock, so the count at the end can show that refused requests took nothing
    // from it.
    cSamplePool& oPool = Start(2);
    const object_ptr<cPooledSampleFactory> pFactory = oPool.GetFactory();
    const IClassFactory* pAsFactory = pFactory.Get();
    for (const char* strIid : {"class_factory.ant.dava.vexo.iid", "cache_status.ant.system.vexo.iid",
                               "object.ant.dava.vexo.iid"})
    {
        SCOPED_TRACE(strIid);
        const tVoid* pAnswer = nullptr;
        EXPECT_EQ(pAsFactory->GetInterface(strIid, pAnswer), ERR_NOERROR);
    }
    vexo::dava::ant::object_enum<const IClassInfo> oClasses;
    ASSERT_EQ(pFactory->GetClasses(oClasses), ERR_NOERROR);
    std::vector<std::string> vecClasses;
    for (const auto& pClass : oClasses)
    {
        vecClasses.push_back(std::string(pClass->GetCID()) + " " + pClass->GetCLabel());
    }
    EXPECT_EQ(vecClasses, std::vector<std::string>{"sample.streaming.vexo.cid VEXO Default Sample"});

    object_ptr<IObject> pObject;
    // The service's own class id is refused like an unknown one, and so is an empty id. A null id
    // gets a different error, ERR_POINTER.
    EXPECT_EQ(pFactory->CreateInstance("sample_pool.service.vexo.cid", pObject, ""), ERR_NOT_SUPPORTED);
    EXPECT_EQ(pFactory->CreateInstance("", pObject, ""), ERR_NOT_SUPPORTED);
    EXPECT_EQ(pFactory->CreateInstance(nullptr, pObject, ""), ERR_POINTER);
    EXPECT_FALSE(pObject);
    EXPECT_EQ(Usage(), tUsage(0, 2));
}

TEST_F(SamplePoolTest, TheStockOf256AndThe257thHandOut)
{
    Start();
    EXPECT_EQ(Usage(), tUsage(0, 256));
    // The sample lives only inside the lambda and is back in stock when it returns. Just the
    // buffer factory is kept, so the loop below still starts with all 256 samples.
    const object_ptr<ISampleBufferFactory> pBuffers = [this]
    {
        const object_ptr<ISample> pSample = Take();
        object_ptr<ISampleBufferFactory> pFactory;
        EXPECT_EQ(pSample->GetSampleBufferFactory(pFactory), ERR_NOERROR);
        return pFactory;
    }();
    // The buffer factory has a stock of its own, here as large as that of the samples.
    EXPECT_EQ(usage_of(pBuffers), tUsage(0, 256));
    std::vector<object_ptr<ISample>> vecSamples;
    for (int n = 0; n < 256; ++n)
    {
        vecSamples.push_back(Take());
    }
    EXPECT_EQ(Usage(), tUsage(256, 0));
    // With the stock at 0, the default setting lets the pool make a new sample, so the count
    // passes the preallocation: 256 + 1 = 257 out.
    vecSamples.push_back(Take());
    EXPECT_EQ(Usage(), tUsage(257, 0));
    vecSamples.clear();
    // The additional sample is kept rather than deleted, so the stock has grown for good from 256
    // to 257.
    EXPECT_EQ(Usage(), tUsage(0, 257));
}

TEST_F(SamplePoolTest, AnEmptyStockGrowsOrRefusesByTheSetting)
{
    {
        SCOPED_TRACE("dynamic");
        // Nothing is preallocated, so the first hand-out must be newly made. On its release it
        // becomes the stock: (1, 0) turns into (0, 1).
        Start(0, 1);
        const ISample* pFirst = nullptr;
        {
            const object_ptr<ISample> pSample = Take();
            pFirst = pSample.Get();
            EXPECT_EQ(Usage(), tUsage(1, 0));
        }
        EXPECT_EQ(Usage(), tUsage(0, 1));
        // The same address shows that the returned sample was reused. The temporary lives to the
        // end of the statement and then goes back.
        EXPECT_EQ(Take().Get(), pFirst);
        Service().SetState(IService::Deinitialized);
    }
    {
        SCOPED_TRACE("not dynamic");
        cSamplePool& oPool = Start(0, 0);
        // Asks twice to show that a refusal changes nothing: the second request gets the same
        // error, and the counts stay at (0, 0).
        for (int n = 0; n < 2; ++n)
        {
            object_ptr<IObject> pObject;
            const tResult oResult = m_oRuntime.Runtime().CreateInstance(s_strSampleCID, pObject, "");
            EXPECT_EQ(oResult, ERR_EMPTY);
            EXPECT_STREQ(oResult.GetDescription(), "No more pre-allocated samples left.");
            EXPECT_FALSE(pObject);
        }
        EXPECT_EQ(usage_of(oPool.GetFactory()), tUsage(0, 0));
        Service().SetState(IService::Deinitialized);
    }
    {
        SCOPED_TRACE("switched while running");
        Start(1, 1);
        // Takes the one sample in stock, so the request after the switch finds it empty and is
        // refused. Once the held sample is released, Take succeeds again: the setting forbids
        // growth, not reuse.
        object_ptr<ISample> pHeld = Take();
        SetDynamic(false);
        object_ptr<IObject> pObject;
        EXPECT_EQ(m_oRuntime.Runtime().CreateInstance(s_strSampleCID, pObject, ""), ERR_EMPTY);
        pHeld.Reset();
        EXPECT_TRUE(Take());
    }
}

TEST_F(SamplePoolTest, ASampleHandedOutAgainIsAsNew)
{
    // With a single sample in stock, the second Take has to return the same object, and whatever
    // the first user left in it would show.
    Start(1);
    const ISample* pObject = nullptr;
    object_ptr<ISampleBufferFactory> pPoolBuffers;
    {
        object_ptr<ISample> pSample = Take();
        pObject = pSample.Get();
        EXPECT_EQ(pSample->GetFlags(), 0x400u);
        ASSERT_EQ(pSample->GetSampleBufferFactory(pPoolBuffers), ERR_NOERROR);
        EXPECT_NE(vexo::dava::ant::dava_cast<const ICacheStatus*>(pPoolBuffers.Get()), nullptr);
        {
            // The inner scope ends the write lock before the sample is changed further and
            // released.
            vexo::dava::ant::object_ptr_locked<ISampleBuffer> pBuffer;
            ASSERT_EQ(pSample->WriteLock(pBuffer, 100), ERR_NOERROR);
            // From the pool's buffers, with the allocator's capacity.
            EXPECT_EQ(pBuffer->GetCapacity(), 112u);
            std::memset(pBuffer->GetPtr(), 1, 100);
        }
        EXPECT_EQ(usage_of(pPoolBuffers), tUsage(1, 0));
        // Time, flags and sample info are all altered here, next to the buffer above, so that each
        // check after the reuse has something to find if a reset is left out.
        pSample->SetTime(tTimeStamp(5000));
        pSample->SetFlags(0x3);
        object_ptr<vexo::streaming::ant::ISampleInfo> pInfo;
        EXPECT_EQ(pSample->GetSampleInfo(pInfo), ERR_NOERROR);
        EXPECT_EQ(m_pAllocator->Outstanding(), 1u);
    }
    // The buffer went back with the sample, its memory at once.
    EXPECT_EQ(usage_of(pPoolBuffers), tUsage(0, 1));
    EXPECT_EQ(m_pAllocator->Outstanding(), 0u);

    const object_ptr<ISample> pAgain = Take();
    // Fatal on purpose: with a different object the checks below would say nothing about reuse.
    ASSERT_EQ(pAgain.Get(), pObject);
    EXPECT_EQ(pAgain->GetTime(), 0);
    EXPECT_EQ(pAgain->GetFlags(), 0x400u);
    vexo::dava::ant::object_ptr_shared_locked<const ISampleBuffer> pNoBuffer;
    // The buffer of the previous hand-out is detached, so there is nothing to lock until someone
    // writes.
    EXPECT_EQ(pAgain->Lock(pNoBuffer), ERR_MEMORY);
    // The const reference selects the const overload, which reports a lack of sample info. The
    // non-const call above succeeded on a sample that had been given none, so it could not show
    // this.
    const ISample& oConst = *pAgain;
    object_ptr<const vexo::streaming::ant::ISampleInfo> pNoInfo;
    EXPECT_EQ(oConst.GetSampleInfo(pNoInfo), ERR_NOT_INITIALIZED);
    object_ptr<ISampleBufferFactory> pFactory;
    ASSERT_EQ(pAgain->GetSampleBufferFactory(pFactory), ERR_NOERROR);
    EXPECT_EQ(pFactory.Get(), pPoolBuffers.Get());
    // A pooled sample passes for a default one.
    const IClassInfo* pClass = vexo::dava::ant::dava_cast<const IClassInfo*>(pAgain.Get());
    ASSERT_NE(pClass, nullptr);
    EXPECT_STREQ(pClass->GetCID(), "sample.streaming.vexo.cid");
    EXPECT_STREQ(pClass->GetCLabel(), "VEXO Default Sample");
    for (const char* strIid : {"sample.ant.streaming.vexo.iid", "sample.flash.streaming.vexo.iid",
                               "sample.hollow.streaming.vexo.iid", "object.ant.dava.vexo.iid"})
    {
        SCOPED_TRACE(strIid);
        tVoid* pAnswer = nullptr;
        EXPECT_EQ(pAgain->GetInterface(strIid, pAnswer), ERR_NOERROR);
    }
}

// Each hand-out has a counter of its own: a weak pointer of one never
// reaches the next, and the sample stays out of the stock until that weak
// pointer has gone too (its contents go at once).
TEST_F(SamplePoolTest, AWeakPointerOfOneHandOutNeverReachesTheNext)
{
    // One sample and no growth: while the weak pointer keeps it out of stock, a request must fail
    // instead of being met by a new sample.
    Start(1, 0);
    const ISample* pObject = nullptr;
    vexo::dava::ant::weak_object_ptr<ISample> pWeak;
    {
        const object_ptr<ISample> pSample = Take();
        pObject = pSample.Get();
        vexo::dava::ant::object_ptr_locked<ISampleBuffer> pBuffer;
        ASSERT_EQ(pSample->WriteLock(pBuffer, 100), ERR_NOERROR);
        pWeak = pSample;
        EXPECT_EQ(pWeak.Lock().Get(), pObject);
    }
    EXPECT_FALSE(pWeak.Lock());
    EXPECT_EQ(m_pAllocator->Outstanding(), 0u);
    // Still counted as out although no strong pointer is left and its buffer memory has already
    // been returned.
    EXPECT_EQ(Usage(), tUsage(1, 0));
    object_ptr<IObject> pNone;
    EXPECT_EQ(m_oRuntime.Runtime().CreateInstance(s_strSampleCID, pNone, ""), ERR_EMPTY);

    // The last weak pointer gives the sample back, turning (1, 0) into (0, 1).
    pWeak.Reset();
    EXPECT_EQ(Usage(), tUsage(0, 1));
    const object_ptr<ISample> pAgain = Take();
    EXPECT_EQ(pAgain.Get(), pObject);
    const vexo::dava::ant::weak_object_ptr<ISample> pWeakAgain(pAgain);
    EXPECT_EQ(pWeakAgain.Lock().Get(), pObject);
}

TEST_F(SamplePoolTest, ACopyOfAPooledSampleSharesItsBuffer)
{
    Start(2);
    const object_ptr<ISample> pSource = Take();
    ASSERT_EQ(pSource->Set(tTimeStamp(7), "abcd", 4, 0x400), ERR_NOERROR);
    const object_ptr<ISample> pCopy = Take();
    // Takes over the source's buffer instead of copying its four bytes, hence the equal buffer
    // addresses below. The time comes along too.
    ASSERT_EQ(pCopy->Set(*pSource), ERR_NOERROR);
    // Shared locks, because both are held at once on what is one and the same buffer.
    vexo::dava::ant::object_ptr_shared_locked<const ISampleBuffer> pSourceBuffer;
    vexo::dava::ant::object_ptr_shared_locked<const ISampleBuffer> pCopyBuffer;
    ASSERT_EQ(pSource->Lock(pSourceBuffer), ERR_NOERROR);
    ASSERT_EQ(pCopy->Lock(pCopyBuffer), ERR_NOERROR);
    EXPECT_EQ(pCopyBuffer.Get(), pSourceBuffer.Get());
    EXPECT_EQ(pCopy->GetTime(), 7);
}

TEST_F(SamplePoolTest, TracingChangesNothing)
{
    // Built by hand because Start has no parameter for tracing, and the property is to be set
    // before the initialisation.
    m_pPool = make_object_ptr<cSamplePool>();
    vexo::base::ant::IConfiguration& oConfiguration = *m_pPool;
    ASSERT_EQ(vexo::base::ant::set_property<tBool>(oConfiguration, "trace_samples", true), ERR_NOERROR);
    ASSERT_EQ(vexo::base::ant::set_property<tUInt64>(oConfiguration, "preallocation_count", 3), ERR_NOERROR);
    ASSERT_EQ(Service().SetState(IService::Initialized), ERR_NOERROR);
    {
        const object_ptr<ISample> pSample = Take();
        EXPECT_EQ(pSample->GetFlags(), 0x400u);
        EXPECT_EQ(Usage(), tUsage(1, 2));
    }
    EXPECT_EQ(Usage(), tUsage(0, 3));
    EXPECT_TRUE(m_oLog.Messages(vexo_util::log::Warning).empty());
    EXPECT_TRUE(m_oLog.Messages(vexo_util::log::Error).empty());
}

TEST_F(SamplePoolTest, SamplesStillOutAreReportedAndComeBackLateWithoutHarm)
{
    Start(4);
    std::vector<object_ptr<ISample>> vecHeld = {Take(), Take()};
    {
        // One of the two held samples gets a buffer and the other stays without, so the late
        // return at the end covers both cases. The scope releases the lock again.
        vexo::dava::ant::object_ptr_locked<ISampleBuffer> pBuffer;
        ASSERT_EQ(vecHeld[0]->WriteLock(pBuffer, 40), ERR_NOERROR);
    }
    // Only leaving RL_StreamingGraph (phase 8) warns.
    for (tUInt32 ui32Phase : {1u, 2u, 4u})
    {
        EXPECT_EQ(m_pPool->ServiceEvent(5, 3, ui32Phase, nullptr, 0), ERR_NOERROR);
    }
    // The right phase with another level: both the level, 3, and the phase, 8, have to match
    // before anything is reported.
    EXPECT_EQ(m_pPool->ServiceEvent(5, 2, 8, nullptr, 0), ERR_NOERROR);
    EXPECT_TRUE(m_oLog.Messages(vexo_util::log::Warning).empty());
    EXPECT_EQ(m_pPool->ServiceEvent(5, 3, 8, nullptr, 0), ERR_NOERROR);
    EXPECT_EQ(m_oLog.Messages(vexo_util::log::Warning),
              std::vector<std::string>{"There are still 2 samples referenced."});
    // Cleared so that the next check sees just what the shutdown reports. The text is the same as
    // before, but it now arrives as an error instead of a warning.
    m_oLog.Clear();
    EXPECT_EQ(Service().SetState(IService::Deinitialized), ERR_NOERROR);
    EXPECT_EQ(m_oLog.Messages(vexo_util::log::Error),
              std::vector<std::string>{"There are still 2 samples referenced."});
    EXPECT_FALSE(m_pPool->GetFactory());

    // The runtime knows no sample class any more.
    object_ptr<IObject> pObject;
    EXPECT_EQ(m_oRuntime.Runtime().CreateInstance(s_strSampleCID, pObject, ""), ERR_NO_CLASS);
    // The late samples are deleted; their factory is gone (the sanitizer
    // build reports any touch of it).
    vecHeld.clear();
}

TEST_F(SamplePoolTest, APoolWithNothingOutStaysQuiet)
{
    Start(2);
    // The result is dropped at once, so the sample has been used and is back in stock. Having been
    // handed out earlier is no reason for a report.
    Take();
    EXPECT_EQ(m_pPool->ServiceEvent(5, 3, 8, nullptr, 0), ERR_NOERROR);
    EXPECT_EQ(Service().SetState(IService::Deinitialized), ERR_NOERROR);
    EXPECT_TRUE(m_oLog.Messages(vexo_util::log::Warning).empty());
    EXPECT_TRUE(m_oLog.Messages(vexo_util::log::Error).empty());
}

TEST_F(SamplePoolTest, TheInitialisationFailsWithoutAMemoryAllocatorOrWithTheClassTaken)
{
    {
        SCOPED_TRACE("no memory allocator");
        // The fixture's runtime already holds an allocator, so this case needs a bare one. It ends
        // with the block, and the next case works with the fixture's runtime again.
        cInstalledRuntime oRuntime;
        const object_ptr<cSamplePool> pPool = make_object_ptr<cSamplePool>();
        IService& oService = *pPool;
        const tResult oResult = oService.SetState(IService::Initialized);
        EXPECT_EQ(oResult, ERR_NOT_FOUND);
        EXPECT_TRUE(contains(oResult.GetDescription(), "No object with the requested interface found:"))
            << oResult.GetDescription();
        EXPECT_EQ(oService.GetState(), IService::Deinitialized);
        // This failure comes before any stock is built, unlike the one below, where the counts
        // read (0, 256).
        EXPECT_EQ(usage_of(pPool->GetFactory()), tUsage(0, 0));
        object_ptr<IObject> pObject;
        EXPECT_EQ(oRuntime.Runtime().CreateInstance(s_strSampleCID, pObject, ""), ERR_NO_CLASS);
    }
    {
        SCOPED_TRACE("class taken");
        // An ordinary factory for the default sample, which occupies the class id before the pool
        // tries to register its own.
        const object_ptr<const IClassFactory> pOther(
            make_object_ptr<vexo::dava::ant::class_factory<vexo::streaming::ant::cSample>>());
        ASSERT_EQ(m_oRuntime.Runtime().RegisterClassFactory(pOther, 0), ERR_NOERROR);
        m_pPool = make_object_ptr<cSamplePool>();
        const tResult oResult = Service().SetState(IService::Initialized);
        EXPECT_TRUE(oResult.IsFailed());
        EXPECT_TRUE(contains(oResult.GetDescription(),
                             "The class sample.streaming.vexo.cid can not be registered twice!"))
            << oResult.GetDescription();
        EXPECT_EQ(Service().GetState(), IService::Deinitialized);
        // The stock it built stays until the service goes.
        EXPECT_EQ(Usage(), tUsage(0, 256));
        EXPECT_EQ(m_oRuntime.Runtime().UnregisterClassFactory(pOther), ERR_NOERROR);
        // Lets the pool go here, stock included, so TearDown finds no pool to deinitialise.
        m_pPool.Reset();
    }
}

} // namespace
} // namespace sample_pool_test
