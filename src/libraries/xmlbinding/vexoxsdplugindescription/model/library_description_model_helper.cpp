#include <vexoxmlbinding/vexoxsdplugindescription/model/library_description_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Library_description tLibraryDescriptionElement;
} // namespace

tLibraryDescriptionElement cLibraryDescriptionModelHelper::CreateEmptyDataObject()
{
    return tLibraryDescriptionElement("");
}

} // namespace model
} // namespace vexo
