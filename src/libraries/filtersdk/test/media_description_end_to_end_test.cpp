// A structure described in code types a pin "vexo/default"; a codec
// factory made from that type writes and reads every element of a sample
// by name, and the type is checked against renamed and serialized copies.
#include "support/graph_object_fixture.h"
#include "support/plain_type.h"
#include "support/recording_writer.h"

#include <vexofiltersdk.h>
#include <vexomediadescription.h>

#include <vexostreaming3/sample.h>
#include <vexostreaming3/streamtype.h>

#include <vexobase/vexo_string.h>

#include <gtest/gtest.h>

#include <string>

using namespace vexo::mediadescription;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::IStreamType;
using vexo_mediadescription_test::plain;
using vexo_util::cVariant;

namespace
{

// Builds the same layout under any name, so that the test can compare two types that differ in
// name alone. The header is a nested structure with two elements, "data" is an array of eight, and
// the timestamp follows.
flash::structure<void> can_frame(const char* strName)
{
    const auto pId = plain("tUInt32", 4, 4);
    const auto pByte = plain("tUInt8", 1, 1);
    flash::structure<void> oHeader("tHeader", 0);
    oHeader.Add("id", 1, 0, -1, true, pId);
    oHeader.Add("length", 1, 0, -1, true, pByte);
    flash::structure<void> oFrame(strName, 0);
    oFrame.Add("header", oHeader);
    oFrame.Add("data", 8, 0, -1, true, pByte);
    oFrame.Add("timestamp", 1, 0, -1, false, plain("tFloat64", 8, 8));
    return oFrame;
}

// The adapter writes into strName through the pointer, so the name is complete once
// GetMetaTypeName returns.
std::string meta_name(const IStreamType& oType)
{
    std::string strName;
    oType.GetMetaTypeName(vexo::base::ant::vexo_string<std::string>(&strName));
    return strName;
}

} // namespace

class MediaDescriptionEndToEnd : public vexo_filtersdk_test::GraphObjectFixture
{
};

// The type kept by the pin is the reference for the whole test: the codec factory is made from it,
// and both copies at the end are checked against it.
TEST_F(MediaDescriptionEndToEnd, StructurePinCodecAndCompatibility)
{
    auto* pOut = m_oObject.CreateOutputPin<vexo_filtersdk_test::cRecordingWriter>("frames", can_frame("tCanFrame"));
    ASSERT_TRUE(pOut->m_pType);
    EXPECT_EQ(meta_name(*pOut->m_pType), "vexo/default");

    const flash::cSampleCodecFactory oFactory(pOut->m_pType);
    ASSERT_TRUE(oFactory.IsValid().IsOk());
    const object_ptr<vexo::streaming::ant::ISample> pSample = make_object_ptr<vexo::streaming::ant::cSample>();
    {
        // The codec has a block of its own so that it is gone before a decoder is made for the
        // same sample.
        auto oCodec = oFactory.MakeCodecFor(*pSample, oFactory.GetDefaultDataRepresentation());
        for (tSize n = 0; n < oFactory.GetStaticElementCount(); ++n)
        {
            const std::string strName = oFactory.GetStaticElement(n)->strName.GetPtr();
            // Each element gets its index plus one, so the values 1 to 11 differ and none is zero;
            // an element that was swapped or left at zero would show. The variant holds a tUInt8
            // whatever the element's type, so writing has to convert.
            oCodec.SetElementValue(strName.c_str(), cVariant(tUInt8(n + 1)));
        }
    }
    const auto oDecoder = oFactory.MakeDecoderFor(*pSample);
    ASSERT_TRUE(oDecoder.IsValid().IsOk());
    // The nested structure and the array are counted by their single elements: 2 in the header, 8
    // in "data" and 1 timestamp make 11.
    ASSERT_EQ(oFactory.GetStaticElementCount(), 11u);
    for (tSize n = 0; n < oFactory.GetStaticElementCount(); ++n)
    {
        const std::string strName = oFactory.GetStaticElement(n)->strName.GetPtr();
        SCOPED_TRACE(strName);
        // Reading converts back: the timestamp, last at index 10, is written as 11, held as a
        // tFloat64 and read as the integer 11.
        EXPECT_EQ(oDecoder.GetElementValue(strName.c_str()).GetUInt64(), n + 1);
        EXPECT_EQ(oFactory.FindIndex(strName.c_str()), n);
    }
    EXPECT_EQ(oFactory.FindStructIndex("header"), 0u);
    // "data" begins after the two header elements at 0 and 1, hence 2, while the header itself
    // begins at 0.
    EXPECT_EQ(oFactory.FindArrayIndex("data"), 2u);

    const object_ptr<IStreamType> pRenamed = flash::create_vexo_default_stream_type(can_frame("tRenamedFrame"));
    // The layout is the same and only the structure's name differs, so the name must not count for
    // compatibility.
    EXPECT_TRUE(vexo::streaming::flash::is_compatible(*pRenamed, *pOut->m_pType).IsOk());

    // Makes a type from the pin's own description but marks it as serialized, so the
    // representation is the one thing left to cause the refusal below.
    const auto oDescription = hollow::get_media_description_from_stream_type(*pOut->m_pType);
    object_ptr<IStreamType> pSerialized;
    ASSERT_TRUE(ant::create_vexo_default_stream_type(std::get<0>(oDescription).c_str(), std::get<1>(oDescription).c_str(),
                                                     pSerialized, vexo_ddl::serialized)
                    .IsOk());
    const tResult oRefused = vexo::streaming::flash::is_compatible(*pSerialized, *pOut->m_pType);
    EXPECT_EQ(oRefused.GetErrorCode().value, -42);
    EXPECT_STREQ(oRefused.GetDescription(), "The types have an incompatible data representation");
}
