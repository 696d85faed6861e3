// The descriptions of examples/ddl: each imports in full-check mode, each
// struct the writer accepts survives the trip through the writer and the
// codec factory, and samples converted there and back keep every field
// (checked against a hand-written reading of the fields). Also the calls
// the DAT file layer makes, in its order.
#include "codec_oracle.h"

#include <ddl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

using namespace ddl;
using ku_util::result::SUCCESS;

// Returns full paths, or an empty list when the directory cannot be opened. Callers have to check
// that something was found, because a loop over an empty list would pass without testing anything.
std::vector<std::string> exampleFiles()
{
    std::vector<std::string> files;
    DIR* directory = opendir(DDL_EXAMPLES_DIR);
    if (directory == nullptr)
    {
        return files;
    }
    while (const dirent* entry = readdir(directory))
    {
        // The name is copied at once, since the entry belongs to the directory stream and a later
        // readdir may overwrite it.
        const std::string name = entry->d_name;
        const std::string suffix = ".description";
        // The strict comparison skips a file called just ".description", and it also keeps the
        // subtraction from wrapping around for names shorter than the suffix.
        if (name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        {
            files.push_back(std::string(DDL_EXAMPLES_DIR) + "/" + name);
        }
    }
    closedir(directory);
    // readdir gives no fixed order. Sorting keeps the run repeatable, because the conversion test
    // hands out its random seeds in the order in which the files come.
    std::sort(files.begin(), files.end());
    return files;
}

/// A full-check import of a file; its description goes with it.
struct ImportedFile
{
    explicit ImportedFile(const std::string& file) : importer(true, true)
    {
        importer.setFullCheckDescriptionMode(true);
        // The result holds the first step that fails: if setFile fails, createNew is not called
        // and its answer cannot hide the cause.
        result = importer.setFile(ku_util::filesystem::Path(file));
        if (ku_util::result::isOk(result))
        {
            result = importer.createNew(DDLVersion::ddl_version_invalid);
        }
    }
    // Pointers obtained through importer.getDDL() are usable only while this object lives, so
    // tests keep it in scope for as long as they walk the description.
    ~ImportedFile() { importer.destroyDDL(); }

    // Collects only messages of severity error, in the importer's order. Other messages do not
    // count, so a file that merely causes warnings still yields an empty list.
    std::vector<std::string> errors() const
    {
        std::vector<std::string> texts;
        for (const ImporterMsg& message : importer.getAllMessages())
        {
            if (message.severity == error)
            {
                texts.push_back(message.text);
            }
        }
        return texts;
    }

    DDLImporter importer;
    Result result;
};

// Compares two layouts built independently, one from the description and one from the written XML.
// Enums are compared by presence only, constants by presence and value, since the pointers
// themselves may differ.
void expectSameLayout(const StructLayoutElement& lhs, const StructLayoutElement& rhs)
{
    EXPECT_EQ(lhs.name, rhs.name);
    EXPECT_EQ(lhs.type, rhs.type);
    EXPECT_EQ(lhs.deserialized.bit_offset, rhs.deserialized.bit_offset);
    EXPECT_EQ(lhs.deserialized.bit_size, rhs.deserialized.bit_size);
    EXPECT_EQ(lhs.serialized.bit_offset, rhs.serialized.bit_offset);
    EXPECT_EQ(lhs.serialized.bit_size, rhs.serialized.bit_size);
    EXPECT_EQ(lhs.byte_order, rhs.byte_order);
    EXPECT_EQ(lhs.enums == nullptr, rhs.enums == nullptr);
    EXPECT_EQ(lhs.constant == nullptr, rhs.constant == nullptr);
    // A mismatch in the expectation above does not stop the function, so both pointers are tested
    // again before they are dereferenced.
    if (lhs.constant != nullptr && rhs.constant != nullptr)
    {
        EXPECT_EQ(*lhs.constant, *rhs.constant);
    }
}

/// A serialized sample of random bytes whose array sizes are set to 2.
std::vector<uint8_t> randomSample(const std::shared_ptr<const StructLayout>& layout,
                                  unsigned seed)
{
    std::vector<uint8_t> sample(512);
    // The generator is seeded by the caller, so a failing struct gets the same bytes on the next
    // run.
    std::mt19937 random(seed);
    for (uint8_t& byte : sample)
    {
        byte = static_cast<uint8_t>(random());
    }
    // The codec writes straight into the sample in its serialized form. It covers the static
    // elements, which is where the array sizes are looked up.
    StaticCodec sizes(layout, sample.data(), sample.size(), serialized);
    for (const DynamicStructLayoutElement& element : layout->getDynamicElements())
    {
        size_t index = 0;
        // Only arrays whose length comes from another element need this. Left random, a one-byte
        // size could be as high as 255 and call for more data than the 512 bytes hold; with 2,
        // each such array still has more than one element to convert.
        if (element.isDynamicArray() &&
            ku_util::result::isOk(access_element::find_index(sizes, element.size_element_name, index)))
        {
            EXPECT_EQ(sizes.setElementValue(index, ku_util::variant::Variant(uint8_t(2))),
                      SUCCESS);
        }
    }
    return sample;
}

/// Each element of the deserialized buffer holds what the oracle reads from
/// the serialized one.
void expectFieldsConverted(const Decoder& positions, const std::vector<uint8_t>& packed,
                           const std::vector<uint8_t>& values)
{
    // The decoder supplies only the element positions, which already take the array sizes of the
    // sample into account. The bytes compared come from the two buffers.
    for (size_t index = 0; index < positions.getElementCount(); ++index)
    {
        const StructLayoutElement& element = *positions.getLayoutElement(index);
        SCOPED_TRACE(element.name);
        const uint64_t bits = ddl_test::oracleBits(packed.data(), element.serialized.bit_offset,
                                                   element.serialized.bit_size, element.byte_order);
        // Eight bytes hold the widest value the oracle can deliver from its 64 bits.
        uint8_t expected[8] = {};
        ddl_test::oracleValue(element, bits, expected);
        // Deserialized positions are given in bits but compared as whole bytes: a 16-bit value at
        // bit offset 32 is checked at bytes 4 and 5.
        const size_t bytes = element.deserialized.bit_size / 8;
        // Stops before memcmp could read past the buffer. A failing ASSERT leaves only this
        // helper; the calling test goes on.
        ASSERT_LE(element.deserialized.bit_offset / 8 + bytes, values.size());
        // Comparing raw bytes also works for floating-point fields, where random bits may form a
        // NaN that would not equal itself as a number.
        EXPECT_EQ(std::memcmp(expected, values.data() + element.deserialized.bit_offset / 8, bytes),
                  0);
    }
}

/// Each field of the repacked buffer holds the bits of the original's (a
/// bool field true as 1).
void expectFieldsKept(const Decoder& positions, const std::vector<uint8_t>& original,
                      const std::vector<uint8_t>& repacked)
{
    // The comparison goes field by field, not over the whole buffer, because bits outside the
    // fields are random in the original while the repacked buffer started as zeros.
    for (size_t index = 0; index < positions.getElementCount(); ++index)
    {
        const StructLayoutElement& element = *positions.getLayoutElement(index);
        SCOPED_TRACE(element.name);
        const uint64_t before = ddl_test::oracleBits(
            original.data(), element.serialized.bit_offset, element.serialized.bit_size,
            element.byte_order);
        const uint64_t after = ddl_test::oracleBits(
            repacked.data(), element.serialized.bit_offset, element.serialized.bit_size,
            element.byte_order);
        // A bool keeps only its truth value on the way through the deserialized form: a serialized
        // 0x5A becomes true and is written back as 1, so the original bits cannot be expected.
        if (element.type == ku_util::variant::VT_Bool)
        {
            EXPECT_EQ(after, before != 0 ? 1u : 0u);
        }
        else
        {
            EXPECT_EQ(after, before);
        }
    }
}

TEST(DDLExamples, EveryExampleImportsInFullCheckMode)
{
    const std::vector<std::string> files = exampleFiles();
    // Without this, a missing or empty examples directory would let the loop pass with nothing
    // checked.
    ASSERT_FALSE(files.empty());
    // One default description of version 4.0 serves as the reference for the partial imports of
    // all files; it stays owned here and is passed as a plain pointer.
    std::unique_ptr<DDLDescription> reference(DDLDescription::createDefault(DDLVersion(4, 0), 1, true));
    for (const std::string& file : files)
    {
        SCOPED_TRACE(file);
        ImportedFile imported(file);
        EXPECT_EQ(imported.result, SUCCESS) << imported.result.getDescription();
        // Checked besides the result, so that an error message fails the test even if the import
        // as a whole answers success. Comparing with an empty list prints the texts on failure.
        EXPECT_EQ(imported.errors(), std::vector<std::string>());
        ASSERT_NE(imported.importer.getDDL(), nullptr);
        EXPECT_FALSE(imported.importer.getDDL()->getStructs().empty());
        EXPECT_FALSE(imported.importer.getDDL()->getStreams().empty());
        EXPECT_FALSE(imported.importer.hasUnknownObjects());

        // The same file is read a second time by a separate importer, now as a partial description
        // against the reference. This importer is not wrapped in ImportedFile, so its description
        // is destroyed by hand below.
        DDLImporter partial(true, true);
        ASSERT_EQ(partial.setFile(ku_util::filesystem::Path(file)), SUCCESS);
        EXPECT_EQ(partial.createPartial(reference.get(), DDLVersion(4, 0)), SUCCESS);
        partial.destroyDDL();
    }
}

TEST(DDLExamples, StructsSurviveTheWriterAndConvertThereAndBack)
{
    size_t accepted = 0;
    size_t refused = 0;
    // Raised once for each struct the writer accepts, so each gets different bytes.
    unsigned seed = 1;
    for (const std::string& file : exampleFiles())
    {
        SCOPED_TRACE(file);
        ImportedFile imported(file);
        ASSERT_EQ(imported.result, SUCCESS);
        const DDLDescription* description = imported.importer.getDDL();
        for (const DDLComplex* ddl_struct : description->getStructs())
        {
            SCOPED_TRACE(ddl_struct->getName());
            const CodecFactory original(ddl_struct);
            ASSERT_EQ(original.isValid(), SUCCESS) << original.isValid().getDescription();

            DDLResolver resolver(ddl_struct->getName());
            const Result written = resolver.visitDDL(description);
            // A refusal is a valid outcome here, but only with this code and this message. The
            // struct then skips the round trip, as there is no XML to build a codec from.
            if (ku_util::result::isFailed(written))
            {
                // Bit fields narrower than their data type are refused, by
                // name.
                EXPECT_EQ(written, ERR_INVALID_ARG);
                EXPECT_NE(std::string(written.getDescription()).find("cannot be written"),
                          std::string::npos);
                ++refused;
                continue;
            }
            ++accepted;
            const std::string xml = resolver.getResolvedXML();
            // This factory knows nothing but the struct name and the written XML, so any layout
            // detail lost by the writer shows up as a difference from the original factory.
            const CodecFactory resolved(ddl_struct->getName().c_str(), xml.c_str());
            ASSERT_EQ(resolved.isValid(), SUCCESS) << resolved.isValid().getDescription();
            ASSERT_EQ(resolved.getStaticElementCount(), original.getStaticElementCount());
            // These sizes cover the static part only. Elements behind or inside dynamic arrays are
            // compared further down, once a decoder has real array sizes to work with.
            for (const DataRepresentation representation : {deserialized, serialized})
            {
                EXPECT_EQ(resolved.getStaticBufferSize(representation),
                          original.getStaticBufferSize(representation));
            }

            std::shared_ptr<const StructLayout> layout = std::make_shared<const StructLayout>(
                ddl_struct);
            const std::vector<uint8_t> packed = randomSample(layout, seed++);
            // Both decoders read the same bytes and therefore see the same array sizes, which
            // makes their element lists comparable index by index.
            const Decoder from_original = original.makeDecoderFor(packed.data(), packed.size(),
                                                                  serialized);
            const Decoder from_resolved = resolved.makeDecoderFor(packed.data(), packed.size(),
                                                                  serialized);
            ASSERT_EQ(from_resolved.isValid(), SUCCESS);
            // Has to be an ASSERT: the loop below uses one decoder's count to index both.
            ASSERT_EQ(from_resolved.getElementCount(), from_original.getElementCount());
            for (size_t index = 0; index < from_original.getElementCount(); ++index)
            {
                expectSameLayout(*from_resolved.getLayoutElement(index),
                                 *from_original.getLayoutElement(index));
            }

            // The size comes from the decoder rather than the factory, because it has to include
            // the dynamic arrays of this sample.
            std::vector<uint8_t> values(from_resolved.getBufferSize(deserialized));
            Codec to_values = from_resolved.makeCodecFor(values.data(), values.size(), deserialized);
            ASSERT_EQ(serialization::transform(from_resolved, to_values), SUCCESS);
            expectFieldsConverted(from_resolved, packed, values);

            // The way back starts from the converted values, not from the packed bytes, so an
            // error in either direction shows up in the final comparison.
            const Decoder over_values(from_resolved, values.data(), values.size(), deserialized);
            std::vector<uint8_t> repacked(from_resolved.getBufferSize(serialized));
            Codec to_packed = over_values.makeCodecFor(repacked.data(), repacked.size(), serialized);
            ASSERT_EQ(serialization::transform(over_values, to_packed), SUCCESS);
            expectFieldsKept(from_resolved, packed, repacked);
        }
    }
    // Both branches must have been taken at least once. This also fails the test when no example
    // files were found.
    EXPECT_GT(accepted, 0u);
    EXPECT_GT(refused, 0u);
}

TEST(DDLExamples, TheCallsOfTheDatFileLayer)
{
    // Read the recording's description.
    DDLImporter importer(true, true);
    ASSERT_EQ(importer.setFile(ku_util::filesystem::Path(std::string(DDL_EXAMPLES_DIR) +
                                                         "/engine_control.description")),
              SUCCESS);
    ASSERT_EQ(importer.createNew(DDLVersion::ddl_version_invalid), SUCCESS);
    DDLDescription* description = importer.getDDL();
    const DDLStream* stream = description->getStreamByName("cylinders");
    ASSERT_NE(stream, nullptr);
    // The stream's entry is a reference to a struct; its type, not its own name, is what the
    // resolver and the codec factory need.
    const std::string struct_name = stream->getStructs()[0]->getType();
    EXPECT_EQ(struct_name, "tCylinderReadings");

    // Attach the description of the stream's struct.
    DDLResolver resolver;
    // This resolver was constructed without a name, so the target has to be set before the
    // description is visited.
    resolver.setTargetName(struct_name);
    resolver.visitDDL(description);
    const std::string attached = resolver.getResolvedXML();
    // From here on description and stream must not be used. The struct name and the XML were
    // copied into strings, and they are all that the factory needs.
    importer.destroyDDL();

    // Store a sample and read it back.
    const CodecFactory factory(struct_name.c_str(), attached.c_str());
    ASSERT_EQ(factory.isValid(), SUCCESS);
    // message_id, count 2, the checksum, then two cylinders of pressure and
    // knock.
    std::vector<uint8_t> sample(factory.getStaticBufferSize(deserialized) + 16, 0);
    {
        // At this point the buffer is all zeros, so the count is 0 and no cylinders exist yet.
        // This first codec only writes the constants and the count at index 1.
        Codec writer = factory.makeDecoderFor(sample.data(), sample.size())
                           .makeCodecFor(sample.data(), sample.size(), deserialized);
        ASSERT_EQ(writer.setConstants(), SUCCESS);
        ASSERT_EQ(writer.setElementValue(1, ku_util::variant::Variant(uint8_t(2))), SUCCESS);
    }
    // The decoder is created after the count is stored, since it derives the elements from it:
    // three leading elements plus two cylinders of two fields each give 7.
    Decoder decoder = factory.makeDecoderFor(sample.data(), sample.size(), deserialized);
    ASSERT_EQ(decoder.isValid(), SUCCESS);
    ASSERT_EQ(decoder.getElementCount(), 7u);
    Codec filler = decoder.makeCodecFor(sample.data(), sample.size(), deserialized);
    // Starts at 2 to leave the constant and the count alone. Each element gets 10 plus its index,
    // so the values 12 to 16 are all different and a swapped field would be noticed.
    for (size_t index = 2; index < 7; ++index)
    {
        ASSERT_EQ(filler.setElementValue(index, ku_util::variant::Variant(uint8_t(10 + index))),
                  SUCCESS);
    }
    std::vector<uint8_t> stored(decoder.getBufferSize(serialized));
    Codec store = decoder.makeCodecFor(stored.data(), stored.size(), serialized);
    ASSERT_EQ(serialization::transform(decoder, store), SUCCESS);
    EXPECT_EQ(stored.size(), 11u);
    // The first byte is the constant set by setConstants, the second the cylinder count.
    EXPECT_EQ(stored[0], 0x01);
    EXPECT_EQ(stored[1], 0x02);

    // The reader has only the stored bytes to go by, so the count in the second byte must lead it
    // to the same two cylinders.
    const Decoder reader = factory.makeDecoderFor(stored.data(), stored.size(), serialized);
    ASSERT_EQ(reader.isValid(), SUCCESS);
    std::vector<uint8_t> read(reader.getBufferSize(deserialized));
    Codec restore = reader.makeCodecFor(read.data(), read.size(), deserialized);
    ASSERT_EQ(serialization::transform(reader, restore), SUCCESS);
    // The sample was allocated with 16 spare bytes beyond the static size, so only as many bytes
    // as the restored buffer has are compared.
    EXPECT_EQ(read, std::vector<uint8_t>(sample.begin(), sample.begin() + read.size()));
    // This is the last element, index 6, which was filled with 10 + 6 = 16.
    EXPECT_EQ(access_element::get_value(restore, "cylinders[1].knock"),
              ku_util::variant::Variant(uint8_t(16)));
}

} // namespace
