#include <vexoxmlbinding/vexoxsdplugindescription/model/version_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Version tElement;
} // namespace

tElement cVersionModelHelper::CreateEmptyDataObject()
{
    return tElement("", 0, 0, 0, "");
}

} // namespace model
} // namespace vexo
