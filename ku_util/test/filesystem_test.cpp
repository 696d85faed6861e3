// File-system functions over a scratch directory: attributes of files,
// directories, devices and pipes; reading, writing and listing; creating,
// renaming and removing trees with links in them.
//
// CI runs as root, where access(W_OK) grants even 0444 files; expectations
// of the read-only bit follow geteuid(). Listings are in the C locale's
// order (the program never calls setlocale).
#include <ku_util/filesystem/filesystem.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

namespace fs = ku_util::filesystem;
using fs::Path;

// Each test gets two fresh directories from mkdtemp, so tests cannot see each other's files. Work
// happens below _root, while _outside holds keep.txt, whose survival shows that a removal stopped
// at a link. TearDown clears both through fs::remove, which is itself under test here, so a broken
// remove also leaves directories behind in /tmp.
class FileSystem : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X in place with the name it chose, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/ku_util_fs_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        _root = pattern;
        // Link targets outside the tree that a removal must not touch.
        char outside[] = "/tmp/ku_util_fs_outside_XXXXXX";
        ASSERT_NE(::mkdtemp(outside), nullptr);
        _outside = outside;
        write(_outside + "/keep.txt", "keep");
    }
    void TearDown() override
    {
        fs::remove(Path(_root));
        fs::remove(Path(_outside));
    }

    // The name may contain slashes: at("a/b/c") gives a path three levels below the root. Nothing
    // is created.
    std::string at(const std::string& name) const { return _root + "/" + name; }

    // Goes through a plain stream and not through fs::writeTextFile, so the set-up does not rest
    // on a function under test. An existing file is truncated, which lets a test reuse one name
    // for several contents.
    static void write(const std::string& path, const std::string& text)
    {
        std::ofstream file(path, std::ios::binary);
        file << text;
    }

    std::string _root;
    std::string _outside;
};

TEST_F(FileSystem, AttributesOfEachKind)
{
    write(at("file"), "x");
    write(at("readonly"), "x");
    ASSERT_EQ(::chmod(at("readonly").c_str(), 0444), 0);
    ASSERT_EQ(::mkdir(at("dir").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0644), 0);
    ASSERT_EQ(::symlink(at("dir").c_str(), at("link_to_dir").c_str()), 0);
    ASSERT_EQ(::symlink(at("missing").c_str(), at("dangling").c_str()), 0);
    const bool root = ::geteuid() == 0;

    struct Case
    {
        std::string path;
        int32_t attributes;
        bool exists, is_file, is_directory;
    };
    // Links are followed: a dangling one looks exactly like a missing path (-1), and one to a
    // directory looks like that directory. An attribute value of 0 is a valid answer, a plain
    // writable file, so a caller has to test for -1 and not for zero. isFile holds for the pipe
    // and the device too: in these rows it is true for whatever exists and is no directory.
    const Case cases[] = {
        {at("missing"), -1, false, false, false},
        {at("dangling"), -1, false, false, false},
        {at("file"), 0, true, true, false},
        {at("readonly"), root ? 0 : fs::AttributeReadOnly, true, true, false},
        {at("dir"), fs::AttributeDirectory, true, false, true},
        {at("link_to_dir"), fs::AttributeDirectory, true, false, true},
        {at("fifo"), fs::AttributeSpecial | fs::AttributePipe, true, true, false},
        {"/dev/null", fs::AttributeSpecial | fs::AttributeCharacterDevice, true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(fs::GetFSAttributes(Path(c.path)), c.attributes);
        EXPECT_EQ(fs::exists(Path(c.path)), c.exists);
        EXPECT_EQ(fs::isFile(Path(c.path)), c.is_file);
        EXPECT_EQ(fs::isDirectory(Path(c.path)), c.is_directory);
    }
    EXPECT_EQ(fs::getTempDirectory(), Path("/tmp"));
}

TEST_F(FileSystem, ReadTextLinesCutsAtEveryLineBreak)
{
    struct Case
    {
        const char* name;
        std::string content;
        std::vector<std::string> lines;
    };
    // CR LF counts as one break, a lone CR or LF as one each, and text after the last break is a
    // line even when empty. So "\n\r\n\r" is cut at LF, CR LF and CR: three breaks, four empty
    // lines. In "x\r\r\ny" the first CR stands alone and the second pairs with the LF, which
    // leaves one empty line between x and y. Empty content gives no line at all.
    const Case cases[] = {
        {"mixed breaks", "a\r\nb\rc\n", {"a", "b", "c", ""}},
        {"no break", "a", {"a"}},
        {"empty", "", {}},
        {"empty lines", "\n\r\n\r", {"", "", "", ""}},
        {"CR before LF once", "x\r\r\ny", {"x", "", "y"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        write(at("lines"), c.content);
        // The old element must be gone afterwards: the lines replace the vector's content and are
        // not appended to it.
        std::vector<std::string> lines = {"old"};
        EXPECT_EQ(fs::readTextLines(Path(at("lines")), lines), fs::StatusOk);
        EXPECT_EQ(lines, c.lines);
    }
    // When the file cannot be opened, the caller's vector stays as it was.
    std::vector<std::string> kept = {"kept"};
    EXPECT_EQ(fs::readTextLines(Path(at("missing")), kept), fs::StatusOpenFailed);
    EXPECT_EQ(kept, std::vector<std::string>{"kept"});
}

TEST_F(FileSystem, ReadAndWriteText)
{
    // The length is given because the text holds a NUL: 3 + 1 + 3 + 2 = 9 bytes. Built from the
    // literal alone, the string would end after "bin". The CR LF must come back as two bytes as
    // well.
    const std::string bytes("bin\0ary\r\n", 9);
    EXPECT_EQ(fs::writeTextFile(Path(at("data")), bytes), fs::StatusOk);
    std::string text = "old";
    EXPECT_EQ(fs::readTextFile(Path(at("data")), text), fs::StatusOk);
    EXPECT_EQ(text, bytes);
    // Five bytes over the earlier nine: the write has to truncate, or "ry\r\n"-like remains of the
    // old content would follow "short".
    EXPECT_EQ(fs::writeTextFile(Path(at("data")), "short"), fs::StatusOk);
    EXPECT_EQ(fs::readTextFile(Path(at("data")), text), fs::StatusOk);
    EXPECT_EQ(text, "short");

    std::string unchanged = "unchanged";
    EXPECT_EQ(fs::readTextFile(Path(at("missing")), unchanged), fs::StatusOpenFailed);
    EXPECT_EQ(unchanged, "unchanged");
    // An empty source is a success with empty text, unlike the missing file above, which fails and
    // leaves the string alone.
    EXPECT_EQ(fs::readTextFile(Path("/dev/null"), text), fs::StatusOk);
    EXPECT_EQ(text, "");
    // Writing does not create missing parent directories; that is left to createDirectory.
    EXPECT_EQ(fs::writeTextFile(Path(at("no/such/file")), "x"), fs::StatusOpenFailed);
}

// Opening /dev/full works and writing to it fails for lack of space, so the expected status is
// StatusIoError and not StatusOpenFailed. A writer that looked at its stream only before closing
// it would report success here.
TEST_F(FileSystem, WriteReportsAFullDevice)
{
    // The bytes fit the stream's buffer; the device refuses them on close.
    EXPECT_EQ(fs::writeTextFile(Path("/dev/full"), "lost"), fs::StatusIoError);
}

TEST_F(FileSystem, ReadKeepsOnlyTheBytesThereAre)
{
    // Files of sysfs report a size of 4096 and hold fewer bytes, as a file
    // that shrank after its size was taken.
    const std::string path = "/sys/kernel/mm/transparent_hugepage/enabled";
    struct stat status;
    // The test needs a file whose reported size is known to be too large. Where the kernel does
    // not offer one, it is skipped and not failed.
    if (::stat(path.c_str(), &status) != 0 || status.st_size != 4096)
    {
        GTEST_SKIP() << "no sysfs file that reports more than it holds";
    }
    std::ifstream file(path, std::ios::binary);
    // Reading up to the end of the stream ignores the reported size and so gives the true content
    // to compare with.
    const std::string expected((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    ASSERT_LT(expected.size(), 4096u);
    std::string text;
    EXPECT_EQ(fs::readTextFile(Path(path), text), fs::StatusOk);
    EXPECT_EQ(text, expected);
    // A buffer sized to the reported 4096 bytes and not cut to what was read would end in NUL
    // bytes.
    EXPECT_EQ(text.find('\0'), std::string::npos);
}

TEST_F(FileSystem, EnumDirectoryListsInNameOrder)
{
    for (const char* file : {"b.txt", "a", "x:y"})
    {
        write(at(file), "");
    }
    ASSERT_EQ(::mkdir(at("c").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(at("B").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0644), 0);

    struct Case
    {
        int flags;
        std::vector<std::string> names;
    };
    // Names sort by byte value, so "B" (0x42) comes before "a" (0x61). The pipe appears in no row,
    // although isFile is true for a pipe: ListFiles is narrower than isFile. Without any flag the
    // listing succeeds and is empty.
    const Case cases[] = {
        {fs::ListFiles | fs::ListDirectories, {"B", "a", "b.txt", "c", "x:y"}},
        {fs::ListFiles, {"a", "b.txt", "x:y"}},
        {fs::ListDirectories, {"B", "c"}},
        {0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        std::vector<Path> entries = {Path("stale")};
        ASSERT_EQ(fs::enumDirectory(Path(_root), entries, c.flags), fs::StatusOk);
        std::vector<std::string> expected;
        for (const std::string& name : c.names)
        {
            // Entries come back as the directory's path joined with the name, not as bare names.
            expected.push_back(at(name));
        }
        std::vector<std::string> listed;
        for (const Path& entry : entries)
        {
            listed.push_back(entry.toString(Path::PS_Native));
        }
        EXPECT_EQ(listed, expected);
    }
    // A failed listing still empties the vector, unlike readTextLines, which keeps the old content
    // on failure.
    std::vector<Path> entries = {Path("stale")};
    EXPECT_EQ(fs::enumDirectory(Path(at("a")), entries, fs::ListFiles), fs::StatusInvalidPath);
    EXPECT_TRUE(entries.empty());
}

// "a" exists beforehand, so one call has to step over it and create both b and c. A directory that
// is already there counts as success, while a file in its place, or as a parent, is a failure.
TEST_F(FileSystem, CreateDirectoryMakesMissingParents)
{
    ASSERT_EQ(::mkdir(at("a").c_str(), 0755), 0);
    EXPECT_TRUE(fs::createDirectory(Path(at("a/b/c"))));
    EXPECT_TRUE(fs::isDirectory(Path(at("a/b"))));
    EXPECT_TRUE(fs::isDirectory(Path(at("a/b/c"))));
    EXPECT_TRUE(fs::createDirectory(Path(at("a/b"))));
    write(at("file"), "");
    EXPECT_FALSE(fs::createDirectory(Path(at("file"))));
    EXPECT_FALSE(fs::createDirectory(Path(at("file/below"))));
}

TEST_F(FileSystem, RemoveTakesLinksAsLinks)
{
    ASSERT_TRUE(fs::createDirectory(Path(at("tree/sub/deeper"))));
    write(at("tree/sub/file"), "x");
    write(at("tree/top"), "x");
    ASSERT_EQ(::mkfifo(at("tree/sub/pipe").c_str(), 0644), 0);
    // If the removal descended through this link, it would delete keep.txt in the other directory.
    ASSERT_EQ(::symlink(_outside.c_str(), at("tree/sub/link_to_outside").c_str()), 0);
    // exists() is false for this link, yet it still occupies its directory. A removal that asked
    // exists() first would pass over it and then find the directory not empty.
    ASSERT_EQ(::symlink(at("nowhere").c_str(), at("tree/dangling").c_str()), 0);

    EXPECT_TRUE(fs::remove(Path(at("tree"))));
    EXPECT_FALSE(fs::exists(Path(at("tree"))));
    EXPECT_TRUE(fs::isFile(Path(_outside + "/keep.txt")));

    // A link at the top goes; its target stays.
    ASSERT_EQ(::symlink(_outside.c_str(), at("top_link").c_str()), 0);
    EXPECT_TRUE(fs::remove(Path(at("top_link"))));
    EXPECT_TRUE(fs::isFile(Path(_outside + "/keep.txt")));
    struct stat status;
    // lstat looks at the link itself and so shows that the entry is gone, whatever its target.
    EXPECT_NE(::lstat(at("top_link").c_str(), &status), 0);

    EXPECT_FALSE(fs::remove(Path(at("missing"))));
}

TEST_F(FileSystem, Rename)
{
    write(at("from"), "x");
    // Renaming a file to its own name succeeds and must keep the file, since the next rename needs
    // it.
    EXPECT_TRUE(fs::rename(Path(at("from")), Path(at("from"))));
    EXPECT_TRUE(fs::rename(Path(at("from")), Path(at("to"))));
    EXPECT_FALSE(fs::exists(Path(at("from"))));
    EXPECT_TRUE(fs::isFile(Path(at("to"))));
    EXPECT_FALSE(fs::rename(Path(at("missing")), Path(at("other"))));
    // A missing target directory is not created, so the rename fails.
    EXPECT_FALSE(fs::rename(Path(at("to")), Path(at("no/dir/to"))));
}

TEST_F(FileSystem, WorkingDirectoryOfAnyLength)
{
    const Path before = fs::getWorkingDirectory();
    ASSERT_FALSE(before.isEmpty());

    // Deeper than the first 1024-byte buffer holds.
    std::string deep = _root;
    // Twelve levels of "/" plus 120 characters add 12 * 121 = 1452 characters to the root, while
    // each single name stays below the usual limit of 255.
    const std::string element(120, 'd');
    for (int level = 0; level < 12; ++level)
    {
        deep += "/" + element;
    }
    ASSERT_GT(deep.size(), 1024u);
    ASSERT_TRUE(fs::createDirectory(Path(deep)));
    EXPECT_EQ(fs::setWorkingDirectory(Path(deep)), fs::StatusOk);
    const Path inside = fs::getWorkingDirectory();
    // The working directory belongs to the whole process, so it is put back before the result is
    // checked. The steps around it are EXPECT and not ASSERT, because an early return would leave
    // later tests inside a tree that TearDown removes.
    EXPECT_EQ(fs::setWorkingDirectory(before), fs::StatusOk);
    EXPECT_EQ(inside.toString(Path::PS_Native), deep);

    write(at("file"), "");
    EXPECT_EQ(fs::setWorkingDirectory(Path(at("file"))), fs::StatusInvalidPath);
    EXPECT_EQ(fs::setWorkingDirectory(Path(at("missing"))), fs::StatusInvalidPath);
    // The two refused changes above must leave the working directory where it was.
    EXPECT_EQ(fs::getWorkingDirectory(), before);
}

} // namespace
