/*
 * Models a sample stream as a classed object with a description and adds one reference of its own,
 * the trace with the stream's counters. Replacing the trace marks the stream dirty.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/sample_stream_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<ISampleStreamModel>& ISampleStreamModel::GetPropertyTable()
{
    return ant::ClassedObjectProperties<ISampleStreamModel>();
}

std::string ISampleStreamModel::GetMetaTypeStatic()
{
    return "sample_stream";
}

// The base is constructed before m_pTrace, so MakeReference can already be used in the initialiser
// list.
cSampleStreamModel::cSampleStreamModel(tVoid* pElement, IModel* pParent,
                                       const std::weak_ptr<IModelRepository>& pRepository)
    : cClassedObjectModel(pElement, pParent, pRepository, "samplestream_description",
                          "SampleStream", __FILE__),
      m_pTrace(MakeReference<ISampleStreamTraceModel>("sample_stream_trace"))
{
}

std::shared_ptr<ISampleStreamTraceModel> cSampleStreamModel::GetSampleStreamTrace() const
{
    return m_pTrace->Get();
}

tVoid cSampleStreamModel::SetSampleStreamTrace(
    const std::shared_ptr<ISampleStreamTraceModel>& pTrace)
{
    m_pTrace->Set(pTrace);
    Dirty();
}

} // namespace model
} // namespace vexo
