#include <vexoxmlbinding/vexoxsdplugindescription/model/runner_description_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Runner_description tElement;
} // namespace

tElement cRunnerDescriptionModelHelper::CreateEmptyDataObject()
{
    return tElement("", 0, "");
}

} // namespace model
} // namespace vexo
