// Fuzzes the decoders, codecs and the transform with sample bytes for the
// structs of the example descriptions (examples/ddl). The first byte picks
// the struct (files in name order, structs in name order), the second the
// representation of the sample (bit 0: deserialized), the rest is the
// sample. A sample that decodes is converted into the other representation,
// back, and once more: the two results in the other representation must be
// equal wherever no two fields share serialized bits.
#include "fuzz_support.h"

#include <ddl.h>

#include <ku_util/logging/logging.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

std::vector<std::string> exampleFiles()
{
    std::vector<std::string> files;
    if (DIR* directory = opendir(DDL_EXAMPLES_DIR))
    {
        while (const dirent* entry = readdir(directory))
        {
            const std::string name = entry->d_name;
            if (name.size() > 12 && name.compare(name.size() - 12, 12, ".description") == 0)
            {
                files.push_back(std::string(DDL_EXAMPLES_DIR) + "/" + name);
            }
        }
        closedir(directory);
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<ddl::CodecFactory> loadFactories()
{
    std::vector<ddl::CodecFactory> factories;
    for (const std::string& file : exampleFiles())
    {
        ddl::DDLImporter importer(true, true);
        if (ku_util::result::isFailed(importer.setFile(ku_util::filesystem::Path(file))) ||
            ku_util::result::isFailed(importer.createNew()))
        {
            std::abort();
        }
        for (const ddl::DDLComplex* ddl_struct : importer.getDDL()->getStructs())
        {
            ddl::CodecFactory factory(ddl_struct);
            if (ku_util::result::isOk(factory.isValid()))
            {
                factories.push_back(factory);
            }
        }
        importer.destroyDDL();
    }
    if (factories.empty())
    {
        std::abort();
    }
    return factories;
}

/// Whether two fields share serialized bits: converting back then keeps
/// only the last one written.
bool overlaps(const ddl::Decoder& decoder)
{
    std::vector<std::pair<uint64_t, uint64_t>> ranges;
    for (size_t index = 0; index < decoder.getElementCount(); ++index)
    {
        const ddl::StructLayoutElement* element = decoder.getLayoutElement(index);
        ranges.emplace_back(element->serialized.bit_offset,
                            element->serialized.bit_offset + element->serialized.bit_size);
    }
    std::sort(ranges.begin(), ranges.end());
    for (size_t index = 1; index < ranges.size(); ++index)
    {
        if (ranges[index].first < ranges[index - 1].second)
        {
            return true;
        }
    }
    return false;
}

/// Converts into a new buffer of the other representation.
std::vector<uint8_t> convert(const ddl::Decoder& decoder, ddl::DataRepresentation target)
{
    std::vector<uint8_t> converted(decoder.getBufferSize(target));
    ddl::Codec codec = decoder.makeCodecFor(converted.data(), converted.size(), target);
    if (ku_util::result::isFailed(codec.isValid()) ||
        ku_util::result::isFailed(ddl::serialization::transform(decoder, codec)))
    {
        std::abort();
    }
    return converted;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool silenced =
        (ku_util::logging::setLogger(ku_util::logging::Logger(nullptr)), true);
    (void)silenced;
    static const std::vector<ddl::CodecFactory> factories = loadFactories();
    if (data == nullptr || size < 2)
    {
        return 0;
    }
    const ddl::CodecFactory& factory = factories[data[0] % factories.size()];
    const ddl::DataRepresentation source =
        (data[1] & 1) != 0 ? ddl::deserialized : ddl::serialized;
    const ddl::DataRepresentation target =
        source == ddl::deserialized ? ddl::serialized : ddl::deserialized;
    const std::vector<uint8_t> sample(data + 2, data + size);

    const ddl::Decoder decoder = factory.makeDecoderFor(sample.data(), sample.size(), source);
    if (ku_util::result::isFailed(decoder.isValid()))
    {
        return 0;
    }
    const std::vector<uint8_t> first = convert(decoder, target);
    const ddl::Decoder over_first(decoder, first.data(), first.size(), target);
    const std::vector<uint8_t> back = convert(over_first, source);
    const ddl::Decoder over_back(decoder, back.data(), back.size(), source);
    const std::vector<uint8_t> second = convert(over_back, target);
    if (first != second && !overlaps(decoder))
    {
        std::abort();
    }
    return 0;
}
