/*
 * Tests cDDLCloner on descriptions, mostly ones imported from XML text. A cloner is given its
 * source by SetOriginal, builds the copy in CreateNew, hands it out through GetDDL and drops it in
 * DestroyDDL. The tests follow references inside the copy to see that they lead to copied objects
 * and not back to the source, with predefined types as the exception. They also cover a run that
 * fails halfway and the order in which single build steps may be called.
 */
#include "ddl_importer_test_support.h"

#include <gtest/gtest.h>

using namespace vexo_ddl_test;

namespace
{

// Here km refers to a base unit and kmkm to another unit, so the cloner has to resolve both kinds
// of target.
const char* const s_strUnits = "<baseunit name='Metre' symbol='m' description='length'/>"
                               "<prefixes name='kilo' symbol='k' power='3'/>"
                               "<unit name='km'><numerator>1</numerator><denominator>1</denominator><offset>0</offset>"
                               "<refUnit name='Metre' power='1' prefix='kilo'/></unit>"
                               "<unit name='kmkm'><numerator>1</numerator><denominator>1</denominator><offset>0</offset>"
                               "<refUnit name='km' power='2' prefix='kilo'/></unit>";
const char* const s_strTypes = "<datatype name='tDistance' size='32' unit='km'/>";
const char* const s_strEnums = "<enum name='tMode' type='tUInt8'><element name='off' value='0'/></enum>";
// tOuter holds two tInner of 4 bytes each, which is why mode starts at byte 8. Between them the
// elements refer to a data type, a struct and an enum.
const char* const s_strStructs =
    "<struct name='tInner' version='1' alignment='4'>"
    "<element name='d' type='tDistance' bytepos='0' byteorder='LE' alignment='4' arraysize='1' unit='km'/></struct>"
    "<struct name='tOuter' version='2' alignment='4'>"
    "<element name='inner' type='tInner' bytepos='0' byteorder='LE' alignment='4' arraysize='2'/>"
    "<element name='mode' type='tMode' bytepos='8' byteorder='LE' alignment='1' arraysize='1'/></struct>";
const char* const s_strStreams = "<stream name='outer_stream' type='tOuter'><struct type='tInner' bytepos='0' name='part'/></stream>";

std::string full_text()
{
    std::string strText = Ddl(s_strUnits, s_strTypes, s_strEnums, s_strStructs, s_strStreams, "4.00",
                              "<streammetatype name='m/t' version='1'/>");
    const std::string strHeaderEnd = "</header>";
    // The declaration goes in front of the first header end tag and so becomes the last child of
    // the header. Without that tag, find would return npos and insert would throw
    // std::out_of_range.
    strText.insert(strText.find(strHeaderEnd), "<ext_declaration key='k' value='v'/>");
    return strText;
}

} // namespace

TEST(DdlCloner, CopiesEveryKindWithReferencesIntoTheCopy)
{
    const tImport sSource = ImportNew(full_text());
    ASSERT_TRUE(sSource.oResult.IsOk()) << ::testing::PrintToString(sSource.vecMessages);
    cDDLDescription& oSource = sSource.Description();
    // The source must have a meta type, or the empty list expected of the copy further down would
    // prove nothing.
    ASSERT_EQ(oSource.GetStreamMetaTypes().size(), 1u);

    cDDLCloner oCloner;
    // The refused calls come first on purpose: neither the early CreateNew nor the null source may
    // spoil the cloner for the real run that follows.
    EXPECT_EQ(Code(oCloner.CreateNew(0)), Code(ERR_NOT_INITIALIZED));
    EXPECT_EQ(Code(oCloner.SetOriginal(nullptr)), Code(ERR_POINTER));
    ASSERT_TRUE(oCloner.SetOriginal(&oSource).IsOk());
    ASSERT_TRUE(oCloner.CreateNew(2.0).IsOk());
    cDDLDescription* poCopy = oCloner.GetDDL();
    ASSERT_NE(poCopy, nullptr);
    EXPECT_EQ(poCopy->GetHeader()->GetLanguageVersion(), 4.0) << "the version argument is not used";
    ASSERT_EQ(poCopy->GetHeader()->GetExtDeclarations().size(), 1u);
    // Different pointers mean that the copy has its own declaration object, so destroying the copy
    // cannot take the source's with it.
    EXPECT_NE(poCopy->GetHeader()->GetExtDeclarations()[0], oSource.GetHeader()->GetExtDeclarations()[0]);
    EXPECT_TRUE(poCopy->GetStreamMetaTypes().empty());

    cDDLUnit* poKmKm = poCopy->GetUnitByName("kmkm");
    ASSERT_NE(poKmKm, nullptr);
    EXPECT_NE(poKmKm, oSource.GetUnitByName("kmkm"));
    ASSERT_EQ(poKmKm->GetRefUnits().size(), 1u);
    // The expected object is looked up by name in the copy. A reference still leading to the
    // source's km would have the same name but another address.
    EXPECT_EQ(poKmKm->GetRefUnits()[0]->GetUnitObject(), poCopy->GetUnitByName("km"));
    EXPECT_EQ(poKmKm->GetRefUnits()[0]->GetPrefixObject(), poCopy->GetPrefixByName("kilo"));
    EXPECT_EQ(poCopy->GetUnitByName("km")->GetRefUnits()[0]->GetUnitObject(), poCopy->GetBaseunitByName("Metre"));

    cDDLDataType* poDistance = poCopy->GetDataTypeByName("tDistance");
    ASSERT_NE(poDistance, nullptr);
    EXPECT_EQ(poDistance->GetUnitObject(), poCopy->GetUnitByName("km"));
    EXPECT_EQ(poCopy->GetDataTypeByName("tUInt8"), oSource.GetDataTypeByName("tUInt8")) << "predefined stay shared";

    cDDLComplex* poOuter = poCopy->GetStructByName("tOuter");
    ASSERT_NE(poOuter, nullptr);
    ASSERT_EQ(poOuter->GetElements().size(), 2u);
    EXPECT_EQ(poOuter->GetElements()[0]->GetTypeObject(), poCopy->GetStructByName("tInner"));
    EXPECT_NE(poOuter->GetElements()[0]->GetTypeObject(), oSource.GetStructByName("tInner"));
    EXPECT_EQ(poOuter->GetElements()[0]->GetArraysize(), 2u);
    EXPECT_EQ(poOuter->GetElements()[1]->GetTypeObject(), poCopy->GetEnumByName("tMode"));
    EXPECT_EQ(poCopy->GetStructByName("tInner")->GetElements()[0]->GetUnitObject(), poCopy->GetUnitByName("km"));

    cDDLStream* poStream = poCopy->GetStreamByName("outer_stream");
    ASSERT_NE(poStream, nullptr);
    EXPECT_EQ(poStream->GetTypeObject(), poOuter);
    ASSERT_EQ(poStream->GetStructs().size(), 1u);
    EXPECT_EQ(poStream->GetStructs()[0]->GetTypeObject(), poCopy->GetStructByName("tInner"));

    oCloner.DestroyDDL();
    EXPECT_EQ(oCloner.GetDDL(), nullptr);
    // Reads the source again after the copy is gone. This covers the declaration, the shared
    // predefined type and a link between two structs.
    EXPECT_EQ(std::string(oSource.GetHeader()->GetExtDeclarations()[0]->GetKey().GetPtr()), "k");
    EXPECT_NE(oSource.GetDataTypeByName("tUInt8"), nullptr);
    EXPECT_EQ(oSource.GetStructByName("tOuter")->GetElements()[0]->GetTypeObject(), oSource.GetStructByName("tInner"));
}

TEST(DdlCloner, AMissingPrefixStopsAfterTheBaseUnits)
{
    const tImport sSource = ImportNew(full_text());
    ASSERT_TRUE(sSource.oResult.IsOk());
    cDDLDescription& oSource = sSource.Description();
    cDDLRefUnit* poRefUnit = oSource.GetUnitByName("km")->GetRefUnits()[0];
    cDDLPrefix* poKilo = poRefUnit->GetPrefixObject();
    // This prefix is not in the source's list, so it has no counterpart in the copy and the
    // reference of km cannot be resolved.
    cDDLPrefix oStray("stray", "s", 6);
    poRefUnit->SetPrefixObject(&oStray);

    cDDLCloner oCloner;
    ASSERT_TRUE(oCloner.SetOriginal(&oSource).IsOk());
    EXPECT_EQ(Code(oCloner.CreateNew(0)), Code(ERR_NO_CLASS));
    // A failed run keeps what it had built: base units and prefixes are there, km and what would
    // come after it are not. The caller still has to call DestroyDDL.
    cDDLDescription* poCopy = oCloner.GetDDL();
    ASSERT_NE(poCopy, nullptr);
    EXPECT_NE(poCopy->GetBaseunitByName("Metre"), nullptr);
    EXPECT_NE(poCopy->GetPrefixByName("kilo"), nullptr);
    EXPECT_EQ(poCopy->GetUnitByName("km"), nullptr);
    EXPECT_EQ(poCopy->GetDataTypeByName("tDistance"), nullptr);
    EXPECT_TRUE(poCopy->GetStructs().empty());
    EXPECT_TRUE(poCopy->GetStreams().empty());
    oCloner.DestroyDDL();
    // oStray is destroyed before sSource, so the source must get its own prefix back before the
    // test ends.
    poRefUnit->SetPrefixObject(poKilo);
}

// BuildHeader needs a source, and BuildUnits needs the copy that the header step creates. A step
// refused for being early does no lasting harm, as the full run on the same cloner succeeds
// afterwards.
TEST(DdlCloner, StepsNeedTheSourceAndTheHeader)
{
    cDDLCloner oCloner;
    EXPECT_EQ(Code(oCloner.BuildHeader()), Code(ERR_NOT_INITIALIZED));
    const std::unique_ptr<cDDLDescription> pDefault = DefaultReference();
    ASSERT_TRUE(oCloner.SetOriginal(pDefault.get()).IsOk());
    EXPECT_EQ(Code(oCloner.BuildUnits()), Code(ERR_NOT_INITIALIZED)) << "no copy before the header step";
    EXPECT_EQ(Code(oCloner.BuildStreamMetaTypes()), Code(ERR_NOT_IMPL));
    ASSERT_TRUE(oCloner.CreateNew(0).IsOk());
    EXPECT_EQ(oCloner.GetDDL()->GetDatatypes().size(), pDefault->GetDatatypes().size());
    oCloner.DestroyDDL();
}
