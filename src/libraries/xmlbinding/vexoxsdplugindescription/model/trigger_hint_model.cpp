#include <vexoxmlbinding/vexoxsdplugindescription/model/trigger_hint_model.h>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Trigger_hint tTriggerHintElement;

} // namespace

const ant::cIndexedProperties<ITriggerHintModel>& ITriggerHintModel::GetPropertyTable()
{
    typedef ITriggerHintModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string ITriggerHintModel::GetMetaTypeStatic()
{
    return "trigger_hint";
}

class cTriggerHintModel::cTriggerHintModelPrivate
    : public vexo_util::d_ptr_impl<cTriggerHintModel, cTriggerHintModelPrivate>
{
public:
};

cTriggerHintModel::cTriggerHintModel(tVoid* pElement, IModel* pParent,
                                     const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "TriggerHint", __FILE__)
{
    _d = new cTriggerHintModelPrivate();
    _d.Set_p(this);
}

cTriggerHintModel::~cTriggerHintModel() = default;

std::string cTriggerHintModel::GetName() const
{
    return "TriggerHint";
}

tVoid cTriggerHintModel::SetName(const std::string& /*strName*/)
{
    Dirty();
}

std::string cTriggerHintModel::GetDataInput() const
{
    return ReadText(&tTriggerHintElement::getData_input);
}

tVoid cTriggerHintModel::SetDataInput(const std::string& strDataInput)
{
    Write(&tTriggerHintElement::setData_input, strDataInput);
}

tVoid cTriggerHintModel::Rebound(tTriggerHintElement* /*pOld*/, tTriggerHintElement* /*pNew*/) {}

} // namespace model
} // namespace vexo
