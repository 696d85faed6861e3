#include <vexobase/replace_macros.h>

#include <vexo_util/std/log.h>

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#define VEXOBASE_MACRO_STRINGIFY_VALUE(s_value) #s_value
#define VEXOBASE_MACRO_STRINGIFY(s_value) VEXOBASE_MACRO_STRINGIFY_VALUE(s_value)
#define VEXOBASE_MACRO_SOURCE __FILE__ "(" VEXOBASE_MACRO_STRINGIFY(__LINE__) ")"

namespace vexo
{
namespace base
{
namespace joker
{

namespace
{

typedef std::function<std::tuple<std::string, bool>(const std::string&)> tLookup;

constexpr tSize s_nNoPos = std::string::npos;
/// Names kept for the log line of a stopped expansion.
constexpr tSize s_nReportedNames = 8;
/// Names the search for a cycle looks at before it gives up.
constexpr tSize s_nCycleSearchNames = 4096;

struct tMacro
{
    tSize nStart;
    tSize nEnd;
    tSize nNameStart;
    tSize nNameLength;
};

/**
 * The matches of the macro expression, left to right. A hand-written matcher:
 * the standard one recurses per character of a match and overflows the stack
 * on long texts. Linear: the position of the next ')' is shared by all "$("
 * in front of it.
 */
class cMacroScanner
{
public:
    explicit cMacroScanner(const std::string& strText) : m_strText(strText) {}

    tBool Next(tMacro& sMacro)
    {
        const tSize nDollar = m_strText.find('$', m_nPos);
        if (nDollar == s_nNoPos)
        {
            return false;
        }
        if (nDollar + 1 < m_strText.size() && m_strText[nDollar + 1] == '(')
        {
            if (!m_bNoClose && (m_nClose == s_nNoPos || m_nClose < nDollar + 2))
            {
                m_nClose = m_strText.find(')', nDollar + 2);
                m_bNoClose = m_nClose == s_nNoPos;
            }
            if (!m_bNoClose)
            {
                sMacro = {nDollar, m_nClose + 1, nDollar + 2, m_nClose - nDollar - 2};
                m_nPos = sMacro.nEnd;
                return true;
            }
        }
        // Without a second '$' no later position can match either: every
        // match starts with one.
        const tSize nSecond = m_strText.find('$', nDollar + 1);
        if (nSecond == s_nNoPos)
        {
            return false;
        }
        sMacro = {nDollar, nSecond + 1, nDollar + 1, nSecond - nDollar - 1};
        m_nPos = sMacro.nEnd;
        return true;
    }

private:
    const std::string& m_strText;
    tSize m_nPos = 0;
    tSize m_nClose = s_nNoPos;
    tBool m_bNoClose = false;
};

tVoid NoteName(std::vector<std::string>& oNames, std::string&& strName)
{
    if (oNames.size() < s_nReportedNames &&
        std::find(oNames.begin(), oNames.end(), strName) == oNames.end())
    {
        oNames.push_back(std::move(strName));
    }
}

/**
 * One pass over @p strInput. @p bChanged tells whether any macro was
 * replaced by a different text; only then @p strOutput holds the new text.
 * False when the new text would be longer than @p szMax.
 */
tBool ReplacePass(const std::string& strInput, const tLookup& fnLookup, tSize szMax,
                  std::string& strOutput, tBool& bChanged, std::vector<std::string>& oNames)
{
    strOutput.clear();
    oNames.clear();
    bChanged = false;

    cMacroScanner oScanner(strInput);
    tMacro sMacro;
    tSize nCopy = 0;
    while (oScanner.Next(sMacro))
    {
        std::string strName = strInput.substr(sMacro.nNameStart, sMacro.nNameLength);
        std::tuple<std::string, bool> oFound = fnLookup(strName);
        const std::string& strValue = std::get<0>(oFound);
        // Unresolved macros and values equal to their macro stay in the
        // stretch copied in front of the next replacement.
        if (!std::get<1>(oFound) ||
            strInput.compare(sMacro.nStart, sMacro.nEnd - sMacro.nStart, strValue) == 0)
        {
            continue;
        }
        const tSize szCopy = sMacro.nStart - nCopy;
        if (strValue.size() > szMax || strOutput.size() + szCopy > szMax - strValue.size())
        {
            NoteName(oNames, std::move(strName));
            return false;
        }
        strOutput.append(strInput, nCopy, szCopy);
        strOutput.append(strValue);
        nCopy = sMacro.nEnd;
        bChanged = true;
        NoteName(oNames, std::move(strName));
    }
    if (!bChanged)
    {
        return true;
    }
    if (strOutput.size() + (strInput.size() - nCopy) > szMax)
    {
        return false;
    }
    strOutput.append(strInput, nCopy, s_nNoPos);
    return true;
}

/// The names of the macros that the value of @p strName holds.
std::vector<std::string> MacrosOfValue(const std::string& strName, const tLookup& fnLookup)
{
    std::vector<std::string> oNames;
    std::tuple<std::string, bool> oFound = fnLookup(strName);
    if (std::get<1>(oFound))
    {
        const std::string& strValue = std::get<0>(oFound);
        cMacroScanner oScanner(strValue);
        tMacro sMacro;
        while (oScanner.Next(sMacro))
        {
            oNames.push_back(strValue.substr(sMacro.nNameStart, sMacro.nNameLength));
        }
    }
    return oNames;
}

/**
 * Cycles of names through the macros of their values, at most one from each
 * start, each as the path from the first name back to itself. Depth first
 * without recursion: chains of names may be long.
 */
std::vector<std::vector<std::string>> FindCycles(const std::vector<std::string>& oStarts,
                                                 const tLookup& fnLookup)
{
    enum tState
    {
        Unseen,
        OnPath,
        Done
    };
    struct tFrame
    {
        std::string strName;
        std::vector<std::string> oChildren;
        tSize nNext;
    };

    std::vector<std::vector<std::string>> oCycles;
    std::unordered_map<std::string, tState> oStates;
    for (const std::string& strStart : oStarts)
    {
        if (oStates[strStart] != Unseen)
        {
            continue;
        }
        std::vector<tFrame> oPath;
        oPath.push_back({strStart, MacrosOfValue(strStart, fnLookup), 0});
        oStates[strStart] = OnPath;
        while (!oPath.empty() && oStates.size() <= s_nCycleSearchNames)
        {
            tFrame& sTop = oPath.back();
            if (sTop.nNext == sTop.oChildren.size())
            {
                oStates[sTop.strName] = Done;
                oPath.pop_back();
                continue;
            }
            const std::string strChild = sTop.oChildren[sTop.nNext++];
            tState& eChild = oStates[strChild];
            if (eChild == Unseen)
            {
                eChild = OnPath;
                oPath.push_back({strChild, MacrosOfValue(strChild, fnLookup), 0});
            }
            else if (eChild == OnPath)
            {
                std::vector<std::string> oCycle;
                auto itFrame = std::find_if(oPath.begin(), oPath.end(),
                                            [&](const tFrame& s) { return s.strName == strChild; });
                for (; itFrame != oPath.end(); ++itFrame)
                {
                    oCycle.push_back(itFrame->strName);
                }
                oCycle.push_back(strChild);
                oCycles.push_back(std::move(oCycle));
                break;
            }
        }
        for (const tFrame& sFrame : oPath)
        {
            oStates[sFrame.strName] = Done;
        }
    }
    return oCycles;
}

tVoid ReportStop(tBool bPassLimit, const std::vector<std::string>& oNames, const tLookup& fnLookup)
{
    std::string strMessage = "Macro expansion stopped ";
    strMessage += bPassLimit ? "after " + std::to_string(g_nMacroPassLimit) + " passes"
                             : "at " + std::to_string(g_szMacroGrowthLimit) + " added characters";

    const std::vector<std::vector<std::string>> oCycles = FindCycles(oNames, fnLookup);
    if (!oCycles.empty())
    {
        strMessage += ":";
        for (tSize nCycle = 0; nCycle < oCycles.size(); ++nCycle)
        {
            const std::vector<std::string>& oCycle = oCycles[nCycle];
            strMessage +=
                (nCycle == 0 ? " macro '" : ", macro '") + oCycle.front() + "' refers to itself (";
            for (tSize nName = 0; nName < oCycle.size(); ++nName)
            {
                strMessage += (nName == 0 ? "" : " -> ") + oCycle[nName];
            }
            strMessage += ")";
        }
    }
    else if (!oNames.empty())
    {
        // The loop runs through texts that only form macros when joined.
        strMessage += " while expanding macro";
        for (tSize nName = 0; nName < oNames.size(); ++nName)
        {
            strMessage += (nName == 0 ? " '" : ", '") + oNames[nName] + "'";
        }
    }
    strMessage += ".";
    vexo_util::log::add_entry(vexo_util::log::Error, strMessage.c_str(), VEXOBASE_MACRO_SOURCE);
}

} // namespace

std::string regex_replace_with_callback(const std::string& strText, const std::regex& oRegex,
                                        std::function<std::string(const std::smatch&)> fnReplace)
{
    std::string strOutput;
    std::string::const_iterator itCopy = strText.cbegin();
    const std::sregex_iterator itEnd;
    for (std::sregex_iterator it(strText.cbegin(), strText.cend(), oRegex); it != itEnd; ++it)
    {
        const std::smatch& oMatch = *it;
        strOutput.append(itCopy, oMatch[0].first);
        strOutput.append(fnReplace(oMatch));
        itCopy = oMatch[0].second;
    }
    strOutput.append(itCopy, strText.cend());
    return strOutput;
}

std::string
replace_macros(const std::string& strText,
               std::function<std::tuple<std::string, bool>(const std::string& strName)> fnLookup)
{
    const tSize szMax = strText.size() > s_nNoPos - g_szMacroGrowthLimit
                            ? s_nNoPos
                            : strText.size() + g_szMacroGrowthLimit;
    std::string strWork(strText);
    std::string strNext;
    std::vector<std::string> oNames;
    for (tSize nPass = 0;; ++nPass)
    {
        tBool bChanged = false;
        const tBool bFits = ReplacePass(strWork, fnLookup, szMax, strNext, bChanged, oNames);
        if (bFits && !bChanged)
        {
            return strWork;
        }
        if (!bFits || nPass == g_nMacroPassLimit)
        {
            ReportStop(bFits, oNames, fnLookup);
            return strWork;
        }
        strWork.swap(strNext);
    }
}

} // namespace joker
} // namespace base
} // namespace vexo
