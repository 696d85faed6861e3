// Plug-in description files. A generated description of 10,000 service
// descriptions (100 in the smoke run), each with one provided interface and
// one property: the binding's parse, the model tree over it and the
// binding's serialise, against a plain Xerces-C DOM parse and serialise of
// the same bytes in the same run. And a class-identifier look-up over 50
// descriptions of 70 components each: ForEach over the seven component lists
// of every description's model (a later match wins), against a direct loop
// over the binding's sequences.
//
//
// The repository of one file: Load (version read, binding parse through the
// bounded input, model build) and Save of the same 10,000-entry file, against
// a Xerces-C DOM parse of the file and its serialisation into a file; the
// split shows as VersionRead, BindingParseFile and ModelBuild.
//
// The leaf models: GetProperty and SetProperty over every index of one model
// of each of the 19 leaf kinds, against the same values read and written
// through the models' typed accessors. The 10,000-entry tree's GetHash cold
// (every model dirty; the root's hash, and every model's), warm (cached;
// allocations counted, expected none) and after one leaf's Dirty, against
// std::hash over the same texts (every object name and property text).
//
// The collection of all descriptions: a refill (Clear and AddFile of 50
// files of 20 services with ten properties each, events blocked) against
// 50 Xerces-C DOM parses of the same files; the lookups by class identifier
// (first, last, none), by provided interface and the dependency walk (a
// chain of 20, a diamond), which walk every description, against
// std::unordered_map look-ups built once.
//
// Counter us_per_entry: time per service description (the look-ups: per
// component visited; the property runs: per index).
#include "support/allocation_counter.h"
#include "support/xerces_baseline.h"

#include <vexoxmlbinding.h>

#include <benchmark/benchmark.h>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <algorithm>
#include <functional>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include <unistd.h>

namespace
{

using namespace vexo::model;
namespace xsdpd = vexo::xsd::plugindescription;

// Smoke mode depends only on the variable being present: an empty value or "0" switches it on just
// as "1" does. Benchmarks use this count both to generate the text and as the divisor in PerEntry,
// so the two have to come from this one function to agree.
int Entries()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr ? 100 : 10000;
}

// Used twice over: untimed to generate the input files and texts, and timed as the serialise step
// of ParseModelSerialize. A change to the namespace map, encoding or flags here therefore alters
// the bytes the Xerces-C baselines read as well.
std::string Write(const xsdpd::Plugindescription& oDescription)
{
    std::ostringstream oOutput;
    xsdpd::serializePlugindescription(oOutput, oDescription,
                                      ant::DefaultNamespaceMap("vexo/xsd/plugindescription"),
                                      "UTF-8", ant::g_nBindingWriteFlags);
    return oOutput.str();
}

// The text is copied into the string stream before the binding reads it, and that copy is part of
// the time when the call sits inside a measured loop. The caller owns the returned document and
// has to keep it for as long as a model built over its raw pointer is in use.
std::unique_ptr<xsdpd::Plugindescription> Parse(const std::string& strText)
{
    std::istringstream oInput(strText);
    return xsdpd::parsePlugindescription(oInput, ant::g_nBindingReadFlags);
}

/// The saved form of a description with @p nEntries service descriptions.
const std::string& DescriptionText(int nEntries)
{
    // Built once per process, since the benchmark library calls a benchmark function several times
    // while it searches for an iteration count. Only the first call's nEntries takes effect; later
    // calls get the stored text whatever they pass. This works because the callers all pass
    // Entries().
    static const std::string s_strText = [nEntries]()
    {
        xsdpd::Plugindescription oDescription =
            cPlugindescriptionModelHelper::CreateEmptyDataObject();
        oDescription.setName("generated");
        auto& oServices = oDescription.getService_descriptions().getService_description();
        for (int nIndex = 0; nIndex < nEntries; ++nIndex)
        {
            xsdpd::Service_description oService =
                cServiceDescriptionModelHelper::CreateEmptyDataObject();
            oService.setName("service_" + std::to_string(nIndex) + ".service.vexo.cid");
            // The modulo leaves 31 distinct interface names, which repeat through the file:
            // service 0 and service 31 both provide interface_0.iid. The service names carry the
            // plain index and stay unique.
            oService.getProvided_interfaces().getInterface_description().push_back(
                xsdpd::Interface_description("interface_" + std::to_string(nIndex % 31) + ".iid"));
            oService.getProperty_set_description()
                .getProperty_descriptions()
                .getProperty_description()
                .push_back(xsdpd::Property_description("mode", "tInt32", "0"));
            // The service is pushed only once its name, interface and property are filled in, so
            // the sequence receives the finished element.
            oServices.push_back(oService);
        }
        return Write(oDescription);
    }();
    return s_strText;
}

// The library multiplies the value by the iterations, divides by the time and then inverts, which
// leaves time / (iterations * entries * 1e-6), that is microseconds per entry. With 10,000 entries
// the value is 0.01; at 50 ms per iteration the rate is 0.01 / 0.05 = 0.2 and its inverse 5 us per
// entry. An nEntries of zero would leave nothing to divide by.
tVoid PerEntry(benchmark::State& oState, int nEntries)
{
    oState.counters["us_per_entry"] = benchmark::Counter(
        static_cast<double>(nEntries) * 1e-6,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    oState.SetLabel(std::to_string(nEntries) + " entries");
}

// Measures the whole round trip in one figure: text to binding document, document to model tree,
// document back to text. Releasing the tree and the document at the end of each iteration is timed
// too, as it is for the parser in XercesDomParseSerialize.
void ParseModelSerialize(benchmark::State& oState)
{
    const int nEntries = Entries();
    const std::string& strText = DescriptionText(nEntries);
    for (auto _ : oState)
    {
        const auto pDocument = Parse(strText);
        // The model gets a raw pointer into the document. Declared after pDocument, it is
        // destroyed first, so the tree never outlives the data it was built over.
        const auto pRoot = std::make_shared<cPlugindescriptionModel>(pDocument.get());
        benchmark::DoNotOptimize(pRoot->GetServiceDescriptions()->Count());
        // Serialises the binding document directly; the model tree takes no part in the writing.
        // Using the size keeps the compiler from dropping the work.
        benchmark::DoNotOptimize(Write(*pDocument).size());
    }
    PerEntry(oState, nEntries);
}
BENCHMARK(ParseModelSerialize)->Unit(benchmark::kMillisecond);

void XercesDomParseSerialize(benchmark::State& oState)
{
    const int nEntries = Entries();
    const std::string& strText = DescriptionText(nEntries);
    // Spells the feature name "LS" (load and save) in Xerces-C's own character type, with which
    // the registry finds an implementation able to create serialisers. An ordinary char literal
    // would not have the type the call expects.
    static const XMLCh s_strLs[] = {xercesc::chLatin_L, xercesc::chLatin_S, xercesc::chNull};
    xercesc::DOMImplementation* pImplementation =
        xercesc::DOMImplementationRegistry::getDOMImplementation(s_strLs);
    for (auto _ : oState)
    {
        // A new parser per iteration, so that its construction and the release of its DOM tree are
        // measured. The parser owns the document, which is why the serialiser has to run before
        // this scope ends.
        xercesc::XercesDOMParser oParser;
        oParser.setValidationScheme(xercesc::XercesDOMParser::Val_Never);
        oParser.setDoNamespaces(true);
        // The source reads strText in place and does not take ownership; the text lives in a
        // function static and so outlasts the parse. "bench" is merely the identifier the source
        // reports for itself.
        xercesc::MemBufInputSource oSource(reinterpret_cast<const XMLByte*>(strText.data()),
                                           strText.size(), "bench");
        oParser.parse(oSource);
        xercesc::DOMLSSerializer* pSerializer = pImplementation->createLSSerializer();
        // Has the serialiser indent its output, so the baseline also pays for writing line breaks
        // and white space.
        pSerializer->getDomConfig()->setParameter(xercesc::XMLUni::fgDOMWRTFormatPrettyPrint, true);
        xercesc::DOMLSOutput* pOutput = pImplementation->createLSOutput();
        xercesc::MemBufFormatTarget oTarget;
        // The output object only refers to the target, so oTarget must stay alive until write has
        // returned.
        pOutput->setByteStream(&oTarget);
        pSerializer->write(oParser.getDocument(), pOutput);
        benchmark::DoNotOptimize(oTarget.getLen());
        // Objects made by the DOM implementation are given back with release rather than delete.
        // Without these two calls each iteration would leave an output and a serialiser behind.
        pOutput->release();
        pSerializer->release();
    }
    PerEntry(oState, nEntries);
}
BENCHMARK(XercesDomParseSerialize)->Unit(benchmark::kMillisecond);

/// The description text in a file of its own for the life of the run.
const std::string& DescriptionFile()
{
    // The file is written on the first call and the path is remembered after that. The process id
    // in the name keeps two runs on the same machine from overwriting each other's input. The
    // stream closes when the lambda returns, so the file is complete before a caller sees the
    // path.
    static const std::string s_strPath = []()
    {
        const std::string strPath = "/tmp/vexo_plugindescription_bench_" +
                                    std::to_string(::getpid()) + ".plugindescription";
        std::ofstream oFile(strPath, std::ios::binary);
        oFile << DescriptionText(Entries());
        return strPath;
    }();
    return s_strPath;
}

// Shared by RepositorySave and XercesFileSerialize. That causes no clash, as benchmarks run one
// after another and both remove the file when their loop is done.
std::string SavedFile()
{
    return DescriptionFile() + ".saved";
}

void RepositoryLoad(benchmark::State& oState)
{
    // Fetched ahead of the loop, so generating and writing the file, which the first call does,
    // stays out of the measurement.
    const std::string& strPath = DescriptionFile();
    for (auto _ : oState)
    {
        // A new repository for each iteration makes every Load start from an empty state; its
        // destruction, with the model it holds, is part of the time.
        auto pRepository = std::make_shared<cPlugindescriptionModelRepository>();
        if (pRepository->Load(strPath, false).IsFailed())
        {
            // SkipWithError only marks the run as failed. The loop has to be left by hand, hence
            // the break here and in the other benchmarks.
            oState.SkipWithError("load failed");
            break;
        }
        benchmark::DoNotOptimize(pRepository->GetModel().get());
    }
    PerEntry(oState, Entries());
}
BENCHMARK(RepositoryLoad)->Unit(benchmark::kMillisecond);

void RepositorySave(benchmark::State& oState)
{
    // Loaded once before the loop, so only Save is timed. If the load fails the function returns
    // before entering the loop, and no target file has been written yet.
    auto pRepository = std::make_shared<cPlugindescriptionModelRepository>();
    if (pRepository->Load(DescriptionFile(), false).IsFailed())
    {
        oState.SkipWithError("load failed");
        return;
    }
    const std::string strTarget = SavedFile();
    for (auto _ : oState)
    {
        if (pRepository->Save(strTarget).IsFailed())
        {
            oState.SkipWithError("save failed");
            break;
        }
    }
    // Reached after a failed save too, because the break leaves only the loop. The target is
    // therefore removed on both paths.
    std::remove(strTarget.c_str());
    PerEntry(oState, Entries());
}
BENCHMARK(RepositorySave)->Unit(benchmark::kMillisecond);

// The version step on its own. The divisor is the same entry count as in RepositoryLoad, so the
// two us_per_entry figures can be set side by side to see what share of a load this step takes.
void VersionRead(benchmark::State& oState)
{
    auto pRepository = std::make_shared<cPlugindescriptionModelRepository>();
    for (auto _ : oState)
    {
        // Reset on every iteration, so each read starts from 0, 0 and not from the previous
        // result.
        ant::cBaseModelRepository::tFileVersion sVersion{0, 0};
        benchmark::DoNotOptimize(pRepository->ParseFileVersion(DescriptionFile(), sVersion));
    }
    PerEntry(oState, Entries());
}
BENCHMARK(VersionRead)->Unit(benchmark::kMillisecond);

// Parses straight from the path with the same flags as Parse, without the copy into a string
// stream that Parse makes. The temporary document is destroyed at the end of the statement, inside
// the timed part.
void BindingParseFile(benchmark::State& oState)
{
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(
            xsdpd::parsePlugindescription(DescriptionFile(), ant::g_nBindingReadFlags));
    }
    PerEntry(oState, Entries());
}
BENCHMARK(BindingParseFile)->Unit(benchmark::kMillisecond);

void ModelBuild(benchmark::State& oState)
{
    // One document serves all iterations: it is parsed before the loop and outlives every model
    // built over it. What remains in the time is building the tree and tearing it down again.
    const auto pDocument = Parse(DescriptionText(Entries()));
    for (auto _ : oState)
    {
        const auto pRoot = std::make_shared<cPlugindescriptionModel>(pDocument.get());
        benchmark::DoNotOptimize(pRoot.get());
    }
    PerEntry(oState, Entries());
}
BENCHMARK(ModelBuild)->Unit(benchmark::kMillisecond);

// The baseline for RepositoryLoad and BindingParseFile. The parser is created inside the loop, so
// the release of the DOM tree counts here, as the release of the document does there.
void XercesFileParse(benchmark::State& oState)
{
    for (auto _ : oState)
    {
        xercesc::XercesDOMParser oParser;
        vexo_bench::XercesParse(oParser, DescriptionFile());
        benchmark::DoNotOptimize(oParser.getDocument());
    }
    PerEntry(oState, Entries());
}
BENCHMARK(XercesFileParse)->Unit(benchmark::kMillisecond);

void XercesFileSerialize(benchmark::State& oState)
{
    // Stays outside the loop because it owns the document that every iteration writes. The parse
    // itself is therefore not measured, which matches the load ahead of the loop in
    // RepositorySave.
    xercesc::XercesDOMParser oParser;
    vexo_bench::XercesParse(oParser, DescriptionFile());
    const std::string strTarget = SavedFile();
    for (auto _ : oState)
    {
        vexo_bench::XercesSerialize(oParser.getDocument(), strTarget);
    }
    std::remove(strTarget.c_str());
    PerEntry(oState, Entries());
}
BENCHMARK(XercesFileSerialize)->Unit(benchmark::kMillisecond);

// Together with the seven lists these give the divisor of both look-up benchmarks: 50 * 10 * 7 =
// 3500 components visited per iteration.
constexpr int g_nDescriptions = 50;
constexpr int g_nPerList = 10;

/// 50 descriptions of ten components in each of the seven lists; every
/// description names its components alike, so the last one matches last.
struct tLookupSet
{
    // The models are built over raw pointers to these documents. Members are destroyed in reverse
    // order, so with the documents declared first the models go before them. Entries with the same
    // index in the two vectors belong together.
    std::vector<std::unique_ptr<xsdpd::Plugindescription>> vecDocuments;
    std::vector<std::shared_ptr<cPlugindescriptionModel>> vecModels;
};

// Built once and handed out by reference. Returning the set from the lambda may move the vectors,
// but the documents are heap objects behind unique_ptr, so their addresses, which the models were
// given, do not change.
tLookupSet& LookupSet()
{
    static tLookupSet s_sSet = []()
    {
        tLookupSet sSet;
        for (int nDescription = 0; nDescription < g_nDescriptions; ++nDescription)
        {
            std::unique_ptr<xsdpd::Plugindescription> pDocument(new xsdpd::Plugindescription(
                cPlugindescriptionModelHelper::CreateEmptyDataObject()));
            pDocument->setName("plugin_" + std::to_string(nDescription));
            for (int nIndex = 0; nIndex < g_nPerList; ++nIndex)
            {
                // The names leave out the description's index, so component_7 exists in all 50
                // descriptions. The suffix differs per list, which confines a match on a
                // ".source.cid" name to the streaming sources.
                const std::string strCid = "component_" + std::to_string(nIndex);
                auto oService = cServiceDescriptionModelHelper::CreateEmptyDataObject();
                oService.setName(strCid + ".service.cid");
                pDocument->getService_descriptions().getService_description().push_back(oService);
                auto oGraph = cGraphObjectDescriptionModelHelper::CreateEmptyDataObject();
                oGraph.setName(strCid + ".filter.cid");
                pDocument->getFilter_descriptions().getFilter_description().push_back(oGraph);
                // One graph object is renamed and pushed three times, for filter, sink and source.
                // This relies on the sequence storing a copy; if it kept a reference, all three
                // entries would end up with the last name.
                oGraph.setName(strCid + ".sink.cid");
                pDocument->getStreaming_sink_descriptions().getStreaming_sink().push_back(oGraph);
                oGraph.setName(strCid + ".source.cid");
                pDocument->getStreaming_source_descriptions().getStreaming_source().push_back(
                    oGraph);
                auto oRunner = cActiverunnerDescriptionModelHelper::CreateEmptyDataObject();
                oRunner.setName(strCid + ".activerunner.cid");
                pDocument->getActiverunner_descriptions().getActiverunner_description().push_back(
                    oRunner);
                auto oStream = cSamplestreamDescriptionModelHelper::CreateEmptyDataObject();
                oStream.setName(strCid + ".samplestream.cid");
                pDocument->getSamplestream_descriptions().getSamplestream_description().push_back(
                    oStream);
                auto oProxy = cBindingproxyDescriptionModelHelper::CreateEmptyDataObject();
                oProxy.setName(strCid + ".bindingproxy.cid");
                pDocument->getBindingproxy_descriptions().getBindingproxy_description().push_back(
                    oProxy);
            }
            // The model has to be built before the next line, where the move leaves pDocument
            // null. The move transfers ownership only; the document stays at the address the model
            // was given.
            sSet.vecModels.push_back(std::make_shared<cPlugindescriptionModel>(pDocument.get()));
            sSet.vecDocuments.push_back(std::move(pDocument));
        }
        return sSet;
    }();
    return s_sSet;
}

// The index has to stay below g_nPerList, or nothing matches and both look-ups report "not found".
// Sources are the last list both loops scan, and the name occurs once per description, so a pass
// finds 50 matches and keeps the one from plugin_49.
const std::string g_strWanted = "component_7.source.cid";

// A template because each of the seven lists has its own element interface; the match is stored
// through the common IModel pointer. pFound is passed by reference and carried from list to list
// and description to description. A match does not end the scan: the callback returns the same
// result for every element, and a later match overwrites an earlier one.
template <typename I>
tVoid Match(const std::shared_ptr<ant::IEventObjectList<I>>& pList, IModel*& pFound)
{
    pList->ForEach(
        [&](std::shared_ptr<I>& pModel)
        {
            if (pModel->GetName() == g_strWanted)
            {
                pFound = pModel.get();
            }
            return tResult();
        });
}

void CidLookupForEach(benchmark::State& oState)
{
    tLookupSet& sSet = LookupSet();
    for (auto _ : oState)
    {
        // Cleared for each iteration, so the null check after the scan tests this pass and not a
        // result left from the one before.
        IModel* pFound = nullptr;
        for (const auto& pDescription : sSet.vecModels)
        {
            Match(pDescription->GetServiceDescriptions(), pFound);
            Match(pDescription->GetFilterDescriptions(), pFound);
            Match(pDescription->GetActiverunnerDescriptions(), pFound);
            Match(pDescription->GetSamplestreamDescriptions(), pFound);
            Match(pDescription->GetBindingproxyDescriptions(), pFound);
            Match(pDescription->GetStreamingSinkDescriptions(), pFound);
            Match(pDescription->GetStreamingSourceDescriptions(), pFound);
        }
        if (pFound == nullptr)
        {
            oState.SkipWithError("not found");
            break;
        }
        benchmark::DoNotOptimize(pFound);
    }
    PerEntry(oState, g_nDescriptions * g_nPerList * 7);
}
BENCHMARK(CidLookupForEach)->Unit(benchmark::kMicrosecond);

// The direct counterpart of Match: it runs to the end as well and lets the last match win. The
// elements have different binding types, so only the address is kept, as an untyped pointer that
// is tested for null and never read through.
template <typename TSequence>
tVoid MatchSequence(const TSequence& oSequence, const tVoid*& pFound)
{
    for (const auto& oElement : oSequence)
    {
        if (oElement.getName() == g_strWanted)
        {
            pFound = &oElement;
        }
    }
}

// Visits the same seven lists in the same order as CidLookupForEach, again 3500 elements, so both
// scans end on the same component. The difference between the two figures is the cost of going
// through the models and their callbacks.
void CidLookupBindingLoop(benchmark::State& oState)
{
    tLookupSet& sSet = LookupSet();
    for (auto _ : oState)
    {
        const tVoid* pFound = nullptr;
        for (const auto& pDocument : sSet.vecDocuments)
        {
            MatchSequence(pDocument->getService_descriptions().getService_description(), pFound);
            MatchSequence(pDocument->getFilter_descriptions().getFilter_description(), pFound);
            MatchSequence(pDocument->getActiverunner_descriptions().getActiverunner_description(),
                          pFound);
            MatchSequence(pDocument->getSamplestream_descriptions().getSamplestream_description(),
                          pFound);
            MatchSequence(pDocument->getBindingproxy_descriptions().getBindingproxy_description(),
                          pFound);
            MatchSequence(pDocument->getStreaming_sink_descriptions().getStreaming_sink(), pFound);
            MatchSequence(pDocument->getStreaming_source_descriptions().getStreaming_source(),
                          pFound);
        }
        if (pFound == nullptr)
        {
            oState.SkipWithError("not found");
            break;
        }
        benchmark::DoNotOptimize(pFound);
    }
    PerEntry(oState, g_nDescriptions * g_nPerList * 7);
}
BENCHMARK(CidLookupBindingLoop)->Unit(benchmark::kMicrosecond);

/// One element of each leaf kind in one description, and the 19 models.
struct tLeafSet
{
    // Declared first so that it is destroyed last, after the root and the leaf models built over
    // it. ui32Indices is the sum of the property counts of all entries in vecModels and serves as
    // the divisor for both property benchmarks.
    std::unique_ptr<xsdpd::Plugindescription> pDocument;
    std::shared_ptr<cPlugindescriptionModel> pRoot;
    std::vector<std::shared_ptr<IModel>> vecModels;
    tUInt32 ui32Indices = 0;
};

// Fills one document by hand, inside out: each nested element is completed before it is pushed or
// set into its parent, since changing the local variable afterwards would not be a dependable way
// to reach the stored one. The model tree follows only when the document is complete, because the
// Get(0) calls below need an entry in every list they touch.
tLeafSet& LeafSet()
{
    static tLeafSet s_sSet = []()
    {
        tLeafSet sSet;
        sSet.pDocument.reset(
            new xsdpd::Plugindescription(cPlugindescriptionModelHelper::CreateEmptyDataObject()));
        xsdpd::Plugindescription& oDocument = *sSet.pDocument;
        oDocument.getVersions().getVersion().push_back(xsdpd::Version("plugin", 1, 2, 3, "v"));
        xsdpd::Platform_dependency oDependency =
            cPlatformDependencyModelHelper::CreateEmptyDataObject();
        oDependency.setName("linux");
        oDependency.getLibraries().getLibrary_description().push_back(
            xsdpd::Library_description("lib/libx.so"));
        // This container is reached through a pointer-like accessor, unlike the plain references
        // used for the other lists. An empty one is set first so that the next line has something
        // to push into.
        oDocument.setPlatform_dependencies(xsdpd::Platform_dependencies());
        oDocument.getPlatform_dependencies()->getPlatform_dependency().push_back(oDependency);
        xsdpd::Service_description oService =
            cServiceDescriptionModelHelper::CreateEmptyDataObject();
        oService.setName("clock.service.cid");
        oService.getProvided_interfaces().getInterface_description().push_back(
            xsdpd::Interface_description("clock.iid"));
        // Editor descriptions and the property's value list are likewise built as whole objects
        // and then set, rather than filled through a getter.
        xsdpd::Editor_descriptions oEditors;
        oEditors.getEditor_description().push_back(xsdpd::Editor_description("editor", "url"));
        oService.setEditor_descriptions(oEditors);
        xsdpd::Property_description oProperty("mode", "tInt32", "0");
        xsdpd::List oList;
        oList.getProperty_list_enumeration().push_back(xsdpd::Property_list_enumeration("a", "1"));
        oProperty.setList(oList);
        oService.getProperty_set_description()
            .getProperty_descriptions()
            .getProperty_description()
            .push_back(oProperty);
        oService.getProperty_set_description()
            .getRef_property_descriptions()
            .getRef_property_description()
            .push_back(xsdpd::Ref_property_description("source"));
        oDocument.getService_descriptions().getService_description().push_back(oService);
        xsdpd::Graph_object_description oFilter =
            cGraphObjectDescriptionModelHelper::CreateEmptyDataObject();
        oFilter.setName("decoder.filter.cid");
        auto& oPins = oFilter.getPin_set_description();
        // The pin, binding object and runner keep the values CreateEmptyDataObject gives them. The
        // property benchmarks only read a value and write it back, so what the value is does not
        // matter to them.
        oPins.getPin_descriptions().getPin_description().push_back(
            cPinDescriptionModelHelper::CreateEmptyDataObject());
        oPins.getBinding_object_descriptions().getBinding_object_description().push_back(
            cBindingObjectDescriptionModelHelper::CreateEmptyDataObject());
        oPins.getRunner_descriptions().getRunner_description().push_back(
            cRunnerDescriptionModelHelper::CreateEmptyDataObject());
        oDocument.getFilter_descriptions().getFilter_description().push_back(oFilter);

        sSet.pRoot = std::make_shared<cPlugindescriptionModel>(sSet.pDocument.get());
        const auto& pRoot = sSet.pRoot;
        const auto pClock = pRoot->GetServiceDescriptions()->Get(0);
        const auto pMode = pClock->GetPropertySetDescription()->GetPropertyDescriptions()->Get(0);
        const auto pPins = pRoot->GetFilterDescriptions()->Get(0)->GetPinSetDescription();
        const auto pPin = pPins->GetPinDescriptions()->Get(0);
        const auto pRunner = pPins->GetRunnerDescriptions()->Get(0);
        // One model per leaf kind, 19 in all. LeafPropertiesDirect reaches for the same 19 through
        // the same paths; a kind added here also needs its accessor calls there, or the two runs
        // no longer do the same work.
        sSet.vecModels = {pRoot->GetFileVersion(),
                          pRoot->GetCacheInfo(),
                          pRoot->GetCacheInfo()->GetPluginVersion(),
                          pRoot->GetVersions()->Get(0),
                          pClock->GetPropertySetDescription(),
                          pMode,
                          pMode->GetFilenameDescription(),
                          pMode->GetList()->Get(0),
                          pClock->GetPropertySetDescription()->GetRefPropertyDescriptions()->Get(0),
                          pClock->GetProvidedInterfaces()->Get(0),
                          pClock->GetEditorDescriptions()->Get(0),
                          pRoot->GetPlatformDependencies()->Get(0),
                          pRoot->GetPlatformDependencies()->Get(0)->GetLibraries()->Get(0),
                          pPins,
                          pPin,
                          pPins->GetBindingObjectDescriptions()->Get(0),
                          pPin->GetStreamtypeDescription(),
                          pRunner,
                          pRunner->GetTriggerHint()};
        // Counted from the models rather than written down as a constant, so the divisor follows
        // when a model gains or loses a property.
        for (const auto& pModel : sSet.vecModels)
        {
            sSet.ui32Indices += pModel->CountProperties();
        }
        return sSet;
    }();
    return s_sSet;
}

// Walks every index of every model and writes back exactly what was read, so the document's
// content is meant to stay the same from one iteration to the next. A single variant is reused
// throughout, which keeps its construction out of the per-index cost.
void LeafPropertiesIndexed(benchmark::State& oState)
{
    tLeafSet& sSet = LeafSet();
    vexo_util::cVariant oValue;
    for (auto _ : oState)
    {
        for (const auto& pModel : sSet.vecModels)
        {
            const tUInt32 ui32Count = pModel->CountProperties();
            for (tUInt32 ui32Index = 0; ui32Index < ui32Count; ++ui32Index)
            {
                pModel->GetProperty(ui32Index, oValue);
                pModel->SetProperty(ui32Index, oValue);
            }
        }
        benchmark::DoNotOptimize(oValue);
    }
    PerEntry(oState, static_cast<int>(sSet.ui32Indices));
}
BENCHMARK(LeafPropertiesIndexed)->Unit(benchmark::kMicrosecond);

/// Reads a value through @p fnGet and writes it back through @p fnSet.
template <typename I, typename C, typename T, typename TSet>
tVoid Same(I& oModel, T (C::*fnGet)() const, tVoid (C::*fnSet)(const TSet&))
{
    const T oValue = (oModel.*fnGet)();
    benchmark::DoNotOptimize(oValue);
    (oModel.*fnSet)(oValue);
}

// The typed counterpart of LeafPropertiesIndexed over the same models. Resolving the models
// happens before the loop, so only the accessor calls are timed.
void LeafPropertiesDirect(benchmark::State& oState)
{
    tLeafSet& sSet = LeafSet();
    const auto& pRoot = sSet.pRoot;
    // This and the following references are taken through temporary pointers. They stay usable
    // only because the static set keeps the tree alive for the whole run.
    auto& oFile = *pRoot->GetFileVersion();
    auto& oCache = *pRoot->GetCacheInfo();
    auto& oPluginVersion = *oCache.GetPluginVersion();
    auto& oVersion = *pRoot->GetVersions()->Get(0);
    const auto pClock = pRoot->GetServiceDescriptions()->Get(0);
    auto& oSet = *pClock->GetPropertySetDescription();
    auto& oMode = *oSet.GetPropertyDescriptions()->Get(0);
    auto& oFilename = *oMode.GetFilenameDescription();
    auto& oEntry = *oMode.GetList()->Get(0);
    auto& oRef = *oSet.GetRefPropertyDescriptions()->Get(0);
    auto& oInterface = *pClock->GetProvidedInterfaces()->Get(0);
    auto& oEditor = *pClock->GetEditorDescriptions()->Get(0);
    auto& oDependency = *pRoot->GetPlatformDependencies()->Get(0);
    auto& oLibrary = *oDependency.GetLibraries()->Get(0);
    auto& oPins = *pRoot->GetFilterDescriptions()->Get(0)->GetPinSetDescription();
    auto& oPin = *oPins.GetPinDescriptions()->Get(0);
    auto& oBinding = *oPins.GetBindingObjectDescriptions()->Get(0);
    auto& oStream = *oPin.GetStreamtypeDescription();
    auto& oRunner = *oPins.GetRunnerDescriptions()->Get(0);
    auto& oHint = *oRunner.GetTriggerHint();
    typedef IFileVersionPlugindescriptionModel tFile;
    // The body makes 64 read and write pairs, while the divisor comes from CountProperties. A
    // property added to one of these kinds raises the divisor by itself but adds no work here
    // until it gets a line of its own, so the two have to be kept in step for the comparison with
    // the indexed run to hold.
    for (auto _ : oState)
    {
        Same(oFile, &tFile::GetMajor, &tFile::SetMajor);
        Same(oFile, &tFile::GetMinor, &tFile::SetMinor);
        Same(oFile, &tFile::GetName, &tFile::SetName);
        Same(oCache, &ICacheInfoModel::GetPluginName, &ICacheInfoModel::SetPluginName);
        Same(oCache, &ICacheInfoModel::GetPluginChecksum, &ICacheInfoModel::SetPluginChecksum);
        Same(oCache, &ICacheInfoModel::GetName, &ICacheInfoModel::SetName);
        typedef IPluginVersionModel tPv;
        Same(oPluginVersion, &tPv::GetMajor, &tPv::SetMajor);
        Same(oPluginVersion, &tPv::GetMinor, &tPv::SetMinor);
        Same(oPluginVersion, &tPv::GetPatch, &tPv::SetPatch);
        Same(oPluginVersion, &tPv::GetName, &tPv::SetName);
        Same(oVersion, &IVersionModel::GetName, &IVersionModel::SetName);
        Same(oVersion, &IVersionModel::GetMajor, &IVersionModel::SetMajor);
        Same(oVersion, &IVersionModel::GetMinor, &IVersionModel::SetMinor);
        Same(oVersion, &IVersionModel::GetPatch, &IVersionModel::SetPatch);
        Same(oVersion, &IVersionModel::GetDescription, &IVersionModel::SetDescription);
        Same(oSet, &IPropertySetDescriptionModel::GetName, &IPropertySetDescriptionModel::SetName);
        typedef IPropertyDescriptionModel tPd;
        Same(oMode, &tPd::GetName, &tPd::SetName);
        Same(oMode, &tPd::GetType, &tPd::SetType);
        Same(oMode, &tPd::GetValue, &tPd::SetValue);
        Same(oMode, &tPd::GetListExtendable, &tPd::SetListExtendable);
        Same(oMode, &tPd::GetDisplayName, &tPd::SetDisplayName);
        Same(oMode, &tPd::GetDescriptionText, &tPd::SetDescriptionText);
        Same(oMode, &tPd::GetMinimumValue, &tPd::SetMinimumValue);
        Same(oMode, &tPd::GetMaximumValue, &tPd::SetMaximumValue);
        typedef IFilenameDescriptionModel tFd;
        Same(oFilename, &tFd::GetWrite, &tFd::SetWrite);
        Same(oFilename, &tFd::GetExtensionFilter, &tFd::SetExtensionFilter);
        Same(oFilename, &tFd::GetName, &tFd::SetName);
        typedef IPropertyListEnumerationModel tLe;
        Same(oEntry, &tLe::GetName, &tLe::SetName);
        Same(oEntry, &tLe::GetValue, &tLe::SetValue);
        Same(oRef, &IRefPropertyDescriptionModel::GetName, &IRefPropertyDescriptionModel::SetName);
        typedef IInterfaceDescriptionModel tId;
        Same(oInterface, &tId::GetIid, &tId::SetIid);
        Same(oInterface, &tId::GetName, &tId::SetName);
        typedef IEditorDescriptionModel tEd;
        Same(oEditor, &tEd::GetName, &tEd::SetName);
        Same(oEditor, &tEd::GetUrl, &tEd::SetUrl);
        Same(oDependency, &IPlatformDependencyModel::GetName, &IPlatformDependencyModel::SetName);
        typedef ILibraryDescriptionModel tLd;
        Same(oLibrary, &tLd::GetUrl, &tLd::SetUrl);
        Same(oLibrary, &tLd::GetName, &tLd::SetName);
        typedef IPinSetDescriptionModel tPs;
        Same(oPins, &tPs::GetDynamicInputPins, &tPs::SetDynamicInputPins);
        Same(oPins, &tPs::GetDynamicOutputPins, &tPs::SetDynamicOutputPins);
        Same(oPins, &tPs::GetDynamicInputBindingPins, &tPs::SetDynamicInputBindingPins);
        Same(oPins, &tPs::GetDynamicOutputBindingPins, &tPs::SetDynamicOutputBindingPins);
        Same(oPins, &tPs::GetDynamicInputRunnerPins, &tPs::SetDynamicInputRunnerPins);
        Same(oPins, &tPs::GetName, &tPs::SetName);
        typedef IPinDescriptionModel tPi;
        Same(oPin, &tPi::GetName, &tPi::SetName);
        Same(oPin, &tPi::GetDirection, &tPi::SetDirection);
        Same(oPin, &tPi::GetDescription, &tPi::SetDescription);
        typedef IBindingObjectDescriptionModel tBo;
        Same(oBinding, &tBo::GetName, &tBo::SetName);
        Same(oBinding, &tBo::GetIid, &tBo::SetIid);
        Same(oBinding, &tBo::GetProxyOid, &tBo::SetProxyOid);
        Same(oBinding, &tBo::GetDirection, &tBo::SetDirection);
        Same(oBinding, &tBo::GetDescription, &tBo::SetDescription);
        typedef IStreamtypeDescriptionModel tSt;
        Same(oStream, &tSt::GetMetatypeName, &tSt::SetMetatypeName);
        Same(oStream, &tSt::GetName, &tSt::SetName);
        typedef IRunnerDescriptionModel tRd;
        Same(oRunner, &tRd::GetName, &tRd::SetName);
        Same(oRunner, &tRd::GetActivationType, &tRd::SetActivationType);
        Same(oRunner, &tRd::GetDescription, &tRd::SetDescription);
        Same(oRunner, &tRd::GetHelpLink, &tRd::SetHelpLink);
        typedef ITriggerHintModel tTh;
        Same(oHint, &tTh::GetDataTriggered, &tTh::SetDataTriggered);
        Same(oHint, &tTh::GetThreadTriggered, &tTh::SetThreadTriggered);
        Same(oHint, &tTh::GetTimerTriggered, &tTh::SetTimerTriggered);
        Same(oHint, &tTh::GetDataInput, &tTh::SetDataInput);
        Same(oHint, &tTh::GetThreadCyclic, &tTh::SetThreadCyclic);
        Same(oHint, &tTh::GetTimerInterval, &tTh::SetTimerInterval);
        Same(oHint, &tTh::GetName, &tTh::SetName);
    }
    PerEntry(oState, static_cast<int>(sSet.ui32Indices));
}
BENCHMARK(LeafPropertiesDirect)->Unit(benchmark::kMicrosecond);

/// The 10,000-entry description with its model tree, and the texts the
/// hash reads: every object name and every property's text form.
struct tHashTree
{
    // Declared ahead of the models so that it outlives them during destruction; the whole tree was
    // built over its raw pointer.
    std::unique_ptr<xsdpd::Plugindescription> pDocument;
    std::shared_ptr<cPlugindescriptionModel> pRoot;
    // Holds the tree's models with each parent ahead of its children. The benchmarks use it to
    // mark or hash every model without walking the tree in the timed part.
    std::vector<std::shared_ptr<IModel>> vecModels;
    std::vector<std::string> vecTexts;
    std::shared_ptr<IModel> pLeaf;
};

// Visits the tree depth first: the model itself, its object name, the text of each property, then
// the children by recursion. A model with three properties thus adds one entry to vecModels and
// four to vecTexts. The texts are what StdHashOfTheTexts reads, so what is gathered here decides
// how fair that comparison is.
tVoid Collect(const std::shared_ptr<IModel>& pModel, tHashTree& sTree)
{
    sTree.vecModels.push_back(pModel);
    sTree.vecTexts.push_back(pModel->GetObjectName());
    for (tUInt32 ui32Index = 0; ui32Index < pModel->CountProperties(); ++ui32Index)
    {
        vexo_util::cVariant oValue;
        pModel->GetProperty(ui32Index, oValue);
        sTree.vecTexts.push_back(ant::TextOf(oValue));
    }
    pModel->ForEachChild(
        [&](std::shared_ptr<IModel>& pChild)
        {
            Collect(pChild, sTree);
            return tResult();
        },
        false);
}

tHashTree& HashTree()
{
    static tHashTree s_sTree = []()
    {
        tHashTree sTree;
        sTree.pDocument = Parse(DescriptionText(Entries()));
        sTree.pRoot = std::make_shared<cPlugindescriptionModel>(sTree.pDocument.get());
        Collect(sTree.pRoot, sTree);
        const auto pServices = sTree.pRoot->GetServiceDescriptions();
        // The single interface of the last service, which sits below the root through the service
        // list, the service and its interface list. The generator gives each service exactly one
        // interface and at least 100 services, so Get(0) has an entry and Count() - 1 cannot wrap
        // below zero.
        sTree.pLeaf = pServices->Get(pServices->Count() - 1)->GetProvidedInterfaces()->Get(0);
        return sTree;
    }();
    return s_sTree;
}

// Measures the root's hash when no model has a cached value. Marking the models dirty is repeated
// in every iteration, since the GetHash call of the previous one filled the caches again.
void TreeHashCold(benchmark::State& oState)
{
    tHashTree& sTree = HashTree();
    for (auto _ : oState)
    {
        // The marking pass touches every model and would otherwise be added to the hash time.
        // Pausing has a small cost of its own, which is why it suits iterations in the millisecond
        // range better than very short ones.
        oState.PauseTiming();
        for (const auto& pModel : sTree.vecModels)
        {
            pModel->Dirty();
        }
        oState.ResumeTiming();
        benchmark::DoNotOptimize(sTree.pRoot->GetHash());
    }
    oState.counters["models"] = static_cast<double>(sTree.vecModels.size());
    PerEntry(oState, Entries());
}
BENCHMARK(TreeHashCold)->Unit(benchmark::kMillisecond);

/// Every model of the tree hashed after all were marked dirty: the hash of
/// each model reads its name and properties, the work std::hash does over
/// the same texts below. The root's hash alone folds the lists' hashes,
/// which fold their entries' names only.
void TreeHashEveryModelCold(benchmark::State& oState)
{
    tHashTree& sTree = HashTree();
    for (auto _ : oState)
    {
        oState.PauseTiming();
        for (const auto& pModel : sTree.vecModels)
        {
            pModel->Dirty();
        }
        oState.ResumeTiming();
        // The fold only gives the hashes a use, so the calls cannot be dropped. Equal hashes
        // cancel out under exclusive or, which does no harm because the value is never compared
        // with anything.
        std::size_t nSeed = 0;
        for (const auto& pModel : sTree.vecModels)
        {
            nSeed ^= pModel->GetHash();
        }
        benchmark::DoNotOptimize(nSeed);
    }
    PerEntry(oState, Entries());
}
BENCHMARK(TreeHashEveryModelCold)->Unit(benchmark::kMillisecond);

void TreeHashWarm(benchmark::State& oState)
{
    tHashTree& sTree = HashTree();
    // Fills the caches before the loop. The allocation count is reset after this call and not
    // before it, so that what the first hash allocates does not show up in allocs_per_hash.
    sTree.pRoot->GetHash();
    bench_support::reset_allocations();
    for (auto _ : oState)
    {
        bench_support::cCountingScope oCounting;
        benchmark::DoNotOptimize(sTree.pRoot->GetHash());
    }
    // kAvgIterations divides the total by the number of iterations: 3000 allocations over 1000
    // iterations would be shown as 3. Any value above zero means the cached path has started to
    // allocate.
    oState.counters["allocs_per_hash"] = benchmark::Counter(
        static_cast<double>(bench_support::allocations()), benchmark::Counter::kAvgIterations);
    PerEntry(oState, Entries());
}
BENCHMARK(TreeHashWarm)->Unit(benchmark::kMillisecond);

void TreeHashAfterLeafDirty(benchmark::State& oState)
{
    tHashTree& sTree = HashTree();
    // Brings every cache up to date first, so the first iteration, like the later ones, has only
    // the effect of one dirty leaf to work off.
    sTree.pRoot->GetHash();
    for (auto _ : oState)
    {
        // Unlike in TreeHashCold, the marking is inside the timed part: the figure covers both
        // spreading the change from the leaf and hashing again what it touched.
        sTree.pLeaf->Dirty();
        benchmark::DoNotOptimize(sTree.pRoot->GetHash());
    }
    PerEntry(oState, Entries());
}
BENCHMARK(TreeHashAfterLeafDirty)->Unit(benchmark::kMillisecond);

void StdHashOfTheTexts(benchmark::State& oState)
{
    tHashTree& sTree = HashTree();
    for (auto _ : oState)
    {
        std::size_t nSeed = 0;
        for (const std::string& strText : sTree.vecTexts)
        {
            // The shifts make the result depend on the order of the texts, so repeated ones such
            // as the property name "mode" do not cancel each other as they would under a plain
            // exclusive or. The arithmetic is unsigned and may wrap freely.
            nSeed ^= std::hash<std::string>()(strText) + 0x9e3779b9 + (nSeed << 6) + (nSeed >> 2);
        }
        benchmark::DoNotOptimize(nSeed);
    }
    oState.counters["texts"] = static_cast<double>(sTree.vecTexts.size());
    PerEntry(oState, Entries());
}
BENCHMARK(StdHashOfTheTexts)->Unit(benchmark::kMillisecond);

// The collection: a refill of 50 description files of 20 services with ten
// property descriptions each (5 files in the smoke run), against 50 Xerces-C
// DOM parses of the same files; and the lookups over the filled collection
// (no index: every lookup walks all descriptions) against a
// std::unordered_map built once.

typedef cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository tCollection;

// Counts the generated files only. The file with the chain and the diamond comes on top, so the
// filled collection holds 51 descriptions in a full run and 6 in the smoke run.
int CollectionFiles()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr ? 5 : 50;
}

constexpr int g_nCollectionServices = 20;
constexpr int g_nCollectionProperties = 10;
constexpr int g_nChain = 20;

// The separator between the two numbers keeps the names unique: file 1, service 11 gives svc_1_11
// and file 11, service 1 gives svc_11_1. The look-ups by identifier rely on one service per name.
std::string CollectionCid(int nFile, int nService)
{
    return "svc_" + std::to_string(nFile) + "_" + std::to_string(nService) + ".service.cid";
}

std::string CollectionIid(int nFile, int nService)
{
    return "iface_" + std::to_string(nFile) + "_" + std::to_string(nService) + ".iid";
}

// Builds a service from its name and its provided and required interfaces, kept in the order
// given. Empty vectors leave the lists empty. The order of the required ones matters later, since
// MapDependencies follows them from first to last.
xsdpd::Service_description CollectionService(const std::string& strCid,
                                             const std::vector<std::string>& vecProvides,
                                             const std::vector<std::string>& vecRequires)
{
    xsdpd::Service_description oService = cServiceDescriptionModelHelper::CreateEmptyDataObject();
    oService.setName(strCid);
    for (const std::string& strIid : vecProvides)
    {
        oService.getProvided_interfaces().getInterface_description().push_back(
            xsdpd::Interface_description(strIid));
    }
    for (const std::string& strIid : vecRequires)
    {
        oService.getRequired_interfaces().getInterface_description().push_back(
            xsdpd::Interface_description(strIid));
    }
    return oService;
}

/// The files of the collection in a directory of their own: the generated
/// ones, and one more of a chain of 20 services and a diamond.
struct tCollectionFiles
{
    std::string strDirectory;
    // The file with the chain and the diamond is the last entry; RefillFiles depends on that
    // position.
    std::vector<std::string> vecFiles;
};

// Writes all files on the first call and returns the same paths from then on. The refill, its
// baseline and the filled collection therefore read identical files.
const tCollectionFiles& CollectionFilesOnDisk()
{
    static const tCollectionFiles s_sFiles = []()
    {
        tCollectionFiles sFiles;
        // mkdtemp replaces the trailing X characters in place, so this has to be a writable array
        // and not a pointer to a literal. The pointer it returns refers to this local array, which
        // is why the name is copied into the string before the lambda ends. A null return selects
        // "/tmp" instead.
        char aTemplate[] = "/tmp/vexo_collection_bench_XXXXXX";
        const char* strDirectory = ::mkdtemp(aTemplate);
        sFiles.strDirectory = strDirectory != nullptr ? strDirectory : "/tmp";
        for (int nFile = 0; nFile < CollectionFiles(); ++nFile)
        {
            xsdpd::Plugindescription oDescription =
                cPlugindescriptionModelHelper::CreateEmptyDataObject();
            auto& oServices = oDescription.getService_descriptions().getService_description();
            for (int nService = 0; nService < g_nCollectionServices; ++nService)
            {
                xsdpd::Service_description oService = CollectionService(
                    CollectionCid(nFile, nService), {CollectionIid(nFile, nService)}, {});
                auto& oProperties =
                    oService.getProperty_set_description().getProperty_descriptions();
                for (int nProperty = 0; nProperty < g_nCollectionProperties; ++nProperty)
                {
                    oProperties.getProperty_description().push_back(xsdpd::Property_description(
                        "property_" + std::to_string(nProperty), "tInt32", "0"));
                }
                oServices.push_back(oService);
            }
            sFiles.vecFiles.push_back(sFiles.strDirectory + "/plugin_" + std::to_string(nFile) +
                                      ".plugindescription");
            // The temporary stream is destroyed at the end of the statement, which flushes and
            // closes the file before anything reads it.
            std::ofstream(sFiles.vecFiles.back(), std::ios::binary) << Write(oDescription);
        }
        xsdpd::Plugindescription oDeps = cPlugindescriptionModelHelper::CreateEmptyDataObject();
        auto& oServices = oDeps.getService_descriptions().getService_description();
        // Service k provides chain_k.iid and requires chain_(k+1).iid, so resolving chain_0 has to
        // pass through every link. The last one, chain_19, gets an empty list, because
        // chain_20.iid has no provider, and ends the walk.
        for (int nLink = 0; nLink < g_nChain; ++nLink)
        {
            const std::string strNext = "chain_" + std::to_string(nLink + 1) + ".iid";
            oServices.push_back(CollectionService("chain_" + std::to_string(nLink) + ".service.cid",
                                                  {"chain_" + std::to_string(nLink) + ".iid"},
                                                  nLink + 1 < g_nChain
                                                      ? std::vector<std::string>{strNext}
                                                      : std::vector<std::string>{}));
        }
        // The diamond: top needs left and right, and both need bottom. A walk from top meets
        // bottom twice and shows whether a service already found is left out the second time.
        oServices.push_back(CollectionService("top.service.cid", {}, {"left.iid", "right.iid"}));
        oServices.push_back(CollectionService("left.service.cid", {"left.iid"}, {"bottom.iid"}));
        oServices.push_back(CollectionService("right.service.cid", {"right.iid"}, {"bottom.iid"}));
        oServices.push_back(CollectionService("bottom.service.cid", {"bottom.iid"}, {}));
        // Has to be added after the generated files, as RefillFiles drops whatever is last.
        sFiles.vecFiles.push_back(sFiles.strDirectory + "/zz_dependencies.plugindescription");
        std::ofstream(sFiles.vecFiles.back(), std::ios::binary) << Write(oDeps);
        return sFiles;
    }();
    return s_sFiles;
}

tVoid RemoveCollectionFiles()
{
    const tCollectionFiles& sFiles = CollectionFilesOnDisk();
    // The files go first because rmdir removes only an empty directory. If anything else has been
    // put there, the directory stays.
    for (const std::string& strFile : sFiles.vecFiles)
    {
        std::remove(strFile.c_str());
    }
    ::rmdir(sFiles.strDirectory.c_str());
}

/// The generated files only (the refill's and the baseline's).
std::vector<std::string> RefillFiles()
{
    std::vector<std::string> vecFiles = CollectionFilesOnDisk().vecFiles;
    // Works on a copy, so the shared list keeps its last entry for FilledCollection and for the
    // clean-up.
    vecFiles.pop_back();
    return vecFiles;
}

void CollectionRefill(benchmark::State& oState)
{
    const std::vector<std::string> vecFiles = RefillFiles();
    // One collection for all iterations. From the second one on, Clear has the models of the
    // previous refill to release, and that time is included.
    tCollection oCollection;
    tBool bFailed = false;
    for (auto _ : oState)
    {
        // Events are held back while the collection is cleared and filled, and a single update is
        // emitted once they are let through again. Moving the unblocking above the loop would let
        // each added file notify on its own.
        oCollection.BlockEvents();
        oCollection.Clear();
        for (const std::string& strFile : vecFiles)
        {
            // The short circuit stops calling AddFile after the first failure, while the loop
            // itself runs on to the unblocking below. Events are thus released before the
            // benchmark is marked as failed.
            bFailed = bFailed || oCollection.AddFile(strFile.c_str()).IsFailed();
        }
        oCollection.UnblockEvents();
        oCollection.EmitUpdate();
        if (bFailed)
        {
            oState.SkipWithError("add failed");
            break;
        }
    }
    oState.SetLabel(std::to_string(vecFiles.size()) + " files");
}
BENCHMARK(CollectionRefill)->Unit(benchmark::kMillisecond);

// A parser per file, each destroyed with its document before the next begins. Only the parse is
// covered; the baseline builds no models and keeps no documents.
void CollectionRefillXercesParses(benchmark::State& oState)
{
    const std::vector<std::string> vecFiles = RefillFiles();
    for (auto _ : oState)
    {
        for (const std::string& strFile : vecFiles)
        {
            xercesc::XercesDOMParser oParser;
            vexo_bench::XercesParse(oParser, strFile);
            benchmark::DoNotOptimize(oParser.getDocument());
        }
    }
    oState.SetLabel(std::to_string(vecFiles.size()) + " files");
}
BENCHMARK(CollectionRefillXercesParses)->Unit(benchmark::kMillisecond);

/// The filled collection, and the maps of the baseline built once from it.
struct tFilledCollection
{
    tCollection oCollection;
    std::unordered_map<std::string, std::shared_ptr<IModel>> mapByCid;
    // Providers are listed in the order the walk over the collection met them, and MapDependencies
    // takes the first. mapRequires likewise keeps each service's required interfaces in their
    // declared order.
    std::unordered_map<std::string, std::vector<std::shared_ptr<IServiceDescriptionModel>>>
        mapByIid;
    std::unordered_map<std::string, std::vector<std::string>> mapRequires;
};

// The object is a static of its own and is filled in place by the initialiser of the second
// static, which runs once. The lambda can name s_sFilled without capturing it, as it has static
// storage, but it must be declared first. s_bFilled has no other use than to trigger that
// initialiser.
tFilledCollection& FilledCollection()
{
    static tFilledCollection s_sFilled;
    static const bool s_bFilled = []()
    {
        for (const std::string& strFile : CollectionFilesOnDisk().vecFiles)
        {
            s_sFilled.oCollection.AddFile(strFile.c_str());
        }
        // Runs after the last AddFile, so the maps cover every description. Later changes to the
        // collection would not reach them.
        s_sFilled.oCollection.GetEnvironmentfileList()->forEachService(
            [](const std::shared_ptr<IServiceDescriptionModel>& pService)
            {
                s_sFilled.mapByCid[pService->GetName()] = pService;
                // The subscript creates an entry even for a service that requires nothing. In
                // mapRequires an empty vector therefore means a known service without
                // requirements, and a missing key means an unknown one.
                auto& vecRequires = s_sFilled.mapRequires[pService->GetName()];
                pService->GetRequiredInterfaces()->ForEach(
                    [&](std::shared_ptr<IInterfaceDescriptionModel>& pInterface)
                    {
                        vecRequires.push_back(pInterface->GetIid());
                        return tResult();
                    });
                pService->GetProvidedInterfaces()->ForEach(
                    [&](std::shared_ptr<IInterfaceDescriptionModel>& pInterface)
                    {
                        s_sFilled.mapByIid[pInterface->GetIid()].push_back(pService);
                        return tResult();
                    });
                return tResult();
            });
        return true;
    }();
    benchmark::DoNotOptimize(s_bFilled);
    return s_sFilled;
}

/// The cid looked up: 0 the first declared, 1 the last, 2 none.
std::string WantedCid(int64_t nWhich)
{
    switch (nWhich)
    {
    case 0:
        return CollectionCid(0, 0);
    case 1:
        return CollectionCid(CollectionFiles() - 1, g_nCollectionServices - 1);
    default:
        return "none.service.cid";
    }
}

// The argument is used directly as an index, so the benchmarks calling this may only be registered
// with 0, 1 or 2. The added one stands for the description with the chain and the diamond.
tVoid LookupLabel(benchmark::State& oState)
{
    static const char* const s_aWhich[] = {"first", "last", "miss"};
    oState.SetLabel(std::string(s_aWhich[oState.range(0)]) + ", " +
                    std::to_string(CollectionFiles() + 1) + " descriptions");
}

void CollectionFindElementByCid(benchmark::State& oState)
{
    tFilledCollection& sFilled = FilledCollection();
    const std::string strCid = WantedCid(oState.range(0));
    for (auto _ : oState)
    {
        // A new, empty pointer for each iteration, so a look-up that finds nothing is not mistaken
        // for the hit of the previous pass.
        std::shared_ptr<IModel> pElement;
        benchmark::DoNotOptimize(sFilled.oCollection.FindElementDescriptionByCID(strCid, pElement));
        benchmark::DoNotOptimize(pElement.get());
    }
    LookupLabel(oState);
}
BENCHMARK(CollectionFindElementByCid)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The baseline pays for hashing the name and one probe of the map, while building the maps falls
// outside the loop. A miss yields a null pointer, so all three arguments take the same path to the
// end.
void CollectionFindElementByCidMap(benchmark::State& oState)
{
    tFilledCollection& sFilled = FilledCollection();
    const std::string strCid = WantedCid(oState.range(0));
    for (auto _ : oState)
    {
        const auto itFound = sFilled.mapByCid.find(strCid);
        benchmark::DoNotOptimize(itFound == sFilled.mapByCid.end() ? nullptr
                                                                   : itFound->second.get());
    }
    LookupLabel(oState);
}
BENCHMARK(CollectionFindElementByCidMap)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void CollectionFindServicesByIid(benchmark::State& oState)
{
    tFilledCollection& sFilled = FilledCollection();
    // Aims at the middle of the collection: iface_25_10.iid in a full run and, with 5 / 2 rounded
    // down, iface_2_10.iid in the smoke run. Exactly one generated service provides it.
    const std::string strIid = CollectionIid(CollectionFiles() / 2, g_nCollectionServices / 2);
    for (auto _ : oState)
    {
        tCollection::tServiceList lstServices;
        sFilled.oCollection.FindServicesByProvidedIID(strIid, lstServices);
        benchmark::DoNotOptimize(lstServices.size());
    }
}
BENCHMARK(CollectionFindServicesByIid)->Unit(benchmark::kMicrosecond);

void CollectionFindServicesByIidMap(benchmark::State& oState)
{
    tFilledCollection& sFilled = FilledCollection();
    const std::string strIid = CollectionIid(CollectionFiles() / 2, g_nCollectionServices / 2);
    for (auto _ : oState)
    {
        tCollection::tServiceList lstServices;
        const auto itFound = sFilled.mapByIid.find(strIid);
        if (itFound != sFilled.mapByIid.end())
        {
            // Copies the providers into a list of the same type the collection fills, so that
            // building the result is paid for on both sides. An unknown interface leaves the list
            // empty.
            lstServices.insert(lstServices.end(), itFound->second.begin(), itFound->second.end());
        }
        benchmark::DoNotOptimize(lstServices.size());
    }
}
BENCHMARK(CollectionFindServicesByIidMap)->Unit(benchmark::kMicrosecond);

/// 0 the chain of 20, 1 the diamond.
std::string DependencyStart(int64_t nWhich)
{
    return nWhich == 0 ? "chain_0.service.cid" : "top.service.cid";
}

void CollectionDependencies(benchmark::State& oState)
{
    tFilledCollection& sFilled = FilledCollection();
    const std::string strCid = DependencyStart(oState.range(0));
    // Lives outside the loop because the label needs the size after the last iteration. With the
    // count in the label, a difference between this walk and the one over the maps shows up in the
    // output.
    size_t szFound = 0;
    for (auto _ : oState)
    {
        tCollection::tServiceList lstServices;
        sFilled.oCollection.FindAllDependenciesRecursive(strCid, lstServices);
        szFound = lstServices.size();
        benchmark::DoNotOptimize(szFound);
    }
    oState.SetLabel((oState.range(0) == 0 ? "chain, " : "diamond, ") + std::to_string(szFound) +
                    " services");
}
BENCHMARK(CollectionDependencies)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// The same depth-first walk over the maps.
tVoid MapDependencies(const tFilledCollection& sFilled, const std::string& strCid,
                      tCollection::tServiceList& lstServices)
{
    const auto itRequires = sFilled.mapRequires.find(strCid);
    if (itRequires == sFilled.mapRequires.end())
    {
        return;
    }
    for (const std::string& strIid : itRequires->second)
    {
        const auto itProviders = sFilled.mapByIid.find(strIid);
        // An interface nobody provides is passed over, and the walk goes on with the next one.
        if (itProviders == sFilled.mapByIid.end() || itProviders->second.empty())
        {
            continue;
        }
        const auto& pProvider = itProviders->second.front();
        // A linear search by pointer over the services found so far. It keeps each service in the
        // result once and also spares a second walk through its requirements.
        if (std::find(lstServices.begin(), lstServices.end(), pProvider) != lstServices.end())
        {
            continue;
        }
        MapDependencies(sFilled, pProvider->GetName(), lstServices);
        lstServices.push_back(pProvider);
    }
}

void CollectionDependenciesMap(benchmark::State& oState)
{
    // The maps hold the same services as the collection, so for the same start this run and
    // CollectionDependencies can be compared directly.
    tFilledCollection& sFilled = FilledCollection();
    const std::string strCid = DependencyStart(oState.range(0));
    size_t szFound = 0;
    for (auto _ : oState)
    {
        tCollection::tServiceList lstServices;
        MapDependencies(sFilled, strCid, lstServices);
        szFound = lstServices.size();
        benchmark::DoNotOptimize(szFound);
    }
    oState.SetLabel((oState.range(0) == 0 ? "chain, " : "diamond, ") + std::to_string(szFound) +
                    " services");
}
BENCHMARK(CollectionDependenciesMap)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    vexo_util::log::set_logger(nullptr);
    // Has to succeed before a benchmark runs, because Xerces-C needs its platform set up before
    // any parser or DOM implementation is used. On failure the program ends here, with no file
    // written yet.
    if (ant::InitializeXmlPlatform().IsFailed())
    {
        return 1;
    }
    // Reads the library's own options, such as the filter, and so has to come before the run. The
    // benchmarks themselves were registered by the BENCHMARK macros before main started.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The input files are shared by several benchmarks and can go only after the last one has
    // finished. Both calls obtain the paths through the functions that create the files on first
    // use.
    std::remove(DescriptionFile().c_str());
    RemoveCollectionFiles();
    return 0;
}
