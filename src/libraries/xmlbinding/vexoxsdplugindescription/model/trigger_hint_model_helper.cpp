/*
 * Builds the blank trigger hint element with the four flags false, the text empty and the number
 * 0, so a new hint starts with no trigger selected.
 */
#include <vexoxmlbinding/vexoxsdplugindescription/model/trigger_hint_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Trigger_hint tTriggerHintElement;
} // namespace

tTriggerHintElement cTriggerHintModelHelper::CreateEmptyDataObject()
{
    return tTriggerHintElement(false, false, false, "", false, 0);
}

} // namespace model
} // namespace vexo
