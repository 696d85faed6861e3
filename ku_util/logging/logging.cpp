// The logging hook and its default line.
#include <ku_util/logging/logging.h>

#include <ku_util/filesystem/path.h>

#include <cstdio>

namespace ku_util
{
namespace logging
{

namespace
{

// Created on first use (thread-safe) and destroyed at exit.
Logger& hook()
{
    static Logger logger(&defaultLogger);
    return logger;
}

const char* levelTag(uint8_t level)
{
    if (level <= Error)
    {
        return "[ERROR]";
    }
    if (level <= Warning)
    {
        return "[WARNING]";
    }
    if (level <= Info)
    {
        return "[INFO]";
    }
    return "[DUMP]";
}

} // namespace

void addEntry(uint8_t level, const std::string& message, const std::string& source)
{
    LogEntry entry;
    entry.time_stamp = datetime::getCurrentLocalDateTime().toTimestamp(
        datetime::MicroSecondsSinceJulianDateOrigin);
    entry.log_level = level;
    entry.message = message;
    entry.source = source;
    addEntry(entry);
}

void addEntry(const LogEntry& entry)
{
    const Logger& logger = hook();
    if (logger)
    {
        logger(entry);
    }
}

void setLogger(const Logger& logger)
{
    hook() = logger;
}

Logger getLogger()
{
    return hook();
}

std::string defaultFormat(const LogEntry& entry)
{
    datetime::DateTime date_time;
    date_time.set(entry.time_stamp, datetime::MicroSecondsSinceJulianDateOrigin);
    std::string line = date_time.format("%Y-%m-%d %H:%M:%S ");
    line += levelTag(entry.log_level);
    if (!entry.message.empty())
    {
        line += ": ";
        line += entry.message;
    }
    if (!entry.source.empty())
    {
        line += " [";
        line += static_cast<std::string>(filesystem::Path(entry.source).getLastElement());
        line += "]";
    }
    return line;
}

void defaultLogger(const LogEntry& entry)
{
    std::fprintf(stdout, "%s\n", defaultFormat(entry).c_str());
}

} // namespace logging
} // namespace ku_util
