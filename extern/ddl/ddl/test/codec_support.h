// Helpers of the codec tests: DDL documents built from struct texts,
// descriptions imported from them and layouts of their structs.
#ifndef DDL_TEST_CODEC_SUPPORT_H
#define DDL_TEST_CODEC_SUPPORT_H

#include <ddl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ddl_test
{

/// A whole document of the version with the given enums, structs and data
/// types.
inline std::string ddlText(const std::string& structs, const std::string& enums = std::string(),
                           const std::string& version = "4.00",
                           const std::string& data_types = std::string())
{
    return "<?xml version=\"1.0\"?>\n<vexo:ddl xmlns:vexo=\"vexo\"><header><language_version>" +
           version +
           "</language_version><author>a</author><date_creation>20200101</date_creation>"
           "<date_change>20200102</date_change><description>d</description></header>"
           "<units/><datatypes>" +
           data_types + "</datatypes><enums>" + enums + "</enums><structs>" + structs + "</structs><streams/></vexo:ddl>";
}

/// An element with every required attribute; extra goes into its start tag.
inline std::string el(const std::string& name, const std::string& type, unsigned byte_pos,
                      const std::string& extra = std::string())
{
    std::string text = "<element name=\"" + name + "\" type=\"" + type + "\" bytepos=\"" +
                       std::to_string(byte_pos) + "\" " + extra;
    if (extra.find("arraysize=") == std::string::npos)
    {
        text += " arraysize=\"1\"";
    }
    if (extra.find("byteorder=") == std::string::npos)
    {
        text += " byteorder=\"LE\"";
    }
    if (extra.find("alignment=") == std::string::npos)
    {
        text += " alignment=\"1\"";
    }
    return text + "/>";
}

inline std::string st(const std::string& name, const std::string& elements,
                      const std::string& extra = std::string())
{
    return "<struct name=\"" + name + "\" version=\"1\" " + extra + ">" + elements + "</struct>";
}

/// A whole description; basic checks as asked, every name resolved.
inline std::unique_ptr<ddl::DDLDescription> importText(const std::string& xml,
                                                       bool basic_check = true)
{
    ddl::DDLImporter importer(basic_check, true);
    EXPECT_TRUE(ku_util::result::isOk(importer.setXML(xml)));
    const ddl::Result result = importer.createNew();
    EXPECT_TRUE(ku_util::result::isOk(result)) << result.getDescription();
    EXPECT_FALSE(importer.hasUnknownObjects());
    return std::unique_ptr<ddl::DDLDescription>(importer.getDDL());
}

inline std::shared_ptr<const ddl::StructLayout> layoutOf(const ddl::DDLDescription& description,
                                                         const std::string& name)
{
    return std::make_shared<const ddl::StructLayout>(description.getStructByName(name));
}

/// The layout of one struct of a document (the layout keeps nothing of
/// the description).
inline std::shared_ptr<const ddl::StructLayout> layoutOf(const std::string& xml,
                                                         const std::string& name,
                                                         bool basic_check = true)
{
    std::unique_ptr<ddl::DDLDescription> description = importText(xml, basic_check);
    EXPECT_NE(description->getStructByName(name), nullptr) << name;
    return layoutOf(*description, name);
}

} // namespace ddl_test

#endif // DDL_TEST_CODEC_SUPPORT_H
