/*
 * Checks how text with $(NAME) and $NAME$ macros is expanded and where a name's value is found.
 * The tests fill the resolver's table, then read through Resolve for whole texts or GetValue for
 * single names; an absent or empty table entry falls back to built-in names or the environment.
 * Environment variables are shared by the whole process, so the tests pin the ones they depend on
 * before asking the resolver, and the old values return when the scope ends.
 */
#include <vexo_util/std/macro_resolver.h>

#include <vexo_util/core/datetime.h>
#include <vexo_util/core/filesystem.h>

#include "result_printer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using vexo_util::cDateTime;
using vexo_util::cFileSystem;
using vexo_util::cMacroResolver;
using vexo_util::cString;
using vexo_util::cStringMap;
using vexo_util::cTime;

namespace
{

// Sets or removes one environment variable for a scope.
class ScopedEnvironment
{
public:
    // A null strValue removes the variable, while an empty string would set it to empty. Objects
    // for the same name must end in reverse order, as locals do, for the first value to come back.
    ScopedEnvironment(const char* strName, const char* strValue) : m_strName(strName)
    {
        const char* strPrevious = std::getenv(strName);
        m_bHadValue = strPrevious != nullptr;
        if (m_bHadValue)
        {
            // Copied before the change below, because setenv and unsetenv may invalidate the
            // pointer that getenv returned.
            m_strPrevious = strPrevious;
        }
        if (strValue != nullptr)
        {
            ::setenv(strName, strValue, 1);
        }
        else
        {
            ::unsetenv(strName);
        }
    }

    ~ScopedEnvironment()
    {
        if (m_bHadValue)
        {
            ::setenv(m_strName.c_str(), m_strPrevious.c_str(), 1);
        }
        else
        {
            ::unsetenv(m_strName.c_str());
        }
    }

private:
    std::string m_strName;
    std::string m_strPrevious;
    // Tells a variable that was set to empty from one that was not set; m_strPrevious is empty in
    // both cases.
    bool m_bHadValue;
};

// Copies the text into a std::string before the result of Resolve goes out of existence, so
// callers hold no pointer into it.
std::string Resolved(const cMacroResolver& oResolver, const char* strSource)
{
    return oResolver.Resolve(strSource).GetPtr();
}

} // namespace

TEST(MacroResolver, ResolveForms)
{
    // Removed so that the rows naming B are sure to meet an unknown name, which expands to
    // nothing.
    ScopedEnvironment oUnsetB("B", nullptr);
    ScopedEnvironment oEnvC("VEXO_MACRO_TEST_C", "env");
    cMacroResolver oResolver;
    ASSERT_EQ(oResolver.SetValue("A", "x"), ERR_NOERROR);
    ASSERT_EQ(oResolver.SetValue("LONG", std::string(100, 'L').c_str()), ERR_NOERROR);

    struct tCase
    {
        const char* strSource;
        std::string strExpected;
    };
    // The closing character decides the form. Ended by a dollar, the name starts right after the
    // opening one, so "$(A$" asks for "(A"; ended by a parenthesis, one character is skipped, so
    // "$XA)" asks for A. In "$$$A$" the first pair gives a literal dollar and the rest gives x.
    // Without a closing character the text stays as it is.
    const tCase aCases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"a$(A)b", "axb"},
        {"a$A$b", "axb"},
        {"$(B)", ""},
        {"$B$", ""},
        {"cost: 5$$", "cost: 5$"},
        {"$$(A)", "$(A)"},
        {"$A$$A$", "xx"},
        {"$$$A$", "$x"},
        {"$(A", "$(A"},
        {"abc$A", "abc$A"},
        {"$(A$", ""},
        {"$AB)", ""},
        {"$XA)", "x"},
        {"$)", ""},
        {"$(A)$(A)", "xx"},
        {"$(VEXO_MACRO_TEST_C)/$VEXO_MACRO_TEST_C$", "env/env"},
        {"[$(LONG)]", "[" + std::string(100, 'L') + "]"},
        {"$(A)$(A", "x$(A"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strSource);
        EXPECT_EQ(Resolved(oResolver, oCase.strSource), oCase.strExpected);
    }
}

TEST(MacroResolver, DollarFormNameMayHoldAParenthesis)
{
    cMacroResolver oResolver;
    // The same source gives nothing in the table above, where no such name is set, so the name
    // really includes the parenthesis.
    oResolver.SetValue("(A", "paren");
    EXPECT_EQ(Resolved(oResolver, "$(A$"), "paren");
}

TEST(MacroResolver, ValuesAreNotExpandedAgain)
{
    cMacroResolver oResolver;
    oResolver.SetValue("A", "x$(A)");
    oResolver.SetValue("B", "$(A)");
    // One pass: a macro that names itself cannot make the expansion endless.
    EXPECT_EQ(Resolved(oResolver, "$(A)"), "x$(A)");
    EXPECT_EQ(Resolved(oResolver, "$(B)-$A$"), "$(A)-x$(A)");
    // Only a second call expands the inserted macro: "x$(A)" keeps its x and gains "x$(A)", which
    // makes "xx$(A)".
    EXPECT_EQ(Resolved(oResolver, oResolver.Resolve("$(A)").GetPtr()), "xx$(A)");
}

TEST(MacroResolver, TableComesFirstUnlessItsValueIsEmpty)
{
    ScopedEnvironment oEnv("VEXO_MACRO_TEST_D", "from-env");
    cMacroResolver oResolver;
    oResolver.SetValue("BUILD_TYPE", "release");
    oResolver.SetValue("VEXO_MACRO_TEST_D", "from-table");
    // An empty value counts as no entry, so the lookup goes on to the built-in directory.
    oResolver.SetValue("SYSDIR", "");
    EXPECT_STREQ(oResolver.GetValue("BUILD_TYPE").GetPtr(), "release");
    // Only the exact key reaches the table.
    EXPECT_STREQ(oResolver.GetValue("build_type").GetPtr(), "debug");
    EXPECT_STREQ(oResolver.GetValue("VEXO_MACRO_TEST_D").GetPtr(), "from-table");
    EXPECT_STREQ(oResolver.GetValue("SYSDIR").GetPtr(), "/etc");

    oResolver.SetValue("VEXO_MACRO_TEST_D", "");
    EXPECT_STREQ(oResolver.GetValue("VEXO_MACRO_TEST_D").GetPtr(), "from-env");

    // SetValues replaces the whole table.
    cStringMap mapValues;
    mapValues.Set("OTHER", "o");
    EXPECT_EQ(oResolver.SetValues(mapValues), ERR_NOERROR);
    // The earlier entry "release" has gone with the old table, so the built-in value shows again.
    EXPECT_STREQ(oResolver.GetValue("BUILD_TYPE").GetPtr(), "debug");
    EXPECT_STREQ(oResolver.GetValue("OTHER").GetPtr(), "o");
}

TEST(MacroResolver, BuiltInNames)
{
    // Both spellings are removed because a set variable would take the place of the /tmp fallback.
    ScopedEnvironment oUnsetLower("tempdir", nullptr);
    ScopedEnvironment oUnsetUpper("TEMPDIR", nullptr);
    ScopedEnvironment oUnsetUnknown("VEXO_MACRO_TEST_UNKNOWN", nullptr);
    const cMacroResolver oResolver;
    struct tCase
    {
        const char* strKey;
        std::string strExpected;
    };
    // Built-in names ignore case, and BUILD_TYPE_2 shows that a longer name starting with a
    // built-in one gets the same value. The literal results hold only where the resolver reports a
    // debug build and linux64.
    const tCase aCases[] = {
        {"BUILD_TYPE", "debug"},
        {"build_type", "debug"},
        {"Build_Type", "debug"},
        {"BUILD_TYPE_2", "debug"},
        {"COMPILER_PROFILE", "linux64"},
        {"CURDIR", cFileSystem::GetCurDirectory().GetPtr()},
        {"WINDIR", ""},
        {"SYSDIR", "/etc"},
        {"TEMPDIR", "/tmp"},
        {"tempdir", "/tmp"},
        {"APPDIR", cFileSystem::GetAppDirectory().GetPtr()},
        {"appdir", cFileSystem::GetAppDirectory().GetPtr()},
        {"VEXO_MACRO_TEST_UNKNOWN", ""},
        {"", ""},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strKey);
        EXPECT_EQ(std::string(oResolver.GetValue(oCase.strKey).GetPtr()), oCase.strExpected);
    }
}

// The name is recognised in any case, but the environment is asked with the key's exact spelling.
// "TempDir" matches neither variable set here and falls back to /tmp.
TEST(MacroResolver, TempDirComesFromTheVariableSpelledLikeTheKey)
{
    ScopedEnvironment oLower("tempdir", "/lower");
    ScopedEnvironment oUpper("TEMPDIR", "/upper");
    const cMacroResolver oResolver;
    EXPECT_STREQ(oResolver.GetValue("tempdir").GetPtr(), "/lower");
    EXPECT_STREQ(oResolver.GetValue("TEMPDIR").GetPtr(), "/upper");
    EXPECT_STREQ(oResolver.GetValue("TempDir").GetPtr(), "/tmp");
}

TEST(MacroResolver, DateAndTime)
{
    const cMacroResolver oResolver;
    // Taken around the call, so a change of the second or day in between
    // still matches one side.
    const cDateTime oBefore = cDateTime::GetCurrentDateTime();
    const std::string strDate = oResolver.GetValue("date").GetPtr();
    const std::string strTime = oResolver.GetValue("TIME").GetPtr();
    const cDateTime oAfter = cDateTime::GetCurrentDateTime();

    auto fnDate = [](const cDateTime& oValue) {
        return std::string(
            cString::Format("%04d%02d%02d", oValue.GetYear(), oValue.GetMonth(), oValue.GetDay()).GetPtr());
    };
    auto fnTime = [](const cDateTime& oValue) {
        return std::string(
            cString::Format("%02d%02d%02d", oValue.GetHour(), oValue.GetMinute(), oValue.GetSecond()).GetPtr());
    };
    EXPECT_EQ(strDate.size(), 8u);
    // Either side may match, since midnight can fall between the two clock readings.
    EXPECT_TRUE(strDate == fnDate(oBefore) || strDate == fnDate(oAfter)) << strDate;
    EXPECT_EQ(strTime.size(), 6u);
    // Six zero-padded digits sort as text in time order, for example "095959" before "100000".
    // Across midnight "235959" would sort after "000000", so the range is checked only within one
    // day.
    if (fnDate(oBefore) == fnDate(oAfter))
    {
        EXPECT_GE(strTime, fnTime(oBefore));
        EXPECT_LE(strTime, fnTime(oAfter));
    }
}
