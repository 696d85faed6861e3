// The signal providers of the media description service: one stream
// provider per sample stream of the session's streaming graph that the
// block list lets through, made as a whole by Create (when the filter-graph
// level has been reached) and destroyed as a whole by Destroy (before it is
// left). Used by the run-level thread only.
#ifndef VEXOMEDIADESCRIPTIONSERVICE_SIGNAL_PROVIDERS_H
#define VEXOMEDIADESCRIPTIONSERVICE_SIGNAL_PROVIDERS_H

#include <vexomediadescriptionservice/sample_stream_signal_provider.h>
#include <vexomediadescriptionservice/stream_filter_list.h>

#include <vexostreaming3/samplestream_intf.h>

#include <vexo_dava/object_list.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <list>
#include <memory>

namespace vexo
{
namespace services
{
namespace ant
{

class cSignalProviders
{
public:
    cSignalProviders() = default;
    ~cSignalProviders();
    cSignalProviders(const cSignalProviders&) = delete;
    cSignalProviders& operator=(const cSignalProviders&) = delete;

    /**
     * Adds a provider for every stream of the session's streaming graph,
     * in the order the graphs list them; none without session or graph.
     * The first provider that cannot be made ends it with its failure; the
     * ones made before stay.
     */
    tResult Create(std::shared_ptr<const sAllowBlockList> pLists);
    /// Destroys the providers in creation order.
    tVoid Destroy();

    const std::list<cSampleStreamSignalProvider>& GetProviders() const { return m_lstProviders; }

private:
    dava::ant::object_enum<streaming::ant::ISampleStream> FindSampleStreams() const;

    std::list<cSampleStreamSignalProvider> m_lstProviders;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOMEDIADESCRIPTIONSERVICE_SIGNAL_PROVIDERS_H
