// A test file of 10,000 elements through the configuration model: Load
// (time and the heap the loaded tree holds) and Save, against a plain Xerces
// DOM parse and serialisation of the same file in the same run; and the JSON
// export of the tree against dump() of an equal nlohmann value.
#include <vexomodel_testing/test_file_kind.h>

#include <benchmark/benchmark.h>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/LocalFileFormatTarget.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

#include <malloc.h>

#include <fstream>
#include <memory>
#include <string>

namespace
{

using namespace vexo::model;

// Sizes the generated document and is also reported as the "elements" counter, so the two stay in
// step.
constexpr std::size_t s_nElements = 10000;

/// The test file, written once for every benchmark of the run.
const std::string& TestFile()
{
    // Declared before s_strPath because the initializer below asks it for the path. Both are
    // function-local statics, so the directory and file are set up on the first call and later
    // calls only return the path.
    static test::cTemporaryDirectory s_oDirectory;
    static const std::string s_strPath = [&]
    {
        const std::string strPath = s_oDirectory.File("large.vexotest");
        test::WriteTextFile(strPath, test::LargeTestDocument(s_nElements));
        return strPath;
    }();
    return s_strPath;
}

// Puts strName beside the test file by keeping its path up to and including the last slash:
// "/tmp/x/large.vexotest" with "saved.vexotest" gives "/tmp/x/saved.vexotest". Without a slash,
// rfind gives npos, npos + 1 wraps to 0 and strName stands alone.
std::string OutputFile(const char* strName)
{
    return TestFile().substr(0, TestFile().rfind('/') + 1) + strName;
}

// Bytes in use according to glibc's allocator for the whole process, so a reading means something
// only as the difference from an earlier one.
std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

// Returns a repository with the test file loaded, or null when Load fails.
std::shared_ptr<test::cTestModelRepository> LoadedRepository()
{
    auto pRepository = std::make_shared<test::cTestModelRepository>();
    if (pRepository->Load(TestFile(), false).IsFailed())
    {
        return nullptr;
    }
    return pRepository;
}

void BM_ModelLoad(benchmark::State& oState)
{
    // Creates the file before the loop, so the first iteration doesn't include generating it.
    TestFile();
    std::size_t nHeld = 0;
    for (auto _ : oState)
    {
        const std::size_t nBefore = HeapInUse();
        auto pRepository = LoadedRepository();
        if (!pRepository)
        {
            oState.SkipWithError("load failed");
            break;
        }
        // Read while pRepository is still alive, so the difference counts the repository together
        // with its tree. Both go at the end of the iteration, and the counter reports the last
        // pass.
        nHeld = HeapInUse() - nBefore;
        benchmark::DoNotOptimize(pRepository->GetModel());
    }
    oState.counters["held_bytes"] = static_cast<double>(nHeld);
    oState.counters["elements"] = static_cast<double>(s_nElements);
}
BENCHMARK(BM_ModelLoad)->Unit(benchmark::kMillisecond);

void BM_XercesParse(benchmark::State& oState)
{
    TestFile();
    // Xerces must be initialized before a parser is constructed.
    ant::InitializeXmlPlatform();
    std::size_t nHeld = 0;
    for (auto _ : oState)
    {
        const std::size_t nBefore = HeapInUse();
        xercesc::XercesDOMParser oParser;
        oParser.setDoNamespaces(true);
        oParser.parse(TestFile().c_str());
        benchmark::DoNotOptimize(oParser.getDocument());
        // The parser owns the document, so this has to be read before oParser goes out of scope;
        // the figure includes the parser's own allocations.
        nHeld = HeapInUse() - nBefore;
    }
    oState.counters["held_bytes"] = static_cast<double>(nHeld);
}
BENCHMARK(BM_XercesParse)->Unit(benchmark::kMillisecond);

/// The whole Save: a new file, written, synced and renamed over the old one.
void BM_ModelSave(benchmark::State& oState)
{
    auto pRepository = LoadedRepository();
    // A separate target leaves the shared input file as it was for the other benchmarks. From the
    // second iteration on, the save replaces an existing file.
    const std::string strTarget = OutputFile("saved.vexotest");
    for (auto _ : oState)
    {
        if (pRepository->Save(strTarget).IsFailed())
        {
            oState.SkipWithError("save failed");
            break;
        }
    }
}
BENCHMARK(BM_ModelSave)->Unit(benchmark::kMillisecond);

/// The file kind's SaveModel alone, into an open stream.
void BM_ModelSaveModel(benchmark::State& oState)
{
    auto pRepository = LoadedRepository();
    const std::string strTarget = OutputFile("stream.vexotest");
    for (auto _ : oState)
    {
        // Opened anew with truncation in each pass, so every pass writes from the start of the
        // file. Opening, and the flush and close in the destructor, are part of the measured time.
        std::ofstream oStream(strTarget, std::ios::binary | std::ios::trunc);
        if (pRepository->SaveModel(oStream).IsFailed())
        {
            oState.SkipWithError("save failed");
            break;
        }
    }
}
BENCHMARK(BM_ModelSaveModel)->Unit(benchmark::kMillisecond);

void BM_XercesSerialize(benchmark::State& oState)
{
    TestFile();
    ant::InitializeXmlPlatform();
    // Lives outside the loop because it owns the document that each iteration serializes; parsing
    // is not timed.
    xercesc::XercesDOMParser oParser;
    oParser.setDoNamespaces(true);
    oParser.parse(TestFile().c_str());
    const std::basic_string<XMLCh> strLs = ant::Utf8ToXml("LS");
    // "LS" is the DOM Load and Save feature; the registry returns an implementation that offers
    // it, which the serializer and output below are created from.
    xercesc::DOMImplementation* pImplementation = xercesc::DOMImplementationRegistry::getDOMImplementation(strLs.c_str());
    const std::basic_string<XMLCh> strTarget = ant::Utf8ToXml(OutputFile("plain.xml"));
    for (auto _ : oState)
    {
        xercesc::DOMLSSerializer* pSerializer = pImplementation->createLSSerializer();
        xercesc::DOMLSOutput* pOutput = pImplementation->createLSOutput();
        xercesc::LocalFileFormatTarget oTarget(strTarget.c_str());
        pOutput->setByteStream(&oTarget);
        benchmark::DoNotOptimize(pSerializer->write(oParser.getDocument(), pOutput));
        // Objects made by the DOM implementation are given back with release(), not delete. The
        // output goes while oTarget, which it points to, still exists.
        pOutput->release();
        pSerializer->release();
    }
}
BENCHMARK(BM_XercesSerialize)->Unit(benchmark::kMillisecond);

void BM_ModelToJson(benchmark::State& oState)
{
    auto pRepository = LoadedRepository();
    // The reference form of dynamic_cast throws std::bad_cast if the root isn't serializable.
    // oRoot is valid only as long as the model lives.
    auto& oRoot = dynamic_cast<ISerializableModel&>(*pRepository->GetModel());
    std::size_t nBytes = 0;
    for (auto _ : oState)
    {
        const std::string strText = iron::cModelSerializationUtils::ModelToJsonHelper(oRoot, {});
        nBytes = strText.size();
        benchmark::DoNotOptimize(strText.data());
    }
    oState.counters["json_bytes"] = static_cast<double>(nBytes);
}
BENCHMARK(BM_ModelToJson)->Unit(benchmark::kMillisecond);

void BM_NlohmannDump(benchmark::State& oState)
{
    auto pRepository = LoadedRepository();
    auto& oRoot = dynamic_cast<ISerializableModel&>(*pRepository->GetModel());
    // Parsing the model's own export gives dump() the same content that BM_ModelToJson writes.
    const nlohmann::json oValue = nlohmann::json::parse(iron::cModelSerializationUtils::ModelToJsonHelper(oRoot, {}));
    // The loop needs only oValue, so the repository is let go first; oRoot must not be used after
    // this.
    pRepository.reset();
    std::size_t nBytes = 0;
    for (auto _ : oState)
    {
        // Indents by four spaces. The json_bytes counters of this benchmark and BM_ModelToJson
        // show whether both produce text of the same length.
        const std::string strText = oValue.dump(4);
        nBytes = strText.size();
        benchmark::DoNotOptimize(strText.data());
    }
    oState.counters["json_bytes"] = static_cast<double>(nBytes);
}
BENCHMARK(BM_NlohmannDump)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
