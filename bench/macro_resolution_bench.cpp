// 10^5 macro resolutions of one configuration text per iteration:
// - CachedMacroResolver: the core's cached access, bound once to the
//   runtime's resolver object;
// - VexoResolveMacros/<objects>: the system SDK helper, which looks the
//   resolver up among the runtime's registered objects on every call (the
//   resolver registered last of 10 or 200 objects);
// - PlainMacroResolver: the baseline, a vexo_util::cMacroResolver table
//   resolved directly, no lookup, no lock.
#include <vexocore/cached_macro_resolver.h>

#include <vexobase/macro_resolver.h>
#include <vexosystemsdk/macro_helpers.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_dava/runtime.h>
#include <vexo_util/std/macro_resolver.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{

using vexo::base::ant::cVEXOMacroResolver;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::services::ant::cCachedMacroResolver;
using vexo::services::ant::IMacroResolver;

typedef vexo::dava::ant::detail::runtime<5> tRuntime;

const char* const s_strText = "$(VEXO_BENCH_DIR)/data/$(VEXO_BENCH_NAME).dat";
const char* const s_strExpected = "/opt/vexo/bench/data/f1.dat";

int Resolutions()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr ? 1000 : 100000;
}

/// An object that offers no interface but IObject.
class cOtherObject : public vexo::dava::catwo::object<>
{
};

/// A runtime with @p nObjects registered objects, the resolver the last.
std::unique_ptr<tRuntime> MakeRuntime(int nObjects)
{
    std::unique_ptr<tRuntime> pRuntime(new tRuntime());
    for (int nObject = 0; nObject + 1 < nObjects; ++nObject)
    {
        pRuntime->RegisterObject(make_object_ptr<cOtherObject>(),
                                 ("other" + std::to_string(nObject)).c_str(), 99, 0);
    }
    object_ptr<IMacroResolver> pResolver = make_object_ptr<cVEXOMacroResolver>();
    pResolver->RegisterMacro("VEXO_BENCH_DIR", "/opt/vexo/bench", IMacroResolver::MRF_None);
    pResolver->RegisterMacro("VEXO_BENCH_NAME", "f1", IMacroResolver::MRF_None);
    pRuntime->RegisterObject(pResolver, "macro_resolver.system.vexo", 99, 0);
    return pRuntime;
}

std::unique_ptr<tRuntime> s_pRuntime10;
std::unique_ptr<tRuntime> s_pRuntime200;

template <typename Resolve>
void Run(benchmark::State& oState, Resolve fnResolve)
{
    const int nResolutions = Resolutions();
    if (fnResolve() != s_strExpected)
    {
        oState.SkipWithError("wrong resolution");
        return;
    }
    for (auto _ : oState)
    {
        for (int nResolution = 0; nResolution < nResolutions; ++nResolution)
        {
            benchmark::DoNotOptimize(fnResolve());
        }
    }
    oState.SetItemsProcessed(oState.iterations() * nResolutions);
}

void CachedMacroResolver(benchmark::State& oState)
{
    Run(oState,
        [] { return std::string(cCachedMacroResolver::ResolveMacros(s_strText).GetPtr()); });
}
BENCHMARK(CachedMacroResolver)->Unit(benchmark::kMillisecond);

void VexoResolveMacros(benchmark::State& oState)
{
    _runtime = oState.range(0) == 10 ? s_pRuntime10.get() : s_pRuntime200.get();
    Run(oState,
        [] { return std::string(vexo::services::ant::vexo_resolve_macros(s_strText).GetPtr()); });
    _runtime = s_pRuntime10.get();
}
BENCHMARK(VexoResolveMacros)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

void PlainMacroResolver(benchmark::State& oState)
{
    vexo_util::cMacroResolver oResolver;
    oResolver.SetValue("VEXO_BENCH_DIR", "/opt/vexo/bench");
    oResolver.SetValue("VEXO_BENCH_NAME", "f1");
    Run(oState, [&oResolver] { return std::string(oResolver.Resolve(s_strText).GetPtr()); });
}
BENCHMARK(PlainMacroResolver)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    s_pRuntime10 = MakeRuntime(10);
    s_pRuntime200 = MakeRuntime(200);
    // The cached resolver binds at its first use, to this runtime's resolver.
    _runtime = s_pRuntime10.get();
    cCachedMacroResolver::GetInstance();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    _runtime = nullptr;
    s_pRuntime200.reset();
    s_pRuntime10.reset();
    return 0;
}
