// The element that a new macro model starts from, with empty values.
#ifndef VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_MACRO_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_MACRO_MODEL_HELPER_H

#include <vexoxsdenvironment/vexoxsdenvironment.hxx>

namespace vexo
{
namespace model
{
namespace environment
{

class cMacroModelHelper
{
public:
    static vexo::xsd::environment::Macro CreateEmptyDataObject();
};

} // namespace environment
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_MACRO_MODEL_HELPER_H
