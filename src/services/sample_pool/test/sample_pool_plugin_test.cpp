// End to end: the host runtime loads vexo_memory and vexo_sample_pool,
// makes both services at RL_Session and rises to RL_StreamingGraph; samples
// made with alloc_sample, as every writer makes them, travel through a
// sample stream from a writer to a reader. They are pooled samples with
// pooled buffers whose memory comes from the memory service's pools. When
// the level is left with a sample still held, the pool warns once (and the
// memory service for its block); without, nothing is reported. At
// RL_Shutdown both plug-ins are unloaded.
#include "support/sample_pool_test_support.h"

#include <vexostreaming3/pin.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplereader.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/samplewriter.h>
#include <vexostreaming3/testing/connect_pins.h>

#include <vexobase/vexo_runtime.h>

#include <vexo_dava/interfaces/class_factory_intf.h>
#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/interfaces/service_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_locked.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <string>
#include <vector>

namespace sample_pool_test
{
namespace
{

using vexo::base::ant::IRunnable;
using vexo::dava::ant::IClassFactory;
using vexo::dava::ant::IPluginInfo;
using vexo::dava::ant::IService;
using vexo::dava::ant::object_ptr_locked;
using vexo::dava::ant::object_ptr_shared_locked;
using vexo::streaming::ant::IInPin;
using vexo::streaming::ant::IOutPin;
using vexo::streaming::ant::ISample;
using vexo::streaming::ant::ISampleBuffer;
using vexo::streaming::ant::ISampleBufferFactory;
using vexo::streaming::ant::ISampleStream;
using vexo::streaming::ant::ITriggerPipeItem;
typedef std::pair<tUInt32, tUInt32> tUsage;
namespace streaming = vexo::streaming::ant;

bool is_loaded(const char* strFile)
{
    void* pHandle = dlopen(strFile, RTLD_LAZY | RTLD_NOLOAD);
    if (pHandle != nullptr)
    {
        dlclose(pHandle);
    }
    return pHandle != nullptr;
}

/// The host runtime as the program's _runtime while it lives.
class cHostRuntime : public vexo::base::ant::cVEXORuntime
{
public:
    cHostRuntime() : m_pPrevious(_runtime) { _runtime = this; }
    ~cHostRuntime() override { _runtime = m_pPrevious; }

private:
    vexo::dava::ant::IRuntime* m_pPrevious;
};

/// A writer on an output pin and a reader on an input pin, joined over one
/// stream with the trigger wired: a trigger of the output pin hands the
/// written samples to the reader on the triggering thread.
class cStreamPath
{
public:
    cStreamPath()
    {
        const auto pOut = make_object_ptr<streaming::cOutPin>("out");
        const auto pIn = make_object_ptr<streaming::cInPin>("in");
        m_oWriter.ResetPin(pOut);
        m_oReader.ResetPin(pIn);
        m_pOut = object_ptr<IOutPin>(pOut);
        m_pIn = object_ptr<IInPin>(pIn);
        EXPECT_EQ(vexo::streaming::testing::connect_pins(m_pOut, m_pIn, m_pStream, true), ERR_NOERROR);
    }

    ~cStreamPath()
    {
        // The trigger wiring is a reference cycle: taken down as a graph would.
        m_pOut->SetInactive();
        m_pIn->SetInactive();
        m_pOut->UnregisterSubItem(object_ptr<ITriggerPipeItem>(m_pStream));
        m_pStream->UnregisterSubItem(object_ptr<ITriggerPipeItem>(m_pIn));
        m_pOut->Disconnect();
        m_pIn->Disconnect();
    }

    /// Writes and triggers; the sample the reader got.
    object_ptr<const ISample> Send(const object_ptr<ISample>& pSample, tTimeStamp tmTime)
    {
        m_oWriter << object_ptr<const ISample>(pSample);
        EXPECT_EQ(m_pOut->Run(tmTime, IRunnable::RUN_TRIGGER, nullptr, 0), ERR_NOERROR);
        object_ptr<const ISample> pRead;
        EXPECT_EQ(m_oReader.GetNextSample(pRead), ERR_NOERROR);
        return pRead;
    }

private:
    object_ptr<IOutPin> m_pOut;
    object_ptr<IInPin> m_pIn;
    object_ptr<ISampleStream> m_pStream;
    streaming::cSampleWriter m_oWriter;
    // Keeps no last sample: every sample held is one the test holds.
    streaming::sample_reader<streaming::cDynamicSampleReaderQueue, false> m_oReader;
};

/// The counts of the class factory that answers ICacheStatus: the pool's.
tUsage sample_usage(vexo::dava::ant::IRuntime& oRuntime)
{
    vexo::dava::ant::object_enum<const IClassFactory> oFactories;
    EXPECT_EQ(oRuntime.GetClassFactories(oFactories), ERR_NOERROR);
    for (const auto& pFactory : oFactories)
    {
        const ICacheStatus* pStatus = vexo::dava::ant::dava_cast<const ICacheStatus*>(pFactory.Get());
        if (pStatus != nullptr)
        {
            return usage_of(*pStatus);
        }
    }
    ADD_FAILURE() << "no pooled sample factory registered";
    return tUsage(~0u, ~0u);
}

/// A pooled sample of 100 marked bytes; its buffer factory through @p o_pBuffers.
object_ptr<ISample> marked_sample(tTimeStamp tmTime, object_ptr<ISampleBufferFactory>& o_pBuffers)
{
    object_ptr<ISample> pSample;
    EXPECT_EQ(streaming::alloc_sample(pSample, tmTime), ERR_NOERROR);
    EXPECT_EQ(pSample->GetSampleBufferFactory(o_pBuffers), ERR_NOERROR);
    object_ptr_locked<ISampleBuffer> pBuffer;
    EXPECT_EQ(pSample->WriteLock(pBuffer, 100), ERR_NOERROR);
    // 100 bytes take one block of the memory service's 128-byte pool.
    EXPECT_EQ(pBuffer->GetCapacity(), 128u);
    std::memset(pBuffer->GetPtr(), static_cast<int>(tmTime & 0xFF), 100);
    return pSample;
}

bool carries_mark(const object_ptr<const ISample>& pSample)
{
    object_ptr_shared_locked<const ISampleBuffer> pBuffer;
    if (!pSample || pSample->Lock(pBuffer).IsFailed() || pBuffer->GetSize() != 100)
    {
        return false;
    }
    const tUInt8* pBytes = static_cast<const tUInt8*>(pBuffer->GetPtr());
    for (int n = 0; n < 100; ++n)
    {
        if (pBytes[n] != static_cast<tUInt8>(pSample->GetTime() & 0xFF))
        {
            return false;
        }
    }
    return true;
}

TEST(SamplePoolPluginTest, SamplesOfAStreamComeFromThePoolAndItsMemoryThroughTheRunLevels)
{
    cLogCapture oLog;
    cHostRuntime oRuntime;
    object_ptr<IPluginInfo> pMemoryPlugin;
    object_ptr<IPluginInfo> pPoolPlugin;
    ASSERT_EQ(oRuntime.RegisterPlugin(VEXO_MEMORY_PLUGIN, 1, pMemoryPlugin, 0), ERR_NOERROR);
    ASSERT_EQ(oRuntime.RegisterPlugin(VEXO_SAMPLE_POOL_PLUGIN, 1, pPoolPlugin, 0), ERR_NOERROR);
    EXPECT_STREQ(pPoolPlugin->GetPlugin()->GetLabel(), "VEXO Sample Pool Service Plugin");
    oLog.Follow(pMemoryPlugin->GetPlugin());
    oLog.Follow(pPoolPlugin->GetPlugin());
    {
        for (const char* strClass : {"memory_allocator.service.vexo.cid", "sample_pool.service.vexo.cid"})
        {
            SCOPED_TRACE(strClass);
            object_ptr<IObject> pService;
            ASSERT_EQ(oRuntime.CreateInstance(strClass, pService, strClass), ERR_NOERROR);
            ASSERT_EQ(oRuntime.RegisterObject(pService, strClass, 2, 0), ERR_NOERROR);
        }
        ASSERT_EQ(oRuntime.SetRunLevel(2, true), ERR_NOERROR);
        EXPECT_EQ(sample_usage(oRuntime), tUsage(0, 256));

        ASSERT_EQ(oRuntime.SetRunLevel(3, true), ERR_NOERROR);
        object_ptr<ISampleBufferFactory> pBuffers;
        {
            cStreamPath oPath;
            object_ptr<const ISample> pHeld;
            for (tTimeStamp tmTime = 1; tmTime <= 10; ++tmTime)
            {
                const object_ptr<ISample> pSample = marked_sample(tmTime, pBuffers);
                // The buffers are the pool's: they count themselves.
                EXPECT_NE(vexo::dava::ant::dava_cast<const ICacheStatus*>(pBuffers.Get()), nullptr);
                const object_ptr<const ISample> pRead = oPath.Send(pSample, tmTime);
                EXPECT_EQ(pRead.Get(), pSample.Get());
                EXPECT_TRUE(carries_mark(pRead));
                pHeld = pRead;
            }
            EXPECT_EQ(sample_usage(oRuntime), tUsage(1, 255));
            EXPECT_EQ(usage_of(pBuffers).first, 1u);

            oLog.Clear();
            ASSERT_EQ(oRuntime.SetRunLevel(2, true), ERR_NOERROR);
            EXPECT_EQ(oLog.Count(vexo_util::log::Warning, "There are still 1 samples referenced."), 1u);
            EXPECT_EQ(oLog.Count(vexo_util::log::Warning,
                                 "There are still 1 blocks allocated in block allocator with block "
                                 "size 128, waiting for the memory to be released."),
                      1u);
            EXPECT_EQ(oLog.Count(vexo_util::log::Warning, "There are still"), 2u);
            // The pool memory it holds goes back where it came from.
            EXPECT_TRUE(carries_mark(pHeld));
            pHeld.Reset();
            EXPECT_EQ(sample_usage(oRuntime), tUsage(0, 256));

            ASSERT_EQ(oRuntime.SetRunLevel(3, true), ERR_NOERROR);
            for (tTimeStamp tmTime = 20; tmTime < 23; ++tmTime)
            {
                EXPECT_TRUE(carries_mark(oPath.Send(marked_sample(tmTime, pBuffers), tmTime)));
            }
            oLog.Clear();
            ASSERT_EQ(oRuntime.SetRunLevel(2, true), ERR_NOERROR);
            EXPECT_EQ(oLog.Count(vexo_util::log::Warning, "There are still"), 0u);
        }
        EXPECT_EQ(usage_of(pBuffers), tUsage(0, 256));
        pBuffers.Reset();
        EXPECT_EQ(sample_usage(oRuntime), tUsage(0, 256));
        oLog.Clear();
        ASSERT_EQ(oRuntime.SetRunLevel(1, true), ERR_NOERROR);
        EXPECT_EQ(oLog.Count(vexo_util::log::Error, "There are still"), 0u);
    }
    EXPECT_TRUE(is_loaded(VEXO_SAMPLE_POOL_PLUGIN));
    ASSERT_EQ(oRuntime.SetRunLevel(0, true), ERR_NOERROR);
    pMemoryPlugin.Reset();
    pPoolPlugin.Reset();
    EXPECT_FALSE(is_loaded(VEXO_SAMPLE_POOL_PLUGIN));
    EXPECT_FALSE(is_loaded(VEXO_MEMORY_PLUGIN));
}

} // namespace
} // namespace sample_pool_test
