// The remote object "filesystem": its methods on a temporary directory, the
// mapping onto the file-system functions over a recording fake (argument
// order, flags, results passed on), the limits of "ReadFile", the
// descriptions of DAT files, the interface definition, and one call over
// HTTP with curl.
#include <vexocore/rpc_filesystem_object.h>
#include <vexocore/rpc_object_registry.h>

#include "indexed_file_test_support.h"
#include "support/curl_call.h"
#include "support/recording_file_system.h"
#include "support/rpc_system_test_support.h"

#include <vexoremotesdk_testing/json_text.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <json/json.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <future>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::services::ant::cVEXORemoteFileSystemServer;
using vexo_core_test::cRecordingFileSystem;
using vexo_core_test::IsSuccessObject;
using vexo_core_test::Result;

const char* const s_strRPCIID = "filesystem.devil.remote.vexo";

std::string Quoted(const std::string& strText)
{
    return Json::valueToQuotedString(strText.c_str());
}

std::string ReadAll(const fs::path& oPath)
{
    std::ifstream oIn(oPath, std::ios::binary);
    std::ostringstream oText;
    oText << oIn.rdbuf();
    return oText.str();
}

void WriteAll(const fs::path& oPath, const std::string& strContent)
{
    std::ofstream oOut(oPath, std::ios::binary);
    oOut << strContent;
}

/// The object over the real file system in a directory of each case.
class RpcFileSystem : public ::testing::Test
{
protected:
    RpcFileSystem()
    {
        char aFolder[] = "/tmp/vexocore_filesystem_XXXXXX";
        EXPECT_NE(::mkdtemp(aFolder), nullptr);
        m_oFolder = aFolder;
    }
    ~RpcFileSystem() override
    {
        std::error_code oError;
        fs::remove_all(m_oFolder, oError);
    }

    std::string Path(const std::string& strName) const { return (m_oFolder / strName).string(); }

    Json::Value Call(const std::string& strMethod, const std::string& strParams)
    {
        return Result(*m_pServer, strMethod, strParams);
    }
    Json::Value OnPath(const std::string& strMethod, const std::string& strPath)
    {
        return Call(strMethod, "{\"strPath\": " + Quoted(strPath) + "}");
    }
    Json::Value FromTo(const std::string& strMethod, const std::string& strFrom,
                       const std::string& strTo)
    {
        return Call(strMethod, "{\"strSourcePath\": " + Quoted(strFrom) +
                                   ", \"strDestinationPath\": " + Quoted(strTo) + "}");
    }
    std::string ReadFile(const std::string& strName)
    {
        return Call("ReadFile", "{\"strFileName\": " + Quoted(strName) + "}").asString();
    }

    fs::path m_oFolder;
    object_ptr<cVEXORemoteFileSystemServer> m_pServer =
        make_object_ptr<cVEXORemoteFileSystemServer>(s_strRPCIID);
};

TEST_F(RpcFileSystem, PathTestsOfDirectoriesFilesAndMissingPaths)
{
    fs::create_directory(m_oFolder / "dir");
    WriteAll(m_oFolder / "file.txt", "x");
    struct tCase
    {
        const char* strName;
        bool bExists, bIsFile, bIsDirectory;
    };
    for (const tCase& sCase :
         {tCase{"dir", true, false, true}, tCase{"file.txt", true, true, false},
          tCase{"missing", false, false, false}})
    {
        SCOPED_TRACE(sCase.strName);
        EXPECT_EQ(OnPath("Exists", Path(sCase.strName)), sCase.bExists);
        EXPECT_EQ(OnPath("IsFile", Path(sCase.strName)), sCase.bIsFile);
        EXPECT_EQ(OnPath("IsDirectory", Path(sCase.strName)), sCase.bIsDirectory);
    }
}

TEST_F(RpcFileSystem, ListGivesTheFilesThenTheDirectoriesEachWithALineFeed)
{
    WriteAll(m_oFolder / "a.txt", "");
    fs::create_directory(m_oFolder / "b.txt");
    const auto list = [&](bool bFilesOnly, const std::string& strSearch)
    {
        return Call("List", std::string("{\"bFilesOnly\": ") + (bFilesOnly ? "true" : "false") +
                                ", \"strSearch\": " + Quoted(strSearch) + "}")
            .asString();
    };
    EXPECT_EQ(list(true, Path("*.txt")), Path("a.txt") + "\n");
    EXPECT_EQ(list(false, Path("*.txt")), Path("a.txt") + "\n" + Path("b.txt") + "\n");
    EXPECT_EQ(list(false, Path("*.none")), "");
}

TEST_F(RpcFileSystem, CopyMoveDeleteAndCreateDirectory)
{
    fs::create_directories(m_oFolder / "src" / "sub");
    WriteAll(m_oFolder / "src" / "one.txt", "1");
    WriteAll(m_oFolder / "src" / "sub" / "two.txt", "2");

    // A directory's content goes into a missing destination, not below it.
    EXPECT_TRUE(IsSuccessObject(FromTo("Copy", Path("src"), Path("new/copy"))));
    EXPECT_EQ(ReadAll(m_oFolder / "new" / "copy" / "one.txt"), "1");
    EXPECT_EQ(ReadAll(m_oFolder / "new" / "copy" / "sub" / "two.txt"), "2");
    EXPECT_FALSE(fs::exists(m_oFolder / "new" / "copy" / "src"));
    EXPECT_TRUE(IsSuccessObject(FromTo("Copy", Path("src/one.txt"), Path("single.txt"))));
    EXPECT_EQ(ReadAll(m_oFolder / "single.txt"), "1");

    const Json::Value oMissing = FromTo("Move", Path("gone"), Path("there"));
    EXPECT_LT(oMissing["ErrorCode"].asInt(), 0);
    EXPECT_NE(oMissing["Description"].asString().find("path not found: "), std::string::npos)
        << oMissing.toStyledString();
    EXPECT_TRUE(IsSuccessObject(FromTo("Move", Path("single.txt"), Path("moved.txt"))));
    EXPECT_FALSE(fs::exists(m_oFolder / "single.txt"));
    EXPECT_EQ(ReadAll(m_oFolder / "moved.txt"), "1");

    EXPECT_TRUE(IsSuccessObject(OnPath("Delete", Path("new"))));
    EXPECT_FALSE(fs::exists(m_oFolder / "new"));
    EXPECT_TRUE(IsSuccessObject(OnPath("Delete", Path("moved.txt"))));
    EXPECT_FALSE(fs::exists(m_oFolder / "moved.txt"));

    EXPECT_TRUE(IsSuccessObject(OnPath("CreateDirectory", Path("a/b/c"))));
    EXPECT_TRUE(fs::is_directory(m_oFolder / "a" / "b" / "c"));
    EXPECT_TRUE(IsSuccessObject(OnPath("CreateDirectory", Path("a/b/c"))));
}

TEST_F(RpcFileSystem, WrittenTextReadsBackAndEndsAtANul)
{
    const auto write = [&](const std::string& strName, const std::string& strContent)
    {
        return Call("WriteFile", "{\"strFileName\": " + Quoted(Path(strName)) +
                                     ", \"strContent\": " + strContent + "}");
    };
    EXPECT_TRUE(IsSuccessObject(write("text.txt", "\"line 1\\nline 2\\n\"")));
    EXPECT_EQ(ReadFile(Path("text.txt")), "line 1\nline 2\n");
    EXPECT_TRUE(IsSuccessObject(write("nul.txt", "\"before\\u0000after\"")));
    EXPECT_EQ(ReadAll(m_oFolder / "nul.txt"), "before");
    EXPECT_EQ(ReadFile(Path("nul.txt")), "before");
}

TEST_F(RpcFileSystem, ReadFileAnswersNothingForWhatIsNoSmallRegularFile)
{
    fs::create_directory(m_oFolder / "dir");
    // A pipe without a writer would block the call for ever.
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    // Sparse: no disk space is used.
    {
        std::ofstream oOut(m_oFolder / "huge.bin", std::ios::binary);
    }
    fs::resize_file(m_oFolder / "huge.bin", cVEXORemoteFileSystemServer::s_nMaxReadFileSize + 1);
    for (const char* strName : {"missing", "dir", "pipe", "huge.bin"})
    {
        SCOPED_TRACE(strName);
        EXPECT_EQ(ReadFile(Path(strName)), "");
    }
}

TEST_F(RpcFileSystem, EveryMethodThatOpensRefusesAPipeOrADeviceWithoutWaiting)
{
    // A write into a pipe whose reader went would end the test.
    std::signal(SIGPIPE, SIG_IGN);
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    fs::create_directories(m_oFolder / "tree");
    WriteAll(m_oFolder / "tree" / "a.txt", "a");
    ASSERT_EQ(::mkfifo(Path("tree/pipe").c_str(), 0600), 0);
    WriteAll(m_oFolder / "regular.txt", "r");
    const std::string strPipe = Quoted(Path("pipe"));
    struct tCase
    {
        const char* strName;
        const char* strMethod;
        std::string strParams;
        bool bSucceeds = false;
    };
    const tCase aCases[] = {
        {"copy from a pipe", "Copy",
         "{\"strSourcePath\": " + strPipe + ", \"strDestinationPath\": " + Quoted(Path("c1")) +
             "}"},
        {"copy into a pipe", "Copy",
         "{\"strSourcePath\": " + Quoted(Path("regular.txt")) +
             ", \"strDestinationPath\": " + strPipe + "}"},
        {"copy of a device", "Copy",
         "{\"strSourcePath\": \"/dev/null\", \"strDestinationPath\": " + Quoted(Path("c2")) + "}"},
        {"copy of a folder with a pipe", "Copy",
         "{\"strSourcePath\": " + Quoted(Path("tree")) +
             ", \"strDestinationPath\": " + Quoted(Path("c3")) + "}",
         true},
        {"write into a pipe", "WriteFile",
         "{\"strFileName\": " + strPipe + ", \"strContent\": \"x\"}"},
        {"description of a pipe", "GetDatFileDescription", "{\"strDatFileName\": " + strPipe + "}"},
        {"new description of a pipe", "SetDatFileDescription",
         "{\"strDatFileName\": " + strPipe + ", \"strDescription\": \"d\"}"},
        {"read a pipe", "ReadFile", "{\"strFileName\": " + strPipe + "}"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        auto oCall =
            std::async(std::launch::async, [&] { return Call(sCase.strMethod, sCase.strParams); });
        if (oCall.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
        {
            // Releases the waiting open: another end that writes and goes.
            for (const char* strFifo : {"pipe", "tree/pipe"})
            {
                const int nEnd = ::open(Path(strFifo).c_str(), O_RDWR | O_NONBLOCK);
                const std::string strBytes(4096, '\0');
                (void)!::write(nEnd, strBytes.data(), strBytes.size());
                ::close(nEnd);
            }
            ADD_FAILURE() << "the call waits for the pipe's other end";
        }
        const Json::Value oAnswer = oCall.get();
        if (oAnswer.isString())
        {
            EXPECT_EQ(oAnswer.asString(), "");
        }
        else
        {
            EXPECT_EQ(oAnswer["ErrorCode"].asInt() == 0, sCase.bSucceeds)
                << oAnswer.toStyledString();
        }
    }
    EXPECT_FALSE(fs::exists(m_oFolder / "c2"));
    // A folder's copy leaves out what is no file or folder.
    EXPECT_EQ(ReadAll(m_oFolder / "c3" / "a.txt"), "a");
    EXPECT_FALSE(fs::exists(m_oFolder / "c3" / "pipe"));
    EXPECT_EQ(fs::status(m_oFolder / "pipe").type(), fs::file_type::fifo);
}

/// A DAT header made as the recorder writes it; @p nVersion 0x100 is one of
/// the first generation.
std::string DatFile(const std::string& strDescription, uint32_t nVersion = 0x301)
{
    vexo_test::tTestHeader sHeader;
    sHeader.nVersion = nVersion;
    sHeader.strDescription = strDescription;
    return vexo_test::MakeDatFile(sHeader, {}) + std::string(64, 'd');
}

TEST_F(RpcFileSystem, DatDescriptionsAreReadAndReplacedInTheHeaderOnly)
{
    WriteAll(m_oFolder / "rec.dat", DatFile("first run"));
    const std::string strBefore = ReadAll(m_oFolder / "rec.dat");
    const auto get = [&](const std::string& strName)
    {
        return Call("GetDatFileDescription", "{\"strDatFileName\": " + Quoted(Path(strName)) + "}")
            .asString();
    };
    const auto set = [&](const std::string& strName, const std::string& strDescription)
    {
        return Call("SetDatFileDescription", "{\"strDatFileName\": " + Quoted(Path(strName)) +
                                                 ", \"strDescription\": " + Quoted(strDescription) +
                                                 "}");
    };
    EXPECT_EQ(get("rec.dat"), "first run");
    EXPECT_TRUE(IsSuccessObject(set("rec.dat", "second")));
    EXPECT_EQ(get("rec.dat"), "second");
    const std::string strAfter = ReadAll(m_oFolder / "rec.dat");
    ASSERT_EQ(strAfter.size(), strBefore.size());
    // Only the description field (bytes 136 to 2047) changed.
    EXPECT_EQ(strAfter.substr(0, 136), strBefore.substr(0, 136));
    EXPECT_EQ(strAfter.substr(2048), strBefore.substr(2048));

    // 1912 characters and more fill the field without a terminator.
    const std::string strLong(2000, 'L');
    EXPECT_TRUE(IsSuccessObject(set("rec.dat", strLong)));
    EXPECT_EQ(get("rec.dat"), std::string(1912, 'L'));
    EXPECT_EQ(ReadAll(m_oFolder / "rec.dat").substr(2048), strBefore.substr(2048));

    WriteAll(m_oFolder / "plain.txt", std::string(4096, 'p'));
    WriteAll(m_oFolder / "old.dat", DatFile("old", 0x100));
    struct tCase
    {
        const char* strName;
        int nCode;
    };
    for (const tCase& sCase : {tCase{"plain.txt", -11}, tCase{"old.dat", -44}})
    {
        SCOPED_TRACE(sCase.strName);
        const std::string strFile = ReadAll(m_oFolder / sCase.strName);
        EXPECT_EQ(set(sCase.strName, "x")["ErrorCode"].asInt(), sCase.nCode);
        EXPECT_EQ(ReadAll(m_oFolder / sCase.strName), strFile);
    }
    EXPECT_EQ(get("plain.txt"), "");
    EXPECT_EQ(get("missing.dat"), "");
    EXPECT_LT(set("missing.dat", "x")["ErrorCode"].asInt(), 0);
}

TEST_F(RpcFileSystem, ADatFileGoneBeforeItsHeaderIsWrittenIsNotFound)
{
    WriteAll(m_oFolder / "rec.dat", DatFile("first"));
    vexo::services::ant::tFileSystemFunctions oFunctions =
        vexo::services::ant::default_file_system_functions();
    const auto fnRead = oFunctions.fnGetHeader;
    oFunctions.fnGetHeader =
        [&](const vexo_util::cString& strName, vexo_util::IIndexedFile::tagFileHeader* pHeader)
    {
        const tResult oRead = fnRead(strName, pHeader);
        fs::remove(strName.GetPtr());
        return oRead;
    };
    m_pServer = make_object_ptr<cVEXORemoteFileSystemServer>(s_strRPCIID, oFunctions);
    EXPECT_EQ(Call("SetDatFileDescription", "{\"strDatFileName\": " + Quoted(Path("rec.dat")) +
                                                ", \"strDescription\": \"x\"}")["ErrorCode"]
                  .asInt(),
              -23);
}

/// The object over the recording fake.
class RpcFileSystemFake : public ::testing::Test
{
protected:
    Json::Value Call(const std::string& strMethod, const std::string& strParams)
    {
        if (!m_pServer)
        {
            m_pServer =
                make_object_ptr<cVEXORemoteFileSystemServer>(s_strRPCIID, m_oFake.Functions());
        }
        return Result(*m_pServer, strMethod, strParams);
    }

    cRecordingFileSystem m_oFake;
    object_ptr<cVEXORemoteFileSystemServer> m_pServer;
};

TEST_F(RpcFileSystemFake, EachMethodCallsItsFunctionsWithTheArgumentsInOrder)
{
    struct tCase
    {
        const char* strMethod;
        const char* strParams;
        bool bSourceIsDirectory;
        std::vector<std::string> vecCalls;
    };
    const tCase aCases[] = {
        {"Exists", R"({"strPath": "p"})", false, {"Exists(p)"}},
        {"IsFile", R"({"strPath": "p"})", false, {"IsFile(p)"}},
        {"IsDirectory", R"({"strPath": "p"})", false, {"IsDirectory(p)"}},
        {"List", R"({"bFilesOnly": true, "strSearch": "/d/*"})", false, {"FindFiles(/d/*)"}},
        {"List",
         R"({"bFilesOnly": false, "strSearch": "/d/*"})",
         false,
         {"FindFiles(/d/*)", "FindFolders(/d/*)"}},
        {"Copy",
         R"({"strSourcePath": "from", "strDestinationPath": "to"})",
         true,
         {"IsDirectory(from)", "FolderCopy(from,to)"}},
        {"Copy",
         R"({"strSourcePath": "from", "strDestinationPath": "to"})",
         false,
         {"IsDirectory(from)", "FileCopy(from,to)"}},
        {"Move",
         R"({"strSourcePath": "from", "strDestinationPath": "to"})",
         false,
         {"Move(from,to)"}},
        {"Delete", R"({"strPath": "d"})", true, {"IsDirectory(d)", "DelDirectory(d)"}},
        {"Delete", R"({"strPath": "f"})", false, {"IsDirectory(f)", "DelFile(f)"}},
        {"CreateDirectory", R"({"strPath": "a/b"})", false, {"CreatePath(a/b,true)"}},
        {"WriteFile",
         R"({"strFileName": "f", "strContent": "text\u0000cut"})",
         false,
         {"WriteTextFile(f,text)"}},
        {"ReadFile", R"({"strFileName": "f"})", false, {"RegularFileSize(f)", "ReadTextFile(f)"}},
        {"GetDatFileDescription", R"({"strDatFileName": "r.dat"})", false, {"GetHeader(r.dat)"}},
        {"SetDatFileDescription",
         R"({"strDatFileName": "r.dat", "strDescription": "new"})",
         false,
         {"GetHeader(r.dat)", "UpdateHeader(r.dat,3 bytes,1)"}},
        {"Exists", R"({"strPath": "cut\u0000here"})", false, {"Exists(cut)"}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(std::string(sCase.strMethod) + " " + sCase.strParams);
        cRecordingFileSystem oFake;
        oFake.m_mapBools["IsDirectory"] = sCase.bSourceIsDirectory;
        const auto pServer =
            make_object_ptr<cVEXORemoteFileSystemServer>(s_strRPCIID, oFake.Functions());
        Result(*pServer, sCase.strMethod, sCase.strParams);
        EXPECT_EQ(oFake.Calls(), sCase.vecCalls);
    }
}

TEST_F(RpcFileSystemFake, AnswersAreTheFunctionsResultsWithTheirTypes)
{
    m_oFake.m_mapBools["Exists"] = true;
    m_oFake.m_mapResults["DelFile"] = ERR_ACCESS_DENIED;
    m_oFake.m_mapResults["FileCopy"] = ERR_OPEN_FAILED;
    m_oFake.m_mapResults["FindFiles"] = ERR_NOT_FOUND;
    m_oFake.m_vecFiles = {"/d/a"};
    m_oFake.m_vecFolders = {"/d/b"};
    m_oFake.m_strText = "content";
    m_oFake.m_nFileSize = 7;
    m_oFake.m_strDescription = "described";
    EXPECT_EQ(Call("Exists", R"({"strPath": "p"})"), Json::Value(true));
    EXPECT_EQ(Call("IsFile", R"({"strPath": "p"})"), Json::Value(false));
    EXPECT_EQ(Call("Delete", R"({"strPath": "p"})")["ErrorCode"].asInt(), -25);
    EXPECT_EQ(
        Call("Copy", R"({"strSourcePath": "a", "strDestinationPath": "b"})")["ErrorCode"].asInt(),
        -27);
    // A failing search still gives what it found.
    EXPECT_EQ(Call("List", R"({"bFilesOnly": false, "strSearch": "/d/*"})"),
              Json::Value("/d/a\n/d/b\n"));
    EXPECT_EQ(Call("ReadFile", R"({"strFileName": "f"})"), Json::Value("content"));
    EXPECT_EQ(Call("GetDatFileDescription", R"({"strDatFileName": "r"})"),
              Json::Value("described"));
    EXPECT_TRUE(IsSuccessObject(Call("CreateDirectory", R"({"strPath": "d"})")));

    m_oFake.m_mapResults["ReadTextFile"] = ERR_FAILED;
    EXPECT_EQ(Call("ReadFile", R"({"strFileName": "f"})"), Json::Value(""));
    m_oFake.m_mapResults["GetHeader"] = ERR_INVALID_FILE;
    EXPECT_EQ(Call("GetDatFileDescription", R"({"strDatFileName": "r"})"), Json::Value(""));
    EXPECT_EQ(Call("SetDatFileDescription",
                   R"({"strDatFileName": "r", "strDescription": "d"})")["ErrorCode"]
                  .asInt(),
              -11);
}

TEST_F(RpcFileSystemFake, ReadFileReadsRegularFilesUpTo64MiBOnly)
{
    m_oFake.m_strText = "text";
    struct tCase
    {
        tInt64 nSize;
        bool bRead;
    };
    const tInt64 nLimit = cVEXORemoteFileSystemServer::s_nMaxReadFileSize;
    for (const tCase& sCase :
         {tCase{-1, false}, tCase{0, true}, tCase{nLimit, true}, tCase{nLimit + 1, false}})
    {
        SCOPED_TRACE(sCase.nSize);
        cRecordingFileSystem oFake;
        oFake.m_nFileSize = sCase.nSize;
        oFake.m_strText = "text";
        const auto pServer =
            make_object_ptr<cVEXORemoteFileSystemServer>(s_strRPCIID, oFake.Functions());
        EXPECT_EQ(Result(*pServer, "ReadFile", R"({"strFileName": "f"})"),
                  Json::Value(sCase.bRead ? "text" : ""));
        EXPECT_EQ(oFake.Calls().size(), sCase.bRead ? 2u : 1u);
    }
}

TEST_F(RpcFileSystemFake, ParametersOfAnotherTypeAreRefusedBeforeAnyFunction)
{
    for (const char* strCall :
         {R"({"jsonrpc": "2.0", "id": 1, "method": "Exists", "params": {"strPath": 5}})",
          R"({"jsonrpc": "2.0", "id": 1, "method": "List", "params": {"strSearch": "x"}})",
          R"({"jsonrpc": "2.0", "id": 1, "method": "Delete"})",
          R"({"jsonrpc": "2.0", "id": 1, "method": "Format", "params": {"strPath": "/"}})"})
    {
        SCOPED_TRACE(strCall);
        if (!m_pServer)
        {
            m_pServer =
                make_object_ptr<cVEXORemoteFileSystemServer>(s_strRPCIID, m_oFake.Functions());
        }
        std::string strRequest = strCall;
        std::string strResponse;
        ASSERT_TRUE(m_pServer
                        ->Receive(vexo_remote_test::cStringMemory(strRequest),
                                  vexo_remote_test::cStringMemory(strResponse))
                        .IsOk());
        Json::Value oAnswer;
        ASSERT_TRUE(vexo_remote_test::parse_json(strResponse, oAnswer)) << strResponse;
        EXPECT_TRUE(oAnswer.isMember("error")) << strResponse;
    }
    EXPECT_TRUE(m_oFake.Calls().empty());
}

TEST(RpcFileSystemDefinition, TwelveMethodsWithTheirMembersSixSpacesIn)
{
    const auto pServer = make_object_ptr<cVEXORemoteFileSystemServer>(s_strRPCIID);
    std::string strDefinition;
    ASSERT_TRUE(
        pServer->GetInterfaceDefinition(vexo::base::ant::vexo_string<std::string>(&strDefinition))
            .IsOk());
    std::string strRPCIID;
    ASSERT_TRUE(pServer->GetRPCIID(vexo::base::ant::vexo_string<std::string>(&strRPCIID)).IsOk());
    EXPECT_EQ(strRPCIID, s_strRPCIID);

    std::vector<std::string> vecComments, vecNames, vecParams;
    std::istringstream oLines(strDefinition);
    std::string strStripped;
    for (std::string strLine; std::getline(oLines, strLine);)
    {
        if (strLine.rfind("    // ", 0) == 0)
        {
            vecComments.push_back(strLine.substr(7));
            continue;
        }
        strStripped += strLine + "\n";
        if (strLine.find("\"name\"") != std::string::npos ||
            strLine.find("\"returns\"") != std::string::npos ||
            strLine.find("\"params\"") != std::string::npos)
        {
            EXPECT_EQ(strLine.find_first_not_of(' '), 6u) << strLine;
        }
        if (strLine.rfind("          \"", 0) == 0)
        {
            vecParams.push_back(strLine.substr(11, strLine.find('"', 11) - 11));
        }
    }
    Json::Value oMethods;
    ASSERT_TRUE(vexo_remote_test::parse_json(strStripped, oMethods)) << strStripped;
    ASSERT_TRUE(oMethods.isArray());
    for (const Json::Value& oMethod : oMethods)
    {
        vecNames.push_back(oMethod["name"].asString());
    }
    EXPECT_EQ(vecNames,
              (std::vector<std::string>{"Exists", "IsFile", "IsDirectory", "List", "Copy", "Move",
                                        "Delete", "CreateDirectory", "WriteFile", "ReadFile",
                                        "GetDatFileDescription", "SetDatFileDescription"}));
    EXPECT_EQ(vecComments.front(), "checks whether a file or directory exists");
    EXPECT_EQ(vecComments.back(), "update info and description of a dat file");
    EXPECT_EQ(vecComments.size(), 12u);
    // Example parameters in the order the definition gives, not alphabetical.
    EXPECT_EQ(vecParams[3], "strSearch");
    EXPECT_EQ(vecParams[4], "bFilesOnly");
    EXPECT_EQ(vecParams[5], "strSourcePath");
    EXPECT_EQ(vecParams[6], "strDestinationPath");
    EXPECT_EQ(oMethods[4]["returns"]["Description"], "no error");
    EXPECT_EQ(oMethods[0]["returns"], Json::Value(true));
    EXPECT_EQ(oMethods[3]["returns"], Json::Value("<xml></xml>"));
}

TEST(RpcFileSystemRegistry, TheRegistryServesFileSystemOverHttp)
{
    if (!vexo_core_test::have_curl())
    {
        GTEST_SKIP() << "curl is not installed";
    }
    char aFolder[] = "/tmp/vexocore_filesystem_http_XXXXXX";
    ASSERT_NE(::mkdtemp(aFolder), nullptr);
    const auto pRegistry = make_object_ptr<vexo::services::ant::cRPCObjectRegistry>();
    ASSERT_TRUE(pRegistry->StartListening("http://127.0.0.1:0").IsOk());
    const std::string strUrl = "http://127.0.0.1:" + std::to_string(pRegistry->GetListeningPort());
    const std::string strRequest =
        std::string(
            R"({"jsonrpc": "2.0", "id": 3, "method": "IsDirectory", "params": {"strPath": )") +
        Quoted(aFolder) + "}}";
    for (const std::string strPath : {"/filesystem", "/filesystem/filesystem.devil.remote.vexo"})
    {
        SCOPED_TRACE(strPath);
        Json::Value oAnswer;
        const std::string strBody = vexo_core_test::curl_post(strUrl + strPath, strRequest);
        ASSERT_TRUE(vexo_remote_test::parse_json(strBody, oAnswer)) << strBody;
        EXPECT_EQ(oAnswer["result"], Json::Value(true));
        EXPECT_EQ(oAnswer["id"], 3);
    }
    EXPECT_TRUE(pRegistry->StopListening().IsOk());
    ::rmdir(aFolder);
}

} // namespace
