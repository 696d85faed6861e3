// The importer's frame: loading, the two build entry points, the order of
// the steps, messages, result texts, ownership and the wrapper.
#include "description_support.h"
#include "import_support.h"

#include <ddl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace ddl;
using ddl_test::document;
using ddl_test::emptyGroupsAfterUnits;
using ddl_test::Imported;
using ddl_test::importNew;
using ddl_test::importPartial;
using ddl_test::RecordingLogger;
using ku_util::result::SUCCESS;

/// Records the group steps it runs and fails the one it is told to.
class StepRecorder : public DDLImporter
{
public:
    StepRecorder() : DDLImporter(true, true) {}

    // Names are entered in the order of the calls, so comparing this list checks both which steps
    // ran and their sequence.
    std::vector<std::string> steps;
    // Has to equal one of the names that the overrides pass to step(). With any other text no step
    // is made to fail.
    std::string failing;

    // The build entry points reach this override by virtual dispatch. The call inside the lambda
    // must stay qualified with DDLImporter::, since a plain buildHeader() would come back here and
    // recurse without end.
    Result buildHeader() override
    {
        return step("header", [this] { return DDLImporter::buildHeader(); });
    }
    Result buildUnits() override
    {
        return step("units", [this] { return DDLImporter::buildUnits(); });
    }
    Result buildDatatypes() override
    {
        return step("datatypes", [this] { return DDLImporter::buildDatatypes(); });
    }
    Result buildEnums() override
    {
        return step("enums", [this] { return DDLImporter::buildEnums(); });
    }
    Result buildStructs() override
    {
        return step("structs", [this] { return DDLImporter::buildStructs(); });
    }
    Result buildStreams() override
    {
        return step("streams", [this] { return DDLImporter::buildStreams(); });
    }
    // This step is the optional one: its name is absent from the list when createNew() is given a
    // version below 4.0.
    Result buildStreamMetaTypes() override
    {
        return step("streammetatypes", [this] { return DDLImporter::buildStreamMetaTypes(); });
    }

private:
    // Runs the real step in every case and replaces only its result. The description that the
    // header step makes therefore exists even when "header" is the step told to fail.
    Result step(const std::string& name, const std::function<Result()>& base)
    {
        // The name is entered before the step runs, so a failing step is in the list too. The
        // expected counts in the tests include it.
        steps.push_back(name);
        const Result result = base();
        if (name == failing)
        {
            // The message must have the severity error and come after the real step. The result
            // text is taken from the newest error, and in full check it is the recorded error that
            // makes the import fail.
            pushMessage("failing " + name, error);
            return Result(ERR_FAILED);
        }
        return result;
    }
};

// Every group is present and empty, so each real step passes and a failure can only be the one
// StepRecorder causes.
const std::string whole_document =
    document("4.00", "<units/>" + emptyGroupsAfterUnits() + "<streammetatypes/>");

// Each step is made to fail once, which shows for every position that the steps before it ran and
// those after it did not.
TEST(DDLImporterSteps, CreateNewRunsTheStepsInOrderAndStopsAtTheFirstFailure)
{
    const std::vector<std::string> all = {"header",  "units",   "datatypes",      "enums",
                                          "structs", "streams", "streammetatypes"};
    // The bound is inclusive on purpose: the additional round, with the index equal to the size,
    // is the one in which no step fails.
    for (size_t failing = 0; failing <= all.size(); ++failing)
    {
        SCOPED_TRACE(failing);
        // A new importer per round keeps steps and messages of earlier rounds out of the
        // comparison.
        StepRecorder importer;
        ASSERT_EQ(importer.setXML(whole_document), SUCCESS);
        importer.failing = failing < all.size() ? all[failing] : "";
        const Result result = importer.createNew(DDLVersion::ddl_version_invalid);
        // The failing step itself counts as run. With index 2, "datatypes", three names are
        // expected: header, units and datatypes. In the last round all seven are.
        const size_t ran = failing < all.size() ? failing + 1 : all.size();
        EXPECT_EQ(importer.steps, std::vector<std::string>(all.begin(), all.begin() + ran));
        if (failing < all.size())
        {
            // Normal mode hands the code of the failing step on unchanged and adds the text of the
            // message, unlike full check in the next test.
            EXPECT_EQ(result, ERR_FAILED);
            EXPECT_EQ(std::string(result.getDescription()), "failing " + all[failing]);
        }
        else
        {
            EXPECT_EQ(result, SUCCESS);
        }
        // The importer is not relied on to free its description, so each round releases it,
        // including the rounds that failed.
        importer.destroyDDL();
    }
}

TEST(DDLImporterSteps, FullCheckRunsEveryStepAndFailsOnAnyError)
{
    StepRecorder importer;
    importer.setFullCheckDescriptionMode(true);
    ASSERT_EQ(importer.setXML(whole_document), SUCCESS);
    // An early step is chosen, so five further steps have to follow it if full check really goes
    // on.
    importer.failing = "units";
    const Result result = importer.createNew(DDLVersion(4, 0));
    // The additional parentheses keep the commas of the braced list from being read as separators
    // of macro arguments.
    EXPECT_EQ(importer.steps, (std::vector<std::string>{"header", "units", "datatypes", "enums",
                                                        "structs", "streams", "streammetatypes"}));
    // The ERR_FAILED of the step does not come through: full check reports ERR_UNKNOWN_FORMAT for
    // any error, and only the text still names the cause.
    EXPECT_EQ(result, ERR_UNKNOWN_FORMAT);
    EXPECT_STREQ(result.getErrorLabel(), "ERR_UNKNOWN_FORMAT");
    EXPECT_STREQ(result.getDescription(), "failing units");
    importer.destroyDDL();
}

TEST(DDLImporterSteps, StreamMetaTypesAreBuiltFromVersionFourOn)
{
    struct Case
    {
        DDLVersion version;
        bool meta_types;
    };
    // The version passed to createNew() decides, not the 4.00 written in the document, which is
    // the same in all four cases. The invalid version means no restriction, so the meta types are
    // built for it as well.
    const Case cases[] = {{DDLVersion::ddl_version_invalid, true},
                          {DDLVersion(4, 1), true},
                          {DDLVersion(4, 0), true},
                          {DDLVersion(3, 0), false}};
    for (const Case& test_case : cases)
    {
        SCOPED_TRACE(test_case.version.toString());
        StepRecorder importer;
        ASSERT_EQ(importer.setXML(whole_document), SUCCESS);
        EXPECT_EQ(importer.createNew(test_case.version), SUCCESS);
        // Both sides are truth values. For 3.0 the last recorded step is "streams", so the
        // comparison yields false as expected.
        EXPECT_EQ(importer.steps.back() == "streammetatypes", test_case.meta_types);
        importer.destroyDDL();
    }
}

TEST(DDLImporter, StreamMetaTypesOfTheDocumentAreSkippedBelowVersionFour)
{
    // The document carries a real stream meta type, so skipping the step becomes visible in the
    // description and not only in the list of steps.
    const std::string xml =
        document("4.00", "<units/>" + emptyGroupsAfterUnits() +
                             "<streammetatypes><streammetatype name=\"m\" version=\"1\"/>"
                             "</streammetatypes>");
    Imported skipped = importNew(xml, false, DDLVersion(3, 0));
    EXPECT_EQ(skipped.result, SUCCESS);
    // Skipping is silent: a caller who passes 3.0 gets no hint that part of the document was left
    // out.
    EXPECT_TRUE(skipped.messages().empty());
    Imported built = importNew(xml, false, DDLVersion::ddl_version_invalid);
    EXPECT_EQ(built.result, SUCCESS);
    ASSERT_NE(built.ddl(), nullptr);
    EXPECT_NE(built.ddl()->getStreamMetaTypeByName("m"), nullptr);
}

TEST(DDLImporter, LoadFailuresAndBuildsBeforeALoad)
{
    DDLImporter importer(true, true);
    // Nothing was loaded yet, which createNew() answers with a code of its own instead of treating
    // it as an empty document.
    EXPECT_EQ(importer.createNew(), ERR_NOT_INITIALIZED);
    std::unique_ptr<DDLDescription> reference = ddl_test::makeDescription();
    // Both conditions are violated here, a null reference and no document. ERR_POINTER shows that
    // the reference is checked first.
    EXPECT_EQ(importer.createPartial(nullptr, DDLVersion(4, 0)), ERR_POINTER);
    EXPECT_EQ(importer.createPartial(reference.get(), DDLVersion(4, 0)), ERR_NOT_INITIALIZED);
    // The loop goes through pointers to the member functions, so all seven group steps are held to
    // the same rule. A further step has to be added to this list by hand.
    for (Result (DDLImporter::*step)() :
         {&DDLImporter::buildHeader, &DDLImporter::buildUnits, &DDLImporter::buildDatatypes,
          &DDLImporter::buildEnums, &DDLImporter::buildStructs, &DDLImporter::buildStreams,
          &DDLImporter::buildStreamMetaTypes})
    {
        // The parentheses around importer.*step are required, as the call operator binds more
        // tightly than the member pointer operator.
        EXPECT_EQ((importer.*step)(), ERR_NOT_INITIALIZED);
    }
    // Refusals for want of a document are told by the code alone and leave no message, so they
    // cannot spoil a later full check.
    EXPECT_TRUE(importer.getAllMessages().empty());

    ASSERT_EQ(importer.setXML(whole_document), SUCCESS);
    ASSERT_EQ(importer.createNew(), SUCCESS);
    // Saved for two purposes: to compare it after the failed load and to free the description at
    // the end.
    DDLDescription* built = importer.getDDL();

    // Created only now, after the calls above, so that the entries counted below belong to the
    // failing load.
    RecordingLogger logger;
    const Result parse_failure = importer.setXML("<vexo:ddl><header>");
    EXPECT_EQ(parse_failure, ERR_OPEN_FAILED);
    ASSERT_EQ(importer.getAllMessages().size(), 1u);
    // A copy of the message, which stays valid when the importer adds further messages.
    const ImporterMsg message = importer.getAllMessages().front();
    EXPECT_EQ(message.severity, error);
    EXPECT_FALSE(message.text.empty());
    EXPECT_EQ(std::string(parse_failure.getDescription()), message.text);
    EXPECT_STREQ(parse_failure.getErrorLabel(), "ERR_OPEN_FAILED");
    ASSERT_EQ(RecordingLogger::entries().size(), 1u);
    // Level 10 is the one for errors. The logging test further down shows 20 for warnings and 30
    // for infos.
    EXPECT_EQ(RecordingLogger::entries()[0].log_level, 10);
    EXPECT_EQ(RecordingLogger::entries()[0].message, message.text);
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix. The text after the bracket is left open and may change freely.
    EXPECT_EQ(RecordingLogger::entries()[0].source.rfind("ddlrepresentation/ddlimporter.cpp(", 0),
              0u);

    // A failed load leaves the built description where it was.
    EXPECT_EQ(importer.createNew(), ERR_NOT_INITIALIZED);
    // The failed load discards the document of the earlier, successful load, hence
    // ERR_NOT_INITIALIZED above. The description built from it is a separate matter and stays
    // reachable.
    EXPECT_EQ(importer.getDDL(), built);

    const Result missing =
        importer.setFile(ku_util::filesystem::Path("/nonexistent/x.description"));
    EXPECT_EQ(missing, ERR_OPEN_FAILED);
    // Messages add up over the calls: one from the parser and one for the file that cannot be
    // opened.
    EXPECT_EQ(importer.getAllMessages().size(), 2u);
    EXPECT_EQ(std::string(missing.getDescription()), importer.getLastErrorDesc());
    // The count is still 1: the failure to open a file becomes a message of the importer but is
    // not logged, unlike the parse error.
    EXPECT_EQ(RecordingLogger::entries().size(), 1u);
    DDLImporter::destroyDDL(built);
}

TEST(DDLImporter, SetFileAndTheFileConstructors)
{
    const std::string path = std::string(DDL_TEST_FIXTURE_DIR) + "/ddl_v400.description";
    // The file constructors load at once, so createNew() may follow without setXML() or setFile().
    DDLImporter by_path(ku_util::filesystem::Path(path), true, true);
    EXPECT_EQ(by_path.createNew(), SUCCESS);
    EXPECT_EQ(by_path.getDDL()->getHeader()->getLanguageVersion(), DDLVersion(4, 0));
    by_path.destroyDDL();

    // A plain character string is taken as the name of a file here, not as XML text, which goes
    // through setXML().
    DDLImporter by_name(path.c_str(), true, true);
    EXPECT_EQ(by_name.createNew(), SUCCESS);
    by_name.destroyDDL();

    // A constructor has no result to return. A failed load shows only in the stored message and in
    // the ERR_NOT_INITIALIZED of the next build, so callers have to look at one of them.
    DDLImporter missing("/nonexistent/x.description", true, true);
    EXPECT_EQ(missing.createNew(), ERR_NOT_INITIALIZED);
    EXPECT_EQ(missing.getAllMessages().size(), 1u);
}

TEST(DDLImporter, NormalModeStopsAtTheThirdUnit)
{
    // Only u3 is faulty, as it has no numerator. The correct u4 after it and the data type in the
    // next group serve to show where the import ends.
    const std::string units =
        "<units><baseunit name=\"b\" symbol=\"b\" description=\"b\"/>"
        "<prefixes name=\"p\" symbol=\"p\" power=\"1\"/>"
        "<unit name=\"u1\"><numerator>1</numerator><denominator>1</denominator>"
        "<offset>0</offset></unit>"
        "<unit name=\"u2\"><numerator>1</numerator><denominator>1</denominator>"
        "<offset>0</offset></unit>"
        "<unit name=\"u3\"><denominator>1</denominator><offset>0</offset></unit>"
        "<unit name=\"u4\"><numerator>1</numerator><denominator>1</denominator>"
        "<offset>0</offset></unit></units>"
        "<datatypes><datatype name=\"tNew\" size=\"8\"/></datatypes><enums/><structs/><streams/>";
    Imported imported = importNew(document("4.00", units));
    EXPECT_EQ(imported.result, ERR_UNKNOWN_FORMAT);
    EXPECT_STREQ(imported.result.getDescription(),
                 "Attribute 'numerator' is missing in 'unit' tag 'u3'.");
    // The header step had passed before the error, so there is a description, filled up to the
    // failing unit.
    ASSERT_NE(imported.ddl(), nullptr);
    EXPECT_NE(imported.ddl()->getHeader(), nullptr);
    EXPECT_NE(imported.ddl()->getBaseunitByName("b"), nullptr);
    EXPECT_NE(imported.ddl()->getPrefixByName("p"), nullptr);
    // u1 and u2 were added before the failure and stay, while u4 is never reached. The units step
    // thus leaves partial work behind and does not roll back.
    EXPECT_EQ(imported.ddl()->getUnits().size(), 2u);
    EXPECT_EQ(imported.ddl()->getDataTypeByName("tNew"), nullptr);
}

TEST(DDLImporter, FullCheckWithoutHeaderBuildsIntoADefaultHeader)
{
    // There is no header at all, but a base unit and a data type follow, which lets the test see
    // whether the later steps still ran.
    const std::string xml =
        "<vexo:ddl xmlns:vexo=\"vexo\"><units><baseunit name=\"b\" symbol=\"b\" "
        "description=\"b\"/></units><datatypes><datatype name=\"tNew\" size=\"8\"/></datatypes>"
        "<enums/><structs/><streams/></vexo:ddl>";
    Imported imported = importNew(xml, true);
    EXPECT_EQ(imported.result, ERR_UNKNOWN_FORMAT);
    EXPECT_STREQ(imported.result.getDescription(), "DDL does not contain a header.");
    ASSERT_NE(imported.ddl(), nullptr);
    const DDLHeader* header = imported.ddl()->getHeader();
    ASSERT_NE(header, nullptr);
    // The header is there as an object but marks itself as not initialised. Code that must tell a
    // real header from this substitute has to ask for that mark, since the version looks like any
    // other.
    EXPECT_FALSE(header->isInitialized());
    EXPECT_EQ(header->getLanguageVersion(), DDLVersion::getDefaultVersion());
    EXPECT_NE(imported.ddl()->getBaseunitByName("b"), nullptr);
    EXPECT_NE(imported.ddl()->getDataTypeByName("tNew"), nullptr);
    // tUInt8 is not in the document, so it shows that the predefined types are merged even when
    // the header was absent.
    EXPECT_NE(imported.ddl()->getDataTypeByName("tUInt8"), nullptr);

    Imported normal = importNew(xml, false);
    EXPECT_EQ(normal.result, ERR_OPEN_FAILED);
    EXPECT_STREQ(normal.result.getDescription(), "DDL does not contain a header.");
    // Normal mode cannot go on without a header and makes no description, with the same text but
    // the code ERR_OPEN_FAILED.
    EXPECT_EQ(normal.ddl(), nullptr);
}

TEST(DDLImporter, FullCheckCountsMessagesOfEarlierCalls)
{
    DDLImporter importer(true, true);
    importer.setFullCheckDescriptionMode(true);
    RecordingLogger logger;
    EXPECT_EQ(importer.setXML("not xml"), ERR_OPEN_FAILED);
    // The text is kept as a string of its own for comparison with the result of the later call.
    const std::string parse_error = importer.getLastErrorDesc();
    ASSERT_EQ(importer.setXML(whole_document), SUCCESS);
    const Result result = importer.createNew();
    // The document itself is correct. Full check fails as soon as an error is among the stored
    // messages, and the one from the failed load is still there, which is also why its text is
    // returned.
    EXPECT_EQ(result, ERR_UNKNOWN_FORMAT);
    EXPECT_EQ(std::string(result.getDescription()), parse_error);
    // destroyDDL clears the messages: the same document then passes.
    importer.destroyDDL();
    EXPECT_TRUE(importer.getAllMessages().empty());
    // The document outlives destroyDDL(), so it can be built again without loading it a second
    // time.
    EXPECT_EQ(importer.createNew(), SUCCESS);
    importer.destroyDDL();
}

TEST(DDLImporter, ResultTextsNameTheNewestErrorOfTheCall)
{
    DDLImporter importer(true, true);
    ASSERT_EQ(importer.setXML(document("4.00", "<units/><enums/><structs/><streams/>")), SUCCESS);
    Result result = importer.createNew();
    EXPECT_EQ(result, ERR_NOT_FOUND);
    EXPECT_STREQ(result.getErrorLabel(), "ERR_NOT_FOUND");
    EXPECT_STREQ(result.getDescription(), "DDL does not contain the 'datatypes' element");
    // The failed call left a description. It has to be remembered before the next createNew()
    // replaces the pointer in the importer.
    DDLDescription* first = importer.getDDL();

    // The next call names its own newest error: the missing streams are an
    // error of a passing step, the faulty stream meta type comes later.
    ASSERT_EQ(importer.setXML(document("4.00", "<units/><datatypes/><enums/><structs/>"
                                               "<streammetatypes><streammetatype name=\"m\"/>"
                                               "</streammetatypes>")),
              SUCCESS);
    result = importer.createNew();
    EXPECT_EQ(result, ERR_UNKNOWN_FORMAT);
    EXPECT_STREQ(result.getErrorLabel(), "ERR_UNKNOWN_FORMAT");
    // The list covers both calls: the first entry is from the first document, the other two from
    // the second. The importer does not clear messages on a new load.
    EXPECT_EQ(
        ddl_test::texts(importer.getAllMessages()),
        (std::vector<std::string>{"DDL does not contain the 'datatypes' element",
                                  "DDL does not contain the 'streams' element",
                                  "Attribute 'version' is missing in 'streammetatype' tag."}));
    // The newest entry is reported, neither the older one left from the first call nor the streams
    // message that precedes it.
    EXPECT_STREQ(result.getDescription(),
                 "Attribute 'version' is missing in 'streammetatype' tag.");
    DDLImporter::destroyDDL(first);
    importer.destroyDDL();

    // A failure that raises no error message stays a bare code.
    std::unique_ptr<DDLDescription> reference = ddl_test::makeDescription();
    Imported header_only =
        importPartial("<header><language_version>4.00</language_version></header>", reference.get(),
                      DDLVersion(4, 0));
    EXPECT_EQ(header_only.result, ERR_UNKNOWN_FORMAT);
    // Without an error message there is no text to attach, so callers must not count on a
    // description being given with every failure.
    EXPECT_STREQ(header_only.result.getDescription(), "");
    ASSERT_NE(header_only.ddl(), nullptr);
    // A partial import makes a header of its own with this fixed description, here even though the
    // fragment consists of a header.
    EXPECT_EQ(header_only.ddl()->getHeader()->getDescription(), "VEXO generated");
}

TEST(DDLImporter, PartialGroupImports)
{
    std::unique_ptr<DDLDescription> reference = ddl_test::makeDescription();

    // A group element may be the root of a partial document. With no header to read the version
    // from, the one passed along goes into the generated header.
    Imported units = importPartial(
        "<units><baseunit name=\"Furlong\" symbol=\"fur\" description=\"length\"/></units>",
        reference.get(), DDLVersion(3, 0));
    EXPECT_EQ(units.result, SUCCESS);
    ASSERT_NE(units.ddl(), nullptr);
    EXPECT_EQ(units.ddl()->getHeader()->getLanguageVersion(), DDLVersion(3, 0));
    EXPECT_EQ(units.ddl()->getHeader()->getDescription(), "VEXO generated");
    EXPECT_NE(units.ddl()->getBaseunitByName("Furlong"), nullptr);
    // Merging the predefined units applies to partial imports as well, so Metre stands beside the
    // imported Furlong.
    EXPECT_NE(units.ddl()->getBaseunitByName("Metre"), nullptr);

    struct Case
    {
        const char* xml;
        DDLVersion expected;
    };
    // No version is given in these cases, so it follows from the content: a description with enums
    // alone gets 2.0, one with units gets 4.0.
    const Case cases[] = {
        {"<description><enums/></description>", DDLVersion(2, 0)},
        {"<description><units/></description>", DDLVersion(4, 0)},
    };
    for (const Case& test_case : cases)
    {
        SCOPED_TRACE(test_case.xml);
        Imported imported =
            importPartial(test_case.xml, reference.get(), DDLVersion::ddl_version_invalid);
        EXPECT_EQ(imported.result, SUCCESS);
        ASSERT_NE(imported.ddl(), nullptr);
        EXPECT_EQ(imported.ddl()->getHeader()->getLanguageVersion(), test_case.expected);
    }

    // A header of the document below 2.0 is raised when it has enums.
    Imported raised = importPartial(document("1.02", "<units/><datatypes/><enums/>"),
                                    reference.get(), DDLVersion(1, 2));
    // The document says 1.02 and the caller passes 1.2, yet the enums element lifts the header to
    // 2.0. Neither source of the version has the last word here.
    EXPECT_EQ(raised.result, SUCCESS);
    EXPECT_EQ(raised.ddl()->getHeader()->getLanguageVersion(), DDLVersion(2, 0));

    Imported nothing = importPartial("<something/>", reference.get(), DDLVersion(4, 0));
    // A root that is neither a known group nor a known definition is refused instead of being
    // imported as an empty description.
    EXPECT_EQ(nothing.result, ERR_UNKNOWN_FORMAT);
}

TEST(DDLImporter, PartialSingleDefinitionsResolveAgainstTheReference)
{
    // Being declared first, the reference is destroyed last. That order matters, because the
    // imported descriptions below hold pointers into it.
    std::unique_ptr<DDLDescription> reference = ddl_test::makeDescription();
    // Furlong, kibi and tSpeed occur in none of the imported fragments, so a reference to them can
    // only be resolved through the reference description.
    DDLBaseunit* furlong = new DDLBaseunit("Furlong", "fur", "", 1);
    DDLPrefix* kibi = new DDLPrefix("kibi", "Ki", 10, 1);
    reference->addBaseunit(furlong);
    reference->addPrefix(kibi);
    DDLDataType* speed = ddl_test::makeDataType("tSpeed", "");
    reference->addDatatype(speed);

    Imported unit = importPartial(
        "<unit name=\"u\"><numerator>1</numerator><denominator>1</denominator>"
        "<offset>0</offset><refUnit name=\"Furlong\" power=\"1\" prefix=\"kibi\"/></unit>",
        reference.get(), DDLVersion(4, 0));
    EXPECT_EQ(unit.result, SUCCESS);
    const DDLUnit* built = unit.ddl()->getUnitByName("u");
    ASSERT_NE(built, nullptr);
    ASSERT_EQ(built->getRefUnits().size(), 1u);
    // The link points at the object of the reference and not at a copy. The reference must
    // therefore live as long as the imported description is used.
    EXPECT_EQ(built->getRefUnits()[0]->getUnitObject(), furlong);
    EXPECT_EQ(built->getRefUnits()[0]->getPrefixObject(), kibi);

    struct Case
    {
        const char* xml;
        const char* kind;
    };
    // Each fragment consists of one definition as the root element. The last two also name
    // entities that only the reference has.
    const Case cases[] = {
        {"<baseunit name=\"b\" symbol=\"b\" description=\"b\"/>", "baseunit"},
        {"<prefixes name=\"p\" symbol=\"p\" power=\"3\"/>", "prefix"},
        {"<datatype name=\"tNew\" size=\"8\" unit=\"Furlong\"/>", "datatype"},
        {"<enum name=\"tGear\" type=\"tSpeed\"><element name=\"N\" value=\"0\"/></enum>", "enum"},
    };
    for (const Case& test_case : cases)
    {
        SCOPED_TRACE(test_case.kind);
        Imported imported = importPartial(test_case.xml, reference.get(), DDLVersion(4, 0));
        EXPECT_EQ(imported.result, SUCCESS);
        ASSERT_NE(imported.ddl(), nullptr);
    }
    // The loop above checks success only. These imports are repeated so that the links of the data
    // type and the enum can be compared with the reference objects.
    Imported data_type = importPartial("<datatype name=\"tNew\" size=\"8\" unit=\"Furlong\"/>",
                                       reference.get(), DDLVersion(4, 0));
    EXPECT_EQ(data_type.ddl()->getDataTypeByName("tNew")->getUnitObject(), furlong);
    Imported ddl_enum = importPartial(
        "<enum name=\"tGear\" type=\"tSpeed\"><element name=\"N\" value=\"0\"/></enum>",
        reference.get(), DDLVersion(4, 0));
    EXPECT_EQ(ddl_enum.ddl()->getEnumByName("tGear")->getTypeObject(), speed);

    // A failing builder leaves the default description in place.
    Imported failing = importPartial("<baseunit name=\"b\"/>", reference.get(), DDLVersion(4, 0));
    EXPECT_EQ(failing.result, ERR_UNKNOWN_FORMAT);
    EXPECT_STREQ(failing.result.getDescription(),
                 "Attribute 'symbol' is missing in 'baseunit' tag 'b'.");
    // The description exists in spite of the failure, so a pointer that is not null does not prove
    // success. The result has to be checked.
    ASSERT_NE(failing.ddl(), nullptr);
    EXPECT_EQ(failing.ddl()->getBaseunitByName("b"), nullptr);

    Imported meta_type =
        importPartial("<streammetatype name=\"m\" version=\"1\"/>", reference.get(),
                      DDLVersion(4, 0));
    EXPECT_EQ(meta_type.result, SUCCESS);
    EXPECT_NE(meta_type.ddl()->getStreamMetaTypeByName("m"), nullptr);
    Imported stream =
        importPartial("<stream name=\"s\" type=\"t\"/>", reference.get(), DDLVersion(4, 0));
    // The type t is defined neither in the fragment nor in the reference, so the stream cannot be
    // built. Streams need their type to be known, unlike the meta type above.
    EXPECT_EQ(stream.result, ERR_NO_CLASS);
    EXPECT_STREQ(stream.result.getDescription(), "The type 't' of the stream 's' is not defined.");
}

TEST(DDLImporter, TryToFindPrefersTheReferenceUnlessSwitchedOff)
{
    DDLImporter importer(true, true);
    // The containers get the addresses of local objects, which works only because inserting does
    // not hand over ownership.
    DDLContainer<DDLBaseunit> first;
    DDLContainer<DDLBaseunit> second;
    DDLBaseunit in_first("b", "1", "", 1);
    DDLBaseunit in_second("b", "2", "", 1);
    DDLBaseunit only_second("c", "3", "", 1);
    first.insert(&in_first);
    second.insert(&in_second);
    second.insert(&only_second);
    // By default the first container wins for a name both have. For "c", which it lacks, the
    // second one is asked, and null is returned only when both fail.
    EXPECT_EQ(importer.tryToFind("b", first, second), &in_first);
    EXPECT_EQ(importer.tryToFind("c", first, second), &only_second);
    EXPECT_EQ(importer.tryToFind("x", first, second), nullptr);
    importer.setPreferReferenceEntities(false);
    // Switching the preference off swaps the order of the search, so the same name now yields the
    // object of the second container.
    EXPECT_EQ(importer.tryToFind("b", first, second), &in_second);

    // Through an import: a base unit both define.
    std::unique_ptr<DDLDescription> reference = ddl_test::makeDescription();
    // The two definitions of Furlong differ in their description only. The test tells them apart
    // by address.
    DDLBaseunit* reference_unit = new DDLBaseunit("Furlong", "fur", "reference", 1);
    reference->addBaseunit(reference_unit);
    const std::string xml =
        "<units><baseunit name=\"Furlong\" symbol=\"fur\" description=\"own\"/>"
        "<prefixes name=\"p\" symbol=\"p\" power=\"1\"/>"
        "<unit name=\"u\"><numerator>1</numerator><denominator>1</denominator>"
        "<offset>0</offset><refUnit name=\"Furlong\" power=\"1\" prefix=\"p\"/></unit></units>";
    for (const bool prefer : {true, false})
    {
        SCOPED_TRACE(prefer);
        DDLImporter partial(true, true);
        // The setting must be made before createPartial(), since the links are set while
        // importing.
        partial.setPreferReferenceEntities(prefer);
        ASSERT_EQ(partial.setXML(xml), SUCCESS);
        ASSERT_EQ(partial.createPartial(reference.get(), DDLVersion(4, 0)), SUCCESS);
        const IDDLUnit* used =
            partial.getDDL()->getUnitByName("u")->getRefUnits()[0]->getUnitObject();
        // The expected value is the setting itself: with true the unit links to the reference
        // object, with false to the one imported beside it, which the next line checks from the
        // other side.
        EXPECT_EQ(used == reference_unit, prefer);
        EXPECT_EQ(used == partial.getDDL()->getBaseunitByName("Furlong"), !prefer);
        // The reference is used again in the second round, so destroying the partial description
        // must leave the linked reference object alone.
        partial.destroyDDL();
    }
}

TEST(DDLImporter, MessagesAndTheirLogging)
{
    DDLImporter importer(true, true);
    importer.pushMessage("first warning", warning);
    // Warnings never count as the last error, so the text is still empty although a message is
    // stored.
    EXPECT_EQ(importer.getLastErrorDesc(), "");
    importer.pushMessage("older error", error);
    importer.pushMessage("an info", info);
    importer.pushMessage("newer error", error);
    importer.pushMessage("strange", static_cast<ImporterMsgSeverity>(7));
    // The last error is the newest entry with the severity error. Neither the info between the two
    // errors nor the entry with the unknown severity 7 changes that.
    EXPECT_EQ(importer.getLastErrorDesc(), "newer error");
    EXPECT_EQ(importer.getErrorDesc(), "newer error");

    struct Case
    {
        ImporterMsgSeverity filter;
        std::vector<std::pair<int, std::string>> logged;
    };
    // The filter lets its own severity and the graver ones through: info passes all, warning drops
    // the info, error drops the warning too. The entry with severity 7 passes every filter, but
    // its own text is replaced by a fixed one at level 10.
    const Case cases[] = {
        {info,
         {{20, "first warning"},
          {10, "older error"},
          {30, "an info"},
          {10, "newer error"},
          {10, "Unknown message severity detected."}}},
        {warning,
         {{20, "first warning"},
          {10, "older error"},
          {10, "newer error"},
          {10, "Unknown message severity detected."}}},
        {error,
         {{10, "older error"}, {10, "newer error"}, {10, "Unknown message severity detected."}}},
    };
    for (const Case& test_case : cases)
    {
        SCOPED_TRACE(test_case.filter);
        // A logger per round gives a list that holds the output of one filter only. Printing does
        // not consume the messages, so all three rounds see the same ones.
        RecordingLogger logger;
        importer.printAllMessages(test_case.filter);
        std::vector<std::pair<int, std::string>> logged;
        for (const ku_util::logging::LogEntry& entry : RecordingLogger::entries())
        {
            logged.emplace_back(entry.log_level, entry.message);
            EXPECT_EQ(entry.source.rfind("ddlrepresentation/ddlimporter.cpp(", 0), 0u);
        }
        EXPECT_EQ(logged, test_case.logged);
    }

    // Without a description destroyDDL only clears the messages.
    importer.destroyDDL();
    EXPECT_TRUE(importer.getAllMessages().empty());
    EXPECT_EQ(importer.getDDL(), nullptr);
}

TEST(DDLImporter, SingleBuildersRefuseANullOutPointer)
{
    DDLImporter importer(true, true);
    // A document is loaded so that the refusals below are due to the null pointer and not to an
    // importer without a document.
    ASSERT_EQ(importer.setXML("<baseunit name=\"b\" symbol=\"b\" description=\"b\"/>"), SUCCESS);
    const ku_util::xml::DOM dom;
    const ku_util::xml::DOMElement root = dom.getRoot();
    EXPECT_EQ(importer.buildSingleBaseunit(nullptr, root), ERR_POINTER);
    EXPECT_EQ(importer.buildSinglePrefix(nullptr, root), ERR_POINTER);
    EXPECT_EQ(importer.buildSingleUnit(nullptr, root), ERR_POINTER);
    EXPECT_EQ(importer.buildSingleDatatype(nullptr, root), ERR_POINTER);
    EXPECT_EQ(importer.buildSingleEnum(nullptr, root), ERR_POINTER);
    EXPECT_EQ(importer.buildSingleStruct(nullptr, root), ERR_POINTER);
    EXPECT_EQ(importer.buildSingleStream(nullptr, root), ERR_POINTER);
    EXPECT_TRUE(importer.getAllMessages().empty());
    // The group steps need the description that buildHeader makes.
    EXPECT_EQ(importer.buildUnits(), ERR_POINTER);
}

TEST(DDLImporter, MovedFromImporterIsEmptyAndNotInitialised)
{
    const std::string xml =
        document("4.00", "<units/><datatypes><datatype name=\"tNew\" size=\"8\"/></datatypes>"
                         "<enums/><structs/><streams/>");
    // The level 5 and the last argument differ from what the other tests use, so that settings
    // lost on a move would show in the checks after it.
    DDLImporter source(5, true, false);
    ASSERT_EQ(source.setXML(xml), SUCCESS);
    ASSERT_EQ(source.createNew(), SUCCESS);
    source.pushMessage("kept", warning);
    DDLDescription* built = source.getDDL();
    EXPECT_EQ(built->getDataTypeByName("tNew")->getCreationLevel(), 5);

    DDLImporter moved(std::move(source));
    EXPECT_EQ(moved.getDDL(), built);
    EXPECT_EQ(moved.getAllMessages().size(), 1u);
    // Looking at the source after the move is the point of the test: it must hold neither
    // description nor messages nor document, and must answer calls as an importer that never
    // loaded.
    EXPECT_EQ(source.getDDL(), nullptr);
    EXPECT_TRUE(source.getAllMessages().empty());
    EXPECT_EQ(source.createNew(), ERR_NOT_INITIALIZED);
    EXPECT_EQ(source.buildHeader(), ERR_NOT_INITIALIZED);
    // This must do nothing. If the source still knew the description, it would free what "moved"
    // now holds and what is used below.
    source.destroyDDL();

    DDLImporter assigned(true, true);
    assigned = std::move(moved);
    EXPECT_EQ(assigned.getDDL(), built);
    // The document and the settings went along.
    EXPECT_EQ(assigned.createNew(), SUCCESS);
    // The second build still uses level 5, although the settings have passed through a move
    // construction and a move assignment.
    EXPECT_EQ(assigned.getDDL()->getDataTypeByName("tNew")->getCreationLevel(), 5);
    EXPECT_FALSE(assigned.getDDL()->getDatatypes().isSorted());
    assigned.destroyDDL();
    // The build after the assignment made a second description, so the first one has to be freed
    // through the saved pointer. The static call also accepts null, as the next line shows.
    DDLImporter::destroyDDL(built);
    DDLImporter::destroyDDL(nullptr);

    DDLImporter swapped_a(true, true);
    DDLImporter swapped_b(true, true);
    ASSERT_EQ(swapped_a.setXML(whole_document), SUCCESS);
    swap(swapped_a, swapped_b);
    // The loaded document has changed sides: swapped_a now behaves like an importer without a
    // load, and swapped_b can build.
    EXPECT_EQ(swapped_a.createNew(), ERR_NOT_INITIALIZED);
    EXPECT_EQ(swapped_b.createNew(), SUCCESS);
    swapped_b.destroyDDL();
}

TEST(DDLImporterWrapper, CreateOwnsTheDescriptionAndRecordsFailures)
{
    {
        // The wrapper frees its description when the block ends, so no destroyDDL() appears here.
        DDLImporterWrapper wrapper;
        // Enums were leaked when the description took copies of them.
        const std::string xml =
            document("4.00", "<units/><datatypes><datatype name=\"tUInt8\" size=\"8\"/></datatypes>"
                             "<enums><enum name=\"tGear\" type=\"tUInt8\"><element name=\"N\" "
                             "value=\"0\"/></enum></enums><structs/><streams/>");
        EXPECT_EQ(wrapper.create(xml), SUCCESS);
        ASSERT_NE(wrapper.getDDL(), nullptr);
        // Without merge defaults only the document's objects stand.
        EXPECT_EQ(wrapper.getDDL()->getDataTypeByName("tInt16"), nullptr);
        ASSERT_NE(wrapper.getDDL()->getEnumByName("tGear"), nullptr);
        // The enum links to the data type object of the same description, not merely to one with
        // an equal name.
        EXPECT_EQ(wrapper.getDDL()->getEnumByName("tGear")->getTypeObject(),
                  wrapper.getDDL()->getDataTypeByName("tUInt8"));
    }
    {
        RecordingLogger logger;
        DDLImporterWrapper wrapper;
        const Result result = wrapper.create("<unclosed");
        EXPECT_EQ(result, ERR_OPEN_FAILED);
        // The failure is also recorded in DDLError, where it can be read without the result at
        // hand, with the same code and text.
        EXPECT_EQ(DDLError::getLastDDLErrorCode(), ERR_OPEN_FAILED);
        EXPECT_STREQ(DDLError::getLastDDLErrorDescription(), result.getDescription());
    }
    {
        DDLImporterWrapper wrapper;
        std::unique_ptr<DDLDescription> reference = ddl_test::makeDescription();
        // With a reference description given, the wrapper imports a single definition as a partial
        // document. The size 0 is refused as out of range.
        const Result result =
            wrapper.create("<datatype name=\"tNew\" size=\"0\"/>", reference.get());
        EXPECT_EQ(result, ERR_UNKNOWN_FORMAT);
        EXPECT_STREQ(result.getDescription(),
                     "Attribute 'size' is out of range in 'datatype' tag 'tNew'.");
        EXPECT_EQ(DDLError::getLastDDLErrorCode(), ERR_UNKNOWN_FORMAT);
        EXPECT_STREQ(DDLError::getLastDDLErrorDescription(),
                     "Attribute 'size' is out of range in 'datatype' tag 'tNew'.");
        // As with the importer itself, a failed partial import leaves a description behind, which
        // the wrapper owns as well.
        EXPECT_NE(wrapper.getDDL(), nullptr);
    }
}

} // namespace
