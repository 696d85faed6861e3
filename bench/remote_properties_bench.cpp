// The walk of a running session's property answer (1000 properties, every
// tenth with one nested property) against a plain cDOM parse and walk of
// the same text in the same run. VEXO_BENCH_SMOKE=1 picks 20 properties.
#include <vexomodelremoteconnect.h>

#include <vexo_util/std/dom.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace
{

using vexo::model::remote::cRemotePropertySubRepository;

int Count()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr ? 20 : 1000;
}

const std::string& Answer()
{
    static const std::string s_strText = []()
    {
        std::string strText = "<properties>";
        for (int n = 0; n < Count(); ++n)
        {
            const std::string strName = "p" + std::to_string(n);
            strText += "<property><name>" + strName + "</name><value>" + std::to_string(n) +
                       "</value><type>tInt32</type>";
            if (n % 10 == 0)
            {
                strText += "<properties><property><name>inner</name><value>1</value><type>tBool</type>"
                           "</property></properties>";
            }
            strText += "</property>";
        }
        return strText + "</properties>";
    }();
    return s_strText;
}

void BM_PropertyWalk(benchmark::State& oState)
{
    for (auto _ : oState)
    {
        std::size_t nReported = 0;
        cRemotePropertySubRepository::ParseProperties(
            Answer(), [&](const std::string& strPath, const std::string& strValue, const std::string& strType)
            { nReported += strPath.size() + strValue.size() + strType.size(); });
        benchmark::DoNotOptimize(nReported);
    }
}
BENCHMARK(BM_PropertyWalk)->Unit(benchmark::kMicrosecond);

void Visit(const vexo_util::cDOMElementList& lstElements, std::size_t& nReported)
{
    for (const vexo_util::cDOMElement& oElement : lstElements)
    {
        for (const vexo_util::cDOMElement& oChild : oElement.GetChildren())
        {
            if (oChild.GetName() == "properties")
            {
                Visit(oChild.GetChildren(), nReported);
            }
            else
            {
                nReported += oChild.GetData().GetLength();
            }
        }
    }
}

void BM_PlainDomWalk(benchmark::State& oState)
{
    for (auto _ : oState)
    {
        vexo_util::cDOM oDOM;
        static_cast<void>(oDOM.FromString(Answer().c_str(), false));
        std::size_t nReported = 0;
        Visit(oDOM.GetRoot().GetChildren(), nReported);
        benchmark::DoNotOptimize(nReported);
    }
}
BENCHMARK(BM_PlainDomWalk)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
