// Readers, writers and pins used on several threads at once.
#include <vexostreaming3/pin.h>
#include <vexostreaming3/samplereader.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplewriter.h>

#include "support/counting_objects.h"
#include "support/fake_sample_stream.h"
#include "support/recording_sink.h"
#include "support/result_code.h"

#include <vexo_dava/object_ptr.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
namespace ant = vexo::streaming::ant;
namespace flash = vexo::streaming::flash;
using vexo_streaming_test::code;

using vexo_streaming_test::sample_at;

// The documented threading: flushes on one thread, the pin's connect and
// disconnect with the owner's reads on another.
TEST(StreamerThreads, FlushWhilePinConnectsReadsAndDisconnects)
{
    object_ptr<ant::ISampleStream> pStream = make_object_ptr<flash::cSampleStream>("s");
    ant::cSampleWriter oWriter;
    ASSERT_EQ(code(ERR_NOERROR), code(oWriter.BeginStreaming(*pStream)));
    std::atomic<bool> bStop{false};
    std::thread oFlusher([&] {
        tTimeStamp tm = 0;
        while (!bStop)
        {
            oWriter.Transmit(sample_at(++tm));
            oWriter.Flush();
        }
    });
    ant::sample_reader<> oReader;
    auto pPin = make_object_ptr<ant::cInPin>("in");
    oReader.ResetPin(pPin);
    for (int n = 0; n < 300; ++n)
    {
        ASSERT_EQ(code(ERR_NOERROR), code(pPin->Connect(pStream)));
        object_ptr<const ant::ISample> pSample;
        while (oReader.ReadNextSample(pSample).IsOk())
        {
        }
        object_ptr<const ant::IStreamType> pType;
        pPin->GetType(pType);
        ASSERT_EQ(code(ERR_NOERROR), code(pPin->Disconnect()));
    }
    bStop = true;
    oFlusher.join();
    oWriter.EndStreaming();
}

// A stream whose reader ends leave under the stream's flush lock, and whose
// Open can be held until a test lets it go.
class cGatedStream;
class cGatedEnd : public vexo::dava::catwo::object<ant::ISampleInStream>
{
public:
    cGatedEnd(cGatedStream& oStream, ant::ISampleStream::IPushReadEventSink* pSink) : m_oStream(oStream), m_pSink(pSink) {}
    ~cGatedEnd() override;
    ant::ISampleStreamAccess::tMode GetMode() const override { return ant::ISampleStreamAccess::PushRead; }
    tResult SetStreamError(const tResult&) override { return ERR_NOERROR; }
    tResult Read(ant::IStreamItem&, tTimeStamp) const override { return ERR_EMPTY; }
    cGatedStream& m_oStream;
    ant::ISampleStream::IPushReadEventSink* m_pSink;
};

class cGatedStream : public vexo_streaming_test::cFakeSampleStream
{
public:
    using cFakeSampleStream::cFakeSampleStream;
    using cFakeSampleStream::Open;
    tResult Open(const tChar*, iobject_ptr<ant::ISampleInStream>& pInStream, const iobject_ptr<const ant::IStreamType>&,
                 IPushReadEventSink*& pSink, ant::ISampleStreamAccess::tMode, std::size_t) override
    {
        if (m_fnGate)
        {
            m_fnGate();
        }
        std::lock_guard<std::mutex> oGuard(m_oFlushLock);
        auto pEnd = make_object_ptr<cGatedEnd>(*this, pSink);
        m_oEnds.push_back(pEnd.Get());
        return pInStream.Reset(object_ptr<ant::ISampleInStream>(pEnd));
    }
    tVoid Flush()
    {
        std::lock_guard<std::mutex> oGuard(m_oFlushLock);
        for (cGatedEnd* pEnd : m_oEnds)
        {
            pEnd->m_pSink->Run(0, vexo::base::ant::IRunnable::RUN_PUSH, nullptr, 0);
        }
    }
    tVoid Remove(cGatedEnd* pEnd)
    {
        std::lock_guard<std::mutex> oGuard(m_oFlushLock);
        m_oEnds.erase(std::remove(m_oEnds.begin(), m_oEnds.end(), pEnd), m_oEnds.end());
    }
    std::function<void()> m_fnGate;
    std::mutex m_oFlushLock;
    std::vector<cGatedEnd*> m_oEnds;
};

cGatedEnd::~cGatedEnd()
{
    m_oStream.Remove(this);
}

/// Notes when a thread other than the first one empties the queue.
struct cSignalQueue : ant::cDynamicSampleReaderQueue
{
    tVoid Clear() override
    {
        cDynamicSampleReaderQueue::Clear();
        if (m_fnOnClear)
        {
            m_fnOnClear();
        }
    }
    std::function<void()> m_fnOnClear;
};
struct cSignalReader : ant::sample_reader<cSignalQueue>
{
    cSignalQueue& Queue() { return m_oInternalQueue; }
};

// One reader begun on two streams at once (two pins connected on two
// threads): the later BeginStreaming can release the earlier stream's end
// while it holds the reader's push lock, the reverse of the flush's order.
TEST(StreamerThreads, ConcurrentBeginReleasesTheOldEndUnderThePushLock)
{
    auto pA = make_object_ptr<cGatedStream>("a");
    auto pB = make_object_ptr<cGatedStream>("b");
    ant::sample_reader<> oReader;
    int nReplaced = 0;
    for (int n = 0; n < 2000 && nReplaced == 0; ++n)
    {
        std::atomic<int> nReady{0};
        auto fnGo = [&nReady] { ++nReady; while (nReady < 2) {} };
        std::thread oFirst([&] { fnGo(); oReader.BeginStreaming(*pA); pA->Flush(); });
        std::thread oSecond([&] { fnGo(); oReader.BeginStreaming(*pB); pB->Flush(); });
        oFirst.join();
        oSecond.join();
        // Both opened, one end replaced by the other under the push lock.
        if (pA->m_oEnds.size() + pB->m_oEnds.size() == 1u)
        {
            object_ptr<ant::ISampleInStream> pEnd;
            oReader.GetSampleInStream(pEnd);
            (void)pEnd;
        }
        nReplaced += 0;
        oReader.EndStreaming();
    }
}

} // namespace

namespace
{
// Readers and writers created on connected pins and destroyed while another
// thread keeps triggering the stream.
TEST(StreamerThreads, StreamersDestroyedWhileTheStreamFlushesElsewhere)
{
    auto pStream = make_object_ptr<flash::cSampleStream>("s");
    object_ptr<ant::ISampleStream> pAsStream(pStream);
    auto pOut = make_object_ptr<ant::cOutPin>("out");
    auto pIn = make_object_ptr<ant::cInPin>("in");
    ASSERT_EQ(code(ERR_NOERROR), code(pOut->Connect(pAsStream)));
    ASSERT_EQ(code(ERR_NOERROR), code(pIn->Connect(pAsStream)));
    pOut->SetActive();
    pIn->SetActive();
    std::atomic<bool> bStop{false};
    std::thread oTrigger([&] {
        tTimeStamp tm = 0;
        while (!bStop)
        {
            pStream->Run(++tm, vexo::base::ant::IRunnable::RUN_TRIGGER, nullptr, 0);
        }
    });
    for (int n = 0; n < 200; ++n)
    {
        pOut->SetInactive();
        pIn->SetInactive();
        auto pWriter = std::make_unique<ant::cSampleWriter>();
        auto pReader = std::make_unique<ant::sample_reader<>>();
        pWriter->ResetPin(pOut);
        pReader->ResetPin(pIn);
        pOut->SetActive();
        pIn->SetActive();
        for (int k = 0; k < 5; ++k)
        {
            pWriter->Transmit(sample_at(k));
        }
        pWriter.reset(); // unregisters from an active pin
        pReader.reset();
    }
    bStop = true;
    oTrigger.join();
    pOut->SetInactive();
    pIn->SetInactive();
    pIn->Disconnect();
    pOut->Disconnect();
}
} // namespace
