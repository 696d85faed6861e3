// Command line: parsing into flags, properties and values, and the cached
// argument vector.
#include <vexo_util/std/command_line.h>

#include <vexo_util/core/string_util.h>
#include <vexo_util/std/parser_helper.h>

#include <cstdlib>
#include <cstring>

namespace vexo_util
{
namespace
{

tBool IsQuote(tChar cChar)
{
    return cChar == '"' || cChar == '\'';
}

// An entry is taken unchanged when it cannot fall apart when cut into words
// again: it holds no white character, or it brings its own quotes.
tBool NeedsQuotes(const tChar* strEntry)
{
    tBool bHasWhite = (*strEntry == '\0');
    for (const tChar* p = strEntry; *p != '\0'; ++p)
    {
        if (IsQuote(*p))
        {
            return false;
        }
        bHasWhite = bHasWhite || cStringUtil::IsWhiteChar(*p);
    }
    return bHasWhite;
}

tSize CountWords(const cString& strText, cString& strLast)
{
    const tChar* p = strText.GetPtr();
    cString strWord;
    tSize nCount = 0;
    while (cParserHelper::GetNextWord(p, strWord, nullptr, true))
    {
        strLast = strWord;
        ++nCount;
    }
    return nCount;
}

// True when the words of @p strForm end with it: an unclosed quote, or a
// closing quote escaped by a final backslash, runs on into the next entries.
tBool StaysApart(const cString& strForm)
{
    cString strLast;
    const tSize nAlone = CountWords(strForm, strLast);
    return CountWords(strForm + " .", strLast) == nAlone + 1 && strLast == ".";
}

// The form of an entry in the text: unchanged or in double quotes as the
// entry asks for, else in the quote kind that gives back exactly the entry;
// false when no form keeps the entries behind it apart.
tBool FormOfEntry(const tChar* strEntry, cString& strForm)
{
    if (!NeedsQuotes(strEntry))
    {
        strForm = strEntry;
        if (StaysApart(strForm))
        {
            return true;
        }
    }
    for (const tChar* strQuote : {"\"", "'"})
    {
        strForm = cString(strQuote) + strEntry + strQuote;
        cString strWord;
        if (StaysApart(strForm) && CountWords(strForm, strWord) == 1 && strWord == strEntry)
        {
            return true;
        }
    }
    return false;
}

} // namespace

cCommandLine::cCommandLine() : m_pArgv(nullptr), m_nArgc(0)
{
}

cCommandLine::cCommandLine(const cString& strCommandLine) : cCommandLine()
{
    Set(strCommandLine);
}

cCommandLine::cCommandLine(int argc, const tChar** argv) : cCommandLine()
{
    Set(argc, argv);
}

cCommandLine::cCommandLine(const cCommandLine& oCommandLine) : cCommandLine()
{
    Set(oCommandLine);
}

cCommandLine& cCommandLine::operator=(const cCommandLine& oCommandLine)
{
    if (this != &oCommandLine)
    {
        FreeArgs();
        Initialize();
        Set(oCommandLine);
    }
    return *this;
}

cCommandLine::~cCommandLine()
{
    FreeArgs();
}

tResult cCommandLine::Set(const cString& strCommandLine)
{
    FreeArgs();
    m_strBuffer = strCommandLine;
    tResult nResult = Parse();
    if (nResult.IsFailed())
    {
        // Collections of an earlier text must not outlive it.
        m_lstFlags.Clear();
        m_lstValues.Clear();
        m_mapProperties.Clear();
        return nResult;
    }
    return ERR_NOERROR;
}

tResult cCommandLine::Set(int argc, const tChar** argv)
{
    // The vector may be this object's own (Set(GetArgc(), GetArgv())), so it
    // is dropped only by Set(text), once the text is built.
    if (argv == nullptr)
    {
        return ERR_POINTER;
    }
    cString strText;
    for (int nIdx = 0; nIdx < argc; ++nIdx)
    {
        const tChar* strEntry = argv[nIdx];
        if (strEntry == nullptr)
        {
            return ERR_POINTER;
        }
        // An entry that no form keeps whole would merge with its neighbours.
        cString strForm;
        if (!FormOfEntry(strEntry, strForm))
        {
            return ERR_INVALID_ARG;
        }
        if (nIdx > 0)
        {
            strText.Append(' ');
        }
        strText.Append(strForm);
    }
    return Set(strText);
}

tResult cCommandLine::Set(const cCommandLine& oCommandLine)
{
    FreeArgs();
    if (this != &oCommandLine)
    {
        m_strBuffer = oCommandLine.m_strBuffer;
        m_lstFlags = oCommandLine.m_lstFlags;
        m_lstValues = oCommandLine.m_lstValues;
        m_mapProperties = oCommandLine.m_mapProperties;
    }
    return ERR_NOERROR;
}

cString cCommandLine::GetString() const
{
    return m_strBuffer;
}

const cString& cCommandLine::GetBuffer() const
{
    return m_strBuffer;
}

const cStringList& cCommandLine::GetFlags() const
{
    return m_lstFlags;
}

const cStringList& cCommandLine::GetValues() const
{
    return m_lstValues;
}

const cStringMap& cCommandLine::GetProperties() const
{
    return m_mapProperties;
}

tBool cCommandLine::GetFlag(const cString& strName) const
{
    return m_lstFlags.Find(strName) != cStringList::InvalidPos;
}

cString cCommandLine::GetProperty(const cString& strName, const cString& strDefault) const
{
    return m_mapProperties.Get(strName, strDefault);
}

cString cCommandLine::GetValue(int nIdx, const cString& strDefault) const
{
    if (nIdx < 0)
    {
        return strDefault;
    }
    return m_lstValues.Get(static_cast<tSize>(nIdx), strDefault);
}

const tChar** cCommandLine::GetArgv() const
{
    if (m_pArgv != nullptr)
    {
        return m_pArgv;
    }
    m_nArgc = 0;
    m_lstArgv.Clear();
    if (m_strBuffer.IsEmpty())
    {
        return nullptr;
    }

    const tChar* p = m_strBuffer.GetPtr();
    cParserHelper::SkipWhitespace(p, nullptr);
    cString strWord;
    while (cParserHelper::GetNextWord(p, strWord, nullptr, true))
    {
        m_lstArgv.Append(strWord);
    }
    const tSize nCount = m_lstArgv.GetItemCount();
    if (nCount == 0)
    {
        return nullptr;
    }

    // Pointers are taken only once the list is complete: a growing list
    // moves its strings, and short texts live inside the string objects.
    m_pArgv = static_cast<const tChar**>(std::malloc(nCount * sizeof(const tChar*)));
    if (m_pArgv == nullptr)
    {
        m_lstArgv.Clear();
        return nullptr;
    }
    for (tSize nIdx = 0; nIdx < nCount; ++nIdx)
    {
        m_pArgv[nIdx] = m_lstArgv[nIdx].GetPtr();
    }
    m_nArgc = static_cast<tInt>(nCount);
    return m_pArgv;
}

tInt cCommandLine::GetArgc() const
{
    if (m_pArgv == nullptr)
    {
        GetArgv();
    }
    return m_nArgc;
}

cString cCommandLine::GetArg(int nIdx, const cString& strDefault) const
{
    if (nIdx < 0 || nIdx >= GetArgc())
    {
        return strDefault;
    }
    return cString(m_pArgv[nIdx]);
}

tResult cCommandLine::Parse()
{
    if (m_strBuffer.IsEmpty())
    {
        return ERR_NOT_INITIALIZED;
    }
    m_lstFlags.Clear();
    m_lstValues.Clear();
    m_mapProperties.Clear();

    const tChar* p = m_strBuffer.GetPtr();
    cString strWord;
    while (cParserHelper::GetNextWord(p, strWord, nullptr, true))
    {
        const tChar* pWord = strWord.GetPtr();
        if (*pWord != '-')
        {
            m_lstValues.Append(strWord);
            continue;
        }
        ++pWord;
        if (*pWord == '-')
        {
            ++pWord;
        }
        if (*pWord == '\0')
        {
            continue;
        }

        const tChar* pAssign = std::strchr(pWord, '=');
        if (pAssign == nullptr)
        {
            m_lstFlags.Append(cString(pWord));
            continue;
        }
        if (pAssign == pWord)
        {
            continue;
        }
        const cString strName(pWord, static_cast<tSize>(pAssign - pWord));

        const tChar* pValue = pAssign + 1;
        cString strValue;
        if (IsQuote(*pValue))
        {
            const tChar* pEnd = std::strchr(pValue + 1, *pValue);
            strValue = (pEnd == nullptr) ? cString(pValue + 1)
                                         : cString(pValue + 1, static_cast<tSize>(pEnd - pValue - 1));
        }
        else
        {
            strValue = pValue;
        }

        if (strValue.IsEmpty())
        {
            m_lstFlags.Append(strName);
        }
        else
        {
            m_mapProperties.Set(strName, strValue);
        }
    }
    return ERR_NOERROR;
}

tResult cCommandLine::Initialize()
{
    FreeArgs();
    m_strBuffer.Clear();
    m_lstFlags.Clear();
    m_lstValues.Clear();
    m_mapProperties.Clear();
    return ERR_NOERROR;
}

tResult cCommandLine::FreeArgs()
{
    std::free(m_pArgv);
    m_pArgv = nullptr;
    m_nArgc = 0;
    m_lstArgv.Clear();
    return ERR_NOERROR;
}

} // namespace vexo_util
