// The logging hook and its default line.
#include <vexo_util/std/log.h>

#include <vexo_util/core/datetime.h>

#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

namespace vexo_util
{
namespace log
{
namespace
{

// Created on first use (thread-safe), destroyed with the static objects.
// Swapped and read atomically: a thread may log while another installs a
// hook; a call in flight keeps the hook it started with alive.
std::shared_ptr<const logger>& Hook()
{
    static std::shared_ptr<const logger> s_pHook = std::make_shared<const logger>(default_logger);
    return s_pHook;
}

const char* LevelTag(tUInt8 nLogLevel)
{
    if (nLogLevel <= Error)
    {
        return "[ERROR]";
    }
    if (nLogLevel <= Warning)
    {
        return "[WARNING]";
    }
    if (nLogLevel <= Info)
    {
        return "[INFO]";
    }
    return "[DUMP]";
}

// The text after the last '/' or '\', or the whole text.
const char* NamePart(const char* strSource)
{
    const char* strName = strSource;
    for (const char* p = strSource; *p != '\0'; ++p)
    {
        if (*p == '/' || *p == '\\')
        {
            strName = p + 1;
        }
    }
    return strName;
}

// Lets lines of every thread and both standard streams take turns. Never
// destroyed: static destructors log too. A child of fork gets it unlocked,
// as the C library does with its streams: the thread that may hold it is not
// there.
std::mutex& LineMutex()
{
    // In static storage rather than on the heap: a plug-in's copy goes with
    // the plug-in, and nothing is left behind as a leak.
    alignas(std::mutex) static unsigned char s_aStorage[sizeof(std::mutex)];
    static std::mutex* const s_pMutex = []
    {
        std::mutex* const pMutex = new (s_aStorage) std::mutex();
        ::pthread_atfork(nullptr, nullptr, [] { new (&LineMutex()) std::mutex(); });
        return pMutex;
    }();
    return *s_pMutex;
}

} // namespace

tVoid add_entry(tUInt8 nLogLevel, const char* strMessage, const char* strSource)
{
    const tLogEntry sEntry = {cDateTime::GetCurrentDateTime().ToTimeStamp(), nLogLevel, strMessage,
                              strSource};
    add_entry(sEntry);
}

tVoid add_entry(const tLogEntry& sEntry)
{
    const std::shared_ptr<const logger> pHook = std::atomic_load(&Hook());
    if (pHook && *pHook)
    {
        (*pHook)(sEntry);
    }
}

tVoid set_logger(logger oLogger)
{
    std::atomic_store(&Hook(), std::make_shared<const logger>(std::move(oLogger)));
}

logger get_logger()
{
    const std::shared_ptr<const logger> pHook = std::atomic_load(&Hook());
    return pHook ? *pHook : logger();
}

cString default_format(const tLogEntry& sEntry)
{
    cString strLine = cDateTime::FromTimeStamp(sEntry.nTimeStamp).Format("%Y-%m-%d %H:%M:%S ");
    strLine.Append(LevelTag(sEntry.nLogLevel));
    if (sEntry.strMessage != nullptr)
    {
        strLine.Append(": ");
        strLine.Append(sEntry.strMessage);
    }
    if (sEntry.strSource != nullptr)
    {
        strLine.Append(" [");
        strLine.Append(NamePart(sEntry.strSource));
        strLine.Append("]");
    }
    return strLine;
}

tVoid write_line(FILE* pStream, const char* strLine, tSize szLength)
{
    const std::lock_guard<std::mutex> oLock(LineMutex());
    ::flockfile(pStream);
    std::fflush(pStream);
    const int nFile = ::fileno(pStream);
    if (nFile < 0)
    {
        // A stream without a descriptor (a memory stream) keeps the line as a
        // whole in its buffer.
        std::fwrite(strLine, 1, szLength, pStream);
        std::fflush(pStream);
    }
    else
    {
        // Past the stream's buffer: one write also for lines longer than it.
        tSize szDone = 0;
        while (szDone < szLength)
        {
            const ssize_t nWritten = ::write(nFile, strLine + szDone, szLength - szDone);
            if (nWritten > 0)
            {
                szDone += static_cast<tSize>(nWritten);
                continue;
            }
            if (nWritten < 0 && errno == EINTR)
            {
                continue;
            }
            if (nWritten < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            {
                pollfd sPoll{nFile, POLLOUT, 0};
                ::poll(&sPoll, 1, -1);
                continue;
            }
            // Nowhere left to report it: the rest of the line is dropped.
            break;
        }
    }
    ::funlockfile(pStream);
}

tVoid default_logger(const tLogEntry& sEntry)
{
    cString strLine = default_format(sEntry);
    strLine.Append("\n");
    write_line(stdout, strLine.GetPtr(), strLine.GetLength());
}

} // namespace log
} // namespace vexo_util
