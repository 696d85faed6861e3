// The media-description library and the older DDL resolver.
//
// Element read: the value of the last element of a flat struct of 10, 100
// and 1000 tUInt32 elements, through a decoder by index and by full name
// (a linear scan of the names), against memcpy at the known offset.
//
// Compatibility: "vexo/default" types with the same struct name and text
// (compared as text, nothing parsed) against a renamed struct of the same
// layout (both texts imported and compared).
//
// Resolver: a chain of 100 and 1000 structs, each holding the next, written
// with everything it needs, against a plain writer that walks the same
// description with a hash set of the written names.
#include <vexomediadescription.h>
#include <vexo_ddl.h>

#include "../src/libraries/mediadescription/test/support/plain_type.h"

#include <vexostreaming3/sample.h>
#include <vexostreaming3/streamtype.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_set>

namespace
{

using namespace vexo::mediadescription;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;

// Builds a struct of nElements members named "e0" to "e(n-1)", all sharing one tUInt32 type object
// of size 4. The same arguments give the same description each time, which the compatibility
// benchmarks rely on when they need two equal texts.
flash::structure<void> flat_struct(const char* strName, int nElements)
{
    const auto pInt = vexo_mediadescription_test::plain("tUInt32", 4, 4);
    flash::structure<void> oStruct(strName, 0);
    for (int n = 0; n < nElements; ++n)
    {
        oStruct.Add("e" + std::to_string(n), 1, 0, -1, true, pInt);
    }
    return oStruct;
}

// Holds what both read benchmarks need: the codec factory for the struct, one sample and the last
// element's name and index. nElements must be at least 1, since strLast and nLast are derived from
// nElements - 1.
struct tReadFixture
{
    explicit tReadFixture(int nElements)
        : oFactory(flat_struct("tFlat", nElements)), pSample(make_object_ptr<vexo::streaming::ant::cSample>()),
          strLast("e" + std::to_string(nElements - 1)), nLast(static_cast<tSize>(nElements - 1))
    {
        // Stores 42 in the last element, addressed by name, so the sample already holds a written
        // value when a benchmark makes its decoder on it.
        auto oCodec = oFactory.MakeCodecFor(*pSample, vexo_ddl::deserialized);
        oCodec.SetElementValue(strLast.c_str(), vexo_util::cVariant(tUInt32(42)));
    }

    flash::cSampleCodecFactory oFactory;
    object_ptr<vexo::streaming::ant::ISample> pSample;
    // Name and index denote the same element: for 1000 elements they are "e999" and 999, so both
    // benchmarks read the same value.
    std::string strLast;
    tSize nLast;
};

void BM_ReadByIndex(benchmark::State& oState)
{
    tReadFixture oFixture(static_cast<int>(oState.range(0)));
    // Made before the loop, so the timing covers the element access and not the setup of the
    // decoder.
    const auto oDecoder = oFixture.oFactory.MakeDecoderFor(*oFixture.pSample);
    for (auto _ : oState)
    {
        // Hands the result to the benchmark library as used; otherwise the optimizer could drop
        // the read.
        benchmark::DoNotOptimize(oDecoder.GetElementValue(oFixture.nLast));
    }
}
BENCHMARK(BM_ReadByIndex)->Arg(10)->Arg(100)->Arg(1000);

void BM_ReadByName(benchmark::State& oState)
{
    tReadFixture oFixture(static_cast<int>(oState.range(0)));
    const auto oDecoder = oFixture.oFactory.MakeDecoderFor(*oFixture.pSample);
    for (auto _ : oState)
    {
        // Asking for the last name makes a front-to-back scan pass every other name first, so the
        // cost grows with the element count.
        benchmark::DoNotOptimize(oDecoder.GetElementValue(oFixture.strLast.c_str()));
    }
}
BENCHMARK(BM_ReadByName)->Arg(10)->Arg(100)->Arg(1000);

void BM_BaselineMemcpyAtOffset(benchmark::State& oState)
{
    // The count must be at least 1, because back() on an empty vector is undefined.
    std::vector<tUInt32> vecBuffer(static_cast<size_t>(oState.range(0)), 0);
    vecBuffer.back() = 42;
    // Byte offset of the last element: for 10 elements, 9 * 4 = 36.
    const size_t nOffset = (vecBuffer.size() - 1) * sizeof(tUInt32);
    for (auto _ : oState)
    {
        tUInt32 nValue = 0;
        std::memcpy(&nValue, reinterpret_cast<const char*>(vecBuffer.data()) + nOffset, sizeof(nValue));
        benchmark::DoNotOptimize(nValue);
    }
}
BENCHMARK(BM_BaselineMemcpyAtOffset)->Arg(10)->Arg(100)->Arg(1000);

void BM_IsCompatibleSameText(benchmark::State& oState)
{
    // Two separate calls give two type objects with equal text, so the comparison doesn't work on
    // one object passed twice.
    const auto pExpected = flash::create_vexo_default_stream_type(flat_struct("tFlat", 10));
    const auto pChecked = flash::create_vexo_default_stream_type(flat_struct("tFlat", 10));
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(vexo::streaming::flash::is_compatible(*pChecked, *pExpected));
    }
}
BENCHMARK(BM_IsCompatibleSameText);

void BM_IsCompatibleLayoutCompare(benchmark::State& oState)
{
    const auto pExpected = flash::create_vexo_default_stream_type(flat_struct("tFlat", 10));
    // Only the struct name differs; the ten elements and their types are the same as in pExpected,
    // so the texts differ while the layouts agree.
    const auto pChecked = flash::create_vexo_default_stream_type(flat_struct("tRenamed", 10));
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(vexo::streaming::flash::is_compatible(*pChecked, *pExpected));
    }
}
BENCHMARK(BM_IsCompatibleLayoutCompare);

/// s0 holds s1 holds ... s(n-1), which holds a tUInt32.
std::unique_ptr<vexo_ddl::cDDLDescription> chain(int nStructs)
{
    std::ostringstream oText;
    oText << "<vexo:ddl><header><language_version>4.00</language_version><author>b</author>"
             "<date_creation>01.01.2020</date_creation><date_change>01.01.2020</date_change>"
             "<description>d</description></header><units/><datatypes/><enums/><structs>";
    for (int n = 0; n < nStructs; ++n)
    {
        // Each struct names its successor and the last one ends the chain: with 3 structs, s0 has
        // type s1, s1 has type s2 and s2 has type tUInt32. A struct is therefore referred to
        // before its own definition appears in the text.
        const std::string strType = n + 1 < nStructs ? "s" + std::to_string(n + 1) : "tUInt32";
        oText << "<struct name=\"s" << n << "\" version=\"1\" alignment=\"4\"><element name=\"v\" type=\"" << strType
              << "\" bytepos=\"0\" byteorder=\"LE\" alignment=\"4\" arraysize=\"1\"/></struct>";
    }
    oText << "</structs><streams/></vexo:ddl>";
    // The text has to be set before CreateNew builds the description from it. The unique_ptr then
    // owns the result, and callers test it for null before use.
    vexo_ddl::cDDLImporter oImporter(true, true);
    oImporter.SetXML(oText.str().c_str());
    oImporter.CreateNew(0);
    return std::unique_ptr<vexo_ddl::cDDLDescription>(oImporter.GetDDL());
}

void BM_ResolveChain(benchmark::State& oState)
{
    const auto pDescription = chain(static_cast<int>(oState.range(0)));
    if (!pDescription)
    {
        oState.SkipWithError("no description");
        return;
    }
    // One resolver serves all iterations, so each VisitDDL resolves "s0" again on an object that
    // has been used before.
    vexo_ddl::cDDLResolver oResolver("s0");
    for (auto _ : oState)
    {
        if (oResolver.VisitDDL(pDescription.get()).IsFailed())
        {
            oState.SkipWithError("resolve failed");
            // SkipWithError only records the error; the break is what leaves the loop.
            break;
        }
        benchmark::DoNotOptimize(oResolver.GetResolvedXML());
    }
}
BENCHMARK(BM_ResolveChain)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Writes a struct and, recursively, the structs its elements use. A nested struct is appended
// right after the element that needs it, before the outer closing tag. The recursion goes one
// level deeper per link, so a chain of 1000 reaches a depth of 1000.
void write_struct(const vexo_ddl::cDDLComplex& oStruct, std::unordered_set<std::string>& oWritten, std::string& strOut)
{
    // The name is entered before the elements are visited, so a struct reached twice is written
    // once, and a struct that led back to itself would end the recursion here.
    if (!oWritten.insert(oStruct.GetName().GetPtr()).second)
    {
        return;
    }
    strOut += "<struct name=\"";
    strOut += oStruct.GetName().GetPtr();
    strOut += "\">";
    for (const vexo_ddl::cDDLElement* poElement : oStruct.GetElements())
    {
        strOut += "<element name=\"";
        strOut += poElement->GetName().GetPtr();
        strOut += "\" type=\"";
        strOut += poElement->GetType().GetPtr();
        strOut += "\"/>";
        // The cast picks out struct types. Other types that have a type object only have their
        // name recorded, and an element without a type object adds nothing further.
        if (const auto* poNested = dynamic_cast<const vexo_ddl::cDDLComplex*>(poElement->GetTypeObject()))
        {
            write_struct(*poNested, oWritten, strOut);
        }
        else if (poElement->GetTypeObject() != nullptr)
        {
            oWritten.insert(poElement->GetType().GetPtr());
        }
    }
    strOut += "</struct>";
}

void BM_BaselineHashSetWriter(benchmark::State& oState)
{
    const auto pDescription = chain(static_cast<int>(oState.range(0)));
    // Folds a failed import and a missing "s0" into one null check.
    const vexo_ddl::cDDLComplex* poTarget = pDescription ? pDescription->GetStructByName("s0") : nullptr;
    if (poTarget == nullptr)
    {
        oState.SkipWithError("no description");
        return;
    }
    for (auto _ : oState)
    {
        // Set and text must start empty in each pass: with "s0" left in the set, write_struct
        // would return at once and the loop would time nothing.
        std::unordered_set<std::string> oWritten;
        std::string strOut;
        write_struct(*poTarget, oWritten, strOut);
        benchmark::DoNotOptimize(strOut);
    }
}
BENCHMARK(BM_BaselineHashSetWriter)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
