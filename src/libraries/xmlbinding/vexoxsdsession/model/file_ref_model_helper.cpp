/*
 * Builds a file reference whose four text values start empty.
 */
#include <vexoxmlbinding/vexoxsdsession/model/file_ref_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::session::File_ref cFileRefModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::session::File_ref("", "", "", "");
}

} // namespace model
} // namespace vexo
