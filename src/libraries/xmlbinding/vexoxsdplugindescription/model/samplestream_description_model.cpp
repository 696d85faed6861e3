#include <vexoxmlbinding/vexoxsdplugindescription/model/samplestream_description_model.h>

namespace vexo
{
namespace model
{

std::string ISamplestreamDescriptionModel::GetMetaTypeStatic()
{
    return "samplestream_description";
}

cSamplestreamDescriptionModel::cSamplestreamDescriptionModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cComponentDescriptionModel(pElement, pParent, pRepository, "SamplestreamDescription",
                                 __FILE__)
{
}

} // namespace model
} // namespace vexo
