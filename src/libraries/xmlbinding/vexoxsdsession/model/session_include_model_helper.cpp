/*
 * Builds an include entry with empty texts; cSessionModel gives this function to its includes
 * list.
 */
#include <vexoxmlbinding/vexoxsdsession/model/session_include_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::session::Session_include cSessionIncludeModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::session::Session_include("", "");
}

} // namespace model
} // namespace vexo
