#include <vexoxmlbinding/vexoxsdenvironment/model/document_model.h>

namespace vexo
{
namespace model
{
namespace environment
{

const ant::cIndexedProperties<IDocumentModel>& IDocumentModel::GetPropertyTable()
{
    typedef IDocumentModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::TextProperty<tModel, &tModel::GetUrl, &tModel::SetUrl>("Url")};
    return s_oProperties;
}

std::string IDocumentModel::GetMetaTypeStatic()
{
    return "document";
}

cDocumentModel::cDocumentModel(tVoid* pElement, IModel* pParent,
                               const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "Document", __FILE__)
{
}

std::string cDocumentModel::GetName() const
{
    return ReadText(&vexo::xsd::environment::Document::getName);
}

tVoid cDocumentModel::SetName(const std::string& strName)
{
    Write(&vexo::xsd::environment::Document::setName, strName);
}

std::string cDocumentModel::GetUrl() const
{
    return ReadText(&vexo::xsd::environment::Document::getUrl);
}

tVoid cDocumentModel::SetUrl(const std::string& strUrl)
{
    Write(&vexo::xsd::environment::Document::setUrl, strUrl);
}

} // namespace environment
} // namespace model
} // namespace vexo
