// The path of a file with every link resolved, for telling files apart
// whatever the text that names them.
#ifndef VEXOCEINIT_SRC_CANONICAL_PATH_H
#define VEXOCEINIT_SRC_CANONICAL_PATH_H

#include <filesystem>
#include <string>
#include <system_error>

namespace vexo
{
namespace model
{
namespace detail
{

/// Links of the existing part resolved, "." and ".." removed; the text
/// itself when the path cannot be examined.
inline std::string CanonicalPath(const std::string& strPath)
{
    std::error_code oError;
    const std::filesystem::path oCanonical = std::filesystem::weakly_canonical(strPath, oError);
    return oError ? strPath : oCanonical.string();
}

} // namespace detail
} // namespace model
} // namespace vexo

#endif // VEXOCEINIT_SRC_CANONICAL_PATH_H
