// The empty element that Create appends to a list of ActiverunnerDescription models.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_ACTIVERUNNER_DESCRIPTION_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_ACTIVERUNNER_DESCRIPTION_MODEL_HELPER_H

#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

namespace vexo
{
namespace model
{

class cActiverunnerDescriptionModelHelper
{
public:
    static vexo::xsd::plugindescription::Activerunner_description CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_ACTIVERUNNER_DESCRIPTION_MODEL_HELPER_H
