// Sample logs as text files: the plain and the separated lines byte for
// byte, nesting by transmit and receive events, unbalanced logs, names of
// threads across processes and of handles, and files that cannot be
// opened or written.
#include <vexostreaming3/samplelogfile.h>

#include "support/byte_streams.h"
#include "support/recording_sample_log.h"
#include "support/result_code.h"

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::streaming::ant::cSampleLogFile;
using vexo::streaming::ant::cSampleLogKernelInfoList;
using vexo::streaming::ant::ISampleLog;
using vexo::streaming::ant::tSampleLogEntry;
using vexo::streaming::ant::tSampleLogSampleID;
using vexo_streaming_test::cByteSink;
using vexo_streaming_test::cByteSource;
using vexo_streaming_test::code;
using vexo_streaming_test::cRecordingSampleLog;
using vexo_util::cString;

typedef std::vector<std::uint8_t> tBytes;

// Owns a fresh directory for one test: the constructor creates it and the destructor deletes it
// together with whatever the test left inside. Paths from File are plain joins, so a file named
// there does not exist until something creates it.
class cTempDir
{
public:
    cTempDir()
    {
        // mkdtemp replaces the six X characters in place and returns the same buffer, so the
        // template has to be a writable string of its own.
        std::string strTemplate =
            (std::filesystem::temp_directory_path() / "vexo_samplelogfile_XXXXXX").string();
        m_strPath = ::mkdtemp(strTemplate.data()) != nullptr ? strTemplate : std::string();
    }
    ~cTempDir()
    {
        // The overload taking an error code reports through it instead of throwing, because an
        // exception leaving a destructor would end the whole test program.
        std::error_code oError;
        std::filesystem::remove_all(m_strPath, oError);
    }
    std::string File(const char* strName) const { return m_strPath + "/" + strName; }

private:
    std::string m_strPath;
};

// Returns the raw content of a file. A file that cannot be opened also reads as an empty string,
// so a comparison with "" does not prove that the file exists.
std::string read_file(const std::string& strPath)
{
    // Binary mode keeps each "\r\n" as two characters, which the byte-for-byte comparisons rely
    // on.
    std::ifstream oFile(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(oFile), std::istreambuf_iterator<char>());
}

/// Names: thread 34 of process 12 "worker", handle 5 "writer".
tBytes kernel_info()
{
    // Builds the names with the real list class and its ToStream, so the bytes handed to Create
    // follow the format the library itself writes.
    cSampleLogKernelInfoList oList;
    cSampleLogKernelInfoList::cNamedHandleInfo oHandle;
    oHandle.Set(reinterpret_cast<tHandle>(5), "writer");
    oList.AddKernelInfoEntry(oHandle);
    cSampleLogKernelInfoList::cThreadIDInfo oThread;
    // The arguments are handle, name, priority, thread id and process id, so 34 is the thread and
    // 12 the process. Handle 1 belongs to the thread record and is unrelated to the named handle
    // 5.
    oThread.Set(reinterpret_cast<tHandle>(1), "worker", 0, 34, 12);
    oList.AddKernelInfoEntry(oThread);
    cByteSink oSink;
    tSize szBytes = 0;
    EXPECT_TRUE(oList.ToStream(oSink, szBytes).IsOk());
    return oSink.m_vecBytes;
}

// Builds a log with the sample identifier 12-3 and one entry per event. Apart from the event, the
// entries are identical: handle 5, thread 34, process 12 and time 1000, which match the records
// from kernel_info, so both names can be resolved.
vexo::dava::ant::object_ptr<cRecordingSampleLog> log_of(const std::vector<tUInt32>& vecEvents)
{
    auto pLog = make_object_ptr<cRecordingSampleLog>();
    pLog->SetSampleID(tSampleLogSampleID{12, 3});
    for (const tUInt32 ui32Event : vecEvents)
    {
        pLog->AddLogEntry(tSampleLogEntry{ui32Event, 5, 34, 12, 1000, nullptr, 0});
    }
    return pLog;
}

// "TID1234" is process 12 directly followed by thread 34, without a separator, and "CID5" is
// handle 5. The blanks at the start belong to the event's text; the indentation for nesting is put
// in front of them by the tests.
const std::string g_strTransmit = "    TransmitEvent    by TID1234 (worker)  in CID5 (writer)  ";
const std::string g_strFinished =
    "    TransmitFinishedEvent  by TID1234 (worker)  in CID5 (writer)  ";
const std::string g_strWrite = "  WriteEvent       by TID1234 (worker)  in CID5 (writer)  ";

class SampleLogFile : public ::testing::Test
{
protected:
    // Each call reads the names from a new source, so a test can call Create again on the same
    // file object without meeting a source that is already used up.
    tResult Create(cSampleLogFile& oFile, const std::string& strPath)
    {
        cByteSource oNames(kernel_info());
        return oFile.Create(strPath.c_str(), oNames);
    }

    // A member of the fixture outlives the locals of the test body, so file objects are gone
    // before the directory is deleted.
    cTempDir m_oDir;
};

// The nesting level starts at 1 and stands for two blanks per step. A transmit event raises it
// before its line is written, and a finished event lowers it after its line. Here that gives 4
// blanks for transmit (level 2), 4 for finished (still 2) and 2 for write (back to 1).
TEST_F(SampleLogFile, PlainOutputIndentsByNesting)
{
    const std::string strPath = m_oDir.File("plain.log");
    {
        cSampleLogFile oFile;
        ASSERT_TRUE(Create(oFile, strPath).IsOk());
        ASSERT_TRUE(oFile
                        .LogToFile(*log_of({ISampleLog::MSLEE_TransmitEvent,
                                            ISampleLog::MSLEE_TransmitFinishedEvent,
                                            ISampleLog::MSLEE_WriteEvent}),
                                   "")
                        .IsOk());
        // The file is closed before it is read back, so that the comparison does not depend on
        // output still held by the file object.
        ASSERT_TRUE(oFile.Close().IsOk());
    }
    EXPECT_EQ(read_file(strPath), "SID12-3\r\n"
                                  "    " +
                                      g_strTransmit +
                                      "\r\n"
                                      "    " +
                                      g_strFinished +
                                      "\r\n"
                                      "  " +
                                      g_strWrite + "\r\n");
}

// A non-empty separator selects the other form: each line carries time, sample identifier, event,
// thread and handle, so no heading line is needed. Nesting adds nothing here; the four blanks
// before the event names are part of the names.
TEST_F(SampleLogFile, SeparatedOutputHasNoIdentifierLineAndNoIndent)
{
    const std::string strPath = m_oDir.File("separated.log");
    cSampleLogFile oFile;
    ASSERT_TRUE(Create(oFile, strPath).IsOk());
    ASSERT_TRUE(oFile
                    .LogToFile(*log_of({ISampleLog::MSLEE_TransmitEvent,
                                        ISampleLog::MSLEE_TransmitFinishedEvent}),
                               ";")
                    .IsOk());
    oFile.Close();
    EXPECT_EQ(read_file(strPath),
              "1000;SID12-3;    TransmitEvent   ;TID1234 (worker) ;CID5 (writer) \r\n"
              "1000;SID12-3;    TransmitFinishedEvent ;TID1234 (worker) ;CID5 (writer) \r\n");
}

// Trace of the level: the first finished event is written at level 1 (2 blanks) and lowers it to
// 0, the second is written at 0 and leaves it there. Transmit then raises it to 1, so its line and
// the write line both get 2 blanks. Without the stop at 0, the later lines would be indented
// differently.
TEST_F(SampleLogFile, AnUnbalancedLogNeverGoesBelowTheLeftMargin)
{
    const std::string strPath = m_oDir.File("unbalanced.log");
    cSampleLogFile oFile;
    ASSERT_TRUE(Create(oFile, strPath).IsOk());
    ASSERT_TRUE(
        oFile
            .LogToFile(*log_of({ISampleLog::MSLEE_TransmitFinishedEvent,
                                ISampleLog::MSLEE_TransmitFinishedEvent,
                                ISampleLog::MSLEE_TransmitEvent, ISampleLog::MSLEE_WriteEvent}),
                       "")
            .IsOk());
    oFile.Close();
    // After the surplus closing events a new level starts from the margin.
    EXPECT_EQ(read_file(strPath), "SID12-3\r\n"
                                  "  " +
                                      g_strFinished + "\r\n" + g_strFinished +
                                      "\r\n"
                                      "  " +
                                      g_strTransmit +
                                      "\r\n"
                                      "  " +
                                      g_strWrite + "\r\n");
}

// On Linux, /dev/full can be opened but refuses each write for lack of space. Create therefore
// succeeds, and the error has to come from LogToFile, which means that the few bytes must reach
// the device before the call returns.
TEST_F(SampleLogFile, WriteFailuresAreReported)
{
    cSampleLogFile oFile;
    ASSERT_TRUE(Create(oFile, "/dev/full").IsOk());
    EXPECT_EQ(code(oFile.LogToFile(*log_of({ISampleLog::MSLEE_WriteEvent}), "")),
              code(ERR_DEVICE_IO));
    EXPECT_EQ(code(oFile.LogToFile(*log_of({ISampleLog::MSLEE_WriteEvent}), ";")),
              code(ERR_DEVICE_IO));
}

TEST_F(SampleLogFile, NothingIsWrittenWithoutAnOpenFile)
{
    cSampleLogFile oFile;
    // The single entry has the event value 1, which plays no part: the call fails on the state of
    // the file.
    EXPECT_EQ(code(oFile.LogToFile(*log_of({1}), "")), code(ERR_INVALID_STATE));

    // The parent directories do not exist and Create does not make them, so opening fails after
    // the names have been read.
    EXPECT_TRUE(Create(oFile, m_oDir.File("missing/dir/file.log")).IsFailed());
    EXPECT_EQ(code(oFile.LogToFile(*log_of({1}), "")), code(ERR_INVALID_STATE));
    // The names read by the failed open stay until Close.
    EXPECT_EQ(std::string(oFile.GetHandleName(reinterpret_cast<tVoid*>(5)).GetPtr()), "writer");

    const std::string strPath = m_oDir.File("never.log");
    // These bytes are a version byte and two of the four bytes of the handle count, so reading the
    // names ends early.
    cByteSource oBroken(tBytes{1, 1, 0});
    EXPECT_EQ(code(oFile.Create(strPath.c_str(), oBroken)), code(ERR_END_OF_FILE));
    // The names are read before the output file is created, so broken names leave no empty file
    // behind.
    EXPECT_FALSE(std::filesystem::exists(strPath));
    EXPECT_EQ(code(oFile.LogToFile(*log_of({1}), "")), code(ERR_INVALID_STATE));
}

TEST_F(SampleLogFile, AFailingLogWritesNothing)
{
    const std::string strPath = m_oDir.File("failing.log");
    cSampleLogFile oFile;
    ASSERT_TRUE(Create(oFile, strPath).IsOk());

    // Overrides just the delivery of entries; the rest of the log works as usual.
    class cFailingLog : public cRecordingSampleLog
    {
    public:
        tResult GetLogEntries(IGetLogEntryCallback&) const override { return ERR_NOT_READY; }
    };
    const auto pLog = make_object_ptr<cFailingLog>();
    EXPECT_EQ(code(oFile.LogToFile(*pLog, "")), code(ERR_NOT_READY));
    oFile.Close();
    // The identifier line is absent too, so the entries must be fetched successfully before the
    // first byte is written.
    EXPECT_EQ(read_file(strPath), "");
}

TEST_F(SampleLogFile, NamesOfThreadsAndHandles)
{
    cSampleLogKernelInfoList oList;
    cSampleLogKernelInfoList::cThreadIDInfo oThread;
    // Thread 7 exists in processes 1 and 2, so the lookup has to use both numbers. Reusing oThread
    // for the next record works because the list keeps its own copy.
    oThread.Set(reinterpret_cast<tHandle>(1), "in one", 0, 7, 1);
    oList.AddKernelInfoEntry(oThread);
    oThread.Set(reinterpret_cast<tHandle>(2), "in two", 0, 7, 2);
    oList.AddKernelInfoEntry(oThread);
    oThread.Set(reinterpret_cast<tHandle>(3), "", 0, 8, 1);
    oList.AddKernelInfoEntry(oThread);
    cSampleLogKernelInfoList::cNamedHandleInfo oHandle;
    oHandle.Set(reinterpret_cast<tHandle>(9), "");
    oList.AddKernelInfoEntry(oHandle);
    cByteSink oSink;
    tSize szBytes = 0;
    ASSERT_TRUE(oList.ToStream(oSink, szBytes).IsOk());

    cSampleLogFile oFile;
    cByteSource oNames(oSink.m_vecBytes);
    ASSERT_TRUE(oFile.Create(m_oDir.File("names.log").c_str(), oNames).IsOk());
    EXPECT_EQ(std::string(oFile.GetThreadName(1, 7).GetPtr()), "in one");
    EXPECT_EQ(std::string(oFile.GetThreadName(2, 7).GetPtr()), "in two");
    EXPECT_EQ(std::string(oFile.GetThreadName(3, 7).GetPtr()), "unknown thread");
    // Thread 8 is listed for process 1 alone, so asking for it in process 2 finds nothing,
    // although the thread number is known.
    EXPECT_EQ(std::string(oFile.GetThreadName(2, 8).GetPtr()), "unknown thread");
    // The two lookups treat an empty name differently. A listed thread with an empty name yields
    // the empty text, while handle 9, which is listed with an empty name, yields the same default
    // as the unlisted handle 10.
    EXPECT_EQ(std::string(oFile.GetThreadName(1, 8).GetPtr()), "");
    EXPECT_EQ(std::string(oFile.GetHandleName(reinterpret_cast<tVoid*>(9)).GetPtr()),
              "unknown handle");
    EXPECT_EQ(std::string(oFile.GetHandleName(reinterpret_cast<tVoid*>(10)).GetPtr()),
              "unknown handle");

    // Closing drops the names as well, so a lookup that worked before falls back to the default.
    oFile.Close();
    EXPECT_EQ(std::string(oFile.GetThreadName(1, 7).GetPtr()), "unknown thread");
}

// The creator is printed as an unsigned and the counter as a signed number. With all bits set, the
// creator gives 18446744073709551615, and the counter -1 brings its own minus sign, hence the two
// dashes in a row.
TEST(SampleLogFileIdentifier, Texts)
{
    EXPECT_EQ(std::string(cSampleLogFile::GetSampleIDAsString({0, 0}).GetPtr()), "SID0-0");
    EXPECT_EQ(std::string(cSampleLogFile::GetSampleIDAsString({12, 3}).GetPtr()), "SID12-3");
    EXPECT_EQ(std::string(cSampleLogFile::GetSampleIDAsString({~tUInt64(0), -1}).GetPtr()),
              "SID18446744073709551615--1");
}

} // namespace
