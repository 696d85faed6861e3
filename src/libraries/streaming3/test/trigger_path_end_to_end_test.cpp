// The synchronous trigger path end to end: writer, output pin, stream, input
// pin with its reader, runner. One trigger of the output pin hands the
// written samples to the reader's queue and then runs the runner, all on
// the triggering thread before the trigger returns; a chain of filters
// carries the same sample objects on in the same call chain.
#include <vexostreaming3/pin.h>
#include <vexostreaming3/runner.h>
#include <vexostreaming3/samplereader.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplewriter.h>
#include <vexostreaming3/testing/connect_pins.h>

#include "support/recording_sink.h"
#include "support/recording_trigger_item.h"
#include "support/result_code.h"

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

using vexo::base::ant::IRunnable;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::IInPin;
using vexo::streaming::ant::IOutPin;
using vexo::streaming::ant::ISample;
using vexo::streaming::ant::ISampleStream;
using vexo::streaming::ant::IStreamItem;
using vexo::streaming::ant::ITriggerPipeItem;
using vexo::streaming::ant::ITriggerPipeSource;
using vexo::streaming::testing::connect_pin;
using vexo_streaming_test::code;
using vexo_streaming_test::cRunJournal;
using vexo_streaming_test::sample_at;
using vexo_streaming_test::tRunRecord;

namespace ant = vexo::streaming::ant;
namespace flash = vexo::streaming::flash;

/// The reader's own queue, noting every item the stream's flush pushes in.
class cJournalQueue : public ant::cDynamicSampleReaderQueue
{
public:
    tResult Push(const IStreamItem& oItem, tTimeStamp tmTime) override
    {
        tTimeStamp tmSample = -1;
        object_ptr<const ISample> pSample;
        if (oItem.GetType() == IStreamItem::Sample && oItem.GetSample(pSample).IsOk() && pSample)
        {
            tmSample = pSample->GetTime();
        }
        m_pJournal->Add({m_strWho + " push", tmSample, false, 0});
        return cDynamicSampleReaderQueue::Push(oItem, tmTime);
    }

    cRunJournal* m_pJournal = nullptr;
    std::string m_strWho;
};

class cJournalReader : public ant::sample_reader<cJournalQueue>
{
public:
    cJournalReader(cRunJournal& oJournal, const std::string& strWho)
    {
        m_oInternalQueue.m_pJournal = &oJournal;
        m_oInternalQueue.m_strWho = strWho;
    }
};

/**
 * Input pin with a reader and a runner behind it; a filter also has an
 * output pin with a writer, chained behind the runner, and passes on every
 * sample it reads.
 */
struct tStage
{
    tStage(cRunJournal& oJournal, const std::string& strName, bool bFilter)
        : m_oJournal(oJournal), m_strName(strName), oReader(oJournal, strName)
    {
        pIn = make_object_ptr<ant::cInPin>("in");
        oReader.ResetPin(pIn);
        pRunner = make_object_ptr<flash::cRunner>(strName.c_str(), [this](tTimeStamp) { return Process(); });
        EXPECT_EQ(code(pIn->RegisterSubItem(object_ptr<ITriggerPipeItem>(pRunner), ITriggerPipeSource::Normal)),
                  code(ERR_NOERROR));
        if (bFilter)
        {
            pOut = make_object_ptr<ant::cOutPin>("out");
            oWriter.ResetPin(pOut);
            EXPECT_EQ(code(pRunner->RegisterSubItem(object_ptr<ITriggerPipeItem>(pOut), ITriggerPipeSource::Normal)),
                      code(ERR_NOERROR));
        }
    }

    tResult Process()
    {
        m_oJournal.Add({m_strName + " run", -1, false, 0});
        object_ptr<const ISample> pSample;
        while (oReader.ReadNextSample(pSample).IsOk())
        {
            m_oJournal.Add({m_strName + " read", pSample->GetTime(), false, 0});
            vecRead.push_back(pSample.Get());
            if (pOut)
            {
                EXPECT_EQ(code(oWriter.Transmit(pSample)), code(ERR_NOERROR));
            }
        }
        return ERR_NOERROR;
    }

    cRunJournal& m_oJournal;
    std::string m_strName;
    object_ptr<ant::cInPin> pIn;
    cJournalReader oReader;
    object_ptr<flash::cRunner> pRunner;
    object_ptr<ant::cOutPin> pOut;
    ant::cSampleWriter oWriter;
    std::vector<const ISample*> vecRead;
};

/**
 * A source writer on an output pin, K filters and a sink, joined over one
 * stream per link with the trigger pipe wired (bSync), as the graph's
 * trigger connections would join them.
 */
class cChain
{
public:
    explicit cChain(std::size_t nFilters)
    {
        pSource = make_object_ptr<ant::cOutPin>("source");
        oWriter.ResetPin(pSource);
        object_ptr<IOutPin> pUpstream(pSource);
        for (std::size_t n = 0; n <= nFilters; ++n)
        {
            const bool bFilter = n < nFilters;
            vecStages.push_back(
                std::make_unique<tStage>(oJournal, bFilter ? "f" + std::to_string(n + 1) : "sink", bFilter));
            Link(pUpstream, object_ptr<IInPin>(vecStages.back()->pIn));
            pUpstream = object_ptr<IOutPin>(vecStages.back()->pOut);
        }
    }

    /// The trigger wiring closes reference cycles (a stream holds the pin
    /// that holds it): take it down as a graph would.
    ~cChain()
    {
        for (std::size_t n = 0; n < vecStreams.size(); ++n)
        {
            vecStreams[n]->UnregisterSubItem(object_ptr<ITriggerPipeItem>(vecStages[n]->pIn));
            vecUpstreams[n]->UnregisterSubItem(object_ptr<ITriggerPipeItem>(vecStreams[n]));
            vecUpstreams[n]->Disconnect();
            vecStages[n]->pIn->Disconnect();
        }
        for (auto& pStage : vecStages)
        {
            pStage->pIn->UnregisterSubItem(object_ptr<ITriggerPipeItem>(pStage->pRunner));
            if (pStage->pOut)
            {
                pStage->pRunner->UnregisterSubItem(object_ptr<ITriggerPipeItem>(pStage->pOut));
            }
        }
    }

    /// Triggers the source pin on a thread of its own; the id of that thread.
    std::thread::id TriggerOnOwnThread(tTimeStamp tmTrigger)
    {
        std::thread::id oThread;
        std::thread oTrigger([&] {
            oThread = std::this_thread::get_id();
            EXPECT_EQ(code(pSource->Run(tmTrigger, IRunnable::RUN_TRIGGER, nullptr, 0)), code(ERR_NOERROR));
        });
        oTrigger.join();
        return oThread;
    }

    tStage& Sink() { return *vecStages.back(); }

    cRunJournal oJournal;
    object_ptr<ant::cOutPin> pSource;
    ant::cSampleWriter oWriter;
    std::vector<std::unique_ptr<tStage>> vecStages;

private:
    void Link(const object_ptr<IOutPin>& pOut, const object_ptr<IInPin>& pIn)
    {
        object_ptr<ISampleStream> pStream(make_object_ptr<flash::cSampleStream>("link"));
        ASSERT_EQ(code(connect_pin(pIn, pStream, true)), code(ERR_NOERROR));
        ASSERT_EQ(code(connect_pin(pOut, pStream, true)), code(ERR_NOERROR));
        vecStreams.push_back(pStream);
        vecUpstreams.push_back(pOut);
    }

    std::vector<object_ptr<ISampleStream>> vecStreams;
    std::vector<object_ptr<IOutPin>> vecUpstreams;
};

std::vector<std::string> events_of(const std::vector<tRunRecord>& vecRecords)
{
    std::vector<std::string> vecEvents;
    for (const tRunRecord& sRecord : vecRecords)
    {
        vecEvents.push_back(sRecord.nTime < 0 ? sRecord.strName
                                              : sRecord.strName + " " + std::to_string(sRecord.nTime));
    }
    return vecEvents;
}

/// What one stage does on a trigger that brings @p vecTimes: the flush
/// fills its queue, then its runner runs and reads them.
std::vector<std::string> stage_events(const std::string& strStage, const std::vector<tTimeStamp>& vecTimes)
{
    std::vector<std::string> vecEvents;
    for (tTimeStamp tmTime : vecTimes)
    {
        vecEvents.push_back(strStage + " push " + std::to_string(tmTime));
    }
    vecEvents.push_back(strStage + " run");
    for (tTimeStamp tmTime : vecTimes)
    {
        vecEvents.push_back(strStage + " read " + std::to_string(tmTime));
    }
    return vecEvents;
}

TEST(TriggerPathEndToEnd, OneTriggerDeliversToTheReaderBeforeTheRunnerRunsOnTheTriggeringThread)
{
    struct tCase
    {
        const char* strName;
        std::vector<std::vector<tTimeStamp>> vecBatches; ///< samples written before each trigger
    };
    const tCase aCases[] = {
        {"one sample", {{5}}},
        {"three samples in one batch", {{1, 2, 3}}},
        {"two batches", {{1, 2}, {3}}},
        // Forward-all-triggers is on: the runner runs also when nothing came.
        {"a trigger with nothing written", {{}, {7}}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        cChain oChain(0);
        std::vector<const ISample*> vecWritten;
        for (const auto& vecBatch : sCase.vecBatches)
        {
            oChain.oJournal.Clear();
            for (tTimeStamp tmTime : vecBatch)
            {
                const auto pSample = sample_at(tmTime);
                vecWritten.push_back(pSample.Get());
                ASSERT_EQ(code(oChain.oWriter.Transmit(pSample)), code(ERR_NOERROR));
            }
            // Writing only queues: nobody is woken before the trigger.
            EXPECT_TRUE(oChain.oJournal.Names().empty());

            const std::thread::id oTriggerThread = oChain.TriggerOnOwnThread(42);
            const auto vecRecords = oChain.oJournal.Records();
            EXPECT_EQ(events_of(vecRecords), stage_events("sink", vecBatch));
            for (const tRunRecord& sRecord : vecRecords)
            {
                EXPECT_EQ(sRecord.oThread, oTriggerThread) << sRecord.strName;
            }
        }
        // Zero copy: the reader got the very objects the writer sent.
        EXPECT_EQ(oChain.Sink().vecRead, vecWritten);
    }
}

TEST(TriggerPathEndToEnd, ChainOfFourFiltersCarriesEveryBatchInOrderOnTheTriggeringThread)
{
    cChain oChain(4);
    std::vector<const ISample*> vecWritten;
    const std::vector<std::vector<tTimeStamp>> vecBatches = {{10, 11, 12}, {13}, {14, 15}};
    for (const auto& vecBatch : vecBatches)
    {
        oChain.oJournal.Clear();
        for (tTimeStamp tmTime : vecBatch)
        {
            const auto pSample = sample_at(tmTime);
            vecWritten.push_back(pSample.Get());
            ASSERT_EQ(code(oChain.oWriter.Transmit(pSample)), code(ERR_NOERROR));
        }
        const std::thread::id oTriggerThread = oChain.TriggerOnOwnThread(1);

        // Each filter passes the batch on before the next one runs: the
        // whole chain is one call chain below the trigger.
        std::vector<std::string> vecExpected;
        for (const char* strStage : {"f1", "f2", "f3", "f4", "sink"})
        {
            const auto vecStage = stage_events(strStage, vecBatch);
            vecExpected.insert(vecExpected.end(), vecStage.begin(), vecStage.end());
        }
        const auto vecRecords = oChain.oJournal.Records();
        EXPECT_EQ(events_of(vecRecords), vecExpected);
        for (const tRunRecord& sRecord : vecRecords)
        {
            EXPECT_EQ(sRecord.oThread, oTriggerThread) << sRecord.strName;
        }
    }
    for (const auto& pStage : oChain.vecStages)
    {
        EXPECT_EQ(pStage->vecRead, vecWritten);
    }
}

} // namespace
