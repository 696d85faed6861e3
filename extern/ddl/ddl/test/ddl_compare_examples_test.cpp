// The descriptions of examples/ddl: each inspected, each compared with
// itself under every flag and with what the writer makes of its structs,
// and a copy changed in one element found out.
#include "compare_support.h"
#include "inspector_support.h"

#include <ddl.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace ddl;
using namespace ddl_test;

// Runs the example descriptions through the inspector, the compares and the writer. Each test
// reads the files afresh with readExample and, apart from the last one, walks through this list.
// The inspections are held against a table of expected suggestions, while the compares set each
// description against a second import of itself and each struct against the XML that DDLResolver
// writes for it. The last test works on engine_control alone and edits its text with changed, to
// show that a single altered element is found.
const char* const examples[] = {"engine_control", "legacy_body_can", "sensor_frames",
                                "vehicle_dynamics"};

// Reads the file in binary mode, so that line ends reach the importer unaltered. A file that
// cannot be opened yields an empty text and no error of its own.
std::string readExample(const std::string& name)
{
    std::ifstream file(std::string(DDL_EXAMPLES_DIR) + "/" + name + ".description",
                       std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct Inspection
{
    // The code visitDDL returns, kept apart from the suggestions because it does not follow from
    // them: sensor_frames and vehicle_dynamics both have nothing but warnings, yet the first
    // expects ERR_INVALID_ARG and the second 0.
    int code;
    Suggestions suggestions;
};

// The table is tied to the example files: a change to their element layout, streams or arrays can
// change the suggestions and then has to be carried over here.
TEST(CompareExamples, Inspections)
{
    // Bit fields share bytes, which the packed model reads as gaps.
    const std::map<std::string, Inspection> expected = {
        {"engine_control",
         {ERR_INVALID_ARG.getCode(),
          {{"Gap / Padding element 'tEngineFlags.fault' detected.", warning},
           {"Gap / Padding element 'tEngineFlags.mode' detected.", warning},
           {"Gap / Padding element 'tEngineFlags.warning_level' detected.", warning},
           {"Gap / Padding element 'tEngineFlags.boost' detected.", warning},
           {"Gap / Padding element 'tEngineFlags.lambda' detected.", warning},
           {"Dynamic Arrays detected. (Performance is not good).", warning}}}},
        {"legacy_body_can",
         {ERR_INVALID_ARG.getCode(),
          {{"Gap / Padding element 'tDoors.locked_mask' detected.", warning},
           {"Gap / Padding element 'tBodyStatus.wiper_duty' detected.", warning},
           {"Gap / Padding element 'tBodyStatus.interior_light' detected.", warning},
           {"Gap / Padding element 'tBodyStatus.window_position' detected.", warning},
           // The importer names an unnamed stream struct after its type.
           {"Name in Streams is not supported 'tDoors' in this Version v1.0+. ", error}}}},
        {"sensor_frames",
         {ERR_INVALID_ARG.getCode(),
          {{"No complex datatypes defined in stream 'radar_frames'.", warning},
           {"No complex datatypes defined in stream 'radar_status'.", warning},
           {"Dynamic Arrays detected. (Performance is not good).", warning}}}},
        {"vehicle_dynamics",
         {0,
          {{"Gap / Padding element 'tStatus.esp_active' detected.", warning},
           {"Gap / Padding element 'tStatus.gear' detected.", warning},
           {"Gap / Padding element 'tStatus.reserved' detected.", warning},
           {"Gap / Padding element 'tVehicleDynamics.lateral_acc' detected.", warning}}}},
    };
    for (const char* example : examples)
    {
        SCOPED_TRACE(example);
        Imported imported = importNew(readExample(example), true);
        ASSERT_EQ(imported.result.getErrorCode(), 0);
        DDLInspector inspector;
        const Result result = inspector.visitDDL(imported.ddl());
        // at throws for a name without an entry, so an example added to the list needs one in the
        // table too.
        const Inspection& wanted = expected.at(example);
        EXPECT_EQ(result.getErrorCode(), wanted.code);
        EXPECT_EQ(suggestions(inspector), wanted.suggestions);
    }
}

TEST(CompareExamples, EachEqualsItselfUnderEveryFlag)
{
    // No flag and all 19 flags; the loop adds each bit alone and all flags but that bit, which
    // makes 2 + 2 * 19 = 40 sets. For bit 1 these are 0x1 and 0x7fffe.
    std::vector<unsigned int> flag_sets = {0, 0x7ffff};
    for (unsigned int bit = 1; bit <= 0x40000; bit <<= 1)
    {
        flag_sets.push_back(bit);
        flag_sets.push_back(0x7ffff & ~bit);
    }
    for (const char* example : examples)
    {
        SCOPED_TRACE(example);
        const std::string text = readExample(example);
        // Two imports with the predefined definitions (the whole-text form
        // imports without them, and the examples use predefined units).
        Imported imported = importNew(text);
        // A second import gives the compare two separate object trees, so equality has to come
        // from their contents.
        Imported again = importNew(text);
        ASSERT_EQ(imported.result.getErrorCode(), 0);
        ASSERT_EQ(again.result.getErrorCode(), 0);
        for (const unsigned int flags : flag_sets)
        {
            SCOPED_TRACE(flags);
            const Result result = DDLCompare::isEqual(imported.ddl(), again.ddl(), flags);
            EXPECT_EQ(result.getErrorCode(), 0) << result.getDescription();
        }
        for (const DDLComplex* ddl_struct : imported.ddl()->getStructs())
        {
            // A sample of flag sets for single structs: none, each of the two lowest bits, and the
            // eleven lowest bits together.
            for (const unsigned int flags : {0u, 1u, 2u, 0x7ffu})
            {
                SCOPED_TRACE(ddl_struct->getName() + " " + std::to_string(flags));
                // Takes names and texts instead of the imported objects; the import above just
                // supplies the struct names.
                const Result result =
                    DDLCompare::isEqualType(ddl_struct->getName(), text, ddl_struct->getName(),
                                            text, flags);
                EXPECT_EQ(result.getErrorCode(), 0) << result.getDescription();
            }
        }
    }
}

TEST(CompareExamples, StructsEqualWhatTheWriterMakesOfThem)
{
    // Counts the structs that got as far as being compared. As structs the resolver refuses are
    // skipped, the test could otherwise pass without having compared anything.
    size_t compared = 0;
    for (const char* example : examples)
    {
        SCOPED_TRACE(example);
        const std::string text = readExample(example);
        Imported imported = importNew(text);
        ASSERT_EQ(imported.result.getErrorCode(), 0);
        for (const DDLComplex* ddl_struct : imported.ddl()->getStructs())
        {
            const std::string& name = ddl_struct->getName();
            SCOPED_TRACE(name);
            // Collects one struct by name from the imported description; the XML may be fetched
            // only after visitDDL has succeeded.
            DDLResolver resolver(name);
            if (ku_util::result::isFailed(resolver.visitDDL(imported.ddl())))
            {
                // Bit fields narrower than their type are not written.
                continue;
            }
            const std::string written = resolver.getResolvedXML();
            // As the stream-type check of media descriptions asks.
            for (const unsigned int flags : {DDLCompare::item_alignment,
                                             DDLCompare::item_bit_positions})
            {
                // The original text is the first side and the written one the second, and each
                // flag is tried by itself so that a failure points to one of them.
                const Result result = DDLCompare::isEqualType(name, text, name, written, flags);
                EXPECT_EQ(result.getErrorCode(), 0) << result.getDescription();
            }
            // An equal layout has to pass either way, as subset merely allows the second struct to
            // be longer.
            for (const bool subset : {false, true})
            {
                const Result result = DDLCompare::isBinaryEqual(name, text, name, written, subset);
                EXPECT_EQ(result.getErrorCode(), 0) << result.getDescription();
            }
            ++compared;
        }
    }
    EXPECT_GT(compared, 5u);
}

/// text with its first occurrence of what replaced.
std::string changed(std::string text, const std::string& what, const std::string& with)
{
    const size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    // replace would throw for npos. The text then goes back unchanged, and the failed expectation
    // before has already named what was not found.
    return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

TEST(CompareExamples, ACopyChangedInOneElementFails)
{
    const std::string text = readExample("engine_control");
    // Moves counter from byte 2 to byte 3. The searched text runs up to bytepos, so it has to
    // follow the attribute order and spacing of the example file exactly.
    const std::string moved = changed(
        text, "<element name=\"counter\" type=\"tUInt8\" arraysize=\"1\" bytepos=\"2\"",
        "<element name=\"counter\" type=\"tUInt8\" arraysize=\"1\" bytepos=\"3\"");
    expectFailure(DDLCompare::isEqualType("tEngineHeader", text, "tEngineHeader", moved,
                                          DDLCompare::item_bit_positions),
                  ERR_FAILED, "The bitpos of the elements 'counter' and 'counter' does not match.");
    // The same pair is equal when just alignment is asked for: positions count only with their
    // flag.
    EXPECT_EQ(DDLCompare::isEqualType("tEngineHeader", text, "tEngineHeader", moved,
                                      DDLCompare::item_alignment)
                  .getErrorCode(),
              0);
    // The struct that holds it fails through it.
    expectFailure(DDLCompare::isEqualType("tEngineStatus", text, "tEngineStatus", moved,
                                          DDLCompare::item_bit_positions),
                  ERR_FAILED, "The bitpos of the elements 'counter' and 'counter' does not match.");

    // Changes the sign and keeps the size of 8 bits, so the difference is in the type alone. It is
    // reported under item_alignment too, where the moved position was not.
    const std::string retyped = changed(
        text, "<element name=\"counter\" type=\"tUInt8\"", "<element name=\"counter\" type=\"tInt8\"");
    expectFailure(DDLCompare::isEqualType("tEngineHeader", text, "tEngineHeader", retyped,
                                          DDLCompare::item_alignment),
                  ERR_FAILED,
                  "The data types of the elements 'counter(tUInt8)' and 'counter(tInt8)' do not "
                  "match.");
    // The binary compare rejects the pair as well, but its message leaves out the type names.
    const Result binary =
        DDLCompare::isBinaryEqual("tEngineHeader", text, "tEngineHeader", retyped, false);
    EXPECT_EQ(binary.getErrorCode(), ERR_FAILED.getCode());
    EXPECT_STREQ(binary.getDescription(),
                 "The elements 'counter' and 'counter' have different types.");
    // Compares the imported objects, because the form taking texts imports without the predefined
    // definitions that the examples use. The changed struct must then show up in the compare of
    // whole descriptions with the same message.
    Imported original = importNew(text);
    Imported copy = importNew(retyped);
    expectFailure(DDLCompare::isEqual(original.ddl(), copy.ddl(), DDLCompare::desc_structs),
                  ERR_FAILED,
                  "The data types of the elements 'counter(tUInt8)' and 'counter(tInt8)' do not "
                  "match.");
}

} // namespace
