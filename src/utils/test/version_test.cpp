/*
 * Checks a four-number version object: storage size, access, text output, parsing and comparison.
 * Most tests build plain records with one helper and compare all four getters with another; the
 * text and comparison tests loop over tables and put the current case in the failure trace. Every
 * test creates its own objects, so none depends on the order in which they run.
 */
#include <vexo_util/core/version.h>

#include "result_printer.h"

#include <gtest/gtest.h>

#include <string>

using vexo_util::cString;
using vexo_util::cVersion;
using vexo_util::tVersion;

namespace
{

tVersion Make(tUInt32 nMajor, tUInt32 nMinor, tUInt32 nPatch, tUInt32 nTweak)
{
    return tVersion{nMajor, nMinor, nPatch, nTweak};
}

// Uses non-fatal checks, so one run reports every number that differs. Failures point at these
// lines, which is why looping callers add a trace naming the case.
tVoid ExpectVersion(const cVersion& oVersion, const tVersion& sExpected)
{
    EXPECT_EQ(oVersion.GetMajor(), sExpected.m_ui32MajorVersion);
    EXPECT_EQ(oVersion.GetMinor(), sExpected.m_ui32MinorVersion);
    EXPECT_EQ(oVersion.GetPatch(), sExpected.m_ui32PatchVersion);
    EXPECT_EQ(oVersion.GetTweak(), sExpected.m_ui32TweakVersion);
}

} // namespace

// Fails the build if the class gains a virtual function or a further data member that enlarges it
// beyond the record.
static_assert(sizeof(cVersion) == sizeof(tVersion), "a version holds only its record");
static_assert(sizeof(tVersion) == 16, "four 32-bit numbers");

TEST(Version, ConstructAndAccess)
{
    const cVersion oDefault;
    ExpectVersion(oDefault, Make(0, 0, 0, 0));

    cVersion oVersion(Make(3, 13, 2, 7));
    ExpectVersion(oVersion, Make(3, 13, 2, 7));
    EXPECT_EQ(oVersion.GetVersion().m_ui32MinorVersion, 13u);

    // The setters chain on the same object.
    cVersion& oSame = oVersion.SetMajor(1).SetMinor(2).SetPatch(3).SetTweak(4294967295u);
    EXPECT_EQ(&oSame, &oVersion);
    ExpectVersion(oVersion, Make(1, 2, 3, 4294967295u));
}

TEST(Version, ToStringGivesAllFourNumbers)
{
    struct tCase
    {
        tVersion sVersion;
        const tChar* strExpected;
    };
    const tCase aCases[] = {
        {Make(3, 13, 2, 0), "3.13.2.0"},
        {Make(0, 0, 0, 0), "0.0.0.0"},
        {Make(1, 0, 0, 0), "1.0.0.0"},
        {Make(4294967295u, 10, 100, 1000), "4294967295.10.100.1000"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strExpected);
        // The temporaries live until the end of the full expression, so the pointer stays valid
        // during the comparison.
        EXPECT_STREQ(cVersion(oCase.sVersion).ToString().GetPtr(), oCase.strExpected);
    }
}

TEST(Version, FromStringAccepted)
{
    struct tCase
    {
        const tChar* strText;
        tVersion sExpected;
    };
    // Missing trailing parts become 0, and so does empty text. A leading zero selects octal, so
    // "010" gives 8, while "-1" wraps to 4294967295. Blanks may surround a number, as in " 12
    // .\t3".
    const tCase aCases[] = {
        {"1.2", Make(1, 2, 0, 0)},
        {"1.2.3.4", Make(1, 2, 3, 4)},
        {"7", Make(7, 0, 0, 0)},
        {"", Make(0, 0, 0, 0)},
        {"+5", Make(5, 0, 0, 0)},
        {" 5", Make(5, 0, 0, 0)},
        {"010", Make(8, 0, 0, 0)},
        {"08", Make(0, 0, 0, 0)},
        {" 12 .\t3", Make(12, 3, 0, 0)},
        {"-1", Make(4294967295u, 0, 0, 0)},
        {"3.13.2.0", Make(3, 13, 2, 0)},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strText);
        // Starting from nines proves that omitted parts are overwritten with 0 and not left over.
        cVersion oVersion(Make(9, 9, 9, 9));
        EXPECT_EQ(oVersion.FromString(oCase.strText), ERR_NOERROR);
        ExpectVersion(oVersion, oCase.sExpected);
    }
}

TEST(Version, FromStringRefusedLeavesTheVersionUnchanged)
{
    // Covers a fifth number, empty parts, stray characters and signs without digits. " -1" is
    // refused although "-1" and " 5" are accepted.
    const tChar* aTexts[] = {"1.2.3.4.5", "1..2", "1.2.", ".1", ".", "1.x", "x", "1.2.3.4.", "1 2", "1.-", "0x10", " -1", "1.+"};
    for (const tChar* strText : aTexts)
    {
        SCOPED_TRACE(strText);
        // Four different numbers reveal a partial write: storing the 1 of "1.x" before failing
        // would show.
        cVersion oVersion(Make(9, 8, 7, 6));
        EXPECT_EQ(oVersion.FromString(strText), ERR_UNKNOWN_FORMAT);
        ExpectVersion(oVersion, Make(9, 8, 7, 6));
    }
}

TEST(Version, RoundTrip)
{
    const cVersion oVersion(Make(12, 0, 345, 6));
    cVersion oRead;
    // A fatal check, since comparing after a failed parse would say nothing about the round trip.
    ASSERT_EQ(oRead.FromString(oVersion.ToString()), ERR_NOERROR);
    EXPECT_TRUE(oRead == oVersion);
}

TEST(Version, EqualOnlyWhenAllFourAre)
{
    const cVersion oBase(Make(1, 2, 3, 4));
    EXPECT_TRUE(oBase == cVersion(Make(1, 2, 3, 4)));
    EXPECT_FALSE(oBase != cVersion(Make(1, 2, 3, 4)));
    // Each record differs from the base in one position, so a comparison that skipped a field
    // would fail here.
    const tVersion aOthers[] = {Make(0, 2, 3, 4), Make(1, 0, 3, 4), Make(1, 2, 0, 4), Make(1, 2, 3, 0)};
    for (const tVersion& sOther : aOthers)
    {
        SCOPED_TRACE(cVersion(sOther).ToString().GetPtr());
        EXPECT_FALSE(oBase == cVersion(sOther));
        EXPECT_TRUE(oBase != cVersion(sOther));
    }
}
