#include <vexoxmlbinding/vexoxsdgraph/model/sample_stream_traces_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<ISampleStreamTracesModel>&
ISampleStreamTracesModel::GetPropertyTable()
{
    typedef ISampleStreamTracesModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string ISampleStreamTracesModel::GetMetaTypeStatic()
{
    return "sample_stream_traces";
}

cSampleStreamTracesModel::cSampleStreamTracesModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cRecordModel(pElement, pParent, pRepository, "SampleStreamTraces", __FILE__)
{
}

cSampleStreamTracesModel::cSampleStreamTracesModel(const std::string& /*strName*/, IModel* pParent)
    : cRecordModel(pParent, std::weak_ptr<IModelRepository>(), "SampleStreamTraces", __FILE__)
{
}

cSampleStreamTracesModel::~cSampleStreamTracesModel() = default;

std::string cSampleStreamTracesModel::GetName() const
{
    return "SampleStreamTraces";
}

tVoid cSampleStreamTracesModel::SetName(const std::string& /*strName*/)
{
    Dirty();
}

std::shared_ptr<ISampleStreamTracesModel::tTraceList> cSampleStreamTracesModel::GetTraces() const
{
    return m_pTraces;
}

tVoid cSampleStreamTracesModel::SetTraces(const std::shared_ptr<tTraceList>& pTraces)
{
    m_pTraces = pTraces;
}

} // namespace model
} // namespace vexo
