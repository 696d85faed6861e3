// Documents, files and repositories for the tests of the system file.
#ifndef VEXOXMLBINDING_TEST_SYSTEM_TEST_SUPPORT_H
#define VEXOXMLBINDING_TEST_SYSTEM_TEST_SUPPORT_H

#include <vexoxmlbinding.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

namespace vexo
{
namespace model
{
namespace test
{

namespace xsdsystem = vexo::xsd::system;

inline std::string SystemDocument(const std::string& strBody, const std::string& strRoot = "system",
                                  const std::string& strNamespace = "vexo/xsd/system")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + strRoot + " xmlns=\"" + strNamespace +
           "\">" + strBody + "</" + strRoot + ">\n";
}

/// The members of a small system; @p strDebug goes between plugins and
/// services.
inline std::string SystemBody(const std::string& strServices = "", const std::string& strDebug = "",
                              const std::string& strName = "<name>S</name>")
{
    return "<file_version><major>1</major><minor>0</minor></file_version>" + strName +
           "<description>D</description><environment/><dependencies/><plugins/>" + strDebug +
           "<services>" + strServices + "</services>";
}

inline std::string ServiceElement(const std::string& strClassid, const std::string& strObjectid,
                                  const std::string& strRunlevel = "system")
{
    return "<service><classid>" + strClassid + "</classid><objectid>" + strObjectid +
           "</objectid><runlevel>" + strRunlevel + "</runlevel></service>";
}

inline tVoid InitXml()
{
    ASSERT_EQ(ant::InitializeXmlPlatform().GetErrorCode().value, 0);
}

/// The text through the stream overload.
inline std::unique_ptr<xsdsystem::System> ParseText(const std::string& strText)
{
    std::istringstream oInput(strText);
    return xsdsystem::parseSystem(oInput, ant::g_nBindingReadFlags);
}

inline std::string WriteText(const xsdsystem::System& oSystem)
{
    std::ostringstream oOutput;
    xsdsystem::serializeSystem(oOutput, oSystem, ant::DefaultNamespaceMap("vexo/xsd/system"),
                               "UTF-8", ant::g_nBindingWriteFlags);
    return oOutput.str();
}

/// The printed text of the binding error that reading @p strText raises;
/// empty when it reads.
inline std::string ReadError(const std::string& strText)
{
    try
    {
        ParseText(strText);
    }
    catch (const ::xsd::cxx::tree::exception<char>& oError)
    {
        return ant::DescribeBindingError(oError);
    }
    return std::string();
}

inline std::string ReadFile(const std::string& strPath)
{
    std::ifstream oFile(strPath, std::ios::binary);
    std::ostringstream oText;
    oText << oFile.rdbuf();
    return oText.str();
}

inline tVoid WriteFile(const std::string& strPath, const std::string& strText)
{
    std::ofstream oFile(strPath, std::ios::binary | std::ios::trunc);
    oFile << strText;
}

/// A directory of its own, removed with everything in it.
class cTempDir
{
public:
    cTempDir()
    {
        char aTemplate[] = "/tmp/vexoxmlbinding_test_XXXXXX";
        const char* strPath = ::mkdtemp(aTemplate);
        m_strPath = strPath != nullptr ? strPath : "/tmp";
    }
    ~cTempDir()
    {
        std::error_code oError;
        std::filesystem::remove_all(m_strPath, oError);
    }
    std::string File(const std::string& strName) const { return m_strPath + "/" + strName; }

private:
    std::string m_strPath;
};

/// A system repository that loaded @p strPath.
inline std::shared_ptr<cSystemModelRepository> LoadSystem(const std::string& strPath)
{
    auto pRepository = std::make_shared<cSystemModelRepository>();
    const tResult oResult = pRepository->Load(strPath, false);
    EXPECT_FALSE(oResult.IsFailed()) << oResult.GetDescription();
    return pRepository;
}

/// A system repository over @p strText, written to @p strPath and loaded.
inline std::shared_ptr<cSystemModelRepository> LoadSystem(const std::string& strPath,
                                                          const std::string& strText)
{
    WriteFile(strPath, strText);
    return LoadSystem(strPath);
}

inline std::shared_ptr<ISystemModel>
RootOf(const std::shared_ptr<cSystemModelRepository>& pRepository)
{
    return std::dynamic_pointer_cast<ISystemModel>(pRepository->GetModel());
}

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_TEST_SYSTEM_TEST_SUPPORT_H
