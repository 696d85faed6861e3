// The size limit over every kind of configuration file: each repository
// refuses a file one byte above the limit before reading it, with the file,
// its size and the limit, and reads one at the limit. The files are the
// empty documents the repositories save; the limit is set small in the
// test's environment.
#include "system_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

/// VEXO_CONFIG_FILE_SIZE_LIMIT set to @p nBytes for the life of the object.
class cSizeLimit
{
public:
    explicit cSizeLimit(std::uintmax_t nBytes)
    {
        ::setenv(ant::g_strConfigFileSizeLimitVariable, std::to_string(nBytes).c_str(), 1);
    }
    ~cSizeLimit() { ::unsetenv(ant::g_strConfigFileSizeLimitVariable); }
    cSizeLimit(const cSizeLimit&) = delete;
    cSizeLimit& operator=(const cSizeLimit&) = delete;
};

struct tKind
{
    const char* strFile;
    std::function<std::shared_ptr<ant::cBaseModelRepository>()> fnMake;
    /// What a load at the limit gives.
    tInt32 nAtLimit;
};

template <typename TRepository>
std::function<std::shared_ptr<ant::cBaseModelRepository>()> Make()
{
    return [] { return std::make_shared<TRepository>(); };
}

TEST(ConfigFileSizeLimit, EveryKindOfConfigurationFileAboveTheLimitIsRefusedWithItsSize)
{
    InitXml();
    const std::vector<tKind> vecKinds = {
        {"a.vexosystem", Make<cSystemModelRepository>(), ERR_NOERROR.error_code},
        {"a.vexosession", Make<cSessionModelRepository>(), ERR_NOERROR.error_code},
        {"a.vexograph", Make<cGraphModelRepository>(), ERR_NOERROR.error_code},
        {"a.vexoenvironment", Make<environment::cEnvironmentModelRepository>(),
         ERR_NOERROR.error_code},
        {"a.vexoproperties", Make<cPropertiesModelRepository>(), ERR_NOERROR.error_code},
        {"a.vexoconfiglayout", Make<cLayoutModelRepository>(), ERR_NOERROR.error_code},
        {"a.vexosettings", Make<cesettings::cCesettingsModelRepository>(), ERR_NOERROR.error_code},
        {"remote_connections.xml", Make<cRemoteModelRepository>(), ERR_NOERROR.error_code},
        {"a.vexoplugindescription", Make<cPlugindescriptionModelRepository>(),
         ERR_NOERROR.error_code},
    };
    const cTempDir oDir;
    for (const tKind& sKind : vecKinds)
    {
        SCOPED_TRACE(sKind.strFile);
        const std::string strPath = oDir.File(sKind.strFile);
        const std::shared_ptr<ant::cBaseModelRepository> pRepository = sKind.fnMake();
        ASSERT_EQ(ERR_NOERROR, pRepository->Clear());
        if (pRepository->Save(strPath).IsFailed())
        {
            WriteFile(strPath, "<plugindescription/>");
        }
        const std::uintmax_t nSize = std::filesystem::file_size(strPath);
        {
            const cSizeLimit oLimit(nSize);
            const tResult oResult = pRepository->Load(strPath, false);
            EXPECT_EQ(sKind.nAtLimit, oResult.GetErrorCode().value) << oResult.GetDescription();
        }
        const cSizeLimit oLimit(nSize - 1);
        const tResult oResult = pRepository->Load(strPath, false);
        EXPECT_EQ(ERR_OUT_OF_RANGE, oResult);
        const std::string strText = oResult.GetDescription();
        EXPECT_EQ("configuration file \"" + strPath + "\" is " + std::to_string(nSize) +
                      " bytes, above the limit of " + std::to_string(nSize - 1) +
                      " bytes (VEXO_CONFIG_FILE_SIZE_LIMIT)",
                  strText.substr(0, strText.find(" [File: ")));
    }
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
