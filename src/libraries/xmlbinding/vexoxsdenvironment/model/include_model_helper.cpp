#include <vexoxmlbinding/vexoxsdenvironment/model/include_model_helper.h>

namespace vexo
{
namespace model
{
namespace environment
{

vexo::xsd::environment::Include cIncludeModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::environment::Include("");
}

} // namespace environment
} // namespace model
} // namespace vexo
