// Help and error texts of the command-line tables.
#include <vexotoolsdk/clipp_util.h>

#include <algorithm>
#include <sstream>

namespace clipp_util
{
namespace
{

using namespace vexo::tool::command_line;

// Blanks before each usage line and before an option entry that belongs to no group.
constexpr std::size_t g_nFirstColumn = 4;
// Extra blanks for an entry whose row is in a group, also used to set continuation lines of the
// usage further in.
constexpr std::size_t g_nIndentSize = 2;
/// The documentation column when every entry's head fits before it.
constexpr std::size_t g_nWidestDocColumn = 40;

/// Words into lines of at most nLastColumn characters; the first line starts
/// with a head, the others with nIndent blanks.
class cLineWriter
{
public:
    cLineWriter(std::size_t nIndent, std::size_t nLastColumn) : m_nIndent(nIndent), m_nLastColumn(nLastColumn) {}

    /// Starts the line with a head (no wrap inside it).
    void Start(const std::string& strHead)
    {
        m_strLine = strHead;
    }

    // Appends one word and breaks the line first if the word and its blank would pass the last
    // column. With a last column of 10, "    ab" takes "cde" (6 + 1 + 3 = 10), but "cdef" would
    // make 11 and goes to the next line.
    void Add(const std::string& strWord)
    {
        // A line of nothing but blanks is never broken. A word too long for any line therefore
        // stands on its own line instead of leaving an empty one before it.
        const bool bFresh = m_strLine.find_first_not_of(' ') == std::string::npos;
        if (!bFresh && m_strLine.size() + 1 + strWord.size() > m_nLastColumn)
        {
            Break();
        }
        // A line that already ends in a blank, such as an indent or a padded head, takes the word
        // directly. This puts the first word of a help text exactly on the documentation column.
        if (!m_strLine.empty() && m_strLine.back() != ' ')
        {
            m_strLine += ' ';
        }
        m_strLine += strWord;
    }

    void Break()
    {
        m_vecLines.push_back(m_strLine);
        m_strLine.assign(m_nIndent, ' ');
    }

    // Keeps the last line only if it holds more than blanks. The writer is left without lines,
    // which usage_lines needs because it takes one writer through Start and Finish for each split
    // line.
    std::vector<std::string> Finish()
    {
        if (m_strLine.find_first_not_of(' ') != std::string::npos)
        {
            m_vecLines.push_back(m_strLine);
        }
        m_strLine.clear();
        return std::move(m_vecLines);
    }

private:
    std::size_t m_nIndent;
    std::size_t m_nLastColumn;
    std::string m_strLine;
    std::vector<std::string> m_vecLines;
};

// Splits at any white space, so line breaks and runs of blanks in a help text do not survive into
// the output.
std::vector<std::string> words_of(const std::string& strText)
{
    std::vector<std::string> vecWords;
    std::istringstream oStream(strText);
    std::string strWord;
    while (oStream >> strWord)
    {
        vecWords.push_back(strWord);
    }
    return vecWords;
}

// Puts line breaks between the lines only; the caller adds the one after the last line.
std::string join(const std::vector<std::string>& vecLines)
{
    std::string strText;
    for (std::size_t nLine = 0; nLine < vecLines.size(); ++nLine)
    {
        strText += (nLine == 0 ? "" : "\n") + vecLines[nLine];
    }
    return strText;
}

/// Group of a row: index into the definition's exclusions, then its
/// exactly-one-of groups; -1 for none.
int group_of(const tDefinition& oDefinition, const std::string& strLabel)
{
    // The count runs on from the first list into the second: with two exclusions, a row in the
    // first exactly-one-of group gets 2. A row in several groups gets the first of them.
    int nGroup = 0;
    for (const std::vector<tGroup>* pGroups : {&oDefinition.vecExclusions, &oDefinition.vecExactlyOneOf})
    {
        for (const tGroup& oGroup : *pGroups)
        {
            if (std::find(oGroup.begin(), oGroup.end(), strLabel) != oGroup.end())
            {
                return nGroup;
            }
            ++nGroup;
        }
    }
    return -1;
}

/// A row in a usage line, without brackets.
std::string usage_token(const tParameter& oParameter)
{
    if (oParameter.vecFlags.empty())
    {
        return "<" + label_of(oParameter) + ">";
    }
    std::string strToken = oParameter.vecFlags.front();
    if (!oParameter.strValueLabel.empty())
    {
        strToken += " <" + oParameter.strValueLabel + ">";
    }
    return strToken;
}

// The dots for a repeatable row go outside the brackets, as in "[-I <dir>]...".
std::string bracketed(const tParameter& oParameter, const std::string& strToken)
{
    std::string strResult = oParameter.ePresence == tPresence::Required ? strToken : "[" + strToken + "]";
    if (oParameter.eRepeat == tRepeat::Repeatable)
    {
        strResult += "...";
    }
    return strResult;
}

/// The usage words of the rows that are no alternative.
std::vector<std::string> main_usage(const tDefinition& oDefinition)
{
    // Group numbers below this count are exclusions, the others are exactly-one-of groups; this
    // must match the numbering of group_of.
    const std::size_t nExclusions = oDefinition.vecExclusions.size();
    std::vector<bool> vecGroupDone(nExclusions + oDefinition.vecExactlyOneOf.size(), false);
    std::vector<std::string> vecWords;
    for (const tParameter& oParameter : oDefinition.vecParameters)
    {
        if (oParameter.ePresence == tPresence::Alternative)
        {
            continue;
        }
        const int nGroup = group_of(oDefinition, label_of(oParameter));
        if (nGroup < 0)
        {
            vecWords.push_back(bracketed(oParameter, usage_token(oParameter)));
            continue;
        }
        // A group is written once, at the place of its first row in the table; its later rows add
        // nothing.
        if (vecGroupDone[static_cast<std::size_t>(nGroup)])
        {
            continue;
        }
        vecGroupDone[static_cast<std::size_t>(nGroup)] = true;
        const bool bExactlyOne = static_cast<std::size_t>(nGroup) >= nExclusions;
        const tGroup& oGroup = bExactlyOne ? oDefinition.vecExactlyOneOf[static_cast<std::size_t>(nGroup) - nExclusions]
                                           : oDefinition.vecExclusions[static_cast<std::size_t>(nGroup)];
        std::vector<std::string> vecMembers;
        // Members appear in the order of the group's own list, which may differ from the order of
        // the table.
        for (const std::string& strLabel : oGroup)
        {
            for (const tParameter& oMember : oDefinition.vecParameters)
            {
                if (label_of(oMember) == strLabel)
                {
                    vecMembers.push_back(usage_token(oMember));
                }
            }
        }
        // Members stay whole words: the group breaks only between them.
        for (std::size_t nMember = 0; nMember < vecMembers.size(); ++nMember)
        {
            std::string strWord = vecMembers[nMember];
            if (nMember == 0)
            {
                // Three members of an exclusion become the words "[-a |", "-b |" and "-c]". A
                // group with one member gets both brackets on the same word.
                strWord = (bExactlyOne ? "(" : "[") + strWord;
            }
            if (nMember + 1 == vecMembers.size())
            {
                strWord += bExactlyOne ? ")" : "]";
            }
            else
            {
                strWord += " |";
            }
            vecWords.push_back(strWord);
        }
    }
    return vecWords;
}

std::vector<std::string> usage_lines(const tDefinition& oDefinition,
                                     const std::string& strProgramName,
                                     std::size_t nSplit,
                                     std::size_t nLastColumn)
{
    std::vector<std::vector<std::string>> vecAlternatives;
    for (const tParameter& oParameter : oDefinition.vecParameters)
    {
        if (oParameter.ePresence == tPresence::Alternative)
        {
            vecAlternatives.push_back({usage_token(oParameter)});
        }
    }
    std::vector<std::string> vecMain = main_usage(oDefinition);
    // A table without any rows still gets one empty alternative, so the usage shows the program
    // name alone. With alternatives only, no empty main line is added.
    if (!vecMain.empty() || vecAlternatives.empty())
    {
        vecAlternatives.push_back(vecMain);
    }
    const std::string strHead = std::string(g_nFirstColumn, ' ') + strProgramName;
    // Continuation lines start under the first word after the name, nested;
    // a name taking half the width or more moves them to the left.
    std::size_t nIndent = strHead.size() + 1 + g_nIndentSize;
    // For "my_tool" the indent is 4 + 7 + 1 + 2 = 14. A last column of 80 keeps it, while one of
    // 27 is less than 28 and moves the indent to 4 + 2 * 2 = 8.
    if (2 * nIndent > nLastColumn)
    {
        nIndent = g_nFirstColumn + 2 * g_nIndentSize;
    }
    std::vector<std::string> vecLines;
    // With a split of 3, two alternatives share one usage joined by "|" and three get a line each.
    // A single alternative is never split.
    const bool bSplit = vecAlternatives.size() >= nSplit && vecAlternatives.size() > 1;
    cLineWriter oWriter(nIndent, nLastColumn);
    for (std::size_t nAlternative = 0; nAlternative < vecAlternatives.size(); ++nAlternative)
    {
        if (nAlternative == 0 || bSplit)
        {
            oWriter.Start(strHead);
        }
        else
        {
            oWriter.Add("|");
        }
        for (const std::string& strWord : vecAlternatives[nAlternative])
        {
            oWriter.Add(strWord);
        }
        // A split alternative is finished at once so that the next Start does not overwrite its
        // last line. Without a split, the one Finish after the loop collects everything.
        if (bSplit)
        {
            for (std::string& strLine : oWriter.Finish())
            {
                vecLines.push_back(std::move(strLine));
            }
        }
    }
    if (!bSplit)
    {
        vecLines = oWriter.Finish();
    }
    return vecLines;
}

std::string doc_head(const tParameter& oParameter)
{
    if (oParameter.vecFlags.empty())
    {
        return "<" + label_of(oParameter) + ">";
    }
    std::string strHead;
    for (const std::string& strFlag : oParameter.vecFlags)
    {
        strHead += (strHead.empty() ? "" : ", ") + strFlag;
    }
    if (!oParameter.strValueLabel.empty())
    {
        strHead += " <" + oParameter.strValueLabel + ">";
    }
    return strHead;
}

// Goes over the rows twice: the first pass finds the widest head to place the documentation
// column, the second writes the entries. Both must compute the indent in the same way.
std::vector<std::string> documentation_lines(const tDefinition& oDefinition, std::size_t nLastColumn)
{
    std::vector<std::string> vecLines;
    if (!oDefinition.strDocumentation.empty())
    {
        cLineWriter oWriter(g_nFirstColumn, nLastColumn);
        oWriter.Start(std::string(g_nFirstColumn, ' '));
        for (const std::string& strWord : words_of(oDefinition.strDocumentation))
        {
            oWriter.Add(strWord);
        }
        vecLines = oWriter.Finish();
        // The empty line between the text of the definition and the first entry.
        vecLines.emplace_back();
    }
    std::size_t nWidest = 0;
    for (const tParameter& oParameter : oDefinition.vecParameters)
    {
        const std::size_t nIndent =
            g_nFirstColumn + (group_of(oDefinition, label_of(oParameter)) >= 0 ? g_nIndentSize : 0);
        nWidest = std::max(nWidest, nIndent + doc_head(oParameter).size());
    }
    // If "--help, -h" is the widest head, it ends at 4 + 10 = 14 and the help texts start after 16
    // characters. Wider heads push the column out to 40 at most.
    const std::size_t nDocColumn = std::min(nWidest + 2, g_nWidestDocColumn);
    for (const tParameter& oParameter : oDefinition.vecParameters)
    {
        const std::size_t nIndent =
            g_nFirstColumn + (group_of(oDefinition, label_of(oParameter)) >= 0 ? g_nIndentSize : 0);
        std::string strHead = std::string(nIndent, ' ') + doc_head(oParameter);
        cLineWriter oWriter(nDocColumn, nLastColumn);
        // A head needs two blanks before its help text. One of 39 characters would need 41, more
        // than the column limit of 40, so it gets a line of its own and the help starts below it.
        if (strHead.size() + 2 > nDocColumn && !oParameter.strHelp.empty())
        {
            oWriter.Start(strHead);
            oWriter.Break();
        }
        else
        {
            // The maximum keeps a long head without help text from being cut down to the column.
            strHead.resize(std::max(strHead.size(), nDocColumn), ' ');
            oWriter.Start(strHead);
        }
        for (const std::string& strWord : words_of(oParameter.strHelp))
        {
            oWriter.Add(strWord);
        }
        std::vector<std::string> vecEntry = oWriter.Finish();
        if (vecEntry.empty())
        {
            vecEntry.push_back(std::string(nIndent, ' ') + doc_head(oParameter));
        }
        for (std::string& strLine : vecEntry)
        {
            // Removes the padding of a head that no help text followed. For a line of blanks only,
            // npos + 1 wraps to 0 and the whole line is emptied.
            strLine.erase(strLine.find_last_not_of(' ') + 1);
            vecLines.push_back(std::move(strLine));
        }
    }
    return vecLines;
}

} // namespace

std::string get_help(const tDefinition& oDefinition,
                     const std::string& strProgramName,
                     int32_t nAlternativesSplit,
                     int32_t nLastColumn)
{
    // Zero and negative numbers become 1 here, since a direct cast would turn a negative one into
    // a huge size. A split of 1 gives every alternative its own line.
    const std::size_t nSplit = nAlternativesSplit > 0 ? static_cast<std::size_t>(nAlternativesSplit) : 1;
    const std::size_t nLast = nLastColumn > 0 ? static_cast<std::size_t>(nLastColumn) : 1;
    std::string strHelp = strProgramName;
    strHelp += "\n\nUsage:\n";
    strHelp += join(usage_lines(oDefinition, strProgramName, nSplit, nLast));
    strHelp += "\n\n";
    strHelp += "Options:\n";
    strHelp += join(documentation_lines(oDefinition, nLast));
    strHelp += "\n";
    return strHelp;
}

std::string get_error_string(const tParseResult& oResult)
{
    std::string strText;
    if (!oResult.vecMissing.empty())
    {
        // Only the first missing label is named, even when more are recorded.
        strText += "Missing argument:\n\t" + oResult.vecMissing.front() + "\n\n";
    }
    if (!oResult.vecMappings.empty())
    {
        strText += "The arguments are mapped to parameters in the following way:\n";
        for (const tArgumentMapping& oMapping : oResult.vecMappings)
        {
            // The numbers start at 0 with the first argument after the program name. An argument
            // that fitted no row reads "#0 --foo ->  [unmapped]".
            strText += "#" + std::to_string(oMapping.nIndex) + " " + oMapping.strArgument + " -> ";
            if (!oMapping.bMapped)
            {
                strText += " [unmapped]\n";
                continue;
            }
            strText += oMapping.strLabel + " \t";
            if (oMapping.nRepeat > 0)
            {
                // The number counts the earlier occurrences, so the third use of a flag allowed
                // once shows "[bad repeat 2]".
                strText += (oMapping.bBadRepeat ? "[bad repeat " : "[repeat ") + std::to_string(oMapping.nRepeat) + "]";
            }
            if (oMapping.bBlocked)
            {
                strText += " [blocked]";
            }
            if (oMapping.bConflict)
            {
                strText += " [conflict]";
            }
            strText += "\n";
        }
    }
    return strText;
}

} // namespace clipp_util
