/*
 * Builds a complete empty session from the other helpers: a version element, empty texts and two
 * separate empty file references. No includes element is set; cSessionModel adds it when it is
 * created on the object.
 */
#include <vexoxmlbinding/vexoxsdsession/model/session_model_helper.h>

#include <vexoxmlbinding/vexoxsdsession/model/file_ref_model_helper.h>
#include <vexoxmlbinding/vexoxsdsession/model/file_version_session_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::session::Session cSessionModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::session::Session(cFileVersionSessionModelHelper::CreateEmptyDataObject(), "",
                                       cFileRefModelHelper::CreateEmptyDataObject(),
                                       cFileRefModelHelper::CreateEmptyDataObject(), "", "");
}

} // namespace model
} // namespace vexo
