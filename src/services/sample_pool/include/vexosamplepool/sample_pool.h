// The sample pool service of the plug-in vexo_sample_pool. From its
// initialisation (at RL_Session by default) it answers the sample class
// identifier for the runtime, so every default sample of the process comes
// from its stock and goes back there, with no change to the code that makes
// samples. It needs the memory allocator service (IMemoryAllocator)
// registered by then: the pooled buffers take their memory from it.
//
// Properties: "preallocation_count" (samples and buffers stocked at
// initialisation, 256), "allocate_dynamically" (new samples when the stock
// is empty, true), "trace_samples" (no effect, false). Samples still out
// are reported when RL_StreamingGraph has been left (warning) and when the
// service shuts down (error).
#ifndef VEXOSAMPLEPOOL_SAMPLE_POOL_H
#define VEXOSAMPLEPOOL_SAMPLE_POOL_H

#include <vexosamplepool/pooled_sample_factory.h>

#include <vexosystemsdk/memory_allocator_intf.h>
#include <vexosystemsdk/vexo_service.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace system
{
namespace ant
{

class cSamplePool : public cVEXOService
{
public:
    VEXO_DAVA_CLASS_INFO(cSamplePool, "sample_pool.service.vexo.cid", "VEXO Sample Pool Service");
    VEXO_DAVA_CLASS_DEPENDENCIES(cSamplePool,
                                 dava::ant::require_interface<services::ant::IMemoryAllocator>);

    cSamplePool();
    /// Takes the factory back from the runtime if shutdown never ran.
    ~cSamplePool() override;

    /// Reports samples still out after RL_StreamingGraph was left (event 5,
    /// level 3, phase 8); always succeeds.
    tResult ServiceEvent(tInt32 i_nEventId, tUInt32 i_ui32Param1, tUInt32 i_ui32Param2,
                         tVoid* i_pvData, tInt32 i_szData) override;

    /// The pool's class information, not the base's.
    const tChar* GetCID() const override;
    const tChar* GetCLabel() const override;
    dava::ant::iterator_adapter<const dava::ant::tDependencyDescription, dava::ant::pointer_iterator>
    GetCDependencies() const override;
    dava::ant::iterator_adapter<const dava::ant::tNamedVersion, dava::ant::pointer_iterator>
    GetCVersions() const override;

    /// The factory of pooled samples; empty after the shutdown.
    dava::ant::object_ptr<cPooledSampleFactory> GetFactory() const;

protected:
    tResult ServiceInit() override;
    tResult ServiceShutdown() override;

private:
    tVoid UnregisterFactory();
    tVoid ReportSamplesInUse(tUInt8 i_nLevel) const;

    dava::ant::object_ptr<cPooledSampleFactory> m_pFactory;
    tBool m_bRegistered = false;
};

} // namespace ant
} // namespace system
} // namespace vexo

#endif // VEXOSAMPLEPOOL_SAMPLE_POOL_H
