// The logging hook: every component reports errors, warnings, information
// and dumps through add_entry, which stamps the entry with the local date and
// time and hands it to one replaceable callable per deliverable. Out of the
// box that callable prints one line per entry on standard output:
//
//   2026-12-17 08:05:09 [WARNING]: Started with no session. [session.cpp(42)]
//
// A plug-in points the hook at its host's logger with set_logger, so that all
// entries of a process end in one place.
#ifndef VEXO_UTIL_STD_LOG_H
#define VEXO_UTIL_STD_LOG_H

#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <cstdio>
#include <functional>

/// The code position as log entries carry it: the file, then the line in
/// parentheses ("src/a.cpp(42)").
#define VEXO_UTIL_LOG_SOURCE __FILE__ "(" VEXO_UTIL_LOG_STRINGIFY(__LINE__) ")"
#define VEXO_UTIL_LOG_STRINGIFY(s_value) VEXO_UTIL_LOG_STRINGIFY_DETAIL(s_value)
#define VEXO_UTIL_LOG_STRINGIFY_DETAIL(s_value) #s_value

namespace vexo_util
{
namespace log
{

/// The levels callers use; any value from 0 to 255 may arrive.
enum tLogLevel
{
    None = 0,
    Error = 10,
    Warning = 20,
    Info = 30,
    Dump = 40,
    Debug = 40,
    All = 255
};

/// One log entry. It owns neither text: both are valid only during the call,
/// so a logger that keeps an entry copies them.
struct tLogEntry
{
    /// Local date and time of the call on the calendar time-stamp scale
    /// (cDateTime::ToTimeStamp).
    tTimeStamp nTimeStamp;
    tUInt8 nLogLevel;
    /// May be null.
    const char* strMessage;
    /// May be null; by convention the source file path directly followed by
    /// the line number in parentheses.
    const char* strSource;
};

/// The hook's callable; may be empty.
typedef std::function<void(const tLogEntry&)> logger;

/// Stamps an entry with the current local time and passes it to the hook.
tVoid add_entry(tUInt8 nLogLevel, const char* strMessage, const char* strSource);

/**
 * Passes the entry to the hook; an empty hook drops it. An exception of the
 * logger reaches the caller.
 */
tVoid add_entry(const tLogEntry& sEntry);

/**
 * Replaces the hook (an empty logger silences the deliverable). Not
 * synchronised with running add_entry calls: set the hook before other
 * threads log.
 */
tVoid set_logger(logger oLogger);

/// A copy of the current hook; default_logger until set_logger is called.
logger get_logger();

/**
 * The default line of an entry, without line end: the time as
 * "%Y-%m-%d %H:%M:%S ", the level tag ("[ERROR]" up to 10, "[WARNING]" up
 * to 20, "[INFO]" up to 30, "[DUMP]" above), ": " and the message when there
 * is one, and " [" + the source's name after its last '/' or '\' + "]" when
 * there is a source.
 */
cString default_format(const tLogEntry& sEntry);

/**
 * Writes @p szLength bytes of @p strLine (a whole line with its line end)
 * to @p pStream in one write and flushes, after what the stream held before.
 * Calls of every thread and every stream take turns, so lines never mix,
 * even where standard output and standard error share one file, and a
 * process killed later loses none of them.
 */
tVoid write_line(FILE* pStream, const char* strLine, tSize szLength);

/// Writes default_format(sEntry) and a newline on standard output with
/// write_line.
tVoid default_logger(const tLogEntry& sEntry);

} // namespace log
} // namespace vexo_util

#endif // VEXO_UTIL_STD_LOG_H
