// The registries of the streaming side without a file-support object: the
// standard objects fill all four.
#include "adapter_test_support.h"

#include <vexoipcsdk/vexo_file_compatibility/factories.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_type_wrappers.h>

#include <vexo_file/registries.h>
#include <vexo_file/serializers.h>
#include <vexo_file/writer.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using vexo::vexo_file_compatibility::cPropertyStreamTypeReadWrapper;
using vexo::vexo_file_compatibility::get_factories;
using vexo::vexo_file_compatibility::get_static_standard_objects;
using vexoipcsdk_test::failure_of;

// The order matters: the serializer test treats the first five ids as writable and the sixth as
// readable only. An id that has a serializer must go before the last entry, and the limit in that
// test must move with it.
const std::vector<std::string> s_vecSampleIds = {
    "sample_copy_serialization.serialization.vexo.cid",
    "sample_copy_serialization_ns.serialization.vexo.cid",
    "media_description_sample_serialization.serialization.vexo.cid",
    "media_description_sample_serialization_ns.serialization.vexo.cid",
    "vexo.core.media_sample.vexo2_support.serialization.vexo.cid",
    "indexed_data_toolbox.indexed_data_media_sample.vexo2_support.serialization.vexo.cid"};

TEST(StandardObjectsTest, OneSetOfTwentyObjects)
{
    // The two calls are compared by address: they must give one shared set, the same one that the
    // file layer returns from getObjects, and not equal copies.
    vexo_file::Objects& oFirst = get_static_standard_objects();
    vexo_file::Objects& oSecond = get_static_standard_objects();
    EXPECT_EQ(&oFirst, &oSecond);
    EXPECT_EQ(&oFirst, &vexo_file::getObjects());
    // The number covers the objects of all kinds together, so adding or removing a standard object
    // means changing it here.
    EXPECT_EQ(oFirst.size(), 20u);
}

TEST(FactoriesTest, SampleDeserializersOfEveryStandardId)
{
    const auto oFactories = get_factories<vexo_file::SampleDeserializerFactories,
                                          vexo_file::SampleDeserializerFactory>();
    for (const std::string& strId : s_vecSampleIds)
    {
        SCOPED_TRACE(strId);
        EXPECT_TRUE(oFactories.build(strId));
    }
    // An unknown id throws and does not give an empty pointer. The whole text is compared, so the
    // id must appear in it.
    EXPECT_EQ(failure_of([&] { oFactories.build("unknown.serialization.vexo.cid"); }),
              "no sample deserializer factory for 'unknown.serialization.vexo.cid' available");
}

TEST(FactoriesTest, SampleSerializersOfTheFirstFiveIds)
{
    const auto oFactories =
        get_factories<vexo_file::SampleSerializerFactories, vexo_file::SampleSerializerFactory>();
    for (size_t n = 0; n < s_vecSampleIds.size(); ++n)
    {
        const std::string& strId = s_vecSampleIds[n];
        SCOPED_TRACE(strId);
        // Indexes 0 to 4 must build a serializer; index 5, the indexed data sample, must be
        // refused.
        if (n < 5)
        {
            const auto pSerializer = oFactories.build(strId);
            ASSERT_TRUE(pSerializer);
            // The key in the registry and the id the serializer reports for itself have to agree.
            EXPECT_EQ(pSerializer->getId(), strId);
        }
        else
        {
            EXPECT_EQ(failure_of([&] { oFactories.build(strId); }),
                      "no sample serializer factory with id '" + strId + "' available");
        }
    }
}

TEST(FactoriesTest, StreamTypeDeserializersOfEveryStandardId)
{
    const auto oDeserializers =
        get_factories<vexo_file::StreamTypeDeserializers, vexo_file::StreamTypeDeserializer>();
    const std::vector<std::string> vecIds = {
        "", "vexo.core.media_type.vexo2_support.serialization.vexo.cid",
        "vexo.type.video.vexo2_support.serialization.vexo.cid",
        "vexo.type.audio.vexo2_support.serialization.vexo.cid",
        "indexed_data_toolbox.indexed_data_description_media_type.vexo2_support.serialization.vexo."
        "cid"};
    // Zero bytes: each deserializer reads them or refuses them itself.
    const std::vector<uint8_t> vecZeros(256, 0);
    for (const std::string& strId : vecIds)
    {
        SCOPED_TRACE(strId);
        // Input and target are new for each id, so bytes consumed or properties set by one
        // deserializer do not reach the next.
        vexo_file::BufferInputStream oInput(vecZeros.data(), vecZeros.size());
        cPropertyStreamTypeReadWrapper oType;
        const std::string strFailure =
            failure_of([&] { oDeserializers.Deserialize(strId, oInput, oType); });
        // Only a failed lookup counts as an error. A deserializer that accepts the zeros and one
        // that rejects them with its own message both pass, so this shows that an entry exists,
        // not that it reads correctly.
        EXPECT_EQ(strFailure.find("no type deserializer"), std::string::npos) << strFailure;
    }
    vexo_file::BufferInputStream oInput(vecZeros.data(), vecZeros.size());
    cPropertyStreamTypeReadWrapper oType;
    // The counterpart to the loop: an unknown id does produce the text whose absence is checked
    // there.
    EXPECT_EQ(failure_of([&] { oDeserializers.Deserialize("x", oInput, oType); }),
              "no type deserializer for 'x' available");
}

TEST(FactoriesTest, StreamTypeSerializersByMetaType)
{
    const auto oSerializers =
        get_factories<vexo_file::StreamTypeSerializers, vexo_file::StreamTypeSerializer>();
    // A meta type and the beginning of the id expected for it.
    struct tCase
    {
        const char* strMetaType;
        std::string strVexo2Id;
    };
    const std::vector<tCase> vecCases = {
        {"vexo2/legacy", "vexo.core.media_type"},
        {"vexo/image", "vexo.type.video"},
        {"vexo/audio", "vexo.type.audio"},
        {"vexo/other", ""},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strMetaType);
        cPropertyStreamTypeReadWrapper oType;
        // The meta type is all that is set on the stream type, so the choice of serializer can
        // depend on nothing else.
        oType.setMetaType(sCase.strMetaType);
        // Position 0 means that the id starts with the expected text; whatever follows it is left
        // open.
        EXPECT_EQ(oSerializers.getVexo2TypeId(oType).find(sCase.strVexo2Id), 0u);
        // An empty text is found at position 0 of any string, so the check above proves nothing
        // for such a case and the id is compared exactly.
        if (sCase.strVexo2Id.empty())
        {
            EXPECT_EQ(oSerializers.getVexo2TypeId(oType), "");
            // The serializer under the empty key writes it.
            vexo_file::Writer::Buffer oBytes;
            oSerializers.serialize(oType, oBytes);
            // Only checks that something is written, not what the bytes are.
            EXPECT_FALSE(oBytes.empty());
        }
    }
}

} // namespace
