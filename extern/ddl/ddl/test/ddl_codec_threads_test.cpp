// One codec factory shared by eight threads, each decoding and converting
// samples of its own while the others do; and factories built on several
// threads at once.
#include "codec_support.h"
#include "run_together.h"

#include <ddl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace
{

using namespace ddl;
using ddl_test::ddlText;
using ddl_test::el;
using ddl_test::st;
using ku_util::variant::Variant;

// Drives one const codec factory from eight threads, and builds factories on eight threads side by
// side. Both tests use the description in text, whose tFrame holds an array as long as its own
// count field, and hand it to roundTrip, which fills a sample, packs it, unpacks it and compares
// the bytes. Buffers, decoders and codecs are local to a call of roundTrip, so threads share just
// text, the first test's factory and an atomic failure counter.
const std::string text = ddlText(
    st("tItem", el("id", "tUInt16", 0, "byteorder=\"BE\" alignment=\"2\"") +
                    el("bits", "tInt16", 2, "bitpos=\"3\" numbits=\"12\""),
       "alignment=\"2\"") +
    st("tFrame", el("count", "tUInt8", 0) +
                     el("items", "tItem", 1, "arraysize=\"count\" alignment=\"2\"") +
                     el("crc", "tUInt32", 0, "byteorder=\"BE\" alignment=\"4\""),
       "alignment=\"4\""),
    "", "4.00");

/// Converts one sample of count items there and back; true when every
/// value came back.
bool roundTrip(const CodecFactory& factory, uint8_t count, int seed)
{
    // Sized for the largest count; the decoder reads the count from it.
    std::vector<uint8_t> sample(64, 0);
    // Must be set before the decoder is made, as the layout depends on it. The tests pass at most
    // 5, and five items of two 16 bit values take 20 bytes.
    sample[0] = count;
    const Decoder sizing = factory.makeDecoderFor(sample.data(), sample.size(), deserialized);
    if (ku_util::result::isFailed(sizing.isValid()))
    {
        return false;
    }
    Codec writer = sizing.makeCodecFor(sample.data(), sample.size(), deserialized);
    // Skips element 0, the count: a new value there would no longer fit the layout writer was made
    // for.
    for (size_t index = 1; index < writer.getElementCount(); ++index)
    {
        // Lies between -1024 and 1023, which fits the 12 signed bits of bits. Seed 0 and index 1
        // give 7 - 1024 = -1017.
        const int16_t value = static_cast<int16_t>((seed * 31 + static_cast<int>(index) * 7) % 2048 - 1024);
        if (ku_util::result::isFailed(writer.setElementValue(index, Variant(value))))
        {
            return false;
        }
    }
    std::vector<uint8_t> packed(sizing.getBufferSize(serialized));
    Codec to_packed = sizing.makeCodecFor(packed.data(), packed.size(), serialized);
    // sizing looks at the sample that writer has filled meanwhile, so it can serve as the source.
    if (ku_util::result::isFailed(serialization::transform(sizing, to_packed)))
    {
        return false;
    }
    // Made from the packed bytes alone, so the item count must have survived the packing.
    const Decoder reader = factory.makeDecoderFor(packed.data(), packed.size(), serialized);
    std::vector<uint8_t> restored(reader.getBufferSize(deserialized));
    Codec to_values = reader.makeCodecFor(restored.data(), restored.size(), deserialized);
    if (ku_util::result::isFailed(reader.isValid()) ||
        ku_util::result::isFailed(serialization::transform(reader, to_values)))
    {
        return false;
    }
    // restored is just as long as this count needs, so the sample is cut to that length.
    return std::vector<uint8_t>(sample.begin(), sample.begin() + restored.size()) == restored;
}

TEST(DDLCodecThreads, EightThreadsDecodeThroughOneFactory)
{
    const CodecFactory factory("tFrame", text.c_str());
    ASSERT_TRUE(ku_util::result::isOk(factory.isValid()));
    std::atomic<int> failures{0};
    ddl_test::runTogether(8,
                          [&](size_t thread)
                          {
                              for (int round = 0; round < 200; ++round)
                              {
                                  // Gives 0 to 5, with 0 for an empty array. In round 0, threads 0
                                  // to 7 take 0, 1, 2, 3, 4, 5, 0, 1, so different layouts are
                                  // decoded at once.
                                  const uint8_t count = static_cast<uint8_t>((thread + round) % 6);
                                  // The seed differs for each pair of round and thread (round 2 on
                                  // thread 3 gives 19), so samples of equal count still hold
                                  // different values.
                                  if (!roundTrip(factory, count, round * 8 + static_cast<int>(thread)))
                                  {
                                      ++failures;
                                  }
                              }
                          });
    EXPECT_EQ(failures.load(), 0);
}

TEST(DDLCodecThreads, FactoriesAreBuiltOnSeveralThreadsAtOnce)
{
    std::atomic<int> failures{0};
    ddl_test::runTogether(8,
                          [&](size_t thread)
                          {
                              for (int round = 0; round < 10; ++round)
                              {
                                  const CodecFactory factory("tFrame", text.c_str());
                                  if (ku_util::result::isFailed(factory.isValid()) ||
                                      !roundTrip(factory, static_cast<uint8_t>(thread % 4), round))
                                  {
                                      ++failures;
                                  }
                                  // A missing struct fails alike on every thread.
                                  const CodecFactory missing("tNowhere", text.c_str());
                                  if (missing.isValid() != ERR_NOT_FOUND)
                                  {
                                      ++failures;
                                  }
                              }
                          });
    EXPECT_EQ(failures.load(), 0);
}

} // namespace
