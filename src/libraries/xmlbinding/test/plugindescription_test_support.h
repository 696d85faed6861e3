// Documents and files for the tests of the plug-in description file.
#ifndef VEXOXMLBINDING_TEST_PLUGINDESCRIPTION_TEST_SUPPORT_H
#define VEXOXMLBINDING_TEST_PLUGINDESCRIPTION_TEST_SUPPORT_H

#include "system_test_support.h"

#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <memory>
#include <sstream>
#include <string>

namespace vexo
{
namespace model
{
namespace test
{

namespace xsdpd = vexo::xsd::plugindescription;

inline std::string PlugindescriptionFile(const std::string& strName)
{
    return std::string(VEXOXMLBINDING_TEST_FILES) + "/plugindescription/" + strName;
}

inline std::unique_ptr<xsdpd::Plugindescription> ParseDescription(const std::string& strText)
{
    std::istringstream oInput(strText);
    return xsdpd::parsePlugindescription(oInput, ant::g_nBindingReadFlags);
}

inline std::string WriteDescription(const xsdpd::Plugindescription& oDescription)
{
    std::ostringstream oOutput;
    xsdpd::serializePlugindescription(oOutput, oDescription,
                                      ant::DefaultNamespaceMap("vexo/xsd/plugindescription"),
                                      "UTF-8", ant::g_nBindingWriteFlags);
    return oOutput.str();
}

/// The printed binding error of reading the file @p strPath; empty when it
/// reads.
inline std::string DescriptionFileError(const std::string& strPath)
{
    try
    {
        xsdpd::parsePlugindescription(strPath, ant::g_nBindingReadFlags);
    }
    catch (const ::xsd::cxx::tree::exception<char>& oError)
    {
        return ant::DescribeBindingError(oError);
    }
    return std::string();
}

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_TEST_PLUGINDESCRIPTION_TEST_SUPPORT_H
