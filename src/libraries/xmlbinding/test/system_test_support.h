// Documents, files and repositories for the tests of the system file.
#ifndef VEXOXMLBINDING_TEST_SYSTEM_TEST_SUPPORT_H
#define VEXOXMLBINDING_TEST_SYSTEM_TEST_SUPPORT_H

#include <vexoxmlbinding.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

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

/// Every line the log gets while it lives.
class cLogCapture
{
public:
    cLogCapture() : m_oPrevious(vexo_util::log::get_logger())
    {
        vexo_util::log::set_logger(
            [this](const vexo_util::log::tLogEntry& sEntry)
            {
                std::lock_guard<std::mutex> oLock(m_oMutex);
                m_vecLines.push_back(sEntry.strMessage != nullptr ? sEntry.strMessage : "");
            });
    }
    ~cLogCapture() { vexo_util::log::set_logger(m_oPrevious); }
    std::vector<std::string> Lines()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecLines;
    }

private:
    vexo_util::log::logger m_oPrevious;
    std::mutex m_oMutex;
    std::vector<std::string> m_vecLines;
};

/// The tree as lines of depth, name, meta type and property values.
inline tVoid Describe(IModel& oModel, std::size_t nDepth, std::vector<std::string>& vecLines)
{
    std::string strLine =
        std::string(nDepth, ' ') + oModel.GetObjectName() + " [" + oModel.GetMetaType() + "]";
    for (tUInt32 ui32Index = 0; ui32Index < oModel.CountProperties(); ++ui32Index)
    {
        vexo_util::cVariant oValue;
        oModel.GetProperty(ui32Index, oValue);
        strLine += " " + ant::TextOf(oValue);
    }
    vecLines.push_back(strLine);
    oModel.ForEachChild(
        [&](std::shared_ptr<IModel>& pChild)
        {
            Describe(*pChild, nDepth + 1, vecLines);
            return tResult();
        },
        false);
}

inline std::vector<std::string> Describe(IModel& oModel)
{
    std::vector<std::string> vecLines;
    Describe(oModel, 0, vecLines);
    return vecLines;
}

/// Records the models a repository registers (event 8).
class cRegistrationSink final : public ant::IEventSink
{
public:
    tResult HandleEvent(ant::IEventSource*, tVoid* pEvent) override
    {
        IModelRepositoryEvent* pRepositoryEvent = static_cast<IModelRepositoryEvent*>(pEvent);
        if (pRepositoryEvent->GetEventCode() == IModelRepositoryEvent::EVENT_RegisteredModel)
        {
            m_vecRegistered.push_back(pRepositoryEvent->GetModel().get());
        }
        return ERR_NOERROR;
    }

    std::vector<IModel*> m_vecRegistered;
};

/**
 * Loading @p strPath into @p oRepository fails, directly through LoadModel
 * and through Load, with ERR_OPEN_FAILED and @p strExpected (a "%s" in it
 * stands for the path) from the source file named @p strSource; the held
 * root stays, and the failure is logged once, naming the file.
 */
inline tVoid ExpectLoadFails(ant::cBaseModelRepository& oRepository, const std::string& strPath,
                             std::string strExpected, const std::string& strSource)
{
    const std::size_t nPlaceholder = strExpected.find("%s");
    if (nPlaceholder != std::string::npos)
    {
        strExpected.replace(nPlaceholder, 2, strPath);
    }
    std::shared_ptr<IModel> pSlot = oRepository.GetModel();
    const std::shared_ptr<IModel> pBefore = pSlot;
    cLogCapture oLog;
    const tResult oDirect = oRepository.LoadModel(strPath, pSlot);
    EXPECT_EQ(oDirect, ERR_OPEN_FAILED);
    EXPECT_EQ(std::string(oDirect.GetDescription()), strExpected);
    EXPECT_NE(std::string(oDirect.GetFile()).find(strSource), std::string::npos);
    EXPECT_STREQ(oDirect.GetFunction(), "LoadModel");
    EXPECT_EQ(pSlot, pBefore);
    const std::vector<std::string> vecLines = oLog.Lines();
    ASSERT_EQ(vecLines.size(), 1u);
    EXPECT_EQ(vecLines[0], "Could not read '" + strPath + "': " + strExpected);

    const tResult oLoad = oRepository.Load(strPath, false);
    EXPECT_EQ(oLoad, ERR_OPEN_FAILED);
    EXPECT_EQ(std::string(oLoad.GetDescription()).compare(0, strExpected.size(), strExpected), 0)
        << oLoad.GetDescription();
}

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
