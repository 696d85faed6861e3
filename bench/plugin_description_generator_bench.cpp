// A run of the built description generator on a plug-in, as its own
// process, against a minimal host (plugin_class_host) that launches a
// runtime, registers the same plug-in and creates and destroys each of its
// classes:
//
//   BM_Generator/<plug-in>  vexo_plugin_description_generator -p <copy>
//                           from a VEXO directory of its own (a copy of the
//                           program and the settings template), with a home
//                           folder of its own; stock_core_objects gets the
//                           kernel's and the clock's descriptions (generated
//                           once before the timing) beside copies of their
//                           plug-ins through --plugin-directory;
//   BM_Host/<plug-in>       the baseline: plugin_class_host <copy>.
//
// Each iteration starts the program and reaps it with wait4: the time is the
// wall time from fork to reaping, "peak_rss_MiB" the child's peak resident
// memory (ru_maxrss). The summary gives each plug-in's time and peak memory
// over the host's; a program that fails ends the benchmark's run with exit
// 1. Plug-ins: example_objects and stock_core_objects.
// Folders lie below the system's temporary folder and are removed at exit.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace
{

namespace fs = std::filesystem;

bool smoke()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr;
}

struct tChild
{
    int nStatus = -1;
    double fSeconds = 0;
    double fPeakBytes = 0;
    std::string strError;
};

/// Runs @p vecArguments (the program first) in @p strFolder with HOME set to
/// @p strHome, its output to /dev/null, and reaps it.
tChild run_child(const std::vector<std::string>& vecArguments, const std::string& strFolder,
                 const std::string& strHome)
{
    tChild oChild;
    // Everything the child needs is made before the fork.
    std::vector<char*> vecArgv;
    for (const std::string& strArgument : vecArguments)
    {
        vecArgv.push_back(const_cast<char*>(strArgument.c_str()));
    }
    vecArgv.push_back(nullptr);
    const std::string strHomeEntry = "HOME=" + strHome;
    std::vector<char*> vecEnvironment;
    for (char** pEntry = environ; *pEntry != nullptr; ++pEntry)
    {
        if (std::strncmp(*pEntry, "HOME=", 5) != 0)
        {
            vecEnvironment.push_back(*pEntry);
        }
    }
    vecEnvironment.push_back(const_cast<char*>(strHomeEntry.c_str()));
    vecEnvironment.push_back(nullptr);

    const auto tmStart = std::chrono::steady_clock::now();
    const pid_t nChild = ::fork();
    if (nChild < 0)
    {
        oChild.strError = std::string("fork: ") + std::strerror(errno);
        return oChild;
    }
    if (nChild == 0)
    {
        const int nNull = ::open("/dev/null", O_RDWR);
        if (nNull < 0 || ::dup2(nNull, 1) < 0 || ::dup2(nNull, 2) < 0 ||
            ::chdir(strFolder.c_str()) != 0)
        {
            ::_exit(126);
        }
        ::execve(vecArgv[0], vecArgv.data(), vecEnvironment.data());
        ::_exit(127);
    }
    struct rusage sUsage
    {
    };
    int nStatus = 0;
    pid_t nReaped = -1;
    do
    {
        nReaped = ::wait4(nChild, &nStatus, 0, &sUsage);
    } while (nReaped < 0 && errno == EINTR);
    const auto tmEnd = std::chrono::steady_clock::now();
    if (nReaped != nChild)
    {
        oChild.strError = std::string("wait4: ") + std::strerror(errno);
        return oChild;
    }
    oChild.fSeconds = std::chrono::duration<double>(tmEnd - tmStart).count();
    oChild.fPeakBytes = static_cast<double>(sUsage.ru_maxrss) * 1024.0;
    oChild.nStatus = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 128 + WTERMSIG(nStatus);
    if (oChild.nStatus != 0)
    {
        oChild.strError = vecArguments.front() + " ended with " + std::to_string(oChild.nStatus);
    }
    return oChild;
}

/// The folders of the runs: the generator's VEXO directory, home, services
/// and one working folder per plug-in with a copy of it.
class cWorkspace
{
public:
    cWorkspace()
    {
        std::error_code oError;
        std::string strTemplate =
            (fs::temp_directory_path(oError) / "plugin_description_generator_bench_XXXXXX")
                .string();
        if (oError || ::mkdtemp(strTemplate.data()) == nullptr)
        {
            m_strError = "cannot make a temporary folder: " +
                         (oError ? oError.message() : std::string(std::strerror(errno)));
            return;
        }
        m_strRoot = strTemplate;
        for (const char* strFolder :
             {"/vexo/bin/tools", "/vexo/bin/plugins", "/vexo/settings", "/home", "/services"})
        {
            fs::create_directories(m_strRoot + strFolder, oError);
        }
        fs::copy_file(GENERATOR_PROGRAM, Generator(), oError);
        if (!oError)
        {
            fs::copy_file(SETTINGS_TEMPLATE,
                          m_strRoot + "/vexo/settings/vexo_configuration_editor.cesettings",
                          oError);
        }
        if (oError)
        {
            m_strError = "cannot set up the VEXO directory: " + oError.message();
            return;
        }
        // The services stock_core_objects' classes need, described once.
        for (const char* strPlugin : {KERNEL_PLUGIN, CLOCK_PLUGIN})
        {
            const std::string strCopy = Services() + "/" + fs::path(strPlugin).filename().string();
            fs::copy_file(strPlugin, strCopy, oError);
            const tChild oChild =
                oError ? tChild{} : run_child({Generator(), "-p", strCopy}, Services(), Home());
            if (oError || oChild.nStatus != 0)
            {
                m_strError = "cannot describe " + strCopy + ": " +
                             (oError ? oError.message() : oChild.strError);
                return;
            }
        }
    }
    ~cWorkspace()
    {
        if (!m_strRoot.empty())
        {
            std::error_code oError;
            fs::remove_all(m_strRoot, oError);
        }
    }
    cWorkspace(const cWorkspace&) = delete;
    cWorkspace& operator=(const cWorkspace&) = delete;

    const std::string& Error() const { return m_strError; }
    std::string Generator() const
    {
        return m_strRoot + "/vexo/bin/tools/vexo_plugin_description_generator";
    }
    std::string Home() const { return m_strRoot + "/home"; }
    std::string Services() const { return m_strRoot + "/services"; }

    /// A working folder of its own holding a copy of @p strPlugin; the
    /// copy's path, empty on failure.
    std::string CopyPlugin(const std::string& strPlugin, const std::string& strRun)
    {
        const std::string strFolder = m_strRoot + "/" + strRun;
        const std::string strCopy = strFolder + "/" + fs::path(strPlugin).filename().string();
        std::error_code oError;
        fs::create_directories(strFolder, oError);
        if (!oError && !fs::exists(strCopy))
        {
            fs::copy_file(strPlugin, strCopy, oError);
        }
        return oError ? std::string() : strCopy;
    }

private:
    std::string m_strRoot;
    std::string m_strError;
};

cWorkspace& workspace()
{
    static cWorkspace s_oWorkspace;
    return s_oWorkspace;
}

/// Times the program one iteration at a time; @p fnArguments gives its
/// command line for the plug-in copy.
template <typename tArguments>
void run_timed(benchmark::State& oState, const std::string& strPlugin, const std::string& strRun,
               const tArguments& fnArguments)
{
    cWorkspace& oWorkspace = workspace();
    if (!oWorkspace.Error().empty())
    {
        oState.SkipWithError(oWorkspace.Error().c_str());
        return;
    }
    const std::string strCopy = oWorkspace.CopyPlugin(strPlugin, strRun);
    if (strCopy.empty())
    {
        oState.SkipWithError(("cannot copy " + strPlugin).c_str());
        return;
    }
    const std::vector<std::string> vecArguments = fnArguments(oWorkspace, strCopy);
    const std::string strFolder = fs::path(strCopy).parent_path().string();
    double fPeakBytes = 0;
    for (auto _ : oState)
    {
        const tChild oChild = run_child(vecArguments, strFolder, oWorkspace.Home());
        if (!oChild.strError.empty())
        {
            oState.SkipWithError(oChild.strError.c_str());
            break;
        }
        oState.SetIterationTime(oChild.fSeconds);
        fPeakBytes += oChild.fPeakBytes;
    }
    oState.counters["peak_rss_MiB"] =
        benchmark::Counter(fPeakBytes / (1024.0 * 1024.0), benchmark::Counter::kAvgIterations);
}

void BM_Generator(benchmark::State& oState, const std::string& strPlugin, bool bServices)
{
    run_timed(oState, strPlugin, "generator_" + fs::path(strPlugin).stem().string(),
              [bServices](const cWorkspace& oWorkspace, const std::string& strCopy)
              {
                  std::vector<std::string> vecArguments = {oWorkspace.Generator(), "-p", strCopy};
                  if (bServices)
                  {
                      vecArguments.push_back("--plugin-directory");
                      vecArguments.push_back(oWorkspace.Services());
                  }
                  return vecArguments;
              });
}

void BM_Host(benchmark::State& oState, const std::string& strPlugin)
{
    run_timed(oState, strPlugin, "host_" + fs::path(strPlugin).stem().string(),
              [](const cWorkspace&, const std::string& strCopy) {
                  return std::vector<std::string>{HOST_PROGRAM, strCopy};
              });
}

/// Prints each plug-in's generator time and peak memory over the host's.
class cRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& vecRuns) override
    {
        ConsoleReporter::ReportRuns(vecRuns);
        for (const Run& oRun : vecRuns)
        {
            if (oRun.error_occurred)
            {
                m_bFailed = true;
                continue;
            }
            if (oRun.run_type != Run::RT_Iteration)
            {
                continue;
            }
            // "BM_Host/<plug-in>" without the suffixes of the run's options.
            std::string strName = oRun.benchmark_name();
            const std::size_t nSuffix = strName.find('/', strName.find('/') + 1);
            if (nSuffix != std::string::npos)
            {
                strName.erase(nSuffix);
            }
            const auto itPeak = oRun.counters.find("peak_rss_MiB");
            m_mapRuns[strName] = {oRun.GetAdjustedRealTime(),
                                  itPeak != oRun.counters.end() ? itPeak->second.value : 0};
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char* strPlugin : {"example_objects", "stock_core_objects"})
        {
            const auto itGenerator = m_mapRuns.find(std::string("BM_Generator/") + strPlugin);
            const auto itHost = m_mapRuns.find(std::string("BM_Host/") + strPlugin);
            if (itGenerator == m_mapRuns.end() || itHost == m_mapRuns.end() ||
                itHost->second.fTime <= 0 || itHost->second.fPeak <= 0)
            {
                continue;
            }
            std::printf("generator over host, %s: time %.2fx, peak memory %.2fx\n", strPlugin,
                        itGenerator->second.fTime / itHost->second.fTime,
                        itGenerator->second.fPeak / itHost->second.fPeak);
        }
    }

    /// Whether a run could not be measured (a program failed).
    bool Failed() const { return m_bFailed; }

private:
    struct tMeasure
    {
        double fTime = 0;
        double fPeak = 0;
    };
    std::map<std::string, tMeasure> m_mapRuns;
    bool m_bFailed = false;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    struct tPlugin
    {
        const char* strName;
        const char* strFile;
        bool bServices;
    };
    for (const tPlugin& oPlugin : {tPlugin{"example_objects", EXAMPLE_PLUGIN, false},
                                   tPlugin{"stock_core_objects", STOCK_PLUGIN, true}})
    {
        const std::string strFile = oPlugin.strFile;
        const bool bServices = oPlugin.bServices;
        for (benchmark::internal::Benchmark* pBenchmark :
             {benchmark::RegisterBenchmark((std::string("BM_Host/") + oPlugin.strName).c_str(),
                                           [strFile](benchmark::State& oState)
                                           { BM_Host(oState, strFile); }),
              benchmark::RegisterBenchmark((std::string("BM_Generator/") + oPlugin.strName).c_str(),
                                           [strFile, bServices](benchmark::State& oState)
                                           { BM_Generator(oState, strFile, bServices); })})
        {
            pBenchmark->Unit(benchmark::kMillisecond)->UseManualTime();
            if (!smoke())
            {
                pBenchmark->MinTime(2.0);
            }
        }
    }
    cRatioReporter oReporter;
    benchmark::RunSpecifiedBenchmarks(&oReporter);
    benchmark::Shutdown();
    return oReporter.Failed() ? 1 : 0;
}
