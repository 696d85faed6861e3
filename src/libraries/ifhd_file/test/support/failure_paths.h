// Places where file operations fail even for root: a scratch folder, a path
// below a regular file (ENOTDIR) and the device that is always full
// (ENOSPC).
#ifndef IFHD_FILE_TEST_SUPPORT_FAILURE_PATHS_H
#define IFHD_FILE_TEST_SUPPORT_FAILURE_PATHS_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

namespace ifhd_test
{

/// Writes to it fail with ENOSPC; reads deliver zero bytes.
constexpr const char* full_device = "/dev/full";

/// A fresh folder below /tmp (or @p parent), removed with everything in it
/// when the object goes.
class ScratchFolder
{
public:
    explicit ScratchFolder(const std::string& prefix = "ifhd_file",
                           const std::string& parent = "/tmp")
    {
        std::string pattern = parent + "/" + prefix + "_XXXXXX";
        if (::mkdtemp(&pattern[0]) == nullptr)
        {
            throw std::runtime_error("cannot create a folder from " + pattern);
        }
        _path = pattern;
    }

    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }

    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return _path; }

    std::string join(const std::string& name) const { return _path + "/" + name; }

    /// Writes @p content to @p name in the folder; returns the path.
    std::string write(const std::string& name, const std::string& content) const
    {
        const std::string target = join(name);
        std::ofstream stream(target, std::ios::binary | std::ios::trunc);
        stream.write(content.data(), static_cast<std::streamsize>(content.size()));
        if (!stream)
        {
            throw std::runtime_error("cannot write " + target);
        }
        return target;
    }

    /// The content of @p path; empty when it cannot be read.
    static std::string read(const std::string& path)
    {
        std::ifstream stream(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(stream),
                           std::istreambuf_iterator<char>());
    }

    /// A path whose parent is a regular file of the folder: it can be neither
    /// created nor opened, whoever asks.
    std::string pathUnderRegularFile(const std::string& name = "child") const
    {
        return write("regular_file", "not a folder") + "/" + name;
    }

private:
    std::string _path;
};

} // namespace ifhd_test

#endif // IFHD_FILE_TEST_SUPPORT_FAILURE_PATHS_H
