// Plug-in files that are no plug-ins, or a plug-in cut short: each is refused
// with a result and the runtime stays usable.
#include "runtime_test_support.h"

#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/plugin_info.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

using namespace runtime_test;

namespace
{

/// The first @p nBytes of @p strSource, as an interrupted copy leaves it.
std::string truncated_copy(const cTempDir& oTemp, const std::string& strSource, const std::string& strName,
                           std::size_t nBytes)
{
    std::ifstream oIn(strSource, std::ios::binary);
    std::string strContent((std::istreambuf_iterator<char>(oIn)), std::istreambuf_iterator<char>());
    strContent.resize(std::min(strContent.size(), nBytes));
    return oTemp.Write(strName, strContent);
}

} // namespace

TEST(PluginFiles, BadFilesAreRefusedAndOddPathsWork)
{
    cTempDir oTemp;
    ASSERT_FALSE(oTemp.Path().empty());
    struct tCase
    {
        std::string strFile;
        tInt32 nCode;
    };
    const tCase aCases[] = {
        {oTemp.Write("text.vexoplugin", "not a plugin\n"), ERR_OPEN_FAILED.error_code},
        {oTemp.Write("empty.vexoplugin", ""), ERR_OPEN_FAILED.error_code},
        {truncated_copy(oTemp, VEXO_DAVA_TEST_PLUGIN_GOOD, "truncated.vexoplugin", 3000), ERR_OPEN_FAILED.error_code},
        {oTemp.Path() + "/missing.vexoplugin", ERR_OPEN_FAILED.error_code},
        {oTemp.Path(), ERR_OPEN_FAILED.error_code},
        {oTemp.Copy(VEXO_DAVA_TEST_PLUGIN_GOOD, "good %d %s %n.vexoplugin"), ERR_NOERROR.error_code},
    };
    tRuntime oRuntime;
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strFile);
        object_ptr<vexo::dava::ant::IPluginInfo> pInfo;
        const tResult oResult = oRuntime.RegisterPlugin(sCase.strFile.c_str(), 1, pInfo, 0);
        EXPECT_EQ(sCase.nCode, oResult.GetErrorCode().value) << oResult.GetDescription();
    }
}
