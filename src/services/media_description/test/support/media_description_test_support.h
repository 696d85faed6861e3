// Aids of the media description service tests: a folder of description
// files, DDL text builders, the file list property, and a string that
// refuses every text.
#ifndef VEXOMEDIADESCRIPTIONSERVICE_TEST_SUPPORT_MEDIA_DESCRIPTION_TEST_SUPPORT_H
#define VEXOMEDIADESCRIPTIONSERVICE_TEST_SUPPORT_MEDIA_DESCRIPTION_TEST_SUPPORT_H

#include "memory_test_support.h"

#include <vexomediadescriptionservice.h>

#include <vexobase/configuration.h>
#include <vexobase/string_intf.h>
#include <vexobase/vexo_string.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace media_description_test
{

using memory_test::cInstalledRuntime;
using memory_test::cLogCapture;
using memory_test::make_object_ptr;
using memory_test::object_ptr;
using vexo::services::ant::cMediaDescriptionService;

inline tInt32 Code(const tResult& oResult)
{
    return oResult.GetErrorCode().value;
}

/// Whether the description of @p oResult starts with @p strText (callers
/// add their position behind it).
inline bool DescribedAs(const tResult& oResult, const std::string& strText)
{
    return std::string(oResult.GetDescription()).compare(0, strText.size(), strText) == 0;
}

/// A fresh folder under /tmp, removed with its content.
class cFolder
{
public:
    cFolder()
    {
        std::string strTemplate = "/tmp/vexo_mds_XXXXXX";
        if (::mkdtemp(&strTemplate[0]) == nullptr)
        {
            ADD_FAILURE() << "cannot create " << strTemplate;
        }
        m_strPath = strTemplate;
    }
    ~cFolder()
    {
        std::error_code oError;
        std::filesystem::remove_all(m_strPath, oError);
    }
    cFolder(const cFolder&) = delete;
    cFolder& operator=(const cFolder&) = delete;

    const std::string& Path() const { return m_strPath; }

    /// Writes @p strContent to @p strName below the folder, making parent
    /// folders; gives the path.
    std::string Write(const std::string& strName, const std::string& strContent) const
    {
        const std::filesystem::path oPath = std::filesystem::path(m_strPath) / strName;
        std::filesystem::create_directories(oPath.parent_path());
        std::ofstream(oPath, std::ios::binary) << strContent;
        return oPath.string();
    }

private:
    std::string m_strPath;
};

/// A DDL document of @p strVersion with the given sections.
inline std::string Ddl(const std::string& strStructs, const std::string& strDatatypes = "",
                       const std::string& strEnums = "", const std::string& strStreams = "",
                       const std::string& strVersion = "4.00", const std::string& strUnits = "")
{
    return "<?xml version=\"1.0\" encoding=\"iso-8859-1\" standalone=\"no\"?>\n<vexo:ddl xmlns:vexo=\"vexo\">"
           "<header><language_version>" +
           strVersion +
           "</language_version><author>test</author><date_creation>01.02.2024</date_creation>"
           "<date_change>01.02.2024</date_change><description>test</description></header>"
           "<units>" +
           strUnits + "</units><datatypes>" +
           strDatatypes + "</datatypes><enums>" + strEnums + "</enums><structs>" + strStructs + "</structs><streams>" +
           strStreams + "</streams></vexo:ddl>\n";
}

inline std::string Element(const std::string& strName, const std::string& strType, unsigned nBytepos)
{
    return "<element name='" + strName + "' type='" + strType + "' arraysize='1' bytepos='" + std::to_string(nBytepos) +
           "' byteorder='LE' alignment='1'/>";
}

inline std::string Struct(const std::string& strName, const std::string& strElements)
{
    return "<struct name='" + strName + "' version='1' alignment='1'>" + strElements + "</struct>";
}

/// Sets "media_description_files" to @p lstPatterns.
inline tResult SetFiles(cMediaDescriptionService& oService, std::initializer_list<std::string> lstPatterns)
{
    vexo_util::cFilenameList lstFiles;
    for (const std::string& strPattern : lstPatterns)
    {
        lstFiles.push_back(vexo_util::cFilename(strPattern.c_str()));
    }
    return vexo::base::ant::set_property<vexo_util::cFilenameList>(oService, "media_description_files", lstFiles);
}

/// The text the service gives for @p strName, or the failure.
inline tResult Describe(const cMediaDescriptionService& oService, const char* strName, std::string& strText)
{
    return oService.GetStructMediaDescription(strName, vexo::base::ant::vexo_string<std::string>(&strText));
}

/// An out-string that refuses every text.
class cRefusingString final : public vexo::base::ant::IString
{
public:
    virtual ~cRefusingString() = default;
    tResult Set(const tChar*) override { return tResult(ERR_MEMORY, "full", __LINE__, __FILE__, "Set"); }
    const tChar* Get() const override { return ""; }
    tSize GetLength() const override { return 0; }
};

} // namespace media_description_test

#endif // VEXOMEDIADESCRIPTIONSERVICE_TEST_SUPPORT_MEDIA_DESCRIPTION_TEST_SUPPORT_H
