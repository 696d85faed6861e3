// Log lines of the clock service with the source position "<file>(<line>)".
#ifndef VEXOCLOCK_SRC_CLOCK_LOG_H
#define VEXOCLOCK_SRC_CLOCK_LOG_H

#include <vexo_util/std/log.h>

#define VEXOCLOCK_STRINGIFY_VALUE(s_value) #s_value
#define VEXOCLOCK_STRINGIFY(s_value) VEXOCLOCK_STRINGIFY_VALUE(s_value)

#define VEXOCLOCK_LOG(n_level, str_message)                                                        \
    vexo_util::log::add_entry(static_cast<tUInt8>(n_level), (str_message),                         \
                              __FILE__ "(" VEXOCLOCK_STRINGIFY(__LINE__) ")")

#endif // VEXOCLOCK_SRC_CLOCK_LOG_H
