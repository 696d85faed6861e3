// The older DDL library's importer on generated documents of 100, 1,000 and
// 10,000 structs of 10 elements (nine of predefined types, bit fields and
// big-endian ones among them, and one of the struct that follows in the
// document, a forward reference). Struct names come in a shuffled order.
//
// ImportText: SetXML and CreatePartial over a default description, then the
// description destroyed: the road of DDL text from a stream type.
// CreatePartial: the import alone, over a document parsed once.
// Baselines in the same run: a plain Xerces-C DOM parse of the same text, and
// cDOM::FromString with a walk over every attribute of every element.
// Counter us_per_struct: time per struct, flat while the import is linear.
#include <vexo_ddl.h>

#include <vexo_util/std/dom.h>

#include <benchmark/benchmark.h>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

using namespace vexo_ddl;

// Zero-padded to six digits, so names below 1,000,000 have the same length: 42 becomes
// tStruct_000042. A struct's place in the text therefore says nothing about the length of its
// name.
std::string StructName(int nIndex)
{
    char aName[32];
    std::snprintf(aName, sizeof(aName), "tStruct_%06d", nIndex);
    return aName;
}

// Builds the text by appending the structs in shuffled order, each with a last element typed by
// the struct at the next position. With the order 2, 0, 1, struct 2 contains 0, 0 contains 1, and
// 1 ends the chain with tUInt8. The references form one chain through all structs, without a
// cycle.
std::string Document(int nStructs)
{
    std::vector<int> vecOrder(static_cast<size_t>(nStructs));
    for (int n = 0; n < nStructs; ++n)
    {
        vecOrder[static_cast<size_t>(n)] = n;
    }
    // The constant seed makes every call with the same size yield the same order, so the
    // benchmarks of one run work on identical text.
    std::shuffle(vecOrder.begin(), vecOrder.end(), std::mt19937(7));

    std::string strDoc = "<?xml version=\"1.0\" encoding=\"iso-8859-1\" standalone=\"no\"?>\n"
                         "<vexo:ddl xmlns:vexo=\"vexo\">\n <header><language_version>4.00</language_version>"
                         "<author>bench</author><date_creation>01.01.2024</date_creation>"
                         "<date_change>01.01.2024</date_change><description>generated</description></header>\n"
                         " <units/>\n <datatypes/>\n <enums/>\n <structs>\n";
    // The element loop below indexes this table with 0 to 8, so its bound and the number of
    // entries must change together.
    static const char* const s_aTypes[] = {"tUInt8", "tInt16", "tUInt32", "tFloat64", "tBool",
                                           "tInt32", "tUInt16", "tFloat32", "tInt64"};
    for (size_t nPos = 0; nPos < vecOrder.size(); ++nPos)
    {
        strDoc += "  <struct name=\"" + StructName(vecOrder[nPos]) + "\" version=\"1\" alignment=\"8\">\n";
        // Every element takes a slot of 8 bytes, as wide as the largest type in the table, so none
        // overlap: the nine start at 0, 8, up to 64, and "next" at 72.
        unsigned nBytepos = 0;
        for (int nElement = 0; nElement < 9; ++nElement)
        {
            char aElement[256];
            // Elements 0, 3 and 6 are big-endian; element 4, the tBool, is the one with a bit
            // position. The buffer must hold the whole line, since snprintf would cut off the
            // closing "/>" and leave malformed XML.
            std::snprintf(aElement, sizeof(aElement),
                          "   <element name=\"e%d\" type=\"%s\" arraysize=\"1\" bytepos=\"%u\" byteorder=\"%s\" "
                          "alignment=\"1\"%s/>\n",
                          nElement, s_aTypes[nElement], nBytepos, nElement % 3 == 0 ? "BE" : "LE",
                          nElement == 4 ? " bitpos=\"0\" numbits=\"1\"" : "");
            strDoc += aElement;
            nBytepos += 8;
        }
        // The last struct has no successor and takes a predefined type, which ends the chain.
        const std::string strNext =
            nPos + 1 < vecOrder.size() ? StructName(vecOrder[nPos + 1]) : std::string("tUInt8");
        strDoc += "   <element name=\"next\" type=\"" + strNext + "\" arraysize=\"1\" bytepos=\"" +
                  std::to_string(nBytepos) + "\" byteorder=\"LE\" alignment=\"8\"/>\n  </struct>\n";
    }
    return strDoc + " </structs>\n <streams/>\n</vexo:ddl>\n";
}

// Generates each size once and keeps it until exit. The returned reference stays valid when other
// sizes are added, because std::map does not move its values. An empty string marks a size not yet
// generated; Document never returns one, as even zero structs give the header.
const std::string& CachedDocument(int nStructs)
{
    static std::map<int, std::string> s_mapDocuments;
    std::string& strDoc = s_mapDocuments[nStructs];
    if (strDoc.empty())
    {
        strDoc = Document(nStructs);
    }
    return strDoc;
}

// The static pointer owns the description, so callers borrow it and must not delete it. All
// imports of the process share this one instance.
const cDDLDescription* Reference()
{
    static const std::unique_ptr<cDDLDescription> s_pReference(cDDLDescription::CreateDefault(4.0, 1, true));
    return s_pReference.get();
}

// Must run after the timing loop, when iterations() holds the final count.
void Finish(benchmark::State& oState)
{
    const int nStructs = static_cast<int>(oState.range(0));
    oState.SetItemsProcessed(oState.iterations() * nStructs);
    oState.SetBytesProcessed(oState.iterations() * static_cast<int64_t>(CachedDocument(nStructs).size()));
    // The rate divides the value by the measured time and the inversion turns it over. Ten
    // iterations of 1,000 structs give 0.01; over 0.05 s that is 0.2, inverted 5 microseconds per
    // struct.
    oState.counters["us_per_struct"] = benchmark::Counter(
        static_cast<double>(oState.iterations()) * nStructs * 1e-6,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Complexity() fits its growth curve against this N.
    oState.SetComplexityN(nStructs);
}

void BM_ImportText(benchmark::State& oState)
{
    // Converted once before the loop, so the copy into a cString is not timed.
    const vexo_util::cString strXml(CachedDocument(static_cast<int>(oState.range(0))).c_str());
    for (auto _ : oState)
    {
        cDDLImporter oImporter(true, true);
        // The import runs only if the parse succeeded, because || stops at the first failure.
        if (oImporter.SetXML(strXml).IsFailed() || oImporter.CreatePartial(Reference(), 4.0).IsFailed())
        {
            oState.SkipWithError("import failed");
            break;
        }
        benchmark::DoNotOptimize(oImporter.GetDDL());
        oImporter.DestroyDDL();
    }
    Finish(oState);
}

// Parses before the loop and reuses the importer, so each pass depends on the parsed document
// outliving DestroyDDL.
void BM_CreatePartial(benchmark::State& oState)
{
    cDDLImporter oImporter(true, true);
    if (oImporter.SetXML(CachedDocument(static_cast<int>(oState.range(0))).c_str()).IsFailed())
    {
        oState.SkipWithError("parse failed");
        return;
    }
    for (auto _ : oState)
    {
        if (oImporter.CreatePartial(Reference(), 4.0).IsFailed())
        {
            oState.SkipWithError("import failed");
            break;
        }
        benchmark::DoNotOptimize(oImporter.GetDDL());
        // Destroys this pass's description before the next CreatePartial; its cost is part of the
        // measured time.
        oImporter.DestroyDDL();
    }
    Finish(oState);
}

void BM_XercesDomParse(benchmark::State& oState)
{
    // Xerces-C must be initialized before a parser is constructed. The static runs this once,
    // though the function is entered for several sizes.
    static const bool s_bInitialized = [] {
        xercesc::XMLPlatformUtils::Initialize();
        return true;
    }();
    (void)s_bInitialized;
    const std::string& strDoc = CachedDocument(static_cast<int>(oState.range(0)));
    for (auto _ : oState)
    {
        // The parser owns the document it builds, so its destruction at the end of each pass is
        // timed too.
        xercesc::XercesDOMParser oParser;
        oParser.setDoNamespaces(false);
        // The source reads the cached string in place and does not take ownership of it.
        xercesc::MemBufInputSource oSource(reinterpret_cast<const XMLByte*>(strDoc.data()), strDoc.size(), "bench");
        oParser.parse(oSource);
        if (oParser.getErrorCount() != 0 || oParser.getDocument() == nullptr)
        {
            oState.SkipWithError("parse failed");
            break;
        }
        benchmark::DoNotOptimize(oParser.getDocument()->getDocumentElement());
    }
    Finish(oState);
}

// Adds up name and value lengths depth first, so every attribute is really read: an element with
// the single attribute b="cd" gives 3. The recursion is as deep as the nesting of the elements.
size_t WalkAttributes(const vexo_util::cDOMElement& oElement)
{
    size_t szLength = 0;
    for (const auto& oAttribute : oElement.GetAttributes())
    {
        szLength += oAttribute.first.GetLength() + oAttribute.second.GetLength();
    }
    for (const vexo_util::cDOMElement& oChild : oElement.GetChildren())
    {
        szLength += WalkAttributes(oChild);
    }
    return szLength;
}

void BM_DomFromStringAndWalk(benchmark::State& oState)
{
    const std::string& strDoc = CachedDocument(static_cast<int>(oState.range(0)));
    for (auto _ : oState)
    {
        vexo_util::cDOM oDom;
        if (oDom.FromString(strDoc.c_str(), true).IsFailed())
        {
            oState.SkipWithError("parse failed");
            break;
        }
        // Consuming the sum keeps the compiler from dropping the walk.
        benchmark::DoNotOptimize(WalkAttributes(oDom.GetRoot()));
    }
    Finish(oState);
}

#ifdef NDEBUG
constexpr int s_nMostStructs = 10000;
#else
// Debug builds (the brief smoke run of the test command, under sanitizers)
// stop at 1,000 structs; their timings mean nothing anyway.
constexpr int s_nMostStructs = 1000;
#endif

// RangeMultiplier has to precede Range, which expands the sizes at once: 100, 1,000 and 10,000
// with the larger limit.
#define VEXO_DDL_IMPORT_SIZES                                                                                          \
    RangeMultiplier(10)->Range(100, s_nMostStructs)->Unit(benchmark::kMillisecond)->Complexity()

BENCHMARK(BM_ImportText)->VEXO_DDL_IMPORT_SIZES;
BENCHMARK(BM_CreatePartial)->VEXO_DDL_IMPORT_SIZES;
BENCHMARK(BM_XercesDomParse)->VEXO_DDL_IMPORT_SIZES;
BENCHMARK(BM_DomFromStringAndWalk)->VEXO_DDL_IMPORT_SIZES;

} // namespace

BENCHMARK_MAIN();
