// A host program as every program of the framework starts: it launches a
// system with its core plug-in, loads a session into it, runs it until it
// quits and shuts it down. `vexo_host --help` lists the options.
//
// Without --core-plugin the core plug-in is vexo_core.vexoplugin next to the
// program, else in plugins/ beside it, else in the working directory; the
// first that exists is taken.
//
// With --session or --environment the host takes the core's session manager
// while the system is still at RL_Shutdown, hands it the environment file
// and creates the session from the session file (an empty one without),
// then raises the system to RL_Running. A missing core plug-in, a session
// that cannot be created, or a system that never reaches RL_Running ends
// the program with its message and exit code 1; wrong options end it with
// the usage and exit code 2 before anything is launched.
//
// The system quits on SIGINT or SIGTERM (the default, --keep-running; one
// that comes before the system runs, while it is launched or the session
// loads, ends the program at once by the signal), with --quit on its own
// once it is up, with --quit-after that many seconds after it is up.
// Without remote control, leaving RL_Running also shuts the whole system
// down (the launcher's auto-quit); with --rpc or --rpc-url a remote client
// lowers and raises the level freely, and the system ends on a signal, on
// the "system" object's "Shutdown" or at RL_Shutdown.
//
// With --rpc or --rpc-url the core serves JSON-RPC remote control. From
// this machine only the host's own user may use it; --rpc-allow-user names
// further users, which reach the server as "allow_uid" in the listening
// URL's query. --rpc-url refuses another scheme than http, a user and
// password, and a port above 65535. Once the system has shut down, its
// teardown may take 15 s: the remote-control server's stop waits for the
// calls it runs, and one that never returns would keep the program alive.
//
// $(VEXO_DIR) is the directory above the program's: a build directory with
// the programs in bin/ and the plug-ins in bin/plugins/. The core plug-in,
// which takes its own $(VEXO_DIR) two levels above its directory, lies in
// bin/plugins/ so that both agree.
#include "teardown_deadline.h"

#include <vexosystemsdk.h>

#include <vexobase/error_handler.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/filesystem.h>
#include <vexo_util/core/string.h>
#include <vexo_util/std/command_line.h>
#include <vexo_util/std/log.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

#include <pwd.h>

namespace
{

using vexo::base::ant::RL_Running;
using vexo::base::ant::RL_Shutdown;

constexpr int s_nExitFailure = 1;
constexpr int s_nExitUsage = 2;
// Beyond the server's 10 s request deadline: calls that end soon still may.
constexpr std::chrono::seconds s_oTeardownLimit(15);

constexpr const tChar* s_strCorePluginName = "vexo_core.vexoplugin";

constexpr const tChar* s_strUsage =
    "usage: vexo_host [option...]\n"
    "Launches a system with its core plug-in, loads a session into it and runs it.\n"
    "  --core-plugin=<file>         the core plug-in (default: vexo_core.vexoplugin, see below)\n"
    "  --session=<file>             the session file to load (default: an empty session)\n"
    "  --environment=<file>         an environment file whose macros the session uses\n"
    "  --quit                       shut the system down once it is running\n"
    "  --quit-after=<seconds>       shut the system down that many seconds after it is running\n"
    "  --keep-running               run until SIGINT or SIGTERM (the default)\n"
    "  --rpc                        serve JSON-RPC 2.0 remote control on http://localhost:8000\n"
    "  --rpc-url=<url>              serve it on this URL instead (port 0 picks a free port)\n"
    "  --rpc-allow-user=<users>     more local users who may use it (names or ids, commas; *)\n"
    "  --do-not-unload-shared-libs  keep the plug-ins' libraries loaded when they are released\n"
    "  -h, --help                   print this help and exit\n"
    "Without --core-plugin, vexo_core.vexoplugin is taken from the program's folder, else from\n"
    "plugins/ in it, else from the working directory.\n"
    "Without remote control, leaving RL_Running ends the host. With --rpc or --rpc-url a remote\n"
    "client may lower and raise the run level: the host then ends on SIGINT or SIGTERM, on\n"
    "\"Shutdown\" of the remote object \"system\" or when the level reaches RL_Shutdown.\n"
    "Remote control serves only the host's own user on this machine, and those of\n"
    "--rpc-allow-user; any host that reaches a non-loopback --rpc-url controls the system and\n"
    "its files. --rpc-url takes http only, without user and password, ports up to 65535.\n"
    "Exit codes: 0 done, 1 the system failed, 2 wrong options.\n";

/// An option of the command line: its name without dashes and whether it
/// takes a value ("--name=<value>").
struct tOption
{
    const tChar* strName;
    tBool bValue;
};

/// The host's own options and the one that the runtime reads.
constexpr tOption s_aOptions[] = {
    {"core-plugin", true}, {"session", true},    {"environment", true},
    {"quit", false},       {"quit-after", true}, {"keep-running", false},
    {"help", false},       {"h", false},         {"do-not-unload-shared-libs", false},
    {"rpc", false},        {"rpc-url", true},    {"rpc-allow-user", true},
};

/**
 * Checks every argument against the known options, as the command line
 * reads them ("-name" or "--name", with "=<value>" where the option takes
 * one). False with the reason at the first wrong argument.
 */
tBool check_arguments(int argc, const char** argv, vexo_util::cString& strError)
{
    for (int nArg = 1; nArg < argc; ++nArg)
    {
        const std::string strArg = argv[nArg];
        if (strArg.empty() || strArg[0] != '-')
        {
            strError = vexo_util::cString::Format("unexpected argument '%s'", strArg.c_str());
            return false;
        }
        const std::size_t nDashes = strArg.compare(0, 2, "--") == 0 ? 2 : 1;
        const std::size_t nAssign = strArg.find('=');
        const std::string strName = strArg.substr(
            nDashes, nAssign == std::string::npos ? std::string::npos : nAssign - nDashes);
        const tOption* pOption = nullptr;
        for (const tOption& sOption : s_aOptions)
        {
            if (strName == sOption.strName)
            {
                pOption = &sOption;
            }
        }
        if (pOption == nullptr)
        {
            strError = vexo_util::cString::Format("unknown option '%s'", strArg.c_str());
            return false;
        }
        if (pOption->bValue && (nAssign == std::string::npos || nAssign + 1 == strArg.size()))
        {
            strError =
                vexo_util::cString::Format("option '%s' needs a value (%s=...)", strArg.c_str(),
                                           strArg.substr(0, nAssign).c_str());
            return false;
        }
        if (!pOption->bValue && nAssign != std::string::npos)
        {
            strError = vexo_util::cString::Format("option '%s' takes no value", strArg.c_str());
            return false;
        }
    }
    return true;
}

/// Ends the program on a wrong command line: the reason, then the usage.
int usage_error(const vexo_util::cString& strError)
{
    std::fprintf(stderr, "vexo_host: %s\n%s", strError.GetPtr(), s_strUsage);
    return s_nExitUsage;
}

tVoid log_info(const vexo_util::cString& strMessage)
{
    vexo_util::log::add_entry(vexo_util::log::Info, strMessage.GetPtr(), "vexo_host.cpp");
}

tVoid log_error(const vexo_util::cString& strMessage)
{
    vexo_util::log::add_entry(vexo_util::log::Error, strMessage.GetPtr(), "vexo_host.cpp");
}

/// The text of a failure: its code and its description.
vexo_util::cString failure_text(const tResult& oResult)
{
    return vexo_util::cString::Format("error %d: %s", oResult.GetErrorCode().value,
                                      oResult.GetDescription());
}

/// How the system comes to its end.
struct tQuitOptions
{
    tBool bQuit = false;
    /// Negative: none.
    tFloat64 fQuitAfter = -1.0;
};

/// The quit options; false with the reason when they are wrong.
tBool parse_quit_options(const vexo_util::cCommandLine& oCommandLine, tQuitOptions& sOptions,
                         vexo_util::cString& strError)
{
    const vexo_util::cString strQuitAfter = oCommandLine.GetProperty("quit-after", "");
    const tBool bKeepRunning = oCommandLine.GetFlag("keep-running");
    sOptions.bQuit = oCommandLine.GetFlag("quit");
    const int nChosen = (sOptions.bQuit ? 1 : 0) + (bKeepRunning ? 1 : 0) +
                        (strQuitAfter.IsNotEmpty() ? 1 : 0);
    if (nChosen > 1)
    {
        strError = "choose one of --quit, --quit-after and --keep-running";
        return false;
    }
    if (strQuitAfter.IsNotEmpty())
    {
        char* pEnd = nullptr;
        const tFloat64 fSeconds = std::strtod(strQuitAfter.GetPtr(), &pEnd);
        if (pEnd == strQuitAfter.GetPtr() || *pEnd != '\0' || !(fSeconds >= 0.0) ||
            fSeconds > 1.0e6)
        {
            strError = vexo_util::cString::Format(
                "--quit-after needs a number of seconds from 0 to 1000000, not '%s'",
                strQuitAfter.GetPtr());
            return false;
        }
        sOptions.fQuitAfter = fSeconds;
    }
    return true;
}

/// Where --rpc serves without --rpc-url.
constexpr const tChar* s_strDefaultRPCURL = "http://localhost:8000";

/**
 * Refuses what the server would misread in --rpc-url: another scheme than
 * http (it would be served as http), a user and password (the server has
 * no login and would ignore them), a port above 65535 (it would become a
 * free port). False with the reason.
 */
tBool check_rpc_url(const std::string& strURL, vexo_util::cString& strError)
{
    const std::size_t nScheme = strURL.find("://");
    if (nScheme == std::string::npos)
    {
        strError = vexo_util::cString::Format("--rpc-url needs http://<host>:<port>, not '%s'",
                                              strURL.c_str());
        return false;
    }
    const std::string strScheme = strURL.substr(0, nScheme);
    if (strScheme != "http")
    {
        strError = vexo_util::cString::Format("--rpc-url: the server speaks http only, not '%s'",
                                              strScheme.c_str());
        return false;
    }
    const std::size_t nStart = nScheme + 3;
    const std::size_t nEnd = std::min(strURL.find_first_of("/?#{", nStart), strURL.size());
    const std::string strAuthority = strURL.substr(nStart, nEnd - nStart);
    if (strAuthority.find('@') != std::string::npos)
    {
        strError = "--rpc-url: the server has no login; a user or password before '@' is "
                   "not accepted";
        return false;
    }
    const std::size_t nColon = strAuthority.rfind(':');
    const std::string strPort =
        nColon == std::string::npos ? std::string() : strAuthority.substr(nColon + 1);
    if (!strPort.empty() && strPort.find_first_not_of("0123456789") == std::string::npos &&
        (strPort.size() > 5 || std::stoul(strPort) > 65535))
    {
        strError = vexo_util::cString::Format("--rpc-url: port %s is above 65535", strPort.c_str());
        return false;
    }
    return true;
}

/**
 * The listening URL's query that admits the users of --rpc-allow-user
 * besides the host's own: "allow_uid=<id>" for each, "allow_uid=any" for
 * "*". False with the reason for a user this machine does not know.
 */
tBool allowed_users_query(const std::string& strList, std::string& strQuery,
                          vexo_util::cString& strError)
{
    std::size_t nStart = 0;
    while (nStart <= strList.size())
    {
        const std::size_t nComma = std::min(strList.find(',', nStart), strList.size());
        std::string strUser = strList.substr(nStart, nComma - nStart);
        nStart = nComma + 1;
        strUser.erase(0, strUser.find_first_not_of(" \t"));
        strUser.erase(strUser.find_last_not_of(" \t") + 1);
        if (strUser.empty())
        {
            continue;
        }
        std::string strId;
        if (strUser == "*")
        {
            strId = "any";
        }
        else if (strUser.size() <= 10 &&
                 strUser.find_first_not_of("0123456789") == std::string::npos &&
                 std::stoull(strUser) <= 0xFFFFFFFEULL)
        {
            strId = std::to_string(std::stoull(strUser));
        }
        else
        {
            passwd sEntry;
            passwd* pFound = nullptr;
            std::vector<char> vecBuffer(16384);
            if (::getpwnam_r(strUser.c_str(), &sEntry, vecBuffer.data(), vecBuffer.size(),
                             &pFound) != 0 ||
                pFound == nullptr)
            {
                strError = vexo_util::cString::Format(
                    "--rpc-allow-user: there is no user '%s' on this machine", strUser.c_str());
                return false;
            }
            strId = std::to_string(pFound->pw_uid);
        }
        strQuery += (strQuery.empty() ? "" : "&") + std::string("allow_uid=") + strId;
    }
    return true;
}

/// @p strURL with @p strQuery added to its query (before a fragment).
std::string with_query(const std::string& strURL, const std::string& strQuery)
{
    if (strQuery.empty())
    {
        return strURL;
    }
    const std::size_t nFragment = std::min(strURL.find('#'), strURL.size());
    const std::string strBase = strURL.substr(0, nFragment);
    return strBase + (strBase.find('?') == std::string::npos ? "?" : "&") + strQuery +
           strURL.substr(nFragment);
}

/**
 * The URL to serve remote control on, "" for none: from --rpc and
 * --rpc-url, with the users of --rpc-allow-user. False with the reason for
 * wrong options.
 */
tBool rpc_url_of(const vexo_util::cCommandLine& oCommandLine, std::string& strURL,
                 vexo_util::cString& strError)
{
    const std::string strGiven = oCommandLine.GetProperty("rpc-url", "").GetPtr();
    const std::string strUsers = oCommandLine.GetProperty("rpc-allow-user", "").GetPtr();
    strURL.clear();
    if (strGiven.empty() && !oCommandLine.GetFlag("rpc"))
    {
        if (!strUsers.empty())
        {
            strError = "--rpc-allow-user needs --rpc or --rpc-url";
            return false;
        }
        return true;
    }
    if (!strGiven.empty() && !check_rpc_url(strGiven, strError))
    {
        return false;
    }
    std::string strQuery;
    if (!allowed_users_query(strUsers, strQuery, strError))
    {
        return false;
    }
    strURL = with_query(strGiven.empty() ? s_strDefaultRPCURL : strGiven, strQuery);
    return true;
}

/// @p strFile absolute against the working directory; empty stays empty.
vexo_util::cFilename absolute_file(const vexo_util::cString& strFile)
{
    if (strFile.IsEmpty())
    {
        return vexo_util::cFilename();
    }
    return vexo_util::cFilename(strFile).CreateAbsolutePath(
        vexo_util::cFileSystem::GetCurDirectory());
}

/**
 * The core plug-in vexo_core.vexoplugin next to the program, in plugins/
 * beside it or in the working directory, the first that exists; empty when
 * there is none, @p strSearched then names the places.
 */
vexo_util::cFilename find_core_plugin(const vexo_util::cFilename& strProgramDir,
                                      vexo_util::cString& strSearched)
{
    vexo_util::cFilename aPlaces[] = {
        strProgramDir,
        vexo_util::cFilename(vexo_util::cString::Format("%s/plugins", strProgramDir.GetPtr())),
        vexo_util::cFileSystem::GetCurDirectory(),
    };
    for (vexo_util::cFilename& strPlace : aPlaces)
    {
        strPlace.RemoveTrailingSlash();
        const vexo_util::cFilename strFile(
            vexo_util::cString::Format("%s/%s", strPlace.GetPtr(), s_strCorePluginName));
        if (vexo_util::cFileSystem::IsFile(strFile))
        {
            return strFile;
        }
        strSearched += strSearched.IsEmpty() ? "" : ", ";
        strSearched += strPlace;
    }
    return vexo_util::cFilename();
}

/**
 * At RL_Shutdown: hands the environment file to the session manager and
 * creates the session of the session file, or an empty one without.
 */
tResult create_session(const vexo_util::cFilename& strSessionFile,
                       const vexo_util::cFilename& strEnvironmentFile)
{
    vexo::dava::ant::object_ptr<vexo::services::joker::ISessionManager> pManager;
    const tResult oFound = _runtime->GetObject(pManager);
    if (oFound.IsFailed() || !pManager)
    {
        return tResult(ERR_NOT_FOUND,
                       vexo_util::cString::Format("the core plug-in offers no session manager (%s)",
                                                  failure_text(oFound).GetPtr())
                           .GetPtr(),
                       __LINE__, __FILE__, "create_session");
    }
    if (strEnvironmentFile.IsNotEmpty())
    {
        const tResult oEnvironment = pManager->SetEnvironmentFile(strEnvironmentFile.GetPtr());
        if (oEnvironment.IsFailed())
        {
            return oEnvironment;
        }
    }
    return strSessionFile.IsNotEmpty() ? pManager->CreateSession(strSessionFile.GetPtr())
                                       : pManager->CreateSession();
}

/**
 * The system's error handling service: its handlers act as the default ones
 * and remember the first failure of a recording (category
 * "recorder_error"; the recorder falling behind loses nothing and is not
 * one), which makes the exit code 1.
 */
class cRecordingFailures : public vexo::dava::catwo::object<vexo::base::elasto::IErrorHandling>
{
    typedef vexo::base::elasto::IErrorHandling IErrorHandling;

    /// Shared with the handlers, which the plug-ins may hold longer.
    struct tFirst
    {
        std::mutex oMutex;
        std::string strText;
    };

    class cHandler : public vexo::dava::catwo::object<IErrorHandling::IErrorHandler>
    {
    public:
        cHandler(std::shared_ptr<tFirst> pFirst, const tChar* strSource, const tChar* strCategory,
                 IErrorHandling::tAction eAction)
            : m_pFirst(std::move(pFirst)),
              m_bRecording(strCategory != nullptr && std::string(strCategory) == "recorder_error"),
              m_pDefault(vexo::dava::ant::make_object_ptr<vexo::base::elasto::cErrorHandler>(
                  strSource, strCategory, eAction))
        {
        }

        tVoid Handle(tResult oResult) override
        {
            if (m_bRecording && oResult.IsFailed() && oResult != ERR_OUT_OF_SYNC &&
                m_pDefault->GetAction() != IErrorHandling::tAction::Ignore)
            {
                std::lock_guard<std::mutex> oLock(m_pFirst->oMutex);
                if (m_pFirst->strText.empty())
                {
                    m_pFirst->strText = failure_text(oResult).GetPtr();
                }
            }
            m_pDefault->Handle(oResult);
        }

    private:
        const std::shared_ptr<tFirst> m_pFirst;
        const tBool m_bRecording;
        const vexo::dava::ant::object_ptr<vexo::base::elasto::cErrorHandler> m_pDefault;
    };

public:
    tResult CreateErrorHandler(const tChar* strSource, const tChar* strCategory, tAction eAction,
                               vexo::dava::ant::iobject_ptr<IErrorHandler>& pHandler) override
    {
        return pHandler.Reset(vexo::dava::ant::object_ptr<IErrorHandler>(
            vexo::dava::ant::make_object_ptr<cHandler>(m_pFirst, strSource, strCategory, eAction)));
    }

    /// The first failure of a recording; empty when none failed.
    std::string First() const
    {
        std::lock_guard<std::mutex> oLock(m_pFirst->oMutex);
        return m_pFirst->strText;
    }

private:
    const std::shared_ptr<tFirst> m_pFirst = std::make_shared<tFirst>();
};

/// Waits for SIGINT and SIGTERM on a thread of its own, so that the shutdown
/// request runs outside a signal handler, and for the time-out of
/// --quit-after. The runtime queues requests only while its loop runs: the
/// main thread hands the runtime over once the loop accepts (a quit that came
/// earlier is requested then) and takes it back before the runtime goes.
class cSignalWatcher
{
public:
    cSignalWatcher()
    {
        sigemptyset(&m_oSignals);
        sigaddset(&m_oSignals, SIGINT);
        sigaddset(&m_oSignals, SIGTERM);
        // Blocked before any other thread starts, so that every thread
        // inherits the mask and only this one receives them.
        pthread_sigmask(SIG_BLOCK, &m_oSignals, nullptr);
        m_oThread = std::thread([this] { Watch(); });
    }

    ~cSignalWatcher()
    {
        m_bStop = true;
        m_oThread.join();
    }

    tVoid Attach(vexo::dava::ant::IRuntime* pRuntime)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_pRuntime = pRuntime;
        m_bAttached = true;
        RequestShutdown();
    }

    tVoid Detach() { Attach(nullptr); }

    /// Shuts the system down @p fSeconds from now.
    tVoid QuitAfter(tFloat64 fSeconds)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_tmQuitAt = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<tFloat64>(fSeconds));
        m_bQuitAtSet = true;
        m_fQuitAfter = fSeconds;
    }

private:
    tVoid Watch()
    {
        const timespec sTimeout = {0, 20 * 1000 * 1000};
        while (!m_bStop)
        {
            const int nSignal = sigtimedwait(&m_oSignals, nullptr, &sTimeout);
            std::lock_guard<std::mutex> oLock(m_oMutex);
            if (nSignal > 0 && !m_bAttached)
            {
                EndWhileLoading(nSignal);
            }
            if (nSignal > 0)
            {
                m_nSignal = nSignal;
                RequestShutdown();
            }
            else if (m_bQuitAtSet && m_pRuntime != nullptr &&
                     std::chrono::steady_clock::now() >= m_tmQuitAt)
            {
                m_bQuitAtSet = false;
                log_info(vexo_util::cString::Format("%g s passed: shutting the system down",
                                                    m_fQuitAfter));
                m_pRuntime->SetRunLevel(RL_Shutdown, false);
            }
        }
    }

    /// Before the system runs (launch and session loading) nothing reads a
    /// shutdown request, and loading a large session may take long: the
    /// signal ends the program as it would without the watcher. Nothing is
    /// written while loading.
    [[noreturn]] static tVoid EndWhileLoading(int nSignal)
    {
        std::fprintf(stderr, "vexo_host: signal %d while starting: ending\n", nSignal);
        std::signal(nSignal, SIG_DFL);
        sigset_t oSignal;
        sigemptyset(&oSignal);
        sigaddset(&oSignal, nSignal);
        // Pending for this thread once raised, delivered once unblocked.
        std::raise(nSignal);
        pthread_sigmask(SIG_UNBLOCK, &oSignal, nullptr);
        std::_Exit(128 + nSignal);
    }

    /// Under m_oMutex. Logs only while attached: before and after, the
    /// main thread changes the process's logger.
    tVoid RequestShutdown()
    {
        if (m_nSignal > 0 && m_pRuntime != nullptr)
        {
            log_info(vexo_util::cString::Format("signal %d: shutting the system down", m_nSignal));
            m_pRuntime->SetRunLevel(RL_Shutdown, false);
        }
    }

    sigset_t m_oSignals;
    std::atomic<tBool> m_bStop{false};
    std::mutex m_oMutex;
    vexo::dava::ant::IRuntime* m_pRuntime = nullptr;
    /// Whether the system ran (under m_oMutex).
    tBool m_bAttached = false;
    int m_nSignal = 0;
    /// Under m_oMutex.
    tBool m_bQuitAtSet = false;
    std::chrono::steady_clock::time_point m_tmQuitAt;
    tFloat64 m_fQuitAfter = 0.0;
    std::thread m_oThread;
};

} // namespace

int main(int argc, const char** argv)
{
    vexo_util::cString strUsageError;
    if (!check_arguments(argc, argv, strUsageError))
    {
        return usage_error(strUsageError);
    }
    vexo_util::cCommandLine oCommandLine;
    if (oCommandLine.Set(argc, argv).IsFailed())
    {
        return usage_error("the arguments cannot be read as one command line");
    }
    if (oCommandLine.GetFlag("help") || oCommandLine.GetFlag("h"))
    {
        std::fputs(s_strUsage, stdout);
        return 0;
    }
    tQuitOptions sQuit;
    if (!parse_quit_options(oCommandLine, sQuit, strUsageError))
    {
        return usage_error(strUsageError);
    }
    std::string strServedURL;
    if (!rpc_url_of(oCommandLine, strServedURL, strUsageError))
    {
        return usage_error(strUsageError);
    }
    const vexo_util::cString strRPCURL(strServedURL.c_str());
    const vexo_util::cFilename strProgramDir =
        vexo_util::cFilename(vexo_util::cFileSystem::GetOwnModuleFileName())
            .CreateAbsolutePath(vexo_util::cFileSystem::GetCurDirectory())
            .GetPath();
    vexo_util::cFilename strCorePlugin = absolute_file(oCommandLine.GetProperty("core-plugin", ""));
    if (strCorePlugin.IsEmpty())
    {
        vexo_util::cString strSearched;
        strCorePlugin = find_core_plugin(strProgramDir, strSearched);
        if (strCorePlugin.IsEmpty())
        {
            std::fprintf(stderr,
                         "vexo_host: no core plug-in %s in %s; name one with "
                         "--core-plugin=<file>\n",
                         s_strCorePluginName, strSearched.GetPtr());
            return s_nExitFailure;
        }
    }
    const vexo_util::cFilename strSessionFile =
        absolute_file(oCommandLine.GetProperty("session", ""));
    const vexo_util::cFilename strEnvironmentFile =
        absolute_file(oCommandLine.GetProperty("environment", ""));

    // Past a file-size limit a write then fails with EFBIG, which the
    // recorder reports, instead of the signal ending the program unheard.
    std::signal(SIGXFSZ, SIG_IGN);
    cSignalWatcher oSignals;
    // Destroyed after the system: armed, it bounds the system's teardown.
    cTeardownDeadline oTeardown;

    vexo::system::ant::cVEXOSystem oSystem;
    oSystem.EnableLogging(true);
    // Warnings and more on standard output, errors on standard error.
    oSystem.SetLoggingParameter(20, 255, 0, 10, 0, 255, 0);
    oSystem.EnableMacroResolver(true);
    oSystem.SetVEXODIR(strProgramDir.GetPath());
    oSystem.SetVEXOCorePlugin(strCorePlugin);
    // Remote control only on request, so that hosts side by side never
    // compete for one port.
    const tBool bRemote = strRPCURL.IsNotEmpty();
    oSystem.EnableRPCObjectRegistry(bRemote);
    if (bRemote)
    {
        oSystem.SetRPCURL(strRPCURL);
    }
    // Its figures are read remotely ("samplestreamtrace").
    oSystem.EnableSampleStreamTracer(bRemote);
    oSystem.EnableSessionManagerCreation(true);
    // A remote client may lower the level (to change the session's graphs)
    // and raise it again: the host must outlive that.
    oSystem.EnableAutoQuit(!bRemote, RL_Running);
    const vexo::dava::ant::object_ptr<cRecordingFailures> pRecordingFailures =
        vexo::dava::ant::make_object_ptr<cRecordingFailures>();
    oSystem.SetAdditionalInitFunction(
        [&pRecordingFailures]() -> tResult
        {
            log_info("launching the system");
            return _runtime->RegisterObject(pRecordingFailures, "vexo_host.error_handling",
                                            vexo::base::ant::RL_Internal, 0);
        });

    const tResult oLaunch = oSystem.Launch(oCommandLine);
    if (oLaunch.IsFailed())
    {
        log_error("system could not be launched, " + failure_text(oLaunch));
        return oTeardown.Arm(s_nExitFailure, s_oTeardownLimit);
    }
    if (strSessionFile.IsNotEmpty() || strEnvironmentFile.IsNotEmpty())
    {
        const tResult oSession = create_session(strSessionFile, strEnvironmentFile);
        if (oSession.IsFailed())
        {
            log_error(vexo_util::cString::Format("session \"%s\" could not be created, %s",
                                                 strSessionFile.GetPtr(),
                                                 failure_text(oSession).GetPtr()));
            return oTeardown.Arm(s_nExitFailure, s_oTeardownLimit);
        }
    }

    tBool bRunning = false;
    const tResult oResult = oSystem.Exec(RL_Running, oCommandLine,
                                         [&sQuit, &oSignals, &bRunning]
                                         {
                                             bRunning = true;
                                             oSignals.Attach(_runtime);
                                             log_info(vexo::services::ant::vexo_resolve_macros(
                                                 "system running, VEXO_DIR is $(VEXO_DIR)"));
                                             if (sQuit.bQuit)
                                             {
                                                 _runtime->SetRunLevel(RL_Shutdown, false);
                                             }
                                             else if (sQuit.fQuitAfter >= 0.0)
                                             {
                                                 oSignals.QuitAfter(sQuit.fQuitAfter);
                                             }
                                             else
                                             {
                                                 log_info("press Ctrl+C to quit");
                                             }
                                         });
    oSignals.Detach();

    if (oResult.IsFailed())
    {
        log_error("system ended with " + failure_text(oResult));
        return oTeardown.Arm(s_nExitFailure, s_oTeardownLimit);
    }
    if (!bRunning)
    {
        log_error("system ended without reaching RL_Running");
        return oTeardown.Arm(s_nExitFailure, s_oTeardownLimit);
    }
    const std::string strRecordingFailure = pRecordingFailures->First();
    if (!strRecordingFailure.empty())
    {
        log_error(vexo_util::cString::Format("a recording failed, %s", strRecordingFailure.c_str()));
        return oTeardown.Arm(s_nExitFailure, s_oTeardownLimit);
    }
    log_info("system shut down");
    return oTeardown.Arm(0, s_oTeardownLimit);
}
