// The newer DDL library's importer: createNew of generated documents of
// 100, 1,000 and 10,000 structs of ten elements each (a fifth of them named
// before their definition), against a plain pugixml parse of the same text
// with a walk over every element and attribute, in the same run. The
// counter "structs_per_second" shows whether the import stays linear.
#include <ddl.h>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstring>
#include <string>

namespace
{

// Builds the text in one pass. The enum comes first, so eMode is known by the time a struct names
// it.
std::string document(int structs)
{
    std::string text =
        "<?xml version=\"1.0\"?><vexo:ddl xmlns:vexo=\"vexo\"><header><language_version>4.00"
        "</language_version><author>bench</author><date_creation>20240101</date_creation>"
        "<date_change>20240101</date_change><description>import benchmark</description>"
        "</header><units/><datatypes/><enums><enum name=\"eMode\" type=\"tUInt8\"><element "
        "name=\"OFF\" value=\"0\"/><element name=\"ON\" value=\"1\"/></enum></enums><structs>";
    // Nine types for ten elements: element 9 wraps round to tUInt8 unless it is replaced by the
    // next struct.
    const char* const types[] = {"tUInt8", "tInt16", "tUInt32", "tFloat32", "tBool",
                                 "tUInt16", "tInt64", "eMode", "tFloat64"};
    for (int index = 0; index < structs; ++index)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "tStruct%06d", index);
        text += std::string("<struct name=\"") + name + "\" version=\"1\" alignment=\"4\">";
        for (int element = 0; element < 10; ++element)
        {
            std::string type = types[element % 9];
            // Applies to structs 0, 5, 10 and so on, except a last one with no successor. The
            // struct referred to is never itself a multiple of 5, so nesting stays one level deep.
            // With 100 structs there are 20 such references.
            if (element == 9 && index % 5 == 0 && index + 1 < structs)
            {
                // The next struct, defined later.
                char next[32];
                std::snprintf(next, sizeof(next), "tStruct%06d", index + 1);
                type = next;
            }
            // Gives each element an 8-byte slot, enough for the widest basic type. A nested struct
            // is larger but sits last, at byte 72, so it overlaps nothing.
            text += "<element name=\"e" + std::to_string(element) + "\" type=\"" + type +
                    "\" arraysize=\"1\" bytepos=\"" + std::to_string(element * 8) +
                    "\" byteorder=\"LE\" alignment=\"4\"/>";
        }
        text += "</struct>";
    }
    text += "</structs><streams/></vexo:ddl>";
    return text;
}

// Times the whole life of an import: making the importer, handing over the text, createNew and
// destroyDDL.
void BM_CreateNew(benchmark::State& state)
{
    const int structs = static_cast<int>(state.range(0));
    const std::string text = document(structs);
    for (auto _ : state)
    {
        ddl::DDLImporter importer(true, true);
        importer.setXML(text);
        if (ku_util::result::isFailed(importer.createNew()))
        {
            state.SkipWithError("import failed");
            break;
        }
        // Read before destroyDDL, and only once createNew has succeeded.
        benchmark::DoNotOptimize(importer.getDDL()->getStructs().size());
        importer.destroyDDL();
    }
    // The library multiplies the count by the iterations and divides by the time: 1,000 structs at
    // 2 ms each give 500,000 per second. A rate that holds from 100 to 10,000 structs means linear
    // growth.
    state.counters["structs_per_second"] = benchmark::Counter(
        static_cast<double>(structs), benchmark::Counter::kIsIterationInvariantRate);
}

// Recurses through the children and reads each attribute value to its end, so the baseline touches
// the data as well as parsing it. The extra 1 lets empty values count too.
size_t walk(const pugi::xml_node& node)
{
    size_t count = 0;
    for (const pugi::xml_attribute& attribute : node.attributes())
    {
        count += std::strlen(attribute.value()) + 1;
    }
    for (const pugi::xml_node& child : node.children())
    {
        count += walk(child);
    }
    return count;
}

void BM_PugixmlParseAndWalk(benchmark::State& state)
{
    const int structs = static_cast<int>(state.range(0));
    const std::string text = document(structs);
    for (auto _ : state)
    {
        pugi::xml_document parsed;
        // Parses a copy of the buffer, so the same text serves each iteration.
        parsed.load_buffer(text.data(), text.size());
        benchmark::DoNotOptimize(walk(parsed));
    }
    state.counters["structs_per_second"] = benchmark::Counter(
        static_cast<double>(structs), benchmark::Counter::kIsIterationInvariantRate);
}

// Keep the sizes equal in both lists, so that each import has a plain parse to compare with.
BENCHMARK(BM_CreateNew)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlParseAndWalk)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
