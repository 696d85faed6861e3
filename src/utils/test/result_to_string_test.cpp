/*
 * Pins the exact text to_string produces for a cResult, down to separators and trailing blanks.
 * Flag combinations and results with missing parts sit in tables beside their expected strings,
 * and the loops pass each row through one helper that calls to_string and copies the characters
 * out. The flag bits are checked against literal numbers first, because the tables build their
 * masks from those numbers. The remaining tests cover the default arguments and texts that must
 * pass through unchanged.
 */
#include <vexo_util/core/result_to_string.h>

#include "result_printer.h"

#include <gtest/gtest.h>

#include <string>

using vexo_util::cResult;
using vexo_util::eResultFormatFlags;
using vexo_util::to_string;

namespace
{

// These masks are plain numbers, not derived from the enum, so renumbering an enumerator fails
// FlagValues instead of silently shifting the table. Each is a separate bit, so an OR stays
// unambiguous: nCode | nName is 3.
constexpr tUInt32 nCode = 1;
constexpr tUInt32 nName = 2;
constexpr tUInt32 nMessage = 4;
constexpr tUInt32 nFile = 8;
constexpr tUInt32 nLine = 16;
constexpr tUInt32 nFunction = 32;

eResultFormatFlags Flags(tUInt32 nFlags)
{
    return static_cast<eResultFormatFlags>(nFlags);
}

std::string Text(const cResult& oResult, tUInt32 nFlags)
{
    // The std::string is built before the full expression ends, so the characters are copied while
    // the object returned by to_string is still alive.
    return to_string(oResult, Flags(nFlags), nullptr).GetPtr();
}

} // namespace

TEST(ResultToString, FlagValues)
{
    EXPECT_EQ(static_cast<tUInt32>(eResultFormatFlags::RFF_DisableNone), 0u);
    EXPECT_EQ(static_cast<tUInt32>(eResultFormatFlags::RFF_DisableErrorCode), nCode);
    EXPECT_EQ(static_cast<tUInt32>(eResultFormatFlags::RFF_DisableErrorString), nName);
    EXPECT_EQ(static_cast<tUInt32>(eResultFormatFlags::RFF_DisableErrorMessage), nMessage);
    EXPECT_EQ(static_cast<tUInt32>(eResultFormatFlags::RFF_DisableFile), nFile);
    EXPECT_EQ(static_cast<tUInt32>(eResultFormatFlags::RFF_DisableLine), nLine);
    EXPECT_EQ(static_cast<tUInt32>(eResultFormatFlags::RFF_DisableFunction), nFunction);
}

TEST(ResultToString, FlagTable)
{
    struct tCase
    {
        tUInt32 nFlags;
        const tChar* strExpected;
    };
    // Leaving out one element can change its neighbours. Without the code the line opens with
    // "Result: ", and without code and name (3) with "Description: ". The "- " goes away with the
    // message. Dropping the function keeps the blank after "[Line: 12]", so those rows end in a
    // space.
    const tCase aCases[] = {
        // How the line begins.
        {0, "Result code '-38 '(ERR_FAILED) - text [File: file] [Line: 12] [Func: func]"},
        {nCode, "Result: ERR_FAILED - text [File: file] [Line: 12] [Func: func]"},
        {nName, "Result code '-38 '- text [File: file] [Line: 12] [Func: func]"},
        {nMessage, "Result code '-38 '(ERR_FAILED) [File: file] [Line: 12] [Func: func]"},
        {nCode | nName, "Description: text [File: file] [Line: 12] [Func: func]"},
        {nCode | nMessage, "Result: ERR_FAILED [File: file] [Line: 12] [Func: func]"},
        {nName | nMessage, "Result code '-38 '[File: file] [Line: 12] [Func: func]"},
        {nCode | nName | nMessage, "[File: file] [Line: 12] [Func: func]"},
        // The position elements are left out independently.
        {nFile, "Result code '-38 '(ERR_FAILED) - text [Line: 12] [Func: func]"},
        {nLine, "Result code '-38 '(ERR_FAILED) - text [File: file] [Func: func]"},
        {nFunction, "Result code '-38 '(ERR_FAILED) - text [File: file] [Line: 12] "},
        {nFile | nLine | nFunction, "Result code '-38 '(ERR_FAILED) - text "},
        {nCode | nName | nMessage | nFile, "[Line: 12] [Func: func]"},
        {nCode | nName | nMessage | nFile | nLine, "[Func: func]"},
        {nCode | nName | nMessage | nFunction, "[File: file] [Line: 12] "},
        {nCode | nName | nMessage | nFile | nLine | nFunction, ""},
        // Bits beyond the six change nothing.
        {64, "Result code '-38 '(ERR_FAILED) - text [File: file] [Line: 12] [Func: func]"},
    };
    const cResult oResult(ERR_FAILED, "text", 12, "file", "func");
    for (const tCase& oCase : aCases)
    {
        // All rows fail at the same line, so the trace adds the flag value that tells them apart.
        SCOPED_TRACE(oCase.nFlags);
        EXPECT_EQ(Text(oResult, oCase.nFlags), oCase.strExpected);
    }
}

TEST(ResultToString, ResultsWithoutDescription)
{
    struct tCase
    {
        const tChar* strTrace;
        cResult oResult;
        const tChar* strExpected;
    };
    // Missing parts keep their frame. A code without a name leaves "()", an empty message leaves
    // two blanks after the dash, and a result built without a position prints line -1 with empty
    // file and function.
    const tCase aCases[] = {
        {"success", cResult(), "Result code '0 '(ERR_NOERROR) - No error occurred [File: ] [Line: -1] [Func: ]"},
        {"bare code", cResult(ERR_POINTER), "Result code '-4 '(ERR_POINTER) -  [File: ] [Line: -1] [Func: ]"},
        {"unnamed code", cResult(-1), "Result code '-1 '() -  [File: ] [Line: -1] [Func: ]"},
        {"positive code", cResult(5), "Result code '5 '() -  [File: ] [Line: -1] [Func: ]"},
        {"unnamed described", cResult(-1, "x", 3, "f", "g"), "Result code '-1 '() - x [File: f] [Line: 3] [Func: g]"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTrace);
        EXPECT_EQ(Text(oCase.oResult, 0), oCase.strExpected);
    }
}

TEST(ResultToString, DefaultsGiveTheFullText)
{
    const cResult oResult(ERR_FAILED, "text", 12, "file", "func");
    // EXPECT_STREQ compares characters; EXPECT_EQ on two character pointers would compare
    // addresses.
    EXPECT_STREQ(to_string(oResult).GetPtr(),
                 "Result code '-38 '(ERR_FAILED) - text [File: file] [Line: 12] [Func: func]");
}

TEST(ResultToString, TextsAreCopiedVerbatim)
{
    // Long texts need more than the first formatting attempt; percent signs
    // in them are not format directives.
    const std::string strLong(300, 'd');
    const cResult oLong(ERR_FAILED, strLong.c_str(), 1, "100% sure %s %d", "f");
    EXPECT_EQ(Text(oLong, 0),
              "Result code '-38 '(ERR_FAILED) - " + strLong + " [File: 100% sure %s %d] [Line: 1] [Func: f]");
}
