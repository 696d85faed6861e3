// The attachment configuration as the binding reads it: which documents
// parse, what they yield, and the texts of those that do not.
#include "attached_files_test_support.h"
#include "configuration.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using attached_files::ant::parse_configuration;
using attached_files_test::Configuration;
using attached_files_test::ReadFile;

// Each refusal is expected to start with this text, followed by what the XML runtime reports.
constexpr const char* s_strPrefix = "Unable to parse attachments configuration: ";

// One document that must be refused: strName labels it in failure output and strText is the full
// text handed to the parser.
struct tRefusal
{
    const char* strName;
    std::string strText;
    /// Words the runtime's text holds.
    std::vector<std::string> vecWords;
};

// Runs each document through parse_configuration and expects three things together:
// ERR_INVALID_FILE, no configuration object, and a description made of the fixed prefix and the
// runtime's words.
TEST(AttachmentsConfiguration, RefusedDocumentsAreInvalidFilesWithTheRuntimesText)
{
    const std::string strNs = "xmlns=\"vexo/xsd/attachments\"";
    // Cases built with Configuration carry a valid root and file_version, so their refusal comes
    // from what the case itself adds. The doctype case holds an otherwise acceptable document,
    // which leaves the DOCTYPE as the sole reason to refuse it.
    const std::vector<tRefusal> vecCases = {
        {"no file_version", "<attachments " + strNs + "/>", {"expected element", "vexo/xsd/attachments#file_version"}},
        {"path without destination",
         Configuration("<path><source>a</source></path>"),
         {"expected element", "destination"}},
        // a second source ends the content: the destination after it is lost
        {"path with two sources",
         Configuration("<path><source>a</source><source>b</source><destination>d</destination></path>"),
         {"expected element", "destination"}},
        // a foreign element ends the root's content before file_version
        {"foreign element first",
         "<attachments " + strNs + "><other xmlns=\"x\"/><file_version><major>1</major><minor>0</minor>"
                                   "</file_version></attachments>",
         {"expected element", "file_version"}},
        {"element without namespace first",
         "<attachments " + strNs + "><note xmlns=\"\"/><file_version><major>1</major><minor>0</minor>"
                                   "</file_version></attachments>",
         {"expected element", "file_version"}},
        {"other root", "<session xmlns=\"vexo/xsd/attachments\"/>", {"expected element", "vexo/xsd/attachments#attachments", "instead of", "session"}},
        {"root without namespace", "<attachments/>", {"expected element", "instead of"}},
        {"not well-formed", Configuration("<path><source>a</path>"), {"error"}},
        {"empty text", "", {"error"}},
        {"doctype", "<!DOCTYPE attachments [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>\n" + Configuration(""),
         {"DOCTYPE"}},
    };
    for (const tRefusal& sCase : vecCases)
    {
        // Adds the case's name to any failure below, as all cases share the same checks.
        SCOPED_TRACE(sCase.strName);
        // The result is a pair: the tResult first, then a pointer-like holder of the
        // configuration, which tests as false after a failure.
        const auto oParsed = parse_configuration(sCase.strText.c_str());
        EXPECT_EQ(oParsed.first, ERR_INVALID_FILE);
        EXPECT_FALSE(oParsed.second);
        const std::string strMessage = oParsed.first.GetDescription();
        // Comparing from position 0 over the prefix's length asks that the message starts with it;
        // finding it somewhere later would not do.
        EXPECT_EQ(strMessage.compare(0, std::strlen(s_strPrefix), s_strPrefix), 0) << strMessage;
        for (const std::string& strWord : sCase.vecWords)
        {
            // Looks for single words instead of the whole text, so the wording and punctuation
            // around them may differ.
            EXPECT_NE(strMessage.find(strWord), std::string::npos) << strMessage;
        }
    }
}

// The smallest document that parses. The three lists must come back empty, not as an error, so a
// configuration without attachments is valid.
TEST(AttachmentsConfiguration, OnlyAFileVersionYieldsNothing)
{
    const auto oParsed = parse_configuration(Configuration("").c_str());
    // ASSERT rather than EXPECT, because the lines below dereference the second member, which
    // holds nothing after a failed parse.
    ASSERT_EQ(oParsed.first, ERR_NOERROR);
    EXPECT_EQ(oParsed.second->getFile_version().getMajor(), 1u);
    EXPECT_EQ(oParsed.second->getFile_version().getMinor(), 0u);
    EXPECT_TRUE(oParsed.second->getPath().empty());
    EXPECT_TRUE(oParsed.second->getEmbedded_file().empty());
    EXPECT_TRUE(oParsed.second->getEmbedded_value().empty());
}

// Shows both sides of the order rule in one document: known elements are accepted in mixed order,
// at the root as well as inside a path, yet content after an unknown element is dropped without an
// error.
TEST(AttachmentsConfiguration, ChildrenMayComeInAnyOrderUntilOneMatchesNothing)
{
    // path before file_version; an embedded_value needs only its content; a
    // foreign element ends the root's content, so the last path is lost
    const std::string strText =
        "<attachments xmlns=\"vexo/xsd/attachments\">"
        "<path><destination>d1</destination><source>s1</source></path>"
        "<file_version><major>3</major><minor>7</minor></file_version>"
        "<embedded_value><content>v</content></embedded_value>"
        "<path><source>s2</source><destination>d2</destination><tags><tag>t</tag></tags></path>"
        "<other xmlns=\"x\"/>"
        "<path><source>s3</source><destination>d3</destination></path>"
        "</attachments>";
    const auto oParsed = parse_configuration(strText.c_str());
    ASSERT_EQ(oParsed.first, ERR_NOERROR) << oParsed.first.GetDescription();
    const auto& oConfiguration = *oParsed.second;
    // Version 3.7 parses like 1.0, so the parser itself does not turn down other file versions.
    EXPECT_EQ(oConfiguration.getFile_version().getMajor(), 3u);
    // Two of the three paths remain. They keep their document order, although file_version and an
    // embedded_value stand between them.
    ASSERT_EQ(oConfiguration.getPath().size(), 2u);
    EXPECT_EQ(oConfiguration.getPath()[0].getSource(), "s1");
    EXPECT_EQ(oConfiguration.getPath()[0].getDestination(), "d1");
    // Tags are optional: the getter yields something that tests as false when the element is
    // missing, so it must be checked before it is dereferenced.
    EXPECT_FALSE(oConfiguration.getPath()[0].getTags());
    ASSERT_TRUE(oConfiguration.getPath()[1].getTags());
    EXPECT_EQ(oConfiguration.getPath()[1].getTags()->getTag().size(), 1u);
    ASSERT_EQ(oConfiguration.getEmbedded_value().size(), 1u);
    EXPECT_FALSE(oConfiguration.getEmbedded_value()[0].getTags());
}

// Leading and trailing blanks and the line break survive in the content, and a leading blank
// survives in the destination. XML's own decoding still applies, so &amp; arrives as a single &.
TEST(AttachmentsConfiguration, TextsAreTakenUnchanged)
{
    const auto oParsed = parse_configuration(
        Configuration("<embedded_file><content>  two\n lines &amp; more </content>"
                      "<destination> a b/c.txt</destination></embedded_file>")
            .c_str());
    ASSERT_EQ(oParsed.first, ERR_NOERROR);
    ASSERT_EQ(oParsed.second->getEmbedded_file().size(), 1u);
    EXPECT_EQ(oParsed.second->getEmbedded_file()[0].getContent(), "  two\n lines & more ");
    EXPECT_EQ(oParsed.second->getEmbedded_file()[0].getDestination(), " a b/c.txt");
}

// Ties the test to the example file named by a macro from the build. Whoever edits that file has
// to adjust the counts and values below.
TEST(AttachmentsConfiguration, TheExampleFileHasEveryElement)
{
    const std::string strText = ReadFile(VEXO_EXAMPLE_ATTACHMENTS_FILE);
    // ReadFile returns an empty string for a file it cannot open, so this stops with a clear cause
    // instead of a later parse error.
    ASSERT_FALSE(strText.empty());
    const auto oParsed = parse_configuration(strText.c_str());
    ASSERT_EQ(oParsed.first, ERR_NOERROR) << oParsed.first.GetDescription();
    const auto& oConfiguration = *oParsed.second;
    EXPECT_EQ(oConfiguration.getFile_version().getMajor(), 1u);
    EXPECT_EQ(oConfiguration.getFile_version().getMinor(), 0u);
    ASSERT_EQ(oConfiguration.getPath().size(), 3u);
    EXPECT_EQ(oConfiguration.getPath()[0].getSource(), "demo.vexosystem");
    EXPECT_EQ(oConfiguration.getPath()[0].getDestination(), "config/demo.vexosystem");
    ASSERT_TRUE(oConfiguration.getPath()[0].getTags());
    EXPECT_EQ(oConfiguration.getPath()[0].getTags()->getTag().size(), 2u);
    // The trailing slash is kept as written; the parser does not normalise destinations.
    EXPECT_EQ(oConfiguration.getPath()[1].getDestination(), "sessions/");
    EXPECT_EQ(oConfiguration.getPath()[2].getDestination(), "");
    ASSERT_EQ(oConfiguration.getEmbedded_file().size(), 1u);
    EXPECT_EQ(oConfiguration.getEmbedded_file()[0].getDestination(), "notes/drive.txt");
    ASSERT_TRUE(oConfiguration.getEmbedded_file()[0].getTags());
    ASSERT_EQ(oConfiguration.getEmbedded_value().size(), 1u);
    EXPECT_EQ(oConfiguration.getEmbedded_value()[0].getContent(), "vehicle 17");
    ASSERT_TRUE(oConfiguration.getEmbedded_value()[0].getTags());
    // Read by index, which relies on the element having at least one tag.
    EXPECT_EQ(oConfiguration.getEmbedded_value()[0].getTags()->getTag()[0], "vehicle");
}

} // namespace
