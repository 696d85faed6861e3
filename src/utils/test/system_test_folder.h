// A fresh folder under /tmp for one test, removed with everything in it.
#ifndef VEXO_UTIL_TEST_SYSTEM_TEST_FOLDER_H
#define VEXO_UTIL_TEST_SYSTEM_TEST_FOLDER_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

// Every path handed out is built by Join from m_strPath, which is set once in the constructor. It
// stays empty when no folder was made, and the destructor then removes nothing.
class cSystemTestFolder
{
public:
    cSystemTestFolder()
    {
        // mkdtemp writes the chosen name over the six X characters, so this must be a writable
        // array and not a pointer to a literal.
        char aTemplate[] = "/tmp/vexo_system_test_XXXXXX";
        const char* strPath = mkdtemp(aTemplate);
        EXPECT_NE(strPath, nullptr);
        if (strPath != nullptr)
        {
            // Physical path: programs report their folder resolved.
            m_strPath = std::filesystem::canonical(strPath).string();
        }
    }

    ~cSystemTestFolder()
    {
        if (!m_strPath.empty())
        {
            // The overload with an error code does not throw. An exception leaving a destructor
            // would end the whole test program.
            std::error_code oError;
            std::filesystem::remove_all(m_strPath, oError);
        }
    }

    cSystemTestFolder(const cSystemTestFolder&) = delete;
    cSystemTestFolder& operator=(const cSystemTestFolder&) = delete;

    const std::string& Path() const { return m_strPath; }

    std::string Join(const std::string& strName) const { return m_strPath + "/" + strName; }

    /// Writes @p strText to @p strName; @p bExecutable makes it a program.
    std::string Write(const std::string& strName, const std::string& strText,
                      bool bExecutable = false) const
    {
        const std::string strFile = Join(strName);
        {
            // The inner scope closes the stream, so the text is flushed before the mode changes
            // and before a caller reads or runs the file.
            std::ofstream oStream(strFile, std::ios::binary | std::ios::trunc);
            oStream << strText;
        }
        if (bExecutable)
        {
            chmod(strFile.c_str(), 0755);
        }
        return strFile;
    }

    std::string Read(const std::string& strName) const
    {
        // A file that cannot be opened reads as an empty string.
        std::ifstream oStream(Join(strName), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(oStream),
                           std::istreambuf_iterator<char>());
    }

    // exists follows links, so a dangling link counts as absent.
    bool Exists(const std::string& strName) const { return std::filesystem::exists(Join(strName)); }

private:
    std::string m_strPath;
};

#endif // VEXO_UTIL_TEST_SYSTEM_TEST_FOLDER_H
