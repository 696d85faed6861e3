// What the recorder tests stand on: a runtime with a reference clock that
// the test sets and a kernel with the fake kernel's threads and timers
// (timers fire when the test says so) that delivers signals at once; a
// recorder named "recorder" writing into a temporary directory; writer
// testers that feed its pins.
//
//     cRecorderStand oStand;                         // mode 0, "rec.vexodat"
//     oStand.RequestPin("video");
//     oStand.Writer("video").Write(tNanoSeconds(5), &nValue, sizeof(nValue));
//     oStand.Run();                                  // state 3: streaming
//     oStand.Recorder().Start("");
//     oStand.Trigger("video", 5);                    // flush and trigger
//     oStand.Finish();                               // state 0, files closed
#ifndef VEXORECORDER_TEST_SUPPORT_RECORDER_STAND_H
#define VEXORECORDER_TEST_SUPPORT_RECORDER_STAND_H

#include <vexorecorder/recorder.h>

#include "support/fake_reference_clock.h"
#include "support/recording_file_stand.h"
#include "support_temp_dir.h"

#include <vexostreaming3/rezurede_streamtype.h>
#include <vexostreaming3/testing/sample_testers.h>

#include <vexobase/configuration.h>
#include <vexobase/configuration_intf.h>
#include <vexobase/property_path.h>

#include <vexo_dava/object_ptr.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace vexo_recorder_test
{

struct tRecorderSettings
{
    tInt32 nMode = 0;
    tUInt32 nHistorySeconds = 0;
    tUInt32 nFollowSeconds = 0;
    tUInt32 nSplitSeconds = 0;
    bool bStartOnStartup = false;
    /// 100 switches the memory check off, so that a busy machine cannot
    /// stop a recording.
    tUInt32 nMemoryRatio = 100;
};

class cRecorderStand
{
public:
    typedef vexo::streaming::ant::IStreamingService IStreamingService;

    explicit cRecorderStand(const tRecorderSettings& sSettings = tRecorderSettings())
    {
        m_oRuntime.AddObject(m_pClock, "reference_clock.service.vexo.cid");
        m_oRuntime.AddObject(m_pKernel, "kernel.service.vexo.cid");
        m_pKernel->SignalRegister(m_oSignals, 0);
        m_pRecorder = vexo::dava::ant::make_object_ptr<vexo::recorder::cRecorder>();
        m_pRecorder->SetName("recorder");
        Set<vexo_util::cFilename>("filename",
                                  vexo_util::cFilename((m_oDirectory / "rec.vexodat").c_str()));
        Set<tInt32>("recording_mode", sSettings.nMode);
        Set<tUInt32>("history_seconds", sSettings.nHistorySeconds);
        Set<tUInt32>("follow_seconds", sSettings.nFollowSeconds);
        Set<tUInt32>("automatic_split_interval_seconds", sSettings.nSplitSeconds);
        Set<tBool>("start_recording_on_startup", sSettings.bStartOnStartup);
        Set<tUInt32>("memory_check_ratio", sSettings.nMemoryRatio);
        Set<tBool>("trace_clocks", false);
    }
    ~cRecorderStand()
    {
        Finish();
        m_pKernel->SignalUnregister(m_oSignals);
    }

    template <typename T>
    void Set(const char* strName, const T& oValue)
    {
        vexo::base::ant::IConfiguration& oConfiguration = *m_pRecorder;
        EXPECT_EQ(vexo::base::ant::set_property<T>(oConfiguration, strName, oValue), ERR_NOERROR)
            << strName;
    }

    /// A new pin of the recorder with a writer tester connected to it.
    void RequestPin(const std::string& strName, const char* strFormat = "")
    {
        vexo::dava::ant::object_ptr<vexo::streaming::ant::IInPin> pPin;
        ASSERT_EQ(m_pRecorder->RequestPin(strName.c_str(), MakeType("vexo/test", strFormat), pPin),
                  ERR_NOERROR);
        m_mapPins[strName] = pPin;
        auto& pWriter = m_mapWriters[strName];
        pWriter.reset(new vexo::streaming::testing::cSampleWriterTester());
        vexo::streaming::ant::IDataBinding& oBinding = *m_pRecorder;
        ASSERT_EQ(pWriter->ConnectToPin(oBinding, strName.c_str(), true), ERR_NOERROR);
    }
    vexo::streaming::testing::cSampleWriterTester& Writer(const std::string& strName)
    {
        return *m_mapWriters.at(strName);
    }
    vexo::dava::ant::object_ptr<vexo::streaming::ant::IInPin> Pin(const std::string& strName)
    {
        return m_mapPins.at(strName);
    }
    /// A sample of 8 bytes holding @p nNumber, then a flush and trigger.
    void SampleAndTrigger(const std::string& strName, uint64_t nNumber, int64_t nTimeNs)
    {
        ASSERT_EQ(Writer(strName).Write(vexo::base::flash::tNanoSeconds(nTimeNs), &nNumber,
                                        sizeof(nNumber)),
                  ERR_NOERROR);
        ASSERT_EQ(Writer(strName).RunTrigger(vexo::base::flash::tNanoSeconds(nTimeNs)),
                  ERR_NOERROR);
    }

    tResult SetState(IStreamingService::tStreamingState eState)
    {
        return m_pRecorder->SetState(eState);
    }
    tResult Run() { return SetState(IStreamingService::State_Running); }
    /// Down to 0; every file closed and moved.
    void Finish()
    {
        if (!m_bFinished)
        {
            m_bFinished = true;
            EXPECT_EQ(SetState(IStreamingService::State_Shutdown), ERR_NOERROR);
            for (auto& oEntry : m_mapWriters)
            {
                oEntry.second->Disconnect();
            }
        }
    }

    vexo::recorder::cRecorder& Recorder() { return *m_pRecorder; }
    vexo::dava::ant::object_ptr<vexo::recorder::cRecorder> RecorderPtr() { return m_pRecorder; }
    vexo_streaming_test::cFakeReferenceClock& Clock() { return *m_pClock; }
    cSignallingKernel& Kernel() { return *m_pKernel; }
    cSignalJournal& Signals() { return m_oSignals; }
    const cTempDir& Directory() const { return m_oDirectory; }

    /// Names of the finished recordings in the directory, sorted.
    std::vector<std::string> Recordings() const
    {
        std::vector<std::string> vecNames;
        for (const auto& oEntry : std::filesystem::directory_iterator(m_oDirectory.Path()))
        {
            const std::string strName = oEntry.path().filename().string();
            if (strName.size() > 8 && strName.compare(strName.size() - 8, 8, ".vexodat") == 0)
            {
                vecNames.push_back(strName);
            }
        }
        std::sort(vecNames.begin(), vecNames.end());
        return vecNames;
    }

private:
    vexo_streaming_test::cFakeRuntime m_oRuntime;
    vexo::dava::ant::object_ptr<vexo_streaming_test::cFakeReferenceClock> m_pClock =
        vexo_streaming_test::make_fake_reference_clock();
    vexo::dava::ant::object_ptr<cSignallingKernel> m_pKernel =
        vexo::dava::ant::make_object_ptr<cSignallingKernel>();
    cSignalJournal m_oSignals;
    cTempDir m_oDirectory;
    vexo::dava::ant::object_ptr<vexo::recorder::cRecorder> m_pRecorder;
    std::map<std::string, vexo::dava::ant::object_ptr<vexo::streaming::ant::IInPin>> m_mapPins;
    std::map<std::string, std::unique_ptr<vexo::streaming::testing::cSampleWriterTester>>
        m_mapWriters;
    bool m_bFinished = false;
};

} // namespace vexo_recorder_test

#endif // VEXORECORDER_TEST_SUPPORT_RECORDER_STAND_H
