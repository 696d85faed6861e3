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
    : cBoundElementModel(pElement, pParent, pRepository, "Notice", __FILE__),
      m_pLayoutProperties(
          std::make_shared<ant::cRefModelProperty<ILayoutSetModel>>("layout_properties", this))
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

std::shared_ptr<ILayoutSetModel> cNoticeModel::GetLayoutProperties() const
{
    return m_pLayoutProperties->Get();
}

tVoid cNoticeModel::SetLayoutProperties(const std::shared_ptr<ILayoutSetModel>& pLayout)
{
    m_pLayoutProperties->Set(pLayout);
    Dirty();
}

} // namespace model
} // namespace vexo
