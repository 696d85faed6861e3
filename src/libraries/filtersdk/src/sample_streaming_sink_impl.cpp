/*
 * Gives a streaming sink its states and its pin handling, for both graph object classes. A state
 * change runs under one lock through SetLevel, and the start and stop steps act on the pins of the
 * data binding. Failures come back as results, whether they were returned or thrown. The concrete
 * sink classes of both namespaces get their constructors and destructors at the end.
 */
#include <vexofiltersdk/sample_streaming_sink.h>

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

template <typename GRAPH_OBJECT>
class sample_streaming_sink<GRAPH_OBJECT>::cImplementation
{
public:
    /// Held for a whole state change; recursive, so that a step may call
    /// back into the sink.
    std::recursive_mutex m_oStateLock;
};

template <typename GRAPH_OBJECT>
sample_streaming_sink<GRAPH_OBJECT>::sample_streaming_sink()
    : m_pImplementation(new cImplementation())
{
}

// The qualified call stays with this class's SetState and avoids virtual dispatch. Since SetState
// turns exceptions into a result, which is dropped here, a failed shutdown does not throw out of
// the destructor.
template <typename GRAPH_OBJECT>
sample_streaming_sink<GRAPH_OBJECT>::~sample_streaming_sink()
{
    sample_streaming_sink::SetState(streaming::ant::IStreamingService::State_Shutdown);
}

template <typename GRAPH_OBJECT>
tResult sample_streaming_sink<GRAPH_OBJECT>::Init()
{
    return streaming::ant::streaming_level_machine::Init();
}

template <typename GRAPH_OBJECT>
tResult sample_streaming_sink<GRAPH_OBJECT>::StartStreaming()
{
    // The data binding's own operation, not a derived sink's override.
    const tResult oResult = streaming::ant::cDataBinding::ActivatePins();
    if (oResult.IsFailed())
    {
        return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, "StartStreaming",
                                                   "");
    }
    return ERR_NOERROR;
}

template <typename GRAPH_OBJECT>
tResult sample_streaming_sink<GRAPH_OBJECT>::StopStreaming()
{
    streaming::ant::cDataBinding::DeactivatePins();
    return ERR_NOERROR;
}

template <typename GRAPH_OBJECT>
tResult sample_streaming_sink<GRAPH_OBJECT>::SetState(tStreamingState eState)
{
    try
    {
        std::lock_guard<std::recursive_mutex> oLock(m_pImplementation->m_oStateLock);
        // If this throws, oLock is already released when the handler below builds its result.
        return SetLevel(eState);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "SetState");
    }
}

template <typename GRAPH_OBJECT>
typename sample_streaming_sink<GRAPH_OBJECT>::tStreamingState
sample_streaming_sink<GRAPH_OBJECT>::GetState()
{
    return GetLevel();
}

// The template bodies are visible only in this source file, so a further graph object class needs
// its own instantiation here.
template class sample_streaming_sink<flash::cGraphObject>;
template class sample_streaming_sink<hollow::cGraphObject>;

} // namespace detail

namespace flash
{

cSampleStreamingSink::cSampleStreamingSink() = default;
cSampleStreamingSink::~cSampleStreamingSink() = default;

} // namespace flash

namespace hollow
{

cSampleStreamingSink::cSampleStreamingSink() = default;
cSampleStreamingSink::~cSampleStreamingSink() = default;

} // namespace hollow
} // namespace filter
} // namespace vexo
