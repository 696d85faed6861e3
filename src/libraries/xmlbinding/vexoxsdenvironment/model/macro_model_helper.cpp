#include <vexoxmlbinding/vexoxsdenvironment/model/macro_model_helper.h>

namespace vexo
{
namespace model
{
namespace environment
{

vexo::xsd::environment::Macro cMacroModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::environment::Macro("", "");
}

} // namespace environment
} // namespace model
} // namespace vexo
