#include <vexobase/vexo_logging.h>

#include <vexobase/terminal_color.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_util/core/datetime.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <shared_mutex>
#include <string>

namespace vexo
{
namespace base
{
namespace ant
{

using terminal::hollow::cTerminalColor;
using vexo_util::log::tLogEntry;

namespace
{

/// One entry that a thread is forwarding for a service, whose lock the
/// thread holds; frames of entries logged while forwarding lie on top.
struct tForwarding
{
    const cLogging* pService;
    /// The logger that is handling the entry of this frame.
    const dava::ant::ILogger* pHandling;
    const tForwarding* pOuter;
};

thread_local const tForwarding* t_pForwarding = nullptr;

tBool forwards_on_this_thread(const cLogging& oService)
{
    for (const tForwarding* pFrame = t_pForwarding; pFrame != nullptr; pFrame = pFrame->pOuter)
    {
        if (pFrame->pService == &oService)
        {
            return true;
        }
    }
    return false;
}

tBool handles_on_this_thread(const cLogging& oService, const dava::ant::ILogger& oLogger,
                             const tForwarding* pFrame)
{
    for (; pFrame != nullptr; pFrame = pFrame->pOuter)
    {
        if (pFrame->pService == &oService && pFrame->pHandling == &oLogger)
        {
            return true;
        }
    }
    return false;
}

/// Pushes a frame for the lifetime of the scope.
class cForwardingFrame
{
public:
    explicit cForwardingFrame(const cLogging& oService)
        : m_sFrame{&oService, nullptr, t_pForwarding}
    {
        t_pForwarding = &m_sFrame;
    }
    ~cForwardingFrame() { t_pForwarding = m_sFrame.pOuter; }

    cForwardingFrame(const cForwardingFrame&) = delete;
    cForwardingFrame& operator=(const cForwardingFrame&) = delete;

    /// Whether @p oLogger handles an entry of an outer frame.
    tBool HandledOutside(const dava::ant::ILogger& oLogger) const
    {
        return handles_on_this_thread(*m_sFrame.pService, oLogger, m_sFrame.pOuter);
    }
    tVoid Handling(const dava::ant::ILogger& oLogger) { m_sFrame.pHandling = &oLogger; }

private:
    tForwarding m_sFrame;
};

/// Passes on the entries whose level lies in its range.
class cFilteredLogger : public dava::ant::ILogger
{
public:
    typedef tVoid (*tOutput)(tUInt8 nLevel, const tLogEntry& sEntry);

    cFilteredLogger(tUInt8 nMinimum, tUInt8 nMaximum, tOutput fnOutput)
        : m_nMinimum(nMinimum), m_nMaximum(nMaximum), m_fnOutput(fnOutput)
    {
    }

    tVoid AddEntry(const tLogEntry& sEntry) override
    {
        if (m_nMinimum <= sEntry.nLogLevel && sEntry.nLogLevel <= m_nMaximum)
        {
            m_fnOutput(sEntry.nLogLevel, sEntry);
        }
    }

private:
    // Made once and never destroyed (see cLogging's constructor).
    ~cFilteredLogger() = default;

    tUInt8 m_nMinimum;
    tUInt8 m_nMaximum;
    tOutput m_fnOutput;
};

/**
 * The logger that plug-ins are given. Plug-ins keep the plain pointer for as
 * long as they are loaded, which may be longer than a service lives (a
 * library kept mapped, objects of the plug-in still held), so they get this
 * object, which lives until the process ends, instead of a service. It
 * passes entries to the newest service alive, and to the host's logging hook
 * while there is none.
 */
class cPluginLogger : public dava::ant::ILogger
{
public:
    /// Never destroyed: plug-ins may log while the process exits.
    static cPluginLogger& Get()
    {
        static cPluginLogger* const s_pLogger = new cPluginLogger();
        return *s_pLogger;
    }

    /// The first service leads the process-wide hook here; the hook found
    /// then comes back when the last service goes, in whatever order the
    /// services go.
    tVoid Attach(cLogging& oService)
    {
        std::unique_lock<std::shared_mutex> oLock(m_oMutex);
        if (m_vecServices.empty())
        {
            m_fnOriginalHook = vexo_util::log::get_logger();
            vexo_util::log::set_logger([](const tLogEntry& sEntry) { Get().AddEntry(sEntry); });
        }
        m_vecServices.push_back(&oService);
    }

    /// Returns once no entry is being passed to @p oService any more.
    tVoid Detach(cLogging& oService)
    {
        std::unique_lock<std::shared_mutex> oLock(m_oMutex);
        m_vecServices.erase(std::remove(m_vecServices.begin(), m_vecServices.end(), &oService),
                            m_vecServices.end());
        if (m_vecServices.empty())
        {
            vexo_util::log::set_logger(m_fnOriginalHook);
            m_fnOriginalHook = nullptr;
        }
    }

    tVoid AddEntry(const tLogEntry& sEntry) override
    {
        // An entry logged while this thread passes one on (a logger that
        // logs) finds the lock held by this thread already; a shared lock
        // taken twice may wait for a writer that waits for the first.
        static thread_local tSize t_szDepth = 0;
        std::shared_lock<std::shared_mutex> oLock(m_oMutex, std::defer_lock);
        if (t_szDepth == 0)
        {
            oLock.lock();
        }
        ++t_szDepth;
        struct tLeave
        {
            ~tLeave() { --t_szDepth; }
        } sLeave;
        if (!m_vecServices.empty())
        {
            m_vecServices.back()->AddEntry(sEntry);
            return;
        }
        vexo_util::log::add_entry(sEntry);
    }

private:
    cPluginLogger() = default;
    ~cPluginLogger() = default;

    std::shared_mutex m_oMutex;
    std::vector<cLogging*> m_vecServices;
    vexo_util::log::logger m_fnOriginalHook;
};

const tChar* level_label(tUInt8 nLevel)
{
    if (nLevel <= 10)
    {
        return "[ERROR]: ";
    }
    if (nLevel <= 20)
    {
        return "[WARNING]: ";
    }
    if (nLevel <= 30)
    {
        return "[INFO]: ";
    }
    return "[DUMP]: ";
}

/// One log line made in memory, so that it reaches its stream in one write:
/// each part in its colour and back to none when the stream is coloured.
class cLogLine
{
public:
    explicit cLogLine(FILE* pStream) : m_bColors(terminal::hollow::has_colors(pStream)) {}

    tVoid Append(tInt nColor, const tChar* strText, tSize szLength)
    {
        if (szLength == 0)
        {
            return;
        }
        if (m_bColors)
        {
            m_strLine += terminal::hollow::color_escape(nColor);
        }
        m_strLine.append(strText, szLength);
        if (m_bColors)
        {
            m_strLine += terminal::hollow::color_escape(cTerminalColor::None);
        }
    }

    tVoid Append(tInt nColor, const tChar* strText)
    {
        Append(nColor, strText, std::strlen(strText));
    }

    /// The message with each location part ("[File: ...] [Line: ...] [Func:
    /// ...]") in LightGrey and the rest in the level's colour.
    tVoid AppendMessage(tInt nColor, const tChar* strMessage)
    {
        static constexpr const tChar* s_strMarker = "[File: ";
        const tChar* strRest = strMessage;
        for (;;)
        {
            const tChar* const strMarker = std::strstr(strRest, s_strMarker);
            if (strMarker == nullptr)
            {
                break;
            }
            // The location part ends with the third ']' behind the marker.
            const tChar* strEnd = strMarker;
            for (tInt nBrackets = 0; nBrackets < 3 && strEnd != nullptr; ++nBrackets)
            {
                strEnd = std::strchr(strEnd, ']');
                if (strEnd != nullptr)
                {
                    ++strEnd;
                }
            }
            if (strEnd == nullptr)
            {
                // No complete location part: the rest is plain text.
                break;
            }
            Append(nColor, strRest, static_cast<tSize>(strMarker - strRest));
            Append(cTerminalColor::LightGrey, strMarker, static_cast<tSize>(strEnd - strMarker));
            strRest = strEnd;
        }
        Append(nColor, strRest);
    }

    /// Adds the line end and writes the line.
    tVoid Write(FILE* pStream)
    {
        m_strLine += '\n';
        vexo_util::log::write_line(pStream, m_strLine.data(), m_strLine.size());
    }

private:
    tBool m_bColors;
    std::string m_strLine;
};

const tChar* file_name_of(const tChar* strPath)
{
    const tChar* strName = strPath;
    for (const tChar* strPos = strPath; *strPos != '\0'; ++strPos)
    {
        if (*strPos == '/' || *strPos == '\\')
        {
            strName = strPos + 1;
        }
    }
    return strName;
}

tVoid output_to_stderr(tUInt8, const tLogEntry& sEntry)
{
    colored_output(sEntry, stderr);
}

tVoid output_to_stdout(tUInt8, const tLogEntry& sEntry)
{
    colored_output(sEntry, stdout);
}

tUInt8 to_level(tUInt32 ui32Level)
{
    return static_cast<tUInt8>(ui32Level);
}

} // namespace

tInt get_message_color(tUInt8 nLogLevel)
{
    static const std::map<tUInt8, tInt> s_mapColors = {
        {vexo_util::log::Error, cTerminalColor::BrightRed},
        {vexo_util::log::Warning, cTerminalColor::BrightYellow},
        {vexo_util::log::Info, cTerminalColor::None},
        {vexo_util::log::Dump, cTerminalColor::LightGrey}};
    const auto itColor = s_mapColors.find(nLogLevel);
    return itColor != s_mapColors.end() ? itColor->second : cTerminalColor::None;
}

tVoid colored_output(const tLogEntry& sEntry, FILE* pStream)
{
    const tInt nColor = get_message_color(sEntry.nLogLevel);
    const vexo_util::cString strTime =
        vexo_util::cDateTime::FromTimeStamp(sEntry.nTimeStamp).Format("%Y-%m-%d %H:%M:%S ");
    cLogLine oLine(pStream);
    oLine.Append(cTerminalColor::LightGrey, strTime.GetPtr());
    oLine.Append(nColor, level_label(sEntry.nLogLevel));
    if (sEntry.strMessage != nullptr)
    {
        oLine.AppendMessage(nColor, sEntry.strMessage);
    }
    if (sEntry.strSource != nullptr)
    {
        const std::string strSource = std::string(" [") + file_name_of(sEntry.strSource) + "]";
        oLine.Append(cTerminalColor::LightGrey, strSource.data(), strSource.size());
    }
    oLine.Write(pStream);
}

cLogging::cLogging(tInt64 nQueuePeriod,
                   tUInt32 ui32StdoutMin,
                   tUInt32 ui32StdoutMax,
                   tUInt32 ui32StderrMin,
                   tUInt32 ui32StderrMax,
                   tUInt32,
                   tUInt32,
                   dava::ant::IRuntime* pRuntime)
    : m_pRuntime(pRuntime), m_nQueuePeriod(nQueuePeriod), m_oQueue(0, true), m_bRunning(true)
{
    // The first construction that enables a built-in logger fixes its range
    // for the whole process. They are never destroyed, so that entries of
    // static destructors still find them.
    if (ui32StderrMax != 0)
    {
        static cFilteredLogger* const s_pStderrLogger = new cFilteredLogger(
            to_level(ui32StderrMin), to_level(ui32StderrMax), &output_to_stderr);
        RegisterLogger(*s_pStderrLogger);
    }
    if (ui32StdoutMax != 0)
    {
        static cFilteredLogger* const s_pStdoutLogger = new cFilteredLogger(
            to_level(ui32StdoutMin), to_level(ui32StdoutMax), &output_to_stdout);
        RegisterLogger(*s_pStdoutLogger);
    }
    if (m_nQueuePeriod > 0)
    {
        m_oThread = std::thread([this] { ProcessMessageQueue(); });
    }
    cPluginLogger::Get().Attach(*this);
    if (m_pRuntime != nullptr)
    {
        m_pRuntime->RegisterHook(*this);
    }
}

cLogging::~cLogging()
{
    if (m_pRuntime != nullptr)
    {
        m_pRuntime->UnregisterHook(*this);
    }
    // From here on entries go to the older services or the original hook.
    cPluginLogger::Get().Detach(*this);
    if (m_oThread.joinable())
    {
        {
            std::lock_guard<std::mutex> oLock(m_oWakeMutex);
            m_bRunning = false;
        }
        m_oWakeCondition.notify_all();
        m_oThread.join();
    }
    m_bRunning = false;
    // What the thread did not reach is written now rather than lost.
    tMessage sMessage;
    while (m_oQueue.Pop(&sMessage) == ERR_NOERROR)
    {
        ForwardMessage(sMessage);
    }
}

tResult cLogging::RegisterLogger(dava::ant::ILogger& oLogger)
{
    if (forwards_on_this_thread(*this))
    {
        return tResult(ERR_INVALID_STATE, "Unable to register a logger while forwarding a log entry",
                       __LINE__, __FILE__, "RegisterLogger");
    }
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_vecLoggers.push_back(&oLogger);
    return ERR_NOERROR;
}

tResult cLogging::UnregisterLogger(dava::ant::ILogger& oLogger)
{
    if (forwards_on_this_thread(*this))
    {
        // This thread walks the list under the lock it holds: the logger is
        // cleared from it now (it may be freed as soon as this returns) and
        // the list is compacted when the walk ends.
        std::replace(m_vecLoggers.begin(), m_vecLoggers.end(), &oLogger,
                     static_cast<dava::ant::ILogger*>(nullptr));
        m_bCompactLoggers = true;
        return ERR_NOERROR;
    }
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_vecLoggers.erase(std::remove(m_vecLoggers.begin(), m_vecLoggers.end(), &oLogger),
                       m_vecLoggers.end());
    return ERR_NOERROR;
}

tVoid cLogging::AddEntry(const tLogEntry& sEntry)
{
    if (forwards_on_this_thread(*this))
    {
        // Logged by a logger of this service: the lock is this thread's
        // already, and waiting in the queue would only bring it back here.
        ForwardEntry(sEntry);
        return;
    }
    if (m_nQueuePeriod <= 0)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        ForwardEntry(sEntry);
        return;
    }
    tMessage sMessage;
    sMessage.nTimeStamp = sEntry.nTimeStamp;
    sMessage.nLogLevel = sEntry.nLogLevel;
    if (sEntry.strMessage != nullptr)
    {
        sMessage.strMessage = sEntry.strMessage;
    }
    if (sEntry.strSource != nullptr)
    {
        sMessage.strSource = sEntry.strSource;
    }
    m_oQueue.Push(sMessage);
}

tResult cLogging::RuntimeHook(const tHookInfo& sHookInfo,
                              const dava::ant::iobject_ptr<dava::ant::IObject>& pObject)
{
    static constexpr tInt32 s_idPluginRegistered = 8;
    if (sHookInfo.idHook != s_idPluginRegistered || pObject.Get() == nullptr)
    {
        return ERR_NOERROR;
    }
    const dava::ant::IPluginInfo* pInfo =
        dava::ant::dava_cast<const dava::ant::IPluginInfo*>(pObject.Get());
    if (pInfo == nullptr)
    {
        return ERR_NOERROR;
    }
    dava::ant::IPluginLogging* pPluginLogging =
        dava::ant::dava_cast<dava::ant::IPluginLogging*>(pInfo->GetPlugin());
    if (pPluginLogging != nullptr)
    {
        pPluginLogging->SetLogger(&cPluginLogger::Get());
    }
    return ERR_NOERROR;
}

tVoid cLogging::ForwardEntry(const tLogEntry& sEntry)
{
    {
        cForwardingFrame oFrame(*this);
        // Nothing is added while the list is walked; an entry may be cleared.
        for (tSize nLogger = 0; nLogger < m_vecLoggers.size(); ++nLogger)
        {
            dava::ant::ILogger* pLogger = m_vecLoggers[nLogger];
            // A logger is never handed an entry that it logged itself, even
            // through others: each level of re-entry leaves out one more
            // logger, so a chain of loggers that log ends.
            if (pLogger == nullptr || oFrame.HandledOutside(*pLogger))
            {
                continue;
            }
            oFrame.Handling(*pLogger);
            pLogger->AddEntry(sEntry);
        }
    }
    if (m_bCompactLoggers && !forwards_on_this_thread(*this))
    {
        m_vecLoggers.erase(std::remove(m_vecLoggers.begin(), m_vecLoggers.end(),
                                       static_cast<dava::ant::ILogger*>(nullptr)),
                           m_vecLoggers.end());
        m_bCompactLoggers = false;
    }
}

tVoid cLogging::ForwardMessage(const tMessage& sMessage)
{
    tLogEntry sEntry;
    sEntry.nTimeStamp = sMessage.nTimeStamp;
    sEntry.nLogLevel = sMessage.nLogLevel;
    sEntry.strMessage = sMessage.strMessage.GetPtr();
    sEntry.strSource = sMessage.strSource.GetPtr();
    std::lock_guard<std::mutex> oLock(m_oMutex);
    ForwardEntry(sEntry);
}

tVoid cLogging::ProcessMessageQueue()
{
    // A deadline of now plus the period must stay inside the clock's range.
    constexpr tInt64 s_nLongestPeriod =
        std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::duration::max())
            .count() /
        4;
    const std::chrono::microseconds oPeriod(std::min(m_nQueuePeriod, s_nLongestPeriod));
    tMessage sMessage;
    while (m_bRunning)
    {
        const auto tmStart = std::chrono::steady_clock::now();
        while (m_bRunning && m_oQueue.Pop(&sMessage) == ERR_NOERROR)
        {
            ForwardMessage(sMessage);
        }
        std::unique_lock<std::mutex> oLock(m_oWakeMutex);
        m_oWakeCondition.wait_until(oLock, tmStart + oPeriod, [this] { return !m_bRunning; });
    }
}

} // namespace ant
} // namespace base
} // namespace vexo
