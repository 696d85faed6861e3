// The example files the tests work on: those that git tracks below
// examples/ (outside a git checkout, the fixed list of examples/CMakeLists.txt),
// copied into a fresh temporary folder, so that nothing a user's run left
// beside them (logs, data directories) reaches a test.
#ifndef EXAMPLES_TEST_EXAMPLE_COPY_H
#define EXAMPLES_TEST_EXAMPLE_COPY_H

#include "test_folder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace example_test
{

typedef std::vector<std::string> tFiles;

/// The folders below examples/ that hold example files.
inline const tFiles& example_folders()
{
    static const tFiles s_vecFolders = {"addons/", "ddl/", "formats/", "plugindescriptions/",
                                        "sessions/"};
    return s_vecFolders;
}

inline bool in_example_folder(const std::string& strFile)
{
    for (const std::string& strFolder : example_folders())
    {
        if (strFile.compare(0, strFolder.size(), strFolder) == 0)
        {
            return true;
        }
    }
    return false;
}

/// The fixed list of examples/CMakeLists.txt, sorted.
inline tFiles listed_files()
{
    tFiles vecFiles;
    std::istringstream oList(EXAMPLE_FILES);
    std::string strFile;
    while (std::getline(oList, strFile, '|'))
    {
        if (!strFile.empty())
        {
            vecFiles.push_back(strFile);
        }
    }
    std::sort(vecFiles.begin(), vecFiles.end());
    return vecFiles;
}

/**
 * The example files that git tracks and that are there, sorted; false when
 * examples/ is not in a git checkout (or git is not there, or tracks
 * nothing of it).
 */
inline bool git_files(tFiles& vecFiles)
{
    vecFiles.clear();
    const std::string strCommand =
        "git -C '" EXAMPLES_SOURCE_DIR "' ls-files -z --cached -- . 2>/dev/null";
    FILE* pPipe = ::popen(strCommand.c_str(), "r");
    if (pPipe == nullptr)
    {
        return false;
    }
    std::string strOutput;
    char aBuffer[4096];
    std::size_t nRead = 0;
    while ((nRead = std::fread(aBuffer, 1, sizeof(aBuffer), pPipe)) > 0)
    {
        strOutput.append(aBuffer, nRead);
    }
    if (::pclose(pPipe) != 0)
    {
        return false;
    }
    std::size_t nFrom = 0;
    for (std::size_t nEnd = strOutput.find('\0'); nEnd != std::string::npos;
         nFrom = nEnd + 1, nEnd = strOutput.find('\0', nFrom))
    {
        const std::string strFile = strOutput.substr(nFrom, nEnd - nFrom);
        // a file deleted but not yet staged is gone from the tree
        if (in_example_folder(strFile) && vexo_test::PathExists(EXAMPLES_SOURCE_DIR "/" + strFile))
        {
            vecFiles.push_back(strFile);
        }
    }
    std::sort(vecFiles.begin(), vecFiles.end());
    return !vecFiles.empty();
}

/// The example files the tests take: git's, else the fixed list.
inline tFiles tracked_files()
{
    tFiles vecFiles;
    return git_files(vecFiles) ? vecFiles : listed_files();
}

/// The tracked example files copied into a fresh temporary folder, with
/// the folders below examples/ as they are.
class cExampleCopy
{
public:
    explicit cExampleCopy(const std::string& strPrefix = "examples") : m_oDir(strPrefix)
    {
        for (const std::string& strFile : tracked_files())
        {
            const std::filesystem::path oTarget(m_oDir.Join(strFile));
            std::error_code oError;
            std::filesystem::create_directories(oTarget.parent_path(), oError);
            std::filesystem::copy_file(EXAMPLES_SOURCE_DIR "/" + strFile, oTarget, oError);
            EXPECT_FALSE(oError) << strFile << ": " << oError.message();
        }
    }

    const vexo_test::cTestFolder& Folder() const { return m_oDir; }

    /// The absolute path of @p strName (relative to examples/) in the copy.
    std::string Path(const std::string& strName) const { return m_oDir.Join(strName); }

    bool Exists(const std::string& strName) const { return m_oDir.Exists(strName); }

    std::string Read(const std::string& strName) const { return m_oDir.Read(strName); }

private:
    vexo_test::cTestFolder m_oDir;
};

} // namespace example_test

#endif
