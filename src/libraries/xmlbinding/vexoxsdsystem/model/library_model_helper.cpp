/*
 * Builds a library entry with an empty text; cPlatformModel passes this function to its list.
 */
#include <vexoxmlbinding/vexoxsdsystem/model/library_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::system::Library cLibraryModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::system::Library("");
}

} // namespace model
} // namespace vexo
