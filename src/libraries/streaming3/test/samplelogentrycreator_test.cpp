// Sample-log creators: names and identifiers, the sinks, the identity of new
// samples, the entries of transmit and receive with their times, and the
// refusals of samples without logging or log.
#include <vexostreaming3/samplelogentrycreator.h>

#include "support/fake_reference_clock.h"
#include "support/recording_sample_log.h"
#include "support/result_code.h"

#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/sys/system.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::cSampleLogEntry;
using vexo::streaming::ant::cSampleLogEntryCreator;
using vexo::streaming::ant::ISampleLog;
using vexo::streaming::ant::ISampleLogEntryCreator;
using vexo::streaming::ant::tSampleLogEntry;
using vexo::streaming::ant::tSampleLogSampleID;
using vexo_streaming_test::cLoggedSample;
using vexo_streaming_test::code;
using vexo_streaming_test::cRecordingSampleLog;
using vexo_util::cString;

// Checks how a sample log entry creator names and identifies itself, stamps new samples and passes
// entries on to logs and sinks. Most tests build a creator on the stack, initialise it and hand it
// a sample that refers to a recording log; the creator finds the log through the sample, writes
// its entries there and returns the log through the out parameter. The assertions then read the
// log, the codes returned and the event numbers kept by the sinks. InitCreator comes before the
// first logging wherever an identity is expected, because an identifier of zero leaves new samples
// without one.
class cNamedCreator : public cSampleLogEntryCreator
{
public:
    // The text goes straight into a std::string, so a null pointer is not allowed here, unlike for
    // the prefix.
    explicit cNamedCreator(const char* strName = "in") : m_strName(strName) {}
    cString GetCreatorName() const override { return m_strName.c_str(); }

private:
    std::string m_strName;
};

class cRecordingSink : public ISampleLogEntryCreator::ILogEventSink
{
public:
    virtual ~cRecordingSink() = default;
    // Keeps the event number alone and then always reports failure. Any test with this sink
    // therefore also shows that a sink's result neither stops the sinks behind it nor reaches the
    // caller of the logging method.
    tResult LogEvent(const tSampleLogEntry& sEntry, ISampleLog&) override
    {
        m_vecEvents.push_back(sEntry.ui32EventID);
        return ERR_FAILED;
    }
    std::vector<tUInt32> m_vecEvents;
};

TEST(SampleLogCreatorTest, PrefixIsEmptyOrEndsInADot)
{
    cNamedCreator oCreator;
    EXPECT_STREQ(oCreator.GetPrefix().GetPtr(), "");
    // The creator appends the dot itself: "graph.flt" reads back as "graph.flt.". An empty prefix
    // gets no dot, so a full name never starts with one.
    oCreator.SetCreatorNamePrefix("graph.flt");
    EXPECT_STREQ(oCreator.GetPrefix().GetPtr(), "graph.flt.");
    // Null counts as empty and replaces the earlier prefix; it does not leave "graph.flt." in
    // place.
    oCreator.SetCreatorNamePrefix(nullptr);
    EXPECT_STREQ(oCreator.GetPrefix().GetPtr(), "");
    oCreator.SetCreatorNamePrefix("");
    EXPECT_STREQ(oCreator.GetPrefix().GetPtr(), "");
}

TEST(SampleLogCreatorTest, IdentifiersAreNonZeroUniqueAndHeldUntilShutdown)
{
    // Both creators have the same name and no prefix, so the name alone would give them the same
    // identifier. Whichever comes second has to receive a different one while the first is held.
    cNamedCreator oFirst("in");
    cNamedCreator oSecond("in");
    // Zero stands for "no identifier". It is the value before InitCreator and again after a
    // successful shutdown, which is why an initialised creator must never have it.
    EXPECT_EQ(oFirst.GetCreatorId(), 0u);
    EXPECT_EQ(code(oFirst.ShutdownCreator()), code(ERR_NOT_INITIALIZED));

    ASSERT_EQ(code(oFirst.InitCreator()), 0);
    ASSERT_EQ(code(oSecond.InitCreator()), 0);
    EXPECT_NE(oFirst.GetCreatorId(), 0u);
    EXPECT_NE(oSecond.GetCreatorId(), 0u);
    EXPECT_NE(oFirst.GetCreatorId(), oSecond.GetCreatorId());

    // Derived from the full name: given back and taken again it is the same.
    const tUInt64 ui64First = oFirst.GetCreatorId();
    EXPECT_EQ(code(oFirst.ShutdownCreator()), 0);
    EXPECT_EQ(oFirst.GetCreatorId(), 0u);
    // oSecond still holds its own identifier at this point, so the value oFirst gave back is free
    // and can be taken again.
    ASSERT_EQ(code(oFirst.InitCreator()), 0);
    EXPECT_EQ(oFirst.GetCreatorId(), ui64First);

    cNamedCreator oOther("out");
    // Set before InitCreator, since the identifier is derived from the full name at that moment.
    oOther.SetCreatorNamePrefix("graph.flt");
    oOther.InitCreator();
    EXPECT_NE(oOther.GetCreatorId(), ui64First);
}

TEST(SampleLogCreatorTest, ShutdownDropsTheClockAlsoWithoutIdentifier)
{
    auto pClock = vexo_streaming_test::make_fake_reference_clock();
    pClock->SetStreamTime(tTimeStamp(5000000000000));
    cNamedCreator oCreator;
    oCreator.SetClock(object_ptr<const vexo::services::ant::IReferenceClock>(pClock));
    // The error only says that there was no identifier to give back. The clock set above has to be
    // released all the same, or the entry below would carry its stream time.
    EXPECT_EQ(code(oCreator.ShutdownCreator()), code(ERR_NOT_INITIALIZED));
    auto pLog = make_object_ptr<cRecordingSampleLog>();
    // Takes the log directly and needs no identifier, so exactly this call supplies the entry read
    // at index 0.
    oCreator.LogTransmitFinished(*pLog);
    EXPECT_NE(pLog->Entries()[0].GetEntry().tmEntryTime, 5000000000000);
}

TEST(SampleLogCreatorTest, ANewSampleGetsItsIdentityAndEveryEntryReachesTheSinks)
{
    auto pClock = vexo_streaming_test::make_fake_reference_clock();
    pClock->SetStreamTime(tTimeStamp(4242));
    cNamedCreator oCreator;
    oCreator.InitCreator();
    oCreator.SetClock(object_ptr<const vexo::services::ant::IReferenceClock>(pClock));
    cRecordingSink oSink;
    cRecordingSink oOther;
    // Registration does not filter duplicates: the same sink is entered twice and is told twice
    // per entry. The null pointer below is ignored, and oOther behind it is still reached.
    oCreator.RegisterLogEventSink(&oSink);
    oCreator.RegisterLogEventSink(&oSink);
    oCreator.RegisterLogEventSink(nullptr);
    oCreator.RegisterLogEventSink(&oOther);

    auto pLog = make_object_ptr<cRecordingSampleLog>();
    auto pSample = make_object_ptr<cLoggedSample>(pLog);
    object_ptr<ISampleLog> pOut;
    ASSERT_EQ(code(oCreator.LogTransmit(*pSample, pOut)), 0);
    EXPECT_EQ(pOut.Get(), static_cast<ISampleLog*>(pLog.Get()));
    // The sample had no identity yet, so the creation entry (1) precedes the transmit entry (4).
    EXPECT_EQ(pLog->Events(), (std::vector<tUInt32>{1, 4}));
    EXPECT_EQ(pLog->GetSampleID().ui64LogCreatorID, oCreator.GetCreatorId());
    // The counter belongs to the creator and starts at 0; together with the creator's identifier
    // it makes up the sample's identity.
    EXPECT_EQ(pLog->GetSampleID().i32Counter, 0);
    for (const cSampleLogEntry& oEntry : pLog->Entries())
    {
        // Holds for the creation entry as well as the transmit entry: both take creator, clock
        // time, thread and process from the same call.
        EXPECT_EQ(oEntry.GetEntry().ui64LogCreatorID, oCreator.GetCreatorId());
        EXPECT_EQ(oEntry.GetEntry().tmEntryTime, 4242);
        EXPECT_EQ(oEntry.GetEntry().i32ThreadID, vexo_util::cSystem::GetCurrentThreadId());
        EXPECT_EQ(oEntry.GetEntry().ui64ProcID, vexo_util::cSystem::GetCurrentProcessId());
        EXPECT_EQ(oEntry.GetEntry().pAdditionalDataRef, nullptr);
    }
    // The creation entry goes to the log only; the sink registered twice
    // hears the transmit entry twice, failing as it does.
    EXPECT_EQ(oSink.m_vecEvents, (std::vector<tUInt32>{4, 4}));
    EXPECT_EQ(oOther.m_vecEvents, (std::vector<tUInt32>{4}));

    // A sample that has its identity gets no second creation entry.
    ASSERT_EQ(code(oCreator.LogReceive(*pSample, pOut)), 0);
    // The two finishing calls work on the log instead of the sample, so they can add their entries
    // (6 and 8) without looking at the identity.
    oCreator.LogTransmitFinished(*pLog);
    oCreator.LogReceiveFinished(*pLog);
    EXPECT_EQ(pLog->Events(), (std::vector<tUInt32>{1, 4, 7, 6, 8}));

    // One call removes both registrations of oSink. The next entry adds an 8 for oOther alone,
    // whose list ends in 8, 8, while oSink keeps the pair from before.
    oCreator.UnregisterLogEventSink(&oSink);
    oCreator.LogReceiveFinished(*pLog);
    EXPECT_EQ(oSink.m_vecEvents, (std::vector<tUInt32>{4, 4, 7, 7, 6, 6, 8, 8}));
    EXPECT_EQ(oOther.m_vecEvents, (std::vector<tUInt32>{4, 7, 6, 8, 8}));

    // Next new sample, next number.
    auto pSecondLog = make_object_ptr<cRecordingSampleLog>();
    // LogReceive and the finishing calls used up no number, so the second new sample gets 1
    // directly after 0.
    oCreator.LogTransmit(*make_object_ptr<cLoggedSample>(pSecondLog), pOut);
    EXPECT_EQ(pSecondLog->GetSampleID().i32Counter, 1);
}

TEST(SampleLogCreatorTest, WithoutClockEntriesCarryTheMonotonicTime)
{
    cNamedCreator oCreator;
    oCreator.InitCreator();
    auto pLog = make_object_ptr<cRecordingSampleLog>();
    // Taken from the same time source the creator falls back to, before and after the call, so
    // both entries must lie between the two readings. The limits are inclusive because readings
    // may be equal.
    const tTimeStamp tmBefore = vexo_util::cSystem::GetTime();
    object_ptr<ISampleLog> pOut;
    oCreator.LogReceive(*make_object_ptr<cLoggedSample>(pLog), pOut);
    const tTimeStamp tmAfter = vexo_util::cSystem::GetTime();
    for (const cSampleLogEntry& oEntry : pLog->Entries())
    {
        EXPECT_GE(oEntry.GetEntry().tmEntryTime, tmBefore);
        EXPECT_LE(oEntry.GetEntry().tmEntryTime, tmAfter);
    }
}

TEST(SampleLogCreatorTest, RefusalsOfSamplesAndLogs)
{
    cNamedCreator oCreator;
    oCreator.InitCreator();
    cRecordingSink oSink;
    oCreator.RegisterLogEventSink(&oSink);
    object_ptr<ISampleLog> pOut;

    // The second constructor argument switches logging off for the sample. The log exists, but it
    // must stay untouched and must not be handed out through pOut.
    auto pOffLog = make_object_ptr<cRecordingSampleLog>();
    EXPECT_EQ(code(oCreator.LogTransmit(*make_object_ptr<cLoggedSample>(pOffLog, false), pOut)),
              code(ERR_NOACCESS));
    EXPECT_TRUE(pOffLog->Entries().empty());
    EXPECT_FALSE(pOut);

    // Here logging is on but the sample refers to no log, which is reported with a code of its
    // own.
    EXPECT_EQ(code(oCreator.LogReceive(
                  *make_object_ptr<cLoggedSample>(object_ptr<ISampleLog>()), pOut)),
              code(ERR_NO_CLASS));

    // A log that refuses the creation entry: the refusal comes back.
    auto pRefusing = make_object_ptr<cRecordingSampleLog>();
    pRefusing->RefuseEntries(ERR_FAILED);
    // A refused creation entry ends the call before the transmit entry is tried, so no sink hears
    // of it.
    EXPECT_EQ(code(oCreator.LogTransmit(*make_object_ptr<cLoggedSample>(pRefusing), pOut)),
              code(ERR_FAILED));
    // The identity was given before the refusal; now only the transmit
    // entry is due: lost, no sink told, success.
    EXPECT_EQ(pRefusing->GetSampleID().ui64LogCreatorID, oCreator.GetCreatorId());
    EXPECT_EQ(code(oCreator.LogTransmit(*make_object_ptr<cLoggedSample>(pRefusing), pOut)), 0);
    // Covers all four calls above: sinks are told only of entries that a log has accepted.
    EXPECT_TRUE(oSink.m_vecEvents.empty());
}

TEST(SampleLogCreatorTest, WithoutIdentifierNewSamplesStayWithoutIdentity)
{
    cNamedCreator oCreator;
    auto pLog = make_object_ptr<cRecordingSampleLog>();
    object_ptr<ISampleLog> pOut;
    // A creator that was never initialised still logs and succeeds. It writes no creation entry
    // and leaves the sample's creator at 0, so an initialised creator could still give the
    // identity later.
    ASSERT_EQ(code(oCreator.LogTransmit(*make_object_ptr<cLoggedSample>(pLog), pOut)), 0);
    EXPECT_EQ(pLog->Events(), (std::vector<tUInt32>{4}));
    EXPECT_EQ(pLog->GetSampleID().ui64LogCreatorID, 0u);
}

TEST(SampleLogCreatorTest, SamplesLoggedOnManyThreadsGetDistinctNumbers)
{
    cNamedCreator oCreator;
    oCreator.InitCreator();
    std::vector<object_ptr<cRecordingSampleLog>> vecLogs;
    // All logs are made before the first thread starts, so the threads only read the vector and
    // need no lock for it.
    for (int nLog = 0; nLog < 400; ++nLog)
    {
        vecLogs.push_back(make_object_ptr<cRecordingSampleLog>());
    }
    std::vector<std::thread> vecThreads;
    for (int nThread = 0; nThread < 4; ++nThread)
    {
        vecThreads.emplace_back(
            [&, nThread]
            {
                // Steps of four starting at the thread's number: thread 1 takes logs 1, 5, 9 up to
                // 397. No log is touched by two threads, which leaves the creator as the only
                // shared object.
                for (int nLog = nThread; nLog < 400; nLog += 4)
                {
                    object_ptr<ISampleLog> pOut;
                    oCreator.LogTransmit(*make_object_ptr<cLoggedSample>(vecLogs[nLog]), pOut);
                }
            });
    }
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }
    std::set<tInt32> setCounters;
    for (const auto& pLog : vecLogs)
    {
        setCounters.insert(pLog->GetSampleID().i32Counter);
    }
    // A number given out twice would make the set smaller than 400. With the largest at 399 and
    // counting from 0, none is skipped either.
    EXPECT_EQ(setCounters.size(), 400u);
    EXPECT_EQ(*setCounters.rbegin(), 399);
}

} // namespace
