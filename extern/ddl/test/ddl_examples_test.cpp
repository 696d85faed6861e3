// The example descriptions in examples/ddl import without any message,
// whole with full check and partially over a default description, pass the
// inspector without errors, and every struct's samples survive the way from
// memory to the serialized form and back.
#include "ddl_codec_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace vexo_ddl_test
{
namespace
{

// Runs the example descriptions through the importer, the inspector and the codecs. ExampleFiles
// and ImportFile supply the descriptions, while the codec tests hand the raw text from ReadText to
// a cCodecFactory. For the round trip ValueFor invents a value per element, Transcode copies a
// buffer into the other representation, and TextsOf turns a decoder into lines that can be
// compared. The files are sorted by name because a directory iterator promises no order, so runs
// and their traces stay comparable.
std::vector<std::string> ExampleFiles()
{
    std::vector<std::string> vecFiles;
    for (const auto& oEntry : std::filesystem::directory_iterator(VEXO_DDL_EXAMPLES_DIR))
    {
        if (oEntry.path().extension() == ".description")
        {
            vecFiles.push_back(oEntry.path().string());
        }
    }
    std::sort(vecFiles.begin(), vecFiles.end());
    return vecFiles;
}

tImport ImportFile(const std::string& strFile, const cDDLDescription* poReference)
{
    cDDLImporter oImporter(true, true);
    // The reference picks the kind of import: without one the file is checked in full and built by
    // CreateNew, with one it is built by CreatePartial against that reference and without the full
    // check.
    oImporter.SetFullCheckDescriptionMode(poReference == nullptr);
    EXPECT_EQ(Code(oImporter.SetFile(cFilename(strFile.c_str()))), 0);
    const tResult oResult =
        poReference == nullptr ? oImporter.CreateNew(0) : oImporter.CreatePartial(poReference, 4.0);
    tImport sImport;
    sImport.oResult = oResult;
    // The messages are collected after the import, since creating the description adds to them.
    // The importer dies at the end of this function, so the result takes the description over from
    // GetDDL and must not depend on the importer any more.
    sImport.vecMessages = MessagesOf(oImporter.GetAllMessages());
    sImport.pDescription.reset(oImporter.GetDDL());
    return sImport;
}

TEST(DdlExamplesTest, EveryExampleImportsWithoutMessages)
{
    const std::vector<std::string> vecFiles = ExampleFiles();
    // An empty or wrong directory would let the loop below pass without testing anything, so a
    // minimum number of files is required first.
    ASSERT_GE(vecFiles.size(), 2u);
    const std::unique_ptr<cDDLDescription> pReference(cDDLDescription::CreateDefault(4.0, 1, true));
    std::set<tFloat64> setVersions;
    for (const std::string& strFile : vecFiles)
    {
        SCOPED_TRACE(strFile);
        const tImport sNew = ImportFile(strFile, nullptr);
        EXPECT_EQ(Code(sNew.oResult), 0);
        EXPECT_EQ(sNew.vecMessages, tTexts());
        ASSERT_NE(sNew.pDescription, nullptr);
        EXPECT_FALSE(sNew.Description().GetStructs().empty());
        EXPECT_FALSE(sNew.Description().GetStreams().empty());
        setVersions.insert(sNew.Description().GetHeader()->GetLanguageVersion());

        const tImport sPartial = ImportFile(strFile, pReference.get());
        EXPECT_EQ(Code(sPartial.oResult), 0);
        EXPECT_EQ(sPartial.vecMessages, tTexts());
        ASSERT_NE(sPartial.pDescription, nullptr);
        // The partial result must hold the structs of the file and no others. A struct copied over
        // from the reference, or one lost on the way, makes the two name lists differ.
        EXPECT_EQ(NamesOf(sPartial.Description().GetStructs()), NamesOf(sNew.Description().GetStructs()));
    }
    // One example keeps the notation of version 1.01.
    EXPECT_EQ(setVersions.count(1.01), 1u);
}

TEST(DdlExamplesTest, VehicleDynamicsResolvesItsForwardReferences)
{
    const tImport sImport = ImportFile(std::string(VEXO_DDL_EXAMPLES_DIR) + "/vehicle_dynamics.description", nullptr);
    ASSERT_EQ(Code(sImport.oResult), 0);
    const cDDLDescription& oDescription = sImport.Description();
    // The references are compared as pointers to the objects found by name. A placeholder that was
    // never replaced by the real definition would have the right name and still fail.
    EXPECT_EQ(oDescription.GetUnitByName("kmh_per_s")->GetRefUnits()[0]->GetUnitObject(),
              oDescription.GetUnitByName("kmh"));
    const cDDLComplex* poDynamics = oDescription.GetStructByName("tVehicleDynamics");
    ASSERT_NE(poDynamics, nullptr);
    EXPECT_EQ(poDynamics->GetElements()[2]->GetTypeObject(), oDescription.GetStructByName("tWheel"));
    EXPECT_EQ(poDynamics->GetElements()[0]->GetByteorder(), cDDLByteorder::e_be);
    // Elements are counted without unfolding arrays or nested structs: 0 is counter, 2 the wheels
    // array and 4 lateral_acc. In the decoder test further down the same struct is unfolded, so
    // its indices differ from these.
    EXPECT_EQ(poDynamics->GetElements()[4]->GetBytepos(), 19u);
    EXPECT_EQ(oDescription.GetStreamMetaTypeByName("example/chassis_signal")->GetParentObject(),
              oDescription.GetStreamMetaTypeByName("example/signal"));
    EXPECT_EQ(oDescription.GetHeader()->GetExtDeclarations().size(), 2u);
}

TEST(DdlExamplesTest, EveryExamplePassesTheInspectorWithoutErrors)
{
    for (const std::string& strFile : ExampleFiles())
    {
        SCOPED_TRACE(strFile);
        const tImport sImport = ImportFile(strFile, nullptr);
        ASSERT_EQ(Code(sImport.oResult), 0);
        cDDLInspector oInspector(false);
        const tResult oResult = oInspector.VisitDDL(sImport.pDescription.get());
        tTexts vecErrors;
        tBool bDynamic = false;
        for (const sImporterMsg& sMessage : oInspector.GetSuggestions())
        {
            if (sMessage.eSeverity == severity_error)
            {
                vecErrors.push_back(sMessage.strMessage.GetPtr());
            }
            // The flag stays set once the warning has been seen, whatever messages follow. It is
            // recognised by its exact text, so a reworded warning in the inspector would make the
            // expected code wrong.
            bDynamic = bDynamic || sMessage.strMessage == "Dynamic Arrays detected. (Performance is not good).";
        }
        EXPECT_EQ(vecErrors, tTexts());
        // A description with dynamic arrays fails the check by its warning alone.
        EXPECT_EQ(Code(oResult), bDynamic ? -5 : 0);
    }
}

std::string ReadText(const std::string& strFile)
{
    // Binary mode keeps the bytes of the file as they are, without translating line ends. A file
    // that cannot be opened gives an empty text.
    std::ifstream oStream(strFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(oStream), std::istreambuf_iterator<char>());
}

/// A value that fits the element's serialized width, different per index;
/// array sizes come out between 1 and 5.
cVariant ValueFor(const tStructLayoutElement& sElement, tSize nIndex)
{
    const tUInt64 nWidth = sElement.sSerialized.nBitSize;
    // The value runs from 1 to 5 and is then cut to what the width can hold. An unsigned element
    // of 2 bits at index 3 wants 4 but gets min(4, 2^2 - 1) = 3.
    const tInt32 nValue = static_cast<tInt32>(nIndex % 5) + 1;
    switch (sElement.eType)
    {
    case vexo_util::VT_Bool:
        return cVariant(nIndex % 2 == 0);
    case vexo_util::VT_Float32:
    case vexo_util::VT_Float64:
        // Halves are exact in binary floating point, so index 3 gives 3.5 in both float types and
        // the texts can be compared without a tolerance.
        return cVariant(static_cast<tFloat64>(nIndex) + 0.5);
    case vexo_util::VT_Int8:
    case vexo_util::VT_Int16:
    case vexo_util::VT_Int32:
    case vexo_util::VT_Int64:
        // One bit goes to the sign: with 3 bits the largest value is 2^2 - 1 = 3. A single signed
        // bit can hold no positive number, so it gets 0. The limit of 6 keeps the shift within an
        // int for wide elements.
        return cVariant(std::min<tInt32>(nValue, nWidth >= 2 ? (1 << std::min<tUInt64>(nWidth - 1, 6)) - 1 : 0));
    default:
        return cVariant(std::min<tInt32>(nValue, (1 << std::min<tUInt64>(nWidth, 7)) - 1));
    }
}

/// "name=text" of every element.
template <typename DECODER>
tTexts TextsOf(const DECODER& oDecoder)
{
    tTexts vecTexts;
    for (tSize n = 0; n < oDecoder.GetElementCount(); ++n)
    {
        vecTexts.push_back(std::string(oDecoder.GetLayoutElement(n)->strName.GetPtr()) + "=" +
                           access_element::get_value_as_string(oDecoder, n).GetPtr());
    }
    return vecTexts;
}

/// Copies every value of @p oFrom into a new buffer of the other
/// representation through a codec made from @p oFrom.
std::vector<tUInt8> Transcode(const cDecoder& oFrom, tDataRepresentation eTo)
{
    // The new buffer is all zeros and holds no array sizes yet, so the layout cannot be taken from
    // it. The codec comes from the source decoder instead, which also makes index n mean the same
    // element on both sides.
    std::vector<tUInt8> vecTo(oFrom.GetBufferSize(eTo), 0);
    cCodec oCodec = oFrom.MakeCodecFor(vecTo.data(), vecTo.size(), eTo);
    for (tSize n = 0; n < oFrom.GetElementCount(); ++n)
    {
        cVariant oValue;
        EXPECT_EQ(Code(oFrom.GetElementValue(n, oValue)), 0) << n;
        EXPECT_EQ(Code(oCodec.SetElementValue(n, oValue)), 0) << n;
    }
    return vecTo;
}

TEST(DdlExamplesTest, EveryStructRoundTripsThroughTheSerializedForm)
{
    tSize nStructs = 0;
    for (const std::string& strFile : ExampleFiles())
    {
        const std::string strText = ReadText(strFile);
        const tImport sImport = ImportFile(strFile, nullptr);
        ASSERT_EQ(Code(sImport.oResult), 0);
        for (const cDDLComplex* poStruct : sImport.Description().GetStructs())
        {
            SCOPED_TRACE(strFile + ": " + poStruct->GetName().GetPtr());
            ++nStructs;
            // The import above only supplies the struct names. The factory reads the description
            // once more from the raw text, so the codecs are tested on the way that starts from a
            // name and a text.
            const cCodecFactory oFactory(poStruct->GetName().GetPtr(), strText.c_str());
            ASSERT_EQ(Code(oFactory.IsValid()), 0) << oFactory.IsValid().GetDescription();

            // The static part first, so that the array sizes are in place.
            std::vector<tUInt8> vecMemory(4096, 0);
            cStaticCodec oHead = oFactory.MakeStaticCodecFor(vecMemory.data(), vecMemory.size());
            for (tSize n = 0; n < oHead.GetElementCount(); ++n)
            {
                ASSERT_EQ(Code(oHead.SetElementValue(n, ValueFor(*oHead.GetLayoutElement(n), n))), 0) << n;
            }
            // This codec must be made after the static pass, because it lays out dynamic arrays by
            // the sizes found in the buffer. An element with the same index in both passes gets
            // the same value again, so rewriting a size does not change the layout.
            cCodec oWriter = oFactory.MakeCodecFor(vecMemory.data(), vecMemory.size());
            for (tSize n = 0; n < oWriter.GetElementCount(); ++n)
            {
                ASSERT_EQ(Code(oWriter.SetElementValue(n, ValueFor(*oWriter.GetLayoutElement(n), n))), 0) << n;
            }
            const cDecoder oMemory = oFactory.MakeDecoderFor(vecMemory.data(), vecMemory.size(), deserialized);
            ASSERT_EQ(Code(oMemory.IsValid()), 0);
            // These texts are the measure for both later stages. Comparing lists also covers the
            // number and the order of the elements, which would change if an array size were lost.
            const tTexts vecWritten = TextsOf(oMemory);

            const std::vector<tUInt8> vecPacked = Transcode(oMemory, serialized);
            const cDecoder oPacked = oFactory.MakeDecoderFor(vecPacked.data(), vecPacked.size(), serialized);
            ASSERT_EQ(Code(oPacked.IsValid()), 0);
            EXPECT_EQ(TextsOf(oPacked), vecWritten);

            const std::vector<tUInt8> vecBack = Transcode(oPacked, deserialized);
            const cDecoder oBack = oFactory.MakeDecoderFor(vecBack.data(), vecBack.size(), deserialized);
            ASSERT_EQ(Code(oBack.IsValid()), 0);
            EXPECT_EQ(TextsOf(oBack), vecWritten);
            // The working buffer is a roomy 4096 bytes, whereas the copied one has the size that
            // the packed decoder worked out. The check holds only if both decoders agree on the
            // size in memory.
            EXPECT_EQ(vecBack.size(), oMemory.GetBufferSize(deserialized));
        }
    }
    EXPECT_GE(nStructs, 8u);
}

// The road of an event sample in the core plug-in: a factory from a struct
// name and DDL text, a deserialized decoder per sample, every element as text.
TEST(DdlExamplesTest, EventSamplesAreReadAsTextElementByElement)
{
    const std::string strText = ReadText(std::string(VEXO_DDL_EXAMPLES_DIR) + "/vehicle_dynamics.description");
    const cCodecFactory oFactory("tVehicleDynamics", strText.c_str());
    ASSERT_EQ(Code(oFactory.IsValid()), 0);
    std::vector<std::vector<tUInt8>> vecSamples;
    for (tUInt32 nCounter : {7u, 8u})
    {
        // The zeros matter: status.esp_active and status.reserved are never set below, and the
        // expected texts rely on them reading as false and 0.
        std::vector<tUInt8> vecSample(oFactory.GetStaticBufferSize(deserialized), 0);
        cStaticCodec oCodec = oFactory.MakeStaticCodecFor(vecSample.data(), vecSample.size());
        EXPECT_EQ(Code(access_element::set_value(oCodec, "counter", cVariant(nCounter))), 0);
        EXPECT_EQ(Code(access_element::set_value(oCodec, "yaw_rate", cVariant(tInt16(-1234)))), 0);
        for (int nWheel = 0; nWheel < 4; ++nWheel)
        {
            const std::string strWheel = "wheels[" + std::to_string(nWheel) + "].";
            EXPECT_EQ(Code(access_element::set_value(oCodec, (strWheel + "speed").c_str(),
                                                     cVariant(tUInt16(1000 + nWheel)))),
                      0);
            // Positions run against the wheel index, so wheel 0 gets 3 and is expected as
            // WHEEL_REAR_RIGHT. An index mistaken for the value would give WHEEL_FRONT_LEFT there
            // and be noticed.
            EXPECT_EQ(Code(access_element::set_value(oCodec, (strWheel + "position").c_str(),
                                                     cVariant(tUInt8(3 - nWheel)))),
                      0);
        }
        EXPECT_EQ(Code(access_element::set_value(oCodec, "status.abs_active", cVariant(true))), 0);
        // The enum is set here by a number in text form, while reading gives the name GEAR_DRIVE.
        EXPECT_EQ(Code(access_element::set_value(oCodec, "status.gear", cVariant(cString("3")))), 0);
        EXPECT_EQ(Code(access_element::set_value(oCodec, "lateral_acc", cVariant(tFloat32(0.25f)))), 0);
        vecSamples.push_back(vecSample);
    }
    // This list is the same for both samples and follows the layout, with arrays and nested
    // structs unfolded. The text of lateral_acc is produced by the same conversion as in the
    // decoder, so no float format is fixed here.
    const tTexts vecExpectedTail = {
        "yaw_rate=-1234",
        "wheels[0].speed=1000",
        "wheels[0].position=WHEEL_REAR_RIGHT",
        "wheels[1].speed=1001",
        "wheels[1].position=WHEEL_REAR_LEFT",
        "wheels[2].speed=1002",
        "wheels[2].position=WHEEL_FRONT_RIGHT",
        "wheels[3].speed=1003",
        "wheels[3].position=WHEEL_FRONT_LEFT",
        "status.abs_active=true",
        "status.esp_active=false",
        "status.gear=GEAR_DRIVE",
        "status.reserved=0",
        "lateral_acc=" + std::string(cVariant(tFloat32(0.25f)).GetString().GetPtr()),
    };
    for (tSize nSample = 0; nSample < vecSamples.size(); ++nSample)
    {
        SCOPED_TRACE(nSample);
        const cDecoder oDecoder =
            oFactory.MakeDecoderFor(vecSamples[nSample].data(), vecSamples[nSample].size(), deserialized);
        ASSERT_EQ(Code(oDecoder.IsValid()), 0);
        // Only the counter tells the samples apart, 7 for the first and 8 for the second. One
        // factory serves both decoders, so a decoder bound to the wrong buffer would show the
        // other number.
        tTexts vecExpected = {"counter=" + std::to_string(7 + nSample)};
        vecExpected.insert(vecExpected.end(), vecExpectedTail.begin(), vecExpectedTail.end());
        EXPECT_EQ(TextsOf(oDecoder), vecExpected);
    }
}

} // namespace
} // namespace vexo_ddl_test
