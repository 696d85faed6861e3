// The system repository on a generated system file of 10,000 services (100
// in the smoke run), against a plain Xerces-C DOM parse and serialise of the
// same bytes in the same run.
//
// RepositoryLoad: Load from the file (the file version check, the binding's
// parse and the model tree with one service model per service).
// RepositorySave: Save of the loaded document into a file beside it.
// Baselines: XercesDomParse, a XercesDOMParser parse of the same file without
// validation; XercesDomSerialize, a DOMLSSerializer with pretty print
// writing the parsed document into a file.
// Counter us_per_service: time per service.
#include <vexoxmlbinding.h>

#include <benchmark/benchmark.h>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/LocalFileFormatTarget.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{

using namespace vexo::model;

int Services()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr ? 100 : 10000;
}

std::string Path(const char* strName)
{
    return "/tmp/vexoxmlbinding_bench_" + std::to_string(::getpid()) + "_" + strName;
}

/// The system file of @p nServices services, in the saved form.
const std::string& SystemFile(int nServices)
{
    static const std::string s_strPath = [nServices]()
    {
        auto pRepository = std::make_shared<cSystemModelRepository>();
        pRepository->Clear();
        const auto pSystem = std::dynamic_pointer_cast<ISystemModel>(pRepository->GetModel());
        pSystem->SetName("Generated system");
        for (int nIndex = 0; nIndex < nServices; ++nIndex)
        {
            const std::shared_ptr<IServiceModel> pService = pSystem->GetServices()->Create()->GetCreateObject();
            pService->SetClassid("service_" + std::to_string(nIndex % 17) + ".service.vexo.cid");
            pService->SetObjectid("service_" + std::to_string(nIndex));
            pService->SetRunlevel(nIndex % 2 == 0 ? "system" : "streaminggraph");
        }
        const std::string strPath = Path("system.vexosystem");
        pRepository->Save(strPath);
        return strPath;
    }();
    return s_strPath;
}

tVoid PerService(benchmark::State& oState, int nServices)
{
    oState.counters["us_per_service"] = benchmark::Counter(
        static_cast<double>(nServices) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    oState.SetLabel(std::to_string(nServices) + " services");
}

void RepositoryLoad(benchmark::State& oState)
{
    const int nServices = Services();
    const std::string& strPath = SystemFile(nServices);
    for (auto _ : oState)
    {
        auto pRepository = std::make_shared<cSystemModelRepository>();
        if (pRepository->Load(strPath, false).IsFailed())
        {
            oState.SkipWithError("load failed");
            break;
        }
        benchmark::DoNotOptimize(pRepository->GetModel());
    }
    PerService(oState, nServices);
}
BENCHMARK(RepositoryLoad)->Unit(benchmark::kMillisecond);

void XercesDomParse(benchmark::State& oState)
{
    const int nServices = Services();
    const std::string& strPath = SystemFile(nServices);
    for (auto _ : oState)
    {
        xercesc::XercesDOMParser oParser;
        oParser.setValidationScheme(xercesc::XercesDOMParser::Val_Never);
        oParser.setDoNamespaces(true);
        oParser.parse(strPath.c_str());
        benchmark::DoNotOptimize(oParser.getDocument());
    }
    PerService(oState, nServices);
}
BENCHMARK(XercesDomParse)->Unit(benchmark::kMillisecond);

void RepositorySave(benchmark::State& oState)
{
    const int nServices = Services();
    auto pRepository = std::make_shared<cSystemModelRepository>();
    pRepository->Load(SystemFile(nServices), false);
    const std::string strTarget = Path("saved.vexosystem");
    for (auto _ : oState)
    {
        if (pRepository->Save(strTarget).IsFailed())
        {
            oState.SkipWithError("save failed");
            break;
        }
    }
    std::remove(strTarget.c_str());
    PerService(oState, nServices);
}
BENCHMARK(RepositorySave)->Unit(benchmark::kMillisecond);

void XercesDomSerialize(benchmark::State& oState)
{
    const int nServices = Services();
    xercesc::XercesDOMParser oParser;
    oParser.setDoNamespaces(true);
    oParser.parse(SystemFile(nServices).c_str());
    static const XMLCh s_strLs[] = {xercesc::chLatin_L, xercesc::chLatin_S, xercesc::chNull};
    xercesc::DOMImplementation* pImplementation = xercesc::DOMImplementationRegistry::getDOMImplementation(s_strLs);
    const std::string strTarget = Path("serialised.vexosystem");
    for (auto _ : oState)
    {
        xercesc::DOMLSSerializer* pSerializer = pImplementation->createLSSerializer();
        pSerializer->getDomConfig()->setParameter(xercesc::XMLUni::fgDOMWRTFormatPrettyPrint, true);
        xercesc::DOMLSOutput* pOutput = pImplementation->createLSOutput();
        xercesc::LocalFileFormatTarget oTarget(strTarget.c_str());
        pOutput->setByteStream(&oTarget);
        pSerializer->write(oParser.getDocument(), pOutput);
        pOutput->release();
        pSerializer->release();
    }
    std::remove(strTarget.c_str());
    PerService(oState, nServices);
}
BENCHMARK(XercesDomSerialize)->Unit(benchmark::kMillisecond);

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
    std::remove(SystemFile(Services()).c_str());
    return 0;
}
