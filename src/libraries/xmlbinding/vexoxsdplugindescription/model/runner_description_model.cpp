#include <vexoxmlbinding/vexoxsdplugindescription/model/runner_description_model.h>

#include <vexoxmlbinding/vexoxsdplugindescription/model/trigger_hint_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/description_children.h>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Runner_description tRunnerDescriptionElement;

/// The optional children the model works on are present from its
/// construction on.
tVoid EnsureChildren(tRunnerDescriptionElement* pElement)
{
    if (pElement == nullptr)
    {
        return;
    }
    if (!pElement->getTrigger_hint().present())
    {
        pElement->setTrigger_hint(cTriggerHintModelHelper::CreateEmptyDataObject());
    }
}

} // namespace

const ant::cIndexedProperties<IRunnerDescriptionModel>& IRunnerDescriptionModel::GetPropertyTable()
{
    typedef IRunnerDescriptionModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::Int32Property<tModel, &tModel::GetActivationType, &tModel::SetActivationType>(
            "ActivationType", &ant::EmptyDefault),
        ant::TextProperty<tModel, &tModel::GetDescription, &tModel::SetDescription>("Description"),
        ant::TextProperty<tModel, &tModel::GetHelpLink, &tModel::SetHelpLink>("HelpLink")};
    return s_oProperties;
}

std::string IRunnerDescriptionModel::GetMetaTypeStatic()
{
    return "runner_description";
}

class cRunnerDescriptionModel::cRunnerDescriptionModelPrivate
    : public vexo_util::d_ptr_impl<cRunnerDescriptionModel, cRunnerDescriptionModelPrivate>
{
public:
    std::shared_ptr<ant::cModelProperty<ITriggerHintModel>> m_pTriggerHint;
    ant::cReleasedChildren m_oReleased;
};

cRunnerDescriptionModel::cRunnerDescriptionModel(tVoid* pElement, IModel* pParent,
                                                 const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "RunnerDescription", __FILE__)
{
    _d = new cRunnerDescriptionModelPrivate();
    _d.Set_p(this);
    tRunnerDescriptionElement* pBound = Element();
    EnsureChildren(pBound);
    _d->m_pTriggerHint = std::make_shared<ant::cModelProperty<ITriggerHintModel>>(
        "trigger_hint", this,
        std::make_shared<cTriggerHintModel>(pBound ? &pBound->getTrigger_hint().get() : nullptr,
                                            this));
}

cRunnerDescriptionModel::~cRunnerDescriptionModel() = default;

std::string cRunnerDescriptionModel::GetName() const
{
    return ReadText(&tRunnerDescriptionElement::getName);
}

tVoid cRunnerDescriptionModel::SetName(const std::string& strName)
{
    Write(&tRunnerDescriptionElement::setName, strName);
}

std::shared_ptr<ITriggerHintModel> cRunnerDescriptionModel::GetTriggerHint() const
{
    return _d->m_pTriggerHint->Get();
}

tInt32 cRunnerDescriptionModel::GetActivationType() const
{
    return ReadValue(&tRunnerDescriptionElement::getActivation_type);
}

tVoid cRunnerDescriptionModel::SetActivationType(const tInt32& nActivationType)
{
    Write(&tRunnerDescriptionElement::setActivation_type, nActivationType);
}

std::string cRunnerDescriptionModel::GetDescription() const
{
    return ReadText(&tRunnerDescriptionElement::getDescription);
}

tVoid cRunnerDescriptionModel::SetDescription(const std::string& strDescription)
{
    Write(&tRunnerDescriptionElement::setDescription, strDescription);
}

std::string cRunnerDescriptionModel::GetHelpLink() const
{
    return ReadOptional<std::string>(&tRunnerDescriptionElement::getHelp_link);
}

tVoid cRunnerDescriptionModel::SetHelpLink(const std::string& strHelpLink)
{
    Write<tRunnerDescriptionElement::help_link_type>(&tRunnerDescriptionElement::setHelp_link,
                                                     strHelpLink);
}

tVoid cRunnerDescriptionModel::SetTriggerHint(
    const std::shared_ptr<ITriggerHintModel>& pTriggerHint)
{
    tRunnerDescriptionElement* pElement = Element();
    _d->m_oReleased.Replace(*_d->m_pTriggerHint, pTriggerHint,
                            pElement != nullptr ? &pElement->getTrigger_hint().get() : nullptr);
    Dirty();
}

tVoid cRunnerDescriptionModel::Rebound(tRunnerDescriptionElement* pOld,
                                       tRunnerDescriptionElement* pNew)
{
    if (pOld == pNew)
    {
        return;
    }
    _d->m_oReleased.Unbind();
    EnsureChildren(pNew);
    ant::RebindChild(*_d->m_pTriggerHint, pNew ? &pNew->getTrigger_hint().get() : nullptr);
}

} // namespace model
} // namespace vexo
