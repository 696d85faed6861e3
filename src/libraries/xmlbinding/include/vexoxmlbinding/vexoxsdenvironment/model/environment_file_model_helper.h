// The element that a new environment file model starts from: file version
// 1.0, empty texts and empty lists.
#ifndef VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_ENVIRONMENT_FILE_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_ENVIRONMENT_FILE_MODEL_HELPER_H

#include <vexoxsdenvironment/vexoxsdenvironment.hxx>

namespace vexo
{
namespace model
{
namespace environment
{

class cEnvironmentFileModelHelper
{
public:
    static vexo::xsd::environment::Environment_file CreateEmptyDataObject();
};

} // namespace environment
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_ENVIRONMENT_FILE_MODEL_HELPER_H
