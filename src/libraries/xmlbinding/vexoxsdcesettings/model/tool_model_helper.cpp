#include <vexoxmlbinding/vexoxsdcesettings/model/tool_model_helper.h>

namespace vexo
{
namespace model
{
namespace cesettings
{

vexo::xsd::cesettings::Tool cToolModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::cesettings::Tool("", "", "");
}

} // namespace cesettings
} // namespace model
} // namespace vexo
