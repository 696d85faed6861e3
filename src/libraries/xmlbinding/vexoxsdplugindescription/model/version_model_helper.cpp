/*
 * Builds the blank version element with empty texts and the three numbers at 0, so a new version
 * reads as 0, 0, 0.
 */
#include <vexoxmlbinding/vexoxsdplugindescription/model/version_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Version tVersionElement;
} // namespace

tVersionElement cVersionModelHelper::CreateEmptyDataObject()
{
    return tVersionElement("", 0, 0, 0, "");
}

} // namespace model
} // namespace vexo
