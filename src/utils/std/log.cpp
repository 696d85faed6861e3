// The logging hook and its default line.
#include <vexo_util/std/log.h>

#include <vexo_util/core/datetime.h>

#include <cstdio>
#include <memory>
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

tVoid default_logger(const tLogEntry& sEntry)
{
    std::printf("%s\n", default_format(sEntry).GetPtr());
}

} // namespace log
} // namespace vexo_util
