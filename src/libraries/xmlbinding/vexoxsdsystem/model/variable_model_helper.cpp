/*
 * Builds a new variable element; cSystemModel gives this function to its environment list.
 */
#include <vexoxmlbinding/vexoxsdsystem/model/variable_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::system::Variable cVariableModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::system::Variable("", "");
}

} // namespace model
} // namespace vexo
