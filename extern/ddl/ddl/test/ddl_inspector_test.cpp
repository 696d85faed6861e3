// The inspector's walk over a description: headers, units, prefixes, data
// types, enums, streams, warning levels and the suggestion list.
#include "inspector_support.h"

#include <ddl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace ddl;
using namespace ddl_test;

TEST(Inspector, EmptyDescriptionPassesAndStampsTheChangeDate)
{
    std::unique_ptr<DDLDescription> description = inspectable();
    // A date far in the past makes the stamp visible: after the check it must have been replaced
    // by today's.
    description->getHeader()->setDateChange(ku_util::datetime::Date(2000, 1, 1));
    DDLInspector inspector;
    EXPECT_EQ(inspector.visitDDL(description.get()).getErrorCode(), 0);
    EXPECT_TRUE(inspector.getSuggestions().empty());
    const ku_util::datetime::Date today = ku_util::datetime::getCurrentLocalDate();
    EXPECT_EQ(description->getHeader()->getDateChange().getDay(), today.getDay());
    EXPECT_EQ(description->getHeader()->getDateChange().getYear(), today.getYear());

    // Without a description there is nothing to walk, and the result alone tells the caller.
    EXPECT_EQ(inspector.visitDDL(nullptr).getErrorCode(), ERR_POINTER.getCode());
    // The cast picks the overload, since a bare null pointer would fit several visit() methods.
    // Unlike the null description above, a missing header also leaves a message.
    expectInspection(inspector.visit(static_cast<DDLHeader*>(nullptr)), inspector, ERR_POINTER,
                     {{"DDL does not contain a header.", error}});
}

TEST(Inspector, DuplicatesAreReportedAndTheWalkGoesOn)
{
    std::unique_ptr<DDLDescription> description = inspectable(DDLVersion(4, 1), false);
    description->addBaseunit(new DDLBaseunit("m", "m", ""));
    // A second object with the same name. The check compares names, not objects.
    description->addBaseunit(new DDLBaseunit("m", "m", ""));
    description->addPrefix(new DDLPrefix("k", "k", 3));
    description->addPrefix(new DDLPrefix("k", "k", 3));
    DDLInspector inspector;
    // The duplicate base unit does not end the walk: the prefixes are still examined, and both
    // errors are in the list.
    expectInspection(inspector.visitDDL(description.get()), inspector, ERR_INVALID_ARG,
                     {{"Duplicate identifier (Baseunit Type) 'm'.", error},
                      {"Duplicate identifier (Prefix Type) 'k'.", error}});
    // Of several errors, the description of the latest one is returned.
    EXPECT_EQ(inspector.getLastErrorDesc(), "Duplicate identifier (Prefix Type) 'k'.");
}

// An invalid version does not stop the walk either; the later parts are judged by the rules for
// version 0.00.
TEST(Inspector, InvalidVersionsAndStreamStructs)
{
    std::unique_ptr<DDLDescription> description =
        inspectable(DDLVersion::ddl_version_invalid, false);
    // Left without elements on purpose, which is only a warning. The errors come from the version
    // and the streams.
    DDLComplex* type = new DDLComplex("S", 1);
    description->addStruct(type);
    DDLStream* stream = new DDLStream(type, "s");
    // With a name the stream struct is refused for that name, while the unnamed one below is
    // refused for its type. The message for the latter quotes the empty name.
    stream->addStruct(new DDLStreamStruct(type, 0, "named"));
    description->addStream(stream);
    DDLStream* unnamed = new DDLStream(type, "t");
    unnamed->addStruct(new DDLStreamStruct(type, 0));
    description->addStream(unnamed);
    DDLInspector inspector;
    expectInspection(inspector.visitDDL(description.get()), inspector, ERR_INVALID_ARG,
                     {{"The version 0.00 is an invalid DDL version.", error},
                      {"No elements defined in complex datatype 'S'.", warning},
                      {"Name in Streams is not supported 'named' in this Version v0.00. ", error},
                      {"Types in Streams is not supported '' in this Version v0.00. ", error}});
}

// A unit may refer only to units that were accepted before it, so both the order and earlier
// failures decide what is found.
TEST(Inspector, UnitsReferenceUnitsAndDataTypes)
{
    std::unique_ptr<DDLDescription> description = inspectable(DDLVersion(4, 1), false);
    DDLBaseunit* metre = new DDLBaseunit("Metre", "m", "");
    DDLPrefix* unity = new DDLPrefix("unity", "", 0);
    // Stays out of the description, so a reference to it cannot be resolved.
    DDLPrefix missing("missing", "", 0);
    description->addBaseunit(metre);
    description->addPrefix(unity);
    // The denominator "0" gives a warning only. The unit still counts as known, so b_later and the
    // type tA may use it without a message.
    DDLUnit* zero = new DDLUnit("a_zero", "1", "0", 0.0);
    zero->addRefUnit(new DDLRefUnit(metre, 1, unity));
    DDLUnit* later = new DDLUnit("b_later", "1", "1", 0.0);
    DDLUnit* no_prefix = new DDLUnit("c_no_prefix", "1", "1", 0.0);
    no_prefix->addRefUnit(new DDLRefUnit(metre, 1, &missing));
    DDLUnit* forward = new DDLUnit("d_forward", "1", "1", 0.0);
    DDLUnit* target = new DDLUnit("e_target", "1", "1", 0.0);
    // e_target comes after d_forward and is not known yet when the reference is checked. The
    // leading letters keep the order by name equal to the order of adding.
    forward->addRefUnit(new DDLRefUnit(target, 1, unity));
    later->addRefUnit(new DDLRefUnit(zero, 1, unity));
    description->addUnit(zero);
    description->addUnit(later);
    description->addUnit(no_prefix);
    description->addUnit(forward);
    description->addUnit(target);
    description->addDatatype(new DDLDataType("tA", 8, zero));
    // The unit failed because of its missing prefix and was therefore not accepted, so the data
    // type gets a follow-up error for it.
    description->addDatatype(new DDLDataType("tB", 8, no_prefix));

    DDLInspector inspector;
    expectInspection(inspector.visitDDL(description.get()), inspector, ERR_INVALID_HANDLE,
                     {{"Unit 'a_zero' with denominator '0' is not defined.", warning},
                      {"Prefix 'missing' not found.", error},
                      {"(Base-)Unit 'e_target' not found.", error},
                      {"(Base-)Unit 'c_no_prefix' not found.", error}});

    // The unit names of the first check stay known to the second.
    std::unique_ptr<DDLDescription> second = inspectable(DDLVersion(4, 1), false);
    // Takes the base unit Metre from the first description, which has to stay alive for this. The
    // second description does not contain it, and it is reported as not found.
    second->addDatatype(new DDLDataType("tC", 8, zero->getRefUnits()[0]->getUnitObject()));
    DDLDataType* uses_unit = new DDLDataType("tD", 8);
    // b_later is not in the second description either, but passes because the inspector remembers
    // it from the first check.
    uses_unit->setUnit(later);
    second->addDatatype(uses_unit);
    expectInspection(inspector.visitDDL(second.get()), inspector, ERR_INVALID_HANDLE,
                     {{"(Base-)Unit 'Metre' not found.", error}});
}

// One enum with a single value: the name of its type, the value as text, and whether the check
// accepts it.
struct EnumCase
{
    const char* type;
    const char* value;
    bool in_range;
};

TEST(Inspector, EnumValuesAgainstTheirTypes)
{
    // The limits are tried on both sides, such as 255 and 256 for tUInt8. The value is read as a
    // number without asking for an integer, so "1.5" passes for tUInt8, while texts like "abc",
    // "true" or an empty one are refused. A tChar is signed and ends at 127.
    const std::vector<EnumCase> cases = {
        {"tUInt8", "0", true},       {"tUInt8", "255", true},    {"tUInt8", "256", false},
        {"tUInt8", "-1", false},     {"tUInt8", "abc", false},   {"tUInt8", "", false},
        {"tUInt8", "1.5", true},     {"tBool", "1", true},       {"tBool", "true", false},
        {"tChar", "-128", true},     {"tChar", "128", false},    {"tInt16", "-32769", false},
        {"tUInt16", "65535", true},  {"tInt32", "2147483648", false},
        {"tUInt32", "4294967295", true}, {"tUInt64", "-5", false}, {"tInt64", "-5", true},
        {"tFloat64", "abc", false},  {"tFloat64", "-1.5", true},
    };
    for (const EnumCase& test_case : cases)
    {
        SCOPED_TRACE(std::string(test_case.type) + " " + test_case.value);
        // A new description and a new inspector per case keep names and messages of one case out
        // of the next.
        std::unique_ptr<DDLDescription> description = inspectable();
        description->addEnum(new DDLEnum(description->getDataTypeByName(test_case.type), "E",
                                         {{"X", test_case.value}}));
        DDLInspector inspector;
        const Result result = inspector.visitDDL(description.get());
        if (test_case.in_range)
        {
            EXPECT_EQ(result.getErrorCode(), 0);
            EXPECT_TRUE(inspector.getSuggestions().empty());
        }
        else
        {
            // The message repeats the value as it was written, so an empty value appears as a pair
            // of quotes.
            expectInspection(result, inspector, ERR_INVALID_HANDLE,
                             {{"The element 'X' in the enumeration 'E' has a value of '" +
                                   std::string(test_case.value) +
                                   "' which is outside the range of the enumeration type '" +
                                   test_case.type + "'.",
                               error}});
        }
    }
}

TEST(Inspector, EnumDuplicatesAndMissingTypes)
{
    std::unique_ptr<DDLDescription> description = inspectable();
    DDLDataType unknown("tUnknown", 8);
    // 'Y' repeats the value of the first 'X', and the last element repeats its name. Both are
    // warnings and do not fail the check.
    description->addEnum(new DDLEnum(description->getDataTypeByName("tUInt8"), "A",
                                     {{"X", "1"}, {"Y", "1"}, {"X", "2"}}));
    // 'Z' has the value 1 like elements of 'A', but gets no message: values are compared within
    // one enum only.
    description->addEnum(new DDLEnum(description->getDataTypeByName("tUInt8"), "B", {{"Z", "1"}}));
    // Wrong in two ways, and both are reported. Only the unknown type is an error, so it
    // determines the result.
    description->addEnum(new DDLEnum(&unknown, "C", {}));
    DDLInspector inspector;
    expectInspection(inspector.visitDDL(description.get()), inspector, ERR_INVALID_HANDLE,
                     {{"Duplicate Element value (Enum Element Value) 'Y' '1'.", warning},
                      {"Duplicate identifier (Enum Element Type) 'X'.", warning},
                      {"No elements defined in enum 'C'.", warning},
                      {"Type 'tUnknown' not found.", error}});

    // Visited by itself after the walk, a data type of an enum's name.
    DDLDataType clash("B", 8);
    // A single visit does not clear the list. The four messages of the walk are still there and
    // the new one is appended. The enum names of the walk are remembered too, which is how the
    // clash with 'B' is found.
    expectInspection(inspector.visit(&clash), inspector, ERR_INVALID_ARG,
                     {{"Duplicate Element value (Enum Element Value) 'Y' '1'.", warning},
                      {"Duplicate identifier (Enum Element Type) 'X'.", warning},
                      {"No elements defined in enum 'C'.", warning},
                      {"Type 'tUnknown' not found.", error},
                      {"Duplicate identifier (Enum Type) 'B'.", error}});
}

TEST(Inspector, StreamsAndDynamicArrays)
{
    std::unique_ptr<DDLDescription> description = inspectable();
    DDLComplex* type = new DDLComplex("S", 1);
    type->addElement(element(*description, "count", "tUInt8", 0));
    // 'count' holds the array size. As the last element the dynamic array is allowed and costs
    // only the performance warning.
    type->addElement(element(*description, "values", "tUInt8", 1, 1, "count"));
    description->addStruct(type);
    DDLStream* empty = new DDLStream(type, "empty");
    DDLStream* twice = new DDLStream(type, "twice");
    // Both stream structs are unnamed, so they share the empty name and count as duplicates,
    // although their byte positions differ.
    twice->addStruct(new DDLStreamStruct(type, 0));
    twice->addStruct(new DDLStreamStruct(type, 1));
    description->addStream(empty);
    description->addStream(twice);
    // Sorted: a stream added later stands before one of the same name.
    description->addStream(new DDLStream(type, "twice"));

    DDLInspector inspector;
    expectInspection(inspector.visitDDL(description.get()), inspector, ERR_INVALID_ARG,
                     {{"No complex datatypes defined in stream 'empty'.", warning},
                      {"No complex datatypes defined in stream 'twice'.", warning},
                      {"Duplicate identifier (Stream Element) ''.", error},
                      {"Duplicate identifier (Stream Type) 'twice'.", error},
                      {"Dynamic Arrays detected. (Performance is not good).", warning}});
    // Besides the warning in the list, the inspector keeps a flag that can be asked after the
    // check.
    EXPECT_TRUE(inspector.foundDynamicArrays());
}

TEST(Inspector, WarningLevelsAndSuggestions)
{
    std::unique_ptr<DDLDescription> description = inspectable(DDLVersion(4, 1), false);
    description->addBaseunit(new DDLBaseunit("m", "m", ""));
    description->addBaseunit(new DDLBaseunit("m", "m", ""));
    DDLInspector inspector;
    EXPECT_EQ(inspector.getWarningLevel(), normal);
    // Silent suppresses the messages, not the verdict: the check below still returns the error,
    // but neither the list nor the last error text tells why.
    inspector.setWarningLevel(silent);
    EXPECT_EQ(inspector.visitDDL(description.get()).getErrorCode(), ERR_INVALID_ARG.getCode());
    EXPECT_TRUE(inspector.getSuggestions().empty());
    EXPECT_EQ(inspector.getLastErrorDesc(), "");
    // At the silent level the call returns before the text is looked at, so even an empty one
    // succeeds. The same call is refused at the normal level.
    EXPECT_EQ(inspector.addSuggestion("", error).getErrorCode(), 0);

    inspector.setWarningLevel(normal);
    EXPECT_EQ(inspector.addSuggestion("", error).getErrorCode(), ERR_EMPTY.getCode());
    // The cast makes a severity outside the known values, which has to be refused and not stored.
    EXPECT_EQ(inspector.addSuggestion("x", static_cast<ImporterMsgSeverity>(3)).getErrorCode(),
              ERR_INVALID_ARG.getCode());
    EXPECT_EQ(inspector.addSuggestion("only a warning", warning).getErrorCode(), 0);
    // Warnings do not count as the last error, so the text is still empty although the list has an
    // entry.
    EXPECT_EQ(inspector.getLastErrorDesc(), "");
    inspector.addSuggestion("first", error);
    inspector.addSuggestion("second", error);
    // Added after both errors to show that the search for the last error skips entries of other
    // severities.
    inspector.addSuggestion("info", info);
    EXPECT_EQ(inspector.getLastErrorDesc(), "second");
}

// These kinds are checked as part of their parents. Null is enough as an argument, because the
// answer does not depend on the object.
TEST(Inspector, SingleVisitsOfOtherKindsAreNotImplemented)
{
    DDLInspector inspector;
    EXPECT_EQ(inspector.visit(static_cast<DDLElement*>(nullptr)).getErrorCode(),
              ERR_NOT_IMPL.getCode());
    EXPECT_EQ(inspector.visit(static_cast<DDLStreamStruct*>(nullptr)).getErrorCode(),
              ERR_NOT_IMPL.getCode());
    EXPECT_EQ(inspector.visit(static_cast<DDLExtDeclaration*>(nullptr)).getErrorCode(),
              ERR_NOT_IMPL.getCode());
    // Units do have a visit of their own, so null is reported as a pointer error here and not as a
    // missing implementation.
    EXPECT_EQ(inspector.visit(static_cast<DDLUnit*>(nullptr)).getErrorCode(),
              ERR_POINTER.getCode());
}

} // namespace
