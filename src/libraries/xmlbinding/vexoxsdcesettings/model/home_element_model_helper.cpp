/*
 * Creates a home element from its three required texts; the optional JavaScript is not among them
 * and stays absent.
 */
#include <vexoxmlbinding/vexoxsdcesettings/model/home_element_model_helper.h>

namespace vexo
{
namespace model
{
namespace cesettings
{

vexo::xsd::cesettings::Home_element cHomeElementModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::cesettings::Home_element("", "", "");
}

} // namespace cesettings
} // namespace model
} // namespace vexo
