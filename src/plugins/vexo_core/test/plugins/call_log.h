// The call log of a test plug-in: lines its objects record, read back by
// the tests through the plug-in's probe. Each plug-in has its own.
#pragma once

#include <vexo_util/core/types.h>

#include <mutex>
#include <string>

namespace vexocore_test
{
namespace plugin_log
{

struct tCallLog
{
    std::mutex oMutex;
    std::string strLog;
    std::string strCopy;
};

inline tCallLog& call_log_state()
{
    static tCallLog s_oLog;
    return s_oLog;
}

/// Appends one line.
inline void record(const std::string& strLine)
{
    tCallLog& oLog = call_log_state();
    std::lock_guard<std::mutex> oLock(oLog.oMutex);
    oLog.strLog += strLine;
    oLog.strLog += '\n';
}

/// The lines so far; valid until the next call.
inline const tChar* call_log()
{
    tCallLog& oLog = call_log_state();
    std::lock_guard<std::mutex> oLock(oLog.oMutex);
    oLog.strCopy = oLog.strLog;
    return oLog.strCopy.c_str();
}

} // namespace plugin_log
} // namespace vexocore_test
