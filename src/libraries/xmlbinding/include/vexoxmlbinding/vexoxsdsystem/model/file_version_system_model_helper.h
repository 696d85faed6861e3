// The file version of every new system document: 1.0.
#ifndef VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_FILE_VERSION_SYSTEM_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_FILE_VERSION_SYSTEM_MODEL_HELPER_H

#include <vexoxsdsystem/system.hxx>

namespace vexo
{
namespace model
{

class cFileVersionSystemModelHelper
{
public:
    static vexo::xsd::system::File_version_system CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_FILE_VERSION_SYSTEM_MODEL_HELPER_H
