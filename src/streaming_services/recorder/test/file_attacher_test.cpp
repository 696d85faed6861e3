// The file attacher on the kernel service's signals: a recording file object
// over a real DAT writer gets the configuration and the archive of its own
// recorder's files, cached and uncached; the cached archive's place and
// life; failures to the error handler with their texts; a cached archive
// that shrank or grew, and streams that take nothing.
#include <vexorecorder.h>

#include "support/dat_extensions.h"
#include "support/fake_runtime.h"
#include "support/log_capture.h"
#include "support_temp_dir.h"

#include <vexoattachedfiles.h>
#include <vexokernel/kernel.h>
#include <vexosystemsdk/recording_file_intf.h>

#include <vexo_file/writer.h>

#include <vexobase/error_handling_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/config_file_size_limit.h>
#include <vexo_util/core/filesystem.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace
{

using vexo::base::ant::IRawMemory;
using vexo::base::elasto::IErrorHandling;
using vexo::dava::ant::IObject;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::IOutputStream;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::recorder::cExtensionStream;
using vexo::recorder::cFileAttacher;
using vexo::recorder::SendRecordingSignal;
using vexo::services::ant::cKernel;
using vexo_recorder_test::cTempDir;
using vexo_recorder_test::tReadExtension;
using vexo_util::cFilename;
namespace ant = vexo::services::ant;
namespace bat = vexo::services::bat;
typedef IErrorHandling::tAction tAction;

const char* const s_strRecorder = "session.graph.recorder";

/// A failure that reached a handler, with the handler's request.
struct tHandled
{
    std::string strSource;
    std::string strCategory;
    tAction eAction;
    tInt32 nCode;
    std::string strDescription;
};

/// An error handling service whose handlers keep the full result.
class cTextErrorHandling : public vexo::dava::catwo::object<IErrorHandling>
{
    class cHandler : public vexo::dava::catwo::object<IErrorHandling::IErrorHandler>
    {
    public:
        cHandler(std::shared_ptr<std::vector<tHandled>> pHandled, tHandled sRequest)
            : m_pHandled(std::move(pHandled)), m_sRequest(std::move(sRequest))
        {
        }
        tVoid Handle(tResult oResult) override
        {
            tHandled sHandled = m_sRequest;
            sHandled.nCode = oResult.GetErrorCode().value;
            sHandled.strDescription = oResult.GetDescription() ? oResult.GetDescription() : "";
            m_pHandled->push_back(sHandled);
        }

    private:
        std::shared_ptr<std::vector<tHandled>> m_pHandled;
        tHandled m_sRequest;
    };

public:
    tResult CreateErrorHandler(const tChar* strSource, const tChar* strCategory, tAction eAction,
                               iobject_ptr<IErrorHandler>& pHandler) override
    {
        const tHandled sRequest{strSource, strCategory, eAction, 0, ""};
        m_vecRequests.push_back(sRequest);
        return pHandler.Reset(
            object_ptr<IErrorHandler>(make_object_ptr<cHandler>(m_pHandled, sRequest)));
    }

    std::vector<tHandled> m_vecRequests;
    std::shared_ptr<std::vector<tHandled>> m_pHandled = std::make_shared<std::vector<tHandled>>();
};

/// Succeeds and takes nothing.
class cTakingNothingStream : public vexo::dava::catwo::object<IOutputStream>
{
public:
    tResult Write(const tVoid*, tSize, tSize* pWritten) override
    {
        if (pWritten != nullptr)
        {
            *pWritten = 0;
        }
        return ERR_NOERROR;
    }
};

/// Fails every write.
class cFailingStream : public vexo::dava::catwo::object<IOutputStream>
{
public:
    tResult Write(const tVoid*, tSize, tSize*) override
    {
        return tResult(ERR_FAILED, "the disk is full", __LINE__, __FILE__, __func__);
    }
};

/// The recording file as the attacher gets it: extensions go into a real
/// writer, through a stream that a test may put in their place.
class cWriterFile : public vexo::dava::catwo::object<ant::IRecordingFile, bat::IRecordingFile>
{
public:
    explicit cWriterFile(vexo_file::Writer& oWriter) : m_oWriter(oWriter) {}

    tResult SetDescription(const tChar*) override { return ERR_NOT_SUPPORTED; }
    tResult SetTargetFileName(const tChar*) override { return ERR_NOT_SUPPORTED; }
    tResult AddExtension(const tChar*, const IRawMemory&, tUInt32, tUInt32, tUInt32) override
    {
        return ERR_NOT_SUPPORTED;
    }
    tResult GetExtensionStream(const tChar* strName, tUInt32 nUserValue1, tUInt32 nUserValue2,
                               tUInt32 nUserValue3, iobject_ptr<IOutputStream>& pStream) override
    {
        m_vecAsked.push_back(strName);
        if (m_bFailStreams)
        {
            return tResult(ERR_INVALID_STATE, "no more extensions", __LINE__, __FILE__, __func__);
        }
        auto it = m_mapReplaced.find(strName);
        if (it != m_mapReplaced.end())
        {
            return pStream.Reset(it->second);
        }
        return pStream.Reset(object_ptr<IOutputStream>(make_object_ptr<cExtensionStream>(
            m_oWriter.getExtensionStream(strName, nUserValue1, nUserValue2, nUserValue3))));
    }
    tResult GetTimeRange(tInt64& nFirst, tInt64& nLast) override
    {
        nFirst = 0;
        nLast = 0;
        return ERR_NOERROR;
    }

    std::vector<std::string> m_vecAsked;
    bool m_bFailStreams = false;
    std::map<std::string, object_ptr<IOutputStream>> m_mapReplaced;

private:
    vexo_file::Writer& m_oWriter;
};

tInt32 Code(const tResult& oResult)
{
    return oResult.GetErrorCode().value;
}

std::string ReadFile(const std::string& strPath)
{
    std::ifstream oFile(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(oFile), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& strPath, const std::string& strContent)
{
    std::filesystem::create_directories(std::filesystem::path(strPath).parent_path());
    std::ofstream(strPath, std::ios::binary | std::ios::trunc) << strContent;
}

/// Names below @p strDirectory that end in "_af_tmp".
std::vector<std::string> TemporaryArchivesIn(const std::string& strDirectory)
{
    std::vector<std::string> vecNames;
    for (const auto& oEntry : std::filesystem::directory_iterator(strDirectory))
    {
        const std::string strName = oEntry.path().filename().string();
        if (strName.size() > 7 && strName.compare(strName.size() - 7, 7, "_af_tmp") == 0)
        {
            vecNames.push_back(strName);
        }
    }
    return vecNames;
}

/// The archive's name from the attacher's info line; empty without one.
std::string LoggedArchive(const vexo_streaming_test::cLogCapture& oLog)
{
    const std::string strPrefix = "Generating temporary attached files archive at ";
    for (const vexo_streaming_test::tCapturedEntry& sEntry : oLog.Entries())
    {
        if (sEntry.nLevel == 30 && sEntry.strMessage.compare(0, strPrefix.size(), strPrefix) == 0)
        {
            return sEntry.strMessage.substr(strPrefix.size());
        }
    }
    return std::string();
}

class FileAttacher : public ::testing::Test
{
protected:
    FileAttacher()
    {
        EXPECT_EQ(m_oRuntime.AddObject(m_pKernel, "kernel.service.vexo.cid"), ERR_NOERROR);
        EXPECT_EQ(m_oRuntime.AddObject(m_pErrors, "error_handling.service.vexo.cid"), ERR_NOERROR);
        WriteFile(m_oDir / "cfg/data/cal.txt", "calibration 1");
        m_strConfiguration =
            "<attachments xmlns=\"vexo/xsd/attachments\">\n"
            "  <file_version><major>1</major><minor>0</minor></file_version>\n"
            "  <path><source>data/cal.txt</source><destination>cal/cal.txt</destination>"
            "<tags><tag>calibration</tag></tags></path>\n"
            "  <embedded_file><content>dry track</content>"
            "<destination>notes/n.txt</destination></embedded_file>\n"
            "</attachments>\n";
        WriteFile(m_strConfigFile, m_strConfiguration);
        std::filesystem::create_directories(m_oDir / "rec");
    }

    /// Writes the DAT file @p strName below "rec", sending code 1 and 100 of
    /// @p strRecorder with it, and reads its extensions back.
    std::vector<tReadExtension> Record(const std::string& strName,
                                       const std::string& strRecorder = s_strRecorder,
                                       const std::function<void(cWriterFile&)>& fnPrepare = nullptr)
    {
        const std::string strPath = m_oDir / ("rec/" + strName);
        {
            vexo_file::Writer oWriter(strPath, std::chrono::nanoseconds(0),
                                      vexo_file::StreamTypeSerializers(), vexo_file::Writer::vexo_4,
                                      0, 0, 0, 2);
            const object_ptr<cWriterFile> pFile = make_object_ptr<cWriterFile>(oWriter);
            if (fnPrepare)
            {
                fnPrepare(*pFile);
            }
            for (const tUInt32 nCode : {1u, 100u})
            {
                SendRecordingSignal(nCode, strPath.c_str(), strRecorder.c_str(),
                                    object_ptr<IObject>(pFile));
            }
            m_vecAsked = pFile->m_vecAsked;
            oWriter.finish();
        }
        return vexo_recorder_test::ReadExtensions(strPath);
    }

    /// The attachments of the recording, unpacked below "out/<name>".
    std::string Unpacked(const std::string& strName, const std::string& strItem)
    {
        const std::string strOut = m_oDir / ("out/" + strName);
        std::map<vexo_util::cString, vexo_util::cString> mapTags;
        EXPECT_EQ(attached_files::ant::extract_attached_files_from(
                      {cFilename((m_oDir / ("rec/" + strName)).c_str())}, strOut.c_str(), mapTags),
                  ERR_NOERROR);
        return ReadFile(strOut + "/" + strItem);
    }

    std::string RecordingName() const { return m_oDir / "rec/record.vexodat"; }

    std::vector<tHandled> Handled() const { return *m_pErrors->m_pHandled; }

    cTempDir m_oDir;
    std::string m_strConfigFile = m_oDir / "cfg/attachments.xml";
    std::string m_strConfiguration;
    std::vector<std::string> m_vecAsked;
    vexo_streaming_test::cFakeRuntime m_oRuntime;
    object_ptr<cKernel> m_pKernel = make_object_ptr<cKernel>();
    object_ptr<cTextErrorHandling> m_pErrors = make_object_ptr<cTextErrorHandling>();
};

TEST_F(FileAttacher, ARecordingOfItsRecorderGetsTheConfigurationAndTheArchive)
{
    for (const bool bCache : {true, false})
    {
        SCOPED_TRACE(bCache ? "cached" : "uncached");
        vexo_streaming_test::cLogCapture oLog;
        cFileAttacher oAttacher;
        ASSERT_EQ(oAttacher.Initialize(RecordingName().c_str(), m_strConfigFile.c_str(), bCache,
                                       s_strRecorder),
                  ERR_NOERROR);
        const std::string strName = bCache ? "cached.vexodat" : "uncached.vexodat";
        const std::vector<tReadExtension> vecExtensions = Record(strName);
        EXPECT_EQ(m_vecAsked,
                  (std::vector<std::string>{"attached_files_configuration", "attached_files"}));
        const tReadExtension* pConfiguration =
            vexo_recorder_test::FindExtension(vecExtensions, "attached_files_configuration");
        const tReadExtension* pArchive =
            vexo_recorder_test::FindExtension(vecExtensions, "attached_files");
        ASSERT_TRUE(pConfiguration != nullptr && pArchive != nullptr);
        EXPECT_EQ(pConfiguration->strData, m_strConfiguration);
        for (const tReadExtension* pExtension : {pConfiguration, pArchive})
        {
            EXPECT_EQ(pExtension->nUserValue1, 0u);
            EXPECT_EQ(pExtension->nUserValue2, 0u);
            EXPECT_EQ(pExtension->nUserValue3, 0u);
        }
        if (bCache)
        {
            // the cached archive's bytes, unchanged
            EXPECT_EQ(pArchive->strData, ReadFile(LoggedArchive(oLog)));
        }
        EXPECT_EQ(pArchive->strData.compare(0, 2, "\x1f\x8b"), 0);
        EXPECT_EQ(Unpacked(strName, "cal/cal.txt"), "calibration 1");
        EXPECT_EQ(Unpacked(strName, "notes/n.txt"), "dry track");
        EXPECT_TRUE(oLog.Contains(30, "Attaching files to " + (m_oDir / ("rec/" + strName))));
        EXPECT_EQ(m_pErrors->m_vecRequests.size(), 1u);
        for (const tHandled& sRequest : m_pErrors->m_vecRequests)
        {
            EXPECT_EQ(sRequest.strSource, "recorder_file_attacher");
            EXPECT_EQ(sRequest.strCategory, "recorder_error");
            EXPECT_EQ(sRequest.eAction, tAction::Stop);
        }
        EXPECT_TRUE(Handled().empty());
        m_pErrors->m_vecRequests.clear();
    }
}

TEST_F(FileAttacher, TheConfigurationFileNamesMacrosAreResolvedOnceAtInitialize)
{
    for (const bool bCache : {true, false})
    {
        SCOPED_TRACE(bCache ? "cached" : "uncached");
        ::setenv("VEXORECORDER_TEST_ATTACHMENTS", (m_oDir / "cfg").c_str(), 1);
        cFileAttacher oAttacher;
        ASSERT_EQ(oAttacher.Initialize(RecordingName().c_str(),
                                       "$(VEXORECORDER_TEST_ATTACHMENTS)/attachments.xml", bCache,
                                       s_strRecorder),
                  ERR_NOERROR);
        // what the name meant at initialisation holds for every recording
        ::unsetenv("VEXORECORDER_TEST_ATTACHMENTS");
        const std::string strName = bCache ? "macro_cached.vexodat" : "macro_uncached.vexodat";
        const std::vector<tReadExtension> vecExtensions = Record(strName);
        const tReadExtension* pConfiguration =
            vexo_recorder_test::FindExtension(vecExtensions, "attached_files_configuration");
        ASSERT_TRUE(pConfiguration != nullptr);
        EXPECT_EQ(pConfiguration->strData, m_strConfiguration);
        ASSERT_TRUE(vexo_recorder_test::FindExtension(vecExtensions, "attached_files") != nullptr);
        EXPECT_EQ(Unpacked(strName, "cal/cal.txt"), "calibration 1");
        EXPECT_TRUE(Handled().empty());
    }
}

TEST_F(FileAttacher, OnlyCode100OfItsOwnRecorderAttaches)
{
    cFileAttacher oAttacher;
    ASSERT_EQ(
        oAttacher.Initialize(RecordingName().c_str(), m_strConfigFile.c_str(), true, s_strRecorder),
        ERR_NOERROR);
    struct tCase
    {
        const char* strRecorder;
        std::vector<tUInt32> vecCodes;
    };
    const tCase aCases[] = {{s_strRecorder, {1, 2, 3, 101}},
                            {"session.graph.other", {100}},
                            {"session.graph.Recorder", {100}},
                            {"session.graph.recorder.sub", {100}}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strRecorder);
        const std::string strPath = m_oDir / "rec/other.vexodat";
        {
            vexo_file::Writer oWriter(strPath, std::chrono::nanoseconds(0),
                                      vexo_file::StreamTypeSerializers(), vexo_file::Writer::vexo_4,
                                      0, 0, 0, 2);
            const object_ptr<cWriterFile> pFile = make_object_ptr<cWriterFile>(oWriter);
            for (const tUInt32 nCode : oCase.vecCodes)
            {
                SendRecordingSignal(nCode, strPath.c_str(), oCase.strRecorder,
                                    object_ptr<IObject>(pFile));
            }
            EXPECT_TRUE(pFile->m_vecAsked.empty());
            oWriter.finish();
        }
        EXPECT_EQ(vexo_recorder_test::FindExtension(vexo_recorder_test::ReadExtensions(strPath),
                                                    "attached_files"),
                  nullptr);
    }
    // Signals of other kinds pass too.
    class cOtherSignal : public vexo::dava::catwo::object<ant::IKernel::ISignal>
    {
    public:
        tInt32 GetClass() const override { return 1; }
        tInt32 GetCode() const override { return 100; }
        tResult GetObject(iobject_ptr<IObject>&) override { return ERR_NOT_SUPPORTED; }
    };
    EXPECT_EQ(oAttacher.HandleKernelSignal(
                  object_ptr<ant::IKernel::ISignal>(make_object_ptr<cOtherSignal>())),
              ERR_NOERROR);
}

TEST_F(FileAttacher, WithoutAConfigurationFileNothingIsAttachedNorCreated)
{
    vexo_streaming_test::cLogCapture oLog;
    cFileAttacher oAttacher;
    ASSERT_EQ(oAttacher.Initialize(RecordingName().c_str(), "", true, s_strRecorder), ERR_NOERROR);
    EXPECT_TRUE(TemporaryArchivesIn(m_oDir / "rec").empty());
    EXPECT_EQ(LoggedArchive(oLog), "");
    EXPECT_TRUE(m_pErrors->m_vecRequests.empty());
    const std::vector<tReadExtension> vecExtensions = Record("plain.vexodat");
    EXPECT_TRUE(m_vecAsked.empty());
    EXPECT_EQ(vexo_recorder_test::FindExtension(vecExtensions, "attached_files"), nullptr);
    EXPECT_EQ(vexo_recorder_test::FindExtension(vecExtensions, "attached_files_configuration"),
              nullptr);
}

TEST_F(FileAttacher, TheCachedArchiveLivesBesideTheRecordingsFromInitializeToShutdown)
{
    const std::regex oGUIDName(
        "[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}_af_tmp");
    const std::string strSessionDir = m_oDir / "session";
    std::filesystem::create_directories(strSessionDir);
    const char* const strOldSessionDir = std::getenv("VEXO_SESSION_DIR");
    const std::string strKeptSessionDir = strOldSessionDir != nullptr ? strOldSessionDir : "";
    ::setenv("VEXO_SESSION_DIR", strSessionDir.c_str(), 1);
    struct tCase
    {
        std::string strRecording;
        std::string strDirectory;
    };
    const tCase aCases[] = {
        {RecordingName(), m_oDir / "rec"},
        // the property as it stands after loading, its macros resolved first
        {"$(VEXO_SESSION_DIR)/record_$(DATE)_$(TIME).vexodat", strSessionDir},
        {"record.vexodat", "/tmp"},
        {m_oDir / "missing/record.vexodat", "/tmp"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strRecording);
        vexo_streaming_test::cLogCapture oLog;
        std::string strArchive;
        {
            cFileAttacher oAttacher;
            ASSERT_EQ(oAttacher.Initialize(oCase.strRecording.c_str(), m_strConfigFile.c_str(),
                                           true, s_strRecorder),
                      ERR_NOERROR);
            strArchive = LoggedArchive(oLog);
            const std::filesystem::path oArchive(strArchive);
            EXPECT_EQ(oArchive.parent_path().string(), oCase.strDirectory);
            EXPECT_TRUE(std::regex_match(oArchive.filename().string(), oGUIDName)) << strArchive;
            EXPECT_TRUE(std::filesystem::is_regular_file(oArchive));
            ASSERT_EQ(oAttacher.Shutdown(), ERR_NOERROR);
            EXPECT_FALSE(std::filesystem::exists(oArchive));
            // and it is no longer registered
            Record("after_shutdown.vexodat");
            EXPECT_TRUE(m_vecAsked.empty());

            ASSERT_EQ(oAttacher.Initialize(oCase.strRecording.c_str(), m_strConfigFile.c_str(),
                                           true, s_strRecorder),
                      ERR_NOERROR);
            strArchive = LoggedArchive(oLog);
            oLog.Clear();
            // a second Initialize replaces the archive and registers once
            ASSERT_EQ(oAttacher.Initialize(oCase.strRecording.c_str(), m_strConfigFile.c_str(),
                                           true, s_strRecorder),
                      ERR_NOERROR);
            EXPECT_FALSE(std::filesystem::exists(strArchive));
            strArchive = LoggedArchive(oLog);
            EXPECT_TRUE(std::filesystem::exists(strArchive));
            Record("twice.vexodat");
            EXPECT_EQ(m_vecAsked,
                      (std::vector<std::string>{"attached_files_configuration", "attached_files"}));
        }
        // the destructor deletes it
        EXPECT_FALSE(std::filesystem::exists(strArchive));
    }
    if (strOldSessionDir != nullptr)
    {
        ::setenv("VEXO_SESSION_DIR", strKeptSessionDir.c_str(), 1);
    }
    else
    {
        ::unsetenv("VEXO_SESSION_DIR");
    }
}

TEST_F(FileAttacher, CachedRecordingsKeepTheStateOfInitializeUncachedOnesTakeTheNewOne)
{
    for (const bool bCache : {true, false})
    {
        SCOPED_TRACE(bCache ? "cached" : "uncached");
        WriteFile(m_oDir / "cfg/data/cal.txt", "calibration 1");
        WriteFile(m_strConfigFile, m_strConfiguration);
        cFileAttacher oAttacher;
        ASSERT_EQ(oAttacher.Initialize(RecordingName().c_str(), m_strConfigFile.c_str(), bCache,
                                       s_strRecorder),
                  ERR_NOERROR);
        const std::string strFirst = bCache ? "c1.vexodat" : "u1.vexodat";
        const std::string strSecond = bCache ? "c2.vexodat" : "u2.vexodat";
        Record(strFirst);
        WriteFile(m_oDir / "cfg/data/cal.txt", "calibration 2, longer");
        const std::string strChanged = m_strConfiguration + "<!-- changed -->";
        WriteFile(m_strConfigFile, strChanged);
        const std::vector<tReadExtension> vecExtensions = Record(strSecond);
        EXPECT_EQ(Unpacked(strFirst, "cal/cal.txt"), "calibration 1");
        EXPECT_EQ(Unpacked(strSecond, "cal/cal.txt"),
                  bCache ? "calibration 1" : "calibration 2, longer");
        const tReadExtension* pConfiguration =
            vexo_recorder_test::FindExtension(vecExtensions, "attached_files_configuration");
        ASSERT_TRUE(pConfiguration != nullptr);
        EXPECT_EQ(pConfiguration->strData, bCache ? m_strConfiguration : strChanged);
        EXPECT_TRUE(Handled().empty());
    }
}

TEST_F(FileAttacher, AMissingConfigurationFailsCachedAndLeavesUncachedRecordingsBare)
{
    const std::string strMissing = m_oDir / "cfg/missing.xml";
    {
        cFileAttacher oAttacher;
        EXPECT_EQ(
            oAttacher.Initialize(RecordingName().c_str(), strMissing.c_str(), true, s_strRecorder),
            ERR_OPEN_FAILED);
        Record("cached.vexodat");
        EXPECT_TRUE(m_vecAsked.empty());
    }
    EXPECT_TRUE(TemporaryArchivesIn(m_oDir / "rec").empty());

    cFileAttacher oAttacher;
    ASSERT_EQ(
        oAttacher.Initialize(RecordingName().c_str(), strMissing.c_str(), false, s_strRecorder),
        ERR_NOERROR);
    vexo_streaming_test::cLogCapture oLog;
    const std::vector<tReadExtension> vecExtensions = Record("uncached.vexodat");
    EXPECT_TRUE(m_vecAsked.empty());
    // the recording goes without them, but not in silence
    bool bSaid = false;
    std::string strLogged;
    for (const vexo_streaming_test::tCapturedEntry& sEntry : oLog.Entries())
    {
        strLogged += std::to_string(sEntry.nLevel) + " " + sEntry.strMessage + "\n";
        bSaid = bSaid || (sEntry.nLevel == 10 &&
                          sEntry.strMessage.find(std::string(s_strRecorder) +
                                                 ": no files attached to " +
                                                 (m_oDir / "rec/uncached.vexodat")) == 0 &&
                          sEntry.strMessage.find("missing.xml") != std::string::npos);
    }
    EXPECT_TRUE(bSaid) << strLogged;
    EXPECT_EQ(vexo_recorder_test::FindExtension(vecExtensions, "attached_files_configuration"),
              nullptr);
    EXPECT_EQ(vexo_recorder_test::FindExtension(vecExtensions, "attached_files"), nullptr);
    // the failure goes back to the signal's sender, not to the handler
    EXPECT_TRUE(Handled().empty());
    vexo_file::Writer oWriter(m_oDir / "rec/direct.vexodat", std::chrono::nanoseconds(0),
                              vexo_file::StreamTypeSerializers(), vexo_file::Writer::vexo_4, 0, 0,
                              0, 2);
    EXPECT_EQ(
        oAttacher.AttachTo(object_ptr<bat::IRecordingFile>(make_object_ptr<cWriterFile>(oWriter))),
        ERR_OPEN_FAILED);
    oWriter.finish();
}

TEST_F(FileAttacher, AConfigurationAboveTheConfigurationFileSizeLimitIsRefusedBeforeItIsRead)
{
    const std::string strLimit = std::to_string(std::filesystem::file_size(m_strConfigFile) - 1);
    ::setenv(vexo_util::g_strConfigFileSizeLimitVariable, strLimit.c_str(), 1);
    tResult oResult;
    {
        cFileAttacher oAttacher;
        oResult = oAttacher.Initialize(RecordingName().c_str(), m_strConfigFile.c_str(), true, s_strRecorder);
    }
    ::unsetenv(vexo_util::g_strConfigFileSizeLimitVariable);
    EXPECT_EQ(oResult, ERR_OUT_OF_RANGE);
    const std::string strText = oResult.GetDescription();
    EXPECT_NE(strText.find(m_strConfigFile), std::string::npos) << strText;
    EXPECT_NE(strText.find("above the limit of " + strLimit + " bytes (VEXO_CONFIG_FILE_SIZE_LIMIT)"),
              std::string::npos)
        << strText;
    EXPECT_TRUE(TemporaryArchivesIn(m_oDir / "rec").empty());
}

TEST_F(FileAttacher, AConfigurationThatCannotBeArchivedFailsCachedInitialize)
{
    WriteFile(m_oDir / "cfg/broken.xml", "<attachments xmlns=\"vexo/xsd/attachments\">");
    WriteFile(m_oDir / "cfg/missing_source.xml",
              "<attachments xmlns=\"vexo/xsd/attachments\"><file_version><major>1</major>"
              "<minor>0</minor></file_version><path><source>data/none.txt</source>"
              "<destination>x</destination></path></attachments>");
    const struct
    {
        const char* strFile;
        tResult oCode;
    } aCases[] = {{"cfg/broken.xml", ERR_INVALID_FILE},
                  {"cfg/missing_source.xml", ERR_IO_INCOMPLETE}};
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strFile);
        cFileAttacher oAttacher;
        EXPECT_EQ(oAttacher
                      .Initialize(RecordingName().c_str(), (m_oDir / oCase.strFile).c_str(), true,
                                  s_strRecorder)
                      .GetErrorCode()
                      .value,
                  Code(oCase.oCode));
        Record("bare.vexodat");
        EXPECT_TRUE(m_vecAsked.empty());
    }
    // the failed archives went with their attachers
    EXPECT_TRUE(TemporaryArchivesIn(m_oDir / "rec").empty());
}

TEST_F(FileAttacher, AnEmptyConfigurationUncachedWritesAnEmptyExtensionAndReportsTheArchive)
{
    WriteFile(m_strConfigFile, "");
    cFileAttacher oAttacher;
    ASSERT_EQ(oAttacher.Initialize(RecordingName().c_str(), m_strConfigFile.c_str(), false,
                                   s_strRecorder),
              ERR_NOERROR);
    const std::vector<tReadExtension> vecExtensions = Record("empty.vexodat");
    EXPECT_EQ(m_vecAsked,
              (std::vector<std::string>{"attached_files_configuration", "attached_files"}));
    const tReadExtension* pConfiguration =
        vexo_recorder_test::FindExtension(vecExtensions, "attached_files_configuration");
    ASSERT_TRUE(pConfiguration != nullptr);
    EXPECT_EQ(pConfiguration->strData, "");
    const std::vector<tHandled> vecHandled = Handled();
    ASSERT_EQ(vecHandled.size(), 1u);
    EXPECT_EQ(vecHandled[0].nCode, Code(ERR_INVALID_FILE));
    EXPECT_NE(vecHandled[0].strDescription.find("Unable to archive the attached files"),
              std::string::npos)
        << vecHandled[0].strDescription;
    EXPECT_EQ(vecHandled[0].strSource, "recorder_file_attacher");
    EXPECT_EQ(vecHandled[0].eAction, tAction::Stop);
}

TEST_F(FileAttacher, FailuresOfTheExtensionsContentGoToTheHandlerAndTheOtherExtensionFollows)
{
    struct tCase
    {
        const char* strTitle;
        bool bCache;
        const char* strReplaced;
        std::function<object_ptr<IOutputStream>()> fnStream;
        tResult oCode;
        const char* strText;
    };
    const tCase aCases[] = {
        {"configuration, failing", true, "attached_files_configuration",
         [] { return object_ptr<IOutputStream>(make_object_ptr<cFailingStream>()); }, ERR_FAILED,
         "Unable to archive the attachment configuration"},
        {"cached archive, failing", true, "attached_files",
         [] { return object_ptr<IOutputStream>(make_object_ptr<cFailingStream>()); }, ERR_FAILED,
         "Unable to archive the attached files"},
        {"uncached archive, failing", false, "attached_files",
         [] { return object_ptr<IOutputStream>(make_object_ptr<cFailingStream>()); },
         ERR_IO_INCOMPLETE, "Unable to archive the attached files"},
        // a stream that takes nothing ends the copy instead of spinning
        {"cached archive, taking nothing", true, "attached_files",
         [] { return object_ptr<IOutputStream>(make_object_ptr<cTakingNothingStream>()); },
         ERR_IO_INCOMPLETE, "Unable to archive the attached files"},
        {"uncached archive, taking nothing", false, "attached_files",
         [] { return object_ptr<IOutputStream>(make_object_ptr<cTakingNothingStream>()); },
         ERR_IO_INCOMPLETE, "Unable to archive the attached files"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTitle);
        m_pErrors->m_pHandled->clear();
        cFileAttacher oAttacher;
        ASSERT_EQ(oAttacher.Initialize(RecordingName().c_str(), m_strConfigFile.c_str(),
                                       oCase.bCache, s_strRecorder),
                  ERR_NOERROR);
        const std::vector<tReadExtension> vecExtensions = Record(
            "failing.vexodat", s_strRecorder,
            [&](cWriterFile& oFile) { oFile.m_mapReplaced[oCase.strReplaced] = oCase.fnStream(); });
        EXPECT_EQ(m_vecAsked,
                  (std::vector<std::string>{"attached_files_configuration", "attached_files"}));
        const std::vector<tHandled> vecHandled = Handled();
        ASSERT_EQ(vecHandled.size(), 1u);
        EXPECT_EQ(vecHandled[0].nCode, Code(oCase.oCode));
        EXPECT_NE(vecHandled[0].strDescription.find(oCase.strText), std::string::npos)
            << vecHandled[0].strDescription;
        // the other extension is whole
        const char* strOther = std::string(oCase.strReplaced) == "attached_files"
                                   ? "attached_files_configuration"
                                   : "attached_files";
        const tReadExtension* pOther = vexo_recorder_test::FindExtension(vecExtensions, strOther);
        ASSERT_TRUE(pOther != nullptr);
        if (std::string(strOther) == "attached_files")
        {
            EXPECT_EQ(Unpacked("failing.vexodat", "notes/n.txt"), "dry track");
        }
        else
        {
            EXPECT_EQ(pOther->strData, m_strConfiguration);
        }
    }
}

TEST_F(FileAttacher, AnExtensionStreamThatCannotBeHadEndsTheAttachmentWithoutTheHandler)
{
    cFileAttacher oAttacher;
    ASSERT_EQ(
        oAttacher.Initialize(RecordingName().c_str(), m_strConfigFile.c_str(), true, s_strRecorder),
        ERR_NOERROR);
    vexo_file::Writer oWriter(m_oDir / "rec/refused.vexodat", std::chrono::nanoseconds(0),
                              vexo_file::StreamTypeSerializers(), vexo_file::Writer::vexo_4, 0, 0,
                              0, 2);
    const object_ptr<cWriterFile> pFile = make_object_ptr<cWriterFile>(oWriter);
    pFile->m_bFailStreams = true;
    EXPECT_EQ(oAttacher.AttachTo(object_ptr<bat::IRecordingFile>(pFile)), ERR_INVALID_STATE);
    EXPECT_EQ(pFile->m_vecAsked, std::vector<std::string>{"attached_files_configuration"});
    EXPECT_TRUE(Handled().empty());
    oWriter.finish();
}

TEST_F(FileAttacher, ACachedArchiveThatChangedAfterInitializeIsCopiedOnlyAsRecorded)
{
    struct tCase
    {
        const char* strTitle;
        std::function<void(const std::string&, const std::string&)> fnChange;
        bool bWhole;
    };
    const tCase aCases[] = {
        {"truncated",
         [](const std::string& strArchive, const std::string& strBytes)
         { std::filesystem::resize_file(strArchive, strBytes.size() / 2); },
         false},
        {"emptied",
         [](const std::string& strArchive, const std::string&)
         { std::filesystem::resize_file(strArchive, 0); },
         false},
        {"grown",
         [](const std::string& strArchive, const std::string&) {
             std::ofstream(strArchive, std::ios::binary | std::ios::app) << std::string(40000, 'x');
         },
         true},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTitle);
        m_pErrors->m_pHandled->clear();
        vexo_streaming_test::cLogCapture oLog;
        cFileAttacher oAttacher;
        ASSERT_EQ(oAttacher.Initialize(RecordingName().c_str(), m_strConfigFile.c_str(), true,
                                       s_strRecorder),
                  ERR_NOERROR);
        const std::string strArchive = LoggedArchive(oLog);
        const std::string strBytes = ReadFile(strArchive);
        ASSERT_FALSE(strBytes.empty());
        oCase.fnChange(strArchive, strBytes);
        const std::vector<tReadExtension> vecExtensions = Record("changed.vexodat");
        const tReadExtension* pArchive =
            vexo_recorder_test::FindExtension(vecExtensions, "attached_files");
        ASSERT_TRUE(pArchive != nullptr);
        const std::vector<tHandled> vecHandled = Handled();
        if (oCase.bWhole)
        {
            EXPECT_EQ(pArchive->strData, strBytes);
            EXPECT_TRUE(vecHandled.empty());
            continue;
        }
        // what was left of it, and the failure
        EXPECT_EQ(pArchive->strData, ReadFile(strArchive));
        ASSERT_EQ(vecHandled.size(), 1u);
        EXPECT_EQ(vecHandled[0].nCode, Code(ERR_IO_INCOMPLETE));
        EXPECT_NE(vecHandled[0].strDescription.find("Unable to archive the attached files"),
                  std::string::npos)
            << vecHandled[0].strDescription;
    }
}

TEST_F(FileAttacher, TheCachedArchiveInAnAttachedDirectoryLeavesItselfOut)
{
    // the recordings' directory itself is attached
    WriteFile(m_oDir / "rec/notes.txt", "beside the recordings");
    WriteFile(m_strConfigFile,
              "<attachments xmlns=\"vexo/xsd/attachments\"><file_version><major>1</major>"
              "<minor>0</minor></file_version><path><source>../rec</source>"
              "<destination>rec</destination></path></attachments>");
    cFileAttacher oAttacher;
    ASSERT_EQ(
        oAttacher.Initialize(RecordingName().c_str(), m_strConfigFile.c_str(), true, s_strRecorder),
        ERR_NOERROR);
    Record("self.vexodat");
    EXPECT_EQ(Unpacked("self.vexodat", "rec/notes.txt"), "beside the recordings");
    EXPECT_TRUE(TemporaryArchivesIn(m_oDir / "out/self.vexodat/rec").empty());
    EXPECT_TRUE(Handled().empty());
}

} // namespace
