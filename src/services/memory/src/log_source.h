// The code position as the log entries of the memory service carry it: the
// source file, then the line in parentheses.
#ifndef VEXOMEMORY_SRC_LOG_SOURCE_H
#define VEXOMEMORY_SRC_LOG_SOURCE_H

#define VEXOMEMORY_STRINGIFY_DETAIL(s_value) #s_value
#define VEXOMEMORY_STRINGIFY(s_value) VEXOMEMORY_STRINGIFY_DETAIL(s_value)
#define VEXOMEMORY_SOURCE __FILE__ "(" VEXOMEMORY_STRINGIFY(__LINE__) ")"

#endif // VEXOMEMORY_SRC_LOG_SOURCE_H
