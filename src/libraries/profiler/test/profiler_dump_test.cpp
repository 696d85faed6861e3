/*
 * Checks the dump file by reading it back with a small parser kept apart from the writer.
 * splitTabs and unescape undo the line format, readDump sorts the lines by kind into a Dump, and
 * the tests compare that with what the manager holds in memory. The ProfilerDump fixture gives
 * each test a fresh manager and a temporary folder that is emptied and removed afterwards. The
 * remaining tests cover an empty manager, names that cannot be opened and a target that fails on
 * writing.
 */
#include "profiler_fixture.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Gives one field more than there are tabs, so even an empty line yields one empty field and
// fields[0] can be read without a check.
std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    for (const char c : line)
    {
        if (c == '\t')
        {
            fields.push_back(field);
            field.clear();
        }
        else
        {
            field += c;
        }
    }
    fields.push_back(field);
    return fields;
}

std::string unescape(const std::string& text)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size())
        {
            result += text[i];
            continue;
        }
        switch (text[++i])
        {
        case 't':
            result += '\t';
            break;
        case 'n':
            result += '\n';
            break;
        case 'r':
            result += '\r';
            break;
        // Also handles the escaped backslash: of two in a row the first is skipped and the second
        // kept.
        default:
            result += text[i];
            break;
        }
    }
    return result;
}

struct Dump
{
    std::string header;
    std::vector<std::vector<std::string>> descriptions;
    std::vector<std::vector<std::string>> threads;
    std::vector<profiler::BlockRecord> blocks;
    // Lines of no known kind or with a wrong number of fields, kept so that a test can demand
    // there are none.
    std::vector<std::string> unknown;
};

// Relies on the thread lines coming before the block lines: a block gets its thread name from
// those read so far. If the file cannot be opened, the result is simply empty.
Dump readDump(const std::string& file)
{
    Dump dump;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    std::getline(in, dump.header);
    std::vector<std::pair<uint32_t, std::string>> threadNames;
    while (std::getline(in, line))
    {
        std::vector<std::string> fields = splitTabs(line);
        if (fields[0] == "description" && fields.size() == 3)
        {
            dump.descriptions.push_back({fields[1], unescape(fields[2])});
        }
        else if (fields[0] == "thread" && fields.size() == 3)
        {
            dump.threads.push_back({fields[1], unescape(fields[2])});
            threadNames.emplace_back(static_cast<uint32_t>(std::stoul(fields[1])),
                                     unescape(fields[2]));
        }
        else if (fields[0] == "block" && fields.size() == 7)
        {
            // The file's field order differs from the order of BlockRecord: the name comes last in
            // the file and the depth right after the thread id. Only the colour is hexadecimal.
            profiler::BlockRecord block{
                unescape(fields[6]),
                static_cast<profiler::Colour>(std::stoul(fields[5], nullptr, 16)),
                static_cast<uint32_t>(std::stoul(fields[1])),
                {},
                std::stoull(fields[3]),
                std::stoull(fields[4]),
                static_cast<uint32_t>(std::stoul(fields[2]))};
            for (const auto& thread : threadNames)
            {
                if (thread.first == block.threadId)
                {
                    block.threadName = thread.second;
                }
            }
            // Parsing the number would hide missing leading zeros, so the width is checked on the
            // text.
            EXPECT_EQ(fields[5].size(), 8u) << line;
            dump.blocks.push_back(block);
        }
        else
        {
            dump.unknown.push_back(line);
        }
    }
    return dump;
}

class ProfilerDump : public ProfilerFixture
{
protected:
    void SetUp() override
    {
        ProfilerFixture::SetUp();
        // A writable array, because mkdtemp replaces the X characters in place.
        char folder[] = "/tmp/vexo_profiler_dump_XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        m_strFolder = folder;
    }

    void TearDown() override
    {
        // rmdir removes only an empty folder, so the files go first. Removing one that was never
        // written just fails, which does no harm.
        for (const std::string& file : m_lstFiles)
        {
            std::remove(file.c_str());
        }
        ::rmdir(m_strFolder.c_str());
        ProfilerFixture::TearDown();
    }

    // Makes a path and notes it for TearDown, but creates nothing. A file written under a path not
    // made here would keep the folder from being removed.
    std::string file(const std::string& name)
    {
        m_lstFiles.push_back(m_strFolder + "/" + name);
        return m_lstFiles.back();
    }

    static bool exists(const std::string& path)
    {
        struct stat info;
        return ::stat(path.c_str(), &info) == 0;
    }

    std::string m_strFolder;
    std::vector<std::string> m_lstFiles;
};

TEST_F(ProfilerDump, WritesWhatWasRecordedAndReadsBack)
{
    profiler::setEnabled(true);
    profiler::registerThread("main\tthread");
    profiler::registerDescription("trigger", 0xff4caf50);
    // Registered twice on purpose: the dump must list it once.
    profiler::registerDescription("trigger", 0xff4caf50);
    profiler::registerDescription("odd\\name\n", 0x0000000f);
    {
        profiler::ScopedBlock outer("a.b::c", 0xff4caf50);
        profiler::ScopedBlock inner("a.b::c::execution", 0xffb71c1c);
        // Holds each of the four characters the writer escapes.
        profiler::ScopedBlock odd("tab\there\\back\nline\rend", 0x0000000f);
    }
    // Still open at the dump: not written.
    profiler::ScopedBlock open("open", 0xff000000);

    const std::string path = file("blocks.txt");
    const std::vector<profiler::BlockRecord> recorded = m_oManager.getBlocks();
    // Three, not four: getBlocks leaves out the open block just as the dump does.
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(profiler::dumpBlocksToFile(path.c_str()), 3u);

    const Dump dump = readDump(path);
    EXPECT_EQ(dump.header, "vexo_profiler_dump\t1");
    EXPECT_TRUE(dump.unknown.empty());
    // The colours are compared as text, which pins lower case and zero padding.
    const std::vector<std::vector<std::string>> descriptions = {{"ff4caf50", "trigger"},
                                                                {"0000000f", "odd\\name\n"}};
    EXPECT_EQ(dump.descriptions, descriptions);
    // A single entry, since only the test's own thread has used this manager.
    const std::vector<std::vector<std::string>> threads = {
        {std::to_string(::gettid()), "main\tthread"}};
    EXPECT_EQ(dump.threads, threads);
    ASSERT_EQ(dump.blocks.size(), recorded.size());
    for (size_t i = 0; i < recorded.size(); ++i)
    {
        SCOPED_TRACE(recorded[i].name);
        EXPECT_EQ(dump.blocks[i].name, recorded[i].name);
        EXPECT_EQ(dump.blocks[i].colour, recorded[i].colour);
        EXPECT_EQ(dump.blocks[i].threadId, recorded[i].threadId);
        EXPECT_EQ(dump.blocks[i].threadName, recorded[i].threadName);
        // Times are written as whole decimal numbers, so they must come back exactly equal.
        EXPECT_EQ(dump.blocks[i].begin, recorded[i].begin);
        EXPECT_EQ(dump.blocks[i].end, recorded[i].end);
        EXPECT_EQ(dump.blocks[i].depth, recorded[i].depth);
    }
    // Blocks come in the order opened, not closed: the innermost one closes first yet stands last,
    // at depth 2.
    EXPECT_EQ(dump.blocks[2].name, "tab\there\\back\nline\rend");
    EXPECT_EQ(dump.blocks[2].depth, 2u);
}

// No thread line either: a thread's buffer is made when it first records or names itself, not when
// the manager is installed or dumped.
TEST_F(ProfilerDump, AnEmptyManagerWritesTheHeaderOnly)
{
    const std::string path = file("empty.txt");
    // Here 0 means that no block was written; the file itself is made.
    EXPECT_EQ(m_oManager.dumpBlocksToFile(path.c_str()), 0u);
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "vexo_profiler_dump\t1\n");
}

TEST_F(ProfilerDump, AFileThatCannotBeWrittenGivesZero)
{
    profiler::setEnabled(true);
    // An unnamed temporary, so the block closes at the end of this statement. With one closed
    // block to write, a 0 below can only mean failure.
    profiler::ScopedBlock("recorded", 0xff4caf50);
    // A named string, because the table below keeps a pointer to its text.
    const std::string missingFolder = m_strFolder + "/missing/blocks.txt";
    struct Case
    {
        const char* what;
        const char* file;
    };
    // The first two are turned down before anything is opened; for the other two fopen fails.
    const Case cases[] = {
        {"null name", nullptr},
        {"empty name", ""},
        {"folder that does not exist", missingFolder.c_str()},
        {"a folder", m_strFolder.c_str()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(profiler::dumpBlocksToFile(c.file), 0u);
    }
    EXPECT_FALSE(exists(missingFolder));
    // The blocks stay for a later dump.
    EXPECT_EQ(profiler::dumpBlocksToFile(file("later.txt").c_str()), 1u);
}

} // namespace

// With no blocks recorded, the header is the only output, and the error may show only when fclose
// flushes it. The node must survive because fstat does not report it as a regular file.
TEST_F(ProfilerDump, AFailedWriteLeavesAnEntryItDidNotCreate)
{
    // The device of /dev/full: opening works, every write fails.
    const std::string node = file("full_device");
    if (::mknod(node.c_str(), S_IFCHR | 0600, makedev(1, 7)) != 0)
    {
        GTEST_SKIP() << "making a device node needs root";
    }
    profiler::RecordingProfileManager manager;
    EXPECT_EQ(manager.dumpBlocksToFile(node.c_str()), 0u);
    EXPECT_TRUE(exists(node)) << "the dump removed the device node it failed to write";
}
