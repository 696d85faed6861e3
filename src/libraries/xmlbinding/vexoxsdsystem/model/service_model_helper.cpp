/*
 * Builds a new service element; cSystemModel gives this function to its services list.
 */
#include <vexoxmlbinding/vexoxsdsystem/model/service_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::system::Service cServiceModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::system::Service("", "", "");
}

} // namespace model
} // namespace vexo
