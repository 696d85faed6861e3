#include <vexoxmlbinding/vexoxsdgraph/model/runner_proxy_model.h>


namespace vexo
{
namespace model
{

namespace
{

namespace xsdgraph = vexo::xsd::graph;

typedef xsdgraph::Runner_proxy tElement;

} // namespace

const ant::cIndexedProperties<IRunnerProxyModel>& IRunnerProxyModel::GetPropertyTable()
{
    typedef IRunnerProxyModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::TextProperty<tModel, &tModel::GetClassId, &tModel::SetClassId>("ClassId")};
    return s_oProperties;
}

std::string IRunnerProxyModel::GetMetaTypeStatic()
{
    return "runner_proxy";
}

cRunnerProxyModel::cRunnerProxyModel(tVoid* pElement, IModel* pParent,
                 const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "RunnerProxy", __FILE__)
{

}

std::string cRunnerProxyModel::GetName() const
{
    return ReadText(&tElement::getName);
}

tVoid cRunnerProxyModel::SetName(const std::string& strName)
{
    Write(&tElement::setName, strName);
}

std::string cRunnerProxyModel::GetClassId() const
{
    return ReadText(&tElement::getClass_id);
}

tVoid cRunnerProxyModel::SetClassId(const std::string& strClassId)
{
    Write(&tElement::setClass_id, strClassId);
}

tBool cRunnerProxyModel::GetDeactivated() const
{
    const tElement* pElement = Element();
    return pElement != nullptr && pElement->getDeactivated().present() ? tBool(pElement->getDeactivated().get()) : false;
}

} // namespace model
} // namespace vexo
