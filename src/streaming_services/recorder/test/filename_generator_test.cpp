/*
 * Checks how a file name generator turns its properties, macros and earlier calls into the names
 * of new, split and temporary recordings. A new name comes from a request or the "filename"
 * property, has its macros resolved and is numbered when taken; it then becomes the base for later
 * splits, so a split before a new name is an error. Most tests set properties through small
 * helpers, ask for names in sequence and compare them with paths in a temporary directory. The
 * failure tests go one step further: after a refused call they ask again, to show that base name
 * and split number stayed where they were.
 */
#include <vexorecorder.h>

#include "support/fake_runtime.h"
#include "support_temp_dir.h"

#include <vexobase/configuration.h>
#include <vexobase/macro_resolver.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/filesystem.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

using vexo::base::ant::IConfiguration;
using vexo::base::ant::set_property;
using vexo::dava::ant::make_object_ptr;
using vexo::recorder::cFileNameGenerator;
using vexo_recorder_test::cTempDir;
using vexo_util::cFilename;
using vexo_util::cString;

std::string Str(const cFilename& strName)
{
    return strName.GetPtr();
}

// The message without the positions that passing a failure upward adds.
std::string Desc(const tResult& oResult)
{
    // A result without a description gives a null pointer, from which a string must not be built.
    const std::string strText = oResult.GetDescription() != nullptr ? oResult.GetDescription() : "";
    // If the marker is absent, find returns npos and substr keeps the whole text, so messages with
    // and without positions can be compared alike.
    return strText.substr(0, strText.find(" [File: "));
}

// The assertion needs a function returning void. On failure it leaves just this helper, while the
// calling test is marked failed and runs on.
void SetFilename(cFileNameGenerator& oGenerator, const std::string& strName)
{
    ASSERT_EQ(set_property<cFilename>(oGenerator, "filename", cFilename(strName.c_str())),
              ERR_NOERROR);
}

// For the properties of string type; the suffix formats are set with it. A format is accepted here
// even if it is invalid and is refused later, when a name is asked for.
void SetText(cFileNameGenerator& oGenerator, const char* strProperty, const char* strValue)
{
    ASSERT_EQ(set_property<cString>(oGenerator, strProperty, cString(strValue)), ERR_NOERROR);
}

// An empty request stands for the configured property. For calls that have to succeed: a failure
// is reported with its message, and the returned text is then of no use.
std::string NewName(cFileNameGenerator& oGenerator, const std::string& strRequested = "")
{
    cFilename strResult;
    const tResult oResult = oGenerator.GetNewFileName(cFilename(strRequested.c_str()), strResult);
    EXPECT_EQ(oResult, ERR_NOERROR) << Desc(oResult);
    return Str(strResult);
}

// The counterpart for splits, valid after a successful NewName on the same generator.
std::string SplitName(cFileNameGenerator& oGenerator, const std::string& strRequested = "")
{
    cFilename strResult;
    const tResult oResult = oGenerator.GetSplitFileName(cFilename(strRequested.c_str()), strResult);
    EXPECT_EQ(oResult, ERR_NOERROR) << Desc(oResult);
    return Str(strResult);
}

// Whether @p strName is @p strDir followed by "/record_", eight digits of the
// date, "_", six digits of the time and ".vexodat".
bool IsRecordName(const std::string& strName, const std::string& strDir)
{
    const std::string strPrefix = strDir + "/record_";
    // Each '#' stands for one digit and other characters for themselves, which makes 23 characters
    // after the prefix.
    const std::string strPattern = "########_######.vexodat";
    // The length is compared first, so the loop below can index the name without going past its
    // end.
    if (strName.size() != strPrefix.size() + strPattern.size() ||
        strName.compare(0, strPrefix.size(), strPrefix) != 0)
    {
        return false;
    }
    for (size_t n = 0; n < strPattern.size(); ++n)
    {
        const char c = strName[strPrefix.size() + n];
        // The condition describes a mismatch: at a '#' that is anything outside '0' to '9',
        // elsewhere any character other than the pattern's.
        if (strPattern[n] == '#' ? (c < '0' || c > '9') : c != strPattern[n])
        {
            return false;
        }
    }
    return true;
}

// Resolves every text with a failure, as a broken system resolver would.
class cFailingMacroResolver : public vexo::dava::catwo::object<vexo::services::ant::IMacroResolver>
{
public:
    // Returns before touching the output string. The code ERR_NOT_FOUND and the text are what the
    // test looks for after the generator has passed the failure on.
    tResult ResolveMacros(const tChar*, vexo::base::ant::IString&&) override
    {
        return tResult(ERR_NOT_FOUND, "macro resolver is broken", __LINE__, __FILE__, __func__);
    }
    tResult RegisterMacro(const tChar*, const tChar*, tUInt32) override { return ERR_NOERROR; }
    tResult UnregisterMacro(const tChar*) override { return ERR_NOERROR; }
    tVoid Clear() override {}
};

// The fallback values given to the lookups differ from the expected defaults, such as false
// against true or "x" against an empty name, so a property that does not exist fails the test
// instead of matching by chance.
TEST(FileNameGeneratorProperties, FourPropertiesWithTheirDefaults)
{
    cFileNameGenerator oGenerator;
    // The properties are read through the configuration interface, as a caller that knows nothing
    // of the generator's own type would do.
    const IConfiguration& oConfiguration = oGenerator;
    using vexo::base::catwo::get_property_by_path;
    EXPECT_EQ(Str(get_property_by_path<cFilename>(oConfiguration, "filename", "x")), "");
    EXPECT_EQ(get_property_by_path<tBool>(oConfiguration, "keep_base_name_on_split", false), true);
    EXPECT_STREQ(
        get_property_by_path<cString>(oConfiguration, "filename_suffix_on_split", "").GetPtr(),
        "_split_%03d");
    EXPECT_STREQ(
        get_property_by_path<cString>(oConfiguration, "filename_suffix_on_collision", "").GetPtr(),
        "_%03d");
    // The path leads to a property below "filename", which carries the filter text for choosing a
    // file.
    EXPECT_STREQ(
        get_property_by_path<cString>(oConfiguration, "filename/#__filename_extension_filter", "")
            .GetPtr(),
        "VEXO DAT files (*.vexodat)");
}

TEST(FileNameGeneratorNames, SplitsNumberFromOneAfterEachNewFile)
{
    cTempDir oDir;
    cFileNameGenerator oGenerator;
    SetFilename(oGenerator, oDir / "rec.vexodat");
    EXPECT_EQ(NewName(oGenerator), oDir / "rec.vexodat");
    EXPECT_EQ(SplitName(oGenerator), oDir / "rec_split_001.vexodat");
    EXPECT_EQ(SplitName(oGenerator), oDir / "rec_split_002.vexodat");
    EXPECT_EQ(SplitName(oGenerator), oDir / "rec_split_003.vexodat");
    // No file was written, so the plain name is free again for the same generator: its own last
    // reservation was that of a split. The new start also sets the split number back, which the
    // next line shows with _001.
    EXPECT_EQ(NewName(oGenerator), oDir / "rec.vexodat");
    EXPECT_EQ(SplitName(oGenerator), oDir / "rec_split_001.vexodat");
}

// A numbered new name becomes the base of the splits that follow, so both suffixes can appear in
// one name.
TEST(FileNameGeneratorNames, CollisionsAndTheBaseOfLaterSplits)
{
    struct tCase
    {
        const char* strTitle;
        std::vector<std::string> vecExisting;
        std::string strName;
        std::string strNew;
        std::string strFirstSplit;
    };
    // In the first case rec and rec_001 exist, the new name is rec_002, and its split adds to
    // that: rec_002_split_001. A name without an extension keeps a trailing dot once a suffix is
    // inserted. In the last case the new name is free but the split is taken, so the collision
    // suffix follows the split suffix.
    const tCase aCases[] = {
        {"two taken",
         {"rec.vexodat", "rec_001.vexodat"},
         "rec.vexodat",
         "rec_002.vexodat",
         "rec_002_split_001.vexodat"},
        {"no extension", {"rec"}, "rec", "rec_001.", "rec_001_split_001."},
        {"a directory of that name", {}, "sub", "sub_001.", "sub_001_split_001."},
        {"a taken split",
         {"rec_split_001.vexodat"},
         "rec.vexodat",
         "rec.vexodat",
         "rec_split_001_001.vexodat"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTitle);
        cTempDir oDir;
        for (const std::string& strExisting : oCase.vecExisting)
        {
            oDir.Touch(strExisting);
        }
        // Made for all cases to keep the loop simple; it matters for the one whose name is "sub",
        // where a directory blocks a name just as a file does.
        std::filesystem::create_directory(oDir / "sub");
        cFileNameGenerator oGenerator;
        SetFilename(oGenerator, oDir / oCase.strName);
        EXPECT_EQ(NewName(oGenerator), oDir / oCase.strNew);
        EXPECT_EQ(SplitName(oGenerator), oDir / oCase.strFirstSplit);
    }
}

// The collision number starts at 1 and rises until a name is free: "rec.vexodat" and
// "rec-1.vexodat" exist, so the result is "rec-2.vexodat". The format's own separator and missing
// zero padding carry over into the name.
TEST(FileNameGeneratorNames, CollisionFreeNameWithCustomSuffix)
{
    cTempDir oDir;
    oDir.Touch("rec.vexodat");
    oDir.Touch("rec-1.vexodat");
    cFileNameGenerator oGenerator;
    SetText(oGenerator, "filename_suffix_on_collision", "-%d");
    EXPECT_EQ(
        Str(oGenerator.CreateCollisionFreeFileName(cFilename((oDir / "rec.vexodat").c_str()))),
        oDir / "rec-2.vexodat");
    // A free name comes back unchanged, without a first number.
    EXPECT_EQ(
        Str(oGenerator.CreateCollisionFreeFileName(cFilename((oDir / "free.vexodat").c_str()))),
        oDir / "free.vexodat");
}

TEST(FileNameGeneratorNames, RequestedNewNamesBecomeAbsoluteRequestedSplitsStayRelative)
{
    cFileNameGenerator oGenerator;
    // The names are appended directly, so the directory text is expected to end with a separator.
    const std::string strCwd = vexo_util::cFileSystem::GetCurDirectory().GetPtr();
    EXPECT_EQ(NewName(oGenerator, "vexorecorder_never_written.vexodat"),
              strCwd + "vexorecorder_never_written.vexodat");
    // The requested split comes back exactly as given, without the directory that the new name
    // above received. It becomes neither the new base nor a counted split, as the next expectation
    // shows.
    EXPECT_EQ(SplitName(oGenerator, "vexorecorder_next_never_written.vexodat"),
              "vexorecorder_next_never_written.vexodat");
    // A requested split restarts nothing: the next suffixed split is the first.
    EXPECT_EQ(SplitName(oGenerator), strCwd + "vexorecorder_never_written_split_001.vexodat");
}

TEST(FileNameGeneratorNames, WithoutKeepingTheBaseEverySplitResolvesThePropertyAgain)
{
    cTempDir oDir;
    cFileNameGenerator oGenerator;
    // With the base name dropped, the property's macros are resolved at the time of each split.
    // Changing the environment variable between the calls makes this visible.
    ASSERT_EQ(set_property<tBool>(oGenerator, "keep_base_name_on_split", false), ERR_NOERROR);
    SetFilename(oGenerator, oDir / "rec_$(VEXORECORDER_TEST_PART).vexodat");
    ::setenv("VEXORECORDER_TEST_PART", "start", 1);
    // The variable holds "start" for this call and is changed afterwards, so a name remembered
    // from here would show up in the split.
    EXPECT_EQ(NewName(oGenerator), oDir / "rec_start.vexodat");
    ::setenv("VEXORECORDER_TEST_PART", "split", 1);
    // The "split" in this name is the variable's new value; no "_split_001" suffix is added.
    EXPECT_EQ(SplitName(oGenerator), oDir / "rec_split.vexodat");
    ::unsetenv("VEXORECORDER_TEST_PART");
}

// No runtime exists in this test, so environment variables, date and time have to be resolved
// without a registered resolver object.
TEST(FileNameGeneratorNames, BuiltInMacrosWithoutAResolverObject)
{
    cTempDir oDir;
    cFileNameGenerator oGenerator;
    ::setenv("VEXORECORDER_TEST_DIR", oDir.Path().c_str(), 1);
    SetFilename(oGenerator, "$(VEXORECORDER_TEST_DIR)/record_$(DATE)_$(TIME).vexodat");
    // The variable may be removed right after this call, because the name is fully resolved by
    // then. The time is that of the call, hence the check by pattern instead of by value.
    const std::string strName = NewName(oGenerator);
    ::unsetenv("VEXORECORDER_TEST_DIR");
    EXPECT_TRUE(IsRecordName(strName, oDir.Path())) << strName;
}

TEST(FileNameGeneratorNames, TheRuntimesResolverObjectResolves)
{
    cTempDir oDir;
    vexo_streaming_test::cFakeRuntime oRuntime;
    // $(VEXO_SESSION_DIR) is known to this object alone, so a right directory in the result proves
    // that the generator asked it. Date and time have to work on this route too.
    const auto pResolver = make_object_ptr<vexo::base::ant::cVEXOMacroResolver>();
    ASSERT_EQ(pResolver->RegisterMacro("VEXO_SESSION_DIR", oDir.Path().c_str(), 0), ERR_NOERROR);
    ASSERT_EQ(oRuntime.AddObject(pResolver, "macro_resolver"), ERR_NOERROR);
    cFileNameGenerator oGenerator;
    SetFilename(oGenerator, "$(VEXO_SESSION_DIR)/record_$(DATE)_$(TIME).vexodat");
    const std::string strName = NewName(oGenerator);
    EXPECT_TRUE(IsRecordName(strName, oDir.Path())) << strName;
}

TEST(FileNameGeneratorFailures, CodesAndTexts)
{
    const std::string strTemporary =
        "The property filename is not set. This is required for file based history mode in "
        "order to create temporary files. If you do not want to or cannot specify the filename "
        "right from the beginning set the filename property to point to a temporary file on the "
        "same filesystem, that you want your final recordings to reside on. The temporary file "
        "will be moved to the final location.";
    // The same text is expected with and without a requested name: the missing start is what
    // counts, not the request.
    const std::string strSplit =
        "split filename requested, altough no filename was requested initially.";
    struct tCase
    {
        const char* strTitle;
        // The lambdas capture nothing and so convert to a plain function pointer. Each gets the
        // fresh generator made in the loop.
        tResult (*fnCall)(cFileNameGenerator&);
        tResult oExpected;
        std::string strMessage;
    };
    const tCase aCases[] = {
        {"new without any name",
         [](cFileNameGenerator& o)
         {
             cFilename s;
             return o.GetNewFileName("", s);
         },
         ERR_INVALID_ARG, "No filename set."},
        {"split before a start",
         [](cFileNameGenerator& o)
         {
             cFilename s;
             return o.GetSplitFileName("", s);
         },
         ERR_INVALID_STATE, strSplit},
        {"split before a start with a name",
         [](cFileNameGenerator& o)
         {
             cFilename s;
             return o.GetSplitFileName("/tmp/next.vexodat", s);
         },
         ERR_INVALID_STATE, strSplit},
        {"temporary without the property",
         [](cFileNameGenerator& o)
         {
             cFilename s;
             return o.GetTemporaryFileName(s);
         },
         ERR_INVALID_ARG, strTemporary},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTitle);
        cFileNameGenerator oGenerator;
        const tResult oResult = oCase.fnCall(oGenerator);
        // The numeric codes are compared, and the text is checked separately with the positions
        // cut off.
        EXPECT_EQ(oResult.GetErrorCode().value, oCase.oExpected.GetErrorCode().value);
        EXPECT_EQ(Desc(oResult), oCase.strMessage);
    }
}

// A suffix format needs a single integer conversion. The call that would use it must fail before
// it changes the base name or the number, so that correcting the property lets the recording go on
// as if nothing had happened.
TEST(FileNameGeneratorFailures, InvalidSuffixFormatsFailAndChangeNothing)
{
    struct tCase
    {
        const char* strProperty;
        const char* strFormat;
    };
    // For both properties: no conversion at all, a string conversion, a conversion that would
    // write to memory, and two conversions where a single number is supplied.
    const tCase aCases[] = {
        {"filename_suffix_on_split", "_old"},     {"filename_suffix_on_split", "%s"},
        {"filename_suffix_on_split", "%n"},       {"filename_suffix_on_split", "%d%d"},
        {"filename_suffix_on_collision", "_old"}, {"filename_suffix_on_collision", "%s"},
        {"filename_suffix_on_collision", "%n"},   {"filename_suffix_on_collision", "%d%d"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string(oCase.strProperty) + " " + oCase.strFormat);
        cTempDir oDir;
        oDir.Touch("rec.vexodat");
        cFileNameGenerator oGenerator;
        SetFilename(oGenerator, oDir / "rec.vexodat");
        // These two calls set the state that has to survive: the base is "rec_001", since
        // "rec.vexodat" exists, and split number 1 is used up.
        EXPECT_EQ(NewName(oGenerator), oDir / "rec_001.vexodat");
        EXPECT_EQ(SplitName(oGenerator), oDir / "rec_001_split_001.vexodat");

        const std::string strMessage =
            std::string("Invalid filename suffix format '") + oCase.strFormat + "'";
        SetText(oGenerator, oCase.strProperty, oCase.strFormat);
        cFilename strResult;
        // A bad collision format fails the split even though the next split name is free, so the
        // format is checked before it is needed.
        tResult oResult = oGenerator.GetSplitFileName("", strResult);
        EXPECT_EQ(oResult, ERR_INVALID_ARG);
        EXPECT_EQ(Desc(oResult), strMessage);
        // New and temporary names add no split suffix, so they are tried with the bad collision
        // format alone.
        if (std::string(oCase.strProperty) == "filename_suffix_on_collision")
        {
            oResult = oGenerator.GetNewFileName("", strResult);
            EXPECT_EQ(oResult, ERR_INVALID_ARG);
            EXPECT_EQ(Desc(oResult), strMessage);
            oResult = oGenerator.GetTemporaryFileName(strResult);
            EXPECT_EQ(oResult, ERR_INVALID_ARG);
            try
            {
                // This method returns the name itself and has no result to hand back, so the
                // failure arrives as a thrown tResult.
                oGenerator.CreateCollisionFreeFileName(cFilename((oDir / "rec.vexodat").c_str()));
                ADD_FAILURE() << "no failure thrown";
            }
            catch (const tResult& oThrown)
            {
                EXPECT_EQ(oThrown, ERR_INVALID_ARG);
                EXPECT_EQ(Desc(oThrown), strMessage);
            }
        }
        // The name is both input and output of AddSuffix and has to be unchanged after a refusal.
        cFilename strSuffixed((oDir / "rec.vexodat").c_str());
        if (std::string(oCase.strProperty) == "filename_suffix_on_split")
        {
            EXPECT_EQ(oGenerator.AddSuffix(oCase.strFormat, strSuffixed, 1), ERR_INVALID_ARG);
            EXPECT_EQ(Str(strSuffixed), oDir / "rec.vexodat");
        }

        // Neither the base name nor the split number moved.
        SetText(oGenerator, oCase.strProperty,
                std::string(oCase.strProperty) == "filename_suffix_on_split" ? "_split_%03d"
                                                                             : "_%03d");
        // Number 2 follows directly on the 1 used above: the refused split consumed nothing. The
        // "rec_001" part shows that the refused new name did not replace the base either.
        EXPECT_EQ(SplitName(oGenerator), oDir / "rec_001_split_002.vexodat");
    }
}

// A resolver that is registered but fails is not replaced by the built-in macros; its code and its
// text reach the caller.
TEST(FileNameGeneratorFailures, AFailingResolverObjectIsPassedUpAndChangesNothing)
{
    cTempDir oDir;
    cFileNameGenerator oStarted;
    SetFilename(oStarted, oDir / "rec.vexodat");
    EXPECT_EQ(NewName(oStarted), oDir / "rec.vexodat");

    // The runtime and its resolver are set up after the call above and before the generator below
    // is asked for a name.
    vexo_streaming_test::cFakeRuntime oRuntime;
    ASSERT_EQ(oRuntime.AddObject(make_object_ptr<cFailingMacroResolver>(), "macro_resolver"),
              ERR_NOERROR);
    cFileNameGenerator oGenerator;
    // The name contains no macro and still goes through the resolver, which is why the following
    // calls fail.
    SetFilename(oGenerator, oDir / "rec.vexodat");
    cFilename strResult;
    EXPECT_EQ(oGenerator.GetNewFileName("", strResult), ERR_NOT_FOUND);
    EXPECT_EQ(oGenerator.GetTemporaryFileName(strResult), ERR_NOT_FOUND);
    // Still no start: the split is refused as before any new file.
    EXPECT_EQ(oGenerator.GetSplitFileName("", strResult), ERR_INVALID_STATE);
    // Called directly to read the message, which the calls above check by code alone.
    cFilename strName("x");
    const tResult oResult = oGenerator.ResolveMacros(strName);
    EXPECT_EQ(oResult, ERR_NOT_FOUND);
    EXPECT_EQ(Desc(oResult), "macro resolver is broken");
}

// A split that fails at its collision format must give its number back, or the sequence of files
// would have a gap.
TEST(FileNameGeneratorFailures, AFailedRequestedSplitKeepsTheNumbering)
{
    cTempDir oDir;
    vexo_streaming_test::cFakeRuntime oRuntime;
    const auto pResolver = make_object_ptr<vexo::base::ant::cVEXOMacroResolver>();
    ASSERT_EQ(oRuntime.AddObject(pResolver, "macro_resolver"), ERR_NOERROR);
    cFileNameGenerator oGenerator;
    SetFilename(oGenerator, oDir / "rec.vexodat");
    EXPECT_EQ(NewName(oGenerator), oDir / "rec.vexodat");
    EXPECT_EQ(SplitName(oGenerator), oDir / "rec_split_001.vexodat");
    oDir.Touch("rec.vexodat");
    // Split 1 is already taken at this point. The bad format makes the attempt at number 2 fail.
    SetText(oGenerator, "filename_suffix_on_collision", "%s");
    cFilename strResult("kept");
    EXPECT_EQ(oGenerator.GetSplitFileName("", strResult), ERR_INVALID_ARG);
    SetText(oGenerator, "filename_suffix_on_collision", "_%03d");
    // With the format restored the result is 002; a number lost in the failed attempt would give
    // 003.
    EXPECT_EQ(SplitName(oGenerator), oDir / "rec_split_002.vexodat");
}

} // namespace
