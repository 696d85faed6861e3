// A recording stream on one of the library's own sample streams while a
// writer flushes on another thread and the pin connects and disconnects:
// the reader's lock is never held while the stream's end is opened or
// released, so neither side waits for the other for ever, and every item
// handed on is one the writer wrote, in order. Run under ThreadSanitizer.
#include "support/recording_sink.h"

#include <vexorecorder/recording_stream.h>

#include <vexostreaming3/pin.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplewriter.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace
{

using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
namespace ant = vexo::streaming::ant;

/// Keeps the time stamps of the samples it is handed.
class cSampleTimes : public vexo::recorder::IRecordingStreamTarget
{
public:
    virtual ~cSampleTimes() = default;

    tResult PushType(tUInt32, const iobject_ptr<const ant::IStreamType>&, tNanoSeconds,
                     tNanoSeconds) override
    {
        return ERR_NOERROR;
    }
    tResult PushSample(tUInt32, const iobject_ptr<const ant::ISample>& pSample, tNanoSeconds,
                       tNanoSeconds) override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecTimes.push_back(pSample->GetTime());
        return ERR_NOERROR;
    }
    tResult PushTrigger(tUInt32, tNanoSeconds, tNanoSeconds) override { return ERR_NOERROR; }
    object_ptr<vexo::services::giant::IReferenceClock> GetClock() const override
    {
        return object_ptr<vexo::services::giant::IReferenceClock>();
    }

    std::vector<tTimeStamp> Times()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecTimes;
    }

private:
    std::mutex m_oMutex;
    std::vector<tTimeStamp> m_vecTimes;
};

TEST(RecordingStreamThreads, FlushesWhileThePinConnectsAndDisconnects)
{
    const object_ptr<ant::ISampleStream> pStream = make_object_ptr<vexo::streaming::flash::cSampleStream>("s");
    ant::cSampleWriter oWriter;
    ASSERT_EQ(oWriter.BeginStreaming(*pStream), ERR_NOERROR);
    cSampleTimes oTarget;
    const auto pRecording = std::make_unique<vexo::recorder::cRecordingStream>(
        1, "in", object_ptr<const ant::IStreamType>(), oTarget, true);
    const auto pPin = make_object_ptr<ant::cInPin>("in");
    pRecording->ResetPin(pPin);

    std::atomic<bool> bStop{false};
    std::atomic<int> nFlushes{0};
    std::thread oFlusher(
        [&]()
        {
            tTimeStamp tmSample = 0;
            while (!bStop.load())
            {
                oWriter.Transmit(vexo_streaming_test::sample_at(++tmSample));
                oWriter.Flush();
                ++nFlushes;
            }
        });
    for (int nRound = 0; nRound < 300; ++nRound)
    {
        ASSERT_EQ(pPin->Connect(pStream), ERR_NOERROR);
        // Wait for a flush while connected, so that both sides overlap.
        const int nSeen = nFlushes.load();
        while (nFlushes.load() < nSeen + 2)
        {
            std::this_thread::yield();
        }
        ASSERT_EQ(pPin->Disconnect(), ERR_NOERROR);
    }
    bStop = true;
    oFlusher.join();
    pRecording->ResetPin();

    const std::vector<tTimeStamp> vecTimes = oTarget.Times();
    EXPECT_FALSE(vecTimes.empty());
    for (std::size_t nItem = 1; nItem < vecTimes.size(); ++nItem)
    {
        ASSERT_LT(vecTimes[nItem - 1], vecTimes[nItem]) << nItem;
    }
}

} // namespace
