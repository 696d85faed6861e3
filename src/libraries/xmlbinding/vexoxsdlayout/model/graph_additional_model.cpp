#include <vexoxmlbinding/vexoxsdlayout/model/graph_additional_model.h>

#include <vexoxmlbinding/vexoxsdlayout/model/notice_model_helper.h>

#include <vexoxmlbinding/common/element_children.h>

namespace vexo
{
namespace model
{

namespace
{

typedef vexo::xsd::layout::Graph_additional tGraphAdditionalElement;
typedef vexo::xsd::layout::Notice tNotice;

std::shared_ptr<ant::ICollection<tNotice>> NoticesOf(tGraphAdditionalElement* pAdditional)
{
    return ant::SequenceOf(pAdditional ? &pAdditional->getNotices().getNotice() : nullptr);
}

} // namespace

const ant::cIndexedProperties<IGraphAdditionalModel>& IGraphAdditionalModel::GetPropertyTable()
{
    static const ant::cIndexedProperties<IGraphAdditionalModel> s_oProperties{
        ant::TextProperty<IGraphAdditionalModel, &IGraphAdditionalModel::GetName,
                          &IGraphAdditionalModel::SetName>("Name")};
    return s_oProperties;
}

std::string IGraphAdditionalModel::GetMetaTypeStatic()
{
    return "graph_additional";
}

class cGraphAdditionalModel::cGraphAdditionalModelPrivate
    : public vexo_util::d_ptr_impl<cGraphAdditionalModel, cGraphAdditionalModelPrivate>
{
public:
    std::shared_ptr<tNoticeList> m_pNotices;
};

cGraphAdditionalModel::cGraphAdditionalModel(tVoid* pElement, IModel* pParent,
                                             const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "GraphAdditional", __FILE__)
{
    _d = new cGraphAdditionalModelPrivate();
    _d.Set_p(this);
    _d->m_pNotices = std::make_shared<tNoticeList>(
        "notices", this, NoticesOf(Element()),
        &ant::MakeElementModel<cNoticeModel, tNotice>,
        &cNoticeModelHelper::CreateEmptyDataObject);
}

cGraphAdditionalModel::~cGraphAdditionalModel() = default;

std::string cGraphAdditionalModel::GetName() const
{
    return ReadText(&tGraphAdditionalElement::getName);
}

tVoid cGraphAdditionalModel::SetName(const std::string& strName)
{
    Write(&tGraphAdditionalElement::setName, strName);
}

std::shared_ptr<ant::IEventObjectList<INoticeModel>> cGraphAdditionalModel::GetNotices() const
{
    return _d->m_pNotices;
}

tVoid cGraphAdditionalModel::Rebound(tGraphAdditionalElement* pOld, tGraphAdditionalElement* pNew)
{
    if (pOld != pNew)
    {
        _d->m_pNotices->SetSource(NoticesOf(pNew));
    }
}

} // namespace model
} // namespace vexo
