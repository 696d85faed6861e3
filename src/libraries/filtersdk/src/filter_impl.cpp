/*
 * Joins a graph object with the filter level machine, so that a state change drives the pins and
 * bindings. SetState holds the state lock while SetLevel moves to the wanted state through the
 * Init, Start, Stop and Shutdown steps. Start activates the pins, Stop deactivates them, and
 * Shutdown cuts the bindings at its graph-ready stage. The template is instantiated here for the
 * flash and the hollow graph object.
 */
#include <vexofiltersdk/filter_versions.h>

#include <vexostreaming3/data_binding.h>
#include <vexostreaming3/interface_binding.h>
#include <vexostreaming3/runtime_behaviour.h>

#include <vexo_dava/exceptions.h>

#include <mutex>
#include <utility>

namespace vexo
{
namespace filter
{
namespace detail
{

namespace
{

constexpr const tChar* g_strSource = "src/libraries/filtersdk/src/filter_impl";

} // namespace

template <typename GRAPH_OBJECT>
class graph_object_filter<GRAPH_OBJECT>::cImplementation
{
public:
    /// Held for a whole state change; recursive, so that a step may call
    /// back into the filter.
    std::recursive_mutex m_oStateLock;
};

template <typename GRAPH_OBJECT>
graph_object_filter<GRAPH_OBJECT>::graph_object_filter() : m_pImplementation(new cImplementation())
{
}

template <typename GRAPH_OBJECT>
graph_object_filter<GRAPH_OBJECT>::~graph_object_filter()
{
    // The derived parts are already destroyed here, so their overrides of the steps no longer run.
    // A filter with steps of its own has to shut down in its own destructor.
    graph_object_filter::SetState(tFilterState::State_Shutdown);
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::SetState(tFilterState eState)
{
    try
    {
        // Declared inside the try block, so the lock is released before the handler turns an
        // exception into a result.
        std::lock_guard<std::recursive_mutex> oLock(m_pImplementation->m_oStateLock);
        return SetLevel(eState);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(g_strSource, __LINE__, "SetState");
    }
}

template <typename GRAPH_OBJECT>
typename graph_object_filter<GRAPH_OBJECT>::tFilterState
graph_object_filter<GRAPH_OBJECT>::GetState() const
{
    return GetLevel();
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::Init(tInitStage eStage)
{
    return streaming::ant::cFilterLevelmachine::Init(eStage);
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::Start()
{
    // The virtual ActivatePins: a derived filter's override takes part.
    const tResult oResult = this->ActivatePins();
    if (oResult.IsFailed())
    {
        return dava::kiwi::detail::annotate_result(oResult, g_strSource, __LINE__, "Start", "");
    }
    return ERR_NOERROR;
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::Stop()
{
    this->DeactivatePins();
    return ERR_NOERROR;
}

template <typename GRAPH_OBJECT>
tResult graph_object_filter<GRAPH_OBJECT>::Shutdown(tInitStage eStage)
{
    // The connections are cut before the level machine takes its own step of this stage; other
    // stages go straight to it.
    if (eStage == tInitStage::StageGraphReady)
    {
        streaming::ant::cDataBinding::Disconnect();
        streaming::ant::cInterfaceBinding::Unbind();
    }
    return streaming::ant::cFilterLevelmachine::Shutdown(eStage);
}

// cImplementation is defined only in this source file, so the members have to be instantiated
// here. A further graph object type needs a line of its own.
template class graph_object_filter<flash::cGraphObject>;
template class graph_object_filter<hollow::cGraphObject>;

} // namespace detail

namespace flash
{

cFilter::cFilter() = default;
cFilter::~cFilter() = default;

} // namespace flash

namespace hollow
{

cFilter::cFilter() = default;
cFilter::~cFilter() = default;

} // namespace hollow
} // namespace filter
} // namespace vexo
