#include <vexoxmlbinding/vexoxsdgraph/model/active_runner_model.h>


namespace vexo
{
namespace model
{

namespace
{

namespace xsdgraph = vexo::xsd::graph;

typedef xsdgraph::Active_runner tElement;

} // namespace

const ant::cIndexedProperties<IActiveRunnerModel>& IActiveRunnerModel::GetPropertyTable()
{
    typedef IActiveRunnerModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::TextProperty<tModel, &tModel::GetClassId, &tModel::SetClassId>("ClassId")};
    return s_oProperties;
}

std::string IActiveRunnerModel::GetMetaTypeStatic()
{
    return "active_runner";
}

cActiveRunnerModel::cActiveRunnerModel(tVoid* pElement, IModel* pParent,
                 const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "ActiveRunner", __FILE__)
{

}

std::string cActiveRunnerModel::GetName() const
{
    return ReadText(&tElement::getName);
}

tVoid cActiveRunnerModel::SetName(const std::string& strName)
{
    Write(&tElement::setName, strName);
}

std::string cActiveRunnerModel::GetClassId() const
{
    return ReadText(&tElement::getClass_id);
}

tVoid cActiveRunnerModel::SetClassId(const std::string& strClassId)
{
    Write(&tElement::setClass_id, strClassId);
}

tBool cActiveRunnerModel::GetDeactivated() const
{
    const tElement* pElement = Element();
    return pElement != nullptr && pElement->getDeactivated().present() ? tBool(pElement->getDeactivated().get()) : false;
}

} // namespace model
} // namespace vexo
