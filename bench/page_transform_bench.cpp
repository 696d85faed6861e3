// page_transform against plain file copying in the same run and folder.
//
// - BM_PlainReadWrite: read() of a 20 MB file and write() of its bytes into
//   a new file: the bytes a transform of the page below reads and about the
//   bytes it writes.
// - BM_Transform: page_transform::transform of a 10 MB page holding 1000
//   includes of 10 KB files (HTML text, escaped on the way) into a new file.
//   The summary gives its time over the plain copy's.
// - BM_DirectiveLine/<bytes>: the include scan over one directive line of
//   10 KB, 100 KB and 1 MB (the name that long, answered in memory). The
//   summary gives the time per MB of each: flat for a linear scan.
//
// With VEXO_BENCH_SMOKE=1 the page is 100 KB with 10 includes of 1 KB, the
// copy 200 KB and the lines 1, 10 and 100 KB. Files lie in a folder of their
// own below the system's temporary folder, removed at exit.
#include "page_transform.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

bool smoke()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr;
}

struct tSizes
{
    std::size_t nIncludes;
    std::size_t nIncludeBytes;
    std::size_t nPageBytes;
};

tSizes sizes()
{
    return smoke() ? tSizes{10, 1024, 100 * 1024} : tSizes{1000, 10 * 1024, 10 * 1024 * 1024};
}

void write_all(const std::string& strPath, const std::string& strContent)
{
    const int nFd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (nFd < 0)
    {
        throw std::runtime_error("cannot create " + strPath);
    }
    std::size_t nDone = 0;
    while (nDone < strContent.size())
    {
        const ssize_t nWritten = ::write(nFd, strContent.data() + nDone, strContent.size() - nDone);
        if (nWritten <= 0)
        {
            ::close(nFd);
            throw std::runtime_error("cannot write " + strPath);
        }
        nDone += static_cast<std::size_t>(nWritten);
    }
    ::close(nFd);
}

std::string read_all(const std::string& strPath)
{
    const int nFd = ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (nFd < 0)
    {
        throw std::runtime_error("cannot open " + strPath);
    }
    std::string strContent;
    char aBuffer[65536];
    ssize_t nRead;
    while ((nRead = ::read(nFd, aBuffer, sizeof(aBuffer))) > 0)
    {
        strContent.append(aBuffer, static_cast<std::size_t>(nRead));
    }
    ::close(nFd);
    return strContent;
}

/// The page, its includes and the copy's source, made once.
class cFiles
{
public:
    static const cFiles& Get()
    {
        static const cFiles s_oFiles;
        return s_oFiles;
    }

    ~cFiles()
    {
        std::error_code oError;
        fs::remove_all(m_strFolder, oError);
    }

    std::string m_strFolder;
    std::string m_strPage;
    std::string m_strCopySource;

private:
    cFiles()
    {
        std::string strTemplate = (fs::temp_directory_path() / "page_transform_bench_XXXXXX").string();
        if (::mkdtemp(&strTemplate[0]) == nullptr)
        {
            throw std::runtime_error("no temporary folder");
        }
        m_strFolder = strTemplate;
        const tSizes oSizes = sizes();
        const std::string strLine = "<p class=\"text\">Samples &amp; streams of the recorder</p>\n";
        std::string strInclude;
        while (strInclude.size() < oSizes.nIncludeBytes)
        {
            strInclude += "<td>a < b && c > \"d\"</td>\n";
        }
        strInclude.resize(oSizes.nIncludeBytes);
        const std::size_t nSegment = oSizes.nPageBytes / oSizes.nIncludes;
        std::string strPage;
        for (std::size_t nInclude = 0; nInclude < oSizes.nIncludes; ++nInclude)
        {
            const std::string strName = "include_" + std::to_string(nInclude) + ".txt";
            write_all(m_strFolder + "/" + strName, strInclude);
            const std::size_t nEnd = strPage.size() + nSegment;
            while (strPage.size() + strLine.size() < nEnd)
            {
                strPage += strLine;
            }
            strPage += "<pre>$include(" + strName + ")</pre>\n";
        }
        m_strPage = m_strFolder + "/page.html";
        write_all(m_strPage, strPage);
        m_strCopySource = m_strFolder + "/copy_source.bin";
        write_all(m_strCopySource, std::string(2 * oSizes.nPageBytes, 'c'));
    }
};

void BM_PlainReadWrite(benchmark::State& oState)
{
    const cFiles& oFiles = cFiles::Get();
    const std::string strTarget = oFiles.m_strFolder + "/copy_target.bin";
    std::size_t nBytes = 0;
    for (auto _ : oState)
    {
        const std::string strContent = read_all(oFiles.m_strCopySource);
        write_all(strTarget, strContent);
        nBytes = strContent.size();
    }
    oState.SetBytesProcessed(static_cast<int64_t>(oState.iterations() * nBytes));
}

void BM_Transform(benchmark::State& oState)
{
    const cFiles& oFiles = cFiles::Get();
    const ku_util::filesystem::Path oSource(oFiles.m_strPage);
    const ku_util::filesystem::Path oTarget(oFiles.m_strFolder + "/out.html");
    const ku_util::filesystem::Path oParent(oFiles.m_strFolder);
    for (auto _ : oState)
    {
        page_transform::transform(oSource, oTarget, oParent);
    }
    oState.SetBytesProcessed(static_cast<int64_t>(oState.iterations() * 2 * sizes().nPageBytes));
}

void BM_DirectiveLine(benchmark::State& oState)
{
    const std::size_t nBytes = static_cast<std::size_t>(oState.range(0));
    const std::string strLine = "<p>$include(" + std::string(nBytes, 'n') + ")</p>\n";
    std::size_t nLength = 0;
    for (auto _ : oState)
    {
        const std::string strResult = page_transform::extensions::replace_includes(
            strLine,
            [&nLength](const std::string& strName)
            {
                nLength = strName.size();
                return std::string("text");
            });
        benchmark::DoNotOptimize(strResult.data());
    }
    if (nLength != nBytes)
    {
        oState.SkipWithError("the name was cut");
    }
    oState.SetBytesProcessed(static_cast<int64_t>(oState.iterations() * nBytes));
}

/// The table as usual, then the transform's ratio to the plain copy and
/// the time per MB of each directive line.
class cRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& vecRuns) override
    {
        ConsoleReporter::ReportRuns(vecRuns);
        for (const Run& oRun : vecRuns)
        {
            std::string strName = oRun.benchmark_name();
            const std::size_t nSuffix = strName.find("/real_time");
            if (nSuffix != std::string::npos)
            {
                strName.erase(nSuffix);
            }
            if (oRun.error_occurred || oRun.run_type != Run::RT_Iteration)
            {
                continue;
            }
            m_mapTimes[strName] = oRun.GetAdjustedRealTime() * 1e-9 *
                                  (oRun.time_unit == benchmark::kNanosecond    ? 1.0
                                   : oRun.time_unit == benchmark::kMicrosecond ? 1e3
                                   : oRun.time_unit == benchmark::kMillisecond ? 1e6
                                                                               : 1e9);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto itPlain = m_mapTimes.find("BM_PlainReadWrite");
        const auto itTransform = m_mapTimes.find("BM_Transform");
        if (itPlain != m_mapTimes.end() && itTransform != m_mapTimes.end() && itPlain->second > 0)
        {
            std::printf("\ntransform over plain read and write: %.2fx\n", itTransform->second / itPlain->second);
        }
        std::printf("directive line, time per MB:\n");
        for (const auto& oTime : m_mapTimes)
        {
            const std::string strPrefix = "BM_DirectiveLine/";
            if (oTime.first.rfind(strPrefix, 0) == 0)
            {
                const double fMegabytes = std::stod(oTime.first.substr(strPrefix.size())) / (1024.0 * 1024.0);
                std::printf("  %-28s %10.1f us/MB\n", oTime.first.c_str(), oTime.second * 1e6 / fMegabytes);
            }
        }
    }

private:
    /// Seconds per iteration.
    std::map<std::string, double> m_mapTimes;
};

void line_sizes(benchmark::internal::Benchmark* pBenchmark)
{
    for (int64_t nBytes : smoke() ? std::vector<int64_t>{1024, 10 * 1024, 100 * 1024}
                                  : std::vector<int64_t>{10 * 1024, 100 * 1024, 1024 * 1024})
    {
        pBenchmark->Arg(nBytes);
    }
}

} // namespace

BENCHMARK(BM_PlainReadWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Transform)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DirectiveLine)->Apply(line_sizes)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    cRatioReporter oReporter;
    benchmark::RunSpecifiedBenchmarks(&oReporter);
    benchmark::Shutdown();
    return 0;
}
