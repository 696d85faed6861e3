// Log lines and results of the model library, with the source position.
#ifndef VEXOMODEL_MODEL_ESSENTIALS_MODEL_LOG_H
#define VEXOMODEL_MODEL_ESSENTIALS_MODEL_LOG_H

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/result_to_string.h>
#include <vexo_util/core/string.h>
#include <vexo_util/std/log.h>

#define VEXOMODEL_STRINGIFY_VALUE(s_value) #s_value
#define VEXOMODEL_STRINGIFY(s_value) VEXOMODEL_STRINGIFY_VALUE(s_value)
/// The log source of the current line: "<file>(<line>)".
#define VEXOMODEL_LOG_SOURCE __FILE__ "(" VEXOMODEL_STRINGIFY(__LINE__) ")"

#define VEXOMODEL_LOG(n_level, str_message)                                                        \
    vexo_util::log::add_entry(static_cast<tUInt8>(n_level), (str_message), VEXOMODEL_LOG_SOURCE)

/// A failure of this place with a description.
#define VEXOMODEL_ERROR(o_code, str_text) tResult((o_code), (str_text), __LINE__, __FILE__, __func__)

/// A failed call's result passed on with this place added.
#define VEXOMODEL_ANNOTATE(o_result)                                                               \
    vexo::dava::kiwi::detail::annotate_result((o_result), __FILE__, __LINE__, __func__, "")

/// The exception in flight as a result of this place.
#define VEXOMODEL_CURRENT_EXCEPTION()                                                              \
    vexo::dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__)

namespace vexo
{
namespace model
{
namespace detail
{

/// A call whose exceptions become its result.
template <typename FN>
tResult Guarded(FN&& fnStep)
{
    try
    {
        return fnStep();
    }
    catch (...)
    {
        return VEXOMODEL_CURRENT_EXCEPTION();
    }
}

} // namespace detail
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_ESSENTIALS_MODEL_LOG_H
