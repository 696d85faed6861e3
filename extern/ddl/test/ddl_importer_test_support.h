// Aids of the importer tests: inline DDL documents, one call that imports a
// text and keeps result, messages and description, and the messages as
// "E:", "W:" or "I:" followed by the text.
#ifndef VEXO_DDL_TEST_DDL_IMPORTER_TEST_SUPPORT_H
#define VEXO_DDL_TEST_DDL_IMPORTER_TEST_SUPPORT_H

#include "ddl_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace vexo_ddl_test
{

typedef std::vector<std::string> tTexts;

/// A whole description: header of @p strVersion, then the sections with the
/// given content; a section given as nullptr is left out.
inline std::string Ddl(const char* strUnits = "", const char* strDatatypes = "", const char* strEnums = "",
                       const char* strStructs = "", const char* strStreams = "", const char* strVersion = "4.00",
                       const char* strStreamMetaTypes = nullptr)
{
    std::string strDoc = "<?xml version=\"1.0\" encoding=\"iso-8859-1\" standalone=\"no\"?>\n"
                         "<vexo:ddl xmlns:vexo=\"vexo\">\n"
                         " <header>\n"
                         "  <language_version>" +
                         std::string(strVersion) +
                         "</language_version>\n"
                         "  <author>tester</author>\n"
                         "  <date_creation>02.01.2020</date_creation>\n"
                         "  <date_change>2020-01-03</date_change>\n"
                         "  <description>test</description>\n"
                         " </header>\n";
    auto fnSection = [&strDoc](const char* strName, const char* strContent)
    {
        if (strContent != nullptr)
        {
            strDoc += std::string(" <") + strName + ">" + strContent + "</" + strName + ">\n";
        }
    };
    fnSection("units", strUnits);
    fnSection("datatypes", strDatatypes);
    fnSection("enums", strEnums);
    fnSection("structs", strStructs);
    fnSection("streams", strStreams);
    fnSection("streammetatypes", strStreamMetaTypes);
    return strDoc + "</vexo:ddl>\n";
}

/// "YYYY-MM-DD".
inline std::string DateText(const tDate& sDate)
{
    char acText[24];
    std::snprintf(acText, sizeof(acText), "%04u-%02u-%02u", unsigned(sDate.ui16Year), unsigned(sDate.ui16Month),
                  unsigned(sDate.ui16Day));
    return acText;
}

/// The messages as "E:text", "W:text", "I:text" or "?:text".
inline tTexts MessagesOf(const tImporterMsgList& lstMessages)
{
    tTexts vecTexts;
    for (const sImporterMsg& sMessage : lstMessages)
    {
        const char* strTag = sMessage.eSeverity == severity_error     ? "E:"
                             : sMessage.eSeverity == severity_warning ? "W:"
                             : sMessage.eSeverity == severity_info    ? "I:"
                                                                      : "?:";
        vecTexts.push_back(strTag + std::string(sMessage.strMessage.GetPtr()));
    }
    return vecTexts;
}

struct tImportOptions
{
    bool bFullCheck = false;
    bool bBasicCheck = true;
    bool bSorted = true;
    bool bMergeDefaults = true;
    bool bPreferReference = true;
};

inline tImportOptions FullCheck()
{
    tImportOptions sOptions;
    sOptions.bFullCheck = true;
    return sOptions;
}

/// The outcome of one import; the description is destroyed with it.
struct tImport
{
    tResult oResult;
    tTexts vecMessages;
    std::unique_ptr<cDDLDescription> pDescription;

    cDDLDescription& Description() const
    {
        static cDDLDescription s_oNone;
        return pDescription ? *pDescription : s_oNone;
    }
};

inline std::unique_ptr<cDDLImporter> MakeImporter(const tImportOptions& sOptions)
{
    std::unique_ptr<cDDLImporter> pImporter(new cDDLImporter(sOptions.bBasicCheck, sOptions.bSorted));
    pImporter->SetFullCheckDescriptionMode(sOptions.bFullCheck);
    pImporter->SetMergeDefaults(sOptions.bMergeDefaults);
    pImporter->SetPreferReferenceEntities(sOptions.bPreferReference);
    return pImporter;
}

inline tImport Finish(cDDLImporter& oImporter, const tResult& oResult)
{
    tImport sImport;
    sImport.oResult = oResult;
    sImport.vecMessages = MessagesOf(oImporter.GetAllMessages());
    sImport.pDescription.reset(oImporter.GetDDL());
    return sImport;
}

/// SetXML and CreateNew.
inline tImport ImportNew(const std::string& strXml, const tImportOptions& sOptions = tImportOptions())
{
    std::unique_ptr<cDDLImporter> pImporter = MakeImporter(sOptions);
    EXPECT_TRUE(pImporter->SetXML(strXml.c_str()).IsOk()) << strXml;
    return Finish(*pImporter, pImporter->CreateNew(0));
}

/// SetXML and CreatePartial over @p poReference. The placeholders of the
/// importer go before the description is handed back.
inline tImport ImportPartial(const std::string& strXml, const cDDLDescription* poReference, tFloat64 fVersion = 4.0,
                             const tImportOptions& sOptions = tImportOptions())
{
    std::unique_ptr<cDDLImporter> pImporter = MakeImporter(sOptions);
    EXPECT_TRUE(pImporter->SetXML(strXml.c_str()).IsOk()) << strXml;
    return Finish(*pImporter, pImporter->CreatePartial(poReference, fVersion));
}

/// A description of version 4.0 with the predefined objects and nothing else.
inline std::unique_ptr<cDDLDescription> DefaultReference()
{
    return std::unique_ptr<cDDLDescription>(cDDLDescription::CreateDefault(4.0, 1, true));
}

} // namespace vexo_ddl_test

#endif // VEXO_DDL_TEST_DDL_IMPORTER_TEST_SUPPORT_H
