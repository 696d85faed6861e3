// The document frame of the DDL format: which sections a whole description
// needs, the header with its ext declarations, language version texts, dates
// and the value syntax of numbers.
#include "ddl_importer_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace vexo_ddl_test
{
namespace
{

// One row of the section test. vecMessages is the whole expected list in order, so an extra
// warning fails a row as surely as a missing one. The rows show W: messages going with result 0
// and E: messages with a negative result.
struct tSectionCase
{
    const char* strName;
    std::string strXml;
    tInt32 nResult;
    tTexts vecMessages;
};

// Builds a description that lacks exactly one section. A name that matches no section, such as the
// empty string, removes nothing and gives the complete document.
std::string DdlWithout(const char* strSection, const char* strVersion = "4.00")
{
    // The copy makes the comparison in fnKeep one of text; two const char* would be compared by
    // address.
    const std::string strWhich(strSection);
    // A null pointer makes Ddl leave the section out, while "" keeps it as an empty element. The
    // importer treats these two differently, so they must not be mixed up.
    auto fnKeep = [&strWhich](const char* strName) -> const char* { return strWhich == strName ? nullptr : ""; };
    std::string strXml = Ddl(fnKeep("units"), fnKeep("datatypes"), fnKeep("enums"), fnKeep("structs"),
                             fnKeep("streams"), strVersion);
    // Ddl has a parameter for the version but none to drop the header, so the header is cut out of
    // the finished text.
    if (strWhich == "header")
    {
        const size_t szBegin = strXml.find(" <header>");
        // The 10 is the length of "</header>\n", nine characters and the line break, so the whole
        // header line goes. Both searches depend on the exact layout that Ddl writes, with one
        // blank before <header> and a line break after it. If that layout changes, these strings
        // must change too.
        const size_t szEnd = strXml.find("</header>\n") + 10;
        strXml.erase(szBegin, szEnd - szBegin);
    }
    return strXml;
}

TEST(DdlImporterFormatTest, WholeDescriptionNeedsHeaderDatatypesStructsAndStreams)
{
    // Only header, datatypes, structs and streams are mandatory. Missing units give a warning, and
    // so do missing enums from language version 2.0 on, but not at 1.02. Missing streammetatypes
    // pass without a message. Messages are compared literally, and some end with a full stop while
    // others do not.
    const tSectionCase aCases[] = {
        {"complete", DdlWithout(""), 0, {}},
        {"header", DdlWithout("header"), -20, {"E:DDL does not contain a header."}},
        {"units", DdlWithout("units"), 0, {"W:DDL does not contain the 'units' element."}},
        {"datatypes", DdlWithout("datatypes"), -20, {"E:DDL does not contain the 'datatypes' element"}},
        {"enums 4.0", DdlWithout("enums"), 0, {"W:DDL does not contain the 'enums' element."}},
        {"enums 2.0", DdlWithout("enums", "2.0"), 0, {"W:DDL does not contain the 'enums' element."}},
        {"enums 1.02", DdlWithout("enums", "1.02"), 0, {}},
        {"structs", DdlWithout("structs"), -20, {"E:DDL does not contain the 'structs' element"}},
        {"streams", DdlWithout("streams"), -20, {"E:DDL does not contain the 'streams' element"}},
        {"streammetatypes", Ddl("", "", "", "", "", "4.00", nullptr), 0, {}},
    };
    for (const tSectionCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        // ImportNew runs without full check here, so at most one error can show up in a row.
        const tImport sImport = ImportNew(sCase.strXml);
        EXPECT_EQ(Code(sImport.oResult), sCase.nResult);
        EXPECT_EQ(sImport.vecMessages, sCase.vecMessages);
        // A failing section ends the import; a missing header leaves no description.
        EXPECT_EQ(sImport.pDescription == nullptr, std::string(sCase.strName) == "header");
    }
}

TEST(DdlImporterFormatTest, PartialImportNeedsNoSection)
{
    const std::unique_ptr<cDDLDescription> pReference = DefaultReference();
    // The same omissions as in the whole import, now without even a warning: the units and enums
    // rows expect an empty message list too.
    for (const char* strSection : {"header", "units", "datatypes", "enums", "structs", "streams"})
    {
        SCOPED_TRACE(strSection);
        // pReference is declared outside the loop because an import may point into its reference,
        // which must therefore outlive it.
        const tImport sImport = ImportPartial(DdlWithout(strSection), pReference.get());
        EXPECT_EQ(Code(sImport.oResult), 0);
        EXPECT_EQ(sImport.vecMessages, tTexts());
        ASSERT_NE(sImport.pDescription, nullptr);
    }
    // A missing header: the default description of the version argument.
    const tImport sImport = ImportPartial(DdlWithout("header"), pReference.get(), 3.0);
    ASSERT_NE(sImport.Description().GetHeader(), nullptr);
    EXPECT_EQ(sImport.Description().GetHeader()->GetLanguageVersion(), 3.0);
    EXPECT_EQ(sImport.Description().GetHeader()->GetDescription(), "VEXO generated");
}

TEST(DdlImporterFormatTest, MissingSectionsAreFoundAnywhere)
{
    // Sections nested below other elements, in another order, still count.
    const std::string strXml = "<root><streams/><wrap><structs/><header><language_version>4.0</language_version>"
                               "<author/><date_creation/><date_change/><description/></header></wrap>"
                               "<datatypes><datatype name='tMine' size='8'/></datatypes><units/><enums/></root>";
    // The root is called "root" and the structs and header sit inside "wrap", yet no section is
    // reported missing. Empty elements such as <units/> or <author/> count as present; only
    // absence matters.
    const tImport sImport = ImportNew(strXml);
    EXPECT_EQ(Code(sImport.oResult), 0);
    EXPECT_EQ(sImport.vecMessages, tTexts());
    EXPECT_NE(sImport.Description().GetDataTypeByName("tMine"), nullptr);
}

// Header

std::string Header(const std::string& strChildren)
{
    // Every section that could cause a message is present but empty, so whatever a test sees comes
    // from the header children it passed in.
    return "<vexo:ddl><header>" + strChildren +
           "</header><units/><datatypes/><enums/><structs/><streams/></vexo:ddl>";
}

// All five required children. The two dates use different forms on purpose: 20200102 is year first
// and 03-01-2020 is day first, so they read as 2 and 3 January. The tags must stay free of
// attributes, because HeaderChildrenAreRequired searches for them literally.
const char* const s_strAllHeaderChildren = "<language_version>4.00</language_version><author>me</author>"
                                           "<date_creation>20200102</date_creation>"
                                           "<date_change>03-01-2020</date_change><description>d</description>";

TEST(DdlImporterFormatTest, HeaderChildrenAreRequired)
{
    struct tCase
    {
        const char* strMissing;
        const char* strMessage;
    };
    const tCase aCases[] = {
        {"language_version", "E:DDL does not contain a language_version in header"},
        {"author", "E:DDL does not contain an author in header."},
        {"date_creation", "E:DDL does not contain a creation date in header."},
        {"date_change", "E:DDL does not contain a change date in header."},
        {"description", "E:DDL does not contain a description in header."},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strMissing);
        std::string strChildren = s_strAllHeaderChildren;
        const std::string strOpen = std::string("<") + sCase.strMissing + ">";
        const std::string strClose = std::string("</") + sCase.strMissing + ">";
        const size_t szBegin = strChildren.find(strOpen);
        // Cuts from the opening tag through the end of the closing tag. For "author" the opening
        // tag is at 41 and the closing tag at 51 with 9 characters, so 51 + 9 - 41 = 19 characters
        // go, the length of <author>me</author>. The length is computed before erase changes the
        // string.
        strChildren.erase(szBegin, strChildren.find(strClose) + strClose.size() - szBegin);

        // Without full check the first missing child ends the import, and the half-built
        // description is not handed out.
        const tImport sStop = ImportNew(Header(strChildren));
        EXPECT_EQ(Code(sStop.oResult), -36);
        EXPECT_EQ(sStop.vecMessages, tTexts{sCase.strMessage});
        EXPECT_EQ(sStop.pDescription, nullptr);

        // Full check: the header is built from what is there, every later section read.
        const tImport sFull = ImportNew(Header(strChildren), FullCheck());
        EXPECT_EQ(Code(sFull.oResult), -36);
        EXPECT_EQ(sFull.vecMessages, tTexts{sCase.strMessage});
        ASSERT_NE(sFull.Description().GetHeader(), nullptr);
    }
}

TEST(DdlImporterFormatTest, FullCheckReportsEveryMissingHeaderChildWithDefaults)
{
    // Four of five children are missing, and the messages must come in the importer's own checking
    // order: version, creation date, change date, description.
    const tImport sImport = ImportNew(Header("<author>me</author>"), FullCheck());
    EXPECT_EQ(Code(sImport.oResult), -36);
    EXPECT_EQ(sImport.vecMessages, (tTexts{"E:DDL does not contain a language_version in header",
                                           "E:DDL does not contain a creation date in header.",
                                           "E:DDL does not contain a change date in header.",
                                           "E:DDL does not contain a description in header."}));
    const cDDLHeader* poHeader = sImport.Description().GetHeader();
    ASSERT_NE(poHeader, nullptr);
    // -1.0 marks a language version that is missing, the same value that an unknown version text
    // gives. A header that is missing as a whole gives 0.0 instead.
    EXPECT_EQ(poHeader->GetLanguageVersion(), -1.0);
    EXPECT_EQ(poHeader->GetAuthor(), "me");
    EXPECT_EQ(DateText(poHeader->GetDateCreation()), "1900-01-01");
    EXPECT_EQ(poHeader->GetDescription(), "");
}

TEST(DdlImporterFormatTest, FullCheckWithoutHeaderStillReadsTheSections)
{
    // The enums section is absent as well, but the only message is the one about the header: the
    // version stays 0, below the 2.0 from which missing enums are reported. The result is -36
    // here, while the same gap without full check gives -20.
    const tImport sImport = ImportNew(
        "<vexo:ddl><units/><datatypes><datatype name='tMine' size='8'/></datatypes><structs/><streams/></vexo:ddl>",
        FullCheck());
    EXPECT_EQ(Code(sImport.oResult), -36);
    EXPECT_EQ(sImport.vecMessages, tTexts{"E:DDL does not contain a header."});
    ASSERT_NE(sImport.Description().GetHeader(), nullptr);
    EXPECT_EQ(sImport.Description().GetHeader()->GetLanguageVersion(), 0.0);
    // Language version 0 names data types by "type", with "name" as fallback.
    EXPECT_NE(sImport.Description().GetDataTypeByName("tMine"), nullptr);
}

TEST(DdlImporterFormatTest, HeaderValuesAreRead)
{
    const tImport sImport = ImportNew(Header(s_strAllHeaderChildren));
    // This has to be fatal, because the header is dereferenced below without a check of its own.
    ASSERT_EQ(Code(sImport.oResult), 0);
    const cDDLHeader* poHeader = sImport.Description().GetHeader();
    EXPECT_EQ(poHeader->GetLanguageVersion(), 4.0);
    EXPECT_EQ(poHeader->GetAuthor(), "me");
    EXPECT_EQ(DateText(poHeader->GetDateCreation()), "2020-01-02");
    EXPECT_EQ(DateText(poHeader->GetDateChange()), "2020-01-03");
    EXPECT_EQ(poHeader->GetDescription(), "d");
    EXPECT_TRUE(sImport.Description().GetMergeDefaults());
}

TEST(DdlImporterFormatTest, LanguageVersionTexts)
{
    struct tCase
    {
        const char* strText;
        tFloat64 fVersion;
    };
    // The text is matched as a whole and not parsed as a number: "4" is unknown although "4.0" and
    // "4.00" are known, and "1.0+" stands for 1.01. Unknown and empty texts become -1.0 and the
    // import still succeeds.
    const tCase aCases[] = {
        {"1.00", 1.0}, {"1.0", 1.0}, {"1.0+", 1.01}, {"1.01", 1.01}, {"1.02", 1.02}, {"2.00", 2.0},
        {"2.0", 2.0},  {"3.00", 3.0}, {"3.0", 3.0},   {"4.00", 4.0},  {"4.0", 4.0},   {"5.0", -1.0},
        {"4", -1.0},   {"", -1.0},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strText);
        const tImport sImport = ImportNew(Ddl("", "", "", "", "", sCase.strText));
        EXPECT_EQ(Code(sImport.oResult), 0);
        // An unknown text causes no message; below 2.0 no enums warning either.
        EXPECT_EQ(sImport.vecMessages, tTexts());
        EXPECT_EQ(sImport.Description().GetHeader()->GetLanguageVersion(), sCase.fVersion);
    }
}

TEST(DdlImporterFormatTest, DateForms)
{
    struct tCase
    {
        const char* strText;
        const char* strDate;
    };
    // Four forms are understood, and with dashes the position of the year decides: 04-03-2021 and
    // 2021-03-04 are both 4 March. Slashes and an empty text fall back to 1900-01-01, the date
    // that a missing element also gets.
    const tCase aCases[] = {
        {"20210304", "2021-03-04"},   {"04-03-2021", "2021-03-04"},
        {"2021-03-04", "2021-03-04"}, {"04.03.2021", "2021-03-04"},
        {"04/03/2021", "1900-01-01"}, {"", "1900-01-01"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strText);
        const tImport sImport =
            ImportNew(Header(std::string("<language_version>4.0</language_version><author/><date_creation>") +
                             sCase.strText + "</date_creation><date_change/><description/>"));
        // An unreadable date is no error, so even the fallback rows must succeed.
        ASSERT_EQ(Code(sImport.oResult), 0);
        EXPECT_EQ(DateText(sImport.Description().GetHeader()->GetDateCreation()), sCase.strDate);
    }
}

TEST(DdlImporterFormatTest, ExtDeclarations)
{
    struct tCase
    {
        const char* strName;
        const char* strDeclarations;
        bool bFullCheck;
        tInt32 nResult;
        tTexts vecMessages;
        tTexts vecKept;
    };
    // An empty value attribute is a value, so key 'b' is kept as "b="; only an absent attribute is
    // an error. In the full check row, the first declaration gives two messages for its one
    // missing value, the second gives one each for key and value, and only 'c' gets into the
    // header.
    const tCase aCases[] = {
        {"complete", "<ext_declaration key='a' value='1'/><ext_declaration key='b' value=''/>", false, 0, {},
         {"a=1", "b="}},
        {"no key", "<ext_declaration value='1'/>", false, -36,
         {"E:There is an external declaration without key in header."}, {}},
        {"no value", "<ext_declaration key='a'/>", false, -36, {"E:The external declaration with key 'a' has no value."},
         {}},
        {"full check", "<ext_declaration key='a'/><ext_declaration/><ext_declaration key='c' value='3'/>", true, -36,
         {"E:The external declaration with key 'a' has no value.",
          "E:There is an external declaration without value in header.",
          "E:There is an external declaration without key in header.",
          "E:There is an external declaration without value in header."},
         {"c=3"}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        tImportOptions sOptions;
        sOptions.bFullCheck = sCase.bFullCheck;
        const tImport sImport = ImportNew(Header(std::string(s_strAllHeaderChildren) + sCase.strDeclarations), sOptions);
        EXPECT_EQ(Code(sImport.oResult), sCase.nResult);
        EXPECT_EQ(sImport.vecMessages, sCase.vecMessages);
        tTexts vecKept;
        // A stopped import may have no description. vecKept then stays empty, which is what those
        // rows expect.
        if (sImport.pDescription != nullptr)
        {
            for (const cDDLExtDeclaration* poDeclaration : sImport.Description().GetHeader()->GetExtDeclarations())
            {
                vecKept.push_back(std::string(poDeclaration->GetKey()) + "=" + poDeclaration->GetValue().GetPtr());
            }
        }
        EXPECT_EQ(vecKept, sCase.vecKept);
    }
}

// Value syntax

TEST(DdlImporterFormatTest, IntegerSyntax)
{
    struct tCase
    {
        const char* strText;
        tInt nValue;
    };
    // The hexadecimal prefix may follow a sign, a leading zero means octal ("010" is 8), and d
    // works as an exponent mark like e ("1d2" is 100). Reading stops at the first character that
    // does not fit, so "12abc" is 12, and an empty text is 0.
    const tCase aCases[] = {
        {"0x10", 16}, {"0X10", 16}, {"+0x10", 16}, {"-0x10", -16}, {"1e3", 1000}, {"2.5E1", 25}, {"1d2", 100},
        {"010", 8},   {"12abc", 12}, {"", 0},       {" 7", 7},      {"-3", -3},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strText);
        // The power of a prefix serves as the probe because it is a signed integer attribute.
        const std::string strUnits = std::string("<prefixes name='p' symbol='p' power='") + sCase.strText + "'/>";
        const tImport sImport = ImportNew(Ddl(strUnits.c_str()));
        ASSERT_EQ(Code(sImport.oResult), 0);
        ASSERT_NE(sImport.Description().GetPrefixByName("p"), nullptr);
        EXPECT_EQ(sImport.Description().GetPrefixByName("p")->GetPower(), sCase.nValue);
    }
}

TEST(DdlImporterFormatTest, UnsignedSyntax)
{
    struct tCase
    {
        const char* strText;
        tUInt32 ui32Value;
    };
    const tCase aCases[] = {{"0x10", 16}, {"+0x10", 16}, {"1e3", 1000}, {"010", 8}, {"", 0}, {"5", 5}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strText);
        // The same text goes into a struct attribute and an element attribute, so one row covers
        // both places where an unsigned value is read.
        const std::string strStructs = std::string("<struct name='S' version='") + sCase.strText +
                                       "'><element name='a' type='tUInt8' arraysize='1' bytepos='" + sCase.strText +
                                       "' byteorder='LE' alignment='1'/></struct>";
        const tImport sImport = ImportNew(Ddl("", "", "", strStructs.c_str()));
        ASSERT_EQ(Code(sImport.oResult), 0);
        // tUInt8 is not defined in the text; the successful import shows that the element finds it
        // among the predefined types.
        const cDDLComplex* poStruct = sImport.Description().GetStructByName("S");
        ASSERT_NE(poStruct, nullptr);
        EXPECT_EQ(poStruct->GetVersion(), sCase.ui32Value);
        EXPECT_EQ(poStruct->GetElements()[0]->GetBytepos(), sCase.ui32Value);
    }
}

TEST(DdlImporterFormatTest, FloatingPointSyntax)
{
    struct tCase
    {
        const char* strText;
        tFloat64 fValue;
    };
    // A comma is accepted as decimal separator, and d as exponent mark, so "2d1" is 20. Each
    // expected value has an exact binary form, which is why plain equality is enough.
    const tCase aCases[] = {{"1,5", 1.5}, {"1.5", 1.5}, {"2d1", 20.0}, {"-0.25", -0.25}, {"", 0.0}, {"1.5e2", 150.0}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strText);
        // The offset is element text, not an attribute, so this also covers values read from
        // content. Numerator and denominator are fixed valid numbers that keep the unit complete.
        const std::string strUnits = std::string("<unit name='u'><numerator>1</numerator><denominator>2</denominator>"
                                                 "<offset>") +
                                     sCase.strText + "</offset></unit>";
        const tImport sImport = ImportNew(Ddl(strUnits.c_str()));
        ASSERT_EQ(Code(sImport.oResult), 0);
        ASSERT_NE(sImport.Description().GetUnitByName("u"), nullptr);
        EXPECT_EQ(sImport.Description().GetUnitByName("u")->GetOffset(), sCase.fValue);
    }
}

} // namespace
} // namespace vexo_ddl_test
