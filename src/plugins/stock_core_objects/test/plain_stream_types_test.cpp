// The plain stream types: the texts every instance carries, the meta
// type's defaults and its compatibility rule, which looks at "c-type"
// alone.
#include <vexostreaming3/streammetatypeplain.h>

#include "support/result_code.h"
#include "support/result_text.h"

#include <vexobase/properties_intf.h>
#include <vexobase/property.h>
#include <vexobase/property_path.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace
{

using vexo::base::ant::IProperties;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo_streaming_test::code;
using vexo_streaming_test::first_message;
namespace ant = vexo::streaming::ant;
namespace flash = vexo::streaming::flash;
// Pointing to const makes GetConfig pick its const overload, so a test that wants to change a
// configuration has to cast first.
typedef object_ptr<const ant::IStreamType> tType;

std::string text_of(const ant::IStreamType& oType, const char* strName)
{
    object_ptr<const IProperties> pConfig;
    EXPECT_EQ(code(oType.GetConfig(pConfig)), 0);
    return vexo::base::ant::get_property<vexo_util::cString>(*pConfig.Get(), strName,
                                                           vexo_util::cString("<none>"))
        .GetPtr();
}

// Each call makes a new instance, so two calls with the same T give two objects to compare.
template <typename T>
tType plain()
{
    return make_object_ptr<ant::stream_type_plain<T>>();
}

TEST(PlainStreamTypes, BoolCarriesItsDefinitionByteForByte)
{
    const tType pType = plain<bool>();
    const std::string strDefinition = text_of(*pType.Get(), "md_definitions");
    EXPECT_EQ(strDefinition,
              "<struct name=\"BOOL\" alignment=\"1\" version=\"1\"><element name=\"value\" "
              "arraysize=\"1\" type=\"tBool\"><deserialized alignment=\"1\"/><serialized "
              "bytepos=\"0\" byteorder=\"LE\"/></element></struct>");
    // The count covers the whole text without a terminator, so an added blank or a changed quote
    // shows up here as a plain number as well.
    EXPECT_EQ(strDefinition.size(), 183u);
    std::string strMetaType;
    pType->GetMetaTypeName(vexo::base::ant::vexo_string<std::string>(&strMetaType));
    EXPECT_EQ(strMetaType, "vexo/plaintype");
}

// The three places are "c-type", "md_struct" and the struct name inside "md_definitions". The last
// also carries the element type, such as "tInt16" for INT16.
TEST(PlainStreamTypes, EveryInstanceNamesItsTypeThrice)
{
    const struct
    {
        tType pType;
        const char* strName;
        const char* strDDLType;
    } aCases[] = {{plain<bool>(), "BOOL", "tBool"},
                  {plain<signed char>(), "INT8", "tInt8"},
                  {plain<std::uint8_t>(), "UINT8", "tUInt8"},
                  {plain<std::int16_t>(), "INT16", "tInt16"},
                  {plain<std::uint16_t>(), "UINT16", "tUInt16"},
                  {plain<std::int32_t>(), "INT32", "tInt32"},
                  {plain<std::uint32_t>(), "UINT32", "tUInt32"},
                  {plain<std::int64_t>(), "INT64", "tInt64"},
                  {plain<std::uint64_t>(), "UINT64", "tUInt64"},
                  {plain<float>(), "FLOAT32", "tFloat32"},
                  {plain<double>(), "FLOAT64", "tFloat64"}};
    // BOOL's text serves as the pattern for the other types. A change common to all of them
    // therefore passes here and fails in the byte-for-byte test above.
    const std::string strBool = text_of(*plain<bool>().Get(), "md_definitions");
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        EXPECT_EQ(text_of(*sCase.pType.Get(), "c-type"), sCase.strName);
        EXPECT_EQ(text_of(*sCase.pType.Get(), "md_struct"), sCase.strName);
        // Only the struct name and the element type differ from BOOL's.
        std::string strExpected = strBool;
        // The 6 is the length of "BOOL" with its two quotes, the 7 below that of "tBool" with its
        // quotes. For FLOAT64 the results are name="FLOAT64" and type="tFloat64", while alignment
        // stays "1" even for this wider type. For BOOL itself both steps put back what was there.
        // If a search found nothing, replace would throw std::out_of_range.
        strExpected.replace(strExpected.find("\"BOOL\""), 6, std::string("\"") + sCase.strName + "\"");
        strExpected.replace(strExpected.find("\"tBool\""), 7,
                            std::string("\"") + sCase.strDDLType + "\"");
        EXPECT_EQ(text_of(*sCase.pType.Get(), "md_definitions"), strExpected);
    }
}

TEST(PlainStreamTypes, TwoInstancesShareNothing)
{
    const tType pFirst = plain<std::int32_t>();
    const tType pSecond = plain<std::int32_t>();
    // All four results are kept in separate pointers until they are compared. If the first object
    // were released early, the second could get the same address and the test would fail for no
    // reason.
    object_ptr<const IProperties> pFirstConfig;
    object_ptr<const IProperties> pSecondConfig;
    pFirst->GetConfig(pFirstConfig);
    pSecond->GetConfig(pSecondConfig);
    // Separate configurations matter to the compatibility test below, which overwrites
    // "md_definitions" of one INT32 type and keeps another INT32 type beside it.
    EXPECT_NE(pFirstConfig.Get(), pSecondConfig.Get());
    object_ptr<const ant::IStreamMetaType> pFirstMeta;
    object_ptr<const ant::IStreamMetaType> pSecondMeta;
    pFirst->GetMetaType(pFirstMeta);
    pSecond->GetMetaType(pSecondMeta);
    EXPECT_NE(pFirstMeta.Get(), pSecondMeta.Get());
}

TEST(PlainStreamTypes, TheMetaTypeDefaultsToAnEmptyCType)
{
    const auto pMeta = make_object_ptr<ant::stream_meta_type<ant::stream_meta_type_plain>>();
    std::string strName;
    pMeta->GetMetaTypeName(vexo::base::ant::vexo_string<std::string>(&strName));
    EXPECT_EQ(strName, "vexo/plaintype");
    object_ptr<const IProperties> pDefaults;
    ASSERT_EQ(code(pMeta->GetDefaultConfig(pDefaults)), 0);
    EXPECT_EQ(pDefaults->GetSize(), 1u);
    EXPECT_TRUE(pDefaults->Exists("c-type"));
    EXPECT_STREQ(vexo::base::ant::get_property<vexo_util::cString>(*pDefaults.Get(), "c-type",
                                                                   vexo_util::cString("<none>"))
                     .GetPtr(),
                 "");
    // A plain meta type has no parent to hand out, and GetParent reports this as ERR_POINTER
    // instead of succeeding with an empty pointer.
    object_ptr<const ant::IStreamMetaType> pParent;
    EXPECT_EQ(code(pMeta->GetParent(pParent)), code(ERR_POINTER));
}

/// A stream type that reports success without a configuration.
class cNoConfigType : public vexo::dava::catwo::object<ant::IStreamType>
{
public:
    tResult GetMetaTypeName(vexo::base::ant::IString&&) const override { return ERR_NOERROR; }
    vexo_util::tVersion GetVersion() const override { return vexo_util::tVersion(); }
    tResult GetConfig(iobject_ptr<IProperties>&) override { return ERR_NOERROR; }
    // Success with the pointer left untouched: a caller that looks at the result code alone would
    // go on to use an empty configuration. IsCompatible has to turn this into ERR_POINTER.
    tResult GetConfig(iobject_ptr<const IProperties>&) const override { return ERR_NOERROR; }
    tResult GetMetaType(iobject_ptr<const ant::IStreamMetaType>&) const override
    {
        // The "no configuration given" case expects ERR_POINTER, so this different code would show
        // if the check returned the failure of GetMetaType.
        return ERR_NOT_IMPL;
    }
};

TEST(PlainStreamTypes, CompatibilityLooksAtTheCTypeAlone)
{
    const tType pInt32 = plain<std::int32_t>();
    const tType pOtherInt32 = plain<std::int32_t>();
    {
        object_ptr<IProperties> pConfig;
        // The cast is legal because the object itself was created non-const. The configuration
        // obtained is the type's own, so the new text stays in it after this block ends.
        const_cast<ant::IStreamType*>(pOtherInt32.Get())->GetConfig(pConfig);
        vexo::base::ant::set_property<vexo_util::cString>(*pConfig.Get(), "md_definitions",
                                                          vexo_util::cString("<other/>"));
    }
    // An anonymous type has no "c-type". The rule treats that as an empty name: against BOOL the
    // message ends in '', and two such types match each other.
    const tType pAnonymous = make_object_ptr<ant::cStreamType>(ant::stream_meta_type_anonymous());
    const tType pNoConfig = make_object_ptr<cNoConfigType>();
    // The order within a row counts: the messages call pFirst the destination and pSecond the
    // source, so swapping INT32 and UINT32 would swap the names in the text.
    const struct
    {
        const char* strCase;
        tType pFirst;
        tType pSecond;
        tInt32 nCode;
        const char* strMessage;
    } aCases[] = {
        {"same c-type, other definitions", pInt32, pOtherInt32, 0, ""},
        {"two FLOAT64", plain<double>(), plain<double>(), 0, ""},
        {"INT32 and UINT32", pInt32, plain<std::uint32_t>(), code(ERR_FAILED),
         "The destination plain type 'INT32' differs from the source plain type 'UINT32'"},
        {"INT16 and UINT16", plain<std::int16_t>(), plain<std::uint16_t>(), code(ERR_FAILED),
         "The destination plain type 'INT16' differs from the source plain type 'UINT16'"},
        {"BOOL and a type without c-type", plain<bool>(), pAnonymous, code(ERR_FAILED),
         "The destination plain type 'BOOL' differs from the source plain type ''"},
        {"both without c-type", pAnonymous, pAnonymous, 0, ""},
        {"no configuration given", pInt32, pNoConfig, code(ERR_POINTER),
         "The stream type has no configuration"},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        const tResult oResult =
            ant::stream_meta_type_plain::IsCompatible(*sCase.pFirst.Get(), *sCase.pSecond.Get());
        EXPECT_EQ(code(oResult), sCase.nCode);
        // The message is compared for failures only; the empty texts in the rows with code 0 are
        // just fillers.
        if (sCase.nCode != 0)
        {
            EXPECT_EQ(first_message(oResult), sCase.strMessage);
        }
    }
    // Through the judging type's meta type, the first type named first.
    const tResult oResult = flash::is_compatible(*plain<std::int16_t>().Get(),
                                                 *plain<std::uint16_t>().Get());
    // The free function has to give the same code and the same order of names as the direct call
    // in the INT16 and UINT16 row.
    EXPECT_EQ(code(oResult), code(ERR_FAILED));
    EXPECT_EQ(first_message(oResult),
              "The destination plain type 'INT16' differs from the source plain type 'UINT16'");
}

} // namespace
