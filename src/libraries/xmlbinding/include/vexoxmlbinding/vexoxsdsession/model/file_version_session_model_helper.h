// The file version of every new session document: 1.0.
#ifndef VEXOXMLBINDING_VEXOXSDSESSION_MODEL_FILE_VERSION_SESSION_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDSESSION_MODEL_FILE_VERSION_SESSION_MODEL_HELPER_H

#include <vexoxsdsession/session.hxx>

namespace vexo
{
namespace model
{

class cFileVersionSessionModelHelper
{
public:
    static vexo::xsd::session::File_version_session CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDSESSION_MODEL_FILE_VERSION_SESSION_MODEL_HELPER_H
