#include <vexoxmlbinding/vexoxsdplugindescription/model/runner_description_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Runner_description tRunnerDescriptionElement;
} // namespace

tRunnerDescriptionElement cRunnerDescriptionModelHelper::CreateEmptyDataObject()
{
    return tRunnerDescriptionElement("", 0, "");
}

} // namespace model
} // namespace vexo
