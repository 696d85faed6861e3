/*
 * Checks the properties a new vexo/default stream type starts with and the rules by which two
 * types count as compatible. The tests build types from a struct name and a text, then let
 * is_compatible compare a checked type with an expected one. The data representations have to
 * agree first, and after that the descriptions are compared by the layout that belongs to the
 * representation.
 */
#include <vexomediadescription.h>

#include "support/md_test_types.h"
#include "support/thrown_result.h"

#include <vexostreaming3/streamtype.h>

#include <gtest/gtest.h>

using namespace vexo::mediadescription;
using namespace vexo_mediadescription_test;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::IStreamType;

namespace
{

// The text need not be valid DDL for the creation to succeed: "not ddl" makes a type as well.
object_ptr<IStreamType> typed(const std::string& strStruct, const std::string& strDdl, vexo_ddl::tDataRepresentation eRepresentation)
{
    object_ptr<IStreamType> pType;
    EXPECT_TRUE(ant::create_vexo_default_stream_type(strStruct.c_str(), strDdl.c_str(), pType, eRepresentation).IsOk());
    return pType;
}

tResult compatible(const object_ptr<IStreamType>& pChecked, const object_ptr<IStreamType>& pExpected)
{
    return vexo::streaming::flash::is_compatible(*pChecked, *pExpected);
}

} // namespace

TEST(StreamMetaTypeDefault, NewTypesStartWithEmptyDescription)
{
    const object_ptr<IStreamType> pType = make_object_ptr<vexo::streaming::ant::cStreamType>(ant::stream_meta_type_default());
    vexo_util::cString strMetaType;
    ASSERT_TRUE(pType->GetMetaTypeName(vexo::base::ant::vexo_string<vexo_util::cString>(&strMetaType)).IsOk());
    EXPECT_EQ(std::string(strMetaType.GetPtr()), "vexo/default");
    // The fallback values here and below differ from the expected ones, so an absent property
    // fails the test instead of passing as empty.
    EXPECT_EQ(property_of<std::string>(*pType, "md_definitions", "missing"), "");
    EXPECT_EQ(property_of<std::string>(*pType, "md_struct", "missing"), "");
    EXPECT_EQ(property_of<tBool>(*pType, "md_data_serialized", true), false);
}

TEST(StreamMetaTypeDefault, CompatibilityByRepresentationAndLayout)
{
    // In memory v lies at byte 4 with alignment 4 and at byte 1 with alignment 1. Both texts put v
    // at serialized byte 1, so the two structs differ in memory but not in serialized form.
    const std::string strAligned = padded_ddl("tA", 4);
    const std::string strPacked = padded_ddl("tB", 1);
    struct tCase
    {
        const char* strTrace;
        object_ptr<IStreamType> pChecked;
        object_ptr<IStreamType> pExpected;
        tInt32 nCode;
        std::string strMessage;
    };
    // Identical texts are compatible without being valid DDL, and a different struct name does not
    // matter while the layout is the same.
    const tCase aCases[] = {
        {"same text, not even DDL", typed("S", "not ddl", vexo_ddl::deserialized), typed("S", "not ddl", vexo_ddl::deserialized), 0, ""},
        {"representations differ", typed("S", "not ddl", vexo_ddl::serialized), typed("S", "not ddl", vexo_ddl::deserialized),
         Code(ERR_INVALID_TYPE), "The types have an incompatible data representation"},
        {"renamed, same memory layout", typed("tA", strAligned, vexo_ddl::deserialized),
         typed("tRenamed", padded_ddl("tRenamed", 4), vexo_ddl::deserialized), 0, ""},
        {"serialized ignores alignment", typed("tA", strAligned, vexo_ddl::serialized), typed("tB", strPacked, vexo_ddl::serialized), 0, ""},
        {"deserialized compares alignment", typed("tA", strAligned, vexo_ddl::deserialized),
         typed("tB", strPacked, vexo_ddl::deserialized), Code(ERR_INVALID_TYPE), ""},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTrace);
        const tResult oResult = compatible(oCase.pChecked, oCase.pExpected);
        EXPECT_EQ(Code(oResult), oCase.nCode) << Text(oResult);
        // An empty strMessage together with a failing code stands for a message that is not
        // compared in full but has to mention the alignment.
        if (!oCase.strMessage.empty())
        {
            EXPECT_EQ(Text(oResult), oCase.strMessage);
        }
        else if (oCase.nCode != 0)
        {
            EXPECT_NE(Text(oResult).find("alignment"), std::string::npos) << Text(oResult);
        }
    }
}

TEST(StreamMetaTypeDefault, TypesWithoutDescriptionFailTheExpectedOne)
{
    const object_ptr<IStreamType> pAnonymous =
        make_object_ptr<vexo::streaming::ant::cStreamType>(vexo::streaming::ant::stream_meta_type_anonymous());
    // An anonymous type has no md_data_serialized and counts as deserialized, so it fails here on
    // the representation.
    const tResult oSerialized = compatible(pAnonymous, typed("tA", padded_ddl("tA", 4), vexo_ddl::serialized));
    EXPECT_EQ(Code(oSerialized), Code(ERR_INVALID_TYPE));
    EXPECT_EQ(Text(oSerialized), "The types have an incompatible data representation");

    // Now the representations agree, and the check fails on the description that the anonymous
    // type does not have. The code is the same as before, so the message has to show that another
    // step refused it.
    const tResult oDeserialized = compatible(pAnonymous, typed("tA", padded_ddl("tA", 4), vexo_ddl::deserialized));
    EXPECT_EQ(Code(oDeserialized), Code(ERR_INVALID_TYPE));
    EXPECT_FALSE(Text(oDeserialized).empty());
    EXPECT_NE(Text(oDeserialized), "The types have an incompatible data representation");
}
