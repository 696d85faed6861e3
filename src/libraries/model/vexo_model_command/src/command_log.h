// Log lines and annotated results of the editing commands.
#ifndef VEXOMODELCOMMAND_SRC_COMMAND_LOG_H
#define VEXOMODELCOMMAND_SRC_COMMAND_LOG_H

#include <vexo_dava/exceptions.h>
#include <vexo_util/std/log.h>

/// An error line of the calling place.
#define VEXOMODELCOMMAND_LOG_ERROR(str_message)                                                    \
    vexo_util::log::add_entry(static_cast<tUInt8>(vexo_util::log::Error), (str_message),           \
                              VEXO_UTIL_LOG_SOURCE)

/// A failure of the calling place with @p str_text (a C string).
#define VEXOMODELCOMMAND_ERROR(o_code, str_text)                                                   \
    tResult((o_code), (str_text), __LINE__, __FILE__, __func__)

/// A failed call's result passed on with this place and @p str_text (a C string) added.
#define VEXOMODELCOMMAND_ANNOTATE(o_result, str_text)                                              \
    ::vexo::dava::kiwi::detail::annotate_result((o_result), __FILE__, __LINE__, __func__,          \
                                                (str_text))

#endif // VEXOMODELCOMMAND_SRC_COMMAND_LOG_H
