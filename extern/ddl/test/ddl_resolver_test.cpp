/*
 * Checks that a cDDLResolver takes the name of one target, finds it in a description and writes
 * it, together with what it refers to, as a DDL document of its own. The usual path is text
 * fragments joined by Ddl, imported by ImportNew, handed to resolve() and compared with an
 * expected text or error code. Some tests change the imported description through its objects
 * before resolving it, so the resolver works on the live objects and not on the source text. The
 * last test closes the circle: it decodes the same bytes once with the struct of the whole
 * description and once with the resolved text, and expects equal values.
 */
#include "ddl_importer_test_support.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace vexo_ddl_test;

namespace
{

// The unit km refers to both the base unit Metre and the prefix kilo, so reaching km must bring in
// one entry of each kind. The attributes stand here in another order than in the expected texts,
// where they are sorted by name.
const char* const s_strUnits = "<baseunit name='Metre' symbol='m' description='length'/>"
                               "<prefixes name='kilo' symbol='k' power='3'/>"
                               "<unit name='km'><numerator>1</numerator><denominator>1</denominator><offset>0</offset>"
                               "<refUnit name='Metre' power='1' prefix='kilo'/></unit>";
// tOuter uses tInner in two elements, one of them an array, so a resolver that wrote a struct per
// reference would write tInner twice. The positions fit together: tInner is 4 bytes long, two
// copies fill bytes 0 to 7, the third starts at 8 and mode follows at 12.
const char* const s_strStructs =
    "<struct name='tInner' version='1' alignment='4'>"
    "<element name='d' type='tDistance' bytepos='0' byteorder='LE' alignment='4' arraysize='1' unit='km'/></struct>"
    "<struct name='tOuter' version='2' alignment='4'>"
    "<element name='inner' type='tInner' bytepos='0' byteorder='LE' alignment='4' arraysize='2'/>"
    "<element name='again' type='tInner' bytepos='8' byteorder='LE' alignment='4' arraysize='1'/>"
    "<element name='mode' type='tMode' bytepos='12' byteorder='LE' alignment='1' arraysize='1'/></struct>";

// Gives the local date as two-digit day, two-digit month and four-digit year. These are ten
// characters and a terminator, which fit the 16 bytes of the buffer.
std::string today()
{
    const std::time_t tmNow = std::time(nullptr);
    std::tm sLocal{};
    localtime_r(&tmNow, &sLocal);
    char acText[16];
    std::strftime(acText, sizeof(acText), "%d.%m.%Y", &sLocal);
    return acText;
}

// Builds the start of an expected text up to the end of the header. The root element stays open,
// so each caller appends the sections and the closing tag itself. Both dates are expected to be
// the current day, which is why they can't be literals.
std::string header(const char* strVersion)
{
    return std::string("<?xml version=\"1.0\" encoding=\"iso-8859-1\" standalone=\"no\"?><vexo:ddl "
                       "xmlns:vexo=\"vexo\"><header><language_version>") +
           strVersion + "</language_version><author>tester</author><date_creation>" + today() +
           "</date_creation><date_change>" + today() + "</date_change><description>test</description></header>";
}

// Keeps the text beside the result, because a failed run leaves a text too and some tests check
// both.
struct tResolved
{
    tResult oResult;
    std::string strText;
};

// Makes a new resolver for each call, so nothing found for one target can leak into the text of
// the next. The text is taken without looking at the result, and it is copied into a std::string
// because the resolver ends with this function.
tResolved resolve(cDDLDescription& oDescription, const char* strTarget)
{
    cDDLResolver oResolver(strTarget);
    tResolved sResolved;
    sResolved.oResult = oResolver.VisitDDL(&oDescription);
    sResolved.strText = oResolver.GetResolvedXML().GetPtr();
    return sResolved;
}

// Imports the description shared by several tests. Its references form one chain: stream s carries
// tOuter, tOuter holds tInner and tMode, tInner holds tDistance, and tDistance is measured in km.
// A test can thus tell from the target what has to appear.
tImport import_main(const char* strVersion = "4.00", const char* strExtraStructs = "")
{
    // The joined struct text is a temporary, and its pointer stays valid until the end of this
    // full expression, after ImportNew has returned. Splitting the expression would need a named
    // string.
    return ImportNew(Ddl(s_strUnits, "<datatype name='tDistance' size='32' unit='km'/>",
                         "<enum name='tMode' type='tUInt8'><element name='off' value='0'/></enum>",
                         (std::string(s_strStructs) + strExtraStructs).c_str(), "<stream name='s' type='tOuter'/>",
                         strVersion));
}

} // namespace

TEST(DdlResolver, WritesTheTargetWithEverythingItReaches)
{
    const tImport sSource = import_main();
    ASSERT_TRUE(sSource.oResult.IsOk()) << ::testing::PrintToString(sSource.vecMessages);
    const tResolved sStruct = resolve(sSource.Description(), "tOuter");
    ASSERT_TRUE(sStruct.oResult.IsOk());
    // The text is not a copy of the input: the offset 0 comes back as 0.000000, and the
    // description of the base unit gets a phrase in front of it. The comparison is exact, so a
    // change of number format or attribute order fails here.
    const std::string strUnits =
        "<units><unit name=\"km\"><numerator>1</numerator><denominator>1</denominator><offset>0.000000</offset>"
        "<refUnit name=\"Metre\" power=\"1\" prefix=\"kilo\" /></unit><baseunit description=\"Fundamental unit for "
        "length\" name=\"Metre\" symbol=\"m\" /><prefixes name=\"kilo\" power=\"3\" symbol=\"k\" /></units>"
        "<datatypes><datatype name=\"tDistance\" size=\"32\" unit=\"km\" /></datatypes>";
    // The target comes first and the struct it uses after it, although the input has them the
    // other way round. tInner appears once for its two references, and its element d keeps the
    // unit given at the element.
    const std::string strRest =
        "<enums><enum name=\"tMode\" type=\"tUInt8\"><element name=\"off\" value=\"0\" /></enum></enums>"
        "<structs><struct alignment=\"4\" name=\"tOuter\" version=\"2\">"
        "<element alignment=\"4\" arraysize=\"2\" byteorder=\"LE\" bytepos=\"0\" name=\"inner\" type=\"tInner\" />"
        "<element alignment=\"4\" arraysize=\"1\" byteorder=\"LE\" bytepos=\"8\" name=\"again\" type=\"tInner\" />"
        "<element alignment=\"1\" arraysize=\"1\" byteorder=\"LE\" bytepos=\"12\" name=\"mode\" type=\"tMode\" />"
        "</struct><struct alignment=\"4\" name=\"tInner\" version=\"1\">"
        "<element alignment=\"4\" arraysize=\"1\" byteorder=\"LE\" bytepos=\"0\" name=\"d\" type=\"tDistance\" "
        "unit=\"km\" /></struct></structs>";
    // The stream s refers to tOuter but is left out: references are followed from the target to
    // what it needs, not back to its users.
    EXPECT_EQ(sStruct.strText, header("4.00") + strUnits + strRest + "<streams /></vexo:ddl>");

    // With the stream as the target, the same units, types and structs must appear, and the
    // streams section is the one difference.
    const tResolved sStream = resolve(sSource.Description(), "s");
    ASSERT_TRUE(sStream.oResult.IsOk());
    EXPECT_EQ(sStream.strText,
              header("4.00") + strUnits + strRest + "<streams><stream name=\"s\" type=\"tOuter\" /></streams></vexo:ddl>");

    // A unit needs nothing outside the units section, so the other four sections must be there and
    // empty.
    const tResolved sUnit = resolve(sSource.Description(), "km");
    ASSERT_TRUE(sUnit.oResult.IsOk());
    EXPECT_NE(sUnit.strText.find("<datatypes /><enums /><structs /><streams />"), std::string::npos) << sUnit.strText;
}

TEST(DdlResolver, TargetsAndRefusals)
{
    // Covers what the resolver refuses, first on one resolver without a target name and then on a
    // new one for each unsuitable name.
    const tImport sSource = import_main();
    ASSERT_TRUE(sSource.oResult.IsOk());
    cDDLResolver oResolver;
    EXPECT_TRUE(oResolver.GetResolvedXML().IsEmpty());
    EXPECT_EQ(Code(oResolver.VisitDDL(nullptr)), Code(ERR_POINTER));
    // The description is valid here; the refusal comes from the resolver, which was constructed
    // without a target.
    EXPECT_EQ(Code(oResolver.VisitDDL(&sSource.Description())), Code(ERR_NOT_INITIALIZED));
    // The first three names exist in the description, as an enum, a base unit and a prefix, yet
    // they give the same answer as a name that does not exist. Structs, streams and units are
    // accepted as targets in the test above.
    for (const char* strName : {"tMode", "Metre", "kilo", "nothing"})
    {
        SCOPED_TRACE(strName);
        const tResolved sResolved = resolve(sSource.Description(), strName);
        EXPECT_EQ(Code(sResolved.oResult), Code(ERR_NOT_FOUND));
        // A target that is not found still leaves a complete document with five empty sections, so
        // a text being present does not mean success.
        EXPECT_EQ(sResolved.strText, header("4.00") + "<units /><datatypes /><enums /><structs /><streams /></vexo:ddl>");
    }
    // The casts choose the overload, which a bare nullptr could not do. A stream meta type answers
    // ERR_NOT_IMPL even for null, while a struct has its pointer checked.
    EXPECT_EQ(Code(oResolver.Visit(static_cast<cDDLStreamMetaType*>(nullptr))), Code(ERR_NOT_IMPL));
    EXPECT_EQ(Code(oResolver.Visit(static_cast<cDDLComplex*>(nullptr))), Code(ERR_POINTER));
}

// Gives a data type and a struct the same name and makes tOuter reach both: the struct through
// tOuter's own elements, the data type through the element added to that struct. Resolving must
// still succeed.
TEST(DdlResolver, OneNameSetForDataTypesAndStructs)
{
    const tImport sSource = import_main();
    ASSERT_TRUE(sSource.oResult.IsOk());
    cDDLDescription& oDescription = sSource.Description();
    // This is the struct inside the description, so the element added below is seen when tOuter is
    // resolved.
    cDDLComplex* poInner = oDescription.GetStructByName("tInner");
    // An element typed by a data type that bears the name of a struct written before.
    auto* poClash = new cDDLDataType("tInner", 8, nullptr);
    oDescription.AddDatatype(poClash);
    poInner->AddElement(new cDDLElement(poClash, "clash", 4, 1, cDDLByteorder::e_le, cDDLAlignment::e1));
    const tResolved sResolved = resolve(oDescription, "tOuter");
    ASSERT_TRUE(sResolved.oResult.IsOk());
    EXPECT_EQ(sResolved.strText.find("<datatype name=\"tOuter\""), std::string::npos) << sResolved.strText;
}

// Runs descriptions of language versions 1.00 and 3.00, since the version decides which attributes
// and sections are written.
TEST(DdlResolver, LanguageVersionRules)
{
    // In this version the data type is named by its attribute type and the struct has no
    // alignment. The field has numbits 8 on a data type of size 8, so its width matches and it can
    // be written even though it starts at bit 2.
    const tImport sOld = ImportNew(Ddl("", "<datatype type='tByte' size='8'/>", nullptr,
                                       "<struct name='tOld' version='1'><element name='b' type='tByte' bytepos='0' "
                                       "bitpos='2' numbits='8' byteorder='LE' alignment='1' arraysize='1'/></struct>",
                                       "", "1.00"));
    ASSERT_TRUE(sOld.oResult.IsOk()) << ::testing::PrintToString(sOld.vecMessages);
    const tResolved sResolved = resolve(sOld.Description(), "tOld");
    ASSERT_TRUE(sResolved.oResult.IsOk());
    // The output keeps the old form: the data type has type in place of name, the struct has no
    // alignment, and there is no enums section between datatypes and structs, not even an empty
    // one.
    EXPECT_EQ(sResolved.strText,
              header("1.00") + "<units /><datatypes><datatype size=\"8\" type=\"tByte\" /></datatypes><structs>"
                               "<struct name=\"tOld\" version=\"1\"><element alignment=\"1\" arraysize=\"1\" "
                               "bitpos=\"2\" byteorder=\"LE\" bytepos=\"0\" name=\"b\" numbits=\"8\" type=\"tByte\" />"
                               "</struct></structs><streams /></vexo:ddl>");

    // An enum has no section to go to below 2.0.
    cDDLDescription& oDescription = sOld.Description();
    auto* poEnum = new cDDLEnum(oDescription.GetDataTypeByName("tByte"), "tOldEnum", {{"a", "1"}});
    oDescription.AddEnum(poEnum);
    // Until this element exists nothing in tOld leads to the enum, and the same struct resolved
    // without an error above.
    oDescription.GetStructByName("tOld")->AddElement(
        new cDDLElement(poEnum, "e", 1, 1, cDDLByteorder::e_le, cDDLAlignment::e1));
    const tResolved sEnum = resolve(oDescription, "tOld");
    EXPECT_EQ(Code(sEnum.oResult), Code(ERR_NOT_SUPPORTED));
    // The message must name the enum, because the target the caller asked for is the struct tOld.
    EXPECT_NE(std::string(sEnum.oResult.GetDescription()).find("tOldEnum"), std::string::npos);

    // Limits, default, scale and offset are given at the element, and other limits at its data
    // type. The two ranges differ, 2 to 8 and 1 to 9, so a mix-up between them would show in the
    // text.
    const tImport sNew = ImportNew(Ddl("", "<datatype name='tLimited' size='8' min='1' max='9'/>", "",
                                       "<struct name='tNew' version='1' alignment='1'><element name='v' "
                                       "type='tLimited' bytepos='0' byteorder='BE' alignment='1' arraysize='1' min='2' "
                                       "max='8' default='3' scale='2' offset='1'/>"
                                       "<element name='n' type='tUInt8' bytepos='1' byteorder='LE' alignment='1' "
                                       "arraysize='1'/>"
                                       "<element name='dyn' type='tUInt8' bytepos='2' byteorder='LE' alignment='1' "
                                       "arraysize='n'/></struct>",
                                       "", "3.00"));
    ASSERT_TRUE(sNew.oResult.IsOk()) << ::testing::PrintToString(sNew.vecMessages);
    const tResolved sLimits = resolve(sNew.Description(), "tNew");
    ASSERT_TRUE(sLimits.oResult.IsOk());
    // The data type keeps its own range of 1 to 9; the narrower one of the element does not
    // replace it.
    EXPECT_NE(sLimits.strText.find("<datatype max=\"9\" min=\"1\" name=\"tLimited\" size=\"8\" />"), std::string::npos)
        << sLimits.strText;
    EXPECT_NE(sLimits.strText.find("<element alignment=\"1\" arraysize=\"1\" byteorder=\"BE\" bytepos=\"0\" "
                                   "default=\"3\" max=\"8\" min=\"2\" name=\"v\" offset=\"1\" scale=\"2\" "
                                   "type=\"tLimited\" />"),
              std::string::npos)
        << sLimits.strText;
    // The array size stays the name of the counting element and is not turned into a number.
    EXPECT_NE(sLimits.strText.find("arraysize=\"n\""), std::string::npos);
}

// The importer accepts 3 bits of an 8-bit type, but the resolver refuses to write them. The
// comparison is between numbits and the size of the data type, so the 8 of 8 bits in the version
// test pass.
TEST(DdlResolver, BitCountsMustFitTheirDataType)
{
    const tImport sSource = ImportNew(Ddl("", "", "",
                                          "<struct name='tBits' version='1' alignment='1'><element name='b' "
                                          "type='tUInt8' bytepos='0' numbits='3' byteorder='LE' alignment='1' "
                                          "arraysize='1'/></struct>"));
    ASSERT_TRUE(sSource.oResult.IsOk()) << ::testing::PrintToString(sSource.vecMessages);
    EXPECT_EQ(Code(resolve(sSource.Description(), "tBits").oResult), Code(ERR_INVALID_ARG));
}

// Uses names with apostrophes, quotes, brackets and an at sign, which mean something in markup or
// in path expressions. A lookup that pasted them in unescaped would miss an entry already written
// and write it again.
TEST(DdlResolver, HostileNamesAreFoundAndWrittenOnce)
{
    // The two units refer to each other, and u'b also to itself, so following the references
    // without remembering the visited units would not end.
    const char* const strUnits =
        "<baseunit name=\"b&apos;&quot;]\" symbol='x' description='d'/>"
        "<prefixes name=\"p&apos;]@\" symbol='y' power='2'/>"
        "<unit name=\"u&apos;a\"><numerator>1</numerator><denominator>1</denominator><offset>0</offset>"
        "<refUnit name=\"u&apos;b\" power='1' prefix=\"p&apos;]@\"/><refUnit name=\"b&apos;&quot;]\" power='1' prefix=\"p&apos;]@\"/></unit>"
        "<unit name=\"u&apos;b\"><numerator>1</numerator><denominator>1</denominator><offset>0</offset>"
        "<refUnit name=\"u&apos;a\" power='1' prefix=\"p&apos;]@\"/><refUnit name=\"u&apos;b\" power='2' prefix=\"p&apos;]@\"/></unit>";
    // Several objects are reached by two ways: u'b from u'a and from element a, and the enum from
    // elements b and c. The counts below depend on these double references.
    const tImport sSource = ImportNew(Ddl(strUnits, "<datatype name=\"t&apos;d\" size='8' unit=\"u&apos;a\"/>",
                                          "<enum name=\"e&apos;]1\" type='tUInt8'><element name='a' value='1'/></enum>",
                                          "<struct name=\"s&apos;x\" version='1' alignment='1'>"
                                          "<element name='a' type=\"t&apos;d\" bytepos='0' byteorder='LE' alignment='1' arraysize='1' unit=\"u&apos;b\"/>"
                                          "<element name='b' type=\"e&apos;]1\" bytepos='1' byteorder='LE' alignment='1' arraysize='1'/>"
                                          "<element name='c' type=\"e&apos;]1\" bytepos='2' byteorder='LE' alignment='1' arraysize='1'/>"
                                          "</struct>"));
    ASSERT_TRUE(sSource.oResult.IsOk()) << ::testing::PrintToString(sSource.vecMessages);
    // The target is given as plain text, with the apostrophe itself, since the escapes exist in
    // the XML and not in the imported names.
    const tResolved sResolved = resolve(sSource.Description(), "s'x");
    ASSERT_TRUE(sResolved.oResult.IsOk()) << sResolved.oResult.GetDescription();
    // Counts the places where a text starts, moving on by one character after each hit until find
    // returns npos.
    auto fnCount = [&sResolved](const std::string& strNeedle)
    {
        size_t nCount = 0;
        for (size_t nPos = sResolved.strText.find(strNeedle); nPos != std::string::npos;
             nPos = sResolved.strText.find(strNeedle, nPos + 1))
        {
            ++nCount;
        }
        return nCount;
    };
    // The needle begins with the tag, so the refUnit entries that carry the same name are not
    // counted. It holds the escaped form because the search runs over the written XML.
    EXPECT_EQ(fnCount("<unit name=\"u&apos;a\""), 1u) << sResolved.strText;
    EXPECT_EQ(fnCount("<unit name=\"u&apos;b\""), 1u);
    EXPECT_EQ(fnCount("<baseunit"), 1u);
    EXPECT_EQ(fnCount("<prefixes"), 1u);
    // The space after the tag name keeps the enclosing enums section out of the count.
    EXPECT_EQ(fnCount("<enum "), 1u);

    // The text is valid DDL again.
    const tImport sAgain = ImportNew(sResolved.strText);
    ASSERT_TRUE(sAgain.oResult.IsOk()) << ::testing::PrintToString(sAgain.vecMessages);
    // The names must come back unescaped after the second import, which shows that they were
    // escaped exactly once.
    EXPECT_NE(sAgain.Description().GetStructByName("s'x"), nullptr);
    EXPECT_NE(sAgain.Description().GetUnitByName("u'b"), nullptr);
}

TEST(DdlResolver, AReferenceWithoutItsObjectIsNotFound)
{
    const tImport sSource = import_main();
    ASSERT_TRUE(sSource.oResult.IsOk());
    cDDLComplex* poInner = sSource.Description().GetStructByName("tInner");
    // An element without a type object cannot lead on to a data type, so the struct is found but
    // its resolution fails with ERR_NOT_FOUND.
    poInner->AddElement(new cDDLElement(nullptr, "untyped", 4, 1, cDDLByteorder::e_le, cDDLAlignment::e1));
    const tResolved sResolved = resolve(sSource.Description(), "tInner");
    EXPECT_EQ(Code(sResolved.oResult), Code(ERR_NOT_FOUND));
    EXPECT_NE(sResolved.strText.find("<element type=\"\" />"), std::string::npos)
        << "the element stays with its type only: " << sResolved.strText;

    cDDLStream oStream;
    cDDLResolver oResolver("s");
    // Visit is called directly from here on and no VisitDDL runs first, so the base document has
    // to be created by hand.
    ASSERT_TRUE(oResolver.CreateBase(&sSource.Description()).IsOk());
    EXPECT_EQ(Code(oResolver.Visit(&oStream)), Code(ERR_NOT_FOUND));
    cDDLStreamStruct oStreamStruct;
    EXPECT_EQ(Code(oResolver.Visit(&oStreamStruct)), Code(ERR_UNEXPECTED)) << "no stream to write into";
}

// Compares meaning and not text: for each struct of the example files that both ways support, the
// resolved document must give the same elements, sizes and decoded values as the original.
TEST(DdlResolver, AResolvedStructDecodesLikeTheWholeDescription)
{
    // Structs can be skipped in two places below, so the count proves at the end that the test
    // compared something at all.
    size_t nCompared = 0;
    for (const char* strFile : {"vehicle_dynamics.description", "engine_control.description", "sensor_frames.description"})
    {
        SCOPED_TRACE(strFile);
        cDDLImporter oImporter(true, true);
        // Destroys the description whenever the loop body is left, also when an ASSERT returns
        // from the test early. It is declared after the importer and therefore runs before the
        // importer itself ends.
        struct tDestroy
        {
            cDDLImporter& oImporter;
            ~tDestroy() { oImporter.DestroyDDL(); }
        } oDestroy{oImporter};
        ASSERT_TRUE(oImporter.SetFile(cFilename((std::string(VEXO_DDL_EXAMPLES_DIR) + "/" + strFile).c_str())).IsOk());
        ASSERT_TRUE(oImporter.CreateNew(0).IsOk());
        cDDLDescription* poDescription = oImporter.GetDDL();
        for (cDDLComplex* poStruct : poDescription->GetStructs())
        {
            SCOPED_TRACE(poStruct->GetName().GetPtr());
            const cCodecFactory oWhole(poStruct);
            // Where the original struct gives no valid codec there is nothing to compare with.
            if (oWhole.IsValid().IsFailed())
            {
                continue;
            }
            cDDLResolver oResolver(poStruct->GetName());
            const tResult oResolvedResult = oResolver.VisitDDL(poDescription);
            if (oResolvedResult.IsFailed())
            {
                // Bit fields narrower than their data type are not written.
                EXPECT_EQ(Code(oResolvedResult), Code(ERR_INVALID_ARG));
                continue;
            }
            // This codec finds the struct by name in the resolved text alone, so anything the
            // resolver left out would make it invalid or change its layout.
            const cCodecFactory oResolved(poStruct->GetName().GetPtr(), oResolver.GetResolvedXML().GetPtr());
            ASSERT_TRUE(oResolved.IsValid().IsOk()) << oResolved.IsValid().GetDescription();
            ++nCompared;
            // Counts and sizes must agree before the loop below, which uses one index range and
            // one buffer size for both codecs.
            ASSERT_EQ(oResolved.GetStaticElementCount(), oWhole.GetStaticElementCount());
            ASSERT_EQ(oResolved.GetStaticBufferSize(deserialized), oWhole.GetStaticBufferSize(deserialized));
            ASSERT_EQ(oResolved.GetStaticBufferSize(serialized), oWhole.GetStaticBufferSize(serialized));
            std::vector<tUInt8> vecSample(oWhole.GetStaticBufferSize(serialized));
            for (size_t n = 0; n < vecSample.size(); ++n)
            {
                // Gives 11, 48, 85 and so on, wrapping at 256: byte 7 is 270 and becomes 14. As 37
                // is odd, 256 bytes in a row all differ, so a field read from a wrong offset is
                // likely to show another value.
                vecSample[n] = static_cast<tUInt8>(n * 37 + 11);
            }
            const cStaticDecoder oFromWhole = oWhole.MakeStaticDecoderFor(vecSample.data(), vecSample.size(), serialized);
            const cStaticDecoder oFromResolved =
                oResolved.MakeStaticDecoderFor(vecSample.data(), vecSample.size(), serialized);
            for (tSize nIndex = 0; nIndex < oWhole.GetStaticElementCount(); ++nIndex)
            {
                const tStructElement* poWhole = nullptr;
                const tStructElement* poResolved = nullptr;
                ASSERT_TRUE(oWhole.GetStaticElement(nIndex, poWhole).IsOk());
                ASSERT_TRUE(oResolved.GetStaticElement(nIndex, poResolved).IsOk());
                EXPECT_EQ(std::string(poResolved->strName.GetPtr()), poWhole->strName.GetPtr());
                // The std::string on the left makes this a comparison of contents; two plain
                // pointers would be compared as addresses.
                EXPECT_EQ(std::string(access_element::get_value_as_string(oFromResolved, nIndex).GetPtr()),
                          access_element::get_value_as_string(oFromWhole, nIndex).GetPtr());
            }
        }
    }
    EXPECT_GE(nCompared, 5u);
}
