// The fixed names of named children (properties and lists): a few dozen
// distinct labels shared by millions of children, so each child keeps a
// pointer to one process-wide copy instead of a string of its own.
#ifndef VEXOMODEL_MODEL_TEMPLATES_INTERNED_NAME_H
#define VEXOMODEL_MODEL_TEMPLATES_INTERNED_NAME_H

#include <string>
#include <string_view>

namespace vexo
{
namespace model
{
namespace ant
{
namespace detail
{

/// The one copy of @p strName, kept until this module's statics go (the
/// process ends or the plug-in that holds it is unloaded). Thread-safe.
const std::string& InternName(std::string_view strName);

} // namespace detail
} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_INTERNED_NAME_H
