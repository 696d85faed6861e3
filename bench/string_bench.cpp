// cString against std::string doing the same work: copies of a short text
// (kept inside the object) and of a long text (on the heap), and appending.
#include <vexo_util/core/string.h>

#include <benchmark/benchmark.h>

#include <string>

namespace
{

using vexo_util::cString;

const std::string& ShortText()
{
    static const std::string strText(40, 's'); // fits the 64 characters in the object
    return strText;
}

const std::string& LongText()
{
    static const std::string strText(1000, 'l');
    return strText;
}

constexpr const tChar* kPiece = "0123456789abcdef";
constexpr int kAppends = 64;

template <typename STRING>
void CopyText(benchmark::State& oState, const std::string& strText)
{
    const STRING strSource(strText.c_str());
    for (auto _ : oState)
    {
        STRING strCopy(strSource);
        benchmark::DoNotOptimize(strCopy);
        benchmark::ClobberMemory();
    }
    oState.SetBytesProcessed(static_cast<int64_t>(oState.iterations() * strText.size()));
}

void BM_CopyShort_cString(benchmark::State& oState)
{
    CopyText<cString>(oState, ShortText());
}

void BM_CopyShort_StdString(benchmark::State& oState)
{
    CopyText<std::string>(oState, ShortText());
}

void BM_CopyLong_cString(benchmark::State& oState)
{
    CopyText<cString>(oState, LongText());
}

void BM_CopyLong_StdString(benchmark::State& oState)
{
    CopyText<std::string>(oState, LongText());
}

// Builds a 1024-character text from 64 pieces, starting from an empty string.
template <typename STRING>
void AppendPieces(benchmark::State& oState)
{
    const STRING strPiece(kPiece);
    for (auto _ : oState)
    {
        STRING strResult;
        for (int nIdx = 0; nIdx < kAppends; ++nIdx)
        {
            strResult += strPiece;
        }
        benchmark::DoNotOptimize(strResult);
        benchmark::ClobberMemory();
    }
    oState.SetItemsProcessed(static_cast<int64_t>(oState.iterations() * kAppends));
}

void BM_Append_cString(benchmark::State& oState)
{
    AppendPieces<cString>(oState);
}

void BM_Append_StdString(benchmark::State& oState)
{
    AppendPieces<std::string>(oState);
}

} // namespace

BENCHMARK(BM_CopyShort_cString);
BENCHMARK(BM_CopyShort_StdString);
BENCHMARK(BM_CopyLong_cString);
BENCHMARK(BM_CopyLong_StdString);
BENCHMARK(BM_Append_cString);
BENCHMARK(BM_Append_StdString);

BENCHMARK_MAIN();
