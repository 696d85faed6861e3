#include <vexoxmlbinding/vexoxsdplugindescription/model/editor_description_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Editor_description tEditorDescriptionElement;
} // namespace

tEditorDescriptionElement cEditorDescriptionModelHelper::CreateEmptyDataObject()
{
    return tEditorDescriptionElement("", "");
}

} // namespace model
} // namespace vexo
