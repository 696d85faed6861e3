#include <ku_util/filesystem/path.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{

using ku_util::filesystem::Path;
using ku_util::filesystem::PathException;

std::string text(const Path& path)
{
    return path;
}

template <typename Call>
void expectPathException(Call call, const std::string& message)
{
    try
    {
        call();
        ADD_FAILURE() << "no exception, expected \"" << message << "\"";
    }
    catch (const PathException& error)
    {
        EXPECT_EQ(std::string(error.what()), message);
    }
}

TEST(PathNormalisation, StoresForwardSlashesWithoutRunsOrTrailingSlash)
{
    struct Case
    {
        const char* input;
        const char* stored;
    };
    const Case cases[] = {
        {"", ""},
        {"a", "a"},
        {"a//b/", "a/b"},
        {"a\\b", "a/b"},
        {"a\\\\b\\", "a/b"},
        {"a/\\/b", "a/b"},
        {"/", "/"},
        {"\\", "/"},
        {"//", "/"},
        {"////", "/"},
        {"//srv//x", "//srv/x"},
        {"\\\\srv\\share\\", "//srv/share"},
        {"///srv", "//srv"},
        {"/usr//lib/", "/usr/lib"},
        {"C:\\dir\\file.txt", "C:/dir/file.txt"},
        {"./a/../b", "./a/../b"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(text(Path(c.input)), c.stored);
        EXPECT_EQ(text(Path(std::string(c.input))), c.stored);
        Path set("x");
        EXPECT_TRUE(set.setPath(c.input));
        EXPECT_EQ(text(set), c.stored);
    }
    EXPECT_TRUE(Path(static_cast<const char*>(nullptr)).isEmpty());
}

TEST(PathElements, RootParentLastElementAndExtension)
{
    struct Case
    {
        const char* path;
        const char* root;
        const char* parent;
        const char* last;
        const char* extension;
    };
    const Case cases[] = {
        {"", "", "", "", ""},
        {"/", "/", "/", "", ""},
        {"a", "", "", "a", ""},
        {"a/b", "", "a", "b", ""},
        {"/a", "/", "", "a", ""},
        {"/a/b.txt", "/", "/a", "b.txt", "txt"},
        {"/usr//lib/", "/", "/usr", "lib", ""},
        {"C:\\dir\\file.txt", "C:", "C:/dir", "file.txt", "txt"},
        {"C:", "C:", "C:", "", ""},
        {"C:/x", "C:", "C:", "x", ""},
        {"//srv", "/", "//srv", "", ""},
        {"//srv/share", "//srv", "//srv", "share", ""},
        {"//srv/share/x.y", "//srv", "//srv/share", "x.y", "y"},
        {"a/b.tar.gz", "", "a", "b.tar.gz", "gz"},
        {"a.d/b", "", "a.d", "b", ""},
        {".profile", "", "", ".profile", "profile"},
        {"a/b.", "", "a", "b.", ""},
        {"src/x/y.cpp", "", "src/x", "y.cpp", "cpp"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        const Path path(c.path);
        EXPECT_EQ(text(path.getRoot()), c.root);
        EXPECT_EQ(text(path.getParent()), c.parent);
        EXPECT_EQ(text(path.getLastElement()), c.last);
        EXPECT_EQ(path.getExtension(), c.extension);
    }
}

TEST(PathAbsolute, FollowsTheRoot)
{
    struct Case
    {
        const char* path;
        bool absolute;
    };
    const Case cases[] = {
        {"/", true},    {"/a/b", true}, {"//srv", true}, {"//srv/x", true},
        {"C:", true},   {"C:x", true},  {"a", false},    {"./a", false},
        {"a/b", false}, {"..", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        const Path path(c.path);
        EXPECT_EQ(path.isAbsolute(), c.absolute);
        EXPECT_EQ(path.isRelative(), !c.absolute);
        EXPECT_FALSE(path.isEmpty());
    }
}

TEST(PathAbsolute, EmptyPathIsNeither)
{
    const Path empty;
    EXPECT_TRUE(empty.isEmpty());
    const std::string message = "Empty path is neither relative nor absolute";
    expectPathException([&] { empty.isAbsolute(); }, message);
    expectPathException([&] { empty.isRelative(); }, message);
    // It is a runtime_error for callers that do not know the type.
    EXPECT_THROW(empty.isRelative(), std::runtime_error);
}

TEST(PathModify, ReplaceExtension)
{
    struct Case
    {
        const char* path;
        const char* extension;
        const char* expected;
    };
    const Case cases[] = {
        {"a.txt", "md", "a.md"},
        {"a.txt", "", "a."},
        {"a.", "md", "a.md"},
        {"a", "md", "a.md"},
        {"/a/b.tar.gz", "bz2", "/a/b.tar.bz2"},
        {"a.d/b", "x", "a.d/b.x"},
        {"//srv/x", "md", "//srv/x.md"},
        {"", "md", ""},
        {"/", "md", "/"},
        {"C:", "md", "C:"},
        {"//srv", "md", "//srv"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.path) + " with " + c.extension);
        Path path(c.path);
        EXPECT_EQ(&path.replaceExtension(c.extension), &path);
        EXPECT_EQ(text(path), c.expected);
    }
}

TEST(PathModify, RemoveLastElement)
{
    struct Case
    {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"", ""},          {"a", ""},         {"C:", "C:"},        {"/", "/"},
        {"//srv", "//srv"}, {"/a", ""},        {"/a/b", "/a"},      {"a/b/c", "a/b"},
        {"C:/x", "C:"},    {"//srv/x", "//srv"}, {"C:x", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        Path path(c.path);
        EXPECT_EQ(&path.removeLastElement(), &path);
        EXPECT_EQ(text(path), c.expected);
    }
}

TEST(PathModify, ClearEmptiesThePath)
{
    Path path("/a/b");
    EXPECT_EQ(&path.Clear(), &path);
    EXPECT_TRUE(path.isEmpty());
}

TEST(PathAppend, AddsRelativePathsBelow)
{
    struct Case
    {
        const char* path;
        const char* other;
        const char* expected;
    };
    const Case cases[] = {
        {"a", "b", "a/b"},
        {"", "b", "b"},
        {"/", "b", "/b"},
        {"a", "", "a"},
        {"/a", "b/c", "/a/b/c"},
        {"C:", "x", "C:/x"},
        {"//srv", "x", "//srv/x"},
        {"a", "../b", "a/../b"}, // not resolved
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.path) + " + " + c.other);
        Path path(c.path);
        EXPECT_EQ(&path.append(Path(c.other)), &path);
        EXPECT_EQ(text(path), c.expected);
        EXPECT_EQ(text(Path(c.path) + Path(c.other)), c.expected);
    }
}

TEST(PathAppend, RefusesAbsolutePaths)
{
    for (const char* other : {"/b", "C:x", "//srv/x", "//srv"})
    {
        SCOPED_TRACE(other);
        Path path("a");
        expectPathException([&] { path.append(Path(other)); }, "path is absolute");
        EXPECT_EQ(text(path), "a");

        const Path left("a");
        EXPECT_TRUE((left + Path(other)).isEmpty());
        EXPECT_EQ(text(left), "a");
    }
}

TEST(PathCanonical, ResolvesDotElements)
{
    struct Case
    {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"", ""},
        {"/", "/"},
        {"a/b", "a/b"},
        {"a/./b", "a/b"},
        {"a/.", "a"},
        {"/.", ""},
        {"./a", "./a"},
        {".", "."},
        {"./a/.", "./a"},
        {"/a/b/..", "/a"},
        {"a/b/c/../../d", "a/d"},
        {"a/b/../c/./d", "a/c/d"},
        {"/a/../b/../c", "/c"},
        {"../a", "../a"},
        {"..", ".."},
        {"../../a/..", "../.."},
        {"/../a", "/a"},
        {"/../..", ""},
        {"a/..", ""},
        {"/x/..", ""},
        {"//srv/a/..", "//srv"},
        {"//srv/..", "//srv"},
        {"C:/a/..", "C:"},
        {"C:/../b", "C:/b"},
        // Climbing above the first element of a relative path keeps the
        // "..", so the result stays relative.
        {"a/../../c", "../c"},
        {"a/b/../../c", "c"},
        // Only whole "." and ".." elements count.
        {"a/b.", "a/b."},
        {"a/..b/c", "a/..b/c"},
        {"a/.../..", "a"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        Path path(c.path);
        EXPECT_EQ(&path.makeCanonical(), &path);
        EXPECT_EQ(text(path), c.expected);
    }

    Path joined = Path("/a/b") + Path("../c");
    EXPECT_EQ(text(joined.makeCanonical()), "/a/c");
}

TEST(PathText, ToStringPicksTheSeparator)
{
    const Path path("C:\\dir\\file.txt");
    EXPECT_EQ(path.toString(Path::PS_ForwardSlash), "C:/dir/file.txt");
    EXPECT_EQ(path.toString(Path::PS_Native), "C:/dir/file.txt");
    EXPECT_EQ(path.toString(Path::PS_BackwardSlash), "C:\\dir\\file.txt");
    // Any value other than the two forward ones gives backslashes.
    EXPECT_EQ(path.toString(static_cast<Path::PathSeparator>(7)), "C:\\dir\\file.txt");
    EXPECT_EQ(Path::PS_ForwardSlash, 0u);
    EXPECT_EQ(Path::PS_BackwardSlash, 1u);
    EXPECT_EQ(Path::PS_Native, 2u);
}

TEST(PathCompare, ComparesStoredTextsCaseSensitively)
{
    EXPECT_TRUE(Path("a") == Path("a/"));
    EXPECT_TRUE(Path("a\\b") == Path("a/b"));
    EXPECT_FALSE(Path("a") == Path("A"));
    EXPECT_TRUE(Path("a") != Path("A"));
    EXPECT_FALSE(Path("a") != Path("a//"));
    EXPECT_TRUE(Path() == Path(""));
}

TEST(PathCopy, CopiesAreIndependent)
{
    Path original("/a/b");
    Path copy(original);
    copy.append(Path("c"));
    EXPECT_EQ(text(original), "/a/b");
    EXPECT_EQ(text(copy), "/a/b/c");

    Path assigned;
    assigned = original;
    original.Clear();
    EXPECT_EQ(text(assigned), "/a/b");

    Path& same = assigned;
    assigned = same;
    EXPECT_EQ(text(assigned), "/a/b");
}

} // namespace
