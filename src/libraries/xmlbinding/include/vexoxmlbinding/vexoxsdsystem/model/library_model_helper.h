// The element that a new library model starts from, with empty values.
#ifndef VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_LIBRARY_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_LIBRARY_MODEL_HELPER_H

#include <vexoxsdsystem/system.hxx>

namespace vexo
{
namespace model
{

class cLibraryModelHelper
{
public:
    static vexo::xsd::system::Library CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_LIBRARY_MODEL_HELPER_H
