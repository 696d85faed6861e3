// Streaming samples and stream types through the wrappers and the file
// layer's standard serializers into a DAT file (vexo_file::Writer) and back
// (vexo_file::Reader), and a stream description whose property path the
// read wrapper refuses.
#include "adapter_test_support.h"

#include <vexoipcsdk/vexo_file_compatibility/factories.h>
#include <vexoipcsdk/vexo_file_compatibility/sample_wrappers.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_type_wrappers.h>

#include <vexo_file/reader.h>
#include <vexo_file/registries.h>
#include <vexo_file/serializers.h>
#include <vexo_file/streams.h>
#include <vexo_file/writer.h>

#include <ifhd/end_of_file.h>

#include <vexostreaming3/rezurede_streamtype.h>

#include <vexobase/property.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace vexoipcsdk_test;
using vexo::vexo_file_compatibility::cPropertyStreamTypeReadWrapper;
using vexo::vexo_file_compatibility::cPropertyStreamTypeWriteWrapper;
using vexo::vexo_file_compatibility::cReadSampleWrapper;
using vexo::vexo_file_compatibility::cWriteSampleWrapper;
using vexo::vexo_file_compatibility::get_factories;
using HVT = vexo::base::ant::IHashValueMapValue;
using vexo::base::ant::property;
using vexo_util::cString;

/// One tUInt32 stored big-endian.
const char* const s_strCounterDefinitions =
    "<?xml version=\"1.0\"?>\n<vexo:ddl xmlns:vexo=\"vexo\"><header><language_version>4.00"
    "</language_version><author>a</author><date_creation>20200101</date_creation>"
    "<date_change>20200102</date_change><description>d</description></header><units/>"
    "<datatypes/><enums/><structs><struct name=\"tCounter\" version=\"1\" alignment=\"4\">"
    "<element name=\"n\" type=\"tUInt32\" bytepos=\"0\" arraysize=\"1\" byteorder=\"BE\" "
    "alignment=\"4\"/></struct></structs><streams/></vexo:ddl>";

// The content of a stream type as plain values, used both to build a type with make_type and to
// state what expect_type must find after reading.
struct tTypeContent
{
    std::string strMetaType;
    /// Top-level string properties; "a/b" makes b a sub-property of a.
    std::vector<tProperty> vecProperties;
};

// Builds a stream type by setting the properties in the order of the list. A parent should stand
// before its children, as "format" does before "format/width" in the cases. Each value is set as a
// cString, and the type text in the list entry is not looked at here.
dava::ant::object_ptr<streaming::ant::IStreamType> make_type(const tTypeContent& sContent)
{
    auto pType = dava::ant::make_object_ptr<streaming::hollow::cRezuredeStreamType>(
        sContent.strMetaType.c_str());
    for (const tProperty& sProperty : sContent.vecProperties)
    {
        // The last slash divides parent path from name: in "format/width" it is at position 6,
        // which gives the name "width" and the parent path "format". With a deeper path such as
        // "a/b/c" the parent would be "a/b".
        const auto nSlash = sProperty.strPath.rfind('/');
        const std::string strName =
            nSlash == std::string::npos ? sProperty.strPath : sProperty.strPath.substr(nSlash + 1);
        const property<cString> oProperty(cString(strName.c_str()),
                                          cString(sProperty.strValue.c_str()));
        if (nSlash == std::string::npos)
        {
            pType->GetConfig().SetProperty(oProperty);
        }
        else
        {
            // The path names the parent, and the property passed with it carries its own short
            // name. Passing the full path here would address the child itself as the parent.
            pType->GetConfig().SetPropertyByPath(sProperty.strPath.substr(0, nSlash).c_str(),
                                                 oProperty);
        }
    }
    return pType;
}

// The sample information is looked up by key when a read sample is turned into plain values. A
// case that writes information under another key needs that key here too, or the comparison has
// nothing to ask for.
const std::vector<uint32_t> s_vecInfoKeys = {0x10, 0x20};

// One way through the file: a serializer, the file version it is written for, the types and
// samples that go in and the samples that must come out.
struct tCase
{
    const char* strName;
    const char* strSerializer;
    vexo_file::Writer::TargetVEXOVersion eTarget;
    tTypeContent sType;
    /// Written after the samples; empty meta type: none (target 2 has no
    /// type changes).
    tTypeContent sChangedType;
    // Written and expected samples are listed apart because not every form keeps everything: times
    // may lose digits, and flags or the substream id may be dropped.
    std::vector<tSampleContent> vecWritten;
    std::vector<tSampleContent> vecRead;
    /// Whether the type reads back with exactly the written properties;
    /// otherwise each written one is among those read.
    bool bExactType;
};

std::vector<tCase> cases()
{
    // The bytes of each value must fit its type: four for the tUInt32 under 0x10, one for the
    // tInt8 under 0x20.
    const std::vector<tInfoValue> vecInfo = {{0x10, HVT::HVT_UInt32, {1, 2, 3, 4}},
                                             {0x20, HVT::HVT_Int8, {0xFF}}};
    // Covers a property that has both a value and a child, and a value with the characters <, > ,
    // & and quotes, which have a meaning in XML and must come back unchanged.
    const tTypeContent sNested = {"vexo/test",
                                  {{"format", "cString", "rgb"},
                                   {"format/width", "cString", "640"},
                                   {"name", "cString", "a <b> & \"c\""}}};
    const tTypeContent sChanged = {"vexo/test", {{"format", "cString", "yuv"}}};
    // The media description serializer needs a description of the data, so this type carries the
    // definitions and the name of the struct. tCounter is one tUInt32, which is why the sample of
    // that case has exactly four bytes.
    const tTypeContent sCounter = {"vexo/counter",
                                   {{"md_definitions", "cString", s_strCounterDefinitions},
                                    {"md_struct", "cString", "tCounter"}}};
    // Reading this form may give more properties than were written, so its case sets bExactType to
    // false and asks just that these three are among them.
    const tTypeContent sLegacy = {
        "vexo2/legacy",
        {{"flags", "cString", "0"}, {"major", "cString", "1"}, {"sub", "cString", "0"}}};
    // In the first case the flags 0x401 come back as 0x1: the bit 0x400 is not part of what is
    // kept. In the second, 1999 ns is 1 whole microsecond and so comes back as 1000 ns.
    return {
        {"copy, nanoseconds",
         "sample_copy_serialization_ns.serialization.vexo.cid",
         vexo_file::Writer::vexo_4,
         sNested,
         sChanged,
         {{1999, 0x401, 5, {1, 2, 3}, vecInfo}, {5000, 0x2, 0, {}, {}}},
         {{1999, 0x1, 5, {1, 2, 3}, vecInfo}, {5000, 0x2, 0, {}, {}}},
         true},
        {"copy, microseconds",
         "sample_copy_serialization.serialization.vexo.cid",
         vexo_file::Writer::vexo_3,
         sNested,
         sChanged,
         {{1999, 0x10, 5, {9, 8}, vecInfo}},
         // Time truncated to microseconds; no substream id in this form.
         {{1000, 0x10, 0, {9, 8}, vecInfo}},
         true},
        {"media description, nanoseconds",
         "media_description_sample_serialization_ns.serialization.vexo.cid",
         vexo_file::Writer::vexo_4,
         sCounter,
         {},
         {{7, 0x0, 0, {0x78, 0x56, 0x34, 0x12}, vecInfo}},
         {{7, 0x0, 0, {0x78, 0x56, 0x34, 0x12}, vecInfo}},
         true},
        {"older media sample",
         "vexo.core.media_sample.vexo2_support.serialization.vexo.cid",
         vexo_file::Writer::vexo_2,
         sLegacy,
         {},
         {{3000, 0x2, 0, {4, 5, 6}, {}}},
         {{3000, 0x2, 0, {4, 5, 6}, {}}},
         false},
    };
}

// Compares a type that was read with the expected content, either as a whole or as a subset.
void expect_type(const streaming::ant::IStreamType& oType, const tTypeContent& sExpected,
                 bool bExact)
{
    EXPECT_EQ(meta_type_name(oType), sExpected.strMetaType);
    std::vector<tProperty> vecRead = stream_type_properties(oType);
    if (bExact)
    {
        // Comparing the vectors compares the order as well, so the expected list must stand in the
        // order in which stream_type_properties reports it.
        EXPECT_EQ(vecRead, sExpected.vecProperties);
        return;
    }
    for (const tProperty& sProperty : sExpected.vecProperties)
    {
        // A property counts as found when its path, type and value all match the entry; further
        // properties in the read type are accepted.
        EXPECT_NE(std::find(vecRead.begin(), vecRead.end(), sProperty), vecRead.end())
            << sProperty.strPath << " = " << sProperty.strValue;
    }
}

// Gives the stream type held by an item from the reader. The reference returned points into the
// object owned by pKeep, so the caller's pointer must live as long as the reference is used.
const streaming::ant::IStreamType&
rebuilt(const vexo_file::StreamItem* pItem,
        dava::ant::object_ptr<streaming::ant::IStreamType>& pKeep)
{
    // The cast gives null for an item of another class and for a null item alike, so both end in
    // the exception below. That exception is no EndOfFile, and the read loop does not mistake it
    // for the end of the file.
    const auto* pWrapper = dynamic_cast<const cPropertyStreamTypeReadWrapper*>(pItem);
    if (pWrapper == nullptr)
    {
        throw std::runtime_error("not a read wrapper");
    }
    pKeep = pWrapper->GetVEXOStreamType();
    return *pKeep;
}

// Each case writes a file of its own, closes it and reads it back item by item. The first type
// comes from the reader's stream list, later types and the samples from its items.
TEST(RoundTripTest, SamplesAndTypesThroughADatFile)
{
    for (const tCase& sCase : cases())
    {
        SCOPED_TRACE(sCase.strName);
        cScratchDir oDir;
        const std::string strFile = oDir / "round_trip.dat";
        {
            // The inner scope ends the writer's life before the reader opens the same file.
            const auto pType = make_type(sCase.sType);
            const auto oSerializers = get_factories<vexo_file::SampleSerializerFactories,
                                                    vexo_file::SampleSerializerFactory>();
            vexo_file::Writer oWriter(
                strFile, std::chrono::nanoseconds(0),
                get_factories<vexo_file::StreamTypeSerializers, vexo_file::StreamTypeSerializer>(),
                sCase.eTarget, 0, 0, 0, 2);
            // The serializer is fixed per stream at its creation; samples written later name just
            // the stream.
            const uint64_t nStream =
                oWriter.createStream("video", cPropertyStreamTypeWriteWrapper(*pType),
                                     oSerializers.build(sCase.strSerializer));
            for (const tSampleContent& sSample : sCase.vecWritten)
            {
                const auto pSample = make_sample(sSample);
                // The time is given twice, here for the file item and inside the sample for its
                // own record. The test compares the one inside the sample.
                oWriter.write(nStream, std::chrono::nanoseconds(sSample.nTimeNs),
                              cWriteSampleWrapper(*pSample));
            }
            if (!sCase.sChangedType.strMetaType.empty())
            {
                const auto pChanged = make_type(sCase.sChangedType);
                // 9000 ns lies after the last sample of the cases that change their type, the
                // latest being 5000 ns, so the items go into the file in ascending time.
                oWriter.write(nStream, std::chrono::nanoseconds(9000),
                              cPropertyStreamTypeWriteWrapper(*pChanged));
            }
            // An explicit finish lets a failure while completing the file surface as an exception
            // here, before anything is read.
            oWriter.finish();
        }

        // The casts in rebuilt and in the loop below need items of the wrapper classes, so the
        // reader is given factories for samples and for stream types besides the deserializers.
        vexo_file::Reader oReader(
            strFile,
            get_factories<vexo_file::StreamTypeDeserializers, vexo_file::StreamTypeDeserializer>(),
            get_factories<vexo_file::SampleDeserializerFactories,
                          vexo_file::SampleDeserializerFactory>(),
            std::make_shared<cReadSampleFactory>(), std::make_shared<cReadStreamTypeFactory>(),
            false);
        ASSERT_EQ(oReader.getStreams().size(), 1u);
        dava::ant::object_ptr<streaming::ant::IStreamType> pInitial;
        expect_type(rebuilt(oReader.getStreams()[0].initial_type.get(), pInitial), sCase.sType,
                    sCase.bExactType);

        std::vector<tSampleContent> vecRead;
        bool bChangedTypeRead = false;
        // The reader reports the end of the file by an exception, so the loop has no exit of its
        // own. Other exceptions pass through and fail the test.
        try
        {
            for (;;)
            {
                const vexo_file::FileItem oItem = oReader.getNextItem();
                if (const auto* pSample = dynamic_cast<const cReadSampleWrapper*>(oItem.item.get()))
                {
                    const auto pRead = pSample->GetVEXOSample();
                    vecRead.push_back(sample_content(*pRead, s_vecInfoKeys));
                    // What was read can be written again.
                    cWriteSampleWrapper oAgain(*pRead);
                    // The write wrapper must offer as many bytes as were read. The begin and end
                    // calls belong together, so the read access is given back before the sample
                    // goes.
                    EXPECT_EQ(oAgain.beginBufferRead().second, vecRead.back().oData.size());
                    oAgain.endBufferRead();
                }
                else
                {
                    dava::ant::object_ptr<streaming::ant::IStreamType> pChanged;
                    // What is no sample must be a type change. In a case without one the expected
                    // meta type is empty, so an unexpected type already fails here. The comparison
                    // is exact whatever bExactType says, since that applies to the initial type.
                    expect_type(rebuilt(oItem.item.get(), pChanged), sCase.sChangedType, true);
                    bChangedTypeRead = true;
                }
            }
        }
        catch (const ifhd::exceptions::EndOfFile&)
        {
        }
        // Catches a type change that was written but not read, which the loop alone would pass
        // over.
        EXPECT_EQ(bChangedTypeRead, !sCase.sChangedType.strMetaType.empty());
        // Stops on a different count, because the loop below uses one index for both lists.
        ASSERT_EQ(vecRead.size(), sCase.vecRead.size());
        for (size_t n = 0; n < vecRead.size(); ++n)
        {
            SCOPED_TRACE(n);
            EXPECT_EQ(vecRead[n].nTimeNs, sCase.vecRead[n].nTimeNs);
            EXPECT_EQ(vecRead[n].nFlags, sCase.vecRead[n].nFlags);
            EXPECT_EQ(vecRead[n].nSubStreamId, sCase.vecRead[n].nSubStreamId);
            EXPECT_EQ(vecRead[n].oData, sCase.vecRead[n].oData);
            EXPECT_EQ(vecRead[n].vecInfo, sCase.vecRead[n].vecInfo);
        }
    }
}

// Feeds stream descriptions straight to the deserializer, without a file, and expects the
// wrapper's refusal to come out as a runtime_error with its exact text.
TEST(RoundTripTest, ADescriptionWithARefusedPathFailsItsRead)
{
    const auto oDeserializers =
        get_factories<vexo_file::StreamTypeDeserializers, vexo_file::StreamTypeDeserializer>();
    struct tPathCase
    {
        std::string strName;
        std::string strFailure;
    };
    // 100000 slashes separate 100001 parts, far above the limit of 1024. Those parts are empty
    // too, yet the expected message is about the levels, so the count has to be checked before the
    // parts. "a//b" has few levels and fails on the empty part between its slashes.
    const std::vector<tPathCase> vecCases = {
        {std::string(100000, '/'), "property path of 100001 levels exceeds 1024"},
        {"a//b", "property path 'a//b' has an empty part"},
    };
    for (const tPathCase& sCase : vecCases)
    {
        // The trace shows the message rather than the name, which in the first case is 100000
        // characters long.
        SCOPED_TRACE(sCase.strFailure);
        vexo_file::Writer::Buffer oBytes;
        // The name is put into the XML as it is. That works because slashes and letters need no
        // escaping in an attribute value.
        oBytes << std::string(
                      "<?xml version=\"1.0\"?><stream xmlns=\"vexo/xsd/stream_description\" "
                      "name=\"\" meta_type=\"vexo/deep\"><property name=\"ok\" type=\"tUInt8\">1"
                      "</property><property name=\"") +
                      sCase.strName + "\" type=\"cString\">v</property></stream>";
        vexo_file::BufferInputStream oInput(oBytes.data(), oBytes.size());
        // Declared outside the try block so that its content can still be looked at after the
        // failure.
        cPropertyStreamTypeReadWrapper oType;
        try
        {
            oDeserializers.Deserialize("", oInput, oType);
            ADD_FAILURE() << "no failure";
        }
        catch (const std::runtime_error& oError)
        {
            EXPECT_EQ(std::string(oError.what()), sCase.strFailure);
        }
        // What came before the refused property stays.
        EXPECT_EQ(oType.getMetaType(), "vexo/deep");
        // The property "ok" stands before the refused one in the text. Finding it shows that
        // properties are applied one by one and not rolled back when a later one fails.
        EXPECT_EQ(oType.getProperty("ok"), (std::pair<std::string, std::string>{"tUInt8", "1"}));
    }
}

} // namespace
