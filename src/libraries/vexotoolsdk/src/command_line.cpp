// The walk over the arguments and the parser kit's app built from the same
// table.
#include <vexotoolsdk/command_line.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace vexo
{
namespace tool
{
namespace command_line
{
namespace
{

// A row without flags takes a value even if it has no label; it then goes by "<?>".
bool takes_value(const tParameter& oParameter)
{
    return !oParameter.strValueLabel.empty() || oParameter.vecFlags.empty();
}

/// The label of the value of a flag that takes one.
std::string value_label_of(const tParameter& oParameter)
{
    return oParameter.strValueLabel.empty() ? std::string("<?>") : oParameter.strValueLabel;
}

/// Row index per label; throws for a label that names no row.
std::vector<std::size_t> resolve_group(const tDefinition& oDefinition, const tGroup& oGroup)
{
    std::vector<std::size_t> vecRows;
    for (const std::string& strLabel : oGroup)
    {
        std::size_t nRow = 0;
        while (nRow < oDefinition.vecParameters.size() &&
               label_of(oDefinition.vecParameters[nRow]) != strLabel)
        {
            ++nRow;
        }
        if (nRow == oDefinition.vecParameters.size())
        {
            throw std::logic_error("command line group names no parameter: " + strLabel);
        }
        vecRows.push_back(nRow);
    }
    return vecRows;
}

// Keeps the order of the groups, which cWalk relies on to number them.
std::vector<std::vector<std::size_t>> resolve_groups(const tDefinition& oDefinition,
                                                     const std::vector<tGroup>& vecGroups)
{
    std::vector<std::vector<std::size_t>> vecResolved;
    for (const tGroup& oGroup : vecGroups)
    {
        vecResolved.push_back(resolve_group(oDefinition, oGroup));
    }
    return vecResolved;
}

bool contains(const std::vector<std::size_t>& vecRows, std::size_t nRow)
{
    return std::find(vecRows.begin(), vecRows.end(), nRow) != vecRows.end();
}

/// State of one walk.
class cWalk
{
public:
    // Members are initialised in the order of their declaration, not of this list. The two group
    // lists must stay declared before m_vecExclusionFirst, which takes its size from them.
    cWalk(const tDefinition& oDefinition, const std::vector<std::string>& vecArguments)
        : m_oDefinition(oDefinition),
          m_vecArguments(vecArguments),
          m_vecExclusions(resolve_groups(oDefinition, oDefinition.vecExclusions)),
          m_vecExactlyOneOf(resolve_groups(oDefinition, oDefinition.vecExactlyOneOf)),
          m_vecExclusionFirst(m_vecExclusions.size() + m_vecExactlyOneOf.size(), npos),
          m_vecMissingValue(oDefinition.vecParameters.size(), false)
    {
        for (std::size_t nRow = 0; nRow < oDefinition.vecParameters.size(); ++nRow)
        {
            const tParameter& oParameter = oDefinition.vecParameters[nRow];
            if (oParameter.vecFlags.empty())
            {
                // Rows without flags are filled in table order, one value each.
                m_vecSlots.push_back(nRow);
            }
            for (const std::string& strFlag : oParameter.vecFlags)
            {
                m_mapFlags.emplace(strFlag, nRow);
            }
        }
        m_oResult.vecCounts.assign(oDefinition.vecParameters.size(), 0);
        m_oResult.vecValues.assign(oDefinition.vecParameters.size(), {});
    }

    // Usable once per object, because the result is moved out at the end.
    tParseResult Run()
    {
        for (std::size_t nIndex = 0; nIndex < m_vecArguments.size(); ++nIndex)
        {
            // Step gives back the last index it took and the loop adds one. A flag at 3 with its
            // value at 4 returns 4, so reading goes on at 5.
            nIndex = Step(nIndex);
        }
        CollectMissing();
        return std::move(m_oResult);
    }

private:
    // Can be no row index, and so marks a group of which no row has been seen.
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // Whether the command line is for one alternative row or for the main rows. The first mapped
    // argument decides this, and it does not change afterwards.
    enum class tChoice
    {
        None,
        Alternative,
        Main
    };

    /// Reads the argument at nIndex; returns the index of the last argument
    /// it took.
    std::size_t Step(std::size_t nIndex)
    {
        const std::string& strArgument = m_vecArguments[nIndex];
        // Only a whole spelling matches. "--flag=value" is not found here, is no value because of
        // its '-', and ends up unmapped.
        const auto itFlag = m_mapFlags.find(strArgument);
        if (itFlag != m_mapFlags.end())
        {
            return StepFlag(nIndex, itFlag->second);
        }
        // The test for empty must come before the look at the first character. Once all slots are
        // used, a further value falls through and is unmapped.
        if (!strArgument.empty() && strArgument[0] != '-' && m_nNextSlot < m_vecSlots.size())
        {
            const std::size_t nRow = m_vecSlots[m_nNextSlot++];
            tArgumentMapping oMapping = Mapped(nIndex, label_of(m_oDefinition.vecParameters[nRow]));
            // A value in conflict is still counted and stored, so its row is not reported as
            // missing on top of the conflict.
            oMapping.bConflict = Conflicts(nRow);
            m_oResult.vecMappings.push_back(oMapping);
            m_oResult.vecValues[nRow].push_back(strArgument);
            ++m_oResult.vecCounts[nRow];
            return nIndex;
        }
        // An unmapped argument changes neither counts nor slots nor the choice between alternative
        // and main rows.
        tArgumentMapping oMapping;
        oMapping.nIndex = nIndex;
        oMapping.strArgument = strArgument;
        m_oResult.vecMappings.push_back(oMapping);
        return nIndex;
    }

    std::size_t StepFlag(std::size_t nIndex, std::size_t nRow)
    {
        const tParameter& oParameter = m_oDefinition.vecParameters[nRow];
        tArgumentMapping oMapping = Mapped(nIndex, label_of(oParameter));
        // Must be read before the count is raised below, so that the first occurrence has 0
        // earlier ones.
        oMapping.nRepeat = static_cast<int>(m_oResult.vecCounts[nRow]);
        oMapping.bBadRepeat = oMapping.nRepeat > 0 && oParameter.eRepeat == tRepeat::Once;
        // A slot in use means that a value without flag has come already, and a leading flag is
        // then too late.
        oMapping.bBlocked = oParameter.eOrder == tOrder::Leading && m_nNextSlot > 0;
        // Conflicts also records the row as seen, so it is called once for each occurrence.
        oMapping.bConflict = Conflicts(nRow);
        ++m_oResult.vecCounts[nRow];
        m_oResult.vecMappings.push_back(oMapping);
        if (!takes_value(oParameter))
        {
            return nIndex;
        }
        const std::size_t nValue = nIndex + 1;
        // The next argument is not taken here. An empty one is read by the following step, which
        // leaves it unmapped, so both the missing value and the empty argument show up in the
        // result.
        if (nValue >= m_vecArguments.size() || m_vecArguments[nValue].empty())
        {
            m_vecMissingValue[nRow] = true;
            return nIndex;
        }
        // The value copies the repeat, block and conflict marks of its flag, so both lines of the
        // error text tell the same. It is taken even if it spells a flag: "--out --help" gives
        // "--out" the value "--help".
        tArgumentMapping oValue = oMapping;
        oValue.nIndex = nValue;
        oValue.strArgument = m_vecArguments[nValue];
        oValue.strLabel = value_label_of(oParameter);
        m_oResult.vecMappings.push_back(oValue);
        m_oResult.vecValues[nRow].push_back(m_vecArguments[nValue]);
        return nValue;
    }

    tArgumentMapping Mapped(std::size_t nIndex, const std::string& strLabel) const
    {
        tArgumentMapping oMapping;
        oMapping.nIndex = nIndex;
        oMapping.strArgument = m_vecArguments[nIndex];
        oMapping.bMapped = true;
        oMapping.strLabel = strLabel;
        return oMapping;
    }

    /// Whether the row clashes with what came before; the first row of each
    /// choice settles it.
    bool Conflicts(std::size_t nRow)
    {
        bool bConflict = false;
        const bool bAlternative = m_oDefinition.vecParameters[nRow].ePresence == tPresence::Alternative;
        // The first row read never conflicts here. m_nAlternative has a meaning only when the
        // choice is Alternative.
        if (m_eChoice == tChoice::None)
        {
            m_eChoice = bAlternative ? tChoice::Alternative : tChoice::Main;
            m_nAlternative = nRow;
        }
        else if (bAlternative)
        {
            // The same alternative given again is no conflict; StepFlag judges it as a repeat.
            // After "--help", any other row conflicts, and so does "--help" after a main row.
            bConflict = m_eChoice != tChoice::Alternative || m_nAlternative != nRow;
        }
        else
        {
            bConflict = m_eChoice == tChoice::Alternative;
        }
        const std::size_t nGroups = m_vecExclusions.size() + m_vecExactlyOneOf.size();
        for (std::size_t nGroup = 0; nGroup < nGroups; ++nGroup)
        {
            const std::vector<std::size_t>& vecRows = nGroup < m_vecExclusions.size()
                                                          ? m_vecExclusions[nGroup]
                                                          : m_vecExactlyOneOf[nGroup - m_vecExclusions.size()];
            if (!contains(vecRows, nRow))
            {
                continue;
            }
            // The first row seen holds the group for the rest of the walk. The same row may come
            // again, but a different one conflicts. A row in several groups is checked against
            // each of them.
            if (m_vecExclusionFirst[nGroup] == npos)
            {
                m_vecExclusionFirst[nGroup] = nRow;
            }
            else if (m_vecExclusionFirst[nGroup] != nRow)
            {
                bConflict = true;
            }
        }
        return bConflict;
    }

    // Runs after the last argument, since only then are the counts and the choice final. The map
    // sorts by row and holds one entry per row, so a row that is both required and the first of an
    // empty exactly-one-of group is named once.
    void CollectMissing()
    {
        const std::vector<tParameter>& vecParameters = m_oDefinition.vecParameters;
        // Sort key: the row; a missing value of a given flag sorts at its row.
        std::map<std::size_t, std::string> mapMissing;
        for (std::size_t nRow = 0; nRow < vecParameters.size(); ++nRow)
        {
            if (m_vecMissingValue[nRow])
            {
                mapMissing.emplace(nRow, value_label_of(vecParameters[nRow]));
            }
        }
        // An alternative stands alone, so it lifts all requirements. With no arguments the choice
        // is still None and the required rows are reported.
        if (m_eChoice != tChoice::Alternative)
        {
            for (std::size_t nRow = 0; nRow < vecParameters.size(); ++nRow)
            {
                if (vecParameters[nRow].ePresence == tPresence::Required && m_oResult.vecCounts[nRow] == 0)
                {
                    mapMissing.emplace(nRow, label_of(vecParameters[nRow]));
                }
            }
            for (const std::vector<std::size_t>& vecRows : m_vecExactlyOneOf)
            {
                const bool bAny = std::any_of(vecRows.begin(), vecRows.end(),
                                              [this](std::size_t nRow) { return m_oResult.vecCounts[nRow] > 0; });
                if (!bAny && !vecRows.empty())
                {
                    // The group is named by its member declared first in the table, whatever the
                    // order within the group's list.
                    const std::size_t nFirst = *std::min_element(vecRows.begin(), vecRows.end());
                    mapMissing.emplace(nFirst, label_of(vecParameters[nFirst]));
                }
            }
        }
        for (const auto& oMissing : mapMissing)
        {
            m_oResult.vecMissing.push_back(oMissing.second);
        }
    }

    // This and the arguments below are held by reference, so both must outlive the walk.
    const tDefinition& m_oDefinition;
    const std::vector<std::string>& m_vecArguments;
    const std::vector<std::vector<std::size_t>> m_vecExclusions;
    const std::vector<std::vector<std::size_t>> m_vecExactlyOneOf;
    /// First row seen per group, exclusions first.
    std::vector<std::size_t> m_vecExclusionFirst;
    // Set by StepFlag for a flag whose value did not follow, read by CollectMissing. The count of
    // such a row is above zero, so the count alone would not show it.
    std::vector<bool> m_vecMissingValue;
    std::vector<std::size_t> m_vecSlots;
    std::map<std::string, std::size_t> m_mapFlags;
    // Both the next slot to fill and the number of values without flag read so far.
    std::size_t m_nNextSlot = 0;
    tChoice m_eChoice = tChoice::None;
    std::size_t m_nAlternative = 0;
    tParseResult m_oResult;
};

// A validator returns an empty text to accept. It makes the kit refuse the empty values that the
// walk does not take either.
const CLI::Validator& non_empty()
{
    static const CLI::Validator s_oNonEmpty(
        [](std::string& strValue) { return strValue.empty() ? std::string("empty value") : std::string(); },
        "", "non-empty");
    return s_oNonEmpty;
}

/// The kit's name list of a row: its flags, or a plain name of its own for a
/// value without flag (labels may hold blanks, which the kit refuses).
std::string kit_names(const tParameter& oParameter, std::size_t nRow)
{
    if (oParameter.vecFlags.empty())
    {
        // The row number makes the name unique: row 3 becomes "value3".
        return "value" + std::to_string(nRow);
    }
    std::string strNames;
    for (const std::string& strFlag : oParameter.vecFlags)
    {
        strNames += (strNames.empty() ? "" : ",") + strFlag;
    }
    return strNames;
}

// The type of the target picks the kind of option. This relies on check_definition having matched
// target and row and refused null pointers, as the targets are dereferenced here.
CLI::Option* add_to_kit(CLI::App& oApp, const tParameter& oParameter, std::size_t nRow)
{
    const std::string strNames = kit_names(oParameter, nRow);
    if (bool* const* ppFlag = std::get_if<bool*>(&oParameter.oTarget))
    {
        // The Throw policy turns a second occurrence into an error, in line with the walk's bad
        // repeat.
        return oApp.add_flag(strNames, **ppFlag)->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    }
    if (std::string* const* ppText = std::get_if<std::string*>(&oParameter.oTarget))
    {
        return oApp.add_option(strNames, **ppText)
            ->check(non_empty())
            ->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    }
    std::vector<std::string>* pList = std::get<std::vector<std::string>*>(oParameter.oTarget);
    // Without extra arguments, each occurrence takes one value. In "-I a b" the "b" is left for a
    // row without flag, as in the walk.
    return oApp.add_option(strNames, *pList)->check(non_empty())->allow_extra_args(false);
}

} // namespace

std::string label_of(const tParameter& oParameter)
{
    if (!oParameter.vecFlags.empty())
    {
        return oParameter.vecFlags.front();
    }
    return oParameter.strValueLabel.empty() ? std::string("<?>") : oParameter.strValueLabel;
}

bool tParseResult::HasWalkFault() const
{
    if (!vecMissing.empty())
    {
        return true;
    }
    return std::any_of(vecMappings.begin(), vecMappings.end(),
                       [](const tArgumentMapping& oMapping)
                       { return !oMapping.bMapped || oMapping.bBadRepeat || oMapping.bBlocked || oMapping.bConflict; });
}

bool tParseResult::IsOk() const
{
    return !HasWalkFault() && strKitError.empty();
}

bool tParseResult::IsGiven(const tDefinition& oDefinition, const std::string& strLabel) const
{
    // Also bounded by the counts, so a result that no walk has filled answers false, as does an
    // unknown label.
    for (std::size_t nRow = 0; nRow < oDefinition.vecParameters.size() && nRow < vecCounts.size(); ++nRow)
    {
        if (label_of(oDefinition.vecParameters[nRow]) == strLabel)
        {
            return vecCounts[nRow] > 0;
        }
    }
    return false;
}

namespace detail
{

// Runs before the walk and before the kit, whose code relies on unique flags, unique labels and
// fitting targets.
void check_definition(const tDefinition& oDefinition)
{
    std::map<std::string, std::size_t> mapFlags;
    std::map<std::string, std::size_t> mapLabels;
    for (std::size_t nRow = 0; nRow < oDefinition.vecParameters.size(); ++nRow)
    {
        const tParameter& oParameter = oDefinition.vecParameters[nRow];
        for (const std::string& strFlag : oParameter.vecFlags)
        {
            // A flag needs a '-' and at least one more character, so "-" alone is refused.
            if (strFlag.size() < 2 || strFlag[0] != '-' || !mapFlags.emplace(strFlag, nRow).second)
            {
                throw std::logic_error("command line flag unusable or used twice: " + strFlag);
            }
        }
        // Groups and IsGiven find rows by label, so a second row with the same label could not be
        // reached. Two rows with neither flag nor label clash too, as both are "<?>".
        if (!mapLabels.emplace(label_of(oParameter), nRow).second)
        {
            throw std::logic_error("command line label used twice: " + label_of(oParameter));
        }
        const bool bFlag = std::holds_alternative<bool*>(oParameter.oTarget);
        const bool bList = std::holds_alternative<std::vector<std::string>*>(oParameter.oTarget);
        // A bool goes with a flag without value, a text with a value given once, and a list with a
        // repeatable value that has a flag. A list for a value without flag is refused.
        const bool bFits = bFlag ? !takes_value(oParameter)
                                 : takes_value(oParameter) && bList == (oParameter.eRepeat == tRepeat::Repeatable) &&
                                       !(bList && oParameter.vecFlags.empty());
        // A row that leaves its target out holds a null bool pointer by default and is caught
        // here.
        const bool bNull = std::visit([](auto* pTarget) { return pTarget == nullptr; }, oParameter.oTarget);
        if (!bFits || bNull)
        {
            throw std::logic_error("command line target does not fit its parameter: " + label_of(oParameter));
        }
    }
    // Called only for the exception on an unknown label; the rows found are dropped.
    resolve_groups(oDefinition, oDefinition.vecExclusions);
    resolve_groups(oDefinition, oDefinition.vecExactlyOneOf);
}

tParseResult walk(const tDefinition& oDefinition, const std::vector<std::string>& vecArguments)
{
    check_definition(oDefinition);
    return cWalk(oDefinition, vecArguments).Run();
}

// The kit is told of names, targets, repeats and exclusions, but not of required rows, of groups
// that need one row, or of leading order. Those are judged by the walk alone, so acceptance here
// does not make a command line complete.
std::string parse_with_kit(const tDefinition& oDefinition, const std::vector<std::string>& vecArguments)
{
    check_definition(oDefinition);
    CLI::App oApp(oDefinition.strDocumentation, oDefinition.strProgramName);
    // Called without a name, this removes the kit's built-in help flag, which would otherwise
    // clash with a "--help" row of the table.
    oApp.set_help_flag();
    std::vector<CLI::Option*> vecOptions;
    for (std::size_t nRow = 0; nRow < oDefinition.vecParameters.size(); ++nRow)
    {
        // Options stand at the same index as their rows, which the exclusions below depend on.
        vecOptions.push_back(add_to_kit(oApp, oDefinition.vecParameters[nRow], nRow));
    }
    for (std::size_t nRow = 0; nRow < vecOptions.size(); ++nRow)
    {
        if (oDefinition.vecParameters[nRow].ePresence != tPresence::Alternative)
        {
            continue;
        }
        for (std::size_t nOther = 0; nOther < vecOptions.size(); ++nOther)
        {
            if (nOther != nRow)
            {
                vecOptions[nRow]->excludes(vecOptions[nOther]);
            }
        }
    }
    std::vector<std::vector<std::size_t>> vecGroups = resolve_groups(oDefinition, oDefinition.vecExclusions);
    for (std::vector<std::size_t>& vecRows : resolve_groups(oDefinition, oDefinition.vecExactlyOneOf))
    {
        // Both kinds of group forbid two of their rows together, so the kit gets them as one list.
        vecGroups.push_back(std::move(vecRows));
    }
    for (const std::vector<std::size_t>& vecRows : vecGroups)
    {
        for (std::size_t nRow : vecRows)
        {
            for (std::size_t nOther : vecRows)
            {
                if (nOther != nRow)
                {
                    vecOptions[nRow]->excludes(vecOptions[nOther]);
                }
            }
        }
    }
    // The kit takes the arguments last first.
    std::vector<std::string> vecReversed(vecArguments.rbegin(), vecArguments.rend());
    try
    {
        oApp.parse(vecReversed);
    }
    catch (const CLI::Error& oError)
    {
        const std::string strMessage = oError.what();
        // An empty return means acceptance, so an error without a message falls back to its name.
        return strMessage.empty() ? oError.get_name() : strMessage;
    }
    return std::string();
}

} // namespace detail

// The kit runs even after a walk fault, so the targets may hold some values although the result is
// not ok. Its message is kept only if the walk was clean; otherwise the walk's findings stand
// alone.
tParseResult parse(const tDefinition& oDefinition, const std::vector<std::string>& vecArguments)
{
    tParseResult oResult = detail::walk(oDefinition, vecArguments);
    const std::string strKitError = detail::parse_with_kit(oDefinition, vecArguments);
    if (!oResult.HasWalkFault())
    {
        oResult.strKitError = strKitError;
    }
    return oResult;
}

tParseResult parse(const tDefinition& oDefinition, int nArgc, const char* const* pArgv)
{
    std::vector<std::string> vecArguments;
    // A count of 3 yields the arguments 1 and 2. A count of 0 or a null array gives an empty
    // command line.
    for (int nArgument = 1; nArgument < nArgc && pArgv != nullptr; ++nArgument)
    {
        // A null entry becomes an empty argument, so the later ones keep their positions.
        vecArguments.emplace_back(pArgv[nArgument] != nullptr ? pArgv[nArgument] : "");
    }
    return parse(oDefinition, vecArguments);
}

} // namespace command_line
} // namespace tool
} // namespace vexo
