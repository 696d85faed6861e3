/*
 * Runs the pooled sample factory as a system service. The constructor makes the factory and
 * exposes its settings as properties, ServiceInit fills its stock and registers it with the
 * runtime, and ServiceShutdown undoes this in reverse. The member m_bRegistered keeps registration
 * and its removal paired, however often either path runs. After the shutdown m_pFactory is empty,
 * so a second initialisation is refused and the usage report does nothing.
 */
#include <vexosamplepool/sample_pool.h>

#include <vexosamplepool/sample_buffer_factory.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/make_counted.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/core/string.h>
#include <vexo_util/std/log.h>

#define VEXOSAMPLEPOOL_STRINGIFY_DETAIL(s_value) #s_value
#define VEXOSAMPLEPOOL_STRINGIFY(s_value) VEXOSAMPLEPOOL_STRINGIFY_DETAIL(s_value)
#define VEXOSAMPLEPOOL_SOURCE __FILE__ "(" VEXOSAMPLEPOOL_STRINGIFY(__LINE__) ")"

namespace vexo
{
namespace system
{
namespace ant
{
namespace
{

// ServiceEvent compares the first three values together; the last one is the default run level set
// in the constructor.
constexpr tInt32 s_nRunLevelEvent = 5;
constexpr tUInt32 s_ui32StreamingGraph = 3;
constexpr tUInt32 s_ui32PhaseLowered = 8;
constexpr tInt8 s_nRunLevelSession = 2;

tResult annotated(const tResult& i_oResult, tInt32 i_nLine, const tChar* i_strFunction)
{
    return dava::kiwi::detail::annotate_result(i_oResult, __FILE__, i_nLine, i_strFunction, "");
}

/// Throws a failed registration, which the class factory turns into its
/// result.
tVoid check_registration(const tResult& i_oResult)
{
    if (i_oResult.IsFailed())
    {
        throw annotated(i_oResult, __LINE__, "cSamplePool");
    }
}

} // namespace

cSamplePool::cSamplePool() : m_pFactory(dava::ant::make_counted<cPooledSampleFactory>())
{
    if (!m_pFactory)
    {
        throw tResult(ERR_MEMORY, "No memory for the pooled sample factory", __LINE__, __FILE__,
                      "cSamplePool");
    }
    // The registered variables are the factory's own members. Init reads the count when it fills
    // the stock, so it must be set before ServiceInit; allocate_dynamically is read each time a
    // sample is wanted and the stock is empty.
    cPooledSampleFactory& oFactory = *m_pFactory;
    oFactory.m_nPreallocationCount.SetDescription("The amount of Samples which should be pre-allocated.");
    check_registration(RegisterPropertyVariable("preallocation_count", oFactory.m_nPreallocationCount));
    oFactory.m_bAllocateDynamically.SetDescription("If enabled the memory will be allocated dynamically.");
    check_registration(RegisterPropertyVariable("allocate_dynamically", oFactory.m_bAllocateDynamically));
    oFactory.m_bTraceSamples.SetDescription(
        "Optional sample logging regarding life-cycle, ref/unref and currently used amount (not "
        "implemented yet).");
    check_registration(RegisterPropertyVariable("trace_samples", oFactory.m_bTraceSamples));

    SetDefaultRunlevel(s_nRunLevelSession);
    SetDescription("Use this System Service to extend the VEXO System with pre-allocation for a set "
                   "of samples.");
    SetHelpLink("$(VEXO_DIR)/doc/vexo_html/page_sample_pool_plugin.html#section_sample_pool");
}

cSamplePool::~cSamplePool()
{
    // The runtime must not route samples to a factory whose properties are
    // going.
    UnregisterFactory();
}

tResult cSamplePool::ServiceInit()
{
    const tResult oBase = cVEXOService::ServiceInit();
    if (oBase.IsFailed())
    {
        return annotated(oBase, __LINE__, "ServiceInit");
    }
    if (!m_pFactory)
    {
        return tResult(ERR_INVALID_STATE, "The sample pool has been shut down", __LINE__, __FILE__,
                       "ServiceInit");
    }
    // The stock is filled before the factory is registered, so the runtime cannot ask it for a
    // sample while Init is still adding to the stock.
    const tResult oInit = m_pFactory->Init();
    if (oInit.IsFailed())
    {
        return annotated(oInit, __LINE__, "ServiceInit");
    }
    if (!m_bRegistered)
    {
        if (_runtime == nullptr)
        {
            return tResult(ERR_NOT_INITIALIZED, "No runtime to register the sample factory with",
                           __LINE__, __FILE__, "ServiceInit");
        }
        const tResult oRegistered = _runtime->RegisterClassFactory(
            dava::ant::object_ptr<const dava::ant::IClassFactory>(m_pFactory), 0);
        if (oRegistered.IsFailed())
        {
            return annotated(oRegistered, __LINE__, "ServiceInit");
        }
        // Set only after the runtime has accepted the factory; UnregisterFactory relies on it and
        // leaves a refused factory alone.
        m_bRegistered = true;
    }
    return ERR_NOERROR;
}

tResult cSamplePool::ServiceShutdown()
{
    // The order matters. Unregistering comes first, so that the runtime stops asking this factory
    // for samples, and it needs m_pFactory; the report needs the factory too, so the reset follows
    // both.
    UnregisterFactory();
    ReportSamplesInUse(vexo_util::log::Error);
    // The factory ends here unless samples still hold its buffer factory.
    m_pFactory.Reset();
    // A buffer that is still out keeps its bytes, but with no allocator set it can no longer grow:
    // Reserve then fails with ERR_NOT_INITIALIZED.
    cSampleBufferFactory::ClearMemoryManagerReferences();
    return cVEXOService::ServiceShutdown();
}

tResult cSamplePool::ServiceEvent(tInt32 i_nEventId, tUInt32 i_ui32Param1, tUInt32 i_ui32Param2,
                                  tVoid* i_pvData, tInt32 i_szData)
{
    const tResult oBase =
        cVEXOService::ServiceEvent(i_nEventId, i_ui32Param1, i_ui32Param2, i_pvData, i_szData);
    if (oBase.IsFailed())
    {
        return oBase;
    }
    // All three values must match: event 5 with level 3 and phase 8 reports, while the same event
    // with level 2 does not.
    if (i_nEventId == s_nRunLevelEvent && i_ui32Param1 == s_ui32StreamingGraph &&
        i_ui32Param2 == s_ui32PhaseLowered)
    {
        ReportSamplesInUse(vexo_util::log::Warning);
    }
    return ERR_NOERROR;
}

tVoid cSamplePool::UnregisterFactory()
{
    if (m_bRegistered && _runtime != nullptr && m_pFactory)
    {
        _runtime->UnregisterClassFactory(dava::ant::object_ptr<const dava::ant::IClassFactory>(m_pFactory));
    }
    // Cleared even when there was nothing to call, so the destructor's call after a shutdown does
    // nothing.
    m_bRegistered = false;
}

tVoid cSamplePool::ReportSamplesInUse(tUInt8 i_nLevel) const
{
    if (!m_pFactory)
    {
        return;
    }
    tUInt32 nUsed = 0;
    tUInt32 nCached = 0;
    m_pFactory->GetCacheUsage(nUsed, nCached);
    if (nUsed != 0)
    {
        // The formatted string is a temporary that lives until the end of this full expression, so
        // the pointer from GetPtr holds for the whole call.
        vexo_util::log::add_entry(
            i_nLevel,
            vexo_util::cString::Format("There are still %d samples referenced.", static_cast<tInt32>(nUsed))
                .GetPtr(),
            VEXOSAMPLEPOOL_SOURCE);
    }
}

// Returns a further reference: a caller that keeps it keeps the factory alive past
// ServiceShutdown, though no longer registered.
dava::ant::object_ptr<cPooledSampleFactory> cSamplePool::GetFactory() const
{
    return m_pFactory;
}

// This and the three functions below look their answer up by the type cSamplePool, so a derived
// class without its own overrides would still report the pool's data.
const tChar* cSamplePool::GetCID() const
{
    return dava::ant::get_class_id<cSamplePool>();
}

const tChar* cSamplePool::GetCLabel() const
{
    return dava::ant::get_class_label<cSamplePool>();
}

dava::ant::iterator_adapter<const dava::ant::tDependencyDescription, dava::ant::pointer_iterator>
cSamplePool::GetCDependencies() const
{
    return dava::ant::get_class_dependencies<cSamplePool>();
}

dava::ant::iterator_adapter<const dava::ant::tNamedVersion, dava::ant::pointer_iterator>
cSamplePool::GetCVersions() const
{
    return dava::ant::get_class_versions<cSamplePool>();
}

} // namespace ant
} // namespace system
} // namespace vexo
