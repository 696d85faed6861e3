// The media description service.
//
// Initialisation: ServiceInit over 1, 10, 100, 500 and 2,000 files of 20 structs
// each (every struct of a file new, five of them repeated from the file
// before, so the comparison runs too), per file, against the plain import
// of the same files (read, parsed and imported over a default description,
// with neither comparison nor merge).
//
// Lookup: GetStructMediaDescription of a cached struct and of a name that
// is not there (the resolver searches every time), against a locked
// std::unordered_map lookup with a copy of the text.
//
// VEXO_BENCH_SMOKE=1 (the test command's brief run) leaves out 500 and 2,000
// files.
#include <vexomediadescriptionservice.h>

#include <vexo_ddl.h>

#include <vexobase/configuration.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/interfaces/service_intf.h>
#include <vexo_util/core/file.h>
#include <vexo_util/std/dom.h>
#include <vexo_util/std/log.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{

using vexo::dava::ant::IService;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::services::ant::cMediaDescriptionService;

// The text depends on the two numbers alone, so the same pair gives the same struct again, byte
// for byte: StructText(5, 3) is always tS5_3. The byte positions are packed without gaps: a takes
// bytes 0 to 3, b two 8-byte values from 4 to 19, and c starts at 20.
std::string StructText(int nFile, int nStruct)
{
    return "<struct name='tS" + std::to_string(nFile) + "_" + std::to_string(nStruct) +
           "' version='1' alignment='4'>"
           "<element name='a' type='tUInt32' arraysize='1' bytepos='0' byteorder='LE' alignment='4'/>"
           "<element name='b' type='tFloat64' arraysize='2' bytepos='4' byteorder='LE' alignment='8'/>"
           "<element name='c' type='tInt16' arraysize='1' bytepos='20' byteorder='BE' alignment='2'/></struct>";
}

/// @p nFiles files of 20 structs in a folder that lives with the object.
class cFiles
{
public:
    explicit cFiles(int nFiles)
    {
        // mkdtemp replaces the six X characters in place, so it needs a writable, null-terminated
        // buffer and not a literal.
        std::string strTemplate = "/tmp/vexo_mds_bench_XXXXXX";
        m_strPath = ::mkdtemp(&strTemplate[0]) != nullptr ? strTemplate : "/tmp";
        for (int nFile = 0; nFile < nFiles; ++nFile)
        {
            std::string strStructs;
            // Each file gets 20 structs. File 0 has no predecessor and writes its own 0 to 19; a
            // later file writes its own 0 to 14 and then 0 to 4 of the file before. Ten files thus
            // hold 20 + 9 * 15 = 155 different names.
            for (int nStruct = 0; nStruct < 15; ++nStruct)
            {
                strStructs += StructText(nFile, nStruct);
            }
            for (int nStruct = 0; nStruct < 5 && nFile > 0; ++nStruct)
            {
                strStructs += StructText(nFile - 1, nStruct);
            }
            for (int nStruct = 15; nStruct < 20 && nFile == 0; ++nStruct)
            {
                strStructs += StructText(nFile, nStruct);
            }
            // Adding 10000 keeps the number at five digits, so the names sort in the order of
            // creation: f10000 for file 0, f11999 for the last of 2,000.
            const std::string strPath = m_strPath + "/f" + std::to_string(10000 + nFile) + ".description";
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before its path is listed.
            std::ofstream(strPath) << "<?xml version=\"1.0\"?><vexo:ddl xmlns:vexo=\"vexo\"><header>"
                                      "<language_version>4.00</language_version><author>bench</author>"
                                      "<date_creation>01.01.2024</date_creation><date_change>01.01.2024</date_change>"
                                      "<description>bench</description></header><structs>"
                                   << strStructs << "</structs></vexo:ddl>";
            m_vecFiles.push_back(strPath);
        }
    }
    ~cFiles()
    {
        std::error_code oError;
        std::filesystem::remove_all(m_strPath, oError);
    }

    std::string Pattern() const { return m_strPath + "/*.description"; }
    const std::vector<std::string>& Files() const { return m_vecFiles; }

private:
    std::string m_strPath;
    std::vector<std::string> m_vecFiles;
};

// Writes the files for a count once and keeps them until the program ends. Repeated runs, and both
// benchmarks over that count, read the same files, and writing them stays out of the timed loops.
// The map has no lock, so calls must come from one thread at a time.
const cFiles& FilesOf(int nFiles)
{
    static std::map<int, std::unique_ptr<cFiles>> s_mapFiles;
    // For a new count, operator[] inserts a null pointer, which the test below takes as "not made
    // yet".
    std::unique_ptr<cFiles>& pFiles = s_mapFiles[nFiles];
    if (!pFiles)
    {
        pFiles.reset(new cFiles(nFiles));
    }
    return *pFiles;
}

// Sets only the file pattern; the service comes back uninitialised, so that the caller decides
// whether initialisation is timed.
object_ptr<cMediaDescriptionService> ServiceOver(const cFiles& oFiles)
{
    object_ptr<cMediaDescriptionService> pService = make_object_ptr<cMediaDescriptionService>();
    vexo::base::ant::set_property<vexo_util::cFilenameList>(
        *pService, "media_description_files", vexo_util::cFilenameList{vexo_util::cFilename(oFiles.Pattern().c_str())});
    return pService;
}

tVoid Quiet()
{
    // The comma expression sets the logger while the static is initialised, hence once, however
    // many benchmarks call this.
    static const bool s_bQuiet = (vexo_util::log::set_logger(vexo_util::log::logger()), true);
    (void)s_bQuiet;
}

void BM_ServiceInit(benchmark::State& oState)
{
    Quiet();
    const cFiles& oFiles = FilesOf(static_cast<int>(oState.range(0)));
    const object_ptr<cMediaDescriptionService> pService = ServiceOver(oFiles);
    for (auto _ : oState)
    {
        if (pService->SetState(IService::Initialized).IsFailed())
        {
            oState.SkipWithError("ServiceInit failed");
            break;
        }
        // Going back lets the next pass initialise anew. This step runs inside the timed loop too.
        pService->SetState(IService::Deinitialized);
    }
    // Items are files: 3 iterations over 100 files count as 300.
    oState.SetItemsProcessed(oState.iterations() * oState.range(0));
}
/// 1, 10, 100 and, unless briefly, 500 and 2,000 files.
void FileCounts(benchmark::internal::Benchmark* pBenchmark)
{
    for (const int nFiles : {1, 10, 100, 500, 2000})
    {
        // Only the presence of the variable counts, so even the value 0 drops the large counts. It
        // is read while the benchmarks are registered, before main.
        if (nFiles < 500 || std::getenv("VEXO_BENCH_SMOKE") == nullptr)
        {
            pBenchmark->Arg(nFiles);
        }
    }
    pBenchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ServiceInit)->Apply(FileCounts);

/// Baseline: each file read and imported over a default description, the
/// import dropped; nothing compared, nothing merged.
void BM_PlainImport(benchmark::State& oState)
{
    Quiet();
    const cFiles& oFiles = FilesOf(static_cast<int>(oState.range(0)));
    for (auto _ : oState)
    {
        std::unique_ptr<vexo_ddl::cDDLDescription> pDefault(vexo_ddl::cDDLDescription::CreateDefault(4.0, 1, true));
        for (const std::string& strFile : oFiles.Files())
        {
            // Declared before the importer, which is given its address, so the DOM is destroyed
            // after it.
            vexo_util::cDOM oDom;
            oDom.Load(strFile.c_str(), false, vexo_util::cFile::OM_Read | vexo_util::cFile::OM_SequentialAccess);
            vexo_ddl::cDDLImporter oImporter(true, true);
            oImporter.SetDOM(&oDom);
            oImporter.CreatePartial(pDefault.get(), 4.0);
            oImporter.DestroyDDL();
        }
    }
    oState.SetItemsProcessed(oState.iterations() * oState.range(0));
}
BENCHMARK(BM_PlainImport)->Apply(FileCounts);

void BM_Lookup(benchmark::State& oState, const char* strName)
{
    Quiet();
    // Hit and miss share one service, initialised by whichever runs first. FilesOf is called
    // during this initialisation, so its map is complete earlier and destroyed later: the files
    // outlast the service.
    static const object_ptr<cMediaDescriptionService> s_pService = []
    {
        object_ptr<cMediaDescriptionService> pService = ServiceOver(FilesOf(10));
        pService->SetState(IService::Initialized);
        return pService;
    }();
    std::string strText;
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(
            s_pService->GetStructMediaDescription(strName, vexo::base::ant::vexo_string<std::string>(&strText)));
    }
}
// Struct 3 of file 5, which file 6 repeats; it exists because the service reads ten files.
BENCHMARK_CAPTURE(BM_Lookup, hit, "tS5_3");
BENCHMARK_CAPTURE(BM_Lookup, miss, "tNotThere");

/// Baseline: the cache alone.
void BM_LockedMapLookup(benchmark::State& oState)
{
    std::mutex oMutex;
    std::unordered_map<std::string, std::string> mapCache;
    for (int nFile = 0; nFile < 10; ++nFile)
    {
        for (int nStruct = 0; nStruct < 20; ++nStruct)
        {
            mapCache["tS" + std::to_string(nFile) + "_" + std::to_string(nStruct)] = std::string(900, 'x');
        }
    }
    std::string strText;
    for (auto _ : oState)
    {
        const std::lock_guard<std::mutex> oLock(oMutex);
        // The result is used unchecked because the fill above always puts this key in.
        const auto itFound = mapCache.find("tS5_3");
        // After the first pass strText has room for the 900 characters, so the copy need not
        // allocate. It is made under the lock.
        strText = itFound->second;
        benchmark::DoNotOptimize(strText);
    }
}
BENCHMARK(BM_LockedMapLookup);

} // namespace

BENCHMARK_MAIN();
