// Interface lookup by identifier on objects with 1, 4 and 12 interfaces,
// asking for the first, a middle and the last listed interface and for one
// the object lacks. The identifiers asked for live in their own buffers, as
// they do when another plug-in asks. Baselines in the same run: a lookup in
// a std::unordered_map from identifier to pointer, and dynamic_cast.
#include <vexo_dava/dava_cast.h>
#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object.h>

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace
{

using vexo::dava::ant::IObject;
using vexo::dava::catwo::object;

// Declares an interface that adds nothing to IObject but its own identifier. The protected
// destructor stops outside code from deleting through an interface pointer, which is why the
// benchmarks end with Destroy(). The final semicolon comes from the line using the macro.
#define BENCH_INTERFACE(s_name, s_iid)                                                             \
    class s_name : public IObject                                                                  \
    {                                                                                              \
    public:                                                                                        \
        VEXO_DAVA_IID(s_name, s_iid);                                                              \
                                                                                                   \
    protected:                                                                                     \
        ~s_name() = default;                                                                       \
    }

BENCH_INTERFACE(ISample, "sample.ant.streaming.vexo.iid");
BENCH_INTERFACE(ISampleBuffer, "samplebuffer.ant.streaming.vexo.iid");
BENCH_INTERFACE(IStreamType, "streamtype.ant.streaming.vexo.iid");
BENCH_INTERFACE(ISampleStream, "samplestream.ant.streaming.vexo.iid");
BENCH_INTERFACE(IPin, "pin.ant.streaming.vexo.iid");
BENCH_INTERFACE(IInPin, "inpin.ant.streaming.vexo.iid");
BENCH_INTERFACE(IRunner, "runner.ant.streaming.vexo.iid");
BENCH_INTERFACE(IFilter, "filter.ant.streaming.vexo.iid");
BENCH_INTERFACE(IGraph, "graph.ant.streaming.vexo.iid");
BENCH_INTERFACE(ITriggerPipe, "trigger_pipe.ant.streaming.vexo.iid");
BENCH_INTERFACE(ITriggerPipeItem, "trigger_pipe_item.ant.streaming.vexo.iid");
BENCH_INTERFACE(INamedGraphObject, "namedgraphobject.ant.streaming.vexo.iid");
// No class below lists this interface, so asking for it has to end in a miss.
BENCH_INTERFACE(IMissing, "missing.ant.streaming.vexo.iid");

// First, Middle and Last refer to the order of the template arguments. The lists of cOne and cFour
// are the beginning of the list of cTwelve, so one identifier table serves all three.
class cOne : public object<ISample>
{
};
class cFour : public object<ISample, ISampleBuffer, IStreamType, ISampleStream>
{
};
class cTwelve
    : public object<ISample, ISampleBuffer, IStreamType, ISampleStream, IPin, IInPin, IRunner,
                    IFilter, IGraph, ITriggerPipe, ITriggerPipeItem, INamedGraphObject>
{
};

const std::vector<std::string>& identifiers()
{
    // Entry n must be the identifier of argument n of cTwelve, counted from 0, because
    // wanted_index() yields a position in both.
    static const std::vector<std::string> vecIIDs = {
        "sample.ant.streaming.vexo.iid",
        "samplebuffer.ant.streaming.vexo.iid",
        "streamtype.ant.streaming.vexo.iid",
        "samplestream.ant.streaming.vexo.iid",
        "pin.ant.streaming.vexo.iid",
        "inpin.ant.streaming.vexo.iid",
        "runner.ant.streaming.vexo.iid",
        "filter.ant.streaming.vexo.iid",
        "graph.ant.streaming.vexo.iid",
        "trigger_pipe.ant.streaming.vexo.iid",
        "trigger_pipe_item.ant.streaming.vexo.iid",
        "namedgraphobject.ant.streaming.vexo.iid",
    };
    return vecIIDs;
}

// Unscoped, since the values travel as plain integers: lookup_arguments() hands them to Args(),
// range(1) reads them back and wanted_index() switches on them.
enum ePosition
{
    First = 0,
    Middle = 1,
    Last = 2,
    Missing = 3
};

/// Index of the interface asked for in a list of @p nCount; -1 for a miss.
int wanted_index(int nCount, int nPosition)
{
    switch (nPosition)
    {
    case First:
        return 0;
    case Middle:
        // Integer division, counted from 0: 4 gives 2 (IStreamType), 12 gives 6 (IRunner) and 1
        // gives 0, so with one interface the first, middle and last positions are the same lookup.
        return nCount / 2;
    case Last:
        return nCount - 1;
    default:
        return -1;
    }
}

/// The wanted identifier, copied into a buffer of its own.
std::string wanted_iid(int nCount, int nPosition)
{
    const int nIndex = wanted_index(nCount, nPosition);
    // The returned string has its own storage, so its address differs from that of the literal in
    // the class and a lookup cannot succeed by comparing pointers; the text has to match.
    return nIndex < 0 ? std::string("missing.ant.streaming.vexo.iid")
                      : std::string(identifiers()[nIndex]);
}

// Returns an object the caller owns and has to end with Destroy(). A count other than 1 or 4
// yields cTwelve; the callers pass 1, 4 or 12, so the count equals the length of the interface
// list.
IObject* create(int nCount)
{
    switch (nCount)
    {
    case 1:
        return vexo::dava::ant::dava_cast<IObject*>(new cOne);
    case 4:
        return vexo::dava::ant::dava_cast<IObject*>(new cFour);
    default:
        return vexo::dava::ant::dava_cast<IObject*>(new cTwelve);
    }
}

void BM_GetInterface(benchmark::State& oState)
{
    const int nCount = static_cast<int>(oState.range(0));
    const int nPosition = static_cast<int>(oState.range(1));
    IObject* pObject = create(nCount);
    const std::string strIID = wanted_iid(nCount, nPosition);
    for (auto _ : oState)
    {
        void* pInterface = nullptr;
        tResult oResult = pObject->GetInterface(strIID.c_str(), pInterface);
        benchmark::DoNotOptimize(oResult);
        benchmark::DoNotOptimize(pInterface);
    }
    pObject->Destroy();
}

void BM_GetInterfaceConst(benchmark::State& oState)
{
    const int nCount = static_cast<int>(oState.range(0));
    const int nPosition = static_cast<int>(oState.range(1));
    IObject* pObject = create(nCount);
    const IObject* pConst = pObject;
    const std::string strIID = wanted_iid(nCount, nPosition);
    for (auto _ : oState)
    {
        // The const object together with a const void* out argument selects the const overload,
        // which is the difference from BM_GetInterface.
        const void* pInterface = nullptr;
        tResult oResult = pConst->GetInterface(strIID.c_str(), pInterface);
        benchmark::DoNotOptimize(oResult);
        benchmark::DoNotOptimize(pInterface);
    }
    pObject->Destroy();
}

// Baseline: a hash map from identifier text to interface pointer.
void BM_UnorderedMapLookup(benchmark::State& oState)
{
    const int nCount = static_cast<int>(oState.range(0));
    const int nPosition = static_cast<int>(oState.range(1));
    std::unordered_map<std::string, void*> mapInterfaces;
    // Supplies distinct addresses as map values; the integers are not read. The size has to cover
    // the largest nCount, which is 12.
    static int aTargets[12];
    for (int nIndex = 0; nIndex < nCount; ++nIndex)
    {
        mapInterfaces.emplace(identifiers()[nIndex], &aTargets[nIndex]);
    }
    // Not const, so that DoNotOptimize() below can make the compiler assume the text changed on
    // each pass.
    std::string strIID = wanted_iid(nCount, nPosition);
    for (auto _ : oState)
    {
        // The key must be hashed on every lookup, as a fresh query would be.
        benchmark::DoNotOptimize(strIID);
        auto itFound = mapInterfaces.find(strIID);
        void* pInterface = itFound == mapInterfaces.end() ? nullptr : itFound->second;
        benchmark::DoNotOptimize(pInterface);
    }
}

// Baseline: the language's cross-cast from IObject to the wanted interface.
template <typename Target>
void dynamic_cast_lookup(benchmark::State& oState, int nCount)
{
    IObject* pObject = create(nCount);
    // Passing this second pointer through DoNotOptimize() hides from the compiler which class
    // create() returned; otherwise it might resolve the cast ahead of time.
    IObject* pSource = pObject;
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(pSource);
        Target* pInterface = dynamic_cast<Target*>(pSource);
        benchmark::DoNotOptimize(pInterface);
    }
    pObject->Destroy();
}

void lookup_arguments(benchmark::internal::Benchmark* pBenchmark)
{
    pBenchmark->ArgNames({"interfaces", "position"});
    // Registers 3 x 4 = 12 argument pairs per benchmark, for example {12, 1} for the middle of
    // twelve interfaces.
    for (int nCount : {1, 4, 12})
    {
        for (int nPosition : {First, Middle, Last, Missing})
        {
            pBenchmark->Args({nCount, nPosition});
        }
    }
}

BENCHMARK(BM_GetInterface)->Apply(lookup_arguments);
BENCHMARK(BM_GetInterfaceConst)->Apply(lookup_arguments);
BENCHMARK(BM_UnorderedMapLookup)->Apply(lookup_arguments);

// The target of dynamic_cast is a type and cannot come from Args(), so the macro writes one
// benchmark function per case. s_name becomes part of the function name and must be unique.
#define DYNAMIC_CAST_CASE(s_name, s_target, n_count)                                               \
    void BM_DynamicCast_##s_name(benchmark::State& oState)                                         \
    {                                                                                              \
        dynamic_cast_lookup<s_target>(oState, n_count);                                            \
    }                                                                                              \
    BENCHMARK(BM_DynamicCast_##s_name)

// The targets are matched by hand to wanted_index(). One interface has no middle or last case,
// since both would be index 0 again.
DYNAMIC_CAST_CASE(one_first, ISample, 1);
DYNAMIC_CAST_CASE(one_missing, IMissing, 1);
DYNAMIC_CAST_CASE(four_first, ISample, 4);
DYNAMIC_CAST_CASE(four_middle, IStreamType, 4);
DYNAMIC_CAST_CASE(four_last, ISampleStream, 4);
DYNAMIC_CAST_CASE(four_missing, IMissing, 4);
DYNAMIC_CAST_CASE(twelve_first, ISample, 12);
DYNAMIC_CAST_CASE(twelve_middle, IRunner, 12);
DYNAMIC_CAST_CASE(twelve_last, INamedGraphObject, 12);
DYNAMIC_CAST_CASE(twelve_missing, IMissing, 12);

} // namespace

BENCHMARK_MAIN();
