#include <vexoxmlbinding/vexoxsdplugindescription/model/trigger_hint_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Trigger_hint tElement;
} // namespace

tElement cTriggerHintModelHelper::CreateEmptyDataObject()
{
    return tElement(false, false, false, "", false, 0);
}

} // namespace model
} // namespace vexo
