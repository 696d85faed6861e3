#include <vexoxmlbinding/vexoxsdlayout/model/notice_model.h>

namespace vexo
{
namespace model
{

namespace
{

typedef vexo::xsd::layout::Notice tNoticeElement;

} // namespace

const ant::cIndexedProperties<INoticeModel>& INoticeModel::GetPropertyTable()
{
    static const ant::cIndexedProperties<INoticeModel> s_oProperties{
        ant::TextProperty<INoticeModel, &INoticeModel::GetName, &INoticeModel::SetName>("Name"),
        ant::TextProperty<INoticeModel, &INoticeModel::GetText, &INoticeModel::SetText>("Text")};
    return s_oProperties;
}

std::string INoticeModel::GetMetaTypeStatic()
{
    return "notice";
}

cNoticeModel::cNoticeModel(tVoid* pElement, IModel* pParent,
                           const std::weak_ptr<IModelRepository>& pRepository)
    : cValidationReferenceModel(pElement, pParent, pRepository, "Notice", __FILE__)
{
    MakeValidationProtocol();
    m_pPointLayout = MakeReference<ILayoutSetModel>("point_layout");
    m_pLayoutProperties = MakeReference<ILayoutSetModel>("layout_properties");
}

std::string cNoticeModel::GetName() const
{
    return ReadText(&tNoticeElement::getName);
}

tVoid cNoticeModel::SetName(const std::string& strName)
{
    Write(&tNoticeElement::setName, strName);
}

std::string cNoticeModel::GetText() const
{
    return ReadText(&tNoticeElement::getText);
}

tVoid cNoticeModel::SetText(const std::string& strText)
{
    Write(&tNoticeElement::setText, strText);
}

std::shared_ptr<ILayoutSetModel> cNoticeModel::GetPointLayout() const
{
    return m_pPointLayout->Get();
}

tVoid cNoticeModel::SetPointLayout(const std::shared_ptr<ILayoutSetModel>& pLayout)
{
    m_pPointLayout->Set(pLayout);
    Dirty();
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
