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
// Counter us_per_entry: time per service description (the look-ups: per
// component visited).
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
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{

using namespace vexo::model;
namespace xsdpd = vexo::xsd::plugindescription;

int Entries()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr ? 100 : 10000;
}

std::string Write(const xsdpd::Plugindescription& oDescription)
{
    std::ostringstream oOutput;
    xsdpd::serializePlugindescription(oOutput, oDescription,
                                      ant::DefaultNamespaceMap("vexo/xsd/plugindescription"),
                                      "UTF-8", ant::g_nBindingWriteFlags);
    return oOutput.str();
}

std::unique_ptr<xsdpd::Plugindescription> Parse(const std::string& strText)
{
    std::istringstream oInput(strText);
    return xsdpd::parsePlugindescription(oInput, ant::g_nBindingReadFlags);
}

/// The saved form of a description with @p nEntries service descriptions.
const std::string& DescriptionText(int nEntries)
{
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
            oService.getProvided_interfaces().getInterface_description().push_back(
                xsdpd::Interface_description("interface_" + std::to_string(nIndex % 31) + ".iid"));
            oService.getProperty_set_description()
                .getProperty_descriptions()
                .getProperty_description()
                .push_back(xsdpd::Property_description("mode", "tInt32", "0"));
            oServices.push_back(oService);
        }
        return Write(oDescription);
    }();
    return s_strText;
}

tVoid PerEntry(benchmark::State& oState, int nEntries)
{
    oState.counters["us_per_entry"] = benchmark::Counter(
        static_cast<double>(nEntries) * 1e-6,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    oState.SetLabel(std::to_string(nEntries) + " entries");
}

void ParseModelSerialize(benchmark::State& oState)
{
    const int nEntries = Entries();
    const std::string& strText = DescriptionText(nEntries);
    for (auto _ : oState)
    {
        const auto pDocument = Parse(strText);
        const auto pRoot = std::make_shared<cPlugindescriptionModel>(pDocument.get());
        benchmark::DoNotOptimize(pRoot->GetServiceDescriptions()->Count());
        benchmark::DoNotOptimize(Write(*pDocument).size());
    }
    PerEntry(oState, nEntries);
}
BENCHMARK(ParseModelSerialize)->Unit(benchmark::kMillisecond);

void XercesDomParseSerialize(benchmark::State& oState)
{
    const int nEntries = Entries();
    const std::string& strText = DescriptionText(nEntries);
    static const XMLCh s_strLs[] = {xercesc::chLatin_L, xercesc::chLatin_S, xercesc::chNull};
    xercesc::DOMImplementation* pImplementation =
        xercesc::DOMImplementationRegistry::getDOMImplementation(s_strLs);
    for (auto _ : oState)
    {
        xercesc::XercesDOMParser oParser;
        oParser.setValidationScheme(xercesc::XercesDOMParser::Val_Never);
        oParser.setDoNamespaces(true);
        xercesc::MemBufInputSource oSource(reinterpret_cast<const XMLByte*>(strText.data()),
                                           strText.size(), "bench");
        oParser.parse(oSource);
        xercesc::DOMLSSerializer* pSerializer = pImplementation->createLSSerializer();
        pSerializer->getDomConfig()->setParameter(xercesc::XMLUni::fgDOMWRTFormatPrettyPrint, true);
        xercesc::DOMLSOutput* pOutput = pImplementation->createLSOutput();
        xercesc::MemBufFormatTarget oTarget;
        pOutput->setByteStream(&oTarget);
        pSerializer->write(oParser.getDocument(), pOutput);
        benchmark::DoNotOptimize(oTarget.getLen());
        pOutput->release();
        pSerializer->release();
    }
    PerEntry(oState, nEntries);
}
BENCHMARK(XercesDomParseSerialize)->Unit(benchmark::kMillisecond);

/// The description text in a file of its own for the life of the run.
const std::string& DescriptionFile()
{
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

std::string SavedFile()
{
    return DescriptionFile() + ".saved";
}

void RepositoryLoad(benchmark::State& oState)
{
    const std::string& strPath = DescriptionFile();
    for (auto _ : oState)
    {
        auto pRepository = std::make_shared<cPlugindescriptionModelRepository>();
        if (pRepository->Load(strPath, false).IsFailed())
        {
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
    std::remove(strTarget.c_str());
    PerEntry(oState, Entries());
}
BENCHMARK(RepositorySave)->Unit(benchmark::kMillisecond);

void VersionRead(benchmark::State& oState)
{
    auto pRepository = std::make_shared<cPlugindescriptionModelRepository>();
    for (auto _ : oState)
    {
        ant::cBaseModelRepository::tFileVersion sVersion{0, 0};
        benchmark::DoNotOptimize(pRepository->ParseFileVersion(DescriptionFile(), sVersion));
    }
    PerEntry(oState, Entries());
}
BENCHMARK(VersionRead)->Unit(benchmark::kMillisecond);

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
    const auto pDocument = Parse(DescriptionText(Entries()));
    for (auto _ : oState)
    {
        const auto pRoot = std::make_shared<cPlugindescriptionModel>(pDocument.get());
        benchmark::DoNotOptimize(pRoot.get());
    }
    PerEntry(oState, Entries());
}
BENCHMARK(ModelBuild)->Unit(benchmark::kMillisecond);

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

constexpr int g_nDescriptions = 50;
constexpr int g_nPerList = 10;

/// 50 descriptions of ten components in each of the seven lists; every
/// description names its components alike, so the last one matches last.
struct tLookupSet
{
    std::vector<std::unique_ptr<xsdpd::Plugindescription>> vecDocuments;
    std::vector<std::shared_ptr<cPlugindescriptionModel>> vecModels;
};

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
                const std::string strCid = "component_" + std::to_string(nIndex);
                auto oService = cServiceDescriptionModelHelper::CreateEmptyDataObject();
                oService.setName(strCid + ".service.cid");
                pDocument->getService_descriptions().getService_description().push_back(oService);
                auto oGraph = cGraphObjectDescriptionModelHelper::CreateEmptyDataObject();
                oGraph.setName(strCid + ".filter.cid");
                pDocument->getFilter_descriptions().getFilter_description().push_back(oGraph);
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
            sSet.vecModels.push_back(std::make_shared<cPlugindescriptionModel>(pDocument.get()));
            sSet.vecDocuments.push_back(std::move(pDocument));
        }
        return sSet;
    }();
    return s_sSet;
}

const std::string g_strWanted = "component_7.source.cid";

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
    std::remove(DescriptionFile().c_str());
    return 0;
}
