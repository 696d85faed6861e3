#include <vexoxmlbinding/vexoxsdplugindescription/model/editor_description_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Editor_description tElement;
} // namespace

tElement cEditorDescriptionModelHelper::CreateEmptyDataObject()
{
    return tElement("", "");
}

} // namespace model
} // namespace vexo
