#include <vexoxmlbinding/vexoxsdplugindescription/model/library_description_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Library_description tElement;
} // namespace

tElement cLibraryDescriptionModelHelper::CreateEmptyDataObject()
{
    return tElement("");
}

} // namespace model
} // namespace vexo
