// The element that a new variable model starts from, with empty values.
#ifndef VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_VARIABLE_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_VARIABLE_MODEL_HELPER_H

#include <vexoxsdsystem/system.hxx>

namespace vexo
{
namespace model
{

class cVariableModelHelper
{
public:
    static vexo::xsd::system::Variable CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_VARIABLE_MODEL_HELPER_H
