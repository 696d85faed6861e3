// Helpers of the description and importer tests: fixture files, small
// documents, one-call imports and a logger that records entries.
#ifndef DDL_TEST_IMPORT_SUPPORT_H
#define DDL_TEST_IMPORT_SUPPORT_H

#include <ddl.h>

#include <ku_util/logging/logging.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace ddl_test
{

/// The text of a file of test/fixtures.
inline std::string readFixture(const std::string& name)
{
    std::ifstream stream(std::string(DDL_TEST_FIXTURE_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

struct Fixture
{
    const char* file;
    const char* version_text;
    ddl::DDLVersion version;
    /// The predefined set its header selects.
    ddl::DDLVersion defaults;
    bool has_enums;
    size_t ext_declarations;
};

/// One fixture per language version, each with a base unit, a prefix, two
/// units (the first naming the second before it is specified), three data
/// types (one named like a predefined one, with its standard limits) and,
/// from 2.00 on, an enum.
inline const std::vector<Fixture>& fixtures()
{
    static const std::vector<Fixture> all = {
        {"ddl_v100.description", "1.00", ddl::DDLVersion(1, 0), ddl::DDLVersion(1, 0), false, 0},
        {"ddl_v10plus.description", "1.0+", ddl::DDLVersion(1, 1), ddl::DDLVersion(1, 0), false, 0},
        {"ddl_v102.description", "1.02", ddl::DDLVersion(1, 2), ddl::DDLVersion(1, 0), false, 0},
        {"ddl_v200.description", "2.00", ddl::DDLVersion(2, 0), ddl::DDLVersion(2, 0), true, 0},
        {"ddl_v300.description", "3.00", ddl::DDLVersion(3, 0), ddl::DDLVersion(3, 0), true, 2},
        {"ddl_v400.description", "4.00", ddl::DDLVersion(4, 0), ddl::DDLVersion(4, 0), true, 2},
    };
    return all;
}

/// A document with a complete header of the version and the given body.
inline std::string document(const std::string& version, const std::string& body)
{
    return "<?xml version=\"1.0\"?>\n<vexo:ddl xmlns:vexo=\"vexo\">\n"
           "<header><language_version>" +
           version +
           "</language_version><author>a</author><date_creation>20200101</date_creation>"
           "<date_change>20200102</date_change><description>d</description></header>\n" +
           body + "\n</vexo:ddl>\n";
}

/// The groups after the units that a whole import needs to pass.
inline std::string emptyGroupsAfterUnits()
{
    return "<datatypes/><enums/><structs/><streams/>";
}

inline std::vector<std::string> texts(const ddl::ImporterMsgList& messages)
{
    std::vector<std::string> result;
    for (const ddl::ImporterMsg& message : messages)
    {
        result.push_back(message.text);
    }
    return result;
}

/// An importer that has run one build; its description is destroyed with it.
struct Imported
{
    std::unique_ptr<ddl::DDLImporter> importer;
    ddl::Result result;

    Imported() = default;
    Imported(Imported&&) = default;
    Imported& operator=(Imported&&) = default;
    ~Imported()
    {
        if (importer)
        {
            importer->destroyDDL();
        }
    }

    ddl::DDLDescription* ddl() const { return importer->getDDL(); }
    std::vector<std::string> messages() const { return texts(importer->getAllMessages()); }
};

/// setXML and createNew with the given mode; basic check and sorted on.
inline Imported importNew(const std::string& xml, bool full_check = false,
                          const ddl::DDLVersion& version = ddl::DDLVersion::ddl_version_invalid,
                          bool basic_check = true)
{
    Imported imported;
    imported.importer.reset(new ddl::DDLImporter(basic_check, true));
    imported.importer->setFullCheckDescriptionMode(full_check);
    imported.result = imported.importer->setXML(xml);
    if (ku_util::result::isOk(imported.result))
    {
        imported.result = imported.importer->createNew(version);
    }
    return imported;
}

/// A whole import, the code it must answer and every message it must raise.
struct MessageCase
{
    const char* name;
    std::string xml;
    bool full_check;
    ddl::Result expected;
    std::vector<std::string> messages;
};

inline void checkMessages(const std::vector<MessageCase>& cases)
{
    for (const MessageCase& test_case : cases)
    {
        SCOPED_TRACE(test_case.name);
        Imported imported = importNew(test_case.xml, test_case.full_check);
        EXPECT_EQ(imported.result.getErrorCode(), test_case.expected.getErrorCode());
        EXPECT_EQ(imported.messages(), test_case.messages);
    }
}

/// setXML and createPartial against reference.
inline Imported importPartial(const std::string& xml, const ddl::DDLDescription* reference,
                              const ddl::DDLVersion& version, bool full_check = false)
{
    Imported imported;
    imported.importer.reset(new ddl::DDLImporter(true, true));
    imported.importer->setFullCheckDescriptionMode(full_check);
    imported.result = imported.importer->setXML(xml);
    if (ku_util::result::isOk(imported.result))
    {
        imported.result = imported.importer->createPartial(reference, version);
    }
    return imported;
}

/// Records every log entry while it lives; the default logger afterwards.
class RecordingLogger
{
public:
    RecordingLogger()
    {
        entries().clear();
        ku_util::logging::setLogger(ku_util::logging::Logger(&record));
    }
    ~RecordingLogger()
    {
        ku_util::logging::setLogger(ku_util::logging::Logger(&ku_util::logging::defaultLogger));
        entries().clear();
    }
    RecordingLogger(const RecordingLogger&) = delete;
    RecordingLogger& operator=(const RecordingLogger&) = delete;

    static std::vector<ku_util::logging::LogEntry>& entries()
    {
        static std::vector<ku_util::logging::LogEntry> recorded;
        return recorded;
    }

private:
    static void record(const ku_util::logging::LogEntry& entry) { entries().push_back(entry); }
};

} // namespace ddl_test

#endif // DDL_TEST_IMPORT_SUPPORT_H
