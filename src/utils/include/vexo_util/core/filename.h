// File and directory names: a cString with path operations on top. Every
// operation works on the text alone; only CreateAbsolutePath may read the
// working directory. Both the slash and the backslash are read as
// separators; the slash is the one written.
#ifndef VEXO_UTIL_CORE_FILENAME_H
#define VEXO_UTIL_CORE_FILENAME_H

#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/string_list.h>
#include <vexo_util/core/types.h>

#include <list>
#include <utility>

namespace vexo_util
{

/// A file or directory name.
class cFilename : public cString
{
public:
    static constexpr tChar WINDOWS_SLASH = '\\';
    static constexpr tChar UNIX_SLASH = '/';
    static constexpr tChar NATIVE_SLASH = '/';
    static constexpr tChar ALTERNATIVE_SLASH = '\\';
    static constexpr const tChar* WINDOWS_DOUBLE_SLASH = "\\\\";
    static constexpr const tChar* UNIX_DOUBLE_SLASH = "//";
    static constexpr const tChar* NATIVE_DOUBLE_SLASH = "//";
    static constexpr const tChar* ALTERNATIVE_DOUBLE_SLASH = "\\\\";

    /// The empty name: the result where a name has no such part.
    static const cFilename Empty;

    cFilename();
    cFilename(const cFilename& strFilename);
    cFilename(cFilename&& strFilename);
    cFilename(const cString& strFilename);
    /// A null pointer gives the empty name (also in assignment).
    cFilename(const tChar* strFilename);
    /// A name of exactly this one character.
    cFilename(tChar cChar);
    virtual ~cFilename();

    cFilename& operator=(const cFilename& strFilename);
    cFilename& operator=(cFilename&& strFilename);
    cFilename& operator=(tChar cChar);
    cFilename& operator=(const tChar* strFilename);
    cFilename& operator=(const cString& strFilename);

    /// Empty for the empty name, otherwise "/".
    cFilename GetRoot() const;
    /// The text before the last separator; "/" when that separator is the
    /// first character; ".." for "..", empty when there is no separator.
    cFilename GetPath() const;
    /// The text after the last separator (empty when the name ends with one).
    cString GetName() const;
    /// GetName() cut before its last '.'; empty for dot files.
    cString GetNameWithoutExtension() const;
    /// The text after the last '.' of the whole name, unless that text holds
    /// a separator.
    cString GetExtension() const;
    /// Empty for the empty name, otherwise "/".
    cString GetDrive() const;
    /// '0' for the empty name, otherwise '/'.
    tChar GetDriveLetter() const;
    tBool IsAbsolute() const;
    /// False for the empty name and for names holding ':'.
    tBool IsRelative() const;
    /// The non-empty pieces between separators, in order.
    tVoid SplitPath(cStringList& lstParts) const;

    /// This name relative to the directory @p strBase; a copy of this name
    /// when @p strBase is not absolute or the two share no first directory.
    /// Components compare case-sensitively.
    cFilename CreateRelativePath(const cFilename& strBase) const;
    /// This name made absolute against the directory @p strBase (the
    /// working directory when it is empty, "." or "./" or itself relative)
    /// and cleaned. An absolute name is returned unchanged.
    cFilename CreateAbsolutePath(const cFilename& strBase) const;

    /// Replaces the extension, or appends one; @p strExtension comes without
    /// its dot.
    cFilename& SetExtension(const cString& strExtension);
    cFilename& AppendTrailingSlash();
    /// Removes one final separator.
    cFilename& RemoveTrailingSlash();
    cFilename& MakeForwardSlashes();
    cFilename& MakeBackwardSlashes();
    cFilename& MakeNativeSlashes();
    /// Appends @p strPath with exactly one separator in between, removing at
    /// most one of two meeting separators.
    cFilename& AppendPath(const cFilename& strPath);
    /// Textual clean-up of an absolute name: backslashes become slashes,
    /// "." components and doubled separators go, and each ".." component
    /// removes the one before it (never above the root). A leading "//" is
    /// kept. Names that are not absolute stay unchanged.
    cFilename& CleanPath();

    static tBool IsSlash(tChar cChar);
    /// @p strLeft and @p strRight joined like AppendPath.
    static cFilename JoinPath(const cFilename& strLeft, const cFilename& strRight);

private:
    // Declared for the layout shared by the library's classes; stays empty.
    class cFilenamePrivate;
    d_ptr<cFilename, cFilenamePrivate> _d;
};

/// A directory name; the same value as cFilename, told apart by type.
class cFilepath : public cFilename
{
public:
    template <typename... _ARGS>
    cFilepath(_ARGS&&... oArgs) : cFilename(std::forward<_ARGS>(oArgs)...)
    {
    }

    cFilepath(const cFilepath& strPath) : cFilename(strPath) {}

    virtual ~cFilepath() {}

    cFilepath& operator=(const cFilepath& strPath)
    {
        cFilename::operator=(strPath);
        return *this;
    }

    cFilepath& operator=(cFilepath&& strPath)
    {
        cFilename::operator=(std::move(strPath));
        return *this;
    }
};

typedef std::list<cFilename> cFilenameList;
typedef std::list<cFilepath> cFilepathList;

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_FILENAME_H
