// What a graph object keeps beyond its bases: the shares of its readers and
// writers, its output names, its forwarding runners and the processing
// lock. It is also the name view that every pin and runner of the object
// has as its parent.
//
// The lists are written while the object is set up, on the thread that
// builds the graph; FlushWriters reads the writers at run time under the
// processing lock.
#ifndef VEXOFILTERSDK_SRC_GRAPH_OBJECT_IMPLEMENTATION_H
#define VEXOFILTERSDK_SRC_GRAPH_OBJECT_IMPLEMENTATION_H

#include <vexofiltersdk/graph_object.h>
#include <vexofiltersdk/graph_object_views.h>

#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/samplestreamer_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/types.h>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace vexo
{
namespace filter
{
namespace flash
{

/**
 * The processing lock, shared with the default runner functions: a runner
 * may outlive its graph object (held by a stream or an active runner), and
 * once the object is gone its functions find no owner and process nothing.
 */
struct tProcessingState
{
    std::recursive_mutex oLock;
    /// Read and cleared under oLock only.
    cGraphObject* pOwner;
};

class cGraphObject::cImplementation : public cNamedGraphObjectWrapper
{
public:
    explicit cImplementation(cGraphObject& oGraphObject);
    ~cImplementation() override;

    /// Keeps the streamer; a writer also among the writers.
    tVoid StoreStreamer(const std::shared_ptr<ISampleStreamer>& pStreamer);
    /// Registers the reader's pin, with this view as its parent; throws.
    tVoid CreateInputPin(cGraphObject& oGraphObject, ISampleReader& oReader);
    /// Registers a new output pin named @p strName, with this view as its
    /// parent; throws.
    dava::ant::object_ptr<streaming::ant::IOutPin> CreateOutputPin(cGraphObject& oGraphObject,
                                                                   const std::string& strName);
    /// Attaches the writer to the pin, adds the output, keeps the writer.
    tVoid ConnectWriter(cGraphObject& oGraphObject, std::shared_ptr<ISampleWriter> pWriter,
                        const dava::ant::object_ptr<streaming::ant::IOutPin>& pPin);
    /// Every forwarding runner known now gets a data-out trigger to the new
    /// output; throws the first failure.
    tVoid AddOutput(const std::string& strOutputName, cGraphObject& oGraphObject);
    /// The runner gets a data-out trigger to every output known now, and to
    /// every later one; throws the first failure.
    tVoid AddTriggerFunctionForOutputs(const std::string& strRunnerName,
                                       cGraphObject& oGraphObject);
    /// Flushes every writer in creation order; their results are dropped.
    tVoid FlushWriters();

    std::unordered_set<std::string> m_setForwardingRunners;
    std::vector<std::string> m_vecOutputNames;
    std::vector<std::shared_ptr<ISampleStreamer>> m_vecStreamers;
    std::vector<std::shared_ptr<ISampleWriter>> m_vecWriters;
    std::vector<std::shared_ptr<ISampleReader>> m_vecUntriggeredReaders;
    std::shared_ptr<tProcessingState> m_pProcessing;
};

} // namespace flash
} // namespace filter
} // namespace vexo

#endif // VEXOFILTERSDK_SRC_GRAPH_OBJECT_IMPLEMENTATION_H
