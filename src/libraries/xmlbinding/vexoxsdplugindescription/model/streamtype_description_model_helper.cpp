/*
 * Builds the blank streamtype description element from an empty text and an empty container, which
 * the model's property description list can be attached to.
 */
#include <vexoxmlbinding/vexoxsdplugindescription/model/streamtype_description_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Streamtype_description tStreamtypeDescriptionElement;
} // namespace

tStreamtypeDescriptionElement cStreamtypeDescriptionModelHelper::CreateEmptyDataObject()
{
    return tStreamtypeDescriptionElement("", xsdpd::Property_descriptions());
}

} // namespace model
} // namespace vexo
