/*
 * Checks how file names and paths are taken apart, joined, cleaned and made absolute or relative,
 * purely as text except where the working directory is needed. Tables of input and expected output
 * drive the tests, and B turns the '|' in their entries into backslashes before the text reaches
 * cFilename. Methods that change a name in place are also checked for returning the same object,
 * so that calls can be chained. WorkingDirectory supplies the anchor for the cases in which
 * CreateAbsolutePath gets no absolute base.
 */
#include <vexo_util/core/filename.h>

#include "result_printer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <list>
#include <string>
#include <type_traits>
#include <vector>

using vexo_util::cFilename;
using vexo_util::cFilenameList;
using vexo_util::cFilepath;
using vexo_util::cFilepathList;
using vexo_util::cString;
using vexo_util::cStringList;

static_assert(std::is_base_of<cString, cFilename>::value, "a file name is a string");
static_assert(std::is_base_of<cFilename, cFilepath>::value, "a path is a file name");
static_assert(std::has_virtual_destructor<cFilename>::value, "virtual destructor");
static_assert(std::has_virtual_destructor<cFilepath>::value, "virtual destructor");
// Callers may rely on the full interface of std::list, so swapping in another container must fail
// at compile time.
static_assert(std::is_same<cFilenameList, std::list<cFilename>>::value, "standard list");
static_assert(std::is_same<cFilepathList, std::list<cFilepath>>::value, "standard list");

namespace
{

const char* const BS = "\\";

// Texts with backslashes are written with '|' in the tables.
std::string B(const char* strText)
{
    // The swap keeps the length: "C:|dir|f" becomes C:\dir\f, while forward slashes pass through.
    // A real '|' can therefore not appear in a table entry.
    std::string strResult(strText);
    for (char& c : strResult)
    {
        if (c == '|')
        {
            c = '\\';
        }
    }
    return strResult;
}

struct tTextCase
{
    const char* strInput;
    const char* strExpected;
};

struct tTwoTextCase
{
    const char* strFirst;
    const char* strSecond;
    const char* strExpected;
};

std::string WorkingDirectory()
{
    // getcwd fails when the path and its terminator do not fit into the buffer. EXPECT_NE is used
    // because ASSERT_NE returns without a value, which does not compile in a function that returns
    // a string.
    char aBuffer[4096];
    EXPECT_NE(::getcwd(aBuffer, sizeof(aBuffer)), nullptr);
    return aBuffer;
}

} // namespace

TEST(FilenameTest, ConstantsAndEmpty)
{
    EXPECT_EQ(cFilename::WINDOWS_SLASH, '\\');
    // The native slash is the forward one, so these expectations hold for a Unix build, yet
    // IsSlash accepts both styles.
    EXPECT_EQ(cFilename::UNIX_SLASH, '/');
    EXPECT_EQ(cFilename::NATIVE_SLASH, '/');
    EXPECT_EQ(cFilename::ALTERNATIVE_SLASH, '\\');
    EXPECT_TRUE(cFilename::Empty.IsEmpty());
    EXPECT_TRUE(cFilename::IsSlash('/'));
    EXPECT_TRUE(cFilename::IsSlash('\\'));
    EXPECT_FALSE(cFilename::IsSlash(':'));
    // The terminator is not a slash, so code that looks at the last position of a text cannot
    // mistake its end for a separator.
    EXPECT_FALSE(cFilename::IsSlash('\0'));
}

TEST(FilenameTest, ConstructionAndAssignment)
{
    EXPECT_TRUE(cFilename().IsEmpty());
    EXPECT_STREQ(cFilename('x').GetPtr(), "x");
    EXPECT_STREQ(cFilename("a/b").GetPtr(), "a/b");
    EXPECT_STREQ(cFilename(cString("a/b")).GetPtr(), "a/b");
    // A null pointer counts as an empty name. The cast gives the argument the type const char*, so
    // that this constructor is the one chosen.
    EXPECT_TRUE(cFilename(static_cast<const char*>(nullptr)).IsEmpty());

    cFilename strName("first");
    cFilename strCopy(strName);
    EXPECT_STREQ(strCopy.GetPtr(), "first");
    cFilename strMoved(std::move(strCopy));
    EXPECT_STREQ(strMoved.GetPtr(), "first");

    // Going through a reference keeps the self-assignment from drawing a compiler warning. The
    // text must survive it.
    cFilename& strSelf = strName;
    strName = strSelf;
    EXPECT_STREQ(strName.GetPtr(), "first");
    // From here one object goes through the assignments in turn, so each result also shows that
    // the text before it was replaced as a whole.
    strName = 'c';
    EXPECT_STREQ(strName.GetPtr(), "c");
    strName = "text";
    EXPECT_STREQ(strName.GetPtr(), "text");
    strName = cString("string");
    EXPECT_STREQ(strName.GetPtr(), "string");
    strName = cFilename("moved");
    EXPECT_STREQ(strName.GetPtr(), "moved");
    // Assigning null empties a name that held "moved" just before, in line with construction from
    // null.
    strName = static_cast<const char*>(nullptr);
    EXPECT_TRUE(strName.IsEmpty());

    // Longer than the in-object buffer of the string.
    const std::string strLong(300, 'x');
    cFilename strLongName(strLong.c_str());
    EXPECT_EQ(strLongName.GetLength(), 300u);
    EXPECT_EQ(cFilename(strLongName).GetLength(), 300u);
}

TEST(FilenameTest, FilepathBehavesLikeFilename)
{
    // The inherited operations must work on a cFilepath too: "/dir/sub" splits at its last slash
    // into "/dir" and "sub".
    cFilepath strDefault;
    EXPECT_TRUE(strDefault.IsEmpty());
    cFilepath strFromText("/dir/sub");
    cFilepath strFromString(cString("/dir"));
    EXPECT_STREQ(strFromText.GetPtr(), "/dir/sub");
    EXPECT_STREQ(strFromString.GetPtr(), "/dir");
    cFilepath strCopy(strFromText);
    EXPECT_STREQ(strCopy.GetPtr(), "/dir/sub");
    strDefault = strFromString;
    EXPECT_STREQ(strDefault.GetPtr(), "/dir");
    strDefault = cFilepath("/moved");
    EXPECT_STREQ(strDefault.GetPtr(), "/moved");
    strDefault = "/text";
    EXPECT_STREQ(strDefault.GetPtr(), "/text");
    EXPECT_STREQ(strFromText.GetPath().GetPtr(), "/dir");
    EXPECT_STREQ(strFromText.GetName().GetPtr(), "sub");
}

TEST(FilenameTest, GetPath)
{
    // The path is what stands before the last slash of either style, without that slash. A
    // trailing slash is itself the last one, so "a/b/" gives "a/b" and not "a". A name directly
    // below the root gives "/", even when it was written with a backslash. ".." gives itself, but
    // "." gives an empty path.
    const tTextCase aCases[] = {
        {"", ""},
        {"/", "/"},
        {"|x", "/"},
        {"..", ".."},
        {".", ""},
        {"file.txt", ""},
        {"a/b/", "a/b"},
        {"/a", "/"},
        {"a/", "a"},
        {"/a/b/c.txt", "/a/b"},
        {"a|b/c", "a|b"},
        {"a/b|c", "a/b"},
        {"C:|dir|f", "C:|dir"},
    };
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strInput);
        EXPECT_EQ(std::string(cFilename(B(oCase.strInput).c_str()).GetPath().GetPtr()),
                  B(oCase.strExpected));
    }
}

TEST(FilenameTest, NamePartsAndExtension)
{
    struct tCase
    {
        const char* strInput;
        const char* strName;
        const char* strNameWithoutExtension;
        const char* strExtension;
    };
    // The name starts after the last slash, and the extension after the last dot within that name.
    // Hence "dir.d/file" has no extension, "a.tar.gz" has only "gz", and ".bashrc" is all
    // extension with an empty base. "file." loses its dot in the base name although its extension
    // is empty.
    const tCase aCases[] = {
        {"", "", "", ""},
        {"a", "a", "a", ""},
        {"a/b/", "", "", ""},
        {"a|b", "b", "b", ""},
        {"/x/y.txt", "y.txt", "y", "txt"},
        {".bashrc", ".bashrc", "", "bashrc"},
        {"a.b.c", "a.b.c", "a.b", "c"},
        {"a.tar.gz", "a.tar.gz", "a.tar", "gz"},
        {"dir.d/file", "file", "file", ""},
        {"dir.d|file", "file", "file", ""},
        {"file.", "file.", "file", ""},
        {"x/.profile", ".profile", "", "profile"},
    };
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strInput);
        const cFilename strName(B(oCase.strInput).c_str());
        // The expected parts contain no slashes, so they are compared without going through B.
        EXPECT_STREQ(strName.GetName().GetPtr(), oCase.strName);
        EXPECT_STREQ(strName.GetNameWithoutExtension().GetPtr(), oCase.strNameWithoutExtension);
        EXPECT_STREQ(strName.GetExtension().GetPtr(), oCase.strExtension);
    }
}

TEST(FilenameTest, SetExtension)
{
    // The text after the name's last dot is replaced, and a dot is put in whatever the argument
    // holds. So an empty extension leaves "a.", and ".x" gives "a..x" with two dots. Callers pass
    // the extension without its dot. A dot in a directory name does not count, which is why
    // "dir.d/file" grows to "dir.d/file.x".
    const tTwoTextCase aCases[] = {
        {"dir.d/file", "x", "dir.d/file.x"},
        {"a.txt", "x", "a.x"},
        {"", "x", ".x"},
        {"a.tar.gz", "zip", "a.tar.zip"},
        {".profile", "x", ".x"},
        {"a.txt", "", "a."},
        {"a.txt", ".x", "a..x"},
        {"noext", "dat", "noext.dat"},
        {"dir.d|file", "x", "dir.d|file.x"},
    };
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(std::string(oCase.strFirst) + " + " + oCase.strSecond);
        cFilename strName(B(oCase.strFirst).c_str());
        cFilename& strReturned = strName.SetExtension(oCase.strSecond);
        EXPECT_EQ(&strReturned, &strName);
        EXPECT_EQ(std::string(strName.GetPtr()), B(oCase.strExpected));
    }
}

TEST(FilenameTest, AbsoluteRelativeRootAndDrive)
{
    struct tCase
    {
        const char* strInput;
        bool bAbsolute;
        bool bRelative;
    };
    // IsRelative is not the negation of IsAbsolute. An empty name and the names with a colon in
    // second place, "c:/x" and "x:", are neither, so code that branches on one of the two needs an
    // answer for that third group.
    const tCase aCases[] = {
        {"", false, false},   {"c:/x", false, false}, {"x:", false, false},
        {"|x", true, false},  {"/x", true, false},    {"/", true, false},
        {"x/y", false, true}, {".", false, true},     {"../x", false, true},
    };
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strInput);
        const cFilename strName(B(oCase.strInput).c_str());
        EXPECT_EQ(strName.IsAbsolute(), oCase.bAbsolute);
        EXPECT_EQ(strName.IsRelative(), oCase.bRelative);
    }

    EXPECT_TRUE(cFilename().GetRoot().IsEmpty());
    EXPECT_TRUE(cFilename().GetDrive().IsEmpty());
    // The letter for an empty name is the digit character '0', not a terminator.
    EXPECT_EQ(cFilename().GetDriveLetter(), '0');
    // Any root, drive or letter asked of this relative name is still the Unix root, so a non-empty
    // root does not prove that a name is absolute.
    const cFilename strAny("relative/x");
    EXPECT_STREQ(strAny.GetRoot().GetPtr(), "/");
    EXPECT_STREQ(strAny.GetDrive().GetPtr(), "/");
    EXPECT_EQ(strAny.GetDriveLetter(), '/');
}

TEST(FilenameTest, SplitPath)
{
    struct tCase
    {
        const char* strInput;
        std::vector<std::string> vecExpected;
    };
    // Empty components are dropped, so "/a//b/" yields just "a" and "b". The leading slash leaves
    // no trace either, which makes the parts of "/a" and "a" alike.
    const tCase aCases[] = {
        {"", {}},
        {"/", {}},
        {"/a//b/", {"a", "b"}},
        {"a|b/c", {"a", "b", "c"}},
        {"single", {"single"}},
    };
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strInput);
        cStringList lstParts;
        // This entry must be gone afterwards: SplitPath replaces the content of the list instead
        // of adding to it.
        lstParts.Append("left over");
        cFilename(B(oCase.strInput).c_str()).SplitPath(lstParts);
        std::vector<std::string> vecParts;
        for (const auto& strPart : lstParts)
        {
            vecParts.push_back(strPart.GetPtr());
        }
        EXPECT_EQ(vecParts, oCase.vecExpected);
    }
}

TEST(FilenameTest, TrailingSlashesAndSlashStyles)
{
    // A slash is added only if the name does not end in one of either style, so "a|" stays as it
    // is. An empty name becomes "/", which turns it into the root.
    const tTextCase aAppend[] = {{"", "/"}, {"a", "a/"}, {"a/", "a/"}, {"a|", "a|"}, {"/", "/"}};
    for (const auto& oCase : aAppend)
    {
        SCOPED_TRACE(oCase.strInput);
        cFilename strName(B(oCase.strInput).c_str());
        EXPECT_EQ(&strName.AppendTrailingSlash(), &strName);
        EXPECT_EQ(std::string(strName.GetPtr()), B(oCase.strExpected));
    }
    // Exactly one slash is removed, so "a//" keeps one. The root loses its only slash and becomes
    // empty, so callers that may hold "/" have to expect an empty name.
    const tTextCase aRemove[] = {{"a//", "a/"}, {"/", ""}, {"a", "a"}, {"a|", "a"}, {"", ""}};
    for (const auto& oCase : aRemove)
    {
        SCOPED_TRACE(oCase.strInput);
        cFilename strName(B(oCase.strInput).c_str());
        EXPECT_EQ(&strName.RemoveTrailingSlash(), &strName);
        EXPECT_EQ(std::string(strName.GetPtr()), B(oCase.strExpected));
    }

    // Each conversion below works on a temporary copy, so strMixed keeps its mixture for the next
    // one.
    cFilename strMixed(B("|a/b|c").c_str());
    EXPECT_STREQ(cFilename(strMixed).MakeForwardSlashes().GetPtr(), "/a/b/c");
    EXPECT_STREQ(cFilename(strMixed).MakeNativeSlashes().GetPtr(), "/a/b/c");
    EXPECT_EQ(std::string(cFilename(strMixed).MakeBackwardSlashes().GetPtr()),
              std::string(BS) + "a" + BS + "b" + BS + "c");
}

TEST(FilenameTest, AppendPathAndJoinPath)
{
    // Where the two parts meet, one slash is added if there is none, and one is dropped if both
    // sides bring one. Further slashes stay: "a//" and "//b" have four between them and give
    // "a///b". If both sides bring one, the left one is kept, so "a|" with "|b" stays a backslash.
    // An empty side yields the other side unchanged, without an added slash.
    const tTwoTextCase aCases[] = {
        {"", "b", "b"},     {"", "/b", "/b"},    {"a", "", "a"},      {"a", "b", "a/b"},
        {"a/", "b", "a/b"}, {"a", "/b", "a/b"},  {"a/", "/b", "a/b"}, {"a//", "//b", "a///b"},
        {"a|", "b", "a|b"}, {"a|", "|b", "a|b"}, {"/", "x", "/x"},
    };
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(std::string(oCase.strFirst) + " + " + oCase.strSecond);
        const cFilename strLeft(B(oCase.strFirst).c_str());
        const cFilename strRight(B(oCase.strSecond).c_str());
        // AppendPath changes its object while JoinPath returns a new name, so the first works on a
        // copy and strLeft stays intact for the second.
        cFilename strAppended(strLeft);
        EXPECT_EQ(&strAppended.AppendPath(strRight), &strAppended);
        EXPECT_EQ(std::string(strAppended.GetPtr()), B(oCase.strExpected));
        EXPECT_EQ(std::string(cFilename::JoinPath(strLeft, strRight).GetPtr()),
                  B(oCase.strExpected));
    }
}

TEST(FilenameTest, CleanPath)
{
    // For absolute names, "." components and repeated slashes disappear, ".." takes the component
    // before it along, and backslashes become forward slashes. The ending matters: "/a/b/." keeps
    // a trailing slash, while "/a/b/.." gives "/a" without one. A double slash at the very start
    // is kept.
    const tTextCase aCases[] = {
        {"/a/./b", "/a/b"},
        {"/a/././b", "/a/b"},
        {"/a//b", "/a/b"},
        {"/a///b//", "/a/b/"},
        {"/a/b/.", "/a/b/"},
        {"/.", "/"},
        {"/", "/"},
        {"/a/b/../c", "/a/c"},
        {"/a/b/..", "/a"},
        {"/a/b/../", "/a/"},
        {"/a/b/./../c", "/a/c"},
        {"/a/b/c/../../d", "/a/d"},
        {"|a|.|b", "/a/b"},
        {"/a|b/..|c", "/a/c"},
        {"//srv/a/../b", "//srv/b"},
        // Only a whole ".." component names the parent.
        {"/a/..b", "/a/..b"},
        {"/a/...", "/a/..."},
        {"/a/..x/../y", "/a/y"},
        {"/a/.hidden", "/a/.hidden"},
        // Nothing climbs above the root.
        {"/a/..", "/"},
        {"/a/../", "/"},
        {"/..", "/"},
        {"/../x", "/x"},
        {"/a/../..", "/"},
        {"/a/../../b/./c", "/b/c"},
        // Names that are not absolute are left alone.
        {"", ""},
        {"a/../b", "a/../b"},
        {"a|.|b", "a|.|b"},
        {"c:|x", "c:|x"},
    };
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strInput);
        cFilename strName(B(oCase.strInput).c_str());
        EXPECT_EQ(&strName.CleanPath(), &strName);
        EXPECT_EQ(std::string(strName.GetPtr()), B(oCase.strExpected));
    }
}

TEST(FilenameTest, CreateAbsolutePath)
{
    // A relative name is joined to the base and the result is cleaned, so "../../../x" against
    // "/a/b" stops at the root and gives "/x". An absolute name comes back untouched, not even
    // cleaned, as "/abs/./x" shows.
    const tTwoTextCase aCases[] = {
        {"x", "/base", "/base/x"},
        {"x/../y", "/base/", "/base/y"},
        {"/abs/./x", "/base", "/abs/./x"},
        {"|abs", "/base", "|abs"},
        {"", "/base", "/base"},
        {"./x", "/base/sub/..", "/base/x"},
        {"../../../x", "/a/b", "/x"},
        {"c:x", "/base", "/base/c:x"},
    };
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(std::string(oCase.strFirst) + " against " + oCase.strSecond);
        const cFilename strName(B(oCase.strFirst).c_str());
        EXPECT_EQ(std::string(strName.CreateAbsolutePath(cFilename(oCase.strSecond)).GetPtr()),
                  B(oCase.strExpected));
    }

    // The working directory stands in for empty, "." and "./" and is the
    // anchor of a relative base.
    cFilename strCwd(WorkingDirectory().c_str());
    // The added slash lets the expected texts be built by plain concatenation, and it adds no
    // second one if the working directory is the root.
    strCwd.AppendTrailingSlash();
    const std::string strExpected = std::string(strCwd.GetPtr()) + "x";
    for (const char* strBase : {"", ".", "./"})
    {
        SCOPED_TRACE(strBase);
        EXPECT_EQ(std::string(cFilename("x").CreateAbsolutePath(cFilename(strBase)).GetPtr()),
                  strExpected);
    }
    EXPECT_EQ(std::string(cFilename("x").CreateAbsolutePath(cFilename("rel/dir")).GetPtr()),
              std::string(strCwd.GetPtr()) + "rel/dir/x");

    // Passing the object as its own base returns it unchanged: it is neither anchored at the
    // working directory nor cleaned.
    cFilename strSelf("self/../name");
    EXPECT_STREQ(strSelf.CreateAbsolutePath(strSelf).GetPtr(), "self/../name");
}

TEST(FilenameTest, CreateRelativePath)
{
    // The shared leading components are dropped, then each remaining base component costs one
    // "..". For "/a/b/c/d" against "/a/x/y" only "a" is shared, so "x" and "y" give "../.." and
    // "b/c/d" follows. A trailing slash on the base counts as one more level, so "/a/b/c" against
    // "/a/b/" gives "../c", while equal paths still give ".".
    const tTwoTextCase aCases[] = {
        {"/a/b/c.txt", "/a/b", "./c.txt"},
        {"/a/b/c.txt", "/a/x", "../b/c.txt"},
        {"/a", "/a/b", ".."},
        {"/a/b", "/a/b", "."},
        {"/a/b/c", "/a/b/", "../c"},
        {"/a/b", "/a/b/", "."},
        {"/a/b/c/d", "/a/x/y", "../../b/c/d"},
        // No shared first directory: no relative form.
        {"/home/x", "/mnt/y", "/home/x"},
        // Components compare case-sensitively.
        {"/a/B/c", "/a/b", "../B/c"},
        {"/A/b", "/a/b", "/A/b"},
        {"a/b", "/x", "../../a/b"},
        // A base that is not absolute gives the name unchanged.
        {"/a/b", "a", "/a/b"},
        {"/a/b", "", "/a/b"},
        {"|a|b|c", "|a|b", "./c"},
    };
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(std::string(oCase.strFirst) + " relative to " + oCase.strSecond);
        const cFilename strName(B(oCase.strFirst).c_str());
        const cFilename strBase(B(oCase.strSecond).c_str());
        EXPECT_EQ(std::string(strName.CreateRelativePath(strBase).GetPtr()), B(oCase.strExpected));
    }

    // The same object as base returns the name unchanged, whereas a separate base with equal text
    // gives ".", as in the table.
    cFilename strSelf("/a/b");
    EXPECT_STREQ(strSelf.CreateRelativePath(strSelf).GetPtr(), "/a/b");
}
