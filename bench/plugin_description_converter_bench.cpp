// vexo_plugin_description_converter against parsing the same description
// and writing the same bytes, in the same run and folder.
//
// - BM_ConvertFile: the converter's run with --file over a description of
//   1000 filters (20 properties, 8 pins and 4 runners each) into one
//   collective file.
// - BM_ParseAndWriteFile: the same description parsed, then as many bytes
//   as the collective file holds written into one file.
// - BM_ConvertDir / BM_ParseAndWriteDir: the same with --dir, a file per
//   page; the baseline writes each page's byte count into a file of its own.
// The summary gives each conversion's time over its baseline's.
//
// With VEXO_BENCH_SMOKE=1 the description holds 20 filters. Files lie in a
// folder of their own below the system's temporary folder, removed at exit.
#include "converter_command_line.h"
#include "run_state.h"

#include <benchmark/benchmark.h>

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

// Tests only whether the variable is present, so any value, even "0" or an empty one, selects the
// 20 filters. The result feeds cFiles once, so a change to the environment after that has no
// effect.
std::size_t component_count()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr ? 20 : 1000;
}

// Used both to place the description and as the writing half of the two baselines, so its cost is
// part of what they measure. A size of zero skips the loop and leaves an empty file.
void write_all(const std::string& strPath, const char* pData, std::size_t nSize)
{
    // O_TRUNC lets the baselines write the same path in each iteration without the file growing or
    // keeping old bytes.
    const int nFd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (nFd < 0)
    {
        throw std::runtime_error("cannot create " + strPath);
    }
    // write may take fewer bytes than asked, so the loop resumes behind those already taken: of
    // 10000 bytes, a first call that takes 4096 leaves 5904 to write from offset 4096.
    std::size_t nDone = 0;
    while (nDone < nSize)
    {
        const ssize_t nWritten = ::write(nFd, pData + nDone, nSize - nDone);
        // Zero counts as a failure too, otherwise a call that makes no progress would repeat
        // forever. The descriptor is a plain int without an owner, so it has to be closed before
        // the throw.
        if (nWritten <= 0)
        {
            ::close(nFd);
            throw std::runtime_error("cannot write " + strPath);
        }
        nDone += static_cast<std::size_t>(nWritten);
    }
    ::close(nFd);
}

// Builds the XML by plain appending, so the order of the pieces is the nesting of the elements:
// what a loop opens has to be closed by a later piece. Nothing is escaped, so inserted text must
// stay free of markup characters. The same count gives the same text each time.
std::string description_text(std::size_t nComponents)
{
    std::string strText =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<plugindescription xmlns=\"vexo/xsd/plugindescription\">\n"
        "<file_version><major>1</major><minor>0</minor></file_version><name>bench</name>\n"
        "<cache_info><plugin_name>VEXO Bench Plugin</plugin_name><plugin_checksum/>"
        "<plugin_version><major>1</major><minor>0</minor><patch>0</patch></plugin_version>"
        "</cache_info>\n<versions><version><name>vexo</name><major>3</major><minor>13</minor>"
        "<patch>2</patch><description/></version></versions>\n"
        "<service_descriptions/>\n<filter_descriptions>\n";
    for (std::size_t nComponent = 0; nComponent < nComponents; ++nComponent)
    {
        // The index goes into the name as well as the label, so each filter is distinct, from
        // bench_0.filter.vexo.cid upwards.
        const std::string strIndex = std::to_string(nComponent);
        strText +=
            "<filter_description><name>bench_" + strIndex +
            ".filter.vexo.cid</name><label>Bench Filter " + strIndex +
            "</label><versions/><category>1</category><description>Filter number " + strIndex +
            " of the benchmark.</description>\n<property_set_description><property_descriptions>\n";
        // The property's index is also its value, 0 to 19, which stays within the declared minimum
        // of 0 and maximum of 100. Raising the count beyond 101 would break that.
        for (int nProperty = 0; nProperty < 20; ++nProperty)
        {
            strText += "<property_description><name>property_" + std::to_string(nProperty) +
                       "</name><type>tInt32</type><value>" + std::to_string(nProperty) +
                       "</value><list><property_list_enumeration><name>low</name><value>0</value>"
                       "</property_list_enumeration><property_list_enumeration><name>high</name>"
                       "<value>100</value></property_list_enumeration></list><list_extendable>false"
                       "</list_extendable><description_text>What property " +
                       std::to_string(nProperty) +
                       " sets.</description_text><minimum_value>0</minimum_value><maximum_value>100"
                       "</maximum_value></property_description>\n";
        }
        strText +=
            "</property_descriptions><ref_property_descriptions/></property_set_description>\n"
            "<pin_set_description><pin_descriptions>\n";
        // The direction is nPin % 2 + 1, so it alternates: pin_0 gets 1, pin_1 gets 2, up to pin_7
        // with 2, four pins of each kind.
        for (int nPin = 0; nPin < 8; ++nPin)
        {
            strText += "<pin_description><name>pin_" + std::to_string(nPin) +
                       "</name><streamtype_description><metatype_name>vexo/default</metatype_name>"
                       "<property_descriptions><property_description><name>md_struct</"
                       "name><type>cString</type>"
                       "<value>tSignal</value></property_description></property_descriptions>"
                       "</streamtype_description><direction>" +
                       std::to_string(nPin % 2 + 1) + "</direction><description>Pin " +
                       std::to_string(nPin) + ".</description></pin_description>\n";
        }
        strText += "</pin_descriptions><binding_object_descriptions/><runner_descriptions>\n";
        // Each runner names pin_0 as its data input, which exists as long as the pin loop above
        // runs at least once.
        for (int nRunner = 0; nRunner < 4; ++nRunner)
        {
            strText += "<runner_description><name>runner_" + std::to_string(nRunner) +
                       "</name><activation_type>9</activation_type><description>Runner " +
                       std::to_string(nRunner) +
                       ".</description><trigger_hint><data_triggered>true</"
                       "data_triggered><thread_triggered>false"
                       "</thread_triggered><timer_triggered>false</"
                       "timer_triggered><data_input>pin_0</data_input>"
                       "<thread_cyclic>false</thread_cyclic><timer_interval>0</timer_interval></"
                       "trigger_hint>"
                       "</runner_description>\n";
        }
        strText += "</runner_descriptions><dynamic_input_pins>false</"
                   "dynamic_input_pins><dynamic_output_pins>false"
                   "</dynamic_output_pins></pin_set_description></filter_description>\n";
    }
    strText += "</filter_descriptions>\n<activerunner_descriptions/><samplestream_descriptions/>"
               "<bindingproxy_descriptions/><streaming_sink_descriptions/"
               "><streaming_source_descriptions/>\n"
               "</plugindescription>\n";
    return strText;
}

/// The description and the sizes of what the converter writes, made once.
class cFiles
{
public:
    // The first caller builds the files and later calls return the same object. The benchmark
    // library may enter a benchmark function several times while it settles on an iteration count,
    // so the costly setup must not be repeated. The benchmarks call this ahead of their timed
    // loops, which keeps the setup out of the times.
    static const cFiles& Get()
    {
        static const cFiles s_oFiles;
        return s_oFiles;
    }

    ~cFiles()
    {
        // The overload with an error code is used so that a failed removal does not throw out of a
        // destructor; the error is dropped.
        std::error_code oError;
        fs::remove_all(m_strFolder, oError);
    }

    std::string m_strFolder;
    std::string m_strDescription;
    // Size of the collective file, which sets how much the file baseline writes and the byte rate
    // of both file benchmarks.
    std::size_t m_nFileBytes = 0;
    // One size per entry of the pages folder, in the unspecified order of the directory iterator.
    // Only the sizes and their number matter to the users.
    std::vector<std::size_t> m_vecPageBytes;

private:
    cFiles()
    {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and the
        // folder's name can be read from it only after the call.
        std::string strTemplate =
            (fs::temp_directory_path() / "plugin_description_converter_bench_XXXXXX").string();
        if (::mkdtemp(&strTemplate[0]) == nullptr)
        {
            throw std::runtime_error("no temporary folder");
        }
        m_strFolder = strTemplate;
        m_strDescription = m_strFolder + "/bench.plugindescription";
        const std::string strText = description_text(component_count());
        write_all(m_strDescription, strText.data(), strText.size());
        const std::string strFile = m_strFolder + "/all.dox";
        const std::string strDir = m_strFolder + "/pages";
        fs::create_directories(strDir);
        // Both arrays borrow the strings' buffers, so the strings have to stay alive and unchanged
        // until the runs below are over. The first entry stands in for the program name, and the 5
        // passed to run is the number of entries.
        const char* const aFile[] = {"bench", "-p", m_strDescription.c_str(), "-f",
                                     strFile.c_str()};
        const char* const aDir[] = {"bench", "-p", m_strDescription.c_str(), "-d", strDir.c_str()};
        // Run once untimed for each mode, because the baselines need the output sizes before they
        // can write as much. The description must already be on disk here.
        if (converter::run(5, aFile) != 0 || converter::run(5, aDir) != 0)
        {
            throw std::runtime_error("the converter failed");
        }
        m_nFileBytes = fs::file_size(strFile);
        for (const fs::directory_entry& oEntry : fs::directory_iterator(strDir))
        {
            m_vecPageBytes.push_back(fs::file_size(oEntry.path()));
        }
    }
};

// Common body of both conversion benchmarks. The arguments are put together before the loop, so an
// iteration times just the converter's run and the check of its result.
void convert(benchmark::State& oState, const char* strMode, const std::string& strTarget,
             std::size_t nBytes)
{
    const cFiles& oFiles = cFiles::Get();
    const char* const aArguments[] = {"bench", "-p", oFiles.m_strDescription.c_str(), strMode,
                                      strTarget.c_str()};
    for (auto _ : oState)
    {
        if (converter::run(5, aArguments) != 0)
        {
            // SkipWithError only marks the run as failed; the break is what leaves the loop.
            oState.SkipWithError("the converter failed");
            break;
        }
    }
    // The size comes from the run in cFiles and is not measured again here, so the conversion and
    // its baseline are credited with the same bytes per iteration.
    oState.SetBytesProcessed(static_cast<int64_t>(oState.iterations() * nBytes));
}

void BM_ConvertFile(benchmark::State& oState)
{
    const cFiles& oFiles = cFiles::Get();
    convert(oState, "-f", oFiles.m_strFolder + "/all.dox", oFiles.m_nFileBytes);
}

void BM_ParseAndWriteFile(benchmark::State& oState)
{
    const cFiles& oFiles = cFiles::Get();
    // Filler made before the timing; the baseline needs the right number of bytes, not their
    // content.
    const std::string strBytes(oFiles.m_nFileBytes, 'p');
    const std::string strTarget = oFiles.m_strFolder + "/plain.dox";
    for (auto _ : oState)
    {
        // Declared inside the loop, so the result's destruction at the end of each iteration is
        // timed along with the parsing. DoNotOptimize keeps the otherwise unused result from being
        // optimised away.
        auto pDescription = converter::parse_description(oFiles.m_strDescription);
        benchmark::DoNotOptimize(pDescription.get());
        write_all(strTarget, strBytes.data(), strBytes.size());
    }
    oState.SetBytesProcessed(static_cast<int64_t>(oState.iterations() * oFiles.m_nFileBytes));
}

void BM_ConvertDir(benchmark::State& oState)
{
    const cFiles& oFiles = cFiles::Get();
    std::size_t nBytes = 0;
    for (std::size_t nPage : oFiles.m_vecPageBytes)
    {
        nBytes += nPage;
    }
    convert(oState, "-d", oFiles.m_strFolder + "/pages", nBytes);
}

void BM_ParseAndWriteDir(benchmark::State& oState)
{
    const cFiles& oFiles = cFiles::Get();
    const std::string strFolder = oFiles.m_strFolder + "/plain_pages";
    // Succeeds when the folder already exists, so the function can be entered more than once.
    fs::create_directories(strFolder);
    std::size_t nLargest = 0;
    std::size_t nBytes = 0;
    for (std::size_t nPage : oFiles.m_vecPageBytes)
    {
        // One buffer as long as the largest page serves them all, each file taking a prefix. For
        // pages of 300, 500 and 200 bytes the buffer has 500 and an iteration writes 1000. A
        // shorter buffer would make write_all read beyond its end.
        nLargest = std::max(nLargest, nPage);
        nBytes += nPage;
    }
    const std::string strBytes(nLargest, 'p');
    for (auto _ : oState)
    {
        auto pDescription = converter::parse_description(oFiles.m_strDescription);
        benchmark::DoNotOptimize(pDescription.get());
        for (std::size_t nPage = 0; nPage < oFiles.m_vecPageBytes.size(); ++nPage)
        {
            write_all(strFolder + "/page_" + std::to_string(nPage) + ".dox", strBytes.data(),
                      oFiles.m_vecPageBytes[nPage]);
        }
    }
    oState.SetBytesProcessed(static_cast<int64_t>(oState.iterations() * nBytes));
}

/// The table as usual, then each conversion's ratio to its baseline.
class cRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& vecRuns) override
    {
        ConsoleReporter::ReportRuns(vecRuns);
        for (const Run& oRun : vecRuns)
        {
            // Aggregates such as mean or median are left out, as they would overwrite the measured
            // time under the same name.
            if (oRun.error_occurred || oRun.run_type != Run::RT_Iteration)
            {
                continue;
            }
            std::string strName = oRun.benchmark_name();
            // UseRealTime adds a suffix to the name, so "BM_ConvertFile/real_time" is cut to
            // "BM_ConvertFile", the key that Finalize looks up. With repetitions, the last one's
            // time stays in the map.
            const std::size_t nSuffix = strName.find('/');
            if (nSuffix != std::string::npos)
            {
                strName.erase(nSuffix);
            }
            m_mapTimes[strName] = oRun.GetAdjustedRealTime();
        }
    }

    // The ratios have to wait until here, since a conversion and its baseline are reported by
    // separate ReportRuns calls.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        Ratio("--file", "BM_ConvertFile", "BM_ParseAndWriteFile");
        Ratio("--dir", "BM_ConvertDir", "BM_ParseAndWriteDir");
    }

private:
    // Prints nothing if either time is missing, as after a failed run or a name filter, or if the
    // baseline is not above zero. A conversion of 30 ms over a baseline of 20 ms prints 1.50x.
    void Ratio(const char* strMode, const std::string& strConvert, const std::string& strBaseline)
    {
        const auto itConvert = m_mapTimes.find(strConvert);
        const auto itBaseline = m_mapTimes.find(strBaseline);
        if (itConvert != m_mapTimes.end() && itBaseline != m_mapTimes.end() &&
            itBaseline->second > 0)
        {
            std::printf("converter %s over parse and write: %.2fx\n", strMode,
                        itConvert->second / itBaseline->second);
        }
    }

    std::map<std::string, double> m_mapTimes;
};

} // namespace

// Wall time is chosen because waiting for the disk does not show in CPU time. A pair has to share
// its unit, as Ratio divides the times as reported.
BENCHMARK(BM_ParseAndWriteFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConvertFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParseAndWriteDir)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConvertDir)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // Initialize takes the library's own flags out of argv, so whatever remains is unknown and
    // ends the program before any files are made.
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
