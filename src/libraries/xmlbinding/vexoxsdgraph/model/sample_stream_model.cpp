#include <vexoxmlbinding/vexoxsdgraph/model/sample_stream_model.h>


namespace vexo
{
namespace model
{

namespace
{

namespace xsdgraph = vexo::xsd::graph;

typedef xsdgraph::Sample_stream tElement;

} // namespace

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
    : cBoundElementModel(pElement, pParent, pRepository, "SampleStream", __FILE__)
{

}

std::string cSampleStreamModel::GetName() const
{
    return ReadText(&tElement::getName);
}

tVoid cSampleStreamModel::SetName(const std::string& strName)
{
    Write(&tElement::setName, strName);
}

std::string cSampleStreamModel::GetClassId() const
{
    return ReadText(&tElement::getClass_id);
}

tVoid cSampleStreamModel::SetClassId(const std::string& strClassId)
{
    Write(&tElement::setClass_id, strClassId);
}

tBool cSampleStreamModel::GetDeactivated() const
{
    const tElement* pElement = Element();
    return pElement != nullptr && pElement->getDeactivated().present() ? tBool(pElement->getDeactivated().get()) : false;
}

} // namespace model
} // namespace vexo
