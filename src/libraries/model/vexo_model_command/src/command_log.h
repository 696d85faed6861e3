// Log lines and annotated results of the editing commands.
#ifndef VEXOMODELCOMMAND_SRC_COMMAND_LOG_H
#define VEXOMODELCOMMAND_SRC_COMMAND_LOG_H

#include <vexo_dava/exceptions.h>
#include <vexo_util/std/log.h>

/// An error line of the calling place.
#define VEXOMODELCOMMAND_LOG_ERROR(str_message)                                                    \
    vexo_util::log::add_entry(static_cast<tUInt8>(vexo_util::log::Error), (str_message),           \
                              VEXO_UTIL_LOG_SOURCE)

#endif // VEXOMODELCOMMAND_SRC_COMMAND_LOG_H
