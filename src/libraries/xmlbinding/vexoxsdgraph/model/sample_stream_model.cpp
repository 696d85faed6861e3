#include <vexoxmlbinding/vexoxsdgraph/model/sample_stream_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<ISampleStreamModel>& ISampleStreamModel::GetPropertyTable()
{
    typedef ISampleStreamModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::TextProperty<tModel, &tModel::GetClassId, &tModel::SetClassId>("ClassId")};
    return s_oProperties;
}

std::string ISampleStreamModel::GetMetaTypeStatic()
{
    return "sample_stream";
}

cSampleStreamModel::cSampleStreamModel(tVoid* pElement, IModel* pParent,
                 const std::weak_ptr<IModelRepository>& pRepository)
    : cClassedElementModel(pElement, pParent, pRepository, "SampleStream", __FILE__)
{
}

} // namespace model
} // namespace vexo
