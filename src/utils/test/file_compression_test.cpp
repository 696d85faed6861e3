/*
 * Packs and unpacks real files in a test folder through cFileCompression and checks both the
 * result code and what is left on disk. Most tests write a source with m_oFolder, let Compress
 * make a valid bzip2 file, and then feed that file, or a renamed, linked or damaged form of it, to
 * the call under test. A failure in such a preparation ends the test, since later checks build on
 * it. Method 1 selects bzip2 directly, 0 selects automatically, and 2 is an invalid choice.
 */
#include <vexo_util/core/file_compression.h>

#include "result_printer.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using vexo_util::cFileCompression;

namespace
{

using FileCompressionTest = vexo_test::TempFolderTest;
using vexo_test::cFileSizeLimit;
using vexo_test::PathExists;
using vexo_test::ReadFile;

// The same seed gives the same bytes on every run, as the output of mt19937 is fixed by the C++
// standard. Such data hardly shrinks, so the packed file stays about as large as the source.
std::string RandomBytes(size_t nSize, unsigned nSeed)
{
    std::mt19937 oEngine(nSeed);
    std::string strData(nSize, '\0');
    for (char& c : strData)
    {
        c = static_cast<char>(oEngine() & 0xFF);
    }
    return strData;
}

// Compressible text that still fills more than one 900,000-byte block.
std::string TextBytes(size_t nSize)
{
    std::string strData;
    strData.reserve(nSize);
    for (size_t i = 0; strData.size() < nSize; ++i)
    {
        // The factor scatters the numbers instead of counting up: index 12 gives 95028, and index
        // 13 gives 102947 - 100003 = 2944. No number repeats within the first 100003 lines.
        strData += "line " + std::to_string(i * 7919 % 100003) + "\n";
    }
    // The last line usually goes past the size, so it is cut to give exactly the bytes asked for.
    strData.resize(nSize);
    return strData;
}

// Puts a pipe with @p strData in place of standard input while it lives.
class cStandardInput
{
public:
    explicit cStandardInput(const std::string& strData)
    {
        int aPipe[2];
        EXPECT_EQ(::pipe(aPipe), 0);
        // Everything is written before anybody reads, so the data must fit into the pipe's buffer
        // or this call would block. The write end is closed afterwards, which lets a reader see
        // the end of the data.
        EXPECT_EQ(::write(aPipe[1], strData.data(), strData.size()),
                  static_cast<ssize_t>(strData.size()));
        ::close(aPipe[1]);
        // The copy of the old descriptor must be taken before descriptor 0 is replaced; the
        // destructor puts it back from there.
        m_nSaved = ::dup(0);
        ::dup2(aPipe[0], 0);
        ::close(aPipe[0]);
    }

    ~cStandardInput()
    {
        ::dup2(m_nSaved, 0);
        ::close(m_nSaved);
    }

private:
    int m_nSaved;
};

} // namespace

TEST_F(FileCompressionTest, RoundTripsKeepEveryByte)
{
    struct tCase
    {
        const char* strTitle;
        std::string strData;
    };
    // The sizes lie just below, at and above the 512-byte transfer, where a loop is easily off by
    // one. The two large ones exceed a 900,000-byte block, once with data that hardly shrinks and
    // once with text that shrinks well.
    const tCase aCases[] = {
        {"empty", ""},
        {"one byte", "x"},
        {"below the transfer size", RandomBytes(511, 1)},
        {"the transfer size", RandomBytes(512, 2)},
        {"above the transfer size", RandomBytes(513, 3)},
        {"random, several blocks", RandomBytes(1000000, 4)},
        {"text, several blocks", TextBytes(2000000)},
    };
    int nIndex = 0;
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTitle);
        // The index gives each case its own files. The second method writes over the files of the
        // first, so an existing target is covered as well.
        const std::string strName = "data" + std::to_string(nIndex++);
        const std::string strSource = m_oFolder.Write(strName + ".dat", oCase.strData);
        const std::string strPacked = m_oFolder.Join(strName + ".bz2");
        const std::string strUnpacked = m_oFolder.Join(strName + ".out");
        for (tUInt32 ui32Method : {0u, 1u})
        {
            SCOPED_TRACE(ui32Method);
            ASSERT_EQ(cFileCompression::Compress(strSource.c_str(), strPacked.c_str(), ui32Method),
                      ERR_NOERROR);
            // The stream header names block size 9.
            EXPECT_EQ(ReadFile(strPacked).substr(0, 4), "BZh9");
            ASSERT_EQ(
                cFileCompression::Decompress(strPacked.c_str(), strUnpacked.c_str(), ui32Method),
                ERR_NOERROR);
            // Compared inside EXPECT_TRUE, so a mismatch does not print megabytes of binary data.
            EXPECT_TRUE(ReadFile(strUnpacked) == oCase.strData);
        }
    }
}

TEST_F(FileCompressionTest, DerivedCompressionTarget)
{
    struct tCase
    {
        const char* strSource;
        const char* strTarget;
        const char* strExpected;
    };
    // A null and an empty target both mean that the name is derived from the source. Just the last
    // extension is replaced, so "archive.tar.gz" becomes "archive.tar.bz2"; a name without one
    // gets ".bz2" added.
    const tCase aCases[] = {
        {"x.dat", nullptr, "x.bz2"},
        {"y.dat", "", "y.bz2"},
        {"z", nullptr, "z.bz2"},
        {"archive.tar.gz", nullptr, "archive.tar.bz2"},
    };
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strSource);
        const std::string strSource = m_oFolder.Write(oCase.strSource, "payload");
        EXPECT_EQ(cFileCompression::Compress(strSource.c_str(), oCase.strTarget, 0), ERR_NOERROR);
        const std::string strTarget = m_oFolder.Join(oCase.strExpected);
        ASSERT_TRUE(PathExists(strTarget));
        EXPECT_EQ(
            cFileCompression::Decompress(strTarget.c_str(), m_oFolder.Join("check").c_str(), 1),
            ERR_NOERROR);
        EXPECT_EQ(m_oFolder.Read("check"), "payload");
    }
}

TEST_F(FileCompressionTest, MethodSelection)
{
    const std::string strSource = m_oFolder.Write("x.dat", "payload");
    // An unknown method is refused before the target is created, so no empty file stays behind.
    EXPECT_EQ(cFileCompression::Compress(strSource.c_str(), m_oFolder.Join("x2.bz2").c_str(), 2),
              ERR_INVALID_ARG);
    EXPECT_FALSE(m_oFolder.Exists("x2.bz2"));

    ASSERT_EQ(cFileCompression::Compress(strSource.c_str(), m_oFolder.Join("x.BZ2").c_str(), 1),
              ERR_NOERROR);
    // The automatic method must accept the extension in capital letters too.
    EXPECT_EQ(cFileCompression::Decompress(m_oFolder.Join("x.BZ2").c_str(),
                                           m_oFolder.Join("out").c_str(), 0),
              ERR_NOERROR);
    EXPECT_EQ(m_oFolder.Read("out"), "payload");

    // The automatic method goes by the extension only.
    ASSERT_EQ(::rename(m_oFolder.Join("x.BZ2").c_str(), m_oFolder.Join("x.gz").c_str()), 0);
    EXPECT_EQ(cFileCompression::Decompress(m_oFolder.Join("x.gz").c_str(),
                                           m_oFolder.Join("gz.out").c_str(), 0),
              ERR_NOT_SUPPORTED);
    EXPECT_FALSE(m_oFolder.Exists("gz.out"));
    EXPECT_EQ(cFileCompression::Decompress(m_oFolder.Join("x.gz").c_str(),
                                           m_oFolder.Join("gz.out").c_str(), 1),
              ERR_NOERROR);
    EXPECT_EQ(cFileCompression::Decompress(m_oFolder.Join("x.gz").c_str(),
                                           m_oFolder.Join("bad.out").c_str(), 2),
              ERR_INVALID_ARG);
    EXPECT_FALSE(m_oFolder.Exists("bad.out"));
}

TEST_F(FileCompressionTest, FilesThatCannotBeOpened)
{
    const std::string strSource = m_oFolder.Write("x.dat", "payload");
    ASSERT_EQ(cFileCompression::Compress(strSource.c_str(), m_oFolder.Join("x.bz2").c_str(), 1),
              ERR_NOERROR);
    ASSERT_EQ(::mkdir(m_oFolder.Join("dir").c_str(), 0755), 0);
    // A folder with the right extension, so the failure must come from opening it and not from its
    // name.
    ASSERT_EQ(::mkdir(m_oFolder.Join("dir.bz2").c_str(), 0755), 0);

    struct tCase
    {
        const char* strTitle;
        bool bCompress;
        std::string strSource;
        std::string strTarget;
    };
    const tCase aCases[] = {
        {"compress missing source", true, m_oFolder.Join("missing.dat"), m_oFolder.Join("m.bz2")},
        {"compress empty source", true, "", m_oFolder.Join("e.bz2")},
        {"compress directory", true, m_oFolder.Join("dir"), m_oFolder.Join("d.bz2")},
        {"compress into missing folder", true, strSource, m_oFolder.Join("nowhere/x.bz2")},
        {"compress onto directory", true, strSource, m_oFolder.Join("dir")},
        {"decompress missing source", false, m_oFolder.Join("missing.bz2"),
         m_oFolder.Join("m.out")},
        {"decompress directory", false, m_oFolder.Join("dir.bz2"), m_oFolder.Join("d.out")},
        {"decompress without target", false, m_oFolder.Join("x.bz2"), ""},
        {"decompress into missing folder", false, m_oFolder.Join("x.bz2"),
         m_oFolder.Join("nowhere/x")},
        {"decompress onto directory", false, m_oFolder.Join("x.bz2"), m_oFolder.Join("dir")},
    };
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTitle);
        const tResult nResult =
            oCase.bCompress
                ? cFileCompression::Compress(oCase.strSource.c_str(), oCase.strTarget.c_str(), 1)
                : cFileCompression::Decompress(oCase.strSource.c_str(), oCase.strTarget.c_str(), 1);
        EXPECT_EQ(nResult, ERR_OPEN_FAILED);
        // A failed call must not leave a new file. The one thing that may exist under the target's
        // name is the folder that was there before.
        struct stat sStatus;
        if (!oCase.strTarget.empty() && ::stat(oCase.strTarget.c_str(), &sStatus) == 0)
        {
            EXPECT_TRUE(S_ISDIR(sStatus.st_mode));
        }
    }
    // Unlike Compress, Decompress derives no name from the source, so a missing target is an error
    // whether it is null or empty.
    EXPECT_EQ(cFileCompression::Decompress(m_oFolder.Join("x.bz2").c_str(), nullptr, 1),
              ERR_OPEN_FAILED);
}

TEST_F(FileCompressionTest, EmptySourceNeverReadsStandardInput)
{
    // Were standard input read, this valid stream would decompress fine.
    const std::string strSource = m_oFolder.Write("in.dat", "from standard input");
    ASSERT_EQ(cFileCompression::Compress(strSource.c_str(), m_oFolder.Join("in.bz2").c_str(), 1),
              ERR_NOERROR);
    // The packed file must exist before this object takes over standard input. It stays in place
    // to the end of the test, so all four calls below run with the pipe connected.
    const cStandardInput oInput(m_oFolder.Read("in.bz2"));
    const std::string strTarget = m_oFolder.Join("out");
    EXPECT_EQ(cFileCompression::Decompress("", strTarget.c_str(), 1), ERR_OPEN_FAILED);
    EXPECT_EQ(cFileCompression::Decompress(nullptr, strTarget.c_str(), 1), ERR_OPEN_FAILED);
    // The check comes between the two pairs of calls, so a file made by Decompress is not mistaken
    // for one made by Compress.
    EXPECT_FALSE(PathExists(strTarget));
    EXPECT_EQ(cFileCompression::Compress("", strTarget.c_str(), 1), ERR_OPEN_FAILED);
    EXPECT_EQ(cFileCompression::Compress(nullptr, strTarget.c_str(), 0), ERR_OPEN_FAILED);
    EXPECT_FALSE(PathExists(strTarget));
}

TEST_F(FileCompressionTest, TargetThatIsTheSourceIsRefused)
{
    const std::string strData = RandomBytes(3000, 9);
    const std::string strPlain = m_oFolder.Write("plain.dat", strData);
    const std::string strPacked = m_oFolder.Join("packed.bz2");
    ASSERT_EQ(cFileCompression::Compress(strPlain.c_str(), strPacked.c_str(), 1), ERR_NOERROR);
    const std::string strPackedData = ReadFile(strPacked);
    // The links lead to the same files under other names, so a comparison of path texts would not
    // notice that source and target are one.
    ASSERT_EQ(::symlink(strPacked.c_str(), m_oFolder.Join("link.bz2").c_str()), 0);
    ASSERT_EQ(::link(strPlain.c_str(), m_oFolder.Join("hard.dat").c_str()), 0);

    struct tCase
    {
        const char* strTitle;
        bool bCompress;
        std::string strSource;
        // A plain pointer, because null has a meaning here: derive the name. The strings it points
        // into are therefore named variables that outlive the table.
        const char* strTarget;
    };
    const std::string strPlainOther = m_oFolder.Path() + "/./plain.dat";
    const std::string strPackedOther = m_oFolder.Path() + "//packed.bz2";
    const std::string strLink = m_oFolder.Join("link.bz2");
    const std::string strHard = m_oFolder.Join("hard.dat");
    const tCase aCases[] = {
        {"compress onto itself", true, strPlain, strPlain.c_str()},
        {"compress onto another spelling", true, strPlain, strPlainOther.c_str()},
        {"compress onto a hard link", true, strPlain, strHard.c_str()},
        // The derived target of a ".bz2" source is the source.
        {"derived target", true, strPacked, nullptr},
        {"decompress onto itself", false, strPacked, strPacked.c_str()},
        {"decompress onto another spelling", false, strPacked, strPackedOther.c_str()},
        {"decompress onto a link", false, strPacked, strLink.c_str()},
    };
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTitle);
        const tResult nResult =
            oCase.bCompress
                ? cFileCompression::Compress(oCase.strSource.c_str(), oCase.strTarget, 0)
                : cFileCompression::Decompress(oCase.strSource.c_str(), oCase.strTarget, 1);
        EXPECT_EQ(nResult, ERR_INVALID_ARG);
        // Opening the target for writing would already have emptied the source, so the refusal has
        // to come first. Both files are compared after every case to show it.
        EXPECT_TRUE(ReadFile(strPlain) == strData);
        EXPECT_TRUE(ReadFile(strPacked) == strPackedData);
    }
}

TEST_F(FileCompressionTest, DamagedInputIsAnError)
{
    const std::string strData = RandomBytes(300000, 5);
    const std::string strSource = m_oFolder.Write("x.dat", strData);
    const std::string strPacked = m_oFolder.Join("x.bz2");
    ASSERT_EQ(cFileCompression::Compress(strSource.c_str(), strPacked.c_str(), 1), ERR_NOERROR);
    const std::string strGood = ReadFile(strPacked);
    // Makes sure that the cuts below remove a part of the stream and still leave a good deal of
    // it.
    ASSERT_GT(strGood.size(), 1000u);

    std::string strFlipped = strGood;
    // The exclusive or with a non-zero value always changes the byte, here one in the middle of
    // the packed data.
    strFlipped[strFlipped.size() / 2] = static_cast<char>(strFlipped[strFlipped.size() / 2] ^ 0x55);
    struct tCase
    {
        const char* strTitle;
        std::string strContent;
        // True where no data can have been decoded, so the target must be empty. False makes no
        // demand, because some output may have been written before the damage was noticed.
        bool bTargetEmpty;
    };
    const tCase aCases[] = {
        {"not bzip2", "plain text, no bzip2 stream", true},
        {"empty file", "", true},
        {"header only", strGood.substr(0, 4), true},
        {"cut in half", strGood.substr(0, strGood.size() / 2), false},
        {"end marker missing", strGood.substr(0, strGood.size() - 6), false},
        {"one byte short", strGood.substr(0, strGood.size() - 1), false},
        {"flipped byte", strFlipped, false},
    };
    int nIndex = 0;
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTitle);
        const std::string strName = "damaged" + std::to_string(nIndex++);
        const std::string strDamaged = m_oFolder.Write(strName + ".bz2", oCase.strContent);
        const std::string strTarget = m_oFolder.Join(strName + ".out");
        // The damaged file itself opens without trouble, even when it is empty, so the error is
        // about incomplete data and not ERR_OPEN_FAILED.
        EXPECT_EQ(cFileCompression::Decompress(strDamaged.c_str(), strTarget.c_str(), 0),
                  ERR_IO_INCOMPLETE);
        // What was decoded stays behind, but is never the whole data.
        ASSERT_TRUE(PathExists(strTarget));
        const std::string strOut = ReadFile(strTarget);
        if (oCase.bTargetEmpty)
        {
            EXPECT_TRUE(strOut.empty());
        }
        EXPECT_FALSE(strOut == strData);
    }
}

TEST_F(FileCompressionTest, FullDiskIsAnError)
{
    const std::string strData = TextBytes(200000);
    const std::string strSource = m_oFolder.Write("x.dat", strData);
    const std::string strPacked = m_oFolder.Join("x.bz2");
    ASSERT_EQ(cFileCompression::Compress(strSource.c_str(), strPacked.c_str(), 1), ERR_NOERROR);
    const size_t nPackedSize = ReadFile(strPacked).size();
    // The packed data must be larger than the limit below; otherwise Compress would finish
    // normally and the test would show nothing.
    ASSERT_GT(nPackedSize, 200u);
    {
        // Everything of the stream is written when it is closed; a refusal
        // there must not pass as success.
        cFileSizeLimit oLimit(100);
        // Source and packed file were written before the limit began, since both are larger than
        // 100 bytes. Without an active limit the two calls would succeed, so the test stops here
        // in that case.
        ASSERT_TRUE(oLimit.IsActive());
        EXPECT_EQ(
            cFileCompression::Compress(strSource.c_str(), m_oFolder.Join("cut.bz2").c_str(), 1),
            ERR_IO_INCOMPLETE);
        EXPECT_EQ(
            cFileCompression::Decompress(strPacked.c_str(), m_oFolder.Join("cut.out").c_str(), 1),
            ERR_IO_INCOMPLETE);
    }
    // What did reach the disk is the correct beginning of the data, exactly up to the limit of 100
    // bytes.
    EXPECT_EQ(m_oFolder.Read("cut.out"), strData.substr(0, 100));
}
