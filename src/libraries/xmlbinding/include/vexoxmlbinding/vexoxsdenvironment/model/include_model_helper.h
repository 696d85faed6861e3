// The element that a new include model starts from, with an empty url.
#ifndef VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_INCLUDE_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_INCLUDE_MODEL_HELPER_H

#include <vexoxsdenvironment/vexoxsdenvironment.hxx>

namespace vexo
{
namespace model
{
namespace environment
{

class cIncludeModelHelper
{
public:
    static vexo::xsd::environment::Include CreateEmptyDataObject();
};

} // namespace environment
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_INCLUDE_MODEL_HELPER_H
