// Path value of the newer library: one normalised text with '/' as
// separator, and the element-wise operations on it.
//
// Stored texts hold no backslash, no run of '/' except a leading "//" (a
// network path) and no trailing '/' unless the whole text is "/". A text
// with ':' is drive-style: its root reaches up to the first ':'.
// Independent of the older library's file names, which normalise otherwise.
#ifndef KU_UTIL_FILESYSTEM_PATH_H
#define KU_UTIL_FILESYSTEM_PATH_H

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace ku_util
{
namespace filesystem
{

class PathException : public std::runtime_error
{
public:
    explicit PathException(const std::string& message);
};

class Path
{
public:
    enum PathSeparator : uint32_t
    {
        PS_ForwardSlash = 0,
        PS_BackwardSlash = 1,
        PS_Native = 2
    };

    Path();
    Path(const Path& other);
    Path(const std::string& path);
    /// A null text gives an empty path.
    Path(const char* path);
    ~Path();

    Path& operator=(const Path& other);

    operator std::string() const;
    /// PS_BackwardSlash gives every '/' as a backslash; the other values give
    /// the stored text.
    std::string toString(PathSeparator separator) const;

    /// Stores the text normalised; always true.
    bool setPath(const std::string& path);

    /// Adds other below this path (not normalised again). Throws
    /// PathException ("path is absolute") when other has a root.
    Path& append(const Path& other);

    Path getRoot() const;
    Path getParent() const;
    Path getLastElement() const;
    /// The text after the last '.' of the last element, without the dot.
    std::string getExtension() const;

    Path& replaceExtension(const std::string& extension);
    Path& removeLastElement();
    /// Resolves "." and ".." elements; a path that resolves to nothing
    /// becomes empty.
    Path& makeCanonical();

    /// Both throw PathException for an empty path.
    bool isAbsolute() const;
    bool isRelative() const;
    bool isEmpty() const;
    Path& Clear();

private:
    class Implementation;
    std::unique_ptr<Implementation> _impl;

    friend bool operator==(const Path& lhs, const Path& rhs);
};

/// Character-wise, case-sensitive comparison of the stored texts.
bool operator==(const Path& lhs, const Path& rhs);
bool operator!=(const Path& lhs, const Path& rhs);
/// lhs with rhs appended; the empty path when rhs is absolute.
Path operator+(const Path& lhs, const Path& rhs);

} // namespace filesystem
} // namespace ku_util

#endif // KU_UTIL_FILESYSTEM_PATH_H
