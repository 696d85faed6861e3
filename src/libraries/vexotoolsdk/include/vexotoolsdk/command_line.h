// Command lines of the tools, described by one table per tool.
//
// A row names a parameter: its flags (long spelling first; none for a value
// given without flag), the label of its value (none for a plain flag), its
// help text, whether it is required, optional or an alternative to all other
// rows, whether it may repeat and whether it must come before the values
// given without flag. Groups of rows exclude each other, or exactly one of
// them must be given.
//
//     std::string strSource;
//     tDefinition oDefinition{"my_tool", "", {
//         {{"--help", "-h"}, "", "Print the usage info and quit.", tPresence::Alternative, &bHelp},
//         {{}, "source", "The source.", tPresence::Required, &strSource}}};
//     const tParseResult oResult = parse(oDefinition, argc, argv);
//     if (!oResult.IsOk()) { fputs(clipp_util::get_error_string(oResult).c_str(), stderr); }
//
// The language: each argument is a whole flag or a whole value. A flag that
// takes a value takes the next argument as it is, unless that one is empty.
// A value without flag is any other argument not beginning with '-'.
// Spellings such as "--flag=value", "-fvalue", joined short flags or "--"
// are no part of it and stay unmapped.
#ifndef VEXOTOOLSDK_COMMAND_LINE_H
#define VEXOTOOLSDK_COMMAND_LINE_H

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

namespace vexo
{
namespace tool
{
namespace command_line
{

enum class tPresence
{
    Optional,
    Required,
    /// Stands alone: given, it excludes every other row.
    Alternative
};

enum class tRepeat
{
    Once,
    /// Every occurrence appends one value.
    Repeatable
};

enum class tOrder
{
    Anywhere,
    /// Only before the first value without flag.
    Leading
};

/// Where a row's value goes: a flag's bool, a value's text, a repeatable
/// value's list.
typedef std::variant<bool*, std::string*, std::vector<std::string>*> tTarget;

/// One row of a tool's table.
struct tParameter
{
    std::vector<std::string> vecFlags = {};
    std::string strValueLabel = {};
    std::string strHelp = {};
    tPresence ePresence = tPresence::Optional;
    tTarget oTarget = {};
    tRepeat eRepeat = tRepeat::Once;
    tOrder eOrder = tOrder::Anywhere;
};

/// Rows named by their labels (first flag, else value label).
typedef std::vector<std::string> tGroup;

/// A tool's table.
struct tDefinition
{
    std::string strProgramName = {};
    /// Text of the whole definition, shown above the options; may be empty.
    std::string strDocumentation = {};
    std::vector<tParameter> vecParameters = {};
    /// At most one row of each group.
    std::vector<tGroup> vecExclusions = {};
    /// Exactly one row of each group.
    std::vector<tGroup> vecExactlyOneOf = {};
};

/// How one argument was read.
struct tArgumentMapping
{
    std::size_t nIndex = 0;
    std::string strArgument;
    bool bMapped = false;
    /// The parameter's label (a flag's first spelling; a value's label).
    std::string strLabel;
    /// Earlier occurrences of the same parameter.
    int nRepeat = 0;
    bool bBadRepeat = false;
    /// The order of the definition no longer allows it here.
    bool bBlocked = false;
    /// Belongs to the other alternative or to an excluded row.
    bool bConflict = false;
};

/// The outcome of one parse.
struct tParseResult
{
    /// Labels of what is missing, in declaration order.
    std::vector<std::string> vecMissing;
    /// One entry per argument, in order; empty for an empty command line.
    std::vector<tArgumentMapping> vecMappings;
    /// Occurrences per row of the definition.
    std::vector<std::size_t> vecCounts;
    /// Values per row as the walk read them (flags: none).
    std::vector<std::vector<std::string>> vecValues;
    /// The parser kit's refusal of an argument list that the walk accepted;
    /// empty otherwise.
    std::string strKitError;

    /// Nothing missing, every argument mapped, no bad repeat, no block, no
    /// conflict, and the parser kit accepted the arguments.
    bool IsOk() const;
    /// Whether the walk found a fault (the kit's verdict aside).
    bool HasWalkFault() const;
    /// Whether the row with this label was given at least once.
    bool IsGiven(const tDefinition& oDefinition, const std::string& strLabel) const;
};

/// The label of a row: its first flag, else its value label, else "<?>".
std::string label_of(const tParameter& oParameter);

/**
 * Walks the arguments (the program name excluded) and hands them to the
 * parser kit, which stores the values in the rows' targets. The targets hold
 * meaningful values only when the result is ok.
 * @throw std::logic_error for a faulty table (a flag used twice, a group
 *        naming no row, a target that does not fit its row)
 */
tParseResult parse(const tDefinition& oDefinition, const std::vector<std::string>& vecArguments);
/// The same over main's arguments; argv[0] is skipped.
tParseResult parse(const tDefinition& oDefinition, int nArgc, const char* const* pArgv);

namespace detail
{

/// The walk alone: what the error text is made of. Leaves the targets alone.
tParseResult walk(const tDefinition& oDefinition, const std::vector<std::string>& vecArguments);

/// The parser kit alone over the same table, storing into the targets.
/// @return empty on acceptance, else the kit's message
std::string parse_with_kit(const tDefinition& oDefinition, const std::vector<std::string>& vecArguments);

/// @throw std::logic_error as parse does
void check_definition(const tDefinition& oDefinition);

} // namespace detail

} // namespace command_line
} // namespace tool
} // namespace vexo

#endif // VEXOTOOLSDK_COMMAND_LINE_H
