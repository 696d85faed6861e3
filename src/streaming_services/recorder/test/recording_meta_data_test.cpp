// The streams a store thread creates from its snapshot.
#include <vexorecorder/recording_file.h>
#include <vexorecorder/recording_meta_data.h>

#include "support/dat_extensions.h"
#include "support/recording_file_stand.h"
#include "support/recording_reader.h"
#include "support_temp_dir.h"

#include <vexo_file/reader.h>
#include <vexo_file/writer.h>

#include <vexoipcsdk/vexo_file_compatibility/factories.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace vexo_recorder_test;
using vexo::dava::ant::object_ptr;
using vexo::recorder::cRecordingFile;
using vexo::recorder::cRecordingMetaData;
typedef vexo::base::flash::tNanoSeconds tNanoSeconds;

const char* const s_strCopyNs = "sample_copy_serialization_ns.serialization.vexo.cid";

// One snapshot and its outcome. The created names are checked on failure too, since streams made
// before the failing entry stay in the file.
struct tCase
{
    const char* strTitle;
    std::vector<cRecordingMetaData::tStream> vecStreams;
    tResult oExpected;
    std::vector<std::string> vecCreated;
};

// Creates the streams of each snapshot in a new file, closes it and reads the stream names back.
// The result and the content of the file are checked separately, because a failing CreateStreams
// still leaves a readable recording.
TEST(RecordingMetaData, CreatesTheListedStreams)
{
    cRecordingFileStand oStand;
    const auto pRgb = MakeType("vexo/test", "rgb");
    const auto pCan = MakeType("vexo/can", "raw");
    // The entries are handled in order and the first failure ends the loop, so "video" is kept
    // when the serializer of "can" is unknown. In the last case the first stream of a file gets id
    // 1 while the snapshot says 2. The mismatch shows only once the stream exists, so "video" is
    // in the file despite ERR_UNEXPECTED.
    const tCase aCases[] = {
        {"empty", {}, ERR_NOERROR, {}},
        {"two",
         {{1, "video", pRgb, s_strCopyNs}, {2, "can", pCan, s_strCopyNs}},
         ERR_NOERROR,
         {"video", "can"}},
        {"an unknown serializer ends it",
         {{1, "video", pRgb, s_strCopyNs}, {2, "can", pCan, "no.such.serializer"}},
         ERR_FAILED,
         {"video"}},
        {"an id out of order", {{2, "video", pRgb, s_strCopyNs}}, ERR_UNEXPECTED, {"video"}},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTitle);
        cTempDir oDir;
        const std::string strPath = oDir / "meta.vexodat";
        {
            // The only reference of the test ends with this block. The file has to be let go
            // before the wait below, which would otherwise wait for a file that is still held.
            object_ptr<cRecordingFile> pFile = oStand.MakeFile();
            ASSERT_EQ(pFile->Create(strPath.c_str(), tNanoSeconds(0)), ERR_NOERROR);
            cRecordingMetaData oMeta;
            oMeta.m_vecStreams = oCase.vecStreams;
            EXPECT_EQ(oMeta.CreateStreams(*pFile).GetErrorCode(), oCase.oExpected.GetErrorCode());
            pFile->SetTargetFileName((oDir / "meta.vexodat").c_str());
        }
        // Closing may still be going on after the reference is dropped, so the reader must not
        // open the path before this returns.
        ASSERT_TRUE(oStand.WaitForAllClosed());
        const auto pReader = OpenRecording(strPath);
        vexo_file::Reader& oReader = *pReader;
        std::vector<std::string> vecNames;
        for (const auto& oStream : oReader.getStreams())
        {
            vecNames.push_back(oStream.name);
        }
        EXPECT_EQ(vecNames, oCase.vecCreated);
    }
}

// Takes a type into the snapshot, changes the original and then writes the file. The stream read
// back must carry "rgb", the value at the time of the snapshot, and not the later "yuv".
TEST(RecordingMetaData, TheSnapshotsTypeIsTheOneWritten)
{
    cRecordingFileStand oStand;
    cTempDir oDir;
    const std::string strPath = oDir / "snapshot.vexodat";
    auto pType =
        vexo::dava::ant::make_object_ptr<vexo::streaming::hollow::cRezuredeStreamType>("vexo/test");
    pType->GetConfig().SetProperty(vexo::base::ant::property<vexo_util::cString>(
        vexo_util::cString("format"), vexo_util::cString("rgb")));
    cRecordingMetaData oMeta;
    // The entry gets a new cRezuredeStreamType built from pType. Storing pType itself would let
    // the change below reach the snapshot.
    oMeta.m_vecStreams.push_back(
        {1, "video",
         vexo::dava::ant::object_ptr<const vexo::streaming::ant::IStreamType>(
             vexo::dava::ant::make_object_ptr<vexo::streaming::hollow::cRezuredeStreamType>(
                 vexo::dava::ant::object_ptr<const vexo::streaming::ant::IStreamType>(pType))),
         s_strCopyNs});
    // The mode's own type changes after the snapshot.
    pType->GetConfig().SetProperty(vexo::base::ant::property<vexo_util::cString>(
        vexo_util::cString("format"), vexo_util::cString("yuv")));
    {
        object_ptr<cRecordingFile> pFile = oStand.MakeFile();
        ASSERT_EQ(pFile->Create(strPath.c_str(), tNanoSeconds(0)), ERR_NOERROR);
        ASSERT_EQ(oMeta.CreateStreams(*pFile), ERR_NOERROR);
    }
    ASSERT_TRUE(oStand.WaitForAllClosed());
    using namespace vexo::vexo_file_compatibility;
    const auto pReader = OpenRecording(strPath);
    vexo_file::Reader& oReader = *pReader;
    ASSERT_EQ(oReader.getStreams().size(), 1u);
    // The reader hands out its own stream type interface. The properties can be reached only
    // through the wrapper, so a null result here means that another serializer read the type.
    const auto* pRead = dynamic_cast<const cPropertyStreamTypeReadWrapper*>(
        oReader.getStreams()[0].initial_type.get());
    ASSERT_NE(pRead, nullptr);
    const auto vecProperties = vexoipcsdk_test::stream_type_properties(*pRead->GetVEXOStreamType());
    // Without this flag a type that lost its "format" property would pass, as the loop would then
    // compare nothing.
    bool bFound = false;
    for (const auto& sProperty : vecProperties)
    {
        if (sProperty.strPath == "format")
        {
            EXPECT_EQ(sProperty.strValue, "rgb");
            bFound = true;
        }
    }
    EXPECT_TRUE(bFound);
}

// Compares the full set of type serializers with the reduced one of the recorder. A type such as
// "vexo/image" has an older type id in the full set but none in the reduced set, and must still be
// serialized there.
TEST(RecordingFileSerializers, OnlyTheSerializerForEveryMetaTypeIsKept)
{
    using namespace vexo::vexo_file_compatibility;
    const auto oAll =
        get_factories<vexo_file::StreamTypeSerializers, vexo_file::StreamTypeSerializer>();
    const auto oKept = get_factories<vexo::recorder::VEXO3StreamTypeSerializers,
                                     vexo_file::StreamTypeSerializer>();
    struct tCase
    {
        const char* strMetaType;
        // Whether the full set knows an older type id for the meta type. "vexo/test" has none in
        // either set.
        bool bOlderFormat;
    };
    const tCase aCases[] = {
        {"vexo/image", true}, {"vexo/audio", true}, {"vexo2/legacy", true}, {"vexo/test", false}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strMetaType);
        const auto pType = MakeType(oCase.strMetaType, "a");
        const cPropertyStreamTypeWriteWrapper oType(*pType);
        EXPECT_EQ(oAll.getVexo2TypeId(oType).empty(), !oCase.bOlderFormat);
        EXPECT_TRUE(oKept.getVexo2TypeId(oType).empty());
        // The serializer for every meta type still writes it.
        vexo_file::Writer::Buffer oBytes;
        oKept.serialize(oType, oBytes);
        EXPECT_FALSE(oBytes.empty());
    }
}

} // namespace
