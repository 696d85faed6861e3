// The importer's loading, its message list and logging, DestroyDDL, the
// single steps' arguments, and the faults mended: includes in outside text,
// a failed SetXML over a loaded document, and placeholders that a single
// entity leaves behind.
#include "ddl_importer_test_support.h"

#include "log_capture.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace vexo_ddl_test
{
namespace
{

using vexo_test::cLogCapture;
using vexo_test::cTestFolder;

// Drives cDDLImporter from outside: loading from file, text or DOM, then CreateNew or a partial
// import, then a look at the messages and the description. The result codes tell the states apart,
// and -37 stands wherever a step is tried with no document loaded. A description fetched with
// GetDDL belongs to the caller, so the tests put it into a unique_ptr at once. Messages stay in
// the importer until DestroyDDL, and the order of calls within a test therefore matters. This text
// is the smallest document used, one struct without elements.
const std::string s_strSmall = Ddl("", "", "", "<struct name='tSmall'/>");

TEST(DdlImporterApiTest, SetFileLoadsWithIncludes)
{
    cTestFolder oFolder("ddl_importer");
    oFolder.Write("part.xml", "<part><struct name='tIncluded'/></part>");
    // The include names its file without a folder, so it must be looked up beside the including
    // file. The root element of the part is only a wrapper: its struct has to end up among the
    // others.
    const std::string strFile = oFolder.Write(
        "main.description", Ddl("", "", "", "<struct name='tOwn'/><include source='part.xml'/>"));

    // A constructor returns no code, so a failed load would first show in CreateNew.
    cDDLImporter oImporter(strFile.c_str());
    ASSERT_EQ(Code(oImporter.CreateNew(0)), 0);
    std::unique_ptr<cDDLDescription> pDescription(oImporter.GetDDL());
    EXPECT_NE(pDescription->GetStructByName("tOwn"), nullptr);
    EXPECT_NE(pDescription->GetStructByName("tIncluded"), nullptr);

    cDDLImporter oByName(cFilename(strFile.c_str()), true, false);
    ASSERT_EQ(Code(oByName.CreateNew(0)), 0);
    std::unique_ptr<cDDLDescription> pByName(oByName.GetDDL());
    EXPECT_NE(pByName->GetStructByName("tIncluded"), nullptr);
    // The last constructor argument is false here, and the struct list comes out unsorted as a
    // result.
    EXPECT_FALSE(pByName->GetStructs().IsSorted());
}

TEST(DdlImporterApiTest, SetXMLIgnoresIncludes)
{
    // Outside text naming a local file must not make the reader open it.
    cTestFolder oFolder("ddl_importer");
    const std::string strPart = oFolder.Write("part.xml", "<part><struct name='tIncluded'/></part>");
    // The include uses the path that Write returned for an existing file, so a reader that
    // followed includes would find it. The missing struct therefore shows that the include was
    // skipped and not that its target was absent.
    const std::string strXml = Ddl("", "", "", ("<struct name='tOwn'/><include source='" + strPart + "'/>").c_str());

    const tImport sNew = ImportNew(strXml);
    ASSERT_EQ(Code(sNew.oResult), 0);
    EXPECT_NE(sNew.Description().GetStructByName("tOwn"), nullptr);
    EXPECT_EQ(sNew.Description().GetStructByName("tIncluded"), nullptr);
    EXPECT_EQ(sNew.Description().GetStructs().size(), 1u);

    const std::unique_ptr<cDDLDescription> pReference = DefaultReference();
    // The partial import of the same text has to ignore the include too.
    const tImport sPartial = ImportPartial(strXml, pReference.get());
    ASSERT_EQ(Code(sPartial.oResult), 0);
    EXPECT_EQ(sPartial.Description().GetStructByName("tIncluded"), nullptr);
}

TEST(DdlImporterApiTest, FailedSetFileLeavesTheImporterUninitialized)
{
    cTestFolder oFolder("ddl_importer");
    const std::string strMissing = oFolder.Join("missing.description");
    cDDLImporter oImporter(strMissing.c_str());
    EXPECT_EQ(Code(oImporter.CreateNew(0)), -37);
    // The refused CreateNew has left no message of its own: after it the list still holds just the
    // failed open.
    EXPECT_EQ(MessagesOf(oImporter.GetAllMessages()), tTexts{"E:Open failed. Can not open file " + strMissing});

    // A loaded importer that fails to load again is uninitialized too.
    ASSERT_EQ(Code(oImporter.SetXML(s_strSmall.c_str())), 0);
    // A failed SetFile drops the document loaded just before, and CreateNew is refused again. This
    // differs from SetXML, where a failure keeps the earlier document.
    EXPECT_EQ(Code(oImporter.SetFile(cFilename(strMissing.c_str()))), -27);
    EXPECT_EQ(Code(oImporter.CreateNew(0)), -37);
    EXPECT_EQ(Code(oImporter.SetFile(cFilename(""))), -5);
    EXPECT_EQ(oImporter.GetLastErrorDesc(), "Open failed. Filename is empty!");
}

TEST(DdlImporterApiTest, BrokenXmlGivesTheDomText)
{
    const char* const strBroken = "<vexo:ddl><header></vexo:ddl>";
    // The same text is parsed by a DOM of its own to get the expected code and error text. The
    // test thus requires that the importer passes both on unchanged and does not depend on their
    // wording.
    vexo_util::cDOM oDom;
    const tResult oExpected = oDom.FromString(strBroken, true);
    ASSERT_TRUE(oExpected.IsFailed());

    cLogCapture oLog;
    cDDLImporter oImporter;
    const tResult oResult = oImporter.SetXML(strBroken);
    EXPECT_EQ(Code(oResult), Code(oExpected));
    EXPECT_EQ(MessagesOf(oImporter.GetAllMessages()), tTexts{"E:" + std::string(oDom.GetLastDOMError().GetPtr())});
    // A parse error is reported twice over, once in the message list and once in the log, where it
    // must appear exactly once and with level 10, the level of errors.
    ASSERT_EQ(oLog.Entries().size(), 1u);
    EXPECT_EQ(oLog.Entries()[0].nLevel, 10);
    EXPECT_EQ(oLog.Entries()[0].strMessage, oDom.GetLastDOMError().GetPtr());
    // Nothing was loaded before the failed text, so there is no document to fall back on and no
    // description to fetch.
    EXPECT_EQ(Code(oImporter.CreateNew(0)), -37);
    EXPECT_EQ(oImporter.GetDDL(), nullptr);
}

TEST(DdlImporterApiTest, BrokenAttributeGetsAText)
{
    // The DOM gives no text of its own for a broken attribute.
    cLogCapture oLog;
    // The first text repeats an attribute, the second has an apostrophe inside a value quoted with
    // apostrophes. Both must yield the same replacement text, since an error without any text
    // would tell the user nothing.
    for (const char* strBroken : {"<vexo:ddl a='1' a='2'/>", "<struct name='it's'/>"})
    {
        SCOPED_TRACE(strBroken);
        cDDLImporter oImporter;
        EXPECT_EQ(Code(oImporter.SetXML(strBroken)), -3);
        EXPECT_EQ(MessagesOf(oImporter.GetAllMessages()),
                  tTexts{"E:DOM error: the document could not be parsed."});
    }
    cTestFolder oFolder("ddl_importer");
    const std::string strFile = oFolder.Write("broken.description", "<stream name=\"it's\">");
    cDDLImporter oImporter(strFile.c_str());
    // GetLastErrorDesc gives the bare text. The "E:" in the lists above marks the severity and is
    // added by MessagesOf.
    EXPECT_EQ(oImporter.GetLastErrorDesc(), "DOM error: the document could not be parsed.");
}

TEST(DdlImporterApiTest, FailedSetXMLKeepsTheLoadedDocument)
{
    cLogCapture oLog;
    cDDLImporter oImporter;
    ASSERT_EQ(Code(oImporter.SetXML(s_strSmall.c_str())), 0);
    // Half of another document must not replace it.
    EXPECT_TRUE(oImporter.SetXML("<vexo:ddl><header><language_version>1.0</language_version>").IsFailed());
    // This call must still work on the first document. The broken text gets as far as a complete
    // version of 1.0 in its header, so the 4.0 checked below shows that not even the header was
    // taken over.
    ASSERT_EQ(Code(oImporter.CreateNew(0)), 0);
    std::unique_ptr<cDDLDescription> pDescription(oImporter.GetDDL());
    EXPECT_NE(pDescription->GetStructByName("tSmall"), nullptr);
    EXPECT_EQ(pDescription->GetHeader()->GetLanguageVersion(), 4.0);
}

TEST(DdlImporterApiTest, SetDOMCopiesTheDocument)
{
    cDDLImporter oImporter;
    // A null document is refused with -4 and leaves the importer as uninitialized as before.
    EXPECT_EQ(Code(oImporter.SetDOM(nullptr)), -4);
    EXPECT_EQ(Code(oImporter.CreateNew(0)), -37);
    {
        // The inner block destroys the DOM before CreateNew runs. An importer that kept only the
        // pointer would read freed memory there.
        vexo_util::cDOM oDom;
        ASSERT_TRUE(oDom.FromString(s_strSmall.c_str(), true).IsOk());
        ASSERT_EQ(Code(oImporter.SetDOM(&oDom)), 0);
    }
    ASSERT_EQ(Code(oImporter.CreateNew(0)), 0);
    std::unique_ptr<cDDLDescription> pDescription(oImporter.GetDDL());
    EXPECT_NE(pDescription->GetStructByName("tSmall"), nullptr);
}

TEST(DdlImporterApiTest, PrintAllMessagesByLeastSeverity)
{
    cDDLImporter oImporter;
    oImporter.PushMessage("an error", severity_error);
    oImporter.PushMessage("a warning", severity_warning);
    oImporter.PushMessage("an info", severity_info);
    // The value 7 lies outside the enum on purpose. Such a message is logged at level 10 with a
    // fixed text in place of its own, and no threshold filters it out.
    oImporter.PushMessage("odd", static_cast<eImporterMsgSeverity>(7));
    struct tCase
    {
        eImporterMsgSeverity eLeast;
        tTexts vecLogged;
    };
    const tCase aCases[] = {
        {severity_error, {"10:an error", "10:Unknown message severity detected."}},
        {severity_warning, {"10:an error", "20:a warning", "10:Unknown message severity detected."}},
        {severity_info, {"10:an error", "20:a warning", "30:an info", "10:Unknown message severity detected."}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.eLeast);
        cLogCapture oLog;
        // The same importer serves all cases, which works because printing does not remove
        // messages from the list. Each case opens a log capture of its own, so the entries of one
        // do not count in the next.
        oImporter.PrintAllMessages(sCase.eLeast);
        tTexts vecLogged;
        for (const cLogCapture::tEntry& sEntry : oLog.Entries())
        {
            vecLogged.push_back(std::to_string(sEntry.nLevel) + ":" + sEntry.strMessage);
        }
        EXPECT_EQ(vecLogged, sCase.vecLogged);
    }
}

TEST(DdlImporterApiTest, WarningsAloneAreNoErrors)
{
    // No units and no enums from 2.0 on: two warnings and success.
    std::unique_ptr<cDDLImporter> pImporter = MakeImporter(tImportOptions());
    // A null section is left out of the document altogether, while an empty string gives an empty
    // section. That is why there are warnings for units and enums but none for the datatypes.
    ASSERT_EQ(Code(pImporter->SetXML(Ddl(nullptr, "", nullptr).c_str())), 0);
    ASSERT_EQ(Code(pImporter->CreateNew(0)), 0);
    std::unique_ptr<cDDLDescription> pDescription(pImporter->GetDDL());
    EXPECT_EQ(MessagesOf(pImporter->GetAllMessages()),
              (tTexts{"W:DDL does not contain the 'units' element.", "W:DDL does not contain the 'enums' element."}));
    // Both error texts stay empty, as they speak of errors only and the two warnings do not count.
    EXPECT_EQ(pImporter->GetLastErrorDesc(), "");
    EXPECT_EQ(pImporter->GetErrorDesc(), "");
    {
        // The block ends this capture before the next one is opened below, so the two printouts
        // are counted apart.
        cLogCapture oLog;
        pImporter->PrintAllMessages(severity_error);
        EXPECT_TRUE(oLog.Entries().empty());
    }
    cLogCapture oLog;
    pImporter->PrintAllMessages(severity_warning);
    ASSERT_EQ(oLog.Entries().size(), 2u);
    EXPECT_EQ(oLog.Entries()[1].strMessage, "DDL does not contain the 'enums' element.");
    EXPECT_EQ(oLog.Entries()[1].nLevel, 20);
}

TEST(DdlImporterApiTest, DestroyDDLEmptiesTheMessages)
{
    cDDLImporter oImporter;
    oImporter.SetFullCheckDescriptionMode(true);
    // The datatype lacks its size, which the full check turns into the code -36 from CreateNew.
    ASSERT_EQ(Code(oImporter.SetXML(Ddl("", "<datatype name='t'/>").c_str())), 0);
    EXPECT_EQ(Code(oImporter.CreateNew(0)), -36);
    EXPECT_EQ(oImporter.GetLastErrorDesc(), "Attribute 'size' is missing in 'datatype' tag.");
    oImporter.DestroyDDL();
    EXPECT_EQ(oImporter.GetDDL(), nullptr);
    EXPECT_TRUE(oImporter.GetAllMessages().empty());

    // The verdict of a full check counts errors of earlier calls too, until
    // DestroyDDL empties the list.
    ASSERT_EQ(Code(oImporter.SetXML(s_strSmall.c_str())), 0);
    // The document has no fault, so the failure of the next CreateNew comes from this pushed error
    // alone.
    oImporter.PushMessage("earlier", severity_error);
    EXPECT_EQ(Code(oImporter.CreateNew(0)), -36);
    oImporter.DestroyDDL();
    // DestroyDDL clears the description and the messages but not the loaded document, so CreateNew
    // succeeds without another SetXML.
    EXPECT_EQ(Code(oImporter.CreateNew(0)), 0);
    std::unique_ptr<cDDLDescription> pDescription(oImporter.GetDDL());
    EXPECT_NE(pDescription->GetStructByName("tSmall"), nullptr);
}

TEST(DdlImporterApiTest, CreationLevel)
{
    // The 3 is the creation level that every created object has to carry. In the document struct s
    // names tLater before it is defined, which makes the importer work with a placeholder first.
    cDDLImporter oImporter(3, true, true);
    ASSERT_EQ(Code(oImporter.SetXML(Ddl("<baseunit name='b' symbol='b' description='d'/>",
                                        "<datatype name='t' size='8'/>", "<enum name='e' type='t'/>",
                                        "<struct name='s'><element name='x' type='tLater' arraysize='1' bytepos='0' "
                                        "byteorder='LE' alignment='1'/></struct><struct name='tLater'/>",
                                        "<stream name='st' type='s'/>")
                                        .c_str())),
              0);
    ASSERT_EQ(Code(oImporter.CreateNew(0)), 0);
    std::unique_ptr<cDDLDescription> pDescription(oImporter.GetDDL());
    EXPECT_EQ(pDescription->GetBaseunitByName("b")->GetCreationLevel(), 3);
    EXPECT_EQ(pDescription->GetDataTypeByName("t")->GetCreationLevel(), 3);
    EXPECT_EQ(pDescription->GetEnumByName("e")->GetCreationLevel(), 3);
    EXPECT_EQ(pDescription->GetStructByName("s")->GetCreationLevel(), 3);
    // A filled placeholder takes the level of its definition.
    EXPECT_EQ(pDescription->GetStructByName("tLater")->GetCreationLevel(), 3);
    EXPECT_EQ(pDescription->GetStreamByName("st")->GetCreationLevel(), 3);
    // The new level holds for the next CreateNew. The document is still loaded, and the first
    // description stays with its own unique_ptr.
    oImporter.SetCreationLevel(5);
    ASSERT_EQ(Code(oImporter.CreateNew(0)), 0);
    std::unique_ptr<cDDLDescription> pSecond(oImporter.GetDDL());
    EXPECT_EQ(pSecond->GetStructByName("s")->GetCreationLevel(), 5);
}

/// Opens the single steps.
class cOpenImporter : public cDDLImporter
{
public:
    using cDDLImporter::BuildSingleBaseunit;
    using cDDLImporter::BuildSingleDatatype;
    using cDDLImporter::BuildSingleEnum;
    using cDDLImporter::BuildSinglePrefix;
    using cDDLImporter::BuildSingleStream;
    using cDDLImporter::BuildSingleStreamMetaType;
    using cDDLImporter::BuildSingleStruct;
    using cDDLImporter::BuildSingleUnit;
};

TEST(DdlImporterApiTest, SingleStepsRefuseNullArguments)
{
    cOpenImporter oImporter;
    vexo_util::cDOMElement oElement;
    // The pointer starts with an address that is no base unit and must never be dereferenced. It
    // only has to differ from null, so that the check below proves that a refused step resets its
    // output.
    cDDLBaseunit* poBaseunit = reinterpret_cast<cDDLBaseunit*>(&oElement);
    EXPECT_EQ(Code(oImporter.BuildSingleBaseunit(&poBaseunit, nullptr)), -4);
    EXPECT_EQ(poBaseunit, nullptr);
    // The other argument can be null as well: without a place for the result the step is refused
    // with the same code.
    EXPECT_EQ(Code(oImporter.BuildSingleBaseunit(nullptr, &oElement)), -4);
    cDDLPrefix* poPrefix = nullptr;
    EXPECT_EQ(Code(oImporter.BuildSinglePrefix(&poPrefix, nullptr)), -4);
    cDDLUnit* poUnit = nullptr;
    EXPECT_EQ(Code(oImporter.BuildSingleUnit(&poUnit, nullptr)), -4);
    cDDLDataType* poDatatype = nullptr;
    EXPECT_EQ(Code(oImporter.BuildSingleDatatype(&poDatatype, nullptr)), -4);
    cDDLEnum* poEnum = nullptr;
    EXPECT_EQ(Code(oImporter.BuildSingleEnum(&poEnum, nullptr)), -4);
    cDDLComplex* poStruct = nullptr;
    EXPECT_EQ(Code(oImporter.BuildSingleStruct(&poStruct, nullptr)), -4);
    cDDLStream* poStream = nullptr;
    EXPECT_EQ(Code(oImporter.BuildSingleStream(&poStream, nullptr)), -4);
    tDDLStreamMetaTypeVec vecTarget(true);
    EXPECT_EQ(Code(oImporter.BuildSingleStreamMetaType(nullptr, vecTarget)), -4);

    // The section steps need a loaded document.
    cDDLImporter& oSteps = oImporter;
    // The steps are called through the factory interface, so the access rights of that type apply
    // to these calls. No document was ever loaded, and each step has to notice this by itself,
    // without relying on CreateNew to check first.
    IDDLFactoryMethod& oFactory = oSteps;
    EXPECT_EQ(Code(oFactory.BuildHeader()), -37);
    EXPECT_EQ(Code(oFactory.BuildUnits()), -37);
    EXPECT_EQ(Code(oFactory.BuildDatatypes()), -37);
    EXPECT_EQ(Code(oFactory.BuildEnums()), -37);
    EXPECT_EQ(Code(oFactory.BuildStructs()), -37);
    EXPECT_EQ(Code(oFactory.BuildStreams()), -37);
    EXPECT_EQ(Code(oFactory.BuildStreamMetaTypes()), -37);
    EXPECT_EQ(Code(oFactory.CreateNew(0)), -37);
}

TEST(DdlImporterApiTest, CheckAttrib)
{
    vexo_util::cDOMAttributes mapAttributes;
    // The hexadecimal form is accepted: 0x20 is 2 * 16 + 0 = 32. The variable starts at 7 so that
    // a value left unwritten would be noticed.
    mapAttributes["n"] = "0x20";
    mapAttributes["t"] = " text ";
    tUInt32 ui32Value = 7;
    EXPECT_TRUE(CheckAttrib(mapAttributes, "n", ui32Value));
    EXPECT_EQ(ui32Value, 32u);
    // A missing attribute returns false and leaves the variable alone, so a caller can set a
    // default beforehand.
    EXPECT_FALSE(CheckAttrib(mapAttributes, "x", ui32Value));
    EXPECT_EQ(ui32Value, 32u);
    cString strValue = "kept";
    EXPECT_TRUE(CheckAttrib(mapAttributes, "t", strValue));
    // The spaces around the text are kept, so a caller that wants them gone has to trim the value
    // itself.
    EXPECT_EQ(strValue, " text ");
    EXPECT_FALSE(CheckAttrib(mapAttributes, "x", strValue));
    EXPECT_EQ(strValue, " text ");
}

// A single entity that names what nobody defines: the placeholder it would
// point at goes with the importer, so the entity is not kept.
TEST(DdlImporterApiTest, SingleEntityNamingAnUndefinedObjectIsRefused)
{
    const std::unique_ptr<cDDLDescription> pReference = DefaultReference();
    struct tCase
    {
        const char* strName;
        const char* strXml;
        tTexts vecMessages;
    };
    // One case each for the kinds of reference with a placeholder: the type of an element, the
    // unit of a reference unit and the parent of a stream meta type. The struct case gives two
    // messages, one for the missing name and one for the description as a whole.
    const tCase aCases[] = {
        {"struct",
         "<struct name='A'><element name='b' type='B' arraysize='1' bytepos='0' byteorder='LE' alignment='1'/>"
         "</struct>",
         {"E:The struct 'B' was referenced but not defined.",
          "E:There are undefined types/structs in this description."}},
        {"unit",
         "<unit name='u'><numerator>1</numerator><denominator>1</denominator><offset>0</offset>"
         "<refUnit name='nowhere' power='1' prefix='kilo'/></unit>",
         {"E:The unit 'nowhere' was referenced but not specified."}},
        {"streammetatype", "<streammetatype name='m' version='1' parent='nowhere'/>",
         {"E:There are undefined streammetatypes in this description."}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        // The importer is gone when ImportPartial returns; ASan sees any
        // pointer into its placeholders.
        const tImport sImport = ImportPartial(sCase.strXml, pReference.get());
        EXPECT_EQ(Code(sImport.oResult), -2);
        EXPECT_EQ(sImport.vecMessages, sCase.vecMessages);
        // A refused entity still leaves a description behind, but an empty one. All three lists
        // are checked in every case, so a placeholder that slipped into the result would be found
        // as well.
        ASSERT_NE(sImport.pDescription, nullptr);
        EXPECT_TRUE(sImport.Description().GetStructs().empty());
        EXPECT_TRUE(sImport.Description().GetUnits().empty());
        EXPECT_TRUE(sImport.Description().GetStreamMetaTypes().empty());
    }

    // What the entity names among its own kind in the reference is fine.
    const tImport sKnown = ImportPartial("<struct name='A'><element name='p' type='tPixelFormat' arraysize='1' "
                                         "bytepos='0' byteorder='LE' alignment='1'/></struct>",
                                         pReference.get());
    ASSERT_EQ(Code(sKnown.oResult), 0);
    const cDDLComplex* poStruct = sKnown.Description().GetStructByName("A");
    ASSERT_NE(poStruct, nullptr);
    // The reference is checked by its type name. tPixelFormat is defined only in the reference
    // description, which is enough for the entity to be accepted.
    EXPECT_EQ(poStruct->GetElements()[0]->GetType(), "tPixelFormat");
}

} // namespace
} // namespace vexo_ddl_test
