/*
 * Implements the state handling of sample streaming sinks and sources as one template over the
 * service interface, its direction and the graph object. SetState takes the state lock and lets
 * the level machine move to the wanted state; StartStreaming and StopStreaming activate and
 * deactivate the pins of the data binding. Exceptions thrown during a state change are turned into
 * results.
 */
#include <vexofiltersdk/sample_streaming_service.h>

#include <vexofiltersdk/sample_streaming_sink.h>
#include <vexofiltersdk/sample_streaming_source.h>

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

template <typename SERVICE, typename DIRECTION, typename GRAPH_OBJECT>
class sample_streaming_service<SERVICE, DIRECTION, GRAPH_OBJECT>::cImplementation
{
public:
    /// Held for a whole state change; recursive, so that a step may call
    /// back into the service.
    std::recursive_mutex m_oStateLock;
};

template <typename SERVICE, typename DIRECTION, typename GRAPH_OBJECT>
sample_streaming_service<SERVICE, DIRECTION, GRAPH_OBJECT>::sample_streaming_service()
    : m_pImplementation(new cImplementation())
{
}

// Shuts down in the destructor body, while the lock in m_pImplementation still exists. Derived
// parts are already destroyed by then, so their overrides play no part; a derived class that needs
// them has to shut down in its own destructor.
template <typename SERVICE, typename DIRECTION, typename GRAPH_OBJECT>
sample_streaming_service<SERVICE, DIRECTION, GRAPH_OBJECT>::~sample_streaming_service()
{
    sample_streaming_service::SetState(streaming::ant::IStreamingService::State_Shutdown);
}

template <typename SERVICE, typename DIRECTION, typename GRAPH_OBJECT>
tResult sample_streaming_service<SERVICE, DIRECTION, GRAPH_OBJECT>::Init()
{
    return streaming::ant::streaming_level_machine::Init();
}

template <typename SERVICE, typename DIRECTION, typename GRAPH_OBJECT>
tResult sample_streaming_service<SERVICE, DIRECTION, GRAPH_OBJECT>::StartStreaming()
{
    // The data binding's own operation, not a derived service's override;
    // it turns a throwing pin into a failure.
    const tResult oResult = streaming::ant::cDataBinding::ActivatePins();
    if (oResult.IsFailed())
    {
        return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, "StartStreaming",
                                                   "");
    }
    return ERR_NOERROR;
}

template <typename SERVICE, typename DIRECTION, typename GRAPH_OBJECT>
tResult sample_streaming_service<SERVICE, DIRECTION, GRAPH_OBJECT>::StopStreaming()
{
    streaming::ant::cDataBinding::DeactivatePins();
    return ERR_NOERROR;
}

template <typename SERVICE, typename DIRECTION, typename GRAPH_OBJECT>
tResult sample_streaming_service<SERVICE, DIRECTION, GRAPH_OBJECT>::SetState(tStreamingState eState)
{
    try
    {
        // Taken inside the try block, so that a failure to lock also comes back as a result.
        std::lock_guard<std::recursive_mutex> oLock(m_pImplementation->m_oStateLock);
        return SetLevel(eState);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "SetState");
    }
}

template <typename SERVICE, typename DIRECTION, typename GRAPH_OBJECT>
typename sample_streaming_service<SERVICE, DIRECTION, GRAPH_OBJECT>::tStreamingState
sample_streaming_service<SERVICE, DIRECTION, GRAPH_OBJECT>::GetState()
{
    // Does not take the state lock, so a call from another thread does not wait on it for a
    // running state change.
    return GetLevel();
}

using streaming::ant::ISampleStreamingSink;
using streaming::ant::ISampleStreamingSource;
using streaming::ant::IStreamingSink;
using streaming::ant::IStreamingSource;

// The member definitions stand in this source file, so only combinations instantiated here are
// available to others: sink and source, each with both graph objects. A further combination needs
// its own line.
template class sample_streaming_service<ISampleStreamingSink, IStreamingSink, flash::cGraphObject>;
template class sample_streaming_service<ISampleStreamingSink, IStreamingSink, hollow::cGraphObject>;
template class sample_streaming_service<ISampleStreamingSource, IStreamingSource,
                                        flash::cGraphObject>;
template class sample_streaming_service<ISampleStreamingSource, IStreamingSource,
                                        hollow::cGraphObject>;

} // namespace detail
} // namespace filter
} // namespace vexo
