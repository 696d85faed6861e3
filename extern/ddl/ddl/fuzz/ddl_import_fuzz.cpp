// Fuzzes the importer and what stands on it: the bytes are loaded as DDL
// text, imported whole in normal and in full-check mode and as a fragment
// against a default description. Every failure must carry a message;
// nothing may leak. Each struct and stream of a whole import is written
// back with the writer and a codec factory is built from what was written
// (and one from the struct itself), with a decoder and a transform over an
// empty sample.
#include "fuzz_support.h"

#include <ddl.h>

#include <ku_util/logging/logging.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

/// A failed import explains itself: its result carries the newest error
/// message, or the importer holds one.
void checkFailure(const ddl::Result& result, const ddl::DDLImporter& importer)
{
    if (ku_util::result::isOk(result))
    {
        return;
    }
    if (std::string(result.getDescription()).empty() || importer.getLastErrorDesc().empty())
    {
        std::abort();
    }
}

/// Decodes an empty sample through the factory and converts it: any
/// outcome but a crash, a leak or undefined behaviour is fine here (the
/// codec's own fuzz target checks results).
void exerciseFactory(const ddl::CodecFactory& factory)
{
    std::vector<uint8_t> sample(std::max(factory.getStaticBufferSize(ddl::deserialized),
                                         factory.getStaticBufferSize(ddl::serialized)) +
                                64);
    for (const ddl::DataRepresentation source : {ddl::deserialized, ddl::serialized})
    {
        const ddl::Decoder decoder = factory.makeDecoderFor(sample.data(), sample.size(), source);
        const ddl::DataRepresentation target =
            source == ddl::deserialized ? ddl::serialized : ddl::deserialized;
        std::vector<uint8_t> converted(decoder.getBufferSize(target));
        ddl::Codec codec = decoder.makeCodecFor(converted.data(), converted.size(), target);
        ddl::serialization::transform(decoder, codec);
    }
}

void writeAndRead(const ddl::DDLDescription& description, const std::string& target,
                  const std::string& struct_name, ddl_fuzz::ElementEstimate& estimate,
                  const ddl::DDLComplex* type)
{
    ddl::DDLResolver resolver(target);
    const ddl::Result written = resolver.visitDDL(&description);
    const std::string xml = resolver.getResolvedXML();
    if (ku_util::result::isFailed(written) || type == nullptr ||
        estimate.of(type) > ddl_fuzz::max_fuzzed_elements)
    {
        return;
    }
    exerciseFactory(ddl::CodecFactory(struct_name.c_str(), xml.c_str()));
}

void exercise(const ddl::DDLDescription& description)
{
    ddl_fuzz::ElementEstimate estimate;
    for (const ddl::DDLComplex* ddl_struct : description.getStructs())
    {
        if (estimate.of(ddl_struct) <= ddl_fuzz::max_fuzzed_elements)
        {
            exerciseFactory(ddl::CodecFactory(ddl_struct));
        }
        writeAndRead(description, ddl_struct->getName(), ddl_struct->getName(), estimate,
                     ddl_struct);
    }
    for (const ddl::DDLStream* stream : description.getStreams())
    {
        writeAndRead(description, stream->getName(), stream->getType(), estimate,
                     stream->getTypeObject());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool silenced =
        (ku_util::logging::setLogger(ku_util::logging::Logger(nullptr)), true);
    (void)silenced;
    const std::string text(reinterpret_cast<const char*>(data), data != nullptr ? size : 0);

    ddl::DDLImporter importer(true, true);
    const ddl::Result loaded = importer.setXML(text);
    if (ku_util::result::isFailed(loaded))
    {
        if (loaded != ddl::ERR_OPEN_FAILED)
        {
            std::abort();
        }
        checkFailure(loaded, importer);
        return 0;
    }

    for (const bool full_check : {false, true})
    {
        importer.setFullCheckDescriptionMode(full_check);
        const ddl::Result result = importer.createNew(ddl::DDLVersion::ddl_version_invalid);
        checkFailure(result, importer);
        if (ku_util::result::isOk(result))
        {
            if (importer.getDDL() == nullptr)
            {
                std::abort();
            }
            exercise(*importer.getDDL());
        }
        importer.destroyDDL();
    }

    std::unique_ptr<ddl::DDLDescription> reference(ddl::DDLDescription::createDefault(1, true));
    if (!reference)
    {
        std::abort();
    }
    importer.setFullCheckDescriptionMode(false);
    const ddl::Result partial =
        importer.createPartial(reference.get(), ddl::DDLVersion::ddl_version_invalid);
    // Only "nothing imported" may come without a message.
    if (partial != ddl::ERR_UNKNOWN_FORMAT || !std::string(partial.getDescription()).empty())
    {
        checkFailure(partial, importer);
    }
    // The fragment may point into the reference: it goes first.
    importer.destroyDDL();

    // The codec factory's own import of the text.
    std::unique_ptr<ddl::DDLDescription> parsed;
    const ddl::Result got = ddl::getDDL(text.c_str(), parsed);
    if (ku_util::result::isOk(got) != (parsed != nullptr))
    {
        std::abort();
    }
    return 0;
}
