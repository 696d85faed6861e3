// The per-user settings file in a temporary HOME: found, copied, fallen back
// to, deleted, and the thrown results with their codes and texts.
#include <vexotoolsdk/settingsfile_helper.h>
#include <vexotoolsdk_testing/program_runner.h>

#include <vexo_util/core/result.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include <pwd.h>
#include <unistd.h>

namespace
{

using vexo::tool::cSettingsfileHelper;
using vexo::tool::testing::cTemporaryFolder;
using vexo::tool::testing::read_file;
using vexo::tool::testing::write_file;
using vexo_util::cString;
namespace fs = std::filesystem;

/// HOME set for the test, put back afterwards.
class cHomeGuard
{
public:
    // A null strHome removes HOME for the guard's lifetime, while "" sets it to an empty value;
    // the tests need both. Guards may be nested, as each puts back what it found.
    explicit cHomeGuard(const char* strHome)
    {
        const char* const strOld = std::getenv("HOME");
        if (strOld != nullptr)
        {
            // Copied into a string, because the pointer from getenv may become invalid once setenv
            // or unsetenv runs.
            m_strOld = strOld;
        }
        if (strHome != nullptr)
        {
            ::setenv("HOME", strHome, 1);
        }
        else
        {
            ::unsetenv("HOME");
        }
    }
    ~cHomeGuard()
    {
        // An empty optional means HOME was not set before, so it is removed again instead of being
        // left as an empty string.
        if (m_strOld)
        {
            ::setenv("HOME", m_strOld->c_str(), 1);
        }
        else
        {
            ::unsetenv("HOME");
        }
    }

private:
    std::optional<std::string> m_strOld;
};

class SettingsfileHelperTest : public ::testing::Test
{
protected:
    // The initialisers build on each other: the folder gives both paths, and the guard points HOME
    // at one of them. The default file must be written before a test calls Make, since the
    // helper's constructor throws when that file is missing.
    SettingsfileHelperTest()
        : m_strHome(m_oFolder / "home"),
          m_strDefault(m_oFolder / "settings/vexo_configuration_editor.cesettings"),
          m_oHome(m_strHome.c_str())
    {
        fs::create_directories(m_strHome);
        fs::create_directories(m_oFolder / "settings");
        write_file(m_strDefault, "<settings>default</settings>");
    }

    // The expected location, put together here without asking the helper: HOME, then .config, the
    // organisation and the product.
    std::string UserFolder() const
    {
        return m_strHome + "/.config/Vendor/Editor_3.13";
    }
    // The user's file carries the same file name as the default file, only in the user's folder.
    std::string UserFile() const
    {
        return UserFolder() + "/vexo_configuration_editor.cesettings";
    }
    // Gives each caller a new helper on the fixture's default file. The names passed here must
    // match those in UserFolder.
    cSettingsfileHelper Make(cSettingsfileHelper::Mode eMode) const
    {
        return cSettingsfileHelper(m_strDefault.c_str(), "Editor_3.13", "Vendor", eMode);
    }

    // The order of these members matters. They are initialised from top to bottom, each from those
    // above it, and destroyed in reverse, so HOME is put back before the temporary folder goes.
    cTemporaryFolder m_oFolder;
    std::string m_strHome;
    std::string m_strDefault;
    cHomeGuard m_oHome;
};

/// The thrown result of fnCall; fails the test when nothing is thrown.
template <typename tCall>
tResult thrown_by(tCall fnCall)
{
    try
    {
        // Only a tResult is caught. An exception of another type passes through and is reported by
        // GoogleTest as a failure of the test.
        fnCall();
    }
    catch (const tResult& oResult)
    {
        return oResult;
    }
    // ADD_FAILURE marks the test as failed but does not leave it, so a default result is returned
    // and the caller's checks still run.
    ADD_FAILURE() << "nothing thrown";
    return tResult();
}

TEST_F(SettingsfileHelperTest, ExistingUserFileWinsInEitherMode)
{
    fs::create_directories(UserFolder());
    write_file(UserFile(), "<settings>mine</settings>");
    for (cSettingsfileHelper::Mode eMode : {cSettingsfileHelper::UseExisting, cSettingsfileHelper::CopyDefault})
    {
        for (bool bFallback : {true, false})
        {
            SCOPED_TRACE(std::to_string(eMode) + (bFallback ? " fallback" : ""));
            // All four combinations of mode and fallback must give the user's file, since neither
            // setting matters once that file exists.
            EXPECT_STREQ(UserFile().c_str(), Make(eMode).GetOrCreateFile(bFallback).GetPtr());
        }
    }
    // Read after the loop to show that CopyDefault neither overwrote the user's file nor changed
    // the default.
    EXPECT_EQ("<settings>mine</settings>", read_file(UserFile()));
    EXPECT_EQ("<settings>default</settings>", read_file(m_strDefault));
}

TEST_F(SettingsfileHelperTest, UseExistingFallsBackWithoutCreating)
{
    const cSettingsfileHelper oHelper = Make(cSettingsfileHelper::UseExisting);
    // The fallback hands out the path of the default file itself, not of a copy, and leaves HOME
    // without even a .config folder.
    EXPECT_STREQ(m_strDefault.c_str(), oHelper.GetOrCreateFile(true).GetPtr());
    EXPECT_FALSE(fs::exists(m_strHome + "/.config"));

    // The same helper without fallback has nothing to return and throws; the text names the user's
    // file it looked for.
    const tResult oResult = thrown_by([&oHelper] { oHelper.GetOrCreateFile(false); });
    EXPECT_EQ(ERR_FILE_NOT_FOUND, oResult);
    EXPECT_EQ("The file '" + UserFile() + "' does not exist, enable fallback or provide it first",
              std::string(oResult.GetDescription()));
    EXPECT_FALSE(fs::exists(m_strHome + "/.config"));
}

TEST_F(SettingsfileHelperTest, CopyDefaultCreatesTheFoldersAndTheCopy)
{
    const cSettingsfileHelper oHelper = Make(cSettingsfileHelper::CopyDefault);
    // Fallback is off, so a failed copy would throw here instead of being hidden behind the
    // default path. The fixture creates only HOME, so the folders below it have to come from this
    // call.
    EXPECT_STREQ(UserFile().c_str(), oHelper.GetOrCreateFile(false).GetPtr());
    EXPECT_EQ("<settings>default</settings>", read_file(UserFile()));
    // The second call finds the copy, even when the default changed since.
    write_file(m_strDefault, "<settings>newer</settings>");
    EXPECT_STREQ(UserFile().c_str(), oHelper.GetOrCreateFile(false).GetPtr());
    EXPECT_EQ("<settings>default</settings>", read_file(UserFile()));
}

TEST_F(SettingsfileHelperTest, FailedCopyFallsBackOrThrows)
{
    // A file where the organisation's folder belongs: the folders cannot be made.
    fs::create_directories(m_strHome + "/.config");
    write_file(m_strHome + "/.config/Vendor", "in the way");
    const cSettingsfileHelper oHelper = Make(cSettingsfileHelper::CopyDefault);
    EXPECT_STREQ(m_strDefault.c_str(), oHelper.GetOrCreateFile(true).GetPtr());
    const tResult oResult = thrown_by([&oHelper] { oHelper.GetOrCreateFile(false); });
    // The same code as for a missing file, although the default exists here; only the description
    // tells the cases apart. It names the user's folder as the target, not the file.
    EXPECT_EQ(ERR_FILE_NOT_FOUND, oResult);
    EXPECT_EQ("The file '" + m_strDefault + "' could not be copied to '" + UserFolder() + "'",
              std::string(oResult.GetDescription()));
}

TEST_F(SettingsfileHelperTest, MissingDefaultIsThrownAndKeepsTheEarlierValues)
{
    // The detour is there to be cleaned: "settings/../settings/./missing.cesettings" becomes
    // "settings/missing.cesettings", and the error text must show the cleaned form.
    const std::string strMissing = m_oFolder / "settings/../settings/./missing.cesettings";
    const std::string strCleaned = m_oFolder / "settings/missing.cesettings";
    const tResult oConstructed = thrown_by(
        [&strMissing] { cSettingsfileHelper(strMissing.c_str(), "P", "O", cSettingsfileHelper::UseExisting); });
    EXPECT_EQ(ERR_FILE_NOT_FOUND, oConstructed);
    EXPECT_EQ("The file '" + strCleaned + "' does not exist, you must provide a valid file",
              std::string(oConstructed.GetDescription()));
    // The result names the setter even though the constructor was called, so the constructor has
    // to leave this check to SetDefaultFileUrl.
    EXPECT_STREQ("SetDefaultFileUrl", oConstructed.GetFunction());
    EXPECT_GT(oConstructed.GetLine(), 0);
    EXPECT_NE(std::string::npos, std::string(oConstructed.GetFile()).find("settingsfile_helper"));

    cSettingsfileHelper oHelper = Make(cSettingsfileHelper::UseExisting);
    // A rejected path must leave the helper as it was: the earlier default is still reported and
    // still serves as the fallback.
    EXPECT_EQ(ERR_FILE_NOT_FOUND, thrown_by([&] { oHelper.SetDefaultFileUrl(strMissing.c_str()); }));
    EXPECT_STREQ(m_strDefault.c_str(), oHelper.GetDefaultFileUrl().GetPtr());
    EXPECT_STREQ(m_strDefault.c_str(), oHelper.GetOrCreateFile(true).GetPtr());
}

TEST_F(SettingsfileHelperTest, DefaultPathIsCleanedAndMayBeAFolder)
{
    cSettingsfileHelper oHelper = Make(cSettingsfileHelper::UseExisting);
    // The "." and the doubled slash drop out and ".." cancels the first "settings", which leaves
    // exactly m_strDefault.
    oHelper.SetDefaultFileUrl((m_oFolder / "settings/.//../settings/vexo_configuration_editor.cesettings").c_str());
    EXPECT_STREQ(m_strDefault.c_str(), oHelper.GetDefaultFileUrl().GetPtr());
    // A folder is accepted as well, so the setter must check that the path exists, not that it is
    // a regular file. The fallback then returns the folder's path.
    oHelper.SetDefaultFileUrl((m_oFolder / "settings").c_str());
    EXPECT_STREQ((m_oFolder / "settings").c_str(), oHelper.GetDefaultFileUrl().GetPtr());
    EXPECT_STREQ((m_oFolder / "settings").c_str(), oHelper.GetOrCreateFile(true).GetPtr());
}

TEST_F(SettingsfileHelperTest, AccessorsAndTheUserFolder)
{
    cSettingsfileHelper oHelper = Make(cSettingsfileHelper::UseExisting);
    EXPECT_STREQ("Editor_3.13", oHelper.GetProductName().GetPtr());
    EXPECT_STREQ("Vendor", oHelper.GetOrganisationName().GetPtr());
    EXPECT_EQ(cSettingsfileHelper::UseExisting, oHelper.GetMode());
    EXPECT_STREQ(UserFolder().c_str(), oHelper.GetUserHome().GetPtr());
    oHelper.SetProductName("Other");
    oHelper.SetOrganisationName("Org");
    oHelper.SetMode(cSettingsfileHelper::CopyDefault);
    EXPECT_EQ(cSettingsfileHelper::CopyDefault, oHelper.GetMode());
    // The user's folder follows the names set last, so it must not be kept from construction.
    EXPECT_STREQ((m_strHome + "/.config/Org/Other").c_str(), oHelper.GetUserHome().GetPtr());
}

TEST_F(SettingsfileHelperTest, HomeFromTheAccountOrEmpty)
{
    const cSettingsfileHelper oHelper = Make(cSettingsfileHelper::UseExisting);
    {
        // Nested inside the fixture's guard: at the end of this block HOME points to the temporary
        // folder again. The helper was built before the change, so it has to look up HOME on each
        // call.
        const cHomeGuard oUnset(nullptr);
        const struct passwd* pEntry = ::getpwuid(::getuid());
        ASSERT_NE(nullptr, pEntry);
        const std::string strAccount = pEntry->pw_dir;
        // The slash is added only when needed: an account folder "/" gives
        // "/.config/Vendor/Editor_3.13", while "/home/user" needs a separator before ".config".
        EXPECT_STREQ((strAccount + (strAccount == "/" ? "" : "/") + ".config/Vendor/Editor_3.13").c_str(),
                     oHelper.GetUserHome().GetPtr());
    }
    {
        const cHomeGuard oEmpty("");
        // An empty HOME counts as set, so the account's folder is not used and the result is a
        // relative path without a leading slash.
        EXPECT_STREQ(".config/Vendor/Editor_3.13", oHelper.GetUserHome().GetPtr());
    }
}

TEST_F(SettingsfileHelperTest, DeleteFileIfExists)
{
    const cSettingsfileHelper oHelper = Make(cSettingsfileHelper::CopyDefault);
    // Nothing has been created yet; deleting a file that does not exist is no error.
    EXPECT_NO_THROW(oHelper.DeleteFileIfExists());
    oHelper.GetOrCreateFile(false);
    ASSERT_TRUE(fs::exists(UserFile()));
    EXPECT_NO_THROW(oHelper.DeleteFileIfExists());
    EXPECT_FALSE(fs::exists(UserFile()));
    EXPECT_TRUE(fs::exists(m_strDefault));

    // A folder in the file's place that holds something cannot be deleted.
    fs::create_directories(UserFile() + "/inside");
    // The path now exists as a folder that is not empty, so the removal fails and must be thrown,
    // unlike the absent file above. The checks ask only for a failed result and the start of the
    // text, not for a particular code.
    const tResult oResult = thrown_by([&oHelper] { oHelper.DeleteFileIfExists(); });
    EXPECT_TRUE(oResult.IsFailed());
    EXPECT_NE(std::string::npos,
              std::string(oResult.GetDescription()).find("The file '" + UserFile() + "' could not be deleted"))
        << oResult.GetDescription();
    EXPECT_STREQ("DeleteFileIfExists", oResult.GetFunction());
}

} // namespace
