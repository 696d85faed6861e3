// The empty element that Create appends to a list of TriggerHint models.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_TRIGGER_HINT_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_TRIGGER_HINT_MODEL_HELPER_H

#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

namespace vexo
{
namespace model
{

class cTriggerHintModelHelper
{
public:
    static vexo::xsd::plugindescription::Trigger_hint CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_TRIGGER_HINT_MODEL_HELPER_H
