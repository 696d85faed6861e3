// The logging hook and its default line.
#include <ku_util/logging/logging.h>

#include <ku_util/filesystem/path.h>

#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <new>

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

// Lets lines of every thread take turns. Never destroyed: static destructors
// log too. A child of fork gets it unlocked, as the C library does with its
// streams: the thread that may hold it is not there.
std::mutex& lineMutex()
{
    // In static storage rather than on the heap: a plug-in's copy goes with
    // the plug-in, and nothing is left behind as a leak.
    alignas(std::mutex) static unsigned char storage[sizeof(std::mutex)];
    static std::mutex* const mutex = []
    {
        std::mutex* const created = new (storage) std::mutex();
        ::pthread_atfork(nullptr, nullptr, [] { new (&lineMutex()) std::mutex(); });
        return created;
    }();
    return *mutex;
}

/// The line in one write to the stream's descriptor, after what the stream
/// held before, then flushed; calls of every thread take turns.
void writeLine(FILE* stream, const std::string& line)
{
    const std::lock_guard<std::mutex> lock(lineMutex());
    ::flockfile(stream);
    std::fflush(stream);
    const int file = ::fileno(stream);
    if (file < 0)
    {
        // A stream without a descriptor (a memory stream) keeps the line as a
        // whole in its buffer.
        std::fwrite(line.data(), 1, line.size(), stream);
        std::fflush(stream);
    }
    else
    {
        // Past the stream's buffer: one write also for lines longer than it.
        std::size_t done = 0;
        while (done < line.size())
        {
            const ssize_t written = ::write(file, line.data() + done, line.size() - done);
            if (written > 0)
            {
                done += static_cast<std::size_t>(written);
                continue;
            }
            if (written < 0 && errno == EINTR)
            {
                continue;
            }
            if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            {
                pollfd wait_for_room{file, POLLOUT, 0};
                ::poll(&wait_for_room, 1, -1);
                continue;
            }
            // Nowhere left to report it: the rest of the line is dropped.
            break;
        }
    }
    ::funlockfile(stream);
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
    writeLine(stdout, defaultFormat(entry) + "\n");
}

} // namespace logging
} // namespace ku_util
