// Results and log lines of the model start-up with their source position.
#ifndef VEXOCEINIT_SRC_CE_INIT_LOG_H
#define VEXOCEINIT_SRC_CE_INIT_LOG_H

#include <vexo_dava/exceptions.h>
#include <vexo_util/std/log.h>

/// A failure of this place with a description.
#define VEXOCEINIT_ERROR(o_code, str_text) tResult((o_code), (str_text), __LINE__, __FILE__, __func__)

/// A failed call's result passed on with this place added.
#define VEXOCEINIT_ANNOTATE(o_result)                                                              \
    vexo::dava::kiwi::detail::annotate_result((o_result), __FILE__, __LINE__, __func__, "")

/// Returns the annotated result of @p expr when it failed; exceptions of
/// @p expr become results of this place.
#define VEXOCEINIT_RETURN_IF_FAILED(expr)                                                          \
    do                                                                                             \
    {                                                                                              \
        tResult oStepResult_;                                                                      \
        try                                                                                        \
        {                                                                                          \
            oStepResult_ = (expr);                                                                 \
        }                                                                                          \
        catch (...)                                                                                \
        {                                                                                          \
            return vexo::dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__,       \
                                                                         __func__);                \
        }                                                                                          \
        if (oStepResult_.IsFailed())                                                               \
        {                                                                                          \
            return VEXOCEINIT_ANNOTATE(oStepResult_);                                              \
        }                                                                                          \
    } while (false)

#endif // VEXOCEINIT_SRC_CE_INIT_LOG_H
