// cRemoteSampleTraceSubRepository: gives every sample stream model a trace
// model with the live figures of that stream in a running system. Run
// fetches the trace array from the remote object "samplestreamtrace"
// (method "GetJson") of the default session's live connection; UpdateModel
// puts each stream's figures into the trace of the sample stream model that
// the session object mapper finds under the stream's name. Traces live in
// memory only, under the name of their stream's object path with every "/"
// replaced by "_", and are never removed.
//
//   pRepository->AddSubRepository(std::make_shared<cRemoteSampleTraceSubRepository>());
//   // model path "remote_sample_trace/a_b_c" finds the trace of the stream a/b/c
//
// The trace map and the stored array are guarded: Link may run on the
// front end's thread and UpdateModel on another than Run.
#ifndef VEXOMODELREMOTECONNECT_SAMPLETRACE_SAMPLETRACE_SUBREPOSITORY_H
#define VEXOMODELREMOTECONNECT_SAMPLETRACE_SAMPLETRACE_SUBREPOSITORY_H

#include <vexomodelremoteconnect/modelremote_repository.h>
#include <vexomodelremoteconnect/sampletrace/samplestreamtracemodel.h>

#include <vexoxmlbinding/vexoxsdgraph/model/sample_stream_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/sample_stream_traces_model.h>

#include <json/value.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace remote
{

class cRemoteSampleTraceSubRepository : public virtual cModelRemoteRepository::ISubRepository
{
public:
    cRemoteSampleTraceSubRepository();
    ~cRemoteSampleTraceSubRepository() override;

    /// Makes the root with its list "traces".
    tResult Init(const std::weak_ptr<cModelRemoteRepository>& pModelRemoteRepository) override;
    /// "remote_sample_trace".
    std::string GetName() override;
    /**
     * The trace named by the path's first element (empty when none).
     * @retval ERR_END_OF_FILE "Object path is empty"
     */
    tResult FindObject(const ant::cModelPath& oObjectPath,
                       std::shared_ptr<IModel>& pResultObject) override;
    /// Sample stream models.
    tBool Support(const std::shared_ptr<IModel>& pModel) override;
    /// Gives a sample stream model its trace.
    tResult Link(const std::shared_ptr<IModel>& pReferenceModel) override;
    tResult Unlink(const std::shared_ptr<IModel>& pReferenceModel) override;
    /// Fetches the trace array; never fails (no connection or a failed call: null).
    tResult Run() override;
    /**
     * Without an array clears every trace; else applies each element to the
     * trace of the stream the mapper names and appends the traces changed.
     * @return the failure of an element that is no object or whose "name"
     *         is no text; the later elements stay unapplied
     */
    tResult UpdateModel(std::vector<std::shared_ptr<IModel>>& vecChanged) override;

    /// The stream's trace, made on first request.
    std::shared_ptr<ISampleStreamTraceModel> Create(const std::shared_ptr<ISampleStreamModel>& pSampleStream);
    std::map<std::string, std::shared_ptr<ISampleStreamTraceModel>> GetSampleStreamTraces();
    /// The trace name of @p oModel: its object path with "/" as "_".
    static std::string TraceName(IModel& oModel);
    /// Reads a "GetJson" answer: the text of a JSON array replaces the stored
    /// array, other text is reported on standard output and keeps it; an
    /// answer that is no text empties it.
    tVoid TakeAnswer(const Json::Value& oAnswer);

private:
    std::map<std::string, std::shared_ptr<ISampleStreamTraceModel>> m_mapSampleStreamTrace;
    std::shared_ptr<cSampleStreamTracesModel> m_pRootSampleStreamTraces;
    std::weak_ptr<cModelRemoteRepository> m_pModelRemoteRepository;
    Json::Value m_oTraceViewResultValue;
    std::recursive_mutex m_oUpdateMutex;
    /// Guards m_oTraceViewResultValue.
    std::mutex m_oValueMutex;
};

} // namespace remote
} // namespace model
} // namespace vexo

#endif // VEXOMODELREMOTECONNECT_SAMPLETRACE_SAMPLETRACE_SUBREPOSITORY_H
