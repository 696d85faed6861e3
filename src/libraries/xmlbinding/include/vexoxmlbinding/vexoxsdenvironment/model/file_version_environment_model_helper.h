// The element that a new file version model starts from, version 1.0.
#ifndef VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_FILE_VERSION_ENVIRONMENT_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_FILE_VERSION_ENVIRONMENT_MODEL_HELPER_H

#include <vexoxsdenvironment/vexoxsdenvironment.hxx>

namespace vexo
{
namespace model
{
namespace environment
{

class cFileVersionEnvironmentModelHelper
{
public:
    static vexo::xsd::environment::File_version_environment CreateEmptyDataObject();
};

} // namespace environment
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_FILE_VERSION_ENVIRONMENT_MODEL_HELPER_H
