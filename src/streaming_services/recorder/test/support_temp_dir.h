// A fresh directory below the system's temporary directory, removed with
// everything in it when the object goes.
#ifndef VEXORECORDER_TEST_SUPPORT_TEMP_DIR_H
#define VEXORECORDER_TEST_SUPPORT_TEMP_DIR_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace vexo_recorder_test
{

class cTempDir
{
public:
    cTempDir()
    {
        std::string strPattern =
            (std::filesystem::temp_directory_path() / "vexorecorder_XXXXXX").string();
        if (::mkdtemp(&strPattern[0]) == nullptr)
        {
            throw std::runtime_error("mkdtemp failed");
        }
        m_strPath = strPattern;
    }
    ~cTempDir()
    {
        std::error_code oError;
        std::filesystem::remove_all(m_strPath, oError);
    }
    cTempDir(const cTempDir&) = delete;
    cTempDir& operator=(const cTempDir&) = delete;

    const std::string& Path() const { return m_strPath; }
    std::string operator/(const std::string& strName) const { return m_strPath + "/" + strName; }

    /// Creates an empty file of that name inside the directory.
    void Touch(const std::string& strName) const { std::ofstream oFile(*this / strName); }

private:
    std::string m_strPath;
};

} // namespace vexo_recorder_test

#endif // VEXORECORDER_TEST_SUPPORT_TEMP_DIR_H
