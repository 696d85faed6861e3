// Logging hook of the newer library: one replaceable logger per deliverable
// that receives every entry. Until replaced it prints one line per entry on
// standard output.
//
// Set the logger before other threads log; setLogger is not synchronised with
// addEntry.
#ifndef KU_UTIL_LOGGING_LOGGING_H
#define KU_UTIL_LOGGING_LOGGING_H

#include <ku_util/datetime/datetime.h>
#include <ku_util/logging/delegate.h>

#include <cstdint>
#include <string>

namespace ku_util
{
namespace logging
{

enum LogLevel
{
    None = 0,
    Error = 10,
    Warning = 20,
    Info = 30,
    Dump = 40,
    Debug = 40,
    All = 255
};

struct LogEntry
{
    /// Local wall-clock time, microseconds since the Julian origin.
    datetime::timestamp_t time_stamp;
    uint8_t log_level;
    std::string message;
    /// By convention the source file path followed by "(line)".
    std::string source;
};

typedef experimental::UnaryDelegate<void, const LogEntry&> Logger;

/// Stamps the entry with the current local time and passes it on.
void addEntry(uint8_t level, const std::string& message, const std::string& source);
/// Calls the logger; an empty logger drops the entry.
void addEntry(const LogEntry& entry);

/// Takes a copy of the logger; an empty one silences logging.
void setLogger(const Logger& logger);
Logger getLogger();

/// "YYYY-MM-DD HH:MM:SS [LEVEL]", then ": message" and " [file]" when those
/// texts are not empty; no line end.
std::string defaultFormat(const LogEntry& entry);
/// Writes defaultFormat(entry) and a line end to standard output in one
/// write and flushes it, so that lines of several threads do not mix and a
/// process killed later loses none of them.
void defaultLogger(const LogEntry& entry);

} // namespace logging
} // namespace ku_util

#endif // KU_UTIL_LOGGING_LOGGING_H
