// The session repository on a session of 10,000 includes, the property
// repository on a property file of 10,000 properties (100 each in the smoke
// run) and the layout repository (below), against a plain Xerces-C DOM parse and serialise of the same bytes
// in the same run.
//
// <Kind>Load: Load from the file (the file version check, the binding's
// parse and the model tree with one model per include or property).
// <Kind>Save: Save of the loaded document into a file beside it.
// Baselines: <Kind>XercesDomParse, a XercesDOMParser parse of the same file
// without validation; <Kind>XercesDomSerialize, a DOMLSSerializer with
// pretty print writing the parsed document into a file.
// Counter us_per_entry: time per include or property.
//
// Property<Get|Set><Indexed|Typed|Binding>: 10^6 calls (10^3 in the smoke
// run) on the "Value" of a property model of the loaded property file:
// GetProperty/SetProperty by index, against the typed GetValue/SetValue
// and the binding element's getValue/setValue in the same run. Counter
// ns_per_call.
// PropertiesHash<Cold|Warm>: GetHash of the root of the loaded property
// file (10,000 properties) with every model's cached hash dropped before
// (outside the timing), and again right after one; the child lists hash
// their entries' names only, so the root's hash does not reach the
// properties. PropertiesHashEveryModel: GetHash of every model of the tree,
// each cached hash dropped before (outside the timing). Baseline
// PropertiesPlainHash: the same texts hashed straight from the binding's
// sequences.
//
// Layout<Load|Save>/<sets>: the layout repository on a layout file of 1,000
// and 10,000 layout sets (10 and 100 in the smoke run), each with its
// boundary and connection layout (every tenth with a manual centre line),
// and one notice per ten sets in graph additionals of 100 notices; against
// LayoutXercesDom<Parse|Serialize>/<sets> of the same bytes, which run
// first. Counters: us_per_entry (per layout set or notice), held_bytes (the
// heap in use after the load or parse, above the level before it),
// held_bytes_per_entry, and on the repository's runs ratio (its time over
// the baseline's, in CPU time) and held_ratio (its heap over the DOM's).
#include "support/xerces_baseline.h"

#include <vexoxmlbinding.h>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <time.h>
#include <unistd.h>

namespace
{

using namespace vexo::model;

int Entries()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr ? 100 : 10000;
}

std::string Path(const char* strName)
{
    return "/tmp/vexoxmlbinding_config_bench_" + std::to_string(::getpid()) + "_" + strName;
}

/// The session file of @p nEntries includes, in the saved form.
const std::string& SessionFile()
{
    static const std::string s_strPath = []()
    {
        auto pRepository = std::make_shared<cSessionModelRepository>();
        pRepository->Clear();
        const auto pSession = std::dynamic_pointer_cast<ISessionModel>(pRepository->GetModel());
        pSession->SetName("Generated session");
        pSession->GetVexosystem()->SetUrl("generated.vexosystem");
        for (int nIndex = 0; nIndex < Entries(); ++nIndex)
        {
            const auto pInclude = pSession->GetIncludes()->Create()->GetCreateObject();
            pInclude->SetName("include_" + std::to_string(nIndex));
            pInclude->SetUrl("sessions/include_" + std::to_string(nIndex) + ".vexosession");
        }
        const std::string strPath = Path("generated.vexosession");
        pRepository->Save(strPath);
        return strPath;
    }();
    return s_strPath;
}

/// The property file of @p nEntries properties in 100 sets, in the saved form.
const std::string& PropertyFile()
{
    static const std::string s_strPath = []()
    {
        auto pRepository = std::make_shared<cPropertiesModelRepository>();
        pRepository->Clear();
        const auto pFile = std::dynamic_pointer_cast<IPropertyFileModel>(pRepository->GetModel());
        const auto pPackage = pFile->GetPropertyPackages()->Create()->GetCreateObject();
        pPackage->SetName("default");
        std::shared_ptr<IPropertySetModel> pSet;
        for (int nIndex = 0; nIndex < Entries(); ++nIndex)
        {
            if (nIndex % 100 == 0)
            {
                pSet = pPackage->GetPropertySets()->Create()->GetCreateObject();
                pSet->SetName("graphs/Main/filters/filter_" + std::to_string(nIndex / 100));
            }
            const auto pProperty = pSet->GetProperties()->Create()->GetCreateObject();
            pProperty->SetName("property_" + std::to_string(nIndex % 100));
            pProperty->SetValue(std::to_string(nIndex));
            pProperty->SetType("tInt32");
        }
        const std::string strPath = Path("generated.vexoproperties");
        pRepository->Save(strPath);
        return strPath;
    }();
    return s_strPath;
}

tVoid PerEntry(benchmark::State& oState, const char* strWhat)
{
    oState.counters["us_per_entry"] = benchmark::Counter(
        static_cast<double>(Entries()) * 1e-6,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    oState.SetLabel(std::to_string(Entries()) + " " + strWhat);
}

template <typename TRepository>
void Load(benchmark::State& oState, const std::string& strPath, const char* strWhat)
{
    for (auto _ : oState)
    {
        auto pRepository = std::make_shared<TRepository>();
        if (pRepository->Load(strPath, false).IsFailed())
        {
            oState.SkipWithError("load failed");
            break;
        }
        benchmark::DoNotOptimize(pRepository->GetModel());
    }
    PerEntry(oState, strWhat);
}

template <typename TRepository>
void Save(benchmark::State& oState, const std::string& strPath, const char* strWhat)
{
    auto pRepository = std::make_shared<TRepository>();
    pRepository->Load(strPath, false);
    const std::string strTarget = strPath + ".saved";
    for (auto _ : oState)
    {
        if (pRepository->Save(strTarget).IsFailed())
        {
            oState.SkipWithError("save failed");
            break;
        }
    }
    std::remove(strTarget.c_str());
    PerEntry(oState, strWhat);
}

void Parse(benchmark::State& oState, const std::string& strPath, const char* strWhat)
{
    for (auto _ : oState)
    {
        xercesc::XercesDOMParser oParser;
        vexo_bench::XercesParse(oParser, strPath);
        benchmark::DoNotOptimize(oParser.getDocument());
    }
    PerEntry(oState, strWhat);
}

void Serialize(benchmark::State& oState, const std::string& strPath, const char* strWhat)
{
    xercesc::XercesDOMParser oParser;
    vexo_bench::XercesParse(oParser, strPath);
    const std::string strTarget = strPath + ".serialised";
    for (auto _ : oState)
    {
        vexo_bench::XercesSerialize(oParser.getDocument(), strTarget);
    }
    std::remove(strTarget.c_str());
    PerEntry(oState, strWhat);
}

int Calls()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr ? 1000 : 1000000;
}

/// The property file loaded once, with the property whose value the calls use.
struct tLoadedProperties
{
    std::shared_ptr<cPropertiesModelRepository> pRepository;
    std::shared_ptr<IPropertyModel> pProperty;
    vexo::xsd::properties::Property* pElement;
};

const tLoadedProperties& LoadedProperties()
{
    static const tLoadedProperties s_sLoaded = []()
    {
        tLoadedProperties sLoaded;
        sLoaded.pRepository = std::make_shared<cPropertiesModelRepository>();
        sLoaded.pRepository->Load(PropertyFile(), false);
        const auto pFile = std::dynamic_pointer_cast<IPropertyFileModel>(sLoaded.pRepository->GetModel());
        sLoaded.pProperty = pFile->GetPropertyPackages()->Get(0)->GetPropertySets()->Get(0)->GetProperties()->Get(1);
        sLoaded.pElement = static_cast<vexo::xsd::properties::Property*>(sLoaded.pProperty->GetData());
        return sLoaded;
    }();
    return s_sLoaded;
}

tVoid PerCall(benchmark::State& oState)
{
    oState.counters["ns_per_call"] = benchmark::Counter(
        static_cast<double>(Calls()) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    oState.SetLabel(std::to_string(Calls()) + " calls");
}

template <typename TCall>
void RunCalls(benchmark::State& oState, TCall fnCall)
{
    if (!LoadedProperties().pProperty)
    {
        oState.SkipWithError("no property loaded");
        return;
    }
    const int nCalls = Calls();
    for (auto _ : oState)
    {
        for (int nCall = 0; nCall < nCalls; ++nCall)
        {
            fnCall();
        }
    }
    PerCall(oState);
}

void PropertyGetIndexed(benchmark::State& oState)
{
    IPropertyModel* pProperty = LoadedProperties().pProperty.get();
    vexo_util::cVariant oValue;
    RunCalls(oState,
          [&]()
          {
              pProperty->GetProperty(1, oValue);
              benchmark::DoNotOptimize(oValue);
          });
}
BENCHMARK(PropertyGetIndexed)->Unit(benchmark::kMillisecond);

void PropertyGetTyped(benchmark::State& oState)
{
    IPropertyModel* pProperty = LoadedProperties().pProperty.get();
    RunCalls(oState,
          [&]()
          {
              std::string strValue = pProperty->GetValue();
              benchmark::DoNotOptimize(strValue);
          });
}
BENCHMARK(PropertyGetTyped)->Unit(benchmark::kMillisecond);

void PropertyGetBinding(benchmark::State& oState)
{
    const vexo::xsd::properties::Property* pElement = LoadedProperties().pElement;
    RunCalls(oState,
          [&]()
          {
              std::string strValue = pElement->getValue();
              benchmark::DoNotOptimize(strValue);
          });
}
BENCHMARK(PropertyGetBinding)->Unit(benchmark::kMillisecond);

void PropertySetIndexed(benchmark::State& oState)
{
    IPropertyModel* pProperty = LoadedProperties().pProperty.get();
    const vexo_util::cVariant oValue("12345");
    RunCalls(oState, [&]() { pProperty->SetProperty(1, oValue); });
}
BENCHMARK(PropertySetIndexed)->Unit(benchmark::kMillisecond);

void PropertySetTyped(benchmark::State& oState)
{
    IPropertyModel* pProperty = LoadedProperties().pProperty.get();
    const std::string strValue("12345");
    RunCalls(oState, [&]() { pProperty->SetValue(strValue); });
}
BENCHMARK(PropertySetTyped)->Unit(benchmark::kMillisecond);

void PropertySetBinding(benchmark::State& oState)
{
    vexo::xsd::properties::Property* pElement = LoadedProperties().pElement;
    const std::string strValue("12345");
    RunCalls(oState, [&]() { pElement->setValue(strValue); });
}
BENCHMARK(PropertySetBinding)->Unit(benchmark::kMillisecond);

/// Drops the cached hash of every model of the tree.
tVoid DirtyAll(IModel& oModel)
{
    oModel.Dirty();
    oModel.ForEachChild(
        [](std::shared_ptr<IModel>& pChild)
        {
            DirtyAll(*pChild);
            return tResult();
        },
        false);
}

void PropertiesHashCold(benchmark::State& oState)
{
    const std::shared_ptr<IModel> pRoot = LoadedProperties().pRepository->GetModel();
    for (auto _ : oState)
    {
        oState.PauseTiming();
        DirtyAll(*pRoot);
        oState.ResumeTiming();
        benchmark::DoNotOptimize(pRoot->GetHash());
    }
    PerEntry(oState, "properties");
}
BENCHMARK(PropertiesHashCold)->Unit(benchmark::kMillisecond);

tVoid HashEvery(IModel& oModel, std::size_t& nHashes)
{
    benchmark::DoNotOptimize(oModel.GetHash());
    ++nHashes;
    oModel.ForEachChild(
        [&](std::shared_ptr<IModel>& pChild)
        {
            HashEvery(*pChild, nHashes);
            return tResult();
        },
        false);
}

void PropertiesHashEveryModel(benchmark::State& oState)
{
    const std::shared_ptr<IModel> pRoot = LoadedProperties().pRepository->GetModel();
    std::size_t nHashes = 0;
    for (auto _ : oState)
    {
        oState.PauseTiming();
        DirtyAll(*pRoot);
        nHashes = 0;
        oState.ResumeTiming();
        HashEvery(*pRoot, nHashes);
    }
    oState.counters["models"] = static_cast<double>(nHashes);
    PerEntry(oState, "properties");
}
BENCHMARK(PropertiesHashEveryModel)->Unit(benchmark::kMillisecond);

void PropertiesHashWarm(benchmark::State& oState)
{
    const std::shared_ptr<IModel> pRoot = LoadedProperties().pRepository->GetModel();
    pRoot->GetHash();
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(pRoot->GetHash());
    }
    PerEntry(oState, "properties");
}
BENCHMARK(PropertiesHashWarm)->Unit(benchmark::kMillisecond);

tVoid Combine(std::size_t& nSeed, const std::string& strText)
{
    nSeed ^= std::hash<std::string>()(strText) + 0x9e3779b9u + (nSeed << 6) + (nSeed >> 2);
}

void PropertiesPlainHash(benchmark::State& oState)
{
    const auto* pFile =
        static_cast<const vexo::xsd::properties::Property_file*>(LoadedProperties().pRepository->GetModel()->GetData());
    for (auto _ : oState)
    {
        std::size_t nHash = 0;
        for (const auto& oPackage : pFile->getProperty_packages().getProperty_package())
        {
            Combine(nHash, oPackage.getName());
            for (const auto& oSet : oPackage.getProperty_sets().getProperty_set())
            {
                Combine(nHash, oSet.getName());
                for (const auto& oProperty : oSet.getProperties().getProperty())
                {
                    Combine(nHash, oProperty.getName());
                    Combine(nHash, oProperty.getValue());
                    Combine(nHash, oProperty.getType());
                    Combine(nHash, oProperty.getLink().present() ? std::string(oProperty.getLink().get())
                                                                 : std::string());
                }
            }
        }
        benchmark::DoNotOptimize(nHash);
    }
    PerEntry(oState, "properties");
}
BENCHMARK(PropertiesPlainHash)->Unit(benchmark::kMillisecond);

void SessionLoad(benchmark::State& oState)
{
    Load<cSessionModelRepository>(oState, SessionFile(), "includes");
}
BENCHMARK(SessionLoad)->Unit(benchmark::kMillisecond);

void SessionXercesDomParse(benchmark::State& oState)
{
    Parse(oState, SessionFile(), "includes");
}
BENCHMARK(SessionXercesDomParse)->Unit(benchmark::kMillisecond);

void SessionSave(benchmark::State& oState)
{
    Save<cSessionModelRepository>(oState, SessionFile(), "includes");
}
BENCHMARK(SessionSave)->Unit(benchmark::kMillisecond);

void SessionXercesDomSerialize(benchmark::State& oState)
{
    Serialize(oState, SessionFile(), "includes");
}
BENCHMARK(SessionXercesDomSerialize)->Unit(benchmark::kMillisecond);

void PropertiesLoad(benchmark::State& oState)
{
    Load<cPropertiesModelRepository>(oState, PropertyFile(), "properties");
}
BENCHMARK(PropertiesLoad)->Unit(benchmark::kMillisecond);

void PropertiesXercesDomParse(benchmark::State& oState)
{
    Parse(oState, PropertyFile(), "properties");
}
BENCHMARK(PropertiesXercesDomParse)->Unit(benchmark::kMillisecond);

void PropertiesSave(benchmark::State& oState)
{
    Save<cPropertiesModelRepository>(oState, PropertyFile(), "properties");
}
BENCHMARK(PropertiesSave)->Unit(benchmark::kMillisecond);

void PropertiesXercesDomSerialize(benchmark::State& oState)
{
    Serialize(oState, PropertyFile(), "properties");
}
BENCHMARK(PropertiesXercesDomSerialize)->Unit(benchmark::kMillisecond);

/// The heap in use, as glibc counts it (0 under a sanitizer's allocator).
std::int64_t HeapInUse()
{
    return static_cast<std::int64_t>(mallinfo2().uordblks);
}

/// Layout sets of the larger layout file.
int LayoutSets()
{
    return Entries();
}

int LayoutNotices(int nSets)
{
    return nSets / 10;
}

std::string LayoutSet(int nIndex)
{
    const bool bManual = nIndex % 10 == 0;
    const std::string strName = "connection_" + std::to_string(nIndex);
    std::string strText = "      <layout_set>\n"
                          "        <name>graphs/Main/connections/" +
                          strName +
                          "</name>\n"
                          "        <boundary>\n"
                          "          <x>" +
                          std::to_string(nIndex % 1000) +
                          "</x>\n"
                          "          <y>" +
                          std::to_string(nIndex / 1000) +
                          "</y>\n"
                          "          <width>160</width>\n"
                          "          <height>96</height>\n"
                          "        </boundary>\n"
                          "        <selected>false</selected>\n"
                          "        <connection_layout>\n"
                          "          <name>" +
                          strName +
                          "</name>\n"
                          "          <centerLineIsManual>" +
                          (bManual ? "true" : "false") +
                          "</centerLineIsManual>\n"
                          "          <centerLineAbsX>" +
                          std::to_string(nIndex % 1000 + 80) +
                          "</centerLineAbsX>\n"
                          "          <centerLineAbsY>48</centerLineAbsY>\n"
                          "          <centerLineStraight>false</centerLineStraight>\n";
    if (bManual)
    {
        strText += "          <centerLineHorzIsManual>true</centerLineHorzIsManual>\n"
                   "          <centerLineVertIsManual>false</centerLineVertIsManual>\n";
    }
    return strText + "        </connection_layout>\n"
                     "      </layout_set>\n";
}

/// A layout file of @p nSets layout sets and a notice per ten sets.
std::string LayoutText(int nSets)
{
    std::string strText = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
                          "<layout_file xmlns=\"vexo/xsd/layout\">\n"
                          "<file_version><major>1</major><minor>0</minor></file_version>\n"
                          "<layout_packages>\n<layout_package>\n<name>default</name>\n<layout_sets>\n";
    for (int nIndex = 0; nIndex < nSets; ++nIndex)
    {
        strText += LayoutSet(nIndex);
    }
    strText += "</layout_sets>\n<graph_additionals>\n";
    const int nNotices = LayoutNotices(nSets);
    for (int nIndex = 0; nIndex < nNotices; ++nIndex)
    {
        if (nIndex % 100 == 0)
        {
            strText += std::string(nIndex == 0 ? "" : "</notices></graph_additional>\n") +
                       "<graph_additional><name>graphs/Main/subgraphs/sub_" + std::to_string(nIndex / 100) +
                       "</name><notices>\n";
        }
        strText += "<notice><name>notice_" + std::to_string(nIndex) + "</name><text>Check the timing of connection_" +
                   std::to_string(nIndex * 10) + " &amp; its source.</text></notice>\n";
    }
    if (nNotices > 0)
    {
        strText += "</notices></graph_additional>\n";
    }
    return strText + "</graph_additionals>\n<hide_pin_names>false</hide_pin_names>\n</layout_package>\n"
                     "</layout_packages>\n</layout_file>\n";
}

/// The layout sets and notices of the loaded tree.
std::pair<std::size_t, std::size_t> LayoutCounts(cLayoutModelRepository& oRepository)
{
    const auto pFile = std::dynamic_pointer_cast<ILayoutFileModel>(oRepository.GetModel());
    if (!pFile || pFile->GetLayoutPackages()->Count() != 1)
    {
        return {0, 0};
    }
    const auto pPackage = pFile->GetLayoutPackages()->Get(0);
    std::size_t nNotices = 0;
    pPackage->GetGraphAdditionals()->ForEach(
        [&](std::shared_ptr<IGraphAdditionalModel>& pAdditional)
        {
            nNotices += pAdditional->GetNotices()->Count();
            return tResult();
        });
    return {pPackage->GetLayoutSets()->Count(), nNotices};
}

/// The layout file of @p nSets sets in the saved form (written, loaded and
/// saved once); empty when that fails.
std::map<int, std::string>& LayoutPaths()
{
    static std::map<int, std::string> s_mapPaths;
    return s_mapPaths;
}

const std::string& LayoutFile(int nSets)
{
    std::map<int, std::string>& mapPaths = LayoutPaths();
    const auto it = mapPaths.find(nSets);
    if (it != mapPaths.end())
    {
        return it->second;
    }
    const std::string strWritten = Path(("written_" + std::to_string(nSets) + ".vexoconfiglayout").c_str());
    const std::string strPath = Path(("generated_" + std::to_string(nSets) + ".vexoconfiglayout").c_str());
    {
        std::ofstream oFile(strWritten, std::ios::binary | std::ios::trunc);
        oFile << LayoutText(nSets);
    }
    auto pRepository = std::make_shared<cLayoutModelRepository>();
    const bool bSaved = pRepository->Load(strWritten, false).IsOk() &&
                        LayoutCounts(*pRepository) ==
                            std::make_pair(static_cast<std::size_t>(nSets),
                                           static_cast<std::size_t>(LayoutNotices(nSets))) &&
                        pRepository->Save(strPath).IsOk();
    std::remove(strWritten.c_str());
    if (!bSaved)
    {
        std::remove(strPath.c_str());
    }
    return mapPaths[nSets] = bSaved ? strPath : std::string();
}

/// The run of one baseline: seconds and heap bytes per iteration.
struct tLayoutBaseline
{
    double dSeconds = 0.0;
    double dHeldBytes = 0.0;
};

std::map<std::string, tLayoutBaseline>& LayoutBaselines()
{
    static std::map<std::string, tLayoutBaseline> s_mapBaselines;
    return s_mapBaselines;
}

std::string BaselineKey(const char* strKind, int nSets)
{
    return std::string(strKind) + "/" + std::to_string(nSets);
}

/// CPU time of this thread: the ratios stay put on a loaded machine.
double ThreadSeconds()
{
    timespec sTime{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &sTime);
    return static_cast<double>(sTime.tv_sec) + static_cast<double>(sTime.tv_nsec) * 1e-9;
}

/// Times (CPU) the loop of @p oState around @p fnIteration, which returns the
/// heap it left held (or -1 on failure), and reports the counters; with
/// @p strBaseline the ratios to that baseline of the same size, else it is
/// kept as the baseline @p strKind.
template <typename TIteration>
void RunLayout(benchmark::State& oState, const char* strKind, const char* strBaseline, TIteration fnIteration)
{
    const int nSets = static_cast<int>(oState.range(0));
    const std::string& strPath = LayoutFile(nSets);
    if (strPath.empty())
    {
        oState.SkipWithError("the layout file could not be made");
        return;
    }
    std::int64_t nHeld = 0;
    const double dStart = ThreadSeconds();
    for (auto _ : oState)
    {
        nHeld = fnIteration(strPath);
        if (nHeld < 0)
        {
            oState.SkipWithError("the run failed");
            return;
        }
    }
    const double dSeconds = (ThreadSeconds() - dStart) / static_cast<double>(oState.iterations());
    const double dEntries = static_cast<double>(nSets + LayoutNotices(nSets));
    oState.counters["us_per_entry"] = benchmark::Counter(
        dEntries * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    oState.SetLabel(std::to_string(nSets) + " sets, " + std::to_string(LayoutNotices(nSets)) + " notices");
    if (nHeld > 0)
    {
        oState.counters["held_bytes"] = static_cast<double>(nHeld);
        oState.counters["held_bytes_per_entry"] = static_cast<double>(nHeld) / dEntries;
    }
    if (strBaseline == nullptr)
    {
        LayoutBaselines()[BaselineKey(strKind, nSets)] = {dSeconds, static_cast<double>(nHeld)};
        return;
    }
    const auto it = LayoutBaselines().find(BaselineKey(strBaseline, nSets));
    if (it != LayoutBaselines().end() && it->second.dSeconds > 0.0)
    {
        oState.counters["ratio"] = dSeconds / it->second.dSeconds;
        if (nHeld > 0 && it->second.dHeldBytes > 0.0)
        {
            oState.counters["held_ratio"] = static_cast<double>(nHeld) / it->second.dHeldBytes;
        }
    }
}

void LayoutSizes(benchmark::internal::Benchmark* pBenchmark)
{
    pBenchmark->Arg(LayoutSets() / 10)->Arg(LayoutSets())->Unit(benchmark::kMillisecond);
}

void LayoutXercesDomParse(benchmark::State& oState)
{
    RunLayout(oState, "parse", nullptr,
              [](const std::string& strPath) -> std::int64_t
              {
                  const std::int64_t nBefore = HeapInUse();
                  xercesc::XercesDOMParser oParser;
                  vexo_bench::XercesParse(oParser, strPath);
                  if (oParser.getDocument() == nullptr || oParser.getErrorCount() != 0)
                  {
                      return -1;
                  }
                  return std::max<std::int64_t>(HeapInUse() - nBefore, 0);
              });
}
BENCHMARK(LayoutXercesDomParse)->Apply(LayoutSizes);

void LayoutLoad(benchmark::State& oState)
{
    RunLayout(oState, "load", "parse",
              [](const std::string& strPath) -> std::int64_t
              {
                  const std::int64_t nBefore = HeapInUse();
                  auto pRepository = std::make_shared<cLayoutModelRepository>();
                  if (pRepository->Load(strPath, false).IsFailed())
                  {
                      return -1;
                  }
                  benchmark::DoNotOptimize(pRepository->GetModel());
                  return std::max<std::int64_t>(HeapInUse() - nBefore, 0);
              });
}
BENCHMARK(LayoutLoad)->Apply(LayoutSizes);

void LayoutXercesDomSerialize(benchmark::State& oState)
{
    const std::string& strPath = LayoutFile(static_cast<int>(oState.range(0)));
    xercesc::XercesDOMParser oParser;
    if (!strPath.empty())
    {
        vexo_bench::XercesParse(oParser, strPath);
    }
    const std::string strTarget = strPath + ".serialised";
    RunLayout(oState, "serialise", nullptr,
              [&](const std::string&) -> std::int64_t
              {
                  if (oParser.getDocument() == nullptr)
                  {
                      return -1;
                  }
                  vexo_bench::XercesSerialize(oParser.getDocument(), strTarget);
                  return 0;
              });
    std::remove(strTarget.c_str());
}
BENCHMARK(LayoutXercesDomSerialize)->Apply(LayoutSizes);

void LayoutSave(benchmark::State& oState)
{
    const std::string& strPath = LayoutFile(static_cast<int>(oState.range(0)));
    auto pRepository = std::make_shared<cLayoutModelRepository>();
    const bool bLoaded = !strPath.empty() && pRepository->Load(strPath, false).IsOk();
    const std::string strTarget = strPath + ".saved";
    RunLayout(oState, "save", "serialise",
              [&](const std::string&) -> std::int64_t
              { return bLoaded && pRepository->Save(strTarget).IsOk() ? 0 : -1; });
    std::remove(strTarget.c_str());
}
BENCHMARK(LayoutSave)->Apply(LayoutSizes);

} // namespace

int main(int argc, char** argv)
{
    vexo_util::log::set_logger(nullptr);
    if (ant::InitializeXmlPlatform().IsFailed())
    {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::remove(SessionFile().c_str());
    std::remove(PropertyFile().c_str());
    for (const auto& oEntry : LayoutPaths())
    {
        std::remove(oEntry.second.c_str());
    }
    return 0;
}
