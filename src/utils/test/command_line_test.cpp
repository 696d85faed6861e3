// Command line: flags, properties, values and the argument vector.
#include <vexo_util/std/command_line.h>

#include "result_printer.h"
#include "string_list_helpers.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using vexo_test::ToVector;
using vexo_util::cCommandLine;
using vexo_util::cString;
using vexo_util::cStringMap;

namespace
{

// Walks the indexes from 0 until Get reports that there is no further entry. The result is sorted
// by key, so comparisons do not depend on the order in which the properties are stored.
std::map<std::string, std::string> ToMap(const cStringMap& mapMap)
{
    std::map<std::string, std::string> mapResult;
    cString strKey;
    cString strValue;
    for (tInt32 nIdx = 0; mapMap.Get(nIdx, strKey, strValue); ++nIdx)
    {
        mapResult[strKey.GetPtr()] = strValue.GetPtr();
    }
    return mapResult;
}

// Copies the words, so the result outlives the command line. An empty command line has a null
// vector and a count of 0: the loop then never touches the pointer.
std::vector<std::string> ArgvOf(const cCommandLine& oCmd)
{
    std::vector<std::string> vecResult;
    const tChar** pArgv = oCmd.GetArgv();
    for (tInt nIdx = 0; nIdx < oCmd.GetArgc(); ++nIdx)
    {
        vecResult.emplace_back(pArgv[nIdx]);
    }
    return vecResult;
}

typedef std::vector<std::string> tWords;
typedef std::map<std::string, std::string> tProps;

// One text and the three views expected of it. Values and flags are compared in the order of the
// text, with repeats.
struct tParseCase
{
    const tChar* strText;
    tWords vecValues;
    tWords vecFlags;
    tProps mapProperties;
};

TEST(CommandLineTest, ParsesFlagsPropertiesAndValues)
{
    // In the first row prog and input.txt have no dash and become values, so the program name is a
    // value like the others. One dash or two make no difference to the name: --level=3 and
    // -name='a b' are both properties. -v has no value and -x= an empty one, which makes both of
    // them flags.
    const tParseCase aCases[] = {
        {"prog -v --level=3 -name='a b' input.txt -x=",
         {"prog", "input.txt"},
         {"v", "x"},
         {{"level", "3"}, {"name", "a b"}}},
        // Lone dashes are ignored, a third dash stays in the name.
        {"- -- ---x", {}, {"-x"}, {}},
        // A word in quotes is taken by its content.
        {"\"-f\" 'plain value'", {"plain value"}, {"f"}, {}},
        // The last value of a property wins, flags are listed each time.
        {"-a=1 -v -a=2 -v", {}, {"v", "v"}, {{"a", "2"}}},
        // An empty name is ignored; an empty value makes a flag.
        {"-=x --=y -e= -q=''", {}, {"e", "q"}, {}},
        // Only the first '=' separates; an unclosed quote runs to the end.
        {"-k=a=b -u=\"open", {}, {}, {{"k", "a=b"}, {"u", "open"}}},
        // A quoted value ends at its quote; the rest of the word is dropped.
        {"-d=\"x y\"z", {}, {}, {{"d", "x y"}}},
        {"  \t lone  ", {"lone"}, {}, {}},
    };
    for (const tParseCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strText);
        cCommandLine oCmd;
        ASSERT_EQ(ERR_NOERROR, oCmd.Set(cString(sCase.strText)));
        // The buffer keeps the text as it was given, with its quotes, blanks and ignored words.
        EXPECT_STREQ(sCase.strText, oCmd.GetBuffer().GetPtr());
        EXPECT_EQ(sCase.vecValues, ToVector(oCmd.GetValues()));
        EXPECT_EQ(sCase.vecFlags, ToVector(oCmd.GetFlags()));
        EXPECT_EQ(sCase.mapProperties, ToMap(oCmd.GetProperties()));
    }
}

TEST(CommandLineTest, Accessors)
{
    const cCommandLine oCmd(cString("prog -v --Level=3 input.txt"));
    EXPECT_STREQ("prog -v --Level=3 input.txt", oCmd.GetString().GetPtr());

    EXPECT_TRUE(oCmd.GetFlag("v"));
    // Flag names are case-sensitive, and so are property names below.
    EXPECT_FALSE(oCmd.GetFlag("V"));
    // A name with a value is a property only; it does not count as a flag as well.
    EXPECT_FALSE(oCmd.GetFlag("Level"));

    EXPECT_STREQ("3", oCmd.GetProperty("Level", "d").GetPtr());
    EXPECT_STREQ("d", oCmd.GetProperty("level", "d").GetPtr());

    EXPECT_STREQ("prog", oCmd.GetValue(0, "d").GetPtr());
    EXPECT_STREQ("input.txt", oCmd.GetValue(1, "d").GetPtr());

    // GetArg counts all words, GetValue only those that are neither flag nor property. So
    // input.txt is argument 3 behind prog, -v and --Level=3, but value 1 behind prog.
    EXPECT_STREQ("--Level=3", oCmd.GetArg(2, "d").GetPtr());
    EXPECT_STREQ("input.txt", oCmd.GetArg(3, "d").GetPtr());

    // Out of range: negative, one past the end, far past it.
    for (int nIdx : {-1, 99})
    {
        SCOPED_TRACE(nIdx);
        EXPECT_STREQ("d", oCmd.GetArg(nIdx, "d").GetPtr());
        EXPECT_STREQ("d", oCmd.GetValue(nIdx, "d").GetPtr());
    }
    EXPECT_STREQ("d", oCmd.GetArg(4, "d").GetPtr());
    EXPECT_STREQ("d", oCmd.GetValue(2, "d").GetPtr());
}

TEST(CommandLineTest, EmptyTextIsRefused)
{
    cCommandLine oEmpty;
    EXPECT_EQ(nullptr, oEmpty.GetArgv());
    EXPECT_EQ(0, oEmpty.GetArgc());
    EXPECT_STREQ("d", oEmpty.GetArg(0, "d").GetPtr());
    EXPECT_EQ(ERR_NOT_INITIALIZED, oEmpty.Set(cString("")));

    // Setting an empty text leaves nothing of the text before.
    cCommandLine oCmd(cString("prog -v -a=1"));
    // Asked before the reset, so that a count or vector kept from the old text would show below.
    EXPECT_EQ(3, oCmd.GetArgc());
    // The call reports an error and still clears the object. A bad pointer behaves differently and
    // keeps the old text, see SetFromVectorErrors.
    EXPECT_EQ(ERR_NOT_INITIALIZED, oCmd.Set(cString()));
    EXPECT_TRUE(oCmd.GetBuffer().IsEmpty());
    EXPECT_FALSE(oCmd.GetFlag("v"));
    EXPECT_EQ(0u, oCmd.GetValues().GetItemCount());
    EXPECT_TRUE(oCmd.GetProperties().IsEmpty());
    EXPECT_EQ(nullptr, oCmd.GetArgv());
    EXPECT_EQ(0, oCmd.GetArgc());

    // Only white characters: parsed, but no words.
    cCommandLine oBlank(cString("  \t "));
    // Blank text gives the same null vector and zero count as no text.
    EXPECT_EQ(nullptr, oBlank.GetArgv());
    EXPECT_EQ(0, oBlank.GetArgc());
    EXPECT_EQ(0u, oBlank.GetValues().GetItemCount());
}

TEST(CommandLineTest, ArgumentVector)
{
    struct tArgvCase
    {
        const tChar* strText;
        tWords vecArgv;
    };
    // Quotes around a whole word are removed, quotes that begin inside a word stay, as in -name='a
    // b'. A backslash before a quote keeps the quoted word open, and both characters remain in the
    // result: the fourth text gives the two words a \" b and c.
    const tArgvCase aCases[] = {
        {"prog \"my file\" x", {"prog", "my file", "x"}},
        {"  a\tb\r\nc  ", {"a", "b", "c"}},
        {"prog -name='a b'", {"prog", "-name='a b'"}},
        {"\"a \\\" b\" c", {"a \\\" b", "c"}},
        {"word-longer-than-the-sixty-four-characters-held-inside-a-string-object x",
         {"word-longer-than-the-sixty-four-characters-held-inside-a-string-object", "x"}},
    };
    for (const tArgvCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strText);
        const cCommandLine oCmd(cString(sCase.strText));
        EXPECT_EQ(static_cast<tInt>(sCase.vecArgv.size()), oCmd.GetArgc());
        EXPECT_EQ(sCase.vecArgv, ArgvOf(oCmd));
        // Built once, then the same vector.
        EXPECT_EQ(oCmd.GetArgv(), oCmd.GetArgv());
    }
}

TEST(CommandLineTest, NewTextReplacesArgumentVector)
{
    cCommandLine oCmd(cString("one two"));
    // The old count is read first, so the old words are known to have been split before the new
    // text arrives.
    ASSERT_EQ(2, oCmd.GetArgc());
    ASSERT_EQ(ERR_NOERROR, oCmd.Set(cString("three four five")));
    EXPECT_EQ((tWords{"three", "four", "five"}), ArgvOf(oCmd));
    EXPECT_EQ((tWords{"three", "four", "five"}), ToVector(oCmd.GetValues()));
}

TEST(CommandLineTest, SetFromVector)
{
    struct tVectorCase
    {
        std::vector<const tChar*> vecEntries;
        const tChar* strText;
        tWords vecArgv;
    };
    // Each row goes from entries to text and back. An entry with a blank is wrapped in double
    // quotes for the text, and splitting the text removes them again.
    const tVectorCase aCases[] = {
        {{"prog", "my file", "x"}, "prog \"my file\" x", {"prog", "my file", "x"}},
        // Entries with their own quotes are copied unchanged.
        {{"prog", "a='b c'"}, "prog a='b c'", {"prog", "a='b c'"}},
        // A lone quote would swallow the entries behind it: quoted by the other kind.
        {{"prog", "it's", "x"}, "prog \"it's\" x", {"prog", "it's", "x"}},
        // Other white characters and empty entries keep their entry, too.
        {{"prog", "a\tb", "", "z"}, "prog \"a\tb\" \"\" z", {"prog", "a\tb", "", "z"}},
    };
    for (const tVectorCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strText);
        // Copied because the row is const: its data() would give a pointer to const pointers,
        // which does not convert to the type the call takes.
        std::vector<const tChar*> vecEntries = sCase.vecEntries;
        const cCommandLine oCmd(static_cast<int>(vecEntries.size()), vecEntries.data());
        EXPECT_STREQ(sCase.strText, oCmd.GetBuffer().GetPtr());
        EXPECT_EQ(sCase.vecArgv, ArgvOf(oCmd));
    }

    const tChar* aArgv[] = {"prog", "--level=2", "-v", "in put"};
    cCommandLine oCmd;
    ASSERT_EQ(ERR_NOERROR, oCmd.Set(4, aArgv));
    EXPECT_TRUE(oCmd.GetFlag("v"));
    EXPECT_STREQ("2", oCmd.GetProperty("level", "").GetPtr());
    EXPECT_EQ((tWords{"prog", "in put"}), ToVector(oCmd.GetValues()));
    EXPECT_STREQ("in put", oCmd.GetArg(3, "").GetPtr());

    // The object's own vector can be set again.
    ASSERT_EQ(ERR_NOERROR, oCmd.Set(oCmd.GetArgc(), oCmd.GetArgv()));
    // The pointers passed in belonged to the object itself. Set has to finish reading them before
    // it gives up its old text and vector.
    EXPECT_STREQ("prog --level=2 -v \"in put\"", oCmd.GetBuffer().GetPtr());
    EXPECT_EQ(4, oCmd.GetArgc());
}

TEST(CommandLineTest, SetFromVectorErrors)
{
    cCommandLine oCmd(cString("keep -me"));
    EXPECT_EQ(ERR_POINTER, oCmd.Set(2, nullptr));
    EXPECT_STREQ("keep -me", oCmd.GetBuffer().GetPtr());

    const tChar* aArgv[] = {"prog", nullptr, "x"};
    // The null entry comes after a good one, yet nothing of the new vector is taken over: text,
    // flags and words all stay as they were.
    EXPECT_EQ(ERR_POINTER, oCmd.Set(3, aArgv));
    EXPECT_STREQ("keep -me", oCmd.GetBuffer().GetPtr());
    EXPECT_TRUE(oCmd.GetFlag("me"));
    EXPECT_EQ((tWords{"keep", "-me"}), ArgvOf(oCmd));

    // The vector is usable here. A count of zero or less gives the same code as an empty text, not
    // the pointer error.
    EXPECT_EQ(ERR_NOT_INITIALIZED, oCmd.Set(0, aArgv));
    EXPECT_EQ(ERR_NOT_INITIALIZED, oCmd.Set(-1, aArgv));

    // Constructors drop the result and leave an empty command line.
    const cCommandLine oNull(1, nullptr);
    // A constructor returns no code, so the empty buffer is the only sign the caller gets.
    EXPECT_TRUE(oNull.GetBuffer().IsEmpty());
    EXPECT_EQ(0, oNull.GetArgc());
}

TEST(CommandLineTest, CopyAndAssignment)
{
    cCommandLine oSource(cString("prog -v -a=1 value"));
    // Asks for the count before copying, so that a copy which merely shared the source's vector
    // would be caught once the source changes.
    ASSERT_EQ(4, oSource.GetArgc());

    const cCommandLine oCopy(oSource);
    cCommandLine oAssigned(cString("other -w"));
    ASSERT_EQ(2, oAssigned.GetArgc());
    oAssigned = oSource;
    cCommandLine oSet(cString("other"));
    ASSERT_EQ(ERR_NOERROR, oSet.Set(oSource));

    // The source may change afterwards: each copy keeps its own vector.
    oSource.Set(cString("changed"));
    for (const cCommandLine* pCmd : std::vector<const cCommandLine*>{&oCopy, &oAssigned, &oSet})
    {
        EXPECT_STREQ("prog -v -a=1 value", pCmd->GetBuffer().GetPtr());
        EXPECT_TRUE(pCmd->GetFlag("v"));
        // -w came from the text that oAssigned held before; assignment must replace the parsed
        // parts together with the text.
        EXPECT_FALSE(pCmd->GetFlag("w"));
        EXPECT_STREQ("1", pCmd->GetProperty("a", "").GetPtr());
        EXPECT_EQ((tWords{"prog", "value"}), ToVector(pCmd->GetValues()));
        EXPECT_EQ((tWords{"prog", "-v", "-a=1", "value"}), ArgvOf(*pCmd));
    }

    cCommandLine& oSelf = oAssigned;
    // Source and target are one object here. Clearing the target before reading the source would
    // lose the text.
    oAssigned = oSelf;
    EXPECT_EQ(ERR_NOERROR, oAssigned.Set(oSelf));
    EXPECT_STREQ("prog -v -a=1 value", oAssigned.GetBuffer().GetPtr());
    EXPECT_EQ(4, oAssigned.GetArgc());
}

} // namespace

// Entries are joined to one text with quotes where needed, then split again, and must come back
// unchanged. In the rows with a lone quote another entry follows, because an unclosed quote runs
// to the end of the text and would swallow it.
TEST(CommandLineTest, ArgumentVectorSurvivesTheTextRoundTrip)
{
    struct tCase
    {
        const char* strWhat;
        std::vector<const char*> vecArgs;
    };
    const tCase aCases[] = {
        {"plain", {"prog", "my file", "x"}},
        {"own balanced quotes", {"prog", "a='b c'", "x"}},
        {"lone apostrophe", {"prog", "Bob's.dat", "-v"}},
        {"lone double quote", {"prog", "5\"", "-v"}},
        {"apostrophe and blank", {"prog", "Bob's file.dat", "-v"}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strWhat);
        std::vector<const char*> vecArgs = sCase.vecArgs;
        cCommandLine oLine;
        EXPECT_TRUE(oLine.Set(static_cast<int>(vecArgs.size()), vecArgs.data()).IsOk());
        EXPECT_EQ(ArgvOf(oLine), std::vector<std::string>(vecArgs.begin(), vecArgs.end()))
            << "text: " << oLine.GetBuffer().GetPtr();
    }
    // No quoting keeps a blank with a final backslash apart from what follows.
    const char* aArgs[] = {"prog", "my dir\\", "-v"};
    cCommandLine oLine("old");
    // The blank calls for quotes, but the closing quote would then stand right behind the
    // backslash and no longer end the word, so -v would be drawn into it. Set refuses such an
    // entry and keeps the old text.
    EXPECT_EQ(ERR_INVALID_ARG, oLine.Set(3, aArgs));
    EXPECT_STREQ("old", oLine.GetBuffer().GetPtr());
}
