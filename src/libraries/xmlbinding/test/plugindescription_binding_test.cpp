// The plug-in description file's binding: the saved form reads and writes
// back byte for byte, the malformed files give the binding's error.
#include "plugindescription_test_support.h"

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

class PlugindescriptionBindingTest : public ::testing::Test
{
protected:
    void SetUp() override { InitXml(); }
};

TEST_F(PlugindescriptionBindingTest, SavedFormReadsAndWritesBackUnchanged)
{
    for (const char* strName :
         {"demo.plugindescription", "no_optional_containers.plugindescription"})
    {
        SCOPED_TRACE(strName);
        const std::string strText = ReadFile(PlugindescriptionFile(strName));
        ASSERT_FALSE(strText.empty());
        EXPECT_EQ(WriteDescription(*ParseDescription(strText)), strText);
    }
}

TEST_F(PlugindescriptionBindingTest, MembersOfTheDemo)
{
    const auto pDescription =
        ParseDescription(ReadFile(PlugindescriptionFile("demo.plugindescription")));
    EXPECT_EQ(pDescription->getName(), "demo_decoder");
    EXPECT_EQ(pDescription->getFile_version().getMajor(), 1u);
    ASSERT_TRUE(pDescription->getDebug().present());
    EXPECT_FALSE(pDescription->getDebug().get());
    const auto& oServices = pDescription->getService_descriptions().getService_description();
    ASSERT_EQ(oServices.size(), 2u);
    EXPECT_EQ(oServices[0].getProvided_interfaces().getInterface_description()[1].getIid(),
              "clock_control.vexo.iid");
    const auto& oFilter = pDescription->getFilter_descriptions().getFilter_description().at(0);
    EXPECT_EQ(oFilter.getCategory(), 3);
    const auto& oRunners =
        oFilter.getPin_set_description().getRunner_descriptions().getRunner_description();
    ASSERT_EQ(oRunners.size(), 2u);
    EXPECT_TRUE(oRunners[0].getTrigger_hint().get().getData_triggered());
    EXPECT_TRUE(oFilter.getPin_set_description().getDynamic_output_pins());
    EXPECT_EQ(pDescription->getPlatform_dependencies()
                  .get()
                  .getPlatform_dependency()
                  .at(0)
                  .getLibraries()
                  .getLibrary_description()
                  .size(),
              2u);
    EXPECT_TRUE(pDescription->getStreaming_sink_descriptions().getStreaming_sink().empty());
    EXPECT_EQ(xsdpd::Filename_description::getWriteDefaultValue(), false);
    EXPECT_EQ(xsdpd::Version::getDescriptionDefaultValue(), "");
}

TEST_F(PlugindescriptionBindingTest, MalformedFilesGiveTheBindingError)
{
    const struct
    {
        const char* strName;
        std::string strError; ///< "%s" stands for the file's path
    } aCases[] = {
        {"no_versions.plugindescription", "expected element 'vexo/xsd/plugindescription#versions'"},
        {"wrong_root.plugindescription",
         "expected element 'vexo/xsd/plugindescription#plugindescription' instead of "
         "'vexo/xsd/plugindescription#plugindescriptions'"},
        {"external_entity.plugindescription",
         "%s:2:10 error: a DOCTYPE is not accepted (no DTD, no entity declarations)"},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        const std::string strPath = PlugindescriptionFile(sCase.strName);
        std::string strExpected = sCase.strError;
        const std::string::size_type nAt = strExpected.find("%s");
        if (nAt != std::string::npos)
        {
            strExpected.replace(nAt, 2, strPath);
        }
        EXPECT_EQ(DescriptionFileError(strPath), strExpected);
    }
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
