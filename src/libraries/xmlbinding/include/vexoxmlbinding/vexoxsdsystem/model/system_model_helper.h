// The empty system document: file version 1.0, the name "System configuration",
// an empty description and empty lists, no debug_plugins.
#ifndef VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_SYSTEM_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_SYSTEM_MODEL_HELPER_H

#include <vexoxsdsystem/system.hxx>

namespace vexo
{
namespace model
{

class cSystemModelHelper
{
public:
    static vexo::xsd::system::System CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_SYSTEM_MODEL_HELPER_H
