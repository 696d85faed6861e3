#include <vexoxmlbinding/vexoxsdlayout/model/notice_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<INoticeModel>& INoticeModel::GetPropertyTable()
{
    return ant::NoIndexedProperties<INoticeModel>();
}

std::string INoticeModel::GetMetaTypeStatic()
{
    return "notice";
}

cNoticeModel::cNoticeModel(tVoid* pElement, IModel* pParent,
                         const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "Notice", __FILE__)
{
}

std::string cNoticeModel::GetName() const
{
    return ReadText(&vexo::xsd::layout::Notice::getName);
}

tVoid cNoticeModel::SetName(const std::string& strName)
{
    Write(&vexo::xsd::layout::Notice::setName, strName);
}

} // namespace model
} // namespace vexo
