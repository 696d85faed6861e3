/*
 * Checks how a media description (struct name, DDL text and data representation) gets into a
 * stream type and back out of it. The create functions store it as properties of the type, from
 * which the read functions and codec factories rebuild it. The ant functions report failure
 * through a tResult, while the failing hollow calls throw and are caught with thrown_by. Further
 * tests add stream meta types and their parents to a DDL description and inject an allocation
 * failure.
 */
#include <vexomediadescription.h>

#include "support/fake_media_description_service.h"
#include "support/md_test_types.h"
#include "support/thrown_result.h"
#include "support/fake_runtime.h"
#include "failing_allocation.h"

#include <vexostreaming3/streamtype.h>

#include <vexobase/vexo_string.h>

#include <gtest/gtest.h>

using namespace vexo::mediadescription;
using namespace vexo_mediadescription_test;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::IStreamMetaType;
using vexo::streaming::ant::IStreamType;

namespace
{

// Defines one struct, tS, with a single tUInt32 element v, so a codec factory built from it has
// one static element.
const char* const s_strDdl = "<vexo:ddl><structs><struct name=\"tS\" alignment=\"1\" version=\"1\">"
                             "<element name=\"v\" type=\"tUInt32\" arraysize=\"1\"><deserialized alignment=\"1\"/>"
                             "<serialized bytepos=\"0\" byteorder=\"LE\"/></element></struct></structs></vexo:ddl>";

object_ptr<IStreamType> anonymous_type()
{
    return make_object_ptr<vexo::streaming::ant::cStreamType>(vexo::streaming::ant::stream_meta_type_anonymous());
}

/// A meta type whose name and parent the test chooses.
class cChosenMetaType : public vexo::streaming::ant::cStreamMetaType
{
public:
    explicit cChosenMetaType(const char* strName) { SetMetaTypeName(strName); }
    tVoid SetParent(const object_ptr<IStreamMetaType>& pParent) { m_pParentMetaType = pParent; }
    tVoid AddDefault(const char* strName)
    {
        m_pDefaultProperties->SetProperty(vexo::base::ant::property<tInt64>(strName, 1));
    }
};

} // namespace

TEST(MediaDescriptionType, DescriptionIsWrittenAndReadBack)
{
    // The representation is stored as a boolean, true for serialized and false for deserialized,
    // so both values are run to show that the flag follows the argument.
    for (const vexo_ddl::tDataRepresentation eRepresentation : {vexo_ddl::serialized, vexo_ddl::deserialized})
    {
        SCOPED_TRACE(eRepresentation);
        object_ptr<IStreamType> pType;
        ASSERT_TRUE(ant::create_vexo_default_stream_type("tS", s_strDdl, pType, eRepresentation).IsOk());
        EXPECT_EQ(property_of<std::string>(*pType, "md_struct", ""), "tS");
        EXPECT_EQ(property_of<std::string>(*pType, "md_definitions", ""), s_strDdl);
        EXPECT_EQ(property_of<tBool>(*pType, "md_data_serialized", false), eRepresentation == vexo_ddl::serialized);
        const auto oRead = hollow::get_media_description_from_stream_type(*pType);
        EXPECT_EQ(std::get<0>(oRead), "tS");
        EXPECT_EQ(std::get<1>(oRead), s_strDdl);
        EXPECT_EQ(std::get<2>(oRead), eRepresentation);
    }

    // A structure object needs no DDL text from the caller: the stored text equals what
    // cDDLPrinter prints for it. The fallback true in the flag check differs from the expected
    // false, so an absent property would fail the test.
    const object_ptr<IStreamType> pFlash = flash::create_vexo_default_stream_type(sample_structure());
    EXPECT_EQ(property_of<std::string>(*pFlash, "md_definitions", ""), printed(sample_structure()));
    EXPECT_EQ(property_of<tBool>(*pFlash, "md_data_serialized", true), false);
}

TEST(MediaDescriptionType, IncompleteDescriptionsAreRefused)
{
    const object_ptr<IStreamType> pEmpty = anonymous_type();
    object_ptr<vexo::base::ant::IProperties> pProperties;
    ASSERT_TRUE(pEmpty->GetConfig(pProperties).IsOk());
    // With both strings empty the error names the definitions, so these are checked before the
    // struct name. pProperties is the live configuration of pEmpty: what is set here is what the
    // next read sees.
    ASSERT_TRUE(flash::set_media_description_properties(*pProperties, "", "", vexo_ddl::deserialized).IsOk());
    tResult oThrown = thrown_by([&] { hollow::get_media_description_from_stream_type(*pEmpty); });
    EXPECT_EQ(Code(oThrown), Code(ERR_INVALID_TYPE));
    EXPECT_EQ(Text(oThrown), "md definitions is empty");

    ASSERT_TRUE(flash::set_media_description_properties(*pProperties, "", s_strDdl, vexo_ddl::deserialized).IsOk());
    oThrown = thrown_by([&] { hollow::get_media_description_from_stream_type(*pEmpty); });
    EXPECT_EQ(Text(oThrown), "struct name is empty");

    // Absent properties give a different error from empty ones: ERR_NOT_FOUND with the property
    // name in the text instead of ERR_INVALID_TYPE.
    oThrown = thrown_by([&] { hollow::get_media_description_from_stream_type(*anonymous_type()); });
    EXPECT_EQ(Code(oThrown), Code(ERR_NOT_FOUND));
    EXPECT_NE(Text(oThrown).find("md_definitions"), std::string::npos) << Text(oThrown);

    // The two properties are set by hand, which leaves md_data_serialized absent. A type without
    // that flag reads as deserialized.
    const object_ptr<IStreamType> pNoFlag = anonymous_type();
    ASSERT_TRUE(pNoFlag->GetConfig(pProperties).IsOk());
    pProperties->SetProperty(vexo::base::ant::property<vexo_util::cString>("md_definitions", s_strDdl));
    pProperties->SetProperty(vexo::base::ant::property<vexo_util::cString>("md_struct", "tS"));
    EXPECT_EQ(std::get<2>(hollow::get_media_description_from_stream_type(*pNoFlag)), vexo_ddl::deserialized);
}

TEST(MediaDescriptionType, ServiceSuppliesTheText)
{
    object_ptr<IStreamType> pUntouched;
    // The runtime has no description service yet, so the first call fails with ERR_NOT_FOUND and
    // must leave the output pointer null.
    vexo_streaming_test::cFakeRuntime oRuntime;
    tResult oResult = ant::create_vexo_default_stream_type_from_service("tS", pUntouched, vexo_ddl::deserialized);
    EXPECT_EQ(Code(oResult), Code(ERR_NOT_FOUND));
    EXPECT_EQ(pUntouched.Get(), nullptr);

    auto pService = make_object_ptr<cFakeMediaDescriptionService>();
    pService->m_strText = s_strDdl;
    ASSERT_TRUE(oRuntime.AddObject(pService, "media_description.service.vexo.cid").IsOk());
    ant::cSampleCodecFactory oFactory;
    object_ptr<IStreamType> pType;
    ASSERT_TRUE(ant::create_vexo_default_stream_type_from_service("tS", pType, oFactory, vexo_ddl::serialized).IsOk());
    EXPECT_EQ(pService->m_strAsked, "tS");
    EXPECT_EQ(property_of<std::string>(*pType, "md_definitions", ""), s_strDdl);
    EXPECT_TRUE(oFactory.IsValid().IsOk());
    EXPECT_EQ(oFactory.GetDefaultDataRepresentation(), vexo_ddl::serialized);

    // A failed m_oResult makes the fake return before it hands out its text, whatever name is
    // asked for. The throwing variant must pass on both the code and the text of that error.
    pService->m_oResult = tResult(ERR_NOT_FOUND, "Unable to resolve struct with name 'tX'", __LINE__, __FILE__, "Get");
    const tResult oThrown = thrown_by([] { hollow::stream_type_from_service("tX", vexo_ddl::deserialized); });
    EXPECT_EQ(Code(oThrown), Code(ERR_NOT_FOUND));
    EXPECT_NE(Text(oThrown).find("Unable to resolve struct with name 'tX'"), std::string::npos);
}

TEST(MediaDescriptionType, CodecFactoriesFromTextAndType)
{
    ant::cSampleCodecFactory oFactory;
    EXPECT_EQ(Code(oFactory.IsValid()), Code(ERR_NOT_INITIALIZED));
    EXPECT_EQ(oFactory.GetDefaultDataRepresentation(), vexo_ddl::deserialized);

    // A failed creation also changes the factory: its state moves from ERR_NOT_INITIALIZED to the
    // ERR_NOT_FOUND of the failed lookup. The same object can still be filled by a later
    // successful call, as below.
    EXPECT_EQ(Code(ant::create_sample_codec_factory("tMissing", s_strDdl, vexo_ddl::serialized, oFactory)),
              Code(ERR_NOT_FOUND));
    EXPECT_EQ(Code(oFactory.IsValid()), Code(ERR_NOT_FOUND));

    object_ptr<IStreamType> pType;
    ASSERT_TRUE(ant::create_vexo_default_stream_type("tS", s_strDdl, pType, oFactory, vexo_ddl::serialized).IsOk());
    EXPECT_EQ(oFactory.GetStaticElementCount(), 1u);
    EXPECT_EQ(oFactory.GetDefaultDataRepresentation(), vexo_ddl::serialized);
    ant::cSampleCodecFactory oFromType;
    ASSERT_TRUE(ant::get_codec_factory_from_stream_type(*pType, oFromType).IsOk());
    EXPECT_EQ(oFromType.GetDefaultDataRepresentation(), vexo_ddl::serialized);
    EXPECT_EQ(Code(ant::get_codec_factory_from_stream_type(*anonymous_type(), oFromType)), Code(ERR_NOT_FOUND));

    vexo_util::cString strIgnored;
    EXPECT_EQ(Code(ant::get_stream_description_xml("x", *pType, vexo::base::ant::vexo_string<vexo_util::cString>(&strIgnored))),
              Code(ERR_NOT_IMPL));
    EXPECT_EQ(Code(ant::get_stream_description_xml({}, vexo::base::ant::vexo_string<vexo_util::cString>(&strIgnored))),
              Code(ERR_NOT_IMPL));
    EXPECT_EQ(Code(ant::create_stream_type_from_xml("x", vexo::base::ant::vexo_string<vexo_util::cString>(&strIgnored), pType)),
              Code(ERR_NOT_IMPL));
}

TEST(MediaDescriptionType, StreamMetaTypesAreAddedParentsFirst)
{
    std::unique_ptr<vexo_ddl::cDDLDescription> pDescription(vexo_ddl::cDDLDescription::CreateDefault(1, true));
    ASSERT_NE(pDescription, nullptr);
    const object_ptr<IStreamMetaType> pDefault =
        make_object_ptr<vexo::streaming::ant::stream_meta_type<ant::stream_meta_type_default>>();
    ASSERT_TRUE(ant::add_stream_meta_type(*pDefault, *pDescription).IsOk());
    const vexo_ddl::cDDLStreamMetaType* poAdded = pDescription->GetStreamMetaTypeByName("vexo/default");
    ASSERT_NE(poAdded, nullptr);
    EXPECT_EQ(std::string(poAdded->GetVersion().GetPtr()), "0.0.0.0");
    ASSERT_EQ(poAdded->GetProperties().size(), 3u);
    // The properties are expected in alphabetical order with their type names, so a further
    // default property would change the count and perhaps the positions checked here.
    const char* aExpected[][2] = {{"md_data_serialized", "tBool"}, {"md_definitions", "cString"}, {"md_struct", "cString"}};
    for (tSize n = 0; n < 3; ++n)
    {
        EXPECT_EQ(std::string(poAdded->GetProperties()[n]->GetName().GetPtr()), aExpected[n][0]);
        EXPECT_EQ(std::string(poAdded->GetProperties()[n]->GetType().GetPtr()), aExpected[n][1]);
    }
    const tSize nCount = pDescription->GetStreamMetaTypes().size();
    EXPECT_EQ(Code(ant::add_stream_meta_type(*pDefault, *pDescription)), Code(ERR_RESOURCE_IN_USE));
    EXPECT_EQ(pDescription->GetStreamMetaTypes().size(), nCount);

    auto pParent = make_object_ptr<cChosenMetaType>("test/parent");
    auto pChild = make_object_ptr<cChosenMetaType>("test/child");
    pParent->AddDefault("p");
    pChild->SetParent(pParent);
    // The parent is not passed in. It has to be added along with the child, because the child's
    // entry points to the parent's entry in the same description.
    ASSERT_TRUE(ant::add_stream_meta_type(*pChild, *pDescription).IsOk());
    const vexo_ddl::cDDLStreamMetaType* poChild = pDescription->GetStreamMetaTypeByName("test/child");
    ASSERT_NE(poChild, nullptr);
    EXPECT_EQ(poChild->GetParentObject(), pDescription->GetStreamMetaTypeByName("test/parent"));
    // Without this check the comparison above would also hold if the parent were not there, since
    // both sides would be null.
    EXPECT_NE(poChild->GetParentObject(), nullptr);
}

TEST(MediaDescriptionType, LoopingParentChainsAreRefused)
{
    std::unique_ptr<vexo_ddl::cDDLDescription> pDescription(vexo_ddl::cDDLDescription::CreateDefault(1, true));
    auto pA = make_object_ptr<cChosenMetaType>("loop/a");
    auto pB = make_object_ptr<cChosenMetaType>("loop/b");
    pA->SetParent(pB);
    pB->SetParent(pA);
    // Following the parents goes a, b, a, b and so on without reaching an end, so the depth limit
    // of 64 turns the loop into ERR_UNEXPECTED. The checks after it show that neither type stays
    // behind in the description.
    const tResult oResult = ant::add_stream_meta_type(*pA, *pDescription);
    EXPECT_EQ(Code(oResult), Code(ERR_UNEXPECTED));
    EXPECT_NE(Text(oResult).find("deeper than 64 levels"), std::string::npos) << Text(oResult);
    EXPECT_EQ(pDescription->GetStreamMetaTypeByName("loop/a"), nullptr);
    EXPECT_EQ(pDescription->GetStreamMetaTypeByName("loop/b"), nullptr);
    EXPECT_TRUE(pDescription->GetStreamMetaTypes().empty());
    // The two types refer to each other through reference-counted pointers. Clearing one link
    // breaks the cycle, so that both can be released when the test ends.
    pA->SetParent(nullptr);
}

TEST(MediaDescriptionType, AFailedAllocationIsReportedAsMemory)
{
    object_ptr<IStreamType> pType;
    // Declared outside the block so that the result outlives the failure guard and is examined
    // after the guard has ended.
    tResult oResult;
    {
        vexo_test::cFailNothrowAllocation oFailure(0);
        oResult = ant::create_vexo_default_stream_type("tS", s_strDdl, pType, vexo_ddl::deserialized);
        EXPECT_TRUE(oFailure.HasFailed());
    }
    EXPECT_EQ(Code(oResult), Code(ERR_MEMORY));
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the message begins with this text. What follows it is left open.
    EXPECT_EQ(Text(oResult).rfind("Unable to allocate a stream type", 0), 0u) << Text(oResult);
    EXPECT_EQ(pType.Get(), nullptr);
}
