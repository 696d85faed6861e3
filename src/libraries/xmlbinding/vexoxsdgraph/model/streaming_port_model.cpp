#include <vexoxmlbinding/vexoxsdgraph/model/streaming_port_model.h>

#include "list_member_json.h"

namespace vexo
{
namespace model
{

namespace
{

namespace xsdgraph = vexo::xsd::graph;

typedef xsdgraph::Streaming_port tStreamingPortElement;

} // namespace

const ant::cIndexedProperties<IStreamingPortModel>& IStreamingPortModel::GetPropertyTable()
{
    typedef IStreamingPortModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::TextProperty<tModel, &tModel::GetPortname, &tModel::SetPortname>("Portname")};
    return s_oProperties;
}

std::string IStreamingPortModel::GetMetaTypeStatic()
{
    return "streaming_port";
}

cStreamingPortModel::cStreamingPortModel(tVoid* pElement, IModel* pParent,
                                         const std::weak_ptr<IModelRepository>& pRepository)
    : cElementReferencesModel(eValidationFirst, pElement, pParent, pRepository, "StreamingPort",
                              __FILE__)
{
}

std::string cStreamingPortModel::GetPortname() const
{
    return ReadText(&tStreamingPortElement::getPortname);
}

tVoid cStreamingPortModel::SetPortname(const std::string& strPortname)
{
    Write(&tStreamingPortElement::setPortname, strPortname);
}

std::string cStreamingPortModel::Serialize(const std::vector<std::string>& vecWhiteList,
                                           std::vector<IModel*>& vecVisited)
{
    return graph_detail::SerializeWithListMembers(*this, vecWhiteList, vecVisited,
                                                  &graph_detail::SetStreamingPortMembers);
}

} // namespace model
} // namespace vexo
