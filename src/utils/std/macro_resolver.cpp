/*
 * Expands $NAME$ and $(NAME) macros in a text. Resolve scans the source once, copies plain
 * characters and hands each name to GetValue, which looks in the values set by the caller, then
 * among the built-in names, then in the process environment. A replacement is appended as it is
 * and not scanned again, so a macro inside a value stays unexpanded.
 */
#include <vexo_util/std/macro_resolver.h>

#include <vexo_util/core/datetime.h>
#include <vexo_util/core/filesystem.h>

#include <cstdlib>

namespace vexo_util
{

namespace
{

cString GetEnvironment(const cString& strName)
{
    const char* strValue = std::getenv(strName.GetPtr());
    // getenv returns null for an unset variable. It becomes an empty string, so callers cannot
    // tell unset from empty.
    return cString(strValue != nullptr ? strValue : "");
}

} // namespace

cMacroResolver::cMacroResolver()
{
}

cMacroResolver::~cMacroResolver()
{
}

tResult cMacroResolver::SetValues(const cStringMap& mapValues)
{
    // Replaces the whole map: earlier entries that mapValues lacks are gone.
    m_mapValues = mapValues;
    return ERR_NOERROR;
}

tResult cMacroResolver::SetValue(const cString& strKey, const cString& strValue)
{
    m_mapValues.Set(strKey, strValue);
    return ERR_NOERROR;
}

cString cMacroResolver::GetValue(const cString& strKey) const
{
    // An empty entry does not hide a built-in name or the environment.
    cString strValue = m_mapValues.Get(strKey, cString());
    if (strValue.IsNotEmpty())
    {
        return strValue;
    }

    // Built-in names match in any case and return before the environment lookup at the end, so a
    // variable named DATE, for instance, is not consulted.
    if (strKey.IsEqualNoCase("BUILD_TYPE") || strKey.IsEqualNoCase("BUILD_TYPE_2"))
    {
        return "debug";
    }
    if (strKey.IsEqualNoCase("COMPILER_PROFILE"))
    {
        return "linux64";
    }
    if (strKey.IsEqualNoCase("CURDIR"))
    {
        return cFileSystem::GetCurDirectory();
    }
    if (strKey.IsEqualNoCase("WINDIR"))
    {
        // Returning here keeps the name from falling through to an environment variable.
        return cString();
    }
    if (strKey.IsEqualNoCase("SYSDIR"))
    {
        return cFileSystem::GetSysDirectory();
    }
    if (strKey.IsEqualNoCase("TEMPDIR"))
    {
        // The variable of the key as spelled, not of its upper-case form.
        strValue = GetEnvironment(strKey);
        if (strValue.IsEmpty())
        {
            return cFileSystem::GetTempDirectory();
        }
        return strValue;
    }
    if (strKey.IsEqualNoCase("APPDIR"))
    {
        return cFileSystem::GetAppDirectory();
    }
    if (strKey.IsEqualNoCase("DATE"))
    {
        const cDateTime oNow = cDateTime::GetCurrentDateTime();
        return cString::Format("%04d%02d%02d", oNow.GetYear(), oNow.GetMonth(), oNow.GetDay());
    }
    if (strKey.IsEqualNoCase("TIME"))
    {
        const cTime oNow = cTime::GetCurrentTime();
        // Leading zeros keep the width fixed: 9:05:03 gives 090503.
        return cString::Format("%02d%02d%02d", oNow.GetHour(), oNow.GetMinute(), oNow.GetSecond());
    }
    return GetEnvironment(strKey);
}

cString cMacroResolver::Resolve(const cString& strSource) const
{
    cString strResult;
    const tSize nLength = strSource.GetLength();
    const tChar* pSource = strSource.GetPtr();

    tSize nMacroStart = 0;
    tBool bInMacro = false;
    tChar cPrevious = '\0';
    // After a "$$" pair: a third '$' opens a macro instead of another pair.
    tBool bEscaped = false;
    // After a '$' that closed "$NAME$": the next '$' opens a macro.
    tBool bPreviousClosed = false;

    for (tSize nPos = 0; nPos < nLength; ++nPos)
    {
        const tChar cChar = pSource[nPos];
        tBool bClosedHere = false;
        if (cChar == '$')
        {
            // The second '$' of a pair cancels the macro that the first one opened, so "a$$b"
            // gives "a$b". In "$$$A$" the third '$' fails this test because bEscaped is set; the
            // result is '$' followed by the value of A.
            if (cPrevious == '$' && !bPreviousClosed && !bEscaped)
            {
                strResult.Append('$');
                bInMacro = false;
                bEscaped = true;
            }
            else if (bInMacro)
            {
                // In "x$AB$" the macro starts at 1 and closes at 4, so the name is Mid(2, 2),
                // "AB".
                strResult.Append(GetValue(strSource.Mid(nMacroStart + 1, nPos - nMacroStart - 1)));
                bInMacro = false;
                bEscaped = false;
                bClosedHere = true;
            }
            else
            {
                nMacroStart = nPos;
                bInMacro = true;
                bEscaped = false;
            }
        }
        else if (bInMacro)
        {
            // The name of "$(NAME)" starts two characters behind the '$',
            // whatever the second one is; '(' itself only marks the form.
            if (cChar == ')')
            {
                const tSize nNameStart = nMacroStart + 2;
                // For "$(AB)" the name is Mid(2, 2). In "$()" nPos equals nNameStart, and in "$)"
                // it lies before it; the test then looks up an empty name and keeps the length
                // from going below zero.
                strResult.Append(GetValue(nPos > nNameStart ? strSource.Mid(nNameStart, nPos - nNameStart)
                                                            : cString()));
                bInMacro = false;
            }
        }
        else
        {
            strResult.Append(cChar);
        }
        bPreviousClosed = bClosedHere;
        cPrevious = cChar;
    }

    if (bInMacro)
    {
        // A macro that is never closed stays in the text with its '$': "cost $5" comes back
        // unchanged.
        strResult.Append(strSource.Mid(nMacroStart));
    }
    return strResult;
}

} // namespace vexo_util
