/*
 * Exposes a bound trigger hint element as a model with flat values only: flags for data, thread
 * and timer triggering, plus a data input, a cyclic flag and a timer interval. Each value accessor
 * names the matching element getter or setter and leaves the access to the shared read and write
 * helpers. The property table offers the same accessors by name. There are no child lists, so
 * changing the element needs no extra work here.
 */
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

// Builds the table once, on the first call, and then hands out the same instance. A new value
// needs an entry here as well as its accessors, otherwise it cannot be reached by name.
const ant::cIndexedProperties<ITriggerHintModel>& ITriggerHintModel::GetPropertyTable()
{
    typedef ITriggerHintModel tModel;
    // The three trigger flags and the interval are registered with a default function; DataInput,
    // ThreadCyclic and Name are registered without one.
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::BoolProperty<tModel, &tModel::GetDataTriggered, &tModel::SetDataTriggered>(
            "DataTriggered", &ant::BoolDefault),
        ant::BoolProperty<tModel, &tModel::GetThreadTriggered, &tModel::SetThreadTriggered>(
            "ThreadTriggered", &ant::BoolDefault),
        ant::BoolProperty<tModel, &tModel::GetTimerTriggered, &tModel::SetTimerTriggered>(
            "TimerTriggered", &ant::BoolDefault),
        ant::TextProperty<tModel, &tModel::GetDataInput, &tModel::SetDataInput>("DataInput"),
        ant::BoolProperty<tModel, &tModel::GetThreadCyclic, &tModel::SetThreadCyclic>(
            "ThreadCyclic"),
        ant::Int32Property<tModel, &tModel::GetTimerInterval, &tModel::SetTimerInterval>(
            "TimerInterval", &ant::EmptyDefault),
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string ITriggerHintModel::GetMetaTypeStatic()
{
    return "trigger_hint";
}

// Adds no state to its base; the values stay in the bound element.
class cTriggerHintModel::cTriggerHintModelPrivate
    : public vexo_util::d_ptr_impl<cTriggerHintModel, cTriggerHintModelPrivate>
{
public:
};

cTriggerHintModel::cTriggerHintModel(tVoid* pElement, IModel* pParent,
                                     const std::weak_ptr<IModelRepository>& pRepository)
    : cValidationReferenceModel(pElement, pParent, pRepository, "TriggerHint", __FILE__)
{
    // The private object is created and told its owner before the validation protocol is set up.
    _d = new cTriggerHintModelPrivate();
    _d.Set_p(this);
    MakeValidationProtocol();
}

cTriggerHintModel::~cTriggerHintModel() = default;

// The name is a constant, so two trigger hints cannot be told apart by it.
std::string cTriggerHintModel::GetName() const
{
    return "TriggerHint";
}

// The name is fixed, so the argument is ignored and GetName() returns the same text afterwards.
// The model is nevertheless marked dirty.
tVoid cTriggerHintModel::SetName(const std::string& /*strName*/)
{
    Dirty();
}

tBool cTriggerHintModel::GetDataTriggered() const
{
    return ReadValue(&tTriggerHintElement::getData_triggered);
}

tVoid cTriggerHintModel::SetDataTriggered(const tBool& bDataTriggered)
{
    Write(&tTriggerHintElement::setData_triggered, bDataTriggered);
}

tBool cTriggerHintModel::GetThreadTriggered() const
{
    return ReadValue(&tTriggerHintElement::getThread_triggered);
}

// Changes this flag alone. The data and timer flags are not touched, so this method does not make
// the three exclusive.
tVoid cTriggerHintModel::SetThreadTriggered(const tBool& bThreadTriggered)
{
    Write(&tTriggerHintElement::setThread_triggered, bThreadTriggered);
}

tBool cTriggerHintModel::GetTimerTriggered() const
{
    return ReadValue(&tTriggerHintElement::getTimer_triggered);
}

tVoid cTriggerHintModel::SetTimerTriggered(const tBool& bTimerTriggered)
{
    Write(&tTriggerHintElement::setTimer_triggered, bTimerTriggered);
}

std::string cTriggerHintModel::GetDataInput() const
{
    return ReadText(&tTriggerHintElement::getData_input);
}

tVoid cTriggerHintModel::SetDataInput(const std::string& strDataInput)
{
    Write(&tTriggerHintElement::setData_input, strDataInput);
}

tBool cTriggerHintModel::GetThreadCyclic() const
{
    return ReadValue(&tTriggerHintElement::getThread_cyclic);
}

// Written without looking at the thread flag, so the two can be set in either order.
tVoid cTriggerHintModel::SetThreadCyclic(const tBool& bThreadCyclic)
{
    Write(&tTriggerHintElement::setThread_cyclic, bThreadCyclic);
}

tInt32 cTriggerHintModel::GetTimerInterval() const
{
    return ReadValue(&tTriggerHintElement::getTimer_interval);
}

// The number is passed on as given: no range check happens here, and the timer flag is not
// changed, so an interval of 0 does not clear it.
tVoid cTriggerHintModel::SetTimerInterval(const tInt32& nTimerInterval)
{
    Write(&tTriggerHintElement::setTimer_interval, nTimerInterval);
}

// Nothing to move: the constructor sets up no list or child that points into the element.
tVoid cTriggerHintModel::Rebound(tTriggerHintElement* /*pOld*/, tTriggerHintElement* /*pNew*/) {}

} // namespace model
} // namespace vexo
